// A damaged database text file of the program's own: its sound lines are read, its damaged lines named;
// files that are not the program's own are left to the import as before.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "records/damaged_database.h"
#include "support/temp_dir.h"
#include "support/damaged_database_lines.h"
#include "platform/fs/files.h"

namespace fv {
namespace {

// Record line i as the writer writes it, and 64 bytes of noise (a NUL at byte 10 when asked).
std::string Line(int i) { return testing::RecordLine(i); }
std::string Noise(bool withNul) { return testing::NoiseBytes(12345, withNul); }

struct File20 {
    std::vector<std::string> lines;  // lines[0] is the count line; record k is lines[k]
    File20() {
        lines.push_back("20");
        for (int i = 1; i <= 20; ++i) lines.push_back(Line(i));
    }
    std::string Bytes() const {
        std::string b;
        for (const std::string& l : lines) b += l + "\r\n";
        return b;
    }
    // The file as the reader reads it once the given lines (numbered from 1) are left out.
    std::string Without(const std::vector<int>& left, const std::string& count = "20") const {
        std::string b = count + "\r\n";
        for (std::size_t k = 1; k < lines.size(); ++k)
            if (std::find(left.begin(), left.end(), int(k) + 1) == left.end()) b += lines[k] + "\r\n";
        return b;
    }
};

// The first place where two texts differ, for a failure message that does not print whole files.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i == a.size() && i == b.size()) return "equal";
    return "differ at byte " + std::to_string(i) + " of " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

TEST(DamagedDatabase, TheSoundLinesAreReadAndTheDamagedOnesNamed) {
    const File20 f;
    const std::string sound = f.Bytes();
    const std::size_t line9 = sound.find(Line(8)), line10 = sound.find(Line(9));
    const std::size_t line21 = sound.find(Line(20));
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<int> damaged;
        std::string text;  // what the load reads
        TextEncoding from = TextEncoding::Utf8;
    };
    std::string noisy = sound, noisyNoNul = sound, overLineEnd = sound, noiseWithCr = sound;
    // Line ends of every kind, as programs that change them leave a file: one LF alone among CR LF ends,
    // a third each of CR LF, LF and CR, CR alone.
    std::string oneLf = sound, thirds, crAlone;
    oneLf.erase(line9 - 2, 1);
    for (std::size_t k = 0; k < f.lines.size(); ++k) {
        thirds += f.lines[k] + (k % 3 == 0 ? "\r\n" : k % 3 == 1 ? "\n" : "\r");
        crAlone += f.lines[k] + "\r";
    }
    noisy.insert(line9 + 40, Noise(true));
    noisyNoNul.insert(line9 + 40, Noise(false));
    // A power loss's block of NULs over the end of line 9 and the start of line 10: one line of both.
    overLineEnd.replace(line10 - 20, 64, std::string(64, '\0'));
    // Noise with a CR in it cuts line 9 in two damaged lines; the later lines are numbered one further.
    noiseWithCr.insert(line9 + 40, Noise(false).substr(0, 20) + "\r\n" + Noise(false).substr(20));
    const Case cases[] = {
        {"a sound file", sound, {}, sound},
        {"64 bytes of noise holding a NUL in the middle of line 9", noisy, {9}, f.Without({9})},
        {"64 bytes of noise without a NUL", noisyNoNul, {9}, f.Without({9})},
        {"noise holding a line end", noiseWithCr, {9, 10}, f.Without({9})},
        {"NUL bytes over a line end", overLineEnd, {9}, f.Without({9, 10})},
        {"one record line before three lines of noise", "20\r\n" + Line(1) + "\r\n" + Noise(true) + "\r\n" +
             Noise(false) + "\r\n" + Noise(true), {3, 4, 5}, "20\r\n" + Line(1) + "\r\n"},
        {"a file cut in the slots of its last line", sound.substr(0, line21 + 50), {21}, f.Without({21})},
        {"a file cut in the memo of its last line", sound.substr(0, sound.size() - 5), {21}, f.Without({21})},
        {"a count line that is no number", "2O" + sound.substr(2), {1}, f.Without({}, "20")},
        {"a count line of noise with a NUL", std::string("2\0x", 3) + sound.substr(2), {1}, f.Without({}, "20")},
        {"a damaged file with a UTF-8 mark", "\xEF\xBB\xBF" + noisy, {9}, f.Without({9}), TextEncoding::Utf8WithMark},
        {"an LF alone among CR LF line ends", oneLf, {}, sound},
        {"a third each of CR LF, LF and CR line ends", thirds, {}, sound},
        {"CR line ends alone", crAlone, {}, sound},
        // The damage ran over the count line: the record lines after it are the database.
        {"NUL bytes over the count line and its line end", std::string(4, '\0') + sound.substr(4), {1}, sound},
        {"NUL bytes over the count line and the start of record 1", std::string(64, '\0') + sound.substr(64), {1},
         f.Without({2}, "19")},
        {"NUL bytes over the count line, with LF line ends", std::string(3, '\0') + thirds.substr(4), {1}, sound},
        // A file of two records, NULs over its count line and cut short in its last record: the first record
        // is as whole as in a file of that record alone, and the cut line is the only other one.
        {"NUL bytes over the count line of two records, the second cut short",
         std::string(3, '\0') + Line(1) + "\r\n" + Line(2).substr(0, 40), {1, 2}, "1\r\n" + Line(1) + "\r\n"},
        {"NUL bytes over the count line of one record", std::string(3, '\0') + Line(1) + "\r\n", {1},
         "1\r\n" + Line(1) + "\r\n"},
        // A byte over a record's own CR: the record is whole before it, and read.
        {"a control byte over the CR ending record 8", std::string(sound).replace(line10 - 2, 1, "\x05"), {9}, sound},
        {"LF line ends alone", [&] {
             std::string lf;
             for (const std::string& l : f.lines) lf += l + "\n";
             return lf;
         }(), {}, sound},
    };
    for (const Case& c : cases) {
        const DatabaseFileText read = DecodeDatabaseFile(c.bytes);
        EXPECT_EQ(read.DamagedLines, c.damaged) << c.what;
        EXPECT_EQ(read.Decoded.From, c.from) << c.what;
        EXPECT_TRUE(read.Decoded.Text == c.text) << c.what << ": " << FirstDifference(read.Decoded.Text, c.text);
        // The save does not call it foreign.
        EXPECT_TRUE(LooksLikeOwnDatabase(c.bytes)) << c.what;
    }
    // The record after the NULs over the count line was read from the damaged line 1; not so after noise
    // that ran into it.
    EXPECT_TRUE(DecodeDatabaseFile(std::string(4, '\0') + sound.substr(4)).FirstLineRecordKept);
    EXPECT_FALSE(DecodeDatabaseFile(std::string(64, '\0') + sound.substr(64)).FirstLineRecordKept);
    const std::string noise = Noise(false);
    const DatabaseFileText noiseFirst = DecodeDatabaseFile(noise + sound.substr(noise.size()));
    EXPECT_TRUE(noiseFirst.Decoded.Text == f.Without({2}, "19")) << FirstDifference(noiseFirst.Decoded.Text, f.Without({2}, "19"));
    EXPECT_FALSE(noiseFirst.FirstLineRecordKept);
    EXPECT_EQ(noiseFirst.DamagedLines.front(), 1);
    // With a count line lost, the count is that of the lines read.
    const DatabaseFileText noCount = DecodeDatabaseFile("x" + sound.substr(2).insert(line9 - 2 + 40, Noise(true)));
    EXPECT_EQ(noCount.DamagedLines, (std::vector<int>{1, 9}));
    EXPECT_EQ(noCount.Decoded.Text.substr(0, 4), "19\r\n");
}

// A count line damaged and a block of noise holding many line ends over one record: the noise is one
// damage among whole records, not a file of no text; every other record is read.
TEST(DamagedDatabase, NoiseOfManyLineEndsUnderADamagedCountLineLeavesTheOtherRecords) {
    const File20 f;
    std::string bytes = f.Bytes();
    std::string noise;
    for (int k = 0; k < 24; ++k) noise += std::string("\x01\0\x9c", 3) + (k % 2 ? "\r\n" : "\r");
    bytes.insert(bytes.find(Line(8)) + 40, noise);
    bytes.replace(0, 2, std::string("\x02\0", 2));  // the count line "20"
    const DatabaseFileText read = DecodeDatabaseFile(bytes);
    EXPECT_TRUE(read.Own);
    ASSERT_EQ(read.Decoded.From, TextEncoding::Utf8);
    // Every record the noise did not hit is read whole (the tail of record 8 after the noise reads as a
    // short row of its own, as a line cut so always has).
    for (int r = 1; r <= 20; ++r)
        EXPECT_EQ(read.Decoded.Text.find(Line(r) + "\r\n") != std::string::npos, r != 8) << "record " << r;
    EXPECT_EQ(read.DamagedLines.front(), 1);
    EXPECT_GT(read.DamagedLines.size(), 20u) << "each line of the noise is named";
}

// A count line under NULs and noise holding a CR and a NUL over one record, which splits it into two damaged
// lines: the record line left whole is ours and read, though the damaged lines outnumber it.
TEST(DamagedDatabase, AWholeRecordLineUnderADamagedCountLineIsReadHoweverManyLinesTheDamageMakes) {
    std::string split = Line(2);
    split.replace(30, 9, std::string("x\x9c\0q\rz\0\x01y", 9));
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<int> damaged;
        std::string text;
    };
    const Case cases[] = {
        {"NULs over the count line, a record split by noise holding a CR after the whole one",
         std::string(1, '\0') + "\r\n" + Line(1) + "\r\n" + split + "\r\n", {1, 3, 4}, "1\r\n" + Line(1) + "\r\n"},
        {"NULs over the count line, a record split by noise holding a CR before the whole one",
         std::string(1, '\0') + "\r\n" + split + "\r\n" + Line(1) + "\r\n", {1, 2, 3}, "1\r\n" + Line(1) + "\r\n"},
        {"a count line of one letter, the whole record under two lines of noise",
         "x\r\n" + Line(1) + "\r\n" + std::string("\x01\x9c\0ab", 5) + "\r\n" + std::string("c\0\x7f", 3) + "\r\n", {1, 3, 4}, "1\r\n" + Line(1) + "\r\n"},
    };
    for (const Case& c : cases) {
        const DatabaseFileText read = DecodeDatabaseFile(c.bytes);
        EXPECT_TRUE(read.Own) << c.what;
        EXPECT_EQ(read.DamagedLines, c.damaged) << c.what;
        EXPECT_EQ(read.Decoded.From, TextEncoding::Utf8) << c.what;
        EXPECT_TRUE(read.Decoded.Text == c.text) << c.what << ": " << FirstDifference(read.Decoded.Text, c.text);
        EXPECT_FALSE(read.AsRead) << c.what;
        EXPECT_TRUE(BeginsAsOwnDatabase(c.bytes)) << c.what;
        EXPECT_TRUE(LooksLikeOwnDatabase(c.bytes)) << c.what;
    }
}

