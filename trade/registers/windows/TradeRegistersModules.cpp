#include "trade/registers/windows/TradeRegistersModules.h"

#include "trade/registers/windows/D_GUI_Zelto.h"
#include "trade/registers/windows/D_GUI_Zelto_Operacje.h"
#include "trade/registers/windows/FRKontrahNaleznosci.h"
#include "trade/registers/windows/NewDocumentPlaces.h"
#include "trade/registers/windows/StoredDocumentOpening.h"
#include "trade/documents/windows/FRodzajOperacjiDlg.h"
#include "trade/sales/D_Sprzedaz.h"
#include "trade/documents/INgPoCOM.h"

#include "appmodules/ModuleClasses.h"

void RegisterTradeRegistersModules()
{
    RegisterModuleClass<TDGUI_Zelto_Operacje>(QStringLiteral("TDGUI_Zelto_Operacje"));
    RegisterModuleClass<TDGUI_Zelto>(QStringLiteral("TDGUI_Zelto"));
    // The counterparty information shows the payer's open receivables.
    SetKontrahInfoFrames(std::make_shared<TTradeKontrahInfoFrames>());
    // The document nodes start a new document with the kind choice.
    AddNewDocumentPlaceRegistrations();
    // The goods turnover opens a row's document in its editor.
    AddStoredDocumentOpeningRegistrations();
    // A new document that asks for its kind asks it in the kind choice.
    TDSprzedaz::KindDialog() = [](TNgTransact &Params, TGroupSet Groups) {
        const int kind = ExecuteRodzajOperacjiDlg(Params, Groups, TKindSet());
        if (kind >= 0)
            Params.Rodzaj = kind;
        return kind;
    };
}
