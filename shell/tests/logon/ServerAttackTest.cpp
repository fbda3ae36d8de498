// The server side tried once more as an attacker at a workstation would, with
// the program's role and plain SQL: guesses inside a transaction he rolls
// back, logons held up by his own open or prepared XA transaction, a session
// clock of his choosing, sessions of a server run just ended, and the
// sessions table filled without bound. Each attack must gain nothing.

#include "AttackSuite.h"

#include "core/Exceptions.h"
#include "core/Variant.h"
#include "db/SqlResult.h"
#include "support/ServerReads.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QThread>
#include <atomic>
#include <thread>

namespace {

class ServerAttack : public AttackSuite {
public:
    static void SetUpTestSuite()
    {
        LogonSuite::SetUpTestSuite();
        clerk() = AddAccount(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"));
    }

protected:
    static QString Account(const QString &login, const QString &column)
    {
        return AuthValue(QStringLiteral("SELECT IFNULL(%2, 'NULL') FROM %1._user_accounts WHERE login = '%3'")
                             .replace(QStringLiteral("%2"), column)
                             .replace(QStringLiteral("%3"), login));
    }
    // Whether a time the server wrote lies within two minutes of the real time.
    static bool Recent(const QString &expression)
    {
        return AuthValue(QStringLiteral("SELECT IFNULL(ABS(TIMESTAMPDIFF(SECOND, %2, SYSDATE())) < 120, 0)")
                             .replace(QStringLiteral("%2"), expression)) == QStringLiteral("1");
    }
    static void WaitUntilGone(const QString &connectionId)
    {
        for (int i = 0; i < 100 && Value(*AdminConnection(), QStringLiteral("SELECT COUNT(*) FROM "
                                                                           "information_schema.PROCESSLIST WHERE ID = %1")
                                                                 .arg(connectionId)) != QStringLiteral("0");
             ++i)
            QThread::msleep(50);
    }
};

// A guess taken inside the caller's transaction would be given back by its
// ROLLBACK: every logon call is refused there, so a try is spent or nothing
// is compared at all.
TEST_F(ServerAttack, NoGuessIsGivenBackByARollback)
{
    AddAccount(QStringLiteral("cel"), QStringLiteral("Cel.Haslo.123"), true);
    const QString xid = QStringLiteral("'%1_zgad'").arg(Db().Name());
    struct Wrap {
        const char *name;
        QStringList begin, end;
    } wraps[] = {
        {"a transaction", {QStringLiteral("START TRANSACTION")}, {QStringLiteral("ROLLBACK")}},
        {"autocommit off", {QStringLiteral("SET autocommit = 0")}, {QStringLiteral("ROLLBACK"), QStringLiteral("SET autocommit = 1")}},
        {"an XA transaction", {QStringLiteral("XA START %1").arg(xid)},
         {QStringLiteral("XA END %1").arg(xid), QStringLiteral("XA ROLLBACK %1").arg(xid)}},
    };
    Station changer = LoggedOn(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"));
    Station st = NewStation();
    int answered = 0;
    for (const Wrap &w : wraps) {
        SCOPED_TRACE(w.name);
        for (int round = 0; round < 5; ++round) {
            // The session opened inside, and a session opened before with the guess inside.
            for (const bool openInside : {true, false}) {
                if (!openInside)
                    st.NewSession();
                for (const QString &sql : w.begin)
                    st.conn->ExecuteDirect(sql);
                const QString refusal = Refused([&] {
                    if (openInside)
                        st.NewSession();
                    const auto r = st.Log(QStringLiteral("cel"), QStringLiteral("Zgadywane.%1").arg(round));
                    if (!r.value(QStringLiteral("Verify_Status")).isEmpty())
                        ++answered;
                });
                EXPECT_TRUE(refusal.contains(QStringLiteral("wewnątrz transakcji"))) << refusal.toStdString();
                for (const QString &sql : w.end)
                    st.conn->ExecuteDirect(sql);
            }
            // The old password of a logged user, guessed inside.
            for (const QString &sql : w.begin)
                changer.conn->ExecuteDirect(sql);
            EXPECT_FALSE(Refused([&] {
                             changer.ChangePassword(clerk(), QStringLiteral("Nowe.Haslo.55"),
                                                    QStringLiteral("Zgadywane.%1").arg(round));
                         }).isEmpty());
            for (const QString &sql : w.end)
                changer.conn->ExecuteDirect(sql);
        }
    }
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(OtherStationTries(QStringLiteral("cel")), QStringLiteral("3"));
    EXPECT_EQ(OtherStationTries(QStringLiteral("ewa")), QStringLiteral("3"));
    // Outside a transaction the guesses spend the tries as ever.
    for (int i = 0; i < 3; ++i) {
        st.NewSession();
        EXPECT_EQ(st.Log(QStringLiteral("cel"), QStringLiteral("Zle.%1").arg(i)).value(QStringLiteral("Verify_OK")),
                  QStringLiteral("0"));
    }
    st.NewSession();
    EXPECT_EQ(st.Log(QStringLiteral("cel"), QStringLiteral("Cel.Haslo.123")).value(QStringLiteral("Verify_Status")),
              QStringLiteral("ERR.Account.Locked"));
}

// A station that opens a transaction (or prepares an XA transaction and goes)
// around its logon calls holds no other station's logon, keep-alive or
// log-off up; its own keep-alive inside a transaction does nothing.
TEST_F(ServerAttack, AnotherStationsTransactionHoldsNoLogonUp)
{
    Station holder = LoggedOn(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"));
    holder.conn->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    holder.conn->ExecuteDirect(QStringLiteral("SELECT * FROM _user_accounts FOR UPDATE"));
    for (const auto &step : std::vector<std::function<void()>>{[&] { holder.NewSession(); },
                                                               [&] { holder.Log(QStringLiteral("ewa"), QStringLiteral("Zle")); },
                                                               [&] { holder.Info(); }, [&] { holder.LogOff(); }})
        EXPECT_FALSE(Refused(step).isEmpty());
    EXPECT_TRUE(Refused([&] {
                    holder.Stability();
                    holder.conn->ExecuteDirect(QStringLiteral("CALL _sys_db_logons_Tools('PING', '%1', 0, '', %2, '', '', "
                                                              "'', '', '')")
                                                   .arg(holder.Handle(), holder.q(holder.Prove(QStringLiteral("PING"), QString()))));
                }).isEmpty());

    // Another station prepares an XA transaction around a logon and goes.
    const QString xid = QStringLiteral("'%1_trzyma'").arg(Db().Name());
    {
        Station xa = NewStation();
        xa.conn->ExecuteDirect(QStringLiteral("XA START %1").arg(xid));
        EXPECT_FALSE(Refused([&] { xa.NewSession(); }).isEmpty());
        xa.conn->ExecuteDirect(QStringLiteral("XA END %1").arg(xid));
        xa.conn->ExecuteDirect(QStringLiteral("XA PREPARE %1").arg(xid));
    }

    // Nothing of the holder's session is locked, and a whole day of another station goes on.
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 2"));
    admin->ExecuteDirect(QStringLiteral("UPDATE %1._db_logons SET last_n = last_n WHERE session_key_sha = '%2'")
                             .arg(Auth(), holder.Handle()));
    // The holder keeps its locks to the end: with both lock waits at a
    // second, a step the holder held up ends in the server's error instead
    // of finishing late.
    Station other = NewStation();
    other.conn->ExecuteDirect(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1, lock_wait_timeout = 1"));
    other.NewSession();
    EXPECT_EQ(other.Log(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55")).value(QStringLiteral("Verify_OK")),
              QStringLiteral("1"));
    other.Stability();
    other.conn->ExecuteDirect(QStringLiteral("CALL _sys_db_logons_Tools('PING', '%1', 0, '', %2, '', '', '', '', '')")
                                  .arg(other.Handle(), other.q(other.Prove(QStringLiteral("PING"), QString()))));
    EXPECT_FALSE(other.Info().isEmpty());
    other.LogOff();
    holder.conn->ExecuteDirect(QStringLiteral("ROLLBACK"));
    // The server answers a rollback of a branch whose client is gone with
    // XA_RBROLLBACK, having rolled it back.
    Refused([&] { admin->ExecuteDirect(QStringLiteral("XA ROLLBACK %1").arg(xid)); });
}

// Every trigger asks who is logged on the connection, reading the server
// run's number from a MEMORY table. One station's statement that waits
// (here for a named lock, in real life for a row lock) must hold no other
// station's statement up on that table: a routine that may write the table
// locked it for the whole of every statement that reached it.
TEST_F(ServerAttack, AWaitingStatementHoldsNoOtherStationsTriggersUp)
{
    const QString db = QStringLiteral("`%1`").arg(Db().Name());
    const QString lock = QStringLiteral("'%1_czeka'").arg(Db().Name());
    auto gate = AdminConnection();
    ASSERT_EQ(Value(*gate, QStringLiteral("SELECT GET_LOCK(%1, 0)").arg(lock)), QStringLiteral("1"));
    auto waiting = AdminConnection();
    const QString waitingId = Value(*waiting, QStringLiteral("SELECT CONNECTION_ID()"));
    std::thread waiter([&] {
        try {
            Value(*waiting, QStringLiteral("SELECT %1._sys_session_person(), GET_LOCK(%2, 120)").arg(db, lock));
        } catch (const Exception &) {
            // Told by the statements below.
        }
    });
    auto release = qScopeGuard([&] {
        gate->ExecuteDirect(QStringLiteral("DO RELEASE_LOCK(%1)").arg(lock));
        waiter.join();
    });
    auto admin = AdminConnection();
    for (int i = 0; i < 600 && Value(*admin, QStringLiteral("SELECT IFNULL(MAX(STATE), '') FROM information_schema.PROCESSLIST "
                                                            "WHERE ID = %1")
                                                 .arg(waitingId)) != QStringLiteral("User lock");
         ++i)
        QThread::msleep(50);

    // Another station's statements through the same function and through the
    // log's trigger, each watched until it ends or stands waiting for the table.
    for (const QString &statement :
         {QStringLiteral("SELECT IFNULL(%1._sys_session_person(), '')").arg(db),
          QStringLiteral("INSERT INTO %1.`log` (miejsce, czynnosc, info) VALUES (1, 1, 'test')").arg(db)}) {
        auto other = AdminConnection();
        const QString otherId = Value(*other, QStringLiteral("SELECT CONNECTION_ID()"));
        std::atomic<bool> done{false};
        std::thread runner([&] {
            try {
                other->ExecuteDirect(statement);
            } catch (const Exception &) {
                // Killed below when it stood waiting.
            }
            done = true;
        });
        bool blocked = false;
        while (!done && !blocked) {
            blocked = Value(*admin, QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1 AND "
                                                   "STATE LIKE 'Waiting for table%'")
                                        .arg(otherId)) != QStringLiteral("0");
            QThread::msleep(20);
        }
        if (blocked)
            admin->ExecuteDirect(QStringLiteral("KILL QUERY %1").arg(otherId));
        runner.join();
        EXPECT_FALSE(blocked) << statement.toStdString();
    }
}

// The session's clock is the station's to set only where the server lets
// it: the project's server refuses SET timestamp to the program's accounts,
// and the routines take the server's real time anyway, whatever a session
// sets its time stamp or time zone to.
TEST_F(ServerAttack, NoSessionMovesTheServersTime)
{
    auto bare = RoleConnection();
    EXPECT_FALSE(Refused([&] { bare->ExecuteDirect(QStringLiteral("SET timestamp = UNIX_TIMESTAMP('2037-06-01')")); })
                     .isEmpty());

    // A far time zone moves NOW() as a time stamp would: the wait stays.
    AddAccount(QStringLiteral("strefa"), QStringLiteral("Strefa.Haslo.1"));
    Station st = NewStation();
    for (int i = 0; i < 3; ++i) {
        st.NewSession();
        st.Log(QStringLiteral("strefa"), QStringLiteral("Zle.%1").arg(i));
    }
    const QString zone = Value(*st.conn, QStringLiteral("SELECT IF(TIMESTAMPDIFF(HOUR, UTC_TIMESTAMP(), NOW()) > 0, "
                                                        "'-12:00', '+13:00')"));
    st.conn->ExecuteDirect(QStringLiteral("SET time_zone = '%1'").arg(zone));
    st.NewSession();
    EXPECT_EQ(st.Log(QStringLiteral("strefa"), QStringLiteral("Strefa.Haslo.1")).value(QStringLiteral("Verify_Status")),
              QStringLiteral("ERR.Account.Locked"));
    EXPECT_TRUE(Recent(QStringLiteral("(SELECT started_at FROM %1._db_logons WHERE session_key_sha = '%3')")
                           .replace(QStringLiteral("%3"), st.Handle())));

    // A server without the setting: the administrator's connection may set
    // its time stamp, and runs the same routines a station runs.
    const QString person = AddAccount(QStringLiteral("zegar"), QStringLiteral("Zegar.Haslo.1"));
    AddAccount(QStringLiteral("ofiara"), QStringLiteral("Ofiara.Haslo.1"));
    Station clock(AdminConnection(), Salt());
    for (const char *when : {"2037-06-01", "2001-01-01"}) {
        SCOPED_TRACE(when);
        clock.conn->ExecuteDirect(QStringLiteral("SET timestamp = UNIX_TIMESTAMP('%1')").arg(QLatin1String(when)));
        // Three guesses lock an account for minutes of real time, not until the session's year.
        for (int i = 0; i < 3; ++i) {
            clock.NewSession();
            clock.Log(QStringLiteral("ofiara"), QStringLiteral("Zle.%1").arg(i));
        }
        EXPECT_TRUE(Recent(OtherStationWait(QStringLiteral("ofiara")) + QStringLiteral(" - INTERVAL 5 MINUTE")));
        clock.NewSession();
        EXPECT_EQ(clock.Log(QStringLiteral("ofiara"), QStringLiteral("Ofiara.Haslo.1")).value(QStringLiteral("Verify_Status")),
                  QStringLiteral("ERR.Account.Locked"));
        GiveTriesBack(QStringLiteral("ofiara"));
        // A session, a password change, an activity entry and a deletion carry the real time.
        clock.NewSession();
        ASSERT_EQ(clock.Log(QStringLiteral("zegar"), QStringLiteral("Zegar.Haslo.1")).value(QStringLiteral("Verify_OK")),
                  QStringLiteral("1"));
        EXPECT_TRUE(Recent(QStringLiteral("(SELECT last_seen FROM %1._db_logons WHERE session_key_sha = '%3')")
                               .replace(QStringLiteral("%3"), clock.Handle())));
        EXPECT_EQ(clock.Info().value(QStringLiteral("log_user_GUID")), person);
        const auto changed = clock.ChangePassword(person, QStringLiteral("Zegar.Haslo.2"), QStringLiteral("Zegar.Haslo.1"));
        ASSERT_EQ(changed.value(QStringLiteral("isOK")), QStringLiteral("1")) << changed.value(QStringLiteral("Msg")).toStdString();
        EXPECT_TRUE(Recent(QStringLiteral("(SELECT pswd_changed FROM %1._user_accounts WHERE login = 'zegar')")));
        AdminConnection()->ExecuteDirect(
            QStringLiteral("UPDATE %1._user_verifiers v JOIN %1._user_accounts a ON a.GUID = v.accountGUID "
                           "SET v.verifier = '%2' WHERE a.login = 'zegar'")
                .arg(Auth(), Verifier(QStringLiteral("zegar"), QStringLiteral("Zegar.Haslo.1"))));
        clock.conn->ExecuteDirect(QStringLiteral("INSERT INTO log (miejsce, czynnosc, info) VALUES (1, 1, 'zegar %1')")
                                      .arg(QLatin1String(when)));
        EXPECT_TRUE(Recent(QStringLiteral("(SELECT czas FROM `%1`.log WHERE info = 'zegar %2')")
                               .arg(Db().Name(), QLatin1String(when))));
        clock.conn->ExecuteDirect(QStringLiteral("INSERT INTO osoby (GUID, Nazwisko) VALUES ('{ZEGAR-%1}', 'Zegar')")
                                      .arg(QLatin1String(when)));
        clock.conn->ExecuteDirect(QStringLiteral("DELETE FROM osoby WHERE GUID = '{ZEGAR-%1}'").arg(QLatin1String(when)));
        EXPECT_TRUE(Recent(QStringLiteral("(SELECT MAX(deleted_at) FROM `%1`.sys_deleted_rows WHERE key_value = '{ZEGAR-%2}')")
                               .arg(Db().Name(), QLatin1String(when))));
        clock.LogOff();
    }
}

// Connection numbers start again with every server run: a session of a run
// that started a few seconds before or after this one is nobody's here, and
// a restart (which empties the run's table) ends every session.
TEST_F(ServerAttack, ASessionBelongsToOneServerRunHoweverSoonTheNextBegins)
{
    for (const int shift : {-5, 5}) {
        SCOPED_TRACE(shift);
        Station st = LoggedOn(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"));
        AdminConnection()->ExecuteDirect(
            QStringLiteral("UPDATE %1._db_logons SET server_boot = server_boot + %2 WHERE session_key_sha = '%3'")
                .arg(Auth())
                .arg(shift)
                .arg(st.Handle()));
        EXPECT_EQ(Person(*st.conn), QString());
        EXPECT_TRUE(st.Info().isEmpty());
    }
    Station st = LoggedOn(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"));
    EXPECT_EQ(Person(*st.conn), clerk());
    AdminConnection()->ExecuteDirect(QStringLiteral("DELETE FROM %1._server_run").arg(Auth()));
    EXPECT_EQ(Person(*st.conn), QString());
    EXPECT_TRUE(st.Info().isEmpty());
}

// The sessions table holds the sessions in use: a connection keeps one logon
// in progress, the sessions of gone connections nobody logged on and those
// idle past the limit go with the next session opened, and opening one reads
// the open sessions by index, not all of them.
TEST_F(ServerAttack, TheSessionsTableHoldsOnlySessionsInUse)
{
    const auto rows = [](const QString &where) {
        return AuthValue(QStringLiteral("SELECT COUNT(*) FROM %1._db_logons WHERE %2").replace(QStringLiteral("%2"), where))
            .toInt();
    };
    Station st = NewStation();
    for (int i = 0; i < 200; ++i)
        st.NewSession();
    EXPECT_EQ(rows(QStringLiteral("connection_id = %1").arg(st.ConnectionId())), 1);

    QStringList gone;
    for (int i = 0; i < 20; ++i) {
        Station passing = NewStation();
        passing.NewSession();
        gone << passing.ConnectionId();
    }
    for (const QString &id : gone)
        WaitUntilGone(id);
    st.NewSession();
    EXPECT_EQ(rows(QStringLiteral("connection_id IN (%1)").arg(gone.join(u','))), 0);

    // Idle past the limit on a live connection: nobody at once, gone at the next session opened.
    Station idle = LoggedOn(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"));
    AdminConnection()->ExecuteDirect(
        QStringLiteral("UPDATE %1._db_logons SET last_seen = SYSDATE() - INTERVAL 31 MINUTE WHERE session_key_sha = '%2'")
            .arg(Auth(), idle.Handle()));
    EXPECT_EQ(Person(*idle.conn), QString());
    st.NewSession();
    EXPECT_EQ(rows(QStringLiteral("session_key_sha = '%1'").arg(idle.Handle())), 0);

    // Twenty thousand open sessions of other stations: a new session reads a few.
    AdminConnection()->ExecuteDirect(
        QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, session_key, server_boot, connection_id, state, "
                       "osobaGUID, login, last_seen) SELECT SHA2(CONCAT('obca-', seq), 256), CONCAT('{obca-', seq, '}'), "
                       "_sys_logon_boot(), 4000000000 + seq, 'LOGGED', '%2', 'ewa', SYSDATE() FROM seq_1_to_20000")
            .arg(Auth(), clerk()));
    const qint64 before = SessionRowsRead(*st.conn);
    st.NewSession();
    EXPECT_LT(SessionRowsRead(*st.conn) - before, 5000);
    AdminConnection()->ExecuteDirect(QStringLiteral("DELETE FROM %1._db_logons WHERE session_key LIKE '{obca-%'").arg(Auth()));
}

// A temporary table of a name that a trigger or a definer routine uses
// stands in for the real table even when the name is qualified with its
// schema: those routines reach the program's tables through views of the
// logon schema, where the role makes no temporary table. Memberships are
// given by no routine without a logged session.
TEST_F(ServerAttack, TemporaryTablesSteerNoTriggerNorDefinerRoutine)
{
    const QString db = QStringLiteral("`%1`").arg(Db().Name());
    auto st = RoleConnection();
    for (const QString &name : {QStringLiteral("sys_deleted_rows"), QStringLiteral("%1.sys_deleted_rows").arg(db)})
        st->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS %1 (id INT, table_name VARCHAR(64), "
                                         "key_value VARCHAR(100), deleted_at TIMESTAMP)")
                              .arg(name));
    st->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE kursybiez (idnwaluty INT, idn_tab_kurs INT, ostdata DATE, "
                                     "PRIMARY KEY (idnwaluty, idn_tab_kurs))"));
    st->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE slowniki_pierwotne_def (uniqueValue INT, IsCatCol INT, "
                                     "Typ INT, ColNr INT)"));

    // A deletion is logged.
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("INSERT INTO osoby (GUID, Nazwisko) VALUES ('{USUWANA}', 'Usuwana')"));
    st->ExecuteDirect(QStringLiteral("DELETE FROM %1.osoby WHERE GUID = '{USUWANA}'").arg(db));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM sys_deleted_rows WHERE key_value = '{USUWANA}'")),
              QStringLiteral("1"));
    // The latest rate day follows a new rate.
    st->ExecuteDirect(QStringLiteral("INSERT INTO %1.kursy (idnwaluty, data, kurs, idn_tab_kurs) "
                                     "VALUES (203, '2032-03-04', 0.17, 9)")
                          .arg(db));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT ostdata FROM kursybiez WHERE idnwaluty = 203 AND idn_tab_kurs = 9")),
              QStringLiteral("2032-03-04"));
    admin->ExecuteDirect(QStringLiteral("DELETE FROM kursy WHERE idn_tab_kurs = 9"));
    // A unique text of a category column goes in once.
    admin->ExecuteDirect(QStringLiteral("UPDATE slowniki_pierwotne_def SET uniqueValue = 1 WHERE GUID = 'KATCOL_0_0'"));
    st->ExecuteDirect(QStringLiteral("INSERT INTO katcols (typ, colnr, klucz, valuex) VALUES (0, 1, 901, 'Tylko raz')"));
    EXPECT_TRUE(Refused([&] {
                    st->ExecuteDirect(QStringLiteral("INSERT INTO katcols (typ, colnr, klucz, valuex) "
                                                     "VALUES (0, 1, 902, 'Tylko raz')"));
                }).contains(QStringLiteral("już znajduje się w zestawie")));
    admin->ExecuteDirect(QStringLiteral("DELETE FROM katcols WHERE klucz IN (901, 902) AND typ = 0"));
    admin->ExecuteDirect(QStringLiteral("UPDATE slowniki_pierwotne_def SET uniqueValue = 0 WHERE GUID = 'KATCOL_0_0'"));
    // The session's own person is the logged one, not a temporary row.
    st->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE osoby (GUID VARCHAR(38), rodzaj INT)"));
    st->ExecuteDirect(QStringLiteral("INSERT INTO osoby VALUES ('{TYMCZASOWA}', 1)"));
    Station ewa(std::move(st), Salt());
    ewa.NewSession();
    ASSERT_EQ(ewa.Log(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55")).value(QStringLiteral("Verify_OK")),
              QStringLiteral("1"));
    EXPECT_EQ(ewa.Info().value(QStringLiteral("Nazwisko")), QStringLiteral("Kowalski"));

    // Without a logon no membership is given back, nor with one to a row that keeps others.
    admin->ExecuteDirect(QStringLiteral("DELETE FROM %1.grupy_osob WHERE osobaGUID = '%2' AND grupaGUID = 'ALL'")
                             .arg(Auth(), clerk()));
    auto bare = RoleConnection();
    EXPECT_FALSE(Refused([&] {
                     bare->ExecuteDirect(QStringLiteral("CALL grupy_osob_own('%1')").arg(clerk()));
                 }).isEmpty());
    ewa.conn->ExecuteDirect(QStringLiteral("CALL grupy_osob_own('%1')").arg(clerk()));
    EXPECT_EQ(AuthValue(QStringLiteral("SELECT COUNT(*) FROM %1.grupy_osob WHERE osobaGUID = '%2' AND grupaGUID = 'ALL'")
                            .replace(QStringLiteral("%2"), clerk())),
              QStringLiteral("0"));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO %1.grupy_osob VALUES ('%2', 'ALL')").arg(Auth(), clerk()));
}

// A person deleted takes its group rows along, and a group the rows of its
// members in it: no membership outlives its person or group.
TEST_F(ServerAttack, ADeletedPersonLeavesNoMembership)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("INSERT INTO osoby (GUID, Nazwisko, rodzaj) VALUES ('{ZNIKA-O}', 'Znika', 1), "
                                        "('{ZNIKA-G}', 'Grupa', 0), ('{ZOSTAJE}', 'Zostaje', 1)"));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO %1.grupy_osob VALUES ('{ZNIKA-O}', '{ZNIKA-O}'), ('{ZNIKA-O}', 'ALL'), "
                                        "('{ZNIKA-O}', '{ZNIKA-G}'), ('{ZNIKA-G}', '{ZNIKA-G}'), ('{ZOSTAJE}', '{ZNIKA-G}'), "
                                        "('{ZOSTAJE}', '{ZOSTAJE}')")
                             .arg(Auth()));
    auto st = RoleConnection();
    st->ExecuteDirect(QStringLiteral("DELETE FROM osoby WHERE GUID = '{ZNIKA-O}'"));
    const auto left = [] {
        return AuthValue(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(osobaGUID, '>', grupaGUID) ORDER BY osobaGUID, grupaGUID) "
                                        "FROM %1.grupy_osob WHERE '{ZNIKA-O}{ZNIKA-G}{ZOSTAJE}' LIKE CONCAT('%', osobaGUID, '%') "
                                        "OR grupaGUID IN ('{ZNIKA-O}', '{ZNIKA-G}')"));
    };
    EXPECT_EQ(left(), QStringLiteral("{ZNIKA-G}>{ZNIKA-G},{ZOSTAJE}>{ZNIKA-G},{ZOSTAJE}>{ZOSTAJE}"));
    st->ExecuteDirect(QStringLiteral("DELETE FROM osoby WHERE GUID = '{ZNIKA-G}'"));
    EXPECT_EQ(left(), QStringLiteral("{ZOSTAJE}>{ZOSTAJE}"));
    // A deletion rolled back keeps them.
    st->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    st->ExecuteDirect(QStringLiteral("DELETE FROM osoby WHERE GUID = '{ZOSTAJE}'"));
    st->ExecuteDirect(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(left(), QStringLiteral("{ZOSTAJE}>{ZOSTAJE}"));
    admin->ExecuteDirect(QStringLiteral("DELETE FROM osoby WHERE GUID = '{ZOSTAJE}'"));
}

