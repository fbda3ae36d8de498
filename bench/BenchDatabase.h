#pragma once
// The database of a benchmark run on the private server (TARNIK_DB_SOCKET):
// made fresh for the process (its name carries the process id), reached
// through one shared connection of the data layer and, for baselines, through
// the raw client library; dropped at the end.

#include "db/SqlConnection.h"

#include "RawBytesRead.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <mysql.h>
#include <unistd.h>

#include <vector>

// The last raw read's sum of bytes: kept, so the compiler leaves the read of
// every length in.
inline volatile size_t g_rawReadBytes = 0;

class TBenchDatabase {
public:
    // Creates the database "<prefix>_<pid>" in cp1250.
    static void Create(const char *prefix)
    {
        const QString socket = QString::fromLocal8Bit(qgetenv("TARNIK_DB_SOCKET"));
        name() = QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(getpid());
        TSQLConnection root;
        root.SetParams({QStringLiteral("User_Name=root"), QStringLiteral("Socket=") + socket});
        root.Open();
        root.ExecuteDirect(
            QStringLiteral("CREATE DATABASE %1 CHARACTER SET cp1250 COLLATE cp1250_polish_ci").arg(name()));
        params() = QStringLiteral("User_Name=root\nDatabase=%1\nSocket=%2").arg(name(), socket);
    }

    // Makes the database "<prefix>_<pid>" through the project's loader
    // (scripts/db-create with the extra arguments, "--demo" say).
    static void CreateWithLoader(const char *prefix, const QStringList &extra)
    {
        name() = QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(getpid());
        RunLoader(extra);
        params() = QStringLiteral("User_Name=root\nDatabase=%1\nSocket=%2")
                       .arg(name(), QString::fromLocal8Bit(qgetenv("TARNIK_DB_SOCKET")));
    }

    // Runs a file of the loader (a path below the source folder) on the
    // shared connection, split at ";" line ends or as one statement;
    // "@AUTH@" stands for the logon schema's name when one is given.
    static void RunLoaderFile(const char *path, bool split = true, const QString &authName = QString())
    {
        QFile f(QStringLiteral(TARNIK_SOURCE_DIR "/") + QLatin1String(path));
        if (!f.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", path);
        QString text = QString::fromUtf8(f.readAll());
        if (!authName.isEmpty())
            text.replace(QStringLiteral("@AUTH@"), QStringLiteral("`%1`").arg(authName));
        for (const QString &s : split ? text.split(QStringLiteral(";\n")) : QStringList{text})
            if (!s.trimmed().isEmpty())
                Connection()->ExecuteDirect(s);
    }

    // The logon schema's name, quoted, of a database the loader made.
    static QString AuthName() { return u'`' + name() + QStringLiteral("_auth`"); }

    // A logged session of the administrator "bench" (person {P-1}) on the
    // shared connection, as the logon leaves it, for the routines that ask
    // the session's person.
    static void LogOnBenchAdministrator()
    {
        Connection()->ExecuteDirect(
            QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, "
                           "login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), 'LOGGED', "
                           "'{P-1}', 'bench', _sys_now())")
                .arg(AuthName()));
        Connection()->ExecuteDirect(QStringLiteral("INSERT INTO %1._user_accounts (GUID, osobaGUID, login, Administrator) "
                                                   "VALUES ('{U-1}', '{P-1}', 'bench', 1)")
                                        .arg(AuthName()));
    }

    // Drops a database the loader made, with what the loader made beside it.
    static void DropWithLoader() { RunLoader({QStringLiteral("--drop")}); }

    static void Drop() { Connection()->ExecuteDirect(QStringLiteral("DROP DATABASE %1").arg(name())); }

    static const QString &Name() { return name(); }

    // The connection the data layer's contenders share (opened on first use,
    // kept for the process).
    static TSQLConnection *Connection()
    {
        static TSQLConnection *c = [] {
            auto *conn = new TSQLConnection();
            conn->SetParams(params().split(u'\n', Qt::SkipEmptyParts));
            conn->Open();
            return conn;
        }();
        return c;
    }

    // A connection of the raw client library in cp1250, or nullptr with the
    // error in error; the caller closes it with mysql_close.
    static MYSQL *RawConnect(QByteArray &error, unsigned long flags = 0)
    {
        MYSQL *m = mysql_init(nullptr);
        const QByteArray socket = qgetenv("TARNIK_DB_SOCKET");
        mysql_options(m, MYSQL_SET_CHARSET_NAME, "cp1250");
        if (mysql_real_connect(m, nullptr, "root", "", name().toUtf8().constData(), 0, socket.constData(), flags))
            return m;
        error = mysql_error(m);
        mysql_close(m);
        return nullptr;
    }

    // The same, ending the benchmark when the server refuses.
    static MYSQL *RawConnectOrFail(unsigned long flags = 0)
    {
        QByteArray error;
        MYSQL *m = RawConnect(error, flags);
        if (!m)
            qFatal("%s", error.constData());
        return m;
    }

    // Reads every row of the statement as the one raw baseline of reading
    // does (RawBytesRead.h: streamed, only the bytes summed); the number of
    // rows. Ends the benchmark when the server refuses.
    static size_t RawRead(MYSQL *m, const QByteArray &select)
    {
        size_t rows = 0, bytes = 0;
        if (!RawSummedRead(m, select, rows, bytes))
            qFatal("%s: %s", select.constData(), mysql_error(m));
        g_rawReadBytes = bytes;
        return rows;
    }

    // The one raw baseline of writing: the statements (multi-row INSERTs,
    // UPDATEs of many rows: the caller batches them) sent as they stand in
    // one transaction. Ends the benchmark when the server refuses.
    static void RawBatchedWrite(MYSQL *m, const std::vector<QByteArray> &statements)
    {
        auto run = [m](const QByteArray &sql) {
            if (mysql_real_query(m, sql.constData(), (unsigned long)sql.size()) != 0)
                qFatal("%s: %s", sql.left(200).constData(), mysql_error(m));
            while (mysql_next_result(m) == 0)
                if (MYSQL_RES *res = mysql_store_result(m))
                    mysql_free_result(res);
        };
        run("START TRANSACTION");
        for (const QByteArray &sql : statements)
            run(sql);
        run("COMMIT");
    }

    // Reads every row through mysql_store_result, adding the bytes of the
    // values to bytes (figures of a result's size); the caller frees the
    // result (mysql_free_result). Not a baseline of reading: RawRead is.
    static MYSQL_RES *RawStoredRead(MYSQL *m, const QByteArray &select, size_t &bytes)
    {
        mysql_real_query(m, select.constData(), (unsigned long)select.size());
        MYSQL_RES *res = mysql_store_result(m);
        const unsigned n = mysql_num_fields(res);
        while (MYSQL_ROW row = mysql_fetch_row(res)) {
            const unsigned long *len = mysql_fetch_lengths(res);
            for (unsigned i = 0; i < n; ++i)
                bytes += row[i] ? len[i] : 0;
        }
        return res;
    }

private:
    static void RunLoader(const QStringList &extra)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(TARNIK_SOURCE_DIR "/scripts/db-create"), QStringList{name()} + extra);
        if (!p.waitForFinished(300000) || p.exitCode() != 0)
            qFatal("db-create: %s", p.readAll().constData());
    }

    static QString &name()
    {
        static QString n;
        return n;
    }
    static QString &params()
    {
        static QString p;
        return p;
    }
};
