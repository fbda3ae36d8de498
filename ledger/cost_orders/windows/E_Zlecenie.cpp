/*
 * Builds the cost order's dialog around one record, m_rec, which holds the truth while the widgets
 * only show it. The input widgets are filed by field name in m_widgets, the Wn buttons in m_wn. An
 * edit reaches changed(), which stores the value, lets TZlecControlling recalculate the fields
 * that depend on it and calls refresh() to write the record back to the widgets. m_refreshing
 * keeps those writes from coming back as edits. Record() therefore gives the current state at
 * once, with nothing left to gather when the dialog closes.
 */
#include "ledger/cost_orders/windows/E_Zlecenie.h"

#include "ledger/cost_orders/CostOrders.h"
#include "ledger/cost_orders/ZlecControlling.h"

#include "services/ShellServices.h"
#include "settings/RegKelt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Stands for an empty date. It is the editors' minimum date, for which Qt shows the special text
// "(brak)", and it is stored as an empty string, so 2000-01-01 cannot be entered as a real date.
const QDate NoDate(2000, 1, 1);

// The page must have its layout by the time it is passed in, as QScrollArea::setWidget requires;
// the area then owns the page.
QWidget *scrolled(QWidget *page)
{
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(page);
    return area;
}

// Gives 0 when there is no RegKelt object to read from.
double setting(const QString &key)
{
    return RegKelt() ? RegKelt()->ReadFloat(key, 0, TZlecControlling::SubPath) : 0;
}

}   // namespace

