// The load's whole-file read: every byte of a file of any size, in order, and nothing for what is no file.
#include <gtest/gtest.h>

#include <string>

#include "platform/fs/files.h"
#include "records/whole_file_read.h"
#include "support/temp_dir.h"

namespace fv {
namespace {

// Writes files from zero bytes to several mebibytes into a temporary folder and checks that the
// bulk read returns each one whole and in order; a missing path or a folder gives no value.
TEST(WholeFileRead, ReadsEveryByteOfSmallAndLargeFiles) {
    testing::TempDir dir;
    struct Case {
        const char* what;
        std::size_t size;
    };
    const Case cases[] = {
        {"empty", 0},
        {"one byte", 1},
        {"below the bulk size", 4096 * 3 + 17},
        {"an import file between one huge page and two", (std::size_t(3) << 20) + 4321},
        {"a database of several huge pages, not a multiple of one", (std::size_t(9) << 20) + 12345},
    };
    for (const Case& c : cases) {
        std::string bytes(c.size, '\0');
        // The letter pattern shifts at every 4096-byte boundary, so a block that is skipped, read
        // twice or placed out of order changes the bytes compared.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = char('a' + (i * 7 + i / 4096) % 26);
        // Every case writes to the same path, replacing the previous case's file.
        const std::string path = dir.Path() + "/file";
        ASSERT_TRUE(WriteWholeFile(path, bytes)) << c.what;
        const std::optional<std::string> read = ReadWholeFileInBulk(path);
        ASSERT_TRUE(read.has_value()) << c.what;
        EXPECT_EQ(read->size(), bytes.size()) << c.what;
        // A plain comparison inside EXPECT_TRUE, so a mismatch reports the case name rather than
        // printing megabytes of bytes.
        EXPECT_TRUE(*read == bytes) << c.what;
    }
}

TEST(WholeFileRead, GivesNothingForAMissingFileOrAFolder) {
    testing::TempDir dir;
    EXPECT_FALSE(ReadWholeFileInBulk(dir.Path() + "/missing").has_value());
    // The folder exists, yet it is not a file, so it too gives no value.
    EXPECT_FALSE(ReadWholeFileInBulk(dir.Path()).has_value());
}

}  // namespace
}  // namespace fv
