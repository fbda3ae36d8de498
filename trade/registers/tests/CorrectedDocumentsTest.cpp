// The choice of the corrected document against the server's documents:
// which kinds each correction lists, a year's archive table, and the
// answer of "Bez wskazywania dokumentu".

#include "trade/registers/CorrectedDocuments.h"
#include "trade/registers/windows/F_KorektaLataOpng.h"

#include "trade/documents/OperKinds.h"
#include "trade/documents/tests/DocumentFixture.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "ui/Button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace {

// Checks the list of correctable documents at two levels: LoadCorrectedDocuments called directly,
// with the kinds it returns compared as text, and the dialog TFKorektaLataOpng opened through the
// two Choose functions and answered by a callback. SetUp stores one document of each of nine kinds
// for counterparty {K} and one for another counterparty. The year tests build their own opng2019
// out of these rows, so they depend on that seeding.
class CorrectedDocuments : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        ResetOperKinds();
        // The archive is an ordinary table and outlives the connection. It is dropped here as well
        // as in TearDown, as a leftover from an interrupted run would make CREATE TABLE fail.
        exec("DROP TABLE IF EXISTS opng2019");
        exec("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{K}', 'ODB', 'Odbiorca Sp. z o.o.')");
        // Numbers follow the order of the list: kind 1 becomes {D1}, kind 5 becomes {D2}, the GUID
        // expected from the dialog below. Reordering the kinds changes these GUIDs.
        int idn = 1;
        for (int kind : {1, 5, 6, 23, 24, 75, 81, 62, 10})
            document(idn++, kind, "{K}");
        // A second document of kind 5, for another counterparty: correction kind 7 must still list
        // a single "5".
        document(idn++, 5, "{INNY}");
        exec("UPDATE opng SET deleted = 1 WHERE idn = 99");
    }
    void TearDown() override
    {
        exec("DROP TABLE IF EXISTS opng2019");
        ResetOperKinds();
        DocumentController::TearDown();
    }
    // The group is derived from the kind, so the row fits the filter by group. The day is 10 +
    // idn, so idn 2 gives 2026-03-12, and idn must stay at 21 or below for a valid date in March.
    void document(int idn, int kind, const char *kontr)
    {
        exec(u"INSERT INTO opng SET GUID = '{D%1}', idn = %1, rodzaj = %2, grupaoper = %3, kontrGUID = '%4', "
             u"nrdokfin = 'N%1', datawystaw = '2026-03-%5'"_s.arg(idn)
                 .arg(kind)
                 .arg(GrupaOfRodzaj(kind))
                 .arg(QString::fromLatin1(kontr))
                 .arg(10 + idn));
    }
    // Sorts as numbers before joining, so 5 comes before 10 and the row order does not matter.
    // Repeated kinds stay repeated, and a null list reads the same as an empty one.
    static QString kinds(TClientDataSet *rows)
    {
        QList<int> out;
        if (rows)
            for (rows->First(); !rows->Eof(); rows->Next())
                out << rows->FieldByName(u"rodzaj"_s)->AsInteger();
        std::sort(out.begin(), out.end());
        QStringList text;
        for (int k : out)
            text << QString::number(k);
        return text.join(u',');
    }
};

}   // namespace

TEST_F(CorrectedDocuments, EachCorrectionKindListsTheKindsItCorrects)
{
    struct Case {
        int kind;
        const char *listed;
    } cases[] = {{7, "5"}, {8, "6"}, {25, "23,24,75"}, {26, "23,24,75"}, {78, "23,24,75"}, {86, "62,81"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        auto rows = LoadCorrectedDocuments(true, 0, c.kind, u"{K}"_s);
        EXPECT_EQ(kinds(rows.get()), QString::fromLatin1(c.listed));
    }
    // A kind that narrows nothing lists the sales and purchase groups'
    // documents of the counterparty (never a warehouse document).
    const QString all = kinds(LoadCorrectedDocuments(true, 0, 3, u"{K}"_s).get());
    // Split first, so that a whole number is compared; a plain text search for "1" would also hit
    // "10".
    EXPECT_FALSE(all.split(u',').contains(u"10"_s)) << all.toStdString();
    EXPECT_TRUE(all.split(u',').contains(u"1"_s)) << all.toStdString();
    // A typed counterparty key is a value only.
    EXPECT_EQ(kinds(LoadCorrectedDocuments(true, 0, 7, u"{K}' OR '1'='1"_s).get()), QString());
}

TEST_F(CorrectedDocuments, AYearReadsItsArchiveTableOnly)
{
    // LIKE copies the column layout, which lets the SELECT * below line up. Only the one document
    // of kind 1 is copied, and its new GUID tells it apart from {D1} in the current table.
    exec("CREATE TABLE opng2019 LIKE opng");
    exec("INSERT INTO opng2019 SELECT * FROM opng WHERE rodzaj = 1");
    exec("UPDATE opng2019 SET GUID = '{OLD}', nrdokfin = 'STARY'");
    EXPECT_TRUE(ArchiveYears().contains(2019));
    auto rows = LoadCorrectedDocuments(false, 2019, 0, u"{K}"_s);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->RecordCount(), 1);
    EXPECT_EQ(rows->FieldByName(u"GUID"_s)->AsString(), u"{OLD}"_s);
    // A year without a table gives a null pointer, not an empty list, so callers must test the
    // result before reading it.
    EXPECT_EQ(LoadCorrectedDocuments(false, 2018, 0, u"{K}"_s), nullptr) << "no such archive";
    // "<bieżący>" reads the current tables.
    EXPECT_EQ(kinds(LoadCorrectedDocuments(false, 0, 0, u"{K}"_s).get()).split(u',').contains(u"5"_s), true);
}

