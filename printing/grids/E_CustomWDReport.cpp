/*
 * Builds the report settings dialog and carries values both ways between a TDBReportOptions and
 * its controls: SetOptions loads them and Options reads them back. The options hold lengths in
 * millimetres with the paper upright, while the controls show centimetres with the sides as
 * printed, so both methods convert by ten and swap width and height for landscape. Paper, size and
 * orientation react to one another through signals, and m_loading or a signal blocker keeps values
 * set by code from passing for the user's. The style tab works directly on the caller's sheet,
 * with m_styleId naming the chosen set and m_runStyle holding a variant for this report alone.
 */
#include "printing/grids/E_CustomWDReport.h"

#include "printing/grids/E_StylesWDReport.h"

#include "services/ScreenApplication.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Two decimals of a centimetre give a resolution of 0.1 mm, so finer values are rounded when shown
// and come back rounded from Options. The range of 0 to 10 cm suits margins; the paper's boxes
// widen it after the call.
QDoubleSpinBox *customWdCentimetres(QWidget *parent)
{
    auto *e = new QDoubleSpinBox(parent);
    e->setRange(0, 10);
    // The Polish locale makes the box show and read a decimal comma, whatever the station's own
    // settings are.
    e->setLocale(QLocale(QLocale::Polish));
    e->setDecimals(2);
    e->setSingleStep(0.1);
    e->setSuffix(u" cm"_s);
    return e;
}

QWidget *customWdTab(QTabWidget *tabs, const QString &caption)
{
    auto *page = new QWidget(tabs);
    tabs->addTab(page, caption);
    return page;
}

}   // namespace

