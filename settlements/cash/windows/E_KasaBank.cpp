/*
 * Edits one cash or bank document, kept in m_line as a copy of the caller's record. showLine puts
 * the record into the controls, takeControls reads them back, and Save checks the record, stores
 * it through the controller and shows the stored result. Printing and settling go through Save
 * first, unless the dialog is view-only, because both work on the document's GUID. The kind the
 * record opens with fixes the side, cash or bank, and the list offers kinds of that side only. The
 * caller takes the result with Line() after the dialog is accepted.
 */
#include "settlements/cash/windows/E_KasaBank.h"

#include "settlements/cash/CashVoucherPrint.h"

#include "settlements/windows/E_Rozliczenie.h"

#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace KasaBankKinds;

// m_wasNew is settled from the incoming record, because m_line takes over the stored record after
// the first save and could no longer tell a new document. Controller may be null: the register,
// party and category lists then stay empty and Save refuses.
TEKasaBank::TEKasaBank(TINgPoCOMKasaBank *Controller, const TKasaBankLine &Line, QWidget *parent)
    : QDialog(parent), m_controller(Controller), m_line(Line), m_wasNew(Line.GUID.isEmpty())
{
    setObjectName(u"EKasaBank"_s);
    const bool cash = IsCash(m_line.Rodzaj);
    setWindowTitle(cash ? CashCaption : BankCaption);
    // The document on the first page, its remarks and categories on the second.
    auto *pages = new QTabWidget(this);
    pages->setObjectName(u"PageControl"_s);
    auto *main = new QWidget(pages);
    auto *notes = new QWidget(pages);
    pages->addTab(main, u" &1 Dokument "_s);
    pages->addTab(notes, u" &2 Uwagi "_s);
    auto *form = new QFormLayout(main);
    m_form = form;
    auto *notesBox = new QVBoxLayout(notes);
    auto *notesForm = new QFormLayout;
    notesBox->addLayout(notesForm);
    notesBox->addStretch(1);
    LRegister = new QLabel(this);
    LRegister->setObjectName(u"KasaBankStr"_s);
    form->addRow(cash ? u"Kasa:"_s : u"Bank:"_s, LRegister);
    CBRodzaj = new QComboBox(this);
    CBRodzaj->setObjectName(u"CBRodzaj"_s);
    form->addRow(u"&Rodzaj:"_s, CBRodzaj);
    EDataWystaw = new QDateEdit(this);
    EDataWystaw->setObjectName(u"datawystaw"_s);
    EDataWystaw->setCalendarPopup(true);
    EDataWystaw->setDisplayFormat(u"yyyy-MM-dd"_s);
    form->addRow(cash ? u"&Data wystawienia"_s : u"&Data wyciągu"_s, EDataWystaw);
    LNrDokKas = new QLabel(this);
    LNrDokKas->setObjectName(u"nrdokkas"_s);
    if (cash)
        form->addRow(u"&Numer dokumentu"_s, LNrDokKas);
    else
        LNrDokKas->hide();
    ENrRaportu = new QLineEdit(this);
    ENrRaportu->setObjectName(u"nrraportu"_s);
    LNumberCaption = new QLabel(cash ? u"Nr Raportu"_s : u"Nr Wyciągu"_s, this);
    LNumberCaption->setBuddy(ENrRaportu);
    form->addRow(LNumberCaption, ENrRaportu);
    EPozycja = new QSpinBox(this);
    EPozycja->setObjectName(u"pozycjawyciagu"_s);
    // The special text stands for the minimum, so a box showing it holds 0, and 0 is what
    // takeControls stores.
    EPozycja->setRange(0, 99999);
    EPozycja->setSpecialValueText(u"(następna)"_s);
    form->addRow(u"Pozycja wyciagu:"_s, EPozycja);
    CBKontrahent = new QComboBox(this);
    CBKontrahent->setObjectName(u"kontrGUID"_s);
    form->addRow(u"&Kontrahent:"_s, CBKontrahent);
    EKwota = new QLineEdit(this);
    EKwota->setObjectName(u"Kwota"_s);
    form->addRow(u"&Kwota"_s, EKwota);
    EOpis = new QLineEdit(this);
    EOpis->setObjectName(u"opis"_s);
    EOpis->setMaxLength(250);
    form->addRow(u"&Opis"_s, EOpis);
    EKontoFK = new QLineEdit(this);
    EKontoFK->setObjectName(u"kontofk"_s);
    EKontoFK->setMaxLength(50);
    form->addRow(u"K&onto FK"_s, EKontoFK);
    EKontoFK2 = new QLineEdit(this);
    EKontoFK2->setObjectName(u"kontofk2"_s);
    EKontoFK2->setMaxLength(30);
    form->addRow(u"Konto FK 5*"_s, EKontoFK2);
    CBRozrachunek = new QCheckBox(u"Dokument podlega rozliczeniom"_s, this);
    CBRozrachunek->setObjectName(u"rozrachunek"_s);
    form->addRow(QString(), CBRozrachunek);
    // A register in another currency: the line may stay out of the FIFO's
    // exchange differences.
    CBBlokadaFifo = new QCheckBox(u"Nie naliczaj RK fifo"_s, this);
    CBBlokadaFifo->setObjectName(u"blokada_fifo"_s);
    form->addRow(QString(), CBBlokadaFifo);
    MUwagi = new QPlainTextEdit(this);
    MUwagi->setObjectName(u"uwagi"_s);
    MUwagi->setTabChangesFocus(true);
    MUwagi->setMaximumHeight(fontMetrics().lineSpacing() * 6);
    notesForm->addRow(u"Uwagi..."_s, MUwagi);
    // The columns are read once, for the document's date, or for today when it has none (0).
    // Changing the date in the editor does not read them again.
    if (m_controller)
        m_categories = m_controller->CategoryColumns(m_line.DataWystaw == 0 ? QDate::currentDate()
                                                                              : DateTimeToQDate(m_line.DataWystaw));
    // Each box starts with an empty entry of key 0, so a count of 1 means there is nothing to
    // choose and the box is hidden with its label. With two columns that have values, boxes 0 and
    // 1 show and boxes 2 to 4 stay hidden.
    for (int i = 0; i < 5; ++i) {
        CBKatCol[i] = new QComboBox(this);
        CBKatCol[i]->setObjectName(u"KatCol%1"_s.arg(i));
        CBKatCol[i]->addItem(QString(), 0);
        if (size_t(i) < m_categories.size())
            for (const auto &[key, text] : m_categories[size_t(i)].Values)
                CBKatCol[i]->addItem(text, key);
        const QString name = size_t(i) < m_categories.size() ? m_categories[size_t(i)].Name : QString();
        notesForm->addRow(name + u':', CBKatCol[i]);
        const bool used = CBKatCol[i]->count() > 1;
        CBKatCol[i]->setVisible(used);
        if (QWidget *label = notesForm->labelForField(CBKatCol[i]))
            label->setVisible(used);
    }
    // Has to be read before showLine at the end of the constructor, since kindChanged uses it to
    // show or hide the second account.
    if (IRegKelt *reg = RegKelt())
        SecondAccount = reg->ReadBool(u"Drugie_konto_w_KW"_s, false);

    auto *buttons = new QDialogButtonBox(this);
    auto *settle = buttons->addButton(u"Selekcja dokumentów do rozliczeń"_s, QDialogButtonBox::ActionRole);
    settle->setObjectName(u"ActionSelekcja"_s);
    // The voucher of a KP or KW, the document saved first.
    auto *print = buttons->addButton(u"&Drukuj KP/KW"_s, QDialogButtonBox::ActionRole);
    print->setObjectName(u"ActionDrukuj"_s);
    connect(print, &QPushButton::clicked, this, &TEKasaBank::PrintVoucher);
    print->setEnabled(CashVoucherPrint::HasVoucher(m_line.Rodzaj));
    // This signal also fires when code changes the kind, unlike activated, so the button stays
    // right after showLine as well.
    connect(CBRodzaj, &QComboBox::currentIndexChanged, print,
            [this, print] { print->setEnabled(CashVoucherPrint::HasVoucher(CBRodzaj->currentData().toInt())); });
    auto *save = buttons->addButton(u"Zapisz"_s, QDialogButtonBox::AcceptRole);
    save->setDefault(true);
    m_save = save;
    buttons->addButton(u"&Anuluj"_s, QDialogButtonBox::RejectRole);
    // The action belongs to the dialog itself, so F11 works wherever the focus is; it leads to the
    // same method as the button.
    auto *settleAction = new QAction(u"Selekcja dokumentów do rozliczeń"_s, this);
    settleAction->setShortcut(QKeySequence(Qt::Key_F11));
    addAction(settleAction);
    connect(settleAction, &QAction::triggered, this, &TEKasaBank::SelectDocumentsToSettle);
    connect(settle, &QPushButton::clicked, this, &TEKasaBank::SelectDocumentsToSettle);
    // A refused save leaves the dialog open with the user's entries. The dialog object outlives
    // accept(), so printing after it is possible. A new KP already printed with the print button
    // has m_printed set and is not printed a second time here.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (!Save())
            return;
        accept();
        // A new KP or KW: its voucher as the firm's settings want it.
        if (m_wasNew && !m_printed)
            CashVoucherPrint::PrintAfterSave(m_line.GUID, m_line.Rodzaj);
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(buttons);

    // The FK account proposes the settlement mark by its prefix.
    connect(EKontoFK, &QLineEdit::textEdited, this, [this](const QString &account) {
        // With settings present, their text replaces the default list: "2\n234\n3\n" splits into
        // 2, 234 and 3, and the empty piece after the last line break is dropped.
        QStringList prefixes = TKasaBankRules::DefaultPrefixes;
        if (IRegKelt *reg = RegKelt())
            prefixes = reg->ReadString(u"KasaBankKontaDomyslnieRozrach"_s, u"2\n234\n3\n"_s, u"FK"_s)
                           .split(u'\n', Qt::SkipEmptyParts);
        // Runs at each typed change of the account, so it also overrides a mark the user set by
        // hand before.
        CBRozrachunek->setChecked(TKasaBankRules::RozrachunekByAccount(account, prefixes));
    });
    connect(CBRodzaj, &QComboBox::activated, this, [this] { kindChanged(); });
    // Entry 0 is "(brak)", so the party at position i of m_parties sits at entry i + 1: choosing
    // entry 3 means m_parties[2]. takeControls uses the same shift, so the list and the vector
    // must keep one order.
    connect(CBKontrahent, &QComboBox::activated, this, [this](int index) {
        // A saved line that settles documents loses its settlement with its payer.
        if (m_controller && !m_line.GUID.isEmpty() && CBKontrahent->itemData(index).toString() != m_line.KontrGUID)
            if (const QString warning = m_controller->PlatnikChanged(m_line.GUID); !warning.isEmpty())
                ScreenMessage(warning);
        // The counterparty's account stands in for an empty one.
        if (index > 0 && size_t(index - 1) < m_parties.size() && EKontoFK->text().isEmpty() &&
            !m_parties[size_t(index - 1)].KontoFK.isEmpty()) {
            EKontoFK->setText(m_parties[size_t(index - 1)].KontoFK);
            // setText does not raise textEdited, so it is raised by hand; without it the account
            // filled in here would not propose the settlement mark.
            emit EKontoFK->textEdited(EKontoFK->text());
        }
    });
    // The parties and the kinds must be in their lists before showLine, which finds the record's
    // entries by their data.
    m_parties = m_controller ? m_controller->Counterparties() : std::vector<TPartyItem>{};
    CBKontrahent->addItem(u"(brak)"_s);
    for (const TPartyItem &p : m_parties)
        CBKontrahent->addItem(p.Symbol + u" - "_s + p.Name, p.GUID);
    fillKinds();
    showLine();
}

