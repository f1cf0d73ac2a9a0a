// File stamps: one status call, read permission worked out from the mode bits.
#include "platform/fs/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace fv {

// The identity is taken once, at the first call, and kept for the run. The classes are tried in
// the kernel's order, and the first that fits decides: an owner whose read bit is off is refused
// even where the group or other bits allow reading.
bool ModeLetsRead(const struct stat& st) {
    static const struct Identity {
        uid_t User = ::geteuid();
        gid_t Group = ::getegid();
        std::vector<gid_t> Groups = [] {
            // getgroups(0, nullptr) gives the count, and a failure counts as none; a second call
            // that returns another count clears the list, so only the primary group is tried.
            std::vector<gid_t> groups(std::size_t(std::max(0, ::getgroups(0, nullptr))));
            if (!groups.empty() && ::getgroups(int(groups.size()), groups.data()) != int(groups.size())) groups.clear();
            return groups;
        }();
    } me;
    if (me.User == 0) return true;
    if (st.st_uid == me.User) return (st.st_mode & S_IRUSR) != 0;
    if (st.st_gid == me.Group || std::find(me.Groups.begin(), me.Groups.end(), st.st_gid) != me.Groups.end())
        return (st.st_mode & S_IRGRP) != 0;
    return (st.st_mode & S_IROTH) != 0;
}

FileStamp StampOf(const struct stat& st) {
    // Seconds and nanoseconds become one count of nanoseconds, e.g. 2 s and 5 ns give 2000000005.
    const auto ns = [](const timespec& t) { return std::uint64_t(t.tv_sec) * 1000000000u + std::uint64_t(t.tv_nsec); };
    return FileStamp{std::uint64_t(st.st_size), ns(st.st_mtim), ns(st.st_ctim), std::uint64_t(st.st_ino),
                     std::uint64_t(st.st_dev), ModeLetsRead(st)};
}

std::optional<FileStamp> StampFileAt(int folderFd, const std::string& name) {
    struct stat st {};
    if (::fstatat(folderFd, name.c_str(), &st, 0) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return StampOf(st);
}

std::optional<FileStamp> StampFile(const std::string& path) { return StampFileAt(AT_FDCWD, path); }

}  // namespace fv
