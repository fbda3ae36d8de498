#pragma once
// The program's fixed Polish format settings, independent of the machine's
// locale: decimal ",", thousands " ", short date "yyyy-mm-dd" (the pattern
// letters are those of FormatDateTime: "mm" is the month in a date).

#include <QChar>
#include <QString>
#include <QStringList>

struct TFormatSettings {
    QString CurrencyString;
    quint8 CurrencyFormat = 3;   // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    quint8 NegCurrFormat = 8;    // "-1 $"
    QChar ThousandSeparator;
    QChar DecimalSeparator;
    quint8 CurrencyDecimals = 2;
    QChar DateSeparator;
    QChar TimeSeparator;
    QChar ListSeparator;
    QString ShortDateFormat;
    QString LongDateFormat;
    QString TimeAMString;
    QString TimePMString;
    QString ShortTimeFormat;
    QString LongTimeFormat;
    QStringList ShortMonthNames;   // 12 entries, January first
    QStringList LongMonthNames;
    QStringList ShortDayNames;   // 7 entries, Sunday first
    QStringList LongDayNames;
    int TwoDigitYearCenturyWindow = 50;
};

// The Polish settings every routine of the program uses by default.
const TFormatSettings &FormatSettings();
// A fresh copy of the Polish settings, for callers that change a separator.
TFormatSettings PolishFormatSettings();
