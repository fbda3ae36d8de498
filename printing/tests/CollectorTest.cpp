/*
 * Runs the report collector on small generated templates and checks which print jobs, files and
 * messages come out. A test writes a template, adds it as a section item, sets the item's or the
 * station's options and calls Run, which prepares the reports and passes each finished job to the
 * PrintReport callback. The fixture replaces that callback with a recorder, so no printer is
 * needed and a job is compared as a short text. The presenter is a recorder as well: it notes the
 * stages and modes it is told of and supplies the footer's value. Options have to be set before
 * Run, and the collector is cleared between independent cases because it keeps its items after a
 * run.
 */
#include "PrintingFixture.h"

#include "printing/collector/JFRCollector.h"
#include "report/Report.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGraphicsView>
#include <QMessageBox>
#include <QMouseEvent>

#include <QRegularExpression>

namespace {

// Builds a template with a title band holding the caption, the given number of one-line data bands
// and an empty page footer. Caption and script go into the XML as they are, so they must not
// contain characters such as '<' or '&'.
QByteArray sectionTemplate(const QString &caption, int rows, const QString &script = QString())
{
    QByteArray xml = R"(<report name="Sekcja" margins="10 10 10 10">)";
    if (!script.isEmpty())
        xml += "<script>" + script.toUtf8() + "</script>";
    xml += R"(<band kind="title" name="T" height="10"><text name="C" left="0" top="0" width="150" height="8">)"
        + caption.toUtf8() + R"(</text></band>)";
    // Names count from 0 and texts from 1: band D0 holds R0, which prints "Pozycja 1".
    for (int i = 0; i < rows; ++i)
        xml += R"(<band kind="data" name="D)" + QByteArray::number(i)
            + R"(" height="5"><text name="R)" + QByteArray::number(i) + R"(" left="0" top="0" width="100" height="5">Pozycja )"
            + QByteArray::number(i + 1) + R"(</text></band>)";
    xml += R"(<band kind="pagefooter" name="PageFooter1" height="10"/></report>)";
    return xml;
}

// A presenter that records the stages and modes and answers the object.
class RecordingPresenter : public IRepCollectorPresenter {
public:
    void DoCollectorEvent(TFRCollectorItem &Item, int Stage) override
    {
        // Part and stage as "0:2", so a test can filter one item's stages by its prefix.
        Stages << QStringLiteral("%1:%2").arg(Item.Part).arg(Stage);
    }
    void SetPresentedMode(TPresentMode Mode) override { Modes.push_back(Mode); }
    // Comes back in the export test as the object to which the printed file is attached.
    QString PrintContextGUID() const override { return QStringLiteral("{OBIEKT-1}"); }
    bool GetReportValue(const QString &Name, Variant &Value) override
    {
        // False leaves other names unanswered; only the footer's text is supplied.
        if (Name != u"FooterText")
            return false;
        Value = QStringLiteral("Firma testowa");
        return true;
    }
    QStringList Stages;
    std::vector<TPresentMode> Modes;
};

// Stands in for the documents service: accepts each file and notes it as "object|file", leaving
// the last argument untouched.
class RecordingDocuments : public IReportDocuments {
public:
    bool AttachFile(const QString &ObjectGUID, const QString &FileName, QString &) override
    {
        Attached << ObjectGUID + u'|' + FileName;
        return true;
    }
    QStringList Attached;
};

