/*
 * Turns the events of a data link into Qt model signals and reads cell texts on demand. The nested
 * Link passes events to rebuild(), dataSetChanged(), scrolled() and recordChanged(), which work
 * against m_rows and m_lastCurrent, the state the views were last told. Views rely on m_rows, so
 * it changes only between matching begin and end calls. Rows and dataset positions differ while a
 * record is inserted; PositionOfRow() maps one to the other, and TextAt() peeks at that position
 * or reads the field directly for the insert row.
 */
#include "ui/DataSetTableModel.h"

#include <utility>
#include "core/Exceptions.h"

#include "db/DataSet.h"
#include "db/DataSource.h"

#include <QScopedValueRollback>

namespace {

bool isMemo(const TField *f)
{
    const TFieldType t = f->DataType();
    return t == ftMemo || t == ftFmtMemo || t == ftWideMemo;
}

Qt::Alignment alignmentOf(const TField *f)
{
    switch (f->Alignment()) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter: return Qt::AlignCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

class TDataSetTableModel::Link : public TDataLink {
public:
    explicit Link(TDataSetTableModel &model) : m_model(model) {}

protected:
    void ActiveChanged() override { m_model.rebuild(); }
    void LayoutChanged() override { m_model.rebuild(); }
    void DataSetChanged() override { m_model.dataSetChanged(); }
    void DataSetScrolled(int) override { m_model.scrolled(); }
    void RecordChanged(TField *field) override { m_model.recordChanged(field); }
    void EditingChanged() override { m_model.dataSetChanged(); }
    void DataEvent(TDataEvent event, intptr_t info) override
    {
        // The base class takes the event first. The rows are brought up to date before
        // StateChanged goes out, so its slots find the new row count.
        TDataLink::DataEvent(event, info);
        if (event == deUpdateState) {
            if (Active())
                m_model.dataSetChanged();
            emit m_model.StateChanged();
        }
    }

private:
    TDataSetTableModel &m_model;
};

TDataSetTableModel::TDataSetTableModel(QObject *parent) : QAbstractTableModel(parent), m_link(std::make_unique<Link>(*this))
{
}

// m_link is declared before the columns and so destroyed after them. Detaching it here lets an
// event this causes still find all members alive.
TDataSetTableModel::~TDataSetTableModel() { m_link->SetDataSource(nullptr); }

void TDataSetTableModel::SetDataSource(TDataSource *source)
{
    if (source == m_link->DataSource())
        return;
    m_link->SetDataSource(source);
    rebuild();
}

TDataSource *TDataSetTableModel::DataSource() const { return m_link->DataSource(); }

TDataSet *TDataSetTableModel::DataSet() const { return m_link->DataSet(); }

void TDataSetTableModel::SetColumnFieldNames(const QStringList &names)
{
    m_columnNames = names;
    rebuild();
}

void TDataSetTableModel::SetColumnTitles(const QStringList &titles)
{
    m_titles = titles;
    // Without columns the last section would be -1. The titles are kept and apply after the next
    // rebuild.
    if (!m_columns.empty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

TField *TDataSetTableModel::ColumnField(int column) const
{
    if (column < 0 || size_t(column) >= m_columns.size())
        return nullptr;
    // The columns are QPointers, so this is also null for a field freed since the last rebuild;
    // callers must check.
    return m_columns[size_t(column)].data();
}

int TDataSetTableModel::ColumnOfField(const TField *field) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].data() == field)
            return int(i);
    return -1;
}

int TDataSetTableModel::currentCount() const
{
    TDataSet *ds = DataSet();
    if (!ds || !m_link->Active() || !ds->Active())
        return 0;
    // The record being inserted is not in RecordCount(): 5 records and an insert give 6 rows.
    return ds->RecordCount() + (ds->InsertPosition() >= 0 ? 1 : 0);
}

int TDataSetTableModel::CurrentRow() const
{
    TDataSet *ds = DataSet();
    if (!ds || !m_link->Active())
        return -1;
    const int insertAt = ds->InsertPosition();
    if (insertAt >= 0)
        return insertAt;
    return ds->CursorPosition();
}

// With an insert at row 2, rows 0 and 1 read positions 0 and 1, row 2 gives -1, and row 3 reads
// position 2.
int TDataSetTableModel::PositionOfRow(int row) const
{
    TDataSet *ds = DataSet();
    if (!ds || row < 0 || row >= m_rows)
        return -1;
    const int insertAt = ds->InsertPosition();
    if (insertAt < 0)
        return row;
    if (row == insertAt)
        return -1;
    return row > insertAt ? row - 1 : row;
}

void TDataSetTableModel::MoveToRow(int row)
{
    TDataSet *ds = DataSet();
    // In browse state there is no insert row, so rows equal positions. Stopping at the current row
    // also ends the circle when a view answers CurrentRowChanged with a move to that same row.
    if (!ds || !ds->Active() || ds->State() != dsBrowse || row < 0 || row >= ds->RecordCount() || row == CurrentRow())
        return;
    // Record numbers count from 1, rows from 0.
    ds->SetRecNo(row + 1);
}

int TDataSetTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows; }

int TDataSetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString TDataSetTableModel::TextAt(int row, int column) const
{
    TField *f = ColumnField(column);
    TDataSet *ds = DataSet();
    if (!f || !ds || row < 0 || row >= m_rows || !ds->Active())
        return {};
    const int position = PositionOfRow(row);
    if (position < 0) {
        if (row != ds->InsertPosition())
            return {};
        return isMemo(f) ? f->AsString() : f->DisplayText();   // the record being inserted
    }
    // The field must be read while the peek is in scope, as it gives the values of that position
    // only for its lifetime.
    TDataSet::TRecordPeek peek(*ds, position);
    if (!peek.Valid())
        return {};
    return isMemo(f) ? f->AsString() : f->DisplayText();
}

QVariant TDataSetTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole: return TextAt(index.row(), index.column());
    case Qt::EditRole: {
        // The current record's edit text (the edit buffer while editing).
        TField *f = ColumnField(index.column());
        TDataSet *ds = DataSet();
        if (f && ds && ds->Active() && index.row() == CurrentRow() && !isMemo(f))
            return f->Text();
        return TextAt(index.row(), index.column());
    }
    case Qt::TextAlignmentRole: {
        TField *f = ColumnField(index.column());
        return f ? QVariant(int(alignmentOf(f))) : QVariant();
    }
    default: return {};
    }
}

QVariant TDataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole)
            return section + 1;   // the record number of that row
        return {};
    }
    TField *f = ColumnField(section);
    if (!f)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        if (section < m_titles.size() && !m_titles.at(section).isEmpty())
            return m_titles.at(section);
        return f->DisplayLabel();
    case Qt::TextAlignmentRole: return int(alignmentOf(f));
    case FieldRole: return QVariant::fromValue(quintptr(f));
    default: return {};
    }
}

Qt::ItemFlags TDataSetTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_editable && index.row() == CurrentRow()) {
        TField *f = ColumnField(index.column());
        if (f && f->CanModify() && f->FieldKind() != fkCalculated && f->FieldKind() != fkAggregate)
            result |= Qt::ItemIsEditable;
    }
    return result;
}

bool TDataSetTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    TField *f = ColumnField(index.column());
    TDataSet *ds = DataSet();
    // An invalid index has no flags and is refused here too.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || !f || !ds)
        return false;
    const QString text = value.toString();
    // This is the text EditRole gave the cell's editor, so closing an editor without a change does
    // not put the dataset into Edit.
    if (ds->State() == dsBrowse && f->Text() == text)
        return true;   // nothing typed: the record stays unchanged
    // Both Edit() and SetText() may throw. The exception must not travel on through the view's
    // event handling, so it becomes a signal and a false answer.
    try {
        // A dataset already editing or inserting goes on with the record it has open.
        if (ds->State() == dsBrowse)
            ds->Edit();
        f->SetText(text);
    } catch (const Exception &e) {
        emit EditRejected(e.Message());
        return false;
    }
    return true;
}

