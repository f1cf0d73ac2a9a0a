// The chart window's chart at the window's opening size with its depth axis shown, as a user gets it:
// fields chosen, ReDraw, the depth axis made visible. Drawn through the Qt canvas (the window's fonts),
// with pictures saved in the build folder to be looked at. The plot keeps its room first: the series'
// names that do not fit beside the depth axis are left out, never the chart.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "chartui/window/chart_window.h"
#include "view/text_boxes.h"
#include "view_program_fixture.h"

namespace fv {
namespace {

class ChartWindowDepthAxisPictures : public ViewProgramFixture {
protected:
    static constexpr int Fields = 20, Records = 30;
    void SetUp() override {
        ViewProgramFixture::SetUp();
        ASSERT_TRUE(StartProgram(*program));
        app.SetDialogs(nullptr);  // scripted answers
        // Field f of each record about a level of its own, from a fixed sequence.
        std::uint32_t seed = 99;
        for (int n = 0; n < Records; ++n) {
            DatabaseRecord& r = program->RecordTable[std::size_t(n)];
            for (int f = 0; f < Fields; ++f) {
                seed = seed * 1664525u + 1013904223u;
                r.Field[std::size_t(f)] = std::to_string(100 + 10 * f + int(seed >> 27));
            }
        }
        program->RecordCount = Records;
    }
    // Fields 1 to n chosen and plotted, as typed into the window.
    void Plot(int n) {
        std::string fields;
        for (int f = 1; f <= n; ++f) fields += (f > 1 ? "," : "") + std::to_string(f);
        TRozizAForm& w = *program->RozizAForm;
        w.WhichFields->UserSetText(fields);
        w.ReDrawButton->Click();
    }
};

struct Room {
    int width, height;
};

Room RoomOf(const PixelRect& r) { return {r.Width(), r.Height()}; }

TEST_F(ChartWindowDepthAxisPictures, ThePlotKeepsItsRoomAndTheNamesThatFitStandBesideTheAxis) {
    TRozizAForm& w = *program->RozizAForm;
    w.Show();
    TChart& chart = *w.ChartVue;
    // The window's opening size.
    ASSERT_EQ(chart.Width(), 577);
    ASSERT_EQ(chart.Height(), 170);
    for (const bool turned : {false, true})
        for (const int n : {4, 8, 12, 20}) {
            const std::string name = std::string(turned ? "turned" : "orthogonal") + "_" + std::to_string(n);
            SCOPED_TRACE(name + " series");
            Plot(n);
            ASSERT_EQ(chart.SeriesCount(), n);
            // The window's own view, or the one a short drag in Rotate mode leaves.
            chart.View3DOptions().SetOrthogonal(!turned);
            chart.View3DOptions().SetRotation(turned ? 350 : 345);
            chart.View3DOptions().SetElevation(345);
            chart.DepthAxis().SetVisible(false);
            Draw(chart, "window_depth_axis_" + name + "_hidden.png");
            const Room without = RoomOf(chart.PlotRect);
            chart.DepthAxis().SetVisible(true);
            const Drawn d = Draw(chart, "window_depth_axis_" + name + ".png");
            const Room with = RoomOf(chart.PlotRect);
            ASSERT_GT(without.width, 100);
            ASSERT_GT(without.height, 30);
            EXPECT_GE(2 * with.width * with.height, without.width * without.height)
                << "the plot keeps at least half its room: " << with.width << " x " << with.height << " of " << without.width
                << " x " << without.height;
            EXPECT_GE(2 * with.height, without.height) << "nor is it squeezed flat";
            ExpectApartAndInside(d);
            // The names the depth axis shows: the series' titles outside the legend.
            std::map<std::string, int> index;
            for (int i = 0; i < n; ++i) index[chart.SeriesTitleOfLegendIndex(i)] = i;
            const PixelRect legend = chart.Legend().RectLegend;
            const QRect legendBox(QPoint(legend.Left, legend.Top), QPoint(legend.Right, legend.Bottom));
            const PixelRect area = chart.ChartAreaRect;
            const QRect areaBox(QPoint(area.Left, area.Top), QPoint(area.Right, area.Bottom));
            std::vector<int> named;
            for (const TextBoxCanvas::Written& t : d.texts) {
                if (!index.count(t.text) || legendBox.intersects(t.box)) continue;
                named.push_back(index[t.text]);
                EXPECT_TRUE(areaBox.contains(t.box)) << "\"" << t.text << "\" stands whole inside the chart's area";
            }
            EXPECT_GE(named.size(), 2u) << "the depth axis names some series";
            if (n == 4) EXPECT_EQ(named.size(), 4u) << "four names fit";
            // Names left out are thinned evenly: every k-th slot's name from the first.
            if (turned && named.size() >= 2) {
                std::sort(named.begin(), named.end());
                EXPECT_EQ(named.front(), 0);
                for (std::size_t i = 2; i < named.size(); ++i) EXPECT_EQ(named[i] - named[i - 1], named[1] - named[0]);
            }
        }
}

}  // namespace
}  // namespace fv
