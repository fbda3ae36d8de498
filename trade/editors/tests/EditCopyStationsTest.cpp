// Many stations saving through the server's edit copy at once, with their
// connections killed at random: no save waits on a lock cycle the server
// cannot see, no save is left half written, the stock and both number series
// agree with what was saved, and logons are not held up by the saves. Then
// the owner rules of abandoned copies and of the wizard's record.

#include "EditCopyServerFixture.h"

#include "db/SqlErrors.h"
#include "trade/documents/OperKinds.h"

#include <QDate>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <thread>

namespace {

const QString StationsKontrah = QStringLiteral("{00000000-0000-0000-0000-0000000000C5}");
// The counterparty of the headers the classic save's road numbers.
const QString ClassicKontrah = QStringLiteral("{00000000-0000-0000-0000-0000000000C6}");
const QString StationsEwa = QStringLiteral("{00000000-0000-0000-0000-0000000000E5}");
const QString StationsJan = QStringLiteral("{00000000-0000-0000-0000-0000000000A5}");
// Enough goods that fifty stations queue on their one number series rather
// than on a few stock rows.
constexpr int GoodsCount = 60;
constexpr double StartStock = 1000000;

QString goods(int i) { return QStringLiteral("{00000000-0000-0000-0000-0000000001%1}").arg(i, 2, 10, QLatin1Char('0')); }

class EditCopyStations : public EditCopyServerSuite {
protected:
    static void SetUpTestSuite()
    {
        EditCopyServerSuite::SetUpTestSuite();
        auto admin = AdminConnection();
        admin->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('%1', 'HURT', 'Hurtownia')")
                                 .arg(StationsKontrah));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG')"));
        admin->ExecuteDirect(QStringLiteral("UPDATE operdoc SET mask = 'FV %N/%YYYY' WHERE rodzaj = 1"));
        admin->ExecuteDirect(QStringLiteral("UPDATE operdoc SET mask = 'WZ %N/%YYYY' WHERE rodzaj = 10"));
        for (int i = 0; i < GoodsCount; ++i) {
            admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('%1', 'T%2', "
                                                "'Towar %2', 15)")
                                     .arg(goods(i))
                                     .arg(i));
            admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, %2)")
                                     .arg(goods(i))
                                     .arg(StartStock, 0, 'f', 0));
        }
    }
    static void let(TSQLConnection &c, const char *action, const QString &guid, const char *v2 = "")
    {
        c.ExecuteDirect(QStringLiteral("CALL opng_E_Let('%1', '%2', '', '%3')").arg(QLatin1String(action), guid,
                                                                                     QLatin1String(v2)));
    }
    // A new sale's copy from warehouse 1 with n positions of random goods,
    // in euro at a rate where the station says so.
    static QString newSale(TSQLConnection &c, int n, QRandomGenerator &rnd, bool foreign = false)
    {
        const QString g = NewGuid();
        c.ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(g));
        c.ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', 1, -1, '', 4, '%2', -1, 1, 0, -1, '', '', '', 0, "
                                       "'', '', '')")
                            .arg(g, StationsKontrah));
        if (foreign)
            c.ExecuteDirect(QStringLiteral("UPDATE opng_e SET waluta = 1, kurs = 4.3117 WHERE GUID = '%1'").arg(g));
        for (int i = 0; i < n; ++i)
            c.ExecuteDirect(QStringLiteral("CALL oppo_E_Let_Insert('IdnTowr.E', @p, '%1', '%2', '%3', '%4.50', '', '', '', "
                                           "'')")
                                .arg(g, goods(int(rnd.bounded(GoodsCount))))
                                .arg(1 + rnd.bounded(5))
                                .arg(1 + rnd.bounded(40)));
        return g;
    }
};

