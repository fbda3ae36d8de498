// The place dispatcher: windows made once and activated, the history, the
// rights check, the lock that leads home, the "-linux" switch, and the
// guarded actions; the node table; the main window walking every node.

#include "body/F_MainZelto.h"
#include "bases/AppCenter.h"
#include "bases/JGuiApp.h"
#include "mainwin/F_ZeltoHome.h"
#include "mainwin/MainNodes.h"
#include "mainwin/PlaceDispatcher.h"

#include "services/AppServices.h"
#include "support/FakeServices.h"

#include "support/Picture.h"

#include <QMenu>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// A register window that counts its activations.
class CountingForm : public TFormMerge {
public:
    explicit CountingForm(QWidget *owner, int sysId) : TFormMerge(owner) { SetSysId(sysId); }
    void Activated() override { ++Activations; }
    int Activations = 0;
};

class PlaceDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TPlaceDispatcher::PlaceWindows().clear();
        TPlaceDispatcher::PlaceActions().clear();
        for (const int id : {0, 1000, 2000}) {
            TPlaceDispatcher::PlaceWindows()[id] = [this, id](QWidget *owner) -> TFormMerge * {
                ++made[id];
                return new CountingForm(owner, id);
            };
        }
        dispatcher.HomePage = TPlaceDispatcher::PlaceWindows()[0];
        dispatcher.CanOpen = [this](int id) { return !refused.contains(id); };
        dispatcher.Level = [this](const QString &key) { return levels.value(key); };
        dispatcher.Defined = [this](const QString &key) { return levels.contains(key); };
        dispatcher.UnderDebugger = [this] { return debugger; };
        dispatcher.Locked = [this] { return locked; };
    }
    void TearDown() override
    {
        TPlaceDispatcher::PlaceWindows().clear();
        TPlaceDispatcher::PlaceActions().clear();
    }
    CountingForm *form(int id) { return static_cast<CountingForm *>(dispatcher.FindFormBySysId(id)); }

    FakeServicesScope services;
    TParentAppForm main;
    TPlaceDispatcher dispatcher{&main};
    QHash<int, int> made;
    QSet<int> refused;
    QHash<QString, int> levels;
    bool debugger = false;
    bool locked = false;
};

TEST_F(PlaceDispatcherTest, AWindowIsMadeOnceActivatedEachTimeAndRecordedOnce)
{
    dispatcher.Execute(1000);
    dispatcher.Execute(1000);
    ASSERT_NE(form(1000), nullptr);
    EXPECT_EQ(made[1000], 1);
    EXPECT_EQ(main.ActiveForm(), form(1000));
    EXPECT_EQ(form(1000)->Activations, 2);
    EXPECT_EQ(main.History().Entries(), QList<int>{1000});

    // Refused by the rights: nothing at all, no message.
    refused.insert(2000);
    dispatcher.Execute(2000);
    EXPECT_EQ(made[2000], 0);
    EXPECT_EQ(main.History().Entries(), QList<int>{1000});
    EXPECT_TRUE(services.Screen->Calls.isEmpty());

    // A node without action or window records its history and says that
    // its area is not in this version yet.
    dispatcher.NodeCaption = [](int) { return QStringLiteral("Kasy fiskalne"); };
    dispatcher.Execute(5710);
    EXPECT_EQ(main.History().Entries(), (QList<int>{1000, 5710}));
    EXPECT_EQ(main.ActiveForm(), form(1000));
    EXPECT_EQ(services.Screen->Calls,
              QStringList{QStringLiteral("Info:Moduł „Kasy fiskalne” nie jest jeszcze dostępny w tej wersji programu.")});
    services.Screen->Calls.clear();

    // A failing window maker leaves no window; the next dispatch tries again.
    bool fail = true;
    TPlaceDispatcher::PlaceWindows()[2510] = [&](QWidget *owner) -> TFormMerge * {
        if (fail)
            throw std::runtime_error("no");
        return new CountingForm(owner, 2510);
    };
    dispatcher.Execute(2510);
    EXPECT_EQ(form(2510), nullptr);
    fail = false;
    dispatcher.Execute(2510);
    EXPECT_EQ(main.ActiveForm(), form(2510));
}

TEST_F(PlaceDispatcherTest, WhileLockedEveryNodeLeadsHome)
{
    dispatcher.Execute(1000);
    locked = true;
    dispatcher.Execute(2000);
    EXPECT_EQ(made[2000], 0);
    ASSERT_NE(form(0), nullptr);
    EXPECT_EQ(main.ActiveForm(), form(0));
    EXPECT_FALSE(main.History().Entries().contains(2000));

    // With "-linux" node 0 has no window: its dispatch records history only.
    locked = false;
    TPlaceDispatcher linux(&main);
    linux.NoHomePage = true;
    linux.HomePage = TPlaceDispatcher::PlaceWindows()[0];
    linux.CanOpen = [](int) { return true; };
    TFormMerge *active = main.ActiveForm();
    const int homes = made[0];
    linux.Execute(0);
    EXPECT_EQ(linux.FindFormBySysId(0), nullptr);
    EXPECT_EQ(made[0], homes);
    EXPECT_EQ(main.ActiveForm(), active);
    EXPECT_EQ(main.History().Entries().last(), 0);
}

