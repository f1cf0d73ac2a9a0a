// Each way a connection or a transfer can fail, against scripted servers and proxies, with the words the
// client's error text must carry: the part that failed (the SOCKS proxy and its address, the control
// connection, the data connection), what it did, how much of a file the server took of how many bytes,
// and the server's own reply.
#include <gtest/gtest.h>

#include <cstdio>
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

// The number N of "took N of".
long long TookCount(const std::string& text) {
    const std::size_t at = text.find("took ");
    long long n = -1;
    if (at != std::string::npos) std::sscanf(text.c_str() + at, "took %lld of", &n);
    return n;
}

struct WordsCase {
    const char* name;
    // Runs the failing request on a client aimed at nothing yet; returns the client's error text.
    std::function<std::string(FtpRecorder&, TempDir&)> fail;
    // Texts the error must carry, "%p" standing for the port of the proxy or server of the case.
    std::vector<std::string> words;
    std::vector<std::string> notWords;
    // The bytes the server took must be at least these, and fewer than the file's (-1: no count to check).
    // The count is what the server's system acknowledged, which can be less than its program read: the
    // system may hold back the acknowledgement of the last segments, and a reset never carries it.
    long long tookAtLeast = -1;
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

std::string PutThrough(FtpRecorder& r, TempDir& local, ScriptedFtpServer& srv) {
    WriteFile(local.File("up.bin"), Pattern(FileSize));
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
         {"the server took ", " of 400000 bytes", "426 Connection closed; transfer aborted."},
         {"after the last byte"},
         1},
        {"a store the server resets before any byte",
         [](FtpRecorder& r, TempDir& local) {
             ScriptedFtpServer srv(BrokenStore(0, false, "426 Connection closed; transfer aborted."));
             return PutThrough(r, local, srv);
         },
         {"the server took ", " of 400000 bytes", "426 Connection closed; transfer aborted."},
         {"after the last byte"},
         0},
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
        if (c.tookAtLeast >= 0) {
            EXPECT_GE(TookCount(error), c.tookAtLeast) << error;
            EXPECT_LT(TookCount(error), static_cast<long long>(FileSize)) << error;
        }
        r.ftp.reset();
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
