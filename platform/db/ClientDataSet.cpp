/*
 * Keeps a dataset's rows in memory along with a log of how they were changed, so that changes can
 * be undone, merged or given out as a delta. Opening fills the store from a provider, from a
 * content or from nothing; posts and deletes then add log entries that refer to rows by store
 * number. A modification also leaves a copy of the earlier row, which its log entry owns and
 * m_original may point to. Statuses, log and m_original must therefore change together. Row-level
 * helpers leave the view alone, and the public operations refresh it once at the end.
 */
#include "db/ClientDataSet.h"
#include "core/Exceptions.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <unordered_set>

TClientDataSet::TClientDataSet(TComponent *owner) : TDataSet(owner) {}

TClientDataSet::~TClientDataSet()
{
    // Closing here, while this class still exists, lets its hooks run.
    try {
        // An exception leaving a destructor ends the program, so whatever Close raises is dropped
        // here.
        Close();
    } catch (...) {}
}

// ---------------------------------------------------------------- making and loading

void TClientDataSet::CreateDataSet()
{
    CheckInactive();
    if (FieldDefs().Count() == 0 && Fields().Count() == 0)
        DatabaseError(QStringLiteral("Nie można utworzyć zbioru danych bez pól ani definicji pól"));
    // An earlier SetContent may have left the dataset in delta mode, where posts are not logged.
    m_isDelta = false;
    SetVariantColumns(false);
    // Tells LoadRecords that having nothing to load is intended. The rollback resets the flag even
    // when Open raises.
    const QScopedValueRollback creating(m_creating, true);
    Open();
}

void TClientDataSet::DefineColumns(TFieldDefs &defs, const std::vector<TClientDataContent::Column> &columns)
{
    defs.Clear();
    for (const auto &c : columns) {
        TFieldDef &d = defs.Add(c.Name, c.DataType, c.Size);
        d.SetPrecision(c.Precision);
        d.SetAttributes(c.Attributes);
    }
}

// Picks the first source that applies: the provider's dataset, the content being loaded,
// definitions already present, and last the fields themselves.
void TClientDataSet::InternalInitFieldDefs()
{
    if (m_providerOpening && m_provider && m_provider->DataSet()) {
        FieldDefs().Assign(m_provider->DataSet()->FieldDefs());
        return;
    }
    if (m_loading) {
        DefineColumns(FieldDefs(), m_loading->Columns);
        return;
    }
    if (FieldDefs().Count() > 0 || Fields().Count() == 0)
        return;
    // Definitions from the persistent stored fields.
    for (TField *f : Fields()) {
        // Other kinds, such as calculated and lookup fields, get no definition here; an internally
        // calculated field does, and is marked as such below.
        if (f->FieldKind() != fkData && f->FieldKind() != fkInternalCalc)
            continue;
        TFieldDef &d = FieldDefs().Add(f->FieldName(), f->DataType(), f->Size(), f->Required());
        d.SetInternalCalcField(f->FieldKind() == fkInternalCalc);
    }
}

// Runs inside Open and learns its source from m_providerOpening, m_loading or m_creating, which
// hold only while that open lasts. The log starts empty because its entries would name rows of the
// previous load.
void TClientDataSet::LoadRecords()
{
    m_log.Clear();
    m_original.clear();
    if (m_providerOpening) {
        // Reading in the background: the first rows now, the rest from the
        // event loop.
        const TSQLCursor *cursor = m_provider->Cursor();
        // Background reading needs a request for all rows (a negative packet size) and a streaming
        // cursor; otherwise the packet is fetched here in full.
        if (m_backgroundFetch && m_packetRecords < 0 && cursor && cursor->Streaming()) {
            fetchPacket(FirstBackgroundRows);
            if (!m_providerEOF)
                startBackgroundFetch();
            return;
        }
        fetchPacket(m_packetRecords);
        return;
    }
    if (m_loading) {
        std::vector<TField *> dataFields;
        for (const auto &c : m_loading->Columns)
            dataFields.push_back(FindField(c.Name));
        // No old row is waiting yet. A number left from an earlier load would tie the first
        // modified row to an unrelated record.
        m_pendingOriginal = -1;
        BeginLoad(int(m_loading->Rows.size()));
        for (const auto &r : m_loading->Rows)
            appendContentRow(r, dataFields);
        EndLoad();
        return;
    }
    if (!m_creating && FieldDefs().Count() == 0 && Fields().Count() == 0)
        DatabaseError(QStringLiteral("Brak danych: zbiór danych nie ma dostawcy ani pakietu danych"));
}

