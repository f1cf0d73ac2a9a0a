// What one status call tells of a plain file: enough to see that it was written again, and whether this
// process may read it.
#pragma once

#include <sys/stat.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace fv {

// What a plain file's status says of its content: a file written again (replaced, or edited in place)
// differs in at least one of these from what it was.
struct FileStamp {
    std::uint64_t Size = 0;
    std::uint64_t ModifiedNs = 0;  // the last change of the bytes
    std::uint64_t ChangedNs = 0;   // the last change of the file's status (a rename, a touch)
    std::uint64_t Inode = 0;
    std::uint64_t Device = 0;
    bool Readable = false;  // this process may read it, as its mode bits tell
    auto operator<=>(const FileStamp&) const = default;
};
// Status calls enough to be worth a thread of their own, where many are made at once (a call costs a few
// microseconds, starting a thread some tens).
inline constexpr std::size_t StampsPerThread = 256;

// Whether this process may read a file of this status, worked out from its mode bits as the kernel does.
bool ModeLetsRead(const struct stat& st);

// The stamp that a status tells (of any kind of file).
FileStamp StampOf(const struct stat& st);

// The stamp of the plain file under path, from one status call; nullopt when nothing or no plain file
// is there.
std::optional<FileStamp> StampFile(const std::string& path);
// The same for the file `name` of the directory open as folderFd.
std::optional<FileStamp> StampFileAt(int folderFd, const std::string& name);

}  // namespace fv
