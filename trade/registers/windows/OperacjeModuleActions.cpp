/*
 * Builds a submenu whose actions run a step on the current document and then bring the register up
 * to date. Most of them go through one wrapper: it takes the row's GUID, fetches the sales module,
 * runs the step and rereads only if the step returns true. Actions that do not depend on a
 * document check the module and reread by themselves. The same menu object hangs in the main menu
 * and in the grid's popup, and what it offers is worked out each time it opens.
 */
#include "trade/registers/windows/OperacjeModuleActions.h"

#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "trade/corrections/ShellZwroty.h"
#include "trade/registers/StockTakingOfWarehouses.h"
#include "trade/registers/windows/SalesPricesFromDocument.h"
#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/sales/D_Sprzedaz.h"
#include "trade/sales/windows/E_OpngJPKDlg.h"

#include "core/Variant.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "mainwin/PlaceDispatcher.h"
#include "services/ScreenApplication.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

QString moduleRowText(TFDBCSprzedaz *Window, const QString &Field)
{
    TDataSet *ds = Window->Shell() ? Window->Shell()->GetDataSet() : nullptr;
    // An empty text stands for no shell, a closed or empty dataset and a missing field alike, so
    // callers test just for emptiness.
    if (!ds || !ds->Active() || ds->IsEmpty())
        return QString();
    TField *f = ds->FindField(Field);
    return f ? f->AsString() : QString();
}

int moduleRowInt(TFDBCSprzedaz *Window, const QString &Field)
{
    const QString text = moduleRowText(Window, Field);
    // No value gives -1 and not 0, because 0 is a real document kind, one of the two receipt
    // kinds.
    return text.isEmpty() ? -1 : text.toInt();
}

TDSprzedaz *salesModule()
{
    // The error is shown here, so a caller that gets null simply stops without a message of its
    // own.
    TDSprzedaz *module = DSprzedaz();
    if (!module)
        ScreenError(u"Moduł danych sprzedaży nie jest dostępny."_s);
    return module;
}

// The register read again and placed on the document.
void moduleReread(TFDBCSprzedaz *Window, const QString &Guid)
{
    if (!Window->Shell())
        return;
    // The order matters: the document can be located only in the freshly read rows, and the footer
    // is updated last, for the row then current.
    Window->Shell()->Refresh(false);
    Window->LocateDocument(Guid);
    Window->UpdateFooter();
}

bool chooseCounterparty(QString &Key)
{
    // This and the next function share the signature that the module expects of a chooser: true
    // with a filled key, false for a missing folder, a cancelled dialog or an empty key.
    TDBPlacesKontrahent *place = PlaceKontrahent();
    if (!place) {
        ScreenInfo(TPlaceDispatcher::NotBuiltMessage(u"Teczka kontrahentów"_s));
        return false;
    }
    Variant key;
    if (!place->GUI_Choice(key, u"Wybierz kontrahenta"_s))
        return false;
    Key = VarToStr(key);
    return !Key.isEmpty();
}

bool chooseAcquirer(QString &Key)
{
    TDBPlacesKontrahent *place = PlaceKontrahent();
    if (!place) {
        ScreenInfo(TPlaceDispatcher::NotBuiltMessage(u"Teczka kontrahentów"_s));
        return false;
    }
    Variant key;
    // Differs from the chooser above only in the list offered, here the sales representatives.
    if (!place->GUI_ChoiceAcquirer(key, u"Wybierz akwizytora..."_s))
        return false;
    Key = VarToStr(key);
    return !Key.isEmpty();
}

}   // namespace

