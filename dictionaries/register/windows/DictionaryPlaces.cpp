#include "dictionaries/register/windows/DictionaryPlaces.h"

#include "dictionaries/banks/RachBankowe.h"
#include "dictionaries/banks/windows/DBPlacesRachBankowe.h"
#include "dictionaries/calendar/C_Kalendarz.h"
#include "dictionaries/calendar/D_Kalendarz.h"
#include "dictionaries/currencies/C_Waluty.h"
#include "dictionaries/currencies/D_Waluty.h"
#include "dictionaries/currencies/windows/DBPlacesWaluty.h"
#include "dictionaries/currencies/windows/FDBCTabelaKursow.h"
#include "dictionaries/currencies/windows/LWalutyKursy.h"
#include "dictionaries/erp/windows/DBPlacesErpCechy.h"
#include "dictionaries/slowniki/C_Slowniki.h"
#include "dictionaries/slowniki/D_Slowniki.h"
#include "dictionaries/slowniki/windows/DBPlacesKonta.h"
#include "dictionaries/slowniki/windows/DBPlacesMagazyny.h"
#include "dictionaries/slowniki/windows/DBPlacesMembers.h"
#include "dictionaries/slowniki/windows/DBPlacesOdsetki.h"
#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"
#include "dictionaries/slowniki/windows/DBPlacesWzorceDek.h"
#include "dictionaries/slowniki/windows/DBPlacesWzorceDekAlokacji.h"

#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"

#include "connection/ConnectSupport.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <tuple>

namespace {

// The dictionaries registered here come right after the warehouses (row 1)
// in the place table's order; one registration row holds them all.
constexpr int DictionariesRow = 2;

struct TDictionaryPlaceDef {
    int SysId;
    const char *DataSet;   // the dataset of TDSlowniki whose shell the place browses
    const char *Caption;
    bool Deletable;
    // The main window's node of the id opens the place. The statuses share
    // their ids with other registers' nodes (5595 is the production orders)
    // or have none: they are reached from the windows that use them.
    bool BindNode = true;
};


// The demo register: present only in the demo firm's database.
const QString DemoRegisterSQL = QStringLiteral("SELECT d.* FROM demo_rejestr d ORDER BY d.idn");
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
    const QString caption = QString::fromUtf8(def.Caption);
    switch (def.SysId) {
    case TRachBankowe::PlaceId:
        return CreatePlace<TDBPlacesRachBankowe>(
            shell, dynamic_cast<TShlERachBankowe *>(module->Shell(QStringLiteral("cdsERachBankowe"))));
    case TDBPlacesMagazyny::PlaceId:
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
        return CreatePlace<TDBPlacesStatus>(def.SysId, shell, caption);
    default:
        break;
    }
    return CreatePlace<TDBPlacesSlowniki>(def.SysId, shell, caption, def.Deletable);
}

// Node SysId opens its place's browse.
void bindNode(int SysId)
{
    TPlaceDispatcher::PlaceActions()[SysId] = [SysId] {
        if (TDBPlacesSlowniki *place = PlaceSlowniki(SysId))
            place->GUI_Browse();
    };
}

}   // namespace

