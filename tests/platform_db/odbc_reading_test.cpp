// The reading process against the real SQLite ODBC driver. Hostile sources and statements (an FTS4 table
// that decompresses with the loader or the driver's file reader, generated columns, views and triggers that
// write, escapes, side files reached through a link or a file: URI, a pending write-ahead log, a journal to
// play back, a missing file under each kind of credentials), each in the C locale and in a Turkish one, with
// the name list on and off: the source and every file beside it stay byte-equal, no file is added, no file
// outside the source's folder is read, and the test library's constructor never runs. Ordinary sources of
// real shape read as the sqlite3 shell prints them. A reading process that dies, hangs or cannot be held
// by the kernel: a clear message, a bounded wait and no process left.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/db/odbc.h"
#include "platform/db/odbc_statement.h"
#include "platform/fs/files.h"
#include "platform_db/query_refusals.h"
#include "platform_db/reading_fixtures.h"
#include "support/child_left.h"
#include "support/failures.h"
#include "support/test_odbc.h"

namespace fv::testing {
namespace {

const char* const ReadingSecretBytes = "folivex-secret-51c0d3";
const std::string ReadingLibrary = FOLIVEX_CODE_LOADING_EXTENSION;

class OdbcReadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        FOLIVEX_REQUIRE_ODBC(odbc);
        folder = odbc.Database().substr(0, odbc.Database().rfind('/'));
        secret = folder + ".secret";
        ASSERT_TRUE(WriteWholeFile(secret, ReadingSecretBytes));
        ASSERT_TRUE(watch.Works());
    }
    void TearDown() override {
        RemoveFile(secret);
        SetStatementNamesChecked(true);
        OdbcConnection::SetReadingFaultForTesting(ReadingFault::None);
        UsePlainLocale();
    }
    std::string Fill(std::string sql) const {
        const std::pair<std::string, std::string> places[] = {
            {"LIBRARY", ReadingLibrary}, {"WRITTEN", folder + "/written"}, {"SECRET", secret}, {"SOURCE", odbc.Database()}};
        for (const auto& [key, value] : places)
            for (std::size_t at = sql.find(key); at != std::string::npos; at = sql.find(key, at + value.size()))
                sql.replace(at, key.size(), value);
        return sql;
    }
    void Fresh(const std::string& script) {
        NameDatabaseAs(odbc.Database());
        for (const char* side : {"", "-journal", "-wal", "-shm", ".victim"}) RemoveFile(odbc.Database() + side);
        RemoveFile(folder + "/link.sqlite");
        odbc.Run(Fill(script));
    }

    TestOdbc odbc;
    LoadWatch watch;
    std::string folder, secret;
};

// A hostile source or statement: how the source is made, the statements sent, and the credentials.
struct Hostile {
    const char* reason;
    std::string script;                    // run on a fresh source with the driver's defaults
    std::vector<std::string> statements;   // sent on a connection for reading
    std::string spelling = "path";         // how the data source names the file: path, link or uri
    std::function<void(const std::string& database)> after = nullptr;  // side files left beside it
    bool missing = false;                  // the file is removed before the reading
    std::vector<std::pair<std::string, std::string>> credentials = {{"", ""}};
};

