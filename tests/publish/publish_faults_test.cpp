// A publish that meets a full or failing disk: every kind of file the run writes (pages, pictures, image
// link files, the republish flags, the search pages) made to fail at each step of its writing, and each
// time the run stops, says which file and why, shows no success, and leaves every earlier file whole.
#include <sys/statvfs.h>

#include <map>
#include <regex>
#include <set>

#include "publish_faults_fixture.h"

namespace fv::testing {
namespace {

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

// The flags cannot be kept before the run: the advice follows the reason.
TEST_F(PublishFaultsTest, FlagsThatCannotBeSavedGiveTheAdviceOfTheirReason) {
    struct Case {
        int error;
        const char* advice;
    };
    const std::vector<Case> cases = {
        {ENOSPC, "Make room on the disk of the database folder, then publish again."},
        {EDQUOT, "Make room on the disk of the database folder, then publish again."},
        {EROFS, "Make the database folder writable, then publish again."},
        {EACCES, "Make the database folder writable, then publish again."},
    };
    ASSERT_TRUE(MakeDirectory(site));
    MakeShopDatabase();
    Settings().ForcePublish->SetChecked(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        Messages().ClearLog();
        InjectWriteFault(WriteStep::Write, 1, c.error, "folivex.rep");
        Publish();
        ClearWriteFaults();
        ASSERT_EQ(Messages().Messages().size(), 1u) << ::testing::PrintToString(Messages().Messages());
        const std::string said = Messages().Messages()[0];
        EXPECT_NE(said.find(std::strerror(c.error)), std::string::npos) << said;
        EXPECT_EQ(said.substr(said.size() - std::strlen(c.advice)), c.advice) << said;
    }
}

// Where links are refused and the disk is full, the earlier file cannot be copied to keep it: the run
// stops naming the page it was to replace (not the program's hidden copy of it), and keeps the earlier site.
TEST_F(PublishFaultsTest, AFullDiskWhereLinksAreRefusedNamesThePage) {
    std::filesystem::create_directories(site);
    const std::string result = dir.File("result.txt");
    const int status = InChildOnASmallDisk(site, "2m", result, [&] {
        std::string report;
        Main().CategoryList = {"A"};
        const std::string picture = dir.File("big.gif");
        WriteWholeFile(picture, "GIF89a" + std::string(700 * 1024, 'a'));
        Add("A", {"big"}, {picture});
        Settings().ForcePublish->SetChecked(false);
        Publish();
        if (!Messages().Messages().empty()) report += "first run: " + Messages().Messages()[0] + "\n";
        const auto before = Tree(site);
        // New bytes for the picture, and about 300 KB left: a copy of the earlier one does not fit.
        WriteWholeFile(picture, "GIF89a" + std::string(700 * 1024, 'b'));
        program->RecordTable[0].NeedsPublishing = 1;
        struct statvfs fs {};
        if (::statvfs(site.c_str(), &fs) == 0) {
            const std::uint64_t free = std::uint64_t(fs.f_bavail) * fs.f_frsize;
            if (free > 300 * 1024) WriteWholeFile(site + "/filler.bin", std::string(std::size_t(free - 300 * 1024), 'f'));
        }
        const auto filled = Tree(site);
        Messages().ClearLog();
        InjectWriteFault(WriteStep::Link, 1, EPERM, {}, true);
        Publish();
        ClearWriteFaults();
        const std::vector<std::string> said = Messages().Messages();
        // The index page's sample picture is the same picture, and comes first.
        if (said.size() != 1 || said[0].find(site + "/qlxidx.gif: " + std::strerror(ENOSPC)) == std::string::npos ||
            said[0].find(PublishState::FolderName) != std::string::npos)
            report += "said: " + ::testing::PrintToString(said) + "\n";
        if (Tree(site) != filled) report += "the earlier site changed\n";
        if (before.count("qlx1_1_1.gif") == 0) report += "the first run wrote no picture\n";
        return report;
    });
    if (status == 77) GTEST_SKIP() << "no tmpfs can be mounted in a namespace of this process here";
    EXPECT_EQ(status, 0) << ReadWholeFile(result).value_or("<no result>");
}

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

// The same where no file can have a second name (a FAT drive, many network shares): every link is refused,
// in the second run and in the runs after it. The earlier files are kept as copies, and put back.
TEST_F(FullDiskJourney, WhereLinksAreRefused) {
    ASSERT_TRUE(MakeDirectory(site));
    const auto refuseLinks = [] { InjectWriteFault(WriteStep::Link, 1, EPERM, {}, true); };
    const std::string report = Run([&] {
        refuseLinks();
        InjectWriteFault(WriteStep::Copy, 100, ENOSPC, "qlx");
    }, [&] {
        ClearWriteFaults();
        refuseLinks();
    });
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
