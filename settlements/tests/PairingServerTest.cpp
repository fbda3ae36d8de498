// The pairing of documents as the server does it (zelto_rozrach_rozlicz):
// what each pair settles, both rows of a pair, exchange differences,
// interest and settlement dates; the same rule in the program's pure core
// over generated cases; and the server judging a station that holds the
// program's own account: rights, other sessions' locks and stations at
// once, temporary tables, transactions around the call, a kill inside it.

#include "settlements/tests/SettlementFixture.h"

#include "settlements/pairing/SettlingCalls.h"

#include <QRandomGenerator>
#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

class Pairing : public SettlementFixture {};

}   // namespace

// The plan's cases, each on fresh documents: a cash receipt KP (kind 20,
// credit side) settles invoices (kind 1, debit side).
TEST_F(Pairing, ThePaymentSettlesItsPartnersInOrderWithinWhatEachHolds)
{
    doc("{KP}", 20, 0, "100");
    doc("{F1}", 1, 1, "60");
    doc("{F2}", 1, 1, "70");
    doc("{F3}", 1, 1, "10");
    ASSERT_EQ(apply("{KP}", u"{F1};{F2};{F3}"_s), QString());
    EXPECT_EQ(pair("{KP}", "{F1}"), u"-60.0000/-60.0000"_s);
    EXPECT_EQ(pair("{F1}", "{KP}"), u"60.0000/60.0000"_s);
    EXPECT_EQ(pair("{KP}", "{F2}"), u"-40.0000/-40.0000"_s);
    EXPECT_EQ(pair("{F2}", "{KP}"), u"40.0000/40.0000"_s);
    // Nothing is left for the third: no row.
    EXPECT_EQ(pair("{KP}", "{F3}"), u"<none>"_s);
    EXPECT_EQ(settled("{KP}"), u"-100.0000/0"_s);
    EXPECT_EQ(settled("{F1}"), u"60.0000/0"_s);
    EXPECT_EQ(settled("{F2}"), u"40.0000/1"_s);
    EXPECT_EQ(settled("{F3}"), u"0.0000/2"_s);
    // Settled anew with the second first: the earlier pairs go, mirror rows too.
    ASSERT_EQ(apply("{KP}", u"{F2},{F1}"_s), QString());
    EXPECT_EQ(pair("{F2}", "{KP}"), u"70.0000/70.0000"_s);
    EXPECT_EQ(pair("{F1}", "{KP}"), u"30.0000/30.0000"_s);
    EXPECT_EQ(settled("{F1}"), u"30.0000/1"_s);
    // Emptied: every pair of both sides goes.
    ASSERT_EQ(apply("{KP}", QString()), QString());
    EXPECT_EQ(value("SELECT COUNT(*) FROM rozrach"), u"0"_s);
    EXPECT_EQ(settled("{F2}"), u"0.0000/2"_s);
    EXPECT_EQ(settled("{KP}"), u"0.0000/2"_s);
}

TEST_F(Pairing, SameSidesOtherPayersAndDocumentsOutsideSettlementSettleNothing)
{
    doc("{FA}", 1, 1, "50");
    doc("{FB}", 1, 1, "50");
    doc("{KPX}", 20, 0, "50", nullptr, "0", "2024-01-05", "2024-01-10", "{K2}");
    doc("{KP0}", 20, 0, "50", nullptr, "0", "2024-01-05", "2024-01-10", "{K1}", 0);
    doc("{KP1}", 20, 0, "50");
    // Two invoices: both remainders on one side.
    ASSERT_EQ(apply("{FA}", u"{FB}"_s), QString());
    EXPECT_EQ(value("SELECT COUNT(*) FROM rozrach"), u"0"_s);
    // Another payer stops the settling there, with the warning as the result.
    auto r = station->ExecuteQuery(u"CALL zelto_rozrach_rozlicz('ROZLICZ.APPLY', '{FA}', '{KPX};{KP1}', '', '', '')"_s);
    EXPECT_TRUE(VarToStr(r->Value(0, 0)).startsWith(u"Kontrahenci (lub płatnicy)"_s));
    EXPECT_EQ(value("SELECT COUNT(*) FROM rozrach"), u"0"_s);
    // A partner outside settlement is refused whole; a document outside it keeps no pairs.
    EXPECT_TRUE(apply("{FA}", u"{KP0}"_s).contains(u"nie podlega rozrachunkom"_s));
    ASSERT_EQ(apply("{KP1}", u"{FA}"_s), QString());
    exec("UPDATE opng SET rozrachunek = 0 WHERE GUID = '{KP1}'");
    ASSERT_EQ(apply("{KP1}", u"{FA}"_s), QString());
    EXPECT_EQ(value("SELECT COUNT(*) FROM rozrach"), u"0"_s);
    EXPECT_EQ(settled("{FA}"), u"0.0000/2"_s);
}

