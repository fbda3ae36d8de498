#pragma once
// TShellSaldaObrotyStandard: the standard statement of balances and
// turnovers of accounts for the active fiscal year up to a date: opening
// balance (kinds 1, 2), turnovers of the period and cumulative (kinds 3, 4),
// all turnovers, closing balances on the heavier side, the period's
// balance and the turnovers per month, optionally split by category
// columns; at one level of the account tree (kind 0), at every level up to
// it merged (kind 1), or per counterparty and its accounts (kind 2). One
// statement per level, each a single pass over the year's lines (sums by
// condition, no sub-select per line); a person who is not an administrator
// sees only lines of accounts of his groups.

#include "shells/ClientDataSetBrowseShell.h"

#include <QDate>
#include <memory>

class TJSQLClientDataSet;
class TSQLConnection;

struct TBalanceOptions {
    int Kind = 0;                   // "RodzajSald": 0 one level, 1 all levels merged, 2 per counterparty
    bool HideZero = false;          // "UkryjSaldaZerowe"
    bool HideOffBalance = false;    // "pozabilans"
    bool PostedOnly = false;        // "TylkoZaksiegowane"
    QDate From, To;                 // "data_dowodu" (an empty bound counts as today)
    int Depth = 1;                  // "Deep"
    bool GroupBy[10] = {};          // "Grupkatcol0".."Grupkatcol9"
    // "symbol_fmt": the displayed symbols of the accounts whose lines count
    // (empty: no bound); an account under the upper bound's one counts.
    QString AccountFrom, AccountTo;
};

class TSQLConnection;
// The condition (with its leading AND, empty without bounds) that the
// displayed symbol Column lies in the options' account range: from
// AccountFrom up to AccountTo and the accounts below it; the bounds quoted
// by the connection.
QString AccountRangeCondition(const QString &Column, const TBalanceOptions &Options, TSQLConnection *Connection);

class TShellSaldaObrotyStandard : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    static inline const QString OutsideYearMessage =
        QStringLiteral("Filtrowane daty wybiegają poza wybrany rok obrachunkowy");
    // Not owned.
    TShellSaldaObrotyStandard(TSQLConnection *Connection, TComponent *Owner = nullptr);
    ~TShellSaldaObrotyStandard() override;

    TBalanceOptions Options;
    int Year = 0;
    QDate YearStart, YearEnd;
    // The person whose groups limit the lines (empty: an administrator, all lines).
    QString PersonGUID;

    // The statement of one level (kind 2: Detail adds the counterparty's accounts).
    QString BuildStatement(const QDate &From, const QDate &To, bool Detail, int Level) const;
    // Runs the statement(s) of the options into the dataset: kind 1 merges
    // the levels 0..Depth, each account once, in the grouping key's order.
    void Build();
    // The preset of the opening balance's creation (kind 0, depth 10, every line).
    void PresetForOpeningBalance(const QDate &From, const QDate &To, bool WithoutOffBalance);

protected:
    void GetDefaultSQL(QString &sql) override;

private:
    TSQLConnection *m_conn;
    std::unique_ptr<TJSQLClientDataSet> m_cds;
    QString m_sql;
};
