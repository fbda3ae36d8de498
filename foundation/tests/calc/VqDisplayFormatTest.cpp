/*
 * Checks how numbers become display text and how typed text becomes numbers: quantities with
 * units, durations, dates with Polish month names, and coordinates. Most tests walk a table of
 * inputs and expected results, and SCOPED_TRACE names the row that failed. The unit collections
 * keep state, so an output unit, an input unit or a shrink switch set on one object governs the
 * calls that follow it. Expected texts use the decimal comma, while parsing takes a comma or a
 * dot. The last test needs a database server, whose week numbers serve as the reference.
 */
#include "calc/VqDisplayFormat.h"
#include "core/Exceptions.h"

#include <limits>
#include "core/DateTime.h"
#include "core/Variant.h"
#include "db/SqlConnection.h"
#include "support/DatabaseSuite.h"

#include <gtest/gtest.h>
#include <limits>

TEST(VqDisplayFormat, LengthsShrinkToTheirUnit)
{
    // One collection serves the whole test, so order matters: the "dm" set below holds for the
    // table and for the checks after it.
    TMultiplyFormatCalcCollection metres(mfMetr);
    EXPECT_EQ(metres.BaseUnit(), QStringLiteral("m"));
    EXPECT_EQ(metres.OutUnit(), QStringLiteral("m"));
    metres.SetOutUnit(QStringLiteral("dm"));
    // The number is in metres, the base unit, and the unit follows from its size and roundness.
    // 2500 is 25 whole hundreds and becomes 2,5km, but 2537 is not and stays in metres. 0.25 is 25
    // whole centimetres, while 0.2537 would be 25.37 and so goes down to millimetres.
    struct Case {
        const char *name;
        double metres;
        QString text;
    } cases[] = {
        {"km", 2500, QStringLiteral("2,5km")},
        {"m above 5", 7.5, QStringLiteral("7,5m")},
        {"the output unit from 1 to 5", 1.5, QStringLiteral("15dm")},
        {"cm when whole", 0.25, QStringLiteral("25cm")},
        {"mm with its own format", 0.2537, QStringLiteral(" 253,7mm")},
        {"negative by its size", -2500, QStringLiteral("-2,5km")},
        {"km only for whole hundreds", 2537, QStringLiteral("2 537m")},
        {"zero shows nothing", 0, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(metres.FormatValueShrink(QString(), c.metres), c.text);
    }
    // Without shrinking the output unit, or the one named.
    metres.SetCalcShrink(false);
    // With shrinking off, size no longer picks the unit: 2500 m comes out in the chosen dm as 25
    // 000, not as 2,5km.
    EXPECT_EQ(metres.FormatValueShrink(QString(), 2500), QStringLiteral("25 000dm"));
    // A unit named in the call wins over the dm set earlier, and its case does not matter.
    EXPECT_EQ(metres.FormatValue(QStringLiteral("KM"), 2500), QStringLiteral("2,5km"));
    // An unknown name falls back to the base unit, not to the output unit, which would have given
    // 20dm.
    EXPECT_EQ(metres.FormatValue(QStringLiteral("nope"), 2), QStringLiteral("2m"));

    // Weights count from kilograms. 0.05 kg is 5 whole dag, but 0.0123 kg would be 1.23 dag and
    // therefore goes down to 12,3g; 1500.5 kg is not round enough for tonnes.
    TMultiplyFormatCalcCollection weights(mfWeight);
    EXPECT_EQ(weights.FormatValueShrink(QString(), 2000), QStringLiteral("2t"));
    EXPECT_EQ(weights.FormatValueShrink(QString(), 1500.5), QStringLiteral("1 500,5kg"));
    EXPECT_EQ(weights.FormatValueShrink(QString(), 0.05), QStringLiteral("5dag"));
    EXPECT_EQ(weights.FormatValueShrink(QString(), 0.0123), QStringLiteral("12,3g"));
}

TEST(VqDisplayFormat, TypedValuesGoToTheBaseUnit)
{
    TMultiplyFormatCalcCollection metres(mfMetr);
    // placeholder
    struct Case {
        const char *name;
        QString text, unit;
        double base;
    } cases[] = {
        {"comma and unit", QStringLiteral("12,5cm"), QString(), 0.125},
        {"dot and blank", QStringLiteral("12.5 cm"), QString(), 0.125},
        {"upper case unit", QStringLiteral("2KM"), QString(), 2000},
        {"given unit", QStringLiteral("3"), QStringLiteral("km"), 3000},
        {"typed unit wins", QStringLiteral("3 mm"), QStringLiteral("km"), 0.003},
        {"no unit", QStringLiteral("7"), QString(), 7},
        {"unknown unit leaves the number", QStringLiteral("7 xy"), QString(), 7},
        {"not a number", QStringLiteral("cm"), QString(), 0},
    };
    // The result is in metres whatever unit was typed: 12,5cm gives 12.5 / 100 = 0.125.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(metres.ParseValue(c.text, c.unit), c.base);
    }
    // The input unit applies when neither the text nor the call names one: 150 cm is 1.5 m. It is
    // set after the table because the row "7" there expects plain metres.
    metres.SetInUnit(QStringLiteral("cm"));
    EXPECT_DOUBLE_EQ(metres.ParseValue(QStringLiteral("150"), QString()), 1.5);

    TMultiplyFormatCalcCollection speed(mfSpeed);
    // The base unit of speed is metres per second: 36 km/h is 36000 m in 3600 s, hence 10.
    EXPECT_DOUBLE_EQ(speed.ParseValue(QStringLiteral("36 km/h"), QString()), 10);
    EXPECT_EQ(speed.IndexOfUnit(QStringLiteral("MPH")), 5);
}

