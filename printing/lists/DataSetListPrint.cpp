/*
 * Prints the rows of a grid as a list, and a delivery with its positions, to a printer, a preview
 * or files. PrintList loads the settings, asks the options for print and preview, then has prepare
 * call Build and lay out the pages before the output runs. Build reads m_settings and m_page, so
 * both must be filled first; when options are asked it runs twice, the first time to find the
 * page's orientation. The footer's running sums live in m_pageSums, reached through a callback
 * that holds this object, which must therefore outlive the report's use.
 */
#include "printing/lists/DataSetListPrint.h"
#include "printing/lists/DeliveryPositionsPrint.h"

#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/RecordWalk.h"
#include "grids/ReportPages.h"
#include "report/DataSetReportData.h"
#include "report/fonts/ReportFonts.h"
#include "report/Report.h"
#include "report/ReportPreview.h"
#include "printing/lists/PrintViewer.h"

#include <QPrintPreviewDialog>
#include "services/ScreenApplication.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <cmath>

namespace {

constexpr double U = TColumnList::UnitMM;
// The data band and its cells name their rows by this, and prepare registers the rows under the
// same name; the two must agree or the band finds no data.
const QString dataSetName = QStringLiteral("dane");

// Layout below is reckoned in units of a point while the report's rectangles are in millimetres:
// 72 units make 25.4 mm.
QRectF unitRect(double left, double top, double width, double height)
{
    return QRectF(left * U, top * U, width * U, height * U);
}


// The sum of each summed column (those the footer sums) over every
// visible record, 0 for the others, read by column readers: a field that
// reads its cells is summed from them as its kind holds them, any other
// through its getter; a Null adds nothing.
std::vector<double> columnTotals(TDataSet &dataSet, const std::vector<TColumnInfo> &columns)
{
    // Totals stay parallel to the columns, index for index, so the caller can pair them without
    // looking up names.
    std::vector<double> totals(columns.size(), 0.0);
    TRecordWalk walk(dataSet);
    std::vector<std::pair<size_t, std::unique_ptr<TIntegerReader>>> integers;
    std::vector<std::pair<size_t, std::unique_ptr<TLargeIntReader>>> large;
    std::vector<std::pair<size_t, std::unique_ptr<TCurrencyReader>>> amounts;
    std::vector<std::pair<size_t, std::unique_ptr<TFloatReader>>> floats;
    for (size_t i = 0; i < columns.size(); ++i) {
        const TColumnInfo &c = columns[i];
        // A column whose footer shows another aggregate gets no reader, and its total stays 0.
        const TField *f = c.Visible && c.Summable && c.AggregateField.isEmpty() ? dataSet.FindField(c.FieldName)
                                                                                 : nullptr;
        if (!f)
            continue;
        // Sorting the columns by storage kind once, before the walk, keeps the choice of reader
        // out of the loop over the records. Each reader carries its column's index, as skipped
        // columns leave gaps.
        switch (f->DirectKind()) {
        case TColumnKind::Int32: integers.emplace_back(i, std::make_unique<TIntegerReader>(walk, f)); break;
        case TColumnKind::Int64: large.emplace_back(i, std::make_unique<TLargeIntReader>(walk, f)); break;
        case TColumnKind::Currency: amounts.emplace_back(i, std::make_unique<TCurrencyReader>(walk, f)); break;
        default: floats.emplace_back(i, std::make_unique<TFloatReader>(walk, f)); break;
        }
    }
    while (walk.Next()) {
        const TWalkRecord r = walk.Record();
        for (const auto &[i, reader] : integers)
            totals[i] += (*reader)(r);
        for (const auto &[i, reader] : large)
            totals[i] += double((*reader)(r));
        for (const auto &[i, reader] : amounts)
            totals[i] += (*reader)(r).ToDouble();
        for (const auto &[i, reader] : floats)
            totals[i] += (*reader)(r);
    }
    return totals;
}

TReportItem textItem(const QString &name, const QString &text, QRectF rect, double size, Qt::Alignment align)
{
    TReportItem i;
    i.Kind = TItemKind::Text;
    i.Name = name;
    // The text passes through Literal, so a caption with a square bracket prints as written.
    // exprItem below leaves its text alone, because there it is meant to be evaluated.
    i.Text = TDataSetListPrint::Literal(text);
    i.Rect = rect;
    i.Font.Size = size;
    i.Align = align | Qt::AlignVCenter;
    i.WordWrap = false;
    return i;
}

TReportItem exprItem(const QString &name, const QString &expr, QRectF rect, double size, Qt::Alignment align,
                     const QString &format = QString())
{
    TReportItem i;
    i.Kind = TItemKind::Expression;
    i.Name = name;
    i.Text = expr;
    i.Rect = rect;
    i.Font.Size = size;
    i.Align = align | Qt::AlignVCenter;
    i.WordWrap = false;
    i.DisplayFormat = format;
    return i;
}

// A framed cell: the frame on the cell's edge, its text 2 units inside.
void addBoxed(TReportBand &band, TReportItem content)
{
    // The frame becomes an item of its own, so insetting the text does not move the lines. A cell
    // 60 units wide keeps its frame at 60 and gives its text 56. The content is pushed last, and
    // Build relies on that when it takes the band's last item to change a page sum.
    TReportItem frame;
    frame.Kind = TItemKind::Text;
    frame.Name = content.Name + QStringLiteral("_Frame");
    frame.Rect = content.Rect;
    frame.Frame = content.Frame;
    content.Frame = fsNone;
    content.Rect.adjust(2 * U, 0, -2 * U, 0);
    band.Items.push_back(frame);
    band.Items.push_back(content);
}

// Makes a string constant for a report expression, doubling apostrophes inside it: O'K becomes
// 'O''K'.
QString quoted(const QString &text) { return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\''; }

}   // namespace

