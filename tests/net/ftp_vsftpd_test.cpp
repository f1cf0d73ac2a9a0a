// The FTP client against a real vsftpd on 127.0.0.1 (scripts/start-ftp-server.sh, run by ctest as a
// fixture), directly and through the Dante SOCKS proxies (scripts/start-socks-server.sh). Without the
// servers the tests skip and say why. Every test works in a folder of its own on the server, so the
// tests may run side by side.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "net/ftp_test_support.h"
#include "net/same_bytes.h"
#include "net/server_settings.h"
#include "net/socks4a_relay.h"
#include "support/temp_dir.h"

namespace fv {
namespace {

using namespace fv::testing;

class VsftpdTest : public ::testing::Test {
protected:
    // The value of a setting, or empty with the reason to skip in skipReason.
    std::string Need(const ServerSettings& s, const std::string& name, const char* what) {
        std::string v = s.Get(name);
        if (v.empty() && skipReason.empty() && name.rfind("FOLIVEX_FTP_", 0) == 0 && !s.Get("FOLIVEX_FTP_SKIP").empty())
            skipReason = "vsftpd is not running: " + s.Get("FOLIVEX_FTP_SKIP");
        if (v.empty() && skipReason.empty())
            skipReason = name + " is not set: no " + what + " for this test (run it through ctest, which starts it)";
        return v;
    }
    // Logs in on the given control port and makes and enters a folder of this test's own.
    void Login(const std::string& port, bool passive) {
        rec.Target(port, ftpSettings.Get("FOLIVEX_FTP_USER"), ftpSettings.Get("FOLIVEX_FTP_PASSWORD"));
        ftp().SetPassive(passive);
        ASSERT_TRUE(ftp().Connect()) << rec.Log();
        folder = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(::getpid()) + "-" + std::to_string(++serial);
        std::replace(folder.begin(), folder.end(), '/', '-');
        ftp().SetHostFileName(ftpSettings.LoginFolder("FOLIVEX_FTP_PORT", folder));
        ASSERT_TRUE(ftp().Mkd()) << rec.Log();
        ftp().SetHostDirName(ftpSettings.LoginFolder("FOLIVEX_FTP_PORT", folder));
        ASSERT_TRUE(ftp().Cwd()) << rec.Log();
        ASSERT_TRUE(ftp().TypeBinary()) << rec.Log();
    }
    std::string OnServer(const std::string& name) const {
        return ftpSettings.Get("FOLIVEX_FTP_ROOT") + "/" + folder + "/" + name;
    }
    bool Put(const std::string& local, const std::string& remote) {
        ftp().SetLocalFileName(dir.File(local));
        ftp().SetHostFileName(remote);
        return ftp().Put();
    }
    bool Get(const std::string& remote, const std::string& local) {
        ftp().SetLocalFileName(dir.File(local));
        ftp().SetHostFileName(remote);
        return ftp().Get();
    }
    std::string Listing() {
        ftp().SetLocalFileName(dir.File("FILELIST.TXT"));
        ftp().SetHostFileName("");
        if (!ftp().Ls()) return "failed: " + ftp().ErrorMessage();
        return ReadFile(dir.File("FILELIST.TXT"));
    }
    TFtpClient& ftp() { return *rec.ftp; }

