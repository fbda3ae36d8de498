/*
 * Works on the server-side edit copy of a document: stored procedures open, change, recalculate,
 * apply or cancel the copy, and the messages they leave are shown to the user. TShellOpngE holds
 * the header and points the positions, instances and corrections shells at the document's GUID
 * before opening them. A posted change is sent to the copy, followed by a server action that works
 * on it, and then the rows are read again, since the server may have altered them. The calls share
 * the connection behind EditCopyWork(), and some rely on session variables set by an earlier call.
 * The cached state row, loaded by GetRecordRights, decides which child lists are opened and
 * refreshed.
 */
#include "trade/editors/C_OpngE.h"
#include "trade/editors/EditCopyWindows.h"

#include "trade/editors/EditCopyCall.h"

#include "trade/documents/KontrahLimits.h"
#include "trade/documents/OPNGInfo.h"
#include "trade/documents/OperKinds.h"

#include "goods/delta/D_OperDelta.h"
#include "connection/ConnectSupport.h"
#include "connection/StabilityCheck.h"
#include "core/Exceptions.h"
#include "core/Logging.h"
#include "services/ShellServices.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlErrors.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"
#include "sorvan/D_Sorvan.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

TARNIK_LOGGING_CATEGORY(lcEditCopy, "tarnik.trade.editcopy")

namespace {

QString text(TDataSet *ds, const QString &field)
{
    TField *f = ds ? ds->FindField(field) : nullptr;
    return f ? f->AsString() : QString();
}

std::vector<TEditCopyMessage> readMessages(const QString &sql) { return ReadEditCopyMessages(sql); }

// The rows come back in the server's order. InitEdit and HandleServerMessage act on the first one
// alone, HandleRecordMessages on the whole list.
std::vector<TEditCopyMessage> messageRows(const QString &guid, const QString &event)
{
    return readMessages(TEditCopyCall(u"_ng_e_rec_msg_select"_s).Text(QString()).Text(guid).Text(event).Text(QString()).Sql());
}

// Callers take false together with MsgDlg "Ask" as the cue to put the question themselves.
bool show(const TEditCopyMessage &m) { return ShowEditCopyMessage(m); }

QString initCall(const QString &action, const QString &guid)
{
    // The login goes along as the call's form has it; the server takes the
    // user from the connection's logon session, never from this text.
    const QString login = CurrentUser() ? CurrentUser()->GetLogin() : QString();
    return TEditCopyCall(u"Opng_E_init"_s).Text(action).Text(guid).Text(login).Text(QString()).Text(QString()).Sql();
}

}   // namespace

// ============================================================ TShellOpngE

TShellOpngE::TShellOpngE(TComponent *owner) : TDBAppShellModify(owner)
{
    auto state = std::make_unique<TJSQLClientDataSet>();
    if (IConnectSupport *w = ConnectSupport())
        state->SetSQLConnection(w->GetConnection());
    m_state = std::move(state);
    KeyFieldName = u"GUID"_s;
}

TShellOpngE::~TShellOpngE() = default;

// Returns a reference to the stored function, so it can be replaced, and reading the number takes
// two calls: OperDeltaVersion()(). The default looks at DSorvan at the time of the call and gives
// 0 without it, which keeps the silent shortage check switched on.
std::function<int()> &TShellOpngE::OperDeltaVersion()
{
    static std::function<int()> f = [] { return DSorvan() ? DSorvan()->OperDeltaVersion : 0; };
    return f;
}

namespace {

// The edit copy's dialogs: the installed windows', else nothing is chosen and
// a shortage is not accepted.
bool opngEShortages(TDataSet *Rows, bool ListOnly)
{
    IEditCopyWindows *windows = EditCopyWindows();
    return windows && windows->Shortages(Rows, ListOnly);
}

bool opngEChooseWarehouse(const QString &Caption, int &Warehouse)
{
    IEditCopyWindows *windows = EditCopyWindows();
    return windows && windows->ChooseWarehouse(Caption, Warehouse);
}

bool opngEChooseChecked(const QString &Caption, TPersistentDataSetShell *Shell)
{
    IEditCopyWindows *windows = EditCopyWindows();
    return windows && windows->ChooseChecked(Caption, Shell);
}

}   // namespace

QString TShellOpngE::Key() const { return VarToStr(ActionKey); }

// Absent is the answer when the state is closed, has no row or lacks the column. Choose it so that
// an unread state leads to the harmless branch: ApplyEdit passes 1 where 0 would trigger a write.
int TShellOpngE::StateInt(const QString &Field, int Absent) const
{
    TField *f = m_state && m_state->Active() && !m_state->IsEmpty() ? m_state->FindField(Field) : nullptr;
    return f ? f->AsInteger() : Absent;
}

// Returns 0 when the copy may be edited and 1 when it may not. There are two rounds, each a server
// call followed by reading its messages: a check of what is already there, then the call with Mode
// itself. The second round can still turn the result into 1.
int TShellOpngE::InitEdit(const QString &Guid, const QString &Mode, int)
{
    int result = 0;
    EditCopyWork().ExecSQLText(initCall(u"Check.before.handle"_s, Guid));
    const auto first = messageRows(Guid, u"handle.init"_s);
    if (!first.empty()) {
        const TEditCopyMessage &m = first.front();
        if (m.Effect == u"Stop"_s || m.Effect == u"ReadOnly"_s)
            result = 1;
        // The answer matters for two effects. Yes to "Stop" applies the waiting changes and lifts
        // the block; yes to "Clear" drops them. Yes to "ReadOnly" leaves the result at 1. After a
        // no, "Stop" still blocks, while "Clear" goes on with the waiting changes left in place.
        if (!show(m) && m.MsgDlg == u"Ask"_s) {
            if (ScreenQuestion(m.Msg, true)) {
                if (m.Effect == u"Stop"_s) {
                    // The user's own changes left by an earlier session are applied first.
                    result = 0;
                    Let(u"Apply"_s, Guid, QString(), u"1"_s);
                } else if (m.Effect == u"Clear"_s)
                    Let(u"Clear"_s, Guid, QString(), QString());
            }
        }
    }
    // A blocked document must not reach the call with Mode.
    if (result == 1)
        return result;
    EditCopyWork().ExecSQLText(initCall(Mode, Guid));
    const auto second = messageRows(Guid, u"handle.init"_s);
    if (second.empty())
        return result;
    const TEditCopyMessage &m = second.front();
    if (m.Effect == u"Stop"_s || m.Effect == u"ReadOnly"_s)
        result = 1;
    show(m);   // a question here is not asked
    return result;
}

