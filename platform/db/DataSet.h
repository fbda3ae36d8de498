#pragma once
// TDataSet: the common base of the in-memory client dataset and the SQL
// datasets. It holds the whole set of records in a column store and offers
// the cursor over them: states, navigation, editing with its events,
// calculated fields, bookmarks, Locate and Lookup, and the notification of
// data sources.
//
// Records and views. Every record is a row of the store; the natural order
// lists the records (deleted ones included, so that undoing a delete puts the
// record back where it was) and the view is the visible records in the order
// the cursor walks. Subclasses load rows without events through
// BeginLoad/AppendLoadedRow/EndLoad (or LoadRow), and may order or filter the
// view by overriding BuildView.

#include "db/DBTypes.h"
#include "db/Field.h"
#include "db/FieldDefs.h"
#include "db/RecordStore.h"
#include "db/RowSequence.h"
#include "core/Variant.h"
#include "db/Expression.h"
#include "db/StoreExprData.h"

#include "core/Component.h"
#include <QString>
#include <functional>
#include <vector>

class TDataSource;

using TDataSetErrorEvent = std::function<void(TDataSet *, class EDatabaseError &, TDataAction &)>;
using TFilterRecordEvent = std::function<void(TDataSet *, bool &accept)>;

enum TFilterOption : uint8_t { foCaseInsensitive = 1, foNoPartialCompare = 2 };
using TFilterOptions = uint8_t;

class TParams;

class TDataSet : public TComponent {
    Q_OBJECT
public:
    explicit TDataSet(TComponent *owner = nullptr);
    ~TDataSet() override;


    // Opening and closing.
    void Open();
    void Close();
    bool Active() const { return m_state != dsInactive; }
    void SetActive(bool on);
    TDataSetState State() const { return m_state; }
    bool IsEmpty() const { return m_view.empty(); }
    void Refresh();

    // Fields.
    TFieldDefs &FieldDefs() { return m_fieldDefs; }
    const TFieldDefs &FieldDefs() const { return m_fieldDefs; }
    TFields &Fields() { return m_fields; }
    const TFields &Fields() const { return m_fields; }
    int FieldCount() const { return m_fields.Count(); }
    TField *FieldByName(const QString &name) const { return m_fields.FieldByName(name); }
    TField *FindField(const QString &name) const { return m_fields.FindField(name); }
    TField *FieldByNumber(int fieldNo) const { return m_fields.FieldByNumber(fieldNo); }
    void GetFieldNames(QStringList &list) const { m_fields.GetFieldNames(list); }
    // The fields named in a ";"-separated list; raises naming a missing one.
    std::vector<TField *> GetFieldList(const QString &names) const;
    // FieldValues: one name gives the value, several give an array.
    Variant FieldValues(const QString &names) const;
    void SetFieldValues(const QString &names, const Variant &value);
    bool DefaultFields() const { return m_defaultFields; }
    // The platform's class for fields of a type; subclasses give their own.
    virtual TFieldClass GetFieldClass(TFieldType type) const { return DefaultFieldClass(type); }
    // Fields made from the field definitions (the dataset owns them).
    void CreateFields();

