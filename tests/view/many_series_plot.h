// A chart of many line series turned with its depth axis shown, as a chart window whose chart was given
// that many series: every series named, a few points each, the window's colours, rotation 350 and
// elevation 345. The depth axis names the series, so each paint measures every name. The bench draws it
// in a process of its own; a test compares its picture with the one the drawing made before it was sped up.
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

struct ManySeriesPlot {
    static constexpr int Points = 12;

    ManySeriesPlot(int seriesCount, int width, int height) : width(width), height(height) {
        chart.SetBounds(0, 0, width, height);
        chart.BackWall().Brush().SetColor(ClWhite);
        chart.BackWall().Brush().SetStyle(BrushStyle::Clear);
        chart.Title().SetText({"Chart Vue"});
        chart.SetView3D(true);
        chart.View3DOptions().SetOrthogonal(false);
        chart.View3DOptions().SetRotation(350);
        chart.View3DOptions().SetElevation(345);
        chart.DepthAxis().SetVisible(true);
        std::uint32_t seed = 7;
        for (int f = 0; f < seriesCount; ++f) {
            auto s = std::make_unique<TLineSeries>();
            s->SetTitle("Series" + std::to_string(f + 1));
            s->SetSeriesColor(RozizASeriesColor(f));
            s->Marks().SetVisible(false);
            s->Pointer.SetVisible(false);
            for (int r = 0; r < Points; ++r) {
                seed = seed * 1664525u + 1013904223u;
                s->AddY(100 + 10 * (f % 20) + int(seed >> 27));
            }
            chart.AddSeries(*s);
            series.push_back(std::move(s));
        }
    }
    ~ManySeriesPlot() {
        for (auto& s : series) chart.RemoveSeries(*s);
    }
    // Paints the chart `paints` times into `image`, as a repaint does: the buffer invalidated, the whole
    // chart drawn again into it and copied out.
    void Draw(QImage& image, int paints = 1) {
        QtCanvas canvas(image);
        for (int i = 0; i < paints; ++i) {
            chart.Invalidate();
            chart.DrawToCanvas(canvas, {0, 0, width, height});
        }
        canvas.Flush();
    }

    int width, height;
    TChart chart{nullptr};
    std::vector<std::unique_ptr<TLineSeries>> series;
};

}  // namespace fv
