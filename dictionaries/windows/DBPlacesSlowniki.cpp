/*
 * Lets dictionaries be browsed, chosen from and edited through places addressed by a numeric id.
 * RegisterDictionaryPlaces fills one shared table of places, each built on a shell of a data
 * module or on one made for an SQL statement, and binds main window nodes to those that should
 * open from there. PlaceSlowniki looks a place up in that table. A place opens its shell when it
 * is first needed and then passes the work to its base class or to a modal window, with the chosen
 * row coming back as a key. ReleaseDictionaryPlaces takes the actions and the places away again.
 */
#include "dictionaries/windows/DBPlacesSlowniki.h"

#include <QSet>

#include "dictionaries/C_Slowniki.h"
#include "dictionaries/windows/banks/DBPlacesRachBankowe.h"
#include "dictionaries/banks/RachBankowe.h"
#include "dictionaries/calendar/C_Kalendarz.h"
#include "dictionaries/calendar/D_Kalendarz.h"
#include "dictionaries/D_Slowniki.h"
#include "dictionaries/windows/DBPlacesKonta.h"
#include "dictionaries/windows/DBPlacesMagazyny.h"
#include "dictionaries/windows/DBPlacesMembers.h"
#include "dictionaries/windows/DBPlacesOdsetki.h"
#include "dictionaries/windows/DBPlacesWzorceDek.h"
#include "dictionaries/windows/DBPlacesWzorceDekAlokacji.h"
#include "dictionaries/windows/erp/DBPlacesErpCechy.h"
#include "dictionaries/currencies/C_Waluty.h"
#include "dictionaries/windows/currencies/DBPlacesWaluty.h"
#include "dictionaries/currencies/D_Waluty.h"
#include "dictionaries/windows/currencies/FDBCTabelaKursow.h"
#include "dictionaries/windows/currencies/LWalutyKursy.h"
#include "dictionaries/windows/FDBCSlowniki.h"

#include "bases/F_DBChild.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "records/EEditRecord.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSet.h"
#include "services/ScreenApplication.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <map>

