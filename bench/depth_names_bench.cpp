// A paint of 2000 series turned with the depth axis shown, timed as whole processes.
//
// Each side is a run of bench_many_series_draw: a "paint" side builds the chart and paints it `Paints`
// times (the first paint of a process, as the window's first, and the repaints after it), "none" builds
// and fills the same chart and paints nothing. The sides alternate round by round; a paint costs the
// difference of the medians divided by the number of paints. At the chart window's opening size and at
// 800 x 500. Goal: a paint in at most 0.5 s at either size.
//
//   bench_depth_names [rounds]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "alternating.h"
#include "whole_process.h"

namespace {

constexpr int Series = 2000, Paints = 3;
constexpr double GoalSeconds = 0.5;

bool RunDraw(const char* mode, int width, int height) {
    return fv::bench::RunOffscreenProcess({DRAW_PROGRAM, mode, std::to_string(Series), std::to_string(width),
                                           std::to_string(height), std::to_string(Paints)});
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 7;
    bool failed = false;
    std::vector<fv::bench::TimedSide> sides = {
        {"577 x 170: build, fill, 3 paints", [&] { failed |= !RunDraw("paint", 577, 170); }},
        {"577 x 170: build and fill only", [&] { failed |= !RunDraw("none", 577, 170); }},
        {"800 x 500: build, fill, 3 paints", [&] { failed |= !RunDraw("paint", 800, 500); }},
        {"800 x 500: build and fill only", [&] { failed |= !RunDraw("none", 800, 500); }},
    };
    std::printf("%d line series turned (rotation 350, elevation 345) with the depth axis naming them, as whole processes:\n",
                Series);
    fv::bench::RunAlternating(sides, rounds);
    fv::bench::PrintSides(sides);
    if (failed) {
        std::printf("a drawing process failed\n");
        return 1;
    }
    bool met = true;
    for (std::size_t k = 0; k < sides.size(); k += 2) {
        const double paint = (sides[k].Median() - sides[k + 1].Median()) / Paints;
        const double clock = (sides[k].ClockMedian() - sides[k + 1].ClockMedian()) / Paints;
        const std::string size = sides[k].name.substr(0, sides[k].name.find(':'));
        std::printf("one paint at %s: processor %.1f ms, clock %.1f ms\n", size.c_str(), paint * 1e3, clock * 1e3);
        fv::bench::PrintRatio("paint at " + size + " / goal of 500 ms", paint, GoalSeconds, 1.0);
        met = met && paint <= GoalSeconds;
    }
    std::printf("verdict: %s\n", met ? "goal met" : "goal NOT met");
    return 0;
}
