// Whole-file writes that never leave a half-written file behind: the new content goes into a temporary
// file beside the old one, which it replaces only when whole; with the seam where tests make a step fail.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace fv {

// How far a written file is made safe. Both replace the old file only by renaming a complete new one
// over it; Durable also syncs the new one to the disk first, which a file that can be made again from the
// database (a published page, a copied picture) does not need.
enum class Sync { Durable, Regenerable };

// Writes bytes as the whole new content of path: into a temporary file beside it, flushed and synced,
// then renamed over the old file. Where there is no old file yet, the new one is made without a name (on
// file systems that allow it) and linked in when whole. On any failure the old file is untouched, the
// temporary file is gone and the reason is in *error (when given). A path that is a symbolic link has the
// file it names written, and stays a link.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string* error = nullptr,
                    Sync sync = Sync::Durable);

// The same for a file that holds a secret (a password): the new file can be read and written by its owner
// only (mode 0600), whatever mode the file it replaces had. The mode is set before any byte is written.
bool WritePrivateFile(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// The same, written piece by piece through a buffer: nothing replaces the old file until Commit succeeds,
// and a writer destroyed without Commit leaves the old file as it was.
class WholeFileWriter {
public:
    explicit WholeFileWriter(const std::string& path, Sync sync = Sync::Durable);
    // The file `name` of the directory open as folderFd: the temporary file is made and renamed relative
    // to that handle, so that writing many files into one folder walks its path only once. replacedMode is
    // the mode of the file being replaced when the caller has already looked (NoOldFile when there is
    // none); LookUpMode makes the writer look itself.
    static constexpr int LookUpMode = -1, NoOldFile = -2;
    // A file of the folder that writers pass on to one another (see Folder). A writer replacing an old
    // file takes the spare as its temporary file, emptied, in place of making a new one; an exchange
    // leaves the file it replaced there for the next writer. Writing many files over their old ones then
    // neither frees an inode nor takes a new one for each. Only a plain file of ours with no other name is
    // taken; anything else found there is removed and a new temporary file made. The spare is written
    // over and then cut to its new length.
    struct Spare {
        std::string Name;  // empty: none
    };
    WholeFileWriter(int folderFd, const std::string& name, Sync sync, int replacedMode = LookUpMode,
                    Spare* spare = nullptr);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Makes the new file readable and writable by its owner only (mode 0600) in place of the old file's
    // mode; called before any byte is written.
    void MakeOwnerOnly();
    void Write(std::string_view bytes);
    // Appends the rest of an open file, from its position to its end: copied by the kernel from file to
    // file where the file systems allow it, through the buffer otherwise, and never read whole into memory.
    void CopyFrom(int sourceFd);
    // A check Commit makes when the new file is whole and synced, immediately before it replaces the old
    // one: false (with the reason) abandons the write and leaves the old file as it is.
    void BeforeReplacing(std::function<bool(std::string* error)> check) { beforeReplacing_ = std::move(check); }
    // Flushes, syncs and renames over the old file; false (with the reason) when anything failed.
    bool Commit(std::string* error = nullptr);

    static constexpr std::size_t BufferSize = 65536;

private:
    void Open(int replacedMode);
    std::string TemporaryName() const;
    bool OpenUnnamed();
    bool LinkUnnamed(int fd);
    bool TakeSpare();
    bool PutInPlace();
    void Flush();
    void Abandon();
    std::string path_, tmp_, error_, buffer_;  // tmp_ empty while the new file has no name
    int dirFd_;
    int fd_ = -1;
    bool replacing_ = false;  // an old file was there when the writer began
    Sync sync_;
    Spare* spare_ = nullptr;
    off_t spareSize_ = 0;  // the length of the spare taken, which the new content may not reach
    std::function<bool(std::string*)> beforeReplacing_;
};

// A seam for tests of what a full or failing disk does: the nth call from now (counted from 1) of one
// step of the whole-file writer fails with the given errno, as the system call would. Every step kind
// counts on its own, and only the calls for files whose name contains nameContains (every file when it is
// empty); a fault fires once, or, when lasting, on every such call from the nth on (a file system that
// refuses the step). Open: making the new (temporary) file; Write: writing bytes into it; Copy: copying a
// file's bytes into it; Finish: syncing it and putting it in place; Link: giving an old file that is about
// to be replaced a second name, to keep it (Folder's puts); MakeFolder: making a folder (MakeDirectory).
enum class WriteStep { Open, Write, Copy, Finish, Link, MakeFolder };
void InjectWriteFault(WriteStep step, int nth, int error, const std::string& nameContains = {}, bool lasting = false);
// True, with errno set to the fault's, when this call of the step for the file at path is one a test asked
// to fail: for the writers of other files that take part in the seam.
bool WriteFaultInjected(WriteStep step, const std::string& path);
// Drops every fault not yet fired.
void ClearWriteFaults();

// The process whose whole-file writer named a file so ("<name>.tmp<process id>-<number>": a file while it
// is written, or an old one kept for the next write); nullopt for any other name. Such a file is no file of
// the folder's own, and one whose process has ended was left by a write that never finished.
std::optional<int> WriterTemporaryOwner(std::string_view name);

// What a copy's time of last change is: the time of the copy, or the source's (the copy then says that its
// bytes are the source's as they were last changed).
enum class CopyTime { New, Kept };
// Copies a file over any existing destination (replaced whole, as WriteWholeFile does), by the kernel.
// A copy whose time could not be set keeps the time of the copy, and still counts as made.
bool CopyFileBytes(const std::string& from, const std::string& to, std::string* error = nullptr,
                   Sync sync = Sync::Durable, CopyTime time = CopyTime::New);

}  // namespace fv