// Fifty stations save new sales and change their saved ones (a fifth of
// them number headers by the classic save's draw in the same series) for
// twelve seconds while a killer ends a random station's connection every few
// hundred milliseconds, a logon station sweeps and marks sessions seen, and
// another session holds every named lock the numbering's series could be
// guessed by. A watcher looks at the server meanwhile: no statement waits
// 10 s for a table lock, a lock or a named lock (a cycle the server cannot
// see waited for the lock timeout). Afterwards each document is whole: its header's
// totals and count are its positions', both its numbers are set, the two
// series run 1..n without a gap or a repeat, each goods' stock is the
// start less what the saved sales hold, and a sale in euro (a fifth of the
// stations) holds its VAT table in the currency. No deadlock reaches a
// station.
TEST_F(EditCopyStations, ManyStationsSaveWithKillsAndNothingLocksUp)
{
    constexpr int Stations = 50;
    constexpr int Seconds = 12;
    std::atomic<bool> stop{false};
    std::atomic<int> saved{0}, edited{0}, killed{0}, deadlocks{0};
    QMutex lock;
    QStringList unexpected;
    std::vector<std::atomic<quint64>> connections(Stations);
    auto note = [&](const QString &what) {
        QMutexLocker l(&lock);
        if (unexpected.size() < 20)
            unexpected << what;
    };

    // One administrator's connection makes every station's session: the
    // administrator's account may hold only a few connections. As the
    // program's logon, it draws the server run's number once and then only
    // reads it: a statement that may draw it asks for the run table's write
    // lock and waits for every statement reading it (every trigger that
    // checks a session).
    auto logons = AdminConnection();
    logons->ExecuteDirect(QStringLiteral("DO _sys_logon_boot()"));
    QMutex logonLock;
    auto logOn = [&](const QString &person, const QString &login) {
        Station st;
        st.conn = RoleConnection();
        st.person = person;
        st.login = login;
        QMutexLocker l(&logonLock);
        logons->ExecuteDirect(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, "
                                             "osobaGUID, login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_run(), %2, "
                                             "'LOGGED', '%3', '%4', _sys_now())")
                                  .arg(Auth())
                                  .arg(st.conn->ConnectionId())
                                  .arg(person, login));
        st.session = Value(*logons, QStringLiteral("SELECT LAST_INSERT_ID()")).toLongLong();
        return st;
    };
    std::vector<std::thread> threads;
    for (int s = 0; s < Stations; ++s)
        threads.emplace_back([&, s] {
            QRandomGenerator rnd(quint32(1000 + s));
            const QString person = QStringLiteral("{00000000-0000-0000-0000-0000000002%1}").arg(s, 2, 10, QLatin1Char('0'));
            std::vector<QString> mine;
            // A sale whose change a kill cut short keeps the copy of the ended
            // session: the station leaves it alone.
            QString editing;
            while (!stop) {
                Station st;
                try {
                    st = logOn(person, QStringLiteral("st%1").arg(s));
                    st->ExecuteDirect(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 20"));
                    connections[size_t(s)] = st->ConnectionId();
                    while (!stop) {
                        if (s % 5 == 4) {
                            // The classic save's road in the same series: the
                            // header and both its numbers, drawn and committed
                            // in one call.
                            const QString g = NewGuid();
                            st->ExecuteDirect(QStringLiteral("START TRANSACTION"));
                            st->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, zmagazynu, datawystaw, "
                                                             "datasprzed, kontrGUID, nrdokfin, nrdokmag) VALUES ('%1', 1, "
                                                             "1, CURDATE(), CURDATE(), '%2', '', '')")
                                                  .arg(g, ClassicKontrah));
                            st->ExecuteQuery(QStringLiteral("CALL opng_numbers_draw('%1', 1, 'nrdokfin', 'numdok', 1, 1, "
                                                            "'', 'nrdokmag', 'numdok', 10, 1, '', NULL, NULL, NULL, NULL, "
                                                            "NULL)")
                                                 .arg(g));
                            ++saved;
                        } else if (!mine.empty() && rnd.bounded(3) == 0) {
                            // One of the station's saved sales: one position more, one less.
                            const QString g = mine[size_t(rnd.bounded(int(mine.size())))];
                            editing = g;
                            st->ExecuteDirect(QStringLiteral("CALL Opng_E_init('EDIT', '%1', '', '', '')").arg(g));
                            st->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET ilosc = ilosc + 1 WHERE IdnOper_e = '%1' "
                                                             "ORDER BY lp LIMIT 1")
                                                  .arg(g));
                            let(*st, "PO.AfterPost", g);
                            let(*st, "Apply", g, "1");
                            let(*st, "Clear", g, "1");
                            editing.clear();
                            ++edited;
                        } else {
                            const QString g = newSale(*st, 1 + int(rnd.bounded(4)), rnd, s % 5 == 2);
                            let(*st, "Apply", g, "1");
                            let(*st, "Clear", g, "1");
                            // (A sale whose copy a kill left is not changed later.)
                            mine.push_back(g);
                            ++saved;
                        }
                    }
                } catch (const ESQLError &e) {
                    // A killed connection ends the station's session (a kill
                    // landing while a statement waits for a table's key
                    // counter says so with 1467, one landing while the server
                    // reads a trigger's body with that trigger's "error in
                    // its body"); anything else is a fault,
                    // a deadlock too: the save makes itself again when the
                    // server rolls it back, and the copy's other steps lock
                    // only the copy's own rows.
                    if (e.ErrorCode() == 1213) {
                        ++deadlocks;
                        note(QStringLiteral("station %1: %2 %3").arg(s).arg(e.ErrorCode()).arg(e.Message()));
                    } else if (ClassifySqlError(e.ErrorCode()) != TSqlErrorClass::LostConnection && e.ErrorCode() != 1927 &&
                             e.ErrorCode() != 1467 &&
                             !(e.ErrorCode() == 1064 && e.Message().startsWith(QLatin1String("Trigger '")) &&
                               e.Message().contains(QLatin1String("has an error in its body"))) &&
                        !e.Message().contains(QLatin1String("Lost connection")) &&
                        !e.Message().contains(QLatin1String("server has gone away")))
                        note(QStringLiteral("station %1: %2 %3").arg(s).arg(e.ErrorCode()).arg(e.Message()));
                } catch (const Exception &e) {
                    note(QStringLiteral("station %1: %2").arg(s).arg(e.Message()));
                }
                connections[size_t(s)] = 0;
                if (!editing.isEmpty())
                    mine.erase(std::remove(mine.begin(), mine.end(), std::exchange(editing, QString())), mine.end());
            }
        });

    // Another session holds the names a series' lock could have, of this
    // year and the next, for the whole run.
    auto squatter = RoleConnection();
    for (const int year : {QDate::currentDate().year(), QDate::currentDate().year() + 1})
        for (const char *series : {"numdok.1.1", "numdok.10.1", "numwewn.1.1"})
            squatter->ExecuteQuery(QStringLiteral("SELECT GET_LOCK(CONCAT('numdok.', MD5(CONCAT_WS('.', DATABASE(), '%1'))), 0)")
                                       .arg(QStringLiteral("%1.%2").arg(QLatin1String(series)).arg(year)));

    // The killer.
    threads.emplace_back([&] {
        std::unique_ptr<TSQLConnection> admin;
        try {
            admin = AdminConnection();
        } catch (const Exception &e) {
            note(QStringLiteral("killer: %1").arg(e.Message()));
            return;
        }
        QRandomGenerator rnd(77);
        while (!stop) {
            QThread::msleep(150 + rnd.bounded(300));
            const quint64 id = connections[size_t(rnd.bounded(Stations))];
            if (id == 0)
                continue;
            try {
                admin->ExecuteDirect(QStringLiteral("KILL CONNECTION %1").arg(id));
                ++killed;
            } catch (const Exception &) {
                // Gone already.
            }
        }
    });

    // Logons: what a logon and the sweep write in the sessions table (a new
    // session, a session marked seen, the rows of earlier server runs
    // deleted, a session ended and deleted). Their session's lock wait is
    // 10 s: a step locked out that long fails with the server's lock-wait
    // error (noted as unexpected); the slowest step's time is only shown.
    std::atomic<qint64> slowestLogonMs{0};
    threads.emplace_back([&] {
        std::unique_ptr<TSQLConnection> admin;
        Station idle;
        try {
            admin = AdminConnection();
            admin->ExecuteDirect(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 10"));
            idle = logOn(StationsEwa, QStringLiteral("ewa"));
        } catch (const Exception &e) {
            note(QStringLiteral("logon: %1").arg(e.Message()));
            return;
        }
        while (!stop) {
            QElapsedTimer t;
            t.start();
            try {
                admin->ExecuteDirect(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, "
                                                    "state, osobaGUID, login, last_seen) VALUES (SHA2(UUID(), 256), "
                                                    "_sys_logon_run(), 0, 'NEW', '', '', _sys_now())")
                                         .arg(Auth()));
                admin->ExecuteDirect(QStringLiteral("UPDATE %1._db_logons SET last_seen = _sys_now() WHERE idn = %2")
                                         .arg(Auth())
                                         .arg(idle.session));
                admin->ExecuteDirect(QStringLiteral("DELETE FROM %1._db_logons WHERE server_boot < _sys_logon_run() OR "
                                                    "server_boot > _sys_logon_run()")
                                         .arg(Auth()));
                admin->ExecuteDirect(QStringLiteral("DELETE FROM %1._db_logons WHERE state = 'NEW' AND connection_id = 0")
                                         .arg(Auth()));
            } catch (const Exception &e) {
                note(QStringLiteral("logon: %1").arg(e.Message()));
            }
            slowestLogonMs = std::max<qint64>(slowestLogonMs, t.elapsed());
            QThread::msleep(100);
        }
    });

    // The watcher. A lock-up the server does not see as a deadlock lasts to
    // the lock wait's timeout (50 s); queueing for the same stock rows and
    // series under a loaded machine lasts seconds. The bounds (10 s) tell
    // the one from the other whatever the machine's speed. It looks once a
    // second: a wait of 10 s shows as well, and the server (10.11) can crash
    // in filling its process list while connections come, go and enter
    // their routines, as these stations' do all the time.
    QStringList waits;
    threads.emplace_back([&] {
        std::unique_ptr<TSQLConnection> admin;
        try {
            admin = AdminConnection();
        } catch (const Exception &e) {
            note(QStringLiteral("watcher: %1").arg(e.Message()));
            return;
        }
        while (!stop) {
            try {
                for (const auto &r : Rows(*admin, QStringLiteral("SELECT CONCAT(STATE, ' ', TIME_MS, ' ms: ', LEFT(IFNULL(INFO, "
                                                                 "''), 120)) AS w FROM information_schema.PROCESSLIST WHERE DB = "
                                                                 "DATABASE() AND (STATE LIKE 'Waiting for table%' OR STATE = "
                                                                 "'User lock') AND TIME_MS >= 10000")))
                    waits << r.value(QStringLiteral("w"));
                for (const auto &r : Rows(*admin, QStringLiteral("SELECT CONCAT('lock wait ', TIMESTAMPDIFF(SECOND, "
                                                                 "trx_wait_started, NOW()), ' s: ', LEFT(IFNULL(trx_query, ''), "
                                                                 "120)) AS w FROM information_schema.INNODB_TRX WHERE trx_state = "
                                                                 "'LOCK WAIT' AND trx_wait_started <= NOW() - INTERVAL 10 SECOND "
                                                                 "AND trx_mysql_thread_id IN (SELECT ID FROM "
                                                                 "information_schema.PROCESSLIST WHERE DB = DATABASE())")))
                    waits << r.value(QStringLiteral("w"));
            } catch (const Exception &e) {
                note(QStringLiteral("watcher: %1").arg(e.Message()));
            }
            for (int i = 0; i < 10 && !stop; ++i)
                QThread::msleep(100);
        }
    });

    // The stations run for their time and then on until more sales than
    // stations are saved, so a slow machine gets the work done instead of a
    // smaller count; the limit only ends a run that makes no progress.
    QElapsedTimer running;
    running.start();
    QThread::sleep(Seconds);
    while ((saved <= Stations || killed <= 5) && running.elapsed() < 180000)
        QThread::msleep(100);
    stop = true;
    for (auto &t : threads)
        t.join();

    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(u'\n').toStdString();
    waits.removeDuplicates();
    EXPECT_TRUE(waits.isEmpty()) << waits.mid(0, 10).join(u'\n').toStdString();
    EXPECT_GT(saved, Stations) << "saved " << saved << ", changed " << edited << ", killed " << killed;
    EXPECT_GT(killed, 5);
    std::printf("%d stations, %lld s: %d new sales, %d changes, %d connections killed, %d deadlocks, "
                "slowest logon step %lld ms\n",
                Stations, qlonglong(running.elapsed() / 1000), int(saved), int(edited), int(killed), int(deadlocks), qlonglong(slowestLogonMs));

    auto admin = AdminConnection();
    // Every header holds exactly its positions.
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng h WHERE h.kontrGUID = '%1' AND (h.ilepoz <> (SELECT "
                                           "COUNT(*) FROM oppo o WHERE o.GUIDNg = h.GUID) OR h.netto <> (SELECT "
                                           "IFNULL(SUM(o.wartnet), 0) FROM oppo o WHERE o.GUIDNg = h.GUID) OR h.ilepoz = 0 "
                                           "OR h.nrdokfin = '' OR h.nrdokmag = '')")
                                .arg(StationsKontrah)),
              QStringLiteral("0"));
    // A sale in euro holds its VAT table in the currency (all the goods at
    // 23 %): its one row the net in euro rounded once, its VAT from that net.
    EXPECT_NE(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng WHERE kontrGUID = '%1' AND waluta <> 0")
                                .arg(StationsKontrah)),
              QStringLiteral("0"));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng h WHERE h.kontrGUID = '%1' AND h.waluta <> 0 AND NOT "
                                           "(SELECT COUNT(*) = 1 AND MAX(w.NettoWal) = (SELECT ROUND(SUM(o.wartnetWal), 2) "
                                           "FROM oppo o WHERE o.GUIDNg = h.GUID) AND MAX(w.VatWal) = ROUND(MAX(w.NettoWal) * "
                                           "0.23, 2) FROM opng_vat_wal w WHERE w.GUIDNg = h.GUID AND w.idnvat = 15)")
                                .arg(StationsKontrah)),
              QStringLiteral("0"));
    // Both series: 1..n, each number once, over both save roads.
    const QString n = Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng WHERE kontrGUID IN ('%1', '%2')")
                                        .arg(StationsKontrah, ClassicKontrah));
    EXPECT_NE(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng WHERE kontrGUID = '%1'").arg(ClassicKontrah)),
              QStringLiteral("0"));
    EXPECT_GE(n.toInt(), saved.load());
    for (const char *column : {"nrdokfin", "nrdokmag"})
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(COUNT(DISTINCT %1), ':', MIN(CAST(SUBSTRING_INDEX("
                                               "SUBSTRING_INDEX(%1, ' ', -1), '/', 1) AS INT)), ':', MAX(CAST("
                                               "SUBSTRING_INDEX(SUBSTRING_INDEX(%1, ' ', -1), '/', 1) AS INT))) FROM opng "
                                               "WHERE kontrGUID IN ('%2', '%3')")
                                    .arg(QLatin1String(column), StationsKontrah, ClassicKontrah)),
                  n + QStringLiteral(":1:") + n)
            << column;
    // The stock is the start less what the saved sales hold.
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM TowrPo s WHERE s.Magazyn = 1 AND s.ilosc <> %1 - (SELECT "
                                           "IFNULL(SUM(o.ilosc), 0) FROM oppo o WHERE o.IdnTowr = s.IdnTowr AND "
                                           "o.zmagazynu = 1)")
                                .arg(StartStock, 0, 'f', 0)),
              QStringLiteral("0"));
}

