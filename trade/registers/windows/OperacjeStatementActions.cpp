/*
 * Opens the VAT registers and finds notes with a negative quantity, both working on the register
 * window's data module. The two public functions hold the dialogs and can be called without the
 * menu. The actions only call them, and move the register when a note was chosen. Answers given in
 * the search are stored in the module, which offers them again next time.
 */
#include "trade/registers/windows/OperacjeStatementActions.h"

#include "trade/documents/D_Operacje.h"
#include "trade/editors/EditCopyWindows.h"
#include "trade/registers/windows/F_DBCSprzedaz.h"

#include "core/Exceptions.h"
#include "core/FormatDateTime.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "dialogs/EDBChoice.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

bool ShowVatRegister(TDOperacje *Module, bool Sales)
{
    // Tested before the conditions dialog, so the user is not asked for a filter that no window
    // could use. The answer is true here, which leaves false to mean a cancelled dialog and
    // nothing else.
    if (!TDOperacje::VatRegisterWindow()) {
        ScreenInfo(u"Rejestry VAT prowadzi moduł podatkowy, którego nie ma w tej instalacji programu."_s);
        return true;
    }
    if (!Module->ChooseVatRegisterConditions())
        return false;
    TDOperacje::VatRegisterWindow()(Sales, Module->FCRejVat);
    return true;
}

bool ChooseNegativeWZ(TDOperacje *Module, QString &Guid, bool WithWarehouse)
{
    // Cleared first, so a caller's old GUID does not survive a cancel or an empty search.
    Guid.clear();
    TDateTime from = Module->NegativeWZFrom;
    if (!Screen().ValueDialogs().ExecuteEditDate(u"Podaj datę od której szukasz"_s, from))
        return false;
    // Stored as soon as the date is accepted; cancelling the warehouse choice afterwards still
    // keeps the new date.
    Module->NegativeWZFrom = from;
    // Stays -1 when no warehouse is asked for, and goes to OpenNegativeWZ in that form.
    int warehouse = -1;
    if (WithWarehouse) {
        IEditCopyWindows *windows = EditCopyWindows();
        int chosen = Module->NegativeWZWarehouse;
        if (!windows || !windows->ChooseWarehouse(u"Wybierz magazyn akwizytora"_s, chosen))
            return false;
        Module->NegativeWZWarehouse = warehouse = chosen;
    }
    std::unique_ptr<TClientDataSet> rows = Module->OpenNegativeWZ(from, warehouse);
    if (rows->IsEmpty()) {
        ScreenInfo(u"Nie znaleziono dokumentów z ilością ujemną wystawionych po %1."_s.arg(
            FormatDateTime(u"yyyy-mm-dd"_s, from)));
        return false;
    }
    // A cancelled choice still answers true, so callers have to test Guid as well.
    if (ExecuteDBChoice(u"Wybierz dokument..."_s, rows.get(), 760, 420))
        Guid = rows->FieldByName(u"GUID"_s)->AsString();
    return true;
}

TOperacjeStatementActions AddOperacjeStatementActions(TFDBCSprzedaz *Window)
{
    TOperacjeStatementActions actions;
    auto add = [Window](const QString &text, const char *name, auto run) {
        auto *action = new QAction(text, Window);
        action->setObjectName(QString::fromLatin1(name));
        // Exceptions are caught within the handler, because Qt does not support them passing out
        // of a slot through its event loop.
        QObject::connect(action, &QAction::triggered, Window, [run] {
            try {
                run();
            } catch (const Exception &e) {
                ScreenError(e.Message());
            }
        });
        Window->MenuDane->addAction(action);
        Window->PopupMenuGrid->addAction(action);
        return action;
    };
    actions.VatSales = add(u"Rejestr VAT sprzedaży..."_s, "ActionRejestrVatSprzedazy",
                           [Window] { ShowVatRegister(Window->Module(), true); });
    actions.VatPurchases = add(u"Rejestr VAT zakupów..."_s, "ActionRejestrVatZakupow",
                               [Window] { ShowVatRegister(Window->Module(), false); });
    // Both search actions copy this lambda. The register is moved only when the search answered
    // true and a note was really picked.
    auto negative = [Window](bool withWarehouse) {
        QString guid;
        if (ChooseNegativeWZ(Window->Module(), guid, withWarehouse) && !guid.isEmpty())
            Window->LocateDocument(guid);
    };
    actions.NegativeWZ =
        add(u"Szukaj WZ z ilością ujemną..."_s, "ActionSzukajUjemnychWZ", [negative] { negative(false); });
    actions.NegativeWZWarehouse = add(u"Szukaj WZ z ilością ujemną w magazynie akwizytora..."_s,
                                      "ActionSzukajUjemnychWZMagazyn", [negative] { negative(true); });
    return actions;
}
