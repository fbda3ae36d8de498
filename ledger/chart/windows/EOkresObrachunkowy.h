#pragma once
// TEOkresObrachunkowy ("Ustawienia FK - Okres obrachunkowy"): the fiscal
// period wizard's page "Wybierz okres obrachunkowy", where the user picks
// the active fiscal year among the years (name, "Zakres BO - BZ", "Zakres
// modyfikacji DZ - BZ"), standing first on the active one; "Wybierz" (also
// Enter or a double click) takes the row, "Anuluj" leaves everything as it
// was. TFiscalYearChoice is the main window's year command over it: the
// chosen year is made active through the fiscal-year service (nothing is
// sent when it is the active one already).

#include "ui/Form.h"

#include "ledger/chart/FiscalYears.h"
#include "sorvan/FiscalYear.h"

#include <QList>

class QLabel;
class QPushButton;
class QTableView;
class TM_FK;

class TEOkresObrachunkowy : public TDialogForm {
    Q_OBJECT
public:
    static inline const QString CaptionText = QStringLiteral("Ustawienia FK - Okres obrachunkowy");
    static inline const QString PageTitle = QStringLiteral("Wybierz okres obrachunkowy");

    TEOkresObrachunkowy(const QList<TFiscalYear> &Years, int ActiveIdn, QWidget *owner = nullptr);

    // The year of the current row; 0 without one.
    int ChosenYear() const;

    QLabel *LTitle = nullptr;
    QTableView *Grid = nullptr;
    QPushButton *BChoose = nullptr;
    QPushButton *BCancel = nullptr;

private:
    QList<TFiscalYear> m_years;
};

class TFiscalYearChoice : public IFiscalYearChoice {
public:
    explicit TFiscalYearChoice(TM_FK *FK) : m_fk(FK) {}
    bool ChooseActiveYear(QWidget *Parent) override;

private:
    TM_FK *m_fk;
};
