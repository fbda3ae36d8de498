// The balances and turnovers statement and the cumulative journal against
// the real server: each statement's figures equal the sums read straight
// from the lines, over generated postings, and the edge cases of the
// balances (the side of a balance, BO outside the period's turnovers, the
// merged levels, the split by a category column) and of the journal (the
// carried-forward totals, the chart of the line's own year).

#include "ledger/entries/ShellDziennikNarast.h"
#include "ledger/entries/ShellSaldaObrotyStandard.h"
#include "ledger/entries/tests/LedgerServerFixture.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"

#include <QRandomGenerator>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {
// Adds account 2 with two children to the base chart. Lines refer to an account by its symbol,
// "*|2|01", while the statement's konto shows symbol_fmt, "2-01". Only 2-02 belongs to a group of
// its own, G-X, which the test of a person's rights relies on.
class Statements : public LedgerServer {
protected:
    void SetUp() override
    {
        LedgerServer::SetUp();
        conn->ExecuteDirect(u"INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, nazwa, Poziom, dl_potomka, ugrpGUID) VALUES "
                            "('{P2}', 2026, '*|2', '2', 'Rozrachunki', 1, 2, 'ALL'), "
                            "('{P2-01}', 2026, '*|2|01', '2-01', 'Odbiorca A', 2, 0, 'ALL'), "
                            "('{P2-02}', 2026, '*|2|02', '2-02', 'Odbiorca B', 2, 0, 'G-X')"_s);
    }
    // Gives the named columns of one account's row, separated by spaces. An account without a row
    // gives "(brak)" instead of the figures of whichever row the cursor stood on, so a test can
    // also expect its absence.
    QString row(TDataSet *ds, const QString &konto, const char *columns)
    {
        if (!ds->Locate(u"konto"_s, Variant(konto)))
            return u"(brak)"_s;
        QStringList out;
        for (const QString &c : QString::fromLatin1(columns).split(u' '))
            out << ds->FieldByName(c)->AsCurrency().ToString();
        return out.join(u' ');
    }
};
}   // namespace

TEST_F(Statements, BalancesTakeTheirSideAndBOStaysOutOfThePeriod)
{
    // Account 2-01 has 100 WN and 30 MA, so its balance is 70 on WN. Account 2-02 has 50 on both
    // sides, the tie that leaves both balances at 0.
    ownerLine(u"{A1}"_s, u"{A}"_s, u"*|2|01"_s, 1, u"100"_s, u"2026-03-05"_s);
    ownerLine(u"{A2}"_s, u"{B}"_s, u"*|2|01"_s, 0, u"30"_s, u"2026-03-06"_s);
    ownerLine(u"{B1}"_s, u"{C}"_s, u"*|2|02"_s, 1, u"50"_s, u"2026-03-05"_s);
    ownerLine(u"{B2}"_s, u"{D}"_s, u"*|2|02"_s, 0, u"50"_s, u"2026-03-05"_s);
    // The last argument, 1, makes this a BO line. With the 100 WN of February the account's
    // balance is 100 - 30 = 70, although neither line falls in March.
    ownerLine(u"{C1}"_s, u"{E}"_s, u"*|100"_s, 0, u"30"_s, u"2026-01-01"_s, 1, 1);
    ownerLine(u"{C2}"_s, u"{F}"_s, u"*|100"_s, 1, u"100"_s, u"2026-02-10"_s);
    TShellSaldaObrotyStandard s(conn.get());
    s.Year = 2026;
    s.Options.From = QDate(2026, 3, 1);
    s.Options.To = QDate(2026, 3, 31);
    s.Options.Depth = 2;
    s.Build();
    TDataSet *ds = s.GetDataSet();
    const char *cols = "SALDO_WN SALDO_MA OBR_OKR_WN OBR_OKR_MA BO_WN BO_MA OBR_OKR_WN_01 OBR_OKR_MA_01 OBR_NAR_WN OBR_NAR_MA";
    EXPECT_EQ(row(ds, u"2-01"_s, cols), u"70 0 100 30 0 0 0 0 100 30"_s);
    EXPECT_EQ(row(ds, u"2-02"_s, cols), u"0 0 50 50 0 0 0 0 50 50"_s) << "a tie falls to MA as 0";
    // BO counts in the balance, never in the period's or the months' turnovers;
    // February's line only in the cumulative ones.
    EXPECT_EQ(row(ds, u"100"_s, cols), u"70 0 0 0 0 30 0 0 100 30"_s);
    // Kind 1 to depth 2: the total row, the level-1 and the level-2 accounts, each once.
    s.Options.Kind = 1;
    s.Build();
    QStringList accounts;
    // The total row has no account, so its NULL is given a name before the list is compared.
    // Sorting takes the order of the rows out of the check.
    for (ds->First(); !ds->Eof(); ds->Next())
        accounts << (ds->FieldByName(u"konto"_s)->IsNull() ? u"(razem)"_s : ds->FieldByName(u"konto"_s)->AsString());
    accounts.sort();
    EXPECT_EQ(accounts.join(u' '), u"(razem) 100 2 2-01 2-02"_s);
    // A person outside the group of 2-02 does not see its lines.
    s.Options.Kind = 0;
    // The account's row is missing altogether for this person rather than shown with zeros, while
    // 2-01, in the group ALL, keeps its balance.
    s.PersonGUID = u"W"_s;
    s.Build();
    EXPECT_EQ(row(ds, u"2-02"_s, "SALDO_WN"), u"(brak)"_s);
    EXPECT_EQ(row(ds, u"2-01"_s, "SALDO_WN"), u"70"_s);
}

