// TDSprzedaz: the operations on stored documents: the corrected document of
// an earlier year, cancelling by a zeroing correction, the status flags,
// the correction's confirmation date, the returns from the notebook, the
// JPK data and the printing of stored documents.

#include "trade/sales/D_Sprzedaz.h"

#include "trade/corrections/ShellKorektaPo.h"
#include "trade/corrections/ShellZwroty.h"
#include "trade/documents/DocumentSettings.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/ServerMarks.h"
#include "trade/documents/NumDokSupport.h"
#include "trade/documents/OperListRoutines.h"
#include "trade/documents/ShlOperacje.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/sales/PrintAfterIssue.h"
#include "trade/sales/ShlEOpPo.h"

#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/DataSetProvider.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "services/PresentRep.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"
#include "sorvan/DocumentKinds.h"
#include "sorvan/RightsChecks.h"
#include "user/IUser60.h"

#include <QScopeGuard>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A missing dataset, a missing field and a null all read as 0, so callers can't tell them from a
// stored 0.
int dsprzOpInt(TDataSet *ds, const QString &name)
{
    TField *f = ds ? ds->FindField(name) : nullptr;
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// The logged user's rights as the rights checks read them.
class TDSprzedazRights : public IRightsReader {
public:
    // With nobody logged in the level is 0, so a rights check sees the lowest answer here rather
    // than a null user.
    int Level(const QString &Key) override
    {
        const IUser *user = CurrentUser();
        return user ? user->GetLevel(Key) : 0;
    }
    // Keys are looked up only when the logged user is a TIUser60; with another kind of user, or
    // none, every key counts as undefined.
    bool Defined(const QString &Key) override
    {
        auto *user = dynamic_cast<const TIUser60 *>(CurrentUser());
        return user && user->HasKey(Key);
    }
    // Ignores the default a rights check may offer: Level answers from the logged user alone.
    void SetDefaultLevel(int) override {}
};

}   // namespace

// ---------------------------------------------------------------- the corrected document of a year

bool TDSprzedaz::OpenOriginalOfYear(const QString &GUID, int Year)
{
    // Leaves the found header open in m_yearOriginal and points NewParams.SourceHeader at it, for
    // the correction the caller starts next. The pointer is not owned by NewParams, so the dataset
    // must stay open and alive while the correction is being made. On a false return NewParams and
    // RokKorekty are untouched, though the header of an earlier call may already be closed.
    TINgPoCOMSprzed *c = Controller();
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection() || Year < 0 || Year > 9999)
        return false;
    if (!m_yearOriginal)
        m_yearOriginal = std::make_unique<TJSQLClientDataSet>();
    // One dataset serves every call, so the previous year's result is closed before the connection
    // and the command change.
    m_yearOriginal->Close();
    m_yearOriginal->SetSQLConnection(work->GetConnection());
    // A closed year's headers are in its own table; the year is a number.
    const QString table = Year == 0 ? u"opng"_s : u"opng%1"_s.arg(Year);
    // The year goes into the table name: 0 reads `opng`, 2019 reads `opng2019`. A table name can't
    // be a bound parameter, which is why Year is an int held to 0..9999 above; the GUID goes in
    // quoted.
    m_yearOriginal->SetCommandText(
        u"SELECT * FROM `%1` WHERE GUID = %2"_s.arg(table, work->GetConnection()->QuotedString(GUID)));
    try {
        m_yearOriginal->Open();
    } catch (const std::exception &) {
        // No table for that year: no such document.
        return false;
    }
    if (m_yearOriginal->IsEmpty())
        return false;
    c->NewParams.SourceHeader = m_yearOriginal.get();
    c->RokKorekty = Year;
    return true;
}

// The dataset stays owned by this object and is reused by the next OpenOriginalOfYear. Null until
// the first call that has a connection and a valid year.
TDataSet *TDSprzedaz::OriginalOfYear() const { return m_yearOriginal.get(); }

