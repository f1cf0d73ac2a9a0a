// Random damage of a configuration file for the damage properties: one damage of a random shape at a
// random place, the first and last lines included, and where each damaged byte came from.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "records/configuration.h"
#include "records/configuration_lines.h"

namespace fv::testing {

inline std::uint32_t EnvNumber(const char* name, std::uint32_t otherwise) {
    const char* v = std::getenv(name);
    return v && *v ? std::uint32_t(std::strtoul(v, nullptr, 10)) : otherwise;
}

// A value no other item's value is part of, nor made of pieces of two neighbours' values: the row's number
// between two letters that differ for rows less than 26 apart (more than a damage of 200 bytes spans).
inline std::string Token(std::size_t row) {
    const char letter = char('a' + row % 26);
    std::string number = std::to_string(1000 + row).substr(1);
    return std::string(1, letter) + "k" + number + std::string(1, letter);
}

// The lines of a file of the current version, each item's value its own: texts and fonts their token, the
// other kinds a value of their kind. Also where each item's lines begin and end in the bytes.
struct OwnFile {
    std::string Bytes;
    std::vector<std::pair<std::size_t, std::size_t>> Spans;  // per item, [first byte, byte after its line end)
};

inline OwnFile MakeOwnFile(std::mt19937& rng) {
    OwnFile f;
    for (const ConfigItem& item : ConfigurationItems()) {
        const std::size_t start = f.Bytes.size();
        const std::string token = Token(item.Row);
        switch (item.Kind) {
        case ConfigKind::Version: f.Bytes += "v2.4\r\n"; break;
        case ConfigKind::Check: f.Bytes += rng() % 2 ? "1\r\n" : "0\r\n"; break;
        case ConfigKind::Scale: f.Bytes += rng() % 2 ? "SCALE\r\n" : "NOTSCALE\r\n"; break;
        case ConfigKind::OrderNumber: f.Bytes += std::to_string(rng() % 4) + "\r\n"; break;
        case ConfigKind::Block:
            f.Bytes += "START " + item.Tag + "\r\n" + token + "x\r\n" + token + "y\r\nEND " + item.Tag + "\r\n";
            break;
        case ConfigKind::Categories: f.Bytes += token + "x\t" + token + "y\r\n"; break;
        default: f.Bytes += token + "\r\n"; break;
        }
        f.Spans.push_back({start, f.Bytes.size()});
    }
    return f;
}

// One damage at a random place, any line the first and last included: the bytes [At, At + Removed) of the
// file replaced by Inserted.
struct Damage {
    std::size_t At = 0, Removed = 0;
    std::string Inserted, What;
    bool Noise = false;  // the inserted bytes are random: a line made of them alone is no item's value
    std::optional<std::size_t> CopiedFrom;  // the inserted bytes are a copy of the bytes there
};

inline Damage RandomDamage(const std::string& bytes, std::mt19937& rng) {
    Damage d;
    const std::size_t size = bytes.size();
    d.At = rng() % (size + 1);
    const std::size_t length = 1 + rng() % 200;
    const auto randomBytes = [&](std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned pick = rng() % 10;
            s += pick == 0 ? '\r' : pick == 1 ? '\n' : pick == 2 ? '\0' : pick < 6 ? char('a' + rng() % 26) : char(rng() % 256);
        }
        return s;
    };
    switch (rng() % 12) {
    case 0:
        d.Removed = std::min(length, size - d.At);
        d.Inserted = randomBytes(d.Removed);
        d.What = "bytes flipped";
        d.Noise = true;
        break;
    case 1:
        d.Removed = std::min(length, size - d.At);
        d.What = "bytes deleted";
        break;
    case 2:
        d.Inserted = randomBytes(1 + rng() % 20);
        d.What = "bytes inserted";
        d.Noise = true;
        break;
    case 3:
        d.Removed = std::min(length, size - d.At);
        d.Inserted.assign(d.Removed, '\0');
        d.What = "NULs over bytes";
        d.Noise = true;
        break;
    case 4:
        d.Inserted = "\r";
        d.What = "a lone CR inserted";
        d.Noise = true;
        break;
    case 5:
        d.Inserted = "\n";
        d.What = "a lone LF inserted";
        d.Noise = true;
        break;
    case 6:
    case 7: {
        const std::size_t crlf = bytes.find("\r\n", d.At);
        if (crlf == std::string::npos) return RandomDamage(bytes, rng);
        d.At = crlf;
        d.Removed = rng() % 2 ? 2 : 1;  // the CR LF, or its CR only
        if (d.Removed == 1 && rng() % 2) d.At = crlf + 1;  // its LF only
        d.What = d.Removed == 2 ? "a CR LF removed" : "half a CR LF removed";
        break;
    }
    case 8:
        d.Inserted = "\r\n";
        d.What = "a CR LF added";
        d.Noise = true;
        break;
    case 9: {
        // NULs over the version line, or over it and its line end.
        d.At = 0;
        d.Removed = rng() % 2 ? 4 : 6;
        d.Inserted.assign(d.Removed, '\0');
        d.What = "NULs over the version line";
        break;
    }
    case 10:
        d.Removed = size - d.At;
        d.What = "cut short";
        break;
    default: {
        // A line taken out whole, or one written twice.
        const std::size_t start = d.At == 0 ? 0 : bytes.rfind("\r\n", d.At - 1);
        const std::size_t from = start == std::string::npos || d.At == 0 ? 0 : start + 2;
        const std::size_t end = bytes.find("\r\n", from);
        if (end == std::string::npos) return RandomDamage(bytes, rng);
        d.At = from;
        if (rng() % 2) {
            d.Removed = end + 2 - from;
            d.What = "a line taken out";
        } else {
            d.Inserted = bytes.substr(from, end + 2 - from);
            d.CopiedFrom = from;
            d.What = "a line written twice";
        }
    }
    }
    return d;
}

