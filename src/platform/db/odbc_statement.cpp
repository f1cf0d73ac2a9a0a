// The checks of what may be sent to a data source that is only read.
#include "platform/db/odbc_statement.h"

#include <array>
#include <atomic>
#include <string_view>
#include <vector>

namespace fv {

namespace {

const char* const NothingSent = " Nothing was sent to the data source.";

// Words that only a statement which writes, or runs other statements, has outside its literals. REPLACE
// is also a text function: as a word followed by '(' it is let through.
constexpr std::array<std::string_view, 20> WritingWords = {
    "INSERT", "UPDATE", "DELETE",  "DROP",   "CREATE", "ALTER",  "TRUNCATE", "MERGE",   "UPSERT", "ATTACH",
    "DETACH", "PRAGMA", "GRANT",   "REVOKE", "EXEC",   "EXECUTE", "CALL",    "VACUUM",  "REINDEX", "INTO"};

// Functions that load code into the data source's process (and so into the process that reads it) or
// read, write or list files on the machine: a friendly first word for a statement typed into the dialog.
// The reading process is held by the kernel whatever the statement names. A name is a call only where a
// '(' follows it (after blanks and comments), as SQLite calls it; the name may be quoted.
constexpr std::array<std::string_view, 50> CodeOrFileFunctions = {
    // SQLite and its usual extensions
    "LOAD_EXTENSION", "READFILE", "WRITEFILE", "EDIT", "FTS3_TOKENIZER", "FSDIR", "ZIPFILE", "SQLAR_UNCOMPRESS",
    "LINES_READ", "FILEIO_READ", "FILEIO_WRITE", "FILEIO_LS", "FILEIO_MKDIR", "FILEIO_SYMLINK", "FILEIO_APPEND",
    // the SQLite ODBC driver's own: a BLOB written to a file, a file read into a BLOB
    "BLOB_EXPORT", "BLOB_IMPORT",
    // other data sources
    "LOAD_FILE", "SYS_EXEC", "SYS_EVAL", "PG_READ_FILE", "PG_READ_BINARY_FILE", "PG_LS_DIR", "PG_STAT_FILE",
    "PG_FILE_WRITE", "LO_IMPORT", "LO_EXPORT", "DBLINK", "DBLINK_EXEC", "OPENROWSET", "OPENDATASOURCE", "OPENQUERY",
    "XP_CMDSHELL", "UTL_FILE", "FILE_READ", "FILE_WRITE", "CSVREAD", "CSVWRITE", "LINK_SCHEMA", "READ_CSV",
    "READ_CSV_AUTO", "READ_TEXT", "READ_BLOB", "READ_PARQUET", "PARQUET_SCAN", "READ_JSON", "READ_JSON_AUTO",
    "READ_NDJSON", "READ_NDJSON_AUTO", "SNIFF_CSV"};

// Whether the lists of names are looked at (see SetStatementNamesChecked).
std::atomic<bool> namesChecked{true};

bool WordByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c >= 0x80;
}

// SQLite's blanks: TAB, LF, VT, FF, CR and the space.
bool Blank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Upper case in ASCII only: the locale's case rules (a Turkish dotless i) are not SQL's.
std::string Upper(std::string_view word) {
    std::string out(word);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return out;
}

// One way of reading the quoting of SQL text. Dialects differ: SQLite ends a line comment only at LF, takes
// no escape but a doubled quote, quotes names in square brackets and back quotes, and has blob literals,
// named variables and a byte order mark that is a blank; other data sources take '[' as an operator, may end
// a line comment at a CR, and some take a backslash as an escape in a literal.
struct Dialect {
    bool sqlite;
    bool backslash = false;
};

// The readings a text gets: SQLite's, and that of other data sources, with backslash escapes where the
// source may read them.
std::array<Dialect, 2> Readings(bool backslashEscapes) {
    return {Dialect{true, false}, Dialect{false, backslashEscapes}};
}

struct Scan {
    std::vector<std::string> words;         // the words outside literals and comments, upper case
    std::vector<bool> parenAfter;           // per word: a '(' follows it (after blanks and comments)
    std::vector<std::string> calls;         // the names, quoted or not, that a '(' follows
    bool secondStatement = false;           // something other than blanks and comments after a ';'
    bool anything = false;                  // something other than blanks, comments and ';'
    bool brace = false;                     // a '{' or '}' outside literals and comments
};

// The end of the token that starts at i, for the tokens whose ends the dialects read differently: comments,
// literals, quoted names, blob literals and variables. i when no such token starts there.
std::size_t QuotedEnd(std::string_view sql, std::size_t i, Dialect dialect) {
    const std::size_t n = sql.size();
    auto at = [&](std::size_t k) { return k < n ? static_cast<unsigned char>(sql[k]) : 0u; };
    const unsigned char c = at(i);
    if (c == '-' && at(i + 1) == '-') {
        std::size_t k = i + 2;
        while (k < n && sql[k] != '\n' && (dialect.sqlite || sql[k] != '\r')) ++k;
        return k;
    }
    if (c == '/' && at(i + 1) == '*' && (dialect.sqlite || at(i + 2) != '!')) {
        // Comments do not nest, and one that is not closed runs to the end. Some data sources run what a
        // comment that opens with "/*!" holds: to them it is no comment.
        const std::size_t end = sql.find("*/", i + 2);
        return end == std::string_view::npos ? n : end + 2;
    }
    if (c == '\'' || c == '"' || c == '`') {
        // A doubled quote stands for itself; a literal or name that is not closed runs to the end.
        for (std::size_t k = i + 1; k < n; ++k) {
            if (dialect.backslash && sql[k] == '\\') {
                ++k;
            } else if (at(k) == c) {
                if (at(k + 1) != c) return k + 1;
                ++k;
            }
        }
        return n;
    }
    if (!dialect.sqlite) return i;
    if (c == '[') {
        // To the first ']': there is no escape.
        const std::size_t end = sql.find(']', i + 1);
        return end == std::string_view::npos ? n : end + 1;
    }
    if ((c == 'x' || c == 'X') && at(i + 1) == '\'') {
        // A blob literal: hex digits up to a quote; anything else up to the next quote is one bad token.
        const std::size_t end = sql.find('\'', i + 2);
        return end == std::string_view::npos ? n : end + 1;
    }
    if (c == '$' || c == '@' || c == ':' || c == '#') {
        // A named variable: word bytes and "::"; a '(' after at least one of them runs, quotes and all, to
        // the next ')' or blank.
        std::size_t k = i + 1;
        bool named = false;
        while (k < n) {
            if (WordByte(at(k))) {
                named = true;
                ++k;
            } else if (at(k) == '(' && named) {
                ++k;
                while (k < n && !Blank(at(k)) && at(k) != ')') ++k;
                if (at(k) == ')') ++k;
                break;
            } else if (at(k) == ':' && at(k + 1) == ':') {
                k += 2;
            } else {
                break;
            }
        }
        return k;
    }
    return i;
}

// The first byte at or after i that is neither a blank nor in a comment; n at the end.
std::size_t NextSignificant(std::string_view sql, std::size_t i, Dialect dialect) {
    const std::size_t n = sql.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(sql[i]);
        if (Blank(c)) {
            ++i;
        } else if (dialect.sqlite && sql.substr(i, 3) == "\xEF\xBB\xBF") {
            i += 3;
        } else if ((c == '-' || c == '/') && QuotedEnd(sql, i, dialect) > i) {
            i = QuotedEnd(sql, i, dialect);
        } else {
            break;
        }
    }
    return i;
}

