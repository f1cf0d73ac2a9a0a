// The fixtures of publish runs that meet a full or failing disk: the run's republish flags as the file
// holds them, child processes with a small disk of their own, and the journey of a full disk in the middle
// of a run that publishes far more than the earlier one.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "program/republish_file.h"
#include "program/site_mirror.h"
#include "publish/publisher.h"
#include "publish_fixture.h"

namespace fv::testing {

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

// Writes text into a file of /proc; false when that cannot be done.
inline bool WriteProcFile(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    out.close();
    return bool(out);
}

// In a child process: enters its own user and mount namespaces and mounts a tmpfs of the given size over
// folder, seen by nothing outside. False when this machine does not allow it.
inline bool MountSmallDiskOver(const std::string& folder, const char* size) {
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

// Runs body in a child process once setUp (there) has made its disk; what body reports goes into the
// result file, and an empty report is exit status 0. Returns the child's exit status: 77 when setUp could
// not make the disk here, -1 when the child did not end by itself.
inline int InChild(const std::function<bool()>& setUp, const std::string& result,
                   const std::function<std::string()>& body) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (!setUp()) ::_exit(77);
        const std::string report = body();
        WriteWholeFile(result, report);
        ::_exit(report.empty() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Runs body in a child process whose folder is a small tmpfs of its own (MountSmallDiskOver), as InChild.
inline int InChildOnASmallDisk(const std::string& folder, const char* size, const std::string& result,
                               const std::function<std::string()>& body) {
    return InChild([&] { return MountSmallDiskOver(folder, size); }, result, body);
}

// A full disk in the middle of a run that publishes far more than the earlier one: 20 records published,
// then 200 whose pictures do not fit. The run stops with the file and the reason, and the folder holds the
// earlier site as it was, every link of it leading to a file (an upload now sends a whole site); the
// records stay marked, and once there is room the next run of the changed records equals a forced one.
// fill: what makes the disk full for the second run; makeRoom: what gives room again. The outcome is a
// report ("" when all went as it should), so that the journey can run in a child process.
class FullDiskJourney : public PublishFaultsTest {
protected:
    // Publishes every record afresh (a forced run) into a folder of its own, then back to `site`, and says
    // where the site a changed-only run left differs from it: a file missing or different, a file kept that
    // a forced run does not write, and a forced run of fewer than `atLeast` files.
    void SayWhereAForcedRunDiffers(const std::string& site, const std::map<std::string, std::string>& changedOnly,
                                   std::size_t atLeast, const std::function<void(const std::string&)>& say) {
        const std::string forcedSite = dir.File("forced");
        std::filesystem::remove_all(forcedSite);
        std::filesystem::create_directories(forcedSite);
        program->PublishDirectory = forcedSite;
        Settings().ForcePublish->SetChecked(true);
        Publish();
        Settings().ForcePublish->SetChecked(false);
        program->PublishDirectory = site;
        const auto forced = Tree(forcedSite);
        if (forced.size() < atLeast) say("the forced run wrote only " + std::to_string(forced.size()) + " files");
        for (const auto& [name, bytes] : forced)
            if (!changedOnly.count(name)) say(name + " is missing after the next run");
            else if (changedOnly.at(name) != bytes) say(name + " differs from the forced publish");
        for (const auto& [name, bytes] : changedOnly)
            if (!forced.count(name)) say(name + " stays, though a forced publish does not write it");
    }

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
                            m.find("The publish folder holds the earlier site as it was") != std::string::npos &&
                            m.find("needs free room of about the size of the site's pages") != std::string::npos);
        if (!full || Messages().Messages().size() != 1)
            say("not one message of the full disk: " + ::testing::PrintToString(Messages().Messages()));
        const std::string earlier = site + "/" + PublishState::FolderName + "/earlier";
        if (PathExistsOnDisk(earlier)) say("the earlier files' folder stays after the stop");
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
        if (PathExistsOnDisk(earlier)) say("the earlier files' folder stays after the next run");
        const auto changedOnly = Tree(site);
        for (const std::string& link : BrokenLinks(changedOnly)) say("broken after the next run: " + link);
        SayWhereAForcedRunDiffers(site, changedOnly, 400, say);
        return report;
    }
};

// Cancel at one point of a run: when the progress form shows the stage, at the given turn of the loop
// within it (the run turns it once between items).
struct CancelPoint {
    std::string stage;
    int turn;
};

// Cancel pressed at each point of a run that publishes more than the earlier one and changes some of its
// pages: 40 records published, then 80 (a new picture for each, one earlier record of each category
// edited). After each Cancel the folder holds the earlier site as it was - every file byte for byte, with
// its mode and time, nothing added, no earlier files kept behind - and every link of it leads to a file;
// the records still to publish stay marked, and the next run of the changed records, once one is let
// end, equals a forced one. forced: the cancelled runs are forced ones. eachRun: what is set before every
// run (a file system refusing links). The outcome is a report ("" when all went as it should).
class CancelJourney : public FullDiskJourney {
protected:
    using Stamps = std::map<std::string, std::pair<unsigned, std::int64_t>>;
    // The mode and time of last change of each file of the folder (not below it).
    static Stamps StampsOf(const std::string& folder) {
        Stamps stamps;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.is_regular_file()) {
                struct stat st {};
                if (::stat(e.path().c_str(), &st) == 0)
                    stamps[e.path().filename().string()] = {unsigned(st.st_mode), std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
            }
        return stamps;
    }

