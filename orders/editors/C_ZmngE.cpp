/*
 * Drives the server's edit copy of an order through stored procedures run by EditCopyWork().
 * InitEdit starts the copy, and the message rows it reads decide whether editing may go on. Later
 * a record action runs a server action and then reads its event rows, which may set Aborted or
 * skip-apply. A posted header is applied, counted again on the server and read back. The static
 * operations take the GUID as an argument, while the record actions use EditGuid, so that must be
 * set first.
 */
#include "orders/editors/C_ZmngE.h"

#include "trade/documents/INgPoCOM.h"
#include "trade/documents/OperKinds.h"
#include "trade/editors/EditCopyCall.h"
#include "trade/editors/EditCopyWindows.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "user/IUser60.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcOrderCopy, "tarnik.orders.editcopy")

TParams texts(const QStringList &values)
{
    // The names p0, p1 and so on follow the list's order: {guid, event} gives :p0 = guid and :p1 =
    // event. Statements written with question marks depend on that same order.
    TParams p;
    for (qsizetype i = 0; i < values.size(); ++i)
        p.CreateParam(ftString, u"p%1"_s.arg(i)).SetValue(values[i]);
    return p;
}

std::vector<TEditCopyMessage> messageRows(const QString &guid, const QString &event)
{
    const TParams p = texts({guid, event});
    return ReadEditCopyMessages(u"CALL _ng_e_rec_msg_select('', :p0, :p1, '')"_s, &p);
}

void initCall(const QString &action, const QString &guid)
{
    // With no current user, or one that is not a TIUser60, the cast gives null and the person's
    // GUID goes as empty text. An exception of the call is not caught here, unlike in Let and Run,
    // so it leaves InitEdit.
    const auto *user = dynamic_cast<const TIUser60 *>(CurrentUser());
    const TParams p = texts({action, guid, user ? user->GetPersonGUID() : QString()});
    EditCopyWork().ExecuteWithParams(u"CALL _ng_e_rec_init(?, 'ZM', ?, ?, '', '')"_s, &p);
}

}   // namespace

// ============================================================ TShellZmngE

TShellZmngE::TShellZmngE(TComponent *owner) : TDBAppShellModify(owner)
{
    // Gives StateRow() an empty dataset until the first GetRecordRights replaces it.
    auto state = std::make_unique<TJSQLClientDataSet>();
    if (IConnectSupport *w = ConnectSupport())
        state->SetSQLConnection(w->GetConnection());
    m_state = std::move(state);
    KeyFieldName = u"GUID"_s;
}

TShellZmngE::~TShellZmngE() = default;

void TShellZmngE::GetDefaultSQL(QString &sql)
{
    // The text ends after the alias n, so that a caller can append its own WHERE on n, as
    // TDZmngE::OpenCopy does.
    sql = u"select n.* , _varText(_ExtFlags('GET.Content', n.ExtFlags_Inf, 'Err', '', '')) as c_valid_err , "
          "_varText(_ExtFlags('GET.Content', n.ExtFlags_Inf, 'War', '', '')) as c_valid_msg  from zmng_e n "_s;
}

// Works in two rounds, the check and then StartAction, each followed by the rows of "handle.init".
// Only the first row of each answer counts.
int TShellZmngE::InitEdit(const QString &Guid, const QString &StartAction)
{
    int result = 0;
    initCall(u"Check.before.handle"_s, Guid);
    const auto first = messageRows(Guid, u"handle.init"_s);
    if (!first.empty()) {
        const TEditCopyMessage &m = first.front();
        if (m.Effect == u"Stop"_s || m.Effect == u"ReadOnly"_s)
            result = 1;
        // A question is asked only when the row was not already shown as a box. Example: Effect
        // "Stop" with MsgDlg "Ask" sets 1; Yes puts it back to 0 and sends "Apply", No keeps 1 and
        // the method returns before StartAction.
        if (!ShowEditCopyMessage(m) && m.MsgDlg == u"Ask"_s && ScreenQuestion(m.Msg, true)) {
            if (m.Effect == u"Stop"_s) {
                // The person's own changes left by an ended session are saved first.
                result = 0;
                Let(u"Apply"_s, Guid, QString(), u"1"_s);
            } else if (m.Effect == u"Clear"_s) {
                // Effect "Clear" leaves the result at 0 whatever the answer, so after a No the
                // start still follows, only without the clearing.
                Let(u"Clear"_s, Guid, QString(), QString());
            }
        }
    }
    if (result == 1)
        return result;
    // Reached only with result 0, so a refused order never gets its StartAction.
    initCall(StartAction, Guid);
    const auto second = messageRows(Guid, u"handle.init"_s);
    if (second.empty())
        return result;
    const TEditCopyMessage &m = second.front();
    if (m.Effect == u"Stop"_s || m.Effect == u"ReadOnly"_s)
        result = 1;
    ShowEditCopyMessage(m);   // a question here is not asked
    return result;
}

