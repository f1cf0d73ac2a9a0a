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
// runs in it) or read, write or list files on the machine, with the way each is reached. A name is a call
// only where a '(' follows it (after blanks and comments), so that a column named like one is a column; the
// name may be quoted. A package's functions are reached through its name and a '.'; a table function that
// SQLite can read by its name alone (its arguments in a WHERE) counts wherever it is named.
enum class Reach { Call, Package, Table };

struct ListedFunction {
    std::string_view name;
    Reach reach;
};

constexpr std::array<ListedFunction, 50> CodeOrFileFunctions = {{
    // SQLite and its usual extensions
    {"LOAD_EXTENSION", Reach::Call}, {"READFILE", Reach::Call}, {"WRITEFILE", Reach::Call}, {"EDIT", Reach::Call},
    {"FTS3_TOKENIZER", Reach::Call}, {"FSDIR", Reach::Table}, {"ZIPFILE", Reach::Table},
    {"SQLAR_UNCOMPRESS", Reach::Call}, {"LINES_READ", Reach::Table}, {"FILEIO_READ", Reach::Call},
    {"FILEIO_WRITE", Reach::Call}, {"FILEIO_LS", Reach::Table}, {"FILEIO_MKDIR", Reach::Call},
    {"FILEIO_SYMLINK", Reach::Call}, {"FILEIO_APPEND", Reach::Call},
    // the SQLite ODBC driver's own: a BLOB written to a file, a file read into a BLOB
    {"BLOB_EXPORT", Reach::Call}, {"BLOB_IMPORT", Reach::Call},
    // other data sources
    {"LOAD_FILE", Reach::Call}, {"SYS_EXEC", Reach::Call}, {"SYS_EVAL", Reach::Call}, {"PG_READ_FILE", Reach::Call},
    {"PG_READ_BINARY_FILE", Reach::Call}, {"PG_LS_DIR", Reach::Call}, {"PG_STAT_FILE", Reach::Call},
    {"PG_FILE_WRITE", Reach::Call}, {"LO_IMPORT", Reach::Call}, {"LO_EXPORT", Reach::Call}, {"DBLINK", Reach::Call},
    {"DBLINK_EXEC", Reach::Call}, {"OPENROWSET", Reach::Call}, {"OPENDATASOURCE", Reach::Call},
    {"OPENQUERY", Reach::Call}, {"XP_CMDSHELL", Reach::Call}, {"UTL_FILE", Reach::Package},
    {"FILE_READ", Reach::Call}, {"FILE_WRITE", Reach::Call}, {"CSVREAD", Reach::Call}, {"CSVWRITE", Reach::Call},
    {"LINK_SCHEMA", Reach::Call}, {"READ_CSV", Reach::Call}, {"READ_CSV_AUTO", Reach::Call},
    {"READ_TEXT", Reach::Call}, {"READ_BLOB", Reach::Call}, {"READ_PARQUET", Reach::Call},
    {"PARQUET_SCAN", Reach::Call}, {"READ_JSON", Reach::Call}, {"READ_JSON_AUTO", Reach::Call},
    {"READ_NDJSON", Reach::Call}, {"READ_NDJSON_AUTO", Reach::Call}, {"SNIFF_CSV", Reach::Call}}};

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
    std::vector<std::string> names;         // the words and the quoted names, upper case, without quotes
    std::vector<bool> parenAfter;           // per word: a '(' follows it (after blanks and comments)
    std::vector<std::string> calls;         // the names, quoted or not, that a '(' follows
    std::vector<std::string> callsAfter;    // per call: the word before it (before its schema and '.', if any)
    std::vector<std::string> qualifiers;    // the names that a '.' follows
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
    // The last three tokens: a word upper case, a quoted name or literal as "\"", anything else as itself.
    std::string before[3];
    auto passed = [&](std::string t) {
        before[2] = std::move(before[1]);
        before[1] = std::move(before[0]);
        before[0] = std::move(t);
    };
    // What follows a name tells whether it is called or names a package. Data sources differ in where a
    // comment ends (some nest them, some end a line at '#'): a name that a comment follows is taken for a
    // call whatever comes after it.
    auto follows = [&](const std::string& name, std::size_t end) {
        std::size_t blanks = end;
        while (blanks < n && Blank(static_cast<unsigned char>(sql[blanks]))) ++blanks;
        const std::string_view rest = sql.substr(blanks);
        const bool comment = rest.substr(0, 2) == "--" || rest.substr(0, 2) == "/*" || rest.substr(0, 1) == "#";
        const std::size_t next = NextSignificant(sql, end, dialect);
        const char after = next < n ? sql[next] : '\0';
        if (after == '(' || comment) {
            scan.calls.push_back(name);
            scan.callsAfter.push_back(before[0] == "." ? before[2] : before[0]);
        }
        if (after == '.') scan.qualifiers.push_back(name);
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
                    const std::string name = Upper(sql.substr(i + 1, end - i - 1));
                    if (c != '\'') scan.names.push_back(name);
                    follows(name, quotedEnd);
                }
            }
            passed("\"");
            i = quotedEnd;
        } else if (WordByte(c)) {
            token();
            const std::size_t start = i;
            while (i < n && WordByte(static_cast<unsigned char>(sql[i]))) ++i;
            scan.words.push_back(Upper(sql.substr(start, i - start)));
            scan.names.push_back(scan.words.back());
            scan.parenAfter.push_back(follows(scan.words.back(), i));
            passed(scan.words.back());
        } else {
            token();
            if (c == '{' || c == '}') scan.brace = true;
            passed(std::string(1, char(c)));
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

// In a definition, where a name that a '(' follows is a table's or view's and no call: after TABLE, VIEW,
// EXISTS ("CREATE TABLE IF NOT EXISTS x("), REFERENCES and INTO, and in an index after its ON; each maybe
// behind a schema's name and '.'.
bool TableNamedThere(const std::string& wordBefore, bool index) {
    for (const char* w : {"TABLE", "VIEW", "EXISTS", "REFERENCES", "INTO"})
        if (wordBefore == w) return true;
    return index && wordBefore == "ON";
}

// The first function of a text's reading that loads code or touches files, reached as it is reached; empty
// when there is none. A definition's tables named before a '(' are no calls.
std::string CodeOrFileFunction(const Scan& scan, bool definition = false) {
    auto in = [](const std::vector<std::string>& names, std::string_view f) {
        for (const std::string& name : names)
            if (name == f) return true;
        return false;
    };
    const auto& w = scan.words;
    const bool index = w.size() > 2 && w[0] == "CREATE" && (w[1] == "INDEX" || (w[1] == "UNIQUE" && w[2] == "INDEX"));
    auto called = [&](std::string_view f) {
        for (std::size_t k = 0; k < scan.calls.size(); ++k)
            if (scan.calls[k] == f && !(definition && TableNamedThere(scan.callsAfter[k], index))) return true;
        return false;
    };
    for (const ListedFunction& f : CodeOrFileFunctions) {
        const bool reached = called(f.name) || (f.reach == Reach::Package && in(scan.qualifiers, f.name)) ||
                             (f.reach == Reach::Table && in(scan.names, f.name));
        if (reached) return std::string(f.name);
    }
    return {};
}

std::optional<std::string> Refusal(const std::string& sql, Dialect dialect, bool backslashEscapes) {
    const Scan scan = Read(sql, dialect);
    if (!scan.anything) return "You must specify a Database Table to View or an SQL SELECT statement.";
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

std::optional<std::string> SchemaRefusal(const std::vector<SchemaObject>& objects, bool backslashEscapes) {
    // Every definition in every reading of its quotes: a table's generated columns, CHECK and DEFAULT, an
    // index's expressions, a trigger's statements and a view's query all run when the source is read.
    for (const SchemaObject& o : objects) {
        for (Dialect d : Readings(backslashEscapes)) {
            const std::string function = CodeOrFileFunction(Read(o.Sql, d), true);
            if (function.empty()) continue;
            return "The data source cannot be read: the definition of its " +
                   (o.Type.empty() ? std::string("object") : o.Type) + " \"" + o.Name + "\" calls \"" + function +
                   "\", a function that loads program code or reads or writes files whenever the data source is "
                   "read. Nothing was read from the data source.";
        }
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
