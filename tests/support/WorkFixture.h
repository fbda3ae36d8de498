#pragma once
// A work object on the suite's fresh database, installed as the global one,
// with a trace of the statements sent and the error log in a temporary
// folder.

#include "support/FakeServices.h"
#include "support/DatabaseSuite.h"
#include "connection/ConnectSupport.h"
#include "connection/SqlErrorLog.h"
#include "connection/SqlWork.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class WorkFixture : public DatabaseSuite {
protected:
    void SetUp() override
    {
        conn = std::make_unique<TSQLConnection>();
        conn->SetName(QStringLiteral("MainSQLConnection"));
        conn->SetParams(ConnectionParams());
        conn->Open();
        conn->TraceCallback = [this](const QString &sql) { Trace.append(sql); };
        work = std::make_shared<TSqlWork>();
        work->SetConnectionIfSQL(conn.get());
        Services::Install<IConnectSupport>(work);
        SQLErrorLog().clear();
        savedLogName = SQLErrorLogFileName();
        SQLErrorLogFileName() = logDir.filePath(QStringLiteral("ErrLog_test.sql"));
        TStabilityCheck::ClearDue();
        TStabilityCheck::ClearCall();
        SessionKey().clear();
    }

    void TearDown() override
    {
        SQLErrorLogFileName() = savedLogName;
        Services::Install<IConnectSupport>(nullptr);
        SessionKey().clear();
    }

    int traced(const QString &part) const
    {
        int n = 0;
        for (const QString &s : Trace)
            n += s.contains(part) ? 1 : 0;
        return n;
    }

    QString logText() const
    {
        QFile f(SQLErrorLogFileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The fixture's connection as a logged program session (what the server
    // procedures that change data ask for).
    void LogProgramSession(const QString &person = QStringLiteral("E"), const QString &login = QStringLiteral("ewa"))
    {
        const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
        conn->ExecuteDirect(QStringLiteral("DELETE FROM %1._db_logons WHERE connection_id = CONNECTION_ID()").arg(auth));
        conn->ExecuteDirect(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, "
                                           "state, osobaGUID, login, last_seen) VALUES (SHA2(UUID(), 256), "
                                           "_sys_logon_boot(), CONNECTION_ID(), 'LOGGED', %2, %3, NOW())")
                                .arg(auth, conn->QuotedString(person), conn->QuotedString(login)));
    }

    // A value read on a second connection, so the work object's trace stays clean.
    QString probe(const QString &sql)
    {
        TSQLConnection c;
        c.SetParams(conn->Params());
        c.Open();
        auto r = c.ExecuteQuery(sql);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    }

    FakeServicesScope services;
    std::unique_ptr<TSQLConnection> conn;
    std::shared_ptr<TSqlWork> work;
    QStringList Trace;
    QTemporaryDir logDir;
    QString savedLogName;
};