// Two stations writing the same texts of two unique category columns in
// crossed order within their transactions: the second is told the text is
// there already; neither is ended by a deadlock.
TEST_F(ServerAttack, CrossedCategoryTextsEndInTheUniquenessMessage)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("UPDATE slowniki_pierwotne_def SET uniqueValue = 1 "
                                        "WHERE GUID IN ('KATCOL_0_0', 'KATCOL_0_1')"));
    const auto insert = [](TSQLConnection &conn, int colnr, int klucz, const char *text) {
        return Refused([&] {
            conn.ExecuteDirect(QStringLiteral("INSERT INTO katcols (typ, colnr, klucz, valuex) VALUES (0, %1, %2, '%3')")
                                   .arg(colnr)
                                   .arg(klucz)
                                   .arg(QString::fromUtf8(text)));
        });
    };
    auto a = RoleConnection();
    auto b = RoleConnection();
    for (TSQLConnection *conn : {a.get(), b.get()})
        conn->ExecuteDirect(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 20"));
    a->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    EXPECT_EQ(insert(*a, 1, 921, "Wspólna"), QString());
    QString bFirst, bSecond;
    std::atomic<bool> bDone = false;
    std::thread other([&] {
        b->ExecuteDirect(QStringLiteral("START TRANSACTION"));
        bFirst = insert(*b, 2, 922, "Druga");
        if (bFirst.isEmpty())
            bSecond = insert(*b, 1, 924, "Wspólna");
        Refused([&] { b->ExecuteDirect(QStringLiteral("ROLLBACK")); });
        bDone = true;
    });
    // The crossing: b waits for a's text before a reaches b's. The wait
    // inside the category check's routine does not always show as the
    // transaction's LOCK WAIT, so b's insert still running after half a
    // second counts as well (it takes milliseconds unless it waits).
    const QString running = QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                           "WHERE ID = %1 AND COMMAND = 'Query' AND TIME_MS >= 500")
                                .arg(b->ConnectionId());
    bool waited = false;
    for (int i = 0; i < 6000 && !waited && !bDone.load(); ++i) {
        waited = WaitForRowLockWait(*admin, b->ConnectionId(), [&] { return true; }) ||
                 Value(*admin, running) != QStringLiteral("0");
        if (!waited)
            QThread::msleep(10);
    }
    EXPECT_TRUE(waited) << "the second station never waited for the first one's text";
    const QString aSecond = insert(*a, 2, 923, "Druga");
    Refused([&] { a->ExecuteDirect(QStringLiteral("COMMIT")); });
    other.join();
    EXPECT_EQ(aSecond, QString());
    const QString told = bFirst.isEmpty() ? bSecond : bFirst;
    EXPECT_TRUE(told.contains(QStringLiteral("już znajduje się w zestawie"))) << told.toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(klucz ORDER BY klucz) FROM katcols "
                                           "WHERE typ = 0 AND klucz BETWEEN 921 AND 924")),
              QStringLiteral("921,923"));
    admin->ExecuteDirect(QStringLiteral("DELETE FROM katcols WHERE typ = 0 AND klucz BETWEEN 921 AND 924"));
    admin->ExecuteDirect(QStringLiteral("UPDATE slowniki_pierwotne_def SET uniqueValue = 0 "
                                        "WHERE GUID IN ('KATCOL_0_0', 'KATCOL_0_1')"));
}

