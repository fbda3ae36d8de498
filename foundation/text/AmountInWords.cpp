/*
 * Turns a money amount into Polish or English words. AmountInWords first rounds the amount to a
 * text with two decimals and then picks the route by language. The Polish route lays that text out
 * in a field of fixed width and reads it in four groups of three digits; the digit route names one
 * character after another. English goes from the number itself to TNumWordsEnglish, which throws
 * above 999,999,999, whereas the Polish route answers an amount too long for its field with the
 * empty text.
 */
#include "text/AmountInWords.h"

#include "text/NumWords.h"
#include "text/TextRoutines.h"

#include <memory>

namespace {

// These words carry their own leading blank, so the parts of a number can simply be joined. Entry
// 0 is empty because a zero inside a number is not spoken.
const char16_t *const kUnitWords[10] = {u"",      u" jeden", u" dwa",    u" trzy",  u" cztery",
                                        u" pięć", u" sześć", u" siedem", u" osiem", u" dziewięć"};
const char16_t *const kTeenWords[10] = {u" dziesięć",    u" jedenaście",    u" dwanaście",  u" trzynaście",
                                        u" czternaście", u" piętnaście",    u" szesnaście", u" siedemnaście",
                                        u" osiemnaście", u" dziewiętnaście"};
// For the digit route: no leading blanks, and zero has a name.
const char16_t *const kDigitNames[10] = {u"zero", u"jeden", u"dwa",    u"trzy",  u"cztery",
                                         u"pięć", u"sześć", u"siedem", u"osiem", u"dziewięć"};

// Polish picks the form of a scale noun by the number before it: 1 tysiąc, 2 tysiące, 5 tysięcy.
enum Form { Singular, Few, Many };

QString Unit(int d) { return QString::fromUtf16(kUnitWords[d]); }

// Expects 1 to 9; the caller skips blanks and zeros. 3 and 4 take "sta" (trzysta), 5 to 9 take
// "set" (pięćset).
QString Hundreds(int d)
{
    switch (d) {
    case 1: return QStringLiteral(" sto");
    case 2: return QStringLiteral(" dwieście");
    case 3:
    case 4: return Unit(d) + QStringLiteral("sta");
    default: return Unit(d) + QStringLiteral("set");
    }
}

// Expects 2 to 9, since a 1 in the tens place is handled as a teen. 5 to 9 are built from the
// unit, as in "pięćdziesiąt".
QString Tens(int d)
{
    switch (d) {
    case 2: return QStringLiteral(" dwadzieścia");
    case 3: return QStringLiteral(" trzydzieści");
    case 4: return QStringLiteral(" czterdzieści");
    default: return Unit(d) + QStringLiteral("dziesiąt");
    }
}

// Group 0 milliards, 1 millions, 2 thousands, 3 units.
QString Scale(int group, Form form)
{
    switch (group) {
    case 0:
    case 1: {
        const QString base = group == 0 ? QStringLiteral(" miliard") : QStringLiteral(" milion");
        return form == Singular ? base : form == Few ? base + u'y' : base + QStringLiteral("ów");
    }
    case 2:
        return form == Singular ? QStringLiteral(" tysiąc")
            : form == Few       ? QStringLiteral(" tysiące")
                                : QStringLiteral(" tysięcy");
    default: return QString();
    }
}

bool Blank(QChar c) { return c == u' ' || c == u'0'; }

// The two-decimal text of the amount, as a field of 15 with leading blanks cut.
QString AmountText(Currency amount)
{
    // Rounded half away from zero to whole grosze.
    const int64_t raw = amount.Raw();
    // The raw value counts ten-thousandths: 1.2350 is 12350, which leaves a rest of 50 and gives
    // 124 grosze, "1.24". The rest has the sign of the amount, hence the two thresholds.
    const int64_t rest = raw % 100;
    const int64_t cents = raw / 100 + (rest >= 50 ? 1 : rest <= -50 ? -1 : 0);
    const uint64_t abs = cents < 0 ? uint64_t(0) - uint64_t(cents) : uint64_t(cents);
    // The sign is written separately because the whole part of -0.05 is 0 and would lose it.
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(abs / 100)
        .arg(int(abs % 100), 2, 10, QLatin1Char('0'));
}

}   // namespace

