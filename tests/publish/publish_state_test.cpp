// What one run of the publisher leaves for the next: a file recorded with its inputs is kept by the next run
// only while its inputs are the same and the file stands as the run left it; any other state file counts
// as none.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ranges>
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

    // The site as the first run leaves it, then a change, then the folder as the next run takes it.
    PublishOutput AfterFirstRun(const std::function<void()>& change) {
        std::filesystem::remove_all(site);
        std::filesystem::create_directories(site + "/atsite");
        FirstRun();
        change();
        return PublishOutput(site, true);
    }

    // A run that puts the page "a.htm" and the picture "p.gif" and records them, its state written a tick
    // later than its files and every change of the folder's names.
    void FirstRun() {
        // The state's folder is there before the tick, as after a run's first state.
        std::filesystem::create_directories(File(PublishState::FolderName));
        PublishOutput out(site, true);
        ASSERT_TRUE(out.PutPage("a.htm", "page A"));
        out.Record("a.htm", 1, 6);
        ASSERT_TRUE(out.PutPage("p.gif", "picture"));
        out.Record("p.gif", 2, "p.gif", false);
        // The mirror folder is looked at, as at the end of a whole run.
        EXPECT_TRUE(out.FindObsolete([](const std::string&) { return true; }).InMirror.empty());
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
        {[this] { ASSERT_TRUE(WriteWholeFile(StateFile(), "folivex publish state 6\nnot a state")); },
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
        PublishOutput out = AfterFirstRun(c.change);
        EXPECT_FALSE(IsRegularFile(StateFile())) << "the state goes before the run writes anything";
        EXPECT_EQ(out.Lookup("a.htm", 1), c.page);
        EXPECT_EQ(out.Lookup("p.gif", 2, "p.gif", false), c.picture);
    }
}

TEST_F(PublishStateTest, OtherInputsAreToldAndAForcedRunTrustsNoState) {
    FirstRun();
    {
        PublishOutput out(site, true);
        EXPECT_EQ(out.Lookup("a.htm", 7), Recorded::OtherInputs);
        EXPECT_EQ(out.Lookup("p.gif", 8, "p.gif", false), Recorded::OtherInputs);
        EXPECT_EQ(out.Lookup("b.htm", 1), Recorded::Unknown);
    }
    FirstRun();
    PublishOutput out(site, false);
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
        PublishOutput out(site, true);
        ASSERT_EQ(out.Lookup("a.htm", 1), Recorded::Kept);
        ASSERT_EQ(out.Lookup("p.gif", 2, "p.gif", false), Recorded::Kept);
        EXPECT_EQ(out.KeptSize(), 0u) << "a picture's entry has no size";
        NextTick();
        ASSERT_TRUE(out.WriteState());
        NextTick();
    }
    ASSERT_TRUE(WriteWholeFile(File("atsite/a.htm"), "page C", nullptr, Sync::Regenerable));
    PublishOutput out(site, true);
    EXPECT_EQ(out.Lookup("a.htm", 1), Recorded::Unknown);
    EXPECT_EQ(out.Lookup("p.gif", 2, "p.gif", false), Recorded::Kept);
}

