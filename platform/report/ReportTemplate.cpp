/*
 * Turns report templates into XML and back, and answers questions about their page and bands.
 * Loading walks the report element, then its script and bands, then each band's items, and stops
 * with an exception at the first thing it cannot accept. Saving writes the same names from the
 * same tables, and leaves out many values that equal the defaults the reader fills in. Both
 * directions check the texts for characters XML cannot carry, so a template that loads can have
 * its texts written again. The lookups return pointers into the template's own vectors, which stay
 * valid only until those vectors change.
 */
#include "report/ReportTemplate.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <array>

namespace {

struct TKindName {
    TBandKind kind;
    const char *name;
};
// Read in both directions: LoadFromXml looks up the kind by its name, BandKindName the name by its
// kind. The names are in lower case because the loader lowers the attribute before comparing. A
// new band kind needs a row here, or it is written with an empty kind that the loader refuses.
constexpr std::array<TKindName, 7> bandNames{{
    {TBandKind::Title, "title"},
    {TBandKind::PageHeader, "pageheader"},
    {TBandKind::GroupHeader, "groupheader"},
    {TBandKind::MasterData, "data"},
    {TBandKind::GroupFooter, "groupfooter"},
    {TBandKind::Summary, "summary"},
    {TBandKind::PageFooter, "pagefooter"},
}};

struct TItemName {
    TItemKind kind;
    const char *name;
};
// These names are the XML element names of the items, matched with their exact case, unlike the
// band kinds.
constexpr std::array<TItemName, 6> itemNames{{
    {TItemKind::Text, "text"},
    {TItemKind::Field, "field"},
    {TItemKind::Expression, "expression"},
    {TItemKind::Picture, "picture"},
    {TItemKind::Line, "line"},
    {TItemKind::Barcode, "barcode"},
}};

// The papers a file can name. The loader refuses a name outside this table, and ToXml writes no
// paper attribute for a size outside it.
const std::pair<QPageSize::PageSizeId, const char *> paperNames[] = {
    {QPageSize::A4, "A4"}, {QPageSize::A5, "A5"}, {QPageSize::A3, "A3"},
    {QPageSize::Letter, "Letter"}, {QPageSize::Legal, "Legal"}, {QPageSize::B5, "B5"},
};

// Never returns, so callers may go on to use what they have just tested, such as a table iterator,
// without an else branch. The line given is where the reader stands at the time of the call, which
// for a check made after an element's text was read is the end of that element.
[[noreturn]] void fail(const QXmlStreamReader &xml, const QString &source, const QString &reason)
{
    throw ERepTemplateError(QStringLiteral("Błąd w szablonie wydruku %1 (wiersz %2): %3")
                                .arg(source.isEmpty() ? QStringLiteral("(bez nazwy)") : source)
                                .arg(xml.lineNumber())
                                .arg(reason));
}

// A missing or blank attribute gives def; text that is not a number raises the error instead of
// falling back to it. A decimal comma is taken as a point, so "12,5" reads as 12.5, while
// "1,234.5" becomes "1.234.5" and is refused.
double number(const QXmlStreamReader &xml, const QString &source, const QXmlStreamAttributes &a, const char *name,
              double def)
{
    const QString text = a.value(QLatin1String(name)).toString().trimmed();
    if (text.isEmpty())
        return def;
    bool ok = false;
    const double v = QString(text).replace(u',', u'.').toDouble(&ok);
    if (!ok)
        fail(xml, source, QStringLiteral("atrybut %1=\"%2\" nie jest liczbą").arg(QLatin1String(name), text));
    return v;
}

// Only a missing or blank attribute gives def. Any text other than 1, true or tak counts as false,
// even where def is true.
bool flag(const QXmlStreamAttributes &a, const char *name, bool def)
{
    const QString text = a.value(QLatin1String(name)).toString().trimmed().toLower();
    if (text.isEmpty())
        return def;
    return text == u"1" || text == u"true" || text == u"tak";
}

// Unknown or missing words fall back to left and top without an error. The result holds exactly
// one horizontal and one vertical flag, which alignName and valignName turn back into words.
Qt::Alignment readAlign(const QString &h, const QString &v)
{
    Qt::Alignment a;
    const QString hh = h.toLower();
    a |= hh == u"center" ? Qt::AlignHCenter : hh == u"right" ? Qt::AlignRight : hh == u"justify" ? Qt::AlignJustify
                                                                                                   : Qt::AlignLeft;
    const QString vv = v.toLower();
    a |= vv == u"center" ? Qt::AlignVCenter : vv == u"bottom" ? Qt::AlignBottom : Qt::AlignTop;
    return a;
}

QString alignName(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    if (a & Qt::AlignJustify)
        return QStringLiteral("justify");
    return QStringLiteral("left");
}

QString valignName(Qt::Alignment a)
{
    if (a & Qt::AlignVCenter)
        return QStringLiteral("center");
    if (a & Qt::AlignBottom)
        return QStringLiteral("bottom");
    return QStringLiteral("top");
}

// Combines the sides as bits: "left, bottom" gives 1 | 8 = 9, and "all" gives 1 + 2 + 4 + 8 = 15.
// Unknown words add nothing and raise no error.
int readFrame(const QString &text)
{
    int f = fsNone;
    for (const QString &part : text.toLower().split(u',', Qt::SkipEmptyParts)) {
        const QString p = part.trimmed();
        f |= p == u"left" ? fsLeft : p == u"top" ? fsTop : p == u"right" ? fsRight : p == u"bottom" ? fsBottom
            : p == u"all"                                                                               ? 15
                                                                                                        : 0;
    }
    return f;
}

// The reverse of readFrame, with the sides in a fixed order: 9 gives "left,bottom". All four sides
// are written out by name, not as "all", and read back as the same 15.
QString frameName(int f)
{
    QStringList parts;
    if (f & fsLeft)
        parts << QStringLiteral("left");
    if (f & fsTop)
        parts << QStringLiteral("top");
    if (f & fsRight)
        parts << QStringLiteral("right");
    if (f & fsBottom)
        parts << QStringLiteral("bottom");
    return parts.join(u',');
}

// Ten significant digits with a decimal point whatever the system's locale: 0.2 is written as
// "0.2", and a third as 0.3333333333.
QString num(double v) { return QString::number(v, 'g', 10); }

// Whether an XML file can hold Text: no control character but tab and line
// breaks, no surrogate without its pair, no U+FFFE or U+FFFF.
bool xmlHolds(const QString &Text)
{
    for (qsizetype i = 0; i < Text.size(); ++i) {
        // A low surrogate met here has no partner, since the step below jumps over the second half
        // of each proper pair. The pair D83D DE00 passes as one character; DE00 alone is refused.
        const char16_t c = Text[i].unicode();
        if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF
            || QChar::isLowSurrogate(c))
            return false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= Text.size() || !QChar::isLowSurrogate(Text[i + 1].unicode()))
                return false;
            ++i;
        }
    }
    return true;
}

