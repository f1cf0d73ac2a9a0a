// The query check against the real SQLite ODBC driver: statements that spell a call of SQLite's loader in
// the ways its tokenizer reads differently from a careless reader (line ends, nested and unterminated
// comments, quotes with their escapes, bracketed and back-quoted names, blob literals, variables, a byte
// order mark). Each is sent through a query on a connection for reading; the library named in the call
// leaves a marker file when it is loaded, and the marker must never appear: the check either refuses the
// statement unsent, or the driver runs it and loads nothing.
#include <gtest/gtest.h>

#include <cstdlib>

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

const std::string Library = FOLIVEX_CODE_LOADING_EXTENSION;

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
    writer.Execute("select load_extension(" + CharCall(Library) + ")", &error);
    EXPECT_TRUE(Loaded()) << error;
}

TEST_F(OdbcGuardTest, NoSpellingOfTheLoaderLoadsCodeThroughTheDriver) {
    const std::string load = "load_extension(" + CharCall(Library) + ")";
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

}  // namespace
}  // namespace fv::testing
