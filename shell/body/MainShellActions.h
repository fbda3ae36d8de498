#pragma once
// The main window's own actions beside its nodes: "Odśwież uprawnienia i
// konfigurację", the "Administrator.." menu (the administrator and
// authorisation modes, the package's owner, a new database from the
// template, the password, the user's mail address, the boundary and initial
// dates of documents) and, in "Pomoc", the FAQ and "Variables test". Each is
// a QAction of the window named "Action..." so that the rights can show,
// hide or disable it (ApplyRights).

#include "body/MainMenuRights.h"

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

class QAction;
class QMenu;
class TFMainApp;

class TMainShellActions : public QObject {
    Q_OBJECT
public:
    // Makes the actions as children of the window and puts them into its
    // "Opcje" and "Pomoc" menus.
    explicit TMainShellActions(TFMainApp *Window);

    // Shows, hides and enables the actions by the computed rights.
    void ApplyRights(const TMenuRights &Rights);
    QAction *Find(const QString &Name) const;
    // An action of a module in the menu; hidden until the rights show it
    // and its module installed what it runs.
    QAction *AddModuleAction(QMenu *Menu, const char *Name, const QString &Caption);

    // What the modules' actions run, by the action's name; a module adds its
    // entry when it is made and removes it when it is freed.
    static std::map<QString, std::function<void()>> &ModuleActions();
    // The pause before a screen capture, for the menu to close.
    static constexpr int ScreenCaptureDelayMs = 300;

    QMenu *MenuAdministrator;

    // The handlers (public for the tests and the key handler).
    static void ActionOwnerPackageExecute();
    static void ActionInitialDateExecute();
    static void ActionChangePasswordExecute();
    static void ActionFaqExecute();

private:
    QAction *add(QMenu *Menu, const char *Name, const QString &Caption, std::function<void()> Handler,
                 const QKeySequence &Shortcut = QKeySequence());

    TFMainApp *m_window;
    QStringList m_moduleActions;
};
