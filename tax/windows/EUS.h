#pragma once
// TEUS: the editor of a tax office ("Urząd Skarbowy"): symbol (capitals),
// name, street, house number, town, postal code, bank, PIT account and the
// office's code, on the edit shell the tax offices' place gives it.

#include "bases/EData.h"

class QLabel;
class TDBEdit;
class TPostalCodeEdit;

class TEUS : public TEData {
    Q_OBJECT
public:
    explicit TEUS(QWidget *owner = nullptr);

    TDBEdit *EditSymbol, *EditNazwa, *EditUlica, *EditNrDomu, *EditMiasto, *EditKontoPDOF, *EditKodUrzedu;
    TPostalCodeEdit *EditKodPocztowy;
    QLabel *LabelBank;   // the bank's name (BankLK)

protected:
    void BindData() override;
    void AfterShowData() override;

private:
    void focusFirstField();
};