TEST_F(CorrectedDocuments, NoDocumentAnswersAnEmptyGuidForTheKindsThatAllowIt)
{
    for (int kind : {25, 26, 78}) {
        SCOPED_TRACE(kind);
        // Set again for each kind, before the call that opens the dialog. Visibility has to be
        // checked in here, as a widget counts as visible only while its window is shown.
        WhenModalShown([](QWidget *w) {
            auto *dialog = qobject_cast<TFKorektaLataOpng *>(w);
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->CBBezDokumentu->isVisible());
            EXPECT_FALSE(dialog->PanelOkres->isVisible());
            dialog->CBBezDokumentu->setChecked(true);
            dialog->ButtonOK->click();
        });
        // Starts with a GUID so that the empty answer is seen to be written, not just left as it
        // was.
        QString kontr = u"{K}"_s, document = u"{STARY}"_s;
        EXPECT_TRUE(ChooseCorrectedDocumentNow(kontr, kind, document));
        EXPECT_EQ(document, QString());
        EXPECT_EQ(kontr, u"{K}"_s);
    }
    // Kind 7 offers no such box: OK names the chosen row.
    WhenModalShown([](QWidget *w) {
        auto *dialog = qobject_cast<TFKorektaLataOpng *>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->CBBezDokumentu->isVisible());
        EXPECT_EQ(dialog->windowTitle(), TFKorektaLataOpng::NowCaption);
        // One row is left, {D2}, so OK without any selection must answer with it.
        ASSERT_EQ(dialog->Rows()->RecordCount(), 1);
        EXPECT_TRUE(SavePicture(dialog, u"FKorektaLataOpng.png"_s));
        EXPECT_TRUE(SaveLargePicture(dialog, u"FKorektaLataOpng_large.png"_s));
        dialog->ButtonOK->click();
    });
    QString kontr = u"{K}"_s, document;
    EXPECT_TRUE(ChooseCorrectedDocumentNow(kontr, 7, document));
    EXPECT_EQ(document, u"{D2}"_s);
}

TEST_F(CorrectedDocuments, TheYearChoiceAnswersTheYearAndTheDocument)
{
    exec("CREATE TABLE opng2019 LIKE opng");
    exec("INSERT INTO opng2019 SELECT * FROM opng WHERE rodzaj = 1");
    exec("UPDATE opng2019 SET GUID = '{OLD}'");
    WhenModalShown([](QWidget *w) {
        auto *dialog = qobject_cast<TFKorektaLataOpng *>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), TFKorektaLataOpng::YearCaption);
        EXPECT_EQ(dialog->CBOkres->itemText(0), u"<bieżący>"_s);
        // The year is found by the item's data, not its caption. Changing the index reloads the
        // rows, which then hold only the archived document.
        dialog->CBOkres->setCurrentIndex(dialog->CBOkres->findData(2019));
        ASSERT_EQ(dialog->Rows()->RecordCount(), 1);
        EXPECT_TRUE(SavePicture(dialog, u"FKorektaLataOpng_rok.png"_s));
        dialog->ButtonOK->click();
    });
    QString kontr = u"{K}"_s, document;
    // Starts at 0, the value that stands for the current tables, so 2019 can only come from the
    // choice made in the dialog.
    int year = 0;
    EXPECT_TRUE(ChooseCorrectedDocumentOfYear(kontr, year, document));
    EXPECT_EQ(year, 2019);
    EXPECT_EQ(document, u"{OLD}"_s);
}
