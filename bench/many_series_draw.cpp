// A chart of many series turned with its depth axis shown (tests/view/many_series_plot.h), painted into a
// picture as a process of its own, for the depth names bench to time.
//
//   bench_many_series_draw <paint|none> <series> <width> <height> <paints> [picture.png]
//
// "paint" builds the chart and paints it `paints` times; "none" builds and fills the same chart and paints
// nothing (the start-up to take off). With a file name the picture is saved as PNG.
#include <cstdlib>
#include <string>

#include "draw_program.h"
#include "view/many_series_plot.h"

int main(int argc, char** argv) {
    return fv::bench::RunDrawProgram(argc, argv, 5, "<paint|none> <series> <width> <height> <paints> [picture.png]",
                                     [](char** args) {
                                         const std::string mode = args[0];
                                         fv::ManySeriesPlot plot(std::atoi(args[1]), std::atoi(args[2]), std::atoi(args[3]));
                                         QImage image = fv::bench::WhitePicture(plot.width, plot.height);
                                         if (mode == "paint") plot.Draw(image, std::atoi(args[4]));
                                         return image;
                                     });
}
