/*
 * Edits a rate table through two data sources: the name field is bound to TableSource, the grid of
 * rates to the inherited DS. SetTableShell gives TableSource its dataset, and passing no shell
 * clears it. The overrides for modified, post and cancel deal with the table's own row first or
 * alongside, then rely on TEData for the rest, so both datasets have to be considered in any
 * change to saving.
 */
#include "dictionaries/EOdsetki.h"

#include "grids/JDBGrid.h"
#include "records/DBEdit.h"

#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
bool inRateTableEdit(TDataSet *ds) { return ds && (ds->State() == dsEdit || ds->State() == dsInsert); }
}   // namespace

TEOdsetki::TEOdsetki(QWidget *owner) : TEData(owner)
{
    setObjectName(QStringLiteral("EOdsetki"));
    SetCaption(QStringLiteral("Odsetki"));
    SetTitle(QStringLiteral("Odsetki"));
    TableSource = new TDataSource(Components());
    EditNazwa = new TDBEdit(TabGeneral);
    EditNazwa->setObjectName(QStringLiteral("EditNazwa"));
    EditNazwa->SetDataSource(TableSource);
    EditNazwa->SetDataField(QStringLiteral("nazwa"));
    EditNazwa->setMinimumWidth(EditNazwa->fontMetrics().averageCharWidth() * 40);
    GLRates = new TGridList(TabGeneral);
    GLRates->setObjectName(QStringLiteral("GLRates"));
    GLRates->SetDataSource(DS);
    GridList = GLRates;
    auto *form = new QFormLayout;
    auto *label = new QLabel(QStringLiteral("&Nazwa tabeli:"));
    label->setBuddy(EditNazwa);
    form->addRow(label, EditNazwa);
    auto *column = new QVBoxLayout(TabGeneral);
    column->addLayout(form);
    column->addWidget(new QLabel(QStringLiteral("Stawki od dnia:"), TabGeneral));
    column->addWidget(GLRates, 1);
    resize(560, 460);
}

void TEOdsetki::SetTableShell(TClientDataSetBrowseShell *Shell)
{
    TableSource->SetDataSet(Shell ? Shell->GetDataSet() : nullptr);
}

void TEOdsetki::BindData()
{
    TEData::BindData();
    // FindField lets a rate dataset without one of these columns pass, and an inactive dataset is
    // left alone.
    if (TDataSet *rates = DS->DataSet(); rates && rates->Active())
        for (const char *hidden : {"idn", "tabelaGUID"})
            if (TField *f = rates->FindField(QString::fromLatin1(hidden)))
                f->SetVisible(false);
}

bool TEOdsetki::IsModified()
{
    TDataSet *table = TableSource->DataSet();
    auto *cds = dynamic_cast<TClientDataSet *>(table);
    // The state test catches a row still being typed, the change count one that is already posted
    // but still cached. A dataset that is not a TClientDataSet is judged by its state alone.
    return TEData::IsModified() || inRateTableEdit(table) || (cds && cds->Active() && cds->ChangeCount() > 0);
}

void TEOdsetki::PostData()
{
    if (TDataSet *table = TableSource->DataSet(); inRateTableEdit(table))
        table->Post();
    TEData::PostData();
}

void TEOdsetki::CancelUpdates()
{
    if (TDataSet *table = TableSource->DataSet(); inRateTableEdit(table))
        table->Cancel();
    TEData::CancelUpdates();
}
