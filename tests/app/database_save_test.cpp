// Saving a database: the files it writes, the empty database, failures that keep the old files, and the
// exit that a failed save stops.
#include <gtest/gtest.h>

#include <signal.h>
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>

#include "app/folivex_form.h"
#include "app/progress_forms.h"
#include "app/started_program_fixture.h"
#include "chartui/window/chart_window.h"
#include "records/record_text.h"
#include "records/state_files.h"
#include "support/program_fixture.h"

namespace fv::testing {
namespace {
// While it holds a pipe's write end, the process that syncs a file tells the pipe and waits to be killed:
// the file it was writing is then on disk under its temporary name, as a save killed at that moment
// leaves it.
std::atomic<int> stopAtSync{-1};
// Run at the nth sync from now (counted from 1) on the thread that syncs, before the sync itself: what
// another program does to a file at that moment of a save.
int syncsToHook = 0;
std::function<void()> atSync;
}  // namespace
}  // namespace fv::testing

// Every sync of this test program passes here (the whole-file writer's too).
extern "C" int fsync(int fd) {
    if (const int tell = fv::testing::stopAtSync.load(); tell >= 0) {
        const char stopped = 's';
        [[maybe_unused]] const ssize_t told = ::write(tell, &stopped, 1);
        for (;;) ::pause();
    }
    if (fv::testing::syncsToHook > 0 && --fv::testing::syncsToHook == 0) std::exchange(fv::testing::atSync, nullptr)();
    return int(::syscall(SYS_fsync, fd));
}

namespace fv::testing {
namespace {

// While it lives, this thread reaches files as a user without privileges (for root, whose writes a
// read-only folder does not stop): only the files' own permissions count.
struct AsAnotherUser {
    AsAnotherUser() : previous(::setfsuid(65534)) {}
    ~AsAnotherUser() { ::setfsuid(previous); }
    int previous;
};

const std::string NothingWritten =
    "Nothing was written: the database's files on disk were kept as they were, and the changes are still here "
    "to save again.";

class DatabaseSaveTest : public StartedProgramTest {
protected:
    void AddRecord(const std::string& category, const std::string& field1) {
        DatabaseRecord& r = program->RecordTable[std::size_t(program->RecordCount)];
        r = DatabaseRecord{};
        r.Category = category;
        r.Field[0] = field1;
        r.NeedsPublishing = 1;
        program->RecordCount += 1;
        program->CurrentRecord = 1;
        program->DatabaseModified = 1;
    }

