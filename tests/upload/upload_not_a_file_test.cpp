// A user's folder, or link, named like a page (or like the page's temporary or aside name), on every way a
// server lists its folder and every kind of server: after two uploads the folder, the link and the file
// the link points at are as the user left them, nothing was changed inside a folder a CWD went into, and
// a page that could not go is named, with why, in the last lines of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "net/same_bytes.h"
#include "support/failures.h"
#include "upload/scripted_site_upload.h"
#include "upload/site_files.h"

namespace fv::testing {
namespace {

enum class Form { Long, LinkOutOfNlst, BareList, Dos, MlsdOnly, NoListSize, NoListNoSize, NoListSizeLies };
enum class Server { Renames, RefusesOnto, OverwritesNothing };
enum class Thing { Folder, LinkToFileAbove, LinkToFolder };
enum class Under { Page, SendingName, AsideName };

const char* const FormNames[] = {"long",      "link_out_of_nlst", "bare_list",      "dos",
                                 "mlsd_only", "no_list_size",     "no_list_no_size", "no_list_size_lies"};
const char* const ServerNames[] = {"renames", "refuses_onto", "overwrites_nothing"};
const char* const ThingNames[] = {"folder", "link_to_file_above", "link_to_folder"};
const char* const UnderNames[] = {"page", "sending_name", "aside_name"};

const std::string Page = "qlx_1_1.htm";
// A new page of each upload, beside it.
std::string Other(int round) { return "qlx_a" + std::to_string(round) + ".htm"; }
const std::string Target = "../user-target.htm";

struct Case {
    Form form;
    Server server;
    Thing thing;
    Under under;
};

std::string Name(const Case& c) {
    return std::string(FormNames[int(c.form)]) + "_" + ServerNames[int(c.server)] + "_" + ThingNames[int(c.thing)] +
           "_" + UnderNames[int(c.under)];
}

// The DOS form has no links: a server that writes it shows a link to a file as the file it points at,
// which no listing can tell from a file.
bool Tellable(const Case& c) { return !(c.form == Form::Dos && c.thing == Thing::LinkToFileAbove); }

SiteScript Script(const Case& c) {
    SiteScript s;
    switch (c.form) {
        case Form::Long: break;
        case Form::LinkOutOfNlst: s.NlstLeavesOutLinks = true; break;
        case Form::BareList: s.ListAs = SiteScript::ListForm::Bare; break;
        case Form::Dos: s.ListAs = SiteScript::ListForm::Dos; break;
        case Form::MlsdOnly:
            s.ListRefused = true;
            s.Mlsd = true;
            break;
        case Form::NoListSize: s.ListRefused = true; break;
        case Form::NoListNoSize:
            s.ListRefused = true;
            s.SizeKnown = false;
            break;
        case Form::NoListSizeLies:
            s.ListRefused = true;
            s.SizeOfFolderLies = true;
            break;
    }
    switch (c.server) {
        case Server::Renames: break;
        case Server::RefusesOnto: s.RntoOntoExistingReply = "553 Could not rename: file exists."; break;
        case Server::OverwritesNothing:
            s.RnfrReply = "550 Permission denied.";
            s.RefusesEveryDele = true;
            s.Overwrites = false;
            break;
    }
    const std::string name = c.under == Under::Page ? Page : c.under == Under::SendingName ? SendingName(Page) : AsideName(Page);
    switch (c.thing) {
        case Thing::Folder: s.Folders = {name}; break;
        case Thing::LinkToFileAbove:
            s.Links = {{name, Target, false}};
            s.Outside = {{Target, "the user's own file"}};
            break;
        case Thing::LinkToFolder:
            s.Folders = {"pics"};
            s.Links = {{name, "pics", true}};
            break;
    }
    return s;
}

class UploadNotAFileTest : public ScriptedSiteUpload {
protected:
    // Two uploads of a changed page and a new one; after each, what the user had is as it was. Returns what
    // was not so, a line each that names the case and the upload, and each such upload's log.
    Failures Breaches(const Case& c) {
        SCOPED_TRACE(Name(c));
        Failures failures;
        const SiteScript script = Script(c);
        // Under a temporary name, the page itself is the program's: the site and the mirror hold it.
        const bool pageOurs = c.under != Under::Page;
        std::map<std::string, std::string> held;
        if (pageOurs) {
            held[Page] = "old page";
            if (!WriteWholeFile(JoinPath(Mirror(), Page), "old page"))
                return {Name(c) + ": the mirror's copy of the page could not be written"};
        }
        for (int round = 1; round <= 2; ++round) {
            const std::string where = Name(c) + ", upload " + std::to_string(round) + ": ";
            Failures found;
            const auto expect = [&](bool holds, const std::string& what) {
                if (!holds) found.push_back(where + what);
            };
            SiteScript now = script;
            ScriptedSite site(now);
            for (const auto& [name, bytes] : held) site.Hold(name, bytes);
            Publish(Page, "new page " + std::to_string(round));
            Publish(Other(round), "a");
            To(site, round == 1);
            SendAfresh();
            if (!site.Finished()) {
                failures.push_back(where + "the upload did not finish; the log:\n" + LogText());
                return failures;
            }
            expect(site.FoldersNow() == script.Folders, "the folders are " + ::testing::PrintToString(site.FoldersNow()) +
                                                            ", not " + ::testing::PrintToString(script.Folders));
            const std::vector<SiteScript::Link> links = site.LinksNow();
            expect(links.size() == script.Links.size(), std::to_string(links.size()) + " links, not " +
                                                            std::to_string(script.Links.size()));
            for (std::size_t i = 0; i < std::min(links.size(), script.Links.size()); ++i)
                expect(links[i].Name == script.Links[i].Name && links[i].Target == script.Links[i].Target,
                       "the link " + links[i].Name + " -> " + links[i].Target + " is not " + script.Links[i].Name +
                           " -> " + script.Links[i].Target);
            expect(site.OutsideNow() == script.Outside, "the file the link points at is not the user's: " +
                                                            ::testing::PrintToString(site.OutsideNow()));
            expect(site.Strays().empty(), "strays: " + ::testing::PrintToString(site.Strays()));
            const FileMap files = site.Files();
            if (c.under == Under::Page) {
                expect(!Logged("Command FAILED."), "a command failed");
                // The page waits, and the last lines say so.
                const std::vector<std::string> lines = Log();
                expect(lines.size() >= 2, "the log has " + std::to_string(lines.size()) + " lines");
                if (lines.size() >= 2) {
                    expect(lines.back() == "1 file(s) could not be sent and are kept for the next upload.",
                           "the last line is \"" + lines.back() + "\"");
                    expect(lines[lines.size() - 2].rfind("Not sent: " + Page + ": the site holds ", 0) == 0,
                           "the line before the last is \"" + lines[lines.size() - 2] + "\"");
                }
                expect(Published().count(Page) == 1, "the page is not kept for an upload after the name is free");
                expect(!files.count(Page), "the page is at the site");
                expect((files.count(Other(round)) ? files.at(Other(round)) : "") == "a",
                       "the new page " + Other(round) + " is not at the site as published");
            } else {
                // The page goes up under its own name, beside what the user has under the temporary name;
                // or, on a server that overwrites nothing, the last lines name it.
                const bool went = files.count(Page) && files.at(Page) == "new page " + std::to_string(round);
                const std::vector<std::string> lines = Log();
                bool named = false;
                for (std::size_t i = lines.size() >= 3 ? lines.size() - 3 : 0; i < lines.size(); ++i)
                    named = named || lines[i].find(Page) != std::string::npos;
                expect(went || (c.server == Server::OverwritesNothing && named),
                       "the page neither went up under its own name nor is named in the last lines");
            }
            if (c.server == Server::Renames)
                expect(!LoggedStartingWith("This server renames nothing"), "the server was said to rename nothing");
            if (!found.empty()) {
                found.push_back(where + "the log:\n" + LogText());
                failures.insert(failures.end(), found.begin(), found.end());
            }
            held = files;
        }
        return failures;
    }
};

class UploadNotAFileTableTest : public UploadNotAFileTest, public ::testing::WithParamInterface<Case> {};

TEST_P(UploadNotAFileTableTest, TheUsersThingStaysAndTheWordsNameThePage) {
    const Failures failures = Breaches(GetParam());
    EXPECT_TRUE(failures.empty()) << Listed(failures);
}

std::vector<Case> PageCases() {
    std::vector<Case> cases;
    for (int f = 0; f < 8; ++f)
        for (int s = 0; s < 3; ++s)
            for (int t = 0; t < 3; ++t) {
                const Case c{Form(f), Server(s), Thing(t), Under::Page};
                if (Tellable(c)) cases.push_back(c);
            }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryFormAndServer, UploadNotAFileTableTest, ::testing::ValuesIn(PageCases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return Name(info.param); });

// The same over random cases, the user's thing also under the page's temporary or aside name: replayable
// by the seed in the trace (FOLIVEX_NOT_A_FILE_SEED runs one seed alone).
TEST_F(UploadNotAFileTest, PropertyRandomPlacementsLeaveTheUsersThingAlone) {
    const char* only = std::getenv("FOLIVEX_NOT_A_FILE_SEED");
    const std::uint32_t first = only ? std::uint32_t(std::stoul(only)) : 1, last = only ? first : 24;
    for (std::uint32_t seed = first; seed <= last; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        Case c{Form(rng() % 8), Server(rng() % 3), Thing(rng() % 3), Under(rng() % 3)};
        if (!Tellable(c)) c.thing = Thing::Folder;
        const Failures failures = Breaches(c);
        EXPECT_TRUE(failures.empty()) << Listed(failures);
        if (HasFailure()) return;
        // A fresh publish folder and mirror for the next case.
        for (const auto& [name, bytes] : Published()) RemoveFile(JoinPath(program->PublishDirectory, name));
        for (const auto& [name, bytes] : Mirrored()) RemoveFile(JoinPath(Mirror(), name));
        RemoveFile(JoinPath(JoinPath(program->PublishDirectory, ".folivex"), "site-temporaries"));
    }
}

// Files named with the program's temporary prefixes are the user's unless its record holds them: the one
// the record holds (an earlier upload left it) is deleted, the others stay without a question, and the
// page named in one of them goes up under its own name.
TEST_F(UploadNotAFileTest, NamesWithOurPrefixesThatOurRecordDoesNotHoldAreTheUsers) {
    ScriptedSite site(SiteScript{});
    site.Hold(SendingName(Page), "the user's own file");
    site.Hold("qlx-replaced-notes.htm", "the user's notes");
    site.Hold(AsideName("qlx_old.htm"), "a page an earlier upload left aside");
    LeftByAnEarlierUpload(AsideName("qlx_old.htm"));
    Publish(Page, "new page");
    To(site, true);
    SendAfresh();
    ASSERT_TRUE(site.Finished());
    EXPECT_TRUE(Upload().Tick->Visible()) << LogText();
    EXPECT_EQ(Questions(), std::vector<std::string>{"[ 1 ] Files to Upload. Continue ?"});
    const FileMap files = site.Files();
    EXPECT_TRUE(SameFiles(files, FileMap{{Page, "new page"},
                                         {SendingName(Page), "the user's own file"},
                                         {"qlx-replaced-notes.htm", "the user's notes"}}))
        << LogText();
    EXPECT_TRUE(Logged("Left at Site, a file of someone else's: qlx-replaced-notes.htm")) << LogText();
    EXPECT_TRUE(Logged(Page + " cannot go under " + SendingName(Page) +
                       ": the site holds a file of someone else's of that name (named like the program's own "
                       "temporaries, which its record does not hold). It goes under its own name."))
        << LogText();
}

// A long upload whose log holds far more lines than the memo keeps: the page a folder blocks, early in the
// run, is still named, with why, in the last lines.
TEST_F(UploadNotAFileTest, ALongUploadNamesTheBlockedPageInItsLastLines) {
    SiteScript script;
    script.Folders = {"qlx_0003.htm"};
    ScriptedSite site(script);
    const int pages = 400;
    for (int i = 0; i < pages; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "qlx_%04d.htm", i);
        Publish(name, "page " + std::to_string(i));
    }
    To(site, true);
    SendAfresh();
    ASSERT_TRUE(site.Finished(60000));
    const std::vector<std::string> lines = Log();
    ASSERT_EQ(lines.size(), UploadLog::MaxLines) << "the log ran over, and the memo keeps its last lines";
    EXPECT_NE(lines.front().find("qlx_"), std::string::npos);
    EXPECT_EQ(lines.back(), "1 file(s) could not be sent and are kept for the next upload.");
    EXPECT_EQ(lines[lines.size() - 2],
              "Not sent: qlx_0003.htm: the site holds a folder of that name (drwxr-xr-x    2 1000     1000         4096 "
              "Dec 13 04:00 qlx_0003.htm)");
    EXPECT_EQ(lines[lines.size() - 3], std::to_string(pages - 1) + " files sent to the site.");
    EXPECT_EQ(site.Files().size(), std::size_t(pages - 1));
    EXPECT_EQ(site.FoldersNow(), script.Folders);
}

// A user's folder named like a page but for case: a server whose names ignore case would take the page's
// store or rename as one onto that folder, so the page waits and the last lines name it.
TEST_F(UploadNotAFileTest, AFolderNamedLikeAPageButForCaseKeepsThePageBack) {
    SiteScript script;
    script.Folders = {"QLX_1_1.HTM"};
    ScriptedSite site(script);
    Publish(Page, "new page");
    Publish(Other(1), "a");
    To(site, true);
    SendAfresh();
    ASSERT_TRUE(site.Finished());
    EXPECT_EQ(site.FoldersNow(), script.Folders);
    const FileMap files = site.Files();
    EXPECT_FALSE(files.count(Page)) << LogText();
    EXPECT_EQ(files.count(Other(1)) ? files.at(Other(1)) : "", "a") << LogText();
    const std::vector<std::string> lines = Log();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back(), "1 file(s) could not be sent and are kept for the next upload.") << LogText();
    EXPECT_EQ(lines[lines.size() - 2].rfind("Not sent: " + Page + ": the site holds a folder named QLX_1_1.HTM", 0), 0u)
        << LogText();
    EXPECT_EQ(Published().count(Page), 1u);
}

}  // namespace
}  // namespace fv::testing
