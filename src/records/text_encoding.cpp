// Finding and converting the encoding of a text file.
#include "records/text_encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/fs/files.h"
#include "platform/text/utf8.h"
#include "records/damaged_database.h"
#include "records/record_text.h"
#include "records/whole_file_read.h"

namespace fv {

namespace {

// The characters of bytes 0x80 to 0x9F in Windows-1252; 0 where it defines none.
constexpr char16_t High1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// UTF-16 after its mark; a lone surrogate becomes U+FFFD. False when it holds a NUL character (no text)
// or an odd byte at its end.
bool Utf16ToUtf8(std::string_view bytes, bool littleEndian, std::string& out) {
    if (bytes.size() % 2 != 0) return false;
    out.clear();
    out.reserve(bytes.size());
    const auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return littleEndian ? char16_t(a | (b << 8)) : char16_t((a << 8) | b);
    };
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const char16_t u = unit(i);
        if (u == 0) return false;
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const char16_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
                i += 2;
                continue;
            }
        }
        AppendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? char32_t(0xFFFD) : char32_t(u));
    }
    return true;
}

// Whether bytes holding NULs are UTF-16 without a byte-order mark, and which byte order. Read in that order,
// every code unit is a character of text: no NUL or other control character but TAB, LF, CR, a vertical
// tab, a form feed and an end-of-file mark (0x1A), no
// surrogate without its pair, no U+FFFE or U+FFFF. And either it is text of Latin letters: NULs only in the
// high bytes, in at least every other character; or the text has a line end, a TAB or a space in that order
// (Latin text read in the other order has none: a space read so is U+2000), at least two characters below
// U+0100 (a line end, blanks, digits), and fewer than half of its other characters are two bytes of ASCII
// text, or it holds at least eight line ends, TABs and spaces (scripts whose letters are two ASCII bytes). A file of ASCII or Windows-1252 text with a stray NUL or two fails that: read in pairs, its bytes
// give one or two characters with a NUL and otherwise pairs of ASCII letters. A last odd byte is no
// character and is left out. nullopt for anything else (a picture, a program, 16-bit numbers), which holds
// control characters in either order, or NULs anywhere.
std::optional<bool> Utf16WithoutMark(std::string_view bytes) {
    const std::size_t n = bytes.size() & ~std::size_t(1);
    if (n < 2) return std::nullopt;
    struct Reading {
        bool text = true;
        std::size_t separators = 0, highNuls = 0, lowNuls = 0, withoutNul = 0, asciiPairs = 0;
    };
    const auto asciiText = [](unsigned char c) {
        return (c >= 0x20 && c < 0x7F) || c == '\t' || c == '\r' || c == '\n';
    };
    const auto read = [&](bool little) {
        Reading r;
        const auto unit = [&](std::size_t i) {
            const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
            return little ? char16_t(a | (b << 8)) : char16_t((a << 8) | b);
        };
        for (std::size_t i = 0; i < n && r.text; i += 2) {
            const char16_t u = unit(i);
            if ((u >> 8) == 0) ++r.highNuls;
            if ((u & 0xFF) == 0) ++r.lowNuls;
            if ((u >> 8) != 0 && (u & 0xFF) != 0) {
                ++r.withoutNul;
                if (asciiText(static_cast<unsigned char>(u >> 8)) && asciiText(static_cast<unsigned char>(u & 0xFF)))
                    ++r.asciiPairs;
            }
            if (u == '\t' || u == '\n' || u == '\r' || u == ' ') ++r.separators;
            else if (u == 0x0B || u == 0x0C || u == 0x1A) continue;  // a form feed, an end-of-file mark
            else if (u < 0x20 || u == 0xFFFE || u == 0xFFFF || (u >= 0xDC00 && u <= 0xDFFF)) r.text = false;
            else if (u >= 0xD800 && u <= 0xDBFF) {
                const char16_t low = i + 2 < n ? unit(i + 2) : char16_t(0);
                if (low < 0xDC00 || low > 0xDFFF) r.text = false;
                i += 2;
            }
        }
        const std::size_t units = n / 2;
        const bool latin = r.lowNuls == 0 && 2 * r.highNuls >= units;
        // Letters of scripts whose code units are two ASCII bytes (kana U+30xx, Devanagari U+09xx, Malayalam
        // U+0Dxx, much of CJK) are known by their many line ends, TABs and spaces as whole code units: one
        // byte a letter with a stray NUL or two has at most one such unit beside each NUL.
        constexpr std::size_t ManySeparators = 8;
        const bool beyondLatin = r.separators > 0 && r.highNuls >= 2 &&
                                 (2 * r.asciiPairs < std::max<std::size_t>(r.withoutNul, 1) ||
                                  r.separators >= ManySeparators);
        if (!r.text || (!latin && !beyondLatin)) r.text = false;
        return r;
    };
    const Reading little = read(true), big = read(false);
    if (!little.text && !big.text) return std::nullopt;
    if (little.text != big.text) return little.text;
    if (little.separators != big.separators) return little.separators > big.separators;
    return little.highNuls >= big.highNuls;
}

