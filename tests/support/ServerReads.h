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
template <typename Gone>
bool WaitForRowLockWait(TSQLConnection &watcher, quint64 waiter, Gone gone)
{
    // The transaction list is cut at its memory limit when other sessions
    // hold many locks, so a statement still running after a second counts
    // as the wait too.
    const QString sql = QStringLiteral("SELECT (SELECT COUNT(*) FROM information_schema.INNODB_TRX "
                                       "WHERE trx_mysql_thread_id = %1 AND trx_state = 'LOCK WAIT') + "
                                       "(SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                       "WHERE ID = %1 AND COMMAND = 'Query' AND TIME_MS >= 1000)")
                            .arg(waiter);
    for (int i = 0; i < 6000; ++i) {
        const auto r = watcher.ExecuteQuery(sql);
        if (r && r->RowCount() > 0 && r->Value(0, 0).ToString() != QStringLiteral("0"))
            return true;
        if (gone())
            return false;
        QThread::msleep(10);
    }
    return false;
}
