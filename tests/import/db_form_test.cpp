// The ODBC dialog and the wizard's preview of a query, against the real SQLite ODBC driver through a
// test-local odbc.ini and the reading process: the grid after Test Connection, one warning per BLOB column,
// the driver's message for a bad data source or statement with the names untouched, GO naming the local
// database, Exit, and a reading process that dies or hangs.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <utility>

#include "import/db_form.h"
#include "import/import_wizard_form.h"
#include "platform/fs/files.h"
#include "platform/text/utf8.h"
#include "platform/ui/string_grid.h"
#include "records/database_state.h"
#include "support/child_left.h"
#include "support/database_files_printer.h"
#include "support/hub_fixture.h"
#include "support/test_odbc.h"

namespace fv::testing {
namespace {

class DBFormTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        FOLIVEX_REQUIRE_ODBC(odbc);
        odbc.Run(FixtureSql());
        Create(program->DBForm);
        Create(program->ImportWizardForm);
        program->ReadingConfig = 0;
        D().AliasName->UserSetText(TestDataSource);
        Messages().ClearLog();
    }
    void TearDown() override {
        OdbcConnection::SetReadingFaultForTesting(ReadingFault::None);
        HubFixture::TearDown();
    }
    TDBForm& D() { return *program->DBForm; }
    TestOdbc odbc;
};

const char* const BlobWarning = "BLOB objects such as images are not currently supported [photo]";

TEST_F(DBFormTest, TestConnectionFillsTheGridAndWarnsOncePerBlobColumn) {
    D().TableName->UserSetText("cars");
    D().ConnectButton->Click();
    EXPECT_EQ(Messages().Messages(), std::vector<std::string>{BlobWarning});
    EXPECT_EQ(program->OdbcImport, 1);
    StringGrid& g = *D().DBGrid;
    ASSERT_EQ(g.ColCount(), 4);
    ASSERT_EQ(g.RowCount(), 5);
    EXPECT_EQ(g.Cell(0, 0), "name");
    EXPECT_EQ(g.Cell(3, 0), "photo");
    EXPECT_EQ(g.Cell(0, 1), "Defender");
    EXPECT_EQ(g.Cell(1, 1), "3");
    EXPECT_EQ(g.Cell(3, 1), "(BLOB)");
    EXPECT_EQ(g.Cell(0, 2), "Golf \"GTI\"");
    EXPECT_EQ(g.Cell(3, 2), "");
    EXPECT_EQ(g.Cell(1, 3), "");
    EXPECT_EQ(D().Query.RecordCount(), 4);

    // Two BLOB columns give two warnings; a table name of one blank uses the SQL memo.
    Messages().ClearLog();
    D().TableName->UserSetText(" ");
    D().SQL->UserSetText("select photo, name, photo as again from cars");
    D().ConnectButton->Click();
    EXPECT_EQ(Messages().Messages(),
              (std::vector<std::string>{BlobWarning,
                                        "BLOB objects such as images are not currently supported [again]"}));
}

TEST_F(DBFormTest, NothingToRunIsRefused) {
    D().ConnectButton->Click();
    EXPECT_EQ(Messages().Messages(),
              std::vector<std::string>{"You must specify a Database Table to View or an SQL SELECT statement."});
    EXPECT_EQ(program->OdbcImport, 0);
    EXPECT_EQ(app->ScreenCursor(), Cursor::Default);
}

