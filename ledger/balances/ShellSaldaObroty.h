#pragma once
// TShellSaldaObroty: the analytic statement of balances and turnovers
// ("Salda i obroty kont - dwustronne"): the year's lines are summed once
// per analytic account into the connection's temporary table
// salda_kont_analitycznych (rebuilt on every build), which the chart of
// accounts then sums up its tree: an account takes the rows of itself and
// of every account below it, matched by whole symbol parts (the stored
// symbol followed by "|"), so *|201 never counts into *|20. Kind 0 lists
// one level, kind 1 every level up to the depth (the sums count level 1
// only, SumFactor), kind 2 one row per counterparty of the accounts. A
// person who is not an administrator sees only his groups' accounts.

#include "ledger/entries/ShellSaldaObrotyStandard.h"

#include "shells/ClientDataSetBrowseShell.h"

#include <memory>

class TJSQLClientDataSet;
class TSQLConnection;

class TShellSaldaObroty : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    static inline const QString TableName = QStringLiteral("salda_kont_analitycznych");
    // Not owned.
    explicit TShellSaldaObroty(TSQLConnection *Connection, TComponent *Owner = nullptr);
    ~TShellSaldaObroty() override;

    TBalanceOptions Options;
    int Year = 0;
    QDate YearStart, YearEnd;
    QString PersonGUID;

    // The statement the temporary table is made of (period From..To).
    QString AnalyticTableSQL(const QDate &From, const QDate &To) const;
    // The statement over the temporary table.
    QString TopStatement() const;
    // Makes the temporary table anew and reads the top statement.
    void Build();

protected:
    void GetDefaultSQL(QString &sql) override;
    void DataSetAfterOpen(TDataSet *dataSet) override;

private:
    TSQLConnection *m_conn;
    std::unique_ptr<TJSQLClientDataSet> m_cds;
    QString m_sql;
};

// The sums of a balances statement as its panel shows them: each row
// weighted by its SumFactor (analytic) or, for a statement of several
// levels, by poziom1 (standard), so an amount is never counted twice.
struct TBalanceSums {
    Currency SaldoWN, SaldoMA, ObrotyWN, ObrotyMA, BOWN, BOMA;
    Currency NarastWN, NarastMA;   // the year's turnovers up to the period's end
};
TBalanceSums SumBalances(TDataSet *DataSet, bool LevelOneOnly);
