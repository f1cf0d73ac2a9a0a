// Loading a 5000-record database with 20 000 pictures (four a record, each a small file of its own) as the
// program does at start, against `cat` of the database file, both as whole processes, the sides
// alternating round by round.
//
// Our side is this program run again as `bench_load load <folder>`: it starts the program headless (every
// form of the start-up made, the toolkit-free model on the headless loop with its clock run by hand, so
// the splash's four seconds pass at once), lets the main window's load timer load "folivex.db" from the
// start folder, and ends when the records are in. The database is first saved by the program (`bench_load
// save <folder> <site>`) with its configuration naming a publish folder that holds a published site of
// 25 000 files, as a user's database is after a publish: the load reads that configuration too.
// `bench_load start <folder>` is the same start in an
// empty folder, ended before the load: printed beside for scale, not taken off. Goal: the load within
// 4 x `cat` of the file.
//
// Then the import of a 5000-row CSV file of 20 columns through the wizard's path (`bench_load import
// <file>`: the load's steps for a foreign file and what the wizard's Import button starts, see Import),
// against the sqlite3 shell's ".import" of the same file into a database in
// memory, both as whole processes in alternation. Goal: at most 0.8 x sqlite3. Printed beside for scale,
// not in the ratio: the whole program started headless and the import done by its own clicks (Open, the
// file, the wizard's Import), `bench_load import-in-program <folder>`.
// `bench_load <rounds>` sets the number of rounds; `bench_load prepare` makes the folder and leaves it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "alternating.h"
#include "app/db_setup_form.h"
#include "app/folivex_form.h"
#include "app/startup.h"
#include "gnuplot_peer.h"
#include "import/import_wizard_form.h"
#include "picture_database.h"
#include "platform/app/application.h"
#include "platform/core/headless_loop.h"
#include "platform/fs/files.h"
#include "platform/ui/bit_btn.h"
#include "platform/ui/button.h"
#include "platform/ui/file_list_box.h"
#include "publish/publish_setup_form.h"
#include "program/program.h"
#include "records/huge_pages.h"
#include "records/import_fill.h"
#include "records/record_text.h"
#include "records/text_encoding.h"
#include "whole_process.h"