TEST_F(DBFormTest, ABadDataSourceOrStatementShowsTheDriversMessageAndLeavesTheNames) {
    struct Case {
        std::string alias, table, expected;
    };
    const Case cases[] = {{"NoSuchSource", "cars", "IM002"}, {TestDataSource, "nosuchtable", "nosuchtable"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Messages().ClearLog();
        D().AliasName->UserSetText(c.alias);
        D().TableName->UserSetText(c.table);
        app->OnModal = [&](Form& f) { static_cast<TDBForm&>(f).GoButton->Click(); f.SetModalResult(MrAbort); };
        EXPECT_EQ(D().ShowModal(), MrAbort) << "a failed GO leaves the dialog open";
        ASSERT_EQ(Messages().Log().size(), 1u);
        EXPECT_NE(Messages().Log()[0].Text.find(c.expected), std::string::npos) << Messages().Log()[0].Text;
        EXPECT_EQ(Messages().Log()[0].Flags & MbIconMask, unsigned(MbIconHand));
        EXPECT_EQ(program->DatabaseFileName, "folivex.db");
        EXPECT_EQ(program->ConfigFileName, "folivex.cfg");
        EXPECT_EQ(program->OdbcImport, 0);
        EXPECT_EQ(D().DBGrid->ColCount(), 0);
    }
}

TEST_F(DBFormTest, GoNamesTheLocalDatabaseAndClosesWithOk) {
    D().TableName->UserSetText("cars");
    D().ImportName->UserSetText("stock");
    Messages().Answer(IdYes);
    ASSERT_TRUE(WriteWholeFile(dir.File("stock.db"), "1\r\n"));
    app->OnModal = [&](Form& f) { static_cast<TDBForm&>(f).GoButton->Click(); };
    EXPECT_EQ(D().ShowModal(), MrOk);
    EXPECT_EQ(Messages().Messages(),
              (std::vector<std::string>{"A local Folivex database of the same name already exists. Replace ?",
                                        BlobWarning}));
    EXPECT_EQ(D().ImportName->Text(), "stock.db");
    EXPECT_EQ(program->DatabaseFileName, "stock.db");
    EXPECT_EQ(program->ConfigFileName, "stock.cfg");
    EXPECT_EQ(program->Files(), (DatabaseFiles{"stock.db", "stock.cfg", "stock.cht", "stock.rep"}));
    EXPECT_EQ(program->OdbcImport, 1);

    // No to the replace question empties the name, and the next GO uses "odbc.db".
    Messages().Answer(IdNo);
    app->OnModal = [&](Form& f) {
        static_cast<TDBForm&>(f).GoButton->Click();
        if (f.ModalResult() == MrNone) static_cast<TDBForm&>(f).GoButton->Click();
    };
    EXPECT_EQ(D().ShowModal(), MrOk);
    EXPECT_EQ(program->DatabaseFileName, "odbc.db");
}

// Whatever is typed into the table name or the SQL box, Test Connection and GO leave the data source's file
// byte for byte as it was: a statement that is not one query is refused unsent with the reason, and a query
// that is accepted still shows its rows.
TEST_F(DBFormTest, NoStatementTypedIntoTheDialogChangesTheDataSource) {
    const std::string notAQuery = "must begin with SELECT or WITH";
    const std::string twoStatements = "holds a second statement after a ';'";
    const std::string notAName = "The Table Name must be the name of one table";
    struct Case {
        std::string table, sql, message;
        const char* reason;
    };
    const Case cases[] = {
        {"", "select name from cars where doors > 2", "", "a query is accepted and shows its rows"},
        {"", "-- the cars\r\nselect name from cars where doors > 2", "", "a comment before a query"},
        {"", "update cars set doors = 9", notAQuery, "an update"},
        {"", "delete from cars where doors > 2", notAQuery, "a delete"},
        {"", "drop table cars", notAQuery, "a drop"},
        {"", "select 1; delete from cars", twoStatements, "two statements"},
        {"", "-- select\r\ndelete from cars", notAQuery, "a comment before a delete"},
        {"cars; delete from cars", "", notAName, "a second statement behind the table name"},
        {"cars where 1 = 1; drop table makers", "", notAName, "more than a name in the table name box"},
        {"\"cars\"", "", "", "a quoted table name is a name"},
    };
    const std::string before = ReadWholeFile(odbc.Database()).value();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        D().TableName->UserSetText(c.table);
        D().SQL->UserSetText(c.sql);
        for (bool go : {false, true}) {
            Messages().ClearLog();
            if (go) {
                app->OnModal = [&](Form& f) {
                    static_cast<TDBForm&>(f).GoButton->Click();
                    if (f.ModalResult() == MrNone) f.SetModalResult(MrAbort);
                };
                D().ShowModal();
            } else {
                D().ConnectButton->Click();
            }
            std::vector<std::string> shown = Messages().Messages();
            if (!shown.empty() && shown.back() == BlobWarning) shown.pop_back();
            if (c.message.empty()) {
                EXPECT_TRUE(shown.empty()) << shown.front();
                EXPECT_EQ(program->OdbcImport, 1);
                EXPECT_GE(D().DBGrid->RowCount(), 2) << "the rows are shown";
            } else {
                ASSERT_EQ(shown.size(), 1u);
                EXPECT_NE(shown[0].find(c.message), std::string::npos) << shown[0];
                EXPECT_NE(shown[0].find("Nothing was sent to the data source."), std::string::npos) << shown[0];
                EXPECT_EQ(program->OdbcImport, 0);
                EXPECT_EQ(D().DBGrid->ColCount(), 0);
                EXPECT_EQ(program->DatabaseFileName, "folivex.db") << "a refused GO names no database";
            }
            D().Query.Close();
            D().DB.Disconnect();
            program->Files() = DatabaseFiles{};
            EXPECT_EQ(ReadWholeFile(odbc.Database()).value(), before);
        }
    }
}

