// TDSprzedaz: its dictionaries, the checks before a new or an edited
// document with the new document's placeholder header, and the events of
// the header and positions datasets.

#include "trade/sales/D_Sprzedaz.h"

#include "trade/documents/DocumentSettings.h"
#include "trade/documents/KindChoiceWindow.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/QuantityPrecision.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/sales/ShlEOpPo.h"
#include "trade/documents/ShellVatTable.h"
#include "trade/documents/ShlOperacje.h"
#include "trade/documents/OperListRoutines.h"
#include "trade/sales/PrintAfterIssue.h"

#include "calc/FixedPointMoney.h"
#include "connection/ConnectSupport.h"
#include "core/Conversions.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ListPrintService.h"
#include "db/DataSetProvider.h"
#include "datasets/FieldFormats.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "services/PresentRep.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"
#include "services/ShellServices.h"
#include "sorvan/C_Sorvan.h"
#include "user/IUser60.h"

#include <QScopeGuard>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A null dataset and a missing column both come back as null. The helpers below rely on this, so a
// header or positions dataset that lacks a column is skipped instead of raising an error.
TField *dsprzField(TDataSet *ds, const QString &name) { return ds ? ds->FindField(name) : nullptr; }

// A missing column, a null field and a stored 0 all give 0. Callers such as headerNewRecord
// therefore treat an unset currency and currency 0 as the same case.
int dsprzInt(TDataSet *ds, const QString &name)
{
    TField *f = dsprzField(ds, name);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

void dsprzEdit(TDataSet *ds)
{
    // A row already being edited or inserted keeps its state, so an insert in progress stays an
    // insert and edits made so far are not posted by another Edit call.
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
}

// Sets the field when the dataset has it.
void dsprzPut(TDataSet *ds, const QString &name, const Variant &value)
{
    if (TField *f = dsprzField(ds, name))
        f->SetValue(value);
}

// An empty field (no value) becomes 0.
void dsprzZeroIfEmpty(TDataSet *ds, const QString &name)
{
    if (TField *f = dsprzField(ds, name); f && f->IsNull())
        f->SetAsInteger(0);
}

// A null controller counts as not interactive. Questions and warnings tied to a running document
// are guarded by this test, so a quiet, background or unattended run does not stop at a window.
bool dsprzInteractive(const TINgPoCOMSprzed *c) { return c && !c->Quiet && !c->Background && !c->Unattended; }

// Whether the logged user's rights table holds the key at all.
bool dsprzRightDefined(const QString &key)
{
    // A missing user, or one of another class, gives false. In beforeNewDocument that means no
    // restriction: the user is held back only when the key is defined and its level is 0 or less.
    auto *user = dynamic_cast<const TIUser60 *>(CurrentUser());
    return user && user->HasKey(key);
}

}   // namespace

// ---------------------------------------------------------------- made with the module

void TDSprzedaz::makeDictionaries()
{
    // AppendRecord fills the columns by position, so a row's pair has to stay in the order of the
    // field definitions: the code first, the text second.
    const auto make = [](std::unique_ptr<TClientDataSet> &ds, std::initializer_list<std::pair<int, QString>> rows) {
        try {
            // The member takes the new dataset before it is filled. An error on a later row thus
            // leaves a usable list with the rows added so far, not a null pointer.
            ds = std::make_unique<TClientDataSet>();
            ds->FieldDefs().Add(u"idn"_s, ftInteger);
            ds->FieldDefs().Add(u"opis"_s, ftString, 100);
            ds->CreateDataSet();
            for (const auto &[idn, opis] : rows)
                ds->AppendRecord({Variant(idn), Variant(opis)});
            // Appending leaves the cursor on the last row, so it is moved back to the top for
            // whoever opens the list.
            ds->First();
        } catch (const std::exception &) {
            // A list that cannot be filled is only left shorter.
        }
    };
    // headerNewRecord writes 7, 10 or 14 from this list into kolumnaKPR. Those codes must stay
    // here for the header's value to have a text. The rows are appended in the order written, with
    // 17 before 16.
    make(m_slownikKPR, {{7, u"Przychód ze sprzedaży towarów i usług"_s},
                        {8, u"Inne przychody"_s},
                        {10, u"Zakup towarów handlowych i materiałow wg. cen zakupu"_s},
                        {11, u"Koszty uboczne zakupu"_s},
                        {12, u"Koszty reprezentacji i reklamy objęte limitem"_s},
                        {13, u"Wynagrodzenia w gotówce i naturze"_s},
                        {14, u"Pozostałe wydatki"_s},
                        {17, u"Koszty działalności badawczo-rozwojowej"_s},
                        {16, u"Kolumna wolna"_s},
                        {0, u"Bez zapisu do książki"_s}});
    // The number is a code and not the percentage: 1 stands for 50%, 3 for 75%, and 2 for no
    // deduction.
    make(m_odliczenieVAT,
         {{0, u"100%"_s}, {1, u"50%"_s}, {2, u"0%"_s}, {3, u"75%"_s}, {4, u"20%"_s}, {5, u"25%"_s}});
}

TClientDataSet *TDSprzedaz::SlownikKPR() { return m_slownikKPR.get(); }
TClientDataSet *TDSprzedaz::OdliczenieVAT() { return m_odliczenieVAT.get(); }

TINgPoCOMSprzed *TDSprzedaz::ControllerWithMode(int Mode)
{
    // The mode set here does not survive the start of an ordinary insert: beforeNewDocument puts
    // it back to 2 unless the request mode is rmRealizacja.
    TINgPoCOMSprzed *c = Controller();
    c->AutoCreation = Mode;
    return c;
}

int TDSprzedaz::GetControllerMode() { return Controller()->AutoCreation; }

void TDSprzedaz::ReadLastIssueDate()
{
    if (!m_lastIssueDateDue)
        return;
    // The flag is cleared before the query, so a lost connection or an empty answer is not asked
    // about again on the next call. Setting the flag again is what brings a fresh read.
    m_lastIssueDateDue = false;
    // Yesterday is the fallback. It stays when there is no connection, no receipt or invoice, or
    // no date in the row found.
    m_lastIssueDate = Date() - 1;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    // The latest document is the one with the highest idn, not the one with the latest date, so a
    // backdated last invoice gives its own earlier date.
    const std::unique_ptr<TClientDataSet> row = work->OpenQueryOwned(
        u"select datawystaw as LastWystawDate from opng where rodzaj in (1,2) order by idn desc limit 1 "_s);
    // The time of day is cut off, since the issue date's check compares whole days: 45000.75 is
    // kept as 45000.
    if (row && !row->IsEmpty() && !row->Fields()[0]->IsNull())
        m_lastIssueDate = std::floor(double(row->Fields()[0]->AsDateTime()));
}

