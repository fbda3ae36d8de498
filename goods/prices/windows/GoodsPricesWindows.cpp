/*
 * Connects the prices module to its windows: one call adds the place registrations of the
 * discounts and of the price components, then installs the object that answers the module's
 * questions through IPriceWindows.
 */
#include "goods/prices/windows/GoodsPricesWindows.h"

#include "goods/prices/D_CenyRabaty.h"
#include "goods/prices/PriceWindows.h"
#include "goods/prices/windows/DiscountPlaces.h"
#include "goods/prices/windows/PriceWindowPlaces.h"

#include "dialogs/EYesNoAll.h"
#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include <memory>

namespace {

// The price classes' dictionary place (5515) offers the classes; the
// yes/no/all dialog asks.
class TPriceDialogs : public IPriceWindows {
public:
    int YesNoAll(const QString &Caption, const QString &Question, int Answer) override
    {
        std::unique_ptr<TEYesNoAll> dlg = CreateYesNoAll(ynaYes | ynaNo | ynaYesToAll | ynaNoToAll, Caption, QString());
        dlg->Answer = Answer;
        dlg->Ask(Question);
        return dlg->Answer;
    }
    bool ChoosePriceClasses(const QString &Caption) override
    {
        // A null place gives false, the same answer as a choice that was not confirmed, so a
        // caller cannot tell the two apart.
        TDBPlacesSlowniki *place = PlaceSlowniki(5515);
        return place && place->GUI_ChoiceList(Caption, Variant(), Variant(), true);
    }
};

}   // namespace

void RegisterGoodsPricesWindows()
{
    AddDiscountPlaceRegistrations();
    AddPriceWindowPlaceRegistrations();
    Services::Install<IPriceWindows>(std::make_shared<TPriceDialogs>());
}
