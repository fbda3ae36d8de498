#include "search/EDBFind.h"

#include "search/SrchEdit.h"
#include "grids/JDBGrid.h"

#include "datasets/DataSetRoutines.h"
#include "datasets/DBSortAgent.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "ui/Button.h"
#include "ui/DataSetTableModel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

TEDBFind::TEDBFind(QWidget *owner)
    : TDialogForm(owner), m_source(std::make_unique<TDataSource>()), m_search(std::make_unique<TSrchEdit>())
{
    setObjectName(QStringLiteral("EDBFind"));
    SetCaption(QStringLiteral("Szukanie elementu w kartotece"));
    m_pages = new QTabWidget(this);
    auto *page = new QWidget(m_pages);
    m_pages->addTab(page, QStringLiteral("Szukaj pozycji"));
    m_panel = new QWidget(this);
    m_label = new QLabel(QStringLiteral("Wypisz pierwsze znaki &szukanej sekwencji"), page);
    m_edit = new QLineEdit(page);
    m_edit->setMinimumWidth(fontMetrics().averageCharWidth() * 32);
    m_label->setBuddy(m_edit);
    m_grid = new TGridList(page);
    m_grid->SetOptions(dgTitles | dgColumnResize | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection);
    m_grid->SetSearchOnTyping(false);
    m_grid->SetDataSource(m_source.get());
    m_grid->OnGetCellTextColor = [this](TGridList *, TField *, QColor &text) {
        if (RememberedComponentName != QLatin1String("cdsKontrah"))
            return;
        TDataSet *ds = m_source->DataSet();
        if (TField *blocked = ds ? ds->FindField(QStringLiteral("Blokujsprzedaz")) : nullptr;
            blocked && !blocked->IsNull() && blocked->AsInteger() == 1)
            text = QColor::fromRgb(BlockedRowColor);
    };
    m_case = new QCheckBox(QStringLiteral("&Uwzględniaj wielkość liter"), page);
    m_displayText = new QLabel(page);
    m_displayText->setTextFormat(Qt::PlainText);
    auto *gridLabel = new QLabel(QStringLiteral("Szukaj pośród ... Kliknij wybraną pozycję, a następnie naciśnij OK"), page);
    gridLabel->setWordWrap(true);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(m_label);
    pageLayout->addWidget(m_edit);
    pageLayout->addWidget(gridLabel);
    pageLayout->addWidget(m_grid, 1);
    pageLayout->addWidget(m_displayText);
    pageLayout->addWidget(m_case);
    new QVBoxLayout(m_panel);

    auto *settings = new QWidget(m_pages);
    m_pages->addTab(settings, QStringLiteral("Ustawienia"));
    auto *hint = new QLabel(QStringLiteral("Wybierz z listy tę kolumnę kartoteki, której elementy należy przeszukać, a "
                                           "następnie kliknij \"Powróć do ...\" aby kontynuować przeszukiwanie."),
                            settings);
    hint->setWordWrap(true);
    auto *listLabel = new QLabel(QStringLiteral("&Lista kolumn (pól) w kartotece:"), settings);
    m_columns = new QListWidget(settings);
    m_columns->setObjectName(QStringLiteral("LV"));
    listLabel->setBuddy(m_columns);
    m_update = new QPushButton(QStringLiteral("<   Powróć do szukania"), settings);
    auto *settingsLayout = new QVBoxLayout(settings);
    settingsLayout->addWidget(hint);
    settingsLayout->addWidget(listLabel);
    settingsLayout->addWidget(m_columns, 1);
    settingsLayout->addWidget(m_update, 0, Qt::AlignLeft);
    connect(m_update, &QPushButton::clicked, this, [this] {
        const QListWidgetItem *item = m_columns->currentItem();
        ChooseSearchColumn(item ? item->data(Qt::UserRole).toString() : QString());
    });
    connect(m_columns, &QListWidget::itemDoubleClicked, m_update, &QPushButton::click);

    auto *ok = new TButton(QStringLiteral("&OK"), mrOk, this);
    ok->setDefault(true);
    auto *cancel = new TButton(QStringLiteral("Anuluj"), mrCancel, this);
    cancel->SetCancel(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_pages, 1);
    column->addWidget(m_panel);
    column->addLayout(buttons);
    m_panel->hide();

    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { SetModalResult(mrOk); });
    connect(m_case, &QCheckBox::toggled, this, [this](bool on) { m_search->CaseSensitive = on; });
    // A move in the grid shows the record's search value in the edit.
    m_source->OnDataChange = [this](TDataSource *source, TField *field) {
        TDataSet *ds = source->DataSet();
        if (field || !ds || ds->State() != dsBrowse || !isVisible())
            return;
        if (TField *f = ds->FindField(m_searchField); f && !m_edit->hasFocus() && !m_search->Searching())
            m_search->EditWordReset(f->AsString());
        if (TField *d = ds->FindField(m_displayField))
            m_displayText->setText(d->DisplayText());
    };
    resize(460, NormalHeight);
}

TEDBFind::~TEDBFind() { m_grid->SetDataSource(nullptr); }