    // Navigation.
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);   // the distance moved
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    int RecNo() const;   // 1-based, -1 without a record (or while inserting)
    void SetRecNo(int recNo);
    int RecordCount() const { return int(m_view.size()); }

    // Editing.
    virtual bool CanModify() const { return !m_readOnly && Active(); }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on) { m_readOnly = on; }
    bool Modified() const { return m_modified; }
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    // Posts a changed record, cancels an unchanged one (every move asks).
    void CheckBrowseMode()
    {
        CheckActive();
        notify(deCheckBrowseMode, 0);
        if (editing()) [[unlikely]]
            leaveEditing();
    }
    void UpdateRecord();   // asks the controls to put their values in
    void AppendRecord(const std::vector<Variant> &values);
    void InsertRecord(const std::vector<Variant> &values);
    void SetFields(const std::vector<Variant> &values);
    void ClearFields();
    bool AutoCalcFields() const { return m_autoCalcFields; }
    void SetAutoCalcFields(bool on) { m_autoCalcFields = on; }
    // The change state of the active record (usUnmodified in a dataset
    // without a change log).
    virtual TUpdateStatus UpdateStatus() const;

    // Bookmarks.
    TBookmark GetBookmark() const;
    TBookmark Bookmark() const { return GetBookmark(); }
    void SetBookmark(const TBookmark &b) { GotoBookmark(b); }
    void GotoBookmark(const TBookmark &b);   // raises when the record is gone
    bool BookmarkValid(const TBookmark &b) const;
    void FreeBookmark(const TBookmark &) {}
    // -1, 0, 1 by the position of the records in the view; an empty
    // bookmark comes first.
    int CompareBookmarks(const TBookmark &a, const TBookmark &b) const;

    // Searching. Key values: one value, or an array for several fields.
    // Texts compare by the server's collation (db/Collation.h), with case
    // unless loCaseInsensitive; loPartialKey finds a text starting with the key.
    bool Locate(const QString &keyFields, const Variant &keyValues, TLocateOptions options = 0);
    Variant Lookup(const QString &keyFields, const Variant &keyValues, const QString &resultFields);

    // Controls.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }
    int DisableCount() const { return m_disableCount; }
    // Sends a data event to every data source of the dataset.
    void DataEvent(TDataEvent event, intptr_t info = 0);
    void Resync();
    const std::vector<TDataSource *> &DataSources() const { return m_dataSources; }

    // Provider support: whether the dataset runs SQL statements of its own,
    // giving it the statement it opens, and running a statement through it
    // (rows affected; its ":name" markers bound from params by name). A
    // dataset without it refuses both.
    virtual bool PSIsSQLBased() const { return false; }
    virtual void PSSetCommandText(const QString &text);
    virtual int PSExecuteStatement(const QString &sql, const TParams *params = nullptr);

    // Filtering hook: with Filtered on, OnFilterRecord decides which records
    // the view shows.
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool on);
    // The filter text in the dataset expression language (Expression.h),
    // applied with Filtered on before OnFilterRecord. A text that does not
    // parse or names an unknown field raises and leaves the former filter.
    const QString &Filter() const { return m_filterText; }
    void SetFilter(const QString &text);
    TFilterOptions FilterOptions() const { return m_filterOptions; }
    void SetFilterOptions(TFilterOptions options);

    // Events.
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent BeforeRefresh, AfterRefresh;
    TDataSetNotifyEvent OnCalcFields, OnNewRecord;
    TDataSetErrorEvent OnPostError, OnEditError, OnDeleteError;
    TFilterRecordEvent OnFilterRecord;

    // Row access for the dataset's own fields, controls and subclasses.
    // The store row of the active record (edit buffer while editing), or -1.
    int ActiveRow() const { return m_state == dsBrowse ? cursorRow() : activeRowOtherStates(); }
    // The store row of a visible record by its 0-based position in the view.
    int ViewRow(int position) const { return m_view[size_t(position)]; }
    // The store rows of every visible record in view order, contiguous;
    // valid until the view changes.
    std::span<const int32_t> ViewRows() const { return m_view.rows(); }
    // The store rows of every record in natural order, those a filter or a
    // range hides included, and those deleted but kept for the change log.
    std::span<const int32_t> StoredRows() const { return m_order.rows(); }
    // How many rows StoredRows holds, and the one at a position, without
    // making them contiguous.
    size_t StoredRowCount() const { return m_order.size(); }
    int32_t StoredRowAt(size_t position) const { return m_order[position]; }
    // Whether a store row holds a record (one of StoredRows), rather than a
    // free row, an edit buffer or an old value kept for the change log.
    bool RowIsRecord(int row) const
    {
        return row >= 0 && size_t(row) < m_rowKind.size() && m_rowKind[size_t(row)] == rkRecord;
    }
    // A number that changes whenever a record may have been added, removed
    // or changed in the store (a load, a post, an undo, a close); equal
    // numbers mean the records' rows and cells are as they were, so that
    // code keeping its own index over them knows when it is stale.
    uint64_t RecordsVersion() const { return m_recordsVersion; }
    // A number that changes whenever RecordsVersion does, the view is
    // rebuilt or changed, or the store's cells move: a TRecordWalk holds
    // the view's rows and the columns' cells while it stays the same.
    uint64_t WalkVersion() const { return m_recordsVersion + m_layoutVersion; }
    // Whether a stored row is a deletion kept for the change log.
    bool RowDeleted(int row) const { return m_rowStatus[size_t(row)] == usDeleted; }
    // Whether moving the cursor runs anything besides the controls'
    // notification (a scroll handler or a subclass's hook), so that code
    // reading every record may take the rows from the store instead of
    // walking the cursor only when it does not.
    virtual bool ScrollObserved() const { return BeforeScroll || AfterScroll; }
    const TRecordStore &Records() const { return m_store; }

    // Reading another record without moving the cursor (grids paint rows so).
    // While a TRecordPeek lives, every field (calculated and lookup fields and
    // display texts included) reads the visible record at the given view
    // position; the cursor, the state, the modified flag, the active record's
    // calculated values and the data sources stay as they were and no event
    // fires (OnCalcFields runs for the peeked record when a calculated field
    // is read). While editing, the edited record's position reads the edit
    // buffer. Peeks do not nest; a peek that cannot be made (inactive
    // dataset, position outside the view, a state other than browsing or
    // editing, a peek already running) is not Valid and changes nothing.
    class TRecordPeek {
    public:
        TRecordPeek(TDataSet &dataSet, int position);
        ~TRecordPeek();
        TRecordPeek(const TRecordPeek &) = delete;
        TRecordPeek &operator=(const TRecordPeek &) = delete;
        bool Valid() const { return m_valid; }

    private:
        TDataSet &m_dataSet;
        bool m_valid = false;
        bool m_switched = false;
        int m_savedEditRow = -1;
        int m_savedCalcRow = -2;
    };
    // One field at a view position through a TRecordPeek: Null, and an empty
    // text, when the peek cannot be made.
    Variant FieldValueAt(const TField *field, int position);
    QString DisplayTextAt(const TField *field, int position);
    // The view position at which an inserted record stands (before the
    // current record, or after the last one when appending), -1 when the
    // dataset is not inserting. The record itself is not in the view until
    // it is posted.
    int InsertPosition() const;
    // The cursor's 0-based view position, -1 without a record.
    int CursorPosition() const { return Active() ? int(m_pos) : -1; }

    // Bytes held by the records (store, order and view).
    size_t MemoryUsage() const;

    // The value of an aggregate expression (TExprUse::Aggregate, bound here)
    // over the visible records, posted values only: Null while the dataset is
    // closed. Raises EExpressionError for a field the dataset lacks.
    Variant AggregateValue(TExpression &expression) const;