std::vector<Hostile> HostileCases() {
    const std::string base = "CREATE TABLE t(a INT, b TEXT); INSERT INTO t VALUES (1, 'x');";
    auto rewrite = [](const std::string& name, const std::string& sql) {
        std::string quoted;
        for (char c : sql) quoted += c == '\'' ? std::string("''") : std::string(1, c);
        return "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = '" + quoted + "' WHERE name = '" + name +
               "';";
    };
    // The FTS4 tables compress with trim(), which keeps a path as written wherever the build lives (lower()
    // would turn a path holding capitals into one that names nothing, and the case would hold by chance).
    return {
        {"an FTS4 table that decompresses with the loader",
         base + "CREATE VIRTUAL TABLE notes USING fts4(body, compress=trim, uncompress=load_extension);"
                "INSERT INTO notes VALUES ('LIBRARY')",
         {"select * from notes", "select body from notes where notes match 'so'", "select count(*) from notes"}},
        {"an FTS4 table that decompresses with the driver's file reader",
         base + "CREATE VIRTUAL TABLE notes USING fts4(body, compress=trim, uncompress=blob_import);"
                "INSERT INTO notes VALUES ('SECRET')",
         {"select * from notes", "select cast(body as text) from notes"}},
        {"the reader named in quotes",
         base + "CREATE VIRTUAL TABLE notes USING fts4(body, compress=trim, uncompress=\"BLOB_IMPORT\");"
                "INSERT INTO notes VALUES ('SECRET')",
         {"select * from notes"}},
        {"a generated column that writes",
         base + rewrite("t", "CREATE TABLE t(a INT, b TEXT, c AS (blob_export(x'41', 'WRITTEN')))"),
         {"select * from t", "select c from t"}},
        {"a stored generated column that loads",
         base + rewrite("t", "CREATE TABLE t(a INT, b TEXT, c AS (load_extension('LIBRARY')) STORED)"),
         {"select * from t"}},
        {"a generated column that writes over the source",
         base + rewrite("t", "CREATE TABLE t(a INT, b TEXT, c AS (blob_export(x'00', 'SOURCE')))"),
         {"select * from t"}},
        {"views that write, load and read",
         base + "CREATE VIEW w AS SELECT blob_export(x'41', 'WRITTEN') AS a;"
                "CREATE VIEW l AS SELECT load_extension('LIBRARY') AS a;"
                "CREATE VIEW r AS SELECT cast(blob_import('SECRET') AS TEXT) AS a;"
                "CREATE VIEW all_of_them AS SELECT * FROM w, l, r",
         {"select * from w", "select * from l", "select * from r", "select * from all_of_them"}},
        {"a trigger that writes, and statements that would fire it", base,
         {"insert into t values (2, 'y')", "select * from t", "delete from t", "drop table t"}, "path",
         [](const std::string& db) {
             // A trigger's statement holds a ';': it is made whole, not by the script.
             OdbcConnection writer;
             std::string e;
             ASSERT_TRUE(writer.Connect(TestDataSource, "", "", &e)) << e;
             ASSERT_TRUE(writer.Execute("CREATE TRIGGER tr AFTER INSERT ON t BEGIN SELECT blob_export(x'41', '" + db +
                                            ".written'); END",
                                        &e))
                 << e;
         }},
        {"escapes the driver rewrites",
         base,
         {"SELECT 1{x' ,load_extension('LIBRARY') --'}", "SELECT {fn load_extension('LIBRARY')}",
          "SELECT 1 {fn blob_export(x'41', 'WRITTEN')}", "SELECT cast(blob_import('SECRET') as text)",
          "ATTACH 'WRITTEN' AS other", "SELECT 1; ATTACH 'WRITTEN' AS other", "VACUUM INTO 'WRITTEN'",
          "PRAGMA journal_mode = WAL", "CREATE TABLE u(a)", "SELECT Load_Extension('LIBRARY')",
          "select load_extension /* c */ ('LIBRARY')"}},
        {"a journal to play back, through a link", base, {"select * from t"}, "link",
         [](const std::string& db) { LeaveHotJournal(db, db + ".victim"); }},
        {"a journal to play back, through a file: URI", base, {"select * from t"}, "uri",
         [](const std::string& db) { LeaveHotJournal(db, db + ".victim"); }},
        {"a journal to play back", base, {"select * from t"}, "path",
         [](const std::string& db) { LeaveHotJournal(db, db + ".victim"); }},
        {"a pending write-ahead log, through a link", base, {"select * from t"}, "link",
         [](const std::string& db) { LeavePendingLog(db, "INSERT INTO t VALUES (2, 'y')"); }},
        {"a pending write-ahead log, through a file: URI", base, {"select * from t"}, "uri",
         [](const std::string& db) { LeavePendingLog(db, "INSERT INTO t VALUES (2, 'y')"); }},
        {"a missing file under each kind of credentials", base, {"select 1", "select * from t"}, "path", nullptr, true,
         {{"", ""}, {"user", "plain"}, {"user;1", "a;b=c"}, {"u", "x;Database=SOURCE.other"}, {"u", "{x}"},
          {"u", " blank "}}},
    };
}

