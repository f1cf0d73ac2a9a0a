// The SOCKS client against a scripted proxy: what a real proxy cannot be made to do, and the settings.
#include <gtest/gtest.h>

#include "net/peer_threads.h"
#include "net/socket_recorder.h"

namespace fv {
namespace {

using namespace fv::testing;
using P = ScriptedProxy;

// A SOCKS 5 success reply with an IPv4 address.
const std::string Reply5Ipv4 = Bytes({5, 0, 0, 1, 127, 0, 0, 1, 0x1F, 0x90});

// Each test drives one socket through `rec` and the shared loop; SetUp sends the SOCKS callbacks
// into the recorder's event log as "socks-error N", "socks-connected N" and "auth N" strings,
// which the tests then wait for or count.
class SocksSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The message texts are kept in arrival order, so `socksMessages.at(0)` is the first SOCKS
        // error of the test.
        s().OnSocksError = [this](Component*, int e, const std::string& m) {
            rec.Log("socks-error", e);
            socksMessages.push_back(m);
        };
        s().OnSocksConnected = [this](Component*, int e) { rec.Log("socks-connected", e); };
        // The auth state is logged as its integer value, so the tests match "auth 0", "auth 1",
        // "auth 2" and "auth 3".
        s().OnSocksAuthState = [this](Component*, TSocksAuthState a) { rec.Log("auth", int(a)); };
    }
    // Names the destination as a host name, so a SOCKS 5 request carries it as a domain (type 3)
    // rather than as an address: 4 header bytes + 1 length + 15 name bytes + 2 port bytes = the 22
    // bytes every SOCKS 5 script expects.
    void Start(const ScriptedProxy& proxy, const std::string& level = "5") {
        s().SetSocksServer("127.0.0.1");
        s().SetSocksPort(proxy.PortText());
        s().SetSocksLevel(level);
        s().SetAddr("ftp.example.org");
        s().SetPort("21");
        s().Connect();
    }
    TAsyncSocket& s() { return *rec.socket; }

    HeadlessLoop loop{true};
    std::vector<std::string> socksMessages;
    // Declared last so that the socket closes before any proxy of a test goes.
    SocketRecorder rec{loop};
};

// The proxy answers the request with its 10-byte reply and the first server line in one write; the
// client must take exactly 10 bytes as the reply and deliver the rest as data, and only after the
// connected event.
TEST_F(SocksSocketTest, ReplyAndFirstDataInOnePacketGoThroughLeftover) {
    P proxy({P::Expect(3), P::Send(Bytes({5, 0})), P::Expect(22),
             P::Send(Reply5Ipv4 + "220 Welcome\r\n")});
    std::vector<std::string> order;
    rec.socket->OnSessionConnected = [&](Component*, int e) { order.push_back("connected " + std::to_string(e)); };
    rec.socket->OnDataAvailable = [&](Component*, int) { order.push_back("data " + s().ReceiveStr()); };
    Start(proxy);
    ASSERT_TRUE(rec.RunUntil([&] { return order.size() >= 2; }));
    EXPECT_EQ(order[0], "connected 0");
    EXPECT_EQ(order[1], "data 220 Welcome\r\n");
    // The request named the destination as a domain: 5 1 0 3, length, name, port 21.
    EXPECT_EQ(proxy.Received(), Bytes({5, 1, 0}) + Bytes({5, 1, 0, 3, 15}) + "ftp.example.org" + Bytes({0, 21}));
    // Once the handshake is done nothing remains in the leftover buffer: the 13 bytes of "220
    // Welcome\r\n" have all been handed out through ReceiveStr.
    EXPECT_EQ(s().SocksState(), 0);
    EXPECT_EQ(s().LeftoverCount(), 0);
}