    ServerSettings ftpSettings{"FOLIVEX_FTP_ENV_FILE"};
    ServerSettings socksSettings{"FOLIVEX_SOCKS_ENV_FILE", FOLIVEX_SOCKS_ENV_DEFAULT};
    std::string skipReason;
    TempDir dir;
    FtpRecorder rec;
    std::string folder;
    int serial = 0;
};

#define NEED(var, settings, name, what)               \
    std::string var = Need(settings, name, what);     \
    if (var.empty()) GTEST_SKIP() << skipReason

TEST_F(VsftpdTest, LoginMakeAndChangeDirectoryAndQuit) {
    NEED(port, ftpSettings, "FOLIVEX_FTP_PORT", "vsftpd");
    Login(port, false);
    EXPECT_TRUE(std::filesystem::is_directory(ftpSettings.Get("FOLIVEX_FTP_ROOT") + "/" + folder));
    // An existing directory is an error for MKD; the next command still works.
    ftp().SetHostFileName("sub");
    EXPECT_TRUE(ftp().Mkd());
    EXPECT_FALSE(ftp().Mkd());
    EXPECT_EQ(ftp().RequestError(), 550);
    ftp().SetHostDirName("sub");
    EXPECT_TRUE(ftp().Cwd()) << rec.Log();
    EXPECT_TRUE(ftp().Pwd());
    EXPECT_EQ(ftp().DirResult().substr(ftp().DirResult().size() - folder.size() - 4), folder + "/sub");
    EXPECT_TRUE(ftp().Quit()) << rec.Log();
    EXPECT_FALSE(ftp().Connected());
    EXPECT_EQ(rec.sessions, (std::vector<std::string>{"connected 0", "closed 0"}));
}

TEST_F(VsftpdTest, TransfersActiveAndPassive) {
    NEED(port, ftpSettings, "FOLIVEX_FTP_PORT", "vsftpd");
    for (bool passive : {false, true}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        rec.Renew();
        Login(port, passive);
        const std::string payload = Pattern(3 * 1000 * 1000 + 17);
        WriteFile(dir.File("site.bin"), payload);
        WriteFile(dir.File("empty.txt"), "");
        ASSERT_TRUE(Put("site.bin", "site.bin")) << rec.Log();
        EXPECT_TRUE(SameBytes(ReadFile(OnServer("site.bin")), payload));
        ASSERT_TRUE(Put("empty.txt", "empty.txt")) << rec.Log();
        EXPECT_EQ(ReadFile(OnServer("empty.txt")), "");
        std::string names = Listing();
        EXPECT_NE(names.find("site.bin\r\n"), std::string::npos) << names;
        EXPECT_NE(names.find("empty.txt\r\n"), std::string::npos) << names;
        ASSERT_TRUE(Get("site.bin", "back.bin")) << rec.Log();
        EXPECT_TRUE(SameBytes(ReadFile(dir.File("back.bin")), payload));
        EXPECT_FALSE(Get("missing.bin", "none.bin"));
        EXPECT_EQ(ftp().RequestError(), 550);
        for (const char* name : {"site.bin", "empty.txt"}) {
            ftp().SetHostFileName(name);
            EXPECT_TRUE(ftp().Dele()) << rec.Log();
        }
        EXPECT_EQ(Listing(), "");
        EXPECT_TRUE(ftp().Quit());
        std::string port0 = passive ? "PASV" : "PORT 127,0,0,1,";
        bool used = false;
        for (const auto& l : rec.log) used |= l.rfind("> " + port0, 0) == 0;
        EXPECT_TRUE(used) << rec.Log();
    }
}

// A whole file stored in binary type is confirmed by the server's size: the client asks SIZE after the
// 226 and gets the size it sent, active and passive, and the request still reports the 226.
TEST_F(VsftpdTest, AWholeStoreIsConfirmedByTheServersSize) {
    NEED(port, ftpSettings, "FOLIVEX_FTP_PORT", "vsftpd");
    for (bool passive : {false, true}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        rec.Renew();
        Login(port, passive);
        const std::string payload = Pattern(2 * 1000 * 1000 + 5);
        WriteFile(dir.File("whole.bin"), payload);
        ASSERT_TRUE(Put("whole.bin", "whole.bin")) << rec.Log();
        EXPECT_TRUE(SameBytes(ReadFile(OnServer("whole.bin")), payload));
        EXPECT_TRUE(rec.Logged("> SIZE whole.bin")) << rec.Log();
        EXPECT_TRUE(rec.Logged("< 213 " + std::to_string(payload.size()))) << rec.Log();
        EXPECT_EQ(ftp().ReplyCode(), 226) << ftp().ReplyText();
        EXPECT_TRUE(ftp().Quit());
    }
}

// REST: a get that resumes where the local file ends fetches only the rest.
TEST_F(VsftpdTest, ResumeGetFetchesOnlyTheRest) {
    NEED(port, ftpSettings, "FOLIVEX_FTP_PORT", "vsftpd");
    Login(port, true);
    const std::string payload = Pattern(2 * 1000 * 1000);
    WriteFile(dir.File("whole.bin"), payload);
    ASSERT_TRUE(Put("whole.bin", "whole.bin"));
    WriteFile(dir.File("part.bin"), payload.substr(0, 700000));
    ftp().SetLocalFileName(dir.File("part.bin"));
    ftp().SetHostFileName("whole.bin");
    EXPECT_TRUE(ftp().ResumeGet()) << rec.Log();
    EXPECT_TRUE(SameBytes(ReadFile(dir.File("part.bin")), payload));
    EXPECT_TRUE(rec.Logged("> REST 700000")) << rec.Log();
    EXPECT_EQ(ftp().ByteCount(), std::int64_t(payload.size() - 700000));
    EXPECT_EQ(ftp().ResumeAt(), 0);
}

// The slow server: progress comes block by block, and an abort from OnProgress fails the transfer with
// 426 while the control connection stays usable.
TEST_F(VsftpdTest, ThrottledTransferWithProgressAndAbort) {
    NEED(port, ftpSettings, "FOLIVEX_FTP_SLOW_PORT", "slow vsftpd");
    Login(port, true);
    const std::string payload = Pattern(400000);
    WriteFile(dir.File("slow.bin"), payload);
    std::vector<std::int64_t> counts;
    ftp().OnProgress = [&](Component*, std::int64_t count, bool&) { counts.push_back(count); };
    ASSERT_TRUE(Put("slow.bin", "slow.bin")) << rec.Log();
    EXPECT_TRUE(SameBytes(ReadFile(OnServer("slow.bin")), payload));
    EXPECT_GE(counts.size(), payload.size() / TFtpClient::SendBlockSize);
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));

