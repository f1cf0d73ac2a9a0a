// What may be sent to a data source that the user only reads from: one query, and table names that are
// names. These are the friendly first word on a statement typed into the dialog; what holds the reading is
// the kernel (odbc.h). The checks read the SQL text as SQL does (comments, string literals and quoted
// names are skipped), so that a word or a ';' inside a literal is no reason to refuse, and a statement
// behind a comment is no way around the check. SQLite's reading is followed to the byte (its line comments
// end only at LF, block comments do not nest, names may be in brackets or back quotes, a byte order mark is
// a blank, a named variable may hold quotes), and the text is refused when SQLite's reading or that of other
// data sources ('[' an operator, line comments ending at CR, backslash escapes for a source that may read
// them) finds a reason. A brace outside a text in quotes is refused: an ODBC driver rewrites its escapes
// ('{' ... '}') before its data source reads the text, so the text sent would not be the one typed. A
// function that loads code or touches files is refused where it is called: a name is a call only where
// '(' follows it (after blanks and comments), as SQLite calls it, so a column named like one is a column.
// Names are compared in ASCII, never by the locale's case rules.
#pragma once

#include <optional>
#include <string>

namespace fv {

// Why sql is not one statement that only reads (one SELECT, or a WITH whose statements are SELECTs, with
// nothing that writes in it, no call of a function that loads code or touches files, and no ODBC escape);
// nullopt when it is. The reason is a whole message for the user. backslashEscapes: the data source or its
// driver may take a backslash in a literal for an escape (any source not known to be one that does not).
std::optional<std::string> QueryRefusal(const std::string& sql, bool backslashEscapes = true);

// For tests: with false, QueryRefusal refuses only an empty text, so that what the kernel holds can be seen
// without the lists of names. True unless set.
void SetStatementNamesChecked(bool checked);

// Why a table name is not the name of one table: letters, digits, '_' and '$', or a name in double quotes,
// square brackets or back quotes, optionally behind a schema name and a '.'; nullopt when it is.
std::optional<std::string> TableNameRefusal(const std::string& name);

}  // namespace fv