// A sound count line over two records the damage joined (their line end taken out): the records after
// them are whole, so the file is ours and they are read.
TEST(DamagedDatabase, TwoRecordsJoinedUnderASoundCountLineLeaveTheOthersRead) {
    const std::string bytes = "3\r\n" + Line(1) + Line(2) + "\r\n" + Line(3) + "\r\n";
    const DatabaseFileText read = DecodeDatabaseFile(bytes);
    EXPECT_TRUE(read.Own);
    EXPECT_TRUE(BeginsAsOwnDatabase(bytes));
    EXPECT_NE(read.Decoded.Text.find("\r\n" + Line(3) + "\r\n"), std::string::npos);
}

// Files that are not the program's own database are read as before: converted, refused as no text or
// handed to the import, never cut to their lines that look like records.
TEST(DamagedDatabase, OtherFilesAreNotTakenForADamagedDatabase) {
    const File20 f;
    struct Case {
        const char* what;
        std::string bytes;
        TextEncoding from;
        bool own = false;  // the program's own file, sound
    };
    std::string malayalam;  // UTF-16 without its mark whose letters hold 0x0D bytes: U+0D15 is 15 0D
    for (char16_t u : std::u16string(u"5\r\n\u0D15\u0D2E\u0D32,\u200D\r\n\u0D2A,\u0D30\r\n"))
        malayalam += std::string{char(u & 0xFF), char(u >> 8)};
    // A TAB-delimited export with every value quoted, of `columns` columns, under a first line.
    const auto quotedExport = [](const std::string& first, int columns, const std::string& accent) {
        std::string bytes = first + "\r\n";
        for (int row = 0; row < 12; ++row) {
            for (int c = 0; c < columns; ++c)
                bytes += (c > 0 ? "\t\"" : "\"") + std::to_string(row * 7 + c) + (c % 5 == 0 ? accent : "") + "\"";
            bytes += "\r\n";
        }
        return bytes;
    };
    const Case cases[] = {
        // Exports quoted throughout of 26 columns and more: a title or a header first, not a count line;
        // more than 26 values are no memo of ours, which holds no double quote inside.
        {"a quoted TAB export of 30 columns under a title", quotedExport("Fertility data", 30, ""), TextEncoding::Utf8},
        {"a quoted TAB export of 26 columns under a title", quotedExport("Autos", 26, "\xc3\xa9"), TextEncoding::Utf8},
        {"a quoted TAB export of 28 columns in Latin-1 under a title", quotedExport("Autos 1978", 28, "\xe9"),
         TextEncoding::Windows1252},
        {"a quoted TAB export of 28 columns under a count", quotedExport("12", 28, ""), TextEncoding::Utf8},
        // Delimited files whose lines begin or end with a double quote, as many programs write them.
        {"a CSV file with quoted values holding commas", "name,age\r\n\"Smith, John\",42\r\n\"Roe, Jane\",30\r\nDoe,17\r\n",
         TextEncoding::Utf8},
        {"a CSV file of R", "\"\",\"y\",\"x\"\n\"1\",2.5,\"a\"\n\"2\",3.5,\"b\"\n", TextEncoding::Utf8},
        {"a CSV file quoted throughout", "\"id\",\"name\"\r\n\"1\",\"Ka\"\r\n\"2\",\"Fiesta\"\r\n", TextEncoding::Utf8},
        {"a semicolon file", "\"a\";\"b\"\r\n\"1\";\"2\"\r\n\"3\";\"4\"\r\n", TextEncoding::Utf8},
        {"a CSV file under a number, quoted", "2019\r\n\"Ford\",\"Ka\"\r\n\"Mini\",\"Cooper\"\r\n", TextEncoding::Utf8},
        {"a quoted line break", "name,note\r\n\"x\",\"line1\r\nline2\"\r\n\"y\",\"z\"\r\n", TextEncoding::Utf8},
        {"a TSV file of quoted values under a title", "Cars\r\n\"a\"\t\"b\"\r\n\"c\"\t\"d\"\r\n", TextEncoding::Utf8},
        {"UTF-16 without its mark holding 0x0D bytes", malayalam, TextEncoding::Utf16LittleEndian},
        {"NUL bytes only", std::string(4096, '\0'), TextEncoding::NotText},
        {"a CSV file", "name,price\r\nKa,100\r\nFiesta,200\r\n", TextEncoding::Utf8},
        {"a CSV file under a year", "2024\r\nname,price\r\nKa,100\r\n", TextEncoding::Utf8},
        {"a TSV file whose header has the delimiters", "\"a\"\t\"b\"\r\n" + f.Bytes().substr(4), TextEncoding::Utf8},
        {"a binary file", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), TextEncoding::NotText},
        {"a count line over noise", "2\r\n" + Noise(true) + "\r\n", TextEncoding::NotText},
        {"a Windows-1252 database of an older version", "1\r\n\"Caf\xE9\"" + std::string(25, '\t') + "\r\n",
         TextEncoding::Windows1252, true},
    };
    for (const Case& c : cases) {
        const DatabaseFileText read = DecodeDatabaseFile(c.bytes);
        EXPECT_TRUE(read.DamagedLines.empty()) << c.what;
        EXPECT_EQ(read.Decoded.From, c.from) << c.what;
        EXPECT_EQ(read.Decoded.Text, DecodeText(c.bytes).Text) << c.what;
        EXPECT_EQ(read.Own, c.own) << c.what;
        if (c.from != TextEncoding::NotText) EXPECT_EQ(BeginsAsOwnDatabase(c.bytes), c.own) << c.what;
    }
    EXPECT_FALSE(BeginsAsOwnDatabase("name,price\r\nKa,100\r\n"));
}

