// A document's printout reached as a user does: the program on the demo
// firm's database, a sale made from the main window (Ctrl+4: the operations
// register's New, the new-document wizard, the document window and its
// positions form) and saved, then printed and previewed from the register's
// tool bar through the trade documents' presenter: the register's report
// choice ("Dokument"), the print options and the print dialog, which prints
// into a file. The program runs from a folder other than the build's, under
// a path with blanks and Polish letters, and prints into a file of such a
// name: its own templates are found wherever it runs. The printed PDF's text
// is compared with the document the server stores. Pictures of the report
// choice, the print dialog and the preview at the normal and the large font.

#include "LogonSuite.h"
#include "OwnerOnlyFile.h"
#include "SaleSteps.h"
#include "ScriptedProgram.h"

#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <unistd.h>

namespace {

const QString PrintPassword = QStringLiteral("Haslo.Faktura2026");

}   // namespace

class ProgramDocumentPrint : public LogonSuite {
public:
    static void SetUpTestSuite()
    {
        SetUpDemoTestSuite();
        SetAdminPassword(PrintPassword);
    }

protected:
    void SetUp() override
    {
        LogonSuite::SetUp();
        ASSERT_TRUE(home.isValid());
        // The program as a user may have it: elsewhere than the build, in
        // a folder whose path holds blanks and Polish letters.
        const QString bin = home.filePath(QStringLiteral("Program Tarnik – wersja żółta/bin"));
        QDir().mkpath(bin);
        program = bin + QStringLiteral("/tarnik");
        // A hard link (the running program sees its own path, not the
        // build's), or a copy on another file system.
        if (::link(QFile::encodeName(QStringLiteral(TARNIK_PROGRAM)).constData(), QFile::encodeName(program).constData()) != 0) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(TARNIK_PROGRAM), program));
        }
    }
    ProgramOutput drive(QStringList lines, const QString &name, int dpi)
    {
        const QString screen = PrepareStation(home.path(), StationParams(), QSize(1024, 700), dpi);
        const QString pictures = QStringLiteral(TARNIK_ARTIFACTS_DIR) + QStringLiteral("/drive-") + name;
        QDir(pictures).removeRecursively();
        QDir().mkpath(pictures);
        for (QString &line : lines)
            if (line.startsWith(QStringLiteral("picture ")))
                line = QStringLiteral("picture ") + pictures + u'/' + line.mid(8);
        lines << QStringLiteral("exit");
        const QString file = home.filePath(QStringLiteral("drive.txt"));
        WriteOwnerOnly(file, lines.join(u'\n') + u'\n');
        const QString script = home.filePath(QStringLiteral("drive.script"));
        WriteOwnerOnly(script, QStringLiteral("login=admin\npassword=%1\ndrive=%2\n").arg(PrintPassword, file));
        return RunScriptedProgram(home.path(), screen, script, 300000, program);
    }
    // The last saved document as the server stores it: number, buyer, and
    // net, VAT and gross totals written with a decimal comma.
    static QStringList lastDocument()
    {
        auto admin = AdminConnection();
        auto r = admin->ExecuteQuery(QStringLiteral(
            "SELECT nrdokfin, KontrNazwa, REPLACE(CAST(netto AS DECIMAL(15,2)), '.', ','), "
            "REPLACE(CAST(vat AS DECIMAL(15,2)), '.', ','), REPLACE(CAST(brutto AS DECIMAL(15,2)), '.', ','), "
            "Kontrnip, COALESCE(DATE_FORMAT(datasprzed, '%Y-%m-%d'), '') "
            "FROM opng WHERE nrdokfin <> '' ORDER BY idn DESC LIMIT 1"));
        QStringList row;
        if (r && r->RowCount() == 1)
            for (int c = 0; c < 7; ++c)
                row << VarToStr(r->Value(0, c));
        return row;
    }
    static QString pdfText(const QString &file)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QTemporaryDir home;
    QString program;
};

