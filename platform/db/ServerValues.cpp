/*
 * Converts numbers and dates between the client's types and the server's text, and orders them as
 * the server does. Doubles and floats are first reduced to a digit string and a decimal point
 * position, which one shared layout step turns into plain or exponent form. Exact decimals stay in
 * 128-bit integers with a scale, so parsing and comparing them involves no binary rounding. Dates
 * before day zero need care throughout, because their time of day runs against the sign of the
 * value.
 */
#include "db/ServerValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int maxDigits = 36;

// Fits for n from 0 to 38; 10^39 would overflow the type.
__int128 power10(int n)
{
    __int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// The shortest digits of a double that read back as it, and the place of
// the decimal point: value = 0.d1d2... * 10^point.
void shortestDigits(double value, QByteArray &digits, int &point)
{
    char buf[64];
    // Without a precision argument to_chars yields the shortest text that reads back as the same
    // value. One byte is held back for the terminator that atoi needs below.
    const auto r = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific);
    *r.ptr = '\0';
    const char *p = buf;
    digits.clear();
    while (p < r.ptr && *p != 'e') {
        if (*p != '.')
            digits += *p;
        ++p;
    }
    const int exponent = std::atoi(p + 1);
    // Scientific form has one digit before its point, hence the added 1: 1500 gives "1.5e+03",
    // digits "15" and point 4.
    point = exponent + 1;
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);
}

// Digits and point as the server writes a float or double: plain within
// 1e-15 .. 1e15, else "d.ddde-16".
QString layoutNumber(bool negative, const QByteArray &digits, int point)
{
    QString out;
    if (negative)
        out += u'-';
    const int exponent = point - 1;
    if (exponent >= -15 && exponent <= 14) {
        if (point <= 0) {
            // With digits "15" and point -2 this writes "0.", two zeros and "15", that is 0.0015.
            out += QStringLiteral("0.");
            out += QString(-point, u'0');
            out += QLatin1StringView(digits);
        } else if (point >= digits.size()) {
            out += QLatin1StringView(digits);
            out += QString(point - digits.size(), u'0');
        } else {
            out += QLatin1StringView(digits.left(point));
            out += u'.';
            out += QLatin1StringView(digits.mid(point));
        }
        return out;
    }
    out += QChar(digits.at(0));
    if (digits.size() > 1) {
        out += u'.';
        out += QLatin1StringView(digits.mid(1));
    }
    out += u'e';
    out += QString::number(exponent);
    return out;
}

}   // namespace

bool TExactNumber::TryParse(QStringView text, TExactNumber &out)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    __int128 v = 0;
    int digits = 0, scale = 0;
    bool point = false, any = false;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return false;
        any = true;
        // Leading zeros are not counted, so "000.5" has one digit. Zeros after the first other
        // digit are.
        if (v != 0 || c != u'0')
            ++digits;
        if (digits > maxDigits)
            return false;
        v = v * 10 + (c - u'0');
        // The places need their own limit: in "0.000..." no digit is counted, yet the scale grows
        // with each zero.
        if (point && ++scale > maxDigits)
            return false;
    }
    if (!any)
        return false;
    out = TExactNumber(negative ? -v : v, scale);
    return true;
}

// For 1.50 against 1.5 the whole parts are both 1 and the fractions become 50 and 5 * 10, so they
// are equal. Division truncates toward zero and the remainder keeps the sign, so -1.5 and -1.2 tie
// on -1 and are decided by -5 < -2.
int TExactNumber::Compare(const TExactNumber &other) const
{
    // Whole parts first, then the fractions at the larger scale (a fraction
    // is below 10^scale, so it fits there).
    const __int128 wa = m_unscaled / power10(m_scale), wb = other.m_unscaled / power10(other.m_scale);
    if (wa != wb)
        return wa < wb ? -1 : 1;
    const int scale = std::max(m_scale, other.m_scale);
    const __int128 fa = (m_unscaled % power10(m_scale)) * power10(scale - m_scale);
    const __int128 fb = (other.m_unscaled % power10(other.m_scale)) * power10(scale - other.m_scale);
    return fa < fb ? -1 : (fb < fa ? 1 : 0);
}

double TExactNumber::ToDouble() const
{
    // Through the text, so the double is the one nearest the decimal.
    QString text = ServerDecimalText(*this, m_scale);
    return text.toDouble();
}

// Copies the numeric prefix into a buffer and lets strtod convert just that, so forms strtod would
// also take, such as "inf" or hexadecimal, read as 0 or stop at the first foreign character.
double ServerTextToDouble(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r' ||
                     text[i] == u'\f' || text[i] == u'\v'))
        ++i;
    QByteArray number;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        number += char(text[i++].unicode());
    bool any = false;
    auto digitsRun = [&] {
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            number += char(text[i++].unicode());
            any = true;
        }
    };
    digitsRun();
    if (i < n && text[i] == u'.') {
        number += '.';
        ++i;
        digitsRun();
    }
    if (!any)
        return 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        QByteArray exponent = "e";
        if (j < n && (text[j] == u'-' || text[j] == u'+'))
            exponent += char(text[j++].unicode());
        // The exponent is taken over once a digit follows it: "2e3x" is 2000, while "2e" and "2e+"
        // are 2.
        if (j < n && text[j] >= u'0' && text[j] <= u'9') {
            while (j < n && text[j] >= u'0' && text[j] <= u'9')
                exponent += char(text[j++].unicode());
            number += exponent;
        }
    }
    return std::strtod(number.constData(), nullptr);
}

