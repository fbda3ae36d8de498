/*
 * Keeps records in a column store and gives a cursor over the visible ones, telling events and
 * data sources of changes. A record is known by its store row: m_order lists the rows in natural
 * order, m_view the visible ones, and m_pos is a position in m_view, -1 when that is empty. The
 * state decides which store row the fields read, so code that borrows the state or the cursor must
 * put both back and set m_calcRow to -2. Edit works on a copy and an insert on a row outside the
 * order until Post. Changes to rows raise m_recordsVersion, changes to the view m_layoutVersion.
 */
#include "db/DataSet.h"
#include "db/ColumnKinds.h"
#include "core/Decimal.h"
#include "db/Collation.h"
#include "db/DataSource.h"
#include "core/Exceptions.h"
#include "core/ScopeGuard.h"
#include "db/ViewAggregate.h"


#include <algorithm>
#include <utility>

namespace {
// Records dropped together leave one by one while they are at most this
// share (1/n) of the records, else in one pass over the order and the view.
constexpr size_t FewRecordsShare = 64;
}   // namespace

TDataSet::TDataSet(TComponent *owner) : TComponent(owner), m_fieldDefs(this), m_fields(this) {}

TDataSet::~TDataSet()
{
    // Walks a copy of the list, since a source that is told of the end may take itself off
    // m_dataSources.
    for (TDataSource *ds : std::vector<TDataSource *>(m_dataSources))
        ds->dataSetDestroyed();
    m_fields.Clear();
}

// ---------------------------------------------------------------- errors and checks

void TDataSet::DatabaseError(const QString &message) const
{
    throw EDatabaseError(Name().isEmpty() ? message : Name() + QStringLiteral(": ") + message);
}

void TDataSet::notActiveError() const
{
    DatabaseError(QStringLiteral("Nie można wykonać tej operacji na zamkniętym zbiorze danych"));
}

void TDataSet::CheckInactive() const
{
    if (Active())
        DatabaseError(QStringLiteral("Nie można wykonać tej operacji na otwartym zbiorze danych"));
}

void TDataSet::checkEditing() const
{
    if (!editing())
        DatabaseError(QStringLiteral("Zbiór danych nie jest w trybie edycji ani wstawiania"));
}

void TDataSet::checkCanModify()
{
    if (!CanModify())
        DatabaseError(QStringLiteral("Nie można modyfikować zbioru danych tylko do odczytu"));
}

// ---------------------------------------------------------------- opening and closing

void TDataSet::SetActive(bool on)
{
    if (on)
        Open();
    else
        Close();
}

void TDataSet::Open()
{
    // Opening an open dataset does nothing, not even the events.
    if (Active())
        return;
    DoBeforeOpen();
    m_cursorOpened = false;
    {
        // Runs when OpenCursor raises. The dataset goes back to closed and the rows loaded so far
        // are dropped, so a failed Open can be tried again.
        const TOnFailure closeAgain([&] {
            setState_(dsInactive);
            CloseCursor();
        });
        OpenCursor(false);
    }
    // A subclass whose OpenCursor declined (did not reach InternalOpen)
    // leaves the dataset closed.
    if (!m_cursorOpened)
        return;
    // The cursor is placed before SetState tells the sources, so whoever reads in reply already
    // finds the first record. Bof is true from the start, Eof only when there are no records.
    m_pos = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    m_modified = false;
    SetState(dsBrowse);
    DoAfterOpen();
    if (!m_view.empty())
        DoAfterScroll();
}

void TDataSet::Close()
{
    if (!Active())
        return;
    if (BeforeClose)
        BeforeClose(this);
    // The state changes first and the rows go afterwards, so a source that reacts to the change
    // finds a closed dataset and not one that is losing its rows.
    SetState(dsInactive);
    CloseCursor();
    if (AfterClose)
        AfterClose(this);
}

void TDataSet::DoBeforeOpen()
{
    if (BeforeOpen)
        BeforeOpen(this);
}

void TDataSet::DoAfterOpen()
{
    if (AfterOpen)
        AfterOpen(this);
}

// Setting m_cursorOpened is what tells Open that the dataset really opened. An override that
// returns without coming here leaves it closed, and no error is raised.
void TDataSet::OpenCursor(bool infoQuery)
{
    Q_UNUSED(infoQuery);
    InternalOpen();
    m_cursorOpened = true;
}

void TDataSet::CloseCursor() { InternalClose(); }

// The order matters: definitions make the fields, BindFields turns the fields into store columns,
// LoadRecords fills those columns, and the view is built from the loaded rows. Fields created here
// are marked as default ones and dropped again by InternalClose; fields that were there before
// stay.
void TDataSet::InternalOpen()
{
    InternalInitFieldDefs();
    if (m_fields.Count() == 0) {
        CreateFields();
        m_defaultFields = true;
    }
    BindFields();
    LoadRecords();
    RefreshView();
}

void TDataSet::InternalClose()
{
    ClearRecords();
    m_calcBuffer.clear();
    if (m_defaultFields) {
        m_fields.Clear();
        m_defaultFields = false;
        // Closed and opened again while the controls are disabled, the
        // dataset has new fields its links never heard of: they are told
        // at EnableControls.
        if (m_disableCount > 0)
            m_fieldsRemadeWhileDisabled = true;
    }
}

void TDataSet::PSSetCommandText(const QString &)
{
    DatabaseError(QStringLiteral("Zbiór danych nie przyjmuje poleceń SQL"));
}

int TDataSet::PSExecuteStatement(const QString &, const TParams *)
{
    DatabaseError(QStringLiteral("Zbiór danych nie wykonuje poleceń SQL"));
}

void TDataSet::Refresh()
{
    CheckBrowseMode();
    if (BeforeRefresh)
        BeforeRefresh(this);
    InternalRefresh();
    notify(deDataSetChange, 0);
    if (AfterRefresh)
        AfterRefresh(this);
}

void TDataSet::InternalRefresh() { RefreshView(); }

void TDataSet::CreateFields()
{
    for (int i = 0; i < m_fieldDefs.Count(); ++i) {
        const TFieldDef &d = m_fieldDefs.Items(i);
        if (IsObjectFieldType(d.DataType()))
            continue;
        d.CreateField(this);
    }
}

// Gives each field its place. Data and internally calculated fields get store columns, the others
// an index in the calculation buffer. For the kinds data, calculated, internally calculated, data
// the columns are 0, none, 1, 2, the calculated field gets index 0, and the field numbers are 1,
// 0, 0, 2.
void TDataSet::BindFields()
{
    std::vector<TColumnKind> kinds;
    int calc = 0;
    int fieldNo = 0;
    for (TField *f : m_fields) {
        f->m_column = -1;
        f->m_calcIndex = -1;
        f->m_fieldNo = 0;
        f->m_typedColumn = false;
        f->m_directRead = TColumnKind::Variant;
        f->m_inlineRead = TColumnKind::Variant;
        if (f->FieldKind() == fkData || f->FieldKind() == fkInternalCalc) {
            f->m_column = int(kinds.size());
            // With m_variantColumns set every column holds variants. A field reads cells directly
            // only when its column is typed and of the very kind the field itself can read.
            const TColumnKind kind = m_variantColumns ? TColumnKind::Variant : StoreKindOf(*f);
            f->m_typedColumn = kind != TColumnKind::Variant;
            if (f->m_typedColumn && kind == f->DirectReadKind())
                f->m_directRead = kind;
            kinds.push_back(kind);
            if (f->FieldKind() == fkData)
                f->m_fieldNo = ++fieldNo;
        } else {
            f->m_calcIndex = calc++;
        }
    }
    ++m_recordsVersion;
    m_store.Define(kinds);
    // Fields keep the addresses of their cells. When the store moves its cells, this handler
    // fetches the addresses anew; without it the fields would read memory that is no longer
    // theirs.
    m_store.SetCellsMovedHandler([this] { fieldCellsMoved(); });
    fieldCellsMoved();
    m_calcFieldCount = calc;
    m_calcBuffer.assign(size_t(calc), Variant::Null());
    // -2 means that the calculation buffer holds nothing valid. It cannot be -1, because -1 is
    // what ActiveRow gives when there is no record, and the two would then compare as equal in
    // calcValue.
    m_calcRow = -2;
}