// ---------------------------------------------------------------- cancelling

bool TDSprzedaz::CancelDocument(const QString &GUID)
{
    // Cancelling makes a new correction of the document, sets all its rows to zero, saves it and
    // only then marks the original as cancelled. A refusal or a failed save on the way returns
    // false with the original unmarked.
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection() || GUID.isEmpty())
        return false;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(GUID);
    int status = 0;
    const bool found = work->GetInteger(u"SELECT status FROM opng WHERE GUID = :g"_s, u"status"_s, status, &p);
    // A document that isn't found and one locked elsewhere give the same message. Both are checked
    // before the user is asked anything.
    if (!found || work->IsRowLocked(u"opng"_s, u"GUID"_s, u"LockFlag"_s, Variant(GUID))) {
        ScreenMessage(InUseText);
        return false;
    }
    // Bit 4 of the status means already cancelled, whatever the other bits are: status 5 (4 + 1)
    // is refused, status 3 goes on.
    if (status & 4) {
        ScreenMessage(CancelledAgainText);
        return false;
    }
    if (!ScreenQuestion(CancelQuestion, true))
        return false;
    TSQLConnection *connection = work->GetConnection();
    TJSQLClientDataSet source;
    source.SetSQLConnection(connection);
    source.SetCommandText(u"SELECT * FROM opng WHERE GUID = %1"_s.arg(connection->QuotedString(GUID)));
    source.Open();
    if (source.IsEmpty())
        return false;
    const QString number = source.FieldByName(u"nrdokfin"_s)->AsString();
    TINgPoCOMSprzed *c = Controller();
    // Runs on every way out from here, success included. It is declared after source, so it runs
    // before source is destroyed, while the header that NewParams points to still exists.
    // RequestMode has to go back to 0, or the shared controller would carry the correction mode
    // into its next document.
    auto reset = qScopeGuard([this, c] {
        c->RequestMode = 0;
        DropAbandonedDocument(false);
        ResetController();
    });
    // All of these are set before ExecuteAction(17), which starts the new document from them.
    // RokKorekty 0 stands for the current `opng` table, the one source was read from, and the
    // fresh TNgTransact drops what an earlier operation left in the parameters.
    c->RequestMode = TINgPoCOMSprzed::rmKorekta;
    c->RokKorekty = 0;
    c->NewParams = TNgTransact();
    c->NewParams.SourceHeader = &source;
    c->NewParams.AskKind = false;
    if (!c->ExecuteAction(17, Variant(), false))
        return false;
    TDataSet *h = c->GetDataSet();
    // The new document may already be in edit or insert state; Edit is called only when it is not.
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    h->FieldByName(u"nrdokfin"_s)->SetAsString(CancelNumberText.arg(number));
    h->Post();
    // Every row of the correction goes to nothing: its position takes the
    // whole document back.
    TShellKorektaPo rows;
    TJSQLClientDataSet rowsData;
    rowsData.SetSQLConnection(connection);
    rows.SetDataSet(&rowsData);
    // The shell gets its mode, both documents' GUIDs and the correction's positions before
    // OpenData, which builds the rows from them. Kind and GUID come from the controller, so this
    // has to follow ExecuteAction.
    rows.OpenMode = TShellKorektaPo::omNewCorrection;
    rows.CorrectedGUID = GUID;
    rows.CorrectionKind = c->GetRodzajNg();
    rows.CorrectionGUID = c->GetNgGUID();
    rows.CorrPositions = c->GetPoDataSet();
    rows.OpenData();
    if (rows.Aborted || rowsData.IsEmpty())
        return false;
    // Done before the loop, so that rows which have no position in the correction yet get one to
    // be written back to.
    rows.AddMissingCorrectionPositions();
    rows.Merging = false;
    for (rowsData.First(); !rowsData.Eof(); rowsData.Next()) {
        rowsData.Edit();
        // Quantity and every value column are zeroed together, so no amount is left beside a zero
        // quantity. FindField lets a row set without one of the columns, such as the foreign
        // currency value, pass.
        for (const QString &name : {u"ilosc"_s, u"wartnet"_s, u"wartnetwal"_s, u"wartvat"_s, u"wartbrt"_s})
            if (TField *f = rowsData.FindField(name))
                f->SetAsFloat(0);
        rowsData.Post();
        // Must follow the Post of the same row: the row's zeros are carried to the correction's
        // position one row at a time.
        rows.WriteBackCorrectionRow();
    }
    // Counted after the last row is written back, so the table saved with the correction matches
    // the zeroed positions.
    c->RecalcVatTable();
    c->ApplyChanges(-1);
    if (!c->ApplySucceeded)
        return false;
    // The cancelled document is marked by the server's flag, whatever the
    // other flags are meanwhile.
    SetDocumentMarkOnServer(u"ANULUJ"_s, GUID);
    return true;
}

