// Zooming never shrinks what it zooms: as the Qt canvas lays the chart out, the box the chart draws (its
// plot rectangle swept through its depth and projected on the screen) is at a higher zoom never smaller,
// across or down the screen, than at a lower one. Over views (flat, the window's 3D view, turned and in
// perspective, and views turned at random within the angles the editor offers), sizes down to the chart
// window's smallest, series counts and pairs of zooms drawn at random from a seed (each case names its seed
// to replay it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "view/text_boxes.h"
#include "view/zoomed_line_chart.h"

namespace fv {
namespace {

struct DrawnBox {
    int width = 0, height = 0;
};

// The plot rectangle's corners at the front and at the back, as the view projects them.
DrawnBox DrawnBoxOf(TChart& chart) {
    TChartCanvas3D& c3 = chart.Canvas3D();
    const PixelRect r = chart.PlotRect;
    int left = 1 << 30, right = -(1 << 30), top = 1 << 30, bottom = -(1 << 30);
    for (int x : {r.Left, r.Right})
        for (int y : {r.Top, r.Bottom})
            for (int z : {0, chart.View3D() ? chart.HorizDepth : 0}) {
                const Point p = c3.Project(x, y, z);
                left = std::min(left, p.X), right = std::max(right, p.X), top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
            }
    return {right - left, bottom - top};
}

// A number of the view's name, the same on every machine.
std::uint32_t NameSeed(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h % 100000u;
}

struct GrowthView {
    std::string name;
    bool view3D, orthogonal;
    int rotation, elevation;
};

struct GrowthSize {
    int width, height;
};

DrawnBox DrawnAt(const GrowthView& v, const GrowthSize& size, int fields, int zoom, bool zoomText, const std::string& file) {
    ZoomedLineChart c(size.width, size.height, fields, 31, 110, 140 / fields);
    c.chart.SetView3D(v.view3D);
    c.Show({v.name.c_str(), v.orthogonal, v.rotation, v.elevation}, zoom);
    c.chart.View3DOptions().SetZoomText(zoomText);
    Draw(c.chart, file);
    return DrawnBoxOf(c.chart);
}

TEST(ZoomGrowthPictures, AHigherZoomNeverDrawsTheChartSmaller) {
    std::vector<GrowthView> views = {
        {"flat", false, true, 345, 345},
        {"window3d", true, true, 345, 345},
        {"perspective", true, false, 345, 345},
        {"turned", true, false, 330, 340},
    };
    // Views turned at random within the angles the chart editor offers (270 to 360 degrees).
    std::mt19937 angles(8401);
    for (int i = 0; i < 4; ++i) {
        const int rotation = 270 + int(angles() % 91), elevation = 270 + int(angles() % 91);
        views.push_back({"r" + std::to_string(rotation) + "e" + std::to_string(elevation), true, false, rotation, elevation});
    }
    // The chart window's smallest chart (577 x 90), low heights above it, the opening size and a large one.
    const GrowthSize sizes[] = {{577, 90}, {577, 120}, {577, 170}, {577, 215}, {800, 500}};
    int compared = 0;
    for (const GrowthView& v : views)
        for (const GrowthSize& size : sizes)
            for (int fields : {1, 4, 12})
                for (int pair = 0; pair < 3; ++pair) {
                    // One seed per case: the zooms (5 to 500 %, with 100 and the steps a drag makes in reach) and
                    // whether texts zoom.
                    const std::uint32_t seed = NameSeed(v.name) * 1000u +
                                               std::uint32_t(size.height * 10 + fields) * 3u + std::uint32_t(pair);
                    std::mt19937 random(seed);
                    const int choices[] = {5, 50, 90, 100, 110, 150, 170, 187, 200, 250, 300, 400, 500};
                    int low = choices[random() % std::size(choices)], high = choices[random() % std::size(choices)];
                    if (random() % 2) low = 5 + int(random() % 496), high = 5 + int(random() % 496);
                    if (low > high) std::swap(low, high);
                    if (low == high) continue;
                    const bool zoomText = random() % 4 != 0;
                    const std::string name = v.name + "_" + std::to_string(size.width) + "x" + std::to_string(size.height) + "_" +
                                             std::to_string(fields) + "_" + std::to_string(low) + "_" + std::to_string(high) +
                                             (zoomText ? "" : "_fixedtext");
                    SCOPED_TRACE(name + " (seed " + std::to_string(seed) + ")");
                    const DrawnBox a = DrawnAt(v, size, fields, low, zoomText, "zoom_growth_" + name + "_low.png");
                    const DrawnBox b = DrawnAt(v, size, fields, high, zoomText, "zoom_growth_" + name + "_high.png");
                    ++compared;
                    // A pixel of rounding either way.
                    EXPECT_GE(b.width + 1, a.width) << "drawn " << a.width << " x " << a.height << " at " << low << " %, "
                                                    << b.width << " x " << b.height << " at " << high << " %";
                    EXPECT_GE(b.height + 1, a.height) << "drawn " << a.width << " x " << a.height << " at " << low << " %, "
                                                      << b.width << " x " << b.height << " at " << high << " %";
                }
    EXPECT_GT(compared, 300) << "pairs compared";
}

// The cases the fault was seen in, each zoom above the one before: the box drawn grows with the zoom.
TEST(ZoomGrowthPictures, TheZoomStepsOfALowTurnedChartEachDrawItLarger) {
    struct Case {
        GrowthView view;
        GrowthSize size;
        const char* why;
    };
    const Case cases[] = {
        {{"perspective", true, false, 345, 345}, {577, 90}, "the smallest chart: the labels zoomed took the box's room"},
        {{"perspective", true, false, 345, 345}, {577, 170}, "the opening size: 250 % drew smaller than 200 %"},
        {{"turned", true, false, 330, 340}, {577, 90}, "a view turned further at the smallest size"},
        {{"window3d", true, true, 345, 345}, {577, 90}, "the window's own view"},
    };
    for (const Case& k : cases) {
        DrawnBox last;
        int lastZoom = 0;
        for (int zoom : {100, 150, 170, 200, 250, 300}) {
            const std::string name = k.view.name + "_" + std::to_string(k.size.height) + "_" + std::to_string(zoom);
            SCOPED_TRACE(name + ": " + k.why);
            const DrawnBox box = DrawnAt(k.view, k.size, 4, zoom, true, "zoom_steps_" + name + ".png");
            std::printf("%-24s drawn %d x %d\n", name.c_str(), box.width, box.height);
            if (lastZoom) {
                EXPECT_GT(box.width, last.width) << "wider than at " << lastZoom << " %";
                EXPECT_GT(box.height, last.height) << "higher than at " << lastZoom << " %";
            }
            last = box, lastZoom = zoom;
        }
    }
}

}  // namespace
}  // namespace fv