void TDataSet::fieldCellsMoved()
{
    ++m_layoutVersion;
    for (TField *f : m_fields) {
        f->m_cells =
            f->m_directRead != TColumnKind::Variant ? m_store.ColumnCells(f->m_column) : TRecordStore::TColumnCells();
        // The inline read is allowed only when the store gave an address; a column without one
        // falls back to the general way.
        f->m_inlineRead = f->m_cells.cells ? f->m_directRead : TColumnKind::Variant;
    }
}

// ---------------------------------------------------------------- rows and loading

int TDataSet::NewStoreRow(RowKind kind)
{
    ++m_recordsVersion;
    int row;
    // Only records take back freed rows, the last freed one first; a version row is always
    // appended. A row taken back is cleared, or the new record could show values of the old one.
    if (kind == rkRecord && !m_freeRows.empty()) {
        row = m_freeRows.back();
        m_freeRows.pop_back();
        m_store.ClearRow(row);
    } else {
        row = m_store.AppendRow();
        m_rowKind.resize(size_t(m_store.RowCount()), rkFree);
        m_rowStatus.resize(size_t(m_store.RowCount()), usUnmodified);
    }
    m_rowKind[size_t(row)] = kind;
    m_rowStatus[size_t(row)] = usUnmodified;
    return row;
}

// Only marks the row as free and lists it for reuse; taking it out of m_order and m_view is up to
// the caller. A row that is already free is passed over, because listing it twice would give the
// same row to two records.
void TDataSet::FreeStoreRow(int row)
{
    ++m_recordsVersion;
    if (row < 0 || m_rowKind[size_t(row)] == rkFree)
        return;
    m_rowKind[size_t(row)] = rkFree;
    m_rowStatus[size_t(row)] = usUnmodified;
    m_freeRows.push_back(row);
}

// The view is left alone. Delete, for one, erases the view position itself after this has run.
void TDataSet::RemoveRecord(int row)
{
    const int at = m_order.PositionOf(row);
    if (at >= 0)
        m_order.erase(size_t(at));
    FreeStoreRow(row);
}

void TDataSet::RemoveRecords(const std::vector<int> &rows)
{
    ++m_recordsVersion;
    if (rows.size() < 2) {
        for (int row : rows)
            RemoveRecord(row);
        return;
    }
    // Marks the rows and sweeps the order once, so the cost does not grow with rows times records.
    // A row named twice does no harm: its mark is set again, and FreeStoreRow ignores the second
    // call.
    std::vector<bool> gone(size_t(m_store.RowCount()), false);
    for (int row : rows)
        gone[size_t(row)] = true;
    m_order.remove_if([&gone](int32_t row) { return gone[size_t(row)]; });
    for (int row : rows)
        FreeStoreRow(row);
}

// With 6400 records, up to 100 rows leave one by one, since 100 * 64 is not above 6400; from 101
// on they leave in one pass. Both ways put the cursor in the same place, and duplicates in the
// list are counted once, which the cursor arithmetic depends on.
void TDataSet::DropVisibleRecords(const std::vector<int> &rows)
{
    ++m_recordsVersion;
    // A few records leave one by one through the sequences' row maps, so
    // that the cost follows them, not the records that stay (erased from
    // the last position down, the gap moves once over their span).
    if (rows.size() * FewRecordsShare <= m_order.size()) {
        std::vector<int> unique;
        unique.reserve(rows.size());
        for (int row : rows)
            if (std::find(unique.begin(), unique.end(), row) == unique.end())
                unique.push_back(row);
        if (unique.empty())
            return;
        auto positionsIn = [&unique](const TRowSequence &sequence) {
            std::vector<int> positions;
            positions.reserve(unique.size());
            for (int row : unique)
                if (const int p = sequence.PositionOf(row); p >= 0)
                    positions.push_back(p);
            std::sort(positions.begin(), positions.end(), std::greater<>());
            return positions;
        };
        int erasedBefore = 0;   // records gone before the cursor's position
        for (const int p : positionsIn(m_view)) {
            erasedBefore += p < m_pos ? 1 : 0;
            ++m_layoutVersion;
            m_view.erase(size_t(p));
        }
        for (const int p : positionsIn(m_order))
            m_order.erase(size_t(p));
        for (int row : unique)
            FreeStoreRow(row);
        // The cursor lands on the first kept record at or after its old position, or on the last
        // one. With 10 records, the cursor at 5 and positions 2, 5 and 8 dropped, one went before
        // the cursor, so it moves to 4, where the former position 6 now stands.
        m_pos = m_view.empty() ? -1 : std::min(std::max(int(m_pos), 0) - erasedBefore, int(m_view.size()) - 1);
        m_bof = m_eof = m_view.empty();
        m_calcRow = -2;
        notify(deDataSetChange, 0);
        return;
    }
    std::vector<bool> gone(size_t(m_store.RowCount()), false);
    std::vector<int> unique;
    unique.reserve(rows.size());
    for (int row : rows)
        if (!gone[size_t(row)]) {
            gone[size_t(row)] = true;
            unique.push_back(row);
        }
    if (unique.empty())
        return;
    // The same target as in the other branch, counted from the records that stay: their number
    // before the cursor is its new position.
    int keptBefore = 0;   // records left before the cursor's position
    for (int p = 0; p < m_pos && size_t(p) < m_view.size(); ++p)
        keptBefore += gone[size_t(m_view[size_t(p)])] ? 0 : 1;
    ++m_layoutVersion;
    m_view.remove_if([&gone](int32_t row) { return gone[size_t(row)]; });
    RemoveRecords(unique);
    m_pos = m_view.empty() ? -1 : std::min(keptBefore, int(m_view.size()) - 1);
    m_bof = m_eof = m_view.empty();
    m_calcRow = -2;
    notify(deDataSetChange, 0);
}

// Only free rows at the very end can be cut off, because the number of a row is its identity and
// the others may not shift. For the kinds record, free, record, free, free the store goes from 5
// rows to 3, and row 1 stays free for reuse.
void TDataSet::TrimFreeRows()
{
    ++m_recordsVersion;
    const int count = m_store.RowCount();
    int rows = count;
    while (rows > 0 && m_rowKind[size_t(rows - 1)] == rkFree)
        --rows;
    if (rows == count)
        return;
    // Rows that are cut off must leave the free list too, or a later insert would be given a row
    // the store no longer has.
    std::erase_if(m_freeRows, [rows](int32_t row) { return row >= rows; });
    m_store.RemoveLastRows(count - rows);
    m_rowKind.resize(size_t(rows));
    m_rowStatus.resize(size_t(rows));
}

void TDataSet::ClearRecords()
{
    ++m_recordsVersion;
    m_store.Clear();
    m_rowKind.clear();
    m_rowStatus.clear();
    m_order.clear();
    ++m_layoutVersion;
    m_view.clear();
    m_freeRows.clear();
    m_calcRow = -2;
    m_pos = -1;
    m_editRow = -1;
    // The scratch row went with the store. Forgetting its number makes the next Edit take a new
    // one.
    m_scratchRow = -1;
    m_bof = m_eof = true;
}

