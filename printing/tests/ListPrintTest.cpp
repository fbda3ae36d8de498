/*
 * Checks printed lists by laying out query rows, reading the result back from PDF text, pictures
 * or prepared report objects, and comparing it with sums the server works out or with fixed
 * numbers. Tests typically open a dataset, put a grid over it and pass both in a TPrnListRec to
 * the list print. Hooks stand in for the modal dialogs and the printer, so they have to be set
 * before the call that uses them. File dialogs take their answers from services.Screen->Values in
 * the order they are asked, and Calls records what was asked or reported.
 */
#include "PrintingFixture.h"

#include "printing/lists/ColumnList.h"
#include "printing/lists/DataSetListPrint.h"
#include "printing/lists/DeliveryPositionsPrint.h"
#include "printing/lists/ListPrintJob.h"
#include "printing/lists/ListPrintSettings.h"
#include "printing/lists/PrintViewer.h"
#include "db/AggregateField.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "grids/JDBGrid.h"
#include "grids/F_GridList.h"
#include "bases/F_DBChild.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "report/DataSetReportData.h"
#include "report/Report.h"
#include "settings/KeltReg.h"
#include "support/Picture.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QImage>
#include <QMenu>
#include <QRegularExpression>
#include <QSpinBox>

namespace {

// Fixture for the tests that need the database. It adds rows made by a query, the server's own sum
// over the same formula, and a reader for printed amounts, so an expected figure does not come
// from the printing code under test.
class ListPrint : public PrintingFixture {
public:
    // Runs once before the first test of the suite. The tests declared with plain TEST call static
    // functions or plain objects and do without it.
    static void SetUpTestSuite() { SetUpDemoSuite(); }

protected:
    // Rows the server makes: n, a name and an amount of n × 1.37, the
    // highest n first (the order the user sorted by).
    std::unique_ptr<TClientDataSet> rows(int count)
    {
        // The recursive query needs no table: it counts from 1 to count and sorts downwards, so
        // rows(150) starts with n = 150 and the amount 205.50. The returned dataset belongs to the
        // caller, who must declare it before the grid that shows it so that it is destroyed after
        // the grid.
        return std::unique_ptr<TClientDataSet>(work->OpenQuery(
            QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < %1) "
                           "SELECT n, CONCAT('Pozycja [', n, ']') AS nazwa, CAST(n * 1.37 AS DECIMAL(12,2)) AS kwota "
                           "FROM seq ORDER BY n DESC")
                .arg(count)));
    }
    // Sums the same formula as rows() over n from 1 to 1000, limited by a condition on n. For "n
    // BETWEEN 149 AND 150" it gives 204.13 + 205.50 = 409.63. Both queries must keep the same
    // factor and cast, or the comparisons lose their meaning.
    double serverSum(const QString &where)
    {
        // COALESCE turns the Null sum of an empty range into 0. The condition is pasted into the
        // SQL as text, so it has to be a complete expression on n.
        auto q = conn->ExecuteQuery(
            QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < 1000) "
                           "SELECT COALESCE(SUM(CAST(n * 1.37 AS DECIMAL(12,2))), 0) FROM seq WHERE %1")
                .arg(where));
        // A failed query gives -1, which no sum of these positive amounts can equal, so the
        // comparison in the test fails instead of passing by chance.
        return q ? q->Value(0, 0).ToDouble() : -1;
    }
    static double amount(QString text)
    {
        // Thousands may be parted by a plain, a no-break or a narrow no-break space, and all three
        // have to go before the conversion. This also drops the blanks a pattern picks up after
        // the last digit.
        text.remove(u' ').remove(QChar(0xA0)).remove(QChar(0x202F)).replace(u',', u'.');
        return text.toDouble();
    }
};

// A visible grid over a dataset, as the list print expects one in TPrnListRec. It does not own the
// dataset, which must live longer than this object.
struct TGrid {
    // The source gets its dataset before the grid gets the source, so the grid is linked to the
    // data from the start. The fixed size keeps the starting layout the same from test to test.
    explicit TGrid(TDataSet *ds)
    {
        source.SetDataSet(ds);
        grid.SetDataSource(&source);
        grid.resize(700, 400);
        grid.show();
    }
    // Declared before the grid on purpose: members are destroyed in reverse order, so the grid
    // goes first and is not left pointing at a destroyed source.
    TDataSource source;
    TGridList grid;
};

}   // namespace

// What the list prints, page by page, against what the server sums.
TEST_F(ListPrint, PagesAndSumsAsTheServerHoldsThem)
{
    auto ds = rows(150);
    ASSERT_EQ(ds->RecordCount(), 150);
    TGrid g(ds.get());
    TDataSetListPrint print;
    TPrnListRec rec{ds.get(), &g.grid, QStringLiteral("Lista pozycji"),
                    QStringLiteral("Sortowanie wg pola \"n\" (malejąco)"), QString()};
    const QString pdf = folder.filePath(QStringLiteral("lista.pdf"));
    ASSERT_TRUE(print.PrintList(rec, pmPDF, pdf, nullptr)) << services.Screen->Calls.join(u'\n').toStdString();
    // The PDF text parts its pages with form feeds. Empty parts are skipped, so the feed after the
    // last page does not count as a page.
    const QStringList pages = pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Lista pozycji")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Sortowanie wg pola \"n\" (malejąco)")));
    // Starts one above the highest n, so the first row has to be 150 and each later row exactly
    // one less. The value is carried over page breaks, which catches a row lost or doubled between
    // two pages.
    int seen = 0, previous = 151;
    // One printed row: the number, the name with the same number in brackets, and the amount up to
    // the end of the line. MultilineOption is needed for ^ and $ to match at every line and not
    // just at the ends of the page text.
    const QRegularExpression row(QStringLiteral("^\\s*(\\d+)\\s+Pozycja \\[(\\d+)\\]\\s+([\\d  ,]+)$"),
                                 QRegularExpression::MultilineOption);
    const QRegularExpression folio(QStringLiteral("Sumy Folio:\\s+([\\d  ,]+)"));
    const QRegularExpression running(QStringLiteral("Sumy narastająco:\\s+([\\d  ,]+)"));
    for (int p = 0; p < pages.size(); ++p) {
        if (pages[p].trimmed().isEmpty())
            continue;
        SCOPED_TRACE(p + 1);
        // Start values outside the range of the rows, so the first row replaces both. A page where
        // no row matched keeps 1000 and 0 and fails the ASSERT_LE below, before the sums are asked
        // for a range that makes no sense.
        int low = 1000, high = 0;
        for (auto it = row.globalMatch(pages[p]); it.hasNext();) {
            const auto m = it.next();
            const int n = m.captured(1).toInt();
            EXPECT_EQ(m.captured(2).toInt(), n);
            // In the dataset's order, none left out.
            EXPECT_EQ(n, previous - 1);
            previous = n;
            low = std::min(low, n), high = std::max(high, n);
            EXPECT_DOUBLE_EQ(amount(m.captured(3)), serverSum(QStringLiteral("n = %1").arg(n)));
            ++seen;
        }
        ASSERT_LE(low, high);
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Strona %1").arg(p + 1)));
        const auto f = folio.match(pages[p]);
        const auto r = running.match(pages[p]);
        ASSERT_TRUE(f.hasMatch() && r.hasMatch()) << pages[p].toStdString();
        // The page sum covers the rows of this page alone. A page with 150 down to 148 would need
        // 205.50 + 204.13 + 202.76 = 612.39.
        EXPECT_DOUBLE_EQ(amount(f.captured(1)), serverSum(QStringLiteral("n BETWEEN %1 AND %2").arg(low).arg(high)));
        // The running sum covers all rows printed so far. As the list runs downwards from 150,
        // these are the rows from the lowest n of this page up to 150; on the last page the range
        // becomes 1 to 150, the whole list.
        EXPECT_DOUBLE_EQ(amount(r.captured(1)), serverSum(QStringLiteral("n BETWEEN %1 AND 150").arg(low)));
    }
    // The checks on neighbouring rows cannot notice a list that ends too early, so the rows are
    // counted as well.
    EXPECT_EQ(seen, 150);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Dokument wystawił program")));

    // The first page as a picture, the grid at a normal and a large font.
    TReport report;
    TDataSetReportData data(ds.get());
    // Build makes the template from the grid's columns and the record. The data is joined
    // separately under the name "dane", and both have to be done before PrepareReport lays out
    // pages.
    print.Build(report, rec);
    report.AddDataSet(QStringLiteral("dane"), &data);
    report.PrepareReport();
    QDir().mkpath(QStringLiteral(TARNIK_ARTIFACTS_DIR));
    EXPECT_TRUE(report.PageImage(0, 96).save(QStringLiteral(TARNIK_ARTIFACTS_DIR "/ListPrint_page1.png")));
    QFont large = g.grid.font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    // The larger font reaches the report through a second Build, which reads the grid again. The
    // data joined as "dane" stays with the report, so it is not added a second time, but the pages
    // have to be prepared anew.
    g.grid.setFont(large);
    print.Build(report, rec);
    report.PrepareReport();
    EXPECT_TRUE(report.PageImage(0, 96).save(QStringLiteral(TARNIK_ARTIFACTS_DIR "/ListPrint_page1_large.png")));
}

