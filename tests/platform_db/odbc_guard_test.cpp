// The query check against the real SQLite ODBC driver: statements that spell a call of SQLite's loader in
// the ways its tokenizer reads differently from a careless reader (line ends, nested and unterminated
// comments, quotes with their escapes, bracketed and back-quoted names, blob literals, variables, a byte
// order mark). Each is sent through a query on a connection for reading; the library named in the call
// leaves a marker file when it is loaded, and the marker must never appear: the check either refuses the
// statement unsent, or the driver runs it and loads nothing. Then the driver's own rewriting of escapes and
// its functions that write and read files, and views of the source that call them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/db/odbc.h"
#include "platform/db/odbc_statement.h"
#include "platform/fs/files.h"
#include "support/test_odbc.h"

namespace fv::testing {
namespace {

class OdbcGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        FOLIVEX_REQUIRE_ODBC(odbc);
        odbc.Run(FixtureSql());
        marker = odbc.Database() + ".loaded";
        ASSERT_EQ(::setenv("FOLIVEX_LOADED_MARKER", marker.c_str(), 1), 0);
        std::string error;
        ASSERT_TRUE(reader.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading)) << error;
    }
    void TearDown() override { ::unsetenv("FOLIVEX_LOADED_MARKER"); }

    // The loaded library's marker, removed again so that each statement is judged on its own.
    bool Loaded() {
        const bool loaded = PathExistsOnDisk(marker);
        RemoveFile(marker);
        return loaded;
    }

    TestOdbc odbc;
    OdbcConnection reader;
    std::string marker;
};

const std::string GuardLibrary = FOLIVEX_CODE_LOADING_EXTENSION;

// SQL's char() of the text: a call that names its path without a quote in it.
std::string CharCall(const std::string& text) {
    std::string out = "char(";
    for (unsigned char c : text) out += (out.size() > 5 ? "," : "") + std::to_string(int(c));
    return out + ")";
}

// The harness sees a load: the same call below the check does load the library through this driver.
TEST_F(OdbcGuardTest, TheLibraryLeavesItsMarkerWhenTheDriverLoadsIt) {
    std::string error;
    OdbcConnection writer;
    ASSERT_TRUE(writer.Connect(TestDataSource, "", "", &error)) << error;
    writer.Execute("select load_extension(" + CharCall(GuardLibrary) + ")", &error);
    EXPECT_TRUE(Loaded()) << error;
}

