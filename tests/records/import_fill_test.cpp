// Rows into records: the program's own lines with the image slots, and foreign rows as the wizard maps them.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fs/files.h"
#include "records/damaged_database.h"
#include "records/import_fill.h"
#include "support/temp_dir.h"

namespace fv {
namespace {

std::vector<DatabaseRecord> ReadForeign(const std::string& bytes, const ImportMapping& m,
                                        std::vector<std::string>* missing = nullptr) {
    TextStream s(NormaliseLineEnds(bytes));
    RecordTextReader reader(s, m.Delimiter);
    std::vector<DatabaseRecord> rows;
    const ImportRoutes routes(m);
    DatabaseRecord r;
    while (ReadForeignRow(reader, m, routes, r, missing)) rows.push_back(r);
    return rows;
}

// The record saved alone in a database file and read back from it, into back.
void SaveAndLoad(const DatabaseRecord& r, DatabaseRecord& back) {
    DatabaseState db;
    db.RecordCount = 1;
    db.RecordTable[0] = r;
    TextStream saved(DatabaseText(db));
    std::int32_t count = 0;
    ASSERT_TRUE(ReadCountLine(saved, count));
    RecordTextReader reader(saved, TabDelimiter);
    ASSERT_TRUE(ReadOwnRecord(reader, back, nullptr));
}

std::string DatabaseTextOf(const DatabaseRecord& r) {
    DatabaseState db;
    db.RecordCount = 1;
    db.RecordTable[0] = r;
    return DatabaseText(db);
}

ImportMapping Mapping(std::initializer_list<const char*> mapTo, int delimiter = ',') {
    ImportMapping m;
    m.Delimiter = delimiter;
    std::size_t i = 0;
    for (const char* f : mapTo) m.MapToDB[i++] = f;
    return m;
}

TEST(ImportFill, ACategoryColumnTakesNoMappedNumber) {
    ImportMapping m = Mapping({"1", "2", "3", "4"});
    m.CategoryColumn = 3;
    auto rows = ReadForeign("a,b,Sport,d,e\r\n", m);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Category, "Sport");
    EXPECT_EQ(rows[0].Field[0], "a");
    EXPECT_EQ(rows[0].Field[1], "b");
    EXPECT_EQ(rows[0].Field[2], "d");  // source column 4 is mapped column 3
    EXPECT_EQ(rows[0].Field[3], "e");
}

TEST(ImportFill, OverflowListSendsExactlyTheNumberedColumnsToTheMemo) {
    struct Case {
        const char* overflow;
        std::string memo;
    };
    for (const Case& c : {Case{"2", "two\r\n"}, Case{"12,", ""}, Case{"1,2,", "two\r\n"}, Case{"3,2", "two\r\n"},
                          Case{"", ""}}) {
        ImportMapping m = Mapping({"1"});
        m.OverflowFields = c.overflow;
        auto rows = ReadForeign("one,two\r\n", m);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].Memo, c.memo) << c.overflow;
        EXPECT_EQ(rows[0].Field[0], "one");
    }
}

TEST(ImportFill, FixedCategoryBudgetAndExtraColumns) {
    std::string line;
    for (int i = 1; i <= 27; ++i) line += (i > 1 ? "," : "") + std::string("v") + std::to_string(i);
    for (const char* overflow : {"", "extra columns"}) {
        ImportMapping m = Mapping({"1"});
        m.FixedCategory = "Vans";
        m.OverflowFields = overflow;
        auto rows = ReadForeign(line + "\r\nnext\r\n", m);
        ASSERT_EQ(rows.size(), 2u) << overflow;
        EXPECT_EQ(rows[0].Category, "Vans");
        // 24 columns are routed; 25 to 27 reach the memo only with "extra columns".
        EXPECT_EQ(rows[0].Memo, std::string(overflow).empty() ? "" : "v25\r\nv26\r\nv27\r\n") << overflow;
        EXPECT_EQ(rows[1].Field[0], "next");
    }
    // With a category column as well, its value replaces the fixed category.
    ImportMapping both = Mapping({"1"});
    both.FixedCategory = "Vans";
    both.CategoryColumn = 2;
    EXPECT_EQ(ReadForeign("x,Cars\r\n", both)[0].Category, "Cars");
}

