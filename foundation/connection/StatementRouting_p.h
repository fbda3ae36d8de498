#pragma once
// The failure path shared by the framework's query classes and the work
// object: a failing statement is written to the SQL error log and reported;
// a lost connection starts the reconnect attempts and the statement runs once
// more; other failures reach the caller.

#include <QString>
#include <functional>

// Runs the statement through run. Answers false when the statement counts as
// done without a result (it failed while a reconnect was in progress).
bool RunLoggedStatement(const QString &Statement, const QString &DataSetName, const std::function<void()> &run);
// True while the error report's own statement runs.
bool ErrorReportRunning();
