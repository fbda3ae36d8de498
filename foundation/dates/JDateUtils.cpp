/*
 * Words dates in Polish, fills choice lists and works out period bounds, Easter and working time.
 * Two objects built on first use hold the shared state: today's date, which UpdateCurrentDate
 * refreshes, and the ready-made lists, made once from the locale settings and the year held at
 * that moment. Static initialisation fills today first, because the year lists depend on it. The
 * Fill functions put a number on each item, and the Selected functions turn a chosen index back
 * into that number.
 */
#include "dates/JDateUtils.h"

#include "core/Exceptions.h"
#include "core/FormatDateTime.h"
#include "core/Locale.h"

#include <cmath>

namespace {

const char16_t *const kMonthGenitive[12] = {
    u"stycznia", u"lutego",   u"marca",    u"kwietnia",     u"maja",      u"czerwca",
    u"lipca",    u"sierpnia", u"września", u"października", u"listopada", u"grudnia",
};

// By the day of the week, 1 Sunday to 7 Saturday.
const char16_t *const kDayAccusative[7] = {
    u"niedzielę", u"poniedziałek", u"wtorek", u"środę", u"czwartek", u"piątek", u"sobotę",
};

const char *const kQuarterNames[4] = {"I", "II", "III", "IV"};

const QString kOverduePrefix = QStringLiteral("Opóźn. ");
const QString kRemainingPrefix = QStringLiteral("pozost. ");

TChoiceList NumberList(int count)
{
    TChoiceList list;
    for (int i = 1; i <= count; ++i)
        list.append({QString::number(i), i});
    return list;
}

TChoiceList NameList(const QStringList &names)
{
    TChoiceList list;
    for (int i = 0; i < names.size(); ++i)
        list.append({names[i], i + 1});
    return list;
}

TChoiceList YearsAround(int year)
{
    TChoiceList list;
    for (int y = year - 5; y <= year + 10; ++y)
        list.append({QString::number(y), y});
    return list;
}

QStringList FromMonday(const QStringList &sundayFirst)
{
    QStringList r = sundayFirst.mid(1);
    r.append(sundayFirst.value(0));
    return r;
}

// The member initialisers read the locale when the object is made, so later changes to the
// settings do not reach these lists. The two year lists start empty and are filled by TheLists.
struct Lists {
    QStringList longDaysFromMonday = FromMonday(FormatSettings().LongDayNames);
    QStringList shortDaysFromMonday = FromMonday(FormatSettings().ShortDayNames);
    TChoiceList dayNumbers = NumberList(7);
    TChoiceList longDayNames = NameList(FormatSettings().LongDayNames);
    TChoiceList shortDayNames = NameList(FormatSettings().ShortDayNames);
    TChoiceList monthNumbers = NumberList(12);
    TChoiceList longMonthNames = NameList(FormatSettings().LongMonthNames);
    TChoiceList shortMonthNames = NameList(FormatSettings().ShortMonthNames);
    TChoiceList quarterNumbers = NumberList(4);
    TChoiceList quarterNames = NameList({"I", "II", "III", "IV"});
    TChoiceList years;
    TChoiceList years2;
};

Lists &TheLists()
{
    static Lists lists = [] {
        // Year 0 means that today has not been read yet, as when another file's static initialiser
        // asks for a list before this file's own has run.
        if (CurrentYear() == 0)
            UpdateCurrentDate();
        Lists l;
        l.years = YearsAround(CurrentYear());
        l.years2 = l.years;
        return l;
    }();
    return lists;
}

// Whole days between two moments, as the platform's DaysBetween counts them.
int64_t WholeDaysBetween(TDateTime a, TDateTime b) { return int64_t(std::trunc(std::fabs(a - b) + 0.5 / MSecsPerDay)); }

int ObjectAt(const TChoiceList &list, int index, int fallback)
{
    if (index < 0 || index >= list.size())
        return fallback;
    return list[index].Object;
}

}   // namespace

// ---------------------------------------------------------------- today

