// The FTP client behind a scripted SOCKS proxy: a proxy that refuses says why in the client's own error
// text, in the words of the SOCKS failure, and a proxy that lets the client through (with or without its
// user and password) ends in the server's greeting.
#include <gtest/gtest.h>

#include "net/ftp_test_support.h"
#include "net/peer_threads.h"

namespace fv {
namespace {

using namespace fv::testing;
using P = ScriptedProxy;

// The SOCKS 5 connect request for 127.0.0.1 port 21, and a success reply with an IPv4 address.
const std::string Request5 = Bytes({5, 1, 0, 3, 9}) + "127.0.0.1" + Bytes({0, 21});
const std::string Reply5 = Bytes({5, 0, 0, 1, 127, 0, 0, 1, 0, 21});

struct ProxyCase {
    const char* name;
    TFtpConnectionType type;
    std::string user, password;
    std::vector<P::Step> script;
    bool opened;
    std::string error;  // the client's error text when it did not open
};

TEST(FtpSocksErrorTest, AProxysAnswerEndsInTheClientsOwnText) {
    const std::string greeting = "220 proxied server ready\r\n";
    const ProxyCase cases[] = {
        {"SOCKS 5, the proxy wants no authentication from a client with a user", ftpSocks5, "me", "pw",
         {P::Expect(4), P::Send(Bytes({5, 0})), P::Expect(Request5.size()), P::Send(Reply5 + greeting)}, true, ""},
        {"SOCKS 5, no user, no authentication", ftpSocks5, "", "",
         {P::Expect(3), P::Send(Bytes({5, 0})), P::Expect(Request5.size()), P::Send(Reply5 + greeting)}, true, ""},
        {"SOCKS 5, user and password accepted", ftpSocks5, "me", "pw",
         {P::Expect(4), P::Send(Bytes({5, 2})), P::Expect(3 + 2 + 2), P::Send(Bytes({1, 0})),
          P::Expect(Request5.size()), P::Send(Reply5 + greeting)},
         true, ""},
        {"SOCKS 5, wrong password or unknown user", ftpSocks5, "me", "wrong",
         {P::Expect(4), P::Send(Bytes({5, 2})), P::Expect(3 + 2 + 5), P::Send(Bytes({1, 1}))}, false,
         "500 socks authentication failed (SOCKS error #20015)"},
        {"SOCKS 5, every offered method refused", ftpSocks5, "", "",
         {P::Expect(3), P::Send(Bytes({5, 0xFF}))}, false,
         "500 authentification method not acceptable (SOCKS error #20003)"},
        {"SOCKS 5, destination refused by the rules", ftpSocks5, "", "",
         {P::Expect(3), P::Send(Bytes({5, 0})), P::Expect(Request5.size()), P::Send(Bytes({5, 2, 0, 1, 0, 0, 0, 0, 0, 0}))},
         false, "500 connection not allowed by ruleset (SOCKS error #20005)"},
        {"SOCKS 4, request rejected", ftpSocks4, "me", "",
         {P::Expect(9 + 2), P::Send(Bytes({0, 91, 0, 0, 0, 0, 0, 0}))}, false,
         "500 request rejected or failed (SOCKS error #20016)"},
        {"SOCKS 4, user id refused", ftpSocks4, "me", "",
         {P::Expect(9 + 2), P::Send(Bytes({0, 93, 0, 0, 0, 0, 0, 0}))}, false,
         "500 authentification failed (SOCKS error #20015)"},
    };
    for (const ProxyCase& c : cases) {
        SCOPED_TRACE(c.name);
        FtpRecorder r;
        P proxy(c.script);
        r.ftp->SetHostName("127.0.0.1");
        r.ftp->SetPort("21");
        r.ftp->SetConnectionType(c.type);
        r.ftp->SetSocksServer("127.0.0.1");
        r.ftp->SetSocksPort(proxy.PortText());
        r.ftp->SetSocksUserCode(c.user);
        r.ftp->SetSocksPassword(c.password);
        EXPECT_EQ(r.ftp->Open(), c.opened) << r.Log();
        if (c.opened) {
            EXPECT_TRUE(r.ftp->Connected());
            EXPECT_EQ(r.ftp->ReplyText(), "220 proxied server ready");
        } else {
            EXPECT_EQ(r.ftp->ErrorMessage(), c.error) << r.Log();
            EXPECT_EQ(r.ftp->ReplyText(), c.error);
            EXPECT_FALSE(r.ftp->Connected());
            EXPECT_EQ(r.ftp->State(), ftpStateReady);
            EXPECT_EQ(r.ftp->ErrorMessage().find("WinSock"), std::string::npos);
        }
        r.ftp.reset();
    }
}

}  // namespace
}  // namespace fv
