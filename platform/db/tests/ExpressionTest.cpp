/*
 * Checks expressions written as text against a small in-memory table: which rows a filter or
 * constraint passes, what an aggregate yields, and which errors bad text gives. Text goes through
 * TExpression::Parse, which raises syntax errors, then through Bind, which looks its field names
 * up in the table, and then Test or Evaluate reads values by row and field index. The table stands
 * in for a dataset by implementing IExprData. Expected rows are written as zero-based indexes into
 * the table.
 */
#include "db/Expression.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A small table: named columns, rows of values.
class Table : public IExprData {
public:
    // Each row needs one value per name, in the same order; nothing here checks it, and field
    // indexes found in the names are used directly on the rows.
    Table(QStringList columns, std::vector<std::vector<Variant>> values)
        : names(std::move(columns)),
          rows(std::move(values))
    {}

    // Ignores case and returns the first match, or -1 for an unknown name, which is what makes
    // Bind fail for "Cenna" further down.
    int ExprFieldIndex(const QString &name) const override
    {
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    // Both indexes must be in range: a field of -1 would be cast to a huge size_t and read outside
    // the row.
    Variant ExprFieldValue(int row, int field) const override { return rows[size_t(row)][size_t(field)]; }
    int ExprRowCount() const override { return int(rows.size()); }

    // Row numbers passing the expression.
    std::vector<int> Filter(const QString &text, bool ci = false) const
    {
        TExpression e = TExpression::Parse(text);
        e.SetCaseInsensitive(ci);
        // Must come before Test, which throws EDatabaseError on an unbound expression.
        e.Bind(*this);
        std::vector<int> out;
        for (int r = 0; r < ExprRowCount(); ++r)
            if (e.Test(*this, r))
                out.push_back(r);
        return out;
    }

    Variant Aggregate(const QString &text) const
    {
        TExpression e = TExpression::Parse(text, TExprUse::Aggregate);
        e.Bind(*this);
        // An aggregate covers the whole table, so row 0 is only a nominal argument. The table
        // without rows is evaluated this way too, so evaluation must not read a field at that row
        // by itself.
        return e.Evaluate(*this, 0);
    }

    QStringList names;
    std::vector<std::vector<Variant>> rows;
};

// The tests refer to these rows by index, so a new row belongs at the end, and even there it
// changes the expected lists and totals. Row 1 has Null in Uwagi while row 2 has an empty text,
// which keeps the two apart; row 3 has Null as its number, amount and date.
Table people()
{
    const Variant null = Variant::Null();
    return Table({"Nazwa", "Ilosc", "Cena", "Data", "Uwagi", "Aktywny"},
                 {
                     {"Kowalski", 5, Variant(Currency::FromDouble(12.5)), Variant::FromDateTime(EncodeDate(2024, 1, 5)),
                      "pilne", true},
                     {"kowalska", 0, Variant(Currency::FromDouble(3)), Variant::FromDateTime(EncodeDate(2024, 2, 1)),
                      null, false},
                     {"Łukasz", 12, Variant(Currency::FromDouble(100)), Variant::FromDateTime(EncodeDate(2023, 12, 31)),
                      "", true},
                     {"Ábel O'Hara", null, null, null, "ab", false},
                     {"Żak", -3, Variant(Currency::FromDouble(0.5)), Variant::FromDateTime(EncodeDate(2024, 1, 5)),
                      "xABy", true},
                 });
}

}   // namespace

