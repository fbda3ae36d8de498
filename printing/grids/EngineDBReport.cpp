/*
 * Prints, previews or exports what a browse shows, as a table report built at run time.
 * PrintGrid() and PrintDataSet() both reduce their source to a list of columns and hand it to
 * write(). That first calls askOptions(), which leaves the confirmed settings and styles in
 * m_options, m_styles and m_runStyle; the rest of the run reads them from there. write() then fits
 * the columns to the page, adds items to the template's bands, prepares the report and sends it
 * where the mode says. The bands' heights are settled before the items are made, because the items
 * take their sizes from them.
 */
#include "printing/grids/EngineDBReport.h"

#include "printing/grids/E_CustomWDReport.h"

#include "printing/templates/JfrxClass.h"

#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "dates/Durations.h"
#include "dialogs/PrinterSetup.h"
#include "grids/JDBGrid.h"
#include "grids/ReportPages.h"
#include "report/DataSetReportData.h"
#include "report/Report.h"
#include "report/ReportPreview.h"
#include "services/ScreenApplication.h"
#include "ui/DataSetTableModel.h"

#include <QImage>
#include <QFontMetricsF>
#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QStandardPaths>

namespace {

// The page header and data bands are empty here because write() fills them with the columns. It
// finds the title by the name MTitle and gives the title's text through the variable Tytul, so
// these names must stay in step with the code. The texts' width of 186 mm is an A4 page's 210 less
// the two side margins of 12.
const char *defaultTemplateText = R"(<?xml version="1.0" encoding="utf-8"?>
<report name="Zawartość zestawienia" paper="A4" orientation="portrait" margins="12 10 12 10" doublepass="1">
  <band kind="title" name="ReportTitle1" height="11">
    <text name="MTitle" left="0" top="0" width="186" height="8" font="Arial" size="13" bold="1" wordwrap="0">[Tytul]</text>
  </band>
  <band kind="pageheader" name="PageHeader1" height="6"/>
  <band kind="data" name="MasterData1" dataset="dane" height="5"/>
  <band kind="summary" name="ReportSummary1" height="8">
    <text name="MCount" left="0" top="2" width="186" height="5" font="Arial" size="8" wordwrap="0">Liczba pozycji: [COUNT()]</text>
  </band>
  <band kind="pagefooter" name="PageFooter1" height="10"/>
</report>
)";

void say(const QString &text, int kind) { ScreenMessageBox(text, QString(), kind); }

}   // namespace

QByteArray TEngineDBReport::DefaultTemplate() { return QByteArray(defaultTemplateText); }

// Without a slash lastIndexOf() gives -1, so cut is 0 and the whole prefix counts as a name with
// no folder. Prefix "/tmp/Rap" and title "Stan 1/2" give "/tmp/RapStan 1 2_p1.pdf".
QString TEngineDBReport::PdfFileName(const QString &prefix, const QString &title)
{
    QString name = title;
    for (QChar &c : name)
        if (QStringView(u" +,-./:;\\|~").contains(c))
            c = u' ';
    // The prefix's folder stays as it is; its own name and the title lose
    // the characters a file name should not hold.
    const qsizetype cut = prefix.lastIndexOf(u'/') + 1;
    name = prefix.mid(cut) + name + QStringLiteral("_p1.pdf");
    for (QChar &c : name)
        if (c == u'/' || c == u',' || c == u';')
            c = u'_';
    return prefix.left(cut) + name;
}

// "0.00 zł" becomes "#,##0.00 zł"; "0" has no "0.00" in it and stays. An empty format stays empty
// too, and column() then puts in its own for a summed field.
QString TEngineDBReport::SumFormat(const QString &displayFormat)
{
    // A format that already groups thousands stays as it is.
    if (displayFormat.contains(u'#'))
        return displayFormat;
    return QString(displayFormat).replace(QStringLiteral("0.00"), QStringLiteral("#,##0.00"));
}

