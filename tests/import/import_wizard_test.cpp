// The import wizard driven as a user drives it: the delimiter list and code, the category column and the
// fixed category, the field of each column, the image columns, the overflow list, and the preview of a
// CSV file. Refusals come as messages, never as exceptions.
#include <gtest/gtest.h>

#include "import/import_wizard_form.h"
#include "support/hub_fixture.h"

namespace fv::testing {
namespace {

class ImportWizardTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        Create(program->ImportWizardForm);
        // As every load leaves it, the first of a new start included (the load is the main window's and
        // is tested with it).
        program->ReadingConfig = 0;
        Messages().ClearLog();
    }
    TImportWizardForm& W() { return *program->ImportWizardForm; }
    std::vector<std::string> Row(int r, int cells) {
        std::vector<std::string> out;
        for (int i = 0; i < cells; ++i) out.push_back(W().MapFrom[std::size_t(r)][std::size_t(i)]->Text());
        return out;
    }
};

TEST_F(ImportWizardTest, DefaultsAndTheOverflowListOfUnmappedColumns) {
    EXPECT_EQ(W().ImportCombo->Text(), "Tab");
    EXPECT_EQ(W().Delimiter->Text(), "9");
    EXPECT_EQ(W().ImportCategoryField->Text(), "0");
    EXPECT_EQ(W().ImportCategory->Text(), "Category A");
    EXPECT_EQ(W().ImportMode->Text(), "New Import (Create a new Folivex database)");
    EXPECT_EQ(W().ImportMode->Items()[1], "Append input to Existing Folivex database");
    EXPECT_EQ(W().ImportCombo->Items().size(), 9u);
    EXPECT_EQ(W().MapToDB[4]->Text(), "5");
    EXPECT_EQ(W().OverflowFields->Text(), "21,22,23,24, + All extra columns");
    EXPECT_EQ(W().MapFrom[2][23]->Name(), "MapFrom3_24");
    EXPECT_EQ(W().MapToDB[0]->MaxLength(), 2);
}

