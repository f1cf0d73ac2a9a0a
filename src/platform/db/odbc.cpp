// ODBC connections and queries over unixODBC.
#include "platform/db/odbc.h"

#include "platform/db/odbc_statement.h"
#include "platform/text/utf8.h"

#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <fstream>

namespace fv {

struct OdbcConnection::Handles {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool connected = false;
    bool reading = false;
    // The data source or its driver may take a backslash in a literal for an escape: any source but one
    // known not to.
    bool backslash = true;
    bool sqlite = false;
};

namespace {

// Every diagnostic record of a handle, joined: the driver's own words for what went wrong.
std::string Diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
    std::string out;
    for (SQLSMALLINT i = 1;; ++i) {
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLCHAR text[1024] = {};
        SQLSMALLINT length = 0;
        SQLRETURN r = SQLGetDiagRec(type, handle, i, state, &native, text, sizeof text, &length);
        if (!SQL_SUCCEEDED(r)) break;
        if (!out.empty()) out += "\n";
        out += "[" + std::string(reinterpret_cast<char*>(state)) + "] " + reinterpret_cast<char*>(text);
    }
    return out.empty() ? "The ODBC driver gave no reason." : out;
}

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

ColumnType TypeOf(SQLSMALLINT sqlType) {
    switch (sqlType) {
    case SQL_CHAR: case SQL_VARCHAR: case SQL_LONGVARCHAR:
    case SQL_WCHAR: case SQL_WVARCHAR: case SQL_WLONGVARCHAR:
        return ColumnType::Text;
    case SQL_INTEGER: case SQL_SMALLINT: case SQL_TINYINT: case SQL_BIGINT: case SQL_BIT:
        return ColumnType::Integer;
    case SQL_REAL: case SQL_FLOAT: case SQL_DOUBLE: case SQL_NUMERIC: case SQL_DECIMAL:
        return ColumnType::Real;
    case SQL_BINARY: case SQL_VARBINARY: case SQL_LONGVARBINARY:
        return ColumnType::Blob;
    default:
        return ColumnType::Other;
    }
}

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The whole text of a column of the current row; false when the driver fails or the value is NULL.
bool WholeText(SQLHSTMT stmt, SQLUSMALLINT column, std::string& text) {
    text.clear();
    char buffer[4096];
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN r = SQLGetData(stmt, column, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
        if (r == SQL_NO_DATA) return true;
        if (!SQL_SUCCEEDED(r) || indicator == SQL_NULL_DATA) return false;
        const std::size_t room = sizeof buffer - 1;
        text.append(buffer, (indicator == SQL_NO_TOTAL || std::size_t(indicator) > room) ? room : std::size_t(indicator));
        if (r == SQL_SUCCESS) return true;
    }
}

// Every table, view, index and trigger a SQLite source defines, in the file and for the connection, with
// the statement that made it (an object without one, an index SQLite made for a UNIQUE, runs nothing). False
// with the driver's words in *error when the catalog cannot be read whole: a source without SQLite's catalog.
bool SchemaObjects(SQLHDBC dbc, std::vector<SchemaObject>& objects, std::string* error) {
    objects.clear();
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt))) {
        SetError(error, Diagnostics(SQL_HANDLE_DBC, dbc));
        return false;
    }
    // A definition stored as bytes is read by SQLite as the text they spell: it is read as that text here
    // too, not as the driver renders bytes.
    static const char* const catalog =
        "select type, name, cast(sql as text) from sqlite_master where sql is not null "
        "union all "
        "select type, name, cast(sql as text) from sqlite_temp_master where sql is not null";
    bool whole = SQL_SUCCEEDED(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(catalog)), SQL_NTS));
    while (whole) {
        const SQLRETURN r = SQLFetch(stmt);
        if (r == SQL_NO_DATA) break;
        SchemaObject o;
        whole = SQL_SUCCEEDED(r) && WholeText(stmt, 1, o.Type) && WholeText(stmt, 2, o.Name) &&
                WholeText(stmt, 3, o.Sql);
        if (whole) objects.push_back(std::move(o));
    }
    if (!whole) SetError(error, Diagnostics(SQL_HANDLE_STMT, stmt));
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return whole;
}

// A value a connection string holds as it is: none with ';', '=', braces or blanks at its ends. A value in
// braces does not reach the SQLite driver as one value, so a value that would need them is not put into one.
std::optional<std::string> ConnectionValue(const std::string& value) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const bool blankAtEnd = !value.empty() && (blank(value.front()) || blank(value.back()));
    if (value.find_first_of(";={}") != std::string::npos || blankAtEnd) return std::nullopt;
    return value;
}

