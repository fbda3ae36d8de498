/*
 * Quotes texts for SQL and runs small statements on the work object's connection. Quoting also
 * works without a connection, while reading and executing raise an exception then.
 */
#include "dictionaries/common/ValueListsSql.h"

#include "connection/ConnectSupport.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "sql/MySQLEscape.h"

#include "core/Exceptions.h"

namespace {

TSQLConnection &connection()
{
    IConnectSupport *support = ConnectSupport();
    TSQLConnection *c = support ? support->GetConnection() : nullptr;
    if (!c)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    return *c;
}

QString escaped(const QString &text)
{
    IConnectSupport *support = ConnectSupport();
    TSQLConnection *c = support ? support->GetConnection() : nullptr;
    // An open connection does its own escaping; a missing or closed one falls back on the
    // program's routine.
    return c && c->Connected() ? c->EscapeString(text) : EscapeMySQLString(text);
}

}   // namespace

QString SqlText(const QString &text) { return u'\'' + escaped(text) + u'\''; }

QString SqlLikeText(const QString &text)
{
    QString pattern = text;
    // The backslash goes first, or it would double those added for % and _. So 50% becomes 50\%
    // and, escaped as a text, 50\\%.
    pattern.replace(u'\\', QStringLiteral("\\\\"));
    pattern.replace(u'%', QStringLiteral("\\%"));
    pattern.replace(u'_', QStringLiteral("\\_"));
    return escaped(pattern);
}

Variant SqlValue(const QString &sql)
{
    auto result = connection().ExecuteQuery(sql);
    return result && result->RowCount() > 0 ? result->Value(0, 0) : Variant::Null();
}

int64_t SqlExec(const QString &sql) { return connection().ExecuteDirect(sql); }