TEST(DamagedDatabase, ASoundRecordLineHasItsSlotsQuotedAndNoControlByte) {
    const std::string empty25(25, '\t');
    struct Case {
        const char* what;
        std::string line;
        bool ended;  // the line has its line end (false: the file's last line, without one)
        bool sound;
    };
    const Case cases[] = {
        {"every slot empty", empty25, true, true},
        {"a memo of several pieces", "\"a\"" + empty25 + "\"x\ty\tz\"", true, true},
        {"an older slot with a TAB of its own", "\"a\tb\"" + empty25, true, true},
        {"a short row: the rest of its record is empty", "\"a\"\t\"b\"", true, true},
        {"an empty line", "", true, true},
        {"one quoted slot without a TAB: a foreign file's line", "\"Roe, Jane\"", true, false},
        {"a line that ends with a quote without a TAB", "line2\"", true, false},
        {"a slot without quotes", "abc" + empty25, true, false},
        {"the last slot of a short row without quotes", "\"a\"\tb", true, false},
        {"a NUL in the memo", "\"a\"" + empty25 + std::string("\"x\0y\"", 5), true, false},
        {"a LF in a slot", "\"a\nb\"" + empty25, true, false},
        {"the last line without its line end, whole", "\"a\"" + empty25 + "\"x\ty\"", false, true},
        {"the last line without its line end and without a memo", "\"a\"" + empty25, false, true},
        {"the last line cut in its slots", "\"a\"\t\"b\"", false, false},
        {"the last line cut in its memo", "\"a\"" + empty25 + "\"x\ty", false, false},
        {"the last line cut after a line break of its memo", "\"a\"" + empty25 + "\"x\t", false, false},
        {"the last line cut after the memo's first quote", "\"a\"" + empty25 + "\"", false, false},
    };
    for (const Case& c : cases) EXPECT_EQ(SoundRecordLine(c.line, c.ended), c.sound) << c.what;
}

