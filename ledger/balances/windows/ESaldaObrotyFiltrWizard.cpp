/*
 * Collects the options of a balances statement on two pages, first the period, account range and
 * depth, then the kind of analysis and its filters. The constructor fills the controls from the
 * options it is given and keeps a copy of them. Result puts the controls' values over that copy,
 * and RunBalancesFilterWizard writes it back to the caller only after the dialog is accepted.
 */
#include "ledger/balances/windows/ESaldaObrotyFiltrWizard.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TESaldaObrotyFiltrWizard::TESaldaObrotyFiltrWizard(const TBalanceOptions &Options, QWidget *parent)
    : QDialog(parent), m_options(Options)
{
    setObjectName(u"ESaldaObrotyFiltrWizard"_s);
    setWindowTitle(Caption);
    Pages = new QStackedWidget(this);

    // The period and the depth.
    auto *filter = new QWidget(Pages);
    filter->setObjectName(u"JvFiltr"_s);
    auto *filterColumn = new QVBoxLayout(filter);
    auto *intro = new QLabel(u"Salda obroty przygotowanie zestawu danych do prezentacji.\n"
                             "Ustaw okres dat i zakres kont do naliczenia sald i obrotów."_s,
                             filter);
    intro->setWordWrap(true);
    filterColumn->addWidget(intro);
    auto *form = new QFormLayout;
    // An invalid date is shown as today, because a date edit has no empty state. Accepting the
    // dialog untouched therefore turns an unset date into today's.
    const auto dateEdit = [filter](const QDate &d, const char *name) {
        auto *e = new QDateEdit(d.isValid() ? d : QDate::currentDate(), filter);
        e->setObjectName(QString::fromLatin1(name));
        e->setCalendarPopup(true);
        e->setDisplayFormat(u"yyyy-MM-dd"_s);
        return e;
    };
    EOd = dateEdit(Options.From, "EOd");
    EDo = dateEdit(Options.To, "EDo");
    EDeep = new QSpinBox(filter);
    EDeep->setObjectName(u"EDeep"_s);
    EDeep->setRange(1, 10);
    // A depth outside the range is brought to its nearer end, 0 to 1 and 25 to 10, and Result
    // returns that value even if the user changed nothing.
    EDeep->setValue(qBound(1, Options.Depth, 10));
    form->addRow(u"Data dowodu &od:"_s, EOd);
    form->addRow(u"Data dowodu d&o:"_s, EDo);
    EKontoOd = new QLineEdit(Options.AccountFrom, filter);
    EKontoOd->setObjectName(u"EKontoOd"_s);
    EKontoDo = new QLineEdit(Options.AccountTo, filter);
    EKontoDo->setObjectName(u"EKontoDo"_s);
    // The placeholder is seen only while a field is empty, telling the user that no bound is set
    // on that side.
    for (QLineEdit *e : {EKontoOd, EKontoDo}) {
        e->setMaxLength(50);
        e->setPlaceholderText(u"(wszystkie)"_s);
    }
    form->addRow(u"&Konto od:"_s, EKontoOd);
    form->addRow(u"Konto do (z &analityką):"_s, EKontoDo);
    form->addRow(u"&Poziom kont:"_s, EDeep);
    filterColumn->addLayout(form);
    filterColumn->addStretch();
    Pages->addWidget(filter);

    // The kind of analysis.
    auto *kind = new QWidget(Pages);
    kind->setObjectName(u"JvTyp"_s);
    auto *kindColumn = new QVBoxLayout(kind);
    auto *box = new QGroupBox(u" Rodzaj analizy sald i obrotów "_s, kind);
    auto *boxColumn = new QVBoxLayout(box);
    // The three radio buttons share one parent, which makes Qt keep them exclusive; Result relies
    // on exactly one being checked.
    RB1 = new QRadioButton(u"&1 Salda określonego poziomu"_s, box);
    RB2 = new QRadioButton(u"&2 Salda wielopoziomowe (analiza hierarchiczna)"_s, box);
    RB3 = new QRadioButton(u"&3 Salda kontrahentów (analiza hierarchiczna)"_s, box);
    CB4 = new QCheckBox(u"&4 Ukryj końcowe salda zerowe"_s, box);
    CB5 = new QCheckBox(u"&5 Tylko zaksięgowane"_s, box);
    CB6 = new QCheckBox(u"&6 Ukryj zapisy pozabilansowe"_s, box);
    // The casts give the list a single element type, which the compiler could not deduce from
    // radio buttons and check boxes together.
    for (QWidget *w : {static_cast<QWidget *>(RB1), static_cast<QWidget *>(RB2), static_cast<QWidget *>(RB3),
                       static_cast<QWidget *>(CB4), static_cast<QWidget *>(CB5), static_cast<QWidget *>(CB6)})
        boxColumn->addWidget(w);
    // Any kind but the first two is the counterparties' analysis.
    (Options.Kind == 0 ? RB1 : Options.Kind == 1 ? RB2 : RB3)->setChecked(true);
    CB4->setChecked(Options.HideZero);
    CB5->setChecked(Options.PostedOnly);
    CB6->setChecked(Options.HideOffBalance);
    kindColumn->addWidget(box);
    kindColumn->addStretch();
    Pages->addWidget(kind);

    BtnWstecz = new QPushButton(u"< &Wstecz"_s, this);
    BtnDalej = new QPushButton(u"&Dalej >"_s, this);
    BtnZakoncz = new QPushButton(u"&Zakończ"_s, this);
    BtnAnuluj = new QPushButton(u"Anuluj"_s, this);
    BtnZakoncz->setObjectName(u"BtnZakoncz"_s);
    // Enter moves on to the second page instead of closing the dialog.
    BtnDalej->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {BtnWstecz, BtnDalej, BtnZakoncz, BtnAnuluj})
        buttons->addWidget(b);
    auto *column = new QVBoxLayout(this);
    column->addWidget(Pages, 1);
    column->addLayout(buttons);
    // With only two pages, back and next can name their page directly.
    connect(BtnWstecz, &QPushButton::clicked, this, [this] { ShowPage(0); });
    connect(BtnDalej, &QPushButton::clicked, this, [this] { ShowPage(1); });
    // This button is not tied to a page, so the user may finish from the first one and keep the
    // kind and filters as they came in.
    connect(BtnZakoncz, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because ShowPage uses the pages, the buttons and EOd, which all have to exist by
    // then.
    ShowPage(0);
}

