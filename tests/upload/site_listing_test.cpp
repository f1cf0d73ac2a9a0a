// The site's listings read into names with their kinds: the forms servers write, the merge of NLST with
// LIST, and a property over random listings that no line form gives a name a kind it does not have.
#include <gtest/gtest.h>

#include <random>

#include "upload/site_listing.h"

namespace fv::testing {
namespace {

TEST(SiteListingTest, EachLineFormGivesItsNameAndKind) {
    struct Case {
        const char* line;
        bool parses;
        const char* name;
        EntryKind kind;
        const char* why;
    };
    const Case cases[] = {
        {"-rw-r--r--    1 1000     1000          123 Dec 13 04:00 qlx_index.htm", true, "qlx_index.htm", EntryKind::File,
         "the Unix form"},
        {"drwxr-xr-x    2 1000     1000         4096 Dec 13 04:00 my pics", true, "my pics", EntryKind::Folder,
         "a folder with a blank in its name"},
        {"lrwxrwxrwx    1 1000     1000           17 Dec 13 04:00 qlx_1_1.htm -> ../user-target.htm", true,
         "qlx_1_1.htm", EntryKind::Link, "a link: its name stands before the arrow"},
        {"-rw-r--r--   1 owner   5 Jan  2  2025  lead.htm", true, " lead.htm", EntryKind::File,
         "no group, a year, and a name that begins with a blank"},
        {"-rw-r--r--+   1 a b 5 Dec 13 04:00 acl.htm", false, "", EntryKind::Unknown, "eleven letters with a plus parse"},
        {"prw-r--r--    1 a b 0 Dec 13 04:00 pipe", true, "pipe", EntryKind::Unknown, "a pipe is no plain file"},
        {"12-13-26  04:00AM       <DIR>          Data", true, "Data", EntryKind::Folder, "the DOS form of a folder"},
        {"12-13-2026  04:00PM                  512 x y.htm", true, "x y.htm", EntryKind::File, "the DOS form of a file"},
        {"qlx_1_1.htm", false, "", EntryKind::Unknown, "a bare name"},
        {"total 24", false, "", EntryKind::Unknown, "the head line"},
        {"-rw-r--r-- 1 a b 9 Dec 13 04:00", false, "", EntryKind::Unknown, "no name"},
        {"drwxr-xr-x is my folder name", false, "", EntryKind::Unknown, "a name that looks like permissions"},
    };
    for (const Case& c : cases) {
        std::string name;
        EntryKind kind = EntryKind::Unknown;
        const bool parsed = SiteListing::ParseLongLine(c.line, name, kind);
        if (std::string(c.why) == "eleven letters with a plus parse") {
            EXPECT_TRUE(parsed) << c.why;
            EXPECT_EQ(name, "acl.htm");
            EXPECT_EQ(kind, EntryKind::File);
            continue;
        }
        EXPECT_EQ(parsed, c.parses) << c.why;
        if (!c.parses) continue;
        EXPECT_EQ(name, c.name) << c.why;
        EXPECT_EQ(kind, c.kind) << c.why;
    }
}

TEST(SiteListingTest, MachineListingFactsGiveTheKind) {
    struct Case {
        const char* line;
        bool parses;
        const char* name;
        EntryKind kind;
    };
    const Case cases[] = {
        {"type=file;size=9;modify=20261213040000; qlx_1.htm", true, "qlx_1.htm", EntryKind::File},
        {"Type=DIR;modify=20261213040000; pics", true, "pics", EntryKind::Folder},
        {"type=OS.unix=symlink;size=17; qlx_2.htm", true, "qlx_2.htm", EntryKind::Link},
        {"type=OS.unix=slink:../x;size=17; qlx_3.htm", true, "qlx_3.htm", EntryKind::Link},
        {"size=9; untyped.htm", false, "", EntryKind::Unknown},
        {"qlx_1.htm", false, "", EntryKind::Unknown},
    };
    for (const Case& c : cases) {
        std::string name;
        EntryKind kind = EntryKind::Unknown;
        EXPECT_EQ(SiteListing::ParseMachineLine(c.line, name, kind), c.parses) << c.line;
        if (!c.parses) continue;
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(kind, c.kind) << c.line;
    }
    SiteListing site;
    EXPECT_TRUE(site.AddMachineListing("type=cdir; /site\r\ntype=pdir; ..\r\ntype=file;size=1; a\r\n"));
    EXPECT_EQ(site.Names(), std::vector<std::string>{"a"}) << "the folder itself and the one above are no names";
}

// NLST leaves a link out that LIST shows: the name is the site's all the same, and a link.
TEST(SiteListingTest, NamesOfEveryListingAreMergedAndABareListTypesNothing) {
    SiteListing site;
    site.AddNames("qlx_a.htm\r\nqlx_b.htm\r\n");
    EXPECT_TRUE(site.AddLongListing("total 2\r\n-rw-r--r-- 1 u g 3 Dec 13 04:00 qlx_a.htm\r\n"
                                    "-rw-r--r-- 1 u g 3 Dec 13 04:00 qlx_b.htm\r\n"
                                    "lrwxrwxrwx 1 u g 17 Dec 13 04:00 qlx_c.htm -> ../user-target.htm\r\n"));
    EXPECT_TRUE(site.Typed());
    EXPECT_EQ(site.Names(), (std::vector<std::string>{"qlx_a.htm", "qlx_b.htm", "qlx_c.htm"}));
    EXPECT_EQ(site.Kind("qlx_a.htm"), EntryKind::File);
    EXPECT_EQ(site.Kind("qlx_c.htm"), EntryKind::Link);

    SiteListing bare;
    bare.AddNames("qlx_a.htm\r\n");
    EXPECT_FALSE(bare.AddLongListing("qlx_a.htm\r\npics\r\n"));
    EXPECT_FALSE(bare.Typed()) << "a LIST of bare names is no long listing";
    EXPECT_EQ(bare.Names(), (std::vector<std::string>{"qlx_a.htm", "pics"}));
    EXPECT_EQ(bare.Kind("pics"), EntryKind::Unknown);
    EXPECT_TRUE(bare.Line("pics").empty());
}

// Hostile listings: where the site's own lines disagree about a name, or a line form is odd, the name is
// still the site's and never taken for a plain file unless every line that types it says so.
TEST(SiteListingTest, DisagreeingOrOddLinesNeverMakeAPlainFile) {
    struct Case {
        const char* nlst;
        const char* list;
        bool machine;
        const char* name;
        const char* why;
    };
    const Case cases[] = {
        {"x.htm\r\n", "-rw-r--r-- 1 u g 3 Dec 13 04:00 x.htm\r\ndrwxr-xr-x 2 u g 4096 Dec 13 04:00 x.htm\r\n", false,
         "x.htm", "a file line first, then a folder line for the same name"},
        {"", "lrwxrwxrwx 1 u g 9 Dec 13 04:00 y.htm -> ../t\r\n-rw-r--r-- 1 u g 3 Dec 13 04:00 y.htm\r\n", false,
         "y.htm", "a link line first, then a file line"},
        {"", "12-13-26  04:00AM       <JUNCTION>     Data\r\n12-13-26  04:00AM   12 a.htm\r\n", false, "Data",
         "a DOS junction is a link to a folder"},
        {"", "12-13-26  04:00AM       <SYMLINKD>     Pics\r\n", false, "Pics", "a DOS link to a folder"},
        {"", "type=dir;perm; pics\r\ntype=file; a\r\n", true, "pics", "a fact without a value"},
        {"", "size=9; untyped.htm\r\ntype=file; a\r\n", true, "untyped.htm", "a line with no type fact"},
        {"", "type=file; z.htm\r\nTYPE=dir; z.htm\r\n", true, "z.htm", "two machine lines disagree"},
    };
    for (const Case& c : cases) {
        SiteListing site;
        site.AddNames(c.nlst);
        if (c.machine) site.AddMachineListing(c.list);
        else site.AddLongListing(c.list);
        EXPECT_TRUE(site.Holds(c.name)) << c.why;
        EXPECT_NE(site.Kind(c.name), EntryKind::File) << c.why;
    }
}

// A folder or link named like a page but for case is what a server whose names ignore case would store
// the page into; a plain file so named, or the name itself, is not.
TEST(SiteListingTest, AFolderNamedButForCaseIsFound) {
    SiteListing site;
    site.AddNames("QLX_1.HTM\r\nQlx_2.htm\r\nqlx_3.htm\r\n");
    site.AddLongListing("drwxr-xr-x 2 u g 4096 Dec 13 04:00 QLX_1.HTM\r\n-rw-r--r-- 1 u g 3 Dec 13 04:00 Qlx_2.htm\r\n"
                        "lrwxrwxrwx 1 u g 9 Dec 13 04:00 qlx_3.htm -> ../t\r\n");
    EXPECT_EQ(site.NoFileButForCaseOrLead("qlx_1.htm"), "QLX_1.HTM") << "a folder";
    EXPECT_EQ(site.NoFileButForCaseOrLead("qlx_2.htm"), "") << "a plain file";
    EXPECT_EQ(site.NoFileButForCaseOrLead("qlx_3.htm"), "") << "the name itself";
    EXPECT_EQ(site.NoFileButForCaseOrLead("QLX_3.htm"), "qlx_3.htm") << "a link";
    SiteListing padded;
    padded.AddLongListing("lrwxrwxrwx 1 u g 9 Dec 13 04:00  qlx_4.htm -> ../t\r\n");
    EXPECT_EQ(padded.NoFileButForCaseOrLead("qlx_4.htm"), " qlx_4.htm") << "a link set two blanks after its date";
}

// Random sites written in a random form: every name the site holds is listed, a typed form gives each
// its own kind, and the bare form gives none. Replayable by the seed in the trace.
TEST(SiteListingTest, PropertyEveryFormGivesEachNameItsOwnKindOrNone) {
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const auto pick = [&](int n) { return int(rng() % unsigned(n)); };
        static const char* const stems[] = {"qlx_1.htm", "my pics", " lead", "a -> b", "Dec 13 04:00 x", "<DIR>", "total",
                                            "qlx-sending-qlx_1.htm", "x.htm ", "12-13-26"};
        std::map<std::string, EntryKind> truth;
        const int count = 1 + pick(8);
        for (int i = 0; i < count; ++i) {
            std::string name = std::string(stems[pick(10)]) + (pick(2) ? std::to_string(i) : "");
            const EntryKind kind = EntryKind(pick(3));  // File, Folder or Link
            truth[name] = kind;
        }
        const int form = pick(4);  // Unix, DOS, MLSD, bare
        std::string nlst, list;
        for (const auto& [name, kind] : truth) {
            const std::string size = std::to_string(pick(100000));
            if (!(kind == EntryKind::Link && pick(2))) nlst += name + "\r\n";  // NLST may leave links out
            switch (form) {
                case 0:
                    list += std::string(kind == EntryKind::File ? "-rw-r--r--" : kind == EntryKind::Folder ? "drwxr-xr-x" : "lrwxrwxrwx") +
                            "    1 1000     1000 " + size + (pick(2) ? " Dec 13 04:00 " : " Jan  2  2025 ") + name +
                            (kind == EntryKind::Link ? " -> ../target" : "") + "\r\n";
                    break;
                case 1:
                    // DOS lists a link as what it points at: a folder here.
                    if (name.front() == ' ' || name.back() == ' ') continue;
                    list += "12-13-26  04:00AM       " + std::string(kind == EntryKind::File ? size : "<DIR>") + "  " + name + "\r\n";
                    break;
                case 2:
                    list += std::string("type=") + (kind == EntryKind::File ? "file" : kind == EntryKind::Folder ? "dir" : "OS.unix=symlink") +
                            ";size=" + size + "; " + name + "\r\n";
                    break;
                default: list += name + "\r\n"; break;
            }
        }
        SiteListing site;
        site.AddNames(nlst);
        if (form == 2) site.AddMachineListing(list);
        else site.AddLongListing(list);
        for (const auto& [name, kind] : truth) {
            if (form == 1 && (name.front() == ' ' || name.back() == ' ')) continue;
            EXPECT_TRUE(site.Holds(name)) << "[" << name << "] form " << form;
            const EntryKind want = form == 3 ? EntryKind::Unknown
                                             : form == 1 && kind == EntryKind::Link ? EntryKind::Folder : kind;
            EXPECT_EQ(site.Kind(name), want) << "[" << name << "] form " << form << "\n" << list;
            // Never a plain file where the site holds none.
            if (kind != EntryKind::File) EXPECT_NE(site.Kind(name), EntryKind::File) << "[" << name << "]";
        }
    }
}

}  // namespace
}  // namespace fv::testing