// Where the template holds a text an XML file cannot ("obiekt „X”"); empty
// when it holds none.
QString textXmlCannotHold(const TReportTemplate &T)
{
    if (!xmlHolds(T.Name) || !xmlHolds(T.Script))
        return QStringLiteral("nazwa albo skrypt szablonu");
    // Stops at the first bad text and names its place. Only free texts need the check: kinds,
    // alignments and frame sides are written from fixed words, and numbers through num.
    for (const TReportBand &b : T.Bands) {
        if (!xmlHolds(b.Name) || !xmlHolds(b.DataSet) || !xmlHolds(b.Condition))
            return QStringLiteral("pasmo „%1”").arg(b.Name);
        for (const TReportItem &i : b.Items)
            for (const QString *text : {&i.Name, &i.DataSet, &i.Field, &i.DisplayFormat, &i.Font.Family, &i.Symbology,
                                        &i.Text})
                if (!xmlHolds(*text))
                    return QStringLiteral("obiekt „%1” pasma „%2”").arg(i.Name, b.Name);
    }
    return QString();
}

// Reads one item, with the reader on its start element, and leaves the reader on the item's end
// element, so the caller's loop can go on to the next one. Missing attributes mostly keep the
// defaults of TReportItem.
TReportItem readItem(QXmlStreamReader &xml, const QString &source, TItemKind kind)
{
    // Copied before the element's text is read, because the reader then moves on and no longer
    // holds these attributes.
    const QXmlStreamAttributes a = xml.attributes();
    TReportItem item;
    item.Kind = kind;
    item.Name = a.value(QLatin1String("name")).toString();
    item.Rect = QRectF(number(xml, source, a, "left", 0), number(xml, source, a, "top", 0),
                       number(xml, source, a, "width", 0), number(xml, source, a, "height", 0));
    item.DataSet = a.value(QLatin1String("dataset")).toString();
    item.Field = a.value(QLatin1String("field")).toString();
    item.DisplayFormat = a.value(QLatin1String("format")).toString();
    // Tests for the attribute itself, so that a missing one keeps the default family.
    if (a.hasAttribute(QLatin1String("font")))
        item.Font.Family = a.value(QLatin1String("font")).toString();
    item.Font.Size = number(xml, source, a, "size", item.Font.Size);
    item.Font.Bold = flag(a, "bold", false);
    item.Font.Italic = flag(a, "italic", false);
    item.Font.Underline = flag(a, "underline", false);
    item.Align = readAlign(a.value(QLatin1String("align")).toString(), a.value(QLatin1String("valign")).toString());
    item.WordWrap = flag(a, "wordwrap", true);
    item.Html = a.value(QLatin1String("format")).compare(QLatin1String("html"), Qt::CaseInsensitive) == 0;
    item.Frame = readFrame(a.value(QLatin1String("frame")).toString());
    item.FrameWidth = number(xml, source, a, "pen", item.FrameWidth);
    // Lower case here lets the check of the barcode types below compare directly: "EAN13" passes
    // as "ean13".
    if (a.hasAttribute(QLatin1String("type")))
        item.Symbology = a.value(QLatin1String("type")).toString().toLower();
    item.KeepAspect = flag(a, "keepaspect", true);
    item.Padding = number(xml, source, a, "padding", 0);
    if (a.hasAttribute(QLatin1String("fill")))
        item.Fill = QColor(a.value(QLatin1String("fill")).toString());
    if (kind == TItemKind::Picture)
        item.Text = a.value(QLatin1String("file")).toString();
    // A child element inside an item is an error, so the markup of an HTML text has to be escaped
    // or put in a CDATA section. The call also moves the reader to the item's end element.
    const QString text = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (xml.hasError())
        fail(xml, source, xml.errorString());
    // A field item may name its field in the attribute or as its text: with no field attribute,
    // the text "Amount" becomes the field name. The attribute wins when both are present. A
    // picture's own element text is dropped, as its file name came from the attribute.
    if (kind == TItemKind::Field && item.Field.isEmpty())
        item.Field = text.trimmed();
    else if (kind != TItemKind::Picture)
        item.Text = text;
    // Checked only now, after both places for the name have been tried.
    if (kind == TItemKind::Field && item.Field.isEmpty())
        fail(xml, source, QStringLiteral("pole \"%1\" nie ma nazwy pola danych").arg(item.Name));
    if (kind == TItemKind::Barcode && item.Symbology != u"code128" && item.Symbology != u"ean13"
        && item.Symbology != u"qr")
        fail(xml, source, QStringLiteral("nieznany rodzaj kodu kreskowego \"%1\"").arg(item.Symbology));
    return item;
}

}   // namespace

