// The upload against real servers that rename nothing, and real servers with names of 250 bytes: three
// proftpd servers over one site folder (scripts/start-proftpd.sh, started with the vsftpd servers by ctest
// as the fixture ftp_servers), one that renames, one that denies RNFR and RNTO and one that overwrites
// nothing, and a vsftpd that stores new files but renames, deletes and overwrites nothing; and a folder
// at the site named like a page, on vsftpd and proftpd. After each upload the site folder, the
// "atsite" mirror and the publish folder are compared byte for byte with what they must hold.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <span>

#include "net/same_bytes.h"
#include "net/server_settings.h"
#include "upload/site_files.h"
#include "upload/upload_fixture.h"

namespace fv::testing {
namespace {

struct FolderServer {
    const char* name;
    const char* port;
    const char* root;
    bool proftpd;
};

// The real servers a folder or a link at the site is tried on.
const FolderServer VsftpdAndProftpds[] = {
    {"vsftpd", "FOLIVEX_FTP_PORT", "FOLIVEX_FTP_ROOT", false},
    {"proftpd", "FOLIVEX_PROFTPD_PORT", "FOLIVEX_PROFTPD_ROOT", true},
    {"proftpd overwriting nothing", "FOLIVEX_PROFTPD_NOOVERWRITE_PORT", "FOLIVEX_PROFTPD_ROOT", true},
};

// Every real server a link or a folder at the site is tried on: those above and the proftpd that renames
// nothing.
const FolderServer EveryFolderServer[] = {
    {"vsftpd", "FOLIVEX_FTP_PORT", "FOLIVEX_FTP_ROOT", false},
    {"proftpd", "FOLIVEX_PROFTPD_PORT", "FOLIVEX_PROFTPD_ROOT", true},
    {"proftpd renaming nothing", "FOLIVEX_PROFTPD_NORENAME_PORT", "FOLIVEX_PROFTPD_ROOT", true},
    {"proftpd overwriting nothing", "FOLIVEX_PROFTPD_NOOVERWRITE_PORT", "FOLIVEX_PROFTPD_ROOT", true},
};

class UploadNoRenameTest : public UploadFixture {
protected:
    void SetUp() override {
        UploadFixture::SetUp();
        folder = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(::getpid());
        Upload().FtpClient1->OnCommand = [this](Component*, std::string& cmd) { commands.push_back(cmd); };
    }
    // Skips the test where the start script could not run proftpd here, with its reason.
    bool ProftpdMissing() {
        if (!settings.Get("FOLIVEX_PROFTPD_SKIP").empty()) {
            reason = "proftpd is not running: " + settings.Get("FOLIVEX_PROFTPD_SKIP");
            return true;
        }
        if (settings.Get("FOLIVEX_PROFTPD_PORT").empty()) {
            reason = "FOLIVEX_PROFTPD_PORT is not set (run the test through ctest, which starts proftpd)";
            return true;
        }
        return false;
    }
    void To(const char* portVariable) {
        Target(settings.Get(portVariable), settings.LoginFolder(portVariable, folder), "anonymous", "upload@example.com");
    }
    std::string Site(const char* rootVariable) const { return settings.Get(rootVariable) + "/" + folder; }
    // Whether the server runs here; where it does not, says so and why, and the test goes on without it.
    bool Runs(const FolderServer& server) {
        if ((server.proftpd && ProftpdMissing()) || settings.Get(server.port).empty()) {
            std::printf("skipped for %s: %s\n", server.name, server.proftpd ? reason.c_str() : "vsftpd is not running");
            return false;
        }
        return true;
    }
    // A site folder of its own for each server tried (base, then how many were tried), open to the server's
    // user; empty where it cannot be made.
    std::string FreshSite(const FolderServer& server, const std::string& base, int tried) {
        folder = base + "-" + std::to_string(tried);
        const std::string site = Site(server.root);
        if (!MakeDirectory(site)) return {};
        std::filesystem::permissions(site, std::filesystem::perms::all);
        return site;
    }
    // Runs `journey` once for each of the servers that runs here (those that do not are said, with why), on
    // a site folder of the server's own; a fatal failure ends the run. Skips the test where none runs.
    void OnEachServerThatRuns(std::span<const FolderServer> servers,
                              const std::function<void(const FolderServer& server, const std::string& site)>& journey) {
        int tried = 0;
        const std::string base = folder;
        for (const FolderServer& server : servers) {
            SCOPED_TRACE(server.name);
            if (!Runs(server)) continue;
            ++tried;
            const std::string site = FreshSite(server, base, tried);
            ASSERT_FALSE(site.empty()) << "no site folder for " << server.name;
            journey(server, site);
            if (HasFatalFailure()) return;
        }
        if (tried == 0) GTEST_SKIP() << "neither vsftpd nor proftpd runs here: " << reason;
    }
    bool SentCommand(const std::string& command) const {
        return std::find(commands.begin(), commands.end(), command) != commands.end();
    }

