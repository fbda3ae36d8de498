// The instalments of a receivable or payable: the rows' balancing while
// they are edited, and the server's proposal and documents, whole or not
// at all, whatever the station leaves in its table.

#include "settlements/tests/SettlementFixture.h"

#include "settlements/instalments/Instalments.h"

#include <QRandomGenerator>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Builds rows numbered from 1 with just an amount, in raw units of a ten-thousandth: 333300 is
// 33.33. The other fields stay empty, as the balancing cases need none of them.
std::vector<TInstalmentRow> rowsOf(std::initializer_list<int64_t> raws)
{
    std::vector<TInstalmentRow> rows;
    int lp = 0;
    for (int64_t raw : raws)
        rows.push_back({++lp, Currency::FromRaw(raw), {}, {}, {}, {}, {}});
    return rows;
}

class InstalmentsServer : public SettlementFixture {
protected:
    void SetUp() override
    {
        SettlementFixture::SetUp();
        // The payer is replaced by one with known data, and the closed-period settings are removed
        // so that documents dated March 2026 are accepted. The test that needs a closed period
        // puts the settings in itself.
        exec("DELETE FROM kontrah WHERE GUID = '{K1}'");
        exec("INSERT INTO kontrah SET GUID = '{K1}', symbol = 'K1', nazwa = 'Płatnik'");
        exec("DELETE FROM IReg WHERE IdKey IN ('Kontrola daty granicznej dok', 'DataZabrOper')");
    }
    // A sale of the amount, unsettled, in złoty.
    void sale(const char *guid, const char *amount, const char *nr = "FV/1/2026")
    {
        // All the amount columns get the same value. The due date of 16 March is the start of the
        // proposed monthly dates, and nierozliczony = 2 is the untouched state that settled()
        // shows after the slash.
        exec(QStringLiteral("INSERT INTO opng SET GUID = '%1', rodzaj = 1, brutto = %2, netto = %2, CKwota = %2, "
                            "CKwotaWal = %2, datawystaw = '2026-03-02', dataplatnosci = '2026-03-16', "
                            "platnikGUID = '{K1}', kontrGUID = '{K1}', rozrachunek = 1, nierozliczony = 2, "
                            "nrdokfin = '%3', opis = 'Towary'")
                 .arg(QLatin1String(guid), QLatin1String(amount), QLatin1String(nr)));
    }
    // The count is a text so that a test can send what an integer cannot carry. The rows are
    // replaced on success alone; after a refusal the caller's vector is as it was.
    QString init(const char *guid, const QString &count, std::vector<TInstalmentRow> *rows = nullptr,
                 TSQLConnection *on = nullptr)
    {
        try {
            // A count that is no number goes as the station's own text.
            if (QString::number(count.toInt()) != count)
                station->ExecuteQuery(u"CALL zelto_clone_tools('tworz.rozrach.init', '%1', '', %2, '', '')"_s.arg(
                    QLatin1String(guid), station->QuotedString(count)));
            auto r = Instalments::Init(on ? on : station.get(), QLatin1String(guid), count.toInt());
            if (rows)
                *rows = std::move(r);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    }
    QString apply(const char *guid, const std::vector<TInstalmentRow> &rows, TSQLConnection *on = nullptr)
    {
        try {
            Instalments::Apply(on ? on : station.get(), QLatin1String(guid), rows);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    }
    QString made()
    {
        // One line for all the documents of a split, sorted so it can be compared whole.
        // GROUP_CONCAT gives NULL when there are no rows, and IFNULL makes that an empty text, the
        // sign that nothing was written.
        return value("SELECT IFNULL(GROUP_CONCAT(CONCAT(rodzaj, ':', nrdokfin, ':', brutto, ':', dataplatnosci) "
                     "ORDER BY rodzaj, nrdokfin), '') FROM opng WHERE rodzaj IN (43, 44, 48, 49)");
    }
};

}   // namespace

TEST(InstalmentsBalance, TheLastInstalmentTakesTheRestAndAGroszIsKept)
{
    const Currency hundred(100);
    const struct {
        const char *what;
        std::vector<TInstalmentRow> rows;
        bool corrected;
        int64_t last;
    } cases[] = {
        {"the first changed to 50", rowsOf({500000, 333300, 333400}), true, 166700},
        {"the last changed alone is undone", rowsOf({333300, 333300, 500000}), true, 333400},
        {"a grosz of difference is kept", rowsOf({333300, 333300, 333300}), false, 333300},
        {"more than a grosz", rowsOf({333300, 333300, 333200}), true, 333400},
        {"one instalment", rowsOf({10000}), true, 1000000},
        {"the last goes below zero", rowsOf({1500000, 0, 333400}), true, -500000},
    };
    // Taken by copy, because Balance changes the rows in place and the table is const.
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Instalments::Balance(c.rows, hundred), c.corrected);
        EXPECT_EQ(c.rows.back().CKwotaWal.Raw(), c.last);
    }
    std::vector<TInstalmentRow> none;
    // No rows means no last one to correct, so the answer is false.
    EXPECT_FALSE(Instalments::Balance(none, hundred));
}