// Why a source cannot be read for the journal beside the database file its data source names: a rollback
// journal that a writer left when it stopped (one that is not empty and whose first byte is not zero) is
// played back by SQLite as soon as the file is opened, which rewrites the source and deletes the other
// journal the journal names, whatever file that is. Looked at before connecting, as the SQLite driver reads
// the file when it connects. nullopt when there is none, or when the data source names no file.
std::optional<std::string> JournalRefusal(const std::string& dataSource) {
    char file[4096] = {};
    if (SQLGetPrivateProfileString(dataSource.c_str(), "Database", "", file, sizeof file, "odbc.ini") <= 0 ||
        file[0] == '\0')
        return std::nullopt;
    const std::string journal = std::string(file) + "-journal";
    std::ifstream in(journal, std::ios::binary);
    char first = 0;
    if (!in || !in.get(first) || first == '\0') return std::nullopt;
    return "The data source cannot be read: a journal of changes that were never finished lies beside its "
           "database file (" + journal + "). Reading the source would undo those changes in it. Open it once "
           "with the program that wrote it. Nothing was read from the data source.";
}

}  // namespace

OdbcConnection::OdbcConnection() : h_(std::make_unique<Handles>()) {}

OdbcConnection::~OdbcConnection() { Disconnect(); }

bool OdbcConnection::Connect(const std::string& dataSource, const std::string& user, const std::string& password,
                             std::string* error, OdbcAccess access) {
    Disconnect();
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h_->env))) {
        SetError(error, "The ODBC driver manager could not be started.");
        h_->env = SQL_NULL_HENV;
        return false;
    }
    SQLSetEnvAttr(h_->env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, h_->env, &h_->dbc))) {
        SetError(error, Diagnostics(SQL_HANDLE_ENV, h_->env));
        h_->dbc = SQL_NULL_HDBC;
        Disconnect();
        return false;
    }
    const bool reading = access == OdbcAccess::Reading;
    if (reading) {
        if (std::optional<std::string> refusal = JournalRefusal(dataSource)) {
            SetError(error, *refusal);
            Disconnect();
            return false;
        }
    }
    // Asked before the connection too: some drivers take the access mode only when they open the source.
    auto readOnly = [this] {
        SQLSetConnectAttr(h_->dbc, SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
    };
    if (reading) readOnly();
    auto text = [](const std::string& s) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(s.c_str())); };
    // For reading, the SQLite ODBC driver is told not to create a database file that does not exist (other
    // drivers pass over a key they do not know). Names that a connection string cannot hold are connected
    // to by name alone, as for writing: a ';' in a password adds no key, such as another database file.
    const std::optional<std::string> dsn = ConnectionValue(dataSource), uid = ConnectionValue(user),
                                     pwd = ConnectionValue(password);
    SQLRETURN r;
    if (reading && dsn && uid && pwd) {
        const std::string in = "DSN=" + *dsn + ";UID=" + *uid + ";PWD=" + *pwd + ";NoCreat=1;";
        SQLCHAR out[1024];
        SQLSMALLINT outLength = 0;
        r = SQLDriverConnect(h_->dbc, nullptr, text(in), SQL_NTS, out, sizeof out, &outLength, SQL_DRIVER_NOPROMPT);
    } else {
        r = SQLConnect(h_->dbc, text(dataSource), SQL_NTS, text(user), SQL_NTS, text(password), SQL_NTS);
    }
    if (!SQL_SUCCEEDED(r)) {
        SetError(error, Diagnostics(SQL_HANDLE_DBC, h_->dbc));
        Disconnect();
        return false;
    }
    h_->connected = true;
    // SQLite and its ODBC driver take no backslash for an escape; a source that does not tell its name may.
    char dbms[256] = {};
    SQLSMALLINT dbmsLength = 0;
    if (SQL_SUCCEEDED(SQLGetInfo(h_->dbc, SQL_DBMS_NAME, dbms, sizeof dbms, &dbmsLength))) {
        std::string name(dbms);
        for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
        h_->sqlite = name.rfind("sqlite", 0) == 0;
        h_->backslash = !h_->sqlite;
    }
    if (reading) {
        readOnly();
        // Every statement then opens a transaction that only a commit would keep; none is ever made.
        SQLSetConnectAttr(h_->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
        h_->reading = true;
        // A source whose own definitions call a function that loads code or touches files is not read at all.
        // The definitions are read while schemas are still trusted: SQLite then reads even those it would
        // refuse afterwards, and the reason names the object. Reading the catalog runs none of them.
        const std::optional<std::string> refusal = SourceRefusal();
        RollBack();
        if (refusal) {
            SetError(error, *refusal);
            Disconnect();
            return false;
        }
        // A SQLite source then runs no function that is not declared harmless from a view or a table's
        // definition: a guard behind the check of the definitions that does not depend on a list of names.
        // A source that knows no such setting refuses the statement, and the check stands alone.
        Execute("PRAGMA trusted_schema = OFF", nullptr);
    }
    return true;
}