    ServerSettings settings{"FOLIVEX_FTP_ENV_FILE"};
    std::string folder;
    std::string reason;
    std::vector<std::string> commands;
};

// A site uploaded to a proftpd that renames, then changed and uploaded again through a proftpd on the same
// folder that denies renaming: every page that was live is still there with its new bytes, nothing stays
// under a temporary name, no live page was ever deleted, and the upload ends "Ok" saying once that the
// server renames nothing.
TEST_F(UploadNoRenameTest, ASecondUploadToAServerThatDeniesRenamingKeepsEveryPageLive) {
    if (ProftpdMissing()) GTEST_SKIP() << reason;
    const FileMap first = {{"qlx_index.htm", "<HTML>index</HTML>\r\n"}, {"qlx1_1_1.gif", BinaryBytes("GIF89a")}};
    for (const auto& [name, bytes] : first) Publish(name, bytes);
    To("FOLIVEX_PROFTPD_PORT");
    Messages().Answer(IdYes);
    Send();
    ASSERT_TRUE(Upload().Tick->Visible()) << LogText();
    ASSERT_TRUE(SameFiles(FilesIn(Site("FOLIVEX_PROFTPD_ROOT")), first));

    const FileMap second = {{"qlx_index.htm", "<HTML>index, changed</HTML>\r\n"},
                            {"qlx1_1_1.gif", BinaryBytes("GIF89a changed")},
                            {"qlx_2.htm", "page two"}};
    for (const auto& [name, bytes] : second) Publish(name, bytes);
    To("FOLIVEX_PROFTPD_NORENAME_PORT");
    commands.clear();
    Messages().ClearLog();
    Messages().Answer(IdYes);
    Send();
    EXPECT_FALSE(Logged("Command FAILED.")) << LogText();
    EXPECT_TRUE(Upload().Tick->Visible());
    EXPECT_TRUE(SameFiles(FilesIn(Site("FOLIVEX_PROFTPD_ROOT")), second)) << LogText();
    for (const auto& [name, bytes] : first) EXPECT_FALSE(SentCommand("DELE " + name)) << name << " was deleted while live";
    EXPECT_TRUE(SentCommand("RNFR " + SendingName("qlx1_1_1.gif"))) << "the server was asked to rename";
    const std::vector<std::string> lines = Log();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("This server renames nothing (550 ", 0) == 0; }),
              1)
        << LogText();
    EXPECT_TRUE(SameFiles(Mirrored(), second));
    EXPECT_TRUE(Published().empty());
}

