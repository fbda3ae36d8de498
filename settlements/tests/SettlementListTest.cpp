// The receivables and payables list as the server answers its statement:
// the view modes' split at one grosz, the value guard, the ageing buckets
// by the due date, the state as at a date, the row rights, and the
// remaining amounts equal to what the pairing stored, over generated cases.

#include "settlements/tests/SettlementFixture.h"

#include "settlements/state/RozrachunkiStatement.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace {

// Each helper runs the built statement on the server as a derived table, so the tests check the
// rows the SQL returns and not just its text.
class SettlementList : public SettlementFixture {
protected:
    // Starts as an administrator, so the row rights filter nothing until a test turns the flag
    // off. Quote captures the fixture and uses its connection, so the options must not outlive the
    // test.
    TRozrachunkiOptions options(int mode)
    {
        TRozrachunkiOptions o;
        o.ViewMode = mode;
        o.Administrator = true;
        o.Quote = [this](const QString &t) { return conn->QuotedString(t); };
        return o;
    }
    // The GUIDs the statement lists, in key order.
    QStringList listed(const TRozrachunkiOptions &o)
    {
        // The outer ORDER BY makes the result independent of the statement's own order, so whole
        // lists can be compared.
        auto r = conn->ExecuteQuery(u"SELECT GUID FROM ("_s + TRozrachunkiStatement::Build(o) + u") L ORDER BY GUID"_s);
        QStringList guids;
        for (int i = 0; i < r->RowCount(); ++i)
            guids << VarToStr(r->Value(i, 0));
        return guids;
    }
    // A column of one row of the statement.
    QString column(const TRozrachunkiOptions &o, const char *guid, const char *name)
    {
        // The CONCAT with an empty string returns the value as text, so its four decimals are
        // compared too. The name is pasted in as it stands, which lets a caller pass a whole
        // expression. The arg call works on the first literal alone, so percent signs in the
        // statement are left untouched.
        auto r = conn->ExecuteQuery(u"SELECT CONCAT(%1, '') FROM ("_s.arg(QLatin1String(name)) + TRozrachunkiStatement::Build(o) +
                                    u") L WHERE GUID = '%1'"_s.arg(QLatin1String(guid)));
        // The marker tells a row that the view does not list from a listed row with an empty
        // value.
        return r->RowCount() ? VarToStr(r->Value(0, 0)) : u"<none>"_s;
    }
};

}   // namespace

TEST_F(SettlementList, SettledAndUnsettledSplitAtOneGroszUnderTheValueGuard)
{
    // Remainders in currency 0.005, 0.0095 and 0.01 of a currency invoice.
    doc("{A}", 1, 1, "10", "10", "1");
    doc("{B}", 1, 1, "10", "10", "1");
    doc("{C}", 1, 1, "10", "10", "1");
    // The three invoices differ only in this column. With 0.005 and 0.0095 left, {A} and {B} count
    // as settled; with exactly 0.01 left, {C} is still open.
    exec("UPDATE opng SET CRozliczoneWal = 9.995 WHERE GUID = '{A}'");
    exec("UPDATE opng SET CRozliczoneWal = 9.9905 WHERE GUID = '{B}'");
    exec("UPDATE opng SET CRozliczoneWal = 9.99 WHERE GUID = '{C}'");
    // No settlement rate: no remaining value, the buckets keep the amount; a
    // cash document keeps its own.
    doc("{G}", 1, 1, "50", "50", "0", "2024-01-01", "2024-01-01");
    doc("{K}", 20, 0, "25", "25", "0");
    // {G} is listed as settled though nothing was paid: at rate 0 its remaining value is zero,
    // which is below the limit.
    EXPECT_EQ(listed(options(rvSettled)), (QStringList{u"{A}"_s, u"{B}"_s, u"{G}"_s}));
    EXPECT_EQ(listed(options(rvUnsettled)), (QStringList{u"{C}"_s, u"{K}"_s}));
    EXPECT_EQ(column(options(rvAll), "{G}", "CONCAT(CPozostalo, '/', CPozostaloWal)"), u"0.0000/0.0000"_s);
    // The due date 2024-01-01 lies more than 180 days back on a run from 2024-06-30 on, so the
    // last bucket holds the whole 50.
    EXPECT_EQ(column(options(rvAll), "{G}", "CPozostaloP"), u"50.0000"_s);
    // The other side of the account counts as negative, and rate 0 does not zero the amount here
    // as it does for {G}.
    EXPECT_EQ(column(options(rvAll), "{K}", "CPozostalo"), u"-25.0000"_s);
    // The state is 2 when less than a grosz remains and 1 when more does. A zero second argument
    // gives 0, whatever remains.
    EXPECT_EQ(TRozrachunkiStatement::IRozlicz(Currency::FromRaw(9), Currency(1)), 2);
    EXPECT_EQ(TRozrachunkiStatement::IRozlicz(Currency(5), Currency(1)), 1);
    EXPECT_EQ(TRozrachunkiStatement::IRozlicz(Currency(5), Currency()), 0);
}

