/*
 * Builds the module and looks it up; the object name and the lookup key are the same text.
 */
#include "orders/register/D_ZObrotyZamowien.h"

#include "appmodules/ModuleClasses.h"

TDZObrotyZamowien::TDZObrotyZamowien(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DZObrotyZamowien")); }

TDZObrotyZamowien *DZObrotyZamowien() { return ModuleReference<TDZObrotyZamowien>(QStringLiteral("DZObrotyZamowien")); }
