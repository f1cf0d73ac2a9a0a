// A source's own schema against the real SQLite ODBC driver. A source a user was sent may define objects
// that call the driver's functions which write and read files, or SQLite's loader: a generated column, a
// CHECK, a DEFAULT, an expression index, a trigger, a view or a chain of views (made here by rewriting the
// catalog, as the shell refuses some of them). However a query names the object, nothing may happen: no
// file written, no library loaded, the source's bytes unchanged, no byte of a secret file read, and the
// source refused with the object's name. Ordinary sources, with columns named like those functions and
// texts that end in a backslash, are read.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/odbc.h"
#include "platform/fs/files.h"
#include "support/test_odbc.h"
#include "platform_db/query_refusals.h"

namespace fv::testing {
namespace {

const char* const SecretBytes = "folivex-secret-8d2a47";

const char* const Base =
    "CREATE TABLE t(a INT); INSERT INTO t VALUES (1);"
    "CREATE TABLE \"t\"\"x\"(a INT); INSERT INTO \"t\"\"x\" VALUES (2);"
    "CREATE INDEX i ON t(a);"
    "CREATE VIEW v AS SELECT a FROM t;"
    "CREATE VIEW \"v\"\"x\" AS SELECT a FROM t;"
    "CREATE VIEW v2 AS SELECT * FROM v;"
    "CREATE VIEW v3 AS SELECT * FROM v2";

class OdbcSchemaTest : public ::testing::Test {
protected:
    void SetUp() override {
        FOLIVEX_REQUIRE_ODBC(odbc);
        marker = odbc.Database() + ".loaded";
        ASSERT_EQ(::setenv("FOLIVEX_LOADED_MARKER", marker.c_str(), 1), 0);
        ASSERT_TRUE(WriteWholeFile(Secret(), SecretBytes));
    }
    void TearDown() override {
        ::unsetenv("FOLIVEX_LOADED_MARKER");
        RemoveFile(Secret());
        RemoveFile(Written());
    }
    std::string Written() const { return odbc.Database() + ".written"; }
    std::string Secret() const { return odbc.Database() + ".secret"; }

    // A new source built by the statements.
    void Fresh(const std::string& script) {
        RemoveFile(odbc.Database());
        odbc.Run(script);
    }
    // The base source of the schema cases (a trigger's ';' is inside its statement).
    void FreshBase() {
        Fresh(Base);
        OdbcConnection writer;
        std::string error;
        ASSERT_TRUE(writer.Connect(TestDataSource, "", "", &error)) << error;
        ASSERT_TRUE(writer.Execute("CREATE TRIGGER tr AFTER INSERT ON t BEGIN SELECT 1; END", &error)) << error;
    }

    // Gives the object its new definition in the catalog, and tells every connection that the schema
    // changed, as a source edited by another program would.
    void Rewrite(const std::string& name, const std::string& sql) { RewriteAs(name, Literal(sql)); }
    // The same with the definition given as an SQL expression (a text stored as bytes, say).
    void RewriteAs(const std::string& name, const std::string& expression) {
        OdbcConnection writer;
        std::string error;
        ASSERT_TRUE(writer.Connect(TestDataSource, "", "", &error)) << error;
        ASSERT_TRUE(writer.Execute("PRAGMA writable_schema = ON", &error)) << error;
        ASSERT_TRUE(writer.Execute("UPDATE sqlite_master SET sql = " + expression + " WHERE name = " + Literal(name),
                                   &error))
            << error;
        OdbcQuery version;
        ASSERT_TRUE(version.Open(writer, "select schema_version from pragma_schema_version", &error)) << error;
        const int next = std::stoi(version.Value(0).value()) + 1;
        ASSERT_TRUE(writer.Execute("PRAGMA schema_version = " + std::to_string(next), &error)) << error;
    }

    static std::string Literal(const std::string& text) {
        std::string out = "'";
        for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
        return out + "'";
    }