TEST_F(InstalmentsServer, ASaleIsSplitIntoInstalmentsAndSettledWithTheirCorrection)
{
    sale("{FV1}", "100");
    std::vector<TInstalmentRow> rows;
    ASSERT_EQ(init("{FV1}", u"3"_s, &rows), QString());
    ASSERT_EQ(rows.size(), 3u);
    // 100 does not divide by three: two instalments of 33.33 and the odd grosz in the last, 33.34.
    EXPECT_EQ(rows[0].CKwotaWal, Currency::FromRaw(333300));
    EXPECT_EQ(rows[2].CKwotaWal, Currency::FromRaw(333400));
    EXPECT_EQ(rows[1].NumerDokFin, u"FV/1/2026/2"_s);
    // Two calendar months after the sale's due date of 16 March, on the same day of the month.
    EXPECT_EQ(rows[2].DataPlatnosci, QDate(2026, 5, 16));
    // The first changed to 50: the last takes the rest.
    rows[0].CKwotaWal = Currency(50);
    Instalments::Balance(rows, Currency(100));
    rows[1].Opis = u"Druga rata „luty”"_s;
    // A number the station wrote into its table is not the documents'.
    station->ExecuteDirect(u"UPDATE t_row SET numerdokfin = 'OBCY/1'"_s);
    ASSERT_EQ(apply("{FV1}", rows), QString());
    // The correction takes the whole sale back, -100 under the sale's own issue date, while the
    // instalments carry the monthly due dates. 50.00 + 33.33 + 16.67 gives the 100 again.
    EXPECT_EQ(made(), u"43:FV/1/2026/1:50.0000:2026-03-16,43:FV/1/2026/2:33.3300:2026-04-16,"
                      "43:FV/1/2026/3:16.6700:2026-05-16,48:FV/1/2026/R:-100.0000:2026-03-02"_s);
    EXPECT_EQ(VarToStr(station->ExecuteQuery(u"SELECT opis FROM opng WHERE nrdokfin = 'FV/1/2026/2'"_s)->Value(0, 0)),
              u"Druga rata „luty”"_s);
    // The sale settled by the correction; the instalments open, on its payer.
    EXPECT_EQ(settled("{FV1}"), u"100.0000/0"_s);
    EXPECT_EQ(value("SELECT CONCAT(COUNT(*), '|', SUM(CKwota), '|', MIN(CWN), '|', MIN(platnikGUID)) FROM opng "
                    "WHERE rodzaj = 43 AND CRozliczone = 0"),
              u"3|100.0000|1|{K1}"_s);
    // Split once: the settled sale is refused the next time.
    EXPECT_TRUE(init("{FV1}", u"2"_s).contains(u"częściowo rozliczony"_s));
}

