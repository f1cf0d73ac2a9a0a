// TFtpDataConnection on its own: the local file of a get and a put, the blocks over a loopback connection,
// the judgement of a put's end, the display lines and the statistics line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "net/ftp_data_connection.h"
#include "net/loopback_peer.h"
#include "net/socket_recorder.h"

namespace fv {
namespace {

using namespace fv::testing;
using Outcome = TFtpDataConnection::Outcome;

std::string ReadDataFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteDataFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Builds n lowercase letters; the i / 251 term shifts the sequence every 251 bytes, so a block
// written at a wrong offset shows. Example: byte 251 gives (1757 + 1) % 26 = 16, 'q', where the
// bare i * 7 term would give 'p'.
std::string DataPattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = char('a' + (i * 7 + i / 251) % 26);
    return s;
}

// --- the end of a put -------------------------------------------------------------------------------

struct EndCase {
    // Printed through PrintTo as the name of a failing case.
    const char* why;
    // Whether the whole local file was handed to the socket.
    bool endOfFile;
    int error;
    // Bytes the system reports as unacknowledged; -1 stands for a system that cannot tell.
    int unacknowledged;
    // The expected reply, empty when the put's end is sound.
    const char* problem;
    // Left at -1, no count sentence follows the reply; with of at -1 the size shows as "?".
    std::int64_t handed = -1;
    std::int64_t of = -1;
};

// Lets gtest name a case by its why text instead of dumping the struct's bytes.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.why; }

class StoreEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(StoreEnd, NamesWhatLeavesTheFileUnconfirmed) {
    const EndCase& c = GetParam();
    EXPECT_EQ(TFtpDataConnection::StoreEndProblem(c.endOfFile, c.error, c.unacknowledged, c.handed, c.of), c.problem);
}

// The table's rules: a nonzero error always gives "broken, error #N", whether or not the file
// ended. Without one, a file not fully handed over gives "closed before the whole file was sent".
// A full file with 0 or 1 unacknowledged byte (the FIN) is sound. More bytes, or -1, gives "closed
// before the server took the whole file".
INSTANTIATE_TEST_SUITE_P(
    Table, StoreEnd,
    ::testing::Values(
        EndCase{"all taken", true, 0, 0, ""},
        EndCase{"all taken, the FIN on its way", true, 0, 1, ""},
        EndCase{"bytes left unacknowledged", true, 0, 2,
                "426 Data connection closed before the server took the whole file"},
        EndCase{"the system cannot tell", true, 0, -1, "426 Data connection closed before the server took the whole file"},
        EndCase{"closed before the last byte", false, 0, 0, "426 Data connection closed before the whole file was sent"},
        EndCase{"closed early with an error", false, 10054, 0, "426 Data connection broken, error #10054"},
        EndCase{"broken after the last byte was handed over", true, 10054, 0, "426 Data connection broken, error #10054"},
        EndCase{"broken, the bytes handed over known", true, 10054, 0,
                "426 Data connection broken, error #10054: 400000 of 400000 bytes were handed over; how many the "
                "server kept is not known",
                400000, 400000},
        EndCase{"broken before any byte was handed over", false, 10054, 0,
                "426 Data connection broken, error #10054: 0 of 400000 bytes were handed over; how many the server "
                "kept is not known",
                0, 400000},
        EndCase{"closed early, the bytes handed over known", false, 0, 0,
                "426 Data connection closed before the whole file was sent: 1514 of 400000 bytes were handed over; "
                "how many the server kept is not known",
                1514, 400000},
        EndCase{"closed with bytes unacknowledged, all handed over", true, 0, 5000,
                "426 Data connection closed before the server took the whole file: 400000 of 400000 bytes were "
                "handed over; how many the server kept is not known",
                400000, 400000},
        EndCase{"the file's size not known", false, 0, 0,
                "426 Data connection closed before the whole file was sent: 1514 of ? bytes were handed over; how "
                "many the server kept is not known",
                1514, -1}));

// --- display lines and statistics -------------------------------------------------------------------

struct LinesCase {
    // The raw bytes of one received block and the lines SplitLines must report for it.
    const char* why;
    std::string block;
    std::vector<std::string> lines;
};

void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.why; }

class DisplayLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(DisplayLines, EachRunOfLineEndsEndsOneLine) {
    const LinesCase& c = GetParam();
    std::vector<std::string> lines;
    // The callback gets each line without its ending.
    TFtpDataConnection::SplitLines(c.block.data(), int(c.block.size()), [&](std::string l) { lines.push_back(l); });
    EXPECT_EQ(lines, c.lines);
}

