#pragma once
// The persistent form: what every child window, browse window, record
// editor and the main window share.
// - The application node the window was opened for (SysId), its own title
//   and the caption rule: "<node caption> - <title>", the node's icons.
// - The presentation table: per generic command (TGUIPresentType) whether
//   the window offers it at all (supported) and whether it is enabled now.
//   The command actions of the main window and tool bars ask the active
//   window through IGUIPresentTarget to update themselves from the table or
//   to run the command (UpdatePresentAction, ExecutePresent).
// - Text commands from dataset shells (ProcessCommand: "REFRESH").
// - The first-activation hook and the tree-menu agent.
//
// The behaviour lives in TPersistFormBase, a mixin that a window class joins
// to its Qt widget class: TPersistForm is the QWidget window of child
// windows, the main window (TParentAppForm) is a QMainWindow. Descendants
// override the hooks below and call the base operation where it does
// something.

#include "bases/JTypes.h"
#include "core/Component.h"
#include "ui/Form.h"

#include <QIcon>
#include <bitset>
#include <memory>

class QAction;
class QObject;

// The window's bounds as an interface.
class IFormBounds {
public:
    virtual int GetHeight() const = 0;
    virtual int GetLeft() const = 0;
    virtual int GetTop() const = 0;
    virtual int GetWidth() const = 0;
    virtual void SetHeight(int Value) = 0;
    virtual void SetLeft(int Value) = 0;
    virtual void SetTop(int Value) = 0;
    virtual void SetWidth(int Value) = 0;

protected:
    ~IFormBounds() = default;
};

// The host of a tree-menu agent.
class ITVMenuHost {
public:
    // Whether the host takes the node id (and, with Execute, opens it).
    virtual bool AcceptTVMenuId(const QString &Id, bool Execute) = 0;
    virtual void TVMenuChanged(bool Flag) = 0;

protected:
    ~ITVMenuHost() = default;
};

// The window's side of the generic commands. Ask a widget for it with
// dynamic_cast.
class IGUIPresentTarget {
public:
    // With Execute: ExecutePresent(Sender, Type). Otherwise the action's
    // enabled state follows the enabled entry of the type and its
    // visibility the supported entry.
    virtual void UpdatePresentAction(QAction *Action, QObject *Sender, TGUIPresentType Type, bool Execute) = 0;
    // Whether the window answers the command at all (the base: always).
    virtual bool HandlesPresent(TGUIPresentType Type) = 0;
    // Runs the command when it is supported and enabled.
    virtual void ExecutePresent(QObject *Sender, TGUIPresentType Type) = 0;
    // A text command: "REFRESH" (any case) refreshes the window's data.
    virtual void ProcessCommand(const QString &Command) = 0;

protected:
    ~IGUIPresentTarget() = default;
};

// The tree-menu agent of a form: carries the current node id of the form's
// navigation tree and tells its host. Owned by its form.
class TTVAppAgentPersistent : public TComponent {
    Q_OBJECT
public:
    // Host: the form's ITVMenuHost (nullptr: nothing is told).
    explicit TTVAppAgentPersistent(ITVMenuHost *Host, TComponent *Owner = nullptr);

    QString CurrentId() const { return m_currentId; }
    bool ExecuteOnShow = false;
    bool SmallIcons = false;

    // The host's show step: with ExecuteOnShow Navigate(selected, false);
    // then NotifyHost(true).
    void ShowStep();
    virtual void ExecuteSelected() { Navigate(GetSelectedId(), true); }
    // Tells the cores catalogue that the current id changed.
    virtual void TreeExit();
    // Enter (character 13) navigates to the selected id and executes it.
    virtual void TreeKeyPress(QChar Key);
    virtual void SelectSelected() { Navigate(GetSelectedId(), false); }
    // The host's AcceptTVMenuId; false without a host.
    virtual bool Navigate(const QString &Id, bool Execute);
    virtual void NotifyHost(bool Flag);
    // The id selected in the agent's view; the base has no view: empty.
    virtual QString GetSelectedId() const { return {}; }
    virtual void BarButtonClick(QObject *) {}
    virtual void BindTreeView() {}
    virtual void BuildBar() {}
    // A new id is stored and the host told (with Force); the same id tells
    // the host only when forced.
    virtual void SetCurrentId(const QString &Id, bool Force);

private:
    ITVMenuHost *m_host;
    QString m_currentId;
};

// The control level of the persistent form: the window's bounds as an
// interface and the first-activation hook. A window that is no child window
// (the progress window) stands on it alone; TPersistFormBase adds the rest.
class TPersistFormControl : public IFormBounds {
public:
    TPersistFormControl() = default;
    virtual ~TPersistFormControl() = default;
    TPersistFormControl(const TPersistFormControl &) = delete;
    TPersistFormControl &operator=(const TPersistFormControl &) = delete;

    // The window the behaviour acts on.
    virtual QWidget *FormWidget() = 0;
    const QWidget *FormWidget() const { return const_cast<TPersistFormControl *>(this)->FormWidget(); }

    // --- IFormBounds
    int GetHeight() const override;
    int GetLeft() const override;
    int GetTop() const override;
    int GetWidth() const override;
    void SetHeight(int Value) override;
    void SetLeft(int Value) override;
    void SetTop(int Value) override;
    void SetWidth(int Value) override;