QString TDataSetListPrint::PrintStampText(bool WithDate, const QDateTime &At)
{
    const QString product =
        QCoreApplication::applicationName().isEmpty() ? QStringLiteral("Tarnik") : QCoreApplication::applicationName();
    const QString version = QCoreApplication::applicationVersion().isEmpty() ? QStringLiteral("1.0.0.0")
                                                                             : QCoreApplication::applicationVersion();
    const QString maker = QCoreApplication::organizationName().isEmpty() ? QStringLiteral("Tarnik")
                                                                         : QCoreApplication::organizationName();
    // The arguments go in with one call, so a "%1" inside a program's name is not replaced in its
    // turn. Without a date the last place is left empty.
    return QStringLiteral("  Dokument wystawił program %1 %2 firmy %3 (wer.%4) %5")
        .arg(product, QString(), maker, version,
             WithDate ? At.toString(QStringLiteral("dd-MM-yyyy HH:mm")) : QString());
}

// An opening bracket becomes a bracketed string constant holding just that bracket: "A[1]" turns
// into "A['[']1]". The brackets put in are not replaced again.
QString TDataSetListPrint::Literal(QString Text) { return Text.replace(QStringLiteral("["), QStringLiteral("['[']")); }

// Every listed character gives one underscore, so runs are kept: "Lista: maj/2" becomes
// "Lista__maj_2". The same name, with its ending added, is proposed for a PDF.
QString TDataSetListPrint::ProposedPictureBase(const QString &Title)
{
    QString name = Title;
    for (QChar &c : name)
        if (QStringView(u" ,-./:;\\").contains(c))
            c = u'_';
    return name;
}

std::function<void(QDialog &)> TDataSetListPrint::viewer(const TReport &Report, const QString &Title)
{
    // The function returned keeps the report by reference and this object by pointer, so it must
    // be run while both exist; the title is copied. A dialog of another class than
    // QPrintPreviewDialog gets no viewer but is still executed.
    return [this, &Report, Title](QDialog &d) {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(&d);
        TPrintViewer *v = preview ? new TPrintViewer(*preview, Report, Title) : nullptr;
        if (v) {
            v->ExecPreview = ExecPreview;
            v->OnViewer = OnViewer;
            // The pictures' name chosen last is proposed again and kept.
            v->PictureBase = m_settings.BmpFile;
            v->OnPicturesSaved = [this](const QString &base) {
                m_settings.BmpFile = base;
                m_settings.Save();
            };
        }
        if (OnViewer && v)
            OnViewer(*v);
        if (ExecPreview)
            ExecPreview(d);
        else
            d.exec();
    };
}

