/*
 * Carries a trade document, a header with its positions, through defaults for new records, edit
 * permission, pricing, position upkeep and saving. Record actions enter through ExecuteAction;
 * once the record is loaded, DoAfterRecordAction decides whether it is read-only, and ApplyRecord
 * tests the closing date again at save time. Many rules hang on Rodzaj and Grupa, which are tested
 * only after ReadRodzajInfo has run. NewParams describes the next new document and has to be
 * filled before the insert action starts. Flags such as SkipApply, ClosingDateWarned,
 * SaveProgressOwned and RecalcGuard link the steps, so the order in which they are set and cleared
 * matters.
 */
#include "trade/documents/INgPoCOM.h"

#include "trade/documents/ClosingDates.h"
#include "trade/documents/DocumentSettings.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/ShlPo.h"
#include "trade/documents/SubOperKontrahOP.h"
#include "trade/documents/SubOperPozycje.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "datasets/ControlsDisabled.h"
#include "services/PlacesActor.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "goods/prices/PositionPricing.h"
#include "objects/Guid.h"
#include "shells/RecordActionQuery.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "sorvan/D_Sorvan.h"
#include "user/IUser60.h"

#include <QDate>
#include <QRegularExpression>
#include <QScopeGuard>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Turns a missing connection into an exception, so callers can use the reference without a null
// test.
IConnectSupport &controllerWork()
{
    IConnectSupport *w = ConnectSupport();
    if (!w)
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return *w;
}

// Writes the field only where the data set has it, so one routine can serve data sets with
// different field lists.
void putIf(TDataSet *ds, const QString &name, const Variant &value)
{
    if (TField *f = ds->FindField(name))
        f->SetValue(value);
}

// A null data set, a missing field and a null value all give def. A caller that must tell "absent"
// from a real 0 passes another default, as ReadHeaderState does with -1.
int headerInt(TDataSet *ds, const QString &name, int def = 0)
{
    TField *f = ds ? ds->FindField(name) : nullptr;
    return f && !f->IsNull() ? f->AsInteger() : def;
}

QString headerTextOf(TDataSet *ds, const QString &name)
{
    TField *f = ds ? ds->FindField(name) : nullptr;
    return f ? f->AsString() : QString();
}

// Without a current user the level is 0, so every "> 0" right test here fails.
int userLevel(const QString &key)
{
    const IUser *user = CurrentUser();
    return user ? user->GetLevel(key) : 0;
}

QString closingText(TDateTime d) { return DateTimeToQDate(d).toString(u"yyyy-MM-dd"_s); }

// A date field is on or before the closing date (a null date never is).
bool onOrBefore(TField *f, TDateTime closing)
{
    // Both sides lose their time of day: a field at 45000.75 against a closing date of 45000
    // compares as 45000 <= 45000, so the whole closing day counts as closed.
    return f && !f->IsNull() && std::floor(f->AsDateTime()) <= std::floor(closing);
}

// Table and column names cannot be bound as SQL parameters, so RecordExists tests them here before
// placing them in the query text. "oppo" passes; "n.GUID", "1x" and an empty name do not.
bool isIdentifier(const QString &s)
{
    static const QRegularExpression re(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    return re.match(s).hasMatch();
}

// Runs the callback on each record and comes back to the starting one. The callback may edit and
// post the current record but should not delete it, because the Next that follows would then skip
// a record. A null or closed data set means no calls at all.
void walkKeeping(TDataSet *ds, const std::function<void()> &each)
{
    if (!ds || !ds->Active())
        return;
    TControlsDisabled frozen(ds);
    const TBookmark here = ds->GetBookmark();
    // Runs on exceptions too. It is declared after the controls lock and so is destroyed before
    // it: the cursor is back in place before the controls are enabled again.
    auto back = qScopeGuard([&] {
        if (here.IsValid() && ds->BookmarkValid(here))
            ds->GotoBookmark(here);
    });
    for (ds->First(); !ds->Eof(); ds->Next())
        each();
}

}   // namespace

// The session's working date wins when it is valid, cut to the day by DateOf; otherwise today's
// date is used.
TDateTime DocumentWorkingDate()
{
    if (TDSorvan *s = DSorvan(); s && s->WorkingDate.WorkingDate.isValid())
        return DateOf(QDateTimeToDateTime(s->WorkingDate.WorkingDate));
    return Date();
}

// One predicate shared by all controllers. While it is empty, CheckEditAllowed skips its status
// test.
TINgPoCOM::TStatusEditable &TINgPoCOM::StatusEditable()
{
    static TStatusEditable editable;
    return editable;
}

TINgPoCOM::TINgPoCOM(TComponent *owner) : TCustomIngPoCom(owner)
{
    // The positions are written before their header.
    ApplyDetailsFirst = true;
    resetHeaderCache();
    AskRecalcPrices = DocSettingInt(u"Czy pytać o przeliczenie cen i rabatów"_s, 1) == 1;
    PrepareNewParams(NewParams, true);
    // Heard by the message bus (the rights message) for its whole life.
    JoinPlacesBus(this);
    // PricePozycja and RecalcPozycjePrices use this object without a null test, so it has to exist
    // for the controller's whole life.
    m_pricing = std::make_unique<TPositionPricing>();
}

TINgPoCOM::~TINgPoCOM()
{
    LeavePlacesBus(this);
}

void TINgPoCOM::UpdateRights()
{
    TCustomIngPoCom::UpdateRights();
    if (SubPozycje())
        SubPozycje()->Initialize();
}

// Puts the cached header values back to neutral ones. KorektaIdn uses -1 for "none", the same
// value ReadHeaderState gives when the header has no akorektaIdn.
void TINgPoCOM::resetHeaderCache()
{
    Rodzaj = 1;
    Grupa = 0;
    KorektaIdn = -1;
    FromWarehouse = ToWarehouse = 0;
    FromWarehouseText.clear();
    ToWarehouseText.clear();
    RoleCaption.clear();
    MovementCaption.clear();
    MovementShort.clear();
    IsKorekta = IsDeliveryDifference = false;
}

// Other methods reach the limits, the discount class and the accepted mark by casting SubKontrah()
// to this type. With another type those steps are skipped.
std::unique_ptr<TSubOper_Kontrah> TINgPoCOM::CreateSubKontrah()
{
    auto k = std::make_unique<TSubOper_KontrahOP>();
    k->NameFieldName = u"kontrnazwa"_s;
    return k;
}

std::unique_ptr<TSubOper_Towary> TINgPoCOM::CreateSubTowary() { return std::make_unique<TSubOper_Towary>(); }

// Null when there is no positions shell or it is of another type, so callers test the result.
TShlPo *TINgPoCOM::Positions() const { return qobject_cast<TShlPo *>(GetShlPo()); }