TEZlecenie::TEZlecenie(const TZlecRecord &Record, TSQLConnection *Connection, int Year, double Rate, QWidget *parent)
    : QDialog(parent), m_rec(Record), m_conn(Connection), m_year(Year), m_rate(Rate)
{
    setObjectName(u"EZlecenie"_s);
    setWindowTitle(Caption);
    auto *layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    layout->addWidget(Pages);

    // ---- "Dane ogólne"
    auto *general = new QWidget;
    auto *gl = new QVBoxLayout(general);
    auto *top = new QFormLayout;
    ENumer = new QLineEdit;
    ENumer->setObjectName(u"nr_zlecenia"_s);
    ENumer->setMaxLength(50);
    ENumer->setPlaceholderText(u"(nadaje serwer)"_s);
    EOpis = new QLineEdit;
    EOpis->setObjectName(u"opis"_s);
    EOpis->setMaxLength(250);
    CBTyp = new QComboBox;
    CBTyp->setObjectName(u"typ"_s);
    // The item data are ints because refresh() looks typ up as an int; string data would not be
    // found.
    CBTyp->addItem(u"podstawowa"_s, 0);
    CBTyp->addItem(u"montaż"_s, 3);
    CBTyp->addItem(u"usługi"_s, 8);
    EDataZamk = new QDateEdit;
    EDataZamk->setObjectName(u"data_zamkniecia"_s);
    EDataZamk->setCalendarPopup(true);
    EDataZamk->setMinimumDate(NoDate);
    EDataZamk->setSpecialValueText(u"(brak)"_s);
    EDataZamk->setDisplayFormat(u"yyyy-MM-dd"_s);
    CBNieaktywne = new QCheckBox(u"Nieaktywne"_s);
    CBNieaktywne->setObjectName(u"nieaktywne"_s);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(EDataZamk);
    dateRow->addWidget(CBNieaktywne);
    dateRow->addStretch();
    top->addRow(u"Numer zlecenia :"_s, ENumer);
    top->addRow(u"Opis zlecenia :"_s, EOpis);
    top->addRow(u"Typ :"_s, CBTyp);
    top->addRow(u"Data zamk."_s, dateRow);
    gl->addLayout(top);
    m_widgets.insert(u"nr_zlecenia"_s, ENumer);
    m_widgets.insert(u"opis"_s, EOpis);
    m_widgets.insert(u"typ"_s, CBTyp);
    m_widgets.insert(u"data_zamkniecia"_s, EDataZamk);
    m_widgets.insert(u"nieaktywne"_s, CBNieaktywne);
    // The closing date only at a level above 0 of its key.
    const IUser *user = CurrentUser();
    EDataZamk->setEnabled(!user || user->IsAdministrator() || user->GetLevel(TCostOrders::ClosingDateKey) > 0);

    auto *contract = new QGroupBox(u"Kontrakt, zleceniodawca"_s);
    auto *cl = new QFormLayout(contract);
    CBKontrakt = new QComboBox;
    CBKontrakt->setObjectName(u"KontraktGUID"_s);
    CBKontrakt->addItem(u"(brak)"_s, QString());
    if (m_conn)
        for (const auto &[key, text] : TCostOrders::Contracts(m_conn))
            CBKontrakt->addItem(text, key);
    m_widgets.insert(u"KontraktGUID"_s, CBKontrakt);
    auto *choose = new QPushButton(u"Wybierz kontrakt"_s);
    choose->setObjectName(u"BtnWybierzKontrakt"_s);
    auto *contractRow = new QHBoxLayout;
    contractRow->addWidget(CBKontrakt, 1);
    contractRow->addWidget(choose);
    CBKontrakt->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CBKontrakt->setMinimumContentsLength(16);
    ENrKontraktu = new QLineEdit;
    ENrKontraktu->setObjectName(u"nr_kontraktu"_s);
    ENrKontraktu->setReadOnly(true);
    EKontrahent = new QLineEdit;
    EKontrahent->setObjectName(u"Kontrahent_Nazwa"_s);
    EKontrahent->setReadOnly(true);
    auto *party = new QPushButton(u"Przypisz kontrahenta z listy"_s);
    party->setObjectName(u"BtnKontrahent"_s);
    auto *noParty = new QPushButton(u"Usuń"_s);
    auto *partyRow = new QHBoxLayout;
    partyRow->addWidget(party);
    partyRow->addWidget(noParty);
    partyRow->addStretch();
    cl->addRow(u"Kontrakt :"_s, contractRow);
    cl->addRow(u"Nr kontraktu :"_s, ENrKontraktu);
    cl->addRow(u"Kontrahent :"_s, EKontrahent);
    cl->addRow(QString(), partyRow);
    gl->addWidget(contract);

    auto *settle = new QGroupBox(u"Rozliczenia"_s);
    auto *sl = new QFormLayout(settle);
    sl->addRow(u"Stawka godzinowa :"_s, amount(u"stawka_godz"_s));
    auto *analityka = new QLineEdit;
    analityka->setObjectName(u"analityka"_s);
    analityka->setMaxLength(50);
    m_widgets.insert(u"analityka"_s, analityka);
    sl->addRow(u"Analityka :"_s, analityka);
    // accountBox() returns the combo box, but the row to place is its parent widget, which also
    // holds the Wn and Ma buttons.
    sl->addRow(u"Konto zlecenia :"_s, accountBox(u"konto_zlecenia"_s)->parentWidget());
    sl->addRow(u"Konto przeciwstawne :"_s, accountBox(u"konto_przeciw"_s)->parentWidget());
    sl->addRow(u"Konto ZUS dla zlecenia :"_s, accountBox(u"konto_zus_zlecenia"_s)->parentWidget());
    sl->addRow(u"Konto przeciwstawne dla ZUS :"_s, accountBox(u"konto_zus_przeciw"_s)->parentWidget());
    sl->addRow(u"Wzór dekret RW:"_s, templateBox(u"wzordekrRW"_s));
    sl->addRow(u"Wzór dekret PW:"_s, templateBox(u"wzordekrPW"_s));
    sl->addRow(u"Wzór dekret -RW:"_s, templateBox(u"wzordekrZW"_s));
    gl->addWidget(settle);

    auto *info = new QGroupBox(u"Informacje dodatkowe"_s);
    auto *il = new QFormLayout(info);
    for (int i = 1; i <= 3; ++i) {
        auto *e = new QLineEdit;
        e->setObjectName(u"info%1"_s.arg(i));
        e->setMaxLength(250);
        m_widgets.insert(e->objectName(), e);
        il->addRow(u"Info %1:"_s.arg(i), e);
    }
    gl->addWidget(info);
    gl->addStretch();
    Pages->addTab(scrolled(general), u"  &1 Dane ogólne  "_s);

    // ---- "Parametry"
    auto *params = new QWidget;
    auto *pl = new QHBoxLayout(params);
    auto *left = new QFormLayout;
    auto *right = new QFormLayout;
    pl->addLayout(left);
    pl->addLayout(right);
    // Puts a field and its percentage side by side. The calls below pass false for the first one,
    // so it cannot be typed into and shows what the record holds after the rules have run.
    const auto pair = [this](const QString &a, const QString &b, bool aEnabled) {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(amount(a, aEnabled));
        h->addWidget(new QLabel(u"%"_s));
        h->addWidget(amount(b));
        return w;
    };
    left->addRow(u"Materiały : "_s, amount(u"p_materialy"_s));
    left->addRow(u"Koszty zakupu :"_s, pair(u"p_koszty_zakupu"_s, u"p_koszty_zakupu_proc"_s, false));
    left->addRow(u"Obróbka obca : "_s, amount(u"p_obrobka_obca"_s));
    left->addRow(u"Ilość roboczogodzin :"_s, amount(u"p_robocizna"_s));
    left->addRow(u"ZUS : "_s, pair(u"p_ZUS"_s, u"p_ZUS_proc"_s, false));
    left->addRow(u"ZFŚS :"_s, pair(u"p_ZFSS"_s, u"p_ZFSS_proc"_s, false));
    left->addRow(u"Podróże służbowe : "_s, amount(u"p_podroze_sluzb"_s));
    left->addRow(u"Usługi transportowe :"_s, amount(u"p_uslugi_trans"_s));
    left->addRow(u"Kooperacja 429-1-29: "_s, amount(u"p_kooperacja"_s));
    left->addRow(u"Cło i opłaty celne :"_s, amount(u"p_clo"_s));
    left->addRow(u"Cena sprzedaży :"_s, amount(u"p_cena_sprzedazy"_s));
    for (const char *name : {"data_rozpocz", "data_sprzedazy"}) {
        auto *d = new QDateEdit;
        d->setObjectName(QLatin1String(name));
        d->setCalendarPopup(true);
        d->setMinimumDate(NoDate);
        d->setSpecialValueText(u"(brak)"_s);
        d->setDisplayFormat(u"yyyy-MM-dd"_s);
        m_widgets.insert(QLatin1String(name), d);
        // The lambda keeps only the pointer name, which outlives the loop because string literals
        // last as long as the program. The minimum date is stored as an empty string, another date
        // in ISO form, such as 2024-03-05.
        connect(d, &QDateEdit::dateChanged, this, [this, name](const QDate &v) {
            changed(QLatin1String(name), v == NoDate ? QString() : v.toString(Qt::ISODate));
        });
    }
    left->addRow(u"Data rozpoczęcia :"_s, m_widgets.value(u"data_rozpocz"_s));
    left->addRow(u"Data sprzedaży :"_s, m_widgets.value(u"data_sprzedazy"_s));
    auto *pieces = amount(u"ilosc_sztuk"_s);
    pieces->setDecimals(0);
    left->addRow(u"Ilość sztuk :"_s, pieces);
    right->addRow(new QLabel(u"Wskaźnik marży i pokrycia dla asortymentu"_s));
    right->addRow(u"Wykonanie : "_s, amount(u"wsk_marzy_wyk"_s));
    CBWycena = new QCheckBox(u"Przypadek zlecenia - wycena według kosztów"_s);
    CBWycena->setObjectName(u"p_wycena_wg_kosztow"_s);
    m_widgets.insert(u"p_wycena_wg_kosztow"_s, CBWycena);
    connect(CBWycena, &QCheckBox::toggled, this, [this](bool on) { changed(u"p_wycena_wg_kosztow"_s, on ? 1 : 0); });
    right->addRow(CBWycena);
    right->addRow(u"Koszt robocizny : "_s, amount(u"p_koszt_robocizny"_s));
    right->addRow(u"ZUS : "_s, amount(u"p_ZUS_wg_kosztow"_s, false));
    right->addRow(u"ZFŚS :"_s, amount(u"p_ZFSS_wg_kosztow"_s, false));
    right->addRow(u"Usł spaw. 429-1-30: "_s, amount(u"p_uslugi_spaw"_s));
    right->addRow(u"Obr. mech. 429-1-35: "_s, amount(u"p_obrobka_mech"_s));
    right->addRow(u"Odbiory 429-1-40: "_s, amount(u"p_odbiory"_s));
    right->addRow(u"Ubezpieczenia 429-1-41: "_s, amount(u"p_ubezpieczenia"_s));
    static const struct {
        const char *label, *key;
    } indicators[] = {{"Stawka RBH : ", "Controlling_stawka_RBH"},
                      {"Wskaźnik narzutu zleceń Produkcja: ", "Controlling_Wsk_Narz_Zlec_Prod"},
                      {"Wskaźnik narzutu zleceń P-1:", "Controlling_Wsk_Narz_Zlec_P1"},
                      {"Wskaźnik narzutu kosztów ogólnozakładowych: ", "Controlling_Wsk_Narz_Koszt_Ogolnozak"},
                      {"Wsk. narzutu kosztów ogólnozakładowych dla zlec 291: ", "Controlling_Wsk_Narz_Koszt_Ogolnozak_291"}};
    for (const auto &i : indicators) {
        // The rate is shown as the caller passed it, since the rules calculate with m_rate; the
        // other indicators are read from the settings. These labels are set once and do not follow
        // later edits.
        const double v = QLatin1String(i.key) == TZlecControlling::RateKey ? m_rate : setting(QLatin1String(i.key));
        auto *label = new QLabel(QString::fromUtf8(i.label) + QString::asprintf(" %.2f", v));
        label->setWordWrap(true);
        right->addRow(label);
    }
    auto *defaults = new QPushButton(u"Domyślne stawki %"_s);
    defaults->setObjectName(u"BtnDomyslneStawki"_s);
    connect(defaults, &QPushButton::clicked, this, [this] { ApplyDefaultRates(); });
    right->addRow(defaults);
    Pages->addTab(scrolled(params), u"  &2 Parametry"_s);

    // ---- choices and buttons
    ChooseKontrahent = [](QString &) { return false; };
    // Both choices refuse until the caller puts its own in place, so the buttons change nothing
    // before that.
    ChooseKontrakt = [](QString &) { return false; };
    // Connected after the list was filled: adding the first item to an empty box moves the index
    // and would have called changed() while the form is half built.
    connect(CBKontrakt, &QComboBox::currentIndexChanged, this, [this] {
        changed(u"KontraktGUID"_s, CBKontrakt->currentData().toString());
    });
    connect(choose, &QPushButton::clicked, this, [this] {
        QString key = m_rec.Text(u"KontraktGUID"_s);
        if (!ChooseKontrakt(key))
            return;
        // A contract that the list lacks is added under its number. Otherwise refresh() would add
        // it with the bare GUID as its text.
        if (CBKontrakt->findData(key) < 0 && m_conn)
            CBKontrakt->addItem(TCostOrders::ContractNumber(m_conn, key), key);
        changed(u"KontraktGUID"_s, key);
    });
    connect(party, &QPushButton::clicked, this, [this] {
        QString key = m_rec.Text(u"kontrguid"_s);
        if (ChooseKontrahent(key))
            changed(u"kontrguid"_s, key);
    });
    connect(noParty, &QPushButton::clicked, this, [this] { changed(u"kontrguid"_s, QString()); });
    // textEdited fires for typing only, not for setText(), and the cast relies on these six names
    // having been filed as QLineEdit.
    for (const char *name : {"nr_zlecenia", "opis", "analityka", "info1", "info2", "info3"})
        connect(static_cast<QLineEdit *>(m_widgets.value(QLatin1String(name))), &QLineEdit::textEdited, this,
                [this, name](const QString &v) { changed(QLatin1String(name), v); });
    connect(CBTyp, &QComboBox::currentIndexChanged, this, [this] { changed(u"typ"_s, CBTyp->currentData()); });
    connect(EDataZamk, &QDateEdit::dateChanged, this,
            [this](const QDate &v) { changed(u"data_zamkniecia"_s, v == NoDate ? QString() : v.toString(Qt::ISODate)); });
    connect(CBNieaktywne, &QCheckBox::toggled, this, [this](bool on) { changed(u"nieaktywne"_s, on ? 1 : 0); });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(u"&Zapisz"_s);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"&Anuluj"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    if (m_conn) {
        // Both texts are looked up anew from their keys before the first refresh(), which shows
        // them from the record.
        m_rec.Set(u"nr_kontraktu"_s, TCostOrders::ContractNumber(m_conn, m_rec.Text(u"KontraktGUID"_s)));
        m_rec.Set(u"Kontrahent_Nazwa"_s, TCostOrders::CounterpartyName(m_conn, m_rec.Text(u"kontrguid"_s)));
    }
    refresh();
    // As wide as the parameters' two columns need, within the screen.
    QSize want(qMax(760, params->sizeHint().width() + 60), 540);
    if (const QScreen *on = screen())
        want = want.boundedTo(on->availableGeometry().size() - QSize(40, 60));
    resize(want);
}

