// Loading a database and importing a CSV file as whole processes, each against its peer, in alternation:
//  - the load of a 5000-record database (about 22 MB) with four pictures per record (20 000 picture files,
//    every one there) against `cat` of the same file to /dev/null; goal: at most 4x cat;
//  - the import of a 5000-row CSV file of 20 columns through the wizard's path against the sqlite3 shell's
//    ".import" of the same file; goal: at most 0.8x sqlite3.
// The load and the import are this program started again with --load or --import: it reads the file as
// the program's load does (encoding, the own-format test, every row into the record table, each picture
// checked, the republish flags), without the windows, which take no part in the reading. Times are the
// processor times of the whole child processes (user and system), medians of the rounds with their spread
// (lowest and highest); the clock times are printed beside.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/fs/files.h"
#include "records/import_fill.h"
#include "records/record_text.h"
#include "records/state_files.h"
#include "records/text_encoding.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path Root() { return fs::temp_directory_path() / "folivex-bench-load-process"; }
std::string DatabasePath() { return (Root() / "shop.db").string(); }
std::string CsvPath() { return (Root() / "import.csv").string(); }

std::string Text(std::mt19937& rng, std::size_t n) {
    std::string t(n, ' ');
    for (char& c : t) c = char('a' + rng() % 26);
    return t;
}

void MakeFiles() {
    fs::create_directories(Root() / "pictures");
    std::mt19937 rng(7);
    auto db = std::make_unique<fv::DatabaseState>();
    db->RecordCount = fv::MaxRecords;
    int picture = 0;
    for (auto& r : db->RecordTable) {
        r.Category = "Category " + std::to_string(rng() % 12);
        for (auto& f : r.Field) f = Text(rng, 40 + rng() % 261);
        for (auto& image : r.Image) {
            image = (Root() / "pictures" / ("p" + std::to_string(picture++) + ".jpg")).string();
            if (!fs::exists(image)) fv::WriteWholeFile(image, "picture");
        }
        r.Memo = Text(rng, 500) + "\r\n" + Text(rng, 522) + "\r\n";
    }
    fv::WriteDatabaseFile(*db, DatabasePath());
    fv::WriteWholeFile((Root() / "shop.rep").string(), std::string(fv::MaxRecords, '\0'));
    std::string csv;
    for (int i = 0; i < fv::MaxRecords; ++i) {
        for (int f = 0; f < 20; ++f) csv += (f ? "," : "") + Text(rng, 10 + rng() % 60);
        csv += "\r\n";
    }
    fv::WriteWholeFile(CsvPath(), csv);
}

// The child: the load's reading of a database of the program's own.
int Load(const std::string& path) {
    std::optional<fv::DecodedText> decoded = fv::ReadDecodedFile(path);
    if (!decoded || decoded->From == fv::TextEncoding::NotText) return 2;
    fv::TextStream s(std::move(decoded->Text));
    std::int32_t declared = 0;
    if (!fv::ReadCountLine(s, declared) || !fv::OwnRecordLineAt(s.Bytes(), s.Position())) return 3;
    auto db = std::make_unique<fv::DatabaseState>();
    fv::RecordTextReader reader(s, fv::TabDelimiter);
    std::vector<std::string> missing;
    while (db->RecordCount < fv::MaxRecords &&
           fv::ReadOwnRecord(reader, db->RecordTable[std::size_t(db->RecordCount)], &missing))
        ++db->RecordCount;
    fv::ApplyRepublishBytes(*db, fv::ReadWholeFile(path.substr(0, path.size() - 3) + ".rep"));
    return db->RecordCount == fv::MaxRecords && missing.empty() ? 0 : 4;
}