// Page pictures: one file a page, named by the base, "_Str_" and the page.
TEST_F(ListPrint, PagePicturesOneFileAPage)
{
    auto ds = rows(150);
    TGrid g(ds.get());
    TDataSetListPrint print;
    TPrnListRec rec{ds.get(), &g.grid, QStringLiteral("Obrazy"), QString(), QString()};
    const QString base = folder.filePath(QStringLiteral("lista"));
    // In picture mode the name given is a base without an ending: the print adds the page number
    // and ".jpg" itself.
    ASSERT_TRUE(print.PrintList(rec, pmPict, base, nullptr)) << services.Screen->Calls.join(u'\n').toStdString();
    ASSERT_GE(print.WrittenFiles().size(), 3);
    // File names count pages from 1 while the list of written files counts from 0, hence the n - 1
    // below. For the first page the name is "lista_Str_1.jpg".
    for (int n = 1; n <= print.WrittenFiles().size(); ++n) {
        const QString name = base + QStringLiteral("_Str_%1.jpg").arg(n);
        EXPECT_EQ(print.WrittenFiles()[n - 1], name);
        const QImage page(name);
        EXPECT_FALSE(page.isNull()) << name.toStdString();
        EXPECT_TRUE(page.isGrayscale());
    }
    // Looks for a file one past the last reported page, so a picture that was written but not
    // reported is noticed.
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("_Str_%1.jpg").arg(print.WrittenFiles().size() + 1)));
}

