#pragma once
// TM_FK: the fiscal-year service of bookkeeping. It holds the active year
// of the workstation (started from the setting "Rok podatkowy"; a setting
// naming no year makes the highest one active), its dates and open range,
// and the year after it; every bookkeeping statement filters by the active
// year. Activating another year tells the server's session
// (@session.FK.AktRokObrach) and calls the year-changed hooks, which reopen
// the year's shells and broadcast "IR_UPDATE_OKRES_OBRACHUNKOWY".

#include "ledger/chart/FiscalYears.h"

#include "sorvan/FiscalYear.h"

#include <QList>
#include <functional>

class TSQLConnection;

class TM_FK : public IFiscalYear {
public:
    explicit TM_FK(TSQLConnection *Connection);

    // Reads the years and activates the one numbered TaxYear (else the
    // highest). The session variable is not set here.
    void Start(int TaxYear);
    // Reads the years again, keeping the active one (its dates anew).
    void ReloadYears();

    [[nodiscard]] int GetActiveYear() const override { return m_active.Idn; }
    const TFiscalYear &ActiveYear() const { return m_active; }
    const QList<TFiscalYear> &Years() const { return m_years; }
    QString GetActiveYearCaption() const { return TFiscalYears::YearCaption(m_active); }
    const TOpenRange &OpenRange() const { return m_range; }

    // The date lies in the active year's open range (no server access).
    bool IsDateInOpenRange(const QDate &Date) const { return m_range.Contains(Date); }
    // The same, confirmed by the server's current row of the fiscal year
    // whose date range holds the date (a closing made meanwhile at another
    // station counts); false when no year holds it.
    bool IsDateOpen(const QDate &Date) const;
    // The year whose DataBO..DataBZ holds the date; 0 when none.
    int FindYearOfDate(const QDate &Date) const;
    // The year after the active one in DataBO order; -1 when none.
    int GetNextYear() const { return m_next; }
    QString GetNextYearName() const { return m_nextName; }

    // Makes the year active: false when it is active already or unknown
    // (nothing sent, nothing reopened); else sends the session statement,
    // runs the year-changed hooks and answers true.
    bool ActivateYear(int Idn);
    // What reopens the year's shells and broadcasts the change; run after
    // every change of the active year.
    std::function<void()> NotifyYearChanged;

private:
    void load(const TFiscalYear &Year);

    TSQLConnection *m_conn;
    QList<TFiscalYear> m_years;
    TFiscalYear m_active;
    TOpenRange m_range;
    int m_next = -1;
    QString m_nextName;
};