    TestOdbc odbc;
    std::string marker;
};

std::string Replaced(std::string text, const std::string& key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// The ways a query names an object: plainly (where the name is plain), in single, double, square and back
// quotes with a quote inside doubled, and behind the schema's name.
std::vector<std::string> Spellings(const std::string& name) {
    auto quoted = [&](char open, char close) {
        std::string out(1, open);
        for (char c : name) out += c == close ? std::string(2, c) : std::string(1, c);
        return out + close;
    };
    std::vector<std::string> out;
    if (name.find('"') == std::string::npos) out.push_back(name);
    out.push_back(quoted('\'', '\''));
    out.push_back(quoted('"', '"'));
    out.push_back("[" + name + "]");
    out.push_back(quoted('`', '`'));
    out.push_back("main." + quoted('"', '"'));
    return out;
}


// Below the check the fixture is real: on a connection of the driver's defaults, a generated column made by
// rewriting the catalog writes its file when its table is read.
TEST_F(OdbcSchemaTest, BelowTheCheckAGeneratedColumnWritesAFileWhenItsTableIsRead) {
    FreshBase();
    Rewrite("t", "CREATE TABLE t(a INT, b AS (blob_export(x'41', '" + Written() + "')))");
    OdbcConnection writer;
    std::string error;
    ASSERT_TRUE(writer.Connect(TestDataSource, "", "", &error)) << error;
    OdbcQuery q;
    q.Open(writer, "select * from 't'", &error);
    EXPECT_EQ(ReadWholeFile(Written()), std::optional<std::string>("A")) << error;
}

TEST_F(OdbcSchemaTest, NoObjectOfTheSourceThatCallsAFileOrCodeFunctionRunsOnARead) {
    struct Kind {
        const char* object;  // the object given a new definition
        const char* type;
        const char* sql;     // its definition; CALL stands for the call
        const char* read;    // the object the queries read
    };
    const Kind kinds[] = {
        {"t", "table", "CREATE TABLE t(a INT, b AS (CALL))", "t"},
        {"t", "table", "CREATE TABLE t(a INT, b AS (CALL) STORED)", "t"},
        {"t", "table", "CREATE TABLE t(a INT CHECK ((CALL) IS NOT NULL))", "t"},
        {"t", "table", "CREATE TABLE t(a INT, b DEFAULT (CALL))", "t"},
        {"t\"x", "table", "CREATE TABLE \"t\"\"x\"(a INT, b AS (CALL))", "t\"x"},
        {"i", "index", "CREATE INDEX i ON t((CALL))", "t"},
        {"tr", "trigger", "CREATE TRIGGER tr AFTER INSERT ON t BEGIN SELECT CALL; END", "t"},
        {"v", "view", "CREATE VIEW v AS SELECT a, CALL AS b FROM t", "v"},
        {"v\"x", "view", "CREATE VIEW \"v\"\"x\" AS SELECT a, CALL AS b FROM t", "v\"x"},
        {"v", "view", "CREATE VIEW v AS SELECT a, UPPER(CALL) AS b FROM t", "v3"},
        {"v", "view", "CREATE VIEW v AS SELECT a, /* x */ CALL AS b FROM t", "v2"},
    };
    struct Call {
        const char* name;
        std::string text;
    };
    const Call calls[] = {
        {"BLOB_EXPORT", "blob_export(x'41', '" + Written() + "')"},
        {"BLOB_EXPORT", "Blob_Export -- x\n(x'00', '" + odbc.Database() + "')"},
        {"BLOB_IMPORT", "CAST(\"blob_import\" /* x */ ('" + Secret() + "') AS TEXT)"},
        {"LOAD_EXTENSION", "LOAD_EXTENSION('" + std::string(FOLIVEX_CODE_LOADING_EXTENSION) + "')"},
    };
    for (const Kind& kind : kinds) {
        for (const Call& call : calls) {
            const std::string sql = Replaced(kind.sql, "CALL", call.text);
            SCOPED_TRACE(sql);
            FreshBase();
            // Connected while the source was harmless; the definition changes behind the connection.
            OdbcConnection reader;
            std::string error;
            ASSERT_TRUE(reader.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading)) << error;
            Rewrite(kind.object, sql);
            const std::string before = ReadWholeFile(odbc.Database()).value();
            const std::string refusal = DefinitionCalls(kind.type, kind.object, call.name);
            const std::string unreadable = "The data source cannot be read: its definitions could not be read to "
                                           "check them. [HY000] [SQLite]malformed database schema (" +
                                           std::string(kind.object) + ")";
            for (const std::string& name : Spellings(kind.read)) {
                for (const std::string& query :
                     {"select * from " + name, "select count(*) from " + name + " where 1"}) {
                    OdbcQuery q;
                    error.clear();
                    EXPECT_FALSE(q.Open(reader, query, &error)) << query;
                    // SQLite, reading changed definitions with untrusted schemas, may refuse them itself.
                    EXPECT_TRUE(error == refusal || error.rfind(unreadable, 0) == 0) << query << ": " << error;
                    EXPECT_FALSE(PathExistsOnDisk(Written())) << "a file was written by: " << query;
                    EXPECT_FALSE(PathExistsOnDisk(marker)) << "the library was loaded by: " << query;
                    EXPECT_EQ(error.find(SecretBytes), std::string::npos);
                    EXPECT_EQ(q.RecordCount(), 0);
                    EXPECT_TRUE(ReadWholeFile(odbc.Database()).value() == before) << "the source changed: " << query;
                }
            }
            reader.Disconnect();
            // A new connection for reading refuses the source as it connects, with the object's name.
            OdbcConnection again;
            error.clear();
            EXPECT_FALSE(again.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading));
            // SQLite refuses some of them itself (the loader in a generated column or an index).
            EXPECT_TRUE(error == refusal || error.rfind(unreadable, 0) == 0) << error;
            if (std::string(call.name) == "BLOB_EXPORT") {
                EXPECT_EQ(error, refusal) << "the driver's writer is read, and named";
            }
            if (again.Connected()) {
                OdbcQuery q;
                q.Open(again, "select * from " + Spellings(kind.read).front(), &error);
            }
            EXPECT_FALSE(PathExistsOnDisk(Written()));
            EXPECT_FALSE(PathExistsOnDisk(marker));
            EXPECT_TRUE(ReadWholeFile(odbc.Database()).value() == before);
        }
    }
}

// SQLite reads a definition stored as bytes as the text those bytes spell, to its first zero byte; the
// check reads the same text, not the driver's rendering of bytes.
TEST_F(OdbcSchemaTest, ADefinitionStoredAsBytesIsCheckedAsTheTextSQLiteReads) {
    const std::string sql = "CREATE TABLE t(a INT, b AS (blob_export(x'41', '" + Written() + "')))";
    struct Stored {
        std::string expression;
        const char* reason;
    };
    const Stored stored[] = {
        {"CAST(" + Literal(sql) + " AS BLOB)", "the statement's bytes"},
        {"CAST(" + Literal(sql) + " || char(0) || 'x' AS BLOB)", "a zero byte and more after them"},
    };
    const std::string refusal = DefinitionCalls("table", "t", "BLOB_EXPORT");
    for (const Stored& s : stored) {
        SCOPED_TRACE(s.reason);
        FreshBase();
        OdbcConnection reader;
        std::string error;
        ASSERT_TRUE(reader.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading)) << error;
        RewriteAs("t", s.expression);
        const std::string before = ReadWholeFile(odbc.Database()).value();
        OdbcQuery q;
        EXPECT_FALSE(q.Open(reader, "select * from t", &error));
        // SQLite, reading changed definitions with untrusted schemas, may refuse them itself.
        EXPECT_TRUE(error == refusal || error.rfind("The data source cannot be read: its definitions could not be "
                                                    "read to check them.", 0) == 0)
            << error;
        reader.Disconnect();
        OdbcConnection again;
        error.clear();
        EXPECT_FALSE(again.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading));
        EXPECT_EQ(error, refusal);
        if (again.Connected()) q.Open(again, "select * from t", &error);
        EXPECT_FALSE(PathExistsOnDisk(Written()));
        EXPECT_TRUE(ReadWholeFile(odbc.Database()).value() == before);
    }
}

