/*
 * Stands in for the desktop by writing program starts, shell opens and screenshots to the script's
 * Calls and answering without doing them.
 */
#include "services/screen/ScriptedDesktop.h"

#include <QCoreApplication>

// Null until the program has created its Qt application object.
QObject *TScriptedDesktop::GetApplication() { return QCoreApplication::instance(); }

int TScriptedDesktop::RunAndWait(const QString &File, const QString &Parameters, int, const QString &Folder)
{
    m_script.Calls.append(QStringLiteral("Run:%1|%2|%3").arg(File, Parameters, Folder));
    // The second argument, -1, is the default exit code handed to Take.
    return TScreenScript::Take(m_script.ExitCodes, -1);
}

bool TScriptedDesktop::ShellOpen(const QString &File, const QString &Parameters, const QString &)
{
    m_script.Calls.append(QStringLiteral("ShellOpen:%1|%2").arg(File, Parameters));
    return true;
}

bool TScriptedDesktop::SaveScreenshot(const QString &FileName, QString &SavedName, int, int, int, int, bool)
{
    m_script.Calls.append(QStringLiteral("Screenshot:") + FileName);
    SavedName = FileName;
    return true;
}

std::shared_ptr<ITimer> TScriptedDesktop::CreateTimer()
{
    auto timer = std::make_shared<TManualTimer>();
    // Script and caller share ownership, so the timer stays reachable through Timers after the
    // caller lets go of it.
    m_script.Timers.push_back(timer);
    return timer;
}