// A vsftpd that stores new files but renames and deletes nothing: a first upload ends "Ok" with every
// page under its own name, says once that the server renames nothing, and logs the temporary and the
// probe it could not delete.
TEST_F(UploadNoRenameTest, AServerThatStoresButRenamesNothingTakesAFirstUpload) {
    if (const std::string why = settings.VsftpdMissing("FOLIVEX_FTP_NORENAME_PORT"); !why.empty()) GTEST_SKIP() << why;
    const FileMap site = {{"qlx_index.htm", "<HTML>index</HTML>\r\n"}, {"qlx1_1_1.gif", BinaryBytes("GIF89a")}};
    for (const auto& [name, bytes] : site) Publish(name, bytes);
    To("FOLIVEX_FTP_NORENAME_PORT");
    Messages().Answer(IdYes);
    Send();
    EXPECT_FALSE(Logged("Command FAILED.")) << LogText();
    EXPECT_TRUE(Upload().Tick->Visible());
    FileMap atSite = FilesIn(Site("FOLIVEX_FTP_NORENAME_ROOT"));
    EXPECT_TRUE(SameBytes(atSite["dummy"], "dummy")) << "the probe, whose delete was refused";
    atSite.erase("dummy");
    std::vector<std::string> temporaries;
    for (auto it = atSite.begin(); it != atSite.end();) {
        if (it->first.rfind("qlx-sending-", 0) != 0) {
            ++it;
            continue;
        }
        temporaries.push_back(it->first);
        EXPECT_TRUE(Logged("Left at Site, its delete refused (550 Permission denied.): " + it->first)) << LogText();
        it = atSite.erase(it);
    }
    EXPECT_EQ(temporaries.size(), 1u) << "only the first file went under a temporary name";
    EXPECT_TRUE(SameFiles(atSite, site));
    const std::vector<std::string> lines = Log();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "This server renames nothing (550 Permission denied.): every file goes under its own name, "
                         "so a transfer cut short can leave a cut file there."),
              1)
        << LogText();
    EXPECT_TRUE(SameFiles(Mirrored(), site));
    EXPECT_TRUE(Published().empty());
}

