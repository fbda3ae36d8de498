#pragma once
// Merging windows into one main window.
//
// TFormMerge is a window that lives either on its own (a top-level or modal
// window) or merged into the main window's client area (a page of its
// stacked widget, without frame). While merged it lends the main window the
// parts its contener (TMergedContener) names: its menus (merged into the
// menu bar by group index), its tool bar, its status bar and its left panel.
//
// TParentAppForm is the main window, a QMainWindow: its central area is a
// splitter of the left container (the system tree, or the active form's
// left panel) and the client panel (a stacked widget of merged forms), with
// the status slot below. It shows one merged form at a time (ActivateForm),
// keeps a back and forward history of the SysIds it showed (THistForm) and
// hears the message bus ("UPDATEUPRAWNIENIA" → RightsChanged).
//
// Lending: a form's tool bar, status bar and left panel are moved into the
// main window's slots when the form is activated and given back to the form
// (parent, hidden) when another form replaces it, so each form owns its
// parts whenever it is not shown. The merged forms themselves stay in the
// stacked widget; menus are never moved: the menu bar lists the menus'
// actions, and each menu stays owned by its window.

#include "bases/Window_DB.h"
#include "services/PlacesActor.h"

#include <QList>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QPointer>
#include <memory>
#include <vector>

class QComboBox;
class QMenuBar;
class QSplitter;
class QStackedWidget;
class TWinChldPanel;

// The menus of a window for the merge, each with its group index. A menu of
// the merged form replaces the main window's menus of the same group index;
// the others take their place by ascending group index.
class TMainMenu : public QObject {
    Q_OBJECT
public:
    explicit TMainMenu(QObject *parent = nullptr);
    ~TMainMenu() override;

    // A new menu owned by this object.
    QMenu *AddMenu(const QString &title, int groupIndex);
    // A menu owned elsewhere (its Qt parent).
    void AddMenu(QMenu *menu, int groupIndex);
    QList<QMenu *> Menus() const;
    static int GroupIndex(const QMenu *menu);

    // The main window's menus with the merged form's visible menus merged
    // in by group index, in order.
    static QList<QMenu *> Merge(const TMainMenu *main, const TMainMenu *merged);

private:
    QList<QPointer<QMenu>> m_menus;
    std::vector<std::unique_ptr<QMenu>> m_owned;
};

// What a merge form lends while merged. Not owned: each part belongs to the
// form (its Qt child) and goes with it.
struct TMergedContener {
    QPointer<QToolBar> ToolBar;
    QPointer<QStatusBar> StatusBar;
    QPointer<TMainMenu> MainMenu;
    // Shown in the main window's left container while the form is active.
    QPointer<QWidget> LeftPanel;
};

class TParentAppForm;
class TGridListDropTarget;

class TFormMerge : public TPersistForm {
    Q_OBJECT
public:
    // Registers the form in the list of merge forms; the form gets the
    // caption panel at its top (the alignment layout: descendants place
    // their controls with SetControlAlign or in an aligned panel).
    explicit TFormMerge(QWidget *owner = nullptr, Qt::WindowFlags flags = Qt::Window);
    // PrepareForMerge, then leaves the list.
    ~TFormMerge() override;

    TMergedContener &Contener() { return m_contener; }
    bool Merged() const { return m_merged; }
    // A change calls MergedChanged.
    void SetMerged(bool value);
    TWinChldPanel *CaptionPanel() const { return m_captionPanel; }
    bool ShowCaptionPanel() const { return m_showCaptionPanel; }
    void SetShowCaptionPanel(bool value);
    bool ShowOwnLeftPanel() const { return m_showOwnLeftPanel; }
    // True while merged switches the main window's left container off.
    void SetShowOwnLeftPanel(bool value);
    QWidget *OwnLeftPanel() const { return m_ownLeftPanel; }
    void SetOwnLeftPanel(QWidget *panel) { m_ownLeftPanel = panel; }
    // The main window's actions that show its left panel and its tree,
    // bound to the active form; a change calls ActionsChanged. Not owned.
    QAction *PanelLeftAction() const { return m_panelLeftAction; }
    void SetPanelLeftAction(QAction *action);
    QAction *TreeAction() const { return m_treeAction; }
    void SetTreeAction(QAction *action);
    bool Closed() const { return m_closed; }

