#include "sorvan/AreaServices.h"

#include "settings/RegKelt.h"

#include <QHash>

TAreaServices &AreaServices()
{
    static TAreaServices services;
    return services;
}

std::vector<TVatRateEntry> &BuiltInVatRates()
{
    static std::vector<TVatRateEntry> rates{
        {QStringLiteral("Stawka 22%"), QStringLiteral("22 %"), 0, Currency::FromDouble(0.22), true, "WidocznaStawkaVat22"},
        {QStringLiteral("Stawka 7%"), QStringLiteral("7 %"), 1, Currency::FromDouble(0.07), true, "WidocznaStawkaVat7"},
        {QStringLiteral("Stawka 3%"), QStringLiteral("3 %"), 4, Currency::FromDouble(0.03), true, "WidocznaStawkaVat3"},
        {QStringLiteral("Nie podlega opodat."), QStringLiteral("Nie podlega"), 5, Currency(), false,
         "WidocznaStawkaVatNiePodl"},
        {QStringLiteral("Stawka 0%"), QStringLiteral("0 %"), 2, Currency(), true, "WidocznaStawkaVat0"},
        {QStringLiteral("Zwolniony"), QStringLiteral("Zwolniony"), 3, Currency(), true, "WidocznaStawkaVatZw"},
        {QStringLiteral("Stawka 12%"), QStringLiteral("12 %"), 6, Currency::FromDouble(0.12), false, nullptr},
        {QStringLiteral("Stawka 6%"), QStringLiteral("6 %"), 7, Currency::FromDouble(0.06), true, "WidocznaStawkaVat6"},
        {QStringLiteral("Stawka 5%"), QStringLiteral("5%"), 8, Currency::FromDouble(0.05), true, "WidocznaStawkaVat5"},
        {QStringLiteral("Stawka 23%"), QStringLiteral("23 %"), 15, Currency::FromDouble(0.23), true,
         "WidocznaStawkaVat23"},
        {QStringLiteral("Stawka 8%"), QStringLiteral("8 %"), 16, Currency::FromDouble(0.08), true, "WidocznaStawkaVat8"},
        {QStringLiteral("Stawka 4%"), QStringLiteral("4 %"), 17, Currency::FromDouble(0.04), false, "WidocznaStawkaVat4"},
        {QStringLiteral("Bez odliczeń"), QStringLiteral("Bez odlicze"), 18, Currency(), true, "WidocznaStawkaVatBzO"},
        {QStringLiteral("Rozlicza nabywca"), QStringLiteral("Rozlicza na"), 19, Currency(), true,
         "WidocznaStawkaVatRozNab"},
    };
    return rates;
}

void LoadVatVisibility(IRegKelt *Store)
{
    if (!Store)
        return;
    for (TVatRateEntry &e : BuiltInVatRates())
        if (e.VisibilitySetting)
            e.Visible = Store->ReadBool(QString::fromLatin1(e.VisibilitySetting), e.Visible,
                                        QStringLiteral("OPNGINFOPATH"));
}

int OperKindGroup(int Kind)
{
    // Group codes in group order.
    static const QStringList codes{
        QStringLiteral("ST"), QStringLiteral("ZT"), QStringLiteral("MG"), QStringLiteral("SI"), QStringLiteral("ZP"),
        QStringLiteral("WE"), QStringLiteral("KS"), QStringLiteral("ZM"), QStringLiteral("PR"), QStringLiteral("BN"),
        QStringLiteral("KT"), QStringLiteral("RO"), QStringLiteral("SE"), QStringLiteral("KA"), QStringLiteral("ZG"),
        QStringLiteral("TS"), QStringLiteral("UM"), QStringLiteral("NN")};
    // The kinds whose symbols are known here; the trade area's table has all 112.
    static const QHash<int, QString> symbols{
        {0, QStringLiteral("ST")},  {1, QStringLiteral("ST")},  {2, QStringLiteral("ST")},  {3, QStringLiteral("ST")},
        {4, QStringLiteral("ST")},  {5, QStringLiteral("ZT")},  {6, QStringLiteral("ZT")},  {7, QStringLiteral("ZT")},
        {8, QStringLiteral("ZT")},  {9, QStringLiteral("MG")},  {10, QStringLiteral("MG")}, {11, QStringLiteral("MG")},
        {12, QStringLiteral("MG")}, {13, QStringLiteral("MG")}, {14, QStringLiteral("MG")}, {15, QStringLiteral("MG")},
        {16, QStringLiteral("MG")}, {17, QStringLiteral("MG")}, {23, QStringLiteral("ZP")}, {24, QStringLiteral("ZP")},
        {25, QStringLiteral("ZP")}, {26, QStringLiteral("ZP")}, {27, QStringLiteral("ZM")}, {28, QStringLiteral("ZM")},
        {29, QStringLiteral("SI")}, {30, QStringLiteral("SI")}, {39, QStringLiteral("MG")}, {50, QStringLiteral("ST")},
        {52, QStringLiteral("ZM")}, {62, QStringLiteral("ZT")}, {64, QStringLiteral("ZT")}, {70, QStringLiteral("MG")},
        {73, QStringLiteral("ZM")}, {74, QStringLiteral("ZM")}, {80, QStringLiteral("ST")}, {81, QStringLiteral("ZT")},
        {82, QStringLiteral("ZP")}, {86, QStringLiteral("ZT")}, {87, QStringLiteral("ZM")}, {91, QStringLiteral("ZM")},
        {104, QStringLiteral("ZP")}, {108, QStringLiteral("ZM")}};
    const auto it = symbols.constFind(Kind);
    return it == symbols.constEnd() ? -1 : int(codes.indexOf(*it));
}
