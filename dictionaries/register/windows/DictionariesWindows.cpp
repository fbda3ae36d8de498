#include "dictionaries/register/windows/DictionariesWindows.h"

#include "dictionaries/slowniki/D_Slowniki.h"
#include "dictionaries/slowniki/DictionaryWindows.h"
#include "dictionaries/slownpierw/CatColShells.h"
#include "dictionaries/currencies/CurrencyWindows.h"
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

// The choice of a dictionary's record through its place, and the
// framework's record editor.
class TDictionaryPlaceWindows : public IDictionaryWindows {
public:
    bool Has(int SysId) override { return PlaceSlowniki(SysId) != nullptr; }
    bool Choose(int SysId, Variant &Key, const QString &Caption) override
    {
        TDBPlacesSlowniki *place = PlaceSlowniki(SysId);
        return place && place->GUI_Choice(Key, Caption);
    }
    bool EditRecord(TPersistentDataSetShell *Shell, const QString &Title) override
    {
        return ExecuteRecordEditorShell(Shell, Title, false);
    }
};

// The rate editor and the rates window.
class TCurrencyRateWindows : public ICurrencyWindows {
public:
    bool AddRate(TDWaluty *Module) override { return ExecuteRateEditor(Module, Variant(), TEWaluty::ModeAppend); }
    bool ChooseRate(int Currency, TDateTime &Day, double &Rate, QString &TableNumber, TDWaluty *Module) override
    {
        return ChooseCurrencyRate(Currency, Day, Rate, TableNumber, Module) == ChooseRateChosen;
    }
};

class TKategorieDialogWindows : public IKategorieWindows {
public:
    bool ShowDialog(TKategorieDialogRequest &Request) override { return ExecuteKategorieDialog(Request); }
};

// A change of the category columns' names goes to every place and window.
class TCatColChangesBroadcast : public ICatColChanges {
public:
    void ColumnsChanged(QObject *Sender) override { Places().Broadcast(Sender, PlacesCatColChanged); }
};

}   // namespace

void RegisterDictionariesWindows()
{
    Services::Install<IDictionaryWindows>(std::make_shared<TDictionaryPlaceWindows>());
    Services::Install<ICurrencyWindows>(std::make_shared<TCurrencyRateWindows>());
    // The categories service shows its dialog from the windows of this area.
    Services::Install<IKategorieWindows>(std::make_shared<TKategorieDialogWindows>());
    Services::Install<ICatColChanges>(std::make_shared<TCatColChangesBroadcast>());
    // The places of the primary dictionaries and category columns join the
    // dictionary places' registration.
    AddFilterKeyWordsRegistration();
    AddSlownPierwPlaceRegistrations();
    AddDictionaryPlaceRegistrations();
    AddMailContentsPlaceRegistration();
    AddErpPlaceRegistrations();
}
