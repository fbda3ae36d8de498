// The main window's screen captures and the module actions of its menu:
// Ctrl+Alt+F9 saves the screen as "zrzut_ekranu.jpg" in the user's pictures
// folder, Ctrl+Alt+F12 is the capture mailed to the support (the mail
// itself: sorvan/ReportMailTest), both in "Pomoc" too; "Grupy towarowe"
// shows only while the goods module installed what it runs (its right:
// admin/MenuRightsTest).

#include "body/F_MainZelto.h"
#include "body/MainShellActions.h"
#include "bases/AppCenter.h"
#include "mainwin/PlaceDispatcher.h"
#include "user/IUser60.h"

#include "support/FakeServices.h"
#include "support/Picture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Lets the event loop run until the condition holds; the 30 s only end a
// hang, however loaded the machine.
bool mainCapturesWaitFor(const std::function<bool()> &Condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!Condition() && clock.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return Condition();
}

// The menus that hold the action, by their titles.
QStringList mainCapturesMenusOf(QWidget *Window, QAction *Action)
{
    QStringList titles;
    for (QMenu *menu : Window->findChildren<QMenu *>())
        if (menu->actions().contains(Action))
            titles << menu->title();
    return titles;
}

}   // namespace

TEST(MainWindowCaptures, CtrlAltF9SavesTheScreenInThePicturesFolder)
{
    FakeServicesScope services;
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const bool configSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([configSet, savedConfig] {
        if (configSet)
            qputenv("XDG_CONFIG_HOME", savedConfig);
        else
            qunsetenv("XDG_CONFIG_HOME");
    });
    // The desktop's pictures folder, as the user's folders file names it.
    const QString pictures = home.filePath(QStringLiteral("Obrazy"));
    QDir().mkpath(home.filePath(QStringLiteral("config")));
    QFile dirs(home.filePath(QStringLiteral("config/user-dirs.dirs")));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write(QStringLiteral("XDG_PICTURES_DIR=\"%1\"\n").arg(pictures).toUtf8());
    dirs.close();
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());

    TFMainZelto window;
    window.Terminating = [] { return false; };

    auto *file = window.findChild<QAction *>(QStringLiteral("ActionZrzutEkranuPlik"));
    auto *mail = window.findChild<QAction *>(QStringLiteral("ActionZrzutEkranuMail"));
    ASSERT_TRUE(file && mail);
    EXPECT_EQ(file->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F9));
    EXPECT_EQ(mail->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F12));
    EXPECT_EQ(mainCapturesMenusOf(&window, file), QStringList{QStringLiteral("Pomo&c")});
    EXPECT_EQ(mainCapturesMenusOf(&window, mail), QStringList{QStringLiteral("Pomo&c")});

    // The keys work wherever the focus is in the window; the picture is
    // taken a moment later.
    for (QAction *capture : {file, mail}) {
        EXPECT_TRUE(window.actions().contains(capture));
        EXPECT_EQ(capture->shortcutContext(), Qt::ApplicationShortcut);
    }
    const QString expected = QDir(pictures).filePath(QStringLiteral("zrzut_ekranu.jpg"));
    services.Screen->Calls.clear();
    file->trigger();
    EXPECT_TRUE(services.Screen->Calls.isEmpty()) << "not at once";
    EXPECT_TRUE(mainCapturesWaitFor([&] { return !services.Screen->Calls.isEmpty(); }));
    EXPECT_EQ(services.Screen->Calls, QStringList{QStringLiteral("Screenshot:") + expected});
    EXPECT_TRUE(QDir(pictures).exists()) << "the folder is made for the picture";

    // A folder that cannot be made: the user is told where it failed.
    QFile::remove(dirs.fileName());
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write(QStringLiteral("XDG_PICTURES_DIR=\"%1\"\n").arg(home.filePath(QStringLiteral("plik/Obrazy"))).toUtf8());
    dirs.close();
    QFile blocker(home.filePath(QStringLiteral("plik")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    services.Screen->Calls.clear();
    file->trigger();
    EXPECT_TRUE(mainCapturesWaitFor([&] { return !services.Screen->Calls.isEmpty(); }));
    ASSERT_EQ(services.Screen->Calls.size(), 1);
    EXPECT_TRUE(services.Screen->Calls[0].startsWith(QStringLiteral("MessageBox4:Nie udało się zapisać zrzutu ekranu "
                                                                    "w pliku ")))
        << services.Screen->Calls[0].toStdString();
}

TEST(MainWindowCaptures, GoodsGroupsShowOnlyWithTheirModule)
{
    FakeServicesScope services;
    auto user = std::make_shared<TIUser60>();
    user->SetLogin(QStringLiteral("ewa"));
    Services::Install<IUser>(user);
    const auto restore =
        qScopeGuard([] { TMainShellActions::ModuleActions().erase(QStringLiteral("ActionGrupyTowarowe")); });
    TFMainZelto window;
    window.Terminating = [] { return false; };
    auto *groups = window.findChild<QAction *>(QStringLiteral("ActionGrupyTowarowe"));
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->text(), QStringLiteral("Grupy towarowe"));
    EXPECT_EQ(mainCapturesMenusOf(&window, groups), QStringList{QStringLiteral("&Towary, ceny i magazyny")});

    // Without the goods module: hidden, and nothing runs.
    window.PrepareMainWindow();
    EXPECT_FALSE(groups->isVisible());
    groups->trigger();

    int runs = 0;
    TMainShellActions::ModuleActions()[QStringLiteral("ActionGrupyTowarowe")] = [&runs] { ++runs; };
    window.RightsChanged();
    EXPECT_TRUE(groups->isVisible());
    groups->trigger();
    EXPECT_EQ(runs, 1);
    // The menus as pictures: the goods dictionaries with the groups, and
    // "Pomoc" with the two captures.
    for (QMenu *menu : window.findChildren<QMenu *>())
        if (menu->title() == QStringLiteral("&Towary, ceny i magazyny") || menu->title() == QStringLiteral("Pomo&c")) {
            menu->adjustSize();
            const QString name =
                menu->title().startsWith(u'&') ? QStringLiteral("menu_towary") : QStringLiteral("menu_pomoc");
            EXPECT_TRUE(SavePicture(menu, name + QStringLiteral(".png")));
            EXPECT_TRUE(SaveLargePicture(menu, name + QStringLiteral("_duze.png")));
        }
}