TEST_F(InstalmentsServer, TheServerRefusesWhatTheStationCannotHaveAndWritesNothing)
{
    sale("{FV1}", "100");
    sale("{FV2}", "50", "FV/2/2026");
    exec("UPDATE opng SET ugrpGUID = '{G9}' WHERE GUID = '{FV2}'");
    sale("{FV3}", "50", "FV/3/2026");
    exec("UPDATE opng SET rozrachunek = 0 WHERE GUID = '{FV3}'");
    sale("{FV4}", "50", "FV/4/2026");
    exec("UPDATE opng SET waluta_rozliczen = 2 WHERE GUID = '{FV4}'");
    const struct {
        const char *what, *guid;
        QString count, refusal;
    } refused[] = {
        {"no count", "{FV1}", u"0"_s, u"od 1 do 120"_s},
        {"too many", "{FV1}", u"121"_s, u"od 1 do 120"_s},
        {"a hostile count", "{FV1}", u"2); DROP TABLE opng; --"_s, u"od 1 do 120"_s},
        {"a hidden sale", "{FV2}", u"2"_s, u"dostępu"_s},
        {"not subject to settlement", "{FV3}", u"2"_s, u"podlega rozrachunkom"_s},
        {"in a currency", "{FV4}", u"2"_s, u"złotych"_s},
        {"no such document", "{NONE}", u"2"_s, u"dostępu"_s},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.what);
        const QString refusal = init(c.guid, c.count);
        EXPECT_TRUE(refusal.contains(c.refusal)) << refusal.toStdString();
    }
    std::vector<TInstalmentRow> rows;
    ASSERT_EQ(init("{FV1}", u"2"_s, &rows), QString());
    // Starts each case from a fresh table of two instalments of 50. The drop comes first because a
    // case may leave a table of another shape or with extra rows. The ASSERT inside leaves just
    // the lambda, not the test. It also refreshes rows, which the later calls to apply use.
    const auto applyWith = [&](const QString &sql) {
        station->ExecuteDirect(u"DROP TEMPORARY TABLE IF EXISTS t_row"_s);
        ASSERT_EQ(init("{FV1}", u"2"_s, &rows), QString());
        if (!sql.isEmpty())
            station->ExecuteDirect(sql);
    };
    const struct {
        const char *what;
        QString sql, refusal;
    } forged[] = {
        {"a sum above the amount", u"UPDATE t_row SET CKwotaWal = 60"_s, u"Suma rat"_s},
        {"a zero instalment", u"UPDATE t_row SET CKwotaWal = IF(lp = 1, 0, 100)"_s, u"większą od zera"_s},
        {"a negative one", u"UPDATE t_row SET CKwotaWal = IF(lp = 1, -50, 150)"_s, u"większą od zera"_s},
        {"no date", u"UPDATE t_row SET dataplatnosci = NULL WHERE lp = 2"_s, u"daty"_s},
        {"a table of another shape",
         u"DROP TEMPORARY TABLE t_row; CREATE TEMPORARY TABLE t_row (x INT)"_s, u"Brak przygotowanych rat"_s},
        {"no table", u"DROP TEMPORARY TABLE t_row"_s, u"Brak przygotowanych rat"_s},
        {"too many rows", u"INSERT INTO t_row (lp, CKwotaWal, dataplatnosci, datawystaw) WITH RECURSIVE n (i) AS (SELECT 11 UNION "
                          "ALL SELECT i + 1 FROM n WHERE i < 140) SELECT i, 0.01, '2026-03-02', '2026-03-02' FROM n"_s,
         u"od 1 do 120"_s},
    };
    for (const auto &c : forged) {
        SCOPED_TRACE(c.what);
        applyWith(QString());
        // Statements are sent one at a time; the case that swaps the table has two.
        for (const QString &part : c.sql.split(u"; "_s))
            station->ExecuteDirect(part);
        try {
            // The procedure is called directly, so it meets the table exactly as the forged
            // statements left it.
            station->ExecuteQuery(u"CALL zelto_clone_tools('tworz.rozrach.apply', '{FV1}', '', '0', '', '')"_s);
            ADD_FAILURE() << "applied";
        } catch (const std::exception &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(c.refusal)) << e.what();
        }
        // Both halves are checked: no document was made, and the sale is still unsettled in its
        // starting state.
        EXPECT_EQ(made(), QString());
        EXPECT_EQ(settled("{FV1}"), u"0.0000/2"_s);
    }
    // The inner routine is not the program's.
    EXPECT_ANY_THROW(station->ExecuteQuery(u"CALL _rozrach_raty('tworz.rozrach.apply', '{FV1}', '0')"_s));
    // A closed period refuses the instalments whole.
    applyWith(QString());
    // Four backslashes in the source become two in the SQL text and one in the stored path.
    exec("INSERT INTO IReg (GUID, IdPath, IdKey, Rok, ValueB) VALUES (UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\OPNGINFOPATH', "
         "'Kontrola daty granicznej dok', 0, 1)");
    // The sale and its correction bear the date 2026-03-02, before this limit of 10 March, though
    // the instalments fall due after it.
    exec("INSERT INTO IReg (GUID, IdPath, IdKey, Rok, ValueD) VALUES (UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\OPNGINFOPATH', "
         "'DataZabrOper', 0, '2026-03-10')");
    EXPECT_TRUE(apply("{FV1}", rows).contains(u"zamkniętego okresu"_s));
    EXPECT_EQ(made(), QString());
    // Removed before the next check, which expects a refusal for the missing right and not for the
    // period.
    exec("DELETE FROM IReg WHERE IdKey IN ('Kontrola daty granicznej dok', 'DataZabrOper')");
    // Without the right to enter settlement documents.
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"opng|rodzaj|RO"_s, 1);
    EXPECT_TRUE(apply("{FV1}", rows).contains(u"uprawnień"_s));
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"opng|rodzaj|RO"_s, 4);
    // Inside the caller's transaction: one unit with it.
    station->ExecuteDirect(u"START TRANSACTION"_s);
    // The apply must report success inside the transaction; otherwise the empty result after the
    // rollback would prove nothing.
    ASSERT_EQ(apply("{FV1}", rows), QString());
    station->ExecuteDirect(u"ROLLBACK"_s);
    EXPECT_EQ(made(), QString());
    EXPECT_EQ(settled("{FV1}"), u"0.0000/2"_s);
}

