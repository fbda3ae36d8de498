// The analytic balances statement against the real server, as the
// program's own account: the levels and the footer's level-1 sums, whole
// symbol parts (*|201 never counts into *|20), hidden zero balances, the
// counterparties' view, a stale temporary table of the statement's name,
// and the sums of both statements, over account ranges too, compared with
// the lines on the server.

#include "ledger/balances/ShellSaldaObroty.h"

#include "ledger/entries/tests/LedgerServerFixture.h"

#include "db/Field.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace {
// Places a small chart and two counterparties on top of what LedgerServer prepares, so both tests
// start from the same tree: *|2 over *|2|0 and *|2|01, and *|2|0 over *|2|0|0. The text *|2|0 is
// also the beginning of *|2|01, which is a sibling and not a child; a sum made by plain text
// prefix would give the sibling's money to *|2|0.
class BalancesServer : public LedgerServer {
protected:
    void SetUp() override
    {
        // The base goes first because the inserts below run over its conn.
        LedgerServer::SetUp();
        for (const QString &sql : {
                 // {Q200} and {Q201} carry the counterparties {KA} and {KB}, which is how the
                 // counterparties' view gets ALFA and BETA. These two are deleted before they are
                 // inserted, so rows with the same GUIDs left in kontrah cannot clash with the new
                 // ones.
                 u"INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, nazwa, Poziom, dl_potomka, ugrpGUID, pozabilans, obcyGUID) VALUES "
                 "('{Q2}', 2026, '*|2', '2', 'Rozrachunki', 1, 2, 'ALL', 0, ''), "
                 "('{Q20}', 2026, '*|2|0', '20', 'Rozrachunki 20', 2, 2, 'ALL', 0, ''), "
                 "('{Q200}', 2026, '*|2|0|0', '200', 'Odbiorca A', 3, 0, 'ALL', 0, '{KA}'), "
                 "('{Q201}', 2026, '*|2|01', '201', 'Rozrachunki 201', 2, 0, 'ALL', 0, '{KB}'), "
                 "('{Q7}', 2026, '*|7', '7', 'Przychody', 1, 0, 'ALL', 0, '')"_s,
                 u"DELETE FROM kontrah WHERE GUID IN ('{KA}', '{KB}')"_s,
                 u"INSERT INTO kontrah (GUID, Symbol, Nazwa) VALUES ('{KA}', 'ALFA', 'Alfa'), ('{KB}', 'BETA', 'Beta')"_s})
            conn->ExecuteDirect(sql);
    }
    // Rows of the statement as "symbol level WN/MA" in its order.
    static QString rows(TShellSaldaObroty &s)
    {
        // The order of the rows is part of what is compared. The walk leaves the dataset at its
        // end, so a caller that needs a current row has to move it again.
        QStringList out;
        TDataSet *ds = s.GetDataSet();
        for (ds->First(); !ds->Eof(); ds->Next())
            out << u"%1 %2 %3/%4"_s.arg(ds->FieldByName(u"konto"_s)->AsString(), ds->FieldByName(u"Poziom"_s)->AsString(),
                                        QString::number(ds->FieldByName(u"Saldo_WN"_s)->AsFloat(), 'f', 2),
                                        QString::number(ds->FieldByName(u"Saldo_MA"_s)->AsFloat(), 'f', 2));
        return out.join(u", "_s);
    }
};
}   // namespace

