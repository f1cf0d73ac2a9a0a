// The publish run: refusals before anything is written (also by the main window's save and sort, stood in
// here), the forced clean-up that removes only the publisher's own files, cancelling at every stage, the
// records of no listed category, picture names that do not depend on earlier runs, the paused main window,
// the time report and the publish notice.
#include <algorithm>
#include <fstream>
#include <regex>
#include <set>

#include "publish/html_form.h"
#include "publish/lang_form.h"
#include "publish/publish_progress_form.h"
#include "publish/publisher.h"
#include "program/republish_file.h"
#include "publish_fixture.h"
#include "records/state_files.h"

namespace fv::testing {
namespace {

class PublisherTest : public PublishFixture {
protected:
    std::string RepublishBytes() { return ReadWholeFile(dir.File("folivex.rep")).value_or("<missing>"); }
    std::vector<int> Flags() {
        std::vector<int> flags;
        for (int r = 0; r < program->RecordCount; ++r) flags.push_back(program->RecordTable[std::size_t(r)].NeedsPublishing);
        return flags;
    }
    // Every HREF and SRC of every published page that names a file here must name one that exists.
    std::vector<std::string> BrokenLocalLinks() {
        std::vector<std::string> broken;
        static const std::regex reference("(?:HREF|SRC|src)=\"([^\"]*)\"");
        for (const auto& [name, bytes] : Tree(site)) {
            if (name.size() < 4 || name.substr(name.size() - 4) != ".htm") continue;
            for (std::sregex_iterator m(bytes.begin(), bytes.end(), reference), end; m != end; ++m) {
                const std::string target = (*m)[1];
                if (target.find(':') != std::string::npos) continue;  // another site, mail, the cart service
                if (!PathExistsOnDisk(JoinPath(site, target))) broken.push_back(name + " -> " + target);
            }
        }
        return broken;
    }
};

TEST_F(PublisherTest, NoRecordsRefusesAndWritesNothing) {
    Publish();
    EXPECT_EQ(Messages().Messages(), std::vector<std::string>{
        "You must have at least 1 Record to use this option. Click on '+' to add a new record."});
    EXPECT_EQ(Messages().Beeps(), std::vector<BeepKind>{BeepKind::Exclamation});
    EXPECT_TRUE(Tree(site).empty());
    EXPECT_FALSE(PathExistsOnDisk(JoinPath(site, "atsite")));
}

TEST_F(PublisherTest, ForcePublishOfAnEmptyDatabaseWritesAnEmptyFlagFileAndRefuses) {
    MarkAllForRepublish(*program);
    Publish();
    EXPECT_EQ(RepublishBytes(), "");
    EXPECT_EQ(Messages().Messages().size(), 1u);
    EXPECT_TRUE(Tree(site).empty());
}

TEST_F(PublisherTest, WithoutAPublishFolderTheRunRefusesAndSaysWhy) {
    Add("Category A", {"one"});
    ASSERT_TRUE(WriteWholeFile(dir.File("plain.txt"), "a file"));
    struct Case {
        std::string folder;
        std::string said;  // what the one message says
        const char* why;
    };
    const std::vector<Case> cases = {
        {"none", "No Publish folder is set", "a new database's setting before a folder is chosen"},
        {"", "No Publish folder is set", "no setting at all"},
        {dir.File("gone"), "The Publish folder '" + dir.File("gone") + "' does not exist.",
         "a folder chosen once and removed since: it is set, only missing"},
        {dir.File("plain.txt"), "The Publish folder '" + dir.File("plain.txt") + "' is not a folder.",
         "a file stands where the folder was"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Messages().ClearLog();
        program->PublishDirectory = c.folder;
        Publish();
        ASSERT_EQ(Messages().Messages().size(), 1u);
        EXPECT_EQ(Messages().Messages()[0].rfind(c.said, 0), 0u) << Messages().Messages()[0];
        EXPECT_EQ(Messages().Beeps(), std::vector<BeepKind>{BeepKind::Exclamation});
        EXPECT_EQ(Flags(), std::vector<int>{1});
    }
    EXPECT_FALSE(PathExistsOnDisk(dir.File("gone"))) << "the missing folder is not made where it was";
    EXPECT_TRUE(Tree(site).empty());
    EXPECT_TRUE(Main().Enabled());
}

// The main window's sort refuses (a sort order that is none, a record under edit) with its own message.
TEST_F(PublisherTest, ARefusedSortRefusesThePublish) {
    MakeShopDatabase();
    program->DatabaseModified = 0;
    Main().Sort = [] { return false; };
    Publish();
    EXPECT_EQ(Main().Sorts, 1);
    EXPECT_EQ(Messages().Messages(),
              std::vector<std::string>{"The records could not be sorted, so nothing has been published."});
    EXPECT_TRUE(Tree(site).empty());
    EXPECT_EQ(program->App.ScreenCursor(), Cursor::Default);
    EXPECT_EQ(Flags(), std::vector<int>(12, 1));
    EXPECT_FALSE(Main().Publishing);
    EXPECT_TRUE(Main().Enabled());
}

TEST_F(PublisherTest, TheRecordsAreSortedBeforeThePagesAreNumbered) {
    Main().CategoryList = {"A", "B"};
    Add("B", {"b1"});
    Add("A", {"a2"});
    Add("A", {"a1"});
    // The main window sorts by the first field.
    Main().Sort = [this] {
        std::sort(program->RecordTable.begin(), program->RecordTable.begin() + program->RecordCount,
                  [](const DatabaseRecord& a, const DatabaseRecord& b) { return a.Field[0] < b.Field[0]; });
        return true;
    };
    Publish();
    EXPECT_NE(Page("qlx_1_1.htm").find(">a1<"), std::string::npos);
    EXPECT_NE(Page("qlx_1_2.htm").find(">a2<"), std::string::npos);
    EXPECT_NE(Page("qlx_2_1.htm").find(">b1<"), std::string::npos);
}

TEST_F(PublisherTest, ForcedCleanUpRemovesOnlyThePublishersOwnFiles) {
    MakeShopDatabase();
    // Publish into the start folder, where the database, the last-use file and the shipped buttons live,
    // under a database whose name looks like a published picture.
    site = dir.Path();
    Settings().PublishDirectory->SetDirectory(site);
    program->DatabaseFileName = "qlxidx.db";
    program->ConfigFileName = "qlxidx.cfg";
    program->RepublishFileName = "qlxidx.rep";
    const auto write = [&](const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(dir.File(name)).parent_path());
        ASSERT_TRUE(WriteWholeFile(dir.File(name), bytes));
    };
    write("qlxlast.cfg", "last use");
    write("qlxidx.db", "the database");
    write("qlxidx.cfg", "its settings");
    write("qlx_9_9.htm", "an old page");
    write("qlx9_9_1.jpg", "an old picture");
    write("qlx9_9_1.img", "an old link file");
    write("qlx_frm3.htm", "an old search frame");
    write("qlxnotes.txt", "the user's own notes");
    write("atsite/qlx_1_1.htm", "mirrored");
    write("atsite/other.txt", "mirrored");
    const std::string button = ReadWholeFile(dir.File("qlxf.gif")).value();
    Publish();
    EXPECT_EQ(Messages().Messages(), std::vector<std::string>{});
    for (const char* gone : {"qlx_9_9.htm", "qlx9_9_1.jpg", "qlx9_9_1.img", "qlx_frm3.htm", "atsite/qlx_1_1.htm",
                             "atsite/other.txt"})
        EXPECT_FALSE(PathExistsOnDisk(dir.File(gone))) << gone;
    for (const char* kept : {"qlxidx.db", "qlxidx.cfg", "qlxidx.rep", "qlxlast.cfg", "qlxnotes.txt", "qlxb.gif",
                             "qlxu.gif", "qlx_index.htm", "qlx_3_4.htm"})
        EXPECT_TRUE(PathExistsOnDisk(dir.File(kept))) << kept;
    EXPECT_EQ(ReadWholeFile(dir.File("qlxf.gif")).value(), button);
    EXPECT_EQ(ReadWholeFile(dir.File("qlxlast.cfg")).value(), "last use");
    EXPECT_EQ(ReadWholeFile(dir.File("qlxidx.db")).value(), "the database");
    EXPECT_EQ(ReadWholeFile(dir.File("qlxidx.cfg")).value(), "its settings");
    EXPECT_EQ(Main().Saves, 1) << "the changed database is saved before the run";
    // The hidden file list was read again from the publish folder, with the publisher's mask.
    const FileListBox& list = *Settings().PublishFileList;
    EXPECT_EQ(list.Directory(), site);
    EXPECT_EQ(list.Mask(), "qlx*.*");
    EXPECT_NE(std::find(list.Items().begin(), list.Items().end(), "qlxnotes.txt"), list.Items().end());
}

// Cancel when the progress form shows a stage, after so many turns of the loop within it.
struct CancelCase {
    std::string stage;
    int turns;
};

// Wherever it is pressed, Cancel takes back what the run wrote: the folder holds the earlier files as they
// were (the forced clean-up's removals wait for the end of a whole run), and every record stays marked.
// The mirror folder too: the first clean-up empties it, so that the next upload sends every file, but its
// files wait aside until the run ends whole.
TEST_F(PublisherTest, CancellingAtEachStageLeavesTheFlagsAndTheFolderAsTheyWere) {
    const std::vector<CancelCase> cases = {
        {"Publishing - (Forced cleanup 1)...", 1},
        {"Publishing - (Forced cleanup 2)...", 1},
        {"Publishing - Pass 1 of 5 (preparing Index page)...", 3},
        {"Publishing - Pass 2 of 5 (writing Index page)...", 2},
        {"Publishing - Pass 3 of 5 (Quick View)...", 2},
        {"Publishing - Pass 5 of 5 (Detail View)...", 3},
    };
    MakeShopDatabase();
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.stage);
        std::filesystem::remove_all(site);
        std::filesystem::create_directories(JoinPath(site, "atsite"));
        ASSERT_TRUE(WriteWholeFile(JoinPath(site, "atsite/a.htm"), "x"));
        ASSERT_TRUE(WriteWholeFile(JoinPath(site, "atsite/b.htm"), "x"));
        ASSERT_TRUE(WriteWholeFile(JoinPath(site, "qlx_7_7.htm"), "x"));
        ASSERT_TRUE(WriteWholeFile(JoinPath(site, "qlx_8_8.htm"), "x"));
        const auto before = Tree(site);
        for (int r = 0; r < program->RecordCount; ++r) program->RecordTable[std::size_t(r)].NeedsPublishing = 0;
        Settings().ForcePublish->SetChecked(true);
        Messages().ClearLog();
        int turns = 0;
        Watch([&] {
            if (program->PublishForm->PublishGroup->Caption() != c.stage || ++turns < c.turns) return false;
            program->PublishForm->BitBtn1->Click();
            return true;
        });
        Publish();
        EXPECT_EQ(Messages().Messages(), std::vector<std::string>{"Publishing Cancelled."});
        EXPECT_EQ(Messages().Beeps().back(), BeepKind::Exclamation);
        EXPECT_EQ(Flags(), std::vector<int>(12, 1));
        // The flag file holds what the forced clean-up marked; the run's end never came to write it.
        EXPECT_EQ(RepublishBytes(), std::string(12, '\1'));
        EXPECT_EQ(program->RepublishAll, 0);
        EXPECT_FALSE(program->PublishForm->Visible());
        EXPECT_EQ(CurrentDirectory(), program->DatabaseDirectory);
        EXPECT_EQ(program->App.ScreenCursor(), Cursor::Default);
        EXPECT_TRUE(Main().Enabled());
        // The mirror folder too: after an upload it holds the only copies of the site's files.
        EXPECT_EQ(Tree(site), before);
    }
}