inline std::string Apply(const std::string& bytes, const Damage& d) {
    return bytes.substr(0, d.At) + d.Inserted + bytes.substr(d.At + d.Removed);
}

// The bytes of the undamaged file that [from, to) of the damaged one came from (none for inserted bytes),
// as up to two ranges.
inline std::vector<std::pair<std::size_t, std::size_t>> Origin(const Damage& d, std::size_t from, std::size_t to) {
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    if (from < d.At) ranges.push_back({from, std::min(to, d.At)});
    const std::size_t after = d.At + d.Inserted.size();
    if (d.CopiedFrom && to > d.At && from < after) {
        const std::size_t f = std::max(from, d.At), t = std::min(to, after);
        ranges.push_back({*d.CopiedFrom + (f - d.At), *d.CopiedFrom + (t - d.At)});
    }
    if (to > after) {
        const std::size_t f = std::max(from, after);
        ranges.push_back({f - d.Inserted.size() + d.Removed, to - d.Inserted.size() + d.Removed});
    }
    return ranges;
}

inline std::string Printable(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (static_cast<unsigned char>(c) < 32) out += "\\0";
        else out += c;
    }
    return out;
}

// An applied item's line that came from none of the item's own lines in the undamaged file.
struct ForeignLine {
    std::size_t Item = 0;
    std::string Text;  // the line the item took
    std::string Own;   // the item's own lines
};

// The first line of an item placed and applied that is not its own: a line is its own where some of its
// bytes (with its line end: a line of inserted bytes that ends at an old line end is still no line of the
// item) came from the item's lines (origin maps a range of the read bytes to where it came from), or where
// it equals one of them (its own value, wherever it came from), or, with noise, where all its bytes are
// new. Counts the items applied and those not applied.
template <class OriginOf>
std::optional<ForeignLine> FirstLineNotItsOwn(const ConfigurationLines& placed, const std::string& read,
                                              const OwnFile& own, bool noise, OriginOf origin, int& placedSome,
                                              int& notAppliedSome) {
    for (std::size_t i = 0; i < placed.Items().size(); ++i) {
        const ConfigItemLines& at = placed.Items()[i];
        if (!at.Applied) {
            ++notAppliedSome;
            continue;
        }
        ++placedSome;
        const auto [ownFrom, ownTo] = own.Spans[i];
        const std::string ownBytes = own.Bytes.substr(ownFrom, ownTo - ownFrom);
        for (const ConfigLine* line : at.Lines) {
            const std::size_t from = std::size_t(line->Text.data() - read.data());
            std::size_t to = from + line->Text.size();
            if (line->Ended) to += read.compare(to, 2, "\r\n") == 0 ? 2 : 1;
            const std::vector<std::pair<std::size_t, std::size_t>> cameFrom = origin(from, to);
            bool fromOwn = (noise && cameFrom.empty()) ||
                           ("\n" + ownBytes).find("\n" + std::string(line->Text) + "\r\n") != std::string::npos;
            for (const auto& [f, t] : cameFrom) fromOwn = fromOwn || (f < ownTo && t > ownFrom);
            if (!fromOwn) return ForeignLine{i, std::string(line->Text), ownBytes};
        }
    }
    return std::nullopt;
}

}  // namespace fv::testing