namespace {

// The dictionaries registered here come right after the warehouses (row 1)
// in the place table's order; one registration row holds them all.
constexpr int DictionariesRow = 2;

// One row of the table below. A row whose dataset has no shell in the module gets no place.
struct TDictionaryPlaceDef {
    // The key in places(), so an id can stand for one place only; a later registration under the
    // same id replaces the earlier.
    int SysId;
    const char *DataSet;   // the dataset of TDSlowniki whose shell the place browses
    const char *Caption;
    // Reaches only the places made as the general class at the end of makePlace; the member
    // classes are not passed it.
    bool Deletable;
    // The main window's node of the id opens the place. The statuses share
    // their ids with other registers' nodes (5595 is the production orders)
    // or have none: they are reached from the windows that use them.
    bool BindNode = true;
};


// The demo register: present only in the demo firm's database.
const QString DemoRegisterSQL = QStringLiteral("SELECT d.* FROM demo_rejestr d ORDER BY d.idn");
// Asking the schema gives a count of 0 where the table is missing, while a query on the table
// itself would raise an error there.
const QString DemoRegisterPresent = QStringLiteral(
    "SELECT COUNT(*) AS ile FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
    "AND TABLE_NAME = 'demo_rejestr'");
const QString LanguagesSQL =
    QStringLiteral("SELECT lang_id, name, active, character_set FROM languages ORDER BY lang_id");

// The general dictionaries by node id.
constexpr TDictionaryPlaceDef DictionaryPlaces[] = {
    {5500, "cdsMagazyny", "Magazyny", false},
    {5555, "cdsWyrozniki", "Wyróżniki", false},
    {5000, "cdsKraje", "Słownik krajów", true},
    {5100, "cdsMiasta", "Kartoteka miast", false},
    {5101, "cdsPowiaty", "Słownik powiatów", false},
    {5102, "cdsGminy", "Słownik gmin", true},
    {5800, "cdsBanki", "Banki (własne rachunki)", true},
    {95063, "cdsGwarancje", "Gwarancje", true},
    {5700, "cdsKasy", "Kasy", false},
    {5330, "cdsPojazdy", "Pojazdy", false},
    {5300, "cdsPlatnosc", "Płatności", false},
    {5900, "cdsJednostki", "Jednostki", false},
    {5515, "cdsKlasycen", "Klasy cenowe", false},
    {5210, "cdsBankiDef", "Banki i ich oddziały (prowadzące rachunki)", false},
    {5220, "cdsRachBankowe", "Rachunki bankowe kontrahentów", false},
    {5400, "cdsDzialy", "Działy", false},
    {5930, "cdsSpedycje", "Spedycje", false},
    {5920, "cdsPowodyKor", "Powody korekt", false},
    {5590, "cdsSymbProdukcji", "Symbole produkcji", false},
    {2019, "cdsRejestryVat", "Rejestry VAT", false},
    {2602, "cdsRodzajeDowodow", "Rodzaje dowodów", false},
    {1109, "cdsADR", "Klasyfikacja ADR", false},
    {5084, "CDS_WOJ", "Województwa", false, false},
    {5331, "cdsProdNieAkcept", "Produkty nieakceptowalne", true, false},
    {5332, "cdsAlergeny", "Alergeny", true, false},
    {TDBPlacesERP_cechy_def::PlaceId, "cdsERP_cechy_def", "Definicje cech ERP", false},
    {TDBPlacesERP_cechy::PlaceId, "cdsERP_cechy", "Cechy ERP", true},
    {TDBPlacesStatus::StatusOperId, "cdsStatusOper", "Statusy operacji", false, false},
    {TDBPlacesStatus::StatusZMId, "cdsStatusZM", "Statusy zamówień", false, false},
    {TDBPlacesStatus::StatusZlecProdId, "cdsStatusZlecProd", "Statusy zleceń produkcyjnych", false, false},
};

// The place of a row: the member class of its id, else the family's own.
std::shared_ptr<TDBPlacesSlowniki> makePlace(TDSlowniki *module, const TDictionaryPlaceDef &def,
                                             TClientDataSetBrowseShell *shell)
{
    // The captions hold Polish letters, so they are read as UTF-8; the dataset names are plain
    // ASCII.
    const QString caption = QString::fromUtf8(def.Caption);
    switch (def.SysId) {
    case TRachBankowe::PlaceId:
        return CreatePlace<TDBPlacesRachBankowe>(
            shell, dynamic_cast<TShlERachBankowe *>(module->Shell(QStringLiteral("cdsERachBankowe"))));
    case TDBPlacesMagazyny::PlaceId:
        // When the shell is not of the type the class needs, the switch is left and the row still
        // gets the general place below. The ERP feature definitions do the same.
        if (auto *warehouses = dynamic_cast<TShlMagazyny *>(shell))
            return CreatePlace<TDBPlacesMagazyny>(warehouses, caption);
        break;
    case TDBPlacesKasy::PlaceId:
        return CreatePlace<TDBPlacesKasy>(shell, caption);
    case TDBPlacesPlatnosc::PlaceId:
        return CreatePlace<TDBPlacesPlatnosc>(shell, caption);
    case TDBPlacesJednostki::PlaceId:
        return CreatePlace<TDBPlacesJednostki>(shell, caption);
    case TDBPlacesPowodyKor::PlaceId:
        return CreatePlace<TDBPlacesPowodyKor>(shell, caption);
    case TDBPlacesSpedycje::PlaceId:
        return CreatePlace<TDBPlacesSpedycje>(shell, module->Shell(QStringLiteral("cdsESpedycje")), caption);
    case TDBPlacesERP_cechy_def::PlaceId:
        if (auto *classes = dynamic_cast<TShellERP_cechy_def *>(shell))
            return CreatePlace<TDBPlacesERP_cechy_def>(classes);
        break;
    case TDBPlacesERP_cechy::PlaceId:
        return CreatePlace<TDBPlacesERP_cechy>(shell);
    case TDBPlacesStatus::StatusOperId:
    case TDBPlacesStatus::StatusZMId:
    case TDBPlacesStatus::StatusZlecProdId:
        // One class serves the three status dictionaries, which it tells apart by the id it is
        // given.
        return CreatePlace<TDBPlacesStatus>(def.SysId, shell, caption);
    default:
        break;
    }
    // Reached by ids without a class of their own and by the cases that broke out above.
    return CreatePlace<TDBPlacesSlowniki>(def.SysId, shell, caption, def.Deletable);
}

std::map<int, std::shared_ptr<TDBPlacesSlowniki>> &places()
{
    // Built on the first call, so it doesn't depend on the order in which other static objects are
    // initialised. Clearing the map destroys the places that nobody else holds.
    static std::map<int, std::shared_ptr<TDBPlacesSlowniki>> registered;
    return registered;
}

// Node SysId opens its place's browse.
void bindNode(int SysId)
{
    // Captures the id and not the place. The lookup happens when the node is opened, so a place
    // that was replaced or released is not reached through an old pointer.
    TPlaceDispatcher::PlaceActions()[SysId] = [SysId] {
        if (TDBPlacesSlowniki *place = PlaceSlowniki(SysId))
            place->GUI_Browse();
    };
}


}   // namespace

