// ODBC connections and queries over unixODBC: the database layer the import dialogs use. A connection is
// opened by data source name, user and password; a query runs one SQL statement and holds every row of
// its result in memory as texts, so that a grid, a preview and an import can walk the rows in any order.
// Values are looked up by column position: a result may carry the same column name twice (a join).
// A connection opened for reading never changes its data source. Its queries refuse any statement that is
// not one query before it is sent, and it turns automatic commits off and rolls back after every statement.
// It refuses a source whose own definitions (tables with their generated columns, CHECK and DEFAULT,
// indexes, triggers, views; read from the source's catalog when it connects and before every query) call a
// function that loads code or touches files. It also asks the driver for read-only access, which the SQLite
// ODBC driver does not give: for it the checks and the rollback are what hold. That driver is told not to
// create a database file that is missing.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace fv {

enum class ColumnType { Text, Integer, Real, Blob, Other };

// Reading: read-only access where the driver offers it, every statement in a transaction that is rolled
// back, no source whose definitions call a function that loads code or touches files, and (a SQLite source)
// no function run from a view unless it is declared harmless. Writing: the driver's defaults (tests build
// their fixture databases that way).
enum class OdbcAccess { Reading, Writing };

struct QueryColumn {
    std::string Name;
    ColumnType Type = ColumnType::Other;
    int SqlType = 0;  // the driver's SQL type code
};

// How much of a result a query reads. With MaxRows above 0 at most that many rows are read; MoreRows then
// tells whether the result had more. With MaxValueBytes above 0 at most that many bytes of each value are
// kept, and the driver is asked for no more of a longer one than that: a text is cut where a UTF-8
// character begins (a character that does not fit whole is left out), raw bytes at the limit.
struct OdbcLimits {
    int MaxRows = 0;
    std::size_t MaxValueBytes = 0;
};

class OdbcConnection {
public:
    OdbcConnection();
    ~OdbcConnection();
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;

    // Connects to a data source; false with the driver's message in *error when it fails. An open
    // connection is closed first. A driver without read-only access or without transactions still
    // connects for reading; the query's own check then stands alone. For reading, a source whose own
    // definitions call a function that loads code or touches files, a SQLite source whose definitions
    // cannot be read, or a source whose database file has a journal of unfinished changes beside it (SQLite
    // would play it back as it opens the file), is refused with the reason in *error, and the connection
    // stays closed.
    bool Connect(const std::string& dataSource, const std::string& user, const std::string& password,
                 std::string* error, OdbcAccess access = OdbcAccess::Writing);
    void Disconnect();
    bool Connected() const;
    bool ForReading() const;
    // Whether the data source or its driver may take a backslash in a literal for an escape: true for any
    // source but one known not to (SQLite), and before a connection.
    bool BackslashEscapes() const;
    // Runs a statement that returns no rows (tests build their fixture databases with it). On a
    // connection for reading its effect is rolled back.
    bool Execute(const std::string& sql, std::string* error);

private:
    friend class OdbcQuery;
    // Ends the transaction of a connection for reading: nothing it did stays.
    void RollBack();
    // Why the source's own definitions forbid reading it; nullopt when they do not, and for a source
    // without SQLite's catalog. Leaves the transaction open when it read the catalog.
    std::optional<std::string> SourceRefusal();
    struct Handles;
    std::unique_ptr<Handles> h_;
};

class OdbcQuery {
public:
    // Runs sql on the connection and reads its result within the limits; false with the driver's message
    // when the statement fails, leaving the query closed. A statement that is not one query is refused with
    // the reason, and nothing is sent.
    bool Open(OdbcConnection& connection, const std::string& sql, std::string* error, const OdbcLimits& limits = {});
    bool MoreRows() const { return moreRows_; }
    // Closes the query and forgets a Cancel.
    void Close();

    // Open may run on a thread of its own; these may then be called from another thread while it runs.
    // Cancel stops it: a statement the driver still runs is cancelled there, no further row or piece of a
    // value is read, and Open fails with CancelledMessage. A Cancel before Open starts stops that Open.
    void Cancel();
    bool Cancelled() const { return cancelled_.load(); }
    // The rows read so far, and the bytes of values taken from the driver so far (the reading's work).
    int RowsRead() const { return rowsRead_.load(); }
    std::uint64_t BytesFetched() const { return bytesFetched_.load(); }
    static constexpr const char* CancelledMessage = "Reading the rows was cancelled.";
    bool Active() const { return active_; }

    int RecordCount() const { return int(rows_.size()); }
    int ColumnCount() const { return int(columns_.size()); }
    const std::vector<QueryColumn>& Columns() const { return columns_; }

    // The current row: First moves to row 0, Next one further; Eof once past the last row.
    void First() { row_ = 0; }
    void Next() {
        if (row_ < RecordCount()) ++row_;
    }
    bool Eof() const { return row_ >= RecordCount(); }
    int RecNo() const { return row_; }
    void MoveTo(int row) { row_ = row < 0 ? 0 : row; }

    // The value of a column of the current row; nullopt for NULL, for a column out of range, or past the end.
    std::optional<std::string> Value(int column) const;
    // The value of the first column of that name (names compared without regard to case).
    std::optional<std::string> ValueByName(const std::string& name) const;

private:
    void Clear();
    // Whether the row's value was read (false when the driver failed); value is nullopt for NULL.
    bool ReadValue(void* stmt, int column, std::size_t maxBytes, std::optional<std::string>& value);

    bool active_ = false;
    bool moreRows_ = false;
    std::atomic<bool> cancelled_{false};
    std::atomic<int> rowsRead_{0};
    std::atomic<std::uint64_t> bytesFetched_{0};
    // The statement the driver is running, while it runs: Cancel asks the driver to stop it.
    std::mutex running_;
    void* executing_ = nullptr;
    int row_ = 0;
    std::vector<QueryColumn> columns_;
    std::vector<std::vector<std::optional<std::string>>> rows_;
};

}  // namespace fv
