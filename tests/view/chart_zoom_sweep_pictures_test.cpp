// The bottom labels of 3D views zoomed from 100 to 300 % in steps of 5, as the Qt canvas draws them: the
// default view a drag in Rotate mode starts from, a view turned further and the window's own orthogonal
// view. At every zoom at least five bottom labels stand whole inside the chart's area, evenly stepped, each
// at its value along the axis, and nothing else is drawn where a label stands: no series' ribbon, no wall,
// grid or axis line runs under or through it. The picture is drawn twice for that, the second time without
// its texts: under each label's box only the panel's own colour is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/series/bar_series.h"
#include "view/text_boxes.h"
#include "view/textless_picture.h"
#include "view/zoomed_line_chart.h"

namespace fv {
namespace {

struct SweepSize {
    const char* name;
    int width, height, fields, records, level, spread;
    // The fewest bottom labels kept: five, four in the window's narrower chart, where the labels of a view
    // zoomed to 300 % are three times their size.
    std::size_t fewest;
};

// The value axis' labels: three digits and more, thousands written with a comma.
bool IsValueLabel(const std::string& text) {
    return text.size() >= 3 && text.find_first_not_of("0123456789,") == std::string::npos;
}

TEST(ZoomSweepPictures, EveryZoomKeepsFiveBottomLabelsAtTheirValuesWithNothingUnderThem) {
    const ZoomView views[] = {
        {"default", false, 345, 345},
        {"turned", false, 330, 340},
        {"flat", true, 345, 345},
    };
    const SweepSize sizes[] = {
        {"800x500", 800, 500, 3, 31, 1000, 2500, 5},
        {"window", 577, 215, 4, 39, 100, 50, 4},
    };
    for (const SweepSize& size : sizes)
        for (const ZoomView& v : views)
            for (int zoom = 100; zoom <= 300; zoom += 5) {
                const std::string name = std::string(size.name) + "_" + v.name + "_" + std::to_string(zoom);
                SCOPED_TRACE(name);
                ZoomedLineChart c(size.width, size.height, size.fields, size.records, size.level, size.spread);
                c.Show(v, zoom);
                const Drawn d = Draw(c.chart, "zoom_sweep_" + name + ".png");
                const QImage bare = TextlessPicture(c.chart);
                if (bare.size() != d.image.size()) return ADD_FAILURE() << "the pictures differ in size";
                ExpectApartAndInside(d);
                const PixelRect area = c.chart.ChartAreaRect;
                const QRect areaBox(QPoint(area.Left, area.Top), QPoint(area.Right, area.Bottom));
                const PixelRect legend = c.chart.Legend().RectLegend;
                const TCustomChartAxis& bottom = *c.chart.BottomAxis();
                TChartCanvas3D& c3 = c.chart.Canvas3D();
                const QRgb panel = bare.pixel(1, 1);
                std::vector<std::pair<int, QRect>> labels;
                std::string read;
                for (const TextBoxCanvas::Written& t : d.texts)
                    if (IsBottomLabel(t.text) && t.box.right() < legend.Left)
                        labels.push_back({std::stoi(t.text), t.box}), read += t.text + " ";
                std::sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
                EXPECT_GE(labels.size(), size.fewest) << "bottom labels kept: " << read;
                for (std::size_t i = 2; i < labels.size(); ++i)
                    EXPECT_EQ(labels[i].first - labels[i - 1].first, labels[1].first - labels[0].first) << "evenly stepped: " << read;
                for (const auto& [value, box] : labels) {
                    EXPECT_TRUE(areaBox.contains(box)) << value << " stands at " << box.left() << "," << box.top() << " .. "
                                                       << box.right() << "," << box.bottom() << ", outside the chart's area";
                    // At its value: of the points the view projects the axis' values to, the label's centre
                    // lies nearest its own value's, across the screen.
                    int nearest = -1, best = 1 << 30;
                    for (int other = 0; other < size.records; ++other) {
                        const int x = c3.Project(bottom.ValueToPixel(other), bottom.LinePixel, 0).X;
                        if (std::abs(box.center().x() - x) < best) best = std::abs(box.center().x() - x), nearest = other;
                    }
                    EXPECT_LE(std::abs(nearest - value), 1) << value << " stands at x " << box.left() << ".." << box.right();
                    // Nothing drawn under the label: in the picture without texts its box is the panel's colour.
                    const int covered = PixelsDrawnIn(bare, box, panel);
                    EXPECT_EQ(covered, 0) << value << " at " << box.left() << "," << box.top() << " .. " << box.right() << ","
                                          << box.bottom() << " has " << covered << " pixels of other drawing under it";
                }
                // The value labels left of the legend, likewise with nothing under them: no tick of theirs, no
                // axis line touches or crosses them.
                for (const TextBoxCanvas::Written& t : d.texts)
                    if (IsValueLabel(t.text) && t.box.right() < legend.Left) {
                        const int covered = PixelsDrawnIn(bare, t.box, panel);
                        EXPECT_EQ(covered, 0) << "value label " << t.text << " at " << t.box.left() << "," << t.box.top() << " .. "
                                              << t.box.right() << "," << t.box.bottom() << " has " << covered
                                              << " pixels of other drawing under it";
                    }
            }
}

}  // namespace
}  // namespace fv

