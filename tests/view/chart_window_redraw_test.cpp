// The chart window's 3D chart of 20 fields of 5000 records, drawn the fast way, against the pictures the
// drawing made before it skipped what cannot be seen: under 1 % of the pixels may differ.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <string>

#include "platform/gfx/recording_canvas.h"
#include "view/chart_window_plot.h"

namespace fv {
namespace {

class ChartWindowRedrawTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ChartWindowRedrawTest, ThePictureIsTheSameAsBefore) {
    const std::string view = GetParam();
    const QImage before(QString::fromStdString(std::string(FOLIVEX_SOURCE_DIR) + "/tests/fixtures/view/chart_window_" + view +
                                               "_20x5000.png"));
    ASSERT_FALSE(before.isNull());
    ChartWindowPlot plot(view);
    QImage now(ChartWindowPlot::Width, ChartWindowPlot::Height, QImage::Format_RGB32);
    now.fill(Qt::white);
    plot.Draw(now);
    now.save(QString::fromStdString(std::string(FOLIVEX_BINARY_DIR) + "/chart_window_" + view + "_20x5000.png"));
    ASSERT_EQ(now.size(), before.size());
    int differing = 0, coloured = 0;
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x) {
            const QRgb a = now.pixel(x, y), b = before.pixel(x, y);
            differing += (a & 0xFFFFFF) != (b & 0xFFFFFF);
            coloured += qRed(b) != qGreen(b) || qGreen(b) != qBlue(b);
        }
    const int total = now.width() * now.height();
    std::printf("%s: %d of %d pixels differ from the picture before\n", view.c_str(), differing, total);
    EXPECT_LT(differing, total / 100) << differing << " of " << total << " pixels differ";
    EXPECT_GT(coloured, total / 10) << "the reference shows the ribbons";
}

// What cannot be seen is not drawn: of the 100 000 ribbon sides of the window's view, those that later
// sides (of the same series or of the series in front) paint over whole are left out, and most of the
// rest are drawn as lines. The turned view leaves out the sides hidden within their pixel column and those
// that the two ribbons in front fill over on the screen.
TEST(ChartWindowRedrawCallsTest, HiddenRibbonSidesAreNotDrawn) {
    for (const char* view : {"3d", "turned"}) {
        SCOPED_TRACE(view);
        ChartWindowPlot plot(view);
        RecordingCanvas rec;
        plot.chart.SetBufferedDisplay(false);  // straight onto the recording canvas
        plot.chart.DrawToCanvas(rec, {0, 0, ChartWindowPlot::Width, ChartWindowPlot::Height});
        const std::size_t polygons = rec.Calls("Polygon").size();
        std::printf("%s: %zu polygons, %zu lines\n", view, polygons, rec.Calls("Polyline").size());
        const std::size_t sides = std::size_t(ChartWindowPlot::Fields) * (ChartWindowPlot::Records - 1);
        EXPECT_LT(polygons, std::string(view) == "3d" ? sides / 5 : sides * 2 / 5);
        EXPECT_GT(polygons, 100u) << "the ribbons are drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(Views, ChartWindowRedrawTest, ::testing::Values("3d", "turned"));

}  // namespace
}  // namespace fv
