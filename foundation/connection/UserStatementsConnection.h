#pragma once
// The connection on which the users' own statements run: the server and
// database of the main connection, logged in as the logged session's own
// statements account, which the server makes for the session and drops with
// it. Its role reads the tables and makes its own temporary tables, so a
// statement runs as the user wrote it and still cannot change or drop
// anything else.

#include <QString>
#include <memory>

class TSQLConnection;

// A new open connection (owned by the caller). The account and its password
// are read through the main connection. Raises EDatabaseError when the database
// has no statements account, and the connection's error when it cannot log in.
std::unique_ptr<TSQLConnection> OpenUserStatementsConnection(TSQLConnection *main);