TEST_F(ProgramDocumentPrint, ASavedSalePrintsAndPreviewsFromTheRegister)
{
    // No printer reaches the program: the print goes through the print
    // dialog (whatever printers the machine running the test has).
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        const QString printed = home.filePath(QStringLiteral("wydruk z drukarki ąę.pdf"));
        QFile::remove(printed);
        const ProgramOutput out =
            drive(QStringList{QStringLiteral("sleep 800")} + NewSaleSteps() +
                      // POMHURT's price class B sells the milk at 3,19.
                      SalePositionSteps(QStringLiteral("MLK-3.2"), QStringLiteral("2"), QStringLiteral("3,49"),
                                        QStringLiteral("3,19")) +
                      QStringList{
                          // The row's value shows as the price is left, before any other action.
                          QStringLiteral("waitrow 6,98"),
                          QStringLiteral("click Zamknij"),
                          QStringLiteral("waitfront Dokument"),
                          QStringLiteral("waitrow MLK-3.2"),
                          QStringLiteral("click Zapisz"),
                          QStringLiteral("waitmsg Zapisano dokument"),
                          QStringLiteral("key Return"),
                          QStringLiteral("nowindow Dokument"),
                          QStringLiteral("waitrow POMHURT"),
                          // The print: the register's reports, the document's print
                          // options, and with no printer the print dialog, which prints
                          // into a file.
                          QStringLiteral("tool Drukuj..."),
                          QStringLiteral("wait Wybór raportu do wydruku"),
                          QStringLiteral("sleep 500"),
                          QStringLiteral("picture wybor-raportu.png"),
                          QStringLiteral("click Wybierz"),
                          QStringLiteral("wait Drukowanie dokumentów"),
                          QStringLiteral("click OK"),
                          QStringLiteral("wait Drukuj: Faktura VAT"),
                          QStringLiteral("sleep 500"),
                          QStringLiteral("picture drukuj.png"),
                          QStringLiteral("field Plik wyjściowy=") + printed,
                          QStringLiteral("click Wydrukuj"),
                          QStringLiteral("nowindow Drukuj: Faktura VAT"),
                          QStringLiteral("sleep 1000"),
                          // The preview of the same document.
                          QStringLiteral("tool Podgląd wydruku"),
                          QStringLiteral("wait Wybór raportu do podglądu"),
                          QStringLiteral("click Wybierz"),
                          QStringLiteral("wait Podgląd wydruku: Faktura VAT"),
                          QStringLiteral("sleep 800"),
                          QStringLiteral("picture podglad.png"),
                          QStringLiteral("key Escape"),
                          QStringLiteral("nowindow Podgląd wydruku"),
                      },
                  dpi == 96 ? QStringLiteral("faktura") : QStringLiteral("faktura-duza"), dpi);
        const QString trace = out.out + out.err;
        EXPECT_TRUE(trace.contains(QStringLiteral("skrypt: jazda koniec"))) << trace.toStdString();
        EXPECT_FALSE(trace.contains(QStringLiteral(" błąd: "))) << trace.toStdString();
        EXPECT_FALSE(trace.contains(QStringLiteral("Nie odnaleziono pliku raportu"))) << trace.toStdString();

        const QStringList stored = lastDocument();
        ASSERT_EQ(stored.size(), 7);
        EXPECT_TRUE(trace.contains(QStringLiteral("Zapisano dokument %1.").arg(stored[0]))) << trace.toStdString();
        // The printed file holds the number, the buyer and the totals the
        // server stores, on both printed copies (ORYGINAŁ and KOPIA), and the
        // seller.
        ASSERT_TRUE(QFileInfo::exists(printed)) << trace.toStdString();
        const QString text = pdfText(printed);
        for (const QString &expected :
             {QStringLiteral("nr ") + stored[0], stored[1], QStringLiteral("Razem netto: ") + stored[2],
              QStringLiteral("VAT: ") + stored[3], QStringLiteral("Do zapłaty: ") + stored[4] + QStringLiteral(" PLN"),
              QStringLiteral("ORYGINAŁ"), QStringLiteral("KOPIA"), QStringLiteral("Strona 2 z 2"),
              // The demo firm as the seller, the buyer's NIP, the date of
              // sale, the amount in words and the payment's line.
              QStringLiteral("Tarnik Demo Sp. z o.o."), QStringLiteral("NIP: 8730001246"),
              QStringLiteral("Data sprzedaży: ") + stored[6], QStringLiteral("Słownie: "),
              QStringLiteral("Forma płatności:")})
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
        // The buyer's address, copied from its card when it was chosen, is
        // stored with the document and printed under its name.
        auto admin = AdminConnection();
        const QString address = Value(*admin, QStringLiteral("SELECT KontrAdres FROM opng WHERE nrdokfin = '%1'")
                                                  .arg(stored[0]));
        EXPECT_EQ(address, QStringLiteral("ul. Hutnicza 40, 81-061 Gdynia"));
        EXPECT_TRUE(text.contains(QStringLiteral("ul. Hutnicza 40, 81-061 Gdynia"))) << text.toStdString();
        // The page footer numbers the pages; it names neither the template
        // nor the database.
        const QString database = Value(*admin, QStringLiteral("SELECT DATABASE()"));
        for (const QString &internal : {QStringLiteral(".fr3"), database})
            EXPECT_FALSE(text.contains(internal)) << internal.toStdString() << "\n" << text.toStdString();
        EXPECT_NE(stored[2], QStringLiteral("0,00"));
        if (!stored[5].isEmpty()) {
            EXPECT_TRUE(text.contains(QStringLiteral("NIP: ") + stored[5])) << stored[5].toStdString() << "\n"
                                                                            << text.toStdString();
        }
    }
}

