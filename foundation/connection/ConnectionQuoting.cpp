/*
 * Quotes a text as an SQL literal through the work object's connection, or with the plain MySQL
 * escape while none is connected.
 */
#include "connection/ConnectSupport.h"

#include "db/SqlConnection.h"
#include "sql/MySQLEscape.h"

QString ConnectionQuotedText(const QString &text)
{
    IConnectSupport *support = ConnectSupport();
    if (const TSQLConnection *connection = support ? support->GetConnection() : nullptr;
        connection && connection->Connected())
        return connection->QuotedString(text);
    return u'\'' + EscapeMySQLString(text) + u'\'';
}