// A run killed after the first clean-up leaves the mirror folder's files aside: the next run puts them back
// before it looks at the mirror, bar one the mirror holds again (a later upload made it, and it is newer).
TEST_F(PublisherTest, MirrorFilesARunThatNeverEndedPutAsideGoBack) {
    MakeShopDatabase();
    const std::string aside = JoinPath(site, std::string(PublishState::FolderName) + "/atsite");
    std::filesystem::create_directories(aside);
    std::filesystem::create_directories(JoinPath(site, "atsite"));
    ASSERT_TRUE(WriteWholeFile(JoinPath(aside, "qlx_1_1.htm"), "aside"));
    ASSERT_TRUE(WriteWholeFile(JoinPath(aside, "qlx_1_2.htm"), "older"));
    ASSERT_TRUE(WriteWholeFile(JoinPath(site, "atsite/qlx_1_2.htm"), "newer"));
    // A run of the changed records: a forced one empties the mirror folder at its end.
    Settings().ForcePublish->SetChecked(false);
    program->RepublishAll = 0;
    Publish();
    EXPECT_EQ(Messages().Messages(), std::vector<std::string>{});
    EXPECT_EQ(ReadWholeFile(JoinPath(site, "atsite/qlx_1_1.htm")), std::optional<std::string>("aside"));
    EXPECT_EQ(ReadWholeFile(JoinPath(site, "atsite/qlx_1_2.htm")), std::optional<std::string>("newer"));
    EXPECT_FALSE(PathExistsOnDisk(aside));
}

