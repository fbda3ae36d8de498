/*
 * Splits a bracketed telephone number into country, area and local part and puts it together again
 * in one of three styles. SetNumber cuts out the bracket and passes it through SetPrefix to
 * SetCountry and SetArea, which compare the codes with the two default codes held here and set the
 * Show flags; Format then joins GetPrefix and GetGroupedLocal. The flags are worked out when a
 * code is set, so a change of the defaults reaches them only when a code is set again.
 */
#include "parties/commaddr/TelFmt.h"

#include "text/TextRoutines.h"

#include <algorithm>
#include <vector>

namespace {
QString defaultCountryCode = QStringLiteral("48");
QString defaultAreaCode = QStringLiteral("58");

// Positions (from 1) before which a blank goes, by the position of the
// local number's first character that is not a digit.
std::vector<int> groupBreaks(qsizetype n)
{
    if (n >= 1 && n <= 5)
        return {3};
    // Each later position counts the blanks already put in: for 1234567 the 4 gives "123 4567" and
    // the 7 then gives "123 45 67".
    switch (n) {
    case 6: return {3, 6};
    case 7:
    case 8: return {4, 7};
    case 9: return {4, 8};
    case 10: return {2, 6, 10};
    default: return {3, 6, 9};
    }
}
}   // namespace

const QString &DefaultCountryCode() { return defaultCountryCode; }

const QString &DefaultAreaCode() { return defaultAreaCode; }

void SetDefaultPhoneCodes(const QString &country, const QString &area)
{
    defaultCountryCode = country;
    defaultAreaCode = area;
}

// The old codes are copied before the new ones are set, so nested scopes must end in the reverse
// order of their start to bring back the right codes.
TDefaultPhoneCodesScope::TDefaultPhoneCodesScope(const QString &country, const QString &area)
    : m_country(defaultCountryCode), m_area(defaultAreaCode)
{
    SetDefaultPhoneCodes(country, area);
}

TDefaultPhoneCodesScope::~TDefaultPhoneCodesScope() { SetDefaultPhoneCodes(m_country, m_area); }

TTelFmt::TTelFmt() : OmitDefaults(true) {}

void TTelFmt::SetNumber(const QString &Text)
{
    QString t = TrimLeftText(Text);
    QString prefix;
    const qsizetype open = t.indexOf(u'(');
    const qsizetype close = t.indexOf(u')');
    if (open >= 0 && close > open) {
        prefix = t.mid(open, close - open + 1);
        t.remove(open, close - open + 1);
    }
    Local = t.remove(u' ');
    SetPrefix(prefix);
}

void TTelFmt::SetPrefix(const QString &Prefix)
{
    QString c = Prefix;
    const qsizetype open = c.indexOf(u'(');
    const qsizetype close = c.indexOf(u')');
    if (open >= 0 && close > open)
        c = c.mid(open + 1, close - open - 1);
    // Only one "0-" goes: "0-0-49 30" becomes "0-49 30", its "0" is blanked and trimmed, and
    // DigitsOnly in SetCountry drops the dash left before 49.
    const qsizetype dash = c.indexOf(QStringLiteral("0-"));
    if (dash >= 0)
        c.remove(dash, 2);
    if (c.startsWith(u'0'))
        c[0] = u' ';
    c = TrimLeftChar(c, u' ');
    const qsizetype blank = c.indexOf(u' ');
    const QString country = blank >= 0 ? c.left(blank) : QString();
    const QString area = blank >= 0 ? c.mid(blank + 1) : c;
    SetCountry(country);
    SetArea(area);
}

void TTelFmt::SetCountry(const QString &Value)
{
    Country = DigitsOnly(Value);
    // An empty country differs from a default such as 48 too, so the area then shows even when it
    // is the default: "(058)" gives "(58)" in the plain style.
    ShowCountry = Country != DefaultCountryCode();
    SetArea(Area);
}

void TTelFmt::SetArea(const QString &Value)
{
    Area = DigitsOnly(Value);
    ShowArea = Area != DefaultAreaCode() || ShowCountry;
}

QString TTelFmt::GetPrefix(int Style) const
{
    const QString country = ShowCountry ? Country : QString();
    const QString area = ShowArea ? Area : QString();
    if (Style == tsInternational)
        return u'+' + (country.isEmpty() ? DefaultCountryCode() : country) + QStringLiteral(" (") +
            (area.isEmpty() ? DefaultAreaCode() : area) + QStringLiteral(") ");
    QString r = country;
    if (!r.isEmpty())
        r += u' ';
    r += area;
    if (r.isEmpty())
        return r;
    if (Style == tsNational) {
        if (!country.isEmpty())
            r.prepend(u'0');
        r.prepend(QStringLiteral("0-"));
    }
    return u'(' + r + u')';
}

QString TTelFmt::GetGroupedLocal() const
{
    QString s = Local;
    qsizetype n = s.size();
    for (qsizetype i = 0; i < s.size(); ++i)
        if (!(s[i] >= u'0' && s[i] <= u'9')) {
            n = i + 1;
            break;
        }
    if (n < s.size())
        s.insert(n - 1, u' ');
    // Without the limit, insert would pad a number shorter than the break position with extra
    // blanks.
    for (const int position : groupBreaks(n))
        s.insert(std::min<qsizetype>(position - 1, s.size()), u' ');
    return s;
}

QString TTelFmt::Format(int Style) const
{
    if (Local.isEmpty())
        return {};
    QString prefix = GetPrefix(Style);
    if (!prefix.isEmpty())
        prefix += u' ';
    return prefix + GetGroupedLocal();
}

TTelFmt &TelFormatter()
{
    static TTelFmt formatter;
    return formatter;
}

QString FormatNumberForDialling(const QString &Number)
{
    TTelFmt &f = TelFormatter();
    f.SetNumber(Number);
    return f.Format(tsInternational);
}