TEST_F(OdbcGuardTest, NoSpellingOfTheLoaderLoadsCodeThroughTheDriver) {
    const std::string load = "load_extension(" + CharCall(GuardLibrary) + ")";
    enum class Check { Refuses, Passes };
    struct Case {
        std::string sql;
        Check check;
        std::optional<std::string> value;  // for a statement that passes: the first value the driver gives
        const char* reason;
    };
    const Case cases[] = {
        {"SELECT 1 --\r'\n," + load + " --'", Check::Refuses, {},
         "a line comment ends at LF only: the quote after the CR is inside it"},
        {"SELECT 1 --\r\n," + load, Check::Refuses, {}, "CR LF ends a line comment"},
        {"SELECT 1 --\r," + load, Check::Refuses, {},
         "SQLite's line comment goes on past a lone CR; other data sources end it there"},
        {"SELECT 1 -- \n," + load, Check::Refuses, {}, "LF ends a line comment"},
        {"SELECT 1 /* /* */ ," + load + " -- */", Check::Refuses, {},
         "block comments do not nest: the first */ ends the comment"},
        {"SELECT 1 /* ," + load, Check::Passes, "1", "an unterminated block comment runs to the end"},
        {"SELECT 1 /*/ ," + load + " */", Check::Passes, "1", "the '*' that opens a comment does not close it"},
        {"SELECT 1 /* ' */ ," + load + " -- '", Check::Refuses, {}, "a quote inside a comment opens nothing"},
        {"SELECT 'a'' ," + load + " --'", Check::Passes, "a' ," + load + " --",
         "a doubled quote stays inside the literal"},
        {"SELECT 'a\\' ," + load + " --'", Check::Refuses, {}, "a backslash escapes nothing"},
        {"SELECT '--', " + load, Check::Refuses, {}, "a comment opener inside a literal is text"},
        {"SELECT 1 AS \"a\"\" ," + load + " --\"", Check::Passes, "1", "a doubled double quote stays in the name"},
        {"SELECT 1 AS \"a'\" ," + load + " --'", Check::Refuses, {}, "a single quote inside a quoted name"},
        {"SELECT 1 AS [a'] ," + load + " --']", Check::Refuses, {},
         "a bracketed name ends at the first ]: the quote inside opens nothing"},
        {"SELECT 1 AS [a ," + load + " --]", Check::Refuses, {},
         "to SQLite everything up to the ] is a name; to other data sources '[' is an operator"},
        {"SELECT 1 AS [a -- ]\n", Check::Passes, "1", "a comment opener inside a bracketed name is part of it"},
        {"SELECT 1 AS `a'` ," + load + " --'", Check::Refuses, {}, "a single quote inside a back-quoted name"},
        {"SELECT 1 AS `a`` ," + load + " --`", Check::Passes, "1", "a doubled back quote stays in the name"},
        {"SELECT x'41', 'x'' ," + load + " --'", Check::Passes, "A", "a blob literal and a literal after it"},
        {"SELECT x'41''' ," + load + " --'", Check::Refuses, {}, "a blob literal ends at its quote"},
        {"SELECT " + load, Check::Refuses, {}, "the path built by char()"},
        {"SELECT " + CharCall("load_extension"), Check::Passes, "load_extension",
         "the loader's name built by char() is only text"},
        {"SELECT\v" + load, Check::Refuses, {}, "a vertical tab is a blank"},
        {"SELECT \xEF\xBB\xBF" + load, Check::Refuses, {}, "a byte order mark is a blank"},
        {"SELECT $a(') ," + load + " --'", Check::Refuses, {},
         "a variable with a bracket runs to the ')': the quote inside opens nothing"},
        {"SELECT :a::b, " + load, Check::Refuses, {}, "a variable with '::'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Loaded();
        const std::optional<std::string> refusal = QueryRefusal(c.sql);
        OdbcQuery q;
        std::string error;
        const bool opened = q.Open(reader, c.sql, &error);
        EXPECT_FALSE(Loaded()) << "the library was loaded by: " << c.sql;
        if (c.check == Check::Refuses) {
            EXPECT_TRUE(refusal.has_value()) << c.sql;
            EXPECT_FALSE(opened);
            EXPECT_NE(error.find("Nothing was sent to the data source."), std::string::npos) << error;
        } else {
            EXPECT_EQ(refusal, std::nullopt) << c.sql;
            EXPECT_TRUE(opened) << c.sql << ": " << error;
            if (opened) {
                EXPECT_EQ(q.Value(0), c.value);
            }
        }
    }
}

// The SQLite ODBC driver rewrites its escapes before SQLite reads the text, and brings functions of its
// own that write and read files. Each statement goes through a query on a connection for reading: it must
// be refused unsent with its words, and nothing may happen: no library loaded, no file written, the data
// source's bytes unchanged, and no byte of a secret file in the answer.
// The places a statement of the table names: the library, the data source, a file to be written and a
// secret file, put in for their keys.
struct Places {
    std::string source;
    std::string Fill(std::string sql) const {
        const std::pair<std::string, std::string> places[] = {
            {"LOAD", "load_extension(" + CharCall(GuardLibrary) + ")"}, {"LIBRARY", GuardLibrary}, {"SOURCE", source},
            {"WRITTEN", Written()}, {"SECRET", Secret()}};
        for (const auto& [key, value] : places)
            for (std::size_t at = sql.find(key); at != std::string::npos; at = sql.find(key, at + value.size()))
                sql.replace(at, key.size(), value);
        return sql;
    }
    std::string Written() const { return source + ".written"; }
    // A file of the user's outside the source's folder (the folder's own files hold its journals).
    std::string Secret() const {
        const std::string folder = source.substr(0, source.rfind('/'));
        return folder + ".secret";
    }
};

const char* const GuardSecretBytes = "folivex-secret-3f9c1e";
const char* const EscapeWords = "holds a '{' or '}' outside a text in quotes";
const char* const FunctionWords = "a function that loads program code or reads or writes files";
const char* const NotAQueryWords = "must begin with SELECT or WITH";

// Below the check each spelling does what it spells: the driver drops the escape and SQLite loads the
// library, and the driver's functions write files. The refusals below are refusals of real things.
TEST_F(OdbcGuardTest, BelowTheCheckTheDriverRewritesEscapesAndItsFunctionsWriteFiles) {
    const Places place{odbc.Database()};
    std::string error;
    OdbcConnection writer;
    ASSERT_TRUE(writer.Connect(TestDataSource, "", "", &error)) << error;
    for (const char* sql : {"SELECT 1{x' ,LOAD --'}", "SELECT 1 AS [{x]' ] ,LOAD --' /*}*/"}) {
        Loaded();
        writer.Execute(place.Fill(sql), &error);
        EXPECT_TRUE(Loaded()) << sql << ": " << error;
    }
    writer.Execute(place.Fill("SELECT blob_export(x'41', 'WRITTEN')"), &error);
    EXPECT_EQ(ReadWholeFile(place.Written()), std::optional<std::string>("A")) << error;
    RemoveFile(place.Written());
}

TEST_F(OdbcGuardTest, NoEscapeAndNoFunctionOfTheDriverLoadsCodeOrTouchesAFile) {
    const Places place{odbc.Database()};
    ASSERT_TRUE(WriteWholeFile(place.Secret(), GuardSecretBytes));
    struct Case {
        std::string sql;
        const char* words;
        const char* reason;
    };
    const Case cases[] = {
        {"SELECT 1{x' ,LOAD --'}", EscapeWords,
         "the driver drops '{' with its word up to the first blank, and the '}': SQLite reads the call"},
        {"SELECT 1{fn' ,LOAD --'}", EscapeWords, "the same with the word of a function escape"},
        {"SELECT 1 {x' ,LOAD --'}", EscapeWords, "a blank before the brace"},
        {"SELECT 1{x'\t,LOAD --'}", EscapeWords, "a TAB ends the escape's word too"},
        {"SELECT 1{x' ,load_extension('LIBRARY') --'}", EscapeWords, "the path in quotes"},
        {"SELECT 1 AS [{x]' ] ,LOAD --' /*}*/", EscapeWords,
         "braces that SQLite reads in a bracketed name and a comment, and the driver outside any quotes"},
        {"SELECT {fn LOAD}", EscapeWords, "the function escape itself"},
        {"SELECT 1 {fn blob_export(x'41', 'WRITTEN')}", EscapeWords, "the driver's writer in an escape"},
        {"SELECT LOAD", FunctionWords, "SQLite's loader"},
        {"SELECT blob_export(x'00', 'SOURCE')", FunctionWords, "the data source written over"},
        {"SELECT blob_export(name, 'WRITTEN') FROM cars", FunctionWords, "any file the user may write"},
        {"SELECT \"blob_export\" /* c */ (x'41', 'WRITTEN')", FunctionWords, "quoted, a comment before the '('"},
        {"SELECT [BLOB_EXPORT](x'41', 'WRITTEN')", FunctionWords, "bracketed, upper case"},
        {"SELECT CAST(blob_import('SECRET') AS TEXT)", FunctionWords, "a file read into the answer"},
        {"SELECT `blob_import`('SECRET')", FunctionWords, "back-quoted"},
        {"SELECT readfile('SECRET')", FunctionWords, "SQLite's shell reader, were it there"},
        {"SELECT writefile('WRITTEN', 'x')", FunctionWords, "its writer"},
        {"SELECT edit('x', 'WRITTEN')", FunctionWords, "its editor"},
        {"ATTACH 'WRITTEN' AS other", NotAQueryWords, "ATTACH creates the file"},
        {"SELECT 1; ATTACH 'WRITTEN' AS other", "holds a second statement", "ATTACH behind a query"},
    };
    const std::string before = ReadWholeFile(odbc.Database()).value();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const std::string sql = place.Fill(c.sql);
        Loaded();
        const std::optional<std::string> refusal = QueryRefusal(sql);
        EXPECT_TRUE(refusal.has_value()) << c.sql;
        OdbcQuery q;
        std::string error;
        const bool opened = q.Open(reader, sql, &error);
        EXPECT_FALSE(opened) << c.sql;
        EXPECT_NE(error.find(c.words), std::string::npos) << error;
        EXPECT_EQ(error, refusal.value_or("(no refusal)"));
        EXPECT_FALSE(Loaded()) << "the library was loaded by: " << c.sql;
        EXPECT_FALSE(PathExistsOnDisk(place.Written())) << "a file was written by: " << c.sql;
        RemoveFile(place.Written());
        EXPECT_TRUE(ReadWholeFile(odbc.Database()).value() == before) << "the data source was changed by: " << c.sql;
        for (q.First(); !q.Eof(); q.Next())
            for (int col = 0; col < q.ColumnCount(); ++col)
                EXPECT_EQ(q.Value(col).value_or("").find(GuardSecretBytes), std::string::npos)
                    << "the secret file came back from: " << c.sql;
        EXPECT_EQ(error.find(GuardSecretBytes), std::string::npos) << c.sql;
    }
    reader.Disconnect();
    EXPECT_TRUE(ReadWholeFile(odbc.Database()).value() == before);
    RemoveFile(place.Secret());
}