void TEDBFind::Prepare(TDataSet *dataSet, const QString &displayField, const QString &initialText, bool compact,
                       int left, int top)
{
    m_source->SetDataSet(dataSet);
    m_initialText = initialText;
    m_compact = compact;
    TDBSortAgent agent(dataSet);
    m_displayField = displayField;
    if (m_displayField.isEmpty()) {
        QString indexFields;
        agent.GetSortTextOrIndexFields(indexFields);
        if (!indexFields.isEmpty())
            agent.SortByField(indexFields, TDBSortAgent::sdAscending, false);
        agent.GetSortTextOrIndexFields(m_displayField);
        m_displayField = FirstSemicolonItem(m_displayField);
    } else if (QString sortField; dataSet && (!agent.GetSortTextOrIndexFields(sortField) || sortField.isEmpty()) &&
               dataSet->FindField(m_displayField)) {
        // An unsorted dataset is searched over the field shown, sorted by it.
        agent.SortByField(m_displayField, TDBSortAgent::sdAscending, false);
    }
    rebuildGrid();
    fillColumns();
    if (compact) {
        // The label and the edit alone, on the panel.
        m_pages->hide();
        m_panel->show();
        m_panel->layout()->addWidget(m_label);
        m_panel->layout()->addWidget(m_edit);
        resize(width(), CompactHeight);
    }
    if (left != 0 || top != 0)
        move(left, top);
    else
        SetPosition(poScreenCenter);
}

void TEDBFind::rebuildGrid()
{
    TDataSet *ds = m_source->DataSet();
    TDBSortAgent agent(ds);
    m_searchField.clear();
    agent.GetSortTextOrIndexFields(m_searchField);
    m_searchField = FirstSemicolonItem(m_searchField);
    QStringList columns;
    if (ds && ds->FindField(m_searchField))
        columns << m_searchField;
    if (ds && ds->FindField(m_displayField) && m_displayField.compare(m_searchField, Qt::CaseInsensitive) != 0)
        columns << m_displayField;
    m_grid->Model()->SetColumnFieldNames(columns.isEmpty() ? QStringList{QString()} : columns);
    const QFontMetrics fm(m_grid->font());
    TField *search = ds ? ds->FindField(m_searchField) : nullptr;
    const int first = search ? search->DisplayWidth() * fm.horizontalAdvance(QLatin1Char('0')) + 4 : 64;
    m_grid->horizontalHeader()->resizeSection(0, first);
    if (columns.size() > 1)
        m_grid->horizontalHeader()->resizeSection(1, std::max(m_grid->width() - first - 8, 120));
    m_grid->horizontalHeader()->setStretchLastSection(true);
}

void TEDBFind::fillColumns()
{
    m_columns->clear();
    TDataSet *ds = m_source->DataSet();
    if (!ds)
        return;
    for (int i = 0; i < ds->FieldCount(); ++i) {
        TField *f = ds->Fields()[i];
        if (!f->Visible())
            continue;
        auto *item = new QListWidgetItem(f->DisplayLabel(), m_columns);
        item->setData(Qt::UserRole, f->FieldName());
        if (f->FieldName().compare(m_searchField, Qt::CaseInsensitive) == 0) {
            item->setCheckState(Qt::Checked);
            m_columns->setCurrentItem(item);
        }
    }
}

void TEDBFind::ChooseSearchColumn(const QString &fieldName)
{
    TDataSet *ds = m_source->DataSet();
    if (ds && !fieldName.isEmpty() && ds->FindField(fieldName)) {
        TDBSortAgent agent(ds);
        agent.SortByField(fieldName, TDBSortAgent::sdAscending, false);
        rebuildGrid();
        fillColumns();
        m_search->SrchFieldName = m_searchField;
    }
    m_pages->setCurrentIndex(0);
    m_edit->setFocus();
}

void TEDBFind::showEvent(QShowEvent *event)
{
    TDialogForm::showEvent(event);
    m_search->SetDataSource(m_source.get());
    m_search->SetInterval(TSrchEdit::DefaultInterval);
    m_search->SetEditControl(m_edit);
    m_search->SetGridControl(m_grid);
    m_search->SrchFieldName = m_searchField;
    m_search->CaseSensitive = m_case->isChecked();
    m_pages->setCurrentIndex(0);
    m_edit->setText(m_initialText);
    m_edit->setFocus();
    m_search->Search();
}

bool TEDBFind::Execute(TDataSet *dataSet, const QString &displayField, const QString &initialText, bool compact,
                       int left, int top)
{
    if (!dataSet)
        return false;
    Prepare(dataSet, displayField, initialText, compact, left, top);
    const bool ok = ShowModal() == mrOk;
    m_search->SearchIfChanged();
    return ok;
}

bool ExecuteFindDialog(TDataSet *dataSet, const QString &displayField, const QString &initialText, bool compact,
                       int left, int top)
{
    if (!dataSet)
        return false;
    TEDBFind dlg;
    return dlg.Execute(dataSet, displayField, initialText, compact, left, top);
}

bool FindDialogOnDataSet(TDataSet *dataSet, const QString &displayField, const QString &initialText, bool compact,
                         int left, int top)
{
    if (!dataSet)
        return false;
    TEDBFind dlg;
    dlg.RememberedComponentName = dataSet->Name();
    return dlg.Execute(dataSet, displayField, initialText, compact, left, top);
}
