// The ledger of the files the program reads and writes back whole (a database, its settings, its flags,
// the last-use file): per file, whether its last read was whole and exact (writing back what was read
// gives the very bytes read) or the program wrote the file itself, and the file's stamp then. Every write
// of such a file goes through KeepingWrite below: a file there that the ledger does not know so (never
// read, read inexactly, or changed on disk since) has its bytes kept beside it before it is written over.
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/fs/file_stamp.h"
#include "platform/fs/whole_file_writer.h"

namespace fv {

class ReadLedger {
public:
    // The one ledger of the process.
    static ReadLedger& Shared();

    // A whole read of the file under path (the name as the reader was given it) opened the file in this
    // state. Every reader of whole files notes it as it opens one: the next NoteRead of that name stamps the
    // file as it was when its read began, so that a file written again after that (while the load went on,
    // or while a question waited) is never taken for the bytes read.
    void NoteOpenedForRead(const std::string& path, const FileStamp& stamp);
    // The file under path was read just now: exact when writing back what was read gives its bytes. Its
    // stamp is the one its read opened it with, or (for a read that noted none) the one it has now.
    void NoteRead(const std::string& path, bool exact);
    // The file under path was written just now by the program (its bytes are what it meant).
    void NoteWritten(const std::string& path) { NoteAsItIsNow(path); }
    // The bytes of the file under path were just kept whole under another name: writing over it loses
    // nothing now.
    void NoteKept(const std::string& path) { NoteAsItIsNow(path); }
    // Whether writing over path could lose bytes: a file is there, and the ledger does not know it as
    // read exactly (or written) with the stamp it has now.
    bool AtRisk(const std::string& path) const;
    // The stamp the file under path had when the ledger last noted it; nullopt when it never did.
    std::optional<FileStamp> Noted(const std::string& path) const;
    // Forgets every file (a test's fresh start).
    void Clear();

    // The key of a path: absolute, through any symbolic link to the file it names.
    static std::string Key(const std::string& path);

private:
    // Known exactly as the file is now; an earlier read's stamp of it is forgotten.
    void NoteAsItIsNow(const std::string& path);

    struct Entry {
        bool Exact = false;
        std::optional<FileStamp> Stamp;
    };
    mutable std::mutex lock_;
    std::map<std::string, Entry> files_;
    // The last reads opened, by the name given to the reader, newest last (a few: each read is noted
    // soon after it).
    std::deque<std::pair<std::string, FileStamp>> opened_;
};

// "path" + suffix, or with a number after the suffix (2, 3 ...) when that name is taken: the name a file's
// old bytes are kept under beside it, never over an earlier kept file.
std::string KeptBesideName(const std::string& path, const std::string& suffix);

// Keeps the bytes of the file under path as keptName (a whole copy, the original untouched) when the ledger
// says a write over it could lose them. True when nothing needed keeping or the copy is whole; *kept gets
// the name used (empty when nothing was kept), *error the reason of a failure.
bool KeepIfAtRisk(const std::string& path, const std::string& keptName, std::string* kept = nullptr,
                  std::string* error = nullptr);

// Makes the writer of path keep the file there beside it (as KeptBesideName(path, keepSuffix)) immediately
// before replacing it, when that file is not the one the ledger last noted (or, for a file it never noted,
// the one there now): a change made on disk after the file was read, or while the save asked or wrote, is
// kept, not written over. *kept (when given; it must live until the commit) gets the name used, and stays
// as it is when nothing was kept. A copy that fails abandons the write.
void KeepChangedBeforeReplacing(WholeFileWriter& writer, const std::string& path, const std::string& keepSuffix,
                                std::string* kept);

// Writes bytes as the whole new content of path (through the whole-file writer; owner-only when
// ownerOnly), first keeping a file there at risk as KeptBesideName(path, keepSuffix), and a file changed
// while it was written likewise (KeepChangedBeforeReplacing); the ledger then knows the file as written.
// *kept gets the name a file was kept under (the later one when both were).
bool KeepingWrite(const std::string& path, const std::string& bytes, const std::string& keepSuffix,
                  std::string* error = nullptr, bool ownerOnly = false, std::string* kept = nullptr);

}  // namespace fv