// The kind's number travels as item data and is read back with currentData, so the texts may
// change freely. The order matters in one way: the first entry is what showLine falls back to.
void TEKasaBank::fillKinds()
{
    const bool cash = IsCash(m_line.Rodzaj);
    static const std::pair<int, const char *> cashKinds[] = {
        {KP, "KP - Kasa przyjmie"}, {KW, "KW - Kasa wyda"}, {KSBO, "BO - Bilans otwarcia kasy"}};
    static const std::pair<int, const char *> bankKinds[] = {{BNWN, "WN - Wpływ na rachunek"},
                                                             {BNMA, "MA - Wypływ z rachunku"},
                                                             {BNBO, "BO - Bilans otwarcia rachunku"},
                                                             {BNBM, "BM - Bilans otwarcia MA"}};
    // Generic because the two arrays differ in length, and so in type.
    const auto add = [this](const auto &list) {
        for (const auto &[kind, name] : list)
            CBRodzaj->addItem(QString::fromUtf8(name), kind);
    };
    if (cash)
        add(cashKinds);
    else
        add(bankKinds);
}

// Runs at the end of the constructor and again after each successful save, so it has to give the
// same result however often it is called.
void TEKasaBank::showLine()
{
    const bool cash = IsCash(m_line.Rodzaj);
    QString name;
    if (m_controller)
        for (const TRegisterItem &r : m_controller->Registers())
            if (r.Idn == m_line.NrKasy)
                name = r.Name;
    LRegister->setText(name.isEmpty() ? QString::number(m_line.NrKasy) : name);
    // findData gives -1 for a value not in the list, and max(0, -1) selects entry 0: the first
    // kind here, "(brak)" for the counterparty below.
    CBRodzaj->setCurrentIndex(std::max(0, CBRodzaj->findData(m_line.Rodzaj)));
    EDataWystaw->setDate(m_line.DataWystaw == 0 ? QDate::currentDate() : DateTimeToQDate(m_line.DataWystaw));
    LNrDokKas->setText(m_line.NrDokKas.isEmpty() ? u"(nadaje serwer przy zapisie)"_s : m_line.NrDokKas);
    QString report = m_line.NrRaportu;
    // The current report is only displayed for a cash line without one. takeControls does not copy
    // it into m_line, so the stored number stays empty until the save.
    if (cash && report.isEmpty() && m_controller)
        report = m_controller->CurrentReport(m_line.NrKasy);
    ENrRaportu->setText(report);
    ENrRaportu->setPlaceholderText(cash ? u"(bieżący raport kasy)"_s : QString());
    // A cash document belongs to its desk's current report (the server's).
    ENrRaportu->setReadOnly(cash);
    EPozycja->setValue(m_line.PozycjaWyciagu);
    EPozycja->setVisible(!cash);
    if (QWidget *label = m_form->labelForField(EPozycja))
        label->setVisible(!cash);
    // The kind carries the direction, so the sign is hidden: a stored -150.00 shows as 150.00. An
    // opening balance has no such direction and keeps its sign.
    const Currency amount = IsOpeningBalance(m_line.Rodzaj) ? m_line.Zaplacono
                                                            : (m_line.Zaplacono < Currency() ? -m_line.Zaplacono
                                                                                             : m_line.Zaplacono);
    EKwota->setText(MoneyText(amount));
    CBKontrahent->setCurrentIndex(std::max(0, CBKontrahent->findData(m_line.KontrGUID)));
    EOpis->setText(m_line.Opis);
    EKontoFK->setText(m_line.KontoFK);
    EKontoFK2->setText(m_line.KontoFK2);
    for (int i = 0; i < 5; ++i) {
        // A stored 7 that the list lacks becomes an entry "7" with key 7, so takeControls reads
        // the same 7 back instead of losing it.
        int at = CBKatCol[i]->findData(m_line.KatCol[i]);
        // A stored value no longer offered is shown by its key.
        if (at < 0) {
            CBKatCol[i]->addItem(QString::number(m_line.KatCol[i]), m_line.KatCol[i]);
            at = CBKatCol[i]->count() - 1;
        }
        CBKatCol[i]->setCurrentIndex(at);
    }
    CBRozrachunek->setChecked(m_line.Rozrachunek);
    CBBlokadaFifo->setChecked(m_line.BlokadaFifo);
    // Stays 0 when there is no controller or no register matches, and the box is then hidden; its
    // mark is still read on saving.
    int currency = 0;
    if (m_controller)
        for (const TRegisterItem &r : m_controller->Registers())
            if (r.Idn == m_line.NrKasy)
                currency = r.Waluta;
    CBBlokadaFifo->setVisible(currency != 0);
    MUwagi->setPlainText(m_line.Uwagi);
    // Called directly because setting the index from code does not raise activated, the signal
    // that runs it for the user's choice.
    kindChanged();
}

