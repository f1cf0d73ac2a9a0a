// Rotated 3D charts drawn off screen: the whole picture (walls, frame, series, labels) stays inside the
// chart's rectangle at the rotations and elevations the toolbar allows, each axis label sits by its axis
// where the projection puts the axis, and no two texts on the picture touch. Drawn once through the recording canvas (exact positions,
// unclipped) and once through Qt (pictures saved in the build folder to be looked at).
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/series/bar_series.h"
#include "chart/series/line_series.h"
#include "chart/extended/surface_series.h"
#include "platform/gfx/recording_canvas.h"
#include "view/qt_output.h"
#include "view/text_boxes.h"

namespace fv {
namespace {

constexpr int ChartWidth = 500, ChartHeight = 360;

struct View {
    int rotation, elevation, zoom = 100, horizOffset = 0, vertOffset = 0;
};

std::string Signed(int n) { return n < 0 ? "m" + std::to_string(-n) : std::to_string(n); }

std::string ViewName(const View& v) {
    return "r" + std::to_string(v.rotation) + "_e" + std::to_string(v.elevation) + "_z" + std::to_string(v.zoom) + "_o" +
           Signed(v.horizOffset) + "_" + Signed(v.vertOffset);
}

// Names the view in a test's printed parameter, so that its name is the same from build to build (the
// default prints the struct's bytes, padding included).
void PrintTo(const View& v, std::ostream* os) { *os << ViewName(v); }

// A titled chart with a legend, labelled bars in front of a line: what a user plots and then turns.
struct TurnedChart {
    TChart chart{nullptr};
    TBarSeries bars;
    TLineSeries line;

