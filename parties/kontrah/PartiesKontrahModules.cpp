/*
 * Ties TDKontrahent to its text name when called, not at static initialization.
 */
#include "parties/kontrah/PartiesKontrahModules.h"

#include "parties/kontrah/D_Kontrahent.h"

#include "appmodules/ModuleClasses.h"

void RegisterPartiesKontrahModules() { RegisterModuleClass<TDKontrahent>(QStringLiteral("TDKontrahent")); }