// Blanks and the punctuation shown here are each replaced by one underscore and neighbouring ones
// are not merged, so " - " turns into three. Polish letters stay as they are, which is why the
// texts are compared as UTF-8.
TEST(ListPrintNames, ProposedPictureBase)
{
    const struct {
        const char *title, *base;
    } cases[] = {
        {"Lista pozycji", "Lista_pozycji"},
        {"Faktury 2026/12 - kraj", "Faktury_2026_12___kraj"},
        {"a,b.c:d;e\\f", "a_b_c_d_e_f"},
        {"Zażółć", "Zażółć"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TDataSetListPrint::ProposedPictureBase(QString::fromUtf8(c.title)), QString::fromUtf8(c.base))
            << c.title;
}

// Columns across the band: 7 units apart, the one passing the edge cut, the
// one starting beyond it hidden with every later one.
TEST(ListPrintColumns, ArrangeColumns)
{
    // A -1 in lefts marks a column that has to end up hidden. In the first case the columns start
    // at 20, then 20 + 200 + 7 = 227 and 227 + 200 + 7 = 434; the third would end at 634, so it is
    // cut to 64 and ends at 498, two units short of the band. The total is 498 - 20 + 1 = 479.
    const struct {
        int band;
        std::vector<int> widths;
        std::vector<bool> shown;
        std::vector<int> lefts, printed;
        int totalWidth;
    } cases[] = {
        {500,
         {200, 200, 200, 200, 50},
         {true, true, true, true, true},
         {20, 227, 434, -1, -1},
         {200, 200, 64, -1, -1},
         479},
        {500, {100, 100}, {true, false}, {20, -1}, {100, -1}, 101},
        {500, {100, 50, 40}, {false, true, true}, {-1, 20, 77}, {-1, 50, 40}, 98},
        {100, {40, 40}, {true, true}, {20, 67}, {40, 31}, 79},
    };
    for (const auto &c : cases) {
        // The argument is the left edge of the first visible column. A column hidden beforehand
        // takes neither width nor gap: in the third case the second column starts at 20 and the
        // next at 20 + 50 + 7 = 77.
        TColumnList list(20);
        for (size_t i = 0; i < c.widths.size(); ++i) {
            TColumnInfo col;
            col.Width = c.widths[i];
            col.Visible = c.shown[i];
            list.Add(col);
        }
        list.ArrangeColumns(c.band);
        SCOPED_TRACE(c.band);
        for (size_t i = 0; i < c.widths.size(); ++i) {
            const TColumnInfo &col = list.Columns()[i];
            // A column can be hidden by the caller or by the arranging, and the result is the same
            // flag. Left and Width are compared only for columns still visible, since the table
            // gives no expected place for the others.
            EXPECT_EQ(col.Visible, c.lefts[i] >= 0) << i;
            if (c.lefts[i] >= 0) {
                EXPECT_EQ(col.Left, c.lefts[i]) << i;
                EXPECT_EQ(col.Width, c.printed[i]) << i;
            }
        }
        // The total runs from the first column's left edge to the last visible column's right
        // edge, both included. In the last case the second column is cut to 31, so 67 + 31 - 20 +
        // 1 = 79.
        EXPECT_EQ(list.TotalWidth(), c.totalWidth);
    }
    // Both expected widths equal 80 × 6 divided by the second argument with the fraction dropped:
    // 480 / 8 = 60, and 480 / 7 = 68.57 gives 68.
    EXPECT_EQ(TColumnList::PrintedWidth(80, 8), 60);
    EXPECT_EQ(TColumnList::PrintedWidth(80, 7), 68);
}

// The kept settings: the print dialog's flag read once, the title on top of
// the history once, a margin that is not a number read as 10.
TEST_F(ListPrint, SettingsKeptPerList)
{
    TListPrintSettings s;
    s.Root = QStringLiteral("Listy\\Test");
    s.TitleHistory = {QStringLiteral("B"), QStringLiteral("A")};
    s.Title = QStringLiteral("A");
    // The title is already in the history as the second entry. It has to move up and not be added
    // again, so B, A becomes A, B and still has two entries.
    s.MoveTitleToTop();
    EXPECT_EQ(s.TitleHistory, QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    s.MarginLeft = 25;
    s.Save();
    {
        // The flag is written straight to the store and after s.Save(), so nothing that Save
        // writes can replace it. The block ends the registry object's life before the settings are
        // loaded.
        TKeltReg reg(QStringLiteral("Listy\\Test\\PrintRec\\"));
        reg.WriteBool(QStringLiteral("ShowPrintDialog"), true);
    }

    TListPrintSettings read;
    read.Root = s.Root;
    read.Load();
    EXPECT_TRUE(read.ShowPrintDialog);
    EXPECT_EQ(read.TitleHistory, s.TitleHistory);
    EXPECT_EQ(read.MarginLeft, 25);
    // One Load followed by one Save has to leave the flag off in the store, while the title
    // history and the margin stay. A third object reads it back, so the answer comes from the
    // store and not from memory.
    read.Save();
    TListPrintSettings again;
    again.Root = s.Root;
    again.Load();
    EXPECT_FALSE(again.ShowPrintDialog);

    // Blanks around a number are ignored, so " 7 " gives 7. An empty text counts as no number and
    // gives 10, just like "abc".
    for (const auto &[text, margin] :
         {std::pair{"12", 12}, std::pair{" 7 ", 7}, std::pair{"abc", 10}, std::pair{"", 10}})
        EXPECT_EQ(TListPrintSettings::MarginFromText(QString::fromUtf8(text)), margin) << text;
}

// From a browse window: "Dane" → "Wydruk listy" writes the rows as the user
// filtered and sorted them, in the server's order for that sort, with the
// server's total at the end; the preview shows the same pages.
TEST_F(ListPrint, FromTheBrowseWindowAsFilteredAndSorted)
{
    TJSQLClientDataSet cds;
    cds.SetName(QStringLiteral("cdsDemo"));
    cds.SetSQLConnection(conn.get());
    TClientDataSetBrowseShell shell;
    shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("d"),
                QStringLiteral("idn"));
    shell.BaseSQL = QStringLiteral("SELECT d.idn, d.kod, d.nazwa, d.miasto, d.kwota FROM demo_rejestr d "
                                   "WHERE d.idn <= 800 ORDER BY d.idn");
    std::unique_ptr<TFDBChild> window(CreateBrowseWindow(0, nullptr, {}, TFDBChild::bmClose, true, &shell));
    window->SetTitle(QStringLiteral("Kontrahenci / Łódź"));
    window->resize(900, 560);
    shell.RefreshCycle(false);
    window->show();
    // The filter is set on the dataset after the rows were fetched, so the query itself still
    // covers every town up to idn 800. The printed list has to follow the dataset's filter and not
    // the SQL.
    cds.SetFilter(QStringLiteral("miasto = 'Łódź'"));
    cds.SetFiltered(true);
    const int kwota = window->GL->ColumnIndexByFieldName(QStringLiteral("kwota"));
    ASSERT_GE(kwota, 0);
    // The first click on a column title sorts upwards and the second turns the order round, which
    // has to match the ORDER BY kwota DESC used for the comparison below.
    window->GL->TitleClick(kwota);
    window->GL->TitleClick(kwota);

    auto *menu = window->findChild<QMenu *>(QStringLiteral("MenuListPrint"));
    ASSERT_TRUE(menu);
    // Finds a menu entry by its exact caption, dots and accelerator signs included. It gives null
    // when there is none, so a changed caption shows up as a missing action.
    auto action = [&](const QString &caption) -> QAction * {
        for (QAction *a : menu->actions())
            if (a->text() == caption)
                return a;
        return nullptr;
    };
    menu->popup(window->mapToGlobal(QPoint(20, 20)));
    EXPECT_TRUE(SavePicture(menu, QStringLiteral("ListPrint_menu.png")));
    EXPECT_TRUE(SaveLargePicture(menu, QStringLiteral("ListPrint_menu_large.png")));
    menu->hide();
    // Held by a shared pointer because the test goes on using the service after installing it: it
    // reads the written files and sets the hooks later. The menu actions reach this object for as
    // long as the installed guard lives.
    const auto service = std::make_shared<TDataSetListPrint>();
    const Services::TInstalled<IListPrintService> installed(service);
    const QString pdf = folder.filePath(QStringLiteral("lodz.pdf"));
    // The answer to the save dialog that the action opens. It has to be set before the trigger, as
    // the action runs to its end inside that call.
    services.Screen->Values = {Variant(pdf)};
    ASSERT_TRUE(action(QStringLiteral("Zapisz listę jako PDF...")));
    action(QStringLiteral("Zapisz listę jako PDF..."))->trigger();
    ASSERT_EQ(service->WrittenFiles(), QStringList{pdf}) << services.Screen->Calls.join(u'\n').toStdString();
    // The name proposed is the title's, safe for a file.
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(QStringLiteral("SaveFile:Kontrahenci___Łódź.pdf")));

    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Kontrahenci / Łódź")));
    // The codes in the order the server sorts the same rows (ties by the
    // dataset's own order, so only the amounts' order is compared).
    auto q = conn->ExecuteQuery(QStringLiteral("SELECT kod, kwota, SUM(kwota) OVER () FROM demo_rejestr WHERE idn <= "
                                               "800 AND miasto = 'Łódź' ORDER BY kwota DESC"));
    ASSERT_TRUE(q);
    // Guards against a comparison of two empty or tiny lists. The next line makes sure that
    // RecordCount counts the rows left by the filter.
    ASSERT_GT(q->RowCount(), 20);
    ASSERT_EQ(cds.RecordCount(), q->RowCount());
    QList<double> printed;
    const QRegularExpression row(QStringLiteral("^\\s*(K\\d+)\\s.*Łódź\\s+([\\d  ,]+)$"),
                                 QRegularExpression::MultilineOption);
    QStringList codes;
    for (auto it = row.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        codes << m.captured(1);
        printed << amount(m.captured(2));
    }
    // The sizes have to agree before the loop, because printed is read by the server's row number
    // and a shorter list would be read past its end.
    ASSERT_EQ(printed.size(), q->RowCount()) << text.toStdString();
    for (int r = 0; r < q->RowCount(); ++r) {
        // Amounts are compared place by place, codes only for being there at all: two rows with
        // the same amount may stand in either order on both sides.
        EXPECT_DOUBLE_EQ(printed[r], q->Value(r, 1).ToDouble()) << r;
        EXPECT_TRUE(codes.contains(VarToStr(q->Value(r, 0)))) << r;
    }
    // The last page's running sum is the server's total.
    const auto sums = QRegularExpression(QStringLiteral("Sumy narastająco:\\s+([\\d  ,]+)")).globalMatch(text);
    // Stays at -1 when no sum row is found, which makes the comparison with the server's total
    // fail. Otherwise each match replaces the one before, and the last page's value remains.
    double last = -1;
    for (auto it = sums; it.hasNext();)
        last = amount(it.next().captured(1));
    EXPECT_DOUBLE_EQ(last, q->Value(0, 2).ToDouble());

    // The preview of the same list, the window beside it.
    int previewPages = 0;
    // Takes the place of running the dialog, so the test does not wait for a user. previewPages
    // works as a flag here: it becomes 1 when the preview was reached.
    service->ExecPreview = [&](QDialog &d) {
        d.resize(900, 700);
        d.show();
        previewPages = 1;
        EXPECT_TRUE(SavePicture(&d, QStringLiteral("ListPrint_preview.png")));
    };
    // Clicks the preview button in the options dialog, which the print shows before the preview.
    // Without this hook the dialog would wait for someone to answer it.
    service->ExecOptions = [](TFPrePrint &d) { d.PreviewButton->click(); };
    action(QStringLiteral("Podgląd wydruku listy"))->trigger();
    EXPECT_EQ(previewPages, 1);
    EXPECT_TRUE(SavePicture(window.get(), QStringLiteral("ListPrint_window.png")));
    EXPECT_TRUE(SaveLargePicture(window.get(), QStringLiteral("ListPrint_window_large.png")));
}

