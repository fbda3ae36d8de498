// The numbers the edit copy's save gives, attacked from stations logged on
// with the program's role: numbers for a kind the session's user may issue
// in an open period only, counted per year of the document's date, a number
// held by another station's open transaction or prepared XA branch or
// carried by another header passed over, never one number twice; the
// internal number of a kind that draws it on saving, and none for a draft
// warehouse receipt while "NieNadawajNumerowDlaTymczas" is on.

#include "EditCopyServerFixture.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <algorithm>
#include <atomic>
#include <set>
#include <thread>
#include <unistd.h>

namespace {

const QString Clerk = QStringLiteral("{00000000-0000-0000-0000-0000000000B2}");
const QString Reader = QStringLiteral("{00000000-0000-0000-0000-0000000000B0}");
const QString Buyer = QStringLiteral("{00000000-0000-0000-0000-0000000000BC}");
const QString Nails = QStringLiteral("{00000000-0000-0000-0000-0000000000BF}");
// The lock wait of a saving station's session in the tests of held numbers:
// a save waits for a held number a second at a time, and only a holder it
// does not see stopped is waited for as long as this.
constexpr int LockWaitSeconds = 100;

class EditCopyNumbering : public EditCopyServerSuite {
protected:
    static void SetUpTestSuite()
    {
        EditCopyServerSuite::SetUpTestSuite();
        auto admin = AdminConnection();
        const QString auth = Auth();
        for (const QString &sql :
             {QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('%1', 'NABYWCA', 'Nabywca')").arg(Buyer),
              QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('%1', 'GW', 'Gwoździe', 15)").arg(Nails),
              QStringLiteral("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG')"),
              QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 1000000)").arg(Nails),
              // The clerk may issue sales and warehouse documents, the
              // reader may not.
              QStringLiteral("INSERT INTO %1.grupy_osob VALUES ('%2', '%2'), ('%3', '%3')").arg(auth, Clerk, Reader),
              QStringLiteral("INSERT IGNORE INTO %1.uprawnienia_dict (miejsce) VALUES ('opng|rodzaj|ST'), "
                             "('opng|rodzaj|MG'), ('opng|EditPoCzasie')")
                  .arg(auth),
              QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('%2', 'opng|rodzaj|ST', "
                             "2), ('%2', 'opng|rodzaj|MG', 2), ('%3', 'opng|rodzaj|ST', 0), ('%3', 'opng|rodzaj|MG', 0)")
                  .arg(auth, Clerk, Reader),
              QStringLiteral("UPDATE operdoc SET mask = 'FV %N/%YYYY', wspolna = 0 WHERE rodzaj = 1"),
              QStringLiteral("UPDATE operdoc SET mask = 'WZ %N/%YYYY', wspolna = 0 WHERE rodzaj = 10"),
              QStringLiteral("UPDATE operdoc SET mask = 'PZ %N/%YYYY', wspolna = 0 WHERE rodzaj = 12")})
            admin->ExecuteDirect(sql);
    }
    void SetUp() override
    {
        auto admin = store();
        for (const char *sql : {"DELETE FROM numdok_taken", "DELETE FROM oppo", "DELETE FROM opng",
                                "DELETE FROM IReg WHERE IdKey IN ('Kontrola daty granicznej dok', "
                                "'DataZabrOperSprzedaz', 'NieNadawajNumerowDlaTymczas')",
                                "UPDATE operdoc SET numwewn_automat = 0, mask_wewn = ''"})
            admin->ExecuteDirect(QString::fromLatin1(sql));
        admin->ExecuteDirect(QStringLiteral("DELETE FROM %1.uprawnienia WHERE miejsce = 'opng|EditPoCzasie'").arg(Auth()));
    }