TEST_F(Statements, ACategoryColumnSplitsAnAccountsRow)
{
    ownerLine(u"{A1}"_s, u"{A}"_s, u"*|2|01"_s, 1, u"100"_s, u"2026-03-05"_s);
    ownerLine(u"{A2}"_s, u"{B}"_s, u"*|2|01"_s, 1, u"40"_s, u"2026-03-06"_s);
    // Only the second line gets a category, so the account's 140 splits into 100 under 0, the
    // value read where none was set, and 40 under 7.
    conn->ExecuteDirect(u"UPDATE zapisy SET katcol3 = 7 WHERE GUID = '{A2}'"_s);
    TShellSaldaObrotyStandard s(conn.get());
    s.Year = 2026;
    s.Options.From = QDate(2026, 3, 1);
    s.Options.To = QDate(2026, 3, 31);
    s.Options.Depth = 2;
    // The index matches the number in the column's name: GroupBy[3] splits by katcol3 and adds
    // Grupkatcol3 to the rows.
    s.Options.GroupBy[3] = true;
    s.Build();
    TDataSet *ds = s.GetDataSet();
    QStringList split;
    // The rows are compared as they come, unsorted, so this also holds the statement to putting
    // category 0 before 7.
    for (ds->First(); !ds->Eof(); ds->Next())
        split << u"%1/%2=%3"_s.arg(ds->FieldByName(u"konto"_s)->AsString(), ds->FieldByName(u"Grupkatcol3"_s)->AsString(),
                                   ds->FieldByName(u"SALDO_WN"_s)->AsCurrency().ToString());
    EXPECT_EQ(split.join(u' '), u"2-01/0=100 2-01/7=40"_s);
}