TEST(VqDisplayFormat, CalculatorKeepsUnitsNamedBeforeItsKind)
{
    // A stored form sets the unit names before the kind of quantity.
    TNumericEditCalculator calc;
    calc.SetDefaultCalcUnit(QStringLiteral("cm"));
    calc.SetDefaultCalcOutUnit(QStringLiteral("km"));
    // Lengths have both a "cm" and a "km", so choosing the kind must not reset the names set
    // before it.
    calc.SetMultiplyFormat(mfMetr);
    EXPECT_EQ(calc.DefaultCalcUnit(), QStringLiteral("cm"));
    EXPECT_EQ(calc.DefaultCalcOutUnit(), QStringLiteral("km"));
    // The number is counted in the calculation unit, here centimetres: 250000 cm is 2500 m, shown
    // in the output unit as 2,5km.
    EXPECT_EQ(calc.Units().FormatValue(QString(), 250000), QStringLiteral("2,5km"));

    // Another kind keeps only the names it has.
    calc.SetMultiplyFormat(mfWeight);
    // Weights have neither "cm" nor "km", so both names drop to the base unit.
    EXPECT_EQ(calc.DefaultCalcUnit(), QStringLiteral("kg"));
    EXPECT_EQ(calc.DefaultCalcOutUnit(), QStringLiteral("kg"));

    TNumericEditCalculator copy;
    // The source gets values that differ from what it had before, so that a field left out by
    // Assign shows up below.
    calc.SetDefaultCalcOutUnit(QStringLiteral("t"));
    calc.DurationTool()->SetZeroText(QStringLiteral("-"));
    copy.Assign(&calc);
    EXPECT_EQ(copy.MultiplyFormat(), mfWeight);
    EXPECT_EQ(copy.DefaultCalcOutUnit(), QStringLiteral("t"));
    EXPECT_EQ(copy.DurationTool()->ZeroText(), QStringLiteral("-"));
    // The copy must also have the unit list of its new kind, here the five weights, and not just
    // the name of the kind.
    EXPECT_EQ(copy.Units().Count(), 5);
}