Scan Read(std::string_view sql, Dialect dialect) {
    Scan scan;
    bool afterSemicolon = false;
    const std::size_t n = sql.size();
    auto token = [&] {
        if (afterSemicolon) scan.secondStatement = true;
        scan.anything = true;
    };
    // What follows a name tells whether it is called: a '(' after blanks and comments.
    auto follows = [&](const std::string& name, std::size_t end) {
        const std::size_t next = NextSignificant(sql, end, dialect);
        const char after = next < n ? sql[next] : '\0';
        if (after == '(') scan.calls.push_back(name);
        return after == '(';
    };
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = static_cast<unsigned char>(sql[i]);
        const std::size_t quotedEnd = QuotedEnd(sql, i, dialect);
        if (Blank(c)) {
            ++i;
        } else if (dialect.sqlite && sql.substr(i, 3) == "\xEF\xBB\xBF") {
            i += 3;  // a byte order mark where a token may start is a blank
        } else if ((c == '-' || c == '/') && quotedEnd > i) {
            i = quotedEnd;  // a comment
        } else if (c == ';') {
            afterSemicolon = true;
            ++i;
        } else if (quotedEnd > i) {
            token();
            // A quoted name is a name (a function may be called by one); a variable is not. A literal is
            // not a name either, but one that a '(' follows is taken for a call, as some readers take it.
            if (c == '"' || c == '`' || c == '[' || c == '\'') {
                const bool closed = quotedEnd > i + 1 && sql[quotedEnd - 1] == (c == '[' ? ']' : char(c));
                const std::size_t end = closed ? quotedEnd - 1 : quotedEnd;
                if (end > i + 1) {
                    follows(Upper(sql.substr(i + 1, end - i - 1)), quotedEnd);
                }
            }
            i = quotedEnd;
        } else if (WordByte(c)) {
            token();
            const std::size_t start = i;
            while (i < n && WordByte(static_cast<unsigned char>(sql[i]))) ++i;
            scan.words.push_back(Upper(sql.substr(start, i - start)));
            scan.parenAfter.push_back(follows(scan.words.back(), i));
        } else {
            token();
            if (c == '{' || c == '}') scan.brace = true;
            ++i;
        }
    }
    return scan;
}

