#pragma once
// TPersistentDataSetBrowseShell: the shell every register window works on.
// It builds its statement step by step (the base statement, the master
// condition and fixed conditions of the shell, the active filters, the
// deleted-records marker, then the comments naming the stage, the user, the
// program and the dataset), opens it, and on later refresh cycles with an
// unchanged statement re-reads only the rows changed since the last read.
// It frames record actions (insert, edit, view, delete) with the rights
// checks and their events, marks records deleted and restores them, and
// frames applying and cancelling cached changes with their events.
//
// The base orders the steps and fires the events; the client-dataset shell
// supplies the changed-row refresh, the cached changes and the activity log.
//
// The virtual operations added here, in their slot order:
//   1 UpdateRights          17 GetActorId             33 ReopenAndRelocate      49 EditRecord
//   2 RightsChanged*        18 HandlePlaceMessage     34 OpenIfClosed           50 BeforeEditRecord
//   3 SetParentShell        19 GetFiltersDescription  35 Refresh                51 ApplyChanges
//   4 GetChangeCount        20 DoAction               36 RefreshCycle           52 DoApplyUpdates
//   5 NewKeyValue           21 RefreshRecordsByKeys   37 SetViewMode            53 UndoLastChange
//   6 GetSortText           22 RefreshRecordByKey     38 GetViewMode            54 BeforeEditorShow
//   7 SortByField           23 RefreshKeyKeepPosition 39 NeedsFilterDialog      55 AfterEditorShow
//   8 ApplyRecord           24 ExecuteSQL             40 Data_PrepareSQLBeforeFilter 56 CancelChanges
//   9 CancelRecord          25 MarkDeleted            41 Data_PrepareSQLAfterFilter  57 CancelUpdates
//  10 CanApplyChanges       26 CanDelete              42 OpenData               58 AfterOpenData
//  11 ChangesApplied*       27 CalcRecordFields       43 RunBeforeOpenSQL       59 GetUpdateTableName
//  12 ChangesCancelled*     28 RefreshWithMaxTime     44 AfterMarkDeleted       60 GetSortPositionCondition
//  13 Navigate              29 Setup                  45 GetBeforeOpenSQL       61 IsRecordOwner
//  14 ExecuteStatement      30 GetMasterCondition     46 AddFiltersToSQL
//  15 DoBeforeRecordAction  31 GetDefaultSQL          47 AutoClose
//  16 DoAfterRecordAction   32 RefreshAndRelocate     48 AutoOpen
// and OpenSQL of the base, which adds the comments. Those marked * are
// signals that a descendant connects to, not hooks it overrides.

#include "shells/PersistentDataSetShell.h"
#include "core/DateTime.h"
#include "core/Event.h"
#include "services/PlacesActor.h"

#include <QList>
#include <QPointer>
#include <optional>

class TBookmark;
class TFilterConteners;
class TParams;
class TSQLResult;
class TPersistentDataSetBrowseShell;

// The receiver of a shell's messages (the window the shell tells of its
// refresh, apply and cancel); answers the message.
class IShellMessageWindow {
public:
    virtual ~IShellMessageWindow() = default;
    virtual int ShellMessage(TPersistentDataSetBrowseShell *shell, int message) = 0;
};

using TShellNotifyEvent = TEvent<TPersistentDataSetBrowseShell *>;
// (shell, in-out result): 0 goes on, non-zero stops as a cancelled dialog.
using TNeedsFilterDialogEvent = TEvent<TPersistentDataSetBrowseShell *, int &>;
// (shell, message number, in-out answer).
using TShellMessageEvent = TEvent<TPersistentDataSetBrowseShell *, int, int &>;

