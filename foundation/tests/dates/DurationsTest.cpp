/*
 * Pins how durations become Polish texts and how such texts are read back. The first tests drive
 * free functions that take a pattern string, where TH or TM gives the unit of the number and the #
 * tokens switch days, weeks and styles on. The later ones drive TTimeFmtToolPersist, an object
 * whose unit, format modes and rounding stay set between calls, so the order of the setters within
 * a test matters. Expected texts are compared exactly, down to double and trailing blanks.
 */
#include "dates/Durations.h"
#include "settings/TimeFmtToolPersist.h"

#include <gtest/gtest.h>

namespace {

// Converts the way expected and given values both need, so 2 + 40 / 60.0 is rounded alike on the
// two sides. The number need not be hours: under a TM pattern it counts minutes.
Currency hours(double h) { return Currency::FromDouble(h); }

// With #pd and #pw a day is 8 hours and a week 5 such days, so 45 hours split into 40 + 5. The
// quoted part is the text shown for zero.
const QString WorkPattern = QStringLiteral("TH#d#w#pd#pw\"(brak)\"");

}   // namespace

TEST(Durations, PatternTexts)
{
    // Without #pd and #pw the split is by the calendar: 24 * 15 + 1 = 361 hours are 2 weeks (336),
    // 1 day (24) and 1 hour. Under TM the value is in minutes, so 59.6 rounds to 60 and reads as
    // one hour. In style 2 the point separates days from hours: 4 hours are "0.4", a full working
    // day of 8 is "1.0".
    struct Case {
        const char *name;
        QString pattern;
        double value;
        QString text;
        // The flags switch off parts of the pattern for one call: noRaw overrides #v and
        // noDaysWeeks overrides #d.
        bool noRaw = false, noDaysWeeks = false;
    } cases[] = {
        {"zero text", WorkPattern, 0, QStringLiteral("(brak)")},
        {"zero without text", QStringLiteral("TH"), 0, QStringLiteral("0")},
        {"working week of 5 days of 8 hours", WorkPattern, 45, QStringLiteral("1 tydz.5 godz.")},
        {"half hour after a blank", WorkPattern, 3.5, QStringLiteral("3,5  godz.")},
        {"quarter hour", WorkPattern, 0.25, QStringLiteral("15 min.")},
        {"two working days", WorkPattern, 16, QStringLiteral("2 dni ")},
        {"calendar days", QStringLiteral("TH#d"), 50, QStringLiteral("2 dni 2 godz.")},
        {"one day", QStringLiteral("TH#d"), 24, QStringLiteral("1 dzień ")},
        {"weeks", QStringLiteral("TH#d#w"), 24 * 15 + 1, QStringLiteral("2 tyg.1 dzień 1 godz.")},
        {"minutes pattern", QStringLiteral("TM"), 95, QStringLiteral("1 godz.35 min.")},
        {"minutes pattern, half hour", QStringLiteral("TM"), 90, QStringLiteral("1,5  godz.")},
        {"minutes round", QStringLiteral("TM"), 59.6, QStringLiteral("1 godz.")},
        {"style 1", QStringLiteral("TH#d#Fmt1"), 26.25, QStringLiteral("1d2 h 15 m ")},
        {"style 2 with no days", QStringLiteral("TH#d\"0\"#Fmt2#pd"), 4, QStringLiteral("0.4")},
        {"style 2 with no hours", QStringLiteral("TH#d\"0\"#Fmt2#pd"), 8, QStringLiteral("1.0")},
        {"raw value", QStringLiteral("TH#v"), 2.75, QStringLiteral("2,75")},
        {"raw value ignored", QStringLiteral("TH#v"), 2.75, QStringLiteral("2 godz.45 min."), true},
        {"days ignored", QStringLiteral("TH#d#pd"), 10, QStringLiteral("10 godz."), false, true},
        {"token too early", QStringLiteral("#dTH"), 30, QStringLiteral("30 godz.")},
        // 1.9999 h would have read "1 godz.60 min.".
        {"minutes carry into the hour", QStringLiteral("TH"), 1.9999, QStringLiteral("2 godz.")},
    };
    for (const Case &c : cases) {
        // Names the case in a failure message, since the texts alone can look alike.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatDurationByPattern(c.pattern, c.noRaw, c.noDaysWeeks, hours(c.value)), c.text);
    }
}

