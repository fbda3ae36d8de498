// The server-side settling over the session's candidate table: what the
// server counts for each chosen row equals the pairing rule's share over
// generated cases and is what the settlement then stores; cancelling
// leaves the pairs as they were; a forged table settles nothing the
// settlement routine would refuse.

#include "settlements/tests/SettlementFixture.h"

#include "settlements/pairing/SettlingCalls.h"
#include "settlements/serverdialog/ServerSettlement.h"

#include <QRandomGenerator>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

class ServerSettlement : public SettlementFixture {
protected:
    // "GUID:checked:lp:share" of the station's candidate rows, by GUID.
    QStringList rows()
    {
        auto r = station->ExecuteQuery(u"SELECT CONCAT(GUID, ':', checked, ':', lp, ':', C_UdzialWal_dla_DokRozl) "
                                       u"FROM t_cdsNieRozlicz ORDER BY GUID"_s);
        QStringList out;
        for (int i = 0; i < r->RowCount(); ++i)
            out << VarToStr(r->Value(i, 0));
        return out;
    }
    QString pairs()
    {
        return value("SELECT IFNULL(GROUP_CONCAT(CONCAT(idnoper, '>', idnoper2, '=', kwotawal) ORDER BY idnoper, idnoper2), '') FROM rozrach");
    }
};

}   // namespace

TEST_F(ServerSettlement, TheTableListsTheCandidatesAndKeepsTheChosenInOrder)
{
    doc("{KP}", 20, 0, "100");
    doc("{F1}", 1, 1, "60", "60", "1", "2024-01-02", "2024-01-09");
    doc("{F2}", 1, 1, "70", "70", "1", "2024-01-03", "2024-01-10");
    doc("{F3}", 1, 1, "10", "10", "1", "2024-01-03", "2024-01-11");
    doc("{HID}", 1, 1, "10", "10", "1");
    doc("{EUR}", 1, 1, "10", "10", "4.5");
    doc("{OTHER}", 1, 1, "10", "10", "1", "2024-01-02", "2024-01-09", "{K2}");
    doc("{KP2}", 20, 0, "5");
    exec("UPDATE opng SET ugrpGUID = '{G9}' WHERE GUID = '{HID}'");
    exec("UPDATE opng SET waluta_rozliczen = 2 WHERE GUID = '{EUR}'");
    ASSERT_EQ(apply("{KP}", u"{F2}"_s), QString());
    const TServerSettlement s(station.get(), u"{KP}"_s);
    s.Init();
    // The document itself, the other payer's, the same side's and the hidden one are never listed.
    EXPECT_EQ(rows(), (QStringList{u"{EUR}:0:0:0.0000"_s, u"{F1}:0:0:0.0000"_s, u"{F2}:1:1:70.0000"_s,
                                   u"{F3}:0:0:0.0000"_s}));
    s.SetChecked(u"{F3}"_s, true);
    s.SetChecked(u"{F1}"_s, true);
    s.SetChecked(u"{EUR}"_s, true);   // another settlement currency: refused
    EXPECT_EQ(rows(), (QStringList{u"{EUR}:0:0:0.0000"_s, u"{F1}:1:3:20.0000"_s, u"{F2}:1:1:70.0000"_s,
                                   u"{F3}:1:2:10.0000"_s}));
    EXPECT_FALSE(s.Move(u"{F2}"_s, true));
    EXPECT_FALSE(s.Move(u"{F1}"_s, false));
    EXPECT_TRUE(s.Move(u"{F1}"_s, true));
    EXPECT_EQ(rows(), (QStringList{u"{EUR}:0:0:0.0000"_s, u"{F1}:1:2:30.0000"_s, u"{F2}:1:1:70.0000"_s,
                                   u"{F3}:1:3:0.0000"_s}));
    auto info = station->ExecuteQuery(s.InfoSQL());
    ASSERT_EQ(info->RowCount(), 1);
    EXPECT_EQ(info->Value(0, info->IndexOf(u"CRozliczoneWal"_s)).ToCurrency(), Currency(100));
    EXPECT_EQ(info->Value(0, info->IndexOf(u"CPozostaloWal"_s)).ToCurrency(), Currency(0));

    // Cancelling: the table goes, the pairs stay as they were.
    const QString before = pairs();
    s.Clear();
    s.Clear();
    EXPECT_EQ(pairs(), before);
    EXPECT_THROW(station->ExecuteQuery(u"SELECT * FROM t_cdsNieRozlicz"_s), std::exception);
    // Apply without a table is refused and changes nothing.
    EXPECT_THROW(s.Apply(), std::exception);
    EXPECT_EQ(pairs(), before);

    s.Init();
    s.SetChecked(u"{F1}"_s, true);
    Currency total;
    const TServerAnswer answer = s.Apply(&total);
    EXPECT_EQ(answer.Count(), 2);
    EXPECT_EQ(total, Currency(100));
    EXPECT_EQ(pair("{KP}", "{F2}"), u"-70.0000/-70.0000"_s);
    EXPECT_EQ(pair("{KP}", "{F1}"), u"-30.0000/-30.0000"_s);
    EXPECT_EQ(settled("{F1}"), u"30.0000/1"_s);
    s.Clear();
}

