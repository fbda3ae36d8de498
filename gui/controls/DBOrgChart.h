#pragma once
// TDBOrgChart: an organisation chart of a dataset whose rows form a tree by
// parent link (KeyField, ParentField), drawn left to right: every node a
// box with the node's text (NodeText, else the TextField), its children to
// its right in the order of OrderField, grey connecting lines. A top node
// (whose parent is no row's key) is an ellipse in bold; a leaf a
// rectangle; any other node a rounded rectangle. The chart follows the
// dataset: a change of its rows redraws it on the next idle pass, and the
// node of the current row is selected. Painting reads the rows by position
// and never moves the dataset's cursor.
//
// Clicking a node makes its row current; double-clicking (or Enter on the
// selected node) calls OnNodeActivated with its key.

#include <QGraphicsView>
#include <QHash>
#include <functional>
#include <memory>

class QGraphicsScene;
class TDataSet;
class TDataSource;

class TDBOrgChart : public QGraphicsView {
    Q_OBJECT
public:
    // The width of a node's box; a top node is TopWidth x TopHeight.
    static constexpr int NodeWidth = 128, TopWidth = 120, TopHeight = 60;
    // The leaf colour.
    static inline const QColor LeafColor = QColor(255, 251, 240);

    explicit TDBOrgChart(QWidget *parent = nullptr);
    ~TDBOrgChart() override;

    // Not owned.
    void SetDataSource(TDataSource *Source);
    QString KeyField = QStringLiteral("GUID");
    QString ParentField = QStringLiteral("ParentGUID");
    QString TextField = QStringLiteral("Nazwa");
    QString OrderField = QStringLiteral("Symbol");
    // The text of the node at a row position; the TextField when not set.
    std::function<QString(TDataSet *, int Position)> NodeText;
    std::function<void(const QString &Key)> OnNodeActivated;

    // Builds the chart from the rows now (it is rebuilt by itself after
    // changes).
    void Rebuild();
    // The nodes drawn, by key: their shape ("ellipse", "rectangle",
    // "rounded"), text and boldness, for tests.
    struct TNodeInfo {
        QString Shape, Text;
        bool Bold = false;
        QRectF Box;
    };
    QHash<QString, TNodeInfo> Nodes() const { return m_info; }
    // The key of the selected node; empty when none.
    QString SelectedKey() const;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    class Link;
    TDataSet *dataSet() const;
    void scheduleRebuild();
    void selectCurrent();
    void locate(const QString &Key);

    std::unique_ptr<Link> m_link;
    QGraphicsScene *m_scene;
    QHash<QString, TNodeInfo> m_info;
    QHash<QString, QGraphicsItem *> m_items;
    bool m_rebuildPending = false;
    bool m_selecting = false;
};
