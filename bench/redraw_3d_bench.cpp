// The chart window's 3D redraw of 20 fields of 5000 records at 1600 x 900, timed as whole processes.
//
// Each side is a run of bench_chart_window_draw (the chart built as the window builds it, then drawn into a
// picture): "3d" draws it `Redraws` times in the window's own view, "none" builds and fills the same chart
// and draws nothing. The sides alternate round by round; a redraw costs the difference of their medians
// divided by the number of redraws. The flat (2D) view is timed beside it for scale.
// Goal: one 3D redraw in at most 0.1 s, in the window's own view (as a Depth drag redraws it) and in the
// turned view (as each step of a Rotate drag redraws it).
//
//   bench_redraw_3d [rounds]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "alternating.h"
#include "whole_process.h"

namespace {

constexpr int Redraws = 5;
constexpr double GoalSeconds = 0.1;

bool RunDraw(const char* mode) { return fv::bench::RunOffscreenProcess({DRAW_PROGRAM, mode, std::to_string(Redraws)}); }

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::size_t(q * double(v.size() - 1) + 0.5)];
}

// Median, then the spread: the lowest and highest round, in milliseconds.
void PrintSide(const fv::bench::TimedSide& s) {
    std::printf("  %-40s processor %8.1f ms (%7.1f .. %7.1f), clock %8.1f ms (%7.1f .. %7.1f), %zu rounds\n", s.name.c_str(),
                s.Median() * 1e3, Quantile(s.seconds, 0) * 1e3, Quantile(s.seconds, 1) * 1e3, s.ClockMedian() * 1e3,
                Quantile(s.clock, 0) * 1e3, Quantile(s.clock, 1) * 1e3, s.seconds.size());
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 9;
    bool failed = false;
    std::vector<fv::bench::TimedSide> sides = {
        {"3d: build, fill, 5 redraws", [&] { failed |= !RunDraw("3d"); }},
        {"none: build and fill only", [&] { failed |= !RunDraw("none"); }},
        {"2d: build, fill, 5 redraws", [&] { failed |= !RunDraw("2d"); }},
        {"turned 3d: build, fill, 5 redraws", [&] { failed |= !RunDraw("turned"); }},
    };
    std::printf("The chart window's chart, 20 fields x 5000 records at 1600 x 900, as whole processes:\n");
    fv::bench::RunAlternating(sides, rounds);
    for (const auto& s : sides) PrintSide(s);
    if (failed) {
        std::printf("a drawing process failed\n");
        return 1;
    }
    auto perRedraw = [&](const fv::bench::TimedSide& s, bool clock) {
        return ((clock ? s.ClockMedian() : s.Median()) - (clock ? sides[1].ClockMedian() : sides[1].Median())) / Redraws;
    };
    // The spread of one redraw: the quartiles of the drawing side less the median of the start-up.
    const double low = (Quantile(sides[0].seconds, 0.25) - sides[1].Median()) / Redraws,
                 high = (Quantile(sides[0].seconds, 0.75) - sides[1].Median()) / Redraws;
    const double redraw3d = perRedraw(sides[0], false);
    std::printf("one 3D redraw: processor %.1f ms (quartiles %.1f .. %.1f ms), clock %.1f ms\n", redraw3d * 1e3, low * 1e3,
                high * 1e3, perRedraw(sides[0], true) * 1e3);
    std::printf("one 2D redraw: processor %.1f ms; one turned 3D redraw: processor %.1f ms\n", perRedraw(sides[2], false) * 1e3,
                perRedraw(sides[3], false) * 1e3);
    const double ratio = redraw3d / GoalSeconds;
    std::printf("3D redraw / goal of %.0f ms: %.2f x (goal <= 1.00 x) %s\n", GoalSeconds * 1e3, ratio,
                ratio <= 1.0 ? "met" : "NOT met");
    // A Rotate drag turns the view away from the plain one: each step of it is a turned redraw.
    const double turnedRatio = perRedraw(sides[3], false) / GoalSeconds;
    std::printf("turned 3D redraw (a Rotate drag's step) / goal of %.0f ms: %.2f x (goal <= 1.00 x) %s\n", GoalSeconds * 1e3,
                turnedRatio, turnedRatio <= 1.0 ? "met" : "NOT met");
    return 0;
}
