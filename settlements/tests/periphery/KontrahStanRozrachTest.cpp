// The settlement state of a counterparty: what the server lists for its
// payer equals the settlements list's unsettled view of that payer over
// generated pairings, rows of others' groups and of other payers stay out,
// and the page reads the server only for a new counterparty.

#include "settlements/tests/SettlementFixture.h"

#include "settlements/counterparty/KontrahStanRozrach.h"
#include "settlements/state/RozrachunkiStatement.h"
#include "settlements/windows/counterparty/FRKontrah_Stan_Rozrach.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"

#include <QLabel>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace {

// A money value exactly, as its raw fixed-point number ("-20.00" is -200000).
QString money(const Variant &v) { return QString::number(v.ToCurrency().Raw()); }

// Sets up a payer, its branch and an unrelated counterparty, then reads the settlement state in
// three ways: through the document and summary queries, through the settlements list's own
// statement, and through the frame. The helpers turn rows into plain "key=value" strings, so that
// a whole answer, including its order, is checked in one comparison. Amounts are compared as raw
// fixed-point numbers, which leaves no room for rounding or formatting.
class KontrahSettlementState : public SettlementFixture {
protected:
    void SetUp() override
    {
        SettlementFixture::SetUp();
        exec("DELETE FROM kontrah WHERE GUID IN ('{K1}', '{K1B}', '{K2}')");
        exec("INSERT INTO kontrah SET GUID = '{K1}', symbol = 'K1', nazwa = 'Płatnik', PlatnikGUID = ''");
        // A branch whose payer is K1: its page shows the payer's documents.
        exec("INSERT INTO kontrah SET GUID = '{K1B}', symbol = 'K1B', nazwa = 'Oddział', PlatnikGUID = '{K1}'");
        exec("INSERT INTO kontrah SET GUID = '{K2}', symbol = 'K2', nazwa = 'Inny', PlatnikGUID = ''");
    }
    // "GUID=CPozostalo" of every row the station is answered, in order.
    QStringList documents(const char *kontr, TSQLConnection *on = nullptr)
    {
        // The statement is built for the same connection that runs it; without an argument that is
        // station.
        TSQLConnection *c = on ? on : station.get();
        auto r = c->ExecuteQuery(KontrahStanRozrach::DocumentsSQL(c, QString::fromLatin1(kontr)));
        QStringList out;
        for (int i = 0; i < r->RowCount(); ++i)
            out << VarToStr(r->Value(i, r->IndexOf(u"GUID"_s))) + u'=' +
                       money(r->Value(i, r->IndexOf(u"CPozostalo"_s)));
        return out;
    }
    QStringList summary(const char *kontr)
    {
        // Columns are read by position, label first and value second, and the lines keep the
        // server's order.
        auto r = station->ExecuteQuery(KontrahStanRozrach::SummarySQL(station.get(), QString::fromLatin1(kontr)));
        QStringList out;
        for (int i = 0; i < r->RowCount(); ++i)
            out << VarToStr(r->Value(i, 0)) + u'=' + VarToStr(r->Value(i, 1));
        return out;
    }
};

}   // namespace

TEST_F(KontrahSettlementState, TheServerListsThePayersOpenDocumentsThePersonSees)
{
    doc("{F1}", 1, 1, "100", "100", "1", "2024-01-02", "2024-01-09");
    doc("{F2}", 1, 1, "50", "50", "1", "2024-01-03", "2024-01-20");
    // An open document on the credit side: it is listed with a negative remainder, -20.00, and
    // counts as a liability in the summary.
    doc("{KOR}", 20, 0, "20", "20", "1", "2024-01-04", "2024-01-05");
    doc("{PAID}", 1, 1, "30", "30", "1");
    doc("{KP}", 20, 0, "30");
    doc("{OTHER}", 1, 1, "70", "70", "1", "2024-01-02", "2024-01-09", "{K2}");
    doc("{HIDDEN}", 1, 1, "80", "80", "1");
    doc("{MINE}", 1, 1, "90", "90", "1", "2024-01-02", "2024-01-30");
    doc("{GONE}", 1, 1, "10", "10", "1");
    exec("UPDATE opng SET deleted = 1 WHERE GUID = '{GONE}'");
    // {HIDDEN} goes to a group the person is not in, while {MINE} goes to {G1}, which the insert
    // below gives to person E; only the second may be listed.
    exec("UPDATE opng SET ugrpGUID = '{G2}' WHERE GUID = '{HIDDEN}'");
    exec("UPDATE opng SET ugrpGUID = '{G1}' WHERE GUID = '{MINE}'");
    exec(u"INSERT INTO `%1_auth`.grupy_osob (osobaGUID, grupaGUID) VALUES ('E', '{G1}')"_s.arg(Db().Name()));
    // The 30 of {KP} covers the 30 of {PAID} in full, so neither has a remainder and both drop out
    // of the list.
    ASSERT_EQ(apply("{KP}", u"{PAID}"_s), QString());

    // The order follows the payment dates: 5, 9, 20 and 30 January.
    const QStringList expected{u"{KOR}=-200000"_s, u"{F1}=1000000"_s, u"{F2}=500000"_s, u"{MINE}=900000"_s};
    EXPECT_EQ(documents("{K1}"), expected);
    // The branch has no documents of its own; it gets the same rows because its PlatnikGUID names
    // {K1}.
    EXPECT_EQ(documents("{K1B}"), expected);
    EXPECT_EQ(documents("{K2}"), QStringList{u"{OTHER}=700000"_s});
    // An empty key, an unknown one and one containing quotes must each give an empty list, not an
    // error and not somebody else's rows.
    for (const char *none : {"", "{NOBODY}", "x' OR '1'='1"})
        EXPECT_EQ(documents(none), QStringList()) << none;
    const QStringList lines = summary("{K1}");
    ASSERT_EQ(lines.size(), 5);
    // The receivables are 100 + 50 + 90 = 240, the liability is 20, and the balance is 240 - 20 =
    // 220.
    EXPECT_EQ(lines[0], u"Należności=240,00"_s);
    EXPECT_EQ(lines[1], u"Zobowiązania=20,00"_s);
    EXPECT_EQ(lines[2], u"Saldo=220,00"_s);
    // The delay grows with today's date, so only its label can be fixed here.
    EXPECT_TRUE(lines[4].startsWith(u"Największe opóźnienie="_s));
    // A temporary table of the routine's working name is the caller's own and is replaced.
    station->ExecuteDirect(u"CREATE TEMPORARY TABLE _rozrach_kontrah_stan (GUID CHAR(38))"_s);
    // If the routine kept using the caller's table, {FAKE} would turn up in the answer or the
    // missing columns would make it fail.
    station->ExecuteDirect(u"INSERT INTO _rozrach_kontrah_stan VALUES ('{FAKE}')"_s);
    EXPECT_EQ(documents("{K1}"), expected);
}

