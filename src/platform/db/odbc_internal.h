// What the two halves of the ODBC layer share (the connection's handles, the driver's words for a failure,
// the kinds of the driver's column types): odbc.cpp runs the driver in this process, odbc_reading.cpp runs
// it in the reading process and talks to that process.
#pragma once

#include "platform/db/odbc.h"
#include "platform/db/reading_process.h"

#include <sql.h>

#include <chrono>
#include <string>

namespace fv {

struct OdbcConnection::Handles {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool connected = false;
    bool reading = false;
    // The data source or its driver may take a backslash in a literal for an escape: any source but one
    // known not to.
    bool backslash = true;
    bool sqlite = false;
    // A connection for reading made in this process reads through a child process that the kernel holds
    // to reading: the child holds the driver's connection, this one only its name and the pipes.
    bool viaChild = false;
    std::string dataSource, user, password;
    ReadingProcess child;
    std::chrono::milliseconds timeLimit{std::chrono::seconds(120)};
    std::chrono::milliseconds connectLimit{std::chrono::seconds(20)};
};

namespace odbc_detail {

// Every diagnostic record of a handle, joined: the driver's own words for what went wrong.
std::string Diagnostics(SQLSMALLINT type, SQLHANDLE handle);
void SetError(std::string* error, const std::string& text);
ColumnType TypeOf(SQLSMALLINT sqlType);
// Where the reading process failed, in its error answers.
enum Stage : std::uint8_t { Unguarded = 0, Connecting = 1, FirstRead = 2, Running = 3 };

}  // namespace odbc_detail

}  // namespace fv