TEST(ImportFill, ACategoryColumnAtTheEndOfTheLineEndsTheRow) {
    ImportMapping m = Mapping({"1"});
    m.CategoryColumn = 2;
    auto rows = ReadForeign("a,Sport\r\nb,Family\r\n", m);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].Field[0], "b");
    EXPECT_EQ(rows[1].Category, "Family");
}

TEST(ImportFill, LineEndsOfEveryKindAndAnUnterminatedLastLine) {
    ImportMapping m = Mapping({"1"});
    auto rows = ReadForeign("a\nb\rc\r\nd", m);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3].Field[0], "d");
    EXPECT_EQ(NormaliseLineEnds(""), "");
}

TEST(ImportFill, ARowOverwritesEverythingOfAnEarlierRecordAtItsPlace) {
    TextStream s("new\r\n");
    RecordTextReader reader(s, ',');
    DatabaseRecord r;
    r.Field[5] = "stale";
    r.Image[2] = "stale.jpg";
    const ImportMapping m = Mapping({"1"});
    ASSERT_TRUE(ReadForeignRow(reader, m, ImportRoutes(m), r, nullptr));
    EXPECT_EQ(r.Field[0], "new");
    EXPECT_EQ(r.Field[5], "");
    EXPECT_EQ(r.Image[2], "");
}

// The program's own file: every picture stays in its slot, there or not, so that an open and a save
// give back the line as it was; the missing ones are reported.
TEST(ImportFill, PicturesOfTheProgramsOwnFileKeepTheirSlots) {
    testing::TempDir dir;
    ASSERT_TRUE(WriteWholeFile(dir.File("b.jpg"), "x"));
    ASSERT_TRUE(std::filesystem::create_directory(dir.File("folder.jpg")));
    const std::string missingPath = dir.File("a.jpg"), present = dir.File("b.jpg"), folder = dir.File("folder.jpg");
    // Images are columns 22 to 25.
    std::string line = "\"Cat\"";
    for (int i = 0; i < 20; ++i) line += "\t";
    line += "\t\"" + missingPath + "\"\t\"" + present + "\"\t\t\"" + folder + "\"\t\"memo\"\r\n";
    TextStream s(line);
    RecordTextReader reader(s, TabDelimiter);
    DatabaseRecord r;
    std::vector<std::string> missing;
    ASSERT_TRUE(ReadOwnRecord(reader, r, &missing));
    EXPECT_EQ(r.Image[0], missingPath);
    EXPECT_EQ(r.Image[1], present);
    EXPECT_EQ(r.Image[2], "");
    EXPECT_EQ(r.Image[3], folder);
    EXPECT_EQ(r.Memo, "memo");
    EXPECT_EQ(missing, (std::vector<std::string>{missingPath, folder}));  // a folder is no picture
}

TEST(ImportFill, AMissingImportedImageLetsTheNextMoveUpAndIsKept) {
    testing::TempDir dir;
    ASSERT_TRUE(WriteWholeFile(dir.File("b.jpg"), "x"));
    const std::string missingPath = dir.File("a.jpg"), present = dir.File("b.jpg");

    // Four images that exist and a fifth image column: the fifth is dropped.
    ImportMapping m = Mapping({});
    for (std::size_t i = 0; i < 5; ++i) m.CheckImage[i] = true;
    std::string row;
    for (int i = 0; i < 5; ++i) row += (i ? "," : "") + present;
    auto rows = ReadForeign(row + "\r\n", m);
    ASSERT_EQ(rows.size(), 1u);
    for (const std::string& img : rows[0].Image) EXPECT_EQ(img, present);
    EXPECT_EQ(rows[0].Memo, "");

    // Four images that exist and a missing one: no free slot, so it is kept in the memo.
    std::vector<std::string> reported;
    auto withMissing = ReadForeign(row.substr(0, row.rfind(',')) + "," + missingPath + "\r\n", m, &reported);
    EXPECT_EQ(withMissing[0].Memo, "Bad Image File:" + missingPath + "\r\n");
    EXPECT_EQ(reported, std::vector<std::string>{missingPath});
}

