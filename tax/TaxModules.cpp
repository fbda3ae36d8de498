/*
 * Ties each module class to a string spelling its C++ class name; the string is written by hand
 * and does not follow a renamed class.
 */
#include "tax/TaxModules.h"

#include "tax/D_JPK.h"
#include "tax/D_Rejestry_Deklaracje.h"
#include "tax/D_eDeklaracje.h"
#include "tax/forms/BusinessResults.h"

#include "appmodules/ModuleClasses.h"

void RegisterTaxModules()
{
    RegisterModuleClass<TDJPK>(QStringLiteral("TDJPK"));
    RegisterModuleClass<TDRejestry_Deklaracje>(QStringLiteral("TDRejestry_Deklaracje"));
    RegisterModuleClass<TDeDeklaracje>(QStringLiteral("TDeDeklaracje"));
    RegisterModuleClass<TDBusinessResults>(QStringLiteral("TDBusinessResults"));
}
