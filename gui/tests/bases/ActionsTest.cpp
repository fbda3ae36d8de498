/*
 * Checks the command actions: their picture keys, the rights gate, and how TActionTargeter finds
 * the control, viewer or window that answers a command. The targeting tests run on a real, active
 * form with a plain edit and a logging viewer, because the answer depends on focus and on the
 * active window. The targeter, the installed services and the clipboard are shared by the whole
 * process, so a test that sets a hook or a catalogue takes it away again.
 */
#include "bases/ActionTargeter.h"
#include "services/AppServices.h"
#include "bases/DBGUIViewer.h"
#include "bases/JAction.h"
#include "bases/Window_DB.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {
// A viewer that answers only the copy command and logs what it is asked.
class Viewer : public QLineEdit, public IDBGUIViewer {
public:
    using QLineEdit::QLineEdit;
    QStringList Log;
    // Refusing the other types lets the last part of the edit test see what happens to a command
    // the focused viewer does not take.
    bool HandlesDBGUI(TDBGUIType type) override { return type == gtEditCopy; }
    void ExecuteDBGUI(QAction *action, TDBGUIType type, bool execute) override
    {
        // An entry is the type's number and the execute flag: for copy, "1:0" is a question about
        // the state and "1:1" a run.
        Log << QStringLiteral("%1:%2").arg(int(type)).arg(execute);
        action->setEnabled(true);
    }
    bool CanSearch() override { return false; }
    bool IsSearchFocused() override { return false; }
    QWidget *GetSearchControl() override { return nullptr; }
    TDataSet *GetSearchDataSet() override { return nullptr; }
    void GetSearchState(TDataSetFindRec &) override {}
    void SetSearchState(const TDataSetFindRec &) override {}
};

// The form owns both controls and is declared before them, so it exists when they are made and
// deletes them at the end.
struct FocusFixture : ::testing::Test {
    TPersistForm form;
    QLineEdit *edit = new QLineEdit(&form);
    Viewer *viewer = new Viewer(&form);
    void SetUp() override
    {
        auto *column = new QVBoxLayout(&form);
        column->addWidget(edit);
        column->addWidget(viewer);
        form.show();
        form.activateWindow();
        // Keyboard focus needs an active window, and activation arrives only through the event
        // loop, so the set-up waits for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void focus(QWidget *w)
    {
        // The assertion proves that the focus really moved. When it fails it ends only this
        // helper: the test is marked failed but its next lines still run.
        w->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w);
    }
};

// Answers from a table: core → visible by section.
class FakeCatalogue : public ICoresCatalogue {
public:
    void LoadCores(const QString &) override {}
    void LoadImages(const QString &) override {}
    int GetImageIndex(int, const QString &) const override { return -1; }
    bool GetIcon(int, const QString &, QIcon &) const override { return false; }
    bool GetIconByIndex(int, int, QIcon &) const override { return false; }
    bool GetBitmap(int, const QString &, QPixmap &) const override { return false; }
    bool GetBitmapByIndex(int, int, QPixmap &) const override { return false; }
    void SetActionImage(QAction *) override {}
    TImageList *GetImages16() const override { return nullptr; }
    TImageList *GetImages24() const override { return nullptr; }
    TImageList *GetImages32() const override { return nullptr; }
    TImageList *GetImages48() const override { return nullptr; }
    TClientDataSet *GetCoresDataSet() const override { return nullptr; }
    void ApplyCoreToAction(QAction *) override {}
    void ApplyToActionList(const QList<QAction *> &) override {}
    bool GetCoreCaption(const QString &, QString &) override { return false; }
    bool GetCoreImgId(const QString &, QString &) override { return false; }
    bool GetCoreHint(const QString &, QString &) override { return false; }
    bool GetCoreBitmap(const QString &, int, QPixmap &) override { return false; }
    bool GetCoreIcon(const QString &, int, QIcon &) override { return false; }
    bool ApplyCoreToForm(const QString &, QWidget *) override { return false; }
    bool IsCoreVisible(const QString &core, int section) override
    {
        // Only FAKTURY is restricted, to the section csEdit; with csDelete the same core is
        // hidden, and other cores pass in every section.
        return core != QLatin1String("FAKTURY") || section == csEdit;
    }
    bool IsCoreEnabled(const QString &) override { return true; }
    void SetCoresData(const Variant &) override {}
    void SetTreeData(const Variant &) override {}
    TClientDataSet *GetTreeClone() override { return nullptr; }
    void AddCatalogueActor(QObject *) override {}
    void RemoveCatalogueActor(QObject *) override {}
    void ExecuteSysIdText(QObject *, const QString &) override {}
    void ExecuteSysId(QObject *, const Variant &, const Variant &) override {}
    void NotifySysIdChanged() override {}
    QString GetCurrentSysId() const override { return {}; }
    void FilterTreeClone(TClientDataSet *, const QString &) override {}
    TClientDataSet *NewTreeClone(const QString &) override { return nullptr; }
    void TreeToXML(QDomDocument &, TDataSet *, const QString &) override {}
    void ApplyRights() override {}
};
}   // namespace