TEST(Durations, ParsingReadsEitherDecimalSeparator)
{
    // The result is in the unit of the pattern: "1 dzień 2 godz." under TM#pd is (8 + 2) * 60 =
    // 600 minutes. A bare number at the end means the unit below the last one named, so "2 godz
    // 15" is 2.25 hours and "1 dzień 3" is 24 + 3 = 27. Text without a number gives 0 and raises
    // nothing.
    struct Case {
        const char *name;
        QString text, pattern;
        double value;
    } cases[] = {
        {"working days", QStringLiteral("2 dni 3 godz."), QStringLiteral("TH#d#pd"), 19},
        {"calendar days", QStringLiteral("2 dni 3 godz."), QStringLiteral("TH#d"), 51},
        {"hours and minutes", QStringLiteral("1 godz. 30 min."), QStringLiteral("TH"), 1.5},
        {"letter h", QStringLiteral("2h 15m"), QStringLiteral("TH"), 2.25},
        {"comma in minutes reads as hours", QStringLiteral("1,30"), QStringLiteral("TM"), 90},
        {"minutes pattern with units", QStringLiteral("1 dzień 2 godz."), QStringLiteral("TM#pd"), 600},
        {"plain number with a comma", QStringLiteral("2,5"), QStringLiteral("TH"), 2.5},
        {"plain number with a dot", QStringLiteral("2.5"), QStringLiteral("TH"), 2.5},
        {"trailing number is minutes", QStringLiteral("2 godz 15"), QStringLiteral("TH"), 2.25},
        {"trailing number alone with days is hours", QStringLiteral("1 dzień 3"), QStringLiteral("TH#d"), 27},
        {"decimal hours with a dot", QStringLiteral("1.5 godz"), QStringLiteral("TH"), 1.5},
        {"not a number", QStringLiteral("abc"), QStringLiteral("TH"), 0},
        {"empty", QString(), QStringLiteral("TH"), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseDurationByPattern(c.text, c.pattern), hours(c.value));
    }
}

TEST(Durations, ChoiceListAndSuffix)
{
    const QStringList &list = DurationChoiceList();
    // The sum spells out the blocks of the list in order. The indexes below depend on it: 7 is the
    // first entry after the minutes, and 22 + 29 is the last one of the block of 30 that starts at
    // 7 + 15. ASSERT stops the test before at() could run past a shorter list.
    ASSERT_EQ(list.size(), 7 + 15 + 30 + 12 + 12 + 14 + 14);
    EXPECT_EQ(list.first(), QStringLiteral("10 min."));
    EXPECT_EQ(list.at(7), QStringLiteral("1 godz."));
    EXPECT_EQ(list.at(8), QStringLiteral("1,5  godz."));
    EXPECT_EQ(list.at(22 + 29), QStringLiteral("240 godz."));
    EXPECT_EQ(list.last(), QStringLiteral("14d"));

    // Both occurrences of the old token go and the new one is put at the end once.
    EXPECT_EQ(ReplaceAndEnsureSuffix(QStringLiteral("TH#d#w#d"), QStringLiteral("#d"), QStringLiteral("#d")),
              QStringLiteral("TH#w#d"));
    EXPECT_EQ(ReplaceAndEnsureSuffix(QStringLiteral("TH#d"), QStringLiteral("#d"), QString()), QStringLiteral("TH"));
    // The old token is absent and TM is already in the text, so nothing is added a second time.
    EXPECT_EQ(ReplaceAndEnsureSuffix(QStringLiteral("TM#d"), QStringLiteral("TH"), QStringLiteral("TM")),
              QStringLiteral("TM#d"));
}

