#include "tax/D_eDeklaracje.h"

#include "appmodules/ModuleClasses.h"

TDeDeklaracje::TDeDeklaracje(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DeDeklaracje")); }

TDeDeklaracje *DeDeklaracje() { return ModuleReference<TDeDeklaracje>(QStringLiteral("DeDeklaracje")); }
