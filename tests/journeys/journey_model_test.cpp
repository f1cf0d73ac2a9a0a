// The journeys' model of what a load gives back: records read with a new database's settings (the settings
// file gone, damaged or cut short) have every empty category named "Category unknown", as the program's
// own load does (its own test reads such a file through the program); and what the load of a damaged file
// may read.
#include <gtest/gtest.h>

#include "journeys/journey.h"

namespace fv::testing {
namespace {

TEST(JourneyModel, EmptyCategoriesAreNamedAsANewDatabasesSettingsNameThem) {
    struct Case {
        std::string saved, read, why;
    };
    const std::string rest = std::string(24, '\t') + "\r\n";
    const Case cases[] = {
        {"1\r\n\t\"a\"" + rest.substr(1), "1\r\n\"Category unknown\"\t\"a\"" + rest.substr(1), "an empty category"},
        {"2\r\n\"Sport\"" + rest + "\t" + rest, "2\r\n\"Sport\"" + rest + "\"Category unknown\"\t" + rest,
         "one of two records"},
        {"1\r\n\"Sport\"" + rest, "1\r\n\"Sport\"" + rest, "a record with a category keeps it"},
        {"0\r\n", "0\r\n", "no record"},
    };
    for (const Case& c : cases) EXPECT_EQ(WithCategoriesOfNewSettings(c.saved), c.read) << c.why;
}

// A record line as the writer writes it: the category, the first field, 19 empty fields, a picture, three
// empty pictures and the memo.
std::string RecordLine(const std::string& category, const std::string& field, const std::string& picture,
                       const std::string& memo) {
    const auto quoted = [](const std::string& s) { return s.empty() ? s : "\"" + s + "\""; };
    return quoted(category) + "\t" + quoted(field) + std::string(20, '\t') + quoted(picture) + "\t\t\t\t" + quoted(memo);
}

TEST(JourneyModel, APieceOfADamagedLineIsNoRecordTheFileHeld) {
    const std::string first = RecordLine("Cars", "Defender", "/pics/leaf.gif", "a memo");
    const std::string second = RecordLine("", "caf\xc3\xa9", "", "");
    const std::string written = "2\r\n" + first + "\r\n" + second + "\r\n";
    // The first line's record from its picture on, after NULs over its start.
    const std::string tail = first.substr(first.find("\"/pics"));
    const std::string piece = std::string(21, '\t') + tail;
    struct Case {
        std::string damaged, read;
        std::optional<std::size_t> notHeld;
        std::string why;
    };
    const Case cases[] = {
        {written, written, std::nullopt, "the records as written"},
        {std::string(3, '\0') + first + "\r\n" + second + "\r\n", "1\r\n" + first + "\r\n", std::nullopt,
         "the whole record after NULs over the count line"},
        {"2\r\n" + std::string(40, '\0') + tail + "\r\n" + second + "\r\n", "2\r\n" + piece + "\r\n" + second + "\r\n", 1,
         "a piece of a line after its damaged bytes read as a record"},
        {"2\r\n" + first + "\r\n" + second.substr(0, 5) + "\x01\r\n", "2\r\n" + first + "\r\n\t\"caf\"" + std::string(24, '\t') + "\r\n", 2,
         "a piece of a line before its damaged bytes read as a record"},
        {"2\r\n" + RecordLine("Cars", "Defxnder", "/pics/leaf.gif", "a memo") + "\r\n" + second + "\r\n",
         "2\r\n" + RecordLine("Cars", "Defxnder", "/pics/leaf.gif", "a memo") + "\r\n" + second + "\r\n", std::nullopt,
         "letters of noise over a record: the line reads as it stands"},
        {"2\r\n" + RecordLine("Cars", "Def\x05nder", "/pics/leaf.gif", "a memo") + "\r\n" + second + "\r\n",
         "2\r\n" + RecordLine("Cars", "Def nder", "/pics/leaf.gif", "a memo") + "\r\n" + second + "\r\n", std::nullopt,
         "a control byte of noise over a record: the whole line with a blank in its place"},
        {"2\r\n" + RecordLine("Cars", "Def\x05nder", "/pics/leaf.gif", "a memo") + "\r\n" + second + "\r\n",
         "2\r\n" + RecordLine("", "nder", "/pics/leaf.gif", "a memo") + "\r\n" + second + "\r\n", 1,
         "a control byte of noise over a record: the line's piece after it read as a record"},
        {std::string(9, '\0') + first.substr(first.find('\t')) + "\r\n" + second + "\r\n",
         "2\r\n" + first.substr(first.find('\t')) + "\r\n" + second + "\r\n", std::nullopt,
         "NULs over the count line and the first record's category: that record without it"},
        {written, "2\r\n" + first + "\r\n\"Category unknown\"" + second + "\r\n", std::nullopt,
         "an empty category named as a new database's settings name it"},
        {"2\r\n\xff" + std::string(40, '\0') + tail + "\r\n" + second + "\r\n", "2\r\n" + piece + "\r\n", std::nullopt,
         "bytes that are no UTF-8: the letters may be read as another encoding's, nothing is compared"},
    };
    for (const Case& c : cases) EXPECT_EQ(RecordNotHeld(written, c.damaged, c.read), c.notHeld) << c.why;
}

TEST(JourneyModel, AKilledPublishLeavesOnlyWholeFiles) {
    const std::string oldPage = "<HTML>the page as uploaded</HTML>", newPage = "<HTML>the page published since</HTML>";
    const std::string forcedPage = "<HTML>the page as the records make it</HTML>";
    // Before the step: the publish folder's newer page over the mirror's copy of the one at the site.
    const FileTree earlier = {{"qlx_1_1.htm", newPage}, {"qlx_1_4.htm", newPage}, {"qlx_index.htm", oldPage}};
    const FileTree mirror = {{"qlx_1_4.htm", oldPage}, {"qlx_index.htm", oldPage}};
    const FileTree forced = {{"qlx_1_1.htm", forcedPage}, {"qlx_index.htm", forcedPage}};
    struct Case {
        FileTree now;
        std::vector<std::string> notWhole;
        std::string why;
    };
    const Case cases[] = {
        {earlier, {}, "the earlier site"},
        {forced, {}, "the site a forced publish writes"},
        {{{"qlx_1_1.htm", newPage}, {"qlx_1_4.htm", oldPage}, {"qlx_index.htm", forcedPage}}, {},
         "a stale page taken from the publish folder: the mirror's copy shows"},
        {{{"qlx_1_1.htm", oldPage}, {"qlx_index.htm", oldPage}}, {"qlx_1_1.htm"},
         "old bytes the mirror never held for that page"},
        {{{"qlx_1_1.htm", newPage.substr(0, 9)}, {"qlx_index.htm", oldPage}}, {"qlx_1_1.htm"}, "a page cut short"},
        {{{"qlx_1_4.htm", oldPage.substr(0, 9)}, {"qlx_index.htm", forcedPage}}, {"qlx_1_4.htm"},
         "a mirror's page cut short"},
        {{{"notes.txt", "half"}, {"qlx_index.htm", forcedPage}}, {}, "a file no publish writes is not judged"},
    };
    for (const Case& c : cases) EXPECT_EQ(NotWholeAfterKill(earlier, mirror, forced, c.now), c.notWhole) << c.why;
}

}  // namespace
}  // namespace fv::testing
