// A 64-bit fingerprint of what a published file is made from. Each piece added counts with its length, so
// that "ab" + "c" and "a" + "bc" give different fingerprints; numbers count as their eight bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace fv {

class InputHash {
public:
    InputHash& Add(std::string_view bytes) {
        Mix(bytes.size());
        std::size_t at = 0;
        // Long pieces go four words at a time into four lanes of their own, which the processor works
        // on side by side; the words left over and the numbers go into the first.
        for (; at + 32 <= bytes.size(); at += 32) {
            wide_ = true;
            std::uint64_t word[4];
            std::memcpy(word, bytes.data() + at, 32);
            for (int k = 0; k < 4; ++k) lane_[k] = Mixed(lane_[k], word[k]);
        }
        for (; at + 8 <= bytes.size(); at += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + at, 8);
            Mix(word);
        }
        if (at < bytes.size()) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes.data() + at, bytes.size() - at);
            Mix(word);
        }
        return *this;
    }
    InputHash& Add(std::uint64_t number) {
        Mix(number);
        return *this;
    }
    std::uint64_t Value() const {
        // The lanes folded into the first (when a long piece used them), then a last scramble, so that
        // fingerprints that differ in one word differ in all their bits.
        std::uint64_t h = lane_[0];
        if (wide_)
            for (int k = 1; k < 4; ++k) h = Mixed(h, lane_[k]);
        h ^= h >> 31;
        h *= 0x94d049bb133111ebULL;
        return h ^ (h >> 29);
    }

private:
    static std::uint64_t Mixed(std::uint64_t state, std::uint64_t word) {
        state ^= word + 0x9e3779b97f4a7c15ULL;
        state *= 0xbf58476d1ce4e5b9ULL;
        state ^= state >> 27;
        return (state << 17 | state >> 47) * 0x2545f4914f6cdd1dULL;
    }
    void Mix(std::uint64_t word) { lane_[0] = Mixed(lane_[0], word); }
    bool wide_ = false;
    std::uint64_t lane_[4] = {0x6a09e667f3bcc908ULL, 0xbb67ae8584caa73bULL, 0x3c6ef372fe94f82bULL, 0xa54ff53a5f1d36f1ULL};
};

}  // namespace fv
