// The start of the program: forms in order, the splash and its timer, start errors and the exits.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/folivex_form.h"
#include "app/intro_form.h"
#include "app/progress_forms.h"
#include "chart/series_pictures.h"
#include "chartui/window/chart_window.h"
#include "import/import_wizard_form.h"
#include "platform/fs/files.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/bit_btn.h"
#include "records/new_database_defaults.h"
#include "records/state_files.h"
#include "support/database_files_printer.h"
#include "support/program_fixture.h"

namespace fv::testing {
namespace {

using StartupTest = ProgramFixture;

// The forms must be created in exactly this order with these captions; the intro form, made first,
// stays the application's main form.
TEST_F(StartupTest, CreatesTheTwentyFiveFormsInStartOrderWithTheirCaptions) {
    ASSERT_TRUE(Start());
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"IntroForm", ""},
        {"KarvoForm", "Karvo Shopping Cart"},
        {"FolivexForm", "Folivex Database Web Publishing Tools"},
        {"ImageForm", "Image Selection "},
        {"SaveForm", "Saving Database"},
        {"LoadForm", "Loading Database"},
        {"SortForm", "Sorting Database"},
        {"PublishForm", "Publishing"},
        {"DBSetupForm", "DB Configuration"},
        {"CategoryForm", "Modify Categories"},
        {"PublishSetupForm", "General Publishing Setup Rules (KEEP THIS WINDOW ACTIVE WHILE REPUBLISHING)"},
        {"UploadForm", "Upload to Web Site"},
        {"SearchForm", "Search"},
        {"BrowserForm", "Browser Selection"},
        {"FullImageForm", "Full Image"},
        {"FontForm", "Publish Font Colour/Size selection"},
        {"ImportWizardForm", "Import Wizard"},
        {"OverwriteForm", "Overwrite Import File"},
        {"LangForm", "Multi-Lingual support settings..."},
        {"SearchSetup", "Search Engine Setup"},
        {"FTPForm", "FTP Web Server Settings"},
        {"HTMLForm", "HTML Page & Table Header & Footer options."},
        {"PublishMessageForm", "Publishing - Auto detect NEW Files"},
        {"DBForm", "ODBC Database Connection"},
        {"RozizAForm", "Chart"},
    };
    // Checking the count first keeps the indexing in the loop within both vectors.
    ASSERT_EQ(app->Forms().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(app->Forms()[i]->Name(), expected[i].first) << i;
        EXPECT_EQ(app->Forms()[i]->Caption(), expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(app->Title, "Folivex");
    EXPECT_EQ(app->MainForm(), static_cast<Form*>(program->IntroForm));
}

// The splash timer fires at 4000 ms. At 3999 ms nothing has changed. At the 4000th ms the splash
// hides, the main window and the load window show, and the 1000 ms initial-load timer starts. The
// splash timer is switched off so it cannot fire again.
TEST_F(StartupTest, SplashShowsForFourSecondsThenTheMainWindowTakesOver) {
    ASSERT_TRUE(Start());
    TFolivexForm& main = *program->FolivexForm;
    EXPECT_TRUE(program->IntroForm->Visible());
    EXPECT_EQ(program->IntroForm->ClientWidth(), 222);
    EXPECT_EQ(program->IntroForm->ClientHeight(), 86);
    EXPECT_TRUE(program->IntroForm->Dummy->Focused());

    loop.AdvanceBy(3999);
    EXPECT_TRUE(program->IntroForm->Visible());
    EXPECT_FALSE(main.Visible());
    EXPECT_FALSE(program->LoadForm->Visible());
    EXPECT_FALSE(main.InitialLoadTimer->Enabled());

    loop.AdvanceBy(1);
    EXPECT_FALSE(program->IntroForm->Visible());
    EXPECT_TRUE(main.Visible());
    EXPECT_TRUE(program->LoadForm->Visible());
    EXPECT_EQ(main.Caption(), "Folivex: [v2.4]");
    EXPECT_TRUE(main.InitialLoadTimer->Enabled());
    EXPECT_EQ(main.InitialLoadTimer->Interval(), 1000);
    EXPECT_FALSE(program->IntroForm->Timer1->Enabled());
}

// ProgramDirectory stays empty through Start. It is taken from the working directory only when the
// splash timer fires, so changing the directory in between shows which moment counts.
TEST_F(StartupTest, ProgramDirectoryIsTheWorkingDirectoryWhenTheSplashTimerFires) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(program->ProgramDirectory, "");
    TempDir other;
    ASSERT_TRUE(ChangeDirectory(other.Path()));
    loop.AdvanceBy(4000);
    EXPECT_EQ(program->ProgramDirectory, other.Path());
}

// The resource folder must be set before Start for the series pictures to be found there.
TEST_F(StartupTest, TheSeriesTypePicturesComeFromTheResources) {
    program->ResourceDirectory = std::string(FOLIVEX_SOURCE_DIR) + "/resources";
    ASSERT_TRUE(Start());
    EXPECT_EQ(SeriesPictureFolder(), JoinPath(program->ResourceDirectory, "series"));
    EXPECT_NE(SeriesClassPicture("TLineSeries"), nullptr);
    // The picture folder is global state; resetting it keeps other tests from seeing this folder.
    SetSeriesPictureFolder("");
}

// BeforeStep throws at a chosen step. Start must fail with two messages: the step number, then the
// exception's text. The screen cursor must also be back to the default.
TEST_F(StartupTest, StartErrorNamesTheStepReachedThenTheExceptionsOwnMessage) {
    struct Case {
        int failAt;
        const char* expected;
    };
    for (const Case& c : {Case{11, "Start Error Number 11"}, Case{1, "Start Error Number 1"},
                          Case{24, "Start Error Number 24"}}) {
        Messages().ClearLog();
        // Each case starts a new Program on the same application, so every failed start begins
        // from step 1.
        program = std::make_unique<Program>(*app);
        StartOptions options;
        options.BeforeStep = [&](int step) {
            if (step == c.failAt) throw std::runtime_error("form resource missing");
        };
        EXPECT_FALSE(StartProgram(*program, options));
        std::vector<std::string> expected{c.expected, "form resource missing"};
        EXPECT_EQ(Messages().Messages(), expected);
        EXPECT_EQ(app->ScreenCursor(), Cursor::Default);
    }
}

// A 10 ms repeating timer that throws runs twice in 20 ms. Each throw is shown as a message and
// the loop keeps dispatching. The total of 20 plus 3980 ms then reaches the 4000 ms splash switch.
TEST_F(StartupTest, ExceptionInAnEventHandlerIsShownAndTheLoopGoesOn) {
    ASSERT_TRUE(Start());
    int ticks = 0;
    Timer* t = program->FolivexForm->Make<Timer>("Thrower", 10, true);
    t->SetOnTimer([&](Component*) {
        ++ticks;
        throw std::runtime_error("handler failed");
    });
    loop.AdvanceBy(20);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(Messages().Messages(), (std::vector<std::string>{"handler failed", "handler failed"}));
    loop.AdvanceBy(3980);
    EXPECT_TRUE(program->FolivexForm->Visible());  // the splash timer still ran
}

// Closing the main window with unsaved changes asks the same question as the exit command.
// Answering No still ends the program with code 0.
TEST_F(StartupTest, ClosingTheMainWindowOffersToSaveLikeTheExitCommands) {
    ASSERT_TRUE(Start());
    loop.AdvanceBy(4000);
    program->DatabaseModified = 1;
    Messages().Answer(IdNo);
    program->FolivexForm->Close();
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Messages().Messages(), std::vector<std::string>{"Do you want to Save your recent changes ?"});
}

