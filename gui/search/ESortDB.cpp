#include "search/ESortDB.h"

#include "datasets/DBSortAgent.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/IndexDefs.h"
#include "ui/Button.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int FieldNameRole = Qt::UserRole;

QStringList splitFields(const QString &list)
{
    QStringList out;
    for (const QString &part : list.split(u';', Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            out << part.trimmed();
    return out;
}

QToolButton *toolButton(const QString &text, const QString &tip, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setMinimumWidth(b->fontMetrics().averageCharWidth() * 4);
    return b;
}
}   // namespace

TESortDB::TESortDB(QWidget *owner) : TDialogForm(owner)
{
    setObjectName(QStringLiteral("ESortDB"));
    SetCaption(QStringLiteral("Sortowanie"));
    setWindowFlag(Qt::Tool, true);
    SetStayOnTop(true);
    SetPosition(poScreenCenter);

    LB = new QListWidget(this);
    LB->setSortingEnabled(true);
    LB->setMinimumWidth(fontMetrics().averageCharWidth() * 24);
    CheckHidden = new QCheckBox(QStringLiteral("Pokazuj pola niewidoczne"), this);
    auto *title = new QLabel(QStringLiteral("  Sortuj wg..."), this);
    m_add = toolButton(QStringLiteral(">"), QStringLiteral("Dodaj ..."), this);
    m_remove = toolButton(QStringLiteral("<"), QStringLiteral("Usuń"), this);
    m_up = toolButton(QStringLiteral("▲"), QStringLiteral("Element do góry"), this);
    m_down = toolButton(QStringLiteral("▼"), QStringLiteral("Element w dół"), this);
    m_asc = toolButton(QStringLiteral("A → Z"), QStringLiteral("Sortuj  A -> Z"), this);
    m_desc = toolButton(QStringLiteral("Z → A"), QStringLiteral("Sortuj  Z -> A"), this);
    LBSort = new QListWidget(this);
    LBSort->setDragDropMode(QAbstractItemView::InternalMove);
    LBSort->setMinimumWidth(fontMetrics().averageCharWidth() * 24);

    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(m_add);
    middle->addWidget(m_remove);
    middle->addStretch();
    auto *order = new QVBoxLayout;
    order->addStretch();
    order->addWidget(m_up);
    order->addWidget(m_down);
    order->addSpacing(8);
    order->addWidget(m_asc);
    order->addWidget(m_desc);
    order->addStretch();
    auto *grid = new QGridLayout;
    grid->addWidget(LB, 1, 0);
    grid->addWidget(CheckHidden, 2, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(title, 0, 2);
    grid->addWidget(LBSort, 1, 2);
    grid->addLayout(order, 1, 3);
    ButtonOK = new TButton(QStringLiteral("OK"), mrOk, this);
    ButtonOK->setDefault(true);
    ButtonCancel = new TButton(QStringLiteral("Anuluj"), mrCancel, this);
    ButtonCancel->SetCancel(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    auto *column = new QVBoxLayout(this);
    column->addLayout(grid, 1);
    column->addLayout(buttons);

    connect(LB, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (m_filling)
            return;
        const QString name = item->data(FieldNameRole).toString();
        if (item->checkState() == Qt::Checked)
            AddSortField(name);
        else
            RemoveSortField(name);
    });
    connect(LB, &QListWidget::itemDoubleClicked, this, [this] { SetModalResult(mrOk); });
    connect(m_add, &QToolButton::clicked, this, [this] {
        const int row = LB->currentRow();
        if (QListWidgetItem *item = LB->currentItem()) {
            AddSortField(item->data(FieldNameRole).toString());
            LB->setCurrentRow(std::min(row + 1, LB->count() - 1));
        }
    });
    connect(m_remove, &QToolButton::clicked, this, [this] { RemoveSortField(selectedSortField()); });
    connect(m_up, &QToolButton::clicked, this, [this] { MoveSortField(LBSort->currentRow(), LBSort->currentRow() - 1); });
    connect(m_down, &QToolButton::clicked, this, [this] { MoveSortField(LBSort->currentRow(), LBSort->currentRow() + 1); });
    connect(m_asc, &QToolButton::clicked, this, [this] { SetDescending(selectedSortField(), false); });
    connect(m_desc, &QToolButton::clicked, this, [this] { SetDescending(selectedSortField(), true); });
    connect(CheckHidden, &QCheckBox::toggled, this, [this] { fillFields(); });
    connect(LBSort, &QListWidget::currentRowChanged, this, [this] { updateButtons(); });
    // A line dragged to another place: the order follows the list.
    connect(LBSort->model(), &QAbstractItemModel::rowsMoved, this, [this] {
        if (m_filling)
            return;
        QStringList moved;
        for (int i = 0; i < LBSort->count(); ++i)
            moved << LBSort->item(i)->data(FieldNameRole).toString();
        m_sort = moved;
        updateButtons();
    });
    updateButtons();
}

bool TESortDB::Prepare(TDataSet *dataSet)
{
    m_dataSet = dataSet;
    m_sort.clear();
    m_descending.clear();
    if (!dataSet)
        return false;
    TDBSortAgent agent(dataSet);
    if (!agent.GetIndexDefs())
        return false;
    QString fields, descending;
    if (TIndexDef *def = agent.GetCurrentIndexDef()) {
        fields = def->Fields();
        descending = def->DescFields();
        if ((def->Options() & ixDescending) && descending.isEmpty())
            descending = fields;
    } else {
        fields = agent.GetIndexFieldNames();
        if (TIndexDef *byFields = agent.FindIndexDefByFields(fields)) {
            descending = byFields->DescFields();
            if ((byFields->Options() & ixDescending) && descending.isEmpty())
                descending = fields;
        }
    }
    for (const QString &name : splitFields(fields))
        if (TField *f = dataSet->FindField(name))
            m_sort << f->FieldName();
    for (const QString &name : splitFields(descending))
        m_descending.insert(name.toLower());
    fillFields();
    fillSort(m_sort.isEmpty() ? -1 : 0);
    return true;
}

bool TESortDB::IsDescending(const QString &fieldName) const { return m_descending.contains(fieldName.toLower()); }

void TESortDB::AddSortField(const QString &fieldName)
{
    if (fieldName.isEmpty() || m_sort.contains(fieldName, Qt::CaseInsensitive))
        return;
    m_sort << fieldName;
    fillFields();
    fillSort(int(m_sort.size()) - 1);
}

void TESortDB::RemoveSortField(const QString &fieldName)
{
    const qsizetype at = m_sort.indexOf(fieldName);
    if (fieldName.isEmpty() || at < 0)
        return;
    m_sort.removeAt(at);
    m_descending.remove(fieldName.toLower());
    fillFields();
    fillSort(-1);
}

void TESortDB::MoveSortField(int from, int to)
{
    if (from < 0 || to < 0 || from >= m_sort.size() || to >= m_sort.size() || from == to)
        return;
    m_sort.move(from, to);
    fillSort(to);
}

void TESortDB::SetDescending(const QString &fieldName, bool descending)
{
    if (fieldName.isEmpty())
        return;
    if (descending)
        m_descending.insert(fieldName.toLower());
    else
        m_descending.remove(fieldName.toLower());
    fillSort(int(m_sort.indexOf(fieldName)));
}

QString TESortDB::SortListText() const
{
    QStringList parts;
    for (const QString &name : m_sort)
        parts << name + (IsDescending(name) ? QStringLiteral("=1") : QStringLiteral("=0"));
    return parts.join(u';');
}

void TESortDB::ApplySort()
{
    if (!m_dataSet)
        return;
    TDBSortAgent agent(m_dataSet);
    agent.SortByFieldList(SortListText());
}

void TESortDB::fillFields()
{
    const QScopedValueRollback filling(m_filling, true);
    LB->clear();
    if (!m_dataSet)
        return;
    const bool all = CheckHidden->isChecked();
    for (int i = 0; i < m_dataSet->FieldCount(); ++i) {
        TField *f = m_dataSet->Fields()[i];
        if (!all && !f->Visible())
            continue;
        auto *item = new QListWidgetItem(f->DisplayLabel());
        item->setData(FieldNameRole, f->FieldName());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(m_sort.contains(f->FieldName(), Qt::CaseInsensitive) ? Qt::Checked : Qt::Unchecked);
        LB->addItem(item);
    }
}

void TESortDB::fillSort(int selectRow)
{
    {
        const QScopedValueRollback filling(m_filling, true);
        LBSort->clear();
        for (const QString &name : m_sort) {
            TField *f = m_dataSet ? m_dataSet->FindField(name) : nullptr;
            const QString label = f ? f->DisplayLabel() : name;
            auto *item = new QListWidgetItem((IsDescending(name) ? QStringLiteral("▼ ") : QStringLiteral("▲ ")) + label);
            item->setData(FieldNameRole, name);
            item->setToolTip(IsDescending(name) ? QStringLiteral("Z -> A") : QStringLiteral("A -> Z"));
            LBSort->addItem(item);
        }
    }
    // Without a selection after a change, the last line is selected.
    LBSort->setCurrentRow(selectRow >= 0 && selectRow < LBSort->count() ? selectRow : LBSort->count() - 1);
    updateButtons();
}

void TESortDB::updateButtons()
{
    const int row = LBSort->currentRow();
    m_remove->setEnabled(row >= 0);
    m_up->setEnabled(row > 0);
    m_down->setEnabled(row >= 0 && row < LBSort->count() - 1);
    m_asc->setEnabled(row >= 0);
    m_desc->setEnabled(row >= 0);
}

QString TESortDB::selectedSortField() const
{
    const QListWidgetItem *item = LBSort->currentItem();
    return item ? item->data(FieldNameRole).toString() : QString();
}

bool ExecuteSortDialog(TDataSet *dataSet)
{
    TESortDB dlg;
    if (!dlg.Prepare(dataSet))
        return false;
    if (dlg.ShowModal() != mrOk)
        return false;
    dlg.ApplySort();
    return true;
}
