// The search engine settings: controls and initial values, the fallback of the result fields, the check
// of the column widths at OK, and changes that count as unsaved.
#include <gtest/gtest.h>

#include "platform/ui/check_box.h"
#include "platform/ui/edit.h"
#include "publish/search_setup_form.h"
#include "publish_forms_fixture.h"

namespace fv::testing {
namespace {

// Each test starts from the fixture's program with one record and drives the search setup form
// through its controls, so their change handlers run as they would for a user.
class SearchSetupTest : public PublishFormsFixture {
protected:
    void SetUp() override {
        PublishFormsFixture::SetUp();
        // One record, so that RecordTable[0], checked at the end of the unsaved-changes test,
        // exists.
        program->RecordCount = 1;
    }
    // Every call returns the same form held by program, so text set in one step is what the next
    // step sees.
    TSearchSetup& F() { return *program->SearchSetup; }
    void SetWidths(const std::vector<std::string>& widths) {
        // Writes all ten width edits, blanking those past the list: SetWidths({"50", "50"}) leaves
        // columns 3 to 10 empty, so the initial 20s of columns 3 to 5 no longer count.
        for (std::size_t k = 0; k < 10; ++k) F().SearchViewPageColumnWidth[k]->UserSetText(k < widths.size() ? widths[k] : "");
    }
};

TEST_F(SearchSetupTest, ControlsAndInitialValues) {
    EXPECT_EQ(F().Caption(), "Search Engine Setup");
    EXPECT_TRUE(F().EnableSearchButton->Checked());
    EXPECT_EQ(F().EnableSearchButton->Caption(), "Enable the Search Engine && add a button to the published Main page.");
    EXPECT_FALSE(F().SearchPerCategory->Checked());
    EXPECT_EQ(F().SearchPerCategory->Caption(), "Create a Search engine per Category rather than a Single Engine");
    EXPECT_FALSE(F().IntraNetSearches->Checked());
    EXPECT_EQ(F().IntraNetSearches->Caption(),
              "Force Search Engine to load before first search entered (for Intranets)");
    EXPECT_EQ(F().SearchViewFields->Text(), "1,2,3,4,5,6,7,8");
    EXPECT_EQ(F().SearchViewFields->MaxLength(), 60);
    EXPECT_EQ(F().TargetPage->Text(), "qlx_index.htm");
    EXPECT_EQ(F().TargetPageLabel->Caption(), "Re-start Page");
    EXPECT_EQ(F().TargetFrame->Text(), "_top");
    EXPECT_EQ(F().TargetFrameLabel->Caption(), "Target Frame");
    EXPECT_EQ(F().TopFrameSize->Text(), "100");
    EXPECT_EQ(F().InitialFrame->Text(), "_top");
    EXPECT_EQ(F().InitialFrameLabel->Caption(), "Initial Search Engine Target Frame");
    EXPECT_EQ(F().SearchViewPageTableWidth->Text(), "500");
    EXPECT_EQ(F().SearchViewPageTableWidth->MaxLength(), 4);
    // The edits are looked up by name, 1 to 10, while SetWidths indexes them 0 to 9; the first
    // five start at 20, adding up to 100, and the rest start at 0.
    for (int k = 1; k <= 10; ++k) {
        auto* e = F().Find<Edit>("SearchViewPageColumnWidth" + std::to_string(k));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Text(), k <= 5 ? "20" : "0");
        EXPECT_EQ(e->MaxLength(), 2);
    }
    EXPECT_EQ(F().MaxSearchResults->Text(), "100");
    EXPECT_EQ(F().MaxSearchResults->MaxLength(), 4);
    // The default button is the OK button; the tests below close the dialog by calling Click on
    // it.
    EXPECT_TRUE(F().BitBtn2->Default);
    EXPECT_EQ(F().BitBtn2->Caption(), "OK");
}

TEST_F(SearchSetupTest, EmptyFieldsBecomeTheFirstFive) {
    // An emptied field list falls back to the first five fields, not to the initial eight.
    F().SearchViewFields->UserSetText("");
    EXPECT_EQ(F().SearchViewFields->Text(), "1,2,3,4,5");
    F().SearchViewFields->UserSetText("2,4");
    EXPECT_EQ(F().SearchViewFields->Text(), "2,4");
}

TEST_F(SearchSetupTest, TheInitialWidthsAndFiftyFiftyAreAccepted) {
    // OnModal runs once the dialog is shown modally; the OK click there ends ShowModal with MrOk.
    app->OnModal = [&](Form&) { F().BitBtn2->Click(); };
    EXPECT_EQ(F().ShowModal(), MrOk);
    // 50 + 50 plus eight blanks gives 100.
    SetWidths({"50", "50"});
    EXPECT_EQ(F().ShowModal(), MrOk);
    EXPECT_TRUE(Messages().Messages().empty());
}

TEST_F(SearchSetupTest, WidthsOfNinetyNineKeepTheDialogOpenAfterTheMessage) {
    // 20 × 4 + 19 = 99, one short of 100.
    SetWidths({"20", "20", "20", "20", "19"});
    int clicks = 0;
    // The first click is refused: the message appears, the dialog stays visible with no modal
    // result, and setting column 5 back to 20 brings the total to 100, so the second click closes
    // it.
    app->OnModal = [&](Form&) {
        F().BitBtn2->Click();
        ++clicks;
        EXPECT_TRUE(F().Visible());
        EXPECT_EQ(F().ModalResult(), MrNone);
        F().SearchViewPageColumnWidth[4]->UserSetText("20");
        F().BitBtn2->Click();
    };
    EXPECT_EQ(F().ShowModal(), MrOk);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Messages().Messages(),
              std::vector<std::string>{"The SearchView Page column precentages must all add up to 100%"});
    EXPECT_EQ(Messages().Beeps(), std::vector<BeepKind>{BeepKind::Exclamation});
}