// ---------------------------------------------------------------- the controller's events

void TDSprzedaz::bindDocumentEvents()
{
    // This wires a document's life to the methods below: the start of the action, the placeholder,
    // the save, and the close. Handlers found on BeforePost, OnNewRecord, AfterOpen and
    // OnBeforeApplyChanges are captured and run first, so binding the same objects twice would run
    // these steps twice. The other events are simply replaced.
    TINgPoCOMSprzed *c = m_controller.get();
    // Mode 0 turns printing after issue off in afterSave, so a controller that comes with 0 is
    // moved to 2 here.
    if (c->AutoCreation == 0)
        c->AutoCreation = 2;
    c->OnBeforeRecordAction = [this](TPersistentDataSetBrowseShell *) { beforeNewDocument(); };
    c->OnAfterRecordAction = [this](TPersistentDataSetBrowseShell *) { beforeEditDocument(); };
    c->OnReset = [this](TINgPoCOM *, int) { afterDocumentClosed(); };
    const TShellNotifyEvent beforeApply = c->OnBeforeApplyChanges;
    c->OnBeforeApplyChanges = [this, beforeApply](TPersistentDataSetBrowseShell *shell) {
        if (beforeApply)
            beforeApply(shell);
        // When the earlier handler has already aborted the save, beforeSave is left out, so the
        // user is not asked about a save that will not take place.
        if (!m_controller->ApplyAborted)
            beforeSave();
    };
    bindVatTable();
    c->OnSaveCommitted = [this](TINgPoCOMSprzed *) { afterSave(); };
    // A saved document is written as any stored one from then on.
    c->OnAfterApplyChanges = [this](TPersistentDataSetBrowseShell *shell) {
        // A failed save keeps the key-only writing, because the header is then still the
        // placeholder and the next attempt has to find its row by the key again.
        if (shell->ApplySucceeded)
            writeByKey(dynamic_cast<TClientDataSet *>(m_header.get()), false);
    };
    TDataSet *h = m_header.get();
    const TDataSetNotifyEvent newRecord = h->OnNewRecord;
    h->OnNewRecord = [this, newRecord](TDataSet *ds) {
        if (newRecord)
            newRecord(ds);
        headerNewRecord(ds);
    };
    const TDataSetNotifyEvent beforePost = h->BeforePost;
    h->BeforePost = [this, beforePost](TDataSet *ds) {
        if (beforePost)
            beforePost(ds);
        headerBeforePost(ds);
    };
    // The field handlers are bound after opening because ApplyQuantityPrecision does nothing on
    // closed positions. The earlier handler goes first, so whatever it sets on the fields is in
    // place when bindPositionFields looks at them.
    TDataSet *po = m_positions.get();
    const TDataSetNotifyEvent poOpen = po->AfterOpen;
    po->AfterOpen = [this, poOpen](TDataSet *ds) {
        if (poOpen)
            poOpen(ds);
        bindPositionFields(ds);
    };
}

void TDSprzedaz::beforeNewDocument()
{
    TINgPoCOMSprzed *c = m_controller.get();
    m_kindAsked = false;
    // The event also comes for other actions; the kind and warehouse checks concern an insert that
    // nothing has stopped yet.
    if (c->CurrentAction != TPersistentDataSetBrowseShell::saInsert || c->Aborted)
        return;
    // A request that realises another document keeps the print mode its caller chose; other new
    // documents start from 2.
    if (c->RequestMode != TINgPoCOMSprzed::rmRealizacja)
        c->AutoCreation = 2;
    TNgTransact &p = c->NewParams;
    // A refusal sets both flags and the caller then returns. Returning without them would let the
    // insert go on with the unfinished parameters.
    const auto refuse = [c] { c->Aborted = c->Refused = true; };
    if (p.AskKind) {
        // Without the full right a user starts the registry office's
        // documents only, from its register.
        if (dsprzRightDefined(FullEditRightKey) && CurrentUser()->GetLevel(FullEditRightKey) <= 0) {
            // The parameters are turned to kind 104 without warehouses, yet this start is still
            // refused. They stay that way in NewParams after the return.
            p.Rodzaj = 104;
            p.ZMagazynu = p.DoMagazynu = 0;
            ScreenWarning(FullEditRefusedText, u"HELP_PelnaEdycjaOperacji"_s);
            refuse();
            return;
        }
        IKindChoiceWindow *choice = KindChoiceWindow();
        // An installed dialog callback takes precedence over the window service. With neither, the
        // answer is -1, which counts as a cancelled choice.
        const int kind = KindDialog() ? KindDialog()(p, KindGroups) : choice ? choice->ChooseKind(p, KindGroups) : -1;
        if (kind < 0 || p.Rodzaj < 0) {
            refuse();
            return;
        }
        // NewParams now holds the chosen kind, so the question is marked as answered, and
        // m_kindAsked lets the checks further down apply to it.
        p.AskKind = false;
        m_kindAsked = true;
        // A kind that moves stock needs at least one warehouse. A kind with no stock direction may
        // go on with both at 0.
        if (p.ZMagazynu == 0 && p.DoMagazynu == 0 && StockDirectionOfRodzaj(p.Rodzaj) != sdNone) {
            ScreenMessage(NoWarehousesText);
            refuse();
            return;
        }
    }
    // A kind the caller chose is the caller's to check (the places' request
    // guard); one chosen here is checked here.
    if (!m_kindAsked)
        return;
    // A kind 9 document moves goods between two warehouses, so 3 to 3 is refused while 3 to 4
    // passes.
    if (p.Rodzaj == 9 && p.ZMagazynu == p.DoMagazynu) {
        ScreenMessage(MMSameWarehouseText);
        refuse();
        return;
    }
    static constexpr int receiptKinds[] = {5, 6, 12, 62, 81};
    // The conditions run from cheapest to the question itself: the user is asked only for a listed
    // kind that is not temporary yet and when the setting does not silence the question. A yes
    // sets Tymczasowa to 1, and a no leaves the document as it is.
    if (std::ranges::find(receiptKinds, p.Rodzaj) != std::end(receiptKinds) && p.Tymczasowa == 0 &&
        !DocSettingBool(u"Nie_pytaj_o_tymczasowosc"_s, false) && ScreenQuestion(TemporaryQuestion, true))
        p.Tymczasowa = 1;
}

