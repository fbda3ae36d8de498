/*
 * Builds an address form once and lets it be pointed at different address fields at run time. The
 * constructor creates the controls on one shared data source with no dataset, and SetProps then
 * gives them field names, panel visibility, dictionary entries and finally the dataset. SetProps
 * can be called again at any time to rebind the same controls. The choice buttons read the stored
 * record when clicked, so they follow the latest binding.
 */
#include "parties/persons/windows/FRAdres.h"

#include "parties/persons/PersonLookups.h"

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include "controls/DBKeyCombo.h"
#include "records/DBEdit.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <tuple>

TAdresCtrlProps PersonAddressProps(const QString &Prefix, TDataSet *DataSet, const QString &Caption)
{
    TAdresCtrlProps p;
    // The prefix is joined to each name as it stands, so it must include the underscore: "AZAM_"
    // gives "AZAM_Miejscowosc", the city field that AddressKind recognises as kind 0.
    p.AdresField = Prefix + QStringLiteral("Adres");
    p.KrajField = Prefix + QStringLiteral("Kraj");
    p.MiastoField = Prefix + QStringLiteral("Miejscowosc");
    p.KodPocztowyField = Prefix + QStringLiteral("KodPocztowy");
    p.UlicaField = Prefix + QStringLiteral("Ulica");
    p.WojewodztwoField = Prefix + QStringLiteral("Wojewodztwo");
    p.PowiatField = Prefix + QStringLiteral("Powiat");
    p.GminaField = Prefix + QStringLiteral("GminaDzielnica");
    p.NrDomuField = Prefix + QStringLiteral("NrDomu");
    p.PocztaField = Prefix + QStringLiteral("Poczta");
    p.NrMieszkaniaField = Prefix + QStringLiteral("nrMieszkania");
    p.ShowKraj = true;
    p.ShowNrDomu = true;
    p.ShowGmina = true;
    p.ShowWojewodztwoPowiat = true;
    p.DataSet = DataSet;
    p.Caption = Caption;
    return p;
}

namespace {

QPushButton *dotsButton(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(QString::fromLatin1(name));
    // The width is six average characters of the button's own font, so it follows the font size
    // instead of a fixed pixel count.
    b->setMaximumWidth(b->fontMetrics().averageCharWidth() * 6);
    return b;
}

// Lays the parts out from left to right in a plain widget. Stretch 0 keeps a part at its natural
// width and 1 lets it take the spare room. The layout makes the parts children of the new widget,
// so hiding the returned panel hides everything in it.
QWidget *row(QWidget *parent, std::initializer_list<std::pair<QWidget *, int>> parts)
{
    auto *w = new QWidget(parent);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (const auto &[part, stretch] : parts)
        l->addWidget(part, stretch);
    return w;
}

}   // namespace

