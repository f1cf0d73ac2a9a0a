// The names of the upload: what an entry of the publish folder is sent as, and what the clean-up does
// with each name the site listing gives.
#include <gtest/gtest.h>

#include "platform/fs/files.h"
#include "support/temp_dir.h"
#include "upload/site_files.h"
#include "upload/site_listing.h"

namespace fv::testing {
namespace {

// Each name goes through CleanUpAction with one set of names the mirror holds and one set of names
// sent in this run. The expected actions show which rule decides: non-names are ignored, a name in
// either set is kept whatever its prefix, a path part, CR, LF or NUL leaves the name alone even
// with the prefix, other control characters and foreign names bring a question, and only old
// prefixed names and the exact probe name are deleted.
TEST(SiteFilesTest, CleanUpActionOfEachSiteName) {
    const std::set<std::string> mirrored = {"qlx_index.htm", "notes.txt"};
    // A name sent in this run is kept even though the mirror lacks it.
    const std::set<std::string> sent = {"qlx_1_1.htm"};
    struct Case {
        std::string name;
        SiteFileAction action;
        // The reason is streamed after the name, so a failing case says which rule it checked.
        const char* why;
    };
    const Case cases[] = {
        {"total 12", SiteFileAction::Ignore, "the head line of a long listing"},
        {".", SiteFileAction::Ignore, "the folder itself"},
        {"..", SiteFileAction::Ignore, "the folder above"},
        {"", SiteFileAction::Ignore, "an empty line is no name"},
        {"qlx_index.htm", SiteFileAction::Keep, "the mirror holds it"},
        {"notes.txt", SiteFileAction::Keep, "the mirror holds it, whatever its prefix"},
        {"qlx_1_1.htm", SiteFileAction::Keep, "sent in this run, even when its mirror copy failed"},
        {"QLX_INDEX.HTM", SiteFileAction::Ask, "names compare with their letter case"},
        {"qlx_old.htm", SiteFileAction::Delete, "an old published file"},
        {"dummy", SiteFileAction::Delete, "the probe"},
        {"dummy.txt", SiteFileAction::Ask, "only the probe's exact name goes without a question"},
        {"dummydata", SiteFileAction::Ask, "only the probe's exact name goes without a question"},
        {"totals.txt", SiteFileAction::Ask, "\"total \" needs its blank"},
        {"index.html", SiteFileAction::Ask, "someone else's file"},
        {"qlx/../../qlx_up.htm", SiteFileAction::LeaveAlone, "a path out of the folder, whatever its prefix"},
        {"qlx_sub/qlx_1.htm", SiteFileAction::LeaveAlone, "a file of another folder"},
        {"/etc/passwd", SiteFileAction::LeaveAlone, "an absolute path"},
        {"qlx..\\..\\win.ini", SiteFileAction::LeaveAlone, "a backslash is a separator to some servers"},
        {"qlx_a.htm\rDELE x", SiteFileAction::LeaveAlone, "a CR cannot go in a command line"},
        {"qlx_a.htm\nDELE x", SiteFileAction::LeaveAlone, "nor an LF"},
        {std::string("qlx_a\0.htm", 10), SiteFileAction::LeaveAlone, "nor a NUL"},
        {"qlx_\x1b[2J.htm", SiteFileAction::Ask, "another control character: asked about, even with the prefix"},
        {"qlx_tab\t.htm", SiteFileAction::Ask, "a tab is a control character too"},
        {"qlx..htm", SiteFileAction::Delete, "two dots inside a plain name are no path"},
    };
    // VisibleName escapes the CR, LF, NUL and escape-sequence names, so a failure prints them as
    // one readable line and they cannot break the test output.
    for (const Case& c : cases)
        EXPECT_EQ(CleanUpAction(c.name, mirrored, sent), c.action) << VisibleName(c.name) << ": " << c.why;
}

// A listing with CR LF line ends is cut at CR LF only: a lone CR or LF is part of a name, never a cut
// that makes two names of one. A listing with LF alone is cut at each LF.
TEST(SiteFilesTest, ListingNamesAreCutAtTheListingsOwnLineEnd) {
    struct Case {
        const char* why;
        std::string listing;
        std::vector<std::string> names;
    };
    // The LF case shows the cut: once lines end in CR LF, the lone LF stays inside
    // "qlx_a.htm\nqlx_b.htm". A CR just before a CR LF stays at the end of its name, and an empty
    // listing yields no names at all rather than one empty name.
    const Case cases[] = {
        {"CR LF", "a.htm\r\nb.htm\r\n", {"a.htm", "b.htm"}},
        {"LF alone", "a.htm\nb.htm\n", {"a.htm", "b.htm"}},
        {"the last line without its end", "a.htm\r\nb.htm", {"a.htm", "b.htm"}},
        {"an LF inside a name", "qlx_a.htm\nqlx_b.htm\r\nc.htm\r\n", {"qlx_a.htm\nqlx_b.htm", "c.htm"}},
        {"a CR inside a name", "qlx_a\rx.htm\r\nc.htm\r\n", {"qlx_a\rx.htm", "c.htm"}},
        {"a CR at the end of a name", "qlx_a.htm\r\r\n", {"qlx_a.htm\r"}},
        {"an empty listing", "", {}},
    };
    // The reason labels each case, since the names themselves may hold control characters.
    for (const Case& c : cases) EXPECT_EQ(SiteListingNames(c.listing), c.names) << c.why;
}

TEST(SiteFilesTest, FoldersAreToldByTheLongListing) {
    const std::string listing =
        "total 24\r\n"
        "drwxr-xr-x    2 1000     1000         4096 Dec 13 04:00 qlx\r\n"
        "drwxr-xr-x    2 1000     1000         4096 Dec 13 04:00 cgi-bin\r\n"
        "-rw-r--r--    1 1000     1000          123 Dec 13 04:00 qlx_index.htm\r\n"
        "drwxr-xr-x    2 1000     1000         4096 Dec 13 04:00 my pics\r\n"
        "lrwxrwxrwx    1 1000     1000            4 Dec 13 04:00 link -> pics\r\n"
        "12-13-26  04:00AM       <DIR>          Data\r\n"
        "12-13-26  04:00AM                  512 x\r\n";
    SiteListing site;
    // The bare names come first, as NLST gives them, and the long listing mixes Unix and DOS
    // lines.
    site.AddNames("qlx\r\ncgi-bin\r\nqlx_index.htm\r\nmy pics\r\nlink\r\nData\r\nx\r\n");
    // ASSERT stops here: if the long listing is not taken, every kind check below would fail for
    // that reason alone.
    ASSERT_TRUE(site.AddLongListing(listing));
    // A link is left alone as a folder is: a store under its name writes into what it points at. "pics"
    // is no name of the site: only "my pics" ends in it, and a link points at it.
    const std::map<std::string, EntryKind> kinds = {
        {"qlx", EntryKind::Folder}, {"cgi-bin", EntryKind::Folder}, {"qlx_index.htm", EntryKind::File},
        {"my pics", EntryKind::Folder}, {"link", EntryKind::Link}, {"Data", EntryKind::Folder}, {"x", EntryKind::File}};
    for (const auto& [name, kind] : kinds) EXPECT_EQ(site.Kind(name), kind) << name;
    // "pics" occurs only after the arrow and as the tail of "my pics", so splitting at blanks or
    // taking a link's target would add it.
    EXPECT_FALSE(site.Holds("pics"));
    // There are seven names, the same as the map: "total 24" adds none, and names given by both
    // listings are merged, not counted twice.
    EXPECT_EQ(site.Names().size(), kinds.size());
    // Each name comes with the listing's own line for it, the words the log quotes.
    EXPECT_EQ(site.Line("cgi-bin"), "drwxr-xr-x    2 1000     1000         4096 Dec 13 04:00 cgi-bin");
    // A DOS line is kept whole, with its date, time and <DIR> mark.
    EXPECT_EQ(site.Line("Data"), "12-13-26  04:00AM       <DIR>          Data");
    // A link's line keeps its arrow and target.
    EXPECT_EQ(site.Line("link"), "lrwxrwxrwx    1 1000     1000            4 Dec 13 04:00 link -> pics");
}

TEST(SiteFilesTest, AFileIsSentUnderANameTheCleanUpDeletes) {
    // With empty mirror and sent sets nothing else keeps the name. The sending form of
    // "index.html" is still deleted without a question, although the first test asks about
    // "index.html" itself.
    const std::string sending = SendingName("index.html");
    EXPECT_NE(sending, "index.html");
    EXPECT_NE(sending.find("index.html"), std::string::npos);
    EXPECT_EQ(CleanUpAction(sending, {}, {}), SiteFileAction::Delete) << "a part left behind goes without a question";
}

// The temporary names never need more room than a server gives a name, and two site names never share one.
TEST(SiteFilesTest, TemporaryNamesFitWhereTheSiteNameFits) {
    struct Case {
        std::size_t length;
        const char* why;
    };
    // "qlx-sending-" is 12 bytes, so 243 + 12 = 255 while 244 + 12 = 256. From 244 bytes on, a
    // temporary name cannot hold the whole prefix and the whole site name, yet it must still fit
    // and stay distinct.
    const Case cases[] = {
        {1, "the shortest name"},
        {243, "the longest name the prefix still fits beside"},
        {244, "the shortest name the prefix would push past 255 bytes"},
        {250, "a long name"},
        {255, "the longest name a server takes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " bytes: " + c.why);
        // a and b differ only in their last byte, so a temporary name that cut the site name short
        // at its end would make the two collide, and the inequality checks below would fail.
        const std::string a = std::string(c.length - 1, 'a') + "x";
        const std::string b = std::string(c.length - 1, 'a') + "y";
        for (const std::string& temporary : {SendingName(a), AsideName(a)}) {
            EXPECT_LE(temporary.size(), MaxSiteNameBytes) << temporary;
            // rfind with position 0 only matches at the start, so this is a prefix test.
            EXPECT_EQ(temporary.rfind("qlx-", 0), 0u) << "the clean-up deletes what a cut transfer left";
            EXPECT_NE(temporary, a);
        }
        EXPECT_NE(SendingName(a), SendingName(b));
        EXPECT_NE(AsideName(a), AsideName(b));
        // The two temporary forms of one site name differ, so neither overwrites the other.
        EXPECT_NE(SendingName(a), AsideName(a));
        // The same site name always gives the same sending name.
        EXPECT_EQ(SendingName(a), SendingName(a)) << "the next upload replaces what a cut one left";
    }
    // A short name gets the whole prefix with the name unchanged after it.
    EXPECT_EQ(SendingName("qlx_index.htm"), "qlx-sending-qlx_index.htm");
    EXPECT_EQ(AsideName("qlx_index.htm"), "qlx-replaced-qlx_index.htm");
}

TEST(SiteFilesTest, ControlCharactersAreMadeVisible) {
    EXPECT_EQ(VisibleName("qlx_index.htm"), "qlx_index.htm");
    // CR, LF and tab become two-character escapes.
    EXPECT_EQ(VisibleName("a\rb\nc\td"), "a\\rb\\nc\\td");
    // ESC and DEL, which have no short escape, become a backslash, x and two lowercase hex digits.
    EXPECT_EQ(VisibleName("qlx_\x1b[2J\x7f"), "qlx_\\x1b[2J\\x7f");
    // NUL gets the hex form too, and the string is built with its length so the NUL is kept in it.
    EXPECT_EQ(VisibleName(std::string("a\0b", 3)), "a\\x00b");
    // A literal backslash is doubled, so it cannot be read as the start of an escape.
    EXPECT_EQ(VisibleName("a\\b"), "a\\\\b");
    EXPECT_EQ(VisibleName("caf\xc3\xa9.htm"), "caf\xc3\xa9.htm") << "UTF-8 letters stay as they are";
}

TEST(SiteFilesTest, OnlyNamesStartingFilelistAreSkipped) {
    // The test is a prefix match on the upper-case "FILELIST".
    EXPECT_TRUE(SkippedAtUpload("FILELIST.TXT"));
    EXPECT_TRUE(SkippedAtUpload("FILELIST"));
    // The lower-case name is sent, so the match is case-sensitive.
    EXPECT_FALSE(SkippedAtUpload("filelist.txt"));
    EXPECT_FALSE(SkippedAtUpload("FILELIS.TXT"));
}

TEST(SiteFilesTest, EntriesAndImageLinks) {
    TempDir dir;
    const std::string publish = dir.File("publish");
    const std::string pictures = dir.File("pics.v2");
    ASSERT_TRUE(MakeDirectory(publish));
    ASSERT_TRUE(MakeDirectory(pictures));
    ASSERT_TRUE(WriteWholeFile(JoinPath(pictures, "photo.jpg"), "JPEG"));
    ASSERT_TRUE(WriteWholeFile(JoinPath(pictures, "scan.jpeg"), "JPEG"));
    auto link = [&](const std::string& name, const std::string& content) {
        ASSERT_TRUE(WriteWholeFile(JoinPath(publish, name), content));
    };
    // A link file holds the path of a picture and a line end. Both CR LF and a lone LF are used,
    // so both must be trimmed.
    link("qlx1_1_1.img", JoinPath(pictures, "photo.jpg") + "\r\n");
    link("qlx1_1_2.img", JoinPath(pictures, "scan.jpeg") + "\n");
    link("qlx1_1_3.img", JoinPath(pictures, "gone.jpg") + "\r\n");
    // This link holds only a line end, and qlx1_1_5.img is never written.
    link("qlx1_1_4.img", "\r\n");

    // An entry that is not a link resolves to itself in the publish folder.
    UploadItem page = ResolveUploadItem(publish, "qlx_1_1.htm");
    EXPECT_EQ(page.SiteName, "qlx_1_1.htm");
    EXPECT_EQ(page.LocalPath, JoinPath(publish, "qlx_1_1.htm"));
    EXPECT_FALSE(page.Linked);
    EXPECT_EQ(page.Problem, "");

    // The image is read from where the link says, and keeps its own extension; the dot of the folder
    // "pics.v2" is no extension.
    UploadItem photo = ResolveUploadItem(publish, "qlx1_1_1.img");
    EXPECT_TRUE(photo.Linked);
    // The site name is the link's stem plus the extension of the target file, "qlx1_1_1" + ".jpg".
    EXPECT_EQ(photo.SiteName, "qlx1_1_1.jpg");
    EXPECT_EQ(photo.LocalPath, JoinPath(pictures, "photo.jpg"));
    EXPECT_EQ(photo.Problem, "");
    UploadItem scan = ResolveUploadItem(publish, "qlx1_1_2.img");
    // The four-letter ".jpeg" is kept whole, and the LF-only line end did not end up in the path.
    EXPECT_EQ(scan.SiteName, "qlx1_1_2.jpeg");

    // There are three broken forms: a target that does not exist, a link that names no path, and a
    // link file that does not exist.
    for (const char* broken : {"qlx1_1_3.img", "qlx1_1_4.img", "qlx1_1_5.img"}) {
        UploadItem b = ResolveUploadItem(publish, broken);
        EXPECT_NE(b.Problem, "") << broken;
        EXPECT_EQ(b.SiteName, broken) << "a broken link keeps its own name";
    }
}

}  // namespace
}  // namespace fv::testing
