/*
 * Checks the fixed-point rounding helpers first, then the position calculator in its three forms:
 * the engine on a plain value record, the same rules run over dataset fields, and the record
 * calculator. The golden cases are compared twice, with the engine here and with the server's
 * mirror in the database tests, so the file ties the two together. The random test puts fresh
 * cases to both and can write a new golden file while it runs. The last test has the server round
 * the VAT table's cases itself.
 */
#include "PositionCalcCases.h"

#include "calc/FixedPointMoney.h"
#include "trade/documents/PositionCalculator.h"
#include "trade/documents/VatRates.h"

#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "support/DatabaseSuite.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace Money;

namespace {
// Amounts are given as text so that no binary fraction gets in; what exceeds four decimals is
// rounded on reading, as 1.23456 becomes 1.2346.
Currency M(const char *text)
{
    Currency c;
    // EXPECT and not ASSERT, because the fatal form cannot stand in a function that returns a
    // value. After a failed read the test goes on and reports its other mismatches too.
    EXPECT_TRUE(FromFixedText(QString::fromLatin1(text), c)) << text;
    return c;
}
}   // namespace

TEST(FixedPointMoney, ExplicitStepsRoundHalfAwayAndProductsTiesToEven)
{
    struct Case {
        const char *name;
        // Computed while the table is being built, so an exception in one row ends the test before
        // any row is compared.
        Currency got;
        const char *want;
    } cases[] = {
        {"0.125 to 2", RoundTo2(Ratio(M("0.125"))), "0.1300"},
        {"-0.125 to 2", RoundTo2(Ratio(M("-0.125"))), "-0.1300"},
        {"0.1249 to 2", RoundTo2(Ratio(M("0.1249"))), "0.1200"},
        {"1/3 to 4", RoundToDigits(4, Ratio(M("1")) / Ratio(M("3"))), "0.3333"},
        {"2/3 to 2", RoundTo2(Ratio(M("2")) / Ratio(M("3"))), "0.6700"},
        // What lies beyond the eighth decimal is noise: 0.004999999996 is 0.005.
        {"noise beyond the 8th decimal", RoundTo2(Ratio::Raw(4999999996, 1000000000000)), "0.0100"},
        {"0.00499999 stays below", RoundTo2(Ratio::Raw(499999, 100000000)), "0.0000"},
        {"product tie to even down", MulEven(M("0.0125"), Ratio(M("0.5"))), "0.0062"},
        {"product tie to even up", MulEven(M("0.0135"), Ratio(M("0.5"))), "0.0068"},
        {"negative product tie", MulEven(M("-0.0125"), Ratio(M("0.5"))), "-0.0062"},
        {"product above the tie", MulEven(M("0.0125"), Ratio(M("0.5001"))), "0.0063"},
        {"quotient kept half away", DivFix(Ratio(M("0.0001")) / Ratio(M("2"))), "0.0001"},
        {"RoundCurrency", RoundCurrency(2, M("11.065")), "11.0700"},
        {"RoundCurrency negative", RoundCurrency(2, M("-11.065")), "-11.0700"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToFixed4(c.got), QString::fromLatin1(c.want));
    }
    // The whole expression is under test: it does not matter whether the division or the rounding
    // raises, as long as no number comes out.
    EXPECT_THROW(RoundTo2(Ratio(M("1")) / Ratio(Currency())), EZeroDivide);
    // Twice the largest raw value does not fit 64 bits. It has to raise, since a wrapped result
    // would look like a valid negative amount.
    EXPECT_THROW(MulEven(Currency::FromRaw(INT64_MAX), Ratio(M("2"))), EIntOverflow);
}

