// The database text file, byte for byte, and the record text reader's edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "platform/fs/files.h"
#include "records/import_fill.h"
#include "records/record_text.h"

namespace fv {
namespace {

std::string Fixture(const std::string& name) {
    auto bytes = ReadWholeFile(std::string(FOLIVEX_SOURCE_DIR) + "/tests/fixtures/records/" + name);
    EXPECT_TRUE(bytes.has_value()) << name;
    return bytes.value_or("");
}

// The fixture's records: every kind of slot, an empty one, a single blank, a two-line memo, and a record
// with nothing at all.
void FillSmall(DatabaseState& db) {
    db.RecordCount = 3;
    DatabaseRecord& a = db.RecordTable[0];
    a.Category = "Executive";
    a.Field[0] = "Jaguar XJ";
    a.Field[1] = " ";
    a.Field[3] = "12.5";
    a.Field[19] = "end";
    a.Image[0] = "/pics/jag.jpg";
    a.Memo = "First line\r\nSecond line\r\n";
    DatabaseRecord& b = db.RecordTable[1];
    b.Category = "4x4";
    b.Field[0] = "Land Rover";
}

std::vector<DatabaseRecord> ReadAll(const std::string& bytes, std::int32_t& count) {
    TextStream s(bytes);
    std::vector<DatabaseRecord> out;
    if (!ReadCountLine(s, count)) return out;
    RecordTextReader reader(s, TabDelimiter);
    // The load's own reader; the fixtures name no image file that exists, and such paths keep their slots.
    DatabaseRecord r;
    for (int i = 0; i < count && ReadOwnRecord(reader, r, nullptr); ++i) out.push_back(r);
    return out;
}

// Every picture comes back in its slot, also when its file is not there (the fixtures' pictures are not).
bool SameTexts(const DatabaseRecord& a, const DatabaseRecord& b) {
    return a.Category == b.Category && a.Field == b.Field && a.Image == b.Image && a.Memo == b.Memo;
}

TEST(DatabaseTextFile, WritesTheGoldenFileAndReadsItBackToTheSameRecords) {
    DatabaseState db;
    FillSmall(db);
    const std::string golden = Fixture("small.db");
    EXPECT_EQ(DatabaseText(db), golden);

    std::int32_t count = 0;
    std::vector<DatabaseRecord> back = ReadAll(golden, count);
    ASSERT_EQ(count, 3);
    ASSERT_EQ(back.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(SameTexts(back[std::size_t(i)], db.RecordTable[std::size_t(i)])) << i;
}

TEST(DatabaseTextFile, SlotAndMemoRules) {
    struct Case {
        const char* what;
        std::string memo;
        std::string field1;
        std::string writtenTail;  // the record line from field 1's slot to the end
        std::string memoBack;
        std::string field1Back;
    };
    const std::string tabs24(24, '\t');  // the rest of the fields and the images
    const Case cases[] = {
        {"all empty", "", "", std::string(25, '\t').substr(1) + "\r\n", "", ""},
        {"single blank is quoted", "", " ", "\" \"\t" + std::string(23, '\t') + "\r\n", "", " "},
        {"quote inside a field is dropped on reading", "", "7\"", "\"7\"\"\t" + std::string(23, '\t') + "\r\n", "", "7"},
        {"memo tab becomes a space", "a\tb", "", tabs24 + "\"a b\"\r\n", "a b", ""},
        {"memo lines come back as typed", "a\r\nb", "", tabs24 + "\"a\tb\"\r\n", "a\r\nb", ""},
        {"a last line break stays", "a\r\nb\r\n", "", tabs24 + "\"a\tb\t\"\r\n", "a\r\nb\r\n", ""},
        {"empty memo lines are kept", "a\r\n\r\nb", "", tabs24 + "\"a\t\tb\"\r\n", "a\r\n\r\nb", ""},
        {"a lone LF or CR is a line break", "a\nb\rc", "", tabs24 + "\"a\tb\tc\"\r\n", "a\r\nb\r\nc", ""},
        {"quote in the memo becomes two single quotes", "say \"hi\"", "", tabs24 + "\"say ''hi''\"\r\n",
         "say ''hi''", ""},
        {"a memo of one line break", "\r\n", "", tabs24 + "\"\t\"\r\n", "\r\n", ""},
    };
    for (const Case& c : cases) {
        DatabaseState db;
        db.RecordCount = 1;
        db.RecordTable[0].Field[0] = c.field1;
        db.RecordTable[0].Memo = c.memo;
        std::string text = DatabaseText(db);
        // "1\r\n", then the category slot (empty: a TAB), then the rest.
        EXPECT_EQ(text, "1\r\n\t" + c.writtenTail) << c.what;
        std::int32_t count = 0;
        std::vector<DatabaseRecord> back = ReadAll(text, count);
        ASSERT_EQ(back.size(), 1u) << c.what;
        EXPECT_EQ(back[0].Memo, c.memoBack) << c.what;
        EXPECT_EQ(back[0].Field[0], c.field1Back) << c.what;
    }
}

// Memo pieces are not fields: each may be far longer than a field's 300 characters.
TEST(DatabaseTextFile, LongMemoLinesComeBackWhole) {
    DatabaseState db;
    db.RecordCount = 2;
    db.RecordTable[0].Memo = std::string(1200, 'm') + "\r\n" + std::string(400, 'n') + "\r\n";
    db.RecordTable[1].Memo = std::string(301, 'x') + "\r\n" + std::string(4000, 'y');
    db.RecordTable[1].Field[0] = "after";
    std::int32_t count = 0;
    std::vector<DatabaseRecord> back = ReadAll(DatabaseText(db), count);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].Memo, db.RecordTable[0].Memo);
    EXPECT_EQ(back[1].Memo, db.RecordTable[1].Memo);
    EXPECT_EQ(back[1].Field[0], "after");
}

// What the load reads, the save writes back byte for byte: a memo read from a file gains no TAB.
TEST(DatabaseTextFile, AFileReadAndWrittenAgainKeepsItsBytes) {
    const std::string tabs24(24, '\t');
    const std::string file = "4\r\n"
                             "\"Car\"\t" + tabs24 + "\"one line\"\r\n"
                             "\"Car\"\t" + tabs24 + "\"two\tlines\"\r\n"
                             "\"Car\"\t" + tabs24 + "\"ends\twith a break\t\"\r\n"
                             "\"Van\"\t" + tabs24 + "\r\n";
    std::int32_t count = 0;
    std::vector<DatabaseRecord> back = ReadAll(file, count);
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[1].Memo, "two\r\nlines");
    DatabaseState db;
    db.RecordCount = 4;
    for (std::size_t i = 0; i < back.size(); ++i) db.RecordTable[i] = back[i];
    EXPECT_EQ(DatabaseText(db), file);
}

