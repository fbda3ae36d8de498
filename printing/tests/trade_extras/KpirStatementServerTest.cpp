// The revenue and expense book read from the server as a station holding
// the program's account reads it: generated documents over a year, the
// monthly book's rows and running totals and the yearly book's rows against
// sums the test computes from the stored rows; the month's last day; hostile
// arguments, a caller's table of the totals' name, an open transaction.

#include "trade/registers/tests/ProgramAccountSuite.h"

#include "printing/trade_extras/KpirStatement.h"

#include "connection/ConnectSupport.h"
#include "db/SqlResult.h"
#include "report/Report.h"

#include <QRandomGenerator>

#include <map>

namespace {

// One document the book must show. Amount is already the sum of its four amount fields, and Column
// is the book's column.
struct TStoredDocument {
    QDate Date;
    int Column = 0;
    double Amount = 0;
};

// The admin connection writes the documents and reads them back for the expected sums, while the
// calls under test go through the station signed in as jan. A wrong result of the procedure thus
// cannot slip into the figures it is compared with.
class KpirStatementServer : public ProgramAccountSuite<KpirStatementServer> {
public:
    static QString AccountPrefix() { return QStringLiteral("kpir"); }

protected:
    void SetUp() override
    {
        admin = adminConnection();
        admin->ExecuteDirect(QStringLiteral("DELETE FROM oppo"));
        admin->ExecuteDirect(QStringLiteral("DELETE FROM opng"));
        admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO osoby (GUID, idnuser, Nazwisko) VALUES ('{JAN}', 'jan', "
                                            "'Nowak')"));
        // Documents of 2024 and a few of 2023 and 2025, some deleted, some
        // outside the book (column 0 or NULL).
        QRandomGenerator rnd(191);
        // Here -1 stands for a NULL column and is written as NULL below; 0 is stored as it is.
        // Both mean a document outside the book.
        const int columns[] = {0, 7, 8, 10, 11, 12, 13, 14, -1};
        QStringList rows;
        for (int i = 1; i <= 150; ++i) {
            // Of the 150 rows 6 fall in 2023 (25, 50 and so on to 150), 4 in 2025 (31, 62, 93,
            // 124) and 140 in 2024. A statement that forgot the year would count the other ten
            // too.
            const int year = i % 25 == 0 ? 2023 : i % 31 == 0 ? 2025 : 2024;
            const QDate day = QDate(year, 1, 1).addDays(rnd.bounded(QDate(year, 1, 1).daysInYear()));
            const int column = columns[rnd.bounded(9)];
            // The marker %1 is used three times, so idn, GUID and number agree within a row.
            // Multiples of 17 are deleted: 8 rows, and none of them is among those of 2023 or
            // 2025.
            rows << QStringLiteral("(%1, '{KP%1}', 1, 'FV/%1/%2', '%3', %4, %5, %6, %7, %8, %9)")
                        .arg(i)
                        .arg(year)
                        .arg(day.toString(Qt::ISODate))
                        .arg(column < 0 ? QStringLiteral("NULL") : QString::number(column))
                        .arg(rnd.bounded(100000) / 100.0, 0, 'f', 2)
                        .arg(rnd.bounded(5) == 0 ? rnd.bounded(3000) / 100.0 : 0.0, 0, 'f', 2)
                        .arg(rnd.bounded(4) == 0 ? rnd.bounded(2000) / 100.0 : 0.0, 0, 'f', 2)
                        .arg(rnd.bounded(6) == 0 ? rnd.bounded(1500) / 100.0 : 0.0, 0, 'f', 2)
                        .arg(i % 17 == 0 ? 1 : 0);
        }
        admin->ExecuteDirect(QStringLiteral("INSERT INTO opng (idn, GUID, rodzaj, nrdokfin, datawplywu, kolumnaKPR, netto, "
                                            "bezodliczen, vat_bez_odliczenia_paliwo, vat_bez_odliczenia_pojazd, deleted) "
                                            "VALUES ") + rows.join(u','));
        // What the book must show, computed here from the stored rows.
        auto stored = admin->ExecuteQuery(QStringLiteral(
            "SELECT datawplywu, kolumnaKPR, netto + bezodliczen + vat_bez_odliczenia_paliwo + vat_bez_odliczenia_pojazd "
            "FROM opng WHERE deleted = 0 AND IFNULL(kolumnaKPR, 0) <> 0"));
        documents.clear();
        // The first ten characters are the date in ISO form, so a time part, should the value have
        // one, does not spoil the parsing.
        for (int r = 0; r < stored->RowCount(); ++r)
            documents.push_back({QDate::fromString(VarToStr(stored->Value(r, 0)).left(10), Qt::ISODate),
                                 stored->Value(r, 1).ToDouble() > 0 ? int(stored->Value(r, 1).ToDouble()) : 0,
                                 stored->Value(r, 2).ToDouble()});
        // The log-on needs the connection itself, so it comes before the move; after
        // InstallStation has taken it over, jan is empty.
        auto jan = roleConnection();
        SuiteProgramAccount::LogOn(*admin, Db().Name(), *jan, QStringLiteral("{JAN}"), QStringLiteral("jan"));
        InstallStation(std::move(jan));
    }
    // The sums of columns 7, 8, 10, 11, 12, 13, 14 and the count of the
    // documents between two days.
    std::map<int, double> sums(const QDate &From, const QDate &To, int *Count = nullptr) const
    {
        // Both days belong to the range, and a From after To gives no documents. A column without
        // documents has no entry, and reading it with operator[] on the returned copy gives 0.
        std::map<int, double> s;
        int n = 0;
        for (const TStoredDocument &d : documents)
            if (d.Date >= From && d.Date <= To) {
                s[d.Column] += d.Amount;
                ++n;
            }
        if (Count)
            *Count = n;
        return s;
    }
    // Adds up one column over the rows and leaves Data at its end, so a caller that wants a
    // certain row afterwards must go back with First().
    static double column(TMemoryReportData &Data, const char *Name)
    {
        double total = 0;
        for (Data.First(); !Data.Eof(); Data.Next())
            total += Data.Value(QLatin1String(Name)).ToDouble();
        return total;
    }
    std::vector<TStoredDocument> documents;
};

}   // namespace