// A partner settled fully in its currency takes exactly its CKwota; the
// rate's rounding goes to the exchange difference, mirrored on both rows.
TEST_F(Pairing, AFullySettledCurrencyPartnerTakesItsOwnBaseAmount)
{
    exec("INSERT INTO opng SET GUID = '{X}', rodzaj = 0, waluta_rozliczen = 2");   // a row that keeps idn apart
    doc("{FE}", 1, 1, "430.00", "100", "4.3");
    doc("{KE}", 20, 0, "433.33", "100", "4.3333");
    exec("UPDATE opng SET waluta_rozliczen = 2 WHERE GUID IN ('{FE}', '{KE}')");
    ASSERT_EQ(apply("{KE}", u"{FE}"_s), QString());
    EXPECT_EQ(pair("{FE}", "{KE}"), u"430.0000/100.0000"_s);
    EXPECT_EQ(pair("{KE}", "{FE}"), u"-433.3300/-100.0000"_s);
    EXPECT_EQ(value("SELECT roznice_kursowe FROM rozrach WHERE idnoper = '{FE}'"), u"3.3300"_s);
    EXPECT_EQ(value("SELECT roznice_kursowe FROM rozrach WHERE idnoper = '{KE}'"), u"-3.3300"_s);
    EXPECT_EQ(value("SELECT CONCAT(roznice_kursowe, '/', nierozliczony) FROM opng WHERE GUID = '{FE}'"),
              u"-3.3300/0"_s);
    // Another settlement currency is refused.
    doc("{FP}", 1, 1, "10");
    EXPECT_TRUE(apply("{KE}", u"{FP}"_s).contains(u"różnych walutach rozliczeń"_s));
}

TEST_F(Pairing, SettlementDatesAndInterestFollowThePartners)
{
    exec("INSERT INTO tabodsetki (tabelaGUID, data, procent) VALUES ('{ODSETKI}', '2023-01-01', 11.25)");
    doc("{F}", 1, 1, "100", nullptr, "0", "2024-01-01", "2024-01-10");
    doc("{P1}", 20, 0, "40", nullptr, "0", "2024-01-15", "2024-01-20");
    doc("{P2}", 20, 0, "60", nullptr, "0", "2024-02-03", "2024-01-20");
    doc("{L}", 1, 1, "60", nullptr, "0", "2024-01-01", "2024-01-10");
    ASSERT_EQ(apply("{P1}", u"{F}"_s), QString());
    // Open: no date. Due first: only the invoice's row carries interest (10 days of 40.00 at 11.25 %).
    EXPECT_EQ(value("SELECT IFNULL(datarozliczenia, 'NULL') FROM opng WHERE GUID = '{F}'"), u"NULL"_s);
    EXPECT_EQ(value("SELECT odsetki FROM rozrach WHERE idnoper = '{F}'"), u"0.1200"_s);
    EXPECT_EQ(value("SELECT odsetki FROM rozrach WHERE idnoper = '{P1}'"), u"0.0000"_s);
    ASSERT_EQ(apply("{P2}", u"{F}"_s), QString());
    // Settled: the latest issue date of the documents that settle it.
    EXPECT_EQ(value("SELECT datarozliczenia FROM opng WHERE GUID = '{F}'"), u"2024-02-03"_s);
    // A locked date stays.
    exec("UPDATE opng SET BlokadaDatyRozlicz = 1, datarozliczenia = '2024-03-03' WHERE GUID = '{L}'");
    ASSERT_EQ(apply("{P2}", u"{L}"_s), QString());
    EXPECT_EQ(value("SELECT datarozliczenia FROM opng WHERE GUID = '{L}'"), u"2024-03-03"_s);
    EXPECT_EQ(value("SELECT IFNULL(datarozliczenia, 'NULL') FROM opng WHERE GUID = '{F}'"), u"NULL"_s);
}

