// The chart's mouse: the zoom drag, its undo, panning, animated zoom, the click events with MouseHandled
// and what a point hits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "platform/gfx/recording_canvas.h"

namespace fv {
namespace {

// A series whose points are hit within 3 pixels of their screen position.
struct HitSeries : TChartSeries {
    using TChartSeries::TChartSeries;
    // Returns the first point within 3 pixels on each axis, a square and not a circle, or -1 when
    // no point is that close.
    int Clicked(int x, int y) override {
        for (int i = 0; i < Count(); ++i)
            if (std::abs(PointScreenX(i) - x) <= 3 && std::abs(PointScreenY(i) - y) <= 3) return i;
        return -1;
    }
};

// A flat 400 x 250 chart with one series from (0, 0) to (10, 100), drawn once so the axes know their pixels.
struct MouseChart : ::testing::Test {
    // A chart with no parent, so each test drives it directly.
    TChart chart{nullptr};
    HitSeries series;
    RecordingCanvas screen;
    // Counters bumped by the event handlers set in SetUp. Tests reset them before counting.
    int drawings = 0, undos = 0, zooms = 0;

    // A flat view without buffering draws straight onto the recording canvas. The first Paint
    // fixes PlotRect and the axes' pixels, which Inside and PixelToValue depend on.
    void SetUp() override {
        chart.SetView3D(false);
        chart.SetBufferedDisplay(false);
        for (int i = 0; i <= 10; ++i) series.AddPoint(i, 10.0 * i);
        chart.AddSeries(series);
        chart.OnAfterDraw = [this](Component*) { ++drawings; };
        chart.OnUndoZoom = [this](Component*) { ++undos; };
        chart.OnZoom = [this](Component*) { ++zooms; };
        chart.Paint(screen);
    }
    TCustomChartAxis& Bottom() { return *chart.BottomAxis(); }
    TCustomChartAxis& Left() { return *chart.LeftAxis(); }
    // A point inside the chart rectangle, away from the series' points.
    Point Inside() const { return {chart.PlotRect.Left + 40, chart.PlotRect.Top + 20}; }
    // The midpoint move gives the chart a movement before the final position, as a real drag
    // would.
    void Drag(MouseButton b, Point from, Point to) {
        chart.MouseDown(b, 0, from.X, from.Y);
        chart.MouseMove(0, (from.X + to.X) / 2, (from.Y + to.Y) / 2);
        chart.MouseMove(0, to.X, to.Y);
        chart.MouseUp(b, 0, to.X, to.Y);
    }
};

// A zoom needs more than 16 pixels on both axes toward the lower right. Any drag of 17 or more
// each way that goes left or up undoes, even with nothing zoomed.
TEST_F(MouseChart, ZoomDragsCountOnlyBeyondSixteenPixelsEachWay) {
    struct Case { int dx, dy; bool zoomFirst; bool zoomed; int undos; const char* why; } cases[] = {
        {16, 16, false, false, 0, "16 pixels each way is a click, not a zoom"},
        {17, 16, false, false, 0, "one way short is still no zoom"},
        {16, 17, false, false, 0, "the other way short likewise"},
        {17, 17, false, true, 0, "17 x 17 towards the lower right zooms"},
        {-17, -17, true, false, 1, "towards the upper left undoes the zoom"},
        {17, -17, true, false, 1, "towards the upper right undoes it too"},
        {-17, 17, false, false, 1, "towards the lower left undoes even without a zoom"},
        {-16, -16, true, true, 0, "a short reverse drag leaves the zoom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case starts unzoomed and repainted, so Inside and the limits belong to the
        // automatic axes.
        chart.UndoZoom();
        chart.Paint(screen);
        undos = zooms = 0;
        const Point p = Inside();
        // A 60 x 60 drag zooms first. The undo count is reset so that only the tested drag is
        // counted.
        if (c.zoomFirst) {
            Drag(MouseButton::Left, p, {p.X + 60, p.Y + 60});
            ASSERT_TRUE(chart.Zoomed);
            undos = 0;
        }
        // The start lies 120 right of and 100 below the plot's corner, away from the first drag's
        // start.
        const Point start{p.X + 80, p.Y + 80};
        Drag(MouseButton::Left, start, {start.X + c.dx, start.Y + c.dy});
        EXPECT_EQ(chart.Zoomed, c.zoomed);
        EXPECT_EQ(undos, c.undos);
        // The bottom axis leaves automatic limits exactly when a zoom takes hold.
        EXPECT_EQ(Bottom().Automatic(), !c.zoomed);
        // The zoom drag is over once the button is released.
        EXPECT_FALSE(chart.Zoom.Active);
    }
}

// The expected limits are read before the drag, from the same pixels the drag covers.
TEST_F(MouseChart, AZoomShowsTheDraggedRectangle) {
    const Point p = Inside();
    const double x0 = Bottom().PixelToValue(p.X), x1 = Bottom().PixelToValue(p.X + 100);
    const double y0 = Left().PixelToValue(p.Y), y1 = Left().PixelToValue(p.Y + 50);
    Drag(MouseButton::Left, p, {p.X + 100, p.Y + 50});
    EXPECT_TRUE(chart.Zoomed);
    EXPECT_EQ(zooms, 1);
    EXPECT_DOUBLE_EQ(Bottom().Minimum(), x0);
    EXPECT_DOUBLE_EQ(Bottom().Maximum(), x1);
    // Screen Y grows downward, so p.Y + 50 maps to the smaller value and becomes the minimum.
    EXPECT_DOUBLE_EQ(Left().Minimum(), y1);  // the lower pixel is the smaller value
    EXPECT_DOUBLE_EQ(Left().Maximum(), y0);
    EXPECT_FALSE(Bottom().Automatic());
}

// Two zooms are stacked, yet a single undo restores the fixed left range and the automatic bottom
// axis, and clears the saved limits.
TEST_F(MouseChart, OneUndoReturnsToTheLimitsFromBeforeTheFirstZoom) {
    Left().SetRange(-50, 150);  // fixed limits before any zoom
    chart.Paint(screen);
    Point p = Inside();
    Drag(MouseButton::Left, p, {p.X + 100, p.Y + 100});
    chart.Paint(screen);
    p = Inside();
    Drag(MouseButton::Left, p, {p.X + 40, p.Y + 40});
    EXPECT_FALSE(chart.NothingSaved);
    chart.UndoZoom();
    EXPECT_TRUE(chart.NothingSaved);
    EXPECT_FALSE(chart.Zoomed);
    EXPECT_TRUE(Bottom().Automatic());
    EXPECT_FALSE(Left().Automatic());
    EXPECT_DOUBLE_EQ(Left().Minimum(), -50);
    EXPECT_DOUBLE_EQ(Left().Maximum(), 150);
}

// A right-button drag of 30 pixels pans. The step is the value at the start pixel minus that 30
// pixels right, so it is negative and both limits drop by the same amount.
TEST_F(MouseChart, PanningToTheRightLowersTheHorizontalLimitsByTheDraggedDistance) {
    const double min = Bottom().Minimum(), max = Bottom().Maximum();
    const double step = Bottom().PixelToValue(Inside().X) - Bottom().PixelToValue(Inside().X + 30);
    const double vMin = Left().Minimum();
    int scrolls = 0;
    chart.OnScroll = [&](Component*) { ++scrolls; };
    // Only horizontal panning is allowed, so the 30-pixel vertical move is ignored.
    chart.AllowPanning = TPanningMode::pmHorizontal;
    const Point p = Inside();
    chart.MouseDown(MouseButton::Right, 0, p.X, p.Y);
    chart.MouseMove(0, p.X + 30, p.Y + 30);
    chart.MouseUp(MouseButton::Right, 0, p.X + 30, p.Y + 30);
    EXPECT_DOUBLE_EQ(Bottom().Minimum(), min + step);
    EXPECT_DOUBLE_EQ(Bottom().Maximum(), max + step);
    EXPECT_LT(step, 0);
    EXPECT_DOUBLE_EQ(Left().Minimum(), vMin);  // only horizontal panning allowed
    EXPECT_TRUE(Left().Automatic());
    EXPECT_EQ(scrolls, 1);
    EXPECT_FALSE(chart.Panning.Active);
    // Undoing also returns a panned axis to automatic limits.
    chart.UndoZoom();
    EXPECT_TRUE(Bottom().Automatic());
}

// The handler refuses horizontal axes only. Here the left axis moves without AllowPanning being
// set, and a move past PlotRect.Right ends the pan.
TEST_F(MouseChart, PanningStopsOutsideTheChartAndObeysOnAllowScroll) {
    chart.OnAllowScroll = [](TCustomChartAxis* axis, double&, double&, bool& allow) { allow = !axis->Horizontal(); };
    const Point p = Inside();
    chart.MouseDown(MouseButton::Right, 0, p.X, p.Y);
    chart.MouseMove(0, p.X + 10, p.Y + 10);
    EXPECT_TRUE(Bottom().Automatic());  // refused
    EXPECT_FALSE(Left().Automatic());   // allowed
    chart.MouseMove(0, chart.PlotRect.Right + 5, p.Y);
    EXPECT_FALSE(chart.Panning.Active);
}

// The background handler runs once per press. What it leaves in MouseHandled decides whether the
// zoom starts, and the flag is always cleared afterward.
TEST_F(MouseChart, MouseHandledDecidesWhetherABackgroundPressZooms) {
    struct Case { bool leaveHandled; bool zoomStarts; const char* why; } cases[] = {
        {true, false, "a handler that leaves MouseHandled set keeps the press for itself"},
        {false, true, "one that clears it lets the zoom start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        int clicks = 0;
        chart.OnClickBackground = [&](TCustomChart* sender, MouseButton, unsigned, int, int) {
            ++clicks;
            sender->MouseHandled = c.leaveHandled;
        };
        const Point p = Inside();
        chart.MouseDown(MouseButton::Left, 0, p.X, p.Y);
        EXPECT_EQ(chart.Zoom.Active, c.zoomStarts);
        EXPECT_EQ(clicks, 1);  // once, not again as a fallback
        EXPECT_FALSE(chart.MouseHandled);
        chart.MouseUp(MouseButton::Left, 0, p.X, p.Y);
    }
    // A handled flag set before the press swallows it whole.
    int clicks = 0;
    chart.OnClickBackground = [&](TCustomChart*, MouseButton, unsigned, int, int) { ++clicks; };
    // A flag set before the press makes the chart skip the click event and the zoom, then clear
    // the flag.
    chart.MouseHandled = true;
    chart.MouseDown(MouseButton::Left, 0, Inside().X, Inside().Y);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(chart.MouseHandled);
    EXPECT_FALSE(chart.Zoom.Active);
}

// Drawings are counted only during the drag: steps minus one in-between paints, none for a count
// of 0 or 1, and at most MaxAnimatedZoomSteps - 1.
TEST_F(MouseChart, AnimatedZoomRepaintsTheInBetweenStatesWithACap) {
    struct Case { int steps; int inBetween; const char* why; } cases[] = {
        {8, 7, "eight steps: seven pictures before the final one"},
        {1, 0, "one step jumps"},
        {0, 0, "a zero count from a stored chart jumps too"},
        {1000000, TCustomChart::MaxAnimatedZoomSteps - 1, "a huge count is capped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        chart.UndoZoom();
        chart.Paint(screen);
        chart.AnimatedZoom = true;
        chart.AnimatedZoomSteps = c.steps;
        drawings = 0;
        const Point p = Inside();
        Drag(MouseButton::Left, p, {p.X + 50, p.Y + 50});
        EXPECT_EQ(drawings, c.inBetween);
        EXPECT_TRUE(chart.Zoomed);
    }
}

// A series point is checked first, then an axis, a title and the chart rectangle. A press hitting
// none of them gives cpNone.
TEST_F(MouseChart, ClickedPartTestsSeriesAxesTitlesAndBackgroundInOrder) {
    chart.Title().SetText({"Sales"});
    chart.Paint(screen);
    const Point onPoint{series.PointScreenX(5), series.PointScreenY(5)};
    TChartClickedPart part = chart.ClickedPart(onPoint.X, onPoint.Y);
    EXPECT_EQ(part.Part, TChartClickedPartStyle::cpSeries);
    EXPECT_EQ(part.PointIndex, 5);
    EXPECT_EQ(part.ASeries, &series);

    const TCustomChartAxis& bottom = Bottom();
    // The middle of the bottom axis, 2 pixels below its line.
    part = chart.ClickedPart((bottom.StartPixel + bottom.EndPixel) / 2, bottom.LinePixel + 2);
    EXPECT_EQ(part.Part, TChartClickedPartStyle::cpAxis);
    EXPECT_EQ(part.AAxis, &bottom);

    const PixelRect& t = chart.Title().TitleRect;
    EXPECT_EQ(chart.ClickedPart((t.Left + t.Right) / 2, (t.Top + t.Bottom) / 2).Part, TChartClickedPartStyle::cpTitle);
    EXPECT_EQ(chart.ClickedPart(Inside().X, Inside().Y).Part, TChartClickedPartStyle::cpChartRect);
    // The corner pixel lies outside the title, the axes and the plot rectangle.
    EXPECT_EQ(chart.ClickedPart(1, 1).Part, TChartClickedPartStyle::cpNone);

    // Without an active series the chart rectangle is no background: it goes on to the (absent) legend.
    series.SetActive(false);
    EXPECT_EQ(chart.ClickedPart(Inside().X, Inside().Y).Part, TChartClickedPartStyle::cpNone);
}

// The series' own OnClick runs before the chart's OnClickSeries. The background handler is
// skipped, and no zoom starts from the press.
TEST_F(MouseChart, ASeriesClickRunsItsEventsAndAHandledOneStopsTheZoom) {
    std::vector<std::string> log;
    series.OnClick = [&](TChartSeries*, int index, MouseButton, unsigned, int, int) {
        log.push_back("series " + std::to_string(index));
    };
    chart.OnClickSeries = [&](TCustomChart*, TChartSeries*, int index, MouseButton, unsigned, int, int) {
        log.push_back("chart " + std::to_string(index));
    };
    chart.OnClickBackground = [&](TCustomChart*, MouseButton, unsigned, int, int) { log.push_back("background"); };
    chart.MouseDown(MouseButton::Left, 0, series.PointScreenX(3), series.PointScreenY(3));
    EXPECT_EQ(log, (std::vector<std::string>{"series 3", "chart 3"}));
    EXPECT_FALSE(chart.Zoom.Active);

    // A double click with only OnClick assigned runs OnClick.
    log.clear();
    chart.OnClickSeries = nullptr;
    // The double-click state passed as the shift argument.
    chart.MouseDown(MouseButton::Left, SsDouble, series.PointScreenX(4), series.PointScreenY(4));
    EXPECT_EQ(log, (std::vector<std::string>{"series 4"}));
}

// Hovering a point shows the series' cursor. Moving off every series restores SavedCursor.
TEST_F(MouseChart, HoverTakesTheCursorOfTheSeriesUnderTheMouse) {
    chart.SetCursor(Cursor::Cross);
    chart.SavedCursor = Cursor::Cross;
    series.SetCursor(int(Cursor::HandPoint));
    chart.MouseMove(0, series.PointScreenX(2), series.PointScreenY(2));
    EXPECT_EQ(chart.GetCursor(), Cursor::HandPoint);
    chart.MouseMove(0, 1, 1);
    EXPECT_EQ(chart.GetCursor(), Cursor::Cross);
}

// A series that draws nothing and is never hit: the axes alone answer the clicks.
struct UnseenSeries : TChartSeries {
    using TChartSeries::TChartSeries;
};

// The recording canvas' box of a level text: a line as high as the font, each character half as wide.
PixelRect RecordedTextBox(const CanvasCall& text) {
    // Each character is (h + 1) / 2 wide, so h 13 gives 7 per character and "1,000" is 35 pixels.
    // The text's point is its top, shifted left by w / 2 for centred text or by w for
    // right-aligned text.
    const int h = FontPixelHeight(text.State.CanvasFont.Size), w = int(text.Text.size()) * ((h + 1) / 2);
    const unsigned horizontal = text.State.TextAlign & TaHorizontalMask;
    const int left = horizontal == TaCenter ? text.Points[0].X - w / 2 : horizontal == TaRight ? text.Points[0].X - w : text.Points[0].X;
    return {left, text.Points[0].Y, left + w, text.Points[0].Y + h};
}

// Zero inside or on the box. A point 5 pixels left and 3 above gives hypot(5, 3).
double DistanceToBox(Point p, const PixelRect& r) {
    const double dx = std::max({double(r.Left) - p.X, 0.0, double(p.X) - r.Right});
    const double dy = std::max({double(r.Top) - p.Y, 0.0, double(p.Y) - r.Bottom});
    return std::hypot(dx, dy);
}

// t is the projection onto a to b, clamped to 0..1 so the nearest point stays on the segment. A
// zero-length segment falls back to a.
double DistanceToSegment(Point p, Point a, Point b) {
    const double ax = double(b.X) - a.X, ay = double(b.Y) - a.Y, px = double(p.X) - a.X, py = double(p.Y) - a.Y;
    const double t = ax == 0 && ay == 0 ? 0 : std::clamp((px * ax + py * ay) / (ax * ax + ay * ay), 0.0, 1.0);
    return std::hypot(px - t * ax, py - t * ay);
}

// A turned 3D view takes a click on an axis where the view draws it, at every turn the toolbar reaches: on
// each label drawn and on the projected axis line; a click where a flat chart's label band would be, far
// from all that, is no click on the axis.
TEST(TurnedAxisClicks, TheAxisIsWhereTheTurnedViewDrawsIt) {
    // Rotation and elevation pairs, each a turn the test treats as reachable from the toolbar.
    const int views[][2] = {{345, 345}, {320, 340}, {340, 320}, {300, 345}, {270, 345}, {345, 270},
                            {360, 360}, {315, 300}, {290, 290}, {270, 270}, {359, 280}, {280, 359}};
    // Counters that make sure the far-band and depth-label checks actually ran in at least two
    // turns.
    int flatBandsAway = 0, titles = 0;
    for (const auto& v : views) {
        SCOPED_TRACE("rotation " + std::to_string(v[0]) + ", elevation " + std::to_string(v[1]));
        TChart chart{nullptr};
        // The legend is hidden so its text cannot be mistaken for a label. A non-orthogonal view
        // turns the axes in perspective.
        chart.SetBounds(0, 0, 500, 360);
        chart.SetBufferedDisplay(false);
        chart.Legend().SetVisible(false);
        chart.View3DOptions().SetOrthogonal(false);
        chart.View3DOptions().SetRotation(v[0]);
        chart.View3DOptions().SetElevation(v[1]);
        // A visible depth axis draws the series title as its label.
        chart.DepthAxis().SetVisible(true);
        UnseenSeries series;
        // The bottom axis' labels from 1,000 up, the left axis' up to 100: each text tells its axis.
        for (int i = 0; i <= 10; ++i) series.AddPoint(1000 + i, 10.0 * i);
        chart.AddSeries(series);
        RecordingCanvas screen;
        chart.Paint(screen);
        TChartCanvas3D& c3 = chart.Canvas3D();
        for (TCustomChartAxis* axis : {chart.BottomAxis(), chart.LeftAxis()}) {
            SCOPED_TRACE(axis->Horizontal() ? "bottom axis" : "left axis");
            std::vector<PixelRect> boxes;
            for (const CanvasCall& text : screen.Calls("Text")) {
                const bool thousands = text.Text.find(',') != std::string::npos;
                // Skips the other axis' labels and the series titles, which start with "Series".
                if (thousands != axis->Horizontal() || text.Text.rfind("Series", 0) == 0) continue;
                const PixelRect box = RecordedTextBox(text);
                boxes.push_back(box);
                const Point middle{(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
                EXPECT_TRUE(axis->Clicked(middle.X, middle.Y)) << "label \"" << text.Text << "\"";
                const TChartClickedPart part = chart.ClickedPart(middle.X, middle.Y);
                EXPECT_EQ(part.Part, TChartClickedPartStyle::cpAxis) << "label \"" << text.Text << "\"";
            }
            EXPECT_FALSE(boxes.empty());
            // The axis line as drawn, on the front plane beyond the wall.
            const int bottomWall = chart.WallSizeOfAxis(TAxisSide::Bottom), leftWall = chart.WallSizeOfAxis(TAxisSide::Left);
            Point from, to;
            if (axis->Horizontal()) {
                // The bottom line is pushed down by its wall and the left line left by its wall,
                // both projected at depth 0.
                from = c3.Project(axis->StartPixel, axis->LinePixel + bottomWall, 0);
                to = c3.Project(axis->EndPixel, axis->LinePixel + bottomWall, 0);
            } else {
                from = c3.Project(axis->LinePixel - leftWall, axis->StartPixel, 0);
                to = c3.Project(axis->LinePixel - leftWall, axis->EndPixel, 0);
            }
            const Point lineMiddle{(from.X + to.X) / 2, (from.Y + to.Y) / 2};
            EXPECT_TRUE(axis->Clicked(lineMiddle.X, lineMiddle.Y)) << "the line's middle";
            // The middle of a flat chart's band between the line and the labels.
            const int across = (axis->LabelsPixel + axis->LinePixel) / 2;
            const Point flat = axis->Horizontal() ? Point{axis->CenterPixel, across} : Point{across, axis->CenterPixel};
            double away = DistanceToSegment(flat, from, to);
            for (const PixelRect& box : boxes) away = std::min(away, DistanceToBox(flat, box));
            // The band is only required to miss when it lies at least 80 pixels from the projected
            // line and from every label box.
            if (away >= 80) {
                ++flatBandsAway;
                EXPECT_FALSE(axis->Clicked(flat.X, flat.Y)) << "the flat band, " << away << " pixels from what is drawn";
            }
        }
        // The depth axis' label, the series' title, where the view draws it at its depth (where it does not
        // touch another axis' label).
        for (const CanvasCall& text : screen.Calls("Text")) {
            // Only series titles, the depth axis' labels, are checked here.
            if (text.Text.rfind("Series", 0) != 0) continue;
            const PixelRect box = RecordedTextBox(text);
            EXPECT_TRUE(chart.DepthAxis().Clicked((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2)) << text.Text;
            ++titles;
        }
        // The series is declared after the chart and so destroyed before it. Removing it first
        // leaves the chart holding no destroyed series.
        chart.RemoveSeries(series);
    }
    EXPECT_GE(flatBandsAway, 2) << "turns that carry the axis away from the flat band";
    EXPECT_GE(titles, 2) << "turns that show the depth axis' label";
}

}  // namespace
}  // namespace fv
