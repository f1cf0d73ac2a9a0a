// A publish that meets a full or failing disk: every kind of file the run writes (pages, pictures, image
// link files, the republish flags, the search pages) made to fail at each step of its writing, and each
// time the run stops, says which file and why, shows no success, and leaves every earlier file whole.
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>

#include "program/republish_file.h"
#include "publish/publisher.h"
#include "publish_fixture.h"

namespace fv::testing {
namespace {

class PublishFaultsTest : public PublishFixture {
protected:
    void TearDown() override {
        ClearWriteFaults();
        PublishFixture::TearDown();
    }
    std::string RepublishBytes() { return ReadWholeFile(dir.File("folivex.rep")).value_or("<missing>"); }
    bool AnyFlagSet() {
        for (int r = 0; r < program->RecordCount; ++r)
            if (program->RecordTable[std::size_t(r)].NeedsPublishing) return true;
        return false;
    }
};

TEST_F(PublishFaultsTest, AFileThatCannotBeWrittenStopsTheRunWithItsReasonAndTheEarlierSiteStays) {
    struct Case {
        WriteStep step;
        int nth;
        const char* file;  // the file (part of its name) whose writing fails
        bool linkImages;
        bool search;
        const char* why;
    };
    const std::vector<Case> cases = {
        {WriteStep::Write, 1, "qlx_index.htm", false, false, "the index page finds the disk full"},
        {WriteStep::Open, 1, "qlx_2_s.htm", false, false, "a quick-view page cannot be made"},
        {WriteStep::Finish, 1, "qlx_3_2.htm", false, false, "a detail page cannot be put in place"},
        {WriteStep::Copy, 1, "qlxb.gif", false, false, "a navigation button cannot be copied"},
        {WriteStep::Copy, 1, "qlx1_1_1.gif", false, false, "a record's picture cannot be copied"},
        {WriteStep::Copy, 1, "qlxidx.gif", false, false, "the index page's sample picture cannot be copied"},
        {WriteStep::Write, 2, ".img", true, false, "the second image link file cannot be written"},
        {WriteStep::Write, 2, "qlx_srch", false, true, "a search page cannot be written"},
        {WriteStep::Write, 1, "folivex.rep", false, false, "the flags cannot be marked before the run"},
        {WriteStep::Finish, 2, "folivex.rep", false, false, "the flags cannot be cleared after the run"},
    };
    const std::string button = dir.File("qlxb.gif"), buttonBytes = ReadWholeFile(button).value();
    for (const Case& c : cases)
        for (int error : {ENOSPC, EIO}) {
            SCOPED_TRACE(std::string(c.why) + ", " + std::strerror(error));
            // An earlier site, then a later run that has every page and the record pictures to write again.
            std::filesystem::remove_all(site);
            ASSERT_TRUE(MakeDirectory(site));
            const std::string leaf = Picture("pics/leaf.gif");
            ASSERT_TRUE(WriteWholeFile(leaf, ReadWholeFile(dir.File("sample.gif")).value()));
            ASSERT_TRUE(WriteWholeFile(button, buttonBytes));
            program->RecordCount = 0;
            Settings().LinkImagesAtUpload->SetChecked(false);
            program->SearchSetup->EnableSearchButton->SetChecked(c.search);
            Settings().ForcePublish->SetChecked(false);
            program->PublishMessageForm->DontShow->SetChecked(true);
            clock = PublishDay;
            MakeShopDatabase();
            Messages().ClearLog();
            Publish();
            ASSERT_EQ(Messages().Messages(), std::vector<std::string>{});
            const auto before = Tree(site);

            std::string edited = ReadWholeFile(leaf).value() + "a later picture";
            ASSERT_TRUE(WriteWholeFile(leaf, edited));
            ASSERT_TRUE(WriteWholeFile(button, buttonBytes + "a later button"));
            Settings().LinkImagesAtUpload->SetChecked(c.linkImages);
            program->PublishMessageForm->DontShow->SetChecked(false);
            program->DatabaseModified = 0;
            MarkAllForRepublish(*program);
            const std::string flags = RepublishBytes();
            ASSERT_EQ(flags, std::string(std::size_t(program->RecordCount), '\1'));
            clock = LaterThatDay;
            Messages().ClearLog();
            int notices = 0;
            app->OnModal = [&](Form& form) {
                if (&form == program->PublishMessageForm) ++notices;
                form.SetModalResult(1);
            };
            InjectWriteFault(c.step, c.nth, error, c.file);
            Publish();
            ClearWriteFaults();
            app->OnModal = nullptr;

            // Said: the file and the system's reason; no success shown, and the marks kept.
            bool named = false;
            for (const std::string& m : Messages().Messages())
                named = named || (m.find(c.file) != std::string::npos && m.find(std::strerror(error)) != std::string::npos);
            EXPECT_TRUE(named) << ::testing::PrintToString(Messages().Messages());
            if (c.search) EXPECT_EQ(Messages().Messages().size(), 1u) << "one message for one failed page";
            EXPECT_EQ(notices, 0);
            // The records not yet published stay marked; when only the flags' file failed at the very end,
            // every page is written and the file keeps the old marks (more to publish, never less).
            const bool atTheEnd = std::string(c.file) == "folivex.rep" && c.nth == 2;
            EXPECT_EQ(AnyFlagSet(), !atTheEnd);
            EXPECT_EQ(RepublishBytes(), flags);
            // Every earlier file is still there, whole: as it was, or (a page) one complete new page, or (a
            // picture) the new picture; nothing half-written, no temporary file.
            const auto after = Tree(site);
            for (const auto& [name, bytes] : before) {
                ASSERT_TRUE(after.count(name)) << name << " went";
                const std::string& now = after.at(name);
                if (now == bytes) continue;
                if (name.size() > 4 && name.substr(name.size() - 4) == ".htm") {
                    EXPECT_EQ(now.rfind("<!Folivex from ", 0), 0u) << name;
                    EXPECT_EQ(now.substr(now.size() - 9), "</HTML>\r\n") << name;
                } else {
                    EXPECT_TRUE(now == edited || now == ReadWholeFile(button)) << name << " is neither old nor new";
                }
            }
            for (const auto& [name, bytes] : after) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
        }
}

TEST_F(PublishFaultsTest, APageImageThatIsNotFoundStopsAForcedRunAndKeepsTheEarlierSite) {
    struct Case {
        std::function<void()> set;
        std::string file;
        const char* why;
    };
    const std::string pictures = dir.File("page pictures");
    ASSERT_TRUE(MakeDirectory(pictures));
    const std::vector<Case> cases = {
        {[&] {
             Settings().PageBackgroundColour->SetText("Image");
             Settings().DirectoryListBackground->SetDirectory(pictures);
             Settings().PageBackgroundImageFile->SetText("paper.gif");
         },
         "paper.gif", "the page background image is not there"},
        {[&] {
             Settings().TableHeaderColour->SetText("Image");
             Settings().DirectoryListHeader->SetDirectory(pictures);
             Settings().TableHeadingImageFile->SetText("banner.gif");
         },
         "banner.gif", "the table heading image is not there"},
        {[&] {
             Settings().TableBackgroundColour->SetText("Image");
             Settings().DirectoryListTableBackground->SetDirectory(pictures);
             Settings().TableBackgroundImageFile->SetText("cloth.gif");
         },
         "cloth.gif", "the table background image is not there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::filesystem::remove_all(site);
        ASSERT_TRUE(MakeDirectory(site));
        program->RecordCount = 0;
        Settings().SetNewDatabaseDefaults(nullptr);
        program->SearchSetup->EnableSearchButton->SetChecked(true);
        Settings().ForcePublish->SetChecked(true);
        clock = PublishDay;
        MakeShopDatabase();
        Messages().ClearLog();
        Publish();
        ASSERT_EQ(Messages().Messages(), std::vector<std::string>{});
        const auto before = Tree(site);
        ASSERT_GT(before.size(), 20u);

        // A forced run that republishes everything, with a page image whose file is gone.
        c.set();
        clock = LaterThatDay;
        Messages().ClearLog();
        Publish();
        EXPECT_EQ(Messages().Messages(),
                  std::vector<std::string>{"Unable to locate file '" + JoinPath(pictures, c.file) + "'"});
        EXPECT_EQ(Tree(site), before) << "the earlier site stays as it was, every file of it";
        EXPECT_TRUE(AnyFlagSet()) << "nothing has been published: the records stay marked";
    }
}

// Writes text into a file of /proc; false when that cannot be done.
bool WriteProcFile(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    out.close();
    return bool(out);
}

// In a child process: enters its own user and mount namespaces and mounts a tmpfs of the given size over
// folder, seen by nothing outside. False when this machine does not allow it.
bool MountSmallDiskOver(const std::string& folder, const char* size) {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    WriteProcFile("/proc/self/setgroups", "deny");
    if (!WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
        return false;
    ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
    return ::mount("folivex-test", folder.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
}

// Runs body in a child process whose folder is a small tmpfs of its own (MountSmallDiskOver); what body
// reports goes into the result file, and an empty report is exit status 0. Returns the child's exit
// status: 77 when no tmpfs could be mounted here, -1 when the child did not end by itself.
int InChildOnASmallDisk(const std::string& folder, const char* size, const std::string& result,
                        const std::function<std::string()>& body) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (!MountSmallDiskOver(folder, size)) ::_exit(77);
        const std::string report = body();
        WriteWholeFile(result, report);
        ::_exit(report.empty() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The same on a real disk that fills up: the publish folder is a small tmpfs of its own (mounted in a
// child process's own user and mount namespaces, so no privilege is needed and nothing outside sees it),
// and the pictures of the second run no longer fit.
TEST_F(PublishFaultsTest, ARealDiskThatFillsUpStopsTheRunAndKeepsTheEarlierSite) {
    std::filesystem::create_directories(site);
    Main().CategoryList = {"A"};
    std::vector<std::string> pictures;
    for (int i = 0; i < 4; ++i) {
        pictures.push_back(dir.File("pics/p" + std::to_string(i) + ".gif"));
        std::filesystem::create_directories(dir.File("pics"));
        ASSERT_TRUE(WriteWholeFile(pictures.back(), "small picture " + std::to_string(i)));
        Add("A", {"record " + std::to_string(i)}, {pictures.back()});
    }
    const std::string result = dir.File("result.txt");
    // In the child: the tmpfs over the publish folder, two runs.
    const int status = InChildOnASmallDisk(site, "256k", result, [&] {
        std::string report;
        Publish();
        if (!Messages().Messages().empty()) report += "first run: " + Messages().Messages()[0] + "\n";
        const auto before = Tree(site);
        for (const std::string& picture : pictures)
            if (!WriteWholeFile(picture, std::string(100000, 'x') + picture)) report += "cannot grow " + picture + "\n";
        for (int r = 0; r < program->RecordCount; ++r) program->RecordTable[std::size_t(r)].NeedsPublishing = 1;
        WriteRepublishFile(*program);
        program->PublishMessageForm->DontShow->SetChecked(false);
        Settings().ForcePublish->SetChecked(false);
        Messages().ClearLog();
        int notices = 0;
        app->OnModal = [&](Form& form) {
            if (&form == program->PublishMessageForm) ++notices;
            form.SetModalResult(1);
        };
        clock = LaterThatDay;
        Publish();
        bool full = false;
        for (const std::string& m : Messages().Messages())
            full = full || (m.find(std::strerror(ENOSPC)) != std::string::npos && m.find(site) != std::string::npos);
        if (!full) report += "no message of the full disk: " + ::testing::PrintToString(Messages().Messages()) + "\n";
        if (notices != 0) report += "the publish notice was shown\n";
        if (RepublishBytes() != std::string(4, '\1')) report += "the flags on disk were cleared\n";
        const auto after = Tree(site);
        for (const auto& [name, bytes] : before) {
            if (!after.count(name)) {
                report += name + " went\n";
                continue;
            }
            const std::string& now = after.at(name);
            const bool page = name.size() > 4 && name.substr(name.size() - 4) == ".htm";
            bool whole = page && now.rfind("<!Folivex from ", 0) == 0 && now.substr(now.size() - 9) == "</HTML>\r\n";
            for (const std::string& picture : pictures) whole = whole || now == ReadWholeFile(picture);
            if (now != bytes && !whole) report += name + " is not whole\n";
        }
        return report;
    });
    if (status == 77) GTEST_SKIP() << "no tmpfs can be mounted in a namespace of this process here";
    EXPECT_EQ(status, 0) << ReadWholeFile(result).value_or("<no result>");
}

// A forced publish whose republish flags cannot be saved (the database folder is read-only) does not
// begin: it says so once, with the file and the system's reason, and the publish folder and the earlier
// run's state stay as they were.
TEST_F(PublishFaultsTest, AForcedRunWhoseFlagsCannotBeSavedSaysOnceThatItDidNotRun) {
    ASSERT_TRUE(MakeDirectory(site));
    MakeShopDatabase();
    Settings().ForcePublish->SetChecked(true);
    Publish();
    ASSERT_EQ(Messages().Messages(), std::vector<std::string>{});
    const auto before = Tree(site);
    const std::string state = site + "/" + PublishState::FolderName + "/" + PublishState::FileName;
    const std::optional<std::string> stateBytes = ReadWholeFile(state);
    ASSERT_TRUE(stateBytes);
    const std::string flags = RepublishBytes();
    for (int r = 0; r < program->RecordCount; ++r) program->RecordTable[std::size_t(r)].NeedsPublishing = 0;

    Messages().ClearLog();
    clock = LaterThatDay;
    InjectWriteFault(WriteStep::Open, 1, EROFS, "folivex.rep");
    Publish();
    ClearWriteFaults();
    const std::string reason = std::strerror(EROFS);
    ASSERT_EQ(Messages().Messages().size(), 1u) << ::testing::PrintToString(Messages().Messages());
    const std::string said = Messages().Messages()[0];
    EXPECT_EQ(said.rfind("Publishing did not run: the republish data could not be saved.\n", 0), 0u) << said;
    EXPECT_NE(said.find(dir.File("folivex.rep")), std::string::npos) << said;
    EXPECT_EQ(said.find(reason), said.rfind(reason)) << "the reason once: " << said;
    EXPECT_NE(said.find(reason), std::string::npos) << said;
    EXPECT_EQ(Messages().Beeps().back(), BeepKind::Exclamation);
    EXPECT_EQ(Tree(site), before);
    EXPECT_EQ(ReadWholeFile(state), stateBytes) << "nothing of the earlier run is given up";
    EXPECT_EQ(RepublishBytes(), flags);
    EXPECT_EQ(program->RepublishAll, 1) << "the next run is still a forced one";
    EXPECT_EQ(CurrentDirectory(), program->DatabaseDirectory);
}

// The names of the site's files that a link of a page leads to: every HREF, SRC and form action of every
// page, and the detail pages of the search script's entries; links out of the site (a scheme, an anchor)
// are left out. Each broken link is named with its page.
std::vector<std::string> BrokenLinks(const std::map<std::string, std::string>& tree) {
    static const std::regex attribute("(?:href|src|action)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')", std::regex::icase);
    static const std::regex entry("f\\[\\d+\\]=\"(\\d+)_(\\d+)\"");
    static const std::regex outside("^(?:[a-z][a-z0-9+.-]*:|#|$)", std::regex::icase);
    std::vector<std::string> broken;
    for (const auto& [name, page] : tree) {
        if (name.size() < 4 || name.substr(name.size() - 4) != ".htm") continue;
        std::vector<std::string> targets;
        for (auto m = std::sregex_iterator(page.begin(), page.end(), attribute); m != std::sregex_iterator(); ++m)
            targets.push_back((*m)[1].matched ? (*m)[1].str() : (*m)[2].str());
        for (auto m = std::sregex_iterator(page.begin(), page.end(), entry); m != std::sregex_iterator(); ++m)
            targets.push_back("qlx_" + (*m)[1].str() + "_" + (*m)[2].str() + ".htm");
        for (std::string target : targets) {
            if (std::regex_search(target, outside)) continue;
            target = target.substr(0, target.find_first_of("?#"));
            if (!tree.count(target)) broken.push_back(name + " -> " + target);
        }
    }
    return broken;
}

// A full disk in the middle of a run that publishes far more than the earlier one: 20 records published,
// then 200 whose pictures do not fit. The run stops with the file and the reason, and the folder holds the
// earlier site as it was, every link of it leading to a file (an upload now sends a whole site); the
// records stay marked, and once there is room the next run of the changed records equals a forced one.
// fill: what makes the disk full for the second run; makeRoom: what gives room again. The outcome is a
// report ("" when all went as it should), so that the journey can run in a child process.
class FullDiskJourney : public PublishFaultsTest {
protected:
    std::string Run(const std::function<void()>& fill, const std::function<void()>& makeRoom) {
        std::string report;
        const auto say = [&](const std::string& what) { report += what + "\n"; };
        std::filesystem::create_directories(dir.File("pics"));
        Main().CategoryList.clear();
        for (int c = 0; c < 10; ++c) Main().CategoryList.push_back("Category " + std::to_string(c + 1));
        program->SearchSetup->EnableSearchButton->SetChecked(true);
        program->PublishMessageForm->DontShow->SetChecked(true);
        Settings().ForcePublish->SetChecked(false);
        // Records in the order of their categories, each with a picture of its own; the first perCategory
        // of each category, as the earlier run published them, unmarked.
        const auto records = [&](int perCategory, int earlier) {
            program->RecordCount = 0;
            for (int c = 0; c < 10; ++c)
                for (int k = 0; k < perCategory; ++k) {
                    const std::string picture = dir.File("pics/c" + std::to_string(c) + "_" + std::to_string(k) + ".gif");
                    if (!std::filesystem::exists(picture))
                        WriteWholeFile(picture, "GIF89a" + std::string(24000, char('a' + k % 26)) + picture);
                    DatabaseRecord& r = Add(Main().CategoryList[std::size_t(c)],
                                            {"Caf\xc3\xa9 " + std::to_string(c) + "." + std::to_string(k), "Z\xc3\xbcrich"},
                                            {picture}, "memo " + std::to_string(k));
                    r.NeedsPublishing = k < earlier ? 0 : 1;
                }
        };
        records(2, 0);
        Publish();
        if (!Messages().Messages().empty()) say("first run: " + Messages().Messages()[0]);
        const auto before = Tree(site);
        if (before.size() < 50) say("the first run wrote only " + std::to_string(before.size()) + " files");
        if (const auto broken = BrokenLinks(before); !broken.empty()) say("broken before: " + broken[0]);

        records(20, 2);
        Messages().ClearLog();
        clock = LaterThatDay;
        fill();
        Publish();
        bool full = false;
        for (const std::string& m : Messages().Messages())
            full = full || (m.find(std::strerror(ENOSPC)) != std::string::npos && m.find(site) != std::string::npos &&
                            m.find("The publish folder holds the earlier site as it was") != std::string::npos);
        if (!full || Messages().Messages().size() != 1)
            say("not one message of the full disk: " + ::testing::PrintToString(Messages().Messages()));
        const auto after = Tree(site);
        if (after != before) {
            for (const auto& [name, bytes] : after)
                if (!before.count(name)) say(name + " was added");
                else if (before.at(name) != bytes) say(name + " changed");
            for (const auto& [name, bytes] : before)
                if (!after.count(name)) say(name + " went");
        }
        for (const std::string& link : BrokenLinks(after)) say("broken after the stop: " + link);
        int marked = 0;
        for (int r = 0; r < program->RecordCount; ++r) marked += program->RecordTable[std::size_t(r)].NeedsPublishing;
        if (marked != 180) say(std::to_string(marked) + " records marked after the stop, not 180");

        // Room again: the next run of the changed records writes what a forced publish writes.
        makeRoom();
        Messages().ClearLog();
        Publish();
        if (!Messages().Messages().empty()) say("the run after: " + Messages().Messages()[0]);
        const auto changedOnly = Tree(site);
        for (const std::string& link : BrokenLinks(changedOnly)) say("broken after the next run: " + link);
        const std::string forcedSite = dir.File("forced");
        std::filesystem::remove_all(forcedSite);
        std::filesystem::create_directories(forcedSite);
        program->PublishDirectory = forcedSite;
        Settings().ForcePublish->SetChecked(true);
        Publish();
        Settings().ForcePublish->SetChecked(false);
        program->PublishDirectory = site;
        const auto forced = Tree(forcedSite);
        if (forced.size() < 400) say("the forced run wrote only " + std::to_string(forced.size()) + " files");
        for (const auto& [name, bytes] : forced)
            if (!changedOnly.count(name)) say(name + " is missing after the next run");
            else if (changedOnly.at(name) != bytes) say(name + " differs from the forced publish");
        for (const auto& [name, bytes] : changedOnly)
            if (!forced.count(name)) say(name + " stays, though a forced publish does not write it");
        return report;
    }
};

TEST_F(FullDiskJourney, ThroughTheFaultSeam) {
    ASSERT_TRUE(MakeDirectory(site));
    // The 100th picture of the second run finds the disk full, as on the real disk below. Earlier files
    // that a killed run kept are never put back: the index page and a page this run does not write.
    const auto fill = [this] {
        const std::string kept = site + "/" + PublishState::FolderName + "/earlier";
        std::filesystem::create_directories(kept);
        for (const char* name : {"qlx_index.htm", "qlx_99_1.htm"}) WriteWholeFile(kept + "/" + name, "killed run's");
        InjectWriteFault(WriteStep::Copy, 100, ENOSPC, "qlx");
    };
    const std::string report = Run(fill, [] { ClearWriteFaults(); });
    EXPECT_EQ(report, "");
}

TEST_F(FullDiskJourney, OnARealSmallDisk) {
    std::filesystem::create_directories(site);
    const std::string result = dir.File("result.txt");
    // A tmpfs of 3 MB over the publish folder, made larger for the run after.
    const int status = InChildOnASmallDisk(site, "3m", result, [&] {
        std::string room;
        std::string report = Run([] {}, [&] {
            if (::mount(nullptr, site.c_str(), nullptr, MS_REMOUNT, "size=64m") != 0)
                room = std::string("no room made: ") + std::strerror(errno) + "\n";
        });
        return report + room;
    });
    if (status == 77) GTEST_SKIP() << "no tmpfs can be mounted in a namespace of this process here";
    EXPECT_EQ(status, 0) << ReadWholeFile(result).value_or("<no result>");
}

}  // namespace
}  // namespace fv::testing
