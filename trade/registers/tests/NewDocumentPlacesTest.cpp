// The main window's document nodes ask the kind of a new document and, with
// no document editor in this version, say so with the kind chosen.

#include "trade/registers/NewDocumentPlaces.h"

#include "trade/core/OperKinds.h"

#include "support/ModalDriver.h"
#include "support/WorkFixture.h"

#include <QPushButton>

namespace {

class NewDocumentNodes : public WorkFixture {};

void press(QWidget *dialog, const char *button) { dialog->findChild<QPushButton *>(QString::fromLatin1(button))->click(); }

TEST_F(NewDocumentNodes, TheOperationsNodeAsksTheKindAndNamesIt)
{
    ResetOperKinds();
    // The groups page first (five groups), then the kinds of the sales group
    // with the invoice preselected.
    WhenModalShown([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Wybór operacji"));
        press(w, "BtnNastepny");
        press(w, "BtnZakoncz");
    });
    EXPECT_EQ(StartNewDocumentOfNode(2000), 1);
    EXPECT_EQ(services.Screen->Calls.join(u'\n'),
              QStringLiteral("Message:Wybrano: ST FV, (Faktura VAT).\rModuł „Edytor dokumentów” nie jest jeszcze "
                             "dostępny w tej wersji programu."));

    services.Screen->Calls.clear();
    WhenModalShown([](QWidget *w) { press(w, "BtnAnuluj"); });
    EXPECT_EQ(StartNewDocumentOfNode(2000), -1);
    EXPECT_TRUE(services.Screen->Calls.isEmpty()) << "a cancelled choice shows nothing more";
    EXPECT_EQ(StartNewDocumentOfNode(1100), -2);
}

}   // namespace
