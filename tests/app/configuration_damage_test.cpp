// A configuration file damaged or holding values out of their ranges, met by a user: a CR alone inside a
// line shifts no setting and a lost LF none either, the damaged file is kept at the save, the saved file
// is UTF-8 whatever a setting held, and a port or a size that is no such number is named and replaced by
// its default.
#include <gtest/gtest.h>

#include "app/folivex_form.h"
#include "platform/ui/edit.h"
#include "publish/publish_setup_form.h"
#include "records/configuration_reader.h"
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
    // The FTP settings, each a value of its own (the lines the damage cases read back).
    void SetFtpSettings() {
        TFTPForm& ftp = *program->FTPForm;
        ftp.FTPhost->SetText("ftp.example.org");
        ftp.FTPAccountID->SetText("webuser");
        ftp.FTPPassword->SetText("s3cret");
        ftp.FTPPort->SetText("2121");
        ftp.FTPHostDir->SetText("/www");
    }
    // The messages that name the configuration file (the fixture's records also name a missing picture).
    std::vector<std::string> ConfigurationMessages() {
        std::vector<std::string> found;
        for (const std::string& m : Messages().Messages())
            if (m.find("cars.cfg") != std::string::npos) found.push_back(m);
        return found;
    }
};

// The file's lines, each without its CR LF.
std::vector<std::string> LinesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string b;
    for (const std::string& l : lines) b += l + "\r\n";
    return b;
}

// A CR that came into a line of each kind (a text, a number, the FTP settings): the line keeps its place
// with a blank for the CR, every other setting is read in its place and saved unchanged, the damage is
// named once, and the save keeps the damaged file as ".bak" first.
TEST_F(ConfigurationDamageTest, ACrAloneInALineShiftsNoOtherSetting) {
    TFTPForm& ftp = *program->FTPForm;
    Main().DBLabel[0]->SetText("Label 1");
    Main().Order[0]->SetText("2");
    SetFtpSettings();
    ASSERT_TRUE(Main().SaveDatabase());
    const std::string original = File("cars.cfg");
    const std::vector<std::string> lines = LinesOf(original);
    struct Case {
        const char* what;
        int line;              // from 1: items before the first block are one line each
        std::string damaged;   // the line with its CR
        std::string saved;     // the line the save writes
        std::size_t said;      // messages naming the file: the damage, and a value out of range
    };
    const Case cases[] = {
        {"a field label", 2, "Lab\rel 1", "Lab el 1", 1},
        {"a sort order", 22, "2\r", "2", 1},
        {"the FTP host", 47, "ftp.exam\rple.org", "ftp.exam ple.org", 1},
        {"the FTP user", 48, "\rwebuser", " webuser", 1},
        {"the FTP password", 49, "s3\rcret", "s3 cret", 1},
        {"the FTP port", 50, "21\r21", "21", 2},
        {"the FTP folder", 51, "/www\r", "/www ", 1},
    };
    ASSERT_EQ(lines[1], "Label 1");
    ASSERT_EQ(lines[21], "2");
    ASSERT_EQ(lines[46], "ftp.example.org");
    ASSERT_EQ(lines[50], "/www");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> damaged = lines;
        damaged[std::size_t(c.line - 1)] = c.damaged;
        ASSERT_TRUE(WriteWholeFile(dir.File("cars.cfg"), Joined(damaged)));
        RemoveFile(dir.File("cars.cfg.bak"));
        Messages().ClearLog();
        Open();
        const std::vector<std::string> said = ConfigurationMessages();
        ASSERT_EQ(said.size(), c.said) << ::testing::PrintToString(said);
        EXPECT_EQ(said[0], BrokenLinesMessage("cars.cfg", {c.line}, "cars.cfg.bak"));
        if (c.line != 2) EXPECT_EQ(Main().DBLabel[0]->Text(), "Label 1");
        EXPECT_EQ(Main().DBLabel[1]->Text(), "Label 2");
        if (c.line != 48) EXPECT_EQ(ftp.FTPAccountID->Text(), "webuser");
        if (c.line != 49) EXPECT_EQ(ftp.FTPPassword->Text(), "s3cret");
        if (c.line != 50) EXPECT_EQ(ftp.FTPPort->Text(), "2121");
        if (c.line != 51) EXPECT_EQ(ftp.FTPHostDir->Text(), "/www");
        EXPECT_EQ(program->DatabaseModified, 1) << "leaving asks to save the settings as read";

        ASSERT_TRUE(Main().SaveDatabase());
        std::vector<std::string> expected = lines;
        expected[std::size_t(c.line - 1)] = c.saved;
        const std::vector<std::string> saved = LinesOf(File("cars.cfg"));
        ASSERT_EQ(saved.size(), expected.size());
        for (std::size_t k = 0; k < saved.size(); ++k) EXPECT_EQ(saved[k], expected[k]) << "line " << k + 1;
        EXPECT_TRUE(File("cars.cfg.bak") == Joined(damaged)) << "the damaged file, kept first";
    }
}

