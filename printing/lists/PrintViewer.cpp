/*
 * Adds a tool row, a status line and commands to a Qt print preview window and keeps them in step
 * with its page view. A zoom chosen in the list or by a click on a page ends in SetZoomMode, which
 * drives the view, the list and the status text. The save commands ask for a file name and write
 * from m_report, which is only referenced and has to outlive the viewer. OpenReport loads another
 * report and shows it in a nested preview with a viewer of its own.
 */
#include "printing/lists/PrintViewer.h"

#include "printing/lists/DataSetListPrint.h"

#include "report/Report.h"
#include "report/ReportPreview.h"
#include "services/ScreenApplication.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QComboBox>
#include <QFileInfo>
#include <QGraphicsView>
#include <QLabel>
#include <QMouseEvent>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QToolBar>

namespace {

// Percentages by zoom mode. The two zeros hold the places of the fitting modes, which have no
// fixed percentage and are handled before the table is read.
constexpr int printViewerZooms[TPrintViewer::ZoomModeCount] = {0, 0, 100, 125, 150, 175, 200};

}   // namespace

QString TPrintViewer::ZoomStatusText(int mode)
{
    if (mode == 0)
        return QStringLiteral("Powiększenie do wysokości strony");
    if (mode == 1)
        return QStringLiteral("Powiększenie na szerokość strony");
    // Clamping keeps the index on a real percentage: 9 reads the last entry, 200, and a negative
    // mode reads 100.
    return QStringLiteral("Powiększenie %1%").arg(printViewerZooms[std::clamp(mode, 2, ZoomModeCount - 1)]);
}

QString TPrintViewer::ZoomListText(int mode)
{
    if (mode == 0)
        return QStringLiteral("cała strona");
    if (mode == 1)
        return QStringLiteral("szerokość strony");
    return QStringLiteral("%1%").arg(printViewerZooms[std::clamp(mode, 2, ZoomModeCount - 1)]);
}