void TShellZmngE::HandleRecordMessages(const QString &Guid, const QString &Event)
{
    // A "Stop" does not end the loop, so the messages of later rows are still shown. Nothing here
    // takes back Aborted or skip-apply.
    for (const TEditCopyMessage &m : messageRows(Guid, Event)) {
        if (m.Effect == u"Stop"_s)
            Aborted = true;
        else if (m.Effect == u"ReadOnly"_s)
            SetSkipApply(true);
        ShowEditCopyMessage(m);   // questions are not asked here
    }
}

void TShellZmngE::DoBeforeRecordAction()
{
    Run(EditGuid, u"before.run"_s);
    Run(EditGuid, QString());
    // Cleared before the rows are read, because a "ReadOnly" row sets it again; cleared later, it
    // would wipe out that answer. It also keeps a read-only answer of an earlier action from
    // lasting.
    SetSkipApply(false);
    HandleRecordMessages(EditGuid, u"handle.BEFORE"_s);
    // A refused action drops the changes and never reaches the base class.
    if (Aborted) {
        CancelChanges();
        return;
    }
    TDBAppShellModify::DoBeforeRecordAction();
}

void TShellZmngE::DoAfterRecordAction()
{
    // Skip-apply is not cleared here, so a "ReadOnly" of the before event still holds.
    Run(EditGuid, u"after.run"_s);
    HandleRecordMessages(EditGuid, u"handle.AFTER"_s);
    if (Aborted) {
        CancelChanges();
        return;
    }
    TDBAppShellModify::DoAfterRecordAction();
}

void TShellZmngE::CancelChanges()
{
    // The base class cancels first, then the server is told. Aborted record actions come through
    // here too.
    TDBAppShellModify::CancelChanges();
    Let(u"Cancel"_s, EditGuid, QString(), QString());
}

// A posted header goes to the server (unless read-only), which counts the
// copy again; the state row and the copy are read back.
void TShellZmngE::DataSetAfterPost(TDataSet *dataSet)
{
    // The key comes from the posted row; EditGuid stands in when there is no dataset or no GUID
    // field.
    TField *g = dataSet ? dataSet->FindField(u"GUID"_s) : nullptr;
    const QString guid = g ? g->AsString() : EditGuid;
    // Applied before "Post", since the server's count has to see the new values.
    if (!SkipApply())
        DoApplyUpdates(-1);
    Let(u"Post"_s, guid, QString(), QString());
    GetRecordRights();
    RefreshAll();
}

void TShellZmngE::RefreshAll()
{
    // Only open datasets are read again; a closed one stays closed.
    if (TDataSet *ds = GetDataSet(); ds && ds->Active()) {
        ds->Close();
        ds->Open();
    }
    if (Positions)
        if (TDataSet *p = Positions->GetDataSet(); p && p->Active()) {
            p->Close();
            p->Open();
        }
}

bool TShellZmngE::ChangeWarehouse(bool Shipping)
{
    TDataSet *ds = GetDataSet();
    const QString field = Shipping ? u"magazynwys"_s : u"idnmagazyn"_s;
    TField *f = ds && ds->Active() ? ds->FindField(field) : nullptr;
    if (!f)
        return false;
    // Holds the current warehouse as the proposal and then the chosen one, which goes to the
    // server as text.
    int warehouse = f->AsInteger();
    if (IEditCopyWindows *windows = EditCopyWindows())
        if (!windows->ChooseWarehouse(u"Wybierz magazyn "_s, warehouse))
            return false;
    const bool ok = Let(Shipping ? u"Change.Magazyny.MagazynWys"_s : u"Change.Magazyny.idnmagazyn"_s, EditGuid,
                        QString::number(warehouse), QString());
    // The copy is read again even when the server refused, so the fields show what the server
    // holds.
    RefreshAll();
    GetRecordRights();
    return ok;
}

