/*
 * Turns a connection's parameter lines into the ordered servers to try. The server built from the
 * separate parameters goes first, and the extra entries are parsed one by one and appended unless
 * an equal one is already listed. Text() gives the name used for a server in messages.
 */
#include "db/ServerList.h"

#include "db/SqlConnection.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
TServerAddress parseEntry(QString entry)
{
    TServerAddress a;
    entry = entry.trimmed();
    if (entry.startsWith(u'/')) {
        a.Socket = entry;
        return a;
    }
    // An index of -1 means no port was given. For "[::1]:3307" the bracket closes at 4, Host
    // becomes "::1" and the colon is found at 5.
    qsizetype colon = -1;
    if (entry.startsWith(u'[')) {
        const qsizetype close = entry.indexOf(u']');
        if (close > 0) {
            a.Host = entry.mid(1, close - 1);
            colon = entry.indexOf(u':', close);
        } else {
            a.Host = entry;
        }
    } else {
        // Several colons without brackets mean a bare IPv6 address, kept whole as the host with no
        // port.
        colon = entry.count(u':') == 1 ? entry.indexOf(u':') : -1;
        a.Host = colon < 0 ? entry : entry.left(colon);
    }
    if (colon >= 0)
        a.Port = entry.mid(colon + 1).trimmed().toUInt();
    a.Host = a.Host.trimmed();
    return a;
}
}   // namespace

QString TServerAddress::Text() const
{
    // The client library reaches "localhost" by the socket.
    if (!Socket.isEmpty() && (Host.isEmpty() || Host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0))
        return Socket;
    QString host = Host.isEmpty() ? QStringLiteral("localhost") : Host;
    if (host.contains(u':'))
        host = u'[' + host + u']';
    return Port ? host + u':' + QString::number(Port) : host;
}

std::vector<TServerAddress> ConnectionServers(const QStringList &Params)
{
    std::vector<TServerAddress> list;
    TServerAddress first;
    first.Host = ParamLineValue(Params, QStringLiteral("HostName")).trimmed();
    first.Port = ParamLineValue(Params, QStringLiteral("Port")).trimmed().toUInt();
    first.Socket = ParamLineValue(Params, QStringLiteral("Socket")).trimmed();
    // Added even when all three values are empty, so the list has at least one server.
    list.push_back(first);
    const QString more = ParamLineValue(Params, QStringLiteral("Servers"));
    for (const QString &entry : more.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts)) {
        if (entry.trimmed().isEmpty())
            continue;
        const TServerAddress a = parseEntry(entry);
        if (std::find(list.begin(), list.end(), a) == list.end())
            list.push_back(a);
    }
    return list;
}
