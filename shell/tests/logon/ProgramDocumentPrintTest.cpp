// A document's printout reached as a user does: the program on the demo
// firm's database, a sale made from the main window (Ctrl+4) and saved
// (Ctrl+F9), then the sales window's "Zapisz wydruk jako PDF...", "Podgląd
// wydruku" and "Drukuj..." through the trade documents' presenter. With the
// firm's setting "Alternatywne wydruki FR3 w Grupach" on, the invoice's
// print group offers its two scenarios ("Wybierz scenariusz z grupy"), and
// Enter takes the first. The program runs from a folder other than the
// build's, under a path with blanks and Polish letters, and writes the PDF
// into such a folder: its own templates are found wherever it runs. The
// PDF's text is compared with the document the server stores. Pictures of
// the choice, the preview and the print dialog at the normal and the large
// font.

#include "LogonSuite.h"
#include "OwnerOnlyFile.h"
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
    // A firm's setting as the settings store keeps it.
    void setting(const QString &path, const QString &key, const QString &column, const QString &literal)
    {
        auto admin = AdminConnection();
        const QString full = QStringLiteral("Kelt\\SYSTEM\\SORVAN\\") + path;
        admin->ExecuteDirect(QStringLiteral("DELETE FROM IReg WHERE IdPath = %1 AND IdKey = %2")
                                 .arg(admin->QuotedString(full), admin->QuotedString(key)));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO IReg (GUID, IdPath, IdKey, Rok, %1) VALUES (UUID(), %2, %3, 0, "
                                            "%4)")
                                 .arg(column, admin->QuotedString(full), admin->QuotedString(key), literal));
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

