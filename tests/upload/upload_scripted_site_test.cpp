// The upload against a scripted site that misbehaves as real servers and networks may: a store cut short
// that the server still calls complete, silence at STOR, silence at QUIT. After each upload the publish
// folder, the "atsite" mirror and the site's files are compared with what they must hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "net/same_bytes.h"
#include "program/site_mirror.h"
#include "support/scripted_site.h"
#include "upload/site_files.h"
#include "upload/scripted_site_upload.h"

namespace fv::testing {
namespace {

// Bytes that show where a piece went missing.
std::string Pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = char('a' + (i * 7 + i / 251) % 26);
    return s;
}

class UploadScriptedSiteTest : public ScriptedSiteUpload {
protected:
    // The peers say nothing more once this command went out: the client's time-out then takes no time.
    void SilentAfter(const std::string& command) {
        Upload().FtpClient1->OnCommand = [this, command](Component*, std::string& cmd) {
            if (cmd == command) loop.SetPeersSilent(true);
        };
    }
    // The four lines the dialog logs for the last end of a request, from "Request <n> Done." on.
    std::vector<std::string> RequestEnd(int request) {
        const std::vector<std::string> lines = Log();
        auto at = std::find(lines.rbegin(), lines.rend(), "Request " + std::to_string(request) + " Done.");
        if (at == lines.rend() || at - lines.rbegin() < 3) return {};
        auto first = at.base() - 1;
        return std::vector<std::string>(first, first + 4);
    }
};

struct CutCase {
    const char* name;
    bool passive;
    SiteScript::Cut cut;
    bool sizeKnown;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class UploadCutShortTest : public UploadScriptedSiteTest, public ::testing::WithParamInterface<CutCase> {};

// A site that cuts a file's store short and still answers 226 never gets that file counted as sent: the
// upload fails, the file stays in the publish folder and out of the mirror, and the next upload sends it
// whole. The file is bigger than the bytes the server reads but fits into the socket buffers, so the
// last byte leaves this side before the server's end of the connection arrives.
TEST_P(UploadCutShortTest, TheFileStaysForTheNextUpload) {
    const CutCase& c = GetParam();
    const std::string big = Pattern(2000000);
    Publish("qlx_big.gif", big);
    Publish("qlx_index.htm", "index");
    {
        SiteScript script;
        script.CutFile = SendingName("qlx_big.gif");
        script.CutBy = c.cut;
        script.SizeKnown = c.sizeKnown;
        ScriptedSite site(script);
        To(site, c.passive);
        Messages().Answer(IdYes);
        Send();
        EXPECT_TRUE(Logged("Command FAILED.")) << LogText();
        EXPECT_TRUE(Upload().Abort->Visible());
        EXPECT_FALSE(Upload().Tick->Visible());
        EXPECT_TRUE(SameFiles(Published(), FileMap{{"qlx_big.gif", big}, {"qlx_index.htm", "index"}}));
        EXPECT_TRUE(Mirrored().empty());
        EXPECT_TRUE(Messages().Sounds().empty()) << "no file-sent sound for a file the site lacks";
        ASSERT_TRUE(site.Finished());
        EXPECT_LT(site.Files()[SendingName("qlx_big.gif")].size(), big.size()) << "the site really lacks bytes";
        EXPECT_EQ(site.Files().count("qlx_big.gif"), 0u) << "nothing of it under its own name";
    }
    ScriptedSite whole{SiteScript{}};
    To(whole, c.passive);
    Messages().ClearLog();
    Messages().Answer(IdYes);
    Send();
    EXPECT_TRUE(Upload().Tick->Visible()) << LogText();
    const FileMap site = {{"qlx_big.gif", big}, {"qlx_index.htm", "index"}};
    ASSERT_TRUE(whole.Finished());
    EXPECT_TRUE(SameFiles(whole.Files(), site));
    EXPECT_TRUE(SameFiles(Mirrored(), site));
    EXPECT_TRUE(Published().empty());
    EXPECT_EQ(Messages().Sounds(), std::vector<EventSound>(2, EventSound::Complete)) << "one sound per file sent";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UploadCutShortTest,
    ::testing::Values(CutCase{"passive_close_size", true, SiteScript::Cut::Close, true},
                      CutCase{"passive_reset_size", true, SiteScript::Cut::Reset, true},
                      CutCase{"passive_close_nosize", true, SiteScript::Cut::Close, false},
                      CutCase{"passive_reset_nosize", true, SiteScript::Cut::Reset, false},
                      CutCase{"active_close_size", false, SiteScript::Cut::Close, true},
                      CutCase{"active_reset_size", false, SiteScript::Cut::Reset, true},
                      CutCase{"active_close_nosize", false, SiteScript::Cut::Close, false},
                      CutCase{"active_reset_nosize", false, SiteScript::Cut::Reset, false}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

// A site that ends the data connection while a block is part-way through the system's send, twenty
// uploads in a row, passive and active in turn, closed at once or reset at another point each time: the
// data still coming then meets a reset in the middle of a block. The program lives through
// every one, each upload ends failed with the file still in the publish folder for the next upload, and
// the settings the user typed are still there.
TEST_F(UploadScriptedSiteTest, AResetInTheMiddleOfABlockNeverEndsTheProgram) {
    // Far bigger than the socket buffers of both sides: the client is still sending when the reset comes.
    const std::string big = Pattern(16 * 1024 * 1024);
    Publish("qlx_big.gif", big);
    int lived = 0;
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        SiteScript script;
        script.CutFile = SendingName("qlx_big.gif");
        // Closed before any byte was read, or reset after some bytes.
        const bool closeAtOnce = run % 4 < 2;
        script.CutBy = closeAtOnce ? SiteScript::Cut::Close : SiteScript::Cut::Reset;
        script.CutAfter = closeAtOnce ? 0 : 200000 + std::size_t(run) * 131071;
        ScriptedSite site(script);
        To(site, run % 2 == 0);
        Messages().ClearLog();
        Messages().Answer(IdYes);
        Send();
        EXPECT_TRUE(Logged("Command FAILED.")) << LogText();
        EXPECT_TRUE(Upload().Abort->Visible());
        EXPECT_TRUE(SameFiles(Published(), FileMap{{"qlx_big.gif", big}}));
        EXPECT_TRUE(Mirrored().empty());
        ASSERT_TRUE(site.Finished());
        EXPECT_LT(site.Files()[SendingName("qlx_big.gif")].size(), big.size()) << "the site really lacks bytes";
        EXPECT_EQ(site.Files().count("qlx_big.gif"), 0u) << "nothing of it under its own name";
        ++lived;
    }
    EXPECT_EQ(lived, 20);
    EXPECT_EQ(program->FTPForm->FTPhost->Text(), "127.0.0.1");
    std::printf("upload reset journey: %d of 20 uploads ended with the program alive\n", lived);
}

// Names a hostile server puts into its listing: a path out of the folder with the prefix of published
// files, a name holding an LF, one holding a CR, one with an escape sequence, beside an old published file
// and someone else's file. The clean-up deletes only the old published file (and the probe) without
// asking, asks about the escape-sequence name with its control character shown, leaves the path and the
// line-end names alone, never cuts a name in two, and the upload ends Ok.
TEST_F(UploadScriptedSiteTest, HostileListingNamesAreNeverDeletedBlindlyNorFailTheUpload) {
    Publish("qlx_index.htm", "index");
    SiteScript script;
    script.ExtraListing = std::string("qlx/../../qlx_up.htm\r\n") + "qlx_a.htm\nqlx_b.htm\r\n" + "qlx_c\rx.htm\r\n";
    ScriptedSite site(script);
    // Files the site holds, which its long listing shows as files.
    for (const char* name : {"qlx_\x1b[2J.htm", "qlx_old.htm", "notes.txt"}) site.Hold(name, "old");
    To(site, true);
    Messages().Answer(IdYes);  // the files to upload
    // Asked in the listing's order.
    Messages().Answer(IdNo);   // someone else's notes: keep
    Messages().Answer(IdYes);  // the escape-sequence name: delete
    Send();
    EXPECT_FALSE(Logged("Command FAILED.")) << LogText();
    EXPECT_TRUE(Upload().Tick->Visible()) << LogText();
    EXPECT_EQ(Questions(), (std::vector<std::string>{"[ 1 ] Files to Upload. Continue ?",
                                                     "Old File found at Site [notes.txt] - Delete it ?",
                                                     "Old File found at Site [qlx_\\x1b[2J.htm] - Delete it ?"}));
    EXPECT_EQ(Messages().UnusedAnswers(), 0u);
    for (const char* left : {"qlx/../../qlx_up.htm", "qlx_a.htm\\nqlx_b.htm", "qlx_c\\rx.htm"})
        EXPECT_TRUE(Logged(std::string("Left at Site, not a plain file name: ") + left)) << left << "\n" << LogText();
    ASSERT_TRUE(site.Finished());
    std::vector<std::string> deleted;
    for (const std::string& c : site.Commands())
        if (c.rfind("DELE ", 0) == 0) deleted.push_back(c.substr(5));
    EXPECT_EQ(deleted, (std::vector<std::string>{"dummy", "qlx_\x1b[2J.htm", "qlx_old.htm"}));
    EXPECT_EQ(site.Files().count("notes.txt"), 1u);
    EXPECT_TRUE(SameFiles(Mirrored(), FileMap{{"qlx_index.htm", "index"}}));
    EXPECT_TRUE(Published().empty());
}

// A server that refuses a write ends the upload with a line that names the file and the server's reply,
// last in the log and in the status line, whether it refuses the test file or a published file; the
// files stay for the next upload.
TEST_F(UploadScriptedSiteTest, ARefusedWriteEndsWithTheFileAndTheServersReply) {
    struct Case {
        const char* refused;
        const char* reply;
        const char* line;
    };
    const Case cases[] = {
        {"dummy", "553 Could not create file.", "Sending the test file dummy FAILED: 553 Could not create file."},
        {"qlx_index.htm", "550 Permission denied.", "Sending qlx_index.htm FAILED: 550 Permission denied."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        Publish("qlx_index.htm", "index");
        SiteScript script;
        script.RefuseStorOf = c.refused == std::string("dummy") ? c.refused : SendingName(c.refused);
        script.RefuseReply = c.reply;
        ScriptedSite site(script);
        To(site, true);
        SendAfresh();
        ASSERT_FALSE(Log().empty());
        EXPECT_EQ(Log().back(), c.line) << LogText();
        EXPECT_EQ(Upload().StatusBar2->SimpleText(), c.line);
        EXPECT_TRUE(Logged("Command FAILED."));
        EXPECT_TRUE(Upload().Abort->Visible());
        EXPECT_FALSE(Upload().Tick->Visible());
        EXPECT_TRUE(SameFiles(Published(), FileMap{{"qlx_index.htm", "index"}}));
        EXPECT_TRUE(Mirrored().empty());
    }
}

// A whole transfer whose file the site then gives a smaller size: not counted as sent either.
TEST_F(UploadScriptedSiteTest, AFileTheSiteHoldsShortIsNotCountedAsSent) {
    Publish("qlx_1.gif", BinaryBytes("GIF89a"));
    Publish("qlx_index.htm", "index");
    SiteScript script;
    script.ShortSizeOf = SendingName("qlx_1.gif");
    ScriptedSite site(script);
    To(site, true);
    Messages().Answer(IdYes);
    Send();
    EXPECT_TRUE(Logged("Command FAILED.")) << LogText();
    const std::vector<std::string> end = RequestEnd(ftpRqPut);
    ASSERT_EQ(end.size(), 4u) << LogText();
    EXPECT_EQ(end[3].rfind("Error = 426 (426 The server holds ", 0), 0u) << end[3];
    EXPECT_TRUE(SameFiles(Published(), FileMap{{"qlx_1.gif", BinaryBytes("GIF89a")}, {"qlx_index.htm", "index"}}));
    EXPECT_TRUE(Mirrored().empty());
}

// Silence at STOR is a time-out, and the log says so: the request's end names "426 Timeout", not an
// abort by the user. The file stays for the next upload.
TEST_F(UploadScriptedSiteTest, SilenceAtStorIsLoggedAsATimeOut) {
    Publish("qlx_index.htm", "index");
    SiteScript script;
    script.SilentAtStorOf = SendingName("qlx_index.htm");
    ScriptedSite site(script);
    To(site, false);
    SilentAfter("STOR " + SendingName("qlx_index.htm"));
    Messages().Answer(IdYes);
    Send();
    const std::vector<std::string> end = RequestEnd(ftpRqPut);
    ASSERT_EQ(end.size(), 4u) << LogText();
    EXPECT_EQ(end[1], "StatusCode = 0 : 426");
    EXPECT_EQ(end[3], "Error = 426 (426 Timeout)");
    EXPECT_FALSE(Logged("Error = 426 (426 Operation aborted.)")) << LogText();
    EXPECT_TRUE(Logged("Command FAILED."));
    EXPECT_TRUE(Upload().Abort->Visible());
    EXPECT_TRUE(SameFiles(Published(), FileMap{{"qlx_index.htm", "index"}}));
    EXPECT_TRUE(Mirrored().empty());
}

// A server that says nothing to the closing QUIT: the quit's own failure is logged as what it is, and the
// upload, which had every file confirmed, ends "Ok" with the files in the mirror.
TEST_F(UploadScriptedSiteTest, ASilentQuitIsLoggedAndTheUploadStillEndsOk) {
    Publish("qlx_index.htm", "index");
    Publish("qlx_1.gif", BinaryBytes("GIF89a"));
    SiteScript script;
    script.SilentAtQuit = true;
    ScriptedSite site(script);
    To(site, false);
    SilentAfter("QUIT");
    Messages().Answer(IdYes);
    Send();
    const std::vector<std::string> end = RequestEnd(ftpRqQuit);
    ASSERT_EQ(end.size(), 4u) << LogText();
    EXPECT_EQ(end[3], "Error = 426 (426 Timeout)") << "never \"No error\" for a quit that timed out";
    EXPECT_TRUE(Logged("Quit FAILED (426 Timeout). Every file was sent.")) << LogText();
    EXPECT_FALSE(Logged("Command FAILED."));
    EXPECT_TRUE(Upload().Tick->Visible());
    EXPECT_FALSE(Upload().Abort->Visible());
    EXPECT_EQ(Upload().UploadRunning, 0);
    const FileMap sent = {{"qlx_1.gif", BinaryBytes("GIF89a")}, {"qlx_index.htm", "index"}};
    EXPECT_TRUE(SameFiles(Mirrored(), sent));
    EXPECT_TRUE(Published().empty());
    ASSERT_TRUE(site.Finished());
    EXPECT_TRUE(SameFiles(site.Files(), sent));
}

// A slow link: the server takes the bytes of a big picture slowly, so that the last of them sit in the
// socket buffers for several times the (deliberately short) time-out while they drain. The server keeps
// taking them all along, which is no silence: the upload ends "Ok" with the site's bytes equal. A server
// that stops taking bytes for longer than the time-out is still timed out, and the file it got part of is
// at the site only under its sending name.
TEST_F(UploadScriptedSiteTest, ASlowLinkIsNotTimedOutWhileTheServerTakesBytesAndAStalledOneIs) {
    // Megabytes: the socket's send buffer on the loopback holds a megabyte or more, which then
    // drains for several seconds against a time-out of two.
    const std::string big = Pattern(2u << 20);
    Publish("qlx_1.gif", big);
    Publish("qlx_index.htm", "index");
    {
        SiteScript script;
        script.ReadSlowly = true;
        ScriptedSite site(script);
        To(site, true);
        Upload().TransferTimeout = 2;
        Messages().Answer(IdYes);
        Send();
        EXPECT_FALSE(Logged("Command FAILED.")) << LogText();
        EXPECT_TRUE(Upload().Tick->Visible());
        ASSERT_TRUE(site.Finished());
        const FileMap sent = {{"qlx_1.gif", big}, {"qlx_index.htm", "index"}};
        EXPECT_TRUE(SameFiles(site.Files(), sent)) << "the site holds the very bytes";
        EXPECT_TRUE(SameFiles(Mirrored(), sent));
        EXPECT_TRUE(Published().empty());
    }

    Publish("qlx_1.gif", big);
    SiteScript script;
    script.StallAt = SendingName("qlx_1.gif");
    ScriptedSite stalled(script);
    To(stalled, true);
    Upload().TransferTimeout = 2;
    Messages().ClearLog();
    Messages().Answer(IdYes);
    Send();
    const std::vector<std::string> end = RequestEnd(ftpRqPut);
    ASSERT_EQ(end.size(), 4u) << LogText();
    EXPECT_EQ(end[3], "Error = 426 (426 Timeout)");
    EXPECT_TRUE(Upload().Abort->Visible());
    EXPECT_TRUE(SameFiles(Published(), FileMap{{"qlx_1.gif", big}}));
    ASSERT_TRUE(stalled.Finished());
    const FileMap atSite = stalled.Files();
    EXPECT_EQ(atSite.count("qlx_1.gif"), 0u) << "no part under the picture's own name";
    ASSERT_EQ(atSite.count(SendingName("qlx_1.gif")), 1u);
    EXPECT_LT(atSite.at(SendingName("qlx_1.gif")).size(), big.size());
}

// Folders at the site, with and without the prefix of published files, are never deleted and never asked
// about; a delete the server refuses is logged and the clean-up goes on to the next old file; the upload
// ends "Ok" and its log lists the names left at the site. Without a listing that types the names, no name
// the program did not put there itself (the mirror does not hold it) is deleted or asked about.
TEST_F(UploadScriptedSiteTest, FoldersAndRefusedDeletesAreLeftAtTheSiteAndTheUploadEndsOk) {
    for (bool longListing : {true, false}) {
        SCOPED_TRACE(longListing ? "folders told by the long listing" : "no long listing: folders refuse their delete");
        Publish("qlx_index.htm", "index");
        SiteScript script;
        script.Folders = {"qlx", "images"};
        script.RefuseDeleOf = "qlx_a.htm";
        ScriptedSite site(script);
        site.Hold("qlx_a.htm", "a");
        site.Hold("qlx_b.htm", "b");
        To(site, true);
        if (!longListing) {
            // The server refuses LIST: the clean-up learns of a folder from its refused delete.
            Upload().FtpClient1->OnCommand = [](Component*, std::string& cmd) {
                if (cmd == "LIST") cmd = "XLIST";
            };
        }
        Messages().ClearLog();
        Upload().DisplayMemo->Clear();
        Messages().Answer(IdYes);
        Send();
        EXPECT_FALSE(Logged("Command FAILED.")) << LogText();
        EXPECT_TRUE(Upload().Tick->Visible()) << LogText();
        EXPECT_EQ(Questions(), std::vector<std::string>{"[ 1 ] Files to Upload. Continue ?"});
        EXPECT_EQ(Messages().UnusedAnswers(), 0u);
        ASSERT_TRUE(site.Finished());
        std::vector<std::string> deleted;
        for (const std::string& c : site.Commands())
            if (c.rfind("DELE ", 0) == 0) deleted.push_back(c.substr(5));
        if (longListing) {
            EXPECT_EQ(deleted, (std::vector<std::string>{"dummy", "qlx_a.htm", "qlx_b.htm"})) << "no folder";
            EXPECT_TRUE(Logged("Left at Site, a folder: qlx")) << LogText();
            EXPECT_TRUE(Logged("Left at Site, a folder: images"));
            EXPECT_TRUE(Logged("Left at the site: qlx, images, qlx_a.htm")) << LogText();
            EXPECT_TRUE(Logged("Left at Site, its delete refused (550 Permission denied.): qlx_a.htm")) << LogText();
        } else {
            EXPECT_EQ(deleted, std::vector<std::string>{"dummy"}) << "only the probe this run put there";
            for (const char* name : {"qlx", "images", "qlx_a.htm", "qlx_b.htm"})
                EXPECT_TRUE(Logged(std::string("Left at Site, a thing of unknown kind: ") + name)) << LogText();
            EXPECT_TRUE(Logged("Left at the site: qlx, images, qlx_a.htm, qlx_b.htm")) << LogText();
        }
        EXPECT_EQ(site.FoldersNow(), (std::vector<std::string>{"qlx", "images"}));
        EXPECT_TRUE(SameFiles(Mirrored(), FileMap{{"qlx_index.htm", "index"}}));
        EXPECT_TRUE(Published().empty());
        Upload().FtpClient1->OnCommand = nullptr;
        ASSERT_TRUE(RemoveFile(JoinPath(Mirror(), "qlx_index.htm")));
    }
}

// A forced publish killed after it emptied the mirror folder leaves the mirror's files aside, and has
// written some pages again but not all. The upload after it puts the files aside back into the mirror,
// sends what the run wrote, and its clean-up keeps the pages that run had not written again at the site,
// as they were, while a page of ours that neither copy holds still goes.
TEST_F(UploadScriptedSiteTest, PagesAKilledPublishPutAsideFromTheMirrorStayAtTheSite) {
    Publish("qlx_index.htm", "new index");
    const std::string aside = MirrorAsideFolder(program->PublishDirectory);
    ASSERT_TRUE(std::filesystem::create_directories(aside));
    ASSERT_TRUE(WriteWholeFile(JoinPath(aside, "qlx_index.htm"), "old index"));
    ASSERT_TRUE(WriteWholeFile(JoinPath(aside, "qlx_1_1.htm"), "old page"));
    ScriptedSite site{SiteScript{}};
    site.Hold("qlx_index.htm", "old index");
    site.Hold("qlx_1_1.htm", "old page");
    site.Hold("qlx_9_9.htm", "a page no copy holds");
    To(site, true);
    SendAfresh();
    EXPECT_TRUE(Upload().Tick->Visible()) << LogText();
    ASSERT_TRUE(site.Finished());
    EXPECT_TRUE(SameFiles(site.Files(), FileMap{{"qlx_index.htm", "new index"}, {"qlx_1_1.htm", "old page"}}));
    // The upload puts the files aside back into the mirror first: the copy it sent is the newer one.
    EXPECT_TRUE(SameFiles(Mirrored(), FileMap{{"qlx_index.htm", "new index"}, {"qlx_1_1.htm", "old page"}}));
    EXPECT_FALSE(std::filesystem::exists(aside));
}

// A QUIT the server refuses: logged with the server's answer, the connection closed by this side, and
// the upload ends "Ok".
TEST_F(UploadScriptedSiteTest, ARefusedQuitIsLoggedTheConnectionClosedAndTheUploadEndsOk) {
    Publish("qlx_index.htm", "index");
    SiteScript script;
    script.QuitReply = "500 Unknown command.";
    ScriptedSite site(script);
    To(site, false);
    Messages().Answer(IdYes);
    Send();
    EXPECT_TRUE(Logged("Quit FAILED (500 Unknown command.). Every file was sent.")) << LogText();
    EXPECT_FALSE(Logged("Command FAILED."));
    EXPECT_TRUE(Upload().Tick->Visible());
    EXPECT_FALSE(Upload().FtpClient1->Connected());
    EXPECT_EQ(Upload().StatusBar1->SimpleText(), "Not Connected to Web Site");
    EXPECT_TRUE(SameFiles(Mirrored(), FileMap{{"qlx_index.htm", "index"}}));
    EXPECT_TRUE(Published().empty());
    ASSERT_TRUE(site.Finished());
}

}  // namespace
}  // namespace fv::testing
