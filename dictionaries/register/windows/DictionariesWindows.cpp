#include "dictionaries/register/windows/DictionariesWindows.h"

#include "dictionaries/slowniki/D_Slowniki.h"
#include "dictionaries/slowniki/DictionaryChoices.h"
#include "dictionaries/slownpierw/CatColShells.h"
#include "dictionaries/currencies/D_Waluty.h"
#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"
#include "dictionaries/currencies/windows/EWaluty.h"
#include "dictionaries/currencies/windows/LWalutyKursy.h"
#include "dictionaries/erp/windows/DBPlacesErp.h"
#include "dictionaries/kategorie/windows/EKategorieGUI.h"
#include "dictionaries/keywords/windows/FilterKeyWords.h"
#include "dictionaries/mail/windows/DBPlacesMailContents.h"
#include "dictionaries/slownpierw/windows/DBPlacesSlownikiPierw.h"
#include "dictionaries/register/windows/DictionaryPlaces.h"

#include "bases/Places.h"
#include "records/EEditRecord.h"

namespace {

// The choice of a dictionary's record through its place.
class TDictionaryPlaceChoices : public IDictionaryChoices {
public:
    bool Has(int SysId) override { return PlaceSlowniki(SysId) != nullptr; }
    bool Choose(int SysId, Variant &Key, const QString &Caption) override
    {
        TDBPlacesSlowniki *place = PlaceSlowniki(SysId);
        return place && place->GUI_Choice(Key, Caption);
    }
};

}   // namespace

void RegisterDictionariesWindows()
{
    Services::Install<IDictionaryChoices>(std::make_shared<TDictionaryPlaceChoices>());
    // The categories service shows its dialog from the windows of this area.
    SetDefaultKategorieDialogRunner(ExecuteKategorieDialog);
    TDSlowniki::DefaultEditRecord() = [](TPersistentDataSetShell *shell, const QString &title) {
        return ExecuteRecordEditorShell(shell, title, false);
    };
    TDWaluty::DefaultRateEditor() = [](TDWaluty *module) {
        return ExecuteRateEditor(module, Variant(), TEWaluty::ModeAppend);
    };
    TDWaluty::DefaultRateChoice() = [](int currency, TDateTime &day, double &rate, QString &number, TDWaluty *module) {
        return ChooseCurrencyRate(currency, day, rate, number, module) == ChooseRateChosen;
    };
    TShlKatColsName::ChangeBroadcast() = [](QObject *sender) { Places().Broadcast(sender, PlacesCatColChanged); };
    // The places of the primary dictionaries and category columns join the
    // dictionary places' registration.
    AddFilterKeyWordsRegistration();
    AddSlownPierwPlaceRegistrations();
    AddDictionaryPlaceRegistrations();
    AddMailContentsPlaceRegistration();
    AddErpPlaceRegistrations();
}
