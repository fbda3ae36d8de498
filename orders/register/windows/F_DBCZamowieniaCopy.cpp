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

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

void TFDBCZamowienia::buildCopyCommands()
{
    QMenu *menu = MenuDane->addMenu(u"Klonowanie"_s);
    menu->setObjectName(u"MenuKlonowanie"_s);
    const auto command = [this, menu](const QString &caption, const char *name, const QKeySequence &key, auto run) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        PopupMenuGrid->addAction(action);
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
    menu->addSeparator();
    ActionKlonujZSelekcja = command(u"Klonowanie z selekcją pozycji"_s, "ActionKlonujZSelekcja", QKeySequence(), [this] {
        const QString guid = currentGuid();
        if (guid.isEmpty())
            return;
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
    });
}