TEST_F(PlaceDispatcherTest, GuardedActionsRunOnlyWhenTheirRightsAllow)
{
    QList<int> ran;
    for (const int id : {44019, 44005, 5163, 5520, 25250, 1109})
        TPlaceDispatcher::PlaceActions()[id] = [&ran, id] { ran << id; };
    struct Case {
        const char *name;
        int sysId;
        QHash<QString, int> levels;
        bool debugger;
        bool runs;
    } cases[] = {
        {"JPK without the key", 44019, {}, false, false},
        {"JPK without the key under a debugger", 44019, {}, true, false},
        {"JPK at level 0", 44019, {{TPlaceDispatcher::JpkKey, 0}}, false, false},
        {"JPK at level 1", 44019, {{TPlaceDispatcher::JpkKey, 1}}, false, true},
        {"IPS at level 0", 44005, {{TPlaceDispatcher::IpsKey, 0}}, false, false},
        {"IPS at level 2", 44005, {{TPlaceDispatcher::IpsKey, 2}}, false, true},
        {"scripts at level 0", 5163, {}, false, false},
        {"scripts at level 1", 5163, {{TPlaceDispatcher::SshKey, 1}}, false, true},
        {"a dictionary", 1109, {}, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ran.clear();
        levels = c.levels;
        debugger = c.debugger;
        services.Screen->Calls.clear();
        dispatcher.Execute(c.sysId);
        // Empty lists are told apart by isEmpty: QList's == hands memcmp a
        // null pointer for them (undefined, stopped by the sanitizer run).
        if (c.runs)
            EXPECT_EQ(ran, QList<int>{c.sysId});
        else
            EXPECT_TRUE(ran.isEmpty()) << ran.size();
        // A refusal by the node's own right key says so.
        EXPECT_EQ(services.Screen->Calls, c.runs ? QStringList{}
                                                 : QStringList{QStringLiteral("Warning:") + TPlaceDispatcher::RightsMessage});
    }
    services.Screen->Calls.clear();

    // The mail contents place not registered: the information only.
    ran.clear();
    TPlaceDispatcher::SetMailContentsRegistered(false);
    dispatcher.Execute(25250);
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(services.Screen->Calls, QStringList{QStringLiteral("Info:Nie zainicjowany moduł MailContents.")});
}

TEST(MainNodes, TheTableHoldsEveryNodeOnceByNameAndTheFirstOfAnIdAnswers)
{
    const auto &table = MainNodeTable();
    // The 152 nodes of the program and 15 of the registers and dictionaries
    // built beside them (rate tables, calendar, languages, HR dictionaries,
    // the groups of persons, the work groups, the demo register, contracts).
    EXPECT_EQ(table.size(), 167u);
    TAppCenter centre;
    FillMainNodes(centre.AppItems());
    ASSERT_EQ(centre.AppItems()->Count(), 167);
    EXPECT_EQ(centre.AppItems()->GetCaptionBySysId(1100), QStringLiteral("Kartoteka towarów i usług"));
    EXPECT_EQ(centre.AppItems()->FindBySysId(1100)->CoreId(), QStringLiteral("T_BROWSER"));
    EXPECT_EQ(centre.AppItems()->FindBySysId(0)->AppNodeMode(), anmHome);
    EXPECT_EQ(centre.AppItems()->FindBySysId(3001)->AppNodeMode(), anmSub);
    EXPECT_FALSE(centre.AppItems()->FindBySysId(44010)->Visible());
    EXPECT_EQ(centre.AppItems()->IndexOfName(QStringLiteral("AppNode2021_2")),
              centre.AppItems()->IndexOfName(QStringLiteral("AppNode2021")) + 1);
}

// The main window with its nodes: every node the rights show can be
// dispatched without an error; the window and its home page as pictures.
TEST(MainWindowNodes, EveryVisibleNodeDispatchesWithoutAnError)
{
    FakeServicesScope services;
    services.Support->Title = QStringLiteral("Tarnik");
    TFZeltoHome::DocFolderOverride() = QStringLiteral("/nonexistent-doc");
    TFMainZelto window;
    window.Terminating = [] { return false; };
    window.resize(1000, 640);
    window.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.Activated());
    ASSERT_NE(window.Dispatcher().FindFormBySysId(0), nullptr);
    EXPECT_EQ(window.ActiveForm(), window.Dispatcher().FindFormBySysId(0));
    EXPECT_FALSE(window.PopupMenuAppCenter()->actions().isEmpty());

    TAppItems *items = window.AppCenter1()->AppItems();
    int dispatched = 0;
    for (int i = 0; i < items->Count(); ++i) {
        TAppNode *node = items->Items(i);
        if (!node->Visible())
            continue;
        SCOPED_TRACE(node->SysId());
        EXPECT_NO_THROW(window.AppCenter1()->DispatchSysId(node->SysId()));
        ++dispatched;
    }
    EXPECT_GT(dispatched, 100);
    // Without the areas every node says that it is not available yet, the
    // mail contents its own text, a node refused by its right key the rights.
    for (const QString &call : services.Screen->Calls)
        EXPECT_TRUE(call == QStringLiteral("Info:Nie zainicjowany moduł MailContents.") ||
                    call == QStringLiteral("Warning:") + TPlaceDispatcher::RightsMessage ||
                    (call.startsWith(QStringLiteral("Info:Moduł „")) &&
                     call.endsWith(QStringLiteral("” nie jest jeszcze dostępny w tej wersji programu."))))
            << call.toStdString();
    EXPECT_GT(services.Screen->Calls.size(), 100);

    window.GoHome();
    EXPECT_EQ(window.ActiveForm(), window.Dispatcher().FindFormBySysId(0));
    EXPECT_TRUE(SavePicture(&window, QStringLiteral("main-window-home.png")));
    EXPECT_TRUE(SaveLargePicture(&window, QStringLiteral("main-window-home-large.png")));
    TFZeltoHome::DocFolderOverride().clear();
    services.Screen->Answers = {true};
    window.close();
}

}   // namespace