// ---------------------------------------------------------------- status flags and dates

bool TDSprzedaz::SetSentStatus(const QString &GUID, int Flag)
{
    // Rights are checked twice: the general key before anything is opened, and the right to this
    // kind of document once the header is open and its kind is known.
    TDSprzedazRights rights;
    int level = 0;
    if (!CheckRightKey(rights, u"opng|EditStatus"_s, level))
        return false;
    TINgPoCOMSprzed *c = Controller();
    auto reset = qScopeGuard([this] { ResetController(); });
    if (GUID.isEmpty() || !c->ExecuteAction(18, Variant(GUID), false))
        return false;
    TDataSet *h = c->GetDataSet();
    if (!CanChangeKindStatus(rights, dsprzOpInt(h, u"rodzaj"_s))) {
        ScreenWarning(StatusRightText);
        return false;
    }
    // With AutoCreation at 0 the save starts no follow-up such as a printout. The guard puts the
    // old mode back on every return; being declared later, it runs before the guard that resets
    // the controller.
    const int mode = c->AutoCreation;
    c->AutoCreation = 0;
    auto back = qScopeGuard([c, mode] { c->AutoCreation = mode; });
    h->Edit();
    // A flag is added to the ones already set, while 0 clears them all: status 1 with Flag 8
    // becomes 9, with Flag 0 it becomes 0.
    h->FieldByName(u"status"_s)->SetAsInteger(Flag == 0 ? 0 : dsprzOpInt(h, u"status"_s) | Flag);
    h->Post();
    c->ApplyChanges(-1);
    return c->ApplySucceeded;
}

// Opens the stored document and saves it again without setting a field here: the header's Edit and
// Post, followed by ApplyChanges, put it through the ordinary save. Documents for which SkipApply
// holds are refused with a message.
bool TDSprzedaz::ReconcileValues(const QString &GUID)
{
    TINgPoCOMSprzed *c = Controller();
    auto reset = qScopeGuard([this] { ResetController(); });
    if (GUID.isEmpty() || !c->ExecuteAction(18, Variant(GUID), false))
        return false;
    if (c->SkipApply()) {
        ScreenMessage(ReconcileReadOnlyText);
        return false;
    }
    // No printout or other follow-up: the document is not new.
    const int mode = c->AutoCreation;
    c->AutoCreation = 0;
    auto back = qScopeGuard([c, mode] { c->AutoCreation = mode; });
    TDataSet *h = c->GetDataSet();
    h->Edit();
    h->Post();
    c->ApplyChanges(-1);
    return c->ApplySucceeded;
}

