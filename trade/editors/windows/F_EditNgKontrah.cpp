/*
 * Shows and edits the counterparty part of a document header: the counterparty with its payer,
 * acquirer, person, bank account and linked addresses. The host binds a header dataset with
 * SetHeader, and its changes come back through dataChange, which keeps the account in step and has
 * showHeader refill the widgets. Choosers write a key into a header field and let that same path
 * redraw the frame, so widgets are not the source of truth. Linked addresses live apart in
 * m_adresy: LoadAdresy names the owning object first, and adding or deleting an address reloads
 * the list. A header without a given field loses the matching box or action.
 */
#include "trade/editors/windows/F_EditNgKontrah.h"

#include "trade/documents/OperKinds.h"
#include "trade/editors/KontrahTitle.h"
#include "trade/editors/WyborOsoby.h"
#include "trade/editors/windows/E_PrzypiszOsobeWizard.h"

#include "parties/kontrah/KontrahCompanyData.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"

#include "companydata/CompanyDataService.h"
#include "dialogs/EDBChoice.h"
#include "grids/JDBGrid.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "shells/ActivityLog.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <tuple>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString Crlf = u"\r\n"_s;
const QString AccountRightKey = u"Operacje_wybor_rachunku_kontrahenta"_s;

// The last value of the receipt-address switch read by any frame (0 at
// start and when the database has no row).
int &adrLinkOdbior()
{
    // Shared by all frames in the process. A frame that fails to read the switch falls back on the
    // value an earlier frame stored here, or on 0.
    static int value = 0;
    return value;
}

// Runs a query with one text parameter, which the statement must call :v, and returns one field as
// text. Without a connection the answer is an empty string, so a caller cannot tell that from an
// empty value.
QString paramText(const QString &Sql, const QString &Field, const QString &Value)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return QString();
    TParams p;
    p.CreateParam(ftString, u"v"_s).SetValue(Value);
    QString text;
    work->GetString(Sql, Field, text, &p);
    return text;
}

// Action selects which list the procedure returns, and Guid is the object or counterparty it is
// read for. The caller owns the returned rows and must keep them alive while a grid or dialog
// shows them.
std::unique_ptr<TClientDataSet> addressRows(const QString &Action, const QString &Guid)
{
    TParams p;
    p.CreateParam(ftString, u"a"_s).SetValue(Action);
    p.CreateParam(ftString, u"g"_s).SetValue(Guid);
    return ConnectSupport()->OpenQueryOwned(
        u"CALL geo_kelt_adr_link_NED_SELECT(:a, :g, '', '', '', '', '', '')"_s, &p);
}

// An invalid colour means no highlight: the background fill is turned off and the Window colour is
// taken back from the parent. Without the fill flag a coloured Window role would not be painted on
// a plain label.
void setLabelColour(QLabel *Label, const QColor &Colour)
{
    Label->setAutoFillBackground(Colour.isValid());
    QPalette palette = Label->palette();
    palette.setColor(QPalette::Window, Colour.isValid() ? Colour : Label->parentWidget()->palette().color(QPalette::Window));
    Label->setPalette(palette);
}

}   // namespace

namespace {

// The record choice over the rows: an address list shows its Inf and Adres,
// the counterparties found their own columns.
bool chooseRow(const QString &Caption, TDataSet *Rows, QString &Guid)
{
    // The presence of KontrGUID tells the two kinds of row apart. Rows without it are addresses,
    // where everything but Inf and Adres is hidden, so the key columns stay out of the user's
    // sight but can still be read below.
    if (!Rows->FindField(u"KontrGUID"_s))
        for (TField *f : Rows->Fields()) {
            const bool shown = f->FieldName().compare(u"Inf"_s, Qt::CaseInsensitive) == 0 ||
                               f->FieldName().compare(u"Adres"_s, Qt::CaseInsensitive) == 0;
            f->SetVisible(shown);
            if (shown)
                f->SetDisplayWidth(f->FieldName().compare(u"Inf"_s, Qt::CaseInsensitive) == 0 ? 12 : 60);
        }
    if (!ExecuteDBChoice(Caption, Rows, 800, 600))
        return false;
    // The dialog leaves the dataset on the accepted row, so the key is read from the current
    // record. Counterparty rows give KontrGUID, address rows give GUID; FieldByName is used for
    // the latter because one of the two has to exist.
    TField *key = Rows->FindField(u"KontrGUID"_s);
    Guid = (key ? key : Rows->FieldByName(u"GUID"_s))->AsString();
    return true;
}

// The single way to a row choice for counterparties found by text and for addresses. When a hook
// is set it replaces the dialog completely, including the column setup in chooseRow, and must fill
// Guid itself.
bool choose(const QString &Caption, TDataSet *Rows, QString &Guid)
{
    const auto &hook = TFEditNgKontrah::RowChooser();
    return hook ? hook(Caption, Rows, Guid) : chooseRow(Caption, Rows, Guid);
}

}   // namespace

// Returns a reference to one function object shared by all frames, so assigning to it changes the
// choice everywhere until it is assigned again. An empty function restores the dialog.
std::function<bool(const QString &, TDataSet *, QString &)> &TFEditNgKontrah::RowChooser()
{
    static std::function<bool(const QString &, TDataSet *, QString &)> hook;
    return hook;
}

