/*
 * Edits one settlement document as a cycle between the record m_data and the controls. showData
 * puts the record into the controls, takeControls checks them and writes them back, and Save sends
 * the record to the server, loads it again and shows it. An empty GUID in the record marks a new
 * document, and several controls depend on that. The kind follows the sign of the amount through
 * AmountLeft, and kindChanged then adjusts the visible fields and the amount's caption. Because
 * the settling dialog works on a stored document, it is opened only after a successful Save.
 */
#include "settlements/windows/rodocument/E_Rozrachunki.h"

#include "settlements/windows/E_Rozliczenie.h"

#include "connection/ConnectSupport.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Two decimals in Polish form; parseMoney reads this text back.
QString moneyText(const Currency &v) { return QLocale(QLocale::Polish).toString(v.ToDouble(), 'f', 2); }

// False for empty or unreadable text, so callers can tell a missing amount from a typed zero.
bool parseMoney(QString text, Currency &out)
{
    // Drops ordinary and non-breaking spaces, the latter being the group separator moneyText
    // prints, and takes a dot as a comma: "12 345.50" becomes "12345,50".
    text.remove(u' ').remove(QChar(0xA0)).replace(u'.', u',');
    if (text.isEmpty())
        return false;
    return Currency::TryParse(QStringView(text), u',', out);
}

QDateEdit *dateEdit(const QString &name, QWidget *parent)
{
    auto *e = new QDateEdit(parent);
    e->setObjectName(name);
    e->setCalendarPopup(true);
    e->setDisplayFormat(u"yyyy-MM-dd"_s);
    return e;
}

}   // namespace

