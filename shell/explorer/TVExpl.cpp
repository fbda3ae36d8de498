#include "explorer/TVExpl.h"
#include "explorer/ShellSysImages.h"

#include "core/Logging.h"

#include <QAction>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

TARNIK_LOGGING_CATEGORY(lcExplorer, "tarnik.shell.explorer")

namespace {
constexpr int RowHeight = 20;
constexpr int IconSize = 16;
constexpr int MarginLeft = 3;
constexpr int MarginRight = 2;
constexpr int MarginBottom = 2;
constexpr int TooltipLimit = 80;
}   // namespace

TTreeNodeEx::TTreeNodeEx(QAction *Item) : m_menuItem(Item), m_tag(-1)
{
    bool ok = false;
    const int tag = Item->data().toInt(&ok);
    m_tag = ok ? tag : -1;
    setText(0, Item->text());
    setData(0, Qt::UserRole, m_tag);
    setToolTip(0, TTVExpl::TooltipText(Item->text().remove(u'&')));
}

// Draws the rows: the icon, the text without "&" (elided), underlined under
// the mouse and grey for a disabled entry, and the frame of the open group.
class TTVExplDelegate : public QStyledItemDelegate {
public:
    explicit TTVExplDelegate(TTVExpl *tree) : QStyledItemDelegate(tree), m_tree(tree) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(qMax(RowHeight, option.fontMetrics.height() + 4));
        return size;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        auto *node = static_cast<TTreeNodeEx *>(m_tree->itemFromIndex(index));
        if (!node)
            return;
        painter->save();
        const QRect row = option.rect.adjusted(MarginLeft, 0, -MarginRight, 0);
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(selected ? row.adjusted(0, 0, 0, -MarginBottom) : row,
                          selected ? option.palette.highlight() : option.palette.base());
        QFont font = option.font;
        font.setUnderline(option.state & QStyle::State_MouseOver);
        painter->setFont(font);
        const bool enabled = !node->MenuItem() || node->MenuItem()->isEnabled();
        const QIcon icon = m_tree->GetNodeGraphic(node);
        const QRect iconRect(option.rect.left() + 2, option.rect.top() + (option.rect.height() - IconSize) / 2,
                             IconSize, IconSize);
        icon.paint(painter, iconRect, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
        const QRect textRect(iconRect.right() + 1 + MarginLeft, option.rect.top(),
                             option.rect.right() - MarginRight - iconRect.right() - MarginLeft, option.rect.height());
        QColor pen = selected ? option.palette.highlightedText().color() : option.palette.text().color();
        if (!enabled)
            pen = option.palette.color(QPalette::Disabled, QPalette::Text);
        painter->setPen(pen);
        const QString text = node->text(0).remove(u'&');
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs,
                          QFontMetrics(font).elidedText(text, Qt::ElideRight, textRect.width()));
        if (TTreeNodeEx *framed = m_tree->FramedNode()) {
            const QRect top = m_tree->visualItemRect(framed);
            const QRect bottom = m_tree->visualItemRect(m_tree->FramedLast() ? m_tree->FramedLast() : framed);
            const QRect frame(QPoint(option.rect.left() + MarginLeft, top.top()),
                              QPoint(option.rect.right() - MarginRight, bottom.bottom()));
            if (frame.intersects(option.rect)) {
                painter->setPen(QPen(Qt::gray, 1));
                painter->setClipRect(option.rect);
                painter->drawRect(frame.adjusted(0, 0, -1, -1));
            }
        }
        painter->restore();
    }

private:
    TTVExpl *m_tree;
};

TTVExpl::TTVExpl(QWidget *Parent) : QTreeWidget(Parent)
{
    setObjectName(QStringLiteral("TVExpl"));
    resize(121, 97);
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setIndentation(12);
    setItemsExpandable(true);
    setUniformRowHeights(true);
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new TTVExplDelegate(this));
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        // A selection the user made waits for a click, Enter or the mouse release.
        if (m_executeEnabled && !m_updating)
            m_pending = static_cast<TTreeNodeEx *>(current);
    });
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        m_pending = static_cast<TTreeNodeEx *>(item);
        ExecutePending();
    });
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) { expanded(item); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *item) { collapsed(item); });
}

QString TTVExpl::TooltipText(const QString &NodeText)
{
    return NodeText.size() >= TooltipLimit ? NodeText.left(TooltipLimit - 1) : NodeText;
}

void TTVExpl::SetMenuItem(QMenu *Root)
{
    if (Root == m_root)
        return;
    m_root = Root;
    reload();
}

void TTVExpl::reload()
{
    {
        QScopedValueRollback<bool> updating(m_updating, true);
        m_framed = m_framedLast = nullptr;
        m_pending = nullptr;
        setUpdatesEnabled(false);
        clear();
        if (m_root)
            addChildren(m_root, invisibleRootItem());
        setUpdatesEnabled(true);
    }
    viewport()->update();
}

