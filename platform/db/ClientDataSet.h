#pragma once
// TClientDataSet: the in-memory dataset that keeps a change log of its
// inserts, modifications and deletes, made from field definitions
// (CreateDataSet) or filled with a whole content (columns, rows and their
// change states) by a provider or a data-packet reader.
//
// The change log: every post of a modification keeps a copy of the record
// as it was, so UndoLastChange can step back one change at a time; the first
// such copy of a record is its old row (OldValue, the delta's old-value
// row). A deleted record stays in the natural order, hidden, until the log
// is merged or the delete undone.

#include "db/ChangeLog.h"
#include "db/CheckConstraints.h"
#include "db/DataPacket.h"
#include "db/DataSet.h"
#include "db/DataSetProvider.h"
#include "db/Params.h"
#include "db/IndexDefs.h"
#include "db/MasterDataLink.h"

#include <map>
#include <memory>
#include <unordered_map>

class QIODevice;

// The whole content of a client dataset: what a data packet holds and what a
// dataset loads from one or gives back. A row of a modified record comes as
// two rows: its old row (usUnmodified, Original set) and then its changes
// (usModified; unchanged fields Empty). In a delta only changed records
// appear; in a full content every record does.
struct TClientDataContent {
    struct Column {
        QString Name;
        TFieldType DataType = ftUnknown;
        int Size = 0;
        int Precision = 0;
        TFieldAttributes Attributes = 0;
    };
    struct Row {
        TUpdateStatus Status = usUnmodified;
        bool Original = false;         // the old values of the modified row that follows
        std::vector<Variant> Values;   // in column order
    };
    std::vector<Column> Columns;
    std::vector<Row> Rows;
    bool IsDelta = false;
};

enum TReconcileAction : uint8_t { raSkip, raAbort, raMerge, raCorrect, raCancel, raRefresh };

class TClientDataSet : public TDataSet {
    Q_OBJECT
    // Published so that code working on any dataset (sorting, layouts)
    // finds them by name.
    Q_PROPERTY(TIndexDefs *IndexDefs READ indexDefsProperty)
    Q_PROPERTY(QString IndexFieldNames READ IndexFieldNames WRITE SetIndexFieldNames)
    Q_PROPERTY(QString IndexName READ IndexName WRITE SetIndexName)
public:
    explicit TClientDataSet(TComponent *owner = nullptr);
    ~TClientDataSet() override;

    // Makes an empty dataset from the field definitions, or from the
    // fields when there are no definitions, and opens it.
    void CreateDataSet();
    // Removes every record (and the change log).
    void EmptyDataSet();

    // The change log.
    bool LogChanges() const { return m_logChanges; }
    void SetLogChanges(bool on) { m_logChanges = on; }
    int ChangeCount() const { return m_log.Count(); }
    bool UpdatesPending() const { return !m_log.Empty(); }
    // Makes the current values the old values and forgets the log.
    void MergeChangeLog();
    // Drops every change: the dataset is as it was when loaded or merged.
    void CancelUpdates();
    // Undoes the newest change; with followChange the cursor goes to the
    // record it concerned. False when there was nothing to undo.
    bool UndoLastChange(bool followChange);
    // Drops the changes of the current record only.
    void RevertRecord();
    // Removes the records of the bookmarks at once, as Delete with the
    // change log off would but without its events: for replacing cached
    // rows with their new state from the server, so records a filter or a
    // range hides go too. Their logged changes go with them. The cursor
    // stays on its record, else on the one that followed it. Bookmarks of
    // deleted or unknown records are passed over; the records removed.
    int DropRecords(const std::vector<TBookmark> &bookmarks);
    // Moves the last count records of the natural order (the rows a load
    // just appended) to their places by less (on store rows): each after
    // the records before it that it does not precede, which are taken to be
    // in that order already. Records that are equal keep their order. No
    // events; the cursor stays on its record.
    void PlaceLastRecords(int count, const std::function<bool(int, int)> &less);
    // Puts the last `loaded` records of the natural order (the rows a load
    // just appended) in place of the records they replace: each pair is a
    // record and the loaded row with its new values. A record keeps its
    // place and takes the values while the order by less (on store rows)
    // still holds there, and the loaded row goes; else the record goes and
    // the row is placed as PlaceLastRecords places it. Without less, or
    // under a view that filters or sorts records, every record goes. The
    // records of `dropped` go too. As DropRecords: no events, the changes of
    // the records replaced or dropped go with them, the cursor stays on its
    // record. The records replaced where they stood.
    int MergeLoadedRecords(const std::vector<std::pair<TBookmark, int>> &replaced,
                           const std::vector<TBookmark> &dropped, int loaded,
                           const std::function<bool(int, int)> &less);
    // Which records the view shows by their change state; the default shows
    // unmodified, modified and inserted records.
    TUpdateStatusSet StatusFilter() const { return m_statusFilter; }
    void SetStatusFilter(TUpdateStatusSet filter);

