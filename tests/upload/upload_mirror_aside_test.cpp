// The upload after a forced publish that was killed: the publish put the mirror folder's files aside (in
// its state folder) and wrote some pages anew before the kill. The files aside are still what the site
// holds, so the upload's clean-up keeps them at the site, and the upload puts them back into the mirror.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "program/site_mirror.h"
#include "support/scripted_site.h"
#include "upload/scripted_site_upload.h"

namespace fv::testing {
namespace {

class UploadMirrorAsideTest : public ScriptedSiteUpload {
protected:
    std::string Aside() const { return MirrorAsideFolder(program->PublishDirectory); }
    // The mirror's file as a killed forced publish leaves it: in the folder aside.
    void PutAside(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(MakeDirectory(JoinPath(program->PublishDirectory, PublisherStateFolderName)));
        ASSERT_TRUE(MakeDirectory(Aside()));
        ASSERT_TRUE(WriteWholeFile(JoinPath(Aside(), name), bytes));
    }
    static bool Deleted(ScriptedSite& site, const std::string& name) {
        const std::vector<std::string> deletes = Args(site, "DELE");
        return std::find(deletes.begin(), deletes.end(), name) != deletes.end();
    }
};

// The site holds the pages of the last upload and a stale published page of an earlier one. The killed
// forced publish wrote one page anew; the mirror's copies of the others wait aside. The upload sends the
// new page, deletes only the stale page, keeps every page the mirror stood for at the site, and the
// mirror holds the whole site again with nothing left aside.
TEST_F(UploadMirrorAsideTest, ThePagesPutAsideByAKilledPublishStayAtTheSite) {
    PutAside("qlx_1_1.htm", "page 1");
    PutAside("qlx_index.htm", "index");
    PutAside("qlxb.gif", "picture");
    Publish("qlxb.gif", "picture");  // written again by the killed run before the kill
    ScriptedSite site{SiteScript{}};
    site.Hold("qlx_1_1.htm", "page 1");
    site.Hold("qlx_index.htm", "index");
    site.Hold("qlxb.gif", "picture");
    site.Hold("qlx_old.htm", "a page no publish writes any more");
    To(site, true);
    SendAfresh();
    EXPECT_TRUE(Upload().Tick->Visible()) << LogText();
    ASSERT_TRUE(site.Finished());
    EXPECT_FALSE(Deleted(site, "qlx_1_1.htm")) << LogText();
    EXPECT_FALSE(Deleted(site, "qlx_index.htm")) << LogText();
    const FileMap whole = {{"qlx_1_1.htm", "page 1"}, {"qlx_index.htm", "index"}, {"qlxb.gif", "picture"}};
    EXPECT_EQ(site.Files(), whole) << "the site keeps the pages aside and loses the stale one";
    EXPECT_EQ(Mirrored(), whole);
    EXPECT_TRUE(Published().empty());
    EXPECT_FALSE(IsDirectory(Aside())) << "nothing is left aside";
}

// A copy the mirror holds again (an upload made it after the files went aside) is the newer one: the
// copy aside goes, and the mirror keeps its own.
TEST_F(UploadMirrorAsideTest, TheMirrorsOwnCopyIsNewerThanTheOneAside) {
    PutAside("qlx_1_1.htm", "page 1 as it was");
    ASSERT_TRUE(WriteWholeFile(JoinPath(Mirror(), "qlx_1_1.htm"), "page 1 as sent since"));
    Publish("qlx_index.htm", "index");
    ScriptedSite site{SiteScript{}};
    site.Hold("qlx_1_1.htm", "page 1 as sent since");
    To(site, true);
    SendAfresh();
    EXPECT_TRUE(Upload().Tick->Visible()) << LogText();
    ASSERT_TRUE(site.Finished());
    const FileMap whole = {{"qlx_1_1.htm", "page 1 as sent since"}, {"qlx_index.htm", "index"}};
    EXPECT_EQ(site.Files(), whole);
    EXPECT_EQ(Mirrored(), whole);
    EXPECT_FALSE(IsDirectory(Aside())) << "nothing is left aside";
}

// A mirror folder on another file system (a link to it) takes no file aside back by a rename: the file
// stays aside, and still stands for what the site holds, so its page stays at the site.
TEST_F(UploadMirrorAsideTest, APageThatCannotGoBackIntoTheMirrorStillStaysAtTheSite) {
    struct stat here {}, shm {};
    if (::stat(program->PublishDirectory.c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 ||
        here.st_dev == shm.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm to hold the mirror";
    char pattern[] = "/dev/shm/folivex-mirror-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string elsewhere = pattern;
    std::error_code ec;
    std::filesystem::remove_all(Mirror(), ec);
    std::filesystem::create_directory_symlink(elsewhere, Mirror(), ec);
    ASSERT_FALSE(ec) << ec.message();
    PutAside("qlx_1_1.htm", "page 1");
    Publish("qlx_index.htm", "index");
    ScriptedSite site{SiteScript{}};
    site.Hold("qlx_1_1.htm", "page 1");
    To(site, true);
    SendAfresh();
    EXPECT_TRUE(Upload().Tick->Visible()) << LogText();
    ASSERT_TRUE(site.Finished());
    EXPECT_FALSE(Deleted(site, "qlx_1_1.htm")) << LogText();
    EXPECT_EQ(site.Files(), (FileMap{{"qlx_1_1.htm", "page 1"}, {"qlx_index.htm", "index"}}));
    EXPECT_EQ(ReadWholeFile(JoinPath(Aside(), "qlx_1_1.htm")), "page 1") << "kept aside for the next publish";
    std::filesystem::remove_all(elsewhere, ec);
}

}  // namespace
}  // namespace fv::testing
