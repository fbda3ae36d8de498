#pragma once
// TEKsiegowanieDlg, "Ksiegowanie": which temporary ledger lines are posted
// (" Księgowane będą... ": the chosen postings or all of them) up to a
// date ("Do daty"), with the range also from a date ("Od daty", to its
// left) when asked for.

#include "dialogs/E_OkCancelDlg.h"

#include <QDate>

class QDateEdit;
class QRadioButton;

class TEKsiegowanieDlg : public TEOkCancelDlg {
    Q_OBJECT
public:
    TEKsiegowanieDlg(bool Range, const QDate &From, const QDate &To, QWidget *owner = nullptr);

    bool Chosen() const;
    QDate From() const;
    QDate To() const;

    QRadioButton *RBWybrane;
    QRadioButton *RBWszystkie;
    QDateEdit *EOdDaty;   // nullptr without the range
    QDateEdit *EDoDaty;
};