// The weighing desk's nodes stand hidden in the node table: they show once
// the area registered their windows (and the rights let the user open them,
// the place rules of TRightCaches), and stay hidden without.
TEST(MainWindowCaptures, TheWeighingNodesShowOnceTheirWindowsAreRegistered)
{
    FakeServicesScope services;
    auto user = std::make_shared<TIUser60>();
    user->SetLogin(QStringLiteral("ewa"));
    Services::Install<IUser>(user);
    constexpr int weighingNodes[] = {4111, 4112, 4113};
    const auto restore = qScopeGuard([&] {
        for (const int id : weighingNodes)
            TPlaceDispatcher::PlaceActions().erase(id);
    });
    TFMainZelto window;
    window.Terminating = [] { return false; };
    window.PrepareMainWindow();
    TAppItems *items = window.AppCenter1()->AppItems();
    for (const int id : weighingNodes) {
        ASSERT_NE(items->FindBySysId(id), nullptr) << id;
        EXPECT_FALSE(items->FindBySysId(id)->Visible()) << id;
    }
    int runs = 0;
    for (const int id : weighingNodes)
        TPlaceDispatcher::PlaceActions()[id] = [&runs] { ++runs; };
    window.RightsChanged();
    for (const int id : weighingNodes) {
        SCOPED_TRACE(id);
        TAppNode *node = items->FindBySysId(id);
        EXPECT_TRUE(node->Visible());
        window.AppCenter1()->DispatchSysId(id);
    }
    EXPECT_EQ(runs, 3) << "each node runs its window's action";
}