TEST_F(PublisherTest, RecordsOfNoListedCategoryAppearNowhereAndCountNowhere) {
    Main().CategoryList = {"A", "B", "A", "", "C"};
    Add("", {"no category"});
    Add("A", {"a1"});
    Add("A", {"a2"});
    Add("B", {"b1"});
    Add("C", {"after the empty entry"});
    Add("Z", {"not listed"});
    Add("B", {"b2"});
    // The main window's sort groups the records by their category's place in the list (the unlisted last),
    // keeping their order within it.
    Main().Sort = [this] {
        const auto& list = Main().CategoryList;
        const auto place = [&](const DatabaseRecord& r) { return std::find(list.begin(), list.end(), r.Category) - list.begin(); };
        std::stable_sort(program->RecordTable.begin(), program->RecordTable.begin() + program->RecordCount,
                         [&](const DatabaseRecord& a, const DatabaseRecord& b) { return place(a) < place(b); });
        return true;
    };
    Publish();
    // The records left out are named, each with the reason, once the run is over.
    EXPECT_EQ(Messages().Messages(),
              std::vector<std::string>{"3 record(s) were not published, because their category is not in the category "
                                       "list (or stands after an empty entry of it):\n"
                                       "Record 5 \"no category\": no category\n"
                                       "Record 6 \"after the empty entry\": category \"C\"\n"
                                       "Record 7 \"not listed\": category \"Z\"\n"
                                       "Add the category to the list of categories and publish again."});
    std::set<std::string> pages;
    for (const auto& [name, bytes] : Tree(site))
        if (name.find(".htm") != std::string::npos) pages.insert(name);
    EXPECT_EQ(pages, (std::set<std::string>{"qlx_index.htm", "qlx_1_s.htm", "qlx_2_s.htm", "qlx_1_1.htm",
                                            "qlx_1_2.htm", "qlx_2_1.htm", "qlx_2_2.htm"}));
    EXPECT_NE(Page("qlx_2_2.htm").find("Record 2 of 2"), std::string::npos);
    EXPECT_NE(Page("qlx_1_1.htm").find("Record 1 of 2"), std::string::npos);
    const std::string index = Page("qlx_index.htm");
    EXPECT_NE(index.find("&nbsp;&nbsp;2&nbsp;Entries."), std::string::npos);
    EXPECT_EQ(index.find("qlx_3_1.htm"), std::string::npos);  // the repeated "A" gets no row
    EXPECT_EQ(index.find("qlx_5_"), std::string::npos);
    EXPECT_EQ(BrokenLocalLinks(), std::vector<std::string>{});
    EXPECT_EQ(Flags(), std::vector<int>(7, 0));
}