    // A new document of the kind from warehouse 1 saved through the
    // station's copy: its numbers (nrdokfin|nrdokmag, or the field asked
    // for), or the server's refusal.
    static QString save(Station &st, int kind = 1, const char *date = "2026-06-01", bool draft = false,
                        const char *fields = "CONCAT(nrdokfin, '|', nrdokmag)")
    {
        const QString g = NewGuid();
        // The copy is dropped whatever the save did; a refused drop (a save
        // that left its transaction open) fails the test, not the run.
        auto drop = qScopeGuard([&] {
            const QString left = Refused(
                [&] { st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '1')").arg(g)); });
            EXPECT_EQ(left, QString()) << "the copy was not dropped";
        });
        const QString refused = Refused([&] {
            st->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(g));
            st->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', %2, -1, '', 4, '%3', -1, 1, 0, -1, '', '', "
                                             "'', 0, '', '', '')")
                                  .arg(g)
                                  .arg(kind)
                                  .arg(Buyer));
            if (kind == 12)
                st->ExecuteDirect(QStringLiteral("UPDATE opng_e SET domagazynu = 1, zmagazynu = 0 WHERE GUID = '%1'").arg(g));
            st->ExecuteDirect(QStringLiteral("UPDATE opng_e SET datawystaw = '%2', datasprzed = '%2', datawplywu = '%2', "
                                             "tymczasowa = %3 WHERE GUID = '%1'")
                                  .arg(g, QLatin1String(date))
                                  .arg(draft ? 1 : 0));
            st->ExecuteDirect(QStringLiteral("CALL oppo_E_Let_Insert('IdnTowr.E', @p, '%1', '%2', '1', '10', '', '', '', "
                                             "'')")
                                  .arg(g, Nails));
            st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Apply', '%1', '', '1')").arg(g));
        });
        if (!refused.isEmpty())
            return QStringLiteral("refused: ") + refused;
        return Value(*AdminConnection(),
                     QStringLiteral("SELECT %1 FROM opng WHERE GUID = '%2'").arg(QLatin1String(fields), g));
    }
    static QString value(const QString &sql) { return Value(*AdminConnection(), sql); }
    // The settings store's connection: the program's own character set.
    static std::unique_ptr<TSQLConnection> store()
    {
        auto c = AdminConnection();
        c->ExecuteDirect(QStringLiteral("SET NAMES cp1250"));
        return c;
    }
    static void setting(const char *key, const char *path, const char *column, const char *v)
    {
        store()->ExecuteDirect(
            QStringLiteral("INSERT INTO IReg (GUID, IdPath, IdKey, Rok, %1) VALUES (UUID(), '%2', '%3', 0, %4)")
                .arg(QLatin1String(column), QString::fromLatin1(path).replace(u'\\', QStringLiteral("\\\\")),
                     QLatin1String(key), QLatin1String(v)));
    }
};