// Turns content rows back into records, and depends on an old row coming directly before its
// changes row. Say [1, A] arrives as the original and becomes row 5, and [Empty, B] follows as
// modified. Row 5 is copied to a version row, say 6, then takes B and becomes usModified;
// m_original[5] is 6 and one ckModify entry is logged. The two content rows end as one record.
void TClientDataSet::appendContentRow(const TClientDataContent::Row &r, const std::vector<TField *> &dataFields)
{
    // Values match fields by position. A column whose field is not found or has no store column is
    // passed over, as are values beyond the shorter of the two lists.
    auto setValues = [&](int row, bool skipEmpty) {
        for (size_t i = 0; i < dataFields.size() && i < r.Values.size(); ++i) {
            TField *f = dataFields[i];
            if (!f || FieldStoreColumn(f) < 0)
                continue;
            const Variant &v = r.Values[i];
            if (skipEmpty && v.IsEmpty())
                continue;
            LoadStore().SetValue(row, FieldStoreColumn(f), v);
        }
    };

    // A delta dataset keeps the old row and the changes row as two separate records and logs
    // nothing. The link in m_original lets the changes row still answer for its old values.
    if (m_isDelta) {
        int row = AppendLoadedRow();
        setValues(row, false);
        SetRowStatus(row, r.Original ? usUnmodified : r.Status);
        if (r.Status == usModified && !r.Original && m_pendingOriginal >= 0)
            m_original[row] = m_pendingOriginal;
        m_pendingOriginal = r.Original ? row : -1;
        return;
    }
    if (r.Status == usModified && !r.Original && m_pendingOriginal >= 0) {
        int record = m_pendingOriginal;
        // The copy must be taken before the changes are written over the record, or the old values
        // would be lost.
        int before = CopyStoreRow(record, rkVersion);
        // Empty means unchanged here, so those cells keep the value the old row gave them.
        setValues(record, true);
        SetRowStatus(record, usModified);
        m_original[record] = before;
        m_log.Append({ckModify, usUnmodified, record, before});
        m_pendingOriginal = -1;
        return;
    }
    int row = AppendLoadedRow();
    setValues(row, false);
    m_pendingOriginal = r.Original ? row : -1;
    // A modified row that came without its old row gets no log entry, as there is nothing to step
    // back to.
    if (r.Original || r.Status == usUnmodified || r.Status == usModified)
        return;
    SetRowStatus(row, r.Status);
    // The earlier status is unmodified, so undoing a loaded delete brings the record back as an
    // unmodified one.
    m_log.Append({r.Status == usInserted ? ckInsert : ckDelete, usUnmodified, row, -1});
}

// The dataset borrows the content by pointer for the length of Open, so the caller must keep it
// alive until this returns. With persistent fields and a full content the existing definitions
// stay; a delta always takes its definitions from its own columns.
void TClientDataSet::SetContent(const TClientDataContent &content)
{
    Close();
    m_isDelta = content.IsDelta;
    SetVariantColumns(m_isDelta);
    if (Fields().Count() == 0 || m_isDelta)
        FieldDefs().Clear();
    const QScopedValueRollback loading(m_loading, &content);
    Open();
}

void TClientDataSet::InternalClose()
{
    // The background reading stops before the provider's source is closed, so no later slice reads
    // from a closed cursor.
    stopBackgroundFetch();
    m_fetching = false;
    if (m_provider)
        m_provider->CloseSource();
    m_providerEOF = true;
    m_fetchMap.clear();
    TDataSet::InternalClose();
    // The key row, the log and m_original hold row numbers of the open dataset, so none of them
    // may outlast the close.
    m_keyRow = -1;
    m_masterKeyValid = false;
    m_log.Clear();
    m_original.clear();
}

void TClientDataSet::EmptyDataSet()
{
    CheckActive();
    // A pending edit or insert is given up first, since its record is about to go.
    Cancel();
    ClearRecords();
    m_log.Clear();
    m_original.clear();
    DataEvent(deDataSetChange, 0);
}

// ---------------------------------------------------------------- contents

static TClientDataContent::Column columnOf(const TField *f)
{
    TClientDataContent::Column c;
    c.Name = f->FieldName();
    c.DataType = f->DataType();
    c.Size = f->Size();
    if (auto b = qobject_cast<const TBCDField *>(f))
        c.Precision = b->Precision();
    if (f->Required())
        c.Attributes |= faRequired;
    if (f->ReadOnly())
        c.Attributes |= faReadonly;
    return c;
}

