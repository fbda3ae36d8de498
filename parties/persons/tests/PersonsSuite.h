#pragma once
// The persons' fixture: a work object on the suite's database with the
// fakes installed, rows of persons, groups and counterparties written
// directly, and values read back on another connection.

#include "support/WorkFixture.h"

#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "parties/persons/PersonRecord.h"
#include "settings/RegKelt.h"

#include <QStringList>

// A logged user with one level for every key and a chosen administrator flag.
class LevelUser : public IUser {
public:
    LevelUser(int level, bool admin) : Level(level), Admin(admin) {}
    QString GetLogin() const override { return QStringLiteral("tester"); }
    int GetLevel(const QString &) const override { return Level; }
    bool IsAdministrator() const override { return Admin; }
    int Level;
    bool Admin;
};

class PersonsSuite : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IUser>(std::make_shared<LevelUser>(5, true));
        // Every test starts from the seeded rows only.
        for (const char *sql : {"DELETE FROM osoby WHERE GUID NOT IN ('ALL', '{6F1C2A10-0000-4000-8000-000000000001}')",
                                "DELETE FROM kontrah", "DELETE FROM kontakty", "DELETE FROM Pracownicy",
                                "DELETE FROM plan_urlopow", "DELETE FROM umiejetnosci", "DELETE FROM user_account"})
            conn->ExecuteDirect(QString::fromLatin1(sql));
        conn->ExecuteDirect(QStringLiteral("DELETE FROM `%1_auth`.grupy_osob WHERE osobaGUID NOT IN ('ALL', "
                                           "'{6F1C2A10-0000-4000-8000-000000000001}')")
                                .arg(Db().Name()));
        LoggedOsobaGUID() = QStringLiteral("Domyslny");
        LoggedUgrpGUID() = AllGroupGUID;
    }
    void TearDown() override
    {
        Services::Install<IRegKelt>(nullptr);
        WorkFixture::TearDown();
    }
    // A row of osoby: "GUID, column = value, ..." in SQL.
    void person(const QString &guid, const QString &assignments)
    {
        conn->ExecuteDirect(QStringLiteral("INSERT INTO osoby SET GUID = '%1', %2").arg(guid, assignments));
    }
    void member(const QString &personGUID, const QString &groupGUID)
    {
        conn->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO `%1_auth`.grupy_osob VALUES ('%2', '%3')")
                                .arg(Db().Name(), personGUID, groupGUID));
    }
    QStringList groupsOf(const QString &guid)
    {
        QStringList out;
        auto r = conn->ExecuteQuery(QStringLiteral("SELECT grupaGUID FROM grupy_osob WHERE osobaGUID = '%1' ORDER BY "
                                                   "grupaGUID")
                                        .arg(guid));
        for (int i = 0; r && i < r->RowCount(); ++i)
            out << VarToStr(r->Value(i, 0));
        return out;
    }
    // A connection of a session's account (the program's role) logged on as
    // the person, the way the logon records a station's session.
    std::unique_ptr<TSQLConnection> sessionAs(const QString &account, const QString &password, const char *person,
                                              const QString &login)
    {
        auto c = std::make_unique<TSQLConnection>();
        QStringList params = ConnectionParams();
        for (QString &line : params) {
            if (line.startsWith(QStringLiteral("User_Name=")))
                line = QStringLiteral("User_Name=") + account;
            else if (line.startsWith(QStringLiteral("Password=")))
                line = QStringLiteral("Password=") + password;
        }
        c->SetParams(params);
        c->Open();
        conn->ExecuteDirect(QStringLiteral("INSERT INTO `%1_auth`._db_logons (session_key_sha, server_boot, "
                                           "connection_id, state, osobaGUID, login, last_seen) VALUES (SHA2(UUID(), "
                                           "256), _sys_logon_boot(), %2, 'LOGGED', '%3', '%4', _sys_now())")
                                .arg(Db().Name())
                                .arg(c->ConnectionId())
                                .arg(QLatin1String(person), login));
        return c;
    }
    // The server's refusal of a statement, empty when it ran.
    static QString refusal(TSQLConnection &c, const QString &sql)
    {
        try {
            c.ExecuteQuery(sql);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    }
    static QString value(TSQLConnection &c, const QString &sql)
    {
        auto r = c.ExecuteQuery(sql);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QStringLiteral("<brak>");
    }
    QString one(const QString &sql)
    {
        auto r = conn->ExecuteQuery(sql);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QStringLiteral("<brak>");
    }
};
