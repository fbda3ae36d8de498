/*
 * Keeps one shared set of hooks, empty until something fills it.
 */
#include "goods/towary/GoodsWindowHooks.h"

TGoodsWindowHooks &GoodsWindowHooks()
{
    static TGoodsWindowHooks hooks;
    return hooks;
}
