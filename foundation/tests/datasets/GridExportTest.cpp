// Grid exports: what each kind writes, read back; the spreadsheet through
// the zip reader and its XML parts (cells, their types and the widths).

#include "datasets/GridExport.h"

#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <unzip.h>

#include <gtest/gtest.h>

namespace {

// Returns the unpacked bytes of one part, or an empty array when the archive or the part cannot be
// opened. The XML reader then finds no elements, so a missing part shows up as failed expectations
// rather than a crash.
QByteArray ZipPart(const QString &zipName, const char *part)
{
    unzFile zip = unzOpen64(QFile::encodeName(zipName).constData());
    if (!zip)
        return {};
    QByteArray data;
    if (unzLocateFile(zip, part, 0) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buffer[65536];
        int n;
        // The call returns the number of bytes read, zero at the end and a negative value on an
        // error, so the loop stops in both of the last two cases.
        while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
            data.append(buffer, n);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return data;
}

struct Cell {
    QString type;     // the cell's t attribute ("" a number)
    QString value;    // the value or the inline text
    int style = 0;
};

// The cells of the first sheet by reference ("B2"), and the widths of its columns.
struct Sheet {
    QMap<QString, Cell> cells;
    QMap<int, double> widths;
    QStringList numberFormats;   // by style index: the format code ("" General)

    // Parses the file in two passes: the sheet gives cells and column widths, then the stylesheet
    // gives the format codes that the cells' style numbers point to.
    explicit Sheet(const QString &file)
    {
        QXmlStreamReader xml(ZipPart(file, "xl/worksheets/sheet1.xml"));
        // Values are nested inside their cell element, so the reference of the last cell opened is
        // kept to know where the text belongs.
        QString ref;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("col")) {
                // A col element can cover a range of columns; its width is recorded under the
                // first of them only.
                const int min = xml.attributes().value(QLatin1String("min")).toInt();
                widths[min] = xml.attributes().value(QLatin1String("width")).toDouble();
            } else if (xml.name() == QLatin1String("c")) {
                ref = xml.attributes().value(QLatin1String("r")).toString();
                cells[ref].type = xml.attributes().value(QLatin1String("t")).toString();
                cells[ref].style = xml.attributes().value(QLatin1String("s")).toInt();
            } else if (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t")) {
                // Numbers and booleans keep their content in v, inline strings in t, and both end
                // up in the same member.
                cells[ref].value = xml.readElementText();
            }
        }
        QXmlStreamReader styles(ZipPart(file, "xl/styles.xml"));
        QMap<int, QString> codes;
        // xf elements also occur in cellStyleXfs, but a cell's style number counts only those in
        // cellXfs. Without this flag the indexes would be shifted.
        bool inXfs = false;
        while (!styles.atEnd()) {
            styles.readNext();
            if (styles.isStartElement() && styles.name() == QLatin1String("numFmt"))
                codes[styles.attributes().value(QLatin1String("numFmtId")).toInt()] =
                    styles.attributes().value(QLatin1String("formatCode")).toString();
            if (styles.isStartElement() && styles.name() == QLatin1String("cellXfs"))
                inXfs = true;
            if (styles.isEndElement() && styles.name() == QLatin1String("cellXfs"))
                inXfs = false;
            if (inXfs && styles.isStartElement() && styles.name() == QLatin1String("xf"))
                numberFormats << codes.value(styles.attributes().value(QLatin1String("numFmtId")).toInt());
        }
    }
    // A cell that is not in the sheet gives style 0 here, so this alone does not prove that the
    // cell exists.
    QString format(const QString &ref) const { return numberFormats.value(cells.value(ref).style); }
};

