// Open then Save with no edit never loses a byte: every file the program writes back (the database, its
// settings, its republish flags, its chart file, the last-use file), taken valid, damaged at random and
// then opened and saved with every question answered Yes, is still on disk afterwards: the file itself or
// a copy kept beside it. Seeded: FOLIVEX_OPEN_SAVE_SEED replays one seed, FOLIVEX_OPEN_SAVE_RUNS sets how
// many damaged files each kind gets (a short fixed budget by default).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/folivex_form.h"
#include "app/other_program.h"
#include "app/started_program_fixture.h"
#include "chartui/window/chart_window.h"
#include "platform/fs/read_ledger.h"
#include "records/state_files.h"
#include "support/text_lines.h"

namespace fv::testing {
namespace {

std::uint32_t EnvNumber(const char* name, std::uint32_t fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::uint32_t(std::strtoul(v, nullptr, 10)) : fallback;
}

// The offset of a damage: in the first line, in the last line, or anywhere, a third of the time each.
std::size_t DamageOffset(const std::string& bytes, std::mt19937& rng) {
    if (bytes.empty()) return 0;
    const std::size_t firstEnd = std::min(bytes.size(), bytes.find('\n') == std::string::npos ? bytes.size() : bytes.find('\n') + 1);
    const std::size_t lastStart = bytes.size() >= 2 ? bytes.rfind('\n', bytes.size() - 2) : std::string::npos;
    const std::size_t from = lastStart == std::string::npos ? 0 : lastStart;
    switch (rng() % 3) {
        case 0: return rng() % firstEnd;
        case 1: return from + rng() % (bytes.size() - from);
        default: return rng() % bytes.size();
    }
}

// Bytes a damage puts in: NULs, line ends, TABs, quotes, or noise.
std::string DamageBytes(std::mt19937& rng) {
    const std::size_t n = 1 + rng() % (rng() % 4 == 0 ? 64 : 4);
    std::string bytes;
    const int kind = int(rng() % 6);
    for (std::size_t i = 0; i < n; ++i) {
        switch (kind) {
            case 0: bytes += '\0'; break;
            case 1: bytes += "\r\n"[rng() % 2]; break;
            case 2: bytes += '\t'; break;
            case 3: bytes += '"'; break;
            case 4: bytes += "\r\n\t\"\0a"[rng() % 6]; break;
            default: bytes += char(rng() % 256); break;
        }
    }
    return bytes;
}

// The offset of a byte inside a letter of two or more bytes at or after at (at itself when there is none).
std::size_t InsideALetter(const std::string& bytes, std::size_t at) {
    for (std::size_t i = at; i < bytes.size(); ++i)
        if ((static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80) return i;
    return at;
}

// The whole file in another encoding: Latin-1 (its letters of two bytes made one), UTF-16 with or without
// its mark, or UTF-8 with a mark.
std::string Reencoded(const std::string& bytes, std::mt19937& rng) {
    std::string latin;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if ((c == 0xC2 || c == 0xC3) && i + 1 < bytes.size())
            latin += char((c == 0xC3 ? 0x40 : 0) + static_cast<unsigned char>(bytes[++i]));
        else
            latin += char(c);
    }
    switch (rng() % 4) {
        case 0: return latin;
        case 1: return "\xEF\xBB\xBF" + bytes;
        default: {
            const bool mark = rng() % 2 == 0;
            std::string wide = mark ? "\xFF\xFE" : "";
            for (char c : latin) wide += std::string{c, '\0'};
            return wide;
        }
    }
}

// One to three damages: a byte flipped, bytes taken out, bytes put in, or bytes written over, anywhere or
// inside a letter of several bytes; now and then the whole file in another encoding first.
std::string DamagedBytes(std::string bytes, std::mt19937& rng) {
    if (rng() % 8 == 0) bytes = Reencoded(bytes, rng);
    const int damages = 1 + int(rng() % 3);
    for (int d = 0; d < damages; ++d) {
        std::size_t at = DamageOffset(bytes, rng);
        if (rng() % 4 == 0) at = InsideALetter(bytes, at);
        switch (rng() % 4) {
            case 0:
                if (!bytes.empty()) bytes[at] = char(bytes[at] ^ char(1 + rng() % 255));
                break;
            case 1: bytes.erase(at, 1 + rng() % 8); break;
            case 2: bytes.insert(at, DamageBytes(rng)); break;
            default: {
                const std::string over = DamageBytes(rng);
                bytes.replace(at, std::min(over.size(), bytes.size() - at), over);
            }
        }
    }
    return bytes;
}

class OpenSaveTest : public StartedProgramTest {
protected:
    void SetUp() override {
        StartedProgramTest::SetUp();
        // Records that use every slot kind: fields, pictures, a memo of several lines with quotes and TABs.
        for (int i = 0; i < 6; ++i) {
            DatabaseRecord& r = program->RecordTable[std::size_t(i)];
            r.Category = "Cat " + std::to_string(i % 2);
            for (int f = 0; f < 20; f += 3) r.Field[std::size_t(f)] = "f" + std::to_string(i * 100 + f) + " \xc3\xa9t\xc3\xa9";
            if (i % 2 == 0) r.Image[1] = "stone.gif";
            r.Memo = "line one of " + std::to_string(i) + "\r\nsaid ''so''\r\n\r\nlast";
            r.NeedsPublishing = std::uint8_t(i % 2);
        }
        program->RecordCount = 6;
        program->CurrentRecord = 1;
        program->DatabaseModified = 1;
        ASSERT_TRUE(Main().SaveDatabase());
        for (const char* name : {"folivex.db", "folivex.cfg", "folivex.rep"}) valid.push_back({name, File(name)});
        // A file no longer the program's own opens in the import wizard, which the user cancels.
        app->OnModal = [](Form& f) { f.SetModalResult(MrCancel); };
        Messages().ClearLog();
    }
    // The database's files back to the valid ones alone (the files the program ships stay).
    void RestoreValidFiles() {
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            if (entry.path().filename().string().starts_with("folivex.")) std::filesystem::remove(entry.path());
        for (const auto& [name, bytes] : valid) Write(name, bytes);
    }
    bool OnDisk(const std::string& bytes) {
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            if (entry.is_regular_file() && ReadWholeFile(entry.path()).value_or("\x01<none>") == bytes) return true;
        return false;
    }
    std::vector<std::string> Files() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            if (entry.path().filename().string().starts_with("folivex.")) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    void AnswerYes(int n = 16) {
        for (int i = 0; i < n; ++i) Messages().Answer(IdYes);
    }
    std::vector<std::pair<std::string, std::string>> valid;
};

// The files written by the program and read back whole keep nothing and ask nothing on the next save.
TEST_F(OpenSaveTest, FilesReadExactlyAreWrittenOverWithoutAWord) {
    RestoreValidFiles();
    Open("folivex.db");
    EXPECT_TRUE(Messages().Messages().empty()) << ::testing::PrintToString(Messages().Messages());
    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_TRUE(Messages().Messages().empty()) << ::testing::PrintToString(Messages().Messages());
    EXPECT_EQ(Files(), (std::vector<std::string>{"folivex.cfg", "folivex.db", "folivex.rep"}));
    for (const auto& [name, bytes] : valid) EXPECT_EQ(File(name), bytes) << name;
}

TEST_F(OpenSaveTest, ADamagedFileOfAnyKindIsOnDiskAfterOpenAndSave) {
    const std::uint32_t runs = EnvNumber("FOLIVEX_OPEN_SAVE_RUNS", 40);
    const std::uint32_t firstSeed = EnvNumber("FOLIVEX_OPEN_SAVE_SEED", 1);
    const bool one = std::getenv("FOLIVEX_OPEN_SAVE_SEED") != nullptr;
    std::printf("open-save property: seeds %u..%u (FOLIVEX_OPEN_SAVE_SEED=n replays one)\n", firstSeed,
                one ? firstSeed : firstSeed + runs - 1);
    int kept = 0;
    for (std::uint32_t seed = firstSeed; seed < firstSeed + (one ? 1 : runs); ++seed) {
        std::mt19937 rng(seed);
        const auto& [name, bytes] = valid[rng() % valid.size()];
        const std::string damaged = DamagedBytes(bytes, rng);
        RestoreValidFiles();
        Write(name, damaged);
        AnswerYes();
        Open("folivex.db");
        Main().SaveDatabase();
        // An empty file holds no bytes to lose.
        EXPECT_TRUE(damaged.empty() || OnDisk(damaged)) << "seed " << seed << ": " << name << " damaged was lost; messages "
                                     << ::testing::PrintToString(Messages().Messages());
        if (damaged != bytes) kept += File(name) != damaged;
        Messages().ClearLog();
    }
    // The damages reached something: most of them made a file that is kept aside.
    EXPECT_GT(kept, int(one ? 0 : runs / 2));
}

namespace shapes {

// The n-th occurrence (from 0) of what in bytes, after the count line.
std::size_t Nth(const std::string& bytes, const std::string& what, int n) {
    std::size_t at = bytes.find("\r\n") + 2;
    for (at = bytes.find(what, at); n > 0 && at != std::string::npos; --n) at = bytes.find(what, at + 1);
    return at;
}
std::string Replaced(std::string bytes, std::size_t at, std::size_t count, const std::string& with) {
    return at == std::string::npos ? bytes : bytes.replace(at, count, with);
}
// The memo's line break (a TAB inside the memo's quotes) of record r.
std::size_t MemoBreak(const std::string& db, int r) { return Nth(db, "of " + std::to_string(r) + "\t", 0) + 4; }
// Field 1 of record r, between its quotes.
std::size_t FieldText(const std::string& db, int r) { return Nth(db, "\"f" + std::to_string(r * 100), 0) + 1; }

std::string Latin1(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c == 0xC3 && i + 1 < utf8.size()) out += char(0x40 + static_cast<unsigned char>(utf8[++i]));
        else out += char(c);
    }
    return out;
}
std::string Utf16(const std::string& latin, bool big) {
    std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : latin) {
        const char lo = c, hi = 0;
        out += big ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
}

}  // namespace shapes