QString AmountInWordsPolish(const QString &amountText, const QString &currencyText)
{
    const QString suffix = currencyText == QStringLiteral(" zł.") ? QStringLiteral(" gr.") : QStringLiteral("/100");
    QString s = amountText;
    const bool decimals = s.size() >= 3 && s[s.size() - 3] == u'.';
    // The point becomes a "0", so the text is digits throughout and the grosze keep a fixed place
    // at the end.
    if (decimals)
        s[s.size() - 3] = u'0';
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return QString();
    // Twelve places for the whole part, plus three for the replaced point and the grosze.
    const int width = decimals ? 15 : 12;
    if (s.size() > width)
        return QString();
    // Right-aligned, "1234.56" has its 1 at index 8, the end of the thousands group, and 234 at 9
    // to 11, the units group.
    s = s.rightJustified(width, u' ') + u' ';

    QString words;
    for (int group = 0; group < 4; ++group) {
        const QChar h = s[group * 3], t = s[group * 3 + 1], u = s[group * 3 + 2];
        QString groupWords;
        bool teen = false;
        if (!Blank(h))
            groupWords += Hundreds(h.digitValue());
        // With a 1 in the tens, the last two digits are one word, chosen below by the unit: 10 is
        // entry 0, 12 is entry 2. The form stays Many, as in "dwanaście tysięcy".
        if (t == u'1')
            teen = true;
        else if (!Blank(t))
            groupWords += Tens(t.digitValue());
        Form form = Many;
        if (teen) {
            groupWords += QString::fromUtf16(kTeenWords[u == u' ' ? 0 : u.digitValue()]);
        } else if (!Blank(u)) {
            const int d = u.digitValue();
            groupWords += Unit(d);
            // Singular is for a group of exactly 1. 22 is Few ("tysiące"), but 21 is Many
            // ("tysięcy").
            form = d >= 2 && d <= 4 ? Few : d >= 5 ? Many : (Blank(h) && Blank(t) ? Singular : Many);
        }
        // A group of zeros adds no scale word either, so 1000000 does not mention thousands.
        if (!groupWords.isEmpty())
            words += groupWords + Scale(group, form);
    }
    QString result = JoinNonEmpty(words, currencyText, QStringLiteral(" "));
    if (decimals) {
        // Index 12 is the former point, 13 and 14 are the grosze. 56 is written " 56 gr." after "
        // zł." and " 56/100" after another currency.
        const QString grosze = s.mid(13, 2);
        if (grosze != QStringLiteral("00"))
            result += u' ' + grosze + suffix;
    }
    return result;
}

// Whatever is not a digit is spoken as the currency, which puts it where the point stands: "1.20"
// with "PLN" gives "jeden PLN dwa zero ", with a blank at the end.
QString AmountInWordsDigits(const QString &amountText, const QString &currencyText)
{
    QString s = amountText;
    s.replace(u',', u'.');
    s.remove(u' ');
    QString result;
    for (QChar c : s) {
        if (c >= u'0' && c <= u'9')
            result += QString::fromUtf16(kDigitNames[c.digitValue()]);
        else
            result += currencyText;
        result += u' ';
    }
    return result;
}

QString AmountInWords(const QString &currencyText, int language, Currency amount)
{
    const QString text = AmountText(amount);
    switch (language) {
    case -1: return AmountInWordsDigits(text, currencyText);
    case 0: return AmountInWordsPolish(text, currencyText);
    case 1: {
        // The country code only has to be one the driver accepts; its currency names are replaced
        // on the next line.
        const auto driver = std::make_unique<TNumWordsEnglish>(44);
        driver->SetCurrencyName(currencyText);
        return driver->AmountToWordsFloat(amount.ToDouble(), false);
    }
    default: return QString();
    }
}
