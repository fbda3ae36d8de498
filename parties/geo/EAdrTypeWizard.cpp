/*
 * Runs a two-page wizard for choosing address types and a country. Mode decides which pages are
 * enabled, Prepare fills them from the database and marks the values held in Types, Country or
 * CountryISO, and FinishWizard writes the choices back to those members. The free functions at the
 * end copy the caller's values in, run the wizard and copy the results out only when it was
 * accepted.
 */
#include "geo/EAdrTypeWizard.h"

#include "geo/ESearchSimilar.h"
#include "geo/GeoAddressTypes.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QPixmap>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// These numbers serve the cells, the stretched column and CountryRow, so they must keep the order
// of the header labels.
enum TCountryColumn : int { ccName = 0, ccCode = 1, ccIso = 2 };
}

TEAdrTypeWizard::TEAdrTypeWizard(QWidget *owner)
    : TEWizardPersist(owner), TypeList(new QListWidget), CountryGrid(new QTableWidget(0, 3))
{
    setObjectName(QStringLiteral("EAdrTypeWizard"));
    SetCaption(QStringLiteral("Adres..."));
    SetRouteMapVisible(false);
    auto *typePage = new QWidget;
    (new QVBoxLayout(typePage))->addWidget(TypeList);
    // Captions the loaded types replace.
    for (const char *caption : {"Korespondencyjny", "Wysyłkowy", "Firmowy"})
        TypeList->addItem(QString::fromUtf8(caption));
    auto *countryPage = new QWidget;
    (new QVBoxLayout(countryPage))->addWidget(CountryGrid);
    CountryGrid->setHorizontalHeaderLabels({QStringLiteral("Kraj"), QStringLiteral("Kod"), QStringLiteral("ISO")});
    CountryGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    CountryGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    CountryGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CountryGrid->verticalHeader()->hide();
    CountryGrid->horizontalHeader()->setSectionResizeMode(ccName, QHeaderView::Stretch);
    // Lets eventFilter see typed keys before the table uses them for its own keyboard search.
    CountryGrid->installEventFilter(this);
    // The order of the two calls fixes the page numbers that Prepare and ActivatePage use: 0 for
    // types, 1 for countries.
    AddPage(typePage, QStringLiteral("Typ adresu"));
    AddPage(countryPage, QStringLiteral("Kraj"));
    // Kept in a member so that another search can be put in its place; SearchCountry also copes
    // with an empty one. The key goes in as the present code and comes back as the chosen one.
    SearchSimilar = [](QString &key, const QString &typed) {
        return ShowSearchSimilar(key, QStringLiteral("Code"), QStringLiteral("LkSearch;FullName;Code"), 0, 0, 0,
                                 nullptr, QString(), QStringLiteral("CALL geo_Search_Country('', '%s', '');"),
                                 QStringLiteral("CALL geo_Search_Country('', '', '%s');"), typed);
    };
    resize(460, 420);
}

// "ALL" satisfies this test and countryPage alike, so both pages are enabled; "ADR_TYPE" enables
// only this one.
bool TEAdrTypeWizard::typesPage() const { return Mode == QLatin1String("ADR_TYPE") || Mode == QLatin1String("ALL"); }
bool TEAdrTypeWizard::countryPage() const
{
    return Mode == QLatin1String("COUNTRY") || Mode == QLatin1String("Iso_COUNTRY") || Mode == QLatin1String("ALL");
}