// The change times the other stations' refresh reads are the server's real
// time of the change, whatever time stamp the writing session set or the
// statement wrote: every such column of the database, inserted and updated.
TEST_F(ServerAttack, AChangeDatedBackStillReachesTheOtherStations)
{
    auto admin = AdminConnection();
    QStringList stamped;
    {
        auto r = admin->ExecuteQuery(QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME FROM information_schema.COLUMNS "
                                                    "WHERE TABLE_SCHEMA = '%1' AND EXTRA LIKE '%on update%'")
                                         .arg(Db().Name()));
        for (int i = 0; i < r->RowCount(); ++i)
            stamped << VarToStr(r->Value(i, 0)) + u'.' + VarToStr(r->Value(i, 1));
    }
    stamped.sort();
    const struct {
        const char *column, *insert, *update, *where;
    } cases[] = {
        {"kontrah.localtime", "INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{ZEGAR-K}', 'ZEGAR', 'Zegar')",
         "UPDATE kontrah SET nazwa = 'Cofnięty' WHERE GUID = '{ZEGAR-K}'", "GUID = '{ZEGAR-K}'"},
        {"osoby.aLocaltime", "INSERT INTO osoby (GUID, Nazwisko) VALUES ('{ZEGAR-O}', 'Zegar')",
         "UPDATE osoby SET Nazwisko = 'Cofnięty' WHERE GUID = '{ZEGAR-O}'", "GUID = '{ZEGAR-O}'"},
        {"katcols.alocaltime", "INSERT INTO katcols (typ, colnr, klucz, valuex) VALUES (0, 3, 931, 'Zegar')",
         "UPDATE katcols SET valuex = 'Cofnięty' WHERE typ = 0 AND colnr = 3 AND klucz = 931",
         "typ = 0 AND colnr = 3 AND klucz = 931"},
        {"IReg.alocaltime", "INSERT INTO IReg (GUID, IdPath, IdKey, ValueA) VALUES ('{ZEGAR-R}', 'Zegar', 'Zegar', 'a')",
         "UPDATE IReg SET ValueA = 'b' WHERE GUID = '{ZEGAR-R}'", "GUID = '{ZEGAR-R}'"},
        {"waluty.Data", "INSERT INTO waluty (IDN, NazwaWaluty, Symbol) VALUES (9931, 'Zegar', 'ZGR')",
         "UPDATE waluty SET Opis = 'Cofnięty' WHERE IDN = 9931", "IDN = 9931"},
    };
    // Each such column has its triggers.
    QStringList withTriggers;
    for (const QString &column : stamped) {
        const QString table = column.section(u'.', 0, 0);
        if (Value(*admin, QStringLiteral("SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = '%1' "
                                         "AND TRIGGER_NAME IN ('%2_time_bi', '%2_time_bu')")
                              .arg(Db().Name(), table)) == QStringLiteral("2"))
            withTriggers << column;
    }
    EXPECT_EQ(withTriggers, stamped);
    EXPECT_GE(stamped.size(), 8);

    auto station = RoleConnection();
    admin->ExecuteDirect(QStringLiteral("SET timestamp = UNIX_TIMESTAMP('2001-01-01')"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        const QString table = QString::fromLatin1(c.column).section(u'.', 0, 0);
        const QString stamp = QStringLiteral("(SELECT `%1` FROM `%2`.`%3` WHERE %4)")
                                  .arg(QString::fromLatin1(c.column).section(u'.', 1), Db().Name(), table,
                                       QLatin1String(c.where));
        admin->ExecuteDirect(QString::fromLatin1(c.insert));
        EXPECT_TRUE(Recent(stamp)) << "inserted";
        admin->ExecuteDirect(QString::fromUtf8(c.update));
        EXPECT_TRUE(Recent(stamp)) << "updated with the session's time stamp in the past";
        // A time written by the statement itself is not taken either.
        station->ExecuteDirect(QString::fromUtf8(c.update)
                                   .replace(QStringLiteral("Cofnięty"), QStringLiteral("Wpisany"))
                                   .replace(QStringLiteral("'b'"), QStringLiteral("'c'"))
                                   .replace(QStringLiteral(" WHERE"),
                                            QStringLiteral(", `%1` = '2001-01-01' WHERE")
                                                .arg(QString::fromLatin1(c.column).section(u'.', 1))));
        EXPECT_TRUE(Recent(stamp)) << "updated with a time written";
        admin->ExecuteDirect(QStringLiteral("DELETE FROM `%1` WHERE %2").arg(table, QLatin1String(c.where)));
    }
}