// Unset values and empty text count as no key. The number 0 is a key like any other.
bool IsEmptyPlaceKey(const Variant &Key)
{
    return !Key.HasValue() || (Key.IsText() && Key.ToString().isEmpty());
}

TDBPlacesSlowniki::TDBPlacesSlowniki(int SysId, TPersistentDataSetBrowseShell *Shell, const QString &Caption,
                                     bool Deletable)
    : m_caption(Caption), m_deletable(Deletable)
{
    // After an edit the dictionary is read again and the edited row found.
    RefreshMode = TPersistentDataSetBrowseShell::daReopenAndRelocate;
    SetSysId(SysId);
    SetShell(Shell);
}

TDBPlacesSlowniki::~TDBPlacesSlowniki()
{
    // The shell lets its dataset go first.
    SetShell(nullptr);
    // The base has let go of the shell by now, so it can be destroyed, and it goes before the
    // dataset it was set up on. Both pointers are empty when the place works over a module's
    // shell, which it doesn't own.
    m_ownShell.reset();
    m_ownDataSet.reset();
}

// Makes a place that owns its dataset and shell, for a dictionary no data module provides. Without
// a database connection the place comes back with no shell, so callers test GetShell before they
// register it.
std::shared_ptr<TDBPlacesSlowniki> TDBPlacesSlowniki::OverStatement(int SysId, const QString &SQL, const QString &Key,
                                                                    const QString &Caption, bool Deletable,
                                                                    int LogPlace)
{
    auto place = CreatePlace<TDBPlacesSlowniki>(SysId, nullptr, Caption, Deletable);
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        return place;
    place->m_ownDataSet = std::make_unique<TJSQLClientDataSet>();
    // The id makes the name distinct: 5000 would give "cdsPlace5000".
    place->m_ownDataSet->SetName(QStringLiteral("cdsPlace%1").arg(SysId));
    place->m_ownDataSet->SetSQLConnection(work->GetConnection());
    place->m_ownDataSet->SetCommandText(SQL);
    place->m_ownShell = std::make_unique<TClientDataSetBrowseShell>();
    place->m_ownShell->Setup(place->m_ownDataSet.get(), place->m_ownDataSet->GetSQLDataSet(),
                             TPersistentDataSetShell::kkPlain, QString(), Key);
    place->m_ownShell->BaseSQL = SQL;
    // A LogPlace of 0 leaves the shell's logging settings alone, as for the languages; the demo
    // register passes its own id and is logged under it.
    if (LogPlace > 0) {
        place->m_ownShell->PlaceNumber = LogPlace;
        place->m_ownShell->LogActions = true;
    }
    place->SetShell(place->m_ownShell.get());
    return place;
}

// Editing uses the browse's own shell, so the record edited is the row the browse stands on.
TPersistentDataSetShell *TDBPlacesSlowniki::GetEditShell() { return GetShell(); }

