// The chart of accounts and the fiscal years against the real server, as
// the program's own database account (the one a logged user can take out of
// the program): the chart's right on every write, the accounts named by
// ledger lines kept for the administrator, the unique symbol of a year,
// fk_konta_tools with hostile names, and the year service's open-date check
// by the year whose dates hold the day.

#include "ledger/chart/M_FK.h"

#include "core/Exceptions.h"
#include "db/SqlResult.h"
#include "support/WorkFixture.h"

using namespace Qt::StringLiterals;

namespace {
// The database account is created for this suite and dropped after it. Its name and password are
// put straight between quotes in the statements, so neither may contain a quote.
const QString StationUser = u"ledger_station"_s;
const QString StationPassword = u"Rola.Testowa.1"_s;

// Two kinds of connection are at work: conn prepares and inspects the data, while station() gives
// the limited account whose writes are under test.
class ChartServer : public WorkFixture {
protected:
    // The base set-up comes first because the role granted here carries the name of its database.
    static void SetUpTestSuite()
    {
        WorkFixture::SetUpTestSuite();
        TSQLConnection admin;
        admin.SetParams(ConnectionParams());
        admin.Open();
        // OR REPLACE also takes over an account left behind by an interrupted run.
        admin.ExecuteDirect(u"CREATE OR REPLACE USER '%1'@'localhost' IDENTIFIED BY '%2'"_s.arg(StationUser, StationPassword));
        admin.ExecuteDirect(u"GRANT `%1_program` TO '%2'@'localhost'"_s.arg(Db().Name(), StationUser));
        // A granted role is not active at logon until it is the default one, and without it the
        // station would have none of the role's rights.
        admin.ExecuteDirect(u"SET DEFAULT ROLE `%1_program` FOR '%2'@'localhost'"_s.arg(Db().Name(), StationUser));
    }
    static void TearDownTestSuite()
    {
        TSQLConnection admin;
        admin.SetParams(ConnectionParams());
        admin.Open();
        admin.ExecuteDirect(u"DROP USER IF EXISTS '%1'@'localhost'"_s.arg(StationUser));
        WorkFixture::TearDownTestSuite();
    }
    // Puts back the same rows before each test. Account {201} has two sub-accounts in 2025; one
    // ledger line names "*|201|01" in 2025, and none names the same symbol in 2026. Person E is an
    // administrator, N has level 5 on the chart's key and P has no level.
    void SetUp() override
    {
        WorkFixture::SetUp();
        // Users and rights are kept in a second database, named after the main one with the suffix
        // _auth.
        const QString auth = u"`%1_auth`"_s.arg(Db().Name());
        for (const QString &sql :
             {u"DELETE FROM plankont"_s, u"DELETE FROM zapisy"_s, u"DELETE FROM lata_obrachunkowe"_s,
              u"INSERT INTO lata_obrachunkowe (idn, nazwa, databo, datazamkniecia, databz, miesiace_otwarte) VALUES "
              "(2025, 'Rok 2025/26', '2025-07-01', '2026-03-31', '2026-06-30', 2), "
              "(2026, 'Rok 2026/27', '2026-07-01', '2026-06-30', '2027-06-30', 2)"_s,
              u"INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, analityka, nazwa, Poziom, dl_potomka, dzieci) VALUES "
              "('{201}', 2025, '*|201', '201', '201', 'Odbiorcy', 1, 2, 2), "
              "('{201-01}', 2025, '*|201|01', '201-01', '01', 'Odbiorca A', 2, 0, 0), "
              "('{201-02}', 2025, '*|201|02', '201-02', '02', 'Odbiorca B', 2, 0, 0), "
              "('{201-01/26}', 2026, '*|201|01', '201-01', '01', 'Odbiorca A', 2, 0, 0)"_s,
              u"INSERT INTO zapisy (GUID, konto, rok, kwota) VALUES ('{Z1}', '*|201|01', 2025, 10)"_s,
              u"DELETE FROM %1._user_accounts WHERE GUID IN ('AE', 'AN', 'AP')"_s.arg(auth),
              u"INSERT INTO %1._user_accounts (GUID, osobaGUID, login, Administrator) VALUES "
              "('AE', 'E', 'ewa', 1), ('AN', 'N', 'nowak', 0), ('AP', 'P', 'pawel', 0)"_s.arg(auth),
              u"DELETE FROM %1.uprawnienia WHERE osobaGUID IN ('N', 'P')"_s.arg(auth),
              u"INSERT IGNORE INTO %1.grupy_osob (grupaGUID, osobaGUID) VALUES ('N', 'N'), ('P', 'P')"_s.arg(auth),
              u"INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('N', 'FK_PLAN_KONT_FK', 5)"_s.arg(auth)})
            conn->ExecuteDirect(sql);
    }
    // A station's connection of the program's account, logged on as Person.
    std::unique_ptr<TSQLConnection> station(const QString &person)
    {
        QStringList params;
        // Only the user name and password are replaced; the other parameters stay those of the
        // fixture.
        for (const QString &p : ConnectionParams())
            params << (p.startsWith(u"User_Name="_s)  ? u"User_Name="_s + StationUser
                       : p.startsWith(u"Password="_s) ? u"Password="_s + StationPassword
                                                      : p);
        auto c = std::make_unique<TSQLConnection>();
        c->SetParams(params);
        c->Open();
        // The logon row is written by conn for the station's connection id, so the server takes
        // that connection as the person's. With an empty person no row is made, and the connection
        // stays without a session.
        if (!person.isEmpty())
            conn->ExecuteDirect(u"INSERT INTO `%1_auth`._db_logons (session_key_sha, server_boot, connection_id, state, "
                                "osobaGUID, login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), %2, "
                                "'LOGGED', '%3', '%3', _sys_now())"_s.arg(Db().Name())
                                    .arg(c->ConnectionId())
                                    .arg(person));
        return c;
    }
    // The server's refusal of a statement, empty when it passed.
    static QString refusal(TSQLConnection &c, const QString &sql)
    {
        try {
            c.ExecuteDirect(sql);
        } catch (const Exception &e) {
            return e.Message();
        }
        return {};
    }
    // One string of symbol=name pairs in symbol order, so a single comparison covers the whole
    // year and also shows an unexpected extra or missing row.
    QString accounts(int year)
    {
        return probe(u"SELECT GROUP_CONCAT(CONCAT(symbol, '=', nazwa) ORDER BY symbol SEPARATOR ' ') FROM plankont "
                     "WHERE Rok = %1"_s.arg(year));
    }
};
}   // namespace