// The preview: its zoom modes in the list and the status line, the
// magnifier stepping one mode in or out and stopping at the ends, the pages
// saved as pictures and the report as PDF or HTML by the name's ending, and
// "&Zamknij"; kept as a picture at a normal and a large font.
TEST_F(ListPrint, ThePreviewZoomsMagnifiesAndSaves)
{
    auto ds = rows(150);
    TGrid g(ds.get());
    TDataSetListPrint print;
    TPrnListRec rec{ds.get(), &g.grid, QStringLiteral("Pozycje / 2026"), QString(), QString()};
    print.ExecOptions = [](TFPrePrint &d) { d.PreviewButton->click(); };
    int shown = 0;
    // Called with the viewer once the preview is built. A failed ASSERT in here leaves just this
    // lambda and not the test, so shown is counted first and compared outside.
    print.OnViewer = [&](TPrintViewer &v) {
        ++shown;
        auto *preview = qobject_cast<QDialog *>(v.parent());
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->windowTitle(), QStringLiteral("Podgląd \"Pozycje / 2026\""));
        ASSERT_EQ(v.ZoomList->count(), TPrintViewer::ZoomModeCount);
        EXPECT_EQ(v.ZoomList->itemText(0), QStringLiteral("cała strona"));
        EXPECT_EQ(v.ZoomMode(), 2);
        auto *widget = preview->findChild<QPrintPreviewWidget *>();
        ASSERT_TRUE(widget);
        v.SetZoomMode(4);
        EXPECT_EQ(v.ZoomList->currentText(), QStringLiteral("150%"));
        EXPECT_DOUBLE_EQ(widget->zoomFactor(), 1.5);
        EXPECT_TRUE(v.StatusLabel->text().startsWith(QStringLiteral("Powiększenie 150%"))) << v.StatusLabel->text().toStdString();
        // From mode 4 two clicks reach 6, the 200% mode, and the other two must change nothing.
        for (int click = 0; click < 4; ++click)
            v.PageClicked();
        EXPECT_EQ(v.ZoomMode(), 6) << "the magnifier stops at 200%";
        // Turns the magnifier to zooming out, after which the same click steps down. Six of the
        // eight clicks lead from 6 to 0, and the last two check that it stops there.
        v.MagnifyOut->trigger();
        for (int click = 0; click < 8; ++click)
            v.PageClicked();
        EXPECT_EQ(v.ZoomMode(), 0);
        EXPECT_EQ(widget->zoomMode(), QPrintPreviewWidget::FitInView);
        EXPECT_TRUE(v.StatusLabel->text().startsWith(QStringLiteral("Powiększenie do wysokości strony")));
        v.SetZoomMode(1);
        EXPECT_EQ(widget->zoomMode(), QPrintPreviewWidget::FitToWidth);

        const QString base = folder.filePath(QStringLiteral("podglad"));
        // Three answers for three dialogs, in the order of the calls below: the pictures, then the
        // report as HTML, then the report under an ending that stands for no format known here.
        services.Screen->Values = {Variant(base + QStringLiteral(".jpg")), Variant(base + QStringLiteral(".html")),
                                   Variant(base + QStringLiteral(".QRP"))};
        services.Screen->Calls.clear();
        // The answer ends with ".jpg", yet the files are expected as "podglad_Str_1.jpg" and so
        // on: the ending is taken off before the page number is added.
        EXPECT_TRUE(v.SavePictures());
        EXPECT_TRUE(services.Screen->Calls.value(0).contains(QStringLiteral("Pozycje___2026"))) << services.Screen->Calls.join(u'\n').toStdString();
        EXPECT_TRUE(v.SaveReport());
        EXPECT_TRUE(v.SaveReport());
        preview->resize(1000, 700);
        preview->show();
        EXPECT_TRUE(SavePicture(preview, QStringLiteral("ListPrint_viewer.png")));
        EXPECT_TRUE(SaveLargePicture(preview, QStringLiteral("ListPrint_viewer_large.png")));
        // Leaving by the close action counts as accepting the dialog, so code that checks the
        // result does not take it for a cancelled preview.
        v.Close->trigger();
        EXPECT_EQ(preview->result(), QDialog::Accepted);
    };
    // Empty on purpose: the checks are done in OnViewer, and the dialog must not start its own
    // event loop.
    print.ExecPreview = [](QDialog &) {};
    ASSERT_TRUE(print.PrintList(rec, pmPreview, QString(), nullptr));
    EXPECT_EQ(shown, 1);
    const QString base = folder.filePath(QStringLiteral("podglad"));
    int pages = 0;
    // Counts upwards until a page picture is missing, so a gap in the numbers would end the count
    // early and show as a difference from the PDF below.
    while (QFile::exists(base + QStringLiteral("_Str_%1.jpg").arg(pages + 1)))
        ++pages;
    EXPECT_GE(pages, 2);
    QFile html(base + QStringLiteral(".html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(html.readAll()).contains(QStringLiteral("Pozycje / 2026")));
    // A name of no format this program writes gets a PDF beside it.
    EXPECT_FALSE(QFile::exists(base + QStringLiteral(".QRP")));
    // The PDF text has one form feed per page, so their number is the page count and has to equal
    // the number of pictures. The unknown ending is kept and ".pdf" added after it.
    EXPECT_EQ(pdfText(base + QStringLiteral(".QRP.pdf")).count(u'\f'), pages);
}

// The options asked before a print: cancelling prints nothing and keeps
// nothing; "&Drukuj" prints with the title chosen (moved to the top of the
// titles used, once) and a margin that is not a number as 10;
// "&Podgląd wydruku" previews.
TEST_F(ListPrint, OptionsDecideWhatIsPrinted)
{
    auto ds = rows(40);
    TGrid g(ds.get());
    // Stored before the print so that the dialog has something to load. The record carries the
    // same root, and without it the dialog would not find this history and margin.
    TListPrintSettings kept;
    kept.Root = QStringLiteral("Listy\\Opcje");
    kept.TitleHistory = {QStringLiteral("Zestawienie A"), QStringLiteral("Zestawienie B")};
    kept.MarginLeft = 25;
    kept.Save();
    TDataSetListPrint print;
    TPrnListRec rec{ds.get(), &g.grid, QStringLiteral("Pozycje"), QString(), kept.Root};
    int printed = 0, previewed = 0;
    double leftMargin = 0;
    QString printedTitle;
    // Takes the place of sending the report to a printer. The margin and the texts are copied out
    // here because the report is handed over for the duration of this call.
    print.PrintReport = [&](TReport &r) {
        ++printed;
        leftMargin = r.Template.Margins.left();
        printedTitle = r.PageTexts(0).join(u'\n');
        return true;
    };
    print.ExecPreview = [&](QDialog &) { ++previewed; };

    // The title is changed before the cancel, so the test shows that even an edited dialog leaves
    // the stored history alone.
    print.ExecOptions = [](TFPrePrint &d) {
        d.TitleBox->setCurrentText(QStringLiteral("Inny tytuł"));
        d.CancelButton->click();
    };
    EXPECT_FALSE(print.PrintList(rec, pmPrint, QString(), nullptr));
    EXPECT_EQ(printed + previewed, 0);
    TListPrintSettings after;
    after.Root = kept.Root;
    after.Load();
    EXPECT_EQ(after.TitleHistory, kept.TitleHistory);

    print.ExecOptions = [](TFPrePrint &d) {
        // The dialog opens with the record's title, not with the first one of the history, while
        // the margin comes from the stored settings.
        EXPECT_EQ(d.TitleBox->currentText(), QStringLiteral("Pozycje"));
        EXPECT_EQ(d.MarginLeft->text(), QStringLiteral("25"));
        d.show();
        d.adjustSize();
        EXPECT_TRUE(SavePicture(&d, QStringLiteral("ListPrint_options.png")));
        EXPECT_TRUE(SaveLargePicture(&d, QStringLiteral("ListPrint_options_large.png")));
        d.Tabs->setCurrentIndex(1);
        EXPECT_TRUE(SavePicture(&d, QStringLiteral("ListPrint_options_report.png")));
        d.TitleBox->setCurrentText(QStringLiteral("Zestawienie B"));
        // The bad margin is typed into the dialog itself, so it passes the whole way: 10 has to
        // reach the report's template and then the stored settings as well.
        d.MarginLeft->setText(QStringLiteral("abc"));
        d.FirstPage->setValue(2);
        d.PrintButton->click();
    };
    EXPECT_TRUE(print.PrintList(rec, pmPrint, QString(), nullptr));
    // The pages asked for hold for this print: from the second to the last.
    EXPECT_EQ(print.Page().FirstPage, 2);
    // A last page of 0 means up to the end of the report, so no page count is needed when the
    // range is chosen.
    EXPECT_EQ(print.Page().LastPage, 0);
    EXPECT_EQ(printed, 1);
    EXPECT_DOUBLE_EQ(leftMargin, 10);
    EXPECT_TRUE(printedTitle.contains(QStringLiteral("Zestawienie B")));
    after.Load();
    // The chosen title was second and moves to the top. Neither "Pozycje", which was only
    // proposed, nor the title from the cancelled dialog enters the history.
    EXPECT_EQ(after.TitleHistory, QStringList({QStringLiteral("Zestawienie B"), QStringLiteral("Zestawienie A")}));
    EXPECT_EQ(after.MarginLeft, 10);

    print.ExecOptions = [](TFPrePrint &d) { d.PreviewButton->click(); };
    // The call asks for printing, but the button pressed in the dialog decides: the preview opens,
    // the result is still true, and the count of prints stays at 1.
    EXPECT_TRUE(print.PrintList(rec, pmPrint, QString(), nullptr));
    EXPECT_EQ(previewed, 1);
    EXPECT_EQ(printed, 1);
}

// The delivery's positions: every position in order on as many pages as it
// takes, the captions on each, the count and the sum of the quantities as
// the server counts and sums them, and who took it (empty when no one).
TEST_F(ListPrint, DeliveryPositionsAsTheServerCountsThem)
{
    // The quantities have exactly three decimals, so nothing is rounded before they are added: 70
    // × 71 / 2 × 0.625 = 1553.125. The text is kept because the server sums this very query as a
    // subquery, which ties both sides to the same rows.
    const QString positionsSql =
        QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < 70) "
                       "SELECT n AS lp, CONCAT('T', LPAD(n, 4, '0')) AS towrsymb, CONCAT('Towar nr ', n) AS towrnazwa, "
                       "CAST(n * 0.625 AS DECIMAL(12,3)) AS ilosc FROM seq ORDER BY n");
    std::unique_ptr<TClientDataSet> positions(work->OpenQuery(positionsSql));
    auto server = conn->ExecuteQuery(QStringLiteral("SELECT COUNT(*), SUM(ilosc) FROM (%1) p").arg(positionsSql));
    ASSERT_TRUE(server);
    const struct {
        const char *user, *receiver;
    } cases[] = {{"Jan Kowalski", "Jan Kowalski"}, {"", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.user);
        std::unique_ptr<TClientDataSet> header(work->OpenQuery(
            QStringLiteral("SELECT 5 AS rodzaj, 'PZ/7/2026' AS nrdokfin, 'M1/7' AS nrdokmag, 'HURT-1' AS kontrsymbol, "
                           "'2026-12-17' AS datawystaw, '%1' AS UserName")
                .arg(QString::fromUtf8(c.user))));
        TDataSetListPrint print;
        const QString pdf = folder.filePath(QStringLiteral("dostawa.pdf"));
        ASSERT_TRUE(print.PrintDeliveryPositions(header.get(), positions.get(), QStringLiteral("Przyjęcie zewnętrzne"),
                                                 pmPDF, pdf, nullptr))
            << services.Screen->Calls.join(u'\n').toStdString();
        const QString text = pdfText(pdf);
        const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
        ASSERT_GE(pages.size(), 2);
        // simplified() turns runs of blanks and line breaks into one blank, as text taken from a
        // PDF carries spacing that comes from the layout.
        EXPECT_TRUE(
            pages[0].simplified().contains(QStringLiteral("Dostawa: Przyjęcie zewnętrzne Nr PZ/7/2026 (nr mag. M1/7)")))
            << pages[0].left(600).toStdString();
        EXPECT_TRUE(pages[0].contains(QStringLiteral("HURT-1")));
        for (const QString &page : pages) {
            if (!page.trimmed().isEmpty()) {
                EXPECT_TRUE(page.contains(QStringLiteral("Ilość stwierdz.")));
            }
        }
        // Two numbers are read from a row: the position and the digits of its symbol. The position
        // has to be one above the symbol number of the row before, so both are checked and a gap
        // at a page break is noticed. "T0070" gives 70.
        int last = 0;
        for (auto it =
                 QRegularExpression(QStringLiteral("^\\s*(\\d+)\\s+T(\\d{4})\\s"), QRegularExpression::MultilineOption)
                     .globalMatch(text);
             it.hasNext();) {
            const auto m = it.next();
            EXPECT_EQ(m.captured(1).toInt(), last + 1);
            last = m.captured(2).toInt();
        }
        EXPECT_EQ(last, server->Value(0, 0).ToDouble());
        const auto count = QRegularExpression(QStringLiteral("Liczba pozycji :\\s+(\\d+)\\s+([\\d  ,]+)")).match(text);
        ASSERT_TRUE(count.hasMatch()) << text.toStdString();
        EXPECT_EQ(count.captured(1).toInt(), int(server->Value(0, 0).ToDouble()));
        EXPECT_DOUBLE_EQ(amount(count.captured(2)), server->Value(0, 1).ToDouble());
        // Takes the rest of the line after the caption, which may be empty. The caption has to be
        // printed even when no one took the delivery, and then nothing may follow it.
        const auto taken = QRegularExpression(QStringLiteral("Dostawę przyjął:([^\\n]*)")).match(text);
        ASSERT_TRUE(taken.hasMatch());
        EXPECT_EQ(taken.captured(1).trimmed(), QString::fromUtf8(c.receiver));
        // The picture is made for the named user alone, so the second case does not overwrite it.
        if (*c.user) {
            TReport report;
            TDataSetReportData h(header.get()), p(positions.get());
            // Takes both data sources as arguments, so no AddDataSet follows here, unlike with the
            // list print's Build. h and p have to stay alive while the report is prepared.
            TDeliveryPositionsPrint::Build(report, &h, &p, QStringLiteral("Przyjęcie zewnętrzne"));
            report.PrepareReport();
            QDir().mkpath(QStringLiteral(TARNIK_ARTIFACTS_DIR));
            EXPECT_TRUE(report.PageImage(report.PageCount() - 1, 96)
                            .save(QStringLiteral(TARNIK_ARTIFACTS_DIR "/ListPrint_delivery_last.png")));
        }
    }
}