// Takes the next counter from the server, formats it by the kind's mask and posts the text and the
// counter into Header. Returns the counter, or -1 when no number was given. The header is only
// posted here, not applied to the server; that is left to the caller.
int TDSprzedaz::AssignInternalNumber(TDataSet *Header)
{
    IConnectSupport *work = ConnectSupport();
    INumDokSupport *numbering = NumDokSupport();
    if (!work || !numbering || !Header || !Header->Active() || Header->IsEmpty())
        return -1;
    const int rodzaj = dsprzOpInt(Header, u"rodzaj"_s);
    const TOperKind *kind = OperKindOf(rodzaj);
    if (!kind || kind->grupa > 4)
        return -1;
    // Group 3 is numbered by its main mask into nrdokfin, the other groups by mask_wewn into
    // nrwewn. A kind with an empty mask leaves here, before a counter is taken for it.
    const bool financial = kind->grupa == 3;
    if ((financial ? kind->mask : kind->mask_wewn).isEmpty())
        return -1;
    const QString guid = Header->FieldByName(u"GUID"_s)->AsString();
    const QString proof = Header->FieldByName(u"RodzajDowodu"_s)->AsString();
    const int rvId = dsprzOpInt(Header, u"RV_Id"_s);
    const int from = dsprzOpInt(Header, u"zmagazynu"_s), to = dsprzOpInt(Header, u"domagazynu"_s);
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(guid);
    p.CreateParam(ftInteger, u"r"_s).SetValue(Variant(rodzaj));
    p.CreateParam(ftInteger, u"v"_s).SetValue(Variant(rvId));
    p.CreateParam(ftString, u"o"_s).SetValue(proof);
    p.CreateParam(ftInteger, u"bp"_s).SetValue(Variant(DocSettingBool(u"nrwewn_polautomat_wg_rodzaju_dowodu"_s, false) ? 1 : 0));
    // With numbering by warehouse on, the two sides are added, so a document with one side only
    // gives that warehouse: from 3 and to 0 give 3. With the setting off, -1 is sent instead.
    p.CreateParam(ftInteger, u"w"_s)
        .SetValue(Variant(DocSettingBool(u"nrwewn_polautomat_wg_magazynu"_s, false) ? from + to : -1));
    int counter = -1;
    // The counter comes from a server procedure, not from a maximum read here. Zero or less counts
    // as no number.
    if (!work->GetInteger(u"CALL opng_nrwewn_take(:g, :r, :v, :o, :bp, :w)"_s, u"nr_int"_s, counter, &p) || counter <= 0)
        return -1;
    // The register's and the warehouse's symbols for the mask.
    TParams vp;
    vp.CreateParam(ftInteger, u"v"_s).SetValue(Variant(rvId));
    QString vatSymbol;
    work->GetString(u"SELECT symbol FROM rejestry_vat WHERE idn = :v"_s, u"symbol"_s, vatSymbol, &vp);
    // A receipt is numbered under the warehouse it goes into, every other direction under the one
    // it leaves.
    const int warehouse = StockDirectionOfRodzaj(rodzaj) == sdReceipt ? to : from;
    TParams mp;
    mp.CreateParam(ftInteger, u"m"_s).SetValue(Variant(warehouse));
    QString warehouseSymbol;
    work->GetString(u"SELECT symbol FROM Magazyny WHERE IdnMagazynu = :m"_s, u"symbol"_s, warehouseSymbol, &mp);
    int year = 0, month = 0, day = 0;
    TField *issued = Header->FindField(u"datawystaw"_s);
    // The year and month in the number follow the issue date. An empty date, or one below 1
    // (TDateTime counts days, so 0 is its zero day), falls back to today.
    DecodeDate(issued && !issued->IsNull() && issued->AsDateTime() >= 1 ? issued->AsDateTime() : Now(), year, month, day);
    QString text;
    numbering->FormatNumber(counter, rodzaj, warehouse, 0, year, month, warehouseSymbol, proof, vatSymbol, false,
                            !financial, text);
    if (Header->State() != dsEdit && Header->State() != dsInsert)
        Header->Edit();
    Header->FieldByName(financial ? u"nrdokfin"_s : u"nrwewn"_s)->SetAsString(text);
    Header->FieldByName(u"nrwewn_int"_s)->SetAsInteger(counter);
    Header->Post();
    return counter;
}

