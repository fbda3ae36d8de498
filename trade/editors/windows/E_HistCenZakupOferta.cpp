/*
 * Loads the price history of one goods item, derives the supplier list from its rows and shows the
 * contacts of the current row's supplier. Control runs through the data sources' change handlers:
 * a move in the supplier list refilters the history, and a move in the history refreshes the
 * details and contacts. LoadHistory has to run before BuildSuppliers, which reads the loaded rows
 * and ends by applying the filter. After OK the caller receives the supplier and price of the row
 * the history stands on.
 */
#include "trade/editors/windows/E_HistCenZakupOferta.h"

#include "grids/JDBGrid.h"

#include "parties/kontrah/KontrahServices.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "ui/Button.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Gives an empty text for a null, closed or empty dataset and for a column that isn't there, so
// callers can ask without testing first.
QString historyText(TDataSet *ds, const QString &field)
{
    TField *f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(field) : nullptr;
    return f ? f->AsString() : QString();
}

// A column missing from the result is passed over, and a width of 0 keeps the field's own width.
void label(TDataSet *ds, const QString &field, const QString &caption, int width = 0)
{
    if (TField *f = ds->FindField(field)) {
        f->SetDisplayLabel(caption);
        if (width > 0)
            f->SetDisplayWidth(width);
    }
}

void hideFields(TDataSet *ds, std::initializer_list<const char16_t *> fields)
{
    for (const char16_t *name : fields)
        if (TField *f = ds->FindField(QString::fromUtf16(name)))
            f->SetVisible(false);
}

// The box is created without a parent; the splitter it is added to takes ownership, as the box's
// layout does with the content.
QGroupBox *box(const QString &title, QWidget *content)
{
    auto *b = new QGroupBox(title);
    (new QVBoxLayout(b))->addWidget(content);
    return b;
}

}   // namespace

