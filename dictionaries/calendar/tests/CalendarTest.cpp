// The calendar of working days: the week-only calendar, the stored one
// filled with the holidays of the years around the current one, hand edits
// of listed days and the texts of the calendar's windows.

#include "dictionaries/calendar/C_Kalendarz.h"
#include "dictionaries/calendar/D_Kalendarz.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "support/WorkFixture.h"

#include <QDate>
#include <QScopeGuard>

namespace {
TDateTime day(int y, int m, int d) { return QDateToDateTime(QDate(y, m, d)); }
QDate date(TDateTime t) { return DateTimeToQDate(t); }

// A calendar in which no day ever works.
class NeverWorking : public TSysKalendarzPersist {
public:
    // Refuses each day, so a search that asks this method can only end at its own limit; the week
    // test uses it to find where that limit lies.
    bool IsWorkingDay(TDateTime) override { return false; }
};
}   // namespace

TEST(WeekCalendar, SundaysAreFreeAndSearchesStopAfter101Days)
{
    // Built directly, with no module and no database: the answers for a plain week come from the
    // class alone.
    TSysKalendarzPersist week;
    // 2026-12-18 is a Friday.
    EXPECT_EQ(date(week.NextWorkingDay(day(2026, 12, 18))), QDate(2026, 12, 19)) << "Saturday works";
    // The start is Saturday at 18:00 (0.75 of a day). Sunday the 20th is skipped and Monday is the
    // answer; date() drops the time, so only the day is compared.
    EXPECT_EQ(date(week.NextWorkingDay(day(2026, 12, 19) + 0.75)), QDate(2026, 12, 21)) << "over the Sunday";
    // The same Sunday crossed backwards: from Monday the 21st over the 20th to Saturday the 19th.
    EXPECT_EQ(date(week.PriorWorkingDay(day(2026, 12, 21))), QDate(2026, 12, 19));
    // With no stored days the first day off after a Friday is simply the coming Sunday.
    EXPECT_EQ(date(week.NextHoliday(day(2026, 12, 18))), QDate(2026, 12, 20));
    // 16 December 2026 is a Wednesday, so here IsDayOff cannot be used to ask whether a weekday is
    // worked: it gives true for an ordinary one.
    EXPECT_TRUE(week.IsDayOff(day(2026, 12, 16))) << "nothing is marked working in the week-only calendar";
    NeverWorking never;
    // The search gives back the day it stopped on instead of failing: 1 January + 101 days is 12
    // April 2026. A caller therefore gets a date even when no working day was found.
    EXPECT_EQ(date(never.NextWorkingDay(day(2026, 1, 1))), QDate(2026, 1, 1).addDays(101));
    // The limit is the same backwards: 22 September 2025.
    EXPECT_EQ(date(never.PriorWorkingDay(day(2026, 1, 1))), QDate(2026, 1, 1).addDays(-101));
    EXPECT_EQ(SysKalendarz()->IsSunday(day(2026, 12, 20)), true) << "the run's calendar is the week-only one";
}

TEST(CalendarTexts, DayInfoAndNames)
{
    // Pins the separators: a bare \r after the date, a comma after the names and \r\n before the
    // holiday.
    EXPECT_EQ(DayInfoText(6, 1, QStringLiteral("Kacper, Melchior"), QStringLiteral("Święto Trzech Króli")),
              QStringLiteral("6 stycznia\rKacper, Melchior,\r\nŚwięto Trzech Króli"));
    // With no names and no holiday the \r after the date stays, while the comma and the \r\n are
    // left out.
    EXPECT_EQ(DayInfoText(3, 10, QString(), QString()), QStringLiteral("3 października\r"));
    // The second text stands in when there are no names; with names and no second text the names
    // come back without a separator.
    EXPECT_EQ(ImionaShortText(QString(), QStringLiteral("Inwentaryzacja")), QStringLiteral("Inwentaryzacja"));
    EXPECT_EQ(ImionaShortText(QStringLiteral("Ewa"), QString()), QStringLiteral("Ewa"));
    EXPECT_EQ(DayHeaderText(day(2026, 12, 14)), QStringLiteral("poniedziałek"));
}

