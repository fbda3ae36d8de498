/*
 * Shows the ERP places as a tree with search by typing and lets the user rehang nodes by dragging.
 * A press remembers the node, a long enough move starts a drag carrying its GUID, and the drop
 * passes that and the target's GUID to MoveNode, which writes the new parent to the dataset.
 * ErpSubtree supplies the keys that may not become the parent. The surrounding frame holds the
 * tree and a map of division names, which a column delegate reads when it draws.
 */
#include "dictionaries/erp/windows/FRErp_Area_Nodes.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ErrorReporting.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

const QString KeyField = QStringLiteral("GUID");
const QString ParentField = QStringLiteral("ParentGUID");
const QString TopParent = QStringLiteral("ALL");
// Column 0 is the item field. These two numbers must follow the order of the names given to
// SetColumnFieldNames.
constexpr int SymbolColumn = 1;
constexpr int DivisionColumn = 2;

// Shows a division's name for the GUID a node holds.
class TDivisionNameDelegate : public QStyledItemDelegate {
public:
    // Keeps a reference to the caller's map, not a copy, so names replaced later show without a
    // new delegate.
    TDivisionNameDelegate(const QHash<QString, QString> &names, QObject *parent)
        : QStyledItemDelegate(parent), m_names(names)
    {
    }
    QString displayText(const QVariant &value, const QLocale &) const override
    {
        const QString key = value.toString();
        // A GUID without a known name is shown as it is.
        return m_names.value(key, key);
    }

private:
    const QHash<QString, QString> &m_names;
};

// Depth first, in the order the tree shows the nodes.
QModelIndex findInTree(const QAbstractItemModel *model, const QModelIndex &parent, const QString &text)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex node = model->index(row, 0, parent);
        // A node is tested before its descendants: if A1 has the child A10 and the sibling A2, the
        // text "A" finds A1 and "A10" finds the child.
        if (model->index(row, SymbolColumn, parent).data().toString().startsWith(text, Qt::CaseInsensitive))
            return node;
        if (const QModelIndex below = findInTree(model, node, text); below.isValid())
            return below;
    }
    return {};
}

}   // namespace

QSet<QString> ErpSubtree(TDataSet *ds, const QString &Root)
{
    QSet<QString> keys{Root};
    TField *key = ds ? ds->FindField(KeyField) : nullptr;
    TField *parent = ds ? ds->FindField(ParentField) : nullptr;
    if (!key || !parent || Root.isEmpty())
        return keys;
    // Rows may come in any order, so the passes repeat until one adds nothing. With root A and the
    // rows C (parent B), B (parent A), the first pass adds B, the second adds C and the third ends
    // the loop. Keys are added once, so a cycle of parents ends too.
    for (bool grew = true; grew;) {
        grew = false;
        for (int row = 0; row < ds->RecordCount(); ++row)
            if (keys.contains(ds->FieldValueAt(parent, row).ToString()) &&
                !keys.contains(ds->FieldValueAt(key, row).ToString())) {
                keys.insert(ds->FieldValueAt(key, row).ToString());
                grew = true;
            }
    }
    return keys;
}

// ------------------------------------------------------------ TErpNodesTreeView

TErpNodesTreeView::TErpNodesTreeView(QWidget *parent) : TJDBTreeView(parent), m_lastKey(std::make_unique<QElapsedTimer>())
{
    setObjectName(QStringLiteral("TreeList"));
    // Drops reach a scroll area through its viewport, so both widgets accept them.
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
    TJDBTreeModel *model = Model();
    model->SetMasterField(KeyField);
    model->SetDetailField(ParentField);
    // Records whose ParentGUID holds this value form the top level of the tree.
    model->SetStartMasterValue(TopParent);
    model->SetItemField(QStringLiteral("Nazwa"));
    model->SetColumnFieldNames({QStringLiteral("Symbol"), QStringLiteral("Dzial")});
    model->SetColumnTitles({QStringLiteral("Nazwa"), QStringLiteral("Symbol"), QStringLiteral("Dział")});
    setHeaderHidden(false);
}

// Defined here because the unique_ptr needs the complete QElapsedTimer type, which the header only
// declares.
TErpNodesTreeView::~TErpNodesTreeView() = default;

QString TErpNodesTreeView::KeyOf(const QModelIndex &index) const
{
    TDataSet *ds = DataSet();
    const int position = Model()->PositionOf(index);
    TField *key = ds && ds->Active() ? ds->FindField(KeyField) : nullptr;
    return key && position >= 0 ? ds->FieldValueAt(key, position).ToString() : QString();
}

bool TErpNodesTreeView::CanMove(const QString &Source, const QString &Target) const
{
    TDataSet *ds = DataSet();
    if (!ds || !ds->Active() || ds->State() != dsBrowse || Source.isEmpty() || Target.isEmpty())
        return false;
    // The subtree includes Source itself, so this one test refuses both the node and its
    // descendants as targets.
    return !ErpSubtree(ds, Source).contains(Target);
}

bool TErpNodesTreeView::MoveNode(const QString &Source, const QString &Target)
{
    TDataSet *ds = DataSet();
    // Locate makes Source the current record, and it stays current when the move is refused below.
    if (!CanMove(Source, Target) || !ds->Locate(KeyField, Variant(Source)))
        return false;
    // A node dropped on its present parent is left alone, without a post or a signal.
    if (ds->FieldByName(ParentField)->AsString() == Target)
        return false;
    bool moved = false;
    RunShowingErrorReport([&] {
        ds->Edit();
        ds->FieldByName(ParentField)->SetAsString(Target);
        ds->Post();
        // Reached after Post has returned, so a failure in any step above leaves the flag false.
        moved = true;
    });
    if (!moved) {
        // A failed Post can leave the record in edit state, and CanMove would then refuse every
        // later move.
        if (ds->State() != dsBrowse)
            ds->Cancel();
        return false;
    }
    // The node keeps the focus where it now hangs.
    const QModelIndex at = Model()->IndexOfPosition(ds->CursorPosition());
    if (at.isValid()) {
        setCurrentIndex(at);
        scrollTo(at);
    }
    emit NodeMoved(Source);
    return true;
}