QString BandKindName(TBandKind Kind)
{
    for (const auto &n : bandNames)
        if (n.kind == Kind)
            return QLatin1String(n.name);
    return QString();
}

QString ItemKindName(TItemKind Kind)
{
    for (const auto &n : itemNames)
        if (n.kind == Kind)
            return QLatin1String(n.name);
    return QString();
}

// Ignores case, and the first match wins: the loader does not check that names are unique. The
// pointer goes into Items and is lost when that vector grows.
TReportItem *TReportBand::FindItem(const QString &ItemName)
{
    for (TReportItem &i : Items)
        if (i.Name.compare(ItemName, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

TReportTemplate TReportTemplate::LoadFromFile(const QString &FileName)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        throw ERepTemplateError(
            QStringLiteral("Nie można odczytać szablonu wydruku %1: %2").arg(FileName, f.errorString()));
    return LoadFromXml(f.readAll(), FileName);
}

// Parses and checks in one pass, raising the error at the first fault, so a caller never gets a
// half-read template. Source is used only in messages. Bands and items keep the order of the file.
TReportTemplate TReportTemplate::LoadFromXml(const QByteArray &Xml, const QString &Source)
{
    QXmlStreamReader xml(Xml);
    TReportTemplate t;
    // Empty input ends here too, as it has no start element.
    if (!xml.readNextStartElement() || xml.name() != u"report")
        fail(xml, Source, QStringLiteral("plik nie jest szablonem wydruku (brak elementu <report>)"));
    const QXmlStreamAttributes ra = xml.attributes();
    t.Name = ra.value(QLatin1String("name")).toString();
    if (const QString paper = ra.value(QLatin1String("paper")).toString(); !paper.isEmpty()) {
        auto it = std::find_if(std::begin(paperNames), std::end(paperNames),
                               [&](const auto &p) { return paper.compare(QLatin1String(p.second), Qt::CaseInsensitive) == 0; });
        if (it == std::end(paperNames))
            fail(xml, Source, QStringLiteral("nieznany format papieru \"%1\"").arg(paper));
        t.PaperSize = it->first;
    }
    const QString orientation = ra.value(QLatin1String("orientation")).toString().toLower();
    if (orientation == u"landscape")
        t.Orientation = QPageLayout::Landscape;
    else if (!orientation.isEmpty() && orientation != u"portrait")
        fail(xml, Source, QStringLiteral("nieznana orientacja strony \"%1\"").arg(orientation));
    if (const QString m = ra.value(QLatin1String("margins")).toString(); !m.isEmpty()) {
        const QStringList parts = m.split(u' ', Qt::SkipEmptyParts);
        // Four numbers parted by spaces, in the order left, top, right, bottom: "10 15 10 20"
        // gives a top margin of 15 and a bottom one of 20. The loop stops at the first part that
        // is not a number.
        std::array<double, 4> v{};
        bool ok = parts.size() == 4;
        for (int i = 0; ok && i < 4; ++i)
            v[size_t(i)] = parts[i].toDouble(&ok);
        if (!ok)
            fail(xml, Source, QStringLiteral("marginesy \"%1\" to nie cztery liczby").arg(m));
        t.Margins = QMarginsF(v[0], v[1], v[2], v[3]);
    }
    t.DoublePass = flag(ra, "doublepass", true);

    // Each turn must leave the reader at the end of the child it read: readElementText does so for
    // the script, and the inner loop for a band. Otherwise the next call would step into the wrong
    // level.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"script") {
            t.Script = xml.readElementText();
            continue;
        }
        if (xml.name() != u"band")
            fail(xml, Source, QStringLiteral("nieoczekiwany element <%1>").arg(xml.name()));
        const QXmlStreamAttributes a = xml.attributes();
        const QString kind = a.value(QLatin1String("kind")).toString().toLower();
        auto k = std::find_if(bandNames.begin(), bandNames.end(), [&](const auto &n) { return kind == QLatin1String(n.name); });
        // A band without a kind attribute is refused here as well, since an empty name matches no
        // row.
        if (k == bandNames.end())
            fail(xml, Source, QStringLiteral("nieznany rodzaj pasma \"%1\"").arg(kind));
        TReportBand band;
        band.Kind = k->kind;
        band.Name = a.value(QLatin1String("name")).toString();
        band.Height = number(xml, Source, a, "height", band.Height);
        band.DataSet = a.value(QLatin1String("dataset")).toString();
        band.Condition = a.value(QLatin1String("condition")).toString();
        band.StartNewPage = flag(a, "newpage", false);
        // Unlike the kind, an unknown word here is not an error and means no stretching.
        const QString stretch = a.value(QLatin1String("stretch")).toString().toLower();
        band.Stretch = stretch == u"cell" ? TBandStretch::Cell
                       : stretch == u"row" ? TBandStretch::Row
                                           : TBandStretch::None;
        // Without a condition nothing would tell where a new group starts.
        if (band.Kind == TBandKind::GroupHeader && band.Condition.trimmed().isEmpty())
            fail(xml, Source, QStringLiteral("nagłówek grupy \"%1\" nie ma warunku").arg(band.Name));
        while (xml.readNextStartElement()) {
            auto ik = std::find_if(itemNames.begin(), itemNames.end(),
                                   [&](const auto &n) { return xml.name() == QLatin1String(n.name); });
            if (ik == itemNames.end())
                fail(xml, Source, QStringLiteral("nieznany obiekt <%1>").arg(xml.name()));
            band.Items.push_back(readItem(xml, Source, ik->kind));
        }
        t.Bands.push_back(std::move(band));
    }
    // The loops above end in the same way at the closing tag and at broken XML, so only this check
    // tells a complete file from a cut-off one.
    if (xml.hasError())
        fail(xml, Source, xml.errorString());
    const auto groupHeaders = std::count_if(t.Bands.begin(), t.Bands.end(),
                                            [](const TReportBand &b) { return b.Kind == TBandKind::GroupHeader; });
    const auto groupFooters = std::count_if(t.Bands.begin(), t.Bands.end(),
                                            [](const TReportBand &b) { return b.Kind == TBandKind::GroupFooter; });
    // A group header may go without a footer, but not the reverse. Only the numbers are compared,
    // not the order of the bands.
    if (groupFooters > groupHeaders)
        fail(xml, Source, QStringLiteral("więcej stopek grup niż nagłówków grup"));
    // What is read must be written again: a decoding that leaves half a
    // surrogate pair or a control character is refused here.
    if (const QString where = textXmlCannotHold(t); !where.isEmpty())
        fail(xml, Source, QStringLiteral("%1 zawiera znaki, których plik XML nie przechowa").arg(where));
    return t;
}

