// A configuration file that ends early, met by a user: the load says so and which settings took their
// defaults, and the next save keeps the file as it was beside the new one, byte for byte.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app/folivex_form.h"
#include "records/configuration_reader.h"
#include "platform/ui/edit.h"
#include "records/record_text.h"
#include "support/program_fixture.h"

namespace fv::testing {
namespace {

class ConfigurationCutTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        ASSERT_TRUE(Start());
        loop.AdvanceBy(5000);  // past the splash and the first load (of nothing)
        ASSERT_TRUE(WriteWholeFile(dir.File("cars.db"),
                                   *ReadWholeFile(std::string(FOLIVEX_SOURCE_DIR) + "/tests/fixtures/records/small.db")));
        Messages().ClearLog();
    }
    TFolivexForm& Main() { return *program->FolivexForm; }
    std::string File(const std::string& name) { return ReadWholeFile(dir.File(name)).value_or("<missing>"); }
    // The messages about the configuration (the fixture's records also name a picture that is not there).
    std::vector<std::string> ConfigurationMessages() {
        std::vector<std::string> found;
        for (const std::string& m : Messages().Messages())
            if (m.find("configuration") != std::string::npos) found.push_back(m);
        return found;
    }
    int ModeOf(const std::string& name) {
        struct stat st {};
        return ::stat(dir.File(name).c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    }
    void Open() {
        program->SavedFiles = program->Files();
        program->Files() = CompanionFiles("cars.db").value();
        Main().LoadDatabase(nullptr);
    }
};

TEST_F(ConfigurationCutTest, ACutFileIsReportedAndKeptBesideTheNewOneAtTheSave) {
    // A whole configuration with settings of the user's own.
    Open();
    Main().DBLabel[0]->SetText("Make");
    Main().DBLabel[1]->SetText("Model");
    Main().Category->SetItems({"Executive", "4x4", "Vans"});
    ASSERT_TRUE(Main().SaveDatabase());
    const std::string whole = File("cars.cfg");
    ASSERT_TRUE(MissingConfigurationItems(whole).empty());

    const std::size_t afterLabel1 = whole.find("Make\r\n") + 6;
    struct Case {
        const char* reason;
        std::size_t length;
        bool earlierKeptFile;  // a "cars.cfg.bak" from before is there
        const char* label2;    // what the second label shows after the load
    } cases[] = {
        {"an empty file", 0, false, "Label 2"},
        {"cut inside the version line", 2, false, "Label 2"},
        {"cut after the first label", afterLabel1, false, "Label 2"},
        {"cut inside the second label", afterLabel1 + 3, false, "Label 2"},
        {"cut in the middle", whole.size() / 2, false, "Model"},
        {"cut inside the category line", whole.size() - 5, false, "Model"},
        {"an earlier kept file stays as it is", whole.size() / 2, true, "Model"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        for (const char* name : {"cars.cfg.bak", "cars.cfg.bak2"}) RemoveFile(dir.File(name));
        if (c.earlierKeptFile) {
            ASSERT_TRUE(WriteWholeFile(dir.File("cars.cfg.bak"), "kept before"));
        }
        const std::string kept = c.earlierKeptFile ? "cars.cfg.bak2" : "cars.cfg.bak";
        const std::string cut = whole.substr(0, c.length);
        ASSERT_TRUE(WriteWholeFile(dir.File("cars.cfg"), cut));
        Messages().ClearLog();

        Open();
        ASSERT_EQ(program->RecordCount, 3);
        const std::vector<std::string> messages = ConfigurationMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].rfind("The configuration file 'cars.cfg' ended early: ", 0), 0u) << messages[0];
        EXPECT_NE(messages[0].find("kept as '" + kept + "'"), std::string::npos) << messages[0];
        // The settings are named by the words on their windows, never by the controls' names.
        for (const char* name : {"DBLabel", "Real_", "FTPhost", "FTPHostDir", "HTMLIndexPageHeaderOverride", "MapToDB",
                                 "WhichRowsCheckBox", "QuickViewFields", "KarvoUserNumber", "LabelFont", "Search1"})
            EXPECT_EQ(messages[0].find(name), std::string::npos) << name << " in " << messages[0];
        if (c.length < afterLabel1) {
            for (const char* words :
                 {"\r\nFTP Web Server Settings: Host Address, Account ID, Internet Connection details: Password, "
                  "Internet Connection details: Port, WebSite subdirectory\r\n",
                  "\r\nChart: Graph which rows ?, Graph which fields in each row ?, or, Check here for all rows\r\n",
                  "\r\nMain window: label of field 1, label of field 2, ", "Page Background: Colour",
                  "\r\nMulti-Lingual support settings...: Please Select, Detail View, "})
                EXPECT_NE(messages[0].find(words), std::string::npos) << words << " not in " << messages[0];
        }
        EXPECT_EQ(Main().DBLabel[1]->Text(), c.label2);
        // The category list is never left empty: what the file did not hold comes from the records.
        EXPECT_FALSE(Main().Category->Items().empty());
        EXPECT_EQ(File(kept), "<missing>");  // nothing is written by the load

        ASSERT_TRUE(Main().SaveDatabase());
        EXPECT_EQ(File(kept), cut);
        EXPECT_EQ(ModeOf(kept), 0600) << "the kept file holds the FTP password: its owner's only";
        const std::string written = File("cars.cfg");
        EXPECT_TRUE(MissingConfigurationItems(written).empty());
        if (c.earlierKeptFile) {
            EXPECT_EQ(File("cars.cfg.bak"), "kept before");
        }

        // A second save writes over the new, whole file and keeps nothing more.
        Main().DBLabel[2]->SetText("Price");
        ASSERT_TRUE(Main().SaveDatabase());
        EXPECT_EQ(File(kept), cut);
        EXPECT_EQ(File(c.earlierKeptFile ? "cars.cfg.bak3" : "cars.cfg.bak2"), "<missing>");
        Messages().ClearLog();
        Open();
        EXPECT_TRUE(ConfigurationMessages().empty());
        EXPECT_EQ(Main().DBLabel[2]->Text(), "Price");
    }
}