TEST(VqDisplayFormat, FormatRoutines)
{
    // The text replaces each %s of the pattern. A pattern without %s yields the text alone, so the
    // "Nr" of the next check disappears.
    EXPECT_EQ(ApplyTextPattern(QStringLiteral("Nr %s (%s)"), QStringLiteral("7")), QStringLiteral("Nr 7 (7)"));
    EXPECT_EQ(ApplyTextPattern(QStringLiteral("Nr"), QStringLiteral("7")), QStringLiteral("7"));
    // Places in square brackets are optional: zeros there become underscores that hold the width,
    // so 5 gives "5,__" while 5.25 fills both. Plain "0.00" writes the zeros.
    EXPECT_EQ(FormatFloatEx(QStringLiteral("#,##0.[00]"), 5), QStringLiteral("5,__"));
    EXPECT_EQ(FormatFloatEx(QStringLiteral("#,##0.[00]"), 5.25), QStringLiteral("5,25"));
    EXPECT_EQ(FormatFloatEx(QStringLiteral("0.00"), 5), QStringLiteral("5,00"));
    // Five m's give the month's name in the genitive, "marca", as Polish dates need it.
    EXPECT_EQ(FormatDateWithMonthName(QStringLiteral("d mmmmm yyyy"), EncodeDate(2024, 3, 9)),
              QStringLiteral("9 marca 2024"));
    // A "w" inside the month's name is not a week.
    EXPECT_EQ(FormatDateWithMonthName(QStringLiteral("d MMMMM, 'tydz.' ww"), EncodeDate(2021, 4, 3)),
              QStringLiteral("3 kwietnia, tydz. 13"));
    // The value is in hours: the fraction 0.25 times 60 gives the 15 minutes.
    EXPECT_EQ(FormatDurationValue(QStringLiteral("TH"), 1.25), QStringLiteral("1 godz.15 min."));

    // An empty unit leaves the choice to the routine: 0.02 m is 2 whole centimetres, but 0.025 m
    // would be 2.5 and becomes 25 mm. A negative length is judged by its size and keeps its sign.
    // Unlike the collections above, these texts have a blank before the unit.
    struct Case {
        const char *name;
        QString unit;
        double metres;
        QString text;
    } lengths[] = {
        {"cm when whole", QString(), 0.02, QStringLiteral("2 cm")},
        {"mm otherwise", QString(), 0.025, QStringLiteral("25 mm")},
        {"km above 1000", QString(), 1500, QStringLiteral("1,5 km")},
        {"m from 3", QStringLiteral("m"), 7, QStringLiteral("7 m")},
        {"fixed unit", QStringLiteral("CM"), 7, QStringLiteral("700 cm")},
        {"negative", QString(), -12.5, QStringLiteral("-12,5 m")},
    };
    for (const Case &c : lengths) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatLengthMetres(c.unit, c.metres), c.text);
    }
    // The second argument is the unit for a text that names none: "2,5" with km is 2500 m, while
    // "2.5 m" with km stays 2.5.
    EXPECT_DOUBLE_EQ(ParseLengthMetres(QStringLiteral("25 mm"), QString()), 0.025);
    EXPECT_DOUBLE_EQ(ParseLengthMetres(QStringLiteral("2,5"), QStringLiteral("km")), 2500);
    EXPECT_DOUBLE_EQ(ParseLengthMetres(QStringLiteral("2.5 m"), QStringLiteral("km")), 2.5);
    EXPECT_DOUBLE_EQ(ParseLengthMetres(QStringLiteral("150"), QStringLiteral("m")), 150);
}

