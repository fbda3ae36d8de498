/*
 * Edits one address link record: its locality, street, numbers, postal code, post office, types,
 * country and coordinates. OpenAddress loads the record through the shell and fills the controls;
 * after that each change is posted to the dataset at once by SetValue, and SaveAddress applies the
 * changes. Locality and street go through SetPlace and SetStreet, which keep the members, boxes
 * and fields in step and look the postal code up. The Busy, m_showing, m_filling and m_storing
 * flags separate changes made by the program from those made by the user. The composed address
 * texts are built on the server from the posted fields, so a field has to be written before they
 * are refreshed.
 */
#include "parties/geo/windows/FRgeo_kelt.h"

#include "parties/geo/C_Geo_Kelt.h"
#include "parties/geo/windows/EAdrTypeWizard.h"
#include "parties/geo/windows/EGeoSearchMiescowosci.h"
#include "parties/geo/windows/EditMiasta.h"
#include "parties/geo/windows/ESearchSimilar.h"
#include "parties/geo/GeoAddressTypes.h"
#include "parties/geo/windows/GeoAdrTypesBox.h"
#include "parties/geo/GeoMapServices.h"
#include "search/JcxLookupComboBox.h"

#include "calc/VqDisplayFormat.h"
#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QVBoxLayout>

const QString TFRgeo_kelt::ObjectCounterparty = QStringLiteral("kontrah");
const QString TFRgeo_kelt::ObjectLocation = QStringLiteral("erp_area_nodes");
const QString TFRgeo_kelt::Domestic = QStringLiteral("PL");
// FindAddressByZipCode falls back to this text when the record has no code and the server offers
// no search text.
const QString TFRgeo_kelt::ZipSearchStart = QStringLiteral("80-");

namespace {

// A value of ours as a literal inside a statement format: "%" doubled, so
// that only the format's own "%s" takes the typed text.
QString FormatLiteral(const QString &value) { return ConnectionQuotedText(value).replace(u'%', QStringLiteral("%%")); }

// The quotes come with the value, so statements built with it write a bare %1, never '%1'.
QString Lit(const QString &value) { return ConnectionQuotedText(value); }

// The coordinate texts: mode 3, east/west and north/south.
constexpr int CoordinateMode = 3;

}   // namespace