bool TEAdrTypeWizard::Prepare()
{
    SetPageEnabled(0, typesPage());
    SetPageEnabled(1, countryPage());
    IConnectSupport *cs = ConnectSupport();
    // Without a connection the captions set in the constructor stay in the list.
    if (typesPage() && cs) {
        TypeList->clear();
        const auto ds = cs->OpenQueryOwned(
            QStringLiteral("CALL geo_AdrTypePrepareItems('', %1) ").arg(ConnectionQuotedText(ObjectTable)));
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const QString value = ds->FieldByName(QStringLiteral("Value"))->AsString();
            auto *item = new QListWidgetItem(ds->FieldByName(QStringLiteral("DisplayValue"))->AsString(), TypeList);
            // The item shows DisplayValue, so the code is stored beside it; FinishWizard collects
            // these codes, not the captions.
            item->setData(Qt::UserRole, value);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(GeoAddressTypes::HasType(Types, value) ? Qt::Checked : Qt::Unchecked);
        }
    }
    if (countryPage() && cs) {
        CountryGrid->setRowCount(0);
        const auto ds = cs->OpenQueryOwned(QStringLiteral("CALL geo_GetLookups('COUNTRY', '', '', '', '')"));
        int row = 0;
        // The rows must exist before the loop, because setItem ignores a cell outside the table.
        CountryGrid->setRowCount(ds->RecordCount());
        for (ds->First(); !ds->Eof(); ds->Next(), ++row) {
            auto *name = new QTableWidgetItem(ds->FieldByName(QStringLiteral("FullName"))->AsString());
            QPixmap flag;
            const QString bytes = ds->FieldByName(QStringLiteral("Flag"))->AsString();
            // The picture arrives as text, and toLatin1 turns each character up to 255 back into
            // one byte. Empty or unreadable data just leaves the row without a flag.
            if (!bytes.isEmpty() && flag.loadFromData(bytes.toLatin1(), "PNG"))
                name->setIcon(QIcon(flag));
            CountryGrid->setItem(row, ccName, name);
            // Either spelling of the column is accepted. If neither is there the cell is created
            // empty rather than left out, since CountryRow reads the text of each cell without a
            // null test.
            TField *code = ds->FindField(QStringLiteral("Code"));
            if (!code)
                code = ds->FindField(QStringLiteral("code"));
            CountryGrid->setItem(row, ccCode, new QTableWidgetItem(code ? code->AsString() : QString()));
            CountryGrid->setItem(row, ccIso, new QTableWidgetItem(ds->FieldByName(QStringLiteral("CodeISO"))->AsString()));
        }
        const int at = CountryRow(Mode == QLatin1String("Iso_COUNTRY") ? CountryISO : Country,
                                  Mode == QLatin1String("Iso_COUNTRY"));
        // A country not found gives -1, which becomes row 0, so the first country is preselected.
        CountryGrid->selectRow(std::max(at, 0));
    }
    // A mode of one page finishes on it.
    SetupPageButtons(false);
    GoFirst();
    return true;
}

int TEAdrTypeWizard::CountryRow(const QString &code, bool iso) const
{
    // Case is ignored, so "pl" finds "PL", and the first match wins. The flag chooses between the
    // ISO column and the code column.
    for (int r = 0; r < CountryGrid->rowCount(); ++r)
        if (CountryGrid->item(r, iso ? ccIso : ccCode)->text().compare(code, Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}

void TEAdrTypeWizard::SearchCountry(const QString &typed)
{
    // The search starts from the stored Country, not from the row selected in the grid. A hit only
    // moves the selection; Country itself changes in FinishWizard.
    QString key = Country;
    if (SearchSimilar && SearchSimilar(key, typed)) {
        const int row = CountryRow(key, false);
        if (row >= 0)
            CountryGrid->selectRow(row);
    }
}

bool TEAdrTypeWizard::InitWizard() { return Prepare(); }

bool TEAdrTypeWizard::FinishWizard()
{
    // Only enabled pages write back, so a run in "COUNTRY" mode leaves Types as it was.
    if (typesPage()) {
        QStringList codes;
        for (int i = 0; i < TypeList->count(); ++i)
            if (TypeList->item(i)->checkState() == Qt::Checked)
                codes << TypeList->item(i)->data(Qt::UserRole).toString();
        Types = GeoAddressTypes::TypesText(codes);
    }
    // With no rows there are no cells to read, and the country passed in is kept.
    if (countryPage() && CountryGrid->rowCount() > 0) {
        // No current row is -1 and falls back to the first row, as in Prepare.
        const int row = std::max(CountryGrid->currentRow(), 0);
        Country = CountryGrid->item(row, ccCode)->text();
        CountryISO = CountryGrid->item(row, ccIso)->text();
    }
    return true;
}

void TEAdrTypeWizard::ActivatePage()
{
    // The grid needs the focus for typed keys to reach the country search.
    if (CurrentPage() == 1)
        CountryGrid->setFocus();
    else
        TypeList->setFocus();
}

bool TEAdrTypeWizard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == CountryGrid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Typing "P" opens the search with "P". Backspace carries a control character as its text,
        // so it is tested by key and searches with an empty text. Arrow keys have no text and go
        // on to the grid.
        if ((!text.isEmpty() && text.at(0).isPrint()) || key->key() == Qt::Key_Backspace) {
            SearchCountry(key->key() == Qt::Key_Backspace ? QString() : text);
            return true;
        }
    }
    return TEWizardPersist::eventFilter(watched, event);
}

bool ChooseAddressTypesAndCountry(const QString &mode, const QString &objectTable, QString &types, QString &country)
{
    TEAdrTypeWizard wizard;
    wizard.Mode = mode;
    wizard.ObjectTable = objectTable;
    wizard.Types = types;
    wizard.Country = country;
    // On cancel the caller's strings stay untouched, because the wizard worked on copies.
    if (!wizard.Execute())
        return false;
    types = wizard.Types;
    country = wizard.Country;
    return true;
}

bool ChooseCountry(QString &countryCode)
{
    // Only fills the parameter: "COUNTRY" mode has the types page off, so neither the types nor
    // the empty table name is used.
    QString types;
    return ChooseAddressTypesAndCountry(QStringLiteral("COUNTRY"), QString(), types, countryCode);
}
