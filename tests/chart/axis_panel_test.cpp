// The axis panel: series colours, which axes show, extreme values with paging, page changes and depth slots.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "chart/axis_panel.h"
#include "chart/chart_units.h"

namespace fv {
namespace {

struct Panel : TCustomAxisPanel {
    Panel() : TCustomAxisPanel(nullptr) {}
    void DrawChartContents(const PixelRect&) override {}
    void CalcLegendAndPanelRect() override {}
    void CalcAxisRect() override {}
    void CalcSeriesMargins() override {}
    int WallSizeOfAxis(TAxisSide) const override { return 0; }
    void DrawWalls() override {}
};

// A series of `n` points with X = 10 × index and Y = index.
void Fill(TChartSeries& s, int n) {
    for (int i = 0; i < n; ++i) s.AddPoint(10.0 * i, i);
}

// A new series never takes the colour the chart is painted in, however that colour is named: white
// as the window colour, the default colour or white itself is skipped alike.
TEST(AxisPanel, NewSeriesSkipTheBackgroundAsItShows) {
    for (Color background : {Color(0x80000005u), ClDefault, ClWhite}) {
        Panel chart;
        chart.SetColor(background);
        std::vector<std::unique_ptr<TChartSeries>> series;
        for (int i = 0; i < 5; ++i) {
            series.push_back(std::make_unique<TChartSeries>());
            chart.AddSeries(*series.back());
        }
        ASSERT_EQ(PaletteColor(4), ClWhite);
        EXPECT_EQ(series[4]->SeriesColor(), PaletteColor(5)) << std::hex << background;
    }
}

// Twenty series in 3D (the chart window's twenty fields of an empty database) share a depth of at most a
// third of the panel's smaller side; one or two series keep the depth their percent gives.
TEST(AxisPanel, ManySeriesShareABoundedDepth) {
    struct Case { int series, depth; const char* why; } cases[] = {
        {1, 9, "one slot: 577 x 15 / 1000"},
        {2, 18, "two slots"},
        {20, 40, "twenty slots of 2 pixels: within 170 / 3"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        Panel chart;
        chart.SetBounds(0, 0, 577, 170);
        chart.SetView3D(true);
        std::vector<std::unique_ptr<TChartSeries>> series;
        for (int i = 0; i < k.series; ++i) {
            series.push_back(std::make_unique<TChartSeries>());
            chart.AddSeries(*series.back());
        }
        chart.HighestDepthSlot = k.series - 1;
        chart.CalcSlotDepth();
        EXPECT_EQ(chart.HorizDepth, k.depth);
        EXPECT_LE(chart.HorizDepth, 170 / 3);
        for (auto& s : series) chart.RemoveSeries(*s);
    }
}

TEST(AxisPanel, NewSeriesTakeTheFirstFreePaletteColour) {
    Panel chart;
    std::vector<std::unique_ptr<TChartSeries>> series;
    for (int i = 0; i < PaletteSize + 4; ++i) {
        series.push_back(std::make_unique<TChartSeries>());
        if (i == 0) series.back()->SetSeriesColor(PaletteColor(1));
        chart.AddSeries(*series.back());
    }
    EXPECT_EQ(series[0]->SeriesColor(), PaletteColor(1));  // its own
    EXPECT_EQ(series[1]->SeriesColor(), PaletteColor(0));
    EXPECT_EQ(series[2]->SeriesColor(), PaletteColor(2));
    // None free: the palette runs round, each series taking the next colour rather than all the first.
    for (int i = 16; i < 20; ++i) EXPECT_EQ(series[std::size_t(i)]->SeriesColor(), PaletteColor(i)) << i;
    EXPECT_EQ(chart.SeriesCount(), 20);

    // Removing keeps the points; removing twice does nothing.
    TChartSeries& s = *series[3];
    Fill(s, 4);
    chart.RemoveSeries(s);
    chart.RemoveSeries(s);
    EXPECT_EQ(chart.SeriesCount(), 19);
    EXPECT_EQ(s.Count(), 4);
    EXPECT_EQ(s.ParentChart(), nullptr);
}

TEST(AxisPanel, AxesShownFollowTheSeries) {
    Panel chart;
    EXPECT_TRUE(chart.AxisShown(*chart.RightAxis()));  // no series: every side axis
    TChartSeries s;
    chart.AddSeries(s);
    EXPECT_TRUE(chart.AxisShown(*chart.LeftAxis()));
    EXPECT_FALSE(chart.AxisShown(*chart.RightAxis()));
    EXPECT_EQ(chart.AxisShown(chart.DepthAxis()), false);  // hidden by default
    chart.DepthAxis().SetVisible(true);
    EXPECT_EQ(chart.AxisShown(chart.DepthAxis()), chart.View3D());
    chart.SetAxisVisible(false);
    EXPECT_FALSE(chart.AxisShown(*chart.LeftAxis()));
}

// 25 points, 10 a page: pages of 0..9, 10..19 and 20..24.
TEST(AxisPanel, PagingShowsOnePageOfPointsAtATime) {
    struct Case { int page; bool scaleLast; double min, max; const char* why; } cases[] = {
        {1, true, 0, 90, "the first page"},
        {3, true, 200, 240, "the short last page"},
        {3, false, 200, 200 + (240 - 200) * 10 / 5.0, "the short last page stretched to a full page's width"},
        {5, true, 200, 240, "beyond the last page: clamped to it"},
    };
    for (const Case& k : cases) {
        Panel chart;
        TChartSeries s;
        chart.AddSeries(s);
        Fill(s, 25);
        chart.SetMaxPointsPerPage(10);
        EXPECT_EQ(chart.PageCount(), 3);
        chart.SetScaleLastPage(k.scaleLast);
        chart.SetPage(k.page);
        EXPECT_DOUBLE_EQ(chart.MinXValue(chart.BottomAxis()), k.min) << k.why;
        EXPECT_DOUBLE_EQ(chart.MaxXValue(chart.BottomAxis()), k.max) << k.why;
        // The value axis is not paged.
        EXPECT_EQ(chart.MaxYValue(chart.LeftAxis()), 24) << k.why;
    }
}

TEST(AxisPanel, PageChangesAreClampedAndAnnounced) {
    Panel chart;
    TChartSeries s;
    chart.AddSeries(s);
    Fill(s, 25);
    int changes = 0;
    chart.OnPageChange = [&](Component*) { ++changes; };
    chart.SetPage(2);
    EXPECT_EQ(chart.Page(), 1);  // no paging: one page
    chart.SetMaxPointsPerPage(10);
    chart.SetPage(99);
    EXPECT_EQ(chart.Page(), 3);
    chart.SetPage(-4);
    EXPECT_EQ(chart.Page(), 1);
    EXPECT_EQ(changes, 2);
    chart.SetPage(3);
    chart.SetMaxPointsPerPage(20);  // now two pages: the page follows
    EXPECT_EQ(chart.Page(), 2);
    try {
        chart.SetMaxPointsPerPage(-1);
        ADD_FAILURE();
    } catch (const ChartException& e) {
        EXPECT_STREQ(e.what(), "MaxPointsPerPage must be >= 0");
    }
    EXPECT_EQ(chart.MaxPointsPerPage(), 20);
}

TEST(AxisPanel, SeriesTitlesOfLegendIndex) {
    Panel chart;
    TChartSeries a, b(nullptr, "Revenue"), c;
    a.SetTitle("Costs");
    for (TChartSeries* s : {&a, &b, &c}) chart.AddSeries(*s);
    EXPECT_EQ(chart.SeriesTitleOfLegendIndex(0), "Costs");
    EXPECT_EQ(chart.SeriesTitleOfLegendIndex(1), "Revenue");
    EXPECT_EQ(chart.SeriesTitleOfLegendIndex(2), "Series 2");
    EXPECT_EQ(chart.SeriesTitleOfLegendIndex(3), "");
}

// The series of each legend index are the active series shown in the legend, in series order, whatever
// came before the asking: series shown, hidden, taken out of the legend, moved, added, removed or copied
// over, with the chart's repaints on or off, asked in turn or at random. Replayable by seed.
TEST(AxisPanel, TheSeriesOfALegendIndexFollowsEveryChange) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        auto pick = [&](int n) { return std::uniform_int_distribution(0, n - 1)(random); };
        Panel chart;
        std::vector<std::unique_ptr<TChartSeries>> all;
        for (int i = 0; i < 8; ++i) all.push_back(std::make_unique<TChartSeries>(nullptr, "S" + std::to_string(i)));
        for (int i = 0; i < 5; ++i) chart.AddSeries(*all[std::size_t(i)]);
        for (int step = 0; step < 60; ++step) {
            TChartSeries& s = *all[std::size_t(pick(8))];
            switch (pick(7)) {
            case 0: s.SetActive(!s.Active()); break;
            case 1: s.SetShowInLegend(!s.ShowInLegend()); break;
            case 2:
                if (chart.SeriesCount() >= 2) chart.SwapSeries(pick(chart.SeriesCount()), pick(chart.SeriesCount()));
                break;
            case 3: s.SetParentChart(s.ParentChart() ? nullptr : &chart); break;
            case 4:
                if (TChartSeries& from = *all[std::size_t(pick(8))]; &from != &s) s.Assign(from);
                break;
            case 5: chart.SetAutoRepaint(!chart.AutoRepaint()); break;
            case 6: s.SetTitle(s.Title().empty() ? "T" + std::to_string(step) : std::string()); break;
            }
            std::vector<TChartSeries*> shown;
            for (int i = 0; i < chart.SeriesCount(); ++i)
                if (chart.GetSeries(i)->Active() && chart.GetSeries(i)->ShowInLegend()) shown.push_back(chart.GetSeries(i));
            // In turn, as the depth axis and the legend ask, or one index alone.
            if (pick(2)) {
                for (int i = -1; i <= int(shown.size()); ++i) {
                    TChartSeries* want = i >= 0 && i < int(shown.size()) ? shown[std::size_t(i)] : nullptr;
                    ASSERT_EQ(chart.SeriesOfLegendIndex(i), want) << "index " << i << " after step " << step;
                }
            } else {
                const int i = pick(int(shown.size()) + 1);
                ASSERT_EQ(chart.SeriesOfLegendIndex(i), i < int(shown.size()) ? shown[std::size_t(i)] : nullptr);
            }
        }
        for (auto& s : all) s->SetParentChart(nullptr);
    }
}

TEST(AxisPanel, SlotDepthFromTheChartWidth) {
    Panel chart;
    chart.SetBounds(0, 0, 400, 300);
    chart.HighestDepthSlot = 2;
    chart.View3DOptions().SetOrthogonal(true);
    EXPECT_EQ(chart.CalcSlotDepth(), 3);
    EXPECT_EQ(chart.SlotWidth3D, 6);  // 400 × 15 / 1000
    EXPECT_EQ(chart.HorizDepth, 18);
    chart.View3DOptions().SetOrthogonal(false);
    chart.CalcSlotDepth();
    EXPECT_EQ(chart.SlotWidth3D, 12);  // doubled for a perspective view
    EXPECT_EQ(chart.HorizDepth, 36);
    chart.SetView3D(false);
    EXPECT_EQ(chart.CalcSlotDepth(), 0);
    EXPECT_EQ(chart.HorizDepth, 0);
}

}  // namespace
}  // namespace fv