QStringList TDataSetListPrint::SaveReportPages(const TReport &Report, const QString &Base, int Quality)
{
    QStringList written;
    // Names count pages from 1 while PageImage counts from 0: base "Lista" gives "Lista_Str_1.jpg"
    // for image 0. The first page that cannot be written ends the loop and the earlier files stay,
    // so a caller learns of a failure by comparing the list's length with PageCount.
    for (int n = 1; n <= Report.PageCount(); ++n) {
        const QString name = Base + QStringLiteral("_Str_") + QString::number(n) + QStringLiteral(".jpg");
        QImageWriter w(name, "jpeg");
        w.setQuality(Quality);
        w.setProgressiveScanWrite(true);
        if (!w.write(Report.PageImage(n - 1, 150).convertToFormat(QImage::Format_Grayscale8)))
            break;
        written << name;
    }
    return written;
}

// Describes the whole page anew but lays out no rows; that is left to PrepareReport. May be called
// again on the same report: the template, the columns and the page sums all start afresh, so
// nothing is doubled. The grid's dataset may be missing or closed, which leaves out the widening
// and the filter text.
void TDataSetListPrint::Build(TReport &Report, const TPrnListRec &Rec)
{
    // The title in the settings, which the user may have changed in the options, goes before the
    // caller's.
    const QString reportTitle = m_settings.Title.isEmpty() ? Rec.Title : m_settings.Title;
    TReportTemplate &t = Report.Template;
    t = TReportTemplate();
    t.Name = reportTitle;
    t.PaperSize = m_page.Paper;
    Report.Copies = std::max(1, m_page.Copies);
    t.Margins = QMarginsF(m_settings.MarginLeft, m_settings.MarginTop, m_settings.MarginRight, m_settings.MarginBottom);
    m_columns = TColumnList(20);
    m_columns.AddGridColumns(Rec.Grid);
    // An amounts' column is widened to hold its total in the footer's bold
    // font, so no sum is cut.
    if (Rec.DataSet && Rec.DataSet->Active()) {
        // Must come before ArrangeColumns: widening a column afterwards would leave its neighbours
        // where they were and make them overlap.
        const std::vector<double> totals = columnTotals(*Rec.DataSet, m_columns.Columns());
        const QFontMetricsF metrics(TReportFonts::Font(TReportFont{QStringLiteral("Arial"), 8, true, false, false}));
        for (size_t i = 0; i < totals.size(); ++i)
            if (const TColumnInfo &c = m_columns.Columns()[i]; c.Visible && c.Summable) {
                // Font points are report units: the text's width at 72 dpi.
                const double needed =
                    metrics.horizontalAdvance(FormatFloat(c.DisplayFormat, totals[i])) * 72.0 / metrics.fontDpi() + 4;
                m_columns.Widen(i, int(std::ceil(needed)));
            }
    }
    // Turned when the columns are wider than the upright page.
    int wanted = m_columns.LeftOffset();
    for (const TColumnInfo &c : m_columns.Columns())
        if (c.Visible)
            wanted += c.Width + 7;
    // Portrait is set first because UsableWidth is then measured for the upright page. Columns
    // wanting 560 units need about 197.6 mm, so with 190 mm usable the page is turned. An
    // orientation of 0 or more in m_page is taken as it is, whatever the columns need.
    t.Orientation = QPageLayout::Portrait;
    if (m_page.Orientation >= 0)
        t.Orientation = QPageLayout::Orientation(m_page.Orientation);
    else if (wanted * U > t.UsableWidth())
        t.Orientation = QPageLayout::Landscape;
    // Asked again after the orientation is settled, since the band follows the page as it will be
    // printed.
    const int band = int(t.UsableWidth() / U);
    m_columns.ArrangeColumns(band);
    const auto &cols = m_columns.Columns();
    const int last = m_columns.LastVisible();
    // Only the first column shown draws its left line; the others lean on the right line of the
    // neighbour before them, so no line is drawn twice. Comparing with the left offset finds that
    // column when those before it are hidden.
    auto frameOf = [&](int i) {
        return (i == 0 || cols[size_t(i)].Left == m_columns.LeftOffset() ? fsLeft : 0) | fsRight;
    };

    // Title: the title, then the rows' sort and filter, in a frame.
    const int lines = Rec.FilterText.isEmpty() ? 0 : int(Rec.FilterText.count(u'\n')) + 1;
    const bool hasRows = Rec.DataSet && Rec.DataSet->Active() && !Rec.DataSet->IsEmpty();
    const double titleHeight = 38 + (hasRows ? 13 * lines : 0) + 4;
    const double sumRows = 2 * 18;
    // Every band is added before any is filled: adding one moves the others.
    t.AddBand(TBandKind::Title, QStringLiteral("TitleBand"), titleHeight * U);
    t.AddBand(TBandKind::PageHeader, QStringLiteral("CaptionBand"), 20 * U);
    t.AddBand(TBandKind::MasterData, QStringLiteral("DataBand"), 16 * U);
    t.AddBand(TBandKind::Summary, QStringLiteral("SummaryBand"), 4 * U);
    t.AddBand(TBandKind::PageFooter, QStringLiteral("PageFooterBand"), (sumRows + 20) * U);
    TReportBand &title = *t.FindBand(TBandKind::Title);
    TReportItem frame =
        textItem(QStringLiteral("TitleFrame"), QString(), unitRect(0, 0, band, titleHeight - 4), 9, Qt::AlignLeft);
    frame.Frame = fsLeft | fsTop | fsRight | fsBottom;
    title.Items.push_back(frame);
    TReportItem titleText = exprItem(QStringLiteral("ReportTitle"), QStringLiteral("REPORTTITLE"),
                                     unitRect(4, 20, band - 8, 14), 9, Qt::AlignLeft);
    titleText.Font.Bold = true;
    title.Items.push_back(titleText);
    // The title reaches the expression as a variable, so quotes and brackets in it are data and
    // not part of the expression. The filter text below goes the same way.
    Report.Variables[QStringLiteral("REPORTTITLE")] = Variant(reportTitle);
    if (hasRows && lines > 0) {
        TReportItem memo = exprItem(QStringLiteral("FilterText"), QStringLiteral("FILTERTEXT"),
                                    unitRect(4, 36, band - 8, 13 * lines), 8, Qt::AlignLeft);
        // Replaces the vertical centring set by exprItem, so the lines start at the top of their
        // place.
        memo.Align = Qt::AlignLeft | Qt::AlignTop;
        memo.WordWrap = true;
        title.Items.push_back(memo);
        Report.Variables[QStringLiteral("FILTERTEXT")] = Variant(Rec.FilterText);
    }

    // The captions and the rows.
    TReportBand &header = *t.FindBand(TBandKind::PageHeader);
    TReportBand &data = *t.FindBand(TBandKind::MasterData);
    data.DataSet = dataSetName;
    bool anySum = false;
    // LastVisible is 0 for an empty list as well, so the size is checked too. The columns' indexes
    // go into the items' names, which keeps them distinct even when a field appears twice.
    for (int i = 0; i <= last && i < int(cols.size()); ++i) {
        const TColumnInfo &c = cols[size_t(i)];
        if (!c.Visible)
            continue;
        anySum = anySum || c.Summable;
        TReportItem cap =
            textItem(QStringLiteral("Caption%1").arg(i), c.Caption, unitRect(c.Left, 2, c.Width, 16), 8, c.Alignment);
        cap.Font.Bold = true;
        cap.Frame = frameOf(i) | fsTop | fsBottom;
        addBoxed(header, cap);
        TReportItem cell;
        cell.Kind = TItemKind::Field;
        cell.Name = QStringLiteral("Cell%1").arg(i);
        cell.Field = c.FieldName;
        cell.DataSet = dataSetName;
        cell.Rect = unitRect(c.Left, 0, c.Width, 16);
        cell.Font.Size = 8;
        cell.Align = c.Alignment | Qt::AlignVCenter;
        cell.WordWrap = false;
        cell.DisplayFormat = c.DisplayFormat;
        // No top line: the caption or the row above has already drawn it as its bottom one.
        cell.Frame = frameOf(i) | fsBottom;
        addBoxed(data, cell);
    }

    // The closing line under the last row.
    TReportBand &summary = *t.FindBand(TBandKind::Summary);
    TReportItem closing;
    closing.Kind = TItemKind::Line;
    closing.Name = QStringLiteral("ClosingLine");
    // Starts one unit left of the columns and is as long as ArrangeColumns measured them, so it
    // follows columns that were cut or hidden.
    closing.Rect = unitRect(m_columns.LeftOffset() - 1, 0, m_columns.TotalWidth(), 0);
    closing.FrameWidth = 0.5;
    summary.Items.push_back(closing);

    // Every page's footer: the page's sums and the running ones, the stamp
    // and the page number.
    TReportBand &footer = *t.FindBand(TBandKind::PageFooter);
    // Without amounts the footer is the stamp's row alone.
    const double sums = anySum ? sumRows : 0;
    // The band was added with room for the sums, before it was known whether any column has them.
    // It is now 56 units high with sums and 20 without, and the items below are placed from the
    // same value.
    footer.Height = (sums + 20) * U;
    if (anySum) {
        footer.Items.push_back(textItem(QStringLiteral("PageSumsLabel"), QStringLiteral("Sumy Folio:"),
                                        unitRect(1, 2, 97, 16), 8, Qt::AlignLeft));
        footer.Items.push_back(textItem(QStringLiteral("RunningSumsLabel"), QStringLiteral("Sumy narastająco:"),
                                        unitRect(1, 20, 97, 16), 8, Qt::AlignLeft));
        for (int i = 0; i <= last && i < int(cols.size()); ++i) {
            const TColumnInfo &c = cols[size_t(i)];
            if (!c.Visible || !c.Summable)
                continue;
            TReportItem page = exprItem(QStringLiteral("PageSum%1").arg(i), QStringLiteral("SUM(%1)").arg(c.FieldName),
                                        unitRect(c.Left, 2, c.Width, 16), 8, Qt::AlignRight, c.DisplayFormat);
            page.Font.Bold = true;
            page.Frame = fsTop | fsLeft | fsRight;
            addBoxed(footer, page);
            // The three arguments are this page's sum, the page's number and the field's name as a
            // string; the name keeps the columns' sums apart in the function set at the end of
            // Build.
            TReportItem running =
                exprItem(QStringLiteral("RunningSum%1").arg(i),
                         QStringLiteral("RUNNINGSUM(SUM(%1), Page, %2)").arg(c.FieldName, quoted(c.FieldName)),
                         unitRect(c.Left, 20, c.Width, 16), 8, Qt::AlignRight, c.DisplayFormat);
            // Another aggregate than a sum: the dataset's value in both rows.
            if (!c.AggregateField.isEmpty()) {
                TField *aggregate = Rec.DataSet ? Rec.DataSet->FindField(c.AggregateField) : nullptr;
                const QString value = aggregate ? aggregate->DisplayText() : QString();
                // The last footer item is the page sum's content, just pushed by addBoxed, while
                // the running sum is still local; both are changed before anything else is pushed,
                // as that could move the band's items. The value is read once, here, so every page
                // shows the same one, and it is blank when the field is not found.
                for (TReportItem *sumItem : {&footer.Items.back(), &running}) {
                    sumItem->Kind = TItemKind::Text;
                    sumItem->Text = Literal(value);
                    sumItem->DisplayFormat.clear();
                }
            }
            running.Font.Bold = true;
            running.Frame = fsTop | fsBottom | fsLeft | fsRight;
            addBoxed(footer, running);
        }
    }
    TReportItem stamp = textItem(QStringLiteral("Stamp"), PrintStampText(PrintTimeInFooter()),
                                 unitRect(4, sums + 4, band - 80, 14), 5, Qt::AlignLeft);
    footer.Items.push_back(stamp);
    TReportItem pageNo = exprItem(QStringLiteral("PageNumber"), QStringLiteral("'  Strona ' + Page# + '      '"),
                                  unitRect(band - 68, sums + 2, 68, 15), 7, Qt::AlignRight);
    pageNo.Frame = fsLeft;
    footer.Items.push_back(pageNo);
    TReportItem footerFrame =
        textItem(QStringLiteral("FooterFrame"), QString(), unitRect(0, sums + 2, band, 16), 5, Qt::AlignLeft);
    footerFrame.Frame = fsLeft | fsTop | fsRight | fsBottom;
    footer.Items.push_back(footerFrame);

    // A running sum is the sum of the pages' sums up to this page; a page's
    // footer may be worked out more than once.
    m_pageSums.clear();
    // The page's sum is stored, not added, so working a footer out again does no harm. With pages
    // of 100, 50 and 25, page 2 gives 150, and page 1 asked again later still gives 100, because
    // later pages are left out. Other names or argument counts return false, as not handled here.
    Report.OnUserFunction = [this](const QString &name, const std::vector<Variant> &args, Variant &result) {
        if (name != QStringLiteral("RUNNINGSUM") || args.size() != 3)
            return false;
        auto &pages = m_pageSums[VarToStr(args[2])];
        const int page = int(args[1].ToDouble());
        pages[page] = args[0].ToDouble();
        double sum = 0;
        for (const auto &[p, v] : pages)
            if (p <= page)
                sum += v;
        result = Variant(sum);
        return true;
    };
    Report.ReportName = reportTitle;
}

