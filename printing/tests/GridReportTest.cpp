/*
 * Drives the grid-report engine from a dataset to its output and checks what comes out. Rows are
 * read from the test server into a client dataset, PrintDataSet asks for the settings and lays the
 * rows out, and the tests read back the PDF's text, its pixels, the pdfinfo output or the prepared
 * page objects. Expected sums come from queries of their own, so the engine's adding is compared
 * with the server's. The dialogs and the printer are replaced by hooks on the engine, or the real
 * modal dialog is driven by a handler set before the call. Services are installed for the whole
 * process, so the tests that install a profile or the report service register a scope guard that
 * takes it out again.
 */
#include "PrintingFixture.h"

#include "printing/PrintingModules.h"
#include "printing/grids/E_CustomWDReport.h"
#include "printing/grids/EngineDBReport.h"
#include "printing/grids/E_StylesWDReport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "core/FormatFloat.h"
#include "dates/Durations.h"
#include "sorvan/D_Sorvan.h"
#include "report/Report.h"
#include "stored/JProfile.h"
#include "settings/D_RegKelt.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QToolButton>
#include <QTabWidget>

#include <QDialog>
#include <QLabel>
#include <QPageSetupDialog>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QPrintPreviewWidget>

namespace {

// The connections, the temporary folder and the recorded screen messages come from the base
// fixture. This class adds only the demo data's setup and the query that several tests print.
class GridReport : public PrintingFixture {
public:
    // GoogleTest finds this static function by its name on the test's class and runs it once
    // before the suite's first test. The tests therefore share one database, and a test that
    // writes to it has to clear its own rows.
    static void SetUpTestSuite() { SetUpDemoSuite(); }

protected:
    // OpenQuery hands over a raw pointer, and the unique_ptr takes ownership of it here. The
    // caller has to keep the result alive for the whole of PrintDataSet, which gets it by a plain
    // get().
    std::unique_ptr<TClientDataSet> counterparties()
    {
        return std::unique_ptr<TClientDataSet>(
            work->OpenQuery(QStringLiteral("SELECT idn, symbol, nazwa, nip FROM kontrah ORDER BY nazwa")));
    }
};

}   // namespace

// Prints one register with the dialog left at its defaults and compares the PDF's text with the
// table, read again over a second connection.
TEST_F(GridReport, TheServersRowsReachThePdf)
{
    auto rows = counterparties();
    // An empty table would let the loop over the names pass without comparing anything.
    ASSERT_GT(rows->RecordCount(), 0);
    // The label has square brackets and Polish letters, so the header check below fails if either
    // is dropped or altered on the way to the page.
    rows->FieldByName(QStringLiteral("nazwa"))->SetDisplayLabel(QStringLiteral("Nazwa [pełna]"));
    TEngineDBReport report;
    // The hook answers in the dialog's place: true goes on to the report with the settings as the
    // dialog then holds them, false is the same as cancelling.
    report.ExecSettings = [](TECustomWDReport &) { return true; };
    // A name without ".pdf" is the prefix of the report's file.
    const QString base = folder.filePath(QStringLiteral("Rap"));
    // The first argument is the key under which the settings are kept, empty here; the sixth is
    // the report's title. A failed call prints the messages the engine put on the screen.
    ASSERT_TRUE(report.PrintDataSet(QString(), rows.get(), pmPDF, base, nullptr, QStringLiteral("Kontrahenci"),
                                    QString()))
        << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(report.WrittenFile(), folder.filePath(QStringLiteral("RapKontrahenci_p1.pdf")));
    const QString text = pdfText(report.WrittenFile());
    EXPECT_TRUE(text.contains(QStringLiteral("Kontrahenci")));
    EXPECT_TRUE(text.contains(QStringLiteral("Nazwa [pełna]")));
    // Ordinal numbers down to the last row.
    EXPECT_TRUE(text.contains(QStringLiteral("L.p.")));
    // The word boundaries keep a count such as 12 from being found inside 120 or 2012.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(rows->RecordCount()))));
    EXPECT_TRUE(text.contains(QStringLiteral("Liczba pozycji: %1").arg(rows->RecordCount())));
    // Every name the server holds, as the server holds it.
    TSQLConnection c;
    // A second connection with the same parameters reads the names without going through the
    // client dataset, so a name damaged on its way into the dataset would show up too.
    c.SetParams(conn->Params());
    c.Open();
    auto names = c.ExecuteQuery(QStringLiteral("SELECT nazwa FROM kontrah"));
    ASSERT_TRUE(names);
    for (int r = 0; r < names->RowCount(); ++r) {
        // Runs of blanks and line ends are reduced to one space on both sides, because the text
        // taken from a PDF breaks where the cell does. Only the first 30 characters are compared,
        // so a longer name that its cell cuts after them still passes.
        const QString name = VarToStr(names->Value(r, 0)).simplified();
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(text.simplified().contains(name.left(30)));
    }
    // The dataset's cursor stays where it was.
    EXPECT_EQ(rows->RecNo(), 1);
    // The screen service records messages instead of showing them; an empty list means the engine
    // had nothing to complain of.
    EXPECT_TRUE(services.Screen->Calls.isEmpty()) << services.Screen->Calls.join(u'\n').toStdString();
}

