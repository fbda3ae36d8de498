// tarnik: for now prints its version and, given connection settings, connects
// to the database server and shows the server's version.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <mysql.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarnik"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARNIK_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tarnik - system do zarządzania firmą"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({QStringLiteral("database"), QStringLiteral("Nazwa bazy danych."), QStringLiteral("nazwa")});
    parser.addOption(
        {QStringLiteral("socket"), QStringLiteral("Gniazdo serwera bazy danych."), QStringLiteral("ścieżka")});
    parser.addOption({QStringLiteral("host"), QStringLiteral("Adres serwera bazy danych."), QStringLiteral("adres"),
                      QStringLiteral("localhost")});
    parser.addOption({QStringLiteral("port"), QStringLiteral("Port serwera bazy danych."), QStringLiteral("port"),
                      QStringLiteral("3306")});
    parser.addOption({QStringLiteral("user"), QStringLiteral("Użytkownik serwera."), QStringLiteral("login"),
                      QStringLiteral("root")});
    parser.process(app);

    std::printf("Tarnik %s\n", TARNIK_VERSION);
    if (!parser.isSet(QStringLiteral("database")))
        return 0;

    MYSQL *m = mysql_init(nullptr);
    const QByteArray host = parser.value(QStringLiteral("host")).toUtf8();
    const QByteArray user = parser.value(QStringLiteral("user")).toUtf8();
    const QByteArray db = parser.value(QStringLiteral("database")).toUtf8();
    const QByteArray sock = parser.value(QStringLiteral("socket")).toUtf8();
    const QByteArray pass = qgetenv("TARNIK_DB_PASSWORD");
    if (!mysql_real_connect(m, host.constData(), user.constData(), pass.constData(), db.constData(),
                            parser.value(QStringLiteral("port")).toUInt(), sock.isEmpty() ? nullptr : sock.constData(),
                            0)) {
        std::fprintf(stderr, "Brak połączenia z serwerem: %s\n", mysql_error(m));
        mysql_close(m);
        return 1;
    }
    std::printf("Serwer bazy danych: %s\n", mysql_get_server_info(m));
    mysql_close(m);
    return 0;
}