TEST(VqDisplayFormat, Coordinates)
{
    // Degrees are split into whole seconds: 33.8568 leaves 0.8568 * 60 = 51.408 minutes, and 0.408
    // * 60 = 24.48 gives 24 seconds. Rounding must carry upwards: 51.9999 is 51° and 3599.64
    // seconds, which becomes 52° 00'. Style 1 leaves out seconds that are zero, and the sign turns
    // into the hemisphere letter.
    struct Case {
        const char *name;
        bool longitude;
        int style;
        double degrees;
        QString text;
    } cases[] = {
        {"latitude without seconds", false, 1, 52.5, QStringLiteral("52° 30' N")},
        {"southern with seconds", false, 1, -33.8568, QStringLiteral("33° 51' 24'' S")},
        {"without blanks", false, 2, -33.8568, QStringLiteral("33°51'24''S")},
        {"western longitude", true, 1, -0.1275, QStringLiteral("00° 07' 39'' W")},
        {"with decimal degrees", true, 3, 21.0122, QStringLiteral("21° 00' 44'' E  (21,012200°)")},
        {"decimal degrees", false, 5, 52.5, QStringLiteral("52,500000°")},
        {"underscores", false, 6, 52.5, QStringLiteral("52_30_0_N")},
        {"a degree, not 60 minutes", false, 1, 51.9999, QStringLiteral("52° 00' N")},
        {"plain number", false, 0, 52.25, QStringLiteral("52,25")},
        {"unknown style", false, 7, 52.5, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatCoordinate(c.longitude, c.style, c.degrees), c.text);
    }
    // Back to the second, by every style of text (the hemisphere letter of
    // styles 3 and 4 stands before the bracket, with its own sign).
    for (int style : {1, 2, 3, 4}) {
        SCOPED_TRACE(style);
        // The text holds whole seconds, so the way back is not exact: 33° 51' 24'' is 33.85666...,
        // read as 33.8567 at four decimals. The next value, 0.1275, is exactly 7' 39'' and returns
        // unchanged.
        EXPECT_DOUBLE_EQ(ParseCoordinate(FormatCoordinate(false, style, -33.8568), false), -33.8567);
        EXPECT_DOUBLE_EQ(ParseCoordinate(FormatCoordinate(true, style, -0.1275), true), -0.1275);
        EXPECT_DOUBLE_EQ(ParseCoordinate(FormatCoordinate(false, style, 52.5), false), 52.5);
    }
    EXPECT_DOUBLE_EQ(ParseCoordinate(QStringLiteral("52,5"), false), 52.5);
    // Decimal degrees are rounded to four places as well.
    EXPECT_DOUBLE_EQ(ParseCoordinate(QStringLiteral("52.123456°"), false), 52.1235);
    EXPECT_DOUBLE_EQ(ParseCoordinate(QStringLiteral("52°"), false), 52);
    // A leading minus covers the minutes too: -(52 + 30/60) is -52.5, not -51.5.
    EXPECT_DOUBLE_EQ(ParseCoordinate(QStringLiteral("-52° 30'"), false), -52.5);
}