namespace {

// The CSV file of the import: 5000 rows of 20 columns.
void MakeCsv(const std::filesystem::path& file) {
    std::mt19937 rng(11);
    std::string csv;
    for (int i = 0; i < fv::MaxRecords; ++i) {
        for (int f = 0; f < 20; ++f) csv += (f ? "," : "") + fv::bench::RandomText(rng, 10 + rng() % 60);
        csv += "\r\n";
    }
    fv::WriteWholeFile(file.string(), csv);
}

// The import's side: the steps the load takes for a foreign text file, through the same functions: the
// file read and decoded, found not to be the program's own, its line ends made one and its delimiter
// guessed (then the wizard shows; the user's time there is not timed), and what the wizard's Import
// button starts: the mapping checked against the source's columns, the rows counted under the delimiter
// and each read into its place in the record table as the wizard mapped it (the 20 columns to the 20
// fields, a fixed category), and the category list completed.
int Import(const std::string& path) {
    std::optional<fv::DecodedText> decoded = fv::ReadDecodedFile(path);
    if (!decoded || decoded->From == fv::TextEncoding::NotText) return 2;
    fv::TextStream file(std::move(decoded->Text));
    decoded.reset();
    std::int32_t declared = 0;
    if (fv::ReadCountLine(file, declared) && fv::OwnRecordLineAt(file.Bytes(), file.Position())) return 3;
    fv::TextStream foreign(fv::NormaliseLineEnds(file.TakeBytes()));
    const fv::DelimiterChoice guess = fv::DelimiterGuess(foreign);
    std::array<std::string, fv::TImportWizardForm::Columns> mapTo;
    for (int f = 0; f < 20; ++f) mapTo[std::size_t(f)] = std::to_string(f + 1);
    // The Import button's survey of the rows serves the load's count after it.
    const fv::RowSurvey survey = fv::SurveyRows(foreign.Bytes(), guess.Code);
    if (fv::MappingClash(mapTo, "0", survey.MostColumns)) return 5;
    fv::ImportMapping mapping;
    mapping.Delimiter = guess.Code;
    mapping.FixedCategory = "Category A";
    mapping.MapToDB = mapTo;
    mapping.OverflowFields = "21,22,23,24, + All extra columns";
    const int rows = survey.Rows;
    fv::RecordTextReader reader(foreign, mapping.Delimiter, fv::QuotedValues::Protected);
    const fv::ImportRoutes routes(mapping);
    auto db = std::make_unique<fv::DatabaseState>();
    const fv::HeapGrowthInHugePages heap(foreign.Size());
    std::vector<std::string> missingImages;
    while (db->RecordCount < fv::MaxRecords &&
           fv::ReadForeignRow(reader, mapping, routes, db->RecordTable[std::size_t(db->RecordCount)], &missingImages))
        ++db->RecordCount;
    const std::vector<std::string> list = fv::ListWithImportedCategories({"Category A", ""}, *db, 0, db->RecordCount);
    return db->RecordCount == rows && rows == fv::MaxRecords && list.size() == 2 ? 0 : 4;
}

// Our side: the program started headless in the folder, until its first load has put the records in.
// With `publishTo`, the loaded database is then given that publish folder and saved, as a user's database
// is after its site was published: the database file again, with its configuration beside it.
// The timed sides end the process as the program's own exit does (std::exit through the application's
// exit hook): the program never takes its forms and its record table apart, so the child does not either;
// freeing the table's texts one by one is no part of a start or a load.
int Load(const std::filesystem::path& dir, bool load, const std::string& publishTo = {}) {
    fv::bench::HeadlessProgram started(dir);
    if (const int failed = started.Start()) return failed;
    fv::HeadlessLoop& loop = started.loop;
    fv::Program& program = started.program;
    if (!load) std::exit(0);
    const bool loaded = loop.RunUntil([&] { return program.FolivexForm->Visible() && !program.IsLoading && program.RecordCount > 0; }, 60000);
    if (!loaded || program.RecordCount != fv::MaxRecords) return 4;
    if (publishTo.empty()) std::exit(0);
    if (!program.PublishSetupForm->PublishDirectory->SetDirectory(publishTo)) return 5;
    return program.FolivexForm->SaveDatabase() ? 0 : 6;
}

// For scale: the program started headless in the folder (its first load finds no database), then the
// user's import: Open, the file "import.db" (the CSV file) chosen in the setup dialog, the wizard's Import
// button on the mapping it offers. Ends when the records are in.
int ImportInProgram(const std::filesystem::path& dir) {
    fv::bench::HeadlessProgram started(dir);
    if (const int failed = started.Start()) return failed;
    fv::HeadlessLoop& loop = started.loop;
    fv::Application& app = started.app;
    fv::Program& program = started.program;
    if (!loop.RunUntil([&] { return program.FolivexForm->Visible() && !program.IsLoading; }, 60000)) return 4;
    bool wizardShown = false;
    app.OnModal = [&](fv::Form& f) {
        if (&f == program.DBSetupForm) {
            fv::TDBSetupForm& setup = *program.DBSetupForm;
            setup.FileListBox->UserSelect(setup.FileListBox->IndexOf("import.db"));
            setup.SelectButton->Click();
        } else if (&f == program.ImportWizardForm) {
            wizardShown = true;
            program.ImportWizardForm->GoImportButton->Click();
        }
    };
    program.FolivexForm->OpenButton->Click();
    const bool imported = loop.RunUntil([&] { return !program.IsLoading; }, 60000);
    return imported && wizardShown && program.RecordCount == fv::MaxRecords ? 0 : 5;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "load") return Load(argv[2], true);
    if (argc == 3 && std::string(argv[1]) == "start") return Load(argv[2], false);
    if (argc == 4 && std::string(argv[1]) == "save") return Load(argv[2], true, argv[3]);
    if (argc == 3 && std::string(argv[1]) == "import") return Import(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "import-in-program") return ImportInProgram(argv[2]);
    // "prepare": the database, its pictures and its published site are made and saved, and left in place
    // for a profiler to run the children on ("load <folder>", "start <folder>/empty").
    const bool prepareOnly = argc > 1 && std::string(argv[1]) == "prepare";
    const int rounds = argc > 1 && !prepareOnly ? std::atoi(argv[1]) : 11;
    const std::filesystem::path dir = fv::bench::NewWorkDir("folivex-load"), empty = dir / "empty";
    std::filesystem::create_directories(empty);
    fv::bench::MakePictureDatabase(dir);
    const std::string self = fv::bench::OwnProgram(), file = (dir / "folivex.db").string();
    // The database as a user has it once its site is published: saved with its configuration, which
    // names the publish folder holding the site.
    fv::bench::MakePublishedSite(dir / "site");
    bool failed = !fv::bench::RunWholeProcess({self, "save", dir.string(), (dir / "site").string()});
    if (failed) std::printf("the database could not be saved with its publish folder\n");
    if (prepareOnly) {
        std::printf("prepared %s\n", dir.c_str());
        return failed ? 1 : 0;
    }
    std::vector<fv::bench::TimedSide> sides = {
        {"folivex: start and load (whole process)", [&] { failed |= !fv::bench::RunWholeProcess({self, "load", dir.string()}); }},
        {"cat of the database file", [&] { failed |= !fv::bench::RunWholeProcess({"cat", file}); }},
        {"folivex: start only, no load (for scale)", [&] { failed |= !fv::bench::RunWholeProcess({self, "start", empty.string()}); }},
    };
    std::printf("loading a %d-record database of %ju bytes with %d pictures and its configuration, its publish folder "
                "holding %ju files, as whole processes, against cat of the database file:\n",
                fv::MaxRecords, std::uintmax_t(std::filesystem::file_size(file)), fv::MaxRecords * fv::ImageCount,
                std::uintmax_t(std::distance(std::filesystem::directory_iterator(dir / "site"), {})));
    fv::bench::RunAlternating(sides, rounds);
    fv::bench::PrintSides(sides);
    fv::bench::PrintRatio("start and load / cat (processor)", sides[0].Median(), sides[1].Median(), 4);
    fv::bench::PrintRatio("start and load / cat (clock)", sides[0].ClockMedian(), sides[1].ClockMedian(), 4);
    if (failed) std::printf("a side failed (the load did not put every record in, or cat failed)\n");

