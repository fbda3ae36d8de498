/*
 * Checks how position amounts become the VAT table of a document, on two levels. The plain tests
 * feed position values to an accumulator, let it complete the missing amounts of each rate and
 * compare exact sums. The shell tests lay a header row and position rows in memory, load the rate
 * shell from the header, bind both to the recalculating object and read the result back from the
 * header. Questions to the user go to a scripted screen, so a test can answer them and count them.
 * Rates are addressed by position id, turned into a bucket before any column or sum is looked up.
 */
#include "PositionCalcCases.h"

#include "calc/FixedPointMoney.h"
#include "trade/documents/ShellOperacjePersistant.h"
#include "trade/documents/ShellVatTable.h"
#include "trade/documents/VatTable.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "support/ScriptedScreen.h"

#include <gtest/gtest.h>

using namespace Money;

namespace {
// Amounts are written as text so that expected values are exact decimals and not rounded doubles.
// A text that can't be read is recorded as a failure naming it, and the function still returns; a
// fatal assertion can't be used in a function that returns a value.
Currency Amt(const char *text)
{
    Currency c;
    EXPECT_TRUE(FromFixedText(QString::fromLatin1(text), c)) << text;
    return c;
}

// A header with the kind, the counting switch, the totals and every rate column.
std::unique_ptr<TClientDataSet> header(int rodzaj, int bn = 0)
{
    auto h = std::make_unique<TClientDataSet>();
    h->FieldDefs().Add(QStringLiteral("rodzaj"), ftInteger);
    h->FieldDefs().Add(QStringLiteral("Przeliczenie_B_N"), ftInteger);
    for (const char *f : {"netto", "vat", "brutto", "bezodliczen", "nettoWal"})
        h->FieldDefs().Add(QString::fromLatin1(f), ftCurrency);
    for (int i = 0; i < VatRateCount; ++i) {
        h->FieldDefs().Add(VatNettoColumn(i), ftCurrency);
        h->FieldDefs().Add(VatBruttoColumn(i), ftCurrency);
        // A rate may have no VAT column, as reverse charge has none; its name is then empty and
        // must not become a field.
        if (!VatVatColumn(i).isEmpty())
            h->FieldDefs().Add(VatVatColumn(i), ftCurrency);
    }
    h->CreateDataSet();
    // One row is posted with only the kind and the switch set. The amounts stay unset, so a test
    // that needs a typed table has to edit the row before loading the shell from it.
    h->Append();
    h->FieldByName(QStringLiteral("rodzaj"))->SetAsInteger(rodzaj);
    h->FieldByName(QStringLiteral("Przeliczenie_B_N"))->SetAsInteger(bn);
    h->Post();
    return h;
}

// Starts with no rows. The field koszt_nabycia exists for the code that reads positions, but
// addPosition leaves it unset.
std::unique_ptr<TClientDataSet> vatPositions()
{
    auto p = std::make_unique<TClientDataSet>();
    p->FieldDefs().Add(QStringLiteral("idnvat"), ftInteger);
    for (const char *f : {"WartNet", "WartVat", "WartBrt", "WartNetWal", "koszt_nabycia"})
        p->FieldDefs().Add(QString::fromLatin1(f), ftCurrency);
    p->CreateDataSet();
    return p;
}

// The three amounts are stored as given, with no check that net and VAT add up to gross, so the
// caller must pass matching figures.
void addPosition(TClientDataSet *p, int idVat, const char *net, const char *vat, const char *brt)
{
    p->Append();
    p->FieldByName(QStringLiteral("idnvat"))->SetAsInteger(idVat);
    p->FieldByName(QStringLiteral("WartNet"))->SetAsCurrency(Amt(net));
    p->FieldByName(QStringLiteral("WartVat"))->SetAsCurrency(Amt(vat));
    p->FieldByName(QStringLiteral("WartBrt"))->SetAsCurrency(Amt(brt));
    // The currency net repeats the net, which is why nettoWal is expected to equal netto after a
    // recalculation.
    p->FieldByName(QStringLiteral("WartNetWal"))->SetAsCurrency(Amt(net));
    p->Post();
}

// The acquisition cost is left at its default; a test that needs one sets it on the result.
TVatPositionValues vp(int idVat, const char *net, const char *vat, const char *brt)
{
    TVatPositionValues p;
    p.IdVat = idVat;
    p.WartNet = Amt(net);
    p.WartVat = Amt(vat);
    p.WartBrt = Amt(brt);
    return p;
}

Currency col(TDataSet *h, const QString &name) { return h->FieldByName(name)->AsCurrency(); }
}   // namespace