// An abandoned copy: once its owner's session has ended, another person may
// only drop it. Taking it "to drop it" gives no right to edit or apply it,
// even when the routine that checks the owner is called directly; the drop
// itself takes the copy's rows with it.
TEST_F(EditCopyStations, AnAbandonedCopyCanOnlyBeDroppedByAnotherPerson)
{
    auto admin = AdminConnection();
    QRandomGenerator rnd(5);
    Station ewa = LoggedOn(StationsEwa, QStringLiteral("ewa"));
    const QString g = newSale(*ewa, 2, rnd);
    EndSession(ewa);
    Station jan = LoggedOn(StationsJan, QStringLiteral("jan"));
    jan->ExecuteDirect(QStringLiteral("CALL _ng_e_own('%1', 'STALE')").arg(g));
    const QStringList attempts = {
        QStringLiteral("UPDATE oppo_e SET ilosc = 99 WHERE IdnOper_e = '%1'"),
        QStringLiteral("UPDATE opng_e SET opis = 'Jan' WHERE GUID = '%1'"),
        QStringLiteral("CALL opng_E_Let('PO.AfterPost', '%1', '', '')"),
        QStringLiteral("CALL opng_E_Let('Apply', '%1', '', '1')"),
        QStringLiteral("CALL opng_E_Let('ApplyAndClear', '%1', '', '')"),
        QStringLiteral("CALL Opng_E_init_set('', '%1', 5, -1, '', 4, '', -1, -1, 0, -1, '', '', '', 0, '', '', '')"),
        QStringLiteral("UPDATE ng_e_rec SET i_kontrGUID = '%1' WHERE GUID = '%1'"),
    };
    for (const QString &sql : attempts)
        EXPECT_FALSE(Refused([&] { jan->ExecuteDirect(sql.arg(g)); }).isEmpty()) << sql.toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(c.session_idn = %2, '|', (SELECT COUNT(*) FROM oppo_e WHERE "
                                           "IdnOper_e = '%1' AND ilosc = 99), '|', (SELECT COUNT(*) FROM opng WHERE GUID = "
                                           "'%1')) FROM %3._ng_e_copies c WHERE c.GUID = '%1'")
                                .arg(g)
                                .arg(ewa.session)
                                .arg(Auth())),
              QStringLiteral("1|0|0"));
    // The drop.
    let(*jan, "Clear", g);
    for (const char *table : {"opng_e WHERE GUID", "oppo_e WHERE IdnOper_e", "opng_vat_e WHERE IdnOper_e", "ng_e_rec WHERE GUID"})
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM %1 = '%2'").arg(QLatin1String(table), g)),
                  QStringLiteral("0"))
            << table;
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM %1._ng_e_owners WHERE GUID = '%2'").arg(Auth(), g)),
              QStringLiteral("0"));
    // A copy of an open session is dropped by nobody else.
    Station ewa2 = LoggedOn(StationsEwa, QStringLiteral("ewa"));
    const QString g2 = newSale(*ewa2, 1, rnd);
    EXPECT_FALSE(Refused([&] { let(*jan, "Clear", g2); }).isEmpty());
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng_e WHERE GUID = '%1'").arg(g2)), QStringLiteral("1"));
    let(*ewa2, "Clear", g2);
}

