// What the last whole run of the publisher left in its folder, kept for the next run in a small file in a
// folder of its own there: for each file it put or kept, the fingerprint of what the file is made from and the file's
// size as the run left it (in the publish folder, or in the mirror folder where an upload has moved it).
// A later run that finds the same fingerprint, the same size and no change of the file since the state was
// written (both its times before the state file's) knows the file is right without building or reading it
// again. So it does for a file that an upload has moved from the folder into the mirror folder since: the
// upload's copy keeps the time of change of the file it copied, so a copy made after the state (its status
// changed since) of bytes older than the state, of the recorded size, is the file the run left.
// The state also lists the names the publish folder and the mirror folder held when it was written, with
// the identity of each folder: a later run takes the list in place of listing a folder of thousands of
// files again while that folder has not changed since (see PublishOutput).
//
// Rules:
// - The file is written only at the end of a whole run, and taken away before a run writes anything: a run
//   that is cancelled, stopped or never ends leaves none, so whatever the file says is what a whole run
//   wrote and nothing since has been written by the publisher.
// - A file that is missing, cut, changed, of another layout, or written by another program build or for
//   another folder is no state at all: the run then compares every page as if there were none.
// - The state file is no output: it lives in a folder of the publish folder, and neither the upload (which
//   sends the folder's files, not its folders), nor the mirror folder, nor the clean-ups ever see it.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/fs/file_stamp.h"
#include "platform/fs/files.h"
#include "program/site_mirror.h"

namespace fv {

class PublishState {
public:
    // The state file, in a folder of its own in the publish folder.
    static constexpr const char* FolderName = PublisherStateFolderName;
    static constexpr const char* FileName = "publish-state";

    struct Entry {
        std::uint64_t Inputs = 0;  // the fingerprint of what the file is made from
        std::uint64_t Size = 0;    // the file's size as the run left it (a sized entry)
        bool Sized = false;        // else the file is only known to be there
        bool InMirror = false;     // the file is the mirror folder's copy (the upload took it)
    };

    // The names a folder held when the state was written, and which folder it was.
    struct Listing {
        bool Known = false;  // else nothing is said of the folder
        std::uint64_t Device = 0, Inode = 0;
        std::uint64_t Count = 0;
        // The entries as the file keeps them, one after another: a word (the name's length times two, plus
        // one for a directory), then the name's bytes.
        std::string Packed;

        void Add(std::string_view name, bool directory) {
            const std::uint64_t head = std::uint64_t(name.size()) * 2 + (directory ? 1 : 0);
            Packed.append(reinterpret_cast<const char*>(&head), sizeof head);
            Packed.append(name);
            ++Count;
        }
        // Calls each(name, directory) for every entry, in order.
        template <class Each>
        void ForEach(Each&& each) const {
            for (std::size_t at = 0; at + sizeof(std::uint64_t) <= Packed.size();) {
                std::uint64_t head = 0;
                std::memcpy(&head, Packed.data() + at, sizeof head);
                at += sizeof head;
                each(std::string_view(Packed).substr(at, std::size_t(head / 2)), (head & 1) != 0);
                at += std::size_t(head / 2);
            }
        }
    };
    enum class Place { Folder, Mirror };

    // The state in the file at path, for a run whose identity (the program build and the folder) is
    // `identity`; empty (Trusted false) when the file does not hold a whole state of that identity.
    static PublishState Read(const std::string& path, std::uint64_t identity);
    // The same from the file's bytes: any bytes that are not a whole state of that identity give an
    // empty state, whatever counts or lengths they claim.
    static PublishState FromBytes(std::string_view bytes, std::uint64_t identity);
    // Writes the entries as the whole new content of path; false when it cannot be written.
    bool Write(const std::string& path, std::uint64_t identity);
    // The file's bytes for the entries (FromBytes of them gives the same entries back).
    std::string Bytes(std::uint64_t identity);

    bool Trusted() const { return trusted_; }
    // A file is known by a fingerprint of its name (FolderNames::Key).
    const Entry* Find(std::uint64_t key) const;
    const Entry* Find(const std::string& name) const;
    // The last entry set for a file is the one that holds.
    void Set(std::uint64_t key, const Entry& entry);
    void Set(const std::string& name, const Entry& entry);
    std::size_t Size() const { return rows_.size(); }
    const Listing& Listed(Place place) const { return listings_[std::size_t(place)]; }
    void SetListed(Place place, Listing listing) { listings_[std::size_t(place)] = std::move(listing); }
    void Reserve(std::size_t n) { rows_.reserve(n); }

    // An entry as it is kept: the entries of a state read from its file are in the order of their keys.
    struct Row {
        std::uint64_t Key = 0;
        Entry Value;
        std::uint32_t Order = 0;  // the order of the sets, so that the last one holds
    };

private:
    // Puts the rows in the order of their keys, one a key (the last set).
    void Settle();

    std::vector<Row> rows_;
    std::array<Listing, 2> listings_;
    bool sorted_ = true;
    bool trusted_ = false;
};

// The identity of this program build (its file's stamp) and of the folder: a state written by another
// build, whose pages may be built otherwise, or for another folder, is not taken.
std::uint64_t PublishStateIdentity(const std::string& folder);

}  // namespace fv
