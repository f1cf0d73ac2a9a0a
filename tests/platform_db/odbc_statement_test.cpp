// What a connection for reading lets through to its data source: one query that only reads, and table
// names that are names. Each case gives its reason; the texts are read as SQL reads them, so literals,
// quoted names and comments neither hide a statement nor cause a refusal.
#include <gtest/gtest.h>

#include "platform/db/odbc_statement.h"
#include "platform_db/query_refusals.h"

namespace fv::testing {
namespace {

TEST(OdbcStatementTest, OnlyOneQueryThatReadsIsLetThrough) {
    const RefusalCase cases[] = {
        {"select * from items", std::nullopt, "a query"},
        {"  SeLeCt name FROM items WHERE id > 10;  \r\n", std::nullopt, "any case; a ';' that ends the only statement"},
        {"-- the lamps\r\nselect * from items", std::nullopt, "a line comment before a query"},
        {"/* lamps; all */ select * from items", std::nullopt, "a block comment with a ';' before a query"},
        {"with t as (select * from items) select * from t", std::nullopt, "WITH and a SELECT"},
        {"(select 1) union (select 2)", std::nullopt, "a bracket first"},
        {"select 'drop; delete' as x, \"update\" from items", std::nullopt,
         "words and ';' inside a literal or a quoted name"},
        {"select replace(name, 'a', 'b') from items", std::nullopt, "REPLACE the text function"},
        {"select * from items -- ; delete from items", std::nullopt, "a statement inside a comment is none"},
        {"update items set name = 'x'", NotAQuery, "an update"},
        {"delete from items where id > 10", NotAQuery, "a delete"},
        {"drop table items", NotAQuery, "a drop"},
        {"insert into items values (1)", NotAQuery, "an insert"},
        {"-- select\r\ndelete from items", NotAQuery, "a comment that reads 'select' before a delete"},
        {"/* select */ delete from items", NotAQuery, "the same with a block comment"},
        {"select 1; delete from items", TwoStatements, "two statements"},
        {"select 1;; select 2", TwoStatements, "two statements after an empty one"},
        {"select 1 /* x */ ; /* y */ drop table items", TwoStatements, "comments around the ';'"},
        {"select 'a\\'' ; delete from items; -- '", TwoStatements,
         "a backslash that some data sources read as an escape: their literal ends later"},
        {"with d as (delete from items returning *) select * from d", Holds("DELETE"), "a delete inside WITH"},
        {"select * into copy from items", Holds("INTO"), "SELECT INTO makes a table"},
        {"select * from items for update", Holds("UPDATE"), "a lock is a write too"},
        {"with t as (select 1) replace into items values (1)", Holds("REPLACE"), "REPLACE the statement"},
        {"", "You must specify a Database Table to View or an SQL SELECT statement.", "nothing"},
        {" -- only a comment\r\n;", "You must specify a Database Table to View or an SQL SELECT statement.",
         "only a comment"},
    };
    ExpectQueryRefusals(cases);
}

// Functions that load code into the data source's process or touch files are refused, however their name
// is written; the name inside a literal is only text.
TEST(OdbcStatementTest, FunctionsThatLoadCodeOrTouchFilesAreRefused) {
    const RefusalCase cases[] = {
        {"select load_extension('/tmp/x.so')", Names("LOAD_EXTENSION"), "SQLite's loader"},
        {"SELECT Load_Extension('/tmp/x.so', 'init')", Names("LOAD_EXTENSION"), "any case"},
        {"select \"load_extension\"('/tmp/x.so')", Names("LOAD_EXTENSION"), "a quoted name is still called"},
        {"select [load_extension]('/tmp/x.so')", Names("LOAD_EXTENSION"), "a bracketed name"},
        {"select `load_extension`('/tmp/x.so')", Names("LOAD_EXTENSION"), "a back-quoted name"},
        {"select load_extension /* x */ ('/tmp/x.so')", Names("LOAD_EXTENSION"), "a comment before the bracket"},
        {"select name from cars where load_extension('/tmp/x.so') is null", Names("LOAD_EXTENSION"),
         "inside a condition"},
        {"select writefile('/tmp/x', 'data')", Names("WRITEFILE"), "a file written"},
        {"select readfile('/etc/passwd')", Names("READFILE"), "a file read"},
        {"select * from fsdir('/')", Names("FSDIR"), "a folder listed"},
        {"select fts3_tokenizer('simple', x'00')", Names("FTS3_TOKENIZER"), "a pointer that becomes code"},
        {"select load_file('/etc/passwd')", Names("LOAD_FILE"), "another data source's file read"},
        {"select pg_read_file('/etc/passwd')", Names("PG_READ_FILE"), "and another's"},
        {"select * from openrowset('x', 'y', 'z')", Names("OPENROWSET"), "a source opened from a query"},
        {"select blob_export(photo, '/tmp/x') from cars", Names("BLOB_EXPORT"), "the SQLite ODBC driver's writer"},
        {"select cast(\"blob_import\"('/etc/shadow') as text)", Names("BLOB_IMPORT"), "and its reader, quoted"},
        {"select 'load_extension(1)' as x from cars", std::nullopt, "the name inside a literal is text"},
        {"select extension_loaded, readfiles from cars", std::nullopt, "other names that begin the same"},
    };
    ExpectQueryRefusals(cases);
}

// An ODBC driver rewrites its escapes ('{' ... '}') before its data source reads the text, and reads only
// texts in quotes, no comments or bracketed names: a brace outside a text in quotes, in SQLite's reading
// or the driver's, is refused; one inside a text is text.
TEST(OdbcStatementTest, ABraceOutsideATextInQuotesIsRefused) {
    struct Case {
        const char* sql;
        bool refused;
        const char* reason;
    };
    const Case cases[] = {
        {"select 1{x' ,2 --'}", true, "the driver drops '{x'' and '}': SQLite would read ',2' outside the literal"},
        {"select 1 {fn abs(-3)}", true, "a scalar function escape"},
        {"select {d '2024-01-02'}", true, "a date escape"},
        {"select 1 }", true, "a closing brace alone"},
        {"select 1 as [{x]' ] ,2 --' /*}*/", true,
         "SQLite reads the braces in a bracketed name and a comment; the driver reads them outside quotes"},
        {"select 1 -- {x\n", true, "the driver knows no comments"},
        {"select 1 as `{x`", true, "nor back quotes"},
        {"select 'a\\' {x' ,2 --'}", true, "a backslash ends nothing in SQLite's literal"},
        {"select 'a{x}b', \"{c}\" from items", false, "braces inside a literal and a quoted name"},
        {"select 'it''s {x}'", false, "a doubled quote keeps the brace inside the literal"},
        {"select name from items where name like '%{%'", false, "a brace to search for"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(QueryRefusal(c.sql), c.refused ? std::optional<std::string>(BraceOutsideQuotes) : std::nullopt) << c.sql;
    }
}

// A name is a call only where a '(' follows it, after blanks and comments, as SQLite calls it: a column
// named like a function that loads code or touches files is a column, also with a comment after it, and a
// name read as a table or behind which a '.' stands is no call; the function called by any spelling is
// refused. (The kernel holds the reading process whatever the statement names.)
TEST(OdbcStatementTest, ANameIsACallOnlyWhereABracketFollowsIt) {
    const RefusalCase cases[] = {
        {"select edit, file_read, read_text, load_file from docs", std::nullopt, "columns named like functions"},
        {"select title from docs where edit = 'x' order by edit desc", std::nullopt, "in a condition and an order"},
        {"select \"edit\", [blob_export], `load_extension` from docs", std::nullopt, "quoted column names"},
        {"select d.edit from docs d join docs e on e.edit = d.edit", std::nullopt, "behind a table's name and '.'"},
        {"select edit from docs -- edit (\n", std::nullopt, "a name and a bracket inside a line comment"},
        {"select edit as \"(\" from docs", std::nullopt, "a bracket inside a quoted name"},
        {"select 'edit' || '(' from docs", std::nullopt, "a name and a bracket inside literals"},
        {"select edit(title) from docs", Names("EDIT"), "called"},
        {"select EDIT\n\t (title) from docs", Names("EDIT"), "blanks and a line end before the bracket"},
        {"select edit -- x\n(title) from docs", Names("EDIT"), "a line comment before the bracket"},
        {"select edit /* x */ /* y */(title) from docs", Names("EDIT"), "two block comments before the bracket"},
        {"select edit /* ( */ from docs", std::nullopt, "a comment right after a column's name"},
        {"select edit -- when edited\n, title from docs", std::nullopt, "a line comment after a column's name"},
        {"select pg_read_file /* /* */ */ ('/etc/passwd')", std::nullopt,
         "SQLite's comments do not nest: what follows the name is no bracket"},
        {"select edit --\r(title) from docs", Names("EDIT"),
         "to other data sources a CR ends the comment: the bracket follows"},
        {"select \"Blob_Export\" /**/ (x'00', 'f')", Names("BLOB_EXPORT"), "quoted, mixed case, a comment"},
        {"select [blob_import]\v('f')", Names("BLOB_IMPORT"), "bracketed, a vertical tab"},
        {"select `load_file`('f')", Names("LOAD_FILE"), "back-quoted"},
        {"select 'load_extension'('f')", Names("LOAD_EXTENSION"), "a literal that a bracket follows"},
        {"select edit \xEF\xBB\xBF(title) from docs", Names("EDIT"), "a byte order mark before the bracket"},
        {"select edit\xEF\xBB\xBF from docs", std::nullopt, "a byte order mark right after a name is part of it"},
        {"select utl_file.fopen('/tmp', 'x', 'r') from dual", std::nullopt, "a name behind which a '.' stands"},
        {"select * from fsdir where name = '/etc'", std::nullopt, "a table's name"},
        {"select lines_read, zipfile from docs", std::nullopt, "columns named like table functions"},
        {"select LOAD_EXTENSION('x'), Blob_Import('y')", Names("LOAD_EXTENSION"), "any case, compared in ASCII"},
    };
    ExpectQueryRefusals(cases);
}

// A backslash is an escape only for a data source (or driver) that reads it so: for SQLite a text that
// ends in a backslash ends there, and what follows it is read as SQLite reads it. For a source that may
// read backslashes the text goes on, and what the source would read is checked.
TEST(OdbcStatementTest, ABackslashEscapesOnlyWhereTheSourceReadsItSo) {
    struct Case {
        const char* sql;
        std::optional<std::string> sqlite, escaping;
        const char* reason;
    };
    const Case cases[] = {
        {"select 1 -- 'a\\' '{x}'", std::nullopt, BraceOutsideQuotes,
         "the driver knows no comments; to an escaping one the brace is outside its quotes"},
        {"select name from cars where path = 'E:\\' or note like '%{%'", std::nullopt, BraceOutsideQuotes,
         "a Windows path before a brace in a text"},
        {"select name from cars where note like '%\\_%' escape '\\' or note like '%delete%'", std::nullopt,
         Holds("DELETE"), "a LIKE escape before a word in a text"},
        {"select 'a\\' ; delete from cars; -- '", TwoStatements, TwoStatements,
         "what SQLite reads after the backslash is checked as it reads it"},
        {"select 'C:\\dir\\', name from cars", std::nullopt, std::nullopt, "a path alone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(QueryRefusal(c.sql, false), c.sqlite) << c.sql;
        EXPECT_EQ(QueryRefusal(c.sql, true), c.escaping) << c.sql;
        EXPECT_EQ(QueryRefusal(c.sql), c.escaping) << "a source not known is taken to escape: " << c.sql;
    }
}

TEST(OdbcStatementTest, ATableNameIsANameAndNothingMore) {
    struct Case {
        const char* name;
        bool accepted;
        const char* reason;
    };
    const Case cases[] = {
        {"items", true, "a plain name"},
        {" Items_2024$ ", true, "digits, '_', '$' and blanks around"},
        {"main.items", true, "a schema before it"},
        {"\"my items\"", true, "a name with a blank, in double quotes"},
        {"[my items]", true, "in square brackets"},
        {"\"main\".\"my items\"", true, "both parts quoted"},
        {"items; drop table items", false, "a second statement"},
        {"items where 1 = 1", false, "more than a name"},
        {"items -- comment", false, "a comment"},
        {"\"my\"items\"", false, "a quote inside a quoted name"},
        {"\"items", false, "an unclosed quote"},
        {"main.", false, "a '.' with nothing after it"},
        {"\"\"", false, "an empty quoted name"},
        {"(select * from items)", false, "a query in brackets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(!TableNameRefusal(c.name).has_value(), c.accepted) << c.name;
    }
    EXPECT_EQ(TableNameRefusal("a b"),
              "The Table Name must be the name of one table: letters, digits, '_' and '$', or a name in double "
              "quotes or square brackets, with a schema name and a '.' before it if need be. Nothing was sent to "
              "the data source.");
}

}  // namespace
}  // namespace fv::testing
