/*
 * Turns the name of an editor kind into an item delegate, and carries a cell's text from the model
 * into a widget and back. CreateGridCellEditor admits only the names in the kinds list; from then
 * on the kind string decides what PresentCell shows and which widget createEditor builds.
 * setEditorData and setModelData go by the widget's class instead, so a kind that reuses the date
 * edit, combo box or line edit needs no branch there. The settings are plain public fields read
 * when a cell is painted or an editor opens, so they may be filled after the delegate is made.
 */
#include "gridviews/GridCellEditors.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace {

// VqDxDBCtrls.cpp spells these names out as literals, so a changed name must be changed there too,
// or CreateGridCellEditor returns nullptr for it.
const QString kText = QStringLiteral("TcxTextEditProperties");
const QString kCombo = QStringLiteral("TcxComboBoxProperties");
const QString kImageCombo = QStringLiteral("TcxImageComboBoxProperties");
const QString kDate = QStringLiteral("TcxDateEditProperties");
const QString kLookup = QStringLiteral("TcxLookupComboBoxProperties");
const QString kMRU = QStringLiteral("TcxMRUEditProperties");
const QString kPopup = QStringLiteral("TcxPopupEditProperties");

} // namespace

void TJImageItems::Add(const QString &value, const QString &description, int imageIndex)
{
    m_items.push_back({value, description, imageIndex});
}

QString TJImageItems::DescriptionOf(const QString &value) const
{
    for (const TJImageItem &i : m_items)
        if (i.Value == value)
            return i.Description;
    return value;
}

// The pointer leads into the vector, so a later Add or Clear can leave it dangling; use it at
// once. With duplicate values the first item wins.
const TJImageItem *TJImageItems::Find(const QString &value) const
{
    for (const TJImageItem &i : m_items)
        if (i.Value == value)
            return &i;
    return nullptr;
}

const QStringList &GridCellEditorKinds()
{
    static const QStringList kinds{kText, kCombo, kImageCombo, kDate, kLookup, kMRU, kPopup};
    return kinds;
}

TGridCellEditor *CreateGridCellEditor(const QString &kind, QAbstractItemView *view)
{
    if (!GridCellEditorKinds().contains(kind))
        return nullptr;
    return new TGridCellEditor(kind, view);
}

TGridCellEditor::TGridCellEditor(const QString &kind, QAbstractItemView *view)
    : QStyledItemDelegate(view), m_kind(kind), m_view(view)
{
}

// The view's own delegate paints (it asks PresentCell for the text).
void TGridCellEditor::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The comparison with this stops endless recursion should the object also be the view's
    // general delegate.
    if (m_view && m_view->itemDelegate() && m_view->itemDelegate() != this)
        m_view->itemDelegate()->paint(painter, option, index);
    else
        QStyledItemDelegate::paint(painter, option, index);
}

void TGridCellEditor::PresentCell(const QModelIndex &index, QString &text, QIcon &icon) const
{
    if (m_kind != kImageCombo)
        return;
    if (const TJImageItem *item = ImageItems.Find(index.data(Qt::EditRole).toString())) {
        if (!item->Description.isEmpty())
            text = item->Description;
        // QList::value gives a null icon for an index out of range, so an item with the default
        // index -1 shows no picture.
        icon = Images.value(item->ImageIndex);
    }
}

void TGridCellEditor::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    QIcon icon;
    PresentCell(index, option->text, icon);
    if (!icon.isNull()) {
        option->icon = icon;
        option->features |= QStyleOptionViewItem::HasDecoration;
    }
}

QWidget *TGridCellEditor::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    if (ReadOnly)
        return nullptr;
    if (m_kind == kDate) {
        auto *edit = new QDateEdit(parent);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        if (ShowWeekNumbers)
            edit->calendarWidget()->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
        return edit;
    }
    if (m_kind == kCombo || m_kind == kImageCombo || m_kind == kLookup || m_kind == kMRU) {
        auto *combo = new QComboBox(parent);
        combo->setMaxVisibleItems(std::max(1, DropDownRows));
        if (m_kind == kImageCombo) {
            for (int i = 0; i < ImageItems.Count(); ++i) {
                const TJImageItem &item = ImageItems.Item(i);
                // The value travels as item data: setEditorData finds the row by it, and
                // setModelData stores it in place of the description.
                combo->addItem(Images.value(item.ImageIndex), item.Description, item.Value);
            }
        } else if (m_kind == kLookup) {
            if (LookupDataSet && LookupDataSet->Active()) {
                const QStringList shown = LookupListFieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
                for (int p = 0; p < LookupDataSet->RecordCount(); ++p) {
                    // The texts and the key are both read while the peek on record p lives, so
                    // keep them inside this scope.
                    TDataSet::TRecordPeek peek(*LookupDataSet, p);
                    QStringList texts;
                    for (const QString &f : shown)
                        if (TField *field = LookupDataSet->Fields().FindField(f))
                            texts << field->DisplayText();
                    TField *key = LookupDataSet->Fields().FindField(LookupKeyFields);
                    combo->addItem(texts.join(QStringLiteral(" | ")), key ? key->AsString() : QString());
                }
            }
        } else {
            // These items carry no data, so setModelData falls back to the text, whether it was
            // picked or typed.
            combo->setEditable(true);
            combo->addItems(Items);
        }
        return combo;
    }
    auto *edit = qobject_cast<QLineEdit *>(QStyledItemDelegate::createEditor(parent, option, index));
    if (!edit)
        edit = new QLineEdit(parent);
    edit->setAlignment(Alignment);
    return edit;
}

void TGridCellEditor::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto *date = qobject_cast<QDateEdit *>(editor)) {
        // Only the first ten characters count: "2024-03-05T10:20" opens as 2024-03-05. Text that
        // is no ISO date opens at today.
        const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
        date->setDate(d.isValid() ? d : QDate::currentDate());
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        const int byValue = combo->findData(text);
        if (byValue >= 0)
            combo->setCurrentIndex(byValue);
        else if (combo->isEditable())
            combo->setEditText(text);
    } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        edit->setText(text);
        if (AutoSelect)
            edit->selectAll();
    }
}

void TGridCellEditor::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // Item data wins over the shown text, so image and lookup lists write their value. A widget of
    // another class leaves the model untouched.
    QString text;
    if (auto *date = qobject_cast<QDateEdit *>(editor))
        text = date->date().toString(Qt::ISODate);
    else if (auto *combo = qobject_cast<QComboBox *>(editor))
        text = combo->currentData().isValid() ? combo->currentData().toString() : combo->currentText();
    else if (auto *edit = qobject_cast<QLineEdit *>(editor))
        text = edit->text();
    else
        return;
    model->setData(index, text, Qt::EditRole);
}
