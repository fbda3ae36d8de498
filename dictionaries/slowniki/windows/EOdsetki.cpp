/*
 * Edits one rate table together with its rates over two data sources: TableSource carries the
 * table's own row (name, kind, analytics) and the inherited DS carries the rates in the grid and
 * the edits below it. SetTableShell has to come before BindData, which reads the table's kind and
 * picks the day or the month layout from it. Changes of the rates reach countSum through DS, which
 * keeps the shown sum current. The modified, post and cancel steps each handle the table's row and
 * leave the rates to TEData.
 */
#include "dictionaries/slowniki/windows/EOdsetki.h"

#include "dictionaries/slowniki/C_Slowniki.h"
#include "dictionaries/slowniki/D_Slowniki.h"
#include "dictionaries/slowniki/windows/DBPlacesOdsetki.h"

#include "controls/DBKeyCombo.h"
#include "grids/JDBGrid.h"
#include "records/DBEdit.h"

#include "core/FormatFloat.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {
// True only while a row is being edited or inserted; a null dataset gives false, so callers can
// pass TableSource's dataset unchecked.
bool inRateTableEdit(TDataSet *ds) { return ds && (ds->State() == dsEdit || ds->State() == dsInsert); }

// These two texts label the procent column; BindData picks one by the layout.
const QString InterestRateLabel = QStringLiteral("Wartość odsetek");
const QString DepreciationRateLabel = QStringLiteral("Wartość amortyzacji");

// The interest table kinds of the dictionaries module: idn and opis.
QList<QPair<QString, QString>> interestKinds()
{
    // The list is shared with the rest of the module, so its position is kept and restored, and
    // bound controls are held still during the walk. With no module or a closed list the result is
    // empty.
    QList<QPair<QString, QString>> entries;
    TDSlowniki *module = DSlowniki();
    TClientDataSet *list = module ? module->DataSet(QStringLiteral("CDSRodzajeOds")) : nullptr;
    if (!list || !list->Active())
        return entries;
    const TBookmark current = list->GetBookmark();
    list->DisableControls();
    for (list->First(); !list->Eof(); list->Next())
        entries.append({list->FieldByName(QStringLiteral("idn"))->AsString(),
                        list->FieldByName(QStringLiteral("opis"))->AsString()});
    list->GotoBookmark(current);
    list->EnableControls();
    return entries;
}
}   // namespace

TEOdsetki::TEOdsetki(QWidget *owner) : TEData(owner)
{
    setObjectName(QStringLiteral("EOdsetki"));
    SetCaption(QStringLiteral("Odsetki"));
    SetTitle(QStringLiteral("Odsetki"));
    TableSource = new TDataSource(Components());
    EditNazwa = NewDBEdit(TabGeneral, TableSource, QStringLiteral("nazwa"), QStringLiteral("EditNazwa"), 40);
    xlcRodzaj = new TDBKeyCombo(TabGeneral);
    xlcRodzaj->setObjectName(QStringLiteral("xlcRodzaj"));
    xlcRodzaj->SetDataSource(TableSource);
    xlcRodzaj->SetDataField(QStringLiteral("rodzaj"));
    // The kinds are read once, when the window is made; a kind added to the list later does not
    // appear in this window.
    xlcRodzaj->SetEntries(interestKinds());
    xlcRodzaj->SetReadOnly(true);
    dbeAnalitykaFK =
        NewDBEdit(TabGeneral, TableSource, QStringLiteral("AnalitykaFK"), QStringLiteral("dbeAnalitykaFK"), 40);
    dbeAnalitykaFK->setMaxLength(38);
    GLRates = new TGridList(TabGeneral);
    GLRates->setObjectName(QStringLiteral("GLRates"));
    GLRates->SetDataSource(DS);
    GridList = GLRates;
    dbeData = NewDBEdit(TabGeneral, DS, QStringLiteral("data"), QStringLiteral("dbeData"), 12);
    EMiesiac = NewDBEdit(TabGeneral, DS, QStringLiteral("Miesiac"), QStringLiteral("EMiesiac"), 6);
    dbeProcent = NewDBEdit(TabGeneral, DS, QStringLiteral("procent"), QStringLiteral("dbeProcent"), 12);
    ESProcent = new QLineEdit(TabGeneral);
    ESProcent->setObjectName(QStringLiteral("ESProcent"));
    ESProcent->setReadOnly(true);
    ESProcent->setAlignment(Qt::AlignRight);
    ESProcent->setMinimumWidth(ESProcent->fontMetrics().averageCharWidth() * 12);

    auto *form = new QFormLayout;
    const auto row = [form](const QString &caption, QWidget *edit) {
        auto *label = new QLabel(caption);
        label->setBuddy(edit);
        form->addRow(label, edit);
    };
    row(QStringLiteral("&Nazwa tabeli:"), EditNazwa);
    row(QStringLiteral("&Rodzaj:"), xlcRodzaj);
    row(QStringLiteral("&Analityka FK:"), dbeAnalitykaFK);

    // The current rate: the day or, in its place, the month; the rate; the sum.
    auto *rate = new QGridLayout;
    LabelData = new QLabel(QStringLiteral("&Od dnia:"), TabGeneral);
    LabelData->setBuddy(dbeData);
    LabelMiesiac = new QLabel(QStringLiteral("&Miesiąc:"), TabGeneral);
    LabelMiesiac->setBuddy(EMiesiac);
    auto *labelProcent = new QLabel(QStringLiteral("&Stawka:"), TabGeneral);
    labelProcent->setBuddy(dbeProcent);
    LabelSuma = new QLabel(QStringLiteral("Suma:"), TabGeneral);
    LabelSuma->setBuddy(ESProcent);
    rate->addWidget(LabelData, 0, 0);
    rate->addWidget(dbeData, 0, 1);
    // The month takes the same two grid cells as the day. This works because BindData shows
    // exactly one of the pairs.
    rate->addWidget(LabelMiesiac, 0, 0);
    rate->addWidget(EMiesiac, 0, 1);
    rate->addWidget(labelProcent, 0, 2);
    rate->addWidget(dbeProcent, 0, 3);
    rate->addWidget(LabelSuma, 0, 4);
    rate->addWidget(ESProcent, 0, 5);
    rate->setColumnStretch(6, 1);

    auto *column = new QVBoxLayout(TabGeneral);
    column->addLayout(form);
    column->addWidget(new QLabel(QStringLiteral("Stawki od dnia:"), TabGeneral));
    column->addWidget(GLRates, 1);
    column->addLayout(rate);
    resize(600, 500);

    // The sum follows every posted, cancelled or deleted rate.
    DS->OnDataChange = [this](TDataSource *, TField *field) {
        // A null field means that the record or the whole set changed. A change of a single field
        // is ignored, since its row is still being edited.
        if (!field)
            countSum();
    };
}

