/*
 * Builds the register's status menu and carries out its changes, on the current document or on the
 * checked rows. A handler reads the current row's GUID, asks for a value where one is needed, has
 * the change made and shows a refusal. After a change the register is closed and read again, so
 * the GUID has to be taken beforehand. Rights and row values decide what the menu offers, worked
 * out once at the start and again each time it is about to open.
 */
#include "trade/registers/windows/OperacjeStatusActions.h"

#include "trade/registers/OperacjeStatus.h"
#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/OperListRoutines.h"
#include "trade/documents/OperRoutines.h"
#include "trade/editors/C_OpngE.h"
#include "trade/sales/D_Sprzedaz.h"

#include "connection/ConnectSupport.h"
#include "db/Params.h"

#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DBTypes.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// Null unless the dataset is open and has a row, so the helpers below need no further test before
// reading a field.
TDataSet *statusRows(TFDBCSprzedaz *Window)
{
    TDataSet *ds = Window->Shell() ? Window->Shell()->GetDataSet() : nullptr;
    return ds && ds->Active() && !ds->IsEmpty() ? ds : nullptr;
}

// Gives 0 when there is no row or no such field, which cannot be told from a stored 0. Callers for
// whom 0 has a meaning must test for a row separately.
int statusRowInt(TFDBCSprzedaz *Window, const QString &Field)
{
    TDataSet *ds = statusRows(Window);
    TField *f = ds ? ds->FindField(Field) : nullptr;
    return f ? f->AsInteger() : 0;
}

QString statusRowGuid(TFDBCSprzedaz *Window)
{
    TDataSet *ds = statusRows(Window);
    TField *f = ds ? ds->FindField(u"GUID"_s) : nullptr;
    return f ? f->AsString() : QString();
}

// Without a logged user the level is 0, which the callers' tests for a level above zero treat as
// no right.
int statusLevel(const QString &Key)
{
    const IUser *user = CurrentUser();
    return user ? user->GetLevel(Key) : 0;
}

// The register read anew (the changes do not mark their rows' change
// time), back on the document.
void statusReread(TFDBCSprzedaz *Window, const QString &Guid)
{
    // Closing loses the current row, so callers pass a GUID read before this call.
    Window->Shell()->Close();
    Window->Shell()->Refresh(false);
    if (!Guid.isEmpty())
        Window->LocateDocument(Guid);
    Window->UpdateFooter();
}

// The status chosen from "Lista statusów" (positioned on Current); false when cancelled.
bool chooseOpngStatus(int Rodzaj, int Current, int &Chosen)
{
    std::unique_ptr<TClientDataSet> list = OpngStatusList(Rodzaj);
    if (!list || !list->Active() || list->IsEmpty())
        return false;
    // The dialog used below is the editable kind; read-only fields make the list serve for
    // choosing only.
    for (int i = 0; i < list->FieldCount(); ++i)
        list->Fields()[i]->SetReadOnly(true);
    // The result is not tested: when Current is not in the list, the dialog still opens.
    list->Locate(u"idn"_s, Current);
    if (!Screen().ValueDialogs().ExecuteDBChoiceEditable(StatusListCaption, list.get()))
        return false;
    // Chosen is written only after acceptance; on a cancel the caller's value stays as it was.
    Chosen = list->FieldByName(u"idn"_s)->AsInteger();
    return true;
}

// The server's answer for one document: its refusal shown.
bool statusAnswered(const TOpngStatusAnswer &Answer)
{
    // Result 2 is told as information, while any other answer without a change is a warning. An
    // empty message shows nothing. In all cases the return value is just whether the document
    // changed, and callers reread the register on that.
    if (!Answer.Changed() && Answer.Result != 2 && !Answer.Message.isEmpty())
        ScreenWarning(Answer.Message);
    else if (Answer.Result == 2 && !Answer.Message.isEmpty())
        ScreenInfo(Answer.Message);
    return Answer.Changed();
}