// The controls are built and the counterparty list is filled before showData runs, since showData
// selects by the data stored in the list items.
TERozrachunki::TERozrachunki(TSQLConnection *Connection, const TRODocumentData &Data, QWidget *parent)
    : QDialog(parent), m_connection(Connection), m_data(Data)
{
    setObjectName(u"ERozrachunki"_s);
    setWindowTitle(Caption);
    Pages = new QTabWidget(this);
    auto *first = new QWidget(Pages);
    auto *form = new QFormLayout(first);
    CBRodzaj = new QComboBox(first);
    CBRodzaj->setObjectName(u"rodzaj"_s);
    // Each item carries its kind number as data, and the rest of the editor reads that number and
    // not the position. A kind left out of this list cannot be selected, and showData would fall
    // back to the first item.
    for (int kind : {43, 48, 44, 49, 45, 55, 56, 88, 89})
        CBRodzaj->addItem(RODocument::KindName(kind), kind);
    form->addRow(u"&Rodzaj:"_s, CBRodzaj);
    CBKontrahent = new QComboBox(first);
    CBKontrahent->setObjectName(u"kontrGUID"_s);
    // Keeps a long counterparty name from stretching the whole dialog; the width follows the
    // minimum set below.
    CBKontrahent->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CBKontrahent->setMinimumContentsLength(24);
    form->addRow(u"&Kontrahent:"_s, CBKontrahent);
    EZaplacono = new QLineEdit(first);
    EZaplacono->setObjectName(u"EZaplacono"_s);
    LKwota = new QLabel(u"&Kwota:"_s, first);
    LKwota->setBuddy(EZaplacono);
    form->addRow(LKwota, EZaplacono);
    EDatawystaw = dateEdit(u"datawystaw"_s, first);
    form->addRow(u"Data wystawienia"_s, EDatawystaw);
    EDataplatnosci = dateEdit(u"dataplatnosci"_s, first);
    form->addRow(u"Data płatności"_s, EDataplatnosci);
    EDataplatnosci_oczekiwana = dateEdit(u"dataplatnosci_oczekiwana"_s, first);
    form->addRow(u"Prognoz. data płatn."_s, EDataplatnosci_oczekiwana);
    ENrdokfin = new QLineEdit(first);
    ENrdokfin->setObjectName(u"nrdokfin"_s);
    ENrdokfin->setMaxLength(50);
    form->addRow(u"Numer dokumentu"_s, ENrdokfin);
    EOpis = new QLineEdit(first);
    EOpis->setObjectName(u"opis"_s);
    EOpis->setMaxLength(250);
    form->addRow(u"&Opis"_s, EOpis);
    CBGrupaRozrach = new QComboBox(first);
    CBGrupaRozrach->setObjectName(u"gruparozrach_wymus"_s);
    // The data value 0 stands for no forced group; the groups added below carry 1 to 8.
    CBGrupaRozrach->addItem(u"Domyślna"_s, 0);
    // The groups the kinds settle in (1 and 2 receivables and their
    // corrections, 3 and 4 payables, 5 to 8 the repayments).
    const char *groups[] = {"należności", "korekty należności", "zobowiązania", "korekty zobowiązań",
                            "spłaty należności", "spłaty zobowiązań", "korekty spłat należności",
                            "korekty spłat zobowiązań"};
    // The number shown and the number stored are both i + 1, so i = 0 gives "1 - należności" with
    // data 1. The order of the names therefore decides what is saved.
    for (int i = 0; i < 8; ++i)
        CBGrupaRozrach->addItem(u"%1 - %2"_s.arg(i + 1).arg(QString::fromUtf8(groups[i])), i + 1);
    form->addRow(u"Grupa rozrach:"_s, CBGrupaRozrach);
    CBRozrachunek = new QCheckBox(u"Podlega rozliczeniom"_s, first);
    CBRozrachunek->setObjectName(u"rozrachunek"_s);
    CBSplitPayment = new QCheckBox(u"Split payment"_s, first);
    CBSplitPayment->setObjectName(u"split_payment"_s);
    auto *checks = new QHBoxLayout;
    checks->addWidget(CBRozrachunek);
    checks->addWidget(CBSplitPayment);
    checks->addStretch();
    form->addRow(QString(), checks);
    EKontofk = new QLineEdit(first);
    EKontofk->setObjectName(u"kontofk"_s);
    EKontofk->setMaxLength(50);
    auto *takeAccount = new QPushButton(u"Pobierz &konto kontrahenta"_s, first);
    takeAccount->setObjectName(u"BtnGetKontrahKonto"_s);
    auto *fkRow = new QHBoxLayout;
    fkRow->addWidget(EKontofk, 1);
    fkRow->addWidget(takeAccount);
    auto *fkLabel = new QLabel(u"Konto &FK:"_s, first);
    fkLabel->setBuddy(EKontofk);
    form->addRow(fkLabel, fkRow);
    LStan = new QLabel(first);
    LStan->setObjectName(u"LStan"_s);
    LStan->setWordWrap(true);
    form->addRow(LStan);
    Pages->addTab(first, u"Rozliczenie..."_s);

    auto *second = new QWidget(Pages);
    auto *remarks = new QVBoxLayout(second);
    MUwagi = new QPlainTextEdit(second);
    MUwagi->setObjectName(u"uwagi"_s);
    // Tab moves on to the next control instead of typing a tab into the remarks.
    MUwagi->setTabChangesFocus(true);
    remarks->addWidget(new QLabel(u"Uwagi:"_s, second));
    remarks->addWidget(MUwagi, 1);
    Pages->addTab(second, u" &2 Uwagi "_s);

    auto *buttons = new QDialogButtonBox(this);
    auto *settle = buttons->addButton(u"Selekcja dokumentów do rozliczeń"_s, QDialogButtonBox::ActionRole);
    settle->setObjectName(u"ActionSelekcja"_s);
    auto *save = buttons->addButton(u"Zapisz"_s, QDialogButtonBox::AcceptRole);
    save->setDefault(true);
    buttons->addButton(u"&Anuluj"_s, QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Pages, 1);
    layout->addWidget(buttons);

    // The actions exist for their shortcuts: added to the dialog, they work whichever field has
    // the focus. The buttons call the same methods.
    auto *settleAction = new QAction(u"Selekcja dokumentów do rozliczeń"_s, this);
    settleAction->setShortcut(QKeySequence(Qt::Key_F11));
    addAction(settleAction);
    auto *accountAction = new QAction(u"Pobierz konto kontrahenta"_s, this);
    accountAction->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F12));
    addAction(accountAction);
    connect(settleAction, &QAction::triggered, this, &TERozrachunki::SelectDocumentsToSettle);
    connect(settle, &QPushButton::clicked, this, &TERozrachunki::SelectDocumentsToSettle);
    connect(accountAction, &QAction::triggered, this, &TERozrachunki::TakeCounterpartyAccount);
    connect(takeAccount, &QPushButton::clicked, this, &TERozrachunki::TakeCounterpartyAccount);
    // The dialog closes only when Save succeeded; after a refusal it stays open with the typed
    // values.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (Save())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(EZaplacono, &QLineEdit::editingFinished, this, &TERozrachunki::AmountLeft);
    // The signal activated comes only from a user's choice, not from setCurrentIndex. Code that
    // sets the kind itself must therefore call kindChanged, as showData and AmountLeft do.
    connect(CBRodzaj, &QComboBox::activated, this, [this] { kindChanged(); });
    // Leaving the payment date proposes it as the expected one.
    connect(EDataplatnosci, &QDateEdit::editingFinished, this,
            [this] { EDataplatnosci_oczekiwana->setDate(EDataplatnosci->date()); });

    // Without a connection the list holds just the placeholder, and Save refuses before it reads
    // the controls.
    if (m_connection)
        m_parties = RODocument::Counterparties(m_connection);
    // The placeholder takes position 0, so the party at m_parties[i] is item i + 1: item 3 is
    // m_parties[2]. The lookups below subtract one, so the list must keep the order of m_parties
    // and must not be sorted.
    CBKontrahent->addItem(u"(wybierz kontrahenta)"_s);
    for (const TROParty &p : m_parties)
        CBKontrahent->addItem(p.Symbol + u" - "_s + p.Name, p.GUID);
    // The setting is read once, when the editor opens. textEdited reports only the user's typing,
    // so the setText in the handler does not call it again.
    if (IRegKelt *reg = RegKelt(); reg && reg->ReadBool(u"Nr_wewn_tylko_duze_litery"_s, false, u"OPNGINFOPATH"_s))
        connect(ENrdokfin, &QLineEdit::textEdited, this, [this](const QString &t) {
            // setText moves the cursor to the end; without restoring it, typing in the middle of a
            // number would jump after each letter.
            const int at = ENrdokfin->cursorPosition();
            ENrdokfin->setText(t.toUpper());
            ENrdokfin->setCursorPosition(at);
        });
    showData();
    // A new document starts with the choice of its counterparty.
    if (m_data.GUID.isEmpty())
        CBKontrahent->setFocus();
}