// Opens the rows at first need and leaves an open shell as it is. False means there is no shell or
// it didn't become active.
bool TDBPlacesSlowniki::OpenShell()
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    if (!shell)
        return false;
    shell->OpenIfClosed(false);
    return shell->IsActive();
}

bool TDBPlacesSlowniki::LocateKey(const Variant &Key)
{
    // The inherited search needs loaded rows. The methods down to GUI_ShowPosition open the shell
    // for the same reason.
    OpenShell();
    return TDBPlacesPersistant::LocateKey(Key);
}

bool TDBPlacesSlowniki::GUI_ChoiceList(const QString &Caption, const Variant &First, const Variant &Second,
                                       bool CheckMarks)
{
    OpenShell();
    return TDBPlacesPersistant::GUI_ChoiceList(Caption, First, Second, CheckMarks);
}

bool TDBPlacesSlowniki::GUI_Find(TDataSet *DataSet, const QString &InitialText, bool Compact)
{
    // A dataset given by the caller is searched instead of the dictionary's own, which then
    // needn't be opened.
    if (!DataSet)
        OpenShell();
    return TDBPlacesPersistant::GUI_Find(DataSet, InitialText, Compact);
}

bool TDBPlacesSlowniki::GUI_LookupToDataSet(TDataSet *Target, const QString &TargetFieldName, const QString &Value)
{
    OpenShell();
    return TDBPlacesPersistant::GUI_LookupToDataSet(Target, TargetFieldName, Value);
}

bool TDBPlacesSlowniki::GUI_LookupByShellFields(TDataSet *Target, const QString &TargetFieldName,
                                                const QString &Value)
{
    OpenShell();
    return TDBPlacesPersistant::GUI_LookupByShellFields(Target, TargetFieldName, Value);
}

void TDBPlacesSlowniki::GUI_ShowPosition(const Variant &Key)
{
    OpenShell();
    TDBPlacesPersistant::GUI_ShowPosition(Key);
}

bool TDBPlacesSlowniki::OpenEditShell(const Variant &Key, int Mode, const Variant &, int)
{
    // Recorded before the checks, so EditMode holds the requested mode even when false is
    // returned.
    EditMode = Mode;
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    if (!shell || ReadOnly)
        return false;
    shell->OpenIfClosed(false);
    if (!shell->IsActive())
        return false;
    // A new record needs no key and no existing row, so it leaves before the locating and the test
    // for an empty dictionary.
    if (Mode == pemNew) {
        shell->Append();
        return true;
    }
    // Without a key the edit applies to the row where the shell already stands.
    if (!IsEmptyPlaceKey(Key))
        shell->LocateKeyValue(Key);
    return !shell->IsEmpty();
}

// Works out which record an action is for. Key 7 in an editing mode gives 7; an empty key with row
// 12 current gives 12; pemNew gives Null whatever the key. The answer is false when an existing
// record is wanted but neither the caller nor the current row supplies a key.
bool TDBPlacesSlowniki::EditKeyFor(const Variant &Key, int Mode, Variant &Result)
{
    Result = Mode == pemNew ? Variant::Null() : IsEmptyPlaceKey(Key) ? GetCurrentKey() : Key;
    return Mode == pemNew || !IsEmptyPlaceKey(Result);
}

// For places that edit through a shell separate from the browse's. False stands for a missing
// shell, no key to work on or an aborted action.
bool TDBPlacesSlowniki::OpenOwnEditShell(TPersistentDataSetBrowseShell *EditShell, const Variant &Key, int Mode)
{
    EditMode = Mode;
    Variant key;
    if (!EditShell || !EditKeyFor(Key, Mode, key))
        return false;
    // Mode is cast straight to the shell's action type, so the pem values and TRecordAction have
    // to keep the same numbers.
    EditShell->EditRecord(key, TPersistentDataSetBrowseShell::TRecordAction(Mode));
    // The aborted flag is the action's answer, so it is read after it.
    return !EditShell->Aborted;
}

bool TDBPlacesSlowniki::GUI_ExecuteEditor()
{
    TPersistentDataSetShell *shell = GetShell();
    return shell && ExecuteRecordEditorShell(shell, EditorTitle(), false);
}