QString ServerDoubleText(double value)
{
    // Negative zero also equals 0 here, so it loses its sign.
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    QByteArray digits;
    int point = 0;
    shortestDigits(value, digits, point);
    return layoutNumber(value < 0, digits, point);
}

QString ServerFloatText(double value)
{
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    char buf[64];
    // One digit before the point and five after make six. The float nearest 0.1 prints as
    // "1.00000e-01", which trims to digit "1" with point 0 and comes out as "0.1".
    const int len = std::snprintf(buf, sizeof buf, "%.5e", std::fabs(value));
    QByteArray digits;
    int i = 0;
    for (; i < len && buf[i] != 'e'; ++i)
        if (buf[i] != '.')
            digits += buf[i];
    const int point = std::atoi(buf + i + 1) + 1;
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);
    return layoutNumber(value < 0, digits, point);
}

QString ServerDecimalText(const TExactNumber &value, int places)
{
    __int128 v = value.Unscaled();
    int scale = value.Scale();
    // Cut to the places asked for (callers ask for at least the value's own).
    while (scale > places) {
        v /= 10;
        --scale;
    }
    // The sign is read after the cut, so -0.5 cut to no places gives "0", not "-0".
    const bool negative = v < 0;
    // Adding 1 before negating keeps the lowest 128-bit value from overflowing.
    unsigned __int128 a = negative ? (unsigned __int128)(-(v + 1)) + 1 : (unsigned __int128)v;
    QByteArray digits;
    do {
        digits.prepend(char('0' + int(a % 10)));
        a /= 10;
    } while (a != 0);
    // Pads so that one digit stays before the point: -50 at scale 6 becomes "0000050" and then
    // "-0.000050".
    if (digits.size() <= scale)
        digits.prepend(QByteArray(scale - digits.size() + 1, '0'));
    QString out = negative ? QStringLiteral("-") : QString();
    out += QLatin1StringView(digits.left(digits.size() - scale));
    if (places > 0) {
        out += u'.';
        out += QLatin1StringView(digits.right(scale));
        out += QString(places - scale, u'0');
    }
    return out;
}

QString ServerCurrencyText(Currency value, int places)
{
    const int64_t raw = value.Raw();
    const bool negative = raw < 0;
    // Unsigned subtraction gives the right magnitude even for the lowest int64_t.
    const uint64_t a = negative ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    QString out = negative ? QStringLiteral("-") : QString();
    out += QString::number(a / 10000);
    if (places < 0) {
        // The value's own places.
        places = 4;
        // Drops trailing zeros: for 12.5 the fraction 5000 takes places from 4 to 1. A zero
        // fraction ends at 0 places, and no point is written.
        for (uint64_t f = a % 10000; places > 0 && f % 10 == 0; f /= 10)
            --places;
    }
    if (places > 0) {
        QString fraction = QStringLiteral("%1").arg(a % 10000, 4, 10, QChar(u'0'));
        if (places > 4)
            fraction += QString(places - 4, u'0');
        else
            fraction.truncate(places);
        out += u'.' + fraction;
    }
    return out;
}

double ServerDateOrder(TDateTime value, bool zeroDates)
{
    if (zeroDates && IsServerZeroDate(value))
        return -1e18;
    if (value >= 0)
        return value;
    // The whole part is the day and the rest the time, even below zero: -1.25 is 06:00 and -1.75
    // is 18:00 of one day. Mirroring the fraction gives -0.75 and -0.25, so the later time orders
    // higher.
    const double day = std::trunc(value);
    return day + (day - value);
}

QString ServerDateText(TDateTime value, bool withTime, bool zeroDates)
{
    if (zeroDates && IsServerZeroDate(value))
        return withTime ? QStringLiteral("0000-00-00 00:00:00") : QStringLiteral("0000-00-00");
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(value, y, mo, d, h, mi, s, ms);
    if (!withTime)
        return QString::asprintf("%04d-%02d-%02d", y, mo, d);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
}

bool ServerTextToDate(QStringView text, TDateTime &out)
{
    const QString t = text.trimmed().toString();
    // The fixed positions read below, up to index 9, need these ten characters.
    if (t.size() < 10)
        return false;
    bool ok1, ok2, ok3;
    const int y = t.mid(0, 4).toInt(&ok1), mo = t.mid(5, 2).toInt(&ok2), d = t.mid(8, 2).toInt(&ok3);
    if (!ok1 || !ok2 || !ok3 || t[4] != u'-' || t[7] != u'-')
        return false;
    TDateTime date;
    if (!TryEncodeDate(y, mo, d, date))
        return false;
    int h = 0, mi = 0, s = 0;
    if (t.size() > 10) {
        if (t[10] != u' ' && t[10] != u'T')
            return false;
        const QStringList parts = t.mid(11).split(u':');
        if (parts.size() < 2 || parts.size() > 3)
            return false;
        bool okh, okm, oks = true;
        h = parts[0].toInt(&okh);
        mi = parts[1].toInt(&okm);
        // Seconds must be a whole number, so a text with a fraction such as "12:30:15.5" is
        // rejected.
        if (parts.size() == 3)
            s = parts[2].toInt(&oks);
        if (!okh || !okm || !oks)
            return false;
    }
    TDateTime time;
    if (!TryEncodeTime(h, mi, s, 0, time))
        return false;
    // Before day zero the time is subtracted, the layout ServerDateOrder undoes. The result is
    // written on success alone.
    out = date >= 0 ? date + time : date - time;
    return true;
}
