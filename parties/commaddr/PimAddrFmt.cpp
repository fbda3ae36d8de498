#include "parties/commaddr/PimAddrFmt.h"

#include "parties/commaddr/PhonePlan_p.h"

#include "text/TextRoutines.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
const QString PolandCountry = QStringLiteral("48");
// The area part of a foreign number's digits after its country code.
constexpr int ForeignAreaLength = 3;
// "#" or an extension word standing on its own, then the extension's first digit.
const QRegularExpression ExtensionMarker(QStringLiteral("(?:#|(?<![A-Z])(?:WEWN|WEW|EXT|W)(?![A-Z])\\.?)\\s*(?=[0-9])"));
const QRegularExpression TrunkPrefixInBrackets(QStringLiteral("\\(\\s*0\\s*\\)"));
// Separators of numbers typed one after another in one field: a comma, a
// semicolon, a slash, a line break, or "i", "lub", "albo", "oraz" between blanks.
const QRegularExpression NumberSeparator(
    QStringLiteral("\\s*(?:[,;\\n/]|\\s(?:I|LUB|ALBO|ORAZ)\\s)\\s*"));
// A piece that opens with an extension marker belongs to the number before it.
const QRegularExpression LeadingExtension(QStringLiteral("^(?:#|(?:WEWN|WEW|EXT|W)\\.?)\\s*[0-9]"));
// A slash after this many digits at most parts the area code from the number
// ("22/123 45 67"), not two numbers.
constexpr int LongestAreaWrittenApart = 4;
// The longest local number that takes HomeArea.
constexpr int LongestLocalNumber = 7;
// A number of fewer digits carries no country of its own.
constexpr int DigitsWithCountry = 11;
// The fewest digits of a number after its country (112, 997), and the most
// of country and number together (E.164).
constexpr int FewestNumberDigits = 3;
constexpr int MostNumberDigits = 15;
// Texts of more blank-parted groups are not tried as two numbers.
constexpr int MostGroupsTried = 8;

// Characters From..To of the text counted from 1; empty past its end.
QString piece(const QString &s, int from, int to) { return s.mid(from - 1, to - from + 1); }
QString pieceFrom(const QString &s, int from) { return s.mid(from - 1); }

// The pieces of the text that hold a number each: the text split at the
// separators, a piece without digits, one that is an extension and one after
// an area code and a slash joined to the piece before it.
QStringList typedNumbers(const QString &s)
{
    QStringList pieces;
    qsizetype from = 0;
    bool afterSlash = false;
    const auto take = [&](qsizetype to) {
        const QString piece = s.mid(from, to - from).trimmed();
        const bool joins = !pieces.isEmpty() &&
            (DigitsOnly(piece).isEmpty() || LeadingExtension.match(piece).hasMatch() ||
             (afterSlash && DigitsOnly(pieces.back()).size() <= LongestAreaWrittenApart));
        if (joins)
            pieces.back() += u' ' + piece;
        else
            pieces << piece;
    };
    QRegularExpressionMatchIterator it = NumberSeparator.globalMatch(s);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        take(m.capturedStart());
        afterSlash = m.captured().trimmed() == u"/";
        from = m.capturedEnd();
    }
    take(s.size());
    pieces.removeIf([](const QString &piece) { return DigitsOnly(piece).isEmpty(); });
    return pieces;
}
// Two numbers typed with only blanks between them ("601234567 602345678"):
// the text parted at the blank where both sides are numbers their plan
// holds; empty when there is no such blank.
QStringList blankPartedNumbers(const QString &Text, const QString &HomeCountry, const QString &HomeArea)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList groups = Text.split(blanks, Qt::SkipEmptyParts);
    if (groups.size() < 2 || groups.size() > MostGroupsTried)
        return {};
    const auto whole = [&](const QString &part) {
        if (DigitsOnly(part).size() > MostNumberDigits)
            return false;   // never parted again
        TPimAddrFmt f;
        f.HomeCountry = HomeCountry;
        f.HomeArea = HomeArea;
        QString stored;
        f.FormatByCode(pfcStored, part, stored);
        return f.IsNumber() && f.Warning().isEmpty();
    };
    for (qsizetype k = 1; k < groups.size(); ++k) {
        const QString left = groups.mid(0, k).join(u' '), right = groups.mid(k).join(u' ');
        if (whole(left) && whole(right))
            return {left, right};
    }
    return {};
}
}   // namespace

QString TPimAddrFmt::NormalisedText(const QString &Text) { return TrimLeftText(Text).toUpper(); }

QString TPimAddrFmt::CountryDigits() const { return Country.startsWith(u'+') ? Country.mid(1) : Country; }

