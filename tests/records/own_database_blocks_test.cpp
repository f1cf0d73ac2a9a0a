// The program's own database file read in blocks of whole lines: the same records as the file read whole,
// for any block size and any way its lines end; nothing read in blocks that the whole-file read would
// convert or refuse.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/fs/files.h"
#include "records/import_fill.h"
#include "records/own_database_blocks.h"
#include "records/record_text.h"
#include "support/temp_dir.h"

namespace fv {
namespace {

// The rows of an own file read from the stream, as the load reads them (the count line first).
std::vector<DatabaseRecord> ReadRows(TextStream& s, OwnDatabaseBlocks* blocks) {
    std::int32_t count = 0;
    EXPECT_TRUE(ReadCountLine(s, count));
    RecordTextReader reader(s, TabDelimiter);
    std::vector<DatabaseRecord> rows;
    for (;;) {
        DatabaseRecord r;
        bool got = ReadOwnRecord(reader, r, nullptr);
        while (!got && blocks && blocks->Next(s)) got = ReadOwnRecord(reader, r, nullptr);
        if (!got) break;
        rows.push_back(r);
    }
    return rows;
}

bool SameRecords(const std::vector<DatabaseRecord>& a, const std::vector<DatabaseRecord>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Category != b[i].Category || a[i].Field != b[i].Field || a[i].Image != b[i].Image ||
            a[i].Memo != b[i].Memo)
            return false;
    return true;
}

std::string Line(int i, std::size_t memoLength) {
    std::string line = "\"Cat " + std::to_string(i % 3) + "\"\t";
    for (int f = 0; f < FieldCount; ++f) line += (f % 4 == 3 ? std::string() : "\"f" + std::to_string(i * 100 + f) + "\"") + "\t";
    line += "\t\t\t\t";
    return line + "\"" + std::string(memoLength, char('a' + i % 26)) + "\tsecond line \xC3\xA9\"";
}

TEST(OwnDatabaseBlocks, GiveTheRecordsOfTheWholeFileForEveryBlockSizeAndLineEnd) {
    testing::TempDir dir;
    std::string lines;
    for (int i = 0; i < 40; ++i) lines += Line(i, std::size_t(i * 37 % 500)) + "\r\n";
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"CR LF after every line", "40\r\n" + lines},
        {"no line end after the last line", "41\r\n" + lines + Line(41, 10)},
        {"a line longer than many blocks", "1\r\n" + Line(1, 4000) + "\r\n"},
        {"the count line alone", "3\r\n"},
        {"a count line that says more than there is", "999\r\n" + Line(3, 30) + "\r\n"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.Path() + "/folivex.db";
        ASSERT_TRUE(WriteWholeFile(path, c.bytes));
        TextStream whole(c.bytes);
        const std::vector<DatabaseRecord> expected = ReadRows(whole, nullptr);
        for (std::size_t blockSize : {std::size_t(1), std::size_t(7), std::size_t(64), std::size_t(1000), std::size_t(1) << 20}) {
            TextStream s{std::string()};
            OwnDatabaseBlocks blocks(path, s, blockSize);
            ASSERT_TRUE(blocks.Ready()) << c.what << ", blocks of " << blockSize;
            EXPECT_EQ(blocks.FileSize(), c.bytes.size());
            EXPECT_TRUE(SameRecords(ReadRows(s, &blocks), expected)) << c.what << ", blocks of " << blockSize;
            EXPECT_FALSE(blocks.GaveUp()) << c.what;
            EXPECT_FALSE(blocks.Next(s)) << c.what << ": read past the end";
        }
    }
}

// What the whole-file read would convert, refuse or hand to the import is not read in blocks: the stream
// is left empty for it.
TEST(OwnDatabaseBlocks, AreNotReadyForWhatTheWholeFileReadConvertsOrRefuses) {
    testing::TempDir dir;
    const std::string own = "1\r\n" + Line(1, 20) + "\r\n";
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"an empty file", ""},
        {"a byte-order mark", "\xEF\xBB\xBF" + own},
        {"UTF-16", "\xFF\xFE" "1\0\r\0\n\0"},
        {"a Windows-1252 byte", "1\r\n\"Caf\xE9\"\t\t\r\n"},
        // Line ends other than CR LF: the whole-file read reads each as a line end.
        {"a CR followed by another byte than LF", "2\r\n" + Line(1, 5) + "\r" + Line(2, 5) + "\r\n"},
        {"an LF alone after the count line", "1\n" + Line(1, 20) + "\r\n"},
        {"a NUL byte", std::string("1\r\n\"a\0b\"\t\t\r\n", 12)},
        {"a foreign file", "name,price\r\nKa,100\r\n"},
        {"a count line over a foreign line", "2024\r\nname,price\r\n"},
        {"a damaged record line", "2\r\n\"a\x1B\"\t\"b\"\r\n" + Line(1, 20) + "\r\n"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.Path() + "/file.db";
        ASSERT_TRUE(WriteWholeFile(path, c.bytes));
        TextStream s{"left over"};
        OwnDatabaseBlocks blocks(path, s, 64);
        EXPECT_FALSE(blocks.Ready()) << c.what;
        EXPECT_EQ(s.Size(), 0u) << c.what;
        EXPECT_FALSE(blocks.Next(s)) << c.what;
    }
    TextStream s{std::string()};
    EXPECT_FALSE(OwnDatabaseBlocks(dir.Path() + "/missing.db", s).Ready());
    EXPECT_FALSE(OwnDatabaseBlocks(dir.Path(), s).Ready()) << "a folder";
}

