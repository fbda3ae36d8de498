#pragma once
// TESaldaObrotyFiltrWizard ("Salda obroty przygotowanie zestawu ..."): the
// two pages a balances statement is prepared on: the period of evidence
// dates, the range of accounts (displayed symbols) and the depth of the
// account tree, then the kind of analysis (one
// level, several levels, per counterparty) and its options (hide zero
// closing balances, posted lines only, hide off-balance lines). The
// options change only when the user finishes it.

#include "ledger/entries/ShellSaldaObrotyStandard.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

class TESaldaObrotyFiltrWizard : public QDialog {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Salda obroty przygotowanie zestawu ...");
    TESaldaObrotyFiltrWizard(const TBalanceOptions &Options, QWidget *parent = nullptr);

    // The options as the pages hold them.
    TBalanceOptions Result() const;
    // Shows the page (0 the period, 1 the kind).
    void ShowPage(int Page);

    QStackedWidget *Pages;
    QDateEdit *EOd, *EDo;
    QLineEdit *EKontoOd, *EKontoDo;
    QSpinBox *EDeep;
    QRadioButton *RB1, *RB2, *RB3;
    QCheckBox *CB4, *CB5, *CB6;
    QPushButton *BtnWstecz, *BtnDalej, *BtnZakoncz, *BtnAnuluj;

private:
    TBalanceOptions m_options;
};

// Runs the wizard over the options; true (the options changed) when the
// user finished it.
bool RunBalancesFilterWizard(TBalanceOptions &Options, QWidget *parent = nullptr);