TEHistCenZakupOferta::TEHistCenZakupOferta(const QString &TowarGUID, const QString &KontrGUID, QWidget *owner)
    : TDialogForm(owner), cdskontrah(std::make_unique<TClientDataSet>()), LTowar(new QLabel), LDostawca(new QLabel),
      LAdres(new QLabel), LCena(new QLabel), LData(new QLabel), m_towar(TowarGUID), m_kontr(KontrGUID),
      m_kontrah(std::make_unique<TDataSource>()), m_historia(std::make_unique<TDataSource>()),
      m_kontakty(std::make_unique<TDataSource>())
{
    setObjectName(u"EHistCenZakupOferta"_s);
    SetCaption(u"Historia cen z zakupow i ofert"_s);
    auto *layout = new QVBoxLayout(this);
    LTowar->setObjectName(u"LTowar"_s);
    layout->addWidget(LTowar);
    GLKontrah = new TGridList(this);
    GLKontrah->setObjectName(u"GLKontrah"_s);
    GLKontrah->SetOption(dgRowSelect, true);
    GLKontrah->SetDataSource(m_kontrah.get());
    GLHistoria = new TGridList(this);
    GLHistoria->setObjectName(u"GLHistoria"_s);
    GLHistoria->SetOption(dgRowSelect, true);
    GLHistoria->SetDataSource(m_historia.get());
    GLKontakty = new TGridList(this);
    GLKontakty->setObjectName(u"GLKontakty"_s);
    GLKontakty->SetOption(dgRowSelect, true);
    GLKontakty->SetDataSource(m_kontakty.get());
    auto *info = new QWidget;
    auto *il = new QGridLayout(info);
    il->setContentsMargins(0, 0, 0, 0);
    il->addWidget(new QLabel(u"Dostawca:"_s), 0, 0);
    il->addWidget(LDostawca, 0, 1);
    il->addWidget(new QLabel(u"Adress:"_s), 1, 0);
    il->addWidget(LAdres, 1, 1);
    il->addWidget(new QLabel(u"Cena zakupu:"_s), 0, 2);
    il->addWidget(LCena, 0, 3);
    il->addWidget(new QLabel(u"Data:"_s), 1, 2);
    il->addWidget(LData, 1, 3);
    il->setColumnStretch(1, 1);
    auto *contacts = new QWidget;
    auto *cl = new QVBoxLayout(contacts);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->addWidget(info);
    cl->addWidget(GLKontakty, 1);
    auto *right = new QSplitter(Qt::Vertical);
    right->addWidget(box(u"   Historia cen z zakupów i ofert    "_s, GLHistoria));
    right->addWidget(box(u"  Informacje / kontakt   "_s, contacts));
    auto *main = new QSplitter(Qt::Horizontal);
    main->addWidget(box(u"   Kontrahenci   "_s, GLKontrah));
    main->addWidget(right);
    main->setStretchFactor(1, 3);
    layout->addWidget(main, 1);
    auto *buttons = new QHBoxLayout;
    BtnZmianaOferty = new QPushButton(u"Zmiana oferty"_s, this);
    BtnZmianaOferty->setObjectName(u"BtnZmianaOferty"_s);
    connect(BtnZmianaOferty, &QPushButton::clicked, this, [this] { ChangeOffer(); });
    buttons->addWidget(BtnZmianaOferty);
    buttons->addStretch();
    BtnOK = new TButton(u"OK"_s, mrOk, this);
    BtnOK->setObjectName(u"BtnOK"_s);
    BtnAnuluj = new TButton(u"Anuluj"_s, mrCancel, this);
    BtnAnuluj->setObjectName(u"BtnAnuluj"_s);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnAnuluj);
    layout->addLayout(buttons);

    // The supplier list lives only in memory. Its columns have to be defined before CreateDataSet,
    // and the labels come after it because they are set on the created fields.
    cdskontrah->FieldDefs().Add(u"symbol"_s, ftString, 38);
    cdskontrah->FieldDefs().Add(u"Nazwa"_s, ftString, 250);
    cdskontrah->FieldDefs().Add(u"GUID"_s, ftString, 38);
    cdskontrah->CreateDataSet();
    cdskontrah->FieldByName(u"GUID"_s)->SetVisible(false);
    label(cdskontrah.get(), u"symbol"_s, u"Symbol"_s, 14);
    label(cdskontrah.get(), u"Nazwa"_s, u"Nazwa"_s, 24);

    // Strike-out wins over bold: a row with NieAktualny equal to 1 is never bold, even when its
    // two prices match. Other rows are bold when cena and cenanet are exactly equal.
    GLHistoria->OnGetCellParams = [this](TGridList *, TField *, QColor &, QFont &font) {
        TDataSet *h = cdsHistZakupOferta.get();
        if (historyText(h, u"NieAktualny"_s) == u"1"_s)
            font.setStrikeOut(true);
        else if (h && !h->IsEmpty() && h->FieldByName(u"cena"_s)->AsFloat() == h->FieldByName(u"cenanet"_s)->AsFloat())
            font.setBold(true);
    };
    // Both handlers react only when no particular field is passed, that is to a change of record
    // or data and not to a change in one field.
    m_kontrah->OnDataChange = [this](TDataSource *, TField *field) {
        if (!field)
            FilterHistory();
    };
    m_historia->OnDataChange = [this](TDataSource *, TField *field) {
        if (!field) {
            showInfo();
            LoadContacts();
        }
    };
    try {
        if (IConnectSupport *work = ConnectSupport()) {
            QString name;
            TParams p;
            p.CreateParam(ftString, u"g"_s).SetValue(m_towar);
            work->GetString(u"SELECT nazwa FROM TowrNg WHERE GUID = :g"_s, u"nazwa"_s, name, &p);
            LTowar->setText(u"   Towar: "_s + name);
        }
        LoadHistory();
    } catch (const Exception &e) {
        // The dialog shows with an empty history; the reason is said.
        ScreenError(e.Message());
    }
    // Runs after a failed load too: without a history dataset the list still gets its row for all
    // suppliers.
    BuildSuppliers();
    resize(1000, 640);
}

