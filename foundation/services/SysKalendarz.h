#pragma once
// The process-wide calendar of working days that every due-date computation
// asks. Until the calendar module is made it knows only the week (Sundays
// are free, Saturdays too while Saturdays are free); the calendar module
// replaces it with one that reads the stored calendar of holidays and days
// marked by hand.
//
// Days are TDateTime values; the time of day is ignored. The searches look
// at the days next to the given one, one by one, and stop at the first that
// passes; after 101 days without one they answer the 101st.

#include "services/ServiceRegistry.h"
#include "core/DateTime.h"

#include <memory>

class ISysKalendarz {
public:
    virtual ~ISysKalendarz() = default;
    virtual bool IsHoliday(TDateTime Day) = 0;
    virtual bool IsWorkingDay(TDateTime Day) = 0;
    virtual int GetHolidayFlag(TDateTime Day) = 0;
    virtual bool IsSundayOrHoliday(TDateTime Day) = 0;
    virtual bool IsSunday(TDateTime Day) = 0;
    virtual bool IsSaturday(TDateTime Day) = 0;
    virtual bool IsWeekend(TDateTime Day) = 0;
    virtual TDateTime NextWorkingDay(TDateTime Day) = 0;
    virtual TDateTime NextHoliday(TDateTime Day) = 0;
    virtual TDateTime PriorWorkingDay(TDateTime Day) = 0;
    virtual void SetSaturdayFree(bool On) = 0;
    virtual bool IsDayOff(TDateTime Day) = 0;
    virtual bool IsMarkedWorkingDay(TDateTime Day) = 0;
    virtual TDateTime NextMarkedWorkingDay(TDateTime Day) = 0;
    virtual TDateTime PriorMarkedWorkingDay(TDateTime Day) = 0;
};

// The week-only calendar; the stored calendar builds on its searches.
class TSysKalendarzPersist : public ISysKalendarz {
public:
    // The number of days a search looks at before it gives up.
    static constexpr int SearchLimit = 101;

    bool IsHoliday(TDateTime Day) override { return IsSunday(Day); }
    bool IsWorkingDay(TDateTime Day) override { return !IsSunday(Day); }
    int GetHolidayFlag(TDateTime) override { return 0; }
    bool IsSundayOrHoliday(TDateTime Day) override { return IsSunday(Day); }
    bool IsSunday(TDateTime Day) override;
    bool IsSaturday(TDateTime Day) override;
    bool IsWeekend(TDateTime Day) override { return IsSaturday(Day) || IsSunday(Day); }
    TDateTime NextWorkingDay(TDateTime Day) override;
    TDateTime NextHoliday(TDateTime Day) override;
    TDateTime PriorWorkingDay(TDateTime Day) override;
    void SetSaturdayFree(bool On) override { m_saturdayFree = On; }
    bool IsDayOff(TDateTime Day) override { return !IsMarkedWorkingDay(Day); }
    bool IsMarkedWorkingDay(TDateTime) override { return false; }
    TDateTime NextMarkedWorkingDay(TDateTime Day) override;
    TDateTime PriorMarkedWorkingDay(TDateTime Day) override;

    [[nodiscard]] bool SaturdayFree() const { return m_saturdayFree; }
    // A Saturday while Saturdays are free.
    [[nodiscard]] bool IsFreeSaturday(TDateTime Day);

protected:
    // The first day in the direction (+1 or -1) that passes the test.
    template <typename Test>
    TDateTime search(TDateTime Day, int Step, Test test)
    {
        TDateTime d = DateOf(Day);
        for (int i = 0; i < SearchLimit; ++i) {
            d += Step;
            if (test(d))
                return d;
        }
        return d;
    }

private:
    bool m_saturdayFree = false;
};

// The calendar of the run: a week-only one until another is set.
ISysKalendarz *SysKalendarz();
// nullptr puts the week-only calendar back.