// Asks for a date, starting from today, and writes it directly to the stored header as both the
// confirmation date and the VAT date. False when the user gives up or when no row is reported as
// changed.
bool TDSprzedaz::ChangeConfirmationDate(const QString &GUID)
{
    TDateTime date = Now();
    if (!Screen().ValueDialogs().ExecuteEditDate(ConfirmationDateCaption, date))
        return false;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    TParams p;
    // Drops the time of day, so 45000.75 becomes 45000.
    const TDateTime day(std::floor(double(date)));
    // The statement has `?` marks, filled by position: the day is therefore added twice, and the
    // order d1, d2, g has to match the marks.
    p.CreateParam(ftDate, u"d1"_s).SetValue(Variant(day));
    p.CreateParam(ftDate, u"d2"_s).SetValue(Variant(day));
    p.CreateParam(ftString, u"g"_s).SetValue(GUID);
    return work->ExecuteWithParams(u"UPDATE opng SET korekta_data_potw = ?, data_vat = ? WHERE GUID = ?"_s, &p) > 0;
}

// ---------------------------------------------------------------- returns from the notebook

int TDSprzedaz::CreateReturnDocument(const QString &KontrGUID, int Warehouse)
{
    // Returns 1 when the return was saved, 0 when there is nothing to return, and -1 when the
    // warehouse can't be decided or the document could not be made or saved.
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection() || !TShellZwroty::HasReturns(KontrGUID, 0))
        return 0;
    TSQLConnection *connection = work->GetConnection();
    TShellZwroty notebook;
    TJSQLClientDataSet notebookRows;
    notebookRows.SetSQLConnection(connection);
    notebook.SetDataSet(&notebookRows);
    notebook.KontrGUID = KontrGUID;
    notebook.Magazyn = 0;
    QString notebookSql;
    notebook.GetDefaultSQL(notebookSql);
    notebookRows.SetCommandText(notebookSql);
    notebookRows.Open();
    if (notebookRows.IsEmpty())
        return 0;
    // What was issued to the customer and not invoiced, less what came back.
    TParams p;
    p.CreateParam(ftString, u"k"_s).SetValue(KontrGUID);
    // Kind 70 is summed with kind 10 because returns are stored as negative quantities: 5 issued
    // and 2 returned leave 3. Each goods item gets one row with its lowest price, rate, discount
    // and VAT id. The lowest and highest warehouse are both read, to tell whether the item left
    // from a single one.
    const std::unique_ptr<TClientDataSet> issued = work->OpenQueryOwned(
        u"SELECT O.IdnTowr, SUM(O.Ilosc) AS Ilosc, MIN(O.CenaNet) AS CenaNet, MIN(O.Kurs) AS Kurs, "
        "MIN(O.Rabat) AS Rabat, MIN(O.IdnVat) AS IdnVat, MIN(O.zmagazynu) AS zmag, MAX(O.zmagazynu) AS zmagmax "
        "FROM oppo O JOIN opng N ON N.GUID = O.GUIDNg WHERE O.rodzaj IN (10, 70) AND O.IdnWZ = 0 "
        "AND O.idnwz_guid = '' AND N.deleted = 0 AND N.kontrGUID = :k GROUP BY O.IdnTowr ORDER BY O.IdnTowr"_s,
        &p);
    if (!issued || issued->IsEmpty())
        return 0;
    struct TReturned {
        QString Goods;
        double Quantity, Price, Rate, Discount;
        int Vat;
    };
    QList<TReturned> returned;
    QHash<QString, double> taken;
    int from = -1;
    bool oneWarehouse = true;
    // The notebook per goods: a goods item may stand in several rows (rows
    // a counterparties' merge moved over, or written by two stations), and
    // the return takes their sum, never more than was issued.
    QStringList order;
    // A QHash has no fixed order, so the goods are listed separately in the order they first
    // appear; the return's positions follow that list.
    QHash<QString, double> notedOf;
    for (notebookRows.First(); !notebookRows.Eof(); notebookRows.Next()) {
        const QString goods = notebookRows.FieldByName(u"idnTowr"_s)->AsString();
        if (!notedOf.contains(goods))
            order << goods;
        notedOf[goods] += notebookRows.FieldByName(u"Ilosc"_s)->AsFloat();
    }
    for (const QString &goods : order) {
        const double noted = notedOf.value(goods);
        // Goods noted in the notebook but with nothing issued and uninvoiced are left out, and
        // their notes stay as they are.
        if (!issued->Locate(u"IdnTowr"_s, Variant(goods)))
            continue;
        const double out = issued->FieldByName(u"Ilosc"_s)->AsFloat();
        // The smaller of the two, to four decimals: rows of 2 and 1 give 3 noted, and with 2.5
        // still out the return takes 2.5. The other 0.5 stays in the notebook.
        const double q = std::round(std::min(noted, out) * 10000.0) / 10000.0;
        if (out <= 0 || q <= 0)
            continue;
        returned.append({goods, q, issued->FieldByName(u"CenaNet"_s)->AsFloat(), issued->FieldByName(u"Kurs"_s)->AsFloat(),
                         issued->FieldByName(u"Rabat"_s)->AsFloat(), issued->FieldByName(u"IdnVat"_s)->AsInteger()});
        taken[goods] += q;
        const int lo = issued->FieldByName(u"zmag"_s)->AsInteger();
        const int hi = issued->FieldByName(u"zmagmax"_s)->AsInteger();
        // Stays true only while every item taken has one warehouse and all share it. Items with
        // 3/3 and 3/3 keep it true with from = 3; a later 3/5 or 4/4 makes it false for good.
        oneWarehouse = oneWarehouse && lo == hi && (from < 0 || from == lo);
        from = lo;
    }
    if (returned.isEmpty())
        return 0;
    // The goods come back into the warehouse they were issued from, unless
    // the caller names one.
    if (Warehouse <= 0) {
        // Reached only when the caller named no warehouse. Goods from several warehouses can't be
        // put into one without a choice, so the user is told and nothing is created.
        if (!oneWarehouse || from <= 0) {
            ScreenMessage(ReturnWarehouseText);
            return -1;
        }
        Warehouse = from;
    }
    TINgPoCOMSprzed *c = Controller();
    auto reset = qScopeGuard([this] { ResetController(); });
    // The parameters are filled before ExecuteAction(17) starts the document. Kind 70 is given
    // here, so AskKind is switched off.
    c->NewParams = TNgTransact();
    c->NewParams.AskKind = false;
    c->NewParams.Rodzaj = 70;
    c->NewParams.DoMagazynu = Warehouse;
    c->NewParams.Tymczasowa = 0;
    c->NewParams.KontrGUID = KontrGUID;
    if (!c->ExecuteAction(17, Variant(), false))
        return -1;
    c->AutoCreation = 0;
    TDataSet *h = c->GetDataSet();
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    // The header is given its counterparty, kind and target warehouse and posted before the first
    // position is appended.
    h->FieldByName(u"kontrGUID"_s)->SetAsString(KontrGUID);
    h->FieldByName(u"rodzaj"_s)->SetAsInteger(70);
    if (TField *f = h->FindField(u"rodzaj2"_s))
        f->SetAsInteger(1);
    h->FieldByName(u"DoMagazynu"_s)->SetAsInteger(Warehouse);
    h->FieldByName(u"Tymczasowa"_s)->SetAsInteger(0);
    h->Post();
    TDataSet *po = c->GetPoDataSet();
    for (const TReturned &r : returned) {
        po->Append();
        po->FieldByName(u"idntowr"_s)->SetAsString(r.Goods);
        // The lookup runs right after the goods id is set and before the price, rate, discount and
        // VAT id, so the values the goods were issued with stand over anything the lookup fills
        // in.
        PozycjeShell()->ServerLookupField(po->FieldByName(u"idntowr"_s));
        po->FieldByName(u"cenanet"_s)->SetAsFloat(r.Price);
        po->FieldByName(u"kurs"_s)->SetAsFloat(r.Rate);
        po->FieldByName(u"rabat"_s)->SetAsFloat(r.Discount);
        po->FieldByName(u"idnvat"_s)->SetAsInteger(r.Vat);
        po->FieldByName(u"DoMagazynu"_s)->SetAsInteger(Warehouse);
        // Negative, so that the stored return lowers the sum of what is still out when the query
        // above is run again.
        po->FieldByName(u"Ilosc"_s)->SetAsFloat(-r.Quantity);
        po->FieldByName(u"Tymczasowa"_s)->SetAsInteger(0);
        po->Post();
    }
    c->ApplyChanges(-1);
    if (!c->ApplySucceeded)
        return -1;
    // The notebook gives up what the saved return took back.
    for (auto it = taken.cbegin(); it != taken.cend(); ++it)
        notebook.AddReturn(it.key(), -it.value());
    // The return is already stored at this point, so a failure here is reported to the user but
    // the result is still 1.
    if (notebookRows.ApplyUpdates(0) != 0)
        ScreenError(ReturnNotebookText);
    return 1;
}