    // uploaded: an upload followed the first run, which moved every file it sent into the mirror folder
    // "atsite"; the site after the next run is then the folder's files with the mirror's where it has none.
    std::vector<std::string> cancelWords;  // the words of each cancel, when RunCancels keeps them
    // mirrorLeft: the mirror folder's files cannot be put aside (its aside folder cannot be made): a
    // cancel leaves them in place and says so, in words kept in cancelWords.
    std::string RunCancels(bool forced, const std::vector<CancelPoint>& points, const std::function<void()>& eachRun,
                           bool uploaded = false, bool mirrorLeft = false) {
        std::string report;
        const auto say = [&](const std::string& what) { report += what + "\n"; };
        // The files at the site: the folder's, and the mirror's where the folder has none.
        const auto AsSite = [uploaded](const std::map<std::string, std::string>& tree) {
            if (!uploaded) return tree;
            std::map<std::string, std::string> atSite;
            for (const auto& [name, bytes] : tree)
                if (!name.starts_with("atsite/")) atSite[name] = bytes;
            for (const auto& [name, bytes] : tree)
                if (name.starts_with("atsite/")) atSite.emplace(name.substr(7), bytes);
            return atSite;
        };
        std::filesystem::create_directories(dir.File("pics"));
        Main().CategoryList.clear();
        for (int c = 0; c < 10; ++c) Main().CategoryList.push_back("Category " + std::to_string(c + 1));
        program->SearchSetup->EnableSearchButton->SetChecked(true);
        program->PublishMessageForm->DontShow->SetChecked(true);
        // Records in the order of their categories, each with a picture of its own; the first `earlier` of
        // each category as the earlier run published them (unmarked), bar the edited second one.
        const auto records = [&](int perCategory, int earlier, bool edited) {
            program->RecordCount = 0;
            for (int c = 0; c < 10; ++c)
                for (int k = 0; k < perCategory; ++k) {
                    const std::string picture = dir.File("pics/c" + std::to_string(c) + "_" + std::to_string(k) + ".gif");
                    if (!std::filesystem::exists(picture))
                        WriteWholeFile(picture, "GIF89a" + std::string(2000, char('a' + k % 26)) + picture);
                    const bool edit = edited && k == 1;
                    DatabaseRecord& r = Add(Main().CategoryList[std::size_t(c)],
                                            {"Caf\xc3\xa9 " + std::to_string(c) + "." + std::to_string(k) + (edit ? " edited" : ""),
                                             "Z\xc3\xbcrich"},
                                            {picture}, "memo " + std::to_string(k));
                    r.NeedsPublishing = k < earlier && !edit ? 0 : 1;
                }
        };
        eachRun();
        Settings().ForcePublish->SetChecked(false);
        records(4, 0, false);
        clock = PublishDay;
        Publish();
        ClearWriteFaults();
        if (!Messages().Messages().empty()) say("first run: " + Messages().Messages()[0]);
        if (uploaded)
            for (const auto& e : std::filesystem::directory_iterator(site))
                if (e.is_regular_file())
                    std::filesystem::rename(e.path(), std::filesystem::path(site) / "atsite" / e.path().filename());
        const auto before = Tree(site);
        const Stamps beforeStamps = StampsOf(site);
        if (before.size() < 100) say("the first run wrote only " + std::to_string(before.size()) + " files");
        if (const auto broken = BrokenLinks(AsSite(before)); !broken.empty()) say("broken before: " + broken[0]);
        const std::string earlier = site + "/" + PublishState::FolderName + "/earlier";

        for (const CancelPoint& point : points) {
            const std::string at = point.stage + " at turn " + std::to_string(point.turn) + ": ";
            records(8, 4, true);
            Messages().ClearLog();
            clock = LaterThatDay;
            Settings().ForcePublish->SetChecked(forced);
            // The watch may outlive the run when the run never comes to the point: it owns what it counts.
            const auto pressed = std::make_shared<bool>(false);
            const auto turns = std::make_shared<int>(0);
            Watch([this, point, pressed, turns] {
                if (program->PublishForm->PublishGroup->Caption() != point.stage || ++*turns < point.turn) return false;
                program->PublishForm->BitBtn1->Click();
                *pressed = true;
                return true;
            });
            eachRun();
            Publish();
            ClearWriteFaults();
            if (!*pressed) {
                // The run went to its end: the points after this one have another earlier site.
                say(at + "the run never came there");
                break;
            }
            if (mirrorLeft && Messages().Messages().size() == 1) cancelWords.push_back(Messages().Messages()[0]);
            const bool saidLeft = mirrorLeft && Messages().Messages().size() == 1 &&
                                  Messages().Messages()[0].starts_with("Publishing Cancelled.\n") &&
                                  Messages().Messages()[0].ends_with(" of the mirror folder 'atsite' could not be put "
                                                                     "aside and were left where they were.");
            if (!saidLeft && Messages().Messages() != std::vector<std::string>{"Publishing Cancelled."})
                say(at + "said " + ::testing::PrintToString(Messages().Messages()));
            if (PathExistsOnDisk(earlier)) say(at + "the earlier files' folder stays");
            const auto after = Tree(site);
            for (const auto& [name, bytes] : after)
                if (!before.count(name)) say(at + name + " was added");
                else if (before.at(name) != bytes) say(at + name + " changed");
            for (const auto& [name, bytes] : before)
                if (!after.count(name)) say(at + name + " went");
            for (const auto& [name, stamp] : StampsOf(site))
                if (beforeStamps.count(name) && beforeStamps.at(name) != stamp) say(at + name + " has another mode or time");
            for (const std::string& link : BrokenLinks(AsSite(after))) say(at + "broken: " + link);
            int marked = 0;
            for (int r = 0; r < program->RecordCount; ++r) marked += program->RecordTable[std::size_t(r)].NeedsPublishing;
            if (marked != (forced ? 80 : 50)) say(at + std::to_string(marked) + " records marked, not " + std::to_string(forced ? 80 : 50));
        }

        // Let end, the next run of the changed records writes what a forced publish writes.
        Messages().ClearLog();
        Settings().ForcePublish->SetChecked(false);
        eachRun();
        Publish();
        ClearWriteFaults();
        if (!Messages().Messages().empty()) say("the run after: " + Messages().Messages()[0]);
        if (PathExistsOnDisk(earlier)) say("the earlier files' folder stays after the next run");
        const auto changedOnly = AsSite(Tree(site));
        for (const std::string& link : BrokenLinks(changedOnly)) say("broken after the next run: " + link);
        SayWhereAForcedRunDiffers(site, changedOnly, 150, say);
        return report;
    }

