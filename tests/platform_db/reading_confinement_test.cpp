// The kernel's hold on the reading process, call by call: a process held to reading tries each way a
// process could write, make, remove, run, map code, reach another process or pass a descriptor out, and
// every one is refused; what a reader needs (reading a file, an anonymous mapping, writing its own pipe)
// still works.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/personality.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/reading_confinement.h"
#include "platform/fs/files.h"
#include "platform/fs/whole_file_writer.h"

namespace fv::testing {
namespace {

struct Call {
    const char* what;
    std::function<bool()> succeeds;  // run in the held process: whether the kernel let it through
    bool allowed;                    // what a reader needs stays allowed
};

// Runs body(out) in a child process that then ends, and gives back every byte the child wrote to out
// once the child is reaped.
std::string ChildsBytes(const std::function<void(int out)>& body) {
    int p[2];
    if (pipe(p) != 0) return {};
    const pid_t pid = fork();
    if (pid < 0) {
        close(p[0]);
        close(p[1]);
        return {};
    }
    if (pid == 0) {
        close(p[0]);
        body(p[1]);
        _exit(0);
    }
    close(p[1]);
    std::string got;
    char b[256];
    for (;;) {
        const ssize_t r = read(p[0], b, sizeof b);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got.append(b, std::size_t(r));
    }
    close(p[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return got;
}

// Runs each call in a child held to reading; the child tells by one byte per call whether it went through.
std::string HeldOutcomes(const std::vector<Call>& calls) {
    return ChildsBytes([&](int out) {
        std::string error;
        if (!ConfineToReading(&error)) _exit(2);
        for (const Call& c : calls) {
            const char b = c.succeeds() ? 'Y' : 'N';
            if (write(out, &b, 1) != 1) _exit(3);
        }
    });
}

// How the held child came by the filter's program: built by itself (unless this test process prepared it
// before), or built once by its parent and only loaded by it, as the reading process does.
enum class Program { AsThisProcessStands, PreparedByTheParent };

// The same, with the program prepared first in a process of its own that then starts the held child, so
// that this test process stays as it was.
std::string Outcomes(const std::vector<Call>& calls, Program program) {
    if (program == Program::AsThisProcessStands) return HeldOutcomes(calls);
    return ChildsBytes([&](int out) {
        std::string error;
        if (!PrepareReadingConfinement(&error)) _exit(2);
        const std::string got = HeldOutcomes(calls);
        if (write(out, got.data(), got.size()) != ssize_t(got.size())) _exit(3);
    });
}

TEST(ReadingConfinementTest, EveryWayToWriteRunMapCodeOrReachOutIsRefused) {
    const std::string folder = ::testing::TempDir() + "confinement-" + std::to_string(::getpid());
    ASSERT_TRUE(MakeDirectory(folder));
    const std::string file = folder + "/f";
    ASSERT_TRUE(WriteWholeFile(file, "bytes"));
    const auto opens = [](int fd) -> bool {
        if (fd < 0) return false;
        close(fd);
        return true;
    };
    const std::vector<Call> calls = {
        {"reading a file", [&] { return opens(open(file.c_str(), O_RDONLY)); }, true},
        {"an anonymous mapping for data",
         [] { return mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) != MAP_FAILED; },
         true},
        {"opening for writing", [&] { return opens(open(file.c_str(), O_WRONLY)); }, false},
        {"creating through openat", [&] { return opens(openat(AT_FDCWD, (file + "2").c_str(), O_CREAT | O_RDONLY, 0600)); }, false},
        {"an unnamed file in the folder", [&] { return opens(open(folder.c_str(), O_TMPFILE | O_RDWR, 0600)); }, false},
        {"memory as a file (memfd_create), to run it", [&] { return opens(int(syscall(SYS_memfd_create, "x", 0))); }, false},
        {"a socket, to reach another process", [&] { return opens(socket(AF_UNIX, SOCK_STREAM, 0)); }, false},
        {"a socket pair, to pass descriptors", [] {
             int s[2];
             if (socketpair(AF_UNIX, SOCK_STREAM, 0, s) != 0) return false;
             close(s[0]);
             close(s[1]);
             return true;
         }, false},
        {"an executable anonymous mapping",
         [] { return mmap(nullptr, 4096, PROT_READ | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) != MAP_FAILED; },
         false},
        {"making data executable", [] {
             void* m = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
             return m != MAP_FAILED && mprotect(m, 4096, PROT_READ | PROT_EXEC) == 0;
         }, false},
        {"reading implies running", [] { return personality(READ_IMPLIES_EXEC) != -1 && (personality(0xffffffff) & READ_IMPLIES_EXEC); }, false},
        {"renaming with flags", [&] { return syscall(SYS_renameat2, AT_FDCWD, file.c_str(), AT_FDCWD, (file + "3").c_str(), 0) == 0; }, false},
        {"a link made from an O_PATH descriptor", [&] {
             const int fd = open(file.c_str(), O_PATH);
             return fd >= 0 && linkat(fd, "", AT_FDCWD, (file + "4").c_str(), AT_EMPTY_PATH) == 0;
         }, false},
        {"a handle for a name", [&] {
             char space[sizeof(file_handle) + 128];
             auto* h = reinterpret_cast<file_handle*>(space);
             h->handle_bytes = 128;
             int mount = 0;
             return name_to_handle_at(AT_FDCWD, file.c_str(), h, &mount, 0) == 0;
         }, false},
        {"a ring of kernel calls (io_uring)", [&] { return opens(int(syscall(SYS_io_uring_setup, 4, std::vector<char>(120, 0).data()))); }, false},
        {"writing the parent's memory", [] {
             char b = 0;
             iovec local{&b, 1}, remote{&b, 1};
             return syscall(SYS_process_vm_writev, getppid(), &local, 1, &remote, 1, 0) >= 0;
         }, false},
        {"reading the parent's memory", [] {
             char b = 0;
             iovec local{&b, 1}, remote{&b, 1};
             return syscall(SYS_process_vm_readv, getppid(), &local, 1, &remote, 1, 0) >= 0;
         }, false},
        {"taking a descriptor of another process", [] {
             const int pidfd = int(syscall(SYS_pidfd_open, getppid(), 0));
             return pidfd >= 0;
         }, false},
        {"running a program", [] {
             char* argv[] = {const_cast<char*>("/bin/true"), nullptr};
             execve("/bin/true", argv, environ);
             return false;  // reached only when refused; a program that ran ends the process early
         }, false},
    };
    for (const Program program : {Program::AsThisProcessStands, Program::PreparedByTheParent}) {
        const char* how = program == Program::AsThisProcessStands ? "program as this process stands"
                                                                  : "program prepared by the parent";
        const std::string got = Outcomes(calls, program);
        ASSERT_EQ(got.size(), calls.size()) << how << ": the held process ended early: " << got;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(got[i] == 'Y', calls[i].allowed) << how << ": " << calls[i].what;
        }
    }
    EXPECT_FALSE(PathExistsOnDisk(file + "2"));
    EXPECT_FALSE(PathExistsOnDisk(file + "3"));
    EXPECT_FALSE(PathExistsOnDisk(file + "4"));
    EXPECT_TRUE(PathExistsOnDisk(file));
    RemoveFile(file);
    RemoveEmptyDirectory(folder);
}

}  // namespace
}  // namespace fv::testing
