/*
 * Runs a main window that takes one form at a time into itself, together with the form's menus,
 * bars, left panel and shortcut keys. ActivateForm is the main path: takeBack returns the parts of
 * the form shown before, then the new form's parts are placed, the menu bar is rebuilt and
 * clashing keys of the window are suspended. Forms enter a shared list when made and leave it when
 * destroyed; FormLeaving then removes what the active one still lends. A completed switch is
 * entered in the history, unless the history itself caused it. The window also switches its left
 * area between system tree and form panel, and passes drops on to a lent target.
 */
#include "bases/JGuiApp.h"

#include "bases/ActionTargeter.h"
#include "bases/AppCenter.h"
#include "bases/GuiLogging_p.h"
#include "bases/JAction.h"
#include "bases/Places.h"
#include "controls/WinChldPanel.h"
#include "grids/GridListDropTarget.h"
#include "ui/AlignLayout.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const char *const GroupIndexProperty = "GroupIndex";

QList<TFormMerge *> &mergeForms()
{
    static QList<TFormMerge *> forms;
    return forms;
}

QPointer<TParentAppForm> &mainAppForm()
{
    // A QPointer turns null by itself when the window is destroyed, so callers of MainAppForm have
    // to test the answer.
    static QPointer<TParentAppForm> form;
    return form;
}
}   // namespace

// --- TMainMenu

TMainMenu::TMainMenu(QObject *parent) : QObject(parent) {}

TMainMenu::~TMainMenu() = default;

// The menu made here belongs to this object through m_owned; the overload taking a pointer leaves
// ownership with its caller and only tracks the menu.
QMenu *TMainMenu::AddMenu(const QString &title, int groupIndex)
{
    m_owned.push_back(std::make_unique<QMenu>(title));
    AddMenu(m_owned.back().get(), groupIndex);
    return m_owned.back().get();
}

void TMainMenu::AddMenu(QMenu *menu, int groupIndex)
{
    if (!menu)
        return;
    menu->setProperty(GroupIndexProperty, groupIndex);
    m_menus.append(menu);
}

// A tracked menu deleted elsewhere has become a null QPointer and is left out.
QList<QMenu *> TMainMenu::Menus() const
{
    QList<QMenu *> result;
    for (const QPointer<QMenu> &menu : m_menus)
        if (menu)
            result.append(menu);
    return result;
}

// A menu that was not given a group through AddMenu has no such property and counts as group 0.
int TMainMenu::GroupIndex(const QMenu *menu) { return menu ? menu->property(GroupIndexProperty).toInt() : 0; }

// Replaces the main menus whose group also occurs in the merged form, then inserts the form's
// menus by group. With main groups 0, 1, 9 and form groups 1, 5, the main 1 goes, leaving 0, 9;
// the form's 1 is inserted at position 1 and its 5 at position 2, giving 0, 1, 5, 9.
QList<QMenu *> TMainMenu::Merge(const TMainMenu *main, const TMainMenu *merged)
{
    QList<QMenu *> result = main ? main->Menus() : QList<QMenu *>();
    if (!merged)
        return result;
    // A menu the form hides while merged takes no part: the main window's
    // menu of its group stays (a child's "Plik" must not take the main
    // window's away).
    QList<QMenu *> added = merged->Menus();
    added.removeIf([](const QMenu *menu) { return !menu->menuAction()->isVisible(); });
    QList<int> replaced;
    for (const QMenu *menu : added)
        replaced.append(GroupIndex(menu));
    // All replaced groups are removed before the first insertion; otherwise two form menus of one
    // group would push each other out.
    result.removeIf([&replaced](const QMenu *menu) { return replaced.contains(GroupIndex(menu)); });
    for (QMenu *menu : added) {
        // After every menu of a lower or equal group index.
        qsizetype at = 0;
        for (qsizetype i = 0; i < result.size(); ++i)
            if (GroupIndex(result[i]) <= GroupIndex(menu))
                at = i + 1;
        result.insert(at, menu);
    }
    return result;
}

// --- TFormMerge

TFormMerge::TFormMerge(QWidget *owner, Qt::WindowFlags flags)
    : TPersistForm(owner, flags), m_captionPanel(new TWinChldPanel(this))
{
    m_captionPanel->SetDrawCaption(true);
    m_captionPanel->resize(m_captionPanel->width(), style()->pixelMetric(QStyle::PM_TitleBarHeight));
    SetControlAlign(m_captionPanel, alTop);
    // Merged, the form is no window of its own: the bar shows its caption and icon.
    connect(this, &QWidget::windowTitleChanged, m_captionPanel, &TWinChldPanel::SetCaption);
    connect(this, &QWidget::windowIconChanged, m_captionPanel, &TWinChldPanel::SetIcon);
    mergeForms().append(this);
    UpdateCaptionPanel();
}

