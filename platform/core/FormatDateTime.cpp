/*
 * Turns a date and time value into text by walking a pattern from left to right, one run of equal
 * letters at a time. Both public functions end in formatDateTime, which rejects values out of
 * range before a DateFormatter is built, and they differ just in the flag that enables the week
 * letters. The constructor decodes the value once, and append then reads those parts and adds to a
 * single output buffer. Letters that stand for a whole format make append call itself with a
 * pattern from the settings, so nested text lands in the same buffer at the right place.
 */
#include "core/FormatDateTime.h"
#include "core/Exceptions.h"

#include <QDate>

#include <cmath>

namespace {
bool startsWithNoCase(const QString &s, qsizetype at, QLatin1StringView what)
{
    // mid() stops at the end of the text, so a mark that is cut off there, such as "am/", comes
    // out shorter and compares unequal.
    return QStringView(s).mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0 && at + what.size() <= s.size();
}

// Holds one decoded value and the text built so far. The settings are kept by reference, so they
// must outlive the formatter. A second call of append would add to the earlier text, not replace
// it.
class DateFormatter {
public:
    DateFormatter(TDateTime v, const TFormatSettings &fs, bool weeks) : m_fs(fs), m_weeks(weeks)
    {
        DecodeDateTime(v, m_year, m_month, m_day, m_hour, m_min, m_sec, m_msec);
        m_dayOfWeek = DayOfWeek(v);
    }

    void append(const QString &f, int depth)
    {
        // Nested patterns (c, ddddd, t...) expand at most twice, so a pattern
        // that names itself cannot loop.
        if (depth > 2)
            return;
        // Local to this call, so an hour in the outer pattern does not turn an "m" inside a nested
        // format into minutes, nor the other way round.
        QChar lastToken;
        const qsizetype n = f.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar start = f[i];
            QChar token = start.toUpper();
            // Separators, digits and quoted text leave lastToken alone, which is why the "mm" in
            // "hh:mm" still sees the H before it. Once read as minutes it is remembered as N, so
            // in "h:mm mm" the second run is the month again.
            if (token.unicode() >= 'A' && token.unicode() <= 'Z') {
                if (token == QLatin1Char('M') && lastToken == QLatin1Char('H'))
                    token = QLatin1Char('N');
                lastToken = token;
            }
            const qsizetype count = runLength(f, i);
            switch (token.unicode()) {
            case 'Y':
                i += count;
                // One or two letters give the year within the century, so 2005 becomes "05"; three
                // or more give "2005".
                m_out += count <= 2 ? number(m_year % 100, 2) : number(m_year, 4);
                break;
            case 'M':
                i += count;
                if (count <= 2)
                    m_out += number(m_month, int(count));
                else if (count == 3)
                    m_out += m_fs.ShortMonthNames.value(m_month - 1);
                else
                    m_out += m_fs.LongMonthNames.value(m_month - 1);
                break;
            case 'D':
                i += count;
                if (count <= 2)
                    m_out += number(m_day, int(count));
                else if (count == 3)
                    m_out += m_fs.ShortDayNames.value(m_dayOfWeek - 1);
                else if (count == 4)
                    m_out += m_fs.LongDayNames.value(m_dayOfWeek - 1);
                else if (count == 5)
                    append(m_fs.ShortDateFormat, depth + 1);
                else
                    append(m_fs.LongDateFormat, depth + 1);
                break;
            case 'H': {
                i += count;
                int h = m_hour;
                // The search covers the rest of this pattern only, so a mark placed before the
                // hour does not switch it to the 12-hour clock. Hour 0 becomes 12, 12 stays 12 and
                // 13 becomes 1.
                if (halfDayMarkFollows(f, i)) {
                    h %= 12;
                    if (h == 0)
                        h = 12;
                }
                m_out += number(h, std::min<int>(int(count), 2));
                break;
            }
            case 'N':
                i += count;
                m_out += number(m_min, std::min<int>(int(count), 2));
                break;
            case 'S':
                i += count;
                m_out += number(m_sec, std::min<int>(int(count), 2));
                break;
            case 'Z':
                i += count;
                // One or two letters give no padding: 7 ms is "7" with "z" or "zz" and "007" with
                // "zzz".
                m_out += number(m_msec, count >= 3 ? 3 : 1);
                break;
            case 'W':
                // In the plain form the letter is copied as typed, one character at a time, so its
                // case survives and a run comes out at its full length.
                if (!m_weeks) {
                    m_out += start;
                    ++i;
                    break;
                }
                i += count;
                m_out += number(QDate(m_year, m_month, m_day).weekNumber(), std::min<int>(int(count), 2));
                break;
            case 'E':
            case 'F':
            case 'I': {
                if (!m_weeks) {
                    m_out += start;
                    ++i;
                    break;
                }
                i += count;
                const QDate d(m_year, m_month, m_day);
                if (token == QLatin1Char('E')) {
                    m_out += number(d.dayOfWeek(), 1);
                } else if (token == QLatin1Char('F')) {
                    m_out += number(d.dayOfYear(), std::min<int>(int(count), 3));
                } else {
                    // weekNumber() overwrites weekYear with the year that owns the week. For
                    // 2021-01-03 that is 2020, giving "2020" for "i" and "20" for "ii".
                    int weekYear = m_year;
                    d.weekNumber(&weekYear);
                    m_out += count == 2 ? number(weekYear % 100, 2) : number(weekYear, count >= 3 ? 4 : 1);
                }
                break;
            }
            case 'T':
                i += count;
                append(count == 1 ? m_fs.ShortTimeFormat : m_fs.LongTimeFormat, depth + 1);
                break;
            case 'C':
                i += count;
                append(m_fs.ShortDateFormat, depth + 1);
                // A value at exactly midnight shows the date alone, without a trailing space; one
                // millisecond past it is enough to bring the time in.
                if (m_hour || m_min || m_sec || m_msec) {
                    m_out += QLatin1Char(' ');
                    append(m_fs.LongTimeFormat, depth + 1);
                }
                break;
            case 'A': i += halfDayMark(f, i); break;
            case '/':
                ++i;
                if (!m_fs.DateSeparator.isNull())
                    m_out += m_fs.DateSeparator;
                break;
            case ':':
                ++i;
                if (!m_fs.TimeSeparator.isNull())
                    m_out += m_fs.TimeSeparator;
                break;
            case '\'':
            case '"': {
                // The closing quote must be the same character as the opening one, so "'" may
                // stand inside double quotes. Without a closing quote the rest of the pattern is
                // text.
                const qsizetype close = f.indexOf(start, i + 1);
                m_out += close < 0 ? f.mid(i + 1) : f.mid(i + 1, close - i - 1);
                i = close < 0 ? n : close + 1;
                break;
            }
            default:
                m_out += start;
                ++i;
                break;
            }
        }
    }

