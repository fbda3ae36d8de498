// The orders register's copy commands (menu "Dane/Klonowanie"): the copy of
// the current order, its copy into a kind chosen, the clone actions by kind,
// the clone of chosen positions and the move of positions to another order.
// Each ends with the list read again, standing on the new order.

#include "orders/register/windows/F_DBCZamowienia.h"

#include "orders/documents/D_Zamowienia.h"
#include "orders/register/OrdersCopy.h"
#include "orders/register/windows/E_KlonowaniePozycjiZMDlg.h"
#include "orders/register/windows/E_PrzepinaniePozycjiZM_Wizard.h"

#include "core/Exceptions.h"
#include "grids/JDBGrid.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

// Fills a submenu of the data menu with commands that make new orders out of existing ones, and
// asks for a warehouse where the new order needs one. The command helper puts each action into the
// submenu and the grid's popup menu and catches an Exception of its run; conversions with a fixed
// target share a second helper. Handlers read the current row at the click and the conversions
// test its kind again, because the enabled states are set only when the submenu opens. A negative
// answer from a choice dialog ends the command before TOrdersCopy is called.
int TFDBCZamowienia::chooseWarehouse(const QString &Caption)
{
    const std::vector<std::pair<int, QString>> warehouses = TDZamowienia::Warehouses();
    QStringList names;
    // Stays 0, the first name, when the current order's warehouse is not in the list.
    int index = 0;
    for (size_t i = 0; i < warehouses.size(); ++i) {
        names << warehouses[i].second;
        if (warehouses[i].first == m_module->CurrentInt(u"idnmagazyn"_s))
            index = int(i);
    }
    index = Screen().ValueDialogs().ExecuteRadioChoiceList(Caption, names, index);
    // The dialog's index leads back to the pair at the same position: with warehouses 3 and 7 an
    // answer of 1 gives 7. A negative answer, or an empty list, gives 0, which the callers take as
    // no choice.
    return index >= 0 && index < int(warehouses.size()) ? warehouses[size_t(index)].first : 0;
}

