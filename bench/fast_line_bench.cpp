// A random walk of 1e6 points plotted as a fast line into a 1920 x 1080 picture written as PNG, against
// gnuplot's `png` terminal (libgd, drawn without antialiasing as our raster canvas draws) plotting the
// same binary file to the same size, both as whole processes, the sides alternating round by round.
//
// Our side is this program run again as `bench_fast_line draw <data> <picture>`: it starts Qt (offscreen),
// fills the series from the file (mapped into memory) before it joins a chart (a bulk load), draws the chart through
// TCustomChartPanel::CreateBitmapImage on the program's raster service (the path of its bitmap save and
// clipboard copy) and writes the picture as PNG. gnuplot's side is `gnuplot plot.gp`, its start-up
// included, as a user would run it. Goal: ours within 0.5 x gnuplot's time. `bench_fast_line <rounds>`
// sets the number of rounds; the draw command alone is the side to give a profiler. The draw command sets
// the heap's rules as the program sets them at its start (KeepHeapForLargeWork), so that the series' and
// picture's memory is faulted in as it is in the program.
#include <QGuiApplication>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "alternating.h"
#include "chart/chart.h"
#include "chart/fast_line.h"
#include "gnuplot_peer.h"
#include "records/huge_pages.h"
#include "view/png_file.h"
#include "view/qt_output.h"
#include "whole_process.h"

namespace {

constexpr int Width = 1920, Height = 1080, Points = 1000000;

// x, y pairs of doubles: x the index, y a walk of steps in [-1, 1) from a fixed sequence.
void WriteData(const std::filesystem::path& path) {
    std::vector<double> xy;
    xy.reserve(2 * Points);
    std::uint32_t seed = 12345;
    double y = 0;
    for (int i = 0; i < Points; ++i) {
        seed = seed * 1664525u + 1013904223u;
        y += double(seed >> 8) / double(1u << 23) - 1;
        xy.push_back(i);
        xy.push_back(y);
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(xy.data()), std::streamsize(xy.size() * sizeof(double)));
}

// The pairs as they are in the file, mapped into memory rather than copied out of it; null when the file
// cannot be mapped.
class MappedData {
public:
    explicit MappedData(const std::filesystem::path& path) {
        const int fd = open(path.c_str(), O_RDONLY);
        if (fd < 0) return;
        void* p = mmap(nullptr, Bytes, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        close(fd);
        if (p != MAP_FAILED) data_ = static_cast<const double*>(p);
    }
    ~MappedData() {
        if (data_) munmap(const_cast<double*>(data_), Bytes);
    }
    MappedData(const MappedData&) = delete;
    MappedData& operator=(const MappedData&) = delete;
    const double* Get() const { return data_; }

private:
    static constexpr std::size_t Bytes = 2 * std::size_t(Points) * sizeof(double);
    const double* data_ = nullptr;
};

// The chart of the plot: flat, no legend, white, the fast line filled from the file.
struct Plot {
    fv::TChart chart{nullptr};
    fv::TFastLineSeries line;

    explicit Plot(const std::filesystem::path& data) {
        chart.SetBounds(0, 0, Width, Height);
        chart.SetBufferedDisplay(false);
        chart.SetView3D(false);
        chart.Legend().SetVisible(false);
        const MappedData file(data);
        if (const double* xy = file.Get())
            for (std::size_t i = 0; i < 2 * std::size_t(Points); i += 2) line.AddPoint(xy[i], xy[i + 1]);
        chart.AddSeries(line);
    }
    ~Plot() { chart.RemoveSeries(line); }
};

std::filesystem::path GnuplotScript(const std::filesystem::path& dir, const std::filesystem::path& data, const std::filesystem::path& out) {
    auto path = dir / "plot.gp";
    std::ofstream s(path);
    s << "set terminal png size " << Width << "," << Height << "\n"
      << "set output '" << out.string() << "'\n"
      << "plot '" << data.string() << "' binary format='%double%double' with lines notitle\n";
    return path;
}

// Our side: the data file into a chart, the chart into a picture, the picture into a PNG file.
int Draw(int argc, char** argv, const std::filesystem::path& data, const std::filesystem::path& out) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    fv::KeepHeapForLargeWork();
    QGuiApplication app(argc, argv);
    fv::QtRaster raster;
    Plot plot(data);
    fv::Bitmap picture = plot.chart.CreateBitmapImage(raster, fv::ClWhite, plot.chart.ChartBounds());
    return fv::WritePngFile(picture, out.string()) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "draw") return Draw(argc, argv, argv[2], argv[3]);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 11;
    const std::filesystem::path dir = fv::bench::NewWorkDir("folivex-fastline");
    const std::filesystem::path data = dir / "walk.bin", ours = dir / "fastline.png", theirs = dir / "gnuplot.png";
    WriteData(data);
    const std::filesystem::path script = GnuplotScript(dir, data, theirs);
    std::printf("1e6 points as a line into a %d x %d PNG file as whole processes, ours against gnuplot's png terminal:\n", Width, Height);
    return fv::bench::RunPngRace({dir, data, ours, theirs, script, "folivex fast line: process, file, chart, PNG",
                                  "gnuplot png terminal: process, file, plot, PNG", "fast line to PNG / gnuplot png"},
                                 rounds);
}