// The group is read only from a TIUser60; another user type, or no user, gives an empty string.
QString TINgPoCOM::CurrentUserGroupGUID() const
{
    if (auto *user = dynamic_cast<TIUser60 *>(CurrentUser()))
        return user->GetGroupGUID();
    return QString();
}

void TINgPoCOM::SetDataSets(TDataSet *Header, TDataSet *Positions)
{
    TCustomIngPoCom::SetDataSets(Header, Positions);
    m_header = Header;
    m_positions = Positions;
}

// Header and positions get the same flag, so one cannot stay writable through this call while the
// other is locked. Returns this for chained calls.
TPersistentDataSetShell *TINgPoCOM::SetSkipApply(bool flag)
{
    TCustomIngPoCom::SetSkipApply(flag);
    if (TShlOperacje *po = GetShlPo())
        po->SetSkipApply(flag);
    return this;
}

// An open, non-empty source header decides the kind; only without one, or without its rodzaj
// field, does the base answer count.
int TINgPoCOM::GetRodzaj()
{
    TDataSet *src = NewParams.SourceHeader;
    if (src && src->Active() && !src->IsEmpty())
        if (TField *f = src->FindField(u"rodzaj"_s))
            return f->AsInteger();
    return TCustomIngPoCom::GetRodzaj();
}

// ---------------------------------------------------------------- edit permission

bool TINgPoCOM::lockedByDate(const QString &LockedMessage, const QString &WarnMessage, TDateTime Closing)
{
    // A user holding the right is only warned and the record stays editable (false); anyone else
    // gets a read-only record and the refusal text (true).
    if (userLevel(EditAfterClosingRight) > 0) {
        // One warning for the record action; the save does not repeat it.
        ScreenMessage(WarnMessage.arg(closingText(Closing)));
        ClosingDateWarned = true;
        return false;
    }
    SetSkipApply(true);
    ScreenMessage(LockedMessage.arg(closingText(Closing)));
    return true;
}

// Decides read-only for the record just loaded. It only ever sets SkipApply to true; clearing it
// is left to DoBeforeRecordAction, so a lock set in between survives. The tests run from closing
// dates through attachment to status.
void TINgPoCOM::CheckEditAllowed()
{
    if (auto *k = dynamic_cast<TSubOper_KontrahOP *>(SubKontrah()))
        k->KontrGUIDText.clear();
    TDataSet *h = GetDataSet();
    if (!h || !h->Active() || h->IsEmpty())
        return;
    ReadRodzajInfo();
    // This group leaves before the date, attachment and status tests alike.
    if (Grupa == kgZM)
        return;
    IClosingDates *dates = ClosingDates();
    // BeforeApplyCheck makes the same exception. Keep the two in step, or a document could open
    // for editing and then be refused on save.
    const bool office = Rodzaj == 104 && headerInt(h, u"kancelaria_kierunek"_s) == 4;
    if (!office) {
        // Each group is measured against its own closing date: purchases, general or sales.
        if (Grupa == kgZT || Grupa == 4) {
            const TDateTime closing = dates->Purchases();
            if (onOrBefore(h->FindField(u"datawplywu"_s), closing))
                lockedByDate(PurchaseLockedText, PurchaseWarnText, closing);
        } else if (Grupa != kgST) {
            const TDateTime closing = dates->General();
            if (onOrBefore(h->FindField(u"datawplywu"_s), closing))
                lockedByDate(LockedText, WarnText, closing);
        } else {
            const TDateTime closing = dates->Sales();
            // One closed date is enough. With sales closed to 31 March, a document issued on 2
            // April but sold on 30 March is locked.
            if (onOrBefore(h->FindField(u"datawystaw"_s), closing) ||
                onOrBefore(h->FindField(u"datasprzed"_s), closing))
                lockedByDate(SalesLockedText, SalesWarnText, closing);
        }
    }
    // The setting defaults to true, so the lock also holds when there is no settings store. The
    // setting is evaluated second, after the database has been asked.
    if (IsAttachedWarehouseDocument() && DocSettingBool(u"ZakazEdycjiWZPZPodczepionych"_s, true)) {
        SetSkipApply(true);
        ScreenMessage(AttachedText);
    }
    // The record may be locked by now, by the tests above or before this call; a status message on
    // top would add nothing.
    if (SkipApply())
        return;
    const int status = headerInt(h, u"status"_s);
    // The right lifts the status rule for status 16, except for Rodzaj 73. Date and attachment
    // locks were settled above, so it cannot lift those.
    if (Rodzaj != 73 && status == 16 && userLevel(u"Zelto_opng_edycja_status_pakowanie"_s) > 0)
        return;
    const TStatusEditable &editable = StatusEditable();
    // Quiet silences only the message; the lock is set either way.
    if (editable && !editable(Rodzaj, status)) {
        SetSkipApply(true);
        if (!Quiet)
            ScreenMessage(StatusText);
    }
}

bool TINgPoCOM::IsAttachedWarehouseDocument()
{
    // A record without a GUID cannot be looked up and counts as not attached.
    const QString guid = GetNgGUID();
    if (guid.isEmpty())
        return false;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(guid);
    int attached = 0;
    // Gives 1 for kinds 10 and 12 when at least one position has a link: IdnWZ other than 0, or
    // idnwz_guid other than empty, null or PROBY_REKLAMA. A kind 10 document whose only position
    // has IdnWZ 0 and PROBY_REKLAMA is therefore not attached.
    controllerWork().GetInteger(
        u"SELECT n.rodzaj IN (10, 12) AND EXISTS(SELECT 1 FROM oppo WHERE GUIDNg = n.GUID AND "
        "(IdnWZ <> 0 OR NOT (IFNULL(idnwz_guid, '') IN ('', 'PROBY_REKLAMA')))) AS Is_WZPZ_Attach "
        "FROM opng n WHERE n.GUID = :g"_s,
        u"Is_WZPZ_Attach"_s, attached, &p);
    return attached != 0;
}

bool TINgPoCOM::PostedDocumentChanged()
{
    TDataSet *h = GetDataSet();
    // Without the setting, or with zaksiegowana at 0 or below, the answer is false before any
    // field is compared.
    if (!h || !DocSettingBool(u"MozliwoscEdycjiDokZadekretowanego"_s, false, QString()) ||
        headerInt(h, u"zaksiegowana"_s) <= 0)
        return false;
    // Only these six fields count, each compared with its value before the edit: netto going from
    // 100 to 120 gives true at once, while an edit to another field alone gives false. Fields the
    // header lacks are skipped.
    for (const QString &name : {u"datawplywu"_s, u"netto"_s, u"vat"_s, u"brutto"_s, u"nrwewn"_s, u"nrdokfin"_s})
        if (TField *f = h->FindField(name); f && f->OldValue() != f->AsVariant())
            return true;
    return false;
}

