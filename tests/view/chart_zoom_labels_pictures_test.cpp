// Axis labels as a reader sees them on the Qt canvas when the 3D view is zoomed, orthogonal or turned:
// each label stands at the zoomed position of its value, the labels kept are every value of one step,
// none is wider than its share of the axis, and all lie inside the chart's area (the part of the panel
// the picture is cut to). Also flat charts whose labels used to be dropped one at a time. Pictures are
// saved in the build folder to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/series/bar_series.h"
#include "chart/series/line_series.h"
#include "view/text_boxes.h"
#include "view/textless_picture.h"

namespace fv {
namespace {

struct ReadValueLabel {
    double value;
    QRect box;
};

bool IsNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789,") == std::string::npos;
}

double NumberOf(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    return std::stod(text);
}

// The values kept are every value of one step.
void ExpectOneStep(std::vector<ReadValueLabel> labels, const std::string& axis) {
    std::sort(labels.begin(), labels.end(), [](const ReadValueLabel& a, const ReadValueLabel& b) { return a.value < b.value; });
    std::string read;
    for (const ReadValueLabel& l : labels) read += std::to_string(int(l.value)) + " ";
    for (std::size_t i = 2; i < labels.size(); ++i)
        EXPECT_EQ(labels[i].value - labels[i - 1].value, labels[1].value - labels[0].value) << axis << " reads " << read;
}

// The chart window's chart: four fields of records 0 to 38 (the bottom axis) with values from 100 to 290
// (the left axis), the axes titled.
struct WindowChart {
    TChart chart{nullptr};
    std::vector<std::unique_ptr<TLineSeries>> series;

