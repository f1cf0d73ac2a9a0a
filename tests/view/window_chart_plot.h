// A chart set up as the chart window sets up its own (a white, clear back wall and its title), holding line
// series without marks or pointers in the window's colours, drawn into a picture as a repaint draws it. The
// plots the benches draw in processes of their own, and the tests that compare their pictures, are made of
// it.
#pragma once

#include <QImage>

#include <memory>
#include <vector>

#include "chart/chart.h"
#include "chart/series/line_series.h"
#include "chartui/window/chart_window.h"
#include "view/qt_canvas.h"

namespace fv {

struct WindowChartPlot {
    WindowChartPlot(int width, int height) : width(width), height(height) {
        chart.SetBounds(0, 0, width, height);
        chart.BackWall().Brush().SetColor(ClWhite);
        chart.BackWall().Brush().SetStyle(BrushStyle::Clear);
        chart.Title().SetText({"Chart Vue"});
    }
    ~WindowChartPlot() {
        for (auto& s : series) chart.RemoveSeries(*s);
    }
    WindowChartPlot(const WindowChartPlot&) = delete;
    WindowChartPlot& operator=(const WindowChartPlot&) = delete;

    // A line series of the window's colour for field `field`, without marks or pointers, given its points
    // by `fill` and then added to the chart.
    template <class Fill>
    void AddSeries(int field, Fill fill) {
        auto s = std::make_unique<TLineSeries>();
        s->SetSeriesColor(RozizASeriesColor(field));
        s->Marks().SetVisible(false);
        s->Pointer.SetVisible(false);
        fill(*s);
        chart.AddSeries(*s);
        series.push_back(std::move(s));
    }

    // Draws the chart `times` times into `image` as a repaint does: the buffer invalidated, the whole chart
    // drawn again into it and copied out.
    void Draw(QImage& image, int times = 1) {
        QtCanvas canvas(image);
        for (int i = 0; i < times; ++i) {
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
