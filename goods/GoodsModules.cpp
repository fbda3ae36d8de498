/*
 * Ties the goods part into the program in one pass: module classes by name, places, and the
 * handlers through which other code reaches goods windows. The handlers let the counterparty
 * register show offers and turnover, and the goods' logic ask questions, without either of them
 * naming the window code directly.
 */
#include "goods/GoodsModules.h"

#include "goods/D_CenyRabaty.h"
#include "goods/D_Stan.h"
#include "goods/D_Towary.h"
#include "goods/D_Zestawienia.h"
#include "goods/places/DiscountPlaces.h"
#include "goods/places/GoodsGroups.h"
#include "goods/places/GoodsRegisterPlace.h"
#include "goods/places/PriceWindowPlaces.h"

#include "goods/windows/EOfertyDlg.h"
#include "goods/zestawienia/DBPlacesZObrotyTowaru.h"
#include "goods/zestawienia/KontrahTurnoverView.h"

#include "appmodules/ModuleClasses.h"
#include "dialogs/EDBChoice.h"
#include "dialogs/EYesNoAll.h"
#include "kontrah/KontrahServices.h"

void RegisterGoodsModules()
{
    RegisterModuleClass<TDZestawienia>(QStringLiteral("TDZestawienia"));
    RegisterModuleClass<TDStan>(QStringLiteral("TDStan"));
    RegisterModuleClass<TDTowary>(QStringLiteral("TDTowary"));
    RegisterModuleClass<TDCenyRabaty>(QStringLiteral("TDCenyRabaty"));
    AddGoodsPlaceRegistrations();
    AddGoodsGroupsRegistration();
    AddDiscountPlaceRegistrations();
    AddPriceWindowPlaceRegistrations();
    AddTurnoverPlaceRegistrations();
    // The counterparty register opens a counterparty's offers here.
    SetKontrahOffersPresenter([](const QString &KontrGUID) { return ShowOfertyDlg(QString(), KontrGUID); });
    SetKontrahTurnoverViewFactory(MakeKontrahGoodsTurnoverView);
    // The dialogs the goods' logic asks through.
    TDCenyRabaty::YesNoAllDialog() = [](const QString &Caption, const QString &Question, int Answer) {
        std::unique_ptr<TEYesNoAll> dlg =
            CreateYesNoAll(ynaYes | ynaNo | ynaYesToAll | ynaNoToAll, Caption, QString());
        dlg->Answer = Answer;
        dlg->Ask(Question);
        return dlg->Answer;
    };
    TDTowary::ChooseCheckedRows() = [](const QString &Caption, TPersistentDataSetShell *Shell) {
        return ExecuteDBChoiceChecked(Caption, Shell, 700, 450);
    };
}
