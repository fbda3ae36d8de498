#pragma once
// Test stand-ins for the services the GUI framework and the shell install:
// a screen that records its boxes and answers from a script, an application
// support that records the end of the program instead of ending it, a user.

#include "services/ApplicationSupport.h"
#include "services/ScriptedScreenApplication.h"
#include "services/ShellServices.h"

#include <memory>

// The scripted screen service of the foundation.
using FakeScreen = TScriptedScreenApplication;

class FakeApplicationSupport : public TApplicationSupportClass {
public:
    void HaltProcess(int ExitCode) override { HaltCodes.push_back(ExitCode); }
    QString GetHostText(int Kind) override
    {
        return Kind == 2 ? QStringLiteral("IP: [10.0.0.7], alias:\"stacja7\"") : QString();
    }
    std::vector<int> HaltCodes;
};

class FakeUser : public IUser {
public:
    explicit FakeUser(QString login) : Login(std::move(login)) {}
    QString GetLogin() const override { return Login; }
    int GetLevel(const QString &) const override { return 5; }
    bool IsAdministrator() const override { return true; }
    QString Login;
};

// Installs the fakes for one test and puts the defaults back after it.
struct FakeServicesScope {
    FakeServicesScope() : Screen(std::make_shared<FakeScreen>()), Support(std::make_shared<FakeApplicationSupport>())
    {
        Services::Install<TScreenApplication>(Screen);
        Services::Install<IApplicationSupport>(Support);
    }
    ~FakeServicesScope()
    {
        Services::Install<TScreenApplication>(nullptr);
        Services::Install<IApplicationSupport>(nullptr);
        Services::Install<IUser>(nullptr);
    }
    std::shared_ptr<FakeScreen> Screen;
    std::shared_ptr<FakeApplicationSupport> Support;
};
