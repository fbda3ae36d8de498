/*
 * Shows the records of a dataset as a tree in which one field holds a record's key and another the
 * key of its parent. A data link turns dataset events into model calls: the keys are read for all
 * records, compared with the last ones, and the tree is reset only when they differ. A record's
 * position, counted from 0, ties everything together: it is the internal id of each model index
 * and the subscript of the parent, row and bold vectors. The model reports the dataset's current
 * node to the view, and the view sends the node the user moves to back to the dataset, with
 * m_following keeping the two from chasing each other. A framed viewer on top maps a column list
 * to the model's fields and titles.
 */
#include "controls/JDBTreeView.h"

#include "controls/ClipboardRows.h"
#include "controls/JVclUtil.h"
#include "datasets/DBSortAgent.h"
#include "grids/DBExportService.h"
#include "services/ErrorReporting.h"
#include "core/Conversions.h"
#include "datasets/DataSetRoutines.h"
#include "db/DataSet.h"
#include "db/Field.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QMimeData>
#include <QHash>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QVBoxLayout>

// Opening, closing and layout changes rebuild without comparing; the other events go to methods
// that try to keep the open nodes.
class TJDBTreeModel::Link : public TDataLink {
public:
    explicit Link(TJDBTreeModel &model) : m_model(model) {}

protected:
    void ActiveChanged() override { m_model.Rebuild(); }
    void LayoutChanged() override { m_model.Rebuild(); }
    void DataSetChanged() override { m_model.recordsChanged(); }
    void DataSetScrolled(int) override { m_model.scrolled(); }
    void RecordChanged(TField *field) override { m_model.recordChanged(field); }
    // Matters only after a read of the keys was put off: the change of state is then the chance to
    // read them again.
    void EditingChanged() override
    {
        if (m_model.m_pending)
            m_model.recordsChanged();
    }

private:
    TJDBTreeModel &m_model;
};

TJDBTreeModel::TJDBTreeModel(QObject *parent) : QAbstractItemModel(parent), m_link(std::make_unique<Link>(*this)) {}

TJDBTreeModel::~TJDBTreeModel()
{
    // Letting go of the source tells no view: they are going too.
    blockSignals(true);
    m_link->SetDataSource(nullptr);
}

void TJDBTreeModel::SetDataSource(TDataSource *source)
{
    // A source whose dataset is open (and one closed after an open one)
    // rebuilds the tree through the link; read the keys once.
    const int rebuilds = m_rebuilds;
    m_link->SetDataSource(source);
    // An unchanged counter means the link caused no rebuild, so the tree is built here.
    if (m_rebuilds == rebuilds)
        Rebuild();
}

TDataSource *TJDBTreeModel::DataSource() const { return m_link->DataSource(); }

TDataSet *TJDBTreeModel::DataSet() const { return m_link->DataSet(); }

// A field that is found also proves that the dataset is there and open; CheckStateAt, readKeys and
// data use the dataset without another check because of this.
TField *TJDBTreeModel::field(const QString &name) const
{
    TDataSet *ds = DataSet();
    return ds && ds->Active() && !name.isEmpty() ? ds->FindField(name) : nullptr;
}

// Column 0 is the node text; column n takes entry n - 1 of the column names, so column 2 shows
// m_columnNames[1].
TField *TJDBTreeModel::columnField(int column) const
{
    if (column == 0)
        return field(m_itemField);
    return column - 1 < m_columnNames.size() ? field(m_columnNames.at(column - 1)) : nullptr;
}

// This field holds a record's own key, which the detail fields of its children repeat.
void TJDBTreeModel::SetMasterField(const QString &name)
{
    m_masterField = name;
    Rebuild();
}

// This field holds the key of the parent record, or the start value for a top-level record.
void TJDBTreeModel::SetDetailField(const QString &name)
{
    m_detailField = name;
    Rebuild();
}

void TJDBTreeModel::SetItemField(const QString &name)
{
    m_itemField = name;
    Rebuild();
}

void TJDBTreeModel::SetIconField(const QString &name)
{
    m_iconField = name;
    Rebuild();
}

void TJDBTreeModel::SetImages(const QList<QIcon> &images)
{
    m_images = images;
    Rebuild();
}

// Compared as exact text with the detail field; a record that matches becomes a top-level node.
void TJDBTreeModel::SetStartMasterValue(const QString &value)
{
    m_startValue = value;
    Rebuild();
}