bool TShellZmngE::HandleServerMessage(const QString &Guid, const QString &Event)
{
    // The result can only fall from true to false. A question's answer decides instead of its
    // Effect, and once the result is false no more questions are asked, though boxes still appear.
    // Example: a question answered No followed by another question gives false, the second one
    // unasked.
    const auto rows = messageRows(Guid, Event);
    bool result = true;
    for (const TEditCopyMessage &m : rows) {
        if (ShowEditCopyMessage(m))
            result = result && m.Effect != u"Stop"_s;
        else if (m.MsgDlg == u"Ask"_s && result)
            result = ScreenQuestion(m.Msg, true);
    }
    return result;
}

bool TShellZmngE::Let(const QString &Action, const QString &Guid, const QString &Value1, const QString &Value2,
                      bool Quiet)
{
    try {
        const TParams p = texts({Action, Guid, Value1, Value2});
        EditCopyWork().ExecuteWithParams(u"CALL zmng_E_Let(?, ?, ?, ?)"_s, &p);
        return true;
    } catch (const Exception &e) {
        // A failure never looks like success: the caller hears false and the
        // user the server's own text.
        qCWarning(lcOrderCopy) << "zmng_E_Let" << Action << e.Message();
        if (!Quiet)
            ScreenError(e.Message());
        return false;
    }
}

bool TShellZmngE::Run(const QString &Guid, const QString &Action)
{
    try {
        // The procedure takes the action first and the GUID second, the reverse of this method's
        // arguments.
        const TParams p = texts({Action, Guid});
        EditCopyWork().ExecuteWithParams(u"CALL zmng_E_Run(?, ?, '', '', '')"_s, &p);
        return true;
    } catch (const Exception &e) {
        qCWarning(lcOrderCopy) << "zmng_E_Run" << Action << e.Message();
        ScreenError(e.Message());
        return false;
    }
}

bool TShellZmngE::CheckNewKontrahent(const QString &Guid, const QString &KontrGuid, int Rodzaj)
{
    // The answer is reversed against HandleServerMessage: true means undo. A "Stop" row sets it
    // without asking its question, and after that, or after a No, later rows are only shown.
    const TParams p = texts({Guid, KontrGuid});
    bool undo = false;
    for (const TEditCopyMessage &m : ReadEditCopyMessages(u"CALL _ng_e_rec_do('check.kontrahent.new', :p0, :p1, '')"_s, &p)) {
        const bool stop = m.Effect == u"Stop"_s;
        if (stop)
            undo = true;
        if (!ShowEditCopyMessage(m) && m.MsgDlg == u"Ask"_s && !undo && !stop)
            undo = !ScreenQuestion(m.Msg, true);
    }
    (void)Rodzaj;   // the limits of the counterparty are checked by the header's controller
    return undo;
}

bool TShellZmngE::CheckBeforeApply(const QString &Guid)
{
    const TParams p = texts({Guid});
    // The first call looks for zero positions, and only its first row's text is used. Yes deletes
    // them before the second call, which therefore judges the copy without them; No leaves them
    // and the second call still decides.
    const auto zero = ReadEditCopyMessages(u"CALL zmng_E_Let('CheckBeforeApply', :p0, 'PozycjeZerowe', '1')"_s, &p);
    if (!zero.empty() && ScreenQuestion(zero.front().Msg, false))
        Let(u"DeletePozycjeZerowe"_s, Guid, QString(), QString());
    const auto rows = ReadEditCopyMessages(u"CALL zmng_E_Let('CheckBeforeApply', :p0, '', '1')"_s, &p);
    bool result = true;
    for (const TEditCopyMessage &m : rows) {
        if (ShowEditCopyMessage(m))
            result = result && m.Effect != u"Stop"_s;
        else if (m.MsgDlg == u"Ask"_s && result)
            result = ScreenQuestion(m.Msg, true);
    }
    return result;
}

