/*
 * Spells money amounts in English. The base driver holds the currency names, chosen by country
 * code or set by the caller, and splits a floating amount into whole units and cents.
 * AmountToWords then joins the words for both parts with the names, using IntToWords, which in
 * turn spells a number in groups of three digits through GroupToWords.
 */
#include "text/NumWords.h"

#include "core/Conversions.h"
#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "core/Locale.h"

namespace {

const char *const kUnits[10] = {"", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
// Entry 0 is empty because ten itself comes from kTens[1].
const char *const kTeens[10] = {"",        "eleven",  "twelve",    "thirteen", "fourteen",
                                "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char *const kTens[10] = {"", "ten", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

}   // namespace

// Fills the singular and plural names of the currency and its minor unit. An unlisted code throws,
// so there is no driver without names.
TNumWordsLangDriver::TNumWordsLangDriver(int countryCode)
{
    auto set = [this](const char16_t *cs, const char16_t *cp, const char16_t *ms, const char16_t *mp) {
        m_currencySingular = QString::fromUtf16(cs);
        m_currencyPlural = QString::fromUtf16(cp);
        m_minorSingular = QString::fromUtf16(ms);
        m_minorPlural = QString::fromUtf16(mp);
    };
    switch (countryCode) {
    case 1:
    case 2:
    case 61:
    case 64: set(u"Dollar", u"Dollars", u"Cent", u"Cents"); break;
    case 33: set(u"Franc", u"Francs", u"Centime", u"Centimes"); break;
    case 39: set(u"Lira", u"Lire", u"", u""); break;
    case 41: set(u"Franken", u"Franken", u"Rappen", u"Rappen"); break;
    case 43: set(u"Schilling", u"Schillinge", u"Grosche", u"Groschen"); break;
    case 44:
    case 353: set(u"Pound", u"Pounds", u"Penny", u"Pence"); break;
    case 49: set(u"Mark", u"Mark", u"Pfennig", u"Pfennige"); break;
    case 90: set(u"Lira", u"Lira", u"Kuruţ", u"Kuruţ"); break;
    default: throw EConvertError(QStringLiteral("NumWords - Country Not Supported"));
    }
}

void TNumWordsLangDriver::SetCurrencyName(const QString &name)
{
    // One name serves for singular, plural and the minor unit, so the count no longer changes the
    // wording.
    m_currencySingular = m_currencyPlural = m_minorSingular = m_minorPlural = name;
}

QString TNumWordsLangDriver::AmountToWordsFloat(double value, bool useEuro) const
{
    // Formatting does the rounding to two decimals, and the text is then cut at the separator:
    // 12.5 becomes "12.50", so 12 units and 50 cents. The separator looked for has to be the one
    // FormatFloat writes.
    const QString text = FormatFloat(QStringLiteral("0.00"), value);
    const qsizetype sep = text.indexOf(FormatSettings().DecimalSeparator);
    const int64_t units = StrToInt64(sep < 0 ? text : text.left(sep));
    const int64_t cents = sep < 0 ? 0 : StrToInt64(text.mid(sep + 1));
    return AmountToWords(units, cents, useEuro);
}

// Takes 0 to 999 and gives the empty text for 0. 115 has t = 1 and u = 5 and becomes "one hundred
// and fifteen"; 110 takes "ten" from kTens.
QString TNumWordsEnglish::GroupToWords(int n) const
{
    const int h = n / 100, t = n / 10 % 10, u = n % 10;
    QString r;
    if (t == 1 && u != 0)
        r = QLatin1String(kTeens[u]);
    else
        r = QLatin1String(kTens[t]) + u' ' + QLatin1String(kUnits[u]);
    r = r.trimmed();
    if (h != 0) {
        // "and" is added only when something follows the hundreds, so 100 is just "one hundred".
        if (!r.isEmpty())
            r = QStringLiteral("and ") + r;
        r = QLatin1String(kUnits[h]) + QStringLiteral(" hundred ") + r;
    }
    return r.trimmed();
}

// Gives the empty text for 0; AmountToWords puts its own words there.
QString TNumWordsEnglish::IntToWords(int64_t n) const
{
    if (n < 0) {
        // Checked before the sign is turned, so the negation below cannot overflow.
        if (n < -999999999)
            throw Exception(QStringLiteral("Can't express more than 999,999,999 in words"));
        return QStringLiteral("Minus ") + IntToWords(-n);
    }
    if (n > 999999999)
        throw Exception(QStringLiteral("Can't express more than 999,999,999 in words"));
    QString r;
    // From the lowest group up: 1234567 gives 567, 234 and 1. The text grows at its front, into
    // "one million, two hundred and thirty four thousand, five hundred and sixty seven".
    const int groups[3] = {int(n % 1000), int(n / 1000 % 1000), int(n / 1000000)};
    const char *const scales[3] = {"", " thousand", " million"};
    for (int g = 0; g < 3; ++g) {
        if (groups[g] == 0)
            continue;
        if (g > 0) {
            // The comma goes in only when a lower group has left text, so 1000000 is "one million"
            // without one.
            if (!r.isEmpty())
                r.prepend(QStringLiteral(", "));
            r.prepend(QLatin1String(scales[g]));
        }
        r.prepend(GroupToWords(groups[g]));
    }
    return r.trimmed();
}

QString TNumWordsEnglish::AmountToWords(int64_t units, int64_t cents, bool useEuro) const
{
    const QString currency = useEuro ? QString::fromLatin1(units == 1 ? "Euro" : "Euros")
                                     : (units == 1 ? m_currencySingular : m_currencyPlural);
    QString minor =
        useEuro ? QString::fromLatin1(cents == 1 ? "Cent" : "Cents") : (cents == 1 ? m_minorSingular : m_minorPlural);
    // Takes precedence over the minor name, the euro's included.
    if (m_slashCents)
        minor = QStringLiteral("/100");
    // Zero units read "no", as in "no Pounds and fifty Pence"; an amount without cents ends in
    // "only", as in "one Pound only".
    QString r = (units == 0 ? QStringLiteral("no") : IntToWords(units)) + u' ' + currency;
    if (cents == 0)
        r += QStringLiteral(" only");
    else
        r += QStringLiteral(" and ") + IntToWords(cents) + u' ' + minor;
    return r;
}