// The footer's stamp ends with the time only when asked for.
TEST(ListPrintNames, PrintStampText)
{
    // A time with one-digit hours and minutes, to check the leading zeros: 9:05 has to be printed
    // as 09:05. Passing the time in keeps the result independent of the clock.
    const QDateTime at(QDate(2026, 12, 17), QTime(9, 5));
    EXPECT_TRUE(TDataSetListPrint::PrintStampText(true, at).endsWith(QStringLiteral(") 17-12-2026 09:05")));
    EXPECT_TRUE(TDataSetListPrint::PrintStampText(false, at).endsWith(QStringLiteral(") ")));
    EXPECT_TRUE(
        TDataSetListPrint::PrintStampText(false, at).startsWith(QStringLiteral("  Dokument wystawił program ")));
}

// The sort and filter are printed under the title only over rows: an empty
// list keeps the title band alone.
TEST_F(ListPrint, FilterTextOnlyOverRows)
{
    // With 0 the condition n <= 0 lets no row through, so the dataset is open but empty; with 5
    // all rows remain.
    for (const int count : {0, 5}) {
        SCOPED_TRACE(count);
        std::unique_ptr<TClientDataSet> ds(work->OpenQuery(
            QStringLiteral(
                "SELECT n, CAST(n AS DECIMAL(12,2)) AS kwota FROM (SELECT 1 AS n UNION ALL SELECT 2 UNION ALL "
                "SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5) s WHERE n <= %1")
                .arg(count)));
        TGrid g(ds.get());
        TDataSetListPrint print;
        TReport report;
        print.Build(
            report,
            TPrnListRec{ds.get(), &g.grid, QStringLiteral("Lista"), QStringLiteral("Filtr: n <= 5"), QString()});
        // The template is complete after Build, so the band and its memo can be read without
        // joining data or preparing pages.
        const TReportBand *title = report.Template.FindBand(TBandKind::Title);
        ASSERT_TRUE(title);
        const bool memo = report.Template.FindItem(QStringLiteral("FilterText")) != nullptr;
        EXPECT_EQ(memo, count > 0);
        // With rows the band has 38 + 13 + 4 = 55 units, without them 38 + 4 = 42: the filter memo
        // accounts for the 13. The tolerance covers the rounding of the conversion to millimetres.
        EXPECT_NEAR(title->Height, (count > 0 ? 38 + 13 + 4 : 38 + 4) * TColumnList::UnitMM, 1e-9);
    }
}