TEST(KpirStatementCall, TheMonthsDaysAndModes)
{
    // A day inside the month is widened to the whole month; the cases below add a February of 28
    // days, the 31st of December and the scenario with running totals.
    const TKpirMonthCall kr = KpirMonthCall(QStringLiteral("STZTMGZM_KPIR_KR"), QDate(2024, 2, 10));
    EXPECT_EQ(kr.Mode, QStringLiteral("KR"));
    EXPECT_EQ(kr.From, QStringLiteral("2024-02-01"));
    EXPECT_EQ(kr.To, QStringLiteral("2024-02-29")) << "a leap year's February";
    EXPECT_EQ(KpirMonthCall(QStringLiteral("STZTMGZM_KPIR"), QDate(2023, 2, 1)).To, QStringLiteral("2023-02-28"));
    EXPECT_EQ(KpirMonthCall(QStringLiteral("STZTMGZM_KPIR"), QDate(2024, 12, 31)).To, QStringLiteral("2024-12-31"));
    const TKpirMonthCall narast = KpirMonthCall(QStringLiteral("STZTMGZM_KPIR2016_narast"), QDate(2024, 4, 30));
    // Three fields checked at once: KPIR is the mode, NARAST the variant and 2024-04-01 the first
    // day.
    EXPECT_EQ(narast.Mode + narast.Variant + narast.From, QStringLiteral("KPIRNARAST2024-04-01"));
    EXPECT_TRUE(IsKpirMonthScenario(QStringLiteral("STZTMGZM_KPIR_KR")));
    EXPECT_TRUE(IsKpirYearScenario(QStringLiteral("STZTMGZM_KPIR_ROCZNE")));
    EXPECT_FALSE(IsKpirMonthScenario(QStringLiteral("STZTMGZM_FV")));
}