// The same vsftpd, uploaded to three times in a row with new pages each time: the second and third
// uploads find the test file the first one could not delete and the server will not replace, say so, and
// end "Ok". The site, fetched back with lftp, holds every page with the bytes published, and beside them
// only the test file and one temporary a run: the names this server let nobody delete.
TEST_F(UploadNoRenameTest, AServerThatStoresButRenamesNothingTakesTheSecondAndThirdUploads) {
    if (const std::string why = settings.VsftpdMissing("FOLIVEX_FTP_NORENAME_PORT"); !why.empty()) GTEST_SKIP() << why;
    if (std::system("command -v lftp >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "lftp is not installed (scripts/install-deps.sh test installs it)";
    const std::vector<FileMap> rounds = {
        {{"qlx_index.htm", "<HTML>index</HTML>\r\n"}, {"qlx1_1_1.gif", BinaryBytes("GIF89a")}},
        {{"qlx_2.htm", "page two"}, {"qlx2_1_1.gif", BinaryBytes("GIF89a two")}},
        {{"qlx_3.htm", "page three"}, {"qlx3_1_1.gif", BinaryBytes("GIF89a three")}},
    };
    FileMap pages;
    for (std::size_t round = 0; round < rounds.size(); ++round) {
        SCOPED_TRACE("upload " + std::to_string(round + 1));
        for (const auto& [name, bytes] : rounds[round]) {
            Publish(name, bytes);
            pages[name] = bytes;
        }
        To("FOLIVEX_FTP_NORENAME_PORT");
        SendAfresh();
        EXPECT_FALSE(Logged("Command FAILED.")) << LogText();
        ASSERT_TRUE(Upload().Tick->Visible()) << LogText();
        EXPECT_EQ(Log().back(), std::to_string(rounds[round].size()) + " files sent to the site.");
        EXPECT_EQ(Logged("The test file dummy was refused (553 Could not create file.), and the site holds a dummy "
                         "already, which this server may not replace: the first file sent shows whether it takes "
                         "files."),
                  round > 0)
            << LogText();
        EXPECT_TRUE(Logged("Left at Site, its delete refused (550 Permission denied.): dummy")) << LogText();

        const std::string fetched = dir.File("fetched-" + std::to_string(round));
        const std::string fetch = "lftp -u anonymous,upload@example.com -p " +
                                  settings.Get("FOLIVEX_FTP_NORENAME_PORT") +
                                  " -e 'set cmd:fail-exit yes; set ftp:passive-mode on; mirror --no-perms " +
                                  settings.LoginFolder("FOLIVEX_FTP_NORENAME_PORT", folder) +
                                  " " + fetched + "; bye' 127.0.0.1 >/dev/null 2>&1";
        ASSERT_EQ(std::system(fetch.c_str()), 0) << "lftp could not fetch the site back";
        FileMap atSite = FilesIn(fetched);
        EXPECT_TRUE(SameBytes(atSite["dummy"], "dummy")) << "the test file of the first upload";
        atSite.erase("dummy");
        const auto temporaries = std::erase_if(atSite, [](const auto& file) { return file.first.rfind("qlx-sending-", 0) == 0; });
        EXPECT_EQ(temporaries, round + 1) << "one temporary a run, its delete refused";
        EXPECT_TRUE(SameFiles(atSite, pages));
        EXPECT_TRUE(SameFiles(Mirrored(), pages));
        EXPECT_TRUE(Published().empty());
    }
}

// A user's folder at the site named like a changed page, holding a file of its own, on each real server:
// it stays with its contents, nothing is sent to it, renamed or deleted there, every other page goes up,
// and the log names it; the page stays in the publish folder and the run ends with "Fail".
TEST_F(UploadNoRenameTest, AFolderNamedLikeAPageStaysWithItsContents) {
    OnEachServerThatRuns(VsftpdAndProftpds, [&](const FolderServer& server, const std::string& site) {
        const std::string userFolder = JoinPath(site, "qlx_1_1.htm");
        ASSERT_TRUE(MakeDirectory(userFolder));
        ASSERT_TRUE(WriteWholeFile(JoinPath(userFolder, "notes.txt"), "the user's notes"));
        ASSERT_TRUE(WriteWholeFile(JoinPath(site, "qlx_index.htm"), "old index"));
        ASSERT_TRUE(WriteWholeFile(JoinPath(Mirror(), "qlx_1_1.htm"), "old page"));
        ASSERT_TRUE(WriteWholeFile(JoinPath(Mirror(), "qlx_index.htm"), "old index"));
        Publish("qlx_1_1.htm", "new page");
        Publish("qlx_index.htm", "new index");
        To(server.port);
        commands.clear();
        SendAfresh();
        EXPECT_TRUE(std::filesystem::is_directory(userFolder)) << LogText();
        EXPECT_TRUE(SameFiles(FilesIn(userFolder), FileMap{{"notes.txt", "the user's notes"}})) << "nothing sent to it";
        EXPECT_TRUE(SameFiles(FilesIn(site), FileMap{{"qlx_index.htm", "new index"}})) << LogText();
        for (const char* verb : {"RNFR", "DELE", "STOR", "RNTO"})
            EXPECT_FALSE(SentCommand(std::string(verb) + " qlx_1_1.htm")) << verb;
        const std::vector<std::string> lines = Log();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) {
                                    return l.rfind("qlx_1_1.htm cannot go up: the site holds a folder of that name (d", 0) == 0 &&
                                           l.find(" qlx_1_1.htm). Not sent.") != std::string::npos;
                                }),
                  1)
            << LogText();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "1 file(s) could not be sent and are kept for the next upload.");
        EXPECT_FALSE(Upload().Tick->Visible());
        EXPECT_TRUE(SameFiles(Published(), FileMap{{"qlx_1_1.htm", "new page"}}));
        EXPECT_TRUE(SameFiles(Mirrored(), FileMap{{"qlx_1_1.htm", "old page"}, {"qlx_index.htm", "new index"}}));
        ASSERT_TRUE(RemoveFile(JoinPath(program->PublishDirectory, "qlx_1_1.htm")));
    });
}

