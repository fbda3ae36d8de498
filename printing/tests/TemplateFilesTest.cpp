/*
 * Checks four things against a test database and a temporary folder: which copy of a report file
 * FindReportFile picks, how it records the name in system_files, what BuildPageFooter puts in a
 * page footer band, and how TLocalPrinters finds a printer by address. The lookup tests lay out
 * files first, resolve a name, then compare the returned path, the stored row, the SQL trace and
 * the recorded screen calls. The footer test goes from the band's texts to prepared pages and an
 * exported PDF. The services a test replaces must be in place before the code that uses them runs.
 */
#include "PrintingFixture.h"

#include "printing/templates/JfrxClass.h"
#include "report/Report.h"
#include "services/ReportFiles.h"
#include "settings/AppLanguagesPersist.h"
#include "support/MemoryRegistry.h"

#include <QFileInfo>

namespace {

class TemplateFiles : public PrintingFixture {
protected:
    // Gives "GUID|Type|flag" for one file name, the flag being 0 while Last_Use is NULL and 1 once
    // it is set. The name goes into the SQL text unescaped, so pass plain names without quotes;
    // the test of unusual names builds its own query with QuotedString instead.
    QString row(const QString &name)
    {
        return probe(QStringLiteral("SELECT CONCAT(GUID, '|', Type, '|', Last_Use IS NOT NULL) FROM system_files "
                                    "WHERE FileName = '%1'")
                         .arg(name));
    }
};

// The data band is 200 high, so two rows do not share a page: the two rows added further down give
// two pages. The footer band starts without items, which lets the tests count what BuildPageFooter
// adds.
const char *twoPageTemplate = R"(<report name="Dwie strony" margins="10 10 10 10">
  <band kind="data" name="MasterData1" height="200"><text name="T" left="0" top="0" width="50" height="5">Wiersz [Line]</text></band>
  <band kind="pagefooter" name="PageFooter1" height="10"/>
</report>)";

}   // namespace

TEST_F(TemplateFiles, FolderRulesAndRegistration)
{
    put(QStringLiteral("Reports/PL"), QStringLiteral("Faktura.fr3"), "pl");
    put(QString(), QStringLiteral("Faktura.fr3"), "program");
    put(QStringLiteral("Reports/PL"), QStringLiteral("logo.jpg"), "pl");
    put(QString(), QStringLiteral("logo.jpg"), "program");
    // A template in both: the Polish reports folder; a picture in both: the program folder.
    EXPECT_EQ(FindReportFile(QStringLiteral("Faktura.fr3"), true, true),
              path(QStringLiteral("Reports/PL"), QStringLiteral("Faktura.fr3")));
    EXPECT_EQ(FindReportFile(QStringLiteral("logo.jpg"), true, true), path(QString(), QStringLiteral("logo.jpg")));

    // A template only in New is copied to Reports; the next call finds it there.
    put(QStringLiteral("New"), QStringLiteral("Wz.fr3"), "nowy");
    const QString copy = path(QStringLiteral("Reports"), QStringLiteral("Wz.fr3"));
    EXPECT_EQ(FindReportFile(QStringLiteral("Wz.fr3"), true, true), copy);
    // With the source in New gone, the second lookup can succeed only through the copy made by the
    // first.
    QFile::remove(path(QStringLiteral("New"), QStringLiteral("Wz.fr3")));
    EXPECT_EQ(FindReportFile(QStringLiteral("Wz.fr3"), true, true), copy);

    // Resolving twice: one INSERT, then an UPDATE of Last_Use; the name is bound.
    Trace.clear();
    // The trace was emptied just before this, so that statements from the lookups above cannot add
    // to the counts below. The first call inserts the row with Last_Use NULL (flag 0), the second
    // updates it (flag 1).
    FindReportFile(QStringLiteral("Paragon.fr3"), false, true);
    EXPECT_EQ(row(QStringLiteral("Paragon.fr3")), QStringLiteral("Paragon.fr3|PRN|0"));
    FindReportFile(QStringLiteral("Paragon.fr3"), false, true);
    EXPECT_EQ(row(QStringLiteral("Paragon.fr3")), QStringLiteral("Paragon.fr3|PRN|1"));
    EXPECT_EQ(traced(QStringLiteral("INSERT INTO system_files")), 1) << Trace.join(u'\n').toStdString();
    EXPECT_EQ(traced(QStringLiteral("UPDATE system_files")), 1);
    EXPECT_TRUE(services.Screen->Calls.isEmpty()) << services.Screen->Calls.join(u'\n').toStdString();
}

