// The ledger of files read and written back whole, and the write that keeps what it does not know.
#include "platform/fs/read_ledger.h"

#include <climits>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include <sys/stat.h>

#include "platform/fs/files.h"
#include "platform/fs/whole_file_writer.h"

namespace fv {

namespace {

// What says that a file's bytes are as they were: its identity, size, and the last change of its bytes and
// of its status. The time of the last write can be put back by anyone; the time of the last change cannot,
// and every write moves it.
bool SameBytes(const FileStamp& a, const FileStamp& b) {
    return a.Size == b.Size && a.ModifiedNs == b.ModifiedNs && a.ChangedNs == b.ChangedNs && a.Inode == b.Inode &&
           a.Device == b.Device;
}

// Whether anything is under name, a symbolic link that names nothing or only itself included.
bool NameTaken(const std::string& name) {
    struct stat st {};
    return ::lstat(name.c_str(), &st) == 0;
}

}  // namespace

ReadLedger& ReadLedger::Shared() {
    static ReadLedger ledger;
    return ledger;
}

std::string ReadLedger::Key(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved)) return resolved;
    return !path.empty() && path[0] == PathSeparator ? path : JoinPath(CurrentDirectory(), path);
}

void ReadLedger::NoteOpenedForRead(const std::string& path, const FileStamp& stamp) {
    constexpr std::size_t Remembered = 32;
    std::lock_guard<std::mutex> guard(lock_);
    if (opened_.size() == Remembered) opened_.pop_front();
    opened_.emplace_back(path, stamp);
}

void ReadLedger::NoteRead(const std::string& path, bool exact) {
    std::optional<FileStamp> stamp;
    {
        std::lock_guard<std::mutex> guard(lock_);
        for (auto it = opened_.rbegin(); it != opened_.rend(); ++it) {
            if (it->first != path) continue;
            stamp = it->second;
            opened_.erase(std::next(it).base());
            break;
        }
    }
    if (!stamp) stamp = StampFile(path);
    Entry entry{exact, stamp};
    const std::string key = Key(path);
    std::lock_guard<std::mutex> guard(lock_);
    files_[key] = entry;
}

void ReadLedger::NoteAsItIsNow(const std::string& path) {
    Entry entry{true, StampFile(path)};
    const std::string key = Key(path);
    std::lock_guard<std::mutex> guard(lock_);
    std::erase_if(opened_, [&](const auto& read) { return read.first == path; });
    files_[key] = entry;
}

bool ReadLedger::AtRisk(const std::string& path) const {
    const std::optional<FileStamp> now = StampFile(path);
    if (!now) return false;  // no plain file: nothing there, or a folder the writer refuses to write over
    if (now->Size == 0) return false;          // an empty file holds no bytes to lose
    const std::string key = Key(path);
    std::lock_guard<std::mutex> guard(lock_);
    const auto it = files_.find(key);
    return it == files_.end() || !it->second.Exact || !it->second.Stamp || !SameBytes(*it->second.Stamp, *now);
}

std::optional<FileStamp> ReadLedger::Noted(const std::string& path) const {
    const std::string key = Key(path);
    std::lock_guard<std::mutex> guard(lock_);
    const auto it = files_.find(key);
    return it == files_.end() ? std::nullopt : it->second.Stamp;
}

void ReadLedger::Clear() {
    std::lock_guard<std::mutex> guard(lock_);
    files_.clear();
    opened_.clear();
}

std::string KeptBesideName(const std::string& path, const std::string& suffix) {
    std::string name = path + suffix;
    for (int n = 2; NameTaken(name); ++n) name = path + suffix + std::to_string(n);
    return name;
}

bool KeepIfAtRisk(const std::string& path, const std::string& keptName, std::string* kept, std::string* error) {
    if (kept) kept->clear();
    if (!ReadLedger::Shared().AtRisk(path)) return true;
    // Kept with its own time of last change: the copy says when its bytes were last written.
    if (!CopyFileBytes(path, keptName, error, Sync::Durable, CopyTime::Kept)) return false;
    ReadLedger::Shared().NoteKept(path);
    if (kept) *kept = keptName;
    return true;
}

void KeepChangedBeforeReplacing(WholeFileWriter& writer, const std::string& path, const std::string& keepSuffix,
                                std::string* kept) {
    std::optional<FileStamp> seen = ReadLedger::Shared().Noted(path);
    if (!seen) seen = StampFile(path);
    writer.BeforeReplacing([path, keepSuffix, kept, seen](std::string* error) {
        const std::optional<FileStamp> now = StampFile(path);
        if (!now || now->Size == 0 || (seen && SameBytes(*seen, *now))) return true;
        const std::string name = KeptBesideName(path, keepSuffix);
        if (!CopyFileBytes(path, name, error, Sync::Durable, CopyTime::Kept)) return false;
        ReadLedger::Shared().NoteKept(path);
        if (kept) *kept = name;
        return true;
    });
}

bool KeepingWrite(const std::string& path, const std::string& bytes, const std::string& keepSuffix,
                  std::string* error, bool ownerOnly, std::string* kept) {
    if (kept) kept->clear();
    if (ReadLedger::Shared().AtRisk(path) && !KeepIfAtRisk(path, KeptBesideName(path, keepSuffix), kept, error))
        return false;
    WholeFileWriter writer(path, Sync::Durable);
    if (ownerOnly) writer.MakeOwnerOnly();
    writer.Write(bytes);
    KeepChangedBeforeReplacing(writer, path, keepSuffix, kept);
    if (!writer.Commit(error)) return false;
    ReadLedger::Shared().NoteWritten(path);
    return true;
}

}  // namespace fv
