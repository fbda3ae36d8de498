/*
 * Adds the header corrections to the register window's "Dane" menu and carries out those that need
 * more than one server call. A handler takes the document from the grid's current row, checks its
 * kind, asks the user where needed and passes the GUID to a server call or to an edit copy. The
 * person assignment works on the checked rows instead. Most changes end by closing and refreshing
 * the shell and locating the document again, because the rows on screen still hold the old values.
 * Errors raised inside actions built with the shared add lambda are shown there and go no further.
 */
#include "trade/registers/windows/OperacjeHeaderActions.h"
#include "trade/registers/windows/OperacjeHeaderRecalc.h"
#include "trade/registers/windows/OperacjeSimpleEdit.h"
#include "trade/registers/windows/ServerCopyEditing.h"

#include "trade/registers/OperacjeNaglowek.h"
#include "trade/registers/OperacjePosting.h"
#include "trade/documents/OperKinds.h"
#include "trade/editors/C_OpngE.h"
#include "trade/editors/EditCopyCall.h"
#include "dictionaries/currencies/windows/DBPlacesWaluty.h"
#include "trade/registers/windows/F_DBCSprzedaz.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "grids/JDBGrid.h"
#include "db/DBTypes.h"
#include "services/DbGuiSupport.h"
#include "sorvan/D_Sorvan.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// Null when the window has no shell, the data set is closed or empty, or the field is not found.
// The helpers below turn that null into a default, so handlers can run with no current row.
TField *headerRowField(TFDBCSprzedaz *Window, const QString &Name)
{
    TDataSet *ds = Window->Shell() ? Window->Shell()->GetDataSet() : nullptr;
    return ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(Name) : nullptr;
}

QString headerRowGuid(TFDBCSprzedaz *Window)
{
    TField *f = headerRowField(Window, u"GUID"_s);
    return f ? f->AsString() : QString();
}

// With no row the kind is -1, which matches none of the kinds the handlers compare with, so they
// return without acting.
int headerRowKind(TFDBCSprzedaz *Window)
{
    TField *f = headerRowField(Window, u"rodzaj"_s);
    return f ? f->AsInteger() : -1;
}

// The server's answer: a change reads the register again, a refusal is shown.
bool headerAnswered(TFDBCSprzedaz *Window, const QString &Guid, const TOpngStatusAnswer &Answer)
{
    // An unchanged answer with an empty message returns false in silence, and the register is left
    // as it is.
    if (!Answer.Changed()) {
        if (!Answer.Message.isEmpty())
            ScreenWarning(Answer.Message);
        return false;
    }
    // Guid is passed in rather than read here, since after the close and refresh the current row
    // need not be the same document.
    Window->Shell()->Close();
    Window->Shell()->Refresh(false);
    Window->LocateDocument(Guid);
    Window->UpdateFooter();
    return true;
}

// Zero stands both for a stored zero and for a missing row or field, so a caller that must tell
// them apart has to check the row first.
int headerRowInt(TFDBCSprzedaz *Window, const QString &Name)
{
    TField *f = headerRowField(Window, Name);
    return f ? f->AsInteger() : 0;
}

// The kinds whose documents the registry office's kind change may take:
// purchase, other purchase, other and registry-office documents without
// positions.
bool registryKindChangeOffered(TFDBCSprzedaz *Window)
{
    // Both parts must hold: a group 4 document with ilepoz 0 is offered, the same document with
    // ilepoz 2 is not.
    const int group = GrupaOfRodzaj(headerRowKind(Window));
    return (group == 1 || group == 4 || group == 5 || group == 11) && headerRowInt(Window, u"ilepoz"_s) == 0;
}

}   // namespace