// Runs its own query instead of using m_state, so it can ask about any document without disturbing
// the state of the one open here. No row or no IsReadOnly column counts as not held.
bool TShellOpngE::HeldByAnotherSession(const QString &Guid)
{
    std::unique_ptr<TClientDataSet> state = EditCopyWork().OpenQueryOwned(
        TEditCopyCall(u"_ng_e_rec_do"_s).Text(u"select"_s).Text(Guid).Text(QString()).Text(QString()).Sql());
    TField *f = state && !state->IsEmpty() ? state->FindField(u"IsReadOnly"_s) : nullptr;
    return f && f->AsInteger() == 1;
}

// Returns 0 to go on, 1 to stop and 2 to close. The answer to a question replaces the code derived
// from Effect: "Stop" answered with yes gives 0, "CLOSE" answered with no gives 1.
int TShellOpngE::HandleServerMessage(const QString &Guid, const QString &Event, int)
{
    const auto rows = messageRows(Guid, Event);
    if (rows.empty())
        return 0;
    const TEditCopyMessage &m = rows.front();
    int result = m.Effect == u"CLOSE"_s ? 2 : (m.Effect == u"Stop"_s || m.Effect == u"ReadOnly"_s) ? 1 : 0;
    if (!show(m) && m.MsgDlg == u"Ask"_s)
        result = ScreenQuestion(m.Msg, true) ? 0 : 1;
    return result;
}

// Failures are logged and reported as false, never thrown, so a caller that must react has to test
// the result. Refusal is written only for the server's own refusals and otherwise keeps its old
// content; clear it before the call.
bool TShellOpngE::Let(const QString &Action, const QString &Guid, const QString &Value1, const QString &Value2,
                      QString *Refusal)
{
    try {
        EditCopyWork().ExecSQLText(TEditCopyCall(u"opng_E_Let"_s).Text(Action).Text(Guid).Text(Value1).Text(Value2).Sql());
        return true;
    } catch (const ESQLError &e) {
        // The server's own refusals are raised with this number and say
        // what went wrong in Polish; anything else is the generic failure.
        constexpr unsigned ServerRefusal = 1644;
        if (Refusal && e.ErrorCode() == ServerRefusal)
            *Refusal = e.Message();
        LogIgnoredError(lcEditCopy(), u"opng_E_Let %1"_s.arg(Action));
        return false;
    } catch (...) {
        LogIgnoredError(lcEditCopy(), u"opng_E_Let %1"_s.arg(Action));
        return false;
    }
}

// Must run before the changes are sent: a successful apply empties the change log, ChangeCount
// would be 0 and the mark would be left out.
void TShellOpngE::NeedUpdate(const QString &RecordGuid, TClientDataSet *DataSet)
{
    if (DataSet && DataSet->ChangeCount() > 0)
        EditCopyWork().ExecSQL(TEditCopyCall(u"_ng_e_rec_do"_s).Text(u"Need.Update"_s).Text(RecordGuid).Text(QString()).Text(QString()).Sql());
}

// The result is reversed compared with the other checks: true means the contractor is refused.
// Messages go on being shown after a refusal, but no further question is asked, since its answer
// could change nothing.
bool TShellOpngE::CheckNewKontrahent(const QString &Guid, const QString &KontrGuid, int Rodzaj)
{
    bool refuse = false;
    for (const TEditCopyMessage &m :
         readMessages(TEditCopyCall(u"_ng_e_rec_do"_s).Text(u"check.kontrahent.new"_s).Text(Guid).Text(KontrGuid).Text(QString()).Sql())) {
        if (m.Effect == u"Stop"_s)
            refuse = true;
        if (!show(m) && m.MsgDlg == u"Ask"_s && !refuse && !ScreenQuestion(m.Msg, true))
            refuse = true;
    }
    const bool limited = Rodzaj == 0 || Rodzaj == 1 || Rodzaj == 2 || Rodzaj == 10 || Rodzaj == 50 || Rodzaj == 80 ||
                         GrupaOfRodzaj(Rodzaj) == kgZM;
    // The limits are checked only while nothing has refused yet. CheckZaliczki runs for these
    // kinds in either case and has no influence on the result.
    if (limited) {
        if (!refuse && !CheckKontrahLimity(u"K"_s, KontrGuid, QString(), Currency(), 0, true))
            refuse = true;
        CheckZaliczki(KontrGuid);
    }
    return refuse;
}

// The procedure takes its arguments by position, so the empty texts and fixed numbers hold places
// and must not be dropped or moved. A failing call is logged and not raised, and the caller
// carries on.
void TShellOpngE::InitEditParams(const QString &Mode, const QString &Guid, int Rodzaj, int Korekta,
                                 const QString &KontrGuid, int P6, int ZMagazynu, int P8, int Waluta,
                                 const QString &Login, const QString &P11, const QString &SourceGuid)
{
    TStabilityCheck::MarkDue();
    const QString sql = TEditCopyCall(u"Opng_E_init_set"_s)
                            .Text(QString())
                            .Text(Guid)
                            .Int(Rodzaj)
                            .Int(Korekta)
                            .Text(Mode)
                            .Int(4)
                            .Text(KontrGuid)
                            .Int(P6)
                            .Int(ZMagazynu)
                            .Int(P8)
                            .Int(Waluta)
                            .Text(Login)
                            .Text(P11)
                            .Text(SourceGuid)
                            .Int(0)
                            .Text(QString())
                            .Text(QString())
                            .Text(QString())
                            .Sql();
    try {
        EditCopyWork().ExecSQLText(sql);
    } catch (...) {
        LogIgnoredError(lcEditCopy(), u"Opng_E_init_set"_s);
    }
}

// The action may change what the user is allowed to do, so the state is loaded again after it. If
// the call fails, the state loaded before stays in force.
void TShellOpngE::Run(const QString &Action)
{
    try {
        EditCopyWork().ExecSQLText(
            TEditCopyCall(u"Opng_E_Run"_s).Text(Action).Text(Key()).Text(QString()).Text(QString()).Text(QString()).Sql());
        GetRecordRights();
    } catch (...) {
        LogIgnoredError(lcEditCopy(), u"Opng_E_Run %1"_s.arg(Action));
    }
}

// On failure the state is left closed rather than holding the previous row, so StateInt answers
// with its callers' defaults instead of another record's rights.
void TShellOpngE::GetRecordRights()
{
    try {
        m_state->Close();
        m_state->SetCommandText(
            TEditCopyCall(u"_ng_e_rec_do"_s).Text(u"select"_s).Text(Key()).Text(QString()).Text(QString()).Sql());
        m_state->Open();
    } catch (...) {
        m_state->Close();
        ScreenMessageBox(u"Błąd pobierania uprawnień do rekordu"_s, QString(), mbkError);
    }
}