void TJDBTreeModel::SetColumnFieldNames(const QStringList &names)
{
    m_columnNames = names;
    Rebuild();
}

// Changes only the header: no reset, so open nodes and bold marks stay.
void TJDBTreeModel::SetColumnTitles(const QStringList &titles)
{
    m_titles = titles;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void TJDBTreeModel::SetCheckboxes(bool on)
{
    // Leaving early spares the rebuild, which would close the nodes and drop the bold marks.
    if (on == m_checkboxes)
        return;
    m_checkboxes = on;
    Rebuild();
}

// The type is checked only when the field can be found now; a name set while the dataset is closed
// is taken as it is. A refused type throws before anything is changed.
void TJDBTreeModel::SetCheckField(const QString &name)
{
    if (TField *f = field(name)) {
        switch (f->DataType()) {
        case ftString:
        case ftInteger:
        case ftWord:
        case ftBoolean:
        case ftFloat:
        case ftWideString: break;
        default: throw ETreeViewError(QStringLiteral("\"MasterField\" must be integer type"));
        }
    }
    m_checkField = name;
    Rebuild();
}

// Reads the value at the position without moving the dataset. Null, empty and zero count as
// unchecked, and so does text that is not a number: " 2 " is checked, "0" and "abc" are not.
Qt::CheckState TJDBTreeModel::CheckStateAt(int position) const
{
    TDataSet *ds = DataSet();
    const TField *f = field(m_checkField);
    if (!f)
        return Qt::Unchecked;
    const Variant v = ds->FieldValueAt(f, position);
    if (v.IsNull() || v.IsEmpty())
        return Qt::Unchecked;
    const TFieldType type = f->DataType();
    bool on = false;
    if (type == ftBoolean) {
        on = v.ToBool();
    } else if (IsNumericFieldType(type)) {
        on = v.ToDouble() != 0;
    } else if (IsStringFieldType(type)) {
        double number = 0;
        on = TryStrToFloat(v.ToString().trimmed(), number) && number != 0;
    }
    return on ? Qt::Checked : Qt::Unchecked;
}

// Makes the record current, writes 1 or 0 (or a boolean) and posts at once. The dataset stays on
// that record afterwards.
void TJDBTreeModel::WriteCheckState(int position, bool checked)
{
    TDataSet *ds = DataSet();
    TField *f = field(m_checkField);
    if (!f || position < 0 || position >= ds->RecordCount())
        return;
    if (ds->CursorPosition() != position) {
        // An edit still open on another record is posted before the cursor leaves it.
        if (ds->State() != dsBrowse)
            ds->Post();
        // Positions count from 0 and record numbers from 1: position 4 is record number 5.
        ds->SetRecNo(position + 1);
    }
    DataSetEnsureEdit(ds);
    const TFieldType type = f->DataType();
    if (type == ftBoolean)
        f->SetAsBoolean(checked);
    else if (IsNumericFieldType(type) || IsStringFieldType(type))
        f->SetAsInteger(checked ? 1 : 0);
    ds->Post();
}

// The mark belongs to a position, not to a key, and is lost whenever the shape is built anew. A
// record outside the tree keeps its mark, but no view is told.
void TJDBTreeModel::SetBold(int position, bool on)
{
    if (position < 0 || size_t(position) >= m_bold.size() || m_bold[size_t(position)] == on)
        return;
    m_bold[size_t(position)] = on;
    const QModelIndex i = IndexOfPosition(position);
    if (i.isValid())
        emit dataChanged(i, IndexOfPosition(position, columnCount() - 1), {Qt::FontRole});
}

bool TJDBTreeModel::Bold(int position) const
{
    return position >= 0 && size_t(position) < m_bold.size() && m_bold[size_t(position)];
}

// Returns false when some record cannot be read; the vectors are then only partly filled and must
// not be used. A closed dataset or a missing key field is no failure: it gives empty vectors and
// so an empty tree.
bool TJDBTreeModel::readKeys(std::vector<QString> &keys, std::vector<QString> &parents) const
{
    TDataSet *ds = DataSet();
    const TField *key = field(m_masterField);
    const TField *parentKey = field(m_detailField);
    const int count = key && parentKey ? ds->RecordCount() : 0;
    keys.assign(size_t(count), QString());
    parents.assign(size_t(count), QString());
    for (int p = 0; p < count; ++p) {
        // While the peek lives, the fields read record p instead of the current one, so the
        // dataset's cursor does not move. Each record needs its own peek.
        const TDataSet::TRecordPeek peek(*ds, p);
        if (!peek.Valid())
            return false;
        keys[size_t(p)] = key->AsString();
        parents[size_t(p)] = parentKey->AsString();
    }
    return true;
}

// Turns the two key lists into the vectors that index, parent and rowCount read. In m_parentOf, -2
// is a record outside the tree, -1 a top-level one, and any other value the parent's position.
// Example with start value "-": keys A, B, C, D with parents "-", A, A, B give the parents -1, 0,
// 0, 1, the child starts 0, 2, 3, 3, 3 and the child list 1, 2, 3.
void TJDBTreeModel::applyShape(std::vector<QString> &&keys, std::vector<QString> &&parents)
{
    m_keys = std::move(keys);
    m_parentKeys = std::move(parents);
    const int count = int(m_keys.size());
    m_parentOf.assign(size_t(count), -2);
    m_rowOf.assign(size_t(count), 0);
    m_roots.clear();
    m_bold.assign(size_t(count), false);
    // The parent of every record: the first record of its parent key (-1:
    // a top-level record, -2: none). The keys stay in m_keys, so the map
    // holds views of them.
    std::vector<int> parentOf(size_t(count), -2);
    {
        QHash<QStringView, int> positionOfKey;
        positionOfKey.reserve(count);
        // Runs backwards because insert overwrites: for a key at positions 2 and 5, position 2 is
        // written last and stays.
        for (int p = count - 1; p >= 0; --p)
            positionOfKey.insert(QStringView(m_keys[size_t(p)]), p);   // the first record of a key wins
        for (int p = 0; p < count; ++p) {
            const QString &parent = m_parentKeys[size_t(p)];
            // Tested before the key lookup, so the start value makes a top-level node even when
            // some record has it as its own key.
            if (parent == m_startValue) {
                parentOf[size_t(p)] = -1;
                continue;
            }
            const auto at = positionOfKey.constFind(QStringView(parent));
            // A record that names itself as its parent gets none and stays out of the tree.
            if (at != positionOfKey.cend() && *at != p)
                parentOf[size_t(p)] = *at;
        }
    }
    // The children of every record in one array, in the records' order
    // (a record's children from m_childStart[p] to m_childStart[p + 1]).
    m_childStart.assign(size_t(count) + 1, 0);
    for (int p = 0; p < count; ++p) {
        const int parent = parentOf[size_t(p)];
        if (parent == -1) {
            m_rowOf[size_t(p)] = int(m_roots.size());
            m_roots.push_back(p);
        } else if (parent >= 0) {
            // Counts the children one slot further on, so that the running sum below turns the
            // counts into start offsets: 0, 2, 1, 0, 0 becomes 0, 2, 3, 3, 3.
            ++m_childStart[size_t(parent) + 1];
        }
    }
    for (int p = 0; p < count; ++p)
        m_childStart[size_t(p) + 1] += m_childStart[size_t(p)];
    m_childList.resize(size_t(m_childStart[size_t(count)]));
    {
        // The next free slot for each parent. It is a copy, because m_childStart must keep the
        // starts: a child's row is its slot less its parent's start.
        std::vector<int> next(m_childStart.begin(), m_childStart.end() - 1);
        for (int p = 0; p < count; ++p)
            if (const int parent = parentOf[size_t(p)]; parent >= 0) {
                m_rowOf[size_t(p)] = next[size_t(parent)] - m_childStart[size_t(parent)];
                m_childList[size_t(next[size_t(parent)]++)] = p;
            }
    }
    // Hung from the top level down, so a record no top-level node leads to
    // (a parent missing, a cycle) stays out of the tree.
    std::vector<int> walk = m_roots;
    for (int root : m_roots)
        m_parentOf[size_t(root)] = -1;
    m_nodeCount = int(m_roots.size());
    // Uses its own stack instead of recursion, so a deep tree does not load the call stack. Only
    // records reached here get a parent in m_parentOf and are counted in m_nodeCount.
    while (!walk.empty()) {
        const int p = walk.back();
        walk.pop_back();
        for (int i = m_childStart[size_t(p)]; i < m_childStart[size_t(p) + 1]; ++i) {
            const int c = m_childList[size_t(i)];
            if (m_parentOf[size_t(c)] != -2)
                continue;
            m_parentOf[size_t(c)] = p;
            walk.push_back(c);
            ++m_nodeCount;
        }
    }
}

// Starts again from nothing: open nodes and bold marks are lost. If the keys cannot be read now,
// the tree stays empty and m_pending asks for another try.
void TJDBTreeModel::Rebuild()
{
    ++m_rebuilds;
    beginResetModel();
    m_keys.clear();
    m_parentKeys.clear();
    m_childStart.clear();
    m_childList.clear();
    m_parentOf.clear();
    m_rowOf.clear();
    m_roots.clear();
    m_bold.clear();
    m_nodeCount = 0;
    std::vector<QString> keys, parents;
    m_pending = !readKeys(keys, parents);
    if (!m_pending)
        applyShape(std::move(keys), std::move(parents));
    endResetModel();
    // Comes after the reset has ended, since the index it reports must belong to the new shape.
    scrolled();
}

// Unlike Rebuild, this leaves the old tree in place when the keys cannot be read, and avoids a
// reset when they are unchanged.
void TJDBTreeModel::recordsChanged()
{
    TDataSet *ds = DataSet();
    if (!ds || !ds->Active())
        return;
    std::vector<QString> keys, parents;
    if (!readKeys(keys, parents)) {
        // Inserting: the shape is read when the dataset browses again.
        m_pending = true;
        return;
    }
    if (!m_pending && keys == m_keys && parents == m_parentKeys) {
        // The same records in the same places: the open nodes stay open.
        emit layoutAboutToBeChanged();
        // Makes the views ask for texts, icons and check marks again, which may have changed
        // although the keys did not.
        emit layoutChanged();
        scrolled();
        return;
    }
    m_pending = false;
    beginResetModel();
    applyShape(std::move(keys), std::move(parents));
    endResetModel();
    scrolled();
}

// No field means that the whole record may have changed. A change in a key field can move the
// record to another parent, so the shape is compared; any other field only refreshes the row of
// the current record.
void TJDBTreeModel::recordChanged(TField *changed)
{
    TDataSet *ds = DataSet();
    if (!ds)
        return;
    if (!changed || changed == field(m_masterField) || changed == field(m_detailField)) {
        recordsChanged();
        return;
    }
    const QModelIndex first = IndexOfPosition(ds->CursorPosition());
    if (first.isValid())
        emit dataChanged(first, IndexOfPosition(ds->CursorPosition(), columnCount() - 1));
}

// Reports an invalid index when the dataset is closed or its current record is not in the tree.
void TJDBTreeModel::scrolled()
{
    TDataSet *ds = DataSet();
    emit CurrentNodeChanged(ds && ds->Active() ? IndexOfPosition(ds->CursorPosition()) : QModelIndex());
}

// Gives an invalid index for a position out of range and for a record that hangs under no
// top-level node.
QModelIndex TJDBTreeModel::IndexOfPosition(int position, int column) const
{
    if (position < 0 || size_t(position) >= m_parentOf.size() || m_parentOf[size_t(position)] == -2)
        return {};
    return createIndex(m_rowOf[size_t(position)], column, quintptr(position));
}

// An invalid index, or one of another model, gives -1, which MoveToNode and SetBold ignore.
int TJDBTreeModel::PositionOf(const QModelIndex &index) const
{
    return index.isValid() && index.model() == this ? int(index.internalId()) : -1;
}

// Acts only while the dataset browses, so choosing a node never ends an edit or an insert in
// progress.
void TJDBTreeModel::MoveToNode(const QModelIndex &index)
{
    TDataSet *ds = DataSet();
    const int position = PositionOf(index);
    if (!ds || !ds->Active() || ds->State() != dsBrowse || position < 0 || position == ds->CursorPosition())
        return;
    ds->SetRecNo(position + 1);
}

QModelIndex TJDBTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column < 0 || column >= columnCount())
        return {};
    if (row < 0 || row >= rowCount(parent))
        return {};
    // The children of a record lie side by side in m_childList, so the row is simply added to the
    // parent's start. The row check above keeps this in range.
    const int position = parent.isValid() ? m_childList[size_t(m_childStart[size_t(parent.internalId())] + row)]
                                          : m_roots[size_t(row)];
    return createIndex(row, column, quintptr(position));
}