// The PDF's name from the prefix and the title.
TEST(GridReportNames, PdfFileName)
{
    // Separators in the title become spaces, those in the prefix's own file name become
    // underscores, and the slashes of its folder stay. So "Kasa/Bank;2024" gives "Kasa Bank 2024",
    // while "/tmp/x/R,a;p" gives "/tmp/x/R_a_p". The title then follows the prefix directly and
    // "_p1.pdf" closes the name.
    const struct {
        const char *prefix, *title, *name;
    } cases[] = {
        {"", "Kasa/Bank;2024", "Kasa Bank 2024_p1.pdf"},
        {"/tmp/x/Rap", "Kontrahenci", "/tmp/x/RapKontrahenci_p1.pdf"},
        {"/tmp/x/", "A+B~C|D\\E-F.G:H", "/tmp/x/A B C D E F G H_p1.pdf"},
        {"/tmp/x/R,a;p", "Zestawienie", "/tmp/x/R_a_pZestawienie_p1.pdf"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TEngineDBReport::PdfFileName(QString::fromUtf8(c.prefix), QString::fromUtf8(c.title)),
                  QString::fromUtf8(c.name))
            << c.title;
    // A sum's format is the field's own with thousands added where it has none: "0.00" becomes
    // "#,##0.00", a suffix such as " zł" is carried over, and a format that already groups comes
    // back unchanged, with its three decimals.
    EXPECT_EQ(TEngineDBReport::SumFormat(QStringLiteral("0.00")), QStringLiteral("#,##0.00"));
    EXPECT_EQ(TEngineDBReport::SumFormat(QStringLiteral("0.00 zł")), QStringLiteral("#,##0.00 zł"));
    EXPECT_EQ(TEngineDBReport::SumFormat(QStringLiteral("#,##0.000")), QStringLiteral("#,##0.000"));
}

// Amount columns are summed as the server sums them, in the field's format
// ("0.00" printed with thousands); whole numbers are not summed. An empty
// title is the report's own, in the PDF and in its name; a name ending in
// ".pdf" is the file itself.
TEST_F(GridReport, AmountsAreSummedAsTheServerSumsThem)
{
    // The cast holds the amounts to two decimals, so the server adds exact values: keys 1 and 2
    // would give 1234.57 + 2469.14 = 3703.71. The text has no ORDER BY because it is also used as
    // a subquery below.
    const QString sql = QStringLiteral("SELECT idn, symbol, CAST(idn * 1234.57 AS DECIMAL(14,2)) AS kwota FROM kontrah");
    auto rows = std::unique_ptr<TClientDataSet>(work->OpenQuery(sql + QStringLiteral(" ORDER BY symbol")));
    ASSERT_GT(rows->RecordCount(), 1);
    // The display format is set through the numeric field class, so the cast also checks that a
    // DECIMAL column arrives as a numeric field.
    auto *amount = dynamic_cast<TNumericField *>(rows->FieldByName(QStringLiteral("kwota")));
    ASSERT_TRUE(amount);
    // The rows print without a thousands separator and the sums with one. A single amount above
    // 1000 therefore cannot be mistaken for a sum when the occurrences are counted.
    amount->SetDisplayFormat(QStringLiteral("0.00"));
    TSQLConnection c;
    c.SetParams(conn->Params());
    c.Open();
    // The first column is the expected total. The second, the sum of the keys, is there only to
    // check that it is not printed.
    auto sums = c.ExecuteQuery(QStringLiteral("SELECT SUM(kwota), SUM(idn) FROM (%1) s").arg(sql));
    ASSERT_TRUE(sums);
    const QString expected = FormatFloat(QStringLiteral("#,##0.00"), sums->Value(0, 0).ToDouble());
    // Below 1000 the formats with and without thousands give the same text, and the test would not
    // tell them apart.
    ASSERT_GT(sums->Value(0, 0).ToDouble(), 1000.0);
    TEngineDBReport report;
    report.ExecSettings = [](TECustomWDReport &dialog) {
        // An empty title shows the report's own.
        EXPECT_EQ(dialog.ETytulRaportu->currentText(), TEngineDBReport::DefaultTitle());
        return true;
    };
    // The first name is taken as the file itself, the second as a prefix. The same report object
    // prints both, so the second run also shows that nothing of the first file's name is carried
    // over.
    for (const char *name : {"zestawienie.pdf", "Rap"}) {
        SCOPED_TRACE(name);
        const QString given = folder.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(report.PrintDataSet(QString(), rows.get(), pmPDF, given, nullptr, QString(), QString()))
            << services.Screen->Calls.join(u'\n').toStdString();
        // For "Rap" the path is the prefix, then the default title, then "_p1.pdf"; for
        // "zestawienie.pdf" it is the given path untouched.
        EXPECT_EQ(report.WrittenFile(), given.endsWith(QLatin1String(".pdf"))
                                            ? given
                                            : given + TEngineDBReport::DefaultTitle() + QStringLiteral("_p1.pdf"));
        const QString text = pdfText(report.WrittenFile());
        EXPECT_TRUE(text.contains(TEngineDBReport::DefaultTitle()));
        // Keeps the first page as a PNG at 80 dots per inch for looking at. The exit code is not
        // checked and no assertion here reads the picture.
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-f"),
                           QStringLiteral("1"), QStringLiteral("-singlefile"), report.WrittenFile(),
                           QStringLiteral(TARNIK_ARTIFACTS_DIR "/report_grid_sums")});
        // The one page's sum at its foot and the report's at its end.
        EXPECT_EQ(text.count(expected), 2) << expected.toStdString() << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Suma strony:")));
        EXPECT_TRUE(text.contains(QStringLiteral("Razem:")));
        EXPECT_FALSE(text.contains(VarToStr(sums->Value(0, 1)) + u'\n')) << "the keys' sum is printed";
    }
}

// One service instance prints the same rows in three modes: to the preview, whose page count is
// noted, to the printer hook, which has to get as many pages, and to a format the engine refuses.
TEST_F(GridReport, ThePreviewFromTheProgramsGridPrint)
{
    // The program's grids print through the engine once the area registers.
    RegisterPrintingModules();
    // A failed ASSERT returns from the test at once. The guard still removes the service then, so
    // the next test does not find this one's engine installed.
    const auto restore = qScopeGuard([] { Services::Install<IDBReportService>(nullptr); });
    // The cast checks that registering put this very engine behind the interface, and gives the
    // test the hooks, which it sets on the concrete class.
    auto *service = dynamic_cast<TEngineDBReport *>(DBReportService());
    ASSERT_TRUE(service);
    auto rows = counterparties();
    service->ExecSettings = [](TECustomWDReport &) { return true; };
    int pages = 0;
    // The hook gets the finished dialog in place of a modal run, so it has to show and close it
    // itself. An ASSERT inside leaves only the lambda; pages then stays 0 and the check after the
    // call fails.
    service->ExecPreview = [&pages](QDialog &dialog) {
        dialog.resize(1000, 760);
        dialog.show();
        auto *view = dialog.findChild<QPrintPreviewWidget *>();
        ASSERT_TRUE(view);
        // Has the pages generated now instead of waiting for the event loop, so that pageCount
        // counts the laid-out report.
        view->updatePreview();
        pages = view->pageCount();
        EXPECT_TRUE(SavePicture(&dialog, QStringLiteral("report_grid_preview.png")));
        EXPECT_TRUE(SaveLargePicture(&dialog, QStringLiteral("report_grid_preview_large.png")));
        dialog.close();
    };
    EXPECT_TRUE(service->PrintDataSet(QString(), rows.get(), pmPreview, QString(), nullptr,
                                      QStringLiteral("Kontrahenci"), QString()));
    EXPECT_GE(pages, 1);
    // Printing goes to the printer the engine is given.
    int printed = 0;
    // Stands in for the printer: it receives the prepared report, and its return value tells the
    // engine whether printing went well.
    service->PrintReport = [&printed](TReport &report) {
        printed = report.PageCount();
        return true;
    };
    EXPECT_TRUE(service->PrintDataSet(QString(), rows.get(), pmPrint, QString(), nullptr, QStringLiteral("Kontrahenci"),
                                      QString()));
    EXPECT_EQ(printed, pages);
    // A format the engine does not write says so.
    EXPECT_FALSE(service->PrintDataSet(QString(), rows.get(), pmXLS, QString(), nullptr, QStringLiteral("K"), QString()));
    // The preview and the printing before this left no message, so the single one recorded belongs
    // to the refused format.
    ASSERT_EQ(services.Screen->Calls.size(), 1);
    EXPECT_TRUE(services.Screen->Calls[0].contains(QStringLiteral("nie jest jeszcze dostępny")));
}

