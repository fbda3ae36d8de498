#pragma once
// The rows the server has read for a connection's session so far: index
// steps and table-scan steps together. A test compares the count around a
// call to see whether the server walked an index or the whole table; unlike
// a timing, the count does not depend on what else the machine runs.

#include "db/SqlConnection.h"

#include <QString>

inline qint64 SessionRowsRead(TSQLConnection &conn)
{
    const auto status = conn.ExecuteQuery(QStringLiteral(
        "SELECT SUM(VARIABLE_VALUE) FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME IN "
        "('HANDLER_READ_NEXT', 'HANDLER_READ_PREV', 'HANDLER_READ_RND_NEXT', 'HANDLER_READ_KEY', 'HANDLER_READ_FIRST')"));
    return status && status->RowCount() > 0 ? status->Value(0, 0).ToString().toLongLong() : 0;
}