class TPersistentDataSetBrowseShell : public TPersistentDataSetShell, public IPlacesActor {
    Q_OBJECT
public:
    // The record action running (CurrentAction).
    enum TRecordAction : uint8_t { saNone = 0, saDelete = 1, saEdit = 2, saInsert = 3, saView = 4 };
    Q_ENUM(TRecordAction)
    // What MessageOptions sends.
    enum TMessageOption : uint8_t { moRefreshMessages = 1, moApplyMessages = 2 };
    Q_DECLARE_FLAGS(TMessageOptions, TMessageOption)
    Q_FLAG(TMessageOptions)
    // The window messages of the shell.
    enum TShellMessage : int {
        smBeforeRefresh = 1844,
        smAfterRefresh = 1545,
        smBeforeApply = 1547,
        smAfterApply = 1548,
    };
    // How far the statement was prepared (SQLStage).
    enum TSQLStage : int { ssNone = 0, ssBase = 1, ssFilters = 2, ssBaseAndFilters = 3 };
    // The codes of DoAction.
    enum TShellAction : int {
        daReopenAndRelocate = 0,
        daRefreshAndRelocate = 1,
        daRefreshWithMaxTime = 2,
        daRefreshCurrentRecord = 3,
        daRefreshKeys = 4,
    };
    // The codes of Navigate.
    enum TNavigateCode : int {
        ncFirst = 0,
        ncPrior = 1,
        ncNext = 2,
        ncLast = 3,
        ncEdit = 5,
        ncAppend = 6,
        ncDelete = 7,
        ncCancel = 8,
        ncPost = 9,
        ncRefresh = 11,
        ncToggleFiltered = 13,
        ncBeforeEditorShow = 17,
        ncAfterEditorShow = 18,
        ncUndo = 19,
    };
    // The markers whose text tells the statement's stage; the part before
    // the first decides whether the statement changed.
    static inline const QString BeforeFilterMarker = QStringLiteral(" /* Data_PrepareSQLBeforeFilter */ ");
    static inline const QString AfterFilterMarker = QStringLiteral(" /* Data_PrepareSQLAfterFilter */ ");

private:
    Q_PROPERTY(bool AskFilterOnEdit MEMBER AskFilterOnEdit)
    Q_PROPERTY(QString BaseSQL MEMBER BaseSQL)
    Q_PROPERTY(TMessageOptions MessageOptions READ GetMessageOptions WRITE SetMessageOptions)
    Q_PROPERTY(QString SortFieldName MEMBER SortFieldName)
    Q_PROPERTY(QString ChangeTimeFieldName MEMBER ChangeTimeFieldName)
    Q_PROPERTY(QString MasterLinkFieldName MEMBER MasterLinkFieldName)
    Q_PROPERTY(QString DeletedFieldName MEMBER DeletedFieldName)
    Q_PROPERTY(bool ShowDeleted MEMBER ShowDeleted)
    Q_PROPERTY(QString RightsKey MEMBER RightsKey)
    Q_PROPERTY(int PlaceNumber MEMBER PlaceNumber)
    Q_PROPERTY(bool ReleaseSQLDataSet MEMBER ReleaseSQLDataSet)
    Q_PROPERTY(bool AskFilterOnViewChange MEMBER AskFilterOnViewChange)
    Q_PROPERTY(bool GenerateKeyOnInsert MEMBER GenerateKeyOnInsert)
    Q_PROPERTY(QString DocumentPrefix MEMBER DocumentPrefix)
    Q_PROPERTY(bool AutoOpenClose MEMBER AutoOpenClose)
    Q_PROPERTY(bool RestrictToKey MEMBER RestrictToKey)
    Q_PROPERTY(bool AskWhenNoFilter MEMBER AskWhenNoFilter)
    Q_PROPERTY(TMethod OnAfterApplyChanges READ OnAfterApplyChangesMethod WRITE SetOnAfterApplyChangesMethod)
    Q_PROPERTY(TMethod OnBeforeApplyChanges READ OnBeforeApplyChangesMethod WRITE SetOnBeforeApplyChangesMethod)
    Q_PROPERTY(TMethod OnAfterCancelChanges READ OnAfterCancelChangesMethod WRITE SetOnAfterCancelChangesMethod)
    Q_PROPERTY(TMethod OnBeforeCancelChanges READ OnBeforeCancelChangesMethod WRITE SetOnBeforeCancelChangesMethod)
    Q_PROPERTY(TMethod OnAfterRecordAction READ OnAfterRecordActionMethod WRITE SetOnAfterRecordActionMethod)
    Q_PROPERTY(TMethod OnBeforeRecordAction READ OnBeforeRecordActionMethod WRITE SetOnBeforeRecordActionMethod)
    Q_PROPERTY(TMethod OnNeedsFilterDialog READ OnNeedsFilterDialogMethod WRITE SetOnNeedsFilterDialogMethod)
    Q_PROPERTY(TMethod OnShellMessage READ OnShellMessageMethod WRITE SetOnShellMessageMethod)
    Q_CLASSINFO("Default.AskFilterOnEdit", "False")
    Q_CLASSINFO("Default.MessageOptions", "[]")
    Q_CLASSINFO("Default.ShowDeleted", "False")
    Q_CLASSINFO("Default.PlaceNumber", "0")
    Q_CLASSINFO("Default.ReleaseSQLDataSet", "True")
    Q_CLASSINFO("Default.AskFilterOnViewChange", "False")
    Q_CLASSINFO("Default.GenerateKeyOnInsert", "True")
    Q_CLASSINFO("Default.AutoOpenClose", "True")
    Q_CLASSINFO("Default.RestrictToKey", "True")
    Q_CLASSINFO("Default.AskWhenNoFilter", "False")
    Q_CLASSINFO("NotFromProfile",
                "TableAlias,KeyFieldName,DefaultSQL,KeyKind,CopyFieldNames,Options,CheckFieldName,CheckedTableName,"
                "BaseSQL,ChangeTimeFieldName,MasterLinkFieldName,DeletedFieldName,RightsKey,PlaceNumber,"
                "DocumentPrefix,RestrictToKey")

public:
    explicit TPersistentDataSetBrowseShell(TComponent *owner = nullptr);
    ~TPersistentDataSetBrowseShell() override;