// Builds the widgets first and attaches the data callbacks afterwards, because dataChange and
// updateAddressButtons use nearly all of these widgets. No header is bound yet; SetHeader does
// that.
TFEditNgKontrah::TFEditNgKontrah(QWidget *parent)
    : QWidget(parent), m_ds(std::make_unique<TDataSource>()), m_adresySource(std::make_unique<TDataSource>())
{
    setObjectName(u"FEditNgKontrah"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    GBKontrahent = new QGroupBox(u"Kontrahent"_s, this);
    GBKontrahent->setObjectName(u"GBKontrahent"_s);
    auto *grid = new QGridLayout(GBKontrahent);
    const auto readOnly = [this](const char *Name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(Name));
        e->setReadOnly(true);
        return e;
    };
    Ekontrsymbol = readOnly("Ekontrsymbol");
    Ekontrsymbol->setToolTip(u"Wpisz początek symbolu, nazwy lub NIP-u, aby wyszukać kontrahenta"_s);
    // The edit is read-only, so typing would have no effect on it. The filter catches the key
    // presses and turns them into a search.
    Ekontrsymbol->installEventFilter(this);
    DBEdit2 = readOnly("DBEdit2");
    EAdres = readOnly("EAdres");
    ENip = readOnly("ENip");
    KontrahentBtn = new QPushButton(u"&Wybierz pozycję z listy kontrahentów"_s, this);
    KontrahentBtn->setObjectName(u"KontrahentBtn"_s);
    BtnRuvex = new QPushButton(u"Weryfikacja płatnika vat"_s, this);
    BtnRuvex->setObjectName(u"BtnRuvex"_s);
    BtnRuvex->setToolTip(u"Spr płatnik vat"_s);
    LAdres = new QLabel(u"&Adres kontah."_s, this);
    LAdres->setBuddy(EAdres);
    grid->addWidget(new QLabel(u"Symbol"_s, this), 0, 0);
    grid->addWidget(Ekontrsymbol, 0, 1);
    grid->addWidget(KontrahentBtn, 0, 2);
    grid->addWidget(new QLabel(u"Nazwa"_s, this), 1, 0);
    grid->addWidget(DBEdit2, 1, 1, 1, 2);
    grid->addWidget(LAdres, 2, 0);
    grid->addWidget(EAdres, 2, 1, 1, 2);
    auto *nip = new QLabel(u"&NIP"_s, this);
    nip->setBuddy(ENip);
    grid->addWidget(nip, 3, 0);
    grid->addWidget(ENip, 3, 1);
    grid->addWidget(BtnRuvex, 3, 2);
    BtnSrchByOper = new QPushButton(u"&Szukaj wg operacji"_s, this);
    BtnSrchByOper->setObjectName(u"BtnSrchByOper"_s);
    grid->addWidget(BtnSrchByOper, 1, 3);
    grid->setColumnStretch(1, 1);
    layout->addWidget(GBKontrahent);

    // The payer and the acquirer, each a box of its own shown for a header
    // that has the field.
    const auto party = [this, layout](const QString &Title, const char *Box, const char *Edit, const QString &Button,
                                      const char *ButtonName, QLineEdit *&E, QPushButton *&B) {
        auto *box = new QGroupBox(Title, this);
        box->setObjectName(QString::fromLatin1(Box));
        auto *row = new QHBoxLayout(box);
        E = new QLineEdit(this);
        E->setObjectName(QString::fromLatin1(Edit));
        E->setReadOnly(true);
        B = new QPushButton(Button, this);
        B->setObjectName(QString::fromLatin1(ButtonName));
        row->addWidget(E, 1);
        row->addWidget(B);
        // The box starts hidden, and showHeader shows it once the bound header proves to have the
        // matching field.
        box->hide();
        layout->addWidget(box);
        return box;
    };
    GBPlatnik = party(u"Płatnik"_s, "GBPlatnik", "EPlatnik", u"Wybierz płatnika"_s, "BtnPlatnik", EPlatnik, BtnPlatnik);
    TabAkwizytor = party(u"Akwizytor"_s, "TabAkwizytor", "EAkwizytor", u"Wybierz akwizytora"_s, "BtnAkwizytor",
                         EAkwizytor, BtnAkwizytor);
    GBOsoba = party(u"Osoba przypisana"_s, "GBOsoba", "EOsoba", u"Przypisz osobę"_s, "BtnNadajOsobe", EOsoba,
                    BtnNadajOsobe);

    cbxRachBank = new QGroupBox(u"Rachunek bankowy"_s, this);
    cbxRachBank->setObjectName(u"cbxRachBank"_s);
    auto *bank = new QHBoxLayout(cbxRachBank);
    LRachunek = new QLabel(this);
    LRachunek->setObjectName(u"LRachunek"_s);
    LRachunek->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LWeryfikacja = new QLabel(u"Do weryfikacji"_s, this);
    LWeryfikacja->setObjectName(u"LWeryfikacja"_s);
    SBtnClear = new QPushButton(u"Usuń rachunek bankowy"_s, this);
    SBtnClear->setObjectName(u"SBtnClear"_s);
    BtnRachunki = new QPushButton(u"Rachunek bankowy"_s, this);
    BtnRachunki->setObjectName(u"BtnRachunki"_s);
    bank->addWidget(LRachunek, 1);
    bank->addWidget(LWeryfikacja, 1);
    bank->addWidget(SBtnClear);
    bank->addWidget(BtnRachunki);
    cbxRachBank->hide();
    layout->addWidget(cbxRachBank);

    GBAdresy = new QGroupBox(u" Adresy   "_s, this);
    GBAdresy->setObjectName(u"GBAdresy"_s);
    auto *adr = new QGridLayout(GBAdresy);
    GridAdresy = new TGridList(this);
    GridAdresy->setObjectName(u"GridAdresy"_s);
    GridAdresy->SetOption(dgRowSelect, true);
    // The grid is bound to the source once. LoadAdresy later swaps the dataset behind that source,
    // so the grid itself needs no rebinding.
    GridAdresy->SetDataSource(m_adresySource.get());
    fitAddressGrid();
    BtnAdresDostawy = new QPushButton(u"Adres dostawy"_s, this);
    BtnAdresDostawy->setObjectName(u"BtnAdresDostawy"_s);
    BtnAdresOdbioru = new QPushButton(u"Adres odbioru"_s, this);
    BtnAdresOdbioru->setObjectName(u"BtnAdresOdbioru"_s);
    BtnUsunAdres = new QPushButton(u"Usuń"_s, this);
    BtnUsunAdres->setObjectName(u"BtnUsunAdres"_s);
    adr->addWidget(GridAdresy, 0, 0, 4, 1);
    adr->addWidget(BtnAdresDostawy, 0, 1);
    adr->addWidget(BtnAdresOdbioru, 1, 1);
    adr->addWidget(BtnUsunAdres, 2, 1);
    adr->setColumnStretch(0, 1);
    // Address actions need an owning object, so the box stays disabled until LoadAdresy receives
    // one.
    GBAdresy->setEnabled(false);
    layout->addWidget(GBAdresy);

    connect(KontrahentBtn, &QPushButton::clicked, this, [this] { ChooseKontrahent(); });
    connect(BtnSrchByOper, &QPushButton::clicked, this, [this] { FindKontrahByDocument(); });
    connect(BtnPlatnik, &QPushButton::clicked, this, [this] { ChoosePlatnik(); });
    connect(BtnAkwizytor, &QPushButton::clicked, this, [this] { ChooseAkwizytor(); });
    connect(BtnNadajOsobe, &QPushButton::clicked, this, [this] { NadajOsobe(); });
    connect(BtnRuvex, &QPushButton::clicked, this, [this] { CheckVatPayer(); });
    connect(SBtnClear, &QPushButton::clicked, this, [this] { ClearRachunek(); });
    connect(BtnRachunki, &QPushButton::clicked, this, [this] { ChooseRachunek(); });
    connect(BtnAdresDostawy, &QPushButton::clicked, this, [this] { ChooseAdres(false); });
    connect(BtnAdresOdbioru, &QPushButton::clicked, this, [this] { ChooseAdres(true); });
    connect(BtnUsunAdres, &QPushButton::clicked, this, [this] { DeleteAdres(); });
    // Also fires when the grid moves to another row, which is how the delete button follows the
    // type of the current address.
    m_adresySource->OnDataChange = [this](TDataSource *, TField *) { updateAddressButtons(); };

    // The receipt address is offered only where the installation links it.
    if (IConnectSupport *work = ConnectSupport()) {
        int value = 0;
        if (work->GetInteger(u"select `Value` FROM `_db_globals` WHERE `Key` = 'DOC_with_AdrLink_Odbior' "_s,
                             u"Value"_s, value))
            adrLinkOdbior() = value;
    }
    // The switch is evaluated once per frame, here. A later change in the database shows up in
    // frames built after it.
    m_odbiorAllowed = adrLinkOdbior() == 1;
    BtnAdresOdbioru->setVisible(m_odbiorAllowed);
    m_ds->OnDataChange = [this](TDataSource *, TField *Field) { dataChange(Field); };
    updateAddressButtons();
}