// Changes visibility only: what the hidden controls hold is left in place, and takeControls
// decides what of it counts. The label checks are needed because labelForField gives null for a
// bank document's LNrDokKas, which was never added to the form.
void TEKasaBank::kindChanged()
{
    // An opening balance names no counterparty and settles nothing.
    const bool opening = IsOpeningBalance(CBRodzaj->currentData().toInt());
    QFormLayout *form = m_form;
    for (QWidget *w : {static_cast<QWidget *>(CBKontrahent), static_cast<QWidget *>(CBRozrachunek)}) {
        w->setVisible(!opening);
        if (QWidget *label = form->labelForField(w))
            label->setVisible(!opening);
    }
    if (QWidget *label = form->labelForField(LNrDokKas))
        label->setVisible(!opening);
    LNrDokKas->setVisible(IsCash(m_line.Rodzaj) && !opening);
    // The second account belongs to a payment (KW, bank MA).
    const int kind = CBRodzaj->currentData().toInt();
    // With SecondAccount on, KW shows the field and KP hides it; with it off, the field is hidden
    // for both.
    const bool second = SecondAccount && (kind == KW || kind == BNMA);
    EKontoFK2->setVisible(second);
    if (QWidget *label = form->labelForField(EKontoFK2))
        label->setVisible(second);
}

