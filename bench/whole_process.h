// Running a program as a whole process for the benchmarks that time what a user would wait for: the
// program is started, runs to its end, and is waited for, so that its processor time counts among this
// process's children (see alternating.h).
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace fv::bench {

// Runs `args` (the first is the program, looked up on PATH) in the folder `dir` (empty: this one) with
// `env` added to this process's environment, its output thrown away unless `keepOutput`; true when it
// exited with code 0.
inline bool RunWholeProcess(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env = {},
                            const std::string& dir = {}, bool keepOutput = false) {
    pid_t pid = fork();
    if (pid == 0) {
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
        if (!keepOutput) {
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
        }
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs `args` as RunWholeProcess does, output kept, for a program that draws with Qt off screen: Qt's
// platform off screen, and a private runtime folder where the environment names none, so that Qt has
// nothing to say about it.
inline bool RunOffscreenProcess(const std::vector<std::string>& args) {
    const std::string runtime = "/tmp/folivex-bench-runtime-" + std::to_string(getuid());
    mkdir(runtime.c_str(), 0700);
    const char* named = std::getenv("XDG_RUNTIME_DIR");
    return RunWholeProcess(args, {{"QT_QPA_PLATFORM", "offscreen"}, {"XDG_RUNTIME_DIR", named ? named : runtime}}, {}, true);
}

// This benchmark's own program file, to run a side of it as a process of its own.
inline std::string OwnProgram() {
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, std::size_t(n)) : std::string();
}

}  // namespace fv::bench
