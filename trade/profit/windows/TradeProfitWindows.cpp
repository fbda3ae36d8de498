/*
 * Ties the dispatcher's place 2030 to the profit statement, opened in its own window.
 */
#include "trade/profit/windows/TradeProfitWindows.h"

#include "trade/profit/windows/F_SprzedZysk.h"

#include "mainwin/PlaceDispatcher.h"

void RegisterTradeProfitWindows()
{
    TPlaceDispatcher::PlaceActions()[TFSprzedZysk::PlaceId] = [] { TFSprzedZysk::ShowStatement(); };
}
