// The ODBC connection dialog.
//
//   Data Source [........]   Local Folivex database [odbcbox.db]
//   User Name   [........]   [Test Connection] [GO]
//   Password    [********]   [Exit]            [Help]
//   Table Name  [........]   [x] Use last Import Settings
//   SQL SELECT statement     [field name conversion......]
//   [memo...............]
//   [x] Check this box to use your ODBC Database field names as Folivex labels on Import.
//   Database Results:
//   [grid.......................................................]
#include "import/db_form.h"

#include "platform/app/application.h"
#include "platform/db/odbc_statement.h"
#include "platform/fs/files.h"
#include "platform/ui/bevel.h"
#include "records/database_names.h"
#include "records/database_state.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace fv {

namespace {

const char* const ResultsCaption = "Database Results:";

}  // namespace

TDBForm::TDBForm(Component* owner, Program& program) : ProgramForm(owner, program, "DBForm") {
    SetCaption("ODBC Database Connection");
    SetBorder(FormBorder::Dialog);
    Position = FormPosition::ScreenCenter;
    MainPanel = Add<Panel>(this, "MainPanel", 0, 0, 560, 440);
    MainPanel->BevelOuter = BevelKind::None;
    SizeToContainer(*MainPanel);

    auto row = [&](Label*& label, Edit*& edit, const std::string& name, const std::string& caption, int top) {
        label = Add<Label>(MainPanel, name + "Label", 8, top + 4, 90, 13, caption);
        edit = Add<Edit>(MainPanel, name, 100, top, 170, 21);
    };
    row(AliasLabel, AliasName, "AliasName", "Data Source", 8);
    row(UserLabel, UserName, "UserName", "User Name", 34);
    row(PasswordLabel, Password, "Password", "Password", 60);
    Password->SetPasswordChar('*');
    row(TableLabel, TableName, "TableName", "Table Name", 86);
    SQLLabel = Add<Label>(MainPanel, "SQLLabel", 8, 114, 160, 13, "SQL SELECT statement");
    SQL = Add<Memo>(MainPanel, "SQL", 8, 130, 262, 70);
    // Lines are not wrapped: a long statement with no blank in it (a pasted list of values) would be laid
    // out again in pieces of the box's width at every key, which for a megabyte takes minutes.
    SQL->WordWrap = false;
    SQL->ScrollBars = ScrollStyle::Both;

    ImportNameLabel = Add<Label>(MainPanel, "ImportNameLabel", 290, 12, 126, 13, "Local Folivex database");
    ImportName = Add<Edit>(MainPanel, "ImportName", 420, 8, 132, 21, "odbcbox.db");
    ConnectButton = Add<Button>(MainPanel, "ConnectButton", 290, 34, 126, 25, "Test Connection");
    GoButton = Add<Button>(MainPanel, "GoButton", 426, 34, 126, 25, "GO");
    ExitButton = AddCancelButton(MainPanel, "ExitButton", 290, 64, 126, 25, {.closes = false}, "Exit");
    HelpButton = Add<BitBtn>(MainPanel, "HelpButton", 426, 64, 126, 25, "Help");
    HelpButton->ButtonKind = BitBtn::BtnKind::Help;
    FastODBCImport = Add<CheckBox>(MainPanel, "FastODBCImport", 290, 98, 262, 17, "Use last Import Settings");
    ODBCfieldConversionType = Add<ComboBox>(MainPanel, "ODBCfieldConversionType", 290, 130, 262, 21);
    ODBCfieldConversionType->Style = ComboBox::ComboStyle::DropDownList;
    ODBCfieldConversionType->SetItems({"Import field names without any conversion",
                                       "Convert Database Field Names to this Style",
                                       "CONVERT DATABASE FIELD NAMES TO THIS STYLE",
                                       "convert database field names to this style"});
    ODBCfieldConversionType->SetItemIndex(0);
    UseODBClabels = Add<CheckBox>(MainPanel, "UseODBClabels", 8, 208, 544, 17,
                                  "Check this box to use your ODBC Database field names as Folivex labels on Import.");
    UseODBClabels->SetChecked(true);
    ResultsLabel = Add<Label>(MainPanel, "ResultsLabel", 8, 232, 120, 13, ResultsCaption);
    DBGrid = Add<StringGrid>(MainPanel, "DBGrid", 8, 248, 544, 184);
    TheImage = Add<Image>(MainPanel, "TheImage", 500, 208, 32, 32);
    TheImage->Hide();
    ReadProgressBar = Add<ProgressBar>(MainPanel, "ReadProgressBar", 130, 230, 310, 15);
    ReadProgressBar->SetRange(0, MaxRecords);
    ReadProgressBar->Hide();
    CancelReadButton = Add<Button>(MainPanel, "CancelReadButton", 452, 226, 100, 21, "Cancel");
    CancelReadButton->Hide();

    ConnectButton->OnClick = [this](Component* s) { ConnectButtonClick(s); };
    GoButton->OnClick = [this](Component* s) { GoButtonClick(s); };
    ExitButton->OnClick = [this](Component* s) { ExitButtonClick(s); };
    HelpButton->OnClick = [this](Component* s) { HelpButtonClick(s); };
    CancelReadButton->OnClick = [this](Component* s) { CancelReadButtonClick(s); };
    OnShow = [this](Component* s) { FormShow(s); };
    Hide();
}

