#pragma once
// A database suite whose stations connect through a program account of its
// own (SuiteProgramAccount), made when the suite starts and dropped when it
// ends, with Jan ({JAN}, login "jan") a member of his own group and of the
// shop's ({SKLEP}). Suite names its account's prefix (AccountPrefix()) and
// adds its own persons and data in its SetUpTestSuite after this one's.
// Each test's station: InstallStation makes a connection the program's work
// connection beside a scripted screen (both taken back in TearDown); value,
// count and refused read the server's answers.

#include "trade/registers/tests/SuiteProgramAccount.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "core/Exceptions.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "services/ScriptedScreenApplication.h"

#include "support/DatabaseSuite.h"
#include "support/FakeServices.h"

#include <QHash>
#include <QString>
#include <QThread>
#include <functional>
#include <memory>
#include <thread>

template <typename Suite>
class ProgramAccountSuite : public DatabaseSuite {
public:
    static void SetUpTestSuite()
    {
        DatabaseSuite::SetUpTestSuite();
        RoleUser() = Suite::AccountPrefix() + QString::number(qHash(Db().Name()), 16);
        auto admin = adminConnection();
        SuiteProgramAccount::Create(*admin, Db().Name(), RoleUser());
        admin->ExecuteDirect(QStringLiteral("INSERT INTO %1._user_accounts (GUID, osobaGUID, login) VALUES "
                                            "('{UA}', '{JAN}', 'jan')")
                                 .arg(auth()));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('{JAN}', '{JAN}'), "
                                            "('{JAN}', '{SKLEP}')")
                                 .arg(auth()));
    }
    static void TearDownTestSuite()
    {
        SuiteProgramAccount::Drop(*adminConnection(), RoleUser());
        DatabaseSuite::TearDownTestSuite();
    }

protected:
    void TearDown() override
    {
        Services::Install<TScreenApplication>(nullptr);
        Services::Install<IConnectSupport>(nullptr);
    }
    // Station becomes the program's work connection (kept in station), the
    // scripted screen the screen.
    void InstallStation(std::unique_ptr<TSQLConnection> Station)
    {
        station = std::move(Station);
        work = std::make_shared<TSqlWork>();
        work->SetConnectionIfSQL(station.get());
        Services::Install<IConnectSupport>(work);
        Services::Install<TScreenApplication>(screen);
    }
    // The first value of a statement on the administrator's connection.
    QString value(const QString &sql)
    {
        auto r = admin->ExecuteQuery(sql);
        return r && r->RowCount() > 0 ? VarToStr(r->Value(0, 0)) : QString();
    }
    int count(const QString &sql) { return value(sql).toInt(); }
    // The message a step raised; empty when it went through.
    static QString refused(const std::function<void()> &step)
    {
        try {
            step();
        } catch (const Exception &e) {
            return e.Message();
        }
        return QString();
    }

    // Runs Call (statements of the connection VictimId) in a thread of its
    // own while Table is locked for writing, kills the connection (or with
    // Kill "KILL QUERY" its statement) once it waits for the table, and
    // returns when the call has ended: a kill in the middle of the call's
    // work. False when the call never came to wait for the table (30 s);
    // the kill is sent all the same.
    bool KillWhileItWaitsFor(const QString &Table, quint64 VictimId, const std::function<void()> &Call,
                             const QString &Kill = QStringLiteral("KILL"))
    {
        auto locker = adminConnection();
        locker->ExecuteDirect(QStringLiteral("LOCK TABLES %1 WRITE").arg(Table));
        std::thread call([&] {
            try {
                Call();
            } catch (const Exception &) {
            }
        });
        bool waiting = false;
        for (int i = 0; i < 600 && !waiting; ++i) {
            waiting = count(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1 AND "
                                           "STATE LIKE '%metadata lock%'")
                                .arg(VictimId))
                      > 0;
            if (!waiting)
                QThread::msleep(50);
        }
        admin->ExecuteDirect(QStringLiteral("%1 %2").arg(Kill).arg(VictimId));
        call.join();
        locker->ExecuteDirect(QStringLiteral("UNLOCK TABLES"));
        return waiting;
    }

    FakeServicesScope services;
    std::shared_ptr<TScriptedScreenApplication> screen = std::make_shared<TScriptedScreenApplication>();
    std::unique_ptr<TSQLConnection> admin;
    std::unique_ptr<TSQLConnection> station;
    std::shared_ptr<TSqlWork> work;

    static QString &RoleUser()
    {
        static QString user;
        return user;
    }
    static QString auth() { return QStringLiteral("`%1_auth`").arg(Db().Name()); }
    static std::unique_ptr<TSQLConnection> adminConnection()
    {
        auto c = std::make_unique<TSQLConnection>();
        c->SetParams(ConnectionParams());
        c->Open();
        return c;
    }
    static std::unique_ptr<TSQLConnection> roleConnection()
    {
        return SuiteProgramAccount::Connect(ConnectionParams(), RoleUser());
    }
};
