// The categories of the record editor driven as a user drives them: the category box, the category
// dialog's list replaced, categories renamed and removed. Each checks the table, the flags, the box and the
// messages.
#include <gtest/gtest.h>

#include "app/category_form.h"
#include "app/folivex_form.h"
#include "app/record_editor_fixture.h"
#include "records/record_text.h"

namespace fv::testing {
namespace {

// Typing in the category box works as in a drop-down list: no message at the first letter, every letter
// that a category continues is kept, one that none continues is not taken (a beep), and saving picks the
// category the text begins.
TEST_F(RecordEditorTest, TypingInTheCategoryBoxPicksTheMatchingCategory) {
    const struct {
        const char* reason;
        std::vector<std::string> typed;  // the box's text after each keystroke
        const char* shown;               // the box's text after the last one
        const char* saved;               // the record's category after Save
        int beeps;
    } cases[] = {
        {"the first letter of a category", {"F"}, "F", "Family", 0},
        {"letters in another case", {"b", "ba", "bar"}, "bar", "Bargain Basement", 0},
        {"a whole category", {"S", "Sp", "Spo", "Spor", "Sport"}, "Sport", "Sport", 0},
        {"a letter no category continues is not taken", {"E", "Ex", "Exz"}, "Ex", "Executive", 1},
        {"digits", {"4", "4x"}, "4x", "4x4", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        Load({{"Sport", "a"}});
        Messages().ClearLog();
        for (const std::string& t : c.typed) Main().Category->UserSetText(t);
        EXPECT_EQ(Main().Category->Text(), c.shown);
        EXPECT_TRUE(Messages().Messages().empty());
        EXPECT_EQ(int(Messages().Beeps().size()), c.beeps);
        EXPECT_EQ(program->RecordModified, 1);
        Main().SaveButton->Click();
        EXPECT_EQ(program->RecordTable[0].Category, c.saved);
        EXPECT_EQ(Main().Category->Text(), c.saved);
    }
    // Leaving the box picks the category too.
    Load({{"Sport", "a"}});
    Main().Category->SetFocus();
    Main().Category->UserSetText("fa");
    Main().DBEdit[0]->SetFocus();
    EXPECT_EQ(Main().Category->Text(), "Family");
    Main().Category->UserSelect(2);
    EXPECT_TRUE(Messages().Messages().empty());
}

TEST_F(RecordEditorTest, RemovingCategoriesInUseIsRefusedAtMostFourMessagesAShowing) {
    std::vector<std::pair<std::string, std::string>> records;
    for (int i = 0; i < 6; ++i) records.push_back({"Sport", std::to_string(i)});
    records.push_back({"", "no category"});
    Load(records);
    TCategoryForm& form = *program->CategoryForm;
    int showings = 0;
    app->OnModal = [&](Form&) {
        ++showings;
        if (showings == 1) {
            EXPECT_EQ(form.CatList->Lines(),
                      (std::vector<std::string>{"Executive", "4x4", "Sport", "Family", "Bargain Basement"}));
            form.CatList->UserSetText("Executive\r\n4x4\r\nFamily\r\n");  // Sport removed
            form.BitBtn2->Click();
        } else {
            // Shown again with the old list.
            EXPECT_EQ(form.CatList->Lines().size(), 5u);
            form.CatList->UserSetText("Executive\r\nSport\r\nVans\r\n");
            form.BitBtn2->Click();
        }
    };
    Main().CategoryDblClick(nullptr);
    EXPECT_EQ(showings, 2);
    std::vector<std::string> expected;
    for (int i = 1; i <= 4; ++i) expected.push_back("Record " + std::to_string(i) + " is in Category 'Sport' - Cannot remove.");
    EXPECT_EQ(Messages().Messages(), expected);
    EXPECT_EQ(Main().Category->Items(), (std::vector<std::string>{"Executive", "Sport", "Vans"}));
}

// The list ends without a line break: categories added at its end by Ctrl+End, Return and their names
// follow the last one. Empty lines left in it are no categories: every name the box then offers is one it
// takes, which a record saved with it keeps.
TEST_F(RecordEditorTest, CategoriesAddedAtTheEndOfTheListAreOfferedAndTaken) {
    Load({{"Sport", "a"}});
    TCategoryForm& form = *program->CategoryForm;
    const std::vector<std::string> before = Main().Category->Items();
    std::string shown;
    app->OnModal = [&](Form&) {
        shown = form.CatList->Text();
        // Ctrl+End, Return, "Herbs", Return, "Trees", and, after an empty line, "Bulbs".
        form.CatList->UserSetText(shown + "\r\nHerbs\r\nTrees\r\n\r\nBulbs\r\n");
        form.BitBtn2->Click();
    };
    Main().CategoryDblClick(nullptr);
    EXPECT_EQ(shown, "Executive\r\n4x4\r\nSport\r\nFamily\r\nBargain Basement") << "no line break after the last";
    std::vector<std::string> expected = before;
    for (const char* added : {"Herbs", "Trees", "Bulbs"}) expected.push_back(added);
    EXPECT_EQ(Main().Category->Items(), expected) << "every item offered is a category";
    for (const char* added : {"Herbs", "Bulbs"}) {
        SCOPED_TRACE(added);
        Messages().ClearLog();
        Main().Category->UserSelect(Main().Category->IndexOf(added));
        EXPECT_EQ(Main().Category->Text(), added) << "the pick is taken";
        Main().SaveButton->Click();
        EXPECT_TRUE(Messages().Messages().empty());
        EXPECT_EQ(program->RecordTable[0].Category, added);
    }
}

// A line pasted into the list may hold what no record can: a TAB (which also separates the names in the
// configuration file), a double quote, more than a slot's length. The list takes each name as a record
// stores it, so that the category a record is saved with is the one the list offers, now and after the
// list is written and read back.
TEST_F(RecordEditorTest, PastedCategoriesAreListedAsRecordsKeepThem) {
    const std::string longName(MaxSlotLength + 20, 'L');
    const struct {
        const char* reason;
        std::string line;    // as pasted
        std::string listed;  // the category offered and saved
    } cases[] = {
        {"a TAB pasted inside a name", "Herbs\tTrees", "Herbs Trees"},
        {"a double quote", "Rose \"Queen\"", "Rose ''Queen''"},
        {"a name longer than a slot", longName, std::string(MaxSlotLength, 'L')},
        {"a TAB alone is no category", "\t", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        Load({{"Sport", "a"}});
        TCategoryForm& form = *program->CategoryForm;
        app->OnModal = [&](Form&) {
            form.CatList->UserSetText(form.CatList->Text() + "\r\n" + c.line);
            form.BitBtn2->Click();
        };
        const std::vector<std::string> before = Main().Category->Items();
        Main().CategoryDblClick(nullptr);
        app->OnModal = nullptr;
        std::vector<std::string> expected = before;
        if (!c.listed.empty()) expected.push_back(c.listed);
        EXPECT_EQ(Main().Category->Items(), expected);
        if (c.listed.empty()) continue;
        Messages().ClearLog();
        Main().Category->UserSelect(Main().Category->IndexOf(c.listed));
        Main().SaveButton->Click();
        EXPECT_TRUE(Messages().Messages().empty());
        EXPECT_EQ(program->RecordTable[0].Category, c.listed) << "the record keeps the category offered";
    }
}

TEST_F(RecordEditorTest, RenamingACategoryRenamesItsRecordsAndMarksThem) {
    Load({{"Sport", "a"}, {"Family", "b"}, {"Sport", "c"}});
    ClearFlags();
    TCategoryForm& form = *program->CategoryForm;
    app->OnModal = [&](Form&) {
        std::string text = form.CatList->Text();
        form.CatList->SetSelection(int(text.find("Sport")), 5);
        form.NewName->UserSetText("Racing");
        Messages().Answer(IdYes);
        form.Button1->Click();
    };
    Main().CategoryDblClick(nullptr);
    EXPECT_EQ(program->RecordTable[0].Category, "Racing");
    EXPECT_EQ(program->RecordTable[1].Category, "Family");
    EXPECT_EQ(program->RecordTable[2].Category, "Racing");
    EXPECT_EQ(Flags(), "101");
    EXPECT_EQ(RepublishFile(), std::string("\1\0\1", 3));
    EXPECT_EQ(Main().Category->Items()[2], "Racing");
    EXPECT_EQ(program->DatabaseModified, 1);
    EXPECT_EQ(Messages().Messages().back(), "Category Renamed and records updated.");
    EXPECT_FALSE(form.Visible());
}

// After the list is replaced the box shows a listed category, so a record typed or saved next never gets
// one the list no longer holds.
TEST_F(RecordEditorTest, AfterTheListIsReplacedTheBoxShowsAListedCategory) {
    const struct {
        const char* reason;
        bool inserting;      // a new record is being typed, its box showing "Sport"
        const char* list;    // the lines the user leaves in the dialog
        const char* box;     // the box's text afterwards
    } cases[] = {
        {"the category shown was removed", true, "Executive\r\nFamily\r\n", "Executive"},
        {"the category shown stays listed", true, "Family\r\nSport\r\n", "Sport"},
        {"an empty line is no category and hides none", true, "Family\r\n\r\nSport\r\n", "Sport"},
        {"a list that begins with an empty line", true, "\r\nSport\r\n", "Sport"},
        {"a list of empty lines has no category", true, "\r\n \r\n", ""},
        {"browsing a record whose category stays", false, "Family\r\nSport\r\n", "Sport"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        Main().Category->SetItems({"Executive", "4x4", "Sport", "Family", "Bargain Basement"});
        // The saved record has no category while a new one is typed, so no list is refused.
        Load({{c.inserting ? "" : "Sport", "a"}});
        program->RecordTable[1] = DatabaseRecord{};  // the entry a new record takes holds nothing from before
        if (c.inserting) {
            Main().Category->UserSelect(2);  // "Sport"
            Main().AddButton->Click();
        }
        ASSERT_EQ(Main().Category->Text(), "Sport");
        const int showings = ReplaceCategoryList(c.list);
        ASSERT_EQ(showings, 1) << "the list is accepted at once";
        EXPECT_EQ(Main().Category->Text(), c.box);
        if (c.inserting) {
            Main().DBEdit[0]->UserSetText("c");
            Main().SaveButton->Click();
            EXPECT_EQ(program->RecordTable[1].Category, c.box);
        }
    }
}

// While a new record is typed, the in-use check looks at the records that exist only: the entry the new
// record will take may still hold an earlier record's category, which no record uses any more.
TEST_F(RecordEditorTest, ANewRecordsEntryDoesNotKeepACategoryInUse) {
    const struct {
        const char* reason;
        const char* list;  // the lines the user leaves in the dialog first
        std::vector<std::string> messages;
    } cases[] = {
        {"the category only the new record's entry held is dropped", "Executive\r\nFamily\r\n", {}},
        {"a saved record's category is still kept", "Executive\r\nSport\r\n",
         {"Record 1 is in Category 'Family' - Cannot remove."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        Main().Category->SetItems({"Executive", "4x4", "Sport", "Family", "Bargain Basement"});
        Load({{"Family", "a"}});
        program->RecordTable[1].Category = "Sport";  // left by an earlier record
        Main().AddButton->Click();
        ASSERT_EQ(program->Inserting, 1);
        ASSERT_EQ(Main().Category->Text(), "Family");
        const int showings = ReplaceCategoryList(c.list);
        EXPECT_EQ(Messages().Messages(), c.messages);
        if (c.messages.empty()) {
            EXPECT_EQ(showings, 1) << "the list is accepted at once";
            EXPECT_EQ(Main().Category->Items(), (std::vector<std::string>{"Executive", "Family"}));
        } else {
            EXPECT_EQ(showings, 2);
            EXPECT_EQ(Main().Category->Items().size(), 5u);
        }
        // The new record is saved with the category its box shows.
        Main().DBEdit[0]->UserSetText("b");
        Main().SaveButton->Click();
        EXPECT_EQ(program->RecordCount, 2);
        EXPECT_EQ(program->RecordTable[1].Category, "Family");
        Messages().ClearLog();
    }
}

// The record on screen that was in the renamed category shows the new name at once, and a save of an edit
// that was under way keeps the new name instead of writing the old one back.
TEST_F(RecordEditorTest, AfterARenameTheCategoryBoxShowsTheNewNameAndASaveKeepsIt) {
    const struct {
        const char* reason;
        int shown;          // record on screen (1-based)
        bool editing;       // an edit of it is under way
        const char* box;    // the box's text after the rename
    } cases[] = {
        {"browsing a renamed record", 1, false, "Racing"},
        {"editing a renamed record", 3, true, "Racing"},
        {"a record of another category keeps its own", 2, true, "Family"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        Main().Category->SetItems({"Executive", "4x4", "Sport", "Family", "Bargain Basement"});
        Load({{"Sport", "a"}, {"Family", "b"}, {"Sport", "c"}});
        program->CurrentRecord = c.shown;
        Main().CopyRecordToScreen(nullptr, c.shown - 1);
        if (c.editing) Main().DBRecordChange(nullptr);
        TCategoryForm& form = *program->CategoryForm;
        app->OnModal = [&](Form&) {
            std::string text = form.CatList->Text();
            form.CatList->SetSelection(int(text.find("Sport")), 5);
            form.NewName->UserSetText("Racing");
            Messages().Answer(IdYes);
            form.Button1->Click();
        };
        Main().CategoryDblClick(nullptr);
        EXPECT_EQ(Main().Category->Text(), c.box);
        if (c.editing) Main().SaveButtonClick(nullptr);
        EXPECT_EQ(program->RecordTable[std::size_t(c.shown - 1)].Category, c.box);
        EXPECT_EQ(program->RecordTable[0].Category, "Racing");
        EXPECT_EQ(program->RecordTable[2].Category, "Racing");
        EXPECT_EQ(Messages().Messages().back(), "Category Renamed and records updated.");
    }
}

TEST_F(RecordEditorTest, RenamingWithoutASelectionOrANewNameExplainsHow) {
    TCategoryForm& form = *program->CategoryForm;
    form.CatList->SetText("Sport\r\n");
    form.Button1->Click();
    form.CatList->SetSelection(0, 5);
    form.Button1->Click();
    ASSERT_EQ(Messages().Messages().size(), 2u);
    EXPECT_EQ(Messages().Messages()[0].rfind("No Selected Category. To Modify a Category", 0), 0u);
    EXPECT_EQ(Messages().Messages()[1].rfind("No NewName. To Modify a Category", 0), 0u);
}

}  // namespace
}  // namespace fv::testing