    explicit TurnedChart(const View& v) {
        chart.SetBounds(0, 0, ChartWidth, ChartHeight);
        chart.SetBufferedDisplay(false);
        chart.Title().SetText({"Sales by quarter"});
        for (int i = 0; i < 5; ++i) bars.AddY(10 + 7 * i, "L" + std::to_string(i), 0x0000FF);
        for (int i = 0; i < 5; ++i) line.AddY(40 - 6 * i, "L" + std::to_string(i), 0xFF0000);
        // The bars' marks would repeat the labels' texts.
        bars.Marks().SetVisible(false);
        chart.AddSeries(bars);
        chart.AddSeries(line);
        TView3DOptions& o = chart.View3DOptions();
        o.SetOrthogonal(false);
        o.SetRotation(v.rotation);
        o.SetElevation(v.elevation);
        o.SetZoom(v.zoom);
        o.SetHorizOffset(v.horizOffset);
        o.SetVertOffset(v.vertOffset);
    }
    ~TurnedChart() {
        chart.RemoveSeries(line);
        chart.RemoveSeries(bars);
    }
    PixelRect Bounds() const { return {0, 0, ChartWidth, ChartHeight}; }
    // The texts of the axes drawn: neither the chart's title nor inside the legend.
    std::vector<TextBoxCanvas::Written> AxisTexts(const Drawn& d) {
        const PixelRect legend = chart.Legend().RectLegend;
        const QRect legendBox(QPoint(legend.Left, legend.Top), QPoint(legend.Right, legend.Bottom));
        std::vector<TextBoxCanvas::Written> texts;
        for (const TextBoxCanvas::Written& w : d.texts)
            if (w.text != "Sales by quarter" && !legendBox.contains(w.box)) texts.push_back(w);
        return texts;
    }
};

bool Inside(Point p, const PixelRect& r, int slack = 0) {
    return p.X >= r.Left - slack && p.X <= r.Right + slack && p.Y >= r.Top - slack && p.Y <= r.Bottom + slack;
}

double Distance(Point a, Point b) { return std::hypot(double(a.X) - b.X, double(a.Y) - b.Y); }

// The rotations and elevations the toolbar's Rotate drag reaches (each 270..360), corners and the middle.
const View TurnedViews[] = {
    {345, 345}, {320, 340}, {340, 320}, {300, 345}, {270, 345}, {345, 270}, {360, 360}, {315, 300}, {290, 290},
    {270, 270}, {359, 280}, {280, 359},
};

class Chart3DPicturesTest : public ::testing::TestWithParam<View> {};

TEST_P(Chart3DPicturesTest, TheWholePictureStaysInsideTheChartAndLabelsFollowTheirAxes) {
    const View v = GetParam();
    SCOPED_TRACE(ViewName(v));
    TurnedChart t(v);
    RecordingCanvas rec;
    t.chart.DrawToCanvas(rec, t.Bounds());
    const PixelRect area = t.chart.ChartAreaRect;
    ASSERT_GT(area.Height(), 100);
    const PixelRect title = t.chart.Title().TitleRect;
    ASSERT_LE(title.Bottom, area.Top) << "the title above the chart's area";

    // Walls, frame, axis lines, ticks and series: every shape inside the chart's area (so never over the
    // title or the legend).
    int shapes = 0;
    for (const CanvasCall& call : rec.Calls()) {
        if (call.Op != "Polygon" && call.Op != "Polyline") continue;
        // The legend's own symbols lie beside the area.
        const PixelRect legend = t.chart.Legend().RectLegend;
        bool inLegend = true;
        for (Point p : call.Points) inLegend &= Inside(p, legend);
        // The panel's bevel runs round the whole control.
        bool onBorder = true;
        for (Point p : call.Points) onBorder &= p.X <= 0 || p.Y <= 0 || p.X >= ChartWidth - 1 || p.Y >= ChartHeight - 1;
        if (inLegend || onBorder) continue;
        ++shapes;
        for (Point p : call.Points) EXPECT_TRUE(Inside(p, area, 1)) << call.ToString();
    }
    EXPECT_GT(shapes, 20);

    // Each bottom label stands just below where its bar meets the bottom axis, as the view projects it.
    TChartCanvas3D& c3 = t.chart.Canvas3D();
    const TCustomChartAxis& bottom = *t.chart.BottomAxis();
    int labels = 0, labelWidth = 0, lineHeight = 0;
    for (const CanvasCall& call : rec.Calls("Text")) {
        if (call.Text.size() != 2 || call.Text[0] != 'L') continue;
        // The recording canvas' metrics: a line as high as the font, each character half as wide.
        lineHeight = FontPixelHeight(call.State.CanvasFont.Size);
        labelWidth = 2 * ((lineHeight + 1) / 2);
        const int i = call.Text[1] - '0';
        const int x = t.bars.PointScreenX(i);
        const Point onAxis = c3.Project(x, bottom.LinePixel, 0);
        EXPECT_LT(Distance(call.Points[0], onAxis), 30) << call.Text << " at " << call.ToString() << ", its axis at ("
                                                         << onAxis.X << "," << onAxis.Y << ")";
        EXPECT_TRUE(Inside(call.Points[0], area, 1)) << call.Text;
        ++labels;
    }
    // Labels that would touch on the screen are left out: all five stand where the bottom axis, as the
    // view turns it, is long enough for them twice over across or down the screen; one at least anyway.
    const Point bottomFrom = c3.Project(t.bars.PointScreenX(0), bottom.LinePixel, 0),
                bottomTo = c3.Project(t.bars.PointScreenX(4), bottom.LinePixel, 0);
    EXPECT_GE(labels, 1) << "a bar's label drawn";
    if (std::abs(bottomTo.X - bottomFrom.X) >= 2 * 5 * labelWidth || std::abs(bottomTo.Y - bottomFrom.Y) >= 2 * 5 * lineHeight)
        EXPECT_EQ(labels, 5) << "every bar's label drawn where the axis has room for them";
    // The left axis' value labels stand by the projected left axis line.
    const TCustomChartAxis& left = *t.chart.LeftAxis();
    int values = 0;
    for (const CanvasCall& call : rec.Calls("Text")) {
        if (call.Text.empty() || call.Text.find_first_not_of("0123456789") != std::string::npos) continue;
        const double value = std::stod(call.Text);
        if (value < left.Minimum() || value > left.Maximum()) continue;
        const Point onAxis = c3.Project(left.LinePixel, left.ValueToPixel(value), 0);
        if (Distance(call.Points[0], onAxis) < 60) ++values;
        // A label stands centred on its value: the top one reaches half a line above the axis' end.
        EXPECT_TRUE(Inside(call.Points[0], area, 10)) << call.Text;
    }
    // Three labels at least where the left axis stands at least six lines high on the screen.
    const Point leftFrom = c3.Project(left.LinePixel, left.ValueToPixel(left.Minimum()), 0),
                leftTo = c3.Project(left.LinePixel, left.ValueToPixel(left.Maximum()), 0);
    EXPECT_GE(values, 1) << "a value label by the left axis";
    if (std::abs(leftTo.Y - leftFrom.Y) >= 6 * lineHeight) EXPECT_GT(values, 2) << "value labels by the left axis";

    // The picture as Qt draws it, to be looked at: every text drawn (the title, the legend's and each axis'
    // labels) keeps clear of the others on the screen and inside the chart, however short a turned axis
    // is on the screen; the axis labels inside the chart's area.
    const Drawn d = Draw(t.chart, "chart_3d_" + ViewName(v) + ".png");
    ExpectApartAndInside(d);
    // A value label stands centred on its value: the top one may reach half a line above the area.
    int halfLine = 0;
    for (const TextBoxCanvas::Written& w : d.texts) halfLine = std::max(halfLine, (w.box.height() + 3) / 2);
    const QRect areaBox(QPoint(area.Left, area.Top - halfLine), QPoint(area.Right, area.Bottom));
    const std::vector<TextBoxCanvas::Written> axisLabels = t.AxisTexts(d);
    for (const TextBoxCanvas::Written& w : axisLabels)
        EXPECT_TRUE(areaBox.contains(w.box)) << "\"" << w.text << "\" runs out of the chart's area";
    EXPECT_GE(axisLabels.size(), 4u) << "labels on the axes at all";
}

// A zoom or move of the toolbar's can carry the picture anywhere: what it carries past the chart's area is
// cut off there, never drawn over the title, the legend or the panel round them.
class Chart3DMovedPicturesTest : public ::testing::TestWithParam<View> {};

TEST_P(Chart3DMovedPicturesTest, NothingIsDrawnOutsideTheChartsArea) {
    const View v = GetParam();
    SCOPED_TRACE(ViewName(v));
    TurnedChart t(v);
    QtRaster raster;
    Bitmap picture = t.chart.CreateBitmapImage(raster, ClWhite, t.Bounds());
    QImage image(reinterpret_cast<const uchar*>(picture.Pixels.data()), picture.Width, picture.Height,
                 qsizetype(picture.Width) * 4, QImage::Format_RGB32);
    image.save(QString::fromStdString(std::string(FOLIVEX_BINARY_DIR) + "/chart_3d_" + ViewName(v) + ".png"));
    const PixelRect area = t.chart.ChartAreaRect, title = t.chart.Title().TitleRect, legend = t.chart.Legend().RectLegend;
    const QColor panel = image.pixelColor(6, ChartHeight - 6);
    int strays = 0;
    for (int y = 4; y < ChartHeight - 4; ++y)
        for (int x = 4; x < ChartWidth - 4; ++x) {
            const Point p{x, y};
            if (Inside(p, area) || Inside(p, title, 2) || Inside(p, legend, 6)) continue;
            if (image.pixelColor(x, y) != panel) ++strays;
        }
    EXPECT_EQ(strays, 0) << "pixels drawn outside the chart's area";
    // The moved picture is there at all: the area is not left empty.
    int drawn = 0;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x) drawn += image.pixelColor(x, y) != panel;
    EXPECT_GT(drawn, 1000);
}

const View MovedViews[] = {
    {320, 340, 150, 60, -40}, {345, 345, 300}, {300, 300, 40, -200, 100}, {345, 345, 100, 0, -150}, {280, 350, 120, 120, 0},
};

INSTANTIATE_TEST_SUITE_P(MovedViews, Chart3DMovedPicturesTest, ::testing::ValuesIn(MovedViews),
                         [](const ::testing::TestParamInfo<View>& info) { return ViewName(info.param); });

INSTANTIATE_TEST_SUITE_P(TurnedViews, Chart3DPicturesTest, ::testing::ValuesIn(TurnedViews),
                         [](const ::testing::TestParamInfo<View>& info) { return ViewName(info.param); });

}  // namespace
}  // namespace fv

