// A dense 3D line drawn segment by segment through the Qt canvas (stairs: a way that does not gather the
// ribbon's sides first): thousands of points a few hundred pixels wide leave
// each segment no wider than its pen, and the line still shows in its own colour, not in the black of its
// segments' outlines. Pictures are saved in the build folder to be looked at.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <string>

#include "chart/chart.h"
#include "chart/series/line_series.h"
#include "chart/series/series_view.h"
#include "view/text_boxes.h"

namespace fv {
namespace {

struct DenseCase {
    const char* name;
    bool stairs, invertedStairs, points;
    const char* why;
};

// Whether a pixel is the series' colour or the darker colour of its faces turned away from the light.
bool InSeriesColour(QRgb pixel, Color colour) {
    for (Color c : {colour, DarkerColour(colour, DarkFaceAmount)})
        if ((pixel & 0xFFFFFF) == (qRgb(RedOf(c), GreenOf(c), BlueOf(c)) & 0xFFFFFF)) return true;
    return false;
}

TEST(DenseRibbonPictures, ADenseLineDrawnSegmentBySegmentKeepsItsColour) {
    const DenseCase cases[] = {
        {"stairs", true, false, false, "each step is a flat face and an upright one, one pixel wide or less"},
        {"inverted_stairs", true, true, false, "the upright face comes first"},
    };
    for (const DenseCase& k : cases) {
        SCOPED_TRACE(std::string(k.name) + ": " + k.why);
        TChart chart(nullptr);
        chart.SetBounds(0, 0, 500, 300);
        chart.Legend().SetVisible(false);
        chart.BackWall().Brush().SetColor(ClWhite);
        chart.BackWall().Brush().SetStyle(BrushStyle::Clear);
        TLineSeries line;
        const Color colour = ClRed;
        line.SetSeriesColor(colour);
        line.Marks().SetVisible(false);
        line.SetStairs(k.stairs);
        line.SetInvertedStairs(k.invertedStairs);
        line.Pointer.SetVisible(k.points);
        // Points one pixel apart at most: 3000 figures scattered about a level, from a fixed sequence.
        std::uint32_t seed = 7;
        for (int i = 0; i < 3000; ++i) {
            seed = seed * 1664525u + 1013904223u;
            line.AddY(500 + double(seed >> 8) / double(1u << 24) * 200, {}, colour);
        }
        chart.AddSeries(line);
        const Drawn d = Draw(chart, "dense_ribbon_" + std::string(k.name) + ".png");
        ASSERT_TRUE(chart.View3D());
        // Inside the chart's front rectangle, clear of the axis lines and the walls' edges.
        const PixelRect r = chart.PlotRect;
        int coloured = 0, black = 0;
        for (int y = r.Top + 3; y < r.Bottom - 3; ++y)
            for (int x = r.Left + 3; x < r.Right - 3; ++x) {
                const QRgb pixel = d.image.pixel(x, y);
                coloured += InSeriesColour(pixel, colour);
                black += (pixel & 0xFFFFFF) == 0;
            }
        EXPECT_GT(coloured, 2000) << "the line shows in its colour";
        EXPECT_GT(coloured, 3 * black) << "the segments' outlines take the line's colour, not black: " << coloured
                                       << " pixels in the colour, " << black << " black";
        chart.RemoveSeries(line);
    }
}

}  // namespace
}  // namespace fv
