#pragma once
// The framework's actions: QActions with a picture key and a rights binding.
// - TActionKeltNET: the base, with Img_Id (the picture key, the class's
//   default when empty), CoreId and NumSection (the core of the cores
//   catalogue that governs it and which check applies: 0 new, 1 delete,
//   2 edit, other values the core's own visibility) and ImageIndexLarge.
//   Its tag is data() as an integer, as menu items keep theirs.
// - TActionCore: the plain action code makes.
// - TActionVisible: shows and hides a control (and its splitter).
// - TDBGUIViewerAction and its classes of fixed type (TXEditCopy, ...): the
//   edit commands for whatever control has the focus, through IDBGUIViewer,
//   IClipboardTarget or directly on a line or text edit.
// - TGUIPresentAction: a generic command (TGUIPresentType) of the main
//   window and tool bars, answered by the active window's presentation
//   table (IGUIPresentTarget).
//
// Targeted actions (the viewer and present actions) are offered to the
// focused widget, then its ancestors, then the active form (see
// TActionTargeter): the first candidate the action handles is its target.
// Their state is updated on a coalesced idle pass; triggering runs the
// command on the target found at that moment, and nothing without one.
// Actions are owned by their Qt parent (the window or module).

#include "bases/JTypes.h"

#include <QAction>
#include <QPointer>
#include <QWidget>
#include <functional>



class TActionKeltNET : public QAction {
    Q_OBJECT
    Q_PROPERTY(QString Img_Id READ Img_Id WRITE SetImg_Id)
    Q_PROPERTY(QString CoreId READ CoreId WRITE SetCoreId)
    Q_PROPERTY(int NumSection READ NumSection WRITE SetNumSection)
    Q_PROPERTY(int ImageIndexLarge READ ImageIndexLarge WRITE SetImageIndexLarge)
public:
    explicit TActionKeltNET(QObject *parent = nullptr);
    ~TActionKeltNET() override;

    // The stored key, or GetDefaultImgId when none is stored.
    QString Img_Id() const;
    void SetImg_Id(const QString &value) { m_imgId = value; }
    // Written to stored forms only when not empty and not the default key.
    virtual bool IsImgIdStored() const;
    QString CoreId() const { return m_coreId; }
    void SetCoreId(const QString &value) { m_coreId = value; }
    int NumSection() const { return m_numSection; }
    void SetNumSection(int value) { m_numSection = value; }
    int ImageIndexLarge() const { return m_imageIndexLarge; }
    void SetImageIndexLarge(int value) { m_imageIndexLarge = value; }
    int Tag() const { return data().toInt(); }
    void SetTag(int value) { setData(value); }

    // The rights gate: visible and enabled exactly when the cores catalogue
    // passes CoreId for NumSection (a core it does not hold passes; without
    // a catalogue everything passes). Answers the result.
    bool ApplyCoreRights();

    // --- Targeting (the targeted classes override these)
    // Whether the targeter offers the action to the focused control and the
    // active form.
    virtual bool IsTargeted() const { return false; }
    // Whether the candidate (a widget or form) is the action's target.
    virtual bool HandlesTarget(QObject *) { return false; }
    // The action's state for its target.
    virtual void UpdateTarget(QObject *) {}
    // Runs the command on its target.
    virtual void ExecuteTarget(QObject *) {}
    // The state when no candidate is the target (disabled by default).
    virtual void UpdateNoTarget() { setEnabled(false); }

protected:
    virtual void CoreHook() {}
    virtual QString GetDefaultImgId() const { return {}; }
    // Joins the targeter; called by the constructors of targeted classes.
    void JoinTargeter();

private:
    QString m_imgId;
    QString m_coreId;
    int m_numSection = -1;
    int m_imageIndexLarge = 0;
};

class TActionCore : public TActionKeltNET {
    Q_OBJECT
public:
    using TActionKeltNET::TActionKeltNET;

protected:
    void CoreHook() override {}
};

// Shows and hides a control. Checked exactly while the control is visible;
// triggering toggles the control (and its splitter).
class TActionVisible : public QAction {
    Q_OBJECT
public:
    explicit TActionVisible(QObject *parent = nullptr);