// ---------------------------------------------------------------- save road

bool TINgPoCOM::BeforeApplyCheck()
{
    // Last closing-date test before the record is written, repeated here because the date may have
    // been edited since CheckEditAllowed. True lets the save go on.
    TDataSet *h = GetDataSet();
    TField *date = h ? h->FindField(u"datawplywu"_s) : nullptr;
    const TDateTime closing = ClosingDates()->General();
    ReadRodzajInfo();
    const bool office = Rodzaj == 104 && headerInt(h, u"kancelaria_kierunek"_s) == 4;
    if (!date || !onOrBefore(date, closing) || Grupa == kgZM || office) {
        // An open date forgets the earlier warning, so moving the date back into the closed period
        // warns again.
        ClosingDateWarned = false;
        return true;
    }
    if (userLevel(EditAfterClosingRight) > 0) {
        // The mark may come from lockedByDate when the record was opened or from an earlier save;
        // either way the user is not warned twice in a row.
        if (!ClosingDateWarned)
            ScreenMessage(WarnText.arg(closingText(closing)));
        ClosingDateWarned = true;
        return true;
    }
    // The refusal is passed on twice: by ApplyAborted and by the false result, which ApplyRecord
    // turns into -1.
    ApplyAborted = true;
    ScreenMessage(LockedText.arg(closingText(closing)));
    return false;
}

bool TINgPoCOM::CanApplyChanges()
{
    // Tells ApplyChanges whether this save opened the busy window. It starts false, so a window
    // opened by someone else is not closed by us.
    SaveProgressOwned = false;
    const bool result = TCustomIngPoCom::CanApplyChanges();
    if (ShowSaveProgress) {
        IBusyWindow &busy = Screen().Busy();
        // A busy window is already showing: change only its text and leave closing to whoever
        // opened it.
        if (busy.GetBusyAnimation() != BusyAnimationNone || busy.GetBusyProgressVisible()) {
            busy.SetBusyText(u"Zapisywanie zmian na serwerze"_s);
        } else {
            SaveProgressOwned = true;
            busy.ShowBusyProgress(3, u"Zapis na serwerze"_s);
            busy.SetBusyText(u"Zapisywanie zmian na serwerze"_s);
            busy.SetBusyAnimating(true);
            // Lets the new window paint before the save keeps the thread busy.
            busy.ProcessMessages();
        }
    }
    return result;
}

int TINgPoCOM::ApplyRecord(int maxErrors)
{
    // A refusal ends here: nothing is written and the server procedure below is not called either.
    if (!BeforeApplyCheck()) {
        LastApplyResult = -1;
        return -1;
    }
    int result = -1;
    try {
        result = TCustomIngPoCom::ApplyRecord(maxErrors);
    } catch (...) {
        // The server brings the stored record up to date whatever the save did.
        RunAfterApplyProcedure(GetKeyValue().ToString());
        throw;
    }
    // Only a result of 0 counts as a clean save and gets the follow-up work.
    if (result == 0)
        AfterApplyRecord();
    // Runs for results other than 0 as well, matching the exception path above.
    RunAfterApplyProcedure(GetKeyValue().ToString());
    return result;
}

void TINgPoCOM::RunAfterApplyProcedure(const QString &GUID)
{
    // Without a key there is no stored record to bring up to date.
    if (GUID.isEmpty())
        return;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(GUID);
    controllerWork().ExecuteWithParams(u"CALL zelto_oppo_mag_tool('UPDATE_OPNG_REC', ?, '', '', '')"_s, &p);
}

int TINgPoCOM::ApplyChanges(int maxErrors)
{
    // Closes the window on every way out, exceptions included, but only if CanApplyChanges opened
    // it for this save.
    auto closeProgress = qScopeGuard([this] {
        if (SaveProgressOwned)
            Screen().Busy().CloseBusy();
        SaveProgressOwned = false;
    });
    return TCustomIngPoCom::ApplyChanges(maxErrors);
}

// ---------------------------------------------------------------- record actions

void TINgPoCOM::DoBeforeRecordAction()
{
    // Each action starts with the counterparty accepted, so a mark left by an earlier action does
    // not carry over.
    if (auto *k = dynamic_cast<TSubOper_KontrahOP *>(SubKontrah()))
        k->Accepted() = true;
    if (SubPozycje())
        SubPozycje()->Initialize();
    // Read-only is decided again for every action: the record rights check
    // after it and CheckEditAllowed set it.
    SetSkipApply(false);
    TCustomIngPoCom::DoBeforeRecordAction();
}

void TINgPoCOM::DoAfterRecordAction()
{
    // Must come before CheckEditAllowed, which may set the mark. Cleared afterwards, the mark
    // would be lost and the save would repeat the warning.
    ClosingDateWarned = false;
    TCustomIngPoCom::DoAfterRecordAction();
    CheckEditAllowed();
    RefreshSubObjects();
}

// Brings the controller back to idle. The temporary mark, source mode and request mode are zeroed
// so they cannot leak into the next document, then the header and the positions are closed.
void TINgPoCOM::ResetInitialState()
{
    TCustomIngPoCom::ResetInitialState();
    NewParams.Tymczasowa = 0;
    NewParams.SourceMode = 0;
    RequestMode = 0;
    Close();
    if (TShlOperacje *po = GetShlPo())
        po->Close();
}

void TINgPoCOM::BeforeResetInitialState()
{
    // Listeners are called first, while NewParams still holds the values of the document being
    // left; the next call overwrites them.
    if (OnReset)
        OnReset(this, 0);
    PrepareNewParams(NewParams, true);
}

bool TINgPoCOM::ExecuteAction(int ActionCode, const Variant &Key, bool InBackground)
{
    // Set before the action starts, because CheckPozycjaStock reads it to keep silent in the
    // background.
    Background = InBackground;
    Close();
    const bool done = EditRecordWithPozycje(ActionCode, Key);
    // Code that runs during the action may set Refused too, so a true result alone does not clear
    // it.
    Refused = Refused || !done;
    // The requester is asked last, and only about an action nobody has refused yet; its "no" turns
    // the action into a refusal.
    if (!Refused && !QueryRequestSource(TRecordQuery::During, EditModeOfAction(ActionCode)))
        Refused = true;
    if (!Refused && InBackground && OnAfterAction)
        OnAfterAction(this, ActionCode, Variant());
    return !Refused;
}

