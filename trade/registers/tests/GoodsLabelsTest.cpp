// The goods labels of the register's print menu ("Wydruk nalepek"): one
// label per position of the current document, with the gross price of the
// price class the settings name, the prices per kilogram and per auxiliary
// unit where the goods make them, the composition's last part, the
// packages and the expiry date; a document without positions is told and
// prints nothing.

#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/windows/OperacjeFixedPrintNalepki.h"
#include "trade/registers/windows/OperacjeReports.h"
#include "trade/registers/tests/FixedPrintFixture.h"

#include "shells/PersistentDataSetBrowseShell.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

class GoodsLabels : public FixedPrintFixture {
protected:
    void SetUp() override
    {
        FixedPrintFixture::SetUp();
        exec("DELETE FROM Jednostki WHERE idn IN (901, 902)");
        exec("INSERT INTO Jednostki (idn, Nazwa) VALUES (901, 'szt'), (902, 'karton')");
        // Twelve pieces make a carton; a piece weighs a quarter kilogram.
        exec("INSERT INTO TowrNg (GUID, symbol, nazwa, jednostka, jednostka_pom, przelicznik_l, przelicznik_m, waga, "
             "sklad) VALUES ('{T1}', 'CIA', 'Ciastka owsiane', 901, 902, 1, 12, 0.25, "
             "'skład dawny|mąka owsiana, cukier, masło'), ('{T2}', 'WOD', 'Woda źródlana', 901, 0, 1, 1, 0, NULL)");
        exec("DELETE FROM cennik WHERE idntowr IN ('{T1}', '{T2}')");
        exec("INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena, cenabrt) VALUES "
             "('{T1}', 0, 1, 0, 2.44, 3.00), ('{T1}', 0, 2, 0, 2.03, 2.50), ('{T1}', 1, 2, 0, 1.00, 1.23), "
             "('{T1}', 0, 2, 1, 9.00, 9.00)");
        exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, nrdokmag, datawystaw, datasprzed, "
             "datawplywu) VALUES (1, '{D1}', 12, 2, '{G1}', 'PZ/7/2026', '', CURDATE(), CURDATE(), CURDATE()), "
             "(2, '{D2}', 12, 2, '{G1}', 'PZ/8/2026', '', CURDATE(), CURDATE(), CURDATE())");
        exec("INSERT INTO oppo (GUID, GUIDNg, idnoper, lp, idntowr, towrsymb, towrnazwa, jednostka, ilosc, "
             "ilewopakowaniu, termin_waznosci, deleted) VALUES "
             "('{P1}', '{D1}', 1, 1, '{T1}', 'CIA', 'Ciastka owsiane 250 g', 'szt', 25, 12, '2027-03-31', 0), "
             "('{P2}', '{D1}', 1, 2, '{T2}', 'WOD', 'Woda źródlana 1,5 l', 'szt', 6, 0, NULL, 0), "
             "('{P3}', '{D1}', 1, 3, '{T2}', 'WOD', 'Woda usunięta', 'szt', 9, 0, NULL, 1)");
        SetUpFixedPrint(u"nalepki-towarowe-%1"_s);
    }
};

TEST_F(GoodsLabels, EachPositionsLabelWithThePriceClassOfTheSettings)
{
    reg().WriteIntegerForYear(0, u"Domyslna_klasa_cen"_s, 2, u"OPNGINFOPATH"_s);
    std::unique_ptr<TFDBCSprzedaz> w = OpenRegister();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"nrdokfin"_s, Variant(u"PZ/7/2026"_s)));
    ExecuteOperacjeReport(w.get(), OperacjeReports::Nalepki, 2);
    ASSERT_EQ(Texts().size(), 1) << shown().toStdString();
    EXPECT_EQ(Kinds().value(0), 2);
    const QString page = Texts().value(0);
    // The position's own name, class 2's gross selling price in złoty (not
    // the purchase price nor another currency's), 2,50 over 0,25 kg and
    // twelve pieces to the carton; the composition's last part only.
    for (const QString &part : {u"Ciastka owsiane 250 g"_s, u"Symbol: CIA"_s, u"2,50 zł"_s, u"za 1 szt"_s,
                                u"za 1 kg: 10,00 zł"_s, u"za 1 karton: 30,00 zł"_s,
                                u"Skład: mąka owsiana, cukier, masło"_s, u"Opakowań: 3"_s, u"Ilość: 25"_s,
                                u"Termin ważności: 2027-03-31"_s, QDate::currentDate().toString(u"yyyy-MM-dd"_s), u"Woda źródlana 1,5 l"_s,
                                u"brak ceny"_s})
        EXPECT_TRUE(page.contains(part)) << part.toStdString() << "\n" << page.toStdString();
    for (const QString &absent : {u"usunięta"_s, u"dawny"_s, u"1,23"_s, u"9,00"_s, u"3,00 zł"_s})
        EXPECT_FALSE(page.contains(absent)) << absent.toStdString();
    // The water has no weight, no auxiliary unit and no package size: no
    // such lines on its label (one of each, the biscuits').
    EXPECT_EQ(page.count(u"za 1 kg"_s), 1);
    EXPECT_EQ(page.count(u"Opakowań"_s), 1);
    EXPECT_LT(page.indexOf(u"Ciastka"_s), page.indexOf(u"Woda"_s));

    // Unset, the class is 1.
    reg().WriteIntegerForYear(0, u"Domyslna_klasa_cen"_s, 0, u"OPNGINFOPATH"_s);
    ExecuteOperacjeReport(w.get(), OperacjeReports::Nalepki, 1);
    ASSERT_EQ(Texts().size(), 2) << shown().toStdString();
    EXPECT_EQ(Kinds().value(1), 1);
    EXPECT_TRUE(Texts().value(1).contains(u"3,00 zł"_s)) << Texts().value(1).toStdString();
}

TEST_F(GoodsLabels, ADocumentWithoutPositionsIsToldAndPrintsNothing)
{
    std::unique_ptr<TFDBCSprzedaz> w = OpenRegister();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"nrdokfin"_s, Variant(u"PZ/8/2026"_s)));
    ExecuteOperacjeReport(w.get(), OperacjeReports::Nalepki, 1);
    EXPECT_TRUE(Texts().isEmpty());
    EXPECT_EQ(shownCount(TRNalepkiTowarowe::NoPositions), 1) << shown().toStdString();
}

}   // namespace