TEST_F(SocksSocketTest, RepliesByteByByteAreJoined) {
    s().SetSocksAuthentication(socksAuthenticateUsercode);
    s().SetSocksUsercode("user");
    s().SetSocksPassword("secret");
    // Every reply arrives one byte per packet. The client's greeting offers two methods (5 2 0 2,
    // 4 bytes); the user/password message is 2 + 4 + 1 + 6 = 13 bytes: version 1, length 4,
    // "user", length 6, "secret".
    P proxy({P::Expect(4), P::Trickle(Bytes({5, 2})), P::Expect(2 + 4 + 1 + 6), P::Trickle(Bytes({1, 0})),
             P::Expect(22), P::Trickle(Reply5Ipv4)});
    Start(proxy);
    ASSERT_TRUE(rec.RunUntilEvent("connected 0"));
    EXPECT_EQ(rec.Count("connected"), 1u);
    EXPECT_TRUE(rec.Has("auth 0"));  // user and password sent
    EXPECT_TRUE(rec.Has("auth 1"));  // accepted
    // Offset 4 skips the greeting; 13 is the length of the user/password message.
    EXPECT_EQ(proxy.Received().substr(4, 13), Bytes({1, 4}) + "user" + Bytes({6}) + "secret");
}

TEST_F(SocksSocketTest, Version4AnsweringAVersion5RequestGives20002) {
    // A version byte of 4 in answer to a version 5 greeting fails the connect with 20002, and the
    // socket then goes on to close.
    P proxy({P::Expect(3), P::Send(Bytes({4, 0}))});
    Start(proxy);
    ASSERT_TRUE(rec.RunUntilEvent("connected 20002"));
    EXPECT_TRUE(rec.Has("socks-error 20002"));
    EXPECT_EQ(socksMessages.at(0), "socks version error");
    ASSERT_TRUE(rec.RunUntil([&] { return s().State() == wsClosed; }));
}

// Without a user there is nothing but "no authentication" to offer; a proxy that wants more refuses.
TEST_F(SocksSocketTest, AProxyRefusingEveryOfferedMethodGives20003) {
    // Usercode authentication is selected, but with no user set only the 3-byte greeting 5 1 0
    // goes out, as the Received check shows.
    s().SetSocksAuthentication(socksAuthenticateUsercode);
    P proxy({P::Expect(3), P::Send(Bytes({5, 0xFF}))});
    Start(proxy);
    ASSERT_TRUE(rec.RunUntilEvent("connected 20003"));
    EXPECT_EQ(socksMessages.at(0), "authentification method not acceptable");
    EXPECT_EQ(proxy.Received(), Bytes({5, 1, 0}));
    // The order the owner sees: the proxy connection, the SOCKS error, the failed connect, the close.
    std::vector<std::string> expected{"socks-connected 0", "socks-error 20003", "connected 20003", "closed 20003"};
    ASSERT_TRUE(rec.RunUntil([&] { return rec.Count("closed") > 0; }));
    std::vector<std::string> seen;
    // "sent" events are filtered out, so only the order of the handshake's outcome events is
    // compared.
    for (const auto& e : rec.events)
        if (e != "sent 0") seen.push_back(e);
    EXPECT_EQ(seen, expected);
}

// With a user set both methods are offered, "no authentication" first; a proxy that asks for none lets
// the client through without its user and password.
TEST_F(SocksSocketTest, NoAuthenticationChosenAfterUserPasswordWasOffered) {
    s().SetSocksAuthentication(socksAuthenticateUsercode);
    s().SetSocksUsercode("user");
    s().SetSocksPassword("secret");
    // The greeting offers methods 0 and 2 (4 bytes); the proxy picks 0 and goes straight on to the
    // 22-byte request.
    P proxy({P::Expect(4), P::Send(Bytes({5, 0})), P::Expect(22), P::Send(Reply5Ipv4)});
    Start(proxy);
    ASSERT_TRUE(rec.RunUntilEvent("connected 0"));
    EXPECT_TRUE(rec.Has("auth 3"));
    EXPECT_EQ(proxy.Received().substr(0, 4), Bytes({5, 2, 0, 2}));
    // No password bytes reach the proxy when it chooses no authentication.
    EXPECT_EQ(proxy.Received().find("secret"), std::string::npos);
}

