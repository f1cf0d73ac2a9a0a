// The checks of what may be sent to a data source that is only read.
#include "platform/db/odbc_statement.h"

#include <array>
#include <cctype>
#include <map>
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
constexpr std::array<std::string_view, 50> CodeOrFileFunctions = {
    // SQLite and its usual extensions
    "LOAD_EXTENSION", "READFILE", "WRITEFILE", "EDIT", "FTS3_TOKENIZER", "FSDIR", "ZIPFILE", "SQLAR_UNCOMPRESS",
    "LINES_READ", "FILEIO_READ", "FILEIO_WRITE", "FILEIO_LS", "FILEIO_MKDIR", "FILEIO_SYMLINK",
    "FILEIO_APPEND",
    // the SQLite ODBC driver's own: a BLOB written to a file, a file read into a BLOB
    "BLOB_EXPORT", "BLOB_IMPORT",
    // other data sources
    "LOAD_FILE", "SYS_EXEC", "SYS_EVAL", "PG_READ_FILE", "PG_READ_BINARY_FILE", "PG_LS_DIR", "PG_STAT_FILE",
    "PG_FILE_WRITE", "LO_IMPORT", "LO_EXPORT", "DBLINK", "DBLINK_EXEC", "OPENROWSET", "OPENDATASOURCE",
    "OPENQUERY", "XP_CMDSHELL", "UTL_FILE", "FILE_READ", "FILE_WRITE", "CSVREAD", "CSVWRITE", "LINK_SCHEMA",
    "READ_CSV", "READ_CSV_AUTO", "READ_TEXT", "READ_BLOB", "READ_PARQUET", "PARQUET_SCAN", "READ_JSON",
    "READ_JSON_AUTO", "READ_NDJSON", "READ_NDJSON_AUTO", "SNIFF_CSV"};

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

// The first name among names that is a function which loads code or touches files; empty when none is.
std::string CodeOrFileFunction(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        for (std::string_view f : CodeOrFileFunctions)
            if (name == f) return name;
    return {};
}

std::optional<std::string> Refusal(const std::string& sql, Dialect dialect) {
    const Scan scan = Read(sql, dialect);
    if (!scan.anything) return "You must specify a Database Table to View or an SQL SELECT statement.";
    if (scan.secondStatement)
        return std::string("Only one statement can be run: the SQL SELECT statement holds a second statement "
                           "after a ';'.") +
               NothingSent;
    if (scan.brace || BraceOutsideDriverQuotes(sql, false) || BraceOutsideDriverQuotes(sql, true))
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
    const std::string function = CodeOrFileFunction(scan.names);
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

std::optional<std::string> QueryRefusal(const std::string& sql) {
    // Refused when any of the usual readings of its quotes finds a reason: a text that one data source reads
    // as a literal may be a statement to another.
    for (Dialect d : {Dialect{true}, Dialect{false}})
        if (std::optional<std::string> reason = Refusal(sql, d)) return reason;
    return std::nullopt;
}

std::optional<std::string> SchemaRefusal(const std::string& sql, const std::vector<SchemaObject>& objects) {
    // The names a text holds, in every reading of its quotes: the statement's, and each definition's.
    auto namesOf = [](const std::string& text) {
        std::vector<std::string> names;
        for (Dialect d : {Dialect{true}, Dialect{false}}) {
            Scan scan = Read(text, d);
            names.insert(names.end(), scan.names.begin(), scan.names.end());
        }
        return names;
    };
    // Each object read, with the one whose definition named it (none for the statement's own names).
    struct Reached {
        std::size_t object;
        std::optional<std::size_t> through;
    };
    std::vector<Reached> reached;
    std::vector<bool> seen(objects.size(), false);
    // SQLite compares names without regard to the case of ASCII letters, as the names read here are.
    std::map<std::string, std::vector<std::size_t>> byName;
    for (std::size_t k = 0; k < objects.size(); ++k) byName[Upper(objects[k].Name)].push_back(k);
    auto reach = [&](const std::vector<std::string>& names, std::optional<std::size_t> through) {
        for (const std::string& name : names) {
            const auto found = byName.find(name);
            if (found == byName.end()) continue;
            for (std::size_t k : found->second)
                if (!seen[k]) {
                    seen[k] = true;
                    reached.push_back({k, through});
                }
        }
    };
    reach(namesOf(sql), std::nullopt);
    // Breadth first: a view that reads a view is read through it, however deep (and a circle ends).
    for (std::size_t r = 0; r < reached.size(); ++r) {
        const SchemaObject& object = objects[reached[r].object];
        const std::vector<std::string> names = namesOf(object.Sql);
        const std::string function = CodeOrFileFunction(names);
        if (function.empty()) {
            reach(names, r);
            continue;
        }
        std::vector<std::size_t> chain;  // from the object the statement names to this one
        for (std::optional<std::size_t> k = r; k; k = reached[*k].through) chain.insert(chain.begin(), *k);
        std::string reason = "Only a query that reads the data source can be run: the SQL SELECT statement reads";
        for (std::size_t k = 0; k < chain.size(); ++k) {
            const SchemaObject& o = objects[reached[chain[k]].object];
            reason += std::string(k ? ", which reads" : "") + " the " + (o.Type.empty() ? "object" : o.Type) +
                      " \"" + o.Name + "\"";
        }
        return reason + ", whose definition names \"" + function +
               "\", a function that loads program code or reads or writes files. The statement was not sent to "
               "the data source.";
    }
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
