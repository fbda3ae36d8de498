// The settlement routine against a station that holds the program's own
// account: it writes pairs only through the routine, which keeps to the
// rights and row rules, never reads a temporary table in place of its own,
// is one unit inside any transaction around it or when killed, waits for
// another session's row locks, and lets two stations settling one invoice
// at once settle it once.

#include "settlements/tests/SettlementFixture.h"

#include <thread>

using namespace Qt::StringLiterals;

namespace {

class PairingGuard : public SettlementFixture {
protected:
    void SetUp() override
    {
        SettlementFixture::SetUp();
        doc("{KP}", 20, 0, "100");
        doc("{F1}", 1, 1, "100");
    }
    QString refusal(const QString &sql, TSQLConnection *on = nullptr)
    {
        try {
            (on ? on : station.get())->ExecuteDirect(sql);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    }
};

}   // namespace

TEST_F(PairingGuard, PairsAreWrittenOnlyByTheRoutineWithinRightsAndRowRules)
{
    struct Case {
        const char *name, *sql;
    } direct[] = {
        {"a pair inserted", "INSERT INTO rozrach (idnoper, idnoper2, kwota, kwotawal) VALUES ('{F1}', '{KP}', 100, 100)"},
        {"a pair changed", "UPDATE rozrach SET kwota = 1"},
        {"pairs deleted", "DELETE FROM rozrach"},
        {"the internal recomputation", "CALL _rozrach_przelicz('{F1}', NULL, @m)"},
    };
    ASSERT_EQ(apply("{KP}", u"{F1}"_s), QString());
    for (const Case &c : direct) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(refusal(QString::fromUtf8(c.sql)).isEmpty());
    }
    EXPECT_EQ(pair("{F1}", "{KP}"), u"100.0000/100.0000"_s);
    // A settled amount written by hand is put right by the next recomputation.
    exec("UPDATE opng SET CRozliczone = 0 WHERE GUID = '{F1}'");
    station->ExecuteQuery(u"CALL zelto_rozrach_rozlicz('ROZLICZ.CALC.OPNG', '{F1}', '', '', '', 'GETMSG')"_s);
    EXPECT_EQ(settled("{F1}"), u"100.0000/0"_s);

    struct Refused {
        const char *name;
        std::function<void()> arrange;
        const char *doc, *partners, *text;
    } refused[] = {
        {"no level on the settlements", [&] { GrantServerRight(*conn, Db().Name(), u"E"_s, u"opng|rodzaj|RO"_s, 0); },
         "{KP}", "{F1}", "Nie masz uprawnień do rozliczania"},
        {"a document of a group he is not in", [&] { exec("UPDATE opng SET ugrpGUID = '{G9}' WHERE GUID = '{KP}'"); },
         "{KP}", "{F1}", "nie masz do niego dostępu"},
        {"a partner of a group he is not in", [&] { exec("UPDATE opng SET ugrpGUID = '{G9}' WHERE GUID = '{F1}'"); },
         "{KP}", "{F1}", "nie masz do niego dostępu"},
        {"a deleted partner", [&] { exec("UPDATE opng SET deleted = 1 WHERE GUID = '{F1}'"); }, "{KP}", "{F1}",
         "nie podlega rozrachunkom"},
        {"a hostile key", [] {}, "{KP}", "x'); DELETE FROM opng; -- %2 {F1}", "Nieprawidłowy identyfikator"},
        {"an unknown action", [] {}, nullptr, nullptr, "Nieznana czynność"},
    };
    for (const Refused &c : refused) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(apply("{KP}", QString()), QString());
        c.arrange();
        const QString text = c.doc ? apply(c.doc, QString::fromUtf8(c.partners))
                                   : refusal(u"CALL zelto_rozrach_rozlicz('ROZLICZ.X', '{KP}', '', '', '', '')"_s);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.text))) << text.toStdString();
        EXPECT_EQ(value("SELECT COUNT(*) FROM rozrach"), u"0"_s);
        EXPECT_EQ(value("SELECT COUNT(*) FROM opng"), u"2"_s);
        GrantServerRight(*conn, Db().Name(), u"E"_s, u"opng|rodzaj|RO"_s, 4);
        exec("UPDATE opng SET ugrpGUID = '', deleted = 0");
    }
    // Without a logged session nothing is settled.
    auto bare = account->Connect(nullptr, nullptr);
    EXPECT_TRUE(apply("{KP}", u"{F1}"_s, bare.get()).contains(u"Brak zalogowanej sesji"_s));
}

