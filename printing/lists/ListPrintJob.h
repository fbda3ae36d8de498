#pragma once
// TListPrintJob: several lists printed as one job. Each item is a list (a
// window's rows and grid) with its copies, whether it takes part and whether
// "Opcje wydruku" is asked for it. The options are asked item by item and
// each answer replaces the one before, so a cancelled dialog prints nothing
// whatever an earlier one said. A print prints every list taking part in
// order, the progress naming the page and, with several lists, the list;
// a preview and the page pictures take the first list. A first list with a
// non-zero tag is kept from printing: nothing is printed.

// The list print's own header names the service's (TPrnListRec).
#include "printing/lists/DataSetListPrint.h"

#include <functional>
#include <vector>

class QDialog;
class QWidget;
class TReport;

struct TListPrintItem {
    TPrnListRec Rec;
    int Copies = 1;
    bool Print = true;
    bool Options = false;
    int Tag = 0;
};

class TListPrintJob {
public:
    std::vector<TListPrintItem> Items;
    // pmPrint, pmPreview or pmPict (the pictures under PictureBase);
    // answers 1 printed, 2 previewed, 3 pictures saved, 0 nothing done.
    int Execute(TPresentMode Mode, QWidget *Owner, const QString &PictureBase = QString());

    // "Drukuje stronę n", with several lists "… raportu k-ego".
    static QString ProgressText(int Page, int Entry, int Entries);

    // Run the options dialog of an item (tests click its buttons here).
    std::function<void(TFPrePrint &, size_t Item)> ExecOptions;
    // Prints a list's prepared report; by default on the station's printer.
    std::function<bool(TReport &, size_t Item)> PrintReport;
    std::function<void(QDialog &)> ExecPreview;
    // Told of every progress line shown.
    std::function<void(const QString &)> OnProgress;
};
