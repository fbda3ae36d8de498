/*
 * Turns a VAT id into its place in the built-in rate table, and that place into a rate or a header
 * column name, whose number is the place plus one.
 */
#include "trade/documents/VatRates.h"

#include <QStringList>

int VatBucketOfIdVat(int idVat)
{
    const auto &rates = BuiltInVatRates();
    for (int i = int(rates.size()) - 1; i >= 0; --i)
        if (rates[size_t(i)].Id == idVat)
            return i;
    return 0;
}

Currency VatRateOfIdVat(int idVat) { return VatRateAt(VatBucketOfIdVat(idVat)).Rate; }

// The checked at() makes a bucket outside the table throw instead of reading past its end.
const TVatRateEntry &VatRateAt(int bucket) { return BuiltInVatRates().at(size_t(bucket)); }

QString VatNettoColumn(int bucket) { return QStringLiteral("tabwartnetto%1").arg(bucket + 1); }
QString VatBruttoColumn(int bucket) { return QStringLiteral("tabwartbrutto%1").arg(bucket + 1); }

QString VatVatColumn(int bucket)
{
    // The rates without VAT of their own (0 %, exempt, no deduction, reverse
    // charge) have no VAT column.
    if (bucket == 4 || bucket == 5 || bucket >= 12)
        return QString();
    return QStringLiteral("tabwartvat%1").arg(bucket + 1);
}
