// The chart window's chart with many records: the chart as the window sets it up (white clear back wall,
// a title, line series without marks or pointers in the window's colours), 20 fields of 5000 records at
// 1600 x 900. The redraw bench draws it in a process of its own; a test compares its pictures with those
// the drawing made before it was sped up.
#pragma once

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/series/line_series.h"
#include "chartui/window/chart_window.h"
#include "view/qt_canvas.h"

namespace fv {

struct ChartWindowPlot {
    static constexpr int Width = 1600, Height = 900, Fields = 20, Records = 5000;

    // view: "3d" the window's own (orthogonal) view, "turned" rotation 330 and elevation 340, "2d" flat.
    explicit ChartWindowPlot(const std::string& view) {
        chart.SetBounds(0, 0, Width, Height);
        chart.BackWall().Brush().SetColor(ClWhite);
        chart.BackWall().Brush().SetStyle(BrushStyle::Clear);
        chart.Title().SetText({"Chart Vue"});
        chart.SetView3D(view != "2d");
        if (view == "turned") {
            chart.View3DOptions().SetOrthogonal(false);
            chart.View3DOptions().SetRotation(330);
            chart.View3DOptions().SetElevation(340);
        }
        // Figures scattered about a level of their own, from a fixed sequence, as a database's columns of
        // prices or counts are.
        std::uint32_t seed = 2024;
        for (int f = 0; f < Fields; ++f) {
            auto s = std::make_unique<TLineSeries>();
            const Color colour = RozizASeriesColor(f);
            s->SetSeriesColor(colour);
            s->Marks().SetVisible(false);
            s->Pointer.SetVisible(false);
            const double level = 1000 + 100 * f;
            for (int r = 0; r < Records; ++r) {
                seed = seed * 1664525u + 1013904223u;
                s->AddY(level + double(seed >> 8) / double(1u << 24) * 800 - 400, {}, colour);
            }
            chart.AddSeries(*s);
            series.push_back(std::move(s));
        }
    }
    ~ChartWindowPlot() {
        for (auto& s : series) chart.RemoveSeries(*s);
    }
    // Draws the chart `redraws` times into `image` as a repaint does: the buffer invalidated, the whole
    // chart drawn again into it and copied out.
    void Draw(QImage& image, int redraws = 1) {
        QtCanvas canvas(image);
        for (int i = 0; i < redraws; ++i) {
            chart.Invalidate();
            chart.DrawToCanvas(canvas, {0, 0, Width, Height});
        }
        canvas.Flush();
    }

    TChart chart{nullptr};
    std::vector<std::unique_ptr<TLineSeries>> series;
};

}  // namespace fv
