// The revenue and expense book printed by the trade presenter: the month's
// book and the yearly statement with its income tax, read back from the
// written PDF and compared with figures the test computes from the stored
// documents over generated months.

#include "printing/tests/PrintingFixture.h"

#include "printing/presenter/TradePresentRep.h"

#include "core/DateTime.h"
#include "db/SqlResult.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// Each test writes documents to opng, queues the answers on services.Screen, prints a scenario to
// PDF and searches the text for sums that stored() computes with its own SQL. The expected figures
// therefore do not come from the statement under test.
class KpirPrint : public PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        // The session's user is put in the group ALL and no other, so rows left in grupy_osob by
        // another test cannot change what this one may see.
        LogProgramSession(u"E"_s, u"ewa"_s);
        const QString auth = u"`%1_auth`"_s.arg(Db().Name());
        conn->ExecuteDirect(u"DELETE FROM %1.grupy_osob WHERE osobaGUID = 'E'"_s.arg(auth));
        conn->ExecuteDirect(u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('E', 'ALL')"_s.arg(auth));
        // The doubled backslash reaches SQL as \_, which LIKE takes as a plain underscore and not
        // as a wildcard for one character.
        auto seeded = conn->ExecuteQuery(u"SELECT COUNT(*) FROM rep_sekcje WHERE scenario LIKE 'STZTMGZM\\_KPIR%'"_s);
        ASSERT_EQ(seeded->Value(0, 0).ToInt(), 2) << "the book's scenarios are seeded";
        // A fixed address keeps the run independent of the machine's network card. The hook
        // belongs to the class and not to this presenter, so it stays replaced after the test.
        TRPresentRepPersist::StationMacAddress() = [] { return u"AA:BB:CC:00:01:91"_s; };
        presenter.Collector.ShowProgress = false;
        // The report forms come from the source tree, so the tests print the forms as they stand
        // there and not an older stored copy.
        for (const QString &name : {u"R_KPIR.xml"_s, u"R_KPIR_Roczne.xml"_s}) {
            QFile f(QStringLiteral(TARNIK_REPORTS_DIR) + u'/' + name);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            put(u"Reports"_s, name, f.readAll());
        }
        // The table is emptied first, because the expected sums are taken over the whole of opng.
        // {KP-0} is the document print() hands to the presenter; it is inserted without a book
        // column, a datawplywu or an amount.
        conn->ExecuteDirect(u"DELETE FROM opng"_s);
        conn->ExecuteDirect(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw) VALUES ('{KP-0}', 1, 'FV/0/2024', "
                            "'2024-01-02')"_s);
    }
    // Generated documents of a month: a random column of the book (or none)
    // and amounts; the seed varies the month.
    void generate(int Year, int Month, quint32 Seed)
    {
        // A fixed seed gives the same documents on each run. The draws share one generator, so
        // adding or moving a draw changes the values after it. The seed is also part of the GUID,
        // which keeps two calls for one month apart if their seeds differ.
        QRandomGenerator rnd(Seed);
        const int columns[] = {0, 7, 8, 10, 11, 12, 13, 14};
        for (int i = 0; i < 12; ++i) {
            // bounded(n) gives 0 to n - 1, so adding 1 covers the month from its first day to its
            // last.
            const QDate day(Year, Month, 1 + int(rnd.bounded(QDate(Year, Month, 1).daysInMonth())));
            // Amounts run from 0.00 to 19999.99, and about one row in three also gets a
            // bezodliczen of up to 49.99. Row 5 is the deleted one; its number FV/5/ is what the
            // month test looks for in vain. Each arg() fills the lowest marker left, so the calls
            // must keep the order %1 to %8.
            conn->ExecuteDirect(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawplywu, kolumnaKPR, KontrNazwa, netto, "
                                "bezodliczen, deleted) VALUES ('{KP-%1-%2-%3}', 1, 'FV/%3/%2', '%4', %5, 'Kontrahent %3', "
                                "%6, %7, %8)"_s.arg(Seed)
                                    .arg(Month)
                                    .arg(i)
                                    .arg(day.toString(Qt::ISODate))
                                    .arg(columns[rnd.bounded(8)])
                                    .arg(rnd.bounded(2000000) / 100.0, 0, 'f', 2)
                                    .arg(rnd.bounded(3) == 0 ? rnd.bounded(5000) / 100.0 : 0.0, 0, 'f', 2)
                                    .arg(i == 5 ? 1 : 0));
        }
    }
    // The stored documents' sums by the book's column between two days.
    std::map<int, double> stored(const QDate &From, const QDate &To)
    {
        // Deleted documents and those of column 0 are left out, and both days belong to the range.
        // The amount of a document is the sum of four fields, not netto alone.
        auto r = conn->ExecuteQuery(u"SELECT kolumnaKPR, SUM(netto + bezodliczen + vat_bez_odliczenia_paliwo + "
                                    "vat_bez_odliczenia_pojazd) FROM opng WHERE deleted = 0 AND kolumnaKPR <> 0 AND "
                                    "datawplywu BETWEEN '%1' AND '%2' GROUP BY kolumnaKPR"_s.arg(From.toString(Qt::ISODate),
                                                                                                 To.toString(Qt::ISODate)));
        std::map<int, double> s;
        // A column without documents gets no entry; the callers read it with operator[], which
        // gives 0.
        for (int i = 0; i < r->RowCount(); ++i)
            s[r->Value(i, 0).ToInt()] = r->Value(i, 1).ToDouble();
        return s;
    }
    QString print(const QString &Scenario, bool *Ok)
    {
        // Each run writes to a folder of its own, so the file found there can only be from this
        // run.
        const QString out = folder.filePath(u"pdf%1"_s.arg(++runs));
        QDir().mkpath(out);
        *Ok = presenter.PresentForGUID(Scenario, u"{KP-0}"_s, pmPDF, Variant(), Variant(),
                                       u"PrintMode=PDF;OutputPath=%1"_s.arg(out));
        // Exactly one file counts as a print. A refused run leaves none and gives an empty text
        // and an empty lastPdf, which the refusal check of the yearly test relies on.
        const QStringList files = QDir(out).entryList(QDir::Files);
        lastPdf = files.size() == 1 ? out + u'/' + files.front() : QString();
        // Line breaks and runs of spaces become single spaces, so a label and its amount can be
        // sought as one string even where the PDF's text breaks between them.
        return files.size() == 1 ? pdfText(lastPdf).replace(u'\n', u' ').simplified() : QString();
    }
    // The amounts sought are formatted by the program's own KpirAmountText, so a fault in their
    // form would not show here; the test PrintedAmounts checks that form against literal texts.
    static QString amount(double Value) { return KpirAmountText(Value); }

    TRSTZTMGPresentRep presenter;
    QString lastPdf;
    int runs = 0;
};

}   // namespace

