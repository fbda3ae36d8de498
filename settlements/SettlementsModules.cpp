/*
 * Registers two settlements module classes by name; TDKasaBank is registered apart, by
 * RegisterSettlementsCashModules.
 */
#include "settlements/SettlementsModules.h"

#include "settlements/D_Rozlicz.h"
#include "settlements/D_Rozrachunki.h"

#include "appmodules/ModuleClasses.h"

void RegisterSettlementsModules()
{
    RegisterModuleClass<TDRozlicz>(QStringLiteral("TDRozlicz"));
    RegisterModuleClass<TDRozrachunki>(QStringLiteral("TDRozrachunki"));
}