// What the client offers: "no authentication" always, user/password only with a user to give.
TEST_F(SocksSocketTest, OfferedMethodsFollowTheSettings) {
    struct Offer {
        const char* name;
        TSocksAuthentication auth;
        const char* user;
        std::string offered;
    };
    // Only the last row, with usercode authentication and a non-empty user, adds method 2; the
    // other three offer method 0 alone.
    const Offer offers[] = {
        {"no authentication set", socksNoAuthentication, "", Bytes({5, 1, 0})},
        {"no authentication set, user given", socksNoAuthentication, "user", Bytes({5, 1, 0})},
        {"user/password set, no user", socksAuthenticateUsercode, "", Bytes({5, 1, 0})},
        {"user/password set, user given", socksAuthenticateUsercode, "user", Bytes({5, 2, 0, 2})},
    };
    for (const Offer& o : offers) {
        SCOPED_TRACE(o.name);
        // Each row gets a fresh socket and proxy on the same loop, so no setting from an earlier
        // row carries over.
        SocketRecorder r{loop};
        r.socket->SetSocksAuthentication(o.auth);
        r.socket->SetSocksUsercode(o.user);
        P proxy({P::Expect(int(o.offered.size())), P::Send(Bytes({5, 0})), P::Expect(22), P::Send(Reply5Ipv4)});
        r.socket->SetSocksServer("127.0.0.1");
        r.socket->SetSocksPort(proxy.PortText());
        r.socket->SetAddr("ftp.example.org");
        r.socket->SetPort("21");
        r.socket->Connect();
        ASSERT_TRUE(r.RunUntilEvent("connected 0"));
        EXPECT_EQ(proxy.Received().substr(0, o.offered.size()), o.offered);
        // The greeting plus the 22-byte request is everything the proxy collected, so no
        // user/password message was sent when method 0 was chosen.
        EXPECT_EQ(proxy.Received().size(), o.offered.size() + 22);
    }
}

// `code` is the reply byte the proxy sends, `error` the code expected on the connected event,
// `text` the expected SOCKS error message.
struct ReplyCase {
    int code;
    int error;
    const char* text;
};

// Names a case by its reply code in gtest's output instead of printing the raw struct bytes.
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << "reply " << c.code; }

class Socks5ReplyTest : public SocksSocketTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(Socks5ReplyTest, ReplyCodeMapsToError) {
    // A 10-byte SOCKS 5 reply: the code at byte 1, then address type 1 with an all-zero address
    // and port.
    P proxy({P::Expect(3), P::Send(Bytes({5, 0})), P::Expect(22),
             P::Send(Bytes({5, GetParam().code, 0, 1, 0, 0, 0, 0, 0, 0}))});
    Start(proxy);
    ASSERT_TRUE(rec.RunUntilEvent("connected " + std::to_string(GetParam().error)));
    EXPECT_EQ(socksMessages.at(0), GetParam().text);
}

// Codes 1 to 9 map to 20003 + code: 1 gives 20004, 8 gives 20011, and 9, which has no text of its
// own, gives 20012 with "unassigned error #9".
INSTANTIATE_TEST_SUITE_P(Table, Socks5ReplyTest,
                         ::testing::Values(ReplyCase{1, 20004, "general SOCKS server failure"},
                                           ReplyCase{2, 20005, "connection not allowed by ruleset"},
                                           ReplyCase{3, 20006, "network unreachable"},
                                           ReplyCase{4, 20007, "host unreachable"},
                                           ReplyCase{5, 20008, "connection refused"},
                                           ReplyCase{6, 20009, "time to live expired"},
                                           ReplyCase{7, 20010, "command not supported"},
                                           ReplyCase{8, 20011, "address type not supported"},
                                           ReplyCase{9, 20012, "unassigned error #9"}));

