// A stored document opened from the goods turnover's row ("Przejdź do
// operacji"): a sale in its editor, shown with its positions and saved with
// a new one; a document whose editor is not in this version, and one that
// is gone, are named to the user.

#include "trade/registers/windows/StoredDocumentOpening.h"

#include "trade/sales/windows/E_Sprzedaz.h"
#include "trade/documents/OperKinds.h"

#include "goods/delta/D_OperDelta.h"
#include "goods/zestawienia/D_Zestawienia.h"
#include "goods/zestawienia/C_ZObrotyTowaru.h"
#include "goods/zestawienia/windows/F_DBCZObrotyTowaru.h"

#include "controls/DBKeyCombo.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/SqlConnection.h"
#include "places/D_GUI_Sorvan.h"
#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"

#include "support/ModalDriver.h"
#include "support/SuiteRights.h"
#include "support/WorkFixture.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>

namespace {

// Stored data for both tests: document 7, a sale with one position, and document 8, of another
// kind and with no positions. Nothing has the number 99, which the second test relies on.
class StoredDocumentOpening : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        // Whole tables are emptied because the tests use fixed keys and count all rows of opng;
        // one leftover document would change that count.
        for (const char *t : {"opng", "oppo", "oppo_mag", "TowrPo", "TowrNg", "kontrah", "Magazyny", "IReg"})
            conn->ExecuteDirect(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // The amounts agree with each other: 2 pieces at 10 give 20 net, 23% of that is 4.6,
        // together 24.6. The position points to its document twice, by GUIDNg and by idnoper, and
        // the later query counts by idnoper.
        for (const char *sql : {
                 "INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG')",
                 "INSERT INTO kontrah (GUID, Nazwa, Symbol) VALUES ('{K1}', 'Odbiorca', 'ODB')",
                 "INSERT INTO TowrNg (GUID, Symbol, Nazwa, Vat) VALUES ('{G1}', 'G1', 'Gwoździe', 23)",
                 "INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{G1}', 1, 48)",
                 // A stored sale of two G1 and a cash document.
                 "INSERT INTO opng SET idn = 7, GUID = '{D7}', rodzaj = 1, grupaoper = 0, kontrGUID = '{K1}', "
                 "platnikGUID = '{K1}', zmagazynu = 1, nrdokfin = 'FV 7/2026', DataWplywu = CURDATE(), "
                 "DataWystaw = CURDATE(), DataSprzed = CURDATE(), netto = 20, vat = 4.6, brutto = 24.6, kurs = 1, "
                 "Kontrnip = '5260250274'",
                 "INSERT INTO oppo SET GUID = '{P7}', GUIDNg = '{D7}', idnoper = 7, idnOperfin = 7, IdnTowr = '{G1}', "
                 "rodzaj = 1, zmagazynu = 1, ilosc = 2, cenanet = 10, wartnet = 20, wartvat = 4.6, "
                 "wartbrt = 24.6, lp = 1, DataWplywu = CURDATE()",
                 "INSERT INTO opng SET idn = 8, GUID = '{D8}', rodzaj = 20, grupaoper = 5, nrdokfin = 'KP 1'",
             })
            conn->ExecuteDirect(QString::fromUtf8(sql));
        Services::Install<IRegKelt>(std::make_shared<TDRegKelt>());
        ResetOperKinds();
        // A user who may edit sales (the documents' guard checks it).
        Services::Install<IUser>(std::make_shared<OneLevelUser>(5));
    }
    // The services installed in SetUp are taken out before the base fixture is torn down, so that
    // this test's user and settings don't stay installed for the next one.
    void TearDown() override
    {
        Services::Install<IUser>(nullptr);
        FreeOperDelta();
        Services::Install<IRegKelt>(nullptr);
        ResetOperKinds();
        WorkFixture::TearDown();
    }
};