class StoredCalendar : public WorkFixture {
protected:
    void TearDown() override
    {
        // Takes out whatever calendar is installed before the base fixture is torn down, so a test
        // that ended early leaves no stored calendar behind for the next one.
        Services::Install<ISysKalendarz>(nullptr);
        WorkFixture::TearDown();
    }
    QString count(const QString &where)
    {
        // The condition goes into the statement as it is, so "1" counts the whole table. The
        // answer is text, which is why the tests compare it with texts such as "1".
        auto rows = conn->ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM kalendarz WHERE ") + where);
        return VarToStr(rows->Value(0, 0));
    }
};

TEST_F(StoredCalendar, TheFillAddsTheHolidaysOfTheWindowOnceAndTheCalendarAnswersFromThem)
{
    const int year = QDate::currentDate().year();
    {
        // The constructor fills the table and puts the stored calendar in place. The block bounds
        // the module's life, so that the check after it sees what its destruction does.
        TDKalendarz module;
        ISysKalendarz *cal = SysKalendarz();
        // An assertion that ends the test, as the checks below mean nothing when the week-only
        // calendar is still the one answering.
        ASSERT_NE(dynamic_cast<TSysKalendarz *>(cal), nullptr);
        // Easter 2026 is on 5 April.
        EXPECT_FALSE(cal->IsWorkingDay(day(2026, 4, 6))) << "Easter Monday";
        EXPECT_TRUE(cal->IsHoliday(day(2026, 4, 6)));
        // The moving days are counted from Easter, 5 April: Ash Wednesday is 46 days before it,
        // Ostatki 47, Fat Thursday 52, and Corpus Christi 60 days after it.
        EXPECT_TRUE(cal->IsWorkingDay(day(2026, 2, 18))) << "Ash Wednesday";
        EXPECT_TRUE(cal->IsWorkingDay(day(2026, 2, 12))) << "Fat Thursday is an ordinary working day";
        EXPECT_TRUE(cal->IsWorkingDay(day(2026, 2, 17))) << "so is Ostatki";
        // A listed day need not be a day off: this one has its row and its name and is still
        // worked.
        EXPECT_EQ(count(QStringLiteral("data = '2026-02-17' AND opis = 'Ostatki'")), QStringLiteral("1")) << "named";
        EXPECT_FALSE(cal->IsWorkingDay(day(2026, 6, 4))) << "Corpus Christi";
        EXPECT_FALSE(cal->IsWorkingDay(day(2026, 11, 11) + 0.5)) << "the time of day does not matter";
        // From Wednesday the 23rd: the 24th, 25th and 26th are holidays and the 27th is a Sunday,
        // which leaves Monday the 28th.
        EXPECT_EQ(date(cal->NextWorkingDay(day(2026, 12, 23))), QDate(2026, 12, 28)) << "over Christmas";
        EXPECT_EQ(cal->GetHolidayFlag(day(2026, 12, 25)), 1);
        EXPECT_TRUE(cal->IsSundayOrHoliday(day(2026, 5, 3)));
        // Sundays listed as church days without the holiday flag are Sundays all the same.
        EXPECT_TRUE(cal->IsSundayOrHoliday(day(2026, 3, 29))) << "Palm Sunday";
        EXPECT_TRUE(cal->IsSundayOrHoliday(day(2026, 5, 24))) << "Pentecost";
        // The counterpart of the two Sundays above: a church day on a Thursday does not become a
        // day off by its name.
        EXPECT_FALSE(cal->IsSundayOrHoliday(day(2026, 4, 2))) << "Maundy Thursday";
        EXPECT_TRUE(cal->IsHoliday(day(2026, 3, 29))) << "Palm Sunday is a day off";
        EXPECT_TRUE(cal->IsHoliday(day(2026, 5, 24))) << "so is Pentecost";
        EXPECT_FALSE(cal->IsHoliday(day(2026, 4, 2))) << "Maundy Thursday is not";
        // From a Friday: Saturday the 28th is passed over because the Saturday switch is still
        // off, so the Sunday is found first.
        EXPECT_EQ(date(cal->NextHoliday(day(2026, 3, 27))), QDate(2026, 3, 29));
        // Yearly holidays from the year they took effect.
        EXPECT_TRUE(cal->IsHoliday(day(2025, 12, 24)));
        // Christmas Eve counts from 2025 and Epiphany from 2011, so the year before each must
        // still be a working day. Both dates tested here and below are weekdays, a Tuesday and a
        // Wednesday, so the week itself does not decide the answer.
        EXPECT_TRUE(cal->IsWorkingDay(day(2024, 12, 24)));
        EXPECT_TRUE(cal->IsWorkingDay(day(2010, 1, 6)));
        EXPECT_FALSE(cal->IsWorkingDay(day(2011, 1, 6)));
        // The window and the early years.
        EXPECT_EQ(count(QStringLiteral("data = '2008-05-11' AND opis LIKE 'Zesłanie%'")), QStringLiteral("1"));
        // Both ends of the window belong to it: year + 30 is filled, year + 31 is not, and year -
        // 20 has its New Year.
        EXPECT_EQ(count(QStringLiteral("data = '%1-11-11'").arg(year + 30)), QStringLiteral("1"));
        EXPECT_EQ(count(QStringLiteral("data = '%1-11-11'").arg(year + 31)), QStringLiteral("0"));
        EXPECT_EQ(count(QStringLiteral("data = '%1-01-01'").arg(year - 20)), QStringLiteral("1"));

        // Saturdays: free by the switch unless listed as working.
        EXPECT_EQ(date(cal->NextWorkingDay(day(2026, 12, 18))), QDate(2026, 12, 19));
        cal->SetSaturdayFree(true);
        // With Saturdays free the search from Friday the 18th passes the 19th and the Sunday and
        // ends on Monday the 21st.
        EXPECT_EQ(date(cal->NextWorkingDay(day(2026, 12, 18))), QDate(2026, 12, 21));
        TJSQLClientDataSet *k = module.cdsKalendarz();
        k->Append();
        // Setting the date is what fills in the working flag checked next, so the date has to come
        // first.
        k->FieldByName(QStringLiteral("data"))->SetAsDateTime(day(2026, 12, 19));
        // The 19th is a Saturday and the switch is on, yet the new row starts as working: the
        // default looks at the day of the week and not at the switch.
        EXPECT_EQ(k->FieldByName(QStringLiteral("roboczy"))->AsInteger(), 1) << "a new weekday is a working day";
        k->Post();
        // The posted row counts at once, without reading the calendar again, and a day listed as
        // working wins over the free Saturdays.
        EXPECT_EQ(date(cal->NextWorkingDay(day(2026, 12, 18))), QDate(2026, 12, 19));
        EXPECT_TRUE(cal->IsMarkedWorkingDay(day(2026, 12, 19)));
        k->Append();
        k->FieldByName(QStringLiteral("data"))->SetAsDateTime(day(2026, 12, 20));
        EXPECT_EQ(k->FieldByName(QStringLiteral("roboczy"))->AsInteger(), 0) << "a Sunday is not";
        k->FieldByName(QStringLiteral("swieto"))->SetAsInteger(1);
        // Nobody set this field: marking the day as a holiday in the dataset gives it the kind for
        // days entered by hand.
        EXPECT_EQ(k->FieldByName(QStringLiteral("RodzSwieta"))->AsInteger(), int(rsByHand));
        EXPECT_EQ(k->FieldByName(QStringLiteral("DayHeader"))->AsString(), QStringLiteral("niedziela"));
        // Drops the Sunday row, which was made only to look at its defaults.
        k->Cancel();
        // Puts the switch back, as it was turned on only for the Saturday checks.
        cal->SetSaturdayFree(false);
    }
    EXPECT_EQ(dynamic_cast<TSysKalendarz *>(SysKalendarz()), nullptr) << "the week-only calendar is back";

    const QString rows = count(QStringLiteral("1"));
    // The constructor already runs a fill of its own, so the explicit call below is a further one
    // over the same window; both must find nothing to add.
    TDKalendarz again;
    EXPECT_EQ(again.FillCalendar(year), 0);
    EXPECT_EQ(count(QStringLiteral("1")), rows) << "a second start adds nothing";
}

