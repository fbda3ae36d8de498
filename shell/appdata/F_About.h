#pragma once
// TFAbout: the window about the system ("O systemie..."), opened modally by
// the main window. It shows the program's name, version and build, the
// database and connection of the session with the program's libraries, the
// workstation's memory, the build's options, the persons logged on, the
// recently used print templates, this workstation's printers and the
// official form templates; it copies the version text, mails the
// diagnostic report to the support, prepares a mail to the support in the
// desktop's mail program and renews this station's printers in the
// database.
//
// The maker's services are reached only at addresses the settings give
// (section "System", empty by default): the version history pages show
// local text with a link to the version service when one is set. The help
// button shows only when the setting "Plik_pomocy" names a file that
// exists; it opens that file. The test mail button shows only for a user
// with the right "System_test_maila" and mails the addresses of the setting
// "Test_maila_adresy" (section "Mail"). Passwords never show here.
//
// Statements that fail raise their error to the caller (the application's
// error handling); the printers' renewal goes on when the local printers
// cannot be listed.

#include "ui/Form.h"

#include <QStringList>
#include <functional>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QStackedWidget;
class QStatusBar;
class QTabWidget;
class QTextBrowser;
class TButton;
class TDataSource;
class TGridList;
class TJSQLClientDataSet;
class TSQLConnection;

class TFAbout : public TDialogForm {
    Q_OBJECT
public:
    // The connection the window reads (not owned): the main connection of
    // the program; the work connection when there is none.
    explicit TFAbout(QWidget *owner = nullptr, TSQLConnection *connection = nullptr);
    ~TFAbout() override;

    // Settings of section "System" (all empty or off by default).
    static const QString SystemSettingsPath;
    static const QString HelpFileKey;          // "Plik_pomocy": the help file
    static const QString VersionServiceKey;    // "Adres_serwisu_wersji": the version-log service
    static const QString InfoServiceKey;       // "Adres_strony_informacyjnej": the maker's information page
    static const QString DeltaSqlKey;          // "Informuj_o_delta_SQL_Zmian"
    // Section "Mail": the test mail's addresses (";" or lines).
    static const QString TestMailAddressesKey;   // "Test_maila_adresy"
    // The right that shows the test mail button.
    static const QString TestMailRightKey;   // "System_test_maila"
    static const QString CopiedMessage;      // "Informacja o wersji została skopiowana do schowka."
    static const QString PrintersUpdatedMessage;
    static const QString PrintersUpdatedHelp;   // "HELP_FillStationPrinters"

    // The build's options in their order, each with its flag.
    struct TBuildOption {
        QString Caption;
        bool Set;
    };
    static const QList<TBuildOption> &BuildOptions();

    // --- What FormShow fills and the pages.
    QPlainTextEdit *VersionInfo;
    QTextBrowser *Logo;
    QLabel *LWersja;
    QTabWidget *Tabs;
    QWidget *AllZmiany, *tsUpdateInfo, *SystemPage, *OptionsPage, *LoggedPersonsPage, *LastTemplatesPage, *TSPrinter,
        *IPSNG;
    QTextBrowser *UpdateInfoBrowser, *HistoryBrowser;
    QStackedWidget *Pages;
    QLabel *MemoryCaptionsLabel, *MemoryValuesLabel;
    QListWidget *ModList;
    TGridList *GLZalogOsoby, *GLSzablon, *GLPrinter, *GLIPS;
    QPlainTextEdit *MemoInfo;   // the INFO_MEMO of the selected logged person
    TButton *ButtonOk, *btnPomoc, *ButtonSendReport, *ButtonPrepareMail, *btnKopiuj, *ButtonTestMail,
        *ButtonRefreshPrinters;
    QStatusBar *StatusBar;
    // Owned by Components().
    TJSQLClientDataSet *CDSZalogOsoby, *cdsLastSzablon, *cdsStationPrinter, *cdsIPSNg;

    // The station's identity and printers; the system's by default, a test
    // sets its own.
    std::function<QString()> MacAddress;
    std::function<QString()> HostName;
    std::function<QStringList()> LocalPrinters;

    // The show: buttons, version texts, the database lines, the memory, the
    // options, the server time, the history pages, the forms of "IPS".
    void FormShow();
    // The text the version copy puts on the clipboard.
    QString VersionClipboardText() const;
    void ActionCopyClipboardExecute();
    // The "mailto:" address of a mail to the support (blanks as "%20").
    QString SupportMailUrl() const;
    void ButtonPrepareMailClick();
    // The diagnostic report to the support.
    void ButtonSendReportClick();
    // The test mail through the program's mail service; an error is shown.
    void ButtonTestMailClick();
    // The station's row in workstations and its printers in station_printers.
    void ButtonRefreshPrintersClick();
    void LoggedPersonsPageShow();
    void LoggedPersonsPageHide();
    void LastTemplatesPageShow();
    void LastTemplatesPageExit();
    void TSPrinterShow();
    void IPSNGShow();
    // The warning of an outdated database structure, empty when none.
    QString SqlDeltaWarning() const { return m_deltaWarning; }
    // The memory captions and values as the system page shows them.
    static QString MemoryCaptions();
    static QString MemoryValues();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader(QWidget *page);
    void buildPages();
    void buildButtons();
    void writeLogo();
    void fillOptions();
    void pageChanged(int index);
    QWidget *gridPage(TGridList *&grid, TJSQLClientDataSet *dataSet, const char *gridName);
    void addCopyItem(TGridList *grid, const QString &caption, const QString &field, bool withShortcut);
    void reopen(TJSQLClientDataSet *dataSet, const QString &sql);
    void shapeFields(TJSQLClientDataSet *dataSet);
    void showHistory(QTextBrowser *browser, const QString &from);
    QString scalar(const QString &sql, const QString &field) const;
    void updateInfoMemo();

    TSQLConnection *m_connection;
    QList<TDataSource *> m_sources;
    QWidget *m_previousPage = nullptr;
    QString m_deltaWarning;
    bool m_shown = false;
    bool m_keyH = false, m_keyC = false;
};

// Creates the window, shows it modally and frees it.
void ShowAbout(QWidget *owner = nullptr);
