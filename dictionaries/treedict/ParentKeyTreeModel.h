#pragma once
// TParentKeyTreeModel: rows that hang under their parent's key (the
// categories of a kind, the nodes of a tree edited by parent key) as a tree
// for a view. Reload reads the rows once (each its GUID, its parent's GUID,
// its text and its tick); after that the model follows each change by
// itself: an added row adds its node, a renamed one changes its own node, a
// deleted one removes it, a moved one moves with its subtree. No view item
// is made per row, and one change does not rebuild the tree.
//
// A row whose parent is no row (the top level, "ALL"), or would be inside
// its own subtree, stands at the top; so does every row of a flat model.
// Siblings keep the order they are given in.

#include <QAbstractItemModel>
#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TParentKeyTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    struct Row {
        QString Guid, ParentGuid, Text;
        bool Checked = false;
    };
    // The row's GUID.
    static constexpr int GuidRole = Qt::UserRole + 1;

    explicit TParentKeyTreeModel(QObject *parent = nullptr);
    ~TParentKeyTreeModel() override;

    // Every row at the top (no hierarchy).
    void SetFlat(bool flat) { m_flat = flat; }
    // Rows carry a tick the user may change (OnCheckChanged tells).
    void SetCheckable(bool checkable) { m_checkable = checkable; }
    // The user ticked or unticked the row.
    std::function<void(const QString &guid, bool checked)> OnCheckChanged;
    // The user may type a node's text in the view (OnTextEdited tells).
    void SetEditable(bool editable) { m_editable = editable; }
    [[nodiscard]] bool Editable() const { return m_editable; }
    // The user typed a new text; the node shows it already.
    std::function<void(const QString &guid, const QString &text)> OnTextEdited;

    // The tree of the rows, from nothing (a reset).
    void Reload(const std::vector<Row> &rows);
    // A new row: position among its parent's children (beyond their count:
    // the last). Nothing when the GUID is shown already.
    void Insert(const Row &row, int position);
    void SetText(const QString &guid, const QString &text);
    // The row leaves the tree with its subtree.
    void Remove(const QString &guid);
    // Under another parent (empty or no row: the top level) at the position
    // among its new siblings; false, nothing changed, for a move under
    // itself or one of its descendants or of a GUID not shown.
    bool Move(const QString &guid, const QString &newParentGuid, int position);

    [[nodiscard]] QModelIndex IndexOf(const QString &guid) const;
    // The GUID's node, else the first node (invalid when the tree is empty).
    [[nodiscard]] QModelIndex IndexOrFirst(const QString &guid) const;
    [[nodiscard]] static QString GuidOf(const QModelIndex &index);
    // The parent's GUID as the tree shows it (empty at the top level).
    [[nodiscard]] QString ShownParentOf(const QString &guid) const;
    // Whether the GUID's node is inside the subtree of ancestor's (or is it).
    [[nodiscard]] bool IsInSubtree(const QString &guid, const QString &ancestor) const;
    // Where the row goes among the shown children of shownParent (empty:
    // the top level) when the rows come in this order, as Reload would put
    // it: after those of them that come before it.
    [[nodiscard]] int PositionInOrder(const QString &guid, const QString &shownParent, const QStringList &order) const;
    // Every node's index, parents before their children and siblings in
    // order (depth first).
    [[nodiscard]] QModelIndexList AllIndexes() const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A drag moves a node (the window performs the drop).
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }

private:
    struct Node {
        QString guid, text;
        bool checked = false;
        Node *parent = nullptr;
        std::vector<std::unique_ptr<Node>> children;
    };
    Node *nodeOf(const QModelIndex &index) const;
    QModelIndex indexOfNode(const Node *node) const;
    static int rowOf(const Node *node);
    void forget(const Node *node);

    Node m_root;
    QHash<QString, Node *> m_nodes;
    bool m_flat = false, m_checkable = false, m_editable = false;
};