// Widgets are created with their tab page or group box as parent, so Qt deletes them with the
// dialog. The controls hold no report's values until SetOptions is called.
TECustomWDReport::TECustomWDReport(QWidget *owner) : TEOkCancelDlg(owner)
{
    setWindowTitle(u"Ustawienia dotyczące raportu"_s);
    auto *layout = new QVBoxLayout(ContentArea());
    Tabs = new QTabWidget(ContentArea());
    // Every tab's caption shown whole: the dialog is as wide as they need.
    Tabs->setUsesScrollButtons(false);
    layout->addWidget(Tabs);

    QWidget *general = customWdTab(Tabs, u" &1 Ustawienia ogólne "_s);
    auto *g = new QVBoxLayout(general);
    auto *titleRow = new QFormLayout();
    ETytulRaportu = new QComboBox(general);
    ETytulRaportu->setObjectName(u"ETytulRaportu"_s);
    ETytulRaportu->setEditable(true);
    ETytulRaportu->setMinimumContentsLength(40);
    titleRow->addRow(u"Tytuł raportu:"_s, ETytulRaportu);
    g->addLayout(titleRow);
    auto *paper = new QGroupBox(u"Papier"_s, general);
    auto *pl = new QFormLayout(paper);
    CBPaperPrn = new QComboBox(paper);
    CBPaperPrn->setObjectName(u"CBPaperPrn"_s);
    pl->addRow(u"Rozmiar:"_s, CBPaperPrn);
    auto *sizeRow = new QHBoxLayout();
    WidthE = customWdCentimetres(paper);
    WidthE->setObjectName(u"WidthE"_s);
    HeightE = customWdCentimetres(paper);
    HeightE->setObjectName(u"HeightE"_s);
    // Paper sides need more than the 10 cm of a margin. A value set outside 1 to 300 cm is clamped
    // by the spin box, so Options returns the clamped side for a paper of its own size.
    for (QDoubleSpinBox *e : {WidthE, HeightE})
        e->setRange(1, 300);
    auto *widthLabel = new QLabel(u"Szerokość:"_s, paper);
    widthLabel->setBuddy(WidthE);
    auto *heightLabel = new QLabel(u"Wysokość:"_s, paper);
    heightLabel->setBuddy(HeightE);
    sizeRow->addWidget(widthLabel);
    sizeRow->addWidget(WidthE);
    sizeRow->addSpacing(12);
    sizeRow->addWidget(heightLabel);
    sizeRow->addWidget(HeightE);
    sizeRow->addStretch();
    pl->addRow(sizeRow);
    auto *printerRow = new QHBoxLayout();
    LPaperOfPrinter = new QLabel(paper);
    LPaperOfPrinter->setWordWrap(true);
    BZmien = new QPushButton(u"Zmień"_s, paper);
    BZmien->setToolTip(u"Wybór drukarki dla tego wydruku"_s);
    printerRow->addWidget(LPaperOfPrinter, 1);
    printerRow->addWidget(BZmien);
    pl->addRow(printerRow);
    g->addWidget(paper);
    // The paper list and the two size boxes drive each other: a chosen paper fills the boxes, and
    // a typed side turns the list to the custom entry. The handlers block the opposite signals,
    // otherwise a chosen A4 would fall back to custom at once.
    connect(CBPaperPrn, &QComboBox::currentIndexChanged, this, &TECustomWDReport::paperChosen);
    connect(WidthE, &QDoubleSpinBox::valueChanged, this, &TECustomWDReport::sizeTyped);
    connect(HeightE, &QDoubleSpinBox::valueChanged, this, &TECustomWDReport::sizeTyped);
    connect(BZmien, &QPushButton::clicked, this, &TECustomWDReport::changePrinter);
    auto *orientation = new QGroupBox(u"Orientacja"_s, general);
    auto *o = new QHBoxLayout(orientation);
    RBPionowa = new QRadioButton(u"Pionowa"_s, orientation);
    RBPozioma = new QRadioButton(u"Pozioma"_s, orientation);
    BPageSetup = new QPushButton(u"&Ustawienie strony"_s, orientation);
    BPageSetup->setToolTip(u"Papier, orientacja i marginesy w oknie ustawień strony"_s);
    o->addWidget(RBPionowa);
    o->addWidget(RBPozioma);
    o->addStretch();
    o->addWidget(BPageSetup);
    g->addWidget(orientation);
    // The two radio buttons share a parent and exclude each other, so a change of orientation
    // toggles RBPozioma exactly once. Connecting RBPionowa as well would run the swap twice and
    // undo it.
    connect(RBPozioma, &QRadioButton::toggled, this, &TECustomWDReport::orientationClicked);
    connect(BPageSetup, &QPushButton::clicked, this, &TECustomWDReport::PageSetup);
    auto *margins = new QGroupBox(u"Marginesy"_s, general);
    auto *m = new QFormLayout(margins);
    ELeft = customWdCentimetres(margins);
    ERight = customWdCentimetres(margins);
    ETop = customWdCentimetres(margins);
    EBottom = customWdCentimetres(margins);
    m->addRow(u"Lewy:"_s, ELeft);
    m->addRow(u"Prawy:"_s, ERight);
    m->addRow(u"Górny:"_s, ETop);
    m->addRow(u"Dolny:"_s, EBottom);
    g->addWidget(margins);
    g->addStretch();

    QWidget *table = customWdTab(Tabs, u" &2 Układ tabelaryczny "_s);
    auto *t = new QVBoxLayout(table);
    CBPageNo = new QCheckBox(u"Drukować numery stron?"_s, table);
    CBDateStamp = new QCheckBox(u"Drukować datę i czas?"_s, table);
    CBShowLP = new QCheckBox(u"Drukuj liczbę porządkową"_s, table);
    CBFitLastColumn = new QCheckBox(u"Ostatnia kolumna do szerokości strony"_s, table);
    CBNumericAsSummary = new QCheckBox(u"Drukować sumy wszystkich pól ?"_s, table);
    CBNumericAsSummary->setToolTip(
        u"Jeśli opcja nie jest zaznaczona, podsumowane zostaną kolumny zgodne z widokiem kartoteki."_s);
    CBLocalLP = new QCheckBox(u"Liczba porządkowa naliczana lokalnie dla grupy"_s, table);
    for (QCheckBox *c : {CBPageNo, CBDateStamp, CBShowLP, CBLocalLP, CBFitLastColumn, CBNumericAsSummary})
        t->addWidget(c);
    auto *wrap = new QFormLayout();
    CBWrapTitle = new QComboBox(table);
    // The item order is the stored value: SetOptions and Options map index 0 to false and index 1
    // to true.
    CBWrapTitle->addItems({u"nie zawijaj"_s, u"całą linię (wiersz)"_s});
    CBWrapMemo = new QComboBox(table);
    // The index is stored directly as WordWrapMemoType (0, 1 or 2), so reordering these items
    // would change the meaning of saved options.
    CBWrapMemo->addItems({u"nie zawijaj"_s, u"tylko pojedyncze celki"_s, u"całą linię (wiersz)"_s});
    wrap->addRow(u"Zawijanie tekstu nagłówków kolumn:"_s, CBWrapTitle);
    wrap->addRow(u"Zawijanie tekstu danych:"_s, CBWrapMemo);
    t->addLayout(wrap);
    t->addStretch();

    QWidget *grouping = customWdTab(Tabs, u"  &3 Grupowanie"_s);
    auto *gr = new QVBoxLayout(grouping);
    CBGroupActive = new QCheckBox(u"Grupowanie aktywne"_s, grouping);
    CBGroupFooter = new QCheckBox(u"Pokaż podsumowanie grupy"_s, grouping);
    CBBreakPage = new QCheckBox(u"Kolejną grupę rozpocznij na nowej stronie"_s, grouping);
    auto *fieldRow = new QFormLayout();
    CBGroupField = new QComboBox(grouping);
    auto *fieldLabel = new QLabel(u"&Pole grupowane:"_s, grouping);
    fieldLabel->setBuddy(CBGroupField);
    fieldRow->addRow(fieldLabel, CBGroupField);
    CBFieldInHeader = new QCheckBox(u"Pokazuj wartość pola w nagłówku grupy"_s, grouping);
    CBLabelInHeader = new QCheckBox(u"Pokazuj etykietę pola w nagłówku grupy"_s, grouping);
    CBSumAgg = new QCheckBox(u"Pokaż sumy narastające (narastające po każdej stronie)"_s, grouping);
    CBSumFolio = new QCheckBox(u"Pokaż sumy \"folio\" (sumowanie dla każdej strony)"_s, grouping);
    gr->addWidget(CBGroupActive);
    gr->addWidget(CBGroupFooter);
    gr->addWidget(CBBreakPage);
    gr->addLayout(fieldRow);
    gr->addWidget(CBFieldInHeader);
    gr->addWidget(CBLabelInHeader);
    gr->addWidget(CBSumAgg);
    gr->addWidget(CBSumFolio);
    gr->addStretch();
    // The clicked signal comes from the user's action and not from setChecked, which is why
    // SetOptions calls groupingClicked itself at its end.
    connect(CBGroupActive, &QCheckBox::clicked, this, &TECustomWDReport::groupingClicked);

    QWidget *stylesTab = customWdTab(Tabs, u"  &4 Style"_s);
    auto *st = new QHBoxLayout(stylesTab);
    auto *left = new QVBoxLayout();
    LBStyles = new QListWidget(stylesTab);
    LBStyles->setObjectName(u"LBStyles"_s);
    left->addWidget(new QLabel(u"Style raportu:"_s, stylesTab));
    left->addWidget(LBStyles, 1);
    BEditStyle = new QPushButton(u"Edytuj wybrany styl"_s, stylesTab);
    BEditCurrStyle = new QPushButton(u"Edytuj styl"_s, stylesTab);
    BEditCurrStyle->setToolTip(u"Zmiany wybranego stylu tylko dla tego wydruku"_s);
    BCopyStyle = new QPushButton(u"Skopiuj styl jako..."_s, stylesTab);
    BDeleteStyle = new QPushButton(u"Usuń styl"_s, stylesTab);
    for (QPushButton *b : {BEditStyle, BEditCurrStyle, BCopyStyle, BDeleteStyle})
        left->addWidget(b);
    st->addLayout(left);
    auto *previews = new QVBoxLayout();
    LCurrStyles = new QLabel(stylesTab);
    LCurrStyles->setWordWrap(true);
    previews->addWidget(LCurrStyles);
    // The number picks the sample drawn by the preview: 1 a heading row, 2 two data rows, 3 a
    // summary row. The styles for them are set in styleClicked.
    PreviewHeader = new TDBReportStylePreview(1, stylesTab);
    PreviewBody = new TDBReportStylePreview(2, stylesTab);
    PreviewSummary = new TDBReportStylePreview(3, stylesTab);
    previews->addWidget(new QLabel(u"Nagłówek tabeli"_s, stylesTab));
    previews->addWidget(PreviewHeader);
    previews->addWidget(new QLabel(u"Dane raportu"_s, stylesTab));
    previews->addWidget(PreviewBody);
    previews->addWidget(new QLabel(u"Podsumowanie"_s, stylesTab));
    previews->addWidget(PreviewSummary);
    previews->addStretch();
    st->addLayout(previews, 1);
    connect(LBStyles, &QListWidget::currentRowChanged, this, &TECustomWDReport::styleClicked);
    connect(BEditStyle, &QPushButton::clicked, this, &TECustomWDReport::EditSelectedStyle);
    connect(BEditCurrStyle, &QPushButton::clicked, this, &TECustomWDReport::EditCurrentStyle);
    connect(BCopyStyle, &QPushButton::clicked, this, &TECustomWDReport::CopyStyle);
    connect(BDeleteStyle, &QPushButton::clicked, this, &TECustomWDReport::DeleteStyle);
    // With no sheet yet this leaves the list empty and disables the four style buttons through
    // fillStyles and styleClicked, so the dialog is consistent before a caller supplies the sets.
    SetStyleSheet(nullptr);
}

