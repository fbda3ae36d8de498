/*
 * Tries out the chosen connection before the logon starts and stops at the first thing that fails.
 * CheckStartupConnection reads the connection's parameters, makes sure that they name a server and
 * an account, and then really opens and closes a connection of its own. A failed attempt becomes
 * one message, chosen by the database error code where there is one, and the answer is false.
 * serverOf supplies the server's name for those messages, and unreachable picks out the network
 * errors.
 */
#include "logon/StartupCheck.h"
#include "logon/LogonLogging_p.h"

#include "connection/ConnectionSettingsFile.h"
#include "connection/SqlConnectionMy.h"
#include "core/Exceptions.h"
#include "db/ServerList.h"
#include "db/SqlConnection.h"
#include "db/SqlErrors.h"
#include "services/ScreenApplication.h"
#include "user/c_User60.h"

#include <errmsg.h>
#include <mysqld_error.h>

namespace {

void showStartupError(const QString &text) { ScreenError(text); }

// Gives the server as the messages show it: host "db1" with port "3307" becomes "db1:3307", and
// the socket stands in when there is no host. An empty answer means that neither is set, which the
// caller treats as a failure.
QString serverOf(const QStringList &params)
{
    const QString socket = ParamLineValue(params, QStringLiteral("Socket"));
    const QString host = ParamLineValue(params, QStringLiteral("HostName"));
    const QString port = ParamLineValue(params, QStringLiteral("Port"));
    if (host.isEmpty() && socket.isEmpty())
        return QString();
    // A connection listing further servers (a cluster) names them all.
    QStringList names;
    for (const TServerAddress &a : ConnectionServers(params))
        names << a.Text();
    // A single listed server falls through, and its text is built from the host and port or the
    // socket.
    if (names.size() > 1)
        return names.join(QStringLiteral(", "));
    if (!host.isEmpty())
        return port.isEmpty() ? host : host + u':' + port;
    return socket;
}

// These are codes of the MySQL client library for a server that could not be found or reached, or
// that dropped the connection. The server's own refusals, such as a wrong password, have other
// codes and answer false.
bool unreachable(unsigned code)
{
    switch (code) {
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR:
    case CR_UNKNOWN_HOST:
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
    case CR_IPSOCK_ERROR: return true;
    default: return false;
    }
}
}   // namespace

QString ConnectionsFileProblemText(const QString &FileName, const QString &Reason)
{
    return QStringLiteral("Nie można użyć pliku połączeń z bazą danych:\r\n%1\r\n\r\n%2\r\n\r\nPopraw plik albo poproś "
                          "o to administratora, a potem uruchom program ponownie.")
        .arg(FileName, Reason);
}

bool CheckStartupConnection(const QString &ConnectionName)
{
    const QString file = ConnectionsFileName();
    QStringList params;
    try {
        // This can fail in two ways: an exception brings its own reason for the message, while an
        // empty list gets the general text below.
        params = TConnectionSettingsFile(file).Params(ConnectionName);
    } catch (const Exception &e) {
        showStartupError(ConnectionsFileProblemText(file, e.Message()));
        return false;
    }
    if (params.isEmpty()) {
        showStartupError(ConnectionsFileProblemText(
            file, QStringLiteral("Plik nie istnieje, jest uszkodzony albo nie ma w nim połączenia \"%1\".")
                      .arg(ConnectionName)));
        return false;
    }
    const QString server = serverOf(params);
    if (server.isEmpty()) {
        showStartupError(ConnectionsFileProblemText(
            file, QStringLiteral("Połączenie \"%1\" nie wskazuje serwera (HostName albo Socket).").arg(ConnectionName)));
        return false;
    }
    const QString account = ParamLineValue(params, QStringLiteral("User_Name"));
    if (account.isEmpty()) {
        showStartupError(ConnectionsFileProblemText(
            file, QStringLiteral("Połączenie \"%1\" nie podaje konta programu w bazie danych (User_Name).")
                      .arg(ConnectionName)));
        return false;
    }
    // The server and the account, without the program's database (which
    // the user may still choose on the server).
    QStringList probe = params;
    const QString database = ParamLineValue(params, QStringLiteral("Database"));
    // information_schema exists on every MySQL server, so the trial can open even when the
    // settings name no database or hold "*". Only the copy is changed; params keeps what the file
    // says.
    if (database.isEmpty() || database == QStringLiteral("*"))
        SetParamLine(probe, QStringLiteral("Database"), QStringLiteral("information_schema"));
    // A local connection, closed again at once: the trial shows that the server takes the account
    // and leaves nothing open for the logon.
    TSQLConnection connection;
    connection.SetConnectionName(ConnectionName);
    connection.SetLoginPrompt(false);
    ApplyDriverSettings(&connection, ParamLineValue(params, QStringLiteral("DriverName")), &probe);
    try {
        connection.Open();
        connection.Close();
        return true;
    } catch (const ESQLError &e) {
        // ESQLError has its own handler because the choice of message below needs the error code.
        LogIgnoredError(lcLogon(), QStringLiteral("Sprawdzenie połączenia \"%1\"").arg(ConnectionName));
        if (unreachable(e.ErrorCode()))
            showStartupError(QStringLiteral("Nie można połączyć się z serwerem bazy danych %1.\r\n\r\nSprawdź, czy "
                                            "serwer działa i czy ten komputer ma do niego dostęp (sieć, zapora), "
                                            "albo poproś o pomoc administratora.")
                                 .arg(server));
        else if (e.ErrorCode() == ER_ACCESS_DENIED_ERROR || e.ErrorCode() == ER_DBACCESS_DENIED_ERROR)
            showStartupError(QStringLiteral("Serwer bazy danych %1 odrzucił konto programu \"%2\" podane w pliku "
                                            "połączeń:\r\n%3\r\n\r\nHasło konta w pliku jest błędne albo konto nie "
                                            "istnieje. Popraw plik albo poproś o to administratora.")
                                 .arg(server, account, file));
        else if (e.ErrorCode() == ER_BAD_DB_ERROR)
            showStartupError(QStringLiteral("Na serwerze %1 nie ma bazy danych \"%2\" podanej w pliku "
                                            "połączeń:\r\n%3")
                                 .arg(server, database, file));
        else
            showStartupError(QStringLiteral("Połączenie z serwerem bazy danych %1 nie powiodło się (błąd %2).\r\n\r\n"
                                            "Poproś o pomoc administratora.")
                                 .arg(server)
                                 .arg(e.ErrorCode()));
        return false;
    } catch (const Exception &e) {
        // A failure without a database error code is shown with the exception's own text.
        LogIgnoredError(lcLogon(), QStringLiteral("Sprawdzenie połączenia \"%1\"").arg(ConnectionName));
        showStartupError(QStringLiteral("Połączenie z serwerem bazy danych %1 nie powiodło się.\r\n\r\n%2")
                             .arg(server, e.Message()));
        return false;
    }
}