    // --- Hooks of the main window's protocol (empty unless stated)
    virtual void Activated() {}
    virtual void Deactivated() {}
    virtual void Shown() {}
    virtual void AfterDeactivated() {}
    virtual void AfterActivated() {}
    // A notice the main window forwards to its active form.
    virtual void ParentNotify() {}
    // The final close: sets Closed. Runs once, at the first close or when
    // the main window releases its forms.
    virtual void DoFinalClose() { m_closed = true; }
    // Runs before embedding and at destruction; answers the form to embed.
    // An exception stops the activation.
    virtual TFormMerge *PrepareForMerge() { return this; }
    virtual void AfterMergedChanged() {}

protected:
    // UpdateCaptionPanel, then AfterMergedChanged.
    virtual void MergedChanged();
    // The caption panel is visible exactly while merged and allowed.
    virtual void UpdateCaptionPanel();
    virtual void ActionsChanged() {}
    virtual void BeforeShowMerged() {}
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    TMergedContener m_contener;
    bool m_merged = false;
    TWinChldPanel *m_captionPanel;
    bool m_showCaptionPanel = true;
    bool m_showOwnLeftPanel = false;
    QPointer<QWidget> m_ownLeftPanel;
    QPointer<QAction> m_panelLeftAction;
    QPointer<QAction> m_treeAction;
    bool m_closed = false;
};

// Every live merge form, in the order they were made.
class TFormMergeArray {
public:
    static QList<TFormMerge *> Forms();
    // DoFinalClose of every form that is not closed.
    static void CloseAll();
};

// The visited SysIds.
class THistForm {
public:
    // Nothing while navigating; else appends the id unless it is the last
    // entry; the current index becomes the last in both cases. Entries after
    // the current one stay.
    void Add(int sysId);
    bool CanForward() const { return m_current + 1 < m_entries.size(); }
    bool CanBack() const { return m_current > 0; }
    bool StepForward();
    bool StepBack();
    // -1 when the history is empty.
    int Current() const { return m_entries.isEmpty() ? -1 : m_entries[m_current]; }
    int CurrentIndex() const { return m_current; }
    void SetCurrentIndex(int index);
    int Get(int index) const { return m_entries.value(index, -1); }
    int Count() const { return int(m_entries.size()); }
    const QList<int> &Entries() const { return m_entries; }
    bool Navigating = false;

    // The entries after the current one (oldest first) / before it (newest
    // first) as items of the menu: the node's caption, the entry's index as
    // tag (data), the handler on click. Entries whose SysId has no node are
    // left out.
    void FillForwardMenu(QMenu *menu, const std::function<void(QAction *)> &onClick) const;
    void FillBackMenu(QMenu *menu, const std::function<void(QAction *)> &onClick) const;

private:
    QList<int> m_entries;
    int m_current = 0;
};

class TParentAppForm : public QMainWindow, public TPersistFormBase, public IPlacesActor {
    Q_OBJECT
public:
    static constexpr int ActorId = -300;

    // Builds the frame (tool bar container, left container, client panel,
    // status slot with the own status bar), registers with the message bus
    // and becomes the program's main window (MainAppForm).
    explicit TParentAppForm(QWidget *parent = nullptr);
    ~TParentAppForm() override;

    QWidget *FormWidget() override { return this; }

    // The merged form shown now; nullptr before the first activation.
    TFormMerge *ActiveForm() const { return m_activeForm; }
    // The activation protocol: the old form's parts go back, the new form is
    // embedded and lends its parts, the history records its SysId. Updates
    // are unlocked and Activated/AfterActivated run also when a step raises;
    // the exception then passes on.
    void ActivateForm(TFormMerge *form);
    void ActivateFormBySysId(int sysId);
    // Final close of every merge form; the active form's parts go back.
    void ReleaseActiveForm();
    // A merge form is being freed: when it is the active form its lent
    // parts go with it and the own tool bar, status bar and menus return.
    void FormLeaving(TFormMerge *form);