// An imported value holding a TAB, a line break or a double quote is stored as the record editor stores a
// typed one; raw, it would break the line of the database file and shift every later column of the reload.
TEST(ImportFill, ImportedValuesAreCleanedAsTypedOnesAre) {
    testing::TempDir dir;
    ImportMapping m = Mapping({"1", "2", "", "3"});
    m.CategoryColumn = 1;
    m.CheckImage[2] = true;
    const std::string picture = dir.File("pic\tture.jpg");
    auto rows = ReadForeign("Sp\tort,Ford\tKa,2\tdoors," + picture + ",last\r\n", m);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Category, "Sp ort");
    EXPECT_EQ(rows[0].Field[0], "Ford Ka");
    EXPECT_EQ(rows[0].Field[1], "2 doors");
    EXPECT_EQ(rows[0].Field[2], "last");
    EXPECT_EQ(rows[0].Image[0], dir.File("pic ture.jpg"));

    // ODBC values come with any characters at all.
    DatabaseRecord r;
    ImportMapping odbc = Mapping({"1", "2", "3"});
    odbc.OverflowFields = "4";
    FillFromValues({"two\r\nlines", "a\tb", "say \"hi\"\n", "to the memo\tas it is"}, odbc, ImportRoutes(odbc), r,
                   nullptr);
    EXPECT_EQ(r.Field[0], "two lines");
    EXPECT_EQ(r.Field[1], "a b");
    EXPECT_EQ(r.Field[2], "say ''hi'' ");
    // The file stores the memo's lines, and a TAB as a blank: the record shows it so from the import on.
    EXPECT_EQ(r.Memo, "to the memo as it is\r\n");

    // The same row saved and read back keeps every column in its place, and its memo as it shows.
    DatabaseRecord back;
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad(r, back));
    EXPECT_EQ(back.Field, r.Field);
    EXPECT_EQ(back.Memo, r.Memo);

    // A control character (a line holding one reads back as damaged) is a blank, in a field and the memo;
    // the memo keeps its line breaks.
    DatabaseRecord c;
    FillFromValues({"bell\x07here", "\x01", "esc\x1b", "nul\x1f\r\nnext\x0b"}, odbc, ImportRoutes(odbc), c, nullptr);
    EXPECT_EQ(c.Field[0], "bell here");
    EXPECT_EQ(c.Field[1], " ");
    EXPECT_EQ(c.Field[2], "esc ");
    EXPECT_EQ(c.Memo, "nul \r\nnext \r\n");
    EXPECT_TRUE(RecordLinesSound(DatabaseTextOf(c), true));
}

// A double quote inside a value is the value's, whichever import brings it: it is stored as two single
// quotes, as a typed one is. The text file's cell is written as a program exporting the value writes it.
TEST(ImportFill, ADoubleQuoteIsKeptAsTwoSingleQuotesByBothImports) {
    struct Case {
        std::string fileCell;
        std::optional<std::string> odbcValue;
        std::string stored;
        const char* reason;
    };
    const Case cases[] = {
        {"See \"territorial claims\"", "See \"territorial claims\"", "See ''territorial claims''",
         "quotes inside a value that is not in quotes"},
        {"\"Lamp, \"\"tall\"\" model\"", "Lamp, \"tall\" model", "Lamp, ''tall'' model",
         "doubled quotes inside a quoted value that holds the delimiter"},
        {"5\" screen", "5\" screen", "5'' screen", "a lone quote"},
        {"\"\"\"all\"\"\"", "\"all\"", "''all''", "a value that is all in quotes"},
        {"\"plain\"", "plain", "plain", "quotes that only enclose a value are not part of it"},
        {"", std::nullopt, "", "NULL is the empty text"},
        {"(null)", "(null)", "", "the text of nothing is the empty text"},
    };
    // The third column goes to the memo: the memo stores the quote as the fields do, so the text seen after
    // the import is the text a save and a load give back.
    ImportMapping m = Mapping({"1", "2"});
    m.OverflowFields = "3";
    const ImportRoutes routes(m);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The text file as the load reads it: a foreign file's quoted values are protected.
        TextStream s(NormaliseLineEnds(c.fileCell + ",next," + c.fileCell + "\r\n"));
        RecordTextReader reader(s, m.Delimiter, QuotedValues::Protected);
        DatabaseRecord fromFile;
        ASSERT_TRUE(ReadForeignRow(reader, m, routes, fromFile, nullptr));
        DatabaseRecord fromOdbc;
        FillFromValues({OdbcImportText(c.odbcValue), "next", OdbcImportText(c.odbcValue)}, m, routes, fromOdbc,
                       nullptr);
        const std::string memo = c.stored.empty() ? std::string() : c.stored + "\r\n";
        if (c.fileCell != "(null)") {
            EXPECT_EQ(fromFile.Field[0], c.stored) << c.fileCell;
            EXPECT_EQ(fromFile.Memo, memo) << c.fileCell;
        }
        EXPECT_EQ(fromOdbc.Field[0], c.stored);
        EXPECT_EQ(fromOdbc.Memo, memo);
        EXPECT_EQ(fromFile.Field[1], "next");
        EXPECT_EQ(fromOdbc.Field[1], "next");
        DatabaseRecord back;
        ASSERT_NO_FATAL_FAILURE(SaveAndLoad(fromOdbc, back));
        EXPECT_EQ(back.Memo, memo) << "after a save and a load";
    }
    // The ODBC value is held to the slot's 300 bytes before its quotes are stored, between letters, and
    // counted when it was longer.
    int shortened = 0;
    EXPECT_EQ(OdbcImportText(std::string(299, 'a') + "\"b", &shortened), std::string(299, 'a') + "\"");
    EXPECT_EQ(OdbcImportText(std::string(299, 'a') + "\xC3\xA9", &shortened), std::string(299, 'a'));
    EXPECT_EQ(OdbcImportText(std::string(300, 'a'), &shortened), std::string(300, 'a'));
    EXPECT_EQ(shortened, 2);
}

