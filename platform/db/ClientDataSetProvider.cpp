// The provider link of TClientDataSet: opening through a provider, fetching
// packets, and applying the change log.
#include "db/ClientDataSet.h"
#include "db/NameIndex.h"
#include "db/SqlDataSet.h"

#include <QElapsedTimer>
#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>
#include <climits>

namespace {
// A background slice reads rows for about this long before the event loop
// gets its turn (input, painting), in packets of this many rows.
constexpr qint64 SliceMillis = 20;
constexpr int SliceRows = 512;
}   // namespace

void TClientDataSet::SetProvider(TDataSetProvider *provider)
{
    if (m_provider.data() == provider)
        return;
    CheckInactive();
    m_provider = provider;
}

void TClientDataSet::OpenCursor(bool infoQuery)
{
    if (!m_provider || m_loading || m_creating) {
        TDataSet::OpenCursor(infoQuery);
        return;
    }
    m_provider->SetCommandText(m_commandText);
    // Every row at once: streamed from the server into the store, so the
    // raw result and the store are never both whole in memory (nothing may
    // use the connection until the load has read the last row). Packets are
    // read from a buffered result, which leaves the connection free between
    // them.
    m_provider->OpenSource(m_params.Count() > 0 ? &m_params : nullptr, m_packetRecords < 0);
    m_providerEOF = false;
    const QScopedValueRollback opening(m_providerOpening, true);
    TDataSet::OpenCursor(infoQuery);
}

int TClientDataSet::fetchPacket(int count)
{
    TSQLCursor *cursor = m_provider ? m_provider->Cursor() : nullptr;
    if (!cursor) {
        m_providerEOF = true;
        return 0;
    }
    if (m_fetchMap.empty()) {
        TNameIndex columns;
        const auto columnName = [cursor](int c) -> const QString & { return cursor->Columns()[size_t(c)].Name; };
        for (TField *f : Fields()) {
            if (f->FieldKind() != fkData || FieldStoreColumn(f) < 0)
                continue;
            if (const int c = columns.Find(f->FieldName(), cursor->ColumnCount(), columnName); c >= 0)
                m_fetchMap.emplace_back(FieldStoreColumn(f), c);
        }
    }
    // A streamed result does not know its rows until the last one.
    const int64_t left = cursor->RowCount() < 0 ? -1 : cursor->RowCount() - cursor->RowsRead();
    const int n = left < 0 ? (count < 0 ? INT_MAX : count)
        : count < 0        ? int(left)
                           : int(std::min<int64_t>(count, left));
    BeginLoad(left < 0 ? 0 : n);
    TRecordStore &store = LoadStore();
    int fetched = 0;
    try {
        while (fetched < n && cursor->Next()) {
            const int row = AppendLoadedRow();
            for (const auto &[col, rc] : m_fetchMap)
                cursor->StoreCell(rc, store, row, col);
            ++fetched;
        }
    } catch (...) {
        // A read that broke (a lost connection): the rows read so far stay
        // and the statement is at its end.
        m_provider->CloseSource();
        m_providerEOF = true;
        EndLoad();
        throw;
    }
    if (cursor->Eof()) {
        m_provider->CloseSource();
        m_providerEOF = true;
    }
    EndLoad();
    return fetched;
}

bool TClientDataSet::PSIsSQLBased() const { return m_provider && m_provider->DataSet(); }

void TClientDataSet::PSSetCommandText(const QString &text)
{
    if (!m_provider)
        TDataSet::PSSetCommandText(text);
    SetCommandText(text);
}

int TClientDataSet::PSExecuteStatement(const QString &sql, const TParams *params)
{
    if (!PSIsSQLBased())
        return TDataSet::PSExecuteStatement(sql, params);
    // The provider takes the client's statements only when it allows them.
    if (!(m_provider->Options() & poAllowCommandText))
        throw EDatabaseError(QStringLiteral("Dostawca %1 nie przyjmuje polecenia SQL klienta").arg(m_provider->Name()));
    return m_provider->DataSet()->PSExecuteStatement(sql, params);
}

int TClientDataSet::GetNextPacket()
{
    if (m_providerEOF || !Active())
        return 0;
    CheckBrowseMode();
    if (m_fetching) {
        const int before = RecordCount();
        FetchAll();
        return RecordCount() - before;
    }
    const int n = fetchPacket(m_packetRecords <= 0 ? -1 : m_packetRecords);
    if (n > 0)
        DataEvent(deDataSetChange, 0);
    return n;
}

