#pragma once
// Durations shown and typed by a compact pattern ("TH#d#w#pd#pw"(brak)),
// as grid columns, reports and duration pickers use them. A duration is
// fixed point with four decimals counting hours, or minutes when the pattern
// begins with "TM".
//
// Pattern tokens, each counted only from the third character on: "#d" shows
// days, "#w" weeks (with days), "#pd" makes a day 8 working hours instead of
// 24, "#pw" a week 5 working days instead of 7, "#v" shows the raw number.
// "#Fmt1" and "#Fmt2" choose the short word styles; a text in double quotes
// is shown for a zero value.

#include "core/Currency.h"

#include <QString>
#include <QStringList>

// The text of a duration. NoRawValue ignores "#v"; NoDaysWeeks ignores "#d",
// "#w", "#pd" and "#pw".
QString FormatDurationByPattern(const QString &pattern, bool noRawValue, bool noDaysWeeks, Currency value);

// Reads a typed duration ("2 dni 3 godz.", "1,30", "2,5") back into the
// pattern's unit: hours when the pattern begins with "TH", else minutes.
// Numbers are read with "," or "." as the decimal point; a part that is no
// number counts 0.
Currency ParseDurationByPattern(const QString &text, const QString &pattern);

// The texts offered by duration pickers: 10 to 50 minutes, 1 to 8 hours in
// half hours, 8 to 240 hours in working days, then "N h", "Nh", "N d", "Nd".
const QStringList &DurationChoiceList();

// S without any Old, then Suffix appended unless S already holds it.
QString ReplaceAndEnsureSuffix(const QString &s, const QString &oldText, const QString &suffix);

// The number that ends just before position Pos (0-based) of S: the run of
// RunChars there from its first digit (and a sign before it), blanks dropped,
// read with "," or "." as the decimal point; 0 when it is no number. Found
// tells whether the run held a digit. Shared by the duration parsers.
double NumberBefore(const QString &s, int pos, const QString &runChars, bool *found = nullptr);