TFRAdres::TFRAdres(QWidget *parent) : TFrame(parent), m_source(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("FRAdres"));
    Box = new QGroupBox(DefaultCaption, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Box);
    // Every edit and combo gets the same data source, so one SetDataSet call in SetProps switches
    // the whole form.
    const auto edit = [this](const char *name) {
        auto *e = new TDBEdit(Box);
        e->setObjectName(QString::fromLatin1(name));
        e->SetDataSource(m_source.get());
        return e;
    };
    const auto combo = [this](const char *name) {
        auto *c = new TDBKeyCombo(Box);
        c->setObjectName(QString::fromLatin1(name));
        c->SetDataSource(m_source.get());
        // The combo asks for room for 16 characters and an icon instead of its longest entry, so
        // long dictionary names do not widen the frame.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(16);
        return c;
    };
    Icon = new QLabel(Box);
    EAdres = edit("EAdres");
    EAdres->SetReadOnly(true);
    EMiasto = edit("EMiasto");
    EKodPocztowy = edit("EKodPocztowy");
    EKodPocztowy->setMaximumWidth(EKodPocztowy->fontMetrics().averageCharWidth() * 12);
    EUlica = edit("EUlica");
    ENrDomu = edit("ENrDomu");
    ENrMieszkania = edit("ENrMieszkania");
    EPoczta = edit("EPoczta");
    EKraj = combo("EKraj");
    EWojewodztwo = combo("EWojewodztwo");
    EPowiat = combo("EPowiat");
    EGmina = combo("EGmina");
    BtnMiasto = dotsButton(Box, "BtnMiasto");
    BtnMiasto->setToolTip(QStringLiteral("Wybierz &miasto..."));
    BtnKraj = dotsButton(Box, "BtnKraj");
    BtnPowiat = dotsButton(Box, "BtnPowiat");
    BtnGmina = dotsButton(Box, "BtnGmina");
    BtnPoczta = dotsButton(Box, "BtnPoczta");
    LNrDomu = new QLabel(QStringLiteral("Nr &domu:"), Box);
    // The buddy makes the label's Alt shortcut, here Alt+D, move the focus to the edit.
    LNrDomu->setBuddy(ENrDomu);
    LNrMieszkania = new QLabel(QStringLiteral("Nr &lokalu:"), Box);
    LNrMieszkania->setBuddy(ENrMieszkania);
    LPoczta = new QLabel(QStringLiteral("Poczta:"), Box);
    LPoczta->setBuddy(EPoczta);

    auto *grid = new QGridLayout(Box);
    // Two of these frames stand one above the other on a wizard page: kept compact.
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    // r is the current grid row and is advanced by the last widget placed in each row, so a widget
    // added to a row must go before the r++.
    int r = 0;
    const auto label = [this](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, Box);
        l->setBuddy(buddy);
        return l;
    };
    PanelAdres = row(Box, {{label(QStringLiteral("Adres:"), EAdres), 0}, {EAdres, 1}});
    grid->addWidget(Icon, r, 0);
    // The panel spans columns 1 to 4, leaving column 0 to the icon.
    grid->addWidget(PanelAdres, r++, 1, 1, 4);
    grid->addWidget(label(QStringLiteral("&Miejscowość:"), EMiasto), r, 1);
    grid->addWidget(row(Box, {{EMiasto, 1}, {BtnMiasto, 0}}), r, 2);
    grid->addWidget(label(QStringLiteral("&Kod pocztowy:"), EKodPocztowy), r, 3);
    grid->addWidget(EKodPocztowy, r++, 4);
    grid->addWidget(label(QStringLiteral("&Ulica:"), EUlica), r, 1);
    grid->addWidget(EUlica, r, 2);
    grid->addWidget(row(Box, {{LNrDomu, 0}, {ENrDomu, 1}, {LNrMieszkania, 0}, {ENrMieszkania, 1}}), r++, 3, 1, 2);
    PanelGmina = row(Box,
                     {{label(QStringLiteral("&Gmina:"), EGmina), 0},
                      {EGmina, 1},
                      {BtnGmina, 0},
                      {LPoczta, 0},
                      {EPoczta, 1},
                      {BtnPoczta, 0}});
    grid->addWidget(PanelGmina, r++, 1, 1, 4);
    PanelWojewodztwoPowiat = row(Box,
                                 {{label(QStringLiteral("&Województwo:"), EWojewodztwo), 0},
                                  {EWojewodztwo, 1},
                                  {label(QStringLiteral("P&owiat:"), EPowiat), 0},
                                  {EPowiat, 1},
                                  {BtnPowiat, 0}});
    grid->addWidget(PanelWojewodztwoPowiat, r++, 1, 1, 4);
    PanelKraj = row(Box, {{label(QStringLiteral("K&raj:"), EKraj), 0}, {EKraj, 1}, {BtnKraj, 0}});
    grid->addWidget(PanelKraj, r++, 1, 1, 4);
    // Extra width goes to column 2, which holds the city and street edits.
    grid->setColumnStretch(2, 1);

    // The handlers look up the field name in m_props on each click, so a later SetProps needs no
    // reconnecting. City and post office choose from the same place but write to different fields.
    connect(BtnMiasto, &QPushButton::clicked, this, [this] { choose(CitiesPlace, m_props.MiastoField, QString()); });
    connect(BtnPoczta, &QPushButton::clicked, this, [this] { choose(CitiesPlace, m_props.PocztaField, QString()); });
    connect(BtnKraj, &QPushButton::clicked, this,
            [this] { choose(CountriesPlace, m_props.KrajField, QStringLiteral("Idn")); });
    connect(BtnPowiat, &QPushButton::clicked, this, [this] { choose(DistrictsPlace, m_props.PowiatField, QString()); });
    connect(BtnGmina, &QPushButton::clicked, this, [this] { choose(CommunesPlace, m_props.GminaField, QString()); });
    // An empty record puts the new frame into a defined state: optional panels hidden, default
    // caption, no icon and no dataset, so no dictionary is read yet.
    SetProps(TAdresCtrlProps());
}

// Defined here because the header only forward-declares TDataSource, and the unique_ptr needs the
// complete type to delete it.
TFRAdres::~TFRAdres() = default;

