// Files read inexactly, never read, or changed since they were read, each opened and saved as a user does
// with every question answered Yes: the bytes that were there are kept beside the file, and the question or
// message names each file kept.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/folivex_form.h"
#include "app/started_program_fixture.h"
#include "import/import_wizard_form.h"
#include "import/overwrite_form.h"
#include "platform/fs/read_ledger.h"
#include "platform/ui/button.h"
#include "platform/ui/edit.h"
#include "records/configuration.h"
#include "records/record_text.h"
#include "records/state_files.h"
#include "support/damaged_database_lines.h"
#include "support/program_fixture.h"
#include "upload/ftp_form.h"

namespace fv::testing {
namespace {

const std::string KeepWords = "The save writes over files that were not read whole as they stand on disk, so it first keeps ";

class OpenSaveCasesTest : public StartedProgramTest {
protected:
    // A database of n records as the program writes it, with its settings and flags, read back once.
    void SavedDatabase(int n) {
        for (int i = 0; i < n; ++i) {
            DatabaseRecord& r = program->RecordTable[std::size_t(i)];
            r = DatabaseRecord{};
            r.Category = "Cat " + std::to_string(i % 3);
            for (int f = 0; f < 20; f += 2) r.Field[std::size_t(f)] = "f" + std::to_string(i * 100 + f);
            r.Memo = "memo of " + std::to_string(i) + "\r\nits second line";
        }
        program->RecordCount = n;
        program->CurrentRecord = 1;
        program->DatabaseModified = 1;
        ASSERT_TRUE(Main().SaveDatabase());
        Open("folivex.db");
        Messages().ClearLog();
    }
};

// One TAB gone from a record line reads as a row short of a slot, its later slots moved: nothing of the
// file may be lost by the save that writes the rows read.
TEST_F(OpenSaveCasesTest, ARecordLineShortOfATabIsKeptBeforeTheSave) {
    SavedDatabase(60);
    std::string db = File("folivex.db");
    const std::size_t line = db.find("\"Cat 1\"\t", db.find("\r\n") + 2);
    db.erase(db.find('\t', line), 1);
    Write("folivex.db", db);
    Open("folivex.db");
    Messages().ClearLog();
    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_EQ(Messages().Messages(),
              std::vector<std::string>{KeepWords + "'folivex.db' as 'folivex.db.damaged'."});
    EXPECT_TRUE(File("folivex.db.damaged") == db);
}

// A record whose memo holds line breaks (stored as TABs) that loses one TAB between two of its slots still
// gives 26 values, the memo's first line taken for the fourth picture (a picture not found): the load names
// the line as one that lost a TAB, whichever TAB it was (one between two filled slots, one between two
// empty ones, or the last before the memo).
TEST_F(OpenSaveCasesTest, AMemoWithLineBreaksShortOfATabIsNamedAtTheLoad) {
    SavedDatabase(6);
    const std::string whole = File("folivex.db");
    const std::size_t line3 = whole.find("\r\n", whole.find("\r\n") + 2) + 2;
    const std::size_t memo = whole.find("\t\"memo of 1", line3);
    ASSERT_NE(memo, std::string::npos);
    const struct {
        std::size_t Tab;
        const char* Why;
    } cases[] = {
        {whole.find('\t', line3), "the TAB after the category, before a filled field"},
        {whole.find("\t\t", line3), "a TAB between two empty slots"},
        {memo, "the last TAB before the memo"},
    };
    for (const auto& c : cases) {
        std::string db = whole;
        db.erase(c.Tab, 1);
        Write("folivex.db", db);
        Messages().ClearLog();
        Open("folivex.db");
        const std::vector<std::string> said{"The database file 'folivex.db' is damaged: line 3 holds fewer than the 26 "
                                           "slots of a record (a TAB or a double quote between two of them is lost), so "
                                           "each such record was read with its later values maybe a slot early and "
                                           "its last slots empty or holding its memo's lines. Saving the database "
                                           "first keeps the damaged file as 'folivex.db.damaged'.",
                                           "These image files have not been located:\r\nmemo of 1"};
        EXPECT_EQ(Messages().Messages(), said) << c.Why;
        Messages().ClearLog();
        ASSERT_TRUE(Main().SaveDatabase()) << c.Why;
        EXPECT_TRUE(File("folivex.db.damaged") == db) << c.Why;
        std::filesystem::remove(dir.File("folivex.db.damaged"));
        Write("folivex.db", whole);
        Open("folivex.db");
    }
}

// A value longer than the writer writes (a field over 300 bytes, a memo over 4999 with its line breaks
// counted as CR LF) is read cut at its limit: the load names the lines, and the save keeps the file. One of
// exactly the limit is read as it is, without a word.
TEST_F(OpenSaveCasesTest, AValueLongerThanTheWriterWritesIsNamedAtTheLoad) {
    SavedDatabase(4);
    const std::string whole = File("folivex.db");
    const std::size_t field = whole.find("\"f100\"") + 1, memo = whole.find("\"memo of 2") + 1;
    const std::string memoText = "memo of 2\tits second line";  // 9 + 2 + 15 bytes once read
    const struct {
        std::size_t At, Length;
        std::string With;
        bool Long;
        const char* Why;
    } cases[] = {
        {field, 4, std::string(300, 'x'), false, "a field of exactly 300 bytes"},
        {field, 4, std::string(299, 'x') + "\xc3\xa9", true, "a field of 301 bytes, its last letter over the limit"},
        {field, 4, std::string(301, 'x'), true, "a field of 301 bytes"},
        {memo, memoText.size(), std::string(4997, 'm') + "\t", false, "a memo of 4999 bytes, its last line break one"},
        {memo, memoText.size(), std::string(4998, 'm') + "\t", true, "a memo of 5000 bytes, its last line break over"},
        {memo, memoText.size(), std::string(5000, 'm'), true, "a memo of 5000 bytes"},
    };
    for (const auto& c : cases) {
        std::string db = whole;
        db.replace(c.At, c.Length, c.With);
        Write("folivex.db", db);
        Messages().ClearLog();
        Open("folivex.db");
        const std::vector<std::string> said{
            "The database file 'folivex.db' is damaged: line " + std::string(c.With.size() < 1000 ? "3" : "4") +
            " holds a value longer than the writer writes (300 bytes for the category, a field or a picture's path, "
            "4999 for the memo), so each such value was read cut at that length. Saving the database first keeps the "
            "damaged file as 'folivex.db.damaged'."};
        EXPECT_EQ(Messages().Messages(), c.Long ? said : std::vector<std::string>{}) << c.Why;
        Messages().ClearLog();
        ASSERT_TRUE(Main().SaveDatabase()) << c.Why;
        EXPECT_EQ(File(c.Long ? "folivex.db.damaged" : "folivex.db"), db) << c.Why;
        std::filesystem::remove(dir.File("folivex.db.damaged"));
        Write("folivex.db", whole);
        Open("folivex.db");
    }
}

// Every record line cut short of its last slots (its line end kept): each is named, the records load with
// the slots they hold, and the save keeps the file before writing whole lines over it.
TEST_F(OpenSaveCasesTest, RecordLinesCutShortAreNamedAndKeptBeforeTheSave) {
    SavedDatabase(12);
    const std::string whole = File("folivex.db");
    std::string db = whole.substr(0, whole.find("\r\n") + 2);
    for (std::size_t at = db.size(), end; (end = whole.find("\r\n", at)) != std::string::npos; at = end + 2) {
        const std::string line = whole.substr(at, end - at);
        std::size_t cut = 0;
        for (int tabs = 0; tabs < 5; ++tabs) cut = line.find('\t', cut) + 1;
        db += line.substr(0, cut - 1) + "\r\n";  // the category and four fields
    }
    Write("folivex.db", db);
    Open("folivex.db");
    EXPECT_EQ(Messages().Messages(),
              std::vector<std::string>{"The database file 'folivex.db' is damaged: lines 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 "
                                       "and 2 more hold fewer than the 26 slots of a record (a TAB or a double quote "
                                       "between two of them is lost), so each such record was read with its later values maybe a slot early "
                                       "and its last slots empty or holding its memo's lines. Saving the database first "
                                       "keeps the damaged file as 'folivex.db.damaged'."});
    EXPECT_EQ(program->RecordCount, 12);
    EXPECT_EQ(program->RecordTable[11].Field[2], "f1102");
    EXPECT_EQ(program->RecordTable[11].Field[4], "");
    EXPECT_EQ(program->RecordTable[11].Memo, "");
    Messages().ClearLog();
    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_TRUE(File("folivex.db.damaged") == db);
}

// Four bytes over the end of the FTP password's line join it to the next: the settings read are not what
// the file holds, and the file is kept before the save writes them.
TEST_F(OpenSaveCasesTest, ASettingsFileReadALineOffIsKeptBeforeTheSave) {
    SavedDatabase(3);
    std::string cfg = File("folivex.cfg");
    const std::size_t password = cfg.find("tramlike");
    ASSERT_NE(password, std::string::npos);
    const std::size_t end = cfg.find("\r\n", password);
    cfg.replace(end - 2, 4, "Zq#!");
    Write("folivex.cfg", cfg);
    Open("folivex.db");
    for (int i = 0; i < 4; ++i) Messages().Answer(IdYes);
    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_TRUE(File("folivex.cfg.bak") == cfg);
    bool named = false;
    for (const std::string& m : Messages().Messages()) named = named || m.find("'folivex.cfg.bak'") != std::string::npos;
    EXPECT_TRUE(named) << ::testing::PrintToString(Messages().Messages());
}

// NUL bytes over the password's line make one damaged line, not a file of no text: the other settings
// are read, the line named, the file kept.
TEST_F(OpenSaveCasesTest, NulBytesInOneSettingsLineLeaveTheOtherSettings) {
    SavedDatabase(3);
    const std::string label = Main().DBLabel[4]->Text();
    Main().DBLabel[4]->SetText("Vintage");
    ASSERT_TRUE(Main().SaveDatabase());
    std::string cfg = File("folivex.cfg");
    const std::size_t password = cfg.find("tramlike");
    cfg.replace(password, 4, std::string(4, '\0'));
    Write("folivex.cfg", cfg);
    Main().DBLabel[4]->SetText(label);
    Messages().ClearLog();
    Open("folivex.db");
    EXPECT_EQ(Main().DBLabel[4]->Text(), "Vintage");
    ASSERT_EQ(Messages().Messages().size(), 1u) << ::testing::PrintToString(Messages().Messages());
    EXPECT_EQ(Messages().Messages()[0].find("The configuration file 'folivex.cfg' is damaged: line "), 0u)
        << Messages().Messages()[0];
    EXPECT_NE(Messages().Messages()[0].find("'folivex.cfg.bak'"), std::string::npos) << Messages().Messages()[0];
    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_TRUE(File("folivex.cfg.bak") == cfg);
}

// NUL bytes over the first line and its line end (the version line run into the next): the settings the
// program then holds and saves are the ones it uses, so the file it wrote reads back as they are, with no
// value out of its range.
TEST_F(OpenSaveCasesTest, SettingsReadFromAFileWhoseFirstLineIsNulsAreSavedAsTheyAreUsed) {
    SavedDatabase(3);
    std::string cfg = File("folivex.cfg");
    std::fill(cfg.begin(), cfg.begin() + std::ptrdiff_t(cfg.find("\r\n") + 2), '\0');
    Write("folivex.cfg", cfg);
    Open("folivex.db");
    Write("second.db", "");
    Open("second.db");
    Open("folivex.db");
    const std::string used = ConfigurationText(program->App, *program);
    ASSERT_TRUE(Main().SaveDatabase());
    const std::string saved = File("folivex.cfg");
    EXPECT_EQ(saved, used);
    Messages().ClearLog();
    Open("folivex.db");
    // A picture the shifted lines name may be missing still; no setting is corrected again.
    for (const std::string& m : Messages().Messages()) {
        EXPECT_EQ(m.find("Invalid"), std::string::npos) << m;
        EXPECT_EQ(m.find("outside the values"), std::string::npos) << m;
    }
    EXPECT_EQ(ConfigurationText(program->App, *program), saved);
}

// A file written over by another program after the load: the save keeps it, and says so.
TEST_F(OpenSaveCasesTest, AFileChangedOnDiskSinceTheLoadIsKept) {
    SavedDatabase(3);
    const std::string other = "1\r\n" + RecordLine(7) + "\r\n";
    ::usleep(10000);  // another time of change than the load's file
    Write("folivex.db", other);
    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_EQ(Messages().Messages(),
              std::vector<std::string>{KeepWords + "'folivex.db' as 'folivex.db.damaged'."});
    EXPECT_EQ(File("folivex.db.damaged"), other);
    // Written by the save, the file is written over at the next one without a word.
    Messages().ClearLog();
    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_TRUE(Messages().Messages().empty()) << ::testing::PrintToString(Messages().Messages());
    EXPECT_FALSE(PathExistsOnDisk(dir.File("folivex.db.damaged2")));
}

// A database file that is a symbolic link stays one: the save writes the file it names.
TEST_F(OpenSaveCasesTest, ASymbolicLinkStaysALink) {
    SavedDatabase(3);
    std::filesystem::create_directories(dir.File("real"));
    std::filesystem::rename(dir.File("folivex.db"), dir.File("real/target.db"));
    std::filesystem::create_symlink("real/target.db", dir.File("folivex.db"));
    Open("folivex.db");
    ASSERT_EQ(program->RecordCount, 3);
    program->RecordTable[0].Field[0] = "changed";
    program->DatabaseModified = 1;
    Messages().ClearLog();
    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_TRUE(Messages().Messages().empty()) << ::testing::PrintToString(Messages().Messages());
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("folivex.db")));
    EXPECT_EQ(File("real/target.db"), DatabaseText(*program));
}