TFRgeo_kelt::TFRgeo_kelt(QWidget *parent)
    : QWidget(parent), m_shell(std::make_unique<TShellE_geo_kelt_adr_link>())
{
    setObjectName(QStringLiteral("FRgeo_kelt"));
    LabelCaption = new QLabel(this);
    QFont bold = LabelCaption->font();
    bold.setBold(true);
    LabelCaption->setFont(bold);
    LabelCaption->setWordWrap(true);
    LabelInfo = new QLabel(this);
    LabelInfo->setWordWrap(true);
    LabelCountry = new QLabel(this);
    LabelAccuracy = new QLabel(this);

    GroupAddress = new QGroupBox(QStringLiteral("Adres"), this);
    CBMiejsce = CreateLookupCombo(GroupAddress, false, false, 240, 0);
    CBUlica = CreateLookupCombo(GroupAddress, false, false, 240, 0);
    CBPoczta = CreateLookupCombo(GroupAddress, false, false, 240, 0);
    // The constants are the longest texts still not searched, hence the added 1 for the boxes,
    // which expect the shortest text that is.
    CBMiejsce->Params()->MinLength = LocalityMinLength + 1;
    CBUlica->Params()->MinLength = StreetMinLength + 1;
    CBPoczta->Params()->MinLength = LocalityMinLength + 1;
    for (TJcxLookupComboBox *box : {CBMiejsce, CBUlica, CBPoczta}) {
        box->ResetAfterChoice = false;
        box->FocusNext = false;
        box->setMinimumWidth(320);
    }
    // No record is open yet, so the country in this statement is empty; OpenAddress replaces the
    // format once the record is known.
    CBMiejsce->SetSimilarSource(QStringLiteral("ID"), QStringLiteral("Info;Nazwa"), localitySearch(), nullptr);
    CBUlica->SetSimilarSource(QStringLiteral("ID_Adresu"), QStringLiteral("DisplayValue;Info"),
                              QStringLiteral("CALL Search_Ulice('search', '%s', '', '', '', '');"), nullptr);
    CBPoczta->SetSimilarSource(QStringLiteral("ID"), QStringLiteral("Info;Nazwa"), localitySearch(), nullptr);
    for (TJcxLookupComboBox *box : {CBMiejsce, CBUlica, CBPoczta})
        box->BindList();

    EUlicaNotGUS = new QLineEdit(GroupAddress);
    EUlicaNotGUS->setMaxLength(200);
    CHWymus = new QCheckBox(QStringLiteral("Wymuś adres"), GroupAddress);
    ENrPos = new QLineEdit(GroupAddress);
    ENrLoc = new QLineEdit(GroupAddress);
    EZipCode = new QLineEdit(GroupAddress);
    EZipCode->setMaxLength(10);
    EAdrDescr = new QLineEdit(GroupAddress);
    EAdrDescr->setMaxLength(100);
    ELatitude = new QLineEdit(this);
    ELongitude = new QLineEdit(this);

    auto action = [this](const QString &caption, const QKeySequence &key, auto slot) {
        auto *a = new QAction(caption, this);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            // The shortcut works only while the focus is in this frame or one of its children, so
            // F3 to F5 stay free for the rest of the window.
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        addAction(a);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    ActFindByZip = action(QStringLiteral("Znajdź adres wg kodu"), QKeySequence(Qt::Key_F3), [this] { FindAddressByZipCode(); });
    ActFindPlace = action(QStringLiteral("Znajdź miasto"), QKeySequence(Qt::Key_F4), [this] { FindPlace(); });
    ActEditPlace = action(QStringLiteral("Edytuj miejscowość"), QKeySequence(), [this] {
        QString key = Value(QStringLiteral("geo_kelt_miejsca_ID"));
        // The name means the member function object here, not the free function. Only the locality
        // is replaced; the street stays as it is.
        if (EditPlaceDialog && EditPlaceDialog(key, Value(QStringLiteral("IDCountry"))))
            SetPlace(key);
    });
    ActChangeCountry = action(QStringLiteral("Zmień kraj"), QKeySequence(Qt::Key_F5),
                              [this] { ChangeCountryOrTypes(QStringLiteral("COUNTRY")); });
    ActRemovePost = action(QStringLiteral("Usuń poczte"), QKeySequence(), [this] { RemovePostOffice(); });
    ActShowMap = action(QStringLiteral("Pokaż na mapie ..."), QKeySequence(), [this] { ShowMapChoice(); });
    auto button = [this](QAction *a) {
        auto *b = new QPushButton(a->text(), this);
        // The buttons go through their actions, so a disabled action also makes its button do
        // nothing.
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        return b;
    };
    BFindPlace = button(ActFindPlace);
    BEditPlace = button(ActEditPlace);
    BFindByZip = button(ActFindByZip);
    BChangeCountry = button(ActChangeCountry);
    BShowMap = button(ActShowMap);
    BRemovePost = button(ActRemovePost);

    auto *address = new QGridLayout(GroupAddress);
    int row = 0;
    address->addWidget(new QLabel(QStringLiteral("Miejscowość"), GroupAddress), row, 0);
    address->addWidget(CBMiejsce, row, 1, 1, 3);
    address->addWidget(BFindPlace, row, 4);
    address->addWidget(BEditPlace, row++, 5);
    address->addWidget(new QLabel(QStringLiteral("Ulica"), GroupAddress), row, 0);
    // The street box and the free-text edit share this grid cell; UpdateControls shows exactly one
    // of them.
    address->addWidget(CBUlica, row, 1, 1, 3);
    address->addWidget(EUlicaNotGUS, row, 1, 1, 3);
    address->addWidget(CHWymus, row++, 4, 1, 2);
    address->addWidget(new QLabel(QStringLiteral("Nr budynku, kl."), GroupAddress), row, 0);
    address->addWidget(ENrPos, row, 1);
    address->addWidget(new QLabel(QStringLiteral("Nr lokalu"), GroupAddress), row, 2);
    address->addWidget(ENrLoc, row++, 3);
    address->addWidget(new QLabel(QStringLiteral("Kod pocz."), GroupAddress), row, 0);
    address->addWidget(EZipCode, row, 1);
    address->addWidget(BFindByZip, row++, 2, 1, 2);
    address->addWidget(new QLabel(QStringLiteral("Poczta"), GroupAddress), row, 0);
    address->addWidget(CBPoczta, row, 1, 1, 3);
    address->addWidget(BRemovePost, row++, 4);
    address->addWidget(new QLabel(QStringLiteral("Dodatkowy opis"), GroupAddress), row, 0);
    address->addWidget(EAdrDescr, row++, 1, 1, 3);
    address->addWidget(LabelInfo, row++, 0, 1, 6);
    address->setColumnStretch(1, 1);
    address->setColumnStretch(3, 1);

    GroupTypes = new QGroupBox(QStringLiteral("Typ adresu"), this);
    TypesBox = new TGeoAdrTypesBox(GroupTypes);
    (new QHBoxLayout(GroupTypes))->addWidget(TypesBox);

    auto *place = new QHBoxLayout;
    place->addWidget(new QLabel(QStringLiteral("Kraj:"), this));
    place->addWidget(LabelCountry, 1);
    place->addWidget(BChangeCountry);
    auto *coordinates = new QFormLayout;
    coordinates->addRow(QStringLiteral("Szerokość geogr."), ELatitude);
    coordinates->addRow(QStringLiteral("Długość geogr."), ELongitude);
    coordinates->addRow(QStringLiteral("Dokładność"), LabelAccuracy);
    auto *map = new QHBoxLayout;
    map->addLayout(coordinates, 1);
    map->addWidget(BShowMap, 0, Qt::AlignBottom);

    auto *column = new QVBoxLayout(this);
    column->addWidget(LabelCaption);
    column->addLayout(place);
    column->addWidget(GroupAddress);
    column->addWidget(GroupTypes);
    column->addLayout(map);
    column->addStretch(1);

    setTabOrder(CBMiejsce, CBUlica);
    setTabOrder(CBUlica, ENrPos);
    setTabOrder(ENrPos, ENrLoc);
    setTabOrder(ENrLoc, EZipCode);
    setTabOrder(EZipCode, CBPoczta);
    setTabOrder(CBPoczta, EAdrDescr);

    // Choices in the boxes.
    CBMiejsce->OnChosen = [this](TJcxLookupComboBox *, bool found, Variant &value, const QString &, TDataSet *) {
        const QString key = found ? VarToStr(value) : QString();
        // Choosing the locality already set changes nothing. For a new one, "?" asks
        // SetPlaceAndStreet to look for a street of the same name there.
        if (!key.isEmpty() && key != Place)
            SetPlaceAndStreet(key, QStringLiteral("?"));
    };
    CBUlica->OnChosen = [this](TJcxLookupComboBox *, bool found, Variant &value, const QString &, TDataSet *ds) {
        const QString key = found ? VarToStr(value) : QString();
        // The result row is needed as well as the key, because the locality is read from it.
        if (key.isEmpty() || !ds)
            return;
        // A street brings its locality.
        const QString locality = ds->FieldByName(QStringLiteral("ID_Miejsca_Src"))->AsString();
        SetPlaceAndStreet(locality, key);
    };
    CBPoczta->OnChosen = [this](TJcxLookupComboBox *, bool found, Variant &value, const QString &, TDataSet *) {
        const QString key = found ? VarToStr(value) : QString();
        // The post office is kept apart from the locality: it changes neither the street nor the
        // postal code.
        if (!key.isEmpty() && key != PostOffice) {
            PostOffice = key;
            SetValue(QStringLiteral("Post_ID"), key);
        }
    };
    auto edited = [this](QLineEdit *edit, const QString &field, bool texts) {
        // editingFinished also comes when the edit is merely left, so an unchanged text is dropped
        // before it can mark the record as edited. The texts flag is false just for the
        // description, whose change does not refresh the composed texts.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, field, texts] {
            if (m_showing || !LinkDataSet() || Value(field) == edit->text())
                return;
            SetValue(field, edit->text());
            if (texts)
                RefreshAddressTexts();
        });
    };
    edited(ENrPos, QStringLiteral("NrPos"), true);
    edited(ENrLoc, QStringLiteral("NrLoc"), true);
    edited(EZipCode, QStringLiteral("ZipCode"), true);
    edited(EAdrDescr, QStringLiteral("AdrDescr"), false);
    edited(EUlicaNotGUS, QStringLiteral("ulica_not_GUS"), true);
    connect(CHWymus, &QCheckBox::toggled, this, [this](bool on) { SetForceAddress(on); });
    // textEdited is sent for the user's typing and not for setText, so filling the edits does not
    // reset the accuracy.
    connect(ELatitude, &QLineEdit::textEdited, this, [this] { coordinateEdited(ELatitude, false); });
    connect(ELongitude, &QLineEdit::textEdited, this, [this] { coordinateEdited(ELongitude, true); });
    for (const auto &[edit, field, longitude] :
         {std::tuple{ELatitude, "latitude", false}, std::tuple{ELongitude, "longitude", true}}) {
        connect(edit, &QLineEdit::editingFinished, this, [this, edit = edit, field = field, longitude = longitude] {
            // Only what the user typed is read: the shown text is rounded to
            // the second, and leaving the edit must not change the value.
            if (m_showing || !LinkDataSet() || !edit->isModified())
                return;
            double value = 0;
            try {
                // An empty edit is stored as 0, which showRowValues shows as empty again. Other
                // text is stored with six decimals, so 54.35 becomes "54.350000".
                value = edit->text().trimmed().isEmpty() ? 0 : ParseCoordinate(edit->text(), longitude);
            } catch (const EConvertError &e) {
                // The text stays for the user to mend; the stored value does not change.
                ScreenMessageBox(e.Message(), QString(), mbkWarning);
                // The edit keeps its modified mark on this way out, so the text is read again the
                // next time the edit is left.
                return;
            }
            SetValue(QString::fromLatin1(field), QString::number(value, 'f', 6));
            // Once the value is stored, leaving the edit again must not write the same text a
            // second time.
            edit->setModified(false);
        });
    }
    TypesBox->OnChange = [this] { StoreAddressTypes(); };

    // The dialogs are called through these four members, so a caller can replace them; an empty
    // one is checked for before the call and just means that nothing happens.
    ChooseTypesAndCountry = [](const QString &mode, const QString &table, QString &types, QString &country) {
        return ChooseAddressTypesAndCountry(mode, table, types, country);
    };
    SearchZipCode = [](QString &key, const QString &initialText) {
        // The zeros centre the window and select the default minimum length. No dataset is passed,
        // because FindAddressByZipCode reads the chosen row itself.
        return ShowSearchSimilar(key, QStringLiteral("ID"), QStringLiteral("SearchText;Info"), 0, 0, 0, nullptr,
                                 QString(), QStringLiteral("CALL Search_ZipCode('', '%s', '', '');"),
                                 QStringLiteral("CALL Search_ZipCode('ID', '%s', '', '');"), initialText);
    };
    // The "::" is needed here and in the next line: without it the name would mean the member
    // being assigned.
    FindPlaceDialog = [](QString &key, const QString &text) { return ::FindPlaceDialog(key, text); };
    EditPlaceDialog = [](QString &key, const QString &country) { return ::EditPlaceDialog(key, country); };
    UpdateControls();
}

