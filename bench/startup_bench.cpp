// Start-up to the painted splash: the folivex program started as a whole process until its first window
// (the splash) has been painted, against a minimal Qt 6 widgets program that shows one window of the
// same size, ended the same way (FOLIVEX_QUIT_WHEN_PAINTED, view/first_paint.h), the sides alternating
// round by round. Both run on the platform QT_QPA_PLATFORM names (offscreen when it names none), in an
// empty folder of their own. Goal: the program within twice the minimal program's time, on the processor
// and on the clock. `bench_startup <rounds>` sets the number of rounds.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "alternating.h"
#include "gnuplot_peer.h"
#include "whole_process.h"

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 21;
    const std::filesystem::path dir = fv::bench::NewWorkDir("folivex-startup");
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const std::vector<std::pair<std::string, std::string>> env = {
        {"FOLIVEX_QUIT_WHEN_PAINTED", "1"}, {"QT_QPA_PLATFORM", platform && *platform ? platform : "offscreen"}};
    bool failed = false;
    std::vector<fv::bench::TimedSide> sides = {
        {"folivex: start to the painted splash", [&] { failed |= !fv::bench::RunWholeProcess({FOLIVEX_PROGRAM}, env, dir.string()); }},
        {"minimal Qt 6 window: start to painted", [&] { failed |= !fv::bench::RunWholeProcess({MINIMAL_WINDOW_PROGRAM}, env, dir.string()); }},
    };
    std::printf("start-up to the first painted window as whole processes (platform %s), %d rounds:\n",
                env[1].second.c_str(), rounds);
    fv::bench::RunAlternating(sides, rounds, 2);
    fv::bench::PrintSides(sides);
    const double cpu = sides[0].Median() / sides[1].Median(), clock = sides[0].ClockMedian() / sides[1].ClockMedian();
    std::printf("start-up to the painted splash / minimal Qt 6 window: processor %.3f x, clock %.3f x (goal <= 2.00 x on both) %s\n",
                cpu, clock, cpu <= 2.0 && clock <= 2.0 ? "reached" : "NOT reached");
    if (failed) std::printf("a side did not end with its first paint (exit code not 0)\n");
    std::filesystem::remove_all(dir);
    return failed ? 1 : 0;
}