TEST_F(TemplateFiles, DeliveredTemplatesAreFoundWhereverTheProgramRuns)
{
    // The user's data folder under a path with blanks and Polish letters.
    const QString data = folder.filePath(QStringLiteral("Dane programu – Łódź ąę"));
    SetProgramDataFolder(data);
    const QString fv = QStringLiteral("STZTMGZM_FV.xml");
    // Nothing in the user's folders: the program's own template, which loads.
    const QString own = FindReportFile(fv, true, true);
    // The ":/" prefix is Qt's resource system: the template is compiled into the program, so
    // finding it does not depend on the data folder set above.
    EXPECT_EQ(own, QStringLiteral(":/reports/STZTMGZM_FV.xml"));
    EXPECT_TRUE(IsDeliveredReportFile(own));
    TReport report;
    report.LoadFromFile(own);
    EXPECT_TRUE(report.Template.FindBand(QStringLiteral("PageFooter1")));
    EXPECT_EQ(row(fv), QStringLiteral("STZTMGZM_FV.xml|PRN|1"));
    // One in New does not replace it unasked (the report sections ask).
    QDir().mkpath(data + QStringLiteral("/New"));
    // QFile::copy creates no directories, hence the mkpath for New before it.
    QFile::copy(own, data + QStringLiteral("/New/") + fv);
    EXPECT_EQ(FindReportFile(fv, true, true), own);
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/Reports/") + fv));
    // A copy in one of the user's report folders comes first.
    QFile::copy(own, data + QStringLiteral("/Reports/PL/") + fv);
    // The copy's result is not checked, and Reports/PL must already exist for it to work. If it
    // failed, this line would show it by getting the resource path back.
    EXPECT_EQ(FindReportFile(fv, true, true), data + QStringLiteral("/Reports/PL/") + fv);
    EXPECT_TRUE(services.Screen->Calls.isEmpty()) << services.Screen->Calls.join(u'\n').toStdString();
    // A name the program does not deliver is missing, said once.
    for (const QString &name : {QStringLiteral("Brak.xml"), QStringLiteral("stztmgzm_fv.XML"),
                                QStringLiteral("../reports/Brak.xml")}) {
        SCOPED_TRACE(name.toStdString());
        // Emptied for each name, so the size of 1 below means one message per lookup and not a
        // running total.
        services.Screen->Calls.clear();
        // The result is the data folder plus the bare file name: "../reports/Brak.xml" comes back
        // as Brak.xml directly under the folder. The name in other letter case shows that
        // delivered templates are matched case-sensitively.
        EXPECT_EQ(FindReportFile(name, true, false), data + u'/' + QFileInfo(name).fileName());
        EXPECT_EQ(services.Screen->Calls.size(), 1);
        EXPECT_TRUE(services.Screen->Calls.value(0).contains(QStringLiteral("Nie odnaleziono pliku raportu: ")));
    }
    EXPECT_EQ(DeliveredReportFile(QString()), QString());
}

TEST_F(TemplateFiles, HostileFileNamesAreStoredAsTheyStand)
{
    // The names cover a single quote, a backslash before a quote, the LIKE wildcards % and _, and
    // Polish letters with double quotes.
    const QStringList names = {QStringLiteral("x' OR '1'='1.fr3"), QStringLiteral("a\\' ; DELETE FROM system_files; --.fr3"),
                               QStringLiteral("%_%.rtf"), QStringLiteral("Żółć \"cudzysłów\".xml")};
    // An empty table makes the row count below exact: four names plus the control row give 5.
    conn->ExecuteDirect(QStringLiteral("DELETE FROM system_files"));
    // The control row is resolved once, so its Last_Use must stay NULL. An UPDATE whose condition
    // spread beyond its own name, as an unescaped OR would make it, would set it and fail the last
    // check.
    FindReportFile(QStringLiteral("Stały.fr3"), false, true);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        // Two calls per name take it through both statements, the INSERT and then the UPDATE.
        FindReportFile(name, false, true);
        FindReportFile(name, false, true);
    }
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM system_files")), QString::number(names.size() + 1));
    for (const QString &name : names) {
        TSQLConnection c;
        // Reads through a second connection with the same parameters, so the row has to be visible
        // outside the session that wrote it. QuotedString is called after Open, on the connection
        // that runs the query.
        c.SetParams(conn->Params());
        c.Open();
        auto r = c.ExecuteQuery(QStringLiteral("SELECT GUID, Last_Use IS NOT NULL FROM system_files WHERE FileName = %1")
                                    .arg(c.QuotedString(name)));
        // Stops the test here, because the Value calls below need a result with a row.
        ASSERT_TRUE(r && r->RowCount() == 1) << name.toStdString();
        EXPECT_EQ(VarToStr(r->Value(0, 0)), name);
        EXPECT_EQ(VarToStr(r->Value(0, 1)), QStringLiteral("1"));
    }
    EXPECT_EQ(probe(QStringLiteral("SELECT Last_Use IS NULL FROM system_files WHERE FileName = 'Stały.fr3'")),
              QStringLiteral("1"));
}