std::optional<std::string> OdbcConnection::SourceRefusal() {
    std::vector<SchemaObject> objects;
    std::string error;
    if (!SchemaObjects(h_->dbc, objects, &error)) {
        // A source without SQLite's catalog has no definitions to check here; a SQLite source whose catalog
        // cannot be read is not read either.
        RollBack();
        if (!h_->sqlite) return std::nullopt;
        return "The data source cannot be read: its definitions could not be read to check them. " + error;
    }
    return SchemaRefusal(objects, h_->backslash);
}

bool OdbcConnection::BackslashEscapes() const { return h_->backslash; }

void OdbcConnection::RollBack() {
    if (h_->connected && h_->reading) SQLEndTran(SQL_HANDLE_DBC, h_->dbc, SQL_ROLLBACK);
}

bool OdbcConnection::ForReading() const { return h_->reading; }

void OdbcConnection::Disconnect() {
    RollBack();
    if (h_->connected) SQLDisconnect(h_->dbc);
    h_->connected = false;
    h_->reading = false;
    h_->backslash = true;
    h_->sqlite = false;
    if (h_->dbc != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, h_->dbc);
    h_->dbc = SQL_NULL_HDBC;
    if (h_->env != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, h_->env);
    h_->env = SQL_NULL_HENV;
}

bool OdbcConnection::Connected() const { return h_->connected; }

bool OdbcConnection::Execute(const std::string& sql, std::string* error) {
    if (!Connected()) {
        SetError(error, "Not connected to a data source.");
        return false;
    }
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, h_->dbc, &stmt))) {
        SetError(error, Diagnostics(SQL_HANDLE_DBC, h_->dbc));
        return false;
    }
    SQLRETURN r = SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS);
    bool ok = SQL_SUCCEEDED(r) || r == SQL_NO_DATA;
    if (!ok) SetError(error, Diagnostics(SQL_HANDLE_STMT, stmt));
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    RollBack();
    return ok;
}

bool OdbcQuery::Open(OdbcConnection& connection, const std::string& sql, std::string* error,
                     const OdbcLimits& limits) {
    Clear();
    if (!connection.Connected()) {
        SetError(error, "Not connected to a data source.");
        return false;
    }
    if (std::optional<std::string> refusal = QueryRefusal(sql, connection.BackslashEscapes())) {
        SetError(error, *refusal);
        return false;
    }
    if (cancelled_) {
        SetError(error, CancelledMessage);
        return false;
    }
    // The source's definitions are checked again before every query: another program may have changed them
    // since the connection was made.
    if (connection.ForReading()) {
        if (std::optional<std::string> refusal = connection.SourceRefusal()) {
            connection.RollBack();
            SetError(error, *refusal);
            return false;
        }
    }
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection.h_->dbc, &stmt))) {
        SetError(error, Diagnostics(SQL_HANDLE_DBC, connection.h_->dbc));
        return false;
    }
    auto fail = [&] {
        // A cancelled reading fails for that reason, whatever the driver said about its stopped statement.
        SetError(error, cancelled_ ? std::string(CancelledMessage) : Diagnostics(SQL_HANDLE_STMT, stmt));
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        connection.RollBack();
        Clear();
        return false;
    };
    // The driver's long calls, running the statement and stepping to the next row, may be cancelled from
    // another thread while they run.
    auto cancellable = [&](auto call) {
        {
            std::lock_guard<std::mutex> lock(running_);
            if (cancelled_) return SQLRETURN(SQL_ERROR);
            executing_ = stmt;
        }
        const SQLRETURN r = call();
        std::lock_guard<std::mutex> lock(running_);
        executing_ = nullptr;
        return r;
    };
    const SQLRETURN executed = cancellable(
        [&] { return SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS); });
    if (cancelled_ || !SQL_SUCCEEDED(executed)) return fail();
    SQLSMALLINT count = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(stmt, &count))) return fail();
    if (count <= 0) {
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        connection.RollBack();
        SetError(error, "The statement returns no rows to show.");
        return false;
    }
    for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(count); ++c) {
        SQLCHAR name[512] = {};
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        if (!SQL_SUCCEEDED(SQLDescribeCol(stmt, c, name, sizeof name, &nameLength, &type, &size, &digits, &nullable)))
            return fail();
        columns_.push_back({reinterpret_cast<char*>(name), TypeOf(type), type});
    }
    for (;;) {
        const SQLRETURN r = cancellable([&] { return SQLFetch(stmt); });
        if (cancelled_) return fail();
        if (r == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(r)) return fail();
        if (limits.MaxRows > 0 && int(rows_.size()) == limits.MaxRows) {
            // One row past the limit tells that there are more; the rest is never fetched.
            moreRows_ = true;
            break;
        }
        std::vector<std::optional<std::string>> row(columns_.size());
        for (std::size_t c = 0; c < columns_.size(); ++c)
            if (!ReadValue(stmt, int(c + 1), limits.MaxValueBytes, row[c])) return fail();
        rows_.push_back(std::move(row));
        rowsRead_ = int(rows_.size());
    }
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    // The rows are in memory: the transaction ends at once, and nothing the statement did stays.
    connection.RollBack();
    active_ = true;
    row_ = 0;
    return true;
}