// The settings asked before the report, as a user fills them: the grouping
// by a field gives each group its header and its sums as the server sums
// the group; without ordinal numbers there is no "L.p."; a cancelled dialog
// makes nothing. Pictures of the dialog's tabs at the normal and a large font.
TEST_F(GridReport, TheSettingsGroupAndNumberAsChosen)
{
    // Odd and even keys make two groups, and the order by symbol is independent of them. The
    // engine has to sort by the group's field itself, or a group's header would appear once for
    // each run of its rows.
    const QString sql = QStringLiteral("SELECT symbol, IF(idn MOD 2 = 0, 'parzyste', 'nieparzyste') AS rodzaj, "
                                       "CAST(idn * 1234.57 AS DECIMAL(14,2)) AS kwota FROM kontrah");
    auto rows = std::unique_ptr<TClientDataSet>(work->OpenQuery(sql + QStringLiteral(" ORDER BY symbol")));
    // With three rows or more in two groups, at least one group has two rows to add up.
    ASSERT_GT(rows->RecordCount(), 2);
    rows->FieldByName(QStringLiteral("rodzaj"))->SetDisplayLabel(QStringLiteral("Rodzaj"));
    TSQLConnection c;
    c.SetParams(conn->Params());
    c.Open();
    auto groups = c.ExecuteQuery(QStringLiteral("SELECT rodzaj, SUM(kwota) FROM (%1) s GROUP BY rodzaj").arg(sql));
    ASSERT_TRUE(groups);
    // Both groups have to be present, otherwise the checks for separate headers and sums would
    // have only one group to look at.
    ASSERT_EQ(groups->RowCount(), 2);

    RegisterPrintingModules();
    const auto restore = qScopeGuard([] { Services::Install<IDBReportService>(nullptr); });
    auto *service = dynamic_cast<TEngineDBReport *>(DBReportService());
    ASSERT_TRUE(service);
    // Without the hook the engine runs the real modal dialog, so this test passes through the
    // window a user sees.
    service->ExecSettings = nullptr;
    const QString file = folder.filePath(QStringLiteral("grupy.pdf"));
    // The handler has to be set before PrintDataSet, because that call does not return until the
    // dialog is closed. It fills in the settings and ends with the OK button, which lets the call
    // go on.
    WhenModalShown([](QWidget *w) {
        auto *dialog = qobject_cast<TECustomWDReport *>(w);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Ustawienia dotyczące raportu"));
        EXPECT_EQ(dialog->ETytulRaportu->currentText(), QStringLiteral("Obroty"));
        EXPECT_TRUE(SavePicture(dialog, QStringLiteral("report_settings.png")));
        dialog->Tabs->setCurrentIndex(2);
        // The group's field and footer wait for grouping to be on.
        EXPECT_FALSE(dialog->CBGroupField->isEnabled());
        // click() takes the user's way and emits clicked as well as toggled, where setChecked
        // emits only toggled. The group's controls are expected to be enabled as soon as it
        // returns.
        dialog->CBGroupActive->click();
        EXPECT_TRUE(dialog->CBGroupField->isEnabled());
        // The list shows the fields' display labels, hence the search for "Rodzaj". The field's
        // name is the item's data, which other tests look up with findData.
        dialog->CBGroupField->setCurrentIndex(dialog->CBGroupField->findText(QStringLiteral("Rodzaj")));
        dialog->CBGroupFooter->setChecked(true);
        dialog->Tabs->setCurrentIndex(1);
        dialog->CBShowLP->setChecked(false);
        // Back to the grouping tab, since the pictures show whichever tab is current.
        dialog->Tabs->setCurrentIndex(2);
        EXPECT_TRUE(SavePicture(dialog, QStringLiteral("report_settings_grouping.png")));
        EXPECT_TRUE(SaveLargePicture(dialog, QStringLiteral("report_settings_grouping_large.png")));
        dialog->ButtonOK->click();
    });
    ASSERT_TRUE(service->PrintDataSet(QStringLiteral("Obroty"), rows.get(), pmPDF, file, nullptr,
                                      QStringLiteral("Obroty"), QString()))
        << services.Screen->Calls.join(u'\n').toStdString();
    // The label was chosen, but the condition is built from the field's name: the dataset's name,
    // a dot, and the name in double quotes.
    EXPECT_EQ(service->Options().GroupCondition(QStringLiteral("dane")), QStringLiteral("dane.\"rodzaj\""));
    const QString text = pdfText(file);
    // The page kept as a picture among the tests' pictures.
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                                  QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                                  file, QStringLiteral(TARNIK_ARTIFACTS_DIR "/report_grid_groups")});
    EXPECT_FALSE(text.contains(QStringLiteral("L.p."))) << text.toStdString();
    for (int g = 0; g < groups->RowCount(); ++g) {
        const QString name = VarToStr(groups->Value(g, 0));
        // This test sets no display format on the amount, so the sums are expected with thousands
        // and two decimals by default.
        const QString sum = FormatFloat(QStringLiteral("#,##0.00"), groups->Value(g, 1).ToDouble());
        EXPECT_TRUE(text.contains(QStringLiteral("Rodzaj: ") + name)) << name.toStdString() << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(sum)) << sum.toStdString();
    }
    // With groups no page sums: the whole report's sum shows once.
    auto total = c.ExecuteQuery(QStringLiteral("SELECT SUM(kwota) FROM (%1) s").arg(sql));
    ASSERT_TRUE(total);
    EXPECT_EQ(text.count(FormatFloat(QStringLiteral("#,##0.00"), total->Value(0, 0).ToDouble())), 1);
    EXPECT_FALSE(text.contains(QStringLiteral("Suma strony:")));
    // Each group once: the rows come sorted by the group's field, and the
    // dataset keeps its own order afterwards.
    EXPECT_EQ(text.count(QStringLiteral("Rodzaj: parzyste")), 1) << text.toStdString();
    // The sorting for the groups is temporary: an index set for the printing has to be gone when
    // the call returns.
    EXPECT_TRUE(rows->IndexFieldNames().isEmpty());

    // Cancelled: nothing is written.
    QFile::remove(file);
    // Set again before the call, which blocks as the first did. The file of the first run has just
    // been removed, so one found afterwards could only come from the cancelled run.
    WhenModalShown([](QWidget *w) {
        if (auto *dialog = qobject_cast<TECustomWDReport *>(w))
            dialog->ButtonCancel->click();
    });
    EXPECT_FALSE(service->PrintDataSet(QStringLiteral("Obroty"), rows.get(), pmPDF, file, nullptr,
                                       QStringLiteral("Obroty"), QString()));
    EXPECT_FALSE(QFile::exists(file));
}

// The settings chosen for a report key are offered again the next time, in
// the user's profile; another key keeps its own.
TEST_F(GridReport, TheSettingsAreKeptPerReport)
{
    // The factory is fetched and then called to make a profile. The user and the owner are set
    // before it is installed, so what the engine keeps goes under them. The tests that install a
    // profile each use their own user name and GUID, which keeps their settings apart.
    std::shared_ptr<IProfile> store = ProfileFactory()();
    store->SetUserIdn(QStringLiteral("jan"));
    store->SetOwnerGUID(QStringLiteral("{6F1C2A4B-0000-4000-8000-0000000000AA}"));
    Services::Install<IProfile>(store);
    const auto restore = qScopeGuard([] { Services::Install<IProfile>(nullptr); });
    auto rows = counterparties();
    TEngineDBReport report;
    const QString file = folder.filePath(QStringLiteral("k.pdf"));
    // The first run finds the defaults, with ordinal numbers on, and changes what the second run
    // has to find: numbers off, landscape, and grouping by the field "symbol".
    report.ExecSettings = [](TECustomWDReport &dialog) {
        EXPECT_TRUE(dialog.CBShowLP->isChecked());
        dialog.CBShowLP->setChecked(false);
        dialog.RBPozioma->setChecked(true);
        dialog.CBGroupActive->setChecked(true);
        dialog.CBGroupField->setCurrentIndex(dialog.CBGroupField->findData(QStringLiteral("symbol")));
        return true;
    };
    ASSERT_TRUE(report.PrintDataSet(QStringLiteral("Kontrahenci"), rows.get(), pmPDF, file, nullptr, QString(), QString()));
    // Counts the hook's calls. The checks sit inside the hooks, so without the count a run that
    // skipped the dialog would pass unnoticed.
    int asked = 0;
    report.ExecSettings = [&asked](TECustomWDReport &dialog) {
        ++asked;
        EXPECT_FALSE(dialog.CBShowLP->isChecked());
        EXPECT_TRUE(dialog.RBPozioma->isChecked());
        EXPECT_TRUE(dialog.CBGroupActive->isChecked());
        EXPECT_EQ(dialog.CBGroupField->currentData().toString(), QStringLiteral("symbol"));
        return true;
    };
    ASSERT_TRUE(report.PrintDataSet(QStringLiteral("Kontrahenci"), rows.get(), pmPDF, file, nullptr, QString(), QString()));
    // Same report object, same dataset, different key: the defaults have to be back, although the
    // run just before used the changed settings.
    report.ExecSettings = [&asked](TECustomWDReport &dialog) {
        ++asked;
        EXPECT_TRUE(dialog.CBShowLP->isChecked());
        EXPECT_FALSE(dialog.CBGroupActive->isChecked());
        return true;
    };
    ASSERT_TRUE(report.PrintDataSet(QStringLiteral("Inny"), rows.get(), pmPDF, file, nullptr, QString(), QString()));
    // The second and third hooks count, the first does not.
    EXPECT_EQ(asked, 2);
}