// Refreshes all controls from m_data, after construction, after a save and after settling.
// Anything typed but not yet taken into m_data is overwritten.
void TERozrachunki::showData()
{
    // findData gives -1 for an unknown value, and max turns that into the first item. For the
    // counterparty below this is the placeholder, which takeControls refuses, so an unknown party
    // has to be chosen again before saving.
    CBRodzaj->setCurrentIndex(std::max(0, CBRodzaj->findData(m_data.Rodzaj)));
    // A stored document keeps its side (a receivable's sign only turns it).
    CBRodzaj->setEnabled(m_data.GUID.isEmpty());
    CBKontrahent->setCurrentIndex(std::max(0, CBKontrahent->findData(m_data.KontrGUID)));
    // A new document with a zero amount starts with an empty field, which must be filled before
    // saving; a stored zero shows as "0,00".
    EZaplacono->setText(m_data.Kwota == Currency() && m_data.GUID.isEmpty() ? QString() : moneyText(m_data.Kwota));
    // The three dates fall back in a chain: issue date to today, payment date to the issue date,
    // expected date to the payment date. The later lines read the controls set before them, so the
    // order matters.
    EDatawystaw->setDate(m_data.DataWystaw.isValid() ? m_data.DataWystaw : QDate::currentDate());
    EDataplatnosci->setDate(m_data.DataPlatnosci.isValid() ? m_data.DataPlatnosci : EDatawystaw->date());
    EDataplatnosci_oczekiwana->setDate(m_data.DataOczekiwana.isValid() ? m_data.DataOczekiwana
                                                                       : EDataplatnosci->date());
    ENrdokfin->setText(m_data.NrDokFin);
    EOpis->setText(m_data.Opis);
    CBGrupaRozrach->setCurrentIndex(std::max(0, CBGrupaRozrach->findData(m_data.GrupaWymus)));
    CBRozrachunek->setChecked(m_data.Rozrachunek);
    CBSplitPayment->setChecked(m_data.SplitPayment);
    EKontofk->setText(m_data.KontoFK);
    MUwagi->setPlainText(m_data.Uwagi);
    QStringList state;
    // A new document has no state to tell, so the label stays empty and is hidden below.
    if (!m_data.GUID.isEmpty()) {
        state << (m_data.Zaksiegowana ? u"Dokument zadekretowany."_s : u"Dokument niezadekretowany."_s);
        // The settled amount is mentioned only when it is not zero.
        if (m_data.CRozliczone != Currency())
            state << u"Rozliczono: %1."_s.arg(moneyText(m_data.CRozliczone));
    }
    LStan->setText(state.join(u' '));
    LStan->setVisible(!state.isEmpty());
    // Needed because setting the index above does not fire activated.
    kindChanged();
}

