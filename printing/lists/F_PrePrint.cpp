/*
 * Asks for the options of a print before it is made and tells the caller whether to print, preview
 * or give up. Execute loads the settings and the page into the controls, runs the dialog and
 * writes them back unless it was cancelled; in between, the controls are the only store of the
 * choices. The system's printer and page dialogs work on a temporary QPrinter set up from the
 * controls, and what they return is copied back into them. Choosing a printer refreshes its
 * description and rebuilds the paper list, so the printer has to be set before the paper.
 */
#include "printing/lists/F_PrePrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "services/ScreenApplication.h"

// The signals are connected after the printers are added, so filling that list triggers no
// handler. The printer's labels and the papers therefore stay empty until LoadFrom fills them.
TFPrePrint::TFPrePrint(QWidget *Owner) : QDialog(Owner)
{
    setWindowTitle(QStringLiteral("Opcje wydruku"));
    auto *main = new QVBoxLayout(this);
    Tabs = new QTabWidget(this);
    main->addWidget(Tabs);

    // The print: title, printer, orientation, copies.
    auto *print = new QWidget;
    auto *pl = new QVBoxLayout(print);
    auto *titleForm = new QFormLayout;
    TitleBox = new QComboBox;
    TitleBox->setEditable(true);
    // Enter in the edit field must not add an item here; the history of titles belongs to the
    // settings and is updated in SaveTo.
    TitleBox->setInsertPolicy(QComboBox::NoInsert);
    TitleBox->setMinimumContentsLength(40);
    titleForm->addRow(QStringLiteral("&Tytuł raportu"), TitleBox);
    pl->addLayout(titleForm);
    auto *printerBox = new QGroupBox(QStringLiteral("Drukarka"));
    auto *pf = new QFormLayout(printerBox);
    Printers = new QComboBox;
    for (const QPrinterInfo &p : QPrinterInfo::availablePrinters())
        Printers->addItem(p.printerName(), p.printerName());
    // The placeholder's data is an empty name, and that, not its caption, is what the other
    // methods test to learn that there is no printer.
    if (Printers->count() == 0)
        Printers->addItem(QStringLiteral("(brak drukarek - wydruk do pliku PDF)"), QString());
    auto *printerRow = new QHBoxLayout;
    printerRow->addWidget(Printers, 1);
    PropertiesButton = new QPushButton(QStringLiteral("&Właściwości"));
    PropertiesButton->setToolTip(QStringLiteral("Ustawienia drukarki w oknie drukowania systemu"));
    printerRow->addWidget(PropertiesButton);
    // The row holds a layout rather than a single widget, so the form cannot tie the label to a
    // control; without setBuddy the Alt+N shortcut would not reach the list.
    auto *printerLabel = new QLabel(QStringLiteral("&Nazwa:"));
    printerLabel->setBuddy(Printers);
    pf->addRow(printerLabel, printerRow);
    DriverLabel = new QLabel;
    PlaceLabel = new QLabel;
    StateLabel = new QLabel;
    CommentLabel = new QLabel;
    pf->addRow(QStringLiteral("Typ:"), DriverLabel);
    pf->addRow(QStringLiteral("Gdzie:"), PlaceLabel);
    pf->addRow(QStringLiteral("Stan:"), StateLabel);
    pf->addRow(QStringLiteral("Komentarz:"), CommentLabel);
    pl->addWidget(printerBox);
    auto *row = new QHBoxLayout;
    auto *orientation = new QGroupBox(QStringLiteral("Orientacja"));
    auto *ol = new QVBoxLayout(orientation);
    Portrait = new QRadioButton(QStringLiteral("Pionowa"));
    Landscape = new QRadioButton(QStringLiteral("Pozioma"));
    ol->addWidget(Portrait);
    ol->addWidget(Landscape);
    PageSetupButton = new QPushButton(QStringLiteral("&Ustawienie strony"));
    PageSetupButton->setToolTip(QStringLiteral("Papier, orientacja i marginesy w oknie ustawień strony"));
    ol->addWidget(PageSetupButton);
    row->addWidget(orientation);
    auto *copies = new QGroupBox(QStringLiteral("Kopie"));
    auto *cl = new QFormLayout(copies);
    Copies = new QSpinBox;
    Copies->setRange(1, 999);
    cl->addRow(QStringLiteral("Licz&ba kopii:"), Copies);
    Collate = new QCheckBox(QStringLiteral("So&rtuj kopie"));
    cl->addRow(Collate);
    // The pages printed: 0 stands for the first and the last.
    auto *range = new QHBoxLayout;
    FirstPage = new QSpinBox;
    FirstPage->setRange(0, 9999);
    // A spin box shows this text in place of its minimum, so it appears at 0 and the value stays a
    // plain number for SaveTo.
    FirstPage->setSpecialValueText(QStringLiteral("pierwszej"));
    LastPage = new QSpinBox;
    LastPage->setRange(0, 9999);
    LastPage->setSpecialValueText(QStringLiteral("ostatniej"));
    range->addWidget(new QLabel(QStringLiteral("od")));
    range->addWidget(FirstPage);
    range->addWidget(new QLabel(QStringLiteral("do")));
    range->addWidget(LastPage);
    auto *rangeLabel = new QLabel(QStringLiteral("&Zakres wydruku:"));
    rangeLabel->setBuddy(FirstPage);
    cl->addRow(rangeLabel, range);
    row->addWidget(copies);
    pl->addLayout(row);
    pl->addStretch();
    Tabs->addTab(print, QStringLiteral("  Wydruk "));

    // The report's settings: the print dialog, paper and margins.
    auto *report = new QWidget;
    auto *rl = new QVBoxLayout(report);
    ShowPrintDialog = new QCheckBox(QStringLiteral("Pokaż dialog druku"));
    rl->addWidget(ShowPrintDialog);
    auto *paper = new QGroupBox(QStringLiteral("Rozmiar papieru"));
    auto *ppl = new QFormLayout(paper);
    Papers = new QComboBox;
    ppl->addRow(QStringLiteral("Rozmiar:"), Papers);
    PaperSizeLabel = new QLabel;
    ppl->addRow(PaperSizeLabel);
    rl->addWidget(paper);
    auto *margins = new QGroupBox(QStringLiteral("Marginesy"));
    auto *ml = new QFormLayout(margins);
    // Adds one margin row to the form and returns its edit field. The fields hold free text, which
    // becomes a number through MarginFromText when it is used.
    auto margin = [&](const QString &caption) {
        auto *e = new QLineEdit;
        e->setMaximumWidth(80);
        auto *h = new QHBoxLayout;
        h->addWidget(e);
        h->addWidget(new QLabel(QStringLiteral("mm")));
        h->addStretch();
        ml->addRow(caption, h);
        return e;
    };
    MarginLeft = margin(QStringLiteral("Lewy:"));
    MarginRight = margin(QStringLiteral("Prawy:"));
    MarginTop = margin(QStringLiteral("Górny:"));
    MarginBottom = margin(QStringLiteral("Dolny:"));
    rl->addWidget(margins);
    rl->addStretch();
    Tabs->addTab(report, QStringLiteral(" Ustawienia dotyczące raportu "));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    PrintButton = new QPushButton(QStringLiteral("&Drukuj"));
    PrintButton->setDefault(true);
    PreviewButton = new QPushButton(QStringLiteral("&Podgląd wydruku"));
    CancelButton = new QPushButton(QStringLiteral("&Anuluj"));
    buttons->addWidget(PrintButton);
    buttons->addWidget(PreviewButton);
    buttons->addWidget(CancelButton);
    main->addLayout(buttons);
    // The answer is set before accept(), which ends the dialog and lets Execute read it: 1 is
    // print, 2 is preview. Closing the window or pressing Esc sets nothing and leaves the 0 that
    // Execute put there.
    connect(PrintButton, &QPushButton::clicked, this, [this] {
        m_answer = 1;
        accept();
    });
    connect(PreviewButton, &QPushButton::clicked, this, [this] {
        m_answer = 2;
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        m_answer = 0;
        reject();
    });
    connect(PropertiesButton, &QPushButton::clicked, this, &TFPrePrint::Properties);
    connect(PageSetupButton, &QPushButton::clicked, this, &TFPrePrint::PageSetup);
    // The paper's id is read before fillPapers clears the list, so the paper chosen so far is kept
    // when the new printer offers it too. The handler also runs when code changes the index, as
    // Properties and LoadFrom do.
    connect(Printers, &QComboBox::currentIndexChanged, this, [this] {
        showPrinterInfo();
        fillPapers(QPageSize::PageSizeId(Papers->currentData().toInt()));
    });
    // A4 shows as "Szerokość = 210 mm, Długość = 297 mm"; a paper without dimensions shows as
    // "Standard".
    connect(Papers, &QComboBox::currentIndexChanged, this, [this] {
        const QSizeF mm = QPageSize(QPageSize::PageSizeId(Papers->currentData().toInt())).size(QPageSize::Millimeter);
        PaperSizeLabel->setText(mm.isEmpty() ? QStringLiteral("Standard")
                                             : QStringLiteral("Szerokość = %1 mm, Długość = %2 mm")
                                                   .arg(qRound(mm.width()))
                                                   .arg(qRound(mm.height())));
    });
    Tabs->setCurrentIndex(0);
}