void RegisterDictionaryPlaces()
{
    TDSlowniki *module = DSlowniki();
    for (const TDictionaryPlaceDef &def : DictionaryPlaces) {
        TClientDataSetBrowseShell *shell = module ? module->Shell(QString::fromLatin1(def.DataSet)) : nullptr;
        if (!shell)
            continue;
        DictionaryPlaceMap()[def.SysId] = makePlace(module, def, shell);
        if (def.BindNode)
            bindNode(def.SysId);
        // The rights were loaded before the places existed: the places that
        // keep rights read them now, then at every rights broadcast.
        DictionaryPlaceMap()[def.SysId]->RightsChanged();
    }

    // The chart of accounts: bookkeeping's chart when it is installed, else
    // the place says there is none yet.
    DictionaryPlaceMap()[TDBPlacesKonta::PlaceId] = CreatePlace<TDBPlacesKonta>();
    bindNode(TDBPlacesKonta::PlaceId);

    // The interest tables and the depreciation-rate tables, over one list.
    auto *tables = module ? dynamic_cast<TShlOdsetkiNg *>(module->Shell(QStringLiteral("cdsOdsetkiNg"))) : nullptr;
    auto *tableEdit = module ? dynamic_cast<TShlEOdsetkiNg *>(module->Shell(QStringLiteral("cdsEOdsetkiNg"))) : nullptr;
    auto *rates = module ? dynamic_cast<TShlOdsetki *>(module->Shell(QStringLiteral("cdsOdsetki"))) : nullptr;
    if (tables && tableEdit && rates) {
        for (const auto &[id, kind, caption] :
             {std::tuple{TDBPlacesOdsetki::InterestPlaceId, int(ikDelay), QStringLiteral("Tabela odsetek")},
              std::tuple{TDBPlacesOdsetki::DepreciationPlaceId, int(ikDepreciation),
                         QStringLiteral("Stawki amortyzacyjne")}}) {
            DictionaryPlaceMap()[id] = CreatePlace<TDBPlacesOdsetki>(id, kind, tables, tableEdit, rates, caption);
            bindNode(id);
        }
    }

    // The posting templates of the active year.
    if (auto templates = CreatePlace<TDBPlacesWzorceDek>(); templates->GetShell()) {
        DictionaryPlaceMap()[TDBPlacesWzorceDek::PlaceId] = std::move(templates);
        bindNode(TDBPlacesWzorceDek::PlaceId);
    }

    // The allocation templates of the active year.
    if (auto allocations = CreatePlace<TDBPlacesWzorceDek_Alokacji>(); allocations->GetShell()) {
        DictionaryPlaceMap()[TDBPlacesWzorceDek_Alokacji::PlaceId] = std::move(allocations);
        bindNode(TDBPlacesWzorceDek_Alokacji::PlaceId);
    }

    // The calendar of days off and holidays.
    if (TDKalendarz *calendar = DKalendarz()) {
        DictionaryPlaceMap()[CalendarSysId] =
            CreatePlace<TDBPlacesSlowniki>(CalendarSysId, calendar->ShlKalendarz(), CalendarCaption, true);
        bindNode(CalendarSysId);
    }
    // The languages of the translations, and the demo register where it is.
    if (auto languages = TDBPlacesSlowniki::OverStatement(LanguagesSysId, LanguagesSQL, QStringLiteral("lang_id"),
                                                          QStringLiteral("Języki"), false, 0);
        languages->GetShell()) {
        DictionaryPlaceMap()[LanguagesSysId] = std::move(languages);
        bindNode(LanguagesSysId);
    }
    QString demo;
    if (IConnectSupport *work = ConnectSupport(); work && work->GetConnection())
        work->GetString(DemoRegisterPresent, QStringLiteral("ile"), demo);
    if (demo.toInt() > 0) {
        DictionaryPlaceMap()[DemoRegisterSysId] = TDBPlacesSlowniki::OverStatement(
            DemoRegisterSysId, DemoRegisterSQL, QStringLiteral("idn"), DemoRegisterCaption, true, DemoRegisterSysId);
        bindNode(DemoRegisterSysId);
    }

    // The currencies (the currency rates window, the currency choice and
    // the rates) and the rate tables, when the currency module exists.
    if (TDWaluty *currencies = DWaluty()) {
        DictionaryPlaceMap()[TDBPlacesWaluty::PlaceId] = CreatePlace<TDBPlacesWaluty>(currencies);
        bindNode(TDBPlacesWaluty::PlaceId);
        if (currencies->ShlTabelaKursow()) {
            DictionaryPlaceMap()[TDBPlacesTabelaKursow::PlaceId] = CreatePlace<TDBPlacesTabelaKursow>(currencies);
            bindNode(TDBPlacesTabelaKursow::PlaceId);
        }
    }
}

void ReleaseDictionaryPlaces()
{
    for (const auto &[id, place] : DictionaryPlaceMap())
        TPlaceDispatcher::PlaceActions().erase(id);
    DictionaryPlaceMap().clear();
}

void AddDictionaryPlaceRegistrations()
{
    AddPlaceRegistration(DictionariesRow, RegisterDictionaryPlaces, ReleaseDictionaryPlaces);
}