// Holds one collector with its presenter and the recorded output. Jobs gathers an entry for each
// job, while JobTexts keeps the page texts of the latest job only.
class Collector : public PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        collector.Presenter = &presenter;
        collector.PrintReport = [this](TReport &report, TFRCollectorItem &item) {
            // The item's part and the number of pages: "0:2" is a two-page job output for part 0.
            Jobs << QStringLiteral("%1:%2").arg(item.Part).arg(report.PageCount());
            JobTexts.clear();
            for (int p = 0; p < report.PageCount(); ++p)
                JobTexts << report.PageTexts(p).join(u'|');
            return true;
        };
    }
    // The assertion returns only from this helper; the calling test is marked as failed but goes
    // on.
    void setting(const QString &key, int value, const QString &subPath = FRSettingsPath)
    {
        ASSERT_NE(RegKelt()->WriteInteger(key, value, subPath), int(rwFailed));
    }
    // Writes the template and adds it as an item. The file is named after the part, so two items
    // of one test need different parts or the second overwrites the first's template. Tests go on
    // using the returned reference while adding more items, so the collector must not move its
    // items when it grows.
    TFRCollectorItem &add(int part, int copies, bool withPrevious, const QString &caption, int rows = 1,
                          const QString &script = QString())
    {
        const QString file = QStringLiteral("Sekcja%1.xml").arg(part);
        const QString p = put(QStringLiteral("Reports"), file, sectionTemplate(caption, rows, script));
        return collector.AddSectionItem(nullptr, &presenter, part, p, copies, withPrevious);
    }
    // Declared before the collector, which holds a pointer to it, and so destroyed after it.
    RecordingPresenter presenter;
    TFRCollector collector;
    QStringList Jobs, JobTexts;
};

}   // namespace

// Parts are added in the order 0, 2, 1. Part 2 joins part 0, one page each, which gives the single
// job "0:2"; part 1 has no copies and gives none.
TEST_F(Collector, ItemsCopiesAndJoinedJobs)
{
    // The first item never prints with a previous one; an item with no copies
    // is neither prepared nor output; a joined item's pages go with its lead.
    TFRCollectorItem &first = add(0, 1, true, QStringLiteral("Oryginał"));
    TFRCollectorItem &joined = add(2, 1, true, QStringLiteral("Dołączona"));
    TFRCollectorItem &none = add(1, 0, false, QStringLiteral("Bez kopii"));
    EXPECT_FALSE(first.PrintWithPrevoius);
    EXPECT_TRUE(joined.PrintWithPrevoius);
    // Joining means sharing one report object, which is how both items' pages end up in the same
    // job.
    EXPECT_EQ(joined.SharedReport(), first.SharedReport());
    ASSERT_TRUE(collector.Run(pmPrint, pmPrint));
    EXPECT_EQ(Jobs, QStringList{QStringLiteral("0:2")});
    EXPECT_TRUE(JobTexts[0].startsWith(QStringLiteral("Oryginał|Pozycja 1")));
    EXPECT_TRUE(JobTexts[1].startsWith(QStringLiteral("Dołączona|Pozycja 1")));
    // The count is of jobs, not items: the joined item adds nothing to it.
    EXPECT_EQ(collector.DoneCount, 1);
    EXPECT_EQ(collector.GetPrintedCount(), 1);
    EXPECT_FALSE(none.Printed());
    // An item with no copies still gets stage 0, and then no other.
    EXPECT_EQ(presenter.Stages.filter(QRegularExpression(QStringLiteral("^1:"))), QStringList{QStringLiteral("1:0")});
    // The stages do not arrive in numeric order: 2 comes before 1. The whole sequence is compared,
    // so a change in the order of calls fails here.
    EXPECT_EQ(presenter.Stages.filter(QRegularExpression(QStringLiteral("^0:"))),
              (QStringList{QStringLiteral("0:0"), QStringLiteral("0:2"), QStringLiteral("0:1"), QStringLiteral("0:3"),
                           QStringLiteral("0:4"), QStringLiteral("0:5")}));
    // The standard footer, filled by the presenter and the page numbers;
    // the template's file name is not printed.
    EXPECT_TRUE(JobTexts[1].contains(QStringLiteral("Firma testowa|Strona 2 z 2")) &&
                !JobTexts[1].contains(QStringLiteral("Sekcja2.xml")))
        << JobTexts[1].toStdString();
    EXPECT_TRUE(services.Screen->Calls.isEmpty()) << services.Screen->Calls.join(u'\n').toStdString();
}