// Generated sales split by generated edits: the documents the server makes
// add up to the sale, each as the rows said; two stations splitting the
// same sale make one set.
TEST_F(InstalmentsServer, GeneratedSplitsAddUpAndTwoStationsMakeOneSet)
{
    // A fixed seed gives the same sales and edits in every run, so a failure can be repeated.
    QRandomGenerator rng(124);
    for (int i = 0; i < 12; ++i) {
        const QString guid = u"{G%1}"_s.arg(i);
        // The upper bound is exclusive, so amounts run from 0.01 to 49999.99. The text is built
        // from whole grosze with a padded fraction, 1205 giving 12.05, which keeps floating point
        // out of the input.
        const int64_t cents = rng.bounded(1, 5000000);
        const QString amount = u"%1.%2"_s.arg(cents / 100).arg(cents % 100, 2, 10, QChar(u'0'));
        sale(guid.toLatin1().constData(), amount.toLatin1().constData(), u"FV/G%1"_s.arg(i).toLatin1().constData());
        const int count = rng.bounded(1, 8);
        std::vector<TInstalmentRow> rows;
        SCOPED_TRACE(amount.toStdString() + " / " + std::to_string(count));
        ASSERT_EQ(init(guid.toLatin1().constData(), QString::number(count), &rows), QString());
        ASSERT_EQ(int(rows.size()), count);
        const Currency total = Currency::FromRaw(cents * 100);
        EXPECT_EQ(Instalments::Sum(rows), total);
        if (count > 1) {
            // One grosz up to an equal share: for 10.00 in three parts, from 0.01 to 3.33. The
            // first is never zero, and Balance then moves the difference to the last.
            rows[0].CKwotaWal = Currency::FromRaw((rng.bounded(1, int(cents / count) + 1)) * 100);
            Instalments::Balance(rows, total);
        }
        // The server refuses an instalment that is not above zero, so such a draw is skipped.
        if (rows.back().CKwotaWal <= Currency())
            continue;
        ASSERT_EQ(apply(guid.toLatin1().constData(), rows), QString());
        QStringList expected;
        for (const TInstalmentRow &r : rows)
            expected << QString::number(r.CKwotaWal.ToDouble(), 'f', 2);
        // Sorting by number as text is right because there are at most seven instalments; /10
        // would come before /2. The slash after the index keeps G1 apart from G10. arg leaves the
        // doubled percent sign as it is, and LIKE matches with it as with a single one.
        EXPECT_EQ(value(u"SELECT GROUP_CONCAT(ROUND(brutto, 2) ORDER BY nrdokfin SEPARATOR ',') FROM opng "
                        "WHERE rodzaj = 43 AND nrdokfin LIKE 'FV/G%1/%%'"_s.arg(i)),
                  expected.join(u','));
        // The sum is compared on the server in exact decimals, giving 1 when it equals the sale.
        EXPECT_EQ(value(u"SELECT CONCAT(ROUND(SUM(brutto), 2) = %1, '|', COUNT(*)) FROM opng WHERE rodzaj = 43 AND "
                        "nrdokfin LIKE 'FV/G%2/%%'"_s.arg(amount).arg(i)),
                  u"1|%1"_s.arg(count));
        EXPECT_EQ(settled(guid.toLatin1().constData()).section(u'/', 1), u"0"_s);
    }
    sale("{TWO}", "90", "FV/TWO");
    auto other = account->Connect("E", "ewa");
    std::vector<TInstalmentRow> a, b;
    // Both stations hold a valid proposal before either applies, each in its own session's table.
    // The check for a settled sale must therefore be made again during the apply, and under a
    // lock.
    ASSERT_EQ(init("{TWO}", u"3"_s, &a), QString());
    ASSERT_EQ(init("{TWO}", u"2"_s, &b, other.get()), QString());
    QString ea, eb;
    std::thread t1([&] { ea = apply("{TWO}", a); });
    std::thread t2([&] { eb = apply("{TWO}", b, other.get()); });
    t1.join();
    t2.join();
    // Exactly one may succeed, but which one is left to chance; the number of instalments then has
    // to be the winner's, three or two, and never five.
    EXPECT_TRUE(ea.isEmpty() != eb.isEmpty()) << ea.toStdString() << " / " << eb.toStdString();
    EXPECT_TRUE((ea + eb).contains(u"częściowo rozliczony"_s)) << (ea + eb).toStdString();
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng WHERE rodzaj = 43 AND nrdokfin LIKE 'FV/TWO/%'"),
              ea.isEmpty() ? u"3"_s : u"2"_s);
}

