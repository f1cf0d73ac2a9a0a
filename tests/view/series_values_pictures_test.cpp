// Charts whose series hold awkward values or many items, drawn off screen through the Qt canvas and
// checked as a reader sees them: a point that is not a finite number left out of every series kind and
// the rest drawn, a legend that says how many series it leaves out, twenty series in twenty palette
// colours, and a pie's 30 marks inside the chart and clear of its title.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "chart/chart.h"
#include "chart/chart_units.h"
#include "chart/fast_line.h"
#include "chart/series/bar_series.h"
#include "chart/series/line_series.h"
#include "chart/series/pie_series.h"
#include "chart/series/series_view.h"
#include "chart/series_marks.h"
#include "text_boxes.h"

namespace fv {
namespace {

QRgb Rgb(Color c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)) & 0xFFFFFF; }

// Pixels of exactly this colour inside the rectangle.
int Count(const QImage& image, Color colour, QRect within) {
    within = within.intersected(image.rect());
    int n = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == Rgb(colour);
    return n;
}

// Pixels of a series' colour or of the darker shade of its faces turned away, inside the rectangle.
int CountShades(const QImage& image, Color colour, QRect within) {
    return Count(image, colour, within) + Count(image, DarkerColour(colour, DarkFaceAmount), within);
}

struct SeriesKind {
    const char* name;
    std::function<std::unique_ptr<TChartSeries>()> make;
    bool horizontal = false;  // the values run along the bottom axis
    bool pie = false;
};

// Six points, the third not a finite number: each kind leaves it out, keeps its axis to the finite
// values and draws the rest. Flat and in 3D.
TEST(SeriesValuesPictures, APointThatIsNotAFiniteNumberIsLeftOutAndTheRestDrawn) {
    const SeriesKind kinds[] = {
        {"line", [] { return std::make_unique<TLineSeries>(); }},
        {"area", [] { return std::make_unique<TAreaSeries>(); }},
        {"point", [] { return std::make_unique<TPointSeries>(); }},
        {"bar", [] { return std::make_unique<TBarSeries>(); }},
        {"horizontal bar", [] { return std::make_unique<THorizBarSeries>(); }, true},
        {"fast line", [] { return std::make_unique<TFastLineSeries>(); }},
        {"pie", [] { return std::make_unique<TPieSeries>(); }, false, true},
    };
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const std::map<std::string, double> bads = {{"nan", nan}, {"plus_inf", inf}, {"minus_inf", -inf}};
    const Color colour = RGB(0, 150, 255);
    const int bad = 2;
    for (const SeriesKind& kind : kinds)
        for (const auto& [badName, badValue] : bads)
            for (bool is3D : {false, true}) {
                SCOPED_TRACE(std::string(kind.name) + " with " + badName + (is3D ? " in 3D" : " flat"));
                TChart chart(nullptr);
                chart.SetBounds(0, 0, 400, 300);
                chart.SetView3D(is3D);
                chart.Legend().SetVisible(false);
                std::unique_ptr<TChartSeries> s = kind.make();
                s->Marks().SetVisible(false);
                const double values[] = {30, 50, badValue, 70, 40, 60};
                for (int i = 0; i < 6; ++i) {
                    if (kind.pie) s->AddY(values[i], {}, PaletteColor(i));
                    else if (kind.horizontal) s->AddPoint(values[i], i);
                    else s->AddPoint(i, values[i]);
                }
                if (!kind.pie) s->SetSeriesColor(colour);
                chart.AddSeries(*s);
                std::string file = std::string("nonfinite_") + kind.name + "_" + badName + (is3D ? "_3d" : "_2d") + ".png";
                std::replace(file.begin(), file.end(), ' ', '_');
                const Drawn d = Draw(chart, file);
                const QRect plot(chart.ChartAreaRect.Left, chart.ChartAreaRect.Top, chart.ChartAreaRect.Width(),
                                 chart.ChartAreaRect.Height());
                if (kind.pie) {
                    for (int i = 0; i < 6; ++i) {
                        if (i == bad) {
                            EXPECT_EQ(Count(d.image, PaletteColor(i), d.image.rect()), 0) << "no slice for it";
                        } else {
                            EXPECT_GT(Count(d.image, PaletteColor(i), d.image.rect()), 300) << "slice " << i << " is drawn";
                        }
                    }
                } else {
                    const TCustomChartAxis& axis = kind.horizontal ? *chart.BottomAxis() : *chart.LeftAxis();
                    EXPECT_TRUE(std::isfinite(axis.Minimum()) && std::isfinite(axis.Maximum()));
                    EXPECT_LE(axis.Minimum(), 30);
                    EXPECT_GE(axis.Maximum(), 70);
                    EXPECT_LT(axis.Maximum() - axis.Minimum(), 100) << "the axis holds the finite values";
                    EXPECT_GT(CountShades(d.image, colour, plot), 150) << "the other points are drawn";
                    // Nothing of the series where the point would be: its column (its row, bars across).
                    const QRect place = kind.horizontal
                                            ? QRect(plot.left(), s->PointScreenY(bad), plot.width(), 1)
                                            : QRect(s->PointScreenX(bad), plot.top(), 1, plot.height());
                    EXPECT_EQ(CountShades(d.image, colour, place), 0) << "nothing drawn for the point";
                    // Something of the series at every other point's place (flat: in 3D the places move
                    // with the depth).
                    for (int i = 0; i < 6 && !is3D; ++i) {
                        if (i == bad) continue;
                        const QRect at = kind.horizontal ? QRect(plot.left(), s->PointScreenY(i) - 1, plot.width(), 3)
                                                         : QRect(s->PointScreenX(i) - 1, plot.top(), 3, plot.height());
                        EXPECT_GT(CountShades(d.image, colour, at), 0) << "point " << i << " is drawn";
                    }
                }
                chart.RemoveSeries(*s);
            }
}

