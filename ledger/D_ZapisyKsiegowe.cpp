#include "ledger/D_ZapisyKsiegowe.h"

#include "appmodules/ModuleClasses.h"

TDZapisyKsiegowe::TDZapisyKsiegowe(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DZapisyKsiegowe")); }

TDZapisyKsiegowe *DZapisyKsiegowe() { return ModuleReference<TDZapisyKsiegowe>(QStringLiteral("DZapisyKsiegowe")); }
