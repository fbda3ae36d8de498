#include "trade/registers/windows/TradeRegistersModules.h"

#include "trade/registers/windows/D_GUI_Zelto.h"
#include "trade/registers/windows/D_GUI_Zelto_Operacje.h"
#include "trade/registers/windows/FRKontrahNaleznosci.h"
#include "trade/registers/windows/NewDocumentPlaces.h"
#include "trade/registers/windows/StoredDocumentOpening.h"

#include "appmodules/ModuleClasses.h"

void RegisterTradeRegistersModules()
{
    RegisterModuleClass<TDGUI_Zelto_Operacje>(QStringLiteral("TDGUI_Zelto_Operacje"));
    RegisterModuleClass<TDGUI_Zelto>(QStringLiteral("TDGUI_Zelto"));
    // The counterparty information shows the payer's open receivables.
    Services::Install<IKontrahInfoFrames>(std::make_shared<TTradeKontrahInfoFrames>());
    // The document nodes start a new document with the kind choice.
    AddNewDocumentPlaceRegistrations();
    // The goods turnover opens a row's document in its editor.
    AddStoredDocumentOpeningRegistrations();
}