int TDataSet::CopyStoreRow(int src, RowKind kind)
{
    int row = NewStoreRow(kind);
    m_store.CopyRowInto(src, row);
    return row;
}

// Only reserves room and adds no rows. With 100 rows expected and 30 free ones at hand, space for
// 70 new rows is reserved, while the order, which lists every record, gets room for all 100.
void TDataSet::BeginLoad(int expectedRows)
{
    // Rows freed by removed records are taken first.
    const int fresh = expectedRows - int(m_freeRows.size());
    if (fresh > 0) {
        const int rows = m_store.RowCount() + fresh;
        m_store.Reserve(rows);
        m_rowKind.reserve(size_t(rows));
        m_rowStatus.reserve(size_t(rows));
    }
    if (expectedRows > 0)
        m_order.reserve(m_order.size() + size_t(expectedRows));
}

// Puts the row at the end of m_order but not into the view, so a loaded record cannot be seen
// until EndLoad or RefreshView brings it there.
int TDataSet::AppendLoadedRow()
{
    ++m_recordsVersion;
    int row;
    if (!m_freeRows.empty()) {
        row = m_freeRows.back();
        m_freeRows.pop_back();
        m_store.ClearRow(row);
        m_rowKind[size_t(row)] = rkRecord;
        m_rowStatus[size_t(row)] = usUnmodified;
    } else {
        row = m_store.AppendRow();
        m_rowKind.push_back(rkRecord);
        m_rowStatus.push_back(usUnmodified);
    }
    m_order.push_back(row);
    return row;
}

void TDataSet::EndLoad()
{
    // No shrinking copy: a load that knew its rows reserved them exactly,
    // and a copy would only raise the peak of a streamed one.
    m_store.CompactColumns();
    // While the dataset is still being opened it is not active, and InternalOpen builds the view
    // itself after loading.
    if (!Active())
        return;
    // A view that is the natural order's visible records takes the loaded
    // ones at its end: they are the visible records after its last one in
    // the order. A packet or a merge of a few rows then costs those rows,
    // not a rebuild of the whole view.
    if (!ViewIsDerived() && !m_view.empty()) {
        // Walks the order back from its end to the last record of the view, so the new rows are
        // collected in reverse and then pushed from the back. With the order 4 7 9 10 and the view
        // 4 7 it gathers 10, 9 and appends 9, 10. If that last record is not in the order, the
        // whole view is rebuilt.
        const int32_t last = m_view[m_view.size() - 1];
        std::vector<int32_t> loaded;
        size_t at = m_order.size();
        while (at > 0 && m_order[at - 1] != last) {
            --at;
            if (RowVisible(m_order[at]))
                loaded.push_back(m_order[at]);
        }
        if (at > 0) {
            ++m_layoutVersion;
            for (auto row = loaded.rbegin(); row != loaded.rend(); ++row)
                m_view.push_back(*row);
            m_calcRow = -2;
            m_bof = m_eof = false;
            return;
        }
    }
    RefreshView();
}

// The values belong to the data fields in field order; other fields use up no value. Surplus
// values are ignored, and fields beyond the end of a short list are left as the new row has them.
void TDataSet::LoadRow(const std::vector<Variant> &values)
{
    int row = AppendLoadedRow();
    int i = 0;
    for (TField *f : m_fields) {
        if (f->m_column < 0 || f->FieldKind() != fkData)
            continue;
        if (size_t(i) < values.size())
            m_store.SetValue(row, f->m_column, values[size_t(i)]);
        ++i;
    }
}

size_t TDataSet::MemoryUsage() const
{
    return m_store.MemoryUsage() + m_rowKind.capacity() + m_rowStatus.capacity() + m_order.MemoryUsage() +
        m_view.MemoryUsage();
}

// ---------------------------------------------------------------- the view

bool TDataSet::RowVisible(int row) const
{
    // A record with status usDeleted keeps its row and its place in the order, and is only left
    // out of the view.
    return m_rowKind[size_t(row)] == rkRecord && m_rowStatus[size_t(row)] != usDeleted;
}

// Builds the list of visible rows into the argument. Without a filter event one pass over the
// order is enough and the cursor is not touched. With one, the expression filter comes first, so
// the event is asked only about records that passed it.
void TDataSet::BuildView(std::vector<int32_t> &view)
{
    view.clear();
    view.reserve(m_order.size());
    const bool useExpr = filterExprActive();
    const TStoreExprData exprData(m_store, useExpr ? ExprColumns() : std::vector<TStoreExprData::Column>());
    auto passes = [&](int32_t row) { return RowVisible(row) && (!useExpr || m_filterExpr.Test(exprData, row)); };
    bool filter = m_filtered && OnFilterRecord;
    if (!filter) {
        for (int32_t row : m_order.rows())
            if (passes(row))
                view.push_back(row);
        return;
    }
    // The filter event reads the fields of the record it judges.
    const auto keepState = qScopeGuard([this, was = TDataSetState(m_state)] { setState_(was); });
    const auto keepPos = qScopeGuard([this, pos = int(m_pos)] { m_pos = pos; });
    std::vector<int32_t> candidates;
    for (int32_t row : m_order.rows())
        if (passes(row))
            candidates.push_back(row);
    // The event reads fields through the cursor, so the candidates have to stand in m_view while
    // it runs. The accepted rows are gathered in the separate list, and the caller puts that list
    // into m_view afterwards.
    ++m_layoutVersion;
    m_view.assign(std::move(candidates));
    setState_(dsFilter);
    for (size_t i = 0; i < m_view.size(); ++i) {
        m_pos = int(i);
        // The cursor has moved, so values calculated for the previous candidate must not be shown
        // to the event.
        m_calcRow = -2;
        bool accept = true;
        OnFilterRecord(this, accept);
        if (accept)
            view.push_back(m_view[i]);
    }
    m_calcRow = -2;
}

namespace {
// The visible records of a dataset as the rows an aggregate walks.
class TViewExprData : public IExprData {
public:
    // Keeps references only, so the store data and the row sequence must live longer than this
    // object.
    TViewExprData(const TStoreExprData &store, const TRowSequence &view) : m_store(store), m_view(view) {}
    int ExprFieldIndex(const QString &name) const override { return m_store.ExprFieldIndex(name); }
    // The row an expression asks for is a position in the view and is turned into a store row
    // here; the field number passes through unchanged.
    Variant ExprFieldValue(int row, int field) const override { return m_store.ExprFieldValue(m_view[size_t(row)], field); }
    int ExprRowCount() const override { return int(m_view.size()); }
    int ExprFieldText(int row, int field, QStringView &text) const override
    {
        return m_store.ExprFieldText(m_view[size_t(row)], field, text);
    }
    TExprFieldInfo ExprFieldInfo(int field) const override { return m_store.ExprFieldInfo(field); }

private:
    const TStoreExprData &m_store;
    const TRowSequence &m_view;
};
}   // namespace

// A closed dataset or an empty expression gives Null. The typed way is tried first and returns
// nothing when the expression is not of a kind it handles, and only then are the rows evaluated.
Variant TDataSet::AggregateValue(TExpression &expression) const
{
    if (!Active() || expression.IsEmpty())
        return Variant::Null();
    std::vector<TStoreExprData::Column> columns = ExprColumns();
    // One number field's sum, average, count or extreme is read from its
    // typed cells; the rest is evaluated row by row.
    if (std::optional<Variant> typed = TypedViewAggregate(expression.Text(), m_store, columns, m_view.rows()))
        return *typed;
    const TStoreExprData store(m_store, std::move(columns));
    const TViewExprData data(store, m_view);
    // The data object lives only for this call, so the expression is bound to it anew each time
    // before it is evaluated.
    expression.Bind(data);
    return expression.Evaluate(data, 0);
}

