// Charts of real-looking data drawn off screen through the Qt canvas and checked by what a reader sees:
// every text box on the picture keeps clear of the others and inside the chart, date labels name days or
// hours as the range asks, and labels of values no format shows (tiny, huge, hundreds of digits) read
// apart. Each picture is saved in the build folder to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/date_steps.h"
#include "chart/fast_line.h"
#include "chart/series/bar_series.h"
#include "chart/series/pie_series.h"
#include "view/qt_canvas.h"
#include "view/reference_pictures.h"
#include "view/text_boxes.h"

namespace fv {
namespace {

// The texts of the labels along the bottom: those below the chart rectangle.
std::vector<std::string> BottomLabels(const Drawn& d, const TChart& chart) {
    std::vector<std::string> out;
    for (const auto& t : d.texts)
        if (t.box.top() >= chart.PlotRect.Bottom) out.push_back(t.text);
    return out;
}

std::vector<std::string> LeftLabels(const Drawn& d, const TChart& chart) {
    std::vector<std::string> out;
    for (const auto& t : d.texts)
        if (t.box.right() <= chart.PlotRect.Left && t.box.top() < chart.PlotRect.Bottom) out.push_back(t.text);
    return out;
}

double Date(int y, int m, int d) {
    double v = 0;
    EXPECT_TRUE(EncodeDate(y, m, d, v));
    return v;
}

// A flat chart of width x height without a legend, whose fast line has `points` dates from `first`,
// `spacing` days apart, along a sine.
void MakeDateChart(TChart& chart, TFastLineSeries& series, double first, int points, double spacing, int width,
                   int height) {
    chart.SetBounds(0, 0, width, height);
    chart.SetView3D(false);
    chart.Legend().SetVisible(false);
    series.XValues->SetDateTime(true);
    chart.AddSeries(series);
    for (int i = 0; i < points; ++i) series.AddPoint(first + i * spacing, std::sin(i / 20.0) * 10);
}

bool AllDistinct(const std::vector<std::string>& texts) {
    return std::set<std::string>(texts.begin(), texts.end()).size() == texts.size();
}

// Date labels name days over days and hours within a day, at several widths: never a column of "0:00".
TEST(ChartLabelsPictures, DateLabelsFollowTheRange) {
    struct Case {
        const char* why;
        double first;  // the first point's date
        int points;
        double spacing;  // days between points
        int width;
        bool dates;  // labels name days (else hours)
        const char* file;
    } cases[] = {
        {"ten days of hourly points", Date(2026, 12, 27), 240, 1.0 / 24, 600, true, "labels_dates_10_days.png"},
        {"the same, wide", Date(2026, 12, 27), 240, 1.0 / 24, 1200, true, "labels_dates_10_days_wide.png"},
        {"two years of days", Date(2025, 1, 1), 730, 1, 600, true, "labels_dates_2_years.png"},
        {"twelve hours of minutes", Date(2026, 5, 4) + 0.25, 720, 1.0 / 1440, 600, false, "labels_dates_12_hours.png"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        TChart chart(nullptr);
        TFastLineSeries series;
        MakeDateChart(chart, series, k.first, k.points, k.spacing, k.width, 300);
        Drawn d = Draw(chart, k.file);
        ExpectApartAndInside(d);
        std::vector<std::string> labels = BottomLabels(d, chart);
        ASSERT_GE(labels.size(), 3u);
        EXPECT_TRUE(AllDistinct(labels)) << "two date labels read alike";
        for (const std::string& text : labels) {
            bool date = text.find('/') != std::string::npos, time = text.find(':') != std::string::npos;
            EXPECT_TRUE(k.dates ? date : time && !date) << text;
        }
        chart.RemoveSeries(series);
    }
}

// Date ranges from seconds to decades, each labelled with texts that read apart: labels less than a
// minute apart show their seconds, and none repeats another, also where the range crosses midnight.
TEST(ChartLabelsPictures, DateLabelsFromSecondsToDecadesReadApart) {
    struct Case {
        const char* why;
        double first;
        int points;
        double spacing;  // days between points
        bool seconds;    // the labels show seconds
    } cases[] = {
        {"180 seconds across midnight", Date(2024, 3, 30) + 1 - 90 * OneSecond, 180, OneSecond, true},
        {"half an hour of 10 seconds", Date(2024, 3, 30) + 0.5, 180, 10 * OneSecond, false},
        {"two hours of minutes", Date(2024, 3, 30) + 0.25, 120, 60 * OneSecond, false},
        {"ten days of hours", Date(2024, 3, 21), 240, 1.0 / 24, false},
        {"a year of days", Date(2024, 1, 1), 366, 1, false},
        {"ten years of months", Date(2015, 1, 1), 120, 30.44, false},
        {"six decades of years", Date(1965, 1, 1), 60, 365.25, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        TChart chart(nullptr);
        TFastLineSeries series;
        MakeDateChart(chart, series, k.first, k.points, k.spacing, 577, 215);
        Drawn d = Draw(chart, std::string("labels_dates_") + std::to_string(int(std::log10(k.spacing * 86400) * 10)) + ".png");
        ExpectApartAndInside(d);
        std::vector<std::string> labels = BottomLabels(d, chart);
        std::string read;
        for (const std::string& text : labels) read += "\"" + text + "\" ";
        ASSERT_GE(labels.size(), 3u) << read;
        EXPECT_TRUE(AllDistinct(labels)) << "two date labels read alike: " << read;
        if (k.seconds)
            for (const std::string& text : labels) EXPECT_EQ(std::count(text.begin(), text.end(), ':'), 2) << read;
        chart.RemoveSeries(series);
    }
}

// Axes whose range overflows a double are labelled from end to end, apart and inside: the lowest labels
// are not lost to a step count that overflows on the way down.
TEST(ChartLabelsPictures, AnAxisWhoseRangeOverflowsIsLabelled) {
    struct Case {
        const char* why;
        double low, high;
        std::vector<std::string> labels;  // top to bottom
        const char* file;
    } cases[] = {
        {"-1e308 to 1e308", -1e308, 1e308,
         {"1E308", "8E307", "6E307", "4E307", "2E307", "0", "-2E307", "-4E307", "-6E307", "-8E307", "-1E308"},
         "labels_overflowing_range.png"},
        {"-1.5e308 to 1.5e308", -1.5e308, 1.5e308,
         {"1.4E308", "1.2E308", "1E308", "8E307", "6E307", "4E307", "2E307", "0", "-2E307", "-4E307", "-6E307", "-8E307",
          "-1E308", "-1.2E308", "-1.4E308"},
         "labels_overflowing_range_15.png"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        TChart chart(nullptr);
        chart.SetBounds(0, 0, 500, 300);
        chart.SetView3D(false);
        TFastLineSeries series;
        chart.AddSeries(series);
        for (double v : {k.low, 0.0, k.high}) series.AddY(v);
        Drawn d = Draw(chart, k.file);
        ExpectApartAndInside(d);
        std::vector<std::pair<int, std::string>> left;
        for (const auto& t : d.texts)
            if (t.box.right() <= chart.PlotRect.Left && t.box.top() < chart.PlotRect.Bottom) left.emplace_back(t.box.top(), t.text);
        std::sort(left.begin(), left.end());
        std::vector<std::string> texts;
        for (const auto& [top, text] : left) texts.push_back(text);
        EXPECT_EQ(texts, k.labels);
        chart.RemoveSeries(series);
    }
}

// Values near 1e-7, near 1e36 and of hundreds of digits: labels and legend read apart, none is wider
// than a third of the chart, and the plot keeps its room.
TEST(ChartLabelsPictures, ValuesNoFormatShowsReadApart) {
    std::string nines(299, '9');
    struct Case {
        const char* why;
        double base, spread;
        const char* file;
        int width = 500;
    } cases[] = {
        {"near 1e-7", 1e-7, 4e-8, "labels_tiny_values.png"},
        {"near 5e36", 5e36, 1e36, "labels_huge_values.png"},
        // A third of so wide a chart holds the 49 characters of all the value's binary digits.
        {"near 5e36, wide", 5e36, 1e36, "labels_huge_values_wide.png", 1600},
        {"299 nines", std::stod(nines), 0, "labels_299_nines.png"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        TChart chart(nullptr);
        chart.SetBounds(0, 0, k.width, 300);
        chart.SetView3D(false);
        TFastLineSeries series;
        chart.AddSeries(series);
        for (int i = 0; i < 5; ++i) series.AddPoint(i, k.base + k.spread * i / 4);
        Drawn d = Draw(chart, k.file);
        ExpectApartAndInside(d);
        std::vector<std::string> left = LeftLabels(d, chart);
        ASSERT_FALSE(left.empty());
        if (k.spread > 0) {
            EXPECT_GE(left.size(), 2u);
            EXPECT_TRUE(AllDistinct(left)) << "two value labels read alike";
        }
        for (const auto& t : d.texts) {
            EXPECT_LE(t.box.width(), chart.Width() / 3) << t.text;
            // No more digits than a double holds: from the first to the last that is not 0.
            const std::size_t first = t.text.find_first_of("123456789"), last = t.text.find_last_of("123456789");
            if (first != std::string::npos)
                EXPECT_LE(std::count_if(t.text.begin() + first, t.text.begin() + last + 1, [](char c) { return c >= '0' && c <= '9'; }), 17)
                    << t.text;
            // The values and the legend's texts beside the plot: none of them is 0.
            if (t.box.left() > chart.PlotRect.Right || t.box.right() < chart.PlotRect.Left)
                EXPECT_NE(t.text, "0") << "a value that is not 0 labelled 0";
        }
        EXPECT_GT(chart.PlotRect.Width(), chart.Width() / 2) << "the plot keeps its room";
        chart.RemoveSeries(series);
    }
}

// A value axis from about -1 to 1 gets labels beyond its middle; 50 labelled points along a narrow
// bottom and a zoomed 3D view keep their labels apart.
TEST(ChartLabelsPictures, EveryAxisKeepsItsLabelsApart) {
    {
        TChart chart(nullptr);
        chart.SetBounds(0, 0, 400, 250);
        chart.SetView3D(false);
        TFastLineSeries series;
        chart.AddSeries(series);
        for (int i = 0; i <= 40; ++i) series.AddPoint(i, 0.99 * std::sin(i * 3.14159265 / 20));
        Drawn d = Draw(chart, "labels_range_2.png");
        ExpectApartAndInside(d);
        EXPECT_GE(LeftLabels(d, chart).size(), 3u) << "more labels than the middle one";
        chart.RemoveSeries(series);
    }
    {
        TChart chart(nullptr);
        chart.SetBounds(0, 0, 400, 250);
        chart.SetView3D(false);
        TFastLineSeries series;
        chart.AddSeries(series);
        for (int i = 0; i < 50; ++i) series.AddPoint(i, i % 7, std::to_string(31 + i));
        Drawn d = Draw(chart, "labels_50_texts.png");
        ExpectApartAndInside(d);
        EXPECT_GE(BottomLabels(d, chart).size(), 5u);
        chart.RemoveSeries(series);
    }
    {
        // A zoomed 3D view writes larger texts: the label step widens with them.
        TChart chart(nullptr);
        chart.SetBounds(0, 0, 577, 170);
        chart.SetView3D(true);
        chart.View3DOptions().SetZoom(160);
        TFastLineSeries series;
        chart.AddSeries(series);
        for (int i = 0; i < 60; ++i) series.AddPoint(i * 1000, (i * 37) % 50);
        Drawn d = Draw(chart, "labels_zoomed_3d.png");
        for (std::size_t i = 0; i < d.texts.size(); ++i)
            for (std::size_t j = i + 1; j < d.texts.size(); ++j)
                EXPECT_FALSE(d.texts[i].box.intersects(d.texts[j].box))
                    << "\"" << d.texts[i].text << "\" and \"" << d.texts[j].text << "\" overlap";
        chart.RemoveSeries(series);
    }
}

// The mark of the lowest negative bar stands below the bar and above the bottom axis, not on its line.
TEST(ChartLabelsPictures, TheLowestNegativeBarsMarkStaysOffTheAxis) {
    for (bool is3D : {false, true}) {
        TChart chart(nullptr);
        chart.SetBounds(0, 0, 500, 300);
        chart.SetView3D(is3D);
        chart.Legend().SetVisible(false);
        TBarSeries bars;
        chart.AddSeries(bars);
        for (double v : {30.0, -20.0, 10.0, -45.0, 25.0}) bars.AddY(v);
        bars.Marks().SetVisible(true);
        Drawn d = Draw(chart, is3D ? "labels_negative_bars_3d.png" : "labels_negative_bars.png");
        ExpectApartAndInside(d);
        bool found = false;
        for (const auto& t : d.texts)
            if (t.text == "-45")
                for (const QRect& frame : d.rectangles)
                    if (frame.contains(t.box.center())) {
                        found = true;
                        // The axis line runs along the chart rectangle's bottom edge.
                        EXPECT_LT(frame.bottom(), chart.PlotRect.Bottom) << (is3D ? "3D: " : "2D: ") << frame.bottom()
                                                                         << " the mark's frame clear of the axis line";
                    }
        EXPECT_TRUE(found);
        chart.RemoveSeries(bars);
    }
}

// The chart window's chart (577 x 170) with bars whose lowest value is negative: the frame of that bar's
// mark keeps a row of background between itself and the bottom axis line as drawn, in 2D and 3D.
TEST(ChartLabelsPictures, TheLowestNegativeBarsMarkKeepsClearOfTheDrawnAxisLine) {
    for (bool is3D : {false, true}) {
        SCOPED_TRACE(is3D ? "3D" : "2D");
        TChart chart(nullptr);
        chart.SetBounds(0, 0, 577, 170);
        chart.SetView3D(is3D);
        TBarSeries bars;
        chart.AddSeries(bars);
        for (double v : {30.0, -20.0, 10.0, -45.0, 25.0, 5.0, -3.0}) bars.AddY(v, {}, ClRed);
        Drawn d = Draw(chart, is3D ? "labels_lowest_bar_window_3d.png" : "labels_lowest_bar_window.png");
        // The axis line's top row, read off the picture under the last bar's gap to the right.
        const QColor back = d.image.pixelColor(chart.PlotRect.Right - 2, chart.PlotRect.Bottom - 6);
        const int column = chart.PlotRect.Right - 2;
        int axisTop = -1;
        for (int y = chart.PlotRect.Bottom + 3; y > chart.PlotRect.Bottom - 6; --y)
            if (d.image.pixelColor(column, y) != back) axisTop = y;
            else if (axisTop >= 0) break;
        ASSERT_GE(axisTop, 0) << "no axis line drawn";
        bool found = false;
        for (const auto& t : d.texts)
            if (t.text == "-45")
                for (const QRect& frame : d.rectangles)
                    // The mark's frame, not the wall's around the whole plot.
                    if (frame.contains(t.box.center()) && frame.height() < 3 * t.box.height()) {
                        found = true;
                        EXPECT_LT(frame.bottom() + 1, axisTop) << "the mark's frame ends on row " << frame.bottom()
                                                               << ", the axis line starts on row " << axisTop;
                    }
        EXPECT_TRUE(found);
        chart.RemoveSeries(bars);
    }
}

// A pie of thirty slices with marks under the chart's title: no mark covers the title or another mark.
TEST(ChartLabelsPictures, APieOfThirtySlicesKeepsItsMarksOffTheTitle) {
    TChart chart(nullptr);
    chart.SetBounds(0, 0, 577, 170);  // the chart window's chart
    chart.SetView3D(true);
    chart.Title().SetText({"Chart Vue"});
    chart.Legend().SetVisible(false);
    TPieSeries pie;
    chart.AddSeries(pie);
    for (int i = 0; i < 30; ++i) pie.AddY(10 + (i * 37) % 50);
    pie.Marks().SetVisible(true);
    Drawn d = Draw(chart, "labels_pie_30.png");
    // The check of the marks is only worth something where they are drawn: the title, and the marks of
    // most slices (a mark that would touch another is left out; values repeat, so texts are counted).
    int marks = 0;
    bool title = false;
    for (const auto& t : d.texts) {
        if (t.text == "Chart Vue") title = true;
        else if (!t.text.empty() && t.text.find_first_not_of("0123456789") == std::string::npos) ++marks;
    }
    EXPECT_TRUE(title) << "the title drawn";
    EXPECT_GE(marks, 20) << "marks of most of the 30 slices";
    ExpectApartAndInside(d);
    chart.RemoveSeries(pie);
}

// Values at the ends of what a double holds: the automatic range stays finite, so bars near the largest
// double are drawn, and a line of one tiny value is labelled with that value rather than "0".
TEST(ChartLabelsPictures, ValuesAtTheEndsOfADoubleAreDrawnAndLabelled) {
    struct Case {
        const char* why;
        std::vector<double> values;
        bool bars;
        const char* label;  // a left label that must be there; empty for none
        const char* file;
    } cases[] = {
        {"bars near the largest double", {1.7e308, 1.6e308, 1.75e308}, true, "", "labels_largest_bars.png"},
        {"negative bars near the lowest double", {-1.7e308, -1.6e308, -1.75e308}, true, "", "labels_lowest_bars.png"},
        {"bars of both signs near the ends", {1.7e308, -1.7e308}, true, "", "labels_both_ends_bars.png"},
        {"a line of one tiny value", {1e-300, 1e-300, 1e-300}, false, "1E-300", "labels_tiny_equal_line.png"},
        {"a line of one tiny negative value", {-3e-200, -3e-200}, false, "-3E-200", "labels_tiny_negative_line.png"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        TChart chart(nullptr);
        chart.SetBounds(0, 0, 500, 300);
        chart.SetView3D(false);
        chart.Legend().SetVisible(false);
        TBarSeries bars;
        TFastLineSeries line;
        TChartSeries& series = k.bars ? static_cast<TChartSeries&>(bars) : static_cast<TChartSeries&>(line);
        series.SetSeriesColor(ClRed);
        chart.AddSeries(series);
        for (double v : k.values) series.AddY(v, {}, ClRed);
        Drawn d = Draw(chart, k.file);
        EXPECT_TRUE(std::isfinite(chart.LeftAxis()->Maximum()) && std::isfinite(chart.LeftAxis()->Minimum()))
            << chart.LeftAxis()->Minimum() << " to " << chart.LeftAxis()->Maximum();
        int red = 0;
        for (int y = 0; y < d.image.height(); ++y)
            for (int x = 0; x < d.image.width(); ++x)
                if (d.image.pixelColor(x, y) == QColor(255, 0, 0)) ++red;
        EXPECT_GT(red, k.bars ? 1000 : 100) << "the series is drawn";
        const std::vector<std::string> left = LeftLabels(d, chart);
        if (!k.bars) EXPECT_EQ(std::count(left.begin(), left.end(), std::string("0")), 0) << "no label reads 0";
        if (*k.label) EXPECT_NE(std::find(left.begin(), left.end(), std::string(k.label)), left.end()) << k.label;
        EXPECT_FALSE(left.empty());
        chart.RemoveSeries(series);
    }
}

}  // namespace
}  // namespace fv