// Any run of CR and LF bytes ends one line, so blank lines vanish. A last line without an ending
// is still reported, and an ending at the very start yields an empty first line.
INSTANTIATE_TEST_SUITE_P(
    Table, DisplayLines,
    ::testing::Values(LinesCase{"nothing", "", {}},
                      LinesCase{"CRLF lines", "a.txt\r\nb.txt\r\n", {"a.txt", "b.txt"}},
                      LinesCase{"LF lines, last one cut", "one\ntwo\nthr", {"one", "two", "thr"}},
                      LinesCase{"blank lines fold into one end", "x\r\n\r\n\ny\r", {"x", "y"}},
                      LinesCase{"a leading end gives an empty line", "\r\nz", {"", "z"}}));

// The second argument is milliseconds. 500 ms shows as 0 whole seconds, yet the rate is 1000 *
// 1000 / 500 = 2000. 2500 ms shows as 2 seconds and 4000000 Bytes/sec. Zero milliseconds leaves
// the rate out.
TEST(DataConnectionStats, LineNamesBytesSecondsAndRate) {
    EXPECT_EQ(TFtpDataConnection::StatsLine(1000, 0), "! 1000 bytes received/sent in 0 seconds");
    EXPECT_EQ(TFtpDataConnection::StatsLine(1000, 500), "! 1000 bytes received/sent in 0 seconds (2000 Bytes/sec)");
    EXPECT_EQ(TFtpDataConnection::StatsLine(10'000'000, 2500),
              "! 10000000 bytes received/sent in 2 seconds (4000000 Bytes/sec)");
}

// --- the local file and the blocks --------------------------------------------------------------------

