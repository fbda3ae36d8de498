#pragma once
// TEBO_KontaDlg, "Kreowanie BO na nowy okres": which accounts the opening
// balance of the next year takes besides the balance-sheet ones. Below
// the fixed text it shows the server's description of the closing; the
// check boxes give the options text of the server's opening-balance call.

#include "dialogs/E_OkCancelDlg.h"

class QCheckBox;
class QLabel;

class TEBO_KontaDlg : public TEOkCancelDlg {
    Q_OBJECT
public:
    // OffBalance: "Konta pozabilansowe" checked at the start.
    explicit TEBO_KontaDlg(const QString &Info, bool OffBalance = false, QWidget *owner = nullptr);

    // The checked codes joined by ";" in the order "POZABILANS", "Z47",
    // "Z5", "Z9" (empty when none is checked).
    QString Options() const;

    QLabel *LInfo;
    QCheckBox *CBPozabilans;
    QCheckBox *CBKonta47;
    QCheckBox *CBKonta5;
    QCheckBox *CBKonta9;
};

// Runs the dialog, "Konta pozabilansowe" checked by the setting
// "KreujBONaNowyOkresZPozabilansowe" (FK); true and the options when it
// was closed with OK.
bool ChooseOpeningBalanceAccounts(const QString &Info, QString &Options);
