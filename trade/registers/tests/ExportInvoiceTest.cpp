// The export invoice of the register's print menu ("Faktura wewnętrzna
// II"): the document's own currency (not a fixed one), its positions, the
// VAT totals as the server sums them, the amount in words and the issuer;
// a missing template named with its path.

#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/windows/OperacjeFixedPrint.h"
#include "trade/registers/windows/OperacjeReports.h"
#include "trade/registers/windows/R_FV.h"
#include "trade/registers/tests/FixedPrintFixture.h"

#include "mainwin/PlaceDispatcher.h"
#include "report/Report.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Seeds one foreign-currency sale, prints it from the register window and reads the page back as
// text. The rows go in first; then SetUpFixedPrint hooks the print output, so a print becomes a
// PDF whose text and kind the test gets from Texts and Kinds. The stored amounts agree with each
// other: 800 + 200 + 100 is the 1100 net, 46 of VAT makes 1146, and at rate 4 that is 286.50 in
// currency.
class ExportInvoice : public FixedPrintFixture {
protected:
    void SetUp() override
    {
        FixedPrintFixture::SetUp();
        // The document's idnuser 78 leads to this person, expected on the page surname first, as
        // Kos Jan.
        exec("INSERT INTO osoby (GUID, idnuser, Imie1, imiona, Nazwisko) VALUES ('{O1}', 78, 'Jan', 'Jan', 'Kos')");
        exec("INSERT INTO kontrah (GUID, symbol, nazwa, ulica, NazwaMiasta, nip) VALUES "
             "('{K1}', 'K1', 'Omega Inc.', '5th Avenue 1', 'New York', 'US123')");
        // Dated today because the register lists the days around today and Locate must find the
        // row there. The stored currency 840 has to come out as USD.
        exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, kontrGUID, KontrNazwa, datawystaw, "
             "datasprzed, datawplywu, idnuser, waluta, kurs, netto, vat, brutto, nettowal, BruttoWal) VALUES "
             "(1, '{D1}', 1, 0, '{G1}', 'FE/3/2026', '{K1}', 'Omega Inc.', CURDATE(), CURDATE(), CURDATE(), 78, 840, "
             "4, 1100, 46, 1146, 275, 286.5)");
        exec("INSERT INTO oppo (GUID, GUIDNg, idnoper, lp, towrsymb, towrnazwa, jednostka, ilosc, cenanet, wartnet, "
             "wartvat, wartbrt, wartnetWal, wartbrtWal, idnvat, kurs) VALUES "
             "('{P1}', '{D1}', 1, 1, 'A', 'Pompa ciepła', 'szt', 2, 400, 800, 0, 800, 200, 200, 2, 4), "
             "('{P2}', '{D1}', 1, 2, 'B', 'Montaż', 'usł', 1, 200, 200, 46, 246, 50, 61.5, 15, 4), "
             "('{P3}', '{D1}', 1, 3, 'C', 'Zawór', 'szt', 1, 100, 100, 0, 100, 25, 25, 2, 4), "
             "('{P4}', '{D1}', 1, 4, 'D', 'Usunięta', 'szt', 9, 999, 999, 0, 999, 1, 1, 2, 4)");
        // Marked afterwards because the INSERT does not name this column. Counted by mistake, its
        // 999 would turn the 0 % total of 900 into 1899.
        exec("UPDATE oppo SET deleted = 1 WHERE GUID = '{P4}'");
        reg().WriteString(u"O_Pelna_nazwa"_s, u"Tarnik Sp. z o.o."_s, u"Owner"_s);
        reg().WriteString(u"O_Miasto"_s, u"Poznań"_s, u"Owner"_s);
        reg().WriteString(u"O_Telefon"_s, u"61 000 00 00"_s, u"Owner"_s);
        // The name has no %1, so a second print in one test would overwrite the first picture.
        SetUpFixedPrint(u"FakturaEksportowa"_s);
    }
};

TEST_F(ExportInvoice, TheRegistersMenuPreviewsTheInvoiceInItsCurrency)
{
    std::unique_ptr<TFDBCSprzedaz> w = OpenRegister();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"nrdokfin"_s, Variant(u"FE/3/2026"_s)));
    ExecuteOperacjeReport(w.get(), OperacjeReports::FakturaWewnetrzna2, 2);
    // Without a print, value(0) would be an empty text and the checks below would fail without a
    // cause; the message shows what the user was told instead.
    ASSERT_EQ(Texts().size(), 1) << shown().toStdString();
    EXPECT_EQ(Kinds().value(0), 2);
    const QString page = Texts().value(0);
    // The VAT totals as the server sums the stored positions.
    const QString zero = probe(u"SELECT REPLACE(FORMAT(SUM(wartnet), 2, 'en_US'), '.', ',') FROM oppo WHERE "
                               "GUIDNg = '{D1}' AND deleted = 0 AND idnvat = 2"_s);
    // 800 + 100, the live positions with idnvat 2. Below a thousand FORMAT adds no grouping comma,
    // so swapping the point is enough.
    EXPECT_EQ(zero, u"900,00"_s);
    // 146,00 PLN is the tail of the gross 1146,00, so the match does not depend on how thousands
    // are separated.
    for (const QString &part :
         {u"FAKTURA WEWNĘTRZNA nr FE/3/2026"_s, u"Waluta / Currency: USD"_s, u"Omega Inc."_s, u"US123"_s,
          u"Pompa ciepła"_s, u"Tarnik Sp. z o.o."_s, u"61 000 00 00"_s, u"EXW Poznań"_s, u"TRUCK"_s,
          u"w tym stawka 0 %:"_s, zero, u"w tym stawka 23 %:"_s, u"146,00 PLN"_s, u"In currency: 286,50 USD"_s,
          u"jeden tysiąc sto czterdzieści sześć"_s, u"Kos Jan"_s})
        EXPECT_TRUE(page.contains(part)) << part.toStdString() << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains(u"EUR"_s));
    EXPECT_FALSE(page.contains(u"Usunięta"_s)) << "a deleted position is not printed";

    // A template that is not there: named with its path, nothing shown.
    EXPECT_FALSE(TRFV::PrintExportInvoice(u"{D1}"_s, u"brak_szablonu.xml"_s));
    // Still the single print from the menu: the failed call added nothing through the output hook.
    EXPECT_EQ(Texts().size(), 1);
    EXPECT_TRUE(shown().contains(u"brak_szablonu.xml\nnie został znaleziony."_s)) << shown().toStdString();
}

}   // namespace
