#pragma once
// The station's printer: the printer and page orientation the user chose in
// "Ustawienie drukarki", kept in the station settings
// ("\Software\Tarnik\Drukarka": "Nazwa", "Orientacja"), and used by every
// print of the program that asks for a printer. An empty name is the
// system's default printer.

#include "ui/Form.h"

#include <memory>

class QComboBox;
class QLabel;
class QPrinter;
class QRadioButton;
class TButton;

// The chosen printer's name (empty: the system's default) and orientation.
struct TStationPrinter {
    QString Name;
    bool Landscape = false;
};
TStationPrinter ReadStationPrinter();
void WriteStationPrinter(const TStationPrinter &Printer);

// A printer set up as the station's printer asks: the chosen printer while
// the system still has it, else the system's default; nullptr when the
// system has no printer at all. Owned by the caller.
std::unique_ptr<QPrinter> CreateStationPrinter();

// The dialog "Ustawienie drukarki": the printers of the system, the
// system's default first, and the orientation.
class TEPrinterSetup : public TDialogForm {
    Q_OBJECT
public:
    explicit TEPrinterSetup(QWidget *owner = nullptr);

    // Shows the printers (SystemDefault marked as such) and selects the
    // chosen one; a chosen printer the system no longer has is listed as
    // missing so that the user sees it, and stands for the system's default.
    void Setup(const QStringList &Printers, const QString &SystemDefault, const TStationPrinter &Chosen);
    // The choice shown now.
    TStationPrinter Choice() const;

    QLabel *LPrinter;
    QComboBox *CBPrinter;
    QLabel *LNoPrinter;
    QRadioButton *RBPortrait;
    QRadioButton *RBLandscape;
    TButton *ButtonOK;
    TButton *ButtonCancel;
};

// Runs the dialog over the system's printers and keeps the choice on OK;
// true when it was kept.
bool ExecutePrinterSetup(QWidget *Owner = nullptr);
