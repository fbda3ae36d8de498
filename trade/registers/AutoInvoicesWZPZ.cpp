/*
 * Runs the automatic invoicing as calls of one server procedure, told apart by the step number,
 * and then turns each prepared GUID into a saved invoice. A run goes from OpenDocuments through
 * SendChecks, OpenCounterparties and Exclude to PrepareInvoices, then CreateInvoice for each GUID
 * it returned, and OpenResult at the end. The object keeps only the filter, the warehouse flag and
 * the invoice date. The filter's text is built anew for each step, so a change of Filter in the
 * middle of a run reaches the server with the next call.
 */
#include "trade/registers/AutoInvoicesWZPZ.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "core/FormatDateTime.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"

using namespace Qt::StringLiterals;

namespace {

// Looks the connection up at each call and throws when there is none, so the callers use the
// reference without a check of their own.
IConnectSupport &autoWork()
{
    IConnectSupport *w = ConnectSupport();
    if (!w || !w->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return *w;
}

// Takes the two separators out before trimming, so blanks they leave at the ends go too: "; 12=A"
// becomes "12A".
QString pairValue(QString value)
{
    value.remove(u';');
    value.remove(u'=');
    return value.trimmed();
}

// The edit copy's own call of a saved invoice (the copy goes either way).
void letCopy(const QString &Action, const QString &Guid)
{
    // The statement has positional markers, so the order of these two lines decides which value is
    // the action and which the GUID.
    TParams p;
    p.CreateParam(ftString, u"a"_s).SetValue(Action);
    p.CreateParam(ftString, u"g"_s).SetValue(Guid);
    autoWork().ExecuteWithParams(u"CALL opng_E_Let(?, ?, '', '')"_s, &p);
}

}   // namespace

// Unset bounds leave no pair behind, and a filter with nothing set gives an empty text. From
// 2024-03-01, NumberFrom "12;" and Warehouse 3 give "od=2024-03-01;nr_od=12;magazyn=3". The
// emptiness tests look at the cleaned value, so a route of ";" alone counts as not given.
QString TAutoInvoicesFilter::Text() const
{
    QStringList pairs;
    if (From.isValid())
        pairs << u"od="_s + From.toString(u"yyyy-MM-dd"_s);
    if (To.isValid())
        pairs << u"do="_s + To.toString(u"yyyy-MM-dd"_s);
    if (!pairValue(NumberFrom).isEmpty())
        pairs << u"nr_od="_s + pairValue(NumberFrom);
    if (!pairValue(NumberTo).isEmpty())
        pairs << u"nr_do="_s + pairValue(NumberTo);
    if (!pairValue(Route).isEmpty())
        pairs << u"trasa="_s + pairValue(Route);
    if (!pairValue(Salesman).isEmpty())
        pairs << u"akwizytor="_s + pairValue(Salesman);
    if (Warehouse > 0)
        pairs << u"magazyn="_s + QString::number(Warehouse);
    return pairs.join(u';');
}

std::unique_ptr<TClientDataSet> TAutoInvoicesWZPZ::Step(int Step, const QString &Guid, int Checked,
                                                        const QString &Filter, int Warehouses)
{
    // Created in the order of the procedure's arguments, because the same set serves both the
    // named markers of the query and the positional ones of the plain call.
    TParams p;
    p.CreateParam(ftInteger, u"s"_s).SetValue(Step);
    p.CreateParam(ftString, u"g"_s).SetValue(Guid);
    p.CreateParam(ftInteger, u"c"_s).SetValue(Checked);
    p.CreateParam(ftString, u"f"_s).SetValue(Filter);
    p.CreateParam(ftInteger, u"m"_s).SetValue(Warehouses);
    const QString sql = u"CALL zelto_Automat_Dok_do_WZPZ(:s, :g, :c, :f, :m)"_s;
    // Only these four steps are opened as queries. A new step that answers rows has to be added
    // here, or its caller gets nullptr.
    const bool rows = Step == stDocuments || Step == stCounterparties || Step == stToProcess || Step == stResult;
    if (rows)
        return autoWork().OpenQueryOwned(sql, &p);
    autoWork().ExecuteWithParams(u"CALL zelto_Automat_Dok_do_WZPZ(?, ?, ?, ?, ?)"_s, &p);
    return nullptr;
}

std::unique_ptr<TClientDataSet> TAutoInvoicesWZPZ::OpenDocuments() const
{
    return Step(stDocuments, QString(), 1, Filter.Text(), Warehouses ? 1 : 0);
}

void TAutoInvoicesWZPZ::SendChecks(TClientDataSet *Documents) const
{
    if (!Documents || !Documents->Active())
        return;
    // Unchecked rows are sent as well, with 0, so the server learns of a check taken off. The walk
    // moves the dataset's own cursor and leaves it past the last row; an exception ends it with
    // the earlier rows already sent.
    for (Documents->First(); !Documents->Eof(); Documents->Next())
        Step(stCheck, Documents->FieldByName(u"GUIDNg"_s)->AsString(), Documents->FieldByName(u"Checked"_s)->AsInteger(),
             Filter.Text(), Warehouses ? 1 : 0);
}

std::unique_ptr<TClientDataSet> TAutoInvoicesWZPZ::OpenCounterparties() const
{
    return Step(stCounterparties, QString(), 0, Filter.Text(), Warehouses ? 1 : 0);
}

QString TAutoInvoicesWZPZ::Exclusion(const QString &Name, int CenaZero, const QString &Nip)
{
    // The zero price is tested first, so a counterparty with both obstacles gets only that
    // message. A NIP made of blanks counts as missing.
    if (CenaZero >= 1)
        return ZeroPriceText.arg(Name);
    if (Nip.trimmed().isEmpty())
        return NoNipText.arg(Name);
    return QString();
}

void TAutoInvoicesWZPZ::Exclude(const QString &KontrGuid) const
{
    Step(stExclude, KontrGuid, 0, Filter.Text(), Warehouses ? 1 : 0);
}

QStringList TAutoInvoicesWZPZ::PrepareInvoices(const std::function<void(int, int)> &Progress) const
{
    QStringList guids;
    // The GUIDs are all read out before the first stPrepare, which also gives Progress its total.
    const std::unique_ptr<TClientDataSet> list = Step(stToProcess, QString(), 0, Filter.Text(), Warehouses ? 1 : 0);
    if (list && list->Active())
        for (list->First(); !list->Eof(); list->Next())
            guids << list->FieldByName(u"GUID"_s)->AsString();
    for (int i = 0; i < guids.size(); ++i) {
        // Told before the step runs and counted from 1: three invoices give (1, 3), (2, 3), (3,
        // 3).
        if (Progress)
            Progress(i + 1, int(guids.size()));
        Step(stPrepare, guids[i], 0, Filter.Text(), Warehouses ? 1 : 0);
    }
    // Sent once after the loop, also when the list was empty; an exception from an earlier step
    // leaves it unsent.
    Step(stPrepared, QString(), 0, Filter.Text(), Warehouses ? 1 : 0);
    return guids;
}

// Works in two stages, each with its own message, so the user can tell a failed distribution from
// a failed save. Exceptions caught here become false and a text in Error, which lets a caller go
// on with the next GUID.
bool TAutoInvoicesWZPZ::CreateInvoice(const QString &Guid, QString &Error) const
{
    try {
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(Guid);
        autoWork().ExecuteWithParams(u"CALL zelto_KompensTool_Doc_WZ_ZW(1, ?, '', '', 0)"_s, &p);
    } catch (const Exception &e) {
        Error = DistributionErrorText + u"\"%1\"\n%2"_s.arg(Guid, e.Message());
        return false;
    }
    try {
        // The invoice's dates are the working date; its number is drawn when
        // it is saved.
        const QString date = FormatDateTime(u"yyyy-mm-dd"_s, InvoiceDate > 0 ? InvoiceDate : Now());
        // Positional markers again: the same date is bound three times, and the GUID comes last
        // for the WHERE.
        TParams p;
        p.CreateParam(ftString, u"d1"_s).SetValue(date);
        p.CreateParam(ftString, u"d2"_s).SetValue(date);
        p.CreateParam(ftString, u"d3"_s).SetValue(date);
        p.CreateParam(ftString, u"g"_s).SetValue(Guid);
        autoWork().ExecuteWithParams(u"UPDATE opng_e SET nrdokfin = '', datawystaw = ?, datawplywu = ?, datasprzed = ? "
                                     "WHERE GUID = ?"_s,
                                     &p);
        // Has to follow the update, since the copy is saved with the dates just written to it.
        letCopy(u"ApplyAndClear"_s, Guid);
    } catch (const Exception &e) {
        // The message is composed before the copy is cleared, so a failure of the clearing can't
        // replace the reason of the save's failure. Both values go in with one arg call, so a "%1"
        // inside the server's text stays as it is.
        Error = SaveErrorText + u"\"%1\"\n%2"_s.arg(Guid, e.Message());
        try {
            letCopy(u"Clear"_s, Guid);
        } catch (const Exception &) {
        }
        return false;
    }
    return true;
}

std::unique_ptr<TClientDataSet> TAutoInvoicesWZPZ::OpenResult() const
{
    return Step(stResult, QString(), 0, Filter.Text(), Warehouses ? 1 : 0);
}
