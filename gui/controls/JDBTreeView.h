#pragma once
// A dataset shown as a tree: every record is a node, hung under the record
// whose MasterField (its key) equals the node's DetailField (its parent's
// key); the records whose parent key is StartMasterValue are the top level.
// Records no top-level node leads to (an unknown parent, a cycle) are not
// shown.
//
// TJDBTreeModel is the model: it reads the keys of every visible record
// once when the records change, and each node's texts, icon and check state
// only when a view asks, at the record's own place in the dataset (a
// TRecordPeek: the cursor does not move). Column 0 is ItemField; further
// columns are the fields the owner names. With Checkboxes, CheckField holds
// each node's state: a number other than 0 (a text that reads as one), or
// True, is checked; ticking a node moves the dataset to its record, writes
// 1 or 0 (True or False) and posts the record.
//
// TJDBTreeView is the tree view over such a model: its current node follows
// the dataset's current record and the other way round. The edit and find
// commands of the program reach it as a viewer (IDBGUIViewer): select all,
// copy and paste while it has the focus; export, filter and sorting by the
// node text always; the find command searches its dataset, whose found
// record the tree then shows, and keeps its last search in the tree.
//
// TDBTreeViewer is a framed tree with a header of columns: the column of
// FieldName_Display always stands first and shows the node's text, the
// others the fields' display texts on every line.

#include "bases/DBGUIViewer.h"
#include "db/DataSource.h"

#include "grids/GridColumnAccess.h"

#include <QAbstractItemModel>
#include <QFrame>
#include <QIcon>
#include <QPointer>
#include <QTreeView>
#include <memory>
#include <vector>

class TDataSet;
class TField;

class TJDBTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TJDBTreeModel(QObject *parent = nullptr);
    ~TJDBTreeModel() override;

    // Not owned; forgotten when it is freed.
    void SetDataSource(TDataSource *source);
    TDataSource *DataSource() const;
    TDataSet *DataSet() const;

    const QString &MasterField() const { return m_masterField; }
    void SetMasterField(const QString &name);
    const QString &DetailField() const { return m_detailField; }
    void SetDetailField(const QString &name);
    const QString &ItemField() const { return m_itemField; }
    void SetItemField(const QString &name);
    // An integer field: the index of the node's icon in Images.
    const QString &IconField() const { return m_iconField; }
    void SetIconField(const QString &name);
    void SetImages(const QList<QIcon> &images);
    const QString &StartMasterValue() const { return m_startValue; }
    void SetStartMasterValue(const QString &value);
    // The fields of the columns after the first.
    void SetColumnFieldNames(const QStringList &names);
    const QStringList &ColumnFieldNames() const { return m_columnNames; }
    void SetColumnTitles(const QStringList &titles);

    bool Checkboxes() const { return m_checkboxes; }
    void SetCheckboxes(bool on);
    const QString &CheckField() const { return m_checkField; }
    // Refused, with ETreeViewError ""MasterField" must be integer type",
    // for a field of the open dataset of another type than a text, a
    // number or a Boolean; a name while the dataset is closed or without
    // the field is taken as it is.
    void SetCheckField(const QString &name);
    // The check state a record's value gives.
    Qt::CheckState CheckStateAt(int position) const;
    // Writes a node's state into its record and posts it.
    void WriteCheckState(int position, bool checked);

    // A node drawn in bold.
    void SetBold(int position, bool on);
    bool Bold(int position) const;

    // The node of a record (by its view position) and back; an invalid
    // index for a record that is not in the tree.
    QModelIndex IndexOfPosition(int position, int column = 0) const;
    int PositionOf(const QModelIndex &index) const;
    // Moves the dataset to a node's record (nothing while it edits).
    void MoveToNode(const QModelIndex &index);
    // Reads the keys again and resets the views.
    void Rebuild();
    // How many records the tree holds.
    int NodeCount() const { return m_nodeCount; }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // The dataset's current record is now at this node (invalid: none).
    void CurrentNodeChanged(const QModelIndex &index);

