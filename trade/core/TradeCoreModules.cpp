#include "trade/core/TradeCoreModules.h"

#include "trade/core/ContractNumbering.h"
#include "trade/core/D_98_Decl.h"
#include "trade/core/D_Operacje.h"
#include "trade/core/D_Sprzedaz.h"
#include "trade/core/NumDokSupport.h"
#include "trade/core/OPNGInfo.h"
#include "trade/core/OperKinds.h"

#include "appmodules/ModuleClasses.h"

void RegisterTradeCoreModules()
{
    RegisterModuleClass<TD98_Decl>(QStringLiteral("TD98_Decl"));
    RegisterModuleClass<TDOperacje>(QStringLiteral("TDOperacje"));
    RegisterModuleClass<TDSprzedaz>(QStringLiteral("TDSprzedaz"));
    // The application module reloads the document settings on every session refresh.
    AreaServices().TradeSettings = &OPNGInfo();
    // The areas below read every kind from the trade core's table.
    SetDocumentKinds(std::make_shared<TOperKindsDocumentKinds>());
    // Documents get their numbers from one numbering service for the run.
    SetNumDokSupport(std::make_shared<TNumDokSupport>());
    // The counterparties' contract numbers come from the kinds' numbering.
    SetKindNumbering(std::make_shared<TContractNumbering>());
}
