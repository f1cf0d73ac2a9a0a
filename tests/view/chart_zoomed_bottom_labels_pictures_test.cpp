// The bottom labels of a zoomed 3D view as a reader sees them on the Qt canvas: the default (perspective)
// view a short drag in Rotate mode leaves, a view turned further and the orthogonal one, zoomed as the
// toolbar allows. Every bottom label kept stands whole inside the chart's area, at least two of them,
// evenly stepped, at its value along the axis, and none over another text. Pictures are saved in the
// build folder to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/series/line_series.h"
#include "view/text_boxes.h"
#include "view/zoomed_line_chart.h"

namespace fv {
namespace {

TEST(ZoomedBottomLabelsPictures, EveryKeptBottomLabelStandsInsideThePictureAtItsValue) {
    const ZoomView views[] = {
        {"perspective", false, 350, 345},
        {"turned", false, 330, 340},
        {"orthogonal", true, 345, 345},
    };
    for (const ZoomView& v : views)
        for (int zoom : {107, 124, 137, 160, 200, 300}) {
            const std::string name = std::string(v.name) + "_" + std::to_string(zoom);
            SCOPED_TRACE(name);
            // Three series of 31 points: the bottom axis 0 to 30, the left one 1,000 to 9,000.
            ZoomedLineChart c(800, 500, 3, 31, 1000, 2500);
            c.Show(v, zoom);
            const Drawn d = Draw(c.chart, "zoomed_bottom_labels_" + name + ".png");
            ExpectApartAndInside(d);
            const PixelRect area = c.chart.ChartAreaRect;
            const QRect areaBox(QPoint(area.Left, area.Top), QPoint(area.Right, area.Bottom));
            const TCustomChartAxis& bottom = *c.chart.BottomAxis();
            TChartCanvas3D& c3 = c.chart.Canvas3D();
            std::vector<std::pair<int, QRect>> labels;
            std::string read;
            for (const TextBoxCanvas::Written& t : d.texts)
                if (IsBottomLabel(t.text)) labels.push_back({std::stoi(t.text), t.box}), read += t.text + " ";
            std::sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            ASSERT_GE(labels.size(), 2u) << "bottom labels kept: " << read;
            for (std::size_t i = 2; i < labels.size(); ++i)
                EXPECT_EQ(labels[i].first - labels[i - 1].first, labels[1].first - labels[0].first) << "evenly stepped: " << read;
            for (const auto& [value, box] : labels) {
                EXPECT_TRUE(areaBox.contains(box)) << value << " stands at " << box.left() << "," << box.top() << " .. "
                                                   << box.right() << "," << box.bottom() << ", outside the chart's area";
                // At its value: of the points the view projects the values 0 to 30 to along the axis, the
                // label's centre lies nearest its own value's, across the screen (the labels stand side by
                // side along the axis, each beyond its value's point).
                int nearest = -1, best = 1 << 30;
                for (int other = 0; other <= 30; ++other) {
                    const int x = c3.Project(bottom.ValueToPixel(other), bottom.LinePixel, 0).X;
                    if (std::abs(box.center().x() - x) < best) best = std::abs(box.center().x() - x), nearest = other;
                }
                const Point at = c3.Project(bottom.ValueToPixel(value), bottom.LinePixel, 0);
                EXPECT_LE(std::abs(nearest - value), 1)
                    << value << " stands at x " << box.left() << ".." << box.right() << ", its value at " << at.X;
            }
        }
}


// The chart window's chart of records 0 to 30 at its opening size: the orthogonal view at 200 % keeps the
// last bottom label wherever it fits inside the chart's area, and the turned one at 107 % keeps the
// bottom axis' first label apart from the left axis' labels.
TEST(ZoomedBottomLabelsPictures, TheWindowsChartKeepsTheLastLabelThatFitsAndItsCornerApart) {
    for (const auto& [orthogonal, zoom] : {std::pair{true, 200}, std::pair{false, 107}, std::pair{true, 137}, std::pair{false, 124}}) {
        const std::string name = std::string(orthogonal ? "orthogonal" : "perspective") + "_" + std::to_string(zoom);
        SCOPED_TRACE(name);
        TChart chart(nullptr);
        chart.SetBounds(0, 0, 577, 170);
        chart.Title().SetText({"Chart Vue"});
        std::vector<std::unique_ptr<TLineSeries>> series;
        for (int f = 0; f < 4; ++f) {
            series.push_back(std::make_unique<TLineSeries>());
            for (int i = 0; i <= 30; ++i) series.back()->AddY(10 * f + (i * 37 + f * 11) % 50);
            chart.AddSeries(*series.back());
        }
        TView3DOptions& o = chart.View3DOptions();
        o.SetOrthogonal(orthogonal);
        o.SetRotation(350);
        o.SetZoom(zoom);
        const Drawn d = Draw(chart, "window_chart_labels_" + name + ".png");
        ExpectApartAndInside(d);
        // The bottom labels: the numbers right of the left axis' line as projected.
        TChartCanvas3D& c3 = chart.Canvas3D();
        const TCustomChartAxis& bottom = *chart.BottomAxis();
        const TCustomChartAxis& left = *chart.LeftAxis();
        const int leftLine = c3.Project(left.LinePixel, left.CenterPixel, 0).X;
        std::vector<std::pair<int, QRect>> labels;
        std::string read;
        for (const TextBoxCanvas::Written& t : d.texts)
            if (IsBottomLabel(t.text) && t.box.left() > leftLine + 2) labels.push_back({std::stoi(t.text), t.box}), read += t.text + " ";
        std::sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        ASSERT_GE(labels.size(), 2u) << "bottom labels kept: " << read;
        // The next value of the step after the last label kept, where it would stand: inside the chart's
        // area (and clear of the legend), it is drawn.
        const int step = labels[1].first - labels[0].first, next = labels.back().first + step;
        const PixelRect area = chart.ChartAreaRect;
        const int half = labels.back().second.width() / 2 + 2;
        const Point at = c3.Project(bottom.ValueToPixel(next), bottom.LinePixel, 0);
        if (next <= 30 && at.X - half >= area.Left && at.X + half <= area.Right && at.X + half < chart.Legend().RectLegend.Left)
            ADD_FAILURE() << next << " would stand at x " << at.X << " inside the area " << area.Left << ".." << area.Right
                          << " but is left out; kept: " << read;
        for (auto& s : series) chart.RemoveSeries(*s);
    }
}
}  // namespace
}  // namespace fv
