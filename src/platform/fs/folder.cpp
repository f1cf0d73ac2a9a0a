// A folder held open: relative opens, content comparison before a write, kernel copies.
#include "platform/fs/folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/core/in_parallel.h"
#include "platform/fs/files.h"

namespace fv {

namespace {

constexpr std::size_t CompareChunk = 65536;

// Reads exactly size bytes at offset; false on an error or a file shorter than that.
bool ReadAt(int fd, char* data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t n = ::pread(fd, data, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= std::size_t(n);
        offset += n;
    }
    return true;
}

// The file open as fd holds exactly these bytes (its size already known to be theirs).
bool HoldsBytes(int fd, std::string_view bytes) {
    std::unique_ptr<char[]> chunk(new char[CompareChunk]);
    for (std::size_t at = 0; at < bytes.size(); at += CompareChunk) {
        const std::size_t n = std::min(CompareChunk, bytes.size() - at);
        if (!ReadAt(fd, chunk.get(), n, off_t(at)) || std::memcmp(chunk.get(), bytes.data() + at, n) != 0) return false;
    }
    return true;
}

// Two open files of the same size hold the same bytes, read side by side in chunks.
bool SameContent(int a, int b, off_t size) {
    std::unique_ptr<char[]> ca(new char[CompareChunk]), cb(new char[CompareChunk]);
    for (off_t at = 0; at < size; at += off_t(CompareChunk)) {
        const std::size_t n = std::size_t(std::min<off_t>(off_t(CompareChunk), size - at));
        if (!ReadAt(a, ca.get(), n, at) || !ReadAt(b, cb.get(), n, at) || std::memcmp(ca.get(), cb.get(), n) != 0)
            return false;
    }
    return true;
}

// The file `name` of the folder as it is now: open for reading with its status, or not there.
struct Existing {
    int Fd = -1;
    struct stat St {};
    ~Existing() {
        if (Fd >= 0) ::close(Fd);
    }
    // The mode a replacement keeps, for WholeFileWriter.
    int Mode() const { return Fd >= 0 ? int(St.st_mode & 07777) : WholeFileWriter::NoOldFile; }
};

// Opens the existing file; false (with errno) when the name is a directory or cannot be looked at. A pipe
// under the name is opened without waiting for a writer (and then replaced, being no plain file).
bool OpenExisting(int folderFd, const std::string& name, Existing& e) {
    e.Fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (e.Fd < 0) return errno == ENOENT;  // nothing there is the common case
    if (::fstat(e.Fd, &e.St) != 0) return false;
    if (S_ISDIR(e.St.st_mode)) {
        errno = EISDIR;
        return false;
    }
    return true;
}

// A link that failed for a reason a copy of the file cannot get past either: no room, or no right to write
// on the disk at all. Any other failure (a file system that makes no links, in whichever word it says so -
// EPERM, EXDEV, EOPNOTSUPP, EMLINK, ENOSYS, EACCES, EINVAL, EIO -, or a file at its most links) is one a
// copy can stand in for.
bool CopyCannotHelp(int error) { return error == ENOSPC || error == EDQUOT || error == EROFS; }

// Copies the first size bytes of the file open as from into the new file open as to, by the kernel where it
// can; false (with errno) when they could not all be written.
bool CopyBytes(int from, int to, off_t size) {
    off_t at = 0;
    bool kernel = true;
    std::unique_ptr<char[]> chunk;
    while (at < size) {
        ssize_t n;
        if (kernel) {
            off_t in = at, out = at;
            n = ::copy_file_range(from, &in, to, &out, std::size_t(size - at), 0);
            if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP ||
                          errno == EBADF || errno == EPERM)) {
                kernel = false;
                continue;
            }
        } else {
            if (!chunk) chunk.reset(new char[CompareChunk]);
            n = ::pread(from, chunk.get(), std::size_t(std::min<off_t>(off_t(CompareChunk), size - at)), at);
            for (ssize_t done = 0; n > 0 && done < n;) {
                const ssize_t w = ::pwrite(to, chunk.get() + done, std::size_t(n - done), at + done);
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) {
                    if (w == 0) errno = ENOSPC;
                    n = -1;
                    break;
                }
                done += w;
            }
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            // The file is shorter than it was said to be: it changed under us.
            errno = EIO;
            return false;
        }
        at += n;
    }
    return true;
}