// Builds and lays out the report, telling the user itself when it fails or is stopped; callers
// just return on false. Rec.DataSet must be set, which PrintList has checked.
bool TDataSetListPrint::prepare(TReport &Report, TDataSetReportData &Rows, const TPrnListRec &Rec)
{
    // Long lists show their pages as they are laid out and can be stopped.
    IBusyWindow &busy = Screen().Busy();
    busy.ShowBusyProgress(BusyAnimationNone, QStringLiteral("Przygotowanie wydruku listy"));
    busy.SetBusyCancelAllowed(true);
    // Closes the progress window on every way out, the returns from the handlers included.
    const auto closeBusy = qScopeGuard([&busy] { busy.CloseBusy(); });
    try {
        Build(Report, Rec);
        const TReportTemplate &t = Report.Template;
        // An estimate for the progress bar alone: a 297 mm page with margins of 10 and 10 leaves
        // 247 mm after the 30 taken off, about 43.8 rows of 5.64 mm, so 100 rows make 3 pages. The
        // lower bound of one row keeps large margins from giving a zero or negative divisor.
        const double rowsPerPage =
            std::max(1.0, (t.PageSizeMM().height() - t.Margins.top() - t.Margins.bottom() - 30) / (16 * U));
        const int estimate = std::max(1, int(std::ceil(Rec.DataSet->RecordCount() / rowsPerPage)));
        busy.SetBusyRange(0, estimate, 1);
        busy.SetBusyProgressVisible(true);
        Report.OnNewPage = [&busy, estimate](int pages) {
            // The estimate can be too low, so the position is held at the end of the range while
            // the page number in the text goes on counting.
            busy.SetBusyPosition(std::min(pages, estimate), QStringLiteral("Strona %1").arg(pages + 1));
            // Messages are processed before the flag is read, so that a click on cancel made
            // during the layout is seen at this page.
            busy.ProcessMessages();
            return !busy.GetBusyCancelled();
        };
        Report.AddDataSet(dataSetName, &Rows);
        Report.PrepareReport();
    } catch (const ERepCancelled &) {
        ScreenMessage(QStringLiteral("Wydruk listy przerwano."));
        return false;
    } catch (const Exception &e) {
        ScreenError(QStringLiteral("Nie można przygotować wydruku listy: %1").arg(e.Message()));
        return false;
    }
    return true;
}