// Two records for all the exports: the first holds quotes and a semicolon for the text format, the
// second markup characters and an empty price and date. One column is hidden and must not appear
// in any output.
struct Goods {
    TClientDataSet ds;
    Goods()
    {
        ds.FieldDefs().Add(QStringLiteral("idn"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("nazwa"), ftString, 40);
        ds.FieldDefs().Add(QStringLiteral("cena"), ftFloat);
        ds.FieldDefs().Add(QStringLiteral("data"), ftDate);
        ds.FieldDefs().Add(QStringLiteral("aktywny"), ftBoolean);
        ds.FieldDefs().Add(QStringLiteral("ukryte"), ftString, 10);
        ds.CreateDataSet();
        ds.FieldByName(QStringLiteral("nazwa"))->SetDisplayLabel(QStringLiteral("Nazwa towaru"));
        ds.FieldByName(QStringLiteral("nazwa"))->SetDisplayWidth(25);
        ds.FieldByName(QStringLiteral("cena"))->SetDisplayLabel(QStringLiteral("Cena"));
        static_cast<TFloatField *>(ds.FieldByName(QStringLiteral("cena")))->SetDisplayFormat(QStringLiteral("#,##0.00"));
        ds.FieldByName(QStringLiteral("ukryte"))->SetVisible(false);
        ds.AppendRecord({1, QStringLiteral("Śruba \"M8\"; ocynk"), 2.5, Variant::FromDateTime(EncodeDate(2026, 3, 1)),
                         true, QStringLiteral("x")});
        ds.AppendRecord({2, QStringLiteral("Żółta <farba> & lakier"), Variant(), Variant(), false, QStringLiteral("y")});
        ds.First();
        // Leaves the cursor on the second record, neither where an export starts by itself nor
        // past the end, so a test can tell whether it was put back.
        ds.Next();
    }
};

} // namespace

TEST(GridExport, SpreadsheetKeepsCellsTypesAndWidths)
{
    Goods g;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("towary.xlsx"));
    // The result counts the data records, not the caption row.
    EXPECT_EQ(ExportGridToFile(gekExcel, file, &g.ds, GridExportColumnsOf(&g.ds)), 2);
    EXPECT_EQ(g.ds.RecNo(), 2);   // the cursor stays
    const Sheet s(file);
    // Captions, bold; the hidden column is not there.
    EXPECT_EQ(s.cells.value("A1").value, QStringLiteral("idn"));
    EXPECT_EQ(s.cells.value("B1").value, QStringLiteral("Nazwa towaru"));
    EXPECT_FALSE(s.cells.contains("F1"));
    // Typed cells.
    EXPECT_EQ(s.cells.value("A2").type, QString());
    EXPECT_EQ(s.cells.value("A2").value, QStringLiteral("1"));
    EXPECT_EQ(s.cells.value("B2").type, QStringLiteral("inlineStr"));
    EXPECT_EQ(s.cells.value("B2").value, QStringLiteral("Śruba \"M8\"; ocynk"));
    EXPECT_EQ(s.cells.value("C2").value.toDouble(), 2.5);
    EXPECT_EQ(s.format("C2"), QStringLiteral("#,##0.00"));
    // A date is written as its day number and becomes readable only through the number format of
    // its style.
    EXPECT_EQ(s.cells.value("D2").value.toDouble(), double(EncodeDate(2026, 3, 1)));
    EXPECT_EQ(s.format("D2"), QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(s.cells.value("E2").type, QStringLiteral("b"));
    EXPECT_EQ(s.cells.value("E2").value, QStringLiteral("1"));
    EXPECT_EQ(s.cells.value("B3").value, QStringLiteral("Żółta <farba> & lakier"));
    EXPECT_FALSE(s.cells.contains("C3"));   // an empty price stays an empty cell
    EXPECT_EQ(s.cells.value("E3").value, QStringLiteral("0"));
    // Widths in characters (the spreadsheet adds its padding).
    EXPECT_NEAR(s.widths.value(2), 25.71, 0.01);
    EXPECT_NEAR(s.widths.value(1), g.ds.FieldByName(QStringLiteral("idn"))->DisplayWidth() + 0.71, 0.01);
}

