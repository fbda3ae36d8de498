/*
 * Checks a calendar control and its popup version: date arithmetic, the cells of the page, ranges
 * chosen by mouse, keys, and the title's month and year menus. Most checks set a fixed date, act
 * through a setter or a simulated event, and compare the resulting date as ISO text. Mouse tests
 * find their target by asking the calendar for the date of each cell, so they need a shown widget.
 * The last tests cover date edits that drop the popup down and a picture of it.
 */
#include "controls/JDubleCalendar.h"

#include "controls/JDBControls.h"
#include "dialogs/EDateRange.h"
#include "support/Picture.h"
#include "support/WindowFit.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QString text(TDateTime d) { return DateTimeToQDate(d).toString(Qt::ISODate); }
TDateTime day(int y, int m, int d) { return EncodeDate(y, m, d); }

// The centre of the cell showing a date of the shown month.
QPoint cellOf(TJCalendar &cal, int dayOfMonth)
{
    QTableView *view = cal.DaysView();
    // Row 0 holds the day names and no dates, so the search starts below it.
    for (int r = 1; r < view->model()->rowCount(); ++r)
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            TDateTime d = 0;
            // The month is compared as well because the page also shows days of the neighbouring
            // months: on the page of May 2024, 30 occurs both for April and for May.
            if (cal.CellDate(r, c, d) && DateTimeToQDate(d).month() == cal.monthShown() &&
                DateTimeToQDate(d).day() == dayOfMonth)
                return view->visualRect(view->model()->index(r, c)).center();
        }
    // The failure is recorded but the test goes on, and the caller gets the point (0, 0).
    ADD_FAILURE() << "no cell of day " << dayOfMonth;
    return {};
}

} // namespace