// Users' folders under the names the upload itself works with (the page's temporary and aside names, the
// probe "dummy", the listing's "FILELIST.TXT"), each holding a file, on each real server: every folder
// stays with its contents, and the live page still goes up with its new bytes (where the server
// overwrites nothing, the page cannot go up: it stays as it was, and the run fails saying so).
TEST_F(UploadNoRenameTest, FoldersUnderTheUploadsOwnNamesStayAndThePageGoesUp) {
    const std::vector<std::string> names = {SendingName("qlx_1_1.htm"), AsideName("qlx_1_1.htm"), "dummy", "FILELIST.TXT"};
    OnEachServerThatRuns(VsftpdAndProftpds, [&](const FolderServer& server, const std::string& site) {
        for (const std::string& name : names) {
            ASSERT_TRUE(MakeDirectory(JoinPath(site, name)));
            ASSERT_TRUE(WriteWholeFile(JoinPath(JoinPath(site, name), "notes.txt"), "the user's notes"));
        }
        ASSERT_TRUE(WriteWholeFile(JoinPath(site, "qlx_1_1.htm"), "old page"));
        // As the server's own upload left it: the server's user may replace it.
        std::filesystem::permissions(JoinPath(site, "qlx_1_1.htm"), std::filesystem::perms::all);
        ASSERT_TRUE(WriteWholeFile(JoinPath(Mirror(), "qlx_1_1.htm"), "old page"));
        Publish("qlx_1_1.htm", "new page");
        To(server.port);
        SendAfresh();
        for (const std::string& name : names) {
            EXPECT_TRUE(std::filesystem::is_directory(JoinPath(site, name))) << name << "\n" << LogText();
            EXPECT_TRUE(SameFiles(FilesIn(JoinPath(site, name)), FileMap{{"notes.txt", "the user's notes"}})) << name;
        }
        if (server.port == std::string("FOLIVEX_PROFTPD_NOOVERWRITE_PORT")) {
            // The temporary name is a folder and the page's own name may not be replaced: the live page
            // stays as it was, and the run says why it failed.
            EXPECT_EQ(ReadWholeFile(JoinPath(site, "qlx_1_1.htm")).value_or(""), "old page") << LogText();
            ASSERT_FALSE(Log().empty());
            EXPECT_EQ(Log().back(), "Sending qlx_1_1.htm FAILED: 550 qlx_1_1.htm: Overwrite permission denied");
            EXPECT_TRUE(SameFiles(Published(), FileMap{{"qlx_1_1.htm", "new page"}}));
            ASSERT_TRUE(RemoveFile(JoinPath(program->PublishDirectory, "qlx_1_1.htm")));
            return;
        }
        EXPECT_EQ(ReadWholeFile(JoinPath(site, "qlx_1_1.htm")).value_or(""), "new page") << LogText();
        EXPECT_TRUE(Upload().Tick->Visible()) << LogText();
        EXPECT_TRUE(SameFiles(Mirrored(), FileMap{{"qlx_1_1.htm", "new page"}}));
        EXPECT_TRUE(Published().empty());
    });
}

// A user's link at the site named like a changed page, pointing at a file of the user's: a store under the
// page's name would write the page into that file, and a rename would replace the link. On each real
// server the link stays, its file keeps its bytes, the log names the link, and the page is kept for a
// later upload.
TEST_F(UploadNoRenameTest, ALinkNamedLikeAPageAndItsFileStay) {
    OnEachServerThatRuns(EveryFolderServer, [&](const FolderServer& server, const std::string& site) {
        ASSERT_TRUE(WriteWholeFile(JoinPath(site, "notes.txt"), "the user's notes"));
        std::filesystem::permissions(JoinPath(site, "notes.txt"), std::filesystem::perms::all);
        std::filesystem::create_symlink("notes.txt", JoinPath(site, "qlx_1_1.htm"));
        ASSERT_TRUE(WriteWholeFile(JoinPath(Mirror(), "qlx_1_1.htm"), "old page"));
        ASSERT_TRUE(WriteWholeFile(JoinPath(Mirror(), "notes.txt"), "the user's notes"));
        Publish("qlx_1_1.htm", "new page");
        Publish("qlx_index.htm", "new index");
        To(server.port);
        SendAfresh();
        EXPECT_TRUE(std::filesystem::is_symlink(JoinPath(site, "qlx_1_1.htm"))) << LogText();
        EXPECT_EQ(ReadWholeFile(JoinPath(site, "notes.txt")).value_or(""), "the user's notes") << LogText();
        const std::vector<std::string> lines = Log();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) {
                                    return l.rfind("qlx_1_1.htm cannot go up: the site holds a link of that name (l", 0) == 0;
                                }),
                  1)
            << LogText();
        EXPECT_EQ(ReadWholeFile(JoinPath(site, "qlx_index.htm")).value_or(""), "new index") << LogText();
        EXPECT_TRUE(SameFiles(Published(), FileMap{{"qlx_1_1.htm", "new page"}}));
        RemoveFile(JoinPath(program->PublishDirectory, "qlx_1_1.htm"));
        RemoveFile(JoinPath(Mirror(), "qlx_index.htm"));
    });
}

