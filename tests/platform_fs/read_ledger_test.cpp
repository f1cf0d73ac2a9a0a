// The ledger of reads: a write over a file keeps its bytes beside it unless the file was last read exactly
// or written by the program, and has not changed since.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/fs/files.h"
#include "platform/fs/read_ledger.h"
#include "platform/fs/whole_file_writer.h"
#include "support/temp_dir.h"

namespace fv {
namespace {

using fv::testing::TempDir;

// Each case starts from a file holding "old" with the ledger cleared, runs its own steps, then
// writes "new" through KeepingWrite; a copy must be kept beside the file unless an exact read is
// noted and the file has not changed since.
TEST(ReadLedger, AWriteKeepsEveryFileItDoesNotKnowAsReadExactly) {
    TempDir dir;
    const std::string path = dir.File("a.cfg");
    struct Case {
        const char* what;
        std::function<void()> before;  // what happened to the file "old" before the write
        bool kept;
    };
    const Case cases[] = {
        {"never read", [] {}, true},
        {"read exactly", [&] { ReadLedger::Shared().NoteRead(path, true); }, false},
        {"read, but not exactly", [&] { ReadLedger::Shared().NoteRead(path, false); }, true},
        {"read exactly, then written by another program",
         [&] {
             // The 2 ms pause gives the later write room to leave file times that differ from
             // those at the noted read.
             ReadLedger::Shared().NoteRead(path, true);
             ::usleep(2000);
             ASSERT_TRUE(WriteWholeFile(path, "other"));
         },
         true},
        {"read exactly, but written again by another program after the read and before the read was noted "
         "(while the load went on, or a question waited)",
         [&] {
             // The read is noted only after another program's write, so the note describes bytes
             // the program never saw; the case still expects a kept copy.
             ASSERT_TRUE(ReadWholeFile(path));
             ::usleep(2000);
             ASSERT_TRUE(WriteWholeFile(path, "other"));
             ReadLedger::Shared().NoteRead(path, true);
         },
         true},
        {"read exactly, but written over in place after the read and before the read was noted",
         [&] {
             ASSERT_TRUE(ReadWholeFile(path));
             ::usleep(2000);
             // Mode "r+" opens without truncating, so fputs turns "old" into "OLD" in place and
             // the length stays the same.
             FILE* f = std::fopen(path.c_str(), "r+");
             ASSERT_NE(f, nullptr);
             std::fputs("OLD", f);
             std::fclose(f);
             ReadLedger::Shared().NoteRead(path, true);
         },
         true},
        {"read exactly, then written over in place by another program with bytes of the same length and its "
         "time of last write put back (only the time of its last change tells)",
         [&] {
             ReadLedger::Shared().NoteRead(path, true);
             // The file's times are taken right after the read is noted, so they can be put back
             // after the change below.
             struct stat st {};
             ASSERT_EQ(::stat(path.c_str(), &st), 0);
             ::usleep(2000);
             FILE* f = std::fopen(path.c_str(), "r+");
             ASSERT_NE(f, nullptr);
             std::fputs("OLD", f);
             std::fclose(f);
             // The access time goes first and the modification time second; utimensat cannot set
             // the change time, so that time alone shows the write.
             const struct timespec times[2] = {st.st_atim, st.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the ledger and removing the kept name gives each case a fresh start; a copy
        // left by an earlier case would move the next kept name to ".bak2".
        ReadLedger::Shared().Clear();
        std::filesystem::remove(dir.File("a.cfg.bak"));
        ASSERT_TRUE(WriteWholeFile(path, "old"));
        c.before();
        // The bytes are taken after the case's own steps, so they may be "other" or "OLD"; the
        // kept copy must hold exactly these.
        const std::string was = *ReadWholeFile(path);
        std::string kept, error;
        // The kept argument receives the name of the copy, or stays empty when nothing was kept.
        ASSERT_TRUE(KeepingWrite(path, "new", ".bak", &error, false, &kept)) << error;
        EXPECT_EQ(ReadWholeFile(path), "new");
        EXPECT_EQ(kept.empty(), !c.kept);
        if (c.kept) EXPECT_EQ(ReadWholeFile(dir.File("a.cfg.bak")), was);
        else EXPECT_FALSE(PathExistsOnDisk(dir.File("a.cfg.bak")));
        // Written by the program now: the next write keeps nothing.
        ASSERT_TRUE(KeepingWrite(path, "newer", ".bak", &error, false, &kept));
        EXPECT_TRUE(kept.empty());
    }
}

TEST(ReadLedger, AKeptFileNeverGoesOverAnEarlierOneAndAnEmptyFileIsNotKept) {
    TempDir dir;
    ReadLedger::Shared().Clear();
    const std::string path = dir.File("b.rep");
    std::vector<std::string> names;
    // Each round notes an inexact read, so every write keeps a copy; the names run ".bak",
    // ".bak2", ".bak3", and no ".bak1" is used.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(WriteWholeFile(path, "v" + std::to_string(i)));
        ReadLedger::Shared().NoteRead(path, false);
        std::string kept;
        ASSERT_TRUE(KeepingWrite(path, "x", ".bak", nullptr, false, &kept));
        names.push_back(kept);
    }
    EXPECT_EQ(names, (std::vector<std::string>{path + ".bak", path + ".bak2", path + ".bak3"}));
    // The second round wrote "v1", so that is what its copy, ".bak2", holds.
    EXPECT_EQ(ReadWholeFile(path + ".bak2"), "v1");
    ASSERT_TRUE(WriteWholeFile(path, ""));
    // The kept argument starts as "?" so the check shows that KeepingWrite empties it when nothing
    // is kept.
    std::string kept = "?";
    ASSERT_TRUE(KeepingWrite(path, "y", ".bak", nullptr, false, &kept));
    EXPECT_TRUE(kept.empty()) << "an empty file holds no bytes to lose";
}

// A kept name taken by anything, a symbolic link that names nothing or only itself too, is not written
// over: the next number is used.
TEST(ReadLedger, AKeptNameTakenByADanglingOrLoopingLinkIsPassedOver) {
    TempDir dir;
    ReadLedger::Shared().Clear();
    const std::string path = dir.File("d.cfg");
    ASSERT_TRUE(WriteWholeFile(path, "old"));
    // ".bak" names a file that does not exist, and ".bak2" names itself, which makes a loop.
    std::filesystem::create_symlink("missing", path + ".bak");
    std::filesystem::create_symlink("d.cfg.bak2", path + ".bak2");
    EXPECT_EQ(KeptBesideName(path, ".bak"), path + ".bak3");
    std::string kept;
    ASSERT_TRUE(KeepingWrite(path, "new", ".bak", nullptr, false, &kept));
    EXPECT_EQ(kept, path + ".bak3");
    EXPECT_EQ(ReadWholeFile(path + ".bak3"), "old");
    EXPECT_TRUE(std::filesystem::is_symlink(path + ".bak"));
    EXPECT_TRUE(std::filesystem::is_symlink(path + ".bak2"));
    // The write did not follow the dangling link and create the file it names.
    EXPECT_FALSE(PathExistsOnDisk(dir.File("missing")));
}

// A file whose old bytes cannot be kept (the disk is full) is not written over.
TEST(ReadLedger, AFileThatCannotBeKeptIsNotWrittenOver) {
    TempDir dir;
    ReadLedger::Shared().Clear();
    const std::string path = dir.File("c.db");
    ASSERT_TRUE(WriteWholeFile(path, "old bytes"));
    // The copy step is made to fail with ENOSPC; the call must then fail and leave the file alone.
    InjectWriteFault(WriteStep::Copy, 1, ENOSPC, ".bak");
    std::string error;
    EXPECT_FALSE(KeepingWrite(path, "new", ".bak", &error));
    // The faults are cleared right after the call, so the reads that follow and later tests run
    // without them.
    ClearWriteFaults();
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_EQ(ReadWholeFile(path), "old bytes");
    EXPECT_FALSE(PathExistsOnDisk(path + ".bak"));
}

// A symbolic link stays a link: the write goes to the file it names, and the ledger knows that file by
// either name.
TEST(ReadLedger, ASymbolicLinkStaysALink) {
    TempDir dir;
    ReadLedger::Shared().Clear();
    ASSERT_TRUE(WriteWholeFile(dir.File("target.db"), "old"));
    std::filesystem::create_symlink("target.db", dir.File("link.db"));
    // The read is noted under the link's name, and the write below also goes through the link.
    ReadLedger::Shared().NoteRead(dir.File("link.db"), true);
    std::string kept;
    ASSERT_TRUE(KeepingWrite(dir.File("link.db"), "new", ".bak", nullptr, false, &kept));
    // Nothing is kept, so the ledger matched the noted read to the file the link names.
    EXPECT_TRUE(kept.empty());
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.db")));
    EXPECT_EQ(ReadWholeFile(dir.File("target.db")), "new");
}

}  // namespace
}  // namespace fv
