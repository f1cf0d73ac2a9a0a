// Files and directories: masks, listings, paths, and whole-file writes that leave the old file intact when
// they fail.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/fs/files.h"
#include "platform/fs/whole_file_writer.h"
#include "support/temp_dir.h"

namespace fv {
namespace {

using fv::testing::TempDir;

TEST(MatchesMask, WildcardsMatchIgnoringCaseAndStarDotStarMatchesEveryName) {
    struct Case {
        std::string mask, name;
        bool matches;
    };
    const std::vector<Case> cases = {
        {"qlx*.*", "QLX_index.HTM", true},
        {"qlx*.*", "qlx", true},  // "x.*" also takes a name with no extension
        {"qlx*.*", "qlxpgbk.gif", true},
        {"qlx*.*", "index.htm", false},
        {"qlx*.*", "aqlx.htm", false},
        {"*.db", "A.DB", true},
        {"*.db", "folivex.db", true},
        {"*.db", "a.dbx", false},
        {"*.db", "a.db.bak", false},
        {"*.db", "db", false},
        {"?", "a", true},
        {"?", "", false},
        {"?", "ab", false},
        {"a?c", "ABC", true},
        {"a?c", "ac", false},
        {"a?c", "abbc", false},
        {"*", "", true},
        {"*", "anything.at.all", true},
        {"*.*", "noextension", true},
        {"*.*", "two.dots.txt", true},
        {"*a*b", "xxaxxbxxb", true},
        {"*a*b", "xxaxxbxxc", false},
        {"folivex.cfg", "FOLIVEX.CFG", true},
        {"folivex.cfg", "folivex.cf", false},
        {"*.htm", "page.html", false},
    };
    // MatchesMask takes the name first and the mask second, the reverse of the Case fields' order.
    // A failing case prints both so it can be found in the table.
    for (const Case& c : cases) EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.mask << " vs " << c.name;
}

// A name counts as a writer's temporary only in the shape NAME.tmpDIGITS-DIGITS: something before
// ".tmp", digits on both sides of the dash, and nothing after. The owner is the digits before the
// dash, so "qlx_index.htm.tmp4242-17" gives 4242.
TEST(WriterTemporaryOwner, OnlyTheWritersOwnNamesNameAProcess) {
    struct Case {
        const char* name;
        std::optional<int> owner;
        const char* why;
    };
    const Case cases[] = {
        {"qlx_index.htm.tmp4242-17", 4242, "a page being written, or kept for the next write"},
        {"folivex.db.tmp1-0", 1, "any file's temporary"},
        {"qlx_index.htm", std::nullopt, "the page itself"},
        {"notes.tmp", std::nullopt, "a user's file that ends in .tmp"},
        {"a.tmp12-", std::nullopt, "no number after the dash"},
        {"a.tmp-12", std::nullopt, "no process id"},
        {"a.tmp1x-2", std::nullopt, "a process id with a letter"},
        {".tmp12-3", std::nullopt, "no name before the temporary's end"},
        {"a.tmp12-3.htm", std::nullopt, "the temporary's end must end the name"},
        {"a.tmp1234567890-1", std::nullopt, "more digits than a process id has"},
    };
    // The why text goes out with a failure, so each case names the rule it checks.
    for (const Case& c : cases) EXPECT_EQ(WriterTemporaryOwner(c.name), c.owner) << c.name << ": " << c.why;
}

// Checks ProcessRunning against the test's own process, a child that has ended and been reaped,
// and the ids zero and -1.
TEST(ProcessRunning, AProcessThatEndedIsNotRunning) {
    EXPECT_TRUE(ProcessRunning(::getpid()));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves at once with _exit, so it runs none of the parent's gtest teardown.
    if (child == 0) ::_exit(0);
    int status = 0;
    // The child is reaped before the check, so no zombie of it is left under that id.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(ProcessRunning(child)) << "reaped, so gone";
    // Zero and -1 do not name a single process, and both are reported as not running.
    EXPECT_FALSE(ProcessRunning(0));
    EXPECT_FALSE(ProcessRunning(-1));
}

// JoinPath adds a separator only when the base does not already end in one, and an empty base
// gives the name alone. DirName gives "/" for a file at the top and "" for a bare name.
TEST(Paths, JoinBaseAndDirUseTheHostSeparator) {
    EXPECT_EQ(JoinPath("/data", "a.db"), "/data/a.db");
    EXPECT_EQ(JoinPath("/data/", "a.db"), "/data/a.db");
    EXPECT_EQ(JoinPath("/", "a.db"), "/a.db");
    EXPECT_EQ(JoinPath("", "a.db"), "a.db");
    EXPECT_EQ(BaseName("/data/sub/a.db"), "a.db");
    EXPECT_EQ(BaseName("a.db"), "a.db");
    EXPECT_EQ(DirName("/data/sub/a.db"), "/data/sub");
    EXPECT_EQ(DirName("/a.db"), "/");
    EXPECT_EQ(DirName("a.db"), "");
}

// Each test gets a fresh TempDir of its own, so the names a test lists are only those it made
// itself.
class FilesTest : public ::testing::Test {
protected:
    // ASSERT_TRUE inside a void helper returns from the helper only. The test goes on, but gtest
    // marks it failed.
    void Write(const std::string& name, const std::string& bytes) { ASSERT_TRUE(WriteWholeFile(dir.File(name), bytes)); }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        // Names keeps ListDirectory's order, so the tests compare against lists sorted without
        // regard to case.
        for (const DirEntry& e : ListDirectory(dir.Path())) out.push_back(e.Name);
        return out;
    }
    TempDir dir;
};

TEST_F(FilesTest, ListDirectorySortsWithoutRegardToCaseFiltersByMaskAndFlagsDirectories) {
    // The names mix upper and lower case, so the listing can show that case is ignored when
    // sorting.
    for (const char* name : {"b.db", "A.DB", "qlxlast.cfg", "Qlx1_1_1.jpg", "c.txt"}) Write(name, "x");
    ASSERT_TRUE(MakeDirectory(dir.File("Images")));
    // A directory whose name looks like a database file shows that a mask matches directories too,
    // while ListFiles leaves them out.
    ASSERT_TRUE(MakeDirectory(dir.File("archive.db")));

    std::vector<DirEntry> all = ListDirectory(dir.Path());
    std::vector<std::string> names;
    std::vector<std::string> dirs;
    for (const DirEntry& e : all) {
        names.push_back(e.Name);
        if (e.Directory) dirs.push_back(e.Name);
    }
    // Ignoring case, "qlx1_1_1.jpg" sorts before "qlxlast.cfg" because '1' comes before 'l'.
    // "Images" falls between "c.txt" and them.
    EXPECT_EQ(names, (std::vector<std::string>{"A.DB", "archive.db", "b.db", "c.txt", "Images", "Qlx1_1_1.jpg", "qlxlast.cfg"}))
        << "no \".\" or \"..\", sorted ignoring case";
    EXPECT_EQ(dirs, (std::vector<std::string>{"archive.db", "Images"}));

    std::vector<std::string> dbs;
    for (const DirEntry& e : ListDirectory(dir.Path(), "*.db")) dbs.push_back(e.Name);
    EXPECT_EQ(dbs, (std::vector<std::string>{"A.DB", "archive.db", "b.db"}));
    // archive.db matches "*.db" but is a directory, so ListFiles drops it and only the two files
    // remain.
    EXPECT_EQ(ListFiles(dir.Path(), "*.db"), (std::vector<std::string>{"A.DB", "b.db"}));
    EXPECT_EQ(ListFiles(dir.Path(), "qlx*.*"), (std::vector<std::string>{"Qlx1_1_1.jpg", "qlxlast.cfg"}));
    EXPECT_EQ(ListSubdirectories(dir.Path()), (std::vector<std::string>{"archive.db", "Images"}));

    // Neither a missing path nor a regular file is an error to the listing. Each simply gives no
    // entries.
    EXPECT_TRUE(ListDirectory(dir.File("missing")).empty());
    EXPECT_TRUE(ListDirectory(dir.File("c.txt")).empty()) << "a file is not a directory to list";

    // As the directory gives them: the same entries with the same types, in whatever order.
    const int fd = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::vector<std::pair<std::string, bool>> stored, sorted;
    // ListOrder::AsStored keeps the directory's own order. Both lists are sorted here before the
    // comparison, so only the names and directory flags have to agree.
    for (const DirEntry& e : ListOpenDirectory(fd, "*.db", ListOrder::AsStored)) stored.emplace_back(e.Name, e.Directory);
    for (const DirEntry& e : ListOpenDirectory(fd, "*.db")) sorted.emplace_back(e.Name, e.Directory);
    ::close(fd);
    std::sort(stored.begin(), stored.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(stored, sorted);
    // Three entries match "*.db": A.DB, archive.db and b.db, and the directory is among them.
    EXPECT_EQ(stored.size(), 3u);

    // An empty directory name lists the current directory.
    ASSERT_TRUE(ChangeDirectory(dir.Path()));
    EXPECT_EQ(ListSubdirectories(""), (std::vector<std::string>{"archive.db", "Images"}));
}

TEST_F(FilesTest, WriteWholeFileReplacesTheContentAndLeavesNoTemporaryFileBehind) {
    const std::string path = dir.File("folivex.db");
    // CR, LF, quote and tab bytes must come back unchanged, with no text-mode translation.
    const std::string first = "2\r\n\"a\"\t\r\n";
    std::string second(100000, 'z');
    // A NUL byte inside 100000 bytes would show any write that stopped at the first zero.
    second[5] = '\0';
    ASSERT_TRUE(WriteWholeFile(path, first));
    EXPECT_EQ(ReadWholeFile(path), first);
    // The mode is set before the replacement, so the check below shows it was carried over to the
    // new file.
    ASSERT_TRUE(::chmod(path.c_str(), 0600) == 0);

    // The error text is preset, so it shows that a successful write leaves the caller's string
    // untouched.
    std::string error = "untouched";
    ASSERT_TRUE(WriteWholeFile(path, second, &error));
    EXPECT_EQ(ReadWholeFile(path), second);
    EXPECT_EQ(error, "untouched") << "a successful write reports nothing";
    ASSERT_TRUE(WriteWholeFile(path, ""));
    EXPECT_EQ(ReadWholeFile(path), "") << "shorter content leaves nothing of the old behind";

    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the replaced file keeps its permissions";
    // Only the target is listed, so none of the writes left a temporary file beside it.
    EXPECT_EQ(Names(), std::vector<std::string>{"folivex.db"});
}

// A file with a secret in it is its owner's alone: new, over an old file others could read, and over a
// spare old file the writer fills in place; the content is replaced whole all the same.
TEST_F(FilesTest, APrivateFileIsReadableByItsOwnerOnlyWhateverItReplaces) {
    const std::string path = dir.File("folivex.cfg");
    // The lambda gives -1 when stat fails, so a missing file can never pass for mode 0600.
    auto mode = [&] {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    ASSERT_TRUE(WritePrivateFile(path, "password=one"));
    EXPECT_EQ(mode(), 0600) << "a new file";
    EXPECT_EQ(ReadWholeFile(path), "password=one");
    // The old modes include world-readable ones and read-only 0400. After each write the file is
    // still 0600 and holds the new password.
    for (int old : {0644, 0666, 0640, 0400}) {
        ASSERT_EQ(::chmod(path.c_str(), mode_t(old)), 0);
        ASSERT_TRUE(WritePrivateFile(path, "password=" + std::to_string(old)));
        EXPECT_EQ(mode(), 0600) << "over a file of mode " << std::oct << old;
        EXPECT_EQ(ReadWholeFile(path), "password=" + std::to_string(old));
    }
    // An ordinary write over it keeps the private mode.
    ASSERT_TRUE(WriteWholeFile(path, "again"));
    // This write is a plain WriteWholeFile, not a private one, yet the mode stays 0600.
    EXPECT_EQ(mode(), 0600);
    EXPECT_EQ(Names(), std::vector<std::string>{"folivex.cfg"});
}

TEST_F(FilesTest, AWriteThatCannotHappenReportsAnErrorAndChangesNothing) {
    // Neither case depends on permission bits, which do not stop root.
    std::string error;
    // The parent directory is missing. The write fails, names that directory in its error and
    // makes no directory on the way.
    EXPECT_FALSE(WriteWholeFile(dir.File("no-such-dir/folivex.db"), "data", &error));
    EXPECT_NE(error.find("no-such-dir"), std::string::npos) << error;
    EXPECT_FALSE(PathExistsOnDisk(dir.File("no-such-dir")));

    ASSERT_TRUE(MakeDirectory(dir.File("target")));
    Write("target/inside.txt", "kept");
    error.clear();
    // The target is a directory. It is neither replaced nor emptied, and the file inside it keeps
    // its bytes.
    EXPECT_FALSE(WriteWholeFile(dir.File("target"), "data", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(IsDirectory(dir.File("target")));
    EXPECT_EQ(ReadWholeFile(dir.File("target/inside.txt")), "kept");
    EXPECT_EQ(Names(), std::vector<std::string>{"target"});
}

TEST_F(FilesTest, AWriteThatFailsHalfwayKeepsTheOldFileIntact) {
    // The file-size limit makes the write itself fail part of the way through, for root too.
    const std::string path = dir.File("folivex.cfg");
    Write("folivex.cfg", "v2.4\r\nold settings\r\n");

    struct sigaction ignore {}, old {};
    ignore.sa_handler = SIG_IGN;
    // With SIGXFSZ ignored, a write past the size limit fails with an error instead of killing the
    // test process.
    ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &old), 0);
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // The limit is 8 bytes, far below the 1000 to be written. It is set after the old file exists,
    // so only the new write hits it.
    small.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    // The result is kept here, and the limit and signal handler are restored before any check. A
    // failing check then cannot leave the process with the small limit.
    bool written = WriteWholeFile(path, std::string(1000, 'n'), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &old, nullptr);

    EXPECT_FALSE(written);
    // The error names the file being replaced, not its temporary.
    EXPECT_NE(error.find("folivex.cfg"), std::string::npos) << error;
    EXPECT_EQ(ReadWholeFile(path), "v2.4\r\nold settings\r\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"folivex.cfg"}) << "the temporary file is gone";
}

TEST_F(FilesTest, APiecewiseWriteReplacesTheFileOnlyWhenCommitted) {
    const std::string path = dir.File("folivex.db");
    Write("folivex.db", "old");
    // The content is twice the writer's buffer plus 17 bytes. Some of it has reached the disk
    // before Commit and some is still buffered.
    std::string big(WholeFileWriter::BufferSize * 2 + 17, 'b');
    {
        WholeFileWriter abandoned(path);
        abandoned.Write("half");
        abandoned.Write(big);
    }  // a writer dropped without Commit (a failure half-way)
    // Bytes already flushed by the abandoned writer do not reach the real file. Only Commit puts
    // content under the name.
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"folivex.db"});

    WholeFileWriter writer(path);
    writer.Write("1\r\n");
    writer.Write(big);
    writer.Write("end");
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(ReadWholeFile(path), "1\r\n" + big + "end");
    EXPECT_EQ(Names(), std::vector<std::string>{"folivex.db"});
}

TEST_F(FilesTest, ANewFileHasNoNameUntilItIsWhole) {
    // The test probes for O_TMPFILE first and skips on file systems that cannot make a file
    // without a name.
    const int probe = ::open(dir.Path().c_str(), O_TMPFILE | O_WRONLY, 0644);
    if (probe < 0) GTEST_SKIP() << "this file system has no files without a name: " << std::strerror(errno);
    ::close(probe);
    const std::string path = dir.File("qlx_1_1.htm");
    {
        WholeFileWriter abandoned(path);
        abandoned.Write("half a page");
        // While being written, the file is not under any name in the directory.
        EXPECT_TRUE(Names().empty()) << "nothing shows while it is written";
    }
    EXPECT_TRUE(Names().empty()) << "a new file given up leaves nothing behind";

    WholeFileWriter writer(path);
    writer.Write("<HTML>ours</HTML>");
    // Another file appears under the target name before Commit. Commit puts ours in its place
    // whole, with no mixing of the two.
    Write("qlx_1_1.htm", "theirs");  // made under the name while ours was written
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(ReadWholeFile(path), "<HTML>ours</HTML>") << "the file made meanwhile is replaced whole";
    EXPECT_EQ(Names(), std::vector<std::string>{"qlx_1_1.htm"});
}

TEST_F(FilesTest, AUserWithoutPrivilegesMakesNewFilesToo) {
    // A new file is linked in by its handle, which older kernels allow only to a privileged process; a
    // user's process then goes through /proc. Run as a user with no privileges (nobody), in a child, when
    // the test runs as root.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    const std::string path = dir.File("qlx_index.htm");
    // The same write runs either directly or, under root, in a child that has given up its
    // privileges.
    const auto write = [&] { return WriteWholeFile(path, "<HTML>index</HTML>", nullptr, Sync::Regenerable); };
    if (::geteuid() != 0) {
        ASSERT_TRUE(write());
    } else {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The exit codes tell the cases apart. 2 means the ids could not be dropped, 3 means
            // the directory is out of reach, 1 means the write failed.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
            // Access is checked after dropping the ids, since a temporary directory under a
            // private path can block that user.
            if (::access(dir.Path().c_str(), W_OK | X_OK) != 0) ::_exit(3);
            ::_exit(write() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        // A directory the user cannot reach is a property of the test machine, not a failure of
        // the code, so the test skips.
        if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "an unprivileged user cannot reach " << dir.Path();
        ASSERT_EQ(WEXITSTATUS(status), 0) << "1: the write failed; 2: could not become nobody";
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        // The file's owner is the dropped uid, so the child made it and not root.
        EXPECT_EQ(st.st_uid, 65534u) << "made by the user";
    }
    EXPECT_EQ(ReadWholeFile(path), "<HTML>index</HTML>");
    EXPECT_EQ(Names(), std::vector<std::string>{"qlx_index.htm"});
}

TEST_F(FilesTest, ReadWholeFileGivesNothingForADirectoryOrAMissingFile) {
    // The length 6 is given explicitly so the embedded NUL does not cut the string short.
    Write("bytes.bin", std::string("a\0b\r\n\xff", 6));
    EXPECT_EQ(ReadWholeFile(dir.File("bytes.bin")), std::string("a\0b\r\n\xff", 6));
    // A directory and a missing file give nullopt, while an empty file gives an empty string.
    // Callers can tell "nothing" from "empty".
    EXPECT_EQ(ReadWholeFile(dir.Path()), std::nullopt);
    EXPECT_EQ(ReadWholeFile(dir.File("missing")), std::nullopt);
    Write("empty", "");
    EXPECT_EQ(ReadWholeFile(dir.File("empty")), std::string());
}

TEST_F(FilesTest, CopyFileBytesCopiesExactlyAndReportsAMissingSource) {
    const std::string bytes("qlx\0\r\n\x80gif", 10);
    Write("from.gif", bytes);
    // The old target is longer than the source, so the copy must cut it to the source's length.
    Write("to.gif", "older and longer content");
    ASSERT_TRUE(CopyFileBytes(dir.File("from.gif"), dir.File("to.gif")));
    EXPECT_EQ(ReadWholeFile(dir.File("to.gif")), bytes);
    EXPECT_EQ(ReadWholeFile(dir.File("from.gif")), bytes);
    ASSERT_TRUE(CopyFileBytes(dir.File("from.gif"), dir.File("new.gif")));
    EXPECT_EQ(ReadWholeFile(dir.File("new.gif")), bytes);

    std::string error;
    // A missing source fails. The error names that source, and no destination file is made.
    EXPECT_FALSE(CopyFileBytes(dir.File("missing.gif"), dir.File("other.gif"), &error));
    EXPECT_NE(error.find("missing.gif"), std::string::npos) << error;
    EXPECT_FALSE(PathExistsOnDisk(dir.File("other.gif")));
    // A directory as the source is refused like a missing file.
    EXPECT_FALSE(CopyFileBytes(dir.Path(), dir.File("other.gif"))) << "a directory is not a file to copy";
    EXPECT_EQ(Names(), (std::vector<std::string>{"from.gif", "new.gif", "to.gif"}));
}

TEST_F(FilesTest, ACopyTakesTheTimeOfChangeOfItsSourceOnlyWhenAskedTo) {
    Write("from.gif", "picture");
    // UTIME_OMIT leaves the access time alone. The change time is set to a fixed past second with
    // nanoseconds, so the check covers both parts.
    struct timespec past[2] = {{0, UTIME_OMIT}, {1600000000, 123456789}};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.File("from.gif").c_str(), past, 0), 0);
    struct stat source {}, kept {}, fresh {};
    // Only CopyTime::Kept carries the source's modification time. The default copy gets the time
    // it was written.
    ASSERT_TRUE(CopyFileBytes(dir.File("from.gif"), dir.File("kept.gif"), nullptr, Sync::Regenerable, CopyTime::Kept));
    ASSERT_TRUE(CopyFileBytes(dir.File("from.gif"), dir.File("new.gif"), nullptr, Sync::Regenerable));
    ASSERT_EQ(::stat(dir.File("from.gif").c_str(), &source), 0);
    ASSERT_EQ(::stat(dir.File("kept.gif").c_str(), &kept), 0);
    ASSERT_EQ(::stat(dir.File("new.gif").c_str(), &fresh), 0);
    EXPECT_EQ(kept.st_mtim.tv_sec, source.st_mtim.tv_sec);
    EXPECT_EQ(kept.st_mtim.tv_nsec, source.st_mtim.tv_nsec);
    // utimensat cannot set the status-change time, so it shows when the copy was actually made.
    EXPECT_GT(kept.st_ctim.tv_sec, source.st_mtim.tv_sec) << "the copy's status says when it was made";
    EXPECT_GT(fresh.st_mtim.tv_sec, source.st_mtim.tv_sec);
    EXPECT_EQ(ReadWholeFile(dir.File("kept.gif")), "picture");
}

TEST_F(FilesTest, DirectoriesAndExistence) {
    Write("file", "x");
    EXPECT_TRUE(IsRegularFile(dir.File("file")));
    EXPECT_FALSE(IsDirectory(dir.File("file")));
    EXPECT_TRUE(IsDirectory(dir.Path()));
    EXPECT_FALSE(IsRegularFile(dir.Path()));
    EXPECT_TRUE(PathExistsOnDisk(dir.File("file")));
    EXPECT_TRUE(PathExistsOnDisk(dir.Path()));
    EXPECT_FALSE(PathExistsOnDisk(dir.File("missing")));

    EXPECT_TRUE(MakeDirectory(dir.File("sub")));
    // Making a directory that already exists succeeds. A file in the way, or a missing parent,
    // fails.
    EXPECT_TRUE(MakeDirectory(dir.File("sub"))) << "an existing directory is fine";
    EXPECT_FALSE(MakeDirectory(dir.File("file"))) << "a file is in the way";
    EXPECT_FALSE(MakeDirectory(dir.File("missing/sub")));

    ASSERT_TRUE(ChangeDirectory(dir.File("sub")));
    EXPECT_EQ(BaseName(CurrentDirectory()), "sub");
    EXPECT_FALSE(ChangeDirectory(dir.File("missing")));
    // An empty path fails and leaves the working directory where it was.
    EXPECT_FALSE(ChangeDirectory(""));
    EXPECT_EQ(BaseName(CurrentDirectory()), "sub") << "a failed change stays where it was";

    EXPECT_TRUE(RemoveFile(dir.File("file")));
    // Removing the same file twice fails the second time, since nothing is left to remove.
    EXPECT_FALSE(RemoveFile(dir.File("file")));
}

TEST_F(FilesTest, APathExistsButOnlyAFileThatOpensForReadingIsAReadableFile) {
    Write("image.jpg", "jpeg");
    Write("empty.txt", "");
    ASSERT_TRUE(MakeDirectory(dir.File("images")));
    struct Case {
        std::string path;
        bool pathExists, fileExists;
    };
    const std::vector<Case> cases = {
        {dir.File("image.jpg"), true, true},
        {dir.File("empty.txt"), true, true},
        {dir.File("images"), true, false},  // a directory exists but is not a file
        {dir.Path(), true, false},
        {dir.File("missing.jpg"), false, false},
        {dir.File("image.jpg/inside"), false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathExistsOnDisk(c.path), c.pathExists) << c.path;
        EXPECT_EQ(IsReadableFile(c.path), c.fileExists) << c.path;
    }
}

// A named pipe that no one writes holds an ordinary open for ever, and a device may never end: every reader of
// whole files and every copy refuses both at once. Each case runs in a child that an alarm ends, so a reader
// that waits fails the test instead of holding it.
TEST_F(FilesTest, APipeOrADeviceIsRefusedAtOnceByEveryReaderOfWholeFiles) {
    ASSERT_EQ(::mkfifo(dir.File("folivex.cfg").c_str(), 0644), 0);
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> refuses;
    };
    // Each reader is wrapped to return true when it refuses the path.
    const std::vector<Case> readers = {
        {"ReadWholeFile", [](const std::string& p) { return !ReadWholeFile(p).has_value(); }},
        {"IsReadableFile", [](const std::string& p) { return !IsReadableFile(p); }},
        {"CopyFileBytes", [this](const std::string& p) { return !CopyFileBytes(p, dir.File("copy")); }},
        {"OpenPlainFile", [](const std::string& p) {
             struct stat st {};
             return OpenPlainFile(p, &st) < 0 && errno == EINVAL;
         }},
    };
    // /dev/zero is a device whose reading never ends, beside a FIFO that no one writes.
    for (const std::string& path : {dir.File("folivex.cfg"), std::string("/dev/zero")}) {
        for (const Case& c : readers) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::alarm(20);
                ::_exit(c.refuses(path) ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status)) << c.what << " on " << path << " did not return (signal "
                                            << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << ")";
            if (WIFEXITED(status)) {
                EXPECT_EQ(WEXITSTATUS(status), 0) << c.what << " read " << path;
            }
        }
    }
    EXPECT_FALSE(PathExistsOnDisk(dir.File("copy"))) << "a refused copy makes no file";
    struct stat st {};
    // errno is cleared first, so the EISDIR check cannot pass on a value left from earlier calls.
    errno = 0;
    EXPECT_LT(OpenPlainFile(dir.Path(), &st), 0);
    EXPECT_EQ(errno, EISDIR);
    Write("plain", "bytes");
    const int fd = OpenPlainFile(dir.File("plain"), &st);
    ASSERT_GE(fd, 0);
    // OpenPlainFile fills st from the file it opened, and the size is the 5 bytes of "bytes".
    EXPECT_EQ(st.st_size, 5);
    ::close(fd);
}

TEST_F(FilesTest, TwoSpellingsOfOnePathAreOneFile) {
    Write("a.db", "x");
    Write("b.db", "x");
    ASSERT_TRUE(MakeDirectory(dir.File("sub")));
    // The symlink is a second spelling of a.db, so it is the same file. Equal content in b.db is
    // not.
    ASSERT_EQ(::symlink(dir.File("a.db").c_str(), dir.File("link.db").c_str()), 0);
    EXPECT_TRUE(SameFile(dir.File("a.db"), dir.File("sub/../a.db")));
    EXPECT_TRUE(SameFile(dir.File("a.db"), dir.File("link.db")));
    EXPECT_FALSE(SameFile(dir.File("a.db"), dir.File("b.db"))) << "same content, other file";
    // Two spellings of a missing path are not the same file, since there is nothing to compare.
    EXPECT_FALSE(SameFile(dir.File("missing"), dir.File("missing"))) << "nothing is not a file";
    EXPECT_FALSE(IdentifyFile(dir.File("missing")).has_value());
    // IdentifyFile follows the link and gives the identity of a.db itself.
    EXPECT_EQ(IdentifyFile(dir.File("link.db")), IdentifyFile(dir.File("a.db")));
}

}  // namespace
}  // namespace fv