TEST(DatabaseTextFile, TypedMemoTextIsStoredAsItReadsBack) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "plain"},
        {"say \"hi\"", "say ''hi''"},
        {"a\tb", "a b"},
        {"a\nb\rc\r\nd\r\n", "a\r\nb\r\nc\r\nd\r\n"},
        {std::string(5000, 'x'), std::string(4999, 'x')},
    };
    for (const auto& [typed, stored] : cases) {
        EXPECT_EQ(CleanMemoText(typed), stored) << typed.substr(0, 20);
        DatabaseState db;
        db.RecordCount = 1;
        db.RecordTable[0].Memo = CleanMemoText(typed);
        std::int32_t count = 0;
        std::vector<DatabaseRecord> back = ReadAll(DatabaseText(db), count);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].Memo, stored) << typed.substr(0, 20);
    }
}

TEST(RecordTextReader, CountLineDecidesTheFormat) {
    struct Case {
        std::string firstLine;
        bool own;
        std::int32_t count;
    };
    for (const Case& c : {Case{"12", true, 12}, Case{"0", true, 0}, Case{"", false, 0}, Case{"12a", false, 0},
                          Case{" 3", false, 0}, Case{"-3", false, 0}}) {
        TextStream s(c.firstLine + "\r\nrest\r\n");
        std::int32_t count = 0;
        EXPECT_EQ(ReadCountLine(s, count), c.own) << c.firstLine;
        if (c.own) {
            EXPECT_EQ(count, c.count);
        }
    }
}

TEST(RecordTextReader, OverLongLineComesInPieces) {
    TextStream s("abcdefgh\r\nxy");
    EXPECT_EQ(ReadTextLine(s, 5), "abcde");
    EXPECT_EQ(ReadTextLine(s, 5), "fgh");
    EXPECT_EQ(ReadTextLine(s, 5), "xy");
    EXPECT_TRUE(s.Eof());
    // LF alone does not end a line.
    TextStream lf("a\nb\r\n");
    EXPECT_EQ(ReadTextLine(lf, 100), "a\nb");
}