// Page is 0 or 1. The state of both buttons and the focus follow from it, so a page change should
// go through here and not through Pages directly.
void TESaldaObrotyFiltrWizard::ShowPage(int Page)
{
    Pages->setCurrentIndex(Page);
    BtnWstecz->setEnabled(Page > 0);
    BtnDalej->setEnabled(Page == 0);
    if (Page == 1)
        RB1->setFocus();
    else
        EOd->setFocus();
}

TBalanceOptions TESaldaObrotyFiltrWizard::Result() const
{
    // Starting from the options received keeps the fields that have no control here.
    TBalanceOptions o = m_options;
    o.From = EOd->date();
    o.To = EDo->date();
    o.Depth = EDeep->value();
    o.AccountFrom = EKontoOd->text().trimmed();
    o.AccountTo = EKontoDo->text().trimmed();
    // A kind other than 0 and 1 comes back as 2: options opened with kind 5 check RB3 and are
    // returned with kind 2.
    o.Kind = RB1->isChecked() ? 0 : RB2->isChecked() ? 1 : 2;
    o.HideZero = CB4->isChecked();
    o.PostedOnly = CB5->isChecked();
    o.HideOffBalance = CB6->isChecked();
    return o;
}

bool RunBalancesFilterWizard(TBalanceOptions &Options, QWidget *parent)
{
    TESaldaObrotyFiltrWizard wizard(Options, parent);
    // On cancel Options stays untouched, so the caller can go on with its former filter.
    if (wizard.exec() != QDialog::Accepted)
        return false;
    Options = wizard.Result();
    return true;
}
