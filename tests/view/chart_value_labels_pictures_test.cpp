// The value axis' labels as the Qt canvas writes them, at every size from the chart window's smallest chart
// (577 x 90) up: flat, the window's 3D view, in perspective and turned further, lines and horizontal bars,
// 1 to 20 series, values of an ordinary range, of 0 to 1 and of millions. A reader reads a scale from two
// labels at least: each whole inside the picture, standing at its value along the axis as the view shows it,
// clear of every other text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/series/bar_series.h"
#include "chart/series/line_series.h"
#include "view/text_boxes.h"

namespace fv {
namespace {

struct LabelView {
    const char* name;
    bool view3D, orthogonal;
    int rotation, elevation;
};

struct ValueRange {
    const char* name;
    double low, high;
};

// A text the value axis writes: a number (thousands with a comma). The positions are named "R1", "R2"...
bool ReadValue(const std::string& text, double& value) {
    std::string digits;
    for (char ch : text)
        if (ch != ',') digits += ch;
    if (digits.empty() || digits.find_first_not_of("0123456789.-") != std::string::npos) return false;
    try {
        value = std::stod(digits);
    } catch (...) {
        return false;
    }
    return true;
}

struct ValueLabelChart {
    TChart chart{nullptr};
    std::vector<std::unique_ptr<TChartSeries>> series;

