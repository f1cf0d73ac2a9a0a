// An import never costs a byte of what was on disk: the file it came from, written over by the first save as
// the user agreed, and the old settings file the user chose to remove, are each kept beside their name.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/started_program_fixture.h"
#include "import/import_wizard_form.h"
#include "import/overwrite_form.h"

namespace fv::testing {
namespace {

class ImportKeepsTest : public StartedProgramTest {
protected:
    // The wizard maps the three columns to fields 1-3 and imports; the first save's dialog overwrites the
    // import's own file.
    void AnswerImportAndOverwrite() {
        app->OnModal = [this](Form& f) {
            if (&f == program->OverwriteForm) {
                program->OverwriteForm->OverwriteButton->Click();
                return;
            }
            ASSERT_EQ(&f, program->ImportWizardForm);
            TImportWizardForm& w = *program->ImportWizardForm;
            for (std::size_t i = 0; i < 3; ++i) w.MapToDB[i]->UserSetText(std::to_string(i + 1));
            w.GoImportButton->Click();
        };
    }
    bool SaidWith(const std::string& part) {
        const std::vector<std::string> all = Messages().Messages();
        return std::any_of(all.begin(), all.end(), [&](const std::string& m) { return m.find(part) != std::string::npos; });
    }
    static constexpr const char* Csv = "Ford,Ka,5000\r\nMini,Cooper,15000\r\nLotus,Elise,40000\r\n";
};

TEST_F(ImportKeepsTest, TheImportsOwnFileWrittenOverAsAgreedIsKeptBesideItFirst) {
    Write("cars.csv", Csv);
    AnswerImportAndOverwrite();
    Open("cars.csv");
    ASSERT_EQ(program->ImportPending, 1);
    ASSERT_EQ(program->RecordCount, 3);
    ASSERT_TRUE(Main().SaveDatabase());
    // The agreed overwrite happened: the file now holds the database (its count line first) ...
    EXPECT_EQ(File("cars.csv").substr(0, 3), "3\r\n");
    // ... and what it held before stands whole beside it, said before the write.
    EXPECT_EQ(File("cars.csv.bak"), Csv);
    EXPECT_TRUE(SaidWith("'cars.csv.bak'")) << ::testing::PrintToString(Messages().Messages());
    EXPECT_EQ(File("cars.csv.damaged"), "<missing>");
    // A second save writes over the program's own file: nothing more is kept.
    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_EQ(File("cars.csv.bak2"), "<missing>");
    EXPECT_EQ(File("cars.csv.bak"), Csv);
}

TEST_F(ImportKeepsTest, TheOldSettingsFileTheUserRemovesIsKeptBesideIt) {
    const std::string oldSettings = "v9 settings of another time\r\nwith a line the reader never saw\r\n";
    Write("cars.csv", Csv);
    Write("cars.cfg", oldSettings);
    Messages().Answer(IdYes);  // "Remove old .cfg file ?"
    AnswerImportAndOverwrite();
    Open("cars.csv");
    ASSERT_EQ(program->RecordCount, 3);
    EXPECT_EQ(Messages().UnusedAnswers(), 0u) << "the question about the old settings file was not asked";
    EXPECT_EQ(File("cars.cfg.bak"), oldSettings);
    EXPECT_TRUE(SaidWith("is kept as '")) << ::testing::PrintToString(Messages().Messages());
    // The save creates the import's own settings file; the old bytes stay where they were put.
    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_NE(File("cars.cfg"), "<missing>");
    EXPECT_NE(File("cars.cfg"), oldSettings);
    EXPECT_EQ(File("cars.cfg.bak"), oldSettings);
}

}  // namespace
}  // namespace fv::testing
