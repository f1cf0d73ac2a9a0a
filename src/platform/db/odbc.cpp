// ODBC connections and queries over unixODBC.
#include "platform/db/odbc.h"

#include "platform/db/odbc_internal.h"
#include "platform/db/odbc_statement.h"
#include "platform/text/utf8.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>

namespace fv {

namespace odbc_detail {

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

}  // namespace odbc_detail

using namespace odbc_detail;

namespace {

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Reads the catalog of a SQLite source once, which is where SQLite first reads its file: a source that
// cannot be read without writing it (a journal to play back, a write-ahead log to recover) fails here, as
// the process may not write. False with the driver's words in *error.
bool ReadCatalog(SQLHDBC dbc, std::string* error) {
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt))) {
        SetError(error, Diagnostics(SQL_HANDLE_DBC, dbc));
        return false;
    }
    static const char* const catalog = "select count(*) from sqlite_master";
    bool ok = SQL_SUCCEEDED(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(catalog)), SQL_NTS));
    while (ok) {
        const SQLRETURN r = SQLFetch(stmt);
        if (r == SQL_NO_DATA) break;
        ok = SQL_SUCCEEDED(r);
    }
    if (!ok) SetError(error, Diagnostics(SQL_HANDLE_STMT, stmt));
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return ok;
}

// A value a connection string holds as it is: none with ';', '=', braces or blanks at its ends. A value in
// braces does not reach the SQLite driver as one value, so a value that would need them is not put into one.
std::optional<std::string> ConnectionValue(const std::string& value) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const bool blankAtEnd = !value.empty() && (blank(value.front()) || blank(value.back()));
    if (value.find_first_of(";={}") != std::string::npos || blankAtEnd) return std::nullopt;
    return value;
}

}  // namespace


OdbcConnection::OdbcConnection() : h_(std::make_unique<Handles>()) {}

OdbcConnection::~OdbcConnection() { Disconnect(); }


void OdbcConnection::SetTimeLimit(std::chrono::milliseconds limit) { h_->timeLimit = limit; }

std::chrono::milliseconds OdbcConnection::TimeLimit() const { return h_->timeLimit; }

void OdbcConnection::SetConnectLimit(std::chrono::milliseconds limit) { h_->connectLimit = limit; }

std::chrono::milliseconds OdbcConnection::ConnectLimit() const { return std::min(h_->connectLimit, h_->timeLimit); }

bool OdbcConnection::Connect(const std::string& dataSource, const std::string& user, const std::string& password,
                             std::string* error, OdbcAccess access) {
    Disconnect();
    if (access == OdbcAccess::Writing) return ConnectHere(dataSource, user, password, error, false) < 0;
    h_->dataSource = dataSource;
    h_->user = user;
    h_->password = password;
    h_->viaChild = true;
    if (!StartReading(error)) {
        Disconnect();
        return false;
    }
    h_->connected = true;
    h_->reading = true;
    return true;
}

// Connects in this process. For reading: read-only access asked, no database file made, no automatic
// commits, and a SQLite source's catalog read once. -1 when connected; otherwise the stage that failed,
// with the driver's words in *error.
int OdbcConnection::ConnectHere(const std::string& dataSource, const std::string& user, const std::string& password,
                                std::string* error, bool reading) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h_->env))) {
        SetError(error, "The ODBC driver manager could not be started.");
        h_->env = SQL_NULL_HENV;
        return Connecting;
    }
    SQLSetEnvAttr(h_->env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, h_->env, &h_->dbc))) {
        SetError(error, Diagnostics(SQL_HANDLE_ENV, h_->env));
        h_->dbc = SQL_NULL_HDBC;
        Disconnect();
        return Connecting;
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
        return Connecting;
    }
    h_->connected = true;
    // SQLite and its ODBC driver take no backslash for an escape; a source that does not tell its name may.
    char dbms[256] = {};
    SQLSMALLINT dbmsLength = 0;
    if (SQL_SUCCEEDED(SQLGetInfo(h_->dbc, SQL_DBMS_NAME, dbms, sizeof dbms, &dbmsLength))) {
        std::string name(dbms);
        for (char& c : name)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        h_->sqlite = name.rfind("sqlite", 0) == 0;
        h_->backslash = !h_->sqlite;
    }
    if (reading) {
        readOnly();
        // Every statement then opens a transaction that only a commit would keep; none is ever made.
        SQLSetConnectAttr(h_->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
        h_->reading = true;
        if (h_->sqlite) {
            // A sort or a temporary result too large for the cache is kept in memory, not in a file.
            Execute("PRAGMA temp_store = MEMORY", nullptr);
            // The file is read through a read-only mapping of it rather than copied page by page into a
            // cache of the process's own: the reading process, whose file SQLite opened read-only, maps it
            // for reading alone, and a file cut short under it ends that process, not the program.
            Execute("PRAGMA mmap_size = 268435456", nullptr);
            const bool read = ReadCatalog(h_->dbc, error);
            RollBack();
            if (!read) {
                Disconnect();
                return FirstRead;
            }
        }
    }
    return -1;
}

