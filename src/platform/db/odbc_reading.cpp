// The reading process: the driver run in a child process that the kernel holds to reading, and the
// parent's side of its pipes.
#include "platform/db/odbc.h"

#include "platform/db/odbc_internal.h"
#include "platform/db/reading_confinement.h"
#include "platform/db/reading_process.h"

#include <seccomp.h>

#include <dlfcn.h>
#include <odbcinst.h>
#include <signal.h>
#include <sqlext.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>

namespace fv {

using namespace odbc_detail;

namespace {

// The rows a reading process gathers are written to its pipe once they hold this many bytes, or once they
// have waited this long: rows that come slowly still reach the parent well within its limit of silence.
constexpr std::size_t WriteSize = 65536;
constexpr std::chrono::milliseconds WriteAfter{200};

// What the test hook makes the reading process do (see OdbcConnection::SetReadingFaultForTesting).
std::atomic<int> readingFault{0};

// The words that the SQLite driver gives when SQLite had to write and could not: the reading process may
// not write, so these tell that the source or the statement asked for writing.
bool WritingRefused(const std::string& words) {
    for (const char* w : {"readonly database", "read-only database", "attempt to write", "unable to open database"})
        if (words.find(w) != std::string::npos) return true;
    return false;
}


// The driver library a data source names (directly, or through the driver's entry in odbcinst.ini); empty
// when none is found.
std::string DriverLibrary(const std::string& dataSource) {
    char driver[4096] = {};
    if (SQLGetPrivateProfileString(dataSource.c_str(), "Driver", "", driver, sizeof driver, "odbc.ini") <= 0)
        return {};
    if (driver[0] == '/') return driver;
    char library[4096] = {};
    if (SQLGetPrivateProfileString(driver, "Driver", "", library, sizeof library, "odbcinst.ini") <= 0) return {};
    return library;
}

// A hook for the tests: no seccomp to be had, as on a kernel without it. The process itself refuses
// seccomp's calls before it asks for its filter.
void WithoutSeccomp() {
    scmp_filter_ctx ctx = seccomp_init(SCMP_ACT_ALLOW);
    if (!ctx) return;
    seccomp_rule_add(ctx, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(seccomp), 0);
    seccomp_rule_add(ctx, SCMP_ACT_ERRNO(EINVAL), SCMP_SYS(prctl), 1, SCMP_A0(SCMP_CMP_EQ, PR_SET_SECCOMP));
    seccomp_load(ctx);
    seccomp_release(ctx);
}

void ApplyFault(ReadingFault at) {
    if (ReadingFault(readingFault.load()) != at) return;
    if (at == ReadingFault::EndsAtConnect || at == ReadingFault::EndsAtQuery) raise(SIGKILL);
    if (at == ReadingFault::HangsAtConnect || at == ReadingFault::HangsAtQuery)
        for (;;) pause();
}

// The faults that answer past what was asked; true when one was played (the process then ends).
bool AnswersPastTheLimits(int answers, std::uint32_t maxRows, std::uint32_t maxBytes) {
    const ReadingFault fault = ReadingFault(readingFault.load());
    if (fault != ReadingFault::FloodsRows && fault != ReadingFault::LongValue && fault != ReadingFault::HugeFrame)
        return false;
    std::string out;
    if (fault == ReadingFault::HugeFrame) {
        AppendFrame(out, std::string());
        out[0] = out[1] = out[2] = '\0';
        out[3] = char(MaxFrameBytes >> 24);
        out.append(65536, 'W');
        while (WriteAll(answers, out)) out.assign(65536, 'W');
        return true;
    }
    FrameWriter columns;
    columns.U8('C');
    columns.U32(1);
    columns.Text("a");
    columns.U32(SQL_INTEGER);
    AppendFrame(out, columns.Bytes());
    const std::uint32_t rows = fault == ReadingFault::FloodsRows ? maxRows * 100 + 1000 : 1;
    for (std::uint32_t i = 0; i < rows; ++i) {
        FrameWriter row;
        row.U8('W');
        row.U8(1);
        row.Text(fault == ReadingFault::LongValue ? std::string(std::size_t(maxBytes) * 4 + 4096, 'v') : "1");
        AppendFrame(out, row.Bytes());
    }
    FrameWriter done;
    done.U8('D');
    done.U8(0);
    done.U32(0);
    done.U32(0);
    AppendFrame(out, done.Bytes());
    WriteAll(answers, out);
    return true;
}

std::string ErrorAnswer(Stage stage, const std::string& words) {
    FrameWriter w;
    w.U8('E');
    w.U8(stage);
    w.Text(words);
    return w.Bytes();
}

}  // namespace

void OdbcConnection::SetReadingFaultForTesting(ReadingFault fault) { readingFault = int(fault); }

// The reading process: it holds itself to reading before it touches the source, connects, and then answers
// the parent's statements until the parent closes its pipe.
void OdbcConnection::ReadingProcessMain(int requests, int answers) {
    ApplyFault(ReadingFault::EndsAtConnect);
    ApplyFault(ReadingFault::HangsAtConnect);
    if (ReadingFault(readingFault.load()) == ReadingFault::NoSeccomp) WithoutSeccomp();
    // The driver and the libraries it needs are loaded before the hold: afterwards no code can be mapped.
    const std::string library = DriverLibrary(h_->dataSource);
    if (!library.empty()) dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
    {
        SQLHENV env = SQL_NULL_HENV;
        if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
    // The time zone is read now: the date functions need it, and no file can be opened later.
    tzset();
    std::string out, error;
    if (!ConfineToReading(&error)) {
        WriteAll(answers, (AppendFrame(out, ErrorAnswer(Unguarded, error)), out));
        return;
    }
    OdbcConnection here;
    const int failed = here.ConnectHere(h_->dataSource, h_->user, h_->password, &error, true);
    if (failed >= 0) {
        WriteAll(answers, (AppendFrame(out, ErrorAnswer(Stage(failed), error)), out));
        return;
    }
    // The source is open: from here on no file but its own (and its side files) can be read. A source
    // without a file (another kind of data source) keeps what the first hold gives.
    if (here.h_->sqlite && !ConfineReadingTo(DatabaseFile(here), &error)) {
        WriteAll(answers, (AppendFrame(out, ErrorAnswer(Unguarded, error)), out));
        return;
    }
    FrameWriter ready;
    ready.U8('R');
    ready.U8(here.h_->backslash);
    ready.U8(here.h_->sqlite);
    AppendFrame(out, ready.Bytes());
    if (ReadingFault(readingFault.load()) == ReadingFault::TricklesAtConnect)
        while (out.size() > 1) {
            if (!WriteAll(answers, out.substr(0, 1))) return;
            usleep(400000);
            out.erase(0, 1);
        }
    if (!WriteAll(answers, out)) return;
    std::string request;
    while (ReadFrame(requests, request)) {
        FrameReader r(request);
        std::uint8_t kind = 0;
        std::string sql;
        std::uint32_t maxRows = 0, maxBytes = 0;
        if (!r.U8(kind) || !r.Text(sql)) return;
        out.clear();
        if (kind == 'X') {
            const bool ok = here.Execute(sql, &error);
            AppendFrame(out, ok ? std::string("K") : ErrorAnswer(Running, error));
            if (!WriteAll(answers, out)) return;
            continue;
        }
        if (kind != 'Q' || !r.U32(maxRows) || !r.U32(maxBytes)) return;
        ApplyFault(ReadingFault::EndsAtQuery);
        ApplyFault(ReadingFault::HangsAtQuery);
        if (AnswersPastTheLimits(answers, maxRows, maxBytes)) return;
        // The rows go to the parent as they are read, each a frame written in place into one buffer that
        // is sent whenever it holds some size.
        bool sent = true;
        FrameWriter frames;
        frames.Bytes().reserve(WriteSize + 4096);
        // The clock of the last write: a coarse one, read for every row at the cost of a memory read.
        const auto now = [] {
            timespec t{};
            clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
            return std::chrono::milliseconds(std::int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000);
        };
        std::chrono::milliseconds written = now();
        OdbcQuery q;
        OdbcQuery::RowSink sink;
        sink.columns = [&](const std::vector<QueryColumn>& columns) {
            const std::size_t at = frames.Open();
            frames.U8('C');
            frames.U32(std::uint32_t(columns.size()));
            for (const QueryColumn& c : columns) {
                frames.Text(c.Name);
                frames.U32(std::uint32_t(c.SqlType));
            }
            frames.Close(at);
        };
        sink.row = [&](const std::vector<std::optional<std::string>>& row) {
            if (ReadingFault(readingFault.load()) == ReadingFault::RowsComeSlowly) usleep(800000);
            const std::size_t at = frames.Open();
            frames.U8('W');
            for (const std::optional<std::string>& v : row) {
                frames.U8(v.has_value());
                frames.Text(v ? std::string_view(*v) : std::string_view());
            }
            frames.Close(at);
            if (frames.Bytes().size() >= WriteSize || now() - written >= WriteAfter) {
                sent = WriteAll(answers, frames.Bytes());
                frames.Bytes().clear();
                written = now();
            }
            return sent;
        };
        const bool ok = q.Run(here, sql, &error, {int(maxRows), std::size_t(maxBytes)}, &sink);
        if (!sent) return;
        if (ok) {
            const std::size_t at = frames.Open();
            frames.U8('D');
            frames.U8(q.MoreRows());
            // The bytes taken from the driver, which may be more than the values kept.
            frames.U32(std::uint32_t(q.BytesFetched() & 0xFFFFFFFFu));
            frames.U32(std::uint32_t(q.BytesFetched() >> 32));
            frames.Close(at);
        } else {
            AppendFrame(frames.Bytes(), ErrorAnswer(Running, error));
        }
        if (!WriteAll(answers, frames.Bytes())) return;
    }
}

// The main database file of a SQLite source, as SQLite opened it; empty for a source in memory.
std::string OdbcConnection::DatabaseFile(OdbcConnection& sqlite) {
    OdbcQuery q;
    std::string error;
    if (!q.Run(sqlite, "select file from pragma_database_list where name = 'main'", &error, {}, nullptr)) return {};
    return q.Value(0).value_or("");
}

bool OdbcConnection::StartReading(std::string* error) {
    std::string why;
    // The filter's program is built here once, for every reading process: each only loads it. Where it
    // cannot be built here, each process builds its own and says why when that fails too.
    PrepareReadingConfinement(nullptr);
    if (!h_->child.Start([this](int requests, int answers) { ReadingProcessMain(requests, answers); }, &why)) {
        SetError(error, why);
        return false;
    }
    std::string_view frame;
    // Connecting has no Cancel: its limit is one of the whole answer, not of silence.
    if (!Answer(frame, -1, error, 0, ConnectLimit(), true)) return false;
    FrameReader r(frame);
    std::uint8_t kind = 0, backslash = 1, sqlite = 0;
    if (!r.U8(kind) || kind != 'R' || !r.U8(backslash) || !r.U8(sqlite)) {
        SetError(error, "The process that reads the data source gave an answer that makes no sense. Nothing was "
                        "read from the data source.");
        h_->child.Stop();
        return false;
    }
    h_->backslash = backslash != 0;
    h_->sqlite = sqlite != 0;
    return true;
}

bool OdbcConnection::Answer(std::string_view& frame, int cancelFd, std::string* error, std::uint32_t maxFrame,
                            std::chrono::milliseconds limit, bool whole) {
    if (limit.count() <= 0) limit = h_->timeLimit;
    const ReadingProcess::Wait got =
        h_->child.Receive(frame, cancelFd, limit, maxFrame == 0 ? MaxFrameBytes : maxFrame, whole);
    if (got == ReadingProcess::Wait::Frame) {
        if (!frame.empty() && frame[0] == 'E') {
            FrameReader r(frame);
            std::uint8_t kind = 0, stage = 0;
            std::string words;
            r.U8(kind);
            r.U8(stage);
            r.Text(words);
            SetError(error, ReadingError(stage, words));
            // A process that could not connect has ended; one whose statement failed goes on.
            if (stage != Running) h_->child.Stop();
            return false;
        }
        return true;
    }
    h_->child.Stop();
    if (got == ReadingProcess::Wait::Cancelled) return false;
    if (got == ReadingProcess::Wait::Silent) {
        SetError(error, "The data source gave no answer for " +
                            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limit).count()) +
                            " seconds: the process that reads it was stopped. Nothing was changed in the data source.");
    } else if (got == ReadingProcess::Wait::Malformed) {
        SetError(error, "The process that reads the data source gave an answer that makes no sense: it was "
                        "stopped. Nothing was changed in the data source.");
    } else {
        const std::string how = h_->child.HowItEnded();
        SetError(error, "The process that reads the data source ended before it answered" +
                            (how.empty() ? std::string() : " (" + how + ")") +
                            ". Nothing was changed in the data source.");
    }
    return false;
}

