/*
 * Runs the server's matching procedures for one register, turns their result row into counts and a
 * message, and reads back the stored matches of a document. Nalicz and Usun both obtain the period
 * start through periodStart, which briefly changes the controller's cash mode. Matches is
 * independent of the controller and takes its connection from ConnectSupport.
 */
#include "settlements/statements/WalutaFIFO.h"

#include "settlements/statements/Bound_p.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "services/ServiceRegistry.h"

using namespace Qt::StringLiterals;

QDate TDWalutaFIFO::periodStart(bool Cash, int NrKasy, const QDate &Date) const
{
    // The date lookup receives no desk-or-account argument, so the choice is set as the
    // controller's mode first. The mode is shared state, hence the previous value is put back
    // before returning.
    const bool was = m_controller->CashMode();
    m_controller->SetCashMode(Cash);
    const QDate d = m_controller->GetOpeningBalanceDate(QString(), NrKasy, Date);
    m_controller->SetCashMode(was);
    return d;
}

TFifoOutcome TDWalutaFIFO::Nalicz(bool Cash, int NrKasy, const QDate &Date)
{
    TFifoOutcome out;
    // The range is that of today's fiscal year, not of the year Date falls in; both its ends are
    // accepted. On refusal Done stays false.
    const TFiscalRange year = m_controller->FiscalRange(QDate::currentDate());
    if (!Date.isValid() || Date < year.From || Date > year.To) {
        out.Message = OutsidePeriodText;
        return out;
    }
    // The period start goes before Date here, while banki_fifo_usun takes Date first and the
    // period start last.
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
    // Zero documents still count as done and only change the message, whereas Usun reports done
    // only for a positive count.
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

std::unique_ptr<TClientDataSet> TDWalutaFIFO::Matches(const QString &GUID, int Rodzaj)
{
    const bool income = Rodzaj == 20 || Rodzaj == 22 || Rodzaj == 36 || Rodzaj == 38;
    const bool outgo = Rodzaj == 21 || Rodzaj == 37 || Rodzaj == 63;
    IConnectSupport *work = ConnectSupport();
    if ((!income && !outgo) || !work)
        return nullptr;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Variant(GUID));
    // The filter is on the document's own side and the join on the opposite one: for kind 20 the
    // rows with przychodGUID = :g are joined to opng by rozchodGUID. The idn keeps matches of the
    // same date in a fixed order.
    auto rows = work->OpenQueryOwned(
        u"SELECT o.datawystaw, o.nrraportu, o.pozycjawyciagu, o.podpozycja, f.kwota, o.kurs, f.kwotapln "
        "FROM banki_fifo f INNER JOIN opng o ON o.GUID = f.%1 WHERE f.%2 = :g ORDER BY o.datawystaw, f.idn"_s.arg(
            income ? u"rozchodGUID"_s : u"przychodGUID"_s, income ? u"przychodGUID"_s : u"rozchodGUID"_s),
        &p);
    static const struct {
        const char *name, *label;
        int width;
    } columns[] = {{"datawystaw", "Data", 12}, {"nrraportu", "Wyciąg", 10}, {"pozycjawyciagu", "Poz.", 5},
                   {"podpozycja", "Podpoz.", 6},  {"kwota", "Kwota waluty", 14}, {"kurs", "Kurs", 8},
                   {"kwotapln", "Kwota PLN", 14}};
    // When no dataset was opened the lookup yields null for every column, nothing is set, and null
    // is returned.
    for (const auto &c : columns)
        if (TField *f = rows ? rows->FindField(QString::fromLatin1(c.name)) : nullptr) {
            f->SetDisplayLabel(QString::fromUtf8(c.label));
            f->SetDisplayWidth(c.width);
        }
    return rows;
}