// Keeps the cursor on its record, not on its position, so the current row is read before the view
// is replaced. If that record is no longer visible, the old position is kept within the new
// bounds: position 7 in a view that shrank to 5 records becomes 4.
void TDataSet::RefreshView()
{
    int current = cursorRow();
    std::vector<int32_t> view;
    BuildView(view);
    ++m_layoutVersion;
    m_view.assign(std::move(view));
    m_calcRow = -2;
    if (m_view.empty()) {
        m_pos = -1;
        m_bof = m_eof = true;
        return;
    }
    int p = current >= 0 ? PositionOfRow(current) : -1;
    if (p < 0)
        p = std::clamp(int(m_pos), 0, int(m_view.size()) - 1);
    m_pos = p;
    m_bof = m_eof = false;
}

// The range check covers row numbers kept from earlier, as in a bookmark, that lie past the end of
// a store that has since shrunk.
int TDataSet::PositionOfRow(int row) const
{
    if (row < 0 || row >= m_store.RowCount())
        return -1;
    return m_view.PositionOf(row);
}

// On a closed dataset only the flag is kept; it takes effect when the next opening builds the
// view.
void TDataSet::SetFiltered(bool on)
{
    if (on == m_filtered)
        return;
    m_filtered = on;
    if (Active())
        RestartView();
}

// Ends on the first record with the scroll events, unlike Resync, which stays with the current
// record and raises none.
void TDataSet::RestartView()
{
    CheckBrowseMode();
    RefreshView();
    First();
}

// ---------------------------------------------------------------- state and notification

void TDataSet::SetState(TDataSetState state)
{
    // For changes that the sources should hear of. Passing states such as dsFilter and
    // dsCalcFields are set through setState_ instead, so that they neither reset m_modified nor
    // send deUpdateState.
    if (m_state == state)
        return;
    setState_(state);
    m_modified = false;
    notify(deUpdateState, 0);
}

void TDataSet::notifySources(TDataEvent event, intptr_t info)
{
    // A copy is walked because a source may be added or removed while it handles the event.
    for (TDataSource *ds : std::vector<TDataSource *>(m_dataSources))
        ds->dataEvent(event, info);
}

void TDataSet::DataEvent(TDataEvent event, intptr_t info) { notify(event, info); }

void TDataSet::DisableControls()
{
    // Calls may be nested. Only the outermost one notes the state, which EnableControls then
    // compares with the state at the end.
    if (m_disableCount == 0)
        m_disableState = m_state;
    ++m_disableCount;
}

// One call too many is ignored. The last matching call reports what was missed: the state if it
// differs from the one noted, then the data if the dataset was open at both ends. Fields that were
// made anew turn the second event into a layout change.
void TDataSet::EnableControls()
{
    if (m_disableCount == 0)
        return;
    if (--m_disableCount > 0)
        return;
    if (m_disableState != m_state)
        notify(deUpdateState, 0);
    const bool remade = std::exchange(m_fieldsRemadeWhileDisabled, false);
    if (m_disableState != dsInactive && m_state != dsInactive)
        notify(remade ? deLayoutChange : deDataSetChange, 0);
}

void TDataSet::Resync()
{
    RefreshView();
    notify(deDataSetChange, 0);
}

void TDataSet::addDataSource(TDataSource *ds)
{
    if (std::find(m_dataSources.begin(), m_dataSources.end(), ds) == m_dataSources.end())
        m_dataSources.push_back(ds);
}

void TDataSet::removeDataSource(TDataSource *ds)
{
    m_dataSources.erase(std::remove(m_dataSources.begin(), m_dataSources.end(), ds), m_dataSources.end());
}

// ---------------------------------------------------------------- navigation

int TDataSet::activeRowOtherStates() const
{
    // This choice is what makes field reads depend on the state: the edit row while editing or
    // inserting, the row being calculated, the search key row, and otherwise the record at the
    // cursor. Changing m_state alone therefore changes what a field returns.
    switch (m_state) {
    case dsEdit:
    case dsInsert: return m_editRow;
    case dsCalcFields: return m_calcRow;
    case dsSetKey: return KeyRow();
    case dsInactive: return -1;
    default: return cursorRow();
    }
}

void TDataSet::ResetCursorFlags() { m_bof = m_eof = false; }

// Moves the cursor without events and leaves Bof and Eof as they were; a position outside the view
// is brought to its nearest end.
void TDataSet::SetCurrentPosition(int pos)
{
    m_pos = m_view.empty() ? -1 : std::clamp(pos, 0, int(m_view.size()) - 1);
    m_calcRow = -2;
}

// The common frame of the cursor moves. The move itself sets m_pos and both flags, and it runs
// after BeforeScroll, so an exception from that event leaves the cursor where it was.
void TDataSet::DoScroll(const std::function<void()> &move)
{
    CheckBrowseMode();
    if (BeforeScroll)
        BeforeScroll(this);
    move();
    m_calcRow = -2;
    notify(deDataSetChange, 0);
    DoAfterScroll();
}

void TDataSet::First()
{
    CheckActive();
    DoScroll([this] {
        m_pos = m_view.empty() ? -1 : 0;
        m_bof = true;
        m_eof = m_view.empty();
    });
}

void TDataSet::Last()
{
    CheckActive();
    DoScroll([this] {
        // An empty view gives -1, the position that stands for no record.
        m_pos = int(m_view.size()) - 1;
        m_eof = true;
        m_bof = m_view.empty();
    });
}

void TDataSet::Next() { MoveBy(1); }

void TDataSet::Prior() { MoveBy(-1); }

int TDataSet::MoveBy(int distance)
{
    CheckActive();
    CheckBrowseMode();
    int moved = 0;
    if (distance == 0)
        return 0;
    // The flags remember that an earlier move ran into the end. Reaching the last record does not
    // set Eof; the next attempt to go further does. A loop of Next until Eof therefore still
    // handles the last record.
    if ((distance > 0 && m_eof) || (distance < 0 && m_bof))
        return 0;
    if (BeforeScroll)
        BeforeScroll(this);
    int n = int(m_view.size());
    if (n == 0) {
        m_bof = m_eof = true;
    } else if (distance > 0) {
        int target = m_pos + distance;
        m_bof = false;
        // The move is cut short at the last record: with 10 records, position 7 and a distance of
        // 5 the target is 12, so the cursor goes to 9 and 2 is returned. From the last record
        // itself 0 is returned and only Eof changes.
        if (target >= n) {
            moved = n - 1 - m_pos;
            m_pos = n - 1;
            m_eof = true;
        } else {
            moved = distance;
            m_pos = target;
            m_eof = false;
        }
    } else {
        int target = m_pos + distance;
        m_eof = false;
        // The same towards the start: from position 2 a distance of -5 leads to position 0 and
        // returns -2.
        if (target < 0) {
            moved = -m_pos;
            m_pos = 0;
            m_bof = true;
        } else {
            moved = distance;
            m_pos = target;
            m_bof = false;
        }
    }
    m_calcRow = -2;
    // When only a flag has changed, the sources get no scroll event, but AfterScroll still runs.
    if (moved != 0)
        notify(deDataSetScroll, moved);
    DoAfterScroll();
    return moved;
}

int TDataSet::RecNo() const
{
    // Numbers start at 1. A record being inserted has no position yet and gives -1, as do a closed
    // and an empty dataset.
    if (!Active() || m_state == dsInsert || m_pos < 0)
        return -1;
    return m_pos + 1;
}