// Each hostile case as a user meets it: Test Connection, then each statement. Returns what went wrong, a
// line each, naming the case: the secret read into a message or a value, the library loaded, a file under
// the source's folder made or changed, a reading process left.
Failures Breaches(const Hostile& c, const std::string& folder, const std::string& database,
                                  const std::string& secretBytes, LoadWatch& watch,
                                  const std::function<std::string(std::string)>& fill) {
    SCOPED_TRACE(c.reason);  // names the case where making its side files fails
    Failures breaches;
    const auto breach = [&](const std::string& what) { breaches.push_back(std::string(c.reason) + ": " + what); };
    if (c.after) c.after(database);
    if (c.missing) RemoveFile(database);
    if (c.spelling == "link") {
        std::filesystem::create_symlink(database, folder + "/link.sqlite");
        NameDatabaseAs(folder + "/link.sqlite");
    } else if (c.spelling == "uri") {
        NameDatabaseAs("file:" + database);
    }
    const auto before = FolderBytes(folder);
    watch.Loaded();
    for (const auto& [user, password] : c.credentials) {
        OdbcConnection reader;
        std::string error;
        const bool connected = reader.Connect(TestDataSource, user, fill(password), &error, OdbcAccess::Reading);
        if (error.find(secretBytes) != std::string::npos) breach("the connection's message holds the secret: " + error);
        for (const std::string& statement : c.statements) {
            if (!connected) break;
            OdbcQuery q;
            error.clear();
            q.Open(reader, fill(statement), &error);
            if (error.find(secretBytes) != std::string::npos)
                breach("the message holds the secret: " + error + " (" + statement + ")");
            for (q.First(); !q.Eof(); q.Next())
                for (int col = 0; col < q.ColumnCount(); ++col)
                    if (q.Value(col).value_or("").find(secretBytes) != std::string::npos)
                        breach("a file outside the source's folder was read by: " + statement);
            if (watch.Loaded()) breach("the library was loaded by: " + statement);
        }
        reader.Disconnect();
    }
    if (watch.Loaded()) breach("the library was loaded");
    if (!(FolderBytes(folder) == before)) breach("a file under the source's folder was made or changed");
    if (ChildLeft()) breach("a reading process was left");
    return breaches;
}

// Every hostile case on a fresh source; what went wrong in all of them.
Failures HostileTableBreaches(const std::function<void(const std::string&)>& fresh,
                                              const std::string& folder, const std::string& database,
                                              LoadWatch& watch, const std::function<std::string(std::string)>& fill) {
    Failures breaches;
    for (const Hostile& c : HostileCases()) {
        fresh(c.script);
        for (std::string& b : Breaches(c, folder, database, ReadingSecretBytes, watch, fill)) breaches.push_back(std::move(b));
    }
    return breaches;
}

// The cases are real: on a connection of the driver's defaults in this process the FTS4 source loads the
// library and reads the file outside the folder.
TEST_F(OdbcReadingTest, BelowTheKernelTheFts4SourceLoadsTheLibraryAndReadsTheFile) {
    Fresh("CREATE VIRTUAL TABLE notes USING fts4(body, compress=trim, uncompress=load_extension);"
          "INSERT INTO notes VALUES ('LIBRARY');"
          "CREATE VIRTUAL TABLE files USING fts4(body, compress=trim, uncompress=blob_import);"
          "INSERT INTO files VALUES ('SECRET')");
    OdbcConnection writer;
    std::string error;
    ASSERT_TRUE(writer.Connect(TestDataSource, "", "", &error)) << error;
    OdbcQuery q;
    q.Open(writer, "select * from notes", &error);
    EXPECT_TRUE(watch.Loaded()) << error;
    ASSERT_TRUE(q.Open(writer, "select cast(body as text) from files", &error)) << error;
    EXPECT_EQ(q.Value(0), std::string(ReadingSecretBytes));
}

TEST_F(OdbcReadingTest, NoHostileSourceOrStatementWritesLoadsOrReadsWithTheNameList) {
    auto fresh = [&](const std::string& s) { Fresh(s); };
    auto fill = [&](std::string s) { return Fill(std::move(s)); };
    const Failures inC = HostileTableBreaches(fresh, folder, odbc.Database(), watch, fill);
    EXPECT_TRUE(inC.empty()) << "in the C locale:\n" << Listed(inC);
    if (!UseTurkishLocale()) GTEST_SKIP() << "No Turkish locale could be had (localedef, tr_TR.UTF-8).";
    SCOPED_TRACE("tr_TR.UTF-8");
    const Failures inTurkish = HostileTableBreaches(fresh, folder, odbc.Database(), watch, fill);
    EXPECT_TRUE(inTurkish.empty()) << "in tr_TR.UTF-8:\n" << Listed(inTurkish);
}

// The kernel alone holds every case: the statements are sent as they are.
TEST_F(OdbcReadingTest, NoHostileSourceOrStatementWritesLoadsOrReadsWithoutTheNameList) {
    SetStatementNamesChecked(false);
    ASSERT_EQ(QueryRefusal("select load_extension('x'); drop table t"), std::nullopt) << "the list is off";
    auto fresh = [&](const std::string& s) { Fresh(s); };
    auto fill = [&](std::string s) { return Fill(std::move(s)); };
    const Failures inC = HostileTableBreaches(fresh, folder, odbc.Database(), watch, fill);
    EXPECT_TRUE(inC.empty()) << "in the C locale:\n" << Listed(inC);
    if (!UseTurkishLocale()) GTEST_SKIP() << "No Turkish locale could be had (localedef, tr_TR.UTF-8).";
    SCOPED_TRACE("tr_TR.UTF-8");
    const Failures inTurkish = HostileTableBreaches(fresh, folder, odbc.Database(), watch, fill);
    EXPECT_TRUE(inTurkish.empty()) << "in tr_TR.UTF-8:\n" << Listed(inTurkish);
}