int TDSprzedaz::LaterCorrectionsOf(const QString &GUID)
{
    IConnectSupport *work = ConnectSupport();
    // Without a connection or a key the answer is 0, which beforeEditDocument reads as no later
    // correction.
    if (!work || GUID.isEmpty())
        return 0;
    // A correction's position names the corrected position (GUIDKorPO); a
    // later correction of it is a position of another, undeleted document
    // naming the same one, numbered after it (returns and delivery
    // differences are no corrections of it).
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(GUID);
    int later = 0;
    // Suppose one position was corrected by document A with idn 10 and by document B with idn 15.
    // Asked about A, the query counts 1; asked about B, it counts 0, because L.idn must be higher.
    // The result counts matching position pairs, not documents, so the caller should test it only
    // against 0.
    work->GetInteger(u"SELECT COUNT(L.idn) AS cPosLater FROM oppo C JOIN oppo L ON L.GUIDKorPO = C.GUIDKorPO "
                     "AND L.idn > C.idn AND L.GUIDNg <> C.GUIDNg JOIN opng N ON N.GUID = L.GUIDNg AND N.deleted = 0 "
                     "WHERE C.GUIDNg = :g AND C.GUIDKorPO <> '' AND NOT (L.rodzaj IN (65, 66, 70))"_s,
                     u"cPosLater"_s, later, &p);
    return later;
}

void TDSprzedaz::beforeEditDocument()
{
    // Two separate jobs share this event. For an edit it looks for later corrections and returns;
    // for an insert it goes on to store the placeholder header.
    TINgPoCOMSprzed *c = m_controller.get();
    if (c->CurrentAction == TPersistentDataSetBrowseShell::saEdit && !c->Aborted && !c->Quiet) {
        // The kind's data is read before IsKorekta is tested, so that the test concerns the
        // document now open and not the one before it.
        c->ReadRodzajInfo();
        TDataSet *h = c->GetDataSet();
        if (c->IsKorekta && h && h->Active() && !h->IsEmpty() && LaterCorrectionsOf(c->GetNgGUID()) > 0) {
            ScreenMessage(LaterCorrectionsText);
            const IUser *user = CurrentUser();
            // The message is shown to administrators too, but for them the apply is not skipped.
            // With no logged user the document is treated as for an ordinary one.
            if (!user || !user->IsAdministrator())
                c->SetSkipApply(true);
        }
        return;
    }
    if (c->CurrentAction != TPersistentDataSetBrowseShell::saInsert || c->Aborted)
        return;
    auto *h = dynamic_cast<TClientDataSet *>(c->GetDataSet());
    if (!h || !h->Active())
        return;
    // A document whose positions are kept in the edit tables has its
    // server copy from its start, which takes a new document for new only
    // while no header stands under its key: it gets no placeholder.
    c->ReadRodzajInfo();
    // Leaving here keeps m_newDocumentKey as it was, and writing by key is not switched on, so
    // closing such a document drops no placeholder for it.
    if (UseNewOppoTables(c->IsKorekta, dsprzInt(h, u"rodzaj_typ"_s)))
        return;
    // The new document's header goes to the server at once as a
    // placeholder; the save turns it into the document.
    try {
        dsprzEdit(h);
        // LOCKED in nrdokfin together with deleted = 1 is the mark by which DropAbandonedDocument
        // recognises an unsaved document. A change to either value has to be made in its query as
        // well.
        dsprzPut(h, u"nrdokfin"_s, u"LOCKED"_s);
        dsprzPut(h, u"nrdokmag"_s, u"LOCKED"_s);
        dsprzPut(h, u"deleted"_s, 1);
        h->Post();
        // With -1 the number of errors is not limited and the call returns how many there were.
        // One refused row is therefore enough to give up the new document.
        if (h->ApplyUpdates(-1) != 0)
            throw EDatabaseError(u"Serwer nie przyjął nagłówka dokumentu."_s);
        // The key is remembered once the server has taken the row. If reopening fails after this
        // point, closing the document can still find the placeholder and drop it.
        m_newDocumentKey = c->GetKeyValue().ToString();
        // The row as the server stored it (its triggers fill columns of
        // their own), so that the save changes it from what it holds.
        h->Close();
        h->Open();
        if (h->IsEmpty())
            throw EDatabaseError(u"Serwer nie przyjął nagłówka dokumentu."_s);
        // The editor shows no number; the row is the document's own until
        // it is saved, so it is written by its key alone.
        dsprzEdit(h);
        dsprzPut(h, u"nrdokfin"_s, QString());
        dsprzPut(h, u"nrdokmag"_s, QString());
        h->Post();
        // Merging makes the emptied numbers the row's starting values, so they are not sent as a
        // change of their own. The server's row still says LOCKED until the document is saved.
        h->MergeChangeLog();
        // The local old values now differ from the server's: the number is empty here and LOCKED
        // there. An update that compared old columns would match no row, so the row is looked up
        // by GUID alone.
        writeByKey(h, true);
    } catch (const std::exception &e) {
        ScreenError(PlaceholderFailedText.arg(QString::fromUtf8(e.what())));
        // As with a refusal in beforeNewDocument, both flags are set, so the insert does not
        // continue without its header on the server.
        c->Aborted = c->Refused = true;
    }
}

void TDSprzedaz::writeByKey(TClientDataSet *Header, bool On)
{
    TDataSetProvider *provider = Header ? Header->Provider() : nullptr;
    TField *key = Header ? Header->FindField(u"GUID"_s) : nullptr;
    if (!provider || !key)
        return;
    // m_byKey guards the saved settings. A second call with On would otherwise save the key-only
    // mode as the original, and a call with false before any switch changes nothing, which is why
    // afterDocumentClosed can make it without checking.
    if (On && !m_byKey) {
        m_savedUpdateMode = provider->UpdateMode();
        m_savedKeyFlags = key->ProviderFlags();
        provider->SetUpdateMode(upWhereKeyOnly);
        // Key-only updates build their condition from the fields flagged pfInKey. Without the flag
        // on GUID the update would have no key to go by.
        key->SetProviderFlags(static_cast<TProviderFlags>(m_savedKeyFlags | pfInKey));
        m_byKey = true;
    } else if (!On && m_byKey) {
        provider->SetUpdateMode(static_cast<TUpdateMode>(m_savedUpdateMode));
        key->SetProviderFlags(static_cast<TProviderFlags>(m_savedKeyFlags));
        m_byKey = false;
    }
}