TEST(Calendar, MovesByMonthsAndYearsClampTheDay)
{
    TJCalendar cal;
    // Moves that land on a missing day take the last day of the month. Four years from 29 February
    // 2024 give 28 February although 2028 is a leap year, whereas 14 months from 31 January give
    // 31 March, untouched by the shorter months between. Setters ignore a value out of range, such
    // as month 13 or day 31 in June, but SetMonth clamps the day: 31 May becomes 30 June.
    struct Case {
        const char *name;
        TDateTime from;
        std::function<void(TJCalendar &)> move;
        const char *expected;
    } cases[] = {
        {"NextYear from 29 February", day(2024, 2, 29), [](TJCalendar &c) { c.NextYear(); }, "2025-02-28"},
        {"PrevYear from 29 February", day(2024, 2, 29), [](TJCalendar &c) { c.PrevYear(); }, "2023-02-28"},
        {"four years from 29 February", day(2024, 2, 29), [](TJCalendar &c) { c.ShiftYears(4); }, "2028-02-28"},
        {"NextMonth from 31 January", day(2023, 1, 31), [](TJCalendar &c) { c.NextMonth(); }, "2023-02-28"},
        {"NextMonth from 31 January, leap", day(2024, 1, 31), [](TJCalendar &c) { c.NextMonth(); }, "2024-02-29"},
        {"PrevMonth from 31 March", day(2024, 3, 31), [](TJCalendar &c) { c.PrevMonth(); }, "2024-02-29"},
        {"PrevMonth over the year", day(2024, 1, 15), [](TJCalendar &c) { c.PrevMonth(); }, "2023-12-15"},
        {"ShiftMonths 14", day(2024, 1, 31), [](TJCalendar &c) { c.ShiftMonths(14); }, "2025-03-31"},
        {"Year to a common year", day(2024, 2, 29), [](TJCalendar &c) { c.SetYear(2023); }, "2023-02-28"},
        {"Year 0 ignored", day(2024, 2, 29), [](TJCalendar &c) { c.SetYear(0); }, "2024-02-29"},
        {"Month 13 ignored", day(2024, 5, 31), [](TJCalendar &c) { c.SetMonth(13); }, "2024-05-31"},
        {"Month to a shorter one", day(2024, 5, 31), [](TJCalendar &c) { c.SetMonth(6); }, "2024-06-30"},
        {"Day beyond the month ignored", day(2024, 6, 10), [](TJCalendar &c) { c.SetDay(31); }, "2024-06-10"},
        {"Day", day(2024, 6, 10), [](TJCalendar &c) { c.SetDay(30); }, "2024-06-30"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One calendar serves all the cases, so each sets its own start date before the move.
        cal.SetCalendarDate(c.from);
        c.move(cal);
        EXPECT_EQ(text(cal.CalendarDate()), QLatin1String(c.expected));
        EXPECT_EQ(cal.monthShown(), DateTimeToQDate(cal.CalendarDate()).month()) << "the page follows";
    }
}

TEST(Calendar, ChangedIsToldOncePerDifference)
{
    TJCalendar cal;
    cal.SetCalendarDate(day(2024, 5, 10));
    QSignalSpy changed(&cal, &TJCalendar::Changed);
    // The same date again is no difference and must stay silent.
    cal.SetCalendarDate(day(2024, 5, 10));
    EXPECT_EQ(changed.count(), 0);
    cal.SetDay(11);
    EXPECT_EQ(changed.count(), 1);
    cal.SetUseCurrentDate(true);
    EXPECT_EQ(text(cal.CalendarDate()), text(Date()));
    // Picks a month that differs from the current one whatever the day of the run: February in
    // January, January otherwise.
    cal.SetMonth(cal.Month() == 1 ? 2 : 1);
    EXPECT_FALSE(cal.UseCurrentDate()) << "a setter switches today off";
}

TEST(Calendar, CellsStartTheWeekOnItsFirstDay)
{
    TJCalendar cal;
    // September 2024 begins on a Sunday: with Monday first it stands last in
    // the first week row, after the trailing days of August.
    cal.SetCalendarDate(day(2024, 9, 15));
    TDateTime d = 0;
    // CellDate takes the row first. With Monday first, column 6 is Sunday.
    ASSERT_TRUE(cal.CellDate(1, 6, d));
    EXPECT_EQ(text(d), QStringLiteral("2024-09-01"));
    ASSERT_TRUE(cal.CellDate(1, 0, d));
    EXPECT_EQ(text(d), QStringLiteral("2024-08-26"));
    EXPECT_FALSE(cal.CellDate(0, 3, d)) << "the day names";
    cal.SetShowWeekNo(true);
    // The week numbers take column 0 and push each day one column to the right, so Sunday moves
    // from 6 to 7.
    ASSERT_TRUE(cal.CellDate(1, 7, d));
    EXPECT_EQ(text(d), QStringLiteral("2024-09-01"));
    EXPECT_FALSE(cal.CellDate(1, 0, d)) << "the week column holds no day";
    // A month beginning on the first day of the week shows the whole week
    // before it first.
    cal.SetStartOfWeek(TJCalendar::Sun);
    // Row 1 now holds 25 to 31 August. The first of September opens row 2, in column 1 because the
    // week numbers are still shown.
    ASSERT_TRUE(cal.CellDate(2, 1, d));
    EXPECT_EQ(text(d), QStringLiteral("2024-09-01"));
}

TEST(Calendar, DraggingChoosesARangeAndAClickClearsIt)
{
    TJCalendar cal;
    cal.SetCalendarDate(day(2024, 5, 7));
    // The cells are located by their place on the screen, so the calendar has to be shown first.
    cal.show();
    QWidget *viewport = cal.DaysView()->viewport();
    // From Tuesday 7 May to Thursday 23 May, the days between included.
    QTest::mousePress(viewport, Qt::LeftButton, {}, cellOf(cal, 7));
    QTest::mouseMove(viewport, cellOf(cal, 16));
    // Built by hand to state the held button: a move is caused by no button, but the left one is
    // down all the while, which is what makes it a drag.
    QMouseEvent move(QEvent::MouseMove, cellOf(cal, 23), viewport->mapToGlobal(cellOf(cal, 23)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, cellOf(cal, 23));
    ASSERT_TRUE(cal.HasRange());
    EXPECT_EQ(text(cal.RangeStart()), QStringLiteral("2024-05-07"));
    EXPECT_EQ(text(cal.RangeEnd()), QStringLiteral("2024-05-23"));
    SavePicture(&cal, QStringLiteral("kalendarz_zakres_100.png"));

    // The range from the drag is still set here, so the click has to clear it as well as choose
    // the day.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, cellOf(cal, 10));
    EXPECT_FALSE(cal.HasRange()) << "one cell is no range";
    EXPECT_EQ(text(cal.CalendarDate()), QStringLiteral("2024-05-10"));

    cal.SetShowWeekNo(true);
    // Row 1 of this page runs from 29 April to 5 May, so row 2 is the week of 6 to 12 May; column
    // 0 is its number.
    const QRect weekCell = cal.DaysView()->visualRect(cal.DaysView()->model()->index(2, 0));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, weekCell.center());
    ASSERT_TRUE(cal.HasRange()) << "the week column chooses the whole week";
    EXPECT_EQ(text(cal.RangeStart()), QStringLiteral("2024-05-06"));
    EXPECT_EQ(text(cal.RangeEnd()), QStringLiteral("2024-05-12"));
    // The chosen date becomes the first day of that week.
    EXPECT_EQ(text(cal.CalendarDate()), QStringLiteral("2024-05-06"));

    cal.SetReadOnly(true);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, cellOf(cal, 20));
    EXPECT_EQ(text(cal.CalendarDate()), QStringLiteral("2024-05-06")) << "read-only";
}

