// What the tests of the reading process share: a data source named by another spelling of its file, the
// bytes of every file under a folder, sources that SQLite cannot read without writing them, a pipe that
// tells whether the test library was loaded anywhere (also in a process that may not write files), and a
// Turkish locale for the whole process.
#pragma once

#include <gtest/gtest.h>

#include "platform/db/reading_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/db/odbc.h"
#include "platform/fs/files.h"
#include "support/test_odbc.h"

namespace fv::testing {

// Points the test data source at another spelling of its database file (a link, a file: URI).
inline void NameDatabaseAs(const std::string& database) {
    const char* ini = std::getenv("ODBCINI");
    ASSERT_NE(ini, nullptr);
    std::ofstream(ini) << "[" << TestDataSource << "]\nDriver=SQLite3\nDatabase=" << database << "\nTimeout=2000\n";
}

// Every file under a folder with its bytes: what a reading must leave as it was, with no file added.
inline std::map<std::string, std::string> FolderBytes(const std::string& folder) {
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() || entry.is_symlink())
            out[entry.path().string()] = ReadWholeFile(entry.path().string()).value_or("(unreadable)");
    return out;
}

// A rollback journal beside the source, left by a writer that stopped: its playback would rewrite the
// source and delete the file `victim` it names as the journal of a transaction over several files.
inline void LeaveHotJournal(const std::string& database, const std::string& victim) {
    const std::string before = ReadWholeFile(database).value();
    ASSERT_TRUE(WriteWholeFile(victim, "precious"));
    auto u32 = [](std::uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    const std::string magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    std::string bytes = magic + u32(0) + u32(0) + u32(std::uint32_t(before.size() / 4096)) + u32(512) + u32(4096);
    bytes.resize(512, '\0');
    std::uint32_t sum = 0;
    for (char c : victim) sum += static_cast<unsigned char>(c);
    bytes += u32(0x40000000 / 4096 + 1) + victim + u32(std::uint32_t(victim.size())) + u32(sum) + magic;
    ASSERT_TRUE(WriteWholeFile(database + "-journal", bytes));
}

// A writer that stops (ends without closing) after a change that no checkpoint carried into the file: the
// change lies in the write-ahead log beside it.
inline void LeavePendingLog(const std::string& database, const std::string& change) {
    const pid_t writer = fork();
    if (writer == 0) {
        OdbcConnection c;
        std::string e;
        if (!c.Connect(TestDataSource, "", "", &e) || !c.Execute("PRAGMA journal_mode = WAL", &e) ||
            !c.Execute("PRAGMA wal_autocheckpoint = 0", &e) || !c.Execute(change, &e))
            _exit(1);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(PathExistsOnDisk(database + "-wal"));
}

// A pipe whose writing end the test library writes to when it is loaded (its constructor): inherited by
// the reading process, it tells of a load there too.
class LoadWatch {
public:
    LoadWatch() {
        if (pipe2(fds_, O_NONBLOCK) != 0) fds_[0] = fds_[1] = -1;
        ::setenv("FOLIVEX_LOADED_FD", std::to_string(fds_[1]).c_str(), 1);
        // The reading process keeps none of the program's descriptors: this one is passed to it on purpose.
        ReadingProcess::KeepForTesting(fds_[1]);
    }
    ~LoadWatch() {
        ReadingProcess::KeepForTesting(-1);
        ::unsetenv("FOLIVEX_LOADED_FD");
        for (int fd : fds_)
            if (fd >= 0) close(fd);
    }
    bool Works() const { return fds_[0] >= 0; }
    // Whether the library was loaded since the last look.
    bool Loaded() {
        char bytes[64];
        bool any = false;
        while (read(fds_[0], bytes, sizeof bytes) > 0) any = true;
        return any;
    }

private:
    int fds_[2] = {-1, -1};
};

// Sets the whole process's locale to Turkish (whose case rules have no upper case of 'i' in one byte),
// building it into the build folder with localedef where the system has none; false where it cannot be had.
inline bool UseTurkishLocale() {
    if (std::setlocale(LC_ALL, "tr_TR.UTF-8")) return true;
    const std::string place = std::string(FOLIVEX_BINARY_DIR) + "/locale";
    const std::string own = place + "/" + std::to_string(::getpid());
    if (!std::filesystem::exists(place + "/tr_TR.UTF-8")) {
        std::filesystem::create_directories(own);
        const std::string build = "localedef -i tr_TR -f UTF-8 '" + own + "/tr_TR.UTF-8' >/dev/null 2>&1";
        if (std::system(build.c_str()) == 0) {
            std::error_code ec;
            std::filesystem::rename(own + "/tr_TR.UTF-8", place + "/tr_TR.UTF-8", ec);
        }
        std::error_code ec;
        std::filesystem::remove_all(own, ec);
    }
    ::setenv("LOCPATH", place.c_str(), 1);
    return std::setlocale(LC_ALL, "tr_TR.UTF-8") != nullptr;
}

inline void UsePlainLocale() {
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
}

}  // namespace fv::testing
