// The upload to scripted sites that rename nothing, or nothing onto an existing name, or take names only up
// to 255 bytes: the pages an earlier upload left live at the site stay there, with their bytes, until the
// new ones hold their names; nothing stays under a temporary name; the upload ends "Ok".
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>

#include "net/same_bytes.h"
#include "support/scripted_site.h"
#include "upload/site_files.h"
#include "upload/scripted_site_upload.h"

namespace fv::testing {
namespace {

class UploadRenameRefusedTest : public ScriptedSiteUpload {
protected:
    // What an earlier upload left: two live pages at the site and their copies in the mirror.
    void EarlierUpload(ScriptedSite& site) {
        for (const auto& [name, bytes] : Live()) {
            site.Hold(name, bytes);
            ASSERT_TRUE(WriteWholeFile(JoinPath(Mirror(), name), bytes));
        }
    }
    static FileMap Live() { return {{"qlx_index.htm", "old index"}, {"qlx1_1_1.gif", BinaryBytes("old GIF")}}; }
    // The new versions of the live pages and a new page.
    void PublishChange() {
        Publish("qlx_index.htm", "new index");
        Publish("qlx1_1_1.gif", BinaryBytes("new GIF"));
        Publish("qlx_2.htm", "page two");
    }
    static FileMap Changed() {
        return {{"qlx_index.htm", "new index"}, {"qlx1_1_1.gif", BinaryBytes("new GIF")}, {"qlx_2.htm", "page two"}};
    }
};

struct RefusalCase {
    const char* name;
    const char* rnfr;  // the reply to every RNFR, or nullptr for the usual 350
    const char* rnto;  // the reply to every RNTO, or nullptr for the usual 250
    bool passive;
    const char* why;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name << " (" << c.why << ")"; }

class UploadRenamesNothingTest : public UploadRenameRefusedTest, public ::testing::WithParamInterface<RefusalCase> {};

// Each way a server says it renames nothing. The live pages are never deleted (no DELE of their names is
// ever sent) and never stand in the way: each new version is sent again under its own name, the
// temporary is deleted, and the log says once that the server renames nothing.
TEST_P(UploadRenamesNothingTest, EveryLivePageStaysAndTakesItsNewBytes) {
    const RefusalCase& c = GetParam();
    SiteScript script;
    if (c.rnfr) script.RnfrReply = c.rnfr;
    if (c.rnto) script.RntoReply = c.rnto;
    ScriptedSite site(script);
    EarlierUpload(site);
    PublishChange();
    To(site, c.passive);
    Messages().Answer(IdYes);
    Send();
    EXPECT_FALSE(Logged("Command FAILED.")) << LogText();
    EXPECT_TRUE(Upload().Tick->Visible());
    ASSERT_TRUE(site.Finished());
    EXPECT_TRUE(SameFiles(site.Files(), Changed())) << "every page live with its new bytes, no temporary left";
    const std::vector<std::string> deleted = Args(site, "DELE");
    for (const auto& [name, bytes] : Live())
        EXPECT_EQ(std::count(deleted.begin(), deleted.end(), name), 0) << name << " was deleted while live";
    EXPECT_EQ(LoggedStartingWith("This server renames nothing (" + std::string(c.rnfr ? c.rnfr : c.rnto)), 1) << LogText();
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().back(), "3 files sent to the site.");
    EXPECT_TRUE(SameFiles(Mirrored(), Changed()));
    EXPECT_TRUE(Published().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UploadRenamesNothingTest,
    ::testing::Values(RefusalCase{"rnfr_502", "502 Command not implemented.", nullptr, true, "a server without RNFR and RNTO"},
                      RefusalCase{"rnfr_550", "550 Operation not permitted", nullptr, false, "renaming denied to the login"},
                      RefusalCase{"rnto_550", nullptr, "550 Permission denied.", true, "RNFR taken, RNTO denied"},
                      RefusalCase{"rnto_553", nullptr, "553 Rename refused.", false, "RNTO refused as a name not allowed"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// A server that renames, but nothing onto an existing name: the live page steps aside under a name of its
// own, the new one takes the name, and the page that stepped aside goes only then. The log says nothing
// of a server that renames nothing, and no page is ever sent twice.
TEST_F(UploadRenameRefusedTest, AServerThatRenamesNothingOntoAnExistingNameHasTheLivePageStepAside) {
    SiteScript script;
    script.RntoOntoExistingReply = "550 qlx_index.htm: Rename permission denied";
    ScriptedSite site(script);
    EarlierUpload(site);
    PublishChange();
    To(site, true);
    Messages().Answer(IdYes);
    Send();
    EXPECT_FALSE(Logged("Command FAILED.")) << LogText();
    EXPECT_TRUE(Upload().Tick->Visible());
    EXPECT_EQ(LoggedStartingWith("This server renames nothing"), 0) << LogText();
    ASSERT_TRUE(site.Finished());
    EXPECT_TRUE(SameFiles(site.Files(), Changed()));
    std::vector<std::string> stored = Args(site, "STOR");
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, (std::vector<std::string>{"dummy", SendingName("qlx1_1_1.gif"), SendingName("qlx_2.htm"),
                                                SendingName("qlx_index.htm")}));
    std::vector<std::string> deleted = Args(site, "DELE");
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted, (std::vector<std::string>{"dummy", AsideName("qlx1_1_1.gif"), AsideName("qlx_index.htm")}));
    EXPECT_TRUE(SameFiles(Mirrored(), Changed()));
}

// A server that renames, deletes and overwrites nothing, uploaded to twice in a row with new pages: the
// second upload finds the test file and the temporary the first left, says that the test file was
// refused but is there, and ends "Ok" with every page at the site; the names it could not delete stay.
TEST_F(UploadRenameRefusedTest, AServerThatDeletesAndReplacesNothingTakesASecondUpload) {
    SiteScript script;
    script.RnfrReply = "550 Permission denied.";
    script.RefusesEveryDele = true;
    script.Overwrites = false;
    const FileMap first = {{"qlx_index.htm", "index"}, {"qlx1_1_1.gif", BinaryBytes("GIF")}};
    const FileMap second = {{"qlx_2.htm", "page two"}, {"qlx2_1_1.gif", BinaryBytes("GIF two")}};
    FileMap left;
    for (const FileMap* round : {&first, &second}) {
        SCOPED_TRACE(round == &first ? "first upload" : "second upload");
        ScriptedSite site(script);
        for (const auto& [name, bytes] : left) site.Hold(name, bytes);
        for (const auto& [name, bytes] : *round) Publish(name, bytes);
        To(site, round == &first);
        SendAfresh();
        EXPECT_FALSE(Logged("Command FAILED.")) << LogText();
        EXPECT_TRUE(Upload().Tick->Visible());
        EXPECT_EQ(Logged("The test file dummy was refused (553 Could not create file.), and the site holds a dummy "
                         "already, which this server may not replace: the first file sent shows whether it takes "
                         "files."),
                  round == &second)
            << LogText();
        ASSERT_TRUE(site.Finished());
        left = site.Files();
        FileMap pages = left;
        EXPECT_TRUE(SameBytes(pages["dummy"], "dummy"));
        pages.erase("dummy");
        std::erase_if(pages, [](const auto& file) { return file.first.rfind("qlx-sending-", 0) == 0; });
        FileMap expected = first;
        if (round == &second) expected.insert(second.begin(), second.end());
        EXPECT_TRUE(SameFiles(pages, expected));
        EXPECT_EQ(left.size() - pages.size(), round == &first ? 2u : 3u) << "the test file and a temporary a run";
        EXPECT_TRUE(SameFiles(Mirrored(), expected));
        EXPECT_TRUE(Published().empty());
    }
}

// The same server holding the part of a page an earlier upload left under the page's sending name (its
// transfer cut short): the server replaces that part never, so the page goes under its own name, the log
// says why, and the upload ends "Ok". Where the site does not list the sending name, the same refusal ends
// the upload as any refused store does.
TEST_F(UploadRenameRefusedTest, APartTheServerWillNotReplaceSendsThePageUnderItsOwnName) {
    for (bool partListed : {true, false}) {
        SCOPED_TRACE(partListed ? "the part at the site" : "no part at the site, the store refused all the same");
        SiteScript script;
        script.RnfrReply = "550 Permission denied.";
        script.RefusesEveryDele = true;
        script.Overwrites = false;
        if (!partListed) script.RefuseStorOf = SendingName("qlx_a.htm");
        ScriptedSite site(script);
        if (partListed) {
            site.Hold(SendingName("qlx_a.htm"), "a cut pa");
            LeftByAnEarlierUpload(SendingName("qlx_a.htm"));
        }
        Publish("qlx_a.htm", "a whole page");
        Publish("qlx_b.htm", "page b");
        To(site, partListed);
        SendAfresh();
        ASSERT_TRUE(site.Finished());
        ASSERT_FALSE(Log().empty());
        if (!partListed) {
            EXPECT_EQ(Log().back(), "Sending qlx_a.htm FAILED: 553 Could not create file.") << LogText();
            EXPECT_TRUE(Args(site, "DELE").empty());
            EXPECT_TRUE(SameFiles(site.Files(), FileMap{{"dummy", "dummy"}}));
            EXPECT_TRUE(SameFiles(Published(), FileMap{{"qlx_a.htm", "a whole page"}, {"qlx_b.htm", "page b"}}));
            EXPECT_TRUE(Mirrored().empty());
            continue;
        }
        EXPECT_FALSE(Logged("Command FAILED.")) << LogText();
        EXPECT_TRUE(Upload().Tick->Visible());
        EXPECT_TRUE(Logged("The server did not replace " + SendingName("qlx_a.htm") +
                           ", left by an earlier upload (553 Could not create file.): qlx_a.htm goes under its own name."))
            << LogText();
        EXPECT_EQ(Log().back(), "2 files sent to the site.");
        FileMap atSite = site.Files();
        EXPECT_EQ(atSite[SendingName("qlx_a.htm")], "a cut pa") << "the part stays, its delete refused";
        EXPECT_EQ(atSite["qlx_a.htm"], "a whole page");
        EXPECT_EQ(atSite["qlx_b.htm"], "page b");
        EXPECT_TRUE(SameFiles(Mirrored(), FileMap{{"qlx_a.htm", "a whole page"}, {"qlx_b.htm", "page b"}}));
        EXPECT_TRUE(Published().empty());
        for (const auto& name : {"qlx_a.htm", "qlx_b.htm"}) ASSERT_TRUE(RemoveFile(JoinPath(Mirror(), name)));
    }
}

struct ProbeCase {
    const char* name;
    bool dummyHeld;        // the site holds a "dummy" an earlier upload could not delete
    bool firstPageRefused;  // the store of the first page is refused with "550 Permission denied."
    const char* lastLine;       // the log's last line
    const char* why;
};

void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name << " (" << c.why << ")"; }

class UploadProbeRefusedTest : public UploadRenameRefusedTest, public ::testing::WithParamInterface<ProbeCase> {};

// A server that refuses the test file "dummy", every delete and every overwrite. The refusal ends the upload before any page
// is sent unless the site holds a "dummy" already; then the first page, stored under a name of its own,
// decides, and where the server refuses that too the upload ends there. A failed upload deletes nothing at
// the site, and the live page keeps its bytes.
TEST_P(UploadProbeRefusedTest, TheFirstPageDecidesOnlyWhereTheSiteHoldsTheTestFile) {
    const ProbeCase& c = GetParam();
    SiteScript script;
    script.RefusesEveryDele = true;
    script.Overwrites = false;
    // Without a "dummy" at the site, the server refuses the probe itself; with one, it cannot replace it.
    script.RefuseStorOf = c.firstPageRefused ? SendingName("qlx_a.htm") : c.dummyHeld ? "" : "dummy";
    if (c.firstPageRefused) script.RefuseReply = "550 Permission denied.";
    ScriptedSite site(script);
    if (c.dummyHeld) site.Hold("dummy", "dummy");
    site.Hold("qlx_index.htm", "old index");
    site.Hold("qlx_old.htm", "no longer published");
    ASSERT_TRUE(WriteWholeFile(JoinPath(Mirror(), "qlx_index.htm"), "old index"));
    Publish("qlx_index.htm", "new index");
    Publish("qlx_a.htm", "a");
    To(site, true);
    Messages().Answer(IdYes);
    Send();
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().back(), c.lastLine) << LogText();
    ASSERT_TRUE(site.Finished());
    const bool ok = c.lastLine == std::string("2 files sent to the site.");
    EXPECT_EQ(Upload().Tick->Visible(), ok);
    EXPECT_EQ(Logged("Command FAILED."), !ok);
    if (ok) {
        EXPECT_TRUE(SameFiles(site.Files(), FileMap{{"dummy", "dummy"},
                                                    {"qlx_a.htm", "a"},
                                                    {"qlx_index.htm", "new index"},
                                                    {"qlx_old.htm", "no longer published"}}));
        EXPECT_TRUE(Logged("Left at the site: dummy, qlx_old.htm")) << LogText();
        return;
    }
    EXPECT_TRUE(Args(site, "DELE").empty()) << "a failed upload deletes nothing";
    EXPECT_EQ(site.Files()["qlx_index.htm"], "old index");
    EXPECT_TRUE(SameFiles(Published(), FileMap{{"qlx_index.htm", "new index"}, {"qlx_a.htm", "a"}}));
    EXPECT_TRUE(SameFiles(Mirrored(), FileMap{{"qlx_index.htm", "old index"}}));
    if (!c.dummyHeld) {
        EXPECT_EQ(Args(site, "STOR"), std::vector<std::string>{"dummy"}) << "no page is sent after a refused probe";
        EXPECT_TRUE(Upload().FilesAtSite->Items().empty()) << "no work from the listing";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UploadProbeRefusedTest,
    ::testing::Values(
        ProbeCase{"no_dummy", false, false, "Sending the test file dummy FAILED: 553 Could not create file.",
                  "the refusal is the server's answer to any file"},
        ProbeCase{"dummy_held", true, false, "2 files sent to the site.",
                  "the earlier test file stands in the way, and the server takes new files"},
        ProbeCase{"dummy_held_first_page_refused", true, true,
                  "Sending qlx_a.htm FAILED: 550 Permission denied.", "the server takes no file at all now"}),
    [](const ::testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

// A page whose name takes 250 bytes goes up, where "qlx-sending-" and its name would pass the server's
// 255: under a short temporary, then renamed; and, changed, to a server that renames nothing, under its
// own name.
TEST_F(UploadRenameRefusedTest, ANameOf250BytesGoesUp) {
    const std::string longName = "qlx_" + std::string(242, 'n') + ".htm";
    ASSERT_EQ(longName.size(), 250u);
    for (bool renames : {true, false}) {
        SCOPED_TRACE(renames ? "a server that renames" : "a server that renames nothing");
        const std::string page = renames ? "a long name's page" : "the long name's page changed";
        Publish(longName, page);
        SiteScript script;
        if (!renames) script.RnfrReply = "502 Command not implemented.";
        ScriptedSite site(script);
        if (!renames) site.Hold(longName, "a long name's page");
        To(site, true);
        Messages().ClearLog();
        Messages().Answer(IdYes);
        Send();
        EXPECT_FALSE(Logged("Command FAILED.")) << LogText();
        EXPECT_TRUE(Upload().Tick->Visible());
        ASSERT_TRUE(site.Finished());
        EXPECT_TRUE(SameFiles(site.Files(), FileMap{{longName, page}}));
        for (const std::string& name : Args(site, "STOR")) EXPECT_LE(name.size(), MaxSiteNameBytes) << name;
        EXPECT_TRUE(SameFiles(Mirrored(), FileMap{{longName, page}}));
    }
}

// Whether the bytes are whole UTF-8 letters: no letter cut short at the end or in the middle.
bool WholeLetters(const std::string& name) {
    for (std::size_t i = 0; i < name.size();) {
        const unsigned char lead = static_cast<unsigned char>(name[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > name.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(name[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// Changed pages whose names take 250 bytes, mostly letters of three bytes: each copy into the mirror
// replaces the old one through a temporary name of its own, cut to leave room for the temporary's suffix.
// Every name the mirror folder sees is cut between two letters and fits 255 bytes. The three names start
// their letters one byte apart, so that wherever the suffix's length puts the cut, it falls inside a
// letter of at least one of them.
TEST_F(UploadRenameRefusedTest, TheMirrorsTemporaryNamesOfLongNonAsciiNamesAreCutBetweenLetters) {
    std::vector<std::string> names;
    std::string letters;
    for (int i = 0; i < 80; ++i) letters += "\xe6\x97\xa5";
    for (std::size_t shift = 0; shift < 3; ++shift)
        names.push_back("qlx_" + std::string(shift, 'x') + letters + std::string(2 - shift, 'y') + ".htm");
    ScriptedSite site(SiteScript{});
    for (const std::string& name : names) {
        ASSERT_EQ(name.size(), 250u);
        site.Hold(name, "old");
        ASSERT_TRUE(WriteWholeFile(JoinPath(Mirror(), name), "old"));
        Publish(name, "new " + name.substr(0, 5));
    }
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, Mirror().c_str(), IN_CREATE | IN_MOVED_FROM | IN_MOVED_TO), 0);
    To(site, true);
    SendAfresh();
    std::vector<std::string> seen;
    alignas(inotify_event) char events[65536];
    for (long n; (n = ::read(watch, events, sizeof events)) > 0;)
        for (long at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(events + at);
            if (e->len > 0) seen.emplace_back(e->name);
            at += long(sizeof(inotify_event) + e->len);
        }
    ::close(watch);
    EXPECT_TRUE(Upload().Tick->Visible()) << LogText();
    ASSERT_TRUE(site.Finished());
    int temporaries = 0;
    for (const std::string& name : seen) {
        EXPECT_LE(name.size(), MaxSiteNameBytes) << name;
        EXPECT_TRUE(WholeLetters(name)) << "a letter cut in " << VisibleName(name);
        temporaries += std::find(names.begin(), names.end(), name) == names.end();
    }
    EXPECT_GE(temporaries, 3) << "each copy replaced the old one through a temporary name";
    for (const std::string& name : names) EXPECT_EQ(Mirrored()[name], "new " + name.substr(0, 5));
}

}  // namespace
}  // namespace fv::testing
