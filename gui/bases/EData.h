#pragma once
// TEData: the base of every record editor. It edits the current record (and
// its detail rows) of a dataset shell: Execute opens it for a key and a
// mode, binds the data source DS to the shell's editing dataset and shows it
// (modally unless Modal is off); closing it posts, applies or cancels the
// shell's cached changes after asking the user.
//
// Closing (the close box, Esc, "Zam&knij", Alt+F4 "Anuluj i zamknij", Ctrl+F10
// "Zapisz w bazie i  zamknij") runs CloseQueryData:
//  - a new record into which nothing was typed is dropped without a question;
//  - a record in Edit or Insert asks "Dane uległy zmianie!": Yes posts and
//    applies, No cancels the record and the cached changes, Cancel keeps the
//    window;
//  - otherwise cached changes ask "Dokonano modyfikacji danych!": Yes
//    applies, No cancels, Cancel keeps the window;
//  - a failed apply keeps the window open with the user's input;
//  - a read-only shell closes without a question.
//
// The editor remembers its active tab page per editor class in the user's
// preferences ("AktywnaZakladka", "AktywnaZakladkaName"); a page that no
// longer exists or is hidden opens the first visible page.
//
// Descendants fill the first page TabGeneral (or add pages to PageControl)
// with controls bound to DS, and override the hooks below (most often
// ApplyUpdates, CancelUpdates, AfterModal, BindData, PrepareData).
// Construction cannot reach overrides: they run from Execute on.

#include "bases/DBGUIViewer.h"
#include "bases/Window_DB.h"

#include "core/Variant.h"
#include "ui/Form.h"

#include <QEvent>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QFormLayout;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollArea;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class TComponent;
class TDataSet;
class TDataSource;
class TDBEdit;
class TFRecord;
class TGridList;
class TPersistentDataSetBrowseShell;
class TPersistentDataSetShell;
class TUpodobania;

// The editor-command interface: a command handed to an open editor.
class IEditorCommand {
public:
    virtual bool ExecuteEditorCommand(const Variant &Command) = 0;

protected:
    ~IEditorCommand() = default;
};

class TEData : public TDialogForm, public TPersistFormBase, public IDBGUIViewer, public IEditorCommand {
    Q_OBJECT
public:
    // The mode that appends a new record (with AutoAppend) and skips CanOpen.
    static constexpr int ModeAppend = 17;
    // The mode places open their editors in.
    static constexpr int ModeEdit = 18;
    // The window message that orders every editor closed (its changes dropped).
    static constexpr int CloseAllEditorsMessage = 1033;
    // The registered event of that message (post it to every editor).
    static QEvent::Type CloseAllEditorsEvent();
    // The preference items of the remembered page (followed by GetPageKeySuffix).
    static inline const QString PageIndexItem = QStringLiteral("AktywnaZakladka");
    static inline const QString PageNameItem = QStringLiteral("AktywnaZakladkaName");
    static constexpr int DataSetTimerInterval = 300;

    explicit TEData(QWidget *owner = nullptr);
    ~TEData() override;

    // --- Running
    // Unless the mode is ModeAppend, nothing happens when CanOpen refuses the
    // key. Then SetShell, the mode, PrepareData, BindData, and the window
    // shows: modally (AfterModal follows) or on its own (freed when closed).
    void Execute(const Variant &Key, int Mode, TPersistentDataSetShell *Shell);
    // As Execute without CanOpen and with AutoAppend off.
    void ExecuteWithoutAppend(const Variant &Key, int Mode, TPersistentDataSetShell *Shell);
    // Posts, applies (AutoApply) and closes when the apply succeeded.
    void ApplyAndClose();
    // Cancels the record, asks before dropping cached changes, drops them
    // and closes.
    void CancelAndClose();

    // --- Settings and state
    TPersistentDataSetShell *Shell() const { return m_shell; }
    // Stores the shell and updates the actions (nothing when unchanged).
    void SetShell(TPersistentDataSetShell *Shell);
    // The browse shell the apply and cancel go to: the override when set,
    // else the shell's master shell when it is a browse shell.
    TPersistentDataSetBrowseShell *BrowseShell() const;
    void SetBrowseShellOverride(TPersistentDataSetBrowseShell *Shell) { m_browseShellOverride = Shell; }
    const QString &DisplayField() const { return m_displayField; }
    void SetDisplayField(const QString &FieldName);
    void SetAutoAppend(bool Flag) { AutoAppend = Flag; }
    // Binds the navigator and the dataset actions to another data source
    // (nothing when unchanged).
    void SetDataSource(TDataSource *Source);
    int Mode() const { return m_mode; }
    const Variant &Key() const { return m_key; }
    // The category columns handed over by ExecuteEditor (not owned).
    QObject *CategoryColumns = nullptr;