// Rights, the closing date and the document's year, as the classic save's
// numbering checks them: a user with level 0 on the kind saves nothing and
// takes no number; a document of 2027 starts the 2027 series while 2026
// goes on; one dated within a closed period is refused unless the user may
// edit past the closing date.
TEST_F(EditCopyNumbering, RightsTheClosingDateAndTheDocumentsYear)
{
    Station clerk = LoggedOn(Clerk, QStringLiteral("urzednik"));
    Station reader = LoggedOn(Reader, QStringLiteral("czytelnik"));
    EXPECT_EQ(save(clerk), QStringLiteral("FV 1/2026|WZ 1/2026"));
    const QString denied = save(reader);
    EXPECT_TRUE(denied.startsWith(QStringLiteral("refused: Nie masz uprawnień"))) << denied.toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM opng")), QStringLiteral("1")) << "the refused save left nothing";
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM numdok_taken")), QStringLiteral("2"));

    EXPECT_EQ(save(clerk, 1, "2027-01-02"), QStringLiteral("FV 1/2027|WZ 1/2027")) << "the year's first numbers";
    EXPECT_EQ(save(clerk, 1, "2026-12-31"), QStringLiteral("FV 2/2026|WZ 2/2026"));

    setting("Kontrola daty granicznej dok", "Kelt\\SYSTEM\\SORVAN\\OPNGINFOPATH", "ValueB", "1");
    setting("DataZabrOperSprzedaz", "Kelt\\SYSTEM\\SORVAN\\OPNGINFOPATH", "ValueD", "'2025-12-31'");
    const QString closed = save(clerk, 1, "2025-06-01");
    EXPECT_TRUE(closed.startsWith(QStringLiteral("refused: Dokument z zamkniętego okresu"))) << closed.toStdString();
    EXPECT_EQ(save(clerk, 1, "2026-01-05"), QStringLiteral("FV 3/2026|WZ 3/2026"));
    AdminConnection()->ExecuteDirect(QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES "
                                                    "('%2', 'opng|EditPoCzasie', 1)")
                                         .arg(Auth(), Clerk));
    EXPECT_EQ(save(clerk, 1, "2025-06-01"), QStringLiteral("FV 1/2025|WZ 1/2025"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM opng WHERE datawystaw = '2025-06-01'")), QStringLiteral("1"));
}

// Another station's open transaction holding the series' next number (its
// station gone quiet), a prepared XA branch holding the one after, and a
// header typed with the next: the copy's save passes each over at once;
// the number the XA branch gives back is not given again. The numbers are
// of a year no other test touches (one year per run): a number index with
// deleted entries not yet purged beside them makes a save's number check
// lock the entries around its number, and the XA branch's write would
// meet that lock rather than the number held.
TEST_F(EditCopyNumbering, HeldAndCarriedNumbersArePassedOverAndNoneGivenTwice)
{
    static int runs = 0;
    const QString year = QString::number(2040 + runs++);
    const QByteArray date = (year + QStringLiteral("-06-01")).toLatin1();
    // Branch names are the server's, not the database's: one of its own.
    const QString xid = QStringLiteral("ec113_%1_%2").arg(::getpid()).arg(year);
    const auto numbers = [&](int sale, int issue) {
        return QStringLiteral("FV %1/%3|WZ %2/%3").arg(sale).arg(issue).arg(year);
    };
    const auto header = [&](const char *guid, const QString &number) {
        return QStringLiteral("INSERT INTO opng (GUID, rodzaj, zmagazynu, datawystaw, nrdokfin) VALUES ('%1', 1, 1, "
                              "'%2', '%3')")
            .arg(QLatin1String(guid), QLatin1String(date), number);
    };
    const QString draw =
        QStringLiteral("CALL opng_number_draw('%2', 'nrdokfin', 'numdok', 1, 1, 'FV %N/%1')").arg(year);
    Station clerk = LoggedOn(Clerk, QStringLiteral("urzednik"));
    EXPECT_EQ(save(clerk, 1, date.constData()), numbers(1, 1));
    // A header typed with a number the series has not reached yet.
    AdminConnection()->ExecuteDirect(header("{TYPED}", QStringLiteral("FV 4/") + year));
    // A station's save of a document left open at its number.
    Station idle = LoggedOn(Clerk, QStringLiteral("urzednik"));
    idle->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    idle->ExecuteDirect(header("{HELD}", QString()));
    idle->ExecuteQuery(draw.arg(QStringLiteral("{HELD}")));
    // A prepared XA branch with the number after it, its connection gone.
    {
        Station xa = LoggedOn(Clerk, QStringLiteral("urzednik"));
        xa->ExecuteDirect(QStringLiteral("XA START '%1'").arg(xid));
        xa->ExecuteDirect(header("{XA}", QString()));
        xa->ExecuteQuery(draw.arg(QStringLiteral("{XA}")));
        xa->ExecuteDirect(QStringLiteral("XA END '%1'").arg(xid));
        xa->ExecuteDirect(QStringLiteral("XA PREPARE '%1'").arg(xid));
    }
    auto rollBack = qScopeGuard([&] { AdminConnection()->ExecuteDirect(QStringLiteral("XA ROLLBACK '%1'").arg(xid)); });
    // A save that did not see the holders had stopped would pass their
    // numbers over only after waiting out its session's lock wait, set here
    // far beyond the save's own moments of waiting.
    clerk->ExecuteDirect(QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(LockWaitSeconds));
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(save(clerk, 1, date.constData()), numbers(5, 2));
    EXPECT_LT(t.elapsed(), LockWaitSeconds * 1000) << "moments, never the session's lock wait";
    idle->ExecuteDirect(QStringLiteral("ROLLBACK"));
    rollBack.dismiss();
    AdminConnection()->ExecuteDirect(QStringLiteral("XA ROLLBACK '%1'").arg(xid));
    EXPECT_EQ(save(clerk, 1, date.constData()), numbers(6, 3)) << "numbers given back are not given again";
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM opng WHERE nrdokfin IN ('FV 2/%1', 'FV 3/%1')").arg(year)),
              QStringLiteral("0"));
}

