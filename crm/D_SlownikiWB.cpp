/*
 * The name DSlownikiWB set on construction is the one the accessor asks for.
 */
#include "crm/D_SlownikiWB.h"

#include "appmodules/ModuleClasses.h"

TDSlownikiWB::TDSlownikiWB(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DSlownikiWB")); }

TDSlownikiWB *DSlownikiWB() { return ModuleReference<TDSlownikiWB>(QStringLiteral("DSlownikiWB")); }
