#pragma once
// The cell editors of grid columns, chosen by the name of the editor kind a
// column definition asks for: "TcxTextEditProperties" (a line edit),
// "TcxComboBoxProperties" (an editable list of texts),
// "TcxImageComboBoxProperties" (a list of items, each a value, a
// description and an image), "TcxDateEditProperties" (a date with a
// calendar showing week numbers), "TcxLookupComboBoxProperties" (the rows of
// a lookup dataset: its key stored, its list fields shown),
// "TcxMRUEditProperties" (an edit offering the texts used before) and
// "TcxPopupEditProperties" (a line edit). Each is an item delegate for one
// column; it paints through the grid's own delegate, so the grid keeps its
// colours, lines and graphics.

#include "grids/JDBGrid.h"

#include <QIcon>
#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>
#include <vector>

class QAbstractItemView;
class TDataSet;

// One item of an image list editor.
struct TJImageItem {
    QString Value;
    QString Description;
    int ImageIndex = -1;
};

// The items of an image combo box.
class TJImageItems {
public:
    void Add(const QString &value, const QString &description, int imageIndex);
    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }
    const TJImageItem &Item(int i) const { return m_items[size_t(i)]; }
    // The description of a value; the value itself when no item has it.
    QString DescriptionOf(const QString &value) const;
    // The item of a value, or nullptr.
    const TJImageItem *Find(const QString &value) const;

private:
    std::vector<TJImageItem> m_items;
};

// An image combo column shows the description and picture of the item whose
// value the cell holds (the value itself when no item has it).
class TGridCellEditor : public QStyledItemDelegate, public IGridCellPresenter {
    Q_OBJECT
public:
    TGridCellEditor(const QString &kind, QAbstractItemView *view);

    const QString &Kind() const { return m_kind; }

    // The settings editors read (as a column definition gives them).
    QStringList Items;              // combo and MRU texts
    TJImageItems ImageItems;        // image combo items
    QList<QIcon> Images;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool ReadOnly = false;
    bool AutoSelect = true;
    QString DisplayFormat;
    int DropDownRows = 8;
    bool ShowWeekNumbers = true;
    // Lookup: the dataset, its key field and its shown fields (";" list).
    QPointer<QObject> LookupOwner;
    TDataSet *LookupDataSet = nullptr;
    QString LookupKeyFields, LookupListFieldNames;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void PresentCell(const QModelIndex &index, QString &text, QIcon &icon) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    QString m_kind;
    QPointer<QAbstractItemView> m_view;
};

// The kinds the factory knows.
const QStringList &GridCellEditorKinds();
// A new editor of the named kind for a column of the view (owned by the
// view); nullptr for a name the factory does not know.
TGridCellEditor *CreateGridCellEditor(const QString &kind, QAbstractItemView *view);
