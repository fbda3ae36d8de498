#include "search/ERadioChoiceDB.h"

#include "grids/JDBGrid.h"

#include "db/DataSource.h"
#include "ui/Button.h"
#include "ui/DataSetTableModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

TERadioChoiceDB::TERadioChoiceDB(QWidget *owner) : TDialogForm(owner), m_source(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("ERadioChoiceDB"));
    SetCaption(QStringLiteral("Wybierz jedną z opcji..."));
    SetPosition(poScreenCenter);
    LCaption = new QLabel(this);
    LCaption->setTextFormat(Qt::PlainText);
    LCaption->setWordWrap(true);
    GL = new TGridList(this);
    GL->SetOptions(dgColumnResize | dgRowSelect | dgAlwaysShowSelection);
    GL->SetShowRowNumbers(false);
    GL->SetSearchOnTyping(false);
    GL->horizontalHeader()->setStretchLastSection(true);
    GL->SetDataSource(m_source.get());
    ButtonOK = new TButton(QStringLiteral("OK"), mrOk, this);
    ButtonOK->setDefault(true);
    ButtonCancel = new TButton(QStringLiteral("Anuluj"), mrCancel, this);
    ButtonCancel->SetCancel(true);
    ButtonHelp = new TButton(QStringLiteral("Pomoc"), 0, this);
    ButtonHelp->hide();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ButtonHelp);
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    auto *column = new QVBoxLayout(this);
    column->addWidget(LCaption);
    column->addWidget(GL, 1);
    column->addLayout(buttons);
    connect(GL, &QAbstractItemView::doubleClicked, this, [this] { SetModalResult(mrOk); });
    resize(fontMetrics().averageCharWidth() * 48, fontMetrics().height() * 16);
}

TERadioChoiceDB::~TERadioChoiceDB() { GL->SetDataSource(nullptr); }

void TERadioChoiceDB::Prepare(const QString &caption, TDataSet *dataSet, const QString &fieldNames)
{
    m_source->SetDataSet(dataSet);
    QStringList columns;
    for (const QString &name : fieldNames.split(u';'))
        if (!name.isEmpty() && name != QStringLiteral(" "))
            columns << name;
    GL->Model()->SetColumnFieldNames(columns);
    LCaption->setText(u' ' + caption + u' ');
}

void TERadioChoiceDB::showEvent(QShowEvent *event)
{
    TDialogForm::showEvent(event);
    GL->setFocus();
}

bool ExecuteRadioChoiceDB(const QString &caption, TDataSet *dataSet, const QString &fieldNames)
{
    TERadioChoiceDB dlg;
    dlg.Prepare(caption, dataSet, fieldNames);
    return dlg.ShowModal() == mrOk;
}
