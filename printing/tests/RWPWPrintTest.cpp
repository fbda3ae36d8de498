// The RW/PW printout on the real server: the amount in words by kind,
// currency and rate, a deleted document without header values, and the
// trade presenter's road to a PDF read back.

#include "PrintingFixture.h"

#include "printing/presenter/RWPWPrint.h"
#include "printing/presenter/TradePresentRep.h"

#include "text/AmountInWords.h"

#include <QDir>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace {

// Works on two documents of kind 11: {RWPW-1} is live with two positions, {RWPW-2} is marked
// deleted. The shared GUID prefix lets the set-up remove its own rows and leave others alone.
class RWPWPrint : public PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        // Rows of an earlier run may still be in the database, and they would collide with the
        // inserts below or add to the positions.
        exec(u"DELETE FROM opng WHERE GUID LIKE '{RWPW-%'"_s);
        exec(u"DELETE FROM oppo WHERE GUIDNg LIKE '{RWPW-%'"_s);
        exec(u"INSERT INTO operdoc (rodzaj, nazwa, opis) VALUES (11, 'RW', 'Rozchód wewnętrzny') "
             "ON DUPLICATE KEY UPDATE nazwa = 'RW', opis = 'Rozchód wewnętrzny'"_s);
        // The doubled quote is SQL's way to write one, so the stored note is "Na produkcję; ' OR
        // 1=1" and must come out as plain text.
        exec(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, nrdokmag, datawystaw, uwagi, brutto, deleted) VALUES "
             "('{RWPW-1}', 11, '', 'RW/7/2026', '2026-05-04', 'Na produkcję; '' OR 1=1', 123.45, 0), "
             "('{RWPW-2}', 11, 'FV/2/2026', 'RW/8/2026', '2026-05-05', 'Usunięty', 50, 1)"_s);
        // The gross values 123.00 and 0.45 add up to the header's 123.45.
        exec(u"INSERT INTO oppo (GUID, GUIDNg, lp, towrsymb, towrnazwa, jednostka, ilosc, cenanet, wartnet, wartvat, "
             "wartbrt, idnvat, deleted) VALUES ('{RWPW-P1}', '{RWPW-1}', 1, 'MKA-1', 'Mąka żytnia', 'kg', 10, 10.00, "
             "100.00, 23.00, 123.00, 15, 0), ('{RWPW-P2}', '{RWPW-1}', 2, 'DRZ', 'Drożdże', 'kg', 1, 0.37, 0.37, "
             "0.08, 0.45, 15, 0)"_s);
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    // Passed to TRRWPW as the source of the owner's data. It knows the company name and the city
    // and gives an empty string for other names.
    static QString owner(const QString &name)
    {
        if (name == u"V_NazwaFirmy")
            return u"Piekarnia Łan sp. z o.o."_s;
        if (name == u"V_Miasto")
            return u"Gdańsk"_s;
        return QString();
    }
    // Returns "<brak>" when the report does not know the name, which keeps an unassigned value
    // apart from an assigned empty one.
    static QString value(TPresentCore &values, const QString &name)
    {
        Variant v;
        return values.ReportGetValue(name, v) ? VarToStr(v) : u"<brak>"_s;
    }
};

}   // namespace

TEST(RWPWAmount, WordsOfGrossUnlessAForeignExportAtAnotherRate)
{
    struct {
        int kind, currency;
        double rate, netto, brutto;
        double words;
    } const cases[] = {
        {50, 2, 1.0, 10.00, 123.45, 123.45},    // export at rate 1: gross
        {50, 2, 4.30, 10.00, 123.45, 10.00},    // export at another rate: net in the currency
        {50, 0, 4.30, 10.00, 123.45, 123.45},   // no currency: gross
        {11, 2, 4.30, 10.00, 123.45, 123.45},   // not an export: gross
        {11, 0, 1.0, 0, -80.10, 80.10},         // the amount without its sign
    };
    // The expected text comes from the same converter, so the loop checks which amount is chosen
    // and that its sign is dropped. In the second case net 10.00 is expected although gross is
    // 123.45.
    for (const auto &c : cases)
        EXPECT_EQ(TRRWPW::AmountText(c.kind, c.currency, c.rate, c.netto, c.brutto),
                  AmountInWords(u" zł."_s, 0, Currency::FromDouble(c.words)).trimmed())
            << c.kind << " " << c.currency << " " << c.rate;
    // Ties the result to literal words, independent of the converter call above.
    EXPECT_TRUE(TRRWPW::AmountText(50, 2, 1.0, 10, 123.45).contains(u"sto dwadzieścia trzy"_s));
}

