#pragma once
// TDictTreeView: a tree dictionary shown in a tree view, one node per path
// segment ("Wszystkie|Chemia|Farby"), for windows that filter by a tree
// (the goods register's classification). LoadDictTree fills any tree
// widget the same way.

#include <QTreeWidget>

class TDataSet;

// Opens the dataset when closed, takes the field's text of every row, adds
// every missing ancestor path, builds the tree (expanded) and selects Path,
// or, when Path is empty or not in the tree, the node that was current, or
// the first. The dataset's position is kept.
void LoadDictTree(TDataSet *DataSet, QTreeWidget *Tree, const QString &FieldName, const QString &Path = QString());
// The whole path of a node of a tree LoadDictTree filled; empty for none.
QString DictTreeNodePath(const QTreeWidgetItem *Item);

class TDictTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TDictTreeView(QWidget *parent = nullptr);

    // LoadDictTree into this view.
    void Load(TDataSet *DataSet, const QString &FieldName, const QString &Path = QString());
    // The current node's path; empty when none is current.
    QString SelectedPath() const;
    // Makes the node of the path current; false when the tree has none.
    bool SelectPath(const QString &Path);

signals:
    // The user (or Load) made another node current.
    void PathSelected(const QString &Path);
};
