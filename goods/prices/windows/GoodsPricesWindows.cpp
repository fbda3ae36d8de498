#include "goods/prices/windows/GoodsPricesWindows.h"

#include "goods/prices/D_CenyRabaty.h"
#include "goods/prices/windows/DiscountPlaces.h"
#include "goods/prices/windows/PriceWindowPlaces.h"

#include "dialogs/EYesNoAll.h"

void RegisterGoodsPricesWindows()
{
    AddDiscountPlaceRegistrations();
    AddPriceWindowPlaceRegistrations();
    TDCenyRabaty::YesNoAllDialog() = [](const QString &Caption, const QString &Question, int Answer) {
        std::unique_ptr<TEYesNoAll> dlg =
            CreateYesNoAll(ynaYes | ynaNo | ynaYesToAll | ynaNoToAll, Caption, QString());
        dlg->Answer = Answer;
        dlg->Ask(Question);
        return dlg->Answer;
    };
}