TEST(Actions, PictureKeyIsStoredOnlyWhenItDiffersFromTheDefault)
{
    TXEditCopy copy;
    EXPECT_EQ(copy.Img_Id(), "COPY");
    EXPECT_FALSE(copy.IsImgIdStored());
    // Storing depends on the value and not on whether the setter was called: the default set by
    // hand is still not stored.
    copy.SetImg_Id(QStringLiteral("COPY"));
    EXPECT_FALSE(copy.IsImgIdStored());
    copy.SetImg_Id(QStringLiteral("COPY2"));
    EXPECT_TRUE(copy.IsImgIdStored());
    EXPECT_EQ(copy.Img_Id(), "COPY2");

    TActionCore plain;
    EXPECT_EQ(plain.NumSection(), -1);
    EXPECT_TRUE(plain.Img_Id().isEmpty());
    EXPECT_EQ(TGUIPresentAction(nullptr, vptPrint).Img_Id(), "PRINT");
    EXPECT_EQ(TXEditRefreshAll().Img_Id(), "REFRESH_EXPL");
    EXPECT_EQ(TXGUIEditorAction().text(), "&Właściwości");
}

TEST(Actions, RightsGateFollowsTheCatalogue)
{
    TActionCore action;
    action.SetCoreId(QStringLiteral("FAKTURY"));
    action.SetNumSection(csDelete);
    EXPECT_TRUE(action.ApplyCoreRights()) << "no catalogue: everything passes";
    Services::Install<ICoresCatalogue>(std::make_shared<FakeCatalogue>());
    // The catalogue is global; the guard removes it however the test ends, so later tests start
    // without one.
    const auto uninstall = qScopeGuard([] { Services::Install<ICoresCatalogue>(nullptr); });
    EXPECT_FALSE(action.ApplyCoreRights());
    EXPECT_FALSE(action.isVisible());
    EXPECT_FALSE(action.isEnabled());
    // The same core in an allowed section must also undo the hiding and disabling left by the
    // refused call.
    action.SetNumSection(csEdit);
    EXPECT_TRUE(action.ApplyCoreRights());
    EXPECT_TRUE(action.isVisible() && action.isEnabled());
}

TEST_F(FocusFixture, PresentActionFollowsTheActiveFormsTable)
{
    TGUIPresentAction remove(&form, vptDelete);
    focus(edit);   // a plain edit is no present target: its window is
    // Support and enabling are separate entries of the form's table: supported but not enabled
    // gives a visible, disabled action, and without support the action is hidden.
    form.SetPresentSupported(vptDelete, true);
    TActionTargeter::Instance().UpdateAction(&remove);
    EXPECT_TRUE(remove.isVisible());
    EXPECT_FALSE(remove.isEnabled());

    form.SetPresentSupported(vptDelete, false);
    TActionTargeter::Instance().UpdateAction(&remove);
    EXPECT_FALSE(remove.isVisible());

    struct Deleting : TPersistForm {
        int Deleted = 0;
        void ExecuteDelete() override { ++Deleted; }
    } other;
    // The hook names a form that is never shown or activated, so a delete counted there can only
    // have come through the hook.
    TActionTargeter::Instance().ActiveFormHook = [&other] { return &other; };
    edit->clearFocus();
    QCoreApplication::processEvents();
    other.SetPresentEnabled(vptDelete, true);
    // The last update hid the action, and QAction does not trigger a disabled one, so its state is
    // opened by hand first.
    remove.setVisible(true);
    remove.setEnabled(true);
    remove.trigger();
    EXPECT_EQ(other.Deleted, 1) << "the active form of the hook is asked before the window";
    // The lambda refers to a local form; the targeter outlives it, so the hook must go before the
    // test returns.
    TActionTargeter::Instance().ActiveFormHook = nullptr;
}

