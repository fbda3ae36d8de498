#pragma once
// TAllocationRun: an allocation template run for a month of the active
// fiscal year on the server. The month's turnovers are gathered once into
// the connection's temporary table temp_obroty; each balance set is one
// grouped statement over it whose segment values are bound, never pasted;
// the shares are computed by GenerateAllocation; the lines are written as
// one posting (idnoper of the template and month) through the whole-posting
// save, which replaces a posting the run made before in one unit, so a
// preview cancelled or a failed write leaves the earlier posting whole and
// two stations running one template and month leave one posting. The
// accounts the lines name are made in the chart first when missing.

#include "ledger/allocation/AllocationEngine.h"
#include "ledger/chart/FiscalYears.h"

#include <QDate>

class TSQLConnection;

struct TAllocationPreview {
    TAllocationTemplate Template;
    TBalanceSet A, B, C;
    TAllocationResult Result;
    QString Key, Number;   // idnoper and numer_dok
    QDate Date;            // the last day of the month
};

class TAllocationRun {
public:
    // Not owned.
    TAllocationRun(TSQLConnection *Connection, const TFiscalYear &Year) : m_conn(Connection), m_year(Year) {}

    // The template of the key; false when there is none in the year.
    bool ReadTemplate(const QString &Guid, TAllocationTemplate &Out) const;
    // A month may be allocated when its last day lies after the closing date
    // and not after DataBZ: "Wybrany miesiąc musi być większy niż miesiąc
    // zamknięcia." otherwise.
    QString MonthRefusal(int Month, int Year) const;
    // The lines of an earlier run of the template and month.
    int ExistingLines(const QString &Key) const;

    // Turnovers, the three sets and the lines of the template for the month.
    TAllocationPreview Compute(const TAllocationTemplate &Template, int Month, int Year) const;
    // Writes the preview's lines as the posting (replacing an earlier one);
    // empty, or the server's refusal (nothing written then).
    QString Save(const TAllocationPreview &Preview) const;

    // The turnover table of the month (temp_obroty of this connection).
    void BuildTurnovers(int Month, int Year) const;
    TBalanceSet OpenBalanceSet(const QString &Pattern, const std::array<int, 5> &Selectors, int Kind) const;

private:
    TSQLConnection *m_conn;
    TFiscalYear m_year;
};