// Wrong passwords sent from other stations make the account wait there, but
// its user's right password from the station of his last logon still passes;
// a station that claims to be that one gets its own few tries only.
TEST_F(ServerAttack, ALockOutIsNoWeaponAgainstTheUsersOwnStation)
{
    AddAccount(QStringLiteral("domowy"), QStringLiteral("Domowy.Haslo.1"));
    const QString right = QStringLiteral("Domowy.Haslo.1");
    const auto status = [](const QHash<QString, QString> &answer) { return answer.value(QStringLiteral("Verify_Status")); };
    Station home = NewStation();
    home.NewSession();
    ASSERT_EQ(status(home.Log(QStringLiteral("domowy"), right)), QStringLiteral("OK"));
    home.LogOff();

    Station other = NewStation();
    for (int i = 0; i < 6; ++i) {
        other.NewSession(QStringLiteral("10.0.0.66"), QStringLiteral("obca"));
        other.Log(QStringLiteral("domowy"), QStringLiteral("Zle.%1").arg(i));
    }
    other.NewSession(QStringLiteral("10.0.0.66"), QStringLiteral("obca"));
    EXPECT_EQ(status(other.Log(QStringLiteral("domowy"), right)), QStringLiteral("ERR.Account.Locked"))
        << "the other station waits";
    home.NewSession();
    EXPECT_EQ(status(home.Log(QStringLiteral("domowy"), right)), QStringLiteral("OK")) << "the home station passes";
    home.LogOff();
    other.NewSession(QStringLiteral("10.0.0.66"), QStringLiteral("obca"));
    EXPECT_EQ(status(other.Log(QStringLiteral("domowy"), right)), QStringLiteral("OK"))
        << "a right password gives every try back";
    other.LogOff();

    // The other station is now the home one; a station claiming to be it
    // has three tries and then waits like any other.
    Station claimer = NewStation();
    int compared = 0;
    for (int i = 0; i < 6; ++i) {
        claimer.NewSession(QStringLiteral("10.0.0.66"), QStringLiteral("obca"));
        if (status(claimer.Log(QStringLiteral("domowy"), QStringLiteral("Zle.%1").arg(i))) == QStringLiteral("ERR.Login.PSWD"))
            ++compared;
    }
    EXPECT_EQ(compared, 2) << "the third wrong one starts the wait";
    claimer.NewSession(QStringLiteral("10.0.0.66"), QStringLiteral("obca"));
    EXPECT_EQ(status(claimer.Log(QStringLiteral("domowy"), right)), QStringLiteral("ERR.Account.Locked"));
    // The account's tries for every other station are still all there.
    home.NewSession();
    EXPECT_EQ(status(home.Log(QStringLiteral("domowy"), right)), QStringLiteral("OK"));
}