// Killed while it waits for the sale another station holds, the split is
// absent whole; inside an XA transaction it goes with its rollback; the
// time zone a station sets does not move the dates (its clock it may not set).
TEST_F(InstalmentsServer, AKilledOrRolledBackSplitIsAbsentWhole)
{
    sale("{FV1}", "100");
    std::vector<TInstalmentRow> rows;
    ASSERT_EQ(init("{FV1}", u"2"_s, &rows), QString());
    auto holder = account->Connect("E", "ewa");
    holder->ExecuteDirect(u"START TRANSACTION"_s);
    // Holding the sale's row makes the apply wait in the middle of its work, so the KILL below
    // meets an unfinished split.
    holder->ExecuteQuery(u"SELECT * FROM opng WHERE GUID = '{FV1}' FOR UPDATE"_s);
    const uint64_t victim = station->ConnectionId();
    QString refusal;
    std::thread t([&] { refusal = apply("{FV1}", rows); });
    for (int i = 0; i < 100 && value(u"SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1 AND "
                                     u"STATE LIKE '%lock%'"_s.arg(victim)) == u"0"_s; ++i)
        QThread::msleep(50);
    conn->ExecuteDirect(u"KILL %1"_s.arg(victim));
    t.join();
    // Released after the killed call has returned, so it could not get the row and finish.
    holder->ExecuteDirect(u"ROLLBACK"_s);
    EXPECT_FALSE(refusal.isEmpty());
    EXPECT_EQ(made(), QString());
    EXPECT_EQ(settled("{FV1}"), u"0.0000/2"_s);

    station = account->Connect("E", "ewa");
    station->ExecuteDirect(u"SET time_zone = '+13:00'"_s);
    // The prepared table went with the killed session, so the proposal is made again on the new
    // one. At +13:00 a date passed through a time stamp could move by a day; the issue and due
    // dates must not.
    ASSERT_EQ(init("{FV1}", u"2"_s, &rows), QString());
    EXPECT_EQ(rows[0].DataWystaw, QDate(2026, 3, 2));
    EXPECT_EQ(rows[1].DataPlatnosci, QDate(2026, 4, 16));
    station->ExecuteDirect(u"XA START 'raty'"_s);
    // The outcome is kept for the failure message and not asserted: whether the apply succeeds or
    // is refused inside XA, nothing may remain after the rollback. XA END has to come before XA
    // ROLLBACK.
    const QString inXa = apply("{FV1}", rows);
    station->ExecuteDirect(u"XA END 'raty'"_s);
    station->ExecuteDirect(u"XA ROLLBACK 'raty'"_s);
    EXPECT_EQ(made(), QString()) << inXa.toStdString();
    EXPECT_EQ(settled("{FV1}"), u"0.0000/2"_s);
}