TEST(Expression, FiltersSelectTheRightRows)
{
    const Table t = people();
    struct Case {
        const char *text;
        bool ci;
        std::vector<int> rows;
    };
    // Example: Cena * Ilosc gives 62.5, 0, 1200, Null and -1.5 for the five rows, so "> 60" passes
    // rows 0 and 2. Uwagi = '' finds the empty text in row 2 but not the Null in row 1, and blank
    // text passes every row.
    const Case cases[] = {
        {"Ilosc = 5", false, {0}},
        {"Ilosc <> 5", false, {1, 2, 4}},   // Null compares to nothing
        {"Ilosc > 0 and Cena < 50", false, {0}},
        {"Ilosc >= 5 OR Nazwa = 'Żak'", false, {0, 2, 4}},
        {"not (Ilosc > 0)", false, {1, 3, 4}},   // NOT of a Null comparison is true
        {"Ilosc is null", false, {3}},
        {"Uwagi IS NOT NULL", false, {0, 2, 3, 4}},
        {"Nazwa like 'Kow%'", false, {0}},
        {"Nazwa like 'kow%'", true, {0, 1}},
        {"Nazwa not like '%a'", false, {0, 2, 4}},
        {"Nazwa like 'Kowalsk_'", false, {0}},
        {"Nazwa like '%O''Hara'", false, {3}},
        {"Nazwa = 'łukasz'", true, {2}},
        {"Nazwa = 'łukasz'", false, {}},
        {"Nazwa < 'L'", false, {0, 1, 3}},   // Polish order: Ł after L
        {"Nazwa > 'Z'", false, {4}},
        {"Data = '2024-01-05'", false, {0, 4}},
        {"Data > '2024-01-05'", false, {1}},
        {"Cena * Ilosc > 60", false, {0, 2}},
        {"Cena = 12.5", false, {0}},
        {"Ilosc + 1 = 6", false, {0}},
        {"-Ilosc = 3", false, {4}},
        {"Aktywny", false, {0, 2, 4}},
        {"Aktywny = TRUE and [Ilosc] > 10", false, {2}},
        {"Uwagi = ''", false, {2}},
        {"Ilosc / 0 = 1 or Nazwa = 'Żak'", false, {4}},   // division by zero gives Null
        {"   ", false, {0, 1, 2, 3, 4}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(t.Filter(QString::fromUtf8(c.text), c.ci), c.rows) << c.text << " ci=" << c.ci;
}

TEST(Expression, CombinedLocalFiltersAndPhraseFilter)
{
    const Table t = people();
    // Two local filters joined as the shell does it.
    EXPECT_EQ(t.Filter("(Ilosc > 0) and (Nazwa like 'K%')"), (std::vector<int>{0}));
    // The phrase filter over two fields, case-insensitive as the phrase edit sets it.
    const QString phrase = "(Uwagi like '%ab%') or (Uwagi = 'ab') or(Nazwa like '%ab%') or (Nazwa = 'ab')";
    // Row 4 has "xABy" in Uwagi, so it passes only when case is ignored; row 3 has exactly "ab"
    // and passes either way.
    EXPECT_EQ(t.Filter(phrase, true), (std::vector<int>{3, 4}));
    EXPECT_EQ(t.Filter(phrase, false), (std::vector<int>{3}));
}

TEST(Expression, ConstraintRefusesOnlyWhenItsConditionHolds)
{
    const Variant null = Variant::Null();
    const Table t({"Typ", "NIP"}, {{1, null}, {1, "123"}, {2, null}, {null, null}});
    // Reads as "if Typ is 1, NIP must be given". Row 0 breaks it. In the last row Typ is Null, so
    // Typ = 1 does not hold, NOT makes it true, and the row is accepted although NIP is missing.
    TExpression c = TExpression::Parse("NOT (Typ = 1) OR (NIP IS NOT NULL)", TExprUse::Constraint);
    c.Bind(t);
    EXPECT_FALSE(c.Test(t, 0));
    EXPECT_TRUE(c.Test(t, 1));
    EXPECT_TRUE(c.Test(t, 2));
    EXPECT_TRUE(c.Test(t, 3));
    EXPECT_EQ(c.FieldNames(), (QStringList{"Typ", "NIP"}));
}

TEST(Expression, AggregatesSkipNulls)
{
    const Table t = people();
    // 5 + 0 + 12 - 3 = 14, with the Null of row 3 left out. The average below therefore divides by
    // 4, giving 3.5, while COUNT(*) counts all 5 rows.
    EXPECT_EQ(t.Aggregate("SUM(Ilosc)"), Variant(14));
    EXPECT_EQ(t.Aggregate("sum(Cena)").ToCurrency(), Currency::FromDouble(116));
    EXPECT_EQ(t.Aggregate("MIN(Ilosc)"), Variant(-3));
    EXPECT_EQ(t.Aggregate("MAX(Nazwa)"), Variant("Żak"));
    // Needs language-aware ordering: by plain character codes "Kowalski" would come first, since Á
    // has a higher code than K.
    EXPECT_EQ(t.Aggregate("MIN(Nazwa)"), Variant("Ábel O'Hara"));
    EXPECT_EQ(t.Aggregate("COUNT(Ilosc)"), Variant(4));
    EXPECT_EQ(t.Aggregate("COUNT(*)"), Variant(5));
    EXPECT_DOUBLE_EQ(t.Aggregate("AVG(Ilosc)").ToDouble(), 3.5);
    // A true comparison adds 1 to the sum, so this counts rows 0 and 2.
    EXPECT_EQ(t.Aggregate("SUM(Ilosc > 0)"), Variant(2));
    EXPECT_DOUBLE_EQ(t.Aggregate("SUM(Cena * Ilosc) / COUNT(*)").ToDouble(), (62.5 + 1200 - 1.5) / 5);
    EXPECT_TRUE(t.Aggregate("SUM(Ilosc) + 0").ToInt() == 14);

    // With no rows there is nothing to add or compare, so SUM and MAX give Null, while COUNT gives
    // 0.
    const Table empty({"a"}, {});
    EXPECT_TRUE(empty.Aggregate("SUM(a)").IsNull());
    EXPECT_TRUE(empty.Aggregate("MAX(a)").IsNull());
    EXPECT_EQ(empty.Aggregate("COUNT(a)"), Variant(0));
}

TEST(Expression, SumsAndAmountsPastTheAmountRange)
{
    // 64-bit integers beyond the amount range still sum exactly; amounts
    // whose sum or difference leaves the range become a float.
    const int64_t big = 4'000'000'000'000'000'000;
    const Currency top = Currency::FromRaw(INT64_MAX), bottom = Currency::FromRaw(INT64_MIN);
    const Table t({"Duzy", "Kwota", "Maly"},
                  {{big, Variant(top), 1}, {big, Variant(top), 2}, {-big, Variant(bottom), 3}});
    // The running total reaches 8e18 before the negative row brings it back to 4e18; both fit in
    // 64 bits, whose limit is about 9.22e18.
    EXPECT_EQ(t.Aggregate("SUM(Duzy)"), Variant(big));
    EXPECT_EQ(t.Aggregate("SUM(Maly)"), Variant(6));
    // The raw total, 2 * (2^63 - 1) - 2^63 = 2^63 - 2, would fit again at the end; it is the
    // partial sum of the first two rows that leaves the range.
    EXPECT_DOUBLE_EQ(t.Aggregate("SUM(Kwota)").ToDouble(), top.ToDouble() * 2 + bottom.ToDouble());
    // The raw extremes add up to -1 without overflow, so the result must stay an exact amount and
    // not turn into a float.
    EXPECT_EQ(t.Aggregate("MAX(Kwota) + MIN(Kwota)"), Variant(Currency::FromRaw(-1)));

    const Table one({"Kwota", "Duzy"}, {{Variant(top), big}});
    TExpression sum = TExpression::Parse(QStringLiteral("Kwota + Kwota"));
    sum.Bind(one);
    EXPECT_DOUBLE_EQ(sum.Evaluate(one, 0).ToDouble(), top.ToDouble() * 2);
    TExpression mixed = TExpression::Parse(QStringLiteral("Kwota - Duzy"));
    mixed.Bind(one);
    EXPECT_DOUBLE_EQ(mixed.Evaluate(one, 0).ToDouble(), top.ToDouble() - double(big));
    const Table low({"Kwota"}, {{Variant(bottom)}});
    TExpression negated = TExpression::Parse(QStringLiteral("-Kwota"));
    negated.Bind(low);
    // The lowest raw value has no positive counterpart in 64 bits, as 2^63 is one more than the
    // maximum, so negation has to give a float.
    EXPECT_DOUBLE_EQ(negated.Evaluate(low, 0).ToDouble(), -bottom.ToDouble());
}

TEST(Expression, MalformedTextNamesThePosition)
{
    struct Case {
        const char *text;
        int position;
        const char *detail;
        TExprUse use;
    };
    // Positions count from 1. An unexpected end is reported one past the text: "Ilosc = " has 8
    // characters, hence 9. An unclosed quote or bracket is reported where it opens, here 9 and 1.
    const Case cases[] = {
        {"Ilosc = ", 9, "nieoczekiwany koniec", TExprUse::Filter},
        {"(Ilosc = 5", 11, "brak nawiasu zamykającego", TExprUse::Filter},
        {"Ilosc = 5)", 10, "nadmiarowy nawias", TExprUse::Filter},
        {"Nazwa = 'abc", 9, "niezamknięty tekst", TExprUse::Filter},
        {"Nazwa = 'a' Ilosc", 13, "nadmiarowy tekst 'Ilosc'", TExprUse::Filter},
        {"Ilosc # 2", 7, "nieoczekiwany znak '#'", TExprUse::Filter},
        {"Ilosc is 5", 10, "po IS oczekiwano NULL", TExprUse::Filter},
        {"[Ilosc = 5", 1, "niezamknięta nazwa pola", TExprUse::Filter},
        {"Ilosc = and", 9, "słowo AND", TExprUse::Filter},
        {"12abc = 1", 1, "niepoprawna liczba", TExprUse::Filter},
        {"SUM(Ilosc) > 1", 1, "funkcja agregująca SUM jest tu niedozwolona", TExprUse::Constraint},
        {"SUM(MAX(Ilosc))", 5, "wewnątrz innej funkcji", TExprUse::Aggregate},
        {"UPPER(Nazwa)", 1, "nieznana funkcja", TExprUse::Aggregate},
        {"SUM()", 5, "wymaga argumentu", TExprUse::Aggregate},
    };
    for (const Case &c : cases) {
        try {
            TExpression::Parse(QString::fromUtf8(c.text), c.use);
            // Does not stop the test, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const EExpressionError &e) {
            EXPECT_EQ(e.Position(), c.position) << c.text << ": " << e.what();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("na pozycji %1").arg(c.position))) << e.what();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.detail))) << e.what();
        }
    }
}

