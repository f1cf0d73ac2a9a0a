// 2000 line series turned with the depth axis naming them, painted the fast way (each name measured once
// a canvas, the series' legend order and their shared clip worked out once), against the pictures the
// painting made before: the first paint and the repaint after it are the same pixel for pixel.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <string>

#include "view/many_series_plot.h"

namespace fv {
namespace {

struct Size2 {
    int width, height;
};

class ManySeriesRedrawTest : public ::testing::TestWithParam<Size2> {};

int DifferingPixels(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return differing;
}

TEST_P(ManySeriesRedrawTest, TheFirstPaintAndTheRepaintAreThePicturesOfBefore) {
    const Size2 size = GetParam();
    const std::string name = "many_series_turned_depth_2000_" + std::to_string(size.width) + "x" + std::to_string(size.height);
    const QImage before(QString::fromStdString(std::string(FOLIVEX_SOURCE_DIR) + "/tests/fixtures/view/" + name + ".png"));
    ASSERT_FALSE(before.isNull());
    ManySeriesPlot plot(2000, size.width, size.height);
    for (const int paints : {1, 2}) {
        SCOPED_TRACE(std::to_string(paints) + " paints");
        QImage now(size.width, size.height, QImage::Format_RGB32);
        now.fill(Qt::white);
        plot.Draw(now, paints);
        now.save(QString::fromStdString(std::string(FOLIVEX_BINARY_DIR) + "/" + name + "_" + std::to_string(paints) + ".png"));
        ASSERT_EQ(now.size(), before.size());
        EXPECT_EQ(DifferingPixels(now, before), 0) << "the picture differs from the one painted before";
    }
    // The reference shows the chart: many colours of the series, the names beside the depth axis.
    int coloured = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            const QRgb p = before.pixel(x, y);
            coloured += qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);
        }
    EXPECT_GT(coloured, before.width() * before.height() / 20);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ManySeriesRedrawTest, ::testing::Values(Size2{577, 170}, Size2{800, 500}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
}  // namespace fv