// A table the session wrote itself settles only what the settlement routine allows.
TEST_F(ServerSettlement, AForgedTableIsJudgedByTheSettlementRoutine)
{
    doc("{KP}", 20, 0, "100");
    doc("{F1}", 1, 1, "60", "60", "1");
    doc("{OTHER}", 1, 1, "10", "10", "1", "2024-01-02", "2024-01-09", "{K2}");
    doc("{HID}", 1, 1, "10", "10", "1");
    exec("UPDATE opng SET ugrpGUID = '{G9}' WHERE GUID = '{HID}'");
    const TServerSettlement s(station.get(), u"{KP}"_s);
    for (const char *forged : {"{HID}", "{OTHER}", "x'); DELETE FROM rozrach; --"}) {
        SCOPED_TRACE(forged);
        s.Init();
        station->ExecuteDirect(u"INSERT INTO t_cdsNieRozlicz (GUID, GUID_rozliczany, checked, lp, platnikGUID) "
                               u"VALUES (%1, '{KP}', 1, 1, '{K1}')"_s.arg(station->QuotedString(QString::fromLatin1(forged))));
        try {
            const TServerAnswer a = s.Apply();
            EXPECT_FALSE(a.Message().isEmpty());
        } catch (const std::exception &) {
        }
        EXPECT_EQ(pairs(), QString());
        s.Clear();
    }
    // A document the person may not see is not settled through the table either.
    const TServerSettlement hidden(station.get(), u"{HID}"_s);
    EXPECT_THROW(hidden.Init(), std::exception);
    // Inside the caller's transaction the settlement is one unit: rolled back with it.
    s.Init();
    s.SetChecked(u"{F1}"_s, true);
    station->ExecuteDirect(u"START TRANSACTION"_s);
    s.Apply();
    station->ExecuteDirect(u"ROLLBACK"_s);
    EXPECT_EQ(pairs(), QString());
    s.Clear();
}