// An empty m_printer stands for the system's default printer, here as in fillPapers and
// changePrinter. A null QPrinterInfo means neither a named nor a default printer was found, and
// the label then says the paper is for saving to a file.
void TECustomWDReport::showPrinter()
{
    const QPrinterInfo p = m_printer.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(m_printer);
    LPaperOfPrinter->setText(p.isNull() ? u"Stacja nie ma drukarki: papier do zapisu w pliku."_s
                                        : u"dla drukarki... %1 na %2"_s.arg(p.printerName(),
                                                                           p.location().isEmpty() ? p.printerName()
                                                                                                  : p.location()));
}

void TECustomWDReport::fillPapers(QPageSize::PageSizeId current)
{
    // The papers of the printer (the usual ones when it names none) after
    // the typed size, which stands also for a paper the printer lacks.
    const QPrinterInfo p = m_printer.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(m_printer);
    QList<QPageSize> sizes = p.isNull() ? QList<QPageSize>() : p.supportedPageSizes();
    if (sizes.isEmpty())
        for (QPageSize::PageSizeId id :
             {QPageSize::A4, QPageSize::A5, QPageSize::A3, QPageSize::B5, QPageSize::Letter, QPageSize::Legal})
            sizes << QPageSize(id);
    // Clearing and refilling the list would otherwise emit index changes that run paperChosen on
    // half-built contents.
    const QSignalBlocker block(CBPaperPrn);
    CBPaperPrn->clear();
    // The custom entry has to stay at index 0: sizeTyped and PageSetup select it by that number,
    // and it is the fallback below when the current paper is not listed.
    CBPaperPrn->addItem(u"Własny rozmiar"_s, int(QPageSize::Custom));
    int chosen = 0;
    for (const QPageSize &size : sizes) {
        // Sizes without a standard id all report Custom and would be confused with entry 0, since
        // the list stores nothing but the id.
        if (size.id() == QPageSize::Custom)
            continue;
        // The count before adding is the index the item is about to get. With the usual papers and
        // A5 current, the custom entry and A4 are already in, so the count is 2 and A5 lands at
        // index 2.
        if (size.id() == current)
            chosen = CBPaperPrn->count();
        CBPaperPrn->addItem(size.name(), int(size.id()));
    }
    // Going through -1 with signals still blocked makes the next selection a real change, even
    // when it is index 0. Signals are then let through on purpose, so paperChosen refreshes the
    // size boxes for the selected paper; while m_loading is set it ignores the call and the caller
    // fills the boxes.
    CBPaperPrn->setCurrentIndex(-1);
    CBPaperPrn->blockSignals(false);
    CBPaperPrn->setCurrentIndex(chosen);
}

