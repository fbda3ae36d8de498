#include "goods/prices/windows/GoodsPricesWindows.h"

#include "goods/prices/D_CenyRabaty.h"
#include "goods/prices/windows/DiscountPlaces.h"
#include "goods/prices/windows/PriceWindowPlaces.h"

#include "dialogs/EYesNoAll.h"
#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

void RegisterGoodsPricesWindows()
{
    AddDiscountPlaceRegistrations();
    AddPriceWindowPlaceRegistrations();
    // The price classes dictionary's place (5515) offers the classes.
    TDCenyRabaty::PriceClassChoice() = [](const QString &Caption) {
        TDBPlacesSlowniki *place = PlaceSlowniki(5515);
        return place && place->GUI_ChoiceList(Caption, Variant(), Variant(), true);
    };
    TDCenyRabaty::YesNoAllDialog() = [](const QString &Caption, const QString &Question, int Answer) {
        std::unique_ptr<TEYesNoAll> dlg =
            CreateYesNoAll(ynaYes | ynaNo | ynaYesToAll | ynaNoToAll, Caption, QString());
        dlg->Answer = Answer;
        dlg->Ask(Question);
        return dlg->Answer;
    };
}