class Socks4ReplyTest : public SocksSocketTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(Socks4ReplyTest, ReplyCodeMapsToError) {
    s().SetSocksUsercode("me");
    // A SOCKS 4 request is 8 header bytes plus the user id and its closing zero: 8 + 2 ("me") + 1
    // = 11. The 8-byte reply carries the code at byte 1.
    P proxy({P::Expect(9 + 2), P::Send(Bytes({0, GetParam().code, 0, 0, 0, 0, 0, 0}))});
    s().SetSocksServer("127.0.0.1");
    s().SetSocksPort(proxy.PortText());
    s().SetSocksLevel("4");
    s().SetAddr("10.1.2.3");
    s().SetPort("21");
    s().Connect();
    ASSERT_TRUE(rec.RunUntilEvent("connected " + std::to_string(GetParam().error)));
    EXPECT_EQ(socksMessages.at(0), GetParam().text);
    EXPECT_EQ(proxy.Received(), Bytes({4, 1, 0, 21, 10, 1, 2, 3}) + "me" + Bytes({0}));
    ASSERT_TRUE(rec.RunUntil([&] { return s().State() == wsClosed; }));
}

// SOCKS 4 codes share some errors with SOCKS 5: 92 gives the same 20008 "connection refused", and
// 94 falls to 20012 as unassigned.
INSTANTIATE_TEST_SUITE_P(Table, Socks4ReplyTest,
                         ::testing::Values(ReplyCase{91, 20016, "request rejected or failed"},
                                           ReplyCase{92, 20008, "connection refused"},
                                           ReplyCase{93, 20015, "authentification failed"},
                                           ReplyCase{94, 20012, "unassigned error #94"}));

TEST_F(SocksSocketTest, LongDomainNameReplyIsTakenWhole) {
    std::string name(255, 'n');
    // A domain reply of full length: 4 header bytes + 1 length byte + 255 name bytes + 2 port
    // bytes = 262.
    std::string reply = Bytes({5, 0, 0, 3, 255}) + name + Bytes({0, 21});
    ASSERT_EQ(reply.size(), 262u);
    // "after" comes in the same write as the reply; it reaches the owner only if all 262 reply
    // bytes are consumed first.
    P proxy({P::Expect(3), P::Send(Bytes({5, 0})), P::Expect(22), P::Send(reply + "after")});
    std::string data;
    rec.socket->OnDataAvailable = [&](Component*, int) { data += s().ReceiveStr(); };
    Start(proxy);
    ASSERT_TRUE(rec.RunUntilEvent("connected 0"));
    ASSERT_TRUE(rec.RunUntil([&] { return data == "after"; }));
}

TEST_F(SocksSocketTest, Ipv6AddressReplyIsAccepted) {
    // Address type 4 takes 16 address bytes: 4 + 16 + 2 = 22 bytes, sent one at a time.
    std::string reply = Bytes({5, 0, 0, 4}) + std::string(16, '\0') + Bytes({0, 21});
    P proxy({P::Expect(3), P::Send(Bytes({5, 0})), P::Expect(22), P::Trickle(reply)});
    Start(proxy);
    ASSERT_TRUE(rec.RunUntilEvent("connected 0"));
    EXPECT_EQ(rec.Count("socks-error"), 0u);
}

TEST_F(SocksSocketTest, UnknownAddressTypeGives20011) {
    // Address type 9 is not a known type; it fails the connect with 20011, the code of SOCKS 5
    // reply 8.
    P proxy({P::Expect(3), P::Send(Bytes({5, 0})), P::Expect(22), P::Send(Bytes({5, 0, 0, 9, 0}))});
    Start(proxy);
    ASSERT_TRUE(rec.RunUntilEvent("connected 20011"));
}