bool TDSprzedaz::DropAbandonedDocument(bool Ask)
{
    const QString key = m_newDocumentKey;
    IConnectSupport *work = ConnectSupport();
    if (key.isEmpty() || !work)
        return false;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(key);
    QString found;
    // The key alone does not prove that the document is unsaved, since a save does not clear it
    // here. The query asks whether the row is still a placeholder; a saved document no longer
    // matches and is left alone.
    work->GetString(u"SELECT GUID FROM opng WHERE GUID = :g AND nrdokfin = 'LOCKED' AND deleted = 1"_s, u"GUID"_s,
                    found, &p);
    if (found.isEmpty()) {
        m_newDocumentKey.clear();
        return false;
    }
    // A refusal keeps the key, so the document can be offered again or be dropped when it is
    // closed.
    if (Ask && !ScreenQuestion(AbandonText + u"\r"_s + AbandonQuestion, true))
        return false;
    try {
        // The single parameter of the query above is used again; it fills the one question mark.
        // If the call fails, the key is kept and false is returned, so true means that the
        // placeholder was dropped now.
        work->ExecuteWithParams(u"CALL opng_placeholder('Drop', ?)"_s, &p);
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return false;
    }
    m_newDocumentKey.clear();
    return true;
}

void TDSprzedaz::afterDocumentClosed()
{
    // A new document still unsaved when the controller closes it is given up.
    if (!m_newDocumentKey.isEmpty())
        DropAbandonedDocument(false);
    // The next document may be a stored one, so the provider gets back its former update mode and
    // the key its former flags, whether or not the save had already done so.
    writeByKey(dynamic_cast<TClientDataSet *>(m_header.get()), false);
    // The key is cleared even when dropping failed, so the next document does not inherit it. The
    // kind and print marks are reset for the same reason.
    m_newDocumentKey.clear();
    m_kindAsked = false;
    m_printedAfterIssue = false;
    if (m_controller)
        m_controller->AutoCreation = 2;
    // Setting the flag before the call forces a new query, so a document saved just now counts
    // towards the latest issue date.
    m_lastIssueDateDue = true;
    ReadLastIssueDate();
}

bool TDSprzedaz::SetTemporary(const QString &GUID, int Value)
{
    TINgPoCOMSprzed *c = Controller();
    // The guard resets the controller on every way out, including the early returns. The result at
    // the end is read before the guard runs, so it still tells how this save went.
    auto reset = qScopeGuard([this] { ResetController(); });
    if (GUID.isEmpty() || !c->ExecuteAction(18, Variant(GUID), false))
        return false;
    TDataSet *h = c->GetDataSet();
    if (!h || h->IsEmpty())
        return false;
    // A document that already has the value is reported as done without a save.
    if (dsprzInt(h, u"Tymczasowa"_s) == Value)
        return true;
    try {
        dsprzEdit(h);
        // The header must have this column, so its absence raises an error that is reported below.
        // In the positions a missing column is passed over by dsprzPut.
        h->FieldByName(u"Tymczasowa"_s)->SetAsInteger(Value);
        h->Post();
        TDataSet *po = c->GetPoDataSet();
        if (po && po->Active()) {
            po->DisableControls();
            // Controls come back on even if a position fails to post, and before the changes are
            // applied, because the guard ends with this block.
            auto enable = qScopeGuard([po] { po->EnableControls(); });
            for (po->First(); !po->Eof(); po->Next()) {
                po->Edit();
                dsprzPut(po, u"Tymczasowa"_s, Value);
                po->Post();
            }
        }
        c->ApplyChanges(-1);
    } catch (const std::exception &e) {
        ScreenError(TemporaryFailedText.arg(QString::fromUtf8(e.what())));
        return false;
    }
    return c->ApplySucceeded;
}

// Whether the document (a purchase, else a sale) is paid by a cash form of
// payment (type 0) and the station settles such documents when it saves them.
static bool dsprzCashFormAutoSettled(TDataSet *h, int kind, bool purchase)
{
    const int group = GrupaOfRodzaj(kind);
    // A purchase has to belong to one of the two Z groups and a sale to one of the two S groups; a
    // document of other groups is turned away before the settings and the server are asked.
    if (purchase ? !(group == kgZT || group == kgZP) : !(group == kgST || group == kgSI))
        return false;
    if (!(RegKelt() && RegKelt()->ReadBool(purchase ? u"Zakup rozlicz automatycznie przy zapisie"_s
                                                    : u"Sprzedaz rozlicz automatycznie przy zapisie"_s,
                                           false, u"Rozrachunki"_s)))
        return false;
    // 1 means not cash until the server says otherwise, so without a connection no cash document
    // is offered.
    int formKind = 1;
    if (IConnectSupport *work = ConnectSupport()) {
        TParams p;
        p.CreateParam(ftInteger, u"f"_s).SetValue(dsprzInt(h, u"sposobplatn"_s));
        work->GetInteger(u"SELECT rodzaj FROM platnosc WHERE idn = :f"_s, u"rodzaj"_s, formKind, &p);
    }
    return formKind == 0;
}

void TDSprzedaz::beforeSave()
{
    TINgPoCOMSprzed *c = m_controller.get();
    // A save that runs without the user leaves here, before the VAT row is posted and before costs
    // are spread; the steps below belong to an interactive save.
    if (!dsprzInteractive(c))
        return;
    try {
        // A VAT row still being typed in is posted first, so the save takes the amounts on the
        // screen and not the earlier ones.
        if (TClientDataSet *vat = c->VatTable() ? c->VatTable()->Table() : nullptr;
            vat && (vat->State() == dsEdit || vat->State() == dsInsert))
            vat->Post();
        c->ReadRodzajInfo();
        spreadCostsBeforeSave();
        // Corrections, delivery differences and the documents IsFvRuDoWz singles out have had
        // their costs spread by now, but they skip the question about missing positions and the
        // offer of a cash receipt.
        if (c->IsKorekta || c->IsDeliveryDifference || c->IsFvRuDoWz() != 0)
            return;
        // Three checks are requested, but the mask lets only the missing positions lead to this
        // question. The others do not stop the save. Answering no aborts it, and then no receipt
        // is offered either.
        if ((c->WarnAboutPozycje(pwNoPositions | pwOnlyServices | pwAllQuantitiesZero) & pwNoPositions) &&
            !ScreenQuestion(SaveWithoutPositionsQuestion, false))
            c->ApplyAborted = true;
        // A new sale paid in cash is offered its receipt before the save,
        // which makes it on the server together with the sale.
        c->CashReceiptAtSave = !c->ApplyAborted && c->CurrentAction == TPersistentDataSetBrowseShell::saInsert &&
                               dsprzCashFormAutoSettled(c->GetDataSet(), c->GetRodzajNg(), false) &&
                               dsprzInt(c->GetDataSet(), u"waluta_rozliczen"_s) <= 0 &&
                               ScreenQuestion(CashKPQuestion, true);
    } catch (const std::exception &e) {
        // The checks say what failed; the save goes on.
        ScreenError(QString::fromUtf8(e.what()));
    }
}

