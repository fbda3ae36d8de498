#include "dictionaries/DictionariesModules.h"

#include "dictionaries/D_Area_Nodes.h"
#include "dictionaries/calendar/D_Kalendarz.h"
#include "dictionaries/slownpierw/D_SlownPierw.h"
#include "dictionaries/D_Slowniki.h"
#include "dictionaries/currencies/D_Waluty.h"

#include "dictionaries/DBPlacesSlowniki.h"
#include "dictionaries/mail/DBPlacesMailContents.h"
#include "dictionaries/erp/DBPlacesErp.h"
#include "dictionaries/keywords/FilterKeyWords.h"
#include "dictionaries/kategorie/EKategorieGUI.h"
#include "dictionaries/slownpierw/DBPlacesSlownikiPierw.h"

#include "appmodules/ModuleClasses.h"

void RegisterDictionariesModules()
{
    RegisterModuleClass<TDWaluty>(QStringLiteral("TDWaluty"));
    RegisterModuleClass<TDSlowniki>(QStringLiteral("TDSlowniki"));
    RegisterModuleClass<TDSlownPierw>(QStringLiteral("TDSlownPierw"));
    RegisterModuleClass<TDKalendarz>(QStringLiteral("TDKalendarz"));
    RegisterModuleClass<TDArea_Nodes>(QStringLiteral("TDArea_Nodes"));
    // The categories service shows its dialog from the windows of this area.
    SetDefaultKategorieDialogRunner(ExecuteKategorieDialog);
    // The places of the primary dictionaries and category columns join the
    // dictionary places' registration.
    AddFilterKeyWordsRegistration();
    AddSlownPierwPlaceRegistrations();
    AddDictionaryPlaceRegistrations();
    AddMailContentsPlaceRegistration();
    AddErpPlaceRegistrations();
}
