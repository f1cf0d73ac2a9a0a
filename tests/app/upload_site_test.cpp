// A published site uploaded to a real vsftpd on 127.0.0.1 the way the user does it: records published by
// the publisher, "Go !", "S E N D", scripted answers, "Ok". After each upload the site folder, the
// "atsite" mirror and the publish folder are compared byte for byte with what they must hold. The server
// comes from the fixture ftp_servers of tests/net; each test uploads into a folder of its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <map>

#include "app/browser_form.h"
#include "app/folivex_form.h"
#include "net/same_bytes.h"
#include "net/server_settings.h"
#include "platform/fs/files.h"
#include "publish/publish_message_form.h"
#include "publish/publish_setup_form.h"
#include "support/file_map.h"
#include "support/program_fixture.h"
#include "upload/ftp_form.h"
#include "upload/upload_form.h"

namespace fv::testing {
namespace {

class UploadSiteTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        if (const std::string why = settings.VsftpdMissing(); !why.empty()) GTEST_SKIP() << why;
        ASSERT_TRUE(Start());
        loop.AdvanceBy(5000);  // past the splash and the first load
        folder = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(::getpid());
        TFTPForm& f = *program->FTPForm;
        f.FTPhost->SetText("127.0.0.1");
        f.FTPPort->SetText(settings.Get("FOLIVEX_FTP_PORT"));
        f.FTPAccountID->SetText(settings.Get("FOLIVEX_FTP_USER"));
        f.FTPPassword->SetText(settings.Get("FOLIVEX_FTP_PASSWORD"));
        f.FTPHostDir->SetText(settings.LoginFolder("FOLIVEX_FTP_PORT", folder));
        Main().PublishClock = [] { return std::time_t(1796738639); };
        program->PublishMessageForm->DontShow->SetChecked(true);
        // Only the pages of changed records are published again.
        program->PublishSetupForm->ForcePublish->SetChecked(false);
        Main().Category->SetItems({"Cars", "Boats"});
        const char* names[] = {"Defender", "Mini", "Elise", "Dinghy"};
        for (int r = 0; r < 4; ++r) {
            DatabaseRecord& rec = program->RecordTable[std::size_t(r)];
            rec = DatabaseRecord{};
            rec.Category = r < 3 ? "Cars" : "Boats";
            rec.Field[0] = names[r];
            rec.Field[1] = std::to_string(10000 + r * 2500);
            rec.NeedsPublishing = 1;
        }
        program->RecordCount = 4;
        program->CurrentRecord = 1;
        program->DatabaseModified = 1;
    }
    TFolivexForm& Main() { return *program->FolivexForm; }
    TUploadForm& Upload() { return *program->UploadForm; }
    std::string Publish() const { return program->PublishDirectory; }
    std::string Mirror() const { return JoinPath(program->PublishDirectory, "atsite"); }
    std::string Site() const { return settings.Get("FOLIVEX_FTP_ROOT") + "/" + folder; }