// Shapes of damage and of files the random damage does not make, each opened and saved with every
// question answered Yes: the bytes that were there are on disk afterwards.
TEST_F(OpenSaveTest, ShapesOfDamageBeyondTheRandomOnesLoseNoByte) {
    using namespace shapes;
    const std::string db = valid[0].second, cfg = valid[1].second, rep = valid[2].second;
    const std::string field300(300, 'x');
    const struct {
        const char* File;
        std::string Bytes;
        const char* Why;
    } cases[] = {
        {"folivex.db", Replaced(db, MemoBreak(db, 2), 1, "\r"), "a memo's line break a CR alone"},
        {"folivex.db", Replaced(db, MemoBreak(db, 2), 1, "\n"), "a memo's line break an LF alone"},
        {"folivex.db", Replaced(db, MemoBreak(db, 2), 1, "\r\n"), "a memo's line break a CR LF"},
        {"folivex.db", Replaced(db, MemoBreak(db, 2), 1, "\n\r"), "a memo's line break an LF CR"},
        {"folivex.db", Replaced(db, MemoBreak(db, 2), 1, "\r\r\n"), "a memo's line break CR CR LF"},
        {"folivex.db", Replaced(db, MemoBreak(db, 2), 1, "\r\n\n\r"), "a memo's line break a mix"},
        {"folivex.db", Replaced(db, MemoBreak(db, 5), 1, "\n"), "the last record's memo with an LF"},
        {"folivex.db", Replaced(db, FieldText(db, 1), 4, field300 + "y"), "a field past its 300 bytes"},
        {"folivex.db", Replaced(db, FieldText(db, 1), 4, field300.substr(1) + "\xc3\xa9"),
         "a field past its 300 bytes, a letter across the limit"},
        {"folivex.db", Replaced(db, FieldText(db, 1), 4, std::string(5000, 'm')), "a field of over 5000 bytes"},
        {"folivex.db", Replaced(db, Nth(db, "of 3", 0), 4, std::string(4990, 'm')), "a memo of more than 4999 bytes"},
        {"folivex.db", Replaced(db, Nth(db, "\xc3\xa9", 3) + 1, 1, ""), "a letter cut in the middle"},
        {"folivex.db", Replaced(db, Nth(db, "\xc3\xa9", 3) + 1, 0, std::string(1, '\0')), "a NUL inside a letter"},
        {"folivex.db", Replaced(db, Nth(db, "\xc3\xa9", 3) + 1, 0, "\r\n"), "a line end inside a letter"},
        {"folivex.db", Replaced(db, Nth(db, "\xc3\xa9", 3) + 1, 0, "\t"), "a TAB inside a letter"},
        {"folivex.db", Latin1(db), "the database in Latin-1"},
        {"folivex.db", Utf16(Latin1(db), false), "the database in UTF-16 LE with its mark"},
        {"folivex.db", Utf16(Latin1(db), true), "the database in UTF-16 BE with its mark"},
        {"folivex.db", Utf16(Latin1(db), false).substr(2), "the database in UTF-16 LE without a mark"},
        {"folivex.db", "\xEF\xBB\xBF" + db, "the database with a UTF-8 mark"},
        {"folivex.db", Replaced(Latin1(db), Nth(Latin1(db), "\xe9", 2), 1, "\x81"), "Latin-1 with a byte cp1252 leaves undefined"},
        {"folivex.cfg", Latin1(cfg), "the settings in Latin-1"},
        {"folivex.cfg", Utf16(Latin1(cfg), false), "the settings in UTF-16 LE"},
        {"folivex.cfg", "\xEF\xBB\xBF" + cfg, "the settings with a UTF-8 mark"},
        {"folivex.cfg", Replaced(cfg, cfg.find("\r\n"), 2, "\n"), "one settings line end an LF alone"},
        {"folivex.cfg", Replaced(cfg, cfg.find("\r\n", cfg.size() / 2), 2, "\r"), "one settings line end a CR alone"},
        {"folivex.cfg", cfg + "extra line\r\n", "a line after the last setting"},
        {"folivex.cfg", cfg.substr(0, cfg.size() - 2), "the settings without their last line end"},
        {"folivex.rep", rep + std::string(40, '\x01'), "flags of more records than the database holds"},
        {"folivex.rep", std::string(rep.size(), '\x07'), "flags of another program: bytes not 0 or 1"},
        {"folivex.rep", rep.substr(0, 2), "flags of fewer records"},
    };
    for (const auto& c : cases) {
        RestoreValidFiles();
        Write(c.File, c.Bytes);
        AnswerYes();
        Open("folivex.db");
        Main().SaveDatabase();
        EXPECT_TRUE(OnDisk(c.Bytes)) << c.Why << ": lost; messages " << ::testing::PrintToString(Messages().Messages());
        Messages().ClearLog();
    }
}