// A station's open transaction locking the place of the series' next
// numbers in the financial numbers' unique index (a locking read; an open
// save's number check locks so beside deleted entries): the copy's save and
// the classic save's numbering pass those numbers over in moments instead
// of failing on the lock. Headers typed with the numbers 0 and 4 bound the
// place locked (below it would lie the place of every new header without a
// number yet).
TEST_F(EditCopyNumbering, NumbersWhosePlaceInTheIndexIsLockedArePassedOver)
{
    static int runs = 0;
    for (const bool copy : {true, false}) {
        SCOPED_TRACE(copy ? "the copy's save" : "the classic save");
        const QString year = QString::number(2080 + 2 * runs++);
        const QByteArray date = (year + QStringLiteral("-06-01")).toLatin1();
        AdminConnection()->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, zmagazynu, datawystaw, nrdokfin) "
                                                        "VALUES ('{LOW-%1}', 1, 1, '%2', 'FV 0/%1'), "
                                                        "('{TYPED-%1}', 1, 1, '%2', 'FV 4/%1')")
                                             .arg(year, QLatin1String(date)));
        Station locker = LoggedOn(Clerk, QStringLiteral("urzednik"));
        locker->ExecuteDirect(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
        locker->ExecuteDirect(QStringLiteral("START TRANSACTION"));
        locker->ExecuteQuery(
            QStringLiteral("SELECT COUNT(*) FROM opng WHERE nrdokfin_uq = '1|%1|FV1/%1' LOCK IN SHARE MODE").arg(year));
        Station clerk = LoggedOn(Clerk, QStringLiteral("urzednik"));
        // Failing on the lock, or waiting it out, would take the session's
        // lock wait, set here far beyond the save's own moment of waiting.
        clerk->ExecuteDirect(QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(LockWaitSeconds));
        QElapsedTimer t;
        t.start();
        if (copy) {
            EXPECT_EQ(save(clerk, 1, date.constData()), QStringLiteral("FV 5/%1|WZ 1/%1").arg(year));
        } else {
            clerk->ExecuteDirect(QStringLiteral("START TRANSACTION"));
            clerk->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, zmagazynu, datawystaw, nrdokfin) VALUES "
                                                "('{CLASSIC-%1}', 1, 1, '%2', '')")
                                     .arg(year, QLatin1String(date)));
            const QString refused = Refused([&] {
                clerk->ExecuteQuery(QStringLiteral("CALL opng_number_draw('{CLASSIC-%1}', 'nrdokfin', 'numdok', 1, 1, "
                                                   "'FV %N/%1')")
                                        .arg(year));
            });
            EXPECT_EQ(refused, QString());
            clerk->ExecuteDirect(QStringLiteral("COMMIT"));
            EXPECT_EQ(value(QStringLiteral("SELECT nrdokfin FROM opng WHERE GUID = '{CLASSIC-%1}'").arg(year)),
                      QStringLiteral("FV 5/%1").arg(year));
        }
        EXPECT_LT(t.elapsed(), LockWaitSeconds * 1000) << "moments, never the session's lock wait";
        locker->ExecuteDirect(QStringLiteral("ROLLBACK"));
    }
}

