#include "body/ProgramBody.h"
#include "body/StartupScript.h"

#include "base/AppServices.h"
#include "base/ApplicationSupport.h"
#include "core/Exceptions.h"
#include "dialogs/ApplicationSupport_.h"
#include "dialogs/GuiServices.h"
#include "logon/DM_Windows.h"
#include "logon/D_Main.h"
#include "logon/F_SorvanHello.h"
#include "settings/FieldValidationSwitch.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "user/IUser60.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <cstdio>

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

// The stand-in of the main window: the program's title and who is logged on.
std::unique_ptr<QMainWindow> makeMainWindow()
{
    auto window = std::make_unique<QMainWindow>();
    window->setObjectName(QStringLiteral("FMainZelto"));
    window->setWindowTitle(ApplicationSupport()->GetTitle());
    window->resize(900, 600);
    auto *centre = new QLabel(window.get());
    centre->setAlignment(Qt::AlignCenter);
    window->setCentralWidget(centre);
    if (const auto *user = dynamic_cast<const TIUser60 *>(CurrentUser()))
        window->statusBar()->showMessage(QStringLiteral("Użytkownik: %1 (%2), baza danych: %3")
                                             .arg(user->GetUserName(), user->GetLogin(), user->GetDatabase()));
    return window;
}
}   // namespace

int RunProgram(int argc, char **argv)
{
    TTarnikApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarnik"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARNIK_VERSION));
    const QStringList args = QCoreApplication::arguments();
    if (args.contains(QStringLiteral("--version"))) {
        std::printf("Tarnik %s\n", TARNIK_VERSION);
        return 0;
    }
    if (args.contains(QStringLiteral("--help"))) {
        printUsage();
        return 0;
    }
    // The station switches (-linux, -debug and the others) are read where
    // they matter (FindSwitch); anything else on the line is left alone.

    InitGuiServices();
    ApplicationSupport()->SetTitle(ProgramTitle);
    QApplication::setApplicationDisplayName(ProgramTitle);
    std::unique_ptr<TStartupScript> script = TStartupScript::FromEnvironment();
    if (!qEnvironmentVariableIsEmpty("TARNIK_SCRIPT") && !script)
        return 2;
    if (script)
        script->Install();

    SplashScreen() = CreateSplash();
    SplashScreen()->ShowSplash();
    SplashScreen()->SetStage(0);

    int result = 0;
    std::unique_ptr<QMainWindow> mainWindow;
    {
        TDMWindows windows;
        std::unique_ptr<TDMain> main;
        try {
            main = std::make_unique<TDMain>();
            if (ISplashScreen *splash = SplashScreen().get())
                splash->SetStage(1);
            if (!TApplicationSupport_::Terminated() && main->LogOn()) {
                // What the application data module does after the logon.
                if (auto *user = dynamic_cast<TIUser60 *>(CurrentUser()))
                    user->ReIdentify();
                main->OpenSettingsStore();
                RefreshFieldValidationSwitch();
                if (ISplashScreen *splash = SplashScreen().get()) {
                    splash->SetStage(2);
                    splash->Step(QStringLiteral("Moduły danych"));
                    splash->SetStage(3);
                }
                mainWindow = makeMainWindow();
                mainWindow->show();
                SplashScreen().reset();
                if (script)
                    script->MainWindowShown(mainWindow.get());
                if (!TApplicationSupport_::Terminated())
                    result = QApplication::exec();
            }
        } catch (const EAbort &) {
            result = 1;
        } catch (const std::exception &e) {
            if (IDBScreenApplication *screen = ScreenApplication())
                screen->ShowException(e);
            result = 1;
        }
        mainWindow.reset();
        SplashScreen().reset();
        // The connection closes here: the session is logged off on the server.
        main.reset();
    }
    if (script)
        script->PrintScreenCalls();
    SetCurrentUser(nullptr);
    DoneGuiServices();
    ReleaseGlobalServices();
    return result;
}