// A long list shows its pages as they are laid out; stopped, it writes
// nothing.
TEST_F(ListPrint, StoppedWhileLaidOutWritesNothing)
{
    auto ds = rows(300);
    TGrid g(ds.get());
    TDataSetListPrint print;
    services.Screen->BusyState.CancelAtPosition = 2;
    const QString pdf = folder.filePath(QStringLiteral("przerwana.pdf"));
    EXPECT_FALSE(print.PrintList(TPrnListRec{ds.get(), &g.grid, QStringLiteral("Długa"), QString(), QString()}, pmPDF,
                                 pdf, nullptr));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(QStringLiteral("Wydruk listy przerwano.")))
        << services.Screen->Calls.join(u'\n').toStdString();
    // The progress display has to be closed on the cancelled path too, or it would stay over the
    // window after the message.
    EXPECT_FALSE(services.Screen->BusyState.Shown);
}

// A column the grid sums is summed by the list, in any letter case; one
// with another aggregate shows the dataset's value in both sum rows.
TEST_F(ListPrint, GridAggregatesInTheSumRows)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("nr"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("kwota"), ftFloat);
    // The data fields are made from the definitions first, then the aggregates are attached, and
    // both happen before CreateDataSet opens the dataset.
    for (int i = 0; i < ds.FieldDefs().Count(); ++i)
        ds.FieldDefs()[i].CreateField(&ds);
    const struct {
        // The odd letter case of "sUm" checks that the function is recognised in any case. Avg
        // stands for an aggregate the list cannot add up row by row.
        const char *name, *expression;
    } aggregates[] = {{"SumNr", "sUm(nr)"}, {"AvgKwota", "Avg(kwota)"}};
    for (const auto &a : aggregates) {
        auto *f = new TAggregateField;
        f->SetFieldName(QString::fromLatin1(a.name));
        f->SetExpression(QString::fromLatin1(a.expression));
        f->SetDisplayFormat(QStringLiteral("0.00"));
        f->SetActive(true);
        f->SetDataSet(&ds);
    }
    ds.CreateDataSet();
    for (int i = 1; i <= 3; ++i)
        ds.AppendRecord({i, i * 10.0});
    ds.First();
    TGrid g(&ds);
    // Each entry joins a column's field with its aggregate field, parted by a semicolon. This link
    // tells the list which column is summed and which shows an aggregate.
    g.grid.SetAggLinkFields({QStringLiteral("nr;SumNr"), QStringLiteral("kwota;AvgKwota")});
    TDataSetListPrint print;
    TReport report;
    TDataSetReportData data(&ds);
    print.Build(report, TPrnListRec{&ds, &g.grid, QStringLiteral("Agregaty"), QString(), QString()});
    report.AddDataSet(QStringLiteral("dane"), &data);
    report.PrepareReport();
    // Object names repeat with each printed row, and a later one replaces the earlier in the map.
    // The sum rows come once on the page, so their texts are reliable; their number is the
    // column's place, counted from 0.
    QMap<QString, QString> shown;
    for (const TPreparedObject &o : report.Page(0).Objects)
        shown[report.ObjectName(o)] = report.ObjectText(o);
    // 1 + 2 + 3 = 6 in the aggregate's format with the Polish comma. All rows fit on one page, so
    // the page sum and the running sum are the same.
    EXPECT_EQ(shown.value(QStringLiteral("PageSum0")), QStringLiteral("6,00"));
    EXPECT_EQ(shown.value(QStringLiteral("RunningSum0")), QStringLiteral("6,00"));
    const QString average = ds.FieldByName(QStringLiteral("AvgKwota"))->DisplayText();
    EXPECT_EQ(average, QStringLiteral("20,00"));
    // The average of 10, 20 and 30 is 20. Adding up the column would give 60, so the two texts
    // show that the list took the dataset's value.
    EXPECT_EQ(shown.value(QStringLiteral("PageSum1")), average);
    EXPECT_EQ(shown.value(QStringLiteral("RunningSum1")), average);
}

