/*
 * Shows the localities of one country in an editable grid and writes the changed ones to
 * geo_kelt_miejsca. Prepare reads the rows and hands them to the grid through the data source;
 * typed names and rows from AppendRow then stay in the dataset's change log. Nothing reaches the
 * server until Apply, which walks through the logged rows and merges the log afterwards.
 * EditPlaceDialog runs these steps in that order and calls Apply only after OK.
 */
#include "parties/geo/windows/EditMiasta.h"

#include "objects/Guid.h"
#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "grids/JDBGrid.h"
#include "ui/Button.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {
const QString KeyField = QStringLiteral("ID");
const QString CityField = QStringLiteral("ParentIDMiasto");
const QString CountryField = QStringLiteral("IDCountry");
const QString NameField = QStringLiteral("Nazwa");

// The list as read, or an empty list of the same fields without a
// connection.
std::unique_ptr<TClientDataSet> readLocalities(const QString &country)
{
    if (IConnectSupport *cs = ConnectSupport())
        return cs->OpenQueryOwned(
            QStringLiteral("select ID, ParentIDMiasto, IDCountry, Nazwa from geo_kelt_miejsca where IDCountry = %1 ")
                .arg(ConnectionQuotedText(country)));
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs().Add(KeyField, ftString, 38);
    ds->FieldDefs().Add(CityField, ftString, 38);
    ds->FieldDefs().Add(CountryField, ftString, 8);
    ds->FieldDefs().Add(NameField, ftString, 100);
    ds->CreateDataSet();
    return ds;
}
}   // namespace

TEditMiasta_ExecuteDlg::TEditMiasta_ExecuteDlg(QWidget *owner)
    : TDialogForm(owner), Grid(new TGridList(this)), ButtonNew(new TButton(QStringLiteral("Nowy"), mrNone, this)),
      m_source(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("EditMiasta_ExecuteDlg"));
    SetCaption(QStringLiteral("Edycja miejsca"));
    SetPosition(poScreenCenter);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetOption(dgEditing, true);
    Grid->SetOption(dgIndicator, false);
    // Sorting by title and searching on typing are switched off, so that typing in the grid is
    // meant for the name cell.
    Grid->SetSortWhenTitleClick(false);
    Grid->SetSearchOnTyping(false);
    Grid->SetDataSource(m_source.get());
    Grid->horizontalHeader()->setStretchLastSection(true);
    auto *ok = new TButton(QStringLiteral("OK"), mrOk, this);
    auto *cancel = new TButton(QStringLiteral("Anuluj"), mrCancel, this);
    ok->setDefault(true);
    cancel->SetCancel(true);
    auto *row = new QHBoxLayout;
    row->addWidget(ButtonNew);
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    auto *column = new QVBoxLayout(this);
    column->addWidget(Grid, 1);
    column->addLayout(row);
    resize(600, 600);
    connect(ButtonNew, &QPushButton::clicked, this, [this] { AppendRow(); });
}

// The grid is a child widget and is deleted by the base class, after the members are gone. It is
// detached here so that it never holds a destroyed source, and the source is detached from its
// rows likewise.
TEditMiasta_ExecuteDlg::~TEditMiasta_ExecuteDlg()
{
    Grid->SetDataSource(nullptr);
    m_source->SetDataSet(nullptr);
}

int TEditMiasta_ExecuteDlg::RowCount() const
{
    return m_localities && m_localities->Active() ? m_localities->RecordCount() : 0;
}

void TEditMiasta_ExecuteDlg::Prepare(const QString &localityKey, const QString &country)
{
    m_country = country;
    auto ds = readLocalities(country);
    for (TField *f : ds->Fields()) {
        // The two key columns are only hidden, not dropped, because Locate and Apply read them. No
        // field is required, so a new row can be posted while its name is still empty.
        f->SetVisible(f->FieldName() == CountryField || f->FieldName() == NameField);
        f->SetRequired(false);
    }
    ds->FieldByName(CountryField)->SetDisplayLabel(QStringLiteral("Kraj"));
    ds->FieldByName(CountryField)->SetReadOnly(true);
    ds->FieldByName(NameField)->SetDisplayLabel(QStringLiteral("Nazwa miasta"));
    // The name column fills the rest of the grid (it is the last one).
    ds->FieldByName(NameField)->SetDisplayWidth(30);
    ds->First();
    // The match is on ParentIDMiasto, the key the dialog also returns, and not on ID. When the key
    // is not found, the result is ignored.
    if (!localityKey.isEmpty())
        ds->Locate(CityField, Variant(localityKey));
    // The grid shows the new rows; the old ones go after it left them.
    m_source->SetDataSet(ds.get());
    m_localities = std::move(ds);
    // This must come after m_localities has taken over the dataset, since both RowCount and
    // AppendRow work on the member.
    if (RowCount() == 0)
        AppendRow();
    else
        Grid->SelectColumnByFieldName(NameField);
}

