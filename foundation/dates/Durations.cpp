/*
 * Turns fixed-point durations into text and reads typed text back, both steered by a pattern
 * string. For output the pattern is unpacked into a DurationPattern, the value is split into hours
 * and minutes, then into days and weeks, and the words of the chosen style are joined on. For
 * input the text is searched for unit letters, and NumberBefore reads the number in front of each.
 */
#include "dates/Durations.h"

#include "text/NumberText.h"
#include "text/TextRoutines.h"
#include "core/Conversions.h"

namespace {

// The words of one style: one week, weeks, one day, days, hours, minutes.
struct DurationWords {
    const char16_t *OneWeek, *Weeks, *OneDay, *Days, *Hours, *Minutes;
};

// Indexed by DurationPattern::style, so the row order must match the 0, 1 and 2 set there.
constexpr DurationWords StyleWords[3] = {
    {u" tydz.", u" tyg.", u" dzień ", u" dni ", u" godz.", u" min."},
    {u"t", u"t", u"d", u"d", u" h ", u" m "},
    {u"t", u"t", u".", u".", u"", u""},
};

// A token counts only from the third character on (after "TH" or "TM").
bool hasToken(const QString &pattern, QLatin1StringView token) { return pattern.indexOf(token, 2) >= 0; }

struct DurationPattern {
    bool countsMinutes = false;
    bool days = false, weeks = false, raw = false;
    int dayHours = 24, weekDays = 7;
    int style = 0;
    bool hasZeroText = false;
    QString zeroText;

    DurationPattern(const QString &p, bool noRawValue, bool noDaysWeeks)
    {
        countsMinutes = p.startsWith(QLatin1StringView("TM"));
        if (p.contains(QLatin1StringView("#Fmt1")))
            style = 1;
        else if (p.contains(QLatin1StringView("#Fmt2")))
            style = 2;
        if (!noDaysWeeks) {
            // "#pd" does not contain "#d", so a pattern with "#pd" alone changes the day length
            // without showing days.
            days = hasToken(p, QLatin1StringView("#d"));
            // Style 2 keeps everything above a day in the day count, so ten days stay 10.
            weeks = hasToken(p, QLatin1StringView("#w")) && style != 2;
            if (hasToken(p, QLatin1StringView("#pd")))
                dayHours = 8;
            if (hasToken(p, QLatin1StringView("#pw")))
                weekDays = 5;
        }
        raw = !noRawValue && hasToken(p, QLatin1StringView("#v"));
        const qsizetype open = p.indexOf(QLatin1Char('"'));
        if (open >= 0) {
            hasZeroText = true;
            const qsizetype close = p.indexOf(QLatin1Char('"'), open + 1);
            zeroText = close < 0 ? p.mid(open + 1) : p.mid(open + 1, close - open - 1);
        }
    }
};

// A / B rounded half away from zero (B > 0).
int64_t divRound(int64_t a, int64_t b) { return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b); }

QString words(const char16_t *w) { return QString::fromUtf16(w); }

const QString RunChars = QStringLiteral(" 0123456789,.");

bool isAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

}   // namespace

QString FormatDurationByPattern(const QString &pattern, bool noRawValue, bool noDaysWeeks, Currency value)
{
    const DurationPattern p(pattern, noRawValue, noDaysWeeks);
    // Raw output comes before the zero test, so "#v" shows a zero as a number even when a quoted
    // text is given.
    if (p.raw)
        return FloatToStr(value.ToDouble());
    if (value.Raw() == 0)
        return p.hasZeroText ? p.zeroText : QStringLiteral("0");

    int64_t hours, minutes;
    if (p.countsMinutes) {
        const int64_t total = value.Round();
        hours = total / 60;
        minutes = total % 60;
    } else {
        hours = value.Raw() / Currency::Scale;
        // The remainder keeps the sign of the value; 1.2500 h leaves 2500, and 2500 * 60 / 10000
        // is 15 minutes.
        minutes = divRound(value.Raw() % Currency::Scale * 60, Currency::Scale);
        if (minutes == 60 || minutes == -60) {   // 1.9999 h is 2 hours, not "1 godz.60 min."
            hours += minutes / 60;
            minutes = 0;
        }
    }
    int64_t days = 0, weeks = 0;
    // The minute carry has to come first: 23.9999 h is 24 hours by now and shows as one day. With
    // "TH#d#w#pd#pw", 50 h splits into 6 days and 2 hours, then into 1 week, 1 day and 2 hours.
    if (p.days) {
        days = hours / p.dayHours;
        hours %= p.dayHours;
        if (p.weeks) {
            weeks = days / p.weekDays;
            days %= p.weekDays;
        }
    }

    const DurationWords &w = StyleWords[p.style];
    QString text;
    if (weeks != 0)
        text += QString::number(weeks) + words(weeks == 1 ? w.OneWeek : w.Weeks);
    if (days != 0)
        text += QString::number(days) + words(days == 1 ? w.OneDay : w.Days);
    else if (p.days && p.style == 2)
        text += QLatin1Char('0') + words(w.Days);
    // A half hour joins the hours as ",5" when there are any; in style 0, 0.5 h alone stays "30
    // min.".
    if (minutes == 30 && hours != 0) {
        text += QString::number(hours) + QStringLiteral(",5 ") + words(w.Hours);
    } else {
        if (hours != 0)
            text += QString::number(hours) + words(w.Hours);
        else if (p.style == 2)
            text += QLatin1Char('0');
        if (minutes != 0)
            text += QString::number(minutes) + words(w.Minutes);
    }
    return text;
}