QByteArray TReportTemplate::ToXml() const
{
    // Checked before anything is written, so the caller gets either the whole document or the
    // exception.
    if (const QString where = textXmlCannotHold(*this); !where.isEmpty())
        throw ERepTemplateError(QStringLiteral("Nie można zapisać szablonu wydruku \"%1\": %2 zawiera znaki, których "
                                               "plik XML nie przechowa (znaki sterujące albo niesparowane "
                                               "połówki znaków UTF-16).").arg(Name, where));
    QByteArray out;
    QXmlStreamWriter xml(&out);
    // The line breaks and indents this puts between elements do no harm on loading, as
    // readNextStartElement skips them.
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("report"));
    xml.writeAttribute(QStringLiteral("name"), Name);
    for (const auto &p : paperNames)
        if (p.first == PaperSize)
            xml.writeAttribute(QStringLiteral("paper"), QLatin1String(p.second));
    xml.writeAttribute(QStringLiteral("orientation"),
                       Orientation == QPageLayout::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    // The same order and spacing that LoadFromXml splits on.
    xml.writeAttribute(QStringLiteral("margins"), QStringLiteral("%1 %2 %3 %4")
                                                      .arg(num(Margins.left()), num(Margins.top()),
                                                           num(Margins.right()), num(Margins.bottom())));
    xml.writeAttribute(QStringLiteral("doublepass"), DoublePass ? QStringLiteral("1") : QStringLiteral("0"));
    if (!Script.isEmpty())
        xml.writeTextElement(QStringLiteral("script"), Script);
    for (const TReportBand &b : Bands) {
        xml.writeStartElement(QStringLiteral("band"));
        xml.writeAttribute(QStringLiteral("kind"), BandKindName(b.Kind));
        xml.writeAttribute(QStringLiteral("name"), b.Name);
        xml.writeAttribute(QStringLiteral("height"), num(b.Height));
        // Empty texts and false flags are left out, as the loader gives the same values for
        // missing attributes.
        if (!b.DataSet.isEmpty())
            xml.writeAttribute(QStringLiteral("dataset"), b.DataSet);
        if (!b.Condition.isEmpty())
            xml.writeAttribute(QStringLiteral("condition"), b.Condition);
        if (b.StartNewPage)
            xml.writeAttribute(QStringLiteral("newpage"), QStringLiteral("1"));
        if (b.Stretch != TBandStretch::None)
            xml.writeAttribute(QStringLiteral("stretch"),
                               b.Stretch == TBandStretch::Cell ? QStringLiteral("cell") : QStringLiteral("row"));
        for (const TReportItem &i : b.Items) {
            xml.writeStartElement(ItemKindName(i.Kind));
            xml.writeAttribute(QStringLiteral("name"), i.Name);
            xml.writeAttribute(QStringLiteral("left"), num(i.Rect.left()));
            xml.writeAttribute(QStringLiteral("top"), num(i.Rect.top()));
            xml.writeAttribute(QStringLiteral("width"), num(i.Rect.width()));
            xml.writeAttribute(QStringLiteral("height"), num(i.Rect.height()));
            if (!i.DataSet.isEmpty())
                xml.writeAttribute(QStringLiteral("dataset"), i.DataSet);
            if (!i.Field.isEmpty())
                xml.writeAttribute(QStringLiteral("field"), i.Field);
            if (!i.DisplayFormat.isEmpty())
                xml.writeAttribute(QStringLiteral("format"), i.DisplayFormat);
            xml.writeAttribute(QStringLiteral("font"), i.Font.Family);
            xml.writeAttribute(QStringLiteral("size"), num(i.Font.Size));
            if (i.Font.Bold)
                xml.writeAttribute(QStringLiteral("bold"), QStringLiteral("1"));
            if (i.Font.Italic)
                xml.writeAttribute(QStringLiteral("italic"), QStringLiteral("1"));
            if (i.Font.Underline)
                xml.writeAttribute(QStringLiteral("underline"), QStringLiteral("1"));
            xml.writeAttribute(QStringLiteral("align"), alignName(i.Align));
            xml.writeAttribute(QStringLiteral("valign"), valignName(i.Align));
            // Written only when off, because a missing wordwrap reads as true; bold, italic and
            // underline work the other way round.
            if (!i.WordWrap)
                xml.writeAttribute(QStringLiteral("wordwrap"), QStringLiteral("0"));
            if (i.Html)
                xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
            if (i.Frame != fsNone)
                xml.writeAttribute(QStringLiteral("frame"), frameName(i.Frame));
            xml.writeAttribute(QStringLiteral("pen"), num(i.FrameWidth));
            if (i.Padding > 0)
                xml.writeAttribute(QStringLiteral("padding"), num(i.Padding));
            // An invalid colour stands for no background, which the loader restores from the
            // missing attribute.
            if (i.Fill.isValid())
                xml.writeAttribute(QStringLiteral("fill"), i.Fill.name());
            if (i.Kind == TItemKind::Barcode)
                xml.writeAttribute(QStringLiteral("type"), i.Symbology);
            // Mirrors readItem: a picture's Text goes into the file attribute, and a field item
            // writes no text because its name is already in the field attribute. The other kinds
            // write Text as the element's content, where the writer escapes characters such as <
            // and &.
            if (i.Kind == TItemKind::Picture) {
                if (!i.Text.isEmpty())
                    xml.writeAttribute(QStringLiteral("file"), i.Text);
                if (!i.KeepAspect)
                    xml.writeAttribute(QStringLiteral("keepaspect"), QStringLiteral("0"));
            } else if (i.Kind != TItemKind::Field && !i.Text.isEmpty()) {
                xml.writeCharacters(i.Text);
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

// QSaveFile writes to a temporary file and replaces the target only in commit(). If a step fails
// or ToXml throws, the existing template stays as it was.
void TReportTemplate::SaveToFile(const QString &FileName) const
{
    QSaveFile f(FileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(ToXml()) < 0 || !f.commit())
        throw ERepTemplateError(
            QStringLiteral("Nie można zapisać szablonu wydruku %1: %2").arg(FileName, f.errorString()));
}

// The paper size is held upright and turned only here: A4 is 210 x 297 mm, and 297 x 210 in
// landscape. A custom size counts only when both its sides are above zero.
QSizeF TReportTemplate::PageSizeMM() const
{
    const QSizeF s = PaperSize == QPageSize::Custom && !CustomPaperMM.isEmpty()
        ? CustomPaperMM
        : QPageSize(PaperSize).size(QPageSize::Millimeter);
    return Orientation == QPageLayout::Landscape ? s.transposed() : s;
}

// The margins belong to the page as turned: A4 with margins of 10 leaves 190 mm upright and 277 mm
// in landscape.
double TReportTemplate::UsableWidth() const { return PageSizeMM().width() - Margins.left() - Margins.right(); }

// Names are compared without regard to case. The pointer is lost when a band is added or removed.
TReportBand *TReportTemplate::FindBand(const QString &BandName)
{
    for (TReportBand &b : Bands)
        if (b.Name.compare(BandName, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

TReportBand *TReportTemplate::FindBand(TBandKind Kind)
{
    for (TReportBand &b : Bands)
        if (b.Kind == Kind)
            return &b;
    return nullptr;
}

const TReportBand *TReportTemplate::FindBand(TBandKind Kind) const
{
    for (const TReportBand &b : Bands)
        if (b.Kind == Kind)
            return &b;
    return nullptr;
}

// Searches band by band, so a name used in two bands finds the item of the earlier one. Band may
// be null; when nothing is found, the caller's pointer is left unchanged.
TReportItem *TReportTemplate::FindItem(const QString &ItemName, TReportBand **Band)
{
    for (TReportBand &b : Bands)
        if (TReportItem *i = b.FindItem(ItemName)) {
            if (Band)
                *Band = &b;
            return i;
        }
    return nullptr;
}

// Inserts before the first band of a later kind, which relies on the order of the TBandKind
// values. With Title, MasterData and PageFooter present, a Summary goes in before PageFooter, and
// a second MasterData right after the first. The insertion can move the other bands, so take the
// returned reference afresh and do not keep older band pointers across a call.
TReportBand &TReportTemplate::AddBand(TBandKind Kind, const QString &BandName, double Height)
{
    auto at = std::find_if(Bands.begin(), Bands.end(), [Kind](const TReportBand &b) { return int(b.Kind) > int(Kind); });
    TReportBand band;
    band.Kind = Kind;
    band.Name = BandName;
    band.Height = Height;
    return *Bands.insert(at, std::move(band));
}
