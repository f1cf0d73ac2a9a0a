// The picture check: one stat, read permission worked out from its mode bits as the kernel would.
#include "records/picture_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace fv {

namespace {

struct Identity {
    uid_t User = ::geteuid();
    gid_t Group = ::getegid();
    std::vector<gid_t> Groups;
    Identity() {
        const int n = ::getgroups(0, nullptr);
        if (n > 0) {
            Groups.resize(std::size_t(n));
            if (::getgroups(n, Groups.data()) != n) Groups.clear();
        }
    }
    bool InGroup(gid_t g) const { return g == Group || std::find(Groups.begin(), Groups.end(), g) != Groups.end(); }
};

}  // namespace

bool PictureIsThere(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    static const Identity me;
    if (me.User == 0) return true;
    if (st.st_uid == me.User) return (st.st_mode & S_IRUSR) != 0;
    if (me.InGroup(st.st_gid)) return (st.st_mode & S_IRGRP) != 0;
    return (st.st_mode & S_IROTH) != 0;
}

}  // namespace fv
