// What may be sent to a data source that the user only reads from: one query, and table names that are
// names. The checks read the SQL text as SQL does (comments, string literals and quoted names are skipped),
// so that a word or a ';' inside a literal is no reason to refuse, and a statement behind a comment is no
// way around the check. SQLite's reading is followed to the byte (its line comments end only at LF, block
// comments do not nest, names may be in brackets or back quotes, a byte order mark is a blank, a named
// variable may hold quotes), and the text is refused when SQLite's reading or that of other data sources
// (backslash escapes, '[' an operator, line comments ending at CR) finds a reason. A brace outside a text in
// quotes is refused: an ODBC driver rewrites its escapes ('{' ... '}') before its data source reads the
// text, so the text checked would not be the one that runs. A query that reads a view whose definition
// calls a function that loads code or touches files is refused as well. They are the first of three
// guards: the connection is also opened read-only where the driver supports it, and every statement runs
// in a transaction that is rolled back.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fv {

// Why sql is not one statement that only reads (one SELECT, or a WITH whose statements are SELECTs, with
// nothing that writes in it, no function that loads code or touches files, and no ODBC escape); nullopt
// when it is. The reason is a whole message for the user.
std::optional<std::string> QueryRefusal(const std::string& sql);

// A table or view of a data source as its catalog defines it (a SQLite source lists them in sqlite_master).
struct SchemaObject {
    std::string Type;  // "table" or "view"
    std::string Name;
    std::string Sql;   // the statement that made it
};

// Why sql, a query QueryRefusal lets through, still does more than read: it reads a view or table of
// objects whose definition, or that of a view it reads in turn, names a function that loads code or
// touches files (a view calls its functions whenever it is read). The reason names the view, the views it
// was reached through, and the function; nullopt when no object sql reads names one.
std::optional<std::string> SchemaRefusal(const std::string& sql, const std::vector<SchemaObject>& objects);

// Why a table name is not the name of one table: letters, digits, '_' and '$', or a name in double quotes,
// square brackets or back quotes, optionally behind a schema name and a '.'; nullopt when it is.
std::optional<std::string> TableNameRefusal(const std::string& name);

}  // namespace fv
