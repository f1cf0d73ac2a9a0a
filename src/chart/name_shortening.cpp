// Names shortened to a width, from both ends.
#include "chart/name_shortening.h"

#include <cstddef>
#include <vector>

#include "platform/text/utf8.h"

namespace fv {

namespace {

const std::string Ellipsis = "\u2026";

// The byte offsets where the characters of the line start, and its end; a byte that starts no well-formed
// sequence stands as a character of its own, so nothing is ever cut inside a sequence.
std::vector<std::size_t> CharacterStarts(const std::string& line) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < line.size();) {
        at.push_back(i);
        char32_t c = 0;
        const std::size_t n = DecodeUtf8Char(line, i, c);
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
