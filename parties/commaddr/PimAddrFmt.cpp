#include "commaddr/PimAddrFmt.h"

#include "commaddr/MobilePrefixes.h"

#include "base/TextRoutines.h"

namespace {
const QString PolandCountry = QStringLiteral("48");
// The area of a number typed without one.
const QString HomeArea = QStringLiteral("58");
// The first two digits from which a home number has a three-digit prefix.
const QString ThreeDigitPrefixesFrom = QStringLiteral("70");
// The longest local number that takes HomeArea.
constexpr int LongestLocalNumber = 7;
// A number of fewer digits carries no country of its own.
constexpr int DigitsWithCountry = 11;
// The longest text after the extension marker taken as an extension.
constexpr int ExtensionLimitWithArea = 6;
constexpr int ExtensionLimitWithoutArea = 3;

QString asciiDigits(const QString &s)
{
    QString d;
    d.reserve(s.size());
    for (const QChar c : s)
        if (c >= u'0' && c <= u'9')
            d += c;
    return d;
}

// Characters From..To of the text counted from 1; empty past its end.
QString piece(const QString &s, int from, int to) { return s.mid(from - 1, to - from + 1); }
QString pieceFrom(const QString &s, int from) { return s.mid(from - 1); }
}   // namespace

QString TPimAddrFmt::NormalisedText(const QString &Text) { return TrimLeftText(Text).toUpper(); }

QString TPimAddrFmt::CountryDigits() const { return Country.startsWith(u'+') ? Country.mid(1) : Country; }

bool TPimAddrFmt::Normalise(const QString &Text, int ExtensionLimit, QString &Digits, bool &CountryGiven)
{
    QString s = NormalisedText(Text);
    Source = s;
    if (s.isEmpty()) {
        m_parsed = TParsed::None;
        return false;
    }
    if (DefaultCountry.isEmpty())
        DefaultCountry = PolandCountry;
    if (HomeCountry.isEmpty())
        HomeCountry = DefaultCountry;

    qsizetype marker = s.indexOf(u'#');
    if (marker < 0)
        marker = s.indexOf(u'W');
    Extension.clear();
    if (marker >= 0 && s.size() - marker - 1 <= ExtensionLimit) {
        Extension = s.mid(marker + 1);
        s.truncate(marker);
    }
    s.remove(u'(').remove(u')');
    if (s.startsWith(QStringLiteral("0-")) || s.startsWith(QStringLiteral("0 ")))
        s.remove(0, 2);
    const bool plus = s.startsWith(u'+');
    const bool doubleZero = s.startsWith(QStringLiteral("00"));
    if (!doubleZero && s.startsWith(u'0'))
        s.remove(0, 1);
    Digits = asciiDigits(s);

    CountryGiven = true;
    if (plus) {
        Country = Digits.left(2);
        Digits = Digits.mid(2);
    } else if (doubleZero) {
        Country = Digits.mid(2, 2);
        Digits = Digits.mid(4);
    } else if (Digits.size() < DigitsWithCountry) {
        Country = HomeCountry;
        CountryGiven = false;
    } else {
        Country = Digits.left(2);
        Digits = Digits.mid(2);
    }
    return true;
}

void TPimAddrFmt::ParseWithArea(const QString &Text)
{
    if (m_parsed == TParsed::WithArea && NormalisedText(Text) == Source)
        return;
    QString s;
    bool countryGiven = false;
    if (!Normalise(Text, ExtensionLimitWithArea, s, countryGiven))
        return;
    m_parsed = TParsed::WithArea;
    // A short number typed without a country is a local one. After a country
    // the digits are always area and number: otherwise the stored form of a
    // short number would take another home area each time it is read again.
    if (!countryGiven && s.size() <= LongestLocalNumber) {
        Area = HomeArea;
        Number = s;
        TwoDigitArea = true;
        return;
    }
    const QString a2 = s.left(2);
    if (Country == PolandCountry && a2 < ThreeDigitPrefixesFrom && !IsMobilePrefix(a2)) {
        Area = a2;
        Number = s.mid(2);
        TwoDigitArea = true;
    } else {
        Area = s.left(3);
        Number = s.mid(3);
        TwoDigitArea = false;
    }
}

void TPimAddrFmt::ParseWithoutArea(const QString &Text, int Kind)
{
    if (Kind != akTelephone && Kind != akFax && Kind != akMobile)
        return;
    QString s;
    bool countryGiven = false;
    if (!Normalise(Text, ExtensionLimitWithoutArea, s, countryGiven))
        return;
    m_parsed = TParsed::WithoutArea;
    Area.clear();
    Number = s;
    TwoDigitArea = Kind != akMobile;
}

void TPimAddrFmt::FormatText(const QString &FormatName, const QString &Text, int Kind, QString &Result)
{
    if (NormalisedText(Text).isEmpty()) {
        Result.clear();
        return;
    }
    if (m_parsed != TParsed::WithoutArea || NormalisedText(Text) != Source)
        ParseWithoutArea(Text, Kind);
    FormatByName(FormatName, Result);
}

void TPimAddrFmt::FormatByName(const QString &FormatName, QString &Result) const
{
    const QString country = CountryDigits();
    const QString plus = QStringLiteral("+");
    if (FormatName == u"FULL") {
        Result = plus + country + Number;
        if (!Extension.isEmpty())
            Result += u'w' + Extension;
    } else if (FormatName == u"FMT1" || FormatName == u"FMT2") {
        const QStringList groups = TwoDigitArea
            ? QStringList{piece(Number, 1, 2), piece(Number, 3, 5), piece(Number, 6, 7), pieceFrom(Number, 8)}
            : QStringList{piece(Number, 1, 3), piece(Number, 4, 6), pieceFrom(Number, 7)};
        Result = plus + country + u' ' + groups.join(u' ');
        if (FormatName == u"FMT2" && !Extension.isEmpty())
            Result += QStringLiteral(" wew.") + Extension;
    } else if (FormatName == u"NUM" || FormatName == u"NUMLOCAL") {
        Result = Area + Number;
    } else if (FormatName == u"COUNTRY_NUMLOCAL") {
        Result = QStringLiteral("+ ") + country + Area + Number;
    }
}

void TPimAddrFmt::FormatByCode(int Code, const QString &Text, QString &Result)
{
    if (NormalisedText(Text).isEmpty()) {
        Result.clear();
        return;
    }
    ParseWithArea(Text);
    const QString country = CountryDigits();
    switch (Code) {
    case pfcStored:
        Result = u'+' + country + Area + Number;
        if (!Extension.isEmpty())
            Result += u'w' + Extension;
        break;
    case pfcDisplay:
    case pfcDisplay2:
        Result = TwoDigitArea ? QStringLiteral("+%1 %2 %3 %4 %5")
                                    .arg(country, Area, piece(Number, 1, 3), piece(Number, 4, 5), piece(Number, 6, 15))
                              : QStringLiteral("+%1 %2 %3 %4")
                                    .arg(country, Area, piece(Number, 1, 3), piece(Number, 4, 13));
        break;
    case pfcLocal: Result = Area + Number; break;
    default: break;
    }
}
