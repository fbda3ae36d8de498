#pragma once
// TApplicationSupport_: the application-support object of the window
// framework (installed by InitGuiServices in place of the foundation's quiet
// one): the running program's title, file, screen, print stamp and host, the
// report-file lookup, the end of the program and the error-report hooks. The
// shell installs a subclass that builds the diagnostic report and mails it.
//
// Report files live in the program's data folders (the XDG data folders,
// never the program's own folder): "Reports" in the user's data folder, and
// "New" in any of the data folders for templates that arrived with an update.

#include "services/ApplicationSupport.h"

#include <QDateTime>

// What the program says of itself (its name, maker and version).
struct TProgramVersionInfo {
    QString ProductName;
    QString CompanyName;
    QString FileVersion;
    QString InternalName;
    // The program file's date and time.
    QDateTime FileDate;
    // Read from the application's name, organisation and version.
    static TProgramVersionInfo FromApplication();
};

class TApplicationSupport_ : public IApplicationSupport {
public:
    explicit TApplicationSupport_(TProgramVersionInfo info = TProgramVersionInfo::FromApplication());

    QObject *GetApplication() override;
    quintptr GetHandle() override;
    void ProcessMessages() override;
    QString GetTitle() override;
    void SetTitle(const QString &Value) override;
    QString GetExeName() override;
    int GetScreenWidth() override;
    int GetScreenHeight() override;
    // " (Kelt.NeT) Wydrukowano programem <product>  firmy <company>
    // (wer.<version>-YYMMDD-HHMM-<suffix>) " and, with the time, three blanks
    // and the time "yyyy-mm-dd hh:nn".
    QString GetVersionText(bool WithTime, const QString &Suffix) override;
    // Looks where the name points, then in the current folder, the reports
    // folder, and the "New" folders (copying a template found there into the
    // reports folder). Says "Nie odnaleziono pliku raportu: " when it is
    // nowhere; with Warn the file check's message follows.
    bool LocateReportFile(QString &FileName, bool Warn) override;
    QString GetDiagnosticText(const QString &Text, const QString &Title) override;
    // GetDiagnosticText, then SendErrorReport with it.
    int ReportError(const QString &Text, const QString &Title) override;
    // 0 the IP address of the local host, 1 its name, 2 both as
    // "IP: [%s], alias:"%s""; "nieznany" for what cannot be found.
    QString GetHostText(int Kind) override;
    void BringToFront() override;
    // Also marks the application as terminated (Terminated()), so that a
    // start-up that ends before the event loop runs never enters it.
    void Terminate() override;
    static bool Terminated();

    bool IsDebuggerPresent() override { return m_quiet.IsDebuggerPresent(); }
    void HaltProcess(int ExitCode) override { m_quiet.HaltProcess(ExitCode); }

    // Sends the report; the base sends nothing and answers 0.
    virtual int SendErrorReport(const QString &DiagnosticText, const QString &Text, const QString &Title);

    const TProgramVersionInfo &VersionInfo() const { return m_info; }

    // The user's reports folder (made when missing) and the "New" folders, first the user's.
    static QString ReportsFolder();
    static QStringList NewReportsFolders();

private:
    TProgramVersionInfo m_info;
    TApplicationSupportClass m_quiet;   // the foundation's own answers
};
