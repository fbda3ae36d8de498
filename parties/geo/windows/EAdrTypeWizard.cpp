/*
 * Runs a wizard that picks address types by check marks and a country from a grid, with Mode
 * deciding which of the two pages take part. Prepare reads the lists from the server and positions
 * them on the input values; FinishWizard turns the check marks and the grid's current row back
 * into Types, Country and CountryISO. The grid reads its rows from the dataset held in
 * m_countries, through m_countrySource, so replacing or destroying either has to keep a fixed
 * order. The free functions at the end copy results out only when the wizard was accepted.
 */
#include "parties/geo/windows/EAdrTypeWizard.h"

#include "parties/geo/windows/ESearchSimilar.h"
#include "parties/geo/GeoAddressTypes.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "ui/DataSetTableModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QPixmap>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>
#include <vector>

namespace {
// The values index the lists given to SetColumnTitles and SetColumnFieldNames, so all three must
// keep the same order.
enum TCountryColumn : int { ccName = 0, ccCode = 1, ccIso = 2 };

// The countries with each one's flag beside its name. A flag is decoded
// from the row's picture the first time the row is painted.
class TCountryTableModel : public TDataSetTableModel {
public:
    using TDataSetTableModel::TDataSetTableModel;

    // Forgets the decoded flags (the rows were read again).
    void ForgetFlags() { m_flags.clear(); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DecorationRole || index.column() != ccName)
            return TDataSetTableModel::data(index, role);
        TDataSet *ds = DataSet();
        const int position = PositionOfRow(index.row());
        TField *flag = ds ? ds->FindField(QStringLiteral("Flag")) : nullptr;
        if (!flag || position < 0)
            return {};
        // The cache is indexed by dataset position, not by grid row, and grows on demand: painting
        // position 7 first makes eight slots, seven of them still undecoded.
        if (m_flags.size() <= size_t(position))
            m_flags.resize(size_t(position) + 1);
        std::optional<QIcon> &icon = m_flags[size_t(position)];
        // An empty optional means not decoded yet, while a null icon means decoded without a
        // usable picture, so a missing or broken flag is not tried again at each repaint.
        if (!icon) {
            QPixmap picture;
            QString bytes;
            // The field is read only inside the scope of a valid peek; otherwise bytes stays empty
            // and the row shows no flag.
            if (TDataSet::TRecordPeek peek(*ds, position); peek.Valid())
                bytes = flag->AsString();
            // The PNG arrives as text with one character per byte, and toLatin1 turns it back into
            // those bytes.
            icon = (!bytes.isEmpty() && picture.loadFromData(bytes.toLatin1(), "PNG")) ? QIcon(picture) : QIcon();
        }
        return icon->isNull() ? QVariant() : QVariant(*icon);
    }

private:
    // Mutable because data() is const but fills the cache while the grid paints.
    mutable std::vector<std::optional<QIcon>> m_flags;
};
}   // namespace

TEAdrTypeWizard::TEAdrTypeWizard(QWidget *owner)
    : TEWizardPersist(owner), TypeList(new QListWidget), CountryGrid(new QTableView),
      m_countrySource(std::make_unique<TDataSource>()), m_countryModel(new TCountryTableModel(this))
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
    m_countryModel->SetRowHeaderChanges(false);
    m_countryModel->SetColumnTitles({QStringLiteral("Kraj"), QStringLiteral("Kod"), QStringLiteral("ISO")});
    m_countryModel->SetDataSource(m_countrySource.get());
    CountryGrid->setModel(m_countryModel);
    CountryGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    CountryGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    CountryGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CountryGrid->verticalHeader()->hide();
    // The filter sees a key press before the grid does, so typing reaches SearchCountry instead of
    // the view's own keyboard search.
    CountryGrid->installEventFilter(this);
    // The order of these two calls fixes the page numbers: 0 for the types and 1 for the
    // countries, as Prepare and ActivatePage use them.
    AddPage(typePage, QStringLiteral("Typ adresu"));
    AddPage(countryPage, QStringLiteral("Kraj"));
    SearchSimilar = [](QString &key, const QString &typed) {
        return ShowSearchSimilar(key, QStringLiteral("Code"), QStringLiteral("LkSearch;FullName;Code"), 0, 0, 0,
                                 nullptr, QString(), QStringLiteral("CALL geo_Search_Country('', '%s', '');"),
                                 QStringLiteral("CALL geo_Search_Country('', '', '%s');"), typed);
    };
    resize(460, 420);
}