// A station's temporary tables of the routine's names change nothing it reads or writes.
TEST_F(PairingGuard, TemporaryTablesOfAnyNameStandForNothing)
{
    for (const char *sql : {"CREATE TEMPORARY TABLE rozrach (idnoper VARCHAR(38), idnoper2 VARCHAR(38), lp INT, "
                            "kwota DECIMAL(19,4), kwotawal DECIMAL(19,4), roznice_kursowe DECIMAL(19,4), "
                            "odsetki DECIMAL(19,4), odsetki_kredyt DECIMAL(19,4), platnikGUID VARCHAR(38), dni INT)",
                            "INSERT INTO rozrach VALUES ('{F1}', '{X}', 1, 100, 100, 0, 0, 0, '{K1}', 0)",
                            "CREATE TEMPORARY TABLE opng SELECT * FROM opng WHERE 0",
                            "CREATE TEMPORARY TABLE _rozrach_work (connection_id BIGINT, lp INT, GUID VARCHAR(38))"})
        station->ExecuteDirect(QString::fromUtf8(sql));
    ASSERT_EQ(apply("{KP}", u"{F1}"_s), QString());
    EXPECT_EQ(pair("{F1}", "{KP}"), u"100.0000/100.0000"_s);
    EXPECT_EQ(value("SELECT COUNT(*) FROM rozrach"), u"2"_s);
    EXPECT_EQ(settled("{F1}"), u"100.0000/0"_s);
}

