// Comparisons of bytes, and of a folder's files, whose failure says where the two differ: the sizes, the
// first differing offset and a few bytes on each side of it, and the names only one side has. Never the
// whole contents: a transfer test's files run to megabytes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "support/file_map.h"

namespace fv::testing {

// Up to 16 bytes from the offset, control bytes and bytes past ASCII as escapes.
inline std::string BytesAround(const std::string& bytes, std::size_t at) {
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = at; i < bytes.size() && i < at + 16; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out += char(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out + (bytes.size() > at + 16 ? "\"..." : "\"");
}

// Where two byte strings part, or nothing when they are equal.
inline std::string WhereBytesDiffer(const std::string& actual, const std::string& expected) {
    if (actual == expected) return {};
    const std::size_t common = std::min(actual.size(), expected.size());
    const std::size_t at = std::size_t(
        std::mismatch(actual.begin(), actual.begin() + std::ptrdiff_t(common), expected.begin()).first - actual.begin());
    const std::size_t from = at >= 8 ? at - 8 : 0;
    return std::to_string(actual.size()) + " bytes against " + std::to_string(expected.size()) + " expected; first difference at byte " +
           std::to_string(at) + ": from byte " + std::to_string(from) + " " + BytesAround(actual, from) + " against " +
           BytesAround(expected, from);
}

inline ::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
    const std::string where = WhereBytesDiffer(actual, expected);
    if (where.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << where;
}

// The files as the expected map names them: each name missing or extra, and where each file's bytes differ.
inline ::testing::AssertionResult SameFiles(const FileMap& actual, const FileMap& expected) {
    std::string problems;
    for (const auto& [name, bytes] : expected) {
        const auto it = actual.find(name);
        if (it == actual.end()) problems += "\n  missing: " + name;
        else if (const std::string where = WhereBytesDiffer(it->second, bytes); !where.empty())
            problems += "\n  " + name + ": " + where;
    }
    for (const auto& [name, bytes] : actual)
        if (!expected.count(name)) problems += "\n  not expected: " + name + " (" + std::to_string(bytes.size()) + " bytes)";
    if (problems.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the files differ:" << problems;
}

}  // namespace fv::testing