// The returned store columns run parallel to content.Columns, and rowValues relies on that order.
// Fields without a store column are left out of both.
std::vector<int> TClientDataSet::contentColumns(TClientDataContent &content) const
{
    std::vector<int> cols;
    for (TField *f : Fields())
        if (FieldStoreColumn(f) >= 0) {
            content.Columns.push_back(columnOf(f));
            cols.push_back(FieldStoreColumn(f));
        }
    return cols;
}

std::vector<Variant> TClientDataSet::rowValues(int row, const std::vector<int> &cols) const
{
    std::vector<Variant> v;
    v.reserve(cols.size());
    for (int c : cols)
        v.push_back(Records().GetValue(row, c));
    return v;
}

bool TClientDataSet::appendChangedRows(TClientDataContent &content, int row, const std::vector<int> &cols) const
{
    const TUpdateStatus s = RowStatusOf(row);
    const auto orig = m_original.find(row);
    if (s == usDeleted) {
        // A record modified and then deleted gives its values from before the first modification.
        // With a price changed from 10 to 12 before the delete, the row carries 10.
        content.Rows.push_back({usDeleted, false, rowValues(orig != m_original.end() ? orig->second : row, cols)});
        return true;
    }
    if (s != usModified || orig == m_original.end())
        return false;
    content.Rows.push_back({usUnmodified, true, rowValues(orig->second, cols)});
    std::vector<Variant> changes = rowValues(row, cols);
    // Cells equal to the old row become Empty, the mark that appendContentRow reads as unchanged.
    for (size_t i = 0; i < cols.size(); ++i)
        if (Records().CellsEqual(orig->second, row, cols[i]))
            changes[i] = Variant();
    content.Rows.push_back({usModified, false, std::move(changes)});
    return true;
}

TClientDataContent TClientDataSet::GetContent(bool withChangeLog) const
{
    TClientDataContent content;
    const std::vector<int> cols = contentColumns(content);
    // NaturalOrder is not a const method; the rows are only read here.
    auto &self = const_cast<TClientDataSet &>(*this);
    for (int32_t row : self.NaturalOrder().rows()) {
        TUpdateStatus s = RowStatusOf(row);
        // A delta's rows go out one by one with their own status. Without the change log, deleted
        // records are skipped and the rest go out as unmodified with their current values.
        if (m_isDelta || !withChangeLog) {
            if (s == usDeleted && !m_isDelta)
                continue;
            content.Rows.push_back({m_isDelta ? s : usUnmodified, false, rowValues(row, cols)});
        } else if (!appendChangedRows(content, row, cols)) {
            content.Rows.push_back({s, false, rowValues(row, cols)});
        }
    }
    return content;
}

TClientDataContent TClientDataSet::Delta() const
{
    TClientDataContent delta;
    delta.IsDelta = true;
    const std::vector<int> cols = contentColumns(delta);
    std::vector<bool> seen(size_t(Records().RowCount()), false);
    // A record appears once, at the place of its first log entry, with its net change. An insert
    // followed by two modifications gives one inserted row with the latest values, and an insert
    // followed by a delete gives nothing.
    m_log.ForEach([&](const Change &c) {
        if (seen[size_t(c.row)])
            return;
        seen[size_t(c.row)] = true;
        if (c.kind != ckInsert)
            appendChangedRows(delta, c.row, cols);
        else if (RowStatusOf(c.row) != usDeleted)
            delta.Rows.push_back({usInserted, false, rowValues(c.row, cols)});
    });
    return delta;
}

// ---------------------------------------------------------------- the change log

bool TClientDataSet::RowVisible(int row) const
{
    // Version rows kept for undo share the store with the records and must not show.
    if (!IsRecordRow(row))
        return false;
    if (m_isDelta)
        return true;
    return (m_statusFilter & UpdateStatusBit(RowStatusOf(row))) != 0;
}

void TClientDataSet::SetStatusFilter(TUpdateStatusSet filter)
{
    // Zero stands for the default set. Replacing it before the comparison keeps a reset to the
    // default from restarting a view that already has it.
    if (filter == 0)
        filter = UpdateStatusBit(usUnmodified) | UpdateStatusBit(usModified) | UpdateStatusBit(usInserted);
    if (filter == m_statusFilter)
        return;
    m_statusFilter = filter;
    if (Active())
        RestartView();
}