bool TINgPoCOM::CreateDocumentFromShell(TINgPoCOM *Controller, int Mode, QObject *Source, bool CheckLimits,
                                        bool RefuseOnLimit, bool AskPrices, int AutoCreationValue, int Temporary,
                                        bool InBackground)
{
    if (!Controller)
        return false;
    // Declared before any setting is made, so the controller returns to idle on every exit,
    // including exceptions.
    auto reset = qScopeGuard([Controller] { Controller->ResetInitialState(); });
    if (auto *k = dynamic_cast<TSubOper_KontrahOP *>(Controller->SubKontrah())) {
        k->CheckLimits() = CheckLimits;
        k->RefuseOnLimit() = RefuseOnLimit;
    }
    Controller->AutoCreation = AutoCreationValue;
    Controller->AskPriceMode = AskPrices;
    // Has to precede the next lines: it sets AskKind to true and Tymczasowa to 0, which would wipe
    // out the caller's values.
    Controller->PrepareNewParams(Controller->NewParams, true);
    Controller->NewParams.AskKind = false;
    Controller->NewParams.Tymczasowa = Temporary;
    Controller->RequestMode = Mode;
    Controller->RequestSource = Source;
    bool result = Controller->ExecuteAction(17, Variant(), InBackground);
    // A foreground run saves at once and reports whether the save succeeded, not merely whether
    // the action ran. A background run does not save here.
    if (!InBackground && result) {
        Controller->ApplyChanges(-1);
        result = Controller->ApplySucceeded;
    }
    return result;
}

// ---------------------------------------------------------------- new documents

bool TINgPoCOM::PrepareNewParams(TNgTransact &Params, bool UseShell)
{
    // Params is filled whether or not there is a source. The result only tells if the source shell
    // is open with records, and UseShell has no effect on it.
    Params.RodzajTyp = 0;
    TDataSet *src = UseShell && SourceShell ? SourceShell->GetDataSet() : nullptr;
    InitNewParams(Params, src && src->Active() ? src : nullptr);
    return SourceShell && SourceShell->GetDataSet() && SourceShell->GetDataSet()->Active() &&
        !SourceShell->GetDataSet()->IsEmpty();
}

void TINgPoCOM::InitNewParams(TNgTransact &Params, TDataSet *DataSet)
{
    Params.SourceMode = 0;
    Params.AskKind = true;
    Params.Rodzaj = 0;
    Params.KontrGUID.clear();
    Params.Waluta = 0;
    Params.NrKasy = Params.ZMagazynu = Params.DoMagazynu = Params.FvRuDoWz = Params.Tymczasowa = 0;
    Params.TakeDefaultTymczasowa = true;
    Params.SourceDocument = nullptr;
    Params.SourceHeader = nullptr;
    if (DataSet) {
        // Kept as a reference, not a copy: GetRodzaj reads this data set again later, so it has to
        // stay usable while the parameters are in force.
        Params.SourceHeader = DataSet;
        if (TField *f = DataSet->FindField(u"rodzaj"_s))
            Params.Rodzaj = f->AsInteger();
        if (TField *f = DataSet->FindField(u"wzordekr"_s))
            Params.WzorDekr = f->AsString();
        if (TField *f = DataSet->FindField(u"RodzajDowodu"_s))
            Params.RodzajDowodu = f->AsString();
    }
    // Dates count in days, so working date 10 May with ZamDniRealizacji 3 gives 13 May.
    Params.Data = DocumentWorkingDate() + OPNGInfo().ZamDniRealizacji;
}

void TINgPoCOM::SetNewParams(int Mode, QObject *Source, int SourceMode, TDataSet *SourceDocument,
                             TDataSet *SourcePositionsDataSet, bool AskKind)
{
    // Only the request and source values are set here. PrepareNewParams resets SourceMode,
    // SourceDocument and AskKind, so call it before this method, not after.
    RequestMode = Mode;
    RequestSource = Source;
    NewParams.SourceMode = SourceMode;
    NewParams.SourceDocument = SourceDocument;
    SourcePositions = SourcePositionsDataSet;
    NewParams.AskKind = AskKind;
}

// Related kinds share a setting: 11 and 14 both read Domyslnie_RW_Tymczasowa. A kind not listed
// gives 0 without a look at the store.
int TINgPoCOM::GetDefaultTymczasowa(int Kind)
{
    QString key;
    switch (Kind) {
    case 0:
    case 1:
    case 2:
    case 50:
    case 80: key = u"Domyslnie_ST_Tymczasowa"_s; break;
    case 9: key = u"Domyslnie_MM_Tymczasowa"_s; break;
    case 10: key = u"Domyslnie_WZ_Tymczasowa"_s; break;
    case 11:
    case 14: key = u"Domyslnie_RW_Tymczasowa"_s; break;
    case 13:
    case 15: key = u"Domyslnie_PW_Tymczasowa"_s; break;
    case 27: key = u"Domyslnie_ZM_OO_Tymczasowa"_s; break;
    case 28:
    case 74: key = u"Domyslnie_ZM_DD_Tymczasowa"_s; break;
    case 52: key = u"Domyslnie_ZM_EX_Tymczasowa"_s; break;
    case 87: key = u"Domyslnie_ZM_OF_Tymczasowa"_s; break;
    case 91: key = u"Domyslnie_ZM_WE_Tymczasowa"_s; break;
    default: return 0;
    }
    return DocSettingInt(key, 0);
}

void TINgPoCOM::InitTymczasowa(TNgTransact &Params, int Kind)
{
    // With the flag set, the stored default replaces whatever Params holds; a value chosen by the
    // caller survives only with the flag off.
    if (Params.TakeDefaultTymczasowa)
        Params.Tymczasowa = GetDefaultTymczasowa(Kind);
}

// Adds nothing at this level; InitNewNg calls it before filling in its own defaults.
void TINgPoCOM::InitNewRecord() {}