// The preview window is the parent, so the viewer is deleted with it. The page widget is looked up
// among the window's children and may be null, which the later code checks for.
TPrintViewer::TPrintViewer(QPrintPreviewDialog &Preview, const TReport &Report, const QString &Title)
    : QObject(&Preview), m_preview(Preview), m_widget(Preview.findChild<QPrintPreviewWidget *>()), m_report(Report),
      m_title(Title)
{
    m_preview.setWindowTitle(QStringLiteral("Podgląd \"%1\"").arg(Title));
    auto *bar = m_preview.findChild<QToolBar *>();
    ZoomList = new QComboBox(&m_preview);
    ZoomList->setObjectName(QStringLiteral("Powiekszenie"));
    ZoomList->setToolTip(QStringLiteral("Powiększenie"));
    for (int m = 0; m < ZoomModeCount; ++m)
        ZoomList->addItem(ZoomListText(m));
    StatusLabel = new QLabel(&m_preview);
    // An action group is exclusive by default: checking one magnifier clears the other, so
    // PageClicked need only ask MagnifyIn.
    auto *magnifier = new QActionGroup(this);
    MagnifyIn = new QAction(QStringLiteral("Lupa +"), magnifier);
    MagnifyOut = new QAction(QStringLiteral("Lupa -"), magnifier);
    for (QAction *a : {MagnifyIn, MagnifyOut})
        a->setCheckable(true);
    MagnifyIn->setChecked(true);
    MagnifyIn->setToolTip(QStringLiteral("Kliknięcie na stronie powiększa"));
    MagnifyOut->setToolTip(QStringLiteral("Kliknięcie na stronie pomniejsza"));
    SaveJpg = new QAction(QStringLiteral("Drukuj do pliku JPG"), this);
    SaveJpg->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    SaveAs = new QAction(QStringLiteral("Z&achowaj aktualny raport"), this);
    SaveAs->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    Open = new QAction(QStringLiteral("&Otwórz raport"), this);
    Open->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    Close = new QAction(QStringLiteral("&Zamknij"), this);
    Close->setShortcut(QKeySequence(QStringLiteral("Alt+X")));
    // Added to the window itself, so the shortcuts do not depend on the tool row being placed in
    // the layout below.
    for (QAction *a : {SaveJpg, SaveAs, Open, Close})
        m_preview.addAction(a);
    // The viewer's own commands in a second row under the window's tool
    // bar, the zoom and the page in a status line at the foot.
    auto *own = new QToolBar(QStringLiteral("Standard"), &m_preview);
    own->setToolButtonStyle(Qt::ToolButtonTextOnly);
    own->addWidget(new QLabel(QStringLiteral(" Powiększenie: "), own));
    own->addWidget(ZoomList);
    own->addAction(MagnifyIn);
    own->addAction(MagnifyOut);
    own->addSeparator();
    own->addAction(Open);
    own->addAction(SaveJpg);
    own->addAction(SaveAs);
    own->addSeparator();
    own->addAction(Close);
    StatusLabel->setContentsMargins(6, 2, 6, 2);
    if (auto *box = qobject_cast<QBoxLayout *>(m_preview.layout())) {
        // Directly below the tool bar found above, or at index 0, the top, when there is none.
        box->insertWidget(bar ? box->indexOf(bar) + 1 : 0, own);
        box->addWidget(StatusLabel);
    }
    connect(ZoomList, &QComboBox::activated, this, [this](int index) { SetZoomMode(index); });
    connect(SaveJpg, &QAction::triggered, this, [this] { SavePictures(); });
    connect(SaveAs, &QAction::triggered, this, [this] { SaveReport(); });
    connect(Open, &QAction::triggered, this, [this] { OpenReport(); });
    connect(Close, &QAction::triggered, &m_preview, &QDialog::accept);
    if (m_widget) {
        connect(m_widget, &QPrintPreviewWidget::previewChanged, this, &TPrintViewer::showStatus);
        // A graphics view gets its mouse input through the viewport, so a filter on the view
        // itself would miss the clicks.
        if (auto *view = m_widget->findChild<QGraphicsView *>())
            view->viewport()->installEventFilter(this);
    }
    // m_mode starts at 2 and SetZoomMode returns early for an unchanged mode. -1 matches no mode,
    // so the opening 100 % is really applied.
    m_mode = -1;
    SetZoomMode(2);
}

void TPrintViewer::SetZoomMode(int Mode)
{
    // A step past either end is clamped back to the present mode and then ignored: at mode 6 "Lupa
    // +" asks for 7, gets 6 and returns.
    Mode = std::clamp(Mode, 0, ZoomModeCount - 1);
    if (Mode == m_mode)
        return;
    m_mode = Mode;
    if (m_widget) {
        if (Mode == 0) {
            m_widget->fitInView();
        } else if (Mode == 1) {
            m_widget->fitToWidth();
        } else {
            m_widget->setZoomMode(QPrintPreviewWidget::CustomZoom);
            // Mode 3 gives 125 / 100.0 = 1.25; an integer divisor would cut it to 1.
            m_widget->setZoomFactor(printViewerZooms[Mode] / 100.0);
        }
    }
    // Brings the list in step after a click on a page, without the list sending signals of its
    // own.
    const QSignalBlocker block(ZoomList);
    ZoomList->setCurrentIndex(Mode);
    showStatus();
}

void TPrintViewer::PageClicked() { SetZoomMode(MagnifyIn->isChecked() ? m_mode + 1 : m_mode - 1); }

void TPrintViewer::showStatus()
{
    const int page = m_widget ? std::max(1, m_widget->currentPage()) : 1;
    StatusLabel->setText(QStringLiteral("%1   Strona %2 z %3").arg(ZoomStatusText(m_mode)).arg(page).arg(m_report.PageCount()));
}

