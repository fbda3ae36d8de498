#pragma once
// TEDateRange ("Wybierz zakres dat ..."): a date range chosen as two dates,
// a month, a quarter or a year of a year list, and ExecuteDateRange, which
// runs it. The kind of the range is the index of its tab.

#include "core/DateTime.h"
#include "ui/Form.h"

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QTabWidget;
class TButton;

// Kinds of range (the tab indexes).
enum TDateRangeKind : int { drkDates = 0, drkMonth = 1, drkQuarter = 2, drkYear = 3 };

class TEDateRange : public TDialogForm {
    Q_OBJECT
public:
    // The range starts as the current month, on the quarter tab.
    explicit TEDateRange(QWidget *owner = nullptr);

    // Sets every control from the range and shows the kind's tab (its
    // values are the from date's month, quarter and year).
    void SetRange(int Kind, TDateTime From, TDateTime To);
    // Computes the range from the controls of the tab of Kind, then shows it.
    void Recalculate(int Kind);

    int Kind() const { return m_kind; }
    TDateTime DateFrom() const { return m_from; }
    TDateTime DateTo() const { return m_to; }

    QTabWidget *PC;
    QDateEdit *EDateBegin;
    QDateEdit *EDateEnd;
    QComboBox *CBMonth;
    QComboBox *CBYearMonth;
    QComboBox *CBKwartal;
    QComboBox *CBYearKwartal;
    QComboBox *CBYear;
    QLabel *LTypeRange;
    QLabel *LRange;
    QGroupBox *RBTimeRange;
    TButton *ButtonOK;
    TButton *ButtonCancel;

private:
    void today();
    void tabChanged(int index);
    // The year a year list names: the current year for "(Brak)" or none.
    int yearOf(const QComboBox *list) const;
    void selectValue(QComboBox *list, int value);

    int m_kind = drkQuarter;
    TDateTime m_from = 0;
    TDateTime m_to = 0;
    // Set while code sets the controls, so their change signals do not recalculate.
    bool m_updating = false;
};

// The modal result (mrOk 1 on OK); on OK Kind, From and To are the range shown.
int ExecuteDateRange(const QString &Caption, int &Kind, TDateTime &From, TDateTime &To);