// Takes the sides as printed, already swapped for landscape, in millimetres: 210 x 297 shows as
// 21,00 and 29,70 cm.
void TECustomWDReport::showPaperSize(QSizeF mm)
{
    // Without the blockers each setValue would run sizeTyped and switch the list to the custom
    // entry.
    const QSignalBlocker blockWidth(WidthE), blockHeight(HeightE);
    WidthE->setValue(mm.width() / 10);
    HeightE->setValue(mm.height() / 10);
}

void TECustomWDReport::paperChosen()
{
    const auto id = QPageSize::PageSizeId(CBPaperPrn->currentData().toInt());
    // The index is tested as well as the id because missing data converts to 0, which is itself
    // the id of a real paper. For the custom entry the boxes keep what they show.
    if (m_loading || CBPaperPrn->currentIndex() < 0 || id == QPageSize::Custom)
        return;
    const QSizeF mm = QPageSize(id).size(QPageSize::Millimeter);
    // QPageSize gives the upright size, so landscape needs the sides swapped: A4 becomes 29,70 x
    // 21,00 cm.
    showPaperSize(RBPozioma->isChecked() ? mm.transposed() : mm);
}

void TECustomWDReport::sizeTyped()
{
    // A typed size is a paper of its own.
    if (m_loading)
        return;
    const QSignalBlocker block(CBPaperPrn);
    // Index 0 is the custom entry. Typing the exact sides of a listed paper still counts as a
    // custom size, as nothing here looks for a match.
    CBPaperPrn->setCurrentIndex(0);
}