// Three generated months: the printed month's sums of every column equal
// the stored documents' sums; February of a leap year reaches the 29th.
TEST_F(KpirPrint, TheMonthsBookPrintsTheStoredSums)
{
    const std::pair<int, int> months[] = {{2024, 2}, {2024, 7}, {2023, 11}};
    quint32 seed = 1;
    for (const auto &[year, month] : months)
        generate(year, month, seed++);
    // Two documents at the edge of February: 0.29 on the 29th must be counted, and the 1000000 of
    // 1 March would plainly spoil the sums if the range ran a day too far.
    conn->ExecuteDirect(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawplywu, kolumnaKPR, netto) VALUES "
                        "('{KP-29}', 1, 'FV/29/LUTY', '2024-02-29', 7, 0.29), ('{KP-MAR}', 1, 'FV/1/MARZEC', "
                        "'2024-03-01', 7, 1000000)"_s);
    for (const auto &[year, month] : months) {
        SCOPED_TRACE(month);
        // The last day is found as the day before the next month's first: 2024-03-01 less a day is
        // 2024-02-29.
        const QDate from(year, month, 1), to = from.addMonths(1).addDays(-1);
        // The answer has to be queued before print() asks for it. The 15th shows that a day inside
        // the month selects the whole month.
        services.Screen->Values.push_back(Variant(QDateToDateTime(QDate(year, month, 15))));
        bool ok = false;
        const QString text = print(u"STZTMGZM_KPIR_KR"_s, &ok);
        ASSERT_TRUE(ok) << services.Screen->Calls.join(u'\n').toStdString();
        auto s = stored(from, to);
        EXPECT_TRUE(text.contains(u"Miesiąc: "_s + from.toString(u"yyyy-MM"_s))) << text.toStdString();
        const QString sums = text.mid(text.indexOf(u"Razem w miesiącu:"_s));
        // The book also prints joint sums: columns 7 and 8 together as income, and 12, 13 and 14
        // together as expenses.
        for (const double v : {s[7], s[8], s[7] + s[8], s[10], s[11], s[12], s[13], s[14], s[12] + s[13] + s[14]})
            EXPECT_TRUE(sums.contains(amount(v))) << amount(v).toStdString() << "\n" << sums.toStdString();
        // One comparison checks both ways: the document of the 29th must be in February's book and
        // absent from the other two.
        EXPECT_EQ(text.contains(u"FV/29/LUTY"_s), month == 2);
        EXPECT_FALSE(text.contains(u"FV/1/MARZEC"_s));
        EXPECT_FALSE(text.contains(u"FV/5/"_s)) << "a deleted document";
    }
    QDir().mkpath(QStringLiteral(TARNIK_ARTIFACTS_DIR));
    // A picture of the first page for a person to look at, here of November 2023, the loop's last
    // run. The exit code is ignored, so the test does not need pdftoppm to pass.
    QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"70"_s, u"-f"_s, u"1"_s, u"-singlefile"_s, lastPdf,
                                      QStringLiteral(TARNIK_ARTIFACTS_DIR) + u"/ksiega-miesiac"_s});
    // A month without documents: announced, and printed with sums of 0.
    services.Screen->Calls.clear();
    // The calls recorded so far were cleared just before, so the message found below belongs to
    // this run.
    services.Screen->Values.push_back(Variant(QDateToDateTime(QDate(2022, 1, 10))));
    bool ok = false;
    const QString empty = print(u"STZTMGZM_KPIR_KR"_s, &ok);
    EXPECT_TRUE(ok) << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_TRUE(empty.contains(u"Razem w miesiącu: 0,00 0,00"_s)) << empty.toStdString();
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(u"Brak danych do wydruku."_s));
}

