/*
 * Shows a checkable list of columns and hands each tick on through a callback. ReadColumns fills
 * the list whenever the window is shown or Refresh is called, and SetColumnVisible carries a
 * change out; BindToGrid supplies both for the fields of a data grid. The m_filling flag tells the
 * form's own changes to the list from the user's.
 */
#include "grids/GridColumnsCustomization.h"

#include "grids/BrowseColumns.h"
#include "grids/JDBGrid.h"

#include "datasets/FieldOptions.h"
#include "db/DataSet.h"
#include "db/Field.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TGridColumnsCustomization::TGridColumnsCustomization(QWidget *window) : QWidget(window, Qt::Tool)
{
    setObjectName(QStringLiteral("ColumnsCustomization"));
    setWindowTitle(QStringLiteral("Kolumny - zasobnik"));
    // Closing only hides the window, so the form keeps its callbacks and can be shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *box = new QVBoxLayout(this);
    m_hint = new QLabel(QStringLiteral("Zaznaczone kolumny są widoczne w tabeli. Odznacz kolumnę, aby ją ukryć."), this);
    m_hint->setWordWrap(true);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ColumnsList"));
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *all = buttons->addButton(QStringLiteral("Pokaż wszystkie"), QDialogButtonBox::ActionRole);
    QPushButton *close = buttons->addButton(QStringLiteral("Zamknij"), QDialogButtonBox::RejectRole);
    box->addWidget(m_hint);
    box->addWidget(m_list, 1);
    box->addWidget(buttons);
    connect(m_list, &QListWidget::itemChanged, this, &TGridColumnsCustomization::itemChanged);
    connect(all, &QPushButton::clicked, this, [this] {
        // Each item whose state really changes emits itemChanged, so the hidden columns are shown
        // one by one through SetColumnVisible; those already checked cause no call.
        for (int i = 0; i < m_list->count(); ++i)
            m_list->item(i)->setCheckState(Qt::Checked);
    });
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    // Wide enough for its hint and a column title, tall enough for a dozen.
    const int line = fontMetrics().height();
    resize(std::max(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 34, buttons->sizeHint().width() + 24),
           line * 22);
}

void TGridColumnsCustomization::showEvent(QShowEvent *event)
{
    Refresh();
    QWidget::showEvent(event);
}

void TGridColumnsCustomization::Refresh()
{
    // Setting up an item that is already in the list emits itemChanged too. Without the flag each
    // refill would write the visibility back to the columns.
    m_filling = true;
    // Kept as a field name, because clear() deletes the items.
    const QString current = m_list->currentItem() ? m_list->currentItem()->data(Qt::UserRole).toString() : QString();
    m_list->clear();
    if (ReadColumns) {
        for (const TColumn &c : ReadColumns()) {
            auto *item = new QListWidgetItem(c.Title.isEmpty() ? c.FieldName : c.Title, m_list);
            item->setData(Qt::UserRole, c.FieldName);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(c.Visible ? Qt::Checked : Qt::Unchecked);
            if (c.FieldName == current)
                m_list->setCurrentItem(item);
        }
    }
    m_filling = false;
}

QListWidgetItem *TGridColumnsCustomization::ItemOf(const QString &fieldName) const
{
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->data(Qt::UserRole).toString().compare(fieldName, Qt::CaseInsensitive) == 0)
            return m_list->item(i);
    return nullptr;
}

void TGridColumnsCustomization::itemChanged(QListWidgetItem *item)
{
    if (m_filling || !SetColumnVisible)
        return;
    SetColumnVisible(item->data(Qt::UserRole).toString(), item->checkState() == Qt::Checked);
}

bool TGridColumnsCustomization::IsCustomizable(const TField *field)
{
    if (!field || field->FieldKind() == fkAggregate)
        return false;
    // The program's own columns the window hid stay hidden; one it shows
    // (a typed code in "idn") is the user's to hide.
    if (!field->Visible() && IsTechnicalColumn(field->FieldName()))
        return false;
    // A field without the extended options counts as not hidden.
    if (const auto *ext = dynamic_cast<const IFieldExtOptions *>(field))
        return !ext->GetExtOptions()->Hidden();
    return true;
}

void TGridColumnsCustomization::BindToGrid(TGridColumnsCustomization *form, TGridList *grid)
{
    // The callbacks hold a guarded pointer, so once the grid is gone the list comes back empty and
    // a change does nothing.
    QPointer<TGridList> g(grid);
    form->ReadColumns = [g] {
        QList<TColumn> columns;
        TDataSet *ds = g ? g->DataSet() : nullptr;
        if (!ds || !ds->Active())
            return columns;
        for (TField *f : ds->Fields())
            if (IsCustomizable(f))
                columns.append({f->FieldName(), f->DisplayLabel(), f->Visible()});
        return columns;
    };
    form->SetColumnVisible = [g](const QString &name, bool visible) {
        TDataSet *ds = g ? g->DataSet() : nullptr;
        // Looked up by name at each change, since the fields may have been made anew after the
        // list was filled.
        if (TField *f = ds ? ds->FindField(name) : nullptr)
            f->SetVisible(visible);
    };
}
