// A configuration file damaged or holding values out of their ranges, met by a user: a CR alone ends its
// line without taking the next line's first byte, the saved file is UTF-8 whatever a setting held, and a
// port or a size that is no such number is named and replaced by its default.
#include <gtest/gtest.h>

#include "app/folivex_form.h"
#include "platform/ui/edit.h"
#include "publish/publish_setup_form.h"
#include "records/text_encoding.h"
#include "support/program_fixture.h"
#include "upload/ftp_form.h"

namespace fv::testing {
namespace {

class ConfigurationDamageTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        ASSERT_TRUE(Start());
        loop.AdvanceBy(5000);  // past the splash and the first load (of nothing)
        ASSERT_TRUE(WriteWholeFile(dir.File("cars.db"),
                                   *ReadWholeFile(std::string(FOLIVEX_SOURCE_DIR) + "/tests/fixtures/records/small.db")));
        Open();
        ASSERT_TRUE(Main().SaveDatabase());
        Messages().ClearLog();
    }
    TFolivexForm& Main() { return *program->FolivexForm; }
    std::string File(const std::string& name) { return ReadWholeFile(dir.File(name)).value_or("<missing>"); }
    void Open() {
        program->SavedFiles = program->Files();
        program->Files() = CompanionFiles("cars.db").value();
        Main().LoadDatabase(nullptr);
    }
    // The messages that name the configuration file (the fixture's records also name a missing picture).
    std::vector<std::string> ConfigurationMessages() {
        std::vector<std::string> found;
        for (const std::string& m : Messages().Messages())
            if (m.find("cars.cfg") != std::string::npos) found.push_back(m);
        return found;
    }
};

// A CR alone between two lines (a damaged file) ends the first; the next line keeps its first byte, here
// the first byte of a letter of two bytes, so no broken letter is read, saved and reported later.
TEST_F(ConfigurationDamageTest, ACrAloneTakesNoByteOfTheNextLine) {
    const std::string oelmodell = "\xC3\x96lmodell";
    Main().DBLabel[0]->SetText("Make");
    Main().DBLabel[1]->SetText(oelmodell);
    ASSERT_TRUE(Main().SaveDatabase());
    std::string config = File("cars.cfg");
    const std::size_t at = config.find("Make\r\n" + oelmodell + "\r\n");
    ASSERT_NE(at, std::string::npos);
    config.erase(at + 5, 1);  // the LF after "Make"
    ASSERT_TRUE(WriteWholeFile(dir.File("cars.cfg"), config));

    Open();
    EXPECT_EQ(Main().DBLabel[0]->Text(), "Make");
    EXPECT_EQ(Main().DBLabel[1]->Text(), oelmodell);
    EXPECT_EQ(Main().DBLabel[2]->Text(), "Label 3") << "every later line in its place";
    EXPECT_TRUE(ConfigurationMessages().empty()) << ConfigurationMessages().front();
    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_NE(File("cars.cfg").find("Make\r\n" + oelmodell + "\r\n"), std::string::npos);
}

// A setting holding bytes that are not UTF-8 (as noise read into a setting leaves them) is saved as the
// letters the load reads them as: the file is UTF-8, and the next load says nothing of it.
TEST_F(ConfigurationDamageTest, TheSavedFileIsUtf8WhateverASettingHolds) {
    Main().DBLabel[0]->SetText("ab\xC3");
    Main().DBLabel[1]->SetText("\x96\xFFz");
    ASSERT_TRUE(Main().SaveDatabase());
    const std::string config = File("cars.cfg");
    EXPECT_TRUE(IsUtf8Text(config));
    Open();
    EXPECT_TRUE(ConfigurationMessages().empty()) << ConfigurationMessages().front();
    EXPECT_EQ(Main().DBLabel[0]->Text(), "ab\xC3\x83");
    EXPECT_EQ(Main().DBLabel[1]->Text(), "\xE2\x80\x93\xC3\xBFz");
    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_EQ(File("cars.cfg"), config) << "read back as it was saved";
}

// An FTP port past 65535 and a negative size are named in the one message of settings out of range and
// take the window's default; a size in percent, "(null)" and a blank are sizes.
TEST_F(ConfigurationDamageTest, APortPast65535AndANegativeSizeTakeTheirDefaults) {
    TPublishSetupForm& publish = *program->PublishSetupForm;
    program->FTPForm->FTPPort->SetText("99999999");
    publish.ImageWidth->SetText("-5");
    publish.DetailPageTableWidth->SetText("100%");
    publish.ButtonWidth->SetText("(null)");
    publish.ButtonHeight->SetText("");
    ASSERT_TRUE(Main().SaveDatabase());
    ASSERT_NE(File("cars.cfg").find("\r\n99999999\r\n"), std::string::npos);

    Open();
    const std::vector<std::string> said = ConfigurationMessages();
    ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(Messages().Messages());
    EXPECT_EQ(said[0],
              "The configuration file 'cars.cfg' holds 2 settings outside the values they can take; the values used "
              "instead are saved with the database:"
              "\r\nFTP Web Server Settings: Internet Connection details: Port: 99999999, now 21"
              "\r\nGeneral Publishing Setup Rules (KEEP THIS WINDOW ACTIVE WHILE REPUBLISHING): Image Width: -5, now 120");
    EXPECT_EQ(program->FTPForm->FTPPort->Text(), "21");
    EXPECT_EQ(publish.ImageWidth->Text(), "120");
    EXPECT_EQ(publish.DetailPageTableWidth->Text(), "100%");
    EXPECT_EQ(program->DatabaseModified, 1) << "leaving asks to save the values used";
}

}  // namespace
}  // namespace fv::testing