double NumberBefore(const QString &s, int pos, const QString &runChars, bool *found)
{
    int start = pos;
    while (start > 0 && runChars.contains(s.at(start - 1)))
        --start;
    // The number begins at its first digit (with a sign right before it), so
    // the dot closing "godz." is not read as the decimal point of "30" in
    // "1 godz. 30 min.".
    int first = start;
    while (first < pos && !isAsciiDigit(s.at(first)))
        ++first;
    if (found)
        *found = first < pos;
    if (first == pos)
        return 0;
    // The test first > start keeps the look-back inside the run, so a sign counts when runChars
    // includes it.
    if (first > start && (s.at(first - 1) == u'-' || s.at(first - 1) == u'+'))
        --first;
    QString run = s.mid(first, pos - first);
    run.remove(QLatin1Char(' '));
    return StrToFloatAny(run);
}

Currency ParseDurationByPattern(const QString &text, const QString &pattern)
{
    const bool countsHours = pattern.startsWith(QLatin1StringView("TH"));
    const int dayHours = hasToken(pattern, QLatin1StringView("#pd")) ? 8 : 24;
    QString s = text.toUpper();
    if (!countsHours)
        s.replace(QLatin1Char(','), QLatin1Char('H'));   // 1,30 reads as an hour and thirty minutes

    bool hasUnits = false;
    // The number before the first occurrence of the letter, when a blank or
    // a digit stands right before it.
    auto unit = [&](QChar letter, double &v) {
        const qsizetype at = s.indexOf(letter);
        // The character test rejects letters inside words: in "3 GODZ." the D follows an O and is
        // not taken for days.
        if (at <= 0 || !(s.at(at - 1) == QLatin1Char(' ') || isAsciiDigit(s.at(at - 1))))
            return false;
        v = NumberBefore(s, int(at), RunChars);
        hasUnits = true;
        return true;
    };
    double days = 0, hours = 0, minutes = 0;
    unit(QLatin1Char('D'), days);
    const bool foundHours = unit(s.contains(QLatin1Char('H')) ? QLatin1Char('H') : QLatin1Char('G'), hours);
    const bool foundMinutes = unit(QLatin1Char('M'), minutes);

    double result;
    if (hasUnits) {
        // A number after the last unit letter has no unit of its own. In an hour pattern it counts
        // as hours when neither hours nor minutes were found ("2 d 3" is 51 h with 24-hour days),
        // otherwise as minutes: "1,30" in a minute pattern became "1H30" and gives 60 + 30 = 90.
        const double tail = NumberBefore(s, int(s.size()), RunChars);
        if (tail != 0) {
            if (countsHours && !foundMinutes && !foundHours)
                hours = tail;
            else
                minutes = tail;
        }
        result = countsHours ? days * dayHours + hours + minutes / 60 : hours * 60 + days * dayHours * 60 + minutes;
    } else {
        result = StrToFloatAny(s.trimmed());
    }
    return Currency::FromDouble(result);
}

const QStringList &DurationChoiceList()
{
    static const QStringList list = [] {
        QStringList l;
        const QString pattern = QStringLiteral("TH#w#pd#pw");
        auto add = [&](double hours) {
            // Both flags are set, so the day and week tokens have no effect and 16 hours reads "16
            // godz.". Ten minutes is held as about 0.1667 h, and the rounding in the formatter
            // brings back 10.
            l << FormatDurationByPattern(pattern, true, true, Currency::FromDouble(hours));
        };
        for (int m : {10, 15, 20, 30, 40, 45, 50})
            add(m / 60.0);
        for (int half = 2; half <= 16; ++half)
            add(half / 2.0);
        for (int h = 8; h <= 240; h += 8)
            add(h);
        for (int n = 1; n <= 12; ++n)
            l << QStringLiteral("%1 h").arg(n);
        for (int n = 1; n <= 12; ++n)
            l << QStringLiteral("%1h").arg(n);
        for (int n = 1; n <= 14; ++n)
            l << QStringLiteral("%1 d").arg(n);
        for (int n = 1; n <= 14; ++n)
            l << QStringLiteral("%1d").arg(n);
        return l;
    }();
    return list;
}

QString ReplaceAndEnsureSuffix(const QString &s, const QString &oldText, const QString &suffix)
{
    // Removal runs before the test, so a suffix that occurred just inside oldText is appended
    // afresh.
    QString r = ReplaceAllText(s, oldText, QString());
    if (!suffix.isEmpty() && !r.contains(suffix))
        r += suffix;
    return r;
}