QModelIndex TJDBTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    const int p = m_parentOf[size_t(child.internalId())];
    // A parent is always given in column 0, because rowCount lets only that column have children.
    return p < 0 ? QModelIndex() : createIndex(m_rowOf[size_t(p)], 0, quintptr(p));
}

int TJDBTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_roots.size());
    const size_t p = size_t(parent.internalId());
    return parent.column() == 0 ? m_childStart[p + 1] - m_childStart[p] : 0;
}

int TJDBTreeModel::columnCount(const QModelIndex &) const { return 1 + int(m_columnNames.size()); }

bool TJDBTreeModel::hasChildren(const QModelIndex &parent) const { return rowCount(parent) > 0; }

// Runs for any record the view paints, so values are read by position and the dataset's cursor
// stays where it is.
QVariant TJDBTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int position = int(index.internalId());
    TDataSet *ds = DataSet();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        const TField *f = columnField(index.column());
        return f ? ds->DisplayTextAt(f, position) : QString();
    }
    case Qt::DecorationRole: {
        if (index.column() != 0)
            return {};
        const TField *f = field(m_iconField);
        if (!f)
            return {};
        const Variant v = ds->FieldValueAt(f, position);
        // The icon field holds a number into m_images, counted from 0; null, empty or out of range
        // means no icon.
        const int i = v.IsNull() || v.IsEmpty() ? -1 : v.ToInt();
        return i >= 0 && i < m_images.size() ? QVariant(m_images.at(i)) : QVariant();
    }
    case Qt::CheckStateRole:
        return m_checkboxes && index.column() == 0 ? QVariant(int(CheckStateAt(position))) : QVariant();
    case Qt::FontRole:
        if (Bold(position)) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::TextAlignmentRole: {
        const TField *f = columnField(index.column());
        // The node text has no alignment of its own; the other columns follow their field.
        if (!f || index.column() == 0)
            return {};
        return int(f->Alignment() == taRightJustify ? Qt::AlignRight | Qt::AlignVCenter
                   : f->Alignment() == taCenter   ? Qt::AlignCenter
                                                  : Qt::AlignLeft | Qt::AlignVCenter);
    }
    default: return {};
    }
}