TEST(Expression, UnknownFieldIsReportedWhenBound)
{
    const Table t = people();
    // Parsing succeeds because field names are not checked until Bind; the misspelt name starts at
    // character 15.
    TExpression e = TExpression::Parse("Ilosc > 1 and Cenna < 5");
    try {
        e.Bind(t);
        FAIL() << "no error";
    } catch (const EExpressionError &err) {
        EXPECT_EQ(err.Position(), 15);
        EXPECT_TRUE(err.Message().contains(QStringLiteral("nieznane pole \"Cenna\""))) << err.what();
    }
    // Ilosc does exist in the table, but one unknown field leaves the whole expression unbound.
    EXPECT_FALSE(e.IsBound());
    EXPECT_THROW(e.Test(t, 0), EDatabaseError);
}

TEST(Expression, CopiesKeepTheirOwnOptions)
{
    const Table t({"f"}, {{"AB"}});
    TExpression a = TExpression::Parse("f = 'ab'");
    a.Bind(t);
    // The copy is tested without a Bind of its own, so it must carry the binding over. Changing
    // its case option afterwards takes effect at once and must not reach the original, which is
    // why the original is tested after the change.
    TExpression b = a;
    b.SetCaseInsensitive(true);
    EXPECT_FALSE(a.Test(t, 0));
    EXPECT_TRUE(b.Test(t, 0));
}