// A configuration of a later version: the user is told that its settings were read as this version's,
// and the save keeps the file as it was before it writes this version's file; the next open says nothing.
TEST_F(ConfigurationCutTest, ALaterVersionIsToldAndKeptBeforeTheSaveWritesThisOne) {
    Open();
    Main().DBLabel[1]->SetText("Model");
    ASSERT_TRUE(Main().SaveDatabase());
    std::string later = File("cars.cfg");
    ASSERT_EQ(later.rfind("v2.4\r\n", 0), 0u);
    later.replace(0, 4, "v9.9");
    ASSERT_TRUE(WriteWholeFile(dir.File("cars.cfg"), later));
    Main().DBLabel[1]->SetText("Label 2");
    Messages().ClearLog();

    Open();
    ASSERT_EQ(ConfigurationMessages(), std::vector<std::string>{UnknownVersionMessage("cars.cfg", "v9.9", "cars.cfg.bak")});
    EXPECT_EQ(ConfigurationMessages().front().rfind(
                  "The configuration file 'cars.cfg' is of version v9.9, which this version (v2.4) does not know", 0),
              0u);
    EXPECT_EQ(Main().DBLabel[1]->Text(), "Model");
    EXPECT_EQ(File("cars.cfg.bak"), "<missing>");
    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_EQ(File("cars.cfg.bak"), later);
    EXPECT_EQ(ModeOf("cars.cfg.bak"), 0600);
    EXPECT_EQ(File("cars.cfg").rfind("v2.4\r\n", 0), 0u);
    Messages().ClearLog();
    Open();
    EXPECT_TRUE(ConfigurationMessages().empty()) << ConfigurationMessages().front();
}

// A configuration whose every number is 2147483647: the settings that hold a number of a range (sort
// orders, the FTP port, the import's columns, delimiter and category column) take their defaults, with one
// message that names them and the values used; the database counts as changed, and the save writes the
// defaults. The sizes of the pages take any number.
TEST_F(ConfigurationCutTest, NumbersOutOfRangeTakeTheirDefaultsWithOneMessage) {
    Open();
    ASSERT_TRUE(Main().SaveDatabase());
    const std::string whole = File("cars.cfg");
    std::string huge;
    for (std::size_t start = 0; start < whole.size();) {
        const std::size_t end = whole.find("\r\n", start);
        std::string line = whole.substr(start, end - start);
        if (!line.empty() && line.find_first_not_of("+-0123456789") == std::string::npos) line = "2147483647";
        huge += line + "\r\n";
        start = end + 2;
    }
    ASSERT_TRUE(WriteWholeFile(dir.File("cars.cfg"), huge));
    Messages().ClearLog();

    Open();
    const std::vector<std::string> messages = ConfigurationMessages();
    ASSERT_EQ(messages.size(), 1u) << ::testing::PrintToString(Messages().Messages());
    for (const std::string& m : Messages().Messages()) {
        EXPECT_EQ(m.find("Sort order"), std::string::npos) << m;
        EXPECT_EQ(m.find("Folivex Field"), std::string::npos) << m;
    }
    EXPECT_EQ(messages[0],
              "The configuration file 'cars.cfg' holds 43 settings outside the values they can take; the values used "
              "instead are saved with the database:"
              "\r\nMain window: sort order of field 1, sort order of field 2, sort order of field 3, sort order of "
              "field 4, sort order of field 5, sort order of field 6 and 14 more: 2147483647, now blank"
              "\r\nFTP Web Server Settings: Internet Connection details: Port: 2147483647, now 21"
              "\r\nImport Wizard: Code: 2147483647, now 9"
              "\r\nImport Wizard: Category column: 2147483647, now 0"
              "\r\nImport Wizard: Field 1, Field 2, Field 3, Field 4, Field 5, Field 6 and 14 more: "
              "2147483647, now blank");
    for (Edit* order : Main().Order) EXPECT_EQ(order->Text(), "");
    EXPECT_EQ(program->DatabaseModified, 1) << "leaving asks to save the values used";
    ASSERT_TRUE(Main().SaveDatabase());
    Messages().ClearLog();
    Open();
    EXPECT_TRUE(ConfigurationMessages().empty()) << ConfigurationMessages().front();
}

}  // namespace
}  // namespace fv::testing
