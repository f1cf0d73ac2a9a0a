// The settings of a real test server (ports, accounts, folders): from the environment, else from the
// file its start script wrote, named by an environment variable that ctest sets (or known to the build).
#pragma once

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace fv::testing {

class ServerSettings {
public:
    // The file named by the variable, else the fallback file (when given).
    explicit ServerSettings(const char* fileVariable, const char* fallbackFile = nullptr) {
        const char* file = std::getenv(fileVariable);
        if (!file) file = fallbackFile;
        if (file) {
            file_ = file;
            values_ = ReadFile(file);
        }
    }
    // The NAME=VALUE lines of a settings file, as `. file` in a shell reads them: a value in single
    // quotes is taken without them, each '\'' inside standing for one quote.
    static std::map<std::string, std::string> ReadFile(const std::string& file) {
        std::map<std::string, std::string> values;
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            auto eq = line.find('=');
            if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
            std::string value = line.substr(eq + 1);
            if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'') {
                value = value.substr(1, value.size() - 2);
                for (std::size_t at = value.find("'\\''"); at != std::string::npos; at = value.find("'\\''", at + 1))
                    value.replace(at, 4, "'");
            }
            values[line.substr(0, eq)] = value;
        }
        return values;
    }
    std::string Get(const std::string& name) const {
        if (const char* v = std::getenv(name.c_str())) return v;
        auto it = values_.find(name);
        return it == values_.end() ? std::string() : it->second;
    }
    // The folder as the login of the server on the port variable names it: a vsftpd login (a port
    // variable of FOLIVEX_FTP_) starts at the top of its jail, above the site folder, which it names
    // FOLIVEX_FTP_SITE_DIR; the other servers' logins start in the site folder.
    std::string LoginFolder(const std::string& portVariable, const std::string& folder) const {
        const std::string site = Get("FOLIVEX_FTP_SITE_DIR");
        if (portVariable.rfind("FOLIVEX_FTP_", 0) != 0 || site.empty()) return folder;
        return site + "/" + folder;
    }
    // Why the vsftpd servers are not there, for a test to skip with: the start script's reason where it
    // would not start them, else that the port variable is not set.
    std::string VsftpdMissing(const std::string& portVariable = "FOLIVEX_FTP_PORT") const {
        if (!Get("FOLIVEX_FTP_SKIP").empty()) return "vsftpd is not running: " + Get("FOLIVEX_FTP_SKIP");
        if (Get(portVariable).empty())
            return portVariable + " is not set: no vsftpd for this test (run it through ctest, which starts it)";
        return {};
    }
    // The folder of the settings file: the start script keeps its logs there.
    std::string Folder() const {
        auto slash = file_.rfind('/');
        return slash == std::string::npos ? std::string(".") : file_.substr(0, slash);
    }

private:
    std::string file_;
    std::map<std::string, std::string> values_;
};

}  // namespace fv::testing