TEST_F(SocksSocketTest, LongUserCodeAndPasswordAreSentWhole) {
    std::string user(200, 'u'), password(250, 'p');
    s().SetSocksAuthentication(socksAuthenticateUsercode);
    s().SetSocksUsercode(user);
    s().SetSocksPassword(password);
    // 3 + 200 + 250 is the user/password message: version 1, length 200, the user, length 250, the
    // password.
    P proxy({P::Expect(4), P::Send(Bytes({5, 2})), P::Expect(3 + 200 + 250), P::Send(Bytes({1, 0})),
             P::Expect(22), P::Send(Reply5Ipv4)});
    Start(proxy);
    ASSERT_TRUE(rec.RunUntilEvent("connected 0"));
    // 453 = 1 + 1 + 200 + 1 + 250, the message read back after the 4-byte greeting.
    EXPECT_EQ(proxy.Received().substr(4, 453), Bytes({1, 200}) + user + Bytes({250}) + password);
}

TEST_F(SocksSocketTest, UserCodeLongerThan255IsRefusedWithoutSending) {
    s().SetSocksAuthentication(socksAuthenticateUsercode);
    s().SetSocksUsercode(std::string(256, 'u'));
    // A user of 256 bytes is one too long for its length byte; the client fails with 20015 once
    // the proxy picks method 2.
    P proxy({P::Expect(4), P::Send(Bytes({5, 2}))});
    Start(proxy);
    ASSERT_TRUE(rec.RunUntilEvent("connected 20015"));
    // Received holds only the bytes taken by Expect steps, here just the 4-byte greeting.
    EXPECT_EQ(proxy.Received(), Bytes({5, 2, 0, 2}));
}

TEST_F(SocksSocketTest, WrongAuthenticationReplyGives20015) {
    s().SetSocksAuthentication(socksAuthenticateUsercode);
    s().SetSocksUsercode("u");
    // With user "u" and no password the message is 4 bytes: 1 1 'u' 0. Status 1 in the reply means
    // refusal.
    P proxy({P::Expect(4), P::Send(Bytes({5, 2})), P::Expect(4), P::Send(Bytes({1, 1}))});
    Start(proxy);
    ASSERT_TRUE(rec.RunUntilEvent("connected 20015"));
    EXPECT_EQ(socksMessages.at(0), "socks authentication failed");
}

TEST_F(SocksSocketTest, ProxyClosingDuringAuthenticationReportsAborted) {
    s().SetSocksAuthentication(socksAuthenticateUsercode);
    s().SetSocksUsercode("u");
    // The proxy closes right after reading the user/password message, before any reply; the test
    // expects "auth 2" and a close.
    P proxy({P::Expect(4), P::Send(Bytes({5, 2})), P::Expect(4), P::CloseNow()});
    Start(proxy);
    ASSERT_TRUE(rec.RunUntil([&] { return rec.Count("closed") > 0; }));
    EXPECT_TRUE(rec.Has("auth 2"));
}

TEST_F(SocksSocketTest, Socks4ASendsTheNameAndAddress0001) {
    // SOCKS 4A: 8 header bytes + an empty user id's zero = 9, then "localhost" and its zero = 10.
    // Reply code 90 grants the request, and "hi" follows in the same write.
    P proxy({P::Expect(9 + 10), P::Send(Bytes({0, 90, 0, 0, 0, 0, 0, 0}) + "hi")});
    std::string data;
    rec.socket->OnDataAvailable = [&](Component*, int) { data += s().ReceiveStr(); };
    // Spaces around the proxy address are trimmed; a connect still reaches 127.0.0.1.
    s().SetSocksServer(" 127.0.0.1 ");
    s().SetSocksPort(proxy.PortText());
    s().SetSocksLevel("4a");
    s().SetAddr("localhost");
    s().SetPort("80");
    s().Connect();
    ASSERT_TRUE(rec.RunUntilEvent("connected 0"));
    ASSERT_TRUE(rec.RunUntil([&] { return data == "hi"; }));
    EXPECT_EQ(proxy.Received(), Bytes({4, 1, 0, 80, 0, 0, 0, 1, 0}) + "localhost" + Bytes({0}));
}