TEST(VatTable, TheRatesNetAndGrossCounted)
{
    struct Case {
        const char *name;
        int idVat;
        bool gross;
        // Only this one sum is put into the position, and the other two amounts must be derived.
        // Net 0.5 at 23 % gives a VAT of 0.115, rounded to 0.12, so gross is 0.62. Gross 1 gives a
        // VAT of 0.187, rounded to 0.19, and net 0.81, so the parts still add up to the gross.
        const char *in;   // the net sum, or the gross sum of a gross-counted document
        const char *net, *vat, *brutto;
    } cases[] = {
        {"23 % net", 15, false, "100", "100", "23", "123"},
        {"23 % gross", 15, true, "123", "100", "23", "123"},
        {"8 % net", 16, false, "100", "100", "8", "108"},
        {"5 % gross", 8, true, "105", "100", "5", "105"},
        {"0 % (export, intra-EU)", 2, false, "100", "100", "0", "100"},
        {"exempt", 3, false, "100", "100", "0", "100"},
        {"exempt gross", 3, true, "100", "100", "0", "100"},
        {"reverse charge: the buyer settles the VAT", 19, false, "100", "100", "0", "100"},
        {"no deduction", 18, false, "100", "100", "0", "100"},
        {"an unknown id counts at 22 %", 99, false, "100", "100", "22", "122"},
        {"a VAT under half a grosz", 15, false, "0.02", "0.02", "0", "0.02"},
        {"a VAT of half a grosz rounds up", 15, false, "0.5", "0.5", "0.12", "0.62"},
        {"gross 1.00 at 23 %", 15, true, "1", "0.81", "0.19", "1"},
        {"negative (a correction) net", 15, false, "-100.01", "-100.01", "-23", "-123.01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TVatAccumulator acc;
        TVatPositionValues p;
        p.IdVat = c.idVat;
        (c.gross ? p.WartBrt : p.WartNet) = Amt(c.in);
        acc.Add(p, +1, 1);
        // The completed table is indexed by bucket, not by the id itself: ids such as 99 are no
        // positions in it.
        const TVatAmounts a = acc.Completed(c.gross)[size_t(VatBucketOfIdVat(c.idVat))];
        EXPECT_EQ(a.Netto, Amt(c.net));
        EXPECT_EQ(a.Vat, Amt(c.vat));
        EXPECT_EQ(a.Brutto, Amt(c.brutto));
    }
    EXPECT_TRUE(VatVatColumn(VatBucketOfIdVat(19)).isEmpty()) << "reverse charge has no VAT column";
    EXPECT_EQ(VatVatColumn(VatBucketOfIdVat(15)), QStringLiteral("tabwartvat10"));
    EXPECT_EQ(VatFieldLabel(QStringLiteral("tabwartvat10")), QStringLiteral("VAT Stawka 23%"));
    EXPECT_EQ(VatFieldLabel(QStringLiteral("netto")), QStringLiteral("Wart. Netto"));
    // A column without a label of its own answers with an empty text.
    EXPECT_EQ(VatFieldLabel(QStringLiteral("tabwartnetto15")), QString());
}

TEST(VatTable, CorrectionsSumOnlyChangedRowsAsNewMinusOld)
{
    TVatAccumulator acc;
    const TVatPositionValues now = vp(15, "200", "46", "246"), was = vp(15, "100", "23", "123");
    acc.AddCorrection(now, was, false, 3);
    acc.AddCorrection(was, was, true, 3);   // unchanged: skipped
    // A changed rate: the old amount leaves 8 %, the new one enters 23 %.
    acc.AddCorrection(vp(15, "10", "2.3", "12.3"),
                      vp(16, "10", "0.8", "10.8"), false, 3);
    // For 23 % the net is (200 - 100) + 10 = 110 and the VAT 23 + 2.3 = 25.3. The 8 % rate keeps
    // only what left it, so its amounts are negative.
    const TVatTableValues t = acc.Completed(false);
    EXPECT_EQ(t[size_t(VatBucketOfIdVat(15))].Netto, Amt("110"));
    EXPECT_EQ(t[size_t(VatBucketOfIdVat(15))].Vat, Amt("25.3"));
    EXPECT_EQ(t[size_t(VatBucketOfIdVat(16))].Netto, Amt("-10"));
    EXPECT_EQ(t[size_t(VatBucketOfIdVat(16))].Brutto, Amt("-10.8"));

    // The acquisition cost of a PZ is no VAT base.
    TVatAccumulator pz;
    TVatPositionValues cost = vp(15, "110", "0", "0");
    // Net 110 less the cost of 10 leaves the base of 100 expected below.
    cost.KosztNabycia = Amt("10");
    pz.Add(cost, +1, 12);
    EXPECT_EQ(pz.Completed(false)[size_t(VatBucketOfIdVat(15))].Netto, Amt("100"));

    // Adding and taking a position away leaves the sums as they were.
    TVatAccumulator inc;
    inc.Add(now, +1, 1);
    inc.Add(was, +1, 1);
    inc.Add(was, -1, 1);
    TVatAccumulator once;
    once.Add(now, +1, 1);
    // The raw sums are compared, before any completion or rounding could hide a remainder left by
    // the removal.
    EXPECT_EQ(inc.Sums(), once.Sums());
}

TEST(VatTable, GrossCountingAndTheModeOfANewPosition)
{
    // The first flag stands for a fiscal printer, the second for gross price lists.
    const TVatRuleSettings none, fiscal{true, false}, grossList{false, true};
    struct Case {
        const char *name;
        int kind, bn;
        TVatRuleSettings s;
        bool gross, receipt;
        // The mode is independent of gross counting: with gross price lists an invoice gets 5
        // though it is counted from net, while a purchase stays at 0. A fiscal printer gives 3 for
        // both the receipt and the WZ, and only the receipt is gross.
        int mode;
    } cases[] = {
        {"receipt", 0, 0, none, true, false, 0},
        {"receipt with a fiscal printer", 0, 0, fiscal, true, true, 3},
        {"invoice", 1, 0, none, false, false, 0},
        {"invoice counted from gross", 1, 1, none, true, false, 0},
        {"invoice with gross price lists", 1, 0, grossList, false, false, 5},
        {"purchase with gross price lists", 5, 0, grossList, false, false, 0},
        {"WZ with gross price lists", 10, 0, grossList, false, false, 5},
        {"WZ with a fiscal printer", 10, 0, fiscal, false, true, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto h = header(c.kind, c.bn);
        EXPECT_EQ(IsGrossDocument(h.get(), c.s), c.gross);
        EXPECT_EQ(IsFiscalReceipt(h.get(), c.s), c.receipt);
        EXPECT_EQ(DefaultCalcMode(h.get(), nullptr, c.s), c.mode);
    }
}

// The fixture's screen takes its replies from Answers and logs what was shown in Calls, which the
// tests filter by a piece of the question's text.
class VatTableShell : public ScriptedScreenTest {};

TEST_F(VatTableShell, APurchaseAsksOnceThenReplacesEveryRow)
{
    auto h = header(5);
    auto p = vatPositions();
    addPosition(p.get(), 15, "100", "23", "123");
    addPosition(p.get(), 16, "50", "4", "54");
    // The supplier's invoice as typed: 23 % differs.
    h->Edit();
    h->FieldByName(VatNettoColumn(VatBucketOfIdVat(15)))->SetAsCurrency(Amt("100.5"));
    h->FieldByName(VatVatColumn(VatBucketOfIdVat(15)))->SetAsCurrency(Amt("23.12"));
    h->Post();

    // The rate rows are built before the header's amounts are loaded into them. The recalculating
    // object holds plain pointers to the shell and the datasets, so it is declared last and
    // destroyed first.
    TShellVatTable shell;
    shell.BuildRateRows();
    shell.LoadFromHeader(h.get());
    TSubOper_VAT_ sub;
    sub.VatShell = &shell;
    sub.BindDataSets(h.get(), p.get(), nullptr, nullptr, nullptr);

    screen->Answers = {false};
    sub.RecalcVatTable(true, false, true);
    EXPECT_EQ(screen->Calls.filter(QStringLiteral("różni się")).size(), 1);
    EXPECT_EQ(col(h.get(), VatNettoColumn(VatBucketOfIdVat(15))), Amt("100.5")) << "No leaves the typed table";

    // The log is emptied so that the next count covers the second run alone.
    screen->Calls.clear();
    screen->Answers = {true};
    sub.RecalcVatTable(true, false, true);
    // Two rates differ from the positions, 23 % with 100.5 against 100 and 8 % left blank against
    // 50, yet a single question covers both.
    EXPECT_EQ(screen->Calls.filter(QStringLiteral("różni się")).size(), 1) << "asked once";
    EXPECT_EQ(col(h.get(), VatNettoColumn(VatBucketOfIdVat(15))), Amt("100"));
    EXPECT_EQ(col(h.get(), VatVatColumn(VatBucketOfIdVat(15))), Amt("23"));
    EXPECT_EQ(col(h.get(), VatNettoColumn(VatBucketOfIdVat(16))), Amt("50"));
    // The totals come from both positions: 100 + 50 net, 23 + 4 VAT, 177 gross.
    EXPECT_EQ(col(h.get(), QStringLiteral("netto")), Amt("150"));
    EXPECT_EQ(col(h.get(), QStringLiteral("vat")), Amt("27"));
    EXPECT_EQ(col(h.get(), QStringLiteral("brutto")), Amt("177"));
    EXPECT_EQ(col(h.get(), QStringLiteral("nettoWal")), Amt("150"));
}

TEST_F(VatTableShell, ASaleNeverAsksAndAHiddenRateKeepsItsAmounts)
{
    auto h = header(1);
    h->Edit();
    // An amount far from the positions' 100, on a sale: it must be replaced without a question.
    h->FieldByName(VatNettoColumn(VatBucketOfIdVat(15)))->SetAsCurrency(Amt("999"));
    h->Post();
    auto p = vatPositions();
    addPosition(p.get(), 15, "100", "23", "123");
    addPosition(p.get(), 6, "10", "1.2", "11.2");   // 12 %, hidden by default
    TShellVatTable shell;
    shell.BuildRateRows();
    shell.LoadFromHeader(h.get());
    TSubOper_VAT_ sub;
    sub.VatShell = &shell;
    sub.BindDataSets(h.get(), p.get(), nullptr, nullptr, nullptr);
    sub.RecalcVatTable(true, false, true);
    EXPECT_TRUE(screen->Calls.filter(QStringLiteral("różni się")).isEmpty());
    EXPECT_EQ(col(h.get(), VatNettoColumn(VatBucketOfIdVat(15))), Amt("100"));
    EXPECT_EQ(col(h.get(), VatNettoColumn(VatBucketOfIdVat(6))), Amt("10"));
    // 123 + 11.2: hiding a rate affects what is shown, not what is summed.
    EXPECT_EQ(col(h.get(), QStringLiteral("brutto")), Amt("134.2")) << "the 12 % position is in the totals";

    auto summary = VatSummaryDataSet(&shell);
    // The 12 % rate has a gross amount too but is hidden, so only the 23 % row remains.
    EXPECT_EQ(summary->RecordCount(), 1) << "visible rates with a gross amount";
    EXPECT_EQ(summary->FieldByName(QStringLiteral("StawkaSlownie"))->AsString(), QStringLiteral("Stawka 23%"));
}

TEST_F(VatTableShell, AnImportInvoiceKeepsItsTypedTableUnlessForced)
{
    auto h = header(62);
    h->Edit();
    // Neither typed amount agrees with the position's 100 net and 123 gross, so an unwanted
    // recalculation would show.
    h->FieldByName(QStringLiteral("brutto"))->SetAsCurrency(Amt("500"));
    h->FieldByName(VatNettoColumn(VatBucketOfIdVat(15)))->SetAsCurrency(Amt("400"));
    h->Post();
    auto p = vatPositions();
    addPosition(p.get(), 15, "100", "23", "123");
    TShellVatTable shell;
    shell.BuildRateRows();
    shell.LoadFromHeader(h.get());
    TSubOper_VAT_ sub;
    sub.VatShell = &shell;
    sub.BindDataSets(h.get(), p.get(), nullptr, nullptr, nullptr);
    sub.RecalcVatTable(true, false, true);
    EXPECT_EQ(col(h.get(), VatNettoColumn(VatBucketOfIdVat(15))), Amt("400"));
    // The same object runs again with only this flag changed, so the different outcome is due to
    // it alone.
    sub.Force = true;
    sub.RecalcVatTable(true, false, true);
    EXPECT_EQ(col(h.get(), VatNettoColumn(VatBucketOfIdVat(15))), Amt("100"));
    // The log was never cleared, so this covers the unforced run as well.
    EXPECT_TRUE(screen->Calls.filter(QStringLiteral("różni się")).isEmpty()) << "no question when forced";
}

TEST(VatTable, TheGoldenCases)
{
    const auto cases = ReadVatCases();
    // Without this a missing or cut case list would let the loop pass with little or nothing
    // checked.
    ASSERT_GT(cases.size(), 20u);
    for (const TVatCase &c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        Currency sum;
        ASSERT_TRUE(FromFixedText(c.Sum, sum));
        // The members go net, VAT, gross; the known sum takes its own place and the others start
        // at zero for the completion to fill.
        const TVatAmounts in = c.Gross ? TVatAmounts{Currency(), Currency(), sum} : TVatAmounts{sum, Currency(), Currency()};
        const TVatAmounts a = CompleteVatRate(c.Gross, VatRateOfIdVat(c.IdVat), in);
        // The cases carry two decimals and the result is printed with four. Appending the zeros
        // also proves that no fraction of a grosz is left in the amount.
        EXPECT_EQ(ToFixed4(a.Netto), c.Netto + QStringLiteral("00"));
        EXPECT_EQ(ToFixed4(a.Vat), c.Vat + QStringLiteral("00"));
        EXPECT_EQ(ToFixed4(a.Brutto), c.Brutto + QStringLiteral("00"));
    }
}