// Passes the server's verdict on through two flags. "Stop" sets Aborted, which makes the record
// actions cancel; "ReadOnly" sets SkipApply, which makes DataSetAfterPost keep changes from being
// sent. Reading goes on after a "Stop", so later messages are shown too.
void TShellOpngE::HandleRecordMessages(const QString &Guid, const QString &Event)
{
    for (const TEditCopyMessage &m : messageRows(Guid, Event)) {
        if (m.Effect == u"Stop"_s)
            Aborted = true;
        else if (m.Effect == u"ReadOnly"_s)
            SetSkipApply(true);
        show(m);   // questions are not asked here
    }
}

void TShellOpngE::GetTableNameOf(const QString &, QString &name) const { name = u"oppo_corr_e"_s; }

void TShellOpngE::GetDefaultSQL(QString &sql)
{
    sql = u"select n.* , _varText(_ExtFlags('GET.Content', n.ExtFlags_Inf, 'Err', '', '')) as c_valid_err , "
          "_varText(_ExtFlags('GET.Content', n.ExtFlags_Inf, 'War', '', '')) as c_valid_msg , "
          "ABS(CRozliczoneWal) AS CRozliczoneWalAbs  from opng_e n"_s;
}

// The variable @IdnOper lives in the connection's session, so it has to be set before the two runs
// and over the same connection. The call with an empty action comes after "before.run".
void TShellOpngE::DoBeforeRecordAction()
{
    EditCopyWork().ExecSQLText(u"SET @IdnOper = %1"_s.arg(TEditCopyCall::Quoted(Key())));
    Run(u"before.run"_s);
    Run(QString());
    // Clears what an earlier record left. It has to come before the messages are handled, because
    // a "ReadOnly" among them sets the flag again.
    SetSkipApply(false);
    HandleRecordMessages(Key(), u"handle.BEFORE"_s);
    // Leaving before the inherited step keeps the record from being opened.
    if (Aborted) {
        CancelChanges();
        return;
    }
    TDBAppShellModify::DoBeforeRecordAction();
}

// Once the header is open, its own lists follow. The header's fvrudowz and rodzaj are handed to
// Positions first, because TShlPoE::GetDefaultSQL picks its query by them; opening the positions
// earlier would use the previous document's values.
void TShellOpngE::DoAfterRecordAction()
{
    Run(u"after.run"_s);
    TDataSet *ds = GetDataSet();
    HandleRecordMessages(text(ds, u"GUID"_s), u"handle.AFTER"_s);
    if (Aborted) {
        CancelChanges();
        return;
    }
    if (Positions && ds && ds->Active()) {
        if (TField *f = ds->FindField(u"fvrudowz"_s))
            Positions->FvRuDoWz = f->AsInteger();
        if (TField *f = ds->FindField(u"rodzaj"_s))
            Positions->Rodzaj = f->AsInteger();
    }
    // With the state unread, IsKorekta counts as 0 and the ordinary positions are opened.
    // Corrections are also tried when no Positions shell is attached.
    if (Positions && StateInt(u"IsKorekta"_s) != 1)
        OpenPositions(PendingActionCode, Key());
    else if (Corrections)
        OpenCorrections(PendingActionCode, Key());
}

namespace {
// Any code other than 17 and 19 means editing, so an unexpected code neither inserts nor deletes.
TPersistentDataSetBrowseShell::TRecordAction modeOf(int code)
{
    return code == 17 ? TPersistentDataSetBrowseShell::saInsert
           : code == 19 ? TPersistentDataSetBrowseShell::saDelete
                        : TPersistentDataSetBrowseShell::saEdit;
}
}   // namespace

void TShellOpngE::OpenPositions(int ActionCode, const QString &Key)
{
    if (Key.isEmpty() || !Positions)
        return;
    // DocumentGuid goes in before EditRecord, since the query text is built from it. The same
    // holds for Instances and Corrections.
    Positions->DocumentGuid = Key;
    Positions->EditRecord(Variant(), modeOf(ActionCode));
    if (Instances) {
        Instances->DocumentGuid = Key;
        Instances->EditRecord(Variant(), modeOf(ActionCode));
    }
}

// IsKorekta in the state is not enough: the header's rodzaj_typ must be 1 as well, the condition
// RefreshAll repeats.
void TShellOpngE::OpenCorrections(int ActionCode, const QString &Key)
{
    TDataSet *ds = GetDataSet();
    if (Key.isEmpty() || !Corrections || !ds || !ds->FindField(u"rodzaj_typ"_s) ||
        ds->FieldByName(u"rodzaj_typ"_s)->AsInteger() != 1)
        return;
    Corrections->SourceGuid = CorrectedGuid;
    Corrections->DocumentGuid = Key;
    Corrections->EditRecord(Variant(), modeOf(ActionCode));
}

int TShellOpngE::DoApplyUpdates(int maxErrors) { return TClientDataSetBrowseShell::DoApplyUpdates(maxErrors); }

// The local changes go first, then the server is told. Let does not throw, so a failed call leaves
// the local side cancelled all the same.
void TShellOpngE::CancelChanges()
{
    TDBAppShellModify::CancelChanges();
    Let(u"Cancel"_s, Key(), QString(), QString());
}

// The sequence is mark, send, "Post", new rights. The guard is declared first so that the lists
// are read again at the very end, also when one of the steps throws.
void TShellOpngE::DataSetAfterPost(TDataSet *dataSet)
{
    auto refresh = qScopeGuard([this] { RefreshAll(); });
    const QString guid = text(dataSet, u"GUID"_s);
    NeedUpdate(guid, GetClientDataSet());
    // After a "ReadOnly" message the changes stay unsent, and the reopening in RefreshAll brings
    // the server's values back.
    if (!SkipApply())
        DoApplyUpdates(-1);
    Let(u"Post"_s, guid, QString(), QString());
    GetRecordRights();
}

// The header is read before its lists. IsKorekta here comes from the last GetRecordRights, not
// from the header just read, so load the rights first when an action may have changed it.
void TShellOpngE::RefreshAll()
{
    if (TDataSet *ds = GetDataSet()) {
        ds->Close();
        ds->Open();
    }
    RefreshHook();
    if (Positions && Positions->GetDataSet() && Positions->GetDataSet()->Active() &&
        !Positions->GetDataSet()->IsEmpty())
        Positions->RefreshKeepPosition();
    TDataSet *ds = GetDataSet();
    if (Corrections && StateInt(u"IsKorekta"_s) == 1 && ds && ds->FindField(u"rodzaj_typ"_s) &&
        ds->FieldByName(u"rodzaj_typ"_s)->AsInteger() == 1 && Corrections->GetDataSet() &&
        Corrections->GetDataSet()->Active())
        Corrections->RefreshWithNotify();
}

