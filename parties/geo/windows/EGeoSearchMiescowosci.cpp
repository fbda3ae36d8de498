/*
 * Finds a locality by narrowing down voivodeship, county and commune, by typing part of its name,
 * or both. Choosing a unit stores its key, clears the keys below it and refills the next box; each
 * choice then ends in readLocalities, which queries with the text and the three keys and selects a
 * row. ID_Miejsca carries the outcome: it starts as the caller's key, follows the selected row and
 * is read by FindPlaceDialog after OK. While m_filling is set, the row handler ignores selection
 * changes, so code that fills the list must set the key itself.
 */
#include "parties/geo/windows/EGeoSearchMiescowosci.h"

#include "search/JcxLookupComboBox.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "ui/Button.h"
#include "ui/DataSetTableModel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

// Labels the entry with an empty key that fillUnits puts last in each box; choosing it lifts the
// restriction of that level.
const QString TEGeoSearchMiescowosci::NoneText = QStringLiteral("(brak)");

namespace {
// Builds a quoted SQL literal from typed search text, escaping the content first and adding the
// quotes after; unit keys go through ConnectionQuotedText instead.
QString LikeLit(const QString &v) { return u'\'' + TSearchSimilarIncrementalParams::EscapeSearchText(v) + u'\''; }
// An editable box can hold typed text with no entry selected; its index is then -1 and the key
// empty.
QString KeyOf(const QComboBox *box) { return box->currentIndex() >= 0 ? box->currentData().toString() : QString(); }
}   // namespace

TEGeoSearchMiescowosci::TEGeoSearchMiescowosci(QWidget *owner)
    : TDialogForm(owner), CBWoj(new QComboBox(this)), CBPow(new QComboBox(this)), CBGmi(new QComboBox(this)),
      EMiejsce(new QLineEdit(this)), Localities(new QTableView(this)), LabelKey(new QLabel(this)),
      m_localitySource(std::make_unique<TDataSource>()), m_localityModel(new TDataSetTableModel(this))
{
    setObjectName(QStringLiteral("EGeoSearchMiescowosci"));
    SetCaption(QStringLiteral("Szukaj miejscowości"));
    SetPosition(poScreenCenter);
    for (QComboBox *box : {CBPow, CBGmi}) {
        box->setEditable(true);
        // Text typed for searching must not become an entry of its own, since it would have no
        // key.
        box->setInsertPolicy(QComboBox::NoInsert);
    }
    m_localityModel->SetRowHeaderChanges(false);
    m_localityModel->SetColumnFieldNames(
        {QStringLiteral("Nazwa"), QStringLiteral("Gmi_Str"), QStringLiteral("Pow_Str"), QStringLiteral("Woj_Str")});
    m_localityModel->SetColumnTitles(
        {QStringLiteral("Miejscowość"), QStringLiteral("Gmina"), QStringLiteral("Powiat"), QStringLiteral("Województwo")});
    m_localityModel->SetDataSource(m_localitySource.get());
    Localities->setModel(m_localityModel);
    Localities->setSelectionBehavior(QAbstractItemView::SelectRows);
    Localities->setSelectionMode(QAbstractItemView::SingleSelection);
    Localities->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Localities->verticalHeader()->hide();
    Localities->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Województwo"), CBWoj);
    form->addRow(QStringLiteral("Powiat"), CBPow);
    form->addRow(QStringLiteral("Gmina"), CBGmi);
    form->addRow(QStringLiteral("Miejscowość"), EMiejsce);
    TButton *ok = nullptr, *cancel = nullptr;
    auto *column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(Localities, 1);
    column->addWidget(LabelKey);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    ok = new TButton(QStringLiteral("OK"), mrOk, this);
    cancel = new TButton(QStringLiteral("Anuluj"), mrCancel, this);
    ok->setDefault(true);
    cancel->SetCancel(true);
    row->addWidget(ok);
    row->addWidget(cancel);
    column->addLayout(row);
    resize(620, 480);

    // The activated signal comes only from the user's choice, so the Choose methods can call
    // setCurrentIndex without triggering themselves.
    connect(CBWoj, qOverload<int>(&QComboBox::activated), this, [this] { ChooseVoivodeship(KeyOf(CBWoj)); });
    connect(CBPow, qOverload<int>(&QComboBox::activated), this, [this] { ChooseCounty(KeyOf(CBPow)); });
    connect(CBGmi, qOverload<int>(&QComboBox::activated), this, [this] { ChooseCommune(KeyOf(CBGmi)); });
    // Typing searches all counties only while no voivodeship is chosen; after that the box already
    // lists the counties of that one. textEdited is not sent for setText, so SearchCounties can
    // put the text back without a loop.
    connect(CBPow->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &t) {
        if (ID_Woj.isEmpty())
            SearchCounties(t);
    });
    // The same rule one level down: typing searches communes only while no county is chosen.
    connect(CBGmi->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &t) {
        if (ID_Pow.isEmpty())
            SearchCommunes(t);
    });
    connect(EMiejsce, &QLineEdit::textEdited, this, [this](const QString &t) { SearchLocalities(t); });
    // The selection model exists only once setModel has run, and a later setModel would bring a
    // new one without this connection.
    connect(Localities->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (m_filling || !current.isValid())
                    return;
                ID_Miejsca = localityKeyAt(current.row());
                LabelKey->setText(ID_Miejsca);
            });
}