TEST_F(SettlementList, AgeingBucketsCountDaysOverdueAtTheReferenceDate)
{
    // The due dates sit on the edges of the buckets, seen from 2024-06-30: {N} is 0 days overdue,
    // {B1} 1, {B1E} 30, {B2} 31, {B4} 180 and {P} 181. {N2} falls due only later and shares the
    // bucket of {N}.
    struct Case {
        const char *guid, *due, *bucket;
    } cases[] = {
        {"{N}", "2024-06-30", "CPozostaloN"},  {"{N2}", "2024-07-30", "CPozostaloN"},
        {"{B1}", "2024-06-29", "CPozostalo1"}, {"{B1E}", "2024-05-31", "CPozostalo1"},
        {"{B2}", "2024-05-30", "CPozostalo2"}, {"{B4}", "2024-01-02", "CPozostalo4"},
        {"{P}", "2024-01-01", "CPozostaloP"},
    };
    for (const Case &c : cases)
        doc(c.guid, 1, 1, "10", "10", "1", "2024-01-01", c.due);
    TRozrachunkiOptions o = options(rvAllAsOf);
    o.AsOfDate = QDate(2024, 6, 30);
    o.AsOfDateColumn = u"datawystaw"_s;
    const char *buckets[] = {"CPozostaloN", "CPozostalo0", "CPozostalo1", "CPozostalo2", "CPozostalo3",
                             "CPozostalo4", "CPozostalo5", "CPozostaloP"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.guid);
        // All eight buckets are read for each document, so an amount that showed up in two of
        // them, or in the wrong one, would fail.
        for (const char *b : buckets)
            EXPECT_EQ(column(o, c.guid, b), QString::fromLatin1(b) == QLatin1String(c.bucket) ? u"10.0000"_s : u"0.0000"_s)
                << b;
    }
    // A bucket starts one day after the bound before it: 30 and 60 would give 31-60. Where two
    // neighbouring bounds are equal, as 180 and 180, the bucket holds no days and its caption is
    // empty; the last one is open-ended.
    const std::array<int, 6> bounds = {0, 30, 60, 90, 180, 180};
    EXPECT_EQ(TRozrachunkiStatement::BucketCaption(bounds, 0), QString());
    EXPECT_EQ(TRozrachunkiStatement::BucketCaption(bounds, 1), u"od 1-30"_s);
    EXPECT_EQ(TRozrachunkiStatement::BucketCaption(bounds, 4), u"od 91-180"_s);
    EXPECT_EQ(TRozrachunkiStatement::BucketCaption(bounds, 5), QString());
    EXPECT_EQ(TRozrachunkiStatement::BucketCaption(bounds, 6), u"pow. 180"_s);
}

// As at a date, a payment dated after it does not count; a hostile date
// column name counts as the posting date.
TEST_F(SettlementList, TheStateAsAtADateCountsThePairsDatedUpToIt)
{
    doc("{F}", 1, 1, "100", "100", "1", "2024-01-01", "2024-01-10");
    doc("{P1}", 20, 0, "30", "30", "0", "2024-01-20");
    doc("{P2}", 20, 0, "70", "70", "0", "2024-02-20");
    // An empty string from apply means that the server accepted the pairing; any other text is
    // shown by the failed assertion.
    ASSERT_EQ(apply("{P1}", u"{F}"_s), QString());
    ASSERT_EQ(apply("{P2}", u"{F}"_s), QString());
    TRozrachunkiOptions o = options(rvUnsettledAsOf);
    o.AsOfDateColumn = u"datawystaw"_s;
    o.AsOfDate = QDate(2024, 1, 31);
    // Only the 30 paid on 20 January counts by the 31st, so 70 remains, and the 21 days run from
    // the due date, 10 January, to the reference date.
    EXPECT_EQ(column(o, "{F}", "CONCAT(CRozliczone, '/', CPozostalo, '/', Dni)"), u"30.0000/70.0000/21"_s);
    o.AsOfDate = QDate(2024, 2, 29);
    // By 29 February both payments count, 30 + 70 = 100, so the invoice leaves the unsettled view
    // and the helper finds no row.
    EXPECT_EQ(column(o, "{F}", "CRozliczone"), u"<none>"_s);
    o.ViewMode = rvSettledAsOf;
    EXPECT_EQ(column(o, "{F}", "CRozliczone"), u"100.0000"_s);
    o.AsOfDateColumn = u"datawystaw) OR 1=1 OR (O.datawystaw"_s;
    // The statement is only built here, not run: the check is that the given name does not reach
    // its text.
    EXPECT_TRUE(TRozrachunkiStatement::Build(o).contains(u"O.datadekretacji <="_s));
    EXPECT_FALSE(TRozrachunkiStatement::Build(o).contains(u"1=1"_s));
    // At present it is settled, on the day of its last payment.
    EXPECT_EQ(listed(options(rvSettled)), (QStringList{u"{F}"_s, u"{P1}"_s, u"{P2}"_s}));
    // From 10 January to the last payment on 20 February is 41 days. The count stops there, so the
    // result does not depend on the day of the run.
    EXPECT_EQ(column(options(rvAll), "{F}", "Dni"), u"41"_s);
}

