// A 500 x 500 grid drawn as a shaded surface with its contour lines on the floor of a 1920 x 1080 3D
// chart and written as PNG, against gnuplot's `png` terminal (libgd, not antialiased, as our raster canvas
// draws: `set pm3d at s`, `set contour base`, 10 levels) drawing the same grid from the same binary file to
// the same size, both as whole processes, the sides alternating round by round. Our side is this program
// run again as `bench_grid draw <data> <picture>`; gnuplot's is `gnuplot plot.gp`, start-up included.
// Goal: ours within 0.5 x gnuplot's time. `bench_grid <rounds>` sets the number of rounds.
#include <QGuiApplication>
#include <QImage>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "alternating.h"
#include "chart/extended/surface_series.h"
#include "chart/plot_panel.h"
#include "gnuplot_peer.h"
#include "view/png_file.h"
#include "view/qt_canvas.h"
#include "whole_process.h"

namespace {

constexpr int Width = 1920, Height = 1080, Side = 500;

// Side x Side doubles, row by row: waves across both directions.
void WriteData(const std::filesystem::path& path) {
    std::vector<double> y;
    y.reserve(std::size_t(Side) * Side);
    for (int x = 0; x < Side; ++x)
        for (int z = 0; z < Side; ++z) y.push_back(std::sin(x / 40.0) * std::cos(z / 55.0) + 0.3 * std::sin((x + z) / 23.0));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(y.data()), std::streamsize(y.size() * sizeof(double)));
}

std::vector<double> ReadData(const std::filesystem::path& path) {
    std::vector<double> y(std::size_t(Side) * Side);
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(y.data()), std::streamsize(y.size() * sizeof(double)));
    return y;
}

// Our side: the file into the two grid series, the chart drawn on the raster canvas, written as PNG.
int Draw(int argc, char** argv, const std::filesystem::path& data, const std::filesystem::path& out) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<double> y = ReadData(data);
    fv::PlotPanel panel(Width, Height);
    panel.SetView3D(true);
    panel.SetColor(fv::ClWhite);
    panel.SetChart3DPercent(15);
    panel.View3DOptions().SetOrthogonal(false);
    fv::TSurfaceSeries surface;
    fv::TContourSeries contour;
    auto value = [&](fv::TChartSeries*, int x, int z) { return y[std::size_t(x - 1) * Side + std::size_t(z - 1)]; };
    // Filled before they join the chart, as a bulk load does: no repaint request per point.
    for (fv::TCustom3DGridSeries* grid : {static_cast<fv::TCustom3DGridSeries*>(&surface), static_cast<fv::TCustom3DGridSeries*>(&contour)}) {
        grid->OnGetYValue = value;
        grid->FillGridValues(Side, Side);
    }
    surface.Pen.SetVisible(false);
    contour.SetYPosition(contour.MinYValue());
    panel.AddSeries(surface);
    panel.AddSeries(contour);
    surface.SetChartView3D(true);
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    bool saved = false;
    {
        fv::QtCanvas canvas(image);
        panel.Paint(canvas);
    }
    // Written by the program's PNG writer (view/png_file.h), from the picture's pixels as they are.
    fv::Bitmap picture;
    picture.Width = Width;
    picture.Height = Height;
    picture.Pixels.reserve(std::size_t(Width) * Height);
    for (int row = 0; row < Height; ++row) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(image.constScanLine(row));
        picture.Pixels.insert(picture.Pixels.end(), pixels, pixels + Width);
    }
    saved = fv::WritePngFile(picture, out.string());
    panel.RemoveSeries(contour);
    panel.RemoveSeries(surface);
    return saved ? 0 : 1;
}

std::filesystem::path GnuplotScript(const std::filesystem::path& dir, const std::filesystem::path& data, const std::filesystem::path& out) {
    auto path = dir / "plot.gp";
    std::ofstream s(path);
    s << "set terminal png size " << Width << "," << Height << "\n"
      << "set output '" << out.string() << "'\n"
      << "set contour base\nset cntrparam levels 10\nset pm3d at s\nunset surface\nunset key\n"
      << "splot '" << data.string() << "' binary array=(" << Side << "," << Side << ") format='%double' with lines\n";
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "draw") return Draw(argc, argv, argv[2], argv[3]);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 7;
    const std::filesystem::path dir = fv::bench::NewWorkDir("folivex-grid");
    const std::filesystem::path data = dir / "grid.bin", ours = dir / "surface.png", theirs = dir / "gnuplot.png";
    WriteData(data);
    const std::filesystem::path script = GnuplotScript(dir, data, theirs);
    std::printf("a %d x %d grid as a shaded surface with contours into a %d x %d PNG file as whole processes, "
                "ours against gnuplot's png terminal:\n", Side, Side, Width, Height);
    return fv::bench::RunPngRace({dir, data, ours, theirs, script, "folivex surface+contour: process, file, PNG",
                                  "gnuplot png pm3d+contour: process, file, PNG", "surface and contour to PNG / gnuplot png"},
                                 rounds);
}
