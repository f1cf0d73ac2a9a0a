// Texts of lines that end in CR LF (settings files, the last-use file) compared line by line: a failure
// names each line that differs, with its number and both sides, rather than only two whole texts.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace fv::testing {

// The lines of a text whose lines end in CR LF; a last line without its CR LF is a line too.
inline std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    if (at < text.size()) lines.push_back(text.substr(at));
    return lines;
}

// Where two texts differ, by line: one line `line N: expected "...", got "..."` for each, `<none>` where
// one text has no such line; empty where the two have the same lines.
inline std::string LineDifferences(const std::string& expected, const std::string& got) {
    const std::vector<std::string> a = CrLfLines(expected), b = CrLfLines(got);
    std::ostringstream out;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i)
        if (i >= a.size() || i >= b.size() || a[i] != b[i])
            out << "line " << i + 1 << ": expected \"" << (i < a.size() ? a[i] : "<none>") << "\", got \""
                << (i < b.size() ? b[i] : "<none>") << "\"\n";
    return out.str();
}

}  // namespace fv::testing