bool TPimAddrFmt::Normalise(const QString &Text, QString &Digits, bool &CountryGiven)
{
    QString s = NormalisedText(Text);
    Source = s;
    if (s.isEmpty()) {
        m_parsed = TParsed::None;
        return false;
    }
    m_typed = Text.trimmed();
    m_isNumber = true;
    m_warning.clear();
    if (DefaultCountry.isEmpty())
        DefaultCountry = PolandCountry;
    if (HomeCountry.isEmpty())
        HomeCountry = DefaultCountry;
    // Each number of a text with several is kept: the text stays as typed.
    const QStringList numbers = typedNumbers(s);
    if (numbers.size() > 1) {
        m_isNumber = false;
        m_warning = QStringLiteral("W jednym polu wpisano %1 %2 telefonu: %3.")
                        .arg(numbers.size())
                        .arg(numbers.size() <= 4 ? QStringLiteral("numery") : QStringLiteral("numerów"))
                        .arg(QStringLiteral("„") + numbers.join(QStringLiteral("”, „")) + QStringLiteral("”"));
    }

    // The extension: the digits after "#" or an extension word ("w", "wew.",
    // "wewn.", "ext."). They never join the number, whatever their length: a
    // longer tail read as digits of the number made another country's number.
    Extension.clear();
    const QRegularExpressionMatch marker = ExtensionMarker.match(s);
    if (marker.hasMatch()) {
        Extension = DigitsOnly(s.mid(marker.capturedEnd()));
        s.truncate(marker.capturedStart());
    }
    // A word before the number ("tel.", "kom.", "fax:") is no part of it.
    if (!s.isEmpty() && s.front().isLetter()) {
        qsizetype start = 0;
        while (start < s.size() && !s[start].isDigit() && s[start] != u'+' && s[start] != u'(')
            ++start;
        s.remove(0, start);
    }
    if (m_isNumber && DigitsOnly(s).isEmpty() && !Extension.isEmpty()) {
        m_isNumber = false;
        m_warning = QStringLiteral("„%1” to sam numer wewnętrzny, bez numeru telefonu.")
                        .arg(m_typed);
    }
    // Letters inside the number: a number written with the letters of the
    // keypad when the plan reads it so, otherwise no number.
    if (m_isNumber && std::any_of(s.begin(), s.end(), [](QChar c) { return c.isLetter(); })) {
        const QString read = PhonePlan::LetterNumber(s, HomeCountry);
        if (!read.isEmpty()) {
            s = read;
        } else {
            m_isNumber = false;
            m_warning = QStringLiteral("„%1” zawiera litery i nie jest numerem telefonu.")
                            .arg(m_typed);
        }
    }
    s = s.trimmed();
    // "+48 (0) 58 ..." writes the trunk prefix beside the country: not dialled.
    if (s.startsWith(u'+') || s.startsWith(QStringLiteral("00")) || s.startsWith(QStringLiteral("(+")))
        s.remove(TrunkPrefixInBrackets);
    s.remove(u'(').remove(u')');
    if (s.startsWith(QStringLiteral("0-")) || s.startsWith(QStringLiteral("0 ")))
        s.remove(0, 2);
    const bool plus = s.startsWith(u'+');
    const bool doubleZero = s.startsWith(QStringLiteral("00"));
    if (!doubleZero && s.startsWith(u'0'))
        s.remove(0, 1);
    Digits = DigitsOnly(s);
    m_hasDigits = !Digits.isEmpty();
    // "+" or "00" opens a country calling code, and none opens with 0.
    if (const QString code = doubleZero ? Digits.mid(2) : Digits;
        m_isNumber && m_hasDigits && (plus || doubleZero) && (code.isEmpty() || code.startsWith(u'0'))) {
        m_isNumber = false;
        m_warning = QStringLiteral("„%1” nie ma po „%2” numeru kierunkowego kraju.")
                        .arg(m_typed, plus ? QStringLiteral("+") : QStringLiteral("00"));
    }

    // The country code at the head of the digits, as long as that country's
    // code is (1 to 3 digits); digits no country opens with give two as before.
    auto takeCountry = [this, &Digits] {
        int length = PhonePlan::CountryCodeLength(Digits);
        if (length == 0)
            length = 2;
        Country = Digits.left(length);
        Digits = Digits.mid(length);
    };
    CountryGiven = true;
    if (plus) {
        takeCountry();
    } else if (doubleZero) {
        Digits = Digits.mid(2);
        takeCountry();
    } else if (Digits.size() < DigitsWithCountry) {
        Country = HomeCountry;
        CountryGiven = false;
    } else {
        takeCountry();
    }
    // No Polish number opens with 0: a 0 after the country is the trunk prefix.
    if (CountryGiven && Country == PolandCountry && Digits.startsWith(u'0'))
        Digits.remove(0, 1);
    // Too few digits to be a number, or more than any number has (two
    // numbers parted by a blank only): kept as typed, never dialled.
    if (m_isNumber && m_hasDigits && Digits.size() < FewestNumberDigits) {
        m_isNumber = false;
        m_warning = QStringLiteral("„%1” ma za mało cyfr, by być numerem telefonu.").arg(m_typed);
    } else if (m_isNumber && m_hasDigits && Country.size() + Digits.size() > MostNumberDigits) {
        m_isNumber = false;
        const QStringList two = blankPartedNumbers(m_typed, HomeCountry, HomeArea);
        m_warning = two.isEmpty()
            ? QStringLiteral("„%1” ma %2 cyfr, a numer telefonu ma ich najwyżej %3.")
                  .arg(m_typed)
                  .arg(Country.size() + Digits.size())
                  .arg(MostNumberDigits)
            : QStringLiteral("W jednym polu wpisano 2 numery telefonu: „%1”, „%2”.").arg(two[0], two[1]);
    }
    return true;
}

