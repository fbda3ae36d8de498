#include "sorvan/AreaServices.h"

#include "settings/RegKelt.h"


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
