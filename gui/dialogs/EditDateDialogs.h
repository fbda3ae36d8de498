#pragma once
// The date dialogs: a month and year (or a year alone), a month, a day on a
// calendar.

#include "dialogs/E_OkCancelDlg.h"

#include "core/DateTime.h"

class QCalendarWidget;
class QComboBox;
class QLabel;
class QSpinBox;

class TEYearMonthChoice : public TDialogForm {
    Q_OBJECT
public:
    explicit TEYearMonthChoice(QWidget *owner = nullptr);
    void SetDate(TDateTime date);
    // The month list hides, the label reads "Wybierz rok" and the year sits
    // where the month list was.
    void SetYearOnly();

    QLabel *PromptLabel;
    QComboBox *ComboMonth;
    QSpinBox *ComboYear;
    TButton *ButtonOK;
    TButton *ButtonCancel;
};

class TEEditMonth : public TEOkCancelDlg {
    Q_OBJECT
public:
    explicit TEEditMonth(QWidget *owner = nullptr);
    QComboBox *EMonth;
};

class TEEditDate : public TEOkCancelDlg {
    Q_OBJECT
public:
    explicit TEEditDate(QWidget *owner = nullptr);
    void SetDate(TDateTime date);
    TDateTime Date() const;

    QLabel *PromptLabel;
    QCalendarWidget *Calendar;

private:
    void showDate();
};
