/*
 * Draws the rows of a dataset as a tree of boxes in a graphics scene and keeps the selected box
 * and the current row in step. Notices from the data link either queue a full rebuild or just move
 * the selection. A rebuild reads the rows into nodes, links them by key, sorts siblings and places
 * them recursively, filling m_items and m_info. The flag m_selecting marks selection and cursor
 * moves made by this code, so that the notices of scene and dataset do not answer each other in a
 * loop.
 */
#include "controls/DBOrgChart.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"

#include <QApplication>
#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainterPath>
#include <QScopedValueRollback>
#include <QSet>
#include <QTextDocument>
#include <QTextOption>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {
constexpr qreal ColumnGap = 40, RowGap = 12, Padding = 6;
// The data slot of a shape that holds its node's key; lines and labels carry none, so they read
// back as an empty key.
constexpr int KeyRole = 0;
}   // namespace

class TDBOrgChart::Link : public TDataLink {
public:
    explicit Link(TDBOrgChart *chart) : m_chart(chart) {}

protected:
    void ActiveChanged() override { m_chart->scheduleRebuild(); }
    void DataSetChanged() override { m_chart->scheduleRebuild(); }
    void DataSetScrolled(int) override { m_chart->selectCurrent(); }
    void RecordChanged(TField *field) override
    {
        // A named field means a changed value, which may alter a text, a parent or the order; no
        // field means the record as a whole, where the selection just follows the cursor.
        if (field)
            m_chart->scheduleRebuild();
        else
            m_chart->selectCurrent();
    }

private:
    TDBOrgChart *m_chart;
};

TDBOrgChart::TDBOrgChart(QWidget *parent)
    : QGraphicsView(parent), m_link(std::make_unique<Link>(this)), m_scene(new QGraphicsScene(this))
{
    setObjectName(QStringLiteral("FDBChart1"));
    setScene(m_scene);
    setRenderHint(QPainter::Antialiasing);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setFocusPolicy(Qt::StrongFocus);
    // Only a selection made by the user moves the dataset; one made under m_selecting comes from
    // this class.
    connect(m_scene, &QGraphicsScene::selectionChanged, this, [this] {
        if (!m_selecting)
            locate(SelectedKey());
    });
}

TDBOrgChart::~TDBOrgChart()
{
    // The scene, a child, goes after this chart has stopped being one: its
    // items' removal must not reach the chart's selection handler then.
    m_scene->disconnect(this);
    m_link->SetDataSource(nullptr);
}

void TDBOrgChart::SetDataSource(TDataSource *Source)
{
    m_link->SetDataSource(Source);
    scheduleRebuild();
}

TDataSet *TDBOrgChart::dataSet() const
{
    TDataSet *ds = m_link->DataSet();
    return ds && ds->Active() ? ds : nullptr;
}

// Many notices in one pass of the event loop give one rebuild: the flag swallows the rest until
// the queued call runs. The timer is tied to this chart, so the call is dropped if the chart goes
// first.
void TDBOrgChart::scheduleRebuild()
{
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QTimer::singleShot(0, this, [this] { Rebuild(); });
}