void TECustomWDReport::orientationClicked()
{
    if (m_loading)
        return;
    // For a custom paper the boxes are the sole source of its size, so their values change places:
    // 20 x 30 cm becomes 30 x 20. Both are read before either box is written. A listed paper is
    // computed afresh from its id instead.
    if (CBPaperPrn->currentData().toInt() == QPageSize::Custom)
        showPaperSize(QSizeF(HeightE->value() * 10, WidthE->value() * 10));
    else
        paperChosen();
}

// Passes the current settings to the page dialog through a temporary QPrinter and copies its
// layout back into the controls. Cancelling leaves the controls as they were.
void TECustomWDReport::PageSetup()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!m_printer.isEmpty())
        printer.setPrinterName(m_printer);
    // PDF output needs no installed printer, so the temporary printer can carry a page layout on a
    // station that has none.
    if (!printer.isValid())
        printer.setOutputFormat(QPrinter::PdfFormat);
    // Reading the controls through Options gives the paper upright and the margins in millimetres,
    // the form QPageLayout expects. The fields taken from the default options are not used here.
    const TDBReportOptions now = Options(TDBReportOptions());
    const QPageSize size = now.Paper == QPageSize::Custom
        ? QPageSize(now.PaperMM, QPageSize::Millimeter, u"Własny rozmiar"_s)
        : QPageSize(now.Paper);
    // The size is given upright and the orientation apart, because QPageLayout swaps the sides
    // itself; a size already swapped would be turned twice.
    printer.setPageLayout(QPageLayout(size, now.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      now.Margins, QPageLayout::Millimeter));
    QPageSetupDialog dialog(&printer, this);
    dialog.setWindowTitle(u"Ustawienie strony"_s);
    if (!(ExecPageSetup ? ExecPageSetup(dialog) : dialog.exec() == QDialog::Accepted))
        return;
    const QPageLayout chosen = printer.pageLayout();
    const bool landscape = chosen.orientation() == QPageLayout::Landscape;
    // Setting the orientation, paper and margins one by one would trigger the handlers, and
    // orientationClicked could swap the sides of the former paper. The flag holds them off until
    // all values are in.
    m_loading = true;
    RBPionowa->setChecked(!landscape);
    RBPozioma->setChecked(landscape);
    const int at = CBPaperPrn->findData(int(chosen.pageSize().id()));
    // A paper missing from the list is shown as custom, and its true size goes into the boxes
    // below, so the dialog's choice is not lost.
    CBPaperPrn->setCurrentIndex(chosen.pageSize().id() == QPageSize::Custom || at < 0 ? 0 : at);
    const QSizeF mm = chosen.pageSize().size(QPageSize::Millimeter);
    showPaperSize(landscape ? mm.transposed() : mm);
    const QMarginsF margins = chosen.margins(QPageLayout::Millimeter);
    ELeft->setValue(margins.left() / 10);
    ERight->setValue(margins.right() / 10);
    ETop->setValue(margins.top() / 10);
    EBottom->setValue(margins.bottom() / 10);
    m_loading = false;
}

// Lets the user pick another printer and rebuilds the paper list for it. An empty answer, from the
// hook or from a cancelled input box, leaves m_printer unchanged.
void TECustomWDReport::changePrinter()
{
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (printers.isEmpty()) {
        ScreenMessageBox(u"Stacja nie ma zainstalowanej drukarki. Raport można obejrzeć w podglądzie albo zapisać "
                         "w pliku."_s,
                         QString(), mbkInformation);
        return;
    }
    const QString current = m_printer.isEmpty() ? QPrinterInfo::defaultPrinter().printerName() : m_printer;
    QString chosen;
    if (AskPrinter) {
        chosen = AskPrinter(printers, current);
    } else {
        bool ok = false;
        // indexOf gives -1 when the current printer is no longer installed; the maximum turns that
        // into the first entry.
        chosen = QInputDialog::getItem(this, u"Wybór drukarki"_s, u"Drukarka:"_s, printers,
                                       std::max<qsizetype>(0, printers.indexOf(current)), false, &ok);
        if (!ok)
            chosen.clear();
    }
    if (chosen.isEmpty())
        return;
    m_printer = chosen;
    showPrinter();
    // The selected paper is kept when the new printer offers it. Otherwise the list falls to the
    // custom entry while the boxes keep the former sides, so the report's size stays the same.
    fillPapers(QPageSize::PageSizeId(CBPaperPrn->currentData().toInt()));
}

