// The run's names in a flat table of fingerprints, probed in a row from the slot the fingerprint picks.
#include "publish/folder_names.h"

#include <algorithm>

#include "publish/input_hash.h"

namespace fv {

std::uint64_t FolderNames::Key(std::string_view name) { return InputHash().Add(name).Value(); }

void FolderNames::Reserve(std::size_t n) {
    names_.reserve(n);
    keys_.reserve(n);
    marks_.reserve(n);
    std::size_t size = 16;
    while (size < 2 * n) size *= 2;
    if (size <= slots_.size()) return;
    slots_.assign(size, -1);
    const std::size_t mask = size - 1;
    for (std::size_t k = 0; k < keys_.size(); ++k) {
        std::size_t at = std::size_t(keys_[k]) & mask;
        while (slots_[at] >= 0) at = (at + 1) & mask;
        slots_[at] = std::int32_t(k);
    }
}

void FolderNames::Grow() { Reserve(std::max<std::size_t>(64, 2 * names_.size() + 1)); }

int FolderNames::Slot(std::string_view name, std::uint64_t key) const {
    // The slot that holds the name, or the empty slot where it would go.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = std::size_t(key) & mask;; at = (at + 1) & mask) {
        const std::int32_t n = slots_[at];
        if (n < 0 || (keys_[std::size_t(n)] == key && names_[std::size_t(n)] == name)) return int(at);
    }
}

int FolderNames::Find(std::string_view name) const {
    if (names_.empty()) return -1;
    return slots_[std::size_t(Slot(name, Key(name)))];
}

int FolderNames::Add(std::string_view name) {
    // At most half the slots in use keeps the rows of probes short.
    if (2 * (names_.size() + 1) > slots_.size()) Grow();
    const std::uint64_t key = Key(name);
    const int at = Slot(name, key);
    if (slots_[std::size_t(at)] >= 0) return slots_[std::size_t(at)];
    const int n = int(names_.size());
    names_.emplace_back(name);
    keys_.push_back(key);
    marks_.push_back(0);
    slots_[std::size_t(at)] = n;
    return n;
}

}  // namespace fv