// The chart file is read by the chart window: one damaged, then saved with the chart, is kept first.
TEST_F(OpenSaveTest, ADamagedChartFileIsKeptBeforeTheChartIsSaved) {
    const std::uint32_t runs = EnvNumber("FOLIVEX_OPEN_SAVE_RUNS", 40) / 4 + 1;
    program->ChartModified = 1;
    ASSERT_TRUE(Main().SaveDatabase());
    const std::string chart = File("folivex.cht");
    ASSERT_NE(chart, "<missing>");
    valid.push_back({"folivex.cht", chart});
    // Read by the chart window when it shows, the chart file is read exactly: its save keeps nothing.
    RestoreValidFiles();
    Open("folivex.db");
    program->RozizAForm->Show();
    program->ChartModified = 1;
    Messages().ClearLog();
    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_TRUE(Messages().Messages().empty()) << ::testing::PrintToString(Messages().Messages());
    EXPECT_FALSE(PathExistsOnDisk(dir.File("folivex.cht.bak")));
    program->RozizAForm->Hide();
    for (std::uint32_t seed = 1; seed <= runs; ++seed) {
        std::mt19937 rng(seed);
        const std::string damaged = DamagedBytes(chart, rng);
        RestoreValidFiles();
        Write("folivex.cht", damaged);
        AnswerYes();
        Open("folivex.db");
        program->ChartModified = 1;
        Main().SaveDatabase();
        EXPECT_TRUE(damaged.empty() || OnDisk(damaged)) << "chart seed " << seed;
        Messages().ClearLog();
    }
}

}  // namespace
}  // namespace fv::testing