// Every month of the year: the book's rows and column sums and the running
// totals equal the test's sums of the stored documents.
TEST_F(KpirStatementServer, TheMonthlyBookAndItsRunningTotalsOverAYear)
{
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        const TKpirMonthCall call = KpirMonthCall(QStringLiteral("STZTMGZM_KPIR2016_narast"), QDate(2024, month, 1));
        const QDate from = QDate::fromString(call.From, Qt::ISODate), to = QDate::fromString(call.To, Qt::ISODate);
        int count = 0;
        auto s = sums(from, to, &count);
        auto rows = KpirMonthRows(ConnectSupport(), call);
        ASSERT_TRUE(rows);
        // A month without documents would pass the comparisons with zeros and prove nothing, so
        // the fixed seed must give documents in all twelve.
        EXPECT_GT(count, 0);
        EXPECT_EQ(rows->RowCount(), count);
        // The book's printed columns differ from the stored ones: col9 is 7 + 8, col15 is 12 + 13
        // + 14, while col10 and col11 take over 10 and 11.
        EXPECT_NEAR(column(*rows, "col9"), s[7] + s[8], 0.005);
        EXPECT_NEAR(column(*rows, "col10"), s[10], 0.005);
        EXPECT_NEAR(column(*rows, "col11"), s[11], 0.005);
        EXPECT_NEAR(column(*rows, "col15"), s[12] + s[13] + s[14], 0.005);
        // The call names no month: it gets the connection alone, so it has to follow KpirMonthRows
        // on the same session.
        auto totals = KpirRunningTotals(ConnectSupport());
        ASSERT_EQ(totals->RowCount(), 3);
        // For January this range runs from 1 January to 31 December of the year before, so it is
        // empty and the sums are 0.
        auto before = sums(QDate(2024, 1, 1), from.addDays(-1));
        auto year = sums(QDate(2024, 1, 1), to);
        // The three rows come in a fixed order: the month, the months before it and the year up to
        // its end. For May these are May, January to April, and January to May. Each row is
        // checked on a different column.
        totals->First();
        EXPECT_NEAR(totals->Value(QStringLiteral("col9")).ToDouble(), s[7] + s[8], 0.005);
        totals->Next();
        EXPECT_NEAR(totals->Value(QStringLiteral("col10")).ToDouble(), before[10], 0.005);
        totals->Next();
        EXPECT_NEAR(totals->Value(QStringLiteral("col15")).ToDouble(), year[12] + year[13] + year[14], 0.005);
    }
    // The KR form: the same rows, no running totals asked.
    auto kr = KpirMonthRows(ConnectSupport(), KpirMonthCall(QStringLiteral("STZTMGZM_KPIR_KR"), QDate(2024, 2, 1)));
    int count = 0;
    (void)sums(QDate(2024, 2, 1), QDate(2024, 2, 29), &count);
    // The row count is compared with the same February documents as in the loop, so the KR form
    // must neither drop nor add an entry.
    EXPECT_EQ(kr->RowCount(), count);
}

// The yearly book from March with the statement in June: ten rows, July to
// December repeating March to June; the year's totals feed the tax.
TEST_F(KpirStatementServer, TheYearlyBookSumsUpToTheStatementMonth)
{
    TKpirYearTotals totals;
    // The arguments are the year, the first month and the statement's month; totals is filled by
    // the call. March to December makes the ten rows.
    auto rows = KpirYearRows(ConnectSupport(), 2024, 3, 6, totals);
    ASSERT_EQ(rows->RowCount(), 10);
    // The sums run from the first month, March, to the end of the given month: for 6 that is 1
    // March to 30 June. They are cumulative, and January and February stay out.
    auto upTo = [this](int Month) { return sums(QDate(2024, 3, 1), QDate(2024, Month, 1).addMonths(1).addDays(-1)); };
    rows->First();
    EXPECT_EQ(rows->Value(QStringLiteral("Miesiac")).ToString(), QStringLiteral("Marzec"));
    EXPECT_NEAR(rows->Value(QStringLiteral("col9")).ToDouble(), upTo(3)[7] + upTo(3)[8], 0.005);
    // Nine steps from the first row reach the tenth, December.
    for (int i = 0; i < 9; ++i)
        rows->Next();
    EXPECT_EQ(rows->Value(QStringLiteral("Miesiac")).ToString(), QStringLiteral("Grudzień"));
    // December comes after the statement's month, so its row must hold the sums as they stood at
    // the end of June.
    auto june = upTo(6);
    EXPECT_NEAR(rows->Value(QStringLiteral("col15")).ToDouble(), june[12] + june[13] + june[14], 0.005);
    // The totals handed on to the tax are those of the statement's month, the same figures as in
    // the last row.
    EXPECT_NEAR(totals.Przychod, june[7] + june[8], 0.005);
    EXPECT_NEAR(totals.Zakupy, june[10], 0.005);
    EXPECT_NEAR(totals.KosztyUboczne, june[11], 0.005);
    EXPECT_NEAR(rows->Value(QStringLiteral("Dochod")).ToDouble(),
                june[7] + june[8] - june[10] - june[11] - june[12] - june[13] - june[14], 0.005);
    // refused() gives the text of the error, so this checks the very message and not just that the
    // call failed.
    EXPECT_EQ(refused([&] { (void)KpirYearRows(ConnectSupport(), 2024, 7, 6, totals); }), KpirMonthsMessage);
}