void TDSprzedaz::bindVatTable()
{
    TClientDataSet *vat = m_controller->VatTable() ? m_controller->VatTable()->Table() : nullptr;
    if (!vat)
        return;
    // The rates are listed in the order of the rates' dictionary.
    if (IConnectSupport *work = ConnectSupport(); work && work->GetConnection()) {
        try {
            const std::unique_ptr<TClientDataSet> rates =
                work->OpenQueryOwned(u"SELECT ID, IdOrder FROM v_erp_vat"_s);
            if (!rates)
                throw std::runtime_error("no rates");
            // The order is stored as text under the rate's ID. When reading fails midway, the
            // entries inserted so far remain.
            for (rates->First(); !rates->Eof(); rates->Next())
                m_controller->VatTable()->RateOrder.insert(rates->FieldByName(u"ID"_s)->AsInteger(),
                                                           rates->FieldByName(u"IdOrder"_s)->AsString());
        } catch (const std::exception &) {
            // Unordered, the rates keep the built-in table's order.
        }
    }
    // The rows are made again for every document: the event is bound to
    // each new set of fields.
    const TDataSetNotifyEvent previous = vat->AfterOpen;
    vat->AfterOpen = [previous](TDataSet *ds) {
        if (previous)
            previous(ds);
        TField *net = ds->FindField(u"Netto"_s);
        if (!net)
            return;
        // The rate is multiplied as it stands, with no division by 100, so it has to be a
        // fraction. With Netto 10.10 and Stawka 0.23 the product is 2.323 and Vat becomes 2.32.
        // Typing into Vat itself does not come through here, so a corrected VAT amount stays until
        // Netto changes.
        net->OnChange = [ds](TField *field) {
            TField *rate = ds->FindField(u"Stawka"_s);
            TField *vatAmount = ds->FindField(u"Vat"_s);
            if (rate && vatAmount)
                vatAmount->SetAsCurrency(
                    Money::RoundTo2(Money::Ratio(field->AsCurrency()) * Money::Ratio(rate->AsCurrency())));
        };
    };
}

namespace {

void dsprzLastContact(TDataSet *h)
{
    // The contact is updated once per save: afterSave calls this for a new document and
    // SaveDocument for an edited one. The setting is off by default, and then the server is not
    // called.
    if (!DocSettingBool(u"Uaktualniaj_ost_kontakt_po_wystawianiu_dok"_s, false))
        return;
    if (IConnectSupport *work = ConnectSupport()) {
        TParams p;
        p.CreateParam(ftString, u"k"_s).SetValue(h->FieldByName(u"kontrGUID"_s)->AsString());
        work->ExecuteWithParams(u"CALL zelto_kontrahInfos('UaktualnijOstatniKontakt', ?, '', '')"_s, &p);
    }
}

// The delivery's positions printed on the station's printer ("Raport
// Wysylka"): the header and the positions as the server stores them, the
// receiver the user who issued the delivery.
void dsprzPrintDeliveryPositions(const QString &guid, int kind)
{
    IConnectSupport *work = ConnectSupport();
    IListPrintService *print = ListPrintService();
    if (!work || !print)
        return;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(guid);
    const auto *user = dynamic_cast<const TIUser60 *>(CurrentUser());
    // The user's name travels as a parameter and returns as the UserName column, so the header row
    // carries everything the printout needs about its receiver.
    p.CreateParam(ftString, u"u"_s).SetValue(user ? user->GetUserName() : QString());
    const std::unique_ptr<TClientDataSet> header = work->OpenQueryOwned(
        u"SELECT rodzaj, nrdokfin, nrdokmag, kontrsymbol, datawystaw, :u AS UserName FROM opng WHERE GUID = :g"_s, &p);
    TParams q;
    q.CreateParam(ftString, u"g"_s).SetValue(guid);
    const std::unique_ptr<TClientDataSet> positions = work->OpenQueryOwned(
        u"SELECT lp, towrsymb, towrnazwa, ilosc FROM oppo WHERE GUIDNg = :g AND deleted = 0 ORDER BY lp, idn"_s, &q);
    // A missing header stops the printout, but an empty list of positions does not; then the
    // header is printed with no lines.
    if (!header || header->IsEmpty() || !positions)
        return;
    const TOperKind *k = OperKindOf(kind);
    // The printed name falls back in steps: the kind's description, then its name, and for a kind
    // not in the table the bare number, such as 81.
    const QString kindName = !k ? QString::number(kind) : k->opis.isEmpty() ? k->nazwa : k->opis;
    print->PrintDeliveryPositions(header.get(), positions.get(), kindName, pmPrint, QString(), nullptr);
}

}   // namespace

bool TDSprzedaz::SaveDocument()
{
    TINgPoCOMSprzed *c = Controller();
    // Positions are posted before the header. The header's state is looked at after that, so an
    // edit of the header started by the positions' post is posted as well.
    for (TDataSet *ds : {c->GetPoDataSet(), c->GetDataSet()})
        if (ds && (ds->State() == dsEdit || ds->State() == dsInsert))
            ds->Post();
    // A new document's last contact is the after-save's.
    const bool isNew = c->CurrentAction == TPersistentDataSetBrowseShell::saInsert;
    // Whether the document is new was noted before this call, so the test below does not depend on
    // what the save leaves in CurrentAction.
    c->ApplyChanges(-1);
    if (!c->ApplySucceeded)
        return false;
    if (!isNew)
        dsprzLastContact(c->GetDataSet());
    return true;
}