    // Points in every stage of a run, early and late within the longer ones.
    static std::vector<CancelPoint> PointsOfAForcedRun() {
        return {{"Publishing - (Forced cleanup 2)...", 1},
                {"Publishing - (Forced cleanup 2)...", 60},
                {"Publishing - Pass 1 of 5 (preparing Index page)...", 40},
                {"Publishing - Pass 2 of 5 (writing Index page)...", 5},
                {"Publishing - Pass 3 of 5 (Quick View)...", 6},
                {"Publishing - Pass 4 of 5 (Search Engine)...", 3},
                {"Publishing - Pass 5 of 5 (Detail View)...", 1},
                {"Publishing - Pass 5 of 5 (Detail View)...", 45},
                {"Publishing - Pass 5 of 5 (Detail View)...", 81}};
    }
    static std::vector<CancelPoint> PointsOfAChangedOnlyRun() {
        return {{"Publishing - Pass 1 of 5 (preparing Index page)...", 2},
                {"Publishing - Pass 3 of 5 (Quick View)...", 3},
                {"Publishing - Pass 4 of 5 (Search Engine)...", 2},
                {"Publishing - Pass 5 of 5 (Detail View)...", 12},
                {"Publishing - Pass 5 of 5 (Detail View)...", 81}};
    }
};

}  // namespace fv::testing