TEST(PositionCalculator, TheWorkedExamplesToTheGrosz)
{
    // Shared by the blocks below, which each start from a fresh record because the engine writes
    // its results into the record it is given.
    const TCalcSettings pln;
    {
        SCOPED_TRACE("mode 0 with a discount");
        TCalcPosValues v;
        v.Mode = cmNB_CN_WN;
        v.Ilosc = M("3");
        v.CenaNet = M("10");
        v.Rabat = M("10");
        v.Stawka = M("0.23");
        CalcPositionEngine(v, pln);
        // 10 less 10 % is 9, times 3 is 27, VAT 27 * 0.23 = 6.21, gross 33.21, and the gross price
        // comes back from the value as 33.21 / 3 = 11.07.
        EXPECT_EQ(v.CenaNetWalzRab, M("9"));
        EXPECT_EQ(v.WartNetWal, M("27"));
        EXPECT_EQ(v.WartNet, M("27"));
        EXPECT_EQ(v.WartVat, M("6.21"));
        EXPECT_EQ(v.WartBrt, M("33.21"));
        EXPECT_EQ(v.CenaBrt, M("11.07"));
        // The discount's value is the difference of the net values: 30 before it, 27 after it.
        EXPECT_EQ(v.CWartRabat, M("3"));
        EXPECT_EQ(v.WartBrtWal, M("33.21"));
    }
    {
        SCOPED_TRACE("mode 0 with a co-payment before the discount");
        TCalcPosValues v;
        v.Ilosc = M("1");
        v.CenaNet = M("10");
        v.WspolPlatnosc = M("50");
        v.Rabat = M("10");
        CalcPositionEngine(v, pln);
        // Half of 10 is 5, and 10 % off that leaves 4.5.
        EXPECT_EQ(v.CenaNetWalzRab, M("4.5"));
    }
    {
        SCOPED_TRACE("mode 1: the typed net value stays");
        TCalcPosValues v;
        v.Mode = cmNB_WN_CN;
        v.Ilosc = M("3");
        v.WartNetWal = M("100");
        v.Stawka = M("0.23");
        CalcPositionEngine(v, pln);
        // 100 / 3 rounds to 33.33, and 3 * 33.33 would give back 99.99. The typed 100 must
        // therefore not be recounted from the price, and the VAT is taken from 100 as well.
        EXPECT_EQ(v.CenaNetWalzRab, M("33.33"));
        EXPECT_EQ(v.CenaNet, M("33.33"));
        EXPECT_EQ(v.WartNetWal, M("100"));
        EXPECT_EQ(v.WartVat, M("23"));
    }
    {
        SCOPED_TRACE("mode 2: the discount from the typed value");
        TCalcPosValues v;
        v.Mode = cmNB_WN_R;
        v.Ilosc = M("3");
        v.CenaNet = M("10");
        v.WartNetWal = M("27");
        CalcPositionEngine(v, pln);
        // 27 / 3 gives a price of 9, which is 10 % below the 10 of the price list field.
        EXPECT_EQ(v.Rabat, M("10"));
        EXPECT_EQ(v.CenaNetWalzRab, M("9"));
    }
    {
        SCOPED_TRACE("mode 4: net back from the gross value");
        TCalcPosValues v;
        v.Mode = cmBN_WB_WN;
        v.Ilosc = M("1");
        v.WartBrt = M("123");
        v.Stawka = M("0.23");
        CalcPositionEngine(v, pln);
        // 123 / 1.23 = 100, and the VAT is the 23 left over, so net and VAT add up to the typed
        // gross.
        EXPECT_EQ(v.WartNet, M("100"));
        EXPECT_EQ(v.WartVat, M("23"));
        EXPECT_EQ(v.CenaBrt, M("123"));
        EXPECT_EQ(v.CenaNet, M("100"));
    }
    {
        SCOPED_TRACE("a rate of 4 prices to four decimals");
        TCalcPosValues v;
        v.Ilosc = M("3");
        v.CenaNet = M("1.23456");   // held as 1.2346
        v.Rabat = M("3");
        v.Kurs = M("4");
        v.Stawka = M("0.23");
        CalcPositionEngine(v, pln);
        EXPECT_EQ(v.CenaNetWalzRab, M("1.1976")) << "1.2346 * 0.97 = 1.197562";
        // The price before the discount at the rate: 1.2346 * 4.
        EXPECT_EQ(v.CCenaNetPL, M("4.9384"));
        EXPECT_EQ(v.WartNetWal, M("3.59"));
        // Counted from the rounded currency value, 3.59 * 4 = 14.36. The unrounded 3 * 1.1976 * 4
        // = 14.3712 would give 14.37, so the order of rounding shows here.
        EXPECT_EQ(v.WartNet, M("14.36"));
    }
}