    // ------------------------------------------------------------ settings

    // EditRecord asks NeedsFilterDialog too.
    bool AskFilterOnEdit = false;
    // What the base GetDefaultSQL answers.
    QString BaseSQL;
    TMessageOptions MessageOptions = {};
    TMessageOptions GetMessageOptions() const { return MessageOptions; }
    void SetMessageOptions(TMessageOptions options) { MessageOptions = options; }
    // The field named in the sort caption when the sort agent names none.
    QString SortFieldName;
    // The column of each row's last change time, possibly qualified with a
    // table alias and "."; empty when the table has none.
    QString ChangeTimeFieldName;
    // The column of this shell's table that holds the parent shell's key.
    QString MasterLinkFieldName;
    // The column marking deleted rows; empty when rows are really deleted.
    QString DeletedFieldName;
    // The statement shows the deleted rows instead of the others.
    bool ShowDeleted = false;
    // The rights key of the register.
    QString RightsKey;
    // The title of the register's help page (OpenHelpPage); empty when none.
    QString HelpPageName;
    // The register's place number; the activity log writes nothing while 0.
    int PlaceNumber = 0;
    // The client-dataset shell closes its inner SQL dataset after opening.
    bool ReleaseSQLDataSet = true;
    // The filter question of SetViewMode's refresh.
    bool AskFilterOnViewChange = false;
    // An insert with generated keys takes NewKeyValue; set again after
    // every EditRecord.
    bool GenerateKeyOnInsert = true;
    // The register's name prefix ("Kancelaria_").
    QString DocumentPrefix;
    // AutoOpen and AutoClose open and close the dataset.
    bool AutoOpenClose = true;
    // EditRecord opens the statement restricted to the edited key.
    bool RestrictToKey = true;
    // OpenData asks before opening when the register's filters are all off.
    bool AskWhenNoFilter = false;

    TShellNotifyEvent OnAfterApplyChanges, OnBeforeApplyChanges;
    TShellNotifyEvent OnAfterCancelChanges, OnBeforeCancelChanges;
    TShellNotifyEvent OnAfterRecordAction, OnBeforeRecordAction;
    TNeedsFilterDialogEvent OnNeedsFilterDialog;
    TShellMessageEvent OnShellMessage;
    TARNIK_EVENT_ACCESSORS(OnAfterApplyChanges)
    TARNIK_EVENT_ACCESSORS(OnBeforeApplyChanges)
    TARNIK_EVENT_ACCESSORS(OnAfterCancelChanges)
    TARNIK_EVENT_ACCESSORS(OnBeforeCancelChanges)
    TARNIK_EVENT_ACCESSORS(OnAfterRecordAction)
    TARNIK_EVENT_ACCESSORS(OnBeforeRecordAction)
    TARNIK_EVENT_ACCESSORS(OnNeedsFilterDialog)
    TARNIK_EVENT_ACCESSORS(OnShellMessage)