// A menu of the window opened while no window is active (a dialog has just
// closed) lists the window's state of the moment it shows; while the menu
// is the active window it stands for the window that opened it.
TEST_F(FocusFixture, AnOpenedMenuListsTheStatesOfItsWindow)
{
    TGUIPresentAction remove(&form, vptDelete);
    form.SetPresentSupported(vptDelete, true);
    form.SetPresentEnabled(vptDelete, true);
    QMenu menu(&form);
    menu.addAction(&remove);
    // No active window: nothing handles the command.
    QApplication::setActiveWindow(nullptr);
    edit->clearFocus();
    TActionTargeter::Instance().UpdateAll();
    // The starting state has to be disabled, or the check after the popup would pass without the
    // menu updating anything.
    ASSERT_FALSE(remove.isEnabled());
    // The window is active again and the menu shows before any idle pass.
    QApplication::setActiveWindow(&form);
    // No UpdateAll stands between the activation and the popup, so opening the menu has to bring
    // the state up to date itself.
    menu.popup(form.mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(remove.isEnabled()) << "the menu shows the state of the moment it opens";
    // The open menu made the active window: the form is still the target.
    QApplication::setActiveWindow(&menu);
    // With no focused control left, the form has to be found by way of the menu.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    EXPECT_EQ(TActionTargeter::ActiveWindow(), &form);
    TActionTargeter::Instance().UpdateAll();
    EXPECT_TRUE(remove.isEnabled());
    menu.close();
    QApplication::setActiveWindow(&form);
}

TEST_F(FocusFixture, EditActionsWorkOnTheFocusedControl)
{
    TXEditPaste paste(&form);
    TXEditCopy copy(&form);
    TXEditSelectAll all(&form);
    TXEditRefreshF5 refresh(&form);
    focus(edit);
    // The clipboard may hold text from elsewhere, so it is emptied before the check that paste is
    // disabled.
    QGuiApplication::clipboard()->clear();
    TActionTargeter::Instance().UpdateAll();
    EXPECT_FALSE(paste.isEnabled()) << "the clipboard holds no text";
    EXPECT_FALSE(refresh.isEnabled()) << "an edit has no refresh";
    QGuiApplication::clipboard()->setText(QStringLiteral("Kowalski"));
    TActionTargeter::Instance().UpdateAll();
    EXPECT_TRUE(paste.isEnabled());
    EXPECT_FALSE(copy.isEnabled()) << "nothing selected";
    paste.trigger();
    EXPECT_EQ(edit->text(), "Kowalski");
    all.trigger();
    TActionTargeter::Instance().UpdateAll();
    EXPECT_TRUE(copy.isEnabled());

    // A viewer decides for itself, before the plain edit behaviour.
    focus(viewer);
    // Moving the focus runs the event loop, which may already have asked the viewer; the log must
    // hold just the next two calls.
    viewer->Log.clear();
    TActionTargeter::Instance().UpdateAll();
    copy.trigger();
    EXPECT_EQ(viewer->Log, (QStringList{"1:0", "1:1"}));
    // The clipboard still holds "Kowalski", so paste is disabled for want of a target and not of
    // text.
    EXPECT_FALSE(paste.isEnabled()) << "the viewer does not paste and its window offers nothing";
}

TEST(Actions, VisibleActionTogglesControlAndSplitter)
{
    // The parent comes first and is therefore destroyed last; the other way round it would delete
    // children that live on the stack.
    QWidget parent, panel(&parent), splitter(&parent);
    TActionVisible action;
    int executed = 0;
    action.OnExecute = [&executed] { ++executed; };
    action.UpdateState();
    EXPECT_FALSE(action.isChecked()) << "no control";
    action.OnGetControl = [&panel] { return &panel; };
    action.SetSpliter(&splitter);
    action.UpdateState();
    // The parent is never shown, so isVisible is false for the panel throughout; the checked state
    // has to follow whether the panel itself is hidden.
    EXPECT_TRUE(action.isChecked());
    action.trigger();
    EXPECT_TRUE(panel.isHidden());
    EXPECT_TRUE(splitter.isHidden());
    EXPECT_FALSE(action.isChecked());
    EXPECT_EQ(executed, 1) << "the execute event runs once";
    action.trigger();
    EXPECT_FALSE(panel.isHidden());
    EXPECT_TRUE(action.isChecked());
}