// Only the check box of column 0 can be changed. It emits no dataChanged itself: the refresh comes
// from the dataset's events through the link.
bool TJDBTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !m_checkboxes || !index.isValid() || index.column() != 0)
        return false;
    const int position = int(index.internalId());
    const bool checked = Qt::CheckState(value.toInt()) == Qt::Checked;
    // Writing the state already shown would post the record for nothing.
    if ((CheckStateAt(position) == Qt::Checked) == checked)
        return false;
    WriteCheckState(position, checked);
    return true;
}

QVariant TJDBTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // An empty or missing title falls back to the field's display label.
    if (section < m_titles.size() && !m_titles.at(section).isEmpty())
        return m_titles.at(section);
    const TField *f = columnField(section);
    return f ? f->DisplayLabel() : QVariant();
}

Qt::ItemFlags TJDBTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Without a check field that can be found, the box is still shown but cannot be clicked.
    if (m_checkboxes && index.column() == 0 && field(m_checkField))
        f |= Qt::ItemIsUserCheckable;
    return f;
}

// --------------------------------------------------------------- TJDBTreeView

TJDBTreeView::TJDBTreeView(QWidget *parent) : QTreeView(parent), m_model(new TJDBTreeModel(this))
{
    setModel(m_model);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    connect(m_model, &TJDBTreeModel::CurrentNodeChanged, this, &TJDBTreeView::followDataSet);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // A lone column fills the width of the view; several can be resized by the user.
        header()->setSectionResizeMode(0, m_model->columnCount() > 1 ? QHeaderView::Interactive : QHeaderView::Stretch);
    });
}