// The page and the settlements list's unsettled view of the payer agree, over generated pairings.
TEST_F(KontrahSettlementState, ThePageEqualsTheListsUnsettledViewOfThePayer)
{
    // The fixed seed gives the same amounts and pairings on every run, so a failure can be
    // repeated.
    QRandomGenerator rnd(11);
    QStringList invoices;
    for (int i = 0; i < 10; ++i) {
        const QString g = u"{F%1}"_s.arg(i, 2, 10, QLatin1Char('0'));
        // Whole hundredths from 1.00 to 899.99, written with a point as the SQL needs.
        const QByteArray a = QString::number(rnd.bounded(100, 90000) / 100.0, 'f', 2).toLatin1();
        doc(g.toLatin1().constData(), 1, 1, a.constData(), a.constData(), "1");
        invoices << g;
    }
    for (int i = 0; i < 5; ++i) {
        const QString g = u"{P%1}"_s.arg(i);
        const QByteArray a = QString::number(rnd.bounded(100, 120000) / 100.0, 'f', 2).toLatin1();
        doc(g.toLatin1().constData(), 20, 0, a.constData());
        // A payment of up to 1199.99 is spread over two picks that may be the same invoice, so
        // full, partial and excess cover can all arise.
        ASSERT_EQ(apply(g.toLatin1().constData(),
                        invoices[rnd.bounded(invoices.size())] + u';' + invoices[rnd.bounded(invoices.size())]),
                  QString());
    }
    TRozrachunkiOptions o;
    o.ViewMode = rvUnsettled;
    o.Administrator = true;
    // Narrows the list to the payer whose page is compared; without it the list would not be
    // limited to {K1}.
    o.PayerGUID = u"{K1}"_s;
    o.Quote = [this](const QString &t) { return conn->QuotedString(t); };
    auto list = conn->ExecuteQuery(u"SELECT GUID, CPozostalo FROM ("_s + TRozrachunkiStatement::Build(o) + u") L"_s);
    QStringList fromList;
    for (int i = 0; i < list->RowCount(); ++i)
        fromList << VarToStr(list->Value(i, 0)) + u'=' + money(list->Value(i, 1));
    QStringList fromPage = documents("{K1}");
    // Only the contents have to agree, not the order in which the two queries return them.
    fromList.sort();
    fromPage.sort();
    // Two empty lists would be equal as well, so the comparison needs at least one open document.
    EXPECT_FALSE(fromPage.isEmpty());
    EXPECT_EQ(fromPage, fromList);
}

TEST_F(KontrahSettlementState, TheFrameReadsOncePerCounterparty)
{
    LogProgramSession();
    doc("{F1}", 1, 1, "1234.56", "1234.56", "1", "2024-01-02", "2024-01-09");
    doc("{F2}", 1, 1, "100", "100", "1", "2024-01-02", "2024-01-19");
    exec("UPDATE opng SET nrdokfin = CONCAT('FV ', RIGHT(GUID, 3), '/2024'), opis = 'Towary według zamówienia „Żuraw”'");
    TFRKontrah_Stan_Rozrach frame;
    frame.SetKontrahGUID(u"{K1}"_s);
    // The same key again must not cause a second read, so Loads stays at 1.
    frame.SetKontrahGUID(u"{K1}"_s);
    EXPECT_EQ(frame.Loads, 1);
    ASSERT_NE(frame.cdsRozrach(), nullptr);
    EXPECT_EQ(frame.cdsRozrach()->RecordCount(), 2);
    // 1234.56 + 100 = 1334.56; the text is searched from the hundreds on, which leaves the
    // thousands separator open.
    EXPECT_TRUE(frame.Footer->text().contains(u"334,56"_s)) << frame.Footer->text().toStdString();
    // The longest delay belongs to the earlier payment date, 9 January, and is counted up to today
    // just as the test does.
    EXPECT_TRUE(frame.Footer->text().endsWith(u"Maks: "_s + QString::number(QDate(2024, 1, 9).daysTo(QDate::currentDate()))));
    // Clearing the key counts as a new counterparty: Loads rises to 2, and the dataset remains but
    // has no rows.
    frame.SetKontrahGUID(QString());
    EXPECT_EQ(frame.Loads, 2);
    EXPECT_EQ(frame.cdsRozrach()->RecordCount(), 0);
    EXPECT_EQ(frame.Footer->text(), TFRKontrah_Stan_Rozrach::EmptyText);

}