bool ChangeRegistryKindFromRegister(TFDBCSprzedaz *Window)
{
    // Read once and kept, because the same GUID is needed after the shell has been closed and
    // refreshed.
    const QString guid = headerRowGuid(Window);
    if (guid.isEmpty())
        return false;
    // This looks at the value held in the grid row, so a posted document is turned away before the
    // kind change is started.
    if (headerRowInt(Window, u"zaksiegowana"_s) != 0) {
        ScreenInfo(RegistryKindPostedText);
        return false;
    }
    bool changed = false;
    try {
        // The server checks the document, the person and both kinds again
        // and changes the kind in one transaction; the document then opens
        // on its edit copy, whichever editor made it.
        changed = ChangeRegistryDocumentKind(guid);
        // The flag is already true when the posting step runs. If posting raises, the error is
        // shown, but the register is still read again and true is returned, since the kind did
        // change.
        if (changed)
            PostAfterKindChange(guid);
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
    if (changed) {
        Window->Shell()->Close();
        Window->Shell()->Refresh(false);
        Window->LocateDocument(guid);
        Window->UpdateFooter();
    }
    // Focus goes back to the grid whether or not the kind changed, so keyboard work continues in
    // the list.
    if (Window->GL)
        Window->GL->setFocus();
    return changed;
}

bool ChangeIssueNoteCurrency(const QString &Guid, int Waluta, double Kurs)
{
    // A non-zero result of InitEdit leaves before the try block, so the Clear in the handler below
    // is sent only for a copy that this call started.
    if (Guid.isEmpty() || TShellOpngE::InitEdit(Guid, u"EDIT"_s) != 0)
        return false;
    IConnectSupport &work = EditCopyWork();
    // The placeholders are positional: the GUID comes first and the values follow in list order.
    // The caller's SQL must therefore hold exactly one question mark more than it passes values.
    const auto call = [&work, &Guid](const QString &sql, const QStringList &values) {
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(Guid);
        for (int i = 0; i < values.size(); ++i)
            p.CreateParam(ftString, u"v%1"_s.arg(i)).SetValue(values[i]);
        work.ExecuteWithParams(sql, &p);
    };
    // The statement has three question marks, the GUID and two values. The default of two empty
    // strings keeps that count right for actions that take no values.
    const auto let = [&call](const QString &action, const QStringList &values = {u""_s, u""_s}) {
        call(u"CALL opng_E_Let('%1', ?, ?, ?)"_s.arg(action), values);
    };
    try {
        // Three calls are made in this order: 'before.run', an empty name, then 'after.run'. The
        // empty entry is a run of its own and must not be dropped.
        for (const QString &run : {u"before.run"_s, QString(), u"after.run"_s})
            call(u"CALL Opng_E_Run('%1', ?, '', '', '')"_s.arg(run), {});
        let(u"ChangeWaluta"_s, {QString::number(Waluta), u"1"_s});
        // The rate as the copy's columns take it: six decimals, a full stop.
        const QString rate = QString::number(Waluta == 0 ? 1.0 : Kurs, 'f', 6);
        // Parameters are created in the order of the question marks, both rates and then the GUID.
        // Currency 0 ignores Kurs: Waluta 0 with Kurs 4.2 writes 1.000000, while Waluta 3 with
        // Kurs 4.25 writes 4.250000.
        TParams p;
        p.CreateParam(ftString, u"r1"_s).SetValue(rate);
        p.CreateParam(ftString, u"r2"_s).SetValue(rate);
        p.CreateParam(ftString, u"g"_s).SetValue(Guid);
        work.ExecuteWithParams(u"UPDATE opng_e SET kurs_rozliczen = ?, kurs = ? WHERE GUID = ?"_s, &p);
        let(u"Post"_s);
        // Recalculation takes the rate from the header, so it has to come after the UPDATE above
        // and before the copy is applied.
        let(u"Update.kurs.z.zaglowka.i.przelicz"_s);
        let(u"Apply"_s);
        let(u"ApplyAndClear"_s);
        let(u"End"_s);
    } catch (const Exception &) {
        // The copy is dropped before the error travels on, and the bare throw keeps the original
        // exception for the caller to show.
        TShellOpngE::Let(u"Clear"_s, Guid, QString(), QString());
        throw;
    }
    return true;
}

int AssignResponsiblePerson(TFDBCSprzedaz *Window, const QString &Login, QStringList *Refused)
{
    TDataSet *rows = Window && Window->Shell() ? Window->Shell()->GetDataSet() : nullptr;
    if (!rows || !rows->Active() || Login.isEmpty())
        return 0;
    const QList<TBookmark> marks = Window->CheckedBookmarks();
    if (marks.isEmpty()) {
        ScreenInfo(ResponsibleNoneCheckedText);
        return 0;
    }
    // Taken before the loop below, which moves the data set's cursor from one checked row to the
    // next.
    const QString current = headerRowGuid(Window);
    QStringList guids;
    // The GUIDs are collected before anything is changed. Rows that already have this login are
    // skipped, so with five checked and two of them already assigned, three calls go to the
    // server.
    for (const TBookmark &mark : marks) {
        rows->GotoBookmark(mark);
        TField *now = rows->FindField(u"odpowiada"_s);
        if (!now || now->AsString() != Login)
            guids << rows->FieldByName(u"GUID"_s)->AsString();
    }
    int changed = 0;
    QStringList refused;
    for (const QString &guid : std::as_const(guids)) {
        try {
            // Each document has its own try, so a refusal or an error on one does not stop the
            // rest. Result 2 is neither counted as changed nor reported as a refusal.
            const TOpngStatusAnswer answer = SetResponsiblePerson(guid, Login);
            if (answer.Changed())
                ++changed;
            else if (answer.Result != 2)
                refused << answer.Message;
        } catch (const Exception &e) {
            refused << e.Message();
        }
    }
    Window->Shell()->Close();
    Window->Shell()->Refresh(false);
    Window->LocateDocument(current);
    // Several documents may be refused with the same text; it is shown once, and the list in
    // Refused is shortened in the same way.
    refused.removeDuplicates();
    if (!refused.isEmpty())
        ScreenWarning(refused.join(u"\r\n"_s));
    if (Refused)
        *Refused = refused;
    return changed;
}

TOperacjeHeaderActions AddOperacjeHeaderActions(TFDBCSprzedaz *Window)
{
    TOperacjeHeaderActions actions;
    // Builds one action that works on the current row. The GUID is read when the action is
    // triggered, not when it is created, and run is not called without one. The catch keeps
    // exceptions from leaving the slot, which Qt does not support.
    auto add = [Window](const QString &text, const char *name, const QKeySequence &key, auto run) {
        auto *action = new QAction(text, Window);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, Window, [Window, run] {
            const QString guid = headerRowGuid(Window);
            if (guid.isEmpty())
                return;
            try {
                run(guid);
            } catch (const Exception &e) {
                ScreenError(e.Message());
            }
        });
        Window->MenuDane->addAction(action);
        // Adding the action to the window as well as to the menu lets its shortcut work while the
        // menu is closed.
        Window->addAction(action);
        return action;
    };
    actions.ZpToZt = add(u"Zmień ZP na ZT do PZ"_s, "ActionZPFV_To_ZTdoPZ", QKeySequence(), [Window](const QString &guid) {
        if (headerAnswered(Window, guid, ChangePurchaseInvoiceToReceipts(guid)))
            ScreenMessage(u"Zrobione!"_s);
    });
    actions.ConfirmationDate =
        add(ConfirmationDateCaption, "ActionZmianaDatyOtrzPotw", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D),
            [Window](const QString &guid) {
                // The kind is checked again here because the shortcut can fire on a row for which
                // the menu would have disabled the action.
                const int kind = headerRowKind(Window);
                if (kind != 3 && kind != 4 && kind != 7 && kind != 8)
                    return;
                // The current time is the starting value for the dialog. The query returns no row
                // when the stored date is NULL, so it yields a date only where one has been saved.
                TDateTime date = Now();
                if (IConnectSupport *w = ConnectSupport()) {
                    TParams p;
                    p.CreateParam(ftString, u"g"_s).SetValue(guid);
                    w->GetDateTime(u"SELECT korekta_data_potw AS d FROM opng WHERE GUID = :g AND korekta_data_potw "
                                   u"IS NOT NULL"_s,
                                   u"d"_s, date, &p);
                }
                if (!Screen().ValueDialogs().ExecuteEditDate(ConfirmationDateCaption, date))
                    return;
                headerAnswered(Window, guid, SetConfirmationDate(guid, date));
            });
    actions.ExportRemarks = add(u"Ustaw uwagi FE na wzorcowe z rejestru"_s, "ActionIregAlerts", QKeySequence(),
                                [Window](const QString &guid) {
                                    if (headerRowKind(Window) != 50 && headerRowKind(Window) != 80)
                                        return;
                                    IRegKelt *store = RegKelt();
                                    // The remarks fall back to an empty text when the settings
                                    // store is not available or the setting is absent.
                                    const QString text = store ? store->ReadString(ExportRemarksSetting, QString()) : QString();
                                    const TOpngStatusAnswer answer = SetExportRemarks(guid, text);
                                    if (!answer.Changed() && !answer.Message.isEmpty())
                                        ScreenWarning(answer.Message);
                                });
    actions.RegistryKind = add(u"Kancelaria zmiana rodzaju dokumentu na ZP lub ZT"_s, "ActionKancelariaToZpZT",
                               QKeySequence(Qt::Key_F10), [Window](const QString &) {
                                   // F10 stays active outside the menu, so the row's group and
                                   // position count are tested at the moment of the key press.
                                   if (registryKindChangeOffered(Window))
                                       ChangeRegistryKindFromRegister(Window);
                               });
    actions.IssueNoteCurrency =
        add(u"Zmiana waluty w dok WZ"_s, "ActionZmienWaluteWZ", QKeySequence(), [Window](const QString &guid) {
            if (headerRowKind(Window) != 10)
                return;
            IDBPlacesWaluty *currencies = PlaceWaluty();
            if (!currencies) {
                ScreenInfo(u"Lista walut nie jest dostępna."_s);
                return;
            }
            // The document's present currency is handed to the choice, which gives the chosen one
            // back in the same variable.
            int waluta = headerRowInt(Window, u"waluta"_s);
            if (!currencies->GUI_ChoiceIdn(waluta, u"Wybierz walutę..."_s))
                return;
            double kurs = 1.0;
            // For currency 0 the rate question is skipped and 1.0 is kept. For another currency
            // the question starts from the row's rate, and cancelling it leaves the document
            // unchanged.
            if (waluta != 0) {
                TField *f = headerRowField(Window, u"Kurs"_s);
                kurs = f ? f->AsFloat() : 1.0;
                if (!Screen().ValueDialogs().ExecuteEditFloat(kurs, u"Ustaw kurs"_s))
                    return;
            }
            if (ChangeIssueNoteCurrency(guid, waluta, kurs)) {
                Window->Shell()->Close();
                Window->Shell()->Refresh(false);
                Window->LocateDocument(guid);
                Window->UpdateFooter();
            }
        });
    actions.VatDate = add(u"Ustaw datę VAT"_s, "ActionZmienDataVAT", QKeySequence(), [](const QString &guid) {
        const IUser *user = CurrentUser();
        // The right is tested before any question is put, and having no current user counts as
        // having no right.
        if (!user || user->GetLevel(VatDateRightKey) <= 0) {
            ScreenError(NoPostingRightText.arg(VatDateRightKey), u"HELP_BRAKUPRAWNIENIA"_s);
            return;
        }
        TDateTime date = Now();
        if (IConnectSupport *w = ConnectSupport()) {
            TParams p;
            p.CreateParam(ftString, u"g"_s).SetValue(guid);
            w->GetDateTime(u"SELECT data_vat AS d FROM opng WHERE GUID = :g AND data_vat IS NOT NULL"_s, u"d"_s, date,
                           &p);
        }
        if (!ScreenQuestion(VatDateQuestion, true))
            return;
        if (!Screen().ValueDialogs().ExecuteEditDate(u"Wybierz datę"_s, date))
            return;
        const TOpngStatusAnswer answer = SetVatDate(guid, date);
        if (!answer.Changed() && !answer.Message.isEmpty())
            ScreenWarning(answer.Message);
    });
    actions.StockTakingType = add(u"Zmień rodzaj dokumentu Inwentaryzacjnego (MG IN)"_s, "ActionChangeRodzajTypMGIN",
                                  QKeySequence(), [Window](const QString &guid) {
                                      // The kind is tested first, so the question is not asked for
                                      // a row of another kind.
                                      if (headerRowKind(Window) != 39 || !ScreenQuestion(StockTakingTypeQuestion, true))
                                          return;
                                      headerAnswered(Window, guid, SwitchStockTakingType(guid));
                                  });
    // Not through add(): it acts on the checked rows, whatever is current.
    actions.Responsible = new QAction(u"Przypisz klasyfikację kontrahenta w widoku"_s, Window);
    actions.Responsible->setObjectName(u"ActionKrasKOntr"_s);
    QObject::connect(actions.Responsible, &QAction::triggered, Window, [Window] {
        // Checked here as well as in AssignResponsiblePerson, so the user is not asked to choose a
        // person when there are no rows to assign.
        if (Window->CheckedBookmarks().isEmpty()) {
            ScreenInfo(ResponsibleNoneCheckedText);
            return;
        }
        TDSorvan *app = DSorvan();
        IDbGuiSupport *support = DbGuiSupport();
        if (!app || !app->cdsUsers() || !support) {
            ScreenInfo(u"Lista użytkowników programu nie jest dostępna."_s);
            return;
        }
        if (!support->ChoiceFromDataSet(u"Wybierz osobę"_s, app->cdsUsers(), 400, 400))
            return;
        // The choice works on the users' data set itself, so the chosen login is read from its
        // current row afterwards.
        AssignResponsiblePerson(Window, app->cdsUsers()->FieldByName(u"loginname"_s)->AsString());
    });
    Window->MenuDane->addAction(actions.Responsible);
    // Each is offered for the kinds it changes.
    auto update = [Window, actions] {
        const int kind = headerRowKind(Window);
        actions.ZpToZt->setEnabled(kind == 23 || kind == 29);
        actions.ConfirmationDate->setEnabled(kind == 3 || kind == 4 || kind == 7 || kind == 8);
        actions.RegistryKind->setEnabled(registryKindChangeOffered(Window));
        actions.IssueNoteCurrency->setEnabled(kind == 10);
        actions.StockTakingType->setEnabled(kind == 39);
    };
    QObject::connect(Window->MenuDane, &QMenu::aboutToShow, Window, update);
    // The keys work for whatever row is current later; the handlers check the kind.
    QObject::connect(Window->MenuDane, &QMenu::aboutToHide, Window, [actions] {
        actions.ConfirmationDate->setEnabled(true);
        actions.RegistryKind->setEnabled(true);
    });
    // The simplified corrections of the header's fields and dates.
    AddOperacjeSimpleEditActions(Window);
    // The header values counted again from the positions.
    AddOperacjeRecalcActions(Window);
    return actions;
}
