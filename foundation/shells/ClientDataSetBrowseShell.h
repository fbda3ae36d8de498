#pragma once
// TClientDataSetBrowseShell: the browse shell over a client dataset that
// caches the rows of a provider-fed statement and keeps the user's changes
// until they are applied. The dataset calls the shell's hooks on its events
// (the shell is its back-link while attached). The shell re-reads single
// records, lists of records and the rows changed since the last read into
// the cached rows without touching the change log; it asks before fetching
// past its record limit; it sends the cached changes with the keys it sent
// kept in three lists; it writes record actions and applied changes to the
// activity log; it links shells whose datasets show its rows (clones); and
// it remembers the current key in the user's profile.
//
// The hooks and operations added here, in their slot order:
//   1 SaveDataToFile     10 DataSetAfterOpen    19 GetCustomCaption     28 CloneAdded*
//   2 LoadDataFromFile   11 DataSetAfterPost    20 GetCustomColumnIndex 29 ViewNameChanged*
//   3 LogRecordAction    12 DataSetBeforePost   21 CustomNotify         30 ReconcileError
//   4 LogApplyAction     13 DataSetAfterDelete  22 GetRecordKeyValue    31 ApplyUpdatesFailed
//   5 DataSetAfterClose  14 DataSetBeforeDelete 23 UpdateCategoryColumns 32 UpdateFieldSettings
//   6 DataSetBeforeOpen  15 DataSetAfterScroll  24 SetDisplayLabels     33 UpdateFieldLabels
//   7 DataSetBeforeInsert 16 DataSetCalcFields 25 SetComputedLabels    34 SaveKeyFieldNameValue
//   8 DataSetNewRecord   17 CanPost             26 CloneCursor          35 StoreCurrentKey
//   9 DataSetAfterInsert 18 GetCustomRowIndex  27 CloneStateChanged*   36 LocateSavedKey
// Those marked * are signals a descendant connects to, not hooks.

#include "shells/PersistentDataSetBrowseShell.h"
#include "shells/ShellCustomInfo.h"
#include "datasets/DataSetShellHooks.h"
#include "datasets/FieldFormats.h"
#include "shells/CachedKeyIndex.h"
#include "shells/RefreshCostModel.h"

#include <functional>
#include <memory>

class TClientDataSet;
class TCloneLinks;
class TUpodobaniaCDS;
class IUpodobania;
class EUpdateError;