// Whether a '{' or '}' stands outside a text in quotes as an ODBC driver reads the text before it sends
// it on: it knows no comments, no brackets and no back quotes, only texts in single or double quotes (a
// doubled quote closes and opens again), and a driver may take a backslash for an escape. Outside its
// quotes a driver takes braces for its escape sequences and rewrites them: the SQLite ODBC driver drops
// a '{' with the word that follows it up to a blank, and the '}', so that what its data source reads is
// no longer the text that was checked.
bool BraceOutsideDriverQuotes(std::string_view sql, bool backslash) {
    char quote = 0;
    for (std::size_t k = 0; k < sql.size(); ++k) {
        const char c = sql[k];
        if (quote) {
            if (backslash && c == '\\') ++k;
            else if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '{' || c == '}') {
            return true;
        }
    }
    return false;
}

// The first function of the list that the text calls; empty when there is none.
std::string CodeOrFileFunction(const Scan& scan) {
    for (std::string_view f : CodeOrFileFunctions)
        for (const std::string& call : scan.calls)
            if (call == f) return std::string(f);
    return {};
}

std::optional<std::string> Refusal(const std::string& sql, Dialect dialect, bool backslashEscapes) {
    const Scan scan = Read(sql, dialect);
    if (!scan.anything) return "You must specify a Database Table to View or an SQL SELECT statement.";
    if (!namesChecked) return std::nullopt;
    if (scan.secondStatement)
        return std::string("Only one statement can be run: the SQL SELECT statement holds a second statement "
                           "after a ';'.") +
               NothingSent;
    if (scan.brace || BraceOutsideDriverQuotes(sql, false) || (backslashEscapes && BraceOutsideDriverQuotes(sql, true)))
        return std::string("The SQL SELECT statement holds a '{' or '}' outside a text in quotes: the ODBC driver "
                           "takes braces for escapes of its own and would change the statement before the data "
                           "source reads it.") +
               NothingSent + " A brace can be part of a text in single quotes.";
    // Brackets are no words: "(select ...) union ..." begins with the word SELECT too.
    const std::string first = scan.words.empty() ? std::string() : scan.words.front();
    if (first != "SELECT" && first != "WITH")
        return std::string("Only a query that reads can be run: the SQL SELECT statement must begin with "
                           "SELECT or WITH.") +
               NothingSent;
    const std::string function = CodeOrFileFunction(scan);
    if (!function.empty())
        return "Only a query that reads the data source can be run: the SQL SELECT statement names \"" + function +
               "\", a function that loads program code or reads or writes files." + NothingSent;
    for (std::size_t k = 0; k < scan.words.size(); ++k) {
        const std::string& word = scan.words[k];
        bool writes = false;
        for (std::string_view w : WritingWords) writes = writes || word == w;
        if (word == "REPLACE" && !scan.parenAfter[k]) writes = true;
        if (writes)
            return "Only a query that reads can be run: the SQL SELECT statement holds the word \"" + word +
                   "\", which changes a data source." + NothingSent +
                   " A column of that name can be written in double quotes.";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> QueryRefusal(const std::string& sql, bool backslashEscapes) {
    // Refused when any of the usual readings of its quotes finds a reason: a text that one data source reads
    // as a literal may be a statement to another.
    for (Dialect d : Readings(backslashEscapes))
        if (std::optional<std::string> reason = Refusal(sql, d, backslashEscapes)) return reason;
    return std::nullopt;
}

void SetStatementNamesChecked(bool checked) { namesChecked = checked; }

std::optional<std::string> TableNameRefusal(const std::string& name) {
    const std::string refusal =
        std::string("The Table Name must be the name of one table: letters, digits, '_' and '$', or a name in "
                    "double quotes or square brackets, with a schema name and a '.' before it if need be.") +
        NothingSent;
    std::size_t i = name.find_first_not_of(' ');
    std::size_t end = name.find_last_not_of(' ');
    if (i == std::string::npos) return refusal;
    ++end;
    for (;;) {
        // One part of the name: plain, or quoted without its closing quote inside.
        if (i >= end) return refusal;
        const char c = name[i];
        if (c == '"' || c == '[' || c == '`') {
            const char close = c == '[' ? ']' : c;
            const std::size_t q = name.find(close, i + 1);
            if (q == std::string::npos || q >= end || q == i + 1) return refusal;
            i = q + 1;
        } else {
            const std::size_t start = i;
            while (i < end && WordByte(static_cast<unsigned char>(name[i]))) ++i;
            if (i == start) return refusal;
        }
        if (i == end) return std::nullopt;
        if (name[i] != '.') return refusal;
        ++i;
    }
}

}  // namespace fv