    // The pending changes as a content (IsDelta set), in the order of their
    // first change: for a modification the old row, then the changes.
    TClientDataContent Delta() const;
    // Every record; with the change log, modified records come as original
    // and changes, deleted ones with their status.
    TClientDataContent GetContent(bool withChangeLog = true) const;
    // Replaces fields and records with a content and opens the dataset. A
    // delta content opens as a read-only list of its rows, each showing its
    // own update status.
    void SetContent(const TClientDataContent &content);
    // Makes a dataset (closed) whose field definitions are the columns.
    static void DefineColumns(TFieldDefs &defs, const std::vector<TClientDataContent::Column> &columns);

    // Index definitions are written to object text only when there are some.
    bool IsPropertyStored(const char *propertyName) const override;

    // The provider link: with a provider the dataset opens the provider's
    // statement (CommandText when given) and takes its rows, PacketRecords at
    // a time (-1: all at open; 0: none); GetNextPacket fetches the next
    // packet; ApplyUpdates writes the change log through the provider.
    TDataSetProvider *Provider() const { return m_provider.data(); }
    void SetProvider(TDataSetProvider *provider);
    const QString &CommandText() const { return m_commandText; }
    // Virtual so that a dataset can work on its statement when it is set.
    virtual void SetCommandText(const QString &text) { m_commandText = text; }
    TParams &Params() { return m_params; }
    int PacketRecords() const { return m_packetRecords; }
    void SetPacketRecords(int count) { m_packetRecords = count < -1 ? -1 : count; }
    bool FetchOnDemand() const { return m_fetchOnDemand; }
    void SetFetchOnDemand(bool on) { m_fetchOnDemand = on; }
    bool ProviderEOF() const { return m_providerEOF; }
    void SetProviderEOF(bool on) { m_providerEOF = on; }
    // Fetches the next packet; the records fetched.
    int GetNextPacket();
    // Reading in the background: with PacketRecords -1 and this on, an open
    // streams the statement, takes its first rows (FirstBackgroundRows) at
    // once and the rest in the event loop, a slice of a few milliseconds at
    // a time; each slice tells the controls (a grid grows) and
    // OnFetchProgress. Whatever needs every row (Locate and Lookup that find
    // nothing among the rows so far, a filter, an index, an edit, a delete,
    // an apply, a packet) first takes the rest at once, as does any other
    // statement on the connection (into the cursor's memory).
    static constexpr int FirstBackgroundRows = 500;
    bool BackgroundFetch() const { return m_backgroundFetch; }
    void SetBackgroundFetch(bool on) { m_backgroundFetch = on; }
    // The most rows one background slice takes; 0 (the default) bounds a
    // slice by its time alone.
    int BackgroundSliceRows() const { return m_backgroundSliceRows; }
    void SetBackgroundSliceRows(int rows) { m_backgroundSliceRows = rows < 0 ? 0 : rows; }
    // Whether rows are still to come in the background.
    bool Fetching() const { return m_fetching; }
    // Takes every row still to come now; raises when the reading breaks
    // (the rows read stay, the reading ends).
    void FetchAll();
    // Told after each background slice and once at the end (Fetching()
    // false), then with FetchError() set when the reading broke.
    std::function<void(TClientDataSet *)> OnFetchProgress;
    // Told as a background slice or FetchAll begins to read; OnFetchProgress
    // follows when it has read (unless FetchAll raises): between the two is
    // the reading's own time, not the event loop's between slices.
    std::function<void(TClientDataSet *)> OnFetchBegin;
    const QString &FetchError() const { return m_fetchError; }
    // Provider support through the provider's SQL dataset: the command text
    // is the client's own (sent at open), a statement runs on the source.
    bool PSIsSQLBased() const override;
    void PSSetCommandText(const QString &text) override;
    int PSExecuteStatement(const QString &sql, const TParams *params = nullptr) override;
    // Writes the pending changes; the records the provider refused (which
    // stay in the change log after the reconcile handler has seen them).
    virtual int ApplyUpdates(int maxErrors);
    // The pending changes as the resolver's records. They read their values
    // from this dataset's rows: use them before its records or change log
    // change (an apply merges the applied records only after writing them).
    std::vector<TDeltaRecord> DeltaRecords() const;
    using TReconcileErrorEvent = std::function<void(TClientDataSet *, EUpdateError &, TUpdateKind, TReconcileAction &)>;
    TReconcileErrorEvent OnReconcileError;
    TDataSetNotifyEvent BeforeApplyUpdates, AfterApplyUpdates;
    // Data packets (ClientDataSetPackets.cpp): Data is the binary packet in a
    // Variant (Null for a closed dataset; setting Null closes and forgets the
    // fields); XMLData the XML text (setting an empty text changes nothing).
    // A packet that cannot be read raises and leaves the dataset as it was.
    Variant Data() const;
    void SetData(const Variant &data);
    TDataPacket DataPacket() const;
    void SetDataPacket(const TDataPacket &packet);
    QString XMLData() const;
    void SetXMLData(const QString &xml);
    // A name ending in ".xml" is saved as XML; loading tells the formats apart.
    void SaveToFile(const QString &fileName, TDataPacketFormat format = dfBinary) const;
    void LoadFromFile(const QString &fileName);
    void SaveToStream(QIODevice &stream, TDataPacketFormat format = dfBinary) const;
    void LoadFromStream(QIODevice &stream);