TEST_F(BalancesServer, AnalyticStatementSumsTheTreeByWholeParts)
{
    // The fourth argument is the side, 1 for WN and 0 for MA. Documents {A} and {B} put 100 on
    // *|2|0|0 and 30 on *|2|01, both against *|7, so *|2 has to show 130 WN and *|7 130 MA.
    ownerLine(u"{A1}"_s, u"{A}"_s, u"*|2|0|0"_s, 1, u"100"_s, u"2026-03-10"_s);
    ownerLine(u"{A2}"_s, u"{A}"_s, u"*|7"_s, 0, u"100"_s, u"2026-03-10"_s);
    ownerLine(u"{B1}"_s, u"{B}"_s, u"*|2|01"_s, 1, u"30"_s, u"2026-03-11"_s);
    ownerLine(u"{B2}"_s, u"{B}"_s, u"*|7"_s, 0, u"30"_s, u"2026-03-11"_s);
    // An account whose turnovers cancel.
    ownerLine(u"{C1}"_s, u"{C}"_s, u"*|100"_s, 1, u"5"_s, u"2026-03-12"_s);
    // With 5 on both sides *|100 ends at 0.00/0.00: the first case lists it, the second, with
    // HideZero, does not.
    ownerLine(u"{C2}"_s, u"{C}"_s, u"*|100"_s, 0, u"5"_s, u"2026-03-12"_s);
    // A temporary table belongs to one connection, so the stale one has to be made on the same
    // station that the shell is given.
    auto nowak = station(u"N"_s);
    // A table of the statement's name the station made itself is replaced.
    nowak->ExecuteDirect(u"CREATE TEMPORARY TABLE salda_kont_analitycznych (SymbolKonta VARCHAR(50), Saldo_WN DECIMAL(19,4))"_s);
    // If the statement read this row instead of its own result, 999999 would turn up at account 7
    // and break the expected rows.
    nowak->ExecuteDirect(u"INSERT INTO salda_kont_analitycznych VALUES ('*|7', 999999)"_s);
    TShellSaldaObroty s(nowak.get());
    s.Year = 2026;
    s.Options.From = QDate(2026, 1, 1);
    s.Options.To = QDate(2026, 12, 31);
    // Kind 0 lists a single level: at Depth 2 account 7 is missing because it exists at level 1
    // only, hence a footer of 130.00/0.00. Kind 1 lists the levels from 1 down to Depth. Kind 2
    // names counterparties but keeps the level of their accounts, 3 for ALFA and 2 for BETA, so a
    // footer that counts level 1 finds nothing to add.
    const struct {
        int Kind, Depth;
        bool HideZero;
        const char *Rows;
        const char *Sums;   // saldo WN / MA of the footer
    } cases[] = {
        {0, 1, false, "100 1 0.00/0.00, 2 1 130.00/0.00, 7 1 0.00/130.00", "130.00/130.00"},
        {0, 1, true, "2 1 130.00/0.00, 7 1 0.00/130.00", "130.00/130.00"},
        {0, 2, false, "20 2 100.00/0.00, 201 2 30.00/0.00", "130.00/0.00"},
        {1, 3, true, "2 1 130.00/0.00, 20 2 100.00/0.00, 200 3 100.00/0.00, 201 2 30.00/0.00, 7 1 0.00/130.00",
         "130.00/130.00"},
        {2, 3, false, "ALFA 3 100.00/0.00, BETA 2 30.00/0.00", "0.00/0.00"},
    };
    // One shell serves the whole table, so a Build also has to replace the result of the Build
    // before it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Rows);
        s.Options.Kind = c.Kind;
        s.Options.Depth = c.Depth;
        s.Options.HideZero = c.HideZero;
        s.Build();
        EXPECT_EQ(rows(s), QString::fromLatin1(c.Rows));
        // The flag limits the sum to level 1, which matters once parents and children are listed
        // together: in the fourth case adding every row would give 130 + 100 + 100 + 30 = 360 WN
        // instead of 130.
        const TBalanceSums sums = SumBalances(s.GetDataSet(), c.Kind != 0);
        EXPECT_EQ(u"%1/%2"_s.arg(sums.SaldoWN.ToDouble(), 0, 'f', 2).arg(sums.SaldoMA.ToDouble(), 0, 'f', 2),
                  QString::fromLatin1(c.Sums));
    }
}

