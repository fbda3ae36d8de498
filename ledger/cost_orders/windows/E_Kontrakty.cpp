/*
 * Builds the contract dialog over a private copy of the record it is given. The counterparty's key
 * goes into that copy as soon as it is chosen or cleared, while the text fields and the country
 * stay in their widgets until Record() gathers them. The contract window sets ChooseKontrahent
 * after construction and takes Record() only when the dialog was accepted, so a cancel leaves its
 * own record unchanged.
 */
#include "ledger/cost_orders/windows/E_Kontrakty.h"

#include "ledger/cost_orders/CostOrders.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TEKontrakty::TEKontrakty(const TZlecRecord &Record, TSQLConnection *Connection, QWidget *parent)
    : QDialog(parent), m_rec(Record), m_conn(Connection)
{
    setObjectName(u"EKontrakty"_s);
    setWindowTitle(Caption);
    auto *layout = new QVBoxLayout(this);
    auto *box = new QGroupBox(u"Kontrakty  "_s);
    auto *form = new QFormLayout(box);
    ENumer = new QLineEdit(m_rec.Text(u"nr_zlecenia"_s));
    ENumer->setObjectName(u"nr_zlecenia"_s);
    ENumer->setMaxLength(50);
    EOpis = new QLineEdit(m_rec.Text(u"opis"_s));
    EOpis->setObjectName(u"opis"_s);
    EOpis->setMaxLength(250);
    EUwagi = new QPlainTextEdit(m_rec.Text(u"uwagi"_s));
    EUwagi->setObjectName(u"uwagi"_s);
    CBKraj = new QComboBox;
    CBKraj->setObjectName(u"kraj"_s);
    CBKraj->addItem(u"(brak)"_s, QString());
    if (m_conn)
        for (const auto &[code, name] : TCostOrders::Countries(m_conn))
            CBKraj->addItem(name, code);
    // findData gives -1 for a code the list lacks; qMax turns that into 0, the "(brak)" entry with
    // an empty code.
    CBKraj->setCurrentIndex(qMax(0, CBKraj->findData(m_rec.Text(u"kraj"_s))));
    form->addRow(u"Numer kontraktu :"_s, ENumer);
    form->addRow(u"Opis kontraktu :"_s, EOpis);
    form->addRow(u"Uwagi :"_s, EUwagi);
    form->addRow(u"Kraj :"_s, CBKraj);
    layout->addWidget(box);

    auto *partyBox = new QGroupBox(u"Kontrahent   "_s);
    auto *h = new QHBoxLayout(partyBox);
    EKontrahent = new QLineEdit(m_conn ? TCostOrders::CounterpartyName(m_conn, m_rec.Text(u"kontrguid"_s)) : QString());
    EKontrahent->setObjectName(u"Kontrahent_Nazwa"_s);
    EKontrahent->setReadOnly(true);
    auto *choose = new QPushButton(u"Przypisz kontrahenta z listy"_s);
    auto *clear = new QPushButton(u"Usuń"_s);
    h->addWidget(EKontrahent, 1);
    h->addWidget(choose);
    h->addWidget(clear);
    layout->addWidget(partyBox);
    // Until a caller puts its own choice here, the button changes nothing. An empty std::function
    // would throw when called.
    ChooseKontrahent = [](QString &) { return false; };
    connect(choose, &QPushButton::clicked, this, [this] {
        // The choice works on a local key, so a refused one leaves the record and the shown name
        // as they were.
        QString key = m_rec.Text(u"kontrguid"_s);
        if (!ChooseKontrahent(key))
            return;
        m_rec.Set(u"kontrguid"_s, key);
        // Without a connection the name cannot be looked up, so the key itself is shown.
        EKontrahent->setText(m_conn ? TCostOrders::CounterpartyName(m_conn, key) : key);
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        m_rec.Set(u"kontrguid"_s, QString());
        EKontrahent->clear();
    });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(u"&Zapisz"_s);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"&Anuluj"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(620, 420);
}

TZlecRecord TEKontrakty::Record() const
{
    // Starts from the copy so that fields without a widget of their own, kontrguid among them,
    // come through. Only the number is trimmed.
    TZlecRecord r = m_rec;
    r.Set(u"nr_zlecenia"_s, ENumer->text().trimmed());
    r.Set(u"opis"_s, EOpis->text());
    r.Set(u"uwagi"_s, EUwagi->toPlainText());
    r.Set(u"kraj"_s, CBKraj->currentData().toString());
    return r;
}