bool TPrintViewer::eventFilter(QObject *, QEvent *Event)
{
    // The button is read only once the type shows a mouse event. Returning true ends the left
    // release here, so the view does not get it; other events pass on.
    if (Event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(Event)->button() == Qt::LeftButton) {
        PageClicked();
        return true;
    }
    return false;
}

bool TPrintViewer::SavePictures()
{
    QString base = PictureBase.isEmpty() ? TDataSetListPrint::ProposedPictureBase(m_title) : PictureBase;
    if (!Screen().FileDialogs().SaveFileDialog(base, QStringLiteral("jpg"), QStringLiteral("*.jpg")))
        return false;
    // The page names get their own ending, so "lista.jpg" is cut to "lista" and ".jpg" does not
    // end up in the middle of them.
    if (base.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive))
        base.chop(4);
    const QStringList written = TDataSetListPrint::SaveReportPages(m_report, base);
    if (written.size() != m_report.PageCount()) {
        ScreenError(QStringLiteral("Nie można zapisać obrazów stron jako %1_Str_*.jpg.").arg(base));
        return false;
    }
    if (OnPicturesSaved)
        OnPicturesSaved(base);
    return true;
}

bool TPrintViewer::SaveReport()
{
    // Written in the format its name says: the program's own report file
    // (opened again by "&Otwórz raport"), a web page, else a PDF.
    QString name = TDataSetListPrint::ProposedPictureBase(m_title) + QStringLiteral(".trp");
    if (!Screen().FileDialogs().SaveFileDialog(
            name, QStringLiteral("trp"),
            QStringLiteral("Raport programu|*.trp|Pliki PDF|*.pdf|Pliki HTML|*.html;*.htm")))
        return false;
    const auto endsWith = [&name](const char *suffix) {
        return name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
    };
    // The name's ending decides the format, not the filter picked in the dialog: "lista.htm" is
    // written as HTML, and "lista.txt" becomes "lista.txt.pdf".
    const bool own = endsWith(".trp");
    const bool html = endsWith(".html") || endsWith(".htm");
    if (!own && !html && !endsWith(".pdf"))
        name += QStringLiteral(".pdf");
    if (!(own ? m_report.SavePrepared(name) : html ? m_report.ExportHtml(name) : m_report.ExportPdf(name))) {
        ScreenError(QStringLiteral("Nie można zapisać pliku %1: %2").arg(name, m_report.ErrorText));
        return false;
    }
    return true;
}

bool TPrintViewer::OpenReport()
{
    QString name;
    if (!Screen().FileDialogs().OpenFileDialog(name, QStringLiteral("trp"),
                                               QStringLiteral("Raport programu|*.trp|Wszystkie pliki|*.*")))
        return false;
    // The nested viewer and the callback below refer to this local report, so it has to live until
    // the nested window has closed.
    TReport opened;
    if (!opened.LoadPrepared(name)) {
        ScreenError(QStringLiteral("Nie można otworzyć raportu: %1").arg(opened.ErrorText));
        return false;
    }
    // Without a report name the file's name serves, less its last suffix only: "maj.2.trp" gives
    // "maj.2".
    const QString title = opened.ReportName.isEmpty() ? QFileInfo(name).completeBaseName() : opened.ReportName;
    return ShowReportPreview(opened, &m_preview, title, [this, &opened, &title](QDialog &d) {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(&d);
        if (preview) {
            auto *v = new TPrintViewer(*preview, opened, title);
            // The hooks are handed down before OnViewer is told, so the callback meets a complete
            // viewer, and a report opened from there is handled the same way.
            v->ExecPreview = ExecPreview;
            v->OnViewer = OnViewer;
            v->PictureBase = PictureBase;
            v->OnPicturesSaved = OnPicturesSaved;
            if (OnViewer)
                OnViewer(*v);
        }
        if (ExecPreview)
            ExecPreview(d);
        else
            d.exec();
    });
}