// The cases are: no changes, so no question; changes, so the save question; and changes with a
// pending import, where the import question replaces it. Every case ends with code 0 after No.
TEST_F(StartupTest, ExitCommandAsksAboutUnsavedChangesThenEnds) {
    struct Case {
        std::uint8_t modified, importPending;
        const char* text;
        const char* caption;
    };
    const Case cases[] = {
        {0, 0, nullptr, nullptr},
        {1, 0, "Do you want to Save your recent changes ?", "Save Changes?"},
        {1, 1, "Do you want to Save your Imported file ?", "Save Imported File ?"},
    };
    for (const Case& c : cases) {
        // A fresh program for each case: a program ends only once.
        program.reset();
        // A new Application as well as a new Program, so the exit hook and the recorded exit codes
        // belong to this case alone.
        app = std::make_unique<Application>(loop);
        app->ExitHook = [this](int code) { exitCodes.push_back(code); };
        program = std::make_unique<Program>(*app);
        ASSERT_TRUE(Start());
        loop.AdvanceBy(4000);
        exitCodes.clear();
        program->DatabaseModified = c.modified;
        program->ImportPending = c.importPending;
        if (c.text) Messages().Answer(IdNo);
        program->FolivexForm->ExitButtonClick(nullptr);
        ASSERT_EQ(exitCodes, std::vector<int>{0});
        if (!c.text) {
            EXPECT_TRUE(Messages().Log().empty());
            continue;
        }
        // Log entry 0 is the question beep and entry 1 the Yes/No/Cancel box; the mask keeps only
        // the button bits of its flags.
        ASSERT_EQ(Messages().Log().size(), 2u);
        EXPECT_EQ(Messages().Log()[0].Beep, BeepKind::Question);
        EXPECT_EQ(Messages().Log()[1].Text, c.text);
        EXPECT_EQ(Messages().Log()[1].Caption, c.caption);
        EXPECT_EQ(Messages().Log()[1].Flags & MbButtonMask, unsigned(MbYesNoCancel));
    }
}