TEST_F(StoredDocumentOpening, TheTurnoversRowOpensItsSaleInTheEditor)
{
    // The places' registration sets the turnover's opener and takes it back.
    AddStoredDocumentOpeningRegistrations();
    // The opener exists only as long as this object: it is set once the object is built and null
    // again after the reset at the end. The object must therefore outlive the trigger below.
    auto places = std::make_unique<TDGUI_Sorvan>();
    ASSERT_NE(StoredDocumentOpener(), nullptr);

    TDZestawienia module;
    module.ShellZObroty->ShowForGoods(QStringLiteral("{G1}"));
    module.ShellZObroty->Refresh(false);
    // Declared after the module it browses, the window is destroyed before it; swapping the two
    // declarations would leave the window with a dead module.
    std::unique_ptr<TFDBCZObrotyTowaru> window(TFDBCZObrotyTowaru::CreateBrowsing(&module));
    TFDBCZObrotyTowaru *turnover = window.get();
    ASSERT_TRUE(turnover->ActionGoToOper->isVisible());
    // The turnover's rows are positions, so the row is found by the position's GUID {P7}, not the
    // document's {D7}. The action has to get from that position to its document.
    ASSERT_TRUE(module.cdsZObrotyTowaru->Locate(QStringLiteral("GUID"), QStringLiteral("{P7}")));

    bool shown = false;
    // The handler is set before the trigger because the action opens a modal window, and code
    // after it runs only once that window closes. A failed ASSERT in here leaves just the lambda,
    // and a handler that never ran would check nothing; the flag, set after the cast is checked,
    // shows that the editor really came.
    WhenModalShown([&](QWidget *e) {
        auto *editor = qobject_cast<TESprzedaz *>(e);
        ASSERT_NE(editor, nullptr);
        shown = true;
        EXPECT_EQ(editor->EKontrahent->currentText(), QStringLiteral("ODB Odbiorca"));
        EXPECT_EQ(editor->GridPozycje->model()->rowCount(), 1);
        EXPECT_TRUE(editor->BtnDodaj->isEnabled());
        // One more G1 at 10, saved into the stored document.
        editor->ETowar->setCurrentIndex(editor->ETowar->findText(QStringLiteral("G1"), Qt::MatchStartsWith));
        editor->EIlosc->setValue(1);
        editor->ECena->setValue(10);
        editor->BtnDodaj->click();
        EXPECT_EQ(editor->GridPozycje->model()->rowCount(), 2);
        // The editor has to close by itself here. If saving is stopped it stays visible, and the
        // recorded screen calls are printed with the failure.
        editor->ApplyAndClose();
        EXPECT_FALSE(editor->isVisible()) << services.Screen->Calls.join(u'\n').toStdString();
    });
    turnover->ActionGoToOper->trigger();
    EXPECT_TRUE(shown);
    // Number of positions, then their total quantity: the stored 2 and the added 1 give two rows
    // and 3.00. The cast fixes two decimals, so the text compares exactly.
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(COUNT(*), ':', CAST(SUM(ilosc) AS DECIMAL(19,2))) FROM oppo WHERE "
                                   "idnoper = 7")),
              QStringLiteral("2:3.00"))
        << services.Screen->Calls.join(u'\n').toStdString();
    // The two are documents 7 and 8 from SetUp; a sale saved as a new document would make three.
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM opng")), QStringLiteral("2")) << "no new document";

    places.reset();
    EXPECT_EQ(StoredDocumentOpener(), nullptr);
}

TEST_F(StoredDocumentOpening, ADocumentWithoutItsEditorOrGoneIsNamed)
{
    // Document 8 exists but is of kind 20, while 99 has no row at all. Both calls return false,
    // yet each leaves its own message, in the order of the calls.
    EXPECT_FALSE(EditStoredDocument(8));
    EXPECT_FALSE(EditStoredDocument(99));
    // An ASSERT, since the lines below index both entries and must not run on a shorter list.
    ASSERT_EQ(services.Screen->Calls.size(), 2);
    EXPECT_TRUE(services.Screen->Calls[0].contains(QStringLiteral("Edytor dokumentów")))
        << services.Screen->Calls[0].toStdString();
    EXPECT_TRUE(services.Screen->Calls[1].contains(QStringLiteral("Nie znaleziono dokumentu o identyfikatorze 99.")));
}

}   // namespace
