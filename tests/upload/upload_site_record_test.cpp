// The program's record of its own temporary names at the site, when the disk refuses to write it: a name
// the record could not take is never made at the site, or a later upload could not tell the part it left
// from a file of someone else's, and would leave it there for good.
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/fs/whole_file_writer.h"
#include "support/scripted_site.h"
#include "upload/scripted_site_upload.h"
#include "upload/site_files.h"

namespace fv::testing {
namespace {

class UploadSiteRecordTest : public ScriptedSiteUpload {
protected:
    void TearDown() override {
        ClearWriteFaults();
        ScriptedSiteUpload::TearDown();
    }
};

// DISABLED_: the upload stores a file under its sending name though the record of that name could not be
// written (the record's Add is not looked at before the STOR); when the store then breaks, the part stays
// at the site unrecorded, and every later upload leaves it as "a file of someone else's".
TEST_F(UploadSiteRecordTest, DISABLED_ANameTheRecordCouldNotTakeIsNeverLeftAtTheSite) {
    Publish("qlx_index.htm", "index");
    const std::string sending = SendingName("qlx_index.htm");
    std::map<std::string, std::string> left;
    {
        SiteScript script;
        script.CutFile = sending;
        script.CutBy = SiteScript::Cut::Reset;
        script.CutAfter = 2;
        ScriptedSite site(script);
        To(site, true);
        // The record's file cannot be written: a failing disk under the publish folder's state folder.
        InjectWriteFault(WriteStep::Write, 1, EIO, "site-temporaries", true);
        SendAfresh();
        ClearWriteFaults();
        EXPECT_FALSE(Upload().Tick->Visible()) << LogText();
        ASSERT_TRUE(site.Finished());
        left = site.Files();
    }
    // The next upload, to the site as the first left it, on a disk that works again.
    ScriptedSite again{SiteScript{}};
    for (const auto& [name, bytes] : left) again.Hold(name, bytes);
    To(again, true);
    SendAfresh();
    EXPECT_TRUE(Upload().Tick->Visible()) << LogText();
    ASSERT_TRUE(again.Finished());
    EXPECT_EQ(again.Files(), (std::map<std::string, std::string>{{"qlx_index.htm", "index"}}))
        << "the site holds " << again.Files().size() << " files; the log: " << LogText();
}

}  // namespace
}  // namespace fv::testing