TOperacjeModuleActions AddOperacjeModuleActions(TFDBCSprzedaz *Window)
{
    TOperacjeModuleActions actions;
    actions.Menu = Window->MenuDane->addMenu(u"Operacje na dokumencie"_s);
    actions.Menu->setObjectName(u"MenuOperacjeModulu"_s);
    // The menu belongs to the "Dane" menu that created it; the popup only shows it, so one set of
    // actions serves both places.
    Window->PopupMenuGrid->addMenu(actions.Menu);
    // The helper holds the result struct by reference and may be used only inside this function.
    // The slots receive their own captures and outlive it.
    auto add = [&actions, Window](const QString &text, const char *name, auto run) {
        auto *action = new QAction(text, Window);
        action->setObjectName(QString::fromLatin1(name));
        QObject::connect(action, &QAction::triggered, Window, run);
        actions.Menu->addAction(action);
        return action;
    };
    // An action on the current document: the module's step, then the
    // register read again when it changed something.
    auto onRow = [Window](auto step) {
        // The step is copied into the returned slot, as the wrapper itself is gone by the time of
        // a click.
        return [Window, step] {
            const QString guid = moduleRowText(Window, u"GUID"_s);
            // Tested before the module is fetched, so a click without a row stays silent and shows
            // no module error.
            if (guid.isEmpty())
                return;
            if (TDSprzedaz *module = salesModule(); module && step(module, guid))
                moduleReread(Window, guid);
        };
    };
    actions.Reconcile = add(u"Przelicz wartości dokumentu"_s, "ActionPrzeliczWartosci",
                            onRow([](TDSprzedaz *m, const QString &g) { return m->ReconcileValues(g); }));
    // This step ignores the document's GUID and works from the counterparty of the same row. Only
    // the result 1 leads to a reread.
    actions.Return = add(u"Zwrot z notatnika zwrotów kontrahenta..."_s, "ActionZwrotZNotatnika",
                         onRow([Window](TDSprzedaz *m, const QString &) {
                             return m->CreateReturnDocument(moduleRowText(Window, u"kontrGUID"_s)) == 1;
                         }));
    // Needs no current document. The chooser is passed as a function and the module calls it; the
    // GUID for the reread is taken from the row current after the step.
    actions.RegisterReturns = add(u"Rejestracja zwrotów akwizytora..."_s, "ActionRejestracjaZwrotow", [Window] {
        TDSprzedaz *module = salesModule();
        if (module && module->RegisterReturns(chooseAcquirer))
            moduleReread(Window, moduleRowText(Window, u"GUID"_s));
    });
    actions.Menu->addSeparator();
    actions.FiscalReceipt = add(u"Drukuj paragon fiskalny"_s, "ActionParagonFiskalny",
                                onRow([](TDSprzedaz *m, const QString &g) { return m->PrintFiscalReceipt(g); }));
    // The result of printing is dropped and the step answers true, so the reread takes place in
    // every case.
    actions.InvoiceForReceipt = add(u"Faktura VAT do paragonu..."_s, "ActionFVdoParagonu",
                                    onRow([](TDSprzedaz *m, const QString &g) {
                                        m->PrintInvoiceForReceipt(g, 1, chooseCounterparty);
                                        // The receipt may have changed even when nothing printed.
                                        return true;
                                    }));
    actions.AttachWZ = add(u"Podepnij WZ do paragonu..."_s, "ActionPodepnijWZ",
                           onRow([](TDSprzedaz *m, const QString &g) { return m->AttachWZToReceipt(g); }));
    actions.Jpk = add(u"Dane do JPK..."_s, "ActionDaneJPK",
                      onRow([](TDSprzedaz *m, const QString &g) { return ExecuteOpngJPKDlg(g, m); }));
    actions.Menu->addSeparator();
    // Goes neither through the module nor through the wrapper, and the register is not reread
    // afterwards.
    actions.SetPrices = add(u"Ustal ceny sprzedaży na podstawie dokumentu"_s, "ActionUstalCeny",
                            [Window] {
                                const QString guid = moduleRowText(Window, u"GUID"_s);
                                if (!guid.isEmpty())
                                    SetSalesPricesFromDocument(guid);
                            });
    actions.StockTaking = add(u"Inwentaryzacja wybranych towarów..."_s, "ActionInwentaryzacjaTowarow", [Window] {
        TDSprzedaz *module = salesModule();
        if (module && module->StockTakingForTag())
            moduleReread(Window, moduleRowText(Window, u"GUID"_s));
    });
    // Has its own routine instead of the sales module, so no module check stands before it.
    actions.StockTakingWarehouses = add(u"Inwentaryzacja wybranych magazynów..."_s, "ActionInwentaryzacjaWybranychMag",
                                        [Window] {
                                            if (WarehouseStockTaking::StockTakeChosenWarehouses())
                                                moduleReread(Window, moduleRowText(Window, u"GUID"_s));
                                        });
    actions.WZWithoutInvoice = add(u"Dokumenty WZ bez faktur..."_s, "ActionWZBezFaktur", [Window] {
        TDSprzedaz *module = salesModule();
        QString guid;
        // The conditions run from left to right: the dialog fills the GUID first, then the
        // register looks for it. The message appears only when a document was chosen but the
        // current view does not hold it.
        if (module && module->ShowWZWithoutInvoice(guid) && !Window->LocateDocument(guid))
            ScreenInfo(u"Wybrany dokument WZ nie jest widoczny w bieżącym widoku rejestru."_s);
    });
    // What a row offers follows its kind and counterparty.
    auto enable = [Window, actions] {
        // The lambda copies the action pointers, so it must stand below the last action created;
        // placed higher it would copy nulls.
        const bool row = !moduleRowText(Window, u"GUID"_s).isEmpty();
        const int kind = moduleRowInt(Window, u"rodzaj"_s);
        // Kind 2 enables the three receipt actions and kind 5 does not. The row test also rules
        // out an empty register.
        const bool receipt = row && (kind == 0 || kind == 2);
        const QString kontr = moduleRowText(Window, u"kontrGUID"_s);
        for (QAction *a : {actions.Reconcile, actions.Jpk, actions.SetPrices})
            a->setEnabled(row);
        // The search for returns comes last, so it runs only for a row with a counterparty.
        actions.Return->setEnabled(row && !kontr.isEmpty() && TShellZwroty::HasReturns(kontr, 0));
        for (QAction *a : {actions.FiscalReceipt, actions.InvoiceForReceipt, actions.AttachWZ})
            a->setEnabled(receipt);
    };
    // The states are set only when the menu opens and are not followed in between, which is why
    // the slots test the row again.
    QObject::connect(actions.Menu, &QMenu::aboutToShow, Window, enable);
    return actions;
}