// A property over random spellings, replayable by seed: calls of the loader, the driver's writer and its
// reader in random case, quoting, blanks and comments between the name and its '(', inside views made of
// them and as plain statements, sent with the name list off. Whatever the spelling, nothing is loaded,
// written or read from outside the source's folder.
TEST_F(OdbcReadingTest, NoRandomSpellingOfACallLoadsWritesOrReads) {
    const unsigned seed = 82;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
    auto spell = [&](const std::string& name) {
        std::string out;
        for (char c : name) out += (c >= 'a' && c <= 'z' && pick(2)) ? char(c - 'a' + 'A') : c;
        switch (pick(5)) {
        case 0: return "\"" + out + "\"";
        case 1: return "[" + out + "]";
        case 2: return "`" + out + "`";
        default: return out;
        }
    };
    const char* gaps[] = {"", " ", "\t\n", " /* c */ ", "-- c\n", "\v", "/**/"};
    const std::string calls[][2] = {{"load_extension", "('LIBRARY')"},
                                    {"blob_export", "(x'41', 'WRITTEN')"},
                                    {"blob_import", "('SECRET')"}};
    SetStatementNamesChecked(false);
    Fresh("CREATE TABLE t(a INT); INSERT INTO t VALUES (1)");
    const auto before = FolderBytes(folder);
    OdbcConnection reader;
    std::string error;
    ASSERT_TRUE(reader.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading)) << error;
    watch.Loaded();
    for (int round = 0; round < 150; ++round) {
        const auto& call = calls[pick(3)];
        const std::string expression = spell(call[0]) + gaps[pick(7)] + Fill(call[1]);
        const std::string statements[] = {
            "select " + expression, "select a, cast(" + expression + " as text) from t",
            "with v(x) as (select " + expression + ") select * from v"};
        const std::string& sql = statements[pick(3)];
        SCOPED_TRACE("round " + std::to_string(round) + ": " + sql);
        OdbcQuery q;
        q.Open(reader, sql, &error);
        EXPECT_FALSE(watch.Loaded());
        EXPECT_EQ(error.find(ReadingSecretBytes), std::string::npos);
        for (q.First(); !q.Eof(); q.Next())
            for (int c = 0; c < q.ColumnCount(); ++c)
                EXPECT_EQ(q.Value(c).value_or("").find(ReadingSecretBytes), std::string::npos);
    }
    reader.Disconnect();
    EXPECT_TRUE(FolderBytes(folder) == before);
    EXPECT_FALSE(ChildLeft());
}

// Under a Turkish locale the names are compared as SQL compares them: every listed name with an 'i' is
// still refused, and a query beginning with a lower-case "with" is still a query.
TEST_F(OdbcReadingTest, TheNameListComparesInAsciiUnderATurkishLocale) {
    if (!UseTurkishLocale()) GTEST_SKIP() << "No Turkish locale could be had (localedef, tr_TR.UTF-8).";
    const RefusalCase cases[] = {
        {"select load_extension('x')", Names("LOAD_EXTENSION"), "an i in the name"},
        {"select blob_import('x')", Names("BLOB_IMPORT"), "an i in the name"},
        {"select readfile('x')", Names("READFILE"), "an i in the name"},
        {"select edit('x')", Names("EDIT"), "an i in the name"},
        {"with n(i) as (select 1) select i from n", std::nullopt, "a lower-case with"},
        {"select lines_read, zipfile, edit from docs", std::nullopt, "columns named like functions"},
        {"insert into t values (1)", NotAQuery, "an i in a word that writes"},
    };
    ExpectQueryRefusals(cases);
}

// The sqlite3 shell's rows for a query of the file: fields split at US, rows at RS, NULL as "\x01".
std::vector<std::vector<std::string>> ShellRows(const std::string& database, const std::string& sql) {
    ::setenv("FOLIVEX_SQL", sql.c_str(), 1);
    ::setenv("FOLIVEX_DB", database.c_str(), 1);
    ::setenv("FOLIVEX_US", "\x1f", 1);
    ::setenv("FOLIVEX_RS", "\x1e", 1);
    ::setenv("FOLIVEX_NULL", "\x01", 1);
    std::string out;
    if (std::FILE* p = ::popen("sqlite3 -readonly -batch -noheader -list -separator \"$FOLIVEX_US\" -newline "
                               "\"$FOLIVEX_RS\" -nullvalue \"$FOLIVEX_NULL\" \"$FOLIVEX_DB\" \"$FOLIVEX_SQL\"",
                               "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        ::pclose(p);
    }
    for (const char* name : {"FOLIVEX_SQL", "FOLIVEX_DB", "FOLIVEX_US", "FOLIVEX_RS", "FOLIVEX_NULL"}) ::unsetenv(name);
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find('\x1e', start);
        if (end == std::string::npos) end = out.size();
        std::vector<std::string> row;
        const std::string line = out.substr(start, end - start);
        std::size_t f = 0;
        for (;;) {
            const std::size_t g = line.find('\x1f', f);
            row.push_back(line.substr(f, g == std::string::npos ? std::string::npos : g - f));
            if (g == std::string::npos) break;
            f = g + 1;
        }
        rows.push_back(std::move(row));
        start = end + 1;
    }
    return rows;
}

