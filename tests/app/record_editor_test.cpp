// The record editor driven as a user drives it: add, save, cancel, delete, navigate, fast scroll, sort
// and search (the categories in record_categories_test.cpp). Each checks the table, the flags, the caption,
// the messages and the bytes of the republish-flag file.
#include <gtest/gtest.h>

#include <functional>

#include "app/folivex_form.h"
#include "app/progress_forms.h"
#include "app/record_editor_fixture.h"
#include "app/search_form.h"
#include "support/picture_files.h"

namespace fv::testing {
namespace {

TEST_F(RecordEditorTest, AddTypeAndSaveAFirstRecord) {
    TFolivexForm& m = Main();
    m.AddButton->Click();
    EXPECT_EQ(Caption(), "Record (1) of (1)");
    EXPECT_EQ(program->Inserting, 1);
    EXPECT_FALSE(m.AddButton->Enabled());
    EXPECT_TRUE(m.SaveButton->Enabled());
    EXPECT_TRUE(m.DBEdit[0]->Focused());

    m.Category->UserSelect(1);  // "4x4"
    m.DBEdit[0]->UserSetText("Defender\t110");
    m.DBEdit[1]->UserSetText("say \"hi\"");
    m.ScrollBox->UserSetText("line one\r\nline two");
    m.SaveButton->Click();

    const DatabaseRecord& r = program->RecordTable[0];
    EXPECT_EQ(r.Category, "4x4");
    EXPECT_EQ(r.Field[0], "Defender 110");  // a TAB would break the line of the database file
    EXPECT_EQ(r.Field[1], "say ''hi''");
    EXPECT_EQ(r.Memo, "line one\r\nline two");
    EXPECT_EQ(program->Inserting, 0);
    EXPECT_EQ(program->DatabaseModified, 1);
    EXPECT_TRUE(m.AddButton->Enabled());
    EXPECT_FALSE(m.SaveButton->Enabled());
    EXPECT_EQ(RepublishFile(), std::string("\x01", 1));
    EXPECT_EQ(Messages().Beeps(), std::vector<BeepKind>{BeepKind::Default});  // only the add's beep
}

// A control character typed or pasted into a field or the memo: a line of the file holding one (other
// than TAB, CR and LF) reads back as damaged and its record would be lost at the next load. Each becomes a
// blank as the record is saved, in sight, and every record then reads back as it shows.
TEST_F(RecordEditorTest, ControlCharactersTypedAreBlanksAndEveryRecordReadsBackEqual) {
    TFolivexForm& m = Main();
    std::vector<char> controls;
    for (int c = 0x01; c <= 0x1F; ++c) controls.push_back(char(c));
    controls.push_back(char(0x7F));
    for (const char c : controls) {
        SCOPED_TRACE(int(c));
        m.AddButton->Click();
        ASSERT_EQ(program->Inserting, 1);
        m.Category->UserSelect(2);
        m.DBEdit[0]->UserSetText(std::string("a") + c + "b");
        m.DBEdit[5]->UserSetText(std::string(1, c));
        m.ScrollBox->UserSetText(std::string("x") + c + "y");
        m.SaveButton->Click();
        const DatabaseRecord& r = program->RecordTable[std::size_t(program->RecordCount - 1)];
        const bool lineBreak = c == '\r' || c == '\n';
        const std::string field = c == 0x7F ? std::string("a\x7f" "b") : "a b";
        EXPECT_EQ(r.Field[0], field);
        EXPECT_EQ(m.DBEdit[0]->Text(), field);  // the blank shows
        EXPECT_EQ(r.Memo, c == 0x7F ? std::string("x\x7fy") : lineBreak ? "x\r\ny" : "x y");
    }
    ASSERT_EQ(program->RecordCount, int(controls.size()));
    std::vector<DatabaseRecord> shown(program->RecordTable.begin(), program->RecordTable.begin() + program->RecordCount);

    ASSERT_TRUE(m.SaveDatabase());
    Messages().ClearLog();
    m.LoadDatabase(nullptr);
    EXPECT_TRUE(Messages().Messages().empty()) << Messages().Messages().front();
    ASSERT_EQ(program->RecordCount, int(controls.size()));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(program->RecordTable[i].Field, shown[i].Field);
        EXPECT_EQ(program->RecordTable[i].Memo, shown[i].Memo);
        EXPECT_EQ(program->RecordTable[i].Category, shown[i].Category);
    }
}

TEST_F(RecordEditorTest, CancellingTheInsertOfTheFirstRecordLeavesNone) {
    Main().AddButton->Click();
    Main().DBEdit[0]->UserSetText("typed");
    Main().CancelButton->Click();
    EXPECT_EQ(program->RecordCount, 0);
    EXPECT_EQ(program->Inserting, 0);
    EXPECT_EQ(Caption(), "Record (0) of (0)");
    EXPECT_EQ(Main().DBEdit[0]->Text(), "") << "what was typed went with the record";
    EXPECT_TRUE(Main().AddButton->Enabled());
    EXPECT_EQ(RepublishFile(), "<missing>");  // nothing committed, nothing written
}

TEST_F(RecordEditorTest, SavingWithoutACategoryWarnsAndSaves) {
    Load({{"Sport", "a"}});
    Main().DBEdit[0]->UserSetText("b");  // a change starts the edit
    EXPECT_EQ(program->RecordModified, 1);
    Main().Category->SetText(" ");
    Main().SaveButton->Click();
    EXPECT_EQ(Messages().Messages(),
              std::vector<std::string>{
                  "You must specify a category. If there are none, Double Click the category box to add one."});
    EXPECT_EQ(program->RecordTable[0].Category, " ");
}

TEST_F(RecordEditorTest, AppendingMarksTheNewRecordAndTheLastEarlierOneOfItsCategory) {
    Load({{"Sport", "a"}, {"Family", "b"}, {"Sport", "c"}, {"Family", "d"}});
    ClearFlags();
    Main().AddButton->Click();
    Main().Category->UserSelect(2);  // "Sport"
    Main().SaveButton->Click();
    EXPECT_EQ(Flags(), "00101");
    EXPECT_EQ(RepublishFile(), std::string("\0\0\1\0\1", 5));
}

TEST_F(RecordEditorTest, TheFiveThousandAndFirstRecordIsRefused) {
    program->RecordCount = MaxRecords;
    program->CurrentRecord = 1;
    Main().AddButton->Click();
    EXPECT_EQ(program->RecordCount, MaxRecords);
    EXPECT_EQ(program->Inserting, 0);
    EXPECT_EQ(Messages().Messages(), std::vector<std::string>{"Maximum Number of Records (5000) reached."});
}

TEST_F(RecordEditorTest, DeletingInTheMiddleOfACategoryMarksItsLaterRecords) {
    Load({{"Car", "1"}, {"Car", "2"}, {"Car", "3"}, {"Car", "4"}, {"Van", "5"}});
    ClearFlags();
    Main().ForwardButton->Click();
    Main().ForwardButton->Click();
    Messages().Answer(IdYes);
    Main().DeleteButton->Click();
    EXPECT_EQ(Field1s(), (std::vector<std::string>{"1", "2", "4", "5"}));
    EXPECT_EQ(Caption(), "Record (3) of (4)");
    EXPECT_EQ(Main().DBEdit[0]->Text(), "4");
    EXPECT_EQ(Flags(), "0010");
    EXPECT_EQ(RepublishFile(), std::string("\0\0\1\0", 4));
    EXPECT_EQ(program->DatabaseModified, 1);
    ASSERT_EQ(Messages().Log().size(), 2u);
    EXPECT_EQ(Messages().Log()[1].Text, "DELETE this record ?");
    EXPECT_EQ(Messages().Log()[1].Caption, "Delete");
}

TEST_F(RecordEditorTest, DeletingTheOnlyRecordLeavesAnEmptyDatabase) {
    Load({{"Car", "only"}});
    Messages().Answer(IdYes);
    Main().DeleteButton->Click();
    EXPECT_EQ(program->RecordCount, 0);
    EXPECT_EQ(Caption(), "Record (0) of (0)");
    EXPECT_EQ(Main().DBEdit[0]->Text(), "");
    EXPECT_EQ(RepublishFile(), "");
}

TEST_F(RecordEditorTest, DeleteIsRefusedDuringAnEditAndKeptOnNo) {
    Load({{"Car", "1"}, {"Car", "2"}});
    Main().DBEdit[0]->UserSetText("3");
    Main().DeleteButton->Click();
    EXPECT_EQ(Messages().Messages(),
              std::vector<std::string>{"Complete or Cancel this record Modification before Sorting."});
    Main().CancelButton->Click();
    Messages().Answer(IdNo);
    Main().DeleteButton->Click();
    EXPECT_EQ(program->RecordCount, 2);
}

TEST_F(RecordEditorTest, NavigationStopsAtBothEndsWithoutAMessage) {
    Load({{"A", "1"}, {"A", "2"}, {"A", "3"}});
    Main().BackButton->Click();
    EXPECT_EQ(program->CurrentRecord, 1);
    Main().FastForwardButton->Click();
    EXPECT_EQ(Caption(), "Record (3) of (3)");
    Main().ForwardButton->Click();
    EXPECT_EQ(program->CurrentRecord, 3);
    Main().RewindButton->Click();
    EXPECT_EQ(Main().DBEdit[0]->Text(), "1");
    EXPECT_TRUE(Messages().Log().empty());
}

TEST_F(RecordEditorTest, FastScroll) {
    std::vector<std::pair<std::string, std::string>> many;
    for (int i = 1; i <= 40; ++i) many.push_back({"A", std::to_string(i)});
    struct Case {
        const char* what;
        int holdMs;       // time between press and release
        int expected;     // record shown after the release's click
    };
    const Case cases[] = {
        {"short press: the click only", 50, 2},
        {"released between the first and second tick: one record", 200, 2},
        {"held past the second tick: one step, then the click", 310, 3},
        // 150 ms ticks: steps on ticks 2..8 (7 steps, the 8th tick switches to 1 ms), then one per ms.
        {"held long: fast from the eighth tick", 1200 + 10, 1 + 7 + 10 + 1},
    };
    for (const Case& c : cases) {
        Load(many);
        TFolivexForm& m = Main();
        m.ForwardButton->MouseDown(MouseButton::Left, 0, 5, 5);
        loop.AdvanceBy(c.holdMs);
        m.ForwardButton->MouseUp(MouseButton::Left, 0, 5, 5);
        m.ForwardButton->Click();
        loop.AdvanceBy(500);  // the next tick stops the timer
        EXPECT_EQ(program->CurrentRecord, c.expected) << c.what;
        EXPECT_FALSE(m.MouseyTimer->Enabled()) << c.what;
        EXPECT_EQ(m.MouseyTimer->Interval(), 150) << c.what;
    }
}

TEST_F(RecordEditorTest, HoldingForwardOnTheLastRecordKeepsTheTimerUntilRelease) {
    Load({{"A", "1"}, {"A", "2"}});
    Main().FastForwardButton->Click();
    Main().ForwardButton->MouseDown(MouseButton::Left, 0, 1, 1);
    loop.AdvanceBy(2000);
    EXPECT_TRUE(Main().MouseyTimer->Enabled());
    EXPECT_EQ(program->CurrentRecord, 2);
    Main().ForwardButton->MouseUp(MouseButton::Left, 0, 1, 1);
    loop.AdvanceBy(200);
    EXPECT_FALSE(Main().MouseyTimer->Enabled());
}

TEST_F(RecordEditorTest, SortByNumbersInsideTextAndMarkTheMovedRecords) {
    Load({{"Car", "Item 10"}, {"Car", "Item 9"}, {"Bus", "Item 1"}});
    ClearFlags();
    Main().Order[0]->SetText("1");
    Main().SortButtonClick(nullptr);
    EXPECT_EQ(Field1s(), (std::vector<std::string>{"Item 1", "Item 9", "Item 10"}));
    EXPECT_EQ(Flags(), "101");  // "Item 9" kept its place
    EXPECT_EQ(RepublishFile(), std::string("\1\0\1", 3));
    EXPECT_EQ(Caption(), "Record (1) of (3)");
    EXPECT_EQ(program->SortKey1, 0);
    EXPECT_EQ(program->SortKey2, -1);
    EXPECT_FALSE(program->SortForm->Visible());
    EXPECT_EQ(program->SortForm->SortGroup->Caption(), "Sorting Records...");
    EXPECT_EQ(program->DatabaseModified, 1);

    // Sorted already: nothing moves, nothing is marked.
    ClearFlags();
    program->DatabaseModified = 0;
    Main().SortButtonClick(nullptr);
    EXPECT_EQ(Flags(), "000");
    EXPECT_EQ(program->DatabaseModified, 0);
}

TEST_F(RecordEditorTest, ABadSortOrderIsRefusedWithAMessageAndNothingMoves) {
    Load({{"Car", "b"}, {"Car", "a"}});
    Main().Order[3]->SetText("x");  // typing reports it at once
    Main().SortButtonClick(nullptr);  // and the sort refuses it again
    EXPECT_EQ(Messages().Messages(), (std::vector<std::string>{"The Sort order can be 1,2 or 3 only.",
                                                               "The Sort order can be 1,2 or 3 only."}));
    EXPECT_EQ(Field1s(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(Main().Order[3]->Text(), "x");  // the box keeps what was typed
}

// The search looks at the records after the one shown, letter case as typed; the text found is selected
// in the field searched; after "Not Found." the record shown stays, with its caption. The search box
// offers the last text selected, so that typing replaces it.
TEST_F(RecordEditorTest, SearchFindsAPartialCaseSensitiveMatchInTheFollowingRecords) {
    Load({{"A", "Ford Escort"}, {"A", "Vauxhall"}, {"A", "ford ka"}, {"A", "Ford Focus"}, {"A", "Mini"}});
    struct Case {
        const char* text;
        int from;
        int expectedRecord;
        bool notFound;
        int selStart, selLength;  // the selection in field 1 afterwards
    };
    const Case cases[] = {
        {"Ford", 1, 4, false, 0, 4},     // not the record on screen, and "ford" is not "Ford"
        {"Focus", 1, 4, false, 5, 5},    // found inside the field's text
        {"Escort", 1, 1, true, 0, 0},    // only the record on screen holds it: it stays
        {"", 2, 3, false, 0, 0},         // an empty text takes the next record
        {"Mini", 5, 5, true, 0, 0},      // from the last record: not found at once
        {"Vauxhall", 3, 3, true, 0, 0},  // only an earlier record holds it: the search never wraps round
    };
    std::string before = program->SearchForm->SearchEdit->Text();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        program->CurrentRecord = c.from;
        Main().CopyRecordToScreen(nullptr, c.from - 1);
        Messages().ClearLog();
        int offeredStart = -1, offeredLength = -1;
        app->OnModal = [&](Form& f) {
            ASSERT_EQ(&f, program->SearchForm);
            Edit& box = *program->SearchForm->SearchEdit;
            offeredStart = box.SelStart();
            offeredLength = box.SelLength();
            box.UserSetText(c.text);
            program->SearchForm->SearchButton->Click();
        };
        // Behind "Not Found." the counter names the record on screen.
        std::string captionBehind;
        Messages().OnShown = [&](const std::string& text) {
            if (text == "Not Found.") captionBehind = Caption();
        };
        Main().DBEdit[0]->DblClick();
        Messages().OnShown = nullptr;
        EXPECT_EQ(captionBehind, c.notFound ? "Record (" + std::to_string(c.from) + ") of (5)" : std::string());
        EXPECT_EQ(offeredStart, 0);
        EXPECT_EQ(offeredLength, int(before.size())) << "the last text, selected whole";
        before = c.text;
        // The double click also focused nothing here: the field clicked is the one searched.
        EXPECT_EQ(program->CurrentRecord, c.expectedRecord);
        EXPECT_EQ(Caption(), "Record (" + std::to_string(c.expectedRecord) + ") of (5)");
        EXPECT_EQ(Main().DBEdit[0]->Text(), program->RecordTable[std::size_t(c.expectedRecord - 1)].Field[0]);
        bool reported = !Messages().Messages().empty() && Messages().Messages().back() == "Not Found.";
        EXPECT_EQ(reported, c.notFound);
        if (!c.notFound) {
            EXPECT_EQ(Main().DBEdit[0]->SelStart(), c.selStart);
            EXPECT_EQ(Main().DBEdit[0]->SelLength(), c.selLength);
            EXPECT_TRUE(Main().DBEdit[0]->Focused());
        }
    }
}

// Typing into a database without records starts its first record with what is typed: no message takes
// the next click, and the text belongs to the record that Save stores. Cancel takes both away again.
TEST_F(RecordEditorTest, TypingIntoAnEmptyDatabaseStartsItsFirstRecord) {
    ASSERT_EQ(program->RecordCount, 0);
    Main().Show();
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "saved" : "cancelled");
        ASSERT_EQ(Caption(), "Record (0) of (0)");
        Main().DBEdit[2]->SetFocus();
        Main().DBEdit[2]->UserSetText("Rose");
        EXPECT_TRUE(Messages().Messages().empty());
        EXPECT_EQ(program->RecordCount, 1);
        EXPECT_EQ(program->Inserting, 1);
        EXPECT_EQ(Caption(), "Record (1) of (1)");
        EXPECT_EQ(Main().DBEdit[2]->Text(), "Rose");
        EXPECT_TRUE(Main().DBEdit[2]->Focused()) << "the keyboard stays where the typing was";
        EXPECT_TRUE(Main().SaveButton->Enabled());
        Main().DBEdit[3]->UserSetText("Red");  // the next typing goes on in the same record
        EXPECT_EQ(program->RecordCount, 1);
        if (!save) {
            Main().CancelButton->Click();
            EXPECT_EQ(program->RecordCount, 0);
            EXPECT_EQ(Caption(), "Record (0) of (0)");
            EXPECT_EQ(Main().DBEdit[2]->Text(), "") << "no text stays on screen for no record";
            EXPECT_TRUE(Messages().Messages().empty());
            continue;
        }
        Main().Category->UserSelect(2);
        Main().SaveButton->Click();
        EXPECT_TRUE(Messages().Messages().empty());
        EXPECT_EQ(program->RecordCount, 1);
        EXPECT_EQ(program->RecordTable[0].Field[2], "Rose");
        EXPECT_EQ(program->RecordTable[0].Field[3], "Red");
        EXPECT_EQ(program->RecordTable[0].Category, "Sport");
    }
}