// Pages are made per listed category: after an import the list holds every category its records carry.
TEST(ImportFill, TheCategoryListTakesEveryCategoryOfTheImportedRecords) {
    struct Case {
        std::vector<std::string> list, imported, expected;
        const char* reason;
    };
    const Case cases[] = {
        {{"Sport", "Family"}, {"Lamps", "Lamps"}, {"Sport", "Family", "Lamps"}, "a new category once"},
        {{"Sport"}, {"Sport"}, {"Sport"}, "a listed one changes nothing"},
        {{"Sport", "", "Old"}, {"Lamps", "Desk"}, {"Sport", "Lamps", "Desk", "", "Old"},
         "before the entry that ends the valid part, in the order of first use"},
        {{"Sport", " "}, {"Old"}, {"Sport", "Old", " "}, "a single blank ends it too"},
        {{}, {"", " "}, {"Category unknown"}, "a record without a category gets one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        DatabaseState db;
        db.RecordTable[0].Category = "Before";  // not imported: not looked at
        for (std::size_t i = 0; i < c.imported.size(); ++i) db.RecordTable[i + 1].Category = c.imported[i];
        db.RecordCount = int(c.imported.size()) + 1;
        EXPECT_EQ(ListWithImportedCategories(c.list, db, 1, db.RecordCount), c.expected);
        for (std::size_t i = 0; i < c.imported.size(); ++i)
            EXPECT_FALSE(db.RecordTable[i + 1].Category.empty() || db.RecordTable[i + 1].Category == " ");
    }
}

// The wizard maps column n to field n by default, also for columns the query does not have: those fill
// nothing, so a field that a column of the query fills keeps its value.
TEST(ImportFill, AColumnTheQueryDoesNotHaveBlanksNoField) {
    ImportMapping m = Mapping({"20", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16",
                               "17", "18", "19", "20"});
    m.CheckImage[21] = true;
    DatabaseRecord r;
    FillFromValues({"Lamp", "40", "tall"}, m, ImportRoutes(m), r, nullptr);
    EXPECT_EQ(r.Field[19], "Lamp");
    EXPECT_EQ(r.Field[1], "40");
    EXPECT_EQ(r.Field[2], "tall");
    EXPECT_EQ(r.Image, (std::array<std::string, 4>{}));
    // The same row from a text file, where the line's end ends the row.
    auto rows = ReadForeign("Lamp,40,tall\r\n", m);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Field, r.Field);
}

TEST(ImportFill, OdbcValuesAreRoutedByPosition) {
    ImportMapping m = Mapping({"2", "1"});
    m.CategoryColumn = 3;
    DatabaseRecord r;
    FillFromValues({"a", "b", "Sport", "", "e"}, m, ImportRoutes(m), r, nullptr);
    EXPECT_EQ(r.Field[1], "a");
    EXPECT_EQ(r.Field[0], "b");
    EXPECT_EQ(r.Category, "Sport");
    // Columns beyond the budget go to the memo when not empty.
    std::vector<std::string> many(27, "");
    many[26] = "last";
    const ImportMapping none = Mapping({});
    FillFromValues(many, none, ImportRoutes(none), r, nullptr);
    EXPECT_EQ(r.Memo, "last\r\n");
}