TFRgeo_kelt::~TFRgeo_kelt() = default;

// Null stands for every state without a usable row: no dataset, a closed one or an empty one.
// Value then gives an empty text and SetValue does nothing, so callers may use both without an
// open record.
TDataSet *TFRgeo_kelt::LinkDataSet() const
{
    TDataSet *ds = m_shell->GetDataSet();
    return ds && ds->Active() && !ds->IsEmpty() ? ds : nullptr;
}

QString TFRgeo_kelt::Value(const QString &field) const
{
    TDataSet *ds = LinkDataSet();
    return ds ? ds->FieldByName(field)->AsString() : QString();
}

void TFRgeo_kelt::SetValue(const QString &field, const QString &value)
{
    TDataSet *ds = LinkDataSet();
    if (!ds)
        return;
    // Edit is called only when the row is not already being edited or inserted. Each value is
    // posted separately, so other methods can read it back at once.
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
    ds->FieldByName(field)->SetAsString(value);
    ds->Post();
}

bool TFRgeo_kelt::IsDomestic() const
{
    const QString country = Value(QStringLiteral("IDCountry"));
    // A record without a country counts as domestic, and so does having no record at all.
    return country.isEmpty() || country == Domestic;
}

QString TFRgeo_kelt::localitySearch() const
{
    // The country is fixed in the text, so the format must be built anew whenever the record or
    // its country changes. For "PL" it reads CALL Search_Miejsca('', '%s', '', '', '', '', 'PL',
    // ''); and only "%s" is left for the typed text.
    const QString country = LinkDataSet() ? Value(QStringLiteral("IDCountry")) : QString();
    return QStringLiteral("CALL Search_Miejsca('', '%s', '', '', '', '', ") + FormatLiteral(country) +
           QStringLiteral(", '');");
}

