/*
 * Hands both contact data module classes to the registry under the text names they are later made
 * by.
 */
#include "parties/commaddr/PartiesCommaddrModules.h"

#include "parties/commaddr/D_Kontakty.h"
#include "parties/commaddr/D_PimAdr.h"

#include "appmodules/ModuleClasses.h"

void RegisterPartiesCommaddrModules()
{
    RegisterModuleClass<TDPimAdr>(QStringLiteral("TDPimAdr"));
    RegisterModuleClass<TDKontakty>(QStringLiteral("TDKontakty"));
}
