#pragma once
// The scripted form of the desktop: no control is active and no window is
// found; records "Run:file|parameters|folder", "ShellOpen:file|parameters"
// and "Screenshot:name"; RunAndWait answers the script's ExitCodes; the
// station's names are the script's; timers are manual (TManualTimer) and
// kept in the script's Timers.

#include "services/screen/Desktop.h"
#include "services/screen/ManualTimer.h"
#include "services/screen/ScreenScript.h"

class TScriptedDesktop : public IDesktop {
public:
    explicit TScriptedDesktop(TScreenScript &Script) : m_script(Script) {}

    QWidget *GetActiveControl() override { return nullptr; }
    QPoint ActiveControlToScreen(const QPoint &Point) override { return Point; }
    QObject *GetApplication() override;
    QObject *FindComponentByName(const QString &) override { return nullptr; }
    int RunAndWait(const QString &File, const QString &Parameters, int ShowMode, const QString &Folder) override;
    bool ShellOpen(const QString &File, const QString &Parameters, const QString &Folder) override;
    bool SaveScreenshot(const QString &FileName, QString &SavedName, int Height, int Width, int Top, int Left,
                        bool AskOpen) override;
    QString GetRegistryKey() override { return m_script.RegistryKey; }
    QString GetIniFileName() override { return m_script.IniFileName; }
    std::shared_ptr<ITimer> CreateTimer() override;

private:
    TScreenScript &m_script;
};
