// The kernel's hold on the process that reads a data source: seccomp, and Landlock where there is one.
#include "platform/db/reading_confinement.h"

#include <seccomp.h>

#include <linux/filter.h>
#include <linux/landlock.h>
#include <linux/seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <atomic>
#include <initializer_list>
#include <mutex>
#include <vector>

namespace fv {

namespace {

bool landlockApplied = false;

// A read-only Landlock ruleset: every right that writes, makes, removes, links or runs is handled and no
// rule grants any, so they are refused everywhere; reading is not handled and stays as it was. Returns
// quietly where the kernel has no Landlock.
void ApplyLandlock() {
#if defined(SYS_landlock_create_ruleset) && defined(SYS_landlock_restrict_self)
    const long abi = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    if (abi < 1) return;
    landlock_ruleset_attr attr{};
    attr.handled_access_fs = LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_WRITE_FILE |
                             LANDLOCK_ACCESS_FS_REMOVE_DIR | LANDLOCK_ACCESS_FS_REMOVE_FILE |
                             LANDLOCK_ACCESS_FS_MAKE_CHAR | LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG |
                             LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO |
                             LANDLOCK_ACCESS_FS_MAKE_BLOCK | LANDLOCK_ACCESS_FS_MAKE_SYM;
    if (abi >= 2) attr.handled_access_fs |= (1ULL << 13);  // REFER: linking or renaming across folders
    if (abi >= 3) attr.handled_access_fs |= (1ULL << 14);  // TRUNCATE
    const long fd = syscall(SYS_landlock_create_ruleset, &attr, sizeof attr, 0);
    if (fd < 0) return;
    if (syscall(SYS_landlock_restrict_self, int(fd), 0) == 0) landlockApplied = true;
    close(int(fd));
#endif
}

// Adds a rule; a call this libseccomp or architecture does not know is passed over (it cannot be made).
bool Deny(scmp_filter_ctx ctx, const char* name, int error, unsigned count = 0, const scmp_arg_cmp* args = nullptr) {
    const int nr = seccomp_syscall_resolve_name(name);
    if (nr == __NR_SCMP_ERROR) return true;
    const int r = seccomp_rule_add_array(ctx, SCMP_ACT_ERRNO(error), nr, count, args);
    return r == 0 || r == -EDOM;  // -EDOM: a call this architecture does not have
}

}  // namespace

bool LandlockApplied() { return landlockApplied; }

namespace {

// The filter's rules, as libseccomp holds them before it compiles them into the program the kernel runs
// on every call; null with the reason (where, and the error's words) when a rule could not be had.
scmp_filter_ctx NewReadingFilter(std::string* error) {
    auto fail = [&](const char* where, int code) {
        if (error) *error = std::string(where) + ": " + std::strerror(code);
        return scmp_filter_ctx(nullptr);
    };
    scmp_filter_ctx ctx = seccomp_init(SCMP_ACT_ALLOW);
    if (!ctx) return fail("seccomp_init", ENOMEM);
    bool ok = true;
    // Opening for writing or creating, by the flags argument (open's second, openat's third).
    const unsigned long writeFlags[][2] = {{O_ACCMODE, O_WRONLY}, {O_ACCMODE, O_RDWR}, {O_ACCMODE, O_ACCMODE},
                                           {O_CREAT, O_CREAT},    {O_TRUNC, O_TRUNC}, {O_APPEND, O_APPEND},
                                           {__O_TMPFILE, __O_TMPFILE}};
    for (const auto& f : writeFlags) {
        const scmp_arg_cmp onOpen = SCMP_A1(SCMP_CMP_MASKED_EQ, f[0], f[1]);
        const scmp_arg_cmp onOpenAt = SCMP_A2(SCMP_CMP_MASKED_EQ, f[0], f[1]);
        ok = ok && Deny(ctx, "open", EACCES, 1, &onOpen) && Deny(ctx, "openat", EACCES, 1, &onOpenAt);
    }
    // openat2 keeps its flags in a structure a filter cannot read: it is refused as unknown, and the C
    // library then opens with openat.
    ok = ok && Deny(ctx, "openat2", ENOSYS);
    for (const char* name :
         {"creat", "unlink", "unlinkat", "rename", "renameat", "renameat2", "truncate", "ftruncate", "fallocate",
          "mkdir", "mkdirat", "mknod", "mknodat", "link", "linkat", "symlink", "symlinkat", "chmod", "fchmod",
          "fchmodat", "fchmodat2", "chown", "fchown", "lchown", "fchownat", "utime", "utimes", "utimensat",
          "futimesat", "setxattr", "lsetxattr", "fsetxattr", "removexattr", "lremovexattr", "fremovexattr",
          "name_to_handle_at", "open_by_handle_at", "execve", "execveat", "io_uring_setup", "io_uring_enter",
          "io_uring_register", "ptrace", "process_vm_writev", "personality", "remap_file_pages", "mount",
          "move_mount", "fsopen", "fsmount", "open_tree", "pivot_root", "swapon",
          // Memory as a file (to be mapped or run), sockets to reach another process or to pass a
          // descriptor out, and any hold on another process or its descriptors: a reader needs none.
          "memfd_create", "memfd_secret", "socket", "socketpair", "connect", "bind", "sendmsg", "sendmmsg",
          "process_vm_readv", "pidfd_open", "pidfd_getfd", "pidfd_send_signal", "kcmp", "userfaultfd"})
        ok = ok && Deny(ctx, name, EPERM);
    // No memory mapped or made executable: the code this process needs is loaded already.
    const scmp_arg_cmp exec2 = SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, PROT_EXEC);
    const scmp_arg_cmp shmExec = SCMP_A2(SCMP_CMP_MASKED_EQ, SHM_EXEC, SHM_EXEC);
    ok = ok && Deny(ctx, "mmap", EPERM, 1, &exec2) && Deny(ctx, "mmap2", EPERM, 1, &exec2) &&
         Deny(ctx, "mprotect", EPERM, 1, &exec2) && Deny(ctx, "pkey_mprotect", EPERM, 1, &exec2) &&
         Deny(ctx, "shmat", EPERM, 1, &shmExec);
    if (!ok) {
        seccomp_release(ctx);
        return fail("adding a rule", EINVAL);
    }
    return ctx;
}

// The same rules compiled, as the program that is handed to the kernel. Empty with the reason when it could
// not be built.
std::vector<sock_filter> BuildReadingProgram(std::string* error) {
    auto fail = [&](const char* where, int code) {
        if (error) *error = std::string(where) + ": " + std::strerror(code);
        return std::vector<sock_filter>();
    };
    scmp_filter_ctx ctx = NewReadingFilter(error);
    if (!ctx) return {};
    // The compiled program is taken out through a file in memory (this libseccomp writes it only to a
    // descriptor). This runs before any filter holds the process.
    const int fd = int(syscall(SYS_memfd_create, "reading-filter", MFD_CLOEXEC));
    if (fd < 0) {
        const int code = errno;
        seccomp_release(ctx);
        return fail("memfd_create", code);
    }
    const int exported = seccomp_export_bpf(ctx, fd);
    seccomp_release(ctx);
    if (exported != 0) {
        close(fd);
        return fail("seccomp_export_bpf", -exported);
    }
    struct stat st {};
    std::vector<sock_filter> program;
    if (fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size % off_t(sizeof(sock_filter)) == 0 &&
        st.st_size <= off_t(BPF_MAXINSNS * sizeof(sock_filter))) {
        program.resize(std::size_t(st.st_size) / sizeof(sock_filter));
        if (pread(fd, program.data(), std::size_t(st.st_size), 0) != st.st_size) program.clear();
    }
    close(fd);
    if (program.empty()) return fail("seccomp_export_bpf", EINVAL);
    return program;
}

// The program built by PrepareReadingConfinement, published once whole; a process started afterwards has
// it in its memory and only loads it. It is read without a lock: a child made by fork must take no lock
// that another thread of its parent may have held.
std::mutex preparing;
std::vector<sock_filter> prepared;
std::string preparedError;
std::atomic<bool> preparedDone{false};

}  // namespace