    // Indexes and keys (ClientDataSetIndex.cpp). The view follows the index
    // named by IndexName, or the ascending index over IndexFieldNames.
    TIndexDefs &IndexDefs() { return m_indexDefs; }
    const QString &IndexName() const { return m_indexName; }
    void SetIndexName(const QString &name);
    const QString &IndexFieldNames() const { return m_indexFieldNames; }
    void SetIndexFieldNames(const QString &names);
    void AddIndex(const QString &name, const QString &fields, TIndexOptions options = 0,
                  const QString &descFields = QString(), const QString &caseInsFields = QString(),
                  int groupingLevel = 0);
    void DeleteIndex(const QString &name);
    void GetIndexNames(QStringList &list) const;
    int IndexFieldCount() const;
    TField *IndexFields(int index) const;
    std::vector<TIndexKeyField> CurrentIndexKeys() const;
    // Key searches on the current index; fewer values than index fields
    // search by the leading fields.
    bool FindKey(const std::vector<Variant> &keyValues);
    void FindNearest(const std::vector<Variant> &keyValues);
    void SetKey();
    void EditKey();
    bool GotoKey();
    void GotoNearest();

    // Constraints (ClientDataSetConstraints.cpp), checked on every post.
    TCheckConstraints &Constraints() { return m_constraints; }
    void DisableConstraints();
    void EnableConstraints();
    bool ConstraintsDisabled() const;

    // Master/detail and clones (ClientDataSetLinks.cpp).
    TDataSource *MasterSource() const;
    void SetMasterSource(TDataSource *source);
    const QString &MasterFields() const { return m_masterFields; }
    void SetMasterFields(const QString &fields);
    void GetDetailDataSets(std::vector<TDataSet *> &list) const;
    // Takes the source's records and index definitions. With reset the
    // clone has no index, filter or master; else with keepSettings it keeps
    // its own, without it it takes the source's.
    void CloneCursor(TClientDataSet *source, bool reset, bool keepSettings = false);

protected:
    virtual void DoBeforeApplyUpdates();
    virtual void DoAfterApplyUpdates();
    void OpenCursor(bool infoQuery = false) override;
    // Makes one record's changes its originals and drops them from the log.
    void MergeRecordChanges(int row);
    // The same for many records at once, in time linear in their changes.
    void MergeRecordsChanges(const std::vector<int> &rows);
    bool m_providerOpening = false;   // fields and rows come from the provider

