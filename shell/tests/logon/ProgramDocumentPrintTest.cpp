// A document's printout reached as a user does: the program on the demo
// firm's database, a sale made from the main window (Ctrl+4) and saved
// (Ctrl+F9), then its "Zapisz wydruk jako PDF..." through the trade
// documents' presenter. With the firm's
// setting "Alternatywne wydruki FR3 w Grupach" on, the invoice's print
// group offers its two scenarios: the user sees the choice "Wybierz
// scenariusz z grupy". Pictures of the choice at the normal and the large
// font.

#include "LogonSuite.h"
#include "OwnerOnlyFile.h"
#include "ScriptedProgram.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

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
        return RunScriptedProgram(home.path(), screen, script, 300000);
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
    static QString pdfText(const QString &file)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QTemporaryDir home;
};

TEST_F(ProgramDocumentPrint, ASavedSalesPrintOffersTheScenariosOfItsGroup)
{
    const QString pdfFolder = home.filePath(QStringLiteral("faktury"));
    QDir().mkpath(pdfFolder);
    setting(QStringLiteral("Wydruki\\FR"), QStringLiteral("Alternatywne wydruki FR3 w Grupach"), QStringLiteral("ValueI"),
            QStringLiteral("1"));
    setting(QStringLiteral("Wydruki"), QStringLiteral("PrintOutputPath"), QStringLiteral("ValueA"),
            AdminConnection()->QuotedString(pdfFolder));
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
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
                // The PDF into the firm's print folder: the group's two
                // scenarios are offered.
                QStringLiteral("menu Plik/Zapisz wydruk jako PDF..."),
                QStringLiteral("wait Wybierz scenariusz z grupy"),
                QStringLiteral("sleep 500"),
                QStringLiteral("picture wybor-scenariusza.png"),
                QStringLiteral("key Escape"),
                QStringLiteral("sleep 500"),
            },
            dpi == 96 ? QStringLiteral("faktura") : QStringLiteral("faktura-duza"), dpi);
        const QString trace = out.out + out.err;
        EXPECT_TRUE(trace.contains(QStringLiteral("skrypt: jazda koniec"))) << trace.toStdString();
        EXPECT_FALSE(trace.contains(QStringLiteral(" błąd: "))) << trace.toStdString();
    }
}