// Brings the visible fields and the amount's caption in line with the selected kind. It changes no
// data, so it can be called repeatedly.
void TERozrachunki::kindChanged()
{
    const int kind = CBRodzaj->currentData().toInt();
    const bool repayment = RODocument::IsRepayment(kind);
    // Relies on the first tab being the page built with a QFormLayout; inserting another tab
    // before it or changing its layout makes this cast invalid.
    auto *form = static_cast<QFormLayout *>(Pages->widget(0)->layout());
    // The settlement group and the settlement mark belong to the repayments.
    CBGrupaRozrach->setVisible(repayment);
    // The form keeps the label as a separate widget, so it is shown and hidden along with its
    // field.
    if (QWidget *label = form->labelForField(CBGrupaRozrach))
        label->setVisible(repayment);
    CBRozrachunek->setVisible(repayment);
    // The caption follows the field the amount is stored in, which depends on the kind and on the
    // document's Kurs; a field name other than the two tested gives the plain "Kwota".
    const QString field = RODocument::AmountField(kind, m_data.Kurs);
    LKwota->setText(field == u"zaplacono"_s ? u"&Zapłacono:"_s
                    : field == u"nettowal"_s ? u"&Kwota w walucie:"_s
                                            : u"&Kwota:"_s);
}

void TERozrachunki::AmountLeft()
{
    Currency amount;
    // Unreadable text leaves the kind alone; takeControls reports it when saving.
    if (!parseMoney(EZaplacono->text(), amount))
        return;
    const int kind = CBRodzaj->currentData().toInt();
    // Gives back the same kind when the sign already fits, and then nothing is touched. A minus
    // typed for RO WN selects RO-WN, and removing it selects RO WN again.
    const int turned = RODocument::KindForAmount(kind, amount);
    if (turned != kind) {
        // The kind of a stored document turns with its sign too.
        CBRodzaj->setCurrentIndex(std::max(0, CBRodzaj->findData(turned)));
        kindChanged();
    }
}

void TERozrachunki::TakeCounterpartyAccount()
{
    const int party = CBKontrahent->currentIndex();
    // Position 0 is the placeholder and -1 means no selection; neither is a party. Testing party
    // first keeps the subtraction from going below zero.
    if (party <= 0 || size_t(party - 1) >= m_parties.size()) {
        ScreenWarning(u"Wybierz najpierw kontrahenta dokumentu."_s);
        return;
    }
    const TROParty &p = m_parties[size_t(party - 1)];
    if (p.KontoFK.isEmpty()) {
        ScreenWarning(u"Kontrahent %1 nie ma konta FK."_s.arg(p.Symbol));
        return;
    }
    // Only the control changes; the account reaches the record when the document is saved.
    EKontofk->setText(p.KontoFK);
}

