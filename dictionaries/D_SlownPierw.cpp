/*
 * The accessor asks for DSlownPierw, the object name given in the constructor.
 */
#include "dictionaries/D_SlownPierw.h"

#include "appmodules/ModuleClasses.h"

TDSlownPierw::TDSlownPierw(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DSlownPierw")); }

TDSlownPierw *DSlownPierw() { return ModuleReference<TDSlownPierw>(QStringLiteral("DSlownPierw")); }
