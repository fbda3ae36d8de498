#pragma once
// TShellDziennikNarast: the cumulative journal ("Dziennik zapisów
// księgowych"): the ledger lines of a period in date order, with the
// turnovers carried forward from the fiscal year's first day to the day
// before the period, the period's turnovers and their sum, and one
// carried-forward line at its top. Off-balance lines are left out unless
// the setting "WydrukDziennikaNarastBezPozabilandowych" (FK) is off. An
// account is named by the chart of the line's own fiscal year.

#include "core/Currency.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QDate>
#include <memory>

class TJSQLClientDataSet;
class TSQLConnection;

struct TJournalTotals {
    Currency WN_BO, MA_BO, WN_S, MA_S, WN_Total, MA_Total;
    QString Opis;            // the period's caption
    QString CarriedCaption;  // the carried-forward caption
};

class TShellDziennikNarast : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    static inline const QString JournalTitle = QStringLiteral("Dziennik zapisów księgowych");
    static inline const QString OffBalanceSetting = QStringLiteral("WydrukDziennikaNarastBezPozabilandowych");
    // Not owned.
    TShellDziennikNarast(TSQLConnection *Connection, TComponent *Owner = nullptr);
    ~TShellDziennikNarast() override;

    QDate PeriodStart = QDate::currentDate().addDays(-30);
    QDate PeriodEnd = QDate::currentDate();
    // The first day of the fiscal year the journal carries forward from.
    QDate YearStart;
    bool WithoutOffBalance = true;

    // Asks the period ("Podaj datę początkową", "Podaj datę końcową"); false
    // when either is cancelled (nothing changed).
    bool AskPeriod();
    // Reads the lines of the period and appends the carried-forward line.
    TJournalTotals Build();
    // "Za okres (data dowodu) od %s do %s".
    QString FiltersDescription() const;
    const TJournalTotals &Totals() const { return m_totals; }

protected:
    void GetDefaultSQL(QString &sql) override;
    void DataSetAfterOpen(TDataSet *dataSet) override;

private:
    QString offBalanceCondition() const;
    TSQLConnection *m_conn;
    std::unique_ptr<TJSQLClientDataSet> m_cds;
    TJournalTotals m_totals;
};
