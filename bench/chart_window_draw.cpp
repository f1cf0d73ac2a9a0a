// The chart window's chart of 20 fields of 5000 records drawn into a 1600 x 900 picture, as a process of
// its own (tests/view/chart_window_plot.h), for the redraw bench to time.
//
//   bench_chart_window_draw <3d|turned|2d|none> <redraws> [picture.png]
//
// "3d" is the window's own view (orthogonal 3D), "turned" a rotated view, "2d" the flat chart, and "none"
// builds and fills the chart without drawing it (the start-up to take off). Each redraw draws the whole
// chart again, as a repaint after a Rotate or Depth step does. With a file name the picture is saved as PNG.
#include <cstdlib>
#include <string>

#include "draw_program.h"
#include "view/chart_window_plot.h"

int main(int argc, char** argv) {
    return fv::bench::RunDrawProgram(argc, argv, 2, "<3d|turned|2d|none> <redraws> [picture.png]", [](char** args) {
        const std::string mode = args[0];
        fv::ChartWindowPlot plot(mode == "none" ? "3d" : mode);
        QImage image = fv::bench::WhitePicture(fv::ChartWindowPlot::Width, fv::ChartWindowPlot::Height);
        if (mode != "none") plot.Draw(image, std::atoi(args[1]));
        return image;
    });
}
