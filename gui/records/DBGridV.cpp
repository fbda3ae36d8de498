/*
 * Shows one record turned on its side, one row per field or aggregate. Rebuild collects the
 * objects to list, creates a label item and a value item for each, and ends by reading the values
 * through refreshRow. The nested Link turns the dataset's notices into a rebuild, a refresh of all
 * values or a refresh of one row. Table rows, m_objects and m_refreshCounts share one index, so
 * they change size together in Rebuild. The objects are held by QPointer: one deleted in the
 * meantime reads as null and gives an empty value.
 */
#include "records/DBGridV.h"

#include "calc/AggCollection.h"
#include "db/AggregateField.h"
#include "db/DataSet.h"
#include "db/DataSource.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace {

bool isMemo(const TField *f)
{
    // Only these three types get the tall row; other blob fields keep a row of normal height.
    const TFieldType t = f->DataType();
    return t == ftMemo || t == ftFmtMemo || t == ftWideMemo;
}

const QColor headerBackground(0x00, 0x80, 0x80);   // teal

} // namespace

class TDBGridV::Link : public TDataLink {
public:
    explicit Link(TDBGridV &grid) : m_grid(grid) {}

protected:
    void ActiveChanged() override { m_grid.Rebuild(); }
    void LayoutChanged() override { m_grid.Rebuild(); }
    void DataSetChanged() override
    {
        // The aggregate kinds do not react to this notice or to a scroll; their values are read
        // again through RecordChanged or a rebuild.
        if (m_grid.m_kind == ckFields)
            m_grid.RefreshValues();
    }
    void DataSetScrolled(int) override
    {
        if (m_grid.m_kind != ckFields)
            return;
        // Cleared before the refresh, because refreshRow takes the bold font from m_highlighted.
        m_grid.m_highlighted = -1;
        m_grid.RefreshValues();
    }
    void RecordChanged(TField *field) override
    {
        m_grid.m_highlighted = -1;
        // No single field named, or a collection set, means every row is read again, whatever the
        // content kind. Otherwise a field that is not listed gives row -1 and nothing is read.
        if (!field || m_grid.m_aggCollection) {
            m_grid.RefreshValues();
            return;
        }
        const int row = m_grid.RowOfObject(field);
        if (row >= 0)
            m_grid.refreshRow(row);
    }
    void FocusControl(TField *field) override
    {
        // The notice is ignored for a field of another dataset.
        if (field && field->DataSet() == DataSet())
            m_grid.SelectObject(field);
    }

private:
    TDBGridV &m_grid;
};

// The link is created before the constructor body runs, which works because Link's constructor
// only stores the reference.
TDBGridV::TDBGridV(QWidget *parent) : QTableWidget(2, 2, parent), m_link(std::make_unique<Link>(*this))
{
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWordWrap(true);
    verticalHeader()->hide();
    // At least 16 pixels: a font 12 high gives 16, one 20 high gives 22, and a memo row is then
    // three times that, 66.
    verticalHeader()->setDefaultSectionSize(std::max(16, fontMetrics().height() + 2));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->resizeSection(0, 75);
    horizontalHeader()->resizeSection(1, 300);
    horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background: #008080; color: white; "
                                                     "font-weight: bold; }"));
    QPalette pal = palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));   // clInfoBk
    pal.setColor(QPalette::Text, pal.color(QPalette::ToolTipText));
    setPalette(pal);
    // Dragging the border of column 0 makes column 1 take up the rest. fitColumns itself resizes a
    // section, so this signal comes back to it and is stopped by m_fitting.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { fitColumns(); });
    Rebuild();
}

// Detached while the grid is whole: m_link is declared before m_objects and so is destroyed after
// it, and a notice arriving in between would reach a list that is gone.
TDBGridV::~TDBGridV() { m_link->SetDataSource(nullptr); }

void TDBGridV::SetDataSource(TDataSource *source)
{
    if (source == m_link->DataSource())
        return;
    m_link->SetDataSource(source);
    Rebuild();
}

TDataSource *TDBGridV::DataSource() const { return m_link->DataSource(); }

TDataSet *TDBGridV::DataSet() const { return m_link->DataSet(); }

