#pragma once
// The list print of a window: what a grid shows over its dataset, as it is
// filtered and sorted, printed, previewed, written as PDF or saved as page
// pictures. The printing area installs the service; until then the local
// one says that the list print is not available.

#include "services/AppServices.h"

#include <QString>

class QWidget;
class TDataSet;
class TGridList;

// What a window hands to the list print.
struct TPrnListRec {
    TDataSet *DataSet = nullptr;
    // The grid whose visible columns are printed.
    TGridList *Grid = nullptr;
    QString Title;
    // The sort and filter the rows are shown with (printed under the title).
    QString FilterText;
    // Where the print's settings are kept in the station's settings (empty:
    // not kept).
    QString SettingsRoot;
};

class IListPrintService {
public:
    virtual ~IListPrintService() = default;
    // pmPrint, pmPreview, pmPDF or pmPict; FileName the PDF or the pictures'
    // base (asked when empty). False when nothing was produced.
    virtual bool PrintList(const TPrnListRec &Rec, TPresentMode Mode, const QString &FileName, QWidget *Owner) = 0;
    // The positions of an issued delivery ("Raport Wysylka"): Header one row
    // ("rodzaj", "nrdokfin", "nrdokmag", "kontrsymbol", "datawystaw",
    // "UserName"), Positions its rows ("lp", "towrsymb", "towrnazwa",
    // "ilosc"), KindName the name of the document's kind. pmPrint prints on
    // the station's printer, pmPDF writes FileName, else a preview.
    virtual bool PrintDeliveryPositions(TDataSet *Header, TDataSet *Positions, const QString &KindName,
                                        TPresentMode Mode, const QString &FileName, QWidget *Owner) = 0;
};

IListPrintService *ListPrintService();
