#include "body/ProgramBody.h"
#include "body/MainWindow.h"
#include "body/StartupScript.h"

#include "base/AppServices.h"
#include "base/ApplicationSupport.h"
#include "core/Exceptions.h"
#include "core/Logging.h"
#include "dialogs/ApplicationSupport_.h"
#include "dialogs/GuiServices.h"
#include "logon/DM_Windows.h"
#include "logon/D_Main.h"
#include "logon/F_SorvanHello.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "settings/RegistryWin.h"
#include "sorvan/ApplicationSupport_Sorvan.h"
#include "sorvan/D_Sorvan.h"
#include "sorvan/SorvanLog.h"
#include "ui/WindowPlacement.h"
#include "user/IUser60.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

TARNIK_LOGGING_CATEGORY(lcBody, "tarnik.body")

namespace {
const QString ProgramTitle = QStringLiteral("Tarnik");

// The application whose event handlers hand an escaping exception to the
// main data module's handler instead of ending the program.
class TTarnikApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const EAbort &) {
            return false;
        } catch (const std::exception &e) {
            TDMain::ApplicationEvents1Exception(e);
            return false;
        }
    }
};

void printUsage()
{
    std::printf("Użycie: tarnik [-linux] [-debug] [--version] [--help]\n"
                "Baza danych: wybór zapisany w ustawieniach stacji i plik połączeń dbxconnections.ini\n"
                "w folderze konfiguracji użytkownika (~/.config/tarnik).\n");
}

// Qt's own texts (the edit fields' menu, the standard buttons) in Polish.
void installQtTranslations(QCoreApplication &app)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto *qt = new QTranslator(&app);
    if (qt->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(qt);
    else
        qCWarning(lcBody) << "Brak polskiego tłumaczenia Qt w" << folder;
}

// The main window's geometry and state are kept in the station settings.
const QString WindowsKey = QStringLiteral("Software\\tarnik\\Windows");

void installWindowStateStore()
{
    WindowStateStore().Read = [](const QString &key) {
        return QByteArray::fromBase64(
            RegistryWin()->ReadString(HKEY_CURRENT_USER, WindowsKey, key, QString(), false).toLatin1());
    };
    WindowStateStore().Write = [](const QString &key, const QByteArray &value) {
        RegistryWin()->WriteString(HKEY_CURRENT_USER, WindowsKey, key, QString::fromLatin1(value.toBase64()));
    };
}

// The start of the program on the main event loop: the splash, the data
// modules in their order, the logon, the main window. Each step that waits
// for the user (the logon) goes on from its callback; closing the splash or
// a failed step ends the loop with its exit code, and Finish frees the rest
// in order (the connection last: the session is logged off on the server).
class TProgramStart : public QObject {
public:
    explicit TProgramStart(TStartupScript *script) : m_script(script) {}

    void Begin()
    {
        SplashScreen() = CreateSplash();
        if (auto *splash = dynamic_cast<TFSorvanHello *>(SplashScreen().get()))
            connect(splash, &TFSorvanHello::UserClosed, this, [this] { end(ExitAbandoned); });
        SplashScreen()->ShowSplash();
        SplashScreen()->SetStage(0);
        // The splash is painted before the modules start their work.
        QTimer::singleShot(0, this, [this] { makeModules(); });
    }

    void Finish()
    {
        m_mainWindow.reset();
        SplashScreen().reset();
        // The log-off entry goes out before the connection closes.
        m_sorvan.reset();
        m_main.reset();
        m_windows.reset();
    }

private:
    static constexpr int ExitAbandoned = 1;

    void end(int code)
    {
        if (m_ended)
            return;
        m_ended = true;
        QCoreApplication::exit(code);
    }

    // Runs a step; an error shows its message and ends the start.
    template <class F> bool guarded(F &&step)
    {
        try {
            step();
            return true;
        } catch (const EAbort &) {
        } catch (const std::exception &e) {
            if (IDBScreenApplication *screen = ScreenApplication())
                screen->ShowException(e);
        }
        end(1);
        return false;
    }