// Describes one field as a column: whether it can be summed, and how its sum is written. Width is
// in screen pixels here; write() later changes the unit.
TEngineDBReport::TColumn TEngineDBReport::column(TField *f, int width)
{
    TColumn c{f->FieldName(), f->DisplayLabel(), width, f->Alignment() == taRightJustify, false, QString()};
    // Amounts are summed; whole numbers (keys, counts) are not.
    switch (f->DataType()) {
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
    case ftExtended:
    case ftSingle: c.Summable = true; break;
    default: break;
    }
    // Fields that are not numeric have no display format to take, so their Format stays empty and
    // Duration keeps its default.
    if (auto *n = dynamic_cast<TNumericField *>(f)) {
        // A pattern with an apostrophe does not count as a duration: write() puts the pattern
        // between apostrophes in the sum's expression, where another one would end the text too
        // early.
        c.Duration = n->DisplayFormat().startsWith(u'T') && !n->DisplayFormat().contains(u'\'');
        c.Format = c.Duration ? n->DisplayFormat() : SumFormat(n->DisplayFormat());
    }
    // Durations add up whatever their storage (hours or minutes).
    c.Summable = c.Summable || c.Duration;
    // Reached by a summed field whose display format is empty, so that its total still gets two
    // decimals and grouped thousands.
    if (c.Summable && c.Format.isEmpty())
        c.Format = QStringLiteral("#,##0.00");
    return c;
}

bool TEngineDBReport::PrintGrid(const QString &viewName, TGridList *grid, TPresentMode mode, const QString &exportFileName,
                                QWidget *owner, const QString &title, const QString &)
{
    if (!grid)
        return false;
    // Hidden columns and those with no field behind them are passed over. A column dragged very
    // narrow still counts as 20 pixels, so that it keeps a share when the widths are scaled.
    std::vector<TColumn> columns;
    for (int c = 0; c < grid->Model()->ColumnCount(); ++c)
        if (TField *f = grid->ColumnField(c); f && !grid->isColumnHidden(c))
            columns.push_back(column(f, std::max(20, grid->columnWidth(c))));
    return write(viewName, grid->DataSet(), columns, mode, exportFileName, owner, title);
}

bool TEngineDBReport::PrintDataSet(const QString &viewName, TDataSet *dataSet, TPresentMode mode,
                                   const QString &exportFileName, QWidget *owner, const QString &title,
                                   const QString &)
{
    // A character counts as 7 pixels: a label of 5 letters over a field 20 characters wide gives
    // max(6, 20) = 20, so 140 pixels, and a field 100 wide is held at 40, so 280. With a null data
    // set the list stays empty and write() gives false.
    std::vector<TColumn> columns;
    if (dataSet)
        for (TField *f : dataSet->Fields())
            if (f->Visible())
                // Characters as the grid would show them: the label or the
                // value's width, up to 40.
                columns.push_back(
                    column(f, 7 * std::clamp(std::max(int(f->DisplayLabel().size()) + 1, f->DisplayWidth()), 4, 40)));
    return write(viewName, dataSet, columns, mode, exportFileName, owner, title);
}

// Gives false when the settings are not confirmed; m_options and m_runStyle then keep what an
// earlier run left, so the caller must stop there. The defaults are filled in before Load(), so
// whatever Load() sets has the last word.
bool TEngineDBReport::askOptions(const QString &key, TDataSet *dataSet, double columnsWidth, QWidget *owner,
                                 const QString &title)
{
    TDBReportOptions options;
    options.Title = title;
    // A page too narrow for the grid's columns is proposed turned.
    const TReportTemplate page = TReportTemplate::LoadFromXml(DefaultTemplate());
    options.Margins = page.Margins;
    // Columns of 700 pixels with 34 for the ordinal numbers make 734 * 25.4 / 96 = 194 mm, more
    // than the 186 of the built-in portrait page, so landscape is proposed.
    options.Landscape = ReadStationPrinter().Landscape || columnsWidth > page.UsableWidth();
    options.PrintDateStamp = PrintTimeInFooter();
    options.Paper = page.PaperSize;
    options.Load(key, dataSet);
    options.TitleHistory = TDBReportOptions::LoadTitleHistory();
    m_styles = TDBReportStyleSheet::Load();
    TECustomWDReport dialog(owner);
    dialog.SetOptions(options, dataSet);
    // The dialog works on m_styles itself, not on a copy, which is why the sheet can be saved from
    // the member once the dialog has ended.
    dialog.SetStyleSheet(&m_styles);
    // ExecSettings, when set, answers in place of the dialog's own Execute(), and gets the dialog
    // already filled in.
    const bool confirmed = ExecSettings ? ExecSettings(dialog) : dialog.Execute();
    // Sets copied, edited or deleted stay, whatever the dialog's end.
    if (dialog.StyleSheetChanged())
        m_styles.Save();
    if (!confirmed)
        return false;
    m_options = dialog.Options(options);
    m_runStyle = dialog.RunStyle();
    // The blank title is replaced before Save(), so the stored settings and the history get the
    // title that is really printed.
    if (m_options.Title.trimmed().isEmpty())
        m_options.Title = DefaultTitle();
    m_options.Save(key);
    // The title moves to the top of the titles used before.
    const QStringList history = TDBReportOptions::TitleOnTop(m_options.TitleHistory, m_options.Title);
    if (history != m_options.TitleHistory)
        TDBReportOptions::SaveTitleHistory(history);
    return true;
}

