#pragma once
// TFMainZelto: the program's main window, on the frame TFMainApp. It shows
// the program's title and who is logged on in its status bar. Its geometry
// and state are kept in the station settings (PlacementKey) and restored
// inside the available screen; the first time it is centred at its initial
// size, kept inside the screen. Once the closing question is answered Yes
// and the closing sequence ran, the program ends.
//
// It owns the node centre AppCenter1 with the program's nodes; the node
// menu (which the explorer tree and "&Nawigacja" mirror), the tool bar and
// every other way of opening a place end in the place dispatcher. It owns
// the timers (keep-alive, update check, idle lock) and the home page.

#include "body/F_MainApp.h"
#include "body/MainMenuRights.h"
#include "mainwin/PlaceDispatcher.h"

#include <memory>

class TAppCenter;
class TMainShellActions;
class TMainTimers;
class QToolButton;

class TFMainZelto : public TFMainApp {
    Q_OBJECT
public:
    static const QString PlacementKey;
    static const QString LockCaption;
    static const QString TranslationLanguageCaption;
    static inline const QString YearChoiceCaption = QStringLiteral("Okres &obrachunkowy...");

    explicit TFMainZelto(QWidget *parent = nullptr);
    ~TFMainZelto() override;

    TAppCenter *AppCenter1() const { return m_appCenter; }
    QMenu *PopupMenuAppCenter() const { return m_popupMenu; }
    TPlaceDispatcher &Dispatcher() { return m_dispatcher; }
    TMainTimers *Timers() const { return m_timers; }
    QToolButton *TBUpdate() const { return m_tbUpdate; }
    QAction *ActionZablokuj;
    QAction *ActionJezykTlumaczen;
    QAction *ActionOkresObrachunkowy;

    // The dispatcher of every node (AppCenter1AppItemsExecute).
    void AppCenter1AppItemsExecute(int SysId);
    void OpenPlaceWindow(int SysId) { m_dispatcher.OpenPlaceWindow(SysId); }
    bool CanOpenPlace(int SysId) const { return m_dispatcher.CanOpenPlace(SysId); }
    bool Locked() const;

    void PrepareMainWindow() override;
    // The frame's first activation, then the home page.
    void ActivateMain() override;
    void GoHome() override;
    // "O Systemie..." (also Ctrl+Alt+F10 and the home page's link): the
    // about window, modal.
    void ShowAbout() override;
    // The nodes of the window's own rules (their places, the nodes hidden by
    // default), narrowed by the user's rights (MainMenuRights.h).
    void ApplyNodeVisibility() override;
    // Panel 0: "Tryb administratora: <name>" while a user without the
    // administrator flag works in the administrator mode, else "Użytkownik:
    // <name>"; panel 3 the database id, panel 4 the documents' initial date.
    void UpdateStatusBar() override;
    // At every rights broadcast: the status bar, the nodes and the shell
    // actions by the rights, the explorer tree and the windows' list.
    void RightsChanged() override;
    TMainShellActions *ShellActions() const { return m_shellActions; }
    // The rights of the last broadcast.
    const TMenuRights &MenuRights() const { return m_menuRights; }
    // "Zmień język tłumaczeń": the goods translation language.
    void ActionJezykTlumaczenExecute();
    // "Pomo&c": the help wiki in the default browser, or a message saying
    // that the station has no help address.
    void ActionHelpExecute();

protected:
    TFormMerge *FindFormBySysId(int SysId) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildNodes();
    void idleRefresh();

    TAppCenter *m_appCenter;
    QMenu *m_popupMenu;
    TPlaceDispatcher m_dispatcher;
    TMainTimers *m_timers;
    QToolButton *m_tbUpdate;
    TMainShellActions *m_shellActions;
    QMenu *m_goodsDictionaries = nullptr;
    TMenuRights m_menuRights;
    bool m_placed = false;
};
