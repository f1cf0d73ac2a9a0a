// The import's reading of 5000 rows from an ODBC source (SQLite through its ODBC driver): through the
// reading process that the kernel holds to reading, against the driver run in the program's own process,
// each as a whole process (start, connect, read every row within the dialog's limits, walk every value),
// sides alternated. Goal: the reading process within 1.2 x of reading in the program's own process.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "alternating.h"
#include "platform/db/odbc.h"
#include "whole_process.h"

namespace {

constexpr int Rows = 5000;
constexpr const char* Source = "FolivexBench";

void UseIni(const std::string& dir) {
    ::setenv("ODBCSYSINI", dir.c_str(), 1);
    ::setenv("ODBCINI", (dir + "/odbc.ini").c_str(), 1);
}

// Reads every row as the dialog does (its limits: a database's rows, a memo's bytes) and walks the values.
int Read(const std::string& dir, bool throughChild) {
    UseIni(dir);
    fv::OdbcConnection c;
    std::string error;
    if (!c.Connect(Source, "", "", &error, throughChild ? fv::OdbcAccess::Reading : fv::OdbcAccess::Writing)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    fv::OdbcQuery q;
    if (!q.Open(c, "select * from people", &error, {32000, 32000})) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::size_t bytes = 0;
    for (q.First(); !q.Eof(); q.Next())
        for (int col = 0; col < q.ColumnCount(); ++col) bytes += q.Value(col).value_or("").size();
    return q.RecordCount() == Rows && bytes > 0 ? 0 : 1;
}

std::string Driver() {
    for (const char* dir : {"/usr/lib/x86_64-linux-gnu/odbc", "/usr/lib/aarch64-linux-gnu/odbc", "/usr/lib/odbc"}) {
        const std::string path = std::string(dir) + "/libsqlite3odbc.so";
        if (std::filesystem::exists(path)) return path;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "child") return Read(argv[2], true);
    if (argc == 3 && std::string(argv[1]) == "here") return Read(argv[2], false);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    const std::string driver = Driver();
    if (driver.empty()) {
        std::printf("The SQLite ODBC driver (libsqliteodbc) is not installed: nothing to time.\n");
        return 1;
    }
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("folivex-odbc-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string database = (dir / "source.sqlite").string();
    std::ofstream(dir / "odbcinst.ini") << "[SQLite3]\nDriver=" << driver << "\n";
    std::ofstream(dir / "odbc.ini") << "[" << Source << "]\nDriver=SQLite3\nDatabase=" << database << "\n";
    UseIni(dir.string());
    {
        fv::OdbcConnection writer;
        std::string error;
        bool ok = writer.Connect(Source, "", "", &error) &&
                  writer.Execute("CREATE TABLE people(id INTEGER PRIMARY KEY, name TEXT, email TEXT, city TEXT, "
                                 "born TEXT, score REAL, notes TEXT)", &error) &&
                  writer.Execute("INSERT INTO people(name, email, city, born, score, notes) "
                                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                                     std::to_string(Rows) + ") SELECT 'Person ' || i, 'p' || i || '@example.org', "
                                     "'City ' || (i % 97), date('1950-01-01', '+' || (i * 3) || ' days'), i * 1.25, "
                                     "printf('%.*c', 60 + i % 80, 'x') FROM n", &error);
        if (!ok) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    const std::string self = fv::bench::OwnProgram();
    bool failed = false;
    // The pages each run faulted in (its processes' minor faults): a count the machine's load does not
    // change, where a page's first touch, in a new process above all, is much of the cost.
    std::vector<double> faults[2];
    const auto run = [&](const char* side, std::vector<double>& counted) {
        rusage before{}, after{};
        getrusage(RUSAGE_CHILDREN, &before);
        failed |= !fv::bench::RunWholeProcess({self, side, dir.string()});
        getrusage(RUSAGE_CHILDREN, &after);
        counted.push_back(double(after.ru_minflt - before.ru_minflt));
    };
    std::vector<fv::bench::TimedSide> sides = {
        {"read through the reading process (whole process)", [&] { run("child", faults[0]); }},
        {"read with the driver in the process (whole process)", [&] { run("here", faults[1]); }},
    };
    fv::bench::RunAlternating(sides, rounds);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::printf("ODBC import of %d rows, %d rounds:\n", Rows, rounds);
    fv::bench::PrintSides(sides);
    // The warm-up round is counted too: the medians are of every run.
    std::printf("  pages faulted in, median of the runs: through the reading process %.0f, in the process %.0f\n",
                fv::bench::MedianOf(faults[0]), fv::bench::MedianOf(faults[1]));
    if (failed) {
        std::printf("A reading failed: no verdict.\n");
        return 1;
    }
    fv::bench::PrintRatio("ODBC import of 5000 rows: through the reading process / in the process", sides[0].Median(),
                          sides[1].Median(), 1.2);
    const double clockRatio = sides[1].ClockMedian() > 0 ? sides[0].ClockMedian() / sides[1].ClockMedian() : 0;
    std::printf("ODBC import of 5000 rows, time on the clock: %.3f x (goal <= 1.20 x) %s\n", clockRatio,
                clockRatio <= 1.2 ? "reached" : "NOT reached");
    return 0;
}
