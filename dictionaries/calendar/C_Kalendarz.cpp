#include "dictionaries/calendar/C_Kalendarz.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <QLocale>

namespace {
QString joined(const QString &first, const QString &second)
{
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    return first + QStringLiteral(",\r\n") + second;
}
}   // namespace

TShlKalendarz::TShlKalendarz(TComponent *Owner) : TClientDataSetBrowseShell(Owner)
{
    setObjectName(QStringLiteral("ShlKalendarz"));
    BaseSQL = QStringLiteral("SELECT * FROM kalendarz ");
    KeyFieldName = QStringLiteral("data");
}

void RegisterCalendarShells()
{
    static const bool registered = [] {
        RegisterShellDescription({.ClassName = ShlKalendariumClass,
                                  .ObjectName = QStringLiteral("ShlKalendarium"),
                                  .Statement = QStringLiteral("SELECT * FROM Kalendarium "),
                                  .KeyFieldName = QStringLiteral("Dzien;miesiac")});
        return true;
    }();
    Q_UNUSED(registered)
}

TSysKalendarz::TSysKalendarz(TShlKalendarz *Shell) : m_shell(Shell)
{
    if (Shell)
        TSysKalendarzPersist::SetSaturdayFree(Shell->SaturdayFree);
}

TSysKalendarz::TDayRow TSysKalendarz::find(TDateTime Day) const
{
    TDayRow row;
    const TDateTime day = DateOf(Day);
    TDataSet *ds = m_shell ? m_shell->GetDataSet() : nullptr;
    if (!ds || !ds->Active() || ds->State() != dsBrowse || day == 0)
        return row;
    const Variant found = ds->Lookup(QStringLiteral("data"), Variant::FromDateTime(day),
                                     QStringLiteral("swieto;roboczy;RodzSwieta"));
    if (!found.IsArray())
        return row;
    const auto number = [&found](int i) { return found[found.ArrayLow() + i].HasValue() ? found[found.ArrayLow() + i].ToInt() : 0; };
    row.Listed = true;
    row.Swieto = number(0);
    row.Roboczy = number(1);
    row.RodzSwieta = number(2);
    return row;
}

bool TSysKalendarz::IsHoliday(TDateTime Day)
{
    // A listed Sunday with swieto 0 (Palm Sunday, Pentecost) is a day off
    // all the same, unless the firm marked it a working day.
    const TDayRow row = find(Day);
    return row.Listed ? (row.Swieto != 0 || IsSunday(Day)) && row.Roboczy == 0 : IsSunday(Day);
}

bool TSysKalendarz::IsWorkingDay(TDateTime Day)
{
    const TDayRow row = find(Day);
    const bool weekFree = IsSunday(Day) || IsFreeSaturday(Day);
    if (!row.Listed)
        return !weekFree;
    if (row.Roboczy != 0)
        return true;
    // A listed day without the working flag is free, unless it is a
    // movable day that is no holiday on a weekday.
    return row.Swieto == 0 && !weekFree && row.RodzSwieta == rsMovable;
}

int TSysKalendarz::GetHolidayFlag(TDateTime Day) { return find(Day).Swieto; }

bool TSysKalendarz::IsSundayOrHoliday(TDateTime Day)
{
    // swieto 0 says the day is no holiday, not that it is no Sunday: a Sunday
    // listed as a movable church day (Palm Sunday, Pentecost) is still a Sunday.
    const TDayRow row = find(Day);
    return IsSunday(Day) || (row.Listed && row.Swieto != 0);
}

void TSysKalendarz::SetSaturdayFree(bool On)
{
    TSysKalendarzPersist::SetSaturdayFree(On);
    if (m_shell)
        m_shell->SaturdayFree = On;
}

bool TSysKalendarz::IsMarkedWorkingDay(TDateTime Day)
{
    const TDayRow row = find(Day);
    return row.Listed ? row.Roboczy != 0 : !(IsSunday(Day) || IsFreeSaturday(Day));
}

const std::vector<TMovableDay> &MovableDays()
{
    // The customary days before Lent are ordinary working days: they are
    // stored as movable days, which are free only when they are holidays.
    static const std::vector<TMovableDay> days = {
        {"Tłusty czwartek", -52, 0, 0, rsMovable},
        {"Ostatnia sobota karnawału", -50, 0, 0, rsMovable},
        {"Ostatki", -47, 0, 0, rsMovable},
        {"Popielec", -46, 0, 0, rsMovable},
        {"Niedziela Palmowa", -7, 0, 0, rsMovable},
        {"Wielki Czwartek", -3, 0, 0, rsMovable},
        {"Wielki Piątek", -2, 0, 0, rsMovable},
        {"Wielka Sobota", -1, 0, 0, rsMovable},
        {"Wielkanoc", 0, 1, 0, rsMovable},
        {"Poniedziałek Wielkanocny (Lany Poniedziałek)", 1, 1, 0, rsMovable},
        {"Wniebowstąpienie", 39, 0, 0, rsMovable},
        {"Zesłanie Ducha Św.- Zielone świątki", 49, 0, 0, rsMovable},
        {"Boże Ciało", 60, 1, 0, rsMovable},
    };
    return days;
}

QString MonthGenitive(int Month)
{
    static const char *const names[] = {"stycznia", "lutego",   "marca",    "kwietnia", "maja",        "czerwca",
                                        "lipca",    "sierpnia", "września", "października", "listopada", "grudnia"};
    return Month >= 1 && Month <= 12 ? QString::fromUtf8(names[Month - 1]) : QString();
}

QString DayHeaderText(TDateTime Day)
{
    return QLocale(QLocale::Polish, QLocale::Poland).toString(DateTimeToQDate(Day), QStringLiteral("dddd"));
}

QString ImionaShortText(const QString &ImionaShort, const QString &Opis) { return joined(ImionaShort, Opis); }

QString DayInfoText(int Dzien, int Miesiac, const QString &ImionaShort, const QString &NazwaSwieta)
{
    return joined(QStringLiteral("%1 %2\r%3").arg(Dzien).arg(MonthGenitive(Miesiac), ImionaShort), NazwaSwieta);
}
