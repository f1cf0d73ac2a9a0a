// A chart of many line series turned with its depth axis shown, as a chart window whose chart was given
// that many series: every series named, a few points each, the window's colours, rotation 350 and
// elevation 345. The depth axis names the series, so each paint measures every name. The bench draws it
// in a process of its own; a test compares its picture with the one the drawing made before it was sped up.
#pragma once

#include <cstdint>
#include <string>

#include "view/window_chart_plot.h"

namespace fv {

struct ManySeriesPlot : WindowChartPlot {
    static constexpr int Points = 12;

    ManySeriesPlot(int seriesCount, int width, int height) : WindowChartPlot(width, height) {
        chart.SetView3D(true);
        chart.View3DOptions().SetOrthogonal(false);
        chart.View3DOptions().SetRotation(350);
        chart.View3DOptions().SetElevation(345);
        chart.DepthAxis().SetVisible(true);
        std::uint32_t seed = 7;
        for (int f = 0; f < seriesCount; ++f)
            AddSeries(f, [&](TLineSeries& s) {
                s.SetTitle("Series" + std::to_string(f + 1));
                for (int r = 0; r < Points; ++r) {
                    seed = seed * 1664525u + 1013904223u;
                    s.AddY(100 + 10 * (f % 20) + int(seed >> 27));
                }
            });
    }
};

}  // namespace fv
