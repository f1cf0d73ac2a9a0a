// Names shortened to a width, from both ends.
#include "chart/name_shortening.h"

#include <cstddef>
#include <vector>

#include "platform/text/utf8.h"

namespace fv {

namespace {

const std::string Ellipsis = "\u2026";

// Code points that only continue the letter before them: combining marks (Latin, Hebrew and Arabic points
// among them), variation selectors, emoji skin tones and tags, and the zero-width joiner.
bool ContinuesLetter(char32_t c) {
    return (c >= 0x300 && c <= 0x36F) || (c >= 0x483 && c <= 0x489) || (c >= 0x591 && c <= 0x5BD) || c == 0x5BF ||
           c == 0x5C1 || c == 0x5C2 || c == 0x5C4 || c == 0x5C5 || c == 0x5C7 || (c >= 0x610 && c <= 0x61A) ||
           (c >= 0x64B && c <= 0x65F) || c == 0x670 || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           c == 0x200D || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) ||
           (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F) || (c >= 0xE0100 && c <= 0xE01EF);
}

bool RegionalLetter(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// The byte offsets where the letters of the line start, and its end. A letter is a code point with the marks,
// tone and selectors that follow it, with what a zero-width joiner joins to it, and a flag is two regional
// letters; a byte that starts no well-formed sequence stands as a letter of its own, so nothing is ever cut
// inside a sequence.
std::vector<std::size_t> CharacterStarts(const std::string& line) {
    std::vector<std::size_t> at;
    char32_t last = 0;
    int regionals = 0;  // the regional letters the current letter holds
    for (std::size_t i = 0; i < line.size();) {
        char32_t c = 0;
        const std::size_t n = DecodeUtf8Char(line, i, c);
        const bool joined = n && !at.empty() &&
                            (ContinuesLetter(c) || last == 0x200D || (RegionalLetter(c) && regionals == 1));
        if (!joined) at.push_back(i), regionals = 0;
        if (n && RegionalLetter(c)) ++regionals;
        last = n ? c : 0;
        i += n ? n : 1;
    }
    at.push_back(line.size());
    return at;
}

std::string TrimmedEnd(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string TrimmedStart(std::string s) {
    std::size_t k = 0;
    while (k < s.size() && s[k] == ' ') ++k;
    return s.substr(k);
}

}  // namespace

std::string ShortenedName(const std::string& line, double width, const TextMeasure& measure, bool keepEnd) {
    if (measure(line) <= width) return line;
    const std::vector<std::size_t> at = CharacterStarts(line);
    const std::size_t letters = at.size() - 1;
    auto head = [&](std::size_t n) { return TrimmedEnd(line.substr(0, at[n])); };
    auto tail = [&](std::size_t n) { return TrimmedStart(line.substr(at[letters - n])); };
    // The widest end (in whole characters) within half the room beside the ellipsis; then the widest start
    // that fits beside both. Widths grow with the count of characters, so both are found by halving.
    const double ellipsis = measure(Ellipsis);
    const double half = keepEnd ? (width - ellipsis) / 2 : -1;
    std::size_t low = 0, high = letters;
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (measure(tail(mid)) <= half) low = mid;
        else high = mid - 1;
    }
    // The start has at least its first character: the end gives way to it where the room is that small.
    for (std::size_t endLetters = low;; --endLetters) {
        const std::string end = tail(endLetters);
        std::size_t first = 0, last = letters - endLetters;  // the start and the end never share a character
        while (first < last) {
            const std::size_t mid = (first + last + 1) / 2;
            if (measure(head(mid) + Ellipsis + end) <= width) first = mid;
            else last = mid - 1;
        }
        const std::string start = head(first);
        if (!start.empty()) return start + Ellipsis + end;
        if (endLetters == 0) return {};  // not even the first character fits beside the ellipsis
    }
}

}  // namespace fv