// Loads the box with the rows of one statement and shows the row of the given key. An empty key,
// or one missing from the rows, leaves the edit empty. The key is not stored here; that is up to
// the caller.
void TFRgeo_kelt::pointBox(TJcxLookupComboBox *box, const QString &statement, const QString &key)
{
    TClientDataSet *ds = box->Params()->GetSimilarDataSet();
    // Locked stays true while the rows and the text are replaced, and returns to its former value
    // on every way out.
    const QScopedValueRollback locked(box->Params()->Locked, true);
    ds->Close();
    ds->SetCommandText(statement);
    ds->Open();
    box->BindList();
    // The first list column is the one shown: "DisplayValue;Info" gives "DisplayValue" for
    // streets, "Info;Nazwa" gives "Info" for localities.
    const QString first = box->Params()->GetListFieldNames().section(u';', 0, 0);
    if (!key.isEmpty() && ds->Locate(box->Params()->SimilarKeyField, Variant(key), 0))
        box->lineEdit()->setText(ds->FieldByName(first)->AsString());
    else
        box->lineEdit()->clear();
}

void TFRgeo_kelt::OpenAddress(const QString &linkKey, bool isNew, bool notifyServer)
{
    // While Busy is set FindZipCodeForAddress returns at once, so opening a record cannot
    // overwrite its stored postal code.
    const QScopedValueRollback busy(Busy, true);
    LinkKey = linkKey;
    IsNew = isNew;
    NotifyServer = notifyServer;
    // Both keys are cleared first, because SetPlace returns early for an unchanged key and would
    // not load the box when the next record has the same locality.
    Place.clear();
    Street.clear();
    m_shell->EditRecord(Variant(linkKey), TPersistentDataSetBrowseShell::saEdit);
    // The record must be open by now, since localitySearch takes the country from it.
    CBMiejsce->Params()->SimilarStatementFormat = localitySearch();
    CBPoczta->Params()->SimilarStatementFormat = localitySearch();
    // Street is assigned directly and before SetPlace, which looks at it to decide how the street
    // search is set up for a new link.
    Street = Value(QStringLiteral("geo_kelt_adresy_ID"));
    PostOffice = Value(QStringLiteral("Post_ID"));
    SetPlace(Value(QStringLiteral("geo_kelt_miejsca_ID")));
    // The street is fetched by its key alone, without the locality, so it is found even when the
    // two do not belong together.
    pointBox(CBUlica, QStringLiteral("CALL Search_Ulice('search', '', '', %1, '', '');").arg(Lit(Street)), Street);
    if (!PostOffice.isEmpty())
        pointBox(CBPoczta,
                 QStringLiteral("CALL Search_Miejsca('', '', %1, '', '', '', '', '') ").arg(Lit(PostOffice)),
                 PostOffice);
    else
        CBPoczta->lineEdit()->clear();
    showRowValues();
    RefreshAddressTexts();
    FillAddressTypes();
    if (IsNew) {
        ChangeCountryOrTypes(QStringLiteral("ALL"));
        // The types may have been set or changed in the call above, so the check boxes are filled
        // a second time.
        FillAddressTypes();
    }
    UpdateControls();
}