TEAdrTypeWizard::~TEAdrTypeWizard()
{
    // The model is a child object and is deleted only after the members are gone, so it must let
    // go of the source, and the source of the dataset, before either is destroyed.
    m_countryModel->SetDataSource(nullptr);
    m_countrySource->SetDataSet(nullptr);
}

// The comparison is exact, including case; a mode that matches none of the names enables neither
// page.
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
    if (typesPage() && cs) {
        TypeList->clear();
        const auto ds = cs->OpenQueryOwned(
            QStringLiteral("CALL geo_AdrTypePrepareItems('', %1) ").arg(ConnectionQuotedText(ObjectTable)));
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const QString value = ds->FieldByName(QStringLiteral("Value"))->AsString();
            auto *item = new QListWidgetItem(ds->FieldByName(QStringLiteral("DisplayValue"))->AsString(), TypeList);
            // The code travels with the item under its display text; FinishWizard collects the
            // codes from here, not the captions.
            item->setData(Qt::UserRole, value);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(GeoAddressTypes::HasType(Types, value) ? Qt::Checked : Qt::Unchecked);
        }
    }
    if (countryPage() && cs) {
        auto ds = cs->OpenQueryOwned(QStringLiteral("CALL geo_GetLookups('COUNTRY', '', '', '', '')"));
        const QString code = ds->FindField(QStringLiteral("Code")) ? QStringLiteral("Code") : QStringLiteral("code");
        // Must go with each new read: the cache knows only positions, and position 3 may now be
        // another country.
        static_cast<TCountryTableModel *>(m_countryModel)->ForgetFlags();
        m_countryModel->SetColumnFieldNames({QStringLiteral("FullName"), code, QStringLiteral("CodeISO")});
        // The grid shows the new rows; the old ones go after it left them.
        m_countrySource->SetDataSet(ds.get());
        m_countries = std::move(ds);
        CountryGrid->horizontalHeader()->setSectionResizeMode(ccName, QHeaderView::Stretch);
        // Only the ISO mode looks for CountryISO in the ISO column; the other modes look for
        // Country in the code column.
        const int at = CountryRow(Mode == QLatin1String("Iso_COUNTRY") ? CountryISO : Country,
                                  Mode == QLatin1String("Iso_COUNTRY"));
        // A country that is not found gives -1, which becomes row 0, so the grid starts on its
        // first country.
        CountryGrid->selectRow(std::max(at, 0));
    }
    // A mode of one page finishes on it.
    SetupPageButtons(false);
    GoFirst();
    return true;
}

QString TEAdrTypeWizard::CountryText(int row, int column) const { return m_countryModel->TextAt(row, column); }

// Scans from the top ignoring case, so "pl" finds "PL", and the first of several equal codes wins.
int TEAdrTypeWizard::CountryRow(const QString &code, bool iso) const
{
    for (int r = 0; r < m_countryModel->rowCount(); ++r)
        if (CountryText(r, iso ? ccIso : ccCode).compare(code, Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}

void TEAdrTypeWizard::SearchCountry(const QString &typed)
{
    // The search gets a copy of the current code and may replace it. Country itself changes only
    // in FinishWizard, from the row selected here; a refused search or an unlisted code leaves the
    // selection alone.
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
    if (typesPage()) {
        QStringList codes;
        for (int i = 0; i < TypeList->count(); ++i)
            if (TypeList->item(i)->checkState() == Qt::Checked)
                codes << TypeList->item(i)->data(Qt::UserRole).toString();
        Types = GeoAddressTypes::TypesText(codes);
    }
    // With no rows read, the country passed in stays as it was instead of being overwritten with
    // empty text.
    if (countryPage() && m_countryModel->rowCount() > 0) {
        // Without a current row the index gives -1, which is taken as row 0.
        const int row = std::max(CountryGrid->currentIndex().row(), 0);
        Country = CountryText(row, ccCode);
        CountryISO = CountryText(row, ccIso);
    }
    return true;
}

void TEAdrTypeWizard::ActivatePage()
{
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
        // Arrows have no text and Enter gives a control character, so both pass on to the grid.
        // Backspace is not printable either, hence its own test; it opens the search with empty
        // text.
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
    if (!wizard.Execute())
        return false;
    types = wizard.Types;
    country = wizard.Country;
    return true;
}

bool ChooseCountry(QString &countryCode)
{
    // The shared function needs a types argument, but the COUNTRY mode never changes it, so it is
    // dropped here.
    QString types;
    return ChooseAddressTypesAndCountry(QStringLiteral("COUNTRY"), QString(), types, countryCode);
}