// The form leaves the list before the main window is told, so nothing reached from FormLeaving
// finds a half-destroyed form there.
TFormMerge::~TFormMerge()
{
    try {
        PrepareForMerge();
    } catch (...) {
        // A destructor raises nothing; the form goes in any case.
    }
    mergeForms().removeAll(this);
    if (TParentAppForm *main = MainAppForm())
        main->FormLeaving(this);
}

void TFormMerge::SetMerged(bool value)
{
    if (value == m_merged)
        return;
    m_merged = value;
    MergedChanged();
}

void TFormMerge::MergedChanged()
{
    UpdateCaptionPanel();
    AfterMergedChanged();
}

void TFormMerge::UpdateCaptionPanel() { m_captionPanel->setVisible(m_merged && m_showCaptionPanel); }

void TFormMerge::SetShowCaptionPanel(bool value)
{
    m_showCaptionPanel = value;
    UpdateCaptionPanel();
}

// Turning the own panel on while merged switches the main window's left panel off. That call
// passes false, and SetUseOwnLeftPanel calls back into the form just for true, so the two setters
// do not loop.
void TFormMerge::SetShowOwnLeftPanel(bool value)
{
    if (value == m_showOwnLeftPanel)
        return;
    m_showOwnLeftPanel = value;
    if (value && m_merged)
        if (TParentAppForm *main = MainAppForm())
            main->SetUseOwnLeftPanel(false);
    if (m_ownLeftPanel)
        m_ownLeftPanel->setVisible(value);
}

void TFormMerge::SetPanelLeftAction(QAction *action)
{
    if (action == m_panelLeftAction)
        return;
    m_panelLeftAction = action;
    ActionsChanged();
}

void TFormMerge::SetTreeAction(QAction *action)
{
    if (action == m_treeAction)
        return;
    m_treeAction = action;
    ActionsChanged();
}

void TFormMerge::showEvent(QShowEvent *event)
{
    BeforeShowMerged();
    TPersistForm::showEvent(event);
}

void TFormMerge::closeEvent(QCloseEvent *event)
{
    TPersistForm::closeEvent(event);
    // A refused close leaves the form open, so the final close is skipped and m_closed stays as it
    // was.
    if (!event->isAccepted())
        return;
    if (!m_closed)
        DoFinalClose();
    m_closed = true;
}

void TFormMerge::changeEvent(QEvent *event)
{
    // The caption bar follows activation and focus.
    if (event->type() == QEvent::ActivationChange)
        UpdateCaptionPanel();
    TPersistForm::changeEvent(event);
}

QList<TFormMerge *> TFormMergeArray::Forms() { return mergeForms(); }

void TFormMergeArray::CloseAll()
{
    // Works on a copy, since closing a form may destroy it or others and change the shared list.
    // The contains test compares the pointer alone and must come before Closed(), which would read
    // a form already gone.
    const QList<TFormMerge *> forms = mergeForms();
    for (TFormMerge *form : forms)
        if (mergeForms().contains(form) && !form->Closed())
            form->DoFinalClose();
}

// --- THistForm

void THistForm::Add(int sysId)
{
    if (Navigating)
        return;
    if (m_entries.isEmpty() || m_entries.last() != sysId)
        m_entries.append(sysId);
    m_current = int(m_entries.size()) - 1;
}

bool THistForm::StepForward()
{
    if (!CanForward())
        return false;
    ++m_current;
    return true;
}

bool THistForm::StepBack()
{
    if (!CanBack())
        return false;
    --m_current;
    return true;
}

void THistForm::SetCurrentIndex(int index)
{
    if (index >= 0 && index < m_entries.size())
        m_current = index;
}

namespace {
// An entry whose node is no longer known gets no menu item. The item's place in the menu therefore
// says nothing about the history, and its data carries the index that HistoryItemClick reads.
void addHistoryItem(QMenu *menu, int index, int sysId, const std::function<void(QAction *)> &onClick)
{
    const TAppItems *items = CurrentAppItems();
    const TAppNode *node = items ? items->FindBySysId(sysId) : nullptr;
    if (!node)
        return;
    QAction *item = menu->addAction(node->Icon16(), node->Caption());
    item->setData(index);
    // The menu is the context of the connection, so the handler is dropped together with the menu.
    if (onClick)
        QObject::connect(item, &QAction::triggered, menu, [item, onClick] { onClick(item); });
}
}   // namespace

