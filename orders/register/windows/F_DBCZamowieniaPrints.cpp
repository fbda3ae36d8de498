// The orders register's print entries: "Wydruki zamówień..." opens the print
// menu of the place's sys_menu rows and prints the chosen entry's scenario
// for the current order through the trade documents' presenter.

#include "orders/register/windows/F_DBCZamowienia.h"

#include "bases/F_DBChildTools.h"
#include "bases/PopupPresenterItems.h"
#include "bases/PrintMenu.h"

#include "connection/ConnectSupport.h"
#include "services/AppServices.h"
#include "services/PresentRep.h"
#include "services/ScreenApplication.h"

using namespace Qt::StringLiterals;

void TFDBCZamowienia::InitChild()
{
    TFDBChild::InitChild();
    PresenterItems->AddReport(u"Wydruki zamówień..."_s, u"Wydruki zdefiniowane dla zamówień"_s, PlacePrintsReport,
                              pkPrint | pkPreview, QString());
}

void TFDBCZamowienia::ExecuteReportById(int id, int kind, const Variant &params)
{
    if (id == PlacePrintsReport) {
        PrintFromPlaceMenu(kind);
        return;
    }
    TFDBChild::ExecuteReportById(id, kind, params);
}

bool TFDBCZamowienia::PrintFromPlaceMenu(int kind)
{
    const QString guid = currentGuid();
    if (guid.isEmpty()) {
        ScreenMessage(u"Nie wybrano zamówienia do wydruku."_s);
        return false;
    }
    if (!PrintMenu()->ShowPrintMenu(PlaceGUID, kind == pkPreviewKind ? 1 : 2))
        return false;
    IConnectSupport *work = ConnectSupport();
    const QString scenario =
        work ? ReadReportScenario(*work, PrintMenu()->ChosenEntry + SysMenuReportBase) : QString();
    if (scenario.isEmpty()) {
        ScreenMessage(u"Wybrana pozycja menu nie ma przypisanego scenariusza wydruku."_s);
        return false;
    }
    std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepDocuments);
    if (!presenter) {
        ScreenMessage(PresentRepMissingMessage);
        return false;
    }
    return presenter->PresentForGUID(scenario, guid, PrintKindToPresentMode(kind), Variant(), Variant(), QString());
}
