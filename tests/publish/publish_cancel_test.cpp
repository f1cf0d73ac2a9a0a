// Cancel pressed during a publish, forced or of the changed records only, at points in every stage: the
// run takes back what it wrote, so that the folder holds the earlier site as it was, whole, on a folder
// that gives files a second name and on one that refuses links in any of the words file systems use.
#include "publish_faults_fixture.h"

namespace fv::testing {
namespace {

TEST_F(CancelJourney, AForcedRunKeepsTheEarlierSite) {
    ASSERT_TRUE(MakeDirectory(site));
    EXPECT_EQ(RunCancels(true, PointsOfAForcedRun(), [] {}), "");
}

TEST_F(CancelJourney, AChangedOnlyRunKeepsTheEarlierSite) {
    ASSERT_TRUE(MakeDirectory(site));
    EXPECT_EQ(RunCancels(false, PointsOfAChangedOnlyRun(), [] {}), "");
}

// After an upload the mirror folder holds the only copies of the site's files, and the next upload removes
// at the site what the mirror does not hold: a forced run, which empties the mirror first, puts its files
// back when it is cancelled.
TEST_F(CancelJourney, AForcedRunAfterAnUploadKeepsTheMirror) {
    ASSERT_TRUE(MakeDirectory(site));
    const std::vector<CancelPoint> points = {{"Publishing - (Forced cleanup 1)...", 3},
                                             {"Publishing - Pass 1 of 5 (preparing Index page)...", 40},
                                             {"Publishing - Pass 5 of 5 (Detail View)...", 45}};
    EXPECT_EQ(RunCancels(true, points, [] {}, true), "");
}

// On a full disk, where the folder the mirror's files go aside into cannot be made, a cancelled forced run
// removes none of them: they stay in the mirror folder, and the words say so.
TEST_F(CancelJourney, AForcedRunAfterAnUploadOnAFullDiskLeavesTheMirrorInPlace) {
    ASSERT_TRUE(MakeDirectory(site));
    const std::vector<CancelPoint> points = {{"Publishing - (Forced cleanup 1)...", 3},
                                             {"Publishing - Pass 5 of 5 (Detail View)...", 45}};
    const auto fullDisk = [&] { InjectWriteFault(WriteStep::MakeFolder, 1, ENOSPC, MirrorAsideFolder(site), true); };
    EXPECT_EQ(RunCancels(true, points, fullDisk, true, true), "");
    ASSERT_EQ(cancelWords.size(), 2u);
    // Cancel pressed at the third turn of the clean-up, before its third file: two were tried.
    EXPECT_EQ(cancelWords[0], "Publishing Cancelled.\n2 files of the mirror folder 'atsite' could not be put aside "
                              "and were left where they were.");
    EXPECT_TRUE(cancelWords[1].ends_with("could not be put aside and were left where they were.")) << cancelWords[1];
}

// Where no file can have a second name the earlier files are kept as copies; a FUSE folder or a network
// share says so with EINVAL or EIO, as well as the usual words.
TEST_F(CancelJourney, WhereLinksAreRefused) {
    struct Case {
        int error;
        bool forced;
        const char* why;
    };
    const std::vector<Case> cases = {
        {EPERM, true, "a FAT folder, forced runs"},
        {EINVAL, true, "a FUSE folder, forced runs"},
        {EIO, false, "a network share, runs of the changed records"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::filesystem::remove_all(site);
        ASSERT_TRUE(MakeDirectory(site));
        const auto refuseLinks = [&] { InjectWriteFault(WriteStep::Link, 1, c.error, {}, true); };
        EXPECT_EQ(RunCancels(c.forced, c.forced ? PointsOfAForcedRun() : PointsOfAChangedOnlyRun(), refuseLinks), "");
    }
}

}  // namespace
}  // namespace fv::testing