    // Publishes what changed and returns the files that wait for the upload.
    FileMap PublishChanges() {
        Messages().ClearLog();
        Main().PublishSetupButtonClick(nullptr);
        EXPECT_TRUE(Messages().Messages().empty()) << Messages().Messages().front();
        Messages().ClearLog();
        return FilesIn(Publish());
    }
    // Changes a field of the record whose first field is given, as an edit does.
    void Change(const std::string& first, const std::string& value) {
        for (int r = 0; r < program->RecordCount; ++r) {
            DatabaseRecord& rec = program->RecordTable[std::size_t(r)];
            if (rec.Field[0] != first) continue;
            rec.Field[1] = value;
            rec.NeedsPublishing = 1;
            program->DatabaseModified = 1;
            return;
        }
        FAIL() << first;
    }
    // The detail pages ("qlx_<category>_<position>.htm") among the files.
    static std::vector<std::string> DetailPages(const FileMap& files) {
        std::vector<std::string> pages;
        for (const auto& [name, bytes] : files) {
            int c = 0, p = 0;
            char tail[8] = {};
            if (std::sscanf(name.c_str(), "qlx_%d_%d.%7s", &c, &p, tail) == 3 && std::string(tail) == "htm")
                pages.push_back(name);
        }
        return pages;
    }
    // "Go !", then "S E N D" with a yes to the count question, then "Ok".
    void UploadWithGo() {
        app->OnModal = [this](Form& f) {
            ASSERT_EQ(&f, &Upload());
            Upload().SendButton->Click();
            Upload().FlushLog();
            log = Upload().DisplayMemo->Text();
            ASSERT_TRUE(Upload().Tick->Visible()) << log;
            Upload().Tick->Click();
        };
        Messages().Answer(IdYes);
        Main().GO2->Click();
        app->OnModal = nullptr;
        EXPECT_EQ(Messages().UnusedAnswers(), 0u);
    }
    // The site as an upload of these files leaves it: each file under its site name (an image link file
    // as the image it points to).
    static FileMap AtSite(const FileMap& published) {
        FileMap site;
        for (const auto& [name, bytes] : published) {
            if (name.size() > 4 && name.substr(name.size() - 4) == ".img") {
                const std::string image = bytes.substr(0, bytes.find('\r'));
                site[name.substr(0, name.size() - 3) + "jpg"] = ReadWholeFile(image).value();
            } else {
                site[name] = bytes;
            }
        }
        return site;
    }

    ServerSettings settings{"FOLIVEX_FTP_ENV_FILE"};
    std::string folder;
    std::string log;
};

TEST_F(UploadSiteTest, AFirstUploadSendsTheSiteAndASecondOnlyThePagesOfTheChangedRecord) {
    const FileMap first = PublishChanges();
    ASSERT_GT(first.size(), 8u);
    ASSERT_TRUE(first.count("qlx_index.htm"));
    ASSERT_TRUE(first.count("qlx_1_2.htm"));
    UploadWithGo();
    EXPECT_EQ(Messages().Messages().front(), "[ " + std::to_string(first.size()) + " ] Files to Upload. Continue ?");
    EXPECT_TRUE(SameFiles(FilesIn(Site()), first)) << log;
    EXPECT_TRUE(SameFiles(FilesIn(Mirror()), first));
    EXPECT_TRUE(FilesIn(Publish()).empty()) << "every published file has the prefix and went";

    // One record changes: its page waits for the next upload, the other records' pages do not.
    ASSERT_EQ(DetailPages(first).size(), 4u);
    Change("Mini", "9999");
    const FileMap second = PublishChanges();
    const std::vector<std::string> changed = DetailPages(second);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_NE(second.at(changed[0]).find("Mini"), std::string::npos);
    EXPECT_NE(second.at(changed[0]).find("9999"), std::string::npos);
    EXPECT_LT(second.size(), first.size());
    UploadWithGo();
    FileMap site = first;
    for (const auto& [name, bytes] : second) site[name] = bytes;
    EXPECT_TRUE(SameFiles(FilesIn(Site()), site)) << log;
    EXPECT_TRUE(SameFiles(FilesIn(Mirror()), site));
    EXPECT_TRUE(FilesIn(Publish()).empty());
    EXPECT_EQ(program->DatabaseModified, 0) << "the publish saved the database; the upload changed nothing";
}

TEST_F(UploadSiteTest, ALinkedImageInAFolderWithADotSurvivesTheNextCleanUp) {
    const std::string pictures = dir.File("pics.v2");
    ASSERT_TRUE(MakeDirectory(pictures));
    const std::string photo = ReadWholeFile(std::string(FOLIVEX_SOURCE_DIR) + "/resources/sample.gif").value();
    ASSERT_TRUE(WriteWholeFile(JoinPath(pictures, "photo.jpg"), photo));
    program->RecordTable[0].Image[0] = JoinPath(pictures, "photo.jpg");  // the Defender
    program->PublishSetupForm->LinkImagesAtUpload->SetChecked(true);
    const FileMap first = PublishChanges();
    std::string link;
    for (const auto& [name, bytes] : first)
        if (name.size() > 4 && name.substr(name.size() - 4) == ".img") link = name;
    ASSERT_NE(link, "") << "the publisher links the image";
    const std::string image = link.substr(0, link.size() - 3) + "jpg";
    UploadWithGo();
    const FileMap site = AtSite(first);
    ASSERT_EQ(site.at(image), photo);
    EXPECT_TRUE(SameFiles(FilesIn(Site()), site)) << log;
    EXPECT_TRUE(SameFiles(FilesIn(Mirror()), site));
    EXPECT_TRUE(FilesIn(Publish()).empty());

    Change("Dinghy", "1");
    const FileMap second = PublishChanges();
    EXPECT_EQ(second.count(link), 0u) << "the image's record did not change";
    UploadWithGo();
    EXPECT_EQ(Messages().Messages().size(), 1u) << "no question about the image";
    const FileMap after = FilesIn(Site());
    ASSERT_TRUE(after.count(image)) << log;
    EXPECT_TRUE(SameBytes(after.at(image), photo));
    FileMap expected = site;
    for (const auto& [name, bytes] : AtSite(second)) expected[name] = bytes;
    EXPECT_EQ(after, expected);
}

