// The allocation run on the real server, as a station of the program's own
// account: the month's turnovers and balance sets, the lines the preview
// shows are the lines the server stores (over generated keys), a run again
// replaces its posting, a cancelled preview leaves the earlier one, the
// accounts are made, typed segments are values, two stations leave one
// posting, and the month must lie after the closing date.

#include "ledger/entries/tests/LedgerServerFixture.h"

#include "ledger/allocation/AllocationRun.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <map>
#include <thread>

namespace {

// Sets up a small chart, one template and a fiscal year closed through February, so March is the
// first month that may be allocated. The accounts *|5|01 and *|5|02 are left out on purpose for
// Save to make. The template's C pattern 7-* sums the same keys that B lists one by one, so the
// shares of each A amount add up to that amount.
class AllocationServer : public LedgerServer {
protected:
    void SetUp() override
    {
        LedgerServer::SetUp();
        const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
        for (const QString &sql :
             {QStringLiteral("INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, nazwa, Poziom, dl_potomka, ugrpGUID) VALUES "
                             "('{P4-01}', 2026, '*|4|01', '4-01', 'Koszty A', 2, 0, 'ALL'), "
                             "('{P4-02}', 2026, '*|4|02', '4-02', 'Koszty B', 2, 0, 'ALL'), "
                             "('{P7}', 2026, '*|7', '7', 'Klucze', 1, 2, 'ALL'), "
                             "('{P7-01}', 2026, '*|7|01', '7-01', 'Klucz 1', 2, 0, 'ALL'), "
                             "('{P7-02}', 2026, '*|7|02', '7-02', 'Klucz 2', 2, 0, 'ALL'), "
                             "('{P5}', 2026, '*|5', '5', 'Koszty wg typów', 1, 2, 'ALL'), "
                             "('{P490}', 2026, '*|490', '490', 'Rozliczenie kosztów', 1, 0, 'ALL')"),
              QStringLiteral("UPDATE plankont SET dzieci = 2 WHERE symbol IN ('*|4', '*|7')"),
              QStringLiteral("DELETE FROM wzordekr_alokacje"),
              QStringLiteral("INSERT INTO wzordekr_alokacje (GUID, Symbol, Opis, A_konto, B_konto, C_konto, X_konto, Y_konto, "
                             "A_kwota, B_kwota, C_kwota, rok) VALUES ('{6F9619FF-8B86-D011-B42D-00C04FC964FF}', 'KOSZTY', "
                             "'Rozdzielenie kosztów', '4-%a', '7-%b', '7-*', '5-%b', '490', 0, 0, 0, 2026)"),
              QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('N', 'FK_PLAN_KONT_FK', 2)").arg(auth)})
            conn->ExecuteDirect(sql);
        year.Idn = 2026;
        year.DataBO = QDate(2026, 1, 1);
        year.DataZamkniecia = QDate(2026, 2, 28);
        year.DataBZ = QDate(2026, 12, 31);
    }
    // Month costs of A and keys of B as posted lines of March.
    void turnovers(const std::map<QString, QString> &Amounts)
    {
        // Clears every entry, earlier postings of the run included, so each call starts from the
        // given amounts alone.
        conn->ExecuteDirect(QStringLiteral("DELETE FROM zapisy"));
        int n = 0;
        for (const auto &[konto, kwota] : Amounts) {
            ++n;
            // Each amount is booked on WN of its account and on MA of *|100 under the same
            // document, so the entries balance. *|100 matches none of the template's patterns.
            ownerLine(QStringLiteral("{Z%1}").arg(n), QStringLiteral("{D%1}").arg(n), konto, 1, kwota, QStringLiteral("2026-03-05"));
            ownerLine(QStringLiteral("{Y%1}").arg(n), QStringLiteral("{D%1}").arg(n), QStringLiteral("*|100"), 0, kwota,
                      QStringLiteral("2026-03-05"));
        }
    }
    // The stored lines of the posting, "konto WN|MA kwota" by account and side.
    QString stored(const QString &Key)
    {
        // MA sorts before WN on one account because stronaWN is 0 there. GROUP_CONCAT joins with a
        // bare comma, the same form that shown() builds, so the two strings can be compared
        // directly.
        return probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(konto, IF(stronaWN, ' WN ', ' MA '), kwota) ORDER BY konto, stronaWN) "
                                    "FROM zapisy WHERE idnoper = %1")
                         .arg(conn->QuotedString(Key)));
    }
    static QString shown(const TAllocationResult &R)
    {
        // Adds up lines with the same account and side, because the order and number of the
        // engine's lines is not what is compared here.
        std::map<std::pair<QString, int>, Currency> sums;
        for (const TAllocationLine &l : R.Lines)
            sums[{l.Konto, l.StronaWN}] += l.Kwota;
        QStringList out;
        for (const auto &[key, sum] : sums)
            out << QStringLiteral("%1 %2 %3").arg(key.first, key.second ? QStringLiteral("WN") : QStringLiteral("MA"),
                                                 QString::number(sum.ToDouble(), 'f', 4));
        std::sort(out.begin(), out.end());
        return out.join(u',');
    }
    TFiscalYear year;
    const QString guid = QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
};

}   // namespace

