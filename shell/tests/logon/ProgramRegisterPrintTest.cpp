// The operations register merged into the main window prints its document
// by every road a user has to it: Ctrl+P, the main window's "Plik/Drukuj..."
// (also right after a dialog closed) and the register's tool-bar button
// each open the register's report choice for the document (the real
// program on the demo firm's database, driven by keys and clicks).

#include "LogonSuite.h"
#include "OwnerOnlyFile.h"
#include "SaleSteps.h"
#include "ScriptedProgram.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

const QString RegisterPrintPassword = QStringLiteral("Haslo.Rejestr2026");
const QString ReportChoice = QStringLiteral("Wybór raportu do wydruku");

}   // namespace

class ProgramRegisterPrint : public LogonSuite {
public:
    static void SetUpTestSuite()
    {
        SetUpDemoTestSuite();
        SetAdminPassword(RegisterPrintPassword);
    }

protected:
    ProgramOutput drive(QStringList lines)
    {
        const QString screen = PrepareStation(home.path(), StationParams(), QSize(1024, 700), 96);
        const QString pictures = QStringLiteral(TARNIK_ARTIFACTS_DIR) + QStringLiteral("/drive-register-print");
        QDir(pictures).removeRecursively();
        QDir().mkpath(pictures);
        for (QString &line : lines)
            if (line.startsWith(QStringLiteral("picture ")))
                line = QStringLiteral("picture ") + pictures + u'/' + line.mid(8);
        lines << QStringLiteral("exit");
        const QString file = home.filePath(QStringLiteral("drive.txt"));
        WriteOwnerOnly(file, lines.join(u'\n') + u'\n');
        const QString script = home.filePath(QStringLiteral("drive.script"));
        WriteOwnerOnly(script,
                       QStringLiteral("login=admin\npassword=%1\ndrive=%2\n").arg(RegisterPrintPassword, file));
        ProgramOutput out = RunScriptedProgram(home.path(), screen, script, 300000);
        QFile record(pictures + QStringLiteral("/drive.txt"));
        if (record.open(QIODevice::WriteOnly | QIODevice::Truncate))
            record.write((out.out + out.err).toUtf8());
        return out;
    }
    QTemporaryDir home;
};

TEST_F(ProgramRegisterPrint, EveryRoadPrintsTheRegistersDocument)
{
    QStringList lines{QStringLiteral("waitfront Tarnik")};
    lines << NewSaleSteps()
          << SalePositionSteps(QStringLiteral("MLK-3.2"), QStringLiteral("2"), QStringLiteral("3,49"));
    lines << QStringList{
        QStringLiteral("click Zamknij"),
        QStringLiteral("waitfront Dokument"),
        QStringLiteral("waitrow MLK-3.2"),
        QStringLiteral("click Zapisz"),
        QStringLiteral("waitmsg Zapisano dokument"),
        QStringLiteral("key Return"),
        QStringLiteral("nowindow Dokument"),
        QStringLiteral("waitrow POMHURT"),
        QStringLiteral("picture rejestr.png"),
    };
    // Each road opens the report choice; Esc closes it, and the next road is
    // taken at once, with no pause for the main window to settle.
    for (const QString &road : {QStringLiteral("key Ctrl+P"), QStringLiteral("menu Plik/Drukuj..."),
                                QStringLiteral("tool Drukuj..."), QStringLiteral("menu Plik/Drukuj...")})
        lines << road << QStringLiteral("waitfront ") + ReportChoice << QStringLiteral("windows")
              << QStringLiteral("key Escape") << QStringLiteral("nowindow ") + ReportChoice;
    const ProgramOutput out = drive(lines);
    const QString trace = out.out + out.err;
    ASSERT_TRUE(trace.contains(QStringLiteral("skrypt: jazda koniec"))) << trace.toStdString();
    EXPECT_FALSE(trace.contains(QStringLiteral(" błąd: "))) << trace.toStdString();
    // The report choice was the active window on each road.
    EXPECT_EQ(trace.count(QStringLiteral("skrypt: okno \"%1 ...\" ").arg(ReportChoice)), 4) << trace.toStdString();
    EXPECT_EQ(trace.count(QRegularExpression(QStringLiteral("skrypt: okno \"%1 \\.\\.\\.\" \\d+x\\d+ aktywne").arg(ReportChoice))),
              4)
        << trace.toStdString();
}