// A statement that would load a library into the program through the driver (which runs in it) is
// refused before anything is sent, however the function's name is written: the library is never loaded.
TEST_F(DBFormTest, NoStatementLoadsCodeIntoTheProgram) {
    const std::string library = FOLIVEX_CODE_LOADING_EXTENSION;
    const std::string marker = odbc.Database() + ".loaded";
    ASSERT_EQ(::setenv("FOLIVEX_LOADED_MARKER", marker.c_str(), 1), 0);
    const std::string before = ReadWholeFile(odbc.Database()).value();
    for (const std::string call : {"load_extension", "LOAD_EXTENSION", "\"load_extension\"", "[load_extension]",
                                   "`load_extension`", "load_extension/* x */", "\xEF\xBB\xBFload_extension",
                                   "-- x\r\nload_extension"}) {
        SCOPED_TRACE(call);
        D().TableName->UserSetText("");
        D().SQL->UserSetText("select " + call + "('" + library + "')");
        Messages().ClearLog();
        D().ConnectButton->Click();
        ASSERT_EQ(Messages().Messages().size(), 1u);
        EXPECT_NE(Messages().Messages()[0].find("loads program code or reads or writes files"), std::string::npos)
            << Messages().Messages()[0];
        EXPECT_EQ(program->OdbcImport, 0);
        EXPECT_FALSE(PathExistsOnDisk(marker)) << "the library was loaded";
    }
    // A literal that holds the name is only text.
    D().SQL->UserSetText("select 'load_extension' as word, name from cars");
    Messages().ClearLog();
    D().ConnectButton->Click();
    EXPECT_EQ(program->OdbcImport, 1);
    EXPECT_EQ(D().DBGrid->Cell(0, 1), "load_extension");
    EXPECT_FALSE(PathExistsOnDisk(marker));
    EXPECT_EQ(ReadWholeFile(odbc.Database()).value(), before);
    ::unsetenv("FOLIVEX_LOADED_MARKER");
}

// A source a user was sent may hold a view that writes a file whenever it is read. The reading process may
// not write: reading the view's writing column fails with the driver's words, what does not call it (its
// other column, the other tables) is read as the sqlite3 shell reads it, nothing is written, and the source
// stays as it was.
TEST_F(DBFormTest, AViewOfTheSourceThatWritesAFileWritesNothing) {
    const std::string written = odbc.Database() + ".written";
    odbc.Run("CREATE VIEW exporter AS SELECT name, blob_export(x'41', '" + written + "') AS a FROM cars");
    const std::string before = ReadWholeFile(odbc.Database()).value();
    struct Case {
        const char* table;
        const char* sql;
        int rows;  // -1: the reading fails
    };
    for (const Case& c : {Case{"exporter", "", -1}, Case{"", "select name from Exporter", 4}, Case{"cars", "", 4},
                          Case{"", "select name from 'cars'", 4}}) {
        SCOPED_TRACE(std::string(c.table) + c.sql);
        D().TableName->UserSetText(c.table);
        D().SQL->UserSetText(c.sql);
        Messages().ClearLog();
        D().ConnectButton->Click();
        if (c.rows < 0) {
            EXPECT_EQ(Messages().Messages().size(), 1u);
            EXPECT_EQ(program->OdbcImport, 0);
            EXPECT_EQ(D().DBGrid->ColCount(), 0);
        } else {
            EXPECT_EQ(program->OdbcImport, 1);
            EXPECT_EQ(D().Query.RecordCount(), c.rows);
        }
        EXPECT_FALSE(PathExistsOnDisk(written));
        RemoveFile(written);
    }
    D().Query.Close();
    D().DB.Disconnect();
    EXPECT_TRUE(ReadWholeFile(odbc.Database()).value() == before);
}