class TClientDataSetBrowseShell : public TPersistentDataSetBrowseShell,
                                  public IDataSetShellHooks,
                                  public IShellCustomInfo {
    Q_OBJECT
    Q_PROPERTY(bool LogActions MEMBER LogActions)
    Q_PROPERTY(int RecordLimit MEMBER RecordLimit)
    Q_PROPERTY(QString LogKeyFieldName MEMBER LogKeyFieldName)
    Q_CLASSINFO("Default.LogActions", "False")
    Q_CLASSINFO("Default.RecordLimit", "-1")
    Q_CLASSINFO("NotFromProfile",
                "TableAlias,KeyFieldName,DefaultSQL,KeyKind,CopyFieldNames,Options,CheckFieldName,CheckedTableName,"
                "BaseSQL,ChangeTimeFieldName,MasterLinkFieldName,DeletedFieldName,RightsKey,PlaceNumber,"
                "DocumentPrefix,RestrictToKey,LogActions,LogKeyFieldName")

public:
    // The record-limit question, %d the limit.
    static const QString RecordLimitQuestion;
    // A background reading broke: %1 the rows read, %2 the error.
    static const QString BackgroundFetchBroken;

    explicit TClientDataSetBrowseShell(TComponent *owner = nullptr);
    ~TClientDataSetBrowseShell() override;

    // ------------------------------------------------------------ settings

    // Record actions and applied changes go to the activity log (with a
    // place number and an installed log).
    bool LogActions = false;
    // The packet size of the client dataset and the bound of the record
    // limit question; -1: every row at once.
    int RecordLimit = -1;
    // With RecordLimit -1: an open shows the first rows at once and reads the
    // rest in the background (TClientDataSet::BackgroundFetch); what needs
    // every row takes the rest first. Set by the registers opened at start.
    bool BackgroundFetch = false;
    // The field identifying a record in the activity log; the key when empty.
    QString LogKeyFieldName;

    // ------------------------------------------------------------ state

    // Set by descendants that saved or loaded the data to or from a file.
    bool DataFileCurrent = false;
    QString SnapshotFile;
    QString SavedIndex;
    bool SavedIndexIsName = false;
    QString ViewName;
    // The remembered key (StoreCurrentKey, SaveKeyFieldNameValue).
    QString SavedKeyText;
    // The preferences value that keeps the remembered key.
    static const QString SavedKeyValueName;

    // The shell's dataset as a client dataset (nullptr for another kind).
    TClientDataSet *GetClientDataSet() const;
    // Editors bind to EditDataSet, else to the shell's dataset (not owned).
    TDataSet *GetEditDataSet() const;
    void SetEditDataSet(TDataSet *dataSet) { m_editDataSet = dataSet; }
    // The keys sent by the last applies since the last OpenData (owned).
    TArrayIN *ModifiedKeys() const { return m_modifiedKeys.get(); }
    TArrayIN *InsertedKeys() const { return m_insertedKeys.get(); }
    TArrayIN *DeletedKeys() const { return m_deletedKeys.get(); }
    void ClearChangeKeys();
    TAggLinkFieldList &AggLinks() { return m_aggLinks; }
    [[nodiscard]] bool LogChangesWanted() const { return m_logChangesWanted; }
    // Kept for every open; applied at once while the shell is active.
    void SetLogChanges(bool value);
    void SetViewName(const QString &name);
    // This shell's clone source and the shells that clone it (owned).
    TCloneLinks *CloneLinks() const { return m_cloneLinks.get(); }
    // The shell's preferences in the user's profile: "<Default>", kind 2202,
    // the shell's class name as its identifier (owned).
    IUpodobania *Preferences() const;

    // Re-reads in the browse shell (BrowseShell) the keys this editor shell
    // sent and moves it to this shell's key.
    void SyncCloneKeys();
    // The grid asks for a choice list on a (lookup) column: a TJClientDataSet
    // fires its ChoiceForField with the field and the lookup field; any
    // other dataset, or no field, does nothing.
    static void FireChoiceForField(TDataSet *dataSet, TField *field, TField *lookupField);

    // ------------------------------------------------------------ changed rows

    // Re-reads the rows changed on the server since LastMaxTime, or the whole
    // statement when too many changed, a row left it (see the
    // implementation) or not every row had been fetched.
    void RefreshChangedRows();
    // The keys of the pending changes into the three key lists.
    void CollectChangeKeys();
    // The keys of changed rows as a refresh reads them: Width cells a row.
    struct TChangedKeys {
        int Width = 1;
        std::vector<Variant> Cells;
        [[nodiscard]] int Count() const { return Width > 0 ? int(Cells.size()) / Width : 0; }
        [[nodiscard]] const Variant &At(int row, int column) const { return Cells[size_t(row * Width + column)]; }
    };
    // The rows changed since the condition's time merged with the keys read
    // already (none: nothing dropped), dropping the cached rows of the
    // deleted keys too. With byKeys the rows of a one-field key are fetched
    // by the keys read instead of by the condition.
    void MergeChangedKeys(const QString &sql, const QString &condition, const TChangedKeys *keys,
                          const std::vector<Variant> &deletedKeys = {}, bool byKeys = false);
    // The most changed rows merged into the cached rows; more are read by
    // reading the whole statement again, which then costs less: where the
    // costs this shell measured meet (RefreshCosts), the measured line
    // until it has measured both roads.
    [[nodiscard]] int64_t MergeBound(int64_t cachedRows) const;
    // What this shell's reopens and merges cost, as it measured them (its
    // reads of the whole statement that read every row, at once or in the
    // background, its refreshes), for the statement it read last: an open
    // of another statement (a filter, a sort) drops them.
    TRefreshCostModel &RefreshCosts() { return m_refreshCosts; }
    // The clock the measures are taken with, in seconds (a steady clock when
    // empty); a clock that stops measures nothing and leaves the line.
    std::function<double()> RefreshClock;
    // Runs a statement on the connection of the inner SQL dataset; the rows
    // affected (0 without one).
    int ExecuteOnDataSetConnection(const QString &sql, const TParams *params, std::unique_ptr<TSQLResult> *result);

    // ------------------------------------------------------------ overrides

    void Open() override;
    void Close() override;
    void OpenData() override;
    void RefreshWithMaxTime() override;
    [[nodiscard]] int GetChangeCount() const override;
    int ApplyRecord(int maxErrors) override;
    // The base answer, and the dataset's field validator must accept the
    // current record under its apply rules (its messages shown).
    bool CanApplyChanges() override;
    int DoApplyUpdates(int maxErrors) override;
    void CancelUpdates() override;
    bool UndoLastChange() override;
    void BeginUpdate() override;
    void EndUpdate() override;
    void SetSQL(const QString &text) override;
    void GetCommandText(QString &text) const override;
    void SetCommandText(const QString &text) override;
    void GetInnerCommandText(QString &text) const override;
    // Also on the clone source's dataset, which holds the rows this
    // shell's dataset shows.
    void SetProviderEOF(bool eof) override;
    int GetNextPacket() override;
    void RefreshRecord() override { RefreshRecordByKey(Variant()); }
    void RevertRecord() override;
    void FindKey(const Variant &values, int highestIndex) override;
    TField *GetIndexField(int position) const override;
    // The index field at the position takes the field's value (Null for
    // none): in the key state that is the key searched by GotoKey. Nothing
    // without a client dataset or an index field at that position.
    void SetIndexField(int position, TField *field) override;
    void SetIndexFieldNames(const QString &names) override;
    void SaveIndex() override;
    void RestoreIndex() override;
    void CalculateFields() override;
    void NewKeyValue(Variant &value) override;
    void GetSortText(QString &text) const override;
    void SortByField(const QString &fieldName) override;
    std::unique_ptr<TSQLResult> ExecuteStatement(const QString &sql, const TParams *params) override;
    void DoAfterRecordAction() override;
    bool MarkDeleted(const Variant &key, int mark) override;
    // Logs each key as MarkDeleted does.
    void KeysMarkedDeleted(const QList<Variant> &keys, int mark) override;
    void DoAction(int code, const TArrayIN *keysA, const TArrayIN *keysB, const TArrayIN *keysC) override;
    bool RefreshRecordsByKeys(const TArrayIN *keys) override;
    void RefreshRecordByKey(const Variant &key) override;
    void RefreshKeyKeepPosition(const Variant &key) override;
    // A client-dataset browse shell becomes this shell's clone source
    // (TCloneLinks::SetCloneSource); anything else changes nothing.
    void AddCloneShell(TPersistentDataSetShell *source) override;
    [[nodiscard]] TPersistentDataSetShell *GetCloneSource() const override;
    // The pending edit of every clone first, in list order (an error there
    // ends the walk over the clones and is only logged), then this shell's.
    void Post() override;
    void Cancel() override;

    // ============================================================ hooks

    // Save or load the shell's data to or from a file; nothing here.
    virtual void SaveDataToFile(const QString &) {}
    virtual void LoadDataFromFile(const QString &) {}
    // The record action that just ran (an insert or a delete) into the
    // activity log; an edit reaches it through LogApplyAction.
    virtual void LogRecordAction();
    // The pending changes of the current record into the activity log.
    virtual void LogApplyAction();
    // The record in the activity log: LogKeyFieldName's value, else the key.
    [[nodiscard]] virtual Variant GetRecordKeyValue() const;
    // The dataset's events (IDataSetShellHooks); nothing here but for the
    // open and close, which bring every clone in line (re-cloned, closed):
    // an override of those two calls this class's. CanPost true.
    void DataSetBeforeOpen(TDataSet *) override {}
    void DataSetAfterOpen(TDataSet *dataSet) override;
    void DataSetAfterClose(TDataSet *dataSet) override;
    bool CanPost(TDataSet *) override { return true; }
    void DataSetBeforePost(TDataSet *) override {}
    void DataSetAfterPost(TDataSet *) override {}
    void DataSetBeforeInsert(TDataSet *) override {}
    void DataSetAfterInsert(TDataSet *) override {}
    void DataSetBeforeDelete(TDataSet *) override {}
    void DataSetAfterDelete(TDataSet *) override {}
    void DataSetAfterScroll(TDataSet *) override {}
    // A descendant that overrides DataSetAfterScroll answers true.
    bool ObservesScroll() const override { return false; }
    void DataSetNewRecord(TDataSet *) override {}
    void DataSetCalcFields(TDataSet *) override {}
    // An apply left refused records; nothing here.
    void ApplyUpdatesFailed(TDataSet *, int) override {}
    // IShellCustomInfo, asked by grids; neutral here.
    int GetCustomRowIndex() override { return -1; }
    QString GetCustomCaption() override { return QString(); }
    int GetCustomColumnIndex() override { return -1; }
    void CustomNotify() override {}
    // Field labels and category columns; nothing here.
    virtual void UpdateCategoryColumns() {}
    virtual void SetDisplayLabels() {}
    virtual void SetComputedLabels() {}
    void UpdateFieldSettings();
    void UpdateFieldLabels();
    // The shell's client dataset takes the rows of the source (its
    // CloneCursor); 0 without a dataset or a source, else 1.
    virtual int CloneCursor(TClientDataSet *source, bool reset, bool keepSettings);
    // Shows a refused record through the screen service: a warning saying
    // the changes were not saved and why. Called for the first refused row
    // of the shell's own apply when the dataset has no reconcile handler.
    virtual void ReconcileError(TDataSet *dataSet, const EUpdateError &error, int updateKind);
    // The remembered key, through the current profile (Profiles()); the
    // three do nothing while there is none.
    // Reads the remembered key from the profile (the one held stays when
    // the profile has none), saves it back and goes to it.
    virtual void SaveKeyFieldNameValue();
    // Remembers the current key (a one-field key only) in the profile.
    virtual void StoreCurrentKey();
    // Goes to the remembered key (a one-field key only).
    virtual void LocateSavedKey();

signals:
    // After this clone was re-cloned (true) or closed (false) with its
    // source.
    void CloneStateChanged(bool active);
    // On a source shell: the shell became its clone.
    void CloneAdded(TClientDataSetBrowseShell *clone);
    // SetViewName changed the view name.
    void ViewNameChanged();

protected:
    void AttachDataSet() override;
    void DetachDataSet() override;
    void AfterSetDataSet() override;

private:
    // Deletes the cached record of the key with the change log off.
    void DropLocalRecord(const Variant &key);
    // Appends the record of the key read with the statement when it is not
    // cached; errors are logged and swallowed.
    void FetchRecordByKey(const Variant &key, const QString &sql);
    void RefreshKeyRecord(const QString &sql, const Variant &key);
    // Fetches the rows of another statement after the cached ones (outside
    // the change log) and puts the given statement back; the rows fetched.
    int FetchRowsOf(const QString &sql, const QString &restoreSql);
    // The number of rows the statement returns on the server; -1 when it
    // cannot be counted.
    int64_t CountStatementRows(const QString &sql);
    // The cached records of the keys (bookmarks of visible records).
    std::vector<TBookmark> CachedRowsOfKeys(const TChangedKeys *keys, const std::vector<Variant> &moreKeys);
    // "<alias>key IN (...)" of a one-field key; empty for several fields.
    [[nodiscard]] QString KeysCondition(const TChangedKeys &keys) const;
    // The keys deleted from the table since the rows were read (RowsReadAt),
    // when the table logs its deletions by the shell's key
    // (sys_deleted_rows); Complete when the log reaches back to then.
    struct TDeletionLog {
        bool Logged = false;
        bool Complete = false;
        std::vector<Variant> Keys;
    };
    // What one statement of a refresh reads (ReadChanges).
    struct TChangesRead {
        // The keys the condition selects in the table (KeysRead false when
        // the table gives no statement of keys) and the latest change time
        // among them (0 for none).
        bool KeysRead = false;
        TChangedKeys Keys;
        // The changed rows: their keys' count, or one more than the bound
        // when more changed (no key is read then).
        int64_t Changed = 0;
        TDateTime LatestChange = 0;
        TDeletionLog Deleted;
        // The server's time a second before the statement (0 when unread).
        TDateTime ServerTime = 0;
        // Read without the keys: some rows changed, and no more than the
        // bound (their keys are still to be read); and the table's latest
        // change time, as an open reads it after its rows (0 when unread).
        bool ToMerge = false;
        TDateTime LatestInTable = 0;
    };
    // In one statement: the server's time, the deletion log of the table (a
    // one-field key, while the database has the log) and the keys the
    // condition selects in the table (the statement's main table when
    // empty), only when no more than bound rows are selected (every one
    // when bound is negative). With startSnapshot the statement starts the
    // refresh's read-only snapshot first and ends it when nothing more is
    // to be read in it (more than bound changed, or none and the log tells
    // the deletions). Without withKeys no key is read: the answer tells
    // whether any rows to merge changed (ToMerge) instead.
    TChangesRead ReadChanges(const QString &sql, const QString &condition, const QString &table, int64_t bound,
                             bool startSnapshot, bool withKeys = true);
    // The number of fields of the key.
    [[nodiscard]] int KeyColumnCount() const;
    // The statement's ORDER BY on store rows of the cached rows when it
    // orders by their columns; else empty, and fetched rows stay after the
    // others.
    [[nodiscard]] std::function<bool(int, int)> MergedRowsOrder(const QString &sql) const;
    // Puts the last `fetched` rows in place of the cached copies of their
    // keys (TClientDataSet::MergeLoadedRecords); copies without a fetched
    // row are dropped.
    void MergeFetchedRows(const std::vector<TBookmark> &cached, int fetched,
                          const std::function<bool(int, int)> &order);
    // Drops the cached rows (but pending inserts) whose one-field key the
    // statement does not return on the server; false when it cannot tell.
    bool DropRowsNotInStatement(const QString &sql);
    // The cached rows that are rows of the server: visible ones but pending
    // inserts, and pending deletes; -1 under a filter.
    [[nodiscard]] int64_t CachedServerRows() const;
    void FullReopen();
    QString TableOfStatement() const;

    std::unique_ptr<TArrayIN> m_modifiedKeys, m_insertedKeys, m_deletedKeys;
    TAggLinkFieldList m_aggLinks;
    std::unique_ptr<TCloneLinks> m_cloneLinks;
    std::unique_ptr<TUpodobaniaCDS> m_preferences;
    QPointer<TDataSet> m_editDataSet;
    bool m_logChangesWanted = true;
    // The database keeps no deletion log (known until the next open).
    bool m_deletionLogMissing = false;
    // The table (its bare name in lower case) whose deletions the last
    // refresh found logged by the key: its next refresh asks first, in a
    // plain statement, whether it has rows to merge. Empty: not known.
    QString m_loggedDeletionsTable;
    // The last refresh merged changed rows: the next goes to the block at
    // once, as rows keep changing a few at a time (the question would be
    // one statement more).
    bool m_lastRefreshMerged = false;
    // The cached rows by the key, kept by the changed-row refresh.
    TCachedKeyIndex m_keyIndex;
    TRefreshCostModel m_refreshCosts;
    // The rows the last Close dropped and the seconds it took (none when
    // an open since took them into its measure).
    int64_t m_closedRows = 0;
    double m_closeSeconds = 0;
    // The statement the measures of m_refreshCosts were taken of (empty:
    // none known yet, measures given are kept by the next open).
    QString m_refreshCostsSQL;
    // A read of the whole statement still coming in the background: the
    // seconds its open and its slices took so far (with the close before
    // it), not the event loop's between them.
    struct TBackgroundRead {
        bool Active = false, InSlice = false;
        double Seconds = 0, SliceBegan = 0;
        int64_t ClosedRows = 0;
        double CloseSeconds = 0;
    };
    TBackgroundRead m_backgroundRead;
    // Seconds on RefreshClock.
    [[nodiscard]] double RefreshClockNow() const;
    // Drops the measures when sql is not the statement they were taken of.
    void KeepRefreshCostsOf(const QString &sql);
    // A read of the whole statement measured: its rows and seconds, with the
    // close of about as many rows just before it.
    void AddMeasuredReopen(int64_t rows, double seconds, int64_t closedRows, double closeSeconds);
    // Times the background slices of the open just made, to its last row.
    void MeasureBackgroundRead(TClientDataSet *cds, double openSeconds);
};