// The model is a child object and is deleted by the base class destructor, after this part of the
// view is gone; by then its signals must not lead here.
TJDBTreeView::~TJDBTreeView() { disconnect(m_model, nullptr, this, nullptr); }

// The positions come in the order of the selection, not of the dataset.
QList<int> TJDBTreeView::SelectedPositions() const
{
    QList<int> list;
    TDataSet *ds = m_model->DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return list;
    for (const QModelIndex &i : selectionModel()->selectedRows())
        list << m_model->PositionOf(i);
    return list;
}

bool TJDBTreeView::CanSearch() { return DataSetHasData(DataSet()); }

// Select all, copy and paste belong to the focused control, so they are claimed only with the
// focus.
bool TJDBTreeView::HandlesDBGUI(TDBGUIType type)
{
    switch (type) {
    case gtEditSelectAll:
    case gtEditCopy:
    case gtEditPaste: return hasFocus();
    case gtExport:
    case gtFilter:
    case gtSortAZ:
    case gtSortZA: return true;
    default: return false;
    }
}

// Has two modes: without execute it only sets the enabled and checked state of the action; with
// execute it does the work and does not look at the action.
void TJDBTreeView::ExecuteDBGUI(QAction *action, TDBGUIType type, bool execute)
{
    TDataSet *ds = DataSet();
    const bool hasRows = DataSetHasData(ds);
    const QString &textField = m_model->ItemField();
    if (!execute) {
        if (!action)
            return;
        switch (type) {
        case gtEditSelectAll:
            action->setEnabled(hasRows && selectionMode() != QAbstractItemView::SingleSelection &&
                               selectionMode() != QAbstractItemView::NoSelection);
            break;
        case gtEditCopy: action->setEnabled(hasFocus() && GetSelectedCount() > 0); break;
        case gtEditPaste: {
            const QMimeData *clip = QApplication::clipboard()->mimeData();
            action->setEnabled(ds && ds->Active() && ds->CanModify() && clip && clip->hasFormat(ClipboardRowsFormat));
            break;
        }
        case gtExport: action->setEnabled(hasRows && DBExportService()); break;
        case gtFilter:
            action->setEnabled(ds && ds->Active());
            action->setChecked(ds && ds->Filtered());
            break;
        case gtSortAZ:
        case gtSortZA: {
            action->setEnabled(hasRows && ds->FindField(textField));
            // At most one of the two sort actions shows as checked, the one that matches the
            // current direction of the node text field.
            int direction = TDBSortAgent::sdNone;
            if (hasRows && ds->FindField(textField))
                direction = TDBSortAgent(ds).GetFieldSortDirection(textField, true);
            action->setChecked(direction == (type == gtSortAZ ? TDBSortAgent::sdAscending : TDBSortAgent::sdDescending));
            break;
        }
        default: action->setEnabled(false); break;
        }
        return;
    }
    switch (type) {
    case gtEditSelectAll: selectAll(); break;
    case gtEditCopy: {
        if (!hasRows)
            break;
        std::vector<int> positions;
        for (int p : SelectedPositions())
            if (p >= 0)
                positions.push_back(p);
        // Rows are copied in the dataset's order, whatever order they were selected in.
        std::sort(positions.begin(), positions.end());
        if (IDBExportService *service = DBExportService()) {
            service->SetDataSet(ds);
            service->CopyRowsToClipboard(positions);
        } else {
            // With no export service the rows go to the clipboard as tab-separated text.
            QApplication::clipboard()->setText(TLocalDBExport::RowsText(ds, positions, QLatin1Char('\t')));
        }
        break;
    }
    case gtEditPaste:
        if (ds && ds->Active() && ds->CanModify())
            RunShowingErrorReport([ds] { PasteRowsFromClipboard(ds); });
        break;
    case gtExport:
        if (IDBExportService *service = DBExportService(); service && hasRows) {
            service->SetDataSet(ds);
            service->SetDataSource(m_model->DataSource());
            service->Run();
        }
        break;
    case gtFilter:
        if (ds && ds->Active()) {
            // Works as a switch. Turning the filter off also clears its text, so turning it on
            // again does not bring the old condition back.
            const bool on = !ds->Filtered();
            ds->SetFiltered(on);
            if (!on)
                ds->SetFilter(QString());
        }
        break;
    case gtSortAZ:
    case gtSortZA:
        // Nodes under one parent stand in the dataset's order: sorting the
        // dataset by the node text sorts every level.
        if (hasRows && ds->FindField(textField))
            TDBSortAgent(ds).SortByFieldList(QStringLiteral("%1=%2").arg(textField).arg(
                type == gtSortAZ ? TDBSortAgent::sdAscending : TDBSortAgent::sdDescending));
        break;
    default: break;
    }
}