// The callbacks go first, so that unbinding the datasets cannot call back into a frame being
// destroyed. The grid is released from its source by hand because it is a child widget: QWidget
// deletes it after the members, m_adresySource among them, are already gone.
TFEditNgKontrah::~TFEditNgKontrah()
{
    m_ds->OnDataChange = nullptr;
    m_ds->SetDataSet(nullptr);
    m_adresySource->OnDataChange = nullptr;
    GridAdresy->SetDataSource(nullptr);
    m_adresySource->SetDataSet(nullptr);
}

TDataSet *TFEditNgKontrah::AdresyRows() const
{
    return m_adresy.get();
}

// Header is not owned and must outlive the binding; nullptr unbinds it. KontrahKeyField names the
// field that holds the counterparty's key, since headers differ in it. The explicit dataChange
// call fills the widgets at once, with a null field standing for the whole row.
void TFEditNgKontrah::SetHeader(TDataSet *Header, const QString &KontrahKeyField)
{
    m_header = Header;
    m_keyField = KontrahKeyField;
    m_ds->SetDataSet(Header);
    dataChange(nullptr);
}

// Gives nullptr for no header, a closed header or a field the header lacks. Callers treat these
// three alike, as the feature not being available.
TField *TFEditNgKontrah::headerField(const QString &Name) const
{
    return m_header && m_header->Active() ? m_header->FindField(Name) : nullptr;
}

QString TFEditNgKontrah::headerText(const QString &Name) const
{
    TField *f = headerField(Name);
    return f ? f->AsString() : QString();
}