// Two stations saving through their copies at once: every document has its
// own numbers, and the series run without a gap.
TEST_F(EditCopyNumbering, TwoStationsSavingAtOnceShareTheSeriesWithoutAGap)
{
    constexpr int Each = 12;
    std::vector<Station> stations;
    stations.push_back(LoggedOn(Clerk, QStringLiteral("urzednik")));
    stations.push_back(LoggedOn(Clerk, QStringLiteral("urzednik2")));
    // A year of its own per run: the entries of an earlier run's numbers,
    // deleted and not yet purged, would make the two saves' number checks
    // lock each other's places.
    static int runs = 0;
    const QByteArray date = QByteArray::number(2100 + runs++) + "-06-01";
    std::vector<QStringList> got(stations.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < stations.size(); ++i)
        threads.emplace_back([&, i] {
            for (int n = 0; n < Each; ++n)
                got[i] << save(stations[i], 1, date.constData());
        });
    for (auto &t : threads)
        t.join();
    std::set<int> sales, issues;
    for (const QStringList &list : got)
        for (const QString &numbers : list) {
            ASSERT_TRUE(numbers.startsWith(QStringLiteral("FV "))) << numbers.toStdString();
            sales.insert(numbers.section(u' ', 1).section(u'/', 0, 0).toInt());
            issues.insert(numbers.section(u'|', 1).section(u' ', 1).section(u'/', 0, 0).toInt());
        }
    ASSERT_EQ(sales.size(), size_t(2 * Each));
    ASSERT_EQ(issues.size(), size_t(2 * Each));
    EXPECT_EQ(*sales.rbegin(), 2 * Each);
    EXPECT_EQ(*issues.rbegin(), 2 * Each);
}

// What the classic save gives besides: the internal number of a kind that
// draws it on saving, from its own series and mask; no number at all for a
// draft warehouse receipt while "NieNadawajNumerowDlaTymczas" is on (a draft
// of another kind, or the receipt once the setting is off, is numbered).
TEST_F(EditCopyNumbering, TheInternalNumberAndDraftReceipts)
{
    Station clerk = LoggedOn(Clerk, QStringLiteral("urzednik"));
    AdminConnection()->ExecuteDirect(
        QStringLiteral("UPDATE operdoc SET numwewn_automat = 1, mask_wewn = 'W/%MM/%NNN' WHERE rodzaj = 1"));
    const char *all = "CONCAT_WS('|', nrdokfin, nrwewn, nrdokmag)";
    EXPECT_EQ(save(clerk, 1, "2026-06-01", false, all), QStringLiteral("FV 1/2026|W/01/001|WZ 1/2026"));
    EXPECT_EQ(save(clerk, 1, "2026-06-01", false, all), QStringLiteral("FV 2/2026|W/01/002|WZ 2/2026"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM numdok_taken WHERE Tabela = 'numwewn'")), QStringLiteral("2"));

    setting("NieNadawajNumerowDlaTymczas", "Kelt\\SYSTEM\\SORVAN", "ValueB", "1");
    const struct {
        int kind;
        bool draft;
        const char *numbers;
    } cases[] = {
        {12, true, "|"},
        {12, false, "|PZ 1/2026"},
        {1, true, "FV 3/2026|W/01/003|WZ 3/2026"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.draft);
        EXPECT_EQ(save(clerk, c.kind, "2026-06-01", c.draft, c.kind == 12 ? "CONCAT(nrdokfin, '|', nrdokmag)" : all),
                  QLatin1String(c.numbers));
    }
    store()->ExecuteDirect(QStringLiteral("UPDATE IReg SET ValueB = 0 WHERE IdKey = 'NieNadawajNumerowDlaTymczas'"));
    EXPECT_EQ(save(clerk, 12, "2026-06-01", true), QStringLiteral("|PZ 2/2026"));
}

}   // namespace