bool TDataSetListPrint::PrintList(const TPrnListRec &Rec, TPresentMode Mode, const QString &FileName, QWidget *Owner)
{
    m_written.clear();
    if (!Rec.DataSet || !Rec.DataSet->Active()) {
        ScreenMessage(QStringLiteral("Brak danych do wydruku."));
        return false;
    }
    m_settings = TListPrintSettings();
    // The root has to be set before Load, which reads the settings kept for this list. The title
    // is set after it, so a loaded one does not replace the caller's.
    m_settings.Root = Rec.SettingsRoot;
    m_settings.Load();
    m_settings.Title = Rec.Title;
    m_page = TListPrintPage();
    // The paper kept with the page's setup, where it is a named one.
    if (m_settings.PaperSizeX > 0 && m_settings.PaperSizeY > 0)
        if (const QPageSize::PageSizeId kept = QPageSize::id(QSizeF(m_settings.PaperSizeX, m_settings.PaperSizeY),
                                                              QPageSize::Millimeter, QPageSize::FuzzyMatch);
            kept != QPageSize::Custom)
            m_page.Paper = kept;
    TReport report;
    TDataSetReportData rows(Rec.DataSet);
    // This first Build finds whether the columns need a turned page, so the dialog can open with
    // that orientation. Once stored in m_page it is no longer negative, and the Build inside
    // prepare obeys it, or whatever the user chose instead.
    if (Mode == pmPrint || Mode == pmPreview) {
        // The options first, the page turned as the columns need.
        try {
            Build(report, Rec);
        } catch (const Exception &e) {
            ScreenError(QStringLiteral("Nie można przygotować wydruku listy: %1").arg(e.Message()));
            return false;
        }
        m_page.Orientation = report.Template.Orientation;
        TFPrePrint options(Owner);
        const int answer = options.Execute(m_settings, m_page, ExecOptions);
        if (answer == 0)
            return false;
        // Reached only after the dialog is confirmed, so cancelling keeps nothing.
        const QSizeF paper = QPageSize(m_page.Paper).size(QPageSize::Millimeter);
        m_settings.PaperSizeX = qRound(paper.width());
        m_settings.PaperSizeY = qRound(paper.height());
        m_settings.Save();
        // The dialog's answer replaces the mode asked for: 1 prints, any other answer but 0
        // previews. A caller's print may thus end as a preview, and the reverse.
        Mode = answer == 1 ? pmPrint : pmPreview;
    }
    if (!prepare(report, rows, Rec))
        return false;
    switch (Mode) {
    case pmPrint:
        // A caller's own printing function takes over here, before the printer, page range and
        // system dialog are dealt with.
        if (PrintReport)
            return PrintReport(report);
        {
            QPrinter printer;
            if (!m_page.PrinterName.isEmpty())
                printer.setPrinterName(m_page.PrinterName);
            printer.setCollateCopies(m_page.Collate);
            // Zero leaves an end of the range open. Of 8 pages, 3 to 0 prints 3 to 8, 0 to 5
            // prints 1 to 5, and 6 to 20 is cut to 6 to 8; a start at 9 covers nothing and is
            // refused.
            if (m_page.FirstPage > 0 || m_page.LastPage > 0) {
                const int from = std::max(1, m_page.FirstPage);
                const int to = std::min(m_page.LastPage > 0 ? m_page.LastPage : report.PageCount(), report.PageCount());
                if (from > to) {
                    ScreenError(QStringLiteral("Lista ma %1 stron: zakres od %2 do %3 nie obejmuje żadnej.")
                                    .arg(report.PageCount())
                                    .arg(from)
                                    .arg(m_page.LastPage > 0 ? m_page.LastPage : report.PageCount()));
                    return false;
                }
                printer.setFromTo(from, to);
            }
            // The system's dialog only when asked for, or with no printer to
            // print on (it can print to a file).
            if (m_settings.ShowPrintDialog || !printer.isValid()) {
                QPrintDialog dialog(&printer, Owner);
                if (dialog.exec() != QDialog::Accepted)
                    return false;
            }
            if (!report.Print(printer)) {
                ScreenError(QStringLiteral("Nie można wydrukować listy: %1").arg(report.ErrorText));
                return false;
            }
            return true;
        }
    case pmPDF: {
        QString name = FileName;
        if (name.isEmpty()) {
            name = ProposedPictureBase(Rec.Title) + QStringLiteral(".pdf");
            if (!Screen().FileDialogs().SaveFileDialog(name, QStringLiteral("pdf"),
                                                       QStringLiteral("Pliki PDF (*.pdf)")))
                return false;
        }
        if (!report.ExportPdf(name)) {
            ScreenError(QStringLiteral("Nie można zapisać pliku %1: %2").arg(name, report.ErrorText));
            return false;
        }
        // Noted only after the export succeeded, so the list of written files never names a PDF
        // that failed.
        m_written << name;
        return true;
    }
    case pmPict: {
        QString base = FileName;
        if (base.isEmpty()) {
            base = m_settings.BmpFile.isEmpty() ? ProposedPictureBase(Rec.Title) : m_settings.BmpFile;
            if (!Screen().FileDialogs().SaveFileDialog(base, QStringLiteral("jpg"), QStringLiteral("*.jpg")))
                return false;
            // SaveReportPages adds its own number and ending; with the dialog's ".jpg" left on,
            // the files would be called "Lista.jpg_Str_1.jpg".
            if (base.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive))
                base.chop(4);
        }
        m_written = SaveReportPages(report, base);
        // Fewer names than pages means a write failed; m_written still lists the pictures made
        // before it.
        if (m_written.size() != report.PageCount()) {
            ScreenError(QStringLiteral("Nie można zapisać obrazów stron jako %1_Str_*.jpg.").arg(base));
            return false;
        }
        // Only a name chosen in the dialog is kept for next time; one given by the caller leaves
        // the settings alone.
        if (FileName.isEmpty()) {
            m_settings.BmpFile = base;
            m_settings.Save();
        }
        return true;
    }
    // Preview, and every mode without a case of its own, ends here.
    default: return ShowReportPreview(report, Owner, Rec.Title, viewer(report, Rec.Title));
    }
}