// Nearest step first in both menus: with four entries and the position on index 1, forward lists
// 2, 3 and back lists 0.
void THistForm::FillForwardMenu(QMenu *menu, const std::function<void(QAction *)> &onClick) const
{
    menu->clear();
    for (int i = m_current + 1; i < m_entries.size(); ++i)
        addHistoryItem(menu, i, m_entries[i], onClick);
}

void THistForm::FillBackMenu(QMenu *menu, const std::function<void(QAction *)> &onClick) const
{
    menu->clear();
    for (int i = m_current - 1; i >= 0; --i)
        addHistoryItem(menu, i, m_entries[i], onClick);
}

// --- TParentAppForm

TParentAppForm::TParentAppForm(QWidget *parent)
    : QMainWindow(parent),
      m_toolBarContainer(new QToolBar(QStringLiteral("Pasek narzędzi"), this)),
      m_leftContainer(new QWidget),
      m_statusBar(new QStatusBar),
      m_clientPanel(new QStackedWidget),
      m_splitter(new QSplitter(Qt::Horizontal)),
      m_statusSlot(new QWidget),
      m_mainMenu(new TMainMenu(this))
{
    m_toolBarContainer->setObjectName(QStringLiteral("ToolBarContainer"));
    addToolBar(Qt::TopToolBarArea, m_toolBarContainer);
    m_leftContainer->setObjectName(QStringLiteral("LeftContainer"));
    m_clientPanel->setObjectName(QStringLiteral("ClientPanel"));
    m_splitter->addWidget(m_leftContainer);
    m_splitter->addWidget(m_clientPanel);
    // Only the client panel has a stretch factor, so it takes the extra width when the window
    // grows and the left area keeps its own.
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setChildrenCollapsible(false);
    // Shown once the system tree or a form's left panel is asked for.
    m_leftContainer->hide();
    auto *statusRow = new QHBoxLayout(m_statusSlot);
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->setSpacing(0);
    statusRow->addWidget(m_statusBar);
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_splitter, 1);
    column->addWidget(m_statusSlot);
    setCentralWidget(central);

    mainAppForm() = this;
    Places().AddActor(this);
    // Lets the action targeter see the merged form as the active one while the main window is
    // active. The window is looked up at each call rather than captured, so a destroyed one yields
    // null.
    TActionTargeter::Instance().ActiveFormHook = [] {
        TParentAppForm *main = MainAppForm();
        return main && (main->isActiveWindow() || TActionTargeter::ActiveWindow() == main) ? static_cast<QWidget *>(main->ActiveForm()) : nullptr;
    };
}

TParentAppForm::~TParentAppForm()
{
    Places().RemoveActor(this);
    m_closing = true;
    // The shared pointer and the hook are cleared just when they stand for this window; if another
    // was constructed later, they are left to it.
    if (mainAppForm() == this) {
        mainAppForm() = nullptr;
        TActionTargeter::Instance().ActiveFormHook = nullptr;
    }
}

// Null merely forgets the tree. A given tree becomes a child of the left container and fills it;
// whether it shows is decided in UpdateLeftArea.
void TParentAppForm::SetSystemTree(QWidget *tree)
{
    m_systemTree = tree;
    if (!tree)
        return;
    tree->setParent(m_leftContainer);
    SetControlAlign(tree, alClient);
}

// Rebuilds the whole bar from the current m_activeForm; with none, the main menus stand alone.
// Just the actions are taken off the bar, and the menus stay with their owners.
void TParentAppForm::MergeMenus()
{
    QMenuBar *bar = menuBar();
    const QList<QMenu *> menus =
        TMainMenu::Merge(m_mainMenu, m_activeForm ? m_activeForm->Contener().MainMenu.data() : nullptr);
    for (QAction *action : bar->actions())
        bar->removeAction(action);
    for (QMenu *menu : menus)
        bar->addAction(menu->menuAction());
}

