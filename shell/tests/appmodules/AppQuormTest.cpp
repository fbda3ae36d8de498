// The application module's creation of every data module: the order of the
// rows, their guards and messages, the splash stages and the error context,
// and what a cancelled logon leaves out.

#include "appmodules/windows/D_AppQuorm.h"
#include "appmodules/ModuleClasses.h"

#include "services/AppServices.h"
#include "services/ScriptedScreenApplication.h"

#include <QScopeGuard>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The splash as far as the start-up uses it: its stages in order.
class RecordingSplash : public ISplashScreen {
public:
    // The list stays empty until the first SetStage, which the factories below turn into -1.
    QList<int> Stages;
    void ShowSplash() override {}
    void ResetProgress() override {}
    void CloseSplash() override {}
    void Step(const QString &) override {}
    void SetStage(int Stage) override { Stages << Stage; }
    int ElapsedSeconds() override { return 0; }
    void SetStartTime(TDateTime) override {}
    void SetCurrentTime(TDateTime) override {}
    void ShowRemindButton() override {}
};

// Every class of the rows made as an empty module that notes, when it is
// made, its reference, the splash's last stage and the screen's error
// context; the classes in Failing raise instead.
class AppQuormTest : public ::testing::Test {
protected:
    // A snapshot taken inside the factory, since the stage and the error context go on changing
    // after the module is made.
    struct Made {
        QString Reference;
        int Stage;
        QString Context;
    };

    void SetUp() override
    {
        Services::Install<TScreenApplication>(screen);
        Services::Install<ISplashScreen>(splash);
        // Replaces the real classes with factories for the same names. The row is captured by copy
        // because the factory is kept after the loop, and Failing is read when a module is made,
        // so a test may fill it after SetUp.
        for (const TCreationRow &row : CreationRows())
            ModuleClasses().Register(row.ClassName, [this, row] {
                // Raised before anything is noted, so a failed class leaves no entry in made.
                if (Failing.contains(row.ClassName))
                    throw std::runtime_error(("Brak zasobu " + row.ClassName).toStdString());
                made.push_back({row.Reference, splash->Stages.isEmpty() ? -1 : splash->Stages.back(),
                                screen->ErrorProcess});
                return std::unique_ptr<QObject>(new TDataModule);
            });
    }
    void TearDown() override
    {
        // The modules go first, then the factories, which hold a pointer to this fixture and must
        // not be left registered for the next test.
        ApplicationModules().DestroyAll();
        ModuleClasses().Clear();
        DropSplashScreen();
        Services::Install<TScreenApplication>(nullptr);
    }

    // Creates the application module with a logon that ends as asked.
    void Run(bool loggedOn)
    {
        app = std::make_unique<TDAppQuorm>();
        // Reports the session as started at once, so the whole of Init runs before it returns and
        // finished can be checked right after it.
        app->StartSession = [](QObject *, std::function<void()> done) { done(); };
        // A cancelled logon is seen by the module as a terminating application; the session's done
        // callback is called in both cases.
        app->Terminating = [loggedOn] { return !loggedOn; };
        // Hands back the default it was given and notes the key, so a test can tell whether the
        // setting was asked for at all.
        app->ReadSetting = [this](const QString &key, bool def) {
            settingsRead << key;
            return def;
        };
        bool finished = false;
        app->Init([&finished] { finished = true; });
        // Expected for a cancelled logon as well: Init has to report its end even when it makes
        // almost nothing.
        EXPECT_TRUE(finished);
    }
    QStringList References() const
    {
        QStringList names;
        for (const Made &m : made)
            names << m.Reference;
        return names;
    }
    QStringList Errors() const { return screen->Calls.filter(QStringLiteral("MessageBox4:")); }

    std::shared_ptr<TScriptedScreenApplication> screen = std::make_shared<TScriptedScreenApplication>();
    std::shared_ptr<RecordingSplash> splash = std::make_shared<RecordingSplash>();
    QSet<QString> Failing;
    std::vector<Made> made;
    QStringList settingsRead;
    std::unique_ptr<TDAppQuorm> app;
};

TEST_F(AppQuormTest, EveryRowIsMadeInOrderWithTheContextUntilRow47)
{
    Run(true);
    QStringList expected;
    for (const TCreationRow &row : CreationRows())
        expected << row.Reference;
    EXPECT_EQ(References(), expected);
    EXPECT_EQ(ApplicationModules().Created(), expected);
    EXPECT_TRUE(Errors().isEmpty()) << screen->Calls.join(u'\n').toStdString();
    for (const Made &m : made) {
        SCOPED_TRACE(m.Reference.toStdString());
        // These two are made after the main run, when the splash is at stage 3 and the error
        // context has been cleared.
        const bool late = m.Reference == QStringLiteral("DOpngE") || m.Reference == QStringLiteral("DZmngE");
        EXPECT_EQ(m.Context, late ? QString() : CreateModulesContext);
        // DSorvan is made before the first stage is set, hence -1, the two late modules at 3 and
        // the rest at 2. Its context is already CreateModulesContext, so the context has to be set
        // before the splash moves.
        EXPECT_EQ(m.Stage, m.Reference == QStringLiteral("DSorvan") ? -1 : late ? 3 : 2);
    }
    EXPECT_EQ(splash->Stages, (QList<int>{2, 3}));
    EXPECT_EQ(settingsRead, QStringList{SavedRepParamsKey});
    EXPECT_TRUE(screen->ErrorProcess.isEmpty());
    // Row 40 is the CRM's window, kept under its own reference.
    EXPECT_NE(ApplicationModules().Reference(QStringLiteral("FSubCRM")), nullptr);
}