// The child: the import of a CSV file as the wizard mapped it (20 columns to the 20 fields).
int Import(const std::string& path) {
    std::optional<fv::DecodedText> decoded = fv::ReadDecodedFile(path);
    if (!decoded || decoded->From == fv::TextEncoding::NotText) return 2;
    fv::TextStream s(fv::NormaliseLineEnds(decoded->Text));
    decoded.reset();
    fv::ImportMapping mapping;
    mapping.Delimiter = ',';
    mapping.FixedCategory = "Category A";
    for (int f = 0; f < 20; ++f) mapping.MapToDB[std::size_t(f)] = std::to_string(f + 1);
    const int rows = fv::CountRows(s, mapping.Delimiter);
    fv::RecordTextReader reader(s, mapping.Delimiter, fv::QuotedValues::Protected);
    const fv::ImportRoutes routes(mapping);
    auto db = std::make_unique<fv::DatabaseState>();
    while (db->RecordCount < fv::MaxRecords &&
           fv::ReadForeignRow(reader, mapping, routes, db->RecordTable[std::size_t(db->RecordCount)], nullptr))
        ++db->RecordCount;
    return db->RecordCount == rows ? 0 : 4;
}

struct Side {
    std::string name;
    std::vector<std::string> command;
    std::vector<double> cpu, clock;  // milliseconds, one per round
};

// Runs the command with its output to /dev/null and waits: false when it failed.
bool RunProcess(Side& side) {
    std::vector<char*> argv;
    for (const std::string& a : side.command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    rusage use{};
    if (::wait4(pid, &status, 0, &use) != pid) return false;
    side.clock.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    side.cpu.push_back(double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1000.0 +
                       double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1000.0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Each round runs both sides, the order turning every round; one round first that is not counted.
bool Compare(const char* title, Side ours, Side peer, double goal, int rounds) {
    std::printf("%s\n", title);
    Side* sides[2] = {&ours, &peer};
    for (int r = -1; r < rounds; ++r) {
        for (int k = 0; k < 2; ++k) {
            Side& s = *sides[(k + r + 1) % 2];
            if (!RunProcess(s)) {
                std::printf("  %s failed\n", s.name.c_str());
                return false;
            }
            if (r < 0) {
                s.cpu.pop_back();
                s.clock.pop_back();
            }
        }
    }
    for (const Side* s : sides)
        std::printf("  %-44s processor %8.2f ms (%.2f to %.2f), clock %8.2f ms (medians of %zu rounds)\n",
                    s->name.c_str(), Median(s->cpu), *std::min_element(s->cpu.begin(), s->cpu.end()),
                    *std::max_element(s->cpu.begin(), s->cpu.end()), Median(s->clock), s->cpu.size());
    const double ratio = Median(ours.cpu) / std::max(1e-9, Median(peer.cpu));
    const double clockRatio = Median(ours.clock) / std::max(1e-9, Median(peer.clock));
    std::printf("  %s / %s: %.2f x processor, %.2f x clock (goal <= %.2f x) %s\n", ours.name.c_str(),
                peer.name.c_str(), ratio, clockRatio, goal, ratio <= goal ? "reached" : "NOT reached");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--load") == 0) return Load(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--import") == 0) return Import(argv[2]);
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    MakeFiles();
    const std::string self = fs::canonical("/proc/self/exe").string();
    std::printf("database %s: %.1f MB, 20000 pictures; CSV %s: %.1f MB\n", DatabasePath().c_str(),
                double(fs::file_size(DatabasePath())) / 1e6, CsvPath().c_str(), double(fs::file_size(CsvPath())) / 1e6);
    bool ok = Compare("Load of the 5000-record database",
                      {"load (this program --load)", {self, "--load", DatabasePath()}, {}, {}},
                      {"cat of the same file", {"cat", DatabasePath()}, {}, {}}, 4.0, rounds);
    if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0) {
        std::printf("CSV import: not measured, the sqlite3 shell (Debian package sqlite3) is not installed\n");
        return ok ? 0 : 1;
    }
    ok = Compare("CSV import of 5000 rows",
                 {"import (this program --import)", {self, "--import", CsvPath()}, {}, {}},
                 {"sqlite3 .import of the same file",
                  {"sqlite3", ":memory:", ".mode csv", ".import " + CsvPath() + " cars"}, {}, {}},
                 0.8, rounds) &&
         ok;
    return ok ? 0 : 1;
}