// A user's folder, a link to a file above the site folder and a link to a folder, each named like a page
// the program never put there, on every real server: two uploads leave the folder, the links and the
// file above as they were, and each run's last lines name the pages that could not go. proftpd's NLST
// leaves the link to "../" out; its LIST shows it.
TEST_F(UploadNoRenameTest, TheUsersFolderAndLinksStayThroughTwoUploads) {
    namespace fs = std::filesystem;
    OnEachServerThatRuns(EveryFolderServer, [&](const FolderServer& server, const std::string& site) {
        const std::string above = folder + "-target.htm";
        ASSERT_TRUE(WriteWholeFile(JoinPath(settings.Get(server.root), above), "the user's own file"));
        ASSERT_TRUE(MakeDirectory(JoinPath(site, "qlx_1_1.htm")));
        ASSERT_TRUE(WriteWholeFile(JoinPath(JoinPath(site, "qlx_1_1.htm"), "inside.txt"), "inside"));
        ASSERT_TRUE(MakeDirectory(JoinPath(site, "pics")));
        fs::permissions(JoinPath(site, "pics"), fs::perms::all);
        fs::create_symlink("../" + above, JoinPath(site, "qlx_1_2.htm"));
        fs::create_symlink("pics", JoinPath(site, "qlx_1_3.htm"));
        To(server.port);
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE("upload " + std::to_string(round));
            for (const char* page : {"qlx_1_1.htm", "qlx_1_2.htm", "qlx_1_3.htm"}) Publish(page, "new page");
            Publish("qlx_index.htm", "index " + std::to_string(round));
            SendAfresh();
            EXPECT_TRUE(fs::is_directory(JoinPath(site, "qlx_1_1.htm")) && !fs::is_symlink(JoinPath(site, "qlx_1_1.htm")));
            EXPECT_EQ(ReadWholeFile(JoinPath(JoinPath(site, "qlx_1_1.htm"), "inside.txt")).value_or(""), "inside");
            EXPECT_EQ(fs::read_symlink(JoinPath(site, "qlx_1_2.htm")).string(), "../" + above) << LogText();
            EXPECT_EQ(fs::read_symlink(JoinPath(site, "qlx_1_3.htm")).string(), "pics") << LogText();
            EXPECT_EQ(ReadWholeFile(JoinPath(settings.Get(server.root), above)).value_or(""), "the user's own file")
                << LogText();
            EXPECT_TRUE(fs::is_empty(JoinPath(site, "pics"))) << "nothing went into the linked folder";
            const std::vector<std::string> lines = Log();
            ASSERT_GE(lines.size(), 4u);
            EXPECT_EQ(lines.back(), "3 file(s) could not be sent and are kept for the next upload.") << LogText();
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_EQ(lines[lines.size() - 4 + i].rfind("Not sent: qlx_1_" + std::to_string(i + 1) + ".htm: the site holds ", 0),
                          0u)
                    << LogText();
            for (const char* page : {"qlx_1_1.htm", "qlx_1_2.htm", "qlx_1_3.htm"})
                EXPECT_EQ(Published().count(page), 1u) << page;
        }
        for (const char* page : {"qlx_1_1.htm", "qlx_1_2.htm", "qlx_1_3.htm"}) RemoveFile(JoinPath(program->PublishDirectory, page));
        RemoveFile(JoinPath(Mirror(), "qlx_index.htm"));
    });
}