    void makeModules()
    {
        if (m_ended)
            return;
        const bool made = guarded([this] {
            m_windows = std::make_unique<TDMWindows>();
            m_main = std::make_unique<TDMain>();
        });
        if (!made || m_ended)
            return;
        if (TApplicationSupport_::Terminated()) {
            end(1);
            return;
        }
        // The application data module drives the logon and the start-up
        // steps after it.
        const bool sorvan = guarded([this] { m_sorvan = std::make_unique<TDSorvan>(); });
        if (!sorvan || m_ended)
            return;
        auto logOn = [this](std::function<void(bool)> done) {
            m_main->LogOn([this, done](bool loggedOn) {
                if (loggedOn && !m_ended)
                    loggedOn = guarded([this] {
                        if (auto *user = dynamic_cast<TIUser60 *>(CurrentUser()))
                            user->ReIdentify();
                        m_main->OpenSettingsStore();
                    });
                done(loggedOn && !m_ended);
            });
        };
        m_sorvan->Start(logOn, [this](bool started) {
            if (m_ended)
                return;
            if (!started || TApplicationSupport_::Terminated()) {
                end(1);
                return;
            }
            QTimer::singleShot(0, this, [this] { openMainWindow(); });
        });
    }

    void openMainWindow()
    {
        if (m_ended)
            return;
        guarded([this] {
            if (ISplashScreen *splash = SplashScreen().get()) {
                splash->SetStage(2);
                splash->Step(QStringLiteral("Moduły danych"));
                splash->SetStage(3);
            }
            m_mainWindow = std::make_unique<TMainWindow>();
            m_mainWindow->show();
            SplashScreen().reset();
            if (m_script)
                m_script->MainWindowShown(m_mainWindow.get());
        });
    }

    TStartupScript *m_script;
    std::unique_ptr<TDMWindows> m_windows;
    std::unique_ptr<TDMain> m_main;
    std::unique_ptr<TDSorvan> m_sorvan;
    std::unique_ptr<TMainWindow> m_mainWindow;
    bool m_ended = false;
};
}   // namespace

int RunProgram(int argc, char **argv)
{
    TTarnikApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarnik"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARNIK_VERSION));
    const QStringList args = QCoreApplication::arguments();
    if (args.contains(QStringLiteral("--version"))) {
        std::printf("%s %s\n", qPrintable(ProgramTitle), TARNIK_VERSION);
        return 0;
    }
    if (args.contains(QStringLiteral("--help"))) {
        printUsage();
        return 0;
    }
    // The station switches (-linux, -debug and the others) are read where
    // they matter (FindSwitch); anything else on the line is left alone.

    installQtTranslations(app);
    // The program ends when its main window closes or its start ends, not
    // when a dialog of the start closes while no other window shows.
    QApplication::setQuitOnLastWindowClosed(false);
    InitGuiServices();
    // The application's support object: its diagnostic text is the report.
    SetApplicationSupport(std::make_shared<TApplicationSupport_Sorvan>());
    ApplicationSupport()->SetTitle(ProgramTitle);
    QApplication::setApplicationDisplayName(ProgramTitle);
    installWindowStateStore();
    std::unique_ptr<TStartupScript> script = TStartupScript::FromEnvironment();
    if (!qEnvironmentVariableIsEmpty("TARNIK_SCRIPT") && !script)
        return 2;
    if (script)
        script->Install();

    SetSorvanLog(std::make_shared<TSorvanLog>());
    int result = 0;
    {
        TProgramStart start(script.get());
        QTimer::singleShot(0, &start, [&start] { start.Begin(); });
        result = QApplication::exec();
        // The connection closes here: the session is logged off on the server.
        start.Finish();
    }
    if (script)
        script->PrintScreenCalls();
    SetSorvanLog(nullptr);
    SetCurrentUser(nullptr);
    DoneGuiServices();
    ReleaseGlobalServices();
    WindowStateStore() = TWindowStateStore();
    return result;
}
