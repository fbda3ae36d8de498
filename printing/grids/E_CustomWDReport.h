#pragma once
// TECustomWDReport ("Ustawienia dotyczące raportu"): the settings of a
// browse-content report asked before it is made, on three tabs: the title
// and the page (orientation, margins in centimetres), the table (page
// numbers, time of printing, ordinal numbers, the last column to the page's
// edge, which columns are summed) and grouping (on, its field, the group's
// sums, what its header shows, the report's and each page's sums). An empty title shows
// "Zawartość przeglądarki".

#include "printing/grids/DBReportOptions.h"

#include "dialogs/E_OkCancelDlg.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QRadioButton;
class QTabWidget;
class TDataSet;

class TECustomWDReport : public TEOkCancelDlg {
    Q_OBJECT
public:
    explicit TECustomWDReport(QWidget *owner = nullptr);
    // The controls from the options; the group fields offered are the
    // dataset's data fields of numbers, texts and dates, by their labels.
    void SetOptions(const TDBReportOptions &options, TDataSet *dataSet);
    // The options the controls hold, over the given ones.
    TDBReportOptions Options(TDBReportOptions options) const;

    QTabWidget *Tabs;
    QComboBox *ETytulRaportu;
    QRadioButton *RBPionowa, *RBPozioma;
    QDoubleSpinBox *ELeft, *ERight, *ETop, *EBottom;
    QCheckBox *CBPageNo, *CBDateStamp, *CBShowLP, *CBFitLastColumn, *CBNumericAsSummary;
    QCheckBox *CBGroupActive, *CBGroupFooter, *CBFieldInHeader, *CBLabelInHeader, *CBSumAgg, *CBSumFolio;
    QComboBox *CBGroupField;

private:
    void groupingClicked();
};