void TClientDataSet::InternalPost(int editRow, int targetRow, bool inserting)
{
    // Comes before any write or log entry, so a failing constraint leaves the record and the log
    // as they were.
    CheckConstraints(editRow);
    if (!m_logChanges || m_isDelta) {
        TDataSet::InternalPost(editRow, targetRow, inserting);
        return;
    }
    if (inserting) {
        TDataSet::InternalPost(editRow, targetRow, true);
        SetRowStatus(targetRow, usInserted);
        m_log.Append({ckInsert, usUnmodified, targetRow, -1});
        return;
    }
    // A post that changes no cell writes nothing and logs nothing, so an untouched record does not
    // become modified.
    bool changed = false;
    for (int c = 0; c < Records().ColumnCount() && !changed; ++c)
        changed = !Records().CellsEqual(editRow, targetRow, c);
    if (!changed)
        return;
    TUpdateStatus prev = RowStatusOf(targetRow);
    // Taken before the base class writes the edited values over the target row.
    int before = CopyStoreRow(targetRow, rkVersion);
    TDataSet::InternalPost(editRow, targetRow, false);
    // Only the first modification of an unmodified record sets its original. Going from 10 to 11
    // to 12 makes copies holding 10 and 11, one for each undo step, while m_original keeps
    // pointing to the 10. A modified insert stays usInserted and gets no original.
    if (prev == usUnmodified) {
        SetRowStatus(targetRow, usModified);
        m_original[targetRow] = before;
    }
    m_log.Append({ckModify, prev, targetRow, before});
}

void TClientDataSet::dropLoggedChanges(int row, bool settle)
{
    m_log.DropRecord(
        row,
        [this](const Change &c) {
            if (c.kind == ckModify)
                FreeStoreRow(c.before);
        },
        settle);
    // The original is one of the copies just freed, so its entry must go with them.
    m_original.erase(row);
}

void TClientDataSet::InternalDelete(int row)
{
    if (!m_logChanges || m_isDelta) {
        // Without a log the record goes at once, and so do its logged changes.
        dropLoggedChanges(row);
        TDataSet::InternalDelete(row);
        return;
    }
    TUpdateStatus prev = RowStatusOf(row);
    // The record stays in the store with its original and earlier log entries, so an undo needs
    // only to restore the status in prev.
    SetRowStatus(row, usDeleted);
    m_log.Append({ckDelete, prev, row, -1});
}

int TClientDataSet::DropRecords(const std::vector<TBookmark> &bookmarks)
{
    CheckActive();
    CheckBrowseMode();
    std::vector<int> rows;
    rows.reserve(bookmarks.size());
    std::unordered_set<int> seen;
    // The range test comes before the calls that look the row up. The set drops repeated
    // bookmarks, so a record is removed and counted once.
    for (const TBookmark &b : bookmarks)
        if (b.IsValid() && b.Id() < Records().RowCount() && IsRecordRow(b.Id()) && !RowDeleted(b.Id()) &&
            seen.insert(b.Id()).second)
            rows.push_back(b.Id());
    for (int row : rows)
        dropLoggedChanges(row, false);
    // Settling once after the loop spares the log that work for each record.
    m_log.Settle();
    DropVisibleRecords(rows);
    return int(rows.size());
}

void TClientDataSet::PlaceLastRecords(int count, const std::function<bool(int, int)> &less)
{
    CheckActive();
    TRowSequence &sequence = NaturalOrder();
    if (count <= 0 || size_t(count) > sequence.size() || !less)
        return;
    const std::span<const int32_t> order = sequence.rows();
    const size_t headSize = order.size() - size_t(count);
    // The tail is copied because order is a view into the sequence itself and the rows are sorted
    // apart from it.
    std::vector<int32_t> tail(order.begin() + std::ptrdiff_t(headSize), order.end());
    // A load in the order already (the server sent it sorted) needs no sort,
    // and one that sorts after every record before it stays where it is.
    if (!std::is_sorted(tail.begin(), tail.end(), less))
        std::stable_sort(tail.begin(), tail.end(), less);
    else if (headSize == 0 || !less(tail.front(), order[headSize - 1]))
        return;
    // Each record goes after the records it does not precede: a binary
    // search per record and one pass to build the order.
    std::vector<int32_t> placed;
    // With head values 1, 4, 7 and tail values 3, 5, 9 the passes add 1 3, then 4 5, then 7 9.
    placed.reserve(order.size());
    const auto headEnd = order.begin() + std::ptrdiff_t(headSize);
    auto from = order.begin();
    for (const int32_t row : tail) {
        // The search can start where the last one ended because the tail is sorted. An upper bound
        // puts a loaded record after the older records equal to it.
        const auto at = std::upper_bound(from, headEnd, row, less);
        placed.insert(placed.end(), from, at);
        placed.push_back(row);
        from = at;
    }
    placed.insert(placed.end(), from, headEnd);
    sequence.assign(std::move(placed));
    RefreshView();
}

