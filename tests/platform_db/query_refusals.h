// The refusals a statement or a data source's definitions meet before anything is sent, as the user
// reads them, and a table of statements checked against them.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

#include "platform/db/odbc_statement.h"

namespace fv::testing {

inline const char* const NotAQuery =
    "Only a query that reads can be run: the SQL SELECT statement must begin with SELECT or WITH. Nothing was "
    "sent to the data source.";
inline const char* const TwoStatements =
    "Only one statement can be run: the SQL SELECT statement holds a second statement after a ';'. Nothing was "
    "sent to the data source.";
inline const char* const BraceOutsideQuotes =
    "The SQL SELECT statement holds a '{' or '}' outside a text in quotes: the ODBC driver takes braces for "
    "escapes of its own and would change the statement before the data source reads it. Nothing was sent to "
    "the data source. A brace can be part of a text in single quotes.";

// A word that changes a data source.
inline std::string Holds(const std::string& word) {
    return "Only a query that reads can be run: the SQL SELECT statement holds the word \"" + word +
           "\", which changes a data source. Nothing was sent to the data source. A column of that name can be "
           "written in double quotes.";
}

// A function that loads code or touches files, called from the statement.
inline std::string Names(const std::string& function) {
    return "Only a query that reads the data source can be run: the SQL SELECT statement names \"" + function +
           "\", a function that loads program code or reads or writes files. Nothing was sent to the data "
           "source.";
}

// A statement, its refusal (none where it is let through) and why.
struct RefusalCase {
    const char* sql;
    std::optional<std::string> refusal;
    const char* reason;
};

template <std::size_t N>
void ExpectQueryRefusals(const RefusalCase (&cases)[N]) {
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(QueryRefusal(c.sql), c.refusal) << c.sql;
    }
}

}  // namespace fv::testing