    ftp().OnProgress = [&](Component*, std::int64_t count, bool& abort) { abort = count >= 100000; };
    EXPECT_FALSE(Get("slow.bin", "aborted.bin")) << rec.Log();
    EXPECT_EQ(ftp().ErrorMessage(), "426 Transfer aborted");
    EXPECT_TRUE(rec.Logged("! Abort requested"));
    EXPECT_LT(ReadFile(dir.File("aborted.bin")).size(), payload.size());
    ftp().OnProgress = nullptr;
    EXPECT_TRUE(ftp().Pwd()) << rec.Log();
    EXPECT_TRUE(ftp().Quit());
}

// Both connections through a SOCKS proxy; the proxy sees one connection per transfer.
TEST_F(VsftpdTest, ThroughSocksProxies) {
    NEED(port, ftpSettings, "FOLIVEX_FTP_PORT", "vsftpd");
    NEED(noauth, socksSettings, "FOLIVEX_SOCKS_NOAUTH_PORT", "Dante proxy");
    Socks4ARelay relay4a;
    struct Case {
        TFtpConnectionType type;
        std::string proxyPort;
        std::string log;  // the proxy's log file, empty for the 4A relay
        std::string user, password;
    };
    std::vector<Case> cases = {
        {ftpSocks4, noauth, socksSettings.Folder() + "/danted-noauth.log", "", ""},
        {ftpSocks5, noauth, socksSettings.Folder() + "/danted-noauth.log", "", ""},
        // A user set and a proxy that wants none: the client offers both and goes through without it.
        {ftpSocks5, noauth, socksSettings.Folder() + "/danted-noauth.log", "nobody-needed", "unused"},
        {ftpSocks4A, relay4a.PortText(), "", "", ""},
    };
    std::string authPort = socksSettings.Get("FOLIVEX_SOCKS5_AUTH_PORT");
    if (!authPort.empty())
        cases.push_back({ftpSocks5, authPort, socksSettings.Folder() + "/danted-auth.log",
                         socksSettings.Get("FOLIVEX_SOCKS_USER"), socksSettings.Get("FOLIVEX_SOCKS_PASSWORD")});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.type)) + " via port " + c.proxyPort);
        rec.Renew();
        // The local port of every connection, to find it in the proxy's log.
        std::vector<int> localPorts;
        for (TAsyncSocket* s : {ftp().ControlSocket(), ftp().DataSocket()}) {
            s->OnChangeState = [s, &localPorts](Component*, TSocketState, TSocketState now) {
                sock::Address a;
                if (now == wsConnected && s->GetSockName(a) == 0) localPorts.push_back(a.Port);
            };
        }
        // Only what the proxy writes from here on belongs to this case: the system hands out local ports
        // again, so an earlier case's lines may name the same port.
        const std::size_t logStart = c.log.empty() ? 0 : ReadFile(c.log).size();
        ftp().SetConnectionType(c.type);
        ftp().SetSocksServer("127.0.0.1");
        ftp().SetSocksPort(c.proxyPort);
        ftp().SetSocksUserCode(c.user);
        ftp().SetSocksPassword(c.password);
        ASSERT_NO_FATAL_FAILURE(Login(port, true));
        EXPECT_TRUE(ftp().Passive());
        const std::string payload = Pattern(500000);
        WriteFile(dir.File("proxied.bin"), payload);
        ASSERT_TRUE(Put("proxied.bin", "proxied.bin")) << rec.Log();
        EXPECT_TRUE(SameBytes(ReadFile(OnServer("proxied.bin")), payload));
        EXPECT_EQ(Listing(), "proxied.bin\r\n");
        ASSERT_TRUE(Get("proxied.bin", "back.bin")) << rec.Log();
        EXPECT_TRUE(SameBytes(ReadFile(dir.File("back.bin")), payload));
        EXPECT_TRUE(ftp().Quit());
        // The control connection and three data connections, each once.
        ASSERT_EQ(localPorts.size(), 4u);
        if (c.log.empty()) {
            EXPECT_EQ(relay4a.Destinations().size(), 4u) << ::testing::PrintToString(relay4a.Destinations());
            EXPECT_EQ(relay4a.Destinations().front(), "127.0.0.1:" + port);
            continue;
        }
        for (int local : localPorts) {
            std::string needle = "127.0.0.1." + std::to_string(local) + " 127.0.0.1." + c.proxyPort + " -> ";
            std::size_t seen = 0;
            // The proxy writes its log on its own time.
            for (int i = 0; i < 50; ++i) {
                const std::string whole = ReadFile(c.log);
                const std::string log = whole.size() > logStart ? whole.substr(logStart) : std::string();
                seen = 0;
                for (std::size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1)) ++seen;
                if (seen > 0) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            EXPECT_EQ(seen, 1u) << "connection from local port " << local;
        }
    }
}

