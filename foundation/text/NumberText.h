#pragma once
// Numbers as text: the dot-decimal text for SQL and stored settings, tolerant
// parsing, display masks for FormatFloat and the document-number patterns.

#include "core/Variant.h"

#include <QString>
#include <vector>

// The shortest general text (15 significant digits) with "." as decimal point.
QString FloatToStrDot(double x);
// "," and "." both read as the decimal point; 0 for an empty or bad text.
double StrToFloatAny(const QString &s);
// Only digits, "," and "." are kept and read under the Polish settings;
// raises EConvertError when the rest is not a number.
double DigitsToFloat(const QString &s);
// Empty text: 0. Otherwise "," and "." read as the decimal point, thousand
// separators and blanks are dropped; Default when it still does not read.
double StrToFloatDefLocale(const QString &s, double def);
double FloatSign(double x);   // 1, 0 or -1

// "#,##0" (or "0") with "." and Decimals zeros: 2 decimals without thousands give "0.00".
QString DecimalFormatMask(int decimals, bool thousands);
// Digits "#" grouped by three from the right, then "." and Decimals zeros: 3 and 2 give "#,##.00".
QString GroupedNumberMask(int digits, int decimals);
// Twelve grouped digits with the currency decimals, and " zł" with the symbol.
QString CurrencyDisplayMask(bool withSymbol);

// Fills a numbering pattern: "%" and a run of one of the letters is replaced
// by that letter's value (the value of letters[i] is values[i]). Letter 3 is
// cut to its last N characters; letters 4, 6, 7, 9 and 10 are taken whole; the
// others are numbers zero-padded to N digits. Inserted texts are expanded in
// turn. Raises EConvertError when a letter has no value or the expansion does
// not end (a value that names its own letter); a value that is no number
// where one is needed raises the variant conversion error.
QString ExpandNumberPattern(const QString &pattern, const QString &letters, const std::vector<Variant> &values);
