#pragma once
// The rows the server has read for a connection's session so far: index
// steps and table-scan steps together. A test compares the count around a
// call to see whether the server walked an index or the whole table; unlike
// a timing, the count does not depend on what else the machine runs.

#include "db/SqlConnection.h"

#include <QString>
#include <QThread>

inline qint64 SessionRowsRead(TSQLConnection &conn)
{
    const auto status = conn.ExecuteQuery(QStringLiteral(
        "SELECT SUM(VARIABLE_VALUE) FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME IN "
        "('HANDLER_READ_NEXT', 'HANDLER_READ_PREV', 'HANDLER_READ_RND_NEXT', 'HANDLER_READ_KEY', 'HANDLER_READ_FIRST')"));
    return status && status->RowCount() > 0 ? status->Value(0, 0).ToString().toLongLong() : 0;
}

// Waits until the server shows the connection `waiter` waiting for a row lock
// (its transaction in "LOCK WAIT"), or until `gone` says the waiter has
// finished without waiting. Read through `watcher`, which needs the PROCESS
// privilege. Returns whether the wait was seen; gives up after a minute, so
// a waiter that never comes fails its test instead of hanging it.
// The server (10.11) can crash while it fills its process list as other
// sessions come, go and enter their routines, which the suites beside this
// one do all the time: the wait is read from InnoDB's transaction list, and
// the process list is asked only when that list has not shown it for two
// seconds (it is cut at its memory limit when other sessions hold many
// locks: a statement still running after a second counts as the wait), and
// then twice a second.
template <typename Gone>
bool WaitForRowLockWait(TSQLConnection &watcher, quint64 waiter, Gone gone)
{
    const QString lockWait = QStringLiteral("SELECT COUNT(*) FROM information_schema.INNODB_TRX "
                                            "WHERE trx_mysql_thread_id = %1 AND trx_state = 'LOCK WAIT'")
                                 .arg(waiter);
    const QString running = QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                           "WHERE ID = %1 AND COMMAND = 'Query' AND TIME_MS >= 1000")
                                .arg(waiter);
    const auto seen = [&](const QString &sql) {
        const auto r = watcher.ExecuteQuery(sql);
        return r && r->RowCount() > 0 && r->Value(0, 0).ToString() != QStringLiteral("0");
    };
    for (int i = 0; i < 6000; ++i) {
        if (seen(lockWait) || (i >= 200 && i % 50 == 0 && seen(running)))
            return true;
        if (gone())
            return false;
        QThread::msleep(10);
    }
    return false;
}