void TDSprzedaz::afterSave()
{
    TINgPoCOMSprzed *c = m_controller.get();
    TDataSet *h = c->GetDataSet();
    // The steps after issuing belong to a new document that was really saved. An edited one leaves
    // here, so it is not printed again by this path.
    if (!c->ApplySucceeded || c->CurrentAction != TPersistentDataSetBrowseShell::saInsert || !h || !h->Active())
        return;
    dsprzLastContact(h);
    const int kind = c->GetRodzajNg();
    const QString guid = c->GetNgGUID();
    const int mode = c->AutoCreation;
    const bool asks = dsprzInteractive(c);
    if (IsSaleSideGroupRodzaj(kind) && !m_printedAfterIssue && mode != 0) {
        PrintAfterIssue(mode, 1);
        const int warranty = RegKelt() ? RegKelt()->ReadInteger(u"Wydruk gwarancji za FV"_s, 0, u"Wydruki\\Gwarancja"_s) : 0;
        if (warranty == 2 || (warranty == 1 && asks && ScreenQuestion(WarrantyQuestion, true)))
            ScreenMessage(WarrantyMissingText);
        // The mark holds until afterDocumentClosed clears it, so saving the same document again
        // does not print it twice.
        m_printedAfterIssue = true;
    } else {
        // A receipt into the warehouse: its delivery document, by the kind's print mode.
        bool wanted = false;
        static constexpr int askedKinds[] = {5, 6, 62, 81};
        if (!m_printedAfterIssue && mode != 0 && asks && std::ranges::find(askedKinds, kind) != std::end(askedKinds) &&
            DocSettingBool(u"Pytac_o_druk_dok_dostawy"_s, false))
            wanted = ScreenQuestion(DeliveryQuestion, true);
        static constexpr int deliveryKinds[] = {5, 6, 7, 8, 12, 17, 81};
        const bool fr3 = RegKelt() ? RegKelt()->ReadBool(u"Drukuj FV w FR3"_s, true, u"Wydruki\\FV"_s) : true;
        // Being forced by the setting or wanted by the user is not enough: the kind must be on the
        // delivery list and the FR3 printout on, which is also the assumption when no settings are
        // available.
        if ((DocSettingBool(u"Wymus_druk_dok_dostawy"_s, false) || wanted) && fr3 &&
            std::ranges::find(deliveryKinds, kind) != std::end(deliveryKinds)) {
            // -1 matches neither print mode, so without a connection the delivery document itself
            // is not printed.
            int automat = -1;
            if (IConnectSupport *work = ConnectSupport()) {
                TParams p;
                p.CreateParam(ftInteger, u"k"_s).SetValue(kind);
                work->GetInteger(u"SELECT printautomat FROM operdoc WHERE rodzaj = :k"_s, u"printautomat"_s, automat, &p);
            }
            // Mode 4 prints straight away, while mode 2 needs a yes. A save without the user
            // therefore prints for 4 and stays silent for 2.
            if (automat == 4 || (automat == 2 && asks && ScreenQuestion(DeliveryPZQuestion, true))) {
                if (const TIssuePresenter present = DocumentsIssuePresenter())
                    present(u"STZTMGZM_PZ"_s, guid, 1, QString(), u"PrintWithNoDialogs=1\r"_s);
                else
                    ScreenMessage(PresentRepMissingMessage);
            }
            // Printed or not, the delivery's positions with a column for the
            // quantities found, when the station asks for them.
            if (DocSettingBool(u"Tmp_Wymus_druk_dok_dostawy_QR"_s, false))
                dsprzPrintDeliveryPositions(guid, kind);
        }
    }
    // A purchase paid in cash is offered its cash document (a sale was
    // offered its receipt before the save, which made it).
    if (asks && dsprzCashFormAutoSettled(h, kind, true) && ScreenQuestion(CashKWQuestion, true))
        ScreenMessage(CashMissingText);
}

bool TDSprzedaz::PrintAfterIssue(int Code, int PrintKind)
{
    TINgPoCOMSprzed *c = Controller();
    TDataSet *h = c->GetDataSet();
    if (!h || !h->Active() || h->IsEmpty())
        return false;
    TIssuedDocument doc;
    doc.Kind = c->GetRodzajNg();
    doc.Group = GrupaOfRodzaj(doc.Kind);
    doc.Guid = c->GetNgGUID();
    TField *label = h->FindField(u"LabelInfo1"_s);
    // The header's own label comes first, then the caption of the operation's subkind; with
    // neither, the caption is empty.
    doc.Caption = label && !label->AsString().isEmpty()
                      ? label->AsString()
                      : (c->SubOperacje() ? c->SubOperacje()->GetCaption() : QString());
    const QString guid = doc.Guid;
    // The leading colons pick the free function; without them the name would mean this method. The
    // key is captured by value, so the status callback does not depend on the local document
    // record or on the row the controller has open by then.
    return ::PrintAfterIssue(doc, Code, PrintKind, {}, [guid] { SetStatus(guid, -1, u"opng"_s); });
}

// ---------------------------------------------------------------- header events

void TDSprzedaz::headerNewRecord(TDataSet *h)
{
    // The earlier OnNewRecord handler has run by now, so a kind it set is seen here. With no kind
    // the value is 0, and the group follows from that.
    const int kind = dsprzInt(h, u"rodzaj"_s);
    const int group = GrupaOfRodzaj(kind);
    for (const QString &name : {u"waluta"_s})
        dsprzZeroIfEmpty(h, name);
    // Unlike waluta above, these are set to 0 even when an earlier handler gave them a value.
    for (const QString &name : {u"deleted"_s, u"pfron"_s, u"bezodliczen"_s, u"gruparozrach_wymus"_s})
        dsprzPut(h, name, 0);
    for (int i : {1, 2, 3, 4, 5, 6, 13, 14})
        dsprzPut(h, u"tabwartbrutto%1"_s.arg(i), 0);
    // The column of the revenue book by the kind's group.
    if (group == kgST || group == kgSI)
        dsprzPut(h, u"kolumnaKPR"_s, 7);
    else if (group == kgZT)
        dsprzPut(h, u"kolumnaKPR"_s, 10);
    else if (group == kgZP)
        dsprzPut(h, u"kolumnaKPR"_s, 14);
    // Whether the settlement takes the net amount.
    int netto = 0;
    // With no settlement currency only kind 81 settles net. With one, the result is net unless a
    // setting asks for gross: kind 5 with currency 2 gives 0 while
    // Zakup_krajowy_walucie_Brutto_do_rozrach is on.
    if (dsprzInt(h, u"waluta_rozliczen"_s) <= 0)
        netto = kind == 81 ? 1 : 0;
    else if (group == kgST && DocSettingBool(u"Sprzedaz_export_BruttoWal_do_rozrach"_s, true))
        netto = 0;
    else if (kind >= 5 && kind <= 8 && DocSettingBool(u"Zakup_krajowy_walucie_Brutto_do_rozrach"_s, true))
        netto = 0;
    else
        netto = 1;
    dsprzPut(h, u"NettoDoRozrach"_s, netto);
}

