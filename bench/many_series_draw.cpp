// A chart of many series turned with its depth axis shown (tests/view/many_series_plot.h), painted into a
// picture as a process of its own, for the depth names bench to time.
//
//   bench_many_series_draw <paint|none> <series> <width> <height> <paints> [picture.png]
//
// "paint" builds the chart and paints it `paints` times; "none" builds and fills the same chart and paints
// nothing (the start-up to take off). With a file name the picture is saved as PNG.
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "view/many_series_plot.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s <paint|none> <series> <width> <height> <paints> [picture.png]\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    fv::ManySeriesPlot plot(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    QImage image(plot.width, plot.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (mode == "paint") plot.Draw(image, std::atoi(argv[5]));
    if (argc > 6 && !image.save(QString::fromLocal8Bit(argv[6]), "PNG")) return 1;
    return 0;
}