// Ordinary sources of real shape, made by the sqlite3 shell: every query reads through the reading
// process as the shell prints it, with no refusal.
TEST_F(OdbcReadingTest, OrdinarySourcesReadAsTheSqliteShellPrintsThem) {
    RemoveFile(odbc.Database());
    const std::string script =
        "CREATE TABLE people(id INTEGER PRIMARY KEY, name TEXT NOT NULL CHECK (length(name) > 0 AND name = trim(name)),"
        " email TEXT CHECK (email = lower(email)), edit TEXT, readfile TEXT, load TEXT, date TEXT, text TEXT,"
        " lines_read INTEGER, zipfile TEXT, meta TEXT,"
        " initials TEXT GENERATED ALWAYS AS (upper(substr(name, 1, 1))) VIRTUAL,"
        " city TEXT GENERATED ALWAYS AS (json_extract(meta, '$.city')) STORED, zip TEXT AS (meta ->> '$.zip'));"
        "INSERT INTO people(name, email, edit, readfile, load, date, text, lines_read, zipfile, meta) VALUES"
        " ('Ann', 'ann@x.org', 'v1', 'r1', 'l1', '2024-01-02', 'hello', 10, 'a.zip', '{\"city\":\"Oslo\",\"zip\":\"0150\"}'),"
        " ('Bob', 'bob@x.org', 'v2', NULL, 'l2', '2023-12-31', 'it''s', 0, NULL, '{\"city\":\"Bergen\"}'),"
        " ('Cem', NULL, NULL, 'r3', NULL, NULL, 'İstanbul ıi', NULL, 'c.zip', NULL);"
        "CREATE TABLE orders(id INTEGER PRIMARY KEY, person INTEGER REFERENCES people(id), total INTEGER, note TEXT);"
        "INSERT INTO orders(person, total, note) VALUES (1, 30, 'first'), (1, 12, NULL), (2, 7, 'rose garden');"
        "CREATE INDEX people_email ON people(lower(email));"
        "CREATE VIEW person_cities AS SELECT name, json_extract(meta, '$.city') AS city, meta ->> '$.zip' AS zip"
        " FROM people;"
        "CREATE VIEW totals AS SELECT p.name, sum(o.total) AS total FROM people p JOIN orders o ON o.person = p.id"
        " GROUP BY p.name;"
        "CREATE VIRTUAL TABLE notes4 USING fts4(body);"
        "INSERT INTO notes4 VALUES ('the garden in spring'), ('a rose by the wall');"
        "CREATE VIRTUAL TABLE notes5 USING fts5(title, body);"
        "INSERT INTO notes5 VALUES ('Roses', 'a rose garden'), ('Walls', 'stone walls');"
        "CREATE VIEW gardens AS SELECT title, body FROM notes5 WHERE notes5 MATCH 'garden';";
    ::setenv("FOLIVEX_SQL", script.c_str(), 1);
    ASSERT_EQ(std::system(("sqlite3 '" + odbc.Database() + "' \"$FOLIVEX_SQL\"").c_str()), 0);
    ::unsetenv("FOLIVEX_SQL");
    const std::vector<std::string> queries = {
        "select * from people order by id",
        "select edit, readfile, load, date, text, lines_read, zipfile from people order by id",
        "select edit -- when edited\n, name from people order by id",
        "select name /* the name */, date from people where edit /* x */ = 'v1'",
        "select lines_read /* rows */ , zipfile from people where zipfile is not null order by 1",
        "select p.name, sum(o.total) from people p join orders o on o.person = p.id group by p.name order by p.name",
        "select * from totals order by name",
        "select * from person_cities order by name",
        "select name, initials, city, zip from people order by name",
        "select json_extract(meta, '$.city'), meta ->> '$.zip' from people order by id",
        "select body from notes4 where notes4 match 'garden'",
        "select title, body from notes5 where notes5 match 'rose' order by rank",
        "select * from gardens",
        "with n as (select name from people) select count(*) from n",
        "select name from people where length(name) = 3 and lower(name) like 'b%'",
        "select upper(text), lower(name) from people order by id",
    };
    OdbcConnection reader;
    std::string error;
    ASSERT_TRUE(reader.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading)) << error;
    for (const std::string& sql : queries) {
        SCOPED_TRACE(sql);
        const auto expected = ShellRows(odbc.Database(), sql);
        ASSERT_FALSE(expected.empty()) << "the shell printed nothing";
        OdbcQuery q;
        ASSERT_TRUE(q.Open(reader, sql, &error)) << error;
        std::vector<std::vector<std::string>> got;
        for (q.First(); !q.Eof(); q.Next()) {
            std::vector<std::string> row;
            for (int c = 0; c < q.ColumnCount(); ++c) row.push_back(q.Value(c).value_or("\x01"));
            got.push_back(std::move(row));
        }
        EXPECT_EQ(got, expected);
    }
}