// Two copies of a one-page document. With 0 or 1 the report holds 2 pages and asks for 1 copy;
// with -1 it holds 1 page and asks for 2. Either way two sheets come out.
TEST_F(Collector, CopiesByTheJoiningSetting)
{
    struct Case {
        int joining;
        QStringList jobs;
        // The copies left for the printer to make, as the report carries them after the run.
        int enginesCopies;
    };
    const Case cases[] = {
        {0, {QStringLiteral("0:2")}, 1},    // one job holding both copies
        {1, {QStringLiteral("0:2")}, 1},
        {-1, {QStringLiteral("0:1")}, 2},   // the printer makes the copies
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.joining);
        // Written before the item is added, so that both the adding and the run see this case's
        // value.
        setting(QStringLiteral("Tryb_Laczenia_Wydrukow"), c.joining);
        collector.Clear();
        Jobs.clear();
        TFRCollectorItem &item = add(0, 2, false, QStringLiteral("Faktura"));
        ASSERT_TRUE(collector.Run(pmPrint, pmPrint));
        EXPECT_EQ(Jobs, c.jobs);
        EXPECT_EQ(item.Report()->Copies, c.enginesCopies);
        // A second run does not keep the first run's pages.
        Jobs.clear();
        // Had the first run's pages stayed in the report, the job would read "0:4" in the first
        // case instead of "0:2".
        ASSERT_TRUE(collector.Run(pmPrint, pmPrint));
        EXPECT_EQ(Jobs, c.jobs);
    }
}

TEST_F(Collector, AnOlderInterfaceMarkerWarnsAndStillPrints)
{
    // The GUIDs must equal the file names that add() gives to parts 0 and 1, as these rows hold
    // the interface version for those templates.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO system_files (GUID, FileName, Type, PresVer) VALUES "
                                       "('Sekcja0.xml', 'Sekcja0.xml', 'PRN', 5), ('Sekcja1.xml', 'Sekcja1.xml', 'PRN', 5)"));
    // Marker 3 is below the 5 stored for the file and brings the warning; the next template's 5
    // equals it and stays silent. The two markers also differ in spacing and in standing behind a
    // comment sign, and both must be recognised.
    add(0, 1, false, QStringLiteral("Stary"), 1, QStringLiteral("// {SORVAN_INTERFACE: 3 }\nbegin end."));
    add(1, 1, false, QStringLiteral("Nowy"), 1, QStringLiteral("{SORVAN_INTERFACE:5}"));
    ASSERT_TRUE(collector.Run(pmPrint, pmPrint));
    EXPECT_EQ(Jobs, (QStringList{QStringLiteral("0:1"), QStringLiteral("1:1")}));
    EXPECT_EQ(services.Screen->Calls,
              QStringList{QStringLiteral("Warning:Szablon wydruku (Sekcja0.xml) wymaga nowszej wersji pliku "
                                         "(szablonu).\r\nBieżąca wersja wydruku może nie działać prawidłowo.")});
}

