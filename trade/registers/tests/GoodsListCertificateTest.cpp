// The goods-list certificate of a document from the register's print menu:
// the delivered texts with the document's values in their macros, the
// equipment's categories summed by the server (other goods, services of no
// category and deleted positions left out), the next inspection a year or,
// when the user says so, half a year on; other kinds of documents refused.

#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/windows/OperacjeFixedPrint.h"
#include "trade/registers/windows/OperacjeReports.h"
#include "trade/registers/windows/W_RTFTowrList.h"
#include "trade/registers/tests/FixedPrintFixture.h"

#include "mainwin/PlaceDispatcher.h"
#include "report/Report.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

TEST(GoodsListCertificateRules, NextInspectionAndTheLines)
{
    struct Case {
        QDate Issued;
        bool HalfYear;
        QDate Next;
    } cases[] = {
        {QDate(2026, 3, 5), false, QDate(2027, 3, 5)},
        {QDate(2024, 12, 31), false, QDate(2025, 12, 31)},   // a leap year: still December
        {QDate(2026, 3, 5), true, QDate(2026, 9, 5)},
        {QDate(2024, 8, 31), true, QDate(2025, 2, 28)},
        {QDate(), true, QDate()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TWRTFTowrList::NextInspection(c.Issued, c.HalfYear), c.Next) << c.Issued.toString().toStdString();
    EXPECT_EQ(TWRTFTowrList::CategoryLines({{u"AW"_s, 1}, {u"XX"_s, 4}, {u"GP"_s, 2.5}}),
              (QStringList{u"Agregaty płynowe (AW) . . . . . szt.: 1"_s, u"Gaśnice proszkowe (GP). . . . . szt.: 2.5"_s}));
}

class GoodsListCertificate : public FixedPrintFixture {
protected:
    void SetUp() override
    {
        FixedPrintFixture::SetUp();
        exec("INSERT INTO TowrNg (GUID, symbol, nazwa, kategoria) VALUES ('{GP}', 'GP6', 'Gaśnica GP-6', 'GP'), "
             "('{AW}', 'AW25', 'Agregat AW-25', 'AW'), ('{XX}', 'W', 'Wąż', 'XX')");
        exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, kontrGUID, KontrNazwa, datawystaw, "
             "datasprzed, datawplywu) VALUES "
             "(1, '{D1}', 1, 0, '{G1}', 'FV/9/2026', '', 'Hotel \"Pod Lipą\" {S.A.}', CURDATE(), '2026-03-05', "
             "CURDATE()), "
             "(2, '{D2}', 5, 0, '{G1}', 'ZW/2/2026', '', 'x', CURDATE(), '2026-03-05', CURDATE()), "
             "(3, '{D3}', 1, 0, '{G1}', 'FV/10/2026', '', 'Bez sprzętu', CURDATE(), '2026-03-05', CURDATE())");
        exec("INSERT INTO oppo (GUID, GUIDNg, idnoper, lp, IdnTowr, towrnazwa, jednostka, ilosc, deleted) VALUES "
             "('{P1}', '{D1}', 1, 1, '{GP}', 'Gaśnica GP-6', 'szt', 2, 0), "
             "('{P2}', '{D1}', 1, 2, '{AW}', 'Agregat AW-25', 'szt', 1, 0), "
             "('{P3}', '{D1}', 1, 3, '{GP}', 'Gaśnica GP-6', 'szt', 3, 0), "
             "('{P4}', '{D1}', 1, 4, '{XX}', 'Wąż', 'szt', 7, 0), "
             "('{P5}', '{D1}', 1, 5, '{GP}', 'Gaśnica GP-6', 'szt', 100, 1), "
             "('{P6}', '{D3}', 3, 1, '{XX}', 'Wąż', 'szt', 1, 0)");
        reg().WriteString(u"O_Miasto"_s, u"Poznań"_s, u"Owner"_s);
        SetUpFixedPrint(u"Certyfikat%1"_s);
    }
};

TEST_F(GoodsListCertificate, TheRegistersMenuPrintsTheCertificate)
{
    std::unique_ptr<TFDBCSprzedaz> w = OpenRegister();
    ASSERT_NE(w, nullptr);
    TDataSet *rows = w->Shell()->GetDataSet();
    // The register shows the days around today; the certificate reads its
    // document from the server, dated in the past once it is current.
    auto dated = [this](const char *Guid) {
        exec(u"UPDATE opng SET datawystaw = '2026-03-05' WHERE GUID = '%1'"_s.arg(QString::fromLatin1(Guid)));
    };

    // Half a year on: the user says so.
    services.Screen->Answers = {true};
    ASSERT_TRUE(rows->Locate(u"nrdokfin"_s, Variant(u"FV/9/2026"_s)));
    dated("{D1}");
    ExecuteOperacjeReport(w.get(), OperacjeReports::Certyfikat, 2);
    ASSERT_EQ(Texts().size(), 1) << shown().toStdString();
    EXPECT_EQ(Kinds().value(0), 2);
    const QString page = Texts().value(0);
    EXPECT_TRUE(shown().contains(TWRTFTowrList::HalfYearQuestion)) << shown().toStdString();
    for (const QString &part : {u"Poznań, 2026-03-05"_s, u"CERTYFIKAT KONTROLI"_s, u"Hotel \"Pod Lipą\" {S.A.}"_s,
                                u"Data kontroli:"_s, u"03.2026 r."_s, u"09.2026 r."_s, u"przeciwpożarowego"_s})
        EXPECT_TRUE(page.contains(part)) << part.toStdString() << "\n" << page.toStdString();
    // The server's sums by category, in the categories' order; the hose
    // and the deleted position are not listed.
    const qsizetype aw = page.indexOf(u"Agregaty płynowe (AW) . . . . . szt.: 1"_s);
    const qsizetype gp = page.indexOf(u"Gaśnice proszkowe (GP). . . . . szt.: 5"_s);
    EXPECT_TRUE(aw >= 0 && gp > aw) << page.toStdString();
    EXPECT_FALSE(page.contains(u"105"_s));
    EXPECT_FALSE(page.contains(u"%%"_s)) << "every macro filled";
    // The texts keep their formatting: the title and the name are bold.
    QProcess fonts;
    fonts.start(u"pdffonts"_s, {dir.filePath(u"druk0.pdf"_s)});
    fonts.waitForFinished(60000);
    EXPECT_TRUE(QString::fromUtf8(fonts.readAllStandardOutput()).contains(u"Bold"_s));

    // A year on; a document without equipment prints with an empty list.
    services.Screen->Answers = {false};
    ASSERT_TRUE(rows->Locate(u"nrdokfin"_s, Variant(u"FV/10/2026"_s)));
    dated("{D3}");
    ExecuteOperacjeReport(w.get(), OperacjeReports::Certyfikat, 1);
    ASSERT_EQ(Texts().size(), 2) << shown().toStdString();
    EXPECT_EQ(Kinds().value(1), 1);
    EXPECT_TRUE(Texts().value(1).contains(u"03.2027 r."_s)) << Texts().value(1).toStdString();
    EXPECT_FALSE(Texts().value(1).contains(u"szt.:"_s));

    // Another kind of document: refused, nothing printed.
    ASSERT_TRUE(rows->Locate(u"nrdokfin"_s, Variant(u"ZW/2/2026"_s)));
    ExecuteOperacjeReport(w.get(), OperacjeReports::Certyfikat, 1);
    EXPECT_EQ(Texts().size(), 2);
    EXPECT_TRUE(shown().contains(TWRTFTowrList::WrongKind)) << shown().toStdString();
}

}   // namespace
