#include "settlements/statements/WalutaFIFO.h"

#include "settlements/statements/Bound_p.h"

using namespace Qt::StringLiterals;

QDate TDWalutaFIFO::periodStart(bool Cash, int NrKasy, const QDate &Date) const
{
    const bool was = m_controller->CashMode();
    m_controller->SetCashMode(Cash);
    const QDate d = m_controller->GetOpeningBalanceDate(QString(), NrKasy, Date);
    m_controller->SetCashMode(was);
    return d;
}

TFifoOutcome TDWalutaFIFO::Nalicz(bool Cash, int NrKasy, const QDate &Date)
{
    TFifoOutcome out;
    const TFiscalRange year = m_controller->FiscalRange(QDate::currentDate());
    if (!Date.isValid() || Date < year.From || Date > year.To) {
        out.Message = OutsidePeriodText;
        return out;
    }
    const auto r = StatementQuery(m_controller->Connection(), u"CALL banki_fifo_nalicz(?, ?, ?, ?)"_s,
                                  TStatementBound()
                                      .number(Cash ? 6 : 9)
                                      .number(NrKasy)
                                      .date(periodStart(Cash, NrKasy, Date))
                                      .date(Date));
    if (r && r->RowCount() > 0) {
        out.Documents = r->Value(0, 0).ToInt();
        out.Matches = r->Value(0, 1).ToInt();
        out.Difference = r->Value(0, 2).ToCurrency();
    }
    out.Done = true;
    out.Message = out.Documents > 0 ? DoneText : NoDataText;
    return out;
}

TFifoOutcome TDWalutaFIFO::Usun(bool Cash, int NrKasy, const QDate &Date)
{
    TFifoOutcome out;
    const auto r = StatementQuery(m_controller->Connection(), u"CALL banki_fifo_usun(?, ?, ?, ?)"_s,
                                  TStatementBound()
                                      .number(Cash ? 6 : 9)
                                      .number(NrKasy)
                                      .date(Date)
                                      .date(periodStart(Cash, NrKasy, Date)));
    out.Documents = r && r->RowCount() > 0 ? r->Value(0, 0).ToInt() : 0;
    out.Done = out.Documents > 0;
    out.Message = out.Done ? RemovedText : NothingToRemoveText;
    return out;
}