// However many memo pieces or extra columns a line holds, the memo keeps the data model's 4999 bytes, and
// the cut does not split a character; a memo within the limit is untouched.
TEST(ImportFill, TheMemoIsHeldToItsLimit) {
    const std::string piece = "\xC3\xA9" + std::string(398, 'y');  // 400 bytes, a two-byte character first
    std::string pieces;
    for (int i = 0; i < 15; ++i) pieces += "\t" + piece;
    struct Case {
        const char* why;
        std::string own;  // a line of the program's own file
        std::size_t memo;
    };
    const Case cases[] = {
        {"15 pieces of 400 bytes and their line breaks", std::string(25, '\t') + pieces.substr(1) + "\r\n", 4999},
        {"a two-byte character across the limit", std::string(25, '\t') + std::string(4998, 'z') + "\xC3\xA9\r\n",
         4998},
        {"one piece of 4999 bytes, within the limit", std::string(25, '\t') + std::string(4999, 'z') + "\r\n", 4999},
    };
    for (const Case& c : cases) {
        TextStream s(c.own);
        RecordTextReader reader(s, TabDelimiter);
        DatabaseRecord r;
        ASSERT_TRUE(ReadOwnRecord(reader, r, nullptr)) << c.why;
        EXPECT_EQ(r.Memo.size(), c.memo) << c.why;
    }

    ImportMapping m = Mapping({"1"});
    m.OverflowFields = "extra columns";
    std::string row = "a";
    for (int i = 0; i < 40; ++i) row += "," + piece;  // 24 go to no field, 16 are extra columns
    auto rows = ReadForeign(row + "\r\n", m);
    ASSERT_EQ(rows.size(), 1u);
    // Pieces of 400 bytes and CR LF: 12 whole ones (4824 bytes), then 175 bytes of the next, whose first
    // character is whole.
    EXPECT_EQ(rows[0].Memo.size(), 4999u);
    EXPECT_EQ(rows[0].Memo.substr(4824, 2), "\xC3\xA9");

    DatabaseRecord fromValues;
    std::vector<std::string> values(25, "v");
    for (int i = 0; i < 30; ++i) values.push_back(piece);
    FillFromValues(values, m, ImportRoutes(m), fromValues, nullptr);
    EXPECT_EQ(fromValues.Memo.size(), 4999u);
}

// A memo cut at its limit keeps no half of a line break nor of a letter, however the memo was filled (extra
// columns of a row, a double quote made two single quotes, the columns of a query, typing), and the saved
// file reads it back as it is.
TEST(ImportFill, TheMemoCutAtItsLimitSplitsNoLineBreakNorLetterAndReadsBackTheSame) {
    const std::string e3 = "\xE2\x82\xAC";
    // A row of 25 columns, then extra columns for the memo: "p" and the last value.
    auto row = [](const std::string& last) {
        ImportMapping m = Mapping({"1"});
        m.OverflowFields = "extra columns";
        std::string line = "a";
        for (int i = 0; i < 24; ++i) line += ",n";
        TextStream s(NormaliseLineEnds(line + ",p," + last + "\r\n"));
        RecordTextReader reader(s, ',', QuotedValues::Protected);
        DatabaseRecord r;
        EXPECT_TRUE(ReadForeignRow(reader, m, ImportRoutes(m), r, nullptr));
        return r;
    };
    auto query = [](const std::string& last) {
        ImportMapping m = Mapping({"1"});
        std::vector<std::string> values(25, "v");
        values.push_back("p");
        values.push_back(last);
        DatabaseRecord r;
        FillFromValues(values, m, ImportRoutes(m), r, nullptr);
        return r;
    };
    auto typed = [](const std::string& memo) {
        DatabaseRecord r;
        r.Memo = CleanMemoText(memo);
        return r;
    };
    struct Case {
        const char* why;
        DatabaseRecord got;
        std::string memo;
    };
    // "p" CR LF is 3 bytes: a last value of 4995 bytes puts its CR at the memo's 4999th byte, its LF past it.
    const std::string q4995(4995, 'q');
    const Case cases[] = {
        {"a row's extra columns, the cut between CR and LF", row(q4995), "p\r\n" + q4995},
        {"a query's further columns, the cut between CR and LF", query(q4995), "p\r\n" + q4995},
        {"a double quote made two single quotes moves the CR to the limit", row("r\"" + std::string(4992, 'q')),
         "p\r\nr''" + std::string(4992, 'q')},
        {"a letter of three bytes across the limit", row(q4995 + e3), "p\r\n" + q4995},
        {"a letter of three bytes across the limit, from a query", query(q4995 + e3), "p\r\n" + q4995},
        {"a typed memo, the cut between CR and LF", typed(std::string(4998, 'm') + "\r\nnext"), std::string(4998, 'm')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got.Memo, c.memo) << c.why;
        DatabaseRecord back;
        SaveAndLoad(c.got, back);
        EXPECT_EQ(back.Memo, c.got.Memo) << c.why;
        EXPECT_EQ(back.Field[0], c.got.Field[0]) << c.why;
    }
    // Within the limit, a memo ending in a line break keeps it whole.
    EXPECT_EQ(MemoWithinLimit(std::string(4997, 'm') + "\r\n"), std::string(4997, 'm') + "\r\n");
}

