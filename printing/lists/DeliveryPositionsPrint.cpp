/*
 * Lays the printout of a delivery's positions out in code, as a report template that the caller
 * then prepares. Build resets the template, registers the two datasets, and reads the header's row
 * once into report variables, which the title and summary items name as expressions. The table
 * cells hold no values: they name a field of the positions, to be read row by row while the report
 * prepares. Items come from one small factory, and bordered cells are pushed as a pair of frame
 * and content. Rectangles are in millimetres from the band's corner.
 */
#include "printing/lists/DeliveryPositionsPrint.h"

#include "printing/lists/DataSetListPrint.h"

namespace {

// Build registers the datasets under these names, and the detail band and its cells refer to the
// positions by the same one; a name changed in a single place would leave the cells without data.
const QString headerSet = QStringLiteral("naglowek");
const QString positionsSet = QStringLiteral("pozycje");

// The horizontal alignment passed in is joined with vertical centring, so callers give the
// horizontal part alone. Wrapping is off because the bands have fixed heights with no room for a
// second line.
TReportItem deliveryItem(TItemKind kind, const QString &name, const QString &text, QRectF rect,
                         Qt::Alignment align = Qt::AlignLeft, int frame = fsNone, double size = 9)
{
    TReportItem i;
    i.Kind = kind;
    i.Name = name;
    i.Text = text;
    i.Rect = rect;
    i.Align = align | Qt::AlignVCenter;
    i.Frame = frame;
    i.Font.Size = size;
    i.WordWrap = false;
    return i;
}

// A cell: its frame, and its content 1 mm inside it.
void addDeliveryCell(TReportBand &band, TReportItem content)
{
    // The frame takes the full rectangle and the borders before both are changed on the content;
    // clearing the content's frame keeps the lines from being drawn twice. A cell at 12 mm, 35
    // wide, gets borders from 12 to 47 and text from 13 to 46.
    TReportItem frame = deliveryItem(TItemKind::Text, content.Name + QStringLiteral("_Frame"), QString(), content.Rect);
    frame.Frame = content.Frame;
    content.Frame = fsNone;
    content.Rect.adjust(1, 0, -1, 0);
    band.Items.push_back(frame);
    band.Items.push_back(content);
}

}   // namespace

// The three-argument arg() replaces all the markers in one pass, so a "%1" inside a document
// number is printed as it stands. "WZ", "12" and "7" give "Dostawa: WZ   Nr 12   (nr mag. 7)".
QString TDeliveryPositionsPrint::DeliveryLine(const QString &KindName, const QString &NrDokFin, const QString &NrDokMag)
{
    return QStringLiteral("Dostawa: %1   Nr %2   (nr mag. %3)").arg(KindName, NrDokFin, NrDokMag);
}

