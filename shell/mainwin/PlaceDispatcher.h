#pragma once
// The main window's place dispatcher: every menu item, action, tree entry,
// history step and home-page link bound to a node ends in Execute with the
// node's SysId. It checks the user's right to the node, keeps the SysId in
// the main window's history, runs the place action of the SysId, creates the
// register window that lives merged inside the main window once (and keeps
// it), and activates it.
//
// While the program is locked every SysId leads to the home page and
// nothing is recorded. A node the node check refuses does nothing (the main
// window hides such nodes); a node whose own right key refuses it shows the
// rights message.
//
// The places and the register windows belong to the areas above the shell:
// each area puts its place actions and window makers into the program-wide
// tables below at start-up (the action tests its place's reference itself
// and does nothing when the place is not registered). A SysId without an
// action and without a window records its history and tells the user that
// its area is not in this version yet (NotBuiltMessage).

#include <QPointer>
#include <QString>
#include <functional>
#include <map>

class QWidget;
class TFormMerge;
class TParentAppForm;

class TPlaceDispatcher {
public:
    using TAction = std::function<void()>;
    // Makes the window of a SysId with the main window as owner.
    using TWindowMaker = std::function<TFormMerge *(QWidget *Owner)>;

    // Right keys the dispatcher reads itself.
    static const QString UserStatementsKey;   // "ZestawieniaUsera"
    static const QString JpkKey;              // "JPK|Execute"
    static const QString IpsKey;              // "IPS|Execute"
    static const QString SshKey;              // "SSH|Execute"
    static const QString HierarchicalDiscountsKey;
    static const QString MailContentsMissing;
    // "Moduł „<caption>” nie jest jeszcze dostępny w tej wersji programu."
    static QString NotBuiltMessage(const QString &Caption);
    // The refusal of a node whose right key the user lacks.
    static const QString RightsMessage;

    // The program-wide tables the areas fill at start-up.
    static std::map<int, TAction> &PlaceActions();
    static std::map<int, TWindowMaker> &PlaceWindows();
    // The mail contents place is registered (25250 opens its browse window).
    static bool MailContentsRegistered();
    static void SetMailContentsRegistered(bool Registered);

    // Main: the window whose history and activation the dispatcher uses;
    // not owned, it must outlive the dispatcher.
    explicit TPlaceDispatcher(TParentAppForm *Main);

    // The dispatcher (AppCenter1AppItemsExecute).
    void Execute(int SysId);
    // Creates the window of the SysId once (errors swallowed: the window
    // stays missing and the next dispatch tries again).
    void OpenPlaceWindow(int SysId);
    // The window of the SysId, or nullptr.
    TFormMerge *FindFormBySysId(int SysId) const;
    // The node check: the rights of the logged user (TDSorvan).
    bool CanOpenPlace(int SysId) const;

    // "-linux" on the command line: node 0 has no window.
    bool NoHomePage = false;
    // The program is locked (the idle lock).
    std::function<bool()> Locked;
    // The node check; the default asks the application data module (every
    // node is allowed without one).
    std::function<bool(int SysId)> CanOpen;
    // The user's level of a right key and whether the key is defined for him
    // (defaults: the logged user; 0 and false without one).
    std::function<int(const QString &Key)> Level;
    std::function<bool(const QString &Key)> Defined;
    // The process runs under a debugger (default: the application support).
    std::function<bool()> UnderDebugger;
    // The caption of a node, for the message of a node not built yet
    // (default: none, the message names no node).
    std::function<QString(int SysId)> NodeCaption;
    // The home page window (SysId 0).
    TWindowMaker HomePage;
    // Node 20001: the user statements list shows its statements.
    TAction ShowUserStatements;
    // Hides the menus of the e-declarations and JPK without bookkeeping;
    // runs at every dispatch that passes the checks.
    TAction HideNoBookkeepingMenus;

private:
    enum class TActionResult { Ran, Refused, NoAction };
    TActionResult runAction(int SysId);

    TParentAppForm *m_main;
    std::map<int, QPointer<TFormMerge>> m_windows;
};