TEST_F(ImportWizardTest, FieldNumbersOutsideOneToTwentyOrNotNumbersAreRefusedAndCleared) {
    struct Case {
        std::string typed;
        bool refused;
    };
    const Case cases[] = {{"21", true}, {"0", true}, {"x", true}, {"7a", true}, {"-3", true}, {"20", false},
                          {"1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Messages().ClearLog();
        W().MapToDB[4]->UserSetText(c.typed);
        if (c.refused) {
            EXPECT_EQ(Messages().Messages(),
                      std::vector<std::string>{"Error: A Folivex Field can only be in the range 1-20 (or blank)"});
            EXPECT_EQ(W().MapToDB[4]->Text(), "");
            EXPECT_EQ(W().OverflowFields->Text(), "5,21,22,23,24, + All extra columns");
        } else {
            EXPECT_TRUE(Messages().Messages().empty());
            EXPECT_EQ(W().MapToDB[4]->Text(), c.typed);
        }
    }
    W().MapToDB[4]->UserSetText(" ");
    EXPECT_EQ(W().MapToDB[4]->Text(), "");
}

TEST_F(ImportWizardTest, ImageColumnsTakeNoFieldAndTheFifthWarnsOnce) {
    W().CheckImage[2]->Click();
    EXPECT_EQ(W().MapToDB[2]->Text(), "");
    EXPECT_EQ(W().OverflowFields->Text(), "21,22,23,24, + All extra columns");
    W().MapToDB[2]->UserSetText("7");
    EXPECT_FALSE(W().CheckImage[2]->Checked());
    for (int i = 0; i < 5; ++i) W().CheckImage[std::size_t(i)]->Click();
    EXPECT_EQ(W().ImageColumnCount, 5);
    EXPECT_EQ(Messages().Messages(),
              std::vector<std::string>{"Error: Only 4 Import fields may be nominated as Images, Others are ignored."});
    W().CheckImage[5]->Click();
    EXPECT_EQ(Messages().Messages().size(), 1u);
    EXPECT_TRUE(W().CheckImage[5]->Checked());
}

TEST_F(ImportWizardTest, CategoryColumnAndFixedCategoryExcludeEachOther) {
    W().ImportCategoryField->UserSetText("22");
    EXPECT_EQ(Messages().Messages(), std::vector<std::string>{"Error: Category field must be between 0 and 21"});
    EXPECT_EQ(W().ImportCategoryField->Text(), "1");
    EXPECT_EQ(W().ImportCategory->Text(), "");
    Messages().ClearLog();
    W().ImportCategoryField->UserSetText("q");
    EXPECT_EQ(Messages().Messages(), std::vector<std::string>{"Error: Category field must be between 0 and 21"});
    EXPECT_EQ(W().ImportCategoryField->Text(), "1");

    W().ImportCategory->UserSetText("Cars");
    EXPECT_EQ(W().ImportCategoryField->Text(), "0");
    W().ImportCategory->UserSetText("");
    EXPECT_EQ(W().ImportCategoryField->Text(), "1");
    W().ImportCategoryField->UserSetText("");
    EXPECT_EQ(W().ImportCategoryField->Text(), "0");
}

TEST_F(ImportWizardTest, DelimiterListSetsTheCodeAndBadCodesAreRefused) {
    W().ImportCombo->UserSelect(1);
    EXPECT_EQ(W().Delimiter->Text(), "44");
    EXPECT_EQ(W().DelimiterCode(), 44);
    for (const char* bad : {"0", "10", "13", "34", "256", "a"}) {
        SCOPED_TRACE(bad);
        Messages().ClearLog();
        W().Delimiter->UserSetText(bad);
        EXPECT_EQ(Messages().Messages(),
                  std::vector<std::string>{
                      "Error: The Delimiter must be a character code between 1 and 255 (not 10, 13 or 34)"});
        EXPECT_EQ(W().Delimiter->Text(), "44");
        EXPECT_EQ(W().DelimiterCode(), 44);
    }
    W().ImportCombo->UserSelect(8);
    EXPECT_TRUE(W().Delimiter->Focused());
}

TEST_F(ImportWizardTest, PreviewOfACsvFileWithACategoryColumn) {
    TextStream file(std::string("Make,Cat,Model,Price\r\n\"Land Rover\",4x4,Defender,32000\r\nMini,City,Cooper\r\n"
                                "VW,Family,Golf,21999,extra\r\n"));
    W().ImportFile = &file;
    W().ImportCombo->UserSelect(1);
    EXPECT_EQ(program->ImportDelimiter, 44);
    EXPECT_EQ(Row(0, 5), (std::vector<std::string>{"Make", "Cat", "Model", "Price", " "}));
    EXPECT_EQ(Row(1, 4), (std::vector<std::string>{"Land Rover", "4x4", "Defender", "32000"}));
    EXPECT_EQ(Row(2, 4), (std::vector<std::string>{"Mini", "City", "Cooper", " "}));

    // Column 2 is the category: the others move one cell left.
    W().ImportCategoryField->UserSetText("2");
    EXPECT_EQ(Row(1, 4), (std::vector<std::string>{"Land Rover", "Defender", "32000", " "}));
    W().MapToDB[1]->UserSetText("");
    W().CheckImage[3]->Click();
    EXPECT_EQ(W().OverflowFields->Text(), "2,21,22,23,24, + All extra columns");  // 4 is an image

    // Nothing happens while the configuration is read.
    program->ReadingConfig = 1;
    W().ImportCategoryField->UserSetText("0");
    EXPECT_EQ(Row(1, 1), std::vector<std::string>{"Land Rover"});
    EXPECT_EQ(W().MapFrom[1][1]->Text(), "Defender");
}

// Each preview column is wide enough to read the values it shows (about six pixels a character), taking
// the room from the columns that preview nothing; the columns and their field and image boxes move along
// without overlapping, and all of them stay within the window; a narrow preview keeps the design's columns.
TEST_F(ImportWizardTest, ThePreviewColumnsWidenToReadTheirValues) {
    const int designWidth = W().MainPanel->Width();
    TextStream file(std::string("Id,Address of the dealer,Town\r\n7,\"12 Long Street, Upper Hillingdon\",Ely\r\n"));
    W().ImportFile = &file;
    W().ImportCombo->UserSelect(1);
    ASSERT_EQ(Row(1, 3), (std::vector<std::string>{"7", "12 Long Street, Upper Hillingdon", "Ely"}));
    for (int i = 0; i < TImportWizardForm::Columns; ++i) {
        SCOPED_TRACE(i + 1);
        const std::size_t c = std::size_t(i);
        for (int r = 0; r < TImportWizardForm::PreviewRows; ++r) {
            Edit& cell = *W().MapFrom[std::size_t(r)][c];
            EXPECT_GE(cell.Width(), int(cell.Text().size()) * 6) << cell.Text();
            EXPECT_EQ(cell.Left(), W().MapFrom[0][c]->Left());
        }
        if (i > 0) {
            const Edit& before = *W().MapFrom[0][c - 1];
            EXPECT_GT(W().MapFrom[0][c]->Left(), before.Left() + before.Width() - 1);
            EXPECT_GT(W().MapToDB[c]->Left(), W().MapToDB[c - 1]->Left() + W().MapToDB[c - 1]->Width());
        }
        // The field and image boxes stay under their column.
        EXPECT_GE(W().MapToDB[c]->Left(), W().MapFrom[0][c]->Left());
        EXPECT_LE(W().CheckImage[c]->Left() + W().CheckImage[c]->Width(),
                  W().MapFrom[0][c]->Left() + W().MapFrom[0][c]->Width());
    }
    EXPECT_GT(W().MapFrom[1][1]->Width(), TImportWizardForm::CellWidth * 3);
    const Edit& last = *W().MapFrom[0][TImportWizardForm::Columns - 1];
    EXPECT_LE(last.Left() + last.Width(), W().MainPanel->Width());
    EXPECT_EQ(W().MainPanel->Width(), designWidth);
    EXPECT_EQ(W().LayoutWidth(), W().ClientWidth()) << "nothing to scroll across";

    TextStream narrow(std::string("a,b\r\n"));
    W().ImportFile = &narrow;
    W().Delimiter->UserSetText("44");
    W().Button1->Click();
    for (int i = 0; i < TImportWizardForm::Columns; ++i)
        EXPECT_EQ(W().MapFrom[0][std::size_t(i)]->Width(), TImportWizardForm::CellWidth) << i + 1;
    EXPECT_EQ(W().MainPanel->Width(), designWidth);
}

// A field that two columns of the source would fill is refused at Import, with the columns named; a column
// the source does not have fills nothing and is no reason to refuse.
TEST_F(ImportWizardTest, AFieldFilledByTwoColumnsIsRefusedBeforeTheImport) {
    struct Case {
        std::string file;
        std::string categoryColumn;
        std::vector<std::pair<int, std::string>> typed;  // column, field box
        std::string clashes;                             // the lines naming the fields, or empty
        const char* reason;
    };
    const Case cases[] = {
        {"a,b,c\r\n", "0", {}, "", "the default mapping: one column per field"},
        {"a,b,c\r\n", "0", {{1, "2"}}, "Field 2 would be filled by columns 1 and 2.", "column 2 keeps its 2"},
        {"a,b,c\r\n", "0", {{1, "20"}}, "", "column 20 keeps its 20, but the file has no column 20"},
        {"a,b,c\r\n", "0", {{1, "3"}, {2, "3"}}, "Field 3 would be filled by columns 1, 2 and 3.", "three of them"},
        {"a,b,c,d\r\n", "1", {{3, "1"}}, "Field 1 would be filled by columns 1 and 3.",
         "the category column takes no column number: three are left"},
        {"a,b,c,d\r\n", "1", {{4, "1"}}, "", "column 4 is then beyond the source"},
        {"a,b\r\nc,d,e\r\n", "0", {{1, "3"}}, "Field 3 would be filled by columns 1 and 3.",
         "a later row is longer than the first"},
        {"\"a,b\",c\r\n", "0", {{1, "3"}}, "", "a delimiter in quotes makes no column"},
        {"a,b,c\r\n", "0", {{1, "2"}, {2, ""}}, "", "the other box cleared"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        TImportWizardForm fresh(nullptr, *program);
        TextStream file(c.file);
        fresh.ImportFile = &file;
        fresh.ImportCombo->UserSelect(1);  // comma
        fresh.ImportCategoryField->UserSetText(c.categoryColumn);
        for (const auto& [column, field] : c.typed) fresh.MapToDB[std::size_t(column - 1)]->UserSetText(field);
        Messages().ClearLog();
        program->ImportPending = 0;
        fresh.SetModalResult(MrNone);
        fresh.GoImportButton->Click();
        if (c.clashes.empty()) {
            EXPECT_EQ(Messages().Messages(), std::vector<std::string>{});
            EXPECT_EQ(fresh.ModalResult(), MrOk);
            EXPECT_EQ(program->ImportPending, 1);
        } else {
            EXPECT_EQ(Messages().Messages(),
                      std::vector<std::string>{"A Folivex Field takes the value of one column only: the later column "
                                               "would overwrite the earlier.\r\n" +
                                               c.clashes + "\r\nChange or clear the Field box of all but one of them."});
            EXPECT_EQ(fresh.ModalResult(), MrNone) << "the wizard stays open to correct";
            EXPECT_EQ(program->ImportPending, 0);
        }
        fresh.ImportFile = nullptr;
    }
}

// The Import button's look at the rows serves the load's count after it: the rows and the widest row under
// the delimiter in force, looked at anew for another delimiter or at a new showing of the wizard, also
// when the new file stands where the last one stood.
TEST_F(ImportWizardTest, TheRowsAreSurveyedForTheImportButtonAndTheCountUnderTheDelimiterInForce) {
    TextStream file(std::string("a;b,c\r\nd,e\r\n\"f\r\ng\",h,i\r\n"));
    W().ImportFile = &file;
    W().ImportCombo->UserSelect(1);  // comma
    EXPECT_EQ(W().SourceColumns(), 3);
    EXPECT_EQ(W().SurveyOf(file).Rows, 3);
    W().ImportCombo->UserSelect(6);  // semicolon
    EXPECT_EQ(W().SurveyOf(file).Rows, 3);
    EXPECT_EQ(W().SurveyOf(file).MostColumns, 2);

    TextStream small(std::string("a;b\r\n"));
    W().ImportFile = &small;
    EXPECT_EQ(W().SourceColumns(), 2);
    small = TextStream(std::string("a,b\r\n"));  // the same place, the same length
    W().FormShow(nullptr);
    EXPECT_EQ(W().SurveyOf(small).MostColumns, 1);
    EXPECT_EQ(W().SurveyOf(small).Rows, 1);
    W().ImportFile = nullptr;
}

// A file whose 24 columns all hold long values: every column gets its share of the window's width, none
// narrower than the design's, and the wizard fits a screen of 1024 by 768 with its Import and Cancel
// buttons inside the window, where no scroll bar can come over them.
TEST_F(ImportWizardTest, TheWizardFitsTheScreenWithItsButtonsWhateverTheValues) {
    std::string row;
    for (int i = 1; i <= 30; ++i) row += (i > 1 ? "," : "") + std::string("A value of column ") + std::to_string(i);
    TextStream file(row + "\r\n" + row + "\r\n");
    W().ImportFile = &file;
    W().ImportCombo->UserSelect(1);
    ASSERT_EQ(W().MapFrom[0][23]->Text(), "A value of column 24");
    EXPECT_LE(W().Width(), 1024);
    EXPECT_LE(W().Height(), 768);
    EXPECT_EQ(W().LayoutWidth(), W().ClientWidth());
    EXPECT_EQ(W().LayoutHeight(), W().ClientHeight());
    for (const Control* button : {static_cast<const Control*>(W().GoImportButton), static_cast<const Control*>(W().BitBtn2)}) {
        SCOPED_TRACE(button->Name());
        EXPECT_GE(button->Left(), 0);
        EXPECT_LE(button->Left() + button->Width(), W().ClientWidth());
        EXPECT_LE(button->Top() + button->Height(), W().ClientHeight());
    }
    for (int i = 0; i < TImportWizardForm::Columns; ++i) {
        SCOPED_TRACE(i + 1);
        const Edit& cell = *W().MapFrom[0][std::size_t(i)];
        EXPECT_GE(cell.Width(), TImportWizardForm::CellWidth);
        EXPECT_LE(cell.Left() + cell.Width(), W().MainPanel->Width());
        if (i > 0) EXPECT_GT(cell.Left(), W().MapFrom[0][std::size_t(i - 1)]->Left() + W().MapFrom[0][std::size_t(i - 1)]->Width() - 1);
    }
    W().ImportFile = nullptr;
}

// The mode list shows its selected entry and the load goes by the text: the text the configuration puts
// in selects its entry when the wizard shows, so that what is shown is what the Import does.
TEST_F(ImportWizardTest, TheModeShownIsTheModeUsed) {
    const struct {
        const char* configured;
        int shown;
        const char* reason;
    } cases[] = {
        {"Append input to Existing Folivex database", 1, "a database after an append"},
        {"New Import (Create a new Folivex database)", 0, "a database after a new import"},
        {"Append", 0, "any other text is a new import"},
        {"", 0, "an empty text too"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        W().ImportMode->SetItemIndex(1 - c.shown);  // the entry selected before, unlike the one to show
        static_cast<Control&>(*W().ImportMode).SetText(c.configured);  // as the configuration reader does
        app->OnModal = [](Form& f) { static_cast<TImportWizardForm&>(f).BitBtn2->Click(); };
        W().ShowModal();
        EXPECT_EQ(W().ImportMode->ItemIndex(), c.shown);
        EXPECT_EQ(W().ImportMode->Text(), W().ImportMode->Items()[std::size_t(c.shown)]);
    }
}

// The mapping of the last import is kept for a source with the same columns (as many, the same first row),
// and a new file starts from the default mapping: so a file's dates never become another file's picture
// paths. A mapping not made by an import (read from a database's configuration) names no source.
TEST_F(ImportWizardTest, AMappingIsKeptOnlyForASourceWithTheSameColumns) {
    const std::string lamps = "Name,Size,Price,Colour,Shop,Picture\r\nFloor lamp,tall,40,red,Shop A,/p/floor.jpg\r\n";
    const struct {
        const char* reason;
        bool importedWithIt;  // the mapping was the last import's (else put in as a configuration does)
        std::string next;     // the next file
        bool kept;
    } cases[] = {
        {"the same file again", true, lamps, true},
        {"the same heads, other rows", true, "Name,Size,Price,Colour,Shop,Picture\r\nDesk lamp,small,15,,,\r\n", true},
        {"as many columns, other heads", true, "Date,Event,Place,Host,Seats,When\r\n2016-02-29,Fair,Ely,Ann,40,2016-02-29\r\n", false},
        {"fewer columns", true, "Name,Size,Price\r\nFloor lamp,tall,40\r\n", false},
        {"more columns", true, lamps.substr(0, 35) + ",Extra\r\n", false},
        {"a mapping read from a configuration", false, lamps, false},
    };
    TImportWizardForm::Mapping custom = TImportWizardForm::DefaultMapping();
    custom.MapToDB[0] = "2";
    custom.MapToDB[1] = "1";
    custom.MapToDB[2] = "";  // the price goes to the overflow text
    custom.MapToDB[5] = "";
    custom.Image[5] = true;
    custom.CategoryField = "0";
    custom.Category = "Lamps";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        TextStream first(lamps);
        W().ImportFile = &first;
        W().ImportCombo->UserSelect(1);  // comma, as the load's guess sets it
        // The first import goes ahead with the custom mapping, or with the default one and the custom
        // mapping is put in afterwards.
        app->OnModal = [&](Form&) {
            W().PutMapping(c.importedWithIt ? custom : TImportWizardForm::DefaultMapping());
            W().GoImportButton->Click();
        };
        ASSERT_EQ(W().ShowModal(), MrOk);
        if (!c.importedWithIt) W().PutMapping(custom);
        ASSERT_EQ(W().CurrentMapping(), custom);

        TextStream next(c.next);
        W().ImportFile = &next;
        TImportWizardForm::Mapping shown;
        std::string overflow;
        app->OnModal = [&](Form&) {
            shown = W().CurrentMapping();
            overflow = W().OverflowFields->Text();
            W().GoImportButton->Click();
        };
        ASSERT_EQ(W().ShowModal(), MrOk);
        EXPECT_EQ(shown, c.kept ? custom : TImportWizardForm::DefaultMapping());
        EXPECT_EQ(overflow, c.kept ? "3,21,22,23,24, + All extra columns" : "21,22,23,24, + All extra columns");
        EXPECT_EQ(W().ImageColumnCount, c.kept ? 1 : 0);
        W().ImportFile = nullptr;
    }
}

TEST_F(ImportWizardTest, GoAndCancelSetTheImportFlags) {
    program->ReadingConfig = 1;
    app->OnModal = [&](Form& f) { static_cast<TImportWizardForm&>(f).GoImportButton->Click(); };
    EXPECT_EQ(W().ShowModal(), MrOk);
    EXPECT_EQ(program->ImportPending, 1);
    EXPECT_EQ(program->DatabaseModified, 1);
    EXPECT_EQ(program->ReadingConfig, 0);
    app->OnModal = [&](Form& f) { static_cast<TImportWizardForm&>(f).BitBtn2->Click(); };
    EXPECT_EQ(W().ShowModal(), MrCancel);
    EXPECT_EQ(program->ImportPending, 0);
    EXPECT_EQ(program->DatabaseModified, 0);
}

}  // namespace
}  // namespace fv::testing