void TDataSet::SetRecNo(int recNo)
{
    CheckActive();
    CheckBrowseMode();
    // A number outside the view is ignored without an error, and so is the current one, which
    // would otherwise raise the scroll events for nothing.
    if (recNo < 1 || recNo > int(m_view.size()) || recNo == m_pos + 1)
        return;
    DoScroll([this, recNo] {
        m_pos = recNo - 1;
        m_bof = m_eof = false;
    });
}

// ---------------------------------------------------------------- editing

TUpdateStatus TDataSet::UpdateStatus() const
{
    if (m_state == dsInsert)
        return usInserted;
    int row = cursorRow();
    return row < 0 ? usUnmodified : TUpdateStatus(m_rowStatus[size_t(row)]);
}

void TDataSet::Edit()
{
    if (editing())
        return;
    CheckActive();
    // Rows still to come are taken before the view is tested. Otherwise a dataset whose rows have
    // not arrived would look empty, and Edit would start a new record.
    if (RowsPending())
        TakePendingRows();
    if (m_view.empty()) {
        Append();
        return;
    }
    CheckBrowseMode();
    checkCanModify();
    if (BeforeEdit)
        BeforeEdit(this);
    int current = m_view[size_t(m_pos)];
    // The edit works on a copy in one scratch row that is reused from edit to edit. The record
    // itself stays untouched until InternalPost, so Cancel has nothing to undo and the old values
    // can still be read at the cursor.
    if (m_scratchRow < 0)
        m_scratchRow = NewStoreRow(rkVersion);
    m_store.CopyRowInto(current, m_scratchRow);
    m_editRow = m_scratchRow;
    m_calcRow = -2;
    SetState(dsEdit);
    notify(deRecordChange, 0);
    if (AfterEdit)
        AfterEdit(this);
}

void TDataSet::Insert() { beginInsertAppend(false); }

void TDataSet::Append() { beginInsertAppend(true); }

void TDataSet::beginInsertAppend(bool append)
{
    CheckActive();
    if (RowsPending())
        TakePendingRows();
    CheckBrowseMode();
    checkCanModify();
    DoBeforeInsert();
    if (BeforeScroll)
        BeforeScroll(this);
    // Asked for as a record so that a freed row can be used again, then marked as a version, so
    // that RowVisible refuses it as long as the insert is open.
    int row = NewStoreRow(rkRecord);
    m_rowKind[size_t(row)] = rkVersion;   // not a record until it is posted
    m_editRow = row;
    m_insertAppend = append;
    m_calcRow = -2;
    // Set without a notification: the sources are told further down, once the default values are
    // in the row.
    setState_(dsInsert);
    // Default values of constant expressions.
    for (TField *f : m_fields) {
        if (f->m_column < 0 || f->DefaultExpression().isEmpty())
            continue;
        // A quoted constant loses its outer quotes, so 'Nowy' in quotes gives the text Nowy, and
        // the field then converts it to its own type.
        QString e = f->DefaultExpression().trimmed();
        if (e.size() >= 2 && e.startsWith(QLatin1Char('\'')) && e.endsWith(QLatin1Char('\'')))
            e = e.mid(1, e.size() - 2);
        try {
            m_store.SetValue(row, f->m_column, f->ConvertValue(Variant(e)));
        } catch (const Exception &) {
            // an expression that is not a constant is left to the expression engine
        }
    }
    notify(deUpdateState, 0);
    {
        // If OnNewRecord raises, the insert is taken back whole: the row is freed, the state
        // returns to browsing and the sources hear of it.
        const TOnFailure cancelInsert([&] {
            InternalCancelInsert(row);
            m_editRow = -1;
            setState_(dsBrowse);
            notify(deUpdateState, 0);
        });
        DoOnNewRecord();
    }
    // Values set by OnNewRecord went through fieldChanged and marked the record as modified.
    // Clearing the mark lets leaveEditing drop a new record that was not changed afterwards.
    m_modified = false;
    notify(deDataSetChange, 0);
    DoAfterInsert();
    DoAfterScroll();
}

void TDataSet::DoBeforeInsert()
{
    if (BeforeInsert)
        BeforeInsert(this);
}

void TDataSet::DoOnNewRecord()
{
    if (OnNewRecord)
        OnNewRecord(this);
}

void TDataSet::DoBeforePost()
{
    if (BeforePost)
        BeforePost(this);
}

void TDataSet::DoAfterPost()
{
    if (AfterPost)
        AfterPost(this);
}

void TDataSet::DoAfterScroll()
{
    if (AfterScroll)
        AfterScroll(this);
}

void TDataSet::DoAfterInsert()
{
    if (AfterInsert)
        AfterInsert(this);
}

void TDataSet::DoBeforeDelete()
{
    if (BeforeDelete)
        BeforeDelete(this);
}

void TDataSet::DoAfterDelete()
{
    if (AfterDelete)
        AfterDelete(this);
}

void TDataSet::UpdateRecord()
{
    checkEditing();
    notify(deUpdateRecord, 0);
}

// The order gives everyone a turn before the check: deUpdateRecord lets the sources hand over
// pending input, BeforePost may still fill in values, and only then are required fields tested. An
// exception up to and including InternalPost leaves the dataset in its editing state, so the
// values can be corrected and posted again.
void TDataSet::Post()
{
    CheckActive();
    if (!editing())
        return;
    UpdateRecord();
    notify(deCheckBrowseMode, 0);
    DoBeforePost();
    for (TField *f : m_fields) {
        if (f->Required() && !f->ReadOnly() && f->FieldKind() == fkData && f->IsNull())
            DatabaseError(QStringLiteral("Pole '%1' musi mieć wartość").arg(f->DisplayName()));
    }
    bool inserting = m_state == dsInsert;
    int editRow = m_editRow;
    int target = inserting ? editRow : m_view[size_t(m_pos)];
    InternalPost(editRow, target, inserting);
    m_editRow = -1;
    m_calcRow = -2;
    SetState(dsBrowse);
    notify(deDataSetChange, 0);
    DoAfterPost();
}

void TDataSet::InternalPost(int editRow, int targetRow, bool inserting)
{
    ++m_recordsVersion;
    if (!inserting) {
        // The values are copied back into the record's own row, so its row number, and with it its
        // bookmarks and its place in the order, stay the same. In a derived view the new values
        // may move the record or hide it, so that view is rebuilt.
        m_store.CopyRowInto(editRow, targetRow);
        if (ViewIsDerived())
            RefreshView();
        return;
    }
    // Must come before any rebuild of the view, because RowVisible accepts nothing but rows of
    // this kind.
    m_rowKind[size_t(targetRow)] = rkRecord;
    // The natural order takes the record before the current one (Insert) or
    // at the end (Append); the view likewise.
    int current = m_insertAppend ? -1 : cursorRow();
    // With the order 4 7 9 and the cursor on 7, an inserted row 12 gives 4 12 7 9, and an appended
    // one 4 7 9 12. The place is looked up in m_order on its own, since hidden records make its
    // positions differ from those of the view.
    const int at = current >= 0 ? m_order.PositionOf(current) : -1;
    m_order.insert(at >= 0 ? size_t(at) : m_order.size(), targetRow);
    if (ViewIsDerived()) {
        RefreshView();
        // The filter may reject the new record. It then has no position, and the cursor stays
        // where RefreshView left it.
        int p = PositionOfRow(targetRow);
        if (p >= 0)
            m_pos = p;
    } else {
        int p = current >= 0 ? m_pos : int(m_view.size());
        ++m_layoutVersion;
        m_view.insert(size_t(p), targetRow);
        m_pos = p;
    }
    m_bof = m_eof = false;
}

