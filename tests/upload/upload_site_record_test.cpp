// The program's record of its own temporary names at the site, when the disk refuses to write it: a name
// the record could not take is never made at the site, or a later upload could not tell the part it left
// from a file of someone else's, and would leave it there for good.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/fs/whole_file_writer.h"
#include "support/scripted_site.h"
#include "upload/scripted_site_upload.h"
#include "upload/site_files.h"
#include "upload/site_temporaries.h"

namespace fv::testing {
namespace {

class UploadSiteRecordTest : public ScriptedSiteUpload {
protected:
    void TearDown() override {
        ClearWriteFaults();
        ScriptedSiteUpload::TearDown();
    }
};

// The record of the sending name cannot be written: the file is not sent under it. Were it sent, and the
// store then broke, the part would stay at the site unrecorded, and every later upload would leave it as
// "a file of someone else's".
TEST_F(UploadSiteRecordTest, ANameTheRecordCouldNotTakeIsNeverLeftAtTheSite) {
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

// A site of the property below, drawn from its seed.
struct RecordCase {
    int pages = 1;
    bool pagesLive = false;  // the site holds each page already (the rename goes onto a name it holds)
    SiteScript script;
    std::string server;  // what kind of server, for the trace
};

RecordCase DrawCase(std::uint32_t seed) {
    std::mt19937 rng(seed);
    RecordCase c;
    c.pages = 1 + int(rng() % 3);
    c.pagesLive = rng() % 2;
    switch (rng() % 4) {
        case 0: c.server = "renames"; break;
        case 1:
            c.server = "renames nothing";
            c.script.RnfrReply = "502 Command not implemented.";
            break;
        case 2:
            // The live page steps aside under a temporary name of its own.
            c.server = "renames onto no name it holds";
            c.script.RntoOntoExistingReply = "553 Could not rename: file exists.";
            break;
        case 3:
            c.server = "overwrites nothing";
            c.script.Overwrites = false;
            c.script.RntoOntoExistingReply = "553 Could not rename: file exists.";
            break;
    }
    if (rng() % 2) {
        // The store of the first page under its sending name breaks part way.
        c.script.CutFile = SendingName("qlx_1.htm");
        c.script.CutBy = SiteScript::Cut::Reset;
        c.script.CutAfter = 3;
    }
    return c;
}

// Over seeded sites, the record's file fails (EIO or ENOSPC, at the open, the write or the sync) at its
// nth write of the upload, for every n the upload can reach: the site then holds no
// temporary name the record lacks, a run whose record refused a name ends unticked with the disk's words,
// and the next upload, on a disk that works again, leaves the site holding the published pages only.
// Replayable by the seed and n in the trace.
TEST_F(UploadSiteRecordTest, TheSiteHoldsNoTemporaryNameTheRecordLacks) {
    const WriteStep steps[] = {WriteStep::Open, WriteStep::Write, WriteStep::Finish};
    const int errors[] = {EIO, ENOSPC};
    constexpr std::uint32_t kSeeds = 6;
    int refused = 0, runs = 0;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        const RecordCase c = DrawCase(seed);
        // Each page's names are written at most twice for its sending name and twice for its aside name.
        const int lastWrite = 4 * c.pages + 1;
        for (int nth = 1; nth <= lastWrite; ++nth) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", record write " + std::to_string(nth) + ", " +
                         std::to_string(c.pages) + " pages" + (c.pagesLive ? " the site holds" : "") + ", a server that " +
                         c.server + (c.script.CutFile.empty() ? "" : ", the first store cut"));
            std::mt19937 rng(seed * 1000 + std::uint32_t(nth));
            const WriteStep step = steps[rng() % 3];
            const int error = errors[rng() % 2];
            // A publish folder of this case's own.
            program->PublishDirectory = dir.File("publish-" + std::to_string(seed) + "-" + std::to_string(nth));
            ASSERT_TRUE(MakeDirectory(program->PublishDirectory));
            ASSERT_TRUE(MakeDirectory(Mirror()));
            std::map<std::string, std::string> published;
            for (int p = 1; p <= c.pages; ++p) {
                const std::string name = "qlx_" + std::to_string(p) + ".htm";
                published[name] = "page " + std::to_string(p) + " of case " + std::to_string(nth);
                Publish(name, published[name]);
            }
            std::map<std::string, std::string> left;
            {
                ScriptedSite site(c.script);
                if (c.pagesLive)
                    for (const auto& [name, bytes] : published) site.Hold(name, "live " + name);
                To(site, true);
                InjectWriteFault(step, nth, error, "site-temporaries", true);
                SendAfresh();
                ClearWriteFaults();
                ASSERT_TRUE(site.Finished());
                left = site.Files();
            }
            ++runs;
            const SiteTemporaries record(program->PublishDirectory);
            for (const auto& [name, bytes] : left)
                EXPECT_TRUE(!SiteTemporaries::LooksTemporary(name) || record.Holds(name))
                    << "the site holds " << name << ", which the record lacks; the log: " << LogText();
            const std::vector<std::string> lines = Log();
            const auto said = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
                return l.rfind("Recording qlx-", 0) == 0 && l.find(" FAILED: ") != std::string::npos;
            });
            if (said != lines.end()) {
                ++refused;
                EXPECT_NE(said->find(std::strerror(error)), std::string::npos) << *said;
                EXPECT_FALSE(Upload().Tick->Visible()) << LogText();
                // The name refused is neither in the record nor at the site.
                const std::string name = said->substr(10, said->find(" in ") - 10);
                EXPECT_FALSE(record.Holds(name)) << name;
                EXPECT_EQ(left.count(name), 0u) << "the run made " << name << " at the site; the log: " << LogText();
            }
            // A run ticked made fewer than n writes of the record: a later n reaches none either.
            const bool reached = !Upload().Tick->Visible();
            // The next upload of every page, to the site as this one left it, on a disk that works again.
            for (const auto& [name, bytes] : published) Publish(name, bytes);
            SiteScript whole = c.script;  // the same server, its stores no longer cut
            whole.CutFile.clear();
            ScriptedSite again{whole};
            for (const auto& [name, bytes] : left) again.Hold(name, bytes);
            To(again, true);
            SendAfresh();
            EXPECT_TRUE(Upload().Tick->Visible()) << LogText();
            ASSERT_TRUE(again.Finished());
            EXPECT_EQ(again.Files(), published) << "the log of the run after: " << LogText();
            if (!reached) break;
        }
    }
    // The record's first write of a run is the Add of the first sending name: every site saw a refusal.
    EXPECT_GE(refused, int(kSeeds)) << refused << " of " << runs << " runs refused a name";
}

}  // namespace
}  // namespace fv::testing
