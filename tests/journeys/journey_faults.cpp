// The kill at a change to the disk: the calls that change the disk are taken here from the C library
// (this test program's own definitions come first), counted while a kill is armed, and then made as
// system calls.
#include "journeys/journey_faults.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <random>

#include "platform/fs/files.h"

namespace fv::testing {
namespace {

// Counts the disk changes left before the kill; zero or less means no kill is armed.
std::atomic<int> changesLeft{0};

// Each counted change takes one off; the call that brings the count to zero sends SIGKILL through
// raw system calls, before its own change reaches the disk. With KillAtChange(3), the first two
// changes leave 2 and 1, and the third dies at 0.
void Change() {
    if (changesLeft.load() <= 0) return;
    if (--changesLeft == 0) ::syscall(SYS_kill, ::syscall(SYS_getpid), SIGKILL);
}

// Only writes to regular files count, so writes to a pipe or terminal never move the point of the
// kill.
bool RegularFile(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// An nth of zero or less disarms the kill.
void KillAtChange(int nth) { changesLeft = nth; }

// The same seed and file always give the same damage, so a failing journey plays again the same
// way.
DamageDone DamageFile(const std::string& path, std::uint32_t seed) {
    DamageDone d;
    d.Before = ReadWholeFile(path).value_or("");
    d.After = d.Before;
    if (d.Before.empty()) {
        d.What = "nothing to damage";
        return d;
    }
    std::mt19937 rng(seed);
    const std::size_t size = d.Before.size();
    const std::size_t at = rng() % size;
    // The length runs from 1 to the smaller of the bytes left and 200, so the block never passes
    // the end: with size 50 and at 45, it is 1 to 5.
    const std::size_t length = 1 + rng() % std::min<std::size_t>(size - at, 200);
    // Cases 0 and 5 share one branch, so NULs over the first line come twice as often as each
    // other damage.
    switch (rng() % 6) {
    case 5:
    case 0: {
        // NULs over the first line, or over it and its line end, or over the first 64 bytes.
        std::size_t end = d.Before.find('\r');
        end = end == std::string::npos ? size : end;
        const int how = int(rng() % 3);
        // The +2 covers a CR LF; min keeps end within the file. With the first CR at 3 and how 1,
        // bytes 0 to 4 become NUL.
        end = std::min(size, how == 0 ? end : how == 1 ? end + 2 : std::size_t(64));
        std::fill(d.After.begin(), d.After.begin() + std::ptrdiff_t(end), '\0');
        d.What = how == 0 ? "NULs over the first line" : how == 1 ? "NULs over the first line and its end" : "NULs over the first 64 bytes";
        break;
    }
    case 1:
        for (std::size_t i = at; i < at + length; ++i) d.After[i] = char(rng() % 256);
        d.What = "noise over " + std::to_string(length) + " bytes at " + std::to_string(at);
        break;
    case 2:
        std::fill(d.After.begin() + std::ptrdiff_t(at), d.After.begin() + std::ptrdiff_t(at + length), '\0');
        d.What = "NULs over " + std::to_string(length) + " bytes at " + std::to_string(at);
        break;
    case 3:
        d.After.resize(at);
        d.What = "cut short at " + std::to_string(at);
        break;
    default:
        // The first CR at or after at is taken out; with none left, the file is cut short as in
        // case 3.
        if (const std::size_t cr = d.Before.find('\r', at); cr != std::string::npos) {
            d.After.erase(cr, 1);
            d.What = "the line end at " + std::to_string(cr) + " taken out";
        } else {
            d.After.resize(at);
            d.What = "cut short at " + std::to_string(at);
        }
    }
    WriteWholeFile(path, d.After);
    return d;
}

}  // namespace fv::testing

extern "C" {

ssize_t write(int fd, const void* buf, size_t count) {
    // While no kill is armed, the fstat is skipped.
    if (fv::testing::changesLeft.load() > 0 && fv::testing::RegularFile(fd)) fv::testing::Change();
    return ::syscall(SYS_write, fd, buf, count);
}
int fsync(int fd) {
    fv::testing::Change();
    return int(::syscall(SYS_fsync, fd));
}
int fdatasync(int fd) {
    fv::testing::Change();
    return int(::syscall(SYS_fdatasync, fd));
}
int rename(const char* from, const char* to) {
    fv::testing::Change();
    // renameat2 with flags 0 renames as rename does, with paths relative to the working directory.
    return int(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}
int renameat(int fromFd, const char* from, int toFd, const char* to) {
    fv::testing::Change();
    return int(::syscall(SYS_renameat2, fromFd, from, toFd, to, 0));
}
int renameat2(int fromFd, const char* from, int toFd, const char* to, unsigned int flags) {
    fv::testing::Change();
    return int(::syscall(SYS_renameat2, fromFd, from, toFd, to, flags));
}
int unlink(const char* path) {
    fv::testing::Change();
    return int(::syscall(SYS_unlinkat, AT_FDCWD, path, 0));
}
int unlinkat(int fd, const char* path, int flags) {
    fv::testing::Change();
    return int(::syscall(SYS_unlinkat, fd, path, flags));
}
int linkat(int fromFd, const char* from, int toFd, const char* to, int flags) {
    fv::testing::Change();
    return int(::syscall(SYS_linkat, fromFd, from, toFd, to, flags));
}
int mkdir(const char* path, mode_t mode) {
    fv::testing::Change();
    return int(::syscall(SYS_mkdirat, AT_FDCWD, path, mode));
}
int rmdir(const char* path) {
    fv::testing::Change();
    // unlinkat with AT_REMOVEDIR removes only a folder.
    return int(::syscall(SYS_unlinkat, AT_FDCWD, path, AT_REMOVEDIR));
}

}  // extern "C"