// An edit is dropped by simply no longer reading the scratch row; an insert gives its row back.
// The cursor did not move in either case, so it is still on the record it was on before.
void TDataSet::Cancel()
{
    if (!editing())
        return;
    if (BeforeCancel)
        BeforeCancel(this);
    if (m_state == dsInsert)
        InternalCancelInsert(m_editRow);
    m_editRow = -1;
    m_calcRow = -2;
    SetState(dsBrowse);
    notify(deDataSetChange, 0);
    if (AfterCancel)
        AfterCancel(this);
}

void TDataSet::InternalCancelInsert(int row) { FreeStoreRow(row); }

void TDataSet::Delete()
{
    CheckActive();
    if (RowsPending())
        TakePendingRows();
    // A record being inserted does not exist yet, so deleting it is the same as cancelling it. An
    // edit is cancelled first, and then its record is deleted.
    if (m_state == dsInsert) {
        Cancel();
        return;
    }
    if (m_view.empty())
        DatabaseError(QStringLiteral("Nie można wykonać tej operacji na pustym zbiorze danych"));
    if (m_state == dsEdit)
        Cancel();
    checkCanModify();
    DoBeforeDelete();
    if (BeforeScroll)
        BeforeScroll(this);
    // Read after the events, because their handlers may have moved the cursor. InternalDelete
    // deals with the record only; its place in the view, still m_pos, is erased right after and
    // must not be taken out before that.
    int row = m_view[size_t(m_pos)];
    InternalDelete(row);
    ++m_layoutVersion;
    m_view.erase(size_t(int(m_pos)));
    // The cursor passes to the record that followed, or to the new last one: deleting position 4
    // of 5 records leaves it at 3, and deleting the only record gives -1.
    m_pos = std::min(int(m_pos), int(m_view.size()) - 1);
    m_bof = m_eof = m_view.empty();
    m_calcRow = -2;
    notify(deDataSetChange, 0);
    DoAfterDelete();
    DoAfterScroll();
}

void TDataSet::InternalDelete(int row) { RemoveRecord(row); }

// The sources hand over pending input first, since that input may be the very change that decides
// between posting and cancelling.
void TDataSet::leaveEditing()
{
    UpdateRecord();
    if (m_modified)
        Post();
    else
        Cancel();
}

// Values are matched to fields by index, so a calculated field uses up a value that is then
// ignored. An empty value leaves its field as it is, which keeps the defaults of a new record.
void TDataSet::SetFields(const std::vector<Variant> &values)
{
    checkEditing();
    for (size_t i = 0; i < values.size() && int(i) < m_fields.Count(); ++i) {
        TField *f = m_fields.Fields(int(i));
        if (!values[i].IsEmpty() && f->FieldKind() == fkData)
            f->SetAsVariant(values[i]);
    }
}

void TDataSet::AppendRecord(const std::vector<Variant> &values) { addRecord(true, values); }

void TDataSet::InsertRecord(const std::vector<Variant> &values) { addRecord(false, values); }

void TDataSet::addRecord(bool append, const std::vector<Variant> &values)
{
    beginInsertAppend(append);
    // The state is tested because the exception may come after the record was posted, for instance
    // from AfterPost; there is then nothing left to cancel.
    const TOnFailure cancel([&] {
        if (m_state == dsInsert)
            Cancel();
    });
    SetFields(values);
    Post();
}

// Writes straight into the edit row, past the read-only test and the OnChange events, and sends
// one event for the whole record. As fieldChanged is not called, the modified mark is set by hand.
void TDataSet::ClearFields()
{
    checkEditing();
    for (TField *f : m_fields)
        if (f->m_column >= 0)
            m_store.SetNull(m_editRow, f->m_column);
    m_modified = true;
    m_calcRow = -2;
    notify(deRecordChange, 0);
}

// Gives the store row a write to this field goes to, or raises when it is not allowed. -1 stands
// for the calculation buffer, which can be written only while fields are being calculated.
int TDataSet::writeRowFor(TField *f)
{
    if (f->FieldKind() == fkCalculated || f->FieldKind() == fkLookup) {
        if (m_state != dsCalcFields)
            DatabaseError(QStringLiteral("Pole '%1' nie może być modyfikowane").arg(f->DisplayName()));
        return -1;
    }
    // An internally calculated field has a store column, so its value goes into the row of the
    // record being calculated.
    if (m_state == dsCalcFields && f->FieldKind() == fkInternalCalc)
        return m_calcRow;
    // Comes before the read-only test, so a search key can be given for a field whose records may
    // not be changed.
    if (m_state == dsSetKey && KeyRow() >= 0)
        return KeyRow();
    checkEditing();
    if (f->ReadOnly())
        DatabaseError(QStringLiteral("Pole '%1' nie może być modyfikowane").arg(f->DisplayName()));
    return m_editRow;
}

void TDataSet::fieldChanged(TField *f)
{
    // Writes made while calculating are not edits. Going on would mark the record as modified and
    // discard the calculation that is still running.
    if (m_state == dsCalcFields)
        return;
    m_modified = true;
    m_calcRow = -2;
    notify(deFieldChange, reinterpret_cast<intptr_t>(f));
    if (f->OnChange)
        f->OnChange(f);
}

// ---------------------------------------------------------------- reading at a row

TDataSet::TRecordPeek::TRecordPeek(TDataSet &dataSet, int position) : m_dataSet(dataSet)
{
    TDataSet &ds = m_dataSet;
    const TDataSetState state = ds.m_state;
    // A peek is refused inside another one, because there is only one spare calculation buffer,
    // and in states where the fields do not read from an ordinary record.
    if (ds.m_peeking || position < 0 || size_t(position) >= ds.m_view.size() ||
        (state != dsBrowse && state != dsEdit && state != dsInsert))
        return;
    m_valid = true;
    const int row = ds.m_view[size_t(position)];
    // While inserting, the active row is the new one and not the record at the cursor, so reading
    // that record still needs the switch.
    if (row == ds.cursorRow() && state != dsInsert)
        return;   // the active record itself (its edit buffer while editing)
    ds.m_peeking = true;
    m_switched = true;
    m_savedEditRow = ds.m_editRow;
    m_savedCalcRow = ds.m_calcRow;
    // The active record's calculated values wait aside; the peeked record
    // gets a buffer of its own, computed when a calculated field is read.
    ds.m_peekCalcBuffer.resize(ds.m_calcBuffer.size());
    std::swap(ds.m_calcBuffer, ds.m_peekCalcBuffer);
    ds.m_calcRow = -2;
    ds.m_pos.Peek(row);
    // In the editing states fields read m_editRow and not the cursor, so the peeked row has to be
    // put there as well.
    if (state != dsBrowse)
        ds.m_editRow = row;
}

TDataSet::TRecordPeek::~TRecordPeek()
{
    if (!m_switched)
        return;
    TDataSet &ds = m_dataSet;
    // Puts back in full what the constructor changed, so values already calculated for the active
    // record are still valid and need no second OnCalcFields.
    std::swap(ds.m_calcBuffer, ds.m_peekCalcBuffer);
    ds.m_calcRow = m_savedCalcRow;
    ds.m_editRow = m_savedEditRow;
    ds.m_pos.Sync();
    ds.m_peeking = false;
}

// Reads the field as if the cursor stood at the position, without moving it and without scroll
// events. An unusable position or a missing field gives Null.
Variant TDataSet::FieldValueAt(const TField *field, int position)
{
    TRecordPeek peek(*this, position);
    if (!peek.Valid() || !field)
        return Variant::Null();
    return field->Value();
}

