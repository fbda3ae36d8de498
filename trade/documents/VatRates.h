#pragma once
// The document's view of the 14 built-in VAT rates (BuiltInVatRates of the
// application module, which the server's rate list refreshes): the rate of a
// VAT id, its bucket (index 0..13) and the header columns of each bucket.

#include "sorvan/AreaServices.h"

#include <QString>

inline constexpr int VatRateCount = 14;
// Indexes of the rates the documents' rules name.
inline constexpr int VatIndexNotSubject = 3, VatIndexZero = 4, VatIndexExempt = 5, VatIndexFive = 8;

// The index of the rate with this id, searching from 13 down to 0; 0 (the
// 22 % rate) for an id that is not in the table.
int VatBucketOfIdVat(int idVat);
// The rate (fraction) of a VAT id; an unknown id has the first entry's rate.
Currency VatRateOfIdVat(int idVat);
const TVatRateEntry &VatRateAt(int bucket);
// The header columns of a bucket: tabwartnetto<n+1>, tabwartbrutto<n+1> and
// tabwartvat<n+1> (empty for the rates without VAT: buckets 4, 5, 12, 13).
QString VatNettoColumn(int bucket);
QString VatBruttoColumn(int bucket);
QString VatVatColumn(int bucket);