TEST_F(RWPWPrint, ADocumentsValuesAndADeletedOnesEmptyHeader)
{
    TRRWPW print(*work, &RWPWPrint::owner);
    print.Open(u"{RWPW-1}"_s);
    EXPECT_EQ(print.Header()->RowCount(), 1);
    EXPECT_EQ(print.Positions()->RowCount(), 2);
    EXPECT_EQ(value(print.Values(), u"RodzajDokumentu"_s), u"RW - Rozchód wewnętrzny"_s);
    // The city comes from the owner callback and the date from the document's row.
    EXPECT_EQ(value(print.Values(), u"MiejsceiDataWystawienia"_s), u"Gdańsk,  2026-05-04"_s);
    EXPECT_EQ(value(print.Values(), u"Uwagi1"_s), u"Na produkcję; ' OR 1=1"_s);
    EXPECT_EQ(value(print.Values(), u"Dotyczy"_s), u"<brak>"_s);   // no number: left unassigned
    EXPECT_EQ(value(print.Values(), u"Wartosc"_s), u"123,45 PLN"_s);
    EXPECT_EQ(value(print.Values(), u"NazwaFirmy"_s), u"Piekarnia Łan sp. z o.o."_s);
    // The values can be read after Open, but the pages are there only after Prepare.
    print.Prepare();
    ASSERT_EQ(print.Report().PageCount(), 1);
    const QString page = print.Report().PageTexts(0).join(u'\n');
    EXPECT_TRUE(page.contains(u"nr RW/7/2026"_s)) << page.toStdString();
    EXPECT_TRUE(page.contains(u"Drożdże"_s)) << page.toStdString();

    // The row of {RWPW-2} exists, but being deleted it gives an empty header. The report still
    // makes its one page, without the document's number.
    TRRWPW deleted(*work, &RWPWPrint::owner);
    deleted.Open(u"{RWPW-2}"_s);
    EXPECT_EQ(deleted.Header()->RowCount(), 0);
    for (const char *name : {"MiejsceiDataWystawienia", "Uwagi1", "Dotyczy", "Wartosc", "Slownie"})
        EXPECT_EQ(value(deleted.Values(), QString::fromLatin1(name)), u"<brak>"_s) << name;
    deleted.Prepare();
    ASSERT_EQ(deleted.Report().PageCount(), 1);
    EXPECT_FALSE(deleted.Report().PageTexts(0).join(u'\n').contains(u"RW/8/2026"_s));
    // A missing template leaves the report without pages.
    TRRWPW missing(*work, &RWPWPrint::owner);
    // The document opens normally here, so the missing pages come from the template path alone.
    missing.Open(u"{RWPW-1}"_s);
    missing.Prepare(folder.filePath(u"brak.fr3"_s));
    EXPECT_EQ(missing.Report().PageCount(), 0);
}

TEST_F(RWPWPrint, TheTradePresenterWritesThePrintout)
{
    TRSTZTMGPresentRep presenter;
    const QString out = folder.filePath(u"pdf"_s);
    QDir().mkpath(out);
    ASSERT_TRUE(presenter.PresentForGUID(RWPWScenario, u"{RWPW-1}"_s, pmPDF, Variant(), Variant(),
                                         u"PrintMode=PDF;OutputPath=%1"_s.arg(out)))
        << services.Screen->Calls.join(u'\n').toStdString();
    const QString pdf = out + u"/RW_PW.pdf"_s;
    // Reading the text back from the file checks the whole way from the scenario to the PDF, and
    // not just the prepared report.
    const QString text = pdfText(pdf);
    for (const QString &part : {u"RW - Rozchód wewnętrzny"_s, u"nr RW/7/2026"_s, u"Mąka żytnia"_s,
                                u"Wartość: 123,45 PLN"_s, u"sto dwadzieścia trzy"_s})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    // Only draws a picture for the build's artifacts. Its exit code is ignored, so a failed
    // drawing does not fail the test.
    QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"60"_s, u"-singlefile"_s, pdf,
                                      QStringLiteral(TARNIK_ARTIFACTS_DIR) + u"/rwpw_print"_s});
}
