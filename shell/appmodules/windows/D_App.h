#pragma once
// TDApp: the application data module base. Init runs CreateModules, which
// makes the application's data modules; the base makes none.
//
// CreateModule and ReportCreateError are the guards of one creation: an
// error is shown (the current-exception message box: the text, a line break
// and the error's message) and the start-up goes on with the next module.

#include "ui/DataModule.h"

#include <functional>

// "Błąd kreowania aplikacji.\rModuł D_App (DApp) w CreateClassOn(),\rKlasa: "
// and the class name in double quotes.
QString ModuleCreateErrorText(const QString &ClassName);
// "Błąd kreowania aplikacji\r" and the statement.
QString StatementCreateErrorText(const QString &Statement);
// "Application.CreateForm(<class>, <reference>);"
QString CreateFormStatement(const QString &ClassName, const QString &Reference);

class TDApp : public TDataModule {
    Q_OBJECT
public:
    explicit TDApp(TComponent *Owner = nullptr);

    // Runs CreateModules; Finished is called once, when the modules are
    // made (at once in the base). A module may wait for the user (the
    // logon), so Finished may come later from the event loop.
    void Init(std::function<void()> Finished);

    // The guarded creation of a module through the application's modules:
    // an error shows ModuleCreateErrorText with its message; false then.
    bool CreateModule(const QString &ClassName, const QString &Reference);
    // Call inside a catch block: shows StatementCreateErrorText with the
    // message of the error being handled.
    void ReportCreateError(const QString &Statement);

protected:
    // Makes the modules; empty in the base. An override that goes on later
    // (from the event loop) calls DeferModulesCreated and then, once done,
    // ModulesCreated; otherwise Init calls it when CreateModules returns.
    virtual void CreateModules() {}
    void DeferModulesCreated() { m_deferred = true; }
    void ModulesCreated();

private:
    std::function<void()> m_finished;
    bool m_deferred = false;
};