TEST_F(SearchSetupTest, WidthsAreReadWhole) {
    std::array<std::string, 10> widths{"100", "", "", "", "", "", "", "", "", ""};
    EXPECT_TRUE(F().ValidateSearchColumnWidths(widths));
    // "1x" fails. Read as 0 the total would stay 100 and pass, so trailing letters are not dropped
    // to 0.
    widths[1] = "1x";
    EXPECT_FALSE(F().ValidateSearchColumnWidths(widths));
    widths[1] = "x1";
    EXPECT_TRUE(F().ValidateSearchColumnWidths(widths)) << "no digits first: 0";
}

TEST_F(SearchSetupTest, TheSearchBoxFrameHeightMustBeAWholeNumberOfPixels) {
    const std::string refusal = "The Search Box Frame height must be a whole number of pixels, 1 or more (the "
                                "initial height is 100).";
    // text typed, accepted at OK
    const std::vector<std::pair<std::string, bool>> cases = {
        {"150", true}, {" 80 ", true}, {"1", true}, {"abc", false}, {"", false}, {"0", false},
        {"-5", false}, {"12px", false}, {"99999999999", false}, {"1.5", false}};
    // Leading and trailing spaces are accepted; zero, negatives, units, decimals and the
    // eleven-digit number are refused.
    for (const auto& [text, accepted] : cases) {
        SCOPED_TRACE("\"" + text + "\"");
        Messages().ClearLog();
        F().TopFrameSize->UserSetText(text);
        int clicks = 0;
        // Structured bindings cannot be captured by a lambda before C++20, hence the init-capture
        // copy of text.
        app->OnModal = [&, text = text](Form&) {
            F().BitBtn2->Click();
            ++clicks;
            // An accepted height closes the dialog at the first click; a refused one leaves the
            // modal result at MrNone.
            if (F().ModalResult() == MrNone) {
                // Refused: the dialog stays open with the text as typed, until the height is a number.
                EXPECT_TRUE(F().Visible());
                EXPECT_EQ(F().TopFrameSize->Text(), text);
                F().TopFrameSize->UserSetText("100");
                F().BitBtn2->Click();
            }
        };
        // Either way ShowModal ends with MrOk after one OnModal run; only the message and beep
        // counts tell the cases apart.
        EXPECT_EQ(F().ShowModal(), MrOk);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(Messages().Messages(), accepted ? std::vector<std::string>{} : std::vector<std::string>{refusal});
        EXPECT_EQ(Messages().Beeps().size(), accepted ? 0u : 1u);
    }
}

TEST_F(SearchSetupTest, TheFramesetTakesTheHeightOnlyWhenItIsANumber) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"150", "150"}, {" 80 ", "80"}, {"abc", "100"}, {"", "100"}, {"0", "100"}, {"40x", "100"}, {"\",*", "100"}};
    for (const auto& [setting, height] : cases) {
        SCOPED_TRACE("\"" + setting + "\"");
        // Any setting that is not a positive whole number, quotes and commas included, gives 100;
        // " 80 " becomes "80".
        EXPECT_EQ(TopFrameHeight(setting), height);
    }
}

TEST_F(SearchSetupTest, ChangesCountAsUnsavedButMarkNoRecord) {
    // Column 4 stands for the ten width edits; "7" is a valid value for every control listed.
    for (Control* c : std::initializer_list<Control*>{F().TargetPage, F().TargetFrame, F().InitialFrame,
                                                      F().TopFrameSize, F().SearchViewPageTableWidth,
                                                      F().MaxSearchResults, F().SearchViewFields,
                                                      F().SearchViewPageColumnWidth[3]}) {
        SCOPED_TRACE(c->Name());
        // Reset before each control, so that each change is shown to set the flag by itself.
        program->DatabaseModified = 0;
        // Every control in the list is an Edit, so the cast holds.
        static_cast<Edit*>(c)->UserSetText("7");
        EXPECT_EQ(program->DatabaseModified, 1);
    }
    for (CheckBox* b : {F().EnableSearchButton, F().SearchPerCategory, F().IntraNetSearches}) {
        SCOPED_TRACE(b->Name());
        program->DatabaseModified = 0;
        // Each Click toggles the check box, which counts as a change.
        b->Click();
        EXPECT_EQ(program->DatabaseModified, 1);
    }
    // After all eleven changes, the record is not marked for publishing and no full republish is
    // asked for.
    EXPECT_EQ(program->RecordTable[0].NeedsPublishing, 0);
    EXPECT_EQ(program->RepublishAll, 0);
}

}  // namespace
}  // namespace fv::testing