// No to the exit question leaves without saving, so Escape (and the close box) answer its Cancel: the
// program stays, with the changes, for whichever question asks.
TEST_F(StartupTest, EscapeOnTheExitQuestionStaysWithTheChanges) {
    // Escape on the question must act as its Cancel: no exit, and both flags kept. IgnoredEscapes
    // at 0 shows the box took the key. A following No then ends the program.
    for (const std::uint8_t importPending : {0, 1}) {
        program.reset();
        app = std::make_unique<Application>(loop);
        app->ExitHook = [this](int code) { exitCodes.push_back(code); };
        program = std::make_unique<Program>(*app);
        ASSERT_TRUE(Start());
        loop.AdvanceBy(4000);
        exitCodes.clear();
        program->DatabaseModified = 1;
        program->ImportPending = importPending;
        Messages().PressEscape();
        program->FolivexForm->ExitButtonClick(nullptr);
        EXPECT_TRUE(exitCodes.empty()) << int(importPending);
        EXPECT_EQ(Messages().IgnoredEscapes(), 0) << "Escape answered the question";
        EXPECT_EQ(program->DatabaseModified, 1);
        EXPECT_EQ(program->ImportPending, importPending);
        // Then No: the program ends without saving, as it did before.
        Messages().Answer(IdNo);
        program->FolivexForm->ExitButtonClick(nullptr);
        EXPECT_EQ(exitCodes, std::vector<int>{0});
    }
}

// The first load opens the database the last-use file names, with all its files; a name that cannot make
// them is refused in one message and the default database opens instead.
struct LastUseCase {
    // Database file name written into the last-use file.
    std::string remembered;
    // Companion file names the first load is expected to produce from that name.
    DatabaseFiles files;
    // Whether the name is refused with the extension message.
    bool refused;
};

// Lets gtest print a case by its remembered name alone.
void PrintTo(const LastUseCase& c, std::ostream* os) { *os << '"' << c.remembered << '"'; }

class LastUseStartTest : public ProgramFixture, public ::testing::WithParamInterface<LastUseCase> {};

TEST_P(LastUseStartTest, TheFirstLoadOpensTheLastUsedDatabaseWithAllItsFiles) {
    const LastUseCase& c = GetParam();
    LastUse last;
    last.DatabaseDirectory = dir.Path();
    last.DatabaseFileName = c.remembered;
    // The last-use file names the database, a copy of the small fixture is written under that
    // name, and a flag file of three zero bytes sits beside it, one byte per record of the small
    // database.
    ASSERT_TRUE(WriteWholeFile(dir.File(LastUseFileName), LastUseText(last)));
    ASSERT_TRUE(WriteWholeFile(dir.File(c.remembered),
                               *ReadWholeFile(std::string(FOLIVEX_SOURCE_DIR) + "/tests/fixtures/records/small.db")));
    ASSERT_TRUE(WriteWholeFile(dir.File(c.files.RepublishFileName), std::string(3, '\0')));
    ASSERT_TRUE(Start());
    loop.AdvanceBy(5000);
    // The opened file set must be derived from the remembered name, or stay empty when the name is
    // refused.
    EXPECT_EQ(program->Files(), c.files);
    // The small database has no settings file beside it and names a picture that is not there.
    EXPECT_EQ(Messages().Messages(),
              (c.refused ? std::vector<std::string>{"This file does not have a .db extension."}
                         : std::vector<std::string>{ConfigurationNotFoundMessage(c.files.ConfigFileName),
                                                    "These image files have not been located:\r\n/pics/jag.jpg"}));
    // A refused name opens the default database, which holds no records in this folder.
    EXPECT_EQ(program->RecordCount, c.refused ? 0 : 3);
    // The republish flags are read from the database's own flag file: nothing is left to publish.
    for (int r = 0; r < program->RecordCount; ++r) EXPECT_EQ(program->RecordTable[std::size_t(r)].NeedsPublishing, 0);
}

