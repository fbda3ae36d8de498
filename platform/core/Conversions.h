#pragma once
// The basic text conversions of numbers, amounts and dates under the fixed
// Polish settings. Failing conversions raise EConvertError with a Polish text;
// the Try... forms answer false, the ...Def forms give the default.

#include "core/Currency.h"
#include "core/DateTime.h"
#include "core/Locale.h"

#include <QString>
#include <cstdint>

QString IntToStr(int64_t v);
QString IntToHex(uint64_t v, int digits);
bool TryStrToInt(const QString &s, int &v);
bool TryStrToInt64(const QString &s, int64_t &v);
int StrToInt(const QString &s);
int64_t StrToInt64(const QString &s);
int StrToIntDef(const QString &s, int def);
int64_t StrToInt64Def(const QString &s, int64_t def);

// Shortest text of 15 significant digits, fixed or scientific ("1,5E-7").
QString FloatToStr(double v, const TFormatSettings &fs = FormatSettings());
bool TryStrToFloat(const QString &s, double &v, const TFormatSettings &fs = FormatSettings());
double StrToFloat(const QString &s, const TFormatSettings &fs = FormatSettings());
double StrToFloatDef(const QString &s, double def, const TFormatSettings &fs = FormatSettings());

QString CurrToStr(Currency v, const TFormatSettings &fs = FormatSettings());
bool TryStrToCurr(const QString &s, Currency &v, const TFormatSettings &fs = FormatSettings());
Currency StrToCurr(const QString &s, const TFormatSettings &fs = FormatSettings());

QString DateToStr(TDateTime v);
QString TimeToStr(TDateTime v);
QString DateTimeToStr(TDateTime v);   // the time is left out when it is midnight
bool TryStrToDate(const QString &s, TDateTime &v);
bool TryStrToTime(const QString &s, TDateTime &v);
bool TryStrToDateTime(const QString &s, TDateTime &v);
TDateTime StrToDate(const QString &s);
TDateTime StrToTime(const QString &s);
TDateTime StrToDateTime(const QString &s);

QString BoolToStr(bool v, bool useBoolStrs = false);   // "-1"/"0", or "True"/"False"
bool TryStrToBool(const QString &s, bool &v);
bool StrToBool(const QString &s);