bool statusAdmin()
{
    const IUser *user = CurrentUser();
    return user && user->IsAdministrator();
}

// True for 1, 3, 4 and above, false for 0 and 2. A row without the Calc_Ver field reads as 0 and
// so takes the sales module's road.
bool isEditCopyDocument(int CalcVer) { return CalcVer == 1 || CalcVer >= 3; }

// The flow status chosen in "Zmiana statusu obiegu"; false when cancelled.
bool chooseFlowStatus(int Current, int &Chosen)
{
    std::unique_ptr<TClientDataSet> list = OpngFlowStatusList();
    if (!list || !list->Active() || list->IsEmpty())
        return false;
    for (int i = 0; i < list->FieldCount(); ++i)
        list->Fields()[i]->SetReadOnly(true);
    // The column is still found by its field name "Wartosc"; only the heading shown to the user
    // changes.
    list->FieldByName(u"Wartosc"_s)->SetDisplayLabel(u"ID"_s);
    list->Locate(u"Wartosc"_s, Current);
    if (!Screen().ValueDialogs().ExecuteDBChoiceEditable(StatusObieguCaption, list.get()))
        return false;
    Chosen = list->FieldByName(u"Wartosc"_s)->AsInteger();
    return true;
}

// The flag of the current document: classic documents through the sales
// data module, edit-copy ones on their copy.
void switchTemporary(TFDBCSprzedaz *Window, int Value)
{
    const QString guid = statusRowGuid(Window);
    if (guid.isEmpty())
        return;
    bool changed = false;
    // Calc_Ver of the current row picks the road. The edit-copy function reports a failed change
    // itself, and without the sales module changed stays false, so the register is not reread.
    if (isEditCopyDocument(statusRowInt(Window, u"Calc_Ver"_s))) {
        changed = SwitchTemporaryOnEditCopy(guid, Value);
    } else if (TDSprzedaz *module = DSprzedaz()) {
        changed = module->SetTemporary(guid, Value);
    } else {
        ScreenError(u"Moduł danych sprzedaży nie jest dostępny."_s);
    }
    if (changed)
        statusReread(Window, guid);
}

// The checked rows changed by Change; the register read again after a change.
template <typename Change>
void changeCheckedRows(TFDBCSprzedaz *Window, Change change)
{
    TDataSet *ds = statusRows(Window);
    if (!ds)
        return;
    // Taken before the change and the reread, either of which could leave the register on another
    // row.
    const QString guid = statusRowGuid(Window);
    QStringList refused;
    // Change returns how many rows it changed and collects refusals in refused. A partly
    // successful run therefore does both: the register is reread first, then the refusals are
    // shown together, one per line.
    if (change(ds, Window->CheckedBookmarks(), refused) > 0)
        statusReread(Window, guid);
    if (!refused.isEmpty())
        ScreenWarning(refused.join(u'\n'));
}

}   // namespace

bool SwitchTemporaryOnEditCopy(const QString &Guid, int Value)
{
    // A result other than 0 from InitEdit means there is no copy to work on, so the function
    // leaves before the steps that need one, Clear included.
    if (Guid.isEmpty() || TShellOpngE::InitEdit(Guid, u"EDIT"_s) != 0)
        return false;
    // The copy is this session's: it goes also when the change fails, so
    // the document is not left held.
    const bool applied = TShellOpngE::Let(u"SetTymczasowa"_s, Guid, QString::number(Value ? 1 : 0), QString()) &&
                         TShellOpngE::Let(u"Post"_s, Guid, QString(), QString()) &&
                         TShellOpngE::Let(u"ApplyTymczasowa"_s, Guid, QString(), QString());
    // Runs before the outcome is looked at, so the error message does not keep the copy waiting.
    // Its own answer is not used.
    TShellOpngE::Let(u"Clear"_s, Guid, QString(), QString());
    if (!applied) {
        ScreenError(u"Serwer nie zmienił dokumentu tymczasowego."_s);
        return false;
    }
    // Follows only an applied change, with the GUID bound as a parameter. Without a connection the
    // call is left out and the function still answers true.
    if (IConnectSupport *w = ConnectSupport()) {
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(Guid);
        w->ExecuteWithParams(u"CALL _ZM_Update_Realizacja('UPDATE.for.opng', ?, '', '')"_s, &p);
    }
    return true;
}