// Fills a header record that is just being inserted. The header data set must exist and accept
// writes, as it does when called from DataSetNewRecord.
void TINgPoCOM::InitNewNg(TNgTransact &Params)
{
    TDataSet *h = GetDataSet();
    TypSymbolow = DocSettingInt(u"Domyslny typ symbolow towarowych"_s, 0);
    InitNewRecord();
    if (TField *f = h->FindField(u"ugrpGUID"_s)) {
        // Looked up only while empty, then kept for the following new records.
        if (UgrpGUID.isEmpty())
            UgrpGUID = CurrentUserGroupGUID();
        f->SetAsString(UgrpGUID);
    }
    if (TField *f = h->FindField(u"Przeliczenie_B_N"_s)) {
        const int grupa = GrupaOfRodzaj(Params.Rodzaj);
        int value = 0;
        // Rodzaj 2 with DrukarkaFiskalna on gives 1 whatever the setting says. Otherwise the
        // setting applies only to group kgST and Rodzaj 10, while CenyBruttoWCenniku gives 1 for
        // any kind.
        if (OPNGInfo().DrukarkaFiskalna && (Params.Rodzaj == 0 || Params.Rodzaj == 2))
            value = 1;
        else if ((DocSettingBool(u"Przeliczenie_B_N"_s, false, u"E_Sprzedaz"_s) &&
                  (grupa == kgST || Params.Rodzaj == 10)) ||
                 OPNGInfo().CenyBruttoWCenniku)
            value = 1;
        f->SetAsInteger(value);
    }
    TField *proof = h->FindField(u"RodzajDowodu"_s);
    TField *template_ = h->FindField(u"wzordekr"_s);
    // The query runs only if one of the two fields is still empty; values already filled in are
    // kept.
    if ((proof && proof->AsString().isEmpty()) || (template_ && template_->AsString().isEmpty())) {
        TParams p;
        // Chooses the column in the query: 0 takes wzordekr, 1 takes wzordekr_a.
        p.CreateParam(ftInteger, u"a"_s).SetValue(Params.FvRuDoWz);
        p.CreateParam(ftInteger, u"r"_s).SetValue(Params.Rodzaj);
        auto row = controllerWork().OpenQueryOwned(
            u"SELECT IF(:a, wzordekr_a, wzordekr) AS wzordekr, RodzajDowodu FROM operdoc WHERE rodzaj = :r"_s, &p);
        if (row && !row->IsEmpty()) {
            if (proof && proof->AsString().isEmpty() && !row->FieldByName(u"RodzajDowodu"_s)->IsNull())
                proof->SetAsString(row->FieldByName(u"RodzajDowodu"_s)->AsString());
            if (template_ && template_->AsString().isEmpty() && !row->FieldByName(u"wzordekr"_s)->IsNull())
                template_->SetAsString(row->FieldByName(u"wzordekr"_s)->AsString());
        }
    }
    // Read after the defaults are in, so the cached value includes them.
    if (proof)
        RodzajDowodu = proof->AsString();
}

void TINgPoCOM::DataSetNewRecord(TDataSet *dataSet)
{
    TCustomIngPoCom::DataSetNewRecord(dataSet);
    // Only the header gets these defaults, and not again while they are being written.
    if (dataSet != GetDataSet() || m_newRecordGuard)
        return;
    m_newRecordGuard = true;
    // Releases the guard even if InitNewNg throws; otherwise later records would get no defaults.
    auto back = qScopeGuard([this] { m_newRecordGuard = false; });
    InitNewNg(NewParams);
}

void TINgPoCOM::DataSetBeforePost(TDataSet *dataSet)
{
    TCustomIngPoCom::DataSetBeforePost(dataSet);
    // Only a header post refreshes the header state; it happens after the base handler and before
    // the record is stored.
    if (dataSet == GetDataSet())
        CompleteNg();
}

void TINgPoCOM::CompleteRecord() { ReadHeaderState(); }

int TINgPoCOM::CompleteNg()
{
    CompleteRecord();
    return 0;
}

int TINgPoCOM::InitNewPo()
{
    // The result is 1 when a positions shell took the call and 0 when there was none; CompletePo
    // answers the same way.
    TShlPo *po = Positions();
    if (!po)
        return 0;
    po->InitNewRecord();
    return 1;
}

int TINgPoCOM::CompletePo()
{
    TShlPo *po = Positions();
    if (!po)
        return 0;
    po->CompleteRecord();
    return 1;
}

void TINgPoCOM::CompleteAllPo(TDataSet *Positions)
{
    // CompletePo takes no data set and works through the positions shell, so the one passed here
    // should be that shell's own.
    walkKeeping(Positions, [&] {
        Positions->Edit();
        CompletePo();
        Positions->Post();
    });
}

void TINgPoCOM::RepostAllPozycje()
{
    TDataSet *po = GetPoDataSet();
    // Nothing is changed by hand; the edit and post make the data set's handlers run again for
    // each position.
    walkKeeping(po, [&] {
        po->Edit();
        po->Post();
    });
}

void TINgPoCOM::RefreshSubObjects()
{
    // The casts give the list one common pointer type. Sub-objects that do not exist are null and
    // skipped.
    for (TSubOper_Operacje *sub :
         {SubOperacje(), static_cast<TSubOper_Operacje *>(SubKontrah()), SubRozrachunki(),
          static_cast<TSubOper_Operacje *>(SubTowary()), static_cast<TSubOper_Operacje *>(SubVAT()), SubPozycje()})
        if (sub)
            sub->Refresh();
}

// ---------------------------------------------------------------- header state

int TINgPoCOM::IsFvRuDoWz() { return headerInt(GetDataSet(), u"fvrudowz"_s); }

void TINgPoCOM::ReadHeaderState()
{
    // The kind comes first. After it, Waluta, Kurs and Niekrajowa keep their former values if the
    // header lacks the field, while KorektaIdn falls back to -1.
    ApplyRodzajSettings();
    TDataSet *h = GetDataSet();
    KorektaIdn = h && h->FindField(u"akorektaIdn"_s) ? headerInt(h, u"akorektaIdn"_s, -1) : -1;
    if (h && h->FindField(u"Waluta"_s))
        Waluta = headerInt(h, u"Waluta"_s);
    if (TField *f = h ? h->FindField(u"kurs"_s) : nullptr)
        Kurs = f->AsFloat();
    if (h && h->FindField(u"niekrajowa"_s))
        Niekrajowa = headerInt(h, u"niekrajowa"_s) != 0;
}

int TINgPoCOM::GetRodzajNg() { return headerInt(GetDataSet(), u"rodzaj"_s); }

QString TINgPoCOM::GetNgGUID() { return headerTextOf(GetDataSet(), u"GUID"_s); }

int TINgPoCOM::PozycjaMagazyn(TDataSet *Position)
{
    // A receipt uses the target warehouse; a transfer or issue uses the source, so a transfer from
    // 2 to 5 gives 2. Other directions give 1. Configured field names win over the standard ones.
    const int direction = StockDirectionOfRodzaj(GetRodzajNg());
    if (direction == sdReceipt)
        return headerInt(Position, ToWarehouseField.isEmpty() ? u"DoMagazynu"_s : ToWarehouseField);
    if (direction == sdTransfer || direction == sdIssue)
        return headerInt(Position, FromWarehouseField.isEmpty() ? u"ZMagazynu"_s : FromWarehouseField);
    return 1;
}

int TINgPoCOM::NgMagazyn()
{
    // Unlike PozycjaMagazyn, every direction except receipt reads ZMagazynu, and the configured
    // field names are not consulted.
    const int direction = StockDirectionOfRodzaj(GetRodzajNg());
    const QString field = direction == sdReceipt ? u"DoMagazynu"_s : u"ZMagazynu"_s;
    return headerInt(GetDataSet(), field);
}