protected:
    // Subclass hooks of opening and closing. InternalOpen reads the field
    // definitions (InternalInitFieldDefs), makes the default fields when
    // there are none, binds them and loads the records (LoadRecords).
    virtual void InternalOpen();
    virtual void InternalInitFieldDefs() {}
    virtual void LoadRecords() {}
    virtual void InternalClose();
    // Opens the records (InternalOpen). An override that returns without
    // calling the base declines the open: Open then leaves the dataset
    // closed, without the after-open event and without raising.
    virtual void OpenCursor(bool infoQuery = false);
    virtual void CloseCursor();
    virtual void InternalRefresh();
    virtual void DoOnNewRecord();
    // Before an insert or append starts: the BeforeInsert event. Override to
    // work before the handler.
    virtual void DoBeforeInsert();
    // The events of an open (around the cursor open) and of the calculated
    // fields; override to work before or after the handlers, or instead.
    virtual void DoBeforeOpen();
    virtual void DoAfterOpen();
    virtual void DoOnCalcFields();
    // The value of a field before the record's changes, and the value being
    // written; the default reads the stored record and the edit buffer.
    virtual Variant GetOldFieldValue(const TField *f) const;
    virtual Variant GetNewFieldValue(const TField *f) const;
    virtual Variant GetCurFieldValue(const TField *f) const;
    virtual void DoBeforePost();
    // The events of posting, inserting, deleting and scrolling, each firing
    // its handler; override to work before or after it.
    virtual void DoAfterPost();
    virtual void DoAfterInsert();
    virtual void DoBeforeDelete();
    virtual void DoAfterDelete();
    virtual void DoAfterScroll();

    // Loading without events or change log: between BeginLoad and EndLoad,
    // AppendLoadedRow adds a record whose cells are then set through
    // LoadStore(), column = TField's store column (FieldStoreColumn).
    void BeginLoad(int expectedRows = 0);
    int AppendLoadedRow();
    TRecordStore &LoadStore()
    {
        ++m_recordsVersion;
        return m_store;
    }
    void EndLoad();
    // One record from values in the order of the data fields.
    void LoadRow(const std::vector<Variant> &values);
    static int FieldStoreColumn(const TField *f) { return f->m_column; }

    // Hooks of the record operations for datasets with a change log. They
    // run after the events and checks, on the store rows.
    virtual void InternalPost(int editRow, int targetRow, bool inserting);
    virtual void InternalDelete(int row);
    virtual void InternalCancelInsert(int row);

    // The view: visible records in cursor order. The default is the natural
    // order without deleted rows, filtered by OnFilterRecord when Filtered.
    virtual void BuildView(std::vector<int32_t> &view);
    virtual bool RowVisible(int row) const;
    // Whether the view depends on the values of the records (filter, index,
    // master range), so that a posted record must find its place again.
    virtual bool ViewIsDerived() const { return m_filtered; }
    // Rows still coming after the open (a dataset that reads the rest of its
    // statement in the background). What needs every row (a search that
    // finds nothing among the rows so far, a filter, an edit, a delete)
    // first takes the rest with TakePendingRows; the base has none.
    virtual bool RowsPending() const { return false; }
    virtual void TakePendingRows() {}
    // The row that fields read and write in the set-key state; -1 for none.
    virtual int KeyRow() const { return -1; }
    // The fields kept in the store as expression columns (name, store
    // column, what the field holds).
    std::vector<TStoreExprData::Column> ExprColumns() const;
    // Rebuilds the view and keeps the cursor on the same record when it is
    // still visible (else on the nearest position).
    void RefreshView();
    // After a change of what the view shows: ends the edit, rebuilds the
    // view and goes to the first record.
    void RestartView();
    void BindFields();
    // Every stored field in a Variant column, so that Empty (unassigned)
    // stays apart from Null, as a delta needs. Set before opening.
    void SetVariantColumns(bool on) { m_variantColumns = on; }

    // Row bookkeeping.
    enum RowKind : uint8_t { rkRecord, rkVersion, rkFree };
    // Writable access counts as a change of the records (RecordsVersion).
    TRecordStore &Store()
    {
        ++m_recordsVersion;
        return m_store;
    }
    TRowSequence &NaturalOrder()
    {
        ++m_recordsVersion;
        return m_order;
    }
    const TRowSequence &View() const { return m_view; }
    std::vector<uint8_t> &RowStatus() { return m_rowStatus; }
    bool IsRecordRow(int row) const { return m_rowKind[size_t(row)] == rkRecord; }
    TUpdateStatus RowStatusOf(int row) const { return TUpdateStatus(m_rowStatus[size_t(row)]); }
    void SetRowStatus(int row, TUpdateStatus s) { m_rowStatus[size_t(row)] = s; }
    int NewStoreRow(RowKind kind);                      // a fresh row of the given kind
    void FreeStoreRow(int row);                         // the row may be reused
    void RemoveRecord(int row);                         // out of the natural order, and freed
    void RemoveRecords(const std::vector<int> &rows);   // the same, in one pass over the order
    // Visible records out of the natural order and the view, one pass each,
    // without events: the cursor stays on its record, else moves to the
    // record that followed it (the last when none did); the controls are
    // told once.
    void DropVisibleRecords(const std::vector<int> &rows);
    void ClearRecords();   // every record gone, fields kept
    // Free rows at the end of the store out of it, so that rows a load took
    // for a moment (and freed) do not stay as room.
    void TrimFreeRows();
    int CopyStoreRow(int src, RowKind kind);
    int CurrentPosition() const { return m_pos; }
    void SetCurrentPosition(int pos);   // no events
    int PositionOfRow(int row) const;   // -1 when not visible
    void SetState(TDataSetState state);
    void CheckActive() const
    {
        if (!Active()) [[unlikely]]
            notActiveError();
    }
    void CheckInactive() const;
    [[noreturn]] void DatabaseError(const QString &message) const;
    void CalculateFields();
    void DoScroll(const std::function<void()> &move);
    void ResetCursorFlags();

