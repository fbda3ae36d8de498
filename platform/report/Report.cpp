/*
 * Turns a report template and its datasets into finished pages and puts those pages out.
 * PrepareReport runs a TPreparer, which compiles the template's texts, walks the rows and places
 * the bands' items as objects in millimetres, with fonts and names kept as indexes into lists the
 * pages share. RenderPage draws one page at a given resolution and serves printing, PDF and
 * images, while the RTF and HTML exports write the objects one by one. The number of pages is
 * known only at the end, so totals travel through the texts as marks. Finished pages can be saved
 * and loaded without the template or the data.
 */
#include "report/Report.h"

#include "report/ReportExpression.h"
#include "report/fonts/ReportFonts.h"
#include "core/DateTime.h"

#include <QBuffer>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QAbstractTextDocumentLayout>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextStream>

#include <cstring>
#include <zint.h>

namespace {

// Marks of the totals in prepared texts, filled at output.
const QString totalAllMark = QStringLiteral("\x01TP#\x01");
// Replaced when one preparation ends, with the number of its own pages; the mark with # waits
// until output, as later preparations may still append pages. Neither mark occurs inside the
// other, so replacing one leaves the other alone.
const QString totalOwnMark = QStringLiteral("\x01TP\x01");
// This bit and the next share the 16 bits of an object's Align with Qt's alignment flags, whose
// values end below them. They must be masked off before Align is used as flags.
constexpr uint16_t wordWrapBit = 0x8000;
// A text object whose text is HTML (a template item of format="html").
constexpr uint16_t richTextBit = 0x4000;

// Texts are measured and drawn in the fonts the project chooses for the
// template's families (ReportFonts.h), so a layout does not change with the
// fonts a station has.
QFont qtFont(const TReportFont &f)
{
    return TReportFonts::Font(f);
}

// The height in mm a text needs in a width of mm, wrapped at words, measured
// at a fine resolution so that every output draws it within that height.
double wrappedTextHeight(const TReportFont &f, double widthMM, int flags, const QString &text)
{
    constexpr double dpi = 600;
    constexpr double k = dpi / 25.4;
    static QImage device = [] {
        QImage i(1, 1, QImage::Format_Mono);
        i.setDotsPerMeterX(qRound(dpi / 0.0254));
        i.setDotsPerMeterY(qRound(dpi / 0.0254));
        return i;
    }();
    // Metrics taken against the device turn the font's points into pixels at 600 dpi; without it
    // they would follow the screen.
    const QFontMetricsF m(qtFont(f), &device);
    // The height of 1e6 pixels stands for no limit, so only the width wraps the text. Dividing by
    // k, about 23.6 pixels to the mm, gives mm again.
    return m.boundingRect(QRectF(0, 0, widthMM * k, 1e6), flags | Qt::TextWordWrap, text).height() / k;
}

// An HTML text laid out in a width of mm with the font as its default, on
// a device of the resolution (dpi); its page is as tall as the text.
std::unique_ptr<QTextDocument> richText(const TReportFont &f, double widthMM, const QString &html, QPaintDevice *device,
                                        double dpi)
{
    auto doc = std::make_unique<QTextDocument>();
    // The layout keeps the pointer, so the device must outlive the document. It decides how many
    // pixels a point size takes.
    doc->documentLayout()->setPaintDevice(device);
    doc->setDefaultFont(qtFont(f));
    // Qt's own document margin is not zero; it would narrow the text and add to its height.
    doc->setDocumentMargin(0);
    doc->setHtml(html);
    // The wrapping width in the device's pixels: 100 mm at 600 dpi are about 2362.
    doc->setTextWidth(widthMM * dpi / 25.4);
    return doc;
}

// The height in mm an HTML text needs in a width of mm.
double richTextHeight(const TReportFont &f, double widthMM, const QString &html)
{
    constexpr double dpi = 600;
    static QImage device = [] {
        QImage i(1, 1, QImage::Format_Mono);
        i.setDotsPerMeterX(qRound(dpi / 0.0254));
        i.setDotsPerMeterY(qRound(dpi / 0.0254));
        return i;
    }();
    // The document's size is in the device's pixels: 1200 of them are 50.8 mm.
    return richText(f, widthMM, html, &device, dpi)->size().height() * 25.4 / dpi;
}

// The barcode's bars as rectangles within 0..1 of its width and height.
std::shared_ptr<const std::vector<QRectF>> encodeBarcode(const QString &symbology, const QString &data)
{
    zint_symbol *symbol = ZBarcode_Create();
    if (!symbol)
        throw ERepTemplateError(QStringLiteral("Brak pamięci na kod kreskowy"));
    // Frees the symbol on every way out, the throw below included. The rectangles belong to the
    // symbol, so they are copied into bars before it goes.
    const auto guard = std::unique_ptr<zint_symbol, void (*)(zint_symbol *)>(symbol, ZBarcode_Delete);
    // A symbology other than ean13 and qr is encoded as Code 128.
    symbol->symbology = symbology == u"ean13" ? BARCODE_EANX : symbology == u"qr" ? BARCODE_QRCODE : BARCODE_CODE128;
    symbol->show_hrt = 0;
    symbol->input_mode = UNICODE_MODE;
    const QByteArray bytes = data.toUtf8();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(symbol, reinterpret_cast<const unsigned char *>(bytes.constData()),
                                                     int(bytes.size()), 0);
    // Zint's codes below ZINT_ERROR are warnings, with which the symbol is still made.
    if (rc >= ZINT_ERROR || !symbol->vector)
        throw ERepTemplateError(QStringLiteral("Nie można utworzyć kodu kreskowego \"%1\": %2")
                                    .arg(data, QString::fromLatin1(symbol->errtxt)));
    auto bars = std::make_shared<std::vector<QRectF>>();
    // Dividing by the symbol's size makes the bars independent of the item's rectangle: a bar at x
    // 10 in a width of 200 is kept as 0.05, and the outputs scale it to the object's size.
    const double w = symbol->vector->width, h = symbol->vector->height;
    for (zint_vector_rect *r = symbol->vector->rectangles; r; r = r->next)
        bars->push_back(QRectF(r->x / w, r->y / h, r->width / w, r->height / h));
    return bars;
}

}   // namespace