void TINgPoCOM::ApplyRodzajSettings()
{
    ReadRodzajInfo();
    TDataSet *h = GetDataSet();
    RoleCaption.clear();
    if (HasKontrahent) {
        // Kinds 12 and 10 are tested before the group, so their captions win over the group's.
        if (Rodzaj == 12)
            RoleCaption = u"Dostawca"_s;
        else if (Rodzaj == 10)
            RoleCaption = u"Odbiorca"_s;
        else if (Grupa == kgST)
            RoleCaption = u"Nabywca"_s;
        else if (Grupa == kgZT || Grupa == 4)
            RoleCaption = u"Sprzedający"_s;
    }
    if (!FromWarehouseField.isEmpty() && h && h->FindField(FromWarehouseField))
        FromWarehouse = headerInt(h, FromWarehouseField);
    if (!ToWarehouseField.isEmpty() && h && h->FindField(ToWarehouseField))
        ToWarehouse = headerInt(h, ToWarehouseField);
    // Must follow the two warehouse numbers and precede the captions, which use the names found
    // here.
    if (WarehousesLookup)
        WarehouseDescriptions(WarehousesLookup, FromWarehouse, ToWarehouse);
    MovementCaption.clear();
    MovementShort.clear();
    if (Rodzaj == 9 || Rodzaj == 91) {
        // Both names are put in by one arg call, so a "%2" inside the first name is not taken for
        // a placeholder.
        MovementCaption = u"Z magazynu \"%1\" do magazynu \"%2\""_s.arg(FromWarehouseText, ToWarehouseText);
        MovementShort = u"%1 -> %2"_s.arg(FromWarehouse).arg(ToWarehouse);
    }
    // Tested after the transfer kinds, so a receipt or issue direction replaces their text. With
    // warehouses 2 and 5 the short form is "2 -> 5" for a transfer, "-> 5" for a receipt and "2
    // ->" for an issue.
    if (KierunekMag == sdReceipt) {
        MovementCaption = u"Do magazynu \"%1\""_s.arg(ToWarehouseText);
        MovementShort = u"-> %1"_s.arg(ToWarehouse);
    } else if (KierunekMag == sdIssue) {
        MovementCaption = u"Z magazynu \"%1\""_s.arg(FromWarehouseText);
        MovementShort = u"%1 ->"_s.arg(FromWarehouse);
    }
}

void TINgPoCOM::WarehouseDescriptions(TDataSet *Lookup, int From, int To)
{
    FromWarehouseText.clear();
    ToWarehouseText.clear();
    walkKeeping(Lookup, [&] {
        const int n = headerInt(Lookup, u"IdnMagazynu"_s);
        // Two separate tests, so one lookup record can supply both names when From equals To. A
        // number without a match leaves its name empty.
        if (n == From)
            FromWarehouseText = headerTextOf(Lookup, u"Opis"_s);
        if (n == To)
            ToWarehouseText = headerTextOf(Lookup, u"Opis"_s);
    });
}

void TINgPoCOM::UpdateLabelInfo()
{
    TDataSet *h = GetDataSet();
    if (!h || !h->Active())
        return;
    if (!h->FindField(u"LabelInfo1"_s))
        return;
    // The header is put into edit mode if needed and left there; posting is up to the caller.
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    putIf(h, u"LabelInfo1"_s, SubOperacje() ? SubOperacje()->GetCaption() : QString());
    putIf(h, u"LabelInfo2"_s, SubTowary() ? SubTowary()->GetCaption() : QString());
    putIf(h, u"LabelInfo3"_s, SubOperacje() ? SubOperacje()->GetIdText() : QString());
    putIf(h, u"LabelInfo4"_s, SubKontrah() ? SubKontrah()->GetCaption() : QString());
    putIf(h, u"LabelInfo5"_s, SubOperacje() ? SubOperacje()->GetRateText() : QString());
}

int TINgPoCOM::KlasaRabatowa()
{
    auto *k = dynamic_cast<TSubOper_KontrahOP *>(SubKontrah());
    return k ? k->GetKlasaRabatowa() : 0;
}

// Reads the class afresh from kontrah for the header's counterparty and stores it in the
// sub-object, where KlasaRabatowa finds it.
void TINgPoCOM::RefreshKlasaRabatowa()
{
    auto *k = dynamic_cast<TSubOper_KontrahOP *>(SubKontrah());
    if (!k)
        return;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(headerTextOf(GetDataSet(), u"kontrGUID"_s));
    int klasa = 0;
    controllerWork().GetInteger(u"SELECT klasaRabatowa FROM kontrah WHERE GUID = :g"_s, u"klasaRabatowa"_s, klasa, &p);
    k->SetKlasaRabatowa(klasa);
}

// ---------------------------------------------------------------- request source

int TINgPoCOM::EditModeOfAction(int ActionCode)
{
    // Codes other than 17, 18 and 19 map to saNone, and ExecuteAction still passes that on to the
    // requester.
    switch (ActionCode) {
    case 17: return saInsert;
    case 18: return saEdit;
    case 19: return saDelete;
    default: return saNone;
    }
}

bool TINgPoCOM::QueryRequestSource(TRecordQuery Query, int EditMode)
{
    auto *source = dynamic_cast<IRecordActionQuery *>(RequestSource.data());
    // A requester that is missing or does not implement the interface has no say, so the action
    // goes on.
    if (!source)
        return true;
    switch (Query) {
    case TRecordQuery::Before: return source->QueryBeforeAction(EditMode, this);
    case TRecordQuery::After: return source->QueryAfterAction(EditMode, this);
    case TRecordQuery::During: return source->QueryDuringAction(EditMode, this);
    }
    return true;
}

// ---------------------------------------------------------------- prices

TPriceCounterparty TINgPoCOM::PriceCounterparty()
{
    // Without an open header the counterparty goes back with its initial values; a null kontrrabat
    // likewise leaves Discount untouched.
    TPriceCounterparty c;
    TDataSet *h = GetNgDataSet();
    if (!h || !h->Active())
        return c;
    if (TField *f = h->FindField(u"kontrrabat"_s); f && !f->IsNull())
        c.Discount = f->AsCurrency();
    // Comes from the counterparty sub-object, the other values from the header, so the class must
    // have been refreshed after a change of counterparty.
    c.DiscountClass = KlasaRabatowa();
    c.PriceClass = headerInt(h, u"kontrklasacenowa"_s);
    c.AgentGUID = headerTextOf(h, u"AkwizytorGUID"_s);
    c.GUID = headerTextOf(h, u"kontrGUID"_s);
    return c;
}