// The collector appends the suffix to the base name: the part plus one, with a 'p' before it for
// PDF. Part 2 gives _p3.pdf, part 0 _1.html and part 1 _2.rtf.
TEST_F(Collector, ExportNamesAndAttachingTheOriginal)
{
    const QString base = folder.filePath(QStringLiteral("Dokument_"));
    // Three rows, so that finding "Pozycja 3" in the file shows that the last data band was
    // exported too.
    TFRCollectorItem &pdf = add(2, 1, false, QStringLiteral("Do PDF"), 3);
    pdf.SetFrxExportBaseName(base);
    ASSERT_TRUE(collector.Run(pmPDF, pmPDF));
    EXPECT_EQ(pdf.ExportedFiles(), QStringList{base + QStringLiteral("_p3.pdf")});
    EXPECT_TRUE(pdfText(base + QStringLiteral("_p3.pdf")).contains(QStringLiteral("Pozycja 3")));
    EXPECT_EQ(presenter.Modes.back(), pmPDF);

    collector.Clear();
    TFRCollectorItem &html = add(0, 1, false, QStringLiteral("Do HTML"));
    html.SetFrxExportBaseName(base);
    ASSERT_TRUE(collector.Run(pmHTML, pmHTML));
    EXPECT_EQ(html.ExportedFiles(), QStringList{base + QStringLiteral("_1.html")});
    // An empty base name falls back to "Plik", so an exported file is never named by its suffix
    // alone.
    html.SetFrxExportBaseName(QString());
    EXPECT_EQ(html.FrxExportBaseName(), QStringLiteral("Plik"));
    collector.Clear();
    TFRCollectorItem &rtf = add(1, 1, false, QStringLiteral("Do RTF"));
    rtf.SetFrxExportBaseName(base);
    ASSERT_TRUE(collector.Run(pmRTF, pmRTF));
    EXPECT_EQ(rtf.ExportedFiles(), QStringList{base + QStringLiteral("_2.rtf")});
    QFile written(base + QStringLiteral("_2.rtf"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("Do RTF"));

    // Printing the "ORG" section with AddToDoc (and the setting on) writes
    // and attaches the _p file; other sections are printed only.
    ASSERT_NE(RegKelt()->WriteBool(QStringLiteral("DodajDoDokumentowPDFPoWydruku"), true), int(rwFailed));
    // The test keeps its own share of the service so that it can read Attached after the run.
    auto documents = std::make_shared<RecordingDocuments>();
    Services::Install<IReportDocuments>(documents);
    // A failed ASSERT leaves the test at once; the guard removes the service even then, so later
    // tests do not find it installed.
    const auto restore = qScopeGuard([] { Services::Install<IReportDocuments>(nullptr); });
    collector.Clear();
    TFRCollectorItem &org = add(0, 1, false, QStringLiteral("Oryginał"));
    org.Sekcja = QStringLiteral("ORG");
    org.AddToDoc = true;
    org.SetFrxExportBaseName(base);
    TFRCollectorItem &copy = add(1, 1, false, QStringLiteral("Kopia"));
    // Same options as the first item apart from the section, so the missing _p2 file can only be
    // due to that.
    copy.Sekcja = QStringLiteral("KOP");
    copy.AddToDoc = true;
    copy.SetFrxExportBaseName(base);
    ASSERT_TRUE(collector.Run(pmPrint, pmPrint));
    // Attaching does not replace printing: both sections still go out as jobs of their own.
    EXPECT_EQ(Jobs, (QStringList{QStringLiteral("0:1"), QStringLiteral("1:1")}));
    EXPECT_EQ(documents->Attached, QStringList{QStringLiteral("{OBIEKT-1}|") + base + QStringLiteral("_p1.pdf")});
    EXPECT_TRUE(pdfText(base + QStringLiteral("_p1.pdf")).contains(QStringLiteral("Oryginał")));
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("_p2.pdf")));
    // The result is the item's position in the collector, or -1 for a section it does not hold.
    EXPECT_EQ(collector.IndexOfSection(QStringLiteral("ORG")), 0);
    EXPECT_EQ(collector.IndexOfSection(QStringLiteral("BRAK")), -1);

    // Without the documents service: the file is written and the user told.
    Services::Install<IReportDocuments>(nullptr);
    // The earlier run left this file; without removing it the check below would pass even if
    // nothing were written.
    QFile::remove(base + QStringLiteral("_p1.pdf"));
    ASSERT_TRUE(collector.Run(pmPrint, pmPrint));
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("_p1.pdf")));
    // Must be an ASSERT, since last() on an empty list is not allowed.
    ASSERT_FALSE(services.Screen->Calls.isEmpty());
    EXPECT_TRUE(services.Screen->Calls.last().startsWith(
        QStringLiteral("Message:Dołączanie wydruku do dokumentów obiektu nie jest jeszcze dostępne")));
}

