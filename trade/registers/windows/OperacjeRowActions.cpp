/*
 * Adds cloning and profit statements to both the register's data menu and its grid popup. The
 * row's key is read when an action runs, not when the menu is built, so the handlers follow the
 * current row. Opening either menu first sets which actions are enabled.
 */
#include "trade/registers/windows/OperacjeRowActions.h"

#include "trade/profit/SprzedZyskShell.h"
#include "trade/profit/windows/F_SprzedZysk.h"
#include "trade/registers/OperationClone.h"
#include "trade/registers/windows/F_DBCSprzedaz.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// Every case without a usable row gives an empty string, which both the handlers and the enabling
// code take as "no row".
QString rowText(TFDBCSprzedaz *Window, const QString &Field)
{
    TDataSet *ds = Window->Shell() ? Window->Shell()->GetDataSet() : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return QString();
    TField *f = ds->FindField(Field);
    return f ? f->AsString() : QString();
}

}   // namespace

TOperacjeRowActions AddOperacjeRowActions(TFDBCSprzedaz *Window)
{
    TOperacjeRowActions actions;
    // One QAction is shared by both menus, so enabling or disabling it once covers both places.
    auto add = [Window](const QString &text, auto run) {
        auto *action = new QAction(text, Window);
        QObject::connect(action, &QAction::triggered, Window, run);
        Window->MenuDane->addAction(action);
        Window->PopupMenuGrid->addAction(action);
        return action;
    };
    actions.Clone = add(u"Klonuj operację..."_s, [Window] {
        const QString source = rowText(Window, u"GUID"_s);
        if (source.isEmpty())
            return;
        const QString copy = CloneOperationAction(source);
        if (copy.isEmpty())
            return;
        // The rows are read again before the search, because the copy is not yet among the loaded
        // ones.
        Window->Shell()->Refresh(false);
        Window->LocateDocument(copy);
        Window->UpdateFooter();
    });
    actions.Clone->setObjectName(u"ActionKlonuj"_s);
    actions.CounterpartyProfit = add(u"Zestawienie zysku kontrahenta..."_s, [Window] {
        const QString counterparty = rowText(Window, u"kontrGUID"_s);
        if (counterparty.isEmpty())
            return;
        TFSprzedZysk::ShowStatementFor(TSprzedZyskShell::zgTowary, TSprzedZyskShell::zgKontrahenci,
                                       Variant(counterparty));
    });
    actions.CounterpartyProfit->setObjectName(u"ActionZyskKontrahenta"_s);
    actions.Profit = add(u"Zestawienie zysku..."_s, [] { TFSprzedZysk::ShowStatement(); });
    actions.Profit->setObjectName(u"ActionZysk"_s);
    // A row's action is offered only with a row (and a counterparty).
    auto enable = [Window, actions] {
        // The struct is captured by value after its pointers are set. The general profit statement
        // needs no row and stays enabled.
        actions.Clone->setEnabled(!rowText(Window, u"GUID"_s).isEmpty());
        actions.CounterpartyProfit->setEnabled(!rowText(Window, u"kontrGUID"_s).isEmpty());
    };
    QObject::connect(Window->MenuDane, &QMenu::aboutToShow, Window, enable);
    QObject::connect(Window->PopupMenuGrid, &QMenu::aboutToShow, Window, enable);
    return actions;
}
