// The trade documents' presenter over a document stored on the server: the
// seeded invoice scenario's two sections (original and copy in one job) see
// the document's header and positions, its number names the PDF, and a GUID
// of no saved document prints nothing.

#include "PrintingFixture.h"

#include "printing/presenter/TradePresentRep.h"

#include "report/Report.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>

using namespace Qt::StringLiterals;

class DocumentPresenter : public PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        LogProgramSession(u"E"_s, u"ewa"_s);
        const QString auth = u"`%1_auth`"_s.arg(Db().Name());
        exec(u"DELETE FROM %1.grupy_osob WHERE osobaGUID = 'E'"_s.arg(auth));
        exec(u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('E', 'ALL')"_s.arg(auth));
        TRPresentRepPersist::StationMacAddress() = [] { return u"AA:BB:CC:00:00:02"_s; };
        // The program's delivered templates in its Reports folder.
        for (const QString &name : QDir(QStringLiteral(TARNIK_REPORTS_DIR)).entryList(QDir::Files)) {
            QFile f(QStringLiteral(TARNIK_REPORTS_DIR) + u'/' + name);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            put(u"Reports"_s, name, f.readAll());
        }
        // The seeded invoice scenario, as the program delivers it (other
        // suites of this program may have emptied the sections).
        exec(u"DELETE FROM rep_sekcje WHERE scenario = 'STZTMGZM_FV'"_s);
        exec(u"INSERT INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog) "
             "VALUES ('STZTMGZM_FV', 1, 'STZTMGZM_FV.xml', 'Egzemplarz=ORYGINAŁ', 'FV', 'Oryginał', 1, 0, 1), "
             "('STZTMGZM_FV', 2, 'STZTMGZM_FV.xml', 'Egzemplarz=KOPIA', 'FV', 'Kopia', 1, 1, 1)"_s);
        exec(u"DELETE FROM opng WHERE GUID = '{DOK-FV}'"_s);
        exec(u"DELETE FROM oppo WHERE GUIDNg = '{DOK-FV}'"_s);
        exec(u"INSERT INTO opng (GUID, nrdokfin, datawystaw, KontrNazwa, KontrAdres, Kontrnip, netto, vat, brutto) "
             "VALUES ('{DOK-FV}', 'FV/7/2026', '2026-03-14', 'Hurtownia \"Pod Mostem\" Sp. z o.o.', "
             "'ul. Długa 5, 00-950 Warszawa', '5260250274', 1000.00, 230.00, 1230.00)"_s);
        exec(u"INSERT INTO oppo (GUID, GUIDNg, lp, towrsymb, towrnazwa, jednostka, ilosc, cenanet, wartnet, wartvat, "
             "wartbrt, deleted) VALUES "
             "('{P1}', '{DOK-FV}', 1, 'MLK-3.2', 'Mleko 3,2%', '4', 2, 100.00, 200.00, 46.00, 246.00, 0), "
             "('{P2}', '{DOK-FV}', 2, 'BLA-ST-2', 'Blacha stalowa', 'kg', 8, 100.00, 800.00, 184.00, 984.00, 0), "
             "('{P3}', '{DOK-FV}', 3, 'USUNIETA', 'Pozycja usunięta', 'szt', 1, 1.00, 1.00, 0.23, 1.23, 1)"_s);
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    TRSTZTMGPresentRep presenter;
};

TEST_F(DocumentPresenter, TheInvoiceShowsTheDocumentAndItsNumberNamesTheFile)
{
    const QString out = folder.filePath(u"pdf"_s);
    QDir().mkpath(out);
    presenter.Collector.ShowProgress = false;
    ASSERT_TRUE(presenter.PresentForGUID(u"STZTMGZM_FV"_s, u"{DOK-FV}"_s, pmPDF, Variant(), Variant(),
                                         u"PrintMode=PDF;OutputPath="_s + out));
    // Both sections in one job: one file, named by the number without its slashes.
    ASSERT_EQ(QDir(out).entryList(QDir::Files), QStringList{u"Dok_FV_7_2026_p2.pdf"_s});
    const QString text = pdfText(out + u"/Dok_FV_7_2026_p2.pdf"_s);
    for (const QString &expected :
         {u"nr FV/7/2026"_s, u"ORYGINAŁ"_s, u"KOPIA"_s, u"Hurtownia \"Pod Mostem\" Sp. z o.o."_s, u"Mleko 3,2%"_s,
          u"Blacha stalowa"_s, u"2026-03-14"_s, u"jeden tysiąc dwieście trzydzieści PLN"_s, u"5260250274"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(u"Pozycja usunięta"_s));
    // A position's unit by its number is printed by the unit's name; a unit
    // written as a name stands as it is.
    EXPECT_TRUE(text.contains(QRegularExpression(u"Mleko 3,2%\\s+l\\s+2\\s"_s))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(u"Blacha stalowa\\s+kg\\s+8\\s"_s))) << text.toStdString();
    // Each copy's pages lay the positions out: the job holds both.
    EXPECT_EQ(text.count(u"Blacha stalowa"_s), 2);
}

