#include "db/RecordWalk.h"

#include "core/Exceptions.h"

#include <algorithm>

TRecordWalk::TRecordWalk(TDataSet &dataSet) : m_dataSet(dataSet) { takeRows(); }

TRecordWalk::~TRecordWalk() = default;

void TRecordWalk::takeRows()
{
    const std::ptrdiff_t next = m_next - m_rows;
    if (m_dataSet.Active()) {
        const std::span<const int32_t> rows = m_dataSet.ViewRows();
        m_rows = rows.data();
        m_end = m_rows + rows.size();
    } else {
        m_rows = m_end = nullptr;
    }
    // The walk keeps its position number.
    m_next = m_rows + std::min(next, m_end - m_rows);
    // Taken after ViewRows, which may move the view's rows within their array.
    m_version = m_dataSet.WalkVersion();
}

bool TRecordWalk::slowNext()
{
    if (m_dataSet.WalkVersion() != m_version) {
        takeRows();
        for (TColumnReaderBase *r : m_readers)
            r->bind();
    }
    m_check = m_version;
    if (m_next == m_end) {
        m_row = -1;
        return false;
    }
    m_row = *m_next++;
    takeValues();
    return true;
}

void TRecordWalk::takeValues()
{
    bool taking = false, peeking = false;
    for (const TColumnReaderBase *r : m_readers)
        if (!r->m_cells.cells) {
            taking = true;
            peeking = peeking || r->m_column < 0;
        }
    if (!taking)
        return;
    // Next comes here again for the next record.
    m_check = ~m_version;
    const int row = int(m_row);
    if (!peeking) {
        for (TColumnReaderBase *r : m_readers)
            if (!r->m_cells.cells)
                r->take(row);
        return;
    }
    const TDataSet::TRecordPeek peek(m_dataSet, Position());
    if (!peek.Valid())
        throw EDatabaseError(QStringLiteral("Nie można odczytać pól rekordu przeglądanego zbioru danych"));
    for (TColumnReaderBase *r : m_readers)
        if (!r->m_cells.cells)
            r->take(row);
}

TColumnReaderBase::TColumnReaderBase(TRecordWalk &walk, const TField *field, TColumnKind kind)
    : m_walk(walk), m_field(field), m_kind(kind)
{
    if (!field || field->DataSet() != &walk.m_dataSet)
        throw EDatabaseError(QStringLiteral("Pole nie należy do przeglądanego zbioru danych"));
}

void TColumnReaderBase::start()
{
    bind();
    m_walk.m_readers.push_back(this);
    // A reader made on a record has its value there at once, and the
    // records after it theirs.
    if (!m_cells.cells && m_walk.onRecord()) {
        if (m_column >= 0) {
            take(int(m_walk.m_row));
        } else {
            const TDataSet::TRecordPeek peek(m_walk.m_dataSet, m_walk.Position());
            if (!peek.Valid())
                throw EDatabaseError(QStringLiteral("Nie można odczytać pól rekordu przeglądanego zbioru danych"));
            take(int(m_walk.m_row));
        }
    }
    if (!m_cells.cells)
        m_walk.m_check = ~m_walk.m_version;
}

TColumnReaderBase::~TColumnReaderBase()
{
    auto &readers = m_walk.m_readers;
    const auto it = std::find(readers.begin(), readers.end(), this);
    if (it != readers.end())
        readers.erase(it);
}

void TColumnReaderBase::bind()
{
    // A field reads its cell as it stands only when bound to a column of
    // the kind of its own typed read (DirectKind); any other field is read
    // through its getters.
    const bool stored = m_walk.m_dataSet.Active() && m_field->StoreColumn() >= 0 && m_field->DirectKind() == m_kind;
    m_column = stored ? m_field->StoreColumn() : -1;
    m_cells = stored ? store().ColumnCells(m_column) : TRecordStore::TColumnCells();
}