TEST_F(PublisherTest, PictureNamesFollowOneRuleWhateverEarlierRunsLeft) {
    MakeShopDatabase();
    Publish();
    const auto forced = Tree(site);
    // As after a restart: no names are remembered. Record 3 (unchanged before) shares record 1's picture.
    for (auto& names : program->PublishedImageNames()) names = {};
    Settings().ForcePublish->SetChecked(false);
    program->RecordTable[2].NeedsPublishing = 1;
    Publish();
    EXPECT_NE(Page("qlx_1_3.htm").find("<IMG SRC=\"qlx1_1_1.gif\""), std::string::npos);
    // A forced publish after the names were lost is byte for byte the first one.
    for (auto& names : program->PublishedImageNames()) names = {};
    Settings().ForcePublish->SetChecked(true);
    Publish();
    EXPECT_EQ(Tree(site), forced);
    EXPECT_EQ(BrokenLocalLinks(), std::vector<std::string>{});
}

TEST_F(PublisherTest, APictureChangedOnDiskAtTheSameSizeIsCopiedAgain) {
    MakeShopDatabase();
    Publish();
    const std::string leaf = dir.File("pics/leaf.gif");
    std::string edited = ReadWholeFile(leaf).value();
    ASSERT_GT(edited.size(), 20u);
    edited[edited.size() / 2] = char(edited[edited.size() / 2] ^ 0x55);
    ASSERT_TRUE(WriteWholeFile(leaf, edited));
    // Record 1's picture, published under its own name and as the index page's sample. The forced run
    // sees the same size in both places and still compares the bytes.
    Settings().ForcePublish->SetChecked(true);
    Publish();
    EXPECT_TRUE(ReadWholeFile(JoinPath(site, "qlx1_1_1.gif")) == edited);
    EXPECT_TRUE(ReadWholeFile(JoinPath(site, "qlxidx.gif")) == edited);
    // An incremental run of record 1 does the same after the next edit.
    edited[3] = char(edited[3] ^ 0x11);
    ASSERT_TRUE(WriteWholeFile(leaf, edited));
    Settings().ForcePublish->SetChecked(false);
    program->RecordTable[0].NeedsPublishing = 1;
    Publish();
    EXPECT_TRUE(ReadWholeFile(JoinPath(site, "qlx1_1_1.gif")) == edited);
    EXPECT_EQ(Messages().Messages(), std::vector<std::string>{});
}