namespace fv {
namespace {

// A 50 x 50 surface in a turned view: the whole surface inside its frame and the chart's area, its peaks
// and lobes whole, the title above the box and clear of it.
TEST(Chart3DSurfacePicturesTest, AFiftyByFiftySurfaceFitsItsFrame) {
    TChart chart{nullptr};
    chart.SetBounds(0, 0, 600, 450);
    chart.SetBufferedDisplay(false);
    chart.Title().SetText({"Surface of 50 x 50 points"});
    chart.View3DOptions().SetOrthogonal(false);
    chart.SetChart3DPercent(100);
    TSurfaceSeries surface;
    // Two lobes and a peak of 1 at the middle, a trough of -1.
    surface.OnGetYValue = [](TChartSeries*, int x, int z) {
        return std::sin(x / 8.0) * std::cos(z / 8.0);
    };
    surface.FillGridValues(50, 50);
    chart.AddSeries(surface);
    RecordingCanvas rec;
    chart.DrawToCanvas(rec, {0, 0, 600, 450});
    const PixelRect area = chart.ChartAreaRect, title = chart.Title().TitleRect;
    ASSERT_LE(title.Bottom, area.Top);
    int cells = 0;
    for (const CanvasCall& call : rec.Calls("Polygon")) {
        bool inLegend = true;
        for (Point p : call.Points) inLegend &= Inside(p, chart.Legend().RectLegend);
        if (inLegend) continue;
        ++cells;
        for (Point p : call.Points) EXPECT_TRUE(Inside(p, area, 1)) << call.ToString();
    }
    EXPECT_GE(cells, 49 * 49) << "every cell drawn";
    QtRaster raster;
    Bitmap picture = chart.CreateBitmapImage(raster, ClWhite, {0, 0, 600, 450});
    QImage image(reinterpret_cast<const uchar*>(picture.Pixels.data()), picture.Width, picture.Height,
                 qsizetype(picture.Width) * 4, QImage::Format_RGB32);
    image.save(QString::fromStdString(std::string(FOLIVEX_BINARY_DIR) + "/chart_3d_surface_50.png"));
    chart.RemoveSeries(surface);
}

}  // namespace
}  // namespace fv

