#include "db/SqlErrors.h"

#include <errmsg.h>
#include <mysqld_error.h>

TSqlErrorClass ClassifySqlError(unsigned errorCode)
{
    switch (errorCode) {
    case CR_CONNECTION_ERROR:   // 2002: no server at the socket or pipe
    case CR_CONN_HOST_ERROR:    // 2003: the host refused or did not answer
        return TSqlErrorClass::Refused;
    case CR_SERVER_GONE_ERROR:      // 2006: broken between statements
    case CR_SERVER_LOST:            // 2013: broken during a statement
    case CR_SERVER_LOST_EXTENDED:   // 2055
    case ER_CONNECTION_KILLED:      // 1927: the session was killed on the server
        return TSqlErrorClass::LostConnection;
    default: return TSqlErrorClass::Other;
    }
}

QString SqlErrorMessage(unsigned errorCode, const QString &libraryText)
{
    switch (ClassifySqlError(errorCode)) {
    case TSqlErrorClass::Refused:
        // The error of a refused socket connection on Windows, which the
        // reconnect handling recognises.
        return libraryText + QStringLiteral(" (10061)");
    case TSqlErrorClass::LostConnection:
        if (libraryText.contains(QLatin1String("Lost connection")))
            return libraryText;
        return QStringLiteral("Lost connection to MySQL server: ") + libraryText;
    case TSqlErrorClass::Other: break;
    }
    return libraryText;
}
