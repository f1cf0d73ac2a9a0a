// A server that resets the data connection while a block of a store is part-way through the system's
// send: however often it happens, the process lives on, the store fails with the file left as it was, and
// the session goes on to its QUIT. The reset lands at a different point of each run, passive and active
// in turn, so that it meets the send in the middle of a block more than once.
#include <gtest/gtest.h>

#include "net/ftp_test_support.h"
#include "net/same_bytes.h"
#include "support/temp_dir.h"

namespace fv {
namespace {

using namespace fv::testing;
using Session = ScriptedFtpServer::Session;

constexpr int Runs = 20;

TEST(FtpResetJourneyTest, AResetInTheMiddleOfABlockNeverEndsTheProcess) {
    // Far bigger than the socket buffers of both sides: the client is still sending when the reset comes.
    const std::string payload = Pattern(16 * 1024 * 1024);
    TempDir local;
    WriteFile(local.File("up.bin"), payload);
    int lived = 0;
    for (int run = 0; run < Runs; ++run) {
        const bool passive = run % 2 == 0;
        const bool closeAtOnce = run % 4 < 2;
        const std::size_t readBeforeReset = 200000 + std::size_t(run) * 131071;
        SCOPED_TRACE("run " + std::to_string(run) + (passive ? ", passive" : ", active") +
                     (closeAtOnce ? ", closed at once" : ", reset after some bytes"));
        FtpRecorder r;
        ScriptedFtpServer srv([&](Session& s) {
            s.Login();
            s.Answer("200 Switching to Binary mode.\r\n");
            std::string port = s.Answer(passive ? s.Passive() : "200 PORT command successful\r\n");
            s.Command();
            s.Send("150 Ok to send data.\r\n");
            if (!(passive ? s.AcceptData() : s.ConnectActive(port))) return;
            // The server ends its side of the data connection while the client sends: the data that
            // still comes is answered with a reset, which meets the client in the middle of a block, and
            // after the server's end that reset makes the client's next write raise SIGPIPE. Either at
            // once, before any byte was read, or after some bytes with a reset of its own.
            std::size_t got = 0;
            if (closeAtOnce) {
                s.CloseData();
            } else {
                got = s.ReadDataBytes(readBeforeReset).size();
                ::shutdown(s.DataFd(), SHUT_WR);
                got += s.ReadDataBytes(65536).size();
                s.ResetData();
            }
            s.Send("226 Transfer complete.\r\n");
            for (std::string c = s.Command(); !c.empty(); c = s.Command()) {
                if (c.rfind("SIZE", 0) == 0) s.Send("213 " + std::to_string(got) + "\r\n");
                else if (c == "QUIT") {
                    s.Send("221 Goodbye.\r\n");
                    return;
                } else s.Send("500 Unknown command.\r\n");
            }
        });
        r.Target(srv.PortText());
        r.ftp->SetPassive(passive);
        r.ftp->SetLocalFileName(local.File("up.bin"));
        r.ftp->SetHostFileName("up.bin");
        ASSERT_TRUE(r.ftp->Connect()) << r.Log();
        ASSERT_TRUE(r.ftp->TypeBinary()) << r.Log();
        EXPECT_FALSE(r.ftp->Put()) << r.Log();
        EXPECT_EQ(r.ftp->ErrorMessage().rfind("426 ", 0), 0u) << r.ftp->ErrorMessage();
        EXPECT_EQ(r.ftp->DataSocket()->State(), wsClosed);
        EXPECT_TRUE(r.ftp->Connected()) << "the session goes on\n" << r.Log();
        EXPECT_TRUE(r.ftp->Quit()) << r.Log();
        r.ftp.reset();
        ASSERT_TRUE(srv.Finished());
        EXPECT_LT(srv.Data().size(), payload.size()) << "the server really lacks bytes";
        // Still queued: the local file is there as it was, for the next try.
        EXPECT_TRUE(SameBytes(ReadFile(local.File("up.bin")), payload));
        ++lived;
    }
    EXPECT_EQ(lived, Runs);
    std::printf("reset journey: %d of %d runs ended with the process alive\n", lived, Runs);
}

}  // namespace
}  // namespace fv