TEST(RecordTextReader, TheThreeHundredAndFirstCharacterIsDroppedAndTheRecordStillEnds) {
    std::string line = std::string(305, 'x') + "\t\"next\"\r\nmore";
    TextStream s(line);
    RecordTextReader reader(s, TabDelimiter);
    EXPECT_EQ(reader.ReadSlot(), std::string(300, 'x'));
    EXPECT_FALSE(reader.EndOfRecord);
    EXPECT_EQ(reader.ReadSlot(), "next");
    EXPECT_TRUE(reader.EndOfRecord);

    TextStream crEnds(std::string(301, 'y') + "\r\n");
    RecordTextReader r2(crEnds, TabDelimiter);
    EXPECT_EQ(r2.ReadSlot(), std::string(300, 'y'));
    EXPECT_TRUE(r2.EndOfRecord);
}

TEST(RecordTextReader, QuotesProtectNothingAndHighDelimitersWork) {
    TextStream s("\"a,b\",c\r\n");
    RecordTextReader reader(s, ',');
    EXPECT_EQ(reader.ReadSlot(), "a");
    EXPECT_EQ(reader.ReadSlot(), "b");
    EXPECT_EQ(reader.ReadSlot(), "c");
    EXPECT_TRUE(reader.EndOfRecord);

    // A delimiter code above 127 is a byte like any other.
    TextStream high("one\xA7two\r\n");
    RecordTextReader r2(high, 0xA7);
    EXPECT_EQ(r2.ReadSlot(), "one");
    EXPECT_EQ(r2.ReadSlot(), "two");
    EXPECT_EQ(CountColumns(high, 0xA7, false), 2);
}

// Foreign files: a value in double quotes is one value, delimiter and all, and "" inside it is one quote.
// Our own file keeps its rule (above).
TEST(RecordTextReader, QuotedValuesOfForeignFiles) {
    struct Case {
        const char* what;
        std::string line;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"delimiter inside quotes", "\"Floor lamp, tall\",Lamp,10\r\n", {"Floor lamp, tall", "Lamp", "10"}},
        {"doubled quotes", "\"He said \"\"hi\"\"\",x\r\n", {"He said \"hi\"", "x"}},
        {"a lone doubled quote", "\"\"\"\",a\r\n", {"\"", "a"}},
        {"empty quoted value", "\"\",,b\r\n", {"", "", "b"}},
        {"text after the closing quote", "\"a, b\"c,d\r\n", {"a, bc", "d"}},
        {"a quote inside an unquoted value is kept", "5\" screen,x\r\n", {"5\" screen", "x"}},
        {"quotes after the first byte are the value's", "See \"claims\",x\r\n", {"See \"claims\"", "x"}},
        {"a line break inside quotes is the value's", "\"two\r\nlines\",x\r\n", {"two\r\nlines", "x"}},
        {"a quoted value of line breaks only", "a,\"\r\n\r\n\"\r\n", {"a", "\r\n\r\n"}},
        {"the last value quoted", "a,\"b,c\"\r\n", {"a", "b,c"}},
    };
    for (const Case& c : cases) {
        TextStream s(c.line + "next\r\n");
        RecordTextReader reader(s, ',', QuotedValues::Protected);
        std::vector<std::string> got;
        do got.push_back(reader.ReadSlot());
        while (!reader.EndOfRecord && !s.Eof());
        EXPECT_EQ(got, c.values) << c.what;
        s.Get();  // the LF after the CR, as the callers skip it
        EXPECT_EQ(reader.ReadSlot(), "next") << c.what;
    }
}

// The field rule read a byte at a time, as it is stated: quotes dropped, other bytes kept up to maxChars,
// then skipped, up to the delimiter or CR, which ends the field and is kept.
std::string FieldByBytes(TextStream& s, unsigned char delimiter, std::size_t maxChars) {
    std::string field;
    for (int c = s.Get(); c >= 0; c = s.Get()) {
        if (c == delimiter || c == '\r') return field + char(c);
        if (c != '"' && field.size() < maxChars) field += char(c);
    }
    return field;
}

