// The orders register's dispatcher commands (menu "Dane/Dyspozytor"): the
// order planning by districts, its unserved and overdue customers, and the
// trip planning. The list is read again after a planning wizard ran, since
// it may have made or changed orders.

#include "orders/register/windows/F_DBCZamowienia.h"

#include "orders/planning/windows/E_PlanowanieWyjazdow_Wizard.h"
#include "orders/planning/windows/E_PlanowanieZamowien_Wizard.h"

#include "core/Exceptions.h"
#include "services/ScreenApplication.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

void TFDBCZamowienia::buildPlanningCommands()
{
    QMenu *menu = MenuDane->addMenu(u"Dyspozytor"_s);
    menu->setObjectName(u"MenuDyspozytor"_s);
    const auto command = [this, menu](const QString &caption, const char *name, auto run) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, run] {
            try {
                run();
            } catch (const Exception &e) {
                ScreenError(e.Message());
            }
            refreshChanged();
        });
        return action;
    };
    ActionDyspozytorPlanowanie = command(u"Dyspozytor - planowanie"_s, "ActionDyspozytorPlanowanie",
                                         [] { ShowOrderPlanningWizard(QString()); });
    ActionDyspozytorZalegliPlanowanie =
        command(u"Dyspozytor - planowanie klienci nieobsłużeni"_s, "ActionDyspozytorZalegliPlanowanie",
                [] { ShowOrderPlanningWizard(TEplanowanieZamowienWizard::UnservedMode); });
    ActionDyspozytorPrzeterminowani =
        command(u"Dyspozytor - planowanie klientów przeterminowanych"_s, "ActionDyspozytorPrzeterminowani",
                [] { ShowOrderPlanningWizard(TEplanowanieZamowienWizard::OverdueMode); });
    ActionDyspozytorWyjazdy = command(u"Dyspozytor - wyjazdy"_s, "ActionDyspozytorWyjazdy",
                                      [] { ShowTripPlanningWizard(QString()); });
}
