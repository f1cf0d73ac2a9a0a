// The large database of the load and publish benchmarks: 5000 records with four pictures each (every
// picture a small file of its own), a published site of such a database, and the program started
// headless in a folder, as a bench child runs it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/startup.h"
#include "platform/app/application.h"
#include "platform/core/headless_loop.h"
#include "platform/fs/files.h"
#include "program/program.h"
#include "random_text.h"
#include "records/record_text.h"

namespace fv::bench {

// The database file "folivex.db" and its pictures (in "pictures") in the folder.
inline void MakePictureDatabase(const std::filesystem::path& dir) {
    std::mt19937 rng(7);
    auto db = std::make_unique<fv::DatabaseState>();
    db->RecordCount = fv::MaxRecords;
    const std::filesystem::path pictures = dir / "pictures";
    std::filesystem::create_directories(pictures);
    const std::string gif = *fv::ReadWholeFile(std::string(FOLIVEX_SOURCE_DIR) + "/resources/qlxb.gif");
    int n = 0;
    for (auto& r : db->RecordTable) {
        r.Category = "Category " + std::to_string(rng() % 12);
        for (auto& f : r.Field) f = RandomText(rng, 40 + rng() % 261);
        for (auto& i : r.Image) {
            i = (pictures / ("p" + std::to_string(n++) + ".gif")).string();
            fv::WriteWholeFile(i, gif);
        }
        r.Memo = RandomText(rng, 500) + "\r\n" + RandomText(rng, 522) + "\r\n";
    }
    fv::WriteDatabaseFile(*db, (dir / "folivex.db").string());
}

// A published site in the folder: a detail page and four pictures a record, and the site's other pages.
inline void MakePublishedSite(const std::filesystem::path& site) {
    std::filesystem::create_directories(site);
    const std::string page(2000, 'x');
    for (int r = 1; r <= fv::MaxRecords; ++r) {
        fv::WriteWholeFile((site / ("qlx_1_" + std::to_string(r) + ".htm")).string(), page);
        for (int i = 1; i <= fv::ImageCount; ++i)
            fv::WriteWholeFile((site / ("qlx1_" + std::to_string(r) + "_" + std::to_string(i) + ".gif")).string(), "GIF89a");
    }
    for (const char* name : {"qlx_index.htm", "qlx_frm1.htm", "qlx_frm2.htm", "qlx_search.htm"})
        fv::WriteWholeFile((site / name).string(), page);
}

// The program as a bench child runs it: headless, its clock run by hand, an exit ending the process.
// It is made in the folder it starts in.
struct HeadlessProgram {
    explicit HeadlessProgram(const std::filesystem::path& dir) : entered(fv::ChangeDirectory(dir.string())) {}
    bool entered;
    fv::HeadlessLoop loop{true};
    fv::Application app{loop};
    fv::Program program{app};
    // Starts it: 0, or the child's exit code for what failed.
    int Start() {
        if (!entered) return 2;
        app.ExitHook = [](int code) { std::exit(code); };
        program.ResourceDirectory = std::string(FOLIVEX_SOURCE_DIR) + "/resources";
        return fv::StartProgram(program) ? 0 : 3;
    }
};

}  // namespace fv::bench
