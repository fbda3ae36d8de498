// The main window's file, option and help commands do what they say:
// "Ustawienie drukarki" keeps the station's printer, "Pomo&c" opens the help
// pages or says why it cannot, the option switches set what they name.

#include "body/F_MainZelto.h"
#include "logon/C_Main.h"
#include "sorvan/C_Sorvan.h"
#include "mainwin/F_ZeltoHome.h"
#include "admin/NewDatabase.h"
#include "user/IUser60.h"

#include <QLabel>

#include "services/AppServices.h"
#include "dialogs/PrinterSetup.h"
#include "support/ModalDriver.h"
#include "support/FakeServices.h"
#include "support/MemoryRegistry.h"

#include <QComboBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <gtest/gtest.h>

// Three tests build a real TFMainZelto over fake services, trigger its actions and read the
// outcome from the memory registry, the option switches, the fake screen's calls and the actions'
// own state. State that outlives a window is put back by a scope guard in the first two tests.
// That guard is declared before the window, so it runs after the window is destroyed. What a modal
// dialog should answer is arranged before the trigger that opens it.
TEST(MainWindowCommands, PrinterSetupKeepsTheChoiceAndHelpSaysWhenItHasNoAddress)
{
    FakeServicesScope services;
    services.Support->Title = QStringLiteral("Tarnik");
    auto registry = std::make_shared<TMemoryRegistry>();
    Services::Install<IRegistryWin>(registry);
    const QString savedHelp = HelpWikiEndpoint();
    const auto restore = qScopeGuard([savedHelp] {
        Services::Install<IRegistryWin>(nullptr);
        SetHelpWikiEndpoint(savedHelp);
        TFZeltoHome::DocFolderOverride().clear();
    });
    TFZeltoHome::DocFolderOverride() = QStringLiteral("/nonexistent-doc");
    TFMainZelto window;
    window.Terminating = [] { return false; };

    ASSERT_EQ(window.ActionPrinterSetup->text(), QStringLiteral("Ustawienie drukarki"));
    // Registered ahead of the trigger, because a modal dialog holds up trigger() until somebody
    // closes it.
    WhenModalShown([](QWidget *w) {
        auto *dlg = qobject_cast<TEPrinterSetup *>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Ustawienie drukarki"));
        dlg->RBLandscape->setChecked(true);
        dlg->SetModalResult(mrOk);
    });
    window.ActionPrinterSetup->trigger();
    // The application title is part of the key: "Tarnik" set above gives
    // "\Software\Tarnik\Drukarka".
    EXPECT_EQ(registry->Value(QStringLiteral("\\Software\\Tarnik\\Drukarka"), QStringLiteral("Orientacja")),
              QStringLiteral("pozioma"));
    // Reads the choice back through the program's own function, so the stored "pozioma" must be
    // understood as landscape as well as written.
    EXPECT_TRUE(ReadStationPrinter().Landscape);

    // Cancelled: nothing changes.
    const int writes = registry->Writes;
    WhenModalShown([](QWidget *w) { static_cast<TDialogForm *>(w)->SetModalResult(mrCancel); });
    window.ActionPrinterSetup->trigger();
    // Counting writes also catches a cancel that stores the same values again, which comparing the
    // values would miss.
    EXPECT_EQ(registry->Writes, writes);

    SetHelpWikiEndpoint(QString());
    // Emptied so that the count of exactly one call below belongs to the help command alone.
    services.Screen->Calls.clear();
    window.ActionHelp->trigger();
    ASSERT_EQ(services.Screen->Calls.size(), 1);
    EXPECT_TRUE(services.Screen->Calls.first().contains(QStringLiteral("Adres stron pomocy nie został ustawiony")))
        << services.Screen->Calls.first().toStdString();
    services.Screen->Answers = {true};
    window.close();
}