// A table of the source whose generated column writes over the source whenever it is read (made by rewriting
// the catalog): whichever spelling the Table Name box or the query gives it, the reading fails, as the
// process may not write, and the source stays as it was. Nothing is shown or left to import.
TEST_F(DBFormTest, ASourceWhoseTableWritesWhenReadStaysAsItWas) {
    odbc.Run("PRAGMA writable_schema = ON;"
             "UPDATE sqlite_master SET sql = 'CREATE TABLE makers (car TEXT, name TEXT, b AS (blob_export(x''00'', ''" +
             odbc.Database() + "'')))' WHERE name = 'makers'");
    const std::string before = ReadWholeFile(odbc.Database()).value();
    for (const auto& [table, sql] :
         {std::pair<std::string, std::string>{"makers", ""}, {"\"makers\"", ""}, {"[Makers]", ""}, {"main.makers", ""},
          {"", "select * from 'makers'"}, {"", "select * from `makers` join cars on car = cars.name"}}) {
        SCOPED_TRACE(table + sql);
        D().TableName->UserSetText(table);
        D().SQL->UserSetText(sql);
        Messages().ClearLog();
        D().ConnectButton->Click();
        EXPECT_EQ(Messages().Messages().size(), 1u);
        EXPECT_EQ(program->OdbcImport, 0);
        EXPECT_EQ(D().DBGrid->ColCount(), 0);
        EXPECT_EQ(D().Query.RecordCount(), 0);
        EXPECT_TRUE(ReadWholeFile(odbc.Database()).value() == before) << "the source was written";
    }
}

// Columns named like functions that touch files, and a Windows path in a text before a brace, are ordinary:
// the table is shown and can be imported.
TEST_F(DBFormTest, ATableWithAColumnNamedEditAndAWindowsPathIsShown) {
    odbc.Run("CREATE TABLE docs (id INTEGER PRIMARY KEY, title TEXT, edit TEXT, load_file TEXT);"
             "INSERT INTO docs VALUES (1, 'E:\\', 'v1', 'x');"
             "INSERT INTO docs VALUES (2, 'Memo {draft}', 'v2', NULL)");
    D().TableName->UserSetText("docs");
    Messages().ClearLog();
    D().ConnectButton->Click();
    EXPECT_TRUE(Messages().Messages().empty()) << Messages().Messages().front();
    EXPECT_EQ(program->OdbcImport, 1);
    ASSERT_EQ(D().DBGrid->ColCount(), 4);
    EXPECT_EQ(D().DBGrid->Cell(2, 0), "edit");
    EXPECT_EQ(D().DBGrid->Cell(1, 1), "E:\\");

    D().TableName->UserSetText("");
    D().SQL->UserSetText("select title, edit from docs where title = 'E:\\' or title like '%{%' order by edit");
    Messages().ClearLog();
    D().ConnectButton->Click();
    EXPECT_TRUE(Messages().Messages().empty()) << Messages().Messages().front();
    EXPECT_EQ(program->OdbcImport, 1);
    EXPECT_EQ(D().Query.RecordCount(), 2);
    EXPECT_EQ(D().DBGrid->Cell(0, 2), "Memo {draft}");
}

// The grid keeps to what can be imported: the rows a database holds, and it says so; the query reads no
// more of them.
TEST_F(DBFormTest, TheGridKeepsToTheRowsADatabaseHolds) {
    odbc.Run("CREATE TABLE many (n INTEGER);"
             "INSERT INTO many WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 5003) "
             "SELECT x FROM c");
    D().TableName->UserSetText("many");
    D().ConnectButton->Click();
    EXPECT_EQ(Messages().Messages(),
              std::vector<std::string>{"The query gives more than 5000 rows. The first 5000, as many as a Folivex "
                                       "database holds, are shown and can be imported."});
    EXPECT_EQ(D().Query.RecordCount(), 5000);
    EXPECT_EQ(D().DBGrid->RowCount(), 5001);  // the titles and 5000 rows
    EXPECT_EQ(D().DBGrid->Cell(0, 5000), "5000");

    // As many rows as a database holds: all shown, nothing said.
    odbc.Run("DELETE FROM many WHERE n > 5000");
    Messages().ClearLog();
    D().ConnectButton->Click();
    EXPECT_TRUE(Messages().Messages().empty());
    EXPECT_EQ(D().Query.RecordCount(), 5000);
}

// Two rows whose first value is 50 MB of two-byte letters.
const char* const LongValuesSql =
    "CREATE TABLE big (name TEXT, n INTEGER);"
    "INSERT INTO big WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 2) "
    "SELECT replace(printf('%.*c', 25000000, 'x'), 'x', '\xC3\xA9'), x FROM c";

std::string Repeated(const std::string& text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
}