// A later block in another encoding, with a NUL byte, with a damaged line or with a line end other than
// CR LF, ends the reading in blocks: the caller reads the file whole.
TEST(OwnDatabaseBlocks, GiveUpAtALaterBlockThatIsNotUtf8AsItIs) {
    testing::TempDir dir;
    std::string head = "30\r\n";
    for (int i = 0; i < 20; ++i) head += Line(i, 50) + "\r\n";
    for (const std::string& odd : {std::string("\"Caf\xE9\"\t\r\n"), std::string("\"a\0b\"\t\r\n", 8),
                                   std::string("\xEF\xBB\xBF\"x\"\t\r\n") + "\xC3",
                                   std::string("\"x\x1B\"\t\r\n"),
                                   // Line ends other than CR LF, which the whole-file read reads alike.
                                   Line(1, 5) + "\r" + Line(2, 5) + "\r\n", Line(1, 5) + "\n" + Line(2, 5) + "\r\n",
                                   Line(1, 5) + "\r"}) {
        const std::string path = dir.Path() + "/folivex.db";
        ASSERT_TRUE(WriteWholeFile(path, head + odd));
        TextStream s{std::string()};
        OwnDatabaseBlocks blocks(path, s, 256);
        ASSERT_TRUE(blocks.Ready());
        ReadRows(s, &blocks);
        EXPECT_TRUE(blocks.GaveUp());
        EXPECT_FALSE(blocks.Next(s));
    }
}

// The file is read as it is while it is read: lines written to its end meanwhile are read too, and a file
// cut meanwhile in the middle of a line gives up at the block of the cut (after the lines of the blocks
// before it), leaving the line cut short to the whole-file read, which names it.
TEST(OwnDatabaseBlocks, ReadAFileThatGrowsOrIsCutWhileItIsRead) {
    testing::TempDir dir;
    const std::string path = dir.Path() + "/folivex.db";
    std::string lines;
    for (int i = 0; i < 30; ++i) lines += Line(i, 100) + "\r\n";
    const std::string bytes = "60\r\n" + lines;
    {
        ASSERT_TRUE(WriteWholeFile(path, bytes));
        TextStream s{std::string()};
        OwnDatabaseBlocks blocks(path, s, 512);
        ASSERT_TRUE(blocks.Ready());
        const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, lines.data(), lines.size()), ssize_t(lines.size()));
        ::close(fd);
        TextStream whole(bytes + lines);
        EXPECT_TRUE(SameRecords(ReadRows(s, &blocks), ReadRows(whole, nullptr)));
        EXPECT_FALSE(blocks.GaveUp());
    }
    {
        ASSERT_TRUE(WriteWholeFile(path, bytes));
        TextStream s{std::string()};
        OwnDatabaseBlocks blocks(path, s, 512);
        ASSERT_TRUE(blocks.Ready());
        const std::size_t firstBlock = s.Size();
        // Cut inside the second block, in the middle of a line.
        const std::size_t cut = firstBlock + 300;
        ASSERT_EQ(::truncate(path.c_str(), off_t(cut)), 0);
        const std::vector<DatabaseRecord> rows = ReadRows(s, &blocks);
        const std::size_t lastWhole = bytes.rfind("\r\n", cut) + 2;
        TextStream whole(bytes.substr(0, lastWhole));
        std::vector<DatabaseRecord> before = ReadRows(whole, nullptr);
        ASSERT_LE(rows.size(), before.size());
        before.resize(rows.size());
        EXPECT_TRUE(SameRecords(rows, before));
        EXPECT_TRUE(blocks.GaveUp());
    }
}

}  // namespace
}  // namespace fv