// The yearly statement from January with the statement in July: the year's
// income tax printed from the stored documents' totals; a first month after
// the statement's is refused.
TEST_F(KpirPrint, TheYearlyStatementPrintsTheIncomeTax)
{
    // March and June fall before the statement's end of July. September falls after it, so its
    // documents must not reach the tax.
    generate(2024, 3, 11);
    generate(2024, 6, 12);
    generate(2024, 9, 13);
    // A large income in column 8 outweighs the random expenses, so that there is a tax to print;
    // the check that Podatek is above 0 guards this if the seeds or amounts change.
    conn->ExecuteDirect(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawplywu, kolumnaKPR, netto) VALUES "
                        "('{KP-USL}', 1, 'FV/U/2024', '2024-04-30', 8, 400000)"_s);
    RegKelt()->WriteFloatForYear(2024, u"I_prog_podatkowy"_s, 120000, u"Welmar\\Progi_podatkowe_stawki_ZUS"_s);
    RegKelt()->WriteFloatForYear(2024, u"Procent_podatku_po_I_progu"_s, 32, u"Welmar\\Progi_podatkowe_stawki_ZUS"_s);
    RegKelt()->WriteFloatForYear(2024, u"II_prog_podatkowy"_s, 10000000, u"Welmar\\Progi_podatkowe_stawki_ZUS"_s);
    // The answers are taken in the order queued: first the statement's date, then the first month.
    services.Screen->Values.push_back(Variant(QDateToDateTime(QDate(2024, 7, 31))));
    services.Screen->Values.push_back(Variant(1));
    bool ok = false;
    const QString text = print(u"STZTMGZM_KPIR_ROCZNE"_s, &ok);
    ASSERT_TRUE(ok) << services.Screen->Calls.join(u'\n').toStdString();
    auto s = stored(QDate(2024, 1, 1), QDate(2024, 7, 31));
    TKpirYearTotals t{s[7] + s[8], s[10], s[11], s[12] + s[13] + s[14]};
    TIncomeTaxSettings settings;
    settings.ProgI = 120000;
    settings.PoIProgu = 32;
    settings.ProgII = 10000000;
    // The empty year values mean no inventories, deductions or reliefs, so the base follows from
    // the stored documents alone.
    const TKpirIncomeTax tax = CalcYearlyIncomeTax(t, {}, settings);
    // The search starts at the tax calculation, since the same amounts may also stand in the
    // monthly table before it.
    const QString part = text.mid(text.indexOf(u"Obliczenie podatku"_s));
    for (const auto &[label, value] :
         {std::pair{u"Przychód"_s, t.Przychod}, {u"Zakup towarów i materiałów"_s, t.Zakupy},
          {u"Razem wydatki"_s, t.RazemWydatki}, {u"Dochód podlegający opodatkowaniu"_s, tax.DochodPodlegaOpodat},
          {u"Podatek dochodowy"_s, tax.Podatek}, {u"Podatek należny"_s, tax.PodatekLast}})
        EXPECT_TRUE(part.contains(label + u' ' + amount(value))) << label.toStdString() << " " << amount(value).toStdString()
                                                               << "\n" << part.toStdString();
    EXPECT_GT(tax.Podatek, 0.0) << "the generated year makes a profit";
    // The table runs to December although the statement is of July.
    EXPECT_TRUE(text.contains(u"Grudzień"_s));
    QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"70"_s, u"-f"_s, u"1"_s, u"-singlefile"_s, lastPdf,
                                      QStringLiteral(TARNIK_ARTIFACTS_DIR) + u"/ksiega-rok"_s});

    // June as the first month with a statement of May: no file is written, and ok, left true by
    // the first print, has to turn false.
    services.Screen->Values.push_back(Variant(QDateToDateTime(QDate(2024, 5, 31))));
    services.Screen->Values.push_back(Variant(6));
    EXPECT_TRUE(print(u"STZTMGZM_KPIR_ROCZNE"_s, &ok).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(KpirMonthsMessage));
}
