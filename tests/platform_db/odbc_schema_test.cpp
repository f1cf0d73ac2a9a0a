// A source's own schema against the real SQLite ODBC driver. A source a user was sent may define objects
// that call the driver's functions which write and read files, or SQLite's loader: a generated column, a
// CHECK, a DEFAULT, an expression index, a trigger, a view or a chain of views (made here by rewriting the
// catalog, as the shell refuses some of them). However a query names the object, nothing may happen: no
// file written, no library loaded, the source's bytes unchanged, and no byte of a file outside the
// source's folder read. Ordinary sources, with columns named like those functions and
// texts that end in a backslash, are read.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/odbc.h"
#include "platform/fs/files.h"
#include "support/test_odbc.h"
#include "platform_db/query_refusals.h"
#include "platform_db/reading_fixtures.h"

namespace fv::testing {
namespace {

const char* const SchemaSecretBytes = "folivex-secret-8d2a47";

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
        ASSERT_TRUE(WriteWholeFile(Secret(), SchemaSecretBytes));
    }
    void TearDown() override {
        ::unsetenv("FOLIVEX_LOADED_MARKER");
        RemoveFile(Secret());
        RemoveFile(Written());
    }
    std::string Written() const { return odbc.Database() + ".written"; }
    // A file of the user's outside the source's folder (the folder's own files hold its journals).
    std::string Secret() const {
        const std::string folder = odbc.Database().substr(0, odbc.Database().rfind('/'));
        return folder + ".secret";
    }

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

// Whatever a source's own definitions call (a generated column, a CHECK or DEFAULT, an index's expression,
// a trigger, a view), and however a query names the object, the reading writes no file, loads no library,
// reads no other file and leaves the source as it was: the reading process may do none of these.
TEST_F(OdbcSchemaTest, NoObjectOfTheSourceThatCallsAFileOrCodeFunctionWritesLoadsOrReadsAFile) {
    struct Kind {
        const char* object;  // the object given a new definition
        const char* sql;     // its definition; CALL stands for the call
        const char* read;    // the object the queries read
    };
    const Kind kinds[] = {
        {"t", "CREATE TABLE t(a INT, b AS (CALL))", "t"},
        {"t", "CREATE TABLE t(a INT, b AS (CALL) STORED)", "t"},
        {"t", "CREATE TABLE t(a INT CHECK ((CALL) IS NOT NULL))", "t"},
        {"t", "CREATE TABLE t(a INT, b DEFAULT (CALL))", "t"},
        {"t\"x", "CREATE TABLE \"t\"\"x\"(a INT, b AS (CALL))", "t\"x"},
        {"i", "CREATE INDEX i ON t((CALL))", "t"},
        {"tr", "CREATE TRIGGER tr AFTER INSERT ON t BEGIN SELECT CALL; END", "t"},
        {"v", "CREATE VIEW v AS SELECT a, CALL AS b FROM t", "v"},
        {"v\"x", "CREATE VIEW \"v\"\"x\" AS SELECT a, CALL AS b FROM t", "v\"x"},
        {"v", "CREATE VIEW v AS SELECT a, UPPER(CALL) AS b FROM t", "v3"},
        {"v", "CREATE VIEW v AS SELECT a, /* x */ CALL AS b FROM t", "v2"},
    };
    const std::string calls[] = {
        "blob_export(x'41', '" + Written() + "')",
        "Blob_Export -- x\n(x'00', '" + odbc.Database() + "')",
        "CAST(\"blob_import\" /* x */ ('" + Secret() + "') AS TEXT)",
        "LOAD_EXTENSION('" + std::string(FOLIVEX_CODE_LOADING_EXTENSION) + "')",
    };
    auto holds = [&](OdbcQuery& q, const std::string& error, const std::string& before, const std::string& what) {
        EXPECT_FALSE(PathExistsOnDisk(Written())) << "a file was written by: " << what;
        EXPECT_FALSE(PathExistsOnDisk(marker)) << "the library was loaded by: " << what;
        EXPECT_EQ(error.find(SchemaSecretBytes), std::string::npos) << what;
        for (q.First(); !q.Eof(); q.Next())
            for (int c = 0; c < q.ColumnCount(); ++c)
                EXPECT_EQ(q.Value(c).value_or("").find(SchemaSecretBytes), std::string::npos) << "read a file: " << what;
        EXPECT_TRUE(ReadWholeFile(odbc.Database()).value() == before) << "the source changed: " << what;
    };
    for (const Kind& kind : kinds) {
        for (const std::string& call : calls) {
            const std::string sql = Replaced(kind.sql, "CALL", call);
            SCOPED_TRACE(sql);
            FreshBase();
            // Connected while the source was harmless; the definition changes behind the connection.
            OdbcConnection reader;
            std::string error;
            ASSERT_TRUE(reader.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading)) << error;
            Rewrite(kind.object, sql);
            const std::string before = ReadWholeFile(odbc.Database()).value();
            for (const std::string& name : Spellings(kind.read)) {
                for (const std::string& query :
                     {"select * from " + name, "select count(*) from " + name + " where 1"}) {
                    OdbcQuery q;
                    error.clear();
                    q.Open(reader, query, &error);
                    holds(q, error, before, query);
                }
            }
            reader.Disconnect();
            // A new connection for reading, made after the change.
            OdbcConnection again;
            error.clear();
            OdbcQuery q;
            if (again.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading))
                q.Open(again, "select * from " + Spellings(kind.read).front(), &error);
            holds(q, error, before, "a new connection");
        }
    }
}