TEST_F(TemplateFiles, PageFooterNumbersPagesInTwoPasses)
{
    struct Case {
        bool doublePass, local;
        const char *cell;
    };
    // doublePass decides whether the total appears. The "#" form goes with local = false in two
    // passes but with local = true in a single pass, so neither flag settles the text alone.
    const Case cases[] = {
        {true, false, "Strona [Page#] z [TotalPages#]"},
        {true, true, "Strona [Page] z [TotalPages]"},
        {false, false, "Strona [Page]"},
        {false, true, "Strona [Page#]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cell);
        // Loaded anew for each case, since BuildPageFooter changes the template it is given.
        TReportTemplate t = TReportTemplate::LoadFromXml(twoPageTemplate);
        t.DoublePass = c.doublePass;
        BuildPageFooter(t, nullptr, c.local, QStringLiteral("PL"), 1);
        TReportBand *band = t.FindBand(QStringLiteral("PageFooter1"));
        ASSERT_TRUE(band);
        EXPECT_EQ(band->FindItem(QStringLiteral("MPageCell"))->Text, QString::fromUtf8(c.cell));
        EXPECT_EQ(band->FindItem(QStringLiteral("MFooterText"))->Text, QStringLiteral("[FooterText]"));
        // The template's file name is not printed on the page.
        EXPECT_EQ(band->FindItem(QStringLiteral("MReport_Signature")), nullptr);
        // The band's height follows the page cell's bottom edge plus 2, whatever height the
        // template gave.
        EXPECT_DOUBLE_EQ(band->Height, band->FindItem(QStringLiteral("MPageCell"))->Rect.bottom() + 2);
        // The page cell ends at the usable width.
        EXPECT_DOUBLE_EQ(band->FindItem(QStringLiteral("MPageCell"))->Rect.right(), GetUsableWidth(t));
        // Built twice: the same two objects.
        BuildPageFooter(t, nullptr, c.local, QStringLiteral("PL"), 1);
        EXPECT_EQ(band->Items.size(), 2u);
    }
    // In another language the page text comes from the language service;
    // without a translation, or in Polish, it stays Polish.
    struct English : TAppLanguagesPersist {
        // Answers yes for "en" alone, which makes "de" the case of a language without a
        // translation.
        bool HasTranslation(const QString &Key, const QString &Lang, const QString &) override
        {
            return Lang == u"en" && Key.startsWith(u"Strona");
        }
        bool Translate(const QString &Key, const QString &, const QString &, QString &Result) override
        {
            // Translate ignores the language, so a footer built without asking HasTranslation
            // first would print "Page" for "de" and fail. The %s marks stay in the translation for
            // the page fields to be filled in.
            Result = Key == u"Strona %s z %s" ? QStringLiteral("Page %s of %s") : QStringLiteral("Page %s");
            return true;
        }
    };
    const Services::TInstalled<IAppLanguages> english(std::make_shared<English>());
    const std::tuple<bool, const char *, const char *> languages[] = {
        {true, "en", "Page [Page#] of [TotalPages#]"}, {false, "en", "Page [Page]"},
        {true, "de", "Strona [Page#] z [TotalPages#]"}, {true, "pl", "Strona [Page#] z [TotalPages#]"},
        {true, "", "Strona [Page#] z [TotalPages#]"}};
    for (const auto &[doublePass, language, cell] : languages) {
        SCOPED_TRACE(language);
        TReportTemplate t = TReportTemplate::LoadFromXml(twoPageTemplate);
        t.DoublePass = doublePass;
        BuildPageFooter(t, nullptr, false, QString::fromUtf8(language), 1);
        EXPECT_EQ(t.FindBand(QStringLiteral("PageFooter1"))->FindItem(QStringLiteral("MPageCell"))->Text,
                  QString::fromUtf8(cell));
    }
    // Two pages of one report, two appended: "Strona %s z %s" over the whole job.
    TReport report;
    report.Template = TReportTemplate::LoadFromXml(twoPageTemplate);
    // A reference into report.Template, so it is taken after the template is assigned; assigning
    // another one later would leave it dangling.
    TReportBand &data = *report.Template.FindBand(TBandKind::MasterData);
    data.DataSet = QStringLiteral("dane");
    // The report gets a pointer to these rows, so they must outlive both PrepareReport calls.
    TMemoryReportData rows({QStringLiteral("x")});
    rows.AddRow({1});
    rows.AddRow({2});
    report.AddDataSet(QStringLiteral("dane"), &rows);
    report.Variables[QStringLiteral("FooterText")] = QStringLiteral("Stopka");
    // Given a value on purpose: the PDF must still lack "Podpis", which proves the footer does not
    // use the variable, not merely that it was empty.
    report.Variables[QStringLiteral("Report_Signature")] = QStringLiteral("Podpis");
    BuildPageFooter(report.Template, nullptr, false, QStringLiteral("PL"), 1);
    report.PrepareReport();
    // Passing true appends to the pages already prepared: 2 + 2 = 4. The loop below expects the
    // total 4 on the first run's pages too, so page 1 reads "Strona 1 z 4".
    report.PrepareReport(true);
    ASSERT_EQ(report.PageCount(), 4);
    for (int p = 0; p < 4; ++p)
        EXPECT_TRUE(report.PageTexts(p).contains(QStringLiteral("Strona %1 z 4").arg(p + 1)));
    const QString pdf = folder.filePath(QStringLiteral("stopka.pdf"));
    ASSERT_TRUE(report.ExportPdf(pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Strona 3 z 4"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Stopka")));
    EXPECT_FALSE(text.contains(QStringLiteral("Podpis")));
}