// Amounts and numbers the server leaves Null add nothing: the list is laid
// out (the columns widened for their totals) and its sums are the server's.
TEST_F(ListPrint, NullsAddNothingToTheSums)
{
    const QString seq = QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < 40) ");
    // Every fourth amount is Null and every third number below, so the gaps fall on different
    // rows. The values left add up to 600 × 1.37 = 822.00 and 547 × 0.5 = 273.50. Writing 0.5e0
    // makes the second column a floating-point one, so both kinds of number are covered.
    const QString kwota = QStringLiteral("IF(n % 4 = 0, NULL, CAST(n * 1.37 AS DECIMAL(12,2)))");
    const QString ile = QStringLiteral("IF(n % 3 = 0, NULL, n * 0.5e0)");
    std::unique_ptr<TClientDataSet> ds(
        work->OpenQuery(seq + QStringLiteral("SELECT n, %1 AS kwota, %2 AS ile FROM seq ORDER BY n").arg(kwota, ile)));
    ASSERT_TRUE(ds->FieldByName(QStringLiteral("kwota"))->IsNull() == false);
    TGrid g(ds.get());
    TDataSetListPrint print;
    TReport report;
    TDataSetReportData data(ds.get());
    // Build already goes through the values to find how wide the totals get, so a Null can cause
    // trouble here, before a page is laid out.
    ASSERT_NO_THROW(print.Build(report, TPrnListRec{ds.get(), &g.grid, QStringLiteral("Puste kwoty"), QString(), QString()}));
    report.AddDataSet(QStringLiteral("dane"), &data);
    report.PrepareReport();
    ASSERT_GE(report.PageCount(), 1);
    QMap<QString, QString> shown;
    // The last page is enough, since its running sum covers the whole list.
    for (const TPreparedObject &o : report.Page(report.PageCount() - 1).Objects)
        shown[report.ObjectName(o)] = report.ObjectText(o);
    auto q = conn->ExecuteQuery(seq + QStringLiteral("SELECT SUM(%1), SUM(%2) FROM seq").arg(kwota, ile));
    ASSERT_TRUE(q);
    EXPECT_DOUBLE_EQ(amount(shown.value(QStringLiteral("RunningSum1"))), q->Value(0, 0).ToDouble());
    EXPECT_DOUBLE_EQ(amount(shown.value(QStringLiteral("RunningSum2"))), q->Value(0, 1).ToDouble());
}

// A report saved from the preview in the program's own file opens again in
// a viewer of its own with the same pages (as a PDF of it shows); a file
// that is no such report is refused with a message. The pictures' name
// chosen last is kept ("BmpFile") and proposed again.
TEST_F(ListPrint, ASavedReportOpensAgain)
{
    auto ds = rows(120);
    TGrid g(ds.get());
    TDataSetListPrint print;
    TPrnListRec rec{ds.get(), &g.grid, QStringLiteral("Raport zapisany"), QString(), QStringLiteral("Listy\\Zapis")};
    print.ExecOptions = [](TFPrePrint &d) { d.PreviewButton->click(); };
    print.ExecPreview = [](QDialog &) {};
    const QString own = folder.filePath(QStringLiteral("lista.trp"));
    const QString pictures = folder.filePath(QStringLiteral("strony"));
    // The length is given because the text holds zero bytes: 13 characters, three zeros, a one and
    // "xyz" make 20. Without it the array would end at the first zero.
    const QString damaged = put(QStringLiteral("."), QStringLiteral("zly.trp"), QByteArray("TARNIK-RAPORT\0\0\0\1xyz", 20));
    int viewers = 0;
    QString openedTitle, openedStatus;
    print.OnViewer = [&](TPrintViewer &v) {
        auto *preview = qobject_cast<QDialog *>(v.parent());
        ASSERT_TRUE(preview);
        // Opening a report from the first viewer creates a second one, which calls this same hook
        // again from inside the first call. The early return keeps the second from repeating the
        // save and open steps below.
        if (++viewers > 1) {
            // The viewer of the opened report.
            openedTitle = preview->windowTitle();
            openedStatus = v.StatusLabel->text();
            preview->resize(1000, 700);
            preview->show();
            EXPECT_TRUE(SavePicture(preview, QStringLiteral("ListPrint_opened.png")));
            EXPECT_TRUE(SaveLargePicture(preview, QStringLiteral("ListPrint_opened_large.png")));
            return;
        }
        // One answer for each dialog, in the order of the four calls: save the report, open it,
        // open the damaged file, save the pictures. Changing the order of the calls means changing
        // this list too.
        services.Screen->Values = {Variant(own), Variant(own), Variant(damaged), Variant(pictures + QStringLiteral(".jpg"))};
        services.Screen->Calls.clear();
        EXPECT_TRUE(v.SaveReport());
        EXPECT_TRUE(services.Screen->Calls.value(0).startsWith(QStringLiteral("SaveFile:Raport_zapisany.trp|trp|")))
            << services.Screen->Calls.join(u'\n').toStdString();
        EXPECT_TRUE(v.OpenReport());
        EXPECT_FALSE(v.OpenReport());
        EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(QStringLiteral("Nie można otworzyć raportu")))
            << services.Screen->Calls.join(u'\n').toStdString();
        EXPECT_TRUE(v.SavePictures());
    };
    ASSERT_TRUE(print.PrintList(rec, pmPreview, QString(), nullptr));
    // The refused file must not open a viewer, so there are just the first one and that of the
    // good file.
    EXPECT_EQ(viewers, 2);
    EXPECT_EQ(openedTitle, QStringLiteral("Podgląd \"Raport zapisany\""));

    TReport opened;
    ASSERT_TRUE(opened.LoadPrepared(own)) << opened.ErrorText.toStdString();
    EXPECT_TRUE(openedStatus.endsWith(QStringLiteral(" z %1").arg(opened.PageCount()))) << openedStatus.toStdString();
    const QString fromOwn = folder.filePath(QStringLiteral("z_pliku.pdf"));
    const QString direct = folder.filePath(QStringLiteral("wprost.pdf"));
    ASSERT_TRUE(opened.ExportPdf(fromOwn));
    ASSERT_TRUE(print.PrintList(rec, pmPDF, direct, nullptr));
    EXPECT_GE(opened.PageCount(), 2);
    // Compares the whole text of two PDFs: one made from the saved file without the dataset, the
    // other printed anew from the rows. Equal texts show that saving loses none of the printed
    // text.
    EXPECT_EQ(pdfText(fromOwn), pdfText(direct));
    EXPECT_TRUE(QFile::exists(pictures + QStringLiteral("_Str_1.jpg")));
    TReport refused;
    EXPECT_FALSE(refused.LoadPrepared(damaged));
    // A file that does not exist is refused in the same way, with false and not with an exception.
    EXPECT_FALSE(refused.LoadPrepared(folder.filePath(QStringLiteral("brak.trp"))));

    TListPrintSettings kept;
    kept.Root = rec.SettingsRoot;
    kept.Load();
    // The base is stored without ".jpg", although the answer carried it, so page numbers can be
    // added to it the next time.
    EXPECT_EQ(kept.BmpFile, pictures);
    services.Screen->Values = {Variant(pictures + QStringLiteral("_2"))};
    services.Screen->Calls.clear();
    // The empty name makes the print ask for one. The proposal now comes from the stored base and
    // not from the list's title.
    EXPECT_TRUE(print.PrintList(rec, pmPict, QString(), nullptr));
    EXPECT_TRUE(services.Screen->Calls.filter(QStringLiteral("SaveFile:")).value(0).startsWith(
        QStringLiteral("SaveFile:") + pictures + u'|'))
        << services.Screen->Calls.join(u'\n').toStdString();
    kept.Load();
    EXPECT_EQ(kept.BmpFile, pictures + QStringLiteral("_2"));
}

