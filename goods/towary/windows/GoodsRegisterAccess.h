#pragma once
// The goods register's place as the other goods windows reach it: the goods
// choice of the discounts editor, the stock and turnover frames' "go to the
// goods" and the offers dialog. The register's windows library makes the
// place and sets it here (goods/register/windows/GoodsRegisterPlace.h); the
// windows below it read it without linking the register.

#include <memory>

class TDBPlacesSlowniki;

inline constexpr int GoodsRegisterSysId = 1100;

// The place (nullptr when it is not registered).
TDBPlacesSlowniki *GoodsRegisterPlace();
// Set by the register's registration; nullptr takes it away.
void SetGoodsRegisterPlace(std::shared_ptr<TDBPlacesSlowniki> Place);
