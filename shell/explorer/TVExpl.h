#pragma once
// TTVExpl: the explorer tree, a tree that mirrors a menu. Every visible
// entry of the root menu becomes a node (an invisible entry hides its whole
// subtree), each node knows its menu entry and the entry's tag (the node's
// SysId), and choosing a node clicks its entry: a click, Enter or the mouse
// release runs the chosen node, while the arrow keys only select. Opening a
// branch closes the other open branches of its level and frames the open
// branch's group.
//
// The program selects nodes itself (SelectNode with execute off) without
// running them, and Rebuild reloads the nodes from the same menu and
// selects the node of the same tag again.

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTreeWidget>
#include <functional>

class TTreeNodeEx : public QTreeWidgetItem {
public:
    explicit TTreeNodeEx(QAction *Item);
    QAction *MenuItem() const { return m_menuItem; }
    // The entry's tag (its data as an integer; -1 without a tag).
    int Tag() const { return m_tag; }

private:
    QPointer<QAction> m_menuItem;
    int m_tag;
};

class TTVExpl : public QTreeWidget {
    Q_OBJECT
public:
    // May supply a node's icon: (tree, node, icon out); true when it did.
    using TGraphicEvent = std::function<bool(TTVExpl *, TTreeNodeEx *, QIcon &)>;

    explicit TTVExpl(QWidget *Parent = nullptr);

    // Mirrors the menu's entries; nothing when it is the current root.
    void SetMenuItem(QMenu *Root);
    QMenu *MenuItem() const { return m_root; }
    // Reloads the nodes of the root menu and selects the node of the
    // selected node's tag again, without running it; errors are swallowed.
    void Rebuild();
    // The first node in the tree's order with the tag; nullptr when none.
    TTreeNodeEx *FindNodeByTag(int Tag) const;
    void SelectNodeByTag(int Tag, bool Execute);
    // Selects the node; with Execute (and not while rebuilding) clicks its entry.
    void SelectNode(TTreeNodeEx *Node, bool Execute);
    // Runs the pending node (the one the user chose), if any.
    void ExecutePending();

    TTreeNodeEx *SelectedNode() const;
    TTreeNodeEx *PendingNode() const { return m_pending; }
    TTreeNodeEx *FramedNode() const { return m_framed; }
    TTreeNodeEx *FramedLast() const { return m_framedLast; }
    bool Rebuilding() const { return m_rebuilding; }
    bool AutoExpand = true;
    TGraphicEvent OnGetGraphic;

    // The icon of a node: the graphic event, else the entry's icon, else a
    // closed folder, an open folder or a leaf (TShellImges).
    virtual QIcon GetNodeGraphic(TTreeNodeEx *Node) const;
    // The tooltip of a node: its text, cut to 79 characters from 80 on.
    static QString TooltipText(const QString &NodeText);

protected:
    void keyPressEvent(QKeyEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    bool viewportEvent(QEvent *Event) override;
    // No expand buttons: a branch opens by a click, Enter or the arrow keys.
    void drawBranches(QPainter *, const QRect &, const QModelIndex &) const override {}

private:
    void addChildren(QMenu *Menu, QTreeWidgetItem *Parent);
    void reload();
    void expanded(QTreeWidgetItem *Item);
    void collapsed(QTreeWidgetItem *Item);
    void setFramed(TTreeNodeEx *Node);
    static void collapseAll(QTreeWidgetItem *Item);

    QPointer<QMenu> m_root;
    TTreeNodeEx *m_pending = nullptr;
    TTreeNodeEx *m_framed = nullptr;
    TTreeNodeEx *m_framedLast = nullptr;
    bool m_updating = false;
    bool m_executeEnabled = true;
    bool m_rebuilding = false;
    bool m_inCollapse = false;

    friend class TTVExplDelegate;
};
