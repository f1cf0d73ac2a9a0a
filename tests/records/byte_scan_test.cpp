// Finding the next byte that matters: the same answer as a look at one byte after another, for every
// start and every length round the steps of 16 bytes the search takes.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace fv
