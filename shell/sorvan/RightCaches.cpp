/*
 * Keeps the user's right levels for document groups, kinds and warehouses in arrays, and decides
 * which places of the program are visible. Recompute fills the arrays in a fixed order: groups,
 * the kinds derived from them, then the warehouses with their query conditions. On the way it
 * changes the reader's default level, and each step counts on the value left by the one before.
 * The getters read the arrays alone, so changed rights show after the next Recompute;
 * IsPlaceVisible asks the reader each time.
 */
#include "sorvan/RightCaches.h"

#include "user/UprawnieniaList.h"

#include <QHash>

namespace {
// Serves twice: as the content of the arrays before the first Recompute and as the answer for a
// group key that the rights do not define.
constexpr int InitialLevel = rlEdit;   // 4, before any right is read

// Group keys by group; groups 14, 15 and 16 have none.
const char *const GroupKeys[KindGroupCount] = {
    "opng|rodzaj|ST", "opng|rodzaj|ZT", "opng|rodzaj|MG", "opng|rodzaj|SI", "opng|rodzaj|ZP", "opng|rodzaj|WE",
    "opng|rodzaj|KS", "zmng|poziom",    "opng|rodzaj|PR", "opng|rodzaj|BN", "opng|rodzaj|KT", "opng|rodzaj|RO",
    "opng|rodzaj|SE", "opng|rodzaj|KA", nullptr,          nullptr,          nullptr,          "opng|rodzaj|NN"};

// Pairs a right's key with the kind it governs. Kind is used as an array index without a check, so
// it must lie between 0 and KindCount - 1.
struct TKindKey {
    const char *Key;
    int Kind;
};
// Per-kind keys of documents, in the order they are read.
const TKindKey DocumentKindKeys[] = {
    {"opng|rodzaj|ST|FV", 1},  {"opng|rodzaj|ST|-FV", 3}, {"opng|rodzaj|ZT|FV", 5},  {"opng|rodzaj|ZT|-FV", 7},
    {"opng|rodzaj|MG|WZ", 10}, {"opng|rodzaj|MG|PZ", 12}, {"opng|rodzaj|MG|-WZ", 16}, {"opng|rodzaj|MG|-PZ", 17},
    {"opng|rodzaj|MG|RW", 11}, {"opng|rodzaj|MG|PW", 13}, {"opng|rodzaj|MG|KR", 14}, {"opng|rodzaj|MG|KW", 15},
    {"opng|rodzaj|MG|MM", 9}};
// Per-kind keys of orders: read only when the rights define them.
const TKindKey OrderKindKeys[] = {{"zmng|rodzaj|OO", 27}, {"zmng|rodzaj|DD", 28}, {"zmng|rodzaj|ZP", 73},
                                  {"zmng|rodzaj|EX", 52}, {"zmng|rodzaj|IM", 74}, {"zmng|rodzaj|OF", 87},
                                  {"zmng|rodzaj|WE", 87}, {"zmng|rodzaj|PN", 109}};

// Groups whose kinds take a lower group level only (others always take it).
bool lowerOnly(int group) { return group <= 2 || (group >= 14 && group <= 16); }
}   // namespace

// Until the first Recompute groups and kinds count as editable. Warehouse levels are not filled
// here.
TRightCaches::TRightCaches()
{
    m_groupLevels.fill(InitialLevel);
    m_kindLevels.fill(InitialLevel);
}

int TRightCaches::GroupLevel(int Group) const
{
    // The range is tested before the cast, which would turn a negative number into a huge index.
    return Group >= 0 && Group < KindGroupCount ? m_groupLevels[size_t(Group)] : rlNone;
}

int TRightCaches::KindLevel(int Kind) const
{
    return Kind >= 0 && Kind < KindCount ? m_kindLevels[size_t(Kind)] : rlNone;
}