// The style sets: a copy of a delivered set under a new name, edited (the
// header red), chosen, and kept in the user's profile with the report's
// choice; the delivered seven cannot be deleted, the copy can. Groups start
// their pages with their own numbers, and wrapped cells make the rows taller
// (more pages) instead of cutting the text.
TEST_F(GridReport, StylesWrappingAndAPagePerGroup)
{
    std::shared_ptr<IProfile> store = ProfileFactory()();
    store->SetUserIdn(QStringLiteral("anna"));
    store->SetOwnerGUID(QStringLiteral("{6F1C2A4B-0000-4000-8000-0000000000AB}"));
    Services::Install<IProfile>(store);
    const auto restore = qScopeGuard([] { Services::Install<IProfile>(nullptr); });
    // Each description is the name four times, then "koniec" and the symbol, so the end of the
    // text can be recognised and a cut cell loses exactly that part. CONCAT_WS leaves out null
    // values, so a row without a name still has its end.
    const QString sql = QStringLiteral(
        "SELECT symbol, IF(idn MOD 2 = 0, 'parzyste', 'nieparzyste') AS rodzaj, "
        "CONCAT_WS(' ', nazwa, nazwa, nazwa, nazwa, 'koniec', symbol) AS opis FROM kontrah ORDER BY symbol");
    auto rows = std::unique_ptr<TClientDataSet>(work->OpenQuery(sql));
    ASSERT_GT(rows->RecordCount(), 2);
    // Thirty characters keep the column narrow, so that a text of four names needs several lines.
    rows->FieldByName(QStringLiteral("opis"))->SetDisplayWidth(30);
    rows->FieldByName(QStringLiteral("rodzaj"))->SetDisplayLabel(QStringLiteral("Rodzaj"));
    TEngineDBReport report;
    const QString file = folder.filePath(QStringLiteral("style.pdf"));
    // The steps build on each other: the copy becomes the chosen set, the refused second copy must
    // leave it chosen, and the editor then works on it. The report is printed with the set that is
    // chosen at the end.
    report.ExecSettings = [](TECustomWDReport &dialog) {
        EXPECT_EQ(dialog.LBStyles->count(), TDBReportStyleSheet::BuiltInCount);
        EXPECT_EQ(dialog.LBStyles->currentItem()->text(), TDBReportStyleSheet::DefaultSetName());
        for (int row = 0; row < TDBReportStyleSheet::BuiltInCount; ++row) {
            dialog.LBStyles->setCurrentRow(row);
            EXPECT_FALSE(dialog.BDeleteStyle->isEnabled()) << row;
        }
        // Row 3 is the delivered set "Szary", as the proposed name in the next hook shows.
        dialog.LBStyles->setCurrentRow(3);
        // Replaces the question for the new set's name. The proposal is made from the copied set's
        // name, and the returned text becomes the name of the copy.
        dialog.AskStyleName = [](const QString &proposed) {
            EXPECT_EQ(proposed, QStringLiteral("Szary <Użytkownika>"));
            return QStringLiteral("Czerwony");
        };
        dialog.BCopyStyle->click();
        EXPECT_EQ(dialog.LBStyles->currentItem()->text(), QStringLiteral("Czerwony"));
        EXPECT_TRUE(dialog.BDeleteStyle->isEnabled());
        // A second copy under a name that exists is refused.
        dialog.AskStyleName = [](const QString &) { return QStringLiteral("Szary"); };
        // "Szary" is already a delivered set, so nothing is added and the count stays one above
        // the delivered sets. The message it causes is checked after the printing.
        dialog.BCopyStyle->click();
        EXPECT_EQ(dialog.LBStyles->count(), TDBReportStyleSheet::BuiltInCount + 1);
        // The hook gets the set by reference and changes it in place; returning true accepts the
        // change.
        dialog.ExecStyleEditor = [](TDBReportStyleSet &set) {
            set.Find(QStringLiteral("Header"))->Color = QColor(255, 0, 0);
            return true;
        };
        dialog.BEditStyle->click();
        dialog.CBGroupActive->click();
        dialog.CBGroupField->setCurrentIndex(dialog.CBGroupField->findData(QStringLiteral("rodzaj")));
        dialog.CBBreakPage->setChecked(true);
        // Numbers start again from 1 in each group, which the loop over the pages checks.
        dialog.CBLocalLP->setChecked(true);
        // Index 2 makes the cells wrap; the last run of this test picks index 0 for comparison.
        dialog.CBWrapMemo->setCurrentIndex(2);
        return true;
    };
    ASSERT_TRUE(report.PrintDataSet(QStringLiteral("Style"), rows.get(), pmPDF, file, nullptr, QStringLiteral("Style"),
                                    QString()))
        << services.Screen->Calls.join(u'\n').toStdString();
    // The only message is the one about the name that already exists; the printing itself added
    // none.
    ASSERT_EQ(services.Screen->Calls.size(), 1);
    EXPECT_TRUE(services.Screen->Calls.first().contains(QStringLiteral("już istnieje")));
    EXPECT_EQ(report.Options().StyleId, QStringLiteral("Czerwony"));
    // The extracted text has a form feed between pages. Empty parts are skipped so that one after
    // the last page does not count as a page.
    const QStringList pages = pdfText(file).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    // Each group on its own page, numbered from 1; every description whole.
    int groupPages = 0;
    for (const QString &page : pages) {
        // "nieparzyste" ends in "parzyste", so the word alone would match both groups. With
        // "Rodzaj: " in front the two texts exclude each other.
        const bool odd = page.contains(QStringLiteral("Rodzaj: nieparzyste")), even = page.contains(QStringLiteral("Rodzaj: parzyste"));
        EXPECT_FALSE(odd && even) << page.toStdString();
        // A page that only continues a group has no group header and is passed over. The total of
        // two therefore also means that each group's header stands on one page.
        if (odd || even) {
            ++groupPages;
            // Looks for a line that begins with the number 1, then blanks, then text. "1  ABC"
            // matches, while "11  ABC" does not, because a blank has to follow the 1.
            EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("(^|\\n)\\s*1\\s+\\S")))) << page.toStdString();
        }
    }
    EXPECT_EQ(groupPages, 2);
    // Goes through the dataset for every symbol. The text is simplified first, since wrapping can
    // put "koniec" and its symbol on different lines.
    for (rows->First(); !rows->Eof(); rows->Next())
        EXPECT_TRUE(pdfText(file).simplified().contains(QStringLiteral("koniec ") + rows->FieldByName(QStringLiteral("symbol"))->AsString()));
    // The header's red background on the page.
    const QString picture = QStringLiteral(TARNIK_ARTIFACTS_DIR "/report_grid_styles");
    // Unlike in the other tests the picture is read back here. With -singlefile the tool adds only
    // ".png" to the given name and no page number, which is the name loaded next.
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                                  QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                                  file, picture});
    const QImage page(picture + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // Counts pixels of exactly the chosen red, so blended edges do not count. At 80 dots per inch
    // one pixel is about 0.32 mm, and 500 of them make an area of about 16 by 3 mm: a filled
    // background, not a thin line.
    int red = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            red += page.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GT(red, 500);

    // Kept: the copy is offered and chosen again; deleted, it is gone the
    // next time and the report falls back to the first set.
    report.ExecSettings = [](TECustomWDReport &dialog) {
        EXPECT_EQ(dialog.LBStyles->count(), TDBReportStyleSheet::BuiltInCount + 1);
        EXPECT_EQ(dialog.LBStyles->currentItem()->text(), QStringLiteral("Czerwony"));
        EXPECT_TRUE(dialog.CBBreakPage->isChecked());
        EXPECT_TRUE(dialog.CBLocalLP->isChecked());
        EXPECT_EQ(dialog.CBWrapMemo->currentIndex(), 2);
        // Deletes the chosen copy and then cancels the dialog. The next run finds only the
        // delivered sets, so a deletion is kept even when the report is not printed.
        dialog.BDeleteStyle->click();
        dialog.CBWrapMemo->setCurrentIndex(0);
        return false;
    };
    EXPECT_FALSE(report.PrintDataSet(QStringLiteral("Style"), rows.get(), pmPDF, file, nullptr, QStringLiteral("Style"),
                                     QString()));
    // The page count of the first run is remembered, because the same file is written again by the
    // run without wrapping.
    int wrappedPages = pages.size(), plainPages = 0;
    report.ExecSettings = [&plainPages](TECustomWDReport &dialog) {
        EXPECT_EQ(dialog.LBStyles->count(), TDBReportStyleSheet::BuiltInCount);
        // Both causes of extra pages are switched off, the break between groups here and the
        // wrapping on the next line, so the report has to come out shorter.
        dialog.CBBreakPage->setChecked(false);
        dialog.CBWrapMemo->setCurrentIndex(0);
        return true;
    };
    ASSERT_TRUE(report.PrintDataSet(QStringLiteral("Style"), rows.get(), pmPDF, file, nullptr, QStringLiteral("Style"),
                                    QString()));
    plainPages = int(pdfText(file).split(u'\f', Qt::SkipEmptyParts).size());
    // The report's kept choice named the deleted set; the first set takes its place without an
    // error.
    EXPECT_EQ(report.Options().StyleId, TDBReportStyleSheet::DefaultSetName());
    EXPECT_LT(plainPages, wrappedPages);
}