namespace fv::testing {
namespace {

// The last-use file, damaged at random, read at a start and written at the exit: its bytes are still on
// disk afterwards.
class LastUseOpenSaveTest : public ProgramFixture {
protected:
    void Restart() {
        program.reset();
        ASSERT_TRUE(ChangeDirectory(dir.Path()));  // where the program starts, as at the first start
        app = std::make_unique<Application>(loop);
        app->ExitHook = [this](int code) { exitCodes.push_back(code); };
        program = std::make_unique<Program>(*app);
        program->ResourceDirectory = std::string(FOLIVEX_SOURCE_DIR) + "/resources";
        app->OnModal = [](Form& f) { f.SetModalResult(MrCancel); };
        ASSERT_TRUE(Start());
        loop.AdvanceBy(5000);
    }
};

TEST_F(LastUseOpenSaveTest, ADamagedLastUseFileIsOnDiskAfterAStartAndAnExit) {
    ASSERT_TRUE(Start());
    loop.AdvanceBy(5000);
    program->FolivexForm->ExitButtonClick(nullptr);
    ASSERT_EQ(program->ProgramDirectory, dir.Path());
    const std::string lastUse = JoinPath(program->ProgramDirectory, LastUseFileName);
    const std::string valid = ReadWholeFile(lastUse).value_or("");
    ASSERT_FALSE(valid.empty());
    // The file the exit wrote is read exactly at the next start: the next exit keeps nothing.
    Restart();
    program->FolivexForm->ExitButtonClick(nullptr);
    EXPECT_FALSE(PathExistsOnDisk(lastUse + ".bak"));
    EXPECT_EQ(ReadWholeFile(lastUse), valid);
    const std::uint32_t runs = EnvNumber("FOLIVEX_OPEN_SAVE_RUNS", 40) / 5 + 1;
    for (std::uint32_t seed = 1; seed <= runs; ++seed) {
        std::mt19937 rng(seed);
        const std::string damaged = DamagedBytes(valid, rng);
        for (const auto& entry : std::filesystem::directory_iterator(program->ProgramDirectory))
            if (entry.path().filename().string().starts_with(LastUseFileName)) std::filesystem::remove(entry.path());
        ASSERT_TRUE(WriteWholeFile(lastUse, damaged));
        Restart();
        ASSERT_EQ(program->ProgramDirectory, dir.Path());
        // A folder the damage named that is not there became the root: the user picks the test's folder
        // again before the exit, which writes the database's flags there.
        program->DatabaseDirectory = dir.Path();
        ASSERT_TRUE(ChangeDirectory(dir.Path()));
        for (int i = 0; i < 16; ++i) Messages().Answer(IdYes);
        program->FolivexForm->ExitButtonClick(nullptr);
        bool onDisk = false;
        for (const auto& entry : std::filesystem::directory_iterator(program->ProgramDirectory))
            onDisk = onDisk || damaged.empty() || (entry.is_regular_file() && ReadWholeFile(entry.path()) == damaged);
        std::string listing;
        for (const auto& entry : std::filesystem::directory_iterator(program->ProgramDirectory))
            listing += entry.path().filename().string() + " ";
        EXPECT_TRUE(onDisk) << "last-use seed " << seed << ": " << listing << " exits " << exitCodes.size()
                            << ::testing::PrintToString(Messages().Messages()) << " now "
                            << ::testing::PrintToString(ReadWholeFile(lastUse).value_or("")) << " damaged "
                            << ::testing::PrintToString(damaged);
    }
}

}  // namespace
}  // namespace fv::testing