void TDSprzedaz::headerBeforePost(TDataSet *h)
{
    const int kind = dsprzInt(h, u"rodzaj"_s);
    // Warehouse documents carry one date.
    if (DocSettingBool(u"Jedna_data_na_dok_mag"_s, true) &&
        ((kind >= 9 && kind <= 19) || kind == 102 || kind == 103)) {
        // The issue date wins over the other two. They are written only when different, so their
        // change handlers, which may move the VAT date, are not set off for nothing. With an empty
        // issue date nothing is copied.
        TField *issued = dsprzField(h, u"datawystaw"_s);
        if (issued && !issued->IsNull())
            for (const QString &name : {u"datasprzed"_s, u"datawplywu"_s})
                if (TField *f = dsprzField(h, name); f && f->AsVariant() != issued->AsVariant())
                    f->SetValue(issued->AsVariant());
    }
    // The first column speaks for all six: if it is null, the whole row of amounts is set to 0,
    // and if it holds a value, none of the six is touched.
    if (TField *b = dsprzField(h, u"tabwartbrutto1"_s); b && b->IsNull())
        for (int i = 1; i <= 6; ++i)
            dsprzPut(h, u"tabwartbrutto%1"_s.arg(i), 0);
    dsprzZeroIfEmpty(h, u"nettowal"_s);
    dsprzZeroIfEmpty(h, u"CKwotaWal"_s);
    // ControllerWithMode may have set 0 since the events were bound, so an inserted header gets
    // its print mode back here as well.
    if (h->State() == dsInsert && m_controller && m_controller->AutoCreation == 0)
        m_controller->AutoCreation = 2;
    storeWeight(h);
}

void TDSprzedaz::bindHeaderFields(TDataSet *h)
{
    TINgPoCOMSprzed *c = m_controller.get();
    // The payment date from the issue date and the payment form's days.
    const auto paymentDays = [](int form) {
        // An unknown number of days counts as 0, which makes the payment date equal to the issue
        // date.
        int days = 0;
        if (IConnectSupport *work = ConnectSupport()) {
            TParams p;
            p.CreateParam(ftInteger, u"f"_s).SetValue(form);
            work->GetInteger(u"SELECT dni FROM platnosc WHERE idn = :f"_s, u"dni"_s, days, &p);
        }
        return days;
    };
    const auto setPaymentDate = [h, paymentDays](bool expected) {
        TField *issued = dsprzField(h, u"datawystaw"_s);
        TField *due = dsprzField(h, u"dataplatnosci"_s);
        if (!issued || !due || issued->IsNull())
            return;
        // For a document issued on 10 March with a 14-day form, payment falls on 24 March. If the
        // setting adds 3 days, the expected date is 27 March.
        due->SetAsDateTime(issued->AsDateTime() + paymentDays(dsprzInt(h, u"sposobplatn"_s)));
        const int later = DocSettingInt(u"DniPowiekszeniaDatyPlatnosciOczekiwanej"_s, 0, u"Kontrah"_s);
        // The expected date moves when the payment form changes but not when the issue date does,
        // since that handler passes false. A negative setting leaves the expected date alone
        // altogether.
        if (expected && later >= 0)
            dsprzPut(h, u"dataplatnosci_oczekiwana"_s, Variant(due->AsDateTime() + later));
    };
    if (TField *f = dsprzField(h, u"sposobplatn"_s))
        f->OnChange = [setPaymentDate](TField *) { setPaymentDate(true); };
    if (TField *f = dsprzField(h, u"datawystaw"_s))
        f->OnChange = [this, c, h, setPaymentDate](TField *field) {
            // A date unlike that of the latest receipts and invoices is
            // pointed out to the user who typed it.
            if (dsprzInteractive(c) && h->State() == dsEdit && !field->IsNull() &&
                GrupaOfRodzaj(dsprzInt(h, u"rodzaj"_s)) == kgST &&
                std::floor(double(field->AsDateTime())) != double(m_lastIssueDate)) {
                // The flag asks for the latest date to be read again at the next
                // ReadLastIssueDate; until then the comparison keeps using the date already held.
                m_lastIssueDateDue = true;
                ScreenMessage(IssueDateText.arg(DateToStr(field->AsDateTime())));
            }
            setPaymentDate(false);
        };
    // The settlement's rate follows the document's in the same currency.
    const auto settlementRate = [h](TField *) {
        TField *rate = dsprzField(h, u"kurs"_s);
        TField *settled = dsprzField(h, u"kurs_rozliczen"_s);
        // With waluta and waluta_rozliczen both 2, a kurs of 4.30 is copied to kurs_rozliczen.
        // With different currencies the settlement keeps its own rate. Equal rates are not written
        // again.
        if (rate && settled && dsprzInt(h, u"waluta"_s) == dsprzInt(h, u"waluta_rozliczen"_s) &&
            settled->AsVariant() != rate->AsVariant())
            settled->SetValue(rate->AsVariant());
    };
    for (const QString &name : {u"kurs"_s, u"waluta_rozliczen"_s})
        if (TField *f = dsprzField(h, name))
            f->OnChange = settlementRate;
    // A date the VAT date is taken from, changed by the user, offers itself
    // to the VAT date as the kind settles it (SyncDataVat).
    for (const QString &name : {u"datawplywu"_s, u"datasprzed"_s, u"korekta_data_potw"_s})
        if (TField *f = dsprzField(h, name))
            f->OnChange = [c, h](TField *) {
                // The dsEdit test leaves out values filled in during an insert. A new document
                // that got its placeholder is already a stored row being edited, so dates typed
                // into it do pass.
                if (dsprzInteractive(c) && h->State() == dsEdit)
                    c->SyncDataVat();
            };
    if (TField *f = dsprzField(h, u"data_vat"_s))
        f->OnValidate = [c, h](TField *field) {
            const int kind = dsprzInt(h, u"rodzaj"_s);
            TField *sold = dsprzField(h, u"datasprzed"_s);
            // Whole days are compared, and a VAT date below 1 counts as not given. A sale on 12
            // May with a VAT date of 11 May warns; two different hours of 12 May do not. Nothing
            // is thrown, so the typed date is accepted after the warning.
            if (dsprzInteractive(c) && kind != 81 && kind != 83 && kind != 84 && sold && !sold->IsNull() &&
                !field->IsNull() && double(field->AsDateTime()) >= 1 &&
                std::floor(double(sold->AsDateTime())) > std::floor(double(field->AsDateTime())))
                ScreenWarning(DataVatText);
        };
    bindHeaderServices(h);
}

