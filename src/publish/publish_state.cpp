// The publisher's state file: a fixed head, the entries, and a fingerprint of all that went before it.
#include "publish/publish_state.h"

#include <cstring>
#include <random>
#include <string_view>

#include "publish/input_hash.h"

namespace fv {

namespace {

constexpr std::string_view Magic = "folivex publish state 2\n";

void PutNumber(std::string& out, std::uint64_t n) { out.append(reinterpret_cast<const char*>(&n), sizeof n); }

// Reads the state's bytes in order; any read past the end makes the reader fail for good.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool Number(std::uint64_t& n) {
        if (bytes_.size() - at_ < sizeof n) return Fail();
        std::memcpy(&n, bytes_.data() + at_, sizeof n);
        at_ += sizeof n;
        return true;
    }
    bool Text(std::string& text, std::size_t size) {
        if (bytes_.size() - at_ < size) return Fail();
        text.assign(bytes_.data() + at_, size);
        at_ += size;
        return true;
    }
    std::size_t At() const { return at_; }

private:
    bool Fail() {
        at_ = bytes_.size();
        return false;
    }
    std::string_view bytes_;
    std::size_t at_ = 0;
};

std::uint64_t Checksum(std::string_view bytes) { return InputHash().Add(bytes).Value(); }

}  // namespace

PublishState PublishState::Read(const std::string& path, std::uint64_t identity) {
    PublishState state;
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes || bytes->size() < Magic.size() + 3 * sizeof(std::uint64_t) ||
        std::string_view(*bytes).substr(0, Magic.size()) != Magic)
        return state;
    const std::string_view body = std::string_view(*bytes).substr(0, bytes->size() - sizeof(std::uint64_t));
    std::uint64_t sum = 0;
    std::memcpy(&sum, bytes->data() + body.size(), sizeof sum);
    if (sum != Checksum(body)) return state;
    Reader in(body.substr(Magic.size()));
    std::uint64_t id = 0, count = 0;
    if (!in.Number(id) || id != identity || !in.Number(count) || count > body.size()) return state;
    state.entries_.reserve(std::size_t(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t size = 0, readable = 0, mirror = 0;
        std::string name;
        Entry e;
        if (!in.Number(size) || !in.Text(name, std::size_t(size)) || !in.Number(e.Inputs) ||
            !in.Number(e.Stamp.Size) || !in.Number(e.Stamp.ModifiedNs) || !in.Number(e.Stamp.ChangedNs) ||
            !in.Number(e.Stamp.Inode) || !in.Number(e.Stamp.Device) || !in.Number(readable) || !in.Number(mirror))
            return PublishState{};
        e.Stamp.Readable = readable != 0;
        e.InMirror = mirror != 0;
        state.entries_.emplace(std::move(name), e);
    }
    if (in.At() != body.size() - Magic.size()) return PublishState{};
    state.trusted_ = true;
    return state;
}

bool PublishState::Write(const std::string& path, std::uint64_t identity) const {
    std::string out(Magic);
    out.reserve(Magic.size() + 16 + entries_.size() * 96);
    PutNumber(out, identity);
    PutNumber(out, entries_.size());
    for (const auto& [name, e] : entries_) {
        PutNumber(out, name.size());
        out += name;
        for (std::uint64_t n : {e.Inputs, e.Stamp.Size, e.Stamp.ModifiedNs, e.Stamp.ChangedNs, e.Stamp.Inode,
                                e.Stamp.Device, std::uint64_t(e.Stamp.Readable), std::uint64_t(e.InMirror)})
            PutNumber(out, n);
    }
    PutNumber(out, Checksum(out));
    // Made again by the next whole run: no need to wait for the disk.
    return WriteWholeFile(path, out, nullptr, Sync::Regenerable);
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