// The first save of an import under a new name that another program's file holds: the file is looked at,
// the question says that it is kept, and it is.
TEST_F(OpenSaveCasesTest, AnImportSavedOverAnotherProgramsFileKeepsIt) {
    const std::string sqlite = std::string("SQLite format 3\0\x10\0\x01\x01\0@  ", 24) + std::string(200, '\0');
    Write("contacts.db", sqlite);
    program->RecordCount = 1;
    program->RecordTable[0] = DatabaseRecord{};
    program->RecordTable[0].Field[0] = "Ada";
    program->ImportPending = 1;
    program->DatabaseModified = 1;
    app->OnModal = [&](Form& f) {
        if (&f != program->OverwriteForm) return;
        program->OverwriteForm->NewFileName->UserSetText("contacts");
        program->OverwriteForm->NewFileNameButton->Click();
    };
    Messages().Answer(IdOk);
    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_EQ(Messages().Messages(),
              std::vector<std::string>{"A file named 'contacts.db' already exists and is not a Folivex database file: "
                                       "saving keeps it as '" + dir.File("contacts.db.damaged") +
                                       "' and writes the database in its place. Overwrite it ?"});
    EXPECT_EQ(File("contacts.db.damaged"), sqlite);
    EXPECT_EQ(File("contacts.db"), DatabaseText(*program));
}