TEST(TimeFmtTool, CustomFormatWithWorkingDays)
{
    TTimeFmtToolPersist tool;
    // The sections give the stored unit, the working day, then day, hour, minute and zero text. A
    // capital letter selects the long unit name, a doubled one two digits, and ".#" lets half an
    // hour show as a fraction.
    tool.SetCustomFormatText(QStringLiteral("#TH;#pd;d;H.#;MM;\"(brak)\""));
    EXPECT_EQ(tool.TimeUnitsStore(), tusHour);
    EXPECT_TRUE(tool.UseIntervalDays());
    EXPECT_FALSE(tool.UseIntervalWeeks());
    EXPECT_EQ(tool.ZeroText(), QStringLiteral("(brak)"));
    EXPECT_TRUE(tool.FmtDay()->Shown());
    EXPECT_TRUE(tool.FmtHour()->FmtNeedFrac());
    EXPECT_TRUE(tool.FmtHour()->FmtLongUnits());
    EXPECT_FALSE(tool.FmtDay()->FmtLongUnits());
    EXPECT_FALSE(tool.FmtWeek()->Shown());
    // The text rebuilt from the parsed settings must equal the one given, so a format survives
    // being saved and loaded.
    EXPECT_EQ(tool.FormatText(), QStringLiteral("#TH;#pd;d;H.#;MM;\"(brak)\""));

    // 10.5 hours are one working day of 8 and 2.5 hours, with the half written as a fraction. A
    // quarter does not fit one decimal, so 3.25 shows its minutes instead. 0.1 hour is 6 minutes,
    // padded to "06".
    struct Case {
        const char *name;
        double value;
        QString text;
    } cases[] = {
        {"zero", 0, QStringLiteral("(brak)")},
        {"a working day, two and a half hours", 10.5, QStringLiteral("1d 2,5 godz ")},
        {"minutes with two digits", 0.1, QStringLiteral("06 min ")},
        {"hours and minutes", 3.25, QStringLiteral("3 godz 15 min ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tool.FormatValue(true, hours(c.value)), c.text);
    }

    EXPECT_EQ(tool.ParseText(QStringLiteral("1d2h30m")), hours(10.5));
    EXPECT_EQ(tool.ParseText(QStringLiteral("2,5")), hours(2.5));
    EXPECT_EQ(tool.ParseText(QStringLiteral("2.5")), hours(2.5));
    EXPECT_EQ(tool.ParseText(QStringLiteral("1g15")), hours(1.25));   // a trailing number after hours is minutes
    // ParseText also leaves its result in the tool, so this must follow the call above directly.
    EXPECT_EQ(tool.LastValue(), hours(1.25));
}

TEST(TimeFmtTool, StoredDaysSplitIntoWorkingHoursAndBack)
{
    TTimeFmtToolPersist tool;
    tool.SetTimeUnitsStore(tusDay);
    tool.SetUseIntervalDays(true);
    tool.SetDisplayFormatMode(dftPointDH);
    // The stored unit is now the day: 1 means one working day, which the hour part totals as 8
    // hours.
    tool.SplitValue(Currency(1));
    EXPECT_EQ(tool.FmtDay()->Value, 1);
    EXPECT_EQ(tool.FmtHour()->Total, 8);

    tool.SetEditFormatMode(eftPointDH);
    // Digits after the separator are hours, not a decimal fraction: "0,8" is 0 days and 8 hours,
    // which makes a whole day.
    EXPECT_EQ(tool.ParseText(QStringLiteral("0,8")), Currency(1));
    // One day and 4 of 8 hours are 1.5 days. The helper is used here just to build the number 1.5,
    // which stands for days.
    EXPECT_EQ(tool.ParseText(QStringLiteral("1.4")), hours(1.5));
    EXPECT_EQ(tool.FormatValue(false, hours(1.5)), QStringLiteral("1,4"));
    EXPECT_EQ(tool.FormatValue(true, hours(1.5)), QStringLiteral("1,4 "));
}

TEST(TimeFmtTool, RoundingAndEditModes)
{
    TTimeFmtToolPersist tool;
    tool.SetDisplayFormatMode(dftPointHM);
    EXPECT_EQ(tool.FormatText(), QStringLiteral("#TH;[h|m]"));
    tool.SetEditFormatMode(eftPointHM);
    // In this mode the digits after the separator are minutes, so "2,40" is 2 hours 40 minutes and
    // 2.25 hours is written "2,15".
    EXPECT_EQ(tool.ParseText(QStringLiteral("2,40")), hours(2 + 40 / 60.0));
    EXPECT_EQ(tool.FormatValue(false, hours(2.25)), QStringLiteral("2,15"));
    EXPECT_EQ(tool.FormatValue(true, hours(2.25)), QStringLiteral("2,15 "));
    EXPECT_EQ(tool.ParseText(QStringLiteral("x")), Currency());   // no match: nothing

    tool.SetRoundTo(trtHour);
    // 2 hours 40 minutes become 2, not 3: rounding to the hour cuts the minutes off.
    EXPECT_EQ(tool.ParseText(QStringLiteral("2,40")), Currency(2));

    // Rounding has to be off again, or the half hour expected next would be lost.
    tool.SetRoundTo(trtNone);
    tool.SetEditFormatMode(eftOnlyDigit);
    tool.SetTimeUnitsDefault(tusMinute);
    // A number without a unit is taken in the default unit, here minutes, and converted to the
    // stored one: 90 / 60 = 1.5 hours.
    EXPECT_EQ(tool.ParseText(QStringLiteral("90")), hours(1.5));
    EXPECT_EQ(tool.FormatValue(false, hours(1.5)), QStringLiteral("1,5"));
    EXPECT_EQ(tool.EditChars(), QStringLiteral(" 0123456789"));

    // Time modes: hours and minutes as two digits.
    tool.SetDisplayFormatMode(dftTime_hm);
    EXPECT_EQ(tool.FormatValue(true, hours(2.5)), QStringLiteral("02:30:"));
}

TEST(TimeFmtTool, AssignCopiesTheSettings)
{
    TTimeFmtToolPersist a, b;
    a.SetCustomFormatText(QStringLiteral("#TM;h;mm;\"-\""));
    a.SetEditFormatMode(eftPointHM);
    b.Assign(&a);
    EXPECT_EQ(b.TimeUnitsStore(), tusMinute);
    EXPECT_EQ(b.FormatText(), a.FormatText());
    EXPECT_EQ(b.FormatValue(true, Currency(95)), a.FormatValue(true, Currency(95)));
    // Fixes the text itself; the comparison above would also pass if both tools were wrong in the
    // same way. 95 minutes are 60 + 35.
    EXPECT_EQ(b.FormatValue(true, Currency(95)), QStringLiteral("1h 35m "));
    EXPECT_EQ(b.EditFormatMode(), eftPointHM);
}