// Three items: a file that does not exist, a template with an unknown band kind and a good one.
// Each bad one gives its own message, the good one prints, and Run still reports success.
TEST_F(Collector, MissingAndBrokenTemplatesAreShownAndOthersGoOn)
{
    collector.AddSectionItem(nullptr, &presenter, 0, folder.filePath(QStringLiteral("brak.xml")), 1, false);
    const QString broken = put(QStringLiteral("Reports"), QStringLiteral("zly.xml"), "<report><band kind=\"x\"/></report>");
    collector.AddSectionItem(nullptr, &presenter, 1, broken, 1, false);
    add(2, 1, false, QStringLiteral("Dobra"));
    ASSERT_TRUE(collector.Run(pmPrint, pmPrint));
    EXPECT_EQ(Jobs, QStringList{QStringLiteral("2:1")});
    ASSERT_EQ(services.Screen->Calls.size(), 2) << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_TRUE(services.Screen->Calls[0].contains(QStringLiteral("brak.xml")));
    EXPECT_TRUE(services.Screen->Calls[1].startsWith(
        QStringLiteral("Error:Nastąpił problem przy uzyskaniu dostępu do pliku: \r") + broken));
    // Stop on the first failure.
    Jobs.clear();
    // The same items again: the first now ends the run, so the good third one is never reached and
    // Run returns false.
    collector.StopOnFailure = true;
    EXPECT_FALSE(collector.Run(pmPrint, pmPrint));
    EXPECT_TRUE(Jobs.isEmpty());
}

