// Bar series on a recording canvas: the bar size, side-by-side and stacked bars, the seven styles, the
// settings shared by the chart's bar series, clicks and the checks of the settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "chart/chart.h"
#include "chart/series/bar_series.h"
#include "series_chart.h"

namespace fv {
namespace {

TEST(BarSeries, BarSizeOfTenPointsOnA500PixelAxis) {
    SeriesChart chart(false, {0, 0, 500, 250});
    TBarSeries bar;
    bar.SetParentChart(&chart);
    for (int i = 0; i < 10; ++i) bar.AddY(i + 1);
    chart.SetLimits(*chart.BottomAxis(), 0, 9);
    int left = 0, right = 0;
    bar.HorizMargins(left, right);
    // Room 500 div 11 = 45, 0.7 * 45 = 31.5 rounds to the even 32.
    EXPECT_EQ(bar.BarSize(), 32);
    EXPECT_EQ(left, 32) << "with side margins a whole bar is left free at each end";
    bar.SetSideMargins(false);
    left = right = 0;
    bar.HorizMargins(left, right);
    EXPECT_EQ(bar.BarSize(), 36) << "500 div 10 = 50, 35 is odd and raised to 36";
    EXPECT_EQ(left, 18);
    bar.SetCustomBarWidth(11);
    bar.CalcBarSize();
    EXPECT_EQ(bar.BarSize(), 11);
    chart.SetMaxPointsPerPage(4);
    bar.SetCustomBarWidth(0);
    bar.CalcBarSize();
    EXPECT_EQ(bar.BarSize(), 88) << "a page of 4: 500 div 4 = 125, 87.5 rounds to the even 88";
}

TEST(BarSeries, SideBySideStackedAndNone) {
    SeriesChart chart;
    TBarSeries a, b;
    a.SetParentChart(&chart);
    b.SetParentChart(&chart);
    a.AddPoint(50, 40);
    b.AddPoint(50, 60);
    struct Case {
        TMultiBar mode;
        std::vector<std::string> drawn;
        const char* why;
    };
    const Case cases[] = {
        {mbSide,
         {"Rectangle (164,170) (200,250)", "Rectangle (200,130) (236,250)"},
         "room 200 div 2 = 100, 70 shared by two is 35, made 36: the first spans X - size..X, the second X..X + size"},
        {mbNone, {"Rectangle (165,170) (235,250)", "Rectangle (165,130) (235,250)"}, "both centred on X, size 70"},
        {mbStacked, {"Rectangle (165,170) (235,250)", "Rectangle (165,50) (235,170)"}, "the second on top of the first"},
        {mbStacked100, {"Rectangle (165,170) (235,250)", "Rectangle (165,50) (235,170)"}, "40 % and 100 % of 100"},
    };
    for (const Case& c : cases) {
        a.SetMultiBar(c.mode);
        EXPECT_EQ(b.MultiBar(), c.mode) << "one mode for all bar series";
        chart.Draw();
        EXPECT_EQ(chart.Drawn("Rectangle"), c.drawn) << c.why;
    }
    // Stacked 100 % with both values 0: both ends at pixel 0.
    a.SetYValue(0, 0);
    b.SetYValue(0, 0);
    EXPECT_EQ(a.ValueEnd(0), 0);
    EXPECT_EQ(a.OriginEnd(0), 0);
    EXPECT_EQ(b.ValueEnd(0), 0);
    EXPECT_EQ(a.MaxYValue(), 100);
    a.SetMultiBar(mbStacked);
    a.SetYValue(0, 40);
    b.SetYValue(0, 60);
    EXPECT_EQ(b.MaxYValue(), 100) << "the stack's top";
}

TEST(BarSeries, StylesFlat) {
    struct Case {
        TBarStyle style;
        std::string first;
        const char* why;
    };
    // One bar of 40 at X = 50: 165..235 across, 170..250 up.
    const Case cases[] = {
        {bsRectangle, "Rectangle (165,170) (235,250)", "the bar rectangle"},
        {bsPyramid, "Polygon (165,250) (200,170) (235,250)", "apex at the value's end"},
        {bsInvPyramid, "Polygon (165,170) (200,250) (235,170)", "apex at the origin"},
        {bsCilinder, "Rectangle (165,170) (235,250)", "flat, a cylinder is a rectangle"},
        {bsEllipse, "Ellipse (165,170) (235,250)", "the ellipse of the bar"},
        {bsArrow, "Polygon",
         "a filled arrow from the origin up, head as wide as the bar"},
        {bsRectGradient, "FillRect", "a gradient from white to the bar's colour"},
    };
    for (const Case& c : cases) {
        SeriesChart chart;
        TBarSeries bar;
        bar.SetParentChart(&chart);
        bar.SetBarStyle(c.style);
        bar.AddPoint(50, 40, "", ClRed);
        std::vector<std::string> drawn = chart.Draw();
        ASSERT_FALSE(drawn.empty()) << c.why;
        EXPECT_EQ(drawn.front().substr(0, c.first.size()), c.first) << c.why;
        if (c.style == bsRectGradient) EXPECT_EQ(drawn.back(), "Rectangle (165,170) (235,250)") << "the outline over it";
    }
}

TEST(BarSeries, HorizontalPyramidsPointAlongTheValueAxis) {
    // One bar of 40 at position 50: 100..180 along, 115..185 across.
    struct Case {
        TBarStyle style;
        const char* drawn;
        int outsideX, outsideY;  // inside the bar's rectangle, outside its shape
    };
    const Case cases[] = {
        {bsPyramid, "Polygon (100,115) (180,150) (100,185)", 178, 120},
        {bsInvPyramid, "Polygon (180,115) (100,150) (180,185)", 102, 120},
        {bsEllipse, "Ellipse (100,115) (180,185)", 102, 117},
    };
    for (auto [style, drawn, outsideX, outsideY] : cases) {
        SeriesChart chart;
        THorizBarSeries bar;
        bar.SetParentChart(&chart);
        bar.SetBarStyle(style);
        bar.AddPoint(40, 50);
        std::vector<std::string> expected = {drawn};
        EXPECT_EQ(chart.Draw(), expected);
        EXPECT_EQ(bar.Clicked(110, 150), 0) << "inside, near the base";
        EXPECT_EQ(bar.Clicked(outsideX, outsideY), -1) << "outside the shape, inside its rectangle";
    }
}

TEST(BarSeries, MarksStandBeyondTheBarsEndAndTheAxisMakesRoomForThem) {
    SeriesChart chart;
    chart.drawMarks = true;
    TBarSeries up, down;
    THorizBarSeries across;
    up.SetParentChart(&chart);
    up.AddPoint(25, 40, "up");
    down.SetParentChart(&chart);
    down.AddPoint(75, -20, "down");
    chart.Draw();
    const int h = FontPixelHeight(up.Marks().GetFont().Size);
    std::vector<CanvasCall> texts = chart.rec.Calls("Text");
    ASSERT_EQ(texts.size(), 2u);
    // 40 ends at pixel 170: the box (a line and its frame of 1) ends 20 above it. -20 ends at 290: the
    // box starts 20 below it. The text starts inside the frame.
    EXPECT_EQ(texts[0].Text, "up");
    EXPECT_EQ(texts[0].Points[0].Y, 170 - 20 - (h + 2) + 1 + 1);
    EXPECT_EQ(texts[1].Text, "down");
    EXPECT_EQ(texts[1].Points[0].Y, 290 + 20 + 1 + 1);
    // The value axis leaves the mark's room (text, arrow, frame) plus one at the end the bars grow to;
    // below the origin also the bottom axis' line, which the lowest box would otherwise end on.
    int top = 0, bottom = 0;
    up.VertMargins(top, bottom);
    EXPECT_EQ(top, h + 20 + 2 + 1);
    EXPECT_EQ(bottom, 0) << "nothing below the origin";
    down.VertMargins(top, bottom);
    const int axisLine = down.GetHorizAxis()->Axis.Width();
    ASSERT_GT(axisLine, 0);
    EXPECT_EQ(bottom, h + 20 + 2 + 1 + axisLine) << "a bar below the origin";
    EXPECT_EQ(top, 0) << "and none above it";
    // A horizontal bar's marks need their width.
    across.SetParentChart(&chart);
    across.AddPoint(30, 50, "wide text");
    int left = 0, right = 0;
    across.HorizMargins(left, right);
    EXPECT_EQ(right, 9 * ((h + 1) / 2) + 20 + 2 + 1);
}

// In a chart, bars of 10..50 with marks get their marks' room at the top of the left axis: the highest mark
// stays inside the chart rectangle, under the title.
TEST(BarSeries, TheChartGivesTheMarksRoomAtTheTopOfTheLeftAxis) {
    TChart chart(nullptr);
    chart.SetBufferedDisplay(false);
    chart.SetView3D(false);
    chart.Title().SetText({"Title"});
    TBarSeries bars;
    bars.Marks().SetVisible(true);
    for (int i = 1; i <= 5; ++i) bars.AddPoint(i, 10 * i);
    chart.AddSeries(bars);
    RecordingCanvas rec;
    chart.Paint(rec);
    int top = 0, bottom = 0;
    bars.VertMargins(top, bottom);
    ASSERT_GT(top, 0);
    const TCustomChartAxis& left = *chart.LeftAxis();
    EXPECT_EQ(left.ValueToPixel(50), left.StartPixel + top) << "the room is left above the highest bar";
    EXPECT_GE(left.ValueToPixel(0), left.EndPixel) << "and none below the origin";
    bars.SetParentChart(nullptr);
}

TEST(BarSeries, In3DAMarksTextStaysInItsBox) {
    SeriesChart chart(true);
    chart.drawMarks = true;
    TBarSeries bar;
    bar.SetParentChart(&chart);
    bar.AddPoint(50, 40, "x");
    chart.Draw();
    std::vector<CanvasCall> boxes = chart.rec.Calls("Rectangle"), texts = chart.rec.Calls("Text");
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_EQ(texts.size(), 1u);
    // The box is moved to where the arrow's end is seen; the text is written in it, not moved again.
    const Point text = texts[0].Points[0], topLeft = boxes[0].Points[0], bottomRight = boxes[0].Points[1];
    EXPECT_GE(text.Y, topLeft.Y);
    EXPECT_LT(text.Y, bottomRight.Y);
    EXPECT_GT(text.X, topLeft.X);
    EXPECT_LT(text.X, bottomRight.X);
}

TEST(BarSeries, EveryStyleIn3DDrawsSolidFaces) {
    for (TBarStyle style : {bsRectangle, bsPyramid, bsInvPyramid, bsCilinder, bsEllipse, bsArrow, bsRectGradient}) {
        SeriesChart chart(true);
        TBarSeries bar;
        THorizBarSeries horiz;
        bar.SetParentChart(&chart);
        horiz.SetParentChart(&chart);
        bar.SetBarStyle(style);
        horiz.SetBarStyle(style);
        bar.AddPoint(50, 40);
        horiz.AddPoint(40, 50);
        chart.Draw();
        EXPECT_GE(chart.rec.Calls().size(), 2u) << "style " << style;
    }
}

TEST(BarSeries, ABarWithoutHeightStillShowsAndNullPointsAreSkipped) {
    SeriesChart chart;
    TBarSeries bar;
    bar.SetParentChart(&chart);
    bar.AddPoint(25, 0, "", ClRed);
    bar.AddPoint(75, 30, "", NoColour);
    chart.Draw();
    ASSERT_EQ(chart.rec.Calls().size(), 1u);
    const CanvasCall& flat = chart.rec.Calls().front();
    EXPECT_EQ(flat.ToString(), "Rectangle (127,250) (173,250)");
    EXPECT_EQ(flat.State.CanvasPen.PenColor, ClRed) << "drawn in the bar's colour";
}

TEST(BarSeries, ABarReachingFarBeyondItsAxisIsDrawnWholeInItsColour) {
    // A value the left axis maps past the int range ends the bar at the highest pixel above the picture:
    // its height is the largest there is, not a difference that wrapped round into a bar thinner than its
    // pen (which would draw it as an outline).
    SeriesChart chart;
    TBarSeries bar;
    bar.SetParentChart(&chart);
    chart.SetLimits(*chart.LeftAxis(), 0, 50);
    bar.AddPoint(50, 1e300, "", ClRed);
    chart.Draw();
    ASSERT_EQ(chart.rec.Calls().size(), 1u);
    const CanvasCall& far = chart.rec.Calls().front();
    EXPECT_EQ(far.ToString(), "Rectangle (165," + std::to_string(INT_MIN) + ") (235,250)");
    EXPECT_EQ(far.State.CanvasBrush.Style, BrushStyle::Solid);
    EXPECT_EQ(far.State.CanvasBrush.BrushColor, ClRed);
}

TEST(BarSeries, TheMarkOfABarReachingFarBeyondItsAxisStaysBeyondItsEnd) {
    // The mark stands beyond the bar's end, as far off the picture as a pixel goes, on the bar's side:
    // a position that wrapped round would put it on the other side of the picture.
    struct Case {
        bool across;
        double value;
        const char* why;
    } cases[] = {
        {false, 1e300, "a bar growing up past the top"},
        {false, -1e300, "a bar growing down past the bottom"},
        {true, 1e300, "a horizontal bar growing right past the edge"},
        {true, -1e300, "a horizontal bar growing left past the edge"},
    };
    for (const Case& c : cases) {
        SeriesChart chart;
        chart.drawMarks = true;
        TBarSeries up;
        THorizBarSeries across;
        TCustomBarSeries& bar = c.across ? static_cast<TCustomBarSeries&>(across) : up;
        bar.SetParentChart(&chart);
        chart.SetLimits(*chart.LeftAxis(), -50, 50);
        chart.SetLimits(*chart.BottomAxis(), -50, 50);
        if (c.across) across.AddPoint(c.value, 0, "far");
        else up.AddPoint(0, c.value, "far");
        chart.Draw();
        std::vector<CanvasCall> texts = chart.rec.Calls("Text");
        ASSERT_EQ(texts.size(), 1u) << c.why;
        const Point at = texts[0].Points[0];
        if (!c.across) EXPECT_TRUE(c.value > 0 ? at.Y < -1000000 : at.Y > 1000000) << c.why << ": " << at.Y;
        else EXPECT_TRUE(c.value > 0 ? at.X > 1000000 : at.X < -1000000) << c.why << ": " << at.X;
    }
}

TEST(BarSeries, HorizontalBarsLieAlongTheHorizontalAxis) {
    SeriesChart chart;
    THorizBarSeries a, b;
    a.SetParentChart(&chart);
    b.SetParentChart(&chart);
    a.AddY(40);  // value 40 at position 0
    b.AddY(60);
    EXPECT_EQ(a.GetXValue(0), 40);
    chart.SetLimits(*chart.LeftAxis(), -1, 1);
    chart.Draw();
    // Position 0 is pixel 150; the first series below it, the second above.
    std::vector<std::string> expected = {"Rectangle (100,150) (180,186)", "Rectangle (100,114) (220,150)"};
    EXPECT_EQ(chart.Drawn("Rectangle"), expected);
    EXPECT_EQ(a.Clicked(150, 160), 0);
    EXPECT_EQ(a.Clicked(190, 160), -1);
}

TEST(BarSeries, SettingsAreCheckedAndSideMarginsAreShared) {
    SeriesChart chart;
    TBarSeries a;
    THorizBarSeries b;
    TBarSeries c;
    for (TCustomBarSeries* s : {static_cast<TCustomBarSeries*>(&a), static_cast<TCustomBarSeries*>(&b),
                                static_cast<TCustomBarSeries*>(&c)})
        s->SetParentChart(&chart);
    a.SetSideMargins(false);
    EXPECT_FALSE(c.SideMargins());
    EXPECT_TRUE(b.SideMargins()) << "a horizontal bar series is another kind";
    struct Bad {
        std::function<void()> set;
        const char* message;
    };
    const Bad bad[] = {
        {[&] { a.SetBarWidthPercent(0); }, "Bar Width Percent must be between 1 and 100"},
        {[&] { a.SetBarWidthPercent(101); }, "Bar Width Percent must be between 1 and 100"},
        {[&] { a.SetOffsetPercent(-101); }, "Bar Offset Percent must be between -100% and 100%"},
        {[&] { a.SetOffsetPercent(101); }, "Bar Offset Percent must be between -100% and 100%"},
        {[&] { b.FillSampleValues(0); }, "FillSampleValues NumValues must be > 0"},
    };
    for (const Bad& x : bad) {
        try {
            x.set();
            ADD_FAILURE() << x.message;
        } catch (const BarException& e) {
            EXPECT_STREQ(e.what(), x.message);
        }
    }
    EXPECT_EQ(a.BarWidthPercent(), 70);
    EXPECT_EQ(a.OffsetPercent(), 0);
    a.SetOffsetPercent(-100);
    a.AddPoint(50, 10);
    chart.Draw();
    // No side margins: room 200, 140 shared by two bars of 70; shifted left by a whole bar.
    EXPECT_EQ(a.BarStart(0), 200 - 70 - 70);
    b.FillSampleValues(5);
    EXPECT_EQ(b.Count(), 5);
    EXPECT_EQ(b.GetYValue(4) - b.GetYValue(0), 4) << "one bar per step up the vertical axis";
}

TEST(BarSeries, StackedBarsShareTheFirstBarsDepthAndDrawOrderFollowsTheAxes) {
    SeriesChart chart(true);
    TBarSeries a, b;
    a.SetParentChart(&chart);
    b.SetParentChart(&chart);
    a.AddPoint(50, 10);
    b.AddPoint(50, -10);
    chart.Draw();
    EXPECT_EQ(b.DepthSlot(), a.DepthSlot());
    a.SetMultiBar(mbNone);
    chart.Draw();
    EXPECT_EQ(a.DepthSlot(), b.DepthSlot() + 1) << "the first stands behind";
    a.SetMultiBar(mbStacked);
    EXPECT_TRUE(a.DrawPointForward(0));
    EXPECT_FALSE(b.DrawPointForward(0)) << "a negative piece of a stack";
    chart.LeftAxis()->SetInverted(true);
    EXPECT_TRUE(b.DrawPointForward(0));
    chart.BottomAxis()->SetInverted(true);
    EXPECT_FALSE(a.DrawValuesForward());
}

// The value axis of bars starts at their origin, 0, whatever their size: its low limit is 0 itself (not 0
// worked back from the axis' pixels, 2.2E-16, which left the "0" label out), and tiny values get labels
// of steps as tiny as they (a smallest step of 1E-12 left a range of 1E-14 labelled "0" alone).
TEST(BarSeries, TheValueAxisOfBarsOfAnySizeIsLabelledFromZero) {
    struct Case {
        double low, high;
        const char* why;
    } cases[] = {
        {0.3, 1.8, "tenths: the range worked back from the pixels missed 0 by 2.2E-16"},
        {0.5, 1.5, "the same with halves"},
        {3, 18, "whole values"},
        {1e-14, 9e-14, "below the old smallest step"},
        {1e-16, 4e-16, "labelled by nothing at all before"},
        {1e-200, 8e-200, "far below"},
        {1e-305, 5e-305, "near the smallest doubles"},
    };
    for (const Case& k : cases) {
        for (const bool is3D : {false, true})
        for (int height = 150; height <= 500; height += 7) {
            SCOPED_TRACE(std::string(k.why) + (is3D ? ", 3D" : ", flat") + " h" + std::to_string(height));
            TChart chart(nullptr);
            chart.SetBufferedDisplay(false);
            chart.SetBounds(0, 0, 577, height);
            chart.SetView3D(is3D);
            TBarSeries bars;
            for (int i = 0; i < 6; ++i) bars.AddY(k.low + (k.high - k.low) * i / 5);
            chart.AddSeries(bars);
            RecordingCanvas rec;
            chart.Paint(rec);
            const TCustomChartAxis& left = *chart.LeftAxis();
            EXPECT_EQ(left.LowLimit, 0.0);
            std::vector<std::string> labels;
            for (const CanvasCall& t : rec.Calls("Text"))
                if (t.Points[0].X <= chart.PlotRect.Left) labels.push_back(t.Text);
            std::string read;
            for (const std::string& l : labels) read += l + " ";
            // Ranges of 1 and more step by whole numbers at least: 1.8 has "1" and "0".
            EXPECT_GE(labels.size(), k.high >= 1 && k.high < 2 ? 2u : 3u) << read;
            EXPECT_TRUE(!labels.empty() && labels.back() == "0") << "the lowest label is 0: " << read;
            bars.SetParentChart(nullptr);
        }
    }
}

// Bars too many for their marks to stand side by side: the marks are thinned across the bars, never stacked
// one above another where the bars' heights differ (a wall of boxes over the bars). The marks drawn keep
// apart across the bars, whatever their heights, and some are drawn.
TEST(BarSeries, CrowdedMarksAreThinnedAcrossTheBarsNotStacked) {
    for (const bool horizontal : {false, true}) {
        SCOPED_TRACE(horizontal ? "horizontal bars" : "vertical bars");
        TChart chart(nullptr);
        chart.SetBufferedDisplay(false);
        chart.SetBounds(0, 0, 577, 400);
        chart.SetView3D(false);
        TBarSeries vertical;
        THorizBarSeries sideways;
        TCustomBarSeries& bars = horizontal ? static_cast<TCustomBarSeries&>(sideways) : vertical;
        bars.Marks().SetVisible(true);
        // Heights that alternate far apart: the marks of neighbours stand at different heights, their
        // boxes one above another across the bars.
        for (int i = 0; i < 80; ++i) bars.AddY(i % 2 ? 1000 + i : 100 + i);
        chart.AddSeries(bars);
        RecordingCanvas rec;
        chart.Paint(rec);
        std::vector<std::pair<int, int>> spans;  // across the bars
        for (const auto& p : bars.Marks().StoredPositions)
            if (p) {
                const PixelRect b = p->Bounds();
                spans.push_back(horizontal ? std::pair{b.Top, b.Bottom} : std::pair{b.Left, b.Right});
            }
        EXPECT_GE(spans.size(), 4u) << "marks drawn";
        std::sort(spans.begin(), spans.end());
        for (std::size_t i = 1; i < spans.size(); ++i)
            EXPECT_GT(spans[i].first, spans[i - 1].second) << "mark " << i << " stands across the bars over mark " << i - 1;
        bars.SetParentChart(nullptr);
    }
}

}  // namespace
}  // namespace fv
