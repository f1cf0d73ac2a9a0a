// Names shortened to a width: named cases with their reasons, and a property over random names of ASCII,
// accented and CJK letters (replayable by seed): the result fits, is the name itself when it fits, else a
// start and an end of whole letters about one ellipsis; names that differ only in their last letters stay
// apart wherever the room holds those letters twice over.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "chart/name_shortening.h"
#include "platform/text/utf8.h"

namespace fv::testing {
namespace {

const std::string Ellipsis = "\u2026";

// A width of 1 a byte of ASCII, 2 for other letters (CJK letters are three bytes: 2 too), the ellipsis 1.
double Measure(const std::string& s) {
    double w = 0;
    for (char32_t c : DecodeUtf8(s)) w += c == U'\u2026' ? 1 : c < 0x80 ? 1 : 2;
    return w;
}

TEST(NameShortening, NamedCases) {
    struct Case { std::string name; double width; std::string want; const char* why; } cases[] = {
        {"Revenue 12", 10, "Revenue 12", "fits: whole"},
        {"Revenue of the region 12", 10, "Reven\u2026n 12", "the end keeps the number that tells it apart"},
        {"Revenue of the region 12", 2, "R\u2026", "room for one letter and the ellipsis"},
        {"Revenue of the region 12", 1, "", "no room for a letter"},
        {"ab cd ef gh ij", 8, "ab cd\u2026ij", "no blank beside the ellipsis"},
        {"\u6536\u5165\u6536\u5165\u6536\u5165\u6536 7", 8, "\u6536\u5165\u6536\u20267", "whole CJK letters"},
        {"\u6536\u5165\u6536\u5165 7", 3, "\u6536\u2026", "the end gives way to a first letter"},
        {"", 0, "", "an empty name"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShortenedName(c.name, c.width, Measure), c.want) << c.why;
    const Case startOnly[] = {
        {"Revenue of the region 12", 10, "Revenue o\u2026", "the start alone"}, {"Revenue of the region 12", 9, "Revenue\u2026", "no blank before the ellipsis"},
        {"Revenue of the region 12", 1, "", "no room for a letter"},
    };
    for (const Case& c : startOnly) EXPECT_EQ(ShortenedName(c.name, c.width, Measure, false), c.want) << c.why;
}

// A letter written with its marks is one letter: a shortened name never parts a base letter from the
// combining marks that follow it, nor the pieces of an emoji joined by a zero-width joiner, given a skin
// tone or a variation selector, nor the two halves of a flag. Over every width from none to the whole name.
TEST(NameShortening, KeepsEachLetterWithItsMarks) {
    struct Case { std::string name; const char* why; } cases[] = {
        {"Cre\u0300me bru\u0302le\u0301e 12", "combining accents after their letters"},
        {"Sales \U0001F468\u200D\U0001F469\u200D\U0001F467 family 3", "a family emoji joined by zero-width joiners (seen beside the depth axis)"},
        {"Team \U0001F44D\U0001F3FD\U0001F44D\U0001F3FD\U0001F44D\U0001F3FD 4", "thumbs up, each with its skin tone"},
        {"Flags \U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA\U0001F1EF\U0001F1F5 5", "flags, two regional letters each"},
        {"Hearts \u2764\uFE0F\u2764\uFE0F\u2764\uFE0F 6", "a heart with its emoji variation selector"},
    };
    // Code points that only ever continue the letter before them.
    auto continues = [](char32_t c) {
        return (c >= 0x300 && c <= 0x36F) || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF);
    };
    auto isRegional = [](char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; };
    for (const Case& c : cases) {
        const std::u32string name = DecodeUtf8(c.name);
        for (int width = 0; width <= int(Measure(c.name)); ++width) {
            SCOPED_TRACE(std::string(c.why) + ", width " + std::to_string(width));
            const std::string s = ShortenedName(c.name, width, Measure);
            const std::size_t at = s.find(Ellipsis);
            if (at == std::string::npos) continue;
            const std::u32string head = DecodeUtf8(s.substr(0, at)), tail = DecodeUtf8(s.substr(at + Ellipsis.size()));
            // The start ends where a letter ends: the name goes on with no mark, joiner or tone of its last letter.
            const char32_t afterHead = head.size() < name.size() ? name[head.size()] : 0;
            EXPECT_FALSE(continues(afterHead)) << "\"" << s << "\" leaves the start's last letter without its marks";
            EXPECT_FALSE(!head.empty() && head.back() == 0x200D) << "\"" << s << "\" ends its start with a joiner";
            // The end starts where a letter starts.
            EXPECT_FALSE(!tail.empty() && continues(tail.front())) << "\"" << s << "\" starts its end inside a letter";
            const std::size_t from = name.size() - tail.size();
            EXPECT_FALSE(from > 0 && name[from - 1] == 0x200D) << "\"" << s << "\" starts its end after a joiner";
            std::size_t regionals = 0;
            for (std::size_t i = from; i > 0 && isRegional(name[i - 1]); --i) ++regionals;
            EXPECT_FALSE(!tail.empty() && isRegional(tail.front()) && regionals % 2 == 1) << "\"" << s << "\" starts its end with half a flag";
            regionals = 0;
            for (std::size_t i = head.size(); i > 0 && isRegional(head[i - 1]); --i) ++regionals;
            EXPECT_FALSE(regionals % 2 == 1) << "\"" << s << "\" ends its start with half a flag";
        }
    }
}

TEST(NameShortening, RandomNamesFitAndStayApart) {
    const std::vector<std::string> letters = {"a", "Z", " ", "\u00e9", "\u00df", "\u6536", "\u5165", "-"};
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const int length = std::uniform_int_distribution(1, 80)(random);
        std::string stem = "Q";  // a name starts with a letter, not a blank
        for (int i = 1; i < length; ++i) stem += letters[std::uniform_int_distribution<std::size_t>(0, letters.size() - 1)(random)];
        const double width = std::uniform_int_distribution(0, 100)(random);
        std::set<std::string> shortened;
        const int count = 12;
        for (int k = 1; k <= count; ++k) {
            const std::string name = stem + "." + std::to_string(k);
            const std::string s = ShortenedName(name, width, Measure);
            EXPECT_TRUE(IsValidUtf8(s)) << s;
            if (Measure(name) <= width) {
                EXPECT_EQ(s, name) << "a name that fits stays whole";
                shortened.insert(s);
                continue;
            }
            if (s.empty()) continue;
            EXPECT_LE(Measure(s), width) << s;
            const std::size_t cut = s.find(Ellipsis);
            ASSERT_NE(cut, std::string::npos) << s;
            const std::string start = s.substr(0, cut), end = s.substr(cut + Ellipsis.size());
            EXPECT_EQ(name.rfind(start, 0), 0u) << "\"" << start << "\" starts " << name;
            EXPECT_TRUE(name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0)
                << "\"" << end << "\" ends " << name;
            EXPECT_FALSE(start.empty());
            EXPECT_TRUE(start.back() != ' ' && (end.empty() || end.front() != ' ')) << "no blank beside the ellipsis";
            shortened.insert(s);
        }
        // ".12" is 3 wide: with room for twice that, an ellipsis and a first letter, every number stays.
        if (width >= 2 * 3 + 1 + 2 + 1) EXPECT_EQ(int(shortened.size()), count) << "the names stay apart at width " << width;
    }
}

}  // namespace
}  // namespace fv::testing
