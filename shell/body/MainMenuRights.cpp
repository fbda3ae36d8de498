/*
 * Turns the logged user's rights into one result: which nodes show, which shell actions are shown
 * or enabled, and the data export flag. The steps run from top to bottom and write into the same
 * result, so a later step replaces an earlier answer for the same node and their order is part of
 * the rules. Single keys and the module steps come first, then the dictionary table, then three
 * keys that count only when defined, and then the switch that hides the dictionary nodes together.
 * Nothing is kept between calls.
 */
#include "body/MainMenuRights.h"

#include <initializer_list>

namespace {

// The dictionary entries shown by their keys (step of the menus), as nodes.
const struct {
    // Rows are applied in the order of the table, so the rows of a group stand before the rows of
    // its single nodes. With Slow_Geograficzne_widoczny_w_systemie at 0 the nodes 5000, 5100, 5101
    // and 5102 are hidden, but a later Slow_Kraje_widoczny_w_systemie at 1 shows 5000 again.
    // Moving a group below its single rows would let the group hide what they have shown.
    const char *Key;
    std::initializer_list<int> Nodes;
} DictionaryKeys[] = {
    {"Slow_US_widoczne_w_systemie", {5017}},
    {"Slow_CRM_widoczne_w_systemie", {5030, 5040, 5050, 5060, 5070, 5080}},
    {"Slow_Branze_kontrahenta_widoczne_w_systemie", {10500}},
    {"Slow_Struktury_org_widoczne_w_systemie", {5162}},
    {"Slow_Edycja_miejsc_widoczne_w_systemie", {5161}},
    {"Slow_Firmowe_widoczne_w_systemie", {5500, 5700, 5400}},
    {"Slow_Typy_asortymentu_widoczne_w_systemie", {5164}},
    {"Slow_Organizacyjne_widoczne_w_systemie", {5015, 42120, 5016, 5021, 5195, 5057}},
    {"Slow_Bankowe_widoczne_w_systemie", {5800, 5210, 5220}},
    {"Slow_Cenowe_widoczne_w_systemie", {5515, 5520, 6000, 6001}},
    {"Slow_katcol_widoczny_w_systemie", {221323}},
    {"Slow_pierwotne_widoczny_w_systemie", {5165}},
    {"Slow_Geograficzne_widoczny_w_systemie", {5000, 5100, 5101, 5102}},
    {"Slow_Kraje_widoczny_w_systemie", {5000}},
    {"Slow_Miasta_widoczny_w_systemie", {5100}},
    {"Slow_Gmin_widoczny_w_systemie", {5102}},
    {"Slow_Powiatow_widoczny_w_systemie", {5101}},
    {"Slow_Dzialy_Firmowe_widoczny_w_systemie", {5400}},
    {"Slow_Klasy_Cen_widoczny_w_systemie", {5515}},
    {"Slow_Klasy_Rabatowe_widoczny_w_systemie", {5520}},
    {"Slow_Matryca_Rabatow_widoczny_w_systemie", {6000}},
    {"Slow_Tabela_Rabatow_widoczny_w_systemie", {6001}},
    {"Slow_Platnosci_widoczny_w_systemie", {5300}},
    {"Slow_Jednostki_widoczny_w_systemie", {5900}},
    {"Slow_Banki_widoczny_w_systemie", {5800}},
    {"Slow_Magazyny_widoczny_w_systemie", {5500}},
    {"Slow_Waluty_widoczny_w_systemie", {5610, 5615}},
    {"Slow_Wyrozniki_widoczny_w_systemie", {5555}},
    {"Slow_Banki_Def_widoczny_w_systemie", {5210}},
    {"Slow_Banki_Kontrah_widoczny_w_systemie", {5220}},
    {"Slow_Powody_Korekt_widoczny_w_systemie", {5920}},
    {"Slow_Spedycje_widoczny_w_systemie", {5930}},
    {"Slow_Odsetek_widoczny_w_systemie", {5910}},
    {"Slow_Symb_Produkcji_widoczny_w_systemie", {5590}},
    {"Slow_Rejestry_VAT_widoczny_w_systemie", {2019}},
    {"Slow_Gwarancje_widoczny_w_systemie", {95063}},
    {"Slow_Rodzaje_dowodow_widoczny_w_systemie", {2602}},
    {"slow_zlecenie|poziom", {5090, 5095}},
    {"Slow_Skl_Nalicz_cen_widoczny_w_systemie", {5525}},
    {"Slow_Skl_cen_sprzed_widoczny_w_systemie", {5535}},
    {"Slow_Kasy_widoczny_w_systemie", {5700}},
    {"Slow_KasyFis_widoczny_w_systemie", {5710}},
    {"ZS_SP_WG", {2030}},
    {"Slow_StawkiAmort_widoczny_w_systemie", {5911}},
    {"Slow_STRodzaje_widoczny_w_systemie", {5960}},
    {"Slow_STMiejsca_widoczny_w_systemie", {5950}},
    {"Slow_STStatus_widoczny_w_systemie", {5955}},
};

// Every dictionary node of the menu ("» Słowniki systemowe").
constexpr int DictionaryNodes[] = {5165, 5000, 5100,  5101, 5102, 5017, 5120, 5180, 5164, 5173, 5610, 5615,
                                   5700, 5710, 5800,  5210, 5220, 5300, 5910, 5601, 5555, 5099, 5090, 5095, 5500,
                                   5515, 5520, 5525,  5535, 5900, 5920, 5930, 5330, 6000, 6001, 5022, 5023,
                                   5590, 5015, 42120, 5016, 5021, 5195, 5400, 5057, 5161, 5162, 5167, 5052, 5014};

}   // namespace