namespace fv::testing {
namespace {

// Two copies of the program started in one folder, each leaving in turn: the last-use file each exit
// writes holds the same bytes (the same database, folder and settings), so no exit loses a byte and none
// keeps a copy; many such pairs leave no pile of kept files.
TEST_F(LastUseOpenSaveTest, TwoCopiesLeavingInTurnKeepNoCopiesOfTheSameBytes) {
    ASSERT_TRUE(Start());
    loop.AdvanceBy(5000);
    for (int pair = 0; pair < 3; ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        OtherProgram other(program->ResourceDirectory);
        ASSERT_TRUE(other.Start());
        other.program.FolivexForm->ExitButtonClick(nullptr);
        ASSERT_TRUE(ChangeDirectory(dir.Path()));
        const std::string written = ReadWholeFile(JoinPath(program->ProgramDirectory, LastUseFileName)).value_or("");
        ASSERT_FALSE(written.empty()) << "the other copy wrote it";
        program->FolivexForm->ExitButtonClick(nullptr);
        const std::optional<std::string> now = ReadWholeFile(JoinPath(program->ProgramDirectory, LastUseFileName));
        EXPECT_EQ(now, written) << "the same bytes\n" << LineDifferences(written, now.value_or(""));
        Restart();
    }
    std::string kept;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        if (entry.path().filename().string().starts_with(std::string(LastUseFileName) + ".")) kept += entry.path().filename().string() + " ";
    EXPECT_EQ(kept, "");
}

}  // namespace
}  // namespace fv::testing