// Dense series in 3D, a pixel or less a point: each keeps its colour rather than showing the black of
// its outlines.
TEST(SeriesValuesPictures, DenseSeriesIn3DShowTheirColours) {
    const SeriesKind kinds[] = {
        {"line", [] { return std::make_unique<TLineSeries>(); }},
        {"area", [] { return std::make_unique<TAreaSeries>(); }},
        {"bar", [] { return std::make_unique<TBarSeries>(); }},
    };
    const Color colour = RGB(0, 150, 255);
    for (const SeriesKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        TChart chart(nullptr);
        chart.SetBounds(0, 0, 400, 300);
        chart.Legend().SetVisible(false);
        std::unique_ptr<TChartSeries> s = kind.make();
        s->Marks().SetVisible(false);
        s->SetSeriesColor(colour);
        for (int i = 0; i < 1500; ++i) s->AddPoint(i, 50 + (i * 37) % 40);
        chart.AddSeries(*s);
        std::string file = std::string("dense_") + kind.name + "_3d.png";
        const Drawn d = Draw(chart, file);
        const QRect plot(chart.ChartAreaRect.Left + 3, chart.ChartAreaRect.Top + 3, chart.ChartAreaRect.Width() - 6,
                         chart.ChartAreaRect.Height() - 6);
        const int shown = CountShades(d.image, colour, plot), black = Count(d.image, ClBlack, plot);
        EXPECT_GT(shown, 3000) << "the series in its colour";
        EXPECT_GT(shown, 5 * black) << "far more colour than black";
        chart.RemoveSeries(*s);
    }
}

// Twenty series in a legend with room for fewer: the last place says how many are left out.
TEST(SeriesValuesPictures, ALegendTooShortForItsSeriesSaysHowManyItLeavesOut) {
    for (TLegendAlignment side : {TLegendAlignment::laRight, TLegendAlignment::laBottom}) {
        const bool right = side == TLegendAlignment::laRight;
        SCOPED_TRACE(right ? "right" : "bottom");
        TChart chart(nullptr);
        chart.SetBounds(0, 0, 500, 260);
        chart.Legend().SetAlignment(side);
        chart.Legend().SetMaxNumRows(2);
        std::vector<std::unique_ptr<TLineSeries>> series;
        for (int i = 0; i < 20; ++i) {
            series.push_back(std::make_unique<TLineSeries>());
            series.back()->SetTitle("Series" + std::to_string(i + 1));
            for (int p = 0; p < 3; ++p) series.back()->AddY(i + p);
            chart.AddSeries(*series.back());
        }
        const Drawn d = Draw(chart, std::string("legend_20_series_") + (right ? "right" : "bottom") + ".png");
        const PixelRect& box = chart.Legend().RectLegend;
        const QRect legend(box.Left, box.Top, box.Width(), box.Height());
        int shown = 0;
        std::string more;
        for (const auto& t : d.texts) {
            if (!legend.intersects(t.box)) continue;
            EXPECT_TRUE(d.image.rect().contains(t.box)) << t.text;
            if (t.text.rfind("Series", 0) == 0) ++shown;
            else if (t.text.front() == '+') more = t.text;
        }
        ASSERT_GT(shown, 0);
        ASSERT_LT(shown, 20) << "the legend has room for fewer than all";
        EXPECT_EQ(more, "+" + std::to_string(20 - shown) + " more");
        for (auto& s : series) chart.RemoveSeries(*s);
    }
}