namespace {
// Today as the program holds it.
struct TToday {
    TDateTime Date = 0;
    int Year = 0, Quarter = 0, Month = 0, Day = 0;
};

TToday &today()
{
    static TToday t;
    return t;
}
}   // namespace

TDateTime CurrentDate() { return today().Date; }
int CurrentYear() { return today().Year; }
int CurrentQuarter() { return today().Quarter; }
int CurrentMonth() { return today().Month; }
int CurrentDay() { return today().Day; }

int UpdateCurrentDate()
{
    TToday &t = today();
    // The clock is read once and the parts come from that one value, so they belong to the same
    // day even around midnight. Month 5 gives (5 - 1) / 3 + 1 = quarter 2.
    t.Date = Date();
    DecodeDate(t.Date, t.Year, t.Month, t.Day);
    t.Quarter = (t.Month - 1) / 3 + 1;
    return t.Year;
}

namespace {
// The globals and lists are ready before the program body runs.
const bool s_initialised = (UpdateCurrentDate(), TheLists(), true);
}   // namespace

const QStringList &LongDayNamesFromMonday() { return TheLists().longDaysFromMonday; }
const QStringList &ShortDayNamesFromMonday() { return TheLists().shortDaysFromMonday; }
const TChoiceList &DayNumberList() { return TheLists().dayNumbers; }
const TChoiceList &LongDayNameList() { return TheLists().longDayNames; }
const TChoiceList &ShortDayNameList() { return TheLists().shortDayNames; }
const TChoiceList &MonthNumberList() { return TheLists().monthNumbers; }
const TChoiceList &LongMonthNameList() { return TheLists().longMonthNames; }
const TChoiceList &ShortMonthNameList() { return TheLists().shortMonthNames; }
const TChoiceList &QuarterNumberList() { return TheLists().quarterNumbers; }
const TChoiceList &QuarterNameList() { return TheLists().quarterNames; }
const TChoiceList &YearList() { return TheLists().years; }
const TChoiceList &YearList2() { return TheLists().years2; }

// ---------------------------------------------------------------- date texts

// A date outside the calendar (year 1 to 9999) has no name.
QString MonthNameGenitive(TDateTime date)
{
    const int month = MonthOfDate(date);
    return month >= 1 && month <= 12 ? QString::fromUtf16(kMonthGenitive[month - 1]) : QString();
}

QString DayNameAccusative(TDateTime date)
{
    const int day = DayOfWeek(date);
    return day >= 1 && day <= 7 ? QString::fromUtf16(kDayAccusative[day - 1]) : QString();
}

QString QuarterName(int quarter)
{
    return quarter >= 1 && quarter <= 4 ? QString::fromLatin1(kQuarterNames[quarter - 1]) : QString();
}

QString FormatDateWithNames(const QString &format, TDateTime date)
{
    QString f = format;
    // The quotes make FormatDateTime copy the name as it stands; the m in an unquoted "maja" would
    // be read as a month field. So "d mmmm yyyy" ends as "3 maja 2026".
    f.replace(QLatin1String("mmmm"), u'"' + MonthNameGenitive(date) + u'"');
    f.replace(QLatin1String("wdddd"), u'"' + DayNameAccusative(date) + u'"');
    return FormatDateTime(f, date);
}

QString LongDateText(bool withWeekday, bool withTime, TDateTime date)
{
    const QString format = QLatin1String(withWeekday ? "dddd d " : "d ") + u'"' + MonthNameGenitive(date) + u'"' +
        QLatin1String(withTime ? " yyyy (hh:nn)" : " yyyy");
    return FormatDateTime(format, date);
}

QString LongDateTextAlt(bool longWeekday, bool withTime, TDateTime date)
{
    // Unlike LongDateText, this puts a weekday in front in both cases, long or short.
    const QString format = QLatin1String(longWeekday ? "dddd d " : "ddd d ") + u'"' + MonthNameGenitive(date) + u'"' +
        QLatin1String(withTime ? " yyyy \"godz.\" hh:nn" : " yyyy");
    return FormatDateTime(format, date);
}

