/*
 * Starts the trade module once a database connection exists and undoes this in reverse order on
 * destruction. The service object goes in first, then the two groups of places and the settlement
 * hook, and last the broadcast that makes the listeners read their settings again.
 */
#include "trade/registers/windows/D_GUI_Zelto.h"

#include "trade/registers/TradeModule.h"
#include "trade/registers/windows/DBPlacesSprzedaz.h"
#include "trade/places/windows/DBPlacesRozrachunki.h"
#include "trade/places/windows/TradeServicePlaces.h"

#include "appmodules/ModuleClasses.h"
#include "bases/Places.h"
#include "connection/ConnectSupport.h"

TDGUI_Zelto::TDGUI_Zelto(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("DGUI_Zelto"));
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        return;
    Services::Install<IM_Zelto>(std::make_shared<TM_Zelto>(work));
    // The destructor takes down nothing unless this is set.
    m_installed = true;
    InstallTradeDocumentPlaces();
    InstallTradeServicePlaces();
    // A settlement row of a trade document is edited by the trade documents' place.
    TDBPlacesRozrachunki::EditTradeDocument = [](const Variant &Key) {
        // The place is looked up at call time, so a missing one gives false.
        return DBPlacesSprzedaz() && DBPlacesSprzedaz()->GUI_Edit(Key, pemEdit, Variant(), 0);
    };
    LoadProductFeeSwitch();
    Places().Broadcast(this, PlacesUpdateRegSettings);
}

TDGUI_Zelto::~TDGUI_Zelto()
{
    if (!m_installed)
        return;
    TDBPlacesRozrachunki::EditTradeDocument = nullptr;
    RemoveTradeServicePlaces();
    RemoveTradeDocumentPlaces();
    Services::Install<IM_Zelto>(nullptr);
}

TDGUI_Zelto *DGUI_Zelto() { return ModuleReference<TDGUI_Zelto>(QStringLiteral("DGUI_Zelto")); }
