#pragma once
// TETowaryDelta ("Braki lub niezgodności ilościowe towarów"): the shortage
// report of a stock check, one row per position side that left a stock row
// below zero (its number, the description, goods and symbol, the wrong
// quantity, by how much the stock was exceeded and what the correction will
// do), with the details of the current row below: the goods and quantity,
// what the position was and became, and the stock row after the step. A
// click on the details shows the check's stock rows. "Tak" (or "Akceptuj")
// closes with OK.

#include "ui/Form.h"

class QGroupBox;
class QLabel;
class QTableWidget;
class TButton;
class TDOperDelta;

class TETowaryDelta : public TDialogForm {
    Q_OBJECT
public:
    // The checker is not owned; its report is shown as it is now.
    explicit TETowaryDelta(TDOperDelta *Delta, QWidget *owner = nullptr);
    ~TETowaryDelta() override;

    // The buttons' texts when the shortage may be accepted.
    void SetAcceptMode(bool on);
    // Shows the details of a report row.
    void ShowRow(int Row);
    // The check's stock rows in a choice window.
    void ShowStockRows();

    QTableWidget *Grid;
    QGroupBox *Details;
    QLabel *LTowar, *LIlosc, *LOld, *LNew;
    QLabel *LCurrIlosc, *LCurrDostepne, *LCurrReserve;
    TButton *BtnYes, *BtnNo;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitGrid();

    TDOperDelta *m_delta;
};