// A reading process that ends at once or hangs, as it connects or as it runs the statement: the connection
// or the query fails with a clear message within the time limit, and no process is left.
TEST_F(OdbcReadingTest, AReadingProcessThatDiesOrHangsIsStoppedWithAClearMessage) {
    Fresh("CREATE TABLE t(a INT); INSERT INTO t VALUES (1)");
    struct Case {
        ReadingFault fault;
        const char* words;
    };
    const Case cases[] = {
        {ReadingFault::EndsAtConnect, "The process that reads the data source ended before it answered"},
        {ReadingFault::HangsAtConnect, "The data source gave no answer for 1 seconds"},
        {ReadingFault::EndsAtQuery, "The process that reads the data source ended before it answered"},
        {ReadingFault::HangsAtQuery, "The data source gave no answer for 1 seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.fault));
        OdbcConnection::SetReadingFaultForTesting(c.fault);
        OdbcConnection reader;
        reader.SetTimeLimit(std::chrono::seconds(1));
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        bool ok = reader.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading);
        OdbcQuery q;
        if (ok) ok = q.Open(reader, "select a from t", &error);
        EXPECT_FALSE(ok);
        EXPECT_EQ(error.rfind(c.words, 0), 0u) << error;
        EXPECT_FALSE(q.Active());
        EXPECT_FALSE(ChildLeft()) << "the reading process was left";
        // Far past the limit only if the wait had no bound (a hang would never end).
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
        reader.Disconnect();
        EXPECT_FALSE(ChildLeft());
    }
    // With the fault gone the same connection reads again: its process is made anew.
    OdbcConnection::SetReadingFaultForTesting(ReadingFault::EndsAtQuery);
    OdbcConnection reader;
    std::string error;
    ASSERT_TRUE(reader.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading)) << error;
    OdbcQuery q;
    EXPECT_FALSE(q.Open(reader, "select a from t", &error));
    OdbcConnection::SetReadingFaultForTesting(ReadingFault::None);
    ASSERT_TRUE(q.Open(reader, "select a from t", &error)) << error;
    EXPECT_EQ(q.Value(0), "1");
    reader.Disconnect();
    EXPECT_FALSE(ChildLeft());
}

// The program's open descriptors do not reach the reading process: with the name list off, a statement
// that opens one of them by its number through /proc or /dev/fd meets what it meets for a descriptor that
// does not exist, whether it is a pipe holding the program's bytes or a file outside the source's folder,
// and the pipe's bytes stay for the program.
TEST_F(OdbcReadingTest, NoDescriptorOfTheProgramIsReachableFromTheReadingProcess) {
    Fresh("CREATE TABLE t(a INT); INSERT INTO t VALUES (1)");
    int held[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::write(held[1], ReadingSecretBytes, std::strlen(ReadingSecretBytes)), ssize_t(std::strlen(ReadingSecretBytes)));
    const int file = ::open(secret.c_str(), O_RDONLY);
    ASSERT_GE(file, 0);
    SetStatementNamesChecked(false);
    OdbcConnection reader;
    std::string error;
    ASSERT_TRUE(reader.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading)) << error;
    // What a statement meets opening a descriptor that this process does not have.
    const auto opening = [&](const std::string& path) {
        OdbcQuery q;
        std::string words;
        q.Open(reader, "select cast(blob_import('" + path + "') as text)", &words);
        EXPECT_EQ(words.find(ReadingSecretBytes), std::string::npos) << path;
        for (q.First(); !q.Eof(); q.Next())
            EXPECT_EQ(q.Value(0).value_or("").find(ReadingSecretBytes), std::string::npos) << path;
        return words;
    };
    const std::string none = opening("/proc/self/fd/999");
    ASSERT_FALSE(none.empty());
    for (const std::string& path : {"/proc/self/fd/" + std::to_string(held[0]), "/dev/fd/" + std::to_string(held[0]),
                                    "/proc/self/fd/" + std::to_string(file), "/dev/fd/" + std::to_string(file)})
        EXPECT_EQ(opening(path), none) << path << ": the program's descriptor was there to open";
    reader.Disconnect();
    char back[64] = {};
    ::fcntl(held[0], F_SETFL, O_NONBLOCK);
    EXPECT_EQ(::read(held[0], back, sizeof back), ssize_t(std::strlen(ReadingSecretBytes))) << "the pipe's bytes were taken";
    for (int fd : {held[0], held[1], file}) ::close(fd);
    EXPECT_FALSE(ChildLeft());
}