// A value of one character or none counts as no NIP, so a placeholder such as \"-\" becomes an
// empty string and the check stops before any request.
QString TFEditNgKontrah::NipOfHeader(const QString &KontrNip)
{
    return KontrNip.size() <= 1 ? QString() : KontrNip;
}

// The missing date is tested first, so an account without one is yellow even if its status begins
// with OK. With a date, a status such as \"OK 1\" gives an invalid colour, meaning no highlight,
// and other statuses give red.
QColor TFEditNgKontrah::VerificationColour(const QString &DataWeryfikacji, const QString &Status)
{
    if (DataWeryfikacji.trimmed().isEmpty())
        return QColor(Qt::yellow);
    if (Status.startsWith(u"OK"_s))
        return QColor();
    return QColor(Qt::red);
}

QString TFEditNgKontrah::VerificationText(const QString &DataWeryfikacji, const QString &Status)
{
    // The joining blank is part of the count: an empty date and an empty status give a text of
    // length 1, which falls under the limit and is replaced. A status alone, such as \"OK\", gives
    // length 3 and is kept.
    const QString text = DataWeryfikacji + u' ' + Status;
    return text.size() < 2 ? NoVerificationText : text;
}

bool TFEditNgKontrah::GroupHasBankAccount(int Group)
{
    return Group == kgZT || Group == kgZP || Group == kgWE || Group == kgBN || Group == kgRO;
}

// Called with the changed field, or with nullptr when the whole row may have changed. The account
// is handled before showHeader because the header's new counterparty makes the old account
// invalid, whatever the widgets show.
void TFEditNgKontrah::dataChange(TField *Field)
{
    if (!m_header || !m_header->Active()) {
        showHeader();
        return;
    }
    // A new counterparty: the account belonged to the old payer. It is
    // cleared in the same edit, which the header's post saves with the new
    // counterparty (a post from inside the field's change would reread the
    // header under the change still being announced).
    if (Field && Field->FieldName().compare(m_keyField, Qt::CaseInsensitive) == 0 && headerField(u"IdnRachunku"_s)) {
        TField *account = headerField(u"IdnRachunku"_s);
        // Zero stands for no account. It is written only over another value, which avoids
        // announcing a field change that changes nothing.
        if (account->AsInteger() != 0)
            account->SetAsInteger(0);
        clearAccountLabels();
    }
    // A header without the rodzaj field is treated as kind 1. An unknown kind gives a null kind
    // pointer, which hides the account box below.
    const int rodzaj = headerField(u"rodzaj"_s) ? headerField(u"rodzaj"_s)->AsInteger() : 1;
    const TOperKind *kind = OperKindOf(rodzaj);
    IUser *user = CurrentUser();
    // The box needs all of these at once: the field in the header, an operation group that carries
    // an account, and a user whose level for the account right is above 0.
    cbxRachBank->setVisible(headerField(u"IdnRachunku"_s) && kind && GroupHasBankAccount(kind->grupa) && user &&
                            user->GetLevel(AccountRightKey) > 0);
    // The account is read in two cases: a positive number was just set, or the box is showing with
    // an empty label although the header already holds an account, as after opening a document.
    // The empty-label test keeps later row changes from querying again. isVisibleTo is used
    // because isVisible would be false while the frame itself is not on screen.
    if ((Field && Field->FieldName() == u"IdnRachunku"_s && Field->AsInteger() > 0) ||
        (cbxRachBank->isVisibleTo(this) && LRachunek->text().isEmpty() && headerField(u"IdnRachunku"_s) &&
         headerField(u"IdnRachunku"_s)->AsInteger() > 0))
        showAccount();
    showHeader();
}

// Refills everything from the current row and can be called at any time: with no open header the
// texts become empty and the optional boxes disappear. It runs on each header change, so the
// payer, acquirer and person names are looked up through remembered values.
void TFEditNgKontrah::showHeader()
{
    Ekontrsymbol->setText(headerText(u"kontrsymbol"_s));
    DBEdit2->setText(headerText(u"KontrNazwa"_s));
    EAdres->setText(headerText(u"kontradres"_s));
    ENip->setText(headerText(u"kontrnip"_s));
    const bool hasKey = !m_keyField.isEmpty() && headerField(m_keyField);
    KontrahentBtn->setEnabled(hasKey);
    BtnSrchByOper->setEnabled(hasKey);
    BtnRuvex->setEnabled(hasKey);
    GBPlatnik->setVisible(headerField(u"platnikGUID"_s) != nullptr);
    if (GBPlatnik->isVisibleTo(this))
        EPlatnik->setText(counterpartyText(headerText(u"platnikGUID"_s), m_payerGuid, m_payerText));
    TabAkwizytor->setVisible(headerField(u"AkwizytorGUID"_s) != nullptr);
    if (TabAkwizytor->isVisibleTo(this))
        EAkwizytor->setText(counterpartyText(headerText(u"AkwizytorGUID"_s), m_acquirerGuid, m_acquirerText));
    GBOsoba->setVisible(headerField(u"ogk_GUID"_s) != nullptr);
    if (GBOsoba->isVisibleTo(this)) {
        const QString person = headerText(u"ogk_GUID"_s);
        // The name is read again only when the key differs from the remembered one; an empty key
        // passes too, so that the text is set even on the first call, when the remembered key is
        // also empty.
        if (person != m_personGuid || person.isEmpty()) {
            m_personGuid = person;
            m_personText = WyborOsoby::PersonName(person);
        }
        EOsoba->setText(m_personText);
        BtnNadajOsobe->setEnabled(hasKey && !headerText(m_keyField).isEmpty());
    }
    // A counterparty blocked for sales is drawn in red.
    bool blocked = false;
    // MAX makes the query return one row even when no counterparty matches, and IFNULL turns its
    // NULL into 0, so an unknown key counts as not blocked.
    if (hasKey && !headerText(m_keyField).isEmpty())
        blocked = paramText(u"SELECT IFNULL(MAX(Blokujsprzedaz), 0) AS b FROM kontrah WHERE GUID = :v"_s, u"b"_s,
                            headerText(m_keyField)) == u"1"_s;
    for (QLineEdit *e : {Ekontrsymbol, DBEdit2, EAdres}) {
        QPalette p = e->palette();
        p.setColor(QPalette::Text, blocked ? QColor(Qt::red) : palette().color(QPalette::WindowText));
        e->setPalette(p);
    }
}

