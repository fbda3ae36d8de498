// The client against the server on one table of every column kind (texts
// that look like numbers and dates, integers, TINYINT(1) flags, DECIMAL(12,2),
// DECIMAL(16,6), FLOAT, DOUBLE, dates and date-times with zero dates, days
// before 1899 and Null): random filter containers, negated and nested, keep
// exactly the rows their WHERE keeps, and random dataset filter expressions
// keep the rows of the equivalent WHERE (the expression language's own
// two-valued logic written into it).

#include "filters/FilterConteners.h"
#include "filters/FilterMatch.h"

#include "db/ClientDataSet.h"
#include "db/DataSetProvider.h"
#include "FilterTableSuite.h"

#include <QMetaEnum>
#include <QSet>
#include <gtest/gtest.h>
#include <random>

namespace {

// Values are drawn per column independently, so this many rows bring the odd ones together in many
// combinations.
constexpr int agreementRows = 320;

// The order of the entries must match the columns of CREATE TABLE after idn, because the INSERT
// names no columns.
struct Column {
    const char *name;
    TFieldType itemType;   // the filter item's type over the column
    QStringList values;    // SQL literals the rows take (NULL among them)
};

const std::vector<Column> &columns()
{
    // Values sit close to each other on purpose: 0.000050, 0.000055 and 0.000060 differ only
    // beyond the fourth decimal, and the dates of the year 1000 differ only in their time. A
    // literal listed twice, as 0 and 1 in "b", is drawn twice as often. Adding or moving a value
    // changes the whole random table.
    static const std::vector<Column> list = {
        {"s",
         ftString,
         {"'1,5'", "'1.50'", "'12abc'", "' 7'", "'0'", "''", "' '", "'abc'", "'G'", "'G a'", "'Łódź'", "'łódź '",
          "'2024-04-30'", "'0.1'", "'-3'", "'1e2'", "'Kraków'", "NULL"}},
        {"i", ftInteger, {"0", "1", "2", "3", "-5", "7", "12", "20", "NULL"}},
        {"b", ftBoolean, {"0", "1", "0", "1", "2", "-1", "NULL"}},
        {"d2", ftBCD, {"0", "1.50", "1.49", "1.51", "0.30", "-0.50", "12.00", "0.10", "-20.25", "NULL"}},
        {"d6",
         ftFMTBcd,
         {"0.000050", "0.000060", "0.000055", "1.499999", "1.500000", "0.300000", "-0.000001", "1234567890.123456",
          "9999999999.999999", "NULL"}},
        {"f", ftFloat, {"0.1", "0.5", "1.5", "0.3", "2.25", "-1", "100000", "NULL"}},
        {"g",
         ftFloat,
         {"0.1", "0.30000000000000004", "0.3", "1.5", "-2.5", "1e20", "0.3333333333333333", "12345.678", "NULL"}},
        {"d",
         ftDate,
         {"'0000-00-00'", "'1899-12-29'", "'1000-01-01'", "'2024-04-30'", "'2024-05-01'", "'2023-01-15'",
          "'2025-12-31'", "'1899-12-31'", "NULL"}},
        {"dt",
         ftDateTime,
         {"'0000-00-00 00:00:00'", "'1000-01-01 12:00:00'", "'1000-01-01 06:00:00'", "'1000-01-01 00:00:00'",
          "'1899-12-29 18:00:00'", "'2024-04-30 12:00:00'", "'2024-04-30 00:00:00'", "'2024-04-30 23:59:59'", "NULL"}},
    };
    return list;
}

// Bounds an item of the column may take (as the user's values: variants).
std::vector<Variant> boundsOf(const Column &c)
{
    // Chosen by column name, with the date-time bounds as the final case: a new column without its
    // own branch would be compared with dates.
    const QString name = QString::fromLatin1(c.name);
    if (name == u"s")
        return {Variant("1,5"), Variant("1.5"), Variant("G"), Variant("G "), Variant("abc"), Variant("łódź"),
                Variant(""),    Variant("12"),  Variant(1.5),  Variant(0),    Variant("2024-04-30")};
    // 1.5 and 2.999999 lie between integers and show whether a bound is rounded before the
    // comparison, which would turn 2.999999 into 3.
    if (name == u"i")
        return {Variant(0), Variant(3), Variant(7), Variant("12"), Variant(1.5), Variant(-5), Variant(2.999999)};
    if (name == u"b")
        return {Variant(true), Variant(false), Variant("True"), Variant("False"), Variant(1), Variant(0), Variant(2)};
    // 0.30000000000000004 and 1.0 / 3 have more digits than the column can hold, so both sides
    // must agree on how the extra ones count.
    if (name == u"d2")
        return {Variant("1,5"),  Variant("1.49999"), Variant(0.30000000000000004), Variant(Currency::FromDouble(1.5)),
                Variant(1.0 / 3), Variant("-0.5"),   Variant(0.1),                 Variant(12)};
    if (name == u"d6")
        return {Variant("0.00005"),  Variant("0,00006"), Variant(1.499999), Variant("1.5"),
                Variant(0.000055),   Variant(0.3),       Variant("1234567890.123456"), Variant(-0.000001)};
    // The column is single precision: a stored 0.1 is not the double 0.1, and an equality test has
    // to come out the same on both sides.
    if (name == u"f")
        return {Variant(0.1), Variant(0.5), Variant("1,5"), Variant(0.30000000000000004), Variant(2.25), Variant(100000)};
    if (name == u"g")
        return {Variant(0.1),       Variant(0.30000000000000004), Variant(1.0 / 3), Variant("0.3"),
                Variant(1e20),      Variant(-2.5),                Variant(12345.678)};
    // 1899-12-30 is day 0 of TDateTime. A date column that reads a zero date as 0 could confuse
    // the two, so the bound appears both as text and as a date.
    if (name == u"d")
        return {Variant::FromDateTime(EncodeDate(2024, 4, 30)), Variant("1899-12-30"), Variant("1000-01-01"),
                Variant("2024-05-01"), Variant::FromDateTime(EncodeDate(1899, 12, 30)), Variant("2023-06-01")};
    // Days before 1899-12-30 are negative numbers while their time of day still counts forward,
    // which makes 06:00 on such a day an easy value to misplace.
    return {Variant("1000-01-01 12:00"), Variant("2024-04-30 12:00"), Variant("1899-12-30"),
            Variant::FromDateTime(EncodeDateTime(1000, 1, 1, 6, 0, 0, 0)), Variant("2024-04-30")};
}

// IN lists and LIKE values may be of any kind the user types.
const std::vector<Variant> &looseValues()
{
    static const std::vector<Variant> list = {Variant("1.50"), Variant("abc"),   Variant("1,5"), Variant(1.5),
                                              Variant(0),      Variant("0.1"),   Variant("G"),   Variant("2024-04-30"),
                                              Variant(2),      Variant("0.000050")};
    return list;
}

const QStringList &likeValues()
{
    // Dot and comma forms, one with no wildcard and "_" for a single character show which text a
    // number or date turns into before LIKE looks at it.
    static const QStringList list = {"1.5",   "1,5", ".5",        "%.50", "2024-04%", "0000%", "1000-01-01 12%",
                                     "_",     "G ",  "G",         "ł",    "0.1",      "%e2%",  "1e20",
                                     "0.0000", "3",  "1899-12-30"};
    return list;
}

class FilterAgreement : public FilterTableSuite {
protected:
    // Builds the table once for the whole suite; the tests read it and leave its rows alone.
    static void SetUpTestSuite()
    {
        OpenConnection(QStringLiteral("mix"));
        // With the strict defaults the server could refuse '0000-00-00', and the INSERT below
        // would fail as a whole.
        conn->ExecuteDirect(QStringLiteral("SET SESSION sql_mode = ''"));
        // The Polish collation compares without case, so 'Łódź' and 'łódź ' meet. DECIMAL(16,6)
        // leaves ten digits before the point, which makes 9999999999.999999 its largest value.
        conn->ExecuteDirect(QStringLiteral(
            "CREATE TABLE mix (idn INT NOT NULL PRIMARY KEY, s VARCHAR(20) NULL, i INT NULL, b TINYINT(1) NULL, "
            "d2 DECIMAL(12,2) NULL, d6 DECIMAL(16,6) NULL, f FLOAT NULL, g DOUBLE NULL, d DATE NULL, dt DATETIME NULL)"
            " DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci"));
        // The standard fixes the numbers this generator gives for a seed, so the rows are the same
        // in each run. Plain % is used on them because the results of the library's distributions
        // may differ between implementations.
        std::mt19937 random(36);
        QStringList rows;
        for (int r = 0; r < agreementRows; ++r) {
            QString row = QString::number(r + 1);
            for (const Column &c : columns())
                row += u',' + c.values.at(int(random() % c.values.size()));
            rows << u'(' + row + u')';
        }
        conn->ExecuteDirect(QStringLiteral("INSERT INTO mix VALUES ") + rows.join(u','));
    }
    QSet<int> clientRows(const TFilterConteners &filters)
    {
        // Built once for the filter and then asked about the current row through the lambda. The
        // lambda holds a reference, so it must not outlive this call.
        const TFilterMatch match(*filters.Filters(), table);
        return rowsMatching([&match] { return match.Matches(); });
    }
};

QString flagName(TFilterFlag flag)
{
    // valueToKey gives null for a value without a single name, which becomes an empty text in the
    // trace.
    return QString::fromLatin1(QMetaEnum::fromType<FilterEnums::TFilterFlag>().valueToKey(flag));
}

// A random item over a random column.
void randomItem(TFilterItem &item, std::mt19937 &random, QString &trace)
{
    // The draws below run in a fixed order. One more or one fewer shifts all later items, so a
    // failing round can be repeated only while this sequence stays as it is.
    const Column &c = columns()[random() % columns().size()];
    const std::vector<Variant> bounds = boundsOf(c);
    auto bound = [&] { return bounds[random() % bounds.size()]; };
    static const TFilterFlag flags[] = {ffEqu, ffLess, ffGreater, ffBetween, ffIN, ffAND, ffLike, ffLikeBegin, ffLogic};
    const TFilterFlag flag = flags[random() % std::size(flags)];
    item.SetAvaibleFlags(FilterFlags({ffEqu, ffLess, ffGreater, ffBetween, ffIN, ffAND, ffLike, ffLogic}));
    item.SetAliasName(QStringLiteral("K"));
    item.SetFieldName(QString::fromLatin1(c.name));
    item.SetKindFilter(kfBoth);
    // LIKE, ";" lists and IN take the user's texts whatever the column.
    item.SetFieldType(flag == ffLike || flag == ffLikeBegin || flag == ffAND ? ftString : c.itemType);
    item.SetFlag(flag);
    // One item in three is negated, which is where Null matters: the server's NOT leaves an
    // unknown result unknown, so such a row stays out.
    item.SetNeg(random() % 3 == 0);
    switch (flag) {
    case ffIN:
        // One to four values, about half from the column's own bounds and half of any kind.
        for (int k = 1 + int(random() % 4); k > 0; --k) {
            Variant v = random() % 2 ? bound() : looseValues()[random() % looseValues().size()];
            // A number against a date column is a difference left as it is.
            if ((c.itemType == ftDate || c.itemType == ftDateTime) && v.IsNumeric())
                v = Variant("x");
            item.ValueArrayIN()->AddValue(v);
        }
        break;
    case ffLike:
    case ffLikeBegin:
    case ffAND: item.SetValueDown(likeValues().at(int(random() % likeValues().size()))); break;
    default:
        // The two bounds are drawn independently, so the lower one may exceed the upper, as in 7
        // to 0. Such a range is kept, since both sides have to treat it alike.
        item.SetValueDown(bound());
        item.SetValueUp(bound());
        break;
    }
    item.SetActive(true);
    // All texts go into one arg() call, which replaces the markers in a single pass; a % inside a
    // LIKE value is then not taken for a marker.
    trace += QStringLiteral("%1%2 %3 [%4] [%5] {%6}; ")
                 .arg(item.Neg() ? QStringLiteral("not ") : QString(), item.FieldName(), flagName(flag),
                      VarToStr(item.ValueDown()), VarToStr(item.ValueUp()), item.ValueAArrayStrIN());
}

// Fills one level with one to three items. While depth is below 2 an item becomes a group with a
// chance of one in four and is filled by the same function, so groups nest at most two deep and
// the recursion ends.
void randomItems(TFilterCollection &items, std::mt19937 &random, int depth, QString &trace)
{
    for (int n = 1 + int(random() % 3); n > 0; --n) {
        TFilterItem *item = items.Add();
        // At depth 2 the test stops before the draw, so no number is used up there.
        if (depth < 2 && random() % 4 == 0) {
            item->SetKindFilter(kfBoth);
            // The join applies to the items inside this group; the trace repeats it after the
            // closing bracket.
            item->SetNestedOrAnd(random() % 2 ? oaOR : oaAND);
            item->SetNeg(random() % 2 == 0);
            trace += item->Neg() ? QStringLiteral("not (") : QStringLiteral("(");
            randomItems(*item->NestedFilters(), random, depth + 1, trace);
            trace += item->NestedOrAnd() == oaOR ? QStringLiteral(") OR-group; ") : QStringLiteral(") AND-group; ");
        } else {
            randomItem(*item, random, trace);
        }
    }
}

}   // namespace