// The model is a child object that outlives m_localitySource, so it has to let go of the source
// first.
TEGeoSearchMiescowosci::~TEGeoSearchMiescowosci() { m_localityModel->SetDataSource(nullptr); }

QString TEGeoSearchMiescowosci::localityKeyAt(int row)
{
    if (!m_localities)
        return QString();
    // Reading a key moves the dataset's current record to that row and leaves it there.
    m_localityModel->MoveToRow(row);
    return m_localities->FieldByName(QStringLiteral("ID"))->AsString();
}

void TEGeoSearchMiescowosci::fillUnits(QComboBox *box, const QString &statement)
{
    // The former value comes back on every way out, including an exception from the query.
    const QScopedValueRollback filling(m_filling, true);
    box->clear();
    // An empty statement is how callers empty a box: no query runs and only the closing entry is
    // added.
    if (IConnectSupport *cs = ConnectSupport(); cs && !statement.isEmpty()) {
        const auto ds = cs->OpenQueryOwned(statement);
        // Info is preferred as the label when the result has it; otherwise the plain name is
        // shown.
        TField *info = ds->FindField(QStringLiteral("Info"));
        for (ds->First(); !ds->Eof(); ds->Next())
            box->addItem((info ? info : ds->FieldByName(QStringLiteral("Nazwa")))->AsString(),
                         ds->FieldByName(QStringLiteral("ID"))->AsString());
    }
    box->addItem(NoneText, QString());
    // Qt selects the first entry added to an empty box, so the index is set explicitly. The
    // voivodeship box goes to its closing entry, index 16 after 16 units; the other two get no
    // selection, which also clears their edit field.
    box->setCurrentIndex(box == CBWoj ? box->count() - 1 : -1);
}

void TEGeoSearchMiescowosci::Prepare(const QString &localityKey, const QString &searchText)
{
    fillUnits(CBWoj, QStringLiteral("CALL geo_GetLookups('WOJ', '', '', '', '')"));
    fillUnits(CBPow, QString());
    fillUnits(CBGmi, QString());
    ID_Miejsca = localityKey;
    LabelKey->setText(localityKey);
    // A key from the caller wins over the search text: it is shown, but no list is read for it.
    if (localityKey.isEmpty() && !searchText.isEmpty()) {
        EMiejsce->setText(searchText);
        // Called directly because setText does not send textEdited; the minimum length for typing
        // does not apply on this path.
        readLocalities(searchText);
    }
    EMiejsce->setFocus();
}

void TEGeoSearchMiescowosci::ChooseVoivodeship(const QString &key)
{
    CBWoj->setCurrentIndex(CBWoj->findData(key));
    ID_Woj = key;
    // The lower keys belong to the former voivodeship and would otherwise still restrict the query
    // below.
    ID_Pow.clear();
    ID_Gmi.clear();
    fillUnits(CBPow, QStringLiteral("CALL geo_GetLookups('POW', %1, '', '', '')").arg(ConnectionQuotedText(key)));
    // Communes are listed per county, so this box stays without units until a county is chosen or
    // text is typed into it.
    fillUnits(CBGmi, QString());
    // An emptied name field takes back the last text searched for, so that search is repeated
    // within the new unit.
    if (EMiejsce->text().isEmpty())
        EMiejsce->setText(m_lastText);
    readLocalities(EMiejsce->text());
}