// The handlers are cleared first, so that no change notice during the detaching can call
// FilterHistory or showInfo on a form being taken down. The grids then leave the sources, and the
// sources the datasets, before the members are destroyed.
TEHistCenZakupOferta::~TEHistCenZakupOferta()
{
    m_kontrah->OnDataChange = nullptr;
    m_historia->OnDataChange = nullptr;
    for (TGridList *g : {GLKontrah, GLHistoria, GLKontakty})
        g->SetDataSource(nullptr);
    m_kontrah->SetDataSet(nullptr);
    m_historia->SetDataSet(nullptr);
    m_kontakty->SetDataSet(nullptr);
}

// Opens the offers of the supplier in the current history row, then reloads the history and
// rebuilds the supplier list if ShowKontrahOffers returned true.
void TEHistCenZakupOferta::ChangeOffer()
{
    TDataSet *h = cdsHistZakupOferta.get();
    const QString supplier = historyText(h, u"KontrGUID"_s);
    if (supplier.isEmpty()) {
        ScreenInfo(u"Wybierz pozycję historii z dostawcą, którego ofertę chcesz zmienić."_s);
        return;
    }
    // The goods GUID of the history row takes precedence; the item the dialog was opened for is
    // used when the row has none.
    QString goods = historyText(h, u"idntowr"_s);
    if (goods.isEmpty())
        goods = m_towar;
    if (!ShowKontrahOffers(supplier, goods))
        return;
    // BuildSuppliers empties the list and goes back to the supplier given at opening, so the one
    // selected now is remembered here and located again after the rebuild.
    const QString current = m_kontrah->DataSet() && !cdskontrah->IsEmpty()
                                ? cdskontrah->FieldByName(u"GUID"_s)->AsString()
                                : QString();
    try {
        LoadHistory();
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
    BuildSuppliers();
    if (!current.isEmpty())
        cdskontrah->Locate(u"GUID"_s, Variant(current));
}

void TEHistCenZakupOferta::LoadHistory()
{
    // The source lets go of the old dataset before the assignment below replaces it; otherwise it
    // would hold on to a dataset no longer kept here.
    m_historia->SetDataSet(nullptr);
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(m_towar);
    cdsHistZakupOferta = work->OpenQueryOwned(u" CALL web_offer_tools('Get.Towr.History', '', '', :g, '', '', '') "_s, &p);
    TDataSet *h = cdsHistZakupOferta.get();
    // Hidden columns are still needed: the row style reads NieAktualny and cena, showInfo reads
    // adress, ChangeOffer reads idntowr, and KontrGUID serves the filter, the contacts and the
    // result.
    hideFields(h, {u"NieAktualny", u"adress", u"cena", u"idntowr", u"KontrGUID"});
    label(h, u"Oferta"_s, u"Oferta"_s, 6);
    label(h, u"symbol"_s, u"Symbol"_s, 12);
    label(h, u"nazwa"_s, u"Nazwa"_s, 24);
    label(h, u"cenanet"_s, u"Cena net"_s, 10);
    label(h, u"datawplywu"_s, u"Data wpływu"_s, 10);
    label(h, u"ilosc"_s, u"Ilość"_s, 8);
    label(h, u"Jednostka"_s, u"Jedn."_s, 6);
    label(h, u"Uwagi"_s, u"Uwagi"_s, 20);
    label(h, u"towrnazwa"_s, u"Nazwa towaru"_s, 24);
    // Only the displayed text changes, the stored number stays: 1 reads "Tak", any other number
    // "Nie", and null stays blank.
    if (TField *f = h->FindField(u"Oferta"_s))
        f->OnGetText = [](TField *sender, QString &shown, bool) {
            shown = sender->IsNull() ? QString() : sender->AsInteger() == 1 ? u"Tak"_s : u"Nie"_s;
        };
    // Shows at least two and at most four decimals: 12.5 appears with two, 12.3456 with all four.
    if (TField *f = h->FindField(u"cenanet"_s))
        f->OnGetText = [](TField *sender, QString &shown, bool) {
            shown = FormatFloat(u"###,##0.00##"_s, sender->AsFloat());
        };
    m_historia->SetDataSet(h);
}

void TEHistCenZakupOferta::BuildSuppliers()
{
    TDataSet *h = cdsHistZakupOferta.get();
    // Detached while the list is refilled, so the rows being added don't set off FilterHistory one
    // by one.
    m_kontrah->SetDataSet(nullptr);
    cdskontrah->EmptyDataSet();
    // The first row stands for all suppliers. FilterHistory recognises it by the GUID "ALL", so
    // the two texts have to stay the same.
    cdskontrah->Append();
    cdskontrah->FieldByName(u"symbol"_s)->SetAsString(AllSuppliersText);
    cdskontrah->FieldByName(u"GUID"_s)->SetAsString(u"ALL"_s);
    cdskontrah->Post();
    QStringList seen;
    if (h && h->Active()) {
        // The history is already connected to its grid, and each step of the loop would otherwise
        // refresh the details and could query the contacts. Notices are held back for the walk,
        // and the bookmark brings the cursor back to its row.
        const TBookmark mark = h->GetBookmark();
        h->DisableControls();
        for (h->First(); !h->Eof(); h->Next()) {
            const QString g = h->FieldByName(u"KontrGUID"_s)->AsString();
            // One entry per supplier, with the name and symbol of its first row: history rows of
            // suppliers A, B, A give two entries.
            if (seen.contains(g))
                continue;
            seen << g;
            cdskontrah->Append();
            cdskontrah->FieldByName(u"GUID"_s)->SetAsString(g);
            cdskontrah->FieldByName(u"Nazwa"_s)->SetAsString(h->FieldByName(u"nazwa"_s)->AsString());
            cdskontrah->FieldByName(u"symbol"_s)->SetAsString(h->FieldByName(u"symbol"_s)->AsString());
            cdskontrah->Post();
        }
        if (h->BookmarkValid(mark))
            h->GotoBookmark(mark);
        h->EnableControls();
    }
    // The row for all suppliers is the default; the supplier given at opening is selected instead
    // when the history contains it.
    cdskontrah->First();
    if (!m_kontr.isEmpty())
        cdskontrah->Locate(u"GUID"_s, Variant(m_kontr));
    // Connected again once the list is complete. The filter is then applied directly and doesn't
    // depend on a change notice.
    m_kontrah->SetDataSet(cdskontrah.get());
    FilterHistory();
}

// Narrows the history to the supplier selected in the list. An empty GUID or "ALL" leaves it
// unfiltered.
void TEHistCenZakupOferta::FilterHistory()
{
    TDataSet *h = cdsHistZakupOferta.get();
    if (!h || !h->Active())
        return;
    const QString g = historyText(cdskontrah.get(), u"GUID"_s);
    h->SetFiltered(false);
    if (!g.isEmpty() && g != u"ALL"_s) {
        // Apostrophes are doubled so that the GUID stays one quoted text in the filter expression:
        // a'b becomes 'a''b'.
        h->SetFilter(u"kontrGUID = '%1' "_s.arg(QString(g).replace(u'\'', u"''"_s)));
        h->SetFiltered(true);
    }
    // Starts at the first row the filter lets through, which also brings the details and contacts
    // in line with the selected supplier.
    h->First();
}

void TEHistCenZakupOferta::showInfo()
{
    TDataSet *h = cdsHistZakupOferta.get();
    LDostawca->setText(historyText(h, u"symbol"_s) + u"  "_s + historyText(h, u"nazwa"_s));
    LAdres->setText(historyText(h, u"adress"_s));
    // The price is tested separately because it is read as a number: with no row the label has to
    // be blank, not a formatted zero. It shows cena, while the grid's visible price column is
    // cenanet.
    LCena->setText(h && h->Active() && !h->IsEmpty() ? FormatFloat(u"###,##0.00##"_s, h->FieldByName(u"cena"_s)->AsFloat())
                                                     : QString());
    LData->setText(historyText(h, u"datawplywu"_s));
}

// m_contactsFor remembers whose contacts were last requested, so moving between rows of the same
// supplier costs no further query.
void TEHistCenZakupOferta::LoadContacts()
{
    const QString kontr = historyText(cdsHistZakupOferta.get(), u"KontrGUID"_s);
    if (kontr.isEmpty() || kontr == m_contactsFor || !ConnectSupport())
        return;
    m_contactsFor = kontr;
    m_kontakty->SetDataSet(nullptr);
    TParams p;
    p.CreateParam(ftString, u"k"_s).SetValue(kontr);
    cdsKontakty = ConnectSupport()->OpenQueryOwned(
        u"SELECT if(k.osobaGUID<>'',concat(o.nazwisko, concat(' ', o.imiona)), ' Kontakt firmowy') as NazwiskoImiona, "
        " o.stanowisko,  _varSTR('') as ZakresZadan, o.priorytet as PriorytetOsoby, k.OsobaGUID as OsobaGUID,  "
        "k.KontrGUID as KontrGUID,  d.opis,  _varSTR(cast(group_concat(distinct if(k.typ_medium=0,k.adres,'') order by "
        "k.priorytet DESC) as char)) AS tel, _varSTR(cast(group_concat(distinct if(k.typ_medium=1,k.adres,'') order by "
        "k.priorytet DESC) as char)) AS fax, _varSTR(cast(group_concat(distinct if(k.typ_medium=2,k.adres,'') order by "
        "k.priorytet DESC) as char)) AS gsm, _varSTR(cast(group_concat(distinct if(k.typ_medium=3,k.adres,'') order by "
        "k.priorytet DESC) as char)) as email,  _varSTR(cast(group_concat(distinct if(k.typ_medium=4,k.adres,'') order "
        "by k.priorytet DESC) as char)) as www  FROM kontakty k  LEFT JOIN osoby o on o.guid=k.osobaguid  LEFT JOIN "
        "dzialy d on o.dzial=d.idn  WHERE k.adres<>'' and k.kontrguid= :k  GROUP BY osobaguid  ORDER BY o.priorytet, "
        "k.priorytet desc, NazwiskoImiona  "_s,
        &p);
    TDataSet *c = cdsKontakty.get();
    label(c, u"NazwiskoImiona"_s, u"Nazwisko Imiona"_s, 24);
    label(c, u"stanowisko"_s, u"Stanowisko"_s, 14);
    label(c, u"opis"_s, u"Dział"_s, 14);
    label(c, u"tel"_s, u"Tel"_s, 14);
    label(c, u"fax"_s, u"Telefaks"_s, 12);
    label(c, u"gsm"_s, u"GSM/MTS etc."_s, 14);
    label(c, u"email"_s, u"e-mail"_s, 20);
    label(c, u"www"_s, u"Witryna internetowa WWW"_s, 20);
    hideFields(c, {u"PriorytetOsoby", u"ZakresZadan", u"OsobaGUID", u"KontrGUID"});
    m_kontakty->SetDataSet(c);
}

// KontrGUID works both ways: it names the supplier to preselect and returns the one chosen.
// Without OK both arguments keep their values.
bool ExecuteHistCenZakupOferta(const QString &TowarGUID, QString &KontrGUID, Currency &Cena)
{
    TEHistCenZakupOferta dialog(TowarGUID, KontrGUID);
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    if (dialog.ShowModal() != mrOk)
        return false;
    // The dataset belongs to the dialog, so the row is read while the dialog still exists. OK on
    // an empty history still returns true, with an empty supplier and a zero price.
    TDataSet *h = dialog.cdsHistZakupOferta.get();
    const bool row = h && h->Active() && !h->IsEmpty();
    KontrGUID = row ? h->FieldByName(u"KontrGUID"_s)->AsString() : QString();
    // Rounded to four decimals before the conversion: 12.34567 becomes 123456.7, then 123457, then
    // 12.3457.
    Cena = row ? Currency::FromDouble(std::round(h->FieldByName(u"cenanet"_s)->AsFloat() * 10000) / 10000) : Currency();
    return true;
}