void TDBOrgChart::Rebuild()
{
    m_rebuildPending = false;
    const QScopedValueRollback guard(m_selecting, true);
    m_scene->clear();
    // The scene owned the items and has just deleted them, so the pointers must go too.
    m_items.clear();
    m_info.clear();
    TDataSet *ds = dataSet();
    if (!ds)
        return;
    // Without the key or parent column there is no tree and the chart stays empty; text and order
    // may be missing.
    TField *key = ds->FindField(KeyField);
    TField *parent = ds->FindField(ParentField);
    TField *text = ds->FindField(TextField);
    TField *order = ds->FindField(OrderField);
    if (!key || !parent)
        return;

    struct Node {
        QString Key, Parent, Text, Order;
        QList<int> Children;
        qreal Y = 0;
        int Depth = 0;
    };
    QList<Node> nodes;
    QHash<QString, int> byKey;
    const int rows = ds->RecordCount();
    for (int row = 0; row < rows; ++row) {
        Node n;
        n.Key = ds->FieldValueAt(key, row).ToString();
        n.Parent = ds->FieldValueAt(parent, row).ToString();
        n.Text = NodeText ? NodeText(ds, row) : (text ? ds->FieldValueAt(text, row).ToString() : n.Key);
        n.Order = order ? ds->FieldValueAt(order, row).ToString() : QString();
        // Rows without a key are left out, and of rows with the same key the first wins.
        if (n.Key.isEmpty() || byKey.contains(n.Key))
            continue;
        byKey.insert(n.Key, int(nodes.size()));
        nodes.append(n);
    }
    QList<int> roots;
    for (int i = 0; i < nodes.size(); ++i) {
        const auto p = byKey.constFind(nodes[i].Parent);
        // A row that names itself as parent would never be reached from above, so it becomes a
        // root, like one whose parent is not among the rows.
        if (p == byKey.cend() || *p == i)
            roots.append(i);
        else
            nodes[*p].Children.append(i);
    }
    const auto byOrder = [&nodes](int a, int b) {
        return QString::localeAwareCompare(nodes[a].Order, nodes[b].Order) < 0;
    };
    std::sort(roots.begin(), roots.end(), byOrder);
    for (Node &n : nodes)
        std::sort(n.Children.begin(), n.Children.end(), byOrder);

    QFont normal = font();
    QFont bold = normal;
    bold.setBold(true);
    const QColor infoBackground = QApplication::palette().color(QPalette::ToolTipBase);
    const QPen line(QColor(Qt::gray));

    // Leaves are stacked top-down; a parent stands level with the middle of
    // its children. A node visited twice (a cycle in the data) is skipped.
    qreal nextY = 0;
    QHash<int, QGraphicsTextItem *> labels;
    QSet<int> placed;
    // Places the children before their parent, since its Y follows from theirs. Two leaves 30 high
    // get Y 15 and 57 (the second starts at 30 + 12 = 42), their parent gets 36, and nextY ends at
    // 84.
    std::function<void(int, int)> place = [&](int i, int depth) {
        if (placed.contains(i))
            return;
        placed.insert(i);
        Node &n = nodes[i];
        n.Depth = depth;
        const bool top = depth == 0;
        auto *label = new QGraphicsTextItem(n.Text);
        label->setFont(top ? bold : normal);
        label->setTextWidth(NodeWidth - 2 * Padding);
        QTextOption wrap = label->document()->defaultTextOption();
        wrap.setAlignment(Qt::AlignCenter);
        wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        label->document()->setDefaultTextOption(wrap);
        labels.insert(i, label);
        const qreal height = std::max<qreal>(top ? TopHeight : 0, label->boundingRect().height() + 2 * Padding);
        QList<int> children;
        for (int c : n.Children)
            if (!placed.contains(c))
                children.append(c);
        if (children.isEmpty()) {
            n.Y = nextY + height / 2;
            nextY += height + RowGap;
        } else {
            for (int c : children)
                place(c, depth + 1);
            n.Y = (nodes[children.first()].Y + nodes[children.last()].Y) / 2;
            // A parent taller than its children's stack pushes the next box down: a top node 60
            // high at Y 15 ends at 45, so nextY becomes 57 instead of 42.
            nextY = std::max(nextY, n.Y + height / 2 + RowGap);
        }
        const qreal x = depth * (NodeWidth + ColumnGap);
        const QRectF box(x, n.Y - height / 2, top ? std::max<qreal>(TopWidth, NodeWidth) : NodeWidth, height);
        TNodeInfo info;
        info.Text = n.Text;
        info.Bold = top;
        info.Box = box;
        QAbstractGraphicsShapeItem *shape;
        if (top) {
            shape = new QGraphicsEllipseItem(box);
            shape->setBrush(infoBackground);
            info.Shape = QStringLiteral("ellipse");
        } else if (n.Children.isEmpty()) {
            shape = new QGraphicsRectItem(box);
            shape->setBrush(LeafColor);
            info.Shape = QStringLiteral("rectangle");
        } else {
            QPainterPath path;
            path.addRoundedRect(box, 8, 8);
            shape = new QGraphicsPathItem(path);
            shape->setBrush(infoBackground);
            info.Shape = QStringLiteral("rounded");
        }
        shape->setPen(QPen(Qt::darkGray));
        shape->setFlag(QGraphicsItem::ItemIsSelectable);
        shape->setData(KeyRole, n.Key);
        shape->setToolTip(n.Text);
        m_scene->addItem(shape);
        // The shape now owns the label. As the shape itself sits at the scene's origin, the
        // label's position is in scene coordinates.
        label->setParentItem(shape);
        label->setPos(box.left() + Padding, n.Y - label->boundingRect().height() / 2);
        m_items.insert(n.Key, shape);
        m_info.insert(n.Key, info);
        // Drawn after the children, whose boxes are known only now. From a top node the line
        // leaves at x 128, bends at 148 and meets the child's box at 168.
        for (int c : children) {
            const Node &child = nodes[c];
            const QRectF childBox = m_info.value(child.Key).Box;
            QPainterPath path(QPointF(box.right(), n.Y));
            const qreal middle = box.right() + ColumnGap / 2;
            path.lineTo(middle, n.Y);
            path.lineTo(middle, child.Y);
            path.lineTo(childBox.left(), child.Y);
            m_scene->addPath(path, line)->setZValue(-1);
        }
    };
    for (int r : roots)
        place(r, 0);
    m_scene->setSceneRect(m_scene->itemsBoundingRect().adjusted(-10, -10, 10, 10));
    // selectCurrent does nothing while the flag is set, so it is lowered before the guard ends.
    m_selecting = false;
    selectCurrent();
}

QString TDBOrgChart::SelectedKey() const
{
    const auto selected = m_scene->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->data(KeyRole).toString();
}

void TDBOrgChart::selectCurrent()
{
    TDataSet *ds = dataSet();
    TField *key = ds ? ds->FindField(KeyField) : nullptr;
    // While locate runs, the clicked node is already selected, so the scroll it causes is ignored
    // here.
    if (!key || m_selecting)
        return;
    const QScopedValueRollback guard(m_selecting, true);
    m_scene->clearSelection();
    if (QGraphicsItem *item = m_items.value(key->AsString())) {
        item->setSelected(true);
        ensureVisible(item);
    }
}

void TDBOrgChart::locate(const QString &Key)
{
    TDataSet *ds = dataSet();
    // The cursor moves only in browse state, so a click leaves a record being edited alone.
    if (ds && !Key.isEmpty() && ds->State() == dsBrowse) {
        const QScopedValueRollback guard(m_selecting, true);
        ds->Locate(KeyField, Variant(Key));
    }
}

void TDBOrgChart::mouseDoubleClickEvent(QMouseEvent *event)
{
    QGraphicsView::mouseDoubleClickEvent(event);
    QGraphicsItem *item = itemAt(event->pos());
    // The click may land on the label; its topmost parent is the shape that carries the key.
    while (item && item->parentItem())
        item = item->parentItem();
    const QString key = item ? item->data(KeyRole).toString() : QString();
    if (!key.isEmpty() && OnNodeActivated) {
        locate(key);
        OnNodeActivated(key);
    }
}

void TDBOrgChart::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !SelectedKey().isEmpty() &&
        OnNodeActivated) {
        OnNodeActivated(SelectedKey());
        return;
    }
    QGraphicsView::keyPressEvent(event);
}