    WindowChart(bool orthogonal, int zoom, int records = 39) {
        chart.SetBounds(0, 0, 577, 215);
        chart.Title().SetText({"Chart Vue"});
        chart.BottomAxis()->Title.SetCaption("Record");
        chart.LeftAxis()->Title.SetCaption("Amount");
        TView3DOptions& o = chart.View3DOptions();
        o.SetOrthogonal(orthogonal);
        if (!orthogonal) {
            o.SetRotation(345);
            o.SetElevation(345);
        }
        o.SetZoom(zoom);
        for (int f = 0; f < 4; ++f) {
            auto s = std::make_unique<TLineSeries>();
            for (int i = 0; i < records; ++i) s->AddY(100 + 50 * f + (i * 37 + f * 11) % 50);
            chart.AddSeries(*s);
            series.push_back(std::move(s));
        }
    }
    ~WindowChart() {
        for (auto& s : series) chart.RemoveSeries(*s);
    }
};

struct ZoomCase {
    bool orthogonal;
    int zoom;
};

// A printed parameter names the case, so that a test's name is the same from build to build.
void PrintTo(const ZoomCase& k, std::ostream* os) { *os << (k.orthogonal ? "orthogonal " : "turned ") << k.zoom << " %"; }

class ZoomedLabelsTest : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomedLabelsTest, LabelsStandAtTheirZoomedValuesEvenlyStepped) {
    const ZoomCase k = GetParam();
    WindowChart w(k.orthogonal, k.zoom);
    const std::string name = std::string(k.orthogonal ? "orthogonal" : "turned") + "_" + std::to_string(k.zoom);
    SCOPED_TRACE(name);
    const Drawn d = Draw(w.chart, "zoom_labels_" + name + ".png");
    ExpectApartAndInside(d);
    TChartCanvas3D& c3 = w.chart.Canvas3D();
    const TCustomChartAxis& bottom = *w.chart.BottomAxis();
    const TCustomChartAxis& left = *w.chart.LeftAxis();
    const PixelRect area = w.chart.ChartAreaRect;
    const QRect areaBox(QPoint(area.Left, area.Top), QPoint(area.Right, area.Bottom));
    std::vector<ReadValueLabel> bottomLabels, leftLabels;
    bool bottomTitle = false, leftTitle = false;
    for (const TextBoxCanvas::Written& t : d.texts) {
        if (t.box.left() > w.chart.Legend().RectLegend.Left - 2 || t.text == "Chart Vue") continue;
        // Inside the chart's area: nothing of a label is cut off.
        EXPECT_TRUE(areaBox.contains(t.box)) << "\"" << t.text << "\" reaches out of the chart's area";
        if (t.text == "Record") bottomTitle = true;
        if (t.text == "Amount") leftTitle = true;
        if (!IsNumber(t.text)) continue;
        const double value = NumberOf(t.text);
        (value < 100 ? bottomLabels : leftLabels).push_back({value, t.box});
    }
    EXPECT_TRUE(bottomTitle) << "the bottom axis' title drawn";
    EXPECT_TRUE(leftTitle) << "the left axis' title drawn";
    ASSERT_GE(bottomLabels.size(), 3u) << "labels along the bottom axis";
    ASSERT_GE(leftLabels.size(), 2u) << "labels along the left axis";
    ExpectOneStep(bottomLabels, "the bottom axis");
    ExpectOneStep(leftLabels, "the left axis");
    // A bottom label is centred where the zoomed view puts its value on the axis line, a left label level
    // with it: its box spans the value's point along the axis.
    for (const ReadValueLabel& l : bottomLabels) {
        const Point at = c3.Project(bottom.ValueToPixel(l.value), bottom.LinePixel, 0);
        EXPECT_LE(std::abs((l.box.left() + l.box.right()) / 2 - at.X), 3 + l.box.width() / 4)
            << l.value << " stands at x " << l.box.left() << ".." << l.box.right() << ", its value at " << at.X;
    }
    for (const ReadValueLabel& l : leftLabels) {
        const Point at = c3.Project(left.LinePixel, left.ValueToPixel(l.value), 0);
        EXPECT_TRUE(at.Y >= l.box.top() - 3 && at.Y <= l.box.bottom() + 3)
            << l.value << " stands at y " << l.box.top() << ".." << l.box.bottom() << ", its value at " << at.Y;
    }
    // No label wider than its share of the axis: the distance to its neighbour.
    std::sort(bottomLabels.begin(), bottomLabels.end(), [](const ReadValueLabel& a, const ReadValueLabel& b) { return a.value < b.value; });
    for (std::size_t i = 1; i < bottomLabels.size(); ++i) {
        const int share = bottomLabels[i].box.center().x() - bottomLabels[i - 1].box.center().x();
        EXPECT_LT(bottomLabels[i].box.width(), share) << bottomLabels[i].value;
    }
    // The axis lines keep clear of the titles and the labels, as the rest of the chart does: in the picture
    // without texts nothing but the panel's colour is left where they stand.
    const QImage bare = TextlessPicture(w.chart);
    const QRgb panel = bare.pixel(1, 1);
    for (const TextBoxCanvas::Written& t : d.texts) {
        if (t.text == "Record" || t.text == "Amount" || IsNumber(t.text)) {
            EXPECT_EQ(PixelsDrawnIn(bare, t.box, panel), 0) << "\"" << t.text << "\" has other drawing under it";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, ZoomedLabelsTest,
                         ::testing::Values(ZoomCase{true, 100}, ZoomCase{true, 120}, ZoomCase{true, 137}, ZoomCase{true, 200},
                                           ZoomCase{false, 100}, ZoomCase{false, 107}, ZoomCase{false, 120}, ZoomCase{false, 137},
                                           ZoomCase{false, 200}),
                         [](const ::testing::TestParamInfo<ZoomCase>& info) {
                             return std::string(info.param.orthogonal ? "Orthogonal" : "Turned") + std::to_string(info.param.zoom);
                         });

// Flat charts whose label steps once left labels out one at a time, at a range of sizes: the labels kept
// are every value of one step.
TEST(FlatLabelStepsTest, TheLabelsKeptAreEvenlySpaced) {
    for (int height = 150; height <= 330; height += 9) {
        // One record of fields 1 to 6: six series of one point each, the left axis 10 to 95.
        SCOPED_TRACE("one record, height " + std::to_string(height));
        TChart chart(nullptr);
        chart.SetBounds(0, 0, 577, height);
        chart.SetView3D(false);
        chart.Title().SetText({"Chart Vue"});
        std::vector<std::unique_ptr<TLineSeries>> series;
        for (int f = 0; f < 6; ++f) {
            series.push_back(std::make_unique<TLineSeries>());
            series.back()->AddY(10 + 17 * f);
            chart.AddSeries(*series.back());
        }
        const Drawn d = Draw(chart, "flat_steps_one_record.png");
        ExpectApartAndInside(d);
        std::vector<ReadValueLabel> left;
        for (const TextBoxCanvas::Written& t : d.texts)
            if (IsNumber(t.text) && t.box.right() <= chart.PlotRect.Left) left.push_back({NumberOf(t.text), t.box});
        EXPECT_GE(left.size(), 3u);
        ExpectOneStep(left, "the left axis");
        for (auto& s : series) chart.RemoveSeries(*s);
    }
    for (int width = 200; width <= 700; width += 13) {
        // Horizontal bars: the values along the bottom axis.
        SCOPED_TRACE("horizontal bars, width " + std::to_string(width));
        TChart chart(nullptr);
        chart.SetBounds(0, 0, width, 215);
        chart.SetView3D(false);
        THorizBarSeries bars;
        bars.Marks().SetVisible(false);
        for (int i = 0; i < 7; ++i) bars.AddY(10 + 17 * i);
        chart.AddSeries(bars);
        const Drawn d = Draw(chart, "flat_steps_horizontal_bars.png");
        ExpectApartAndInside(d);
        std::vector<ReadValueLabel> bottom;
        for (const TextBoxCanvas::Written& t : d.texts)
            if (IsNumber(t.text) && t.box.top() >= chart.PlotRect.Bottom) bottom.push_back({NumberOf(t.text), t.box});
        EXPECT_GE(bottom.size(), 2u);
        ExpectOneStep(bottom, "the bottom axis");
        chart.RemoveSeries(bars);
    }
}

// The view a pie leaves behind when the chart turns back to lines (rotation 360, elevation 315): the
// layout gives the turned labels room, so the labels at the axes' ends are not cut at the chart's edge.
TEST(TurnedLayoutTest, TheLabelsAtTheAxesEndsStayInsideTheChartsArea) {
    for (const auto& [rotation, elevation] : {std::pair{360, 315}, std::pair{345, 345}, std::pair{330, 340}}) {
        SCOPED_TRACE(std::to_string(rotation) + "/" + std::to_string(elevation));
        WindowChart w(false, 100);
        w.chart.BottomAxis()->Title.SetCaption("");
        w.chart.LeftAxis()->Title.SetCaption("");
        w.chart.View3DOptions().SetRotation(rotation);
        w.chart.View3DOptions().SetElevation(elevation);
        const Drawn d = Draw(w.chart, "turned_layout_" + std::to_string(rotation) + "_" + std::to_string(elevation) + ".png");
        ExpectApartAndInside(d);
        const PixelRect area = w.chart.ChartAreaRect;
        const QRect areaBox(QPoint(area.Left, area.Top), QPoint(area.Right, area.Bottom));
        std::vector<ReadValueLabel> bottom;
        for (const TextBoxCanvas::Written& t : d.texts) {
            if (!IsNumber(t.text) || t.box.left() > w.chart.Legend().RectLegend.Left - 2) continue;
            // A value label stands centred on its value: the top one may reach half a line above the area.
            const QRect box = t.box.adjusted(0, t.box.height() / 2 + 1, 0, 0);
            EXPECT_TRUE(areaBox.contains(box)) << "\"" << t.text << "\" is cut at the chart's area";
            if (NumberOf(t.text) < 100) bottom.push_back({NumberOf(t.text), t.box});
        }
        ASSERT_GE(bottom.size(), 3u);
        ExpectOneStep(bottom, "the bottom axis");
    }
}

struct TurnedView {
    int rotation;
    int elevation;
};

void PrintTo(const TurnedView& v, std::ostream* os) { *os << "rotation " << v.rotation << ", elevation " << v.elevation; }

class DepthAxisNamesTest : public ::testing::TestWithParam<TurnedView> {};

// The chart window's chart turned with its depth axis shown: the depth axis names every series (its
// labels are the series' names), each beside its own slot along the depth, apart from one another and
// from the other texts, and inside the chart's area, however short the turn leaves the axis on the screen.
TEST_P(DepthAxisNamesTest, EverySeriesIsNamedBesideItsSlot) {
    const TurnedView v = GetParam();
    const std::string name = std::to_string(v.rotation) + "_" + std::to_string(v.elevation);
    SCOPED_TRACE(name);
    WindowChart w(false, 100);
    w.chart.View3DOptions().SetRotation(v.rotation);
    w.chart.View3DOptions().SetElevation(v.elevation);
    w.chart.DepthAxis().SetVisible(true);
    const Drawn d = Draw(w.chart, "depth_names_" + name + ".png");
    ExpectApartAndInside(d);
    const PixelRect area = w.chart.ChartAreaRect;
    const QRect areaBox(QPoint(area.Left, area.Top), QPoint(area.Right, area.Bottom));
    const int legendLeft = w.chart.Legend().RectLegend.Left;
    std::vector<std::pair<int, QRect>> names;
    std::vector<ReadValueLabel> bottom;
    for (const TextBoxCanvas::Written& t : d.texts) {
        if (IsNumber(t.text) && NumberOf(t.text) < 100) bottom.push_back({NumberOf(t.text), t.box});
        if (t.text.rfind("Series ", 0) != 0 || t.box.left() > legendLeft - 2) continue;
        EXPECT_TRUE(areaBox.contains(t.box)) << "\"" << t.text << "\" reaches out of the chart's area";
        names.push_back({std::stoi(t.text.substr(7)), t.box});
    }
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The names keep their place at the bottom axis' far end without emptying it: its other labels stay,
    // evenly stepped.
    EXPECT_GE(bottom.size(), 3u) << "labels along the bottom axis";
    ExpectOneStep(bottom, "the bottom axis");
    ASSERT_EQ(names.size(), w.series.size()) << "one name on the depth axis for each series";
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i].first, int(i));
    // Beside its slot: the names follow one another down the screen in the order their slots follow one
    // another down the projected depth axis, and each stands within a few lines of its slot's point.
    TChartCanvas3D& c3 = w.chart.Canvas3D();
    const TCustomChartAxis& depth = w.chart.DepthAxis();
    const int lineHeight = names.front().second.height();
    int rightmost = -1000000;
    for (const auto& s : w.series) rightmost = std::max(rightmost, c3.Project(depth.LabelsPixel, w.chart.PlotRect.Bottom, s->SlotMiddleDepth).X);
    std::vector<std::pair<int, int>> slotY, nameY;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int z = w.series[i]->SlotMiddleDepth;
        const Point at = c3.Project(depth.LabelsPixel, w.chart.PlotRect.Bottom, z);
        const QRect& box = names[i].second;
        EXPECT_LE(std::abs(box.center().y() - at.Y), int(names.size()) * (lineHeight + 4))
            << names[i].first << " stands at y " << box.top() << ".." << box.bottom() << ", its slot at " << at.Y;
        // Right of its slot's point (never over the chart's box), by no more than the axis' run across
        // the screen and a line.
        EXPECT_TRUE(box.left() >= at.X - 2 && box.left() <= rightmost + lineHeight)
            << names[i].first << " starts at x " << box.left() << ", its slot at " << at.X;
        slotY.push_back({at.Y, int(i)});
        nameY.push_back({box.center().y(), int(i)});
    }
    std::stable_sort(slotY.begin(), slotY.end());
    std::stable_sort(nameY.begin(), nameY.end());
    for (std::size_t i = 0; i + 1 < slotY.size(); ++i)
        if (slotY[i].first != slotY[i + 1].first)
            EXPECT_EQ(slotY[i].second, nameY[i].second) << "the names stand in the order of their slots down the screen";
}

