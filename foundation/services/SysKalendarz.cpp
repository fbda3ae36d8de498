#include "services/SysKalendarz.h"

namespace {
// DayOfWeek: 1 Sunday .. 7 Saturday.
constexpr int Sunday = 1;
constexpr int Saturday = 7;

}   // namespace

bool TSysKalendarzPersist::IsSunday(TDateTime Day) { return DayOfWeek(Day) == Sunday; }

bool TSysKalendarzPersist::IsSaturday(TDateTime Day) { return DayOfWeek(Day) == Saturday; }

bool TSysKalendarzPersist::IsFreeSaturday(TDateTime Day) { return m_saturdayFree && IsSaturday(Day); }

TDateTime TSysKalendarzPersist::NextWorkingDay(TDateTime Day)
{
    return search(Day, 1, [this](TDateTime d) { return IsWorkingDay(d); });
}

TDateTime TSysKalendarzPersist::NextHoliday(TDateTime Day)
{
    return search(Day, 1, [this](TDateTime d) { return IsHoliday(d); });
}

TDateTime TSysKalendarzPersist::PriorWorkingDay(TDateTime Day)
{
    return search(Day, -1, [this](TDateTime d) { return IsWorkingDay(d); });
}

TDateTime TSysKalendarzPersist::NextMarkedWorkingDay(TDateTime Day)
{
    return search(Day, 1, [this](TDateTime d) { return IsMarkedWorkingDay(d); });
}

TDateTime TSysKalendarzPersist::PriorMarkedWorkingDay(TDateTime Day)
{
    return search(Day, -1, [this](TDateTime d) { return IsMarkedWorkingDay(d); });
}

ISysKalendarz *SysKalendarz()
{
    return Services::Get<ISysKalendarz>([] { return std::make_shared<TSysKalendarzPersist>(); });
}
