#pragma once
// Routines over variant values: the value test, defaults, comparison,
// formatting, tolerant date-time and float reading, and the tagged value text
// of the object text writer.

#include "core/DateTime.h"
#include "core/Variant.h"

#include <QString>

// False for Empty and Null only (an empty text, 0 and false have a value).
inline bool VarHasValue(const Variant &v) { return v.HasValue(); }
// V as an integer when it has a value (a text that is no number raises), else Default.
int VarToIntDef(const Variant &v, int def);
double VarToFloatDef(const Variant &v, double def);

// -1, 0 or 1. Values missing on both sides give 1, on one side -1. B is
// first changed to A's kind (which may raise); kinds that still differ give
// -1; texts compare by the server's collation (db/Collation.h), with case
// only when caseSensitive; arrays element by element when
// their bounds agree (else -1).
int CompareVariants(const Variant &a, const Variant &b, bool caseSensitive);
bool VariantNotLess(const Variant &a, const Variant &b, bool caseSensitive);
bool VariantNotGreater(const Variant &a, const Variant &b, bool caseSensitive);
bool VariantsEqual(const Variant &a, const Variant &b, bool caseSensitive);
bool VariantBetween(const Variant &a, const Variant &low, const Variant &high, bool caseSensitive);

// Integers and doubles through FormatFloat, currency through FormatCurr,
// date-times through FormatDateTime; every other kind as its plain text.
QString FormatVariant(const Variant &v, const QString &format);

// The date limits of filters: no value gives today, a date-time or double
// itself, a text longer than 7 characters StrToDateTimeFlex, a shorter text
// today, any other kind 0.
TDateTime VarToDateTimeFlex(const Variant &v);

// Integers as decimal text; single, double and currency as dot-decimal text
// and "C"; date-times as their dot-decimal number and "D"; Empty and Null as
// the empty text; every other kind as its text.
QString VariantToTaggedText(const Variant &v);
// Reads the tagged text back: "...C" as a double, "...D" as a date-time (the
// number read as far as it goes), anything else as a copy of V.
void TaggedTextToVariant(const Variant &v, Variant &dest);
// Dest becomes a double: a date-time's number, floats and currency as they
// are, anything else through its text read with "." or the Polish decimal
// separator and without thousand separators, or failing that as a date-time
// (which raises when it is none).
void VariantToDoubleFlexible(const Variant &v, Variant &dest);
