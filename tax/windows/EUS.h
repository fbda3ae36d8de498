#pragma once
// TEUS: the editor of a tax office ("Urząd Skarbowy"): symbol (capitals),
// name, street, house number, town, postal code, bank, PIT account and the
// office's code, on the edit shell the tax offices' place gives it. The
// "..." next to the town chooses it in the cities' register, the one next
// to the bank in the bank definitions' register.

#include "bases/EData.h"

class QLabel;
class QToolButton;
class TDBEdit;
class TPostalCodeEdit;

class TEUS : public TEData {
    Q_OBJECT
public:
    explicit TEUS(QWidget *owner = nullptr);

    TDBEdit *EditSymbol, *EditNazwa, *EditUlica, *EditNrDomu, *EditMiasto, *EditKontoPDOF, *EditKodUrzedu;
    TPostalCodeEdit *EditKodPocztowy;
    QLabel *LabelBank;   // the bank's name (BankLK)
    QToolButton *BtnMiasto, *BtnBank;

    static constexpr int CitiesPlace = 5100, BankDefinitionsPlace = 5210;

protected:
    void BindData() override;
    void AfterShowData() override;

private:
    void focusFirstField();
    // The register's choice for the field; false when cancelled or missing.
    bool chooseFor(int Place, const QString &FieldName);
};