Folder::Put Failed(std::string* error, const std::string& what, int reason = errno) {
    if (error) *error = what + ": " + std::strerror(reason);
    return Folder::Put::Failed;
}

}  // namespace

Folder::Folder(const std::string& path) : path_(path) {
    fd_ = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) openError_ = errno;
}

Folder::~Folder() {
    DropSpare();
    if (fd_ >= 0) ::close(fd_);
}

void Folder::DropSpare() {
    if (fd_ >= 0 && !spare_.Name.empty()) ::unlinkat(fd_, spare_.Name.c_str(), 0);
    spare_.Name.clear();
}

std::vector<DirEntry> Folder::List(const std::string& mask, ListOrder order) const {
    if (fd_ < 0) return {};
    return ListOpenDirectory(fd_, mask, order);
}

bool Folder::KeepOld(const std::string& name, int old, const struct stat& status, const Folder& keep,
                     std::string* error) const {
    if (keep.fd_ < 0) {
        Failed(error, keep.path_, keep.openError_);
        return false;
    }
    if (!keep.linksRefused_) {
        const auto link = [&] {
            return !WriteFaultInjected(WriteStep::Link, name) &&
                   ::linkat(fd_, name.c_str(), keep.fd_, name.c_str(), 0) == 0;
        };
        if (link()) return true;
        // One kept there before (by a run that never ended) is no file to keep now.
        if (errno == EEXIST && ::unlinkat(keep.fd_, name.c_str(), 0) == 0 && link()) return true;
        // The failure names the file that was to be replaced (the folder it is kept in is the program's own).
        if (CopyCannotHelp(errno)) {
            Failed(error, JoinPath(path_, name));
            return false;
        }
        // Once refused, every later old file is copied without asking for a link again: a file system that
        // refuses one refuses them all, and some (a network share) take long to say so.
        keep.linksRefused_ = true;
    }
    // No second name to be had here: the old file's bytes are copied, before anything is replaced. Any file
    // of the name there goes first, unopened (it may be the old file itself under a second name).
    if (::unlinkat(keep.fd_, name.c_str(), 0) != 0 && errno != ENOENT) {
        Failed(error, JoinPath(path_, name));
        return false;
    }
    const int to = ::openat(keep.fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, status.st_mode & 07777);
    if (to < 0) {
        Failed(error, JoinPath(path_, name));
        return false;
    }
    bool copied = CopyBytes(old, to, S_ISREG(status.st_mode) ? status.st_size : 0);
    int reason = errno;
    if (copied) {
        // Put back, it is the file as it was: its time of last change too.
        const struct timespec times[2] = {status.st_atim, status.st_mtim};
        ::futimens(to, times);
    }
    if (::close(to) != 0 && copied) {
        copied = false;
        reason = errno;
    }
    if (copied) return true;
    ::unlinkat(keep.fd_, name.c_str(), 0);
    Failed(error, JoinPath(path_, name), reason);
    return false;
}

bool Folder::MoveInto(const std::string& name, const Folder& to) const {
    return fd_ >= 0 && to.fd_ >= 0 && ::renameat(fd_, name.c_str(), to.fd_, name.c_str()) == 0;
}