namespace fv {
namespace {

// A chart without legend, turned as the view says.
void TurnPlainChart(TChart& chart, const View& v) {
    chart.SetBounds(0, 0, ChartWidth, ChartHeight);
    chart.Legend().SetVisible(false);
    TView3DOptions& o = chart.View3DOptions();
    o.SetOrthogonal(false);
    o.SetRotation(v.rotation);
    o.SetElevation(v.elevation);
}

// The values of the labels one axis kept are every value of one step.
void ExpectEvenlySpaced(std::vector<double> values, const std::string& prefix = "") {
    std::sort(values.begin(), values.end());
    std::string read;
    for (double value : values) read += prefix + std::to_string(int(value)) + " ";
    for (std::size_t i = 2; i < values.size(); ++i)
        EXPECT_EQ(values[i] - values[i - 1], values[1] - values[0]) << "labels read " << read;
}

// Value labels along both axes of a turned line chart: the bottom axis 0 to 40, the left 100 to 590.
struct TurnedValueChart {
    TChart chart{nullptr};
    TLineSeries line;

    explicit TurnedValueChart(const View& v) {
        TurnPlainChart(chart, v);
        for (int i = 0; i <= 40; ++i) line.AddPoint(i, 100 + 10 * ((i * 37) % 50));
        chart.AddSeries(line);
    }
    ~TurnedValueChart() { chart.RemoveSeries(line); }
};

class Chart3DLabelStepTest : public ::testing::TestWithParam<View> {};

// However the view turns an axis on the screen, the labels it keeps are every value of one step: none of
// them left out for touching its neighbour, and none touching.
TEST_P(Chart3DLabelStepTest, TheLabelsKeptAreEvenlySpacedValues) {
    const View v = GetParam();
    SCOPED_TRACE(ViewName(v));
    TurnedValueChart t(v);
    const Drawn d = Draw(t.chart, "chart_3d_values_" + ViewName(v) + ".png");
    ExpectApartAndInside(d);
    std::vector<double> bottom, left;
    for (const TextBoxCanvas::Written& w : d.texts) {
        ASSERT_EQ(w.text.find_first_not_of("0123456789"), std::string::npos) << "\"" << w.text << "\" is no value label";
        const double value = std::stod(w.text);
        (value <= 40 ? bottom : left).push_back(value);
    }
    // Labels along an axis wherever the view leaves it six lines long on the screen (the left axis is
    // seen end on from straight above).
    TChartCanvas3D& c3 = t.chart.Canvas3D();
    for (const auto& [axis, labels] : {std::pair{t.chart.BottomAxis(), &bottom}, std::pair{t.chart.LeftAxis(), &left}}) {
        const Point from = c3.Project(axis->Horizontal() ? axis->StartPixel : axis->LinePixel,
                                      axis->Horizontal() ? axis->LinePixel : axis->StartPixel, 0);
        const Point to = c3.Project(axis->Horizontal() ? axis->EndPixel : axis->LinePixel,
                                    axis->Horizontal() ? axis->LinePixel : axis->EndPixel, 0);
        if (Distance(from, to) >= 6 * d.texts.front().box.height()) {
            EXPECT_GE(labels->size(), 2u) << "labels along an axis";
        }
    }
    ExpectEvenlySpaced(bottom);
    ExpectEvenlySpaced(left);
}

// An axis that shows the points' text labels keeps them as it keeps value labels: every point of one step,
// none left out for touching its neighbour while the next is kept, and none touching.
TEST_P(Chart3DLabelStepTest, TheTextLabelsKeptAreEvenlySpacedPoints) {
    const View v = GetParam();
    SCOPED_TRACE(ViewName(v));
    TChart chart{nullptr};
    TurnPlainChart(chart, v);
    TLineSeries line;
    for (int i = 0; i < 40; ++i) line.AddY(100 + 10 * ((i * 37) % 50), "P" + std::to_string(i), AutomaticColour);
    chart.AddSeries(line);
    const Drawn d = Draw(chart, "chart_3d_texts_" + ViewName(v) + ".png");
    chart.RemoveSeries(line);
    ExpectApartAndInside(d);
    std::vector<double> kept;
    for (const TextBoxCanvas::Written& w : d.texts)
        if (w.text[0] == 'P') kept.push_back(std::stoi(w.text.substr(1)));
    EXPECT_FALSE(kept.empty()) << "a point's label drawn";
    ExpectEvenlySpaced(kept, "P");
}

// The depth axis of a turned surface writes its labels at their depths: they too are every value of one
// step and never touch.
TEST_P(Chart3DLabelStepTest, TheDepthAxisLabelsAreEvenlySpacedValues) {
    const View v = GetParam();
    SCOPED_TRACE(ViewName(v));
    TChart chart{nullptr};
    TurnPlainChart(chart, v);
    chart.SetChart3DPercent(100);
    chart.DepthAxis().SetVisible(true);
    // The bottom axis runs 0 to 39 as well: its labels are left off.
    chart.BottomAxis()->SetLabels(false);
    TSurfaceSeries surface;
    // Heights within -1 and 1 on the left axis; the depth axis runs 0 to 39.
    surface.OnGetYValue = [](TChartSeries*, int x, int z) { return std::sin(x / 8.0) * std::cos(z / 8.0); };
    surface.FillGridValues(40, 40);
    chart.AddSeries(surface);
    const Drawn d = Draw(chart, "chart_3d_depth_" + ViewName(v) + ".png");
    chart.RemoveSeries(surface);
    ExpectApartAndInside(d);
    std::vector<double> depths;
    for (const TextBoxCanvas::Written& w : d.texts)
        if (std::stod(w.text) >= 2) depths.push_back(std::stod(w.text));
    // Spacing is only worth checking where something is drawn to check: two depth labels at least wherever
    // the view leaves the depth axis six lines long on the screen (seen end on it is a point).
    TChartCanvas3D& c3 = chart.Canvas3D();
    const Point front = c3.Project(chart.PlotRect.Right, chart.PlotRect.Bottom, 0),
                back = c3.Project(chart.PlotRect.Right, chart.PlotRect.Bottom, chart.HorizDepth);
    ASSERT_FALSE(d.texts.empty());
    if (Distance(front, back) >= 6 * d.texts.front().box.height()) ASSERT_GE(depths.size(), 2u) << "labels along the depth axis";
    ExpectEvenlySpaced(depths);
}

// With the depth axis shown (the series' titles along it) beside the bottom, left and right axes, no label
// of one axis stands over a label of another, however the turn brings the axes together on the screen: the
// right axis and the depth axis meet at the chart's bottom right corner at the back.
TEST_P(Chart3DLabelStepTest, TheDepthAxisLabelsKeepClearOfTheOtherAxesLabels) {
    const View v = GetParam();
    SCOPED_TRACE(ViewName(v));
    TurnedChart t(v);
    TLineSeries both;
    for (int i = 0; i < 5; ++i) both.AddY(20 + 3 * i, "L" + std::to_string(i), 0x00FF00);
    both.SetVertAxis(aBothVertAxis);
    t.chart.AddSeries(both);
    t.chart.DepthAxis().SetVisible(true);
    const Drawn d = Draw(t.chart, "chart_3d_all_axes_" + ViewName(v) + ".png");
    t.chart.RemoveSeries(both);
    ExpectApartAndInside(d);
    // Inside the chart's area, where nothing is cut off (a value label may reach half a line above it).
    const PixelRect area = t.chart.ChartAreaRect;
    const std::vector<TextBoxCanvas::Written> texts = t.AxisTexts(d);
    for (const TextBoxCanvas::Written& w : texts) {
        const QRect areaBox(QPoint(area.Left, area.Top - (w.box.height() + 3) / 2), QPoint(area.Right, area.Bottom));
        EXPECT_TRUE(areaBox.contains(w.box)) << "\"" << w.text << "\" runs out of the chart's area";
    }
    EXPECT_GE(texts.size(), 4u) << "labels on the axes at all";
    // The depth axis names every series, where the turn brings its names up against the right axis' too.
    for (const char* name : {"Series 0", "Series 1", "Series 2"})
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [&](const TextBoxCanvas::Written& w) { return w.text == name; }), 1)
            << name << " on the depth axis";
}

