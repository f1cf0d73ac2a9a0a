// The picture check: a file this process may read is there; a folder, a missing file, a file in a missing
// folder or behind a file are not. The check of many pictures by their folders answers as the check of
// one picture by its whole path does, whatever the order and number of folders.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/core/in_parallel.h"
#include "platform/fs/files.h"
#include "records/picture_check.h"
#include "records/picture_check_pool.h"
#include "support/temp_dir.h"

namespace fv {
namespace {

struct PictureCase {
    std::string what;
    std::string path;  // relative paths are taken from the test's folder
    bool there;
};

class PictureCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(MakeDirectory(dir.File("pics")));
        ASSERT_TRUE(MakeDirectory(dir.File("pics/sub.gif")));
        ASSERT_TRUE(WriteWholeFile(dir.File("pics/a.gif"), "GIF89a"));
        ASSERT_TRUE(WriteWholeFile(dir.File("pics/b.jpg"), "jpeg"));
        ASSERT_TRUE(WriteWholeFile(dir.File("top.gif"), "GIF89a"));
        ASSERT_EQ(::symlink(dir.File("pics/a.gif").c_str(), dir.File("pics/link.gif").c_str()), 0);
        ASSERT_EQ(::symlink(dir.File("pics/none.gif").c_str(), dir.File("pics/dangling.gif").c_str()), 0);
        ASSERT_EQ(::symlink(dir.File("pics").c_str(), dir.File("linked").c_str()), 0);
        ASSERT_TRUE(ChangeDirectory(dir.Path()));
    }

    std::vector<PictureCase> Cases() const {
        return {
            {"a file", dir.File("pics/a.gif"), true},
            {"another file of the same folder", dir.File("pics/b.jpg"), true},
            {"a missing file", dir.File("pics/gone.gif"), false},
            {"a folder", dir.File("pics/sub.gif"), false},
            {"a file in a missing folder", dir.File("nowhere/a.gif"), false},
            {"a path through a file", dir.File("pics/a.gif/a.gif"), false},
            {"a link to a file", dir.File("pics/link.gif"), true},
            {"a link to nothing", dir.File("pics/dangling.gif"), false},
            {"a file through a linked folder", dir.File("linked/b.jpg"), true},
            {"a folder's path ending in a slash", dir.File("pics/"), false},
            {"a file's path ending in a slash", dir.File("pics/a.gif/"), false},
            {"a doubled slash", dir.Path() + "//pics//a.gif", true},
            {"a way up and down", dir.File("pics/../top.gif"), true},
            {"relative, in a folder", "pics/a.gif", true},
            {"relative, missing", "pics/gone.gif", false},
            {"relative, in the current folder", "top.gif", true},
            {"relative, a folder", "pics", false},
            {"the root", "/", false},
            {"a missing file in the root", "/folivex-no-such-picture.gif", false},
            {"no path", "", false},
        };
    }

    // Checks the pictures of `count` records spread over the folders f0 to f19.
    void MissingPicturesOf(std::size_t count);

    testing::TempDir dir;
};

TEST_F(PictureCheckTest, ByFolderAnswersAsByWholePath) {
    PictureCheck check;
    for (const PictureCase& c : Cases()) {
        EXPECT_EQ(PictureIsThere(c.path), c.there) << c.what;
        EXPECT_EQ(check.IsThere(c.path), c.there) << c.what;
    }
    // Asked again in the opposite order, its folders already open.
    const std::vector<PictureCase> cases = Cases();
    for (auto c = cases.rbegin(); c != cases.rend(); ++c) EXPECT_EQ(check.IsThere(c->path), c->there) << c->what;
}

TEST_F(PictureCheckTest, AFileThisProcessMayNotReadIsNotThere) {
    ASSERT_TRUE(WriteWholeFile(dir.File("pics/locked.gif"), "GIF89a"));
    ASSERT_EQ(::chmod(dir.File("pics/locked.gif").c_str(), 0200), 0);
    // The administrator reads every file; anyone else is held to the file's mode.
    const bool there = ::geteuid() == 0;
    PictureCheck check;
    EXPECT_EQ(PictureIsThere(dir.File("pics/locked.gif")), there);
    EXPECT_EQ(check.IsThere(dir.File("pics/locked.gif")), there);
    EXPECT_EQ(check.IsThere(dir.File("pics/a.gif")), true);
}

// The records' missing pictures in record order and slot order, over more folders than are kept open at
// once, the folders taking turns; a folder that appears after it was put aside is opened again. Few
// records are checked on the calling thread; the pictures of many are shared among threads, and the list
// is still in the records' order.
TEST_F(PictureCheckTest, MissingPicturesOfManyRecordsAndFolders) {
    constexpr int Folders = 20;
    for (int f = 0; f < Folders; ++f) {
        ASSERT_TRUE(MakeDirectory(dir.File("f" + std::to_string(f))));
        ASSERT_TRUE(WriteWholeFile(dir.File("f" + std::to_string(f) + "/here.gif"), "GIF89a"));
    }
    for (const std::size_t count : {std::size_t(3 * Folders), std::size_t(100 * Folders)}) {
        SCOPED_TRACE(std::to_string(count) + " records");
        MissingPicturesOf(count);
    }
}

void PictureCheckTest::MissingPicturesOf(std::size_t count) {
    constexpr int Folders = 20;
    std::vector<DatabaseRecord> records(count);
    std::vector<std::string> expected;
    for (std::size_t r = 0; r < records.size(); ++r) {
        const std::string folder = dir.File("f" + std::to_string(r % Folders));
        records[r].Image[0] = folder + "/here.gif";
        records[r].Image[1] = r % 3 == 0 ? folder + "/gone" + std::to_string(r) + ".gif" : "";
        records[r].Image[3] = r % 4 == 0 ? dir.File("nowhere/x" + std::to_string(r) + ".gif") : "pics/a.gif";
        for (const std::string& image : records[r].Image)
            if (!image.empty() && !PictureIsThere(image)) expected.push_back(image);
    }
    ASSERT_EQ(expected.size(), (count + 2) / 3 + (count + 3) / 4);
    std::vector<std::string> missing = {"already listed"};
    PictureCheckPool pool(ParallelThreads());
    for (const DatabaseRecord& r : records) pool.Add(r);
    pool.Finish(missing);
    ASSERT_FALSE(missing.empty());
    EXPECT_EQ(missing.front(), "already listed");
    missing.erase(missing.begin());
    EXPECT_EQ(missing, expected);
}

}  // namespace
}  // namespace fv
