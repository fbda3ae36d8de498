#pragma once
// A database suite whose stations connect through a program account of its
// own (SuiteProgramAccount), made when the suite starts and dropped when it
// ends, with Jan ({JAN}, login "jan") a member of his own group and of the
// shop's ({SKLEP}). Suite names its account's prefix (AccountPrefix()) and
// adds its own persons and data in its SetUpTestSuite after this one's.

#include "trade/registers/tests/SuiteProgramAccount.h"

#include "db/SqlConnection.h"

#include "support/DatabaseSuite.h"

#include <QHash>
#include <QString>
#include <memory>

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