// What the server counts for each chosen row is the pairing rule's share, over generated cases.
TEST_F(ServerSettlement, TheSharesEqualThePairingRuleAndTheStoredPairs)
{
    QRandomGenerator rnd(5);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        exec("DELETE FROM opng");
        exec("DELETE FROM rozrach");
        const QByteArray paid = QString::number(rnd.bounded(100, 200000) / 100.0, 'f', 2).toLatin1();
        doc("{KP}", 20, 0, paid.constData());
        QStringList partners;
        for (int i = 0; i < 6; ++i) {
            const QString g = u"{F%1}"_s.arg(i);
            const QByteArray a = QString::number(rnd.bounded(100, 90000) / 100.0, 'f', 2).toLatin1();
            doc(g.toLatin1().constData(), 1, 1, a.constData(), a.constData(), "1");
            partners << g;
        }
        // Some are partly settled by another payment first.
        doc("{KP0}", 20, 0, "150");
        ASSERT_EQ(apply("{KP0}", partners[size_t(rnd.bounded(6))] + u';' + partners[size_t(rnd.bounded(6))]), QString());

        const TServerSettlement s(station.get(), u"{KP}"_s);
        s.Init();
        QStringList chosen;
        for (int k = 0; k < 4; ++k) {
            const QString g = partners[size_t(rnd.bounded(6))];
            if (!chosen.contains(g)) {
                s.SetChecked(g, true);
                chosen << g;
            }
        }
        TSettlingCalls calls(station.get());
        TPairingDocument d;
        int waluta = 0;
        ASSERT_TRUE(calls.LoadDocument(u"{KP}"_s, d, waluta));
        std::vector<TSettlementCandidate> list = calls.LoadCandidates(u"{KP}"_s);
        for (const QString &g : chosen)
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i].GUID == g)
                    TSettlingCalls::ToggleChecked(list, i, waluta);
        const TPairingResult rule = TSettlingCalls::Preview(d, list);
        QStringList expected;
        for (const QString &g : chosen) {
            Currency amount;
            for (const TPairingRow &r : rule.Rows)
                if (r.Partner == g)
                    amount = r.Amount;
            expected << g + u'=' + QString::number(amount.Raw());
        }
        QStringList onStation;
        for (const QString &g : chosen) {
            auto r = station->ExecuteQuery(
                u"SELECT C_UdzialWal_dla_DokRozl FROM t_cdsNieRozlicz WHERE GUID = %1"_s.arg(station->QuotedString(g)));
            onStation << g + u'=' + QString::number(r->Value(0, 0).ToCurrency().Raw());
        }
        EXPECT_EQ(onStation, expected);
        s.Apply();
        QStringList stored;
        for (const QString &g : chosen) {
            auto r = station->ExecuteQuery(u"SELECT IFNULL(SUM(ABS(kwotawal)), 0) FROM rozrach WHERE idnoper = '{KP}' AND "
                                           u"idnoper2 = %1"_s.arg(station->QuotedString(g)));
            stored << g + u'=' + QString::number(r->Value(0, 0).ToCurrency().Raw());
        }
        EXPECT_EQ(stored, expected);
        s.Clear();
    }
}

// The candidate table is the session's own: another station neither sees nor
// settles through it; two stations settling one invoice at once through
// their tables settle it once.
TEST_F(ServerSettlement, AnotherSessionsTableIsNotSeenAndStationsAtOnceSettleOnce)
{
    doc("{KP}", 20, 0, "100");
    doc("{KP2}", 20, 0, "100");
    doc("{F1}", 1, 1, "100", "100", "1");
    auto other = account->Connect("E", "ewa");
    const TServerSettlement mine(station.get(), u"{KP}"_s);
    mine.Init();
    mine.SetChecked(u"{F1}"_s, true);
    const TServerSettlement theirs(other.get(), u"{KP}"_s);
    EXPECT_THROW(theirs.Apply(), std::exception);
    EXPECT_EQ(pairs(), QString());
    mine.Clear();

    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        exec("DELETE FROM rozrach");
        exec("UPDATE opng SET CRozliczone = 0, CRozliczoneWal = 0, nierozliczony = 2");
        const TServerSettlement a(station.get(), u"{KP}"_s);
        const TServerSettlement b(other.get(), u"{KP2}"_s);
        a.Init();
        b.Init();
        a.SetChecked(u"{F1}"_s, true);
        b.SetChecked(u"{F1}"_s, true);
        QString ea, eb;
        std::thread t1([&] {
            try {
                a.Apply();
            } catch (const std::exception &e) {
                ea = QString::fromUtf8(e.what());
            }
        });
        std::thread t2([&] {
            try {
                b.Apply();
            } catch (const std::exception &e) {
                eb = QString::fromUtf8(e.what());
            }
        });
        t1.join();
        t2.join();
        EXPECT_EQ(ea, QString());
        EXPECT_EQ(eb, QString());
        EXPECT_EQ(settled("{F1}"), u"100.0000/0"_s);
        EXPECT_EQ(value("SELECT SUM(ABS(kwota)) FROM rozrach WHERE idnoper = '{F1}'"), u"100.0000"_s);
        a.Clear();
        b.Clear();
    }
}