// Cancelled in its last pass, a forced run over an earlier site leaves it as it was: the pages it had
// written are the earlier ones again, and the earlier output it gave up (a page of a record that is gone)
// stays with the rest, as a forced run stopped by a full disk leaves it.
TEST_F(PublisherTest, ACancelledForcedRunLeavesTheEarlierSiteAsItWas) {
    MakeShopDatabase();
    Publish();
    ASSERT_TRUE(WriteWholeFile(JoinPath(site, "qlx_9_9.htm"), "a page of a record that is gone"));
    const auto before = Tree(site);
    Settings().ForcePublish->SetChecked(true);
    clock = LaterThatDay;
    int turns = 0;
    Watch([&] {
        if (program->PublishForm->PublishGroup->Caption() != "Publishing - Pass 5 of 5 (Detail View)..." || ++turns < 5)
            return false;
        program->PublishForm->BitBtn1->Click();
        return true;
    });
    Publish();
    ASSERT_EQ(Messages().Messages(), std::vector<std::string>{"Publishing Cancelled."});
    EXPECT_EQ(Tree(site), before);
    EXPECT_FALSE(PathExistsOnDisk(JoinPath(site, std::string(PublishState::FolderName) + "/earlier")));
    EXPECT_EQ(Flags(), std::vector<int>(12, 1));
}

TEST_F(PublisherTest, APictureInAFolderWithADotKeepsItsOwnExtension) {
    Main().CategoryList = {"A"};
    Add("A", {"fern"}, {Picture("my.pics/fern.gif")});
    Add("A", {"no extension"}, {Picture("my.pics/plain")});
    Publish();
    EXPECT_TRUE(PathExistsOnDisk(JoinPath(site, "qlx1_1_1.gif")));
    EXPECT_TRUE(PathExistsOnDisk(JoinPath(site, "qlxidx.gif")));
    EXPECT_TRUE(PathExistsOnDisk(JoinPath(site, "qlx1_2_1.")));
    EXPECT_EQ(BrokenLocalLinks(), std::vector<std::string>{});
}