QComboBox *TEZlecenie::accountBox(const QString &Name)
{
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto *box = new QComboBox;
    box->setObjectName(Name);
    box->addItem(u"-"_s, QString());
    if (m_conn)
        for (const auto &[symbol, text] : TCostOrders::Accounts(m_conn, m_year))
            box->addItem(text, symbol);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(14);
    auto *wn = new QRadioButton(u"Wn"_s);
    auto *ma = new QRadioButton(u"Ma"_s);
    // In an exclusive group choosing one side clears the other, so the toggled signal of Wn alone
    // reports both changes: Name + "_wn" becomes 1 for Wn and 0 for Ma. refresh() relies on the
    // order of adding, Wn first and Ma second.
    auto *group = new QButtonGroup(row);
    group->addButton(wn);
    group->addButton(ma);
    h->addWidget(box, 1);
    h->addWidget(wn);
    h->addWidget(ma);
    m_widgets.insert(Name, box);
    m_wn.insert(Name + u"_wn"_s, wn);
    connect(box, &QComboBox::currentIndexChanged, this, [this, box, Name] {
        // A stored account of another year stays until another is chosen.
        if (box->currentIndex() >= 0)
            changed(Name, box->currentData().toString());
    });
    connect(wn, &QRadioButton::toggled, this, [this, Name](bool on) { changed(Name + u"_wn"_s, on ? 1 : 0); });
    return box;
}