// Ordinary sources and queries are read: columns named like the functions, texts with braces, function
// names and Windows paths, joins, and views without such calls.
TEST_F(OdbcSchemaTest, OrdinaryQueriesOfOrdinarySourcesAreRead) {
    Fresh("CREATE TABLE docs(id INTEGER PRIMARY KEY, title TEXT, edit TEXT, file_read TEXT, read_text TEXT, "
          "load_file TEXT, path TEXT, note TEXT);"
          "INSERT INTO docs VALUES (1, 'Plan', 'v2', 'r', 't', 'l', 'E:\\', 'has {braces}');"
          "INSERT INTO docs VALUES (2, 'Memo', 'v1', NULL, NULL, NULL, 'C:\\Users\\x\\', 'blob_export(x) _ delete');"
          "CREATE TABLE owners(doc INTEGER, name TEXT);"
          "INSERT INTO owners VALUES (1, 'Ann');"
          "CREATE INDEX docs_edit ON docs(edit, lower(title));"
          "CREATE VIEW titles AS SELECT title, edit FROM docs WHERE note NOT LIKE '%load_extension(%';"
          "CREATE VIEW titled AS SELECT * FROM titles ORDER BY edit");
    OdbcConnection reader;
    std::string error;
    ASSERT_TRUE(reader.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading)) << error;
    struct Case {
        const char* sql;
        int rows;
        std::optional<std::string> first;
        const char* reason;
    };
    const Case cases[] = {
        {"SELECT * FROM docs", 2, "1", "a table with columns named like functions"},
        {"SELECT title FROM docs ORDER BY edit", 2, "Memo", "a column named edit in the order"},
        {"SELECT edit, file_read, read_text, load_file FROM docs WHERE id = 1", 1, "v2", "those columns named"},
        {"SELECT \"edit\" FROM \"docs\" WHERE [edit] = 'v1'", 1, "v1", "quoted"},
        {"SELECT title FROM docs WHERE path = 'E:\\' OR note LIKE '%{%'", 1, "Plan",
         "a Windows path before a brace in a text"},
        {"SELECT title FROM docs WHERE note LIKE '%\\_%' ESCAPE '\\' OR note LIKE '%delete%'", 1, "Memo",
         "a LIKE escape before a word in a text"},
        {"SELECT 'blob_export(' || title || ')' FROM docs WHERE id = 2", 1, "blob_export(Memo)",
         "a function's name inside a text"},
        {"SELECT d.title, o.name FROM docs d JOIN owners o ON o.doc = d.id", 1, "Plan", "a join"},
        {"SELECT * FROM titled", 2, "Memo", "a view of a view without such calls"},
        {"SELECT title FROM titles t LEFT JOIN owners o ON o.name = t.edit", 2, "Plan", "a view in a join"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        OdbcQuery q;
        error.clear();
        ASSERT_TRUE(q.Open(reader, c.sql, &error)) << c.sql << ": " << error;
        EXPECT_EQ(q.RecordCount(), c.rows) << c.sql;
        EXPECT_EQ(q.Value(0), c.first) << c.sql;
    }
    EXPECT_FALSE(reader.BackslashEscapes()) << "SQLite takes no backslash for an escape";
}

