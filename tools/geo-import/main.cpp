// tarnik-geo-import: loads the register's files (TERC, SIMC, ULIC) and the
// list of postal codes into a database, in the order given.
//
//   tarnik-geo-import [--socket PATH] [--host HOST] [--port N] [--user NAME]
//                     --database NAME FILE...
//
// The password comes from the environment (TARNIK_DB_PASSWORD), never from
// the command line, where other users of the machine could read it.

#include "parties/geo/GeoRegisterImport.h"

#include "db/SqlConnection.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QStringList params, files;
    auto option = [](const QString &a) -> QString {
        if (a == QLatin1String("--socket")) return QStringLiteral("Socket");
        if (a == QLatin1String("--host")) return QStringLiteral("HostName");
        if (a == QLatin1String("--port")) return QStringLiteral("Port");
        if (a == QLatin1String("--user")) return QStringLiteral("User_Name");
        if (a == QLatin1String("--database")) return QStringLiteral("Database");
        return QString();
    };
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString name = option(args.at(i));
        if (!name.isEmpty() && i + 1 < args.size())
            params << name + u'=' + args.at(++i);
        else if (args.at(i).startsWith(QLatin1String("--"))) {
            std::fprintf(stderr, "nieznana opcja: %s\n", qPrintable(args.at(i)));
            return 2;
        } else
            files << args.at(i);
    }
    if (files.isEmpty() || !params.join(u'\n').contains(QLatin1String("Database="))) {
        std::fprintf(stderr, "użycie: tarnik-geo-import [--socket ŚCIEŻKA] [--host HOST] [--port N] [--user NAZWA] "
                             "--database BAZA PLIK...\n");
        return 2;
    }
    params << QStringLiteral("Password=") + qEnvironmentVariable("TARNIK_DB_PASSWORD");
    try {
        TSQLConnection conn;
        conn.SetParams(params);
        conn.Open();
        TGeoRegisterImport import(conn);
        for (const QString &file : files) {
            const TGeoImportResult r = import.ImportFile(file);
            std::printf("%s: wierszy %d, nowych %d, zmienionych %d, bez zmian %d, usuniętych %d, "
                        "wycofanych (używanych w adresach) %d\n",
                        qPrintable(file), r.Lines, r.Inserted, r.Changed, r.Unchanged(), r.Removed, r.Withdrawn);
        }
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