// The statement's balances and the journal's totals against the sums read
// straight from the lines, over generated postings.
TEST_F(Statements, TheStatementsFiguresAreTheLinesSums)
{
    // A fixed seed gives the same lines in each run, so a failure can be repeated. Adding or
    // moving a draw changes the values drawn after it.
    QRandomGenerator rnd(1229);
    const QStringList accounts = {u"*|2|01"_s, u"*|2|02"_s, u"*|100"_s, u"*|401"_s, u"*|990"_s};
    QStringList values;
    for (int i = 0; i < 400; ++i) {
        // Days 0 to 119 run from 1 January to 30 April, so lines fall before, inside and after the
        // periods asked for below.
        const QDate d = QDate(2026, 1, 1).addDays(int(rnd.bounded(120)));
        values << u"('{G%1}', '{GP%2}', 1, '%3', %4, %5.%6, 2026, %7, '%8', %9, %10)"_s.arg(i)
                      .arg(i / 2)
                      .arg(accounts[int(rnd.bounded(accounts.size()))])
                      .arg(rnd.bounded(2))
                      .arg(rnd.bounded(100000))
                      .arg(rnd.bounded(100), 2, 10, QLatin1Char('0'))
                      .arg(rnd.bounded(3))
                      .arg(d.toString(u"yyyy-MM-dd"_s))
                      .arg(rnd.bounded(5) == 0 ? 1 : 3)
                      .arg(rnd.bounded(8) == 0 ? 1 : 0);
    }
    conn->ExecuteDirect(u"INSERT INTO zapisy (GUID, idnoper, lp, konto, stronaWN, kwota, rok, status, data_dowodu, rodzaj_fk, "
                        "pozabilans) VALUES "_s + values.join(u", "_s));
    const struct {
        const char *what;
        bool posted, offBalance;
    } variants[] = {{"every line", false, false}, {"posted only", true, false}, {"without off-balance", false, true}};
    for (const auto &v : variants) {
        SCOPED_TRACE(v.what);
        TShellSaldaObrotyStandard s(conn.get());
        s.Year = 2026;
        s.Options.From = QDate(2026, 2, 1);
        s.Options.To = QDate(2026, 3, 31);
        s.Options.Depth = 2;
        s.Options.PostedOnly = v.posted;
        s.Options.HideOffBalance = v.offBalance;
        s.Build();
        TDataSet *ds = s.GetDataSet();
        int rows = 0;
        for (ds->First(); !ds->Eof(); ds->Next(), ++rows) {
            const QString symbol = ds->FieldByName(u"SymbolKonta"_s)->AsString();
            // There is no lower date, because a balance counts from the start of the year; the
            // period's first day limits only the turnover sum in the query below. The two options
            // add the same conditions the statement is expected to apply.
            const QString cond = u"konto = '%1' AND rok = 2026 AND data_dowodu <= '2026-03-31'%2%3"_s.arg(
                symbol, v.posted ? u" AND status <> 0"_s : QString(), v.offBalance ? u" AND pozabilans = 0"_s : QString());
            // The balance goes to the side with the larger absolute sum, and "<=" gives a tie to
            // MA. Turnovers take kinds 3 and 4 from 1 February on, BO takes kinds 1 and 2 whatever
            // their date up to the end of March.
            const QString server = probe(
                u"SELECT CONCAT(ROUND(IF(ABS(w) > ABS(m), w - m, 0), 4) + 0, ' ', ROUND(IF(ABS(w) <= ABS(m), m - w, 0), 4) + 0, ' ', "
                "o + 0, ' ', bo + 0) FROM (SELECT SUM(IF(stronaWN, kwota, 0)) w, SUM(IF(stronaWN, 0, kwota)) m, "
                "SUM(IF(stronaWN AND rodzaj_fk IN (3, 4) AND data_dowodu >= '2026-02-01', kwota, 0)) o, "
                "SUM(IF(stronaWN AND rodzaj_fk IN (1, 2), kwota, 0)) bo FROM zapisy WHERE %1) x"_s.arg(cond));
            // Both sides are brought to the same text before they are compared. Four decimals come
            // first so that there is a point to stop at: 100.0000 is cut to 100, whereas the same
            // pattern would cut a bare 100 to 1.
            const auto c = [ds](const char *n) {
                return QString::number(ds->FieldByName(QString::fromLatin1(n))->AsCurrency().ToDouble(), 'f', 4)
                    .remove(QRegularExpression(u"\\.?0+$"_s));
            };
            const auto norm = [](QString t) {
                QStringList parts = t.split(u' ');
                for (QString &p : parts)
                    p = QString::number(p.toDouble(), 'f', 4).remove(QRegularExpression(u"\\.?0+$"_s));
                return parts.join(u' ');
            };
            EXPECT_EQ(u"%1 %2 %3 %4"_s.arg(c("SALDO_WN"), c("SALDO_MA"), c("OBR_OKR_WN"), c("BO_WN")), norm(server)) << symbol.toStdString();
        }
        // One row for each of the five accounts drawn from. Without this check a statement with no
        // rows would pass, as the loop would compare nothing.
        EXPECT_EQ(rows, 5);
    }
    // The journal of March: carried forward from the year's first day, the
    // month's own turnovers, their sum.
    TShellDziennikNarast j(conn.get());
    j.PeriodStart = QDate(2026, 3, 1);
    j.PeriodEnd = QDate(2026, 3, 31);
    j.YearStart = QDate(2026, 1, 1);
    const TJournalTotals t = j.Build();
    // The journal leaves off-balance lines out without being told to, hence pozabilans = 0 here.
    // The sums are compared as text with four decimals, the form raw gives the totals.
    const QString sums = probe(u"SELECT CONCAT(SUM(IF(data_dowodu < '2026-03-01' AND stronaWN, kwota, 0)), ' ', "
                               "SUM(IF(data_dowodu < '2026-03-01' AND NOT stronaWN, kwota, 0)), ' ', "
                               "SUM(IF(data_dowodu >= '2026-03-01' AND stronaWN, kwota, 0)), ' ', "
                               "SUM(IF(data_dowodu >= '2026-03-01' AND NOT stronaWN, kwota, 0))) FROM zapisy "
                               "WHERE data_dowodu <= '2026-03-31' AND pozabilans = 0"_s);
    const auto raw = [](const Currency &c) { return QString::number(c.ToDouble(), 'f', 4); };
    EXPECT_EQ(u"%1 %2 %3 %4"_s.arg(raw(t.WN_BO), raw(t.MA_BO), raw(t.WN_S), raw(t.MA_S)), sums);
    EXPECT_EQ(t.WN_Total, t.WN_BO + t.WN_S);
    // Build leaves the cursor on the first row, so the field can be read without moving.
    EXPECT_EQ(j.GetDataSet()->FieldByName(u"opis"_s)->AsString(), u"OBROTY OKRESU od (BO) 2026-01-01 do 2026-02-28"_s)
        << "the carried-forward line first";
    // From the year's first day nothing is carried forward.
    j.PeriodStart = QDate(2026, 1, 1);
    const TJournalTotals fromStart = j.Build();
    EXPECT_EQ(fromStart.WN_BO.Raw(), 0);
    // The caption ends on the day before the period, so here its end, 31 December, comes before
    // its start.
    EXPECT_EQ(fromStart.CarriedCaption, u"OBROTY OKRESU od (BO) 2026-01-01 do 2025-12-31"_s);
}