// The extern declaration in the header gives this const array external linkage. The size 9 stands
// in both places and must change with the list: a shorter list would leave entries with SysId 0
// and a null Key, which the loop in ComputeMenuRights would still read.
const TKeyedNode BookkeepingNodes[9] = {
    {5600, "ZapisyFK|PlanKontFK"},
    {5545, "ZapisyFK|WzorceDekr"},
    {2600, "ZapisyFK|ZapisyKsiegowe"},
    {2610, "ZapisyFK|SaldaIObroty"},
    {2611, "ZapisyFK|SaldaIObrotyDwustronne"},
    {2616, "ZapisyFK|AutoDekretacja"},
    {2605, "ZapisyFK|DekretacjaWyciagowBankowych"},
    {2615, "ZapisyFK|ksiegowanie"},
    {2650, "ZapisyFK|zamkniecieokresu"},
};

// Both functions of Reader must be set, since calling an empty std::function throws
// std::bad_function_call.
TMenuRights ComputeMenuRights(const TMenuRightsReader &Reader)
{
    TMenuRights r;
    auto level0 = [&](const char *key) { return Reader.Level(QString::fromUtf8(key), 0); };
    // Inside the menu steps an undefined key counts as 1.
    auto level1 = [&](const char *key) { return Reader.Level(QString::fromUtf8(key), 1); };
    // Overwrites whatever an earlier step answered. Writing false is not the same as leaving a
    // node out: it makes an entry, and the dictionary loop below tests for the entry's presence,
    // not its value.
    auto nodes = [&](std::initializer_list<int> ids, bool on) {
        for (int id : ids)
            r.Nodes[id] = on;
    };

    r.DataExport = level0("Eksport_Danych") > 0;
    // Nodes shown by their keys (undefined: hidden).
    for (const auto &[id, key] :
         {std::pair{2070, "Obroty_Towaru"}, std::pair{2080, "Obroty_Kontrahenta"}, std::pair{2055, "Zestawienia_Zelto"},
          std::pair{2000, "Kartoteka_operacji"}, std::pair{2029, "Rejestry_sprzedazy_widoczne_w_systemie"},
          std::pair{44019, "JPK|Execute"}})
        r.Nodes[id] = level0(key) > 0;
    // The control files run only for a user whose rights define their key
    // (administrator mode answers level 5 for every key, defined or not):
    // the node is not shown only to be refused.
    r.Nodes[44019] = r.Nodes[44019] && Reader.Defined && Reader.Defined(QStringLiteral("JPK|Execute"));

    // From here the menus, an undefined key counting as 1.
    nodes({5220, 5590, 5710, 3007, 5525, 5535}, false);
    // Read here but applied only after the table and the keys that follow it, because those steps
    // would otherwise turn single dictionary nodes on again.
    const bool dictionaries = level1("Slowniki_widoczne_w_systemie") > 0;

    // The modules' nodes.
    nodes({1000, 1100, 5555, 2500, 5700, 2510, 5800}, true);
    nodes({3007}, false);
    const bool settlements = level1("R_BROWSER") > 0;
    nodes({4000, 5910}, settlements);
    nodes({3000, 3002}, true);
    nodes({3005, 4101, 4105, 4106, 4103}, false);
    nodes({2001, 2080}, true);
    nodes({5515, 5525, 5535, 5520, 6000, 6001}, true);
    // This is the first of up to three answers for 2030: its table row repeats the same key, and
    // ZestSprzedazWg_widoczny_w_systemie replaces both when the user's rights define it.
    r.Nodes[2030] = level1("ZS_SP_WG") > 0;
    nodes({5610}, true);
    nodes({4500}, false);
    const bool bookkeeping = level1("zapisyfk|poziom") > 0;
    // Both levels must be above 0. With zapisyfk|poziom at 0 all nine nodes are hidden, even if
    // ZapisyFK|PlanKontFK is 5; with both keys undefined each counts as 1 and the node shows.
    for (const TKeyedNode &n : BookkeepingNodes)
        r.Nodes[n.SysId] = bookkeeping && level1(n.Key) > 0;
    // Takes the answer the loop above has just stored, so it must stay below that loop; before it,
    // operator[] would insert 2605 as false and hide the action.
    r.Visible[QStringLiteral("ActionDekretacjaWyciagow")] = r.Nodes[2605];
    const bool yearClosing = level1("ZapisyFK|zamkniecieroku") > 0;
    // The year's closing runs its wizard at 2651, under the same right as
    // the opening balance alone.
    nodes({2651, 2652, 5602}, yearClosing);
    r.Visible[QStringLiteral("ActionEdytujOkresFK")] = yearClosing;
    r.Visible[QStringLiteral("ActionNowyOkresFK")] = yearClosing;
    // The copying actions need the bookkeeping right as well as the closing right. With
    // zapisyfk|poziom at 0 and ZapisyFK|zamkniecieroku at 1, ActionNowyOkresFK shows while this
    // one stays hidden.
    r.Visible[QStringLiteral("ActionKopiujPlanKont")] = bookkeeping && yearClosing;
    r.Visible[QStringLiteral("ActionKopiujWzorceDekretacji")] = bookkeeping && yearClosing;
    r.Visible[QStringLiteral("ActionUstawOkresFK")] = true;
    nodes({2617, 2618, 2619, 2661}, false);
    nodes({5210, 5220, 2070, 2080, 5930, 1200, 1201}, true);
    nodes({5601}, false);
    r.Nodes[2630] = level1("Paczki") > 0;
    nodes({5591, 5940, 5941, 5595, 5597}, true);
    nodes({5590, 100118, 100119}, false);
    nodes({2640}, false);
    // For 5030 to 5080 this answer is an upper limit. The table row of
    // Slow_CRM_widoczne_w_systemie names six nodes that already have entries by then, so it can
    // hide them but not show them: with this key at 0 and that one at 1 they stay hidden.
    const bool crmMenus = level1("CRM_widoczny_w_systemie") > 0;
    nodes({8100, 8120, 8220, 5030, 5040, 5050, 5060, 5070, 5080}, crmMenus);
    nodes({5965, 5911, 5950, 5955, 5960, 5975, 5980, 5990, 5968}, true);
    nodes({1109}, false);
    // The production and fixed-asset modules by their own keys, when defined.
    if (Reader.Defined(QStringLiteral("produkcja_visible")))
        nodes({5591, 5940, 5941, 5595, 5597}, level1("produkcja_visible") > 0);
    if (Reader.Defined(QStringLiteral("ST_visible")))
        nodes({5965, 5911, 5950, 5955, 5960, 5975, 5980, 5990, 5968}, level1("ST_visible") > 0);
    if (Reader.Defined(QStringLiteral("Zestawienia_Zelto")))
        r.Nodes[2055] = level1("Zestawienia_Zelto") > 0;
    nodes({100118, 100119}, false);

    // The dictionaries shown by their keys.
    for (const auto &entry : DictionaryKeys) {
        const bool on = level1(entry.Key) > 0;
        // A row that is off hides each of its nodes. A row that is on shows a node if it is the
        // row's only one or has no answer yet; in a row of several nodes an existing answer stays.
        // So Slow_Firmowe_widoczne_w_systemie at 1 gives 5500 its first answer and leaves the one
        // 5700 got from the module steps.
        for (int id : entry.Nodes)
            if (!on)
                r.Nodes[id] = false;
            else if (!r.Nodes.contains(id) || entry.Nodes.size() == 1)
                r.Nodes[id] = true;
    }
    // Three entries follow their keys only when the keys are defined.
    for (const auto &[id, key] :
         {std::pair{2055, "ZbiorZestawien_widoczny_w_systemie"}, std::pair{2030, "ZestSprzedazWg_widoczny_w_systemie"},
          std::pair{2029, "RejVat_widoczny_w_systemie"}})
        if (Reader.Defined(QString::fromUtf8(key)))
            r.Nodes[id] = level1(key) > 0;
    // Without the dictionaries' menu none of its entries shows.
    if (!dictionaries)
        for (int id : DictionaryNodes)
            r.Nodes[id] = false;
    // The goods groups: a dictionary entry that is an action of the goods
    // module, not a node.
    r.Visible[QStringLiteral("ActionGrupyTowarowe")] =
        dictionaries && level1("Slow_Grupy_Towarowe_widoczny_w_systemie") > 0;

    // Back to undefined keys counting as 0.
    r.Enabled[QStringLiteral("ActionDatyGraniczne")] = Reader.AccountAdministrator ||
        (Reader.Defined(QStringLiteral("UstawianieGranicznejDatyEdycjiDokumentow")) &&
         level0("UstawianieGranicznejDatyEdycjiDokumentow") > 0);
    // Depends on the flag of the account and not on a level, so administrator mode, which raises
    // levels to 5, does not by itself show this action or the next.
    r.Visible[QStringLiteral("ActionOwnerPackage")] = Reader.AccountAdministrator;
    r.Visible[QStringLiteral("ActionNewDB")] = Reader.AccountAdministrator;
    r.Visible[QStringLiteral("ActionPokazZasobyHR")] = false;
    r.Enabled[QStringLiteral("ActionVariablesTest")] = true;
    return r;
}