QString TDBPlacesSlowniki::EditorTitle()
{
    // The dictionaries whose one-record editor is titled with their caption;
    // any other says only that it edits.
    static const QSet<int> titled = {5017, 5015, 5014, 5000, 5100, 5300, 5515, 5900, 5700,
                                     5800, 5910, 5920, 5930, 5400, 5101, 5102, 5167, 5162, 1201};
    return titled.contains(GetSysId()) ? m_caption : EditorDefaultTitle;
}

int TDBPlacesSlowniki::GUI_ShowDictionary(int Mode, const QString &Caption)
{
    // The shell must exist here, as its dataset is read at once; GUI_Browse and GUI_Choice check
    // that before they call.
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    return ShowBrowseWindowModal(
        GetSysId(), shell->GetDataSet(), [this] { return new TFDBCSlowniki(this); }, Mode, true, shell,
        Caption.isEmpty() ? m_caption : Caption);
}

// True only when the window closes with mrOk. Without a shell no window is shown.
bool TDBPlacesSlowniki::GUI_Browse()
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    if (!shell)
        return false;
    shell->OpenIfClosed(false);
    return GUI_ShowDictionary(TFDBChild::bmClose, QString()) == mrOk;
}

bool TDBPlacesSlowniki::GUI_Choice(Variant &Key, const QString &Caption)
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    if (!shell)
        return false;
    shell->OpenIfClosed(false);
    // Opens the window on the row chosen before; an empty key leaves the shell where it stands.
    if (!IsEmptyPlaceKey(Key))
        shell->LocateKeyValue(Key);
    if (GUI_ShowDictionary(TFDBChild::bmChoice, Caption) != mrOk)
        return false;
    // OK makes the row the user stopped on the answer. On any other close Key keeps the value it
    // came with.
    Key = GetCurrentKey();
    return true;
}

// ------------------------------------------------------------------ registration

TDBPlacesSlowniki *PlaceSlowniki(int SysId)
{
    // The pointer is lent: it holds until the place is released or another is registered under the
    // id. An unknown id gives null.
    const auto it = places().find(SysId);
    return it == places().end() ? nullptr : it->second.get();
}