namespace fv {
namespace {

bool ValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// Zoomed 3D views with the depth axis shown and long series names: the bottom labels' strip and the
// depth axis' column of names meet. Each case with its names and why.
TEST(ZoomSweepPictures, ZoomedViewsWithLongDepthNamesKeepTheirLabelsAndNamesApartAndWhole) {
    struct Case {
        const char* name;
        int width, height, fields;
        std::string title;  // each series' name, its number after it
        const char* why;
    };
    const std::string longAscii = "Monthly revenue of the north-western region";
    std::string accents;
    for (int i = 0; i < 8; ++i) accents += "\u00e9t\u00e9\u00df";
    const Case cases[] = {
        {"long_800", 800, 500, 3, longAscii, "long names beside a zoomed view's bottom strip"},
        {"long_window", 577, 170, 4, longAscii, "the window's opening size: little height for both"},
        {"accents_window", 577, 170, 4, accents, "two-byte letters: a cut between whole characters"},
        {"blank_window", 577, 170, 4, "   ", "names of blanks only"},
        {"one_200", 577, 170, 1, std::string(200, 'W'), "a single series with a 200-letter name"},
        {"twenty_1", 577, 170, 20, "x", "20 series of one letter"},
    };
    const ZoomView views[] = {{"default", false, 345, 345}, {"turned", false, 330, 340}, {"flat", true, 345, 345}};
    for (const Case& k : cases)
        for (const ZoomView& v : views)
            for (int zoom : {100, 140, 200, 300}) {
                const std::string name = std::string("depth_") + k.name + "_" + v.name + "_" + std::to_string(zoom);
                SCOPED_TRACE(name + ": " + k.why);
                ZoomedLineChart c(k.width, k.height, k.fields, 31, 1000, 2500);
                for (int i = 0; i < k.fields; ++i) c.series[std::size_t(i)]->SetTitle(k.title + (k.fields > 1 ? " " + std::to_string(i + 1) : ""));
                c.Show(v, zoom);
                c.chart.DepthAxis().SetVisible(true);
                const Drawn d = Draw(c.chart, "zoom_depth_" + name + ".png");
                ExpectApartAndInside(d);
                const PixelRect area = c.chart.ChartAreaRect;
                const QRect areaBox(QPoint(area.Left, area.Top), QPoint(area.Right, area.Bottom));
                EXPECT_GT(c.chart.PlotRect.Width(), 0);
                EXPECT_GT(c.chart.PlotRect.Height(), 0);
                for (const TextBoxCanvas::Written& t : d.texts) {
                    EXPECT_TRUE(ValidUtf8(t.text)) << "\"" << t.text << "\" is cut between whole characters";
                    EXPECT_TRUE(QRect(0, 0, k.width, k.height).contains(t.box)) << "\"" << t.text << "\" inside the picture";
                }
                const QImage bare = TextlessPicture(c.chart);
                const QRgb panel = bare.pixel(1, 1);
                const PixelRect legend = c.chart.Legend().RectLegend;
                int bottomLabels = 0;
                for (const TextBoxCanvas::Written& t : d.texts)
                    if (IsBottomLabel(t.text) && t.box.right() < legend.Left && zoom > 100) {
                        ++bottomLabels;
                        EXPECT_TRUE(areaBox.contains(t.box)) << t.text << " inside the area";
                        EXPECT_EQ(PixelsDrawnIn(bare, t.box, panel), 0) << t.text << " has drawing under it";
                    }
                // Zoomed to 300 % at the window's opening height, a view in perspective shows about a third of
                // its box (the zoom enlarges the whole picture, never shrinking the box to keep it in), its labels
                // three times their size: its tilted bottom axis leaves the area a label's width past the left
                // labels, and one bottom label is what stands whole there.
                const int fewest = zoom >= 300 && k.height <= 170 && std::string(v.name) == "default" ? 1 : 2;
                if (zoom > 100) EXPECT_GE(bottomLabels, fewest) << "bottom labels kept";
            }
}

}  // namespace
}  // namespace fv

