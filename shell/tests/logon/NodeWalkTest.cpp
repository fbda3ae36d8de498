// The whole program walked node by node, as the administrator on a small
#include "OwnerOnlyFile.h"
#include "ScriptedProgram.h"
// screen at the large font and as a clerk at the normal one: the built
// tarnik on the offscreen platform (a 1024×600 screen) over the demo firm's
// database, logged on by a script that dispatches every node the user sees.
// Each node either opens a window (which fits the screen, closes on Esc or
// its close box and leaves no dataset in edit) or says in one message that
// its area is not in this version or that the user has no right to it;
// never nothing. The pictures of the windows are kept under the build
// folder (artifacts/nodes-admin, artifacts/nodes-user).

#include "LogonSuite.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QTemporaryDir>

namespace {


const QSize SmallScreen(1024, 600);

// What a walk printed, node by node.
struct Walk : ProgramOutput {
    QMap<int, QStringList> nodes;   // "okno ...", "komunikat ...", "nic"
    QMap<int, QStringList> columns;   // the column titles of each window's tables
    int walked = -1;
};

}   // namespace

class NodeWalk : public LogonSuite {
public:
    static void SetUpTestSuite() { SetUpDemoTestSuite(); }

protected:
    // Runs the program over the suite's database with the script; the
    // offscreen screen is 1024×600 at the dots per inch given.
    Walk run(const QString &login, const QString &password, int dpi, const QString &pictures)
    {
        const QString screen = PrepareStation(home.path(), StationParams(), SmallScreen, dpi);
        QDir(pictures).removeRecursively();
        const QString script = home.filePath(QStringLiteral("walk.script"));
        WriteOwnerOnly(script,
                       QStringLiteral("login=%1\npassword=%2\nwalknodes=1\nwalkpictures=%3\nclose=1\n")
                           .arg(login, password, pictures));
        Walk walk;
        static_cast<ProgramOutput &>(walk) = RunScriptedProgram(home.path(), screen, script, 240000);
        // What every node did, kept beside the pictures.
        QFile record(pictures + QStringLiteral("/walk.txt"));
        if (QDir().mkpath(pictures) && record.open(QIODevice::WriteOnly | QIODevice::Truncate))
            record.write(walk.out.toUtf8());
        static const QRegularExpression line(QStringLiteral("^skrypt: węzeł (\\d+) (.*)$"),
                                             QRegularExpression::MultilineOption);
        for (auto it = line.globalMatch(walk.out); it.hasNext();) {
            const auto m = it.next();
            walk.nodes[m.captured(1).toInt()] << m.captured(2);
        }
        static const QRegularExpression titles(QStringLiteral("^skrypt: kolumny (\\d+) (.*)$"),
                                               QRegularExpression::MultilineOption);
        for (auto it = titles.globalMatch(walk.out); it.hasNext();) {
            const auto m = it.next();
            walk.columns[m.captured(1).toInt()] << m.captured(2).split(u'|');
        }
        const auto count = QRegularExpression(QStringLiteral("skrypt: węzły (\\d+)")).match(walk.out);
        if (count.hasMatch())
            walk.walked = count.captured(1).toInt();
        return walk;
    }

    // Every node opened a window that behaved, or said why it opens none.
    static void expectEveryNodeAnswers(const Walk &walk)
    {
        static const QRegularExpression window(QStringLiteral("^okno (\\S+) \"(.*)\" (\\d+)x(\\d+) (\\w+)(.*)$"));
        ASSERT_GT(walk.walked, 0) << walk.out.toStdString() << walk.err.toStdString();
        EXPECT_EQ(walk.nodes.size(), walk.walked) << walk.out.toStdString();
        EXPECT_FALSE(walk.out.contains(QStringLiteral("skrypt: błąd węzła"))) << walk.out.toStdString();
        for (auto it = walk.nodes.cbegin(); it != walk.nodes.cend(); ++it) {
            // With "-linux" the home node has no window (its history only).
            if (it.key() == 0)
                continue;
            SCOPED_TRACE(it.key());
            for (const QString &what : it.value()) {
                SCOPED_TRACE(what.toStdString());
                EXPECT_NE(what, QStringLiteral("nic")) << "a node that silently does nothing";
                if (const auto m = window.match(what); m.hasMatch()) {
                    EXPECT_LE(m.captured(3).toInt(), SmallScreen.width());
                    EXPECT_LE(m.captured(4).toInt(), SmallScreen.height());
                    EXPECT_NE(m.captured(5), QStringLiteral("nothing")) << "it closes on Esc or its close box";
                    EXPECT_TRUE(m.captured(6).isEmpty()) << "a dataset left in edit";
                } else if (what.startsWith(QStringLiteral("komunikat "))) {
                    const bool expected = what.contains(QStringLiteral("nie jest jeszcze dostępny w tej wersji programu")) ||
                        what.contains(QStringLiteral("Nie masz uprawnień")) ||
                        what.contains(QStringLiteral("Brak uprawnienia \"")) ||
                        // A node whose operation first asks for a value (a password,
                        // a closing date) or a choice among its commands.
                        what.startsWith(QStringLiteral("komunikat EditString:")) ||
                        what.startsWith(QStringLiteral("komunikat EditDate:")) ||
                        what.startsWith(QStringLiteral("komunikat RadioChoice:")) ||
                        // The year closing asks first whether the next year's chart is made.
                        what.startsWith(QStringLiteral("komunikat Question:Czy został już stworzony plan kont na kolejny rok?")) ||
                        what.contains(QStringLiteral("Nie zainicjowany moduł MailContents.")) ||
                        // The official forms' nodes on a firm that defined no form yet.
                        what.contains(QStringLiteral("Brak dostępnych definicji formularzy."));
                    EXPECT_TRUE(expected) << "an unexpected message";
                } else {
                    EXPECT_TRUE(what.startsWith(QStringLiteral("okno scalone ")));
                }
            }
        }
    }

