#include "settlements/SettlementsModules.h"

#include "settlements/D_KasaBank.h"
#include "settlements/D_Rozlicz.h"
#include "settlements/D_Rozrachunki.h"

#include "appmodules/ModuleClasses.h"

void RegisterSettlementsModules()
{
    RegisterModuleClass<TDRozlicz>(QStringLiteral("TDRozlicz"));
    RegisterModuleClass<TDKasaBank>(QStringLiteral("TDKasaBank"));
    RegisterModuleClass<TDRozrachunki>(QStringLiteral("TDRozrachunki"));
}