// One station's wrong passwords lock only its own tries: the tries are
// counted by the database account and host the server sees the station
// connect as, whatever host and name it claims, so eighteen calls from one
// workstation lock six accounts there and nowhere else, and a login nobody
// has waits there the same way.
TEST_F(ServerAttack, OneStationsGuessesLockOnlyItsOwnTries)
{
    const QString second = Db().Name() + QStringLiteral("_st2");
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(second));
    admin->ExecuteDirect(QStringLiteral("CREATE USER '%1'@'localhost' IDENTIFIED BY 'Stacja.Druga.2'").arg(second));
    admin->ExecuteDirect(QStringLiteral("GRANT `%1_gate` TO '%2'@'localhost'").arg(Db().Name(), second));
    admin->ExecuteDirect(QStringLiteral("SET DEFAULT ROLE `%1_gate` FOR '%2'@'localhost'").arg(Db().Name(), second));
    const auto dropSecond = qScopeGuard(
        [&] { AdminConnection()->ExecuteDirect(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(second)); });
    const auto status = [](const QHash<QString, QString> &answer) { return answer.value(QStringLiteral("Verify_Status")); };
    QStringList logins;
    for (int i = 0; i < 6; ++i) {
        logins << QStringLiteral("celzdalny%1").arg(i);
        AddAccount(logins.last(), QStringLiteral("Zdalny.Haslo.%1").arg(i));
    }
    Station attacker = NewStation();
    int calls = 0;
    for (const QString &login : logins)
        for (int i = 0; i < 3; ++i) {
            attacker.NewSession(QStringLiteral("10.0.%1.%2").arg(calls).arg(i), QStringLiteral("obca%1").arg(calls));
            attacker.Log(login, QStringLiteral("Zle.%1").arg(i));
            ++calls;
        }
    EXPECT_EQ(calls, 18);
    for (int i = 0; i < 3; ++i) {
        attacker.NewSession(QStringLiteral("10.1.0.%1").arg(i), QStringLiteral("nikt"));
        attacker.Log(QStringLiteral("nieistniejacy"), QStringLiteral("Zle.%1").arg(i));
    }
    attacker.NewSession(QStringLiteral("10.2.0.1"), QStringLiteral("inna"));
    EXPECT_EQ(status(attacker.Log(logins.first(), QStringLiteral("Zdalny.Haslo.0"))), QStringLiteral("ERR.Account.Locked"))
        << "the guessing station waits, whatever it claims to be";

    Station colleague(AccountConnection(second, QStringLiteral("Stacja.Druga.2")), Salt());
    for (int i = 0; i < int(logins.size()); ++i) {
        SCOPED_TRACE(logins[i].toStdString());
        colleague.NewSession();
        EXPECT_EQ(status(colleague.Log(logins[i], QStringLiteral("Zdalny.Haslo.%1").arg(i))), QStringLiteral("OK"))
            << "another station logs on";
        colleague.LogOff();
    }
    colleague.NewSession();
    EXPECT_EQ(colleague.Log(QStringLiteral("nieistniejacy"), QStringLiteral("Zle")).value(QStringLiteral("Msg")),
              QStringLiteral("Niepoprawna nazwa użytkownika lub niepoprawne hasło.\r\nPozostało prób: 2"))
        << "an unknown login counts at each station as a real one";
}