TEST(PositionCalculator, EveryModeOnZeroQuantityAndFullDiscount)
{
    // No division by zero anywhere: quantity 0, rate 0 and a 100 % discount.
    for (int mode = -1; mode < CalcModeCount; ++mode)
        for (const char *r : {"0", "100"}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " discount " << r);
            TCalcPosValues v;
            v.Mode = TCalcMode(mode);
            v.CenaNet = M("10");
            v.Rabat = M(r);
            // Set to zero on purpose; the engine is expected to replace it with 1 in the record
            // itself, which the check after the call reads.
            v.Kurs = Currency();
            v.WartBrt = M("12.3");
            v.CenaBrt = M("12.3");
            v.WartNetWal = M("10");
            v.Stawka = M("0.23");
            EXPECT_NO_THROW(CalcPositionEngine(v, TCalcSettings()));
            EXPECT_EQ(v.Kurs, M("1")) << "a missing rate counts as 1";
        }
    // Mode 4 at quantity 0 has no quantity to divide the gross value by, so the price after
    // discount depends on the correction flag alone: 5 is kept with it, and without it the price
    // is zero.
    TCalcPosValues v;
    v.Mode = cmBN_WB_WN;
    v.WartBrt = M("10");
    v.CenaNet = M("5");   // the price after discount of steps 3.1 and 3.2
    v.Korekta = true;
    CalcPositionEngine(v, TCalcSettings());
    EXPECT_EQ(v.CenaNetWalzRab, M("5")) << "a correction keeps its price at quantity 0";
    v.Korekta = false;
    // The first run worked on this same record, so the price is put back to give both runs the
    // same start.
    v.CenaNet = M("5");
    CalcPositionEngine(v, TCalcSettings());
    EXPECT_EQ(v.CenaNetWalzRab, Currency());
}