// May be called before or after SetOptions: without a sheet styleClicked returns before touching
// m_styleId, so a set named by the options is still found when the sheet arrives. The sheet has to
// outlive its use here, as just the pointer is stored.
void TECustomWDReport::SetStyleSheet(TDBReportStyleSheet *sheet)
{
    m_sheet = sheet;
    fillStyles(m_styleId);
}

// Rebuilds the list so that row n is m_sheet->Sets[n], which the style actions rely on. It has to
// run after a set is added or removed.
void TECustomWDReport::fillStyles(const QString &selected)
{
    {
        const QSignalBlocker block(LBStyles);
        LBStyles->clear();
        if (m_sheet)
            for (const TDBReportStyleSet &set : m_sheet->Sets)
                LBStyles->addItem(set.Name);
        // The set of the options, else the first.
        const int at = m_sheet ? m_sheet->IndexOf(selected) : -1;
        // An unknown name gives -1 and the first row is taken; an empty list gets no current row.
        LBStyles->setCurrentRow(LBStyles->count() ? std::max(0, at) : -1);
    }
    // The blocker swallowed the row change, so the buttons, label and previews are refreshed by
    // one direct call after it is gone.
    styleClicked();
}

// Brings the buttons, m_styleId, label and previews in line with the current row. The edit methods
// also call it directly, since a changed set with the same row emits no signal.
void TECustomWDReport::styleClicked()
{
    const int row = LBStyles->currentRow();
    const bool any = m_sheet && row >= 0 && row < int(m_sheet->Sets.size());
    BEditStyle->setEnabled(any);
    BEditCurrStyle->setEnabled(any);
    BCopyStyle->setEnabled(any);
    // The delivered sets stay.
    BDeleteStyle->setEnabled(any && row >= TDBReportStyleSheet::BuiltInCount);
    if (!any) {
        LCurrStyles->clear();
        return;
    }
    const TDBReportStyleSet &chosen = m_sheet->Sets[size_t(row)];
    // Options returns this name as StyleId, so a set picked merely as a fallback for an unknown
    // name also becomes the report's style.
    m_styleId = chosen.Name;
    // Another set chosen: this report's changes of the former one go.
    if (m_runStyle && m_runStyle->Name != chosen.Name)
        m_runStyle.reset();
    const TDBReportStyleSet &set = m_runStyle ? *m_runStyle : chosen;
    LCurrStyles->setText(m_runStyle ? u"Wybrany styl: \"%1\" (zmieniony dla tego wydruku)"_s.arg(set.Name)
                                    : u"Wybrany styl: \"%1\""_s.arg(set.Name));
    PreviewHeader->SetStyle(set.Style(u"Header"_s));
    PreviewBody->SetStyle(set.Style(u"Body"_s));
    PreviewSummary->SetStyle(set.Style(u"Summary"_s));
}

void TECustomWDReport::EditSelectedStyle()
{
    const int row = LBStyles->currentRow();
    if (!m_sheet || row < 0 || row >= int(m_sheet->Sets.size()))
        return;
    // A reference into the sheet, so a confirmed edit changes the caller's set at once and stays
    // even if this dialog is cancelled later. StyleSheetChanged then reports true.
    TDBReportStyleSet &set = m_sheet->Sets[size_t(row)];
    if (!(ExecStyleEditor ? ExecStyleEditor(set) : TEStylesWDReport::EditStyleSet(set, this)))
        return;
    m_sheetChanged = true;
    // The set itself changed: a change for this report alone is dropped.
    m_runStyle.reset();
    styleClicked();
}

void TECustomWDReport::EditCurrentStyle()
{
    const int row = LBStyles->currentRow();
    if (!m_sheet || row < 0 || row >= int(m_sheet->Sets.size()))
        return;
    // Works on a copy, starting from an earlier change for this report when there is one, so
    // successive edits add up. The sheet and m_sheetChanged stay untouched; the result is reached
    // through RunStyle.
    TDBReportStyleSet set = m_runStyle ? *m_runStyle : m_sheet->Sets[size_t(row)];
    if (!(ExecStyleEditor ? ExecStyleEditor(set) : TEStylesWDReport::EditStyleSet(set, this)))
        return;
    m_runStyle = set;
    styleClicked();
}