// A real proxy that asks for user and password: a wrong password and a missing user end the connect
// with the SOCKS words in the client's error text.
TEST_F(VsftpdTest, ARefusingProxyIsNamedInTheClientsError) {
    NEED(port, ftpSettings, "FOLIVEX_FTP_PORT", "vsftpd");
    NEED(authPort, socksSettings, "FOLIVEX_SOCKS5_AUTH_PORT", "Dante proxy with user accounts");
    struct Case {
        const char* name;
        std::string user, password;
        std::string error;
    };
    const Case cases[] = {
        {"wrong password", socksSettings.Get("FOLIVEX_SOCKS_USER"), "not-the-password",
         "500 socks authentication failed (SOCKS error #20015)"},
        {"no user", "", "", "500 authentification method not acceptable (SOCKS error #20003)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec.Renew();
        ftp().SetConnectionType(ftpSocks5);
        ftp().SetSocksServer("127.0.0.1");
        ftp().SetSocksPort(authPort);
        ftp().SetSocksUserCode(c.user);
        ftp().SetSocksPassword(c.password);
        ftp().SetHostName("127.0.0.1");
        ftp().SetPort(port);
        EXPECT_FALSE(ftp().Open()) << rec.Log();
        EXPECT_EQ(ftp().ErrorMessage(), c.error) << rec.Log();
        EXPECT_FALSE(ftp().Connected());
    }
}

// The login of every server is kept inside its folder: however it names a folder elsewhere ("CWD /",
// "CWD ..", "CWD /tmp", a whole path in STOR), a file it stores lands nowhere on the machine outside the
// site folder, and it fetches no file of the machine.
TEST_F(VsftpdTest, TheLoginIsKeptInsideItsFolder) {
    NEED(root, ftpSettings, "FOLIVEX_FTP_ROOT", "vsftpd");
    const std::string state = std::filesystem::path(root).parent_path().string();
    const std::string stateParent = std::filesystem::path(state).parent_path().string();
    // Where a login that got out would leave the file: the machine's root, /tmp, the folder of the
    // servers' state and the one above it.
    const std::vector<std::string> outside = {"/", "/tmp", state, stateParent};
    WriteFile(dir.File("escape.txt"), "got out");
    int escapes = 0;
    for (const char* portVariable :
         {"FOLIVEX_FTP_PORT", "FOLIVEX_FTP_SLOW_PORT", "FOLIVEX_FTP_READONLY_PORT", "FOLIVEX_FTP_NORENAME_PORT"}) {
        NEED(port, ftpSettings, portVariable, "vsftpd");
        SCOPED_TRACE(portVariable);
        const std::string name = "folivex-escape-" + std::to_string(::getpid()) + "-" + std::to_string(++escapes);
        // A folder named, then the file stored under a plain name; and a file stored under a whole path.
        struct Try {
            std::string cwd, stor;
        };
        const std::vector<Try> tries = {
            {"/", name}, {"..", name}, {"../..", name}, {"/tmp", name}, {stateParent, name},
            {"", "/tmp/" + name}, {"", "/" + name}, {"", state + "/" + name}, {"", stateParent + "/" + name},
        };
        for (const Try& t : tries) {
            SCOPED_TRACE("CWD " + t.cwd + ", STOR " + t.stor);
            rec.Renew();
            rec.Target(port, ftpSettings.Get("FOLIVEX_FTP_USER"), ftpSettings.Get("FOLIVEX_FTP_PASSWORD"));
            ftp().SetPassive(true);
            ASSERT_TRUE(ftp().Connect()) << rec.Log();
            if (!t.cwd.empty()) {
                ftp().SetHostDirName(t.cwd);
                ftp().Cwd();  // refused or not: what counts is where the file lands
            }
            Put("escape.txt", t.stor);
            for (const std::string& folder : outside) {
                const std::string file = (std::filesystem::path(folder) / name).string();
                EXPECT_FALSE(std::filesystem::exists(file)) << "the login stored " << file << "\n" << rec.Log();
                std::filesystem::remove(file);
            }
            ftp().Quit();
        }
        // Nor does it read the machine's files.
        rec.Renew();
        rec.Target(port, ftpSettings.Get("FOLIVEX_FTP_USER"), ftpSettings.Get("FOLIVEX_FTP_PASSWORD"));
        ftp().SetPassive(true);
        ASSERT_TRUE(ftp().Connect()) << rec.Log();
        EXPECT_FALSE(Get("/etc/passwd", "passwd")) << "the login fetched the machine's /etc/passwd";
        EXPECT_FALSE(Get(state + "/ftp.env", "ftp.env")) << "the login fetched the servers' own settings";
        ftp().Quit();
    }
}

// The pids the start script keeps in the state folder (one file per server).
std::vector<pid_t> ServerPids(const std::string& state) {
    std::vector<pid_t> pids;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(state, ec)) {
        if (entry.path().extension() != ".pid") continue;
        std::ifstream in(entry.path());
        pid_t pid = 0;
        if (in >> pid && pid > 0) pids.push_back(pid);
    }
    return pids;
}