// Series added without a colour take the palette's colours in turn; once every colour is taken the
// palette runs round again instead of giving every further series the same colour.
TEST(SeriesValuesPictures, TwentySeriesTakeThePaletteColoursInTurn) {
    TChart chart(nullptr);
    chart.SetBounds(0, 0, 500, 300);
    chart.SetView3D(false);
    chart.Legend().SetVisible(false);
    std::vector<std::unique_ptr<TLineSeries>> series;
    std::map<Color, int> uses;
    for (int i = 0; i < 20; ++i) {
        series.push_back(std::make_unique<TLineSeries>());
        for (int p = 0; p < 3; ++p) series.back()->AddY(5 * i + p % 2);
        chart.AddSeries(*series.back());
        ++uses[series.back()->SeriesColor()];
    }
    for (int i = 15; i < 20; ++i)
        for (int j = i + 1; j < 20; ++j)
            EXPECT_NE(series[std::size_t(i)]->SeriesColor(), series[std::size_t(j)]->SeriesColor()) << i << " and " << j;
    for (const auto& [c, n] : uses) {
        EXPECT_LE(n, 2) << std::hex << c << " is given to more series than its turn";
        EXPECT_FALSE(chart.IsBackgroundColor(c)) << std::hex << c;
    }
    const Drawn d = Draw(chart, "twenty_series_colours.png");
    for (int i = 15; i < 20; ++i)
        EXPECT_GT(Count(d.image, series[std::size_t(i)]->SeriesColor(), d.image.rect()), 50) << "series " << i << " shows";
    for (auto& s : series) chart.RemoveSeries(*s);
}

// A pie of 30 slices under a title, at the chart window's size and larger: each mark lies inside the
// chart and clear of the title.
TEST(SeriesValuesPictures, APiesMarksStayInsideTheChartAndOffItsTitle) {
    struct Size {
        int width, height;
    };
    for (Size size : {Size{577, 170}, Size{577, 400}, Size{400, 300}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        TChart chart(nullptr);
        chart.SetBounds(0, 0, size.width, size.height);
        chart.Title().SetText({"Chart Vue"});
        chart.Legend().SetVisible(false);
        TPieSeries pie;
        for (int i = 0; i < 30; ++i) pie.AddY(10 + (i * 37) % 50, "Item " + std::to_string(i + 1));
        chart.AddSeries(pie);
        const Drawn d = Draw(chart, "pie_30_marks_" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png");
        QRect title;
        int marks = 0;
        for (const auto& t : d.texts)
            if (t.text == "Chart Vue") title = t.box;
        ASSERT_FALSE(title.isNull());
        for (const auto& t : d.texts) {
            if (t.text.rfind("Item ", 0) != 0) continue;
            ++marks;
            EXPECT_TRUE(d.image.rect().contains(t.box)) << t.text << " is cut at the chart's edge";
            EXPECT_FALSE(t.box.intersects(title)) << t.text << " covers the title";
        }
        EXPECT_GT(marks, 10) << "marks are drawn";
        for (const QRect& r : d.rectangles) {
            if (r.width() > 10 && r.height() < 30) {
                EXPECT_TRUE(d.image.rect().contains(r)) << "a mark's box is cut";
            }
        }
        chart.RemoveSeries(pie);
    }
}

}  // namespace
}  // namespace fv