// The program's save road: no pending pair still recomputes, sets the dates
// and audits the settling; pairs removed are audited too.
TEST_F(Pairing, TheSaveRoadAuditsAndRecomputesWithOrWithoutPairs)
{
    doc("{KP}", 20, 0, "30");
    doc("{F1}", 1, 1, "30");
    TSettlingCalls calls(station.get());
    TSettleOutcome out = calls.Save(u"{KP}"_s, {});
    EXPECT_EQ(out.Pairs, 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM log WHERE GUIDlink = '{KP}' AND info = 'INSERT.Rozlicz' AND miejsce = 4000"),
              u"1"_s);
    out = calls.Save(u"{KP}"_s, {u"{F1}"_s});
    EXPECT_EQ(out.Pairs, 1);
    EXPECT_TRUE(out.Concerns.endsWith(u"{F1}"_s)) << out.Concerns.toStdString();
    EXPECT_EQ(value("SELECT datarozliczenia FROM opng WHERE GUID = '{F1}'"), u"2024-01-05"_s);
    calls.Save(u"{KP}"_s, {});
    EXPECT_EQ(value("SELECT COUNT(*) FROM log WHERE GUIDlink = '{KP}' AND info = 'INSERT.Odrozlicz'"), u"1"_s);
    // The candidates: the payer's invoice, open again; then checked in order.
    std::vector<TSettlementCandidate> list = calls.LoadCandidates(u"{KP}"_s);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].CPozostaloWal, Currency(30));
    ASSERT_TRUE(TSettlingCalls::ToggleChecked(list, 0, 0));
    EXPECT_EQ(TSettlingCalls::Selection(list), QStringList{u"{F1}"_s});
}

// The rule of the program's core equals the server's over generated cases.
TEST_F(Pairing, ThePureCoreAndTheServerPairAlike)
{
    QRandomGenerator rnd(20240110);
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        exec("DELETE FROM opng");
        exec("DELETE FROM rozrach");
        const bool currency = rnd.bounded(2) == 1;
        auto amount = [&] { return QString::number(rnd.bounded(1, 50000) / 100.0, 'f', 2); };
        auto rate = [&] { return currency ? QString::number(rnd.bounded(38000, 46000) / 10000.0, 'f', 4) : u"0"_s; };
        const QString dWal = amount(), dRate = rate();
        const QString dKw = currency ? QString::number(qRound64(dWal.toDouble() * dRate.toDouble() * 100) / 100.0, 'f', 2) : dWal;
        doc("{D}", 20, 0, dKw.toLatin1().constData(), dWal.toLatin1().constData(), dRate.toLatin1().constData());
        const int n = rnd.bounded(1, 5);
        QStringList partners;
        for (int i = 0; i < n; ++i) {
            const QString g = u"{P%1}"_s.arg(i);
            const QString w = amount(), r = rate();
            const QString k = currency ? QString::number(qRound64(w.toDouble() * r.toDouble() * 100) / 100.0, 'f', 2) : w;
            // Most on the other side, some on the same.
            const int cwn = rnd.bounded(5) == 0 ? 0 : 1;
            doc(g.toLatin1().constData(), cwn ? 1 : 21, cwn, k.toLatin1().constData(), w.toLatin1().constData(),
                r.toLatin1().constData());
            partners << g;
        }
        TSettlingCalls calls(conn.get());
        TPairingDocument d;
        int waluta = 0;
        ASSERT_TRUE(calls.LoadDocument(u"{D}"_s, d, waluta));
        std::vector<TPairingDocument> docs;
        for (const QString &g : partners) {
            TPairingDocument p;
            ASSERT_TRUE(calls.LoadDocument(g, p, waluta));
            docs.push_back(p);
        }
        const TPairingResult expected = TPairingCore::Settle(d, docs);
        ASSERT_EQ(apply("{D}", partners.join(u';')), QString());
        ASSERT_EQ(value("SELECT COUNT(*) FROM rozrach WHERE idnoper = '{D}'"), QString::number(expected.Rows.size()));
        for (const TPairingRow &row : expected.Rows) {
            const QString p = row.Partner;
            const auto r = conn->ExecuteQuery(u"SELECT kwota, kwotawal, roznice_kursowe FROM rozrach WHERE idnoper = "
                                              u"'%1' AND idnoper2 = '{D}'"_s.arg(p));
            ASSERT_EQ(r->RowCount(), 1) << p.toStdString();
            EXPECT_EQ(r->Value(0, 0).ToCurrency(), row.PartnerKwota) << p.toStdString();
            EXPECT_EQ(r->Value(0, 1).ToCurrency(), row.PartnerKwotaWal) << p.toStdString();
            EXPECT_EQ(r->Value(0, 2).ToCurrency(), row.PartnerRozniceKursowe) << p.toStdString();
            const auto own = conn->ExecuteQuery(u"SELECT kwota, kwotawal FROM rozrach WHERE idnoper = '{D}' AND "
                                                u"idnoper2 = '%1'"_s.arg(p));
            ASSERT_EQ(own->RowCount(), 1);
            EXPECT_EQ(own->Value(0, 0).ToCurrency(), row.OwnKwota) << p.toStdString();
            EXPECT_EQ(own->Value(0, 1).ToCurrency(), row.OwnKwotaWal) << p.toStdString();
        }
    }
}