TEST_F(Statements, TheJournalNamesAnAccountByTheChartOfTheLinesYear)
{
    // A fiscal year from July: a line of 2026-02 belongs to the year 2025.
    conn->ExecuteDirect(u"INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, nazwa, Poziom, dl_potomka) VALUES "
                        "('{Q}', 2025, '*|700', '700-A', 'Sprzedaż', 1, 0), ('{Q6}', 2026, '*|700', '700-B', 'Sprzedaż', 1, 0)"_s);
    // The line's date lies in 2026 but its rok is 2025. Both years have the symbol *|700, so
    // choosing the chart by the calendar year would give 700-B.
    conn->ExecuteDirect(u"INSERT INTO zapisy (GUID, idnoper, konto, stronaWN, kwota, rok, status, data_dowodu) VALUES "
                        "('{J}', '{JP}', '*|700', 0, 10, 2025, 1, '2026-02-10')"_s);
    TShellDziennikNarast j(conn.get());
    j.PeriodStart = QDate(2026, 2, 1);
    j.PeriodEnd = QDate(2026, 2, 28);
    j.YearStart = QDate(2025, 7, 1);
    j.Build();
    // The carried-forward line comes first in the journal, so the posted line has to be looked up
    // by its GUID.
    ASSERT_TRUE(j.GetDataSet()->Locate(u"GUID"_s, Variant(u"{J}"_s)));
    EXPECT_EQ(j.GetDataSet()->FieldByName(u"konto_fmt"_s)->AsString(), u"700-A"_s);
}