QComboBox *TEZlecenie::templateBox(const QString &Name)
{
    auto *box = new QComboBox;
    box->setObjectName(Name);
    box->addItem(u"-"_s, QString());
    if (m_conn)
        for (const auto &[symbol, text] : TCostOrders::PostingTemplates(m_conn, m_year))
            box->addItem(text, symbol);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(14);
    m_widgets.insert(Name, box);
    connect(box, &QComboBox::currentIndexChanged, this, [this, box, Name] { changed(Name, box->currentData().toString()); });
    return box;
}

// Makes the numeric field used for amounts, percentages and hours, files it under Name and reports
// changes of its value. A disabled box still follows the record, because refresh() sets values
// whether or not a box is enabled.
QDoubleSpinBox *TEZlecenie::amount(const QString &Name, bool Enabled)
{
    auto *box = new QDoubleSpinBox;
    box->setObjectName(Name);
    box->setRange(-99999999.99, 99999999.99);
    box->setDecimals(2);
    box->setGroupSeparatorShown(true);
    box->setEnabled(Enabled);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Figures are typed and shown the Polish way, with a decimal comma, whatever the system's
    // locale.
    box->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    // Never narrower than its figures need; the page scrolls instead.
    box->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_widgets.insert(Name, box);
    connect(box, &QDoubleSpinBox::valueChanged, this, [this, Name](double v) { changed(Name, v); });
    return box;
}

