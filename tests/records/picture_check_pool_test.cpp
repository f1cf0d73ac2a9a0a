// The picture checks that run beside the reading of records: the same answer as each picture checked by
// itself, in the records' order, whatever the number of threads and of records; a pool used again after
// Finish; records handed over and then forgotten by Restart leave nothing in the answer; a picture that
// comes and goes during the checks is found as it was at one moment of them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/fs/files.h"
#include "records/picture_check.h"
#include "records/picture_check_pool.h"
#include "support/temp_dir.h"

namespace fv {
namespace {

constexpr int Folders = 30;

class PictureCheckPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int f = 0; f < Folders; ++f) {
            ASSERT_TRUE(MakeDirectory(dir.File("f" + std::to_string(f))));
            ASSERT_TRUE(WriteWholeFile(dir.File("f" + std::to_string(f) + "/here.gif"), "GIF89a"));
        }
        ASSERT_TRUE(ChangeDirectory(dir.Path()));
    }

    // `count` records whose pictures spread over the folders, absolute and relative, some of them missing
    // (a missing file, a file in a missing folder, a folder), some slots empty; `tag` makes the missing
    // names of one set of records differ from those of another.
    std::vector<DatabaseRecord> Records(std::size_t count, const std::string& tag) const {
        std::vector<DatabaseRecord> records(count);
        for (std::size_t r = 0; r < count; ++r) {
            const std::string folder = "f" + std::to_string(r % Folders);
            DatabaseRecord& rec = records[r];
            rec.Image[0] = dir.File(folder + "/here.gif");
            rec.Image[1] = r % 3 == 0 ? dir.File(folder + "/gone" + tag + std::to_string(r) + ".gif") : "";
            rec.Image[2] = r % 5 == 0 ? folder : folder + "/here.gif";
            rec.Image[3] = r % 7 == 0 ? "nowhere/x" + tag + std::to_string(r) + ".gif" : "";
        }
        return records;
    }

    static std::vector<std::string> OneByOne(const std::vector<DatabaseRecord>& records) {
        std::vector<std::string> missing;
        for (const DatabaseRecord& r : records)
            for (const std::string& image : r.Image)
                if (!image.empty() && !PictureIsThere(image)) missing.push_back(image);
        return missing;
    }

    testing::TempDir dir;
};

TEST_F(PictureCheckPoolTest, AnswersAsEachPictureByItselfInTheRecordsOrder) {
    struct Case {
        std::size_t records;
        std::size_t threads;
    };
    // Few records start no thread; many start threads while they are handed over; none allowed leaves
    // everything to the calling thread.
    const Case cases[] = {{0, 7}, {1, 7}, {40, 7}, {5000, 7}, {5000, 1}, {5000, 0}, {700, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.records) + " records, " + std::to_string(c.threads) + " threads");
        const std::vector<DatabaseRecord> records = Records(c.records, "a");
        const std::vector<std::string> expected = OneByOne(records);
        ASSERT_EQ(expected.size(), c.records == 0 ? 0 : (c.records + 2) / 3 + (c.records + 4) / 5 + (c.records + 6) / 7);
        PictureCheckPool pool(c.threads);
        for (const DatabaseRecord& r : records) pool.Add(r);
        std::vector<std::string> missing = {"already listed"};
        pool.Finish(missing);
        ASSERT_FALSE(missing.empty());
        EXPECT_EQ(missing.front(), "already listed");
        missing.erase(missing.begin());
        EXPECT_EQ(missing, expected);

        // The same pool again, for other records: only theirs are answered.
        const std::vector<DatabaseRecord> more = Records(c.records / 2 + 1, "b");
        for (const DatabaseRecord& r : more) pool.Add(r);
        missing.clear();
        pool.Finish(missing);
        EXPECT_EQ(missing, OneByOne(more));
    }
}

// Records handed over and then to be read again: once Restart returns, their pictures may be written, and
// the answer holds only those of the records handed over after it.
TEST_F(PictureCheckPoolTest, RestartForgetsTheRecordsHandedOverBeforeIt) {
    std::vector<DatabaseRecord> records = Records(4000, "d");
    PictureCheckPool pool(7);
    for (const DatabaseRecord& r : records) pool.Add(r);
    pool.Restart();
    const std::vector<DatabaseRecord> again = Records(4000, "e");
    for (std::size_t r = 0; r < records.size(); ++r) records[r] = again[r];
    for (std::size_t r = 0; r < 2500; ++r) pool.Add(records[r]);
    std::vector<std::string> missing;
    pool.Finish(missing);
    EXPECT_EQ(missing, OneByOne(std::vector<DatabaseRecord>(records.begin(), records.begin() + 2500)));
}

// A check that throws: Finish throws it in the calling thread once every thread has ended, whether a
// thread or the calling thread met it, and the pool is ready for more records after it.
TEST_F(PictureCheckPoolTest, AnExceptionOfACheckReachesTheCaller) {
    const auto throwing = [](PictureCheck& folders, const std::string& path) {
        if (path.find("/gonef7/") != std::string::npos) throw std::runtime_error("unreadable folder " + path);
        return folders.IsThere(path);
    };
    for (const std::size_t threads : {std::size_t(0), std::size_t(5)}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        std::vector<DatabaseRecord> records = Records(3000, "g");
        records[2100].Image[3] = dir.File("gonef7/x.gif");
        PictureCheckPool pool(threads, throwing);
        for (const DatabaseRecord& r : records) pool.Add(r);
        std::vector<std::string> missing;
        EXPECT_THROW(pool.Finish(missing), std::runtime_error);
        EXPECT_TRUE(missing.empty());

        records[2100].Image[3].clear();
        for (const DatabaseRecord& r : records) pool.Add(r);
        pool.Finish(missing);
        EXPECT_EQ(missing, OneByOne(records));
    }
}

// One picture of many records is created and removed over and over while they are checked: each of its
// checks finds it there or not, every other picture gets its own answer, and the order stays.
TEST_F(PictureCheckPoolTest, APictureThatComesAndGoesIsFoundAsItWasAtOneMoment) {
    const std::string coming = dir.File("f0/coming.gif");
    std::vector<DatabaseRecord> records = Records(5000, "f");
    for (std::size_t r = 0; r < records.size(); r += 9) records[r].Image[3] = coming;
    // The answers when the picture is never there, and when it always is.
    const std::vector<std::string> whenGone = OneByOne(records);
    std::vector<std::string> whenThere = whenGone;
    whenThere.erase(std::remove(whenThere.begin(), whenThere.end(), coming), whenThere.end());
    ASSERT_GT(whenGone.size(), whenThere.size() + 500);

    std::atomic<bool> done{false};
    std::thread toggler([&] {
        while (!done) {
            WriteWholeFile(coming, "GIF89a");
            ::unlink(coming.c_str());
        }
    });
    PictureCheckPool pool(7);
    for (const DatabaseRecord& r : records) pool.Add(r);
    std::vector<std::string> missing;
    pool.Finish(missing);
    done = true;
    toggler.join();

    std::vector<std::string> withoutComing = missing;
    withoutComing.erase(std::remove(withoutComing.begin(), withoutComing.end(), coming), withoutComing.end());
    EXPECT_EQ(withoutComing, whenThere);
    // Each check of the coming picture that found it missing is in its record's place: the answer is
    // the one without it, with some of its places taken.
    std::size_t at = 0;
    for (const std::string& path : missing) {
        while (at < whenGone.size() && whenGone[at] != path) ++at;
        ASSERT_LT(at, whenGone.size()) << path << " out of its place";
        ++at;
    }
}

}  // namespace
}  // namespace fv
