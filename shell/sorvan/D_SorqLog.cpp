#include "sorvan/D_SorqLog.h"

#include "appmodules/ModuleClasses.h"

TDSorqLog::TDSorqLog(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DSorqLog")); }

TDSorqLog *DSorqLog() { return ModuleReference<TDSorqLog>(QStringLiteral("DSorqLog")); }