// Tries to replace each record in place, collects those that cannot stay in gone, then removes
// everything superfluous in one step and places the loaded rows that are left.
int TClientDataSet::MergeLoadedRecords(const std::vector<std::pair<TBookmark, int>> &replaced,
                                       const std::vector<TBookmark> &dropped, int loaded,
                                       const std::function<bool(int, int)> &less)
{
    CheckActive();
    CheckBrowseMode();
    const TRowSequence &order = NaturalOrder();
    loaded = std::clamp(loaded, 0, int(order.size()));
    const size_t headSize = order.size() - size_t(loaded);
    auto isRecord = [this](const TBookmark &b) {
        return b.IsValid() && b.Id() < Records().RowCount() && IsRecordRow(b.Id()) && !RowDeleted(b.Id());
    };
    // A set, so a record that is both dropped and replaced is removed once.
    std::unordered_set<int> gone;
    for (const TBookmark &b : dropped)
        if (isRecord(b))
            gone.insert(b.Id());
    // Replaced in place only where the view is the natural order and shows
    // the replaced records as it shows loaded ones.
    const bool inPlace = less && !ViewIsDerived() && !m_isDelta &&
        (StatusFilter() & UpdateStatusBit(usUnmodified)) != 0;
    struct TPair {
        size_t At;
        int Record, Row;
    };
    std::vector<TPair> pairs;
    for (const auto &[b, row] : replaced) {
        if (!isRecord(b))
            continue;
        const int at = order.PositionOf(b.Id());
        const int from = order.PositionOf(row);
        // The record must stand before the loaded block and its new row inside it; any other pair
        // falls back to removing the record.
        if (inPlace && at >= 0 && size_t(at) < headSize && from >= 0 && size_t(from) >= headSize)
            pairs.push_back({size_t(at), b.Id(), row});
        else
            gone.insert(b.Id());
    }
    // In the order's order, each against the record before it as it ends
    // (kept or replaced already) and the one after it as it was: a record
    // after it that is replaced too is checked against this one in turn.
    std::sort(pairs.begin(), pairs.end(), [](const TPair &a, const TPair &b) { return a.At < b.At; });
    std::vector<int> out;
    // With neighbours 10 and 30, a record going from 20 to 25 stays where it is. Going to 35 it no
    // longer fits: the record goes, and its loaded row stays at the end to be placed later.
    for (const TPair &p : pairs) {
        bool fits = gone.count(p.Record) == 0;
        // Records already marked to go are stepped over, since they will not be the neighbour in
        // the end. The set grows during this loop, so the walk back is made anew for each pair.
        for (size_t before = p.At; fits && before-- > 0;)
            if (const int row = order[before]; gone.count(row) == 0) {
                fits = !less(p.Row, row);
                break;
            }
        if (fits && p.At + 1 < headSize)
            fits = !less(order[p.At + 1], p.Row);
        if (!fits) {
            gone.insert(p.Record);
            continue;
        }
        // The new values replace the record's history too: its logged changes go and it counts as
        // unmodified.
        dropLoggedChanges(p.Record, false);
        Store().CopyRowInto(p.Row, p.Record);
        SetRowStatus(p.Record, usUnmodified);
        // The values now live in the old record, so the loaded row is the one to remove.
        out.push_back(p.Row);
    }
    const int inPlaceCount = int(out.size());
    for (const int row : gone)
        dropLoggedChanges(row, false);
    m_log.Settle();
    out.insert(out.end(), gone.begin(), gone.end());
    DropVisibleRecords(out);
    TrimFreeRows();
    // Rows copied in place have left the end of the order by now, so the count is reduced by them;
    // the full count would take in older records.
    if (less)
        PlaceLastRecords(loaded - inPlaceCount, less);
    return inPlaceCount;
}

