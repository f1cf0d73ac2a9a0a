// A damaged database file opened and saved: the records of its sound lines are loaded, the damaged lines
// named, the save writes no question and keeps the damaged file beside the database before it writes the
// database over it; the database then opens again without a word.
#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/folivex_form.h"
#include "app/started_program_fixture.h"
#include "records/damaged_database.h"
#include "records/record_text.h"
#include "records/text_encoding.h"
#include "support/damaged_database_lines.h"

namespace fv::testing {
namespace {

// Record line i as the writer writes it, and 64 bytes of noise (a NUL at byte 10 when asked) without a
// line end: the noise damages one line.
std::string Line(int i) { return RecordLine(i); }
std::string Noise(bool withNul) {
    std::string noise = NoiseBytes(777, withNul);
    std::replace(noise.begin(), noise.end(), '\n', 'x');
    return noise;
}

// While it lives, this thread reaches files as a user without privileges (root writes in any folder).
struct AsAnotherUser {
    AsAnotherUser() : previous(::setfsuid(65534)) {}
    ~AsAnotherUser() { ::setfsuid(previous); }
    int previous;
};

class DamagedDatabaseTest : public StartedProgramTest {
protected:
    void SetUp() override {
        StartedProgramTest::SetUp();
        // The database's settings file is there: the only word of the load is about the damage.
        ASSERT_TRUE(Main().SaveDatabase());
        for (int i = 1; i <= 20; ++i) sound += Line(i) + "\r\n";
        sound = "20\r\n" + sound;
    }
    // The database file as the writer writes the records of the lines kept.
    static std::string Written(const std::vector<int>& records) {
        std::string b = std::to_string(records.size()) + "\r\n";
        for (int r : records) b += Line(r) + "\r\n";
        return b;
    }
    std::string sound;
};

TEST_F(DamagedDatabaseTest, TheSoundRecordsAreLoadedSavedAndTheDamagedFileKept) {
    const std::size_t line9 = sound.find(Line(8)), line10 = sound.find(Line(9));
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<int> records;  // the records read, by their number in the sound file
        std::string lines;         // the damaged lines the message names
    };
    std::vector<int> all(20), but8, but8and9, but20;
    for (int i = 0; i < 20; ++i) all[std::size_t(i)] = i + 1;
    std::copy_if(all.begin(), all.end(), std::back_inserter(but8), [](int r) { return r != 8; });
    std::copy_if(all.begin(), all.end(), std::back_inserter(but8and9), [](int r) { return r != 8 && r != 9; });
    std::copy_if(all.begin(), all.end(), std::back_inserter(but20), [](int r) { return r != 20; });
    const Case cases[] = {
        {"64 bytes of noise holding a NUL in the middle of record 8",
         std::string(sound).insert(line9 + 40, Noise(true)), but8, "line 9 is"},
        {"64 bytes of noise without a NUL", std::string(sound).insert(line9 + 40, Noise(false)), but8, "line 9 is"},
        {"a file cut in the memo of its last record", sound.substr(0, sound.size() - 6), but20, "line 21 is"},
        {"NUL bytes over the line end between records 8 and 9",
         std::string(sound).replace(line10 - 20, 64, std::string(64, '\0')), but8and9, "line 9 is"},
        {"a count line that is no number", "2O" + sound.substr(2), all, "line 1 is"},
    };
    for (const Case& c : cases) {
        Write("folivex.db", c.bytes);
        RemoveFile(dir.File("folivex.db.damaged"));
        // The flags file of the last case's records is not this file's: gone, it is not kept at the save.
        RemoveFile(dir.File("folivex.rep"));
        Messages().ClearLog();
        Open("folivex.db");
        ASSERT_EQ(program->RecordCount, int(c.records.size())) << c.what;
        for (std::size_t k = 0; k < c.records.size(); ++k) {
            const DatabaseRecord& r = program->RecordTable[k];
            const int i = c.records[k];
            EXPECT_EQ(r.Category, "Cat " + std::to_string(i % 3)) << c.what << ", record " << k + 1;
            EXPECT_EQ(r.Field[0], "f" + std::to_string(i * 100)) << c.what << ", record " << k + 1;
            EXPECT_EQ(r.Memo, "memo " + std::to_string(i) + "\r\ncaf\xC3\xA9") << c.what << ", record " << k + 1;
        }
        const std::string said = std::string("The database file 'folivex.db' is damaged: ") + c.lines +
                                 " cut short or holds bytes that no record line holds" +
                                 (c.lines == "line 1 is" ? " (line 1 is the record count)" : "") +
                                 ", so it was left out. The " + std::to_string(c.records.size()) +
                                 " records of the other lines have been loaded. Saving the database first keeps the "
                                 "damaged file as 'folivex.db.damaged'.";
        EXPECT_EQ(Messages().Messages(), std::vector<std::string>{said}) << c.what;
        EXPECT_EQ(program->DatabaseModified, 1) << c.what << ": the file on disk is not what is loaded";

        // No question: the file is the program's own. An unanswered question would throw.
        Messages().ClearLog();
        ASSERT_TRUE(Main().SaveDatabase()) << c.what;
        EXPECT_TRUE(Messages().Messages().empty()) << c.what << ": " << Messages().Messages().front();
        EXPECT_TRUE(File("folivex.db.damaged") == c.bytes) << c.what << ": the damaged file is kept as it was";
        EXPECT_TRUE(File("folivex.db") == Written(c.records)) << c.what;

        // Sound now: it opens without a word, and the next save keeps nothing more.
        Open("folivex.db");
        EXPECT_EQ(program->RecordCount, int(c.records.size())) << c.what;
        EXPECT_TRUE(Messages().Messages().empty()) << c.what << ": " << Messages().Messages().front();
        program->DatabaseModified = 1;
        ASSERT_TRUE(Main().SaveDatabase()) << c.what;
        EXPECT_FALSE(PathExistsOnDisk(dir.File("folivex.db.damaged2"))) << c.what;
    }
}

// Damage over the start of a database of 250 records (where the record count stands) and line ends of
// every kind, through the load and the save: the records read against those intact in the file, the
// message, and the file on disk after the save. A save never leaves fewer readable records on disk than
// the file held without keeping the file first.
// A file of other line ends, which the save does not write back byte for byte, is kept as well.
TEST_F(DamagedDatabaseTest, DamageAtTheStartAndMixedLineEndsThroughTheLoadAndTheSave) {
    constexpr int Records = 250;
    std::vector<std::string> lines{std::to_string(Records)};
    for (int i = 1; i <= Records; ++i) lines.push_back(Line(i));
    // The file with each line ended as end(k) says (k from 0, the count line).
    const auto joined = [&](const std::function<const char*(std::size_t)>& end) {
        std::string b;
        for (std::size_t k = 0; k < lines.size(); ++k) b += lines[k] + end(k);
        return b;
    };
    const std::string written = joined([](std::size_t) { return "\r\n"; });
    std::vector<int> all, but1, after4k;
    for (int i = 1; i <= Records; ++i) {
        all.push_back(i);
        if (i > 1) but1.push_back(i);
        // Intact after 4 KB of NULs: the records whose lines start at or after byte 4096.
        if (written.find(Line(i) + "\r\n") >= 4096) after4k.push_back(i);
    }
    ASSERT_GT(after4k.size(), 200u);
    ASSERT_LT(after4k.size(), std::size_t(Records));
    const std::string noise = Noise(false);
    const auto damaged = [&](const std::vector<int>& records, bool firstKept) {
        return DamagedDatabaseMessage("folivex.db", {1}, int(records.size()), "folivex.db.damaged", firstKept);
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<int> records;  // the records read, by their number in the written file
        std::string said;          // the load's one message; empty: none
        bool kept;                 // the save keeps the file as it was first
    };
    const Case cases[] = {
        {"a file of NUL bytes only", std::string(written.size(), '\0'), {},
         NotTextMessage("folivex.db") + " Saving the database first keeps the file as 'folivex.db.damaged'.", true},
        {"NUL bytes over the count line and its line end", std::string(5, '\0') + written.substr(5), all,
         damaged(all, true), true},
        {"64 NUL bytes at the start", std::string(64, '\0') + written.substr(64), but1, damaged(but1, false), true},
        {"64 bytes of noise at the start", noise + written.substr(64), but1, damaged(but1, false), true},
        {"4 KB of NUL bytes at the start", std::string(4096, '\0') + written.substr(4096), after4k,
         damaged(after4k, false), true},
        // A byte over the count line's LF: the count line ends at its CR, and record 1 is whole after it.
        {"a NUL over the count line's LF", std::string("250\r\0", 5) + written.substr(5), all,
         DamagedDatabaseMessage("folivex.db", {2}, Records, "folivex.db.damaged", false, {2}), true},
        {"noise over the count line's LF", "250\r\x01" + written.substr(5), all,
         DamagedDatabaseMessage("folivex.db", {2}, Records, "folivex.db.damaged", false, {2}), true},
        {"noise over the count line's CR", "250\x01\n" + written.substr(5), all, damaged(all, false), true},
        {"a NUL over the LF after record 7", [&] {
             std::string b = written;
             b[b.find(Line(8)) - 1] = '\0';
             return b;
         }(), all, DamagedDatabaseMessage("folivex.db", {9}, Records, "folivex.db.damaged", false, {9}), true},
        {"one LF alone among CR LF line ends", joined([](std::size_t k) { return k == 127 ? "\n" : "\r\n"; }), all, "",
         false},
        {"a third each of CR LF, LF and CR line ends",
         joined([](std::size_t k) { return k % 3 == 0 ? "\r\n" : k % 3 == 1 ? "\n" : "\r"; }), all, "", false},
        {"LF line ends", joined([](std::size_t) { return "\n"; }), all, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("folivex.db", c.bytes);
        RemoveFile(dir.File("folivex.db.damaged"));
        RemoveFile(dir.File("folivex.rep"));  // the last case's flags, not this file's
        Messages().ClearLog();
        Open("folivex.db");
        ASSERT_EQ(program->RecordCount, int(c.records.size()));
        for (std::size_t k = 0; k < c.records.size(); ++k) {
            const DatabaseRecord& r = program->RecordTable[k];
            const int i = c.records[k];
            ASSERT_EQ(r.Field[0], "f" + std::to_string(i * 100)) << "record " << k + 1;
            ASSERT_EQ(r.Memo, "memo " + std::to_string(i) + "\r\ncaf\xC3\xA9") << "record " << k + 1;
        }
        EXPECT_EQ(Messages().Messages(), c.said.empty() ? std::vector<std::string>() : std::vector<std::string>{c.said});

        // No question: an unanswered one would throw. A file the load named as damaged is kept as it said;
        // one of other line ends, not written back byte for byte, is kept too, and the save says so.
        Messages().ClearLog();
        program->DatabaseModified = 1;
        ASSERT_TRUE(Main().SaveDatabase());
        if (c.kept)
            EXPECT_TRUE(Messages().Messages().empty()) << Messages().Messages().front();
        else
            EXPECT_EQ(Messages().Messages(),
                      std::vector<std::string>{"The save writes over files that were not read whole as they stand "
                                               "on disk, so it first keeps 'folivex.db' as 'folivex.db.damaged'."});
        EXPECT_TRUE(File("folivex.db") == Written(c.records)) << File("folivex.db").substr(0, 20);
        EXPECT_TRUE(File("folivex.db.damaged") == c.bytes) << "the file as it was, kept first";
    }
}

// Every damaged load keeps its own file at the save, never over one kept before: ".damaged", then
// ".damaged2", ".damaged3"; a second save after one load keeps nothing more.
TEST_F(DamagedDatabaseTest, EachDamagedLoadKeepsItsFileUnderANameOfItsOwn) {
    const std::string names[] = {"folivex.db.damaged", "folivex.db.damaged2", "folivex.db.damaged3"};
    std::vector<std::string> damagedFiles;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(names[round]);
        std::string bytes = sound;
        bytes.insert(bytes.find(Line(5 + round)) + 30, NoiseBytes(900 + round, true));
        damagedFiles.push_back(bytes);
        Write("folivex.db", bytes);
        Messages().ClearLog();
        Open("folivex.db");
        ASSERT_EQ(program->RecordCount, 19);
        ASSERT_EQ(Messages().Messages().size(), 1u);
        EXPECT_NE(Messages().Messages()[0].find("keeps the damaged file as '" + names[round] + "'."), std::string::npos)
            << Messages().Messages()[0];
        ASSERT_TRUE(Main().SaveDatabase());
        program->DatabaseModified = 1;
        ASSERT_TRUE(Main().SaveDatabase());
        for (int k = 0; k <= round; ++k) EXPECT_TRUE(File(names[k]) == damagedFiles[std::size_t(k)]) << names[k];
        if (round < 2) EXPECT_FALSE(PathExistsOnDisk(dir.File(names[round + 1]))) << "the second save kept nothing";
    }
}

// A kept copy that cannot be made stops the save before the database is written: the damaged file stays
// the only one, and a later save into a writable folder keeps it and writes the database.
TEST_F(DamagedDatabaseTest, AKeptCopyThatCannotBeMadeStopsTheSave) {
    const std::string damaged = std::string(sound).insert(sound.find(Line(8)) + 40, Noise(true));
    Write("folivex.db", damaged);
    Open("folivex.db");
    ASSERT_EQ(program->RecordCount, 19);
    Messages().ClearLog();
    ::chmod(dir.Path().c_str(), 0555);
    bool saved;
    {
        AsAnotherUser user;
        saved = Main().SaveDatabase();
    }
    ::chmod(dir.Path().c_str(), 0755);
    EXPECT_FALSE(saved);
    EXPECT_EQ(Messages().Messages(),
              std::vector<std::string>{"Unable to keep the damaged database file before writing over it !\n"
                                       "folivex.db.damaged: Permission denied\nNothing was written: the database's "
                                       "files on disk were kept as they were, and the changes are still here to save "
                                       "again."});
    EXPECT_TRUE(File("folivex.db") == damaged);
    EXPECT_FALSE(PathExistsOnDisk(dir.File("folivex.db.damaged")));
    EXPECT_EQ(program->DatabaseModified, 1);

    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_TRUE(File("folivex.db.damaged") == damaged);
    EXPECT_EQ(File("folivex.db").substr(0, 4), "19\r\n");
}

// A database saved under another name leaves the damaged file where it is, and keeps no copy of it.
TEST_F(DamagedDatabaseTest, ADatabaseThatGoesElsewhereKeepsNoCopy) {
    const std::string damaged = "2O" + sound.substr(2);
    Write("folivex.db", damaged);
    Open("folivex.db");
    ASSERT_EQ(program->RecordCount, 20);
    program->Files() = CompanionFiles("other.db").value();
    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_TRUE(File("folivex.db") == damaged);
    EXPECT_FALSE(PathExistsOnDisk(dir.File("folivex.db.damaged")));
    EXPECT_EQ(File("other.db").substr(0, 4), "20\r\n");
}

// A database whose line ends were made LF alone (copied through a program that changes them) is read as
// the program's own, not offered to the import wizard, and the save writes it back with CR LF.
TEST_F(DamagedDatabaseTest, ADatabaseWithLfLineEndsIsReadAsADatabase) {
    std::string lf = sound;
    for (std::size_t at = lf.find("\r\n"); at != std::string::npos; at = lf.find("\r\n", at)) lf.erase(at, 1);
    Write("folivex.db", lf);
    app->OnModal = [](Form&) { FAIL() << "no import wizard for the program's own database"; };
    Messages().ClearLog();
    Open("folivex.db");
    ASSERT_EQ(program->RecordCount, 20);
    EXPECT_EQ(program->RecordTable[19].Memo, "memo 20\r\ncaf\xC3\xA9");
    EXPECT_TRUE(Messages().Messages().empty()) << Messages().Messages().front();
    program->DatabaseModified = 1;
    ASSERT_TRUE(Main().SaveDatabase());  // an unanswered question would throw
    EXPECT_TRUE(File("folivex.db") == sound);
}

// A file of the program's layout that is no database of its own beyond doubt (its one record line was hit
// by noise that left a CR alone and control bytes, so no line of it is whole) is read as its rows are: the
// records it gives are saved so that they read back as they were loaded, none lost as a damaged line and
// no byte after the lone CR dropped.
TEST_F(DamagedDatabaseTest, RowsReadFromALineHitByNoiseAreSavedSoThatTheyReadBackEqual) {
    const std::string hit = "1\r\n\"Cars\"\t\t\"caf\r\xC3\xA9 noise\x1F\x17 more\"\t\t\t\t\r\n";
    Write("folivex.db", hit);
    Open("folivex.db");
    ASSERT_EQ(program->RecordCount, 2);
    EXPECT_EQ(program->RecordTable[1].Category, "\xC3\xA9 noise   more") << "the byte after the CR kept, control bytes blank";
    const std::string loaded = DatabaseText(*program);
    program->DatabaseModified = 1;
    ASSERT_TRUE(Main().SaveDatabase());
    Messages().ClearLog();
    Open("folivex.db");
    EXPECT_EQ(program->RecordCount, 2);
    EXPECT_EQ(DatabaseText(*program), loaded);
    EXPECT_TRUE(Messages().Messages().empty()) << Messages().Messages().front();
}

// The database's only record with noise over part of a slot that holds an LF and control bytes: with no
// whole record line left the file is no longer the program's own beyond doubt, and whatever reads it, the
// records loaded hold no control byte and no line break in a slot, so that the save writes lines that read
// back as the same records.
TEST_F(DamagedDatabaseTest, ALoneRecordWithAnLfAndControlBytesInASlotReadsBackAsSaved) {
    std::string line = Line(1);
    line.replace(line.find("f102") + 2, 6, std::string("x\n\xE2\x80\x9C\x18h\x14z", 9));
    Write("folivex.db", "1\r\n" + line + "\r\n");
    Messages().ClearLog();
    Open("folivex.db");
    const auto clean = [](const std::string& slot) {
        return std::none_of(slot.begin(), slot.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    };
    std::vector<std::string> loaded;
    for (int k = 0; k < program->RecordCount; ++k) {
        const DatabaseRecord& r = program->RecordTable[std::size_t(k)];
        EXPECT_TRUE(clean(r.Category)) << "record " << k + 1;
        for (const std::string& f : r.Field) EXPECT_TRUE(clean(f)) << "record " << k + 1 << ": " << f;
        loaded.push_back(r.Category);
        for (const std::string& f : r.Field) loaded.push_back(f);
    }
    program->DatabaseModified = 1;
    ASSERT_TRUE(Main().SaveDatabase());
    Open("folivex.db");
    std::vector<std::string> again;
    for (int k = 0; k < program->RecordCount; ++k) {
        const DatabaseRecord& r = program->RecordTable[std::size_t(k)];
        again.push_back(r.Category);
        for (const std::string& f : r.Field) again.push_back(f);
    }
    EXPECT_EQ(again, loaded);
}

// Noise over the count line's LF that left the CR alone, a two-byte character right after it, and a
// control byte in the record line: no database of the program's own beyond doubt. The first row keeps the
// first byte of that character (the count line's reader takes the byte after a CR for its LF), so the
// record holds whole characters and reads back as it was saved.
TEST_F(DamagedDatabaseTest, TheFirstRowAfterACountLineEndedByACrAloneKeepsItsFirstByte) {
    Write("folivex.db", "1\r\xC3\x8F noise\x13\"<b> \"\t\t\t\r\n");
    Open("folivex.db");
    ASSERT_EQ(program->RecordCount, 1);
    EXPECT_EQ(program->RecordTable[0].Category.substr(0, 9), "\xC3\x8F noise ");
    EXPECT_TRUE(IsUtf8Text(program->RecordTable[0].Category));
    const std::string loaded = DatabaseText(*program);
    program->DatabaseModified = 1;
    ASSERT_TRUE(Main().SaveDatabase());
    Messages().ClearLog();
    Open("folivex.db");
    EXPECT_EQ(program->RecordCount, 1);
    EXPECT_EQ(DatabaseText(*program), loaded);
}

}  // namespace
}  // namespace fv::testing
