#pragma once
// IDesktop: what the screen service tells of the program on the desktop and
// does there: the active control, the application object and its windows by
// name, other programs started and files opened, screenshots, the station's
// settings names and timers. Its default form works through Qt; the
// scripted one (ScriptedDesktop.h) records each call for tests.

#include <QPoint>
#include <QString>
#include <memory>

class ITimer;
class QObject;
class QWidget;

// Show modes of RunAndWait.
enum : int { swNormal = 0, swMinimized = 1, swMaximized = 2, swHidden = 3 };

class IDesktop {
public:
    virtual ~IDesktop() = default;

    virtual QWidget *GetActiveControl() = 0;
    // A point of the active control's client area on the screen (unchanged without one).
    virtual QPoint ActiveControlToScreen(const QPoint &Point) = 0;
    virtual QObject *GetApplication() = 0;
    // The first form, else the first data module, named so (ignoring case).
    virtual QObject *FindComponentByName(const QString &Name) = 0;

    // Starts the program (its arguments split as a command line splits them,
    // never through a shell) and waits, letting events run; its exit code,
    // -1 when it does not start.
    virtual int RunAndWait(const QString &File, const QString &Parameters, int ShowMode, const QString &Folder) = 0;
    // Opens the file (or an address with a scheme: "https:", "mailto:",
    // "tel:") with the desktop's program for it; true when started.
    virtual bool ShellOpen(const QString &File, const QString &Parameters, const QString &Folder) = 0;
    // Saves a JPEG of the screen (or of the region when all of its sizes are
    // above 0) and answers its name; see the implementation for the folder.
    virtual bool SaveScreenshot(const QString &FileName, QString &SavedName, int Height, int Width, int Top, int Left,
                                bool AskOpen) = 0;

    // "Software\", the company folder and "\" when one is set, then the
    // program's title (or its file name without extension).
    virtual QString GetRegistryKey() = 0;
    // The installed hook's name, else the program file's name with ".ini", no folder.
    virtual QString GetIniFileName() = 0;
    // A new timer, freed with its last reference.
    virtual std::shared_ptr<ITimer> CreateTimer() = 0;
};