TEST(PositionCalculator, TheFieldsWriteOnlyWhatChangedAndNeverReenter)
{
    TClientDataSet ds;
    // The mode is held here as its text, and the calculation has to recognise "[NB CN-WN]" to
    // reach the results of mode 0 below.
    ds.FieldDefs().Add(QStringLiteral("Rodzaj_Przeliczenia"), ftString, 20);
    for (const char *name : {"ilosc", "cenanet", "rabat", "CenaNetWalzRab", "CCenaNetPL", "wartnetWal", "wartnet",
                             "wartvat", "wartbrt", "wartbrtWal", "cenabrt", "CWartRabat", "Kurs"})
        ds.FieldDefs().Add(QString::fromLatin1(name), ftCurrency);
    ds.FieldDefs().Add(QStringLiteral("idnvat"), ftInteger);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName(QStringLiteral("Rodzaj_Przeliczenia"))->SetAsString(QStringLiteral("[NB CN-WN]"));
    ds.FieldByName(QStringLiteral("ilosc"))->SetAsCurrency(M("3"));
    ds.FieldByName(QStringLiteral("cenanet"))->SetAsCurrency(M("10"));
    ds.FieldByName(QStringLiteral("rabat"))->SetAsCurrency(M("10"));
    ds.FieldByName(QStringLiteral("Kurs"))->SetAsCurrency(M("1"));
    ds.FieldByName(QStringLiteral("idnvat"))->SetAsInteger(15);   // 23 %

    // Both counters are captured by reference, so they and the dataset must live in the same scope
    // as the handler.
    int changes = 0, nested = 0;
    // Hooked to a computed field, so the handler fires in the middle of the calculation, when some
    // results are written and others may not be.
    ds.FieldByName(QStringLiteral("wartnet"))->OnChange = [&](TField *) {
        ++changes;
        // A change event that calls the calculator again finds it running.
        EXPECT_TRUE(CalcPositionFieldsRunning());
        // The inner call must return without doing anything. If it wrote wartnet again the handler
        // would fire again, and changes would go above 1.
        CalcPositionFields(TCalcPosFields::Of(&ds), false, false, TCalcSettings());
        // Reached after the inner call has come back, so a count of 1 shows that the call returned
        // normally.
        ++nested;
    };
    CalcPositionFields(TCalcPosFields::Of(&ds), false, false, TCalcSettings());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("wartbrt"))->AsCurrency(), M("33.21"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CWartRabat"))->AsCurrency(), M("3"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(nested, 1);
    // The running mark has to be taken down at the end, or the next calls in this test would do
    // nothing.
    EXPECT_FALSE(CalcPositionFieldsRunning());

    // Same inputs, same results: wartnet already holds 27, so its change event must stay silent.
    CalcPositionFields(TCalcPosFields::Of(&ds), false, false, TCalcSettings());
    EXPECT_EQ(changes, 1) << "an unchanged value is not written again";

    // An unknown VAT id counts at the first rate (22 %).
    ds.FieldByName(QStringLiteral("idnvat"))->SetAsInteger(999);
    CalcPositionFields(TCalcPosFields::Of(&ds), false, false, TCalcSettings());
    // The net value is still 27, and 27 * 0.22 = 5.94 instead of the 6.21 at 23 %.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("wartvat"))->AsCurrency(), M("5.94"));
}

TEST(PositionCalculator, TheRecordCalculatorOfCorrections)
{
    TPoRecCalculator c;
    c.Ilosc = M("3");
    c.CenaNet = M("10");
    c.Rabat = M("10");
    c.IdnVat = 15;
    c.Calculate(2);
    EXPECT_EQ(c.CenaNetPrev, M("10"));
    EXPECT_EQ(c.CenaNetZRab, M("9"));
    EXPECT_EQ(c.WartNet, M("27"));
    EXPECT_EQ(c.WartVat, M("6.21"));
    EXPECT_EQ(c.WartBrtPL, M("33.21"));
    EXPECT_EQ(c.CenaBrt, M("11.07"));
    // 30 * 1.23 = 36.90 before the discount less 33.21 after it, where the engine's CWartRabat
    // gives 3 for the same position.
    EXPECT_EQ(c.WartRabat, M("3.69")) << "the record form counts the discount from the gross value";

    // The second run goes on with the same object and starts from the gross price 11.07 that the
    // first one left in it, so the two runs cannot be swapped.
    c.CountFromGross = true;
    c.Kurs = M("4");
    c.Calculate(2);
    EXPECT_EQ(c.CenaBrt, M("11.07"));
    EXPECT_EQ(c.WartBrtPL, M("132.84")) << "33.21 at the rate 4";
    // 132.84 / 1.23 = 108, the VAT is the remaining 24.84, and the price after discount is 108 / 3
    // = 36, already at the rate.
    EXPECT_EQ(c.WartNetPL, M("108"));
    EXPECT_EQ(c.WartVat, M("24.84"));
    EXPECT_EQ(c.CenaNetZRab, M("36"));
}

TEST(PositionCalculator, TheGoldenCases)
{
    const auto cases = ReadCalcCases(TradeCasesDir() + QStringLiteral("/position_calc_cases.tsv"));
    // Without this a file that came back empty or cut short would let the loop pass with little or
    // nothing compared.
    ASSERT_GT(cases.size(), 100u);
    for (const TCalcCase &c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        // The engine overwrites what it is given, so it works on a copy of the inputs and the
        // expected results stay in Out.
        TCalcPosValues v = c.In;
        CalcPositionEngine(v, c.Settings);
        EXPECT_EQ(CalcResultText(v), CalcResultText(c.Out));
    }
}

