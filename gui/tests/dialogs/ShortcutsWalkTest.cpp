/*
 * Builds the framework's windows one after another, keeps them alive together, and then checks the
 * shortcuts of the whole set. ProgramActions() gathers the actions from the living windows, and
 * FindShortcutClashes() groups the ones that claim the same key sequence. Each clash is reported
 * as its own failure with the sequence and the texts of the actions behind it.
 */
#include "bases/F_Child.h"
#include "bases/F_DBChild.h"
#include "bases/JAction.h"
#include "bases/JActionFind.h"
#include "controls/LeftHeaderPanel.h"
#include "controls/LeftMainPanel.h"
#include "dialogs/COMProgress.h"
#include "dialogs/EDBChoice.h"
#include "dialogs/E_OkCancel.h"
#include "dialogs/EditDateDialogs.h"
#include "dialogs/EditNumberDialogs.h"
#include "dialogs/EditTextDialogs.h"
#include "dialogs/InputQueryForm.h"
#include "dialogs/MessageForm.h"
#include "dialogs/ShowStringsDlg.h"
#include "search/EDBFind.h"
#include "search/ERadioChoiceDB.h"
#include "search/ESearchIncr.h"
#include "search/ESortDB.h"

#include "ui/Shortcuts.h"

#include <QAction>

// Every window of the framework open at once: no two of the program's
// actions are active together under one key sequence (Qt would fire
// neither).
TEST(Shortcuts, NoTwoActionsShareAKeySequence)
{
    // Owns the windows until the test ends, so the QAction pointers gathered below stay valid
    // while the clashes are printed. The test calls show() on none of them.
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.push_back(std::make_unique<TEEditMemo>());
    windows.push_back(std::make_unique<TEEditFloat>());
    windows.push_back(std::make_unique<TEEditInteger>());
    windows.push_back(std::make_unique<TEEditString>());
    windows.push_back(std::make_unique<TEEditComboBox>());
    windows.push_back(std::make_unique<TEEditValueList>());
    windows.push_back(std::make_unique<TEYearMonthChoice>());
    windows.push_back(std::make_unique<TEEditMonth>());
    windows.push_back(std::make_unique<TEEditDate>());
    windows.push_back(std::make_unique<TEOkCancel>());
    windows.push_back(std::make_unique<TShowStringsDlg>());
    windows.push_back(std::make_unique<TMessageForm>());
    windows.push_back(std::make_unique<TInputQueryForm>(QStringLiteral("Nazwa"), QStringLiteral("Podaj:"), QString()));
    windows.push_back(std::make_unique<TFCOMProgress>());
    // The panels get the form as parent, so the form deletes them. They must be created before the
    // move, which leaves this pointer null.
    auto panels = std::make_unique<TForm>();
    new TLeftMainPanel(panels.get());
    new TLeftHeaderPanel(panels.get());
    windows.push_back(std::move(panels));
    // The child window in both report modes.
    windows.push_back(std::make_unique<TFChild>());
    auto presenter = std::make_unique<TFChild>();
    // Adds five reports numbered 1 to 5, each with the print and the preview flag, before
    // Initialize() runs. The child window above gets no reports.
    for (int n = 1; n <= 5; ++n)
        presenter->PresenterItems->AddReport(QStringLiteral("Raport"), QString(), n, pkPrint | pkPreview, QString());
    presenter->Initialize();
    windows.push_back(std::move(presenter));
    // The browse window with its grid list frame, its edit actions shown.
    auto browse = std::make_unique<TFDBChild>();
    browse->SetEditActionsVisible(true);
    windows.push_back(std::move(browse));
    // One window with every action class of the framework.
    auto actionWindow = std::make_unique<TForm>();
    // The constructor argument makes the form the parent, but in Qt parentage alone does not list
    // an action among a widget's actions. addAction() does that, and a shortcut needs such a
    // widget to work.
    for (QAction *a : std::initializer_list<QAction *>{
             new TXEditSelectAll(actionWindow.get()), new TXEditRefreshF5(actionWindow.get()),
             new TXEditRefreshAll(actionWindow.get()), new TXEditExport(actionWindow.get()), new TXEditCopy(actionWindow.get()),
             new TXEditCut(actionWindow.get()), new TXEditPaste(actionWindow.get()), new TXEditAZ(actionWindow.get()),
             new TXEditZA(actionWindow.get()), new TXCheck(actionWindow.get()), new TXUnCheck(actionWindow.get()),
             new TXCheckAll(actionWindow.get()), new TXUnCheckAll(actionWindow.get()), new TXGUIEditorAction(actionWindow.get()),
             new TXEditFind(actionWindow.get()), new TXEditFindNext(actionWindow.get())})
        actionWindow->addAction(a);
    // Casts the counter to the enum, so the kinds must run without a gap from 0 to
    // GUIPresentTypeCount - 1.
    for (int type = 0; type < GUIPresentTypeCount; ++type)
        actionWindow->addAction(new TGUIPresentAction(actionWindow.get(), TGUIPresentType(type)));
    windows.push_back(std::move(actionWindow));
    // The dialogs over a dataset.
    windows.push_back(std::make_unique<TEDBChoice>());
    windows.push_back(std::make_unique<TEDBFind>());
    windows.push_back(std::make_unique<TESearchIncr>());
    windows.push_back(std::make_unique<TESortDB>());
    windows.push_back(std::make_unique<TERadioChoiceDB>());

    // Collected after the last window is built; a window added below this line would not be
    // checked.
    const QList<QAction *> actions = ProgramActions();
    // Counts the actions that have a shortcut. Without this check, a walk that found no actions
    // would also find no clashes, and the test would pass having compared nothing.
    int withKeys = 0;
    for (QAction *a : actions)
        withKeys += !a->shortcut().isEmpty();
    EXPECT_GT(withKeys, 0) << "the walk reaches the windows' actions";
    // ADD_FAILURE() does not leave the test, so one run lists every clash found.
    for (const TShortcutClash &clash : FindShortcutClashes(actions)) {
        QStringList names;
        for (QAction *a : clash.Actions)
            names << a->text();
        ADD_FAILURE() << clash.Sequence.toString().toStdString() << " is shared by "
                      << names.join(QStringLiteral(", ")).toStdString();
    }
}
