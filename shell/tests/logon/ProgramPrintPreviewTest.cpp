// The print preview of a register, reached as a user does: the program on
// the demo firm's database, the counterparty register opened from the main
// window (Ctrl+1) and its "Podgląd wydruku" (Shift+Ctrl+P) of the report
// "Raport", which asks the report's settings and lays the register's rows
// out through the report engine. Pictures at the normal and the large font.

#include "LogonSuite.h"
#include "OwnerOnlyFile.h"
#include "ScriptedProgram.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

const QString PreviewPassword = QStringLiteral("Haslo.Podglad2026");

}   // namespace

class ProgramPrintPreview : public LogonSuite {
public:
    static void SetUpTestSuite()
    {
        SetUpDemoTestSuite();
        SetAdminPassword(PreviewPassword);
    }

protected:
    // The program driven by the lines on a 1024×700 screen; its output.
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
        WriteOwnerOnly(script, QStringLiteral("login=admin\npassword=%1\ndrive=%2\n").arg(PreviewPassword, file));
        return RunScriptedProgram(home.path(), screen, script, 300000);
    }
    QTemporaryDir home;
};

TEST_F(ProgramPrintPreview, TheCounterpartyRegistersPreviewShowsItsRows)
{
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        const ProgramOutput out = drive(
            {
                QStringLiteral("sleep 800"),
                QStringLiteral("key Ctrl+1"),
                QStringLiteral("sleep 2500"),
                QStringLiteral("key Shift+Ctrl+P"),
                // The register's own report, the content of the grid.
                QStringLiteral("wait Wybór raportu do podglądu wydruku"),
                QStringLiteral("picture wybor.png"),
                QStringLiteral("click Wybierz"),
                // The report's settings first, confirmed as they stand.
                QStringLiteral("wait Ustawienia dotyczące raportu"),
                QStringLiteral("picture ustawienia.png"),
                QStringLiteral("click OK"),
                QStringLiteral("wait Podgląd wydruku:"),
                QStringLiteral("sleep 1500"),
                QStringLiteral("state"),
                QStringLiteral("picture podglad.png"),
                QStringLiteral("key Escape"),
                QStringLiteral("nowindow Podgląd wydruku"),
                QStringLiteral("sleep 500"),
                QStringLiteral("state"),
            },
            dpi == 96 ? QStringLiteral("podglad") : QStringLiteral("podglad-duzy"), dpi);
        const QString trace = out.out + out.err;
        EXPECT_TRUE(trace.contains(QStringLiteral("skrypt: jazda koniec"))) << trace.toStdString();
        EXPECT_FALSE(trace.contains(QStringLiteral(" błąd: "))) << trace.toStdString();
        EXPECT_TRUE(trace.contains(QStringLiteral("skrypt: stan okno=Podgląd wydruku: "))) << trace.toStdString();
    }
}