bool PrepareReadingConfinement(std::string* error) {
    std::lock_guard<std::mutex> lock(preparing);
    if (!preparedDone.load(std::memory_order_acquire)) {
        prepared = BuildReadingProgram(&preparedError);
        preparedDone.store(true, std::memory_order_release);
    }
    if (prepared.empty() && error) *error = preparedError;
    return !prepared.empty();
}

bool ConfineToReading(std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = "The kernel's hold on the reading process could not be had (seccomp, " + what + ").";
        return false;
    };
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return fail(std::string("no new privileges: ") + std::strerror(errno));
    ApplyLandlock();
    // The program prepared before this process was started is only loaded: the kernel's own call, or its
    // older form through prctl where the call is not there.
    if (preparedDone.load(std::memory_order_acquire) && !prepared.empty()) {
        sock_fprog load{};
        load.len = static_cast<unsigned short>(prepared.size());
        load.filter = const_cast<sock_filter*>(prepared.data());
        long loaded = syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &load);
        if (loaded != 0 && errno == ENOSYS) loaded = prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &load, 0, 0);
        if (loaded != 0) return fail(std::string("seccomp_load: ") + std::strerror(errno));
        return true;
    }
    // Otherwise the process builds and loads it itself.
    std::string why;
    scmp_filter_ctx ctx = NewReadingFilter(&why);
    if (!ctx) return fail(why);
    const int loaded = seccomp_load(ctx);
    seccomp_release(ctx);
    if (loaded != 0) return fail(std::string("seccomp_load: ") + std::strerror(-loaded));
    return true;
}

bool ConfineReadingTo(const std::string& file, std::string* error) {
#if defined(SYS_landlock_create_ruleset) && defined(SYS_landlock_restrict_self) && defined(SYS_landlock_add_rule)
    const long abi = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    if (abi < 1) return true;
    auto fail = [&](const char* where) {
        if (error)
            *error = std::string("The kernel's hold on the reading process could not be had (Landlock, ") + where +
                     ": " + std::strerror(errno) + ").";
        return false;
    };
    landlock_ruleset_attr attr{};
    attr.handled_access_fs = LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR;
    const long ruleset = syscall(SYS_landlock_create_ruleset, &attr, sizeof attr, 0);
    if (ruleset < 0) return fail("create_ruleset");
    // The file and the side files SQLite reads beside it, each as the file it is now; a side file not
    // there gets no rule (none can be made). A file that cannot be opened gets no rule either.
    for (const char* side : {"", "-journal", "-wal", "-shm"}) {
        if (file.empty()) break;
        const int fd = open((file + side).c_str(), O_PATH | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        landlock_path_beneath_attr rule{};
        rule.allowed_access = LANDLOCK_ACCESS_FS_READ_FILE;
        rule.parent_fd = fd;
        const long added = regular ? syscall(SYS_landlock_add_rule, int(ruleset), LANDLOCK_RULE_PATH_BENEATH, &rule, 0) : 0;
        close(fd);
        if (added != 0) {
            close(int(ruleset));
            return fail("add_rule");
        }
    }
    const long restricted = syscall(SYS_landlock_restrict_self, int(ruleset), 0);
    close(int(ruleset));
    if (restricted != 0) return fail("restrict_self");
    return true;
#else
    (void)file;
    (void)error;
    return true;
#endif
}

}  // namespace fv