TEST_F(BalancesServer, BothStatementsShowTheServersTurnoversOverGeneratedPostings)
{
    // The fixed seed repeats the sequence of numbers, so a failing sum can be studied by running
    // the test again.
    QRandomGenerator random(197198);
    const QStringList accounts{u"*|100"_s, u"*|201"_s, u"*|401"_s, u"*|2|0|0"_s, u"*|2|01"_s, u"*|7"_s};
    for (int i = 0; i < 60; ++i) {
        // The upper bound is exclusive, so amounts run from 0.01 to 19999.99 and have at most two
        // decimals.
        const QString amount = QString::number(random.bounded(1, 2000000) / 100.0, 'f', 2);
        // Offsets 0 to 54 give dates from 2026-03-01 to 2026-04-24, on both sides of the 1 April
        // from which the statements below start.
        const QString date = QDate(2026, 3, 1).addDays(random.bounded(55)).toString(u"yyyy-MM-dd"_s);
        const QString p = u"{G%1}"_s.arg(i);
        // A document has one line on each side with the same amount. The accounts are drawn
        // separately and may coincide, and the 0 or 1 after the date is drawn per line too. The
        // last argument is 1 for seven documents (i = 0, 9, ... 54) and 3 for the others, so both
        // groups of rodzaj_fk in the query below get postings.
        ownerLine(p + u"a"_s, p, accounts[random.bounded(accounts.size())], 1, amount, date, random.bounded(2),
                  i % 9 == 0 ? 1 : 3);
        ownerLine(p + u"b"_s, p, accounts[random.bounded(accounts.size())], 0, amount, date, random.bounded(2),
                  i % 9 == 0 ? 1 : 3);
    }
    auto nowak = station(u"N"_s);
    // Account ranges by displayed symbol and the accounts whose lines they
    // take (an account under the upper bound's one counts); a bound is text.
    const struct {
        // Bounds compare with the symbol as displayed, without separators: 2 to 20 takes *|2|0|0
        // (200) and both accounts shown as 201, since their symbols begin with 20, while 200 to
        // 200 leaves the 201s out. The bounds with quotes have to act as plain text: 7') and what
        // follows sorts after 7, so *|7 is still within it.
        const char *From, *To, *Accounts;
    } ranges[] = {
        {"", "", "'*|100', '*|201', '*|401', '*|2|0|0', '*|2|01', '*|7'"},
        {"2", "20", "'*|201', '*|2|0|0', '*|2|01'"},
        {"200", "200", "'*|2|0|0'"},
        {"201", "", "'*|201', '*|401', '*|2|01', '*|7'"},
        {"", "1", "'*|100'"},
        {"x' OR '1'='1", "", "''"},
        {"", "7') OR ('1'='1", "'*|100', '*|201', '*|401', '*|2|0|0', '*|2|01', '*|7'"},
    };
    for (const bool posted : {false, true})
        for (const auto &range : ranges) {
            SCOPED_TRACE(u"%1 %2..%3"_s.arg(posted).arg(QString::fromUtf8(range.From), QString::fromUtf8(range.To)).toStdString());
            const QString where = (posted ? u"AND status <> 0 "_s : QString()) +
                u"AND konto IN (%1)"_s.arg(QString::fromUtf8(range.Accounts));
            // The expected figures come straight from zapisy, without the statements: kinds 1 and
            // 2 as the opening balance, kinds 3 and 4 as turnovers from 1 April. A March line of
            // kind 3 is therefore in neither figure. IFNULL turns the sum of no rows into 0;
            // otherwise one NULL would make the whole CONCAT NULL.
            const QString server = probe(
                u"SELECT CONCAT(ROUND(IFNULL(SUM(IF(stronaWN AND rodzaj_fk IN (1, 2), kwota, 0)), 0), 2), '/', "
                "ROUND(IFNULL(SUM(IF(NOT stronaWN AND rodzaj_fk IN (1, 2), kwota, 0)), 0), 2), ' ', "
                "ROUND(IFNULL(SUM(IF(stronaWN AND rodzaj_fk IN (3, 4) AND data_dowodu >= '2026-04-01', kwota, 0)), 0), 2), '/', "
                "ROUND(IFNULL(SUM(IF(NOT stronaWN AND rodzaj_fk IN (3, 4) AND data_dowodu >= '2026-04-01', kwota, 0)), 0), 2)) "
                "FROM zapisy WHERE rok = 2026 AND data_dowodu <= '2026-12-31' %1"_s.arg(where));
            // The comparison is between strings, so this layout and its two decimals have to match
            // the CONCAT above.
            const auto text = [](const TBalanceSums &s) {
                return u"%1/%2 %3/%4"_s.arg(s.BOWN.ToDouble(), 0, 'f', 2).arg(s.BOMA.ToDouble(), 0, 'f', 2)
                    .arg(s.ObrotyWN.ToDouble(), 0, 'f', 2).arg(s.ObrotyMA.ToDouble(), 0, 'f', 2);
            };
            TShellSaldaObroty analytic(nowak.get());
            analytic.Year = 2026;
            analytic.Options.From = QDate(2026, 4, 1);
            analytic.Options.To = QDate(2026, 12, 31);
            analytic.Options.PostedOnly = posted;
            analytic.Options.Kind = 1;
            analytic.Options.Depth = 3;
            analytic.Options.AccountFrom = QString::fromUtf8(range.From);
            analytic.Options.AccountTo = QString::fromUtf8(range.To);
            analytic.Build();
            // Parents are listed with their children here, so only level 1 may be added up.
            EXPECT_EQ(text(SumBalances(analytic.GetDataSet(), true)), server);
            TShellSaldaObrotyStandard standard(nowak.get());
            standard.Year = 2026;
            // Copying the options gives both statements the same dates, posted filter and account
            // range; only the kind and the depth are then reset.
            standard.Options = analytic.Options;
            standard.Options.Kind = 0;
            standard.Options.Depth = 0;
            standard.Build();
            EXPECT_EQ(text(SumBalances(standard.GetDataSet(), false)), server);
        }
}