// ---------------------------------------------------------------- background reading

void TClientDataSet::startBackgroundFetch()
{
    m_fetching = true;
    m_fetchError.clear();
    if (!m_fetchTimer) {
        m_fetchTimer = new QTimer(this);
        m_fetchTimer->setInterval(0);
        connect(m_fetchTimer, &QTimer::timeout, this, [this] { fetchSlice(); });
    }
    m_fetchTimer->start();
}

void TClientDataSet::stopBackgroundFetch()
{
    if (m_fetchTimer)
        m_fetchTimer->stop();
}

void TClientDataSet::endBackgroundFetch(const QString &error)
{
    stopBackgroundFetch();
    m_fetching = false;
    m_fetchError = error;
    if (OnFetchProgress)
        OnFetchProgress(this);
}

void TClientDataSet::fetchSlice()
{
    if (!m_fetching || !Active()) {
        stopBackgroundFetch();
        return;
    }
    // An edit began meanwhile took the rest; a slice never posts one.
    if (m_inFetch || State() != dsBrowse)
        return;
    if (OnFetchBegin)
        OnFetchBegin(this);
    QElapsedTimer clock;
    clock.start();
    int fetched = 0;
    try {
        const QScopedValueRollback busy(m_inFetch, true);
        if (ViewIsDerived()) {
            // Under an index or a filter every packet rebuilds the whole
            // view: a slice takes as many rows as there are, so the view is
            // rebuilt a few times in all rather than once per packet.
            const int rows = std::max(SliceRows, int(Records().RowCount()));
            fetched = fetchPacket(m_backgroundSliceRows > 0 ? std::min(rows, m_backgroundSliceRows) : rows);
        } else {
            const int limit = m_backgroundSliceRows > 0 ? m_backgroundSliceRows : INT_MAX;
            do
                fetched += fetchPacket(std::min(SliceRows, limit - fetched));
            while (!m_providerEOF && fetched < limit && clock.elapsed() < SliceMillis);
        }
    } catch (const Exception &e) {
        if (fetched > 0 || RecordCount() > 0)
            DataEvent(deDataSetChange, 0);
        endBackgroundFetch(e.Message());
        return;
    }
    if (fetched > 0)
        DataEvent(deDataSetChange, 0);
    if (m_providerEOF)
        endBackgroundFetch(QString());
    else if (OnFetchProgress)
        OnFetchProgress(this);
}

void TClientDataSet::FetchAll()
{
    if (!m_fetching || m_inFetch || !Active())
        return;
    if (OnFetchBegin)
        OnFetchBegin(this);
    stopBackgroundFetch();
    int fetched = 0;
    try {
        const QScopedValueRollback busy(m_inFetch, true);
        fetched = fetchPacket(-1);
    } catch (const Exception &e) {
        // The caller reports the error; the reading has ended.
        m_fetching = false;
        m_fetchError = e.Message();
        DataEvent(deDataSetChange, 0);
        throw;
    }
    if (fetched > 0)
        DataEvent(deDataSetChange, 0);
    endBackgroundFetch(QString());
}

void TClientDataSet::DoBeforeApplyUpdates()
{
    if (BeforeApplyUpdates)
        BeforeApplyUpdates(this);
}

void TClientDataSet::DoAfterApplyUpdates()
{
    if (AfterApplyUpdates)
        AfterApplyUpdates(this);
}

namespace {
// The rows of a client dataset's store as the records of its delta read them.
class TStoreDeltaRows : public TDeltaRows {
public:
    TStoreDeltaRows(const TRecordStore &store, std::vector<int> columns) : m_store(store), m_columns(std::move(columns))
    {}
    Variant Value(int row, int field) const override { return m_store.GetValue(row, m_columns[size_t(field)]); }
    bool Same(int rowA, int rowB, int field) const override
    {
        return m_store.CellsEqual(rowA, rowB, m_columns[size_t(field)]);
    }

private:
    const TRecordStore &m_store;
    std::vector<int> m_columns;   // field -> store column
};
}   // namespace