TEST_F(UploadSiteTest, ADeletedRecordLeavesThePublishFolderTheMirrorAndTheSite) {
    // The Elise has a picture: named after its place, which the delete below shifts.
    const std::string photo = ReadWholeFile(std::string(FOLIVEX_SOURCE_DIR) + "/resources/sample.gif").value();
    ASSERT_TRUE(WriteWholeFile(dir.File("elise.gif"), photo));
    program->RecordTable[2].Image[0] = dir.File("elise.gif");
    const FileMap first = PublishChanges();
    UploadWithGo();
    ASSERT_EQ(FilesIn(Site()), first) << log;
    ASSERT_TRUE(first.count("qlx_1_3.htm"));
    ASSERT_TRUE(first.count("qlx1_3_1.gif"));

    // The Mini goes: the Elise moves up to the second place of its category, the third place is gone.
    Main().RewindButton->Click();
    for (int i = 0; i < 4 && Main().DBEdit[0]->Text() != "Mini"; ++i) Main().ForwardButton->Click();
    ASSERT_EQ(Main().DBEdit[0]->Text(), "Mini");
    Messages().Answer(IdYes);
    Main().DeleteButton->Click();
    ASSERT_EQ(program->RecordCount, 3);
    const FileMap waiting = PublishChanges();
    // What the site is to hold: the mirror's copies of the site's files, with the files waiting in the
    // publish folder over them.
    FileMap published = FilesIn(Mirror());
    for (const auto& [name, bytes] : waiting) published[name] = bytes;
    EXPECT_FALSE(published.count("qlx_1_3.htm")) << "the deleted record's page stays";
    EXPECT_FALSE(published.count("qlx1_3_1.gif")) << "the picture under the gone place's name stays";
    UploadWithGo();
    const FileMap site = FilesIn(Site());
    EXPECT_TRUE(SameFiles(site, published)) << log;
    EXPECT_TRUE(SameFiles(FilesIn(Mirror()), published));

    // "View Results" shows the site from where its pages now are.
    app->OnModal = [this](Form&) { program->BrowserForm->View2->Click(); };
    Main().ViewResults1->Click();
    app->OnModal = nullptr;
    ASSERT_FALSE(app->ScriptedShellOpener().opened.empty());
    const std::string shown = app->ScriptedShellOpener().opened.back().second;
    EXPECT_EQ(shown, JoinPath(Mirror(), "qlx_index.htm"));
    EXPECT_TRUE(SameBytes(ReadWholeFile(shown).value_or("(no file)"), site.at("qlx_index.htm")));

    // A forced publish of the same records into an empty folder writes the same files, byte for byte (the
    // clock of the runs stands still, so even their date lines agree).
    const std::string forced = dir.File("forced");
    ASSERT_TRUE(MakeDirectory(forced));
    program->PublishDirectory = forced;
    program->PublishSetupForm->ForcePublish->SetChecked(true);
    PublishChanges();
    EXPECT_TRUE(SameFiles(FilesIn(forced), site));
    for (const auto& [name, bytes] : site) EXPECT_EQ(bytes.find("Mini"), std::string::npos) << name;
}

}  // namespace
}  // namespace fv::testing
