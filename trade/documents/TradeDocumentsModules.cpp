#include "trade/documents/TradeDocumentsModules.h"

#include "trade/documents/ContractNumbering.h"
#include "trade/documents/D_98_Decl.h"
#include "trade/documents/D_Operacje.h"
#include "trade/documents/NumDokSupport.h"
#include "trade/documents/OPNGInfo.h"
#include "trade/documents/OperKinds.h"

#include "goods/prices/PriceFlags.h"

#include "appmodules/ModuleClasses.h"

namespace {
// The price roads read the decimals of foreign prices and the fiscal printer
// from the document settings, as loaded at the latest session refresh.
class TOPNGPriceSettings : public IPriceDocumentSettings {
public:
    int CurrencyPricePrecision() const override { return OPNGInfo().CenyPrecisionWalutowe; }
    bool FiscalPrinter() const override { return OPNGInfo().DrukarkaFiskalna; }
};
}   // namespace

void RegisterTradeDocumentsModules()
{
    RegisterModuleClass<TD98_Decl>(QStringLiteral("TD98_Decl"));
    RegisterModuleClass<TDOperacje>(QStringLiteral("TDOperacje"));
    // The application module reloads the document settings on every session refresh.
    Services::Install<ITradeSettings>(std::shared_ptr<ITradeSettings>(&OPNGInfo(), [](ITradeSettings *) {}));
    Services::Install<IPriceDocumentSettings>(std::make_shared<TOPNGPriceSettings>());
    // The areas below read every kind from the trade core's table.
    Services::Install<IDocumentKinds>(std::make_shared<TOperKindsDocumentKinds>());
    // Documents get their numbers from one numbering service for the run.
    Services::Install<INumDokSupport>(std::make_shared<TNumDokSupport>());
    // The counterparties' contract numbers come from the kinds' numbering.
    Services::Install<IKindNumbering>(std::make_shared<TContractNumbering>());
}