// The titles used before are offered (the chosen one moves to the top of
// the users' history rows on the server); the paper chosen is the PDF's and
// is offered again; a duration column sums by its pattern, "(brak)" without
// rows.
TEST_F(GridReport, TitleHistoryPaperAndDurationSums)
{
    const QString historySql = QStringLiteral("SELECT history FROM historia WHERE sysid = -1 AND subid = 1001");
    // The history is compared as an exact text further down, so rows left by an earlier run have
    // to go first. The guard below clears them again even after a failed ASSERT.
    conn->ExecuteDirect(QStringLiteral("DELETE FROM historia WHERE sysid = -1 AND subid = 1001"));
    const auto clean =
        qScopeGuard([this] { conn->ExecuteDirect(QStringLiteral("DELETE FROM historia WHERE sysid = -1 AND subid = 1001")); });
    std::shared_ptr<IProfile> store = ProfileFactory()();
    store->SetUserIdn(QStringLiteral("ewa"));
    store->SetOwnerGUID(QStringLiteral("{6F1C2A4B-0000-4000-8000-0000000000AC}"));
    Services::Install<IProfile>(store);
    const auto restore = qScopeGuard([] { Services::Install<IProfile>(nullptr); });
    TDSorvan module;
    module.OpenHistory();
    // The titles are checked against the history table later, so the test stops here if the
    // history dataset did not open.
    ASSERT_TRUE(module.cdsHistoria() && module.cdsHistoria()->Active());
    auto rows = std::unique_ptr<TClientDataSet>(
        work->OpenQuery(QStringLiteral("SELECT symbol, idn * 95 AS czas FROM kontrah ORDER BY symbol")));
    auto *time = dynamic_cast<TNumericField *>(rows->FieldByName(QStringLiteral("czas")));
    ASSERT_TRUE(time);
    // "TM" is a duration pattern, not a number mask. The expected sum below is formatted with the
    // same pattern, so the column's sum has to follow it too.
    time->SetDisplayFormat(QStringLiteral("TM"));
    TEngineDBReport report;
    const QString file = folder.filePath(QStringLiteral("czas.pdf"));
    // Two runs with different titles, so that their order in the history can be seen. The title
    // passed to PrintDataSet is "Czas" both times, and the dialog replaces it.
    for (const char *title : {"Zestawienie A", "Zestawienie B"}) {
        report.ExecSettings = [title](TECustomWDReport &dialog) {
            dialog.ETytulRaportu->setCurrentText(QString::fromUtf8(title));
            dialog.CBPaperPrn->setCurrentIndex(dialog.CBPaperPrn->findData(int(QPageSize::A5)));
            dialog.RBPionowa->setChecked(true);
            return true;
        };
        ASSERT_TRUE(report.PrintDataSet(QStringLiteral("Czas"), rows.get(), pmPDF, file, nullptr, QStringLiteral("Czas"),
                                        QString()))
            << services.Screen->Calls.join(u'\n').toStdString();
    }
    // The last used title comes first: after the first run the history holds A, after the second B
    // and then A. "Czas" was only proposed and is not stored.
    EXPECT_EQ(probe(historySql), QStringLiteral("Zestawienie B\nZestawienie A"));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    // The output is read only after the process has ended, with a minute as the limit; pdfinfo
    // names a paper size it recognises in brackets.
    info.waitForFinished(60000);
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("(A5)")));
    const auto total = conn->ExecuteQuery(QStringLiteral("SELECT SUM(idn * 95) FROM kontrah"));
    ASSERT_TRUE(total);
    // The server adds the plain numbers and only the total is formatted: keys 1, 2 and 3 would
    // give 95 + 190 + 285 = 570 before the pattern is applied.
    const QString sum = FormatDurationByPattern(QStringLiteral("TM"), true, true, Currency(total->Value(0, 0).ToInt()));
    EXPECT_TRUE(pdfText(file).contains(sum)) << sum.toStdString() << "\n" << pdfText(file).toStdString();

    report.ExecSettings = [](TECustomWDReport &dialog) {
        EXPECT_EQ(dialog.CBPaperPrn->currentData().toInt(), int(QPageSize::A5));
        QStringList titles;
        for (int i = 0; i < dialog.ETytulRaportu->count(); ++i)
            titles << dialog.ETytulRaportu->itemText(i);
        // The title given by the caller stands first, then the history from the newest. Index 2 is
        // thus "Zestawienie A", the older one, and choosing it has to move it to the top without
        // leaving a second entry.
        EXPECT_EQ(titles, QStringList({QStringLiteral("Czas"), QStringLiteral("Zestawienie B"), QStringLiteral("Zestawienie A")}));
        dialog.ETytulRaportu->setCurrentIndex(2);
        return true;
    };
    // The condition matches no row but keeps the columns, so the report still has its header and a
    // sum to fill in.
    auto none = std::unique_ptr<TClientDataSet>(
        work->OpenQuery(QStringLiteral("SELECT symbol, idn * 95 AS czas FROM kontrah WHERE idn < 0")));
    // The format belongs to the field of one dataset, so it has to be set again on this one.
    dynamic_cast<TNumericField *>(none->FieldByName(QStringLiteral("czas")))->SetDisplayFormat(QStringLiteral("TM"));
    ASSERT_TRUE(report.PrintDataSet(QStringLiteral("Czas"), none.get(), pmPDF, file, nullptr, QStringLiteral("Czas"),
                                    QString()));
    EXPECT_EQ(probe(historySql), QStringLiteral("Zestawienie A\nZestawienie B"));
    EXPECT_TRUE(pdfText(file).contains(QStringLiteral("(brak)"))) << pdfText(file).toStdString();
}