// Needs a current header record, while an open but empty set of positions is accepted. Unlike
// PrintList it asks no options and shows no progress window, and its page comes wholly from
// TDeliveryPositionsPrint.
bool TDataSetListPrint::PrintDeliveryPositions(TDataSet *Header, TDataSet *Positions, const QString &KindName,
                                               TPresentMode Mode, const QString &FileName, QWidget *Owner)
{
    m_written.clear();
    if (!Header || !Header->Active() || Header->IsEmpty() || !Positions || !Positions->Active()) {
        ScreenMessage(QStringLiteral("Brak danych dokumentu dostawy do wydruku."));
        return false;
    }
    TReport report;
    TDataSetReportData header(Header), positions(Positions);
    try {
        TDeliveryPositionsPrint::Build(report, &header, &positions, KindName);
        report.PrepareReport();
    } catch (const Exception &e) {
        ScreenError(QStringLiteral("Nie można przygotować wydruku dostawy: %1").arg(e.Message()));
        return false;
    }
    switch (Mode) {
    case pmPrint: {
        if (PrintReport)
            return PrintReport(report);
        // Straight to the station's printer; without one the system's dialog
        // (it can print to a file).
        QPrinter printer;
        if (!printer.isValid()) {
            QPrintDialog dialog(&printer, Owner);
            if (dialog.exec() != QDialog::Accepted)
                return false;
        }
        if (!report.Print(printer)) {
            ScreenError(QStringLiteral("Nie można wydrukować dostawy: %1").arg(report.ErrorText));
            return false;
        }
        return true;
    }
    case pmPDF:
        // The name is used as the caller gave it; no dialog proposes one here.
        if (!report.ExportPdf(FileName)) {
            ScreenError(QStringLiteral("Nie można zapisać pliku %1: %2").arg(FileName, report.ErrorText));
            return false;
        }
        m_written << FileName;
        return true;
    // Pictures have no case of their own for a delivery, so that mode opens the preview too.
    default: return ShowReportPreview(report, Owner, report.ReportName, viewer(report, report.ReportName));
    }
}