// The same with protected quotes: a field that begins with a quote keeps everything up to the closing
// quote ("" giving one quote, a CR kept as any other byte), then goes on keeping every byte, quotes too.
std::string ProtectedFieldByBytes(TextStream& s, unsigned char delimiter, std::size_t maxChars) {
    std::string field;
    auto keep = [&](int c) {
        if (field.size() < maxChars) field += char(c);
    };
    auto peek = [&s] { return s.Position() < s.Size() ? int(static_cast<unsigned char>(s.Bytes()[s.Position()])) : -1; };
    if (peek() == '"') {
        s.Get();
        for (int c = s.Get();; c = s.Get()) {
            if (c < 0) return field;
            if (c != '"') {
                keep(c);
                continue;
            }
            if (peek() != '"') break;
            keep(s.Get());
        }
    }
    for (int c = s.Get(); c >= 0; c = s.Get()) {
        if (c == delimiter || c == '\r') return field + char(c);
        keep(c);
    }
    return field;
}

TEST(RecordTextReader, FieldsReadInRunsMatchTheRuleReadByteByByte) {
    // Runs long and short around the bytes that matter, so that every way through the reader is taken.
    std::mt19937 rng(11);
    const std::string alphabet = "ab\"\t\r\n,";
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        const int pieces = int(rng() % 12);
        for (int k = 0; k < pieces; ++k) {
            const char c = alphabet[rng() % alphabet.size()];
            bytes.append(c == 'a' ? 1 + rng() % 40 : 1, c);
        }
        const unsigned char delimiter = round % 2 ? '\t' : ',';
        const std::size_t maxChars = round % 3 ? MaxSlotLength : 1 + rng() % 20;
        for (QuotedValues quoted : {QuotedValues::Dropped, QuotedValues::Protected}) {
            TextStream fast(bytes), slow(bytes);
            RecordTextReader reader(fast, delimiter, quoted);
            while (!slow.Eof()) {
                std::string field = "stale";
                reader.ReadQuotedField(field, maxChars);
                const std::string expected = quoted == QuotedValues::Dropped
                                                 ? FieldByBytes(slow, delimiter, maxChars)
                                                 : ProtectedFieldByBytes(slow, delimiter, maxChars);
                ASSERT_EQ(field, expected) << "in " << ::testing::PrintToString(bytes);
                ASSERT_EQ(fast.Position(), slow.Position());
                ASSERT_EQ(fast.Eof(), slow.Eof());
            }
        }
    }
}

TEST(RecordTextReader, AtTheEndOfTheStreamAFieldIsLeftAsItWas) {
    TextStream s("x");
    RecordTextReader reader(s, TabDelimiter);
    std::string field;
    reader.ReadQuotedField(field);
    EXPECT_EQ(field, "x");
    EXPECT_TRUE(s.Eof());
    field = "kept";
    reader.ReadQuotedField(field);
    EXPECT_EQ(field, "kept");
}

TEST(RecordTextReader, CountsLinesAndColumnsAndLeavesTheStreamAtItsStart) {
    struct Case {
        std::string bytes;
        int delimiter;
        bool skip;
        int lines, columns;
    };
    const Case cases[] = {
        {"a,b,c\r\nd\r\n", 44, false, 2, 3},
        {"\r\na,b\r\n", 44, false, 2, 1},
        {"3\r\na,b\r\n", 44, true, 2, 2},
        {"a,b\nc,d\n", 44, false, 0, 3},  // LF alone: no line ends, and the first "line" runs on
        {"", 9, false, 0, 1},
    };
    for (const Case& c : cases) {
        TextStream s(c.bytes);
        s.Get();
        EXPECT_EQ(CountLines(s), c.lines) << c.bytes;
        EXPECT_EQ(s.Position(), 0u);
        EXPECT_EQ(CountColumns(s, c.delimiter, c.skip), c.columns) << c.bytes;
        EXPECT_EQ(s.Position(), 0u);
    }
}