// Builds and delivers the report. True means that the preview or print call reported success, or
// that the file was written; m_written holds a name only after a successful export, as it is
// cleared first.
bool TEngineDBReport::write(const QString &key, TDataSet *dataSet, const std::vector<TColumn> &columns,
                            TPresentMode mode, const QString &fileName, QWidget *owner, const QString &givenTitle)
{
    m_written.clear();
    if (mode == pmXLS || mode == pmNone) {
        say(QStringLiteral("Zapis zestawienia w tym formacie nie jest jeszcze dostępny; zestawienie można "
                           "wydrukować, obejrzeć w podglądzie albo zapisać jako PDF, RTF, HTML lub obraz."),
            mbkInformation);
        return false;
    }
    // Nothing to print gives false without a message, and before the user is asked for any
    // settings.
    if (!dataSet || !dataSet->Active() || columns.empty())
        return false;
    constexpr double mmPerPixel = 25.4 / 96;
    // The ordinal numbers' 34 pixels (9 mm) are counted even if they end up switched off, since
    // that choice is known only after the dialog this width is passed to.
    double columnsWidth = 34 * mmPerPixel;
    for (const TColumn &c : columns)
        columnsWidth += c.Width * mmPerPixel;
    if (!askOptions(key, dataSet, columnsWidth, owner, givenTitle))
        return false;
    const TDBReportOptions &o = m_options;
    const QString title = o.Title;
    // Groups need their rows together: the rows sorted by the group's field
    // for the report, as they were afterwards.
    auto *sorted = dynamic_cast<TClientDataSet *>(dataSet);
    // Only a TClientDataSet can be sorted here; for other data sets sorted is null and the rows
    // print in the order they come. The index and the position are noted before the sort changes
    // them.
    const QString oldIndex = sorted ? sorted->IndexFieldNames() : QString();
    const TBookmark position = dataSet->GetBookmark();
    if (sorted && o.Grouping() && !o.GroupField.isEmpty())
        sorted->SetIndexFieldNames(o.GroupField);
    // Runs on each way out from here on, the early returns and the caught exception included. It
    // is declared before the report, so the report is destroyed first and the old order comes back
    // after it. The position goes back only after the index, and only if the bookmark is still
    // valid.
    const auto restoreIndex = qScopeGuard([&] {
        if (sorted && sorted->IndexFieldNames() != oldIndex) {
            sorted->SetIndexFieldNames(oldIndex);
            if (dataSet->BookmarkValid(position))
                dataSet->GotoBookmark(position);
        }
    });

    TReport report;
    report.ReportName = title;
    try {
        // A DBReport_.xml found as a report file takes the place of the built-in template. Its
        // page settings do not count: paper, orientation and margins are overwritten from the
        // options below, which must happen before UsableWidth() is read.
        const QString own = FindReportFile(QStringLiteral("DBReport_.xml"), false, false);
        if (QFileInfo(own).isFile())
            report.LoadFromFile(own);
        else
            report.Template = TReportTemplate::LoadFromXml(DefaultTemplate(), QStringLiteral("DBReport_.xml"));
        TReportTemplate &t = report.Template;
        t.Orientation = o.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
        t.PaperSize = o.Paper;
        t.CustomPaperMM = o.PaperMM;
        t.Margins = o.Margins;
        TReportBand *header = t.FindBand(TBandKind::PageHeader);
        TReportBand *data = t.FindBand(TBandKind::MasterData);
        // Only these two bands are required. The title, summary and page footer are tested where
        // they are used, and a template without them just prints less.
        if (!header || !data)
            throw ERepTemplateError(QStringLiteral("Szablon zestawienia nie ma nagłówka strony albo pasma danych."));
        // The band's data set is renamed whatever the template says, because the group's
        // expressions and AddDataSet() below use this name.
        data->DataSet = QStringLiteral("dane");
        const TDBReportStyleSet &styles = m_runStyle ? *m_runStyle : *m_styles.Find(o.StyleId);
        const TDBReportStyle headerStyle = styles.Style(QStringLiteral("Header"));
        const TDBReportStyle bodyStyle = styles.Style(QStringLiteral("Body"));
        const TDBReportStyle summaryStyle = styles.Style(QStringLiteral("Summary"));
        constexpr double padding = 0.6;
        // The columns at the grid's widths (pixels of a 96 dpi screen; the
        // settings propose a landscape page when a portrait one is too
        // narrow), narrowed to the page, each down to what its widest value
        // (of the first rows, at the body's font) needs so that no number or
        // date is cut, and to a least width; the columns beyond the page are
        // named in the summary instead of being squeezed unreadable. The
        // ordinal numbers take 34 pixels on the left.
        constexpr double leastWidth = 14;
        const double lpWidth = o.ShowLP ? 34 * mmPerPixel : 0;
        std::vector<double> natural, least;
        {
            QFont font(bodyStyle.Font.Family);
            font.setPointSizeF(bodyStyle.Font.Size);
            font.setBold(bodyStyle.Font.Bold);
            font.setItalic(bodyStyle.Font.Italic);
            QImage points(1, 1, QImage::Format_Mono);   // one dot a point: widths in points
            // 72 dots an inch is 72 / 0.0254, so 2835 dots a metre: one dot is then one point, and
            // a width in points times 25.4 / 72 is in millimetres whatever the screen.
            points.setDotsPerMeterX(int(std::lround(72 / 0.0254)));
            points.setDotsPerMeterY(int(std::lround(72 / 0.0254)));
            const QFontMetricsF metrics(font, &points);
            // Measuring stops at 2000 rows to bound its cost on a long list; a wider value further
            // down does not count in the column's least width.
            const int rows = std::min(dataSet->RecordCount(), 2000);
            for (const TColumn &c : columns) {
                double widest = 0;
                if (const TField *f = dataSet->FindField(c.Field))
                    for (int r = 0; r < rows; ++r)
                        widest = std::max(widest, metrics.horizontalAdvance(dataSet->DisplayTextAt(f, r)));
                // A widest value of 100 points needs 100 * 25.4 / 72 * 1.1 + 1.2 = 40 mm. The
                // least width is kept between 14 and 60 mm, so one long text cannot claim the
                // whole page.
                natural.push_back(c.Width * mmPerPixel);
                // A tenth more than measured: the printer's font may run wider.
                least.push_back(std::max(leastWidth, std::min(60.0, widest * 25.4 / 72 * 1.1 + 2 * padding)));
            }
        }
        double total = 0;
        for (double n : natural)
            total += n;
        const double width = t.UsableWidth() - lpWidth;
        // The one scale of every column's width above what its values need
        // that fills the page (halved until it fits).
        const auto widthAt = [&](double scale) {
            // The sum never falls as the scale grows, which is what lets the halving below close
            // in on one answer.
            double sum = 0;
            for (size_t i = 0; i < natural.size(); ++i)
                sum += std::max(least[i], natural[i] * scale);
            return sum;
        };
        double scale = 1.0;
        if (total > width) {
            // low is a scale that fits, or 0, and high one that is too wide. Natural widths 60,
            // 100, 100 with least widths 60, 14, 14 on 200 mm end at 0.7: the first keeps its 60
            // and the others get 70 each. If even the least widths do not fit, low stays 0 and
            // each column takes its least.
            double low = 0, high = 1;
            for (int i = 0; i < 30; ++i) {
                const double mid = (low + high) / 2;
                (widthAt(mid) > width ? high : low) = mid;
            }
            scale = low;
        }
        std::vector<TColumn> shown;
        QStringList left;
        double used = 0;
        for (size_t i = 0; i < columns.size(); ++i) {
            const TColumn &c = columns[i];
            const double w = std::max(least[i], natural[i] * scale);
            // The loop goes on after a column that does not fit, so a narrower one further right
            // may still get in: with 30 mm left, one of 40 is named in the summary and the next of
            // 20 is printed. The small allowance keeps rounding from pushing out the last column.
            if (used + w > width + 1e-6) {
                left << c.Label;
                continue;
            }
            shown.push_back(c);
            // From here Width is in hundredths of a millimetre, no longer in pixels: 42.5 mm is
            // kept as 4250.
            shown.back().Width = int(w * 100);
            used += w;
        }
        // total now adds up the hundredths of the shown columns. Dividing by it below shares out
        // what int() cut off, so the columns together are again as wide as used. With no column
        // shown it is 0, but then the loop that divides by it does not run.
        total = 0;
        for (const TColumn &c : shown)
            total += c.Width;
        if (!left.isEmpty())
            if (TReportBand *summary = t.FindBand(TBandKind::Summary)) {
                TReportItem note;
                note.Kind = TItemKind::Text;
                note.Name = QStringLiteral("MLeftColumns");
                const QString text = QStringLiteral("Kolumny, które nie zmieściły się na stronie: ")
                    + left.join(QStringLiteral(", "));
                // About 1.4 mm a character at 7 points, 3.2 mm a line.
                const double height = 3.2 * std::ceil(text.size() * 1.4 / width) + 1;
                note.Rect = QRectF(0, summary->Height, width + lpWidth, height);
                // "Cena [zł]" becomes "Cena [ '[' ]zł]": the opening bracket turns into an
                // expression that gives a bracket, and the closing one is then plain text.
                note.Text = QString(text).replace(u'[', QStringLiteral("[ '[' ]"));
                note.Font.Size = 7;
                summary->Items.push_back(note);
                summary->Height += height + 1;
            }
        TReportBand *summary = t.FindBand(TBandKind::Summary);
        // Amount columns are summed when the user sums every one.
        const auto summed = [&o](const TColumn &c) { return c.Summable && o.PrintNumericFieldAsSummary; };
        bool sums = false;
        for (const TColumn &c : shown)
            sums = sums || summed(c);
        // Each page's sums at its foot, above the standard footer; not with
        // grouping, whose groups carry their own.
        TReportBand *pageFooter = t.FindBand(TBandKind::PageFooter);
        // Must be worked out before the next line narrows sums to the report's total: the page
        // sums may be wanted without a total at the end.
        const bool folio = o.SumFolio && !o.Grouping() && sums && pageFooter;
        sums = sums && o.SumAgg;
        // The parts of the table in the chosen style set: the header's row and
        // the data rows as tall as their fonts need; captions wrap and the
        // header grows when asked, cells wrap cell by cell or by row.
        const auto rowHeight = [](const TDBReportStyle &s) { return s.Font.Size * 25.4 / 72 * 1.3 + 1; };
        // The further 1 mm stays free under the captions, which are made one less than the band's
        // height. A template's taller band keeps its height.
        header->Height = std::max(header->Height, rowHeight(headerStyle) + 1);
        header->Stretch = o.WordWrapTitle ? TBandStretch::Row : TBandStretch::None;
        data->Height = std::max(data->Height, rowHeight(bodyStyle));
        data->Stretch = o.WordWrapMemoType == 1   ? TBandStretch::Cell
                        : o.WordWrapMemoType == 2 ? TBandStretch::Row
                                                  : TBandStretch::None;
        const double sumHeight = std::max(5.0, rowHeight(summaryStyle));
        // What the summary already holds, such as the count and the note of left columns, moves
        // down to free the top for the sums' row. This has to come before the sums are added, or
        // they would move as well.
        if (summary && sums) {
            for (TReportItem &i : summary->Items)
                i.Rect.translate(0, sumHeight);
            summary->Height += sumHeight;
        }
        if (TReportItem *titleText = t.FindItem(QStringLiteral("MTitle"))) {
            const TDBReportStyle titleStyle = styles.Style(QStringLiteral("Title"));
            titleStyle.ApplyTo(*titleText);
            // Set after ApplyTo(), so the title prints without a frame whatever its style says.
            titleText->Frame = fsNone;
            titleText->Rect.setHeight(std::max(titleText->Rect.height(), rowHeight(titleStyle)));
            if (TReportBand *titleBand = t.FindBand(TBandKind::Title))
                titleBand->Height = std::max(titleBand->Height, titleText->Rect.bottom() + 3);
        }
        TReportItem lpCaption;
        lpCaption.Kind = TItemKind::Text;
        lpCaption.Name = QStringLiteral("MHeaderLP");
        lpCaption.Rect = QRectF(0, 0, lpWidth, header->Height - 1);
        lpCaption.Text = QStringLiteral("L.p.");
        // The style goes on first, here and for the items below; the padding, wrapping and
        // alignment set after it then hold whatever the style brings.
        headerStyle.ApplyTo(lpCaption);
        lpCaption.Padding = padding;
        lpCaption.WordWrap = o.WordWrapTitle;
        lpCaption.Align = Qt::AlignRight | Qt::AlignBottom;
        if (o.ShowLP)
            header->Items.push_back(lpCaption);
        TReportItem lp;
        lp.Kind = TItemKind::Text;
        lp.Name = QStringLiteral("MFieldLP");
        lp.Rect = QRectF(0, 0, lpWidth, data->Height);
        // Numbered within each group when the user asks so.
        lp.Text = o.LocalLP && o.Grouping() ? QStringLiteral("[GroupLine]") : QStringLiteral("[Line]");
        bodyStyle.ApplyTo(lp);
        lp.Padding = padding;
        lp.WordWrap = false;
        lp.Align = Qt::AlignRight | Qt::AlignVCenter;
        if (o.ShowLP)
            data->Items.push_back(lp);
        // Both stay null without grouping; the columns' loop tests groupFooter to know whether
        // there are group sums to add.
        TReportBand *groupHeader = nullptr, *groupFooter = nullptr;
        if (o.Grouping()) {
            // The group's bands around the data band, made when the template lacks them.
            auto at = std::find_if(t.Bands.begin(), t.Bands.end(),
                                   [](const TReportBand &b) { return b.Kind == TBandKind::MasterData; });
            if (!t.FindBand(TBandKind::GroupHeader)) {
                TReportBand b;
                b.Kind = TBandKind::GroupHeader;
                b.Name = QStringLiteral("GroupHeader1");
                // insert() may move all the bands, so the iterator is taken from its result: that
                // is the new header, and one further is the data band again, after which the
                // footer goes.
                at = t.Bands.insert(at, b) + 1;
            }
            if (!t.FindBand(TBandKind::GroupFooter)) {
                TReportBand b;
                b.Kind = TBandKind::GroupFooter;
                b.Name = QStringLiteral("GroupFooter1");
                t.Bands.insert(at + 1, b);
            }
            // The bands moved: found again.
            header = t.FindBand(TBandKind::PageHeader);
            data = t.FindBand(TBandKind::MasterData);
            summary = t.FindBand(TBandKind::Summary);
            groupHeader = t.FindBand(TBandKind::GroupHeader);
            groupFooter = t.FindBand(TBandKind::GroupFooter);
            groupHeader->Condition = o.GroupCondition(QStringLiteral("dane"));
            groupHeader->StartNewPage = o.GroupBreakPage;
            // An empty or unknown group field leaves the header without a caption and with no
            // height; the groups still follow the condition above.
            TField *field = o.GroupField.isEmpty() ? nullptr : dataSet->FindField(o.GroupField);
            if (field && o.GroupShowFieldInHeader) {
                groupHeader->Height = rowHeight(bodyStyle) + 1;
                TReportItem caption;
                caption.Kind = TItemKind::Text;
                caption.Name = QStringLiteral("MGroupHeader");
                caption.Rect = QRectF(0, 0.5, t.UsableWidth(), rowHeight(bodyStyle));
                const QString value = QStringLiteral("[dane.\"%1\"]").arg(field->FieldName());
                caption.Text = o.GroupShowFieldLabelInHeader
                                   ? QString(field->DisplayLabel()).replace(u'[', QStringLiteral("[ '[' ]")) +
                                         QStringLiteral(": ") + value
                                   : value;
                caption.Font = bodyStyle.Font;
                caption.Font.Bold = true;
                caption.WordWrap = false;
                groupHeader->Items.push_back(caption);
            } else {
                groupHeader->Height = 0;
            }
            groupFooter->Height = o.GroupShowFooter ? sumHeight + 1 : 0;
        } else {
            // The template's own group bands are silenced by a condition that cannot change from
            // row to row, no height and no items. They are not erased, as that would shift the
            // bands under the pointers header, data and summary.
            for (TReportBand &b : t.Bands)
                if (b.Kind == TBandKind::GroupHeader) {
                    b.Condition = QStringLiteral("1=0");
                    b.Height = 0;
                    b.Items.clear();
                } else if (b.Kind == TBandKind::GroupFooter) {
                    b.Height = 0;
                    b.Items.clear();
                }
        }
        // The pointers taken before the group's bands were added are found again.
        pageFooter = t.FindBand(TBandKind::PageFooter);
        // firstSumX will be the left edge of the first summed column, which is the room there is
        // for the sums' label.
        bool anySummed = false;
        double firstSumX = 0;
        double x = lpWidth;
        int n = 0;
        for (const TColumn &c : shown) {
            // The column's share of the width used, in millimetres: with 140 used, a Width of 3500
            // out of 14000 gives 35.
            double w = used * c.Width / total;
            // The last column reaches the page's edge when the user wants it so.
            if (o.FitLastColumn && n + 1 == int(shown.size()))
                w += std::max(0.0, width - used);
            TReportItem caption;
            caption.Kind = TItemKind::Text;
            // n is still the column's index from 0 in the test above; raised here, it counts from
            // 1 in the items' names.
            caption.Name = QStringLiteral("MHeader%1").arg(++n);
            caption.Rect = QRectF(x, 0, w, header->Height - 1);
            // Brackets of a caption are its own text, not an expression.
            caption.Text = QString(c.Label).replace(u'[', QStringLiteral("[ '[' ]"));
            headerStyle.ApplyTo(caption);
            caption.Padding = padding;
            caption.WordWrap = o.WordWrapTitle;
            caption.Align = (c.Right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignBottom;
            header->Items.push_back(caption);
            TReportItem value;
            value.Kind = TItemKind::Field;
            value.Name = QStringLiteral("MField%1").arg(n);
            value.Field = c.Field;
            value.Rect = QRectF(x, 0, w, data->Height);
            bodyStyle.ApplyTo(value);
            value.Padding = padding;
            value.WordWrap = o.WordWrapMemoType != 0;
            value.Align = (c.Right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            data->Items.push_back(value);
            // Made once and then copied under another name into each band that wants it. Its top
            // is 0 everywhere, the place kept free for it in the summary and in the page footer.
            TReportItem sum;
            sum.Kind = TItemKind::Expression;
            sum.Text = QStringLiteral("SUM(%1)").arg(c.Field);
            sum.DisplayFormat = c.Format;
            // The whole text is worked out by the user function set below, which gets the pattern,
            // the sum and the count of rows. The display format is cleared because the result is
            // already text.
            if (c.Duration) {
                sum.Text = QStringLiteral("DBREPORT_DURATION('%1', SUM(%2), COUNT())").arg(c.Format, c.Field);
                sum.DisplayFormat.clear();
            }
            sum.Rect = QRectF(x, 0, w, sumHeight - 1);
            summaryStyle.ApplyTo(sum);
            sum.Padding = padding;
            sum.WordWrap = false;
            sum.Align = Qt::AlignRight | Qt::AlignVCenter;
            if (groupFooter && o.GroupShowFooter && summed(c)) {
                sum.Name = QStringLiteral("S_G%1").arg(n);
                groupFooter->Items.push_back(sum);
            }
            if (summary && summed(c) && o.SumAgg) {
                sum.Name = QStringLiteral("S_A%1").arg(n);
                summary->Items.push_back(sum);
            }
            if (folio && summed(c)) {
                // The footer's loop below knows the page sums by the S_F prefix, and their label
                // by its name, and leaves them in the summary's font. A change of these names has
                // to be made there too.
                sum.Name = QStringLiteral("S_F%1").arg(n);
                pageFooter->Items.push_back(sum);
            }
            if (summed(c) && !anySummed)
                firstSumX = x;
            anySummed = anySummed || summed(c);
            x += w;
        }
        // What the sums' rows are, left of their first sum.
        if (anySummed && firstSumX > 0) {
            TReportItem label;
            label.Kind = TItemKind::Text;
            label.Rect = QRectF(0, 0, firstSumX, sumHeight - 1);
            summaryStyle.ApplyTo(label);
            label.Padding = padding;
            label.WordWrap = false;
            label.Align = Qt::AlignLeft | Qt::AlignVCenter;
            if (summary && sums) {
                label.Name = QStringLiteral("MSumAText");
                label.Text = QStringLiteral("Razem:");
                summary->Items.push_back(label);
            }
            if (folio) {
                label.Name = QStringLiteral("MSumFText");
                label.Text = QStringLiteral("Suma strony:");
                pageFooter->Items.push_back(label);
            }
        }
        if (folio)
            pageFooter->Height += sumHeight;
        // The offset passed last grows by the height of the page sums' row when there is one, so
        // the standard footer goes below it.
        BuildPageFooter(t, nullptr, false, QStringLiteral("PL"), folio ? sumHeight + 1 : 1);
        // The footer's texts in the footer's font.
        if (TReportBand *footer = t.FindBand(TBandKind::PageFooter)) {
            const TDBReportStyle footerStyle = styles.Style(QStringLiteral("PageFooter"));
            // Only the family, size and italic are taken from the style; bold and the rest stay as
            // the items have them.
            for (TReportItem &i : footer->Items)
                if (i.Kind == TItemKind::Text && !i.Name.startsWith(u"S_F") && i.Name != u"MSumFText") {
                    i.Font.Family = footerStyle.Font.Family;
                    i.Font.Size = footerStyle.Font.Size;
                    i.Font.Italic = footerStyle.Font.Italic;
                }
        }
        // The cell is blanked with a space, not removed, so the footer keeps its layout.
        if (!o.PrintPageNo)
            if (TReportBand *footer = t.FindBand(TBandKind::PageFooter))
                if (TReportItem *cell = footer->FindItem(QStringLiteral("MPageCell")))
                    cell->Text = QStringLiteral(" ");
        const QDateTime printedAt = QDateTime::currentDateTime();
        report.Variables[QStringLiteral("Tytul")] = title;
        report.Variables[QStringLiteral("FooterText")] = ReportFooter(1, printedAt, o.PrintDateStamp).Left;
        report.Variables[QStringLiteral("Report_Signature")] = QString();
        // A duration's sum by its pattern; "(brak)" where no row was summed.
        report.OnUserFunction = [](const QString &name, const std::vector<Variant> &args, Variant &result) {
            // False for another name or another number of arguments means the function is not
            // handled here. The three arguments are those written into the duration sums above.
            if (name.compare(u"DBREPORT_DURATION", Qt::CaseInsensitive) != 0 || args.size() != 3)
                return false;
            if (args[1].IsNull() || args[2].ToDouble() == 0) {
                result = QStringLiteral("(brak)");
                return true;
            }
            result = FormatDurationByPattern(VarToStr(args[0]), true, true, Currency(qRound(args[1].ToDouble())));
            return true;
        };
        TDataSetReportData rows(dataSet);
        report.AddDataSet(QStringLiteral("dane"), &rows);
        // Comes last, since the bands, variables, user function and data set must be in place when
        // the report is worked out.
        report.PrepareReport();
    } catch (const Exception &e) {
        say(e.Message(), mbkError);
        return false;
    }

    // Preview and print return from inside the switch; the other modes go on to the export below.
    switch (mode) {
    case pmPreview:
        return ShowReportPreview(report, owner, title, ExecPreview);
    case pmPrint: {
        // PrintReport, when set, takes the finished report in place of a printer, and its answer
        // is the result.
        if (PrintReport)
            return PrintReport(report);
        std::unique_ptr<QPrinter> printer = CreateStationPrinter();
        // The printer chosen in the settings for this print.
        if (printer && !o.PrinterName.isEmpty())
            printer->setPrinterName(o.PrinterName);
        // The printer may be null, so the name above is set only when there is one, and the
        // missing printer is reported here.
        if (!printer) {
            say(QStringLiteral("Brak drukarki domyślnej."), mbkWarning);
            return false;
        }
        if (!report.Print(*printer)) {
            say(report.ErrorText, mbkError);
            return false;
        }
        return true;
    }
    default:
        break;
    }
    const QString extension = mode == pmHTML ? QStringLiteral(".html")
                              : mode == pmPict ? QStringLiteral(".jpg")
                              : mode == pmRTF  ? QStringLiteral(".rtf")
                                               : QStringLiteral(".pdf");
    // For PDF a name without the extension is only a prefix: the title is added to it by
    // PdfFileName(), while a name already ending in .pdf is used as given. The other formats just
    // get their extension, so an empty name with HTML ends as Rap.html in the temporary folder.
    QString name = fileName;
    if (name.isEmpty())
        name = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("Rap"));
    if (mode == pmPDF && !name.endsWith(extension, Qt::CaseInsensitive))
        name = PdfFileName(name, title);
    else if (!name.endsWith(extension, Qt::CaseInsensitive))
        name += extension;
    const bool ok = mode == pmHTML ? report.ExportHtml(name)
                    : mode == pmPict ? report.ExportImage(name)
                    : mode == pmRTF  ? report.ExportRtf(name)
                                     : report.ExportPdf(name);
    if (!ok) {
        say(report.ErrorText, mbkError);
        return false;
    }
    // Set only now, so a failed export leaves the name empty.
    m_written = name;
    return true;
}
