// Each way a connection or a transfer can fail, against scripted servers and proxies, with the words the
// client's error text must carry: the part that failed (the SOCKS proxy and its address, the control
// connection, the data connection), what it did, how many of a file's bytes were handed over (never a
// count of what the server kept, which this side cannot know), and the server's own reply.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <functional>

#include "net/ftp_test_support.h"
#include "net/peer_threads.h"
#include "net/socks4a_relay.h"
#include "support/temp_dir.h"

namespace fv {
namespace {

using namespace fv::testing;
using Session = ScriptedFtpServer::Session;
using P = ScriptedProxy;

constexpr std::size_t FileSize = 400000;

// A port on 127.0.0.1 where nothing listens any more.
std::string DeadPort() {
    PlainListener gone;
    return gone.PortText();
}

// The 227 reply that names a port where nothing listens.
std::string PassiveToNowhere() {
    const int port = std::stoi(DeadPort());
    return "227 Entering Passive Mode (127,0,0,1," + std::to_string(port / 256) + "," + std::to_string(port % 256) +
           ").\r\n";
}

// A store whose data connection the server ends after `read` bytes (reset, or its control connection
// closed as well), with the given final reply (none when empty).
ScriptedFtpServer::Script BrokenStore(std::size_t read, bool dropControl, const std::string& reply) {
    return [=](Session& s) {
        s.Login();
        s.Answer(s.Passive());
        s.Command();
        s.Send("150 Ok to send data.\r\n");
        if (!s.AcceptData()) return;
        if (read > 0) s.ReadDataBytes(read);
        if (dropControl) {
            s.Close();
            s.CloseData();
            return;
        }
        s.ResetData();
        if (!reply.empty()) s.Send(reply + "\r\n");
        s.WaitForClose();
    };
}

// The number N of "N of M bytes were handed over", or -1.
long long HandedCount(const std::string& text) {
    const std::size_t at = text.find(" bytes were handed over");
    if (at == std::string::npos) return -1;
    std::size_t start = text.rfind(' ', text.rfind(" of ", at) - 1);
    start = start == std::string::npos ? 0 : start + 1;
    const char* from = text.c_str() + start;
    if (*from == '(') ++from;
    long long n = -1;
    std::sscanf(from, "%lld of", &n);
    return n;
}

struct WordsCase {
    const char* name;
    // Runs the failing request on a client aimed at nothing yet; returns the client's error text.
    std::function<std::string(FtpRecorder&, TempDir&)> fail;
    // Texts the error must carry, "%p" standing for the port of the proxy or server of the case.
    std::vector<std::string> words;
    std::vector<std::string> notWords = {};
};

// What the cases share: the port of the proxy or server they set up, for the words to name.
std::string casePort;

std::string ViaProxy(FtpRecorder& r, TFtpConnectionType type, const std::string& proxyPort) {
    casePort = proxyPort;
    r.ftp->SetConnectionType(type);
    r.ftp->SetSocksServer("127.0.0.1");
    r.ftp->SetSocksPort(proxyPort);
    for (TAsyncSocket* s : {r.ftp->ControlSocket(), r.ftp->DataSocket()}) s->SetSocksAuthentication(socksNoAuthentication);
    return proxyPort;
}

std::string PutThrough(FtpRecorder& r, TempDir& local, ScriptedFtpServer& srv, std::size_t size = FileSize) {
    WriteFile(local.File("up.bin"), Pattern(size));
    r.Target(srv.PortText());
    r.ftp->SetPassive(true);
    r.ftp->SetLocalFileName(local.File("up.bin"));
    r.ftp->SetHostFileName("up.bin");
    if (!r.ftp->Connect()) return "connect failed: " + r.ftp->ErrorMessage();
    const std::string error = r.ftp->Put() ? "the put succeeded" : r.ftp->ErrorMessage();
    // The server's script waits for the client to go.
    r.ftp->Abort();
    return error;
}

TEST(FtpFailureWordsTest, EachFailureNamesItsCause) {
    const std::string timeoutWords = "426 Timeout: the SOCKS proxy 127.0.0.1:%p took the connection but never answered";
    const WordsCase cases[] = {
        {"a SOCKS proxy that is down",
         [](FtpRecorder& r, TempDir&) {
             ViaProxy(r, ftpSocks5, DeadPort());
             r.Target("21");
             r.ftp->Open();
             return r.ftp->ErrorMessage();
         },
         {"500 The SOCKS proxy 127.0.0.1:%p could not be reached: ", "(Winsock error #10061)"}},
        {"a SOCKS proxy that takes the connection and says nothing",
         [](FtpRecorder& r, TempDir&) {
             P proxy({P::Expect(3)});
             ViaProxy(r, ftpSocks5, proxy.PortText());
             r.Target("21");
             r.ftp->SetTimeout(1);
             r.ftp->Open();
             return r.ftp->ErrorMessage();
         },
         {timeoutWords}},
        {"a SOCKS proxy that closes before it answers",
         [](FtpRecorder& r, TempDir&) {
             P proxy({P::Expect(3), P::CloseNow()});
             ViaProxy(r, ftpSocks5, proxy.PortText());
             r.Target("21");
             r.ftp->Open();
             return r.ftp->ErrorMessage();
         },
         {"the SOCKS proxy 127.0.0.1:%p closed the connection"}},
        {"a store the server resets after some bytes",
         [](FtpRecorder& r, TempDir& local) {
             ScriptedFtpServer srv(BrokenStore(60000, false, "426 Connection closed; transfer aborted."));
             return PutThrough(r, local, srv);
         },
         {" of 400000 bytes were handed over; how many the server kept is not known",
          "426 Connection closed; transfer aborted."},
         {"after the last byte", "took"}},
        {"a store the server resets before any byte",
         [](FtpRecorder& r, TempDir& local) {
             ScriptedFtpServer srv(BrokenStore(0, false, "426 Connection closed; transfer aborted."));
             return PutThrough(r, local, srv);
         },
         {" of 400000 bytes were handed over; how many the server kept is not known",
          "426 Connection closed; transfer aborted."},
         {"after the last byte", "took"}},
        {"the control connection dropped during a store",
         [](FtpRecorder& r, TempDir& local) {
             ScriptedFtpServer srv(BrokenStore(60000, true, ""));
             return PutThrough(r, local, srv);
         },
         {"426 Control connection dropped during STOR up.bin"},
         {}},
        {"a passive data connection refused",
         [](FtpRecorder& r, TempDir& local) {
             ScriptedFtpServer srv([](Session& s) {
                 s.Login();
                 s.Answer(PassiveToNowhere());
                 s.WaitForClose();
             });
             return PutThrough(r, local, srv);
         },
         {"Unable to establish data connection, error #10061 (" + SocketErrorText(10061) + ")"},
         {}},
        {"a SOCKS proxy that refuses the data connection",
         [](FtpRecorder& r, TempDir& local) {
             Socks4ARelay relay;
             ViaProxy(r, ftpSocks4A, relay.PortText());
             ScriptedFtpServer srv([](Session& s) {
                 s.Login();
                 s.Answer(PassiveToNowhere());
                 s.WaitForClose();
             });
             return PutThrough(r, local, srv);
         },
         {"Unable to establish data connection, error #20016 (request rejected or failed)"},
         {}},
    };
    for (const WordsCase& c : cases) {
        SCOPED_TRACE(c.name);
        casePort.clear();
        TempDir local;
        FtpRecorder r;
        const std::string error = c.fail(r, local);
        for (std::string words : c.words) {
            if (const std::size_t at = words.find("%p"); at != std::string::npos) words.replace(at, 2, casePort);
            EXPECT_NE(error.find(words), std::string::npos) << "missing \"" << words << "\" in \"" << error << "\"\n"
                                                             << r.Log();
        }
        for (const std::string& words : c.notWords) EXPECT_EQ(error.find(words), std::string::npos) << error;
        r.ftp.reset();
    }
}

struct KeptCase {
    const char* name;
    // The bytes the server reads of the file before it ends the store.
    std::size_t read;
    enum class End { Early226, CloseThen426, ResetThen426, Reply421 } end;
    // The data connection ends while the control connection stays: the words must carry a count.
    bool counted;
};

// The most bytes a socket of this machine holds unsent: the largest send buffer TCP grows to.
long long SendBufferMax() {
    std::ifstream wmem("/proc/sys/net/ipv4/tcp_wmem");
    long long least = 0, usual = 0, most = 0;
    wmem >> least >> usual >> most;
    return most;
}

// The server reads part of a file and then ends the store in each of the ways servers do. Whatever the
// count of bytes the client names, it says they were handed over, never that the server kept them: the
// count is at least what the server kept (it cannot hand over fewer than were read), and at most what the
// server kept and the two sockets could hold between them (the client's send buffer at its largest, the
// server's small receive buffer) and one block: a file many times that size shows a count that is the
// file's whole size, or any count not of what was handed over, for what it is. The words say that how many
// the server kept is not known.
TEST(FtpFailureWordsTest, ByteCountsSayOnlyWhatIsKnown) {
    constexpr std::size_t BigFile = 32u << 20;
    const long long sendBufferMax = SendBufferMax();
    ASSERT_GT(sendBufferMax, 0) << "the largest send buffer is not known here";
    const KeptCase cases[] = {
        {"an early 226 after part of the file", 100000, KeptCase::End::Early226, true},
        {"a close in the middle, then 426", 60000, KeptCase::End::CloseThen426, true},
        {"a reset in the middle, then 426", 60000, KeptCase::End::ResetThen426, true},
        {"a reset before any byte, then 426", 0, KeptCase::End::ResetThen426, true},
        {"421 in the middle, the session closed", 100000, KeptCase::End::Reply421, false},
    };
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<long long> kept{-1}, receiveBuffer{-1};
        ScriptedFtpServer srv([&](Session& s) {
            s.Login();
            s.SmallReceiveBuffer();
            s.Answer(s.Passive());
            s.Command();
            s.Send("150 Ok to send data.\r\n");
            if (!s.AcceptData()) return;
            int size = 0;
            socklen_t length = sizeof size;
            if (::getsockopt(s.DataFd(), SOL_SOCKET, SO_RCVBUF, &size, &length) == 0) receiveBuffer = size;
            kept = c.read > 0 ? static_cast<long long>(s.ReadDataBytes(c.read).size()) : 0;
            switch (c.end) {
                case KeptCase::End::Early226:
                    s.CloseData();
                    s.Send("226 Transfer complete.\r\n");
                    break;
                case KeptCase::End::CloseThen426:
                    s.CloseData();
                    s.Send("426 Connection closed; transfer aborted.\r\n");
                    break;
                case KeptCase::End::ResetThen426:
                    s.ResetData();
                    s.Send("426 Connection closed; transfer aborted.\r\n");
                    break;
                case KeptCase::End::Reply421:
                    s.Send("421 Service not available, closing control connection.\r\n");
                    s.ResetData();
                    s.Close();
                    return;
            }
            s.WaitForClose();
        });
        TempDir local;
        FtpRecorder r;
        const std::string error = PutThrough(r, local, srv, BigFile);
        r.ftp.reset();
        ASSERT_TRUE(srv.Finished());
        ASSERT_GT(receiveBuffer.load(), 0);
        const long long most = kept.load() + sendBufferMax + receiveBuffer.load() + TCustomFtpClient::SendBlockSize;
        ASSERT_LT(most, static_cast<long long>(BigFile)) << "the file must be larger than the sockets hold";
        EXPECT_NE(error, "the put succeeded");
        EXPECT_EQ(error.find("took"), std::string::npos) << error;
        const long long handed = HandedCount(error);
        if (c.counted) {
            EXPECT_GE(handed, 0) << "no count in \"" << error << "\"";
        }
        if (handed >= 0) {
            EXPECT_NE(error.find(std::to_string(handed) + " of " + std::to_string(BigFile) +
                                 " bytes were handed over; how many the server kept is not known"),
                      std::string::npos)
                << error;
            EXPECT_GE(handed, kept.load()) << error;
            EXPECT_LE(handed, most) << "more than the server kept and the sockets could hold: " << error;
        }
        std::printf("%s: the server kept %lld bytes; the client says \"%s\"\n", c.name, kept.load(), error.c_str());
    }
}

// A transfer aborted on this side (the user's abort, a time-out) resets its data connection: the server
// sees the transfer broken, not ended, and cannot take what it got for a whole file.
TEST(FtpFailureWordsTest, AnAbortResetsTheDataConnection) {
    TempDir local;
    WriteFile(local.File("up.bin"), Pattern(16u << 20));
    FtpRecorder r;
    int readError = 0;
    ScriptedFtpServer srv([&](Session& s) {
        s.Login();
        s.Answer(s.Passive());
        s.Command();
        s.Send("150 Ok to send data.\r\n");
        if (!s.AcceptData()) return;
        s.ReadDataBytes(100000);
        // Takes nothing more until the client gives up, then reads what is left to the end.
        s.WaitForClose(20000);
        ReadToEnd(s.DataFd(), readError, 10000);
    });
    r.Target(srv.PortText());
    r.ftp->SetPassive(true);
    r.ftp->SetLocalFileName(local.File("up.bin"));
    r.ftp->SetHostFileName("up.bin");
    ASSERT_TRUE(r.ftp->Connect());
    r.ftp->SetTimeout(1);
    EXPECT_FALSE(r.ftp->Put());
    EXPECT_EQ(r.ftp->ErrorMessage(), "426 Timeout") << r.Log();
    r.ftp.reset();
    ASSERT_TRUE(srv.Finished());
    EXPECT_EQ(readError, ECONNRESET) << "the data connection was closed, not reset";
}

}  // namespace
}  // namespace fv
