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
        // A last scramble, so that fingerprints that differ in one word differ in all their bits.
        std::uint64_t h = state_ ^ (state_ >> 31);
        h *= 0x94d049bb133111ebULL;
        return h ^ (h >> 29);
    }

private:
    void Mix(std::uint64_t word) {
        state_ ^= word + 0x9e3779b97f4a7c15ULL;
        state_ *= 0xbf58476d1ce4e5b9ULL;
        state_ ^= state_ >> 27;
        state_ = (state_ << 17 | state_ >> 47) * 0x2545f4914f6cdd1dULL;
    }
    std::uint64_t state_ = 0x6a09e667f3bcc908ULL;
};

}  // namespace fv