// A value longer than the memo keeps is read no further than that: the rest is never fetched, and what is
// kept ends on a whole letter.
TEST_F(DBFormTest, ALongValueIsReadOnlyAsFarAsTheMemoKeepsIt) {
    odbc.Run(LongValuesSql);
    D().TableName->UserSetText("big");
    D().ConnectButton->Click();
    ASSERT_EQ(program->OdbcImport, 1);
    ASSERT_EQ(D().Query.RecordCount(), 2);
    const std::string kept = Repeated("\xC3\xA9", std::size_t(MaxMemoLength) / 2);
    for (int r = 0; r < 2; ++r) {
        D().Query.MoveTo(r);
        const std::string value = D().Query.Value(0).value_or("");
        EXPECT_EQ(value.size(), kept.size());
        EXPECT_TRUE(value == kept) << "the value is cut to the letters the memo keeps";
        EXPECT_EQ(D().Query.Value(1), std::to_string(r + 1));
        EXPECT_TRUE(D().DBGrid->Cell(0, r + 1) == kept);
    }
    // Of each long value a few pieces past what is kept at most; the integers are a few bytes.
    EXPECT_LE(D().Query.BytesFetched(), 2u * (MaxMemoLength + 4096 + 8));
    EXPECT_GT(D().Query.BytesFetched(), 2u * std::uint64_t(MaxMemoLength));
}

// While the rows are read the window goes on: Test Connection and GO wait, a bar and Cancel are shown, and
// Cancel stops the reading, also of a statement the driver would never end. Nothing is said, shown or left
// to import, and the next Test Connection reads again.
TEST_F(DBFormTest, CancelStopsTheReadingAndLeavesNothingToImport) {
    struct Case {
        std::string table, sql;
        int turns;  // turns of the loop before Cancel is clicked
        const char* reason;
    };
    const Case cases[] = {
        {"cars", "", 1, "at once"},
        {"", "with recursive c(x) as (select 1 union all select x + 1 from c) select count(*) from c", 10,
         "a statement that never ends"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        D().TableName->UserSetText(c.table);
        D().SQL->UserSetText(c.sql);
        Messages().ClearLog();
        bool sawReading = false, secondClick = true;
        int turns = 0;
        std::function<void()> turn = [&] {
            sawReading = D().Reading() && D().CancelReadButton->Visible() && D().CancelReadButton->Enabled() &&
                         D().ReadProgressBar->Visible() && !D().ConnectButton->Enabled() &&
                         !D().GoButton->Enabled();
            secondClick = D().ConnectButtonClick(nullptr);
            if (++turns < c.turns) app->GetLoop().Post(turn);
            else D().CancelReadButton->Click();
        };
        app->GetLoop().Post(turn);
        EXPECT_FALSE(D().ConnectButtonClick(nullptr));
        EXPECT_TRUE(sawReading);
        EXPECT_FALSE(secondClick) << "a click while the rows are read does nothing";
        EXPECT_TRUE(Messages().Messages().empty());
        EXPECT_EQ(program->OdbcImport, 0);
        EXPECT_FALSE(D().Query.Active());
        EXPECT_EQ(D().DBGrid->ColCount(), 0);
        EXPECT_FALSE(D().Reading());
        EXPECT_FALSE(D().CancelReadButton->Visible());
        EXPECT_FALSE(D().ReadProgressBar->Visible());
        EXPECT_TRUE(D().ConnectButton->Enabled());
        EXPECT_TRUE(D().GoButton->Enabled());
        EXPECT_EQ(D().ResultsLabel->Caption(), "Database Results:");
    }
    D().TableName->UserSetText("cars");
    D().ConnectButton->Click();
    EXPECT_EQ(program->OdbcImport, 1);
    EXPECT_EQ(D().Query.RecordCount(), 4);
}

// The dialog's journeys go through the reading process, and one that dies or hangs, as it connects or
// as it reads the rows, ends them with a clear message within the time limit: nothing shown or left to
// import, the dialog open, no process left. Cancel stops a hung reading at once, saying nothing.
TEST_F(DBFormTest, AReadingProcessThatDiesOrHangsEndsTheJourneyWithAClearMessage) {
    D().DB.SetTimeLimit(std::chrono::seconds(1));
    D().TableName->UserSetText("cars");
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
        Messages().ClearLog();
        D().ConnectButton->Click();
        ASSERT_EQ(Messages().Messages().size(), 1u);
        EXPECT_EQ(Messages().Messages().front().rfind(c.words, 0), 0u) << Messages().Messages().front();
        EXPECT_EQ(program->OdbcImport, 0);
        EXPECT_EQ(D().DBGrid->ColCount(), 0);
        EXPECT_FALSE(ChildLeft()) << "a reading process was left";
        // GO fails the same way and leaves the dialog open.
        Messages().ClearLog();
        app->OnModal = [&](Form& f) {
            static_cast<TDBForm&>(f).GoButton->Click();
            EXPECT_EQ(f.ModalResult(), MrNone);
            f.SetModalResult(MrAbort);
        };
        EXPECT_EQ(D().ShowModal(), MrAbort);
        EXPECT_EQ(Messages().Messages().size(), 1u);
        EXPECT_EQ(program->OdbcImport, 0);
        EXPECT_FALSE(ChildLeft());
    }
    // Cancel while the process hangs, far inside the time limit.
    D().DB.SetTimeLimit(std::chrono::minutes(10));
    OdbcConnection::SetReadingFaultForTesting(ReadingFault::HangsAtQuery);
    Messages().ClearLog();
    app->GetLoop().Post([&] { D().CancelReadButton->Click(); });
    EXPECT_FALSE(D().ConnectButtonClick(nullptr));
    EXPECT_TRUE(Messages().Messages().empty());
    EXPECT_EQ(program->OdbcImport, 0);
    EXPECT_FALSE(ChildLeft());
    OdbcConnection::SetReadingFaultForTesting(ReadingFault::None);
    D().ConnectButton->Click();
    EXPECT_EQ(program->OdbcImport, 1);
    EXPECT_EQ(D().Query.RecordCount(), 4);
    D().DB.Disconnect();
    EXPECT_FALSE(ChildLeft());
}