    bool Busy = false;
    bool AutoApply = true;
    bool AutoAppend = true;
    bool AgreeClose = true;
    bool Modal = true;
    bool NavigationDefault = true;
    bool PrintDefault = false;
    bool ModifyDefault = true;
    bool RememberPageAutomatically = false;
    bool OpenOnRememberedPage = false;
    int RememberedPageIndex = 0;
    QString RememberedPageName;

    // A descendant's grid list that receives the editing actions (not owned).
    TGridList *GridList = nullptr;
    TFRecord *RecordWindow() const;

    // --- Parts (owned by the window)
    TDataSource *DS;
    QMenuBar *MainMenu;
    QMenu *MenuPlik, *MenuEdycje, *MenuWidok, *MenuDane, *MenuPomoc;
    QToolBar *ToolBarOper, *ToolBarOper2, *ToolBarCustom;
    QWidget *PanelName;
    QLabel *TitleIcon, *TitleCaption, *DBDisplayText;
    QScrollArea *ScrollBox;
    QTabWidget *PageControl;
    QWidget *TabGeneral;
    QWidget *StatusHintBar;
    QLabel *StatusStatePanel, *StatusNotePanel, *StatusPositionPanel;
    QWidget *DBNav;
    QToolButton *NavFirst, *NavPrior, *NavNext, *NavLast;
    QTimer *DataSetTimer;
    QAction *ActionExit, *ActionApplyUpdates, *ActionApplyUpdatesAndExit, *ActionCancelUpdatesAndExit,
        *ActionApplyAndInsert, *ActionDataSetPost, *ActionDataSetCancel, *ActionDataSetFirst, *ActionDataSetPrior,
        *ActionDataSetNext, *ActionDataSetLast, *ActionvprNew, *ActionvptEdit, *ActionvptDelete, *ActionvptPrint,
        *ActionvptPreview, *ActionvptUndo, *ActionEditorProperties, *ActionF2, *ActionValidator, *ActionHelp,
        *ActionPageIndexSave, *ActionPageIndexAutoSave;
    TUpodobania *Preferences() const { return m_preferences.get(); }

    // --- Virtual operations, in slot order
    virtual bool IsModified();
    virtual int AskSaveChanges();
    virtual void PostData();
    virtual void AfterLoaded() {}
    virtual bool CanOpen(const Variant &) { return true; }
    virtual void PrepareData(const Variant &Key, int Mode);
    virtual void BindData();
    virtual void AfterModal(const Variant &, int) {}
    virtual bool ApplyUpdates();
    virtual void CancelUpdates();
    virtual void BeforeShowData() {}
    virtual bool IsShellReady() { return m_shell != nullptr; }
    virtual void ApplyAndInsert() {}
    virtual void FirstActivateData() {}
    virtual void UpdateActions();
    virtual void AfterShowData() {}
    virtual void EmbedControl(QWidget *Control);
    virtual void RestoreActivePage();
    virtual void SaveActivePage();
    virtual void RememberActivePage();
    virtual void ApplyActivePage();
    virtual QString GetPageKeySuffix() { return {}; }
    virtual void EditCurrentCell();
    virtual void Navigate(int) {}
    virtual void UpdateNavigate(int, bool &, bool &) {}
    virtual void NavigateNext() { Navigate(NavigateCodeNext); }
    virtual void NavigatePrior() { Navigate(NavigateCodePrior); }
    virtual void NavigateLast() { Navigate(NavigateCodeLast); }
    virtual void NavigateFirst() { Navigate(NavigateCodeFirst); }
    virtual void UpdatePriorAction(QAction *Action);
    virtual void UpdateNextAction(QAction *Action);
    virtual TDataSource *GetDataSource();
    // Close action: true lets the window close.
    virtual void CloseQueryData(bool &CloseAllowed);
    virtual bool IsShellReadOnly();
    bool ExecuteEditorCommand(const Variant &) override { return true; }