    // Every write of this process fails past the first few bytes (this works for root too).
    struct FailingWrites {
        FailingWrites() {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            ::sigaction(SIGXFSZ, &ignore, &oldAction);
            ::getrlimit(RLIMIT_FSIZE, &saved);
            rlimit small = saved;
            small.rlim_cur = 4;
            ::setrlimit(RLIMIT_FSIZE, &small);
        }
        ~FailingWrites() {
            ::setrlimit(RLIMIT_FSIZE, &saved);
            ::sigaction(SIGXFSZ, &oldAction, nullptr);
        }
        rlimit saved{};
        struct sigaction oldAction {};
    };
};

TEST_F(DatabaseSaveTest, WritesTheDatabaseConfigurationAndRepublishFiles) {
    AddRecord("Sport", "Elise");
    Main().SaveDBButtonClick(nullptr);
    EXPECT_EQ(File("folivex.db"), DatabaseText(*program));
    EXPECT_EQ(File("folivex.db").substr(0, 3), "1\r\n");
    EXPECT_EQ(File("folivex.cfg").substr(0, 6), "v2.4\r\n");
    EXPECT_EQ(File("folivex.rep"), std::string("\1", 1));
    EXPECT_EQ(File("folivex.cht"), "<missing>");
    EXPECT_EQ(program->DatabaseModified, 0);
    EXPECT_TRUE(Messages().Messages().empty());
    EXPECT_EQ(program->SaveForm->SaveProgressBar->Position(), 100);
    // The save form stays up about a second without holding the program.
    EXPECT_TRUE(program->SaveForm->Visible());
    loop.AdvanceBy(1000);
    EXPECT_FALSE(program->SaveForm->Visible());
}

// The configuration file holds the FTP password as it stands: only its owner can read it, after the
// first save and after a save over an old file that everyone could read. The other files keep their
// usual mode.
// A file changed on disk by another program while the save writes it (after the load read it, after any
// question): the writer looks at the file immediately before replacing it, and keeps what is there then
// beside it, said with its name. Each case: the file, the sync of the save at which it changes (the
// database's new file is synced first, the settings' second), and the name it is kept under.
TEST_F(DatabaseSaveTest, AFileChangedWhileTheSaveWritesItIsKeptBesideIt) {
    struct Case {
        const char* file;
        int sync;
        const char* kept;
    };
    for (const Case c : {Case{"folivex.db", 1, "folivex.db.damaged"}, Case{"folivex.cfg", 2, "folivex.cfg.bak"}}) {
        SCOPED_TRACE(c.file);
        AddRecord("Sport", "Elise");
        Main().SaveDBButtonClick(nullptr);
        Open("folivex.db");
        Messages().ClearLog();
        program->RecordTable[0].Field[0] = "Exige";
        program->DatabaseModified = 1;
        const std::string changed = File(c.file) + "written by another program\r\n";
        syncsToHook = c.sync;
        atSync = [&] { ASSERT_TRUE(WriteWholeFile(dir.File(c.file), changed)); };
        Main().SaveDBButtonClick(nullptr);
        EXPECT_EQ(syncsToHook, 0) << "the change was made";
        EXPECT_EQ(File(c.kept), changed);
        EXPECT_EQ(File("folivex.db"), DatabaseText(*program));
        EXPECT_EQ(program->DatabaseModified, 0);
        EXPECT_EQ(Messages().Messages(),
                  std::vector<std::string>{"'" + std::string(c.file) + "' was changed on disk while the database was "
                                           "being saved: what it held then is kept as '" + c.kept +
                                           "' before the save wrote over it."});
        // A save with nothing changed on disk keeps nothing more.
        Messages().ClearLog();
        program->DatabaseModified = 1;
        Main().SaveDBButtonClick(nullptr);
        EXPECT_TRUE(Messages().Messages().empty()) << Messages().Messages().front();
        EXPECT_EQ(File(std::string(c.kept) + "2"), "<missing>");
        for (const char* name : {"folivex.db.damaged", "folivex.cfg.bak"}) std::filesystem::remove(dir.File(name));
        program->RecordCount = 0;
    }
}

TEST_F(DatabaseSaveTest, TheConfigurationFileIsReadableByItsOwnerOnly) {
    auto mode = [&](const std::string& name) {
        struct stat st {};
        return ::stat(dir.File(name).c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    AddRecord("Sport", "Elise");
    Main().SaveDBButtonClick(nullptr);
    EXPECT_EQ(mode("folivex.cfg"), 0600);
    EXPECT_NE(File("folivex.cfg").find("tramlike"), std::string::npos) << "the FTP password is in it";
    const int usual = mode("folivex.db");
    ASSERT_NE(usual, -1);
    EXPECT_NE(usual & 0044, 0) << "the database itself is not made private";

    ASSERT_EQ(::chmod(dir.File("folivex.cfg").c_str(), 0644), 0);
    AddRecord("Sport", "Anna");
    Main().SaveDBButtonClick(nullptr);
    EXPECT_EQ(mode("folivex.cfg"), 0600) << "a save over a readable old file";
    EXPECT_EQ(mode("folivex.db"), usual);
    EXPECT_EQ(program->DatabaseModified, 0);
}

// The user saves with the "Save DB" button or File > "&Save" (Ctrl+S), not only by leaving or publishing.
TEST_F(DatabaseSaveTest, TheSaveButtonAndTheSaveEntryWriteTheDatabase) {
    struct Way {
        const char* what;
        std::function<void()> run;
    };
    const Way ways[] = {
        {"Save DB button", [this] { Main().SaveIt->Click(); }},
        {"File > Save", [this] { Main().Sort1->Click(); }},
        {"Ctrl+S", [this] { EXPECT_TRUE(Main().PressShortCut("Ctrl+S")); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        RemoveFile(dir.File("folivex.db"));
        AddRecord("Sport", way.what);
        way.run();
        EXPECT_EQ(File("folivex.db"), DatabaseText(*program));
        EXPECT_NE(File("folivex.db").find(way.what), std::string::npos);
        EXPECT_EQ(program->DatabaseModified, 0);
    }
}

TEST_F(DatabaseSaveTest, ARecordUnderEditIsStoredBeforeAnyFileIsWritten) {
    AddRecord("Sport", "old");
    Main().CopyRecordToScreen(nullptr, 0);
    Main().DBEdit[0]->SetFocus();
    Main().DBEdit[0]->UserSetText("new");
    Main().SaveDBButtonClick(nullptr);
    EXPECT_EQ(program->RecordTable[0].Field[0], "new");
    EXPECT_NE(File("folivex.db").find("\"new\""), std::string::npos);
}

TEST_F(DatabaseSaveTest, AnEmptyDatabaseIsSavedAsACountOfNought) {
    AddRecord("Sport", "last");
    Main().SaveDBButtonClick(nullptr);
    Messages().Answer(IdYes);
    Main().DeleteButton->Click();
    Main().SaveDBButtonClick(nullptr);
    EXPECT_EQ(File("folivex.db"), "0\r\n");
    EXPECT_EQ(File("folivex.rep"), "");
    for (const std::string& m : Messages().Messages()) EXPECT_EQ(m.find("No records"), std::string::npos) << m;
}

TEST_F(DatabaseSaveTest, AFailedWriteReportsKeepsTheOldFilesAndTheUnsavedState) {
    AddRecord("Sport", "first");
    Main().SaveDBButtonClick(nullptr);
    const std::string oldDb = File("folivex.db"), oldCfg = File("folivex.cfg");
    AddRecord("Sport", "second");
    {
        FailingWrites failing;
        Main().SaveDBButtonClick(nullptr);
    }
    EXPECT_EQ(Messages().Messages(),
              std::vector<std::string>{"Unable to Save Database !\n" + dir.File("folivex.db") + ": File too large\n" +
                                       NothingWritten});
    EXPECT_EQ(File("folivex.db"), oldDb);
    EXPECT_EQ(File("folivex.cfg"), oldCfg);
    EXPECT_EQ(program->DatabaseModified, 1);
    EXPECT_FALSE(program->SaveForm->Visible());
    // No temporary file is left beside the database.
    EXPECT_EQ(ListFiles(dir.Path(), "*.tmp*"), std::vector<std::string>{});
}

TEST_F(DatabaseSaveTest, AConfigurationThatCannotBeWrittenKeepsTheDatabaseUnsaved) {
    AddRecord("Sport", "x");
    ASSERT_TRUE(MakeDirectory(dir.File("folivex.cfg")));  // in the way of the configuration file
    Main().SaveDBButtonClick(nullptr);
    EXPECT_EQ(Messages().Messages(),
              std::vector<std::string>{"Unable to Save Database Configuration data !\n" + dir.File("folivex.cfg") +
                                       ": Is a directory\nThe records were saved; the configuration file on disk was "
                                       "kept as it was, and the database still counts as not saved."});
    EXPECT_EQ(program->DatabaseModified, 1);
}

// A database folder the user may not write in: the message names the file and the system's reason, and
// says what was kept; the files on disk and the unsaved state stay, and a save into a writable folder
// then succeeds.
TEST_F(DatabaseSaveTest, AReadOnlyFolderIsNamedWithTheSystemsReason) {
    AddRecord("Sport", "first");
    ASSERT_TRUE(Main().SaveDatabase());
    const std::string oldDb = File("folivex.db");
    AddRecord("Sport", "second");
    ::chmod(dir.Path().c_str(), 0555);
    bool saved;
    {
        AsAnotherUser user;  // root writes in any folder
        saved = Main().SaveDatabase();
    }
    ::chmod(dir.Path().c_str(), 0755);
    EXPECT_FALSE(saved);
    EXPECT_EQ(Messages().Messages(),
              std::vector<std::string>{"Unable to Save Database !\n" + dir.File("folivex.db") +
                                       ": Permission denied\n" + NothingWritten});
    EXPECT_EQ(File("folivex.db"), oldDb);
    EXPECT_EQ(program->DatabaseModified, 1);
    ASSERT_TRUE(Main().SaveDatabase());
    EXPECT_NE(File("folivex.db"), oldDb);
}

TEST_F(DatabaseSaveTest, TheExitAfterAFailedSaveDoesNotEndTheProgram) {
    AddRecord("Sport", "x");
    ASSERT_TRUE(MakeDirectory(dir.File("folivex.db")));
    Messages().Answer(IdYes);
    Main().ExitButtonClick(nullptr);
    EXPECT_TRUE(exitCodes.empty());
    EXPECT_TRUE(Main().Visible());
    EXPECT_EQ(File("qlxlast.cfg"), "<missing>");

    // Closing the window asks too, and ends once the user declines to save.
    Messages().Answer(IdNo);
    Main().Close();
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_NE(File("qlxlast.cfg"), "<missing>");
}

TEST_F(DatabaseSaveTest, TheEndOfTheProgramWritesTheFlagsBesideTheDatabase) {
    TempDir elsewhere;
    AddRecord("Sport", "x");
    program->DatabaseModified = 0;
    ASSERT_TRUE(ChangeDirectory(elsewhere.Path()));
    Main().Close();
    EXPECT_EQ(File("folivex.rep"), std::string("\1", 1));
    EXPECT_FALSE(PathExistsOnDisk(elsewhere.File("folivex.rep")));
}

// Leaving without saving keeps the database's files as they are on disk, its flags file too: the flags an
// edit wrote at once go back to those of the saved database, and the end of the program writes no other.
TEST_F(DatabaseSaveTest, LeavingWithoutSavingKeepsTheFlagsOfTheSavedDatabase) {
    AddRecord("Sport", "first");
    AddRecord("Sport", "second");
    program->RecordTable[0].NeedsPublishing = 0;
    program->RecordTable[1].NeedsPublishing = 0;
    ASSERT_TRUE(Main().SaveDatabase());
    const std::string db = File("folivex.db"), saved = File("folivex.rep");
    ASSERT_EQ(saved, std::string("\0\0", 2));

    // An edit of the second record, stored: its flag is written at once.
    Main().FastForwardButtonClick(nullptr);
    Main().DBEdit[0]->UserSetText("changed");
    Main().SaveButton->Click();
    ASSERT_EQ(File("folivex.rep"), std::string("\0\1", 2));
    Messages().Answer(IdNo);
    Main().ExitButtonClick(nullptr);
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(File("folivex.rep"), saved);
    EXPECT_EQ(File("folivex.db"), db);
}

// A save killed while it syncs the new database file leaves it beside the database under its temporary
// name. The next load or save removes it once its process has ended, never while the process runs (it may
// be another copy of the program saving now).
TEST_F(DatabaseSaveTest, TheTemporaryOfAKilledSaveGoesAtTheNextLoadOrSave) {
    const auto leftovers = [&] { return ListFiles(dir.Path(), "*.tmp*"); };
    AddRecord("Sport", "Elise");
    ASSERT_TRUE(Main().SaveDatabase());
    const std::string saved = File("folivex.db");
    const std::pair<const char*, std::function<void()>> nexts[] = {
        {"a load", [&] { Open("folivex.db"); }},
        {"a save", [&] { ASSERT_TRUE(Main().SaveDatabase()); }},
    };
    for (const auto& [what, next] : nexts) {
        SCOPED_TRACE(what);
        AddRecord("Sport", "Anna");
        int tell[2];
        ASSERT_EQ(::pipe(tell), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(tell[0]);
            stopAtSync = tell[1];
            Main().SaveDatabase();
            ::_exit(0);
        }
        ::close(tell[1]);
        program->RecordCount = 1;  // the record added went with the child's save only
        char stopped = 0;
        const bool atSync = ::read(tell[0], &stopped, 1) == 1;
        ::close(tell[0]);
        ASSERT_TRUE(atSync) << "the save reached its sync";
        const std::vector<std::string> left = leftovers();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].rfind("folivex.db.tmp" + std::to_string(child) + "-", 0), 0u) << left[0];

        next();
        EXPECT_EQ(leftovers(), left) << "the saving process still runs";
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        next();
        EXPECT_TRUE(leftovers().empty()) << leftovers().front();
        EXPECT_EQ(program->RecordCount, 1);
        EXPECT_EQ(File("folivex.db"), saved) << "the killed save changed nothing";
    }
}

TEST(DatabaseFileWrite, AKilledSaveLeavesTheOldFileOrTheNewOneWhole) {
    TempDir dir;
    const std::string path = dir.File("big.db");
    DatabaseState oldDb, newDb;
    for (DatabaseState* db : {&oldDb, &newDb}) {
        db->RecordCount = MaxRecords;
        for (int i = 0; i < MaxRecords; ++i) {
            DatabaseRecord& r = db->RecordTable[std::size_t(i)];
            r.Category = db == &oldDb ? "Old" : "New";
            for (std::string& f : r.Field) f = std::string(60, char('a' + i % 26));
            r.Memo = std::string(300, 'm') + "\r\n";
        }
    }
    const std::string oldText = DatabaseText(oldDb), newText = DatabaseText(newDb);
    std::mt19937 rng(7);
    int sawOld = 0, sawNew = 0;
    for (int trial = 0; trial < 20; ++trial) {
        ASSERT_TRUE(WriteWholeFile(path, oldText));
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool ok = WriteDatabaseFile(newDb, path);
            ::_exit(ok ? 0 : 1);
        }
        ::usleep(useconds_t(rng() % 60000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::string now = ReadWholeFile(path).value_or("");
        bool whole = now == oldText || now == newText;
        EXPECT_TRUE(whole) << "trial " << trial << ": " << now.size() << " bytes";
        sawOld += now == oldText;
        sawNew += now == newText;
    }
    EXPECT_EQ(sawOld + sawNew, 20);
}

}  // namespace
}  // namespace fv::testing

namespace fv::testing {
namespace {

// Runs change once, at the first sync made while the new file of name is being written (its temporary is
// beside it): whatever the order of the save's writes and copies. Each sync before that sets it again.
struct ChangeAtSync {
    std::string folder, name;
    std::function<void()> change;
    void operator()() const {
        if (ListFiles(folder, name + ".tmp*").empty()) {
            syncsToHook = 1;
            atSync = *this;
            return;
        }
        change();
    }
};

void ChangeWhileWriting(const std::string& folder, const std::string& name, std::function<void()> change) {
    syncsToHook = 1;
    atSync = ChangeAtSync{folder, name, std::move(change)};
}

// Each file the save writes, changed on disk by another program while the save runs (before or while its
// own new file is written), in each way a change can look: what it held then is kept beside it and said
// with the kept name; a file deleted meanwhile leaves nothing to keep and nothing to say. Each case: the
// file changed, the file whose writing is under way when it changes, how, the name it is kept under
// (empty: nothing kept), and why.
TEST_F(DatabaseSaveTest, EveryFileChangedDuringTheSaveIsKeptAndSaid) {
    enum How { Appended, SameSizeAndTimePutBack, AnotherInode, Deleted };
    struct Case {
        const char* file;
        const char* during;
        How how;
        const char* kept;
        const char* why;
        bool changedSinceTheLoad = false;
    };
    const Case cases[] = {
        {"folivex.db", "folivex.db", SameSizeAndTimePutBack, "folivex.db.damaged",
         "bytes rewritten in place at the same size, the time of the last write put back"},
        {"folivex.db", "folivex.db", AnotherInode, "folivex.db.damaged", "a new file renamed over the database"},
        {"folivex.db", "folivex.db", Deleted, "", "nothing is left to keep"},
        {"folivex.cfg", "folivex.db", Appended, "folivex.cfg.bak",
         "the settings change while the records are written, before their own write starts"},
        {"folivex.cfg", "folivex.cfg", SameSizeAndTimePutBack, "folivex.cfg.bak",
         "the settings rewritten at the same size and time while their new file is written"},
        {"folivex.rep", "folivex.rep", Appended, "folivex.rep.bak",
         "the republish flags change while their new file is written"},
        {"folivex.rep", "folivex.db", AnotherInode, "folivex.rep.bak",
         "the republish flags replaced while the records are written"},
        {"folivex.cht", "folivex.cht", Appended, "folivex.cht.bak", "the chart changes while its new file is written"},
        {"folivex.cht", "folivex.db", Appended, "folivex.cht.bak",
         "the chart changes while the records are written, before its own write starts"},
        {"folivex.cfg", "folivex.cfg", Appended, "folivex.cfg.bak2",
         "the settings changed after the load (kept first as folivex.cfg.bak) change again while written", true},
    };
    AddRecord("Sport", "Elise");
    program->ChartModified = 1;  // the chart edited in its window is saved with the database
    ASSERT_TRUE(Main().SaveDatabase());
    ASSERT_NE(File("folivex.cht"), "<missing>");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " during " + c.during + ": " + c.why);
        Open("folivex.db");
        loop.AdvanceBy(2000);
        program->RozizAForm->Show();  // the chart window reads the chart file
        program->ChartModified = 1;
        Messages().ClearLog();
        program->RecordTable[0].Field[0] = "Exige";
        program->DatabaseModified = 1;
        const std::string path = dir.File(c.file);
        if (c.changedSinceTheLoad) Write(c.file, File(c.file) + "changed after the load\r\n");
        const std::string before = File(c.file);
        ASSERT_NE(before, "<missing>");
        std::string changed;
        ChangeWhileWriting(dir.Path(), c.during, [&] {
            struct stat st {};
            ASSERT_EQ(::stat(path.c_str(), &st), 0);
            switch (c.how) {
            case Appended: changed = before + "written by another program\r\n"; break;
            case SameSizeAndTimePutBack:
                changed = before;
                changed[changed.size() - 1] = changed.back() == 'x' ? 'y' : 'x';
                break;
            case AnotherInode: changed = before + "replaced\r\n"; break;
            case Deleted: break;
            }
            if (c.how == Deleted) {
                ASSERT_EQ(::unlink(path.c_str()), 0);
            } else if (c.how == AnotherInode) {
                ASSERT_TRUE(WriteWholeFile(path + ".other", changed));
                ASSERT_EQ(::rename((path + ".other").c_str(), path.c_str()), 0);
            } else {
                FILE* f = std::fopen(path.c_str(), c.how == Appended ? "ab" : "r+b");
                ASSERT_NE(f, nullptr);
                if (c.how == Appended) std::fputs("written by another program\r\n", f);
                else {
                    std::fseek(f, long(changed.size() - 1), SEEK_SET);
                    std::fputc(changed.back(), f);
                }
                std::fclose(f);
                const struct timespec times[2] = {st.st_atim, st.st_mtim};
                if (c.how == SameSizeAndTimePutBack) ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
            }
        });
        EXPECT_TRUE(Main().SaveDatabase());
        EXPECT_EQ(atSync, nullptr) << "the change was made";
        atSync = nullptr;
        syncsToHook = 0;
        EXPECT_EQ(File("folivex.db"), DatabaseText(*program));
        std::string said;
        for (const std::string& m : Messages().Messages()) said += m + "\n";
        if (*c.kept) {
            EXPECT_EQ(File(c.kept), changed);
            EXPECT_NE(said.find("'" + std::string(c.kept) + "'"), std::string::npos) << said;
        } else {
            EXPECT_TRUE(ListFiles(dir.Path(), std::string(c.file) + ".*").empty());
            EXPECT_EQ(said, "");
        }
        // A save with nothing changed on disk keeps nothing more and says nothing.
        Messages().ClearLog();
        program->DatabaseModified = 1;
        EXPECT_TRUE(Main().SaveDatabase());
        EXPECT_TRUE(Messages().Messages().empty()) << Messages().Messages().front();
        EXPECT_EQ(File(std::string(*c.kept ? c.kept : c.file) + "2"), "<missing>");
        program->RozizAForm->Hide();
        for (const char* name :
             {"folivex.db.damaged", "folivex.cfg.bak", "folivex.cfg.bak2", "folivex.rep.bak", "folivex.cht.bak"})
            std::filesystem::remove(dir.File(name));
    }
}

}  // namespace
}  // namespace fv::testing