TEST_F(StoredCalendar, DaysAnotherStationWroteFirstStandAndTheRestIsWritten)
{
    TDKalendarz module;
    // Another station writes one of the days of a later window first.
    TSQLConnection other;
    // A second connection to the same database plays the other station. The module read its days
    // before this row was written, so it cannot know of it.
    other.SetParams(ConnectionParams());
    other.Open();
    // The year 2100 lies inside the window of 2090, which runs from 2070 to 2120, so the fill
    // meets this day. Its own description shows afterwards whose row was kept.
    other.ExecuteDirect(QStringLiteral("INSERT INTO kalendarz (data, swieto, roboczy, opis, RodzSwieta) "
                                       "VALUES ('2100-11-11', 1, 0, 'z innej stacji', 3)"));
    // Remembers where the trace stands, so that only the statements of this fill are counted.
    const auto sent = Trace.size();
    const int days = module.FillCalendar(2090);
    EXPECT_GT(days, 0);
    int inserts = 0;
    for (qsizetype i = sent; i < Trace.size(); ++i)
        inserts += Trace[i].startsWith(QLatin1String("INSERT")) ? 1 : 0;
    // Division rounded up: 1000 days need one statement, 1001 days need (1001 + 999) / 1000 = 2.
    EXPECT_EQ(inserts, (days + TDKalendarz::FillBatchRows - 1) / TDKalendarz::FillBatchRows)
        << "batched writes, not a statement per day";
    EXPECT_EQ(count(QStringLiteral("data = '2100-11-11' AND opis = 'z innej stacji'")), QStringLiteral("1"));
    // A day in the last year of the window shows that the row already present did not stop the
    // rest.
    EXPECT_EQ(count(QStringLiteral("data = '2120-12-25'")), QStringLiteral("1"));
    // The fill leaves no changes pending in the module's dataset, where a later apply would send
    // them again.
    EXPECT_EQ(module.cdsKalendarz()->ChangeCount(), 0);
}

