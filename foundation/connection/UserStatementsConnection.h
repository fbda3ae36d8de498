#pragma once
// The connection on which the users' own statements run: the server and
// database of the main connection, logged in as the database's statements
// account "<database>_stmt". The loader limits that account to reading the
// tables and to its own temporary tables, so a statement runs as the user
// wrote it and still cannot change or drop anything else.

#include <QString>
#include <memory>

class TSQLConnection;

// The account name of the database's users' statements.
QString UserStatementsAccount(const QString &database);

// A new open connection (owned by the caller). The account's password is
// read through the main connection. Raises EDatabaseError when the database
// has no statements account, and the connection's error when it cannot log in.
std::unique_ptr<TSQLConnection> OpenUserStatementsConnection(TSQLConnection *main);