// A proftpd that overwrites nothing (AllowOverwrite off) but deletes, holding the cut part an upload that
// was killed after its temporary's store left: the next upload deletes the part, sends the page again
// under the temporary name, has the live page step aside, and ends "Ok" with the page's new bytes and
// nothing of ours left.
TEST_F(UploadNoRenameTest, ACutTemporaryDoesNotBlockAPageOnAServerThatOverwritesNothing) {
    if (ProftpdMissing()) GTEST_SKIP() << reason;
    if (settings.Get("FOLIVEX_PROFTPD_NOOVERWRITE_PORT").empty())
        GTEST_SKIP() << "FOLIVEX_PROFTPD_NOOVERWRITE_PORT is not set (scripts/start-proftpd.sh starts that server)";
    To("FOLIVEX_PROFTPD_NOOVERWRITE_PORT");
    Publish("qlx_1_1.htm", "first bytes");
    SendAfresh();
    ASSERT_TRUE(Upload().Tick->Visible()) << LogText();
    const std::string site = Site("FOLIVEX_PROFTPD_ROOT");
    ASSERT_TRUE(SameFiles(FilesIn(site), FileMap{{"qlx_1_1.htm", "first bytes"}}));
    // The killed upload had put the temporary's name into its record before the store.
    ASSERT_TRUE(WriteWholeFile(JoinPath(site, SendingName("qlx_1_1.htm")), "new by"));
    LeftByAnEarlierUpload(SendingName("qlx_1_1.htm"));
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("upload " + std::to_string(round) + " after the cut");
        const std::string bytes = "new bytes " + std::to_string(round);
        Publish("qlx_1_1.htm", bytes);
        SendAfresh();
        EXPECT_FALSE(Logged("Command FAILED.")) << LogText();
        EXPECT_TRUE(Upload().Tick->Visible());
        ASSERT_FALSE(Log().empty());
        EXPECT_EQ(Log().back(), "1 file sent to the site.");
        EXPECT_TRUE(SameFiles(FilesIn(site), FileMap{{"qlx_1_1.htm", bytes}})) << LogText();
        EXPECT_TRUE(SameFiles(Mirrored(), FileMap{{"qlx_1_1.htm", bytes}}));
        EXPECT_TRUE(Published().empty());
    }
}

struct LongNameServer {
    const char* name;
    const char* port;
    const char* root;
};

// A page whose name takes 250 bytes, to each real server: it goes up whole under its name, and nothing
// stays under a temporary name.
TEST_F(UploadNoRenameTest, ANameOf250BytesGoesUpToProftpdAndVsftpd) {
    const std::string longName = "qlx_" + std::string(242, 'n') + ".htm";
    const LongNameServer servers[] = {
        {"proftpd", "FOLIVEX_PROFTPD_PORT", "FOLIVEX_PROFTPD_ROOT"},
        {"vsftpd", "FOLIVEX_FTP_PORT", "FOLIVEX_FTP_ROOT"},
    };
    int tried = 0;
    for (const LongNameServer& server : servers) {
        SCOPED_TRACE(server.name);
        if (server.name == std::string("proftpd") && ProftpdMissing()) {
            std::printf("skipped for proftpd: %s\n", reason.c_str());
            continue;
        }
        if (settings.Get(server.port).empty()) {
            std::printf("skipped for %s: %s is not set\n", server.name, server.port);
            continue;
        }
        ++tried;
        const std::string page = std::string("a long name's page for ") + server.name;
        Publish(longName, page);
        To(server.port);
        SendAfresh();
        EXPECT_FALSE(Logged("Command FAILED.")) << LogText();
        EXPECT_TRUE(Upload().Tick->Visible());
        EXPECT_TRUE(SameFiles(FilesIn(Site(server.root)), FileMap{{longName, page}})) << LogText();
        EXPECT_TRUE(SameFiles(Mirrored(), FileMap{{longName, page}}));
        EXPECT_TRUE(Published().empty());
    }
    if (tried == 0) GTEST_SKIP() << "neither proftpd nor vsftpd runs here: " << reason;
}

}  // namespace
}  // namespace fv::testing