    // ------------------------------------------------------------ state

    int ViewMode = 0;
    // True while SetViewMode runs its refresh.
    bool ViewModeChanging = false;
    // Set by the shell or any hook to stop the refresh cycle or record
    // action in progress.
    bool Aborted = false;
    // Stops an apply or cancel in progress.
    bool ApplyAborted = false;
    // The answer of the last ApplyRecord.
    int32_t LastApplyResult = 0;
    bool ApplySucceeded = true;
    // Cleared by every refresh cycle.
    TRecordAction CurrentAction = saNone;
    // The newest change time read from the server: rows changed after it
    // are re-read by the next refresh of changed rows.
    TDateTime LastMaxTime = 0;
    // The server's clock, less a second, when the cached rows were last
    // read whole or refreshed (0: not known); rows deleted after it may
    // still be cached.
    TDateTime RowsReadAt = 0;
    // The server's time, less a second, already read before the next open
    // (a refresh that reopens): that open takes it as its start instead of
    // asking for it. 0: the open reads it.
    TDateTime NextOpenStartTime = 0;
    // The table's latest change time, read with NextOpenStartTime before
    // the next open's rows: that open takes it instead of asking after
    // them (an earlier reading only makes more rows count as changed).
    // 0: the open reads it.
    TDateTime NextOpenLatestChange = 0;
    // Changes applied since the start of the last EditRecord.
    int32_t AppliedTotal = 0;
    // The register's level when it has no rights key; -1: none.
    int32_t ExternalRightsLevel = -1;
    TSQLStage SQLStage = ssNone;
    // DefaultSQL as it was when the data was last opened (with its comments).
    QString LastOpenedSQL;
    // The key of the record action in progress.
    Variant ActionKey;
    bool PendingAction = false;
    int PendingActionCode = daRefreshAndRelocate;

    // ------------------------------------------------------------ parts

    // The register's filters (not owned; cleared when they are freed).
    TFilterConteners *GetFilters() const { return m_filters; }
    TPersistentDataSetBrowseShell *SetFilters(TFilterConteners *filters);
    // The parent (master) shell (not owned).
    TPersistentDataSetBrowseShell *ParentShell() const { return m_parentShell; }
    // For an editor's shell, the browse shell of the same register (not owned).
    TPersistentDataSetBrowseShell *BrowseShell() const { return m_browseShell; }
    void SetBrowseShell(TPersistentDataSetBrowseShell *shell);
    // The window told of refreshes, applies and cancels (not owned; an
    // object that answers IShellMessageWindow).
    QObject *ShellMessageWindow() const { return m_messageWindow; }
    void SetShellMessageWindow(QObject *window) { m_messageWindow = window; }
    // An object answering IFiltersEditor, used before the global editor
    // (not owned).
    QObject *FilterEditor() const { return m_filterEditor; }
    void SetFilterEditor(QObject *editor) { m_filterEditor = editor; }

    // ------------------------------------------------------------ statements