QString TDataSet::DisplayTextAt(const TField *field, int position)
{
    TRecordPeek peek(*this, position);
    if (!peek.Valid() || !field)
        return {};
    return field->DisplayText();
}

int TDataSet::InsertPosition() const
{
    if (m_state != dsInsert)
        return -1;
    // The same place InternalPost uses in a view of natural order: before the current record for
    // Insert, after the last one for Append or when there is no current record.
    if (m_insertAppend || m_pos < 0)
        return int(m_view.size());
    return m_pos;
}

// ---------------------------------------------------------------- calculated fields

void TDataSet::CalculateFields()
{
    // Taken before the state changes, since in dsCalcFields ActiveRow would return m_calcRow
    // itself.
    int row = ActiveRow();
    if (m_state == dsCalcFields)
        return;
    std::fill(m_calcBuffer.begin(), m_calcBuffer.end(), Variant::Null());
    // Notes whose values the buffer holds; calcValue compares this with the active row to see
    // whether they still apply.
    m_calcRow = row;
    if (row < 0)
        return;
    const auto calculated = qScopeGuard([this, was = TDataSetState(m_state)] { setState_(was); });
    setState_(dsCalcFields);
    // Lookup fields are filled before the event, so that an OnCalcFields handler can use their
    // values.
    for (TField *f : m_fields) {
        if (f->FieldKind() != fkLookup || !f->LookupDataSet() || f->KeyFields().isEmpty() ||
            f->LookupResultField().isEmpty())
            continue;
        Variant key = FieldValues(f->KeyFields());
        m_calcBuffer[size_t(f->m_calcIndex)] =
            f->LookupDataSet()->Lookup(f->LookupKeyFields(), key, f->LookupResultField());
    }
    DoOnCalcFields();
}

void TDataSet::DoOnCalcFields()
{
    if (OnCalcFields)
        OnCalcFields(this);
}

Variant TDataSet::calcValue(const TField *f) const
{
    if (f->m_calcIndex < 0)
        return Variant::Null();
    // Calculated values are worked out only when one is read and the buffer belongs to another
    // row. During the calculation itself the buffer is read as it is, which keeps a handler that
    // reads such a field from starting over.
    if (m_state != dsCalcFields && m_calcRow != ActiveRow())
        const_cast<TDataSet *>(this)->CalculateFields();
    return m_calcBuffer[size_t(f->m_calcIndex)];
}

void TDataSet::setCalcValue(const TField *f, const Variant &v)
{
    if (f->m_calcIndex >= 0)
        m_calcBuffer[size_t(f->m_calcIndex)] = v;
}

// ---------------------------------------------------------------- old, new and current values

Variant TDataSet::GetOldFieldValue(const TField *f) const
{
    if (f->m_column < 0)
        return f->Value();
    // A new record has no old values. While editing, the row at the cursor still holds the values
    // from before the edit, because the changes are in the scratch row.
    if (m_state == dsInsert)
        return Variant::Null();
    int row = cursorRow();
    return row < 0 ? Variant::Null() : m_store.GetValue(row, f->m_column);
}

Variant TDataSet::GetNewFieldValue(const TField *f) const { return f->Value(); }

Variant TDataSet::GetCurFieldValue(const TField *f) const { return GetOldFieldValue(f); }

// ---------------------------------------------------------------- field lists and values

std::vector<TField *> TDataSet::GetFieldList(const QString &names) const
{
    // Names are split at semicolons and trimmed, and empty parts are dropped, so "Id; Nazwa;"
    // gives two fields.
    std::vector<TField *> list;
    const auto parts = names.split(QLatin1Char(';'));
    for (const QString &p : parts) {
        QString n = p.trimmed();
        if (!n.isEmpty())
            list.push_back(FieldByName(n));
    }
    return list;
}

namespace {

// One field gives its value, several an array of theirs.
Variant valuesOf(const std::vector<TField *> &list)
{
    if (list.size() == 1)
        return list[0]->Value();
    std::vector<Variant> values;
    values.reserve(list.size());
    for (TField *f : list)
        values.push_back(f->Value());
    return Variant::FromArray(std::move(values));
}

}   // namespace

Variant TDataSet::FieldValues(const QString &names) const { return valuesOf(GetFieldList(names)); }

void TDataSet::SetFieldValues(const QString &names, const Variant &value)
{
    auto list = GetFieldList(names);
    if (list.size() == 1) {
        list[0]->SetValue(value);
        return;
    }
    // An array is read from its own lower bound on, one element for each field; a single value is
    // given to all the fields.
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->SetValue(value.IsArray() ? value[value.ArrayLow() + int(i)] : value);
}

// ---------------------------------------------------------------- bookmarks

TBookmark TDataSet::GetBookmark() const
{
    // A bookmark holds the store row and not the position, so it still finds its record after the
    // view has been sorted or filtered anew.
    int row = Active() ? cursorRow() : -1;
    return row < 0 ? TBookmark() : TBookmark(row);
}

bool TDataSet::BookmarkValid(const TBookmark &b) const { return Active() && b.IsValid() && PositionOfRow(b.Id()) >= 0; }

void TDataSet::GotoBookmark(const TBookmark &b)
{
    CheckActive();
    int p = b.IsValid() ? PositionOfRow(b.Id()) : -1;
    if (p < 0)
        DatabaseError(QStringLiteral("Nie znaleziono rekordu"));
    DoScroll([this, p] {
        m_pos = p;
        m_bof = m_eof = false;
    });
}

// Orders by position in the view. Empty bookmarks come first, then records that are not visible,
// by row number, and then the visible ones, so any two bookmarks can be compared.
int TDataSet::CompareBookmarks(const TBookmark &a, const TBookmark &b) const
{
    if (a.IsEmpty() || b.IsEmpty())
        return a.IsEmpty() && b.IsEmpty() ? 0 : (a.IsEmpty() ? -1 : 1);
    int pa = PositionOfRow(a.Id()), pb = PositionOfRow(b.Id());
    if (pa < 0 || pb < 0)
        return pa == pb ? (a.Id() < b.Id() ? -1 : (a.Id() > b.Id() ? 1 : 0)) : (pa < 0 ? -1 : 1);
    return pa < pb ? -1 : (pa > pb ? 1 : 0);
}

// ---------------------------------------------------------------- Locate and Lookup

namespace {

// A key value prepared for the column it is compared with.
struct LocateKey {
    TField *field = nullptr;
    int col = -1;
    TColumnKind kind = TColumnKind::Variant;
    bool null = false;
    // The member in use depends on the kind: i for integers, booleans and the raw currency value,
    // d for numbers and dates, s for texts and bytes, v for variant columns.
    int64_t i = 0;
    double d = 0;
    QString s;
    Variant v;
};

// A text key against a cell: equal, or the cell starting with the key, in
// the server's collation (with case unless asked otherwise).
bool textMatches(QStringView cell, QStringView key, TLocateOptions options)
{
    const bool ci = options & loCaseInsensitive;
    return (options & loPartialKey) ? PolishStartsWith(cell, key, ci) : PolishEquals(cell, key, ci);
}

}   // namespace

bool TDataSet::matchRow(const std::vector<TField *> &fields, const std::vector<Variant> &values,
                        TLocateOptions options) const
{
    for (size_t k = 0; k < fields.size(); ++k) {
        Variant cur = fields[k]->Value();
        const Variant &want = values[k];
        // Null matches only Null, and a missing value on one side alone is a mismatch.
        if (!want.HasValue() || !cur.HasValue()) {
            if (want.HasValue() != cur.HasValue())
                return false;
            continue;
        }
        if (want.IsText() || cur.IsText()) {
            if (!textMatches(cur.ToString(), want.ToString(), options))
                return false;
            continue;
        }
        // Values that differ as variants get a second chance as numbers, so that the same number
        // in two types still matches. One that cannot be converted is simply no match.
        if (cur != want) {
            try {
                if (cur.ToDouble() != want.ToDouble())
                    return false;
            } catch (const Exception &) {
                return false;
            }
        }
    }
    return true;
}