// A picture path that names no file - a folder, with or without a dot in its name, or nothing at all - is
// a missing picture: the page shows no picture for it (never one without an extension), the index page
// takes its sample from the next record with a picture, and the end of the run names each path once.
TEST_F(PublisherTest, APicturePathThatIsNoFileIsAMissingPictureOnThePages) {
    struct Case {
        std::string path;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"pics/album", "a folder without a dot"},
        {"pics/album.v2", "a folder with a dot, which would give an extension"},
        {"pics/gone.gif", "a file that is not there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::filesystem::remove_all(site);
        ASSERT_TRUE(MakeDirectory(site));
        std::filesystem::create_directories(dir.File("pics/album"));
        std::filesystem::create_directories(dir.File("pics/album.v2"));
        program->RecordCount = 0;
        Messages().ClearLog();
        Main().CategoryList = {"A", "B"};
        const std::string missing = dir.File(c.path), fern = Picture("pics/fern.gif");
        Add("A", {"missing first"}, {missing, fern});
        Add("A", {"fern"}, {fern});
        Add("B", {"missing only"}, {"", "", "", missing});
        Publish();
        EXPECT_EQ(Messages().Messages(), std::vector<std::string>{"The File [" + missing + "] has not been located."});
        const std::string first = Page("qlx_1_1.htm"), only = Page("qlx_2_1.htm");
        EXPECT_NE(first.find("<IMG SRC=\"qlx1_1_2.gif\""), std::string::npos);
        EXPECT_EQ(first.find("qlx1_1_1"), std::string::npos);
        EXPECT_EQ(only.find("<IMG SRC=\"qlx2_"), std::string::npos) << "no picture on the page";
        EXPECT_EQ(only.find("qlx2_1_4"), std::string::npos);
        EXPECT_NE(Page("qlx_index.htm").find("<IMG SRC=\"qlxidx.gif\""), std::string::npos);
        EXPECT_EQ(ReadWholeFile(JoinPath(site, "qlxidx.gif")), ReadWholeFile(fern));
        EXPECT_EQ(BrokenLocalLinks(), std::vector<std::string>{});
        EXPECT_EQ(Flags(), std::vector<int>(3, 0));
    }
}

// The window's publish commands start no second run while the flag is set (tested with the window).
TEST_F(PublisherTest, TheMainWindowTakesNoEditsWhileARunGoes) {
    MakeShopDatabase();
    bool pausedDuringRun = false, settingsPaused = false, flagged = false;
    Watch([&] {
        pausedDuringRun = !Main().Enabled();
        settingsPaused = !Settings().Enabled();
        flagged = Main().Publishing;
        return true;
    });
    Publish();
    EXPECT_TRUE(pausedDuringRun);
    EXPECT_TRUE(settingsPaused);
    EXPECT_TRUE(flagged);
    EXPECT_TRUE(Main().Enabled());
    EXPECT_TRUE(Settings().Enabled());
    EXPECT_FALSE(Main().Publishing);
    EXPECT_EQ(Messages().Messages(), std::vector<std::string>{});
    EXPECT_EQ(Flags(), std::vector<int>(12, 0));
}

TEST_F(PublisherTest, ATimeReportOnlyAfterSixtyFiveSeconds) {
    MakeShopDatabase();
    for (auto [seconds, report] : std::vector<std::pair<int, std::string>>{
             {65, ""}, {66, "Publishing time: 1 minute(s), 6 second(s)."}, {126, "Publishing time: 2 minute(s), 6 second(s)."}}) {
        SCOPED_TRACE(seconds);
        Messages().ClearLog();
        int calls = 0;
        publishClock = [&, seconds = seconds] { return PublishDay + (calls++ == 0 ? 0 : seconds); };
        Publish();
        EXPECT_EQ(Messages().Messages(), report.empty() ? std::vector<std::string>{} : std::vector<std::string>{report});
    }
}

