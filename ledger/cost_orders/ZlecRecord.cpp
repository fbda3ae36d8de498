/*
 * Keeps the table of zlec columns and builds blank records from it. NewCostOrder walks the table,
 * so a column added there gets a default of its kind in new records as well, and NewContract
 * starts from that result and overrides what differs. FindColumn searches the same table by name.
 */
#include "ledger/cost_orders/ZlecRecord.h"

#include <array>

namespace {

using K = TZlecColumn;

// The size is spelled out and has to follow the list: an extra entry does not compile, while a
// missing one would leave a last element with a null Name that the loops below would still visit.
// Length has a meaning for text columns alone, hence 0 elsewhere.
constexpr std::array<TZlecColumn, 60> columns{{
    {"GUID", K::ckText, 38},
    {"Rodzaj", K::ckInt, 0},
    {"nr_zlecenia", K::ckText, 50},
    {"opis", K::ckText, 250},
    {"typ", K::ckInt, 0},
    {"KontraktGUID", K::ckText, 38},
    {"case_GUID", K::ckText, 38},
    {"rodzaj_kosztu", K::ckInt, 0},
    {"kontrguid", K::ckText, 38},
    {"nieaktywne", K::ckInt, 0},
    {"data_zamkniecia", K::ckDate, 0},
    {"info1", K::ckText, 250},
    {"info2", K::ckText, 250},
    {"info3", K::ckText, 250},
    {"uwagi", K::ckText, 65000},
    {"kraj", K::ckText, 8},
    {"konto_zlecenia", K::ckText, 50},
    {"konto_zlecenia_wn", K::ckInt, 0},
    {"konto_przeciw", K::ckText, 50},
    {"konto_przeciw_wn", K::ckInt, 0},
    {"konto_zus_zlecenia", K::ckText, 50},
    {"konto_zus_zlecenia_wn", K::ckInt, 0},
    {"konto_zus_przeciw", K::ckText, 50},
    {"konto_zus_przeciw_wn", K::ckInt, 0},
    {"analityka", K::ckText, 50},
    {"stawka_godz", K::ckFloat, 0},
    {"wzordekrRW", K::ckText, 50},
    {"wzordekrPW", K::ckText, 50},
    {"wzordekrZW", K::ckText, 50},
    {"RyczaltSamochodowy", K::ckInt, 0},
    {"BilansowacZlecKoszt", K::ckInt, 0},
    {"projektUE", K::ckInt, 0},
    {"p_materialy", K::ckFloat, 0},
    {"p_koszty_zakupu_proc", K::ckFloat, 0},
    {"p_koszty_zakupu", K::ckFloat, 0},
    {"p_robocizna", K::ckFloat, 0},
    {"p_ZUS_proc", K::ckFloat, 0},
    {"p_ZFSS_proc", K::ckFloat, 0},
    {"p_ZUS", K::ckFloat, 0},
    {"p_ZFSS", K::ckFloat, 0},
    {"p_wycena_wg_kosztow", K::ckInt, 0},
    {"p_koszt_robocizny", K::ckFloat, 0},
    {"p_ZUS_wg_kosztow", K::ckFloat, 0},
    {"p_ZFSS_wg_kosztow", K::ckFloat, 0},
    {"p_obrobka_obca", K::ckFloat, 0},
    {"p_podroze_sluzb", K::ckFloat, 0},
    {"p_uslugi_trans", K::ckFloat, 0},
    {"p_uslugi_obce", K::ckFloat, 0},
    {"p_clo", K::ckFloat, 0},
    {"p_kooperacja", K::ckFloat, 0},
    {"p_uslugi_spaw", K::ckFloat, 0},
    {"p_obrobka_mech", K::ckFloat, 0},
    {"p_odbiory", K::ckFloat, 0},
    {"p_ubezpieczenia", K::ckFloat, 0},
    {"p_cena_sprzedazy", K::ckFloat, 0},
    {"ilosc_sztuk", K::ckInt, 0},
    {"data_rozpocz", K::ckDate, 0},
    {"data_sprzedazy", K::ckDate, 0},
    {"wsk_marzy_wyk", K::ckFloat, 0},
    {"wsk_marzy_odch", K::ckFloat, 0},
}};

}   // namespace

// The span points into a constant of static storage, so it and pointers to its elements stay valid
// for the whole run.
std::span<const TZlecColumn> TZlecRecord::Columns() { return columns; }

const TZlecColumn *TZlecRecord::FindColumn(const QString &Name)
{
    // Case is ignored here, unlike in Value and Set, whose map tells "p_zus" from "p_ZUS". Use the
    // Name of the column found as the key when the caller's spelling may differ.
    for (const TZlecColumn &c : Columns())
        if (Name.compare(QLatin1String(c.Name), Qt::CaseInsensitive) == 0)
            return &c;
    // An unknown name gives nullptr, to be checked before use.
    return nullptr;
}

TZlecRecord TZlecRecord::NewCostOrder()
{
    TZlecRecord r;
    // Every column gets an entry, even an empty one, because operator== compares the maps: a
    // record lacking a key differs from one holding an empty value under it. Dates start as empty
    // text, the form that stands for no date.
    for (const TZlecColumn &c : Columns())
        r.Set(QLatin1String(c.Name), c.Kind == TZlecColumn::ckText || c.Kind == TZlecColumn::ckDate ? QVariant(QString())
                                     : c.Kind == TZlecColumn::ckInt                                   ? QVariant(0)
                                                                                                      : QVariant(0.0));
    // These overrides have to follow the loop, which would otherwise reset them to empty and 0.
    r.Set(QStringLiteral("opis"), QStringLiteral("(brak)"));
    r.Set(QStringLiteral("konto_zlecenia_wn"), 1);
    r.Set(QStringLiteral("konto_zus_zlecenia_wn"), 1);
    return r;
}

TZlecRecord TZlecRecord::NewContract()
{
    // The contract keeps the two WN flags at 1 from here.
    TZlecRecord r = NewCostOrder();
    r.Set(QStringLiteral("Rodzaj"), 1);
    // Replaces the "(brak)" that a cost order starts with.
    r.Set(QStringLiteral("opis"), QString());
    return r;
}