    bool FirstActivated() const { return m_firstActivated; }
    // The window became active: FirstActivate at the first time. The window
    // classes call it on their activation (a top-level window's, or the main
    // window's activation of a merged form).
    void DoActivate();

protected:
    // Runs at the first activation only; an override calls the base (which
    // sets the flag), or it runs at every activation.
    virtual void FirstActivate() { m_firstActivated = true; }

private:
    bool m_firstActivated = false;
};

class TPersistFormBase : public TPersistFormControl, public ITVMenuHost, public IGUIPresentTarget {
public:
    TPersistFormBase();
    ~TPersistFormBase() override;

    // --- The node, title and caption
    int SysId() const { return m_sysId; }
    // A new id that is not negative is stored and the caption updated;
    // negative ids and the current one change nothing.
    void SetSysId(int Id);
    QString Title() const { return m_title; }
    // A new title is stored and the caption updated.
    void SetTitle(const QString &Text);
    virtual QString GetTitle() const { return m_title; }
    QIcon GetLargeIcon() const { return m_largeIcon; }
    QString StoreKey() const { return m_storeKey; }
    virtual void SetStoreKey(const QString &Key) { m_storeKey = Key; }
    // With a node list and a node of SysId: the window icon (the node's small
    // one), the large icon (the node's large one, else its small one) and
    // the caption "<node caption> - <title>" (an empty part drops the
    // separator); then CaptionUpdated. Nothing otherwise.
    virtual void UpdateCaption();

    // --- The presentation table
    virtual bool GetPresentEnabled(TGUIPresentType Type) const { return m_enabled.test(size_t(Type)); }
    virtual bool IsPresentSupported(TGUIPresentType Type) const { return m_supported.test(size_t(Type)); }
    // Enabling also marks the type supported; disabling leaves it as it is.
    void SetPresentEnabled(TGUIPresentType Type, bool Enabled);
    void SetPresentSupported(TGUIPresentType Type, bool Supported);
    void UpdatePresentAction(QAction *Action, QObject *Sender, TGUIPresentType Type, bool Execute) override;
    bool HandlesPresent(TGUIPresentType) override { return true; }
    // Nothing unless supported and enabled; then new, edit, delete, print and
    // preview go to their Execute operation, every other type nowhere.
    void ExecutePresent(QObject *Sender, TGUIPresentType Type) override;
    void ProcessCommand(const QString &Command) override;

    // --- The commands (empty unless stated)
    virtual void RefreshData() {}
    virtual void ExecuteNew() {}
    virtual void ExecuteEdit() {}
    virtual void ExecuteDelete() {}
    virtual void ExecuteProperties() {}
    virtual void ExecuteRename() {}
    // ExecuteReport with pmPrint, pmMail, pmPreview.
    virtual void ExecutePrint() { ExecuteReport(pmPrint); }
    virtual void ExecuteSendMail() { ExecuteReport(pmMail); }
    virtual void ExecutePreview() { ExecuteReport(pmPreview); }
    virtual void ExecuteReport(TPresentMode) {}

    // --- The tree-menu agent
    // The agent, made at first use by CreateTVAppAgent (AfterCreate runs
    // right after); owned by the form.
    TTVAppAgentPersistent *TVAppAgent();
    bool AcceptTVMenuId(const QString &Id, bool Execute) override;
    void TVMenuChanged(bool Flag) override;
    void BindTVMenuView() { TVAppAgent()->BindTreeView(); }
    void BuildTVMenuBar() { TVAppAgent()->BuildBar(); }
    void SetTVMenuId(const QString &Id, bool Force) { TVAppAgent()->SetCurrentId(Id, Force); }

    // The show protocol the window classes run: ShowStarting before the
    // widget's own show, ShowFinished after it (BeforeShow; the agent's
    // show step, AfterShow).
    void ShowStarting();
    void ShowFinished();

protected:
    // Makes the form's agent; override to give another class.
    virtual std::unique_ptr<TTVAppAgentPersistent> CreateTVAppAgent();
    // Right after the agent was made (at the first show at the latest).
    virtual void AfterCreate() {}
    virtual void TVMenuPositionChanged(const QString &) {}
    virtual void BeforeShow() {}
    virtual void AfterShow() {}
    // After UpdateCaption set the caption.
    virtual void CaptionUpdated() {}

private:
    int m_sysId = -1;
    QString m_title;
    QIcon m_largeIcon;
    QString m_storeKey;
    std::bitset<GUIPresentTypeCount> m_enabled;
    std::bitset<GUIPresentTypeCount> m_supported;
    std::unique_ptr<TTVAppAgentPersistent> m_agent;
};

// The persistent form as a window of its own or a merged child: a TForm.
class TPersistForm : public TForm, public TPersistFormBase {
    Q_OBJECT
public:
    explicit TPersistForm(QWidget *owner = nullptr, Qt::WindowFlags flags = Qt::Window);
    ~TPersistForm() override;

    QWidget *FormWidget() override { return this; }

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
};

// The persistent form of a widget, or of its nearest ancestor that is one;
// nullptr when none.
TPersistFormBase *PersistFormOf(QWidget *widget);
