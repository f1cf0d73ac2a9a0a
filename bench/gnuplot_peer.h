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

#include "alternating.h"
#include "whole_process.h"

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

// One picture drawn by this bench run again as `<self> draw <data> <picture>` and by gnuplot on its script,
// both as whole processes, alternated; prints both sides, the PNG sizes and the ratio against the goal on
// processor and clock time. Gives the bench's exit code.
struct PngRace {
    std::filesystem::path Dir, Data, Ours, Theirs, Script;
    std::string OurLabel, TheirLabel, Ratio;
    double Goal = 0.5;
};

inline int RunPngRace(const PngRace& race, int rounds) {
    if (!RunGnuplot(race.Script)) {
        std::printf("gnuplot (Debian's gnuplot-nox) could not be run: nothing to compare with\n");
        return 1;
    }
    const std::string self = OwnProgram();
    bool failed = false;
    std::vector<TimedSide> sides = {
        {race.OurLabel, [&] { failed |= !RunWholeProcess({self, "draw", race.Data.string(), race.Ours.string()}); }},
        {race.TheirLabel, [&] { failed |= !RunGnuplot(race.Script); }},
    };
    RunAlternating(sides, rounds);
    PrintSides(sides);
    std::printf("PNG sizes: ours %ju bytes, gnuplot's %ju bytes\n", std::uintmax_t(std::filesystem::file_size(race.Ours)),
                std::uintmax_t(std::filesystem::file_size(race.Theirs)));
    PrintRatio(race.Ratio + " (processor)", sides[0].Median(), sides[1].Median(), race.Goal);
    PrintRatio(race.Ratio + " (clock)", sides[0].ClockMedian(), sides[1].ClockMedian(), race.Goal);
    if (failed) std::printf("a side failed to write its picture\n");
    if (!std::getenv("FOLIVEX_KEEP_BENCH_FILES")) std::filesystem::remove_all(race.Dir);
    return failed ? 1 : 0;
}

}  // namespace fv::bench
