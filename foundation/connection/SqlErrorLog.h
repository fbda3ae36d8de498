#pragma once
// The SQL error log: every failing statement of the framework's query classes
// and client datasets is written, with the workstation and the login, to one
// file per program start under the program's data folder, and reported to the
// server. Passwords, logon digests and the session key never reach either.

#include "core/Exceptions.h"

#include <QString>
#include <QStringList>

// Every entry of this run, in order.
QStringList &SQLErrorLog();
// The file the log is written to; fixed at the first use from the start
// minute ("<data folder>/log/ErrLog_yyyy-mm-dd_hh-nn.sql"), settable.
QString &SQLErrorLogFileName();

// Adds the entry to the log, rewrites the file with the whole log and, unless
// a lost-connection handling runs, reports the statement to the server.
void LogSQLError(const QString &Statement, const QString &ErrorMessage, const QString &DataSetName);
// Appends one entry block to the list.
void BuildSQLErrorLogEntry(const QString &Statement, const QString &ErrorMessage, const QString &DataSetName,
                           QStringList &List);
// The report call through the work object; never raises, never reports itself.
void ReportErrorToServer(const QString &VersionText, const QString &Statement);
// The report statement of a failed statement.
QString BuildErrorReportSQL(const QString &VersionText, const QString &Statement);
// True for a refused or lost connection: runs the reconnect handling and
// empties the error's message.
bool IsLostConnectionError(Exception &E);
bool IsLostConnectionMessage(const QString &Message);

// The statement with the arguments of logon and password calls, password
// clauses and the session key hidden.
QString RedactSQLForLog(const QString &Statement);
// The server's message with the same secrets hidden.
QString RedactErrorMessageForLog(const QString &Statement, const QString &Message);

// A text as a single-quoted SQL literal: a backslash before NUL, line feed,
// carriage return, Ctrl+Z, both quotes and the backslash.
QString SqlQuotedText(const QString &Text);
