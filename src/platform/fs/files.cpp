// Files and directories on POSIX.
#include "platform/fs/files.h"
#include "platform/fs/read_ledger.h"
#include "platform/fs/whole_file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace fv {

// E.g. ("a", "b") and ("a/", "b") both give "a/b", and an empty dir gives the name unchanged.
std::string JoinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == PathSeparator) return dir + name;
    return dir + PathSeparator + name;
}

// A path that ends in the separator gives an empty name.
std::string BaseName(const std::string& path) {
    std::size_t p = path.rfind(PathSeparator);
    return p == std::string::npos ? path : path.substr(p + 1);
}

std::string DirName(const std::string& path) {
    std::size_t p = path.rfind(PathSeparator);
    if (p == std::string::npos) return "";
    // "/x" keeps its root as "/" rather than an empty string.
    if (p == 0) return "/";
    return path.substr(0, p);
}

std::string CurrentDirectory() {
    // On the stack: the directory lists ask for it on every change of folder.
    char buf[4096];
    // A path longer than the buffer makes getcwd fail, and the result is then empty.
    if (!::getcwd(buf, sizeof buf)) return {};
    return std::string(buf);
}

bool ChangeDirectory(const std::string& dir) { return !dir.empty() && ::chdir(dir.c_str()) == 0; }

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PathExistsOnDisk(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// The open itself decides, so both the process's rights and the file's kind are checked; the
// descriptor is closed at once.
bool IsReadableFile(const std::string& path) {
    struct stat st {};
    const int fd = OpenPlainFile(path, &st);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

int OpenPlainFile(const std::string& path, struct stat* st) {
    // Not waiting on the open is what keeps a named pipe from holding it; a plain file reads the same.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    if (::fstat(fd, st) != 0 || !S_ISREG(st->st_mode)) {
        // The reason is taken before close, which may change errno.
        const int reason = S_ISDIR(st->st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = reason;
        return -1;
    }
    return fd;
}

std::optional<FileIdentity> IdentifyFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileIdentity{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
}

bool SameFile(const std::string& a, const std::string& b) {
    std::optional<FileIdentity> ia = IdentifyFile(a);
    // Two missing paths are not the same file: a missing first path gives false.
    return ia && ia == IdentifyFile(b);
}

namespace {

char Lower(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

// E.g. "abc" against "a*c": the '*' is noted with resume at 'b'; 'b' fails against 'c', so the
// mask restarts after the '*' with n moved on to 'c', which matches and ends both. The *m test
// keeps the mask's end from matching any character.
bool Match(const char* n, const char* m) {
    // Iterative wildcard match with one backtrack point for the last '*'.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*n) {
        if (*m == '*') {
            star = m++;
            resume = n;
        } else if (*m == '?' || (*m && Lower(*m) == Lower(*n))) {
            ++m;
            ++n;
        } else if (star) {
            m = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (*m == '*') ++m;
    return *m == '\0';
}

}  // namespace

namespace {

bool TakesEveryName(const std::string& mask) { return mask.empty() || mask == "*" || mask == "*.*"; }

}  // namespace

bool MatchesMask(const std::string& name, const std::string& mask) {
    if (TakesEveryName(mask)) return true;
    if (Match(name.c_str(), mask.c_str())) return true;
    // "name.*" also matches a name with no extension at all.
    if (mask.size() >= 2 && mask.compare(mask.size() - 2, 2, ".*") == 0 && name.find('.') == std::string::npos)
        return Match(name.c_str(), mask.substr(0, mask.size() - 2).c_str());
    return false;
}

std::vector<DirEntry> ListOpenDirectory(int folderFd, const std::string& mask, ListOrder order) {
    std::vector<DirEntry> out;
    // The stream works on its own copy of the handle, rewound, so the caller's handle stays as it was.
    const int copy = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return out;
    DIR* d = ::fdopendir(copy);
    if (!d) {
        ::close(copy);
        return out;
    }
    ::rewinddir(d);
    // A mask that takes every name is not tried on each of thousands.
    const bool every = TakesEveryName(mask);
    while (dirent* e = ::readdir(d)) {
        const char* name = e->d_name;
        // "." and ".." are skipped by name.
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        if (!every && !MatchesMask(name, mask)) continue;
        bool directory = e->d_type == DT_DIR;
        if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
            // The listing does not say, or the entry is a link: its target decides.
            struct stat st {};
            // fstatat follows the link, so a broken link, or one to a file, counts as no
            // directory.
            directory = ::fstatat(copy, name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        out.push_back(DirEntry{name, directory});
    }
    ::closedir(d);
    if (order == ListOrder::AsStored) return out;
    // Letters are compared without case, and a shorter name that shares the prefix goes first.
    // Names differing only in case fall back to a byte compare, which keeps the order strict: "a",
    // "B", "b" sort in that order.
    std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) {
        const std::size_t n = std::min(a.Name.size(), b.Name.size());
        for (std::size_t i = 0; i < n; ++i)
            if (Lower(a.Name[i]) != Lower(b.Name[i])) return Lower(a.Name[i]) < Lower(b.Name[i]);
        return a.Name.size() != b.Name.size() ? a.Name.size() < b.Name.size() : a.Name < b.Name;
    });
    return out;
}

std::vector<DirEntry> ListDirectory(const std::string& dir, const std::string& mask) {
    // An empty dir lists the current directory.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {};
    std::vector<DirEntry> out = ListOpenDirectory(fd, mask);
    ::close(fd);
    return out;
}

std::vector<std::string> ListFiles(const std::string& dir, const std::string& mask) {
    std::vector<std::string> out;
    for (const DirEntry& e : ListDirectory(dir, mask))
        if (!e.Directory) out.push_back(e.Name);
    return out;
}

std::vector<std::string> ListSubdirectories(const std::string& dir) {
    std::vector<std::string> out;
    for (const DirEntry& e : ListDirectory(dir, "*"))
        if (e.Directory) out.push_back(e.Name);
    return out;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    struct stat st {};
    const int fd = OpenPlainFile(path, &st);
    if (fd < 0) return std::nullopt;
    // The stamp comes from the same fstat as the open descriptor, so it tells of the file actually
    // read.
    ReadLedger::Shared().NoteOpenedForRead(path, StampOf(st));
    // Read straight into the string, sized from the file; a file that grows meanwhile is read to its end.
    std::string out(std::size_t(st.st_size > 0 ? st.st_size : 0) + 1, '\0');
    const bool read = ReadToEnd(fd, out);
    ::close(fd);
    if (!read) return std::nullopt;
    return out;
}

bool ReadToEnd(int fd, std::string& out) {
    std::size_t used = 0;
    for (;;) {
        // A full buffer grows to twice its size plus 65536, e.g. 101 bytes to 65738.
        if (used == out.size()) out.resize(out.size() * 2 + 65536);
        ssize_t n = ::read(fd, out.data() + used, out.size() - used);
        if (n < 0) {
            // A read broken by a signal is retried; any other error fails the whole read.
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        used += std::size_t(n);
    }
    out.resize(used);
    return true;
}

// Signal 0 only probes, and EPERM means the process exists under another user. pid must be
// positive, as kill with 0 or less targets process groups.
bool ProcessRunning(int pid) { return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM); }

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool MakeDirectory(const std::string& path) {
    // The injected fault is asked for only when a folder is to be made; an existing directory
    // counts as made, while a file of that name makes mkdir fail with EEXIST and the result false.
    if (!IsDirectory(path) && WriteFaultInjected(WriteStep::MakeFolder, path)) return false;
    return ::mkdir(path.c_str(), 0755) == 0 || IsDirectory(path);
}

bool RemoveEmptyDirectory(const std::string& path) { return ::rmdir(path.c_str()) == 0; }

// Null times set both the access and the modification time to now, following a link to its target.
bool TouchFile(const std::string& path) { return ::utimensat(AT_FDCWD, path.c_str(), nullptr, 0) == 0; }

}  // namespace fv