// The only record typed and saved, then deleted: the database is empty again, with nothing of the record on
// screen, and the next typing starts a record of its own that Cancel takes away again.
TEST_F(RecordEditorTest, TypingAfterTheOnlyRecordWasDeletedStartsAFreshRecord) {
    Main().Show();
    Main().DBEdit[2]->UserSetText("Rose");
    Main().ScrollBox->UserSetText("scented");
    Main().Category->UserSelect(2);
    Main().SaveButton->Click();
    ASSERT_EQ(program->RecordCount, 1);
    Messages().ClearLog();
    Messages().Answer(IdYes);
    Main().DeleteButton->Click();
    EXPECT_EQ(program->RecordCount, 0);
    EXPECT_EQ(Caption(), "Record (0) of (0)");
    EXPECT_EQ(Main().DBEdit[2]->Text(), "");
    EXPECT_EQ(Main().ScrollBox->Text(), "");
    Main().DBEdit[3]->UserSetText("Tulip");
    EXPECT_EQ(program->RecordCount, 1);
    EXPECT_EQ(Caption(), "Record (1) of (1)");
    EXPECT_EQ(Main().DBEdit[2]->Text(), "") << "nothing of the deleted record comes back";
    Main().CancelButton->Click();
    EXPECT_EQ(program->RecordCount, 0);
    EXPECT_EQ(Caption(), "Record (0) of (0)");
    EXPECT_EQ(Main().DBEdit[3]->Text(), "");
    EXPECT_EQ(Messages().Messages(), std::vector<std::string>{"DELETE this record ?"});
    EXPECT_TRUE(Main().AddButton->Enabled());
}