// Header and Positions must not be null, and Header's cursor is moved to its first row.
void TDeliveryPositionsPrint::Build(TReport &Report, IReportData *Header, IReportData *Positions,
                                    const QString &KindName)
{
    // Assigning an empty template drops the bands and items of an earlier layout, so a second
    // Build on the same Report does not add to them. The variables are not cleared, but each one
    // used here is written again.
    TReportTemplate &t = Report.Template;
    t = TReportTemplate();
    t.Name = QStringLiteral("Raport Wysylka");
    // The order is left, top, right, bottom. Upright A4 is 210 mm wide, so 11 and 9 leave 190 mm,
    // the width the items below are laid out to.
    t.Margins = QMarginsF(11, 10, 9, 10);
    Report.ClearDataSets();
    Report.AddDataSet(headerSet, Header);
    Report.AddDataSet(positionsSet, Positions);
    Header->First();
    // A header without the field gives an empty text, so the printout is still built, with a blank
    // in that place.
    auto text = [&](const QString &field) { return Header->HasField(field) ? Header->DisplayText(field) : QString(); };
    Report.Variables[QStringLiteral("LINIA_DOSTAWY")] =
        Variant(DeliveryLine(KindName, text(QStringLiteral("nrdokfin")), text(QStringLiteral("nrdokmag"))));
    Report.Variables[QStringLiteral("PRZYJAL")] = Variant(text(QStringLiteral("UserName")));
    // One table drives both the variables and the title items: "field" is the printed caption,
    // "value" the dataset field and the suffix of the names. "rodzaj" gives the variable N_rodzaj
    // and the items L_rodzaj and V_rodzaj.
    const struct {
        const char *field, *value;
    } headerRows[] = {{"Rodzaj:", "rodzaj"},
                      {"Nr. dokumentu:", "nrdokfin"},
                      {"Symbol kontrahenta:", "kontrsymbol"},
                      {"Data wystawienia:", "datawystaw"}};
    for (const auto &h : headerRows)
        Report.Variables[QStringLiteral("N_") + QString::fromLatin1(h.value)] =
            Variant(text(QString::fromLatin1(h.value)));

    // Every band first: adding one moves the others.
    t.AddBand(TBandKind::Title, QStringLiteral("TitleBand"), 30);
    t.AddBand(TBandKind::PageHeader, QStringLiteral("ColumnsBand"), 13);
    t.AddBand(TBandKind::MasterData, QStringLiteral("DetailBand"), 6);
    t.AddBand(TBandKind::Summary, QStringLiteral("FooterBand"), 14);
    t.AddBand(TBandKind::PageFooter, QStringLiteral("PageFooterBand"), 7);

    TReportBand &title = *t.FindBand(TBandKind::Title);
    // Four rows of 5 mm bring y to 20, so the delivery line stands from 22 to 28 in the 30 mm
    // band. Another header row would push it to 33 and need a higher band.
    double y = 0;
    for (const auto &h : headerRows) {
        title.Items.push_back(deliveryItem(TItemKind::Text, QStringLiteral("L_") + QString::fromLatin1(h.value),
                                           TDataSetListPrint::Literal(QString::fromUtf8(h.field)),
                                           QRectF(0, y, 40, 5)));
        // The expression is just the variable's name, so the document's own text never becomes
        // part of the template and needs no Literal().
        TReportItem v = deliveryItem(TItemKind::Expression, QStringLiteral("V_") + QString::fromLatin1(h.value),
                                     QStringLiteral("N_") + QString::fromLatin1(h.value), QRectF(40, y, 150, 5));
        v.Font.Bold = true;
        title.Items.push_back(v);
        y += 5;
    }
    TReportItem delivery =
        deliveryItem(TItemKind::Expression, QStringLiteral("DeliveryLine"), QStringLiteral("LINIA_DOSTAWY"),
                     QRectF(0, y + 2, 190, 6), Qt::AlignLeft, fsNone, 11);
    delivery.Font.Bold = true;
    title.Items.push_back(delivery);

    // The columns: captions and their numbers on every page.
    const struct {
        // Each left is the previous left plus width (0+12=12, 12+35=47, 47+85=132, 132+25=157) and
        // the last column ends at 190; changing a width means moving the columns after it. An
        // empty field marks the column left blank for writing in.
        const char *caption, *field;
        double left, width;
        Qt::Alignment align;
    } cols[] = {{"Lp.", "lp", 0, 12, Qt::AlignRight},
                {"Symbol", "towrsymb", 12, 35, Qt::AlignLeft},
                {"Nazwa", "towrnazwa", 47, 85, Qt::AlignLeft},
                {"Ilość", "ilosc", 132, 25, Qt::AlignRight},
                {"Ilość stwierdz.", "", 157, 33, Qt::AlignLeft}};
    TReportBand &columns = *t.FindBand(TBandKind::PageHeader);
    TReportBand &detail = *t.FindBand(TBandKind::MasterData);
    detail.DataSet = positionsSet;
    int number = 1;
    for (const auto &c : cols) {
        const bool centred = QByteArray(c.field) == "ilosc" || !*c.field;
        TReportItem cap =
            deliveryItem(TItemKind::Text, QStringLiteral("C_%1").arg(number),
                         TDataSetListPrint::Literal(QString::fromUtf8(c.caption)), QRectF(c.left, 1, c.width, 6),
                         centred ? Qt::AlignHCenter : Qt::AlignLeft, fsLeft | fsTop | fsRight | fsBottom);
        cap.Font.Bold = true;
        addDeliveryCell(columns, cap);
        // The number cell starts at 7 mm, where the caption ends, and has no top line because the
        // caption's bottom line already serves as one.
        addDeliveryCell(columns,
                        deliveryItem(TItemKind::Text, QStringLiteral("N_%1").arg(number), QString::number(number),
                                     QRectF(c.left, 7, c.width, 5), Qt::AlignHCenter, fsLeft | fsRight | fsBottom, 7));
        if (*c.field) {
            TReportItem cell =
                deliveryItem(TItemKind::Field, QStringLiteral("F_%1").arg(QString::fromLatin1(c.field)), QString(),
                             QRectF(c.left, 0, c.width, 6), c.align, fsLeft | fsRight | fsBottom);
            cell.Field = QString::fromLatin1(c.field);
            cell.DataSet = positionsSet;
            // Thousands are grouped and up to three decimals shown; the sum in the summary uses
            // the same format so that both read alike.
            if (cell.Field == QStringLiteral("ilosc"))
                cell.DisplayFormat = QStringLiteral("#,##0.###");
            addDeliveryCell(detail, cell);
        } else {
            addDeliveryCell(detail,
                            deliveryItem(TItemKind::Text, QStringLiteral("F_found"), QString(),
                                         QRectF(c.left, 0, c.width, 6), Qt::AlignLeft, fsLeft | fsRight | fsBottom));
        }
        ++number;
    }

    // The count, the sum and who took the delivery.
    TReportBand &footer = *t.FindBand(TBandKind::Summary);
    footer.Items.push_back(deliveryItem(TItemKind::Text, QStringLiteral("L_count"), QStringLiteral("Liczba pozycji :"),
                                        QRectF(0, 1, 35, 6), Qt::AlignLeft, fsTop));
    footer.Items.push_back(deliveryItem(TItemKind::Expression, QStringLiteral("V_count"), QStringLiteral("COUNT()"),
                                        QRectF(35, 1, 97, 6), Qt::AlignLeft, fsTop));
    // Left 132 and width 25 repeat the quantity column's, which puts the sum right under it; they
    // must change together.
    TReportItem sum = deliveryItem(TItemKind::Expression, QStringLiteral("V_sum"), QStringLiteral("SUM(ilosc)"),
                                   QRectF(132, 1, 25, 6), Qt::AlignRight, fsTop | fsLeft | fsRight | fsBottom);
    sum.DisplayFormat = QStringLiteral("#,##0.###");
    sum.Font.Bold = true;
    addDeliveryCell(footer, sum);
    footer.Items.push_back(deliveryItem(TItemKind::Text, QStringLiteral("L_taken"), QStringLiteral("Dostawę przyjął:"),
                                        QRectF(0, 8, 35, 6)));
    footer.Items.push_back(deliveryItem(TItemKind::Expression, QStringLiteral("V_taken"), QStringLiteral("PRZYJAL"),
                                        QRectF(35, 8, 155, 6)));

    // The list print's footer with the time of printing.
    TReportBand &page = *t.FindBand(TBandKind::PageFooter);
    // The stamp's time is taken now, when the layout is built, not when the pages go to the
    // printer.
    page.Items.push_back(deliveryItem(TItemKind::Text, QStringLiteral("Stamp"),
                                      TDataSetListPrint::Literal(TDataSetListPrint::PrintStampText(true)),
                                      QRectF(1.5, 1, 150, 5), Qt::AlignLeft, fsNone, 5));
    page.Items.push_back(deliveryItem(TItemKind::Expression, QStringLiteral("PageNumber"),
                                      QStringLiteral("'  Strona ' + Page# + '      '"), QRectF(166, 0.7, 24, 5.3),
                                      Qt::AlignRight, fsLeft, 7));
    page.Items.push_back(deliveryItem(TItemKind::Text, QStringLiteral("PageFrame"), QString(), QRectF(0, 0.7, 190, 5.6),
                                      Qt::AlignLeft, fsLeft | fsTop | fsRight | fsBottom, 5));
    Report.ReportName = QStringLiteral("Raport Wysylka");
}