// Makes two passes. The first offers to delete zero positions; a no there does not block saving.
// The general checks are called afterwards, so they see the document without the deleted rows.
bool TShellOpngE::CheckZeroPozycjeBeforeApply()
{
    const QString guid = text(GetDataSet(), u"GUID"_s);
    const auto zero = readMessages(TEditCopyCall(u"opng_E_Let"_s).Text(u"CheckBeforeApply"_s).Text(guid).Text(u"PozycjeZerowe"_s).Text(u"1"_s).Sql());
    if (!zero.empty() && zero.front().MsgDlg == u"Ask"_s && ScreenQuestion(zero.front().Msg, false))
        EditCopyWork().ExecSQLText(TEditCopyCall(u"opng_E_Let"_s).Text(u"DeletePozycjeZerowe"_s).Text(guid).Text(QString()).Text(QString()).Sql());
    const auto rows = readMessages(TEditCopyCall(u"opng_E_Let"_s).Text(u"CheckBeforeApply"_s).Text(guid).Text(QString()).Text(u"1"_s).Sql());
    bool mayApply = true;
    // Later messages are still shown once saving is refused, but questions are no longer asked.
    // For an "Ask" message the user's answer decides, not its Effect.
    for (const TEditCopyMessage &m : rows) {
        if (show(m))
            mayApply = mayApply && m.Effect != u"Stop"_s;
        else if (m.MsgDlg == u"Ask"_s && mayApply)
            mayApply = ScreenQuestion(m.Msg, true);
    }
    return mayApply;
}

// Returns whether the document may be saved. Two checks follow one another: shortages in the
// delta, then, if the settings ask for it, shortages on the day.
bool TShellOpngE::CheckShortagesBeforeApply(bool Silent)
{
    bool result = true;
    // From this version on a silent call skips both checks.
    if (OperDeltaVersion()() >= 2022 && Silent)
        return true;
    const QString guid = text(GetDataSet(), u"GUID"_s);
    const auto deltaCall = [&guid](const QString &action) {
        return TEditCopyCall(u"oper_Delta_Tools"_s).Text(action).Text(guid).Text(QString()).Text(QString()).Text(QString()).Text(QString()).Text(QString()).Sql();
    };
    // This call does the checking; the select after it gets no document GUID, so it depends on
    // this one having run just before on the same connection.
    EditCopyWork().ExecSQL(deltaCall(u"OP.Check.`oppo_e`.`oppo`.Before.Apply"_s));
    std::unique_ptr<TClientDataSet> rows = EditCopyWork().OpenQueryOwned(
        TEditCopyCall(u"oper_Delta_Tools"_s).Text(u"OP.delta.Check.SELECT.Braki"_s).Text(QString()).Text(QString()).Text(QString()).Text(QString()).Text(QString()).Text(QString()).Sql());
    if (rows && !rows->IsEmpty()) {
        rows->First();
        // Blokuj is read from the first row alone and stands for the whole list.
        if (rows->FieldByName(u"Blokuj"_s)->AsInteger() != 0) {
            ScreenWarning(u"Stwierdzono niedobory\r\nDokument nie może być zapisany"_s);
            result = false;
        } else if (!Silent)
            ScreenMessage(u"Stwierdzono niedobory"_s);
        // In silent mode the list is merely shown and the dialog's answer is ignored. Otherwise
        // accepting it starts the repair and sets the result to true, even where Blokuj had made
        // it false; declining leaves the result as it was.
        if (Silent)
            opngEShortages(rows.get(), true);
        else if (opngEShortages(rows.get(), false)) {
            EditCopyWork().ExecSQL(deltaCall(u"OP.Check.`oppo_e`.Probuj.naprawic"_s));
            if (Positions)
                Positions->RefreshKeepPosition();
            result = true;
        }
    }
    // Zero, or no settings at hand, switches the check on the day off.
    const int onDay = RegKelt() ? RegKelt()->ReadInteger(u"KontrolaStanowNaDzien"_s, 0, TOPNGInfo::SettingsPath) : 0;
    if (onDay > 0) {
        QString msg;
        EditCopyWork().GetString(TEditCopyCall(u"oper_Delta_Tools"_s).Text(u"OP.delta.Check.SELECT.Braki.Na.Dzien"_s).Text(QString()).Text(u"Get.Msg"_s).Text(QString()).Text(QString()).Text(QString()).Text(QString()).Sql() + u";"_s,
                         u"ErrMsg"_s, msg);
        if (!msg.isEmpty()) {
            // The setting is the level unless the message brings its own. With the setting at 1,
            // "ERRORBrak" becomes level 2 with the text "Brak" and saving is refused without a
            // question. At level 1 the user's answer becomes the result.
            int level = onDay;
            if (msg.startsWith(u"ERROR"_s)) {
                msg = msg.mid(5);
                level = 2;
            } else if (msg.startsWith(u"ALERT"_s)) {
                msg = msg.mid(5);
                level = 1;
            }
            Screen().Texts().ShowText(u"Uwaga"_s, msg);
            result = level == 1 ? ScreenQuestion(u"Istnieją braki na dzień! Czy mimo to zapisać?"_s, false) : false;
        }
    }
    return result;
}

// Brings the VAT table into the copy first, then applies the copy, then offers the purchase
// prices. The default of 1 for two of the state columns keeps the VAT branch closed when the state
// could not be read.
void TShellOpngE::ApplyEdit()
{
    const QString guid = text(GetDataSet(), u"GUID"_s);
    if (StateInt(u"IsPozycjeVisible"_s, 1) == 0 && (StateInt(u"OpTyp"_s) == 4 || StateInt(u"OpTyp"_s) == 5) &&
        StateInt(u"IsTabelkaVatEditable"_s, 1) == 0 && VatTable && VatTable->Active() && !VatTable->IsEmpty() &&
        VatTable->UpdateStatus() != usUnmodified) {
        // The rows have to be on the server before "vat.to.ng" works on them, and both have to
        // come before "Apply", which would otherwise use the old sums.
        VatTable->ApplyUpdates(-1);
        EditCopyWork().ExecSQLText(TEditCopyCall(u"_ng_E_LetPost"_s).Text(u"vat.to.ng"_s).Text(u"OP"_s).Text(guid).Text(QString()).Text(QString()).Sql());
    }
    Let(u"Apply"_s, Key(), QString(), u"1"_s);
    WritePurchasePrices(Key());
}

