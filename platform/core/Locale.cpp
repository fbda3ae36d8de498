/*
 * Fills a settings record with Polish values and offers it in two ways. PolishFormatSettings
 * builds a new record at each call, while FormatSettings hands out one shared constant object made
 * from it. A caller that needs another separator changes its own copy, so the shared values stay
 * the same for the whole run.
 */
#include "core/Locale.h"

TFormatSettings PolishFormatSettings()
{
    // The AM and PM strings are not assigned below and stay empty.
    TFormatSettings f;
    f.CurrencyString = QStringLiteral("zł");
    f.CurrencyFormat = 3;
    f.NegCurrFormat = 8;
    f.ThousandSeparator = QLatin1Char(' ');
    f.DecimalSeparator = QLatin1Char(',');
    f.CurrencyDecimals = 2;
    f.DateSeparator = QLatin1Char('-');
    f.TimeSeparator = QLatin1Char(':');
    f.ListSeparator = QLatin1Char(';');
    f.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
    f.LongDateFormat = QStringLiteral("d mmmm yyyy");
    f.ShortTimeFormat = QStringLiteral("hh:nn");
    f.LongTimeFormat = QStringLiteral("hh:nn:ss");
    f.ShortMonthNames = {QStringLiteral("sty"), QStringLiteral("lut"), QStringLiteral("mar"), QStringLiteral("kwi"),
                         QStringLiteral("maj"), QStringLiteral("cze"), QStringLiteral("lip"), QStringLiteral("sie"),
                         QStringLiteral("wrz"), QStringLiteral("paź"), QStringLiteral("lis"), QStringLiteral("gru")};
    // Nominative forms with January at index 0, so month number m is at m - 1: March, month 3, is
    // at index 2.
    f.LongMonthNames = {QStringLiteral("styczeń"),     QStringLiteral("luty"),     QStringLiteral("marzec"),
                        QStringLiteral("kwiecień"),    QStringLiteral("maj"),      QStringLiteral("czerwiec"),
                        QStringLiteral("lipiec"),      QStringLiteral("sierpień"), QStringLiteral("wrzesień"),
                        QStringLiteral("październik"), QStringLiteral("listopad"), QStringLiteral("grudzień")};
    f.ShortDayNames = {QStringLiteral("N"),  QStringLiteral("Pn"), QStringLiteral("Wt"), QStringLiteral("Śr"),
                       QStringLiteral("Cz"), QStringLiteral("Pt"), QStringLiteral("So")};
    f.LongDayNames = {QStringLiteral("niedziela"), QStringLiteral("poniedziałek"), QStringLiteral("wtorek"),
                      QStringLiteral("środa"),     QStringLiteral("czwartek"),     QStringLiteral("piątek"),
                      QStringLiteral("sobota")};
    f.TwoDigitYearCenturyWindow = 50;
    return f;
}

const TFormatSettings &FormatSettings()
{
    // Made on the first call, so it is ready even for a static initializer in another file that
    // asks for it early.
    static const TFormatSettings settings = PolishFormatSettings();
    return settings;
}