// Creates the actions with Window as their parent, so the returned pointers are valid only as long
// as the window lives.
TOperacjeStatusActions AddOperacjeStatusActions(TFDBCSprzedaz *Window)
{
    TOperacjeStatusActions actions;
    auto add = [Window](const QString &text, const char *name, auto run) {
        auto *action = new QAction(text, Window);
        action->setObjectName(QString::fromLatin1(name));
        // Each handler runs inside this try, so an exception from a server call becomes a message
        // instead of leaving the slot.
        QObject::connect(action, &QAction::triggered, Window, [Window, run] {
            try {
                run();
            } catch (const Exception &e) {
                ScreenError(e.Message());
            }
        });
        Window->MenuStatus->addAction(action);
        return action;
    };
    actions.SetStatus = add(u"Zmień status dokumentu"_s, "ActionSetStatus", [Window] {
        const QString guid = statusRowGuid(Window);
        // The right is tested here as well as in the menu's update, which only hides the action.
        if (guid.isEmpty() || statusLevel(StatusRightKey) <= 0)
            return;
        int chosen = 0;
        const int current = statusRowInt(Window, u"status"_s);
        // Choosing the status the document already has ends here, without a call to the server.
        if (!chooseOpngStatus(statusRowInt(Window, u"rodzaj"_s), current, chosen) || chosen == current)
            return;
        if (statusAnswered(SetOpngStatus(guid, chosen)))
            statusReread(Window, guid);
    });
    actions.SetStatusForChecked = add(u"Zmień status zaznaczonym dok."_s, "ActionSetStatusForChecked", [Window] {
        TDataSet *ds = statusRows(Window);
        if (!ds)
            return;
        const QList<TBookmark> marks = Window->CheckedBookmarks();
        if (marks.isEmpty()) {
            ScreenInfo(u"Nie zaznaczono żadnego dokumentu."_s);
            return;
        }
        int chosen = 0;
        // The list is made for the rodzaj of the current row, yet the chosen status goes to every
        // checked row, whatever its own rodzaj. With no single current status to start from, 0 is
        // passed as the position.
        if (!chooseOpngStatus(statusRowInt(Window, u"rodzaj"_s), 0, chosen))
            return;
        const QString guid = statusRowGuid(Window);
        QStringList refused;
        const int changed = SetStatusOfRows(ds, marks, chosen, refused);
        // The reread depends on the count and the warning on the refusals, so a mixed result shows
        // both.
        if (changed > 0)
            statusReread(Window, guid);
        if (!refused.isEmpty())
            ScreenWarning(refused.join(u'\n'));
    });
    // The sales data module's own roads for a stored document.
    auto sales = [Window](auto run) {
        const QString guid = statusRowGuid(Window);
        if (guid.isEmpty())
            return;
        TDSprzedaz *module = DSprzedaz();
        if (!module) {
            ScreenError(u"Moduł danych sprzedaży nie jest dostępny."_s);
            return;
        }
        // run answers whether the document changed. The module and the GUID are checked before it,
        // so the actions using this helper can go straight to their call.
        if (run(module, guid))
            statusReread(Window, guid);
    };
    // The helper is captured by value, since it is a local that is gone once this function
    // returns.
    actions.SetAsSent = add(u"Ustaw jako wysłaną"_s, "ActionSetAsWyslana", [sales] {
        sales([](TDSprzedaz *module, const QString &guid) { return module->SetSentStatus(guid, osSent); });
    });
    actions.Cancel = add(u"Anuluj operację..."_s, "ActionAnulujOperacje", [sales] {
        sales([](TDSprzedaz *module, const QString &guid) { return module->CancelDocument(guid); });
    });
    actions.SetOnFiskalny = add(u"Ustaw status \"fiskalny\""_s, "ACT_SetOnFiskalny", [Window] {
        const QString guid = statusRowGuid(Window);
        if (!guid.isEmpty() && statusAnswered(SetOpngFiscalMark(guid, 1)))
            statusReread(Window, guid);
    });
    actions.SetOffFiskalny = add(u"Zdejmij status \"fiskalny\""_s, "ACT_SetOffFiskalny", [Window] {
        const QString guid = statusRowGuid(Window);
        if (!guid.isEmpty() && statusAnswered(SetOpngFiscalMark(guid, 0)))
            statusReread(Window, guid);
    });
    actions.ChangeFlowStatus = add(u"Zmień status obiegu dok."_s, "ActionChangeStatus_obiegu", [Window] {
        const QString guid = statusRowGuid(Window);
        int chosen = 0;
        const int current = statusRowInt(Window, u"status_obieg"_s);
        // The order of the tests matters: without a row the first one stops the chain and the
        // dialog does not open.
        if (guid.isEmpty() || !chooseFlowStatus(current, chosen) || chosen == current)
            return;
        if (statusAnswered(SetOpngFlowStatus(guid, chosen)))
            statusReread(Window, guid);
    });
    actions.ChangeFlowStatusForChecked =
        add(u"Zmień status obiegu zaznaczonych dokumentów "_s, "ActionChkeckedZmienStatusObiegu", [Window] {
            int chosen = 0;
            // The status is asked for once, before any row is touched, and then applied to all
            // checked rows. The row test comes first, so an empty register opens no dialog.
            if (!statusRows(Window) || !chooseFlowStatus(0, chosen))
                return;
            changeCheckedRows(Window, [chosen](TDataSet *ds, const QList<TBookmark> &marks, QStringList &refused) {
                return SetFlowStatusOfRows(ds, marks, chosen, refused);
            });
        });
    actions.FlowStatusForPosting = add(u"Zmień status obiegu dok. na \"Przyjęty do księgowania\""_s,
                                       "ActionSetStatusObieguForChecked", [Window] {
                                           // No dialog here: the target status is fixed, and the
                                           // rest goes the same way as the action above.
                                           changeCheckedRows(Window, [](TDataSet *ds, const QList<TBookmark> &marks,
                                                                        QStringList &refused) {
                                               return SetFlowStatusOfRows(ds, marks, FlowStatusTakenForPosting,
                                                                          refused);
                                           });
                                       });
    actions.TemporaryToNormal = add(u"Tymczasowa -> Normalna"_s, "ActionTymczasowaNaNormalna",
                                    [Window] { switchTemporary(Window, 0); });
    actions.MakeTemporary = add(u"Ustaw jako tymczasową"_s, "ActionZatymczasowienie", [Window] {
        // An administrator passes without the level. The same condition decides in update whether
        // the action is visible.
        if (!statusAdmin() && statusLevel(TemporaryRightKey) <= 0) {
            ScreenMessage(TemporaryRefusedText);
            return;
        }
        switchTemporary(Window, 1);
    });
    actions.Approve = add(u"Zatwierdzenie dla zaznaczonych (wprowadzenie uwag...)"_s,
                          "ActionKacelariaZatwiedzenieZaznaczonych", [Window] {
                              TDataSet *ds = statusRows(Window);
                              if (!ds)
                                  return;
                              QString text = ApprovalDefaultText;
                              // A cancel and a text of blanks both end here, so an approval does
                              // not go out without remarks. The text itself is passed on
                              // untrimmed.
                              if (!Screen().ValueDialogs().InputQuery(ApprovalCaption, u"Uwagi:"_s, text) ||
                                  text.trimmed().isEmpty())
                                  return;
                              const QString guid = statusRowGuid(Window);
                              QStringList refused;
                              ApproveRows(ds, Window->CheckedBookmarks(), text, refused);
                              // Unlike the other actions on checked rows, this one rereads the
                              // register whatever the outcome.
                              statusReread(Window, guid);
                              if (!refused.isEmpty())
                                  ScreenWarning(refused.join(u'\n'));
                          });
    // No value is passed, so the routine itself settles which way the mark goes.
    actions.NotInvoiced = add(u"Ustaw status (nie)fakturowania dla WZ/PZ"_s, "ActionStatusNiefakturowania", [Window] {
        const QString guid = statusRowGuid(Window);
        if (!guid.isEmpty() && statusAnswered(SwitchOpngNotInvoiced(guid)))
            statusReread(Window, guid);
    });
    // The rights show the actions; the current row enables them.
    auto update = [Window, actions] {
        const bool row = !statusRowGuid(Window).isEmpty();
        actions.SetStatus->setVisible(statusLevel(StatusRightKey) > 0);
        actions.SetStatus->setEnabled(row);
        actions.SetStatusForChecked->setVisible(statusLevel(StatusSelectedRightKey) > 0);
        actions.SetStatusForChecked->setEnabled(row);
        actions.SetAsSent->setEnabled(row);
        // Cancelling needs a row whose rodzaj has the stock effect seIssue and whose status lacks
        // the osCancelled bit. The status is tested as a bit mask, so other bits set in it make no
        // difference.
        actions.Cancel->setEnabled(row && StockEffectOfRodzaj(statusRowInt(Window, u"rodzaj"_s)) == seIssue &&
                                   (statusRowInt(Window, u"status"_s) & osCancelled) == 0);
        // One offer, made from the user and the row's paragon_printed, decides for both fiscal
        // actions. Visibility comes from the offer alone, while enabling needs a row too.
        const TFiscalMarkOffer offer = FiscalMarkOffer(CurrentUser(), statusRowInt(Window, u"paragon_printed"_s));
        actions.SetOnFiskalny->setVisible(offer.Visible);
        actions.SetOffFiskalny->setVisible(offer.Visible);
        actions.SetOnFiskalny->setEnabled(row && offer.SetEnabled);
        actions.SetOffFiskalny->setEnabled(row && offer.ClearEnabled);
        const bool flow = statusAdmin() || statusLevel(FlowStatusRightKey) > 0;
        actions.ChangeFlowStatus->setEnabled(row && flow);
        actions.ChangeFlowStatusForChecked->setEnabled(row && flow);
        actions.FlowStatusForPosting->setEnabled(row);
        // Without a row this reads 0, the same as a document that is not temporary. The row test
        // below is what keeps MakeTemporary disabled in an empty register. With a row, 1 enables
        // only TemporaryToNormal and 0 only MakeTemporary.
        const int temporary = statusRowInt(Window, u"tymczasowa"_s);
        actions.TemporaryToNormal->setEnabled(row && temporary == 1);
        actions.MakeTemporary->setVisible(statusAdmin() || statusLevel(TemporaryRightKey) > 0);
        actions.MakeTemporary->setEnabled(row && temporary == 0);
        actions.Approve->setEnabled(row);
        const int rodzaj = statusRowInt(Window, u"rodzaj"_s);
        // Only rodzaj 10 and 12 can have this mark switched; for example, 11 leaves the action
        // disabled.
        actions.NotInvoiced->setEnabled(row && (rodzaj == 10 || rodzaj == 12));
    };
    // The first call sets the states before the menu has ever been opened. Later ones come only
    // with aboutToShow, not with a move to another row, so the handlers test the current row again
    // themselves.
    update();
    QObject::connect(Window->MenuStatus, &QMenu::aboutToShow, Window, update);
    return actions;
}