bool TShellZmngE::RecalcPositionPrices(const QString &Guid, bool WholeOrder, bool GoodsUnchanged)
{
    try {
        // The first value tells the server what Guid is: 'dla.IdnOper' for a whole order, empty
        // for one position. The integer is created last because it fills the third question mark.
        TParams p = texts({WholeOrder ? u"dla.IdnOper"_s : QString(), Guid});
        p.CreateParam(ftInteger, u"p2"_s).SetValue(GoodsUnchanged ? 1 : 0);
        EditCopyWork().ExecuteWithParams(u"CALL _pozycje_cenyrabat_zmpo_e(?, ?, false, ?, '', '')"_s, &p);
        return true;
    } catch (const Exception &e) {
        qCWarning(lcOrderCopy) << "_pozycje_cenyrabat_zmpo_e" << e.Message();
        ScreenError(e.Message());
        return false;
    }
}

QString TShellZmngE::WithValidatorMarker(const QString &ExtFlags)
{
    if (ExtFlags.contains(ValidatorMarker))
        return ExtFlags;
    // The result never exceeds 250 characters. The marker takes 20 of them, so it fits whole
    // behind up to 230 characters of flags.
    return (ExtFlags + ValidatorMarker).left(250);
}

bool TShellZmngE::GetRecordRights()
{
    try {
        const TParams p = texts({EditGuid});
        // The old dataset is destroyed here, so a pointer taken from StateRow() earlier must not
        // be kept across this call.
        m_state = EditCopyWork().OpenQueryOwned(u"CALL _ng_e_rec_do('select', :p0, '', '')"_s, &p);
        return true;
    } catch (const Exception &e) {
        qCWarning(lcOrderCopy) << "_ng_e_rec_do select" << e.Message();
        // Null after a failure, so that old rights are not taken for the current ones; users of
        // StateRow() must check for it.
        m_state.reset();
        ScreenError(RightsErrorText);
        return false;
    }
}

// ============================================================ TShlZmPoE

TShlZmPoE::TShlZmPoE(TComponent *owner) : TClientDataSetBrowseShell(owner) { KeyFieldName = u"GUID"_s; }

QString TShlZmPoE::InsertPosition(const QString &HeaderGuid, double Ilosc)
{
    // Sent as text with a decimal point and four decimals, whatever the locale: 1 becomes
    // "1.0000".
    const TParams p = texts({HeaderGuid, QString::number(Ilosc, 'f', 4)});
    // @GUID is a session variable, so clearing it and the call that passes it must run on the same
    // connection.
    EditCopyWork().ExecSQLText(u" set @GUID = '' "_s);
    auto r = EditCopyWork().OpenQueryOwned(
        u"CALL zmpo_E_Let_Insert('IdnTowr.E', @GUID, :p0, '', :p1, '0', '', '', '', '')"_s, &p);
    // An answer without rows gives an empty string, which callers must not use as a key.
    return r && !r->Eof() ? r->FieldByName(u"GUID"_s)->AsString() : QString();
}

// Example: cenanet 100 with rabat 10 gives 90.00; ilosc 25 with ilewopakowaniu 10 gives 3
// packages, and a package size of 0 counts as 1. The wersja condition leaves out rows of other
// versions.
void TShlZmPoE::GetDefaultSQL(QString &sql)
{
    // The header's key is bound by the caller's condition; here only the form.
    sql = u"SELECT p.*, ROUND(p.cenanet*(1-p.rabat/100),2) AS CenaNetWalzRabZ, (p.ilosc - p.zrealizowano) as "
          "cIloscDoRealiz, _VarINT(ceil(p.ilosc / if(p.ilewopakowaniu=0,1,p.ilewopakowaniu))) as IleOpakowan, "
          "IF(p.Transza_Zamow = 0, \" zlecenia podstawowego\", CONCAT(\"transzy: \", p.Transza_Zamow )) AS "
          "Transza_Zamow_Str FROM `zmpo_e` p join zmng_e n on n.guid = p.idnNg WHERE p.idnNG = "_s +
          TEditCopyCall::Quoted(HeaderGuid) + u" and n.wersja = p.wersja "_s;
}