bool TINgPoCOM::PricePozycja(TDataSet *Positions, bool KeepDiscount)
{
    // Null means the controller's own positions. False means the position was left unpriced or the
    // pricing itself answered false.
    TDataSet *po = Positions ? Positions : GetPoDataSet();
    TDataSet *h = GetNgDataSet();
    // Prices copied from an order stay (the realisation sets the flag).
    if (KeepCopiedPrices || !po || !po->Active() || !h || !h->Active())
        return false;
    if (headerTextOf(po, u"idntowr"_s).isEmpty())
        return false;
    const int kind = headerInt(h, u"rodzaj"_s);
    // Corrections and delivery differences keep the prices they carry.
    if (IsKorektaRodzaj(kind) || IsDeliveryDifferenceRodzaj(kind))
        return false;
    return m_pricing->PricePosition(po, h, PriceCounterparty(), KeepDiscount);
}

void TINgPoCOM::RecalcPozycjePrices()
{
    TDataSet *po = GetPoDataSet();
    TDataSet *h = GetNgDataSet();
    // The delete methods hold RecalcGuard, so a recalculation triggered by a deletion does
    // nothing.
    if (RecalcGuard || !po || !po->Active() || !h || !h->Active())
        return;
    // A printed receipt keeps the prices it was printed with.
    if (headerInt(h, u"paragon_printed"_s) != 0)
        return;
    m_pricing->PriceAllPositions(po, h, PriceCounterparty(), AskRecalcPrices);
}

// ---------------------------------------------------------------- positions

void TINgPoCOM::UpdatePozycjeCount()
{
    TShlOperacje *po = GetShlPo();
    TDataSet *h = GetDataSet();
    TDataSet *positions = po ? po->GetDataSet() : nullptr;
    if (!positions || !positions->Active() || !h || !h->FindField(u"ilepoz"_s))
        return;
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    const int count = positions->IsEmpty() ? 0 : positions->RecordCount();
    h->FieldByName(u"ilepoz"_s)->SetAsInteger(count);
    // Keeps the realised count within the total: with 3 positions a stored 5 becomes 3, and with
    // no positions it becomes 0.
    if (TField *real = h->FindField(u"ilepozzreal"_s); real && (count == 0 || real->AsInteger() > count))
        real->SetAsInteger(count);
    // Also posts an edit that was already open on the header, and runs DataSetBeforePost on the
    // way.
    h->Post();
}

void TINgPoCOM::GetPozycjeCount(TDataSet *, const QString &, int &Count, int &Realised)
{
    Count = 0;
    Realised = 0;
}

void TINgPoCOM::DeleteZeroPozycje()
{
    TDataSet *po = GetPoDataSet();
    if (!po || !po->Active())
        return;
    RecalcGuard = true;
    auto back = qScopeGuard([this] { RecalcGuard = false; });
    TControlsDisabled frozen(po);
    po->First();
    // A delete brings the following record under the cursor, so Next is called only for a kept
    // one. With quantities 0, 0, 5 both zeros go; an unconditional Next would miss the second.
    while (!po->Eof()) {
        if (po->FieldByName(u"ilosc"_s)->AsFloat() == 0)
            po->Delete();
        else
            po->Next();
    }
}

void TINgPoCOM::DeletePozycjaSilently()
{
    TDataSet *po = GetPoDataSet();
    if (!po || !po->Active() || po->IsEmpty())
        return;
    // Holds off RecalcPozycjePrices while the current position is deleted.
    RecalcGuard = true;
    auto back = qScopeGuard([this] { RecalcGuard = false; });
    po->Delete();
}

void TINgPoCOM::DeleteEmptyPozycje()
{
    ReadRodzajInfo();
    TDataSet *po = GetPoDataSet();
    // Corrections are left alone, which is why ReadRodzajInfo runs before this test.
    if (IsKorekta || !po || !po->Active())
        return;
    RecalcGuard = true;
    auto back = qScopeGuard([this] { RecalcGuard = false; });
    TControlsDisabled frozen(po);
    po->First();
    while (!po->Eof()) {
        TField *to = po->FindField(u"iloscdo"_s);
        // Unlike DeleteZeroPozycje, this keeps a position with ilosc 0 and iloscdo 4; both must be
        // 0, or iloscdo absent, for a delete.
        if (po->FieldByName(u"ilosc"_s)->AsFloat() == 0 && (!to || to->AsFloat() == 0))
            po->Delete();
        else
            po->Next();
    }
}

int TINgPoCOM::CountPozycjeUsluga(TDataSet *DataSet, int Value)
{
    int n = 0;
    // A missing or null usluga reads as 0, so such positions are counted when Value is 0.
    walkKeeping(DataSet, [&] { n += headerInt(DataSet, u"usluga"_s) == Value ? 1 : 0; });
    return n;
}

int TINgPoCOM::CountUnrealisedZeroPozycje(TDataSet *DataSet)
{
    int n = 0;
    // Counts the positions DeleteEmptyPozycje spares: ilosc 0 with iloscdo not 0. Without an
    // iloscdo field the count stays 0.
    walkKeeping(DataSet, [&] {
        TField *to = DataSet->FindField(u"iloscdo"_s);
        n += DataSet->FieldByName(u"ilosc"_s)->AsFloat() == 0 && to && to->AsFloat() != 0 ? 1 : 0;
    });
    return n;
}

void TINgPoCOM::FillEmptyGUIDs(TDataSet *DataSet)
{
    walkKeeping(DataSet, [&] {
        TField *g = DataSet->FieldByName(u"GUID"_s);
        // Only records without a GUID are edited, so the others are not marked as changed.
        if (g->AsString().isEmpty()) {
            DataSet->Edit();
            g->SetAsString(NewGUIDString());
            DataSet->Post();
        }
    });
}

bool TINgPoCOM::CheckPozycjaTowar()
{
    TDataSet *po = GetPoDataSet();
    // With no positions data set there is nothing to object to, so the check passes.
    if (!po || !headerTextOf(po, u"idntowr"_s).isEmpty())
        return true;
    ScreenMessage(NoGoodsText);
    // Drops the pending insert or edit, so the position without goods is not stored.
    if (po->State() == dsEdit || po->State() == dsInsert)
        po->Cancel();
    return false;
}