// A folder's names are taken from the state only while nothing can have added, removed or renamed a file
// in it since: the same folder, both its times of change older than the state.
TEST_F(PublishStateTest, TheFolderIsListedWhenItsNamesMayHaveChangedSinceTheState) {
    // The change, then the folder's times set back to what they were before it.
    const auto hidden = [](const std::string& folder, std::function<void()> change) {
        return [folder, change] { WithFolderTimesKept(folder, change); };
    };
    const auto put = [this](const std::string& name) {
        return [this, name] { ASSERT_TRUE(WriteWholeFile(File(name), "by hand", nullptr, Sync::Regenerable)); };
    };
    const auto remove = [this](const std::string& name) { return [this, name] { std::filesystem::remove(File(name)); }; };
    struct Case {
        std::function<void()> change;
        bool fromState;
        std::vector<std::string> there, gone, obsoleteInMirror;
        const char* why;
    };
    const std::vector<Case> cases = {
        {[] {}, true, {"a.htm", "p.gif"}, {"b.htm"}, {}, "nothing changed"},
        {[this] {
             std::FILE* f = std::fopen(File("a.htm").c_str(), "r+b");
             ASSERT_TRUE(f);
             std::fputs("PAGE", f);
             std::fclose(f);
         },
         true, {"a.htm", "p.gif"}, {}, {}, "a file's bytes changed in place: no name moved"},
        {[this] {
             // A later whole run that writes its page again over the old file, then its state.
             PublishOutput out(site, true);
             ASSERT_TRUE(out.PutPage("a.htm", "page B"));
             out.Record("a.htm", 1, 6);
             out.Keep("p.gif");
             out.Record("p.gif", 2, "p.gif", false);
             EXPECT_TRUE(out.FindObsolete([](const std::string&) { return true; }).InMirror.empty());
             NextTick();
             ASSERT_TRUE(out.WriteState());
             NextTick();
         },
         true, {"a.htm", "p.gif"}, {}, {}, "a run that replaced a file: its names change no more after its state"},
        {put("b.htm"), false, {"a.htm", "p.gif", "b.htm"}, {}, {}, "a file put in by hand"},
        {remove("a.htm"), false, {"p.gif"}, {"a.htm"}, {}, "a file deleted by hand"},
        {hidden(site, put("b.htm")), false, {"a.htm", "p.gif", "b.htm"}, {}, {}, "a file put in, the times set back"},
        {hidden(site, remove("p.gif")), false, {"a.htm"}, {"p.gif"}, {}, "a file deleted, the times set back"},
        {hidden(File("atsite"), put("atsite/c.htm")), true, {"a.htm", "p.gif"}, {}, {"c.htm"},
         "a file put into the mirror folder, its times set back"},
        {[this] { ASSERT_TRUE(WriteWholeFile(StateFile(), "folivex publish state 6\nnot a state")); }, false,
         {"a.htm", "p.gif"}, {}, {}, "a state of another shape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        PublishOutput out = AfterFirstRun(c.change);
        EXPECT_EQ(out.NamesFromState(), c.fromState);
        for (const std::string& name : c.there) EXPECT_TRUE(out.Has(name)) << name;
        for (const std::string& name : c.gone) EXPECT_FALSE(out.Has(name)) << name;
        for (const auto& entry : std::filesystem::directory_iterator(site)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(out.Has(name) || name == "atsite" || name == PublishState::FolderName) << name << " unknown";
        }
        EXPECT_EQ(out.FindObsolete([](const std::string& name) { return name != "a.htm" && name != "p.gif"; }).InMirror,
                  c.obsoleteInMirror);
    }
    // A run that trusts no state lists the folder.
    FirstRun();
    EXPECT_FALSE(PublishOutput(site, false).NamesFromState());
}

// A run that ends without its state (cancelled, stopped) leaves none: the run after it compares every file.
TEST_F(PublishStateTest, ARunThatWritesNoStateLeavesNone) {
    FirstRun();
    {
        PublishOutput out(site, true);
        ASSERT_EQ(out.Lookup("a.htm", 1), Recorded::Kept);
    }
    PublishOutput out(site, true);
    EXPECT_EQ(out.Lookup("a.htm", 1), Recorded::Unknown);
}

// A state is taken only by a run of the build and the folder that wrote it: another build may build its
// pages otherwise, and another folder's files are not the ones the state describes.
TEST_F(PublishStateTest, AStateOfAnotherBuildOrFolderIsNotTrusted) {
    PublishState written;
    written.Set("a.htm", PublishState::Entry{11, 6, true, false});
    const std::uint64_t identity = PublishStateIdentity(site);
    const std::string bytes = written.Bytes(identity);
    // identity read with, trusted
    const std::vector<std::pair<std::uint64_t, bool>> readers = {
        {identity, true}, {identity + 1, false}, {identity ^ (std::uint64_t(1) << 63), false}, {0, false},
        {PublishStateIdentity(dir.File("other")), false}};
    for (const auto& [reader, trusted] : readers) {
        SCOPED_TRACE(reader);
        const PublishState read = PublishState::FromBytes(bytes, reader);
        EXPECT_EQ(read.Trusted(), trusted);
        EXPECT_EQ(read.Size(), trusted ? 1u : 0u);
        EXPECT_EQ(read.Find("a.htm") != nullptr, trusted);
    }
    EXPECT_EQ(PublishStateIdentity(site), identity) << "the same build and folder: the same identity";

    // The state of one folder copied beside the same files in another is not taken there.
    FirstRun();
    const std::string other = dir.File("other");
    std::filesystem::create_directories(other + "/" + PublishState::FolderName);
    for (const char* name : {"a.htm", "p.gif"}) std::filesystem::copy_file(File(name), other + "/" + name);
    NextTick();
    const std::string state = std::string(PublishState::FolderName) + "/" + PublishState::FileName;
    std::filesystem::copy_file(StateFile(), other + "/" + state);
    NextTick();
    PublishOutput elsewhere(other, true);
    EXPECT_FALSE(elsewhere.NamesFromState());
    EXPECT_EQ(elsewhere.Lookup("a.htm", 1), Recorded::Unknown);
    // The same state in its own folder is taken.
    PublishOutput here(site, true);
    EXPECT_EQ(here.Lookup("a.htm", 1), Recorded::Kept);
}

}  // namespace
}  // namespace fv::testing
