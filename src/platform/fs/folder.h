// A folder held open by a handle, for programs that put many files into one folder: every file is opened,
// compared, written and renamed relative to the handle instead of walking the folder's path again, and a
// file that already holds the bytes it would get is left as it is (its inode, its times) rather than
// replaced by an equal copy. Files written over old ones pass the old files on as the next temporary file,
// so that rewriting a folder of thousands of files neither frees nor takes an inode for each.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/file_stamp.h"
#include "platform/fs/files.h"

struct stat;

namespace fv {

class Folder {
public:
    // Opens the folder; IsOpen tells whether that worked (every call below fails on a folder not open).
    explicit Folder(const std::string& path);
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }

    // The entries, as ListDirectory gives them (or in the directory's own order).
    std::vector<DirEntry> List(const std::string& mask = "*", ListOrder order = ListOrder::ByName) const;

    // What putting content into a file of the folder did.
    enum class Put { Written, AlreadyEqual, Failed };
    // The bytes as the whole content of the file `name`: replaced whole (WholeFileWriter) unless the file
    // already holds exactly these bytes.
    // noOldFile: the caller knows that nothing stands under the name (it has listed the folder), so none is
    // looked for; one that comes to be meanwhile is replaced whole all the same.
    // keepOldIn: an old file that is replaced is first linked into that folder under the same name (in
    // place of any file of that name there), so that it can be put back; on a file system that gives no
    // file a second name (FAT, many network shares, a FUSE folder), or where the link fails for any
    // other reason a copy gets past, it is copied there instead, with its mode and times.
    // When it cannot be kept, nothing is replaced and the put fails.
    Put PutBytes(const std::string& name, std::string_view bytes, Sync sync, std::string* error = nullptr,
                 bool noOldFile = false, const Folder* keepOldIn = nullptr);
    // A copy of the file at `source` (a path) as the file `name`: copied by the kernel and replaced whole,
    // unless the file already has the same size and the same content, or is the source itself.
    Put PutCopy(const std::string& source, const std::string& name, Sync sync, std::string* error = nullptr,
                bool noOldFile = false, const Folder* keepOldIn = nullptr);

    // The whole content of the file `name`; nullopt when it cannot be read (or is a directory).
    std::optional<std::string> Read(const std::string& name) const;

    bool Remove(const std::string& name) const;
    // Moves the file `name` into the folder `to` under the same name, over any file of that name there;
    // false when it cannot (both folders on one file system).
    bool MoveInto(const std::string& name, const Folder& to) const;
    std::optional<FileIdentity> Identify(const std::string& name) const;
    // The stamp of the plain file `name` (see StampFile).
    std::optional<FileStamp> Stamp(const std::string& name) const;
    // The stamps of many files, in the order of the names.
    std::vector<std::optional<FileStamp>> StampAll(const std::vector<std::string>& names) const;
    // The folder's own stamp: its identity, and its times of change, which move whenever a name in it is
    // added, removed or renamed (the size says nothing of its content).
    std::optional<FileStamp> OwnStamp() const;

    // Removes the file kept for the next replacement now, rather than when the folder closes: after this,
    // only a new replacement changes the folder's names again.
    void DropSpare();

private:
    // Keeps the old file `name` (open as old, with its status) in keep before it is replaced: a link, or
    // a copy where a link fails for any reason a copy can get past; false with the reason in *error, which
    // names the file to be replaced.
    bool KeepOld(const std::string& name, int old, const struct stat& status, const Folder& keep,
                 std::string* error) const;

    std::string path_;
    int fd_ = -1;
    int openError_ = 0;  // why the folder did not open
    // A link into this folder failed where a copy could stand in: old files are kept here by copies from
    // then on.
    mutable std::atomic<bool> linksRefused_{false};
    // The file the last replacement left behind, filled by the next one; removed when the folder closes.
    WholeFileWriter::Spare spare_;
};

}  // namespace fv