std::string OdbcConnection::ReadingError(int stage, const std::string& words) {
    if (stage == Unguarded)
        return "The data source is not read: " + words +
               " Without it a data source could change files or load program code as it is read. Nothing was read "
               "from the data source.";
    if (stage == FirstRead && WritingRefused(words))
        return "The data source cannot be read without changing it: SQLite would first have to finish or undo "
               "changes that a program left unfinished in it (a journal or a write-ahead log beside its database "
               "file), and the data source is only read. Open it once with the program that wrote it. Nothing was "
               "changed in the data source.\n" + words;
    if (stage == Running && WritingRefused(words))
        return "The data source is only read: the statement, or the data source's own definitions, asked to "
               "write, and nothing was written. Nothing was changed in the data source.\n" + words;
    return words;
}

bool OdbcQuery::ReadThroughChild(OdbcConnection& connection, const std::string& sql, std::string* error,
                                 const OdbcLimits& limits) {
    OdbcConnection::Handles& h = *connection.h_;
    // A process stopped by an earlier Cancel or failure is made again.
    if (!h.child.Running() && !connection.StartReading(error)) return false;
    FrameWriter w;
    w.U8('Q');
    w.Text(sql);
    w.U32(std::uint32_t(std::max(0, limits.MaxRows)));
    w.U32(std::uint32_t(std::min<std::size_t>(limits.MaxValueBytes, 0xFFFFFFFFu)));
    auto fail = [&] {
        if (cancelled_) SetError(error, CancelledMessage);
        Clear();
        return false;
    };
    if (!h.child.Send(w.Bytes())) {
        h.child.Stop();
        SetError(error, "The process that reads the data source is gone. Nothing was changed in the data source.");
        return fail();
    }
    const auto malformed = [&] {
        h.child.Stop();
        SetError(error, "The process that reads the data source gave an answer that makes no sense: it was "
                        "stopped. Nothing was changed in the data source.");
        return fail();
    };
    // The parent keeps the limits whatever the process sends: no frame longer than a row of values within
    // the value limit can hold (before the columns are known, one of a size a list of columns or a message
    // needs), no row past the row limit, no value past the value limit.
    constexpr std::uint64_t FirstFrameBytes = 1u << 24;
    const auto largestFrame = [&]() -> std::uint32_t {
        if (columns_.empty()) return std::uint32_t(FirstFrameBytes);
        if (limits.MaxValueBytes == 0) return MaxFrameBytes;
        const std::uint64_t row = 16 + std::uint64_t(columns_.size()) * (5 + std::uint64_t(limits.MaxValueBytes));
        return std::uint32_t(std::min<std::uint64_t>(std::max(row, FirstFrameBytes), MaxFrameBytes));
    };
    std::string_view frame;
    for (;;) {
        if (!connection.Answer(frame, cancelFd_, error, largestFrame())) return fail();
        FrameReader r(frame);
        std::uint8_t kind = 0;
        if (!r.U8(kind)) return malformed();
        if (kind == 'C') {
            std::uint32_t n = 0;
            if (!r.U32(n) || n > frame.size()) return malformed();
            columns_.clear();
            for (std::uint32_t c = 0; c < n; ++c) {
                QueryColumn column;
                std::uint32_t type = 0;
                if (!r.Text(column.Name) || !r.U32(type)) return malformed();
                column.SqlType = int(std::int32_t(type));
                column.Type = TypeOf(SQLSMALLINT(column.SqlType));
                columns_.push_back(std::move(column));
            }
        } else if (kind == 'W') {
            if (limits.MaxRows > 0 && rows_.size() >= std::size_t(limits.MaxRows)) return malformed();
            std::vector<std::optional<std::string>> row(columns_.size());
            for (std::optional<std::string>& v : row) {
                std::uint8_t present = 0;
                std::string_view text;
                if (!r.U8(present) || !r.Text(text)) return malformed();
                if (limits.MaxValueBytes > 0 && text.size() > limits.MaxValueBytes) return malformed();
                bytesFetched_ += text.size();
                if (present) v.emplace(text);
            }
            if (!r.AtEnd()) return malformed();
            rows_.push_back(std::move(row));
            rowsRead_ = int(rows_.size());
        } else if (kind == 'D') {
            std::uint8_t more = 0;
            std::uint32_t low = 0, high = 0;
            if (!r.U8(more) || !r.U32(low) || !r.U32(high)) return malformed();
            bytesFetched_ = std::uint64_t(high) << 32 | low;
            if (columns_.empty()) {
                SetError(error, "The statement returns no rows to show.");
                return fail();
            }
            moreRows_ = more != 0;
            active_ = true;
            row_ = 0;
            return true;
        } else {
            return malformed();
        }
    }
}

}  // namespace fv