void TFEditNgKontrah::clearAccountLabels()
{
    LRachunek->clear();
    LWeryfikacja->clear();
    // The colour has to go together with the text, or the next account would briefly carry the
    // verification result of the previous one.
    setLabelColour(LRachunek, QColor());
}

// Leaves the labels as they are when there is no account or its row is not found. Callers that
// replace an account therefore clear the labels first.
void TFEditNgKontrah::showAccount()
{
    TField *account = headerField(u"IdnRachunku"_s);
    if (!account || account->AsInteger() <= 0 || !ConnectSupport())
        return;
    TParams p;
    p.CreateParam(ftInteger, u"i"_s).SetValue(account->AsInteger());
    std::unique_ptr<TClientDataSet> row = ConnectSupport()->OpenQueryOwned(
        u"SELECT NrRachunku, IFNULL(DATE_FORMAT(data_weryfikacji, '%Y-%m-%d'), '') AS data_weryfikacji, "
        "status_weryfikacji FROM rachbankowe WHERE idn = :i"_s,
        &p);
    if (!row || row->IsEmpty())
        return;
    const QString date = row->FieldByName(u"data_weryfikacji"_s)->AsString();
    const QString status = row->FieldByName(u"status_weryfikacji"_s)->AsString();
    LRachunek->setText(row->FieldByName(u"NrRachunku"_s)->AsString());
    LWeryfikacja->setText(VerificationText(date, status));
    LRachunek->show();
    LWeryfikacja->show();
    setLabelColour(LRachunek, VerificationColour(date, status));
}

bool TFEditNgKontrah::ChooseKontrahent()
{
    TField *key = m_keyField.isEmpty() ? nullptr : headerField(m_keyField);
    TDBPlacesKontrahent *place = PlaceKontrahent();
    if (!key || !place)
        return false;
    return place->GUI_ChoiceForField(key, u"Wybierz kontrahenta"_s);
}

// A one-entry cache for a counterparty's title. The caller passes the pair that belongs to the
// payer or to the acquirer; sharing one pair would make the two overwrite each other and query on
// each refresh.
QString TFEditNgKontrah::counterpartyText(const QString &Guid, QString &CachedGuid, QString &CachedText) const
{
    if (Guid != CachedGuid || Guid.isEmpty()) {
        CachedGuid = Guid;
        CachedText = KontrahTitle(Guid);
    }
    return CachedText;
}

bool TFEditNgKontrah::ChoosePlatnik()
{
    TField *payer = headerField(u"platnikGUID"_s);
    TDBPlacesKontrahent *place = PlaceKontrahent();
    if (!payer || !place)
        return false;
    return place->GUI_ChoiceForField(payer, u"Wybierz płatnika"_s);
}

bool TFEditNgKontrah::ChooseAkwizytor()
{
    TField *acquirer = headerField(u"AkwizytorGUID"_s);
    TDBPlacesKontrahent *place = PlaceKontrahent();
    if (!acquirer || !place)
        return false;
    return place->GUI_ChoiceAcquirerForField(acquirer, u"Wybierz akwizytora"_s);
}

// The header is put into edit only if it is not being edited or inserted already, then posted at
// once, so other pending changes in that row are saved along with the person. The final showHeader
// sees a different ogk_GUID and reads the new name.
bool TFEditNgKontrah::NadajOsobe()
{
    TField *person = headerField(u"ogk_GUID"_s);
    if (!person || m_keyField.isEmpty())
        return false;
    QString chosen;
    if (!ExecuteWyborOsoby(headerText(m_keyField), chosen))
        return false;
    if (m_header->State() != dsEdit && m_header->State() != dsInsert)
        m_header->Edit();
    person->SetAsString(chosen);
    m_header->Post();
    showHeader();
    return true;
}

bool TFEditNgKontrah::FindKontrahByDocument()
{
    TField *key = m_keyField.isEmpty() ? nullptr : headerField(m_keyField);
    TDBPlacesKontrahent *place = PlaceKontrahent();
    if (!key || !place)
        return false;
    Variant found;
    place->GUI_FindByDocumentNumber(QString(), found, u"kontrGUID"_s);
    // A cancelled or fruitless search can come back as null, as empty or as empty text; none of
    // them may overwrite the key.
    if (found.IsNull() || found.IsEmpty() || VarToStr(found).isEmpty())
        return false;
    if (m_header->State() != dsEdit && m_header->State() != dsInsert)
        m_header->Edit();
    // The key is set but not posted. Setting it leads to dataChange, which drops the old account
    // inside the same edit, and both are saved when the header is posted.
    key->SetAsString(VarToStr(found));
    return true;
}

