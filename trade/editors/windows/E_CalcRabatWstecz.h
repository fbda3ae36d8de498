#pragma once
// TECalcRabatWstecz ("Oblicz rabat wstecz"): the discount that gives the
// price after discount the user types, from the position's net price
// before discount. The rate is shown only; it takes no part.

#include "ui/Form.h"

class QDoubleSpinBox;
class QLabel;
class TButton;

class TECalcRabatWstecz : public TDialogForm {
    Q_OBJECT
public:
    explicit TECalcRabatWstecz(QWidget *owner = nullptr);
    void Prepare(const QString &WalutaSymbol, double CenaWej, double Kurs, double CenaPoRabacie);
    // Recomputed on every change of the entered price; with an input price
    // of 0 it keeps its last value.
    void Recalc();
    double Rabat() const { return m_rabat; }

    // d = (1 - P / P0) * 100; false (d unchanged) when P0 is 0.
    static bool DiscountFor(double CenaWej, double CenaPoRabacie, double &Rabat);
    static QString NumberText(double Value);

    QLabel *LCenaWej, *LKurs, *LRabat, *LWalutaSymbol, *Label3;
    QDoubleSpinBox *ECenaPoRabacie;
    TButton *BtnOK, *BtnAnuluj;

private:
    double m_cenaWej = 0, m_rabat = 0;
};

// The dialog's result (1 OK); on OK Rabat takes the computed discount.
int ExecuteCalcRabatWstecz(double &Rabat, const QString &WalutaSymbol, double CenaWej, double Kurs,
                           double CenaPoRabacie);
