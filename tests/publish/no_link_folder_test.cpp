// A publish folder on an exFAT file system (the file system of most USB drives and memory cards), which
// gives no file a second name: an image the test makes (mkfs.exfat) on a loop device, mounted through
// FUSE (mount.exfat-fuse) in a child process's own mount namespace, so that nothing outside sees it.
// Republishing there works as anywhere else, and a disk that fills up still keeps the earlier site.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "publish_faults_fixture.h"

namespace fv::testing {
namespace {

constexpr long FuseMagic = 0x65735546;

// A program on the PATH, run with its error output thrown away: its exit status (-1 when it did not end
// by itself), and what it printed in *out when asked.
int RunQuietly(const std::vector<std::string>& argv, std::string* out = nullptr) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return -1;
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(out ? pipeFds[1] : null, 1);
        ::dup2(null, 2);
        ::close(pipeFds[0]);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    std::string printed;
    char chunk[256];
    for (ssize_t n; (n = ::read(pipeFds[0], chunk, sizeof chunk)) > 0;) printed.append(chunk, std::size_t(n));
    ::close(pipeFds[0]);
    if (out) *out = printed.substr(0, printed.find('\n'));
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Why an exFAT disk cannot be had here ("" when it can): the tools, FUSE, loop devices and the right to
// mount.
std::string ExfatDiskMissing() {
    if (RunQuietly({"sh", "-c", "command -v mkfs.exfat && command -v mount.exfat-fuse && command -v losetup"}) != 0)
        return "mkfs.exfat (exfatprogs), mount.exfat-fuse (exfat-fuse) or losetup is not installed";
    if (::access("/dev/fuse", R_OK | W_OK) != 0) return "/dev/fuse cannot be opened here";
    if (::access("/dev/loop-control", R_OK | W_OK) != 0) return "no loop devices here";
    if (::geteuid() != 0) return "mounting a disk image needs root";
    return "";
}

// In the child: its own mount namespace, an exFAT image of sizeMb megabytes made at image, put on a loop
// device and mounted over folder by mount.exfat-fuse, which runs in the foreground as a child of this
// process and ends with it. *server: its process.
bool MountExfatDiskOver(const std::string& image, const std::string& folder, int sizeMb, pid_t* server) {
    if (::unshare(CLONE_NEWNS) != 0) return false;
    ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
    std::filesystem::create_directories(folder);
    if (!WriteWholeFile(image, "") || ::truncate(image.c_str(), off_t(sizeMb) << 20) != 0) return false;
    if (RunQuietly({"mkfs.exfat", image}) != 0) return false;
    std::string loop;
    if (RunQuietly({"losetup", "-f", "--show", image}, &loop) != 0 || loop.empty()) return false;
    const pid_t parent = ::getpid();
    *server = ::fork();
    if (*server < 0) return false;
    if (*server == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        const char* args[] = {"mount.exfat-fuse", "-d", loop.c_str(), folder.c_str(), nullptr};
        ::execvp(args[0], const_cast<char* const*>(args));
        ::_exit(127);
    }
    // Mounted once the folder is the FUSE file system; a server that ends first did not mount it.
    bool mounted = false;
    for (;;) {
        struct statfs fs {};
        if (::statfs(folder.c_str(), &fs) == 0 && fs.f_type == FuseMagic) {
            mounted = true;
            break;
        }
        int status = 0;
        if (::waitpid(*server, &status, WNOHANG) == *server) break;
        ::usleep(10000);
    }
    // The loop device lets go of the image once the server has (it holds the device open until then).
    RunQuietly({"losetup", "-d", loop});
    return mounted;
}

// Runs body in a child process on an exFAT disk of its own mounted over folder (as InChild); the disk is
// let go before the child ends.
int InChildOnAnExfatDisk(const std::string& image, const std::string& folder, int sizeMb, const std::string& result,
                         const std::function<std::string()>& body) {
    pid_t server = -1;
    return InChild([&] { return MountExfatDiskOver(image, folder, sizeMb, &server); }, result, [&] {
        std::string report = body();
        if (::umount2(folder.c_str(), 0) != 0 && ::umount2(folder.c_str(), MNT_DETACH) != 0)
            report += std::string("the disk could not be let go: ") + std::strerror(errno) + "\n";
        int status = 0;
        ::waitpid(server, &status, 0);
        return report;
    });
}

// Links are refused there: the test sees the file system it means to.
std::string LinksRefused(const std::string& folder) {
    const std::string a = JoinPath(folder, "linktest.txt"), b = JoinPath(folder, "linktest2.txt");
    if (!WriteWholeFile(a, "x")) return "cannot write on the exFAT disk\n";
    const bool linked = ::link(a.c_str(), b.c_str()) == 0;
    RemoveFile(a);
    RemoveFile(b);
    return linked ? "the exFAT disk gives a file a second name\n" : "";
}

class NoLinkFolderTest : public FullDiskJourney {
protected:
    void SetUp() override {
        FullDiskJourney::SetUp();
        disk = dir.File("exfat");
        site = JoinPath(disk, "publish");
        program->PublishDirectory = site;
    }
    // The differences between two published trees, by file name.
    static void Compare(const std::map<std::string, std::string>& got, const std::map<std::string, std::string>& want,
                        const std::function<void(const std::string&)>& say) {
        for (const auto& [name, bytes] : want)
            if (!got.count(name)) say(name + " is missing");
            else if (got.at(name) != bytes) say(name + " differs");
        for (const auto& [name, bytes] : got)
            if (!want.count(name)) say(name + " is there, though the other publish does not write it");
    }
    std::string disk;
};

// A forced publish into the exFAT folder, a forced publish again after a change (every page it changes
// replaces an earlier one), then a change and a publish of the changed records: each run says nothing and
// leaves no earlier files behind, and the folder ends equal to a forced publish into an empty folder.
TEST_F(NoLinkFolderTest, ForcedAndChangedOnlyRunsRepublishTheSite) {
    if (const std::string missing = ExfatDiskMissing(); !missing.empty()) GTEST_SKIP() << missing;
    MakeShopDatabase();
    program->SearchSetup->EnableSearchButton->SetChecked(true);
    const std::string result = dir.File("result.txt");
    const int status = InChildOnAnExfatDisk(dir.File("exfat.img"), disk, 8, result, [&] {
        std::string report = LinksRefused(disk);
        const auto say = [&](const std::string& what) { report += what + "\n"; };
        const auto run = [&](const char* which, bool forced) {
            Settings().ForcePublish->SetChecked(forced);
            Messages().ClearLog();
            Publish();
            for (const std::string& m : Messages().Messages()) say(std::string(which) + ": " + m);
            if (PathExistsOnDisk(JoinPath(site, ".folivex/earlier"))) say(std::string(which) + ": earlier files left");
        };
        std::filesystem::create_directories(site);
        run("first forced run", true);
        program->RecordTable[1].Field[0] = "Moss, Lichen and Ferns";
        program->RecordTable[4].Memo = "Ash handle.";
        clock = LaterThatDay;
        run("second forced run", true);
        if (Page("qlx_1_2.htm").find("Moss, Lichen and Ferns") == std::string::npos) say("the change was not published");
        program->RecordTable[6].Field[2] = "7.10";
        program->RecordTable[6].NeedsPublishing = 1;
        program->RecordTable[9].Field[0] = "Rain on Stones";
        program->RecordTable[9].NeedsPublishing = 1;
        run("changed-only run", false);
        const auto changedOnly = Tree(site);
        for (const std::string& link : BrokenLinks(changedOnly)) say("broken: " + link);

        const std::string forcedSite = dir.File("forced");
        std::filesystem::create_directories(forcedSite);
        program->PublishDirectory = forcedSite;
        for (int r = 0; r < program->RecordCount; ++r) program->RecordTable[std::size_t(r)].NeedsPublishing = 1;
        run("forced run into an empty folder", true);
        Compare(changedOnly, Tree(forcedSite), say);
        return report;
    });
    EXPECT_NE(status, 77) << "no exFAT disk could be mounted here, though the tools are there";
    EXPECT_EQ(status, 0) << ReadWholeFile(result).value_or("<no result>");
}

// An exFAT disk that fills up in the middle of a run: the run stops with the file and the reason, and the
// folder holds the earlier site as it was; once there is room, the changed records' run equals a forced
// one. The disk is filled by a file beside the publish folder, which goes to make room.
TEST_F(NoLinkFolderTest, AFullDiskKeepsTheEarlierSite) {
    if (const std::string missing = ExfatDiskMissing(); !missing.empty()) GTEST_SKIP() << missing;
    const std::string result = dir.File("result.txt");
    const std::string filler = JoinPath(disk, "filler.bin");
    const int status = InChildOnAnExfatDisk(dir.File("exfat.img"), disk, 16, result, [&] {
        std::string report = LinksRefused(disk);
        std::filesystem::create_directories(site);
        report += Run([&] {
            // About 1.5 MB left: the second run's pictures (about 5 MB) cannot all be put in.
            struct statfs fs {};
            if (::statfs(disk.c_str(), &fs) != 0) return;
            const std::uint64_t free = std::uint64_t(fs.f_bavail) * std::uint64_t(fs.f_bsize);
            const std::uint64_t keep = 1536 * 1024;
            if (free > keep) WriteWholeFile(filler, std::string(std::size_t(free - keep), 'f'));
        }, [&] {
            if (!RemoveFile(filler)) report += "no room made\n";
        });
        return report;
    });
    EXPECT_NE(status, 77) << "no exFAT disk could be mounted here, though the tools are there";
    EXPECT_EQ(status, 0) << ReadWholeFile(result).value_or("<no result>");
}

// Cancel pressed during forced runs and runs of the changed records on the exFAT folder: the earlier
// files, kept as copies, are all put back (CancelJourney).
class NoLinkCancelTest : public CancelJourney {
protected:
    void SetUp() override {
        CancelJourney::SetUp();
        disk = dir.File("exfat");
        site = JoinPath(disk, "publish");
        program->PublishDirectory = site;
    }
    std::string disk;
};

TEST_F(NoLinkCancelTest, CancelKeepsTheEarlierSite) {
    if (const std::string missing = ExfatDiskMissing(); !missing.empty()) GTEST_SKIP() << missing;
    const std::string result = dir.File("result.txt");
    const int status = InChildOnAnExfatDisk(dir.File("exfat.img"), disk, 32, result, [&] {
        std::string report = LinksRefused(disk);
        std::filesystem::create_directories(site);
        report += RunCancels(true, PointsOfAForcedRun(), [] {});
        report += RunCancels(false, PointsOfAChangedOnlyRun(), [] {});
        return report;
    });
    EXPECT_NE(status, 77) << "no exFAT disk could be mounted here, though the tools are there";
    EXPECT_EQ(status, 0) << ReadWholeFile(result).value_or("<no result>");
}

}  // namespace
}  // namespace fv::testing