bool OdbcConnection::BackslashEscapes() const { return h_->backslash; }

void OdbcConnection::RollBack() {
    if (h_->connected && h_->reading && !h_->viaChild) SQLEndTran(SQL_HANDLE_DBC, h_->dbc, SQL_ROLLBACK);
}

bool OdbcConnection::ForReading() const { return h_->reading; }

void OdbcConnection::Disconnect() {
    RollBack();
    h_->child.Stop();
    if (h_->connected && !h_->viaChild) SQLDisconnect(h_->dbc);
    h_->connected = false;
    h_->reading = false;
    h_->viaChild = false;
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
    if (h_->viaChild) {
        if (!h_->child.Running() && !StartReading(error)) return false;
        FrameWriter w;
        w.U8('X');
        w.Text(sql);
        std::string_view frame;
        if (!h_->child.Send(w.Bytes())) {
            h_->child.Stop();
            SetError(error, "The process that reads the data source is gone. Nothing was changed in the data source.");
            return false;
        }
        return Answer(frame, -1, error);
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

OdbcQuery::OdbcQuery() : cancelFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

OdbcQuery::~OdbcQuery() {
    if (cancelFd_ >= 0) close(cancelFd_);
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
    if (!connection.h_->viaChild) return Run(connection, sql, error, limits, nullptr);
    return ReadThroughChild(connection, sql, error, limits);
}

bool OdbcQuery::Run(OdbcConnection& connection, const std::string& sql, std::string* error,
                    const OdbcLimits& limits, RowSink* sink) {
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
        if (sink) {
            // The parent tells the user: a result without columns.
            sink->columns(columns_);
            return true;
        }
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
    if (sink) sink->columns(columns_);
    int read = 0;
    // Rows handed to the sink are read into one row, whose values keep their room from row to row.
    std::vector<std::optional<std::string>> reused(sink ? columns_.size() : 0);
    for (;;) {
        const SQLRETURN r = cancellable([&] { return SQLFetch(stmt); });
        if (cancelled_) return fail();
        if (r == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(r)) return fail();
        if (limits.MaxRows > 0 && read == limits.MaxRows) {
            // One row past the limit tells that there are more; the rest is never fetched.
            moreRows_ = true;
            break;
        }
        std::vector<std::optional<std::string>> fresh(sink ? 0 : columns_.size());
        std::vector<std::optional<std::string>>& row = sink ? reused : fresh;
        for (std::size_t c = 0; c < columns_.size(); ++c)
            if (!ReadValue(stmt, int(c + 1), limits.MaxValueBytes, row[c])) return fail();
        ++read;
        if (sink) {
            if (!sink->row(row)) return fail();
        } else {
            rows_.push_back(std::move(row));
        }
        rowsRead_ = read;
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
    // The value is read into the room a value held before it, if any.
    if (value) value->clear();
    else value.emplace();
    std::string& data = *value;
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
    if (maxBytes && data.size() > maxBytes) {
        if (binary) data.resize(maxBytes);
        else data = Utf8Truncate(data, maxBytes);
    }
    return true;
}

void OdbcQuery::Cancel() {
    std::lock_guard<std::mutex> lock(running_);
    cancelled_ = true;
    if (executing_) SQLCancel(static_cast<SQLHSTMT>(executing_));
    // A reading through the child process stops waiting for it; the process is then ended.
    if (cancelFd_ >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t w = write(cancelFd_, &one, sizeof one);
    }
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
    if (cancelFd_ >= 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t r = read(cancelFd_, &count, sizeof count);
    }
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