    // The column qualified with the alias prefix, unless it holds a "." already.
    [[nodiscard]] QString QualifiedColumn(const QString &column) const;
    // "col = 0" (deleted rows hidden) or "col <> 0" with ShowDeleted; empty
    // without DeletedFieldName.
    [[nodiscard]] QString DeletedCondition() const;
    // Whether DefaultSQL equals the last opened statement before its
    // markers and the dataset has the change-time field.
    [[nodiscard]] bool IsSQLUnchanged() const;
    [[nodiscard]] bool HasChangeTimeField() const;
    // The change-time column in SQL ("LOCALTIME" back-quoted).
    [[nodiscard]] QString ChangeTimeColumn() const;
    // The statement reading the time the next refresh of changed rows
    // starts from: the newest change time, but never later than one second
    // before the server's clock (see ReadMaxTime).
    [[nodiscard]] QString BuildMaxTimeSQL() const;
    // "col > 'yyyy-mm-dd hh:nn:ss'" of LastMaxTime.
    [[nodiscard]] QString ChangedSinceCondition() const;
    // LastMaxTime := 0, then ReadMaxTime when the dataset has the field.
    void ResetMaxTime();
    // Reads BuildMaxTimeSQL into LastMaxTime; errors and no value leave it
    // as it was.
    void ReadMaxTime();
    // One second before the server's clock, read before rows are read (0
    // without a change-time column or when it cannot be read): the newest
    // time those rows can be taken as read up to.
    [[nodiscard]] TDateTime ReadServerStartTime() const;
    // The description of the active filters: "(brak filtru)" or "Filtr:"
    // and the lines.
    void GetFiltersDescription(QString &text) const;
    // "Sortowanie wg pola "<label>" (rosnąco)" for the last name of the
    // list that the dataset has; empty when none.
    static QString SortCaptionText(const TDataSet *dataSet, const QString &fieldList, bool ascending);
    void Filters_OpenLastUsed();
    void Filters_SaveCurrent();

    // ------------------------------------------------------------ messages and pending actions

    // OnShellMessage, then the message window; the window's answer, else the event's.
    int SendShellMessage(int message);
    void SetPendingAction(bool pending, int code);
    void RunPendingShellAction();
    // Both lists merged into one and re-read (only while the dataset is open).
    void RefreshKeys(const TArrayIN *keys1, const TArrayIN *keys2);

    // ------------------------------------------------------------ rights

    void SetExternalUprawnienie(int level);
    // The rights action code of CurrentAction: delete 19, edit 18, insert
    // 17; viewing and no action 4.
    [[nodiscard]] int GetEditActionCode() const;
    // Between the two numberings places and editors use: code 17 is an
    // insert, 19 a delete, any other an edit; and back, a delete is 19, an
    // insert 17 and any other kind 18 (an editor opened for viewing edits).
    static int ActionCodeToEditMode(int code);
    static int EditModeToActionCode(int mode);
    // The level check (levelCheck) or the record check of the action
    // through the rights service; Aborted := not the answer. Without a
    // rights key and without an external level nothing is checked (true).
    bool CheckShellRights(bool levelCheck, int &level, const QString &recordText, const QString &rightsKey,
                          bool notOwner);
    bool CheckRightLevelOfShell(int &level, const QString &rightsKey = QString());
    bool CheckRecordRightOfShell(int &level, bool notOwner, const QString &recordText,
                                 const QString &rightsKey = QString());
    bool CheckOwnRecordRight(int &level, const QString &rightsKey = QString());

    // Marks the records of the bookmarks deleted (mark 1) or restores them
    // (0): the keys CanDelete allows, MarkDeletedBatchSize to a statement,
    // all in one transaction of the work object, so a failure (raised to the
    // caller) or a cancel of the progress window (when asked for) leaves
    // every row as it was. KeysMarkedDeleted follows a committed change.
    void MarkDeletedKeys(const QList<TBookmark> &bookmarks, int mark, bool progress);
    // The same for key values (each a key of KeyFieldName).
    void MarkDeletedKeyValues(const QList<Variant> &keys, int mark, bool progress);
    static constexpr int MarkDeletedBatchSize = 500;

    // IPlacesActor: the rights-changed message refreshes the rights.
    Variant GetActorId() override;
    void HandlePlacesMessage(QObject *Sender, const Variant &Message, const Variant &First, const Variant &Second,
                             bool &Handled) override;

    // ============================================================ virtual operations

    // ---- rights and parents

    // On the rights-changed message, before RightsChanged; nothing here.
    virtual void UpdateRights() {}
    // Override: to register with the parent as its detail.
    virtual void SetParentShell(TPersistentDataSetBrowseShell *shell);
    // false here. Override: in an editor shell whose records have an owner.
    virtual bool IsRecordOwner() { return false; }

    // ---- the refresh cycle

    // SQLDataSet, the dataset, PrepareFieldsOnOpen, KeyFieldName, TableAlias
    // and KeyKind, in this order.
    virtual void Setup(TDataSet *dataSet, TSQLDataSet *sqlDataSet, TKeyKind keyKind, const QString &tableAlias,
                       const QString &keyFieldName);

