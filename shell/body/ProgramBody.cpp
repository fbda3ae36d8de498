#include "body/ProgramBody.h"
#include "body/F_MainZelto.h"
#include "body/SingleInstance.h"
#include "body/StartupScript.h"
#include "appdata/JAppModule.h"
#include "appmodules/windows/CRM2Upodobania.h"
#include "appmodules/windows/D_AppQuorm.h"
#include "appmodules/ModuleClasses.h"
#include "appmodules/windows/ShellModules.h"

#include "services/AfterStartup.h"
#include "services/AppServices.h"
#include "services/ApplicationSupport.h"
#include "core/Exceptions.h"
#include "core/Logging.h"
#include "dialogs/ApplicationSupport_.h"
#include "dialogs/GuiServices.h"
#include "logon/DM_Windows.h"
#include "logon/D_Main.h"
#include "logon/F_SorvanHello.h"
#include "services/ErrorReporting.h"
#include "services/ScreenApplication.h"
#include "services/ServiceRegistry.h"
#include "services/ShellServices.h"
#include "settings/RegistryWin.h"
#include "sorvan/windows/ApplicationSupport_Sorvan.h"
#include "sorvan/windows/F_DBCSorqLog.h"
#include "sorvan/SorvanLog.h"
#include "ui/WindowPlacement.h"
#include "report/fonts/ReportFonts.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <functional>
#include <utility>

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

// The names of keys in shortcuts stay as they are printed on the keys
// ("Alt+Home", not "Alt+Katalog domowy"): Qt's Polish texts translate some
// key names as words of other meanings.
class TKeyNamesTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (context && qstrcmp(context, "QShortcut") == 0 && sourceText)
            return QString::fromLatin1(sourceText);
        return QString();
    }
    bool isEmpty() const override { return false; }
};

// Qt's own texts (the edit fields' menu, the standard buttons) in Polish.
void installQtTranslations(QCoreApplication &app)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto *qt = new QTranslator(&app);
    if (qt->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(qt);
    else
        qCWarning(lcBody) << "Brak polskiego tłumaczenia Qt w" << folder;
    // Installed last, asked first.
    QCoreApplication::installTranslator(new TKeyNamesTranslator(&app));
}