std::vector<TDeltaRecord> TClientDataSet::DeltaRecords() const
{
    auto fields = std::make_shared<TDeltaFields>();
    std::vector<int> cols;
    for (TField *f : Fields()) {
        if (FieldStoreColumn(f) < 0 || f->FieldKind() != fkData)
            continue;
        TDeltaColumn c;
        c.Name = f->FieldName();
        c.DataType = f->DataType();
        c.AutoInc = f->DataType() == ftAutoInc || f->AutoGenerateValue() == arAutoInc;
        c.ReadOnly = f->ReadOnly();
        c.Hidden = !f->Visible();
        c.Tag = int(f->Tag());
        fields->Columns.push_back(c);
        cols.push_back(FieldStoreColumn(f));
    }
    // The records read their values from the store's rows (the record as it
    // is and, for a modification, the copy the log keeps of it as it was
    // read), so a large delta copies no values.
    fields->Rows = std::make_unique<const TStoreDeltaRows>(Records(), std::move(cols));
    std::vector<TDeltaRecord> out;
    out.reserve(size_t(m_log.RecordCount()));
    std::vector<bool> seen(size_t(Records().RowCount()), false);
    m_log.ForEach([&](const Change &c) {
        if (seen[size_t(c.row)])
            return;
        seen[size_t(c.row)] = true;
        const TUpdateStatus s = RowStatusOf(c.row);
        const auto orig = m_original.find(c.row);
        const int oldRow = orig != m_original.end() ? orig->second : c.row;
        if (c.kind == ckInsert) {
            if (s != usDeleted)
                out.emplace_back(fields, ukInsert, c.row, -1, c.row);
        } else if (s == usDeleted) {
            out.emplace_back(fields, ukDelete, c.row, oldRow, -1);
        } else if (s == usModified && orig != m_original.end()) {
            out.emplace_back(fields, ukModify, c.row, oldRow, c.row);
        }
    });
    return out;
}

void TClientDataSet::MergeRecordChanges(int row) { MergeRecordsChanges({row}); }

void TClientDataSet::MergeRecordsChanges(const std::vector<int> &rows)
{
    std::vector<int> deleted;
    for (int row : rows) {
        dropLoggedChanges(row, false);
        if (RowStatusOf(row) == usDeleted)
            deleted.push_back(row);
        else
            SetRowStatus(row, usUnmodified);
    }
    m_log.Settle();
    RemoveRecords(deleted);
}

int TClientDataSet::ApplyUpdates(int maxErrors)
{
    CheckActive();
    CheckBrowseMode();
    FetchAll();
    if (!m_provider)
        DatabaseError(QStringLiteral("Brak dostawcy danych dla zbioru %1").arg(Name()));
    DoBeforeApplyUpdates();
    std::vector<TDeltaRecord> delta = DeltaRecords();
    int errors = 0;
    if (!delta.empty()) {
        errors = m_provider->ApplyUpdates(delta, maxErrors);
        // A new row takes what the server filled in: its key, its defaults.
        // The records share their fields, so each delta field's column is
        // looked up by name once, not for each of thousands of rows.
        std::vector<int> columnOf;   // by the delta's field index; -2 not yet known
        for (const TDataSetProvider::TServerValue &k : m_provider->ServerValues()) {
            if (!k.Record->Applied)
                continue;
            if (size_t(k.Field) >= columnOf.size())
                columnOf.resize(size_t(k.Field) + 1, -2);
            int &column = columnOf[size_t(k.Field)];
            if (column == -2) {
                const TField *f = FindField(k.Record->Field(k.Field).Name);
                column = f ? FieldStoreColumn(f) : -1;
            }
            if (column < 0)
                continue;
            try {
                Store().SetValue(k.Record->RecordRow(), column, k.Record->NewValue(k.Field));
            } catch (const Exception &) {
                // A value the field cannot hold stays as typed; the rows are written.
            }
        }
        std::vector<int> applied;
        applied.reserve(delta.size());
        for (const TDeltaRecord &d : delta)
            if (d.Applied)
                applied.push_back(d.RecordRow());
        MergeRecordsChanges(applied);
        // Every refused record goes to the reconcile handler; Skip keeps it
        // in the log, Cancel drops its changes, Merge makes them the old values.
        for (TDeltaRecord &d : delta) {
            if (!d.Failed)
                continue;
            EUpdateError e(d.ErrorMessage(), d.ErrorCode());
            TReconcileAction action = raSkip;
            if (OnReconcileError)
                OnReconcileError(this, e, d.Kind(), action);
            if (action == raMerge) {
                MergeRecordChanges(d.RecordRow());
            } else if (action == raCancel) {
                undoRecordChanges(d.RecordRow());
            }
        }
        RefreshView();
        DataEvent(deDataSetChange, 0);
    }
    DoAfterApplyUpdates();
    return errors;
}