// The style editor works on a copy: the chosen part's frame lines (one by
// one, all, none), font size and background change the copy only; the sheet
// written as text and read back is the same, and a text that is no sheet
// leaves it as it was.
TEST(GridReportStyles, TheEditorChangesACopyAndTheSheetReadsBack)
{
    // Kept as a copy to compare with at the end: the editor starts from it and must not change it.
    const TDBReportStyleSet standard = TDBReportStyleSheet::BuiltIn().Sets.front();
    TEStylesWDReport editor;
    editor.SetStyleSet(standard);
    ASSERT_EQ(editor.LBStyl->count(), 6);
    EXPECT_EQ(editor.LBStyl->item(2)->text(), QStringLiteral("Nagłówek tabeli"));
    editor.LBStyl->setCurrentRow(3);   // "Dane raportu"
    // The parts are addressed by row, so the name is checked before the calls below rely on row 3
    // being the body.
    ASSERT_EQ(editor.CurrentStyle()->Name, QStringLiteral("Body"));
    EXPECT_TRUE(editor.BLeft->isChecked());
    // The buttons switch single lines of a full frame. Taking left and right away from left, top,
    // right and bottom leaves top and bottom.
    editor.BLeft->click();
    editor.BRight->click();
    EXPECT_EQ(editor.CurrentStyle()->Frame, fsTop | fsBottom);
    editor.BNone->click();
    EXPECT_EQ(editor.CurrentStyle()->Frame, fsNone);
    // The buttons have to follow the style: after "none" they show no line, so that the next click
    // starts from what is really set.
    EXPECT_FALSE(editor.BTop->isChecked());
    editor.BAll->click();
    EXPECT_EQ(editor.CurrentStyle()->Frame, fsLeft | fsTop | fsRight | fsBottom);
    // Takes the top line off the full frame, which gives the left, right and bottom lines expected
    // in the edited set.
    editor.BTop->click();
    editor.ESize->setValue(11);
    // Changing the part loads its values into the same controls. The title's 13 must show without
    // being written to the body, whose 11 is checked in the edited set below.
    editor.LBStyl->setCurrentRow(0);
    EXPECT_DOUBLE_EQ(editor.ESize->value(), 13) << "the title's own size is shown";
    const TDBReportStyleSet edited = editor.StyleSet();
    EXPECT_EQ(edited.Find(QStringLiteral("Body"))->Frame, fsLeft | fsRight | fsBottom);
    EXPECT_DOUBLE_EQ(edited.Find(QStringLiteral("Body"))->Font.Size, 11);
    EXPECT_EQ(standard.Find(QStringLiteral("Body"))->Frame, fsLeft | fsTop | fsRight | fsBottom);

    TDBReportStyleSheet sheet = TDBReportStyleSheet::BuiltIn();
    sheet.Sets.push_back(edited);
    // The name has angle brackets, an ampersand and quotes, which have to be escaped in the
    // sheet's text and restored when it is read.
    sheet.Sets.back().Name = QStringLiteral("Mój <styl> & \"cudzysłów\"");
    sheet.Sets.back().Find(QStringLiteral("Header"))->Color = QColor(0x12, 0x34, 0x56);
    TDBReportStyleSheet again;
    ASSERT_TRUE(again.FromText(sheet.ToText()));
    ASSERT_EQ(again.Sets.size(), sheet.Sets.size());
    // Comparing the texts covers everything that is written out; the name and the colour are then
    // checked by themselves, since a value missing from the text would be missing on both sides.
    EXPECT_EQ(again.ToText(), sheet.ToText());
    EXPECT_EQ(again.Sets.back().Name, sheet.Sets.back().Name);
    EXPECT_EQ(again.Sets.back().Find(QStringLiteral("Header"))->Color, QColor(0x12, 0x34, 0x56));
    // Well-formed markup without any set is refused as well as plain text. The count afterwards
    // shows that a refused text does not clear the sheet already loaded.
    EXPECT_FALSE(again.FromText(QStringLiteral("<styles/>")));
    EXPECT_FALSE(again.FromText(QStringLiteral("nie arkusz")));
    EXPECT_EQ(again.Sets.size(), sheet.Sets.size());
    // A set asked for by a name no longer there: the first.
    EXPECT_EQ(again.Find(QStringLiteral("Usunięty"))->Name, TDBReportStyleSheet::DefaultSetName());
}

// The group header's condition: the field of the report's dataset, else the
// expression; a header that never starts a group without either.
TEST(GridReportNames, GroupCondition)
{
    // The field wins over the expression: with "symbol" and "x > 1" both given, the condition is
    // the field. With neither, or with grouping off, it is "1=0", which is false for each row.
    const struct {
        bool active;
        const char *field, *expr, *condition;
    } cases[] = {
        {true, "symbol", "", "dane.\"symbol\""},
        {true, "symbol", "x > 1", "dane.\"symbol\""},
        {true, "", "x > 1", "x > 1"},
        {true, "", "", "1=0"},
        {false, "symbol", "", "1=0"},
    };
    for (const auto &c : cases) {
        // Fresh options in each case, so that nothing from the row before can decide the result.
        TDBReportOptions o;
        o.GroupActive = c.active;
        o.GroupField = QString::fromLatin1(c.field);
        o.GroupExpr = QString::fromLatin1(c.expr);
        EXPECT_EQ(o.GroupCondition(QStringLiteral("dane")), QString::fromLatin1(c.condition)) << c.field << c.expr;
        // Grouping() has to agree with the condition: it is true exactly where the condition is
        // something other than "1=0".
        EXPECT_EQ(o.Grouping(), QString::fromLatin1(c.condition) != QLatin1String("1=0"));
    }
}

namespace {

// The prepared pages' objects of a grid report printed through the hook.
struct TGridReportPages {
    // Copies, made inside the PrintReport hook so that they can be examined after PrintDataSet has
    // returned. They keep the order in which the page holds them.
    std::vector<std::pair<QString, TPreparedObject>> objects;   // page 1, by their item's name
    QSizeF size;
    // Gives the place of the first object with that name. A missing one gives a null rectangle,
    // which the callers test with isNull.
    QRectF rect(const QString &name) const
    {
        for (const auto &[n, o] : objects)
            if (n == name)
                return o.Rect;
        return QRectF();
    }
};

}   // namespace