void TFDBCZamowienia::buildCopyCommands()
{
    QMenu *menu = MenuDane->addMenu(u"Klonowanie"_s);
    menu->setObjectName(u"MenuKlonowanie"_s);
    // The run is captured by value: the local lambdas are gone when the build returns, while the
    // action fires later. The same QAction stands in both menus, so enabling or hiding it holds
    // for both.
    const auto command = [this, menu](const QString &caption, const char *name, const QKeySequence &key, auto run) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        PopupMenuGrid->addAction(action);
        // An exception must not pass out of a slot into Qt, so it ends here as a message; the list
        // is then read again, because the run may have got part of the way.
        connect(action, &QAction::triggered, this, [this, run] {
            try {
                run();
            } catch (const Exception &e) {
                ScreenError(e.Message());
                refreshChanged();
            }
        });
        return action;
    };
    const auto conversion = [this](TOrdersCopy::TConversion action) {
        const QString guid = currentGuid();
        // 0 says that the action has no target for the current order's kind; the same call decides
        // below whether the entry is enabled.
        const int kind = TOrdersCopy::ConversionKind(action, m_module->CurrentInt(u"rodzaj"_s));
        if (guid.isEmpty() || kind == 0)
            return;
        QString copy;
        if (TOrdersCopy::CloneOrder(guid, copy, kind, false))
            refreshChanged(copy);
    };
    ActionKopiowanieZM = command(u"Klonuj zamówienie"_s, "ActionKopiowanieZM", QKeySequence(),
                                 [conversion] { conversion(TOrdersCopy::cvSameKind); });
    ActionKlonujDoRodzaju = command(u"Nowe klonowanie zamówień"_s, "ActionKlonujDoRodzaju", QKeySequence(), [this] {
        QString copy;
        if (TOrdersCopy::CloneToOtherKind(currentGuid(), copy))
            refreshChanged(copy);
    });
    ActionKlonujZMOOjakoZMZP = command(u"Klonuj ZM OO jako ZM ZP"_s, "ActionKlonujZMOOjakoZMZP", QKeySequence(),
                                       [conversion] { conversion(TOrdersCopy::cvAsJobOrder); });
    ActionKlonujZMOOjakoZMDD = command(u"Klonuj ZM OO jako ZM DD"_s, "ActionKlonujZMOOjakoZMDD", QKeySequence(),
                                       [conversion] { conversion(TOrdersCopy::cvAsSupplierOrder); });
    ActionKlonujZMOOjakoZMIM = command(u"Klonuj ZM OO jako ZM IM"_s, "ActionKlonujZMOOjakoZMIM", QKeySequence(),
                                       [conversion] { conversion(TOrdersCopy::cvAsImportOrder); });
    ActionKlonujZMOF = command(u"Klonuj jako ofertę"_s, "ActionKlonujZMOF", QKeySequence(),
                               [conversion] { conversion(TOrdersCopy::cvAsOffer); });
    ActionKreujZamZOferty = command(u"Kreuj zamówienie z oferty"_s, "ActionKreujZamZOferty", QKeySequence(), [this] {
        const QString guid = currentGuid();
        if (guid.isEmpty() || !TOrdersCopy::OrderFromOfferOffered(m_module->CurrentInt(u"rodzaj"_s),
                                                                 m_module->CurrentInt(u"status"_s)))
            return;
        // An offer in a foreign currency may become an export order.
        int kind = 27;
        if (m_module->CurrentInt(u"waluta"_s) != 0) {
            int index = 0;
            index = Screen().ValueDialogs().ExecuteRadioChoiceList(
                u"Rodzaj zamówienia"_s, {u"Zamówienie od odbiorcy (ZM OO)"_s, u"Zamówienie eksportowe (ZM EX)"_s}, index);
            if (index < 0)
                return;
            kind = index == 0 ? 27 : 52;
        }
        const int warehouse = chooseWarehouse(u"Wybierz magazyn: "_s);
        if (warehouse <= 0)
            return;
        const TOrdersCopy::TCopied copied = TOrdersCopy::OrderFromOffer(guid, kind, warehouse);
        // An empty GUID means that no order came back, so the list stands on the source offer
        // again; the editor is offered only for a new order, after the refresh.
        refreshChanged(copied.GUID.isEmpty() ? guid : copied.GUID);
        if (!copied.GUID.isEmpty() && ScreenQuestion(TOrdersCopy::OrderFromOfferQuestion, true))
            runEditor(copied.GUID, kind);
    });
    ActionZmienOferteNaZamDD = command(u"Zmień zapyt. ofertowe na zam. DD"_s, "ActionZmienOferteNaZamDD", QKeySequence(),
                                       [this] {
                                           const QString guid = currentGuid();
                                           if (guid.isEmpty() || m_module->CurrentInt(u"rodzaj"_s) != 87)
                                               return;
                                           const int warehouse = chooseWarehouse(u"Wybierz magazyn"_s);
                                           if (warehouse <= 0)
                                               return;
                                           const TOrdersCopy::TCopied copied =
                                               TOrdersCopy::OfferToSupplierOrder(guid, warehouse);
                                           refreshChanged(copied.GUID.isEmpty() ? guid : copied.GUID);
                                       });
    menu->addSeparator();
    ActionKlonujZSelekcja = command(u"Klonowanie z selekcją pozycji"_s, "ActionKlonujZSelekcja", QKeySequence(), [this] {
        const QString guid = currentGuid();
        if (guid.isEmpty())
            return;
        // Only a yes or no comes back, no guid of a copy, so the list is refreshed without an
        // order to stand on.
        if (ExecuteCloneSelectedPositions(guid, m_module->CurrentInt(u"rodzaj"_s))) {
            refreshChanged();
            GL->setFocus();
        }
    });
    ActionPrzepnijPozycje = command(u"Przesunięcie pozycji pomiędzy zamówieniami"_s, "ActionPrzepnijPozycje",
                                    QKeySequence(), [this] {
                                        const QString guid = currentGuid();
                                        if (!guid.isEmpty() && ExecutePrzepinaniePozycjiZM(guid))
                                            refreshChanged(guid);
                                    });
    // Each action offered for the orders it converts.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        // Worked out at each opening of the submenu, for the row current then; without an order
        // the kind read here counts for nothing, as any switches the entries off.
        const bool any = !currentGuid().isEmpty();
        const int kind = m_module->CurrentInt(u"rodzaj"_s);
        ActionKopiowanieZM->setEnabled(any);
        ActionKlonujDoRodzaju->setEnabled(any);
        ActionKlonujZSelekcja->setEnabled(any);
        ActionPrzepnijPozycje->setEnabled(any);
        ActionKlonujZMOOjakoZMZP->setEnabled(any && TOrdersCopy::ConversionKind(TOrdersCopy::cvAsJobOrder, kind) != 0);
        ActionKlonujZMOOjakoZMDD->setEnabled(any && TOrdersCopy::ConversionKind(TOrdersCopy::cvAsSupplierOrder, kind) != 0);
        ActionKlonujZMOOjakoZMIM->setEnabled(any && TOrdersCopy::ConversionKind(TOrdersCopy::cvAsImportOrder, kind) != 0);
        ActionKlonujZMOF->setEnabled(any && TOrdersCopy::ConversionKind(TOrdersCopy::cvAsOffer, kind) != 0);
        // Visibility follows kind and status, enabling only the kind. With no current order the
        // entry is judged as an offer (87) of status 0, so it may be shown, but disabled.
        ActionKreujZamZOferty->setVisible(
            TOrdersCopy::OrderFromOfferOffered(any ? kind : 87, any ? m_module->CurrentInt(u"status"_s) : 0));
        ActionKreujZamZOferty->setEnabled(any && kind == 87);
        ActionZmienOferteNaZamDD->setEnabled(any && kind == 87);
    });
}