    // Builds the statement and opens it, or re-reads the changed rows when it
    // is unchanged; with ask, asks for the filters first.
    virtual void RefreshCycle(bool ask);
    virtual void Refresh(bool ask) { RefreshCycle(ask); }
    // RefreshCycle only when the dataset is closed.
    virtual void OpenIfClosed(bool ask);
    // A refresh cycle with the filter question, staying on the current key.
    virtual void RefreshAndRelocate();
    // Closes and runs a refresh cycle without the question, staying on the
    // key; a closed shell is read.
    virtual void ReopenAndRelocate();
    virtual void SetViewMode(int mode, bool refresh);
    [[nodiscard]] virtual int GetViewMode() const { return ViewMode; }
    // 0 goes on; non-zero when the user cancelled the filter dialog.
    virtual int NeedsFilterDialog();
    // The base statement: SetDefaultSQL(GetDefaultSQL). Override: call it,
    // then add the shell's fixed conditions (or set Aborted).
    virtual void Data_PrepareSQLBeforeFilter();
    // The filters and the deleted marker added. Override: call it, then add
    // the row-level rights and the shell's own conditions.
    virtual void Data_PrepareSQLAfterFilter();
    // Opens DefaultSQL, or re-reads the changed rows when the statement is
    // unchanged and the dataset is open. Override: to work around the open.
    virtual void OpenData();
    // Runs GetBeforeOpenSQL; errors are ignored.
    virtual void RunBeforeOpenSQL();
    // Empty. Override: to run a statement before opening (fill a temporary table).
    virtual void GetBeforeOpenSQL(QString &sql) { sql.clear(); }
    // The statement with the filters' condition and the deleted marker.
    virtual void AddFiltersToSQL(const QString &sql, QString &result);
    // The parent key condition; empty without parent shell and link field.
    virtual void GetMasterCondition(QString &condition);
    // BaseSQL, and SQLStage := ssNone. Override: to answer the shell's statement.
    virtual void GetDefaultSQL(QString &sql);
    virtual void AutoClose();
    virtual void AutoOpen();
    // Nothing here. Override: to work after OpenData.
    virtual void AfterOpenData() {}
    // Nothing here; the client-dataset shell re-reads the rows changed since
    // LastMaxTime.
    virtual void RefreshWithMaxTime() {}
    // The comments added, then the base OpenSQL; SQLStage := ssNone.
    void OpenSQL(const QString &sql = QString()) override;

    // ---- records by key

    // 0 ReopenAndRelocate, 1 RefreshAndRelocate, 2 RefreshWithMaxTime; the
    // client-dataset shell adds the key lists' codes.
    virtual void DoAction(int code, const TArrayIN *keysA, const TArrayIN *keysB, const TArrayIN *keysC);
    // IsActive here; the client-dataset shell re-reads the records.
    virtual bool RefreshRecordsByKeys(const TArrayIN *) { return IsActive(); }
    virtual void RefreshRecordByKey(const Variant &) {}
    virtual void RefreshKeyKeepPosition(const Variant &) {}
    // Runs a statement through the inner SQL dataset, else the work object.
    virtual int ExecuteSQL(const QString &sql, const TParams *params);
    // No result here; the client-dataset shell runs it on its connection.
    virtual std::unique_ptr<TSQLResult> ExecuteStatement(const QString &sql, const TParams *params);
    // The main table of the statement (DefaultSQL when empty).
    virtual void GetUpdateTableName(const QString &sql, QString &name) const;
    // The condition of the record the dataset reaches by the distance, on
    // the sort field; empty without one.
    virtual void GetSortPositionCondition(const QString &alias, int distance, QString &condition, const QString &op);
    // Nothing here. Override: to compute the shell's calculated fields.
    virtual void CalcRecordFields() {}

    // ---- record actions

