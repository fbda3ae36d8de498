#pragma once
// TFMainApp: the frame of the program's main window. Beside the parent
// window's merge (TParentAppForm) it holds the explorer tree of the nodes in
// the left area, the client panel's placeholder until the first register
// window merges, the tool bar (back and forward through the visited nodes,
// the combo of open windows, the left-area switches, home, options, about,
// help), the main menu whose file, options and help entries forward the
// generic commands to the active window, and the status bar with action
// hints.
//
// Its first show runs the first activation (ActivateMain: rights broadcast,
// nodes refreshed, the tree filled from the node menu, the splash closed);
// closing asks "Czy chcesz zakończyć aplikację?" and, on Yes, runs the
// closing sequence (CloseMain), which ends with the closing flag set. Once
// the application is idle the active window is told to refresh itself, 300
// ms later, once per idle moment, until the closing flag is set.
//
// The derived window (the program's main window) fills the node menu and
// binds the virtual operations below.

#include "bases/JGuiApp.h"

#include <QPointer>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;
class TTVExpl;

class TFMainApp : public TParentAppForm {
    Q_OBJECT
public:
    explicit TFMainApp(QWidget *parent = nullptr);
    ~TFMainApp() override;

    // The question asked before the window closes.
    static const QString CloseQuestion;
    // The caption of the client panel until a window merges.
    static const QString PreparingCaption;
    static constexpr int ParentTimerMs = 300;

    // --- Components (owned by the window)
    TTVExpl *TVExpl() const { return m_tree; }
    QComboBox *CBChild() const { return m_cbChild; }
    QLabel *PanelText() const { return m_panelText; }
    QLabel *PanelChildCaption() const { return m_preparing; }
    QTimer *ParentTimer() const { return m_parentTimer; }
    QMenu *MenuPlik() const { return m_menuFile; }
    QMenu *MenuNawigacja() const { return m_menuNavigation; }
    QMenu *MenuOpcje() const { return m_menuOptions; }
    QMenu *MenuPomoc() const { return m_menuHelp; }
    // The status bar's panels (five in the frame).
    QLabel *StatusPanel(int Index) const;
    int StatusPanelCount() const { return m_statusPanels.size(); }

    QAction *ActionExit, *ActionShowTree, *ActionShowPanelLeft, *ActionShowSysTree, *ActionPrevChild,
        *ActionNextChild, *ActionGoHome, *ActionOpcje, *ActionOSystemie, *ActionReLogin, *ActionPrinterSetup,
        *ActionPrinterSettingForDoc,
        *ActionHelp;

    // The node menu the tree and "&Nawigacja" mirror at the first
    // activation (not owned; the derived window sets it).
    QMenu *NodePopupMenu() const { return m_nodeMenu; }
    void SetNodePopupMenu(QMenu *Menu) { m_nodeMenu = Menu; }

    // Set at the end of the closing sequence, for the rest of the run.
    bool ClosingFlag() const { return m_closingFlag; }
    bool Activated() const { return m_activated; }

    // The application became idle: starts the parent timer unless closing.
    void ApplicationIdle();
    // The parent timer's tick: the active window refreshes itself, the
    // windows' mode actions are updated, the timer stops.
    void ParentTimerTimer();
    // A choice in the windows combo runs its node, unless it is the
    // active window's.
    void CBChildChange();
    // A hint of an action for the status bar; nothing once closing.
    void ShowActionHint(const QString &Hint);

    // --- The frame's virtual operations, in their order.
    virtual void ReservedHook() {}
    virtual void UpdateChildModeActions();
    virtual void UpdateStatusBar() {}
    virtual void PrepareMainWindow() {}
    // The first activation; runs once, from the first show.
    virtual void ActivateMain();
    // The closing sequence; the closing flag is set however it ends.
    virtual void CloseMain();
    // The windows combo: every visible node that has an open window.
    virtual void RefreshChildList();
    virtual void ShowAbout() {}
    virtual void ShowOptions() {}
    virtual void GoHome() {}
    virtual void ReLogin() {}
    virtual void ApplyNodeVisibility() {}

    // The application is terminating (the default asks the application's
    // support object); a terminating show activates nothing.
    std::function<bool()> Terminating;

protected:
    void ActiveFormChanged() override;
    void AfterActivateForm() override;
    void MergedFormActivated(TFormMerge *form, bool activated) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    // After the closing question was answered Yes; empty in the frame.
    virtual void CloseQueryHook() {}

private:
    void buildActions();
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void closeSplash();
    void copyNodeMenu();

    TTVExpl *m_tree;
    QComboBox *m_cbChild;
    QLabel *m_panelText;
    QLabel *m_preparing;
    QTimer *m_parentTimer;
    QMenu *m_menuFile, *m_menuNavigation, *m_menuOptions, *m_menuHelp;
    QMenu *m_prevMenu, *m_nextMenu;
    QList<QLabel *> m_statusPanels;
    QPointer<QMenu> m_nodeMenu;
    QList<QAction *> m_presentActions;
    bool m_closingFlag = false;
    bool m_activated = false;
    bool m_closeMainRan = false;
};
