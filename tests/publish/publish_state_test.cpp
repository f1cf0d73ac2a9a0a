// What one run of the publisher leaves for the next: a file recorded with its inputs is kept by the next run
// only while its inputs are the same and the file stands as the run left it; any other state file counts
// as none.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/fs/files.h"
#include "publish/publish_output.h"
#include "publish/publish_state.h"
#include "support/file_clock.h"
#include "support/temp_dir.h"

namespace fv::testing {
namespace {

using Recorded = PublishOutput::Recorded;

class PublishStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        site = dir.File("site");
        std::filesystem::create_directories(site + "/atsite");
    }
    std::string File(const std::string& name) const { return JoinPath(site, name); }
    std::string StateFile() const { return File(std::string(PublishState::FolderName) + "/" + PublishState::FileName); }

    void NextTick() { WaitForNextFileTick(dir.File("probe")); }

    // A run that puts the page "a.htm" and the picture "p.gif" and records them, its state written a tick
    // later than its files.
    void FirstRun() {
        PublishOutput out(site);
        out.TakePreviousState(true);
        ASSERT_TRUE(out.PutPage("a.htm", "page A"));
        out.Record("a.htm", 1, 6);
        ASSERT_TRUE(out.PutPage("p.gif", "picture"));
        out.Record("p.gif", 2, "p.gif", false);
        NextTick();
        ASSERT_TRUE(out.WriteState());
        NextTick();
    }

    // What an upload does with the files it sends: a copy into the mirror folder, and the file gone.
    void Upload(CopyTime time) {
        for (const char* name : {"a.htm", "p.gif"}) {
            ASSERT_TRUE(CopyFileBytes(File(name), File(std::string("atsite/") + name), nullptr, Sync::Regenerable, time));
            std::filesystem::remove(File(name));
        }
    }

    TempDir dir;
    std::string site;
};