// Every limit a text meets on its way in cuts between two characters: a letter of two, three or four
// bytes that the limit would split is left out whole, and an import counts each value it shortened.
TEST(ImportFill, EveryLimitCutsBetweenLetters) {
    const std::string e2 = "\xC3\xA9", e3 = "\xE2\x82\xAC", e4 = "\xF0\x9D\x84\x9E";
    const std::string x299(299, 'x'), x298(298, 'x');
    const std::string tabs24(24, '\t');
    // The value the first field of a foreign row (mapped to field 1) gets, and how many values were cut.
    auto foreign = [](const std::string& line, const std::string& overflow = "") {
        ImportMapping m = Mapping({"1", ""});
        m.OverflowFields = overflow;
        TextStream s(NormaliseLineEnds(line));
        RecordTextReader reader(s, ',', QuotedValues::Protected);
        DatabaseRecord r;
        int shortened = 0;
        EXPECT_TRUE(ReadForeignRow(reader, m, ImportRoutes(m), r, nullptr, &shortened));
        return std::pair{r, shortened};
    };
    auto own = [](const std::string& line) {
        TextStream s(line);
        RecordTextReader reader(s, TabDelimiter);
        DatabaseRecord r;
        EXPECT_TRUE(ReadOwnRecord(reader, r, nullptr));
        return r;
    };
    auto slot = [](const std::string& bytes, QuotedValues quoted) {
        TextStream s(bytes);
        RecordTextReader reader(s, quoted == QuotedValues::Protected ? ',' : TabDelimiter, quoted);
        std::string value = reader.ReadSlot();
        return std::pair{value, reader.Cut};
    };
    struct Case {
        const char* where;
        std::string got;
        std::string expected;
    };
    const Case cases[] = {
        {"own file, a field", own("\"C\"\t" + x299 + e2 + "\t\r\n").Field[0], x299},
        {"own file, a quoted field", own("\"C\"\t\"" + x298 + e3 + "\"\t\r\n").Field[0], x298},
        {"own file, the category", own(x298 + e4 + "\t\r\n").Category, x298},
        {"own file, a letter that fits whole", own("\"" + x298 + e2 + "\"\t\r\n").Category, x298 + e2},
        {"own file, the memo", own(std::string(25, '\t') + std::string(4997, 'm') + e3 + "\r\n").Memo, std::string(4997, 'm')},
        {"the reader, own rule", slot(x299 + e2 + "\tnext", QuotedValues::Dropped).first, x299},
        {"the reader, a foreign quoted value", slot("\"" + x299 + e2 + "\",next", QuotedValues::Protected).first, x299},
        {"the reader, a foreign plain value", slot(x298 + e4 + ",next", QuotedValues::Protected).first, x298},
        {"an import, a field", foreign(x299 + e2 + ",b\r\n").first.Field[0], x299},
        {"an import, a quote made two before the limit", foreign(std::string(297, 'x') + "\"" + e2 + ",b\r\n").first.Field[0],
         std::string(297, 'x') + "''"},
        {"an import, a value sent to the memo", foreign("a," + x299 + e2 + "\r\n", "2").first.Memo, x299 + "\r\n"},
        {"a typed value", CleanSlotText(x298 + "\"" + e2), x298 + "''"},
        {"a typed memo", CleanMemoText(std::string(4998, 'm') + e2), std::string(4998, 'm')},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.where;

    // A line read to a limit leaves a letter the limit would split for the next read.
    TextStream line(x299 + e2 + "\r\nnext\r\n");
    EXPECT_EQ(ReadTextLine(line, 300), x299);
    EXPECT_EQ(ReadTextLine(line, 300), e2);
    EXPECT_EQ(ReadTextLine(line, 300), "next");

    // The reader tells a cut value from a whole one.
    EXPECT_TRUE(slot(x299 + e2 + "\t", QuotedValues::Dropped).second);
    EXPECT_FALSE(slot(x298 + e2 + "\t", QuotedValues::Dropped).second);
    // An import counts each value it shortened: the field, the category and the memo of a row.
    ImportMapping m = Mapping({"1"});
    m.CategoryColumn = 2;
    m.OverflowFields = "extra columns";
    TextStream s(x299 + e2 + "," + x299 + e3 + "," + tabs24 + "\r\n");
    RecordTextReader reader(s, ',', QuotedValues::Protected);
    DatabaseRecord r;
    int shortened = 0;
    ASSERT_TRUE(ReadForeignRow(reader, m, ImportRoutes(m), r, nullptr, &shortened));
    EXPECT_EQ(r.Field[0], x299);
    EXPECT_EQ(r.Category, x299);
    EXPECT_EQ(shortened, 2);
    EXPECT_EQ(foreign("a,b\r\n").second, 0);
    EXPECT_EQ(foreign(x299 + e2 + ",b\r\n").second, 1);
    EXPECT_EQ(foreign(std::string(5100, 'y') + "," + std::string(5100, 'z') + "\r\n", "extra columns").second, 1);
    // The words the user reads.
    EXPECT_EQ(ShortenedValuesMessage(1),
              "1 imported value was longer than its place in a record (300 bytes for a field, the category, a "
              "picture's path or a column sent to the memo, 4999 for the whole memo), so it has been shortened.");
    EXPECT_EQ(ShortenedValuesMessage(3).substr(0, 58), "3 imported values were longer than their places in a recor");
}

// A file whose line ends are all CR LF, its last line's too, is taken as it is, without a copy; a file of
// the same lines with other line ends is made into the same text, and its rows read the same records.
TEST(ImportFill, TextWithCrLfEverywhereIsTakenAsItIsAndOthersAreMadeTheSame) {
    struct Case {
        const char* why;
        std::string crLf;                 // the text with CR LF line ends
        std::vector<std::string> others;  // the same lines with other line ends
    };
    const std::string longLine(100, 'x');  // beyond a short string's own storage, so a copy would show
    const Case cases[] = {
        {"one line", longLine + ",b\r\n", {longLine + ",b\n", longLine + ",b\r", longLine + ",b"}},
        {"lines of every kind",
         longLine + "\r\nb,c\r\nd\r\n",
         {longLine + "\nb,c\rd\r\n", longLine + "\rb,c\r\nd", longLine + "\r\nb,c\nd\n"}},
        {"a line break in a quoted value",
         "a,\"b\r\nc\"\r\n" + longLine + "\r\n",
         {"a,\"b\nc\"\n" + longLine, "a,\"b\rc\"\r" + longLine + "\r", "a,\"b\r\nc\"\n" + longLine + "\r\n"}},
        {"empty lines", "\r\n\r\n" + longLine + "\r\n", {"\n\n" + longLine, "\r\r" + longLine + "\n", "\r\n\n" + longLine}},
    };
    for (const Case& c : cases) {
        std::string bytes = c.crLf;
        const char* const storage = bytes.data();
        const std::string taken = NormaliseLineEnds(std::move(bytes));
        EXPECT_EQ(taken, c.crLf) << c.why;
        EXPECT_EQ(taken.data(), storage) << c.why << ": copied";
        ImportMapping m = Mapping({"1", "2"});
        const std::vector<DatabaseRecord> records = ReadForeign(c.crLf, m);
        for (const std::string& other : c.others) {
            EXPECT_EQ(NormaliseLineEnds(other), c.crLf) << c.why;
            const std::vector<DatabaseRecord> read = ReadForeign(other, m);
            ASSERT_EQ(read.size(), records.size()) << c.why;
            for (std::size_t k = 0; k < read.size(); ++k) {
                EXPECT_EQ(read[k].Field[0], records[k].Field[0]) << c.why;
                EXPECT_EQ(read[k].Field[1], records[k].Field[1]) << c.why;
            }
        }
    }
}

}  // namespace
}  // namespace fv