// ------------------------------------------------------------------ the server as judge

namespace {

// A random position: every mode, quantities with and without decimals and
// signs, discounts, co-payments, rates, currencies, duty and costs.
TCalcCase randomCase(QRandomGenerator &g, int n)
{
    // Draws one of the listed texts with equal chance. All draws come from the one generator, so
    // adding, removing or reordering any of them changes the cases that follow for the same seed.
    const auto pick = [&g](std::initializer_list<const char *> values) {
        return M(*(values.begin() + g.bounded(int(values.size()))));
    };
    // The limit is in raw units of 0.0001 and is itself excluded: amount(100000000) gives 0 to
    // 9999.9999.
    const auto amount = [&g](int64_t maxRaw) { return Currency::FromRaw(qint64(g.bounded(quint64(maxRaw)))); };
    TCalcCase c;
    c.Name = QStringLiteral("random %1").arg(n);
    TCalcPosValues &v = c.In;
    v.Mode = TCalcMode(g.bounded(-1, CalcModeCount));
    v.Korekta = g.bounded(4) == 0;
    v.ForeignCurrency = g.bounded(4) == 0;
    c.Settings.CenyPrecision = g.bounded(2, 5);
    c.Settings.CenyPrecisionWalutowe = g.bounded(2, 5);
    c.Settings.ProductFee = g.bounded(5) == 0;
    // One case in six has quantity 0, one a whole number from 1 to 99, and the other four a
    // quantity with decimals below 10000.
    const int q = g.bounded(6);
    v.Ilosc = q == 0 ? Currency() : q == 1 ? Currency(int(g.bounded(1, 100))) : amount(100000000);
    // Negative quantities are drawn for corrections alone, about half of them.
    if (v.Korekta && g.bounded(2))
        v.Ilosc = -v.Ilosc;
    v.CenaNet = g.bounded(5) == 0 ? amount(100000) : amount(100000000);
    v.WspolPlatnosc = g.bounded(4) == 0 ? pick({"50", "30", "12.3456", "100"}) : Currency();
    v.Rabat = g.bounded(2) ? pick({"0", "10", "5.5", "3.125", "33.333", "99.99", "100", "-5"}) : Currency();
    // The value fields are filled as well, because some modes take them as input: mode 1 starts
    // from WartNetWal and mode 4 from WartBrt.
    v.CenaNetWalzRab = amount(1000000);
    v.WartNetWal = amount(1000000000);
    v.WartNet = amount(1000000000);
    v.Stawka = VatRateAt(g.bounded(VatRateCount)).Rate;
    v.WartVat = amount(100000000);
    v.WartBrt = g.bounded(3) == 0 ? -amount(1000000000) : amount(1000000000);
    v.WartBrtWal = amount(1000000000);
    v.CenaBrt = amount(10000000);
    v.Kurs = g.bounded(2) ? Currency(1) : pick({"0", "4.3215", "4.5", "0.8765", "1.0001"});
    v.KosztNabycia = g.bounded(4) == 0 ? amount(1000000) : Currency();
    v.WartClo = g.bounded(4) == 0 ? amount(1000000) : Currency();
    v.OplataProduktowa = g.bounded(3) == 0 ? amount(100000) : Currency();
    // Out begins as the inputs and is then calculated in place, which leaves In untouched for the
    // server to count from.
    c.Out = v;
    CalcPositionEngine(c.Out, c.Settings);
    return c;
}

}   // namespace

class PositionCalculatorServer : public DatabaseSuite {
protected:
    // Runs before each test, so each has its own connection with the mirror freshly loaded; the
    // connection must be open before the loading.
    void SetUp() override
    {
        conn.SetParams(ConnectionParams());
        conn.Open();
        LoadCalcMirror(conn);
    }
    TSQLConnection conn;
};

