/*
 * Sets the module's object name; the accessor asks ModuleReference for the same name.
 */
#include "ledger/D_DzienikZapisow.h"

#include "appmodules/ModuleClasses.h"

TDDzienikZapisow::TDDzienikZapisow(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DDzienikZapisow")); }

TDDzienikZapisow *DDzienikZapisow() { return ModuleReference<TDDzienikZapisow>(QStringLiteral("DDzienikZapisow")); }