// The other damage: the LF after a CR lost. The file then reads whole only with that CR ending its line:
// so it is read, the next line keeps its first byte (here the first byte of a letter of two bytes, so no
// broken letter is read), the line is named, and the save keeps the damaged file first.
TEST_F(ConfigurationDamageTest, ALostLfEndsItsLineAtTheCr) {
    const std::string oelmodell = "\xC3\x96lmodell";
    Main().DBLabel[0]->SetText("Make");
    Main().DBLabel[1]->SetText(oelmodell);
    ASSERT_TRUE(Main().SaveDatabase());
    const std::string whole = File("cars.cfg");
    std::string config = whole;
    const std::size_t at = config.find("Make\r\n" + oelmodell + "\r\n");
    ASSERT_NE(at, std::string::npos);
    config.erase(at + 5, 1);  // the LF after "Make"
    ASSERT_TRUE(WriteWholeFile(dir.File("cars.cfg"), config));

    Open();
    EXPECT_EQ(Main().DBLabel[0]->Text(), "Make");
    EXPECT_EQ(Main().DBLabel[1]->Text(), oelmodell);
    EXPECT_EQ(Main().DBLabel[2]->Text(), "Label 3") << "every later line in its place";
    EXPECT_EQ(ConfigurationMessages(), std::vector<std::string>{BrokenLinesMessage("cars.cfg", {2}, "cars.cfg.bak")});
    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_TRUE(File("cars.cfg") == whole);
    EXPECT_TRUE(File("cars.cfg.bak") == config);
}

// A file whose every line ends with an LF alone (written by hand, or copied through a program that changes
// line ends) or with a CR alone (an old Mac file), a setting's block lines too: every setting is read in its
// place, and the save writes the file as it was with CR LF, keeping the other one. A file of CR alone is
// named as damaged when it is read; one of LF alone is whole in its way, and only the save's question
// names it, with the name it is kept under.
TEST_F(ConfigurationDamageTest, AFileOfOtherLineEndsIsReadWhole) {
    TFTPForm& ftp = *program->FTPForm;
    Main().DBLabel[0]->SetText("Label 1");
    Main().DBLabel[19]->SetText("Last label");
    SetFtpSettings();
    ASSERT_TRUE(Main().SaveDatabase());
    const std::string original = File("cars.cfg");
    struct Case {
        const char* what;
        const char* end;
    };
    const Case cases[] = {{"LF alone", "\n"}, {"CR alone", "\r"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string other;
        for (const std::string& line : LinesOf(original)) other += line + c.end;
        ASSERT_TRUE(WriteWholeFile(dir.File("cars.cfg"), other));
        RemoveFile(dir.File("cars.cfg.bak"));
        Main().DBLabel[0]->SetText("x");
        ftp.FTPPassword->SetText("x");
        Messages().ClearLog();
        Open();
        const bool lf = std::string(c.end) == "\n";
        const std::vector<std::string> said = ConfigurationMessages();
        if (lf) {
            EXPECT_TRUE(said.empty()) << ::testing::PrintToString(said);
        } else {
            ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
            EXPECT_EQ(said[0].find("The configuration file 'cars.cfg' is damaged: lines 1, 2, 3,"), 0u) << said[0];
        }
        EXPECT_EQ(Main().DBLabel[0]->Text(), "Label 1");
        EXPECT_EQ(Main().DBLabel[19]->Text(), "Last label");
        EXPECT_EQ(ftp.FTPhost->Text(), "ftp.example.org");
        EXPECT_EQ(ftp.FTPAccountID->Text(), "webuser");
        EXPECT_EQ(ftp.FTPPassword->Text(), "s3cret");
        EXPECT_EQ(ftp.FTPPort->Text(), "2121");
        EXPECT_EQ(ftp.FTPHostDir->Text(), "/www");
        program->DatabaseModified = 1;
        Messages().ClearLog();
        ASSERT_TRUE(Main().SaveDatabase());
        if (lf)
            EXPECT_EQ(Messages().Messages(),
                      std::vector<std::string>{"The save writes over files that were not read whole as they stand on "
                                               "disk, so it first keeps 'cars.cfg' as 'cars.cfg.bak'."});
        else
            EXPECT_TRUE(Messages().Messages().empty()) << ::testing::PrintToString(Messages().Messages());
        EXPECT_TRUE(File("cars.cfg") == original) << "the settings saved as they were";
        EXPECT_TRUE(File("cars.cfg.bak") == other) << "the file as it was, kept first";
    }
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
