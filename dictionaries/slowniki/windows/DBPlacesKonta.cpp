/*
 * Shows, picks, edits and creates accounts of the chart of accounts, whose datasets, dialogs and
 * active year come from the PlanKont() service. The chart may be absent, so methods fetch it
 * through chartShell() and treat null as no chart. Creating accounts and checking that they exist
 * goes through callTools to the server procedure fk_konta_tools, where 0 means success. Several
 * choices hand over their result as the current row of the chart, and the caller reads the symbol
 * from there, so the cursor must not move in between.
 */
#include "dictionaries/slowniki/windows/DBPlacesKonta.h"

#include "dictionaries/slowniki/PlanKontServices.h"

#include "bases/F_DBChild.h"
#include "mainwin/PlaceDispatcher.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"
#include "shells/PersistentDataSetBrowseShell.h"

namespace {

const QString FKSection = QStringLiteral("FK");
const QString DefaultDescription = QStringLiteral("<%s> %n %m");


// A null dataset and a missing column both give empty text, so a caller cannot tell them from an
// empty value.
QString accountText(TDataSet *ds, const QString &name)
{
    const TField *f = ds ? ds->FindField(name) : nullptr;
    return f ? f->AsString() : QString();
}

void informAboutAccounts(const QString &text) { ScreenMessage(text); }

}   // namespace

QString TDBPlacesKonta::NotAnalyticMessage(const QString &SymbolFmt)
{
    return QStringLiteral("Wybrane konto :\"%1\"\rnie jest kontem analitycznym!\r\rProszę wybrać raz jeszcze.")
        .arg(SymbolFmt);
}

// The shell passed here is only the one the service has at this moment and may be null;
// chartShell() binds a later one.
TDBPlacesKonta::TDBPlacesKonta() : TDBPlacesSlowniki(PlaceId, PlanKont()->ChartShell(), Caption, false)
{
    SetSearchFieldName(QStringLiteral("Nazwa"));
    SetLookupFieldName(QStringLiteral("Symbol"));
}

// Asks the service on each call and rebinds the place when the shell has changed, also to null.
// Code that reads the place's current key should call this first, or it may read from an earlier
// chart.
TPersistentDataSetBrowseShell *TDBPlacesKonta::chartShell()
{
    TPersistentDataSetBrowseShell *shell = PlanKont()->ChartShell();
    if (GetShell() != shell)
        SetShell(shell);
    return shell;
}

// Repeats the window until the user cancels or picks an account without descendants. With
// dl_potomka 3 the user gets the message and the window opens again; with 0 the result is
// returned.
int TDBPlacesKonta::GUI_ShowDictionary(int Mode, const QString &WindowCaption)
{
    TPersistentDataSetBrowseShell *shell = chartShell();
    if (!shell) {
        informAboutAccounts(TLocalPlanKont::NoAccountsMessage);
        return mrCancel;
    }
    shell->OpenIfClosed(false);
    TDataSet *ds = shell->GetDataSet();
    // Remembers the current account so that a cancel can return to it; it stays empty when the
    // chart is closed or has no rows.
    const QString before = ds->Active() && !ds->IsEmpty() ? accountText(ds, QStringLiteral("symbol_fmt")) : QString();
    for (;;) {
        // ShowChartWindow, when set, replaces the general dictionary window; the check for an
        // analytic account applies to both.
        const int result = ShowChartWindow ? ShowChartWindow(Mode, WindowCaption)
                                           : TDBPlacesSlowniki::GUI_ShowDictionary(Mode, WindowCaption);
        if (result != mrOk) {
            if (!before.isEmpty() && ds->Active())
                ds->Locate(QStringLiteral("symbol_fmt"), Variant(before));
            return result;
        }
        // A closed or empty chart has no row to check, so the result is passed on as it is.
        if (!ds->Active() || ds->IsEmpty() || ds->FieldByName(QStringLiteral("dl_potomka"))->AsInteger() == 0)
            return result;
        informAboutAccounts(NotAnalyticMessage(accountText(ds, QStringLiteral("symbol_fmt"))));
    }
}

bool TDBPlacesKonta::GUI_Browse()
{
    // The chart's window comes with bookkeeping's chart.
    if (!chartShell()) {
        informAboutAccounts(TPlaceDispatcher::NotBuiltMessage(Caption));
        return false;
    }
    return TDBPlacesSlowniki::GUI_Browse();
}

