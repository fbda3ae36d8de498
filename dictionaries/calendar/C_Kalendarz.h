#pragma once
// The stored calendar of working days: the browse shells of the listed days
// (kalendarz) and of the days of the year with their name days and yearly
// holidays (Kalendarium), the calendar object that answers the working-day
// questions from the listed days, and the texts the calendar's windows show.

#include "services/SysKalendarz.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "shells/DescribedShell.h"

#include <QPointer>

// The listed days: key "data".
class TShlKalendarz : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShlKalendarz(TComponent *Owner = nullptr);
    // Saturdays count as free days.
    bool SaturdayFree = false;
};

// The days of the year (key "Dzien;miesiac") are a statement and a key: a
// described shell (shells/DescribedShell.h) registered under the class name
// TShlKalendarium.
inline const QString ShlKalendariumClass = QStringLiteral("TShlKalendarium");
// Registers the description once.
void RegisterCalendarShells();

// Answers from the listed days of the shell's dataset; a day that is not
// listed (or any day while the dataset is closed or being edited) follows
// the week.
class TSysKalendarz : public TSysKalendarzPersist {
public:
    explicit TSysKalendarz(TShlKalendarz *Shell);

    bool IsHoliday(TDateTime Day) override;
    bool IsWorkingDay(TDateTime Day) override;
    int GetHolidayFlag(TDateTime Day) override;
    bool IsSundayOrHoliday(TDateTime Day) override;
    void SetSaturdayFree(bool On) override;
    bool IsMarkedWorkingDay(TDateTime Day) override;

private:
    struct TDayRow {
        bool Listed = false;
        int Swieto = 0, Roboczy = 0, RodzSwieta = 0;
    };
    TDayRow find(TDateTime Day) const;

    QPointer<TShlKalendarz> m_shell;
};

// Kinds of a listed day (RodzSwieta).
enum TRodzSwieta : int {
    rsNone = 0,
    rsByHand = 1,        // a holiday marked by hand
    rsMovable = 2,       // a day that moves with Easter
    rsStatutory = 3      // a holiday on the same date every year
};

// A day that moves with Easter: its name, its offset from Easter Sunday and
// the values of its row.
struct TMovableDay {
    const char *Name;
    int Offset;
    int Swieto;
    int Roboczy;
    int RodzSwieta;
};
// The movable days, in the order of the year.
const std::vector<TMovableDay> &MovableDays();

// The genitive name of the month 1..12 ("stycznia" .. "grudnia").
QString MonthGenitive(int Month);
// The weekday's name of the day ("poniedziałek").
QString DayHeaderText(TDateTime Day);
// The short name days and the day's description, joined by "," and a line
// break (either alone when the other is empty).
QString ImionaShortText(const QString &ImionaShort, const QString &Opis);
// "<day> <month's genitive>\r<short name days>", joined with the holiday's
// name by "," and a line break.
QString DayInfoText(int Dzien, int Miesiac, const QString &ImionaShort, const QString &NazwaSwieta);