TEST(MainWindowCommands, OptionSwitchesSetWhatTheyNameAndShowTheirState)
{
    FakeServicesScope services;
    const bool savedShow = ShowErrorMessages();
    // Error messages return to their saved value, while the two table switches simply go back to
    // off.
    const auto restore = qScopeGuard([savedShow] {
        SetShowErrorMessages(savedShow);
        SetNewOppoTables(false);
        SetNewOppoTablesCorrection(false);
    });
    // Set before the window exists and forced to true, since trigger() toggles: only from true
    // does one trigger give the false expected below.
    SetShowErrorMessages(true);
    TFMainZelto window;
    window.Terminating = [] { return false; };
    auto action = [&window](const char *name) {
        auto *a = window.findChild<QAction *>(QString::fromLatin1(name));
        // EXPECT rather than ASSERT, because the fatal macros return without a value and this
        // lambda returns a pointer.
        EXPECT_NE(a, nullptr) << name;
        return a;
    };
    QAction *show = action("ActionPokazujKomunikaty");
    ASSERT_TRUE(show && show->isCheckable());
    EXPECT_EQ(show->text(), QStringLiteral("Pokazuj komunikaty o błędach"));
    EXPECT_TRUE(show->isChecked());
    show->trigger();
    EXPECT_FALSE(ShowErrorMessages());

    // A correction of kind 1 goes to the new tables with its own switch only.
    EXPECT_FALSE(UseNewOppoTables(true, 1));
    // With only the correction switch on, (true, 1) gives true and (false, 1) still gives false;
    // the second switch then turns (false, 2) to true.
    action("ActionNoweTabeleKorekt")->trigger();
    EXPECT_TRUE(UseNewOppoTables(true, 1));
    EXPECT_FALSE(UseNewOppoTables(false, 1));
    action("ActionNoweTabelePozycji")->trigger();
    EXPECT_TRUE(UseNewOppoTables(false, 2));

    // Changed elsewhere, the menu shows the state when it opens.
    SetShowErrorMessages(true);
    // Emitted by hand because no menu is popped up. The trigger above left the entry unchecked, so
    // a check mark now can only come from reading the state again.
    emit window.MenuOpcje()->aboutToShow();
    EXPECT_TRUE(show->isChecked());
    services.Screen->Answers = {true};
    window.close();
}

// The administrator's entries follow the account's flag at every rights
// update, and a user who is no administrator is refused the new database
// even when he reaches its handler.
TEST(MainWindowCommands, AdministratorEntriesFollowTheAccountsFlag)
{
    FakeServicesScope services;
    auto user = std::make_shared<TIUser60>();
    user->SetLogin(QStringLiteral("ewa"));
    user->SetUserName(QStringLiteral("Ewa Nowak"));
    Services::Install<IUser>(user);
    TFMainZelto window;
    window.Terminating = [] { return false; };
    window.PrepareMainWindow();
    auto *newDb = window.findChild<QAction *>(QStringLiteral("ActionNewDB"));
    auto *owner = window.findChild<QAction *>(QStringLiteral("ActionOwnerPackage"));
    auto *dates = window.findChild<QAction *>(QStringLiteral("ActionDatyGraniczne"));
    ASSERT_TRUE(newDb && owner && dates);
    EXPECT_EQ(newDb->text(), QStringLiteral("Tworzenie nowej bazy danych"));
    EXPECT_FALSE(newDb->isVisible());
    EXPECT_FALSE(owner->isVisible());
    EXPECT_FALSE(dates->isEnabled());
    EXPECT_EQ(window.StatusPanel(0)->text(), QStringLiteral("Użytkownik: Ewa Nowak"));
    // The countries show without their key; the operations need theirs.
    EXPECT_TRUE(window.MenuRights().Nodes.value(5000));
    EXPECT_FALSE(window.MenuRights().Nodes.value(2000, true));

    // Calls the handler directly, past the hidden action, so the refusal has to come from the
    // handler itself. Comparing the whole call list shows that nothing else reached the screen.
    ActionNewDBExecute();
    EXPECT_EQ(services.Screen->Calls,
              QStringList{QStringLiteral("MessageBox4:Nową bazę danych może utworzyć tylko administrator.|")})
        << services.Screen->Calls.join(u'\n').toStdString();

    // The same window and user object are kept, so the entries change only if the update reads the
    // flag again.
    user->SetAdministrator(true);
    window.PrepareMainWindow();
    EXPECT_TRUE(newDb->isVisible());
    EXPECT_TRUE(owner->isVisible());
    EXPECT_TRUE(dates->isEnabled());
    services.Screen->Answers = {true};
    window.close();
}
