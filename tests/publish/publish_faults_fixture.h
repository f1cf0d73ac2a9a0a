// The fixtures of publish runs that meet a full or failing disk: the run's republish flags as the file
// holds them, child processes with a small disk of their own, and the journey of a full disk in the middle
// of a run that publishes far more than the earlier one.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "program/republish_file.h"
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

}  // namespace fv::testing
