// The checks of what may be sent to a data source that is only read.
#include "platform/db/odbc_statement.h"

#include <array>
#include <cctype>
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

// Functions that load code into the data source's process (and so into this program, for a driver that
// runs in it) or read, write or list files on the machine. A query that names one is refused, called or
// not: a name may be quoted, and a comment may stand between it and its '('.
constexpr std::array<std::string_view, 39> CodeOrFileFunctions = {
    // SQLite and its usual extensions
    "LOAD_EXTENSION", "READFILE", "WRITEFILE", "EDIT", "FTS3_TOKENIZER", "FSDIR", "ZIPFILE", "SQLAR_UNCOMPRESS",
    "LINES_READ", "FILEIO_READ", "FILEIO_WRITE", "FILEIO_LS", "FILEIO_MKDIR", "FILEIO_SYMLINK",
    "FILEIO_APPEND",
    // other data sources
    "LOAD_FILE", "SYS_EXEC", "SYS_EVAL", "PG_READ_FILE", "PG_READ_BINARY_FILE", "PG_LS_DIR", "PG_STAT_FILE",
    "PG_FILE_WRITE", "LO_IMPORT", "LO_EXPORT", "OPENROWSET", "OPENDATASOURCE", "OPENQUERY", "XP_CMDSHELL",
    "UTL_FILE", "FILE_READ", "FILE_WRITE", "CSVREAD", "CSVWRITE", "READ_CSV", "READ_CSV_AUTO", "READ_TEXT",
    "READ_BLOB", "READ_PARQUET"};

bool WordByte(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80; }

// SQLite's blanks: TAB, LF, VT, FF, CR and the space.
bool Blank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string Upper(std::string_view word) {
    std::string out(word);
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// One way of reading the quoting of SQL text. Dialects differ: SQLite ends a line comment only at LF, takes
// no escape but a doubled quote, quotes names in square brackets and back quotes, and has blob literals,
// named variables and a byte order mark that is a blank; other data sources take a backslash as an escape
// in a literal, '[' as an operator, and may end a line comment at a CR.
struct Dialect {
    bool sqlite;
};

struct Scan {
    std::vector<std::string> words;         // the words outside literals and comments, upper case
    std::vector<std::string> names;         // the words and the quoted names, upper case, without quotes
    std::vector<bool> parenAfter;           // per word: the next byte that is not a blank is '('
    bool secondStatement = false;           // something other than blanks and comments after a ';'
    bool anything = false;                  // something other than blanks, comments and ';'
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
    if (c == '/' && at(i + 1) == '*') {
        // Comments do not nest, and one that is not closed runs to the end.
        const std::size_t end = sql.find("*/", i + 2);
        return end == std::string_view::npos ? n : end + 2;
    }
    if (c == '\'' || c == '"' || c == '`') {
        // A doubled quote stands for itself; a literal or name that is not closed runs to the end.
        for (std::size_t k = i + 1; k < n; ++k) {
            if (!dialect.sqlite && sql[k] == '\\') {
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

Scan Read(std::string_view sql, Dialect dialect) {
    Scan scan;
    bool afterSemicolon = false;
    const std::size_t n = sql.size();
    auto token = [&] {
        if (afterSemicolon) scan.secondStatement = true;
        scan.anything = true;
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
            // A quoted name is a name (a function may be called by one); a literal and a variable are not.
            if (c == '"' || c == '`' || c == '[') {
                const bool closed = quotedEnd > i + 1 && sql[quotedEnd - 1] == (c == '[' ? ']' : char(c));
                const std::size_t end = closed ? quotedEnd - 1 : quotedEnd;
                if (end > i + 1) scan.names.push_back(Upper(sql.substr(i + 1, end - i - 1)));
            }
            i = quotedEnd;
        } else if (WordByte(c)) {
            token();
            const std::size_t start = i;
            while (i < n && WordByte(static_cast<unsigned char>(sql[i]))) ++i;
            scan.words.push_back(Upper(sql.substr(start, i - start)));
            scan.names.push_back(scan.words.back());
            std::size_t next = i;
            while (next < n && Blank(static_cast<unsigned char>(sql[next]))) ++next;
            scan.parenAfter.push_back(next < n && sql[next] == '(');
        } else {
            token();
            ++i;
        }
    }
    return scan;
}

std::optional<std::string> Refusal(const std::string& sql, Dialect dialect) {
    const Scan scan = Read(sql, dialect);
    if (!scan.anything) return "You must specify a Database Table to View or an SQL SELECT statement.";
    if (scan.secondStatement)
        return std::string("Only one statement can be run: the SQL SELECT statement holds a second statement "
                           "after a ';'.") +
               NothingSent;
    // Brackets are no words: "(select ...) union ..." begins with the word SELECT too.
    const std::string first = scan.words.empty() ? std::string() : scan.words.front();
    if (first != "SELECT" && first != "WITH")
        return std::string("Only a query that reads can be run: the SQL SELECT statement must begin with "
                           "SELECT or WITH.") +
               NothingSent;
    for (const std::string& name : scan.names) {
        for (std::string_view f : CodeOrFileFunctions) {
            if (name != f) continue;
            return "Only a query that reads the data source can be run: the SQL SELECT statement names \"" + name +
                   "\", a function that loads program code or reads or writes files." + NothingSent;
        }
    }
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

std::optional<std::string> QueryRefusal(const std::string& sql) {
    // Refused when any of the usual readings of its quotes finds a reason: a text that one data source reads
    // as a literal may be a statement to another.
    for (Dialect d : {Dialect{true}, Dialect{false}})
        if (std::optional<std::string> reason = Refusal(sql, d)) return reason;
    return std::nullopt;
}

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