// ---------------------------------------------------------------- the document's JPK data

TClientDataSet *TDSprzedaz::OpenDocumentExt(const QString &GUID)
{
    // Makes sure the document has its row in opng_ext, then opens it for editing. The returned
    // dataset stays owned by this object, and the next call closes it and loads another document,
    // so unsaved changes have to go through ApplyDocumentExt first.
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection() || GUID.isEmpty())
        return nullptr;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(GUID);
    // One statement: two stations opening the data at once make one row.
    work->ExecuteWithParams(u"INSERT IGNORE INTO opng_ext (guid) VALUES (?)"_s, &p);
    if (!m_documentExt)
        m_documentExt = std::make_unique<TJSQLClientDataSet>();
    // Closed before the new command is set, as the same dataset serves one document after another.
    m_documentExt->Close();
    m_documentExt->SetSQLConnection(work->GetConnection());
    m_documentExt->SetCommandText(
        u"SELECT * FROM opng_ext WHERE guid = %1"_s.arg(work->GetConnection()->QuotedString(GUID)));
    m_documentExt->Open();
    // The row is written by its key.
    if (TDataSetProvider *provider = m_documentExt->Provider()) {
        // In this mode the update finds its row by the fields flagged pfInKey, so the guid gets
        // the flag here. It is added to the existing flags with an OR, to keep the others, and
        // after Open, when the field is there to be set.
        provider->SetUpdateMode(upWhereKeyOnly);
        TField *key = m_documentExt->FieldByName(u"guid"_s);
        key->SetProviderFlags(static_cast<TProviderFlags>(key->ProviderFlags() | pfInKey));
    }
    return m_documentExt.get();
}

