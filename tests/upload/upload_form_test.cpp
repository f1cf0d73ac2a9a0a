// The upload dialog without a server: its controls and texts, the ends that never connect (nothing to
// send, the count question declined, "Exit" while idle), a server that cannot be reached, and the log's
// batches.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>

#include "upload/upload_fixture.h"

namespace fv::testing {
namespace {

// No members are added: each test gets the fixture's fresh database and publish folders and both
// dialogs.
class UploadFormTest : public UploadFixture {};

TEST_F(UploadFormTest, ControlsCarryTheirCaptionsAndStartHidden) {
    TUploadForm& u = Upload();
    EXPECT_EQ(u.Caption(), "Upload to Web Site");
    // The leading blanks of the header texts are part of the captions compared.
    const std::pair<Control*, const char*> captions[] = {
        {u.SendButton, "S E N D"},
        {u.ExitButton, "Exit"},
        {u.Tick, "Ok"},
        {u.Abort, "Fail"},
        {u.Label1, "Status Messages"},
        {u.HeaderText1, "           WebSite Upload"},
        {u.HeaderText2, "                 Manager"},
        {u.StatusBar1, "Not connected yet"},
    };
    // The control's name in the message tells which caption failed.
    for (auto [control, caption] : captions) EXPECT_EQ(control->Caption(), caption) << control->Name();
    EXPECT_FALSE(u.Tick->Visible());
    EXPECT_FALSE(u.Abort->Visible());
    EXPECT_FALSE(u.FilesAtSite->Visible());
    // Tick and Abort close the dialog with these results when pressed. They stay hidden until a
    // run ends.
    EXPECT_EQ(u.Tick->ModalResult, MrOk);
    EXPECT_EQ(u.Abort->ModalResult, MrAbort);
    EXPECT_TRUE(u.FileNow->ReadOnly());
    EXPECT_FALSE(u.FileNow->Enabled());
    EXPECT_TRUE(u.DisplayMemo->ReadOnly());
    ASSERT_EQ(u.StatusBar1->Panels().size(), 1u);
    EXPECT_EQ(u.StatusBar1->Panels()[0].Text, "FTP Status");
    EXPECT_EQ(u.StatusBar1->Panels()[0].Width, 100);
    // The client as the dialog sets it up.
    EXPECT_EQ(u.FtpClient1->Timeout(), 90);
    EXPECT_TRUE(u.FtpClient1->Binary());
    EXPECT_EQ(u.FtpClient1->ConnectionType(), ftpDirect);
    EXPECT_EQ(u.FtpClient1->ShareMode(), ftpShareExclusive);
    EXPECT_EQ(u.FtpClient1->Options(), TFtpOptions(ftpAcceptLF));
    // The static cast makes Port resolve through TCustomFtpClient, whatever Port the dialog's
    // client type declares.
    EXPECT_EQ(static_cast<const TCustomFtpClient&>(*u.FtpClient1).Port(), "ftp") << "the port as a service name";
}

TEST_F(UploadFormTest, AnEmptyPublishFolderClosesTheDialogWithoutConnecting) {
    // Port "1" is never dialled: the empty publish folder ends the run before any connection.
    Target("1", "qlx");
    Send();
    EXPECT_EQ(Notices(), std::vector<std::string>{"No Uploads files present. Upload not necessary this time."});
    EXPECT_TRUE(Questions().empty());
    EXPECT_EQ(Upload().ModalResult(), MrOk);
    EXPECT_EQ(Upload().StatusBar1->SimpleText(), "Not connected yet") << "no connection was tried";
    EXPECT_FALSE(Logged("Attempting to Connect to Site...."));
    // SetUp changed into the database folder, and the dialog leaves the working directory there.
    EXPECT_EQ(CurrentDirectory(), program->DatabaseDirectory);
}

TEST_F(UploadFormTest, TheCountQuestionCountsEveryFileAndANoSendsNothing) {
    Publish("qlx_index.htm", "index");
    Publish("FILELIST.TXT", "a listing left behind");
    Publish("style.css", "css");
    Target("1", "qlx");
    Messages().Answer(IdNo);
    Send();
    // The listing's name is counted, though it is never sent.
    EXPECT_EQ(Questions(), std::vector<std::string>{"[ 3 ] Files to Upload. Continue ?"});
    EXPECT_EQ(Upload().ModalResult(), MrOk);
    // Even a declined run disables S E N D until the dialog is opened again.
    EXPECT_FALSE(Upload().SendButton->Enabled()) << "one upload per opening";
    EXPECT_EQ(Upload().UploadRunning, 0);
    EXPECT_FALSE(Logged("Attempting to Connect to Site...."));
    EXPECT_EQ(Published().size(), 3u);
}

TEST_F(UploadFormTest, AWritersTemporaryFileIsNeitherCountedNorSent) {
    // A publish that ended during a write left the page's temporary beside it.
    Publish("qlx_index.htm", "index");
    // The writer's temporary beside the page is left out of the count, so two files give a count
    // of one.
    Publish("qlx_index.htm.tmp4242-17", "half a page");
    Target("1", "qlx");
    Messages().Answer(IdNo);
    Send();
    EXPECT_EQ(Questions(), std::vector<std::string>{"[ 1 ] Files to Upload. Continue ?"});
    EXPECT_EQ(Published().size(), 2u) << "nothing is removed by the upload";
}

TEST_F(UploadFormTest, ExitWhileIdleClosesTheDialogWithOk) {
    // Moving away first makes the return to the database folder visible.
    ASSERT_TRUE(ChangeDirectory(dir.Path()));
    Upload().ExitButton->Click();
    EXPECT_EQ(Upload().ModalResult(), MrOk);
    EXPECT_TRUE(Questions().empty());
    EXPECT_EQ(CurrentDirectory(), program->DatabaseDirectory);
}

TEST_F(UploadFormTest, AServerThatCannotBeReachedFailsTheConnectAndEndsTheUpload) {
    // A port of this machine that nobody listens on: bound, never listening.
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address has port 0, so bind takes a free port, and getsockname reads which one.
    // With no listen, a connect to it is refused.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    Publish("qlx_index.htm", "index");
    Publish("atsite-not-a-folder.txt", "x");
    // ntohs turns the port from network byte order into a number for the port edit.
    Target(std::to_string(ntohs(a.sin_port)), "qlx");
    // Yes to the count question lets the run go on to connect.
    Messages().Answer(IdYes);
    Send();
    ::close(s);
    EXPECT_TRUE(Logged("Attempting to Connect to Site....")) << LogText();
    EXPECT_TRUE(Logged("Command FAILED.")) << LogText();
    // The way out keeps its caption "Fail"; the log's last line names what failed and why.
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().back().rfind("Connecting to 127.0.0.1 FAILED: ", 0), 0u) << Log().back();
    // Something must follow the fixed prefix: the cause of the failure.
    EXPECT_GT(Log().back().size(), std::string("Connecting to 127.0.0.1 FAILED: ").size()) << "the cause is named";
    EXPECT_TRUE(Upload().Abort->Visible());
    EXPECT_FALSE(Upload().Tick->Visible());
    EXPECT_EQ(Upload().UploadRunning, 0);
    EXPECT_TRUE(Upload().SendButton->Enabled()) << "another try is possible";
    // The modal result stays MrNone, so the dialog remains open with Fail shown and S E N D
    // enabled for another try.
    EXPECT_EQ(Upload().ModalResult(), MrNone) << "the dialog stays open with Fail shown";
    EXPECT_EQ(Messages().Beeps().back(), BeepKind::Exclamation);
    EXPECT_EQ(Published().size(), 2u);
    // Nothing was sent, so the mirror gets no copies and the publish folder keeps both files.
    EXPECT_TRUE(Mirrored().empty());
}

TEST_F(UploadFormTest, TheLogReachesTheMemoInBatchesAndKeepsTheLatestLines) {
    TUploadForm& u = Upload();
    u.AddLogLine("first");
    EXPECT_EQ(u.DisplayMemo->Text(), "") << "a line waits for its batch";
    // The fake loop's clock is moved on by one interval, which lets the pending batch reach the
    // memo.
    loop.AdvanceBy(UploadLog::FlushIntervalMs);
    EXPECT_EQ(u.DisplayMemo->Text(), "first\r\n");
    for (std::size_t i = 0; i < UploadLog::MaxLines + 5; ++i) u.AddLogLine("line " + std::to_string(i));
    u.FlushLog();
    const std::vector<std::string> lines = u.DisplayMemo->Lines();
    ASSERT_EQ(lines.size(), UploadLog::MaxLines);
    EXPECT_EQ(lines.front(), "line 5");
    EXPECT_EQ(lines.back(), "line " + std::to_string(UploadLog::MaxLines + 4));
    // The caret sits at the end of the text, which scrolls the newest line into view.
    EXPECT_EQ(u.DisplayMemo->SelStart(), int(u.DisplayMemo->Text().size())) << "the newest line is in view";
    // Cleared from outside, as before each opening: the log goes on from the empty memo.
    u.DisplayMemo->Clear();
    u.AddLogLine("again");
    u.FlushLog();
    EXPECT_EQ(u.DisplayMemo->Text(), "again\r\n");
}

}  // namespace
}  // namespace fv::testing
