// What a user does with the mouse and with long names, as the Qt canvas draws it, over tables of views,
// sizes, zooms, series counts and name lengths:
// - a box dragged with the left button round the series, in any view (flat, the window's 3D view, turned,
//   zoomed), zooms to values that keep the series on the screen: the box goes back through the view's own
//   projection before it becomes axis values;
// - a legend of long names (ASCII and CJK) shortens them and leaves the chart at least half its room, never
//   starts off the picture, and its names still tell the series apart.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "platform/gfx/pixel_math.h"
#include "view/qt_canvas.h"
#include "view/reference_pictures.h"
#include "view/text_boxes.h"
#include "view/zoomed_line_chart.h"

namespace fv {
namespace {

// The pixels of the series: strongly coloured (walls, grids, axes and texts are black, white or grey).
struct SeriesPixels {
    int count = 0;
    QRect box;
};

SeriesPixels SeriesPixelsOf(const QImage& image) {
    SeriesPixels p;
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            const int r = qRed(c), g = qGreen(c), b = qBlue(c);
            if (std::max({r, g, b}) - std::min({r, g, b}) <= 80) continue;
            ++p.count;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    if (p.count) p.box = QRect(QPoint(left, top), QPoint(right, bottom));
    return p;
}

const ZoomView BoxViews[] = {
    {"flat", true, 345, 345},
    {"window3d", true, 345, 345},
    {"default", false, 345, 345},
    {"turned", false, 330, 340},
};

// A box dragged round the series' pixels (all of them, their middle, their left or their top third) zooms to
// values that keep the series on the screen, filling the view: at least half as many series pixels on the
// screen after as were boxed. A press outside the chart's plot starts no zoom (the chart's own rule): the
// box starts inside it, and a case that draws too little to box is not counted.
TEST(ChartMousePictures, ABoxZoomRoundTheSeriesKeepsThemOnTheScreen) {
    struct Size { int width, height; };
    const Size sizes[] = {{577, 90}, {577, 215}, {800, 500}};
    int zoomed = 0, cases = 0;
    for (const Size& size : sizes)
        for (const ZoomView& v : BoxViews)
            for (int zoom : {100, 187, 300})
                for (int fields : {1, 4, 12})
                for (const char* part : {"whole", "middle", "left", "top"}) {
                    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height) + "_" + v.name +
                                             "_" + std::to_string(zoom) + "_" + std::to_string(fields) + "_" + part;
                    SCOPED_TRACE(name);
                    ZoomedLineChart c(size.width, size.height, fields, 31, 110, 110 / fields);
                    c.chart.Legend().SetVisible(false);  // its symbols are coloured as the series are
                    c.chart.SetView3D(std::string(v.name) != "flat");
                    c.Show(v, zoom);
                    const SeriesPixels before = SeriesPixelsOf(Draw(c.chart, "box_zoom_before_" + name + ".png").image);
                    if (before.count < 40) continue;  // too little drawn to box
                    // The box round the series, a pixel outside them, or round the middle half of them; its
                    // press where the chart starts a zoom (inside its plot: above it a 3D view draws its depth,
                    // where a press starts nothing).
                    const PixelRect plot = c.chart.PlotRect;
                    const std::string p = part;
                    const QRect& b = before.box;
                    const QRect round = p == "whole"    ? b.adjusted(-1, -1, 1, 1)
                                        : p == "middle" ? b.adjusted(b.width() / 4, b.height() / 4, -b.width() / 4, -b.height() / 4)
                                        : p == "left"   ? b.adjusted(-1, -1, -b.width() * 2 / 3, 1)
                                                        : b.adjusted(-1, -1, 1, -b.height() * 2 / 3);
                    const QPoint from(std::max(round.left(), plot.Left), std::max(round.top(), plot.Top));
                    const QPoint to(std::max(round.right(), from.x() + 18), std::max(round.bottom(), from.y() + 18));
                    const QRect box(from, to);
                    const SeriesPixels boxed = SeriesPixelsOf(Draw(c.chart, "box_zoom_before_" + name + ".png").image.copy(box));
                    if (boxed.count < 30) continue;  // the middle of the series' box holds too little of them
                    ++cases;
                    // The screen the chart draws its zoom rectangle on while the mouse drags.
                    QImage screenImage = WhiteImage(size.width, size.height);
                    QtCanvas screen(screenImage);
                    c.chart.Paint(screen);
                    c.chart.MouseDown(MouseButton::Left, 0, box.left(), box.top());
                    if (!c.chart.Zoom.Active) {
                        ADD_FAILURE() << "the press at " << box.left() << "," << box.top() << " starts no zoom";
                        continue;
                    }
                    c.chart.MouseMove(0, box.right(), box.bottom());
                    c.chart.MouseUp(MouseButton::Left, 0, box.right(), box.bottom());
                    ASSERT_TRUE(c.chart.Zoomed);
                    ++zoomed;
                    const TCustomChartAxis& left = *c.chart.LeftAxis();
                    const SeriesPixels after = SeriesPixelsOf(Draw(c.chart, "box_zoom_after_" + name + ".png").image);
                    EXPECT_GE(after.count * 2, boxed.count)
                        << "series' pixels " << boxed.count << " in the box before the box zoom, " << after.count
                        << " on the screen after; left axis " << left.Minimum() << " .. " << left.Maximum() << ", box "
                        << box.left() << "," << box.top() << " .. " << box.right() << "," << box.bottom();
                    // A box round all the series keeps every value within the new range, give or take a pixel's worth.
                    const double pixel = (left.Maximum() - left.Minimum()) / std::max(1, c.chart.PlotRect.Height());
                    if (box.contains(before.box))
                        for (const auto& s : c.series) {
                            EXPECT_GE(s->YValues->MinValue(), left.Minimum() - 1.5 * pixel);
                            EXPECT_LE(s->YValues->MaxValue(), left.Maximum() + 1.5 * pixel);
                        }
                }
    EXPECT_EQ(zoomed, cases) << "every box started a zoom";
    EXPECT_GE(cases, 120) << "most cases draw enough to box";
}

std::string Repeated(const std::string& letter, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += letter;
    return s;
}

// Long series names in the legend: shortened so that the chart keeps at least half its width (the legend
// with its shadow and gap within the right half), never starting off the picture, each name still telling
// its series from the others (they differ only in their number at the end).
TEST(ChartMousePictures, ALegendOfLongNamesShortensThemAndLeavesTheChartHalfItsRoom) {
    struct Names { const char* name; std::string letter; int length; };
    const Names names[] = {
        {"ascii10", "a", 10}, {"ascii60", "Revenue ", 8}, {"ascii120", "n", 120}, {"cjk10", "\u6536", 10}, {"cjk50", "\u6536", 50},
    };
    struct Size { int width, height; };
    const Size sizes[] = {{577, 90}, {577, 215}, {800, 500}};
    const ZoomView views[] = {{"flat", true, 345, 345}, {"window3d", true, 345, 345}, {"turned", false, 330, 340}};
    for (const Names& n : names)
        for (const Size& size : sizes)
            for (const ZoomView& v : views)
                for (int fields : {2, 4, 12}) {
                    const std::string name = std::string(n.name) + "_" + std::to_string(size.width) + "x" +
                                             std::to_string(size.height) + "_" + v.name + "_" + std::to_string(fields);
                    SCOPED_TRACE(name);
                    ZoomedLineChart c(size.width, size.height, fields, 31, 1000, 2500);
                    for (int i = 0; i < fields; ++i)
                        c.series[std::size_t(i)]->SetTitle(Repeated(n.letter, n.length) + " " + std::to_string(i + 1));
                    c.chart.SetView3D(std::string(v.name) != "flat");
                    c.Show(v, 100);
                    const Drawn d = Draw(c.chart, "legend_names_" + name + ".png");
                    const TChartLegend& legend = c.chart.Legend();
                    const PixelRect r = legend.RectLegend;
                    if (legend.NumRows < 1) continue;  // too low for one row: no legend, the chart whole
                    EXPECT_GE(r.Left, 0) << "the legend starts inside the picture";
                    // The room the chart had before the legend: the picture less its margins.
                    const int roomLeft = MulDiv(size.width, c.chart.MarginLeft(), 100);
                    const int roomRight = size.width - MulDiv(size.width, c.chart.MarginRight(), 100);
                    const int gap = MulDiv(3, roomRight - roomLeft, 100);
                    EXPECT_GE(r.Left - gap, (roomLeft + roomRight) / 2 - 1)
                        << "the legend from " << r.Left << " (gap " << gap << ") leaves the chart less than half of "
                        << roomLeft << " .. " << roomRight;
                    std::set<std::string> shown;
                    int items = 0;
                    for (const TextBoxCanvas::Written& t : d.texts)
                        if (t.box.left() >= r.Left && t.box.right() <= r.Right + 2 && t.box.top() >= r.Top - 2 &&
                            t.box.bottom() <= r.Bottom + 2 && t.text.find("more") == std::string::npos) {
                            ++items;
                            shown.insert(t.text);
                            EXPECT_LE(t.box.right(), r.Right + 2) << t.text << " inside the legend";
                        }
                    EXPECT_GE(items, 1) << "names written";
                    EXPECT_EQ(int(shown.size()), items) << "each name tells its series apart";
                    ExpectApartAndInside(d);
                }
}

}  // namespace
}  // namespace fv