TEST_F(AppQuormTest, AFailedRowShowsItsMessageOnceAndTheNextRowIsMade)
{
    // One class from each kind of row, as the two kinds word their messages differently.
    // TDSlowniki is reported first because its row comes earlier, whatever the order here.
    Failing = {QStringLiteral("TDJPK"), QStringLiteral("TDSlowniki")};
    Run(true);
    const QStringList errors = Errors();
    ASSERT_EQ(errors.size(), 2) << screen->Calls.join(u'\n').toStdString();
    // A module row names its class; no statement message follows it.
    EXPECT_EQ(errors[0], QStringLiteral("MessageBox4:Błąd kreowania aplikacji.\rModuł D_App (DApp) w CreateClassOn(),\r"
                                        "Klasa: \"TDSlowniki\"\rBrak zasobu TDSlowniki.|"));
    // A statement row names its statement.
    EXPECT_EQ(errors[1], QStringLiteral("MessageBox4:Błąd kreowania aplikacji\rApplication.CreateForm(TDJPK, DJPK);\r"
                                        "Brak zasobu TDJPK.|"));
    const QStringList refs = References();
    EXPECT_FALSE(refs.contains(QStringLiteral("DJPK")));
    // Two apart among the modules made: one other module stands between them, and DJPK leaves no
    // gap. If DRejestry_Deklaracje were missing, indexOf would give -1 and the check would fail.
    EXPECT_EQ(refs.indexOf(QStringLiteral("DRejestry_Deklaracje")), refs.indexOf(QStringLiteral("DSTrw")) + 2)
        << "the row after the failed one is made next";
    EXPECT_EQ(ApplicationModules().Reference(QStringLiteral("DJPK")), nullptr);
    EXPECT_EQ(ApplicationModules().Reference(QStringLiteral("DSlowniki")), nullptr);
    // The two failures cost exactly two modules, so neither stopped the rows after it.
    EXPECT_EQ(refs.size(), CreationRows().size() - 2);
}

TEST_F(AppQuormTest, StatementsOfTheWindowRowAndAnUnregisteredClass)
{
    // The class that fails is TFCRM2SubMain, while the message speaks of TFSubCRM: the statement
    // shown belongs to the row and is not built from the registered name.
    Failing = {QStringLiteral("TFCRM2SubMain")};
    // Takes away the factory itself, so the error comes from looking the class up and not from
    // making it. SetUp registers it again for the next test.
    ModuleClasses().Unregister(QStringLiteral("TDZmngE"));
    Run(true);
    const QStringList errors = Errors();
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].startsWith(
        QStringLiteral("MessageBox4:Błąd kreowania aplikacji\rFSubCRM := TFSubCRM.Create(Application);\r")));
    EXPECT_EQ(errors[1], QStringLiteral("MessageBox4:Błąd kreowania aplikacji\rApplication.CreateForm(TDZmngE, DZmngE);\r"
                                        "Klasa \"TDZmngE\" nie jest zarejestrowana.|"));
}

TEST_F(AppQuormTest, ACancelledLogonMakesNothingAfterRowOneAndTheSplashStillReachesStage3)
{
    Run(false);
    // The first row is made before the logon, because the session is started on that module; it is
    // therefore there even when the user gives up.
    EXPECT_EQ(References(), QStringList{QStringLiteral("DSorvan")});
    EXPECT_TRUE(settingsRead.isEmpty()) << "the report-parameters switch is not read";
    // Stage 2 belongs to the creation of the remaining modules and is skipped with them.
    EXPECT_EQ(splash->Stages, QList<int>{3});
    EXPECT_TRUE(screen->ErrorProcess.isEmpty());
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(AppQuormTest, TheSessionStartsOnTheModuleOfRowOneAndTheRestWaitsForIt)
{
    app = std::make_unique<TDAppQuorm>();
    QObject *started = nullptr;
    std::function<void()> resume;
    // Keeps the callback without calling it, which holds the start-up at the point where the user
    // is still logging on.
    app->StartSession = [&](QObject *sorvan, std::function<void()> done) {
        started = sorvan;
        resume = std::move(done);
    };
    app->Terminating = [] { return false; };
    app->ReadSetting = [](const QString &, bool) { return false; };
    bool finished = false;
    app->Init([&finished] { finished = true; });
    EXPECT_EQ(started, ApplicationModules().Reference(QStringLiteral("DSorvan")));
    EXPECT_FALSE(finished) << "the logon waits for the user";
    EXPECT_EQ(References(), QStringList{QStringLiteral("DSorvan")});
    // Plays the end of the logon: the remaining rows are made inside this call, and finished is
    // set before it returns.
    resume();
    EXPECT_TRUE(finished);
    EXPECT_EQ(References().size(), CreationRows().size());
    EXPECT_FALSE(SavedRepParamsEnabled());
    // The switch is shared state that outlives the test. The false read through ReadSetting above
    // would otherwise carry over into the tests that follow.
    SavedRepParamsEnabled() = true;
}

}   // namespace