// Both checks that can fail come before the first write to m_data, so a refusal leaves the record
// as it was. Error is set only when the result is false.
bool TERozrachunki::takeControls(QString &Error)
{
    Currency amount;
    if (!parseMoney(EZaplacono->text(), amount)) {
        Error = u"Niepoprawna kwota: \"%1\"."_s.arg(EZaplacono->text());
        return false;
    }
    const int party = CBKontrahent->currentIndex();
    if (party <= 0 || size_t(party - 1) >= m_parties.size()) {
        Error = u"Wybierz kontrahenta dokumentu."_s;
        return false;
    }
    // F11 can start a save while the amount field still has the focus, before editingFinished has
    // fired. Turning the kind here makes sure that the kind read on the next line fits the sign.
    AmountLeft();
    m_data.Rodzaj = CBRodzaj->currentData().toInt();
    m_data.Kwota = amount;
    // The key and the name come from the same entry, so they cannot drift apart in the record.
    m_data.KontrGUID = m_parties[size_t(party - 1)].GUID;
    m_data.KontrNazwa = m_parties[size_t(party - 1)].Name;
    m_data.DataWystaw = EDatawystaw->date();
    m_data.DataPlatnosci = EDataplatnosci->date();
    m_data.DataOczekiwana = EDataplatnosci_oczekiwana->date();
    m_data.NrDokFin = ENrdokfin->text().trimmed();
    m_data.Opis = EOpis->text();
    m_data.GrupaWymus = CBGrupaRozrach->isVisible() ? CBGrupaRozrach->currentData().toInt() : m_data.GrupaWymus;
    // Kinds other than repayments are always subject to settlement; the box is hidden for them and
    // its state is not read.
    m_data.Rozrachunek = RODocument::IsRepayment(m_data.Rodzaj) ? CBRozrachunek->isChecked() : true;
    m_data.SplitPayment = CBSplitPayment->isChecked();
    m_data.KontoFK = EKontofk->text().trimmed();
    m_data.Uwagi = MUwagi->toPlainText();
    return true;
}

bool TERozrachunki::Save()
{
    QString error;
    if (!m_connection) {
        ScreenError(u"Brak połączenia z bazą danych."_s);
        return false;
    }
    if (!takeControls(error)) {
        ScreenError(error);
        return false;
    }
    try {
        // The returned record replaces m_data, so a new document gets its key here and a second
        // save works on the same document. When the call throws, the assignment does not happen.
        m_data = RODocument::Save(m_connection, m_data);
        // Never set back to false, so a later refusal or Cancel does not hide that something was
        // stored.
        m_saved = true;
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return false;
    }
    // The editor goes on with the document as stored.
    if (std::optional<TRODocumentData> stored = RODocument::Load(m_connection, m_data.GUID))
        m_data = *stored;
    // Also locks the choice of kind as soon as the record has a key.
    showData();
    return true;
}

void TERozrachunki::SelectDocumentsToSettle()
{
    // A refused save has already shown its message, so the settling dialog simply does not open.
    if (!Save())
        return;
    // Settling can change the settled amount kept with the document, so after a positive answer
    // the record is read again and shown.
    if (ShowSettlementDialog(m_data.GUID, this))
        if (std::optional<TRODocumentData> stored = RODocument::Load(m_connection, m_data.GUID)) {
            m_data = *stored;
            showData();
        }
}

bool ExecuteRozrachunkiEditor(QString &Key, int Rodzaj, QWidget *parent)
{
    IConnectSupport *work = ConnectSupport();
    TSQLConnection *connection = work ? work->GetConnection() : nullptr;
    if (!connection) {
        ScreenError(u"Brak połączenia z bazą danych."_s);
        return false;
    }
    // The default for an empty Key; for a stored document it is replaced whole below and Rodzaj
    // has no effect.
    TRODocumentData data = RODocument::New(Rodzaj);
    if (!Key.isEmpty()) {
        std::optional<TRODocumentData> stored = RODocument::Load(connection, Key);
        if (!stored) {
            ScreenWarning(u"Nie ma takiego dokumentu rozrachunkowego albo został usunięty."_s);
            return false;
        }
        data = *stored;
    }
    TERozrachunki editor(connection, data, parent);
    // A user may save through F11 and then press Cancel; the document exists on the server all the
    // same, so this counts as saved.
    const bool saved = editor.exec() == QDialog::Accepted || editor.WasSaved();
    // Key keeps its old value when nothing was saved.
    if (saved)
        Key = editor.Data().GUID;
    return saved;
}