private:
    friend class TField;
    friend class TFields;
    friend class TDataSource;

    // The store row of the record at the cursor's view position, or -1.
    int cursorRow() const { return m_pos.Row(); }
    int activeRowOtherStates() const;
    void bindField(TField *f);
    void fieldCellsMoved();   // the store's arrays moved: tell the fields that read them
    void checkCanModify();
    bool editing() const { return m_state == dsEdit || m_state == dsInsert; }
    void checkEditing() const;
    void leaveEditing();
    void beginInsertAppend(bool append);
    void addRecord(bool append, const std::vector<Variant> &values);
    void finishEditing();
    int writeRowFor(TField *f);
    void fieldChanged(TField *f);
    // Every scroll notifies; most datasets walked in code have no sources.
    void notify(TDataEvent event, intptr_t info)
    {
        if (m_disableCount == 0 && !m_dataSources.empty())
            notifySources(event, info);
    }
    void notifySources(TDataEvent event, intptr_t info);
    [[noreturn, gnu::cold]] void notActiveError() const;
    void addDataSource(TDataSource *ds);
    void removeDataSource(TDataSource *ds);
    // Whether the active record's fields hold the values (through the fields,
    // calculated ones included).
    bool matchRow(const std::vector<TField *> &fields, const std::vector<Variant> &values,
                  TLocateOptions options) const;
    int locatePosition(const QString &keyFields, const Variant &keyValues, TLocateOptions options);
    Variant calcValue(const TField *f) const;
    void setCalcValue(const TField *f, const Variant &v);

    TFieldDefs m_fieldDefs;
    TFields m_fields;
    TRecordStore m_store;
    std::vector<uint8_t> m_rowKind;
    std::vector<uint8_t> m_rowStatus;
    TRowSequence m_order;
    TRowSequence m_view;
    std::vector<int32_t> m_freeRows;
    uint64_t m_recordsVersion = 0;
    uint64_t m_layoutVersion = 0;   // the view changed or the cells moved (WalkVersion)

    // The state, read as a TDataSetState and changed only through setState_,
    // which keeps the cursor's browsing row in step.
    class TStateValue {
    public:
        operator TDataSetState() const { return m_value; }

    private:
        friend class TDataSet;
        TDataSetState m_value = dsInactive;
    };
    TStateValue m_state;
    void setState_(TDataSetState state)
    {
        m_state.m_value = state;
        m_pos.SetBrowsing(state == dsBrowse);
    }
    bool m_cursorOpened = false;   // the OpenCursor of the running Open reached InternalOpen
    // The cursor's view position and the store row of the record there,
    // found again on every change of the position, so that the fields read
    // the row of the active record once per cursor position. A change of
    // the view is followed by an assignment of the position (or Sync). The
    // browsing row is that row while the dataset browses, else -1: the one
    // value the fields' inline reads look at.
    class TCursorPosition {
    public:
        explicit TCursorPosition(const TRowSequence &view) : m_view(view) {}
        TCursorPosition(const TCursorPosition &) = delete;
        operator int() const { return m_pos; }
        TCursorPosition &operator=(int pos)
        {
            m_pos = pos;
            Sync();
            return *this;
        }
        TCursorPosition &operator=(const TCursorPosition &) = delete;
        void Sync()
        {
            m_row = (m_pos >= 0 && size_t(m_pos) < m_view.size()) ? m_view[size_t(m_pos)] : -1;
            m_browsingRow = m_browsing ? m_row : -1;
        }
        // Points the reads at another row until the next Sync.
        void Peek(int row)
        {
            m_row = row;
            m_browsingRow = m_browsing ? row : -1;
        }
        void SetBrowsing(bool browsing)
        {
            m_browsing = browsing;
            m_browsingRow = browsing ? m_row : -1;
        }
        int Row() const { return m_row; }
        int BrowsingRow() const { return m_browsingRow; }

    private:
        const TRowSequence &m_view;
        int m_pos = -1;
        int m_row = -1;
        int m_browsingRow = -1;
        bool m_browsing = false;
    };
    TCursorPosition m_pos{m_view};
    bool m_eof = true, m_bof = true;
    int m_editRow = -1;      // edit buffer
    int m_scratchRow = -1;   // the edit buffer of Edit, reused
    bool m_modified = false;
    bool m_insertAppend = false;
    bool m_readOnly = false;
    bool m_defaultFields = false;
    bool m_autoCalcFields = true;
    bool m_filtered = false;
    QString m_filterText;
    TFilterOptions m_filterOptions = 0;
    TExpression m_filterExpr;
    void refilter();
    bool filterExprActive();
    bool m_variantColumns = false;
    int m_calcFieldCount = 0;
    std::vector<Variant> m_calcBuffer;
    int m_calcRow = -2;   // row the calculated buffer belongs to
    std::vector<Variant> m_peekCalcBuffer;   // the active record's, kept during a peek
    bool m_peeking = false;

    int m_disableCount = 0;
    TDataSetState m_disableState = dsInactive;
    bool m_fieldsRemadeWhileDisabled = false;
    std::vector<TDataSource *> m_dataSources;
};

