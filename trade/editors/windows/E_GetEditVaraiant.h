#pragma once
// TEGetEditVaraiant: asks for one value of a kind (the dataset field types:
// 1 text, 3 integer, 5 yes/no, 6 number, 7 four-decimal number, 9 date)
// for a bulk command of the positions editors (a discount, a reservation).
// Any other kind shows only the buttons.

#include "core/Variant.h"
#include "ui/Form.h"

class QCheckBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class TButton;

class TEGetEditVaraiant : public TDialogForm {
    Q_OBJECT
public:
    explicit TEGetEditVaraiant(QWidget *owner = nullptr);
    // Shows the editor of the kind, filled from the value.
    void Prepare(const QString &Prompt, int Kind, const Variant &Value);
    // The editor's content as the kind hands it back; false for a kind
    // outside the table (the value stays).
    bool Result(Variant &Value) const;
    // Kind 3: the entered number to the nearest integer, a half to the even
    // neighbour.
    static int RoundHalfEven(double Value);

    QLabel *Label1;
    QLineEdit *EditStr;
    QDoubleSpinBox *EditNum;
    QDateEdit *EditData;
    QCheckBox *CB;
    TButton *BtnOK, *BtnAnuluj;

private:
    int m_kind = 0;
};

// 1 after OK (Value then the entered value), -1 otherwise (Value kept).
int ExecuteGetEditVariant(const QString &Caption, const QString &Prompt, int Kind, Variant &Value);