// Any standard exception ends here as a shown error and the answer false, so callers need no
// handling of their own.
bool TDBPlacesKonta::GUI_Choice(Variant &Key, const QString &WindowCaption)
{
    try {
        if (!chartShell()) {
            informAboutAccounts(TLocalPlanKont::NoAccountsMessage);
            return false;
        }
        return TDBPlacesSlowniki::GUI_Choice(Key, WindowCaption);
    } catch (const std::exception &e) {
        // The context is set just before the error is shown and cleared right after, so that it
        // does not stick to a later error.
        Screen().Errors().SetErrorContext(ChoiceErrorContext, this);
        Screen().Errors().ShowException(e);
        Screen().Errors().ClearErrorContext();
        return false;
    }
}

TPersistentDataSetShell *TDBPlacesKonta::GetEditShell() { return PlanKont()->EditShell(); }

bool TDBPlacesKonta::OpenEditShell(const Variant &Key, int Mode, const Variant &, int)
{
    EditMode = Mode;
    TPersistentDataSetBrowseShell *edit = PlanKont()->EditShell();
    if (!edit)
        return false;
    chartShell();
    // An empty key means the current row, except for a new account, where it stays empty. The
    // chartShell() call above makes sure that the current key comes from the present chart.
    const Variant key = IsEmptyPlaceKey(Key) && Mode != pemNew ? GetCurrentKey() : Key;
    // Mode is cast straight to the shell's action, so the numbers of the place's edit modes and of
    // TRecordAction must agree.
    edit->EditRecord(key, TPersistentDataSetBrowseShell::TRecordAction(Mode));
    // The aborted flag is the action's answer, so it is read after it.
    return !edit->Aborted;
}

// The answer is true whatever the user did in the editor; changed rows are read again only when
// there is a chart.
bool TDBPlacesKonta::GUI_ExecuteEditor()
{
    PlanKont()->ExecuteAccountEditor();
    if (chartShell())
        RefreshChangedRows();
    return true;
}

bool TDBPlacesKonta::GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option)
{
    // The chart is edited by bookkeeping; without its editor the user is told.
    if (!PlanKont()->EditShell()) {
        informAboutAccounts(TLocalPlanKont::NoAccountsMessage);
        return false;
    }
    return TDBPlacesSlowniki::GUI_Edit(Key, Mode, Context, Option);
}

// Puts the chart on the field's present account, lets the user choose and writes the chosen
// symbol. A cancelled choice leaves the field alone; a successful one leaves the dataset in edit
// state, and posting is up to the caller.
void TDBPlacesKonta::ChooseAnalyticAccountForField(TField *Field)
{
    if (!Field || !Field->DataSet())
        return;
    TPersistentDataSetBrowseShell *shell = chartShell();
    if (shell) {
        shell->OpenIfClosed(false);
        if (shell->IsActive() && !Field->AsString().isEmpty())
            shell->GetDataSet()->Locate(QStringLiteral("Symbol"), Variant(Field->AsString()));
    }
    // With no open chart the key stays empty, and GUI_Choice itself tells the user when the chart
    // is missing.
    Variant key = shell && shell->IsActive() ? GetCurrentKey() : Variant();
    // The choice insists on an analytic account itself.
    if (!GUI_Choice(key, QString()))
        return;
    TDataSet *target = Field->DataSet();
    if (target->State() != dsEdit && target->State() != dsInsert)
        target->Edit();
    // The symbol comes from the row on which the choice left the chart, not from key.
    Field->SetAsString(accountText(chartShell()->GetDataSet(), QStringLiteral("Symbol")));
}

// Works on a copy, so a cancelled choice leaves the caller's GUID unchanged.
bool TDBPlacesKonta::ChooseSettlementGroup(QString &AccountGUID)
{
    QString guid = AccountGUID, symbol;
    if (!PlanKont()->ChooseSettlementGroup(guid, symbol))
        return false;
    AccountGUID = guid;
    return true;
}

// Returns the procedure's ErrNo, or 2 when there is no connection or no answer row. The last three
// pointers are optional.
int TDBPlacesKonta::callTools(const QString &Action, const QString &Symbol, int Year, const QString &ObjectGUID,
                              const QString &Text1, const QString &Text2, const QString &Text3, QString *Msg,
                              QString *SymbolKonta, QString *LastGUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return 2;
    std::unique_ptr<TClientDataSet> answer = work->OpenQueryOwned(
        QStringLiteral("CALL fk_konta_tools(%1, %2, %3, %4, %5, %6, %7)")
            .arg(ConnectionQuotedText(Action), ConnectionQuotedText(Symbol), QString::number(Year),
                 ConnectionQuotedText(ObjectGUID), ConnectionQuotedText(Text1), ConnectionQuotedText(Text2),
                 Text3.isEmpty() ? QStringLiteral("''") : ConnectionQuotedText(Text3)));
    if (!answer || !answer->Active() || answer->IsEmpty())
        return 2;
    // The texts are filled in whatever ErrNo says, so a caller can show Msg after a failure. When
    // 2 is returned above, they are left untouched.
    if (Msg)
        *Msg = accountText(answer.get(), QStringLiteral("Msg"));
    if (SymbolKonta)
        *SymbolKonta = accountText(answer.get(), QStringLiteral("SymbolKonta"));
    if (LastGUID)
        *LastGUID = accountText(answer.get(), QStringLiteral("LastKontoGUID"));
    return answer->FieldByName(QStringLiteral("ErrNo"))->AsInteger();
}