void TDBForm::FormShow(Component*) { ImportName->SetFocus(); }

void TDBForm::Fail(const std::string& message) {
    Query.Close();
    DB.Disconnect();
    DBGrid->Clear();
    P.OdbcImport = 0;
    P.App.SetScreenCursor(Cursor::Default);
    P.App.MessageBox(message, P.App.Title, MbOk | MbIconHand);
}

bool TDBForm::ConnectButtonClick(Component*) {
    // A click that reaches the form while its rows are read (the window goes on meanwhile) waits for them.
    if (reading_) return false;
    P.OdbcImport = 0;
    P.App.SetScreenCursor(Cursor::HourGlass);
    Query.Close();
    DB.Disconnect();

    std::string sql;
    const std::string& table = TableName->Text();
    if (!table.empty() && table != " ") {
        // The name goes into the statement as it is: it must be a name and nothing more.
        if (std::optional<std::string> refusal = TableNameRefusal(table)) {
            Fail(*refusal);
            return false;
        }
        sql = "select * from " + table;
    } else if (SQL->Text().empty()) {
        P.App.SetScreenCursor(Cursor::Default);
        P.App.Beep(BeepKind::Exclamation);
        P.App.ShowMessage("You must specify a Database Table to View or an SQL SELECT statement.");
        return false;
    } else {
        sql = SQL->Text();
    }

    // The data source is only read: the driver runs in a process that the kernel holds to reading, a
    // typed statement that is not one query is refused before it is sent (read as this source reads its
    // texts), and the reading process rolls back whatever a statement did.
    std::string error;
    if (!DB.Connect(AliasName->Text(), UserName->Text(), Password->Text(), &error, OdbcAccess::Reading)) {
        Fail(error);
        return false;
    }
    if (std::optional<std::string> refusal = QueryRefusal(sql, DB.BackslashEscapes())) {
        Fail(*refusal);
        return false;
    }
    if (!ReadQuery(sql, error)) {
        if (readCancelled_) {
            // The user stopped it: nothing to say, nothing shown, nothing to import.
            Query.Close();
            DB.Disconnect();
            DBGrid->Clear();
            P.App.SetScreenCursor(Cursor::Default);
            return false;
        }
        Fail(error);
        return false;
    }
    P.App.SetScreenCursor(Cursor::Default);
    P.OdbcImport = 1;
    FillGrid();
    if (Query.MoreRows()) {
        // A database holds no more: the rest is neither read nor shown.
        P.App.Beep(BeepKind::Exclamation);
        P.App.ShowMessage("The query gives more than " + std::to_string(MaxRecords) + " rows. The first " +
                          std::to_string(MaxRecords) + ", as many as a Folivex database holds, are shown and can be "
                          "imported.");
    }
    for (const QueryColumn& column : Query.Columns()) {
        if (column.Type != ColumnType::Blob) continue;
        P.App.Beep(BeepKind::Exclamation);
        P.App.ShowMessage("BLOB objects such as images are not currently supported [" + column.Name + "]");
    }
    return true;
}

