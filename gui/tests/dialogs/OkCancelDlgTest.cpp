/*
 * Checks the order in which a modal OK/Cancel dialog calls its overridable steps, what Execute
 * returns for each outcome, and how the button bar adds to the dialog's height. A subclass logs
 * each step it receives, and two of its answers can be set by the test. A table then runs one
 * fresh dialog per row and compares the result, whether the dialog appeared, and the logged steps.
 */
#include "dialogs/E_OkCancelDlg.h"

#include "controls/ControlBox.h"

#include <QStatusBar>

#include "support/ModalDriver.h"

namespace {
class ProtocolDlg : public TEOkCancelDlg {
public:
    bool Allow = true, Apply = true;
    QStringList Steps;

protected:
    bool BeforeExecute() override
    {
        Steps << QStringLiteral("before");
        return Allow;
    }
    void AfterShowModal() override { Steps << QStringLiteral("after"); }
    bool ApplyResult() override
    {
        Steps << QStringLiteral("apply");
        return Apply;
    }
    bool CancelResult() override
    {
        Steps << QStringLiteral("cancel");
        return true;
    }
};
}   // namespace

TEST(OkCancelDlg, ExecuteProtocol)
{
    const struct {
        const char *name;
        bool allow, apply;
        const char *button;   // nullptr: the dialog must not show
        bool result;
        // A failed apply falls through to the cancel step: OK is pressed, "apply" is logged and
        // answers false, "cancel" follows, and Execute returns false.
        QStringList steps;
    } cases[] = {
        {"not allowed", false, true, nullptr, false, {"before", "after", "cancel"}},
        {"OK", true, true, "ButtonOK", true, {"before", "after", "apply"}},
        {"OK, apply fails", true, false, "ButtonOK", false, {"before", "after", "apply", "cancel"}},
        {"cancelled", true, true, "ButtonCancel", false, {"before", "after", "cancel"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProtocolDlg dlg;
        dlg.Allow = c.allow;
        dlg.Apply = c.apply;
        bool shown = false;
        // Registered before Execute, which returns only after the dialog is answered. The refused
        // row registers nothing, because no dialog is expected there.
        if (c.button)
            WhenModalShown([&](QWidget *w) {
                shown = w == &dlg;
                w->findChild<QPushButton *>(QString::fromLatin1(c.button))->click();
            });
        EXPECT_EQ(dlg.Execute(), c.result);
        EXPECT_EQ(shown, c.button != nullptr);
        EXPECT_EQ(dlg.Steps, c.steps);
    }
}

TEST(OkCancelDlg, BarAndSizes)
{
    TEOkCancelDlg dlg;
    EXPECT_EQ(dlg.objectName(), QStringLiteral("EOkCancelDlg"));
    EXPECT_EQ(dlg.ButtonOK->text(), QStringLiteral("OK"));
    EXPECT_TRUE(dlg.ButtonOK->isDefault());
    EXPECT_EQ(dlg.ButtonCancel->text(), QStringLiteral("Anuluj"));
    EXPECT_EQ(dlg.ButtonHelp->text(), QStringLiteral("Pomoc"));
    EXPECT_TRUE(dlg.ButtonHelp->isHidden());
    EXPECT_TRUE(dlg.StatusBar->isHidden());
    dlg.SetContentHeight(100);
    EXPECT_EQ(dlg.ClientHeight(), 100 + dlg.CBBottom->height());
    dlg.SetDialogWidth(402);
    EXPECT_EQ(dlg.width(), 402);
}
