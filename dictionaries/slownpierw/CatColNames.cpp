/*
 * Keeps one process-wide pointer to the category columns' names, null until SetCatColNames stores
 * one.
 */
#include "dictionaries/slownpierw/CatColNames.h"

namespace {

IDBPlacesKatColsName *&catColNames()
{
    static IDBPlacesKatColsName *names = nullptr;
    return names;
}

}   // namespace

IDBPlacesKatColsName *CatColNames() { return catColNames(); }

void SetCatColNames(IDBPlacesKatColsName *Names) { catColNames() = Names; }