// A data source naming a database file that does not exist is not made by a reading: the file stays
// missing.
TEST_F(OdbcSchemaTest, ReadingASourceWhoseFileIsMissingDoesNotCreateIt) {
    RemoveFile(odbc.Database());
    OdbcConnection reader;
    std::string error;
    const bool connected = reader.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading);
    if (connected) {
        OdbcQuery q;
        q.Open(reader, "select 1", &error);
    }
    reader.Disconnect();
    EXPECT_FALSE(PathExistsOnDisk(odbc.Database())) << error;
}

// A rollback journal beside a source, left by a writer that stopped, is played back by SQLite on the first
// read: the source is rewritten, and the other journal it names is deleted, whatever file that is. Such a
// source is not read: the journal, the source and the named file stay as they were.
TEST_F(OdbcSchemaTest, ASourceWithAJournalLeftByAStoppedWriterIsNotRead) {
    Fresh("CREATE TABLE t(a INT); INSERT INTO t VALUES (7)");
    const std::string victim = odbc.Database() + ".victim";
    const std::string journal = odbc.Database() + "-journal";
    ASSERT_TRUE(WriteWholeFile(victim, "precious"));
    const std::string before = ReadWholeFile(odbc.Database()).value();
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    const std::string magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    // A header of no pages for a source of its present size, in a sector of its own, and the name of the
    // journal of a transaction over several files, which SQLite deletes after the playback.
    std::string bytes = magic + u32(0) + u32(0) + u32(std::uint32_t(before.size() / 4096)) + u32(512) + u32(4096);
    bytes.resize(512, '\0');
    std::uint32_t sum = 0;
    for (char c : victim) sum += static_cast<unsigned char>(c);
    bytes += u32(0x40000000 / 4096 + 1) + victim + u32(std::uint32_t(victim.size())) + u32(sum) + magic;
    ASSERT_TRUE(WriteWholeFile(journal, bytes));
    OdbcConnection reader;
    std::string error;
    EXPECT_FALSE(reader.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading));
    EXPECT_EQ(error, "The data source cannot be read: a journal of changes that were never finished lies beside "
                     "its database file (" + journal + "). Reading the source would undo those changes in it. Open "
                     "it once with the program that wrote it. Nothing was read from the data source.");
    if (reader.Connected()) {
        OdbcQuery q;
        q.Open(reader, "select * from t", &error);
    }
    reader.Disconnect();
    EXPECT_EQ(ReadWholeFile(victim), std::optional<std::string>("precious")) << "the file the journal names";
    EXPECT_EQ(ReadWholeFile(journal), std::optional<std::string>(bytes));
    EXPECT_TRUE(ReadWholeFile(odbc.Database()).value() == before);
    RemoveFile(victim);
    RemoveFile(journal);
    // A journal that is empty, or whose header is zeroed (as some journal modes leave it), is no reason.
    for (const std::string& kept : {std::string(), std::string(512, '\0')}) {
        ASSERT_TRUE(WriteWholeFile(journal, kept));
        OdbcConnection ordinary;
        ASSERT_TRUE(ordinary.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading)) << error;
        OdbcQuery q;
        ASSERT_TRUE(q.Open(ordinary, "select a from t", &error)) << error;
        EXPECT_EQ(q.Value(0), "7");
    }
    RemoveFile(journal);
}