void TECustomWDReport::CopyStyle()
{
    const int row = LBStyles->currentRow();
    if (!m_sheet || row < 0 || row >= int(m_sheet->Sets.size()))
        return;
    // The copy is made from the set in the sheet, so changes held in m_runStyle do not go into it.
    // Taking it by value keeps it valid when push_back moves the sets in memory.
    const TDBReportStyleSet source = m_sheet->Sets[size_t(row)];
    const QString proposed = source.Name + u" <Użytkownika>"_s;
    QString name;
    if (AskStyleName) {
        name = AskStyleName(proposed);
    } else {
        bool ok = false;
        name = QInputDialog::getText(this, u"Nowy styl"_s, u"Podaj nową nazwe stylu"_s, QLineEdit::Normal, proposed, &ok);
        if (!ok)
            name.clear();
    }
    // Trimming comes before both tests, so a name of blanks counts as cancelled and one differing
    // from an existing set by outer spaces is refused. Names have to be unique because sets are
    // looked up by name.
    name = name.trimmed();
    if (name.isEmpty())
        return;
    if (m_sheet->IndexOf(name) >= 0) {
        ScreenMessageBox(u"Styl o nazwie \"%1\" już istnieje. Podaj inną nazwę."_s.arg(name), QString(), mbkWarning);
        return;
    }
    TDBReportStyleSet copy = source;
    copy.Name = name;
    m_sheet->Sets.push_back(copy);
    m_sheetChanged = true;
    // Selecting the new set also drops m_runStyle, as styleClicked sees a different name.
    fillStyles(name);
}

void TECustomWDReport::DeleteStyle()
{
    const int row = LBStyles->currentRow();
    // The delivered sets are taken to be the first BuiltInCount rows, so the test is on position
    // and not on name. The button is disabled for them too, but this method is public and checks
    // for itself.
    if (!m_sheet || row < TDBReportStyleSheet::BuiltInCount || row >= int(m_sheet->Sets.size()))
        return;
    m_sheet->Sets.erase(m_sheet->Sets.begin() + row);
    m_sheetChanged = true;
    // The set above becomes the chosen one: after deleting row 8, row 7 is selected. The index is
    // valid because the delivered sets stay ahead of any row that can be deleted.
    fillStyles(m_sheet->Sets[size_t(row - 1)].Name);
}

// The disabled boxes keep their ticks, so switching grouping off and on again restores them.
// Options masks the footer and page break while grouping is off, but still returns the field.
void TECustomWDReport::groupingClicked()
{
    const bool on = CBGroupActive->isChecked();
    CBGroupFooter->setEnabled(on);
    CBBreakPage->setEnabled(on);
    CBGroupField->setEnabled(on);
}