bool StartsWith(const std::string& bytes, std::string_view mark) {
    return bytes.size() >= mark.size() && std::memcmp(bytes.data(), mark.data(), mark.size()) == 0;
}

}  // namespace

namespace {

enum class TextScan { Utf8, NotUtf8, HoldsNul };

// The length of the run of ASCII bytes (and, with stopAtNul, of bytes other than NUL) from `from` on, in
// whole blocks of 64 bytes: a block holding any other byte ends the run at its start.
std::size_t PlainAsciiRun(const char* text, std::size_t from, std::size_t n, bool stopAtNul) {
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 64 <= n; i += 64) {
        const auto at = [&](std::size_t k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + k)); };
        const __m128i a = at(0), b = at(16), c = at(32), d = at(48);
        // A byte with its high bit set is no ASCII; the smallest byte of the block is 0 when it holds a NUL.
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) != 0) break;
        if (stopAtNul) {
            const __m128i least = _mm_min_epu8(_mm_min_epu8(a, b), _mm_min_epu8(c, d));
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(least, zero)) != 0) break;
        }
    }
#endif
    return i - from;
}

// Whether the text is well-formed UTF-8 and, with stopAtNul, whether it holds a NUL byte, in one look at
// the bytes: runs of ASCII 64 bytes at a time, then eight at a time.
TextScan ScanText(std::string_view text, bool stopAtNul) {
    const std::size_t n = text.size();
    const std::uint64_t highBits = 0x8080808080808080ull, ones = 0x0101010101010101ull;
    char32_t c = 0;
    for (std::size_t i = 0; i < n;) {
        i += PlainAsciiRun(text.data(), i, n, stopAtNul);
        if (i == n) break;
        if (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            // Without high bits, a byte is 0 exactly where subtracting one from it borrows into its high bit.
            if ((word & highBits) == 0 && (!stopAtNul || ((word - ones) & highBits) == 0)) {
                i += 8;
                continue;
            }
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == 0 && stopAtNul) return TextScan::HoldsNul;
        if (byte < 0x80) {
            ++i;
            continue;
        }
        const std::size_t len = DecodeUtf8Char(text, i, c);
        if (len == 0) {
            // Not UTF-8; a NUL further on still makes it no text.
            return stopAtNul && std::memchr(text.data() + i, 0, n - i) ? TextScan::HoldsNul : TextScan::NotUtf8;
        }
        i += len;
    }
    return TextScan::Utf8;
}

}  // namespace

bool IsUtf8Text(std::string_view text) { return ScanText(text, false) == TextScan::Utf8; }

bool IsPlainUtf8Text(std::string_view text) { return ScanText(text, true) == TextScan::Utf8; }

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) out += ch;
        else if (b < 0xA0 && High1252[b - 0x80] != 0) AppendUtf8(out, High1252[b - 0x80]);
        else AppendUtf8(out, b);
    }
    return out;
}

namespace {

// UTF-8 text with broken sequences: the bytes of each broken one read as Windows-1252, the rest as they
// are, and the lines that held them. False when the text holds fewer well-formed multi-byte characters
// than broken sequences (or none): it is then no UTF-8 text.
bool ReadDamagedUtf8(std::string_view bytes, std::string& out, std::vector<int>& lines) {
    std::size_t whole = 0, broken = 0;
    int line = 1;
    out.clear();
    out.reserve(bytes.size() + 16);
    char32_t c = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            if (b == '\n') ++line;
            out += char(b);
            ++i;
            continue;
        }
        if (const std::size_t len = DecodeUtf8Char(bytes, i, c)) {
            ++whole;
            out.append(bytes.substr(i, len));
            i += len;
            continue;
        }
        // A broken sequence ends at the next byte that can start a character.
        ++broken;
        if (lines.empty() || lines.back() != line) lines.push_back(line);
        std::size_t end = i + 1;
        while (end < bytes.size() && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) ++end;
        out += Windows1252ToUtf8(bytes.substr(i, end - i));
        i = end;
    }
    return whole > 0 && whole >= broken;
}

}  // namespace

std::string WellFormedUtf8(std::string text) {
    if (IsUtf8Text(text)) return text;
    std::string out;
    std::vector<int> lines;
    ReadDamagedUtf8(text, out, lines);
    return out;
}