// The one way in for single edits, from the widgets and from SetValue(). The order matters: the
// value is stored first, the rules work on the stored record, and the widgets are rewritten last,
// when dependent fields have their new values.
void TEZlecenie::changed(const QString &Name, const QVariant &Value)
{
    // Signals raised by refresh() itself end here; otherwise a write to a widget would start
    // another round of rules and refreshes.
    if (m_refreshing)
        return;
    // A known column is written under its own name, and a value for a ckInt column is rounded to a
    // whole number: 2.6 becomes 3, and an empty string becomes 0. An unknown name is stored as
    // given.
    const TZlecColumn *col = TZlecRecord::FindColumn(Name);
    m_rec.Set(col ? QLatin1String(col->Name) : Name, col && col->Kind == TZlecColumn::ckInt ? QVariant(qRound64(Value.toDouble()))
                                                                                           : Value);
    TZlecControlling::FieldChanged(m_rec, Name, m_rate);
    // The edit changed only the key; the readable number, and below it the counterparty's name,
    // has to follow or the form would show the old one. The comparison is case-sensitive, so
    // SetValue() needs exactly this spelling.
    if (Name == u"KontraktGUID"_s && m_conn)
        m_rec.Set(u"nr_kontraktu"_s, TCostOrders::ContractNumber(m_conn, Value.toString()));
    if (Name == u"kontrguid"_s && m_conn)
        m_rec.Set(u"Kontrahent_Nazwa"_s, TCostOrders::CounterpartyName(m_conn, Value.toString()));
    refresh();
}

