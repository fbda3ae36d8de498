#pragma once
// TDictTreeView: a tree dictionary shown in a tree view, one node per path
// segment ("Wszystkie|Chemia|Farby"), for windows that filter by a tree
// (the goods register's classification). The view shows a TTreeDictModel,
// so a tree of many thousand nodes is placed without an item per node.

#include <QTreeView>

class TDataSet;
class TTreeDictModel;

// The non-empty texts of the field in every row of the dataset, opened when
// closed; the dataset's position is kept.
QStringList DictTreePaths(TDataSet *DataSet, const QString &FieldName);

class TDictTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit TDictTreeView(QWidget *parent = nullptr);

    TTreeDictModel *Model() const { return m_model; }
    // Reads the tree from the dataset's field (every missing ancestor path
    // added), shows it expanded and selects Path, or, when Path is empty or
    // not in the tree, the node that was current, or the first.
    void Load(TDataSet *DataSet, const QString &FieldName, const QString &Path = QString());
    // The current node's path; empty when none is current.
    QString SelectedPath() const;
    // Makes the node of the path current; false when the tree has none.
    bool SelectPath(const QString &Path);

signals:
    // The user (or Load) made another node current.
    void PathSelected(const QString &Path);

private:
    TTreeDictModel *m_model;
};