void TJDBTreeView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTreeView::currentChanged(current, previous);
    // A column that may not hold the current cell passes it to the nearest
    // one of the node's row, which moves the dataset in turn.
    const QModelIndex focusable =
        focusableIndex(current, previous.isValid() ? previous.column() - current.column() : 0);
    if (focusable.isValid() && focusable != current) {
        // NoUpdate moves only the current cell; the selection stays as it is.
        selectionModel()->setCurrentIndex(focusable, QItemSelectionModel::NoUpdate);
        return;
    }
    // When the view is following the dataset, the dataset already stands on this record and must
    // not be moved again.
    if (!m_following)
        m_model->MoveToNode(current);
}

// With no column rules set the result is invalid, which the callers take as "keep the index you
// have".
QModelIndex TJDBTreeView::focusableIndex(const QModelIndex &index, int step) const
{
    if (!index.isValid() || m_columnAccess.IsEmpty())
        return {};
    return m_columnAccess.FocusableIndex(
        index, step, [this](int c) { return columnFieldName(c); }, [this](int c) { return isColumnHidden(c); });
}

// Refuses columns that the rules close to editing; everything else is left to the base class.
bool TJDBTreeView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (index.isValid() && !m_columnAccess.CanEdit(columnFieldName(index.column())))
        return false;
    return QTreeView::edit(index, trigger, event);
}

