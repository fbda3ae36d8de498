/*
 * Runs a two-page dialog that finds a sale by the typed IDN and then creates a cash receipt for a
 * chosen amount. GoToPanelKwota loads the sale into m_doc, which showDocument displays and DoKP
 * later reads for the GUID and the remaining amount. The receipt itself is made by the function
 * TKPForSale::CreateReceipt() supplies. After a success the dialog goes back to the first page,
 * ready for another IDN.
 */
#include "settlements/windows/cashreceipt/E_MakeKPDoOperIdn.h"

#include "connection/ConnectSupport.h"
#include "core/FormatFloat.h"
#include "services/ScreenApplication.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QString money(Currency c) { return CurrToStrF(c, ffNumber, 2); }

}   // namespace

TEMakeKPDoOperIdn::TEMakeKPDoOperIdn(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"EMakeKPDoOperIdn"_s);
    setWindowTitle(Caption);
    auto *layout = new QVBoxLayout(this);
    Panels = new QStackedWidget(this);

    auto *idnPanel = new QWidget(Panels);
    auto *idnRow = new QHBoxLayout(idnPanel);
    auto *idnLabel = new QLabel(u"Podaj IDN operacji:"_s, idnPanel);
    EIdn = new QLineEdit(u"0"_s, idnPanel);
    EIdn->setObjectName(u"EIdn"_s);
    idnLabel->setBuddy(EIdn);
    ButtonSzukaj = new QPushButton(u"Szukaj..."_s, idnPanel);
    ButtonSzukaj->setObjectName(u"ActionGoToPanelKwota"_s);
    idnRow->addWidget(idnLabel);
    idnRow->addWidget(EIdn, 1);
    idnRow->addWidget(ButtonSzukaj);
    // Page numbers follow the order of adding: this page is 0 and the amount page is 1, the
    // indexes GoToPanelIdn and GoToPanelKwota switch to.
    Panels->addWidget(idnPanel);

    auto *amountPanel = new QWidget(Panels);
    auto *amountLayout = new QVBoxLayout(amountPanel);
    amountLayout->setContentsMargins(0, 0, 0, 0);
    auto *amountRow = new QHBoxLayout();
    auto *amountLabel = new QLabel(u"Podaj kwotę do rozliczenia:"_s, amountPanel);
    EKwota = new QLineEdit(amountPanel);
    EKwota->setObjectName(u"EKwota"_s);
    amountLabel->setBuddy(EKwota);
    ButtonTworz = new QPushButton(u"Twórz KP..."_s, amountPanel);
    ButtonTworz->setObjectName(u"ActionDoKP"_s);
    ButtonWroc = new QPushButton(u"&Wróć..."_s, amountPanel);
    ButtonWroc->setObjectName(u"ActionGoToPanelIdn"_s);
    amountRow->addWidget(amountLabel);
    amountRow->addWidget(EKwota, 1);
    amountRow->addWidget(ButtonTworz);
    amountRow->addWidget(ButtonWroc);
    amountLayout->addLayout(amountRow);
    CBNiePokazuj = new QCheckBox(u"Nie pokazuj okna rozliczeń KP"_s, amountPanel);
    CBNiePokazuj->setObjectName(u"CBNiePokazuj"_s);
    amountLayout->addWidget(CBNiePokazuj);
    Panels->addWidget(amountPanel);
    layout->addWidget(Panels);

    auto *limits = new QGroupBox(u"Rozliczenia kontrahenta: "_s, this);
    auto *limitsForm = new QFormLayout(limits);
    LFaktoring = new QLabel(limits);
    LKredyt = new QLabel(limits);
    LDni = new QLabel(limits);
    limitsForm->addRow(u"Pozostalo faktoring:"_s, LFaktoring);
    limitsForm->addRow(u"Pozostalo kredyt:"_s, LKredyt);
    limitsForm->addRow(u"Dni:"_s, LDni);
    // The loop variable is a reference to the pointer, so each new label is stored in LWarning
    // itself for showDocument to fill.
    for (QLabel *&w : LWarning) {
        w = new QLabel(limits);
        w->setWordWrap(true);
        w->setStyleSheet(u"color: #b00000"_s);
        limitsForm->addRow(w);
    }
    layout->addWidget(limits);

    auto *info = new QGroupBox(u"Informacje dotyczące operacji sprzedaży "_s, this);
    auto *infoLayout = new QVBoxLayout(info);
    LDokument = new QLabel(info);
    LKontrahent = new QLabel(info);
    for (QLabel *l : {LDokument, LKontrahent}) {
        l->setWordWrap(true);
        // Plain text keeps characters such as "<" in a document's or counterparty's caption from
        // being read as markup.
        l->setTextFormat(Qt::PlainText);
        infoLayout->addWidget(l);
    }
    layout->addWidget(info);

    auto *close = new QPushButton(u"Zamknij"_s, this);
    close->setAutoDefault(false);
    auto *closeRow = new QHBoxLayout();
    closeRow->addStretch();
    closeRow->addWidget(close);
    layout->addLayout(closeRow);
    layout->addStretch();

    connect(ButtonSzukaj, &QPushButton::clicked, this, [this] { GoToPanelKwota(); });
    connect(EIdn, &QLineEdit::returnPressed, this, [this] { GoToPanelKwota(); });
    connect(ButtonTworz, &QPushButton::clicked, this, [this] { DoKP(); });
    connect(EKwota, &QLineEdit::returnPressed, this, [this] { DoKP(); });
    connect(ButtonWroc, &QPushButton::clicked, this, &TEMakeKPDoOperIdn::GoToPanelIdn);
    // The shortcut belongs to the dialog, so it works from both pages; on the first one it just
    // selects the IDN again.
    auto *back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Backspace), this);
    connect(back, &QShortcut::activated, this, &TEMakeKPDoOperIdn::GoToPanelIdn);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would then
    // also click one. Enter is already handled by returnPressed above, so the step could run
    // twice.
    for (QPushButton *b : {ButtonSzukaj, ButtonTworz, ButtonWroc})
        b->setAutoDefault(false);
    resize(560, 380);
    GoToPanelIdn();
}