    // Not owned.
    QWidget *Control() const { return m_control; }
    void SetControl(QWidget *control) { m_control = control; }
    QWidget *Spliter() const { return m_spliter; }
    void SetSpliter(QWidget *spliter) { m_spliter = spliter; }
    // Asked for the control when none is set.
    std::function<QWidget *()> OnGetControl;
    // Control, else OnGetControl's, else nullptr.
    QWidget *FindControl() const;
    // Checked and the splitter's visibility follow the control.
    void UpdateState();
    // Called again after the toggle when set (the execute event).
    std::function<void()> OnExecute;

private:
    void toggle();

    QPointer<QWidget> m_control;
    QPointer<QWidget> m_spliter;
};

class TDBGUIViewerAction : public TActionKeltNET {
    Q_OBJECT
public:
    explicit TDBGUIViewerAction(QObject *parent = nullptr, TDBGUIType type = gtEditSelectAll);

    TDBGUIType DBGUIType() const { return m_type; }
    void SetDBGUIType(TDBGUIType type) { m_type = type; }

    bool IsTargeted() const override { return true; }
    // A viewer decides; a clipboard target always; else a focused line or
    // text edit for the first four types.
    bool HandlesTarget(QObject *target) override;
    void UpdateTarget(QObject *target) override;
    void ExecuteTarget(QObject *target) override;

protected:
    QString GetDefaultImgId() const override { return DBGUIImgId(m_type); }
    // Sets type, caption (also the hint) and shortcut.
    void Setup(TDBGUIType type, const QString &caption, const QKeySequence &shortcut = {});

private:
    TDBGUIType m_type;
};

class TXGUIEditorAction : public TDBGUIViewerAction {
    Q_OBJECT
public:
    explicit TXGUIEditorAction(QObject *parent = nullptr);
};

#define TARNIK_VIEWER_ACTION(Name, Base)                                                                               \
    class Name : public Base {                                                                                         \
        Q_OBJECT                                                                                                       \
    public:                                                                                                            \
        explicit Name(QObject *parent = nullptr);                                                                      \
    };

TARNIK_VIEWER_ACTION(TXEditSelectAll, TDBGUIViewerAction)
TARNIK_VIEWER_ACTION(TXEditRefreshF5, TDBGUIViewerAction)
// Shift+F5: F5 belongs to TXEditRefreshF5, and the two sit in one window.
TARNIK_VIEWER_ACTION(TXEditRefreshAll, TXEditRefreshF5)
TARNIK_VIEWER_ACTION(TXEditExport, TDBGUIViewerAction)
TARNIK_VIEWER_ACTION(TXEditCopy, TDBGUIViewerAction)
TARNIK_VIEWER_ACTION(TXEditCut, TDBGUIViewerAction)
TARNIK_VIEWER_ACTION(TXEditPaste, TDBGUIViewerAction)
TARNIK_VIEWER_ACTION(TXEditAZ, TDBGUIViewerAction)
TARNIK_VIEWER_ACTION(TXEditZA, TDBGUIViewerAction)
TARNIK_VIEWER_ACTION(TXCheck, TDBGUIViewerAction)
TARNIK_VIEWER_ACTION(TXUnCheck, TDBGUIViewerAction)
TARNIK_VIEWER_ACTION(TXCheckAll, TDBGUIViewerAction)
TARNIK_VIEWER_ACTION(TXUnCheckAll, TDBGUIViewerAction)
#undef TARNIK_VIEWER_ACTION

class TCustomGUIPresentAction : public TActionKeltNET {
    Q_OBJECT
public:
    explicit TCustomGUIPresentAction(QObject *parent = nullptr, TGUIPresentType type = vptNone);

    TGUIPresentType GUIPresentType() const { return m_type; }
    void SetGUIPresentType(TGUIPresentType type) { m_type = type; }

    bool IsTargeted() const override { return true; }
    // A candidate with IGUIPresentTarget whose HandlesPresent agrees.
    bool HandlesTarget(QObject *target) override;
    // Enabled and visible from the target's presentation table.
    void UpdateTarget(QObject *target) override;
    // The target's ExecutePresent.
    void ExecuteTarget(QObject *target) override;

protected:
    QString GetDefaultImgId() const override { return GUIPresentImgId(m_type); }

private:
    TGUIPresentType m_type;
};

class TGUIPresentAction : public TCustomGUIPresentAction {
    Q_OBJECT
public:
    using TCustomGUIPresentAction::TCustomGUIPresentAction;
};