// Three names: a plain .db file; a name with dots in its stem and an upper-case extension, whose
// companions keep the stem "Old.Cars"; and a name with no extension, which is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, LastUseStartTest,
    ::testing::Values(LastUseCase{"cars.db", {"cars.db", "cars.cfg", "cars.cht", "cars.rep"}, false},
                      LastUseCase{"Old.Cars.DB", {"Old.Cars.DB", "Old.Cars.cfg", "Old.Cars.cht", "Old.Cars.rep"}, false},
                      LastUseCase{"cars", DatabaseFiles{}, true}));

// A delimited file left as the last database opens at the next start in the import wizard, whose preview
// shows the file's first rows as the delimiter cuts them: at once, under every delimiter named in the list,
// and after "Refresh Mapping Table".
TEST_F(StartupTest, TheWizardAtStartPreviewsTheFirstRowsOfTheLastFile) {
    // Each line also holds other punctuation (; ! / : |), so every delimiter in the combo cuts the
    // rows in its own way.
    const std::vector<std::string> lines = {"Rose bush,Red;deep,12", "Tulip,Yellow!,7/8", "Daisy:white,White,3|4",
                                            "Lily,Pink,9"};
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    ASSERT_TRUE(WriteWholeFile(dir.File("plants.txt"), text));
    LastUse last;
    last.DatabaseDirectory = dir.Path();
    last.DatabaseFileName = "plants.txt";
    ASSERT_TRUE(WriteWholeFile(dir.File(LastUseFileName), LastUseText(last)));

    // The rows of the preview, and those the file's first lines give under the wizard's delimiter.
    auto shown = [this] {
        std::vector<std::vector<std::string>> rows;
        for (const auto& row : program->ImportWizardForm->MapFrom) {
            rows.emplace_back();
            for (const Edit* cell : row) rows.back().push_back(cell->Text());
        }
        return rows;
    };
    // Re-splits the first three file lines the way the preview should. The delimiter is the
    // character code typed in the Delimiter box. When no category text is given, the 1-based
    // column named by ImportCategoryField is left out. A delimiter is appended so that the last
    // cell is found. Rows are padded to Columns cells with a single blank. For example, "Rose
    // bush,Red;deep,12" cut by ',' with category 0 gives "Rose bush", "Red;deep", "12", then
    // blanks.
    auto expected = [&] {
        TImportWizardForm& w = *program->ImportWizardForm;
        const char delimiter = char(std::stoi(w.Delimiter->Text()));
        // When a category text is given, column 0 is used, which no 1-based column count matches,
        // so no cell is skipped.
        const int category = w.ImportCategory->Text().empty() ? std::stoi(w.ImportCategoryField->Text()) : 0;
        std::vector<std::vector<std::string>> rows;
        for (std::size_t r = 0; r < 3; ++r) {
            std::vector<std::string> cells;
            std::string line = lines[r] + delimiter;
            int column = 0;
            for (std::size_t at; (at = line.find(delimiter)) != std::string::npos; line.erase(0, at + 1))
                if (++column != category) cells.push_back(line.substr(0, at));
            cells.resize(std::size_t(TImportWizardForm::Columns), " ");
            rows.push_back(cells);
        }
        return rows;
    };
    int showings = 0;
    app->OnModal = [&](Form& f) {
        ASSERT_EQ(&f, program->ImportWizardForm);
        ++showings;
        TImportWizardForm& w = *program->ImportWizardForm;
        EXPECT_EQ(w.Delimiter->Text(), "44") << "the commas were seen";
        EXPECT_EQ(shown(), expected()) << "as the wizard shows";
        EXPECT_EQ(shown()[0][0], "Rose bush");
        // Every one of the eight combo entries is tried, and the preview must match both right
        // after the choice and after the Refresh button.
        for (int entry = 0; entry < 8; ++entry) {
            w.ImportCombo->UserSelect(entry);
            SCOPED_TRACE(w.ImportCombo->Text());
            EXPECT_EQ(shown(), expected());
            w.Button1->Click();
            EXPECT_EQ(shown(), expected()) << "after Refresh Mapping Table";
        }
        // Leaves the combo on entry 1 and closes the wizard with BitBtn2, so the start can go on.
        w.ImportCombo->UserSelect(1);
        w.BitBtn2->Click();
    };
    ASSERT_TRUE(Start());
    loop.AdvanceBy(5000);
    // The wizard must open exactly once during the start.
    EXPECT_EQ(showings, 1);
}