// The users' statements account reads the firm's business, not the
// activity log, the persons' PESEL, documents and confidential notes, nor
// their enciphered mail passwords; and it writes nothing.
TEST_F(ServerAttack, TheStatementsAccountReadsOnlyWhatAStatementMay)
{
    Station st = LoggedOn(QStringLiteral("ewa"), QStringLiteral("Ewa.Haslo.55"));
    const auto account = Row(*st.conn, QStringLiteral("CALL _sys_statements_password()"));
    const QString password = account.value(QStringLiteral("Value"));
    ASSERT_EQ(password.size(), 64);
    QStringList params;
    for (const QString &p : ConnectionParams()) {
        if (p.startsWith(QLatin1String("User_Name=")))
            params << QStringLiteral("User_Name=") + account.value(QStringLiteral("User"));
        else if (p.startsWith(QLatin1String("Password=")))
            params << QStringLiteral("Password=") + password;
        else
            params << p;
    }
    TSQLConnection stmt;
    stmt.SetParams(params);
    stmt.Open();
    for (const char *sql : {"SELECT COUNT(*) FROM kontrah", "SELECT COUNT(*) FROM katcols",
                            "SELECT COUNT(*) FROM IReg", "SELECT Nazwisko, Imie1, Stanowisko, kontrGUID FROM osoby"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(Refused([&] { stmt.ExecuteQuery(QString::fromLatin1(sql)); }), QString());
    }
    for (const char *sql :
         {"SELECT NrPesel FROM osoby", "SELECT uwagi_poufne FROM osoby", "SELECT NrSeriaDowoduOsobistego FROM osoby",
          "SELECT datas FROM osoby", "SELECT * FROM osoby", "SELECT haslo FROM user_account", "SELECT * FROM log",
          "SELECT * FROM sys_error_reports", "SELECT * FROM osoby_info", "SELECT * FROM _user_accounts",
          "UPDATE kontrah SET nazwa = nazwa", "INSERT INTO IReg (GUID) VALUES ('{ZESTAWIENIE}')"}) {
        SCOPED_TRACE(sql);
        EXPECT_FALSE(Refused([&] { stmt.ExecuteQuery(QString::fromLatin1(sql)); }).isEmpty());
    }
}

// No trigger and no definer routine of the program's database names a table
// or view of it but through the logon schema (a static reading of their
// texts: what follows FROM, JOIN, INTO, UPDATE and TABLE).
TEST_F(ServerAttack, TriggersAndDefinerRoutinesNameNoTableAnAccountCanShadow)
{
    auto admin = AdminConnection();
    const QString name = Db().Name();
    QSet<QString> tables;
    {
        auto r = admin->ExecuteQuery(QStringLiteral("SELECT LOWER(TABLE_NAME) FROM information_schema.TABLES "
                                                    "WHERE TABLE_SCHEMA = '%1'")
                                         .arg(name));
        for (int i = 0; i < r->RowCount(); ++i)
            tables.insert(VarToStr(r->Value(i, 0)));
    }
    ASSERT_TRUE(tables.contains(QStringLiteral("kursybiez")));
    auto bodies = admin->ExecuteQuery(
        QStringLiteral("SELECT ROUTINE_NAME, ROUTINE_DEFINITION FROM information_schema.ROUTINES "
                       "WHERE ROUTINE_SCHEMA = '%1' AND SECURITY_TYPE = 'DEFINER' "
                       "UNION ALL SELECT TRIGGER_NAME, ACTION_STATEMENT FROM information_schema.TRIGGERS "
                       "WHERE TRIGGER_SCHEMA = '%1'")
            .arg(name));
    ASSERT_GT(bodies->RowCount(), 20);
    static const QRegularExpression comments(QStringLiteral("--[^\\n]*|'(?:[^'\\\\]|\\\\.|'')*'"));
    static const QRegularExpression reference(
        QStringLiteral("\\b(?:FROM|JOIN|INTO|UPDATE|TABLE)\\s+`?(\\w+)`?(?:\\s*\\.\\s*`?(\\w+)`?)?"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (int i = 0; i < bodies->RowCount(); ++i) {
        QString body = VarToStr(bodies->Value(i, 1));
        body.replace(comments, QStringLiteral("''"));
        for (auto m = reference.globalMatch(body); m.hasNext();) {
            const auto match = m.next();
            const QString first = match.captured(1).toLower();
            const bool qualified = match.hasCaptured(2) && !match.captured(2).isEmpty();
            if (qualified ? first == name.toLower() : tables.contains(first))
                found << VarToStr(bodies->Value(i, 0)) + QStringLiteral(": ") + match.captured(0);
        }
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

// The private server: its administrator is the OS user who runs it, through
// the socket, with no password to read; its socket and temporary files lie
// in folders only that user opens.
TEST_F(ServerAttack, ThePrivateServerIsItsOwnersOnly)
{
    auto admin = AdminConnection();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM mysql.global_priv WHERE User = 'root' AND (Host <> 'localhost' "
                                           "OR JSON_VALUE(Priv, '$.plugin') <> 'unix_socket')")),
              QStringLiteral("0"));
    // The server gives its paths as the file system's bytes, not as text of
    // the connection's character set: read them as bytes.
    const auto path = [&](const char *variable) {
        return QString::fromUtf8(QByteArray::fromHex(
            Value(*admin, QStringLiteral("SELECT HEX(CAST(@@%1 AS BINARY))").arg(QLatin1String(variable))).toLatin1()));
    };
    for (const QString &folder : {QFileInfo(path("socket")).absolutePath(), path("tmpdir")}) {
        SCOPED_TRACE(folder.toStdString());
        const QFileInfo dir(folder);
        EXPECT_NE(dir.canonicalFilePath(), QStringLiteral("/tmp"));
        EXPECT_TRUE(dir.isDir() && dir.isWritable());
        EXPECT_EQ(dir.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                       QFile::WriteOther | QFile::ExeOther),
                  QFile::Permissions());
    }
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT @@secure_timestamp")), QStringLiteral("SUPER"));
}

}   // namespace