class StartOverDamageTest : public ProgramFixture {};

// The last database damaged at its start opens in the wizard, which the user cancels; Save DB asks before
// it writes over the database file, and the question names its settings and flags files too, which it
// keeps as well: none is written over with a new database's defaults unkept.
TEST_F(StartOverDamageTest, TheQuestionNamesEveryFileTheSaveKeeps) {
    ASSERT_TRUE(Start());
    loop.AdvanceBy(5000);
    program->RecordCount = 2;
    for (int i = 0; i < 2; ++i) program->RecordTable[std::size_t(i)].Field[0] = "r" + std::to_string(i);
    program->FTPForm->FTPhost->SetText("ftp.example.org");
    program->DatabaseModified = 1;
    ASSERT_TRUE(program->FolivexForm->SaveDatabase());
    std::string db = *ReadWholeFile(dir.File("folivex.db"));
    db.replace(0, 6, "Report");  // the count line and the start of the first record: a title now
    ASSERT_TRUE(WriteWholeFile(dir.File("folivex.db"), db));
    const std::string cfg = *ReadWholeFile(dir.File("folivex.cfg")), rep = *ReadWholeFile(dir.File("folivex.rep"));

    // Started again over those files.
    program.reset();
    app = std::make_unique<Application>(loop);
    program = std::make_unique<Program>(*app);
    program->ResourceDirectory = std::string(FOLIVEX_SOURCE_DIR) + "/resources";
    ReadLedger::Shared().Clear();
    int wizards = 0;
    app->OnModal = [&](Form& f) {
        if (&f == program->ImportWizardForm) ++wizards;
        f.SetModalResult(MrCancel);
    };
    ASSERT_TRUE(Start());
    loop.AdvanceBy(5000);
    ASSERT_EQ(wizards, 1);
    ASSERT_EQ(program->DatabaseFileName, "folivex.db");
    Messages().ClearLog();
    Messages().Answer(IdYes);
    program->FolivexForm->SaveDatabase();
    EXPECT_EQ(Messages().Messages(),
              std::vector<std::string>{"The file 'folivex.db' is not a Folivex database file: saving keeps it as "
                                       "'folivex.db.damaged' and writes the database in its place. It also keeps "
                                       "'folivex.cfg' as 'folivex.cfg.bak' and 'folivex.rep' as 'folivex.rep.bak'. "
                                       "Overwrite it ?"});
    EXPECT_EQ(ReadWholeFile(dir.File("folivex.db.damaged")), db);
    EXPECT_EQ(ReadWholeFile(dir.File("folivex.cfg.bak")), cfg);
    EXPECT_EQ(ReadWholeFile(dir.File("folivex.rep.bak")), rep);
}

