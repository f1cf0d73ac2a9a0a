// Whether a record's picture is there: a file (not a folder) that this process may read. Asked for every
// picture of every record at a load, so it costs one file-status call and opens nothing.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace fv {

bool PictureIsThere(const std::string& path);

// The same answer for many pictures in a row, for less: the folders are looked up once each, and each
// picture is then asked for by its name inside its folder's handle, not by its whole path. Relative paths
// are taken from the current directory as it is when a picture is asked for.
class PictureCheck {
public:
    PictureCheck() = default;
    ~PictureCheck();
    PictureCheck(const PictureCheck&) = delete;
    PictureCheck& operator=(const PictureCheck&) = delete;

    bool IsThere(std::string_view path);

private:
    struct Folder {
        std::string Path;
        int Handle = -1;  // -1: the folder could not be opened, so nothing in it is there
    };
    // The folder's handle, opened on first use; a few folders are kept open at once.
    const Folder& FolderOf(std::string_view folder);

    static constexpr std::size_t Kept = 8;
    std::array<Folder, Kept> folders_;
    std::size_t used_ = 0, next_ = 0, last_ = 0;
    std::string name_;  // the name asked for, zero-terminated
};

}  // namespace fv
