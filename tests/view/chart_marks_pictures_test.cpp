// Value marks and second labels drawn off screen through the Qt canvas and checked as a reader sees them:
// marks of huge and tiny values read short and true and stay inside the picture, off the legend; 500 bars
// show as many marks as have room, never a pile; labels of seconds across midnight are every value of one
// step at every width. Each picture is saved in the build folder to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart.h"
#include "chart/date_steps.h"
#include "chart/fast_line.h"
#include "chart/series/bar_series.h"
#include "chart/value_format.h"
#include "view/text_boxes.h"

namespace fv {
namespace {

// The frames of the marks: the drawn rectangles round a mark's text, no taller than two lines of it.
std::vector<std::pair<std::string, QRect>> MarkFrames(const Drawn& d, const std::set<std::string>& texts) {
    std::vector<std::pair<std::string, QRect>> frames;
    for (const auto& t : d.texts) {
        if (!texts.count(t.text)) continue;
        for (const QRect& r : d.rectangles)
            if (r.contains(t.box.center()) && r.height() < 2 * t.box.height() + 8) {
                frames.emplace_back(t.text, r);
                break;
            }
    }
    return frames;
}

TEST(ChartMarksPictures, MarksOfHugeAndTinyValuesReadShortAndStayInside) {
    struct Case {
        const char* why;
        std::vector<double> values;
        std::vector<std::string> marks;  // as the reader sees them
        bool horizontal;
        const char* file;
        bool is3D = false;
        int width = 500, height = 300;
    } cases[] = {
        {"bars of 1.5e36 to 9e36", {1.5e36, 3e36, 4.5e36, 6e36, 7.5e36, 9e36}, {"1.5E36", "3E36", "4.5E36", "6E36", "7.5E36", "9E36"}, false,
         "marks_huge_bars.png"},
        {"bars of 1.5e36 to 9e36 in 3D", {1.5e36, 3e36, 4.5e36, 6e36, 7.5e36, 9e36}, {"1.5E36", "3E36", "4.5E36", "6E36", "7.5E36", "9E36"}, false,
         "marks_huge_bars_3d.png", true},
        {"the same in the chart window's 577 x 170", {1.5e36, 3e36, 4.5e36, 6e36, 7.5e36, 9e36},
         {"1.5E36", "3E36", "4.5E36", "6E36", "7.5E36", "9E36"}, false, "marks_huge_bars_window.png", true, 577, 170},
        {"bars of 1.5e-7 to 9e-7", {1.5e-7, 3e-7, 4.5e-7, 6e-7, 7.5e-7, 9e-7}, {"1.5E-7", "3E-7", "4.5E-7", "6E-7", "7.5E-7", "9E-7"}, false,
         "marks_tiny_bars.png"},
        {"huge bars lying down", {1.5e36, 3e36, 4.5e36, 6e36, 7.5e36, 9e36}, {"1.5E36", "3E36", "4.5E36", "6E36", "7.5E36", "9E36"}, true,
         "marks_huge_horizontal_bars.png"},
        {"the mark wider than its bar at the left edge",
         {123456789012345.0, 5, 7},
         {"123,456,789,012,345", "5", "7"},
         false,
         "marks_wide_first_bar.png"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        TChart chart(nullptr);
        chart.SetBounds(0, 0, k.width, k.height);
        chart.SetView3D(k.is3D);
        TBarSeries bars;
        THorizBarSeries lying;
        TCustomBarSeries& series = k.horizontal ? static_cast<TCustomBarSeries&>(lying) : bars;
        chart.AddSeries(series);
        for (double v : k.values) series.AddY(v);
        series.Marks().SetVisible(true);
        Drawn d = Draw(chart, k.file);
        ExpectApartAndInside(d);
        const std::set<std::string> expected(k.marks.begin(), k.marks.end());
        const auto frames = MarkFrames(d, expected);
        std::set<std::string> seen;
        for (const auto& [text, frame] : frames) seen.insert(text);
        EXPECT_EQ(seen, expected) << "every mark drawn, as short as the value";
        const QRect picture(0, 0, chart.Width(), chart.Height());
        const PixelRect legend = chart.Legend().RectLegend;
        const QRect legendBox(QPoint(legend.Left, legend.Top), QPoint(legend.Right - 1, legend.Bottom - 1));
        for (const auto& [text, frame] : frames) {
            EXPECT_TRUE(picture.contains(frame)) << text << " runs off the picture: " << frame.left() << "," << frame.top();
            EXPECT_FALSE(frame.intersects(legendBox)) << text << " runs into the legend";
            if (!k.horizontal)
                EXPECT_GE(frame.left(), chart.PlotRect.Left) << text << " runs over the left axis' labels";
        }
        for (const auto& t : d.texts) EXPECT_LE(SignificantDigits(t.text), DoubleDigits) << t.text;
        chart.RemoveSeries(series);
    }
}

// 500 bars with marks: the marks that have room are drawn, spread over the chart, none covering another.
TEST(ChartMarksPictures, FiveHundredBarsThinTheirMarks) {
    for (bool is3D : {false, true}) {
        SCOPED_TRACE(is3D ? "3D" : "flat");
        TChart chart(nullptr);
        chart.SetBounds(0, 0, 800, 400);
        chart.SetView3D(is3D);
        chart.Legend().SetVisible(false);
        TBarSeries bars;
        chart.AddSeries(bars);
        std::set<std::string> texts;
        for (int i = 0; i < 500; ++i) {
            const double v = 100 + (i * 37) % 400;
            bars.AddY(v);
            texts.insert(ReadableNumber(v, bars.ValueFormat()));
        }
        bars.Marks().SetVisible(true);
        Drawn d = Draw(chart, is3D ? "marks_500_bars_3d.png" : "marks_500_bars.png");
        const auto frames = MarkFrames(d, texts);
        EXPECT_GE(frames.size(), 15u) << "marks of bars spread over the chart";
        EXPECT_LT(frames.size(), 250u) << "no carpet of marks";
        for (std::size_t i = 0; i < frames.size(); ++i)
            for (std::size_t j = i + 1; j < frames.size(); ++j)
                EXPECT_FALSE(frames[i].second.intersects(frames[j].second))
                    << "the marks \"" << frames[i].first << "\" and \"" << frames[j].first << "\" overlap";
        int left = chart.Width(), right = 0;
        for (const auto& [text, frame] : frames) left = std::min(left, frame.left()), right = std::max(right, frame.right());
        EXPECT_GT(right - left, chart.PlotRect.Width() * 3 / 4) << "the marks spread over the chart";
        ExpectApartAndInside(d);
        chart.RemoveSeries(bars);
    }
}

// Seconds of a day from a label "h:nn:ss" or "h:nn", counted on past midnight for hours before noon.
int SecondsOf(const std::string& text) {
    int h = 0, m = 0, s = 0;
    if (std::sscanf(text.c_str(), "%d:%d:%d", &h, &m, &s) < 2) return -1;
    return (h < 12 ? 86400 : 0) + h * 3600 + m * 60 + s;
}

// 180 seconds across midnight at 36 widths: the labels along the bottom are every value of one step.
TEST(ChartMarksPictures, SecondsAcrossMidnightAreEvenlyStepped) {
    double day = 0;
    ASSERT_TRUE(EncodeDate(2024, 3, 30, day));
    for (int width = 300; width < 300 + 36 * 25; width += 25) {
        SCOPED_TRACE("width " + std::to_string(width));
        TChart chart(nullptr);
        chart.SetBounds(0, 0, width, 215);
        chart.SetView3D(false);
        chart.Legend().SetVisible(false);
        TFastLineSeries series;
        series.XValues->SetDateTime(true);
        chart.AddSeries(series);
        for (int i = 0; i < 180; ++i) series.AddPoint(day + 1 + (i - 90) * OneSecond, (i * 37) % 50);
        Drawn d = Draw(chart, width == 400 ? "labels_seconds_midnight_400.png" : "labels_seconds_midnight.png");
        ExpectApartAndInside(d);
        std::vector<std::pair<int, int>> labels;  // x, seconds
        std::string read;
        for (const auto& t : d.texts)
            if (t.box.top() >= chart.PlotRect.Bottom) {
                labels.emplace_back(t.box.center().x(), SecondsOf(t.text));
                read += "\"" + t.text + "\" ";
            }
        std::sort(labels.begin(), labels.end());
        ASSERT_GE(labels.size(), 2u) << read;
        const int step = labels[1].second - labels[0].second;
        EXPECT_GT(step, 0) << read;
        for (std::size_t i = 1; i < labels.size(); ++i) {
            EXPECT_GE(labels[i - 1].second, 0) << read;
            EXPECT_EQ(labels[i].second - labels[i - 1].second, step) << "unevenly stepped: " << read;
        }
        chart.RemoveSeries(series);
    }
}

}  // namespace
}  // namespace fv