void TDBGridV::SetShowOnlyVisible(bool on)
{
    m_onlyVisible = on;
    Rebuild();
}

// Does not switch the content kind; the items are listed only when the kind is ckAggCollection.
void TDBGridV::SetAggCollection(TAggCollection *collection)
{
    m_aggCollection = collection;
    Rebuild();
}

void TDBGridV::SetContentKind(TContentKind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    Rebuild();
}

void TDBGridV::SetUseDisplayText(bool on)
{
    m_useDisplayText = on;
    // Labels and rows do not depend on this setting, so reading the values again is enough.
    RefreshValues();
}

// Starts from an empty list, so with no dataset, a closed one or an inactive link the grid ends
// with no rows and blank headers. The highlight is dropped because row numbers may now mean other
// objects.
void TDBGridV::Rebuild()
{
    m_objects.clear();
    m_highlighted = -1;
    TDataSet *ds = DataSet();
    if (ds && ds->Active() && m_link->Active()) {
        switch (m_kind) {
        case ckFields:
            // Aggregate fields are left out here even when visible; they have their own content
            // kind.
            for (TField *f : ds->Fields())
                if (f->FieldKind() != fkAggregate && (!m_onlyVisible || f->Visible()))
                    m_objects.emplace_back(f);
            break;
        case ckAggregateFields:
            for (TField *f : ds->Fields())
                if (f->FieldKind() == fkAggregate)
                    m_objects.emplace_back(f);
            break;
        case ckAggCollection:
            if (m_aggCollection)
                for (int i = 0; i < m_aggCollection->Count(); ++i)
                    m_objects.emplace_back(m_aggCollection->GetItem(i));
            break;
        }
    }
    m_empty = m_objects.empty();
    setRowCount(int(m_objects.size()));
    // The counters start at 0 and RefreshValues below reads each row once, so they stand at 1
    // after a rebuild.
    m_refreshCounts.assign(m_objects.size(), 0);
    if (m_empty)
        setHorizontalHeaderLabels({QString(), QString()});
    else if (m_kind == ckFields)
        setHorizontalHeaderLabels({QStringLiteral("Opis pola"), QStringLiteral("Aktualna wartość pola")});
    else
        setHorizontalHeaderLabels({QStringLiteral("Łącznie..."), QStringLiteral("...wynosi")});
    const int rowHeight = verticalHeader()->defaultSectionSize();
    for (int row = 0; row < rowCount(); ++row) {
        auto *label = new QTableWidgetItem(labelText(m_objects[size_t(row)]));
        label->setFlags(Qt::ItemIsEnabled);   // column 0 cannot be selected
        // The table takes ownership of the item and deletes the one it replaces, so repeated
        // rebuilds do not pile up items.
        setItem(row, 0, label);
        auto *value = new QTableWidgetItem;
        value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (m_kind == ckAggCollection)
            value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(row, 1, value);
        // Null for an aggregate item, which then gets the normal row height.
        const auto *field = qobject_cast<const TField *>(m_objects[size_t(row)].data());
        setRowHeight(row, field && isMemo(field) ? rowHeight * MemoRowSpan : rowHeight);
        if (field && isMemo(field))
            value->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // Has to follow the loop: refreshRow writes into the item of column 1, which must exist by
    // then.
    RefreshValues();
    // The labels whole: column 0 as wide as the widest one.
    int widest = 75;
    // A label 120 pixels wide makes the column 128; short labels leave it at 75.
    for (int row = 0; row < rowCount(); ++row)
        widest = std::max(widest, fontMetrics().horizontalAdvance(item(row, 0)->text()) + 8);
    setColumnWidth(0, widest);
    fitColumns();
}

QString TDBGridV::labelText(const QObject *object) const
{
    if (const auto *f = qobject_cast<const TField *>(object))
        return f->DisplayLabel();
    if (const auto *item = qobject_cast<const TAggItem *>(object))
        return item->DisplayLabel();
    return {};
}

// Blobs are tested before null, so an empty memo shows its own text and not the mark for a missing
// value. They also ignore the choice between display text and plain value.
QString TDBGridV::valueText(const QObject *object) const
{
    try {
        if (const auto *f = qobject_cast<const TField *>(object)) {
            if (f->IsBlob())
                return f->AsString();
            if (f->IsNull())
                return QStringLiteral(" (brak)");
            return m_useDisplayText ? f->DisplayText() : f->AsString();
        }
        if (const auto *item = qobject_cast<const TAggItem *>(object))
            return item->DisplayResult();
    } catch (const std::exception &) {
        // a value that cannot be read leaves its row empty
    }
    return {};
}

void TDBGridV::refreshRow(int row)
{
    // Row -1 is a normal argument: SelectObject passes the old highlight, which may be none.
    if (row < 0 || size_t(row) >= m_objects.size())
        return;
    ++m_refreshCounts[size_t(row)];
    if (QTableWidgetItem *value = item(row, 1)) {
        value->setText(valueText(m_objects[size_t(row)]));
        // Built from the grid's font each time, so a row that lost the highlight goes back to
        // normal weight.
        QFont f = font();
        f.setBold(row == m_highlighted);
        value->setFont(f);
    }
}

void TDBGridV::RefreshValues()
{
    for (int row = 0; row < rowCount(); ++row)
        refreshRow(row);
}

int TDBGridV::RowOfObject(const QObject *object) const
{
    for (size_t i = 0; i < m_objects.size(); ++i)
        if (m_objects[i].data() == object)
            return int(i);
    return -1;
}

void TDBGridV::SelectObject(const QObject *object)
{
    const int row = RowOfObject(object);
    if (row < 0)
        return;
    const int old = m_highlighted;
    // Set before both refreshes, so the old row loses the bold font and the new one gets it. An
    // object that is not listed changes neither the highlight nor the current cell.
    m_highlighted = row;
    setCurrentCell(row, 1);
    refreshRow(old);
    refreshRow(row);
}

QString TDBGridV::AllText() const
{
    QStringList lines;
    auto line = [](const QString &label, const QString &value) {
        // "Nazwa" gets 15 spaces before the "="; a label of 20 characters or more is kept whole.
        // An empty grid still gives the header line, which is then 20 spaces.
        QString text = label.size() < LabelPadding ? label.leftJustified(LabelPadding, QLatin1Char(' ')) : label;
        if (!value.isEmpty())
            text += QLatin1Char('=') + value;
        return text;
    };
    const QTableWidgetItem *h0 = horizontalHeaderItem(0);
    const QTableWidgetItem *h1 = horizontalHeaderItem(1);
    lines << line(h0 ? h0->text() : QString(), h1 ? h1->text() : QString());
    for (int row = 0; row < rowCount(); ++row)
        lines << line(item(row, 0) ? item(row, 0)->text() : QString(), item(row, 1) ? item(row, 1)->text() : QString());
    return lines.join(QStringLiteral("\r\n"));
}

void TDBGridV::CopyAll() const { QApplication::clipboard()->setText(AllText()); }

void TDBGridV::CopyCurrentValue() const
{
    const int row = currentRow();
    // With no current row the clipboard keeps what it had.
    if (row >= 0 && item(row, 1))
        QApplication::clipboard()->setText(item(row, 1)->text());
}

int TDBGridV::RowRefreshCount(int row) const
{
    // A row outside the list answers 0.
    return row >= 0 && size_t(row) < m_refreshCounts.size() ? m_refreshCounts[size_t(row)] : 0;
}

void TDBGridV::ResetRefreshCounts() { std::fill(m_refreshCounts.begin(), m_refreshCounts.end(), 0); }

void TDBGridV::fitColumns()
{
    if (m_fitting)
        return;
    // Resets the flag on leaving the function. While it is set, the sectionResized signal raised
    // by the next call returns at once instead of recursing.
    const QScopedValueRollback guard(m_fitting, true);
    // The viewport already leaves out a visible vertical scroll bar.
    setColumnWidth(1, std::max(40, viewport()->width() - columnWidth(0) - 6));
    // In a narrow grid column 1 stops at 40 pixels and the columns may be wider than the viewport;
    // the labels are then kept in view.
    horizontalScrollBar()->setValue(0);
}

void TDBGridV::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    // After the base class, so the viewport already has its new width.
    fitColumns();
}

void TDBGridV::showEvent(QShowEvent *event)
{
    QTableWidget::showEvent(event);
    fitColumns();
}