Variant TMemoryReportData::Value(const QString &Field) const
{
    // An exact match wins; only without one are the columns compared regardless of case, and the
    // first that fits is taken. An unknown column, a row past the end or a row shorter than the
    // columns gives an empty Variant.
    const int c = int(m_columns.indexOf(Field));
    const int column = c >= 0 ? c : [&] {
        for (int i = 0; i < m_columns.size(); ++i)
            if (m_columns[i].compare(Field, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }();
    if (column < 0 || m_row >= m_rows.size() || size_t(column) >= m_rows[m_row].size())
        return Variant();
    return m_rows[m_row][size_t(column)];
}

// One preparation of the template: the compiled items, the page being
// filled and the names' scope.
class TReport::TPreparer : public IReportScope {
public:
    // When appending, this preparation's page numbers count from the pages already there;
    // otherwise the old pages, fonts and names go first. The bands are compiled before run opens a
    // page, because placing and resetting look up the items with at(), which throws for a missing
    // one.
    TPreparer(TReport &report, bool append) : m_report(report), m_firstPage(append ? report.PageCount() : 0)
    {
        if (!append)
            m_report.ClearPrepared();
        for (const TReportBand &b : m_report.Template.Bands)
            compile(b);
    }

    // One whole preparation: the first page, the master bands with their groups, the summary, the
    // last page's footer, then the totals. It is meant for one call per object, since the
    // summary's aggregates and m_now are not renewed.
    void run()
    {
        const TReportTemplate &t = m_report.Template;
        const TReportBand *footer = t.FindBand(TBandKind::PageFooter);
        // Must be known before the first page is opened, because newPage computes from it how far
        // down the bands may reach.
        m_footerHeight = footer ? footer->Height : 0;
        newPage();
        // Headers and footers are paired by their order in the template: the first header and the
        // first footer belong to the outermost group.
        std::vector<const TReportBand *> headers, footers;
        for (const TReportBand &b : t.Bands) {
            if (b.Kind == TBandKind::GroupHeader)
                headers.push_back(&b);
            else if (b.Kind == TBandKind::GroupFooter)
                footers.push_back(&b);
        }
        // The groups go with the first master band only; later master bands run through their rows
        // without headers and footers.
        bool first = true;
        for (const TReportBand &b : t.Bands) {
            if (b.Kind != TBandKind::MasterData)
                continue;
            runMaster(b, first ? headers : std::vector<const TReportBand *>{},
                      first ? footers : std::vector<const TReportBand *>{});
            first = false;
        }
        for (const TReportBand &b : t.Bands)
            if (b.Kind == TBandKind::Summary)
                output(b);
        endPage();
        // The report's own total is known now; the whole job's at output.
        const QString own = QString::number(m_report.PageCount() - m_firstPage);
        // Goes through the pages of this preparation alone. Appending 2 pages to 3 puts 2 here,
        // while the whole job's mark becomes 5 at output, or more when another report follows. A
        // text stays deferred only while that second mark is in it.
        for (size_t p = size_t(m_firstPage); p < m_report.m_pages.size(); ++p)
            for (TPreparedObject &o : m_report.m_pages[p].Objects)
                if (o.Deferred) {
                    o.Text.replace(totalOwnMark, own);
                    o.Deferred = o.Text.contains(totalAllMark);
                }
    }

    // A wrapped text in a stretching band is evaluated once to be measured and again to be placed,
    // so the handler can be called more than once for one printed text and should answer the same
    // each time.
    bool CallFunction(const QString &name, const std::vector<Variant> &args, Variant &result) override
    {
        return m_report.OnUserFunction && m_report.OnUserFunction(name, args, result);
    }

    // Names are resolved in a fixed order: page numbers, date, time and line counters, then the
    // report's variables, then OnGetValue, and last the datasets' fields. A variable therefore
    // hides a field of the same name. A name nobody knows throws; a dataset at its end gives an
    // empty value.
    Variant Identifier(const QString &name) override
    {
        // Only the four names compared below are answered here; another name that starts with Page
        // goes on to the variables and fields.
        if (name.startsWith(u"Page", Qt::CaseInsensitive) || name.startsWith(u"TotalPages", Qt::CaseInsensitive)) {
            const QString n = name.toLower();
            // With 3 pages there before an append, the first new page is 4 as Page# and 1 as Page.
            if (n == u"page#")
                return m_report.PageCount();
            if (n == u"page")
                return m_report.PageCount() - m_firstPage;
            // The count is unknown until the last page is done, so both totals return a mark,
            // which run and finalText replace.
            if (n == u"totalpages#")
                return totalAllMark;
            if (n == u"totalpages")
                return totalOwnMark;
        }
        // The cast to int cuts the fraction off the date-time number, leaving the day without its
        // time.
        if (name.compare(u"Date", Qt::CaseInsensitive) == 0)
            return Variant::FromDateTime(double(int(QDateTimeToDateTime(m_now))));
        if (name.compare(u"Time", Qt::CaseInsensitive) == 0)
            return m_now.time().toString(QStringLiteral("HH:mm"));
        if (name.compare(u"Line", Qt::CaseInsensitive) == 0)
            return m_line;
        if (name.compare(u"GroupLine", Qt::CaseInsensitive) == 0)
            return m_groupLine;
        if (auto v = m_report.Variables.find(name); v != m_report.Variables.end())
            return v->second;
        if (m_report.OnGetValue) {
            Variant value;
            if (m_report.OnGetValue(name, value))
                return value;
        }
        QString field = name;
        IReportData *data = findData(name, field);
        if (data)
            return data->Eof() ? Variant() : data->Value(field);
        throw ERepTemplateError(QStringLiteral("Nieznana zmienna lub pole w szablonie wydruku: %1").arg(name));
    }

private:
    // Room for both forms of a compiled item; compile fills at most one of them, by the item's
    // kind, and leaves the other as constructed.
    struct TCompiled {
        TReportText Text;             // text and barcode items
        TReportExpression Expr;       // expression items, group conditions
    };

    // The dataset of a name "Zestaw.Pole", or of the band, or any holding it.
    IReportData *findData(const QString &name, QString &field) const
    {
        // The part before the first dot is tried as a dataset's name; when there is no such
        // dataset, the whole name, dot included, is looked up as a field. Quotes round the field
        // are taken off: Zestaw."Nr faktury" asks Zestaw for Nr faktury.
        if (const int dot = int(name.indexOf(u'.')); dot > 0) {
            auto it = m_report.m_data.find(name.left(dot));
            if (it != m_report.m_data.end()) {
                field = name.mid(dot + 1);
                if (field.size() > 1 && field.startsWith(u'"') && field.endsWith(u'"'))
                    field = field.mid(1, field.size() - 2);
                return it->second;
            }
        }
        // The band being filled comes first, so a field name that several datasets share means the
        // band's own current row.
        if (m_bandData && m_bandData->HasField(name))
            return m_bandData;
        for (const auto &[n, d] : m_report.m_data)
            if (d && d->HasField(name))
                return d;
        return nullptr;
    }

    // An empty name means the dataset of the master band being run, which can be null; a name that
    // was never added throws.
    IReportData *dataOf(const QString &name) const
    {
        if (name.isEmpty())
            return m_bandData;
        auto it = m_report.m_data.find(name);
        if (it == m_report.m_data.end() || !it->second)
            throw ERepTemplateError(QStringLiteral("Szablon wydruku odwołuje się do nieznanego zestawu danych: %1").arg(name));
        return it->second;
    }

    // The results are keyed by the addresses of the template's items and bands, so the template's
    // lists must not change until the preparation has ended.
    void compile(const TReportBand &band)
    {
        for (const TReportItem &item : band.Items) {
            TCompiled c;
            if (item.Kind == TItemKind::Text || item.Kind == TItemKind::Barcode)
                c.Text = TReportText::Parse(item.Text);
            else if (item.Kind == TItemKind::Expression)
                c.Expr = TReportExpression::Parse(item.Text);
            m_compiled[&item] = std::move(c);
        }
        if (band.Kind == TBandKind::GroupHeader)
            m_conditions[&band] = TReportExpression::Parse(band.Condition);
    }

    // Gives the index of an equal font already listed, or adds the font. Objects keep only the
    // index, so the list's order must hold as long as there are pages; ClearPrepared drops both
    // together.
    uint16_t fontIndex(const TReportFont &f)
    {
        auto &fonts = m_report.m_fonts;
        for (size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i] == f)
                return uint16_t(i);
        fonts.push_back(f);
        return uint16_t(fonts.size() - 1);
    }

    // Index 0 means no name: the list begins with an empty entry and the first real name gets 1.
    // At 65536 entries a 16-bit index is used up, and further new names get 0.
    uint16_t nameIndex(const QString &name)
    {
        auto &names = m_report.m_names;
        if (name.isEmpty())
            return 0;
        if (names.empty())
            names.emplace_back();
        for (size_t i = 1; i < names.size(); ++i)
            if (names[i] == name)
                return uint16_t(i);
        if (names.size() > 0xFFFF)
            return 0;
        names.push_back(name);
        return uint16_t(names.size() - 1);
    }

    void newPage()
    {
        // The handler is given the number of pages so far, which is the new page's index counted
        // from zero. When it returns false, the exception ends the whole preparation.
        if (m_report.OnNewPage && !m_report.OnNewPage(m_report.PageCount()))
            throw ERepCancelled(QStringLiteral("Przygotowanie wydruku przerwano."));
        const TReportTemplate &t = m_report.Template;
        TPreparedPage page;
        page.Size = t.PageSizeMM();
        page.Orientation = t.Orientation;
        page.PaperBin = t.PaperBin;
        m_report.m_pages.push_back(std::move(page));
        // Bands start under the top margin and should end above m_limit. A page 297 mm high with a
        // bottom margin of 10 and a footer of 12 leaves 275 as the limit.
        m_y = t.Margins.top();
        m_limit = t.PageSizeMM().height() - t.Margins.bottom() - m_footerHeight;
        // A page footer's totals cover the rows of one page, so they start anew here; endPage has
        // already placed the footer of the page before.
        resetBands(TBandKind::PageFooter);
        // The title comes before the page header of the first page.
        if (m_report.PageCount() == m_firstPage + 1)
            for (const TReportBand &b : t.Bands)
                if (b.Kind == TBandKind::Title)
                    place(b);
        for (const TReportBand &b : t.Bands)
            if (b.Kind == TBandKind::PageHeader)
                place(b);
        // Where a page ends that has nothing but its title and header on it. runMaster compares
        // m_y with it before it gives a group a new page.
        m_pageBodyTop = m_y;
    }

    void endPage()
    {
        const TReportTemplate &t = m_report.Template;
        for (const TReportBand &b : t.Bands)
            if (b.Kind == TBandKind::PageFooter) {
                // The footer is placed from the page's bottom edge, however far down the bands
                // reached.
                m_y = t.PageSizeMM().height() - t.Margins.bottom() - b.Height;
                place(b);
            }
    }

    // A band where it fits: on this page, else on the next.
    void output(const TReportBand &band)
    {
        std::vector<double> heights;
        const double height = stretched(band, heights);
        // The 1e-6 mm absorb rounding in the summed heights, so a band that ends exactly at the
        // limit still fits. At the very top of a page a band is placed even when it is too high,
        // as another page would give it no more room.
        if (m_y + height > m_limit + 1e-6 && m_y > m_report.Template.Margins.top() + 1e-6) {
            endPage();
            newPage();
        }
        place(band, &heights, height);
    }

    // A stretching band's height for the current row, each wrapped text's
    // own height in heights (empty for a band that does not stretch).
    double stretched(const TReportBand &band, std::vector<double> &heights)
    {
        if (band.Stretch == TBandStretch::None)
            return band.Height;
        double height = band.Height;
        for (const TReportItem &item : band.Items) {
            double h = item.Rect.height();
            if ((item.Kind == TItemKind::Text || item.Kind == TItemKind::Field || item.Kind == TItemKind::Expression)
                && item.WordWrap) {
                // The text is taken for the dataset's current row, so a band must be measured
                // while the row to be printed is still current.
                const QString t = text(item);
                if (!t.isEmpty())
                    h = std::max(h, (item.Html ? richTextHeight(item.Font, item.Rect.width() - 2 * item.Padding, t)
                                               : wrappedTextHeight(item.Font, item.Rect.width() - 2 * item.Padding,
                                                                   int(item.Align), t))
                                        + 0.8);
            }
            // One entry for each item, wrapped or not, because place matches heights to items by
            // index.
            heights.push_back(h);
            // Keeps the gap under the item: in a band of 6 mm, an item from 1 to 5 mm whose text
            // needs 12 mm makes the band 1 + 12 + 1 = 14 mm high.
            height = std::max(height, item.Rect.top() + h + (band.Height - item.Rect.bottom()));
        }
        if (band.Stretch == TBandStretch::Row) {
            double tallest = 0;
            for (double h : heights)
                tallest = std::max(tallest, h);
            // Items of 4 and 12 mm in one row both become 12, so their frames end on the same line
            // when they start on the same line.
            for (size_t i = 0; i < heights.size(); ++i)
                // Texts as tall as the band's row; other objects keep theirs.
                if (band.Items[i].Kind != TItemKind::Line && band.Items[i].Kind != TItemKind::Picture)
                    heights[i] = std::max(heights[i], tallest);
        }
        return height;
    }

    // Turns the band's items into objects on the current page at m_y, then moves m_y down by the
    // band's height. Title, page header and page footer come here without heights and keep the
    // sizes of the template.
    void place(const TReportBand &band, const std::vector<double> *heights = nullptr, double height = -1)
    {
        TPreparedPage &page = m_report.m_pages.back();
        const double left = m_report.Template.Margins.left();
        size_t index = 0;
        for (const TReportItem &item : band.Items) {
            TPreparedObject o;
            // An item's coordinates start at its band's corner; an object's start at the page's
            // corner, with the left margin included.
            o.Rect = item.Rect.translated(left, m_y);
            if (heights && index < heights->size())
                o.Rect.setHeight((*heights)[index]);
            // Counted before the switch, where continue skips an item that prints nothing; counted
            // after it, the heights of the following items would slip by one.
            ++index;
            o.Pen = float(item.FrameWidth);
            if (item.Fill.isValid() && item.Fill.alpha() > 0)
                o.Fill = item.Fill.rgba();
            o.Padding = float(item.Padding);
            switch (item.Kind) {
            case TItemKind::Line:
                o.Kind = TPreparedObject::okLine;
                break;
            case TItemKind::Picture: {
                o.Kind = TPreparedObject::okPicture;
                // For a picture Align holds no alignment, only 1 when the proportions are to be
                // kept, which RenderPage tests.
                o.Align = uint16_t(item.KeepAspect ? 1 : 0);
                if (!item.Field.isEmpty()) {
                    IReportData *d = dataOf(item.DataSet);
                    // Without a dataset, or with one at its end, the image stays null and the item
                    // is left out below.
                    if (d && !d->Eof())
                        o.Image.loadFromData(d->Bytes(item.Field));
                } else {
                    o.Image = picture(item.Text);
                }
                if (o.Image.isNull())
                    continue;
                break;
            }
            case TItemKind::Barcode: {
                o.Kind = TPreparedObject::okBarcode;
                const QString data = text(item);
                if (data.isEmpty())
                    continue;
                o.Bars = encodeBarcode(item.Symbology, data);
                break;
            }
            default:
                o.Kind = TPreparedObject::okText;
                o.Text = text(item);
                // The marks of the totals begin and end with this character, so such a text is
                // gone through again when run ends.
                o.Deferred = o.Text.contains(u'\x01');
                o.Font = fontIndex(item.Font);
                o.Name = nameIndex(item.Name);
                o.Align = uint16_t(uint16_t(item.Align) | (item.WordWrap ? wordWrapBit : 0) |
                                   (item.Html ? richTextBit : 0));
                o.Frame = uint8_t(item.Frame);
                break;
            }
            page.Objects.push_back(std::move(o));
        }
        m_y += height >= 0 ? height : band.Height;
    }

    QString text(const TReportItem &item)
    {
        switch (item.Kind) {
        case TItemKind::Field: {
            // A field with its dataset named is read from that one alone; otherwise findData looks
            // for it and may cut the dataset's part off the name.
            IReportData *d = item.DataSet.isEmpty() ? nullptr : dataOf(item.DataSet);
            QString field = item.Field;
            if (!d)
                d = findData(item.Field, field);
            if (!d)
                throw ERepTemplateError(QStringLiteral("Nieznane pole w szablonie wydruku: %1").arg(item.Field));
            // With its dataset at the end, as in a summary printed after the last row, a field
            // gives an empty text.
            if (d->Eof())
                return QString();
            return item.DisplayFormat.isEmpty() ? d->DisplayText(field)
                                                : ReportValueText(d->Value(field), item.DisplayFormat);
        }
        case TItemKind::Expression:
            return ReportValueText(m_compiled.at(&item).Expr.Evaluate(*this), item.DisplayFormat);
        default:
            return m_compiled.at(&item).Text.Evaluate(
                *this, [&item](const Variant &v) { return ReportValueText(v, item.DisplayFormat); });
        }
    }

    QImage picture(const QString &name)
    {
        // A name is looked up once in a preparation, failures included: a file that cannot be
        // loaded is remembered as a null image and not tried again for each row.
        auto it = m_pictures.find(name);
        if (it != m_pictures.end())
            return it->second;
        // PictureResolver decides when there is one. Otherwise only the file's own name counts,
        // beside the template: grafika/logo.png is sought as logo.png in the template's folder.
        QString path;
        if (m_report.PictureResolver)
            path = m_report.PictureResolver(name);
        else if (!m_report.FileName.isEmpty())
            path = QFileInfo(m_report.FileName).dir().filePath(QFileInfo(name).fileName());
        QImage image;
        if (!path.isEmpty())
            image.load(path);
        m_pictures[name] = image;
        return image;
    }

    void resetBands(TBandKind kind)
    {
        for (const TReportBand &b : m_report.Template.Bands)
            if (b.Kind == kind)
                resetBand(b);
    }
    // Called for page footers at each new page and for group footers when their group begins. The
    // summary is left out, so its totals run over all the master bands.
    void resetBand(const TReportBand &b)
    {
        for (const TReportItem &i : b.Items) {
            const TCompiled &c = m_compiled.at(&i);
            c.Text.ResetAggregates();
            c.Expr.ResetAggregates();
        }
    }
    // The row counts in the totals of the footers and the summary.
    void addRow(const std::vector<const TReportBand *> &footers)
    {
        // Runs after the row has been placed, so a row that moved to a new page counts in that
        // page's footer and not in the one before. Group footers count only in the band that runs
        // the groups.
        for (const TReportBand &b : m_report.Template.Bands)
            if (b.Kind == TBandKind::Summary || b.Kind == TBandKind::PageFooter
                || (b.Kind == TBandKind::GroupFooter && std::find(footers.begin(), footers.end(), &b) != footers.end()))
                for (const TReportItem &i : b.Items) {
                    const TCompiled &c = m_compiled.at(&i);
                    c.Text.AddRow(*this);
                    if (c.Expr.HasAggregates())
                        c.Expr.AddRow(*this);
                }
    }

    void runMaster(const TReportBand &band, const std::vector<const TReportBand *> &headers,
                   const std::vector<const TReportBand *> &footers)
    {
        m_bandData = band.DataSet.isEmpty() ? nullptr : dataOf(band.DataSet);
        m_line = 0;
        if (!m_bandData) {
            m_line = 1;
            output(band);
            addRow(footers);
            return;
        }
        // The groups' values of every row first, so that a group's footer is
        // printed while its last row is still the current one.
        std::vector<std::vector<Variant>> keys;
        // The dataset is walked twice, here and in the printing loop, so First must bring back the
        // same rows in the same order.
        if (!headers.empty())
            for (m_bandData->First(); !m_bandData->Eof(); m_bandData->Next()) {
                std::vector<Variant> k;
                for (const TReportBand *h : headers)
                    k.push_back(m_conditions.at(h).Evaluate(*this));
                keys.push_back(std::move(k));
            }
        // With the keys (A, 1), (A, 2), (B, 2) the answer is 1 for row 1 and 0 for row 2; equal
        // keys give the number of groups, which means no change. It must not be asked about row 0,
        // which has no row before it.
        const auto changedLevel = [&keys](size_t row) {
            // The outermost group that differs between row and the one before.
            for (size_t level = 0; level < keys[row].size(); ++level)
                if (!(keys[row][level] == keys[row - 1][level]))
                    return level;
            return keys[row].size();
        };
        size_t row = 0;
        m_groupLine = 0;
        for (m_bandData->First(); !m_bandData->Eof(); m_bandData->Next(), ++row) {
            ++m_line;
            if (!headers.empty()) {
                // The first row opens all the groups. Later a changed group opens again together
                // with the ones inside it, from the outside in.
                const size_t from = row == 0 ? 0 : changedLevel(row);
                if (from < headers.size())
                    m_groupLine = 0;
                for (size_t level = from; level < headers.size(); ++level) {
                    // The footer's totals are cleared when its group begins, before the group's
                    // first row is added.
                    if (level < footers.size())
                        resetBand(*footers[level]);
                    // A group that starts on its own page, except on a page
                    // nothing but the page's header stands on yet.
                    if (row > 0 && headers[level]->StartNewPage && m_y > m_pageBodyTop + 1e-6) {
                        endPage();
                        newPage();
                    }
                    output(*headers[level]);
                }
            }
            ++m_groupLine;
            output(band);
            addRow(footers);
            if (!headers.empty()) {
                // The keys of the next row tell which groups end with this one; after the last row
                // all of them do. The footers are printed from the innermost group outwards.
                const size_t to = row + 1 == keys.size() ? 0 : changedLevel(row + 1);
                for (size_t level = footers.size(); level-- > to;)
                    if (level < headers.size())
                        output(*footers[level]);
            }
        }
        // Bands placed later, such as the summary, then have no current dataset of their own.
        m_bandData = nullptr;
    }

    TReport &m_report;
    // The number of pages that were there before this preparation; 0 unless it appends.
    const int m_firstPage;
    // Taken once, so Date and Time read the same on every page, however long the preparation
    // takes.
    const QDateTime m_now = QDateTime::currentDateTime();
    std::map<const TReportItem *, TCompiled> m_compiled;
    std::map<const TReportBand *, TReportExpression> m_conditions;
    std::map<QString, QImage> m_pictures;
    IReportData *m_bandData = nullptr;
    // In mm: the place of the next band and the limit for its lower edge, both measured from the
    // page's top, then the room kept for the footer and the place where the page's body begins.
    double m_y = 0, m_limit = 0, m_footerHeight = 0, m_pageBodyTop = 0;
    int m_line = 0;
    int m_groupLine = 0;   // the row's number within its group
};

TReport::TReport() = default;
TReport::~TReport() = default;

void TReport::LoadFromFile(const QString &Path)
{
    Template = TReportTemplate::LoadFromFile(Path);
    FileName = Path;
    // A name set beforehand stays. Otherwise the template's own is used, or the file's name
    // without its last suffix: faktura.korekta.xml gives faktura.korekta.
    if (ReportName.isEmpty())
        ReportName = Template.Name.isEmpty() ? QFileInfo(Path).completeBaseName() : Template.Name;
}

// Keeps the bare pointer, so the data must live until the preparation has ended; the finished
// pages do not refer to it. Adding a name again replaces its data.
void TReport::AddDataSet(const QString &Name, IReportData *Data) { m_data[Name] = Data; }
void TReport::ClearDataSets() { m_data.clear(); }

void TReport::PrepareReport(bool Append)
{
    // A preparation that fails or is cancelled leaves no half report: an append goes back to the
    // pages that were there, otherwise no page is left, and the exception goes on to the caller.
    // Fonts and names added meanwhile may stay, as the lists only grew and the older pages'
    // indexes still hold.
    const size_t before = m_pages.size();
    try {
        TPreparer(*this, Append).run();
    } catch (...) {
        if (Append)
            m_pages.resize(before);
        else
            m_pages.clear();
        throw;
    }
}

void TReport::ClearPrepared()
{
    m_pages.clear();
    m_fonts.clear();
    m_names.clear();
}

// Searches from the last object back, since later objects are drawn over earlier ones. The pointer
// leads into the page's own list and must not be used once the pages have changed.
const TPreparedObject *TReport::TextAt(int Page, QPointF Mm) const
{
    if (Page < 0 || Page >= PageCount())
        return nullptr;
    const auto &objects = m_pages[size_t(Page)].Objects;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if (it->Kind == TPreparedObject::okText && it->Rect.contains(Mm))
            return &*it;
    return nullptr;
}

// Index 0 is the empty name, and an index past the list gives an empty text as well.
QString TReport::ObjectName(const TPreparedObject &Object) const
{
    return Object.Name < m_names.size() ? m_names[Object.Name] : QString();
}

QString TReport::finalText(const TPreparedObject &o) const
{
    // An HTML text's words, for the outputs that write texts.
    if (o.Align & richTextBit) {
        QTextDocument doc;
        doc.setHtml(o.Text);
        return doc.toPlainText();
    }
    if (!o.Deferred)
        return o.Text;
    // Works on a copy with the pages counted at this moment, so the stored text keeps its mark and
    // a later append is still counted.
    return QString(o.Text).replace(totalAllMark, QString::number(PageCount()));
}

QStringList TReport::PageTexts(int Index) const
{
    QStringList out;
    for (const TPreparedObject &o : Page(Index).Objects)
        if (o.Kind == TPreparedObject::okText)
            out << finalText(o);
    return out;
}

// Draws the objects in the order they were placed, so later ones cover earlier ones. Dpi turns mm
// into pixels (254 dpi make 10 pixels to the mm) and must be the resolution of the painter's
// device, because the device sizes the fonts by its own.
void TReport::RenderPage(QPainter &Painter, int Index, double Dpi) const
{
    const TPreparedPage &page = Page(Index);
    const double k = Dpi / 25.4;
    const auto px = [k](const QRectF &r) { return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k); };
    int currentFont = -1;
    for (const TPreparedObject &o : page.Objects) {
        const QRectF r = px(o.Rect);
        switch (o.Kind) {
        case TPreparedObject::okText: {
            // The font is set only when the index changes; -1 matches no index and makes the next
            // text set it again.
            if (o.Font != currentFont) {
                Painter.setFont(qtFont(m_fonts.at(o.Font)));
                currentFont = o.Font;
            }
            int flags = int(o.Align & ~(wordWrapBit | richTextBit));
            if (o.Align & wordWrapBit)
                flags |= Qt::TextWordWrap;
            if (qAlpha(o.Fill) > 0)
                Painter.fillRect(r, QColor::fromRgba(o.Fill));
            Painter.setPen(Qt::black);
            // Padding narrows the text at the left and right only; the fill and the frame use the
            // full rectangle.
            const QRectF inner = o.Padding > 0 ? r.adjusted(o.Padding * k, 0, -o.Padding * k, 0) : r;
            if (o.Align & richTextBit) {
                // Laid out on the painter's own device, so its fonts keep
                // their sizes at any resolution.
                const auto doc = richText(m_fonts.at(o.Font), inner.width() / k, o.Text, Painter.device(), Dpi);
                // The document draws from its own origin, so the painter is moved to the text's
                // corner and put back afterwards.
                Painter.save();
                Painter.translate(inner.topLeft());
                doc->drawContents(&Painter, QRectF(0, 0, inner.width(), inner.height()));
                Painter.restore();
                currentFont = -1;
            } else {
                Painter.drawText(inner, flags, finalText(o));
            }
            if (o.Frame) {
                // A pen is at least 1 pixel wide: 0.1 mm at 96 dpi would be only 0.38.
                Painter.setPen(QPen(Qt::black, std::max(1.0, o.Pen * k)));
                // A whole frame in one stroke: a table of framed cells draws
                // a quarter of the lines.
                if ((o.Frame & (fsLeft | fsTop | fsRight | fsBottom)) == (fsLeft | fsTop | fsRight | fsBottom)) {
                    // With a brush left over from earlier drawing, drawRect would fill the cell
                    // over its text.
                    Painter.setBrush(Qt::NoBrush);
                    Painter.drawRect(r);
                    break;
                }
                if (o.Frame & fsTop)
                    Painter.drawLine(r.topLeft(), r.topRight());
                if (o.Frame & fsBottom)
                    Painter.drawLine(r.bottomLeft(), r.bottomRight());
                if (o.Frame & fsLeft)
                    Painter.drawLine(r.topLeft(), r.bottomLeft());
                if (o.Frame & fsRight)
                    Painter.drawLine(r.topRight(), r.bottomRight());
            }
            break;
        }
        case TPreparedObject::okLine:
            Painter.setPen(QPen(Qt::black, std::max(1.0, o.Pen * k)));
            // Runs from corner to corner: a rectangle without height gives a horizontal line, one
            // without width a vertical line.
            Painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        case TPreparedObject::okPicture: {
            QRectF target = r;
            if (o.Align) {
                // A square picture in a rectangle of 40 by 20 mm becomes 20 by 20 at the top left
                // corner; it is not centred.
                const QSizeF s = QSizeF(o.Image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                target = QRectF(r.topLeft(), s);
            }
            Painter.drawImage(target, o.Image);
            break;
        }
        case TPreparedObject::okBarcode:
            for (const QRectF &bar : *o.Bars)
                Painter.fillRect(QRectF(r.x() + bar.x() * r.width(), r.y() + bar.y() * r.height(),
                                        bar.width() * r.width(), bar.height() * r.height()),
                                 Qt::black);
            break;
        }
    }
}

QImage TReport::PageImage(int Index, double Dpi) const
{
    const QSizeF mm = Page(Index).Size;
    // Adding 0.5 rounds to whole pixels: 210 mm at 96 dpi are 793.7 and become 794.
    QImage image(QSize(int(mm.width() * Dpi / 25.4 + 0.5), int(mm.height() * Dpi / 25.4 + 0.5)), QImage::Format_RGB32);
    // Set before the painter starts, because the image's resolution decides how many pixels a
    // font's point size takes.
    image.setDotsPerMeterX(int(Dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(Dpi / 0.0254 + 0.5));
    // A new QImage holds undefined pixels, so the paper has to be filled first.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    RenderPage(painter, Index, Dpi);
    return image;
}

bool TReport::Print(QPrinter &Printer) const
{
    const bool ok = PaintOn(Printer);
    // Called only after a print that succeeded; PaintOn by itself does not call it.
    if (ok && OnAfterPrint)
        OnAfterPrint();
    return ok;
}

namespace {

// The printer's paper source of a station's bin number; false for a number
// that names none of them.
bool paperSourceOf(int Bin, QPrinter::PaperSource &Source)
{
    static const std::map<int, QPrinter::PaperSource> sources = {
        {1, QPrinter::Upper},          {2, QPrinter::Lower},         {3, QPrinter::Middle},
        {4, QPrinter::Manual},         {5, QPrinter::Envelope},      {6, QPrinter::EnvelopeManual},
        {7, QPrinter::Auto},           {8, QPrinter::Tractor},       {9, QPrinter::SmallFormat},
        {10, QPrinter::LargeFormat},   {11, QPrinter::LargeCapacity}, {14, QPrinter::Cassette},
        {15, QPrinter::FormSource}};
    const auto it = sources.find(Bin);
    if (it == sources.end())
        return false;
    Source = it->second;
    return true;
}

// The page's bin on the printer; a printer that cannot change it keeps its own.
void takePaperBin(QPrinter &Printer, const TPreparedPage &Page)
{
    QPrinter::PaperSource source;
    if (paperSourceOf(Page.PaperBin, source) && Printer.paperSource() != source)
        Printer.setPaperSource(source);
}

}   // namespace

bool TReport::PaintOn(QPrinter &Printer) const
{
    ErrorText.clear();
    if (m_pages.empty()) {
        ErrorText = QStringLiteral("Raport nie ma stron do wydruku.");
        return false;
    }
    Printer.setDocName(ReportName);
    // The objects count from the paper's edge with the margins included, so the origin must not
    // move to the printable area.
    Printer.setFullPage(true);
    // QPageSize takes the portrait size with the orientation given apart, while a landscape page's
    // Size is already turned: 297 by 210 goes in as 210 by 297 with Landscape.
    const auto layoutOf = [](const TPreparedPage &p) {
        return QPageLayout(QPageSize(p.Orientation == QPageLayout::Landscape ? p.Size.transposed() : p.Size,
                                     QPageSize::Millimeter),
                           p.Orientation, QMarginsF());
    };
    // The pages the printer's range asks for (its dialog's "pages from-to"),
    // else all.
    const int from = Printer.fromPage() > 0 ? Printer.fromPage() - 1 : 0;
    // The printer counts from 1, and 0 means not set. Pages 2 to 9 of a report of 5 become the
    // indexes 1 to 4; a range that starts at 6 puts from above to and ends in the error below.
    const int to = Printer.toPage() > 0 ? std::min(Printer.toPage(), PageCount()) - 1 : PageCount() - 1;
    if (from > to) {
        ErrorText = QStringLiteral("Raport nie ma stron od %1 do %2 (ma ich %3).")
                        .arg(Printer.fromPage()).arg(Printer.toPage()).arg(PageCount());
        return false;
    }
    // The first page's layout and paper source must be set before the painter begins, which opens
    // that page.
    Printer.setPageLayout(layoutOf(m_pages[size_t(from)]));
    takePaperBin(Printer, m_pages[size_t(from)]);
    QPainter painter;
    if (!painter.begin(&Printer)) {
        ErrorText = QStringLiteral("Nie można drukować na drukarce \"%1\".").arg(Printer.printerName());
        return false;
    }
    const double dpi = Printer.resolution();
    bool first = true;
    // Copies come out as one whole set after another; a number below 1 still prints one set.
    for (int copy = 0; copy < std::max(1, Copies); ++copy)
        for (int i = from; i <= to; ++i) {
            if (!first) {
                // A printer takes a new layout only between pages of another
                // size or orientation (an active one refuses any change).
                const QPageLayout next = layoutOf(m_pages[size_t(i)]);
                if (!next.isEquivalentTo(Printer.pageLayout()))
                    Printer.setPageLayout(next);
                // Chosen before newPage, so that it holds for the page being opened.
                takePaperBin(Printer, m_pages[size_t(i)]);
                if (!Printer.newPage()) {
                    ErrorText = QStringLiteral("Drukarka przerwała wydruk.");
                    return false;
                }
            }
            first = false;
            RenderPage(painter, i, dpi);
        }
    return painter.end();
}

bool TReport::ExportPdf(const QString &PdfFileName) const
{
    ErrorText.clear();
    if (m_pages.empty()) {
        ErrorText = QStringLiteral("Raport nie ma stron do zapisania.");
        return false;
    }
    QPdfWriter pdf(PdfFileName);
    pdf.setTitle(ReportName);
    pdf.setCreator(QStringLiteral("Tarnik"));
    pdf.setResolution(600);
    const auto layoutOf = [](const TPreparedPage &p) {
        return QPageLayout(QPageSize(p.Orientation == QPageLayout::Landscape ? p.Size.transposed() : p.Size,
                                     QPageSize::Millimeter),
                           p.Orientation, QMarginsF());
    };
    pdf.setPageLayout(layoutOf(m_pages.front()));
    QPainter painter;
    if (!painter.begin(&pdf)) {
        ErrorText = QStringLiteral("Nie można zapisać pliku \"%1\".").arg(PdfFileName);
        return false;
    }
    for (int i = 0; i < PageCount(); ++i) {
        if (i > 0) {
            // A layout holds for the page opened next, so it comes before newPage; the first page
            // got its own before the painter began.
            pdf.setPageLayout(layoutOf(m_pages[size_t(i)]));
            pdf.newPage();
        }
        RenderPage(painter, i, pdf.resolution());
    }
    // Besides a clean end of painting, success asks that a file really stands under the name.
    if (!painter.end() || !QFileInfo(PdfFileName).isFile()) {
        ErrorText = QStringLiteral("Nie można zapisać pliku \"%1\".").arg(PdfFileName);
        return false;
    }
    return true;
}

namespace {

// A picture or barcode object drawn alone, 8 pixels to the mm, on white.
QImage objectImage(const TPreparedObject &o)
{
    constexpr double k = 8;
    // 30 by 15 mm give 240 by 120 pixels. A side is at least 1 pixel, since an image without width
    // or height can be neither painted nor saved.
    QImage image(QSize(std::max(1, int(o.Rect.width() * k)), std::max(1, int(o.Rect.height() * k))),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (o.Kind == TPreparedObject::okPicture)
        painter.drawImage(QRectF(0, 0, image.width(), image.height()), o.Image);
    else if (o.Bars)
        for (const QRectF &bar : *o.Bars)
            painter.fillRect(QRectF(bar.x() * o.Rect.width() * k, bar.y() * o.Rect.height() * k,
                                    bar.width() * o.Rect.width() * k, bar.height() * o.Rect.height() * k),
                             Qt::black);
    return image;
}

// Text as RTF: control characters escaped, other than ASCII as Unicode.
QString rtfText(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c == u'\\' || c == u'{' || c == u'}')
            out += u'\\' + QString(c);
        else if (c == u'\n')
            out += QStringLiteral("\\line ");
        else if (c == u'\r' || c == u'\t')
            out += u' ';
        else if (c.unicode() < 0x80)
            out += c;
        else
            out += QStringLiteral("\\u%1?").arg(int(int16_t(c.unicode())));
    }
    return out;
}

}   // namespace

bool TReport::ExportRtf(const QString &RtfFileName) const
{
    ErrorText.clear();
    // QSaveFile replaces the target only at commit, so an export that fails leaves an older file
    // as it was.
    QSaveFile file(RtfFileName);
    if (!file.open(QIODevice::WriteOnly)) {
        ErrorText = QStringLiteral("Nie można zapisać pliku \"%1\".").arg(RtfFileName);
        return false;
    }
    // RTF measures in twips, 1440 to the inch: 25.4 mm are 1440 and 210 mm are 11906.
    const auto tw = [](double mm) { return QString::number(qRound(mm * 1440 / 25.4)); };
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0\n{\\fonttbl");
    // A font's number in the table is its index in m_fonts, which the text objects use after \f.
    // Without fonts an entry 0 is still needed, because \deff0 names it.
    for (size_t i = 0; i < m_fonts.size(); ++i)
        rtf += QStringLiteral("{\\f%1\\fnil\\fcharset238 %2;}").arg(i).arg(rtfText(m_fonts[i].Family));
    if (m_fonts.empty())
        rtf += QStringLiteral("{\\f0\\fnil\\fcharset238 Arial;}");
    rtf += QStringLiteral("}\n{\\info{\\title %1}}\n").arg(rtfText(ReportName));
    for (int i = 0; i < PageCount(); ++i) {
        const TPreparedPage &p = m_pages[size_t(i)];
        const QSizeF size = p.Orientation == QPageLayout::Landscape ? p.Size.transposed() : p.Size;
        // Each page is a section of its own, because in RTF page size and orientation can change
        // only with the section.
        if (i > 0)
            rtf += QStringLiteral("\\sect\n");
        rtf += QStringLiteral("\\sectd\\pgwsxn%1\\pghsxn%2\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0%3\n")
                   .arg(tw(size.width()), tw(size.height()),
                        p.Orientation == QPageLayout::Landscape ? QStringLiteral("\\lndscpsxn") : QString());
        for (const TPreparedObject &o : p.Objects) {
            // Each object is a frame placed from the page's corner, hence the zero margins above.
            // The minus sign makes the height exact, so a text cannot stretch its frame; 0.3 mm is
            // the least height, for lines that have none.
            QString frame = QStringLiteral("{\\pard\\pvpg\\phpg\\posx%1\\posy%2\\absw%3\\absh-%4")
                                .arg(tw(o.Rect.x()), tw(o.Rect.y()), tw(o.Rect.width()),
                                     tw(std::max(o.Rect.height(), 0.3)));
            const QString pen = QStringLiteral("\\brdrs\\brdrw%1").arg(std::max(1, qRound(o.Pen * 1440 / 25.4)));
            if (o.Kind == TPreparedObject::okText) {
                const TReportFont &f = m_fonts.at(o.Font);
                const Qt::Alignment a(o.Align & ~(wordWrapBit | richTextBit));
                for (const auto &[side, word] : {std::pair{fsLeft, "l"}, {fsTop, "t"}, {fsRight, "r"}, {fsBottom, "b"}})
                    if (o.Frame & side)
                        frame += QStringLiteral("\\brdr") + QLatin1String(word) + pen;
                frame += a & Qt::AlignRight     ? QStringLiteral("\\qr")
                         : a & Qt::AlignHCenter ? QStringLiteral("\\qc")
                         : a & Qt::AlignJustify ? QStringLiteral("\\qj")
                                                : QStringLiteral("\\ql");
                // \fs counts half points, so 10.5 pt is 21. The text goes in with the last arg
                // call, which fills its places in one pass, so a %1 inside the text stays as it
                // is.
                frame += QStringLiteral("\\plain\\f%1\\fs%2%3%4%5 %6")
                             .arg(o.Font)
                             .arg(qRound(f.Size * 2))
                             .arg(f.Bold ? QStringLiteral("\\b") : QString(), f.Italic ? QStringLiteral("\\i") : QString(),
                                  f.Underline ? QStringLiteral("\\ul") : QString(), rtfText(finalText(o)));
            } else if (o.Kind == TPreparedObject::okLine) {
                frame += QStringLiteral("\\brdrt") + pen;
            } else {
                // The image goes into the file itself, as PNG in hex digits, so the RTF needs no
                // files beside it.
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                const QImage image = objectImage(o);
                image.save(&buffer, "PNG");
                frame += QStringLiteral("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4 %5}")
                             .arg(image.width())
                             .arg(image.height())
                             .arg(tw(o.Rect.width()), tw(o.Rect.height()), QString::fromLatin1(png.toHex()));
            }
            rtf += frame + QStringLiteral("\\par}\n");
        }
    }
    rtf += QStringLiteral("}\n");
    file.write(rtf.toLatin1());
    if (!file.commit()) {
        ErrorText = QStringLiteral("Nie można zapisać pliku \"%1\".").arg(RtfFileName);
        return false;
    }
    return true;
}

bool TReport::ExportHtml(const QString &HtmlFileName) const
{
    ErrorText.clear();
    QSaveFile file(HtmlFileName);
    if (!file.open(QIODevice::WriteOnly)) {
        ErrorText = QStringLiteral("Nie można zapisać pliku \"%1\".").arg(HtmlFileName);
        return false;
    }
    const QFileInfo info(HtmlFileName);
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>"
                                  "<style>.p{position:relative;background:#fff;margin:8px auto;border:1px solid #999}"
                                  ".o{position:absolute;overflow:hidden;white-space:pre-wrap}</style></head><body>\n")
                       .arg(ReportName.toHtmlEscaped());
    // Counts over all the pages, so the names stay apart: raport.html gets raport_1.png,
    // raport_2.png and so on.
    int pictures = 0;
    const auto mm = [](double v) { return QString::number(v, 'f', 2) + QStringLiteral("mm"); };
    for (int i = 0; i < PageCount(); ++i) {
        const TPreparedPage &p = m_pages[size_t(i)];
        html += QStringLiteral("<div class=\"p\" style=\"width:%1;height:%2\">\n").arg(mm(p.Size.width()), mm(p.Size.height()));
        for (const TPreparedObject &o : p.Objects) {
            const QString box = QStringLiteral("left:%1;top:%2;width:%3;height:%4")
                                    .arg(mm(o.Rect.x()), mm(o.Rect.y()), mm(o.Rect.width()), mm(o.Rect.height()));
            if (o.Kind == TPreparedObject::okText) {
                const TReportFont &f = m_fonts.at(o.Font);
                const Qt::Alignment a(o.Align & ~(wordWrapBit | richTextBit));
                // One arg call fills all the places at once, so a percent sign with a digit inside
                // a text is not taken for a place. Escaping keeps the text from being read as
                // markup, and the class's pre-wrap keeps its line breaks and blanks.
                html += QStringLiteral("<div class=\"o\" style=\"%1;font-family:'%2';font-size:%3pt;%4%5text-align:%6\">%7</div>\n")
                            .arg(box, f.Family.toHtmlEscaped(), QString::number(f.Size),
                                 f.Bold ? QStringLiteral("font-weight:bold;") : QString(),
                                 f.Italic ? QStringLiteral("font-style:italic;") : QString(),
                                 a & Qt::AlignRight ? QStringLiteral("right")
                                 : a & Qt::AlignHCenter ? QStringLiteral("center")
                                                        : QStringLiteral("left"),
                                 finalText(o).toHtmlEscaped());
            } else if (o.Kind == TPreparedObject::okLine) {
                html += QStringLiteral("<div class=\"o\" style=\"%1;border-top:%2 solid #000\"></div>\n")
                            .arg(box, mm(o.Pen));
            } else {
                // Pictures and barcodes as pictures beside the file.
                const QString name = QStringLiteral("%1_%2.png").arg(info.completeBaseName()).arg(++pictures);
                // A failure here returns before commit, so an older HTML file stays; pictures
                // saved until then remain on the disk.
                if (!objectImage(o).save(info.dir().filePath(name))) {
                    ErrorText = QStringLiteral("Nie można zapisać pliku \"%1\".").arg(info.dir().filePath(name));
                    return false;
                }
                html += QStringLiteral("<img class=\"o\" style=\"%1\" src=\"%2\">\n").arg(box, name.toHtmlEscaped());
            }
        }
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body></html>\n");
    file.write(html.toUtf8());
    if (!file.commit()) {
        ErrorText = QStringLiteral("Nie można zapisać pliku \"%1\".").arg(HtmlFileName);
        return false;
    }
    return true;
}

bool TReport::ExportImage(const QString &ImageFileName, double Dpi) const
{
    ErrorText.clear();
    const QFileInfo info(ImageFileName);
    for (int i = 0; i < PageCount(); ++i) {
        // The first page takes the name as given and the others add their number: raport.jpg,
        // raport_2.jpg, raport_3.jpg.
        const QString name = i == 0 ? ImageFileName
                                    : info.dir().filePath(QStringLiteral("%1_%2.%3")
                                                              .arg(info.completeBaseName())
                                                              .arg(i + 1)
                                                              .arg(info.suffix()));
        // Written as JPEG at quality 90, whatever suffix the name has.
        if (!PageImage(i, Dpi).save(name, "JPG", 90)) {
            ErrorText = QStringLiteral("Nie można zapisać pliku \"%1\".").arg(name);
            return false;
        }
    }
    return true;
}

namespace {

// The prepared report's file: a mark, the version, then the report's name,
// fonts, item names and pages.
constexpr char preparedMark[] = "TARNIK-RAPORT";
// LoadPrepared accepts exactly this number, so it has to change whenever the order or the types of
// the written fields do.
constexpr qint32 preparedVersion = 1;

}   // namespace

bool TReport::SavePrepared(const QString &Path) const
{
    QSaveFile f(Path);
    if (!f.open(QIODevice::WriteOnly)) {
        ErrorText = f.errorString();
        return false;
    }
    QDataStream out(&f);
    // Fixes the byte layout of Qt's own types such as QRectF and QImage, so a program built with
    // another Qt reads the same file. LoadPrepared must set the same version.
    out.setVersion(QDataStream::Qt_6_4);
    // The closing zero byte is written too, 14 bytes in all, and is compared when loading.
    out.writeRawData(preparedMark, int(sizeof(preparedMark)));
    // Each list goes out as its count and then its entries. The fields carry no names, so
    // LoadPrepared must read them in exactly this order; one field moved would shift everything
    // after it.
    out << preparedVersion << ReportName << quint32(m_fonts.size());
    for (const TReportFont &font : m_fonts)
        out << font.Family << font.Size << font.Bold << font.Italic << font.Underline;
    out << quint32(m_names.size());
    for (const QString &name : m_names)
        out << name;
    out << quint32(m_pages.size());
    for (const TPreparedPage &page : m_pages) {
        out << page.Size << qint32(page.Orientation) << qint32(page.PaperBin) << quint32(page.Objects.size());
        for (const TPreparedObject &o : page.Objects) {
            // Page totals are written filled in: the file is one whole report.
            out << quint8(o.Kind) << o.Frame << o.Font << o.Align << o.Name << o.Pen << quint32(o.Fill) << o.Padding
                << o.Rect << finalText(o) << o.Image;
            // An object without bars writes a count of 0, so the objects' layout in the file stays
            // the same for each kind.
            std::vector<QRectF> bars = o.Bars ? *o.Bars : std::vector<QRectF>();
            out << quint32(bars.size());
            for (const QRectF &r : bars)
                out << r;
        }
    }
    // The stream is asked first: after a write error commit is not called and an older file stays
    // in place.
    if (out.status() != QDataStream::Ok || !f.commit()) {
        ErrorText = f.errorString();
        return false;
    }
    return true;
}

// Reads into local lists and hands them over at the very end, so a file that fails halfway leaves
// the present report as it was, apart from ErrorText.
bool TReport::LoadPrepared(const QString &Path)
{
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly)) {
        ErrorText = f.errorString();
        return false;
    }
    QDataStream in(&f);
    in.setVersion(QDataStream::Qt_6_4);
    char mark[sizeof(preparedMark)] = {};
    qint32 version = 0;
    const auto notReport = [this, &Path] {
        ErrorText = QStringLiteral("Plik %1 nie jest zapisanym raportem programu albo jest uszkodzony.").arg(Path);
        return false;
    };
    if (in.readRawData(mark, int(sizeof(mark))) != int(sizeof(mark)) || std::memcmp(mark, preparedMark, sizeof(mark)) != 0)
        return notReport();
    in >> version;
    if (version != preparedVersion) {
        ErrorText = QStringLiteral("Plik %1 zapisała nowsza wersja programu.").arg(Path);
        return false;
    }
    // Counts are checked against what is left of the file, so a damaged
    // count cannot ask for memory the file does not hold.
    const auto count = [&in, &f](quint32 &n) {
        in >> n;
        return in.status() == QDataStream::Ok && n <= quint64(f.size());
    };
    QString name;
    quint32 n = 0;
    in >> name;
    if (!count(n))
        return notReport();
    std::vector<TReportFont> fonts(n);
    for (TReportFont &font : fonts)
        in >> font.Family >> font.Size >> font.Bold >> font.Italic >> font.Underline;
    if (!count(n))
        return notReport();
    std::vector<QString> names(n);
    for (QString &text : names)
        in >> text;
    if (!count(n))
        return notReport();
    std::vector<TPreparedPage> pages(n);
    for (TPreparedPage &page : pages) {
        qint32 orientation = 0, bin = -1;
        quint32 objects = 0;
        in >> page.Size >> orientation >> bin;
        if (!count(objects))
            return notReport();
        // Anything but landscape is taken as portrait, so an unknown number from the file never
        // gets into Orientation.
        page.Orientation = orientation == QPageLayout::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
        page.PaperBin = bin;
        page.Objects.resize(objects);
        for (TPreparedObject &o : page.Objects) {
            quint8 kind = 0;
            quint32 fill = 0, bars = 0;
            in >> kind >> o.Frame >> o.Font >> o.Align >> o.Name >> o.Pen >> fill >> o.Padding >> o.Rect >> o.Text >> o.Image;
            o.Kind = TPreparedObject::TKind(kind);
            // Refuses a kind past the last one and a text whose font index lies outside the list,
            // since drawing and the exports fetch the font by that index. The count of bars stands
            // last in the condition and is read right after the object's other fields.
            if (kind > TPreparedObject::okBarcode || (o.Kind == TPreparedObject::okText && o.Font >= fonts.size()) ||
                !count(bars))
                return notReport();
            o.Fill = fill;
            if (bars > 0) {
                auto rects = std::make_shared<std::vector<QRectF>>(bars);
                for (QRectF &r : *rects)
                    in >> r;
                o.Bars = std::move(rects);
            }
        }
        // A file that ends early is given up at this page, before the next one is read.
        if (in.status() != QDataStream::Ok)
            return notReport();
    }
    if (in.status() != QDataStream::Ok)
        return notReport();
    ReportName = name;
    m_fonts = std::move(fonts);
    m_names = std::move(names);
    m_pages = std::move(pages);
    return true;
}