// Names and links a database may have on disk: the save writes through a link to a link, keeps the file
// under it, and never changes the bytes a hard link elsewhere holds.
TEST_F(OpenSaveCasesTest, ADamagedDatabaseBehindLinksIsKeptAndTheLinksStay) {
    SavedDatabase(4);
    std::string damaged = File("folivex.db");
    damaged.erase(damaged.find('\t', damaged.find("\"Cat 1\"")), 1);
    std::filesystem::create_directories(dir.File("real"));
    std::filesystem::create_directories(dir.File("elsewhere"));
    Write("real/target.db", damaged);
    std::filesystem::remove(dir.File("folivex.db"));
    std::filesystem::create_symlink("real/target.db", dir.File("middle.db"));
    std::filesystem::create_symlink("middle.db", dir.File("folivex.db"));
    std::filesystem::create_hard_link(dir.File("real/target.db"), dir.File("elsewhere/same.db"));
    Open("folivex.db");
    ASSERT_EQ(program->RecordCount, 4);
    Messages().ClearLog();
    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("folivex.db")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("middle.db")));
    EXPECT_EQ(File("real/target.db"), DatabaseText(*program));
    EXPECT_EQ(File("elsewhere/same.db"), damaged) << "the other name of the file is not written through";
    bool kept = false;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.Path()))
        kept = kept || (e.is_regular_file() && e.path().filename().string().find(".damaged") != std::string::npos &&
                        ReadWholeFile(e.path()) == damaged);
    EXPECT_TRUE(kept) << ::testing::PrintToString(Messages().Messages());
}

