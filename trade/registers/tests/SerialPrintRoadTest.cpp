// Serial printing as a user reaches it: a document opened from the goods
// turnover, "Wydruk seryjny dokumentów..." of its window's menu, two
// invoices ticked in the list, then the list's preview by print kind and
// scenario, and a mail that marks what it sent.

#include "trade/registers/windows/StoredDocumentOpening.h"

#include "trade/documents/OperKinds.h"
#include "trade/documents/tests/DocumentFixture.h"
#include "trade/documents/tests/SerialPresenter.h"
#include "trade/sales/windows/E_Sprzedaz.h"
#include "trade/sales/windows/FSerialPrint.h"

#include "goods/delta/D_OperDelta.h"
#include "support/Picture.h"

#include "grids/F_GridList.h"
#include "ui/Form.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace {

class SerialPrintRoad : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        // The mail mark is the server's, set for a logged session.
        LogProgramSession();
        exec("DELETE FROM Magazyny");
        exec("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG')");
        exec("INSERT INTO kontrah (GUID, Nazwa, Symbol, PlatnikGUID) VALUES ('{K1}', 'Odbiorca', 'ODB', '{K1}')");
        for (int i = 1; i <= 3; ++i)
            exec(u"INSERT INTO opng SET idn = %1, GUID = '{F%1}', rodzaj = 1, grupaoper = 0, kontrGUID = '{K1}', "
                 "kontrnazwa = 'Odbiorca', platnikGUID = '{K1}', zmagazynu = 1, nrdokfin = 'FV %1/2026', "
                 "DataWplywu = CURDATE(), DataWystaw = CURDATE(), DataSprzed = CURDATE(), brutto = %1"_s.arg(i));
        ResetOperKinds();
        for (int g = kgST; g <= kgZP; ++g)
            user->Levels[RightsPathOfGrupa(g)] = 5;
        Services::Install<IPresentReps>(std::make_shared<SerialPresenters>(calls, refused));
    }
    void TearDown() override
    {
        Services::Install<IPresentReps>(nullptr);
        FreeOperDelta();
        ResetOperKinds();
        DocumentController::TearDown();
    }
    static void escape(QWidget *w)
    {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w, &esc);
    }
    // In the list: the two newest invoices ticked (space on each), then the action.
    void printFromTheList(QAction *TFDBCWydrukSeryjny::*action, const QString &picture = {})
    {
        WhenModalShown([&](QWidget *w) {
            auto *editor = qobject_cast<TESprzedaz *>(w);
            ASSERT_NE(editor, nullptr);
            WhenModalShown(
                [&](QWidget *l) {
                    // The list comes in the dialog of a modal browse window.
                    auto *dialog = qobject_cast<TDialogForm *>(l);
                    ASSERT_NE(dialog, nullptr);
                    auto *list = dialog->findChild<TFDBCWydrukSeryjny *>();
                    ASSERT_NE(list, nullptr);
                    EXPECT_EQ(list->GetTitle(), TFDBCWydrukSeryjny::Caption);
                    list->Shell()->GetDataSet()->First();
                    list->FGL->ToggleCheck(true);
                    list->FGL->ToggleCheck(true);
                    if (!picture.isEmpty()) {
                        EXPECT_TRUE(SavePicture(dialog, picture + u".png"_s));
                        EXPECT_TRUE(SaveLargePicture(dialog, picture + u"_large.png"_s));
                    }
                    (list->*action)->trigger();
                    dialog->SetModalResult(mrCancel);
                },
                editor);
            editor->ActionWydrukSeryjny->trigger();
            escape(editor);
        });
        EXPECT_TRUE(EditStoredDocument(1));
    }
    // The user's choice in a list choice: the row showing the text.
    void choose(const QString &text)
    {
        services.Screen->ChooseRow = [text](TDataSet *ds) {
            for (ds->First(); !ds->Eof(); ds->Next())
                for (TField *f : ds->Fields())
                    if (f->Visible() && f->AsString().contains(text))
                        return true;
            return false;
        };
    }
    std::vector<SerialCall> calls;
    QSet<QString> refused;
};

TEST_F(SerialPrintRoad, TheTickedInvoicesArePrintedByTheScenarioChosen)
{
    choose(u"tylko oryginał"_s);
    printFromTheList(&TFDBCWydrukSeryjny::ActionExecutePreview, u"FDBCWydrukSeryjny"_s);
    ASSERT_EQ(calls.size(), 2u) << shown().toStdString();
    EXPECT_EQ(calls[0].GUID, u"{F3}"_s) << "the newest first, as ticked";
    EXPECT_EQ(calls[1].GUID, u"{F2}"_s);
    EXPECT_EQ(calls[0].Scenario, u"STZTMGZM_FV_ORG"_s);
    EXPECT_EQ(calls[0].Mode, pmPreview);
    EXPECT_EQ(shownCount(u"Choice:Wybierz konkretny scenariusz"_s), 1);
    EXPECT_EQ(shownCount(u"Choice:Wybierz rodzaj"_s), 0) << "one print kind: no question";

    // A mail marks the mailed invoices; the one not sent stays as it was.
    calls.clear();
    refused = {u"{F2}"_s};
    choose(u"oryginał i kopia"_s);
    printFromTheList(&TFDBCWydrukSeryjny::ActionWyslij);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(statusEmail ORDER BY idn) FROM opng"_s), u"0,0,1"_s);
}

}   // namespace