    const std::filesystem::path csv = dir / "import.csv";
    MakeCsv(csv);
    bool importFailed = false;
    // The program's side for scale opens the file from a folder of its own, under a name its file list shows.
    const std::filesystem::path importer = dir / "importer";
    std::filesystem::create_directories(importer);
    std::filesystem::create_hard_link(csv, importer / "import.db");
    if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0) {
        std::printf("CSV import: not measured, the sqlite3 shell (Debian package sqlite3) is not installed\n");
    } else {
        std::vector<fv::bench::TimedSide> imports = {
            {"folivex: import through the wizard's path", [&] { importFailed |= !fv::bench::RunWholeProcess({self, "import", csv.string()}); }},
            {"sqlite3 .import of the same file", [&] {
                 importFailed |= !fv::bench::RunWholeProcess({"sqlite3", ":memory:", ".mode csv", ".import " + csv.string() + " cars"});
             }},
            {"folivex: start, then Open and Import (for scale)", [&] {
                 importFailed |= !fv::bench::RunWholeProcess({self, "import-in-program", importer.string()});
             }},
        };
        std::printf("importing a CSV file of %d rows and 20 columns, %ju bytes, as whole processes, against sqlite3 .import:\n",
                    fv::MaxRecords, std::uintmax_t(std::filesystem::file_size(csv)));
        fv::bench::RunAlternating(imports, rounds);
        fv::bench::PrintSides(imports);
        fv::bench::PrintRatio("import / sqlite3 .import (processor)", imports[0].Median(), imports[1].Median(), 0.8);
        fv::bench::PrintRatio("import / sqlite3 .import (clock)", imports[0].ClockMedian(), imports[1].ClockMedian(), 0.8);
        if (importFailed) std::printf("a side failed (the import did not read every row, or sqlite3 failed)\n");
    }
    if (!std::getenv("FOLIVEX_KEEP_BENCH_FILES")) std::filesystem::remove_all(dir);
    return failed || importFailed ? 1 : 0;
}