// A file another program changes while the save's question is on screen (after the load's read, before
// the write) is kept as it was when the save wrote over it.
TEST_F(OpenSaveCasesTest, AFileChangedWhileTheSaveAsksIsKept) {
    SavedDatabase(4);
    std::string damaged = File("folivex.db");
    damaged.erase(damaged.find('\t', damaged.find("\"Cat 1\"")), 1);
    Write("folivex.db", damaged);
    Open("folivex.db");
    const std::string other = "1\r\n" + RecordLine(9) + "\r\n";
    const std::string otherSettings = File("folivex.cfg") + "written by another program\r\n";
    Messages().OnShown = [&](const std::string&) {
        ::usleep(10000);  // another time of change than the load's file
        Write("folivex.db", other);
        Write("folivex.cfg", otherSettings);
    };
    Messages().ClearLog();
    ASSERT_TRUE(Main().SaveDatabase());
    Messages().OnShown = nullptr;
    std::vector<std::string> onDisk;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        if (e.is_regular_file()) onDisk.push_back(ReadWholeFile(e.path()).value_or(""));
    EXPECT_NE(std::find(onDisk.begin(), onDisk.end(), other), onDisk.end()) << ::testing::PrintToString(Messages().Messages());
    EXPECT_NE(std::find(onDisk.begin(), onDisk.end(), otherSettings), onDisk.end())
        << ::testing::PrintToString(Messages().Messages());
    EXPECT_EQ(File("folivex.db"), DatabaseText(*program));
}