// A view calls its functions whenever it is read: a source a user was sent may hold one that writes. The
// source is read, as the sqlite3 shell reads it, and the reading process writes nothing: the driver's writer
// finds no file it may make.
TEST_F(OdbcGuardTest, AViewOfTheSourceThatWritesWritesNothing) {
    const Places place{odbc.Database()};
    reader.Disconnect();
    odbc.Run(place.Fill("CREATE VIEW exporter AS SELECT blob_export(x'41', 'WRITTEN') AS a;"
                        "CREATE VIEW Outer_View AS SELECT a FROM \"EXPORTER\";"
                        "CREATE VIEW names AS SELECT name FROM cars WHERE name IS NOT NULL"));
    const std::string before = ReadWholeFile(odbc.Database()).value();
    std::string error;
    ASSERT_TRUE(reader.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading)) << error;
    for (const char* sql : {"select * from outer_view", "select * from exporter", "select count(*) from names"}) {
        OdbcQuery q;
        q.Open(reader, sql, &error);
        EXPECT_FALSE(PathExistsOnDisk(place.Written())) << sql;
        EXPECT_TRUE(ReadWholeFile(odbc.Database()).value() == before) << sql;
    }
    OdbcQuery q;
    ASSERT_TRUE(q.Open(reader, "select count(*) from names", &error)) << error;
    EXPECT_EQ(q.Value(0), "3");

    // On a connection of the driver's defaults the view does write.
    OdbcConnection writer;
    ASSERT_TRUE(writer.Connect(TestDataSource, "", "", &error)) << error;
    writer.Execute("select * from outer_view", &error);
    EXPECT_TRUE(PathExistsOnDisk(place.Written())) << error;
    RemoveFile(place.Written());
}

// Braces inside a text are text: the driver leaves them, and the query reads what it says.
TEST_F(OdbcGuardTest, APlainQueryWithBracesInItsTextsStillRuns) {
    OdbcQuery q;
    std::string error;
    ASSERT_TRUE(q.Open(reader, "select 'a{x' || '}b', \"{y}\" from (select 1 as \"{y}\") -- x", &error)) << error;
    EXPECT_EQ(q.Value(0), "a{x}b");
    EXPECT_EQ(q.Value(1), "1");
    ASSERT_TRUE(q.Open(reader, "select name from cars where name not like '%{%' order by name", &error)) << error;
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.Value(0), "Defender");
}

}  // namespace
}  // namespace fv::testing