// With a parent symbol the account is made without asking; without one the user first chooses the
// settlement group to put it under. Only the second way shows the server's message on failure, so
// with a parent the caller has to report a false answer.
bool TDBPlacesKonta::CreateObjectAccount(const QString &ObjectGUID, int ObjectIdn, const QString &ObjectName,
                                         const QString &Analytic, QString &Symbol, const QString &ParentSymbol)
{
    const int year = PlanKont()->ActiveYear();
    const QString idn = QString::number(ObjectIdn);
    if (!ParentSymbol.isEmpty()) {
        // Joins the two parts with a bar only when both are present: "201" and "15" give "201|15",
        // while an empty part leaves the other alone.
        Symbol = Symbol.isEmpty() ? Analytic : Analytic.isEmpty() ? Symbol : Symbol + u'|' + Analytic;
        IRegKelt *settings = RegKelt();
        // When the setting is on and there is an analytic part, the joined symbol itself is
        // created if needed. Otherwise the server makes an account under the parent and returns
        // its symbol in made.
        if (settings && !Analytic.isEmpty() && settings->ReadBool(AnalyticSetting, false, FKSection))
            return callTools(QStringLiteral("CREATE_IF_NOT_EXIST"), Symbol, year, ObjectGUID, QStringLiteral("-"),
                             ObjectName, QString()) == 0;
        QString made;
        if (callTools(QStringLiteral("CREATE_NEW_FOR_OBCY_GUID"), ParentSymbol, year, ObjectGUID, QStringLiteral("-"),
                      ObjectName, idn, nullptr, &made) != 0)
            return false;
        Symbol = made;
        return true;
    }
    QString groupGUID, parent;
    if (!PlanKont()->ChooseSettlementGroup(groupGUID, parent))
        return false;
    QString msg, made, lastGUID;
    if (callTools(QStringLiteral("CREATE_NEW_FOR_OBCY_GUID"), parent, year, ObjectGUID, QStringLiteral("-"),
                  ObjectName, idn, &msg, &made, &lastGUID) != 0) {
        informAboutAccounts(msg);
        return false;
    }
    Symbol = made;
    if (TPersistentDataSetBrowseShell *shell = chartShell()) {
        // The account was just made on the server, so the changed rows are read before it is
        // looked for by its GUID.
        RefreshChangedRows();
        shell->OpenIfClosed(false);
        if (shell->IsActive())
            shell->GetDataSet()->Locate(QStringLiteral("guid"), Variant(lastGUID));
    }
    return true;
}

// On success the chart is left on the chosen account; ChooseCounterpartyAccount relies on that to
// read the symbol.
bool TDBPlacesKonta::ShowObjectAccounts(const QString &ObjectGUID, int ObjectIdn, const QString &ObjectName,
                                        const QString &Analytic)
{
    QString account;
    if (!PlanKont()->ShowObjectAccounts(ObjectGUID, ObjectIdn, ObjectName, Analytic, account))
        return false;
    if (TPersistentDataSetBrowseShell *shell = chartShell()) {
        shell->OpenIfClosed(false);
        if (shell->IsActive())
            shell->GetDataSet()->Locate(QStringLiteral("GUID"), Variant(account));
    }
    return true;
}

// Without Create it only asks. False covers a refusal, a missing connection and an exception
// alike.
bool TDBPlacesKonta::CheckAnalyticAccount(const QString &Symbol, bool Create, const QString &ObjectGUID)
{
    try {
        return callTools(Create ? QStringLiteral("CREATE_IF_NOT_EXIST") : QStringLiteral("EXIST_ANAL"), Symbol,
                         PlanKont()->ActiveYear(), ObjectGUID, QString(), QString(), QString()) == 0;
    } catch (const std::exception &) {
        return false;
    }
}