TEST_F(PositionCalculatorServer, TheGoldenCasesPassTheServersDecimalMirror)
{
    for (const TCalcCase &c : ReadCalcCases(TradeCasesDir() + QStringLiteral("/position_calc_cases.tsv"))) {
        SCOPED_TRACE(c.Name.toStdString());
        EXPECT_EQ(MirrorResult(conn, c), CalcResultText(c.Out));
    }
}

TEST_F(PositionCalculatorServer, RandomPositionsAgreeWithTheServersDecimalArithmetic)
{
    // The fixed seed repeats the same 3000 positions on each run, so a reported case can be found
    // again by its number.
    QRandomGenerator g(20261215);
    // TARNIK_GOLDEN_OUT names a file to write the cases to (the golden file
    // is made from such a run, after the server agreed).
    const QByteArray out = qgetenv("TARNIK_GOLDEN_OUT");
    QFile file(QString::fromLocal8Bit(out));
    QTextStream golden(&file);
    // Without the variable the file is never opened, and the later writes are skipped by asking
    // isOpen.
    if (!out.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Text))
        golden << CalcCaseHeader() << '\n';
    int differ = 0;
    for (int n = 0; n < 3000; ++n) {
        const TCalcCase c = randomCase(g, n);
        const QString server = MirrorResult(conn, c);
        const QString ours = CalcResultText(c.Out);
        // The count goes up on each mismatch, but only the first ten are printed, so a broken rule
        // does not flood the log.
        if (server != ours && ++differ <= 10)
            ADD_FAILURE() << CalcCaseLine(c).toStdString() << "\n  server: " << server.toStdString()
                          << "\n  ours:   " << ours.toStdString();
        // Every tenth case, 300 lines in all. A line is written whether or not the server agreed,
        // so the file is worth keeping only from a run that passed.
        if (file.isOpen() && n % 10 == 0)
            golden << CalcCaseLine(c) << '\n';
    }
    EXPECT_EQ(differ, 0);
}

TEST_F(PositionCalculatorServer, TheVatGoldenCasesPassTheServersRounding)
{
    for (const TVatCase &c : ReadVatCases()) {
        SCOPED_TRACE(c.Name.toStdString());
        // Goes into the SQL as a literal with four decimals, such as 0.2300, which the server
        // reads as DECIMAL and not as a floating number.
        const QString rate = ToFixed4(VatRateOfIdVat(c.IdVat));
        // The row as the server's DECIMAL arithmetic rounds it, compared there.
        const QString row = c.Gross ? QStringLiteral("m_r(%1 / (1 + %2), 2) AS n, m_r(%1 - m_r(%1 / (1 + %2), 2), 2) AS v, "
                                                     "%1 AS b")
                                          .arg(c.Sum, rate)
                                    : QStringLiteral("%1 AS n, m_r(%1 * %2, 2) AS v, m_r(%1 + m_r(%1 * %2, 2), 2) AS b")
                                          .arg(c.Sum, rate);
        // The inner row yields net, VAT and gross; the first column is 1 when all three match, and
        // the rest serve the failure message. A gross 123.00 at 0.2300 gives 100, 23 and 123.
        auto r = conn.ExecuteQuery(QStringLiteral("SELECT n = %1 AND v = %2 AND b = %3, CAST(n AS CHAR), CAST(v AS "
                                                  "CHAR), CAST(b AS CHAR) FROM (SELECT %4) t")
                                       .arg(c.Netto, c.Vat, c.Brutto, row));
        // Fatal, because the checks below read the first row.
        ASSERT_TRUE(r && r->RowCount());
        EXPECT_EQ(VarToStr(r->Value(0, 0)), QStringLiteral("1"))
            << VarToStr(r->Value(0, 1)).toStdString() << " " << VarToStr(r->Value(0, 2)).toStdString() << " "
            << VarToStr(r->Value(0, 3)).toStdString();
    }
}