void TShellOpngE::ClearEdit() { Let(u"Clear"_s, Key(), QString(), u"1"_s); }

// Asks the server whether the document has prices to write, has it prepare the list, lets the user
// tick rows and has the ticked prices written. The list is read over EditCopyWork's connection,
// the one that prepared it.
bool TShellOpngE::WritePurchasePrices(const QString &Guid)
{
    const auto call = [&Guid](const QString &action) {
        return TEditCopyCall(u"C_Zelto_xxNgPo_CenyRabaty"_s).Text(action).Text(u"OP"_s).Text(u"E"_s).Text(Guid).Text(QString()).Bool(false).Bool(false).Bool(false).Text(QString()).Text(QString()).Sql() + u";"_s;
    };
    int count = 0;
    if (!EditCopyWork().GetInteger(call(u"WriteCenaZakupu.CzyDokumentMaCenyDoZapisu"_s), u"AResult"_s, count) || count <= 0)
        return false;
    EditCopyWork().ExecSQLText(call(u"WriteCenaZakupu.PrepareList"_s));
    auto list = std::make_unique<TJSQLClientDataSet>();
    list->SetSQLConnection(EditCopyWork().GetConnection());
    list->SetCommandText(u"SELECT * FROM `t_WriteCenaZakupu`"_s);
    list->Open();
    if (list->IsEmpty())
        return false;
    QStringList names;
    list->GetFieldNames(names);
    // Hiding everything first means that a column added to the table later does not show up in the
    // dialog by itself.
    for (const QString &name : names)
        list->FieldByName(name)->SetVisible(false);
    const struct {
        const char *name, *label;
        int width;
    } shown[] = {{"TowrSymb", "Symbol", 16}, {"TowrNazwa", "Nazwa", 50},  {"CenaNet", "Cena net", 10},
                 {"Cena_zakupu", "Cena zakupu", 10}, {"Waluta", "Id waluty", 0}, {"kurs", "Kurs", 0},
                 {"RodzajNazwa", "Rodzaj", 0}, {"NrDokFin", "Nr dok fin", 0}, {"NrDokMag", "Nr dok mag", 0}};
    int index = 0;
    for (const auto &s : shown) {
        // A column missing from the table takes no index, so the visible ones stay numbered
        // without gaps. Width 0 leaves the field's own width.
        TField *f = list->FindField(QString::fromLatin1(s.name));
        if (!f)
            continue;
        f->SetVisible(true);
        f->SetDisplayLabel(QString::fromUtf8(s.label));
        if (s.width > 0)
            f->SetDisplayWidth(s.width);
        f->SetIndex(index++);
    }
    // The shell only borrows the list. Being declared after it, it is destroyed before it.
    TClientDataSetBrowseShell shell;
    shell.Setup(list.get(), list->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"w"_s, u"GUID"_s);
    shell.CheckFieldName = u"checked"_s;
    if (opngEChooseChecked(u"Przepisywanie ceny zakupu do cennika i towaru"_s, &shell)) {
        // The ticks exist in the client's rows until they are sent, and the call below passes just
        // the document's GUID, so they must be in the table first.
        list->ApplyUpdates(-1);
        EditCopyWork().ExecSQLText(call(u"WriteCenaZakupu.PrzepiszCeny"_s));
    }
    return false;
}

// A warehouse of 0, or a header without the field, means there is nothing to change. The dialog
// receives the present warehouse and hands the new one back in the same variable. Errors are
// logged and end the change there.
void TShellOpngE::ChangeMagazyn(bool Source)
{
    try {
        TDataSet *ds = GetDataSet();
        const QString field = Source ? u"zmagazynu"_s : u"domagazynu"_s;
        TField *f = ds ? ds->FindField(field) : nullptr;
        int magazyn = f ? f->AsInteger() : 0;
        if (magazyn == 0)
            return;
        if (!opngEChooseWarehouse(u"Wybierz magazyn "_s, magazyn))
            return;
        Let(Source ? u"Change.Magazyny.ZMagazynu"_s : u"Change.Magazyny.DoMagazynu"_s, Key(), QString::number(magazyn),
            QString());
        RefreshAll();
        GetRecordRights();
    } catch (...) {
        LogIgnoredError(lcEditCopy(), u"Zmiana magazynu kopii edycyjnej"_s);
    }
}

// The key depends on the scope: the header's GUID with a mode for the whole document, the given
// GUID with an empty mode otherwise. The second flag is sent inverted, so it is true when the
// goods stayed the same.
void TShellOpngE::RecalcPositionPrices(const QString &Guid, bool WholeDocument, bool GoodsChanged)
{
    const QString mode = WholeDocument ? u"dla.IdnOper"_s : QString();
    const QString key = WholeDocument ? text(GetDataSet(), u"guid"_s) : Guid;
    EditCopyWork().ExecSQL(TEditCopyCall(u"_pozycje_cenyrabat_oppo_e"_s).Text(mode).Text(key).Bool(false).Bool(!GoodsChanged).Text(QString()).Text(QString()).Sql());
}

// ============================================================ TShlPoE

namespace {
// The %1 stands for nrZlecenia and kod_partii, which every variant of the query fills in, so the
// dataset has the same columns whichever is used. The <=> also gives 1 when both sides are null,
// and the LEFT JOIN keeps positions whose goods row is not found.
const QString positionColumns =
    u"select p.*, _VarInt(p.IdnOper <=> p.IdnOper_e) AS FullEditing, _varText('') AS idn_test, %1, "
    "_varText(_ExtFlags('GET.Content', p.ExtFlags_Inf, 'Err', '', '')) AS c_valid_err, "
    "_varText(_ExtFlags('GET.Content', p.ExtFlags_Inf, 'War', '', '')) AS c_valid_msg, "
    "T.pkwiu AS t_pkwiu, T.pcn AS t_pcn, T.jpkgtu AS t_jpkgtu, T.lokalizacja1, T.lokalizacja2, T.lokalizacja3, "
    "T.lokalizacja4 from oppo_e p LEFT JOIN TowrNg T ON p.idntowr = T.GUID "_s;

// The current record of Target (in edit or insert) takes the values of the
// current row of Rows, the server's, field by field of the same name, read-
// only fields too.
void takeServerValues(TDataSet *Target, TDataSet *Rows)
{
    for (TField *f : Target->Fields()) {
        TField *source = Rows->FindField(f->FieldName());
        // Calculated and lookup fields store nothing of their own. A field the server's rows lack
        // keeps its value.
        if (!source || f->FieldKind() != fkData)
            continue;
        const bool readOnly = f->ReadOnly();
        f->SetReadOnly(false);
        f->SetValue(source->Value());
        f->SetReadOnly(readOnly);
    }
}
}   // namespace