// Exit while the rows are read stops the reading and closes the dialog.
TEST_F(DBFormTest, ExitWhileTheRowsAreReadStopsTheReading) {
    D().SQL->UserSetText("with recursive c(x) as (select 1 union all select x + 1 from c) select count(*) from c");
    app->OnModal = [&](Form& f) {
        app->GetLoop().Post([&] { D().ExitButton->Click(); });
        D().ConnectButtonClick(nullptr);
        EXPECT_EQ(f.ModalResult(), MrCancel);
    };
    EXPECT_EQ(D().ShowModal(), MrCancel);
    EXPECT_TRUE(Messages().Messages().empty());
    EXPECT_EQ(program->OdbcImport, 0);
    EXPECT_FALSE(D().Query.Active());
    EXPECT_FALSE(D().Reading());
}

// The SQL box does not wrap its lines: a pasted statement of a megabyte with no blank in it (a list of
// values) was laid out again in pieces of the box's width at every key, for minutes.
TEST_F(DBFormTest, TheSqlBoxKeepsALongStatementOnOneLine) {
    EXPECT_FALSE(D().SQL->WordWrap);
    EXPECT_EQ(D().SQL->ScrollBars, ScrollStyle::Both);
}

TEST_F(DBFormTest, WizardPreviewOfAJoinKeepsEachRepeatedColumnsValue) {
    D().SQL->UserSetText("select cars.name, doors, makers.name, price, photo from cars join makers "
                         "on makers.car = cars.name order by cars.name");
    D().ConnectButton->Click();
    ASSERT_EQ(program->OdbcImport, 1);
    TImportWizardForm& w = *program->ImportWizardForm;
    w.MapToDB[3]->UserSetText("");
    w.RefreshMapTable(nullptr);
    auto row = [&](int r) {
        std::vector<std::string> out;
        for (int i = 0; i < 6; ++i) out.push_back(w.MapFrom[std::size_t(r)][std::size_t(i)]->Text());
        return out;
    };
    EXPECT_EQ(row(0), (std::vector<std::string>{"Defender", "3", "Land Rover", "32000.5", "", ""}));
    EXPECT_EQ(row(1), (std::vector<std::string>{"Mini", "", "BMC", "15000.25", "", ""}));
    EXPECT_EQ(row(2), (std::vector<std::string>{" ", " ", " ", " ", " ", " "}));
    EXPECT_EQ(w.OverflowFields->Text(), "4,21,22,23,24, + All extra columns");
    EXPECT_EQ(D().Query.RecNo(), 0) << "the preview leaves the query on its first row";

    // With a category column the cells move left.
    w.ImportCategoryField->UserSetText("1");
    EXPECT_EQ(row(0), (std::vector<std::string>{"3", "Land Rover", "32000.5", "", "", ""}));
}

}  // namespace
}  // namespace fv::testing
