/*
 * Connects the tax windows to the rest of the program for as long as the module lives. The
 * constructor makes the places and enters a function for each node number in the dispatcher's
 * shared map; the destructor takes these entries out and releases the places. The functions look
 * their place up when the node is opened and capture no pointer, so a place that was not made or
 * is already released leaves the node without effect.
 */
#include "tax/windows/D_GUI_Zelto_eDekl.h"

#include "tax/windows/DBPlacesEDeklPodmioty.h"
#include "tax/windows/DBPlacesUS.h"
#include "tax/windows/JpkPlaces.h"
#include "tax/windows/declarations/DBPlacesEDekl.h"
#include "tax/windows/definitions/DBPlacesDefDekl.h"
#include "tax/windows/registers/FDBC_Rejestry_Deklaracje.h"
#include "trade/documents/D_Operacje.h"
#include "tax/D_eDeklaracje.h"

#include "appmodules/ModuleClasses.h"
#include "mainwin/PlaceDispatcher.h"
#include "connection/ConnectSupport.h"

TDGUI_Zelto_eDekl::TDGUI_Zelto_eDekl(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("DGUI_Zelto_eDekl"));
    // The tax offices' place works on the program's connection.
    if (IConnectSupport *connect = ConnectSupport(); connect && connect->GetConnection()) {
        RegisterPlaceUS(connect->GetConnection());
        RegisterPlacesEDekl(connect->GetConnection());
    }
    // Node 5017 opens the register's browse window.
    TPlaceDispatcher::PlaceActions()[TDBPlacesUS::PlaceSysId] = [] {
        if (TDBPlacesUS *place = PlaceUS())
            place->GUI_Browse();
    };
    // Node 44044 opens the declaration entities over the declarations' module.
    RegisterPlaceEDeklPodmioty(DeDeklaracje());
    TPlaceDispatcher::PlaceActions()[TDBPlacesEDeklPodmioty::PlaceSysId] = [] {
        if (TDBPlacesEDeklPodmioty *place = PlaceEDeklPodmioty())
            place->GUI_Browse();
    };
    RegisterJpkPlaces();
    // Nodes 44020 and 44013 open the VAT-UE and JPK_V7 registers.
    TPlaceDispatcher::PlaceActions()[TDBPlacesEDekl::VatUeSysId] = [] {
        if (TDBPlacesEDekl *place = PlaceEDeklVatUe())
            place->GUI_Browse();
    };
    TPlaceDispatcher::PlaceActions()[TDBPlacesEDekl::JpkV7SysId] = [] {
        if (TDBPlacesEDekl *place = PlaceEDeklJpkV7())
            place->GUI_Browse();
    };
    // Node 44015 opens the VAT-27 register.
    TPlaceDispatcher::PlaceActions()[TDBPlacesEDekl::Vat27SysId] = [] {
        if (TDBPlacesEDekl *place = PlaceEDeklVat27())
            place->GUI_Browse();
    };
    // Nodes 44016 and 44021 open the VAT-27 and VAT-UE definitions.
    RegisterPlacesDefDekl(DeDeklaracje());
    TPlaceDispatcher::PlaceActions()[TDBPlacesDefDekl::Vat27SysId] = [] {
        if (TDBPlacesDefDekl *place = PlaceDefVat27())
            place->GUI_Browse();
    };
    TPlaceDispatcher::PlaceActions()[TDBPlacesDefDekl::VatUeSysId] = [] {
        if (TDBPlacesDefDekl *place = PlaceDefVatUe())
            place->GUI_Browse();
    };
    // Node 2029 opens a VAT register; the trade register's VAT commands
    // open the sales or purchase registers in the same window.
    TPlaceDispatcher::PlaceActions()[TFDBC_Rejestry_Deklaracje::WindowKey] = [] { ShowVatRegisters(); };
    // The trade module calls this function variable and needs no knowledge of the tax windows. Its
    // filters are translated by VatRegisterFilterOf before the register opens.
    TDOperacje::VatRegisterWindow() = [](bool Sales, TFilterConteners *Filters) {
        ShowSideVatRegister(Sales, VatRegisterFilterOf(Filters));
    };
}

TDGUI_Zelto_eDekl::~TDGUI_Zelto_eDekl()
{
    ReleaseJpkPlaces();
    TPlaceDispatcher::PlaceActions().erase(TFDBC_Rejestry_Deklaracje::WindowKey);
    // The variable belongs to TDOperacje and outlives this module, so it is emptied here;
    // otherwise trade commands would still open the registers.
    TDOperacje::VatRegisterWindow() = nullptr;
    TPlaceDispatcher::PlaceActions().erase(TDBPlacesEDekl::VatUeSysId);
    TPlaceDispatcher::PlaceActions().erase(TDBPlacesEDekl::JpkV7SysId);
    TPlaceDispatcher::PlaceActions().erase(TDBPlacesEDekl::Vat27SysId);
    TPlaceDispatcher::PlaceActions().erase(TDBPlacesDefDekl::Vat27SysId);
    TPlaceDispatcher::PlaceActions().erase(TDBPlacesDefDekl::VatUeSysId);
    // The definitions' and declarations' nodes are out of the map by now, so no node leads to
    // these places while they are released. The offices and the entities below follow the same
    // order.
    ReleasePlacesDefDekl();
    ReleasePlacesEDekl();
    TPlaceDispatcher::PlaceActions().erase(TDBPlacesUS::PlaceSysId);
    TPlaceDispatcher::PlaceActions().erase(TDBPlacesEDeklPodmioty::PlaceSysId);
    ReleasePlaceEDeklPodmioty();
    // Resetting an empty pointer does nothing, so this also suits a run in which the offices'
    // place was never made.
    ReleasePlaceUS();
}

// The name has to match the object name set in the constructor.
TDGUI_Zelto_eDekl *DGUI_Zelto_eDekl() { return ModuleReference<TDGUI_Zelto_eDekl>(QStringLiteral("DGUI_Zelto_eDekl")); }
