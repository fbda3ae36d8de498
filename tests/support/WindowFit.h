#pragma once
// The fit check of windows, shared by the areas' window tests.
//
// Each area's test opens every window class the area declares, at the normal
// font and at one half as large again, on the test screen and placed on a
// 1024×600 screen: the window must fit, and none of its labels, buttons and
// edits may be cut. The window classes are found in the sources themselves
// (WindowClassesIn), so a window added to an area fails its area's test
// until the test opens it.

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

// One window to open: made afresh for each font, owned by the check.
struct TWindowSample {
    const char *Name;
    std::function<std::unique_ptr<QWidget>()> Make;
    const char *Picture = nullptr;   // the PNG's base name under the artifacts folder; nullptr for none
};

// The font scales a window is checked at.
inline constexpr double NormalFont = 1.0, LargeFont = 1.5;

// The smallest screen the program must serve.
inline const QSize SmallScreen(1024, 600);

// The controls of the window that are cut: smaller than they need, or not
// wholly inside the window and their parents (a scroll area's content may
// reach beyond its viewport). Empty when nothing is cut.
QStringList CutControls(QWidget *window);

// The classes of the windows a check made.
struct TOpenedWindows {
    QSet<QString> Classes;   // the window's own class
    QSet<QString> Bases;     // every Qt base class of one
};

// Opens every sample at each font, shows it, checks it with gtest
// expectations (inside the screen it is on; no larger than SmallScreen at
// its least size; nothing cut at its own size and at the size it gets on
// SmallScreen) and grabs the pictures "<Picture>_100.png" and "_150.png".
// Records the classes of each window made in Opened.
void CheckWindowsFit(const QList<TWindowSample> &Samples, TOpenedWindows &Opened);

// A window class found in the sources.
struct TWindowClass {
    QString Name;
    QString File;   // relative to the source folder
    bool HasQObject = false;
};

// Every class of the given source folders (relative to the project's source
// folder, tests excluded) that is a window: derived, through any classes of
// the whole source tree, from QDialog, QMainWindow or the program's TForm.
QList<TWindowClass> WindowClassesIn(const QStringList &Folders);

// Expects that every window class of the folders was opened, by its own
// class, or, for a class in Bases (with the reason it is never made by
// itself), as the base of an opened window. Every window class needs
// Q_OBJECT, so that the check can name it.
void ExpectEveryWindowClassOpened(const QStringList &Folders, const TOpenedWindows &Opened,
                                  const QMap<QString, QString> &Bases = {});

// Expects that every window class of the whole source tree lies in a folder
// that some area's test passes to ExpectEveryWindowClassOpened (found in
// the tests' sources), so that a window of a new area cannot go unchecked.
void ExpectEveryWindowFolderChecked();