int TRightCaches::IssueLevel(int Warehouse) const
{
    // Warehouses count from 1 and the vector from 0, so warehouse 3 is read at index 2. Number 0,
    // a number past the end and a list not yet filled give rlNone.
    return Warehouse >= 1 && Warehouse <= int(m_issueLevels.size()) ? m_issueLevels[size_t(Warehouse - 1)] : rlNone;
}

int TRightCaches::ReceiptLevel(int Warehouse) const
{
    return Warehouse >= 1 && Warehouse <= int(m_receiptLevels.size()) ? m_receiptLevels[size_t(Warehouse - 1)]
                                                                       : rlNone;
}

QString TRightCaches::GroupRightKey(int Group, int Kind)
{
    // Comes before the group test, so the export kind gets its own key whatever group is passed,
    // instead of "zmng|poziom" for group 7.
    if (Kind == KindExport)
        return QStringLiteral("zmng|rodzaj|EX");
    if (Group >= 0 && Group < KindGroupCount && GroupKeys[Group])
        return QString::fromLatin1(GroupKeys[Group]);
    // Reached for groups 14 to 16, which have no key, and for numbers outside the table.
    return QStringLiteral("???");
}

void TRightCaches::Recompute(IRightsReader &Rights)
{
    // Must come first: loadKindLevels derives its levels from the group levels stored here.
    loadGroupLevels(Rights);
    loadKindLevels(Rights);
    // Relies on the default level rlNone that loadKindLevels leaves behind; with a higher default,
    // undefined warehouse keys would open warehouses.
    loadWarehouses(Rights, QStringLiteral("magazyny|%1|rozchod"), QStringLiteral("magazyny|rozchod"), m_issueLevels,
                   m_issueCondition);
    loadWarehouses(Rights, QStringLiteral("magazyny|%1|przychod"), QStringLiteral("magazyny|przychod"),
                   m_receiptLevels, m_receiptCondition);
    // Read before the default level changes below, so an undefined key still gives rlNone.
    m_olapLevel = Rights.Level(QStringLiteral("View_OLAP"));
    // Keys read later by the areas answer what the dictionary gives them.
    Rights.SetDefaultLevel(DefaultLevelFromDictionary);
}

void TRightCaches::loadGroupLevels(IRightsReader &Rights)
{
    // A group key that the rights do not define therefore gives 4. The default goes back to rlNone
    // after the loop, so this generosity does not spread to other keys.
    Rights.SetDefaultLevel(InitialLevel);
    // Groups without a key are skipped and keep the level set by the constructor.
    for (int group = 0; group < KindGroupCount; ++group)
        if (GroupKeys[group])
            m_groupLevels[size_t(group)] = Rights.Level(QString::fromLatin1(GroupKeys[group]));
    Rights.SetDefaultLevel(rlNone);
}

// Works in three passes, each overriding the one before: the level of the kind's group, the
// documents' own keys, then the orders' own keys where defined.
void TRightCaches::loadKindLevels(IRightsReader &Rights)
{
    Rights.SetDefaultLevel(InitialLevel);
    Rights.SetDefaultLevel(rlNone);
    for (int kind = 0; kind < KindCount; ++kind) {
        // Without a KindGroup function, or for a kind outside the known groups, the kind keeps the
        // level it has.
        const int group = KindGroup ? KindGroup(kind) : -1;
        if (group < 0 || group >= KindGroupCount)
            continue;
        const int level = m_groupLevels[size_t(group)];
        int &own = m_kindLevels[size_t(kind)];
        // In group 0 a group level of 2 lowers a kind from 4 to 2, but a level of 4 does not raise
        // a kind from 2. In group 7 the group level is taken in both directions.
        if (!lowerOnly(group) || level < own)
            own = level;
    }
    // No test with Defined here: a key missing from the rights answers the default rlNone and
    // closes the kind, even when its group is open. A defined key may also raise a kind above its
    // group.
    for (const TKindKey &k : DocumentKindKeys)
        m_kindLevels[size_t(k.Kind)] = Rights.Level(QString::fromLatin1(k.Key));
    for (const TKindKey &k : OrderKindKeys) {
        const QString key = QString::fromLatin1(k.Key);
        // An order kind without a key of its own stays at the level of group 7.
        if (Rights.Defined(key))
            m_kindLevels[size_t(k.Kind)] = Rights.Level(key);
    }
}