TEST_F(StoredCalendar, AYearlyDayOf29FebruaryIsSkippedInOtherYears)
{
    // Has to come before the module is made, since its constructor does the fill that reads this
    // dictionary.
    conn->ExecuteDirect(QStringLiteral("UPDATE Kalendarium SET swieto = 1, RodzSwieta = 3, NazwaSwieta = 'Dzień przestępny' "
                                       "WHERE dzien = 29 AND miesiac = 2"));
    // Runs however the test ends. Being declared before the module, it runs after the module's
    // destruction, when nothing is working with these rows any more.
    auto restore = qScopeGuard([this] {
        conn->ExecuteDirect(QStringLiteral("UPDATE Kalendarium SET swieto = 0, RodzSwieta = 0, NazwaSwieta = '' "
                                           "WHERE dzien = 29 AND miesiac = 2"));
        conn->ExecuteDirect(QStringLiteral("DELETE FROM kalendarz WHERE MONTH(data) = 2 AND DAY(data) = 29"));
    });
    // Days already listed are not touched by a fill, so earlier rows of 29 February would spoil
    // both the count and the flag checked below.
    conn->ExecuteDirect(QStringLiteral("DELETE FROM kalendarz WHERE MONTH(data) = 2 AND DAY(data) = 29"));
    TDKalendarz module;
    const int year = QDate::currentDate().year();
    int leap = 0;
    // Both ends count: for 2026 the window is 2006 to 2056, 51 years with 13 leap years among
    // them.
    for (int y = year - TDKalendarz::YearsBack; y <= year + TDKalendarz::YearsAhead; ++y)
        leap += QDate::isLeapYear(y) ? 1 : 0;
    EXPECT_EQ(count(QStringLiteral("MONTH(data) = 2 AND DAY(data) = 29")), QString::number(leap));
    EXPECT_EQ(count(QStringLiteral("data = '2028-02-29' AND swieto = 1")), QStringLiteral("1"));
}