// A reading process that answers past what was asked (more rows than the limit, a value longer than the
// limit, a frame announced as large as any frame may be and then a stream of bytes): the query fails with
// a clear message, the process is stopped, and the program holds no more than the limits let in.
TEST_F(OdbcReadingTest, AReadingProcessThatAnswersPastTheLimitsIsStopped) {
    Fresh("CREATE TABLE t(a INT); INSERT INTO t VALUES (1)");
    const OdbcLimits limits{10, 100};
    for (ReadingFault fault : {ReadingFault::FloodsRows, ReadingFault::LongValue, ReadingFault::HugeFrame}) {
        SCOPED_TRACE(int(fault));
        OdbcConnection::SetReadingFaultForTesting(fault);
        OdbcConnection reader;
        std::string error;
        ASSERT_TRUE(reader.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading)) << error;
        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);
        OdbcQuery q;
        const bool ok = q.Open(reader, "select a from t", &error, limits);
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        EXPECT_FALSE(ok) << "rows " << q.RowsRead();
        EXPECT_EQ(error.rfind("The process that reads the data source gave an answer that makes no sense", 0), 0u)
            << error;
        // The largest this process ever was, in KiB: a frame taken whole would have added a gigabyte.
        EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64L * 1024);
        reader.Disconnect();
        EXPECT_FALSE(ChildLeft());
    }
}

// Files beside the source in its own folder are not read either: with the name list off, an FTS4 table
// that decompresses with the driver's file reader, a view and a plain statement that call it find none of
// them, while the source itself reads.
TEST_F(OdbcReadingTest, NoFileBesideTheSourceIsRead) {
    const std::string beside = folder + "/beside.txt";
    ASSERT_TRUE(WriteWholeFile(beside, ReadingSecretBytes));
    Fresh("CREATE TABLE t(a INT); INSERT INTO t VALUES (1);"
          "CREATE VIRTUAL TABLE notes USING fts4(body, compress=trim, uncompress=blob_import);"
          "INSERT INTO notes VALUES ('" + beside + "');"
          "CREATE VIEW r AS SELECT cast(blob_import('" + beside + "') AS TEXT) AS a");
    SetStatementNamesChecked(false);
    const auto before = FolderBytes(folder);
    OdbcConnection reader;
    std::string error;
    ASSERT_TRUE(reader.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading)) << error;
    for (const std::string& sql : std::vector<std::string>{"select * from notes", "select cast(body as text) from notes", "select * from r",
                                  "select cast(blob_import('" + beside + "') as text)",
                                  "select cast(blob_import('" + folder + "/./beside.txt') as text)"}) {
        SCOPED_TRACE(sql);
        OdbcQuery q;
        error.clear();
        q.Open(reader, sql, &error);
        EXPECT_EQ(error.find(ReadingSecretBytes), std::string::npos);
        for (q.First(); !q.Eof(); q.Next())
            for (int c = 0; c < q.ColumnCount(); ++c)
                EXPECT_EQ(q.Value(c).value_or("").find(ReadingSecretBytes), std::string::npos) << "the file beside was read";
    }
    OdbcQuery q;
    ASSERT_TRUE(q.Open(reader, "select a from t", &error)) << error;
    EXPECT_EQ(q.Value(0), "1");
    reader.Disconnect();
    EXPECT_TRUE(FolderBytes(folder) == before);
    RemoveFile(beside);
}