INSTANTIATE_TEST_SUITE_P(Views, DepthAxisNamesTest,
                         ::testing::Values(TurnedView{345, 345}, TurnedView{330, 340}, TurnedView{300, 345}, TurnedView{360, 315}),
                         [](const ::testing::TestParamInfo<TurnedView>& info) {
                             return std::to_string(info.param.rotation) + "_" + std::to_string(info.param.elevation);
                         });

// An orthogonal view with its depth axis shown, zoomed as the toolbar allows: the series' names stand
// whole inside the picture and apart from the other texts; where the zoom cuts the picture to the chart's
// area and carries the depth axis past it, its names go with it rather than being cut at the edge. Unzoomed,
// every series is named.
TEST(DepthAxisNamesTest, AnOrthogonalViewsNamesAreWholeInsideThePictureAtEveryZoom) {
    for (int zoom : {100, 120, 137, 200}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        WindowChart w(true, zoom);
        w.chart.DepthAxis().SetVisible(true);
        const Drawn d = Draw(w.chart, "depth_names_orthogonal_" + std::to_string(zoom) + ".png");
        ExpectApartAndInside(d);
        const PixelRect area = w.chart.ChartAreaRect;
        const QRect areaBox(QPoint(area.Left, area.Top), QPoint(area.Right, area.Bottom));
        const PixelRect legend = w.chart.Legend().RectLegend;
        const QRect legendBox(QPoint(legend.Left, legend.Top), QPoint(legend.Right, legend.Bottom));
        std::size_t names = 0;
        for (const TextBoxCanvas::Written& t : d.texts) {
            if (t.text.rfind("Series ", 0) != 0 || legendBox.intersects(t.box)) continue;
            ++names;
            if (zoom > 100) EXPECT_TRUE(areaBox.contains(t.box)) << "\"" << t.text << "\" reaches out of the chart's area";
        }
        if (zoom == 100) EXPECT_EQ(names, w.series.size()) << "one name on the depth axis for each series";
    }
}

}  // namespace
}  // namespace fv