bool TErpNodesTreeView::FindSymbol(const QString &Text)
{
    // Any symbol starts with an empty text, so without this test the first node would be chosen.
    if (Text.isEmpty())
        return false;
    const QModelIndex found = findInTree(Model(), QModelIndex(), Text);
    if (!found.isValid())
        return false;
    setCurrentIndex(found);
    scrollTo(found);
    return true;
}

void TErpNodesTreeView::keyboardSearch(const QString &search)
{
    if (search.isEmpty())
        return;
    // The timer is invalid until the first key, which therefore starts with a clear text.
    if (!m_lastKey->isValid() || m_lastKey->elapsed() > QApplication::keyboardInputInterval())
        m_search.clear();
    m_lastKey->start();
    // If "A" and then "B" are typed quickly, "AB" is searched first; if no symbol starts so, "B"
    // is searched alone and becomes the text that later letters extend.
    m_search += search;
    // A letter that continues no symbol starts a search of its own.
    if (!FindSymbol(m_search) && m_search != search) {
        m_search = search;
        FindSymbol(m_search);
    }
}

void TErpNodesTreeView::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::ControlModifier && (event->key() == Qt::Key_Right || event->key() == Qt::Key_Left)) {
        const QModelIndex current = currentIndex();
        // The children hang on column 0, while the current index may lie in another column.
        if (current.isValid() && Model()->hasChildren(current.siblingAtColumn(0))) {
            if (event->key() == Qt::Key_Right)
                expand(current.siblingAtColumn(0));
            else
                collapse(current.siblingAtColumn(0));
        }
        // The key is consumed on a leaf too, so the base class does not act on it.
        event->accept();
        return;
    }
    TJDBTreeView::keyPressEvent(event);
}

void TErpNodesTreeView::mousePressEvent(QMouseEvent *event)
{
    m_pressPos = event->position().toPoint();
    // A persistent index follows its node when the model changes between press and move.
    m_pressed = indexAt(m_pressPos);
    TJDBTreeView::mousePressEvent(event);
}

void TErpNodesTreeView::mouseMoveEvent(QMouseEvent *event)
{
    TDataSet *ds = DataSet();
    if (!(event->buttons() & Qt::LeftButton) || !m_pressed.isValid() || !ds || ds->State() != dsBrowse ||
        (event->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance()) {
        TJDBTreeView::mouseMoveEvent(event);
        return;
    }
    const QString key = KeyOf(m_pressed);
    // Cleared before the drag starts, so one press begins at most one drag.
    m_pressed = QPersistentModelIndex();
    if (key.isEmpty())
        return;
    // The drag object takes ownership of the mime data.
    auto *mime = new QMimeData;
    mime->setData(NodeMimeType, key.toUtf8());
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
}

QString TErpNodesTreeView::draggedKey(const QMimeData *mime) const
{
    return mime && mime->hasFormat(NodeMimeType) ? QString::fromUtf8(mime->data(NodeMimeType)) : QString();
}

void TErpNodesTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    // Entry depends on the data carried alone; the target under the pointer is judged in
    // dragMoveEvent.
    if (draggedKey(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void TErpNodesTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    // Over empty space the key is empty and CanMove refuses, so dragging cannot bring a node to
    // the top level.
    const QString target = KeyOf(indexAt(event->position().toPoint()));
    if (CanMove(draggedKey(event->mimeData()), target))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TErpNodesTreeView::dropEvent(QDropEvent *event)
{
    const QString target = KeyOf(indexAt(event->position().toPoint()));
    // MoveNode repeats the check of CanMove, so the drop does not rely on the last drag move.
    if (MoveNode(draggedKey(event->mimeData()), target))
        event->acceptProposedAction();
    else
        event->ignore();
}

// ------------------------------------------------------------ TFRErp_Area_Nodes

TFRErp_Area_Nodes::TFRErp_Area_Nodes(QWidget *parent) : QFrame(parent), TreeList(new TErpNodesTreeView(this))
{
    setObjectName(QStringLiteral("FRErp_Area_Nodes"));
    setFrameShape(QFrame::StyledPanel);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->addWidget(TreeList);
    TreeList->setFrameShape(QFrame::NoFrame);
    // The delegate refers to m_divisions itself, which SetDivisions later fills.
    TreeList->setItemDelegateForColumn(DivisionColumn, new TDivisionNameDelegate(m_divisions, TreeList));
    // The name and the symbol take what their texts need at any font; the
    // division fills the rest.
    connect(TreeList->Model(), &QAbstractItemModel::modelReset, this, [this] {
        // The header accepts resize modes just for sections it has, hence the test against the
        // column count.
        for (int c = 0; c < DivisionColumn && c < TreeList->Model()->columnCount(); ++c)
            TreeList->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    });
}

void TFRErp_Area_Nodes::SetDataSource(TDataSource *source) { TreeList->SetDataSource(source); }

void TFRErp_Area_Nodes::SetDivisions(const QHash<QString, QString> &Names)
{
    m_divisions = Names;
    // The model does not change with the names, so the repaint must be asked for.
    TreeList->viewport()->update();
}

void TFRErp_Area_Nodes::SetDivisionColumnVisible(bool visible) { TreeList->setColumnHidden(DivisionColumn, !visible); }