// Changes of a record must be undone newest first, because each copy holds the state just before
// its own change. The caller removes the entry from the log and refreshes the view.
void TClientDataSet::undo(const Change &c)
{
    switch (c.kind) {
    case ckInsert:
        m_original.erase(c.row);
        RemoveRecord(c.row);
        break;
    case ckModify:
        Store().CopyRowInto(c.before, c.row);
        SetRowStatus(c.row, c.prevStatus);
        // Back at unmodified, the copy freed below is the one m_original points to.
        if (c.prevStatus == usUnmodified)
            m_original.erase(c.row);
        FreeStoreRow(c.before);
        break;
    case ckDelete: SetRowStatus(c.row, c.prevStatus); break;
    }
}

bool TClientDataSet::undoRecordChanges(int row)
{
    return m_log.DropRecord(row, [this](const Change &c) { undo(c); });
}

bool TClientDataSet::UndoLastChange(bool followChange)
{
    CheckActive();
    Cancel();
    if (m_log.Empty())
        return false;
    // Taken by value, since the entry leaves the log before it is undone.
    const Change c = m_log.Last();
    m_log.DropLast();
    undo(c);
    RefreshView();
    // An undone insert leaves no record to go to. When there is no position to move to, the
    // controls get a plain change event instead.
    int p = followChange && c.kind != ckInsert ? PositionOfRow(c.row) : -1;
    if (p >= 0) {
        DoScroll([this, p] {
            SetCurrentPosition(p);
            ResetCursorFlags();
        });
    } else {
        DataEvent(deDataSetChange, 0);
    }
    return true;
}

void TClientDataSet::RevertRecord()
{
    CheckActive();
    Cancel();
    if (IsEmpty())
        return;
    // Reverting an inserted record removes it, because its insert is among the changes undone.
    if (!undoRecordChanges(ViewRow(CurrentPosition())))
        return;
    RefreshView();
    DataEvent(deDataSetChange, 0);
}

void TClientDataSet::CancelUpdates()
{
    if (!Active())
        return;
    Cancel();
    // The log is walked from the oldest entry, so it is copied first and then undone from the
    // back.
    std::vector<Change> changes;
    changes.reserve(size_t(m_log.Count()));
    m_log.ForEach([&](const Change &c) { changes.push_back(c); });
    for (size_t i = changes.size(); i-- > 0;)
        undo(changes[i]);
    m_log.Clear();
    m_original.clear();
    RefreshView();
    DataEvent(deDataSetChange, 0);
}

void TClientDataSet::MergeChangeLog()
{
    CheckActive();
    std::vector<int> deleted;
    // The copies exist only for undo and old values, and both end with the merge.
    m_log.ForEach([&](const Change &c) {
        if (c.kind == ckModify)
            FreeStoreRow(c.before);
    });
    m_log.ForEach([&](const Change &c) {
        // The record's present status decides, not the kind of entry: an inserted record deleted
        // later is removed, while a modified one becomes unmodified.
        if (RowStatusOf(c.row) == usDeleted)
            deleted.push_back(c.row);
        else
            SetRowStatus(c.row, usUnmodified);
    });
    RemoveRecords(deleted);
    m_log.Clear();
    m_original.clear();
    RefreshView();
}

// ---------------------------------------------------------------- old and current values

Variant TClientDataSet::originalValue(int row, const TField *f) const
{
    // A record without an original version, such as one deleted but never modified, answers from
    // its own row.
    auto it = m_original.find(row);
    return Records().GetValue(it != m_original.end() ? it->second : row, FieldStoreColumn(f));
}

Variant TClientDataSet::GetOldFieldValue(const TField *f) const
{
    if (FieldStoreColumn(f) < 0)
        return TDataSet::GetOldFieldValue(f);
    if (State() == dsInsert)
        return Variant();
    if (IsEmpty() || CurrentPosition() < 0)
        return Variant::Null();
    int row = ViewRow(CurrentPosition());
    switch (RowStatusOf(row)) {
    // An inserted record has no old value and gives Empty, but in a delta dataset it shows the
    // value its row carries.
    case usInserted: return m_isDelta ? Records().GetValue(row, FieldStoreColumn(f)) : Variant();
    case usModified:
    case usDeleted: return originalValue(row, f);
    default: return Records().GetValue(row, FieldStoreColumn(f));
    }
}

Variant TClientDataSet::GetCurFieldValue(const TField *f) const
{
    // Fields outside the store, and a dataset with no current record, are left to the base class.
    if (FieldStoreColumn(f) < 0 || IsEmpty() || CurrentPosition() < 0)
        return TDataSet::GetCurFieldValue(f);
    return Records().GetValue(ViewRow(CurrentPosition()), FieldStoreColumn(f));
}
