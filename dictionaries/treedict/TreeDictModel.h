#pragma once
// TTreeDictModel: the nodes of a tree dictionary for a view. It is read from
// the shell's paths once (with every missing ancestor shown, siblings in the
// order of their names) and then follows each change by itself: an inserted
// path adds one row, a renamed node changes its own row (and moves among its
// siblings when its name sorts elsewhere), a deleted node removes its row with
// its subtree. A tree of many thousand nodes is thus never rebuilt for one
// change, and the view keeps its expanded nodes and its current node.

#include <QAbstractItemModel>
#include <QStringList>

#include <memory>
#include <vector>

class TTreeDictModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // The node's whole path ("Wszystkie|Chemia|Farby").
    static constexpr int PathRole = Qt::UserRole + 1;

    explicit TTreeDictModel(QObject *parent = nullptr);
    ~TTreeDictModel() override;

    // The tree of the paths and their ancestors, from nothing (a reset).
    void Reload(const QStringList &paths);
    // The path's node, with its missing ancestors; nothing new when it is
    // shown already.
    void InsertPath(const QString &path);
    // The node of oldPath takes the last segment of newPath; both paths have
    // the same parent. A name that joins an existing sibling reads the tree
    // again from paths, which must then be given.
    void RenamePath(const QString &oldPath, const QString &newPath, const QStringList &paths);
    // The node and its subtree leave the tree, and so does an ancestor shown
    // only for them.
    void RemovePath(const QString &path);

    [[nodiscard]] QModelIndex IndexOfPath(const QString &path) const;
    [[nodiscard]] static QString PathOf(const QModelIndex &index);
    // Nodes in the tree.
    [[nodiscard]] int NodeCount() const { return m_count; }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    struct Node;
    Node *nodeOf(const QModelIndex &index) const;
    QModelIndex indexOf(const Node *node) const;
    Node *find(const QString &path) const;
    // The node of the path, made with its ancestors while building (no signals).
    Node *ensure(const QString &path);
    // The node of the path, inserted with its missing ancestors (those not
    // stored) and the view told of each.
    Node *insertNode(const QString &path, bool stored);
    void notifySubtreePaths(Node *node);

    std::unique_ptr<Node> m_root;
    int m_count = 0;
};