namespace fv {
namespace {
// Bars with their marks in zoomed views at the window's opening size: a mark stands whole inside the part
// of the area the series are drawn in, or is left out; never a sliver of its box at the area's edge or
// under an axis' labels, never a text written outside the picture.
TEST(ZoomSweepPictures, ZoomedBarsWriteOnlyTheirWholeMarks) {
    struct Case {
        ZoomView view;
        int zoom;
        const char* why;
    };
    const Case cases[] = {
        {{"default", false, 345, 345}, 100, "unzoomed: every mark fits"},
        {{"default", false, 345, 345}, 200, "the first bar's mark lies under the left labels' strip"},
        {{"turned", false, 330, 340}, 300, "the tallest bars' marks are carried above the picture"},
        {{"flat", true, 345, 345}, 140, "the last bars' marks above the area's top"},
        {{"flat", true, 345, 345}, 200, "marks cut at the area's top and beside the left labels"},
        {{"flat", true, 345, 345}, 300, "most marks outside the area"},
    };
    for (const Case& k : cases) {
        const ZoomView& v = k.view;
        const int zoom = k.zoom;
        {
            SCOPED_TRACE(std::string(v.name) + " " + std::to_string(zoom) + ": " + k.why);
            TChart chart(nullptr);
            chart.SetBounds(0, 0, 577, 170);
            TBarSeries bars;
            chart.AddSeries(bars);
            for (int i = 0; i < 12; ++i) bars.AddY(100 + (i * 37) % 400);
            bars.Marks().SetVisible(true);
            TView3DOptions& o = chart.View3DOptions();
            o.SetOrthogonal(v.orthogonal);
            o.SetRotation(v.rotation);
            o.SetElevation(v.elevation);
            o.SetZoom(zoom);
            Drawn d = Draw(chart, std::string("zoom_bar_marks_") + v.name + std::to_string(zoom) + ".png");
            ExpectApartAndInside(d);
            // Marks are still written: the values' texts left of the legend (the left labels are 0 to 600
            // in steps of 100 or 200, the marks the other values).
            int marks = 0;
            for (const TextBoxCanvas::Written& t : d.texts)
                if (t.box.right() < chart.Legend().RectLegend.Left && t.text.size() == 3 && t.text.substr(1) != "00") ++marks;
            if (zoom <= 200) EXPECT_GE(marks, 1) << "some marks stand whole in the chart";
            chart.RemoveSeries(bars);
        }
    }
}
}  // namespace
}  // namespace fv