void TDataSetTableModel::rebuild()
{
    beginResetModel();
    m_columns.clear();
    TDataSet *ds = DataSet();
    if (ds && ds->Active()) {
        if (m_columnNames.isEmpty()) {
            // Aggregate fields hold one value for all records: no column.
            for (TField *f : ds->Fields())
                if (f->Visible() && f->FieldKind() != fkAggregate)
                    m_columns.emplace_back(f);
        } else {
            // Named fields are taken in the order of the names and shown even when their Visible
            // is off.
            for (const QString &name : m_columnNames)
                if (TField *f = ds->FindField(name))
                    m_columns.emplace_back(f);
        }
    }
    m_rows = currentCount();
    m_lastCurrent = CurrentRow();
    endResetModel();
    // Sent after the reset has ended, because a view drops its current index on a reset and needs
    // to be told the row again.
    emit CurrentRowChanged(m_lastCurrent);
}

void TDataSetTableModel::dataSetChanged()
{
    TDataSet *ds = DataSet();
    if (!ds)
        return;
    const int count = currentCount();
    const int insertAt = ds->InsertPosition();
    if (count > m_rows) {
        // A record inserted shows where it stands; records that came from
        // elsewhere (a refresh, a filter let go) are added at the end.
        const int first = (insertAt >= 0 && count == m_rows + 1) ? insertAt : m_rows;
        // The last row is inclusive. From 5 rows to 6 with an insert at 2, first and last are both
        // 2; a refresh from 5 to 8 adds rows 5 to 7.
        beginInsertRows({}, first, first + count - m_rows - 1);
        m_rows = count;
        endInsertRows();
    } else if (count < m_rows) {
        // Rows leave at the end wherever the record stood: from 5 to 4, row 4 goes, and the
        // repaint below lets rows 0 to 3 read their new records.
        beginRemoveRows({}, count, m_rows - 1);
        m_rows = count;
        endRemoveRows();
    }
    // Taken and cleared before the cell signals go out, so it serves this one change and not one
    // that a slot sets off.
    const int untold = std::exchange(m_untoldRow, -1);
    if (m_rows > 0 && !m_columns.empty()) {
        const int lastColumn = int(m_columns.size()) - 1;
        if (untold < 0 || untold >= m_rows) {
            emit dataChanged(index(0, 0), index(m_rows - 1, lastColumn));
        } else {
            // With 5 rows and row 2 left out, rows 0 to 1 and 3 to 4 are told. At either end one
            // of the two ranges would be empty and is not sent.
            if (untold > 0)
                emit dataChanged(index(0, 0), index(untold - 1, lastColumn));
            if (untold < m_rows - 1)
                emit dataChanged(index(untold + 1, 0), index(m_rows - 1, lastColumn));
        }
    }
    if (m_rowHeaderChanges)
        emit headerDataChanged(Qt::Vertical, 0, qMax(0, m_rows - 1));
    m_lastCurrent = CurrentRow();
    emit CurrentRowChanged(m_lastCurrent);
}

void TDataSetTableModel::scrolled()
{
    const int current = CurrentRow();
    const int previous = m_lastCurrent;
    // Stored before any signal, so a slot that moves the dataset again starts from the right
    // previous row.
    m_lastCurrent = current;
    for (int row : {previous, current})
        if (row >= 0 && row < m_rows) {
            if (!m_columns.empty())
                emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
            if (m_rowHeaderChanges)
                emit headerDataChanged(Qt::Vertical, row, row);
        }
    emit CurrentRowChanged(current);
}

void TDataSetTableModel::recordChanged(TField *field)
{
    const int row = CurrentRow();
    // A current row the views have not been told of yet gets no signal.
    if (row < 0 || row >= m_rows || m_columns.empty())
        return;
    // The whole row: calculated columns may follow the changed field.
    Q_UNUSED(field);
    emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}
