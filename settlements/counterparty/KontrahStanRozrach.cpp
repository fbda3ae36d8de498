/*
 * Composes the SQL text of two calls to one server routine that differ only in the action name
 * sent first; the caller gets a statement as a string, not rows.
 */
#include "settlements/counterparty/KontrahStanRozrach.h"

#include "settlements/state/ServerCall.h"

using namespace Qt::StringLiterals;

namespace {

QString toolsCall(TSQLConnection *connection, const QString &action, const QString &guid)
{
    // Six arguments go out whatever the action: its name, the GUID and four empty places.
    return TServerCall(connection).Statement(u"zelto_rozrach_tools"_s, {action, guid, QString(), QString(), QString(),
                                                                         QString()});
}

}   // namespace

QString KontrahStanRozrach::DocumentsSQL(TSQLConnection *Connection, const QString &KontrGUID)
{
    return toolsCall(Connection, u"SELECT_NIEROZLICZONE_DOC"_s, KontrGUID);
}

QString KontrahStanRozrach::SummarySQL(TSQLConnection *Connection, const QString &KontrGUID)
{
    return toolsCall(Connection, u"SELECT_SHORT_INFO"_s, KontrGUID);
}
