#pragma once
// TFPrePrint ("Opcje wydruku"): asked before a list is printed or
// previewed: the title (with the titles used before), the printer with its
// driver, place and state, orientation, copies and their order, the paper
// and the margins. "&Drukuj" answers 1, "&Podgląd wydruku" 2, cancelling 0;
// only the first two store the title, the margins and "Pokaż dialog druku"
// into the settings. "&Właściwości" is the system's print dialog for the
// chosen printer (copies, order, orientation, paper), "&Ustawienie strony"
// the system's page dialog (paper, orientation, margins).

#include "printing/lists/ListPrintSettings.h"

#include <QDialog>
#include <QPageSize>
#include <QPrinterInfo>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPageSetupDialog;
class QPrintDialog;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

// The page of one print: what the dialog sets besides the kept settings.
struct TListPrintPage {
    // -1 as the columns need, else QPageLayout::Orientation.
    int Orientation = -1;
    int Copies = 1;
    bool Collate = true;
    QString PrinterName;   // empty: the default printer
    QPageSize::PageSizeId Paper = QPageSize::A4;
    // The pages printed, from 1; 0: from the first, to the last.
    int FirstPage = 0, LastPage = 0;
};

class TFPrePrint : public QDialog {
    Q_OBJECT
public:
    explicit TFPrePrint(QWidget *Owner = nullptr);

    void LoadFrom(const TListPrintSettings &Settings, const TListPrintPage &Page);
    void SaveTo(TListPrintSettings &Settings, TListPrintPage &Page) const;
    // 1 print, 2 preview, 0 cancelled; Run runs the dialog instead of
    // exec() (tests click its buttons there).
    int Execute(TListPrintSettings &Settings, TListPrintPage &Page, const std::function<void(TFPrePrint &)> &Run = {});

    // A printer's state as the station's print system reports it.
    static QString PrinterStateText(QPrinter::PrinterState State);

    QTabWidget *Tabs;
    QComboBox *TitleBox, *Printers, *Papers;
    QLabel *DriverLabel, *PlaceLabel, *StateLabel, *CommentLabel, *PaperSizeLabel;
    QRadioButton *Portrait, *Landscape;
    QSpinBox *Copies;
    QSpinBox *FirstPage, *LastPage;   // "Zakres wydruku"; 0: all
    QCheckBox *Collate, *ShowPrintDialog;
    QLineEdit *MarginLeft, *MarginRight, *MarginTop, *MarginBottom;
    QPushButton *CancelButton, *PrintButton, *PreviewButton, *PropertiesButton, *PageSetupButton;
    // Run the system's dialogs (true: confirmed); tests put their own here.
    std::function<bool(QPrintDialog &)> ExecProperties;
    std::function<bool(QPageSetupDialog &)> ExecPageSetup;
    void Properties();
    void PageSetup();

private:
    void showPrinterInfo();
    void fillPapers(QPageSize::PageSizeId Current);
    // A printer with the dialog's printer, paper, orientation and margins.
    void setUpPrinter(QPrinter &Printer) const;
    void takeLayout(const QPageLayout &Layout);
    int m_answer = 0;
};
