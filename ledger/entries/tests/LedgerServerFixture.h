/*
 * Sets the stage for trying the ledger's server rules from the program's restricted account, while
 * the owner's connection prepares the data. The suite's set-up creates that account with the
 * program's role, and SetUp then rewrites the year, chart, persons and rights before each test. A
 * test takes a connection from station(), which also registers the log-on that tells the server
 * who is working. Statements sent over it come back through refusal() or save() as the server's
 * message, empty when they passed. ownerLine() goes round this path and writes through conn, for
 * lines a station could not write itself.
 */
#pragma once
// A suite's database with one fiscal year (2026 closed to February, two
// months open: March and April), a small chart and persons, and stations of
// the program's own database account (the one a logged user can take out
// of the program) logged on as a person.

#include "core/Exceptions.h"
#include "db/SqlResult.h"
#include "support/WorkFixture.h"

class LedgerServer : public WorkFixture {
protected:
    // One account per suite's database: the suites run side by side.
    static QString StationUserName() { return QStringLiteral("ls_") + Db().Name(); }
    // Used both when the account is created and when station() logs on, so the two stay equal.
    static inline const QString StationPassword = QStringLiteral("Rola.Testowa.2");

    // Runs once for the suite. The base goes first, since the statements after it name Db() and
    // its role.
    static void SetUpTestSuite()
    {
        WorkFixture::SetUpTestSuite();
        TSQLConnection admin;
        admin.SetParams(ConnectionParams());
        admin.Open();
        // OR REPLACE also covers an account left behind by an interrupted run, which a plain
        // CREATE USER would stumble over.
        admin.ExecuteDirect(QStringLiteral("CREATE OR REPLACE USER '%1'@'localhost' IDENTIFIED BY '%2'").arg(StationUserName(), StationPassword));
        admin.ExecuteDirect(QStringLiteral("GRANT `%1_program` TO '%2'@'localhost'").arg(Db().Name(), StationUserName()));
        // A granted role is not active by itself. As the default role it is switched on at every
        // log-on, so station() needs no SET ROLE.
        admin.ExecuteDirect(QStringLiteral("SET DEFAULT ROLE `%1_program` FOR '%2'@'localhost'").arg(Db().Name(), StationUserName()));
    }
    // Goes in the reverse order of the set-up: the account is dropped while Db() can still give
    // its name, the base comes last.
    static void TearDownTestSuite()
    {
        TSQLConnection admin;
        admin.SetParams(ConnectionParams());
        admin.Open();
        admin.ExecuteDirect(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(StationUserName()));
        WorkFixture::TearDownTestSuite();
    }
    // Closings, counters and lines of one test would change the next one's results, so these
    // tables are emptied and filled again each time. Of the documents only those with keys
    // starting {DOK are removed, so tests should name theirs that way.
    void SetUp() override
    {
        WorkFixture::SetUp();
        const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
        // Run in the order listed, deletes before the inserts that reuse their keys. With February
        // closed and two open months, March and April take entries and 1 May does not. *|4 has
        // descendants and so is no account to post to, *|300 belongs to a group neither N nor W is
        // in, and *|990 is off the balance. N has level 4 with posting and closing; W has level 2
        // and neither.
        for (const QString &sql : {
                 QStringLiteral("DELETE FROM zapisy"), QStringLiteral("DELETE FROM plankont"),
                 QStringLiteral("DELETE FROM lata_obrachunkowe"), QStringLiteral("DELETE FROM erp_obj_counters"),
                 QStringLiteral("DELETE FROM opng WHERE GUID LIKE '{DOK%'"),
                 QStringLiteral("INSERT INTO lata_obrachunkowe (idn, nazwa, databo, datazamkniecia, databz, miesiace_otwarte) "
                                "VALUES (2026, '2026', '2026-01-01', '2026-02-28', '2026-12-31', 2)"),
                 QStringLiteral("INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, nazwa, Poziom, dl_potomka, ugrpGUID, pozabilans) VALUES "
                                "('{P100}', 2026, '*|100', '100', 'Kasa', 1, 0, 'ALL', 0), "
                                "('{P201}', 2026, '*|201', '201', 'Odbiorcy', 1, 0, '', 0), "
                                "('{P401}', 2026, '*|401', '401', 'Materiały', 1, 0, 'ALL', 0), "
                                "('{P300}', 2026, '*|300', '300', 'Zakup', 1, 0, 'G-X', 0), "
                                "('{P990}', 2026, '*|990', '990', 'Pozabilansowe', 1, 0, 'ALL', 1), "
                                "('{P4}', 2026, '*|4', '4', 'Koszty', 1, 2, 'ALL', 0)"),
                 QStringLiteral("DELETE FROM %1._user_accounts WHERE GUID IN ('AE', 'AN', 'AW')").arg(auth),
                 QStringLiteral("INSERT INTO %1._user_accounts (GUID, osobaGUID, login, Administrator) VALUES "
                                "('AE', 'E', 'ewa', 1), ('AN', 'N', 'nowak', 0), ('AW', 'W', 'wrona', 0)").arg(auth),
                 QStringLiteral("DELETE FROM %1.uprawnienia WHERE osobaGUID IN ('N', 'W')").arg(auth),
                 QStringLiteral("DELETE FROM %1.grupy_osob WHERE osobaGUID IN ('N', 'W')").arg(auth),
                 QStringLiteral("INSERT INTO %1.grupy_osob (grupaGUID, osobaGUID) VALUES ('N', 'N'), ('W', 'W'), "
                                "('ALL', 'N'), ('ALL', 'W')").arg(auth),
                 QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('N', 'zapisyfk|poziom', 4), "
                                "('N', 'ZapisyFK|ksiegowanie', 1), ('N', 'ZapisyFK|zamkniecieokresu', 1), "
                                "('W', 'zapisyfk|poziom', 2)").arg(auth)})
            conn->ExecuteDirect(sql);
    }
    // A station's connection of the program's account, logged on as Person
    // (none when empty).
    std::unique_ptr<TSQLConnection> station(const QString &Person)
    {
        // Copies the suite's own parameters and replaces the user and the password, so a station
        // reaches the same server and database as conn.
        QStringList params;
        for (const QString &p : ConnectionParams())
            params << (p.startsWith(QStringLiteral("User_Name="))  ? QStringLiteral("User_Name=") + StationUserName()
                       : p.startsWith(QStringLiteral("Password=")) ? QStringLiteral("Password=") + StationPassword
                                                                   : p);
        auto c = std::make_unique<TSQLConnection>();
        c->SetParams(params);
        // Must come before the log-on row, which is tied to the id the server gives this
        // connection.
        c->Open();
        // The row is written over conn, by the owner. Its login column gets the person's key too
        // ("N"), though lines saved later show "nowak", the login in _user_accounts. With no
        // person there is no row, and the lines' guard refuses the station for want of a session.
        if (!Person.isEmpty())
            conn->ExecuteDirect(QStringLiteral("INSERT INTO `%1_auth`._db_logons (session_key_sha, server_boot, connection_id, state, "
                                               "osobaGUID, login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), %2, "
                                               "'LOGGED', '%3', '%3', _sys_now())")
                                    .arg(Db().Name())
                                    .arg(c->ConnectionId())
                                    .arg(Person));
        return c;
    }
    // The server's refusal of a statement, empty when it passed.
    static QString refusal(TSQLConnection &c, const QString &sql)
    {
        // Sees errors alone. A procedure that reports its refusal in a result row, as the closing
        // does for an unbalanced period, would look passed here.
        try {
            c.ExecuteDirect(sql);
        } catch (const Exception &e) {
            return e.Message();
        }
        return {};
    }
    // A line written by the owner's account (no guard), e.g. posted or closed.
    void ownerLine(const QString &guid, const QString &posting, const QString &konto, int wn, const QString &kwota,
                   const QString &date, int status = 1, int kind = 3, int pozabilans = 0)
    {
        // The first arg() fills %1 to %3 at once, and each further one takes the lowest number
        // left, so the calls must follow the placeholders: wn, kwota, status, date, kind,
        // pozabilans for %4 to %9. The position lp is 1 for every line and the year is 2026.
        conn->ExecuteDirect(QStringLiteral("INSERT INTO zapisy (GUID, idnoper, lp, konto, stronaWN, kwota, rok, status, data_dowodu, "
                                           "numer_dok, rodzaj_fk, pozabilans) VALUES ('%1', '%2', 1, '%3', %4, %5, 2026, %6, '%7', "
                                           "'N-%2', %8, %9)")
                                .arg(guid, posting, konto)
                                .arg(wn)
                                .arg(kwota)
                                .arg(status)
                                .arg(date)
                                .arg(kind)
                                .arg(pozabilans));
    }
    // JSON of posting lines: each "konto:WN|MA:amount[:kind[:date]]".
    static QString lines(const QStringList &Lines, const QString &Date = QStringLiteral("2026-03-10"))
    {
        QStringList items;
        int lp = 0;
        for (const QString &l : Lines) {
            // "*|201:MA:10:3:2026-03-12" gives five parts: account, side, amount, kind, date. The
            // first three are required, as they are read without a look at the size; the kind
            // falls back to 3 and the date to Date.
            const QStringList p = l.split(u':');
            // %6 stands twice, so one date fills both data_dowodu and data_oper. Any side other
            // than "WN" is written as 0, and lp counts from 1 in the order of the list.
            items << QStringLiteral("{\"lp\":%1,\"konto\":\"%2\",\"stronaWN\":%3,\"kwota\":\"%4\",\"rodzaj_fk\":%5,"
                                    "\"data_dowodu\":\"%6\",\"data_oper\":\"%6\",\"numer_dok\":\"PK 1\",\"opis\":\"Opis\"}")
                         .arg(++lp)
                         .arg(p[0])
                         .arg(p[1] == QLatin1String("WN") ? 1 : 0)
                         .arg(p[2])
                         .arg(p.size() > 3 ? p[3] : QStringLiteral("3"))
                         .arg(p.size() > 4 ? p[4] : Date);
        }
        return u'[' + items.join(u',') + u']';
    }
    static QString save(TSQLConnection &c, const QString &Posting, const QString &Json)
    {
        // Both texts are quoted by the connection, as the JSON is full of quotation marks. The
        // fiscal year is fixed at 2026, the one SetUp creates.
        return refusal(c, QStringLiteral("CALL fk_dekret_zapisz(%1, 2026, %2)").arg(c.QuotedString(Posting), c.QuotedString(Json)));
    }
};