// What a field holds, as expressions read it (TExprFieldInfo).
TExprFieldInfo ExprFieldInfoOf(const TField &field);

// The field's fast path to its cell, here where the dataset is complete.
inline int TField::ReadRow() const
{
    if (!m_dataSet || m_column < 0 || !m_typedColumn)
        return -1;
    return m_dataSet->ActiveRow();
}

inline const TRecordStore &TField::Store() const { return m_dataSet->m_store; }

// A field with a direct read is bound to a store column of that kind (the
// binding and the field list reset it otherwise), so the row is all that is
// left to find; a Null cell holds zero there.
// Other states than browsing go through the getters.
inline int TField::DirectRow(TColumnKind kind) const
{
    return m_inlineRead == kind ? m_dataSet->m_pos.BrowsingRow() : -1;
}

inline QStringView TField::AsStringView() const
{
    const int row = DirectRow(TColumnKind::String);
    if (row < 0) [[unlikely]]
        return slowAsStringView();
    QStringView text;
    if (TRecordStore::ShortTextAt(m_cells, row, text)) [[likely]]
        return text;
    return slowAsStringView();
}

inline int TField::AsInteger() const
{
    const int row = DirectRow(TColumnKind::Int32);
    if (row < 0) [[unlikely]]
        return slowAsInteger();
    return TRecordStore::Int32At(m_cells, row);
}

inline int64_t TField::AsLargeInt() const
{
    const int row = DirectRow(TColumnKind::Int64);
    if (row < 0) [[unlikely]]
        return slowAsLargeInt();
    return TRecordStore::Int64At(m_cells, row);
}

inline double TField::AsFloat() const
{
    const int row = DirectRow(TColumnKind::Double);
    if (row < 0) [[unlikely]]
        return slowAsFloat();
    return TRecordStore::DoubleAt(m_cells, row);
}

inline Currency TField::AsCurrency() const
{
    const int row = DirectRow(TColumnKind::Currency);
    if (row < 0) [[unlikely]]
        return slowAsCurrency();
    return Currency::FromRaw(TRecordStore::Int64At(m_cells, row));
}

inline TDateTime TField::AsDateTime() const
{
    const int row = DirectRow(TColumnKind::DateTime);
    if (row < 0) [[unlikely]]
        return slowAsDateTime();
    return TDateTime(TRecordStore::DoubleAt(m_cells, row));
}
