/*
 * Shows a prepared report in Qt's print preview dialog and, when asked, tells the caller which
 * text was right-clicked. ShowReportPreview has the report paint itself whenever the dialog
 * requests its pages. With a click callback given, an event filter on the preview's viewport turns
 * the click into a page index and a place in millimetres, then asks the same report for the text
 * there.
 */
#include "report/ReportPreview.h"

#include "report/Report.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <algorithm>
#include <QPrinter>

namespace {

// Finds the text under a right click on the preview's pages: the preview
// shows each page as an item of its graphics view, in the printer's pixels
// from the paper's corner, in the order of the pages.
class TTextClick : public QObject {
public:
    TTextClick(const TReport &Report, QGraphicsView *View, double Dpi,
               std::function<void(const TPreparedObject &, const QPoint &)> OnClick)
        : QObject(View), m_report(Report), m_view(View), m_dpi(Dpi), m_onClick(std::move(OnClick))
    {
    }
    // False lets the preview handle the event as usual; true, after the callback has run, stops it
    // here.
    bool eventFilter(QObject *, QEvent *Event) override
    {
        if (Event->type() != QEvent::MouseButtonPress || !m_view->scene())
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(Event);
        if (mouse->button() != Qt::RightButton)
            return false;
        QList<QGraphicsItem *> pages;
        for (QGraphicsItem *item : m_view->scene()->items())
            if (!item->parentItem())
                pages << item;
        // Top to bottom, then left to right within a row, so that the index in the list can serve
        // as the zero-based page index for TextAt.
        std::sort(pages.begin(), pages.end(), [](const QGraphicsItem *a, const QGraphicsItem *b) {
            return a->pos().y() != b->pos().y() ? a->pos().y() < b->pos().y() : a->pos().x() < b->pos().x();
        });
        const QPointF scene = m_view->mapToScene(mouse->position().toPoint());
        for (int i = 0; i < pages.size(); ++i) {
            const QPointF local = pages[i]->mapFromScene(scene);
            if (!pages[i]->contains(local))
                continue;
            // Pixels become millimetres: at 600 dpi, 1200 pixels give 1200 * 25.4 / 600 = 50.8 mm.
            const TPreparedObject *text = m_report.TextAt(i, local * 25.4 / m_dpi);
            if (!text)
                return false;
            m_onClick(*text, mouse->globalPosition().toPoint());
            return true;
        }
        return false;
    }

private:
    const TReport &m_report;
    QGraphicsView *m_view;
    double m_dpi;
    std::function<void(const TPreparedObject &, const QPoint &)> m_onClick;
};

}   // namespace

bool ShowReportPreview(const TReport &Report, QWidget *Parent, const QString &Title,
                       const std::function<void(QDialog &)> &Exec,
                       const std::function<void(const TPreparedObject &, const QPoint &)> &OnTextRightClick)
{
    if (Report.PageCount() == 0)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Report.ReportName);
    // Declared after the printer so that it is destroyed first, as it keeps a pointer to it.
    QPrintPreviewDialog preview(&printer, Parent);
    preview.setWindowTitle(QStringLiteral("Podgląd wydruku: %1").arg(Title.isEmpty() ? Report.ReportName : Title));
    // Most of the screen, so a page is readable and the tool bar whole.
    if (const QScreen *screen = Parent ? Parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        preview.resize(area.width() * 85 / 100, area.height() * 90 / 100);
    }
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&Report](QPrinter *target) { Report.PaintOn(*target); });
    // The filter sits on the viewport because that widget receives the view's mouse events. The
    // view is its parent and frees it with the dialog.
    if (OnTextRightClick)
        if (auto *view = preview.findChild<QGraphicsView *>())
            view->viewport()->installEventFilter(new TTextClick(Report, view, printer.resolution(), OnTextRightClick));
    if (Exec)
        Exec(preview);
    else
        preview.exec();
    return true;
}