// Year 0 stands for the active year. Creation is tried only after EXIST has answered non-zero, and
// exceptions reach the caller, unlike in CheckAnalyticAccount.
bool TDBPlacesKonta::EnsureAccount(const QString &Symbol, int Year, bool Create, const QString &ObjectGUID)
{
    const int year = Year == 0 ? PlanKont()->ActiveYear() : Year;
    int err = callTools(QStringLiteral("EXIST"), Symbol, year, ObjectGUID, QString(), QString(), QString());
    if (err != 0 && Create)
        err = callTools(QStringLiteral("CREATE"), Symbol, year, ObjectGUID, QString(), QString(), QString());
    return err == 0;
}

// The result is cleared first, so a cancelled choice gives an empty GUID. StartGUID must therefore
// not be the same string as AccountGUID.
void TDBPlacesKonta::ChooseAccountInTree(const QString &StartGUID, QString &AccountGUID)
{
    AccountGUID.clear();
    QString chosen;
    if (PlanKont()->ChooseAccountInTree(StartGUID, chosen))
        AccountGUID = chosen;
}

bool TDBPlacesKonta::ChooseAccountIntoField(TDataSet *DataSet, const QString &FieldName, const QString &StartSymbol)
{
    TPersistentDataSetBrowseShell *shell = chartShell();
    if (!DataSet || !shell) {
        if (!shell)
            informAboutAccounts(TLocalPlanKont::NoAccountsMessage);
        return false;
    }
    shell->OpenIfClosed(false);
    TDataSet *chart = shell->GetDataSet();
    // The tree works with GUIDs while the field holds symbols, so the start symbol is translated
    // to a GUID here and the chosen GUID back to a symbol below.
    const QString start =
        chart->Active() ? VarToStr(chart->Lookup(QStringLiteral("Symbol"), Variant(StartSymbol), QStringLiteral("GUID")))
                        : QString();
    QString chosen;
    if (!PlanKont()->ChooseAccountInTree(start, chosen) || !chart->Active())
        return false;
    const QString symbol = VarToStr(chart->Lookup(QStringLiteral("GUID"), Variant(chosen), QStringLiteral("Symbol")));
    if (DataSet->State() != dsEdit && DataSet->State() != dsInsert)
        DataSet->Edit();
    DataSet->FieldByName(FieldName)->SetAsString(symbol);
    return true;
}

// Fills the marks of the configured pattern from the counterparty's row. With the default pattern,
// symbol K1, name Alfa and town Opole give "<K1> Alfa Opole"; a missing column gives empty text.
void TDBPlacesKonta::FormatCounterpartyAccountDescription(TDataSet *Counterparty, QString &Text)
{
    Text.clear();
    if (!Counterparty)
        return;
    IRegKelt *settings = RegKelt();
    Text = settings ? settings->ReadString(DescriptionSetting, DefaultDescription, FKSection) : DefaultDescription;
    // Only the first of each: a second "%s" stays as it is.
    const std::pair<const char *, const char *> parts[] = {
        {"%s", "symbol"}, {"%n", "nazwa"}, {"%m", "NazwaMiasta"}, {"%u", "ulica"}};
    for (const auto &[mark, name] : parts) {
        const int at = Text.indexOf(QLatin1String(mark));
        if (at >= 0)
            Text.replace(at, 2, accountText(Counterparty, QString::fromLatin1(name)));
    }
}

// Symbol is cleared at the start, so it stays empty when there is no connection, no such
// counterparty or no choice.
void TDBPlacesKonta::ChooseCounterpartyAccount(const QString &KontrGUID, QString &Symbol)
{
    Symbol.clear();
    IConnectSupport *work = ConnectSupport();
    if (!work || KontrGUID.isEmpty())
        return;
    std::unique_ptr<TClientDataSet> counterparty = work->OpenQueryOwned(
        QStringLiteral("SELECT K.symbol, K.nazwa, K.NazwaMiasta, K.ulica, K.idn, K.analityka FROM kontrah K "
                       "WHERE K.GUID = %1")
            .arg(ConnectionQuotedText(KontrGUID)));
    if (counterparty->IsEmpty())
        return;
    QString description;
    FormatCounterpartyAccountDescription(counterparty.get(), description);
    if (ShowObjectAccounts(KontrGUID, counterparty->FieldByName(QStringLiteral("idn"))->AsInteger(), description,
                           accountText(counterparty.get(), QStringLiteral("analityka")))) {
        // ShowObjectAccounts has put the chart on the chosen account, so its symbol is read from
        // the current row.
        if (TPersistentDataSetBrowseShell *shell = chartShell())
            Symbol = accountText(shell->GetDataSet(), QStringLiteral("Symbol"));
    }
}

// Gives null when the place found under this id is not a TDBPlacesKonta, so callers have to check.
TDBPlacesKonta *PlaceKonta() { return dynamic_cast<TDBPlacesKonta *>(PlaceSlowniki(TDBPlacesKonta::PlaceId)); }