TEST_F(SettlementList, APersonSeesTheRowsOfHisGroupsAndTheAccountFilterIsText)
{
    doc("{MINE}", 1, 1, "10");
    doc("{THEIRS}", 1, 1, "10");
    doc("{ANY}", 1, 1, "10");
    // {ANY} is given no group, and such a row is listed for everyone.
    exec("UPDATE opng SET ugrpGUID = '{G1}' WHERE GUID = '{MINE}'");
    exec("UPDATE opng SET ugrpGUID = '{G2}' WHERE GUID = '{THEIRS}'");
    // The membership of groups is kept in a second database, named after the main one with the
    // suffix _auth.
    exec(u"INSERT INTO `%1_auth`.grupy_osob (osobaGUID, grupaGUID) VALUES ('E', '{G1}')"_s.arg(Db().Name()));
    TRozrachunkiOptions o = options(rvAll);
    o.Administrator = false;
    o.PersonGUID = u"E"_s;
    EXPECT_EQ(listed(o), (QStringList{u"{ANY}"_s, u"{MINE}"_s}));
    // Quoted as text, this value names no person with a group, so only the row without a group
    // remains.
    o.PersonGUID = u"x' OR '1'='1"_s;
    EXPECT_EQ(listed(o), QStringList{u"{ANY}"_s});
    o.Administrator = true;
    // The text also holds %2, which a later arg call on the finished statement would take for a
    // placeholder. As plain text it matches no account, so even an administrator gets no rows.
    o.Account = u"%' OR 1=1 -- %2"_s;
    EXPECT_EQ(listed(o), QStringList());
}

// What the list shows remaining is what the pairs left, over generated cases.
TEST_F(SettlementList, RemainingAmountsEqualWhatThePairingStored)
{
    // The fixed seed gives the same amounts and choices on each run, so a failure can be repeated.
    QRandomGenerator rnd(7);
    QStringList invoices;
    for (int i = 0; i < 12; ++i) {
        const QString g = u"{F%1}"_s.arg(i, 2, 10, QLatin1Char('0'));
        // The upper bound is exclusive, so the amounts run from 1.00 to 899.99.
        const QByteArray a = QString::number(rnd.bounded(100, 90000) / 100.0, 'f', 2).toLatin1();
        doc(g.toLatin1().constData(), 1, 1, a.constData(), a.constData(), "1");
        invoices << g;
    }
    for (int i = 0; i < 6; ++i) {
        const QString g = u"{P%1}"_s.arg(i);
        const QByteArray a = QString::number(rnd.bounded(100, 150000) / 100.0, 'f', 2).toLatin1();
        doc(g.toLatin1().constData(), 20, 0, a.constData());
        QStringList chosen;
        // The same invoice can be drawn twice for one payment, or after an earlier payment has
        // already settled it; the pairing must accept both.
        for (int k = 0; k < 4; ++k)
            chosen << invoices[rnd.bounded(invoices.size())];
        ASSERT_EQ(apply(g.toLatin1().constData(), chosen.join(u';')), QString());
    }
    // The expected values come straight from the stored pairs: the signed amount less the sum of
    // the document's pairs, with IFNULL giving 0 for a document without any.
    auto r = conn->ExecuteQuery(u"SELECT L.GUID, L.CPozostalo, L.CRozliczone, "
                                u"IF(O.CWN, O.CKwota, -O.CKwota) - IFNULL((SELECT SUM(kwota) FROM rozrach R WHERE "
                                u"R.idnoper = O.GUID), 0), IFNULL((SELECT SUM(kwota) FROM rozrach R WHERE R.idnoper = O.GUID), 0) "
                                u"FROM ("_s + TRozrachunkiStatement::Build(options(rvAll)) + u") L JOIN opng O ON O.GUID = L.GUID"_s);
    // Twelve invoices and six payments. Without this check an empty result would skip the loop and
    // pass.
    ASSERT_EQ(r->RowCount(), 18);
    for (int i = 0; i < r->RowCount(); ++i) {
        SCOPED_TRACE(VarToStr(r->Value(i, 0)).toStdString());
        EXPECT_EQ(r->Value(i, 1).ToCurrency(), r->Value(i, 3).ToCurrency());
        EXPECT_EQ(r->Value(i, 2).ToCurrency(), r->Value(i, 4).ToCurrency());
    }
}
