// The configuration file of a database whose settings windows were set up by hand, byte for byte against
// its golden copy; and the same file read back into a fresh program and written again.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/folivex_form.h"
#include "app/other_program.h"
#include "chartui/window/chart_window.h"
#include "import/db_form.h"
#include "import/import_wizard_form.h"
#include "platform/ui/directory_list_box.h"
#include "publish/html_form.h"
#include "publish/cart_settings_form.h"
#include "publish/lang_form.h"
#include "publish/publish_setup_form.h"
#include "publish/search_setup_form.h"
#include "records/configuration.h"
#include "records/configuration_reader.h"
#include "support/program_fixture.h"
#include "support/text_lines.h"
#include "upload/ftp_form.h"

namespace fv::testing {
namespace {

// Fixture for the golden configuration test: each test starts from a started program whose
// settings windows are then filled by hand before the configuration text is produced.
class ConfigurationGoldenTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // Stop here if the program fails to start: every later step reads its forms.
        ASSERT_TRUE(Start());
        loop.AdvanceBy(5000);
        // Start-up messages are cleared so that only messages raised by the test remain in the
        // log.
        Messages().ClearLog();
    }

    // Settings a user might have made in every settings window. Folders are "/" so that the file does
    // not depend on where the test runs.
    void SetUpWindows() {
        Program& p = *program;
        TFolivexForm& m = *p.FolivexForm;
        m.DBLabel[0]->SetText("Make");
        m.DBLabel[1]->SetText("Model");
        // The two Order boxes get "1" and "2" in reverse index order, so the file must keep each
        // value with its own box rather than their order.
        m.Order[1]->SetText("1");
        m.Order[0]->SetText("2");
        m.Search[5]->SetChecked(false);
        m.Category->SetItems({"Executive", "4x4", "Sport"});
        p.DatabaseImageDirectory = "/";
        TPublishSetupForm& s = *p.PublishSetupForm;
        // Every directory list and the publish folder point at "/", so no path in the file depends
        // on the machine.
        for (DirectoryListBox* list : {s.DirectoryListBackground, s.DirectoryListHeader, s.DirectoryListTableBackground,
                                       s.PublishDirectory})
            ASSERT_TRUE(list->SetDirectory("/"));
        s.QuickViewFields->SetText("1,2,4");
        s.TableHeader->SetText("Our cars");
        s.ScaleImages->SetChecked(false);
        s.QuickViewPageColumnWidth[0]->SetText("40");
        p.FTPForm->FTPhost->SetText("ftp.example.org");
        // An empty host folder makes the golden file hold a setting with an empty value.
        p.FTPForm->FTPHostDir->SetText("");
        p.FieldFonts[1] = PublishFont{"Navy", "Arial", "+1", "Bold"};
        p.LangForm->Real("search")->SetText("Suchen");
        p.SearchSetup->MaxSearchResults->SetText("50");
        // A header with a CR LF inside it makes the file carry a line break within one value, and
        // the read-back below must restore it unchanged.
        p.HTMLForm->HTMLIndexPageHeader->SetText("<H1>Cars</H1>\r\n<HR>");
        p.HTMLForm->HTMLTableFooterOverride->SetChecked(true);
        p.ImportWizardForm->MapToDB[22]->SetText("");
        p.RozizAForm->WhichRows->SetText("1,2,3");
        // The SQL text also spans two lines, the same case in another window.
        p.DBForm->SQL->SetText("select name, price\r\nfrom cars");
        p.DBForm->AliasName->SetText("Showroom");
        p.KarvoForm->KarvoUserNumber->SetText("1234");
        p.KarvoForm->KarvoQuickViewCheckout->SetChecked(true);
        ChangeDirectory(dir.Path());
    }
};

TEST_F(ConfigurationGoldenTest, MatchesItsGoldenCopyAndSurvivesARoundTrip) {
    SetUpWindows();
    const std::string text = ConfigurationText(*app, *program);
    const std::string golden = std::string(FOLIVEX_SOURCE_DIR) + "/tests/fixtures/app/settings.cfg";
    // With FOLIVEX_WRITE_GOLDEN set, the golden copy is rewritten from this run, so the comparison
    // that follows passes by construction.
    if (std::getenv("FOLIVEX_WRITE_GOLDEN")) {
        ASSERT_TRUE(WriteWholeFile(golden, text));
    }
    // A missing golden file yields a placeholder, so the test fails with a line diff instead of
    // stopping.
    const std::string expected = ReadWholeFile(golden).value_or("<missing golden file>");
    EXPECT_EQ(text, expected) << LineDifferences(expected, text);

    // Into a program of its own, and out again.
    OtherProgram other(program->ResourceDirectory);
    ASSERT_TRUE(other.Start());
    Program& second = other.program;
    second.DatabaseDirectory = dir.Path();
    TextStream s(text);
    // The reader returns the version named in the text, here "v2.4".
    EXPECT_EQ(ReadConfiguration(other.app, second, s, false), "v2.4");
    const std::string again = ConfigurationText(other.app, second);
    // The second program writes the text again, and it must match the first byte for byte.
    EXPECT_EQ(again, text) << LineDifferences(text, again);
    // Spot checks confirm the values reached the second program's windows, including the CR LF in
    // the header.
    EXPECT_EQ(second.FolivexForm->Order[1]->Text(), "1");
    EXPECT_EQ(second.HTMLForm->HTMLIndexPageHeader->Text(), "<H1>Cars</H1>\r\n<HR>");
}

}  // namespace
}  // namespace fv::testing