void TEGeoSearchMiescowosci::ChooseCounty(const QString &key)
{
    CBPow->setCurrentIndex(CBPow->findData(key));
    // ID_Woj is left alone; it is empty when the county was found by typing.
    ID_Pow = key;
    ID_Gmi.clear();
    fillUnits(CBGmi, QStringLiteral("CALL geo_GetLookups('GMI', '', %1, '', '')").arg(ConnectionQuotedText(key)));
    if (EMiejsce->text().isEmpty())
        EMiejsce->setText(m_lastText);
    readLocalities(EMiejsce->text());
}

void TEGeoSearchMiescowosci::ChooseCommune(const QString &key)
{
    CBGmi->setCurrentIndex(CBGmi->findData(key));
    ID_Gmi = key;
    // The last level has no box to refill. An empty name is enough here, since the commune key
    // alone restricts the query.
    readLocalities(EMiejsce->text());
}

void TEGeoSearchMiescowosci::SearchCounties(const QString &text)
{
    // Refilling clears the edit field, so the user's text is kept and put back afterwards.
    const QString typed = CBPow->lineEdit()->text();
    fillUnits(CBPow, QStringLiteral("CALL geo_GetLookups('POW', '', '', %1, '')").arg(LikeLit(text)));
    CBPow->lineEdit()->setText(typed);
}

void TEGeoSearchMiescowosci::SearchCommunes(const QString &text)
{
    const QString typed = CBGmi->lineEdit()->text();
    fillUnits(CBGmi, QStringLiteral("CALL geo_GetLookups('GMI', '', '', %1, '')").arg(LikeLit(text)));
    CBGmi->lineEdit()->setText(typed);
}

void TEGeoSearchMiescowosci::SearchLocalities(const QString &text)
{
    // The text must be longer than LocalityMinLength; exactly that length does not start a query
    // yet.
    if (text.size() > LocalityMinLength)
        readLocalities(text);
}

void TEGeoSearchMiescowosci::readLocalities(const QString &text)
{
    if (!text.isEmpty())
        m_lastText = text;
    IConnectSupport *cs = ConnectSupport();
    // Without a text and without any unit key nothing would restrict the query, so the present
    // list stays.
    if (!cs || (text.isEmpty() && ID_Woj.isEmpty() && ID_Pow.isEmpty() && ID_Gmi.isEmpty()))
        return;
    auto ds = cs->OpenQueryOwned(QStringLiteral("CALL Search_Miejsca('ADM', %1, '', %2, %3, %4, '', '')")
                                     .arg(LikeLit(text), ConnectionQuotedText(ID_Gmi), ConnectionQuotedText(ID_Pow),
                                          ConnectionQuotedText(ID_Woj)));
    // Set before the dataset is swapped, so row changes caused by the swap do not overwrite
    // ID_Miejsca.
    const QScopedValueRollback filling(m_filling, true);
    int row = 0, chosen = -1;
    for (ds->First(); !ds->Eof(); ds->Next(), ++row) {
        const QString id = ds->FieldByName(QStringLiteral("ID"))->AsString();
        const QString name = ds->FieldByName(QStringLiteral("Nazwa"))->AsString();
        // The first row with the current key or exactly the typed name wins. With no key yet and
        // the text "lublin", the rows "Lublinek" and "LUBLIN" give row 1.
        if (chosen < 0 && (id == ID_Miejsca || name.compare(text, Qt::CaseInsensitive) == 0))
            chosen = row;
    }
    // Without a match the first row is taken; an empty result leaves chosen at -1 and selects
    // nothing.
    if (chosen < 0 && row > 0)
        chosen = 0;
    // The list shows the new rows; the old ones go after it left them.
    m_localitySource->SetDataSet(ds.get());
    m_localities = std::move(ds);
    if (chosen >= 0) {
        Localities->selectRow(chosen);
        // The row handler is still muted here, so the key and its label are set by hand.
        ID_Miejsca = localityKeyAt(chosen);
        LabelKey->setText(ID_Miejsca);
    }
}

bool FindPlaceDialog(QString &localityKey, const QString &searchText)
{
    TEGeoSearchMiescowosci dialog;
    dialog.Prepare(localityKey, searchText);
    // The caller's key stays untouched on cancel and also when OK comes with no locality selected.
    if (dialog.ShowModal() != mrOk || dialog.ID_Miejsca.isEmpty())
        return false;
    localityKey = dialog.ID_Miejsca;
    return true;
}