// ---------------------------------------------------------------- position events

double TDSprzedaz::PurchasePriceOf(TDataSet *Position)
{
    TField *q = dsprzField(Position, u"ilosc"_s);
    TField *net = dsprzField(Position, u"wartnet"_s);
    // A missing column and an empty or zero quantity give a price of 0 instead of a division by
    // zero. Otherwise a net value of 120 for 8 pieces gives 15.
    if (!q || !net || q->IsNull() || q->AsFloat() == 0)
        return 0;
    return net->AsFloat() / q->AsFloat();
}

QString TDSprzedaz::currencySymbol(int Currency)
{
    if (Currency == 0)
        return {};
    // Grid cells ask for the symbol each time they are drawn, so it is fetched once per currency.
    // An empty answer is kept too, and is not asked for again.
    if (const auto known = m_currencySymbols.constFind(Currency); known != m_currencySymbols.cend())
        return *known;
    QString symbol;
    if (IConnectSupport *work = ConnectSupport()) {
        TParams p;
        p.CreateParam(ftInteger, u"w"_s).SetValue(Currency);
        work->GetString(u"SELECT Symbol FROM waluty WHERE IDN = :w"_s, u"Symbol"_s, symbol, &p);
    }
    m_currencySymbols.insert(Currency, symbol.trimmed());
    return symbol.trimmed();
}

void TDSprzedaz::ApplyQuantityPrecision()
{
    // The header's currency decides the price decimals: 0 takes those of a domestic document,
    // another value those of a foreign one. Closed positions have nothing to set.
    TDataSet *po = m_positions.get();
    if (!po || !po->Active())
        return;
    ::ApplyQuantityPrecision(po, DocumentPriceDecimals(dsprzInt(m_header.get(), u"waluta"_s) != 0));
}

void TDSprzedaz::bindPositionFields(TDataSet *po)
{
    TINgPoCOMSprzed *c = m_controller.get();
    ApplyQuantityPrecision();
    // A quantity that fills no whole packages is pointed out; it stays.
    if (TField *f = dsprzField(po, u"ilosc"_s)) {
        const TFieldNotifyEvent previous = f->OnChange;
        f->OnChange = [c, po, previous](TField *field) {
            if (previous)
                previous(field);
            if (!dsprzInteractive(c) || !DocSettingBool(u"TylkoPelneOpakowania"_s, false))
                return;
            TField *size = dsprzField(po, u"ilewopakowaniu"_s);
            const double pack = size && !size->IsNull() ? size->AsFloat() : 0;
            // A package size that is missing or practically 0 ends the check, which also keeps the
            // division below from a zero divisor.
            if (std::abs(pack) < 0.0000001)
                return;
            const double q = field->AsFloat();
            // With packages of 12, a quantity of 30 holds 2 whole ones and leaves 6, so it warns,
            // while 24 leaves nothing. Truncation goes towards zero, so a returned quantity of -30
            // is judged the same way. The small tolerance absorbs rounding of fractions.
            if (std::abs(q - pack * std::trunc(q / pack)) > 0.0000001)
                ScreenWarning(PackageText.arg(size->DisplayText()));
        };
    }
    // The prices and currency amounts of a document in a foreign currency
    // show its symbol after the number; a cell edits the bare number.
    for (const QString &name : {u"cenanet"_s, u"CenaNetWalzRab"_s, u"wartnetWal"_s, u"wartBrtWal"_s})
        if (auto *f = dynamic_cast<TNumericField *>(dsprzField(po, name))) {
            const TFieldGetTextEvent previous = f->OnGetText;
            f->OnGetText = [this, previous](TField *field, QString &text, bool display) {
                // An existing text handler takes over completely; the currency symbol is then not
                // added.
                if (previous) {
                    previous(field, text, display);
                    return;
                }
                if (field->IsNull()) {
                    text.clear();
                    return;
                }
                auto *n = static_cast<TNumericField *>(field);
                // The symbol belongs to the displayed text alone. The text offered for editing
                // goes back through OnSetText, which would reject a number followed by letters.
                const QString format = display ? n->DisplayFormat() : n->EditFormat();
                text = FormatFloatValue(format.isEmpty() ? u"0.####"_s : format, field->AsFloat());
                if (display)
                    if (const QString symbol = currencySymbol(dsprzInt(m_header.get(), u"waluta"_s)); !symbol.isEmpty())
                        text += u' ' + symbol;
            };
        }
    // A typed value says from what the position is counted.
    const auto byValue = [po](const QString &name, std::function<int(int)> mode) {
        TField *f = dsprzField(po, name);
        if (!f)
            return;
        // This handler takes text typed into a cell, not values assigned by code. Recalculating an
        // amount therefore does not change from what the position is counted.
        f->OnSetText = [po, mode](TField *field, const QString &text) {
            dsprzEdit(po);
            QString t = text.trimmed();
            // Spaces go and a comma becomes a point, so "1 234,50" is read as 1234.50.
            t.replace(u' ', QString()).replace(u',', u'.');
            bool ok = false;
            const double v = t.toDouble(&ok);
            // The error comes before the field or the mode is written, so a mistyped number leaves
            // both as they were. Empty text is not an error: it clears the amount and still sets
            // the mode.
            if (!ok && !t.isEmpty())
                throw EConvertError(u"'%1' nie jest poprawną liczbą"_s.arg(text));
            if (t.isEmpty())
                field->Clear();
            else
                field->SetAsFloat(v);
            // The mode is written after the amount, so a change handler of the amount still sees
            // the previous mode. A null mode is passed on as 0.
            if (TField *m = dsprzField(po, u"Rodzaj_Przeliczenia"_s))
                m->SetAsInteger(mode(m->IsNull() ? 0 : m->AsInteger()));
        };
    };
    // A position already in mode 2 stays there. From another mode the setting decides: 2 when it
    // is on, 1 when it is off.
    byValue(u"wartnetWal"_s, [](int current) {
        return current == 2 ? 2 : DocSettingBool(u"Przeliczanie_Od_Wartosci_Do_Rabatu"_s, false) ? 2 : 1;
    });
    // The gross and VAT amounts set their own mode, 4 and 6, whatever the position was counted
    // from before.
    byValue(u"wartbrt"_s, [](int) { return 4; });
    byValue(u"wartvat"_s, [](int) { return 6; });
}
