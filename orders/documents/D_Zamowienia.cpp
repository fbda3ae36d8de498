#include "orders/documents/D_Zamowienia.h"

#include "appmodules/ModuleClasses.h"

TDZamowienia::TDZamowienia(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DZamowienia")); }

TDZamowienia *DZamowienia() { return ModuleReference<TDZamowienia>(QStringLiteral("DZamowienia")); }
