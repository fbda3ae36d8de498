/*
 * Keeps one printer choice for the station in the registry and turns it into a ready QPrinter when
 * something is to be printed. The dialog is filled by Setup and read back by Choice, and neither
 * touches the registry; ExecutePrinterSetup joins them with ReadStationPrinter and
 * WriteStationPrinter. An empty name stands for the system's default all the way through: in the
 * registry, in the combo box's item data and in CreateStationPrinter.
 */
#include "dialogs/PrinterSetup.h"
#include "dialogs/E_OkCancelDlg.h"

#include "settings/RegistryWin.h"

#include "ui/Button.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString PrinterKey = QStringLiteral("\\Software\\Tarnik\\Drukarka");
const QString NameValue = QStringLiteral("Nazwa");
const QString OrientationValue = QStringLiteral("Orientacja");
// Reading and writing share this text. Were it changed, a landscape choice already stored would
// read back as portrait.
const QString Landscape = QStringLiteral("pozioma");
}   // namespace

TStationPrinter ReadStationPrinter()
{
    IRegistryWin *registry = RegistryWin();
    TStationPrinter p;
    p.Name = registry->ReadString(HKEY_CURRENT_USER, PrinterKey, NameValue, QString(), false);
    // Any text other than "pozioma" reads as portrait, an empty one included.
    p.Landscape = registry->ReadString(HKEY_CURRENT_USER, PrinterKey, OrientationValue, QString(), false) == Landscape;
    return p;
}

void WriteStationPrinter(const TStationPrinter &Printer)
{
    IRegistryWin *registry = RegistryWin();
    registry->WriteString(HKEY_CURRENT_USER, PrinterKey, NameValue, Printer.Name);
    registry->WriteString(HKEY_CURRENT_USER, PrinterKey, OrientationValue,
                          Printer.Landscape ? Landscape : QStringLiteral("pionowa"));
}

std::unique_ptr<QPrinter> CreateStationPrinter()
{
    const TStationPrinter chosen = ReadStationPrinter();
    // printerInfo gives a null info for a name the system does not know, so an unset name and a
    // vanished printer both fall through to the default below. The stored name is left as it is,
    // so the chosen printer is used again once it is back.
    QPrinterInfo info = chosen.Name.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(chosen.Name);
    if (info.isNull())
        info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // Set after construction, so that the station's orientation replaces whatever the printer
    // itself starts with.
    printer->setPageOrientation(chosen.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return printer;
}

TEPrinterSetup::TEPrinterSetup(QWidget *owner) : TDialogForm(owner)
{
    setObjectName(QStringLiteral("EPrinterSetup"));
    SetCaption(QStringLiteral("Ustawienie drukarki"));
    SetPosition(poScreenCenter);
    auto *column = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    CBPrinter = new QComboBox(this);
    CBPrinter->setObjectName(QStringLiteral("CBPrinter"));
    CBPrinter->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    LPrinter = new QLabel(QStringLiteral("&Drukarka:"), this);
    LPrinter->setBuddy(CBPrinter);
    form->addRow(LPrinter, CBPrinter);
    column->addLayout(form);
    LNoPrinter = new QLabel(QStringLiteral("W systemie nie ma żadnej drukarki; wydruki nie będą możliwe, "
                                           "dopóki nie zostanie dodana."),
                            this);
    LNoPrinter->setObjectName(QStringLiteral("LNoPrinter"));
    LNoPrinter->setWordWrap(true);
    LNoPrinter->hide();
    column->addWidget(LNoPrinter);
    auto *orientation = new QGroupBox(QStringLiteral("Orientacja strony"), this);
    auto *radios = new QVBoxLayout(orientation);
    RBPortrait = new QRadioButton(QStringLiteral("&Pionowa"), orientation);
    RBLandscape = new QRadioButton(QStringLiteral("P&ozioma"), orientation);
    RBPortrait->setChecked(true);
    radios->addWidget(RBPortrait);
    radios->addWidget(RBLandscape);
    column->addWidget(orientation);
    column->addStretch();
    TEOkCancelDlg::AddOkCancelRow(this, column, ButtonOK, ButtonCancel);
}

void TEPrinterSetup::Setup(const QStringList &Printers, const QString &SystemDefault, const TStationPrinter &Chosen)
{
    // The item's data, not its text, carries the name that Choice returns; the texts may therefore
    // hold remarks.
    CBPrinter->clear();
    // The first entry follows the system's default wherever it moves.
    CBPrinter->addItem(SystemDefault.isEmpty() ? QStringLiteral("<drukarka domyślna systemu>")
                                               : QStringLiteral("<drukarka domyślna systemu: %1>").arg(SystemDefault),
                       QString());
    for (const QString &name : Printers)
        CBPrinter->addItem(name, name);
    // An empty chosen name matches the empty data of the first entry, so "follow the default"
    // gives 0 and is not taken for a missing printer. With printers A and B and the chosen name C
    // nothing matches: C is appended after the three entries and at becomes 3.
    int at = CBPrinter->findData(Chosen.Name);
    if (at < 0) {
        // Shown so that the user sees it is gone; kept, it means the default.
        CBPrinter->addItem(QStringLiteral("%1 (brak w systemie)").arg(Chosen.Name), QString());
        at = CBPrinter->count() - 1;
    }
    CBPrinter->setCurrentIndex(at);
    LNoPrinter->setVisible(Printers.isEmpty());
    (Chosen.Landscape ? RBLandscape : RBPortrait)->setChecked(true);
}

TStationPrinter TEPrinterSetup::Choice() const
{
    TStationPrinter p;
    p.Name = CBPrinter->currentData().toString();
    p.Landscape = RBLandscape->isChecked();
    return p;
}

bool ExecutePrinterSetup(QWidget *Owner)
{
    TEPrinterSetup dlg(Owner);
    dlg.Setup(QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName(), ReadStationPrinter());
    // Any other way of closing leaves the stored choice untouched.
    if (dlg.ShowModal() != mrOk)
        return false;
    WriteStationPrinter(dlg.Choice());
    return true;
}
