// The step aside on a scripted site that renames, but nothing onto an existing name: each of its commands
// broken (the connection dropped, a 421, a refusal), what the site holds after each and the last line of
// the log; then the next upload, which restores the whole site. And the rules the step aside keeps: a
// folder named like a page is never renamed, moved, deleted or sent to; a name an earlier run left is
// cleared first; a refusal for one file leaves the later files their temporary names.
#include <gtest/gtest.h>

#include <algorithm>

#include "net/same_bytes.h"
#include "support/scripted_site.h"
#include "upload/site_files.h"
#include "upload/scripted_site_upload.h"

namespace fv::testing {
namespace {

using Break = SiteScript::Break;

const std::string PageA = "qlx_a.htm";  // a new page, sent first
const std::string PageB = "qlx_b.htm";  // a live page, changed
const std::string SendingB = SendingName(PageB);
const std::string AsideB = AsideName(PageB);

class UploadStepAsideTest : public ScriptedSiteUpload {
protected:
    static bool Sent(ScriptedSite& site, const std::string& command) {
        const std::vector<std::string> commands = site.Commands();
        return std::find(commands.begin(), commands.end(), command) != commands.end();
    }
    // Where the first of the commands comes in the session (the number of commands when it never came).
    static std::size_t At(ScriptedSite& site, const std::string& command) {
        const std::vector<std::string> commands = site.Commands();
        return std::size_t(std::find(commands.begin(), commands.end(), command) - commands.begin());
    }
    std::string LastLine() {
        const std::vector<std::string> lines = Log();
        return lines.empty() ? std::string() : lines.back();
    }
    static SiteScript StepAsideServer() {
        SiteScript script;
        script.RntoOntoExistingReply = "553 Could not rename: file exists.";
        return script;
    }
};

// What the site holds of page B after the first run.
enum class B { New, Old, Aside, NewAndAside };

struct BreakCase {
    const char* name;
    const char* command;  // the command broken; %S, %B and %R stand for the sending name, page B and its aside name
    int occurrence;
    Break by;
    B site;
    const char* lastLine;  // the log's last line, with the same names filled in
    bool putBack;          // the live page took its name back by a rename before the run went on
    const char* why;
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name << " (" << c.why << ")"; }

std::string Fill(std::string text) {
    for (const auto& [mark, name] : {std::pair<std::string, std::string>{"%S", SendingB}, {"%B", PageB}, {"%R", AsideB}})
        for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, 2, name);
    return text;
}

const char* const Ok = "2 files sent to the site.";
const char* const Dropped = "426 Connection closed before the reply";
#define CLOSED "421 Service not available, closing control connection."

class UploadStepAsideBreakTest : public UploadStepAsideTest, public ::testing::WithParamInterface<BreakCase> {};

// The first upload breaks at one command of page B's step aside; the site then holds page B new, old, or
// only under its aside name (the last line then says so), never deleted. The next upload, to the same
// server unbroken, leaves the whole site new with nothing of ours beside it.
TEST_P(UploadStepAsideBreakTest, EachStepBrokenLeavesWordsThatTellAndTheNextUploadRestoresTheSite) {
    const BreakCase& c = GetParam();
    SiteScript script = StepAsideServer();
    script.BreakAt = Fill(c.command);
    script.BreakOccurrence = c.occurrence;
    script.BreakBy = c.by;
    FileMap left;
    {
        ScriptedSite site(script);
        site.Hold(PageB, "old b");
        ASSERT_TRUE(WriteWholeFile(JoinPath(Mirror(), PageB), "old b"));
        Publish(PageA, "a");
        Publish(PageB, "new b");
        To(site, true);
        SendAfresh();
        ASSERT_TRUE(site.Finished());
        EXPECT_EQ(LastLine(), Fill(c.lastLine)) << LogText();
        const bool ok = c.lastLine == std::string(Ok);
        EXPECT_EQ(Upload().Tick->Visible(), ok);
        left = site.Files();
        FileMap expected = {{PageA, "a"}};
        if (c.site == B::New || c.site == B::NewAndAside) expected[PageB] = "new b";
        if (c.site == B::Old) expected[PageB] = "old b";
        if (c.site == B::Aside || c.site == B::NewAndAside) expected[AsideB] = "old b";
        if (!ok) {
            expected["dummy"] = "dummy";
            if (c.site != B::New && c.site != B::NewAndAside) expected[SendingB] = "new b";
        }
        EXPECT_TRUE(SameFiles(left, expected)) << LogText();
        EXPECT_FALSE(Sent(site, "DELE " + PageB)) << "the live page was deleted";
        if (c.putBack) {
            EXPECT_LT(At(site, "RNFR " + AsideB), At(site, "STOR " + PageB)) << "the page took its name back first";
            EXPECT_LT(At(site, "RNTO " + PageB), At(site, "STOR " + PageB));
        }
        EXPECT_FALSE(LoggedStartingWith("This server renames nothing")) << LogText();
        EXPECT_EQ(Published().count(PageB), ok ? 0u : 1u) << "a page not confirmed stays for the next upload";
    }
    if (c.lastLine == std::string(Ok)) return;
    SCOPED_TRACE("the next upload");
    ScriptedSite site(StepAsideServer());
    for (const auto& [name, bytes] : left) site.Hold(name, bytes);
    To(site, true);
    SendAfresh();
    ASSERT_TRUE(site.Finished());
    EXPECT_EQ(LastLine(), "1 file sent to the site.") << LogText();
    EXPECT_TRUE(SameFiles(site.Files(), FileMap{{PageA, "a"}, {PageB, "new b"}})) << LogText();
    EXPECT_TRUE(SameFiles(Mirrored(), FileMap{{PageA, "a"}, {PageB, "new b"}}));
    EXPECT_TRUE(Published().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UploadStepAsideBreakTest,
    ::testing::Values(
        BreakCase{"rnfr_sending_dropped", "RNFR %S", 1, Break::Drop, B::Old,
                  "Renaming %S to %B FAILED: 426 Connection closed before the reply", false, "before the step aside"},
        BreakCase{"rnfr_sending_421", "RNFR %S", 1, Break::Reply421, B::Old, "Renaming %S to %B FAILED: " CLOSED, false,
                  "the server's own words, and no further command"},
        BreakCase{"rnfr_sending_refused", "RNFR %S", 1, Break::Refuse, B::New, Ok, false,
                  "the step aside follows as for a refused RNTO"},
        BreakCase{"rnto_page_dropped", "RNTO %B", 1, Break::Drop, B::Old,
                  "Renaming %S to %B FAILED: 426 Connection closed before the reply", false, "the refusal never came"},
        BreakCase{"rnto_page_421", "RNTO %B", 1, Break::Reply421, B::Old, "Renaming %S to %B FAILED: " CLOSED, false,
                  "no step aside after a 421"},
        BreakCase{"rnto_page_refused", "RNTO %B", 1, Break::Refuse, B::New, Ok, false, "the usual path"},
        BreakCase{"rnfr_page_dropped", "RNFR %B", 1, Break::Drop, B::Old,
                  "Renaming %B to %R FAILED: 426 Connection closed before the reply", false,
                  "RNFR moves nothing: the page is live"},
        BreakCase{"rnfr_page_421", "RNFR %B", 1, Break::Reply421, B::Old, "Renaming %B to %R FAILED: " CLOSED, false,
                  "RNFR moves nothing"},
        BreakCase{"rnfr_page_refused", "RNFR %B", 1, Break::Refuse, B::New, Ok, false,
                  "the page stays and the file goes under its own name"},
        BreakCase{"rnto_aside_dropped", "RNTO %R", 1, Break::Drop, B::Aside,
                  "Renaming %B to %R FAILED: 426 Connection closed before the reply. %B may be off the site, kept as "
                  "%R: the next upload puts it back.",
                  false, "the server moved the page and the reply was lost"},
        BreakCase{"rnto_aside_421", "RNTO %R", 1, Break::Reply421, B::Old,
                  "Renaming %B to %R FAILED: " CLOSED " %B may be off the site, kept as %R: the next upload puts it back.",
                  false, "the client cannot know whether the page moved"},
        BreakCase{"rnto_aside_refused", "RNTO %R", 1, Break::Refuse, B::New, Ok, false,
                  "the page stays and the file goes under its own name"},
        BreakCase{"rnfr_sending_again_dropped", "RNFR %S", 2, Break::Drop, B::Aside,
                  "Renaming %S to %B FAILED: 426 Connection closed before the reply. %B is off the site, kept as %R: "
                  "the next upload puts it back.",
                  false, "the page is aside"},
        BreakCase{"rnfr_sending_again_421", "RNFR %S", 2, Break::Reply421, B::Aside,
                  "Renaming %S to %B FAILED: " CLOSED " %B is off the site, kept as %R: the next upload puts it back.",
                  false, "the page is aside"},
        BreakCase{"rnfr_sending_again_refused", "RNFR %S", 2, Break::Refuse, B::New, Ok, true,
                  "the page takes its name back, then the file goes under it"},
        BreakCase{"rnto_page_again_dropped", "RNTO %B", 2, Break::Drop, B::NewAndAside,
                  "Renaming %S to %B FAILED: 426 Connection closed before the reply. %B may be off the site, kept as "
                  "%R: the next upload puts it back.",
                  false, "the server placed the file and the reply was lost"},
        BreakCase{"rnto_page_again_421", "RNTO %B", 2, Break::Reply421, B::Aside,
                  "Renaming %S to %B FAILED: " CLOSED " %B may be off the site, kept as %R: the next upload puts it back.",
                  false, "the page is aside"},
        BreakCase{"rnto_page_again_refused", "RNTO %B", 2, Break::Refuse, B::New, Ok, true,
                  "the page takes its name back, then the file goes under it"},
        BreakCase{"dele_aside_dropped", "DELE %R", 1, Break::Drop, B::New,
                  "Deleting %R at the site FAILED: 426 Connection closed before the reply", false,
                  "the page is placed; the server deleted the old one"},
        BreakCase{"dele_aside_421", "DELE %R", 1, Break::Reply421, B::NewAndAside,
                  "Deleting %R at the site FAILED: " CLOSED, false, "the page is placed; the old one stays"},
        BreakCase{"dele_aside_refused", "DELE %R", 1, Break::Refuse, B::NewAndAside, Ok, false,
                  "the old page is left at the site, and the log says so"}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

// The session broken by a 421 at a command outside the step aside: the run ends with the server's own
// words after the command's name, sends no further command, and the live page keeps its old bytes.
struct SessionBreakCase {
    const char* name;
    const char* command;
    const char* lastLine;
    const char* why;
    bool listRefused = false;  // the site gives no long listing: a refused CWD tells a plain file
};

void PrintTo(const SessionBreakCase& c, std::ostream* os) { *os << c.name << " (" << c.why << ")"; }

class UploadSessionBreakTest : public UploadStepAsideTest, public ::testing::WithParamInterface<SessionBreakCase> {};

TEST_P(UploadSessionBreakTest, A421EndsTheRunWithTheServersWords) {
    const SessionBreakCase& c = GetParam();
    SiteScript script = StepAsideServer();
    script.BreakAt = Fill(c.command);
    script.BreakBy = Break::Reply421;
    script.ListRefused = c.listRefused;
    ScriptedSite site(script);
    site.Hold(PageB, "old b");
    site.Hold("qlx_old.htm", "an old page");
    ASSERT_TRUE(WriteWholeFile(JoinPath(Mirror(), PageB), "old b"));
    Publish(PageB, "new b");
    To(site, true);
    SendAfresh();
    ASSERT_TRUE(site.Finished());
    EXPECT_EQ(LastLine(), Fill(c.lastLine)) << LogText();
    EXPECT_FALSE(Upload().Tick->Visible());
    const std::vector<std::string> commands = site.Commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_TRUE(commands.back() == Fill(c.command) || commands.back() == "QUIT") << commands.back();
    EXPECT_FALSE(Sent(site, "DELE " + PageB));
    const FileMap files = site.Files();
    ASSERT_EQ(files.count(PageB), 1u);
    EXPECT_TRUE(files.at(PageB) == "old b" || files.at(PageB) == "new b");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UploadSessionBreakTest,
    ::testing::Values(
        SessionBreakCase{"nlst", "NLST", "Listing the site's files FAILED: " CLOSED, "the short listing"},
        SessionBreakCase{"list", "LIST", "Listing the site's folders FAILED: " CLOSED, "the long listing"},
        SessionBreakCase{"type", "TYPE I", "Setting the binary type FAILED: " CLOSED, "before any page"},
        SessionBreakCase{"stor_sending", "STOR %S", "Sending %B FAILED: " CLOSED, "the temporary's store"},
        SessionBreakCase{"pwd", "PWD", "Asking what %B is at the site FAILED: " CLOSED,
                         "without a long listing, the folder to come back to", true},
        SessionBreakCase{"cwd_page", "CWD %B", "Asking what %B is at the site FAILED: " CLOSED,
                         "without a long listing, the CWD that asks whether the page's name is a folder", true},
        SessionBreakCase{"dele_old", "DELE qlx_old.htm", "Deleting qlx_old.htm at the site FAILED: " CLOSED,
                         "the clean-up"}),
    [](const ::testing::TestParamInfo<SessionBreakCase>& info) { return std::string(info.param.name); });

// Stop pressed twice (the second time breaks off the command in hand) while the live page is off the
// site, or may be: the log names the page and the name it is kept under, no failure of the server's is
// claimed, and the next upload puts the whole site back.
struct CancelCase {
    const char* name;
    const char* command;  // the command going out as the user confirms the second Stop
    int occurrence;
    const char* note;     // the log's line about the page
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class UploadStepAsideCancelTest : public UploadStepAsideTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(UploadStepAsideCancelTest, TheLogNamesThePageOffTheSiteAndTheNextUploadPutsItBack) {
    const CancelCase& c = GetParam();
    FileMap left;
    {
        ScriptedSite site(StepAsideServer());
        site.Hold(PageB, "old b");
        ASSERT_TRUE(WriteWholeFile(JoinPath(Mirror(), PageB), "old b"));
        Publish(PageA, "a");
        Publish(PageB, "new b");
        To(site, true);
        int seen = 0;
        Upload().FtpClient1->OnCommand = [&](Component*, std::string& cmd) {
            if (cmd != Fill(c.command) || ++seen != c.occurrence) return;
            Messages().Answer(IdYes);
            Messages().Answer(IdYes);
            Upload().ExitButtonClick(nullptr);
            Upload().ExitButtonClick(nullptr);
        };
        SendAfresh();
        Upload().FtpClient1->OnCommand = nullptr;
        ASSERT_TRUE(site.Finished());
        EXPECT_EQ(seen, c.occurrence) << LogText();
        EXPECT_TRUE(Logged(Fill(c.note))) << LogText();
        EXPECT_FALSE(LoggedStartingWith("Renaming")) << "the user's abort is no failure of the server's\n" << LogText();
        EXPECT_EQ(Upload().ModalResult(), MrCancel);
        EXPECT_FALSE(Sent(site, "DELE " + PageB));
        left = site.Files();
        EXPECT_EQ(left.count(PageB) + left.count(AsideB) >= 1, true) << "the old page is somewhere at the site";
        EXPECT_EQ(Published().count(PageB), 1u);
    }
    ScriptedSite site(StepAsideServer());
    for (const auto& [name, bytes] : left) site.Hold(name, bytes);
    To(site, true);
    SendAfresh();
    ASSERT_TRUE(site.Finished());
    EXPECT_EQ(LastLine(), "1 file sent to the site.") << LogText();
    EXPECT_TRUE(SameFiles(site.Files(), FileMap{{PageA, "a"}, {PageB, "new b"}})) << LogText();
    EXPECT_TRUE(Published().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UploadStepAsideCancelTest,
    ::testing::Values(
        CancelCase{"at_rnto_aside", "RNTO %R", 1, "%B may be off the site, kept as %R: the next upload puts it back."},
        CancelCase{"at_rnfr_sending_again", "RNFR %S", 2, "%B is off the site, kept as %R: the next upload puts it back."},
        CancelCase{"at_rnto_page_again", "RNTO %B", 2, "%B may be off the site, kept as %R: the next upload puts it back."}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

// A folder named like a changed page, on a server whose folders RNFR and RNTO would move as files: nothing
// is sent to it, it is never renamed, moved or deleted, every other page goes up, and the log names it
// with the listing's line. Without a long listing the folder is known only as a name the program did not
// put there: it is left alone all the same, and the log says so.
TEST_F(UploadStepAsideTest, AFolderNamedLikeAPageIsNeverMovedAndTheOtherPagesGoUp) {
    for (bool longListing : {true, false}) {
        SCOPED_TRACE(longListing ? "with a long listing" : "without a long listing");
        SiteScript script = StepAsideServer();
        script.Folders = {PageB};
        script.ListRefused = !longListing;
        ScriptedSite site(script);
        Publish(PageA, "a");
        Publish(PageB, "new b");
        To(site, true);
        SendAfresh();
        ASSERT_TRUE(site.Finished());
        EXPECT_EQ(site.FoldersNow(), std::vector<std::string>{PageB}) << "the folder keeps its name";
        for (const char* verb : {"RNFR", "DELE", "STOR"}) EXPECT_FALSE(Sent(site, std::string(verb) + " " + PageB)) << verb;
        EXPECT_FALSE(Sent(site, "RNTO " + AsideB));
        EXPECT_EQ(site.Files()[PageA], "a") << "the other page went up";
        EXPECT_EQ(Mirrored().count(PageA), 1u);
        EXPECT_EQ(Published().count(PageB), 1u) << "kept for an upload after the folder is gone";
        EXPECT_FALSE(Upload().Tick->Visible()) << "not every page went up";
        EXPECT_EQ(LastLine(), "1 file(s) could not be sent and are kept for the next upload.") << LogText();
        if (longListing) {
            EXPECT_TRUE(Logged(PageB + " cannot go up: the site holds a folder of that name (drwxr-xr-x    2 1000     1000  "
                                       "       4096 Dec 13 04:00 " + PageB + "). Not sent."))
                << LogText();
            EXPECT_TRUE(Logged("Left at Site, a folder: " + PageB)) << LogText();
            EXPECT_FALSE(Sent(site, "STOR " + SendingB)) << "nothing is sent for a page that cannot go up";
        } else {
            // The server gives no type for it, and the program did not put it there: nothing is sent for it.
            EXPECT_TRUE(Logged(PageB + " cannot go up: the site holds a thing of unknown kind of that name (the server "
                                       "gives no type for it, and the program did not put it there). Not sent."))
                << LogText();
            EXPECT_FALSE(Sent(site, "STOR " + SendingB)) << "nothing is sent for a page that cannot go up";
        }
        for (const std::string& name : {PageA, PageB}) RemoveFile(JoinPath(program->PublishDirectory, name));
        RemoveFile(JoinPath(Mirror(), PageA));
    }
}

// A folder that bears one of our own names (the page's temporary or aside name) is still someone's
// folder: it is never sent to, renamed, moved or deleted, with or without a long listing, and the live
// page it is named after still goes up with its new bytes.
struct OwnNameFolderCase {
    const char* name;
    std::string folder;
    bool longListing;
    const char* why;
};

void PrintTo(const OwnNameFolderCase& c, std::ostream* os) { *os << c.name << " (" << c.why << ")"; }

class UploadOwnNameFolderTest : public UploadStepAsideTest, public ::testing::WithParamInterface<OwnNameFolderCase> {};

TEST_P(UploadOwnNameFolderTest, AFolderUnderOurOwnNameIsLeftAloneAndThePageGoesUp) {
    const OwnNameFolderCase& c = GetParam();
    SiteScript script = StepAsideServer();
    script.Folders = {c.folder};
    script.ListRefused = !c.longListing;
    ScriptedSite site(script);
    site.Hold(PageB, "old b");
    ASSERT_TRUE(WriteWholeFile(JoinPath(Mirror(), PageB), "old b"));
    Publish(PageA, "a");
    Publish(PageB, "new b");
    To(site, true);
    SendAfresh();
    ASSERT_TRUE(site.Finished());
    EXPECT_EQ(LastLine(), "2 files sent to the site.") << LogText();
    EXPECT_TRUE(Logged("Left at the site: " + c.folder)) << LogText();
    EXPECT_TRUE(Upload().Tick->Visible()) << LogText();
    EXPECT_EQ(site.FoldersNow(), std::vector<std::string>{c.folder}) << "the folder keeps its name";
    EXPECT_FALSE(Sent(site, "RNFR " + c.folder)) << "never moved";
    // Without a long listing only a refused DELE, or a refused rename onto the name, tells a folder.
    if (c.longListing)
        for (const char* verb : {"RNTO", "DELE", "STOR"}) EXPECT_FALSE(Sent(site, std::string(verb) + " " + c.folder)) << verb;
    EXPECT_TRUE(SameFiles(site.Files(), FileMap{{PageA, "a"}, {PageB, "new b"}, {"dummy", "dummy"}}) ||
                SameFiles(site.Files(), FileMap{{PageA, "a"}, {PageB, "new b"}}))
        << LogText();
    EXPECT_FALSE(site.Files().count(SendingB));
    EXPECT_TRUE(SameFiles(Mirrored(), FileMap{{PageA, "a"}, {PageB, "new b"}}));
    EXPECT_TRUE(Published().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UploadOwnNameFolderTest,
    ::testing::Values(OwnNameFolderCase{"sending_listed", SendingB, true, "the long listing shows it a folder"},
                      OwnNameFolderCase{"sending_unlisted", SendingB, false, "known by its refused delete only"},
                      OwnNameFolderCase{"aside_listed", AsideB, true, "the long listing shows it a folder"},
                      OwnNameFolderCase{"aside_unlisted", AsideB, false, "known by its refused delete only"}),
    [](const ::testing::TestParamInfo<OwnNameFolderCase>& info) { return std::string(info.param.name); });

// A folder under the aside name of the first page keeps that page from stepping aside; it tells nothing of
// what the server renames: the later pages still go through their temporary names, and the log never says
// the server renames nothing.
TEST_F(UploadStepAsideTest, AFolderUnderTheFirstPagesAsideNameTellsNothingOfTheServer) {
  for (bool longListing : {true, false}) {
    SCOPED_TRACE(longListing ? "with a long listing" : "without a long listing: known by its refused delete");
    SiteScript script = StepAsideServer();
    script.Folders = {AsideB};
    script.ListRefused = !longListing;
    ScriptedSite site(script);
    site.Hold(PageB, "old b");
    ASSERT_TRUE(WriteWholeFile(JoinPath(Mirror(), PageB), "old b"));
    Publish(PageB, "new b");
    Publish("qlx_c.htm", "c");
    To(site, true);
    SendAfresh();
    ASSERT_TRUE(site.Finished());
    EXPECT_EQ(LastLine(), "2 files sent to the site.") << LogText();
    EXPECT_FALSE(LoggedStartingWith("This server renames nothing")) << LogText();
    EXPECT_EQ(Args(site, "STOR"), (std::vector<std::string>{"dummy", SendingB, PageB, SendingName("qlx_c.htm")}));
    EXPECT_TRUE(SameFiles(site.Files(), FileMap{{PageB, "new b"}, {"qlx_c.htm", "c"}})) << LogText();
    EXPECT_EQ(site.FoldersNow(), std::vector<std::string>{AsideB});
    EXPECT_FALSE(Sent(site, "RNTO " + AsideB)) << "nothing is renamed onto it";
    RemoveFile(JoinPath(Mirror(), PageB));
    RemoveFile(JoinPath(Mirror(), "qlx_c.htm"));
  }
}

// The page stepped aside and could take its name back by no rename; the file sent under the page's own
// name then meets a 421: the last line says the page is off the site and where it is kept, and the next
// upload puts it back.
TEST_F(UploadStepAsideTest, A421AtTheStoreThatPutsAStrandedPageBackSaysWhereItIs) {
    SiteScript script = StepAsideServer();
    script.RntoRefusedOf = PageB;
    FileMap left;
    {
        SiteScript broken = script;
        broken.BreakAt = "STOR " + PageB;
        broken.BreakBy = Break::Reply421;
        ScriptedSite site(broken);
        site.Hold(PageB, "old b");
        ASSERT_TRUE(WriteWholeFile(JoinPath(Mirror(), PageB), "old b"));
        Publish(PageB, "new b");
        To(site, true);
        SendAfresh();
        ASSERT_TRUE(site.Finished());
        EXPECT_EQ(LastLine(), "Sending " + PageB + " FAILED: " CLOSED " " + PageB + " is off the site, kept as " + AsideB +
                                  ": the next upload puts it back.")
            << LogText();
        left = site.Files();
        EXPECT_EQ(left[AsideB], "old b");
        EXPECT_EQ(Published().count(PageB), 1u);
    }
    ScriptedSite site(script);
    for (const auto& [name, bytes] : left) site.Hold(name, bytes);
    To(site, true);
    SendAfresh();
    ASSERT_TRUE(site.Finished());
    EXPECT_EQ(LastLine(), "1 file sent to the site.") << LogText();
    EXPECT_TRUE(SameFiles(site.Files(), FileMap{{PageB, "new b"}})) << LogText();
}

// What an earlier run left under the aside name is deleted before the live page steps aside to it: the
// page then steps aside, and the file is never sent under the page's own name.
TEST_F(UploadStepAsideTest, AnAsideNameAnEarlierRunLeftIsClearedFirst) {
    ScriptedSite site(StepAsideServer());
    site.Hold(PageB, "old b");
    site.Hold(AsideB, "older b, left by an earlier run");
    LeftByAnEarlierUpload(AsideB);
    ASSERT_TRUE(WriteWholeFile(JoinPath(Mirror(), PageB), "old b"));
    Publish(PageB, "new b");
    To(site, true);
    SendAfresh();
    ASSERT_TRUE(site.Finished());
    EXPECT_EQ(LastLine(), "1 file sent to the site.") << LogText();
    EXPECT_TRUE(SameFiles(site.Files(), FileMap{{PageB, "new b"}}));
    EXPECT_LT(At(site, "DELE " + AsideB), At(site, "RNFR " + PageB)) << "cleared before the step aside";
    EXPECT_EQ(Args(site, "STOR"), (std::vector<std::string>{"dummy", SendingB})) << "never sent under its own name";
}

// One refused rename onto an existing name, after the same server renamed others, concerns that page
// only: it goes under its own name, and the pages after it still go through their temporary names; the
// log never says the server renames nothing. The page whose name the server will not give back is put
// back by the file sent under its name, and the name it stepped aside to is deleted.
TEST_F(UploadStepAsideTest, ARefusalForOnePageLeavesTheLaterPagesTheirTemporaryNames) {
    SiteScript script = StepAsideServer();
    script.RntoRefusedOf = PageB;
    ScriptedSite site(script);
    for (const std::string& name : {PageB, std::string("qlx_c.htm")}) {
        site.Hold(name, "old");
        ASSERT_TRUE(WriteWholeFile(JoinPath(Mirror(), name), "old"));
    }
    Publish(PageA, "a");
    Publish(PageB, "new b");
    Publish("qlx_c.htm", "new c");
    To(site, true);
    SendAfresh();
    ASSERT_TRUE(site.Finished());
    EXPECT_EQ(LastLine(), "3 files sent to the site.") << LogText();
    EXPECT_TRUE(SameFiles(site.Files(), FileMap{{PageA, "a"}, {PageB, "new b"}, {"qlx_c.htm", "new c"}}));
    EXPECT_FALSE(LoggedStartingWith("This server renames nothing")) << LogText();
    EXPECT_TRUE(Logged("The server did not rename " + PageB + " into place (553 Could not rename: file exists.): it goes "
                       "under its own name."))
        << LogText();
    std::vector<std::string> stored = Args(site, "STOR");
    EXPECT_EQ(stored, (std::vector<std::string>{"dummy", SendingName(PageA), SendingB, PageB, SendingName("qlx_c.htm")}));
    EXPECT_TRUE(Sent(site, "RNTO qlx_c.htm"));
}

// A server that overwrites no file but deletes: a cut part an earlier upload left under the sending name
// is deleted and the file sent again under that name, before any other way; the page then steps aside.
TEST_F(UploadStepAsideTest, ACutPartTheServerWillNotReplaceIsDeletedAndSentAgain) {
    SiteScript script = StepAsideServer();
    script.Overwrites = false;
    ScriptedSite site(script);
    site.Hold(PageB, "old b");
    site.Hold(SendingB, "new");
    LeftByAnEarlierUpload(SendingB);
    ASSERT_TRUE(WriteWholeFile(JoinPath(Mirror(), PageB), "old b"));
    Publish(PageB, "new b");
    To(site, true);
    SendAfresh();
    ASSERT_TRUE(site.Finished());
    EXPECT_EQ(LastLine(), "1 file sent to the site.") << LogText();
    EXPECT_TRUE(Upload().Tick->Visible());
    EXPECT_TRUE(SameFiles(site.Files(), FileMap{{PageB, "new b"}}));
    EXPECT_TRUE(Logged("The server did not replace " + SendingB +
                       ", left by an earlier upload (553 Could not create file.): deleted, and " + PageB +
                       " sent again under it."))
        << LogText();
    EXPECT_EQ(Args(site, "STOR"), (std::vector<std::string>{"dummy", SendingB, SendingB}));
}

}  // namespace
}  // namespace fv::testing