// Decimal degrees with the Polish comma and a hemisphere letter are read;
// a text that is no coordinate and degrees off the globe are refused, and
// such degrees have no text in minutes and seconds.
TEST(VqDisplayFormat, CoordinatesOffTheGlobeOrNoNumberAreRefused)
{
    // The letter may stand before or after the number, and S and W make it negative. The limits
    // themselves are accepted, and 179,99999 rounds to 180 at four decimals.
    struct Read {
        const char *text;
        bool longitude;
        double degrees;
    } reads[] = {
        {"54,5 N", false, 54.5},    {"54,5 S", false, -54.5},  {"N 54.5", false, 54.5}, {"18,65 E", true, 18.65},
        {"0,1275 W", true, -0.1275}, {"90", false, 90},        {"-180", true, -180},   {"179,99999", true, 180},
    };
    for (const Read &r : reads) {
        SCOPED_TRACE(r.text);
        EXPECT_DOUBLE_EQ(ParseCoordinate(QString::fromUtf8(r.text), r.longitude), r.degrees);
    }
    struct Refused {
        const char *text;
        bool longitude;
    } refused[] = {
        {"91", false},     {"-90,001", false}, {"181", true},    {"-400", true},      {"1e300", false},
        {"inf", true},     {"nan", false},     {"54,5 x", false}, {"54,5 E", false},   {"abc", false},
        {"95° 10' N", false}, {"200° 0' 5'' E", true},
    };
    for (const Refused &r : refused) {
        SCOPED_TRACE(r.text);
        EXPECT_THROW(ParseCoordinate(QString::fromUtf8(r.text), r.longitude), EConvertError);
    }
    // 1e19 is beyond a 64-bit integer, and infinity and NaN have no integer value, so the range
    // has to be settled before degrees are split into whole parts. Comparisons with NaN are false,
    // which means a plain "greater than 180" would let it through.
    for (const double degrees : {1e19, -1e19, 181.0, std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN()})
        for (int style = 1; style <= 6; ++style) {
            SCOPED_TRACE(style);
            EXPECT_TRUE(FormatCoordinate(true, style, degrees).isEmpty()) << degrees;
        }
    // 90.5 would be fine as a longitude but is off the scale for a latitude; exactly 180 still has
    // a text.
    EXPECT_TRUE(FormatCoordinate(false, 1, 90.5).isEmpty());
    EXPECT_EQ(FormatCoordinate(true, 1, 180), QStringLiteral("180° 00' E"));
}

// The week numbers of display formats against the server's ISO week
// (WEEK(d, 3)): every day of 1995..2035 and the turn of every year from 1600.
class VqDisplayFormatServer : public DatabaseSuite {};

TEST_F(VqDisplayFormatServer, WeekNumbersAgreeWithTheServersIsoWeek)
{
    TSQLConnection conn;
    conn.SetParams(ConnectionParams());
    conn.Open();
    // The days are built by recursion, one step a day and nearly 15,000 in all, so the session's
    // limit must lie above that.
    conn.ExecuteDirect(QStringLiteral("SET SESSION max_recursive_iterations = 100000"));
    // Offsets -4 to 3 from 1 January cover 28 December to 4 January. By the ISO rule 28 December
    // is in the last week of its year and 4 January in week 1, so the change of week year falls
    // inside this span.
    const auto r = conn.ExecuteQuery(QStringLiteral(
        "WITH RECURSIVE days(d) AS (SELECT DATE '1995-01-01' UNION ALL "
        "  SELECT d + INTERVAL 1 DAY FROM days WHERE d < '2035-12-31'), "
        "years(y) AS (SELECT 1600 UNION ALL SELECT y + 1 FROM years WHERE y < 9998), "
        "turns(d) AS (SELECT MAKEDATE(y, 1) + INTERVAL k DAY FROM years, "
        "  (SELECT -4 AS k UNION ALL SELECT -3 UNION ALL SELECT -2 UNION ALL SELECT -1 UNION ALL "
        "   SELECT 0 UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3) AS ks) "
        "SELECT YEAR(d), MONTH(d), DAY(d), WEEK(d, 3) FROM (SELECT d FROM days UNION ALL SELECT d FROM turns) AS t"));
    ASSERT_TRUE(r);
    // Guards against a query cut short, which would let the loop pass on few rows. The full result
    // is 14,975 days plus 8 for each of 8,399 years, 82,167 rows.
    ASSERT_GT(r->RowCount(), 14000 + 8 * 8000);
    for (int row = 0; row < r->RowCount(); ++row) {
        const TDateTime date = EncodeDate(r->Value(row, 0).ToInt(), r->Value(row, 1).ToInt(), r->Value(row, 2).ToInt());
        // The week is compared as text, so a leading zero would count as a difference. ASSERT ends
        // the test at the first wrong day instead of reporting thousands.
        ASSERT_EQ(FormatDateWithMonthName(QStringLiteral("w"), date), VarToStr(r->Value(row, 3)))
            << FormatDateWithMonthName(QStringLiteral("yyyy-mm-dd"), date).toStdString();
    }
}