TEST_F(AllocationServer, ThePreviewIsWhatTheServerStoresAndARunAgainReplacesIt)
{
    auto nowak = station(QStringLiteral("N"));
    // The run works on the station's own connection, while entries are set up and checked through
    // the fixture's; what is read back has therefore been committed.
    TAllocationRun run(nowak.get(), year);
    TAllocationTemplate t;
    ASSERT_TRUE(run.ReadTemplate(guid, t));
    turnovers({{QStringLiteral("*|4|01"), QStringLiteral("100")}, {QStringLiteral("*|4|02"), QStringLiteral("50")},
               {QStringLiteral("*|7|01"), QStringLiteral("1")}, {QStringLiteral("*|7|02"), QStringLiteral("3")}});
    // C is 1 + 3 = 4. *|5|01 receives 100 * 1/4 + 50 * 1/4 = 37.50 and *|5|02 receives 75 + 37.50
    // = 112.50, against 150 on *|490.
    TAllocationPreview p = run.Compute(t, 3, 2026);
    EXPECT_EQ(p.Key, QStringLiteral("6F9619FF8B86D011B42D00C04FC964FF32626"));
    EXPECT_EQ(p.Number, QStringLiteral("A3KOSZTY"));
    EXPECT_EQ(p.A.Rows.size(), 2u);
    EXPECT_EQ(p.B.Rows.size(), 2u);
    ASSERT_EQ(p.C.Rows.size(), 1u);
    EXPECT_EQ(shown(p.Result), QStringLiteral("*|490 MA 150.0000,*|5|01 WN 37.5000,*|5|02 WN 112.5000"));
    EXPECT_EQ(run.Save(p), QString());
    EXPECT_EQ(stored(p.Key), QStringLiteral("*|490 MA 150.0000,*|5|01 WN 37.5000,*|5|02 WN 112.5000"));
    // The expected text runs together one distinct number, A3KOSZTY, the last day of March, status
    // 0 and the template's description.
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(COUNT(DISTINCT numer_dok), MIN(numer_dok), MIN(data_dowodu), MIN(status), "
                                   "MIN(opis)) FROM zapisy WHERE idnoper = %1").arg(conn->QuotedString(p.Key))),
              QStringLiteral("1A3KOSZTY2026-03-310Rozdzielenie kosztów"));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM plankont WHERE Rok = 2026 AND symbol IN ('*|5|01', '*|5|02')")),
              QStringLiteral("2"))
        << "the targets were made";

    // Generated keys: what the preview shows is what is stored, and a run
    // again replaces the month's posting.
    QRandomGenerator rnd(195);
    for (int round = 0; round < 6; ++round) {
        // The upper bound is exclusive, so amounts run from 0.01 to 9999.99 and often leave cents
        // to round.
        const auto amount = [&rnd] { return QString::number(rnd.bounded(1, 1000000) / 100.0, 'f', 2); };
        turnovers({{QStringLiteral("*|4|01"), amount()}, {QStringLiteral("*|4|02"), amount()},
                   {QStringLiteral("*|7|01"), amount()}, {QStringLiteral("*|7|02"), amount()}});
        // The earlier run's lines count in the month's turnovers as well.
        conn->ExecuteDirect(QStringLiteral("DELETE FROM zapisy WHERE idnoper = %1").arg(conn->QuotedString(p.Key)));
        p = run.Compute(t, 3, 2026);
        ASSERT_EQ(run.Save(p), QString());
        // The second save meets a posting of the same key, so this step tests replacement and not
        // just writing.
        p = run.Compute(t, 3, 2026);   // sees its own lines now: *|5 and *|490 are not in A or B
        ASSERT_EQ(run.Save(p), QString());
        EXPECT_EQ(stored(p.Key), shown(p.Result)) << round;
        EXPECT_EQ(p.A.Rows.size(), 2u) << round;
        EXPECT_FALSE(p.Result.Lines.empty()) << round;
        // Had the second save added lines instead of replacing them, the count would be twice that
        // of the preview.
        EXPECT_EQ(run.ExistingLines(p.Key), int(p.Result.Lines.size()));
    }

    // A preview not saved leaves the month's posting whole.
    const QString before = stored(p.Key);
    // A new cost in the same month makes a fresh preview differ from the stored posting, which
    // shows that the posting stays because Compute leaves it alone and not because the numbers
    // agree.
    ownerLine(QStringLiteral("{EXTRA}"), QStringLiteral("{DX}"), QStringLiteral("*|4|01"), 1, QStringLiteral("7"),
              QStringLiteral("2026-03-06"));
    const TAllocationPreview unsaved = run.Compute(t, 3, 2026);
    EXPECT_NE(shown(unsaved.Result), before);
    EXPECT_EQ(stored(p.Key), before);
}

