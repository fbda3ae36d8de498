#include "goods/towary/windows/GoodsRegisterAccess.h"

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

namespace {

std::shared_ptr<TDBPlacesSlowniki> &goodsRegisterPlace()
{
    static std::shared_ptr<TDBPlacesSlowniki> place;
    return place;
}

}   // namespace

TDBPlacesSlowniki *GoodsRegisterPlace() { return goodsRegisterPlace().get(); }

void SetGoodsRegisterPlace(std::shared_ptr<TDBPlacesSlowniki> Place) { goodsRegisterPlace() = std::move(Place); }