TEST(RecordTextReader, DelimiterGuess) {
    struct Case {
        std::string bytes;
        int code, index;
    };
    const Case cases[] = {
        {"a,b\tc,d\te", 9, 0},                 // as many commas as tabs: tab
        {"a;b;c,d", 59, 6},
        {"\"big red car\"|x|y", 124, 2},      // spaces inside quotes do not count
        {"\"a b c d\" e", 32, 4},
        {"no candidates", 32, 4},
        {"plain", 9, 0},
        {"", 9, 0},
        {"a!b!c/d", 33, 7},
    };
    for (const Case& c : cases) {
        TextStream s(c.bytes);
        DelimiterChoice d = DelimiterGuess(s);
        EXPECT_EQ(d.Code, c.code) << c.bytes;
        EXPECT_EQ(d.ComboIndex, c.index) << c.bytes;
        EXPECT_EQ(s.Position(), 0u);
    }
}

TEST(RecordTextReader, SmallTextHelpers) {
    EXPECT_FALSE(HasNonDigit(""));
    EXPECT_FALSE(HasNonDigit("0123"));
    EXPECT_TRUE(HasNonDigit("12 "));
    EXPECT_EQ(StripQuotes("\"a\"b\""), "ab");
}

TEST(RecordTextReader, CleanSlotTextKeepsTheLineIntact) {
    EXPECT_EQ(CleanSlotText("a\tb\r\nc\"d\""), "a b c''d''");
    // Each line break is one space, whichever way it ends; two breaks are two spaces.
    EXPECT_EQ(CleanSlotText("a\rb\nc\r\n\r\nd\n\re"), "a b c  d  e");
    EXPECT_EQ(CleanSlotText(std::string(299, 'x') + "é"), std::string(299, 'x'));  // no half character
    DatabaseState db;
    db.RecordCount = 1;
    db.RecordTable[0].Field[4] = CleanSlotText("He said \"go\"\tnow");
    std::int32_t count = 0;
    std::vector<DatabaseRecord> back = ReadAll(DatabaseText(db), count);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].Field[4], "He said ''go'' now");
    EXPECT_EQ(back[0].Field[5], "");
}

// What a damaged read blanks: every control byte but TAB; a memo or rows keep their CR LF pairs only.
TEST(RecordTextReader, BlankControlBytesOfADamagedRead) {
    struct Case {
        const char* why;
        std::string in;
        bool keepCrLf;
        std::string out;
    };
    const Case cases[] = {
        {"a slot: TAB stays, noise, CR, LF and CR LF become blanks", "a\tb\x01\x1F\r\n\rc\nd", false, "a\tb     c d"},
        {"a memo: a CR LF pair stays, a CR or LF alone is a blank", "a\r\nb\nc\rd\r\r\ne\x1B", true, "a\r\nb c d \r\ne "},
        {"DEL and the bytes of UTF-8 letters are no control bytes", "\x7F\xC3\xA9 ", false, "\x7F\xC3\xA9 "},
        {"a CR at the very end has no LF after it", "a\r", true, "a "},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        BlankControlBytes(text, c.keepCrLf);
        EXPECT_EQ(text, c.out) << c.why;
    }
}

}  // namespace
}  // namespace fv