QModelIndex TJDBTreeView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex to = QTreeView::moveCursor(cursorAction, modifiers);
    // The step carries the direction of the move: from column 1 to column 2 it is +1, and for a
    // move within one column it is 0.
    const QModelIndex focusable = focusableIndex(to, to.column() - currentIndex().column());
    return focusable.isValid() ? focusable : to;
}

// A current record that is not in the tree leaves the current node where it was.
void TJDBTreeView::followDataSet(const QModelIndex &index)
{
    if (!index.isValid() || index == currentIndex())
        return;
    const QScopedValueRollback<bool> following(m_following, true);
    setCurrentIndex(index);
    scrollTo(index);
}

// -------------------------------------------------------------- TDBTreeViewer

TDBTreeViewer::TDBTreeViewer(QWidget *parent) : QFrame(parent), TV(new TJDBTreeView(this))
{
    setFrameShape(QFrame::StyledPanel);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->addWidget(TV);
    TV->setFrameShape(QFrame::NoFrame);
    TV->setHeaderHidden(false);
    // Records with "-" in the detail field are the top level until another start value is set.
    TV->Model()->SetStartMasterValue(QStringLiteral("-"));
}

void TDBTreeViewer::SetFieldName_Display(const QString &name)
{
    TV->Model()->SetItemField(name);
    // Which column stands first depends on the display field, so the columns are laid out again.
    ColumnsChanged();
}

bool TDBTreeViewer::HeaderVisible() const { return !TV->isHeaderHidden(); }

void TDBTreeViewer::SetHeaderVisible(bool on) { TV->setHeaderHidden(!on); }

void TDBTreeViewer::SetColumns(const QList<TColumn> &columns)
{
    m_columns = columns;
    ColumnsChanged();
}

// Column 0 of the tree is the display field, so its entry is moved to the front of m_columns
// itself and left out of the names. With display field Name, the columns Code, Name, Qty become
// Name, Code, Qty; the names are Code, Qty, and the titles are those of all three.
void TDBTreeViewer::ColumnsChanged()
{
    const QString display = FieldName_Display();
    // The display field's column first.
    for (int i = 1; i < m_columns.size(); ++i)
        if (m_columns.at(i).FieldName.compare(display, Qt::CaseInsensitive) == 0) {
            m_columns.move(i, 0);
            break;
        }
    QStringList names, titles;
    const bool displayFirst =
        !m_columns.isEmpty() && m_columns.first().FieldName.compare(display, Qt::CaseInsensitive) == 0;
    // Titles count from the node column. When no entry describes the display field, an empty title
    // holds its place and the header shows the field's label.
    titles << (displayFirst ? m_columns.first().Title : QString());
    for (int i = displayFirst ? 1 : 0; i < m_columns.size(); ++i) {
        names << m_columns.at(i).FieldName;
        titles << m_columns.at(i).Title;
    }
    // The names go first: SetColumnTitles announces the header up to the column count, which the
    // names decide.
    TV->Model()->SetColumnFieldNames(names);
    TV->Model()->SetColumnTitles(titles);
    // A width given is the least one: a larger font widens the column to
    // what its texts need.
    for (int i = 0; i < m_columns.size(); ++i) {
        // Without an entry for the display field, section 0 has none in m_columns, and every entry
        // stands one section further right.
        const int section = displayFirst ? i : i + 1;
        TV->resizeColumnToContents(section);
        if (m_columns.at(i).Width > TV->header()->sectionSize(section))
            TV->header()->resizeSection(section, m_columns.at(i).Width);
    }
}
