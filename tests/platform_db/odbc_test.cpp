// The ODBC layer against the real SQLite ODBC driver: connecting, the driver's messages on failure, the
// rows and columns of a result with their types, NULLs, BLOB bytes, values by position when a join
// repeats a column name, values read only up to a limit, and a reading cancelled from another thread.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>

#include "platform/db/odbc.h"
#include "platform/fs/files.h"
#include "support/test_odbc.h"

namespace fv::testing {
namespace {

class OdbcTest : public ::testing::Test {
protected:
    void SetUp() override {
        FOLIVEX_REQUIRE_ODBC(odbc);
        odbc.Run(FixtureSql());
        std::string error;
        ASSERT_TRUE(db.Connect(TestDataSource, "", "", &error)) << error;
    }
    TestOdbc odbc;
    OdbcConnection db;
};

TEST_F(OdbcTest, ATableGivesItsRowsColumnsAndTypes) {
    OdbcQuery q;
    std::string error;
    ASSERT_TRUE(q.Open(db, "select * from cars", &error)) << error;
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.RecordCount(), 4);
    ASSERT_EQ(q.ColumnCount(), 4);
    const ColumnType types[] = {ColumnType::Text, ColumnType::Integer, ColumnType::Real, ColumnType::Blob};
    const char* names[] = {"name", "doors", "price", "photo"};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(q.Columns()[std::size_t(c)].Name, names[c]);
        EXPECT_EQ(q.Columns()[std::size_t(c)].Type, types[c]) << names[c];
    }
    q.First();
    EXPECT_EQ(q.Value(0), "Defender");
    EXPECT_EQ(q.Value(1), "3");
    EXPECT_EQ(std::stod(q.Value(2).value()), 32000.5);
    EXPECT_EQ(q.Value(3), std::string("\x89PNG"));
    q.Next();
    EXPECT_EQ(q.Value(0), "Golf \"GTI\"");
    EXPECT_EQ(q.Value(3), std::nullopt);
    q.Next();
    EXPECT_EQ(q.Value(1), std::nullopt);
    EXPECT_EQ(q.Value(3), std::string(1, '\0'));
    q.Next();
    EXPECT_EQ(q.Value(0), std::nullopt);
    EXPECT_FALSE(q.Eof());
    q.Next();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.Value(0), std::nullopt);
    EXPECT_EQ(q.Value(99), std::nullopt);
    q.First();
    EXPECT_EQ(q.RecNo(), 0);
    EXPECT_EQ(q.Value(0), "Defender");
}

TEST_F(OdbcTest, ARepeatedColumnNameKeepsEachColumnsOwnValueByPosition) {
    OdbcQuery q;
    std::string error;
    ASSERT_TRUE(q.Open(db, "select cars.name, makers.name from cars join makers on makers.car = cars.name "
                           "order by cars.name", &error)) << error;
    ASSERT_EQ(q.ColumnCount(), 2);
    EXPECT_EQ(q.Columns()[0].Name, q.Columns()[1].Name);
    q.First();
    EXPECT_EQ(q.Value(0), "Defender");
    EXPECT_EQ(q.Value(1), "Land Rover");
    // By name only the first of the two is reachable, which is why the program reads by position.
    EXPECT_EQ(q.ValueByName("NAME"), "Defender");
    q.Next();
    EXPECT_EQ(q.Value(1), "BMC");
}

TEST_F(OdbcTest, FailuresGiveTheDriversMessageAndLeaveNothingOpen) {
    OdbcQuery q;
    std::string error;
    EXPECT_FALSE(q.Open(db, "select * from nosuchtable", &error));
    EXPECT_NE(error.find("nosuchtable"), std::string::npos) << error;
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(q.RecordCount(), 0);
    error.clear();
    EXPECT_FALSE(q.Open(db, "selec garbage", &error));
    EXPECT_FALSE(error.empty());

    OdbcConnection other;
    error.clear();
    EXPECT_FALSE(other.Connect("NoSuchDataSource", "", "", &error));
    EXPECT_FALSE(other.Connected());
    EXPECT_NE(error.find("IM002"), std::string::npos) << error;  // data source not found
    EXPECT_FALSE(q.Open(other, "select 1", &error));
    EXPECT_EQ(error, "Not connected to a data source.");
}

TEST_F(OdbcTest, AnEmptyResultIsActiveWithNoRows) {
    OdbcQuery q;
    std::string error;
    ASSERT_TRUE(q.Open(db, "select * from cars where doors > 100", &error)) << error;
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.RecordCount(), 0);
    EXPECT_EQ(q.ColumnCount(), 4);
    EXPECT_TRUE(q.Eof());
    q.Close();
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(q.ColumnCount(), 0);
}

// A connection for reading keeps its data source as it was even when a statement that writes reaches the
// driver: the query refuses it unsent, and what the raw statement did is rolled back.
TEST_F(OdbcTest, AConnectionForReadingNeverChangesItsDataSource) {
    db.Disconnect();
    const std::string before = ReadWholeFile(odbc.Database()).value();
    OdbcConnection reader;
    std::string error;
    ASSERT_TRUE(reader.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading)) << error;
    EXPECT_TRUE(reader.ForReading());
    OdbcQuery q;
    EXPECT_FALSE(q.Open(reader, "delete from cars", &error));
    EXPECT_NE(error.find("must begin with SELECT or WITH"), std::string::npos) << error;
    EXPECT_FALSE(q.Active());
    // Below the check: the statement reaches the driver, and its effect does not outlive it.
    reader.Execute("delete from cars", &error);
    reader.Execute("drop table makers", &error);
    ASSERT_TRUE(q.Open(reader, "select count(*) from cars", &error)) << error;
    EXPECT_EQ(q.Value(0), "4");
    ASSERT_TRUE(q.Open(reader, "select count(*) from makers", &error)) << error;
    EXPECT_EQ(q.Value(0), "2");
    reader.Disconnect();
    EXPECT_EQ(ReadWholeFile(odbc.Database()).value(), before);

    // A connection for writing (the fixtures') still writes.
    ASSERT_TRUE(db.Connect(TestDataSource, "", "", &error)) << error;
    EXPECT_FALSE(db.ForReading());
    ASSERT_TRUE(db.Execute("delete from makers", &error)) << error;
    ASSERT_TRUE(q.Open(db, "select count(*) from makers", &error)) << error;
    EXPECT_EQ(q.Value(0), "0");
}