// Hostile or wrong arguments are refused; a caller's own table of the
// totals' name is replaced; inside an open transaction the same rows.
TEST_F(KpirStatementServer, ArgumentsAndTheCallersSession)
{
    // In order: a quote doubled inside the date, so that the whole text arrives as one argument; a
    // first day after the last; a range over two years; a NULL date; the KR mode with running
    // totals; an unknown variant; an unknown mode.
    for (const char *call : {"CALL fr_zelto_zest('KPIR', '', '', '', '', '2024-02-01'' OR 1=1', '2024-02-29', '', '', '', '', '')",
                             "CALL fr_zelto_zest('KPIR', '', '', '', '', '2024-03-01', '2024-02-29', '', '', '', '', '')",
                             "CALL fr_zelto_zest('KPIR', '', '', '', '', '2023-12-01', '2024-01-31', '', '', '', '', '')",
                             "CALL fr_zelto_zest('KPIR', '', '', '', '', NULL, '2024-01-31', '', '', '', '', '')",
                             "CALL fr_zelto_zest('KR', 'NARAST', '', '', '', '2024-01-01', '2024-01-31', '', '', '', '', '')",
                             "CALL fr_zelto_zest('KPIR', 'X', '', '', '', '2024-01-01', '2024-01-31', '', '', '', '', '')",
                             "CALL fr_zelto_zest('DROP', '', '', '', '', '2024-01-01', '2024-01-31', '', '', '', '', '')"})
        EXPECT_FALSE(refused([&] { station->ExecuteDirect(QString::fromLatin1(call)); }).isEmpty()) << call;
    // The 150 are the seeded rows, with the deleted ones and those of other years.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM opng")), 150) << "nothing written";

    // If the caller's table were read, the month's col9 would show 999999 and there would be a row
    // of period 9. Three rows and May's own sum show that it was replaced.
    station->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE t_kpir_narast (Okres INT, col9 DECIMAL(19,4))"));
    station->ExecuteDirect(QStringLiteral("INSERT INTO t_kpir_narast VALUES (1, 999999), (9, 1)"));
    // Both results are fetched before the rollback, so the calls have to work while the caller's
    // transaction is still open.
    station->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    auto rows = KpirMonthRows(ConnectSupport(), KpirMonthCall(QStringLiteral("STZTMGZM_KPIR2016_narast"), QDate(2024, 5, 1)));
    auto totals = KpirRunningTotals(ConnectSupport());
    station->ExecuteDirect(QStringLiteral("ROLLBACK"));
    int n = 0;
    auto s = sums(QDate(2024, 5, 1), QDate(2024, 5, 31), &n);
    EXPECT_EQ(rows->RowCount(), n);
    ASSERT_EQ(totals->RowCount(), 3);
    totals->First();
    EXPECT_NEAR(totals->Value(QStringLiteral("col9")).ToDouble(), s[7] + s[8], 0.005);
}