TEST_F(SocksSocketTest, Socks4DestinationFailingToResolveGives20017) {
    // The resolver answers only for the proxy's address; the destination's lookup fails, and with
    // SOCKS 4 that ends the connect before any request is sent.
    s().SetNameResolver([](bool, const std::string& what) {
        if (what == "127.0.0.1") return LookupResult{0, {"127.0.0.1"}};
        return LookupResult{SockHOST_NOT_FOUND, {}};
    });
    P proxy({P::Expect(100)});
    s().SetSocksServer("127.0.0.1");
    s().SetSocksPort(proxy.PortText());
    s().SetSocksLevel("4");
    s().SetAddr("nowhere.invalid");
    s().SetPort("21");
    s().Connect();
    ASSERT_TRUE(rec.RunUntilEvent("socks-error 20017"));
    EXPECT_EQ(socksMessages.at(0),
              "ESocketException AsyncSocketResolveHost: Cannot convert host address 'nowhere.invalid', Error #11001");
    ASSERT_TRUE(rec.RunUntil([&] { return s().State() == wsClosed; }));
    // That failure raises a SOCKS error and a close, but no connected event.
    EXPECT_EQ(rec.Count("connected"), 0u);
}

TEST_F(SocksSocketTest, ClosedProxyPortGives10061) {
    s().SetSocksServer("127.0.0.1");
    // Nothing listens on this port, so the refusal, 10061, is reported both as the proxy
    // connection's result and as the connect's result.
    s().SetSocksPort(std::to_string(UnusedPort()));
    s().SetAddr("127.0.0.1");
    s().SetPort("21");
    s().Connect();
    ASSERT_TRUE(rec.RunUntilEvent("connected 10061"));
    EXPECT_TRUE(rec.Has("socks-connected 10061"));
}

TEST_F(SocksSocketTest, SettingsAreCheckedAndKeptOverAClose) {
    s().SetSocksLevel("4a");
    // Levels are stored in upper case: "4a" reads back as "4A".
    EXPECT_EQ(s().SocksLevel(), "4A");
    try {
        s().SetSocksLevel("6");
        FAIL();
    } catch (const ESocketException& e) {
        EXPECT_STREQ(e.what(), "Invalid socks level. Must be 4, 4A or 5.");
    }
    s().SetSocksServer("  proxy.local ");
    EXPECT_EQ(s().SocksServer(), "proxy.local");
    s().SetSocksPort(" 1080 ");
    // ResetToDefaults leaves the SOCKS server, port and level as they were; the port's spaces were
    // trimmed on the way in.
    s().ResetToDefaults();
    EXPECT_EQ(s().SocksServer(), "proxy.local");
    EXPECT_EQ(s().SocksPort(), "1080");
    EXPECT_EQ(s().SocksLevel(), "4A");
    s().SetAddr("127.0.0.1");
    s().SetPort("0");
    // With a SOCKS server set, Listen throws; so does a UDP Connect.
    EXPECT_THROW(s().Listen(), ESocketException);
    s().SetProto("udp");
    try {
        s().Connect();
        FAIL();
    } catch (const ESocketException& e) {
        EXPECT_STREQ(e.what(), "tcp is the only protocol supported thru socks server");
    }
}

TEST_F(SocksSocketTest, SettingsCannotChangeWhileOpen) {
    // No SOCKS server is set here: the socket connects straight to the listener, and the setters
    // must throw once it is connecting.
    PlainListener listener;
    s().SetAddr("127.0.0.1");
    s().SetPort(listener.PortText());
    s().Connect();
    EXPECT_THROW(s().SetSocksServer("x"), ESocketException);
    EXPECT_THROW(s().SetSocksPort("1"), ESocketException);
    EXPECT_THROW(s().SetSocksLevel("4"), ESocketException);
}

}  // namespace
}  // namespace fv