TEST_F(PublisherTest, ThePublishNoticeAfterARunThatWasNotForced) {
    MakeShopDatabase();
    int notices = 0;
    app->OnModal = [&](Form& form) {
        if (&form == program->PublishMessageForm) ++notices;
        form.SetModalResult(1);
    };
    program->PublishMessageForm->DontShow->SetChecked(false);
    Settings().ForcePublish->SetChecked(true);
    Publish();
    EXPECT_EQ(notices, 0);
    Settings().ForcePublish->SetChecked(false);
    Publish();
    EXPECT_EQ(notices, 1);
    program->PublishMessageForm->DontShow->SetChecked(true);
    Publish();
    EXPECT_EQ(notices, 1);
}

// What "Force Publish of ALL records" does: every record marked, then a run.
TEST_F(PublisherTest, RepublishAllRepublishesEveryRecordWithoutTheForceBox) {
    MakeShopDatabase();
    Settings().ForcePublish->SetChecked(false);
    Publish();
    std::filesystem::remove(JoinPath(site, "qlx_1_1.htm"));
    ASSERT_TRUE(WriteWholeFile(JoinPath(site, "qlx_9_9.htm"), "stale"));
    MarkAllForRepublish(*program);
    Publish();
    EXPECT_TRUE(PathExistsOnDisk(JoinPath(site, "qlx_1_1.htm")));
    EXPECT_FALSE(PathExistsOnDisk(JoinPath(site, "qlx_9_9.htm")));
    EXPECT_EQ(program->RepublishAll, 0);
    EXPECT_EQ(RepublishBytes(), std::string(12, '\0'));
}

TEST_F(PublisherTest, AFailedSaveStopsTheRunBeforeAnythingIsWritten) {
    MakeShopDatabase();
    Main().Save = [] { return false; };  // the window reports why
    Publish();
    EXPECT_EQ(Main().Saves, 1);
    EXPECT_EQ(Main().Sorts, 0);
    EXPECT_EQ(Messages().Messages(), std::vector<std::string>{});  // the window has said why
    EXPECT_TRUE(Tree(site).empty());
    EXPECT_EQ(program->DatabaseModified, 1);
    EXPECT_EQ(Flags(), std::vector<int>(12, 1));
}