// The month's revenue and expense book previewed from the register's
// reports at both fonts: the month asked, an empty book announced and still
// shown in the preview.
TEST_F(ProgramDocumentPrint, TheMonthsBookIsPreviewedFromTheRegister)
{
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        // A saved sale stands in the register: the reports print for its row.
        QStringList steps = QStringList{QStringLiteral("sleep 800")} + NewSaleSteps() +
                            SalePositionSteps(QStringLiteral("MLK-3.2"), QStringLiteral("2"), QStringLiteral("3,49")) +
                            QStringList{QStringLiteral("click Zamknij"), QStringLiteral("waitfront Dokument"),
                                        QStringLiteral("waitrow MLK-3.2"), QStringLiteral("click Zapisz"),
                                        QStringLiteral("waitmsg Zapisano dokument"), QStringLiteral("key Return"),
                                        QStringLiteral("nowindow Dokument"), QStringLiteral("waitrow POMHURT"),
                                        QStringLiteral("tool Podgląd wydruku"),
                                        QStringLiteral("wait Wybór raportu do podglądu"), QStringLiteral("sleep 300")};
        // The fourteenth of the preview's reports.
        for (int i = 0; i < 13; ++i)
            steps << QStringLiteral("key Down");
        steps << QStringLiteral("picture wybor-ksiegi.png") << QStringLiteral("click Wybierz")
              << QStringLiteral("waitfront Księga przychodów i rozchodów za miesiąc") << QStringLiteral("click OK")
              << QStringLiteral("waitmsg Brak danych do wydruku.") << QStringLiteral("key Return")
              << QStringLiteral("wait Podgląd wydruku:")
              << QStringLiteral("sleep 800") << QStringLiteral("picture podglad-ksiegi.png")
              << QStringLiteral("key Escape") << QStringLiteral("nowindow Podgląd wydruku");
        const ProgramOutput out = drive(steps,
                                        dpi == 96 ? QStringLiteral("ksiega") : QStringLiteral("ksiega-duza"), dpi);
        const QString trace = out.out + out.err;
        EXPECT_TRUE(trace.contains(QStringLiteral("skrypt: jazda koniec"))) << trace.toStdString();
        EXPECT_FALSE(trace.contains(QStringLiteral(" błąd: "))) << trace.toStdString();
        EXPECT_FALSE(trace.contains(QStringLiteral("Nie odnaleziono pliku raportu"))) << trace.toStdString();
    }
}

// The goods register's stocktaking sheet previewed from its tool bar
// through the goods presenter, at both fonts.
TEST_F(ProgramDocumentPrint, TheGoodsStocktakingSheetIsPreviewedFromTheGoodsRegister)
{
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        const QStringList steps = {QStringLiteral("sleep 800"),
                                   QStringLiteral("key Ctrl+2"),
                                   QStringLiteral("waitrow MLK-3.2"),
                                   QStringLiteral("tool Podgląd wydruku"),
                                   QStringLiteral("wait Wybór raportu do podglądu"),
                                   QStringLiteral("sleep 300"),
                                   QStringLiteral("key Down"),
                                   QStringLiteral("key Down"),
                                   QStringLiteral("picture wybor-arkusza.png"),
                                   QStringLiteral("click Wybierz"),
                                   QStringLiteral("wait Podgląd wydruku:"),
                                   QStringLiteral("sleep 800"),
                                   QStringLiteral("picture podglad-arkusza.png"),
                                   QStringLiteral("key Escape"),
                                   QStringLiteral("nowindow Podgląd wydruku")};
        const ProgramOutput out =
            drive(steps, dpi == 96 ? QStringLiteral("arkusz-towarow") : QStringLiteral("arkusz-towarow-duzy"), dpi);
        const QString trace = out.out + out.err;
        EXPECT_TRUE(trace.contains(QStringLiteral("skrypt: jazda koniec"))) << trace.toStdString();
        EXPECT_FALSE(trace.contains(QStringLiteral(" błąd: "))) << trace.toStdString();
        EXPECT_FALSE(trace.contains(QStringLiteral("Nie odnaleziono"))) << trace.toStdString();
    }
}
