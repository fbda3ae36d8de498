#pragma once
// The main window over the suite's database with the tax area's module, as
// a user meets it: an administrator, the activity log on the work
// connection, and helpers that open a node's register window and keep its
// pictures under the build folder. A suite adopts the data modules its
// nodes need in AdoptModules, before the tax module binds its places.

#include "tax/windows/D_GUI_Zelto_eDekl.h"

#include "appmodules/ModuleClasses.h"
#include "bases/AppCenter.h"
#include "bases/F_DBChild.h"
#include "body/F_MainZelto.h"
#include "dialogs/DbGuiSupport.h"
#include "mainwin/F_ZeltoHome.h"
#include "sorvan/SorvanLog.h"

#include "services/DbGuiSupport.h"
#include "support/ModalDriver.h"
#include "support/WorkFixture.h"

#include <QApplication>
#include <QDir>
#include <QTest>

class TaxMainWindowFixture : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        services.Support->Title = QStringLiteral("Tarnik");
        // A user whose rights allow every change.
        Services::Install<IUser>(std::make_shared<FakeUser>(QStringLiteral("admin")));
        Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
        log = std::make_shared<TSorvanLog>();
        log->SetConnection(conn.get());
        Services::Install<IActivityLog>(log);
        AdoptModules();
        taxModule = std::make_unique<TDGUI_Zelto_eDekl>();
        RegisterPlaces();
        TFZeltoHome::DocFolderOverride() = QStringLiteral("/nonexistent-doc");
        window = std::make_unique<TFMainZelto>();
        window->Terminating = [] { return false; };
        window->resize(1000, 600);
        window->show();
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        // Freed without its closing, which would end the application's loop.
        window.reset();
        TFZeltoHome::DocFolderOverride().clear();
        ReleasePlaces();
        taxModule.reset();
        ApplicationModules().DestroyAll();
        Services::Install<IActivityLog>(nullptr);
        Services::Install<IDbGuiSupport>(nullptr);
        WorkFixture::TearDown();
    }

    virtual void AdoptModules() {}
    virtual void RegisterPlaces() {}
    virtual void ReleasePlaces() {}

    // Opens the node's register window, runs the steps in it, closes it by Esc.
    void inRegisterWindow(int sysId, const std::function<void(QWidget *, TFDBChild *)> &steps)
    {
        bool shown = false;
        WhenModalShown([&](QWidget *dialog) {
            shown = true;
            auto *browse = dialog->findChild<TFDBChild *>();
            ASSERT_NE(browse, nullptr);
            steps(dialog, browse);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        window->AppCenter1()->DispatchSysId(sysId);
        EXPECT_TRUE(shown) << services.Screen->Calls.join(u'\n').toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the register window closed on Esc";
    }

    // A picture's path under the build folder.
    static QString RegisterPicture(const QString &name)
    {
        const QString folder = QStringLiteral(TARNIK_ARTIFACTS_DIR) + QStringLiteral("/registers");
        QDir().mkpath(folder);
        return folder + u'/' + name;
    }

    std::shared_ptr<TSorvanLog> log;
    std::unique_ptr<TDGUI_Zelto_eDekl> taxModule;
    std::unique_ptr<TFMainZelto> window;
};
