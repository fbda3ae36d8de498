#include "startup/PartiesModules.h"

#include "commaddr/D_Kontakty.h"
#include "commaddr/D_PimAdr.h"
#include "counterparties/D_Kontrahent.h"
#include "persons/D_GUI_HR.h"
#include "persons/D_GrupyHR.h"
#include "persons/D_HR.h"
#include "persons/D_SlownikiHR.h"
#include "geo/GeoMapServices.h"
#include "places/DBPlacesBranze.h"

#include "appmodules/ModuleClasses.h"

#include <memory>

void RegisterPartiesModules()
{
    RegisterModuleClass<TDSlownikiHR>(QStringLiteral("TDSlownikiHR"));
    RegisterModuleClass<TDKontrahent>(QStringLiteral("TDKontrahent"));
    RegisterModuleClass<TDPimAdr>(QStringLiteral("TDPimAdr"));
    RegisterModuleClass<TDKontakty>(QStringLiteral("TDKontakty"));
    RegisterModuleClass<TDHR>(QStringLiteral("TDHR"));
    RegisterModuleClass<TDGrupyHR>(QStringLiteral("TDGrupyHR"));
    RegisterModuleClass<TDGUI_HR>(QStringLiteral("TDGUI_HR"));
    // The map services of addresses, read by the file's bare name at start
    // and kept until the program ends.
    static const std::unique_ptr<TGeoMemIniFile> mapServices =
        std::make_unique<TGeoMemIniFile>(QStringLiteral("Geowww.Ini"));
    SetMapServices(mapServices.get());
    // The counterparty and branches places join the dictionary places' registration.
    AddPartiesPlaceRegistrations();
}
