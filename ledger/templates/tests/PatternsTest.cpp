// Account patterns, descriptions and amounts of template lines, case by case.

#include "ledger/templates/AccountPattern.h"
#include "ledger/templates/DescriptionPattern.h"
#include "ledger/templates/TemplateAmounts.h"

#include <gtest/gtest.h>

namespace {

// The values shared by the pattern cases. KontrAnalitykaPowiazanych and WydzialAnalityka stay
// empty so that a case can report them missing, and ZlecSyntetyka keeps its default blank. Only
// the dictionary's address is stored, so the dictionary must outlive the result.
TPatternValues documentValues(const TCategoryDictionary *dictionary)
{
    TPatternValues v;
    v.MagazynZ = QStringLiteral("3");
    // A target group of 0 makes %md fall back on the source group 3.
    v.MagazynDo = QStringLiteral("0");
    v.KontrAnalityka = QStringLiteral("12");
    v.PlatnikAnalityka = QStringLiteral("77");
    v.ZlecAnalityka = QStringLiteral("5");
    // The "0" in column 0 shows that a category is not compared with the warehouse marker "0";
    // columns 3 and 4 are empty to show that an empty category sets no code.
    v.Categories = {QStringLiteral("0"), QStringLiteral("K1"), QStringLiteral("K2"), {}, {}, QStringLiteral("P5"),
                    {}, {}, {}, {}};
    v.Dictionary = dictionary;
    return v;
}

}   // namespace

TEST(AccountPattern, MacrosWidthsAndUnresolvedValues)
{
    TCategoryDictionary dict;
    // Dictionary columns count from 1, so K2, which is Categories[2], is stored under column 3.
    // The parameters left empty are the third and fourth, so %cE2 must reach the fifth.
    dict.Add(3, 0, QStringLiteral("K2"), {QStringLiteral("402-01"), {QStringLiteral("P1"), QStringLiteral("P2"), {}, {}, QStringLiteral("P5v")}});
    dict.Add(2, 0, QStringLiteral("K1"), {QStringLiteral("501"), {}});
    // P5 is Categories[5], the first position column, hence column 1 with type 1. Under type 0 the
    // lookup for %a5 would find nothing.
    dict.Add(1, 1, QStringLiteral("P5"), {QStringLiteral("490"), {QStringLiteral("Q1"), {}, {}, {}, {}}});
    const TPatternValues values = documentValues(&dict);
    // The variants are copies, so clearing a value in one leaves the other cases alone; they still
    // point to the same dictionary.
    TPatternValues noCounterparty = values;
    noCounterparty.KontrAnalityka.clear();
    TPatternValues noWarehouse = values;
    // With the target group already 0, this leaves no group to fall back on, and %mz gives "0"
    // with code 5.
    noWarehouse.MagazynZ = QStringLiteral("0");

    // A row points to the values it needs, so the variants run through the same loop. In "%p22-%p"
    // the payer macro passes over the first match, because 2 and 2 fit the parameter form, and
    // fills the second with 77; later %p22 becomes P2, the second parameter of column 3.
    const struct {
        const char *pattern;
        const TPatternValues *values;
        const char *text;
        const char *stored;
        int unresolved;
    } cases[] = {
        {"201-%k:5", &values, "201-00012", "*|201|00012", 0},
        {"201-%k", &noCounterparty, "201-", "*|201|", 1},
        {"201-%k:5", &noCounterparty, "201-", "*|201|", 1},
        {"7%c0-01", &values, "70-01", "*|70|01", 0},       // the value 0 of a category is a value
        {"402-%c3", &values, "402-", "*|402|", 0},          // an empty category never marks it
        {"%p12", &values, "P1", "*|P1", 0},                 // param1 of column 3, type 0
        {"%p22-%p", &values, "P2-77", "*|P2|77", 0},
        {"202-%p", &values, "202-77", "*|202|77", 0},
        {"%a2", &values, "402-01", "*|402|01", 0},
        {"%a1-%a3", &values, "501-", "*|501|", 0},
        {"%a5-%cA5", &values, "490-Q1", "*|490|Q1", 0},     // position column 1, type 1
        {"%cE2", &values, "P5v", "*|P5v", 0},
        {"500-%zs-%z", &values, "500- -5", "*|500| |5", 0},
        {"310-%mz-%md", &values, "310-3-3", "*|310|3|3", 0}, // the target falls back on the source group
        {"310-%mz", &noWarehouse, "310-0", "*|310|0", 5},
        {"%l-%w", &values, "-", "*||", 2},
        {"%k:5-%k:2", &values, "00012-12", "*|00012|12", 0}, // a value already that long is not padded
        {"*-201", &values, "*-201", "*|201", 0},
    };
    for (const auto &c : cases) {
        const TExpandedAccount e = ExpandAccountPattern(QString::fromLatin1(c.pattern), *c.values);
        EXPECT_EQ(e.Text, QString::fromLatin1(c.text)) << c.pattern;
        EXPECT_EQ(e.Stored, QString::fromLatin1(c.stored)) << c.pattern;
        // Checked apart from the text, since "310-0" looks like a complete account and only the
        // code tells that the warehouse was missing.
        EXPECT_EQ(e.Unresolved, c.unresolved) << c.pattern;
    }
}

