#pragma once
// The framework's month calendar and the drop-down calendar of every date
// edit.
//
// TJCalendar is a QCalendarWidget that keeps one date and, with
// RangeSelect, a range of days chosen by dragging across the cells (or by a
// click into the week column: the whole week). Its week starts on
// StartOfWeek, its Weekends are drawn in WeekendColor and the days of the
// neighbouring months in TrailingTextColor. Moving by months and years
// clamps the day to the target month (31 January + 1 month is the last of
// February; 29 February + 1 year is 28 February). Changed() is emitted
// whenever the date or the range differs from what it last told.
//
// TJPopupCalendar is the calendar a date edit drops down
// (InstallPopupCalendar): buttons for the previous and next year beside
// those for the month, "Dzisiaj" under the days, Page Up/Down for months
// (with Ctrl for years). A click on a day closes it with that day; a click
// into the week column selects the week and leaves it open. Its title is
// the month and the year: a click on the month drops down the menu of the
// twelve months, a double click on it chooses today; a click on the year
// drops down a menu of 19 years (8 before the shown one to 10 after it).

#include "core/DateTime.h"

#include <QCalendarWidget>
#include <QColor>

class QDateTimeEdit;
class QLabel;
class QMenu;
class QTimer;
class QTableView;
class QToolButton;

class TJCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    // Days of the week as the settings name them: 0 Sunday ... 6 Saturday.
    enum TDayOfWeekName { Sun, Mon, Tue, Wed, Thu, Fri, Sat };
    // A set of days: bit n for day n.
    using TDaysOfWeek = int;
    static constexpr TDaysOfWeek DayBit(TDayOfWeekName d) { return 1 << int(d); }

    explicit TJCalendar(QWidget *parent = nullptr);
    ~TJCalendar() override;

    TDateTime CalendarDate() const;
    // Another date refills the month and tells Changed().
    void SetCalendarDate(TDateTime date);
    // The parts of the date; a value below 1, a month above 12 or a day
    // beyond the month is ignored; the setters switch UseCurrentDate off.
    int Year() const { return selectedDate().year(); }
    int Month() const { return selectedDate().month(); }
    int Day() const { return selectedDate().day(); }
    void SetYear(int year);
    void SetMonth(int month);
    void SetDay(int day);
    bool UseCurrentDate() const { return m_useCurrentDate; }
    // On: the date becomes today.
    void SetUseCurrentDate(bool on);

    TDayOfWeekName StartOfWeek() const { return m_startOfWeek; }
    void SetStartOfWeek(TDayOfWeekName day);
    TDaysOfWeek Weekends() const { return m_weekends; }
    void SetWeekends(TDaysOfWeek days);
    QColor WeekendColor() const { return m_weekendColor; }
    void SetWeekendColor(const QColor &c);
    QColor TrailingTextColor() const { return m_trailingColor; }
    void SetTrailingTextColor(const QColor &c);
    // The leading week column, with the ISO numbers of the weeks.
    bool ShowWeekNo() const { return m_showWeekNo; }
    void SetShowWeekNo(bool on);
    // The user cannot choose days.
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on) { m_readOnly = on; }
    // Dragging chooses a range (on after construction); off: one day only,
    // and the chosen day is not filled with the highlight.
    bool RangeSelect() const { return m_rangeSelect; }
    void SetRangeSelect(bool on);

    // The first and last day of the chosen range; HasRange when there is one.
    TDateTime RangeStart() const { return QDateToDateTime(m_rangeStart); }
    TDateTime RangeEnd() const { return QDateToDateTime(m_rangeEnd); }
    bool HasRange() const { return m_hasRange; }
    void ClearRange();
    // Chooses the days from first to last (in either order).
    void SetRange(const QDate &first, const QDate &last);

    // The date of a cell of the month grid (row 0 the day names; column 0
    // the week column while it shows), days of the neighbouring months
    // included; false for a cell without a day.
    bool CellDate(int row, int column, TDateTime &date) const;

    void PrevMonth() { ShiftMonths(-1); }
    void NextMonth() { ShiftMonths(1); }
    void PrevYear() { ShiftYears(-1); }
    void NextYear() { ShiftYears(1); }
    // Moves the date by n months, the day clamped to the target month.
    void ShiftMonths(int n);
    void ShiftYears(int n);

    // The grid of days inside the widget.
    QTableView *DaysView() const { return m_view; }

signals:
    // The date or the range differs from what was last told.
    void Changed();
    // The calendar took the focus.
    void GetFocus();

protected:
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setDate(const QDate &date);
    void considerChange();
    void applyWeekdayFormats();
    QDate dateAt(const QPoint &pos, bool *weekColumn = nullptr) const;
    bool weekColumnShown() const { return verticalHeaderFormat() != QCalendarWidget::NoVerticalHeader; }

    QTableView *m_view = nullptr;
    TDayOfWeekName m_startOfWeek = Mon;
    TDaysOfWeek m_weekends = DayBit(Sun);
    QColor m_weekendColor = Qt::red;
    QColor m_trailingColor;
    bool m_useCurrentDate = false;
    bool m_showWeekNo = false;
    bool m_readOnly = false;
    bool m_rangeSelect = true;
    bool m_hasRange = false;
    QDate m_rangeStart, m_rangeEnd;
    QDate m_anchor;
    bool m_dragging = false;
    // What Changed() last told.
    QDate m_toldDate, m_toldStart, m_toldEnd;
};

class TJPopupCalendar : public TJCalendar {
    Q_OBJECT
public:
    explicit TJPopupCalendar(QWidget *parent = nullptr);

    QToolButton *PrevYearButton, *PrevMonthButton, *NextMonthButton, *NextYearButton;
    QLabel *TodayLabel;
    // The title: the month ("FTitleMonthLabel") and the year, each with its
    // menu (an action's data is its month or year).
    QLabel *MonthLabel, *YearLabel;
    QMenu *MonthMenu, *YearMenu;

    // Sets the shown date from an edit's text: a text that is not a date
    // (or is empty) shows today.
    void SetValueText(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseToday();
    void updateTitle();
    void fillYearMenu();
    void dropMenu(QMenu *menu, QLabel *under);

    // A click on the month waits this long for a second click (today)
    // before it drops the menu.
    QTimer *m_monthClick;
    // The release that ends a double click drops no menu.
    bool m_releaseOfDouble = false;
};

// Makes the edit drop down the framework's calendar.
void InstallPopupCalendar(QDateTimeEdit *edit);