private:
    class Link;
    friend class Link;
    // The key and parent key of every visible record; false when they
    // cannot be read now (the dataset inserts).
    bool readKeys(std::vector<QString> &keys, std::vector<QString> &parents) const;
    void applyShape(std::vector<QString> &&keys, std::vector<QString> &&parents);
    void recordsChanged();
    void recordChanged(TField *field);
    void scrolled();
    TField *field(const QString &name) const;
    TField *columnField(int column) const;

    std::unique_ptr<Link> m_link;
    QString m_masterField, m_detailField, m_itemField, m_iconField, m_checkField;
    QString m_startValue;
    QStringList m_columnNames, m_titles;
    QList<QIcon> m_images;
    bool m_checkboxes = false;
    // By view position: the parent's position (-1 top level, -2 not shown),
    // the row under it, where its children begin in m_childList (and end
    // where the next position's begin).
    std::vector<int> m_parentOf, m_rowOf, m_childStart;
    std::vector<int> m_childList;
    std::vector<int> m_roots;
    std::vector<QString> m_keys, m_parentKeys;
    std::vector<bool> m_bold;
    int m_nodeCount = 0;
    bool m_pending = false;   // the shape waits for the dataset to browse
    int m_rebuilds = 0;
};

class TJDBTreeView : public QTreeView, public IDBGUIViewer {
    Q_OBJECT
public:
    explicit TJDBTreeView(QWidget *parent = nullptr);
    ~TJDBTreeView() override;

    TJDBTreeModel *Model() const { return m_model; }
    void SetDataSource(TDataSource *source) { m_model->SetDataSource(source); }
    bool Checkboxes() const { return m_model->Checkboxes(); }
    void SetCheckboxes(bool on) { m_model->SetCheckboxes(on); }
    const QString &CheckField() const { return m_model->CheckField(); }
    void SetCheckField(const QString &name) { m_model->SetCheckField(name); }
    // The records of the selected nodes (view positions).
    QList<int> SelectedPositions() const;
    // How many nodes are selected (0 without records).
    int GetSelectedCount() const { return int(SelectedPositions().size()); }
    TDataSet *DataSet() const { return m_model->DataSet(); }

    // IDBGUIViewer
    bool HandlesDBGUI(TDBGUIType type) override;
    void ExecuteDBGUI(QAction *action, TDBGUIType type, bool execute) override;
    // The dataset is open and holds records.
    bool CanSearch() override;
    bool IsSearchFocused() override { return hasFocus(); }
    QWidget *GetSearchControl() override { return this; }
    TDataSet *GetSearchDataSet() override { return DataSet(); }
    void GetSearchState(TDataSetFindRec &state) override { state = m_findRec; }
    void SetSearchState(const TDataSetFindRec &state) override { m_findRec = state; }

    // The columns that refuse editing or the current cell (the tree's
    // column support sets them from the columns' definitions).
    TGridColumnAccess &ColumnAccess() { return m_columnAccess; }
    using QTreeView::edit;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    void followDataSet(const QModelIndex &index);
    // Column 0 shows the item field, the others the column fields.
    QString columnFieldName(int column) const
    {
        return column == 0 ? m_model->ItemField() : m_model->ColumnFieldNames().value(column - 1);
    }
    QModelIndex focusableIndex(const QModelIndex &index, int step) const;
    TGridColumnAccess m_columnAccess;

    TJDBTreeModel *m_model;   // owned (child)
    bool m_following = false;
    TDataSetFindRec m_findRec;
};

class TDBTreeViewer : public QFrame {
    Q_OBJECT
public:
    // One column of the header.
    struct TColumn {
        QString FieldName;
        QString Title;   // empty: the field's display label
        int Width = 0;   // 0: as the text needs
    };

    explicit TDBTreeViewer(QWidget *parent = nullptr);

    TJDBTreeView *TV;   // owned (child)

    void SetDataSource(TDataSource *source) { TV->SetDataSource(source); }
    void SetFieldName_ID(const QString &name) { TV->Model()->SetMasterField(name); }
    void SetFieldName_ParentID(const QString &name) { TV->Model()->SetDetailField(name); }
    void SetFieldName_Display(const QString &name);
    const QString &FieldName_Display() const { return TV->Model()->ItemField(); }
    void SetFieldName_Icon(const QString &name) { TV->Model()->SetIconField(name); }
    bool HeaderVisible() const;
    void SetHeaderVisible(bool on);
    // The header's columns (copied); the display field's column is moved
    // first. Without columns the display field alone is shown.
    void SetColumns(const QList<TColumn> &columns);
    const QList<TColumn> &Columns() const { return m_columns; }

protected:
    // The columns changed: the first shows the node, the rest their fields.
    virtual void ColumnsChanged();

private:
    QList<TColumn> m_columns;
};