void TPimAddrFmt::CheckPlan()
{
    if (!m_isNumber || !m_hasDigits)
        return;
    const QString country = CountryDigits();
    if (!PhonePlan::IsValidNumber(country, Area + Number))
        m_warning = QStringLiteral("Numer „%1” (+%2 %3) nie pasuje do planu numeracji: sprawdź, czy nie brakuje "
                                   "cyfr lub nie ma ich za dużo.")
                        .arg(m_typed, country, Area + Number);
}

void TPimAddrFmt::ParseWithArea(const QString &Text)
{
    if (m_parsed == TParsed::WithArea && NormalisedText(Text) == Source)
        return;
    QString s;
    bool countryGiven = false;
    if (!Normalise(Text, s, countryGiven))
        return;
    m_parsed = TParsed::WithArea;
    // A short number typed without a country is a local one. After a country
    // the digits are always area and number: otherwise the stored form of a
    // short number would take another home area each time it is read again.
    if (!countryGiven && s.size() <= LongestLocalNumber) {
        Area = HomeArea;
        Number = s;
        TwoDigitArea = true;
        CheckPlan();
        return;
    }
    // A Polish number splits by the numbering plan (two-digit area codes of
    // fixed lines, three-digit prefixes of the rest); a foreign one after the
    // first three digits.
    const int areaLength = Country == PolandCountry ? PhonePlan::PolishAreaLength(s) : ForeignAreaLength;
    Area = s.left(areaLength);
    Number = s.mid(areaLength);
    TwoDigitArea = areaLength == 2;
    CheckPlan();
}

void TPimAddrFmt::ParseWithoutArea(const QString &Text, int Kind)
{
    if (Kind != akTelephone && Kind != akFax && Kind != akMobile)
        return;
    QString s;
    bool countryGiven = false;
    if (!Normalise(Text, s, countryGiven))
        return;
    m_parsed = TParsed::WithoutArea;
    m_parsedKind = Kind;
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
    // A mobile number groups otherwise than a telephone: the kind is part of the cache's key.
    if (m_parsed != TParsed::WithoutArea || m_parsedKind != Kind || NormalisedText(Text) != Source)
        ParseWithoutArea(Text, Kind);
    FormatByName(FormatName, Result);
}

void TPimAddrFmt::FormatByName(const QString &FormatName, QString &Result) const
{
    const bool known = FormatName == u"FULL" || FormatName == u"FMT1" || FormatName == u"FMT2" ||
        FormatName == u"NUM" || FormatName == u"NUMLOCAL" || FormatName == u"COUNTRY_NUMLOCAL";
    if (!known)
        return;
    if (!IsNumber()) {
        Result = m_typed;   // no number in it: kept as typed, never made a number
        return;
    }
    const QString country = CountryDigits();
    const QString plus = QStringLiteral("+");
    if (FormatName == u"FULL") {
        Result = plus + country + Number;
        if (!Extension.isEmpty())
            Result += u'w' + Extension;
    } else if (FormatName == u"FMT1" || FormatName == u"FMT2") {
        const QString plan = country == PolandCountry ? PhonePlan::PolishDisplay(Area + Number) : QString();
        if (!plan.isEmpty()) {
            Result = plan;
        } else {
            const QStringList groups = TwoDigitArea
                ? QStringList{piece(Number, 1, 2), piece(Number, 3, 5), piece(Number, 6, 7), pieceFrom(Number, 8)}
                : QStringList{piece(Number, 1, 3), piece(Number, 4, 6), pieceFrom(Number, 7)};
            Result = plus + country + u' ' + groups.join(u' ');
        }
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
    if (Code != pfcStored && Code != pfcDisplay && Code != pfcDisplay2 && Code != pfcLocal)
        return;
    if (!IsNumber()) {
        Result = m_typed;   // no number in it: kept as typed, never made a number
        return;
    }
    const QString country = CountryDigits();
    switch (Code) {
    case pfcStored:
        Result = u'+' + country + Area + Number;
        if (!Extension.isEmpty())
            Result += u'w' + Extension;
        break;
    case pfcDisplay:
    case pfcDisplay2: {
        // A Polish number shows as its numbering plan groups it.
        const QString plan = country == PolandCountry ? PhonePlan::PolishDisplay(Area + Number) : QString();
        if (!plan.isEmpty())
            Result = plan;
        else
            Result = TwoDigitArea ? QStringLiteral("+%1 %2 %3 %4 %5")
                                        .arg(country, Area, piece(Number, 1, 3), piece(Number, 4, 5), piece(Number, 6, 15))
                                  : QStringLiteral("+%1 %2 %3 %4")
                                        .arg(country, Area, piece(Number, 1, 3), piece(Number, 4, 13));
        break;
    }
    case pfcLocal: Result = Area + Number; break;
    default: break;
    }
}
