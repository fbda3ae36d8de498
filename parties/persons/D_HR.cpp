#include "persons/D_HR.h"

#include "appmodules/ModuleClasses.h"

TDHR::TDHR(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DHR")); }

TDHR *DHR() { return ModuleReference<TDHR>(QStringLiteral("DHR")); }