namespace {

// The first view position whose record matches, or -1.
int findPosition(const TRecordStore &store, std::span<const int32_t> view, std::vector<LocateKey> &keys,
                 TLocateOptions options)
{
    const size_t n = view.size();
    auto cellMatches = [&](const LocateKey &k, int row) -> bool {
        if (store.IsNull(row, k.col))
            return k.null;
        if (k.null)
            return false;
        switch (k.kind) {
        case TColumnKind::Int32: return store.GetInt32(row, k.col) == k.i;
        case TColumnKind::Int64:
        case TColumnKind::Currency: return store.GetInt64(row, k.col) == k.i;
        case TColumnKind::Double:
        case TColumnKind::DateTime: return store.GetDouble(row, k.col) == k.d;
        case TColumnKind::Boolean: return store.GetBool(row, k.col) == (k.i != 0);
        case TColumnKind::String: return textMatches(store.GetStringView(row, k.col), k.s, options);
        case TColumnKind::Bytes: return store.GetBytes(row, k.col) == k.s.toLatin1();
        case TColumnKind::Variant: {
            const Variant &c = store.GetVariantCell(row, k.col);
            if (c.IsText() || k.v.IsText())
                return textMatches(c.ToString(), k.v.ToString(), options);
            return c == k.v;
        }
        }
        return false;
    };
    if (keys.size() == 1 && keys[0].kind == TColumnKind::Int32 && !keys[0].null) {
        // The common case of one integer key: a tight loop.
        const int col = keys[0].col;
        const int64_t want = keys[0].i;
        for (size_t p = 0; p < n; ++p) {
            int row = view[p];
            // The value and the Null flag are both tested, because the cell of a Null may hold the
            // number that is sought.
            if (store.GetInt32(row, col) == want && !store.IsNull(row, col))
                return int(p);
        }
        return -1;
    }
    for (size_t p = 0; p < n; ++p) {
        int row = view[p];
        bool all = true;
        for (const LocateKey &k : keys)
            if (!cellMatches(k, row)) {
                all = false;
                break;
            }
        if (all)
            return int(p);
    }
    return -1;
}

}   // namespace

// Searches without moving the cursor or raising scroll events, and returns a view position or -1.
// For a single field an array of one element is taken as that element.
int TDataSet::locatePosition(const QString &keyFields, const Variant &keyValues, TLocateOptions options)
{
    auto fields = GetFieldList(keyFields);
    if (fields.empty())
        return -1;
    std::vector<Variant> values;
    if (fields.size() == 1)
        values.push_back(keyValues.IsArray() && keyValues.ArrayCount() == 1 ? keyValues[keyValues.ArrayLow()]
                                                                            : keyValues);
    else {
        // Too few values raise an error; surplus ones are ignored.
        if (!keyValues.IsArray() || keyValues.ArrayCount() < int(fields.size()))
            DatabaseError(QStringLiteral("Liczba wartości klucza nie odpowiada liczbie pól: %1").arg(keyFields));
        for (size_t i = 0; i < fields.size(); ++i)
            values.push_back(keyValues[keyValues.ArrayLow() + int(i)]);
    }

    bool fast = std::all_of(fields.begin(), fields.end(), [](TField *f) { return f->m_column >= 0; });
    if (!fast) {
        // Calculated keys: judge each record through its fields.
        const auto keepPos = qScopeGuard([this, pos = int(m_pos)] { m_pos = pos; });
        const auto keepState = qScopeGuard([this, was = TDataSetState(m_state)] { setState_(was); });
        // In dsBrowse the fields read the record at the cursor. In an editing state they would
        // return the edit row for every position tried.
        setState_(dsBrowse);
        int found = -1;
        for (size_t p = 0; p < m_view.size(); ++p) {
            m_pos = int(p);
            m_calcRow = -2;
            if (matchRow(fields, values, options)) {
                found = int(p);
                break;
            }
        }
        m_calcRow = -2;
        return found;
    }
    std::vector<LocateKey> keys;
    for (size_t i = 0; i < fields.size(); ++i) {
        LocateKey k;
        k.field = fields[i];
        k.col = fields[i]->m_column;
        k.kind = m_store.Kind(k.col);
        const Variant &v = values[i];
        k.null = !v.HasValue();
        if (!k.null) {
            try {
                switch (k.kind) {
                case TColumnKind::Int32:
                case TColumnKind::Int64:
                    // 2.5 differs from its integer part, so the search ends at once, while 3.0
                    // goes on as 3.
                    if (v.IsFloat() && v.ToDouble() != double(v.ToInt64()))
                        return -1;   // a fraction matches no integer
                    k.i = v.ToInt64();
                    break;
                // Currency is compared by its raw integer, which avoids rounding differences of
                // floating point.
                case TColumnKind::Currency: k.i = v.ToCurrency().Raw(); break;
                case TColumnKind::Double:
                case TColumnKind::DateTime: k.d = v.ToDouble(); break;
                case TColumnKind::Boolean: k.i = v.ToBool() ? 1 : 0; break;
                case TColumnKind::String:
                case TColumnKind::Bytes: k.s = v.ToString(); break;
                case TColumnKind::Variant: k.v = v; break;
                }
            } catch (const EVariantError &) {
                return -1;   // a text that is no number matches no number
            }
        }
        keys.push_back(std::move(k));
    }
    return findPosition(m_store, m_view.rows(), keys, options);
}

bool TDataSet::Locate(const QString &keyFields, const Variant &keyValues, TLocateOptions options)
{
    CheckBrowseMode();
    // With rows still to come, the first match among the rows so far is
    // the first of all only in the natural order; else, or without one, the
    // rest is taken first.
    if (RowsPending() && (ViewIsDerived() || locatePosition(keyFields, keyValues, options) < 0))
        TakePendingRows();
    // Searched again even after the test above, since the rows taken in the meantime may have
    // changed the positions. When nothing is found, the cursor stays and no scroll event is
    // raised.
    int found = locatePosition(keyFields, keyValues, options);
    if (found < 0)
        return false;
    DoScroll([this, found] {
        m_pos = found;
        m_bof = m_eof = false;
    });
    return true;
}

Variant TDataSet::Lookup(const QString &keyFields, const Variant &keyValues, const QString &resultFields)
{
    CheckActive();
    // As Locate: the rest first unless the rows so far hold the first match.
    if (RowsPending() && (ViewIsDerived() || locatePosition(keyFields, keyValues, 0) < 0))
        TakePendingRows();
    auto results = GetFieldList(resultFields);
    // Lookup reads without moving the cursor and without scroll events.
    const auto keepPos = qScopeGuard([this, pos = int(m_pos)] { m_pos = pos; });
    const auto keepState = qScopeGuard([this, was = TDataSetState(m_state)] { setState_(was); });
    // The results must come from the record found, not from the edit row, so an edit or insert in
    // progress is set aside for the time of the call and the guards bring it back.
    if (m_state != dsBrowse)
        setState_(dsBrowse);
    int found = locatePosition(keyFields, keyValues, 0);
    if (found < 0)
        return Variant::Null();
    m_pos = found;
    m_calcRow = -2;
    Variant result = valuesOf(results);
    // The buffer now holds the calculated values of the record found, so it is marked as invalid
    // before the cursor goes back.
    m_calcRow = -2;
    return result;
}
