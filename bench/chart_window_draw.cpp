// The chart window's chart of 20 fields of 5000 records drawn into a 1600 x 900 picture, as a process of
// its own (tests/view/chart_window_plot.h), for the redraw bench to time.
//
//   bench_chart_window_draw <3d|turned|2d|none> <redraws> [picture.png]
//
// "3d" is the window's own view (orthogonal 3D), "turned" a rotated view, "2d" the flat chart, and "none"
// builds and fills the chart without drawing it (the start-up to take off). Each redraw draws the whole
// chart again, as a repaint after a Rotate or Depth step does. With a file name the picture is saved as PNG.
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "view/chart_window_plot.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <3d|turned|2d|none> <redraws> [picture.png]\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    fv::ChartWindowPlot plot(mode == "none" ? "3d" : mode);
    QImage image(fv::ChartWindowPlot::Width, fv::ChartWindowPlot::Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (mode != "none") plot.Draw(image, std::atoi(argv[2]));
    if (argc > 3 && !image.save(QString::fromLocal8Bit(argv[3]), "PNG")) return 1;
    return 0;
}
