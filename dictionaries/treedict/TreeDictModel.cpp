#include "dictionaries/treedict/TreeDictModel.h"

#include "dictionaries/treedict/TreeDictShells.h"

#include <algorithm>

struct TTreeDictModel::Node {
    QString Name;
    Node *Parent = nullptr;
    // A path of the shell's rows; false for an ancestor shown only for them.
    bool Stored = false;
    std::vector<std::unique_ptr<Node>> Children;

    // Siblings are in the order of their names and no two share one, so a
    // node finds its row by its name.
    [[nodiscard]] int Row() const { return Parent->Position(Name); }
    // Where a child of the name stands among the children, which are in
    // the order of their names.
    [[nodiscard]] int Position(const QString &name) const
    {
        const auto at = std::lower_bound(Children.begin(), Children.end(), name,
                                         [](const std::unique_ptr<Node> &n, const QString &v) { return n->Name < v; });
        return int(at - Children.begin());
    }
    [[nodiscard]] Node *Child(const QString &name) const
    {
        const int at = Position(name);
        return at < int(Children.size()) && Children[size_t(at)]->Name == name ? Children[size_t(at)].get() : nullptr;
    }
    [[nodiscard]] int Count() const
    {
        int count = 1;
        for (const auto &c : Children)
            count += c->Count();
        return count;
    }
};

TTreeDictModel::TTreeDictModel(QObject *parent) : QAbstractItemModel(parent), m_root(std::make_unique<Node>()) {}

TTreeDictModel::~TTreeDictModel() = default;

void TTreeDictModel::Reload(const QStringList &paths)
{
    beginResetModel();
    m_root = std::make_unique<Node>();
    m_count = 0;
    // Sorted paths put every parent before its children and siblings in the
    // order of their names, so each node is appended where it belongs.
    for (const QString &path : TreeDictWithAncestors(paths))
        ensure(path);
    for (const QString &path : paths)
        if (Node *node = find(path))
            node->Stored = true;
    endResetModel();
}

TTreeDictModel::Node *TTreeDictModel::ensure(const QString &path)
{
    if (path.isEmpty())
        return m_root.get();
    Node *parent = ensure(TreeDictParentPath(path));
    const QString name = TreeDictNodeName(path);
    if (Node *existing = parent->Child(name))
        return existing;
    auto node = std::make_unique<Node>();
    node->Name = name;
    node->Parent = parent;
    Node *made = node.get();
    parent->Children.insert(parent->Children.begin() + parent->Position(name), std::move(node));
    ++m_count;
    return made;
}

TTreeDictModel::Node *TTreeDictModel::find(const QString &path) const
{
    if (path.isEmpty())
        return nullptr;
    Node *node = m_root.get();
    for (const QString &name : path.split(TreeDictSeparator)) {
        node = node->Child(name);
        if (!node)
            return nullptr;
    }
    return node;
}

void TTreeDictModel::InsertPath(const QString &path) { insertNode(path, true); }

TTreeDictModel::Node *TTreeDictModel::insertNode(const QString &path, bool stored)
{
    if (path.isEmpty())
        return m_root.get();
    if (Node *shown = find(path)) {
        shown->Stored = shown->Stored || stored;
        return shown;
    }
    Node *parent = insertNode(TreeDictParentPath(path), false);
    const QString name = TreeDictNodeName(path);
    const int row = parent->Position(name);
    beginInsertRows(indexOf(parent), row, row);
    auto node = std::make_unique<Node>();
    node->Name = name;
    node->Parent = parent;
    node->Stored = stored;
    Node *made = node.get();
    parent->Children.insert(parent->Children.begin() + row, std::move(node));
    ++m_count;
    endInsertRows();
    return made;
}

void TTreeDictModel::RenamePath(const QString &oldPath, const QString &newPath, const QStringList &paths)
{
    Node *node = find(oldPath);
    const QString name = TreeDictNodeName(newPath);
    if (!node || oldPath == newPath)
        return;
    Node *parent = node->Parent;
    if (TreeDictParentPath(oldPath) != TreeDictParentPath(newPath) || parent->Child(name)) {
        // Another parent, or a sibling of that name already shown (an
        // ancestor of stored rows only): the two subtrees join.
        Reload(paths);
        return;
    }
    // The node leaves its row and takes the one its new name sorts to; the
    // view is told of a move only when that row is another.
    const int from = node->Row();
    const int before = parent->Position(name);
    const bool moves = before != from && before != from + 1;
    const QModelIndex parentIndex = indexOf(parent);
    if (moves)
        beginMoveRows(parentIndex, from, from, parentIndex, before);
    auto owned = std::move(parent->Children[size_t(from)]);
    parent->Children.erase(parent->Children.begin() + from);
    owned->Name = name;
    const int to = before > from ? before - 1 : before;
    parent->Children.insert(parent->Children.begin() + to, std::move(owned));
    if (moves)
        endMoveRows();
    const QModelIndex at = indexOf(node);
    emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole, Qt::ToolTipRole, PathRole});
    notifySubtreePaths(node);
}

void TTreeDictModel::notifySubtreePaths(Node *node)
{
    // The nodes below keep their names; only their whole paths change.
    if (node->Children.empty())
        return;
    const QModelIndex first = indexOf(node->Children.front().get());
    emit dataChanged(first, first.siblingAtRow(int(node->Children.size()) - 1), {Qt::ToolTipRole, PathRole});
    for (const auto &child : node->Children)
        notifySubtreePaths(child.get());
}

void TTreeDictModel::RemovePath(const QString &path)
{
    Node *node = find(path);
    // An ancestor shown only for the rows below it goes with the last of them.
    while (node) {
        Node *parent = node->Parent;
        const int row = node->Row();
        beginRemoveRows(indexOf(parent), row, row);
        m_count -= node->Count();
        parent->Children.erase(parent->Children.begin() + row);
        endRemoveRows();
        node = parent != m_root.get() && !parent->Stored && parent->Children.empty() ? parent : nullptr;
    }
}

QModelIndex TTreeDictModel::IndexOfPath(const QString &path) const
{
    const Node *node = find(path);
    return node ? indexOf(node) : QModelIndex();
}

QString TTreeDictModel::PathOf(const QModelIndex &index) { return index.data(PathRole).toString(); }

TTreeDictModel::Node *TTreeDictModel::nodeOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : m_root.get();
}

QModelIndex TTreeDictModel::indexOf(const Node *node) const
{
    if (!node || node == m_root.get())
        return QModelIndex();
    return createIndex(node->Row(), 0, const_cast<Node *>(node));
}

QModelIndex TTreeDictModel::index(int row, int column, const QModelIndex &parent) const
{
    const Node *node = nodeOf(parent);
    if (column != 0 || row < 0 || row >= int(node->Children.size()))
        return QModelIndex();
    return createIndex(row, 0, node->Children[size_t(row)].get());
}

QModelIndex TTreeDictModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return QModelIndex();
    return indexOf(nodeOf(child)->Parent);
}

int TTreeDictModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    return int(nodeOf(parent)->Children.size());
}

int TTreeDictModel::columnCount(const QModelIndex &) const { return 1; }

QVariant TTreeDictModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Node *node = nodeOf(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return node->Name;
    case Qt::ToolTipRole:
    case PathRole: {
        QStringList names;
        for (const Node *n = node; n && n != m_root.get(); n = n->Parent)
            names.prepend(n->Name);
        return names.join(TreeDictSeparator);
    }
    default:
        return {};
    }
}