// Tries three callers in turn: a connection without a session, a person without the right, and one
// whose level allows changes only.
TEST_F(ChartServer, EveryWriteOfTheChartNeedsItsRight)
{
    auto anon = station(QString());
    EXPECT_TRUE(refusal(*anon, u"UPDATE plankont SET nazwa = 'X' WHERE guid = '{201-02}'"_s).contains(u"sesji"_s));
    auto pawel = station(u"P"_s);   // no level on the chart's key
    const struct {
        const char *what;
        QString sql;
    } writes[] = {
        {"insert", u"INSERT INTO plankont (guid, Rok, symbol, nazwa) VALUES ('{X}', 2025, '*|202', 'X')"_s},
        {"rename", u"UPDATE plankont SET nazwa = 'X' WHERE guid = '{201-02}'"_s},
        {"delete", u"DELETE FROM plankont WHERE guid = '{201-02}'"_s},
    };
    for (const auto &w : writes)
        EXPECT_TRUE(refusal(*pawel, w.sql).contains(u"FK_PLAN_KONT_FK"_s)) << w.what;
    // The refused writes have left the three accounts as they were set up.
    EXPECT_EQ(accounts(2025), u"*|201=Odbiorcy *|201|01=Odbiorca A *|201|02=Odbiorca B"_s);

    // Level 4 changes an account but does not delete it.
    conn->ExecuteDirect(u"UPDATE `%1_auth`.uprawnienia SET poziom = 4 WHERE osobaGUID = 'N'"_s.arg(Db().Name()));
    // Opened after the level was lowered to 4, so this logon works under the new level from its
    // start.
    auto nowak = station(u"N"_s);
    EXPECT_EQ(refusal(*nowak, u"UPDATE plankont SET nazwa = 'Odbiorca „Bąk”' WHERE guid = '{201-02}'"_s), QString());
    EXPECT_TRUE(refusal(*nowak, u"DELETE FROM plankont WHERE guid = '{201-02}'"_s).contains(u"FK_PLAN_KONT_FK"_s));
    EXPECT_EQ(accounts(2025), u"*|201=Odbiorcy *|201|01=Odbiorca A *|201|02=Odbiorca „Bąk”"_s);
}

