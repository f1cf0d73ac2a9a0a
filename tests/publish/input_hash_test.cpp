// The fingerprint of a page's inputs tells apart every change a page can see: a byte changed anywhere in
// a piece, long or short, the same bytes cut into other pieces, and pieces in another order.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "publish/input_hash.h"

namespace fv {
namespace {

std::uint64_t Of(const std::vector<std::string>& pieces) {
    InputHash h;
    for (const std::string& piece : pieces) h.Add(piece);
    return h.Value();
}

std::string Text(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += char('a' + (i * 7) % 26);
    return s;
}

TEST(InputHash, EveryByteOfAPieceCounts) {
    // Lengths around the four-word blocks long pieces go through, and a memo's length.
    for (std::size_t length : {1u, 7u, 8u, 31u, 32u, 33u, 64u, 100u, 301u}) {
        const std::string base = Text(length);
        std::set<std::uint64_t> seen = {Of({"before", base, "after"})};
        for (std::size_t at = 0; at < length; ++at) {
            std::string changed = base;
            changed[at] = char(changed[at] ^ 0x20);
            EXPECT_TRUE(seen.insert(Of({"before", changed, "after"})).second) << "length " << length << ", byte " << at;
        }
        EXPECT_EQ(Of({"before", base, "after"}), Of({"before", base, "after"})) << "the same inputs, the same fingerprint";
    }
}

TEST(InputHash, TheCutAndTheOrderOfPiecesCount) {
    const std::string a = Text(40), b = Text(96);
    // (pieces, other pieces, why they must differ)
    const struct {
        std::vector<std::string> one, other;
        const char* why;
    } cases[] = {
        {{a + b}, {a, b}, "one piece against the same bytes in two"},
        {{a.substr(0, 39), a.substr(39) + b}, {a, b}, "the cut moved by one byte"},
        {{a, b}, {b, a}, "two long pieces swapped"},
        {{b.substr(32, 32) + b.substr(0, 32) + b.substr(64)}, {b}, "two blocks of a long piece swapped"},
        {{a, ""}, {a}, "an empty piece added"},
        {{std::string(64, '\0')}, {std::string(63, '\0')}, "zero bytes, one fewer"},
    };
    for (const auto& c : cases) EXPECT_NE(Of(c.one), Of(c.other)) << c.why;
}

}  // namespace
}  // namespace fv