// Only warns and never stops the post. Positions without goods, with warehouse 0, with usluga 1 or
// more, or not being edited are passed over.
void TINgPoCOM::CheckPozycjaStock(TDataSet *Position)
{
    if (!Position || headerTextOf(Position, u"idntowr"_s).isEmpty() || headerInt(Position, u"zmagazynu"_s) == 0 ||
        headerInt(Position, u"usluga"_s) >= 1 || (Position->State() != dsEdit && Position->State() != dsInsert))
        return;
    TField *qty = Position->FieldByName(u"ilosc"_s);
    // An insert counts in full, an edit only by its increase: from 5 to 8 tests 3 against the
    // stock, from 8 to 5 tests nothing.
    const Variant old = Position->State() == dsInsert ? Variant() : qty->OldValue();
    double delta = qty->AsFloat() - (old.HasValue() ? old.ToDouble() : 0.0);
    if (delta <= 0)
        return;
    // Removes binary noise from the subtraction. At precision 2, 0.30000000000000004 becomes 0.3,
    // so a stock of exactly 0.3 does not raise a warning.
    const double scale = std::pow(10.0, OPNGInfo().IloscPrecision);
    delta = std::round(delta * scale) / scale;
    TParams p;
    p.CreateParam(ftString, u"t"_s).SetValue(headerTextOf(Position, u"idntowr"_s));
    p.CreateParam(ftInteger, u"m"_s).SetValue(headerInt(Position, u"zmagazynu"_s));
    double available = 0;
    controllerWork().GetFloat(u"SELECT ilosc AS ilosc_dostepna FROM TowrPo WHERE idntowr = :t AND magazyn = :m"_s,
                              u"ilosc_dostepna"_s, available, &p);
    if (Background || Quiet || available - delta >= 0)
        return;
    const QString unit = headerTextOf(Position, u"JednostkaStr"_s);
    ScreenWarning(u"Brak towaru \"%1\" na magazynie %2. \rIlość oczekiwana to %3 %4, a ilość dostępna to %5 %4"_s.arg(
        headerTextOf(Position, u"towrsymb"_s), QString::number(headerInt(Position, u"zmagazynu"_s)),
        QString::number(delta, 'f', 6), unit, QString::number(available, 'f', 6)));
}

void TINgPoCOM::CopyPozycja(TDataSet *Source, TDataSet *Target, bool KeepGUID, bool MergeByGoods)
{
    const QString goods = headerTextOf(Source, u"idntowr"_s);
    // Goods already in the target skip the whole source position; quantities are not added
    // together.
    if (MergeByGoods && !goods.isEmpty() && Target->Locate(u"idntowr"_s, goods))
        return;
    const QString guid = headerTextOf(Source, u"GUID"_s);
    const bool found = !guid.isEmpty() && Target->Locate(u"GUID"_s, guid);
    // Locate has moved the target to the match, so Edit overwrites that record. Without KeepGUID,
    // or without a match, a new position is appended.
    if (KeepGUID && found)
        Target->Edit();
    else
        Target->Append();
    for (int i = 0; i < Source->FieldCount(); ++i) {
        TField *from = Source->Fields()[i];
        const QString name = from->FieldName();
        // These identify the target record and are not copied with the rest; the GUID is written
        // below only on request.
        if (name.compare(u"idn"_s, Qt::CaseInsensitive) == 0 || name.compare(u"GUID"_s, Qt::CaseInsensitive) == 0)
            continue;
        // Fields are matched by name; those the target lacks or has as read-only are left out.
        if (TField *to = Target->FindField(name); to && !to->ReadOnly())
            to->SetValue(from->AsVariant());
    }
    if (KeepGUID)
        putIf(Target, u"GUID"_s, guid);
    Target->Post();
}

void TINgPoCOM::CopyPozycje(TDataSet *Source, TDataSet *Target, bool KeepGUID, bool MergeByGoods)
{
    // Source returns to its starting record, while Target is left wherever the last copy put it.
    walkKeeping(Source, [&] { CopyPozycja(Source, Target, KeepGUID, MergeByGoods); });
}

bool TINgPoCOM::RecordExists(const QString &Field, const QString &Table, const QString &KeyField, const QString &Value,
                             bool Warn)
{
    // These three names go into the SQL text itself, so a name that is not a plain identifier ends
    // the search; Value is bound as a parameter.
    if (!isIdentifier(Field) || !isIdentifier(Table) || !isIdentifier(KeyField))
        return false;
    bool exists = false;
    try {
        TParams p;
        p.CreateParam(ftString, u"v"_s).SetValue(Value);
        QString stored;
        // The value read back must also equal Value exactly, case included, even if the database
        // comparison is looser.
        exists = controllerWork().GetString(u"SELECT %1 FROM %2 WHERE %3 = :v LIMIT 1"_s.arg(Field, Table, KeyField),
                                            Field, stored, &p) &&
            stored == Value;
    } catch (const Exception &) {
        // A failed query is reported like a missing record, without a message.
        return false;
    }
    if (exists && Warn)
        ScreenMessage(ExistsText);
    return exists;
}

// ---------------------------------------------------------------- counterparty

bool TINgPoCOM::KontrGUIDChange(TField *Sender, TDataSet *Header, bool WriteHeader)
{
    // The running mark stops re-entry: the handler may write to the header, and that can raise the
    // same field change again.
    if (!Sender || KontrGUIDChangeRunning() || Sender->IsNull())
        return false;
    auto *k = dynamic_cast<TSubOper_KontrahOP *>(SubKontrah());
    if (!k)
        return false;
    KontrGUIDChangeRunning() = true;
    // Called by hand on both paths rather than from a scope guard, because its database calls may
    // throw and a destructor must not.
    const auto after = [&] {
        // Cleared first, so an exception from the queries below cannot leave the handler blocked.
        KontrGUIDChangeRunning() = false;
        // Read after the change, so the discount class belongs to the counterparty now in the
        // header.
        const QString kontr = headerTextOf(Header, u"kontrGUID"_s);
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(kontr);
        int klasa = 0;
        controllerWork().GetInteger(u"SELECT klasaRabatowa FROM kontrah WHERE GUID = :g"_s, u"klasaRabatowa"_s, klasa,
                                    &p);
        k->SetKlasaRabatowa(klasa);
        // Without a counterparty the class is still updated, but the server procedure is not
        // called.
        if (!kontr.isEmpty()) {
            // An order's header is in zmng, every document's in opng.
            TParams g;
            g.CreateParam(ftString, u"g"_s).SetValue(headerTextOf(Header, u"GUID"_s));
            controllerWork().ExecuteWithParams(
                GrupaOfRodzaj(TPersistantSubOperacje::RodzajOf(Header)) == kgZM
                    ? u"CALL zelto_ng_tools('ZMNG.after.apply', ?, '', '', '', '', '')"_s
                    : u"CALL zelto_ng_tools('OPNG.after.apply', ?, '', '', '', '', '')"_s,
                &g);
        }
    };
    bool result = false;
    try {
        result = k->KontrGUIDChange(Sender, Header, WriteHeader);
    } catch (...) {
        // The follow-up also runs after a failure, before the exception goes on to the caller.
        after();
        throw;
    }
    after();
    return result;
}