TEST_F(RecordEditorTest, SearchWithNoRecordsIsRefused) {
    app->OnModal = [](Form&) { FAIL() << "no dialog expected"; };
    Main().DBSearch(Main().DBEdit[0]);
    EXPECT_EQ(program->CurrentRecord, 0);
    EXPECT_EQ(Messages().Messages().size(), 1u);
}

// The sort shows its progress window and hides it again: the main window is the active window afterwards,
// with the control that had the focus, so the keyboard goes on where it was (Ctrl+R and the menu alike).
TEST_F(RecordEditorTest, AfterResortTheMainWindowIsActiveWithItsFocusWhereItWas) {
    Load({{"Sport", "b"}, {"Family", "a"}});
    Main().Show();
    Main().Order[0]->SetFocus();
    ASSERT_EQ(app->ActiveForm(), &Main());
    for (auto sort : {&TFolivexForm::SortButtonClick, &TFolivexForm::ReSort1Click}) {
        // Saved just before (Ctrl+S, Ctrl+R): the save's window is still up for its second.
        ASSERT_TRUE(Main().SaveDatabase());
        ASSERT_TRUE(program->SaveForm->Visible());
        Main().Show();
        (Main().*sort)(nullptr);
        EXPECT_FALSE(program->SortForm->Visible());
        EXPECT_EQ(app->ActiveForm(), &Main());
        EXPECT_EQ(Main().ActiveControl(), Main().Order[0]);
        EXPECT_EQ(program->RecordModified, 0);  // coming back starts no edit
    }
}