// Works on the child widgets that exist, so it is called after the constructor. Text fields become
// read-only and can still be selected and copied, while the lists, marks, number and date are
// disabled. The print button stays usable.
void TEKasaBank::SetViewOnly()
{
    m_viewOnly = true;
    setWindowTitle(windowTitle() + u" (tylko do odczytu: dokument zadekretowany)"_s);
    for (QWidget *w : findChildren<QWidget *>()) {
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->setReadOnly(true);
        else if (auto *text = qobject_cast<QPlainTextEdit *>(w))
            text->setReadOnly(true);
        else if (qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QSpinBox *>(w) ||
                 qobject_cast<QDateEdit *>(w))
            w->setEnabled(false);
    }
    if (m_save)
        m_save->hide();
    // The button is found by its caption, so a new caption in the constructor has to be repeated
    // here.
    for (QPushButton *b : findChildren<QPushButton *>())
        if (b->text() == u"&Anuluj"_s)
            b->setText(u"&Zamknij"_s);
    // Hiding the button does not stop F11, which is why SelectDocumentsToSettle tests m_viewOnly
    // itself.
    for (QPushButton *b : findChildren<QPushButton *>())
        if (b->objectName() == u"ActionSelekcja"_s)
            b->hide();
}

// The amount is parsed before m_line is touched, so a bad one leaves the record as it was. That is
// the only failure, and Error is filled only then.
bool TEKasaBank::takeControls(QString &Error)
{
    Currency amount;
    if (!ParseMoney(EKwota->text(), amount)) {
        Error = u"Niepoprawna kwota: \"%1\"."_s.arg(EKwota->text());
        return false;
    }
    m_line.Rodzaj = CBRodzaj->currentData().toInt();
    // The chosen kind decides the direction and a typed sign is dropped: -50 with KW reaches SetMa
    // as 50. An opening balance takes -50 as typed.
    if (IsOpeningBalance(m_line.Rodzaj))
        m_line.Zaplacono = amount;
    else if (m_line.Rodzaj == KW || m_line.Rodzaj == BNMA)
        TKasaBankRules::SetMa(m_line, amount < Currency() ? -amount : amount);
    else
        TKasaBankRules::SetWn(m_line, amount < Currency() ? -amount : amount);
    // Set again after SetMa or SetWn, so the user's choice stands whatever they do to the record's
    // kind.
    m_line.Rodzaj = CBRodzaj->currentData().toInt();
    m_line.DataWystaw = QDateToDateTime(EDataWystaw->date());
    if (!IsCash(m_line.Rodzaj))
        m_line.NrRaportu = ENrRaportu->text().trimmed();
    m_line.PozycjaWyciagu = EPozycja->value();
    const int party = CBKontrahent->currentIndex();
    // GUID, symbol and name are set or cleared together, so they never describe different parties.
    // An opening balance clears them even if the hidden list still has a party selected.
    if (party > 0 && size_t(party - 1) < m_parties.size() && !IsOpeningBalance(m_line.Rodzaj)) {
        const TPartyItem &p = m_parties[size_t(party - 1)];
        m_line.KontrGUID = p.GUID;
        m_line.KontrSymbol = p.Symbol;
        m_line.KontrNazwa = p.Name;
    } else {
        m_line.KontrGUID.clear();
        m_line.KontrSymbol.clear();
        m_line.KontrNazwa.clear();
    }
    m_line.Opis = EOpis->text();
    m_line.KontoFK = EKontoFK->text().trimmed();
    const int kind = m_line.Rodzaj;
    // While the field does not apply, the record keeps the second account it had, and the text of
    // the hidden box is ignored.
    m_line.KontoFK2 = SecondAccount && (kind == KW || kind == BNMA) ? EKontoFK2->text().trimmed() : m_line.KontoFK2;
    for (int i = 0; i < 5; ++i)
        m_line.KatCol[i] = CBKatCol[i]->currentData().toInt();
    m_line.BlokadaFifo = CBBlokadaFifo->isChecked();
    // A document without a counterparty settles nothing.
    m_line.Rozrachunek = CBRozrachunek->isChecked() && !m_line.KontrGUID.isEmpty();
    m_line.Uwagi = MUwagi->toPlainText();
    // Comes last because it needs the record with all the values from the controls already in it.
    TKasaBankRules::CompleteRecord(m_line);
    return true;
}

