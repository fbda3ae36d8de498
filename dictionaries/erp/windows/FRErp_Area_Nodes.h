#pragma once
// The tree of ERP places beside the fields of the place editor (and of the
// organisation schema's editor): the nodes of the editor's dataset hung by
// ParentGUID under "ALL", with the columns Nazwa, Symbol and the division
// ("Dział": the name of the division whose GUID the node's Dzial holds).
//  - Typing searches the symbols of every node, expanded or not, from the
//    start of the symbol; the typed letters add up while they come faster
//    than the keyboard's input interval.
//  - Ctrl+Right expands and Ctrl+Left collapses the current node when it has
//    children.
//  - A node dragged onto another becomes its child: its ParentGUID is set
//    and the record posted (the editor's apply stores it with the rest). A
//    node is never moved under itself or its own subtree, and nothing moves
//    while the dataset edits a record.

#include "controls/JDBTreeView.h"

#include <QHash>
#include <QPoint>
#include <QSet>
#include <memory>

class QElapsedTimer;
class QMimeData;

// The key and every key below it, by GUID and ParentGUID.
QSet<QString> ErpSubtree(TDataSet *ds, const QString &Root);

class TErpNodesTreeView : public TJDBTreeView {
    Q_OBJECT
public:
    static inline const QString NodeMimeType = QStringLiteral("application/x-tarnik-erp-node");

    explicit TErpNodesTreeView(QWidget *parent = nullptr);
    ~TErpNodesTreeView() override;

    // The GUID of a node's record; empty for an invalid index.
    QString KeyOf(const QModelIndex &index) const;
    // Whether the node Source may be hung under the node Target.
    bool CanMove(const QString &Source, const QString &Target) const;
    // Hangs Source under Target and posts it; false when refused.
    bool MoveNode(const QString &Source, const QString &Target);
    // Makes current the first node in tree order whose symbol starts with
    // Text (letter case aside); false when none does.
    bool FindSymbol(const QString &Text);
    void keyboardSearch(const QString &search) override;

signals:
    // A node got another parent.
    void NodeMoved(const QString &Key);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QString draggedKey(const QMimeData *mime) const;

    QPoint m_pressPos;
    QPersistentModelIndex m_pressed;
    QString m_search;
    std::unique_ptr<QElapsedTimer> m_lastKey;
};

class TFRErp_Area_Nodes : public QFrame {
    Q_OBJECT
public:
    explicit TFRErp_Area_Nodes(QWidget *parent = nullptr);

    TErpNodesTreeView *TreeList;   // owned (child)

    void SetDataSource(TDataSource *source);
    // The divisions' names by GUID, shown in the "Dział" column.
    void SetDivisions(const QHash<QString, QString> &Names);
    // The organisation schema's own tree has no division column.
    void SetDivisionColumnVisible(bool visible);

private:
    QHash<QString, QString> m_divisions;
};