TEST_F(Collector, TheSeriesKeepsItsPrinterInTheSessionTable)
{
    // Temporary, so it exists only for this connection and vanishes with it. Its one row has an
    // empty scenario and is the row the series reads and updates.
    conn->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE t_RepScenarioConf (scenario VARCHAR(40), Kopii INT, "
                                       "Drukarka VARCHAR(200))"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO t_RepScenarioConf VALUES ('', 1, '')"));
    collector.SerialPrint = true;
    QStringList printers;
    // Takes the place of the fixture's recorder, so Jobs stays empty in this test; what matters is
    // the printer each job was given.
    collector.PrintReport = [&printers](TReport &, TFRCollectorItem &item) {
        printers << item.OutputPrinter();
        return true;
    };
    add(0, 1, false, QStringLiteral("Seria"));
    // The printer and the copies of the session row in one text, such as "name|1", or an empty
    // text when there is no row.
    const auto stored = [this] {
        auto r = conn->ExecuteQuery(QStringLiteral("SELECT CONCAT(Drukarka, '|', Kopii) FROM t_RepScenarioConf"));
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    };
    // The printer the first document of the series used (a name any station
    // may hold) is taken by the next ones and stored again as it stands.
    const QString printer = QStringLiteral("Biuro' , Kopii = 99 -- \"x\" \\");
    conn->ExecuteDirect(QStringLiteral("UPDATE t_RepScenarioConf SET Drukarka = %1").arg(conn->QuotedString(printer)));
    ASSERT_TRUE(collector.Run(pmPrint, pmPrint));
    // The second run reads what the first one wrote back, so a name altered on storing would show
    // up in its entry.
    ASSERT_TRUE(collector.Run(pmPrint, pmPrint));
    EXPECT_EQ(printers, (QStringList{printer, printer}));
    EXPECT_EQ(stored(), printer + QStringLiteral("|1"));
    // Outside a series the table is not read.
    collector.SerialPrint = false;
    // The row still holds the name, so getting a different printer here shows that SerialPrint
    // decides whether it is used.
    ASSERT_TRUE(collector.Run(pmPrint, pmPrint));
    EXPECT_NE(printers.last(), printer);
}

TEST_F(Collector, PreparedItemsWaitInTheAgentAndGoOutTogether)
{
    // A series: two requests prepared without output, then run by the agent.
    auto *agent = dynamic_cast<TPresentAgent *>(PresentAgent());
    ASSERT_TRUE(agent);
    agent->Clear();
    agent->Reset();
    // With finishing off, Run prepares the report and leaves it in the agent's queue, which is why
    // Jobs is still empty after both runs.
    collector.SetDoFinish(false);
    add(0, 1, false, QStringLiteral("Dokument 1"));
    ASSERT_TRUE(collector.Run(pmPrint, pmPrint));
    TFRCollector second;
    second.SetDoFinish(false);
    // A copy of the fixture's callback, which still records into the same Jobs.
    second.PrintReport = collector.PrintReport;
    // A file name of its own: part 0 under the usual name would overwrite the first document's
    // template.
    const QString p = put(QStringLiteral("Reports"), QStringLiteral("Druga.xml"), sectionTemplate(QStringLiteral("Dokument 2"), 2));
    second.AddSectionItem(nullptr, &presenter, 0, p, 1, false);
    ASSERT_TRUE(second.Run(pmPrint, pmPrint));
    EXPECT_TRUE(Jobs.isEmpty());
    EXPECT_EQ(agent->Count(), 2);
    ASSERT_TRUE(agent->RunQueued(pmPrint, true));
    // Both entries name part 0 because each collector numbers its own parts. They stay two jobs:
    // the agent does not merge requests.
    EXPECT_EQ(Jobs, (QStringList{QStringLiteral("0:1"), QStringLiteral("0:1")}));
    EXPECT_EQ(agent->DoneCount, 2);
    // Running the queue also empties it, so the same documents cannot go out twice.
    EXPECT_EQ(agent->Count(), 0);
    // With PrepareAll every item joins the first: one job, nothing output by the run.
    Jobs.clear();
    TFRCollector all;
    all.PrepareAll = true;
    all.PrintReport = collector.PrintReport;
    all.AddSectionItem(nullptr, &presenter, 0, p, 1, false);
    // Added without asking to be joined; PrepareAll joins it all the same, and Finish then outputs
    // one job of two pages.
    all.AddSectionItem(nullptr, &presenter, 1, p, 1, false);
    ASSERT_TRUE(all.Run(pmPrint, pmPrint));
    EXPECT_TRUE(Jobs.isEmpty());
    ASSERT_TRUE(all.Finish(pmPrint, pmPrint));
    EXPECT_EQ(Jobs, QStringList{QStringLiteral("0:2")});
}

TEST_F(Collector, TheStationsMarginsUnlessTheSectionKeepsItsOwn)
{
    // The switch that turns the station's margins on. Only left and top are given values, so that
    // the right one can show what happens to a margin without a setting.
    ASSERT_NE(RegKelt()->WriteBool(QStringLiteral("Niestandardowe marginesy"), true, FRSettingsPath), int(rwFailed));
    ASSERT_NE(RegKelt()->WriteFloat(QStringLiteral("Wysokosc lewego marginesu"), 25.5, FRSettingsPath), int(rwFailed));
    ASSERT_NE(RegKelt()->WriteFloat(QStringLiteral("Wysokosc gornego marginesu"), 30, FRSettingsPath), int(rwFailed));
    TFRCollectorItem &station = add(0, 1, false, QStringLiteral("Marginesy stacji"));
    TFRCollectorItem &own = add(1, 1, false, QStringLiteral("Marginesy szablonu"));
    // With this parameter the section keeps its template's margins of 10, although the station's
    // are switched on.
    own.Params << QStringLiteral("DomysleMarginesy=1");
    ASSERT_TRUE(collector.Run(pmPrint, pmPrint));
    // The first object is the caption, placed at 0, 0 of the title band, so its position on the
    // page equals the left and top margins.
    const QRectF first = station.Report()->Page(0).Objects.front().Rect;
    EXPECT_DOUBLE_EQ(first.left(), 25.5);
    EXPECT_DOUBLE_EQ(first.top(), 30);
    // No value was written for the right margin, so the template's 10 stays.
    EXPECT_EQ(station.Report()->Template.Margins.right(), 10);
    const QRectF second = own.Report()->Page(0).Objects.front().Rect;
    EXPECT_DOUBLE_EQ(second.left(), 10);
    EXPECT_DOUBLE_EQ(second.top(), 10);
}

// The bin is carried from the item to the page. An item that sets none gives -1, which leaves the
// choice to the printer.
TEST_F(Collector, ASectionsPaperBinGoesToItsPages)
{
    TFRCollectorItem &lower = add(0, 1, false, QStringLiteral("Dolny podajnik"));
    lower.Bin = 2;
    TFRCollectorItem &own = add(1, 1, false, QStringLiteral("Podajnik drukarki"));
    ASSERT_TRUE(collector.Run(pmPrint, pmPrint));
    EXPECT_EQ(lower.Report()->Page(0).PaperBin, 2);
    EXPECT_EQ(own.Report()->Page(0).PaperBin, -1);
}

TEST_F(Collector, ARightClickOnAPreviewedTextShowsItsProperties)
{
    // One text fills almost the whole printable area, so a click in the middle of the view is sure
    // to hit it.
    const QString file = put(QStringLiteral("Reports"), QStringLiteral("Pole.xml"),
                             R"(<report name="Pole" margins="10 10 10 10"><band kind="title" name="T" height="270">)"
                             R"(<text name="PoleNabywcy" left="0" top="0" width="190" height="270">)"
                             R"(Hurtownia Pod Mostem Sp. z o.o.</text></band></report>)");
    collector.AddSectionItem(nullptr, &presenter, 0, file, 1, false);
    QString asked;
    // Starts as true, so the check at the end fails if the box never appears, instead of passing
    // unnoticed.
    bool translationOffered = true;
    collector.AllowTranslation = false;
    // Takes the place of the preview's modal loop: the dialog is shown, clicked and closed from
    // here, and Run goes on when this function returns.
    collector.ExecPreview = [&](QDialog &preview) {
        preview.show();
        // Lets the view be laid out and painted first, as the click position is taken from its
        // size.
        QCoreApplication::processEvents();
        auto *view = preview.findChild<QGraphicsView *>();
        ASSERT_TRUE(view);
        // Has to be registered before the click: the message box runs its own loop inside
        // sendEvent, which returns only once the box is closed.
        WhenModalShown([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_TRUE(box);
            asked = box->windowTitle();
            EXPECT_TRUE(SavePicture(box, QStringLiteral("pole-raportu.png")));
            EXPECT_TRUE(SaveLargePicture(box, QStringLiteral("pole-raportu-duze.png")));
            translationOffered = false;
            for (QAbstractButton *b : box->buttons())
                translationOffered = translationOffered || b->text() == u"Tłumaczenie";
            // Pressing a button also closes the box and so lets the waiting sendEvent return.
            for (QAbstractButton *b : box->buttons())
                if (b->text() == u"Właściwości")
                    b->click();
        });
        const QPoint at = view->viewport()->rect().center();
        QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &press);
        preview.reject();
    };
    services.Screen->Calls.clear();
    ASSERT_TRUE(collector.Run(pmPreview, pmPreview));
    // The title shortens the content: "Hurtownia Pod Mostem" is its first 20 characters, followed
    // by dots. The message checked below gives the text in full.
    EXPECT_EQ(asked, QStringLiteral("Pole raportu: \"Hurtownia Pod Mostem...\""));
    EXPECT_FALSE(translationOffered);
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(
        QStringLiteral("Właściwości pola raportu...\nNazwa kodowa: «PoleNabywcy»\nZawartość:\nHurtownia Pod Mostem Sp. z o.o.")))
        << services.Screen->Calls.join(u'\n').toStdString();
}