QString TFPrePrint::PrinterStateText(QPrinter::PrinterState State)
{
    switch (State) {
    case QPrinter::Idle: return QStringLiteral("Gotowa");
    case QPrinter::Active: return QStringLiteral("Drukuje");
    case QPrinter::Aborted: return QStringLiteral("Wydruk przerwany");
    case QPrinter::Error: return QStringLiteral("Błąd drukarki");
    }
    // Reached for a state outside the four cases, since the value comes from the printing system.
    return QStringLiteral("Nieznany");
}

// Puts the controls' present choices on a printer object, which the system dialogs then start
// from. The printer is picked first and the copies and layout are applied to it afterwards.
void TFPrePrint::setUpPrinter(QPrinter &Printer) const
{
    const QString name = Printers->currentData().toString();
    if (!name.isEmpty())
        Printer.setPrinterName(name);
    // Without a usable printer the output turns to PDF, so the copies and the layout below still
    // have a valid device to go to.
    if (!Printer.isValid())
        Printer.setOutputFormat(QPrinter::PdfFormat);
    Printer.setCopyCount(Copies->value());
    Printer.setCollateCopies(Collate->isChecked());
    // QMarginsF takes left, top, right, bottom, which is not the order of the fields on the tab;
    // swapping them would compile and silently exchange margins.
    const QMarginsF margins(TListPrintSettings::MarginFromText(MarginLeft->text()),
                            TListPrintSettings::MarginFromText(MarginTop->text()),
                            TListPrintSettings::MarginFromText(MarginRight->text()),
                            TListPrintSettings::MarginFromText(MarginBottom->text()));
    Printer.setPageLayout(QPageLayout(QPageSize(QPageSize::PageSizeId(Papers->currentData().toInt())),
                                      Landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      margins, QPageLayout::Millimeter));
}