TEST(Calendar, KeysMoveByDaysAndToToday)
{
    TJPopupCalendar cal;
    cal.SetCalendarDate(day(2024, 3, 1));
    cal.show();
    QWidget *view = cal.DaysView();
    // One day back from 1 March 2024 crosses the month into a leap day.
    QTest::keyClick(view, Qt::Key_Minus);
    EXPECT_EQ(text(cal.CalendarDate()), QStringLiteral("2024-02-29"));
    QTest::keyClick(view, Qt::Key_Plus);
    EXPECT_EQ(text(cal.CalendarDate()), QStringLiteral("2024-03-01"));
    // Page Up with Ctrl goes back a year; Page Down alone, below, goes forward a month.
    QTest::keyClick(view, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(text(cal.CalendarDate()), QStringLiteral("2023-03-01"));
    QTest::keyClick(view, Qt::Key_PageDown);
    EXPECT_EQ(text(cal.CalendarDate()), QStringLiteral("2023-04-01"));
    QTest::keyClick(view, Qt::Key_T);
    EXPECT_EQ(text(cal.CalendarDate()), text(Date()));
    cal.NextYearButton->click();
    // Only the year is compared, since a run on 29 February would also change the day.
    EXPECT_EQ(cal.Year(), DateTimeToQDate(Date()).year() + 1);
    EXPECT_EQ(cal.PrevYearButton->toolTip(), QStringLiteral("Poprzedni rok"));
    EXPECT_EQ(cal.PrevMonthButton->toolTip(), QStringLiteral("Poprzedni miesiąc"));
}

TEST(Calendar, TheTitleChoosesMonthsYearsAndToday)
{
    TJPopupCalendar cal;
    cal.SetCalendarDate(day(2024, 2, 29));
    cal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cal));
    EXPECT_EQ(cal.MonthLabel->text(), QStringLiteral("luty"));
    EXPECT_EQ(cal.YearLabel->text(), QStringLiteral("2024"));
    EXPECT_EQ(cal.MonthLabel->objectName(), QStringLiteral("FTitleMonthLabel"));

    // 19 years around the shown one; a common year makes 29 February the 28th.
    QTest::mouseClick(cal.YearLabel, Qt::LeftButton);
    // The year menu is open as soon as the click returns, unlike the month menu, which waits.
    ASSERT_TRUE(cal.YearMenu->isVisible());
    const QList<QAction *> years = cal.YearMenu->actions();
    ASSERT_EQ(years.size(), 19);
    // The list is not centred on the shown year: 2024 has eight years before it and ten after.
    EXPECT_EQ(years.first()->text(), QStringLiteral("2016 r."));
    EXPECT_EQ(years.last()->text(), QStringLiteral("2034 r."));
    // The number is carried as data, because the text has a suffix.
    EXPECT_EQ(years.last()->data().toInt(), 2034);
    // Entry 9 counted from 2016. Triggering an action from code does not close the menu, hence the
    // hide after it.
    years[9]->trigger();   // 2025
    cal.YearMenu->hide();
    EXPECT_EQ(text(cal.CalendarDate()), QStringLiteral("2025-02-28"));
    EXPECT_EQ(cal.YearLabel->text(), QStringLiteral("2025"));

    // A click on the month drops its menu once the double-click time is over.
    QTest::mouseClick(cal.MonthLabel, Qt::LeftButton);
    // A first click may be half of a double click, which means today, so the menu must not open
    // yet.
    EXPECT_FALSE(cal.MonthMenu->isVisible()) << "waits for a second click";
    // QTest's own checks report to QTest, not to this test: wait, then check here.
    EXPECT_TRUE(QTest::qWaitFor([&] { return cal.MonthMenu->isVisible(); }, 5000));
    const QList<QAction *> months = cal.MonthMenu->actions();
    ASSERT_EQ(months.size(), 12);
    EXPECT_EQ(months[0]->text(), QStringLiteral("styczeń"));
    months[11]->trigger();
    cal.MonthMenu->hide();
    // The day stays 28 from the step before: only the month is replaced.
    EXPECT_EQ(text(cal.CalendarDate()), QStringLiteral("2025-12-28"));
    EXPECT_EQ(cal.MonthLabel->text(), QStringLiteral("grudzień"));

    // A double click chooses today and drops no menu.
    QSignalSpy clicked(&cal, &QCalendarWidget::clicked);
    // A double click begins with an ordinary click, so the menu drop that click would lead to must
    // be called off.
    QTest::mouseDClick(cal.MonthLabel, Qt::LeftButton);
    EXPECT_EQ(text(cal.CalendarDate()), text(Date()));
    EXPECT_EQ(clicked.count(), 1) << "a date edit takes the day and closes";
    // Waits a little longer than the double-click time, so a menu drop still pending would show up
    // by now.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    EXPECT_FALSE(cal.MonthMenu->isVisible());
}

