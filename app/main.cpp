// tarnik: the areas register their module classes, then the program body
// (in the application shell) runs.
#include "body/ProgramBody.h"
#include "crm/CrmModules.h"
#include "devices/DevicesModules.h"
#include "dictionaries/register/DictionariesModules.h"
#include "dictionaries/register/windows/DictionariesWindows.h"
#include "fixed_assets/FixedAssetsModules.h"
#include "goods/delta/windows/GoodsDeltaWindows.h"
#include "goods/prices/GoodsPricesModules.h"
#include "goods/prices/windows/GoodsPricesWindows.h"
#include "goods/register/windows/GoodsRegisterWindows.h"
#include "goods/stan/GoodsStanModules.h"
#include "goods/towary/GoodsTowaryModules.h"
#include "goods/towary/windows/GoodsTowaryWindows.h"
#include "goods/zestawienia/GoodsZestawieniaModules.h"
#include "goods/zestawienia/windows/GoodsZestawieniaWindows.h"
#include "ledger/LedgerModules.h"
#include "parties/commaddr/PartiesCommaddrModules.h"
#include "parties/geo/PartiesGeoModules.h"
#include "parties/kontrah/PartiesKontrahModules.h"
#include "parties/persons/PartiesPersonsModules.h"
#include "parties/registers/windows/PartiesRegistersWindows.h"
#include "orders/documents/OrdersDocumentsModules.h"
#include "orders/editors/OrdersEditorsModules.h"
#include "orders/editors/windows/OrdersEditorsWindows.h"
#include "orders/realisation/OrderRealisation.h"
#include "orders/register/OrdersRegisterModules.h"
#include "orders/notebook/windows/F_DBCNotatnikZam.h"
#include "orders/register/windows/F_DBCZamowienia.h"
#include "orders/turnover/windows/F_DBCZObrotyZamowien.h"
#include "printing/PrintingModules.h"
#include "production/ProductionModules.h"
#include "settlements/SettlementsModules.h"
#include "settlements/cash/CashModules.h"
#include "settlements/cash/windows/CashWindows.h"
#include "settlements/receivables/windows/ReceivablesWindows.h"
#include "settlements/statements/windows/StatementsWindows.h"
#include "settlements/transfers/windows/TransfersWindows.h"
#include "settlements/windows/SettlementsWindows.h"
#include "tax/TaxModules.h"
#include "tax/windows/TaxWindows.h"
#include "trade/documents/TradeDocumentsModules.h"
#include "trade/documents/windows/TradeDocumentsWindows.h"
#include "trade/sales/TradeSalesModules.h"
#include "trade/editors/TradeEditorsModules.h"
#include "trade/editors/windows/TradeEditorsWindows.h"
#include "trade/registers/windows/TradeRegistersModules.h"
#include "trade/profit/windows/TradeProfitWindows.h"

// Runs one registration call after another on the main thread, then hands the command line to the
// program body and returns its result as the exit code. The calls take no arguments and return
// nothing that is looked at here, so whatever they set up reaches the body through state kept
// outside main. Plain calls run in the order written, which initialisers of globals in separate
// source files would not promise. An exception that escapes a registration ends the process before
// the body starts.
int main(int argc, char **argv)
{
    // In the order of the areas; each only names its classes.
    RegisterDictionariesModules();
    // Where an area has both a Modules and a Windows call, the Modules call comes first; a new
    // pair should keep to that.
    RegisterDictionariesWindows();
    RegisterPartiesPersonsModules();
    RegisterPartiesKontrahModules();
    RegisterPartiesCommaddrModules();
    RegisterPartiesGeoModules();
    // This area has a Windows call alone, so there is no Modules call to pair it with.
    RegisterPartiesRegistersWindows();
    RegisterGoodsTowaryModules();
    RegisterGoodsTowaryWindows();
    RegisterGoodsPricesModules();
    RegisterGoodsPricesWindows();
    RegisterGoodsStanModules();
    RegisterGoodsZestawieniaModules();
    RegisterGoodsZestawieniaWindows();
    RegisterGoodsDeltaWindows();
    RegisterGoodsRegisterWindows();
    RegisterTradeDocumentsModules();
    RegisterTradeDocumentsWindows();
    RegisterTradeSalesModules();
    RegisterTradeEditorsModules();
    RegisterTradeEditorsWindows();
    // Despite its name, this one comes with a header from a windows folder, so look there and not
    // beside the other Modules headers.
    RegisterTradeRegistersModules();
    RegisterTradeProfitWindows();
    RegisterPrintingModules();
    RegisterOrdersDocumentsModules();
    RegisterOrdersEditorsModules();
    RegisterOrdersEditorsWindows();
    // No included header carries this function's name; the orders realisation header is
    // OrderRealisation.h.
    RegisterOrdersRealisationModules();
    RegisterOrdersRegisterModules();
    // For this call and the next two, the included headers are named after single windows
    // (F_DBC...), not after the area as elsewhere.
    RegisterOrdersRegisterWindows();
    RegisterOrdersTurnoverWindows();
    RegisterOrdersNotebookWindows();
    RegisterSettlementsModules();
    RegisterSettlementsWindows();
    RegisterSettlementsCashModules();
    RegisterSettlementsCashWindows();
    RegisterSettlementsReceivablesWindows();
    RegisterSettlementsStatementsWindows();
    RegisterSettlementsTransfersWindows();
    RegisterLedgerModules();
    RegisterTaxModules();
    RegisterTaxWindows();
    RegisterFixedAssetsModules();
    RegisterCrmModules();
    RegisterProductionModules();
    RegisterDevicesModules();
    // Must stay last: a registration placed after it would never run, and one placed before it is
    // done by the time the body begins. The arguments arrive here as main received them, since no
    // registration is given them.
    return RunProgram(argc, argv);
}