TEST_F(AllocationServer, TypedSegmentsAreValuesAndTheMonthMustBeOpen)
{
    auto nowak = station(QStringLiteral("N"));
    TAllocationRun run(nowak.get(), year);
    turnovers({{QStringLiteral("*|4|01"), QStringLiteral("100")}, {QStringLiteral("*|7|01"), QStringLiteral("1")}});
    // One call is enough for all the sets below, since they only read the table.
    run.BuildTurnovers(3, 2026);
    EXPECT_EQ(run.OpenBalanceSet(QStringLiteral("4-01"), {-1, -1, -1, -1, -1}, 0).Rows.size(), 1u);
    // The whole text after the hyphen is bound as the value of segment 2. No account has such a
    // segment, so the set is empty; had it been pasted into the statement, the condition would
    // have been true for every row.
    EXPECT_TRUE(run.OpenBalanceSet(QStringLiteral("4-01' OR '1'='1"), {-1, -1, -1, -1, -1}, 0).Rows.empty());
    EXPECT_TRUE(run.OpenBalanceSet(QStringLiteral("4-01"), {-1, -1, -1, -1, -1}, 1).Rows.empty()) << "no MA turnover";
    EXPECT_EQ(run.OpenBalanceSet(QStringLiteral("*-*"), {-1, -1, -1, -1, -1}, 0).Rows.size(), 1u) << "all summed";
    // *|100 has only MA turnover, so the filter of kind 0 drops it and two groups remain.
    EXPECT_EQ(run.OpenBalanceSet(QStringLiteral("%-%"), {-1, -1, -1, -1, -1}, 0).Rows.size(), 2u) << "4-01 and 7-01";
    EXPECT_FALSE(run.OpenBalanceSet(QString(), {-1, -1, -1, -1, -1}, 0).Open);
    // A turnover table another connection made is not this one's.
    auto other = station(QStringLiteral("N"));
    // Temporary tables are visible only to the session that made them, even for the same user, so
    // two stations can each build temp_obroty under the same name.
    EXPECT_NE(refusal(*other, QStringLiteral("SELECT * FROM temp_obroty")), QString());

    const struct {
        int month, year;
        // February ends on the closing date itself and is refused; December ends exactly on DataBZ
        // and is allowed. January 2027 lies past DataBZ, and month 13 forms no date at all.
        bool open;
    } months[] = {{2, 2026, false}, {3, 2026, true}, {12, 2026, true}, {1, 2027, false}, {13, 2026, false}};
    for (const auto &m : months)
        EXPECT_EQ(run.MonthRefusal(m.month, m.year).isEmpty(), m.open) << m.month << "/" << m.year;
}

TEST_F(AllocationServer, TwoStationsRunningOneTemplateAndMonthLeaveOnePosting)
{
    turnovers({{QStringLiteral("*|4|01"), QStringLiteral("100")}, {QStringLiteral("*|4|02"), QStringLiteral("50")},
               {QStringLiteral("*|7|01"), QStringLiteral("1")}, {QStringLiteral("*|7|02"), QStringLiteral("3")}});
    // Only the first round can create the posting; the later ones have both stations replace an
    // existing one. Lines from earlier rounds don't change the amounts, because *|5 and *|490 are
    // in neither A nor B nor C.
    for (int round = 0; round < 4; ++round) {
        auto a = station(QStringLiteral("N"));
        auto b = station(QStringLiteral("N"));
        TAllocationRun runA(a.get(), year), runB(b.get(), year);
        TAllocationTemplate t;
        ASSERT_TRUE(runA.ReadTemplate(guid, t));
        // Both previews are finished before either thread starts, so the stations compete in Save
        // alone.
        const TAllocationPreview pa = runA.Compute(t, 3, 2026), pb = runB.Compute(t, 3, 2026);
        QString ea, eb;
        // Each thread uses its own connection and writes its own string; the strings are read only
        // after both joins.
        std::thread ta([&] { ea = runA.Save(pa); });
        std::thread tb([&] { eb = runB.Save(pb); });
        ta.join();
        tb.join();
        // Neither station may be refused: the later one has to wait and then replace the posting,
        // not fail on a deadlock.
        EXPECT_EQ(ea + eb, QString());
        // A posting written twice would show every account and side twice in this list.
        EXPECT_EQ(stored(pa.Key), QStringLiteral("*|490 MA 150.0000,*|5|01 WN 37.5000,*|5|02 WN 112.5000")) << round;
    }
}