    // No table of a window shows the program's own columns (keys, GUIDs,
    // flags) or a bare column name in small letters.
    static void expectUserColumns(const Walk &walk)
    {
        static const QRegularExpression technical(
            QStringLiteral("^(idn|guid|.+guid|checked|deleted|localtime|\\(BLOB\\))$"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression bareName(QStringLiteral("^[a-z][a-z0-9]*(_[a-z0-9]+)*$"));
        EXPECT_FALSE(walk.columns.isEmpty());
        for (auto it = walk.columns.cbegin(); it != walk.columns.cend(); ++it) {
            SCOPED_TRACE(it.key());
            for (const QString &title : it.value()) {
                EXPECT_FALSE(technical.match(title).hasMatch()) << title.toStdString();
                EXPECT_FALSE(bareName.match(title).hasMatch()) << title.toStdString();
            }
        }
    }

    static QString windowOf(const Walk &walk, int sysId)
    {
        for (const QString &what : walk.nodes.value(sysId)) {
            // A merged window: "okno scalone <class>".
            if (what.startsWith(QStringLiteral("okno scalone ")))
                return what.section(u' ', 2, 2);
            if (what.startsWith(QStringLiteral("okno ")))
                return what.section(u' ', 1, 1);
        }
        return QString();
    }

    QTemporaryDir home;
};

TEST_F(NodeWalk, TheAdministratorAtTheLargeFontMeetsAWindowOrAMessageAtEveryNode)
{
    const QString password = QStringLiteral("Haslo.Wezly2026");
    SetAdminPassword(password);
    const QString pictures = QStringLiteral(TARNIK_ARTIFACTS_DIR) + QStringLiteral("/nodes-admin");
    const Walk walk = run(QStringLiteral("admin"), password, 144, pictures);
    EXPECT_EQ(walk.exitCode, 0) << walk.out.toStdString() << walk.err.toStdString();
    expectEveryNodeAnswers(walk);
    expectUserColumns(walk);
    EXPECT_GT(walk.walked, 110);

    // The registers and dictionaries that are built open their windows.
    const struct {
        int sysId;
        const char *window;
    } opened[] = {
        {1000, "TFDBCKontrahent"}, {1005, "TFDBCSlowniki"}, {1010, "TFDBCHR"}, {1030, "TFDBCSlowniki"},
        {2040, "TFDBCSlowniki"}, {3002, "TFDBCNotatnikZam"},
        {5000, "TFDBCSlowniki"}, {5017, "TFDBCUS"},         {5100, "TFDBCSlowniki"}, {5120, "TFDBCSlowniki"},
        {5165, ""},              {5180, "TFDBCSlowniki"}, {5300, "TFDBCSlowniki"}, {5500, "TFDBCSlowniki"},
        {5610, "TLWalutyKursy"}, {5615, "TFDBCTabelaKursow"}, {5700, "TFDBCSlowniki"}, {5710, "TFDBCKasyFis"},
        {5800, "TFDBCSlowniki"},
        {5900, "TFDBCSlowniki"}, {5015, "TFDBCStanowiska"}, {5220, "TFDBCSlowniki"}, {10500, ""},
        {60001, "TFDBCSorqLog"}, {221323, ""},
    };
    for (const auto &o : opened) {
        SCOPED_TRACE(o.sysId);
        const QString found = windowOf(walk, o.sysId);
        EXPECT_FALSE(found.isEmpty()) << walk.nodes.value(o.sysId).join(u'\n').toStdString();
        if (*o.window) {
            EXPECT_EQ(found, QString::fromLatin1(o.window));
        }
    }
    // The administrator is shown no node only to be refused it.
    for (auto it = walk.nodes.cbegin(); it != walk.nodes.cend(); ++it)
        EXPECT_TRUE(it.value().filter(QStringLiteral("Nie masz uprawnień")).isEmpty())
            << it.key() << ": " << it.value().join(u'\n').toStdString();
    EXPECT_FALSE(walk.nodes.contains(44019)) << walk.nodes.value(44019).join(u'\n').toStdString();
    EXPECT_GE(QDir(pictures).entryList({QStringLiteral("*.png")}).size(), 20);
}

TEST_F(NodeWalk, AClerkAtTheNormalFontMeetsAWindowOrAMessageAtEveryNodeHeSees)
{
    AddAccount(QStringLiteral("referent"), QStringLiteral("Haslo.Referent1"), false, 1);
    const QString pictures = QStringLiteral(TARNIK_ARTIFACTS_DIR) + QStringLiteral("/nodes-user");
    const Walk walk = run(QStringLiteral("referent"), QStringLiteral("Haslo.Referent1"), 96, pictures);
    EXPECT_EQ(walk.exitCode, 0) << walk.out.toStdString() << walk.err.toStdString();
    expectEveryNodeAnswers(walk);
}
