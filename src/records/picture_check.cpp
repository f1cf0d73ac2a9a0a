// The picture check: one status call, read permission worked out from its mode bits as the kernel would.
#include "records/picture_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs/file_stamp.h"

namespace fv {

namespace {

// A picture that is there: not a folder, and readable by this process.
bool ReadableFile(const struct stat& st) { return !S_ISDIR(st.st_mode) && ModeLetsRead(st); }

}  // namespace

bool PictureIsThere(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && ReadableFile(st);
}

PictureCheck::~PictureCheck() {
    for (std::size_t i = 0; i < used_; ++i)
        if (folders_[i].Handle >= 0) ::close(folders_[i].Handle);
}

const PictureCheck::Folder& PictureCheck::FolderOf(std::string_view folder) {
    // Pictures of one folder mostly come one after another.
    if (used_ > 0 && folders_[last_].Path == folder) return folders_[last_];
    for (std::size_t i = 0; i < used_; ++i)
        if (folders_[i].Path == folder) return folders_[last_ = i];
    // A new folder takes a free place, or that of the folder opened longest ago.
    const std::size_t at = used_ < Kept ? used_++ : next_;
    next_ = (at + 1) % Kept;
    Folder& f = folders_[at];
    if (f.Handle >= 0) ::close(f.Handle);
    f.Path.assign(folder);
    // The handle only names the folder: opening it reads nothing and needs no read permission on it, as
    // looking a name up inside it needs none.
    f.Handle = ::open(f.Path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    last_ = at;
    return f;
}

bool PictureCheck::IsThere(std::string_view path) {
    if (path.empty()) return false;
    const std::size_t slash = path.rfind('/');
    struct stat st {};
    if (slash == std::string_view::npos) {
        name_.assign(path);
        return ::fstatat(AT_FDCWD, name_.c_str(), &st, 0) == 0 && ReadableFile(st);
    }
    // "/x" is in the root; a name after the last slash is looked up in its folder ("a/" names none and is
    // looked up as the folder itself, which is no picture).
    const Folder& folder = FolderOf(slash == 0 ? std::string_view("/") : path.substr(0, slash));
    if (folder.Handle < 0) return false;
    if (slash + 1 == path.size()) return false;
    name_.assign(path.substr(slash + 1));
    return ::fstatat(folder.Handle, name_.c_str(), &st, 0) == 0 && ReadableFile(st);
}

}  // namespace fv
