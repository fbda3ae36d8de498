#pragma once
// TDataSetTableModel: a QAbstractTableModel over a dataset, reached through a
// data source. It copies nothing: every cell is read when a view asks for it,
// through a TRecordPeek at that row (db/DataSet.h), so painting never moves
// the dataset's cursor, fires no event and leaves the current record alone.
// Row r is the visible record at view position r; while the dataset inserts,
// the new record is a row of its own at its insert position.
//
// The dataset's events become model signals: a scroll tells the current row
// (CurrentRowChanged) and repaints the rows involved, never a reset; a change
// of the records (edits, re-sorts, filters) repaints, with row inserts or
// removals when the count changed; opening, closing and a change of the
// fields reset the model. Columns are the dataset's visible fields (aggregate
// fields left out) unless the owner sets a list of field names.

#include "db/Field.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <vector>

class TDataSet;
class TDataSource;

class TDataSetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Roles beyond Qt's: the field of a column (TField * in a QVariant of
    // quintptr) for column headers.
    static constexpr int FieldRole = Qt::UserRole + 1;

    explicit TDataSetTableModel(QObject *parent = nullptr);
    ~TDataSetTableModel() override;

    // The data source read (not owned; forgotten when it is freed).
    void SetDataSource(TDataSource *source);
    TDataSource *DataSource() const;
    TDataSet *DataSet() const;
    // The fields shown, by name (missing ones skipped); empty: every visible
    // field of the dataset.
    void SetColumnFieldNames(const QStringList &names);
    const QStringList &ColumnFieldNames() const { return m_columnNames; }
    // Titles shown instead of the fields' display labels, by column (an
    // empty entry keeps the label).
    void SetColumnTitles(const QStringList &titles);

    TField *ColumnField(int column) const;
    int ColumnOfField(const TField *field) const;   // -1 when not shown
    int ColumnCount() const { return int(m_columns.size()); }
    // The row of the dataset's current record (the insert row while
    // inserting), -1 without one.
    int CurrentRow() const;
    // Moves the dataset to the record of a row (nothing when it is there, or
    // while it edits).
    void MoveToRow(int row);
    // The view position a row reads (-1 for the insert row and outside).
    int PositionOfRow(int row) const;
    // Whether cells of the current row take typed values: setData puts the
    // dataset into Edit and sets the field's text (off by default).
    bool Editable() const { return m_editable; }
    void SetEditable(bool on) { m_editable = on; }
    // Whether a change of the records and a scroll tell the row header
    // (headerDataChanged of the vertical header, which a grid's current-row
    // marker follows); on by default. A view without a row header turns it
    // off and spares the header its relayout.
    bool RowHeaderChanges() const { return m_rowHeaderChanges; }
    void SetRowHeaderChanges(bool on) { m_rowHeaderChanges = on; }
    // A row the next change of the records leaves out of the cells it tells
    // (-1: none), for an owner that shows that row's new text itself right
    // after: a combo box would otherwise put it into its edit first. Taken
    // by that change; the owner sets -1 when the change did not come.
    void SetUntoldRow(int row) { m_untoldRow = row; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Only on the current row of an editable model, a field that can be
    // changed. A value the field refuses leaves the record as it was before
    // the text and is told by EditRejected; the answer is then false.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The text of a field at a row, as data() gives it (its display text, the
    // whole text of a memo).
    QString TextAt(int row, int column) const;

signals:
    // The dataset's current record moved (or the rows changed under it).
    void CurrentRowChanged(int row);
    // The dataset's state changed (browse, edit, insert, closed).
    void StateChanged();
    // A typed value the field refused, with the field's message.
    void EditRejected(const QString &message);

private:
    class Link;
    friend class Link;
    void rebuild();          // reset: columns and rows read again
    void dataSetChanged();   // records changed: rows and repaint
    void scrolled();
    void recordChanged(TField *field);
    int currentCount() const;

    std::unique_ptr<Link> m_link;
    QStringList m_columnNames;
    QStringList m_titles;
    std::vector<QPointer<TField>> m_columns;
    int m_rows = 0;
    int m_lastCurrent = -1;
    bool m_editable = false;
    bool m_rowHeaderChanges = true;
    int m_untoldRow = -1;
};