TEST(Calendar, DateEditsDropDownThePopupAndTodayTakesToday)
{
    QDateEdit edit;
    // A day far in the past, so that taking today is visible as a change.
    edit.setDate(QDate(2020, 1, 15));
    InstallPopupCalendar(&edit);
    auto *popup = qobject_cast<TJPopupCalendar *>(edit.calendarWidget());
    ASSERT_TRUE(popup);
    QSignalSpy clicked(popup, &QCalendarWidget::clicked);
    QTest::mouseClick(popup->TodayLabel, Qt::LeftButton);
    // The edit listens to this signal of its calendar, so the label has to raise it and not merely
    // move the date.
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(edit.date(), DateTimeToQDate(Date())) << "the edit takes the day";

    // No InstallPopupCalendar call here: the data-bound edit has to bring the popup along by
    // itself.
    TJDBDateEdit dataEdit;
    EXPECT_TRUE(qobject_cast<TJPopupCalendar *>(dataEdit.calendarWidget()));
    TEDateRange range;
    for (QDateEdit *e : range.findChildren<QDateEdit *>())
        EXPECT_TRUE(qobject_cast<TJPopupCalendar *>(e->calendarWidget())) << e->objectName().toStdString();
}

TEST(Calendar, AsPictures)
{
    TOpenedWindows opened;
    CheckWindowsFit({{"kalendarz",
                      []() -> std::unique_ptr<QWidget> {
                          auto cal = std::make_unique<TJPopupCalendar>();
                          cal->setWindowTitle(QStringLiteral("Kalendarz"));
                          // A fixed date, so the month in the picture does not depend on the day
                          // of the run.
                          cal->SetCalendarDate(EncodeDate(2024, 5, 7));
                          cal->SetRange(QDate(2024, 5, 7), QDate(2024, 5, 16));
                          return cal;
                      },
                      "kalendarz"}},
                    opened);
}