// Due dates through the calendar against the Polish public holidays of
// 2024-2030 written out by hand (Saturdays free).
TEST_F(StoredCalendar, DueDatesAgreeWithTheStatutoryHolidays)
{
    const QList<QDate> holidays = [] {
        QList<QDate> out;
        for (int y = 2024; y <= 2030; ++y)
            for (auto [m, d] : {std::pair{1, 1}, {1, 6}, {5, 1}, {5, 3}, {8, 15}, {11, 1}, {11, 11}, {12, 25}, {12, 26}})
                out << QDate(y, m, d);
        // Kept apart from the fixed days above because Christmas Eve is free only from 2025 on.
        for (int y = 2025; y <= 2030; ++y)
            out << QDate(y, 12, 24);
        // Easter Monday and Corpus Christi (Easter Sunday and Pentecost fall on Sundays).
        out << QDate(2024, 4, 1) << QDate(2024, 5, 30) << QDate(2025, 4, 21) << QDate(2025, 6, 19)
            << QDate(2026, 4, 6) << QDate(2026, 6, 4) << QDate(2027, 3, 29) << QDate(2027, 5, 27)
            << QDate(2028, 4, 17) << QDate(2028, 6, 15) << QDate(2029, 4, 2) << QDate(2029, 5, 31)
            << QDate(2030, 4, 22) << QDate(2030, 6, 20);
        return out;
    }();
    // Qt numbers the days from Monday = 1, so below 6 means Monday to Friday. This rule uses
    // nothing of the calendar under test.
    const auto working = [&holidays](const QDate &d) { return d.dayOfWeek() < 6 && !holidays.contains(d); };
    TDKalendarz module;
    ISysKalendarz *cal = SysKalendarz();
    cal->SetSaturdayFree(true);
    // Stops on 20 December 2030, a Friday whose next working day is the 23rd. Near the year's end
    // the search would reach 1 January 2031, which the list above does not hold.
    for (QDate d(2024, 1, 1); d <= QDate(2030, 12, 20); d = d.addDays(1)) {
        QDate next = d.addDays(1);
        while (!working(next))
            next = next.addDays(1);
        // Ends at the first day that differs, with its date in the message, instead of repeating
        // the failure for the days after it.
        ASSERT_EQ(cal->IsWorkingDay(QDateToDateTime(d)), working(d)) << d.toString(Qt::ISODate).toStdString();
        ASSERT_EQ(date(cal->NextWorkingDay(QDateToDateTime(d))), next) << d.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(StoredCalendar, AnEmptyCalendarKnowsTheWeekAndTheSaturdaySwitch)
{
    // Empties the table so that nothing but the weekday and the switch can decide the answers.
    conn->ExecuteDirect(QStringLiteral("DELETE FROM kalendarz"));
    TJSQLClientDataSet cds;
    cds.SetSQLConnection(conn.get());
    TShlKalendarz shell;
    // The shell is set up by hand, keyed by the day, because making the module would fill the
    // table again.
    shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QString(), QStringLiteral("data"));
    shell.RefreshCycle(false);
    ASSERT_TRUE(cds.Active());
    ASSERT_EQ(cds.RecordCount(), 0);
    // Works on this shell directly and is not installed as the run's calendar.
    TSysKalendarz cal(&shell);
    // 2026-12-18 is a Friday.
    cal.SetSaturdayFree(true);
    EXPECT_EQ(date(cal.NextWorkingDay(day(2026, 12, 18))), QDate(2026, 12, 21)) << "Saturdays free: the Monday";
    EXPECT_TRUE(shell.SaturdayFree) << "the switch is the shell's too";
    cal.SetSaturdayFree(false);
    EXPECT_EQ(date(cal.NextWorkingDay(day(2026, 12, 18))), QDate(2026, 12, 19)) << "the switch off: the Saturday";
}
