#pragma once
// TEDatyGraninczneDlg: "Ustawienie dat granicznych dokumentów", the boundary
// dates of document editing (others, sales, purchases). It opens with the
// dates of the settings store (section "OPNGINFOPATH"), the trade settings'
// current dates as defaults; on OK a date earlier than the current one is
// warned about once ("Zmiana granicznej daty edycji dokumentów na
// wcześniejszą") and all three are saved anyway: the server stores them
// (closing_dates_set, only for a user with the right to set them), then the
// trade settings take them and the store is read again. A refusal of the
// server is shown (NotSavedText with the server's reason), nothing changes
// and the dialog stays open. Cancel changes nothing.

#include "dialogs/E_OkCancelDlg.h"
#include "sorvan/AreaServices.h"

class QDateEdit;

class TEDatyGraninczneDlg : public TEOkCancelDlg {
    Q_OBJECT
public:
    explicit TEDatyGraninczneDlg(QWidget *owner = nullptr);

    static const QString SettingsPath;
    static const QString EarlierWarning;
    static const QString NotSavedText;

    // The dates the edits hold now, and their setting.
    TBoundaryDates Dates() const;
    void SetDates(const TBoundaryDates &Dates);

    QDateEdit *EDataZabrOper;
    QDateEdit *EDataZabrOperSprzedaz;
    QDateEdit *EDataZabrOperZakupy;

protected:
    bool ApplyResult() override;
    void showEvent(QShowEvent *event) override;

private:
    TBoundaryDates m_current;
};

// Runs the dialog; true when it was closed with OK.
bool ShowBoundaryDatesDialog();
