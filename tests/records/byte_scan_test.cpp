// Finding the next byte that matters: the same answer as a look at one byte after another, for every
// start and every length round the steps of 16 bytes the search takes.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "records/byte_scan.h"

namespace fv {
namespace {

std::size_t OneByOne(const std::string& s, std::size_t from, const std::string& wanted) {
    while (from < s.size() && wanted.find(s[from]) == std::string::npos) ++from;
    return from;
}

TEST(ByteScan, FindsTheFirstWantedByteWhereverItStands) {
    for (std::size_t length = 0; length <= 200; ++length) {
        for (std::size_t at = 0; at <= length; at += (at < 20 || at + 20 > length) ? 1 : 7) {
            // One wanted byte at `at` (none when at == length), another further on.
            std::string s(length, 'x');
            if (at < length) s[at] = "\t\r\"q"[at % 4];
            if (at + 70 < length) s[at + 70] = '\t';
            for (std::size_t from : {std::size_t(0), at / 2, at}) {
                EXPECT_EQ(FirstOfFour(s.data(), from, length, '\t', '\r', '"', 'q'), OneByOne(s, from, "\t\r\"q"))
                    << "length " << length << ", byte at " << at << ", from " << from;
                EXPECT_EQ(FirstOfThree(s.data(), from, length, '\t', '\r', '"'), OneByOne(s, from, "\t\r\""))
                    << "length " << length << ", byte at " << at << ", from " << from;
            }
        }
    }
}

std::size_t FirstBelowSpaceOneByOne(const std::string& s, std::size_t from, bool skipTab) {
    for (; from < s.size(); ++from) {
        const auto c = static_cast<unsigned char>(s[from]);
        if (c < 0x20 && !(skipTab && c == '\t')) break;
    }
    return from;
}

// Bytes on both sides of 0x20 and of 0x80 (the signed edge a plain compare would get wrong), TAB among
// them, at every length round the 16-byte steps: the same answer as one byte after another. Seeded.
TEST(ByteScan, FindsTheFirstByteBelowASpaceAsOneByteAfterAnother) {
    std::mt19937 rng(5);
    const std::string alphabet = std::string("\t\r\n\x01\x1f\x20\x7f\x80\xc3\xff") + "ab\"";
    for (int run = 0; run < 4000; ++run) {
        const std::size_t length = rng() % 70;
        // Mostly ordinary letters, so that the first hit falls anywhere in the buffer.
        std::string s(length, 'x');
        for (char& c : s)
            if (rng() % 6 == 0) c = alphabet[rng() % alphabet.size()];
        const std::size_t from = length ? rng() % (length + 1) : 0;
        for (bool skipTab : {false, true})
            ASSERT_EQ(FirstBelowSpace(s.data(), from, length, skipTab), FirstBelowSpaceOneByOne(s, from, skipTab))
                << "run " << run << ", from " << from << ", skipTab " << skipTab;
    }
}

}  // namespace
}  // namespace fv
