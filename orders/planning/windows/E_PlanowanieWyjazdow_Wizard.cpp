#include "orders/planning/windows/E_PlanowanieWyjazdow_Wizard.h"

#include "services/ScreenApplication.h"

using namespace Qt::StringLiterals;

bool ShowTripPlanningWizard(const QString &Text)
{
    Q_UNUSED(Text)
    ScreenInfo(u"Planowanie wyjazdów nie jest jeszcze dostępne w tej wersji programu."_s);
    return false;
}