// The wizard's record of a new document is its copy's: another station
// cannot add one (naming any counterparty, which would hold up that
// counterparty's merge), change or delete one; its owner can, and the
// merge of the counterparty named only in a refused row goes through.
TEST_F(EditCopyStations, TheWizardRecordIsWrittenOnlyByTheCopysOwner)
{
    auto admin = AdminConnection();
    QRandomGenerator rnd(9);
    Station ewa = LoggedOn(StationsEwa, QStringLiteral("ewa"));
    Station jan = LoggedOn(StationsJan, QStringLiteral("jan"));
    const QString g = newSale(*ewa, 1, rnd);
    EXPECT_EQ(Value(*ewa, QStringLiteral("SELECT i_kontrGUID FROM ng_e_rec WHERE GUID = '%1'").arg(g)), StationsKontrah);
    const QString other = QStringLiteral("{00000000-0000-0000-0000-0000000000D9}");
    admin->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('%1', 'DUBEL', 'Dubel')").arg(other));
    for (const QString &sql : {QStringLiteral("INSERT INTO ng_e_rec (GUID, i_kontrGUID) VALUES ('%1', '%2')").arg(NewGuid(), other),
                               QStringLiteral("UPDATE ng_e_rec SET i_kontrGUID = '%1' WHERE GUID = '%2'").arg(other, g),
                               QStringLiteral("DELETE FROM ng_e_rec WHERE GUID = '%1'").arg(g),
                               QStringLiteral("REPLACE INTO ng_e_rec (GUID, i_kontrGUID) VALUES ('%1', '%2')").arg(g, other)})
        EXPECT_FALSE(Refused([&] { jan->ExecuteDirect(sql); }).isEmpty()) << sql.toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM ng_e_rec WHERE i_kontrGUID = '%1'").arg(other)),
              QStringLiteral("0"));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT i_kontrGUID FROM ng_e_rec WHERE GUID = '%1'").arg(g)), StationsKontrah);
    // The owner changes her record through her copy.
    ewa->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', -1, -1, '', 4, '%2', -1, -1, 0, -1, '', '', '', 0, '', "
                                      "'', '')")
                           .arg(g, other));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT i_kontrGUID FROM ng_e_rec WHERE GUID = '%1'").arg(g)), other);
    let(*ewa, "Clear", g);
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM ng_e_rec WHERE GUID = '%1'").arg(g)), QStringLiteral("0"));
}

