// The publisher's state file: a fixed head, the entries, and a fingerprint of all that went before it.
#include "publish/publish_state.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <string_view>

#include "publish/folder_names.h"
#include "publish/input_hash.h"

namespace fv {

namespace {

constexpr std::string_view Magic = "folivex publish state 6\n";

void PutNumber(std::string& out, std::uint64_t n) { out.append(reinterpret_cast<const char*>(&n), sizeof n); }

std::uint64_t Checksum(std::string_view bytes) { return InputHash().Add(bytes).Value(); }

}  // namespace

namespace {

// A row on disk: the key, the flags and the inputs, then for a sized entry the size.
constexpr std::uint64_t SizedFlag = 1, InMirrorFlag = 2;
constexpr std::size_t Word = sizeof(std::uint64_t);
// A listing on disk, after the rows, one for the folder and one for the mirror folder: a word that says
// whether it is known; for a known one the device, the inode and the count of entries, then the entries
// (Listing::Packed).
constexpr std::uint64_t KnownFlag = 1;

// A name that can stand in a folder: no path, no parent, nothing past a name's longest.
bool IsEntryName(std::string_view name) {
    return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

}  // namespace

const PublishState::Entry* PublishState::Find(std::uint64_t key) const {
    if (sorted_) {
        const auto at = std::lower_bound(rows_.begin(), rows_.end(), key, [](const Row& r, std::uint64_t k) { return r.Key < k; });
        return at != rows_.end() && at->Key == key ? &at->Value : nullptr;
    }
    const Row* found = nullptr;
    for (const Row& r : rows_)
        if (r.Key == key) found = &r;
    return found ? &found->Value : nullptr;
}

const PublishState::Entry* PublishState::Find(const std::string& name) const { return Find(FolderNames::Key(name)); }

void PublishState::Set(std::uint64_t key, const Entry& entry) {
    // A run sets each file's entry once or a few times: the rows are put in order when written.
    rows_.push_back(Row{key, entry, std::uint32_t(rows_.size())});
    sorted_ = false;
}

void PublishState::Set(const std::string& name, const Entry& entry) { Set(FolderNames::Key(name), entry); }

void PublishState::Settle() {
    if (sorted_) return;
    std::sort(rows_.begin(), rows_.end(),
              [](const Row& a, const Row& b) { return a.Key != b.Key ? a.Key < b.Key : a.Order > b.Order; });
    rows_.erase(std::unique(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) { return a.Key == b.Key; }),
                rows_.end());
    sorted_ = true;
}

PublishState PublishState::Read(const std::string& path, std::uint64_t identity) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    return bytes ? FromBytes(*bytes, identity) : PublishState{};
}

PublishState PublishState::FromBytes(std::string_view bytes, std::uint64_t identity) {
    PublishState state;
    constexpr std::size_t Head = Magic.size() + 2 * Word;
    if (bytes.size() < Head + Word || bytes.substr(0, Magic.size()) != Magic) return state;
    const std::string_view body = bytes.substr(0, bytes.size() - Word);
    std::uint64_t sum = 0, id = 0, count = 0;
    std::memcpy(&sum, bytes.data() + body.size(), Word);
    std::memcpy(&id, body.data() + Magic.size(), Word);
    std::memcpy(&count, body.data() + Magic.size() + Word, Word);
    // Every row takes three words at least: a count beyond that is no state, whatever the rest says.
    if (id != identity || count > (body.size() - Head) / (3 * Word) || sum != Checksum(body)) return state;
    state.rows_.resize(std::size_t(count));
    std::size_t at = Head;
    const auto next = [&](std::uint64_t& n) {
        if (body.size() - at < Word) return false;
        std::memcpy(&n, body.data() + at, Word);
        at += Word;
        return true;
    };
    for (Row& row : state.rows_) {
        std::uint64_t flags = 0;
        if (!next(row.Key) || !next(flags) || !next(row.Value.Inputs)) return PublishState{};
        if (flags & ~(SizedFlag | InMirrorFlag)) return PublishState{};
        row.Value.InMirror = (flags & InMirrorFlag) != 0;
        row.Value.Sized = (flags & SizedFlag) != 0;
        if (row.Value.Sized && !next(row.Value.Size)) return PublishState{};
    }
    for (Listing& listing : state.listings_) {
        std::uint64_t known = 0;
        if (!next(known) || known > KnownFlag) return PublishState{};
        if (!known) continue;
        listing.Known = true;
        if (!next(listing.Device) || !next(listing.Inode) || !next(listing.Count)) return PublishState{};
        // Every entry takes a word and a byte at least.
        if (listing.Count > (body.size() - at) / (Word + 1)) return PublishState{};
        const std::size_t first = at;
        for (std::uint64_t k = 0; k < listing.Count; ++k) {
            std::uint64_t head = 0;
            if (!next(head) || head / 2 > body.size() - at ||
                !IsEntryName(std::string_view(body).substr(at, std::size_t(head / 2))))
                return PublishState{};
            at += std::size_t(head / 2);
        }
        listing.Packed.assign(body.data() + first, at - first);
    }
    if (at != body.size()) return PublishState{};
    // A state written by this program is in order; any other is not one.
    for (std::size_t i = 1; i < state.rows_.size(); ++i)
        if (state.rows_[i - 1].Key >= state.rows_[i].Key) return PublishState{};
    state.trusted_ = true;
    return state;
}

std::string PublishState::Bytes(std::uint64_t identity) {
    Settle();
    std::string out;
    std::size_t size = Magic.size() + 3 * Word + rows_.size() * 4 * Word;
    for (const Listing& listing : listings_) size += listing.Packed.size();
    out.reserve(size + 8 * Word);
    out.append(Magic);
    PutNumber(out, identity);
    PutNumber(out, rows_.size());
    for (const Row& r : rows_) {
        const Entry& e = r.Value;
        PutNumber(out, r.Key);
        PutNumber(out, (e.Sized ? SizedFlag : 0) | (e.InMirror ? InMirrorFlag : 0));
        PutNumber(out, e.Inputs);
        if (e.Sized) PutNumber(out, e.Size);
    }
    for (const Listing& listing : listings_) {
        PutNumber(out, listing.Known ? KnownFlag : 0);
        if (!listing.Known) continue;
        PutNumber(out, listing.Device);
        PutNumber(out, listing.Inode);
        PutNumber(out, listing.Count);
        out.append(listing.Packed);
    }
    PutNumber(out, Checksum(out));
    return out;
}

bool PublishState::Write(const std::string& path, std::uint64_t identity) {
    // Made again by the next whole run: no need to wait for the disk.
    return WriteWholeFile(path, Bytes(identity), nullptr, Sync::Regenerable);
}

std::uint64_t PublishStateIdentity(const std::string& folder) {
    InputHash id;
    id.Add(Magic).Add(folder);
    if (const std::optional<FileStamp> program = StampFile("/proc/self/exe")) {
        id.Add(program->Size).Add(program->ModifiedNs).Add(program->Inode).Add(program->Device);
    } else {
        // Without the build's stamp no state can be trusted: each run gets an identity of its own.
        id.Add(std::uint64_t(std::random_device{}()) << 32 | std::random_device{}());
    }
    return id.Value();
}

}  // namespace fv