// A user name or password that a connection string would have to quote, or cannot hold, still connects for
// reading to the data source named (the SQLite driver asks for neither): a ';' in it adds no key of its own,
// such as another database file.
TEST_F(OdbcSchemaTest, ANameOrPasswordWithTheConnectionStringsSignsStillConnects) {
    const std::string other = odbc.Database() + ".other";
    Fresh("CREATE TABLE t(a INT); INSERT INTO t VALUES (8)");
    ASSERT_TRUE(std::filesystem::copy_file(odbc.Database(), other, std::filesystem::copy_options::overwrite_existing));
    Fresh("CREATE TABLE t(a INT); INSERT INTO t VALUES (7)");
    const std::string elsewhere = "x;Database=" + other;
    for (const char* password : {"plain", "a;b=c", "{x}", " blank ", "close}brace", elsewhere.c_str()}) {
        SCOPED_TRACE(password);
        OdbcConnection reader;
        std::string error;
        ASSERT_TRUE(reader.Connect(TestDataSource, "user;1", password, &error, OdbcAccess::Reading)) << error;
        OdbcQuery q;
        ASSERT_TRUE(q.Open(reader, "select a from t", &error)) << error;
        EXPECT_EQ(q.Value(0), "7");
    }
}

}  // namespace
}  // namespace fv::testing