// Display texts: dates and numbers with a text of their own as the grid
// shows them, other numbers still numbers; an empty text gets the text
// asked for, an empty number or date stays empty.
TEST(GridExport, SpreadsheetOfDisplayTextsAndEmptyTexts)
{
    Goods g;
    // The handler gives idn a text of its own, which turns its cells into strings such as "nr 1".
    // The price has only a display format, so it stays a number.
    g.ds.FieldByName(QStringLiteral("idn"))->OnGetText = [](TField *f, QString &text, bool) {
        text = QStringLiteral("nr %1").arg(f->AsInteger());
    };
    g.ds.First();
    // The expected date text is taken from the field itself, so the test does not depend on how
    // dates are formatted. It must be read before the cursor moves on.
    const QString firstDate = g.ds.FieldByName(QStringLiteral("data"))->DisplayText();
    ASSERT_FALSE(firstDate.isEmpty());
    g.ds.Last();
    g.ds.Edit();
    // The last record already lacks a price and a date; clearing the name too lets one row show
    // that the replacement text goes only into text columns.
    g.ds.FieldByName(QStringLiteral("nazwa"))->Clear();
    g.ds.Post();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("teksty.xlsx"));
    TSpreadsheetOptions options;
    options.DisplayTexts = true;
    options.EmptyText = QStringLiteral("pusta");
    EXPECT_EQ(ExportGridToFile(gekExcel, file, &g.ds, GridExportColumnsOf(&g.ds), {}, options), 2);
    const Sheet s(file);
    EXPECT_EQ(s.cells.value("A2").type, QStringLiteral("inlineStr"));
    EXPECT_EQ(s.cells.value("A2").value, QStringLiteral("nr 1"));
    EXPECT_EQ(s.cells.value("C2").type, QString());
    EXPECT_EQ(s.cells.value("C2").value.toDouble(), 2.5);
    EXPECT_EQ(s.cells.value("D2").type, QStringLiteral("inlineStr"));
    EXPECT_EQ(s.cells.value("D2").value, firstDate);
    EXPECT_EQ(s.cells.value("B3").value, QStringLiteral("pusta"));
    EXPECT_FALSE(s.cells.contains("C3"));
    EXPECT_FALSE(s.cells.contains("D3"));
}

TEST(GridExport, TextKindsWriteTheDisplayTexts)
{
    Goods g;
    QTemporaryDir dir;
    QByteArray raw;
    // Exports, then reads the file back as text, leaving the undecoded bytes in raw for the check
    // of the file's start. Each call overwrites raw.
    const auto read = [&](int kind) {
        const QString file = dir.filePath(QStringLiteral("t.") + GridExportExtension(kind));
        ExportGridToFile(kind, file, &g.ds, GridExportColumnsOf(&g.ds));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        raw = f.readAll();
        return QString::fromUtf8(raw);
    };
    const QString csv = read(gekText);
    // These three bytes are the UTF-8 byte order mark. It has to be looked for in raw because
    // decoding drops it, which is also why the first line below starts directly with "idn".
    EXPECT_TRUE(raw.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = csv.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.value(0), QStringLiteral("idn;Nazwa towaru;Cena;data;aktywny"));
    // A value holding the separator or quotes is enclosed in quotes, and each quote inside it is
    // doubled.
    EXPECT_TRUE(lines.value(1).startsWith(QStringLiteral("1;\"Śruba \"\"M8\"\"; ocynk\";")));
    const QString html = read(gekHTML);
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Żółta &lt;farba&gt; &amp; lakier</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<th>Nazwa towaru</th>")));
    // The XML names its elements by field name, where the HTML and text exports use the captions.
    const QString xml = read(gekXML);
    EXPECT_TRUE(xml.contains(QStringLiteral("<pole nazwa=\"nazwa\">Żółta &lt;farba&gt; &amp; lakier</pole>")));
    // The folder "brak" was not created, so the file cannot be opened for writing, and this must
    // raise an exception.
    EXPECT_THROW(ExportGridToFile(gekText, dir.filePath(QStringLiteral("brak/t.csv")), &g.ds, {}), Exception);
}
