// ODBC connections and queries over unixODBC: the database layer the import dialogs use. A connection is
// opened by data source name, user and password; a query runs one SQL statement and holds every row of
// its result in memory as texts, so that a grid, a preview and an import can walk the rows in any order.
// Values are looked up by column position: a result may carry the same column name twice (a join).
// A connection opened for reading never changes its data source, nor any other file, and loads no code: the
// driver runs in a child process that the kernel holds to reading before it touches the source (see
// reading_confinement.h). It writes no file, makes, removes or renames none, runs no program, and maps no
// new code once the driver is loaded; the rows come back over a pipe. Where the kernel cannot hold it, the
// source is not read. A source that SQLite cannot read without writing it (a journal or write-ahead log
// left by a writer that stopped) is refused as it connects and stays as it was. The queries of such a
// connection refuse, before anything is sent, a text that is not one query (a friendly first word for a
// typed statement; the kernel is what holds), and the child turns automatic commits off and rolls back
// after every statement.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fv {

enum class ColumnType { Text, Integer, Real, Blob, Other };

// Reading: the driver in a child process held to reading by the kernel, read-only access where the driver
// offers it, every statement in a transaction that is rolled back. Writing: the driver's defaults, in this
// process (tests build their fixture databases that way).
enum class OdbcAccess { Reading, Writing };

// What a test makes the reading process do: end at once (as if it crashed) or hang, as it connects or as
// it runs a statement; or find no seccomp to be had.
enum class ReadingFault {
    None, EndsAtConnect, HangsAtConnect, EndsAtQuery, HangsAtQuery, NoSeccomp,
    // Answers past what was asked: rows past the limit, a value past the limit, a frame as large as any may
    // be followed by a stream of bytes.
    FloodsRows, LongValue, HugeFrame,
    // Answers that it is connected a byte at a time, each some way within a second of the last.
    TricklesAtConnect,
    // Finds each row of a statement's answer most of a second after the last, as a slow source does.
    RowsComeSlowly
};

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
    // connection is closed first. For reading, the reading process is started and connects; a source that
    // cannot be read without writing it, a reading process that ends or falls silent past the time limit,
    // and a kernel that cannot hold the process to reading are refused with the reason in *error, and the
    // connection stays closed.
    bool Connect(const std::string& dataSource, const std::string& user, const std::string& password,
                 std::string* error, OdbcAccess access = OdbcAccess::Writing);
    void Disconnect();
    bool Connected() const;
    bool ForReading() const;
    // Whether the data source or its driver may take a backslash in a literal for an escape: true for any
    // source but one known not to (SQLite), and before a connection.
    bool BackslashEscapes() const;
    // Runs a statement that returns no rows (tests build their fixture databases with it). On a
    // connection for reading it runs in the reading process, and its effect is rolled back.
    bool Execute(const std::string& sql, std::string* error);

    // How long the reading process may stay silent (connecting, running a statement, between rows) before
    // it is stopped and the reading fails; two minutes unless set. Kept across connections.
    void SetTimeLimit(std::chrono::milliseconds limit);
    std::chrono::milliseconds TimeLimit() const;
    // How long Connect waits for the reading process to connect, at most the time limit; 20 seconds
    // unless set. Connect holds the window while it waits: a source that answers at all answers by then.
    void SetConnectLimit(std::chrono::milliseconds limit);
    std::chrono::milliseconds ConnectLimit() const;
    // For tests: what every reading process started afterwards does (see ReadingFault).
    static void SetReadingFaultForTesting(ReadingFault fault);

private:
    friend class OdbcQuery;
    // Ends the transaction of a connection for reading in this process: nothing it did stays.
    void RollBack();
    int ConnectHere(const std::string& dataSource, const std::string& user, const std::string& password,
                    std::string* error, bool reading);
    // Starts the reading process and waits for it to connect; false with the reason.
    bool StartReading(std::string* error);
    void ReadingProcessMain(int requests, int answers);
    static std::string DatabaseFile(OdbcConnection& sqlite);
    // The reading process's next answer; false with the reason (its error, its end, its silence) in *error,
    // or on a cancel through cancelFd. A process that ended, fell silent or was cancelled is stopped.
    // The next answer of the reading process, no longer than maxFrame bytes (0: the largest any may be),
    // valid until the next answer is asked for.
    // Waits no longer than limit (zero: the time limit) of silence, or for the whole answer when whole.
    bool Answer(std::string_view& frame, int cancelFd, std::string* error, std::uint32_t maxFrame = 0,
                std::chrono::milliseconds limit = {}, bool whole = false);
    static std::string ReadingError(int stage, const std::string& words);
    struct Handles;
    std::unique_ptr<Handles> h_;
};

class OdbcQuery {
public:
    OdbcQuery();
    ~OdbcQuery();
    OdbcQuery(const OdbcQuery&) = delete;
    OdbcQuery& operator=(const OdbcQuery&) = delete;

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
    friend class OdbcConnection;
    // Where the reading process puts the rows instead of keeping them: the columns once, then each row;
    // row returns false to stop the reading.
    struct RowSink {
        std::function<void(const std::vector<QueryColumn>&)> columns;
        std::function<bool(const std::vector<std::optional<std::string>>&)> row;
    };
    // Runs sql with the driver in this process; the rows go to sink when there is one.
    bool Run(OdbcConnection& connection, const std::string& sql, std::string* error, const OdbcLimits& limits,
             RowSink* sink);
    bool ReadThroughChild(OdbcConnection& connection, const std::string& sql, std::string* error,
                          const OdbcLimits& limits);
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
    // Readable once Cancel was called: a reading through the child stops waiting for it.
    int cancelFd_ = -1;
    int row_ = 0;
    std::vector<QueryColumn> columns_;
    std::vector<std::vector<std::optional<std::string>>> rows_;
};

}  // namespace fv