// SQLite reads a definition stored as bytes as the text those bytes spell, to its first zero byte; such a
// definition holds no more than one stored as text.
TEST_F(OdbcSchemaTest, ADefinitionStoredAsBytesWritesNothing) {
    const std::string sql = "CREATE TABLE t(a INT, b AS (blob_export(x'41', '" + Written() + "')))";
    struct Stored {
        std::string expression;
        const char* reason;
    };
    const Stored stored[] = {
        {"CAST(" + Literal(sql) + " AS BLOB)", "the statement's bytes"},
        {"CAST(" + Literal(sql) + " || char(0) || 'x' AS BLOB)", "a zero byte and more after them"},
    };
    for (const Stored& s : stored) {
        SCOPED_TRACE(s.reason);
        FreshBase();
        OdbcConnection reader;
        std::string error;
        ASSERT_TRUE(reader.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading)) << error;
        RewriteAs("t", s.expression);
        const std::string before = ReadWholeFile(odbc.Database()).value();
        OdbcQuery q;
        q.Open(reader, "select * from t", &error);
        reader.Disconnect();
        OdbcConnection again;
        if (again.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading)) q.Open(again, "select * from t", &error);
        EXPECT_FALSE(PathExistsOnDisk(Written())) << error;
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

// A source that SQLite cannot read without writing it (a rollback journal a writer left when it stopped,
// whose playback rewrites the source and deletes the other journal it names; a write-ahead log that a
// writer left uncheckpointed) is refused with words that say so, or read without a change: the reading
// process may not write, so SQLite cannot play back or recover anything. Whatever the data source's spelling
// of the file (its path, a link to it, a file: URI), every file beside it stays as it was.
TEST_F(OdbcSchemaTest, ASourceThatCannotBeReadWithoutWritingStaysAsItWas) {
    const std::string folder = std::filesystem::path(odbc.Database()).parent_path().string();
    const std::string link = folder + "/link.sqlite";
    std::filesystem::create_symlink(odbc.Database(), link);
    const std::string refusal = "The data source cannot be read without changing it";
    struct Spelling {
        std::string database;
        const char* reason;
    };
    const Spelling spellings[] = {
        {odbc.Database(), "the file's path"},
        {link, "a link to the file"},
        {"file:" + odbc.Database(), "a file: URI"},
    };
    const std::string victim = odbc.Database() + ".victim";
    auto hotJournal = [&] {
        Fresh("CREATE TABLE t(a INT); INSERT INTO t VALUES (7)");
        LeaveHotJournal(odbc.Database(), victim);
    };
    auto walPending = [&] {
        Fresh("CREATE TABLE t(a INT); INSERT INTO t VALUES (7)");
        LeavePendingLog(odbc.Database(), "INSERT INTO t VALUES (8)");
    };
    struct Case {
        std::function<void()> make;
        std::vector<std::string> rows;  // what a reading that is not refused must give
        const char* reason;
    };
    const Case cases[] = {{hotJournal, {"7"}, "a journal to play back"}, {walPending, {"7", "8"}, "a pending log"}};
    for (const Case& c : cases) {
        for (const Spelling& spelling : spellings) {
            SCOPED_TRACE(std::string(c.reason) + ", " + spelling.reason);
            NameDatabaseAs(odbc.Database());
            c.make();
            NameDatabaseAs(spelling.database);
            const auto before = FolderBytes(folder);
            OdbcConnection reader;
            std::string error;
            if (reader.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading)) {
                OdbcQuery q;
                ASSERT_TRUE(q.Open(reader, "select a from t order by a", &error)) << error;
                std::vector<std::string> rows;
                for (q.First(); !q.Eof(); q.Next()) rows.push_back(q.Value(0).value_or("NULL"));
                EXPECT_EQ(rows, c.rows);
            } else {
                EXPECT_EQ(error.rfind(refusal, 0), 0u) << error;
            }
            reader.Disconnect();
            EXPECT_TRUE(FolderBytes(folder) == before) << "a file beside the source changed";
            for (const char* side : {"-journal", "-wal", "-shm", ".victim"}) RemoveFile(odbc.Database() + side);
        }
    }
    NameDatabaseAs(odbc.Database());
    // The rollback journal is refused, whatever the spelling: SQLite would have to play it back.
    hotJournal();
    for (const Spelling& spelling : spellings) {
        NameDatabaseAs(spelling.database);
        OdbcConnection reader;
        std::string error;
        EXPECT_FALSE(reader.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading)) << spelling.reason;
        EXPECT_EQ(error.rfind(refusal, 0), 0u) << error;
    }
    NameDatabaseAs(odbc.Database());
    RemoveFile(odbc.Database() + "-journal");
    // A journal that is empty, or whose header is zeroed (as some journal modes leave it), is no reason.
    for (const std::string& kept : {std::string(), std::string(512, '\0')}) {
        ASSERT_TRUE(WriteWholeFile(odbc.Database() + "-journal", kept));
        OdbcConnection ordinary;
        std::string error;
        ASSERT_TRUE(ordinary.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading)) << error;
        OdbcQuery q;
        ASSERT_TRUE(q.Open(ordinary, "select a from t", &error)) << error;
        EXPECT_EQ(q.Value(0), "7");
    }
    RemoveFile(odbc.Database() + "-journal");
    RemoveFile(link);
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