// A value longer than the limit keeps the letters that fit whole in it (text) or the bytes up to it
// (a BLOB); the driver is asked for little more than that.
TEST_F(OdbcTest, ALongValueIsReadOnlyUpToTheLimitAndCutOnALetter) {
    // "a", "é", "€" and the G clef: letters of one, two, three and four bytes.
    odbc.Run("CREATE TABLE cuts (t TEXT, b BLOB, n TEXT);"
             "INSERT INTO cuts VALUES ('a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E', X'00010203040506070809', NULL)");
    struct Case {
        std::size_t limit;
        const char* text;
        std::size_t bytes;
        const char* reason;
    };
    const Case cases[] = {
        {1, "a", 1, "one byte"},
        {2, "a", 2, "the cut falls inside the two-byte letter"},
        {3, "a\xC3\xA9", 3, "the two-byte letter fits"},
        {5, "a\xC3\xA9", 5, "inside the three-byte letter"},
        {6, "a\xC3\xA9\xE2\x82\xAC", 6, "the three-byte letter fits"},
        {9, "a\xC3\xA9\xE2\x82\xAC", 9, "one byte short of the four-byte letter"},
        {10, "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", 10, "the whole value"},
        {4096, "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", 10, "a limit past the value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        OdbcQuery q;
        std::string error;
        ASSERT_TRUE(q.Open(db, "select t, b, n from cuts", &error, {0, c.limit})) << error;
        EXPECT_EQ(q.Value(0), std::string(c.text));
        EXPECT_EQ(q.Value(1), std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09", 10).substr(0, c.bytes));
        EXPECT_EQ(q.Value(2), std::nullopt) << "NULL stays NULL";
        EXPECT_LE(q.BytesFetched(), 2 * (c.limit + 1));
    }

    // A value of 50 MB: a few kilobytes of it are fetched, in more than one piece when the limit asks for it.
    odbc.Run("CREATE TABLE big (t TEXT);"
             "INSERT INTO big SELECT replace(printf('%.*c', 25000000, 'x'), 'x', '\xC3\xA9')");
    for (std::size_t limit : {std::size_t(299), std::size_t(4999), std::size_t(9000)}) {
        SCOPED_TRACE(limit);
        OdbcQuery q;
        std::string error;
        ASSERT_TRUE(q.Open(db, "select t from big", &error, {0, limit})) << error;
        std::string kept;
        while (kept.size() + 2 <= limit) kept += "\xC3\xA9";
        EXPECT_TRUE(q.Value(0) == kept) << q.Value(0).value_or("NULL").size();
        EXPECT_LE(q.BytesFetched(), limit + 1);
    }
}

// Runs open on a thread of its own and waits for it until a deadline far past any cancelled reading: a
// reading that Cancel fails to stop would otherwise hang the test for ever. Past the deadline the test
// process ends with the reason, since the reading's thread cannot be stopped from outside.
bool OpenBeforeTheDeadline(const std::function<bool()>& open) {
    constexpr std::chrono::seconds deadline{120};
    std::packaged_task<bool()> task(open);
    std::future<bool> opened = task.get_future();
    std::thread reading(std::move(task));
    if (opened.wait_for(deadline) != std::future_status::ready) {
        std::fprintf(stderr,
                     "[  FAILED  ] %s: the reading was still running %lld s after Cancel; Cancel did not stop it. "
                     "The test process ends here instead of hanging.\n",
                     ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                     static_cast<long long>(deadline.count()));
        std::fflush(stderr);
        std::_Exit(1);
    }
    reading.join();
    return opened.get();
}

// A reading that never ends by itself is stopped by Cancel from another thread, however far it got: before
// the statement was sent, or while the driver runs it. The query is left closed, and the connection works.
TEST_F(OdbcTest, CancelStopsAReadingThatNeverEnds) {
    const std::string endless =
        "with recursive c(x) as (select 1 union all select x + 1 from c) select x from c where x % 100000000000 = 1";
    OdbcConnection reader;
    std::string error;
    ASSERT_TRUE(reader.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading)) << error;
    OdbcQuery q;
    q.Cancel();
    EXPECT_FALSE(OpenBeforeTheDeadline([&] { return q.Open(reader, endless, &error); }));
    EXPECT_EQ(error, OdbcQuery::CancelledMessage);
    EXPECT_TRUE(q.Cancelled());

    q.Close();
    EXPECT_FALSE(q.Cancelled());
    std::thread canceller([&] {
        // Usually the driver is running the statement by then; the outcome is the same if it is not.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        q.Cancel();
    });
    const bool opened = OpenBeforeTheDeadline([&] { return q.Open(reader, endless, &error); });
    canceller.join();
    EXPECT_FALSE(opened);
    EXPECT_EQ(error, OdbcQuery::CancelledMessage);
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(q.RecordCount(), 0);

    q.Close();
    ASSERT_TRUE(q.Open(reader, "select count(*) from cars", &error)) << error;
    EXPECT_EQ(q.Value(0), "4");
}

}  // namespace
}  // namespace fv::testing