    static constexpr int NavigateCodeFirst = 0;
    static constexpr int NavigateCodePrior = 2;
    static constexpr int NavigateCodeNext = 3;
    static constexpr int NavigateCodeLast = 5;

    // --- The persistent form
    QWidget *FormWidget() override { return this; }
    bool IsPresentSupported(TGUIPresentType Type) const override;
    void UpdatePresentAction(QAction *Action, QObject *Sender, TGUIPresentType Type, bool Execute) override;
    void ExecutePresent(QObject *Sender, TGUIPresentType Type) override;
    void ExecuteNew() override;
    void ExecuteEdit() override;
    void ExecuteDelete() override;
    void ExecuteProperties() override;
    // The node's caption and icon, and the title panel.
    void CaptionUpdated() override;

    // --- IDBGUIViewer
    bool HandlesDBGUI(TDBGUIType Type) override;
    void ExecuteDBGUI(QAction *Action, TDBGUIType Type, bool Execute) override;
    void ExecuteDBGUIType(TDBGUIType Type);
    bool CanSearch() override;
    bool IsSearchFocused() override;
    QWidget *GetSearchControl() override;
    TDataSet *GetSearchDataSet() override;
    void GetSearchState(TDataSetFindRec &State) override;
    void SetSearchState(const TDataSetFindRec &) override {}

    // The status texts (the state, the position, "Zamknięte źródło danych.").
    void UpdateStatus();
    // Index of the first visible page; 0 when none is visible.
    int FirstVisiblePage() const;
    bool IsValidVisiblePage(int Index) const;

protected:
    bool CloseQuery() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

    // Runs an action's work; an error is shown and the window stays as it is.
    void Guarded(const std::function<void()> &Work);

private:
    class Link;
    void createActions();
    void createFrame();
    void applyIfAutomatic();
    void cancelIfAutomatic();
    void closeWindow();
    void repaintForms();
    void updateDisplayText();
    TDataSet *dataSet() const;
    void setValidatorActive(bool On);

    std::unique_ptr<Link> m_link;
    std::unique_ptr<TUpodobania> m_preferences;
    TPersistentDataSetShell *m_shell = nullptr;
    TPersistentDataSetBrowseShell *m_browseShellOverride = nullptr;
    TDataSource *m_dataSourceOverride = nullptr;
    QPointer<TFRecord> m_recordWindow;
    QString m_displayField;
    Variant m_key;
    int m_mode = 0;
    bool m_firstActivationPending = false;
    bool m_executing = false;
    bool m_closing = false;
    // A new record's values when the window was shown (see CloseQueryData).
    std::vector<Variant> m_shownNewRecord;
    bool sameAsShownNewRecord(TDataSet *ds) const;
};

// The class of an editor: makes an editor without owner.
using TEditorClass = std::function<TEData *()>;

// Makes the editor, hands it the category columns, runs Execute and frees a
// modal editor afterwards (also when Execute raises); a non-modal editor is
// freed when its window closes.
void ExecuteEditor(const TEditorClass &EditorClass, const Variant &Key, int Mode, TPersistentDataSetShell *Shell,
                   QObject *CategoryColumns = nullptr);
// The same with the editor in the caller's variable while it runs; the
// variable is cleared once the editor is freed.
void ExecuteEditorRef(QPointer<TEData> &Reference, const TEditorClass &EditorClass, const Variant &Key, int Mode,
                      TPersistentDataSetShell *Shell);
// The same through ExecuteWithoutAppend.
void ExecuteEditorWithoutAppend(const TEditorClass &EditorClass, const Variant &Key, int Mode,
                                TPersistentDataSetShell *Shell);

// A row of an editor's form: the caption's label, its shortcut leading to
// Buddy (the field itself when none), and the field; the label is returned.
QLabel *AddFormRow(QFormLayout *Form, const QString &Caption, QWidget *Field, QWidget *Buddy = nullptr);
// An edit of the field on the source, owned by Parent: named Name (left
// unnamed when empty) and at least Chars average characters wide (no minimum
// at 0).
TDBEdit *NewDBEdit(QWidget *Parent, TDataSource *Source, const QString &Field, const QString &Name = QString(),
                   int Chars = 0);