void TEOdsetki::SetTableShell(TClientDataSetBrowseShell *Shell)
{
    TableSource->SetDataSet(Shell ? Shell->GetDataSet() : nullptr);
}

QString TEOdsetki::SumText() const { return ESProcent->text(); }

// Adds up procent over all rates: 20, 20 and 10 show as 50 with two decimals, and an empty set
// shows zero. While a rate is being edited or inserted nothing is counted and the former sum
// stays, because moving through the rows would disturb that edit.
void TEOdsetki::countSum()
{
    TDataSet *rates = DS->DataSet();
    if (m_counting || !rates || !rates->Active() || rates->State() != dsBrowse)
        return;
    // Walking the rows can raise OnDataChange, which calls this method again; the flag makes such
    // a nested call return at once. The guard resets it on every way out.
    const QScopedValueRollback guard(m_counting, true);
    double sum = 0;
    if (!rates->IsEmpty()) {
        const TBookmark current = rates->GetBookmark();
        rates->DisableControls();
        for (rates->First(); !rates->Eof(); rates->Next())
            sum += rates->FieldByName(QStringLiteral("procent"))->AsFloat();
        // The cursor goes back before the controls are enabled, so the grid does not follow the
        // walk. If the bookmark no longer holds, the cursor stays where the loop ended.
        if (rates->BookmarkValid(current))
            rates->GotoBookmark(current);
        rates->EnableControls();
    }
    ESProcent->setText(FormatFloat(QStringLiteral("##0.00"), sum));
}

void TEOdsetki::BindData()
{
    TEData::BindData();
    TDataSet *table = TableSource->DataSet();
    // The kind ikCredit itself still gives the interest layout; the next number up gives the
    // depreciation one. A missing or closed table, or one without the field rodzaj, also falls to
    // the interest layout.
    m_depreciation = table && table->Active() && table->FindField(QStringLiteral("rodzaj")) &&
        table->FieldByName(QStringLiteral("rodzaj"))->AsInteger() > ikCredit;
    // The window's key (its settings and node): the depreciation rates' place or the interest tables'.
    SetSysId(m_depreciation ? TDBPlacesOdsetki::DepreciationPlaceId : TDBPlacesOdsetki::InterestPlaceId);
    LabelData->setVisible(!m_depreciation);
    dbeData->setVisible(!m_depreciation);
    LabelMiesiac->setVisible(m_depreciation);
    EMiesiac->setVisible(m_depreciation);
    LabelSuma->setVisible(m_depreciation);
    ESProcent->setVisible(m_depreciation);
    if (TDataSet *rates = DS->DataSet(); rates && rates->Active()) {
        for (const char *hidden : {"idn", "tabelaGUID"})
            if (TField *f = rates->FindField(QString::fromLatin1(hidden)))
                f->SetVisible(false);
        if (TField *f = rates->FindField(QStringLiteral("procent")))
            f->SetDisplayLabel(m_depreciation ? DepreciationRateLabel : InterestRateLabel);
    }
    // Counted here as well, because the rates may have been opened before this window could hear
    // of a change.
    countSum();
}

// Three things count as a change: whatever TEData finds, an edit of the table's row not yet
// posted, and posted changes of that row still waiting in the client dataset. Without the last
// one, a new name that was already posted would go unnoticed.
bool TEOdsetki::IsModified()
{
    TDataSet *table = TableSource->DataSet();
    auto *cds = dynamic_cast<TClientDataSet *>(table);
    return TEData::IsModified() || inRateTableEdit(table) || (cds && cds->Active() && cds->ChangeCount() > 0);
}

// The table's row is posted before the base posts, so a name still being typed is part of what
// gets saved.
void TEOdsetki::PostData()
{
    if (TDataSet *table = TableSource->DataSet(); inRateTableEdit(table))
        table->Post();
    TEData::PostData();
}

// Cancel is called only on a row in edit or insert; the base then cancels its own part.
void TEOdsetki::CancelUpdates()
{
    if (TDataSet *table = TableSource->DataSet(); inRateTableEdit(table))
        table->Cancel();
    TEData::CancelUpdates();
}
