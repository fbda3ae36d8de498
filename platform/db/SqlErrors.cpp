#include "db/SqlErrors.h"

#include <QRegularExpression>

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

namespace {
// The column a value error names ("for column 'regon'", "for column
// `db`.`t`.`regon`"), empty when it names none.
QString columnOf(const QString &text)
{
    static const QRegularExpression column(QStringLiteral("for column (?:`[^`]*`\\.)*[`']([^`']+)[`']"));
    const QRegularExpressionMatch m = column.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

// What the user reads when strict mode refused a value, with the server's
// text after it for the administrator; empty for other errors.
QString valueRefusal(unsigned errorCode, const QString &libraryText)
{
    QString what;
    switch (errorCode) {
    case ER_DATA_TOO_LONG: what = QStringLiteral("jest za długa"); break;
    case ER_WARN_DATA_OUT_OF_RANGE: what = QStringLiteral("jest poza zakresem"); break;
    case WARN_DATA_TRUNCATED:
    case ER_TRUNCATED_WRONG_VALUE:
    case ER_TRUNCATED_WRONG_VALUE_FOR_FIELD:
    case ER_WARN_NULL_TO_NOTNULL: what = QStringLiteral("jest niepoprawna"); break;
    default: return {};
    }
    const QString column = columnOf(libraryText);
    const QString subject = column.isEmpty() ? QStringLiteral("Wartość")
                                             : QStringLiteral("Wartość pola „%1”").arg(column);
    return QStringLiteral("%1 %2 i nie została zapisana.\n(%3)").arg(subject, what, libraryText);
}

// What the user reads when a cluster's node turned the work down: the node
// is not part of the cluster's working whole yet (joining, or cut off from
// the others: 1047 with the replication's text), or another station's
// transaction changed the same rows first, on this node or on another, and
// this one was rolled back whole (1213, also at a node's commit); empty for
// other errors.
QString clusterRefusal(unsigned errorCode, const QString &libraryText)
{
    if (errorCode == ER_UNKNOWN_COM_ERROR && libraryText.contains(QLatin1String("WSREP"), Qt::CaseInsensitive))
        return QStringLiteral("Serwer bazy danych nie przyjmuje teraz pracy: ten węzeł klastra dopiero do niego "
                              "dołącza albo stracił łączność z pozostałymi. Spróbuj ponownie za chwilę albo połącz "
                              "się z innym serwerem.\n(%1)")
            .arg(libraryText);
    if (errorCode == ER_LOCK_DEADLOCK)
        return QStringLiteral("W tej samej chwili inne stanowisko zmieniło te same dane; ta zmiana została wycofana "
                              "w całości i nic z niej nie zapisano. Spróbuj ponownie.\n(%1)")
            .arg(libraryText);
    return {};
}
}   // namespace

QString SqlErrorMessage(unsigned errorCode, const QString &libraryText)
{
    const QString refusal = valueRefusal(errorCode, libraryText);
    if (!refusal.isEmpty())
        return refusal;
    const QString cluster = clusterRefusal(errorCode, libraryText);
    if (!cluster.isEmpty())
        return cluster;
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