// Null until OpenDocumentExt has been called with a connection and a GUID.
TClientDataSet *TDSprzedaz::DocumentExt() const { return m_documentExt.get(); }

// Saves what was edited in the dataset from OpenDocumentExt; true only when the server took it
// without errors.
bool TDSprzedaz::ApplyDocumentExt()
{
    if (!m_documentExt || !m_documentExt->Active())
        return false;
    // A row still being edited is not yet among the changes ApplyUpdates sends, so it is posted
    // first.
    if (m_documentExt->State() == dsEdit || m_documentExt->State() == dsInsert)
        m_documentExt->Post();
    return m_documentExt->ApplyUpdates(0) == 0;
}

// ---------------------------------------------------------------- printing stored documents

bool TDSprzedaz::PrintDocuments(int PrintKind, int Code, const QStringList &Keys)
{
    // Prints the documents one after another through the one controller, which is reset after each
    // key. A document that can't be opened is skipped; the result is true when at least one was
    // printed.
    TINgPoCOMSprzed *c = Controller();
    auto reset = qScopeGuard([this] { ResetController(); });
    IConnectSupport *work = ConnectSupport();
    const bool skipMailed = DocSettingBool(u"EFaktury_pomin_przy_wydrukach_seryjnych"_s, false);
    bool any = false;
    for (const QString &key : Keys) {
        if (key.isEmpty())
            continue;
        if (!c->ExecuteAction(18, Variant(key), false)) {
            ResetController();
            continue;
        }
        const bool printed = PrintAfterIssue(Code, PrintKind);
        any = any || printed;
        ResetController();
        // Closing follows only a successful printout, and only when the setting asks for it.
        if (!printed || !RegKelt() || !RegKelt()->ReadBool(u"ZamknijWydrukowanaOperacje"_s, false))
            continue;
        // A counterparty who gets invoices by mail keeps his documents open.
        int mailed = 0;
        // With the setting off mailed stays 0 and every printed document is closed. The LEFT JOIN
        // with IFNULL gives 0 for a document without a counterparty too.
        if (skipMailed && work) {
            TParams p;
            p.CreateParam(ftString, u"g"_s).SetValue(key);
            work->GetInteger(u"SELECT IFNULL(k.wysylacFVviaMail, 0) AS wysylacFVviaMail FROM opng o LEFT JOIN kontrah k "
                             "ON o.kontrguid = k.guid WHERE o.guid = :g"_s,
                             u"wysylacFVviaMail"_s, mailed, &p);
        }
        if (mailed != 1)
            SetStatus(key, -1, u"opng"_s);
    }
    return any;
}

