#pragma once
// The goods register's place as the other goods windows reach it: the goods
// choice of the discounts editor, the stock and turnover frames' "go to the
// goods" and the offers dialog. The register's windows library makes the
// place and installs it as TGoodsRegisterPlaceBase with Services::Install
// (goods/register/windows/GoodsRegisterPlace.h); the windows below it read
// it without linking the register.

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

inline constexpr int GoodsRegisterSysId = 1100;

// The goods register's place kind: a type of its own so that the registry
// holds this one place, not any dictionary's.
class TGoodsRegisterPlaceBase : public TDBPlacesSlowniki {
public:
    using TDBPlacesSlowniki::TDBPlacesSlowniki;
};

// The place (nullptr when it is not registered).
TDBPlacesSlowniki *GoodsRegisterPlace();