// "&Ustawienie strony" takes paper, orientation and margins from the page
// dialog, and the paper is kept with the page's setup for the next print;
// "&Właściwości" on a station without a printer says so.
TEST_F(ListPrint, PageSetupAndPrinterProperties)
{
    auto ds = rows(30);
    TGrid g(ds.get());
    TDataSetListPrint print;
    TPrnListRec rec{ds.get(), &g.grid, QStringLiteral("Strona"), QString(), QStringLiteral("Listy\\Strona")};
    print.ExecPreview = [](QDialog &) {};
    print.ExecOptions = [this](TFPrePrint &d) {
        // Takes the place of running the page dialog and sets the layout on its printer, as a user
        // would. The margins differ from side to side, in the order left, top, right, bottom, so
        // two that were swapped would be noticed.
        d.ExecPageSetup = [](QPageSetupDialog &setup) {
            setup.printer()->setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                                       QMarginsF(5, 6, 7, 8), QPageLayout::Millimeter));
            return true;
        };
        d.PageSetupButton->click();
        EXPECT_TRUE(d.Landscape->isChecked());
        EXPECT_EQ(d.Papers->currentData().toInt(), int(QPageSize::A5));
        EXPECT_EQ(d.MarginLeft->text(), QStringLiteral("5"));
        EXPECT_EQ(d.MarginTop->text(), QStringLiteral("6"));
        EXPECT_EQ(d.MarginRight->text(), QStringLiteral("7"));
        EXPECT_EQ(d.MarginBottom->text(), QStringLiteral("8"));
        // Empty data on the current entry means that the station has no printer, and then the
        // button answers with a message. On a station with a printer this part is skipped.
        if (d.Printers->currentData().toString().isEmpty()) {
            services.Screen->Calls.clear();
            d.PropertiesButton->click();
            EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(QStringLiteral("nie ma zainstalowanej drukarki")))
                << services.Screen->Calls.join(u'\n').toStdString();
        }
        d.PreviewButton->click();
    };
    ASSERT_TRUE(print.PrintList(rec, pmPreview, QString(), nullptr));
    TListPrintSettings kept;
    kept.Root = rec.SettingsRoot;
    kept.Load();
    // The size is stored upright, 148 by 210, although the page was set to landscape, so the
    // orientation has to be kept apart from the size.
    EXPECT_EQ(kept.PaperSizeX, 148);
    EXPECT_EQ(kept.PaperSizeY, 210);
    EXPECT_EQ(kept.MarginBottom, 8);
    print.ExecOptions = [](TFPrePrint &d) {
        // The dialog is new and gets the paper from the stored settings, which proves that it was
        // read back.
        EXPECT_EQ(d.Papers->currentData().toInt(), int(QPageSize::A5));
        d.show();
        d.adjustSize();
        EXPECT_TRUE(SavePicture(&d, QStringLiteral("ListPrint_options_setup.png")));
        EXPECT_TRUE(SaveLargePicture(&d, QStringLiteral("ListPrint_options_setup_large.png")));
        d.CancelButton->click();
    };
    EXPECT_FALSE(print.PrintList(rec, pmPreview, QString(), nullptr));
}

// A job of several lists: with two options dialogs the second's cancel
// prints nothing although the first said print; printed, the lists go in
// order with the progress naming the list; a first list kept from printing
// (a tag) prints nothing; a preview shows the first list.
TEST_F(ListPrint, AJobOfSeveralLists)
{
    auto first = rows(30), second = rows(60), third = rows(10);
    TGrid g1(first.get()), g2(second.get()), g3(third.get());
    TListPrintJob job;
    // The last flag decides whether the list's options dialog is shown: it is false for the third
    // list, so only the first two are asked about.
    job.Items = {{TPrnListRec{first.get(), &g1.grid, QStringLiteral("Pierwsza"), QString(), QString()}, 1, true, true},
                 {TPrnListRec{second.get(), &g2.grid, QStringLiteral("Druga"), QString(), QString()}, 2, true, true},
                 {TPrnListRec{third.get(), &g3.grid, QStringLiteral("Trzecia"), QString(), QString()}, 1, true, false}};
    std::vector<std::pair<size_t, QString>> printed;
    job.PrintReport = [&printed](TReport &r, size_t item) {
        printed.emplace_back(item, r.ReportName);
        return true;
    };
    QStringList progress;
    job.OnProgress = [&progress](const QString &text) { progress << text; };
    std::vector<size_t> asked;
    job.ExecOptions = [&asked](TFPrePrint &d, size_t item) {
        asked.push_back(item);
        (item == 0 ? d.PrintButton : d.CancelButton)->click();
    };
    EXPECT_EQ(job.Execute(pmPrint, nullptr), 0);
    // Both dialogs come before the first page is printed, which is what lets the second cancel
    // hold back a list already confirmed.
    EXPECT_EQ(asked, (std::vector<size_t>{0, 1}));
    EXPECT_TRUE(printed.empty());

    job.ExecOptions = [](TFPrePrint &d, size_t) { d.PrintButton->click(); };
    // Execute returns 0 when nothing was printed, 1 after printing and 2 after a preview, as the
    // calls in this test show.
    EXPECT_EQ(job.Execute(pmPrint, nullptr), 1);
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[0], std::make_pair(size_t(0), QStringLiteral("Pierwsza")));
    EXPECT_EQ(printed[1], std::make_pair(size_t(1), QStringLiteral("Druga")));
    EXPECT_EQ(printed[2], std::make_pair(size_t(2), QStringLiteral("Trzecia")));
    ASSERT_EQ(progress.size(), 3);
    EXPECT_TRUE(progress[1].endsWith(QStringLiteral("\nraportu 2-ego"))) << progress[1].toStdString();
    // Here the text names the page alone, without the second line that tells which list is being
    // printed.
    EXPECT_EQ(TListPrintJob::ProgressText(4, 1, 1), QStringLiteral("Drukuje stronę 4"));

    // One list out of the job, the first kept from printing.
    printed.clear();
    job.Items[1].Print = false;
    // The third list is still due to be printed, yet nothing is: the tag on the first list stops
    // the whole job and not just that list.
    job.Items[0].Tag = 1;
    EXPECT_EQ(job.Execute(pmPrint, nullptr), 0);
    EXPECT_TRUE(printed.empty());
    int previewed = 0;
    job.ExecPreview = [&previewed](QDialog &d) {
        ++previewed;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Podgląd \"Pierwsza\""));
    };
    job.ExecOptions = [](TFPrePrint &d, size_t) { d.PreviewButton->click(); };
    // The tag is still set but does not hold back the preview. The job was asked to print, and the
    // button pressed in the dialog turns it into a preview of the first list.
    EXPECT_EQ(job.Execute(pmPrint, nullptr), 2);
    EXPECT_EQ(previewed, 1);
    EXPECT_TRUE(printed.empty());
}