// True means the controller has stored the document and m_line holds the result. After a failure
// past takeControls, m_line already carries the new entries though nothing was stored by this
// call.
bool TEKasaBank::Save()
{
    if (m_viewOnly)
        return false;
    QString error;
    // Without a controller takeControls is not reached and error stays empty, which tells the
    // missing connection apart from a bad amount.
    if (!m_controller || !takeControls(error)) {
        ScreenError(error.isEmpty() ? u"Brak połączenia z bazą danych."_s : error);
        return false;
    }
    const bool cash = IsCash(m_line.Rodzaj);
    // Only a message: a cash document for zero is still saved.
    if (cash && m_line.Zaplacono == Currency())
        ScreenMessage(TKasaBankRules::ZeroCashAmount);
    IRegKelt *reg = RegKelt();
    // Checked only when the setting is on, and not for opening balances. With a balance of 100.00,
    // a Zaplacono of -150.00 gives -50.00 and is refused, while -100.00 gives exactly 0 and
    // passes.
    if (cash && !IsOpeningBalance(m_line.Rodzaj) && reg && reg->ReadBool(u"kontrola_salda_kasy"_s, false)) {
        const QString report = m_line.NrRaportu.isEmpty() ? m_controller->CurrentReport(m_line.NrKasy) : m_line.NrRaportu;
        const Currency balance =
            m_controller->GetReportBalance(report, m_line.NrKasy, DateTimeToQDate(m_line.DataWystaw), m_line.Idn);
        if (m_line.Zaplacono + balance < Currency()) {
            ScreenError(TKasaBankRules::NegativeCashBalance);
            return false;
        }
    }
    // The controller saves a list, here of one line; partners is keyed by the position in that
    // list, so 0 is this document. Partners are passed only while the line has no GUID, that is,
    // before it is first stored.
    std::vector<TKasaBankLine> lines{m_line};
    std::map<size_t, QStringList> partners;
    if (!Partners.isEmpty() && m_line.GUID.isEmpty())
        partners[0] = Partners;
    // The answer is the refusal's text, and an empty one means the save went through.
    if (const QString refusal = m_controller->Save(lines, partners); !refusal.isEmpty()) {
        ScreenError(refusal);
        return false;
    }
    Partners.clear();
    // Takes back the line as the controller left it; printing and settling read the GUID from here
    // right after Save.
    m_line = lines.front();
    showLine();
    return true;
}