// Prints a single document with fixed codes and closes it under the same setting as the series
// does, but without the exception for customers who get invoices by mail.
bool TDSprzedaz::PrintDocument(const QString &GUID)
{
    if (GUID.isEmpty())
        return false;
    TINgPoCOMSprzed *c = Controller();
    auto reset = qScopeGuard([this] { ResetController(); });
    if (!c->ExecuteAction(18, Variant(GUID), false))
        return false;
    const bool printed = PrintAfterIssue(4, 1);
    if (printed && RegKelt() && RegKelt()->ReadBool(u"ZamknijWydrukowanaOperacje"_s, false))
        SetStatus(GUID, -1, u"opng"_s);
    return printed;
}

// Hands the receipt to the presenter without dialogs. The stored paragon_printed is read before
// the document is opened: 1 means already fiscalised, 2 in use, and both are refused with their
// own message.
bool TDSprzedaz::PrintFiscalReceipt(const QString &GUID)
{
    auto reset = qScopeGuard([this] { ResetController(); });
    IConnectSupport *work = ConnectSupport();
    if (!work || GUID.isEmpty())
        return false;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(GUID);
    int printed = 0;
    if (!work->GetInteger(u"SELECT paragon_printed FROM opng WHERE GUID = :g"_s, u"paragon_printed"_s, printed, &p))
        return false;
    if (printed == 1) {
        ScreenMessage(FiscalisedReceiptText);
        return false;
    }
    if (printed == 2) {
        ScreenMessage(ReceiptInUseText);
        return false;
    }
    TINgPoCOMSprzed *c = Controller();
    if (!c->ExecuteAction(18, Variant(GUID), false))
        return false;
    const int kind = c->GetRodzajNg();
    // Only kinds 0 and 2 get a receipt; others return false without a message.
    if (kind != 0 && kind != 2)
        return false;
    // The presenter is a callable that may be unset; it is tested before use, and the user is told
    // when there is none.
    const TIssuePresenter present = DocumentsIssuePresenter();
    if (!present) {
        ScreenMessage(PresentRepMissingMessage);
        return false;
    }
    return present(u"STPRN_PARAGON"_s, GUID, 1, u"NoDialog"_s, u"PrintWithNoDialogs=1\r"_s);
}