// The columns: without ordinal numbers the first column starts at the left
// margin and there is no "L.p."; with the last column to the page's edge its
// right side is the right margin's place, else the columns end before it.
// An empty title is "Zawartość przeglądarki".
TEST_F(GridReport, ColumnsFromTheMarginToTheEdge)
{
    // Two fields, so "MHeader1" is the first column's header and "MHeader2" the last one's.
    auto rows = std::unique_ptr<TClientDataSet>(
        work->OpenQuery(QStringLiteral("SELECT symbol, nip FROM kontrah ORDER BY symbol")));
    struct {
        bool lp, fit;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "L.p. " << c.lp << ", fit " << c.fit);
        TEngineDBReport report;
        // An empty title is shown and printed as "Zawartość przeglądarki".
        const QString title = c.lp && c.fit ? QString() : QStringLiteral("Kolumny");
        const QString shownTitle = title.isEmpty() ? QStringLiteral("Zawartość przeglądarki") : title;
        // Captures by reference, which holds because the report and its hooks live no longer than
        // this pass of the loop.
        report.ExecSettings = [&c, &shownTitle](TECustomWDReport &dialog) {
            EXPECT_EQ(dialog.ETytulRaportu->currentText(), shownTitle);
            dialog.CBShowLP->setChecked(c.lp);
            dialog.CBFitLastColumn->setChecked(c.fit);
            dialog.RBPionowa->setChecked(true);
            return true;
        };
        TGridReportPages pages;
        QMarginsF margins;
        QString printed;
        // Printing ends in this hook, where the prepared report gives positions directly instead
        // of through a PDF. The values are copied out for the checks below.
        report.PrintReport = [&pages, &margins, &printed](TReport &r) {
            printed = r.PageTexts(0).join(u'\n');
            pages.size = r.Page(0).Size;
            margins = r.Template.Margins;
            for (const TPreparedObject &o : r.Page(0).Objects)
                pages.objects.emplace_back(r.ObjectName(o), o);
            return true;
        };
        ASSERT_TRUE(report.PrintDataSet(QStringLiteral("Kolumny"), rows.get(), pmPrint, QString(), nullptr, title,
                                        QString()));
        EXPECT_TRUE(printed.contains(shownTitle)) << printed.toStdString();
        const QRectF lp = pages.rect(QStringLiteral("MHeaderLP"));
        const QRectF first = pages.rect(QStringLiteral("MHeader1"));
        const QRectF last = pages.rect(QStringLiteral("MHeader2"));
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(lp.isNull(), !c.lp);
        // The ordinal column is 34 pixels wide at 96 to the inch: 34 × 25.4 / 96 is about 9.0 mm.
        // With a left margin of 10 mm the first column would start at 19.0 mm with the numbers and
        // at 10 mm without them.
        EXPECT_NEAR(first.left(), margins.left() + (c.lp ? 34 * 25.4 / 96 : 0), 0.01);
        // On a page 210 mm wide with a right margin of 10 mm the edge is at 200 mm. A fitted last
        // column ends there; one that is not fitted has to end more than 1 mm earlier.
        const double edge = pages.size.width() - margins.right();
        if (c.fit)
            EXPECT_NEAR(last.right(), edge, 0.01);
        else
            EXPECT_LT(last.right(), edge - 1);
    }
}

// "Edytuj styl" changes the chosen set for this report alone: the report's
// header has the changed background, the style sets stay as they were and
// the next report's dialog shows the set unchanged. A typed paper size makes
// the paper "Własny rozmiar" and the PDF's pages are of that size; the page
// dialog sets paper, orientation and margins.
TEST_F(GridReport, ThisReportsStyleTypedPaperAndThePageDialog)
{
    std::shared_ptr<IProfile> store = ProfileFactory()();
    store->SetUserIdn(QStringLiteral("ola"));
    store->SetOwnerGUID(QStringLiteral("{6F1C2A4B-0000-4000-8000-0000000000AD}"));
    Services::Install<IProfile>(store);
    const auto restore = qScopeGuard([] { Services::Install<IProfile>(nullptr); });
    auto rows = counterparties();
    TEngineDBReport report;
    const QColor red(0xE0, 0x20, 0x20);
    report.ExecSettings = [&red](TECustomWDReport &dialog) {
        dialog.RBPionowa->setChecked(true);
        dialog.CBPaperPrn->setCurrentIndex(dialog.CBPaperPrn->findData(int(QPageSize::A5)));
        // The size fields are in centimetres and follow the chosen paper.
        EXPECT_NEAR(dialog.WidthE->value(), 14.8, 0.01);
        // A width of 15 no longer matches the chosen A5, so the list has to move to its first
        // entry, the custom size, without being touched.
        dialog.WidthE->setValue(15);
        EXPECT_EQ(dialog.CBPaperPrn->currentIndex(), 0);
        EXPECT_EQ(dialog.CBPaperPrn->currentText(), QStringLiteral("Własny rozmiar"));
        dialog.HeightE->setValue(25);
        dialog.ExecStyleEditor = [&red](TDBReportStyleSet &set) {
            set.Find(QStringLiteral("Header"))->Color = red;
            return true;
        };
        // This button edits the style for the one run, unlike BEditStyle, which changes the set
        // itself. The label says so, and the style sheet has to remain unchanged.
        dialog.BEditCurrStyle->click();
        EXPECT_TRUE(dialog.LCurrStyles->text().contains(QStringLiteral("zmieniony dla tego wydruku")));
        EXPECT_FALSE(dialog.StyleSheetChanged());
        dialog.Tabs->setCurrentIndex(3);
        EXPECT_TRUE(SavePicture(&dialog, QStringLiteral("report_settings_run_style.png")));
        EXPECT_TRUE(SaveLargePicture(&dialog, QStringLiteral("report_settings_run_style_large.png")));
        return true;
    };
    const QString file = folder.filePath(QStringLiteral("wlasny.pdf"));
    ASSERT_TRUE(report.PrintDataSet(QStringLiteral("Wlasny"), rows.get(), pmPDF, file, nullptr, QString(), QString()));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    info.waitForFinished(60000);
    // 15 × 25 cm in whole points.
    const QString pageInfo = QString::fromUtf8(info.readAllStandardOutput());
    // A point is 1/72 inch: 15 / 2.54 × 72 = 425.2 and 25 / 2.54 × 72 = 708.7, rounded to 425 and
    // 709.
    EXPECT_TRUE(pageInfo.contains(QStringLiteral("425 x 709 pts"))) << pageInfo.toStdString();
    bool redHeader = false;
    report.ExecSettings = [&red](TECustomWDReport &dialog) {
        EXPECT_EQ(dialog.CBPaperPrn->currentIndex(), 0) << "the typed paper is kept";
        EXPECT_NEAR(dialog.HeightE->value(), 25, 0.01);
        // The typed paper is kept for the report's key, but the style of the single run is not.
        EXPECT_FALSE(dialog.RunStyle());
        EXPECT_FALSE(dialog.LCurrStyles->text().contains(QStringLiteral("zmieniony")));
        // In place of the system's page dialog the hook puts a layout on the printer, as
        // confirming the dialog would. The four margins differ (left 5, top 6, right 7, bottom 8
        // mm), so a swapped pair would be noticed.
        dialog.ExecPageSetup = [](QPageSetupDialog &setup) {
            EXPECT_TRUE(SavePicture(&setup, QStringLiteral("report_page_setup.png")));
            EXPECT_TRUE(SaveLargePicture(&setup, QStringLiteral("report_page_setup_large.png")));
            setup.printer()->setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                                       QMarginsF(5, 6, 7, 8), QPageLayout::Millimeter));
            return true;
        };
        dialog.BPageSetup->click();
        EXPECT_TRUE(dialog.RBPozioma->isChecked());
        EXPECT_EQ(dialog.CBPaperPrn->currentData().toInt(), int(QPageSize::A5));
        // A5 is 14.8 by 21.0 cm upright; in landscape the two values change places. The margins
        // below turn from millimetres into centimetres, 5 mm into 0.5.
        EXPECT_NEAR(dialog.WidthE->value(), 21.0, 0.01);
        EXPECT_NEAR(dialog.HeightE->value(), 14.8, 0.01);
        EXPECT_NEAR(dialog.ELeft->value(), 0.5, 0.001);
        EXPECT_NEAR(dialog.ETop->value(), 0.6, 0.001);
        EXPECT_NEAR(dialog.ERight->value(), 0.7, 0.001);
        EXPECT_NEAR(dialog.EBottom->value(), 0.8, 0.001);
        dialog.Tabs->setCurrentIndex(0);
        EXPECT_TRUE(SavePicture(&dialog, QStringLiteral("report_settings_paper.png")));
        EXPECT_TRUE(SaveLargePicture(&dialog, QStringLiteral("report_settings_paper_large.png")));
        return true;
    };
    // Looks at the fill of all objects on the first page, not only the header's, so the red of the
    // first run may not appear anywhere on it.
    report.PrintReport = [&redHeader, &red](TReport &r) {
        for (const TPreparedObject &o : r.Page(0).Objects)
            redHeader = redHeader || QColor::fromRgba(o.Fill) == red;
        EXPECT_EQ(r.Page(0).Orientation, QPageLayout::Landscape);
        // The template keeps margins in millimetres, so the dialog's 0.5 cm is 5 here again.
        EXPECT_NEAR(r.Template.Margins.left(), 5, 0.001);
        return true;
    };
    ASSERT_TRUE(report.PrintDataSet(QStringLiteral("Wlasny"), rows.get(), pmPrint, QString(), nullptr, QString(), QString()));
    EXPECT_FALSE(redHeader) << "the change was for the first report alone";
}