// Takes over the orientation and the paper, not the margins: PageSetup copies those itself, and
// after Properties the typed margins stay.
void TFPrePrint::takeLayout(const QPageLayout &Layout)
{
    // Radio buttons of one group exclude each other, and the checked one cannot be unchecked
    // directly. The call that passes true makes the switch, so both lines are needed to cover both
    // directions.
    Portrait->setChecked(Layout.orientation() != QPageLayout::Landscape);
    Landscape->setChecked(Layout.orientation() == QPageLayout::Landscape);
    // A paper the list does not hold yet is added to it.
    const QPageSize size = Layout.pageSize();
    // The list keeps papers by their id, and a custom size has no id of its own to be found by;
    // the paper selected before then stays.
    if (size.id() != QPageSize::Custom) {
        if (Papers->findData(int(size.id())) < 0)
            Papers->addItem(size.name(), int(size.id()));
        Papers->setCurrentIndex(Papers->findData(int(size.id())));
    }
}

void TFPrePrint::Properties()
{
    if (Printers->currentData().toString().isEmpty()) {
        ScreenMessageBox(QStringLiteral("Stacja nie ma zainstalowanej drukarki: nie ma czego ustawiać. Listę można "
                                        "obejrzeć w podglądzie albo zapisać w pliku."),
                         QString(), mbkInformation);
        return;
    }
    QPrinter printer;
    setUpPrinter(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Właściwości drukarki"));
    // ExecProperties, when set, stands in for the modal dialog and returns true for accepted. On a
    // refusal the local printer is dropped and the controls keep their values.
    if (!(ExecProperties ? ExecProperties(dialog) : dialog.exec() == QDialog::Accepted))
        return;
    // Must come before takeLayout: a changed printer rebuilds the paper list, which would undo a
    // paper selected earlier. A printer that is not in the list leaves the selection alone.
    if (const int at = Printers->findData(printer.printerName()); at >= 0)
        Printers->setCurrentIndex(at);
    Copies->setValue(std::max(1, printer.copyCount()));
    Collate->setChecked(printer.collateCopies());
    takeLayout(printer.pageLayout());
    // When the same printer stays selected the index does not change and no signal comes, so its
    // state is refreshed here.
    showPrinterInfo();
}

// Unlike Properties this needs no installed printer, because setUpPrinter falls back to PDF
// output.
void TFPrePrint::PageSetup()
{
    QPrinter printer;
    setUpPrinter(printer);
    QPageSetupDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Ustawienie strony"));
    if (!(ExecPageSetup ? ExecPageSetup(dialog) : dialog.exec() == QDialog::Accepted))
        return;
    const QPageLayout layout = printer.pageLayout();
    takeLayout(layout);
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    // The margins come back in millimetres whatever unit the dialog used, and are rounded to whole
    // ones: 12.7 mm is shown as 13.
    MarginLeft->setText(QString::number(qRound(m.left())));
    MarginTop->setText(QString::number(qRound(m.top())));
    MarginRight->setText(QString::number(qRound(m.right())));
    MarginBottom->setText(QString::number(qRound(m.bottom())));
}

void TFPrePrint::showPrinterInfo()
{
    // An empty or unknown name gives a null info, and then the four labels are blanked so that
    // nothing of the previous printer remains. For a default printer standing idle the state reads
    // "Drukarka domyślna; Gotowa".
    const QPrinterInfo p = QPrinterInfo::printerInfo(Printers->currentData().toString());
    Printers->setToolTip(Printers->currentText());
    DriverLabel->setText(p.isNull() ? QString() : p.makeAndModel());
    PlaceLabel->setText(p.isNull() ? QString() : p.location());
    StateLabel->setText(p.isNull() ? QString()
                                   : (p.isDefault() ? QStringLiteral("Drukarka domyślna; ") : QString()) +
                                PrinterStateText(p.state()));
    CommentLabel->setText(p.isNull() ? QString() : p.description());
}

// Rebuilds the papers from the selected printer and selects Current, or the first paper when the
// printer does not offer it.
void TFPrePrint::fillPapers(QPageSize::PageSizeId Current)
{
    // Clearing and adding items moves the current index; the block keeps the size label from
    // following each step.
    const QSignalBlocker block(Papers);
    Papers->clear();
    const QPrinterInfo p = QPrinterInfo::printerInfo(Printers->currentData().toString());
    QList<QPageSize> sizes = p.isNull() ? QList<QPageSize>() : p.supportedPageSizes();
    // With no printer, or one that reports no papers, a fixed list keeps the choice possible.
    if (sizes.isEmpty())
        for (QPageSize::PageSizeId id :
             {QPageSize::A4, QPageSize::A5, QPageSize::A3, QPageSize::Letter, QPageSize::Legal, QPageSize::B5})
            sizes << QPageSize(id);
    int chosen = 0;
    for (const QPageSize &s : sizes) {
        // The count before the item is added is the index it will get: in the fixed list A5 comes
        // second, so chosen becomes 1.
        if (s.id() == Current)
            chosen = Papers->count();
        Papers->addItem(s.name(), int(s.id()));
    }
    // Adding the first item has already selected index 0. Going to -1 while signals are blocked
    // and then to the chosen index with them open makes a real change every time, so the size
    // label is updated even when chosen is 0.
    Papers->setCurrentIndex(-1);
    Papers->blockSignals(false);
    Papers->setCurrentIndex(chosen);
}

void TFPrePrint::LoadFrom(const TListPrintSettings &Settings, const TListPrintPage &Page)
{
    TitleBox->clear();
    TitleBox->addItems(Settings.TitleHistory);
    // Adding the history puts its first title into the edit field, so the current title has to be
    // set after it.
    TitleBox->setCurrentText(Settings.Title);
    ShowPrintDialog->setChecked(Settings.ShowPrintDialog);
    Portrait->setChecked(Page.Orientation != QPageLayout::Landscape);
    Landscape->setChecked(Page.Orientation == QPageLayout::Landscape);
    Copies->setValue(Page.Copies);
    Collate->setChecked(Page.Collate);
    FirstPage->setValue(Page.FirstPage);
    LastPage->setValue(Page.LastPage);
    // A remembered printer that is no longer installed is not found, and the printer selected at
    // the moment stays.
    const int printer = Printers->findData(Page.PrinterName);
    if (printer >= 0)
        Printers->setCurrentIndex(printer);
    // Both calls are needed although the printer's handler makes them too: it does not run when
    // the index stays the same, and when it does, it keeps the old paper instead of Page.Paper.
    // That is why the papers are filled last.
    showPrinterInfo();
    fillPapers(Page.Paper);
    MarginLeft->setText(QString::number(Settings.MarginLeft));
    MarginRight->setText(QString::number(Settings.MarginRight));
    MarginTop->setText(QString::number(Settings.MarginTop));
    MarginBottom->setText(QString::number(Settings.MarginBottom));
}

void TFPrePrint::SaveTo(TListPrintSettings &Settings, TListPrintPage &Page) const
{
    // The title is assigned first because MoveTitleToTop takes no argument and works from the
    // settings themselves.
    Settings.Title = TitleBox->currentText().trimmed();
    Settings.MoveTitleToTop();
    Settings.ShowPrintDialog = ShowPrintDialog->isChecked();
    Settings.MarginLeft = TListPrintSettings::MarginFromText(MarginLeft->text());
    Settings.MarginRight = TListPrintSettings::MarginFromText(MarginRight->text());
    Settings.MarginTop = TListPrintSettings::MarginFromText(MarginTop->text());
    Settings.MarginBottom = TListPrintSettings::MarginFromText(MarginBottom->text());
    Page.Orientation = Landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
    Page.Copies = Copies->value();
    Page.Collate = Collate->isChecked();
    Page.FirstPage = FirstPage->value();
    Page.LastPage = LastPage->value();
    // The name comes from the item's data, so the placeholder is stored as an empty name and its
    // caption never reaches the page.
    Page.PrinterName = Printers->currentData().toString();
    Page.Paper = QPageSize::PageSizeId(Papers->currentData().toInt());
}

// Returns 0 for cancelled, 1 for print and 2 for preview. Settings and Page are changed for 1 and
// 2 alone, so after a 0 the caller still holds what it passed in.
int TFPrePrint::Execute(TListPrintSettings &Settings, TListPrintPage &Page,
                        const std::function<void(TFPrePrint &)> &Run)
{
    LoadFrom(Settings, Page);
    // Reset on each run, since the dialog may be executed again; a Run that clicks no button then
    // counts as cancelled instead of repeating the last answer.
    m_answer = 0;
    // Run takes the place of the modal loop and has to finish its clicks before it returns,
    // because the answer is read right after it.
    if (Run)
        Run(*this);
    else
        exec();
    if (m_answer == 1 || m_answer == 2)
        SaveTo(Settings, Page);
    return m_answer;
}