namespace {
// While a form is merged its own keys win: an action of the main window that
// holds one of them gives it up until the form goes back (Qt fires neither
// of two actions active under one key). The keys given up are kept on the
// action itself.
const char *const SuspendedKeysProperty = "SuspendedShortcuts";
// The caption the action had before it showed the keys it gave up.
const char *const SuspendedCaptionProperty = "SuspendedCaption";

bool ownedBy(const QObject *object, const QObject *owner)
{
    for (const QObject *o = object; o; o = o->parent())
        if (o == owner)
            return true;
    return false;
}

void suspendClashingKeys(QWidget *main, QWidget *form)
{
    QList<QKeySequence> formKeys;
    // Keys with widget context are left out: they fire only while their own widget has the focus
    // and do not compete with the window's.
    for (const QAction *a : form->findChildren<QAction *>())
        if (a->shortcutContext() != Qt::WidgetShortcut)
            formKeys += a->shortcuts();
    if (formKeys.isEmpty())
        return;
    for (QAction *a : main->findChildren<QAction *>()) {
        const QList<QKeySequence> own = a->shortcuts();
        // The merged form sits inside the main window, so the search finds its actions too; they
        // must keep their keys.
        if (own.isEmpty() || ownedBy(a, form))
            continue;
        QList<QKeySequence> kept;
        for (const QKeySequence &key : own)
            if (!formKeys.contains(key))
                kept += key;
        if (kept.size() == own.size())
            continue;
        // The full list is stored, not just the keys lost. With Ctrl+P and F9 against a form using
        // F9, the action keeps Ctrl+P and stores both. A second run before restoreSuspendedKeys
        // could overwrite the stored list with the shortened one.
        a->setProperty(SuspendedKeysProperty, QVariant::fromValue(own));
        a->setShortcuts(kept);
        // A presentation command (print, new, ...) runs the form's own
        // command, which now answers the key: its menu entry still shows it.
        if (kept.isEmpty() && qobject_cast<TCustomGUIPresentAction *>(a) && !a->text().contains(u'\t')) {
            a->setProperty(SuspendedCaptionProperty, a->text());
            a->setText(a->text() + u'\t' + own.first().toString(QKeySequence::PortableText));
        }
    }
}

void restoreSuspendedKeys(QWidget *main)
{
    for (QAction *a : main->findChildren<QAction *>()) {
        const QVariant keys = a->property(SuspendedKeysProperty);
        if (!keys.isValid())
            continue;
        a->setShortcuts(keys.value<QList<QKeySequence>>());
        // Setting an invalid QVariant removes the property, so a repeated restore finds nothing
        // and cannot undo later changes to the keys.
        a->setProperty(SuspendedKeysProperty, QVariant());
        const QVariant caption = a->property(SuspendedCaptionProperty);
        if (caption.isValid()) {
            a->setText(caption.toString());
            a->setProperty(SuspendedCaptionProperty, QVariant());
        }
    }
}
}   // namespace

void TParentAppForm::takeBack(TFormMerge *form)
{
    TMergedContener &parts = form->Contener();
    restoreSuspendedKeys(this);
    // 1: the menu bar loses the form's menus.
    TFormMerge *wasActive = m_activeForm;
    // MergeMenus reads m_activeForm, so it is null for this one call to drop the form's menus. It
    // is put back before the form's handlers below run, and they still find the form active.
    m_activeForm = nullptr;
    MergeMenus();
    m_activeForm = wasActive;
    // 2, 3: status bar and tool bar go back to the form.
    if (QStatusBar *status = parts.StatusBar) {
        m_statusSlot->layout()->removeWidget(status);
        status->hide();
        status->setParent(form);
    }
    if (QToolBar *bar = parts.ToolBar) {
        removeToolBar(bar);
        bar->hide();
        bar->setParent(form);
    }
    // 4
    form->Deactivated();
    form->AfterDeactivated();
    // 5: the left panel, unaligned, back to the form.
    if (QWidget *left = parts.LeftPanel) {
        // The alignment ends before the panel changes parent, so the left container no longer lays
        // it out.
        SetControlAlign(left, alNone);
        left->hide();
        left->setParent(form);
    }
    // 6, 7
    MergedFormActivated(form, false);
    form->hide();
}