void TFRAdres::SetProps(const TAdresCtrlProps &Props)
{
    // The copy comes first because the tables below hold pointers into m_props, not into the
    // caller's record.
    m_props = Props;
    PanelAdres->setVisible(!Props.AdresField.isEmpty());
    for (QWidget *w : {static_cast<QWidget *>(LNrDomu), static_cast<QWidget *>(ENrDomu),
                       static_cast<QWidget *>(LNrMieszkania), static_cast<QWidget *>(ENrMieszkania)})
        w->setVisible(Props.ShowNrDomu);
    PanelKraj->setVisible(Props.ShowKraj);
    PanelWojewodztwoPowiat->setVisible(Props.ShowWojewodztwoPowiat);
    PanelGmina->setVisible(Props.ShowGmina);
    LPoczta->setVisible(!Props.PocztaField.isEmpty());
    EPoczta->setVisible(!Props.PocztaField.isEmpty());
    // The post office button also needs the cities place, which it chooses from. It stands in
    // PanelGmina with its label and edit, so all three stay hidden when ShowGmina is false, even
    // if the field is named.
    BtnPoczta->setVisible(!Props.PocztaField.isEmpty() && PlaceSlowniki(CitiesPlace));
    const std::pair<TDBEdit *, const QString *> edits[] = {
        {EAdres, &m_props.AdresField},   {EMiasto, &m_props.MiastoField}, {EKodPocztowy, &m_props.KodPocztowyField},
        {EUlica, &m_props.UlicaField},   {ENrDomu, &m_props.NrDomuField}, {ENrMieszkania, &m_props.NrMieszkaniaField},
        {EPoczta, &m_props.PocztaField},
    };
    // Empty names are passed on too, so a field missing from the new record replaces the name left
    // by the previous one.
    for (const auto &[e, name] : edits)
        e->SetDataField(*name);
    const std::tuple<TDBKeyCombo *, const QString *, TPersonDictionary, bool> combos[] = {
        {EKraj, &m_props.KrajField, TPersonDictionary::Countries, Props.ShowKraj},
        {EWojewodztwo, &m_props.WojewodztwoField, TPersonDictionary::Voivodeships, Props.ShowWojewodztwoPowiat},
        {EPowiat, &m_props.PowiatField, TPersonDictionary::Districts, Props.ShowWojewodztwoPowiat},
        {EGmina, &m_props.GminaField, TPersonDictionary::Communes, Props.ShowGmina},
    };
    for (const auto &[c, name, dictionary, shown] : combos) {
        // A dictionary is read only for a panel that shows it.
        if (shown && !name->isEmpty() && Props.DataSet)
            c->SetEntries(PersonDictionaryEntries(dictionary));
        c->SetDataField(*name);
    }
    // These buttons depend on the place alone. Those inside a panel still disappear with it, since
    // a child of a hidden widget is not shown.
    BtnMiasto->setVisible(PlaceSlowniki(CitiesPlace) != nullptr);
    BtnKraj->setVisible(PlaceSlowniki(CountriesPlace) != nullptr);
    BtnPowiat->setVisible(PlaceSlowniki(DistrictsPlace) != nullptr);
    BtnGmina->setVisible(PlaceSlowniki(CommunesPlace) != nullptr);
    // The dataset is attached after all the field names, so it meets the new names and not those
    // of the previous record.
    m_source->SetDataSet(Props.DataSet);
    Box->setTitle(Props.Caption.isEmpty() ? DefaultCaption : Props.Caption);
    const int kind = AddressKind();
    // Residence, registration and correspondence each have their own picture.
    static constexpr QStyle::StandardPixmap kindIcons[] = {QStyle::SP_DirHomeIcon, QStyle::SP_FileDialogDetailedView,
                                                           QStyle::SP_DialogSaveButton};
    // AddressKind returns an index into kindIcons, so a new kind there needs a picture here at the
    // same position. Kind -1 must not reach the array and clears the icon instead.
    Icon->setPixmap(kind >= 0 ? style()->standardIcon(kindIcons[kind]).pixmap(16, 16) : QPixmap());
    adjustSize();
}

int TFRAdres::AddressKind() const
{
    // Only the city field decides the kind, and letter case is ignored: "azam_miejscowosc" also
    // gives 0. A record without a city field gives -1.
    if (m_props.MiastoField.compare(QStringLiteral("AZAM_Miejscowosc"), Qt::CaseInsensitive) == 0)
        return 0;
    if (m_props.MiastoField.compare(QStringLiteral("AMEL_Miejscowosc"), Qt::CaseInsensitive) == 0)
        return 1;
    if (m_props.MiastoField.compare(QStringLiteral("AKOR_Miejscowosc"), Qt::CaseInsensitive) == 0)
        return 2;
    return -1;
}

void TFRAdres::choose(int Place, const QString &Field, const QString &KeyField)
{
    TDBPlacesSlowniki *place = PlaceSlowniki(Place);
    // A closed dataset is treated like a missing field: the click ends without opening the choice.
    TField *field = m_props.DataSet && m_props.DataSet->Active() ? m_props.DataSet->FindField(Field) : nullptr;
    if (!place || !field)
        return;
    // The country button is the one that passes a key field, "Idn", and so takes the ByKey call;
    // the others leave it empty.
    if (KeyField.isEmpty())
        place->GUI_ChoiceForField(field, QString());
    else
        place->GUI_ChoiceForFieldByKey(field, KeyField, QString());
}