// Gives each warehouse the level of its own key, or of the common key when its own is not defined,
// and collects the closed ones into a condition. With warehouses 2 and 5 closed it reads
// "idnmagazynu<>2 and idnmagazynu<>5"; with none closed it is empty, so a caller must not put
// "and" before it untested.
void TRightCaches::loadWarehouses(IRightsReader &Rights, const QString &OwnKey, const QString &AllKey,
                                  std::vector<int> &Levels, QString &Condition)
{
    // Recompute may run many times; without clearing, levels and condition would grow with each
    // run.
    Levels.clear();
    Condition.clear();
    for (int n = 1; n <= WarehouseCount; ++n) {
        const QString own = OwnKey.arg(n);
        // The default level is 0 here, so an undefined key counts as 0.
        const int level = Rights.Level(Rights.Defined(own) ? own : AllKey);
        // Appended for every number from 1 without gaps, which is what lets the getters use the
        // number less one as index.
        Levels.push_back(level);
        // The right to view counts as closed too: a warehouse passes when its level is above
        // rlView.
        if (level <= rlView) {
            if (!Condition.isEmpty())
                Condition += QStringLiteral(" and ");
            Condition += QStringLiteral("idnmagazynu<>%1").arg(n);
        }
    }
}

namespace {
// The last two differ for a key that the rights do not define: vLevel goes by the reader's default
// level, vLevelWhenDefined shows the place.
enum TVisibility { vNever, vLevel, vLevelWhenDefined };
// Key is null for vNever, so Kind has to be tested before Key is used.
struct TPlaceRule {
    TVisibility Kind;
    const char *Key;
};

const QHash<int, TPlaceRule> &placeRules()
{
    // The lambda runs once, on the first call, and lets the table be constant after it is filled.
    // An id entered in two of the lists would follow the later insert.
    static const QHash<int, TPlaceRule> rules = [] {
        QHash<int, TPlaceRule> r;
        for (int id : {2617, 2618, 2619, 2630, 2661, 3005, 3007, 4101, 4500, 4510, 4800, 5170, 5171, 5172, 5173, 5174,
                       5601, 5602, 5967, 5968, 100118, 100119, 100120})
            r.insert(id, {vNever, nullptr});
        // Several places may share one key: 4111, 4112 and 4113 appear and vanish together.
        const std::pair<int, const char *> levels[] = {
            {1000, "kontrah|poziom"},
            {1100, "towrng|poziom"},
            {2000, "Kartoteka_operacji"},
            {2001, "Kartoteka_kancelarii"},
            {2029, "Rejestry_sprzedazy_widoczne_w_systemie"},
            {2055, "Zestawienia_Zelto"},
            {2070, "Obroty_Towaru"},
            {2500, "opng|rodzaj|KS|visible"},
            {4111, "Wazenie_widoczne_w_systemie"},
            {4112, "Wazenie_widoczne_w_systemie"},
            {4113, "Wazenie_widoczne_w_systemie"},
            {2510, "opng|rodzaj|BN|visible"},
            {2600, "zapisyfk|poziom"},
            {2610, "zapisyfk|poziom"},
            {2605, "ZapisyFK|DekretacjaWyciagowBankowych"},
            {2616, "ZapisyFK|AutoDekretacja"},
            {4000, "opng|rodzaj|RO|visible"},
            {5099, "ZapisyFK|WzorcePrzeksiegowan"},
            {5545, "FK_WZORCE_DEKRETACJI"},
            {5600, "PL_SL_PLAN_KONT"},
            {5940, "receptury|poziom"},
            {5965, "SRTR_SRTR"},
            {5975, "SRTR_ZESTAW_ROCZNE_TAB_AMORT"},
            {5980, "SRTR_PLAN_AMORT_ROCZNEJ"},
            {5990, "SRTR_TABELE_AMORTYZACJI"},
            {6000, "matrab|poziom"},
            {20001, "zs_uzytkownika"},
            {44005, "IPS|Execute"},
            {5015, "PL_SL_STANOWISKA"},
            {5018, "PL_SL_MIEJSCA_WYKONYWANIA"},
            {5019, "PL_SL_OPISY_ZLEC"},
            {5056, "PL_SL_RODZAJ_DZIALALNOSCI"},
            {5057, "PL_SL_MIEJSCE_ZATRUDNIENIA"},
            {5059, "PL_SL_PRZYCZYNY_WYREJESTR"},
            {5061, "PL_SL_TYTULY_UBEZPIECZ"},
            {5167, "PL_SL_BRYGADY_ROBOCZE"},
            {5555, "PL_SL_WYROZNIKI"},
            {50022, "PL_SL_PROC_WYPADKOW"},
            {95075, "PL_SL_RODZAJE_WYPOWIEDZEN"},
        };
        for (const auto &[id, key] : levels)
            r.insert(id, {vLevel, key});
        // Places that stay open until the rights mention them, so a new key here hides nothing
        // from users whose rights lack it.
        const std::pair<int, const char *> whenDefined[] = {
            {2080, "Obroty_Zamowien"},
            {3000, "ZM_BROWSER"},
            {3002, "Notatnik_zapotrzebowan"},
            {4103, "WyjazdyRewiry_widoczne_w_systemie"},
            {4105, "WyjazdyRewiry_widoczne_w_systemie"},
            {4106, "DyspozytorzyKierowcy_widoczne_w_systemie"},
            {5591, "PR_PlanerProdukcji"},
            {5595, "PR_ZleceniaProdukcyjne"},
            {5597, "PR_SKLADNIKI"},
            {5941, "PR_WYDZIALY_I_ZM_PROD"},
            {5000, "SL_KRAJE"},
            {5100, "SL_MIASTA"},
            {5101, "SL_POWIATY"},
            {5102, "SL_GMINY"},
            {5210, "SL_BANKI"},
            {5800, "SL_BANKI_EDYCJA_RACH"},
            {5161, "SL_ERP_AREA_WYDZIALY"},
            {5162, "SL_ERP_WYDZIALY"},
            {5011, "PL_SL_WYKSZTALCENIA"},
            {5012, "PL_SL_ZAWODY"},
            {5014, "PL_SL_CECHY_PRAC"},
            {5017, "PL_SL_URZEDY_SKARB"},
            {5020, "PL_SL_KALEND_PRACY"},
            {5052, "PL_SL_KLASY_CECH"},
            {5088, "PL_SL_DEF_SKLAD_PLAC"},
            {5094, "PL_SL_LISTY_PLAC"},
            {5400, "PL_SL_DZIALY_FIRMOWE"},
            {42120, "PL_SL_KLAS_STANOW"},
            {51016, "PL_SL_KATEG_PRACOW"},
            {221323, "Slow_katcol_widoczny_w_systemie"},
        };
        for (const auto &[id, key] : whenDefined)
            r.insert(id, {vLevelWhenDefined, key});
        return r;
    }();
    return rules;
}
}   // namespace

bool TRightCaches::IsPlaceVisible(IRightsReader &Rights, int PlaceId)
{
    const auto rule = placeRules().constFind(PlaceId);
    // A place without a rule is visible, so a place that needs a right must be entered in the
    // table.
    if (rule == placeRules().constEnd())
        return true;
    // Settled before the key is converted, as these rules have none.
    if (rule->Kind == vNever)
        return false;
    const QString key = QString::fromLatin1(rule->Key);
    // For place 5000 an undefined "SL_KRAJE" shows the place, while the same key defined with
    // level 0 hides it through the test below.
    if (rule->Kind == vLevelWhenDefined && !Rights.Defined(key))
        return true;
    // Any level above rlNone is enough to show a place; what the user may do there is not decided
    // here.
    return Rights.Level(key) > rlNone;
}