void TECustomWDReport::SetOptions(const TDBReportOptions &options, TDataSet *dataSet)
{
    // Loading sets the controls in sequence, and the paper handlers must not act on a half-loaded
    // state. The scope guard clears the flag on every way out.
    m_loading = true;
    const auto loaded = qScopeGuard([this] { m_loading = false; });
    // Dropped before fillStyles runs, since a variant made for the former options could share its
    // name with the new set and be kept.
    m_runStyle.reset();
    ETytulRaportu->clear();
    const QString title = options.Title.trimmed().isEmpty() ? u"Zawartość przeglądarki"_s : options.Title;
    // The titles used before to choose from, this one first.
    ETytulRaportu->addItems(TDBReportOptions::TitleOnTop(options.TitleHistory, title));
    ETytulRaportu->setCurrentText(title);
    m_printer = options.PrinterName;
    showPrinter();
    // paperChosen is held off by m_loading during this call, so the size boxes are filled
    // separately below, once the orientation is known.
    fillPapers(options.Paper);
    RBPionowa->setChecked(!options.Landscape);
    RBPozioma->setChecked(options.Landscape);
    // A paper the printer lacks stands at the custom entry in the list, but its real size is taken
    // from its id here. Options then returns it as Custom with those sides.
    const QSizeF paperMM = options.Paper == QPageSize::Custom ? options.PaperMM
                                                              : QPageSize(options.Paper).size(QPageSize::Millimeter);
    showPaperSize(options.Landscape ? paperMM.transposed() : paperMM);
    ELeft->setValue(options.Margins.left() / 10);
    ERight->setValue(options.Margins.right() / 10);
    ETop->setValue(options.Margins.top() / 10);
    EBottom->setValue(options.Margins.bottom() / 10);
    CBPageNo->setChecked(options.PrintPageNo);
    CBDateStamp->setChecked(options.PrintDateStamp);
    CBShowLP->setChecked(options.ShowLP);
    CBLocalLP->setChecked(options.LocalLP);
    CBWrapTitle->setCurrentIndex(options.WordWrapTitle ? 1 : 0);
    // Clamping keeps a stored value outside the list usable: 5 selects the last item and -1 the
    // first.
    CBWrapMemo->setCurrentIndex(std::clamp(options.WordWrapMemoType, 0, 2));
    CBBreakPage->setChecked(options.GroupActive && options.GroupBreakPage);
    m_styleId = options.StyleId;
    fillStyles(m_styleId);
    CBFitLastColumn->setChecked(options.FitLastColumn);
    CBNumericAsSummary->setChecked(options.PrintNumericFieldAsSummary);
    CBGroupActive->setChecked(options.GroupActive);
    // The group's footer shows only with grouping on.
    CBGroupFooter->setChecked(options.GroupActive && options.GroupShowFooter);
    CBGroupField->clear();
    // The blank first entry carries no data and reads back as an empty GroupField, meaning no
    // field is chosen.
    CBGroupField->addItem(QString());
    if (dataSet)
        for (TField *f : dataSet->Fields())
            if (f->FieldKind() == fkData &&
                (IsNumericFieldType(f->DataType()) || IsStringFieldType(f->DataType()) ||
                 f->DataType() == ftDate || f->DataType() == ftTime || f->DataType() == ftDateTime ||
                 f->DataType() == ftTimeStamp))
                CBGroupField->addItem(f->DisplayLabel(), f->FieldName());
    // A field absent from this dataset gives -1 and falls back to the blank entry.
    CBGroupField->setCurrentIndex(std::max(0, CBGroupField->findData(options.GroupField)));
    CBFieldInHeader->setChecked(options.GroupShowFieldInHeader);
    CBLabelInHeader->setChecked(options.GroupShowFieldLabelInHeader);
    CBSumAgg->setChecked(options.SumAgg);
    CBSumFolio->setChecked(options.SumFolio);
    groupingClicked();
}

// The options come in by value and are overwritten where a control exists, so members without one,
// such as TitleHistory, pass through from the caller.
TDBReportOptions TECustomWDReport::Options(TDBReportOptions options) const
{
    options.Title = ETytulRaportu->currentText();
    options.PrinterName = m_printer;
    options.Landscape = RBPozioma->isChecked();
    if (CBPaperPrn->currentIndex() >= 0)
        options.Paper = QPageSize::PageSizeId(CBPaperPrn->currentData().toInt());
    // A typed paper is kept upright, as the page's own size.
    const QSizeF typed(WidthE->value() * 10, HeightE->value() * 10);
    // Undoes the swap made for display: boxes of 30 x 20 cm in landscape give 200 x 300 mm. For a
    // listed paper the size stays unset, as its id already tells it.
    options.PaperMM = options.Paper != QPageSize::Custom ? QSizeF()
        : options.Landscape                              ? typed.transposed()
                                                         : typed;
    // QMarginsF takes left, top, right, bottom, which differs from the order of the boxes on the
    // page.
    options.Margins = QMarginsF(ELeft->value() * 10, ETop->value() * 10, ERight->value() * 10, EBottom->value() * 10);
    options.PrintPageNo = CBPageNo->isChecked();
    options.PrintDateStamp = CBDateStamp->isChecked();
    options.ShowLP = CBShowLP->isChecked();
    options.LocalLP = CBLocalLP->isChecked();
    options.WordWrapTitle = CBWrapTitle->currentIndex() > 0;
    options.WordWrapMemoType = CBWrapMemo->currentIndex();
    // Without a sheet no choice could be made, so the caller's StyleId is left alone.
    if (m_sheet && !m_styleId.isEmpty())
        options.StyleId = m_styleId;
    options.FitLastColumn = CBFitLastColumn->isChecked();
    options.PrintNumericFieldAsSummary = CBNumericAsSummary->isChecked();
    options.GroupActive = CBGroupActive->isChecked();
    options.GroupShowFooter = options.GroupActive && CBGroupFooter->isChecked();
    options.GroupBreakPage = options.GroupActive && CBBreakPage->isChecked();
    options.GroupField = CBGroupField->currentData().toString();
    options.GroupShowFieldInHeader = CBFieldInHeader->isChecked();
    options.GroupShowFieldLabelInHeader = CBLabelInHeader->isChecked();
    options.SumAgg = CBSumAgg->isChecked();
    options.SumFolio = CBSumFolio->isChecked();
    return options;
}
