#include "goods/places/GoodsRegisterPlace.h"

#include "goods/D_Towary.h"
#include "goods/towary/ShellTowary.h"

#include "dictionaries/DBPlacesSlowniki.h"

#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"

#include <memory>

namespace {

constexpr int GoodsPlaceRow = 90;

std::shared_ptr<TDBPlacesSlowniki> &goodsPlace()
{
    static std::shared_ptr<TDBPlacesSlowniki> place;
    return place;
}

}   // namespace

TDBPlacesSlowniki *GoodsRegisterPlace() { return goodsPlace().get(); }

void RegisterGoodsRegisterPlace()
{
    TDTowary *module = DTowary();
    if (!module || !module->ShellTowary)
        return;
    goodsPlace() = CreatePlace<TDBPlacesSlowniki>(GoodsRegisterSysId, module->ShellTowary,
                                                  QStringLiteral("Kartoteka towarów i usług"), false);
    goodsPlace()->ReadOnly = true;
    TPlaceDispatcher::PlaceActions()[GoodsRegisterSysId] = [] {
        if (TDBPlacesSlowniki *place = GoodsRegisterPlace())
            place->GUI_Browse();
    };
}

void ReleaseGoodsRegisterPlace()
{
    TPlaceDispatcher::PlaceActions().erase(GoodsRegisterSysId);
    goodsPlace().reset();
}

void AddGoodsPlaceRegistrations()
{
    AddPlaceRegistration(GoodsPlaceRow, RegisterGoodsRegisterPlace, ReleaseGoodsRegisterPlace);
}