// Offers the accounts of the payer, not of the counterparty, so a header with a different
// platnikGUID lists that party's accounts. Returns true only after the chosen account has been
// saved in the header.
bool TFEditNgKontrah::ChooseRachunek()
{
    TField *account = headerField(u"IdnRachunku"_s);
    if (!account || !ConnectSupport())
        return false;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(headerText(u"platnikGUID"_s));
    std::unique_ptr<TClientDataSet> rows = ConnectSupport()->OpenQueryOwned(
        u"SELECT idn, NrRachunku AS `Numer rachunku`, NazwaKonta AS `Nazwa`, "
        "IFNULL(DATE_FORMAT(data_weryfikacji, '%Y-%m-%d'), '') AS `Weryfikacja`, status_weryfikacji AS `Status`, "
        "nieaktywny FROM rachbankowe WHERE kontrGUID = :g ORDER BY idn"_s,
        &p);
    if (!rows || rows->IsEmpty()) {
        ScreenWarning(NoAccountsText);
        return false;
    }
    rows->FieldByName(u"idn"_s)->SetVisible(false);
    rows->FieldByName(u"nieaktywny"_s)->SetVisible(false);
    if (account->AsInteger() != 0)
        rows->Locate(u"idn"_s, Variant(account->AsInteger()));
    if (!ExecuteDBChoice(u"Rachunek bankowy"_s, rows.get(), 700, 400))
        return false;
    // Inactive accounts are listed but refused after the choice, leaving the header untouched.
    if (rows->FieldByName(u"nieaktywny"_s)->AsInteger() > 0) {
        ScreenWarning(InactiveAccountText);
        return false;
    }
    m_header->Edit();
    account->SetAsInteger(rows->FieldByName(u"idn"_s)->AsInteger());
    m_header->Post();
    // The labels are emptied first because showAccount writes nothing if it cannot read the
    // account.
    clearAccountLabels();
    showAccount();
    return true;
}

void TFEditNgKontrah::ClearRachunek()
{
    TField *account = headerField(u"IdnRachunku"_s);
    if (!account)
        return;
    m_header->Edit();
    account->SetAsInteger(0);
    m_header->Post();
    // Posting ends the edit, so it is opened again and the header is left in edit state for the
    // host.
    m_header->Edit();
    clearAccountLabels();
}

// Remembers the object whose addresses are listed; ChooseAdres links to it and DeleteAdres reloads
// with it. An empty table name leaves the previous list and object in place.
void TFEditNgKontrah::LoadAdresy(const QString &ObjectGUID, const QString &ObjectTable)
{
    if (ObjectTable.isEmpty())
        return;
    m_objectGUID = ObjectGUID;
    m_objectTable = ObjectTable;
    GBAdresy->setEnabled(true);
    // The source is detached before m_adresy is replaced, since the assignment destroys the old
    // dataset the grid was reading.
    m_adresySource->SetDataSet(nullptr);
    m_adresy = addressRows(u"SELECT.ObjGUID.ADR.List"_s, ObjectGUID);
    for (TField *f : m_adresy->Fields())
        f->SetVisible(false);
    // The index advances only for columns that exist, so the shown columns stay contiguous: with
    // inf missing, adres_text takes position 0 instead of 1.
    int index = 0;
    for (const auto &[name, caption, width] : {std::tuple{u"inf"_s, u"Inf."_s, 10}, std::tuple{u"adres_text"_s, u"Adres"_s, 40}})
        if (TField *f = m_adresy->FindField(name)) {
            f->SetVisible(true);
            f->SetDisplayLabel(caption);
            f->SetDisplayWidth(width);
            f->SetIndex(index++);
        }
    m_adresy->First();
    m_adresySource->SetDataSet(m_adresy.get());
    // With linked addresses the counterparty's own address gives way to them.
    LAdres->setVisible(m_adresy->IsEmpty());
    EAdres->setVisible(m_adresy->IsEmpty());
    updateAddressButtons();
}

void TFEditNgKontrah::fitAddressGrid()
{
    // Three rows and the titles, at whatever font the frame has.
    const int row = GridAdresy->fontMetrics().height() + 8;
    // With a font height of 16, row is 24, so the grid may be at most 100 and at least 72 pixels
    // high.
    GridAdresy->setMaximumHeight(row * 4 + 4);
    GridAdresy->setMinimumHeight(row * 3);
}

void TFEditNgKontrah::changeEvent(QEvent *Event)
{
    QWidget::changeEvent(Event);
    // The limits come from font metrics and do not follow a new font by themselves.
    if (Event->type() == QEvent::FontChange)
        fitAddressGrid();
}