INSTANTIATE_TEST_SUITE_P(TurnedViews, Chart3DLabelStepTest, ::testing::ValuesIn(TurnedViews),
                         [](const ::testing::TestParamInfo<View>& info) { return ViewName(info.param); });

// The outline of the chart's box as the view projects it: the series are drawn inside it.
QPolygonF ProjectedBox(TChart& chart) {
    TChartCanvas3D& c3 = chart.Canvas3D();
    const PixelRect r = chart.PlotRect;
    std::vector<QPointF> corners;
    for (int x : {r.Left, r.Right})
        for (int y : {r.Top, r.Bottom})
            for (int z : {0, chart.HorizDepth}) {
                const Point p = c3.Project(x, y, z);
                corners.emplace_back(p.X, p.Y);
            }
    // The convex hull, turning one way round from the lowest point.
    std::sort(corners.begin(), corners.end(), [](QPointF a, QPointF b) { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); });
    auto cross = [](QPointF o, QPointF a, QPointF b) { return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x()); };
    std::vector<QPointF> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t start = hull.size();
        for (QPointF p : corners) {
            while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
            hull.push_back(p);
        }
        hull.pop_back();
        std::reverse(corners.begin(), corners.end());
    }
    return QPolygonF(QList<QPointF>(hull.begin(), hull.end()));
}