TEST_F(PublisherTest, ThePagesCarryTheTextAsTypedWithItsCharset) {
    MakeShopDatabase();
    Publish();
    const std::string page = Page("qlx_1_1.htm");
    EXPECT_NE(page.find("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">\r\n"), std::string::npos);
    EXPECT_NE(page.find("Ana Kov\xc3\xa1\xc4\x8d"), std::string::npos);
}

TEST_F(PublisherTest, LanguageTextsInAttributesKeepTheirQuotesInside) {
    // Every language text that a page writes into an attribute: the search buttons' values and the
    // navigation buttons' alternative texts.
    MakeShopDatabase();
    program->SearchSetup->EnableSearchButton->SetChecked(true);
    const std::string typed = "He said \"hi\" & <left>";
    const std::string shown = "He said &quot;hi&quot; &amp; &lt;left&gt;";
    for (const char* key : {"search", "SrchGo", "firstrecord", "previousrecord", "nextrecord", "lastrecord"})
        program->LangForm->Real(key)->SetText(typed);
    Publish();
    struct Where {
        std::string page, attribute;
    } places[] = {
        {"qlx_index.htm", "<input type=\"submit\" value=\"" + shown + "\">"},
        {"qlx_srch1.htm", "<input type=submit value=\"" + shown + "\">"},
        {"qlx_srch2.htm", "<input type=button value=\"" + shown + "\" onClick="},
        {"qlx_1_2.htm", "ALT=\"" + shown + "\""},
    };
    for (const Where& w : places) {
        const std::string page = Page(w.page);
        EXPECT_NE(page.find(w.attribute), std::string::npos) << w.page;
        EXPECT_EQ(page.find("=\"He said \"hi"), std::string::npos) << w.page << ": a quote ends an attribute";
    }
    // Between tags the texts stay as typed: there the user may write markup on purpose.
    EXPECT_NE(Page("qlx_1_1.htm").find(">" + typed + "<"), std::string::npos);
}

// Categories without records keep their rows on the index page with the count 0, and every link of every
// page leads to a file: such a row leads to the category's quick-view page, which says it has no entries,
// in a forced run and in the changed-only run after a record comes into the category.
TEST_F(PublisherTest, ACategoryWithoutRecordsLeadsToAPageThatSaysSo) {
    Main().CategoryList = {"Apples", "Empty", "Pears", "Also empty"};
    Add("Apples", {"a1"});
    Add("Pears", {"p1"});
    Add("Pears", {"p2"});
    ASSERT_TRUE(MakeDirectory(site));
    program->SearchSetup->EnableSearchButton->SetChecked(true);
    program->SearchSetup->SearchPerCategory->SetChecked(true);
    Settings().ForcePublish->SetChecked(true);
    Publish();
    ASSERT_EQ(Messages().Messages(), std::vector<std::string>{});
    EXPECT_EQ(BrokenLinks(Tree(site)), std::vector<std::string>{});
    const std::string index = Page("qlx_index.htm");
    for (const char* row : {"qlx_2", "qlx_4"}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(index.find(std::string(row) + "_1.htm"), std::string::npos) << "no detail page to lead to";
        EXPECT_NE(index.find(std::string("<A HREF=\"") + row + "_s.htm\"><IMG SRC=\"qlxf.gif\""), std::string::npos);
        EXPECT_NE(Page(std::string(row) + "_s.htm").find("&nbsp;&nbsp;0&nbsp;Entries."), std::string::npos);
    }
    EXPECT_NE(index.find("&nbsp;&nbsp;0&nbsp;Entries."), std::string::npos) << "the row keeps its count";
    EXPECT_EQ(Page("qlx_1_s.htm").find("0&nbsp;Entries."), std::string::npos) << "only an empty category says so";

    // A record comes into the first empty category: its row leads to its detail page again.
    Settings().ForcePublish->SetChecked(false);
    Add("Empty", {"e1"});
    std::stable_sort(program->RecordTable.begin(), program->RecordTable.begin() + program->RecordCount,
                     [this](const DatabaseRecord& a, const DatabaseRecord& b) {
                         const auto& list = Main().CategoryList;
                         return std::find(list.begin(), list.end(), a.Category) < std::find(list.begin(), list.end(), b.Category);
                     });
    Messages().ClearLog();
    clock = PublishDay + 3600;
    Publish();
    ASSERT_EQ(Messages().Messages(), std::vector<std::string>{});
    EXPECT_EQ(BrokenLinks(Tree(site)), std::vector<std::string>{});
    EXPECT_NE(Page("qlx_index.htm").find("<A HREF=\"qlx_2_1.htm\"><IMG SRC=\"qlxf.gif\""), std::string::npos);
    EXPECT_EQ(Page("qlx_2_s.htm").find("0&nbsp;Entries."), std::string::npos);
    EXPECT_NE(Page("qlx_4_s.htm").find("&nbsp;&nbsp;0&nbsp;Entries."), std::string::npos);
}

// A header snippet that leaves a link open: the link is closed at the snippet's end, so the page's own
// search form and links stand outside it.
TEST_F(PublisherTest, ALinkAHeaderSnippetLeavesOpenIsClosedAtItsEnd) {
    Add("Category A", {"one"});
    ASSERT_TRUE(MakeDirectory(site));
    program->SearchSetup->EnableSearchButton->SetChecked(true);
    program->HTMLForm->HTMLIndexPageHeaderOverride->SetChecked(true);
    program->HTMLForm->HTMLIndexPageHeader->SetText("<HTML><BODY><a href=\"x");
    Publish();
    ASSERT_EQ(Messages().Messages(), std::vector<std::string>{});
    const std::string index = Page("qlx_index.htm");
    const std::size_t link = index.find("<a href=\"x\">"), closed = index.find("</a>", link), form = index.find("<form");
    ASSERT_NE(link, std::string::npos);
    ASSERT_NE(form, std::string::npos);
    EXPECT_LT(closed, form) << "the search form stands inside the snippet's link";
}

}  // namespace
}  // namespace fv::testing
