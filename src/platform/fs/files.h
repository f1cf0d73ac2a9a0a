// Files and directories: paths with the host's separator, the current directory, directory listings with
// case-insensitive masks, and (from whole_file_writer.h) whole-file writes that never leave a half-written
// file behind.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

#include "platform/fs/whole_file_writer.h"

namespace fv {

constexpr char PathSeparator = '/';

// Joins a directory and a name with one separator.
std::string JoinPath(const std::string& dir, const std::string& name);
// The part after the last separator, and the part before it ("" when there is none).
std::string BaseName(const std::string& path);
std::string DirName(const std::string& path);

std::string CurrentDirectory();
// Changes the process's current directory; false when it does not exist or cannot be entered.
bool ChangeDirectory(const std::string& dir);

bool IsDirectory(const std::string& path);
bool IsRegularFile(const std::string& path);
// A file or directory exists under this path.
bool PathExistsOnDisk(const std::string& path);
// The path names a file that opens for reading now. A directory is not a file here, nor a pipe or a
// device (see OpenPlainFile).
bool IsReadableFile(const std::string& path);
// Opens the file under path for reading where it is a plain file, without waiting on it: a named pipe that
// no one writes would hold the open (and the program) for ever, and a device may never end, so neither is
// a file the program reads. Gives the descriptor and fills *st, or -1 with errno set (EISDIR for a
// directory, EINVAL for a pipe, a device or a socket).
int OpenPlainFile(const std::string& path, struct stat* st);

// Which file a path names on disk, so that two spellings of one path (a link, "a/../b") are seen as one.
struct FileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    auto operator<=>(const FileIdentity&) const = default;
};
// The identity of the file under path; nullopt when nothing is there.
std::optional<FileIdentity> IdentifyFile(const std::string& path);
// Both paths name the same existing file.
bool SameFile(const std::string& a, const std::string& b);

// True when name matches the mask ("*.db", "qlx*.*", "a?c"), ignoring letter case. "*.*" matches every
// name, also one without a dot.
bool MatchesMask(const std::string& name, const std::string& mask);

// The process is running (a process of another user counts).
bool ProcessRunning(int pid);

struct DirEntry {
    std::string Name;
    bool Directory = false;  // a directory, or a link to one
};

// The order of a listing: by name without regard to case, or as the directory gives its entries (for a
// caller that only looks names up, and need not pay for sorting thousands of them).
enum class ListOrder { ByName, AsStored };

// The entries of a directory whose names match the mask, sorted by name without regard to case;
// "." and ".." are left out. Empty when the directory cannot be read. The type comes from the listing
// itself; only a link, or an entry of a file system that does not say, is looked at on its own.
std::vector<DirEntry> ListDirectory(const std::string& dir, const std::string& mask = "*");
// The same for a directory open as folderFd (which keeps its own position: the listing works on a copy).
std::vector<DirEntry> ListOpenDirectory(int folderFd, const std::string& mask = "*",
                                        ListOrder order = ListOrder::ByName);
std::vector<std::string> ListFiles(const std::string& dir, const std::string& mask = "*");
std::vector<std::string> ListSubdirectories(const std::string& dir);

// The whole content of a file; nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Reads the open file fd from where it stands to its end into out, which holds the first guess of the
// size (one byte more than expected tells a file that grew meanwhile) and ends sized to what was read.
// Gives false on a read error; closes nothing.
bool ReadToEnd(int fd, std::string& out);

bool RemoveFile(const std::string& path);
bool MakeDirectory(const std::string& path);
// Removes the folder at path when it is empty; false when it cannot (it holds something, or is not there).
bool RemoveEmptyDirectory(const std::string& path);
// Sets the times of change of the file under path to now; false when it cannot.
bool TouchFile(const std::string& path);

}  // namespace fv