// Brings a form into the main window. Null does nothing at all; the form already active skips the
// exchange of parts but still gets the closing activation calls from the guard.
void TParentAppForm::ActivateForm(TFormMerge *form)
{
    if (!form)
        return;
    // The target was lent for the view shown so far and must not receive drops meant for the next
    // one.
    SetDropTarget(nullptr);
    setUpdatesEnabled(false);
    // 6: always, also when a step raised.
    const auto finish = qScopeGuard([this] {
        setUpdatesEnabled(true);
        AfterActivateForm();
        // Read when the guard runs, not when it is made: after a completed switch this is the new
        // form.
        if (TFormMerge *active = m_activeForm) {
            active->DoActivate();
            active->Activated();
            active->AfterActivated();
        }
    });
    if (form == m_activeForm)
        return;
    // The old form has to be undone first: its bars leave the window, and the suspended keys
    // return before new clashes are looked for.
    if (TFormMerge *old = m_activeForm)
        takeBack(old);

    m_activeForm = form;
    form->SetMerged(true);
    // The widget to embed may differ from the form itself, so the client panel is given this one.
    // On a later activation it is already a page there and is not added again.
    TFormMerge *embedded = form->PrepareForMerge();
    if (embedded->parentWidget() != m_clientPanel) {
        embedded->hide();
        m_clientPanel->addWidget(embedded);
    }
    TMergedContener &parts = form->Contener();
    if (QStatusBar *status = parts.StatusBar) {
        m_statusBar->hide();
        m_statusSlot->layout()->addWidget(status);
        status->show();
    } else {
        // Shown explicitly, because the form active before may have brought its own bar and hidden
        // this one; the tool bar below follows the same rule.
        m_statusBar->show();
    }
    if (QToolBar *bar = parts.ToolBar) {
        m_toolBarContainer->hide();
        addToolBar(Qt::TopToolBarArea, bar);
        bar->show();
    } else {
        m_toolBarContainer->show();
    }
    if (QWidget *left = parts.LeftPanel) {
        left->setParent(m_leftContainer);
        SetControlAlign(left, alClient);
    }
    MergedFormActivated(form, true);
    // Needs m_activeForm set to the new form, as the menus are read through it.
    MergeMenus();
    suspendClashingKeys(this, form);
    UpdateLeftArea();
    ActiveFormChanged();
    if (m_useOwnLeftPanel)
        form->SetShowOwnLeftPanel(false);
    // SetMerged stays silent for a form merged before; this call reaches it on each switch, with
    // its parts in place.
    form->AfterMergedChanged();
    m_clientPanel->setCurrentWidget(embedded);
    embedded->show();
    form->Shown();
    // Ignored while the history is navigating, so going back does not append the form it returns
    // to.
    m_history.Add(form->SysId());
}

void TParentAppForm::ActivateFormBySysId(int sysId)
{
    if (TFormMerge *form = FindFormBySysId(sysId))
        ActivateForm(form);
}

void TParentAppForm::ReleaseActiveForm()
{
    TFormMergeArray::CloseAll();
    // Read after CloseAll, since a form destroyed while closing has cleared m_activeForm through
    // FormLeaving.
    if (TFormMerge *form = m_activeForm)
        takeBack(form);
}

// Called from the form's destructor. The lent bars and left panel are children of the main
// window's widgets by now and would outlive the form, so they are deleted here. A part the form
// does not have is null, which delete accepts.
void TParentAppForm::FormLeaving(TFormMerge *form)
{
    if (!form || form != m_activeForm)
        return;
    TMergedContener &parts = form->Contener();
    delete parts.StatusBar.data();
    delete parts.ToolBar.data();
    delete parts.LeftPanel.data();
    m_activeForm = nullptr;
    MergeMenus();
    m_statusBar->show();
    m_toolBarContainer->show();
}

void TParentAppForm::NotifyActiveForm()
{
    if (m_activeForm)
        m_activeForm->ParentNotify();
}

// Navigating stays set while the entry runs, which keeps Add from moving the position to the end;
// the guard clears it even when the command raises.
void TParentAppForm::executeHistoryEntry()
{
    m_history.Navigating = true;
    const auto clear = qScopeGuard([this] { m_history.Navigating = false; });
    if (const TAppItems *items = CurrentAppItems())
        items->ExecuteBySysId(m_history.Current());
}

void TParentAppForm::HistoryForward()
{
    if (m_history.StepForward())
        executeHistoryEntry();
}

void TParentAppForm::HistoryBack()
{
    if (m_history.StepBack())
        executeHistoryEntry();
}

// Unlike the single steps, which move the position first, this moves it after the command, so one
// that raises leaves the history where it was.
void TParentAppForm::HistoryItemClick(QAction *item)
{
    if (!item)
        return;
    m_history.Navigating = true;
    const auto clear = qScopeGuard([this] { m_history.Navigating = false; });
    const int index = item->data().toInt();
    if (const TAppItems *items = CurrentAppItems())
        items->ExecuteBySysId(m_history.Get(index));
    m_history.SetCurrentIndex(index);
}