    THistForm &History() { return m_history; }
    void HistoryForward();
    void HistoryBack();
    // The clicked item of a history menu: its tag is the entry index.
    void HistoryItemClick(QAction *item);
    // The visible home and child nodes of CurrentAppItems: caption (the action
    // caption when empty), small icon and the SysId as item data.
    void FillNodeList(QComboBox *box) const;

    // --- The left area
    void ShowFormLeftPanel(bool value);
    void ShowSystemTree(bool value);
    void UpdateLeftArea();
    void SetFormLeftPanelVisible(bool value);
    bool UseOwnLeftPanel() const { return m_useOwnLeftPanel; }
    void SetUseOwnLeftPanel(bool value);
    void HideLeftContainer();
    bool ShowingFormLeftPanel() const { return m_showFormLeftPanel; }
    bool ShowingSystemTree() const { return m_showSystemTree; }

    // --- The frame (owned by the window)
    QToolBar *ToolBarContainer() const { return m_toolBarContainer; }
    QWidget *LeftContainer() const { return m_leftContainer; }
    QStatusBar *StatusBar() const { return m_statusBar; }
    QWidget *SystemTree() const { return m_systemTree; }
    // Placed into the left container; owned by it.
    void SetSystemTree(QWidget *tree);
    QStackedWidget *ClientPanel() const { return m_clientPanel; }
    QSplitter *CentralSplitter() const { return m_splitter; }
    // The window's own menus, merged with the active form's into menuBar().
    TMainMenu *MainMenu() const { return m_mainMenu; }
    // Rebuilds the menu bar from the own menus and the active form's.
    void MergeMenus();

    // --- IPlacesActor
    Variant GetActorId() override { return Variant(ActorId); }
    // "UPDATEUPRAWNIENIA" calls RightsChanged; Handled is left as it is.
    void HandlePlacesMessage(QObject *Sender, const Variant &Message, const Variant &First, const Variant &Second,
                             bool &Handled) override;
    bool Closing() const { return m_closing; }
    // The window has no commands of its own to present: its print, preview
    // and record commands go to the merged form, also while the focus is in
    // the window's own parts (the system tree, the lent tool bar).
    bool HandlesPresent(TGUIPresentType) override { return false; }

    // The drop target lent by the merged browse window while it shows (not
    // owned); cleared at each activation and when the window hides. While one
    // is lent the window takes drops and hands them to it.
    TGridListDropTarget *DropTarget() const;
    void SetDropTarget(TGridListDropTarget *target);

protected:
    virtual void ActiveFormChanged() {}
    virtual void AfterActivateForm() {}
    virtual void NotifyActiveForm();
    // The merged form of the SysId; nullptr in the base.
    virtual TFormMerge *FindFormBySysId(int) { return nullptr; }
    virtual void RightsChanged() {}
    virtual void MergedFormActivated(TFormMerge *, bool) {}
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void takeBack(TFormMerge *form);
    void executeHistoryEntry();

    QPointer<TFormMerge> m_activeForm;
    bool m_showFormLeftPanel = false;
    bool m_showSystemTree = false;
    bool m_useOwnLeftPanel = false;
    THistForm m_history;
    QToolBar *m_toolBarContainer;
    QWidget *m_leftContainer;
    QStatusBar *m_statusBar;
    QPointer<QWidget> m_systemTree;
    QStackedWidget *m_clientPanel;
    QSplitter *m_splitter;
    QWidget *m_statusSlot;
    TMainMenu *m_mainMenu;
    QPointer<TGridListDropTarget> m_dropTarget;
    bool m_closing = false;
};

// The program's main window; nullptr when there is none.
TParentAppForm *MainAppForm();
