// The encodings of the text files the program reads: each becomes the same UTF-8 text, or is refused.
#include <gtest/gtest.h>

#include <vector>

#include "records/text_encoding.h"

namespace fv {
namespace {

std::string Utf16(const std::u16string& text, bool little, bool mark = true) {
    std::string out = mark ? (little ? "\xFF\xFE" : "\xFE\xFF") : "";
    for (char16_t u : text) {
        const char hi = char(u >> 8), lo = char(u & 0xFF);
        out += little ? std::string{lo, hi} : std::string{hi, lo};
    }
    return out;
}

TEST(TextEncoding, EveryEncodingGivesTheSameUtf8Text) {
    const std::string zurich = "Z\xC3\xBCrich \xE2\x82\xAC 5";  // Zürich € 5
    struct Case {
        const char* what;
        std::string bytes;
        TextEncoding from;
        std::string text;
        std::vector<int> brokenLines = {};
    };
    // A database line as an older version wrote it: a value cut at its limit inside a letter.
    const std::string cutLetter = "\"Z\xC3\xBCrich\"\t\"K\xC3\xB6ln\"\r\n\"xx\xC3\"\t\"tail\"\r\n";
    const Case cases[] = {
        {"UTF-8", zurich, TextEncoding::Utf8, zurich},
        {"ASCII", "plain, text\r\n", TextEncoding::Utf8, "plain, text\r\n"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + zurich, TextEncoding::Utf8WithMark, zurich},
        {"UTF-16 little endian", Utf16(u"Z\u00FCrich \u20AC 5", true), TextEncoding::Utf16LittleEndian, zurich},
        {"UTF-16 big endian", Utf16(u"Z\u00FCrich \u20AC 5", false), TextEncoding::Utf16BigEndian, zurich},
        {"UTF-16 beyond the first plane", Utf16(u"a\U0001F600", true), TextEncoding::Utf16LittleEndian,
         "a\xF0\x9F\x98\x80"},
        {"a lone surrogate", Utf16(u"a\xD800z", true), TextEncoding::Utf16LittleEndian, "a\xEF\xBF\xBDz"},
        {"Windows-1252", "Z\xFCrich \x80 5", TextEncoding::Windows1252, zurich},
        {"Windows-1252 quotes and dashes", "\x93q\x94 \x96 \x85", TextEncoding::Windows1252,
         "\xE2\x80\x9Cq\xE2\x80\x9D \xE2\x80\x93 \xE2\x80\xA6"},
        {"a byte Windows-1252 leaves undefined", "a\x81", TextEncoding::Windows1252, "a\xC2\x81"},
        {"UTF-8 cut inside a character", "ab\xC3", TextEncoding::Windows1252, "ab\xC3\x83"},
        // One broken sequence among whole letters: the file stays UTF-8, the broken bytes alone are read
        // as Windows-1252, and their line is named.
        {"UTF-8 with a letter cut short", "2\r\n" + cutLetter, TextEncoding::Utf8WithBrokenBytes,
         "2\r\n\"Z\xC3\xBCrich\"\t\"K\xC3\xB6ln\"\r\n\"xx\xC3\x83\"\t\"tail\"\r\n", {3}},
        {"broken sequences on two lines, one of them twice", "\xE2\x82\xAC\n\xC3 \xE2\x82\n\xC3\xA9\xC3\xA9\n\xF0",
         TextEncoding::Utf8WithBrokenBytes,
         "\xE2\x82\xAC\n\xC3\x83 \xC3\xA2\xE2\x80\x9A\n\xC3\xA9\xC3\xA9\n\xC3\xB0", {2, 4}},
        {"more broken sequences than whole letters", "caf\xE9 \xE9t\xE9 Z\xC3\xBC", TextEncoding::Windows1252,
         "caf\xC3\xA9 \xC3\xA9t\xC3\xA9 Z\xC3\x83\xC2\xBC"},
        {"NUL bytes: not text", std::string("GIF89a\0\0\x01", 9), TextEncoding::NotText, ""},
        {"UTF-16 without its mark", Utf16(u"ab\u00E9", true, false), TextEncoding::Utf16LittleEndian, "ab\xC3\xA9"},
        {"UTF-16 big endian without its mark", Utf16(u"a,b\r\n", false, false), TextEncoding::Utf16BigEndian,
         "a,b\r\n"},
        {"UTF-16 without its mark, letters beyond Latin without a line end or a space", Utf16(u"\u20AC\u20ACa", true, false),
         TextEncoding::NotText, ""},
        // Text of other scripts: its lines end, or it holds a space, and every code unit is a character.
        {"UTF-16 without its mark, mostly letters beyond Latin", Utf16(u"\u20AC\u20ACa\r\n\u4E2D\u6587\r\n", true, false),
         TextEncoding::Utf16LittleEndian, "\xE2\x82\xAC\xE2\x82\xAC" "a\r\n\xE4\xB8\xAD\xE6\x96\x87\r\n"},
        {"UTF-16 without its mark, letters U+xx00", Utf16(u"\u3000\u4E00\u0100 x\r\n", true, false),
         TextEncoding::Utf16LittleEndian, "\xE3\x80\x80\xE4\xB8\x80\xC4\x80 x\r\n"},
        {"UTF-16 big endian without its mark, letters U+xx00", Utf16(u"\u4E00,\u0100\r\n", false, false),
         TextEncoding::Utf16BigEndian, "\xE4\xB8\x80,\xC4\x80\r\n"},
        // Scripts whose letters are two ASCII bytes in UTF-16, in database lines without a mark.
        {"UTF-16 without its mark, kana", Utf16(u"2\r\n\u3042\u3044\t\u30AB\u30CA\t\r\n\u3046\t\u3048\t\r\n", true, false),
         TextEncoding::Utf16LittleEndian,
         "2\r\n\xE3\x81\x82\xE3\x81\x84\t\xE3\x82\xAB\xE3\x83\x8A\t\r\n\xE3\x81\x86\t\xE3\x81\x88\t\r\n"},
        {"UTF-16 big endian without its mark, Devanagari",
         Utf16(u"2\r\n\u0928\u092E\t\u0938\u0947\t\r\n\u0939\u093F\t\u0926\u0940\t\r\n", false, false),
         TextEncoding::Utf16BigEndian,
         "2\r\n\xE0\xA4\xA8\xE0\xA4\xAE\t\xE0\xA4\xB8\xE0\xA5\x87\t\r\n\xE0\xA4\xB9\xE0\xA4\xBF\t\xE0\xA4\xA6\xE0\xA5\x80\t\r\n"},
        {"UTF-16 without its mark, Malayalam and CJK",
         Utf16(u"2\r\n\u0D2E\u0D32\t\u4E2D\u6587\t\r\n\u0D15\u0D30\t\u5B57\u6F22\t\r\n", true, false),
         TextEncoding::Utf16LittleEndian,
         "2\r\n\xE0\xB4\xAE\xE0\xB4\xB2\t\xE4\xB8\xAD\xE6\x96\x87\t\r\n\xE0\xB4\x95\xE0\xB4\xB0\t\xE5\xAD\x97\xE6\xBC\xA2\t\r\n"},
        {"UTF-16 without its mark of an odd length", Utf16(u"a,b\r\n", true, false) + "\n",
         TextEncoding::Utf16LittleEndian, "a,b\r\n"},
        {"UTF-16 without its mark, a form feed and an end-of-file mark", Utf16(u"a\fb\r\n\x1A", true, false),
         TextEncoding::Utf16LittleEndian, "a\fb\r\n\x1A"},
        // 16-bit numbers with NULs at odd bytes only: control characters read either way, no text.
        {"16-bit numbers", std::string("\x10\0\x41\0\x05\0\x20\0\x7F\0\x02\0", 12), TextEncoding::NotText, ""},
        {"NULs at every other byte but one", std::string("a\0b\0\0c", 6), TextEncoding::NotText, ""},
        {"UTF-16 holding a NUL", Utf16(std::u16string(u"a\0b", 3), true), TextEncoding::NotText, ""},
        {"UTF-16 of an odd length", Utf16(u"ab", true) + "x", TextEncoding::NotText, ""},
        // Text of one byte a letter with a stray NUL or two: refused as before, never read as UTF-16 (its
        // bytes paired are letters beyond Latin beside the NUL's line end).
        {"a CSV line with a NUL after its line end", std::string("a,b\r\n\0", 6), TextEncoding::NotText, ""},
        {"Windows-1252 with a NUL at its end", std::string("Z\xFCrich, 5\r\n\0", 12), TextEncoding::NotText, ""},
        {"ASCII with two NULs at its end", std::string("hello world\r\n\0\0", 15), TextEncoding::NotText, ""},
        {"a NUL between two lines", std::string("a,b\r\n\0c,d\r\n", 11), TextEncoding::NotText, ""},
        {"a NUL after each line", std::string("a,b\r\n\0c,d\r\n\0", 12), TextEncoding::NotText, ""},
        {"a NUL before a line's LF", std::string("name,age,city\r\0\nSmith,42,Paris\r\n", 31), TextEncoding::NotText,
         ""},
        {"a NUL after a line's CR", std::string("name,age,city\r\n\0Smith,42,Paris\r\n", 31), TextEncoding::NotText,
         ""},
        {"empty", "", TextEncoding::Utf8, ""},
    };
    for (const Case& c : cases) {
        const DecodedText d = DecodeText(c.bytes);
        EXPECT_EQ(d.From, c.from) << c.what;
        EXPECT_EQ(d.Text, c.text) << c.what;
        EXPECT_EQ(d.Converted(), c.from != TextEncoding::Utf8) << c.what;
        EXPECT_EQ(d.BrokenLines, c.brokenLines) << c.what;
    }
}

// The words the user reads when a file is refused or read in another encoding.
TEST(TextEncoding, TheMessagesSayWhatHappenedToTheFile) {
    EXPECT_EQ(NotTextMessage("photo.db"), "The file 'photo.db' is not a text file (it holds NUL bytes), so it cannot be read.");
    EXPECT_EQ(ConvertedMessage("old.db", TextEncoding::Windows1252, true),
              "The file 'old.db' is written in Windows-1252. Its text has been converted to UTF-8; saving the "
              "database stores it so.");
    EXPECT_EQ(ConvertedMessage("saved0.db", TextEncoding::Utf8WithBrokenBytes, true, {3}),
              "The file 'saved0.db' is written in UTF-8, but line 3 holds bytes that are not UTF-8 (a letter cut "
              "short, or a damaged file). Those bytes have been read as Windows-1252 letters; saving the database "
              "stores them as UTF-8.");
    EXPECT_EQ(ConvertedMessage("a.csv", TextEncoding::Utf8WithBrokenBytes, false, {2, 4, 9}),
              "The file 'a.csv' is written in UTF-8, but lines 2, 4 and 9 hold bytes that are not UTF-8 (a letter "
              "cut short, or a damaged file). Those bytes have been read as Windows-1252 letters.");
}

// The NUL check and the UTF-8 check are one look at the bytes, eight at a time: a NUL is found wherever it
// stands in a run of ASCII, also after a byte that already made the text not UTF-8.
TEST(TextEncoding, ANulIsFoundWhereverItStands) {
    // Long enough for runs that are looked at many bytes at a time, and the bytes after them.
    const std::string ascii(150, 'a');
    struct Case {
        const char* what;
        std::string before;
        TextEncoding withoutNul;
    };
    const Case cases[] = {
        {"ASCII", "", TextEncoding::Utf8},
        {"after UTF-8", "Z\xC3\xBCrich", TextEncoding::Utf8},
        {"after a Windows-1252 byte", "Z\xFCrich", TextEncoding::Windows1252},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeText(c.before + ascii).From, c.withoutNul) << c.what;
        for (std::size_t at = 0; at <= ascii.size(); ++at) {
            std::string bytes = c.before + ascii;
            bytes.insert(c.before.size() + at, 1, '\0');
            EXPECT_EQ(DecodeText(bytes).From, TextEncoding::NotText) << c.what << ", NUL at " << at;
        }
    }
    // A byte whose high bit is set next to a NUL inside one word.
    EXPECT_EQ(DecodeText(std::string("abc\x80\0def", 8)).From, TextEncoding::NotText);
    EXPECT_EQ(DecodeText(std::string("ab\xC3\xBC\0def", 8)).From, TextEncoding::NotText);
}

TEST(TextEncoding, Utf8IsCheckedWholeAcrossItsAsciiRuns) {
    const std::string ascii(100, 'a');
    // Runs that end exactly where blocks of bytes looked at together end, or just before or after.
    for (std::size_t length = 60; length <= 200; ++length) {
        EXPECT_TRUE(IsUtf8Text(std::string(length, 'c'))) << length;
        EXPECT_EQ(DecodeText(std::string(length, 'c')).From, TextEncoding::Utf8) << length;
    }
    // One character that is not ASCII at every place of a long run: found wherever it stands.
    for (std::size_t at = 0; at <= 150; ++at) {
        std::string text(150, 'b');
        EXPECT_TRUE(IsUtf8Text(std::string(text).insert(at, "\xC3\xA9"))) << "UTF-8 at " << at;
        EXPECT_FALSE(IsUtf8Text(std::string(text).insert(at, "\xE9"))) << "Windows-1252 at " << at;
        EXPECT_EQ(DecodeText(text.insert(at, "\xE9")).From, TextEncoding::Windows1252) << at;
    }
    EXPECT_TRUE(IsUtf8Text(ascii + "\xC3\xA9" + ascii));
    EXPECT_FALSE(IsUtf8Text(ascii + "\xE9" + ascii));
    EXPECT_FALSE(IsUtf8Text(ascii + "\xED\xA0\x80"));  // a surrogate
    EXPECT_FALSE(IsUtf8Text("\xC0\xAF"));              // an overlong form
}

// What a save may write over without a question: the program's own file in any encoding it was read in.
TEST(TextEncoding, TheProgramsOwnDatabaseIsKnownInEveryEncoding) {
    const std::string own = "1\r\n\"Caf\xC3\xA9\"\t\"x\"" + std::string(24, '\t') + "\r\n";
    struct Case {
        const char* what;
        std::string head;
        bool own;
    };
    const Case cases[] = {
        {"an empty file", "", true},
        {"an empty database", "0\r\n", true},
        {"the program's file", own, true},
        {"written by an older version in Windows-1252", "1\r\n\"Caf\xE9\"\t\"x\"" + std::string(24, '\t'), true},
        {"with a byte-order mark", "\xEF\xBB\xBF" + own, true},
        {"a CSV whose first line is a year", "2019\r\nFord,Ka\r\n", false},
        {"a picture", std::string("\x89PNG\r\n\x1A\n\0\0", 10), false},
        {"a UTF-16 spreadsheet text cut inside a character", Utf16(u"2019\r\nFord\tKa", true) + "F", false},
    };
    for (const Case& c : cases) EXPECT_EQ(LooksLikeOwnDatabase(c.head), c.own) << c.what;
}

}  // namespace
}  // namespace fv