TEST_F(ChartServer, AnAccountOfTheYearsEntriesKeepsItsSymbolForTheAdministratorOnly)
{
    auto nowak = station(u"N"_s);
    // A temporary table of the same name hides no ledger line from the check.
    nowak->ExecuteDirect(u"CREATE TEMPORARY TABLE zapisy (konto VARCHAR(50), rok INT)"_s);
    // Moving the account to 2026 counts as a change like a new symbol, because the 2025 ledger
    // line would lose its account. The last case fails for another reason: {201} is named by no
    // line but has sub-accounts.
    const struct {
        const char *what;
        QString sql, message;
    } refused[] = {
        {"delete", u"DELETE FROM plankont WHERE guid = '{201-01}'"_s, u"Nie można usunąć konta używanego w zapisach księgowych"_s},
        {"new symbol", u"UPDATE plankont SET symbol = '*|201|09', analityka = '09' WHERE guid = '{201-01}'"_s,
         u"Nie można zmienić konta używanego w zapisach księgowych"_s},
        {"other year", u"UPDATE plankont SET Rok = 2026 WHERE guid = '{201-01}'"_s, u"Nie można zmienić konta używanego w zapisach księgowych"_s},
        {"with sub-accounts", u"DELETE FROM plankont WHERE guid = '{201}'"_s, u"Nie można usuwać kont mających analitykę"_s},
    };
    for (const auto &r : refused)
        EXPECT_TRUE(refusal(*nowak, r.sql).contains(r.message)) << r.what;
    // The same symbol of another year and an unused account go.
    EXPECT_EQ(refusal(*nowak, u"DELETE FROM plankont WHERE guid IN ('{201-01/26}', '{201-02}')"_s), QString());
    EXPECT_EQ(accounts(2025), u"*|201=Odbiorcy *|201|01=Odbiorca A"_s);

    // The administrator's change passes at the server without any question; the confirmation
    // belongs to the editor.
    auto ewa = station(u"E"_s);
    EXPECT_EQ(refusal(*ewa, u"UPDATE plankont SET symbol = '*|201|09' WHERE guid = '{201-01}'"_s), QString());
    EXPECT_EQ(accounts(2025), u"*|201=Odbiorcy *|201|09=Odbiorca A"_s);
}

TEST_F(ChartServer, ASymbolIsUniqueInItsYear)
{
    auto nowak = station(u"N"_s);
    // Only the fact of a refusal is checked, not its text.
    EXPECT_NE(refusal(*nowak, u"INSERT INTO plankont (guid, Rok, symbol, nazwa) VALUES ('{D}', 2025, '*|201|01', 'Drugi')"_s),
              QString());
    // The guid {D} can be used again because the first insert left no row.
    EXPECT_EQ(refusal(*nowak, u"INSERT INTO plankont (guid, Rok, symbol, nazwa) VALUES ('{D}', 2027, '*|201|01', 'Drugi')"_s),
              QString());
}