void TFRgeo_kelt::showRowValues()
{
    // Handlers that check this flag take the texts set here for the program's work and write
    // nothing back.
    const QScopedValueRollback showing(m_showing, true);
    EUlicaNotGUS->setText(Value(QStringLiteral("ulica_not_GUS")));
    ENrPos->setText(Value(QStringLiteral("NrPos")));
    ENrLoc->setText(Value(QStringLiteral("NrLoc")));
    EZipCode->setText(Value(QStringLiteral("ZipCode")));
    EAdrDescr->setText(Value(QStringLiteral("AdrDescr")));
    LabelCountry->setText(Value(QStringLiteral("IDCountry")));
    TDataSet *ds = LinkDataSet();
    auto coordinate = [&](const char *field, bool longitude) {
        const double v = ds ? ds->FieldByName(QString::fromLatin1(field))->AsFloat() : 0;
        // A stored 0 means no coordinate and is shown as an empty edit.
        return v == 0 ? QString() : FormatCoordinate(longitude, CoordinateMode, v);
    };
    ELatitude->setText(coordinate("latitude", false));
    ELongitude->setText(coordinate("longitude", true));
    const double accuracy = ds ? ds->FieldByName(QStringLiteral("geo_accuracy"))->AsFloat() : 0;
    // The trailing zeros go, and the point with them when nothing follows it: "12.50" becomes
    // "12.5", "3.00" becomes "3" and "0.00" becomes "0".
    LabelAccuracy->setText(QString::number(accuracy, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$"))));
}

void TFRgeo_kelt::coordinateEdited(QLineEdit *, bool)
{
    if (m_showing || !LinkDataSet())
        return;
    // The stored accuracy belonged to the former position, so the first typed character sets it to
    // 0. Later characters find it at 0 and write nothing.
    if (Value(QStringLiteral("geo_accuracy")).toDouble() != 0)
        SetValue(QStringLiteral("geo_accuracy"), QStringLiteral("0"));
}

void TFRgeo_kelt::PrepareEditing()
{
    // The tick is not a field of its own but follows from a free-text street in the record, so the
    // record has to be open first. UpdateControls is called as well, because toggled is not sent
    // when the tick stays the same.
    CHWymus->setChecked(!Value(QStringLiteral("ulica_not_GUS")).isEmpty());
    UpdateControls();
}

// Works out which controls apply from the country and the tick, so it has to run after either
// changes. A foreign address has a free-text street whatever the tick says.
void TFRgeo_kelt::UpdateControls()
{
    const bool domestic = IsDomestic();
    const bool forced = CHWymus->isChecked();
    CHWymus->setVisible(domestic);
    BFindPlace->setVisible(domestic);
    // Hiding the button would not stop the F4 shortcut, so the action is disabled too.
    ActFindPlace->setEnabled(domestic);
    BEditPlace->setVisible(!domestic);
    ActEditPlace->setEnabled(!domestic);
    CBUlica->setVisible(domestic && !forced);
    EUlicaNotGUS->setVisible(!domestic || forced);
    LabelCountry->setText(Value(QStringLiteral("IDCountry")));
}

void TFRgeo_kelt::SetForceAddress(bool on)
{
    // setChecked sends toggled, which calls this method again with the same value; the comparison
    // ends that loop. Only the controls change here, while the stored street key and free text
    // stay.
    if (CHWymus->isChecked() != on)
        CHWymus->setChecked(on);
    UpdateControls();
}

void TFRgeo_kelt::SetPlace(const QString &key)
{
    if (key == Place)
        return;
    // The former key is needed below. When a new link that already has a street is opened, its
    // first locality does not narrow the street search; any later change of locality does.
    const QString previous = Place;
    Place = key;
    // The box is loaded again only if its choice differs or it shows no text; after a choice in
    // the box itself it is already right.
    if (VarToStr(CBMiejsce->ChosenValue()) != key || CBMiejsce->currentText().isEmpty())
        pointBox(CBMiejsce,
                 QStringLiteral("CALL Search_Miejsca('', '', %1, '', '', '', %2, '');")
                     .arg(Lit(key), Lit(Value(QStringLiteral("IDCountry")))),
                 key);
    // Streets are then sought in that locality.
    if (!(previous.isEmpty() && IsNew && !Street.isEmpty()))
        CBUlica->Params()->SimilarStatementFormat =
            QStringLiteral("CALL Search_Ulice('search', '%s', ") + FormatLiteral(key) + QStringLiteral(", '', '', '');");
    // On opening, the key comes from this very field, so the comparison keeps a merely opened
    // record from being edited.
    if (Value(QStringLiteral("geo_kelt_miejsca_ID")) != key)
        SetValue(QStringLiteral("geo_kelt_miejsca_ID"), key);
}

void TFRgeo_kelt::SetStreet(const QString &key)
{
    if (key == Street)
        return;
    Street = key;
    // The search is limited to Place, so the locality has to be set before its street.
    pointBox(CBUlica, QStringLiteral("CALL Search_Ulice('search', '', %1, %2, '', '');").arg(Lit(Place), Lit(key)),
             key);
    if (Value(QStringLiteral("geo_kelt_adresy_ID")) != key)
        SetValue(QStringLiteral("geo_kelt_adresy_ID"), key);
    FindZipCodeForAddress();
}

// The street argument is a key, a text beginning with "-" for no street, or "?" to look one up by
// the name now shown. The locality is set first because the street search depends on it.
void TFRgeo_kelt::SetPlaceAndStreet(const QString &locality, const QString &street)
{
    SetPlace(locality);
    if (street.startsWith(u'-')) {
        SetStreet(QString());
    } else if (street != QLatin1String("?")) {
        SetStreet(street);
    } else {
        QString first;
        // Without a connection or a match first stays empty, and SetStreet then clears the former
        // street, which belongs to another locality. With several matches the first row is taken.
        if (IConnectSupport *cs = ConnectSupport()) {
            // The first word of the street the box shows, as a name's beginning.
            const QString shown = CBUlica->currentText().section(QStringLiteral(" ("), 0, 0).section(u' ', 0, 0);
            // For "Jana Pawła II (centrum)" the part before " (" is "Jana Pawła II", and its first
            // word "Jana" is what is sought.
            const auto ds = cs->OpenQueryOwned(
                QStringLiteral("CALL Search_Ulice('search', '%1', %2, '', '', '');")
                    .arg(TSearchSimilarIncrementalParams::EscapeSearchText(shown), Lit(locality)));
            if (ds && !ds->IsEmpty())
                first = ds->FieldByName(QStringLiteral("ID_Adresu"))->AsString();
        }
        SetStreet(first);
    }
    // A changed locality with the same street still asks for its code.
    FindZipCodeForAddress();
    RefreshAddressTexts();
}

void TFRgeo_kelt::FindZipCodeForAddress()
{
    // SetStreet and SetPlaceAndStreet both call this method, one after the other; the remembered
    // pair makes the second call do nothing.
    if (Busy || (Place == LastPlace && Street == LastStreet))
        return;
    // The pair is noted before the query, so a search without a result is not repeated until the
    // locality or street changes. A code typed by hand for the same pair also stays.
    LastPlace = Place;
    LastStreet = Street;
    IConnectSupport *cs = ConnectSupport();
    if (!cs)
        return;
    QString code;
    // When no code is found the record keeps the one it has.
    if (cs->GetString(QStringLiteral("CALL Search_ZipCode('Find_ZipCode_By_Miasto_Ulica', '', %1, %2);")
                          .arg(Lit(Place), Lit(Street)),
                      QStringLiteral("ZipCode"), code)) {
        SetValue(QStringLiteral("ZipCode"), code);
        const QScopedValueRollback showing(m_showing, true);
        EZipCode->setText(code);
    }
}

void TFRgeo_kelt::RefreshAddressTexts()
{
    IConnectSupport *cs = ConnectSupport();
    if (!cs || !LinkDataSet())
        return;
    // The server function gets the fields of the record, not the texts of the edits, so callers
    // post their changes first. The mode picks which text is composed.
    auto composed = [&](const QString &mode) {
        QString result;
        cs->GetString(QStringLiteral("SELECT f_geo_ConcatAddr_for_ID(%1, %2, %3, %4, %5, %6, %7, '', %8) AS Result;")
                          .arg(Lit(mode), Lit(Value(QStringLiteral("geo_kelt_miejsca_ID"))),
                               Lit(Value(QStringLiteral("geo_kelt_adresy_ID"))), Lit(Value(QStringLiteral("ZipCode"))),
                               Lit(Value(QStringLiteral("NrPos"))), Lit(Value(QStringLiteral("NrLoc"))),
                               Lit(Value(QStringLiteral("AdrDescr"))), Lit(Value(QStringLiteral("ulica_not_GUS")))),
                      QStringLiteral("Result"), result);
        return result;
    };
    const QString caption = composed(QStringLiteral("adres.poczt.and.info"));
    // Caption is kept besides the label because ShowMap passes it on with the coordinates.
    if (caption != Caption) {
        Caption = caption;
        LabelCaption->setText(caption);
    }
    LabelInfo->setText(composed(QStringLiteral("adres.miekscowosc.info")));
}

void TFRgeo_kelt::FillAddressTypes()
{
    // Adding checked types must not count as the user's change, otherwise StoreAddressTypes would
    // write a half-filled list.
    const QScopedValueRollback filling(m_filling, true);
    TypesBox->ClearTypes();
    if (IConnectSupport *cs = ConnectSupport()) {
        const QString types = Value(QStringLiteral("AdrTyp"));
        // The types offered depend on the table the address belongs to; those in AdrTyp are
        // ticked.
        const auto ds = cs->OpenQueryOwned(
            QStringLiteral("CALL geo_AdrTypePrepareItems('', %1);").arg(Lit(Value(QStringLiteral("objTable")))));
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const QString value = ds->FieldByName(QStringLiteral("Value"))->AsString();
            TypesBox->AddType(value, ds->FieldByName(QStringLiteral("DisplayValue"))->AsString(),
                              GeoAddressTypes::HasType(types, value));
        }
    }
    // With no types to offer, or no connection to read them, the whole group is hidden.
    GroupTypes->setVisible(TypesBox->TypeCount() > 0);
}

void TFRgeo_kelt::StoreAddressTypes()
{
    // Changes are ignored while the list is being filled, and also when storing the types leads
    // back here.
    if (m_filling || m_storing)
        return;
    const QScopedValueRollback storing(m_storing, true);
    SetValue(QStringLiteral("AdrTyp"), GeoAddressTypes::TypesText(TypesBox->CheckedValues()));
}

// The mode says what is changed: "COUNTRY" writes only the country, "ADR_TYPE" and "ALL" write the
// types as well. With "ALL", counterparties and locations get fixed values without a dialog; other
// cases ask through ChooseTypesAndCountry, and a refusal leaves the record untouched.
void TFRgeo_kelt::ChangeCountryOrTypes(const QString &mode)
{
    const QString table = Value(QStringLiteral("objTable"));
    QString types = Value(QStringLiteral("AdrTyp"));
    QString country = Value(QStringLiteral("IDCountry"));
    bool accepted = false;
    if (table == ObjectCounterparty && mode == QLatin1String("ALL")) {
        // A counterparty's address is its company address in Poland.
        types = GeoAddressTypes::TypesText({QString(GeoAddressTypes::CompanyType)});
        country = Domestic;
        accepted = true;
    } else if (table == ObjectLocation && mode == QLatin1String("ALL")) {
        // A location gets its country set too, but keeps the types it already has.
        country = Domestic;
        accepted = true;
    } else {
        accepted = ChooseTypesAndCountry && ChooseTypesAndCountry(mode, table, types, country);
    }
    if (!accepted)
        return;
    TDataSet *ds = LinkDataSet();
    if (!ds)
        return;
    // The row is edited directly instead of through SetValue, so the types and the country are
    // posted together.
    ds->Edit();
    if (mode == QLatin1String("ADR_TYPE") || mode == QLatin1String("ALL"))
        ds->FieldByName(QStringLiteral("AdrTyp"))->SetAsString(types);
    ds->FieldByName(QStringLiteral("IDCountry"))->SetAsString(country);
    ds->Post();
    // Both search formats contain the country and would go on searching in the former one.
    CBMiejsce->Params()->SimilarStatementFormat = localitySearch();
    CBPoczta->Params()->SimilarStatementFormat = localitySearch();
    UpdateControls();
}

void TFRgeo_kelt::SaveAddress()
{
    // A counterparty's address saved without a type is its company address.
    if (Value(QStringLiteral("objTable")) == ObjectCounterparty && Value(QStringLiteral("AdrTyp")).isEmpty())
        SetValue(QStringLiteral("AdrTyp"), GeoAddressTypes::TypesText({QString(GeoAddressTypes::CompanyType)}));
    m_shell->ApplyChanges(0);
    // The notice is sent only for a new link and only after its changes have been applied.
    if (NotifyServer && IsNew)
        TShellAdrList::AfterLinkSaved(true, LinkKey);
    // The row is closed and opened again by its key, so that editing goes on with the record as
    // read anew.
    m_shell->Close();
    m_shell->EditRecord(Variant(LinkKey), TPersistentDataSetBrowseShell::saEdit);
}

void TFRgeo_kelt::FindAddressByZipCode()
{
    IConnectSupport *cs = ConnectSupport();
    if (!cs || !SearchZipCode)
        return;
    const QString code = Value(QStringLiteral("ZipCode"));
    QString text;
    // The search text comes from the server, for the street when there is one and otherwise for
    // the whole locality.
    if (!Street.isEmpty())
        cs->GetString(QStringLiteral("CALL Search_ZipCode('ZipCode_ID_Adr', %1, %2, '');").arg(Lit(code), Lit(Street)),
                      QStringLiteral("SearchText"), text);
    else
        cs->GetString(
            QStringLiteral("CALL Search_ZipCode('ZipCode_ID_Miejsca', %1, %2, '');").arg(Lit(code), Lit(Place)),
            QStringLiteral("SearchText"), text);
    // The starting text is the server's, else the record's code, else ZipSearchStart. It is
    // therefore never empty, and the search dialog starts from it rather than from a key.
    if (text.isEmpty())
        text = code;
    if (text.isEmpty())
        text = ZipSearchStart;
    QString key;
    if (!SearchZipCode(key, text) || key.isEmpty())
        return;
    // The dialog returns only a key, so the row is read again for its code, locality and street.
    const auto row = cs->OpenQueryOwned(QStringLiteral("CALL Search_ZipCode('ID', %1, '', '');").arg(Lit(key)));
    if (!row || row->IsEmpty())
        return;
    const QString zip = row->FieldByName(QStringLiteral("ZipCode"))->AsString();
    // The code is stored before the question below: a user who answers no still gets the code but
    // keeps the address.
    SetValue(QStringLiteral("ZipCode"), zip);
    {
        const QScopedValueRollback showing(m_showing, true);
        EZipCode->setText(zip);
    }
    const QString locality = row->FieldByName(QStringLiteral("ID_Miejsca"))->AsString();
    const QString street = row->FieldByName(QStringLiteral("ID_Adr"))->AsString();
    // The question is asked only when the row names a locality and its address differs from the
    // present one.
    if (!locality.isEmpty() && (locality != Place || street != Street)) {
        if (ScreenQuestion(QStringLiteral("Czy przepisać odpowiadający kodowi adres: \r\n\r\n") +
                               row->FieldByName(QStringLiteral("AddrText"))->AsString(),
                           true)) {
            // The code is the one chosen, not the locality's first.
            LastPlace = locality;
            LastStreet = street;
            // A row without a street is passed as "-", which clears the street instead of looking
            // for one of the same name.
            SetPlaceAndStreet(locality, street.isEmpty() ? QStringLiteral("-") : street);
        }
    }
    RefreshAddressTexts();
}

void TFRgeo_kelt::FindPlace()
{
    QString key = Place;
    // The dialog starts from the present locality. After a choice the street is looked up again by
    // its shown name, since the old key belongs to the former locality.
    if (FindPlaceDialog && FindPlaceDialog(key, Value(QStringLiteral("ulica_not_GUS"))))
        SetPlaceAndStreet(key, QStringLiteral("?"));
}

void TFRgeo_kelt::RemovePostOffice()
{
    // The key lives in the member, in the record and as text in the box, and all three have to be
    // cleared together.
    PostOffice.clear();
    SetValue(QStringLiteral("Post_ID"), QString());
    CBPoczta->lineEdit()->clear();
}

// Opens the record's position at the named map service. The result is false when there are no
// services, no record or no valid address for the map, and otherwise what ShellOpen reports.
bool TFRgeo_kelt::ShowMap(const QString &service)
{
    TGeoMemIniFile *services = MapServices();
    TDataSet *ds = LinkDataSet();
    if (!services || !ds)
        return false;
    const QUrl url = MapAddress(*services, service, ds->FieldByName(QStringLiteral("latitude"))->AsFloat(),
                                ds->FieldByName(QStringLiteral("longitude"))->AsFloat(), Caption);
    if (!url.isValid())
        return false;
    // The fully encoded form is handed over, so spaces and Polish letters in the address travel as
    // percent codes.
    return Screen().Desktop().ShellOpen(url.toString(QUrl::FullyEncoded), QString(), QString());
    return false;
}

void TFRgeo_kelt::ShowMapChoice()
{
    TGeoMemIniFile *services = MapServices();
    if (!services || services->Sections().isEmpty())
        return;
    int index = 0;
    // A negative result means that nothing was chosen; otherwise index is the position in the same
    // section list that was shown.
    if (Screen().ValueDialogs().ExecuteRadioChoiceList(QStringLiteral("Wybierz"), services->Sections(), index) >= 0)
        ShowMap(services->Sections().value(index));
}
