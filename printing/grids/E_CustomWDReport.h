#pragma once
// TECustomWDReport ("Ustawienia dotyczące raportu"): the settings of a
// browse-content report asked before it is made, on four tabs: the title
// and the page (orientation, margins in centimetres), the table (page
// numbers, time of printing, ordinal numbers, the last column to the page's
// edge, which columns are summed) and grouping (on, its field, the group's
// sums, what its header shows, a page per group, the report's and each
// page's sums) and the style sets (chosen, edited, copied under a new name,
// deleted except the seven delivered ones; "Edytuj styl" changes the chosen
// set for this report only). An empty title shows "Zawartość przeglądarki".
// The paper is one of the printer's or of a typed width and height
// ("Własny rozmiar"); "&Ustawienie strony" sets paper, orientation and
// margins in the system's page dialog.

#include "printing/grids/DBReportOptions.h"
#include "printing/grids/DBReportStyles.h"

#include "dialogs/E_OkCancelDlg.h"

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class TDBReportStylePreview;
class QComboBox;
class QDoubleSpinBox;
class QRadioButton;
class QPageSetupDialog;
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
    // The style sets offered (not owned: copies and deletions change it at
    // once and stay, whatever the dialog's end), the one of the options
    // chosen.
    void SetStyleSheet(TDBReportStyleSheet *sheet);
    bool StyleSheetChanged() const { return m_sheetChanged; }
    // The style sets' actions.
    void EditSelectedStyle();
    void EditCurrentStyle();
    void CopyStyle();
    void DeleteStyle();
    // The chosen set as "Edytuj styl" changed it for this report (kept
    // nowhere); none when it was not changed.
    const std::optional<TDBReportStyleSet> &RunStyle() const { return m_runStyle; }
    // Asks the name of a copied set (empty: cancelled); tests put their own here.
    std::function<QString(const QString &proposed)> AskStyleName;
    // Runs the style editor on a set (true: confirmed); tests put their own here.
    std::function<bool(TDBReportStyleSet &set)> ExecStyleEditor;

    QTabWidget *Tabs;
    QComboBox *ETytulRaportu;
    QComboBox *CBPaperPrn;
    QLabel *LPaperOfPrinter;
    // The paper's width and height as printed, in centimetres.
    QDoubleSpinBox *WidthE, *HeightE;
    QPushButton *BZmien, *BPageSetup;
    // Runs the page dialog (true: confirmed); tests put their own here.
    std::function<bool(QPageSetupDialog &)> ExecPageSetup;
    void PageSetup();
    // Chooses the printer among the station's (empty: cancelled); tests put their own here.
    std::function<QString(const QStringList &printers, const QString &current)> AskPrinter;
    QRadioButton *RBPionowa, *RBPozioma;
    QDoubleSpinBox *ELeft, *ERight, *ETop, *EBottom;
    QCheckBox *CBPageNo, *CBDateStamp, *CBShowLP, *CBFitLastColumn, *CBNumericAsSummary;
    QCheckBox *CBGroupActive, *CBGroupFooter, *CBFieldInHeader, *CBLabelInHeader, *CBSumAgg, *CBSumFolio;
    QComboBox *CBGroupField;
    QComboBox *CBWrapTitle, *CBWrapMemo;
    QCheckBox *CBLocalLP, *CBBreakPage;
    QListWidget *LBStyles;
    QLabel *LCurrStyles;
    TDBReportStylePreview *PreviewHeader, *PreviewBody, *PreviewSummary;
    QPushButton *BEditStyle, *BEditCurrStyle, *BCopyStyle, *BDeleteStyle;

private:
    void groupingClicked();
    void fillPapers(QPageSize::PageSizeId current);
    void paperChosen();
    void sizeTyped();
    void orientationClicked();
    void showPaperSize(QSizeF mm);
    bool m_loading = false;
    std::optional<TDBReportStyleSet> m_runStyle;
    void showPrinter();
    void changePrinter();
    QString m_printer;
    void fillStyles(const QString &selected);
    void styleClicked();
    TDBReportStyleSheet *m_sheet = nullptr;
    QString m_styleId;
    bool m_sheetChanged = false;
};