TEST_F(ChartServer, AccountToolsTakeHostileNamesAsText)
{
    auto nowak = station(u"N"_s);
    // The quote and bracket would end the value and start a second statement if the procedure
    // pasted the name into SQL text. The Polish quotes and letter check the encoding on the same
    // way.
    const QString hostile = u"x'); DELETE FROM plankont; -- „ł”"_s;
    // Both values go into one arg call, which replaces them in a single pass, so place markers
    // inside a value are not filled in.
    auto r = nowak->ExecuteQuery(u"CALL fk_konta_tools('CREATE', %1, 2025, '', '', %2, '')"_s.arg(
        nowak->QuotedString(u"*|201|03"_s), nowak->QuotedString(hostile)));
    ASSERT_TRUE(r && r->RowCount() == 1);
    EXPECT_EQ(QString::fromUtf8(*r->Raw(0, r->IndexOf(u"ErrNo"_s))), u"0"_s);
    EXPECT_EQ(QString::fromUtf8(*r->Raw(0, r->IndexOf(u"SymbolKonta"_s))), u"*|201|03"_s);
    EXPECT_EQ(probe(u"SELECT nazwa FROM plankont WHERE Rok = 2025 AND symbol = '*|201|03'"_s), hostile);
    // Set up as 2; the procedure has counted the new account into its parent.
    EXPECT_EQ(probe(u"SELECT dzieci FROM plankont WHERE guid = '{201}'"_s), u"3"_s);

    // Expected here: 1 for a symbol that is not in the year, 0 for a match, and 2 when EXIST_ANAL
    // meets an account that exists but is synthetic, as "*|201" with segment length 2. The first
    // symbol would match every row if it were pasted in unquoted, and would give 0 instead of 1.
    const struct {
        QString action, symbol, errNo;
    } checks[] = {{u"EXIST"_s, u"*|201' OR '1'='1"_s, u"1"_s},
                  {u"EXIST"_s, u"*|201"_s, u"0"_s},
                  {u"EXIST_ANAL"_s, u"*|201"_s, u"2"_s},
                  {u"EXIST_ANAL"_s, u"*|201|03"_s, u"0"_s}};
    for (const auto &c : checks) {
        auto e = nowak->ExecuteQuery(u"CALL fk_konta_tools(%1, %2, 2025, '', '', '', '')"_s.arg(
            nowak->QuotedString(c.action), nowak->QuotedString(c.symbol)));
        ASSERT_TRUE(e && e->RowCount() == 1);
        EXPECT_EQ(QString::fromUtf8(*e->Raw(0, 0)), c.errNo) << c.action.toStdString() << ' ' << c.symbol.toStdString();
    }

    // Without the chart's right nothing is made, inside an open transaction too.
    auto pawel = station(u"P"_s);
    pawel->ExecuteDirect(u"START TRANSACTION"_s);
    EXPECT_TRUE(refusal(*pawel, u"CALL fk_konta_tools('CREATE_IF_NOT_EXIST', '*|201|04', 2025, '', '', 'X', '')"_s)
                    .contains(u"FK_PLAN_KONT_FK"_s));
    // Committed on purpose: anything the refused call had written before failing would now become
    // visible to the two checks below.
    pawel->ExecuteDirect(u"COMMIT"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM plankont WHERE symbol = '*|201|04'"_s), u"0"_s);
    EXPECT_EQ(probe(u"SELECT dzieci FROM plankont WHERE guid = '{201}'"_s), u"3"_s);
}

// Uses two years that run from July to June, so the calendar year of a day and its fiscal year
// often differ.
TEST_F(ChartServer, TheYearServicePicksTheYearByItsDates)
{
    TM_FK fk(conn.get());
    fk.Start(1999);   // no such year: the highest one
    EXPECT_EQ(fk.GetActiveYear(), 2026);
    fk.Start(2025);
    ASSERT_EQ(fk.GetActiveYear(), 2025);
    EXPECT_EQ(fk.GetActiveYearCaption(), u"Rok: \"Rok 2025/26\""_s);
    EXPECT_EQ(fk.GetNextYear(), 2026);
    // Closed to 31 March 2026 with two months open, in a year of July to
    // June: the server's row is the one whose dates hold the day, not the
    // row of its calendar year.
    const struct {
        QDate day;
        bool open;
    } days[] = {{QDate(2026, 3, 31), false}, {QDate(2026, 4, 1), true}, {QDate(2026, 5, 31), true},
                {QDate(2026, 6, 1), false}, {QDate(2025, 12, 1), false}};
    for (const auto &d : days) {
        EXPECT_EQ(fk.IsDateInOpenRange(d.day), d.open) << d.day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(fk.IsDateOpen(d.day), d.open) << d.day.toString(Qt::ISODate).toStdString();
    }
    // May 2026 falls in the year numbered 2025 and July 2026 in the next; a day outside both years
    // gives 0.
    EXPECT_EQ(fk.FindYearOfDate(QDate(2026, 5, 1)), 2025);
    EXPECT_EQ(fk.FindYearOfDate(QDate(2026, 7, 1)), 2026);
    EXPECT_EQ(fk.FindYearOfDate(QDate(2020, 1, 1)), 0);

    // A closing made meanwhile at another station counts.
    conn->ExecuteDirect(u"UPDATE lata_obrachunkowe SET datazamkniecia = '2026-04-30' WHERE idn = 2025"_s);
    // The closing date moved to 30 April behind the service's back. IsDateInOpenRange still
    // answers from the values it holds, while IsDateOpen sees the new date and refuses 15 April.
    EXPECT_TRUE(fk.IsDateInOpenRange(QDate(2026, 4, 15)));
    EXPECT_FALSE(fk.IsDateOpen(QDate(2026, 4, 15)));
}

TEST_F(ChartServer, ActivatingTheActiveYearSendsNothing)
{
    TM_FK fk(conn.get());
    int notified = 0;
    fk.NotifyYearChanged = [&notified] { ++notified; };
    fk.Start(2025);
    // Cleared after Start, whose own statements would otherwise spoil the check for silence.
    Trace.clear();
    EXPECT_FALSE(fk.ActivateYear(2025));
    // A year that does not exist is refused in the same way as the active one: false, no statement
    // and no notification.
    EXPECT_FALSE(fk.ActivateYear(1999));
    EXPECT_TRUE(Trace.isEmpty());
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(fk.ActivateYear(2026));
    EXPECT_EQ(notified, 1);
    // 2026 is the highest year in the table, so there is no next one.
    EXPECT_EQ(fk.GetNextYear(), -1);
    // The active year is also kept in a user variable of the server session, so it has to be read
    // on the connection the service was given.
    auto r = conn->ExecuteQuery(u"SELECT @session.FK.AktRokObrach"_s);
    EXPECT_EQ(QString::fromUtf8(*r->Raw(0, 0)), u"2026"_s);
}