Folder::Put Folder::PutBytes(const std::string& name, std::string_view bytes, Sync sync, std::string* error,
                             bool noOldFile, const Folder* keepOldIn) {
    if (fd_ < 0) return Failed(error, path_, openError_);
    Existing old;
    if (!noOldFile && !OpenExisting(fd_, name, old)) return Failed(error, JoinPath(path_, name));
    if (old.Fd >= 0 && S_ISREG(old.St.st_mode) && std::size_t(old.St.st_size) == bytes.size() &&
        HoldsBytes(old.Fd, bytes))
        return Put::AlreadyEqual;
    const bool keep = old.Fd >= 0 && keepOldIn;
    if (keep && !KeepOld(name, old.Fd, old.St, *keepOldIn, error)) return Put::Failed;
    // A kept old file is no spare for a later write: it must keep its bytes.
    WholeFileWriter writer(fd_, name, sync, old.Mode(), keep ? nullptr : &spare_);
    writer.Write(bytes);
    std::string reason;
    if (writer.Commit(&reason)) return Put::Written;
    if (error) *error = JoinPath(path_, reason);
    return Put::Failed;
}

Folder::Put Folder::PutCopy(const std::string& source, const std::string& name, Sync sync, std::string* error,
                            bool noOldFile, const Folder* keepOldIn) {
    if (fd_ < 0) return Failed(error, path_, openError_);
    Existing from;
    from.Fd = OpenPlainFile(source, &from.St);
    if (from.Fd < 0) return Failed(error, source);
    Existing old;
    if (!noOldFile && !OpenExisting(fd_, name, old)) return Failed(error, JoinPath(path_, name));
    if (old.Fd >= 0) {
        // The source itself (the folder is where the pictures come from) stays as it is.
        if (old.St.st_dev == from.St.st_dev && old.St.st_ino == from.St.st_ino) return Put::AlreadyEqual;
        // Equal sizes are not enough: a picture edited on disk may keep its size.
        if (S_ISREG(old.St.st_mode) && old.St.st_size == from.St.st_size &&
            SameContent(old.Fd, from.Fd, from.St.st_size))
            return Put::AlreadyEqual;
    }
    const bool keep = old.Fd >= 0 && keepOldIn;
    if (keep && !KeepOld(name, old.Fd, old.St, *keepOldIn, error)) return Put::Failed;
    WholeFileWriter writer(fd_, name, sync, old.Mode(), keep ? nullptr : &spare_);
    writer.CopyFrom(from.Fd);
    std::string reason;
    if (writer.Commit(&reason)) return Put::Written;
    if (error) *error = JoinPath(path_, reason);
    return Put::Failed;
}

std::optional<std::string> Folder::Read(const std::string& name) const {
    Existing file;
    if (fd_ < 0 || !OpenExisting(fd_, name, file) || file.Fd < 0 || !S_ISREG(file.St.st_mode)) return std::nullopt;
    std::string bytes(std::size_t(file.St.st_size), '\0');
    if (!ReadAt(file.Fd, bytes.data(), bytes.size(), 0)) return std::nullopt;
    return bytes;
}

bool Folder::Remove(const std::string& name) const { return fd_ >= 0 && ::unlinkat(fd_, name.c_str(), 0) == 0; }

std::optional<FileIdentity> Folder::Identify(const std::string& name) const {
    struct stat st {};
    if (fd_ < 0 || ::fstatat(fd_, name.c_str(), &st, 0) != 0) return std::nullopt;
    return FileIdentity{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
}

std::optional<FileStamp> Folder::Stamp(const std::string& name) const {
    return fd_ < 0 ? std::nullopt : StampFileAt(fd_, name);
}

std::optional<FileStamp> Folder::OwnStamp() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return std::nullopt;
    return StampOf(st);
}

std::vector<std::optional<FileStamp>> Folder::StampAll(const std::vector<std::string>& names) const {
    std::vector<std::optional<FileStamp>> stamps(names.size());
    if (fd_ < 0) return stamps;
    // Each status call waits on the kernel and touches only its own stamp, so many are shared among threads.
    InParallel(names.size(), StampsPerThread, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) stamps[i] = StampFileAt(fd_, names[i]);
    });
    return stamps;
}

}  // namespace fv