TEST(DamagedDatabase, TheMessageNamesTheLinesTheRecordsAndTheKeptFile) {
    EXPECT_EQ(DamagedDatabaseMessage("folivex.db", {9}, 19, "folivex.db.damaged"),
              "The database file 'folivex.db' is damaged: line 9 is cut short or holds bytes that no record line "
              "holds, so it was left out. The 19 records of the other lines have been loaded. Saving the database "
              "first keeps the damaged file as 'folivex.db.damaged'.");
    EXPECT_EQ(DamagedDatabaseMessage("a.db", {1, 9, 10}, 1, "a.db.damaged2"),
              "The database file 'a.db' is damaged: lines 1, 9 and 10 are cut short or hold bytes that no record "
              "line holds (line 1 is the record count), so they were left out. The 1 record of the other lines "
              "has been loaded. Saving the database first keeps the damaged file as 'a.db.damaged2'.");
    EXPECT_EQ(DamagedDatabaseMessage("a.db", {1}, 250, "a.db.damaged", true),
              "The database file 'a.db' is damaged: line 1 is cut short or holds bytes that no record line holds "
              "(line 1 is the record count; the whole record after its damaged bytes was read), so it was left "
              "out. The 250 records of the other lines have been loaded. Saving the database first keeps the "
              "damaged file as 'a.db.damaged'.");
    EXPECT_EQ(LineNumberList({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), "1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 2 more");
}

TEST(DamagedDatabase, TheKeptNameIsNeverOneThatIsTaken) {
    testing::TempDir dir;
    const std::string db = dir.Path() + "/folivex.db";
    EXPECT_EQ(KeptDamagedDatabaseName(db), db + ".damaged");
    ASSERT_TRUE(WriteWholeFile(db + ".damaged", "x"));
    EXPECT_EQ(KeptDamagedDatabaseName(db), db + ".damaged2");
    ASSERT_TRUE(MakeDirectory(db + ".damaged2"));
    EXPECT_EQ(KeptDamagedDatabaseName(db), db + ".damaged3");
    // A symbolic link that names nothing, or only itself, takes its name too.
    ASSERT_EQ(::symlink("missing", (db + ".damaged3").c_str()), 0);
    ASSERT_EQ(::symlink("folivex.db.damaged4", (db + ".damaged4").c_str()), 0);
    EXPECT_EQ(KeptDamagedDatabaseName(db), db + ".damaged5");
}

// The values of a line as the reader takes them (double quotes are no text; the memo's TABs are line breaks
// of two bytes) against the writer's limits: 300 bytes a slot, 4999 the memo.
TEST(DamagedDatabase, SlotsWithinLimitsAreThoseTheWriterWrites) {
    const auto line = [](const std::string& slot1, const std::string& memo) {
        return "\"" + slot1 + "\"" + std::string(25, '\t') + (memo.empty() ? "" : "\"" + memo + "\"") + "\r\n";
    };
    const struct {
        std::string Line;
        bool Within;
        const char* Why;
    } cases[] = {
        {line(std::string(300, 'x'), ""), true, "a slot of 300 bytes"},
        {line(std::string(301, 'x'), ""), false, "a slot of 301 bytes"},
        {line(std::string(150, '"') + std::string(300, 'x'), ""), true, "double quotes are not counted"},
        {line("a", std::string(4999, 'm')), true, "a memo of 4999 bytes"},
        {line("a", std::string(5000, 'm')), false, "a memo of 5000 bytes"},
        {line("a", std::string(4997, 'm') + "\t"), true, "a memo whose line break makes 4999"},
        {line("a", std::string(4998, 'm') + "\t"), false, "a memo whose line break makes 5000"},
        {"\"" + std::string(400, 'x') + "\"\t\"b\"\r\n", false, "a short line's slot over its limit"},
        {"", true, "an empty line"},
    };
    for (const auto& c : cases) EXPECT_EQ(SlotsWithinLimits(c.Line), c.Within) << c.Why;
}

}  // namespace
}  // namespace fv