// Inside a caller's transaction (plain or XA) the call is the caller's to
// keep or roll back; a kill inside it leaves nothing half written.
TEST_F(PairingGuard, TransactionsAroundTheCallAndAKillLeaveItWholeOrAbsent)
{
    struct Case {
        const char *name, *before, *after;
        const char *pairs;
    } cases[] = {
        {"an open transaction rolled back", "START TRANSACTION", "ROLLBACK", "0"},
        {"an open transaction committed", "START TRANSACTION", "COMMIT", "2"},
        {"an XA transaction rolled back", "XA START 'rz1'", "XA END 'rz1'; XA ROLLBACK 'rz1'", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(apply("{KP}", QString()), QString());
        station->ExecuteDirect(QString::fromUtf8(c.before));
        const QString text = apply("{KP}", u"{F1}"_s);
        EXPECT_EQ(text, QString());
        for (const QString &s : QString::fromUtf8(c.after).split(u"; "_s))
            station->ExecuteDirect(s);
        EXPECT_EQ(value("SELECT COUNT(*) FROM rozrach"), QString::fromLatin1(c.pairs));
        EXPECT_EQ(settled("{F1}"), QString::fromLatin1(c.pairs) == u"0"_s ? u"0.0000/2"_s : u"100.0000/0"_s);
    }
    ASSERT_EQ(apply("{KP}", QString()), QString());
    auto victim = account->Connect("E", "ewa");
    KillCallWaitingForTable(*conn, *victim, u"rozrach"_s,
                            u"CALL zelto_rozrach_rozlicz('ROZLICZ.APPLY', '{KP}', '{F1}', '', '', '')"_s);
    EXPECT_EQ(value("SELECT COUNT(*) FROM rozrach"), u"0"_s);
    EXPECT_EQ(settled("{F1}"), u"0.0000/2"_s);
    EXPECT_EQ(settled("{KP}"), u"0.0000/2"_s);
}

// Another session's row lock on a partner makes the call wait and give up
// whole; its editing lock refuses the call; two stations settling one
// invoice with two payments at once settle it once.
TEST_F(PairingGuard, OtherSessionsLocksAndStationsAtOnce)
{
    auto other = account->Connect("E", "ewa");
    other->ExecuteDirect(u"START TRANSACTION"_s);
    other->ExecuteQuery(u"SELECT * FROM opng WHERE GUID = '{F1}' FOR UPDATE"_s);
    station->ExecuteDirect(u"SET SESSION innodb_lock_wait_timeout = 1"_s);
    EXPECT_TRUE(apply("{KP}", u"{F1}"_s).contains(u"Lock wait timeout"_s));
    other->ExecuteDirect(u"ROLLBACK"_s);
    EXPECT_EQ(value("SELECT COUNT(*) FROM rozrach"), u"0"_s);

    other->ExecuteDirect(u"UPDATE opng SET LockFlag = NOW() WHERE GUID = '{F1}'"_s);
    EXPECT_TRUE(apply("{KP}", u"{F1}"_s).contains(u"edytowany przez innego użytkownika"_s));
    other->ExecuteDirect(u"UPDATE opng SET LockFlag = NULL WHERE GUID = '{F1}'"_s);

    doc("{KP2}", 20, 0, "100");
    station->ExecuteDirect(u"SET SESSION innodb_lock_wait_timeout = 50"_s);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(apply("{KP}", QString()), QString());
        ASSERT_EQ(apply("{KP2}", QString(), other.get()), QString());
        QString a, b;
        std::thread t1([&] { a = apply("{KP}", u"{F1}"_s); });
        std::thread t2([&] { b = apply("{KP2}", u"{F1}"_s, other.get()); });
        t1.join();
        t2.join();
        EXPECT_EQ(a, QString());
        EXPECT_EQ(b, QString());
        EXPECT_EQ(settled("{F1}"), u"100.0000/0"_s);
        EXPECT_EQ(value("SELECT COUNT(*) FROM rozrach"), u"2"_s);
    }
}

// A document's settlement group and debit side are derived by the server
// from its kind, the sign of its value and the side chosen by hand,
// whatever a save or a station writes into them.
TEST_F(PairingGuard, TheSettlementSideIsTheServersWhateverIsWritten)
{
    struct Case {
        const char *name;
        int rodzaj, wymus;
        const char *brutto, *expected;   // "CWN/gruparozrach"
    } cases[] = {
        {"a sales invoice", 1, 0, "10", "1/1"},
        {"a sales correction taking value back", 3, 0, "-5", "1/2"},
        {"a sales correction adding value", 3, 0, "5", "1/1"},
        {"a purchase invoice", 5, 0, "10", "0/3"},
        {"a purchase invoice of negative value", 5, 0, "-10", "0/4"},
        {"a cash receipt", 20, 0, "0", "0/5"},
        {"a cash payment", 21, 0, "0", "1/6"},
        {"a sale with its side chosen by hand", 1, 3, "10", "1/3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(u"DELETE FROM opng WHERE GUID = '{S}'"_s);
        exec(u"INSERT INTO opng SET GUID = '{S}', rodzaj = %1, gruparozrach_wymus = %2, brutto = %3, CWN = 7, "
             u"gruparozrach = 9"_s.arg(c.rodzaj).arg(c.wymus).arg(QLatin1String(c.brutto)));
        const QString stored = u"SELECT CONCAT(CWN, '/', gruparozrach) FROM opng WHERE GUID = '{S}'"_s;
        EXPECT_EQ(value(stored), QLatin1String(c.expected));
        refusal(u"UPDATE opng SET CWN = 1 - CWN, gruparozrach = 8 WHERE GUID = '{S}'"_s);
        EXPECT_EQ(value(stored), QLatin1String(c.expected));
    }
}