bool TDBForm::ReadQuery(const std::string& sql, std::string& error) {
    // A value is read no further than the memo keeps (a field keeps less): a source's values of many
    // megabytes are never fetched whole.
    const OdbcLimits limits{MaxRecords, std::size_t(MaxMemoLength)};
    Query.Close();
    readCancelled_ = false;
    std::mutex m;
    std::condition_variable changed;
    bool done = false, ok = false;
    std::string reason;
    auto read = [&] {
        std::string e;
        const bool opened = Query.Open(DB, sql, &e, limits);
        std::lock_guard<std::mutex> lock(m);
        ok = opened;
        reason = std::move(e);
        done = true;
        changed.notify_all();
    };
    std::thread worker;
    try {
        worker = std::thread(read);
    } catch (const std::system_error&) {
        read();  // no thread to be had: the rows are read here, and the window waits
    }
    reading_ = true;
    ShowReading(true);
    // However the wait ends (an exception of a handler run meanwhile), the reading stops first.
    struct Stop {
        TDBForm& form;
        std::thread& worker;
        ~Stop() {
            if (worker.joinable()) {
                form.Query.Cancel();
                worker.join();
            }
            form.reading_ = false;
            form.ShowReading(false);
        }
    } stop{*this, worker};
    for (;;) {
        // The window's messages are handled at least once: a click on Cancel that is already waiting counts.
        P.App.ProcessMessages();
        if (ApplicationTerminating(this)) CancelReadButtonClick(this);
        ReadProgressBar->SetPosition(Query.RowsRead());
        ResultsLabel->SetCaption("Rows read: " + std::to_string(Query.RowsRead()));
        std::unique_lock<std::mutex> lock(m);
        if (changed.wait_for(lock, std::chrono::milliseconds(20), [&] { return done; })) break;
    }
    if (worker.joinable()) worker.join();
    if (readCancelled_) {
        error = OdbcQuery::CancelledMessage;
        return false;
    }
    error = reason;
    return ok;
}

void TDBForm::ShowReading(bool reading) {
    ConnectButton->SetEnabled(!reading);
    GoButton->SetEnabled(!reading);
    ReadProgressBar->SetPosition(0);
    ReadProgressBar->SetVisible(reading);
    CancelReadButton->SetVisible(reading);
    CancelReadButton->SetEnabled(reading);
    if (!reading) ResultsLabel->SetCaption(ResultsCaption);
}

void TDBForm::CancelReadButtonClick(Component*) {
    if (!reading_) return;
    readCancelled_ = true;
    Query.Cancel();
}

void TDBForm::FillGrid() {
    std::vector<std::string> titles;
    for (const QueryColumn& column : Query.Columns()) titles.push_back(column.Name);
    std::vector<std::vector<std::string>> rows;
    for (Query.First(); !Query.Eof(); Query.Next()) {
        std::vector<std::string> row;
        for (int c = 0; c < Query.ColumnCount(); ++c) {
            std::optional<std::string> v = Query.Value(c);
            if (!v) row.emplace_back();
            else if (Query.Columns()[std::size_t(c)].Type == ColumnType::Blob) row.emplace_back("(BLOB)");
            else row.push_back(*v);
        }
        rows.push_back(std::move(row));
    }
    Query.First();
    DBGrid->SetTable(titles, rows);
}

void TDBForm::GoButtonClick(Component* sender) {
    ReturnToDatabaseDirectory(P);
    std::string name = ImportName->Text();
    if (name.empty() || name == " " || name == "(null)" || name == "(null).db") name = "odbc.db";
    name = WithDbSuffix(FileNamePart(name));
    ImportName->SetText(name);
    if (!FastODBCImport->Checked() && PathExistsOnDisk(JoinPath(P.DatabaseDirectory, name))) {
        P.App.Beep(BeepKind::Question);
        if (P.App.MessageBox("A local Folivex database of the same name already exists. Replace ?",
                             "Replace local DATABASE?", MbYesNo | MbIconQuestion) != IdYes) {
            ImportName->SetText("");
            return;
        }
    }
    const std::optional<DatabaseFiles> files = DatabaseFilesFromDb(P.App, name);
    if (!files) return;
    // The names change only once the query is known to work; a failure leaves the dialog open to correct.
    if (!ConnectButtonClick(sender)) return;
    P.Files() = *files;
    Query.First();
    P.OdbcImport = 1;
    SetModalResult(MrOk);
}

void TDBForm::ExitButtonClick(Component* sender) {
    CancelReadButtonClick(sender);
    P.OdbcImport = 0;
    SetModalResult(MrCancel);
}

void TDBForm::HelpButtonClick(Component*) {
    P.ViewTarget = "#odbc";
    P.Main->ShowInBrowser(this);
}

}  // namespace fv