void TTVExpl::addChildren(QMenu *Menu, QTreeWidgetItem *Parent)
{
    for (QAction *item : Menu->actions()) {
        if (item->isSeparator() || !item->isVisible())
            continue;
        auto *node = new TTreeNodeEx(item);
        Parent->addChild(node);
        if (QMenu *sub = item->menu())
            addChildren(sub, node);
    }
}

void TTVExpl::Rebuild()
{
    if (!m_root)
        return;
    QScopedValueRollback<bool> rebuilding(m_rebuilding, true);
    try {
        const TTreeNodeEx *selected = SelectedNode();
        const int tag = selected ? selected->Tag() : -1;
        QMenu *root = m_root;
        m_root = nullptr;
        SetMenuItem(root);
        if (TTreeNodeEx *node = selected ? FindNodeByTag(tag) : nullptr)
            SelectNode(node, false);
    } catch (const std::exception &e) {
        qCWarning(lcExplorer) << "Odbudowa drzewa:" << e.what();
    }
}

TTreeNodeEx *TTVExpl::FindNodeByTag(int Tag) const
{
    for (QTreeWidgetItemIterator it(const_cast<TTVExpl *>(this)); *it; ++it)
        if (static_cast<TTreeNodeEx *>(*it)->Tag() == Tag)
            return static_cast<TTreeNodeEx *>(*it);
    return nullptr;
}

void TTVExpl::SelectNodeByTag(int Tag, bool Execute)
{
    if (TTreeNodeEx *node = FindNodeByTag(Tag))
        SelectNode(node, Execute);
}

void TTVExpl::SelectNode(TTreeNodeEx *Node, bool Execute)
{
    {
        QScopedValueRollback<bool> quiet(m_executeEnabled, false);
        setCurrentItem(Node);
    }
    if (Execute && !m_rebuilding && Node && Node->MenuItem())
        Node->MenuItem()->trigger();
}

TTreeNodeEx *TTVExpl::SelectedNode() const { return static_cast<TTreeNodeEx *>(currentItem()); }

void TTVExpl::ExecutePending()
{
    TTreeNodeEx *node = std::exchange(m_pending, nullptr);
    if (!node || !m_executeEnabled || m_rebuilding)
        return;
    if (QAction *item = node->MenuItem())
        item->trigger();
}

void TTVExpl::keyPressEvent(QKeyEvent *Event)
{
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        m_pending = SelectedNode();
        ExecutePending();
        Event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(Event);
}

void TTVExpl::mouseReleaseEvent(QMouseEvent *Event)
{
    QTreeWidget::mouseReleaseEvent(Event);
    ExecutePending();
}

bool TTVExpl::viewportEvent(QEvent *Event)
{
    if (Event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(Event);
        QTreeWidgetItem *node = itemAt(help->pos());
        if (!node || node->text(0).isEmpty()) {
            QToolTip::hideText();
            Event->ignore();
            return true;
        }
    }
    return QTreeWidget::viewportEvent(Event);
}

void TTVExpl::collapseAll(QTreeWidgetItem *Item)
{
    for (int i = 0; i < Item->childCount(); ++i)
        collapseAll(Item->child(i));
    Item->setExpanded(false);
}

void TTVExpl::expanded(QTreeWidgetItem *Item)
{
    if (AutoExpand && !m_inCollapse) {
        QScopedValueRollback<bool> inCollapse(m_inCollapse, true);
        QTreeWidgetItem *parent = Item->parent() ? Item->parent() : invisibleRootItem();
        for (int i = 0; i < parent->childCount(); ++i)
            if (QTreeWidgetItem *sibling = parent->child(i); sibling != Item && sibling->isExpanded())
                collapseAll(sibling);
    }
    setFramed(static_cast<TTreeNodeEx *>(Item));
}

void TTVExpl::collapsed(QTreeWidgetItem *Item)
{
    if (!m_inCollapse) {
        QScopedValueRollback<bool> inCollapse(m_inCollapse, true);
        for (int i = 0; i < Item->childCount(); ++i)
            collapseAll(Item->child(i));
    }
    setFramed(static_cast<TTreeNodeEx *>(Item->parent()));
}

void TTVExpl::setFramed(TTreeNodeEx *Node)
{
    if (m_updating || Node == m_framed)
        return;
    m_framed = Node;
    m_framedLast = Node && Node->childCount() > 0 ? static_cast<TTreeNodeEx *>(Node->child(Node->childCount() - 1))
                                                  : Node;
    viewport()->update();
}

QIcon TTVExpl::GetNodeGraphic(TTreeNodeEx *Node) const
{
    QIcon icon;
    if (OnGetGraphic && OnGetGraphic(const_cast<TTVExpl *>(this), Node, icon) && !icon.isNull())
        return icon;
    if (QAction *item = Node->MenuItem(); item && !item->icon().isNull())
        return item->icon();
    if (Node->childCount() == 0)
        return ShellImges().Lookup(TShellImges::KeyLeaf);
    return ShellImges().Lookup(Node->isExpanded() ? TShellImges::KeyOpenFolder : TShellImges::KeyClosedFolder);
}
