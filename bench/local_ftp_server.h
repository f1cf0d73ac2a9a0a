// The local vsftpd servers of a benchmark run (scripts/start-ftp-server.sh), started in a folder of the
// run and stopped when the run ends, with the settings the script wrote (ports, the site folder).
#pragma once

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "net/server_settings.h"

namespace fv::bench {

class LocalFtpServer {
public:
    explicit LocalFtpServer(std::string state) : state_(std::move(state)) {
        const std::string start =
            std::string(FOLIVEX_SOURCE_DIR) + "/scripts/start-ftp-server.sh start " + state_ + " >/dev/null";
        if (std::system(start.c_str()) != 0) return;
        env_ = fv::testing::ServerSettings::ReadFile(state_ + "/ftp.env");
    }
    ~LocalFtpServer() {
        const std::string stop = std::string(FOLIVEX_SOURCE_DIR) + "/scripts/start-ftp-server.sh stop " + state_;
        [[maybe_unused]] int r = std::system(stop.c_str());
    }
    LocalFtpServer(const LocalFtpServer&) = delete;
    LocalFtpServer& operator=(const LocalFtpServer&) = delete;

    std::string Get(const std::string& name) const {
        auto it = env_.find(name);
        return it == env_.end() ? std::string() : it->second;
    }
    // The control port of the full-speed server; empty when it did not start.
    std::string Port() const { return Get("FOLIVEX_FTP_PORT"); }
    // The site folder on disk.
    std::string Site() const { return state_ + "/site"; }
    // A folder of the site as the login names it: the login is kept inside a jail, starting at its top,
    // above the site folder (FOLIVEX_FTP_SITE_DIR).
    std::string LoginFolder(const std::string& folder) const {
        const std::string site = Get("FOLIVEX_FTP_SITE_DIR");
        return site.empty() ? folder : site + "/" + folder;
    }

private:
    std::string state_;
    std::map<std::string, std::string> env_;
};

}  // namespace fv::bench
