// gnuplot as the peer of the chart benchmarks: running it on a script as a whole process, start-up
// included, as a user would run it; and a work folder for the data and pictures of a run.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fv::bench {

// A new folder under /tmp for the data and pictures of one run.
inline std::filesystem::path NewWorkDir(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    return std::filesystem::path(mkdtemp(pattern.data()));
}

// Runs gnuplot on a script; false when it cannot be run or fails.
inline bool RunGnuplot(const std::filesystem::path& script) {
    pid_t pid = fork();
    if (pid == 0) {
        execlp("gnuplot", "gnuplot", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace fv::bench