QString DateRangeText(bool twoLines, TDateTime from, TDateTime to)
{
    if (from == to)
        return LongDateText(false, false, from);
    return QString(twoLines ? QStringLiteral("Od %1\r\ndo %2") : QStringLiteral("Od %1 do %2"))
        .arg(LongDateText(false, false, from), LongDateText(false, false, to));
}

QString OverdueOrRemainingPrefix(TDateTime first, TDateTime second)
{
    return first > second ? kOverduePrefix : kRemainingPrefix;
}

QString OverdueOrRemainingText(TDateTime first, TDateTime second)
{
    // The day count is absolute and the prefix gives the direction. WholeDaysBetween adds half a
    // millisecond before cutting, so a gap stored as 2.9999999999 days counts as 3, while 1.9 days
    // counts as 1.
    return QStringLiteral("%1 %2 dni")
        .arg(OverdueOrRemainingPrefix(first, second))
        .arg(WholeDaysBetween(first, second));
}

// ---------------------------------------------------------------- choice lists

int FillYearList(TChoiceList &list, int yearsBack, int yearsAhead, bool withWord, int currentYear)
{
    list.clear();
    list.append({QStringLiteral("(Brak)"), 0});
    int found = -1;
    for (int y = currentYear - yearsBack; y <= currentYear + yearsAhead; ++y) {
        // The index is the list size before the append: for 2026 with yearsBack 2 it is 3, after
        // "(Brak)", 2024 and 2025. It stays -1 when the range leaves out currentYear.
        if (y == currentYear)
            found = int(list.size());
        list.append({withWord ? QStringLiteral("rok %1").arg(y) : QString::number(y), y});
    }
    return found;
}

int FillMonthList(TChoiceList &list, int month)
{
    list.clear();
    // The "-" item takes index 0, so a month's index equals its number.
    list.append({QStringLiteral("-"), 0});
    list.append(NameList(FormatSettings().LongMonthNames));
    return month >= 1 && month <= 12 ? month : 0;
}

int FillQuarterList(TChoiceList &list, int quarter)
{
    list.clear();
    const QStringList &shortNames = FormatSettings().ShortMonthNames;
    // Quarter 2 takes the short names at 3 and 5, April and June; the settings must hold twelve
    // names.
    for (int q = 1; q <= 4; ++q)
        list.append(
            {QStringLiteral("%1     %2 - %3").arg(QuarterName(q), shortNames[(q - 1) * 3], shortNames[(q - 1) * 3 + 2]),
             q});
    // No blank item leads this list, so the index is quarter - 1, and a number outside 1..4
    // selects the first quarter.
    return quarter >= 1 && quarter <= 4 ? quarter - 1 : 0;
}

int SelectedYear(const TChoiceList &list, int index)
{
    const int year = ObjectAt(list, index, 0);
    // Falling back re-reads the clock, which also updates the date behind CurrentDate and its
    // companions.
    return year != 0 ? year : UpdateCurrentDate();
}

// The fallback 1 is for an index outside the list. The "-" item gives its own 0, which
// MonthDateRange takes as the whole year.
int SelectedMonth(const TChoiceList &list, int index) { return ObjectAt(list, index, 1); }
int SelectedQuarter(const TChoiceList &list, int index) { return ObjectAt(list, index, 1); }

// ---------------------------------------------------------------- periods

int QuarterOfDate(TDateTime date) { return (MonthOfDate(date) - 1) / 3 + 1; }

void YearDateRange(int year, TDateTime &from, TDateTime &to)
{
    from = EncodeDate(year, 1, 1);
    // Both bounds carry no time of day, so "to" is the start of 31 December and not its end.
    to = EncodeDate(year, 12, 31);
}

void MonthDateRange(int month, int year, TDateTime &from, TDateTime &to)
{
    if (month == -1)
        month = CurrentMonth();
    if (month == 0) {
        YearDateRange(year, from, to);
        return;
    }
    from = EncodeDate(year, month, 1);
    to = EncodeDate(year, month, DaysInAMonth(year, month));
}

