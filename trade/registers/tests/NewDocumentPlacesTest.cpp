// The main window's document nodes ask the kind of a new document; a sale
// opens in the classic editor and is saved from it, the cash and bank kinds
// (whose editors are not in this version) are named.

#include "trade/registers/windows/NewDocumentPlaces.h"
#include "trade/documents/tests/KindMask.h"

#include "trade/sales/windows/E_Sprzedaz.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/documents/NumDokSupport.h"
#include "trade/documents/OperKinds.h"
#include "trade/sales/tests/SalesWindowSteps.h"

#include "goods/delta/D_OperDelta.h"
#include "support/Picture.h"

#include "controls/DBKeyCombo.h"
#include "db/SqlConnection.h"
#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"

#include "support/ModalDriver.h"
#include "support/WorkFixture.h"

#include <QAction>
#include <QScopeGuard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTableView>

namespace {

// Drives the new-document dialog as a user would, from a menu node to the saved rows. Each step is
// queued as a callback before the call that opens its window, because StartNewDocumentOfNode
// returns only when the dialogs are done. The sales window's callback is queued from inside the
// first dialog's. Afterwards the test reads the return value, the messages recorded by the fake
// screen and the database.
class NewDocumentNodes : public WorkFixture {};

// The name must be the button's object name and exist in the dialog, as the pointer found is used
// directly.
void press(QWidget *dialog, const char *button) { dialog->findChild<QPushButton *>(QString::fromLatin1(button))->click(); }

TEST_F(NewDocumentNodes, ASaleIsChosenEditedAndSavedFromItsWindow)
{
    // Taken numbers and stored settings are cleared along with the documents, so that the sale can
    // be expected to get number 1.
    for (const char *t : {"opng", "oppo", "oppo_mag", "TowrPo", "TowrNg", "kontrah", "Magazyny", "numdok_taken", "IReg"})
        conn->ExecuteDirect(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG')"));
    // An invoice names its buyer's NIP.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, Nazwa, Symbol, Nip) VALUES ('{K1}', 'Odbiorca', "
                                       "'ODB', '5260250274')"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, Symbol, Nazwa, Vat) VALUES ('{G1}', 'G1', 'Gwoździe', "
                                       "15)"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{G1}', 1, 50)"));
    auto store = std::make_shared<TDRegKelt>();
    Services::Install<IRegKelt>(store);
    ResetOperKinds();
    // The mask shapes the number checked below: %N becomes 1 and %YYYY the year, giving FV 1/ and
    // the year.
    SetKindMask(*conn, 1, QStringLiteral("FV %N/%YYYY"));
    SetKindMask(*conn, 10, QStringLiteral("WZ %N/%YYYY"));
    Services::Install<INumDokSupport>(std::make_shared<TNumDokSupport>());
    // Runs on every way out of the test, a failed ASSERT included, so the services installed here
    // do not stay for the next one.
    auto back = qScopeGuard([] {
        FreeOperDelta();
        Services::Install<INumDokSupport>(nullptr);
        Services::Install<IRegKelt>(nullptr);
        ResetOperKinds();
    });
    // The groups page, the kinds of the sales group with the invoice
    // preselected, the warehouse; then the document window.
    WhenModalShown([this](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Wybór operacji"));
        // The user picks the counterparty and the payer in their lists.
        WhenSalesWindowShown(
            [this](TESprzedaz *editor) {
                editor->ETowar->setCurrentIndex(0);
                editor->EIlosc->setValue(4);
                editor->ECena->setValue(12.5);
                editor->BtnDodaj->click();
                EXPECT_EQ(editor->GridPozycje->model()->rowCount(), 1);
                // 4 pieces at 12.50 make 50.00 net; 23 % of that is 11.50, together 61.50.
                EXPECT_EQ(editor->LSumy->text(), QStringLiteral("Netto: 50,00   VAT: 11,50   Brutto: 61,50"));
                EXPECT_TRUE(SavePicture(editor, QStringLiteral("ESprzedaz.png")));
                EXPECT_TRUE(SaveLargePicture(editor, QStringLiteral("ESprzedaz_large.png")));
                // "Zapisz w bazie i zamknij".
                editor->ApplyAndClose();
                EXPECT_FALSE(editor->isVisible()) << services.Screen->Calls.join(u'\n').toStdString();
            },
            w);
        // Finish is tried before Next on each page, so the wizard ends as soon as it allows it.
        // The limit of four rounds keeps a page that will not advance from looping forever.
        for (int i = 0; i < 4 && w->isVisible(); ++i) {
            auto *finish = w->findChild<QPushButton *>(QStringLiteral("BtnZakoncz"));
            if (finish && finish->isEnabled() && finish->isVisible()) {
                finish->click();
                break;
            }
            press(w, "BtnNastepny");
        }
    });
    EXPECT_EQ(StartNewDocumentOfNode(2000), 1);
    // The text stops before the year, so the check holds in whatever year it runs.
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(QStringLiteral("Zapisano dokument FV 1/")))
        << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(kontrGUID, '|', CAST(brutto AS DECIMAL(19,2))) FROM opng")),
              QStringLiteral("{K1}|61.50"));
    // 50 in stock less the 4 sold.
    EXPECT_EQ(probe(QStringLiteral("SELECT CAST(ilosc AS DECIMAL(19,2)) FROM TowrPo WHERE IdnTowr = '{G1}'")),
              QStringLiteral("46"))
        << "the saved sale took the goods from the warehouse";

    // Drops the messages of the saved sale, so that an empty list below speaks for the cancelled
    // choice alone.
    services.Screen->Calls.clear();
    WhenModalShown([](QWidget *w) { press(w, "BtnAnuluj"); });
    EXPECT_EQ(StartNewDocumentOfNode(2000), -1);
    EXPECT_TRUE(services.Screen->Calls.isEmpty()) << "a cancelled choice shows nothing more";
    // No callback is queued for this call. Its -2 is distinct from the -1 of a cancelled choice.
    EXPECT_EQ(StartNewDocumentOfNode(1100), -2);
}

}   // namespace
