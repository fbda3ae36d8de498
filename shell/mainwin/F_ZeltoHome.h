#pragma once
// TFZeltoHome: the program's home page, a child window of the main window
// (SysId 0) with a browser of local pages: the start page "START.HTM" of the
// documentation folder "doc" beside the program, or a page of the program's
// own when that file is missing. Pages from outside are not fetched: the
// browser shows local files only, and an address of another scheme leaves
// the page as it is.
//
// The address box keeps the history of the shown addresses, each once
// (compared without letter case; the first spelling stays). A few fragments
// in a followed address are commands: "#about" (the About window),
// "#checkKeltversion" (the update notice), "#help" and "#[KELT_CMD_CRM_GUID="
// (the CRM record of the key up to the next "]"), acted on in that order.
//
// The setting "OnLine WebPage" (yes by default) shows the address tool bar
// and loads the start page; off, the tool bar is hidden and the browser
// stays empty.

#include "bases/F_Child.h"

#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QTextBrowser;
class QToolBar;
class QToolButton;
class QUrl;

class TFZeltoHome : public TFChild {
    Q_OBJECT
public:
    static const QString OnLineKey;   // "OnLine WebPage"
    static const QString StartPageName;
    static const QString HelpMessage;
    static constexpr int HomeSysId = 0;

    // Reads the setting (default yes), sets SysId 0 and loads the home page.
    explicit TFZeltoHome(QWidget *owner = nullptr);

    // Nothing while "OnLine WebPage" is off; else shows the start page.
    void LoadHome();
    // The box shows the home caption for the home file, else the address;
    // the text joins the history unless it is there in any letter case.
    void SetAddressText(const QString &Address);
    // "Połącz": the home caption or "home" loads the home page; otherwise
    // the browser goes to the address as it stands (local files only).
    void Go();
    // The address commands of a completed navigation.
    void NavigationComplete(const QUrl &Url);

    bool OnLine() const { return m_onLine; }
    QString DocFolder() const { return m_docFolder; }
    QString CurrentPage() const { return m_currentPage; }
    // "file:///" + the documentation folder + "/" + the current page.
    QString HomeFileAddress() const;
    // The program's title followed by " - strona domowa".
    QString HomeCaption() const;
    const QStringList &History() const { return m_history; }

    QToolBar *ToolBarURL;
    QToolButton *ToolBtnWstecz, *ToolBtnDalej, *ToolBtnGo, *ToolBtnStop, *ToolBtnRefresh, *ToolBtnHome,
        *AddressInfoButton;
    QComboBox *HTMLURL;
    QTextBrowser *HTMLBox;
    QLabel *StatusText;

    // What the commands open (defaults: the application's About window and
    // update notice; none for the CRM record until the CRM area sets it).
    std::function<void()> ShowAbout;
    std::function<void()> ShowUpdateNotice;
    std::function<void(const QString &Key)> OpenCrmRecord;

    // The documentation folder of the program (tests may point elsewhere
    // before construction).
    static QString &DocFolderOverride();
    // Reads "OnLine WebPage" (default: the settings store, yes when it
    // cannot be read).
    static std::function<bool()> &OnLineSetting();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void navigate(const QUrl &Url);

    bool m_onLine = true;
    QString m_docFolder;
    QString m_currentPage;
    QStringList m_history;
};