    const QString &result() const { return m_out; }

private:
    // Counts equal letters regardless of case, so "Mm" is one run of two. The result is at least
    // 1, which keeps the loop in append moving.
    static qsizetype runLength(const QString &f, qsizetype i)
    {
        const QChar c = f[i].toUpper();
        qsizetype j = i + 1;
        while (j < f.size() && f[j].toUpper() == c)
            ++j;
        return j - i;
    }

    static QString number(int v, int digits) { return QString::number(v).rightJustified(digits, QLatin1Char('0')); }

    // Length of the half-day mark at i ("am/pm", "a/p", "ampm"), 0 for none.
    static int markLength(const QString &f, qsizetype i)
    {
        if (startsWithNoCase(f, i, QLatin1StringView("am/pm")))
            return 5;
        if (startsWithNoCase(f, i, QLatin1StringView("a/p")))
            return 3;
        if (startsWithNoCase(f, i, QLatin1StringView("ampm")))
            return 4;
        return 0;
    }

    // Steps over quoted text, so an "am/pm" inside quotes does not change the clock. An unclosed
    // quote swallows the rest, and no mark can follow it.
    static bool halfDayMarkFollows(const QString &f, qsizetype from)
    {
        for (qsizetype i = from; i < f.size(); ++i) {
            const QChar c = f[i];
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                const qsizetype close = f.indexOf(c, i + 1);
                if (close < 0)
                    return false;
                i = close;
            } else if (markLength(f, i) > 0) {
                return true;
            }
        }
        return false;
    }

    // Writes the half-day mark at i and answers its length; a bare "a" is text.
    qsizetype halfDayMark(const QString &f, qsizetype i)
    {
        const int len = markLength(f, i);
        // Noon counts as the second half of the day and midnight as the first.
        const bool pm = m_hour >= 12;
        if (len == 5) {
            // The letters are copied from the pattern itself, so their case is kept: at 15:00
            // "AM/PM" gives "PM" and "am/pm" gives "pm". Only "ampm" takes its text from the
            // settings.
            const QStringView mark = QStringView(f).mid(pm ? i + 3 : i, 2);
            m_out += mark.toString();
        } else if (len == 3) {
            m_out += f[pm ? i + 2 : i];
        } else if (len == 4) {
            m_out += pm ? m_fs.TimePMString : m_fs.TimeAMString;
        } else {
            m_out += f[i];
            return 1;
        }
        return len;
    }

    const TFormatSettings &m_fs;
    const bool m_weeks;
    int m_year = 0, m_month = 0, m_day = 0, m_hour = 0, m_min = 0, m_sec = 0, m_msec = 0, m_dayOfWeek = 1;
    QString m_out;
};
}   // namespace

namespace {
QString formatDateTime(const QString &pattern, TDateTime value, const TFormatSettings &fs, bool weeks)
{
    // Must come before the DateFormatter, whose constructor decodes the value straight away
    // without a check of its own.
    if (!IsValidDateTime(value))
        throw EConvertError(QStringLiteral("Niepoprawna wartość daty i czasu: %1").arg(value));
    DateFormatter f(value, fs, weeks);
    f.append(pattern.isEmpty() ? QStringLiteral("c") : pattern, 0);
    return f.result();
}
}   // namespace

QString FormatDateTime(const QString &pattern, TDateTime value, const TFormatSettings &fs)
{
    return formatDateTime(pattern, value, fs, false);
}

QString FormatDateTimeEx(const QString &pattern, TDateTime value, const TFormatSettings &fs)
{
    return formatDateTime(pattern, value, fs, true);
}