TEST_F(FilterAgreement, RandomContainersKeepTheServersRows)
{
    // A seed of its own keeps these filters independent of the draws that filled the table.
    std::mt19937 random(3602);
    int differing = 0;
    for (int round = 0; round < 1500; ++round) {
        TFilterConteners filters;
        QString trace;
        randomItems(*filters.Filters(), random, 0, trace);
        QString condition;
        try {
            // The condition is made before the client is asked, so a refused filter leaves the
            // round without comparing anything.
            condition = filters.GetSQLWhere();
        } catch (const EConvertError &) {
            continue;   // a bound that is no number for its item: refused alike
        }
        const QSet<int> server = serverRows(condition);
        const QSet<int> client = clientRows(filters);
        // The counter grows only when the sets differ, because && skips its right side otherwise.
        // It goes on past 15, where the messages stop, so the check after the loop still reports
        // the full number.
        if (client != server && ++differing <= 15)
            ADD_FAILURE() << trace.toStdString() << "\n  " << condition.toStdString() << "\n  server "
                          << server.size() << " client " << client.size();
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(FilterAgreement, GroupsMatchTheirNestedItemsAndTheirNeg)
{
    // An OR group with a Neg over two items: the default group name names
    // no field, and Neg reaches the condition.
    TFilterConteners filters;
    TFilterItem *group = filters.Filters()->Add();
    group->SetKindFilter(kfBoth);
    group->SetNestedOrAnd(oaOR);
    group->SetNeg(true);
    // The negated group keeps texts that start with neither letter. 'łódź ' goes as well, since
    // case does not count, and so does Null, for which the condition is unknown.
    for (const char *text : {"Ł", "G"}) {
        TFilterItem *item = group->NestedFilters()->Add();
        item->SetAliasName(QStringLiteral("K"));
        item->SetFieldName(QStringLiteral("s"));
        item->SetKindFilter(kfBoth);
        item->SetFlag(ffLikeBegin);
        // "Ł" takes two bytes in UTF-8, so reading it as Latin-1 would give two wrong characters.
        item->SetValueDown(QString::fromUtf8(text));
        item->SetActive(true);
    }
    const QString condition = filters.GetSQLWhere();
    // Pins the negation in the SQL itself, ahead of the whole bracket and not of its first item.
    EXPECT_TRUE(condition.startsWith(QStringLiteral("(not ("))) << condition.toStdString();
    const QSet<int> server = serverRows(condition);
    // Two empty results would agree as well, so the comparison needs rows to mean anything.
    ASSERT_FALSE(server.isEmpty());
    EXPECT_EQ(clientRows(filters), server);
}

namespace {

// A random filter expression over the table and the WHERE that means the
// same: each comparison wrapped so that Null makes it false, as the
// expression language's two-valued logic has it.
struct TExprPair {
    // Both texts must be built from the same draws and the same brackets, or a difference would
    // say nothing about the filter.
    QString expression, where;
};

TExprPair randomComparison(std::mt19937 &random)
{
    const Column &c = columns()[random() % columns().size()];
    const QString f = QString::fromLatin1(c.name);
    // Constants as both languages write them: numbers, texts (no backslash,
    // which only SQL reads as an escape), TRUE and FALSE.
    static const QStringList constants = {"0",     "1",         "2",          "1.5",          "0.1",   "0.3",
                                          "12",    "-0.5",      "0.00005",    "0.000050",     "1.499999",
                                          "'1,5'", "'1.50'",    "'abc'",      "'G'",          "'G '",  "''",
                                          "' 7'",  "'12abc'",   "'łódź'",     "'2024-04-30'", "'1899-12-30'",
                                          "'1000-01-01'",       "'1000-01-01 12:00:00'",      "'0.1'", "TRUE",
                                          "FALSE", "'1e2'",     "100000",     "0.30000000000000004"};
    static const QStringList patterns = {"'1.5%'", "'%.50'", "'1,5%'", "'0.1%'", "'2024-04%'", "'0000%'",
                                         "'G %'",  "'G%'",   "'%a%'",  "'1000-01-01 12%'", "'_'", "'%e2%'",
                                         "'1e20'", "'0.0000%'", "'1899%'"};
    // One draw in ten asks for Null, two for LIKE and the other seven compare with a constant.
    const int kind = int(random() % 10);
    if (kind == 0) {
        // IS NULL answers true or false and never Null, so it needs no wrapping.
        const QString text = f + (random() % 2 ? QStringLiteral(" IS NULL") : QStringLiteral(" IS NOT NULL"));
        return {text, text};
    }
    if (kind <= 2) {
        const QString p = patterns.at(int(random() % patterns.size()));
        const QString op = random() % 3 == 0 ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ");
        const QString text = f + op + p;
        // The wrapping is done here and not around the finished WHERE because of an outer NOT. For
        // a Null in "i", NOT (i LIKE '_') would stay Null and drop the row, while NOT
        // (IFNULL(Null, 0)) is true and keeps it, as the expression language does.
        return {text, QStringLiteral("IFNULL(") + text + QStringLiteral(", 0)")};
    }
    static const char *const ops[] = {"=", "<>", "<", ">", "<=", ">="};
    // Drawn before the column is looked at, so the replacement for dates below does not change how
    // many numbers are used.
    QString constant = constants.at(int(random() % constants.size()));
    // A number against a date column is a difference left as it is.
    if ((c.itemType == ftDate || c.itemType == ftDateTime) && !constant.startsWith(u'\''))
        constant = QStringLiteral("'2024-04-30'");
    const QString text = f + u' ' + QString::fromLatin1(ops[random() % 6]) + u' ' + constant;
    return {text, QStringLiteral("IFNULL(") + text + QStringLiteral(", 0)")};
}

// Half of the draws give a comparison, the rest NOT, AND or OR over smaller expressions. From
// depth 2 on it is always a comparison, which ends the recursion.
TExprPair randomExpression(std::mt19937 &random, int depth)
{
    const int kind = depth < 2 ? int(random() % 6) : 0;
    if (kind <= 2)
        return randomComparison(random);
    if (kind == 3) {
        const TExprPair a = randomExpression(random, depth + 1);
        return {QStringLiteral("NOT (") + a.expression + u')', QStringLiteral("NOT (") + a.where + u')'};
    }
    // Two separate declarations draw "a" completely before "b". As arguments of one call the order
    // would be up to the compiler, and the same seed could give other expressions.
    const TExprPair a = randomExpression(random, depth + 1), b = randomExpression(random, depth + 1);
    const QString word = kind == 4 ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
    // Brackets around each pair leave nothing to the precedence of AND and OR, which the two
    // languages might not share.
    return {u'(' + a.expression + word + b.expression + u')', u'(' + a.where + word + b.where + u')'};
}

}   // namespace

TEST_F(FilterAgreement, RandomExpressionsKeepTheRowsOfTheEquivalentWhere)
{
    // Texts compare without case on the server; the filter is asked to.
    table.SetFilterOptions(foCaseInsensitive);
    std::mt19937 random(3603);
    int differing = 0;
    for (int round = 0; round < 1500; ++round) {
        const TExprPair pair = randomExpression(random, 0);
        table.SetFilter(pair.expression);
        table.SetFiltered(true);
        QSet<int> client;
        // Walks what the filter leaves visible and collects the keys, so the comparison does not
        // depend on row order.
        for (table.First(); !table.Eof(); table.Next())
            client.insert(table.FieldByName(QStringLiteral("idn"))->AsInteger());
        // Switched off before the next round, so a new expression is set while no filter is
        // active.
        table.SetFiltered(false);
        const QSet<int> server = serverRows(pair.where);
        if (client != server && ++differing <= 15)
            ADD_FAILURE() << pair.expression.toStdString() << "\n  " << pair.where.toStdString() << "\n  server "
                          << server.size() << " client " << client.size();
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(FilterAgreement, ZeroDatesReadOneWayByEveryDataset)
{
    // Through a provider (the client dataset of a register) and straight.
    TSQLDataSet source;
    source.SetSQLConnection(conn.get());
    // Ordered by the key, like the second query, since the loop below pairs rows purely by
    // position.
    source.SetCommandText(QStringLiteral("SELECT idn, d, dt FROM mix ORDER BY idn"));
    TDataSetProvider provider;
    provider.SetDataSet(&source);
    TClientDataSet cds;
    cds.SetProvider(&provider);
    cds.Open();
    TSQLDataSet plain;
    plain.SetSQLConnection(conn.get());
    plain.SetCommandText(QStringLiteral("SELECT idn, d, dt FROM mix ORDER BY idn"));
    plain.Open();
    int zeroDates = 0;
    for (cds.First(), plain.First(); !cds.Eof() && !plain.Eof(); cds.Next(), plain.Next()) {
        for (const QString &name : {QStringLiteral("d"), QStringLiteral("dt")}) {
            const TField *a = cds.FieldByName(name), *b = plain.FieldByName(name);
            // Checked first, so that a Null on one side only is not compared as a number below.
            ASSERT_EQ(a->IsNull(), b->IsNull());
            if (!a->IsNull()) {
                EXPECT_EQ(a->AsFloat(), b->AsFloat()) << name.toStdString();
                // 0 can come from nothing but a zero date here: 1899-12-30, the real day 0, is not
                // among the values of either column.
                zeroDates += a->AsFloat() == 0;
            }
        }
    }
    // The loop stops at the end of the shorter dataset, so this catches a row missing from one of
    // them.
    EXPECT_TRUE(cds.Eof() && plain.Eof());
    // Without a zero date in the rows the test would pass without having checked its subject.
    EXPECT_GT(zeroDates, 0);
    // A day before 1899 keeps its time of day.
    ASSERT_TRUE(plain.Locate(QStringLiteral("dt"), Variant::FromDateTime(EncodeDateTime(1000, 1, 1, 12, 0, 0, 0)),
                             TLocateOptions()));
}

TEST_F(FilterAgreement, ADecimalOfSixPlacesKeepsEveryDigitReadShownEditedAndApplied)
{
    // OR REPLACE lets the test run again on a database that still has the table.
    conn->ExecuteDirect(QStringLiteral("CREATE OR REPLACE TABLE kursy (id INT PRIMARY KEY, v DECIMAL(16,6))"));
    // Row 1 uses all 16 digits of the type, and row 2 would vanish in a number with four decimals.
    conn->ExecuteDirect(QStringLiteral(
        "INSERT INTO kursy VALUES (1, 9999999999.999999), (2, 0.000050), (3, -1234567890.123456), (4, 1.5)"));
    TSQLDataSet source;
    source.SetSQLConnection(conn.get());
    source.SetCommandText(QStringLiteral("SELECT * FROM kursy ORDER BY id"));
    TDataSetProvider provider;
    provider.SetDataSet(&source);
    TClientDataSet cds;
    cds.SetProvider(&provider);
    cds.Open();
    // The field object stands for the column, not for a row: after each move or edit it reads the
    // current record.
    TField *v = cds.FieldByName(QStringLiteral("v"));
    // The server's trailing zeros are dropped and the comma is the decimal separator, so 0.000050
    // shows as "0,00005".
    const QStringList shown = {"9999999999,999999", "0,00005", "-1234567890,123456", "1,5"};
    int i = 0;
    for (cds.First(); !cds.Eof(); cds.Next(), ++i) {
        EXPECT_EQ(v->AsString(), shown.at(i));
        EXPECT_EQ(v->DisplayText(), shown.at(i));
        // The value must stay a decimal; as a double it could already have lost digits before the
        // texts are made.
        EXPECT_EQ(v->Value().Type(), varFMTBcd);
    }
    // A filter over the column tells 0.00005 from 0.00006.
    TFilterConteners filters;
    TFilterItem *item = filters.Filters()->Add();
    item->SetFieldName(QStringLiteral("v"));
    item->SetKindFilter(kfBoth);
    item->SetFieldType(ftFMTBcd);
    // A comma is accepted here and a point in the second bound below, whatever the display uses.
    item->SetValueDown(QStringLiteral("0,00006"));
    item->SetActive(true);
    // Puts the dataset on the row holding 0.00005, the one TFilterMatch then judges. The edit
    // further down starts from this row too.
    ASSERT_TRUE(cds.Locate(QStringLiteral("id"), Variant(2), TLocateOptions()));
    // A new match object is built for each bound, so the second check cannot answer from the first
    // one's value.
    EXPECT_FALSE(TFilterMatch(*filters.Filters(), cds).Matches());
    item->SetValueDown(QStringLiteral("0.00005"));
    EXPECT_TRUE(TFilterMatch(*filters.Filters(), cds).Matches());

    // Edited as typed (a seventh place rounds half away from zero, as the
    // server rounds) and applied; applied again over the values it holds.
    cds.Edit();
    v->SetAsString(QStringLiteral("1234567890,654321"));
    cds.Post();
    ASSERT_TRUE(cds.Locate(QStringLiteral("id"), Variant(4), TLocateOptions()));
    cds.Edit();
    // 49.5 millionths round to 50, so the text reads "-0,00005" once the record is posted.
    v->SetAsString(QStringLiteral("-0,0000495"));
    cds.Post();
    EXPECT_EQ(v->AsString(), QStringLiteral("-0,00005"));
    // The argument is the number of errors allowed and the result the number that occurred, so 0
    // means both edited rows reached the server.
    ASSERT_EQ(cds.ApplyUpdates(0), 0);
    // Read straight from the server and not through the client dataset, which would show its own
    // copy. The untouched rows 1 and 3 are included to show that applying did not disturb them.
    const auto r = conn->ExecuteQuery(QStringLiteral("SELECT GROUP_CONCAT(v ORDER BY id SEPARATOR ' ') FROM kursy"));
    EXPECT_EQ(VarToStr(r->Value(0, 0)),
              QStringLiteral("9999999999.999999 1234567890.654321 -1234567890.123456 -0.000050"));
    ASSERT_TRUE(cds.Locate(QStringLiteral("id"), Variant(1), TLocateOptions()));
    cds.Edit();
    // A double goes into the decimal column this time, and the row still held its 16-digit value
    // from the first load.
    v->SetAsFloat(0.25);
    cds.Post();
    EXPECT_EQ(cds.ApplyUpdates(0), 0);
}