// Another program's chart file under the database's chart name, never read (the chart window was not
// shown): the chart's save keeps it first.
TEST_F(OpenSaveCasesTest, AnotherProgramsChartFileIsKeptBeforeTheChartIsSaved) {
    SavedDatabase(3);
    const std::string sqlite = std::string("SQLite format 3\0\x10\0\x01\x01\0@  ", 24) + std::string(300, '\x07');
    Write("folivex.cht", sqlite);
    Open("folivex.db");
    program->ChartModified = 1;
    program->DatabaseModified = 1;
    for (int i = 0; i < 4; ++i) Messages().Answer(IdYes);
    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_EQ(File("folivex.cht.bak"), sqlite) << ::testing::PrintToString(Messages().Messages());
}

// Saved under the name of another database of the program's, never read: its database, settings and flags
// files are each kept before the save writes the open database there.
TEST_F(OpenSaveCasesTest, ASaveUnderAnotherDatabasesNameKeepsEachOfItsFiles) {
    SavedDatabase(3);
    Write("other.db", "1\r\n" + RecordLine(5) + "\r\n");
    Write("other.cfg", File("folivex.cfg"));
    Write("other.rep", std::string(1, '\x01'));
    const std::string otherDb = File("other.db"), otherCfg = File("other.cfg");
    program->ImportPending = 1;
    program->DatabaseModified = 1;
    app->OnModal = [&](Form& f) {
        if (&f != program->OverwriteForm) return;
        program->OverwriteForm->NewFileName->UserSetText("other");
        program->OverwriteForm->NewFileNameButton->Click();
    };
    for (int i = 0; i < 4; ++i) Messages().Answer(IdOk);
    Messages().ClearLog();
    ASSERT_TRUE(Main().SaveDatabase());
    std::vector<std::string> onDisk;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        if (e.is_regular_file()) onDisk.push_back(ReadWholeFile(e.path()).value_or(""));
    for (const std::string& bytes : {otherDb, otherCfg, std::string(1, '\x01')})
        EXPECT_NE(std::find(onDisk.begin(), onDisk.end(), bytes), onDisk.end())
            << ::testing::PrintToString(bytes.substr(0, 60)) << ::testing::PrintToString(Messages().Messages());
    EXPECT_EQ(File("other.db"), DatabaseText(*program));
    EXPECT_EQ(Messages().Messages(),
              (std::vector<std::string>{"A Folivex database named 'other.db' already exists. Overwrite it ?",
                                        KeepWords + "'other.db' as 'other.db.bak', 'other.cfg' as 'other.cfg.bak' and "
                                                    "'other.rep' as 'other.rep.bak'."}));
}

}  // namespace
}  // namespace fv::testing