bool TFEditNgKontrah::eventFilter(QObject *Watched, QEvent *Event)
{
    // A key above the blank typed into the symbol starts the search with it.
    if (Watched == Ekontrsymbol && Event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(Event);
        const QString typed = key->text();
        // Keys that yield no text, and control characters such as Enter, Escape or Backspace, pass
        // on to normal handling, as do Ctrl and Alt combinations, so shortcuts keep working. A
        // consumed key returns true and goes no further.
        if (typed.size() == 1 && typed[0] > u' ' && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            FindKontrahBySymbol(typed);
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

bool TFEditNgKontrah::FindKontrahBySymbol(const QString &Text)
{
    TField *key = m_keyField.isEmpty() ? nullptr : headerField(m_keyField);
    IConnectSupport *work = ConnectSupport();
    if (!key || !work)
        return false;
    QString text = Text;
    // Makes LIKE wildcards literal. The backslash must be doubled first, or the ones added for %
    // and _ would be doubled as well: a_5% becomes a\\_5\\%. The not-found message uses the
    // unescaped Text.
    text.replace(u'\\', u"\\\\"_s).replace(u'%', u"\\%"_s).replace(u'_', u"\\_"_s);
    TParams p;
    p.CreateParam(ftString, u"t"_s).SetValue(text);
    std::unique_ptr<TClientDataSet> found =
        work->OpenQueryOwned(u"CALL erp_search_similar('SEARCH_KONTRAH_LIKE', :t, '', '', '', '')"_s, &p);
    if (!found || found->IsEmpty()) {
        ScreenMessage(NotFoundText.arg(Text));
        return false;
    }
    for (const auto &[name, caption] : {std::pair{u"AdrSearch", u"Symbol, NIP, adres"}, std::pair{u"LkSearch", u"Symbol"},
                                        std::pair{u"FullName", u"Nazwa"}})
        if (TField *f = found->FindField(QString::fromUtf16(name)))
            f->SetDisplayLabel(QString::fromUtf16(caption));
    if (TField *f = found->FindField(u"KontrGUID"_s))
        f->SetVisible(false);
    QString guid;
    if (!choose(u"Szukanie elementu w kartotece"_s, found.get(), guid) || guid.isEmpty())
        return false;
    // A header already in edit or insert keeps its state. As with the document search, the new key
    // stays unposted.
    if (m_header->State() == dsBrowse)
        m_header->Edit();
    key->SetAsString(guid);
    return true;
}

void TFEditNgKontrah::updateAddressButtons()
{
    const bool any = m_adresy && m_adresy->Active() && !m_adresy->IsEmpty();
    // With no list or no rows the type is empty, which hides the delete button. Otherwise only
    // addresses of the types Dost and Odbior, the ones ChooseAdres links, can be removed.
    const QString typ = any ? m_adresy->FieldByName(u"AdrTyp"_s)->AsString() : QString();
    BtnUsunAdres->setVisible(typ == u"Dost"_s || typ == u"Odbior"_s);
}

// Links a copy of a chosen address to the object given to LoadAdresy, as a receipt address when
// Odbior is true and as a delivery address otherwise. Returns false, with the list unchanged, on a
// cancelled choice or a server error.
bool TFEditNgKontrah::ChooseAdres(bool Odbior)
{
    if (m_objectTable.isEmpty() || !ConnectSupport())
        return false;
    const QString action = Odbior ? u"SELECT.adr_odbioru_for_kontrah"_s : u"SELECT.adr_dostawy_for_kontrah"_s;
    const QString kontr = headerText(m_keyField);
    std::unique_ptr<TClientDataSet> rows = addressRows(action, kontr);
    QString guid;
    if (!choose(u"Wybór adresu"_s, rows.get(), guid))
        return false;
    // One key in the list is not an address but a request for another counterparty. The user then
    // picks that counterparty and chooses from its addresses, read with the same action plus
    // .Inny.
    if (guid == OtherKontrahKey) {
        rows.reset();
        TDBPlacesKontrahent *place = PlaceKontrahent();
        Variant key;
        if (!place || !place->GUI_Choice(key, u"Wybierz kontrahenta"_s))
            return false;
        const QString other = VarToStr(key);
        const QString name = paramText(u"SELECT Nazwa FROM kontrah WHERE GUID = :v"_s, u"Nazwa"_s, other);
        rows = addressRows(action + u".Inny"_s, other);
        if (!choose(u"Wybór adresu "_s + name, rows.get(), guid))
            return false;
    }
    TParams p;
    // An accepted row with no key is sent as DEFAULT, so the procedure still receives a value.
    p.CreateParam(ftString, u"g"_s).SetValue(guid.isEmpty() ? u"DEFAULT"_s : guid);
    p.CreateParam(ftString, u"o"_s).SetValue(m_objectGUID);
    p.CreateParam(ftString, u"t"_s).SetValue(m_objectTable);
    p.CreateParam(ftString, u"y"_s).SetValue(Odbior ? u"Odbior"_s : u"Dost"_s);
    try {
        const std::unique_ptr<TClientDataSet> linked = ConnectSupport()->OpenQueryOwned(
            u"CALL geo_kelt_adr_link_NED('REC.CLONE', :g, '', '', '', '', :o, :t, :y, '', '')"_s, &p);
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    // The list is read again instead of being patched, which also updates the columns, the delete
    // button and whether the counterparty's own address is shown.
    LoadAdresy(m_objectGUID, m_objectTable);
    return true;
}

bool TFEditNgKontrah::DeleteAdres()
{
    // The question comes last in the chain, so the user is asked only when there is a row to
    // delete and a connection to do it with.
    if (!m_adresy || !m_adresy->Active() || m_adresy->IsEmpty() || !ConnectSupport() ||
        !ScreenQuestion(DeleteAddressQuestion, true))
        return false;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(m_adresy->FieldByName(u"GUID"_s)->AsString());
    ConnectSupport()->ExecuteWithParams(
        u"CALL geo_kelt_adr_link_NED('REC.DELETE', ?, '', '', '', '', '', '', '', '', '')"_s, &p);
    LoadAdresy(m_objectGUID, m_objectTable);
    return true;
}

// Runs the check and then copies the date it left in LastStatusDate into the header. The order
// matters, because the check is what sets that date.
void TFEditNgKontrah::CheckVatPayer()
{
    ActionRuvexExecute();
    TField *date = headerField(u"validvat_date"_s);
    if (!date || !LastStatusDate.isValid())
        return;
    m_header->Edit();
    date->SetAsString(LastStatusDate.toString(Qt::ISODate));
    m_header->Post();
}

// Asks the service chosen by the NIP, stores the result for the counterparty, logs it and shows
// the message it also returns. A missing NIP, a missing address setting or a failed request ends
// it before anything is written.
QString TFEditNgKontrah::ActionRuvexExecute()
{
    const QString nip = NipOfHeader(headerText(u"kontrnip"_s));
    if (nip.isEmpty()) {
        ScreenMessage(NoNipText);
        return QString();
    }
    // Cleared before the request, so a date from an earlier check does not pass for the result of
    // this one.
    LastStatusDate = QDate();
    // The NIP travels percent-encoded inside its own query value (blanks as
    // %20): no text of the header reaches another key of the address.
    const TCompanyDataMode mode = TCompanyDataService::VatMode(nip);
    const QString address = TCompanyDataService::Address(mode, nip);
    if (address.isEmpty()) {
        ScreenMessage(NoAddressText.arg(TCompanyDataService::SettingKey(mode)));
        return QString();
    }
    TCompanyDataService::TAnswer answer;
    {
        // The inner block ends the busy display before any message is shown, and the guard closes
        // it even if the request throws.
        Screen().Busy().ShowBusyProgress(BusyAnimationNone, ProgressText);
        const auto done = qScopeGuard([] { Screen().Busy().CloseBusy(); });
        answer = TCompanyDataService::Post(address, TCompanyDataHeaders::Page);
    }
    if (!answer.Ok()) {
        ScreenMessage(answer.Error);
        return answer.Error;
    }
    QString message = NoConnectionText;
    QString error;
    int vat = 0;
    if (TCompanyDataService::IsErrorAnswer(answer.Body, error)) {
        ScreenError(error);
    } else if (TKontrahCompanyData::VatResult(mode == TCompanyDataMode::VIESData, answer.Body, nip, message, vat)) {
        if (mode == TCompanyDataMode::NipStatus) {
            // Only the first ten characters are parsed, so 2024-05-17T10:30 gives 2024-05-17. A
            // missing or unreadable date leaves LastStatusDate invalid, and then no date is
            // stored.
            const QString date = QJsonDocument::fromJson(answer.Body).object().value(u"date"_s).toVariant().toString();
            LastStatusDate = QDate::fromString(date.left(10), Qt::ISODate);
        }
        const QString kontr = headerText(m_keyField);
        try {
            // The statement uses question marks, so the parameters must be created in the order
            // they appear in it: the VAT value first, then the key.
            TParams p;
            p.CreateParam(ftInteger, u"v"_s).SetValue(vat);
            p.CreateParam(ftString, u"g"_s).SetValue(kontr);
            // The counterparty's own change time stays: no one edited its card.
            ConnectSupport()->ExecuteWithParams(
                u"UPDATE kontrah SET vat = ?, `localtime` = `localtime` WHERE GUID = ?"_s, &p);
            // The date of the last domestic answer beside the counterparty's order statistics.
            if (LastStatusDate.isValid()) {
                TParams d;
                d.CreateParam(ftString, u"d"_s).SetValue(LastStatusDate.toString(Qt::ISODate));
                d.CreateParam(ftString, u"g"_s).SetValue(kontr);
                // Selecting from kontrah means an unknown key inserts nothing. For a counterparty
                // that already has a row, the duplicate-key clause replaces just the date.
                ConnectSupport()->ExecuteWithParams(
                    u"INSERT INTO zelto_kontrah_info (KontrGUID, validvat_date) SELECT GUID, ? FROM kontrah "
                    "WHERE GUID = ? ON DUPLICATE KEY UPDATE validvat_date = VALUES(validvat_date)"_s,
                    &d);
            }
        } catch (const Exception &e) {
            // A failed write is reported but does not stop the method: the answer is still logged
            // and shown.
            ScreenError(e.Message());
        }
        if (IActivityLog *log = ActivityLog()) {
            // replace works in place, so it runs on a copy: the log gets one line, while the
            // message shown keeps its line breaks.
            const QString text = QString(message).replace(Crlf, u"; "_s);
            // The result is logged twice, once under the counterparty and once under the object
            // that LoadAdresy named, so it can be found from either.
            log->LogAction(LogPlace, LogAction, kontr, text, u"kontrah"_s);
            log->LogAction(LogKind, LogAction, m_objectGUID, text, m_objectTable);
        }
    } else {
        message = TKontrahCompanyData::BadAnswerMessage;
    }
    ScreenMessage(message);
    return message;
}