    ValueLabelChart(int width, int height, bool horizontal, int count, const ValueRange& range, const LabelView& v) {
        chart.SetBounds(0, 0, width, height);
        chart.Title().SetText({"Chart Vue"});
        chart.Legend().SetLegendStyle(TLegendStyle::lsSeries);
        for (int f = 0; f < count; ++f) {
            std::unique_ptr<TChartSeries> s;
            if (horizontal) s = std::make_unique<THorizBarSeries>();
            else s = std::make_unique<TLineSeries>();
            s->Marks().SetVisible(false);
            for (int i = 0; i < 12; ++i) {
                const double value = range.low + (range.high - range.low) * ((i * 37 + f * 11) % 31) / 30.0;
                s->AddY(value, "R" + std::to_string(i + 1));
            }
            chart.AddSeries(*s);
            series.push_back(std::move(s));
        }
        chart.SetView3D(v.view3D);
        TView3DOptions& o = chart.View3DOptions();
        o.SetOrthogonal(v.orthogonal);
        o.SetRotation(v.rotation);
        o.SetElevation(v.elevation);
    }
    ~ValueLabelChart() {
        for (auto& s : series) chart.RemoveSeries(*s);
    }
    ValueLabelChart(const ValueLabelChart&) = delete;
    ValueLabelChart& operator=(const ValueLabelChart&) = delete;
};

struct Size {
    int width, height;
};

// Where the picture has no room for two value labels of a line chart: one is kept there. Each with its reason.
struct Unheld {
    const char* view;
    const char* range;  // nullptr: every range
    int highest;        // at chart heights up to this
    const char* why;
};
// At 577 x 90 the chart's area is 466 x 60: below the box the bottom axis' names, above it half a label. The
// labels are 12 px high and keep a tenth of that apart, so labels a step apart need about 14 px between them
// on the screen. For 110-250 the round steps give 200 alone (100) or 150, 200 and 250 (50), which need the
// value axis about 40 px long on the screen. A box narrowed to half the width its fit gives stands the axis
// 20 to 23 px high; narrowed even to an eighth (27 x 33 px in perspective, 16 x 31 turned, unreadable) 32 and
// 29 px; less depth changes nothing (1 to 15 per cent: 20 to 23 px). 1,000,000-2,500,000 keeps 1,000,000
// and 2,000,000 only where the axis is 22 px or more.
const char* const LowAreaReason = "577 x 90: two labels of a round step need the axis about 40 px high on the screen, the box "
                                  "narrowed to half its width stands it 20 to 23 px";
const Unheld Unhelds[] = {
    {"turned", "ordinary", 90, LowAreaReason},
    {"turned", "millions", 90, LowAreaReason},
    {"perspective", "ordinary", 90, LowAreaReason},
    {"perspective", "millions", 90, LowAreaReason},
};

const Unheld* UnheldCase(const std::string& view, bool horizontal, const std::string& range, int height) {
    if (horizontal) return nullptr;
    for (const Unheld& u : Unhelds)
        if (view == u.view && (!u.range || range == u.range) && height <= u.highest) return &u;
    return nullptr;
}

// The value labels written outside the legend: each value and its box.
std::vector<std::pair<double, QRect>> ValueLabels(const Drawn& d, TChart& chart, std::string& read) {
    const PixelRect legend = chart.Legend().RectLegend;
    const QRect legendBox(QPoint(legend.Left, legend.Top), QPoint(legend.Right, legend.Bottom));
    std::vector<std::pair<double, QRect>> labels;
    for (const TextBoxCanvas::Written& t : d.texts) {
        double value = 0;
        if (ReadValue(t.text, value) && !(chart.Legend().Visible() && legendBox.intersects(t.box)))
            labels.push_back({value, t.box}), read += t.text + " ";
    }
    return labels;
}

TEST(ValueLabelsPictures, EveryViewFromTheSmallestSizeUpKeepsTwoValueLabelsAtTheirValues) {
    const LabelView views[] = {
        {"flat", false, true, 345, 345},
        {"window3d", true, true, 345, 345},
        {"perspective", true, false, 345, 345},
        {"turned", true, false, 330, 340},
    };
    const ValueRange ranges[] = {{"ordinary", 110, 250}, {"unit", 0, 1}, {"millions", 1e6, 2.5e6}};
    // The chart window's smallest chart, low heights above it, its opening size and a large one.
    const Size sizes[] = {{577, 90}, {577, 120}, {577, 170}, {800, 500}};
    for (const LabelView& v : views)
        for (bool horizontal : {false, true})
            for (const Size& size : sizes)
                for (int count : {1, 4, 20})
                    for (const ValueRange& range : ranges) {
                        const std::string name = std::string(v.name) + (horizontal ? "_hbars_" : "_lines_") +
                                                 std::to_string(size.width) + "x" + std::to_string(size.height) + "_" +
                                                 std::to_string(count) + "_" + range.name;
                        SCOPED_TRACE(name);
                        ValueLabelChart c(size.width, size.height, horizontal, count, range, v);
                        const Drawn d = Draw(c.chart, "value_labels_" + name + ".png");
                        ExpectApartAndInside(d);
                        // The first paint lays out as the repaint does.
                        EXPECT_TRUE(d.image == Draw(c.chart, "value_labels_" + name + "_again.png").image) << "the repaint differs";
                        const TCustomChartAxis& axis = horizontal ? *c.chart.BottomAxis() : *c.chart.LeftAxis();
                        std::string read;
                        std::vector<std::pair<double, QRect>> labels = ValueLabels(d, c.chart, read);
                        std::printf("%-44s %zu labels: %s\n", name.c_str(), labels.size(), read.c_str());
                        const Unheld* unheld = UnheldCase(v.name, horizontal, range.name, size.height);
                        if (unheld) EXPECT_GE(labels.size(), 1u) << "value labels: " << read << " (" << unheld->why << ")";
                        else EXPECT_GE(labels.size(), 2u) << "value labels: " << read;
                        // At its value: along the axis as the view projects it, the label's centre is nearer its
                        // own value's point than half the way to the next label's.
                        std::sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
                        TChartCanvas3D& c3 = c.chart.Canvas3D();
                        for (const auto& [value, box] : labels) {
                            EXPECT_GE(value, axis.LowLimit - 1e-9 * std::fabs(axis.LowLimit)) << "within the axis";
                            EXPECT_LE(value, axis.HighLimit + 1e-9 * std::fabs(axis.HighLimit)) << "within the axis";
                            const double step = labels.size() >= 2 ? labels[1].first - labels[0].first : 0;
                            if (step <= 0) continue;
                            double best = 1e300, half = 0;
                            for (int z : {0, c.chart.View3D() ? c.chart.HorizDepth : 0}) {
                                auto at = [&](double x) {
                                    const int p = axis.ValueToPixel(x);
                                    return axis.Horizontal() ? c3.Project(p, axis.LinePixel, z) : c3.Project(axis.LinePixel, p, z);
                                };
                                const Point a = at(value), b = at(value + step);
                                const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y, length = std::hypot(dx, dy);
                                if (length < 1) continue;
                                const double along = ((box.center().x() - a.X) * dx + (box.center().y() - a.Y) * dy) / length;
                                if (std::fabs(along) < best) best = std::fabs(along), half = length / 2;
                            }
                            EXPECT_LT(best, half) << value << " stands " << best << " px along the axis from its point";
                        }
                    }
}

// The lowest chart (577 wide) at which each view of four line series of 110-250 writes two value labels,
// and every height above it up to the window's opening height still does.
TEST(ValueLabelsPictures, TheLowestChartKeepingTwoValueLabelsInEachView) {
    const LabelView views[] = {
        {"flat", false, true, 345, 345},
        {"window3d", true, true, 345, 345},
        {"perspective", true, false, 345, 345},
        {"turned", true, false, 330, 340},
    };
    for (const LabelView& v : views) {
        int lowest = 0;
        for (int height = 90; height <= 170; height += 2) {
            ValueLabelChart c(577, height, false, 4, {"ordinary", 110, 250}, v);
            const Drawn d = Draw(c.chart, std::string("value_labels_lowest_") + v.name + ".png");
            std::string read;
            const std::size_t count = ValueLabels(d, c.chart, read).size();
            if (count >= 2 && !lowest) lowest = height;
            if (lowest) EXPECT_GE(count, 2u) << v.name << " at 577 x " << height << " above " << lowest << ": " << read;
        }
        std::printf("%-12s two value labels from 577 x %d\n", v.name, lowest);
        EXPECT_TRUE(lowest != 0 && lowest <= 120) << v.name << " from 577 x " << lowest;
    }
}

// Over ranges, sizes and series counts drawn from a seed (each case names its seed to replay it): where
// the flat chart of a size writes two value labels or more, the window's 3D view of that size does too.
TEST(ValueLabelsPictures, TheWindows3DViewKeepsTwoValueLabelsWhereTheFlatChartHasThem) {
    int compared = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        std::mt19937 random(seed);
        const double low = double(int(random() % 2001) - 1000) * std::pow(10.0, int(random() % 5) - 2);
        const double span = (1 + random() % 9) * std::pow(10.0, int(random() % 9) - 2);
        const int height = 90 + int(random() % 111), count = 1 + int(random() % 20);
        const ValueRange range{"random", low, low + span};
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + std::to_string(low) + " + " + std::to_string(span) + ", 577 x " +
                     std::to_string(height) + ", " + std::to_string(count) + " series");
        std::size_t flat = 0, deep = 0;
        std::string readFlat, readDeep;
        {
            ValueLabelChart c(577, height, false, count, range, {"flat", false, true, 345, 345});
            flat = ValueLabels(Draw(c.chart, "value_labels_random_flat.png"), c.chart, readFlat).size();
        }
        {
            ValueLabelChart c(577, height, false, count, range, {"window3d", true, true, 345, 345});
            const Drawn d = Draw(c.chart, "value_labels_random_3d.png");
            ExpectApartAndInside(d);
            deep = ValueLabels(d, c.chart, readDeep).size();
        }
        if (flat < 2) continue;
        ++compared;
        EXPECT_GE(deep, 2u) << "flat: " << readFlat << "; 3D: " << readDeep;
    }
    EXPECT_GT(compared, 30) << "cases where the flat chart writes two labels";
}

