#pragma once
// Money amounts in words for invoices, cash vouchers and confirmations.

#include "core/Currency.h"

#include <QString>

// Language -1: Polish digit by digit; 0: Polish words with the grosze as
// digits; 1: English words; any other code: the empty text. CurrencyText
// is " zł." (with its blank) or a symbol such as "PLN"; the amount is
// expected without its sign.
QString AmountInWords(const QString &currencyText, int language, Currency amount);

// The forms behind AmountInWords, over the amount written with two decimals
// and "." ("1234.56"). Text that is not such an amount, and amounts of
// 1 000 000 000 000 or more, give the empty text.
QString AmountInWordsPolish(const QString &amountText, const QString &currencyText);
QString AmountInWordsDigits(const QString &amountText, const QString &currencyText);