// The kind is tested on the list, not on m_line, which may hold the earlier kind until Save takes
// the controls.
void TEKasaBank::PrintVoucher()
{
    if (!CashVoucherPrint::HasVoucher(CBRodzaj->currentData().toInt())) {
        ScreenMessage(CashVoucherPrint::NotAVoucher);
        return;
    }
    // A document opened to be read prints as it is stored.
    if (!m_viewOnly && !Save())
        return;
    // Marked only when Print reports success, so after a failed attempt a new document still gets
    // its voucher step on closing.
    if (CashVoucherPrint::Print(m_line.GUID, m_line.Rodzaj, pmPrint))
        m_printed = true;
}

// Settlement needs a stored document with a counterparty, so the checks run first, then the save,
// then the dialog. An opening balance is passed over without a message.
void TEKasaBank::SelectDocumentsToSettle()
{
    if (m_viewOnly)
        return;
    if (IsOpeningBalance(CBRodzaj->currentData().toInt()))
        return;
    if (CBKontrahent->currentIndex() <= 0) {
        ScreenMessage(u"Wybierz kontrahenta dokumentu: rozliczenia łączą dokumenty jednego płatnika."_s);
        return;
    }
    // Ticked before Save so that the stored document is marked for settlement; the counterparty
    // check above keeps takeControls from dropping the mark.
    CBRozrachunek->setChecked(true);
    if (!Save())
        return;
    ShowSettlementDialog(m_line.GUID, this);
    TKasaBankLine stored;
    // The settlement dialog works by GUID and not on m_line, so the record is read again; if that
    // fails, the saved one is kept. The controller needs no null test here, since Save fails
    // without it.
    if (m_controller->Load(m_line.GUID, stored))
        m_line = stored;
}

// Line changes only when the dialog is accepted. With ViewOnly the answer is false, because the
// dialog accepts only after a successful Save, and Save refuses in that mode.
bool EditKasaBankLine(TINgPoCOMKasaBank *Controller, TKasaBankLine &Line, QWidget *parent, bool ViewOnly)
{
    TEKasaBank editor(Controller, Line, parent);
    if (ViewOnly)
        editor.SetViewOnly();
    if (editor.exec() != QDialog::Accepted)
        return false;
    Line = editor.Line();
    return true;
}