TShlPoE::TShlPoE(TComponent *owner) : TClientDataSetBrowseShell(owner) { KeyFieldName = u"GUID"_s; }

// The kinds with order data are tested first and win over FvRuDoWz. Each variant must end inside
// its WHERE, because AppendRow and RefreshRows add " AND p.GUID ..." to the text. The brackets
// around the OR are needed for that too: without them the added condition would bind to its second
// half alone.
void TShlPoE::GetDefaultSQL(QString &sql)
{
    const QString doc = TEditCopyCall::Quoted(DocumentGuid);
    if (Rodzaj == 39 || Rodzaj == 67 || Rodzaj == 68 || Rodzaj == 96) {
        // The order number and batch of the order behind the position's delivery.
        const QString order =
            u"_varText(IFNULL((SELECT z.nrzamw FROM oppo d JOIN zmng z ON z.GUID = (SELECT zp.idnng FROM zmpo zp "
            "WHERE zp.GUID = d.GUIDzm LIMIT 1) WHERE d.GUID = p.GUID_Dostawy LIMIT 1), IFNULL((SELECT z.nrzamw FROM "
            "zmpo zp JOIN zmng z ON z.GUID = zp.idnng WHERE zp.GUID = p.GUID_Dostawy LIMIT 1), ''))) AS nrZlecenia, "
            "_varText(IFNULL((SELECT CAST(zp.idn AS CHAR) FROM zmpo zp WHERE zp.GUID = p.GUID_Dostawy AND zp.idntowr = "
            "p.idntowr LIMIT 1), '')) AS kod_partii"_s;
        sql = positionColumns.arg(order) + u"where p.IdnOper_e = "_s + doc;
    } else if (FvRuDoWz > 0)
        sql = positionColumns.arg(u"_varText('') AS nrZlecenia, _varText('') AS kod_partii"_s) +
              u"where true and (p.Idnwz = %1 or p.IdnOper = %1)"_s.arg(doc);
    else
        sql = positionColumns.arg(u"_varText('') AS nrZlecenia, _varText('') AS kod_partii"_s) +
              u"where p.IdnOper_e = "_s + doc;
}

// The place is remembered by GUID, as row numbers may shift when the list is read again. If the
// row is gone, the first one becomes current.
void TShlPoE::RefreshKeepPosition()
{
    TDataSet *ds = GetDataSet();
    if (!ds)
        return;
    QString guid;
    if (ds->Active() && !ds->IsEmpty())
        guid = text(ds, u"guid"_s);
    ds->Close();
    ds->Open();
    if (!guid.isEmpty() && !ds->IsEmpty() && !ds->Locate(u"GUID"_s, Variant(guid)))
        ds->First();
}

// Goes to the given row instead of the former one, and stays where opening left it if that row is
// not found. The guard turns the controls on again even when opening throws.
void TShlPoE::ReopenAndLocate(const QString &Guid)
{
    TDataSet *ds = GetDataSet();
    if (!ds)
        return;
    ds->DisableControls();
    auto enable = qScopeGuard([ds] { ds->EnableControls(); });
    ds->Close();
    ds->Open();
    if (!ds->IsEmpty() && !Guid.isEmpty())
        ds->Locate(u"GUID"_s, Variant(Guid));
}

// Sends what is pending, lets the server add the row and brings it into the list, standing on it.
// Returns the new GUID; when the server gives none, the list is read whole and the text is empty.
QString TShlPoE::InsertPosition()
{
    TClientDataSet *cds = GetClientDataSet();
    // The server adds the row after the last one and recalculates it, the
    // rows just sent and the copy's totals: those rows alone are read, so
    // adding n positions reads n rows, not the list n times. A list of
    // warehouse documents' positions, or sent rows that came or went, is
    // read again whole.
    // Rows read before the copy's VAT sums took them in get their share now
    // (_ng_e_totals) and are read again whole as well.
    bool rowsOnly = cds && cds->Active() && FvRuDoWz <= 0 && cds->FindField(u"ng_e_vat_dirty"_s) &&
                    cds->Lookup(u"ng_e_vat_dirty"_s, Variant(1), u"GUID"_s).IsNull();
    QStringList sent;
    if (cds && cds->ChangeCount() > 0) {
        // The server creates new rows itself, so a half-typed one is dropped, not sent. That may
        // have been the sole change, hence the second look at the count.
        if (cds->State() == dsInsert)
            cds->Cancel();
        if (cds->ChangeCount() > 0) {
            // The keys are gathered first, since a successful apply empties the delta they come
            // from.
            sent = ChangedKeys(cds, rowsOnly);
            ApplyChanges(-1);
        }
    }
    // A session variable outlives the call, so any value left in it by earlier work is wiped
    // before it is passed on.
    EditCopyWork().ExecSQLText(u"set @GUID = ''"_s);
    QString guid;
    EditCopyWork().GetString(TEditCopyCall(u"oppo_E_Let_Insert"_s)
                         .Text(u"IdnTowr.E"_s)
                         .Variable(u"@GUID"_s)
                         .Text(DocumentGuid)
                         .Text(QString())
                         .Text(u"1"_s)
                         .Text(u"0"_s)
                         .Text(QString())
                         .Text(QString())
                         .Text(QString())
                         .Text(QString())
                         .Sql(),
                     u"GUID"_s, guid);
    if (rowsOnly && !guid.isEmpty()) {
        // The sent rows come first because RefreshRows returns to the old row; AppendRow, coming
        // last, leaves the new one current. If it cannot find the row, the whole list is read
        // below.
        if (!sent.isEmpty())
            RefreshRows(sent);
        if (AppendRow(guid))
            return guid;
    }
    ReopenAndLocate(guid);
    return guid;
}