    void InternalInitFieldDefs() override;
    void LoadRecords() override;
    void InternalClose() override;
    void InternalPost(int editRow, int targetRow, bool inserting) override;
    void InternalDelete(int row) override;
    bool RowVisible(int row) const override;
    void BuildView(std::vector<int32_t> &view) override;
    bool ViewIsDerived() const override;
    bool RowsPending() const override { return m_fetching; }
    void TakePendingRows() override { FetchAll(); }
    int KeyRow() const override { return m_keyRow; }
    void DoOnNewRecord() override;
    // Raises with the constraint's message when the row fails a constraint.
    void CheckConstraints(int row);
    Variant GetOldFieldValue(const TField *f) const override;
    Variant GetCurFieldValue(const TField *f) const override;

private:
    using Change = TChangeLog::Change;
    static constexpr TChangeLog::Kind ckInsert = TChangeLog::ckInsert;
    static constexpr TChangeLog::Kind ckModify = TChangeLog::ckModify;
    static constexpr TChangeLog::Kind ckDelete = TChangeLog::ckDelete;

    void undo(const Change &c);
    // Undoes every logged change of the record, newest first; false when none.
    bool undoRecordChanges(int row);
    // The stored columns of the content, described into it, and one row's values.
    std::vector<int> contentColumns(TClientDataContent &content) const;
    std::vector<Variant> rowValues(int row, const std::vector<int> &cols) const;
    // A deleted record's original row, or a modified one's original and
    // changes rows; false (nothing added) for any other record.
    bool appendChangedRows(TClientDataContent &content, int row, const std::vector<int> &cols) const;
    // Forgets every logged change of the record and its original version
    // (settle false: the caller settles the log after many records).
    void dropLoggedChanges(int row, bool settle = true);
    void appendContentRow(const TClientDataContent::Row &r, const std::vector<TField *> &dataFields);
    Variant originalValue(int row, const TField *f) const;

    bool m_creating = false;
    bool m_logChanges = true;
    bool m_isDelta = false;
    TUpdateStatusSet m_statusFilter =
        UpdateStatusBit(usUnmodified) | UpdateStatusBit(usModified) | UpdateStatusBit(usInserted);
    TChangeLog m_log;
    std::unordered_map<int32_t, int32_t> m_original;   // modified record -> its original version
    const TClientDataContent *m_loading = nullptr;
    int m_pendingOriginal = -1;   // loading: the record whose original row came last

    int fetchPacket(int count);
    // Background reading: the first rows of a streamed open, then a slice
    // at a time from the event loop until the provider's end.
    void startBackgroundFetch();
    void stopBackgroundFetch();
    void fetchSlice();
    // Ends the background reading after its last row or a broken read.
    void endBackgroundFetch(const QString &error);
    bool m_backgroundFetch = false;
    int m_backgroundSliceRows = 0;
    bool m_fetching = false;
    bool m_inFetch = false;
    QString m_fetchError;
    class QTimer *m_fetchTimer = nullptr;
    QPointer<TDataSetProvider> m_provider;
    QString m_commandText;
    TParams m_params;
    int m_packetRecords = -1;
    bool m_fetchOnDemand = true;
    bool m_providerEOF = true;
    std::vector<std::pair<int, int>> m_fetchMap;   // store column, result column

    void changeIndex(const QString &name, const QString &fieldNames);
    void indexChanged();
    int keyPosition(const std::vector<Variant> &values, bool &exact) const;
    std::vector<Variant> keyBufferValues();
    const TExpression &compiledConstraint(const QString &text, const IExprData &data, const QString &key);
    std::vector<TField *> detailKeyFields(size_t count) const;
    bool masterRangeActive() const;
    void applyMasterRange(std::vector<int32_t> &view);
    void masterChanged();
    TIndexDefs *indexDefsProperty() const { return const_cast<TIndexDefs *>(&m_indexDefs); }

    TIndexDefs m_indexDefs{this};
    QString m_indexName;
    QString m_indexFieldNames;
    int m_keyRow = -1;
    TCheckConstraints m_constraints;
    int m_constraintsDisabled = 0;
    std::map<QString, TExpression> m_compiledConstraints;
    std::unique_ptr<TMasterDataLink> m_masterLink;
    QString m_masterFields;
    std::vector<Variant> m_masterKey;
    bool m_masterKeyActive = false;
    bool m_masterKeyValid = false;   // m_masterKey and m_masterKeyActive describe the view
};