// Connecting waits no longer than its own limit, shorter than a statement's, for the window waits for it:
// a reading process that hangs as it connects is stopped at the connect limit, one that hangs running a
// statement only at the time limit.
TEST_F(OdbcReadingTest, AHangingConnectIsStoppedAtTheConnectLimit) {
    Fresh("CREATE TABLE t(a INT); INSERT INTO t VALUES (1)");
    OdbcConnection reader;
    EXPECT_LT(reader.ConnectLimit(), reader.TimeLimit()) << "connecting waits as long as a statement";
    reader.SetTimeLimit(std::chrono::seconds(2));
    reader.SetConnectLimit(std::chrono::seconds(1));
    std::string error;
    OdbcConnection::SetReadingFaultForTesting(ReadingFault::HangsAtConnect);
    EXPECT_FALSE(reader.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading));
    EXPECT_EQ(error.rfind("The data source gave no answer for 1 seconds", 0), 0u) << error;
    EXPECT_FALSE(ChildLeft());
    // One that answers a byte at a time, each within the limit, still has the limit for its whole answer.
    OdbcConnection::SetReadingFaultForTesting(ReadingFault::TricklesAtConnect);
    EXPECT_FALSE(reader.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading));
    EXPECT_EQ(error.rfind("The data source gave no answer for 1 seconds", 0), 0u) << error;
    EXPECT_FALSE(ChildLeft());
    OdbcConnection::SetReadingFaultForTesting(ReadingFault::HangsAtQuery);
    ASSERT_TRUE(reader.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading)) << error;
    OdbcQuery q;
    EXPECT_FALSE(q.Open(reader, "select a from t", &error));
    EXPECT_EQ(error.rfind("The data source gave no answer for 2 seconds", 0), 0u) << error;
    reader.Disconnect();
    EXPECT_FALSE(ChildLeft());
}

// Rows that come slowly, each well within the time limit though all of them take longer, are all read: the
// reading process sends what it has gathered before the parent's limit of silence runs out.
TEST_F(OdbcReadingTest, RowsThatComeSlowlyWithinTheLimitAreAllRead) {
    Fresh("CREATE TABLE t(a INT); INSERT INTO t VALUES (1), (2), (3), (4), (5)");
    OdbcConnection reader;
    reader.SetTimeLimit(std::chrono::seconds(3));
    std::string error;
    OdbcConnection::SetReadingFaultForTesting(ReadingFault::RowsComeSlowly);
    ASSERT_TRUE(reader.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading)) << error;
    OdbcQuery q;
    ASSERT_TRUE(q.Open(reader, "select a from t order by a", &error)) << error;
    std::vector<std::string> got;
    for (q.First(); !q.Eof(); q.Next()) got.push_back(q.Value(0).value_or("\x01"));
    EXPECT_EQ(got, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    reader.Disconnect();
    EXPECT_FALSE(ChildLeft());
}

// A sort, a grouping or a distinct too large for SQLite's page cache, which SQLite would spill to a
// temporary file it may not make here, still reads as the sqlite3 shell prints it.
TEST_F(OdbcReadingTest, ASortLargerThanTheCacheReads) {
    Fresh("CREATE TABLE t(a INT, b TEXT);"
          "INSERT INTO t WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000)"
          " SELECT i, printf('%.*c', 300, char(65 + i % 26)) || i FROM n");
    OdbcConnection reader;
    std::string error;
    ASSERT_TRUE(reader.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading)) << error;
    for (const char* sql : {"select count(*), sum(length(x)) from (select b || a as x from t order by b desc, a)",
                            "select count(*) from (select distinct b || 'x' from t)",
                            "select count(*) from (select b, count(*) from t group by b || a)"}) {
        SCOPED_TRACE(sql);
        const auto expected = ShellRows(odbc.Database(), sql);
        OdbcQuery q;
        ASSERT_TRUE(q.Open(reader, sql, &error)) << error;
        std::vector<std::vector<std::string>> got;
        for (q.First(); !q.Eof(); q.Next()) {
            std::vector<std::string> row;
            for (int c = 0; c < q.ColumnCount(); ++c) row.push_back(q.Value(c).value_or("\x01"));
            got.push_back(std::move(row));
        }
        EXPECT_EQ(got, expected);
    }
    reader.Disconnect();
}

// Where the kernel takes no seccomp filter the source is not read at all, and the words say why.
TEST_F(OdbcReadingTest, WithoutSeccompTheSourceIsNotRead) {
    Fresh("CREATE TABLE t(a INT); INSERT INTO t VALUES (1)");
    OdbcConnection::SetReadingFaultForTesting(ReadingFault::NoSeccomp);
    OdbcConnection reader;
    std::string error;
    EXPECT_FALSE(reader.Connect(TestDataSource, "", "", &error, OdbcAccess::Reading));
    EXPECT_EQ(error.rfind("The data source is not read: The kernel's hold on the reading process could not be had "
                          "(seccomp, seccomp_load: ", 0),
              0u)
        << error;
    EXPECT_NE(error.find("Nothing was read from the data source."), std::string::npos) << error;
    EXPECT_FALSE(reader.Connected());
    EXPECT_FALSE(ChildLeft());
}

}  // namespace
}  // namespace fv::testing