void TEditMiasta_ExecuteDlg::AppendRow()
{
    // A name still being typed is posted first. If that fails, no row is added and the user stays
    // on the refused one.
    if (!m_localities || !postEdit())
        return;
    // One key serves both as ID and as ParentIDMiasto, which makes the new locality its own
    // parent.
    const QString key = NewGUIDString();
    m_localities->Append();
    m_localities->FieldByName(KeyField)->SetAsString(key);
    m_localities->FieldByName(CityField)->SetAsString(key);
    // The country column is read-only for typing, not for the program.
    TField *country = m_localities->FieldByName(CountryField);
    country->SetReadOnly(false);
    country->SetAsString(m_country);
    country->SetReadOnly(true);
    m_localities->FieldByName(NameField)->SetAsString(QString());
    // Posting right away puts the row into the change log as inserted, so Apply finds it even if
    // the user never touches its name.
    m_localities->Post();
    Grid->SelectColumnByFieldName(NameField);
}

bool TEditMiasta_ExecuteDlg::postEdit()
{
    if (m_localities->State() == dsBrowse)
        return true;
    // A refused post throws; the exception ends here and becomes false, which AppendRow uses to
    // stop.
    try {
        m_localities->Post();
    } catch (const Exception &) {
        return false;
    }
    return true;
}

QString TEditMiasta_ExecuteDlg::Apply()
{
    if (!m_localities)
        return {};
    postEdit();
    IConnectSupport *cs = ConnectSupport();
    // The current key is read before the filter and the loop below move the cursor; it is both the
    // way back to the row and the result.
    const QString current = RowCount() ? m_localities->FieldByName(CityField)->AsString() : QString();
    // Without a connection nothing is written, the change log stays as it is and the caller still
    // gets the current key.
    if (!cs)
        return current;
    // The rows typed or added since the last apply.
    m_localities->SetStatusFilter(UpdateStatusBit(usModified) | UpdateStatusBit(usInserted));
    // An existing ID gets only its name updated, while its parent keys and country stay. The four
    // values go into one arg call, which replaces all markers in a single pass, so a name
    // containing "%2" is kept as typed.
    for (m_localities->First(); !m_localities->Eof(); m_localities->Next()) {
        // A new row is its own locality and address key.
        cs->ExecSQL(QStringLiteral("INSERT INTO geo_kelt_miejsca (ID, ParentID, ParentIDMiasto, IDCountry, Nazwa) "
                                   "VALUES (%1, %1, %2, %3, %4) ON DUPLICATE KEY UPDATE Nazwa = VALUES(Nazwa)")
                        .arg(ConnectionQuotedText(m_localities->FieldByName(KeyField)->AsString()),
                             ConnectionQuotedText(m_localities->FieldByName(CityField)->AsString()),
                             ConnectionQuotedText(m_country),
                             ConnectionQuotedText(m_localities->FieldByName(NameField)->AsString().trimmed())));
    }
    // The filter is widened again to unchanged, modified and inserted rows, so the grid lists them
    // all and Locate can find the current one.
    m_localities->SetStatusFilter(UpdateStatusBit(usUnmodified) | UpdateStatusBit(usModified) |
                                  UpdateStatusBit(usInserted));
    // Merging turns the saved rows into unmodified ones; without it a second Apply would send them
    // again.
    m_localities->MergeChangeLog();
    m_localities->Locate(CityField, Variant(current));
    return current;
}

bool EditPlaceDialog(QString &localityKey, const QString &country)
{
    TEditMiasta_ExecuteDlg dialog;
    dialog.Prepare(localityKey, country);
    // An accepted dialog without rows counts as not accepted, and localityKey keeps the caller's
    // value.
    if (dialog.ShowModal() != mrOk || dialog.RowCount() == 0)
        return false;
    localityKey = dialog.Apply();
    return true;
}
