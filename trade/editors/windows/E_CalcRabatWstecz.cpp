/*
 * Works out a discount percentage from a typed price. Prepare stores the input price and fills the
 * controls, each change in the price box runs Recalc, and Recalc has DiscountFor compute m_rabat
 * before it refreshes the labels. The labels are rounded for display while m_rabat keeps the full
 * result, which ExecuteCalcRabatWstecz hands to the caller only after OK.
 */
#include "trade/editors/windows/E_CalcRabatWstecz.h"

#include "core/FormatFloat.h"
#include "ui/Button.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <limits>

using namespace Qt::StringLiterals;

TECalcRabatWstecz::TECalcRabatWstecz(QWidget *owner)
    : TDialogForm(owner), LCenaWej(new QLabel(this)), LKurs(new QLabel(this)), LRabat(new QLabel(this)),
      LWalutaSymbol(new QLabel(this)), Label3(new QLabel(u"Cena obliczona: "_s, this)),
      ECenaPoRabacie(new QDoubleSpinBox(this))
{
    setObjectName(u"ECalcRabatWstecz"_s);
    SetCaption(u"Oblicz rabat wstecz"_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    LCenaWej->setObjectName(u"LCenaWej"_s);
    LKurs->setObjectName(u"LKurs"_s);
    LRabat->setObjectName(u"LRabat"_s);
    LWalutaSymbol->setObjectName(u"LWalutaSymbol"_s);
    Label3->setObjectName(u"Label3"_s);
    ECenaPoRabacie->setObjectName(u"ECenaPoRabacie"_s);
    ECenaPoRabacie->setRange(-std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    // The box rounds to four decimals, so the discount is computed from the rounded price:
    // 12.34567 counts as 12.3457.
    ECenaPoRabacie->setDecimals(4);
    ECenaPoRabacie->setButtonSymbols(QAbstractSpinBox::NoButtons);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(u"Cena wejściowa:"_s, this), 0, 0);
    grid->addWidget(LCenaWej, 0, 1);
    grid->addWidget(LWalutaSymbol, 0, 2);
    grid->addWidget(new QLabel(u"Kurs:"_s, this), 1, 0);
    grid->addWidget(LKurs, 1, 1);
    auto *entered = new QLabel(u"Cena po rabacie:"_s, this);
    entered->setBuddy(ECenaPoRabacie);
    grid->addWidget(entered, 2, 0);
    grid->addWidget(ECenaPoRabacie, 2, 1);
    grid->addWidget(new QLabel(u"Rabat:"_s, this), 3, 0);
    grid->addWidget(LRabat, 3, 1);
    layout->addLayout(grid);
    layout->addWidget(Label3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnOK = new TButton(u"OK"_s, mrOk, this);
    BtnOK->setObjectName(u"BtnOK"_s);
    BtnOK->setDefault(true);
    BtnAnuluj = new TButton(u"Anuluj"_s, mrCancel, this);
    BtnAnuluj->setObjectName(u"BtnAnuluj"_s);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnAnuluj);
    layout->addLayout(buttons);
    connect(ECenaPoRabacie, &QDoubleSpinBox::valueChanged, this, [this] { Recalc(); });
}

QString TECalcRabatWstecz::NumberText(double Value)
{
    return FormatFloat(u"###,###,##0.00"_s, Value);
}

// For 200 before and 150 after, (1 - 0.75) * 100 gives 25. A price above the input price gives a
// negative discount: 250 against 200 is -25. The zero test guards the division.
bool TECalcRabatWstecz::DiscountFor(double CenaWej, double CenaPoRabacie, double &Rabat)
{
    if (CenaWej == 0)
        return false;
    Rabat = (1 - CenaPoRabacie / CenaWej) * 100;
    return true;
}

void TECalcRabatWstecz::Prepare(const QString &WalutaSymbol, double CenaWej, double Kurs, double CenaPoRabacie)
{
    m_cenaWej = CenaWej;
    LWalutaSymbol->setText(WalutaSymbol);
    LCenaWej->setText(NumberText(CenaWej));
    LKurs->setText(NumberText(Kurs));
    // Written before Recalc because Recalc returns early for an input price of 0; the label then
    // still shows the held discount.
    LRabat->setText(FormatFloat(u"###,###,##0.00%"_s, m_rabat));
    // The box's signal is blocked and Recalc called directly, so it runs exactly once, even when
    // the new price equals the value already in the box and no signal would come.
    const QSignalBlocker quiet(ECenaPoRabacie);
    ECenaPoRabacie->setValue(CenaPoRabacie);
    Recalc();
}

void TECalcRabatWstecz::Recalc()
{
    if (!DiscountFor(m_cenaWej, ECenaPoRabacie->value(), m_rabat))
        return;
    LRabat->setText(FormatFloat(u"###,###,##0.00%"_s, m_rabat));
    // The price is worked back from the unrounded discount as a check: 25 % off 200 shows 150.00.
    // Two decimals are shown, so an entered 150.1234 appears as 150.12.
    Label3->setText(u"Cena obliczona: "_s + NumberText((1 - m_rabat / 100) * m_cenaWej));
}

int ExecuteCalcRabatWstecz(double &Rabat, const QString &WalutaSymbol, double CenaWej, double Kurs,
                           double CenaPoRabacie)
{
    TECalcRabatWstecz dialog;
    dialog.Prepare(WalutaSymbol, CenaWej, Kurs, CenaPoRabacie);
    const int result = dialog.ShowModal();
    // Any other result leaves the caller's discount untouched. With an input price of 0, OK hands
    // back the initial 0.
    if (result == mrOk)
        Rabat = dialog.Rabat();
    return result;
}