void TParentAppForm::FillNodeList(QComboBox *box) const
{
    const TAppItems *items = CurrentAppItems();
    if (!items || !box)
        return;
    // Blocks the box's signals, so refilling it is not taken for a choice by the user.
    const QSignalBlocker quiet(box);
    box->clear();
    for (int i = 0; i < items->Count(); ++i) {
        const TAppNode *node = items->Items(i);
        if (!node->Visible() || !node->IsHomeOrChild())
            continue;
        box->addItem(node->Icon16(), node->Caption().isEmpty() ? node->ActionCaption() : node->Caption(),
                     node->SysId());
    }
}

// The form's panel and the system tree exclude each other: turning one off turns the other on.
// ShowSystemTree is the mirror image, and both bring back a hidden left container.
void TParentAppForm::ShowFormLeftPanel(bool value)
{
    if (value == m_showFormLeftPanel)
        return;
    m_showFormLeftPanel = value;
    m_showSystemTree = !value;
    if (m_leftContainer->isHidden())
        m_leftContainer->show();
    UpdateLeftArea();
}

void TParentAppForm::ShowSystemTree(bool value)
{
    if (value == m_showSystemTree)
        return;
    m_showSystemTree = value;
    m_showFormLeftPanel = !value;
    if (m_leftContainer->isHidden())
        m_leftContainer->show();
    UpdateLeftArea();
}

// Without a tree the flag falls back to false, so a later ShowSystemTree(true) counts as a change
// again. The form panel's flag is not raised in exchange, and both can then be false.
void TParentAppForm::UpdateLeftArea()
{
    if (m_systemTree)
        m_systemTree->setVisible(m_showSystemTree);
    else
        m_showSystemTree = false;
    if (m_activeForm)
        SetFormLeftPanelVisible(m_showFormLeftPanel);
}

void TParentAppForm::SetFormLeftPanelVisible(bool value)
{
    if (m_activeForm)
        if (QWidget *left = m_activeForm->Contener().LeftPanel)
            left->setVisible(value);
}

// True hides the form's own left panel and shows the container; false hides the container and
// leaves the form untouched.
void TParentAppForm::SetUseOwnLeftPanel(bool value)
{
    if (value == m_useOwnLeftPanel)
        return;
    m_useOwnLeftPanel = value;
    if (value && m_activeForm)
        m_activeForm->SetShowOwnLeftPanel(false);
    m_leftContainer->setVisible(value);
}

// The two display flags keep their values, so the container returns at the next change of either.
void TParentAppForm::HideLeftContainer() { m_leftContainer->hide(); }

void TParentAppForm::HandlePlacesMessage(QObject *, const Variant &, const Variant &First, const Variant &, bool &)
{
    if (First == Variant(PlacesUpdateUprawnienia))
        RightsChanged();
}

void TParentAppForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Reacts to gaining activation, not to losing it. The menus are merged again because Merge
    // looks at their visibility, which may have changed since.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    DoActivate();
    if (m_activeForm)
        MergeMenus();
}

void TParentAppForm::closeEvent(QCloseEvent *event)
{
    m_closing = true;
    QMainWindow::closeEvent(event);
}

void TParentAppForm::showEvent(QShowEvent *event)
{
    ShowStarting();
    QMainWindow::showEvent(event);
    ShowFinished();
}

void TParentAppForm::hideEvent(QHideEvent *event)
{
    SetDropTarget(nullptr);
    QMainWindow::hideEvent(event);
}

TGridListDropTarget *TParentAppForm::DropTarget() const { return m_dropTarget; }

// Qt sends drag events to a widget only while it accepts drops, so a null target switches the
// handlers below off.
void TParentAppForm::SetDropTarget(TGridListDropTarget *target)
{
    m_dropTarget = target;
    setAcceptDrops(target != nullptr);
}

// Drags over the main window go to the lent drop target, as if over its grid.
void TParentAppForm::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_dropTarget && m_dropTarget->CanDrop())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TParentAppForm::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_dropTarget && m_dropTarget->CanDrop())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TParentAppForm::dropEvent(QDropEvent *event)
{
    // The event's position is relative to this window; the target gets it in screen coordinates.
    // Its answer decides whether the drop is accepted.
    if (m_dropTarget && m_dropTarget->Drop(event->mimeData(), event->dropAction(), mapToGlobal(event->position().toPoint())))
        event->acceptProposedAction();
    else
        event->ignore();
}

TParentAppForm *MainAppForm() { return mainAppForm(); }
