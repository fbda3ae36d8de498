// The main window's file, option and help commands do what they say:
// "Ustawienie drukarki" keeps the station's printer, "Pomo&c" opens the help
// pages or says why it cannot, the option switches set what they name.

#include "body/F_MainZelto.h"
#include "logon/C_Main.h"
#include "sorvan/C_Sorvan.h"
#include "mainwin/F_ZeltoHome.h"

#include "services/AppServices.h"
#include "dialogs/PrinterSetup.h"
#include "support/ModalDriver.h"
#include "support/FakeServices.h"
#include "support/MemoryRegistry.h"

#include <QComboBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <gtest/gtest.h>

TEST(MainWindowCommands, PrinterSetupKeepsTheChoiceAndHelpSaysWhenItHasNoAddress)
{
    FakeServicesScope services;
    services.Support->Title = QStringLiteral("Tarnik");
    auto registry = std::make_shared<TMemoryRegistry>();
    SetRegistryWin(registry);
    const QString savedHelp = HelpWikiEndpoint();
    const auto restore = qScopeGuard([savedHelp] {
        SetRegistryWin(nullptr);
        SetHelpWikiEndpoint(savedHelp);
        TFZeltoHome::DocFolderOverride().clear();
    });
    TFZeltoHome::DocFolderOverride() = QStringLiteral("/nonexistent-doc");
    TFMainZelto window;
    window.Terminating = [] { return false; };

    ASSERT_EQ(window.ActionPrinterSetup->text(), QStringLiteral("Ustawienie drukarki"));
    WhenModalShown([](QWidget *w) {
        auto *dlg = qobject_cast<TEPrinterSetup *>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Ustawienie drukarki"));
        dlg->RBLandscape->setChecked(true);
        dlg->SetModalResult(mrOk);
    });
    window.ActionPrinterSetup->trigger();
    EXPECT_EQ(registry->Value(QStringLiteral("\\Software\\Tarnik\\Drukarka"), QStringLiteral("Orientacja")),
              QStringLiteral("pozioma"));
    EXPECT_TRUE(ReadStationPrinter().Landscape);

    // Cancelled: nothing changes.
    const int writes = registry->Writes;
    WhenModalShown([](QWidget *w) { static_cast<TDialogForm *>(w)->SetModalResult(mrCancel); });
    window.ActionPrinterSetup->trigger();
    EXPECT_EQ(registry->Writes, writes);

    SetHelpWikiEndpoint(QString());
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
    const auto restore = qScopeGuard([savedShow] {
        SetShowErrorMessages(savedShow);
        SetNewOppoTables(false);
        SetNewOppoTablesCorrection(false);
    });
    SetShowErrorMessages(true);
    TFMainZelto window;
    window.Terminating = [] { return false; };
    auto action = [&window](const char *name) {
        auto *a = window.findChild<QAction *>(QString::fromLatin1(name));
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
    action("ActionNoweTabeleKorekt")->trigger();
    EXPECT_TRUE(UseNewOppoTables(true, 1));
    EXPECT_FALSE(UseNewOppoTables(false, 1));
    action("ActionNoweTabelePozycji")->trigger();
    EXPECT_TRUE(UseNewOppoTables(false, 2));

    // Changed elsewhere, the menu shows the state when it opens.
    SetShowErrorMessages(true);
    emit window.MenuOpcje()->aboutToShow();
    EXPECT_TRUE(show->isChecked());
    services.Screen->Answers = {true};
    window.close();
}
