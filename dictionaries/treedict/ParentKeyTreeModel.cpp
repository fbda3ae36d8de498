/*
 * Holds the tree as nodes owned by their parents, with a hash from GUID to node for direct lookup.
 * Reload builds both inside a model reset; Insert, SetText, Move and Remove then find their node
 * in the hash and announce just that change to the views. Each index carries a raw node pointer,
 * so a node keeps its address while it is shown, even when it moves. Edits made in a view come
 * through setData, which updates the node, signals the views and last calls the owner's callback;
 * the other changing methods never call it.
 */
#include "dictionaries/treedict/ParentKeyTreeModel.h"

#include <QSet>

#include <algorithm>

TParentKeyTreeModel::TParentKeyTreeModel(QObject *parent) : QAbstractItemModel(parent) {}

TParentKeyTreeModel::~TParentKeyTreeModel() = default;

void TParentKeyTreeModel::Reload(const std::vector<Row> &rows)
{
    beginResetModel();
    // The hash holds plain pointers into the children, so the two are cleared together.
    m_root.children.clear();
    m_nodes.clear();
    QHash<QString, QString> parents;
    std::vector<std::unique_ptr<Node>> made;
    for (const Row &r : rows) {
        // For a repeated GUID the first row wins.
        if (m_nodes.contains(r.Guid))
            continue;
        auto node = std::make_unique<Node>();
        node->guid = r.Guid;
        node->text = r.Text;
        node->checked = r.Checked;
        m_nodes.insert(r.Guid, node.get());
        parents.insert(r.Guid, r.ParentGuid);
        made.push_back(std::move(node));
    }
    // A row whose parents lead back to itself would hang under nothing shown.
    const auto inCycle = [&](const QString &guid) {
        QSet<QString> seen;
        for (QString p = parents.value(guid); m_nodes.contains(p) && !seen.contains(p); p = parents.value(p)) {
            if (p == guid)
                return true;
            seen.insert(p);
        }
        return false;
    };
    // A second pass, so a row may come before its parent. The nodes are attached in row order,
    // which keeps siblings in the order given.
    for (std::unique_ptr<Node> &node : made) {
        Node *parent = m_flat ? nullptr : m_nodes.value(parents.value(node->guid));
        if (!parent || inCycle(node->guid))
            parent = &m_root;
        node->parent = parent;
        parent->children.push_back(std::move(node));
    }
    endResetModel();
}

void TParentKeyTreeModel::Insert(const Row &row, int position)
{
    if (m_nodes.contains(row.Guid))
        return;
    Node *parent = m_flat ? nullptr : m_nodes.value(row.ParentGuid);
    if (!parent)
        parent = &m_root;
    // With three children, position 10 becomes 3 (the end) and -1 becomes 0.
    const int at = std::clamp(position, 0, int(parent->children.size()));
    beginInsertRows(indexOfNode(parent), at, at);
    auto node = std::make_unique<Node>();
    node->guid = row.Guid;
    node->text = row.Text;
    node->checked = row.Checked;
    node->parent = parent;
    m_nodes.insert(row.Guid, node.get());
    parent->children.insert(parent->children.begin() + at, std::move(node));
    endInsertRows();
}

// Unchanged text signals nothing, so an OnTextEdited handler may pass the same text back here
// without effect.
void TParentKeyTreeModel::SetText(const QString &guid, const QString &text)
{
    Node *node = m_nodes.value(guid);
    if (!node || node->text == text)
        return;
    node->text = text;
    const QModelIndex at = indexOfNode(node);
    emit dataChanged(at, at, {Qt::DisplayRole});
}

// Drops the whole subtree from the hash. It must run while the nodes still live, since erasing the
// top one destroys those below it.
void TParentKeyTreeModel::forget(const Node *node)
{
    m_nodes.remove(node->guid);
    for (const auto &child : node->children)
        forget(child.get());
}

void TParentKeyTreeModel::Remove(const QString &guid)
{
    Node *node = m_nodes.value(guid);
    if (!node)
        return;
    Node *parent = node->parent;
    const int row = rowOf(node);
    beginRemoveRows(indexOfNode(parent), row, row);
    forget(node);
    parent->children.erase(parent->children.begin() + row);
    endRemoveRows();
}

// Climbs from guid's node to the root. An unknown GUID on either side gives false, which lets Move
// take an empty or unknown parent as the top level.
bool TParentKeyTreeModel::IsInSubtree(const QString &guid, const QString &ancestor) const
{
    const Node *top = m_nodes.value(ancestor);
    for (const Node *n = m_nodes.value(guid); n && top; n = n->parent)
        if (n == top)
            return true;
    return false;
}

