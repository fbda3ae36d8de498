#pragma once
// TEKontrahZestaw: the summary of one counterparty, bound to the current
// row of a counterparty shell (the register's): sales, profit and margin
// over 90 and 365 days, the weighted payment delays and the limit
// warnings; its orders; its goods turnover (the goods area's views, made
// when their page is first shown); its unsettled documents with what
// remains and their count; its telephone numbers.

#include "dialogs/E_OkCancelDlg.h"

#include <memory>

class QLabel;
class QPlainTextEdit;
class QTabWidget;
class TClientDataSet;
class TDataSource;
class TGridList;
class TPersistentDataSetShell;

class TEKontrahZestaw : public TEOkCancelDlg {
    Q_OBJECT
public:
    explicit TEKontrahZestaw(QWidget *owner = nullptr);
    ~TEKontrahZestaw() override;

    // Reads the shell's current row (not kept after the dialog closes).
    void Bind(TPersistentDataSetShell *Shell);
    // 100 × profit / turnover to 2 decimals; 0 without turnover.
    static double Margin(double Profit, double Turnover);

    QTabWidget *Pages;
    QLabel *LabelNazwa, *LabelSymbol;
    QLabel *Obrot90, *Zysk90, *Obrot365, *Zysk365, *Marza90, *Marza365, *Opozn90, *Opozn365;
    QPlainTextEdit *MemoWarnings;
    TGridList *GridOrders, *GridSettlements, *GridContacts;
    QLabel *LabelPozostalo, *LabelCount;

private:
    void pageChanged(int Index);

    QString m_kontrGUID;
    std::unique_ptr<TClientDataSet> m_orders, m_settlements, m_contacts;
    TDataSource *m_ordersSource, *m_settlementsSource, *m_contactsSource;
    QWidget *m_turnoverPage, *m_notesPage;
    bool m_turnoverMade = false, m_notesMade = false;
};

// The summary for the shell's current row; true when closed with OK.
bool ShowCounterpartySummary(TPersistentDataSetShell *Shell);