class Chart3DLabelsOutsideTest : public ::testing::TestWithParam<View> {};

// The axes' labels and titles stand outside the chart's box as the view projects it, so the series drawn
// in the box never cover them, however the turn shortens the room across an axis; and apart.
TEST_P(Chart3DLabelsOutsideTest, NoLabelStandsWhereTheSeriesAreDrawn) {
    const View v = GetParam();
    SCOPED_TRACE(ViewName(v));
    TurnedChart t(v);
    t.chart.BottomAxis()->Title.SetCaption("Quarter");
    t.chart.LeftAxis()->Title.SetCaption("Sales");
    const Drawn d = Draw(t.chart, "chart_3d_labels_" + ViewName(v) + ".png");
    ExpectApartAndInside(d);
    const QPolygonF box = ProjectedBox(t.chart);
    ASSERT_GE(box.size(), 4);
    const std::vector<TextBoxCanvas::Written> labels = t.AxisTexts(d);
    for (const TextBoxCanvas::Written& w : labels)
        EXPECT_FALSE(box.intersects(QPolygonF(QRectF(w.box)))) << "\"" << w.text << "\" stands in the chart's box";
    EXPECT_GE(labels.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(TurnedViews, Chart3DLabelsOutsideTest, ::testing::ValuesIn(TurnedViews),
                         [](const ::testing::TestParamInfo<View>& info) { return ViewName(info.param); });

}  // namespace
}  // namespace fv
