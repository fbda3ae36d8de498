#include "search/AutoFieldFilterCombo.h"

#include "grids/JDBGrid.h"
#include "db/ClientDataSet.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QFocusEvent>
#include <QHeaderView>

// The rows of the drop-down: "  <brak filtrowania>", then the value list's
// display texts, read at the row asked for without moving the list.
class TAutoFieldFilterListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void Bind(TClientDataSet *list)
    {
        beginResetModel();
        m_list = list;
        endResetModel();
    }
    TClientDataSet *List() const { return m_list && m_list->Active() && m_list->FieldCount() >= 2 ? m_list : nullptr; }
    int ValueCount() const { return List() ? List()->RecordCount() : 0; }
    // The key value of a row; Null for the first.
    Variant ValueAt(int row) const
    {
        if (row <= 0 || !List())
            return Variant::Null();
        return m_list->FieldValueAt(m_list->Fields()[0], row - 1);
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : ValueCount() + 1; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        if (index.row() == 0 || !List())
            return TAutoFieldFilter::NoFilterText();
        return m_list->DisplayTextAt(m_list->Fields()[1], index.row() - 1);
    }

private:
    QPointer<TClientDataSet> m_list;
};

// ---------------------------------------------------------------- TAutoFieldFilterCombo

TAutoFieldFilterCombo::TAutoFieldFilterCombo(QWidget *parent) : QComboBox(parent), m_list(new TAutoFieldFilterListModel(this))
{
    setModel(m_list);
    setMaxVisibleItems(MaxDropDownRows);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(int(TAutoFieldFilter::NoFilterText().size()));
    connect(this, &QComboBox::activated, this, [this](int row) { Chosen(row); });
}

TAutoFieldFilterCombo::~TAutoFieldFilterCombo()
{
    if (m_filter)
        m_filter->RegisterCombo(this, false);
}

void TAutoFieldFilterCombo::SetFilter(TAutoFieldFilter *filter)
{
    if (filter == m_filter)
        return;
    if (m_filter)
        m_filter->RegisterCombo(this, false);
    m_filter = filter;
    if (m_filter) {
        m_filter->RegisterCombo(this, true);
        ValueListBound(m_filter->FieldName());
    } else {
        ValueListUnbound();
    }
}

void TAutoFieldFilterCombo::ValueListUnbound() { m_list->Bind(nullptr); }

void TAutoFieldFilterCombo::ValueListBound(const QString &)
{
    m_list->Bind(m_filter ? m_filter->ValueList() : nullptr);
    showChoice();
}

// The row of the filter's choice (the first while nothing is chosen): the
// combos of one filter show the same choice.
void TAutoFieldFilterCombo::showChoice()
{
    int row = 0;
    const Variant chosen = m_filter ? m_filter->ChoiceValue() : Variant::Null();
    if (!chosen.IsNull())
        for (int r = 1; r <= m_list->ValueCount(); ++r)
            if (m_list->ValueAt(r).ToString() == chosen.ToString()) {
                row = r;
                break;
            }
    const QSignalBlocker block(this);
    setCurrentIndex(row);
}

void TAutoFieldFilterCombo::FilterDestroyed()
{
    m_filter = nullptr;
    m_list->Bind(nullptr);
}

int TAutoFieldFilterCombo::GetDropDownWidth()
{
    int width = 0;
    if (m_filter)
        m_filter->GetDropDownWidth(width);
    return std::max(width, this->width());
}

void TAutoFieldFilterCombo::ShowForField(const QString &fieldName)
{
    if (!m_filter)
        return;
    if (fieldName.compare(m_filter->FieldName(), Qt::CaseInsensitive) != 0)
        m_filter->SetFieldName(fieldName);
    if (m_filter->FieldName().isEmpty())
        return;
    showChoice();
    view()->setMinimumWidth(std::min(GetDropDownWidth(), MaxDropDownWidth));
    setMaxVisibleItems(std::min(MaxDropDownRows, m_list->ValueCount() + 1));
    show();
    setFocus();
    showPopup();
}

void TAutoFieldFilterCombo::Chosen(int row)
{
    if (!m_filter)
        return;
    m_filter->Choose(m_list->ValueAt(row));
    m_filter->ApplyFilter(true);
}

// ---------------------------------------------------------------- TGridHeaderFilterCombo

TGridHeaderFilterCombo::TGridHeaderFilterCombo(QWidget *parent) : TAutoFieldFilterCombo(parent)
{
    setMinimumContentsLength(1);   // as wide as the title it covers
    hide();
}

TGridList *TGridHeaderFilterCombo::GridList() const { return m_grid; }

void TGridHeaderFilterCombo::SetGridList(TGridList *grid) { m_grid = grid; }

void TGridHeaderFilterCombo::ShowInHeader(int column, const QRect &rect)
{
    if (!Filter() || !m_grid)
        return;
    m_column = column;
    setGeometry(rect.adjusted(0, 0, 1, 1));
    raise();
    if (TField *field = m_grid->ColumnField(column))
        ShowForField(field->FieldName());
}

int TGridHeaderFilterCombo::GetDropDownWidth()
{
    TField *field = m_grid ? m_grid->ColumnField(m_column) : nullptr;
    if (!field)
        return TAutoFieldFilterCombo::GetDropDownWidth();
    const int rowHeight = std::max(1, m_grid->verticalHeader()->defaultSectionSize());
    MaxDropDownRows = std::max(1, m_grid->viewport()->height() / rowHeight - 2);
    return field->DisplayWidth() * TAutoFieldFilter::PixelsPerCharacter;
}

void TGridHeaderFilterCombo::hidePopup()
{
    TAutoFieldFilterCombo::hidePopup();
    hide();
}

void TGridHeaderFilterCombo::focusOutEvent(QFocusEvent *event)
{
    TAutoFieldFilterCombo::focusOutEvent(event);
    // The list takes the focus while it shows; only a real leave hides.
    if (!view()->isVisible())
        leave();
}

void TGridHeaderFilterCombo::leave()
{
    hide();
    if (m_grid)
        m_grid->setFocus();
}