namespace fv {
namespace {

// A count line alone does not make a file the program's own: its first record line must follow the
// layout too, so that a spreadsheet's file that begins with a year or a count goes to the import wizard.
TEST(RecordTextReader, TheProgramsOwnFileIsKnownByItsFirstRecordLine) {
    struct Case {
        const char* why;
        std::string bytes;
        bool own;
    };
    const std::string full = "\"Cat\"\t\"Jaguar\"" + std::string(24, '\t') + "\"memo\tline two\"\r\n";
    const Case cases[] = {
        {"a count line alone (an empty database)", "0\r\n", true},
        {"a record line as the program writes it", "1\r\n" + full, true},
        {"all slots empty", "1\r\n" + std::string(25, '\t') + "\r\n", true},
        {"a short record line", "1\r\n\"Cat\"\t\"x\"\r\n", true},
        {"a slot that held a TAB of its own", "1\r\n\"a\tb\"\t\"x\"" + std::string(24, '\t') + "\r\n", true},
        {"a CSV whose first line is a year", "2019\r\nFord,Ka,5000\r\nMini,Cooper,15000\r\n", false},
        {"a quoted CSV", "3\r\n\"Ford\",\"Ka\"\r\n", false},
        {"a TAB file with unquoted values", "2\r\nFord\tKa\t5000\r\n", false},
        {"a single quoted column", "2\r\n\"Ford\"\r\n", false},
        {"a record line without its line end", "1\r\n\"Cat\"\t\"x\"", true},
    };
    for (const Case& c : cases) {
        TextStream s(c.bytes);
        std::int32_t count = 0;
        ASSERT_TRUE(ReadCountLine(s, count)) << c.why;
        EXPECT_EQ(OwnRecordLineAt(s.Bytes(), s.Position()), c.own) << c.why;
    }
}

// Rows of a foreign file are its line ends outside quoted values.
TEST(RecordTextReader, RowsAreCountedOutsideQuotedValues) {
    struct Case {
        const char* why;
        std::string bytes;
        int delimiter;
        int rows;
    };
    const Case cases[] = {
        {"no quotes: the line ends", "a,b\r\nc,d\r\n", ',', 2},
        {"a line break in a quoted value", "a,\"b\r\nc\"\r\nd,e\r\nf,g\r\n", ',', 3},
        {"a quoted value first on its line", "a\r\n\"b\r\nc\",d\r\n", ',', 2},
        {"doubled quotes inside", "\"say \"\"hi\r\n\"\"\",x\r\ny\r\n", ',', 2},
        {"a quote inside an unquoted value protects nothing", "5\" screen,x\r\ny\r\n", ',', 2},
        {"a quoted value of another delimiter's file", "\"a;b\r\nc\";d\r\n", ';', 1},
        {"a quote never closed holds the rest", "a\r\n\"b\r\nc\r\n", ',', 2},
    };
    for (const Case& c : cases) {
        TextStream s(c.bytes);
        EXPECT_EQ(CountRows(s, c.delimiter), c.rows) << c.why;
        EXPECT_EQ(s.Position(), 0u) << c.why;
        // The count is what the import's reader finds.
        RecordTextReader reader(s, c.delimiter, QuotedValues::Protected);
        int read = 0;
        while (!s.Eof() && s.Position() < s.Size()) {
            std::string value;
            while (!reader.ReadField(value)) {
            }
            ++read;
            if (reader.EndOfRecord) s.Get();
        }
        EXPECT_EQ(read, c.rows) << c.why;
    }
}

// The survey of a foreign file: its rows as counted above and the most values a row has, each as the
// import's reader finds them, in one look at the bytes.
TEST(RecordTextReader, SurveyFindsTheRowsAndTheMostColumnsTheReaderFinds) {
    struct Case {
        const char* why;
        std::string bytes;
        int delimiter;
        int rows;
        int columns;
    };
    const Case cases[] = {
        {"nothing", "", ',', 0, 0},
        {"rows of different widths", "a,b\r\nc,d,e\r\nf\r\n", ',', 3, 3},
        {"a delimiter at the line end adds an empty value", "a,b,\r\n", ',', 1, 3},
        {"an empty line is a row of one empty value", "\r\n\r\n", ',', 2, 1},
        {"a quoted delimiter and line break", "a,\"b,c\r\nd\",e\r\nf\r\n", ',', 2, 3},
        {"doubled quotes inside", "\"x\"\"\",y\r\n", ',', 1, 2},
        {"a quote inside an unquoted value protects nothing", "5\" a,b\r\n", ',', 1, 2},
        {"the widest row is a last one without a line end", "a\r\nb;c;d", ';', 1, 3},
        {"a quote never closed holds the rest", "a,b\r\n\"c,d\r\ne,f,g\r\n", ',', 2, 2},
        {"a value closed at the very end", "a,\"b\"", ',', 1, 2},
        {"tabs", "a\tb\tc\r\n", '\t', 1, 3},
    };
    for (const Case& c : cases) {
        const RowSurvey survey = SurveyRows(c.bytes, c.delimiter);
        EXPECT_EQ(survey.Rows, c.rows) << c.why;
        EXPECT_EQ(survey.MostColumns, c.columns) << c.why;
        TextStream s(c.bytes);
        EXPECT_EQ(CountRows(s, c.delimiter), c.rows) << c.why;
        // The import's reader, value by value.
        RecordTextReader reader(s, c.delimiter, QuotedValues::Protected);
        int most = 0;
        while (!s.Eof() && s.Position() < s.Size()) {
            int columns = 1;
            for (std::string value; !reader.ReadField(value);) ++columns;
            most = std::max(most, columns);
            if (reader.EndOfRecord && !s.Eof()) s.Get();
        }
        EXPECT_EQ(most, c.columns) << c.why;
    }
}

}  // namespace
}  // namespace fv
