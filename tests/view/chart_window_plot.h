// The chart window's chart with many records: the chart as the window sets it up (white clear back wall,
// a title, line series without marks or pointers in the window's colours), 20 fields of 5000 records at
// 1600 x 900. The redraw bench draws it in a process of its own; a test compares its pictures with those
// the drawing made before it was sped up.
#pragma once

#include <cstdint>
#include <string>

#include "view/window_chart_plot.h"

namespace fv {

struct ChartWindowPlot : WindowChartPlot {
    static constexpr int Width = 1600, Height = 900, Fields = 20, Records = 5000;

    // view: "3d" the window's own (orthogonal) view, "turned" rotation 330 and elevation 340, "2d" flat.
    explicit ChartWindowPlot(const std::string& view) : WindowChartPlot(Width, Height) {
        chart.SetView3D(view != "2d");
        if (view == "turned") {
            chart.View3DOptions().SetOrthogonal(false);
            chart.View3DOptions().SetRotation(330);
            chart.View3DOptions().SetElevation(340);
        }
        // Figures scattered about a level of their own, from a fixed sequence, as a database's columns of
        // prices or counts are.
        std::uint32_t seed = 2024;
        for (int f = 0; f < Fields; ++f)
            AddSeries(f, [&](TLineSeries& s) {
                const Color colour = RozizASeriesColor(f);
                const double level = 1000 + 100 * f;
                for (int r = 0; r < Records; ++r) {
                    seed = seed * 1664525u + 1013904223u;
                    s.AddY(level + double(seed >> 8) / double(1u << 24) * 800 - 400, {}, colour);
                }
            });
    }
};

}  // namespace fv