void RegisterDictionaryPlaces()
{
    // The module can be missing. The table's rows are then skipped one by one, and the
    // registrations further down that don't draw on it still go ahead.
    TDSlowniki *module = DSlowniki();
    for (const TDictionaryPlaceDef &def : DictionaryPlaces) {
        TClientDataSetBrowseShell *shell = module ? module->Shell(QString::fromLatin1(def.DataSet)) : nullptr;
        if (!shell)
            continue;
        places()[def.SysId] = makePlace(module, def, shell);
        if (def.BindNode)
            bindNode(def.SysId);
        // The rights were loaded before the places existed: the places that
        // keep rights read them now, then at every rights broadcast.
        places()[def.SysId]->RightsChanged();
    }

    // The chart of accounts: bookkeeping's chart when it is installed, else
    // the place says there is none yet.
    places()[TDBPlacesKonta::PlaceId] = CreatePlace<TDBPlacesKonta>();
    // Bound unconditionally, unlike the places below, which depend on a shell or module being
    // there.
    bindNode(TDBPlacesKonta::PlaceId);

    // The interest tables and the depreciation-rate tables, over one list.
    auto *tables = module ? dynamic_cast<TShlOdsetkiNg *>(module->Shell(QStringLiteral("cdsOdsetkiNg"))) : nullptr;
    auto *tableEdit = module ? dynamic_cast<TShlEOdsetkiNg *>(module->Shell(QStringLiteral("cdsEOdsetkiNg"))) : nullptr;
    auto *rates = module ? dynamic_cast<TShlOdsetki *>(module->Shell(QStringLiteral("cdsOdsetki"))) : nullptr;
    // The two places share these three shells, so they are registered together or not at all.
    if (tables && tableEdit && rates) {
        // Each pass registers one place; the id and the kind are what set the interest tables
        // apart from the depreciation rates.
        for (const auto &[id, kind, caption] :
             {std::tuple{TDBPlacesOdsetki::InterestPlaceId, int(ikDelay), QStringLiteral("Tabela odsetek")},
              std::tuple{TDBPlacesOdsetki::DepreciationPlaceId, int(ikDepreciation),
                         QStringLiteral("Stawki amortyzacyjne")}}) {
            places()[id] = CreatePlace<TDBPlacesOdsetki>(id, kind, tables, tableEdit, rates, caption);
            bindNode(id);
        }
    }

    // The posting templates of the active year.
    if (auto templates = CreatePlace<TDBPlacesWzorceDek>(); templates->GetShell()) {
        // The place is built first and kept only if it got a shell; otherwise it is destroyed at
        // the end of the if and the id stays unregistered. The allocation templates and the
        // languages are handled in the same way.
        places()[TDBPlacesWzorceDek::PlaceId] = std::move(templates);
        bindNode(TDBPlacesWzorceDek::PlaceId);
    }

    // The allocation templates of the active year.
    if (auto allocations = CreatePlace<TDBPlacesWzorceDek_Alokacji>(); allocations->GetShell()) {
        places()[TDBPlacesWzorceDek_Alokacji::PlaceId] = std::move(allocations);
        bindNode(TDBPlacesWzorceDek_Alokacji::PlaceId);
    }

    // The calendar of days off and holidays.
    if (TDKalendarz *calendar = DKalendarz()) {
        places()[CalendarSysId] =
            CreatePlace<TDBPlacesSlowniki>(CalendarSysId, calendar->ShlKalendarz(), CalendarCaption, true);
        bindNode(CalendarSysId);
    }
    // The languages of the translations, and the demo register where it is.
    if (auto languages = TDBPlacesSlowniki::OverStatement(LanguagesSysId, LanguagesSQL, QStringLiteral("lang_id"),
                                                          QStringLiteral("Języki"), false, 0);
        languages->GetShell()) {
        places()[LanguagesSysId] = std::move(languages);
        bindNode(LanguagesSysId);
    }
    QString demo;
    // Without a connection demo stays empty, which toInt below reads as 0, so the register is left
    // out just as when the table is missing.
    if (IConnectSupport *work = ConnectSupport(); work && work->GetConnection())
        work->GetString(DemoRegisterPresent, QStringLiteral("ile"), demo);
    if (demo.toInt() > 0) {
        places()[DemoRegisterSysId] = TDBPlacesSlowniki::OverStatement(
            DemoRegisterSysId, DemoRegisterSQL, QStringLiteral("idn"), DemoRegisterCaption, true, DemoRegisterSysId);
        bindNode(DemoRegisterSysId);
    }

    // The currencies (the currency rates window, the currency choice and
    // the rates) and the rate tables, when the currency module exists.
    if (TDWaluty *currencies = DWaluty()) {
        places()[TDBPlacesWaluty::PlaceId] = CreatePlace<TDBPlacesWaluty>(currencies);
        bindNode(TDBPlacesWaluty::PlaceId);
        // The currency module can exist without rate tables; the currencies are then registered
        // alone.
        if (currencies->ShlTabelaKursow()) {
            places()[TDBPlacesTabelaKursow::PlaceId] = CreatePlace<TDBPlacesTabelaKursow>(currencies);
            bindNode(TDBPlacesTabelaKursow::PlaceId);
        }
    }
}

void ReleaseDictionaryPlaces()
{
    // The loop takes the ids from the table, so the actions are removed before the table is
    // cleared.
    for (const auto &[id, place] : places())
        TPlaceDispatcher::PlaceActions().erase(id);
    places().clear();
}

void AddDictionaryPlaceRegistrations()
{
    // The two functions are handed over as a pair, so what the first puts into places() the second
    // takes out.
    AddPlaceRegistration(DictionariesRow, RegisterDictionaryPlaces, ReleaseDictionaryPlaces);
}

bool IsReadOnlyDictionary(const IDBPlacesPersistant *place)
{
    // The cast gives null for a null place and for one outside this family, and both count as not
    // read-only.
    const auto *dictionary = dynamic_cast<const TDBPlacesSlowniki *>(place);
    return dictionary && dictionary->ReadOnly;
}