// The cores catalogue, before the program body: the cores file beside the
// program is loaded when there is one.
void installCoresCatalogue()
{
    auto catalogue = std::make_shared<TDAppModule>();
    const QString cores = QDir(QCoreApplication::applicationDirPath()).filePath(CoresFileDefaultName);
    if (QFileInfo::exists(cores))
        catalogue->LoadCores(cores);
    Services::Install<ICoresCatalogue>(catalogue);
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

// Calls Done once after the window's first paint (when the whole window
// has been drawn, not only its frame), or after FallbackMillis when no
// paint comes (a window that stays hidden), whichever is first.
class TFirstPaintWatch : public QObject {
public:
    static constexpr int FallbackMillis = 2000;

    TFirstPaintWatch(QWidget *Window, std::function<void()> Done) : QObject(Window), m_done(std::move(Done))
    {
        Window->installEventFilter(this);
        QTimer::singleShot(FallbackMillis, this, [this] { finish(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The top level is painted first in a paint of the whole window:
        // the moment after that event's handling has painted its children too.
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, this, [this] { finish(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void finish()
    {
        if (!m_done)
            return;
        std::function<void()> done = std::exchange(m_done, {});
        parent()->removeEventFilter(this);
        deleteLater();
        done();
    }

    std::function<void()> m_done;
    bool m_painted = false;
};

// The program body's creations after the application module, in order:
// class and reference (the main window comes last, made by the body).
struct TBodyCreation {
    const char *ClassName;
    const char *Reference;
};
constexpr TBodyCreation BodyCreations[] = {
    {"TDKalendarz", "DKalendarz"},         {"TDArea_Nodes", "DArea_Nodes"},
    {"TDGUI_Dokumenty", "DGUI_Dokumenty"}, {"TDGUI_Sorvan", "DGUI_Sorvan"},
    {"TDGUI_Zelto_Operacje", "DGUI_Zelto_Operacje"}, {"TDGUI_Zelto", "DGUI_Zelto"},
    {"TDGUI_Produkcja", "DGUI_Produkcja"}, {"TDGUI_STrw", "DGUI_STrw"},
    {"TDGUI_HR", "DGUI_HR"},               {"TDGUI_CRM", "DGUI_CRM"},
};

// Prints the stages the start's modules mark into the scripted run.
class TScriptStartupMarker final : public IStartupMarker {
public:
    explicit TScriptStartupMarker(TStartupScript *Script) : m_script(Script) {}
    void Mark(const QString &Stage) override { m_script->Mark(Stage); }

private:
    TStartupScript *m_script;
};

// The start of the program on the main event loop: the splash, the image
// lists and the main data module (the database choice), the application
// module (the logon and every data module), the body's own modules and the
// main window. The logon waits for the user, so the start goes on from the
// application module's callback; a failed step ends the loop with its exit
// code, and Finish frees the rest in order (the connection last: the
// session is logged off on the server).
class TProgramStart : public QObject {
public:
    explicit TProgramStart(TStartupScript *script) : m_script(script) {}

    void Begin()
    {
        mark("start");
        Services::Install<ISplashScreen>(CreateSplash());
        if (auto *splash = dynamic_cast<TFSorvanHello *>(SplashScreen().get()))
            connect(splash, &TFSorvanHello::UserClosed, this, [this] { end(ExitAbandoned); });
        SplashScreen()->ShowSplash();
        SplashScreen()->SetStage(0);
        mark("splash");
        // The splash is painted before the modules start their work.
        QTimer::singleShot(0, this, [this] { makeModules(); });
    }

    void Finish()
    {
        EndStartup(false);
        Services::Install<IStartupMarker>(nullptr);
        m_mainWindow.reset();
        DropSplashScreen();
        ReleaseCRM2Upodobania();
        // The application's modules, the last made first; the application
        // module (made first) writes the log-off entry.
        ApplicationModules().DestroyAll();
        m_appQuorm.reset();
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
        EndStartup(false);
        QCoreApplication::exit(code);
    }

    // The moments of the start for the scripted runs that time it.
    void mark(const char *stage)
    {
        if (m_script)
            m_script->Mark(QString::fromLatin1(stage));
    }

    // Runs a step; an error shows its message and ends the start.
    bool guarded(const std::function<void()> &step)
    {
        if (RunShowingException(step) == TWorkEnd::Done)
            return true;
        end(1);
        return false;
    }

    void makeModules()
    {
        if (m_ended)
            return;
        // Work the modules leave for after the main window (the registers
        // opened at start) waits until it shows.
        BeginStartup();
        if (m_script)
            Services::Install<IStartupMarker>(std::make_shared<TScriptStartupMarker>(m_script));
        const bool made = guarded([this] {
            m_windows = std::make_unique<TDMWindows>();
            m_main = std::make_unique<TDMain>();
        });
        if (!made || m_ended)
            return;
        mark("database");
        if (TApplicationSupport_::Terminated()) {
            end(1);
            return;
        }
        guarded([this] {
            m_appQuorm = std::make_unique<TDAppQuorm>();
            if (m_script)
                m_appQuorm->OnStage = [this](const QString &stage) { m_script->Mark(stage); };
            m_appQuorm->Init([this] { QTimer::singleShot(0, this, [this] { modulesMade(); }); });
        });
    }

    void modulesMade()
    {
        if (m_ended)
            return;
        mark("modules");
        const bool terminating = !m_appQuorm || m_appQuorm->Terminating();
        const bool made = guarded([this, terminating] {
            if (!terminating)
                if (auto *catalogue = dynamic_cast<TDAppModule *>(CoresCatalogue().get()))
                    catalogue->ApplyRights();
            for (const TBodyCreation &creation : BodyCreations)
                ApplicationModules().CreateForm(QString::fromLatin1(creation.ClassName),
                                                QString::fromLatin1(creation.Reference));
            m_mainWindow = std::make_unique<TFMainZelto>();
        });
        if (!made || m_ended)
            return;
        if (terminating) {
            // The message loop ends at once; the main window never shows.
            end(1);
            return;
        }
        guarded([this] {
            m_mainWindow->show();
            DropSplashScreen();
            mark("main");
            // The user sees the start end at the window's first paint: the
            // work left for after the start (the registers) begins then, and
            // the timed runs' span ends there.
            new TFirstPaintWatch(m_mainWindow.get(), [this] {
                mark("painted");
                EndStartup(true);
                if (m_script)
                    m_script->MainWindowShown(m_mainWindow.get());
            });
        });
    }

    TStartupScript *m_script;
    std::unique_ptr<TDMWindows> m_windows;
    std::unique_ptr<TDMain> m_main;
    std::unique_ptr<TDAppQuorm> m_appQuorm;
    std::unique_ptr<TFMainZelto> m_mainWindow;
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
    // Printouts and the windows naming a template's family draw in the
    // fonts the project chose for it.
    TReportFonts::Install();
    // The program ends when its main window closes or its start ends, not
    // when a dialog of the start closes while no other window shows.
    QApplication::setQuitOnLastWindowClosed(false);
    InitGuiServices();
    // The application's support object: its diagnostic text is the report.
    Services::Install<IApplicationSupport>(std::make_shared<TApplicationSupport_Sorvan>());
    ApplicationSupport()->SetTitle(ProgramTitle);
    QApplication::setApplicationDisplayName(ProgramTitle);
    installWindowStateStore();
    std::unique_ptr<TStartupScript> script = TStartupScript::FromEnvironment();
    if (!qEnvironmentVariableIsEmpty("TARNIK_SCRIPT") && !script)
        return 2;
    if (script)
        script->Install();

    // A second program of the same user: go on or switch to the first.
    TSingleInstance instance;
    if (instance.OtherRunning()) {
        if (!ScreenQuestion(TSingleInstance::AlreadyRunningQuestion, false)) {
            instance.ActivateOther();
            if (script)
                script->PrintScreenCalls();
            DoneGuiServices();
            ReleaseGlobalServices();
            WindowStateStore() = TWindowStateStore();
            return 0;
        }
    } else {
        instance.Listen();
    }

    Services::Install<IActivityLog>(std::make_shared<TSorvanLogGui>());
    installCoresCatalogue();
    RegisterShellModules();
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
    ApplicationModules().DestroyAll();
    Services::Install<IActivityLog>(nullptr);
    Services::Install<IUser>(nullptr);
    DoneGuiServices();
    ReleaseGlobalServices();
    WindowStateStore() = TWindowStateStore();
    return result;
}