TEST_F(TemplateFiles, PrintersFollowTheirPortAddress)
{
    auto registry = std::make_shared<TMemoryRegistry>();
    // An address is reached in two steps: the printer's key gives its port name, and that port's
    // key gives the IPAddress.
    registry->Values[TMemoryRegistry::Key(PrintersRegistryKey + QStringLiteral("HP w biurze"), QStringLiteral("Port"))] =
        QStringLiteral("IP_10.0.0.5");
    registry->Values[TMemoryRegistry::Key(PortsRegistryKey + QStringLiteral("IP_10.0.0.5"), QStringLiteral("IPAddress"))] =
        QStringLiteral("10.0.0.5");
    // A local port with an empty address. The search for "" must still give -1 and not match this
    // printer at index 0.
    registry->Values[TMemoryRegistry::Key(PortsRegistryKey + QStringLiteral("LPT1:"), QStringLiteral("IPAddress"))] =
        QString();
    registry->Values[TMemoryRegistry::Key(PortsRegistryKey + QStringLiteral("drukarnia"), QStringLiteral("IPAddress"))] =
        QStringLiteral("printer.local");
    Services::Install<IRegistryWin>(registry);
    // Runs on any exit from the test, so the in-memory registry does not stay installed for later
    // tests.
    const auto restore = qScopeGuard([] { Services::Install<IRegistryWin>(nullptr); });
    TLocalPrinters printers;
    printers.AddPrinter(QStringLiteral("Lokalna"), QString(), QStringLiteral("LPT1:"));
    // Added without a port; the check of PortName below expects the one from the registry.
    printers.AddPrinter(QStringLiteral("HP w biurze"), QString(), QString());
    // Shares its port with the next printer but has a server name. The expected index for that
    // port's address is 3, so this entry at 2 is passed over.
    printers.AddPrinter(QStringLiteral("Druga nazwa"), QStringLiteral("\\\\serwer"), QStringLiteral("drukarnia"));
    printers.AddPrinter(QStringLiteral("Trzecia"), QString(), QStringLiteral("drukarnia"));
    // Blanks around the address and its letter case do not matter; an unknown or empty address
    // gives -1.
    const std::pair<const char *, int> cases[] = {
        {"10.0.0.5", 1}, {" 10.0.0.5 ", 1}, {"PRINTER.LOCAL", 3}, {"10.0.0.6", -1}, {"", -1},
    };
    for (const auto &[address, index] : cases) {
        SCOPED_TRACE(address);
        EXPECT_EQ(printers.IndexOfAddress(QString::fromUtf8(address)), index);
    }
    EXPECT_EQ(printers.Item(1).PortName, QStringLiteral("IP_10.0.0.5"));
    EXPECT_EQ(printers.IndexOfName(QStringLiteral("hp W BIURZE")), 1);
}