// RowsOnly is only ever switched off here, so the caller sets its starting value. An inserted or
// deleted row, or a delta without a GUID column, switches it off. Rows whose GUID carries no value
// add no key.
QStringList TShlPoE::ChangedKeys(TClientDataSet *Cds, bool &RowsOnly)
{
    QStringList keys;
    const TClientDataContent delta = Cds->Delta();
    int column = -1;
    for (size_t c = 0; c < delta.Columns.size(); ++c)
        if (delta.Columns[c].Name.compare(u"GUID"_s, Qt::CaseInsensitive) == 0)
            column = int(c);
    for (const auto &row : delta.Rows) {
        if (row.Status == usInserted || row.Status == usDeleted || column < 0)
            RowsOnly = false;
        else if (row.Values[size_t(column)].HasValue())
            keys << VarToStr(row.Values[size_t(column)]);
    }
    return keys;
}

// Values are read by position, so the current row does not move and no edit is disturbed. Either
// mark is enough; without a GUID column, or with neither mark column, the list is empty.
QStringList TShlPoE::MarkedKeys(TClientDataSet *Cds)
{
    QStringList keys;
    TField *guid = Cds->FindField(u"GUID"_s);
    TField *dirty = Cds->FindField(u"ng_e_dirty"_s);
    TField *vatDirty = Cds->FindField(u"ng_e_vat_dirty"_s);
    if (!guid || (!dirty && !vatDirty))
        return keys;
    const auto marked = [Cds](TField *f, int position) {
        return f && VarToStr(Cds->FieldValueAt(f, position)) == u"1"_s;
    };
    for (int position = 0, count = Cds->RecordCount(); position < count; ++position)
        if (marked(dirty, position) || marked(vatDirty, position))
            keys << VarToStr(Cds->FieldValueAt(guid, position));
    return keys;
}

// Returns false when the list is closed or the server's query does not return the row, and
// InsertPosition then reads everything again.
bool TShlPoE::AppendRow(const QString &Guid)
{
    TClientDataSet *cds = GetClientDataSet();
    if (!cds || !cds->Active())
        return false;
    QString sql;
    GetDefaultSQL(sql);
    std::unique_ptr<TClientDataSet> rows =
        EditCopyWork().OpenQueryOwned(sql + u" AND p.GUID = "_s + TEditCopyCall::Quoted(Guid));
    if (rows->IsEmpty())
        return false;
    // With logging on, the row would count as the user's insert and be sent to a server that
    // already has it. The guard restores the former setting, not simply true.
    const bool logChanges = cds->LogChanges();
    cds->DisableControls();
    auto restore = qScopeGuard([cds, logChanges] {
        cds->SetLogChanges(logChanges);
        cds->EnableControls();
    });
    // The row as the server holds it, not a change of the user's.
    cds->SetLogChanges(false);
    cds->Append();
    takeServerValues(cds, rows.get());
    cds->Post();
    return true;
}

// The keys are gathered, the rows written, the mark set, the recalculation run, and the guard
// reads the result back. The keys must be taken before the write, which empties the delta.
void TShlPoE::SendAfterPost()
{
    TDataSet *ds = GetDataSet();
    if (!ds || !ds->Active())
        return;
    // The mark for the recalculation follows the write: the write finds its
    // row by the values it read, the mark among them.
    const QString guid = text(ds, u"GUID"_s);
    TClientDataSet *cds = GetClientDataSet();
    const bool changed = cds && cds->ChangeCount() > 0;
    // Only changed rows: the recalculation touches those and the header, so
    // they alone are read again; rows that came or went read the list again.
    bool rowsOnly = changed;
    const QStringList changedKeys = changed ? ChangedKeys(cds, rowsOnly) : QStringList();
    // "PO.AfterPost" recalculates every position still marked (rows sent
    // earlier without it, such as those a filling adds one by one): they are
    // read again with the changed ones.
    auto refresh = qScopeGuard([this, cds, &changedKeys, &rowsOnly] {
        // MarkedKeys runs when the guard does, before any row is reloaded, so it still finds the
        // marks held locally. A row in both lists does no harm, as RefreshRows removes duplicates.
        if (rowsOnly && !changedKeys.isEmpty())
            RefreshRows(changedKeys + MarkedKeys(cds));
        else
            RefreshKeepPosition();
    });
    DoApplyUpdates(-1);
    if (changed)
        EditCopyWork().ExecSQL(TEditCopyCall(u"_ng_e_rec_do"_s).Text(u"Need.Update"_s).Text(guid).Text(QString()).Text(QString()).Sql());
    // A failed recalculation is logged, and the rows are read again all the same.
    try {
        EditCopyWork().ExecSQL(TEditCopyCall(u"opng_E_Let"_s).Text(u"PO.AfterPost"_s).Text(text(ds, u"idnoper"_s)).Text(QString()).Text(QString()).Sql() + u";"_s);
    } catch (...) {
        LogIgnoredError(lcEditCopy(), u"PO.AfterPost"_s);
    }
}

// Reloads chosen rows in place with one query: the keys A, B, A ask for A and B. Suited to changed
// rows only, since a cached row the server no longer returns keeps its old values.
void TShlPoE::RefreshRows(const QStringList &Guids)
{
    TClientDataSet *cds = GetClientDataSet();
    if (!cds || !cds->Active() || Guids.isEmpty())
        return;
    QStringList keys;
    for (const QString &g : Guids)
        keys << TEditCopyCall::Quoted(g);
    keys.removeDuplicates();
    QString sql;
    GetDefaultSQL(sql);
    std::unique_ptr<TClientDataSet> rows =
        EditCopyWork().OpenQueryOwned(sql + u" AND p.GUID IN ("_s + keys.join(u", "_s) + u")"_s);
    // The loop moves the cursor, so the current row's GUID is kept and found again by the guard.
    const QString here = text(cds, u"GUID"_s);
    const bool logChanges = cds->LogChanges();
    cds->DisableControls();
    auto restore = qScopeGuard([cds, logChanges, &here] {
        cds->SetLogChanges(logChanges);
        if (!here.isEmpty() && !cds->Locate(u"GUID"_s, Variant(here)))
            cds->First();
        cds->EnableControls();
    });
    // What the server holds now goes into the cached rows as read, not as
    // a change of the user's.
    cds->SetLogChanges(false);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        // A row the list does not hold is skipped, not added; adding is left to AppendRow.
        if (!cds->Locate(u"GUID"_s, Variant(rows->FieldByName(u"GUID"_s)->AsString())))
            continue;
        cds->Edit();
        takeServerValues(cds, rows.get());
        cds->Post();
    }
}

// Posting a position sends nothing by itself; SendAfterPost does that when called. AppendRow and
// RefreshRows post rows too, and sending from here would go to the server for each of them.
void TShlPoE::DataSetAfterPost(TDataSet *) {}