void QuarterDateRange(int quarter, int year, TDateTime &from, TDateTime &to)
{
    if (quarter < 1 || quarter > 4) {
        YearDateRange(year, from, to);
        return;
    }
    const int last = quarter * 3;
    from = EncodeDate(year, last - 2, 1);
    to = EncodeDate(year, last, DaysInAMonth(year, last));
}

TDateTime FirstDayOfYear() { return EncodeDate(CurrentYear(), 1, 1); }

TDateTime FirstDayOfMonth(TDateTime date)
{
    int y, m, d;
    DecodeDate(date, y, m, d);
    return EncodeDate(y, m, 1);
}

TDateTime LastDayOfMonth(TDateTime date)
{
    int y, m, d;
    DecodeDate(date, y, m, d);
    return EncodeDate(y, m, DaysInAMonth(y, m));
}

int MonthOfDate(TDateTime date)
{
    int y, m, d;
    DecodeDate(date, y, m, d);
    return m;
}

int YearOfDate(TDateTime date)
{
    int y, m, d;
    DecodeDate(date, y, m, d);
    return y;
}

// The first days of January can belong to the last week of the year before: 1 January 2027 is in
// week 53.
int WeekOfDate(TDateTime date) { return DateTimeToQDate(date).weekNumber(); }

void YearMonthOf(TDateTime date, int &year, int &month)
{
    int d;
    DecodeDate(date, year, month, d);
}

int MonthIndex(TDateTime date)
{
    int y, m;
    YearMonthOf(date, y, m);
    // Numbering months without a gap lets a difference count months: January 2027 is 24324 and
    // December 2026 is 24323.
    return y * 12 + m - 1;
}

// ---------------------------------------------------------------- calendar

TDateTime EasterSunday(int year)
{
    // The Gregorian computus in its general form (the century terms follow
    // the solar and lunar corrections), so that every year from the first
    // Gregorian one on gets its Sunday, not only 1900 to 2099.
    if (year < 1583 || year > 9999)
        throw EConvertError(
            QStringLiteral("Nie można wyznaczyć Wielkanocy dla roku %1: obsługiwane są lata 1583–9999").arg(year));
    const int a = year % 19;
    const int b = year / 100, c = year % 100;
    const int d = b / 4, e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    // The days from 21 March to the paschal full moon.
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4;
    // The step on to Sunday. The 32 keeps the sum from turning negative, since h is at most 29 and
    // k at most 3, so the remainder stays within 0 to 6.
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // For 2026, a = 12, h = 12, l = 2 and m = 0, so the sum is 128; 128 / 31 is month 4 and 128 %
    // 31 + 1 is day 5, hence 5 April.
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return EncodeDate(year, month, day);
}

TDateTime AddWorkingHours(int hoursPerDay, double hours, TDateTime date)
{
    const int64_t minutes = std::llround(hours * 60);
    if (hoursPerDay == 24)
        return date + double(minutes) / MinsPerDay;
    if (hoursPerDay == 0)
        throw EZeroDivide(QStringLiteral("Dzielenie przez zero"));
    const int64_t perDay = int64_t(hoursPerDay) * 60;
    // 20 hours at 8 a day are 1200 minutes: two blocks of 480 and 240 left over, so the date moves
    // by 2 days and 4 hours. Weekends count like other days, and negative hours move back the same
    // way.
    return date + double(minutes / perDay) + double(minutes % perDay) / MinsPerDay;
}

double HoursBetween(TDateTime first, TDateTime second)
{
    // The order of the moments does not matter; 90 minutes and 20 seconds give 1.5.
    return double(std::llround(std::fabs(second - first) * MinsPerDay)) / 60.0;
}

double ElapsedProportion(double a, double b, TDateTime moment)
{
    if (a == 0)
        throw EZeroDivide(QStringLiteral("Dzielenie przez zero"));
    // The elapsed time is in days. With a = 2, b = 5 and a moment one day ago the result is 3 * (1
    // / 2) = 1.5; a moment still ahead turns the sign.
    return (b - a) * ((Now() - moment) / a);
}
