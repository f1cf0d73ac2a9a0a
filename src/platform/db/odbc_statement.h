// What may be sent to a data source that the user only reads from: one query, and table names that are
// names; and whether a source's own definitions let it be read at all. The checks read the SQL text as SQL
// does (comments, string literals and quoted names are skipped), so that a word or a ';' inside a literal is
// no reason to refuse, and a statement behind a comment is no way around the check. SQLite's reading is
// followed to the byte (its line comments end only at LF, block comments do not nest, names may be in
// brackets or back quotes, a byte order mark is a blank, a named variable may hold quotes), and the text is
// refused when SQLite's reading or that of other data sources ('[' an operator, line comments ending at CR,
// backslash escapes for a source that may read them) finds a reason. A brace outside a text in quotes is
// refused: an ODBC driver rewrites its escapes ('{' ... '}') before its data source reads the text, so the
// text checked would not be the one that runs. A function that loads code or touches files is refused where
// it is called: a name is a call only where '(' follows it (after blanks and comments), so a column named
// like one is a column; as data sources differ in where a comment ends, a name that a comment follows is
// taken for a call.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fv {

// Why sql is not one statement that only reads (one SELECT, or a WITH whose statements are SELECTs, with
// nothing that writes in it, no call of a function that loads code or touches files, and no ODBC escape);
// nullopt when it is. The reason is a whole message for the user. backslashEscapes: the data source or its
// driver may take a backslash in a literal for an escape (any source not known to be one that does not).
std::optional<std::string> QueryRefusal(const std::string& sql, bool backslashEscapes = true);

// A table, view, index or trigger of a data source as its catalog defines it (a SQLite source lists them in
// sqlite_master and sqlite_temp_master).
struct SchemaObject {
    std::string Type;  // "table", "view", "index" or "trigger"
    std::string Name;
    std::string Sql;   // the statement that made it
};

// Why a data source with these objects cannot be read at all: the definition of one of them calls a
// function that loads code or touches files (a generated column, CHECK or DEFAULT, an index's expression, a
// trigger or a view runs its functions when the source is read, whatever name a query gives it). The reason
// names the object and the function; nullopt when no definition calls one.
std::optional<std::string> SchemaRefusal(const std::vector<SchemaObject>& objects, bool backslashEscapes = true);

// Why a table name is not the name of one table: letters, digits, '_' and '$', or a name in double quotes,
// square brackets or back quotes, optionally behind a schema name and a '.'; nullopt when it is.
std::optional<std::string> TableNameRefusal(const std::string& name);

}  // namespace fv