void TEZlecenie::refresh()
{
    QScopedValueRollback<bool> guard(m_refreshing, true);
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it) {
        const QVariant v = m_rec.Value(it.key());
        if (auto *e = qobject_cast<QLineEdit *>(it.value())) {
            // setText() moves the cursor to the end, so it is called only when the text differs;
            // the field being typed in is left alone.
            if (e->text() != v.toString())
                e->setText(v.toString());
        } else if (auto *s = qobject_cast<QDoubleSpinBox *>(it.value())) {
            // setValue() rewrites the text. In the box with the focus, "12,5" just typed already
            // equals 12.5 in the record, so it is left alone instead of turning into "12,50" under
            // the cursor. If a rule changed the value, the difference exceeds 1e-9 and the new one
            // is shown.
            if (!s->hasFocus() || qAbs(s->value() - v.toDouble()) > 1e-9)
                s->setValue(v.toDouble());
        } else if (auto *c = qobject_cast<QCheckBox *>(it.value())) {
            c->setChecked(v.toInt() != 0);
        } else if (auto *d = qobject_cast<QDateEdit *>(it.value())) {
            // An empty or unreadable date fails to parse and becomes NoDate, shown as "(brak)".
            const QDate date = QDate::fromString(v.toString(), Qt::ISODate);
            d->setDate(date.isValid() ? date : NoDate);
        } else if (auto *b = qobject_cast<QComboBox *>(it.value())) {
            int i = b->findData(it.key() == u"typ"_s ? QVariant(v.toInt()) : QVariant(v.toString()));
            if (i < 0 && it.key() != u"typ"_s && !v.toString().isEmpty()) {
                // A stored value the lists do not hold (another year's account) is shown as it is.
                b->addItem(v.toString(), v.toString());
                i = b->count() - 1;
            }
            // Index 0 is the empty entry of the lists, and for typ the first type. The record
            // itself keeps its value, as the guard stops the signal.
            b->setCurrentIndex(qMax(i, 0));
        }
    }
    for (auto it = m_wn.cbegin(); it != m_wn.cend(); ++it) {
        // Qt does not let the checked button of an exclusive group be unchecked directly. With a
        // stored 0 this call may thus do nothing, and it is checking Ma, button 1 of the group,
        // that clears Wn.
        it.value()->setChecked(m_rec.Int(it.key()) != 0);
        if (auto *group = it.value()->group())
            group->buttons().value(1)->setChecked(m_rec.Int(it.key()) == 0);
    }
    ENrKontraktu->setText(m_rec.Text(u"nr_kontraktu"_s));
    EKontrahent->setText(m_rec.Text(u"Kontrahent_Nazwa"_s));
    // This field can be typed in only while the CBWycena box is ticked; being set on every
    // refresh, the state follows the tick at once.
    m_widgets.value(u"p_koszt_robocizny"_s)->setEnabled(m_rec.Int(u"p_wycena_wg_kosztow"_s) != 0);
}

// Goes to changed() directly, so the widget's range and enabled state play no part in what is
// stored.
void TEZlecenie::SetValue(const QString &Name, const QVariant &Value) { changed(Name, Value); }

void TEZlecenie::ApplyDefaultRates()
{
    // Each percentage is stored and followed by its rule before the next one is set, as changed()
    // would do, but the widgets are rewritten only once, at the end.
    for (const auto &[field, key] : {std::pair{u"p_koszty_zakupu_proc"_s, u"Controlling_koszty_zakupu_proc"_s},
                                     std::pair{u"p_ZUS_proc"_s, u"Controlling_ZUS_proc"_s},
                                     std::pair{u"p_ZFSS_proc"_s, u"Controlling_ZFSS_proc"_s}}) {
        m_rec.Set(field, setting(key));
        TZlecControlling::FieldChanged(m_rec, field, m_rate);
    }
    refresh();
}