class DataConnectionTest : public ::testing::Test {
protected:
    // A directory per process and test name, so runs and tests never share local files.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("fv-data-connection-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    // The fixture owns the accepted peer descriptor; the error_code overload keeps a failed
    // removal from throwing during teardown.
    void TearDown() override {
        if (peer >= 0) ::close(peer);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Tests start a transfer only after the socket has reported both its connection and its first
    // send-ready event, with the peer end accepted.
    void ConnectPeer() {
        s().SetAddr("127.0.0.1");
        s().SetPort(listener.PortText());
        s().Connect();
        peer = listener.Accept(30000);
        ASSERT_GE(peer, 0);
        ASSERT_TRUE(rec.RunUntilEvent("connected 0", 30000));
        ASSERT_TRUE(rec.RunUntilEvent("sent 0", 30000));
    }
    TAsyncSocket& s() { return *rec.socket; }

    std::filesystem::path dir;
    // The loop is declared before the recorder, so it is constructed first, before the recorder is
    // given it.
    HeadlessLoop loop{true};
    SocketRecorder rec{loop};
    PlainListener listener;
    // -1 until ConnectPeer accepts a connection; TearDown closes only a nonnegative descriptor.
    int peer = -1;
};

// A missing file or an empty name gives size -1 and no open file. CloseFile reports success even
// when no file is open.
TEST_F(DataConnectionTest, AMissingFileDoesNotOpenForAPut) {
    TFtpDataConnection data(s());
    EXPECT_FALSE(data.OpenForSend((dir / "missing").string(), 0));
    EXPECT_FALSE(data.FileOpen());
    EXPECT_EQ(TFtpDataConnection::LocalFileSize((dir / "missing").string()), -1);
    EXPECT_EQ(TFtpDataConnection::LocalFileSize(""), -1);
    WriteDataFile(dir / "f", "abc");
    EXPECT_EQ(TFtpDataConnection::LocalFileSize((dir / "f").string()), 3);
    EXPECT_TRUE(data.OpenForSend((dir / "f").string(), 0));
    EXPECT_TRUE(data.FileOpen());
    EXPECT_TRUE(data.CloseFile());
    EXPECT_FALSE(data.FileOpen());
    EXPECT_TRUE(data.CloseFile());
}

TEST_F(DataConnectionTest, APutSendsTheFileFromItsResumePositionThenShutsTheSendingSide) {
    ConnectPeer();
    // Two and a half turns of blocks plus 77 bytes, so the last turn stops at end of file partway
    // through and its last block is short.
    const std::string content = DataPattern(5 * TFtpDataConnection::SendBlockSize * TFtpDataConnection::BlocksPerTurn / 2 + 77);
    const std::int64_t resumeAt = 1000;
    WriteDataFile(dir / "put.bin", content);
    TFtpDataConnection data(s());
    ASSERT_TRUE(data.OpenForSend((dir / "put.bin").string(), resumeAt));
    // The peer reads on its own thread while the event loop runs here, so the peer keeps draining
    // the connection.
    std::future<std::string> got = std::async(std::launch::async, [fd = peer] {
        int error = 0;
        return ReadToEnd(fd, error, 30000);
    });
    std::vector<Outcome> outcomes;
    int asked = 0;
    // The check always returns true, so a turn ends only at its block limit or at end of file;
    // asked shows the check was consulted.
    auto turn = [&] {
        outcomes.push_back(data.SendBlocks([&] { return ++asked > 0; }));
    };
    // Each send-ready event starts the next turn until the file is exhausted.
    s().OnDataSent = [&](Component*, int) {
        if (!data.EndOfFile()) turn();
    };
    turn();
    ASSERT_TRUE(rec.RunUntil([&] { return data.EndOfFile(); }, 30000));
    EXPECT_EQ(outcomes.back(), Outcome::EndOfFile);
    EXPECT_FALSE(data.FileOpen());
    // ByteCount counts only what this transfer sent, not the 1000 resumed bytes.
    EXPECT_EQ(data.ByteCount(), std::int64_t(content.size()) - resumeAt);
    EXPECT_GT(asked, 0);
    ASSERT_EQ(got.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    // The peer receives exactly the file from the resume offset on, which shows the sending side
    // was shut so ReadToEnd could finish.
    EXPECT_EQ(got.get(), content.substr(std::size_t(resumeAt)));
    // The peer read everything: at most the FIN is unacknowledged, so the put's end is sound.
    ASSERT_TRUE(rec.RunUntil([&] { return data.StoreEndProblem(0).empty(); }, 30000));
}

// A check that returns false lets one block through and then stops the turn. The file stays open,
// and the put's end names SendBlockSize of 3 * SendBlockSize bytes handed over.
TEST_F(DataConnectionTest, ACallerCheckStopsTheTurnAfterTheFirstBlock) {
    ConnectPeer();
    WriteDataFile(dir / "put.bin", DataPattern(3 * TFtpDataConnection::SendBlockSize));
    TFtpDataConnection data(s());
    ASSERT_TRUE(data.OpenForSend((dir / "put.bin").string(), 0));
    EXPECT_EQ(data.SendBlocks([] { return false; }), Outcome::Stopped);
    EXPECT_EQ(data.ByteCount(), TFtpDataConnection::SendBlockSize);
    EXPECT_FALSE(data.EndOfFile());
    EXPECT_TRUE(data.FileOpen());
    EXPECT_EQ(data.StoreEndProblem(0), "426 Data connection closed before the whole file was sent: " +
                                           std::to_string(TFtpDataConnection::SendBlockSize) + " of " +
                                           std::to_string(3 * TFtpDataConnection::SendBlockSize) +
                                           " bytes were handed over; how many the server kept is not known");
}

// Resuming at 4 keeps "0123" of the old file and writes over the rest, so the result is "0123"
// followed by everything received.
TEST_F(DataConnectionTest, AGetWritesEachBlockAtTheResumePosition) {
    ConnectPeer();
    WriteDataFile(dir / "get.bin", "0123456789");
    const std::string sent = DataPattern(600 * 1024);
    TFtpDataConnection data(s());
    ASSERT_TRUE(data.OpenForReceive((dir / "get.bin").string(), 4));
    std::vector<Outcome> outcomes;
    std::size_t largest = 0;
    // Each readable event takes one block; a moved block must be non-null and no larger than
    // ReceiveBlockSize.
    s().OnDataAvailable = [&](Component*, int) {
        const char* block = nullptr;
        int n = 0;
        outcomes.push_back(data.ReceiveBlock(block, n));
        if (outcomes.back() == Outcome::Moved) {
            EXPECT_NE(block, nullptr);
            largest = std::max(largest, std::size_t(n));
        }
    };
    // The 600 KiB are written on another thread so the event loop can read while the writer runs.
    // The shutdown then ends the stream for the reader.
    std::thread writer([&] {
        WriteAll(peer, sent);
        ::shutdown(peer, SHUT_WR);
    });
    // Waits until every sent byte has been counted, then joins the writer.
    ASSERT_TRUE(rec.RunUntil([&] { return data.ByteCount() == std::int64_t(sent.size()); }, 30000));
    writer.join();
    EXPECT_LE(largest, std::size_t(TFtpDataConnection::ReceiveBlockSize));
    EXPECT_TRUE(data.CloseFile());
    EXPECT_EQ(ReadDataFile(dir / "get.bin"), "0123" + sent);
}

// Opening at offset 0 truncates the longer old content yet keeps the file's owner-only
// permissions.
TEST_F(DataConnectionTest, AGetFromTheStartReplacesTheFileWithItsPermissions) {
    ConnectPeer();
    WriteDataFile(dir / "get.bin", "old content that is longer");
    std::filesystem::permissions(dir / "get.bin", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    TFtpDataConnection data(s());
    ASSERT_TRUE(data.OpenForReceive((dir / "get.bin").string(), 0));
    s().OnDataAvailable = [&](Component*, int) {
        const char* block = nullptr;
        int n = 0;
        data.ReceiveBlock(block, n);
    };
    WriteAll(peer, "new");
    ASSERT_TRUE(rec.RunUntil([&] { return data.ByteCount() == 3; }, 30000));
    EXPECT_TRUE(data.CloseFile());
    EXPECT_EQ(ReadDataFile(dir / "get.bin"), "new");
    // Masking with perms::all drops any bits beyond the permission bits before comparing.
    EXPECT_EQ(std::filesystem::status(dir / "get.bin").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace fv