bool OdbcQuery::ReadValue(void* handle, int column, std::size_t maxBytes, std::optional<std::string>& value) {
    SQLHSTMT stmt = static_cast<SQLHSTMT>(handle);
    const bool binary = columns_[std::size_t(column - 1)].Type == ColumnType::Blob;
    const SQLSMALLINT target = binary ? SQL_C_BINARY : SQL_C_CHAR;
    // A text piece ends with a terminating zero that is not part of the value.
    const std::size_t zero = binary ? 0 : 1;
    // Of a value longer than the limit one byte more is read: it tells whether the character at the cut
    // is whole. The driver is asked for no more than that.
    const std::size_t wanted = maxBytes ? maxBytes + 1 : 0;
    std::string data;
    char buffer[4096];
    for (;;) {
        if (cancelled_) return false;
        const std::size_t ask = wanted ? std::min(sizeof buffer, wanted - data.size() + zero) : sizeof buffer;
        SQLLEN indicator = 0;
        SQLRETURN r = SQLGetData(stmt, SQLUSMALLINT(column), target, buffer, SQLLEN(ask), &indicator);
        if (r == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(r)) return false;
        if (indicator == SQL_NULL_DATA) {
            value.reset();
            return true;
        }
        const std::size_t room = ask - zero;
        const std::size_t got =
            (indicator == SQL_NO_TOTAL || std::size_t(indicator) > room) ? room : std::size_t(indicator);
        data.append(buffer, got);
        bytesFetched_ += got;
        if (r == SQL_SUCCESS || (wanted && data.size() >= wanted)) break;
    }
    if (maxBytes && data.size() > maxBytes) data = binary ? data.substr(0, maxBytes) : Utf8Truncate(data, maxBytes);
    value = std::move(data);
    return true;
}

void OdbcQuery::Cancel() {
    std::lock_guard<std::mutex> lock(running_);
    cancelled_ = true;
    if (executing_) SQLCancel(static_cast<SQLHSTMT>(executing_));
}

void OdbcQuery::Clear() {
    active_ = false;
    moreRows_ = false;
    row_ = 0;
    columns_.clear();
    rows_.clear();
    rowsRead_ = 0;
    bytesFetched_ = 0;
}

void OdbcQuery::Close() {
    Clear();
    cancelled_ = false;
}

std::optional<std::string> OdbcQuery::Value(int column) const {
    if (Eof() || column < 0 || column >= ColumnCount()) return std::nullopt;
    return rows_[std::size_t(row_)][std::size_t(column)];
}

std::optional<std::string> OdbcQuery::ValueByName(const std::string& name) const {
    for (int c = 0; c < ColumnCount(); ++c)
        if (SameName(columns_[std::size_t(c)].Name, name)) return Value(c);
    return std::nullopt;
}

}  // namespace fv
