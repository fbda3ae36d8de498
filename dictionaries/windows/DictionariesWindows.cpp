/*
 * Connects the dictionary modules to the windows that serve them. Each hook receives a function,
 * so a module can open an editor or send a broadcast through it without knowing the window code;
 * after the hooks are set, the places of this area are registered.
 */
#include "dictionaries/windows/DictionariesWindows.h"

#include "dictionaries/D_Slowniki.h"
#include "dictionaries/catcols/CatColShells.h"
#include "dictionaries/currencies/D_Waluty.h"
#include "dictionaries/windows/DBPlacesSlowniki.h"
#include "dictionaries/windows/currencies/EWaluty.h"
#include "dictionaries/windows/currencies/LWalutyKursy.h"
#include "dictionaries/windows/erp/DBPlacesErp.h"
#include "dictionaries/windows/kategorie/EKategorieGUI.h"
#include "dictionaries/windows/keywords/FilterKeyWords.h"
#include "dictionaries/windows/mail/DBPlacesMailContents.h"
#include "dictionaries/windows/slownpierw/DBPlacesSlownikiPierw.h"

#include "bases/Places.h"
#include "records/EEditRecord.h"

void RegisterDictionariesWindows()
{
    // The categories service shows its dialog from the windows of this area.
    SetDefaultKategorieDialogRunner(ExecuteKategorieDialog);
    TDSlowniki::DefaultEditRecord() = [](TPersistentDataSetShell *shell, const QString &title) {
        return ExecuteRecordEditorShell(shell, title, false);
    };
    TDWaluty::DefaultRateEditor() = [](TDWaluty *module) {
        return ExecuteRateEditor(module, Variant(), TEWaluty::ModeAppend);
    };
    // The day, rate and number travel by reference, so the choice comes back through them. The
    // result is true for ChooseRateChosen alone; any other outcome reads as no choice.
    TDWaluty::DefaultRateChoice() = [](int currency, TDateTime &day, double &rate, QString &number, TDWaluty *module) {
        return ChooseCurrencyRate(currency, day, rate, number, module) == ChooseRateChosen;
    };
    // The sender is handed on, so the broadcast carries the object that made the change.
    TShlKatColsName::ChangeBroadcast() = [](QObject *sender) { Places().Broadcast(sender, PlacesCatColChanged); };
    // The places of the primary dictionaries and category columns join the
    // dictionary places' registration.
    AddFilterKeyWordsRegistration();
    AddSlownPierwPlaceRegistrations();
    AddDictionaryPlaceRegistrations();
    AddMailContentsPlaceRegistration();
    AddErpPlaceRegistrations();
}