// An edit starts when something changes: entering or clicking a field, the memo or the category box
// leaves Save and Cancel off and the navigation on; typing or picking starts the edit.
TEST_F(RecordEditorTest, AnEditStartsWhenSomethingChangesNotWhenAFieldIsEntered) {
    const struct {
        const char* reason;
        std::function<void(TFolivexForm&)> act;
        bool edits;
    } cases[] = {
        {"tabbing into a field", [](TFolivexForm& m) { m.DBEdit[2]->SetFocus(); }, false},
        {"clicking a field", [](TFolivexForm& m) { m.DBEdit[0]->Click(); }, false},
        {"entering the memo", [](TFolivexForm& m) { m.ScrollBox->SetFocus(); }, false},
        {"moving to the next record", [](TFolivexForm& m) { m.ForwardButton->Click(); }, false},
        {"typing into a field", [](TFolivexForm& m) { m.DBEdit[0]->UserSetText("ab"); }, true},
        {"typing into the memo", [](TFolivexForm& m) { m.ScrollBox->UserSetText("more"); }, true},
        {"picking a category", [](TFolivexForm& m) { m.Category->UserSelect(3); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        Load({{"Sport", "a"}, {"Family", "b"}});
        Main().CancelButton->SetEnabled(false);
        program->DatabaseModified = 0;
        c.act(Main());
        EXPECT_EQ(program->RecordModified, c.edits ? 1 : 0);
        EXPECT_EQ(Main().SaveButton->Enabled(), c.edits);
        EXPECT_EQ(Main().CancelButton->Enabled(), c.edits);
        EXPECT_EQ(Main().ForwardButton->Enabled(), !c.edits);
        EXPECT_EQ(program->DatabaseModified, c.edits ? 1 : 0);
        if (c.edits) Main().CancelButton->Click();
    }
}

// A new record has no pictures: the picture buttons of the record shown before it go; a cancelled insert
// shows that record again with its buttons.
TEST_F(RecordEditorTest, ANewRecordAfterOneWithTwoPicturesShowsNoPictureButtons) {
    ASSERT_TRUE(WritePictureFile(dir.File("front.jpg")));
    ASSERT_TRUE(WritePictureFile(dir.File("back.jpg")));
    Load({{"Sport", "a"}});
    program->RecordTable[0].Image[0] = dir.File("front.jpg");
    program->RecordTable[0].Image[1] = dir.File("back.jpg");
    Main().CopyRecordToScreen(nullptr, 0);
    RadioButton* buttons[] = {Main().RadioButton1, Main().RadioButton2, Main().RadioButton3, Main().RadioButton4};
    ASSERT_TRUE(buttons[0]->Visible() && buttons[1]->Visible());

    Main().AddButtonClick(nullptr);
    for (RadioButton* b : buttons) EXPECT_FALSE(b->Visible()) << b->Name();
    EXPECT_FALSE(Main().TheImage->Visible());
    Main().CancelButtonClick(nullptr);
    EXPECT_TRUE(buttons[0]->Visible());
    EXPECT_TRUE(buttons[1]->Visible());
    EXPECT_FALSE(buttons[2]->Visible());
}

TEST_F(RecordEditorTest, ARecordsImagesShowOneAtATime) {
    ASSERT_TRUE(WritePictureFile(dir.File("car.jpg")));
    Load({{"A", "1"}});
    program->RecordTable[0].Image[1] = dir.File("car.jpg");
    program->RecordTable[0].Image[2] = dir.File("gone.jpg");
    app->ScriptedImageLoader().loaded.clear();
    Main().CopyRecordToScreen(nullptr, 0);
    EXPECT_FALSE(Main().RadioButton1->Visible());
    EXPECT_TRUE(Main().RadioButton2->Visible());
    EXPECT_TRUE(Main().RadioButton3->Visible());
    EXPECT_FALSE(Main().TheImage->Visible());  // image 1 is empty
    Main().RadioButton2->Click();
    EXPECT_TRUE(Main().TheImage->Visible());
    EXPECT_NE(Main().TheImage->Picture(), nullptr);
    EXPECT_EQ(app->ScriptedImageLoader().loaded, std::vector<std::string>{dir.File("car.jpg")});
    Main().RadioButton3->Click();
    EXPECT_FALSE(Main().TheImage->Visible());
    EXPECT_TRUE(Main().RadioButton3->Checked());
    EXPECT_EQ(Messages().Messages(),
              std::vector<std::string>{"The File [" + dir.File("gone.jpg") + "] has not been located."});
}

TEST_F(RecordEditorTest, TheEndOfTheProgramWritesTheRepublishFlags) {
    Load({{"A", "1"}, {"A", "2"}});
    program->RecordTable[1].NeedsPublishing = 1;
    program->FolivexForm->Close();
    EXPECT_EQ(RepublishFile(), std::string("\0\1", 2));
}

}  // namespace
}  // namespace fv::testing