// The server moves stock and numbers warehouse documents by the program's
// own kinds table: every kind's stock direction and warehouse kind agree.
TEST_F(EditCopyStations, TheServersKindsAreTheProgramsKinds)
{
    ResetOperKinds();
    auto admin = AdminConnection();
    QStringList server, program;
    for (const auto &r : Rows(*admin, QStringLiteral("SELECT rodzaj, kierunek_mag, rodzaj_mag FROM %1._ng_e_kinds ORDER BY "
                                                     "rodzaj")
                                          .arg(Auth())))
        server << QStringLiteral("%1:%2:%3").arg(r.value(QStringLiteral("rodzaj")), r.value(QStringLiteral("kierunek_mag")),
                                                 r.value(QStringLiteral("rodzaj_mag")));
    for (int k = 0; k < OperKindCount; ++k)
        program << QStringLiteral("%1:%2:%3").arg(k).arg(int(OperKinds()[k].kierunek_mag)).arg(OperKinds()[k].rodzaj_mag);
    EXPECT_EQ(server, program);
}

// Every column list the copy's statements ask for is made by the load, so
// that no station's first copy or save writes one inside its transaction
// (two stations doing so at once met in a deadlock over the list's place).
TEST_F(EditCopyStations, TheLoadMakesEveryColumnListTheCopysStatementsUse)
{
    static const QRegularExpression call(QStringLiteral("_ng_e_cols\\('([^']*)', '([^']*)', '([^']*)', '([^']*)'\\)"));
    QStringList asked;
    QDirIterator files(TestDatabase::SourceDir() + QStringLiteral("/db/procedures"), {QStringLiteral("*.sql")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile f(files.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        for (auto m = call.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();) {
            const auto found = m.next();
            asked << QStringList{found.captured(1), found.captured(2), found.captured(3), found.captured(4)}.join(u'|');
        }
    }
    asked.removeDuplicates();
    asked.sort();
    ASSERT_GT(asked.size(), 10);
    // The lists as the load leaves them, none made by an earlier test's use.
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("DELETE FROM %1._ng_e_cols_cache").arg(Auth()));
    admin->ExecuteDirect(QStringLiteral("CALL _ng_e_tables_sync()"));
    QStringList made;
    for (const auto &r : Rows(*admin, QStringLiteral("SELECT CONCAT_WS('|', from_table, to_table, form, skip_list) AS k "
                                                     "FROM %1._ng_e_cols_cache")
                                          .arg(Auth())))
        made << r.value(QStringLiteral("k"));
    made.sort();
    EXPECT_EQ(made, asked);
}

// A save that meets a deadlock at every try. Two other connections each hold
// one stock row the sale moves, having written much beforehand; while the
// save waits for that row, the holder asks for the copy's row the save holds.
// The server rolls the save back each time (it has done the least), and the
// save tries again; after its fourth try it says in Polish that another
// station was saving the same goods. Nothing of the sale is written, the copy
// keeps its positions, and the same copy is then saved.
TEST_F(EditCopyStations, ASaveMetByADeadlockAtEveryTrySaysSoAndIsSavedAgain)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("CREATE TABLE IF NOT EXISTS deadlock_ballast (n INT NOT NULL) ENGINE=InnoDB"));
    auto dropBallast = qScopeGuard([&] { admin->ExecuteDirect(QStringLiteral("DROP TABLE IF EXISTS deadlock_ballast")); });
    Station jan = LoggedOn(StationsJan, QStringLiteral("jan"));
    const QString g = NewGuid();
    jan->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(g));
    jan->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', 1, -1, '', 4, '%2', -1, 1, 0, -1, '', '', '', 0, "
                                      "'', '', '')")
                           .arg(g, StationsKontrah));
    for (int i = 0; i < 2; ++i)
        jan->ExecuteDirect(QStringLiteral("CALL oppo_E_Let_Insert('IdnTowr.E', @p, '%1', '%2', '2', '5.00', '', '', '', '')")
                               .arg(g, goods(i)));
    const QString stock = QStringLiteral("SELECT GROUP_CONCAT(ilosc ORDER BY IdnTowr) FROM TowrPo WHERE Magazyn = 1 AND "
                                         "IdnTowr IN ('%1', '%2')")
                              .arg(goods(0), goods(1));
    const QString before = Value(*admin, stock);

    std::unique_ptr<TSQLConnection> holders[2] = {AdminConnection(), AdminConnection()};
    const auto hold = [&](int i) {
        holders[i]->ExecuteDirect(QStringLiteral("START TRANSACTION"));
        holders[i]->ExecuteDirect(QStringLiteral("INSERT INTO deadlock_ballast SELECT seq FROM seq_1_to_5000"));
        holders[i]->ExecuteDirect(QStringLiteral("SELECT COUNT(*) FROM TowrPo WHERE IdnTowr = '%1' AND Magazyn = 1 FOR UPDATE")
                                      .arg(goods(i)));
    };
    // A new try of the save waits for a stock row: its statement on the
    // stock (the locking read of its rows, or a row's update) has run for
    // a while (a stock row is written in well under a millisecond when
    // nothing holds it), and the try is told from the one
    // before by the statement's number (the bound only ends a run that
    // hangs). The server's list of transactions cannot tell: it may leave
    // out a transaction that waits inside a routine.
    const quint64 saver = jan->ConnectionId();
    QString lastTry;
    const auto waitsForStock = [&] {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 120000) {
            const QString trx = Value(*admin, QStringLiteral("SELECT IFNULL(MAX(QUERY_ID), '') FROM information_schema.PROCESSLIST "
                                                             "WHERE ID = %1 AND TIME_MS > 300 AND (INFO LIKE 'UPDATE %TowrPo%' "
                                                             "OR INFO LIKE 'SELECT %TowrPo%FOR UPDATE%')")
                                                  .arg(saver));
            if (!trx.isEmpty() && trx != lastTry) {
                lastTry = trx;
                return true;
            }
            QThread::msleep(5);
        }
        return false;
    };

    hold(0);
    QString refusal;
    unsigned code = 0;
    std::thread save([&] {
        try {
            let(*jan, "Apply", g, "1");
        } catch (const ESQLError &e) {
            refusal = e.Message();
            code = e.ErrorCode();
        }
    });
    // Each try: the holder of the row the save waits for asks for the copy's
    // row; the other holder takes its row before the first lets go, so the
    // next try waits again.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int i = attempt % 2;
        const bool waited = waitsForStock();
        EXPECT_TRUE(waited) << "try " << attempt + 1;
        if (!waited)
            break;
        holders[i]->ExecuteDirect(
            QStringLiteral("SELECT COUNT(*) FROM %1._ng_e_copies WHERE GUID = '%2' FOR UPDATE").arg(Auth(), g));
        if (attempt < 3) {
            hold(1 - i);
            holders[i]->ExecuteDirect(QStringLiteral("ROLLBACK"));
        }
    }
    for (auto &h : holders)
        h->ExecuteDirect(QStringLiteral("ROLLBACK"));
    save.join();

    EXPECT_EQ(code, 1644u);
    EXPECT_EQ(refusal, QStringLiteral("Inne stanowisko zapisywało w tej chwili te same towary; dokumentu nie zapisano. Nic "
                                      "nie utracono: zapisz go jeszcze raz."));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng WHERE GUID = '%1'").arg(g)), QStringLiteral("0"));
    EXPECT_EQ(Value(*admin, stock), before);
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(ilosc ORDER BY lp) FROM oppo_e WHERE IdnOper_e = '%1'").arg(g)),
              QStringLiteral("2.0000,2.0000"));

    let(*jan, "Apply", g, "1");
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM oppo WHERE GUIDNg = '%1'").arg(g)), QStringLiteral("2"));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(s.ilosc - b.ilosc ORDER BY s.IdnTowr) FROM TowrPo s JOIN "
                                           "(SELECT '%1' AS t, %2 AS ilosc UNION ALL SELECT '%3', %4) b ON b.t = s.IdnTowr "
                                           "WHERE s.Magazyn = 1")
                                .arg(goods(0), before.section(u',', 0, 0), goods(1), before.section(u',', 1, 1))),
              QStringLiteral("-2,-2"));
    let(*jan, "Clear", g, "1");
}

}   // namespace