// A deletion is sent at once, and the document's "Post" follows so that the server can act on it.
// The list is then read whole, even when sending throws.
void TShlPoE::DataSetAfterDelete(TDataSet *)
{
    auto refresh = qScopeGuard([this] { RefreshKeepPosition(); });
    DoApplyUpdates(-1);
    TShellOpngE::Let(u"Post"_s, DocumentGuid, QString(), QString());
}

// ============================================================ TShlPoEgE

TShlPoEgE::TShlPoEgE(TComponent *owner) : TClientDataSetBrowseShell(owner) { KeyFieldName = u"GUID"_s; }

// Sends nothing: changes to the instances are not written through this shell.
int TShlPoEgE::ApplyRecord(int) { return -1; }

void TShlPoEgE::RefreshKeepPosition()
{
    TDataSet *ds = GetDataSet();
    if (!ds)
        return;
    QString guid;
    if (ds->Active() && !ds->IsEmpty())
        guid = text(ds, u"guid"_s);
    ds->Close();
    ds->Open();
    if (!guid.isEmpty() && !ds->IsEmpty() && !ds->Locate(u"GUID"_s, Variant(guid)))
        ds->First();
}

// Although the instance is joined with LEFT JOIN, the inner join to TowrNg goes through its
// IdnTowr, so a row without an instance or goods record drops out. OstOperacja is 1 on the row the
// instance names as its last operation.
void TShlPoEgE::GetDefaultSQL(QString &sql)
{
    sql = u"SELECT TI.Opis AS Opis, _VarStr(CONCAT(T.Nazwa, ' ', T.Idn)) AS Grp, _varInt(0) AS PoleTechniczne,  I.*, "
          "O.IdnTowr, O.IdnOper, O.domagazynu AS magazyn, TI.Kod_Kreskowy, TI.nr_seryjny, TI.uwagi, "
          "TI.osobaGUID_przypisana,  CONCAT(OS.Nazwisko, ' ', OS.Imie1) AS NazwiskoImiona, _VarInt(IF(I.GUID=TI.lastOplustGUID, "
          "_VarInt(1), _VarInt(0) )) AS OstOperacja  FROM oppo_instancje_e I INNER JOIN oppo_e O ON O.GUID = I.GUID_oppo "
          "LEFT JOIN towrng_instancje TI ON TI.GUID = I.GUID_Instancji INNER JOIN TowrNg T ON T.guid = TI.IdnTowr LEFT "
          "JOIN osoby OS ON OS.GUID = I.OsobaGUID  WHERE O.idnoper="_s +
          TEditCopyCall::Quoted(DocumentGuid) + u" AND I.deleted = 0"_s;
}

// ============================================================ TShellOppo_corrE

TShellOppo_corrE::TShellOppo_corrE(TComponent *owner) : TClientDataSetBrowseShell(owner) { KeyFieldName = u"GUID"_s; }

// Dropping the hooks first keeps a refresh during destruction from calling their targets.
TShellOppo_corrE::~TShellOppo_corrE()
{
    OnAfterRefresh = nullptr;
    OnBeforeRefresh = nullptr;
}

// GrupaStr takes its name from the row of the same correction whose GUID_orig is the group's GUID;
// with an empty or unknown group it is 'Pozostale'. The LEFT JOINs keep rows whose original
// position, document or location is missing.
void TShellOppo_corrE::GetDefaultSQL(QString &sql)
{
    sql = u"SELECT oc.*, _varText(IF(oc.b_grp_GUID = '', 'Pozostale', IFNULL((SELECT CONCAT(g.towrsymb, ' ', "
          "g.towrnazwa) FROM oppo_corr_e g WHERE g.IdnOper_corr = oc.IdnOper_corr AND g.GUID_orig = oc.b_grp_GUID "
          "LIMIT 1), 'Pozostale'))) AS GrupaStr, _varText('') AS TechField, _varText(IFNULL(CONCAT_WS(' ', a.Nazwa, "
          "a.Symbol), '')) AS lokalizacja, o.lp, n.nrdokmag FROM oppo_corr_e oc LEFT JOIN oppo o ON "
          "o.GUID = oc.GUID_orig LEFT JOIN opng n ON n.GUID = o.GUIDNg LEFT JOIN erp_area_nodes a ON a.GUID = "
          "o.lokalizacja WHERE oc.IdnOper_corr = "_s +
          TEditCopyCall::Quoted(DocumentGuid);
}

// Opening a record silences the hooks: RefreshWithNotify calls them again once Notify is set to
// something other than 0.
void TShellOppo_corrE::DoBeforeRecordAction()
{
    TClientDataSetBrowseShell::DoBeforeRecordAction();
    Notify = 0;
}

// The server's follow-up runs only after an apply without errors. By then the rows are written, so
// its own failure is logged and 0 is still returned.
int TShellOppo_corrE::ApplyRecord(int maxErrors)
{
    const int errors = TClientDataSetBrowseShell::ApplyRecord(maxErrors);
    if (errors != 0)
        return errors;
    try {
        EditCopyWork().ExecSQL(TEditCopyCall(u"zelto_oppo_corr"_s).Text(u"edit.after apply oppo_corr_e"_s).Text(DocumentGuid).Text(QString()).Text(QString()).Text(QString()).Sql());
    } catch (...) {
        LogIgnoredError(lcEditCopy(), u"zelto_oppo_corr"_s);
    }
    return 0;
}

// The mark comes before the apply because NeedUpdate looks at the pending changes. If one of the
// direct calls throws, the steps after it are skipped, but the guard still refreshes the list.
void TShellOppo_corrE::DataSetAfterPost(TDataSet *dataSet)
{
    auto refresh = qScopeGuard([this] { RefreshWithNotify(); });
    TShellOpngE::NeedUpdate(text(dataSet, u"GUID"_s), GetClientDataSet());
    DoApplyUpdates(-1);
    EditCopyWork().ExecSQL(TEditCopyCall(u"opng_E_LetPostCorr"_s).Text(QString()).Text(DocumentGuid).Text(QString()).Text(QString()).Sql());
    TShellOpngE::Let(u"Post"_s, DocumentGuid, QString(), QString());
}

// Notify is read once, so a change to it while the list is being read cannot break the pair of
// hooks. The closing hook sits in a guard and is called even if opening fails.
void TShellOppo_corrE::RefreshWithNotify()
{
    const bool notify = Notify != 0;
    if (notify && OnBeforeRefresh)
        OnBeforeRefresh(0);
    auto after = qScopeGuard([this, notify] {
        if (notify && OnAfterRefresh)
            OnAfterRefresh(0);
    });
    if (TDataSet *ds = GetDataSet()) {
        ds->Close();
        ds->Open();
    }
}