// Exit writes the last-use file in the program folder: the database folder and name, an empty
// browser, and the main window's width and height in Sizes 6 and 7. The file has exactly 26 line
// ends.
TEST_F(StartupTest, ExitRecordsTheLastUsedDatabaseAndTheWindowSizes) {
    ASSERT_TRUE(Start());
    loop.AdvanceBy(4000);
    program->DatabaseFileName = "cars.db";
    program->FolivexForm->ExitButtonClick(nullptr);
    auto bytes = ReadWholeFile(dir.File("qlxlast.cfg"));
    ASSERT_TRUE(bytes);
    LastUse last = ParseLastUse(*bytes);
    EXPECT_EQ(last.DatabaseDirectory, dir.Path());
    EXPECT_EQ(last.DatabaseFileName, "cars.db");
    EXPECT_EQ(last.BrowserProgram, "");
    EXPECT_EQ(last.Sizes[6], program->FolivexForm->Width());
    EXPECT_EQ(last.Sizes[7], program->FolivexForm->Height());
    int lines = 0;
    for (char c : *bytes) lines += c == '\n';
    EXPECT_EQ(lines, 26);
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

// CurrentLastUse reads the chart window's sizes into slots 8 to 12 and 21. The chart width set
// just before shows up in slot 10.
TEST_F(StartupTest, TheLastUseFileKeepsTheChartWindowsSizes) {
    ASSERT_TRUE(Start());
    TRozizAForm& chart = *program->RozizAForm;
    chart.ChartVue->SetWidth(500);
    LastUse last = program->FolivexForm->CurrentLastUse();
    EXPECT_EQ(last.Sizes[8], 649);
    EXPECT_EQ(last.Sizes[9], 400);
    EXPECT_EQ(last.Sizes[10], 500);
    EXPECT_EQ(last.Sizes[11], chart.ChartVue->Height());
    EXPECT_EQ(last.Sizes[12], 625);  // MainPanel
    EXPECT_EQ(last.Sizes[21], chart.ChartScrollBar1->Height());
}

// The program folder points to a folder that does not exist. The last-use file cannot be written,
// so exit reports the folder with an exclamation beep and still ends with code 0.
TEST_F(StartupTest, ExitReportsALastUseFileItCannotWriteAndStillEnds) {
    ASSERT_TRUE(Start());
    loop.AdvanceBy(4000);
    program->ProgramDirectory = dir.File("gone");
    program->FolivexForm->ExitButtonClick(nullptr);
    EXPECT_EQ(Messages().Messages(), std::vector<std::string>{
                                         "Unable to record the last accessed database for next time, in:" +
                                         dir.File("gone")});
    EXPECT_EQ(Messages().Beeps(), std::vector<BeepKind>{BeepKind::Exclamation});
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

// The last database, damaged so that it reads as a foreign text file, opens at the start in the import
// wizard; the user cancels it. No database was read, so a save must not write an empty database over
// another one of the folder: the default database "folivex.db" beside it keeps its records, and the file
// offered, still the open one, is kept before a save writes over it with the user's word.
TEST_F(StartupTest, ACancelledWizardAtStartLeavesTheOtherDatabasesOfTheFolderWhole) {
    // The folder holds a good default database "folivex.db" and a damaged "third.db" named as the
    // last one used. Every modal form is cancelled, including the import wizard shown for the
    // damaged file.
    const std::string records = *ReadWholeFile(std::string(FOLIVEX_SOURCE_DIR) + "/tests/fixtures/records/small.db");
    ASSERT_TRUE(WriteWholeFile(dir.File("folivex.db"), records));
    ASSERT_TRUE(WriteWholeFile(dir.File("third.db"), "\x93noise;where\x94 the count line was\r\n"));
    LastUse last;
    last.DatabaseDirectory = dir.Path();
    last.DatabaseFileName = "third.db";
    ASSERT_TRUE(WriteWholeFile(dir.File(LastUseFileName), LastUseText(last)));
    int wizards = 0;
    app->OnModal = [&](Form& f) {
        if (&f == program->ImportWizardForm) ++wizards;
        f.SetModalResult(MrCancel);
    };
    ASSERT_TRUE(Start());
    loop.AdvanceBy(5000);
    ASSERT_EQ(wizards, 1);
    // The file offered stays the open one: a save asks before it writes over it, and keeps it.
    Messages().Answer(IdYes);
    program->FolivexForm->SaveDatabase();
    EXPECT_EQ(ReadWholeFile(dir.File("folivex.db")), records)
        << "the program holds " << program->RecordCount << " records as " << program->DatabaseFileName;
    EXPECT_EQ(program->DatabaseFileName, "third.db");
    // The damaged file's bytes are kept under a ".damaged" name before the save replaces
    // "third.db".
    EXPECT_EQ(ReadWholeFile(dir.File("third.db.damaged")), "\x93noise;where\x94 the count line was\r\n");
}

}  // namespace
}  // namespace fv::testing
