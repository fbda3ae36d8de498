/*
 * Runs the creation of modules, reports its end through a callback and builds the messages for
 * failed creations. Init keeps the callback, runs the virtual CreateModules and then calls
 * ModulesCreated itself, unless the override has deferred that call to a later moment.
 */
#include "appmodules/windows/D_App.h"
#include "appmodules/ModuleClasses.h"

#include "controls/JVclUtil.h"

QString ModuleCreateErrorText(const QString &ClassName)
{
    return QStringLiteral("Błąd kreowania aplikacji.\rModuł D_App (DApp) w CreateClassOn(),\rKlasa: \"%1\"")
        .arg(ClassName);
}

QString StatementCreateErrorText(const QString &Statement)
{
    return QStringLiteral("Błąd kreowania aplikacji\r") + Statement;
}

QString CreateFormStatement(const QString &ClassName, const QString &Reference)
{
    return QStringLiteral("Application.CreateForm(%1, %2);").arg(ClassName, Reference);
}

TDApp::TDApp(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DApp")); }

void TDApp::Init(std::function<void()> Finished)
{
    m_finished = std::move(Finished);
    m_deferred = false;
    CreateModules();
    if (!m_deferred)
        ModulesCreated();
}

void TDApp::ModulesCreated()
{
    // The callback is emptied before it is called, so a second ModulesCreated does nothing, even
    // one made from inside the callback.
    if (auto finished = std::exchange(m_finished, nullptr))
        finished();
}

bool TDApp::CreateModule(const QString &ClassName, const QString &Reference)
{
    try {
        ApplicationModules().CreateForm(ClassName, Reference);
        return true;
    } catch (...) {
        ShowCurrentExceptionMessage(ModuleCreateErrorText(ClassName));
        return false;
    }
}

void TDApp::ReportCreateError(const QString &Statement) { ShowCurrentExceptionMessage(StatementCreateErrorText(Statement)); }