TEST_F(ProgramDocumentPrint, ASavedSalePrintsPreviewsAndWritesItsPdf)
{
    const QString pdfFolder = home.filePath(QStringLiteral("Faktury – Łódź"));
    QDir().mkpath(pdfFolder);
    setting(QStringLiteral("Wydruki\\FR"), QStringLiteral("Alternatywne wydruki FR3 w Grupach"), QStringLiteral("ValueI"),
            QStringLiteral("1"));
    setting(QStringLiteral("Wydruki"), QStringLiteral("PrintOutputPath"), QStringLiteral("ValueA"),
            AdminConnection()->QuotedString(pdfFolder));
    // No printer reaches the program: the print goes through the print
    // dialog (whatever printers the machine running the test has).
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        for (const QString &old : QDir(pdfFolder).entryList(QDir::Files))
            QFile::remove(pdfFolder + u'/' + old);
        const QString printed = home.filePath(QStringLiteral("wydruk z drukarki ąę.pdf"));
        QFile::remove(printed);
        const ProgramOutput out = drive(
            {
                QStringLiteral("sleep 800"),
                QStringLiteral("key Ctrl+4"),
                QStringLiteral("wait Wybór operacji"),
                QStringLiteral("key Return"),
                QStringLiteral("waitmsg Wybrano: ST FV"),
                QStringLiteral("key Return"),
                QStringLiteral("waitmsg Rozchód dotyczy magazynu"),
                QStringLiteral("key Return"),
                QStringLiteral("waitfront Dokument"),
                QStringLiteral("choose Kontrahent=POMHURT"),
                QStringLiteral("choose Towar=MLK-3.2"),
                QStringLiteral("field Ilość=2"),
                QStringLiteral("click Dodaj pozycję"),
                QStringLiteral("waitrow MLK-3.2"),
                QStringLiteral("key Ctrl+F9"),
                QStringLiteral("waitmsg Zapisano dokument"),
                QStringLiteral("key Return"),
                QStringLiteral("menus"),
                // The PDF into the firm's print folder: the group's two
                // scenarios are offered, Enter takes the first.
                QStringLiteral("menu Plik/Zapisz wydruk jako PDF..."),
                QStringLiteral("wait Wybierz scenariusz z grupy"),
                QStringLiteral("sleep 500"),
                QStringLiteral("picture wybor-scenariusza.png"),
                QStringLiteral("key Return"),
                QStringLiteral("nowindow Wybierz scenariusz z grupy"),
                QStringLiteral("sleep 1500"),
                // The preview of the same scenario.
                QStringLiteral("menu Plik/Podgląd wydruku"),
                QStringLiteral("wait Wybierz scenariusz z grupy"),
                QStringLiteral("key Return"),
                QStringLiteral("wait Podgląd wydruku"),
                QStringLiteral("sleep 800"),
                QStringLiteral("picture podglad.png"),
                QStringLiteral("key Escape"),
                QStringLiteral("nowindow Podgląd wydruku"),
                // The print: with no printer the print dialog, which
                // prints into a file.
                QStringLiteral("menu Plik/Drukuj..."),
                QStringLiteral("wait Wybierz scenariusz z grupy"),
                QStringLiteral("key Return"),
                QStringLiteral("wait Drukuj: Faktura VAT"),
                QStringLiteral("sleep 500"),
                QStringLiteral("picture drukuj.png"),
                QStringLiteral("field Plik wyjściowy=") + printed,
                QStringLiteral("click Wydrukuj"),
                QStringLiteral("nowindow Drukuj: Faktura VAT"),
                QStringLiteral("sleep 1000"),
            },
            dpi == 96 ? QStringLiteral("faktura") : QStringLiteral("faktura-duza"), dpi);
        const QString trace = out.out + out.err;
        EXPECT_TRUE(trace.contains(QStringLiteral("skrypt: jazda koniec"))) << trace.toStdString();
        EXPECT_FALSE(trace.contains(QStringLiteral(" błąd: "))) << trace.toStdString();
        // The saved sale's print entries are offered.
        for (const char *entry : {"menu Plik/Drukuj... Ctrl+P", "menu Plik/Podgląd wydruku Ctrl+Shift+P",
                                  "menu Plik/Zapisz wydruk jako PDF..."})
            EXPECT_TRUE(trace.contains(QString::fromUtf8(entry) + u'\n')) << entry << trace.toStdString();
        EXPECT_FALSE(trace.contains(QStringLiteral("Nie odnaleziono pliku raportu"))) << trace.toStdString();

        const QStringList pdfs = QDir(pdfFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        ASSERT_EQ(pdfs.size(), 1) << pdfs.join(u',').toStdString() << trace.toStdString();
        const QStringList stored = lastDocument();
        ASSERT_EQ(stored.size(), 7);
        EXPECT_TRUE(pdfs.first().contains(QString(stored[0]).replace(u'/', u'_'))) << pdfs.first().toStdString();
        // The written PDF and the printed file hold the number, the buyer
        // and the totals the server stores, on both printed copies (ORYGINAŁ
        // and KOPIA), and the seller.
        for (const QString &file : {pdfFolder + u'/' + pdfs.first(), printed}) {
            SCOPED_TRACE(file.toStdString());
            ASSERT_TRUE(QFileInfo::exists(file)) << trace.toStdString();
            const QString text = pdfText(file);
            for (const QString &expected :
                 {QStringLiteral("nr ") + stored[0], stored[1], QStringLiteral("Razem netto: ") + stored[2],
                  QStringLiteral("VAT: ") + stored[3], QStringLiteral("Do zapłaty: ") + stored[4] + QStringLiteral(" PLN"),
                  QStringLiteral("ORYGINAŁ"), QStringLiteral("KOPIA"), QStringLiteral("Strona 2 z 2"),
                  // The demo firm as the seller, the buyer's NIP, the date
                  // of sale, the amount in words and the payment.
                  QStringLiteral("Tarnik Demo Sp. z o.o."), QStringLiteral("NIP: 8730001246"),
                  QStringLiteral("Data sprzedaży: ") + stored[6], QStringLiteral("Słownie: "),
                  QStringLiteral("Forma płatności: ")})
                EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
            if (!stored[5].isEmpty()) {
                EXPECT_TRUE(text.contains(QStringLiteral("NIP: ") + stored[5])) << stored[5].toStdString() << "\n"
                                                                               << text.toStdString();
            }
        }
    }
}