// Blanks every label when m_doc holds no found sale, so details of an earlier one do not linger.
void TEMakeKPDoOperIdn::showDocument()
{
    const bool shown = m_doc.Found;
    LFaktoring->setText(shown ? money(m_doc.Limits.PozostaloFaktoring) : QString());
    LKredyt->setText(shown ? money(m_doc.Limits.PozostaloKredyt) : QString());
    LDni->setText(shown ? QString::number(m_doc.Limits.Dni) : QString());
    // Labels without a matching warning are cleared: with one warning, LWarning[0] shows it and
    // the other two become empty.
    for (int i = 0; i < 3; ++i)
        LWarning[i]->setText(shown && i < m_doc.Warnings.size() ? m_doc.Warnings[i] : QString());
    LDokument->setText(shown ? m_doc.DocCaption : QString());
    LKontrahent->setText(shown ? m_doc.KontrCaption : QString());
}

// Returns true only when the amount page is shown; a missing connection, a failed search or a
// refusal leaves the current page in place.
bool TEMakeKPDoOperIdn::GoToPanelKwota()
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        return false;
    try {
        // If Find throws, the assignment does not take place, so m_doc and the labels keep their
        // earlier contents.
        m_doc = TKPForSale::Find(work->GetConnection(), EIdn->text());
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return false;
    }
    // Shown before the refusal is tested, so a sale that was found but refused still displays its
    // details beside the warning.
    showDocument();
    if (!m_doc.Refusal.isEmpty()) {
        ScreenWarning(m_doc.Refusal);
        EIdn->setFocus();
        EIdn->selectAll();
        return false;
    }
    // Proposes the whole remainder in the form DoKP parses, with a decimal comma and no grouping:
    // 1234.5 becomes "1234,50".
    EKwota->setText(QString::number(m_doc.Remaining.ToDouble(), 'f', 2).replace(u'.', u','));
    Panels->setCurrentIndex(1);
    EKwota->setFocus();
    EKwota->selectAll();
    return true;
}

// Returns true only when the receipt was made; otherwise the amount page stays open with the typed
// text, so the user can correct it or try again.
bool TEMakeKPDoOperIdn::DoKP()
{
    Currency amount;
    // Either decimal sign is accepted, because a dot is turned into a comma first: " 12.50 " is
    // parsed as "12,50".
    if (!Currency::TryParse(EKwota->text().trimmed().replace(u'.', u','), u',', amount)) {
        ScreenError(u"„%1” nie jest poprawną kwotą."_s.arg(EKwota->text()));
        return false;
    }
    // The creating function may be unset, and calling an empty one would throw, hence the test
    // before use.
    const TKPForSale::TCreateReceipt &create = TKPForSale::CreateReceipt();
    if (!create) {
        ScreenWarning(TKPForSale::NoCashModuleText);
        return false;
    }
    // A partial payment opens the cash editor whatever the tick says.
    const bool saveAtOnce = CBNiePokazuj->isChecked() && amount == m_doc.Remaining;
    // With 100,00 remaining and the box ticked, 100,00 asks for saving at once, while 40,00 passes
    // false.
    const bool made = create(m_doc.GUID, amount, saveAtOnce);
    if (made)
        GoToPanelIdn();
    return made;
}

// Changes only the page and the focus: m_doc and the labels stay, so the last sale remains visible
// until the next search. Selecting the text lets a new IDN overwrite the old one.
void TEMakeKPDoOperIdn::GoToPanelIdn()
{
    Panels->setCurrentIndex(0);
    EIdn->setFocus();
    EIdn->selectAll();
}

void ExecuteMakeKPDoOperIdn(QWidget *parent)
{
    TEMakeKPDoOperIdn dialog(parent);
    // Modal, so the dialog on the stack lives until it is closed. The result is not needed, since
    // receipts are created while it is open.
    dialog.exec();
}
