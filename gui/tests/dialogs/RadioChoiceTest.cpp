// The choice of one option: the selection offered, OK and Cancel.

#include "dialogs/RadioChoice.h"

#include "support/ModalDriver.h"

#include <QLabel>
#include <QListWidget>

TEST(RadioChoiceTest, OffersTheGivenOptionAndAnswersTheChoice)
{
    struct Case {
        const char *name;
        int given;
        int selectedShown;
        bool ok;
        int answer;
    } cases[] = {
        {"given option, OK", 2, 2, true, 2},
        {"beyond the list: the first", 7, 0, true, 0},
        {"below the list: the first", -1, 0, true, 0},
        {"cancelled", 1, 1, false, -1},
    };
    const QStringList options{"Alfa", "Beta", "Gamma"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // -2 is neither a row nor Qt's -1 for "no current row", so the last check fails if the
        // callback never ran.
        int shown = -2;
        WhenModalShown([&](QWidget *w) {
            auto *dlg = qobject_cast<TERadioChoice *>(w);
            ASSERT_NE(dlg, nullptr);
            shown = dlg->LB->currentRow();
            EXPECT_EQ(dlg->LCaption->text(), QStringLiteral("Baza:"));
            EXPECT_EQ(dlg->LB->count(), 3);
            dlg->SetModalResult(c.ok ? mrOk : mrCancel);
        });
        // A copy, because the call writes its answer back through the argument. With 7 given, row
        // 0 is selected and OK makes both results 0. Cancelling with 1 given leaves -1 in both, so
        // the caller's earlier index is not kept.
        int index = c.given;
        EXPECT_EQ(ExecuteRadioChoiceList(QStringLiteral("Baza:"), options, index), c.answer);
        EXPECT_EQ(index, c.answer);
        EXPECT_EQ(shown, c.selectedShown);
    }
}