bool TParentKeyTreeModel::Move(const QString &guid, const QString &newParentGuid, int position)
{
    Node *node = m_nodes.value(guid);
    if (!node || IsInSubtree(newParentGuid, guid))
        return false;
    Node *target = m_flat ? nullptr : m_nodes.value(newParentGuid);
    if (!target)
        target = &m_root;
    Node *source = node->parent;
    const int from = rowOf(node);
    // The position is counted without the moved row, so within one parent the last place is one
    // less than the child count.
    int at = std::clamp(position, 0, int(target->children.size()) - (source == target ? 1 : 0));
    // The destination row counts the moved row still in place (Qt's rule).
    const int destination = source == target && at > from ? at + 1 : at;
    // Qt refuses a move onto the row's own place, so this returns before beginMoveRows; the row is
    // already where it was asked to be.
    if (source == target && (destination == from || destination == from + 1))
        return true;
    beginMoveRows(indexOfNode(source), from, from, indexOfNode(target), destination);
    // Only ownership changes hands: the subtree travels with its node and the hash entries stay
    // valid.
    std::unique_ptr<Node> held = std::move(source->children[from]);
    source->children.erase(source->children.begin() + from);
    held->parent = target;
    target->children.insert(target->children.begin() + at, std::move(held));
    endMoveRows();
    return true;
}

QModelIndex TParentKeyTreeModel::IndexOf(const QString &guid) const
{
    const Node *node = m_nodes.value(guid);
    return node ? indexOfNode(node) : QModelIndex();
}

QModelIndex TParentKeyTreeModel::IndexOrFirst(const QString &guid) const
{
    const QModelIndex at = IndexOf(guid);
    return at.isValid() ? at : index(0, 0);
}

QString TParentKeyTreeModel::GuidOf(const QModelIndex &index) { return index.data(GuidRole).toString(); }

// Can differ from the row's own parent key, as for a flat model or a cycle. An unknown GUID also
// gives an empty string.
QString TParentKeyTreeModel::ShownParentOf(const QString &guid) const
{
    const Node *node = m_nodes.value(guid);
    return node && node->parent != &m_root ? node->parent->guid : QString();
}

TParentKeyTreeModel::Node *TParentKeyTreeModel::nodeOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : const_cast<Node *>(&m_root);
}

// The node must have a parent, so the root may not be passed; indexOfNode sorts it out first. The
// search is linear in the number of siblings.
int TParentKeyTreeModel::rowOf(const Node *node)
{
    const auto &siblings = node->parent->children;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [node](const std::unique_ptr<Node> &n) { return n.get() == node; });
    return int(it - siblings.begin());
}

// The root has no index of its own: it maps to the invalid index, which Qt reads as the top level,
// and nodeOf maps that back.
QModelIndex TParentKeyTreeModel::indexOfNode(const Node *node) const
{
    if (!node || node == &m_root)
        return {};
    return createIndex(rowOf(node), 0, const_cast<Node *>(node));
}

QModelIndex TParentKeyTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    const Node *node = nodeOf(parent);
    if (column != 0 || row < 0 || row >= int(node->children.size()))
        return {};
    return createIndex(row, 0, node->children[row].get());
}

QModelIndex TParentKeyTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    return indexOfNode(nodeOf(child)->parent);
}

int TParentKeyTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    return int(nodeOf(parent)->children.size());
}

int TParentKeyTreeModel::columnCount(const QModelIndex &) const { return 1; }

QVariant TParentKeyTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Node *node = nodeOf(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return node->text;
    case GuidRole: return node->guid;
    case Qt::CheckStateRole:
        if (m_checkable)
            return int(node->checked ? Qt::Checked : Qt::Unchecked);
        // A valid value here would make the views draw a check box.
        return {};
    default: return {};
    }
}

// With order a, x, b, c, where a and b are shown at the top and x is not shown, c gets position 2.
// A GUID missing from the order goes after all its listed siblings.
int TParentKeyTreeModel::PositionInOrder(const QString &guid, const QString &shownParent,
                                         const QStringList &order) const
{
    int position = 0;
    for (const QString &row : order) {
        if (row == guid)
            break;
        if (m_nodes.contains(row) && ShownParentOf(row) == shownParent)
            ++position;
    }
    return position;
}

QModelIndexList TParentKeyTreeModel::AllIndexes() const
{
    QModelIndexList all;
    // A std::function, since the lambda has to call itself.
    const std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0, rows = rowCount(parent); row < rows; ++row) {
            const QModelIndex at = index(row, 0, parent);
            all << at;
            walk(at);
        }
    };
    walk({});
    return all;
}

bool TParentKeyTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    if (role == Qt::EditRole && m_editable) {
        Node *node = nodeOf(index);
        const QString text = value.toString();
        // Confirming an edit without a change succeeds but signals nothing and calls no handler.
        if (node->text == text)
            return true;
        node->text = text;
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        if (OnTextEdited)
            OnTextEdited(node->guid, text);
        return true;
    }
    if (role != Qt::CheckStateRole || !m_checkable)
        return false;
    Node *node = nodeOf(index);
    // Anything other than Qt::Checked, a partial tick included, counts as unticked.
    const bool checked = value.toInt() == Qt::Checked;
    if (node->checked == checked)
        return true;
    node->checked = checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    if (OnCheckChanged)
        OnCheckChanged(node->guid, checked);
    return true;
}

Qt::ItemFlags TParentKeyTreeModel::flags(const QModelIndex &index) const
{
    // The invalid index stands for the empty area of the view, so a drop there is allowed too.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    if (m_checkable)
        f |= Qt::ItemIsUserCheckable;
    if (m_editable)
        f |= Qt::ItemIsEditable;
    return f;
}