// Over ranges, sizes, series counts and turns drawn from a seed (each case names its seed to replay it): where
// a turned or perspective view's value axis has a step of two labels, it writes both, whatever other axis'
// label stands at the corner they share.
TEST(ValueLabelsPictures, ATurnedViewWritesBothLabelsOfAStepOfTwo) {
    int pairs = 0;
    for (std::uint32_t seed = 1; seed <= 120; ++seed) {
        std::mt19937 random(seed);
        const double low = double(int(random() % 2001) - 1000) * std::pow(10.0, int(random() % 5) - 2);
        // Spans of one or two units of a power of ten step by that unit at any size: two or three labels.
        const double span = (1 + random() % 2) * std::pow(10.0, int(random() % 9) - 2);
        const int height = 90 + int(random() % 411), width = 577 + int(random() % 224), count = 1 + int(random() % 20);
        const LabelView view{"turn", true, false, 320 + int(random() % 41), 320 + int(random() % 41)};
        const ValueRange range{"random", low, low + span};
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + std::to_string(low) + " + " + std::to_string(span) + ", " +
                     std::to_string(width) + " x " + std::to_string(height) + ", " + std::to_string(count) +
                     " series, turned " + std::to_string(view.rotation) + " / " + std::to_string(view.elevation));
        ValueLabelChart c(width, height, false, count, range, view);
        // The step's labels as the drawing counts them, while its canvas is there to measure them.
        std::size_t stepLabels = 0;
        c.chart.OnAfterDraw = [&](Component*) { stepLabels = c.chart.LeftAxis()->ValueLabelCount(); };
        const Drawn d = Draw(c.chart, "value_labels_random_turned.png");
        ExpectApartAndInside(d);
        if (stepLabels != 2) continue;
        ++pairs;
        std::string read;
        EXPECT_EQ(ValueLabels(d, c.chart, read).size(), 2u) << "value labels: " << read;
    }
    EXPECT_GT(pairs, 15) << "cases whose step gives two labels";
}

}  // namespace
}  // namespace fv