// A file request that names its folder and file pattern itself (the
// register's serial PDF prints) writes there, the pattern's fields filled
// from the document, a number's slash never making a folder; the working
// folder gets nothing.
TEST_F(DocumentPresenter, AFileRequestWritesWhereItsPathSays)
{
    const QString out = folder.filePath(u"seria"_s);
    QDir().mkpath(out);
    const QStringList before = QDir::current().entryList(QDir::Files);
    const QString idn = probe(u"SELECT idn FROM opng WHERE GUID = '{DOK-FV}'"_s);
    const QString kind = probe(u"SELECT rodzaj FROM opng WHERE GUID = '{DOK-FV}'"_s);
    ASSERT_TRUE(presenter.PresentForGUID(u"STZTMGZM_FV"_s, u"{DOK-FV}"_s, pmPDF, Variant(), Variant(u"NoDialog"_s),
                                         u"OutputPath="_s + out + u"/FV_[nrdokfin]_[rodzaj]_[data]_[idn]"_s));
    const QStringList files = QDir(out).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1) << files.join(u'|').toStdString();
    EXPECT_TRUE(files[0].startsWith(u"FV_FV_7_2026_%1_2026-03-14_%2_p"_s.arg(kind, idn))) << files[0].toStdString();
    EXPECT_TRUE(pdfText(out + u'/' + files[0]).contains(u"nr FV/7/2026"_s));
    EXPECT_EQ(QDir::current().entryList(QDir::Files), before);
}

TEST_F(DocumentPresenter, NoSavedDocumentNoPrint)
{
    const QString out = folder.filePath(u"pdf"_s);
    QDir().mkpath(out);
    for (const QString &guid : {u"{NIE-MA}"_s, u"' OR '1'='1"_s, QString()}) {
        SCOPED_TRACE(guid.toStdString());
        services.Screen->Calls.clear();
        EXPECT_FALSE(presenter.PresentForGUID(u"STZTMGZM_FV"_s, guid, pmPDF, Variant(), Variant(),
                                              u"PrintMode=PDF;OutputPath="_s + out));
        EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(TRDocumentPresentRep::NotSavedMessage))
            << services.Screen->Calls.join(u'\n').toStdString();
    }
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
}

TEST_F(DocumentPresenter, PagesArePreparedUnderACancellableProgressWindow)
{
    QStringList jobs;
    auto &busy = services.Screen->BusyState;
    presenter.Collector.PrintReport = [&jobs, &busy](TReport &report, TFRCollectorItem &item) {
        // The progress window is closed before anything is output.
        jobs << QStringLiteral("%1:%2:%3").arg(item.Part).arg(report.PageCount()).arg(busy.Shown);
        return true;
    };
    // The whole request: both sections prepared under the window, one job.
    services.Screen->Calls.clear();
    ASSERT_TRUE(presenter.PresentForGUID(u"STZTMGZM_FV"_s, u"{DOK-FV}"_s, pmPrint, Variant(), Variant(u"NoDialog"_s),
                                         QString()));
    EXPECT_EQ(jobs, QStringList{u"1:2:0"_s});
    EXPECT_EQ(services.Screen->Calls.filter(u"Busy"_s),
              (QStringList{u"Busy:Postęp..."_s, u"Busy:Przygotowanie Oryginał"_s, u"Busy:Przygotowanie Kopia"_s,
                           u"CloseBusy"_s}));
    // Cancelled while the second section is prepared: nothing is printed.
    jobs.clear();
    busy.CancelAtPosition = 1;
    EXPECT_FALSE(presenter.PresentForGUID(u"STZTMGZM_FV"_s, u"{DOK-FV}"_s, pmPrint, Variant(),
                                          Variant(u"NoDialog"_s), QString()));
    EXPECT_TRUE(jobs.isEmpty());
    EXPECT_FALSE(busy.Shown);
}
