// A chart of line series for looking at a zoomed 3D view's bottom labels: the bottom axis counts the
// records, the left one stands far above it, and a view is turned and zoomed as a drag and the toolbar
// leave it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/series/line_series.h"

namespace fv {

// A view of the chart: orthogonal or in perspective, turned to its rotation and elevation.
struct ZoomView {
    const char* name;
    bool orthogonal;
    int rotation, elevation;
};

struct ZoomedLineChart {
    TChart chart{nullptr};
    std::vector<std::unique_ptr<TLineSeries>> series;

    // `fields` series of `records` points; the bottom axis 0 to records - 1, the left one far above it
    // (thousands, written with a comma, or three digits), so that bottom labels are the one- and two-digit
    // numbers.
    ZoomedLineChart(int width, int height, int fields, int records, int level, int spread) {
        chart.SetBounds(0, 0, width, height);
        chart.Title().SetText({"Chart Vue"});
        for (int f = 0; f < fields; ++f) {
            auto s = std::make_unique<TLineSeries>();
            for (int i = 0; i < records; ++i) s->AddY(level + spread * f + (i * 37 + f * 11) % 31 * spread / 50);
            chart.AddSeries(*s);
            series.push_back(std::move(s));
        }
    }
    ~ZoomedLineChart() {
        for (auto& s : series) chart.RemoveSeries(*s);
    }
    ZoomedLineChart(const ZoomedLineChart&) = delete;
    ZoomedLineChart& operator=(const ZoomedLineChart&) = delete;

    void Show(const ZoomView& v, int zoom) {
        TView3DOptions& o = chart.View3DOptions();
        o.SetOrthogonal(v.orthogonal);
        o.SetRotation(v.rotation);
        o.SetElevation(v.elevation);
        o.SetZoom(zoom);
    }
};

// A bottom label: a whole number of one or two digits (the left axis' labels are longer).
inline bool IsBottomLabel(const std::string& text) {
    return !text.empty() && text.size() <= 2 && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace fv
