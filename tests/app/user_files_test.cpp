// What the user keeps is never changed behind their back: pictures stay in their slots through an open
// and a save, a file that is not the program's own goes through the import wizard and is never written
// over without the user's word, and the text of every file arrives as the letters it holds, in whatever
// encoding it was written, from the stored records to the published pages.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/folivex_form.h"
#include "import/import_wizard_form.h"
#include "import/overwrite_form.h"
#include "platform/ui/edit.h"
#include "platform/ui/image.h"
#include "platform/ui/radio_button.h"
#include "publish/publish_message_form.h"
#include "publish/search_setup_form.h"
#include "records/database_names.h"
#include "records/import_fill.h"
#include "records/new_database_defaults.h"
#include "records/own_database_blocks.h"
#include "records/record_text.h"
#include "records/damaged_database.h"
#include "records/text_encoding.h"
#include "app/started_program_fixture.h"
#include "support/program_fixture.h"

namespace fv::testing {
namespace {

class UserFilesTest : public StartedProgramTest {
protected:
    void SetUp() override {
        StartedProgramTest::SetUp();
        Main().PublishClock = [] { return std::time_t(1796738639); };
        program->PublishMessageForm->DontShow->SetChecked(true);
        program->SearchSetup->EnableSearchButton->SetChecked(false);
        Messages().ClearLog();
    }
    // The user's answers: the wizard maps the columns to fields 1, 2, 3 and imports; the overwrite
    // dialog of the first save gets a new name.
    void Answer(const std::string& newName = "") {
        app->OnModal = [this, newName](Form& f) {
            if (&f == program->OverwriteForm) {
                ASSERT_FALSE(newName.empty()) << "no save of an import expected";
                program->OverwriteForm->NewFileName->UserSetText(newName);
                program->OverwriteForm->NewFileNameButton->Click();
                return;
            }
            ASSERT_EQ(&f, program->ImportWizardForm);
            ++wizardShown;
            TImportWizardForm& w = *program->ImportWizardForm;
            for (std::size_t i = 0; i < 3; ++i) w.MapToDB[i]->UserSetText(std::to_string(i + 1));
            w.GoImportButton->Click();
        };
    }
    // The published file whose bytes are these, or the empty text.
    std::string PublishedCopyOf(const std::string& bytes) {
        for (const auto& entry : std::filesystem::directory_iterator(dir.File("publish")))
            if (ReadWholeFile(entry.path().string()) == bytes) return entry.path().filename().string();
        return "";
    }
    bool Said(const std::string& message) {
        const std::vector<std::string> all = Messages().Messages();
        return std::find(all.begin(), all.end(), message) != all.end();
    }
    int wizardShown = 0;
};

// An unplugged drive: picture 1 of a record is not there, picture 2 is. Opening and saving gives the same
// bytes; the record shows slot 1 as missing with the warning, and the publish leaves it out with the
// same words and publishes picture 2.
TEST_F(UserFilesTest, AMissingPictureKeepsItsSlotThroughOpenSaveAndPublish) {
    const std::string gone = dir.File("drive/front.jpg"), back = dir.File("back.jpg"), gone2 = dir.File("drive/side.jpg");
    Write("back.jpg", "the back picture");
    DatabaseState db;
    db.RecordCount = 2;
    DatabaseRecord& jaguar = db.RecordTable[0];
    jaguar.Category = "Car";
    jaguar.Field[0] = "Jaguar";
    jaguar.Image[0] = gone;
    jaguar.Image[1] = back;
    jaguar.Memo = "two\r\nlines";
    DatabaseRecord& mini = db.RecordTable[1];
    mini.Category = "Car";
    mini.Field[0] = "Mini";
    mini.Image[2] = gone2;
    const std::string written = DatabaseText(db);
    Write("cars.db", written);

    Open("cars.db");
    ASSERT_EQ(program->RecordCount, 2);
    EXPECT_EQ(program->RecordTable[0].Image, jaguar.Image);
    EXPECT_EQ(program->RecordTable[1].Image, mini.Image);
    EXPECT_EQ(Messages().Messages(), (std::vector<std::string>{ConfigurationNotFoundMessage("cars.cfg"),
                                                               "These image files have not been located:\r\n" + gone +
                                                                   "\r\n" + gone2}));
    EXPECT_TRUE(Main().RadioButton1->Visible());
    EXPECT_TRUE(Main().RadioButton2->Visible());
    // Slot 1 shown again: the picture is missing, and the warning says so.
    Main().RadioButton2->Click();
    EXPECT_TRUE(Main().TheImage->Visible());
    Main().RadioButton1->Click();
    EXPECT_FALSE(Main().TheImage->Visible());
    EXPECT_TRUE(Said("The File [" + gone + "] has not been located."));
    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_EQ(File("cars.db"), written);

    // Again, now with the configuration the first save wrote: every file comes back the same.
    const std::string config = File("cars.cfg");
    Open("cars.db");
    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_EQ(File("cars.db"), written);
    EXPECT_EQ(File("cars.cfg"), config);

    Messages().ClearLog();
    Main().PublishItButton->Click();
    EXPECT_TRUE(Said("The File [" + gone + "] has not been located.\nThe File [" + gone2 + "] has not been located."))
        << ::testing::PrintToString(Messages().Messages());
    const std::string copy = PublishedCopyOf("the back picture");
    ASSERT_FALSE(copy.empty()) << "picture 2 is published";
    EXPECT_NE(File("publish/qlx_1_1.htm").find(copy), std::string::npos);
    EXPECT_EQ(File("cars.db"), written);
    // The picture comes back: it is in slot 1 again.
    std::filesystem::create_directory(dir.File("drive"));
    Write("drive/front.jpg", "the front picture");
    Open("cars.db");
    EXPECT_EQ(program->RecordTable[0].Image[0], gone);
}

// A CSV file whose first line is a number and whose lines end in CR LF is no database of the program's:
// it goes through the wizard (its first line a record too), and the first save names a new file.
TEST_F(UserFilesTest, ADigitsFirstCsvGoesToTheWizardAndIsNeverWrittenOver) {
    const std::string csv = "2019\r\nFord,Ka,5000\r\nMini,Cooper,15000\r\n";
    Write("cars.db", csv);
    Answer("fleet");
    Open("cars.db");
    EXPECT_EQ(wizardShown, 1);
    ASSERT_EQ(program->RecordCount, 3);
    EXPECT_EQ(program->RecordTable[0].Field[0], "2019");
    EXPECT_EQ(program->RecordTable[1].Field[0], "Ford");
    EXPECT_EQ(program->RecordTable[1].Field[2], "5000");
    EXPECT_EQ(program->RecordTable[1].Category, "Category A");  // the wizard's fixed category

    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_EQ(File("cars.db"), csv);
    EXPECT_EQ(File("fleet.db").substr(0, 3), "3\r\n");
    // The new database is the program's own: it opens without the wizard.
    Open("fleet.db");
    EXPECT_EQ(wizardShown, 1);
    EXPECT_EQ(program->RecordTable[2].Field[1], "Cooper");
    EXPECT_EQ(File("cars.db"), csv);
}

// The database's file replaced by another program's file (or named by a later import): a save writes over
// it only when the user says so.
TEST_F(UserFilesTest, AFileThatIsNotTheProgramsOwnIsWrittenOverOnlyWithTheUsersWord) {
    Write("cars.db", "1\r\n\"Car\"\t\"Jaguar\"" + std::string(24, '\t') + "\r\n");
    Open("cars.db");
    ASSERT_EQ(program->RecordCount, 1);
    const std::string sheet = "2019\r\nFord,Ka,5000\r\n";
    Write("cars.db", sheet);
    Messages().ClearLog();
    Messages().Answer(IdNo);
    EXPECT_FALSE(Main().SaveDatabase());
    EXPECT_EQ(File("cars.db"), sheet);
    ASSERT_EQ(Messages().Log().size(), 2u);
    EXPECT_EQ(Messages().Log()[1].Caption, "Overwrite file?");
    EXPECT_EQ(Messages().Log()[1].Text, "The file 'cars.db' is not a Folivex database file: saving keeps it as "
                                        "'cars.db.damaged' and writes the database in its place. Overwrite it ?");
    EXPECT_EQ(Messages().Log()[1].Flags & MbButtonMask, unsigned(MbYesNo));
    EXPECT_EQ(program->DatabaseModified, 0) << "nothing was saved, nothing changed";
    EXPECT_FALSE(PathExistsOnDisk(dir.File("cars.db.damaged")));

    Messages().Answer(IdYes);
    EXPECT_TRUE(Main().SaveDatabase());
    EXPECT_EQ(File("cars.db").substr(0, 3), "1\r\n");
    EXPECT_EQ(File("cars.db.damaged"), sheet) << "what the file held, kept first";
    // Its own file again: no question.
    Messages().ClearLog();
    EXPECT_TRUE(Main().SaveDatabase());
    EXPECT_TRUE(Messages().Messages().empty()) << Messages().Messages().front();
}

// A quoted value holding a line break stays one value: three rows in, three records out. In a field the
// line break is stored as the import stores one (a space); in the memo it stays a line break.
TEST_F(UserFilesTest, AQuotedLineBreakStaysInItsValue) {
    Write("notes.csv", "Ford,\"Ka\r\nsmall\",\"first\r\nsecond\"\r\nMini,Cooper,x\r\nLotus,Elise,y\r\n");
    app->OnModal = [this](Form& f) {
        ASSERT_EQ(&f, program->ImportWizardForm);
        TImportWizardForm& w = *program->ImportWizardForm;
        w.MapToDB[0]->UserSetText("1");
        w.MapToDB[1]->UserSetText("2");
        w.MapToDB[2]->UserSetText("");
        w.OverflowFields->UserSetText("3");
        w.GoImportButton->Click();
    };
    Open("notes.csv");
    ASSERT_EQ(program->RecordCount, 3);
    EXPECT_EQ(program->RecordTable[0].Field[1], "Ka small");
    EXPECT_EQ(program->RecordTable[0].Memo, "first\r\nsecond\r\n");
    EXPECT_EQ(program->RecordTable[1].Field[0], "Mini");
    EXPECT_EQ(program->RecordTable[2].Field[1], "Elise");
    EXPECT_TRUE(Messages().Messages().empty()) << Messages().Messages().front();
}

std::string Utf16Le(const std::u16string& text) {
    std::string out = "\xFF\xFE";
    for (char16_t u : text) out += std::string{char(u & 0xFF), char(u >> 8)};
    return out;
}

// The same rows written in each encoding a spreadsheet or an older program writes: the stored records
// and the published pages hold the same letters.
TEST_F(UserFilesTest, EveryEncodingImportsAndPublishesTheSameLetters) {
    const std::string zurich = "Z\xC3\xBCrich", geneve = "Gen\xC3\xA8ve";
    struct Case {
        const char* what;
        std::string bytes;
        bool said;  // whether the load tells of a conversion
        TextEncoding from = TextEncoding::Windows1252;  // the encoding it names
    };
    std::string utf16be = "\xFE\xFF";
    for (char16_t u : std::u16string(u"Z\u00FCrich,Gen\u00E8ve\r\n")) utf16be += std::string{char(u >> 8), char(u & 0xFF)};
    const Case cases[] = {
        {"UTF-8", zurich + "," + geneve + "\r\n", false},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + zurich + "," + geneve + "\r\n", false},
        {"UTF-16 little endian", Utf16Le(u"Z\u00FCrich,Gen\u00E8ve\r\n"), true, TextEncoding::Utf16LittleEndian},
        {"UTF-16 big endian", utf16be, true, TextEncoding::Utf16BigEndian},
        {"UTF-16 without its mark", Utf16Le(u"Z\u00FCrich,Gen\u00E8ve\r\n").substr(2), true,
         TextEncoding::Utf16LittleEndian},
        {"Windows-1252", "Z\xFCrich,Gen\xE8ve\r\n", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "town" + std::to_string(++n);
        Write(name + ".csv", c.bytes);
        Messages().ClearLog();
        Answer(name);
        Open(name + ".csv");
        // The rows came through the wizard from this file (not the last case's records left standing).
        EXPECT_EQ(wizardShown, n);
        EXPECT_EQ(program->DatabaseFileName, name + ".csv");
        ASSERT_EQ(program->RecordCount, 1);
        EXPECT_EQ(program->RecordTable[0].Field[0], zurich);
        EXPECT_EQ(program->RecordTable[0].Field[1], geneve);
        EXPECT_EQ(Said(ConvertedMessage(name + ".csv", c.from, false)), c.said);
        // The publish saves the import first, under its new name, then writes the pages.
        Main().PublishItButton->Click();
        EXPECT_EQ(File(name + ".csv"), c.bytes);
        const std::string page = File("publish/qlx_1_1.htm");
        EXPECT_NE(page.find(">" + zurich + "<"), std::string::npos) << page.substr(0, 2000);
        EXPECT_NE(page.find(">" + geneve + "<"), std::string::npos);
        EXPECT_EQ(File(name + ".db"), "1\r\n\"Category A\"\t\"" + zurich + "\"\t\"" + geneve + "\"" + std::string(23, '\t') + "\r\n")
            << "the import saved under its new name, as UTF-8";
    }
}

// A file holding NUL bytes is no text: it is refused with a message, and the open database stays.
TEST_F(UserFilesTest, AFileThatIsNotTextIsRefused) {
    Write("folivex.db", "1\r\n\"Car\"\t\"Jaguar\"" + std::string(24, '\t') + "\r\n");
    Open("folivex.db");
    ASSERT_EQ(program->RecordCount, 1);
    const std::string picture("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
    Write("photo.db", picture);
    app->OnModal = [](Form&) { FAIL() << "no wizard for a file that is not text"; };
    Open("photo.db");
    EXPECT_EQ(Messages().Messages(),
              (std::vector<std::string>{ConfigurationNotFoundMessage("folivex.cfg"), NotTextMessage("photo.db")}));
    EXPECT_EQ(program->RecordCount, 1);
    EXPECT_EQ(program->RecordTable[0].Field[0], "Jaguar");
    EXPECT_EQ(program->DatabaseFileName, "folivex.db");
    EXPECT_EQ(program->IsLoading, 0);
    EXPECT_EQ(File("photo.db"), picture);
}

// A database opened into an empty table is read a block at a time; a byte far into it that the first
// blocks did not show (an older version's Windows-1252, a NUL of a damaged file) gives what the file read
// whole gives: every record converted, or every record but that of the damaged line.
TEST_F(UserFilesTest, ALateByteOfAnotherEncodingIsFoundInALargeDatabase) {
    ASSERT_EQ(program->RecordCount, 0);
    std::string rows;
    const int count = 3000;
    for (int i = 1; i < count; ++i)
        rows += "\"Cat\"\t\"Record " + std::to_string(i) + "\"" + std::string(24, '\t') + "\"" + std::string(100, 'm') + "\"\r\n";
    struct Case {
        const char* what;
        std::string lastRow;
        std::vector<std::string> said;  // the settings file is not there either
        int records;
    };
    const std::string noSettings = ConfigurationNotFoundMessage("late.cfg");
    const Case cases[] = {
        {"Windows-1252", "\"Caf\xE9\"" + std::string(25, '\t') + "\r\n",
         {noSettings, ConvertedMessage("late.db", TextEncoding::Windows1252, true)}, count},
        {"a NUL byte", std::string("\"Caf\0\"\t\t\r\n", 9),
         {DamagedDatabaseMessage("late.db", {count + 1}, count - 1, "late.db.damaged"), noSettings}, count - 1},
    };
    for (const Case& c : cases) {
        const std::string bytes = std::to_string(count) + "\r\n" + rows + c.lastRow;
        ASSERT_GT(bytes.size(), OwnDatabaseBlocks::DefaultBlockSize) << "more than one block";
        Write("late.db", bytes);
        Messages().ClearLog();
        Open("late.db");
        EXPECT_EQ(Messages().Messages(), c.said) << c.what;
        ASSERT_EQ(program->RecordCount, c.records) << c.what;
        EXPECT_EQ(program->IsLoading, 0);
        if (c.records == 0) continue;
        EXPECT_EQ(program->RecordTable[0].Field[0], "Record 1") << c.what;
        EXPECT_EQ(program->RecordTable[std::size_t(count - 2)].Memo, std::string(100, 'm')) << c.what;
        if (c.records == count) EXPECT_EQ(program->RecordTable[std::size_t(count - 1)].Category, "Caf\xC3\xA9") << c.what;
        // Back to an empty table for the next case.
        program->RecordCount = 0;
    }
}

// A database and its configuration written in Windows-1252 by an older version: read converted, with a
// message for each; the next save writes them as UTF-8, and the next open says nothing.
TEST_F(UserFilesTest, AnOlderDatabaseInWindows1252IsConvertedOnce) {
    Write("old.db", "1\r\n\"Caf\xE9\"\t\"Z\xFCrich\"" + std::string(24, '\t') + "\r\n");
    Open("old.db");
    ASSERT_EQ(program->RecordCount, 1);
    EXPECT_EQ(program->RecordTable[0].Category, "Caf\xC3\xA9");
    EXPECT_EQ(program->RecordTable[0].Field[0], "Z\xC3\xBCrich");
    EXPECT_EQ(Messages().Messages(), (std::vector<std::string>{ConfigurationNotFoundMessage("old.cfg"),
                                                               ConvertedMessage("old.db", TextEncoding::Windows1252, true)}));
    EXPECT_EQ(program->DatabaseModified, 1) << "leaving asks to save the converted text";
    Main().DBLabel[0]->UserSetText("Gr\xC3\xB6\xC3\x9F" "e");
    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_NE(File("old.db").find("\"Z\xC3\xBCrich\""), std::string::npos);

    // The configuration as the older version wrote it.
    std::string config = File("old.cfg");
    const std::string label = "Gr\xC3\xB6\xC3\x9F" "e";
    ASSERT_NE(config.find(label), std::string::npos);
    config.replace(config.find(label), label.size(), "Gr\xF6\xDF" "e");
    Write("old.cfg", config);
    Messages().ClearLog();
    Open("old.db");
    EXPECT_EQ(Messages().Messages(), std::vector<std::string>{ConvertedMessage("old.cfg", TextEncoding::Windows1252, true)});
    EXPECT_EQ(Main().DBLabel[0]->Text(), label);
    EXPECT_EQ(program->DatabaseModified, 1) << "leaving asks to save the converted settings";
    ASSERT_TRUE(Main().SaveDatabase());
    Messages().ClearLog();
    Open("old.db");
    EXPECT_TRUE(Messages().Messages().empty()) << Messages().Messages().front();
    EXPECT_EQ(program->DatabaseModified, 0);
    EXPECT_EQ(Main().DBLabel[0]->Text(), label);
}

// A value longer than a field, whose limit falls inside a letter: the import cuts it between letters and
// says so, and the database saved under a new name opens again as the same letters, without a word of
// another encoding, and saves to the same bytes.
TEST_F(UserFilesTest, AnOverLongImportedValueIsCutBetweenLettersAndReadsBackTheSame) {
    const std::string zurich = "Z\xC3\xBCrich", koln = "K\xC3\xB6ln", eAcute = "\xC3\xA9";
    Write("repro.csv", zurich + "," + koln + "\n" + std::string(299, 'x') + eAcute + ",tail\n");
    Answer("saved0");
    Open("repro.csv");
    EXPECT_EQ(wizardShown, 1);
    ASSERT_EQ(program->RecordCount, 2);
    EXPECT_EQ(program->RecordTable[1].Field[0], std::string(299, 'x')) << "the letter that does not fit is left out";
    EXPECT_EQ(Messages().Messages(), std::vector<std::string>{ShortenedValuesMessage(1)});
    ASSERT_TRUE(Main().SaveDatabase());
    const std::string saved = File("saved0.db");
    EXPECT_TRUE(IsUtf8Text(saved));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Messages().ClearLog();
        Open("saved0.db");
        EXPECT_TRUE(Messages().Messages().empty()) << Messages().Messages().front();
        ASSERT_EQ(program->RecordCount, 2);
        EXPECT_EQ(program->RecordTable[0].Field[0], zurich);
        EXPECT_EQ(program->RecordTable[0].Field[1], koln);
        EXPECT_EQ(program->RecordTable[1].Field[0], std::string(299, 'x'));
        EXPECT_EQ(program->RecordTable[1].Field[1], "tail");
        EXPECT_EQ(Main().DBEdit[0]->Text(), zurich);
        EXPECT_EQ(program->DatabaseModified, 0);
        Main().DBLabel[0]->UserSetText("Town " + std::to_string(round));  // a change of the settings only
        ASSERT_TRUE(Main().SaveDatabase());
        EXPECT_EQ(File("saved0.db"), saved);
    }
}

// Control bytes other than a line break in an imported value (a form feed, an escape, a vertical tab, a
// page's end-of-file mark) beside a row without one: the save writes no byte that the next load would take for damage,
// so every record reads back, without a word, as the import showed it (each such byte a blank, as a TAB is).
TEST_F(UserFilesTest, ControlBytesInImportedValuesReadBackAfterTheSave) {
    struct Case {
        const char* what;
        char byte;
    };
    const Case cases[] = {{"a form feed", '\f'}, {"an escape", '\x1B'}, {"a vertical tab", '\v'},
                          {"an end-of-file mark", '\x1A'}, {"a byte 0x01", '\x01'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string b(1, c.byte);
        Write("ctl.csv", "a" + b + "b,c,\"m" + b + "n\"\r\nd,e" + b + ",f\r\ng,h,i\r\n");
        RemoveFile(dir.File("ctl.db"));
        RemoveFile(dir.File("ctl.db.damaged"));
        RemoveFile(dir.File("ctl.cfg"));
        app->OnModal = [this](Form& f) {
            if (&f == program->OverwriteForm) {
                program->OverwriteForm->NewFileName->UserSetText("ctl");
                program->OverwriteForm->NewFileNameButton->Click();
                return;
            }
            ASSERT_EQ(&f, program->ImportWizardForm);
            TImportWizardForm& w = *program->ImportWizardForm;
            w.MapToDB[0]->UserSetText("1");
            w.MapToDB[1]->UserSetText("2");
            w.MapToDB[2]->UserSetText("");
            w.OverflowFields->UserSetText("3");
            w.GoImportButton->Click();
        };
        Messages().ClearLog();
        Open("ctl.csv");
        ASSERT_EQ(program->RecordCount, 3);
        const std::vector<DatabaseRecord> imported(program->RecordTable.begin(), program->RecordTable.begin() + 3);
        EXPECT_EQ(imported[0].Field[0], "a b");
        EXPECT_EQ(imported[1].Field[1], "e ");
        ASSERT_TRUE(Main().SaveDatabase());
        Messages().ClearLog();
        Open("ctl.db");
        EXPECT_TRUE(Messages().Messages().empty()) << Messages().Messages().front();
        ASSERT_EQ(program->RecordCount, 3);
        for (std::size_t r = 0; r < 3; ++r) {
            EXPECT_EQ(program->RecordTable[r].Category, imported[r].Category) << "record " << r + 1;
            EXPECT_EQ(program->RecordTable[r].Field, imported[r].Field) << "record " << r + 1;
            EXPECT_EQ(program->RecordTable[r].Memo, imported[r].Memo) << "record " << r + 1;
        }
        EXPECT_FALSE(PathExistsOnDisk(dir.File("ctl.db.damaged")));
    }
}

// A database an older version wrote with a letter cut short: it is still UTF-8; the message names the
// line, every other letter stays as it is, and the save writes the file whole.
TEST_F(UserFilesTest, ALetterCutShortByAnOlderVersionIsNamedByItsLine) {
    const std::string zurich = "Z\xC3\xBCrich";
    std::string line2 = "\"Cat\"\t\"" + zurich + "\"" + std::string(24, '\t') + "\r\n";
    std::string line3 = "\"Cat\"\t\"" + std::string(299, 'x') + "\xC3\"\t\"tail\"" + std::string(23, '\t') + "\r\n";
    Write("cut.db", "2\r\n" + line2 + line3);
    Open("cut.db");
    // The broken byte read as a letter of two bytes takes the value past its 300: the letter is left out.
    EXPECT_EQ(Messages().Messages(),
              (std::vector<std::string>{LongValueLinesMessage("cut.db", {3}, "cut.db.damaged"),
                                        ConfigurationNotFoundMessage("cut.cfg"),
                                        ConvertedMessage("cut.db", TextEncoding::Utf8WithBrokenBytes, true, {3})}));
    ASSERT_EQ(program->RecordCount, 2);
    EXPECT_EQ(program->RecordTable[0].Field[0], zurich);
    EXPECT_EQ(program->RecordTable[1].Field[0], std::string(299, 'x'));
    EXPECT_EQ(program->RecordTable[1].Field[1], "tail");
    EXPECT_EQ(program->DatabaseModified, 1) << "leaving asks to save the mended text";
    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_TRUE(IsUtf8Text(File("cut.db")));
    EXPECT_NE(File("cut.db").find("\"" + zurich + "\""), std::string::npos);
}

// An empty file is read as an empty database. Saved into, it is written over without a question only
// under a database's name: an empty ".csv" is another program's file, and the user is asked first.
TEST_F(UserFilesTest, AnEmptyFileIsWrittenOverWithoutAQuestionOnlyUnderADatabasesName) {
    struct Case {
        const char* file;
        bool asked;
    };
    for (const Case& c : {Case{"list.csv", true}, Case{"empty.db", false}}) {
        SCOPED_TRACE(c.file);
        Write(c.file, "");
        app->OnModal = [](Form&) { FAIL() << "an empty file needs no wizard"; };
        Messages().ClearLog();
        Open(c.file);
        ASSERT_EQ(program->RecordCount, 0);
        EXPECT_TRUE(Messages().Messages().empty()) << Messages().Messages().front();
        DatabaseRecord& r = program->RecordTable[0];
        r.Category = "Car";
        r.Field[0] = "Jaguar";
        program->RecordCount = 1;
        program->CurrentRecord = 1;

        if (c.asked) Messages().Answer(IdNo);
        EXPECT_EQ(Main().SaveDatabase(), !c.asked);
        if (c.asked) {
            EXPECT_EQ(Messages().Messages(),
                      std::vector<std::string>{"The file '" + std::string(c.file) +
                                               "' is empty and is not a Folivex database file: saving writes the "
                                               "database into it. Write the database into it ?"});
            EXPECT_EQ(Messages().Log().back().Caption, "Overwrite file?");
            EXPECT_EQ(File(c.file), "") << "No keeps the file as it was";
            Messages().Answer(IdYes);
            EXPECT_TRUE(Main().SaveDatabase());
        } else {
            EXPECT_TRUE(Messages().Messages().empty()) << Messages().Messages().front();
        }
        EXPECT_EQ(File(c.file).substr(0, 3), "1\r\n");
    }
}

// Leaving without saving an import writes nothing beside the imported file: not its republish flags.
TEST_F(UserFilesTest, LeavingAnUnsavedImportWritesNothingBesideTheImportedFile) {
    Write("stock.csv", "Ford,Ka,5000\r\n");
    Answer();
    Open("stock.csv");
    ASSERT_EQ(program->RecordCount, 1);
    Messages().ClearLog();
    Messages().Answer(IdNo);
    Main().Close();
    ASSERT_EQ(Messages().Messages(), std::vector<std::string>{"Do you want to Save your Imported file ?"});
    EXPECT_EQ(Messages().Log().back().Caption, "Save Imported File ?");
    EXPECT_EQ(File("stock.rep"), "<missing>");
    EXPECT_EQ(File("stock.csv"), "Ford,Ka,5000\r\n");
}

// A CSV whose name is long: the overwrite dialog offers a database name that fits its box and names
// good files; a name that cannot name a database file is refused with a message, and the files in the
// folder are the database's under the name offered.
TEST_F(UserFilesTest, ALongImportNameIsOfferedAsAValidDatabaseName) {
    const std::string csv = "\"a \"\"quoted\"\" word\",\"two\r\nlines\"\r\nplain,row\r\n";
    Write("quotes_and_newlines.csv", csv);
    Answer();
    Open("quotes_and_newlines.csv");
    ASSERT_EQ(program->RecordCount, 2);
    Messages().ClearLog();
    std::string offered;
    app->OnModal = [&](Form& f) {
        ASSERT_EQ(&f, program->OverwriteForm);
        TOverwriteForm& o = *program->OverwriteForm;
        offered = o.NewFileName->Text();
        o.NewFileName->UserSetText("quotes_and_newlines.");
        o.NewFileNameButton->Click();
        EXPECT_EQ(o.ModalResult(), MrNone) << "a name ending in a dot is refused";
        o.NewFileName->UserSetText(offered);
        o.NewFileNameButton->Click();
    };
    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_EQ(offered, "quotes_and_newlin.db");
    EXPECT_EQ(Messages().Messages(), std::vector<std::string>{InvalidDatabaseNameMessage("quotes_and_newlines..db")});
    std::vector<std::string> files = ListFiles(dir.Path());
    std::erase_if(files, [](const std::string& f) { return f.rfind("quotes_and_newlin", 0) != 0; });
    EXPECT_EQ(files, (std::vector<std::string>{"quotes_and_newlin.cfg", "quotes_and_newlin.db", "quotes_and_newlin.rep",
                                               "quotes_and_newlines.csv"}));
    EXPECT_EQ(File("quotes_and_newlines.csv"), csv);
    EXPECT_EQ(File("quotes_and_newlin.db").substr(0, 3), "2\r\n");
}

}  // namespace
}  // namespace fv::testing