TEST(DescriptionPattern, EachMacroOnceAndLaterMacrosInValuesToo)
{
    TDescriptionValues v;
    // The value holds a macro that comes later in the order: "%o / %o" first becomes "dostawa %n /
    // %o", then "dostawa FV/1 / %o". The second %o stays because a macro is replaced once.
    v.Opis = QStringLiteral("dostawa %n");
    v.NrDokFin = QStringLiteral("FV/1");
    v.KontrSymbol = QStringLiteral("ABC");
    // Longer than the 250 characters that %d takes, so the cut shows in the result.
    v.Dotyczy = QString(300, QLatin1Char('x'));
    v.Rodzaj = QStringLiteral("FZ");
    v.DataVat = QStringLiteral("03.03.2026");
    const struct {
        const char *pattern;
        QString expected;
    } cases[] = {
        {"%o / %o", QStringLiteral("dostawa FV/1 / %o")},
        {"%n %k %r", QStringLiteral("FV/1 ABC FZ")},
        {"%d", QString(250, QLatin1Char('x'))},
        {"VAT %v%%", QStringLiteral("VAT 03.03.2026%%")},
        {"bez makr", QStringLiteral("bez makr")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExpandDescription(QString::fromLatin1(c.pattern), v), c.expected) << c.pattern;
    // An earlier macro inside a later value stays as typed.
    v.Opis.clear();
    // Opis is empty now, so if %o were expanded after %k the result would be an empty text instead
    // of "%o".
    v.KontrSymbol = QStringLiteral("%o");
    EXPECT_EQ(ExpandDescription(QStringLiteral("%k"), v), QStringLiteral("%o"));
}

namespace {
// Amounts are parsed from text, so a value such as 33.335 does not pass through a double on its
// way in. A text that cannot be parsed fails the test but does not stop it.
Currency money(const char *text)
{
    Currency c;
    EXPECT_TRUE(Currency::TryParse(QLatin1StringView(text), QLatin1Char('.'), c)) << text;
    return c;
}
}   // namespace

TEST(TemplateAmounts, HeaderKinds)
{
    TAmountRow h;
    h.Set(QStringLiteral("Netto"), money("1000.00"));
    h.Set(QStringLiteral("VAT"), money("230.00"));
    h.Set(QStringLiteral("Brutto"), money("1230.00"));
    h.Set(QStringLiteral("tabwartnetto8"), money("100.00"));
    h.Set(QStringLiteral("tabwartvat8"), money("6.00"));
    // Set on purpose to something other than 100 + 6, so kind 32 passes only if it adds net and
    // VAT.
    h.Set(QStringLiteral("tabwartbrutto8"), money("999.00"));
    h.Set(QStringLiteral("tabwartvat10"), money("230.00"));
    // Negative, to show that kind 21 returns the amount without its sign.
    h.Set(QStringLiteral("ckwota"), money("-1230.00"));
    h.Set(QStringLiteral("roznice_kursowe"), money("-4.50"));
    h.Set(QStringLiteral("ewidenc"), money("1100.00"));
    h.Set(QStringLiteral("vat_bez_odliczenia_paliwo"), money("10.01"));
    // Three decimals, so kinds 26 and 68 have something to round: 33.335 alone gives 33.34, and
    // times 1.5 it gives 50.
    h.Set(QStringLiteral("nettowal"), money("33.335"));
    h.Set(QStringLiteral("kurs"), money("1.5"));
    // With the credit side chosen, kinds 20 and 37 must give 0, while 21 and 41 carry their
    // amounts.
    h.Cwn = 1;
    // The two dates are the last and the first day of one month, so only month and year can make
    // them match.
    h.DataWystaw = QDate(2026, 3, 31);
    h.DataVat = QDate(2026, 3, 1);
    // Kinds 73, 77 and 92 take 75, 20 and 25 % of 10.01: 7.5075, 2.002 and 2.5025 become 7.51, 2
    // and 2.5. Kind 24 reads a column that was not set and kind 101 is not known; both give 0.
    const struct {
        int kind;
        const char *value;
    } cases[] = {
        {5, "1000"},   {17, "230"},    {32, "106"},  {31, "100"}, {58, "230"},  {20, "0"},   {21, "1230"},
        {41, "-4.5"},  {42, "0"},      {37, "0"},    {22, "0"},   {23, "100"},  {24, "0"},   {45, "230"},
        {46, "0"},     {71, "750"},    {73, "7.51"}, {77, "2"},   {92, "2.5"},  {26, "50"},  {68, "33.34"},
        {101, "0"},    {89, "115"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HeaderAmount(c.kind, h).Value, money(c.value)) << "kind " << c.kind;
    // One day after the issue date but in the next month, so the VAT moves from kind 45 to kind
    // 46.
    h.DataVat = QDate(2026, 4, 1);
    EXPECT_EQ(HeaderAmount(45, h).Value, Currency());
    EXPECT_EQ(HeaderAmount(46, h).Value, money("230"));
    h.DataVat = QDate(2025, 3, 1);
    EXPECT_EQ(HeaderAmount(46, h).Value, money("230")) << "the same month of another year";

    TAmountRow empty;
    // No amounts are set, so ewidenc reads 0 and kind 19 must return its message with this
    // document number.
    empty.NrDokMag = QStringLiteral("PZ/7");
    EXPECT_EQ(HeaderAmount(19, empty).Error, QStringLiteral("Kwota ewidencyjna jest równa 0. Dokument mag: PZ/7"));
}

TEST(TemplateAmounts, GroupKindsByRateAndDeduction)
{
    TVatBuckets buckets;
    // Kinds 56 to 58 belong to bucket 10 and 59 to 61 to bucket 11, so a group with rate id 23
    // answers the first three and gives 0 for the others.
    buckets.IdnVat[10] = 23;
    buckets.IdnVat[11] = 8;
    TAmountRow g;
    g.Set(QStringLiteral("wartnet"), money("100.01"));
    g.Set(QStringLiteral("wartvat"), money("23.00"));
    g.Set(QStringLiteral("wartbrt"), money("123.01"));
    g.Set(QStringLiteral("wartvat_bez_odl"), money("10.01"));
    g.IdnVat = 23;
    EXPECT_EQ(GroupAmount(56, g, buckets).Value, money("100.01"));
    EXPECT_EQ(GroupAmount(58, g, buckets).Value, money("23"));
    EXPECT_EQ(GroupAmount(59, g, buckets).Value, Currency()) << "another rate's bucket";
    // Kind 99 is known to the header only, so a group gives 0.
    EXPECT_EQ(GroupAmount(99, g, buckets).Value, Currency());

    // Kinds 79..84 by the deduction of the group: 0 full, 1 75 %, 2 none.
    const struct {
        int kind;
        // The expected amounts for OdliczenieVAT 0, 1 and 2, in the order in which the inner loop
        // sets them.
        const char *odl0, *odl1, *odl2;
    } cases[] = {
        {79, "100.01", "82.52", "0"},      // 75.01 + 7.51
        {80, "0", "27.50", "100.01"},      // 25.00 + 2.50
        {81, "10.01", "7.51", "0"},
        {82, "0", "2.50", "10.01"},
        {83, "100.01", "75.01", "0"},
        {84, "0", "25.00", "100.01"},
    };
    for (const auto &c : cases) {
        const char *expected[3] = {c.odl0, c.odl1, c.odl2};
        for (int odl = 0; odl < 3; ++odl) {
            g.OdliczenieVAT = odl;
            EXPECT_EQ(GroupAmount(c.kind, g, buckets).Value, money(expected[odl])) << "kind " << c.kind << " odl " << odl;
        }
        // The two halves of a 75 % deduction always make the whole.
        g.OdliczenieVAT = 1;
    }
    // Relies on OdliczenieVAT being 1 after the loop: 82.52 + 27.50 is 110.02, the same as 100.01
    // + 10.01, so rounding loses nothing.
    EXPECT_EQ(GroupAmount(79, g, buckets).Value + GroupAmount(80, g, buckets).Value, money("110.02"));
}

TEST(TemplateAmounts, PeriodRuleKeepsTheAmountByTheVatMonth)
{
    const Currency a = money("50");
    const QDate evidence(2026, 3, 15);
    EXPECT_EQ(PeriodFiltered(1, a, QDate(2026, 3, 1), evidence), a);
    EXPECT_EQ(PeriodFiltered(1, a, QDate(2026, 4, 1), evidence), Currency());
    EXPECT_EQ(PeriodFiltered(2, a, QDate(2026, 4, 1), evidence), a);
    // The last day of March is still the month of the evidence date, so rule 2 drops the amount
    // although the days differ.
    EXPECT_EQ(PeriodFiltered(2, a, QDate(2026, 3, 31), evidence), Currency());
    EXPECT_EQ(PeriodFiltered(0, a, QDate(2026, 4, 1), evidence), a);
    // A rule number other than 1 and 2 leaves the amount as it is, even in another month.
    EXPECT_EQ(PeriodFiltered(7, a, QDate(2026, 4, 1), evidence), a);
}
