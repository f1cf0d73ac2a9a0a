// The ledger of the files the program reads and writes back whole (a database, its settings, its flags,
// the last-use file): per file, whether its last read was whole and exact (writing back what was read
// gives the very bytes read) or the program wrote the file itself, and the file's stamp then. Every write
// of such a file goes through KeepingWrite below: a file there that the ledger does not know so (never
// read, read inexactly, or changed on disk since) has its bytes kept beside it before it is written over.
#pragma once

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

    // The file under path was read just now: exact when writing back what was read gives its bytes.
    void NoteRead(const std::string& path, bool exact);
    // The file under path was written just now by the program (its bytes are what it meant).
    void NoteWritten(const std::string& path) { NoteRead(path, true); }
    // The bytes of the file under path were just kept whole under another name: writing over it loses
    // nothing now.
    void NoteKept(const std::string& path) { NoteRead(path, true); }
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
    struct Entry {
        bool Exact = false;
        std::optional<FileStamp> Stamp;
    };
    mutable std::mutex lock_;
    std::map<std::string, Entry> files_;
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