TEST_F(PublishStateTest, ARecordedFileIsKeptOnlyWhileItsInputsAndItsFileAreAsTheRunLeftThem) {
    struct Case {
        std::function<void()> change;
        Recorded page, picture;
        const char* why;
    };
    const auto write = [this](const std::string& name, const std::string& bytes) {
        return [this, name, bytes] { ASSERT_TRUE(WriteWholeFile(File(name), bytes, nullptr, Sync::Regenerable)); };
    };
    const std::vector<Case> cases = {
        {[] {}, Recorded::Kept, Recorded::Kept, "nothing changed"},
        {write("a.htm", "page B"), Recorded::Unknown, Recorded::Kept, "the page written again with its size kept"},
        {write("a.htm", "page A"), Recorded::Unknown, Recorded::Kept, "the page written again with the same bytes"},
        {[this] { std::filesystem::remove(File("a.htm")); }, Recorded::Unknown, Recorded::Kept, "the page deleted"},
        {[this] { std::filesystem::remove(File("p.gif")); }, Recorded::Kept, Recorded::Unknown, "the picture deleted"},
        {[this] { ASSERT_TRUE(WriteWholeFile(StateFile(), "folivex publish state 5\nnot a state")); },
         Recorded::Unknown, Recorded::Unknown, "a state of another shape"},
        {[this] {
             const std::string bytes = ReadWholeFile(StateFile()).value();
             ASSERT_TRUE(WriteWholeFile(StateFile(), bytes.substr(0, bytes.size() - 1)));
         },
         Recorded::Unknown, Recorded::Unknown, "the state cut short"},
        {[this] { std::filesystem::remove(StateFile()); }, Recorded::Unknown, Recorded::Unknown, "no state"},
        {[this] { Upload(CopyTime::Kept); }, Recorded::Kept, Recorded::Kept,
         "an upload moved both into the mirror folder, their times of change kept"},
        {[this] { Upload(CopyTime::New); }, Recorded::Unknown, Recorded::Unknown,
         "copies moved into the mirror folder with times of their own"},
        {[this] {
             Upload(CopyTime::Kept);
             NextTick();
             ASSERT_TRUE(WriteWholeFile(File("atsite/a.htm"), "page B", nullptr, Sync::Regenerable));
             ASSERT_TRUE(WriteWholeFile(File("atsite/p.gif"), "pictur2", nullptr, Sync::Regenerable));
         },
         Recorded::Unknown, Recorded::Unknown, "the mirror's copies written again after the upload"},
        {[this] {
             for (const char* name : {"a.htm", "p.gif"})
                 ASSERT_TRUE(CopyFileBytes(File(name), File(std::string("atsite/") + name), nullptr, Sync::Regenerable,
                                           CopyTime::Kept));
             FirstRun();
             for (const char* name : {"a.htm", "p.gif"}) std::filesystem::remove(File(name));
         },
         Recorded::Unknown, Recorded::Unknown,
         "the folder's files deleted by hand, the mirror holding copies an upload made before the state"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::filesystem::remove_all(site);
        std::filesystem::create_directories(site + "/atsite");
        FirstRun();
        c.change();
        PublishOutput out(site);
        out.TakePreviousState(true);
        EXPECT_FALSE(IsRegularFile(StateFile())) << "the state goes before the run writes anything";
        EXPECT_EQ(out.Lookup("a.htm", 1), c.page);
        EXPECT_EQ(out.Lookup("p.gif", 2, "p.gif", false), c.picture);
    }
}

TEST_F(PublishStateTest, OtherInputsAreToldAndAForcedRunTrustsNoState) {
    FirstRun();
    {
        PublishOutput out(site);
        out.TakePreviousState(true);
        EXPECT_EQ(out.Lookup("a.htm", 7), Recorded::OtherInputs);
        EXPECT_EQ(out.Lookup("p.gif", 8, "p.gif", false), Recorded::OtherInputs);
        EXPECT_EQ(out.Lookup("b.htm", 1), Recorded::Unknown);
    }
    FirstRun();
    PublishOutput out(site);
    out.TakePreviousState(false);
    EXPECT_EQ(out.Lookup("a.htm", 1), Recorded::Unknown);
    EXPECT_FALSE(IsRegularFile(StateFile()));
}

// A file an upload moved into the mirror folder is kept by the next run and recorded where it now stands,
// so that the run after that keeps it too; a copy there written again is not kept.
TEST_F(PublishStateTest, AFileAnUploadMovedIsRecordedInTheMirrorFolderByTheRunThatKeepsIt) {
    FirstRun();
    Upload(CopyTime::Kept);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        PublishOutput out(site);
        out.TakePreviousState(true);
        ASSERT_EQ(out.Lookup("a.htm", 1), Recorded::Kept);
        ASSERT_EQ(out.Lookup("p.gif", 2, "p.gif", false), Recorded::Kept);
        EXPECT_EQ(out.KeptSize(), 0u) << "a picture's entry has no size";
        NextTick();
        ASSERT_TRUE(out.WriteState());
        NextTick();
    }
    ASSERT_TRUE(WriteWholeFile(File("atsite/a.htm"), "page C", nullptr, Sync::Regenerable));
    PublishOutput out(site);
    out.TakePreviousState(true);
    EXPECT_EQ(out.Lookup("a.htm", 1), Recorded::Unknown);
    EXPECT_EQ(out.Lookup("p.gif", 2, "p.gif", false), Recorded::Kept);
}

// A run that ends without its state (cancelled, stopped) leaves none: the run after it compares every file.
TEST_F(PublishStateTest, ARunThatWritesNoStateLeavesNone) {
    FirstRun();
    {
        PublishOutput out(site);
        out.TakePreviousState(true);
        ASSERT_EQ(out.Lookup("a.htm", 1), Recorded::Kept);
    }
    PublishOutput out(site);
    out.TakePreviousState(true);
    EXPECT_EQ(out.Lookup("a.htm", 1), Recorded::Unknown);
}

}  // namespace
}  // namespace fv::testing