// True while the process runs; one that ended and waits only to be reaped has stopped.
bool Running(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return false;
    auto close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

// Runs the servers' start script with the action on the state folder (its output to the log); its exit
// status, or -1.
int RunServerScript(const std::string& action, const std::string& state, const std::string& log) {
    const std::string script = std::string(FOLIVEX_SOURCE_DIR) + "/scripts/start-ftp-server.sh";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    std::vector<char*> argv = {const_cast<char*>(script.c_str()), const_cast<char*>(action.c_str()),
                               const_cast<char*>(state.c_str()), nullptr};
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, script.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// "stop" ends every server that "start" started, wherever the state folder is: none runs on and no pid
// file is left behind.
TEST_F(VsftpdTest, StopEndsEveryServerWhateverItsFolderIsCalled) {
    NEED(port, ftpSettings, "FOLIVEX_FTP_PORT", "vsftpd");
    struct Case {
        std::string folder;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"state", "a plain name"},
        {"state with  spaces/and  more", "a path split at its spaces names other files than the pid files"},
    };
    const std::string log = dir.File("script.log");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder + " (" + c.why + ")");
        const std::string state = dir.File(c.folder);
        std::filesystem::create_directories(state);
        // The proftpd servers the script starts too come from the fixture's unpacked package, where it
        // has one, rather than from a fresh download.
        const std::string package = ftpSettings.Folder() + "/proftpd-package";
        if (std::filesystem::exists(package)) std::filesystem::create_directory_symlink(package, state + "/proftpd-package");
        ASSERT_EQ(RunServerScript("start", state, log), 0) << ReadFile(log);
        const std::vector<pid_t> pids = ServerPids(state);
        EXPECT_GE(pids.size(), 4u) << "the four vsftpd servers at least\n" << ReadFile(log);
        for (pid_t pid : pids) EXPECT_TRUE(Running(pid)) << "server " << pid << " did not start\n" << ReadFile(log);
        // The proftpd servers start there too (where the fixture's did), and every server keeps its files
        // inside its state folder: nothing new beside the folders of this test.
        if (!ftpSettings.Get("FOLIVEX_PROFTPD_PORT").empty())
            EXPECT_NE(ReadFile(state + "/ftp.env").find("\nFOLIVEX_PROFTPD_PORT="), std::string::npos) << ReadFile(log);
        // The settings file reads alike in a shell and in the tests: each path whole, spaces and all.
        const std::map<std::string, std::string> read = ServerSettings::ReadFile(state + "/ftp.env");
        for (const char* name : {"FOLIVEX_FTP_ROOT", "FOLIVEX_FTP_NORENAME_ROOT", "FOLIVEX_PROFTPD_ROOT"}) {
            if (!read.count(name)) continue;
            EXPECT_EQ(read.at(name).rfind(state + "/", 0), 0u) << name << " = " << read.at(name);
            const std::string sourced = dir.File("sourced.txt"), script = dir.File("source.sh");
            std::ofstream(script) << "set -a\n. '" << state << "/ftp.env'\nset +a\nprintf %s \"$" << name << "\" > '"
                                  << sourced << "'\n";
            ASSERT_EQ(std::system(("bash '" + script + "'").c_str()), 0) << name;
            EXPECT_EQ(ReadFile(sourced), read.at(name)) << name;
            std::filesystem::remove(sourced);
            std::filesystem::remove(script);
        }
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "script.log" || name == "state" || name == "state with  spaces") << "made " << name;
        }
        EXPECT_EQ(RunServerScript("stop", state, log), 0) << ReadFile(log);
        for (pid_t pid : pids) {
            EXPECT_FALSE(Running(pid)) << "server " << pid << " still runs after stop\n" << ReadFile(log);
            if (Running(pid)) {  // not to leave it running for the tests after this one
                ::kill(-pid, SIGKILL);
                ::kill(pid, SIGKILL);
            }
        }
        EXPECT_TRUE(ServerPids(state).empty()) << "pid files left behind";
    }
}

}  // namespace
}  // namespace fv