DecodedText DecodeText(std::string bytes) {
    DecodedText d;
    if (StartsWith(bytes, "\xEF\xBB\xBF")) {
        bytes.erase(0, 3);
        d.From = TextEncoding::Utf8WithMark;
    } else if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")) {
        const bool little = bytes[0] == '\xFF';
        d.From = little ? TextEncoding::Utf16LittleEndian : TextEncoding::Utf16BigEndian;
        if (!Utf16ToUtf8(std::string_view(bytes).substr(2), little, d.Text)) {
            d.Text.clear();
            d.From = TextEncoding::NotText;
        }
        return d;
    }
    const TextScan scan = ScanText(bytes, true);
    if (scan == TextScan::HoldsNul) {
        // UTF-16 without its mark: NUL bytes at every other byte (the high bytes of Latin letters).
        const std::string_view units = std::string_view(bytes).substr(0, bytes.size() & ~std::size_t(1));
        if (const std::optional<bool> little = Utf16WithoutMark(bytes); little && Utf16ToUtf8(units, *little, d.Text)) {
            d.From = *little ? TextEncoding::Utf16LittleEndian : TextEncoding::Utf16BigEndian;
            return d;
        }
        d.Text.clear();
        d.From = TextEncoding::NotText;
        return d;
    }
    if (scan == TextScan::Utf8) {
        d.Text = std::move(bytes);
        return d;
    }
    if (ReadDamagedUtf8(bytes, d.Text, d.BrokenLines)) {
        d.From = TextEncoding::Utf8WithBrokenBytes;
        return d;
    }
    d.BrokenLines.clear();
    d.From = TextEncoding::Windows1252;
    d.Text = Windows1252ToUtf8(bytes);
    return d;
}

std::optional<DecodedText> ReadDecodedFile(const std::string& path) {
    std::optional<std::string> bytes = ReadWholeFileInBulk(path);
    if (!bytes) return std::nullopt;
    return DecodeText(std::move(*bytes));
}

std::optional<DecodedText> ReadDecodedFileNulsAsBlanks(const std::string& path, std::vector<int>& nulLines) {
    nulLines.clear();
    std::optional<DecodedText> decoded = ReadDecodedFile(path);
    if (!decoded || decoded->From != TextEncoding::NotText) return decoded;
    std::optional<std::string> raw = ReadWholeFile(path);
    if (!raw) return decoded;
    int line = 1;
    for (char& c : *raw) {
        if (c == '\n') ++line;
        if (c != '\0') continue;
        c = ' ';
        if (nulLines.empty() || nulLines.back() != line) nulLines.push_back(line);
    }
    DecodedText blanked = DecodeText(std::move(*raw));
    if (!nulLines.empty() && blanked.From != TextEncoding::NotText) *decoded = std::move(blanked);
    else nulLines.clear();
    return decoded;
}

bool LooksLikeOwnDatabase(const std::string& head) {
    std::string bytes = head;
    // A UTF-16 head cut inside a character is read up to it.
    if ((StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")) && bytes.size() % 2) bytes.pop_back();
    // A damaged database of the program's own is still its own.
    if (BeginsAsOwnDatabase(bytes)) return true;
    DecodedText d = DecodeText(std::move(bytes));
    if (d.From == TextEncoding::NotText) return false;
    if (d.Text.empty()) return true;
    TextStream s(std::move(d.Text));
    std::int32_t count = 0;
    return ReadCountLine(s, count) && OwnRecordLineAt(s.Bytes(), s.Position());
}

const char* EncodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8: return "UTF-8";
    case TextEncoding::Utf8WithMark: return "UTF-8 with a byte-order mark";
    case TextEncoding::Utf16LittleEndian: return "UTF-16 (little endian)";
    case TextEncoding::Utf16BigEndian: return "UTF-16 (big endian)";
    case TextEncoding::Windows1252: return "Windows-1252";
    case TextEncoding::Utf8WithBrokenBytes: return "UTF-8 with bytes that are not UTF-8";
    case TextEncoding::NotText: return "no text encoding";
    }
    return "";
}

std::string NotTextMessage(const std::string& file) {
    return "The file '" + file + "' is not a text file (it holds NUL bytes), so it cannot be read.";
}

std::string LineNumberList(const std::vector<int>& lines) {
    constexpr std::size_t Named = 10;
    std::string list;
    for (std::size_t i = 0; i < lines.size() && i < Named; ++i) {
        if (i > 0) list += (i + 1 == lines.size() ? " and " : ", ");
        list += std::to_string(lines[i]);
    }
    if (lines.size() > Named) list += " and " + std::to_string(lines.size() - Named) + " more";
    return list;
}

std::string ConvertedMessage(const std::string& file, TextEncoding from, bool programsOwn,
                             const std::vector<int>& brokenLines) {
    std::string message;
    if (from == TextEncoding::Utf8WithBrokenBytes) {
        // The file is UTF-8: only the lines that hold the broken bytes are named.
        const std::string lines = LineNumberList(brokenLines);
        message = "The file '" + file + "' is written in UTF-8, but " + (brokenLines.size() == 1 ? "line " : "lines ") +
                  lines + (brokenLines.size() == 1 ? " holds" : " hold") +
                  " bytes that are not UTF-8 (a letter cut short, or a damaged file). Those bytes have been read "
                  "as Windows-1252 letters";
        if (programsOwn) message += "; saving the database stores them as UTF-8";
        return message + ".";
    }
    message = "The file '" + file + "' is written in " + EncodingName(from) + ". Its text has been converted to UTF-8";
    if (programsOwn) message += "; saving the database stores it so";
    return message + ".";
}

}  // namespace fv
