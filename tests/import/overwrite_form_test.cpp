// The overwrite-or-rename dialog of the first save after a text import.
#include <gtest/gtest.h>

#include "import/overwrite_form.h"
#include "records/database_names.h"
#include "support/hub_fixture.h"

namespace fv::testing {
namespace {

class OverwriteFormTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        Create(program->OverwriteForm);
        main->Database = "stock.txt";
        program->DatabaseFileName = "stock.txt";
        program->ConfigFileName = "stock.cfg";
        Messages().ClearLog();
    }
    int Run(const std::function<void(TOverwriteForm&)>& act) {
        app->OnModal = [&](Form& f) { act(static_cast<TOverwriteForm&>(f)); };
        return program->OverwriteForm->ShowModal();
    }
};

TEST_F(OverwriteFormTest, OffersTheImportNameAsADatabaseAndOverwriteKeepsTheNames) {
    EXPECT_EQ(Run([](TOverwriteForm& f) {
                  EXPECT_EQ(f.ImportFileName->Text(), "stock.txt");
                  EXPECT_EQ(f.NewFileName->Text(), "stock.db");
                  f.OverwriteButton->Click();
              }),
              MrOk);
    EXPECT_EQ(program->DatabaseFileName, "stock.txt");
}

TEST_F(OverwriteFormTest, ANewNameGetsDbAndItsCompanions) {
    EXPECT_EQ(Run([](TOverwriteForm& f) {
                  f.NewFileName->UserSetText("cars");
                  f.NewFileNameButton->Click();
              }),
              MrOk);
    EXPECT_EQ(program->DatabaseFileName, "cars.db");
    EXPECT_EQ(program->ConfigFileName, "cars.cfg");
    EXPECT_EQ(program->ChartFileName, "cars.cht");
    EXPECT_EQ(program->RepublishFileName, "cars.rep");
    EXPECT_EQ(main->Database, "cars");
}

TEST_F(OverwriteFormTest, AnEmptyNameIsRefusedAndAnExistingDatabaseIsOnlyReplacedWhenConfirmed) {
    ASSERT_TRUE(WriteWholeFile(dir.File("cars.db"), "1\r\n"));
    EXPECT_EQ(Run([this](TOverwriteForm& f) {
                  f.NewFileName->UserSetText(" ");
                  f.NewFileNameButton->Click();
                  // Escape on the question keeps the other database, as its Cancel does.
                  Messages().PressEscape();
                  f.NewFileName->UserSetText("cars");
                  f.NewFileNameButton->Click();
                  EXPECT_EQ(f.ModalResult(), MrNone);
                  f.BitBtn1->Click();
              }),
              MrCancel);
    EXPECT_EQ(Messages().Messages(), (std::vector<std::string>{
                                         "You must specify a filename !",
                                         "A Folivex database named 'cars.db' already exists. Overwrite it ?"}));
    EXPECT_EQ(program->DatabaseFileName, "stock.txt");
    EXPECT_EQ(program->ConfigFileName, "stock.cfg");
    EXPECT_EQ(Messages().IgnoredEscapes(), 0) << "Escape answered the question";
    // OK on the same question takes the name.
    Messages().ClearLog();
    Messages().Answer(IdOk);
    EXPECT_EQ(Run([](TOverwriteForm& f) {
                  f.NewFileName->UserSetText("cars");
                  f.NewFileNameButton->Click();
              }),
              MrOk);
    EXPECT_EQ(program->DatabaseFileName, "cars.db");
}

// The name offered fits the box whole with its ".db" (the name cut before it, between characters) and can
// name the database's files.
TEST_F(OverwriteFormTest, TheOfferedNameFitsTheBoxAndNamesAValidDatabase) {
    struct Case {
        std::string import;
        std::string offered;
    };
    const Case cases[] = {
        {"stock.txt", "stock.db"},
        {"quotes_and_newlines.csv", "quotes_and_newlin.db"},   // 19 letters: the name is cut, ".db" kept
        {"a.b.csv", "a.db"},                                    // up to the first dot
        {"notes", "notes"},                                     // no dot: taken as it is
        {"Z\xC3\xBCrich_und_Genf\xC3\xA8r.csv", "Z\xC3\xBCrich_und_Genf.db"},  // a letter the cut would split is left out
        {"sixteen_letters.x.csv", "sixteen_letters.db"},
        {"list of things .csv", "list of things.db"},           // no blank left before ".db"
    };
    for (const Case& c : cases) {
        main->Database = c.import;
        Run([&](TOverwriteForm& f) {
            EXPECT_EQ(f.NewFileName->Text(), c.offered) << c.import;
            EXPECT_LE(f.NewFileName->Text().size(), std::size_t(f.NewFileName->MaxLength()));
            f.BitBtn1->Click();
        });
    }
}

// A typed name that cannot name a database file is refused with a message, and the dialog stays open.
TEST_F(OverwriteFormTest, ANameThatCannotNameADatabaseIsRefused) {
    const char* refused[] = {"quotes_and_newlines.", "a:b", ".db", ".hidden", "ends in blank ", "tab\tname", "a|b"};
    for (const char* typed : refused) {
        Messages().ClearLog();
        EXPECT_EQ(Run([&](TOverwriteForm& f) {
                      f.NewFileName->UserSetText(typed);
                      f.NewFileNameButton->Click();
                      EXPECT_EQ(f.ModalResult(), MrNone) << typed;
                      f.BitBtn1->Click();
                  }),
                  MrCancel);
        const std::string name = WithDbSuffix(typed);
        EXPECT_EQ(Messages().Messages(), std::vector<std::string>{InvalidDatabaseNameMessage(name)}) << typed;
        EXPECT_EQ(program->DatabaseFileName, "stock.txt");
    }
    // The words the user reads.
    EXPECT_EQ(InvalidDatabaseNameMessage("a..db"),
              "'a..db' cannot be the name of a database file. Please type a name that does not begin or end with a "
              "dot or a blank and holds none of the characters \\ / : * ? \" < > |.");
}

}  // namespace
}  // namespace fv::testing
