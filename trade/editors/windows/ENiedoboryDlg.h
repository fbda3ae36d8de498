#pragma once
// TENiedoboryDlg ("Niedobory"): the stock shortages of an edit copy before
// its apply, over the shortage rows of the server's check (Symbol, Nazwa,
// MagazynStr, iloscPre, Ilosc, ilosc_delta). OK repairs the positions
// ("Popraw au&tomatycznie", or "Akceptuj" with the document setting
// "Akceptuj niedobor"); in the list-only mode OK is hidden and Cancel reads
// "Zamknij".

#include "dialogs/E_OkCancelDlg.h"

class QTableWidget;
class TDataSet;

class TENiedoboryDlg : public TEOkCancelDlg {
    Q_OBJECT
public:
    explicit TENiedoboryDlg(QWidget *owner = nullptr);
    // Fills the list from the rows (the dataset's rows are read, not kept).
    void SetRows(TDataSet *Rows);
    void SetListOnly(bool ListOnly);
    QTableWidget *Grid;

    // Made for one showing and freed afterwards; true when closed with OK.
    static bool ShowRows(TDataSet *Rows, bool ListOnly);
};