    // The frame of a record action (see the implementation for the steps);
    // whether the action may go on.
    virtual bool EditRecord(const Variant &key, TRecordAction action);
    // Nothing here; called before the statement is finished.
    virtual void BeforeEditRecord(const Variant &) {}
    virtual void DoBeforeRecordAction();
    virtual void DoAfterRecordAction();
    // Sets the deleted marker (1) or clears it (0) of the record; whether a
    // row was changed. Never raises.
    virtual bool MarkDeleted(const Variant &key, int mark);
    virtual bool CanDelete(const Variant &, int) { return true; }
    virtual void AfterMarkDeleted() {}
    // After MarkDeletedKeys committed the marks of these keys; nothing here.
    virtual void KeysMarkedDeleted(const QList<Variant> &, int) {}
    // A variant with the empty text; the client-dataset shell makes a GUID.
    virtual void NewKeyValue(Variant &value);
    virtual void Navigate(int code, bool &done);
    virtual void BeforeEditorShow() {}
    virtual void AfterEditorShow() {}

    // ---- apply and cancel

    // The frame of an apply: answers the result of ApplyRecord, -1 when it
    // was refused (SkipApply, CanApplyChanges), 0 when OnBeforeApplyChanges
    // aborted it. maxErrors -1: success needs no error.
    virtual int ApplyChanges(int maxErrors);
    // ApplyAborted := SkipApply; -1 with SkipApply, else DoApplyUpdates.
    virtual int ApplyRecord(int maxErrors);
    virtual void CancelRecord();
    virtual bool CanApplyChanges() { return !SkipApply(); }
    // 0 here; the client-dataset shell sends its cached changes.
    virtual int DoApplyUpdates(int) { return 0; }
    virtual void CancelChanges();
    virtual void CancelUpdates() {}
    virtual bool UndoLastChange() { return false; }
    [[nodiscard]] virtual int GetChangeCount() const { return 0; }

    // ---- sorting

    virtual void GetSortText(QString &text) const { text.clear(); }
    virtual void SortByField(const QString &) {}

signals:
    // What a save, a cancel or a rights change did, for whoever follows it:
    // the shell's own class connects in its constructor (see docs/shells.md)
    // instead of overriding a hook and calling the base. Each comes after
    // the matching On... event and before the window's smAfterApply message.

    // ApplyChanges ended, whatever its answer (ApplySucceeded tells).
    void ChangesApplied();
    // CancelChanges ended.
    void ChangesCancelled();
    // The rights level changed: an external level was set or the
    // rights-changed message came (after UpdateRights).
    void RightsChanged();

protected:
    void Notification(TComponent *component, TOperation operation) override;

    // A shell whose save ends after the frame's ApplyChanges (its own last
    // writes and commit around the frame's) holds the frame's report of the
    // apply (OnAfterApplyChanges, ChangesApplied, smAfterApply) while the
    // frame runs, and gives it once its commit or rollback has decided
    // ApplySucceeded: the report never tells of a save still undone.
    class TAppliedReportHeld {
    public:
        explicit TAppliedReportHeld(TPersistentDataSetBrowseShell &shell);
        ~TAppliedReportHeld();
        TAppliedReportHeld(const TAppliedReportHeld &) = delete;
        TAppliedReportHeld &operator=(const TAppliedReportHeld &) = delete;
        // The held report now (nothing when the frame gave none).
        void Release();

    private:
        TPersistentDataSetBrowseShell &m_shell;
        bool m_released = false;
    };

private:
    // The report of an ended apply (see TAppliedReportHeld).
    void reportApplied(bool messages);
    bool m_appliedReportHeld = false;
    // A held report the frame gave: whether it sends the window's message.
    std::optional<bool> m_appliedReportPending;

    // Points the slot at the component, watching for its removal instead of
    // the old one's.
    template <class T> void watchComponent(T *&slot, T *component)
    {
        if (component == slot)
            return;
        if (slot)
            slot->RemoveFreeNotification(this);
        slot = component;
        if (slot)
            slot->FreeNotification(this);
    }
    QString statementComments() const;
    // The filter collection holds items and none is active.
    bool FiltersAllInactive() const;
    bool IsFiltersComponent(const TComponent *component) const;

    TFilterConteners *m_filters = nullptr;
    TPersistentDataSetBrowseShell *m_parentShell = nullptr;
    TPersistentDataSetBrowseShell *m_browseShell = nullptr;
    QPointer<QObject> m_messageWindow;
    QPointer<QObject> m_filterEditor;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TPersistentDataSetBrowseShell::TMessageOptions)