// A group field kept while grouping was off comes back only where the
// station's "WymuszajPoleGrupowaniaWRaportach" says so.
TEST_F(GridReport, AGroupFieldKeptWithGroupingOff)
{
    std::shared_ptr<IProfile> store = ProfileFactory()();
    store->SetUserIdn(QStringLiteral("iza"));
    store->SetOwnerGUID(QStringLiteral("{6F1C2A4B-0000-4000-8000-0000000000AE}"));
    Services::Install<IProfile>(store);
    auto settings = std::make_shared<TDRegKelt>();
    Services::Install<IRegKelt>(settings);
    const auto restore = qScopeGuard([] { Services::Install<IProfile>(nullptr); });
    auto rows = counterparties();
    TDBReportOptions kept;
    kept.GroupActive = false;
    kept.GroupField = QStringLiteral("symbol");
    kept.Save(QStringLiteral("Wymus"));
    // The field is lost in one case only, with grouping off and no forcing. Active grouping keeps
    // it whatever the setting says.
    struct {
        bool active, force;
        const char *field;
    } cases[] = {{false, false, ""}, {false, true, "symbol"}, {true, false, "symbol"}, {true, true, "symbol"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "active " << c.active << ", force " << c.force);
        kept.GroupActive = c.active;
        kept.Save(QStringLiteral("Wymus"));
        // Written before the options are loaded, since Load is what applies the setting.
        static_cast<IRegKelt &>(*settings).WriteBool(QStringLiteral("WymuszajPoleGrupowaniaWRaportach"), c.force, QStringLiteral("Wydruki"));
        // New options for each case, so the field can only come from what was saved and not from
        // an earlier pass.
        TDBReportOptions read;
        ASSERT_TRUE(read.Load(QStringLiteral("Wymus"), rows.get()));
        EXPECT_EQ(read.GroupField, QString::fromLatin1(c.field));
    }
    // Switched off again, so that the forcing does not outlast the test in the station's settings.
    static_cast<IRegKelt &>(*settings).WriteBool(QStringLiteral("WymuszajPoleGrupowaniaWRaportach"), false, QStringLiteral("Wydruki"));
}

// A register of more columns than a portrait page holds at the grid's
// widths: its narrowed columns still hold their widest values whole (a
// document's number and its date were cut), measured at the body's font as
// a PDF writer lays it out; the other columns give way.
TEST_F(GridReport, NarrowedColumnsStillHoldTheirNumbersAndDates)
{
    // Seven columns, three of them with long texts, compete for an upright page. LPAD gives the
    // document numbers one length, "FV 000001/2026", so one sample can stand for the column.
    auto rows = std::unique_ptr<TClientDataSet>(work->OpenQuery(QStringLiteral(
        "SELECT CONCAT('FV ', LPAD(idn, 6, '0'), '/2026') AS nrdokfin, CAST('2026-05-04' AS DATE) AS data, nazwa, "
        "nazwa AS nazwa2, symbol, nip, CONCAT(nazwa, ' ', symbol) AS opis FROM kontrah ORDER BY idn")));
    ASSERT_GT(rows->RecordCount(), 0);
    TEngineDBReport report;
    report.ExecSettings = [](TECustomWDReport &dialog) {
        dialog.RBPionowa->setChecked(true);
        return true;
    };
    TGridReportPages pages;
    double bodySize = 0;
    QString family;
    report.PrintReport = [&](TReport &r) {
        for (const TPreparedObject &o : r.Page(0).Objects)
            pages.objects.emplace_back(r.ObjectName(o), o);
        // The body's font is taken from the template's first field, because the width a text needs
        // depends on the font the report really uses. If the item is missing the size stays 0 and
        // the ASSERT after the printing stops the test.
        if (const TReportItem *i = r.Template.FindItem(QStringLiteral("MField1"))) {
            bodySize = i->Font.Size;
            family = i->Font.Family;
        }
        return true;
    };
    ASSERT_TRUE(report.PrintDataSet(QStringLiteral("Numery"), rows.get(), pmPrint, QString(), nullptr,
                                    QStringLiteral("Numery"), QString()));
    ASSERT_GT(bodySize, 0);
    // Nothing is drawn on this writer. It is the device for the font metrics, so that widths are
    // measured as in a PDF at 1200 dots per inch and not rounded to the screen's pixels.
    QPdfWriter pdf(folder.filePath(QStringLiteral("miara.pdf")));
    pdf.setResolution(1200);
    QFont font(family);
    font.setPointSizeF(bodySize);
    const QFontMetricsF metrics(font, &pdf);
    // The width comes in device dots: 600 of them are 600 / 1200 × 25.4 = 12.7 mm.
    const auto needMm = [&](const QString &text) { return metrics.horizontalAdvance(text) / 1200.0 * 25.4; };
    for (const auto &[column, text] : {std::pair{QStringLiteral("MHeader1"), QStringLiteral("FV 000001/2026")},
                                       std::pair{QStringLiteral("MHeader2"), QStringLiteral("2026-05-04")}}) {
        SCOPED_TRACE(column.toStdString());
        const QRectF r = pages.rect(column);
        ASSERT_FALSE(r.isNull());
        // The cell loses 0.6 mm of padding on each side, so a column 20 mm wide has 18.8 mm for
        // its text.
        EXPECT_GE(r.width() - 2 * 0.6, needMm(text)) << r.width() << " mm less its padding";
    }
}
