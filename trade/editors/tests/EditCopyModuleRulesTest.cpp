// The edit copy's data module rules without the server: the VAT table's
// recalculation between PLN and the document's currency (the module's and
// the VAT dialog's), the calculation a typed money field of a position asks
// for, the whole-package warning and the validation mark.

#include "trade/editors/D_OpngE.h"

#include <gtest/gtest.h>

namespace {

Currency Money4(const char *text)
{
    Currency v;
    EXPECT_TRUE(Currency::TryParse(QLatin1StringView(text), u'.', v)) << text;
    return v;
}

QString vatRowText(const TEditVatRow &r)
{
    return QStringLiteral("%1/%2/%3 %4/%5/%6 F%7")
        .arg(r.Netto.ToDouble(), 0, 'f', 2)
        .arg(r.Vat.ToDouble(), 0, 'f', 2)
        .arg(r.Brutto.ToDouble(), 0, 'f', 2)
        .arg(r.NettoWal.ToDouble(), 0, 'f', 2)
        .arg(r.VatWal.ToDouble(), 0, 'f', 2)
        .arg(r.BruttoWal.ToDouble(), 0, 'f', 2)
        .arg(r.Fixed);
}

TEditVatRow rate23(int fixed)
{
    TEditVatRow r;
    r.Rate = Money4("0.23");
    r.Fixed = fixed;
    return r;
}

// Each case: a row at 23 %, rate 4.0000, its Fixed before, the field typed
// and its value; what the row holds after.
TEST(EditCopyVatRows, TheModuleAndTheDialogRecalculateAsTheyShould)
{
    struct Case {
        bool dialog;
        int fixed;
        TEditVatField field;
        const char *value, *expected;
    } cases[] = {
        {false, 0, evBrutto, "123", "100.00/23.00/123.00 25.00/5.75/30.75 F2"},
        {false, 0, evNetto, "100", "100.00/23.00/123.00 25.00/5.75/30.75 F2"},
        {false, 0, evNettoWal, "25", "100.00/23.00/123.00 25.00/5.75/30.75 F1"},
        {false, 2, evNettoWal, "25", "0.00/0.00/0.00 25.00/5.75/30.75 F2"},
        {false, 1, evBruttoWal, "30.75", "100.00/23.00/123.00 25.00/5.75/30.75 F1"},
        {true, 0, evNettoWal, "100", "400.00/92.00/492.00 100.00/23.00/123.00 F1"},
        {true, 2, evNettoWal, "100", "0.00/0.00/0.00 100.00/23.00/123.00 F2"},
        {true, 0, evNetto, "100", "100.00/23.00/123.00 0.00/0.00/0.00 F2"},
        {true, 0, evBrutto, "100", "81.30/18.70/100.00 0.00/0.00/0.00 F2"},
        {true, 0, evVat, "5", "0.00/5.00/5.00 0.00/0.00/0.00 F2"},
        {true, 0, evBruttoWal, "10", "32.52/7.48/40.00 8.13/1.87/10.00 F1"},
    };
    for (const Case &c : cases) {
        TEditVatRow r = rate23(c.fixed);
        SCOPED_TRACE(QStringLiteral("%1 field %2 := %3").arg(c.dialog ? "dialog" : "module").arg(c.field).arg(c.value).toStdString());
        EXPECT_TRUE(c.dialog ? EditVatDialogTyped(r, c.field, Money4(c.value), Money4("4"))
                             : EditVatRowTyped(r, c.field, Money4(c.value), Money4("4")));
        EXPECT_EQ(vatRowText(r), QString::fromLatin1(c.expected));
    }
}

// After a PLN amount the currency amount typed changes only the currency
// columns; the same value again changes nothing; a closed header's rate
// (zero) counts as 1.
TEST(EditCopyVatRows, RepeatsAndRates)
{
    TEditVatRow r = rate23(0);
    EditVatRowTyped(r, evBrutto, Money4("123"), Money4("4"));
    EditVatRowTyped(r, evNettoWal, Money4("30"), Money4("4"));
    EXPECT_EQ(vatRowText(r), QStringLiteral("100.00/23.00/123.00 30.00/6.90/36.90 F2"));
    const QString before = vatRowText(r);
    EXPECT_FALSE(EditVatRowTyped(r, evNettoWal, Money4("30"), Money4("4")));
    EXPECT_EQ(vatRowText(r), before);
    TEditVatRow z = rate23(0);
    EXPECT_TRUE(EditVatRowTyped(z, evNetto, Money4("10"), Currency()));
    EXPECT_EQ(vatRowText(z), QStringLiteral("10.00/2.30/12.30 10.00/2.30/12.30 F2"));
}

TEST(EditCopyPositions, TheTypedFieldChoosesTheCalculation)
{
    struct Case {
        const char *field;
        int mode;
        bool setting;
        int expected;
    } cases[] = {
        {"cenanet", 1, false, 0}, {"cenanet", 3, false, 3}, {"wartnet", 0, false, 1}, {"wartnetWal", 0, false, 1},
        {"wartnetWal", 0, true, 2}, {"wartnetWal", 2, false, 2}, {"wartbrt", 0, false, 4}, {"cenabrt", 0, false, 5},
        {"wartvat", 0, false, 6}, {"ilosc", 3, false, 3},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RecalcModeAfterTyping(QString::fromLatin1(c.field), c.mode, c.setting), c.expected) << c.field << c.mode;
}

TEST(EditCopyPositions, PackagesAndTheValidationMark)
{
    EXPECT_EQ(PackageSizeWarning(Money4("7"), Money4("3")), QStringLiteral("U W A G A  Ilość musi być wielokrotnością liczby 3 "));
    EXPECT_EQ(PackageSizeWarning(Money4("7"), Money4("0")), QString());
    EXPECT_EQ(PackageSizeWarning(Money4("6"), Money4("3")), QString());
    EXPECT_EQ(PackageSizeWarning(Money4("5"), Money4("2.5")), QString());
    EXPECT_EQ(PackageSizeWarning(Money4("4"), Money4("2.5")), QStringLiteral("U W A G A  Ilość musi być wielokrotnością liczby 2,5 "));
    const QString once = WithValidatorMark(QStringLiteral("<X>"));
    EXPECT_EQ(once, QStringLiteral("<X><GUI><USE_VALIDATOR>"));
    EXPECT_EQ(WithValidatorMark(once), once);
}

}   // namespace
