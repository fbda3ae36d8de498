#pragma once
// The default form of the desktop: Qt's focus and top-level windows, the
// program's data modules, programs started without a shell, files and
// addresses opened by the desktop, screenshots of the primary screen, the
// station's settings names and Qt timers. Main thread only.

#include "services/screen/Desktop.h"

#include <functional>

class IScreenMessages;

class TDefaultDesktop : public IDesktop {
public:
    // Messages asks whether to open a screenshot's folder.
    explicit TDefaultDesktop(IScreenMessages &Messages) : m_messages(Messages) {}

    QWidget *GetActiveControl() override;
    QPoint ActiveControlToScreen(const QPoint &Point) override;
    QObject *GetApplication() override;
    QObject *FindComponentByName(const QString &Name) override;
    int RunAndWait(const QString &File, const QString &Parameters, int ShowMode, const QString &Folder) override;
    bool ShellOpen(const QString &File, const QString &Parameters, const QString &Folder) override;
    // Without a file name the picture goes to "Kelt_Prn" in the temporary
    // folder (emptied first) named by the time "yyyyMMddhhmmss.jpg".
    bool SaveScreenshot(const QString &FileName, QString &SavedName, int Height, int Width, int Top, int Left,
                        bool AskOpen) override;
    QString GetRegistryKey() override;
    QString GetIniFileName() override;
    std::shared_ptr<ITimer> CreateTimer() override;

    // The company folder of the registry key (none by default), whether the
    // key takes the program's title, and the hook naming the ini file.
    QString CompanyFolder;
    bool UseTitleInRegistryKey = true;
    std::function<QString()> IniFileNameHook;

private:
    IScreenMessages &m_messages;
};
