#pragma once
// The application-support service: what the foundation asks of the running
// program (title, paths, versions, host texts, ending the program). The
// default object below answers quietly; the GUI framework installs the full
// one at its start.

#include "services/ServiceRegistry.h"
#include <QString>
#include <memory>

class QObject;

class IApplicationSupport {
public:
    virtual ~IApplicationSupport() = default;
    virtual QObject *GetApplication() = 0;
    virtual quintptr GetHandle() = 0;
    virtual void ProcessMessages() = 0;
    virtual QString GetTitle() = 0;
    virtual void SetTitle(const QString &Value) = 0;
    virtual QString GetExeName() = 0;
    virtual int GetScreenWidth() = 0;
    virtual int GetScreenHeight() = 0;
    virtual QString GetVersionText(bool WithTime, const QString &Suffix) = 0;
    virtual bool IsDebuggerPresent() = 0;
    // Finds a report template in the program's report folders; the name
    // becomes the file found. With Warn a missing file is also reported.
    virtual bool LocateReportFile(QString &FileName, bool Warn) = 0;
    // The diagnostic report sent with an error report (empty by default).
    virtual QString GetDiagnosticText(const QString &Text, const QString &Title) = 0;
    // Builds and sends an error report of the text; answers its result.
    virtual int ReportError(const QString &Text, const QString &Title) = 0;
    // Kind 0: the IP address, 1: the host name, 2: the address with its alias.
    virtual QString GetHostText(int Kind) = 0;
    virtual void BringToFront() = 0;
    // Closes the splash, ends the application's event loop, hides its windows.
    virtual void Terminate() = 0;
    // Ends the process at once with the code: no close questions, no saving.
    // Tests install an object that records the call instead.
    virtual void HaltProcess(int ExitCode) = 0;
};

class TApplicationSupportClass : public IApplicationSupport {
public:
    QObject *GetApplication() override { return nullptr; }
    quintptr GetHandle() override { return 0; }
    void ProcessMessages() override {}
    QString GetTitle() override { return Title; }
    void SetTitle(const QString &Value) override { Title = Value; }
    QString GetExeName() override { return QString(); }
    int GetScreenWidth() override { return 800; }
    int GetScreenHeight() override { return 600; }
    QString GetVersionText(bool WithTime, const QString &Suffix) override;
    bool IsDebuggerPresent() override;
    bool LocateReportFile(QString &, bool) override { return true; }
    QString GetDiagnosticText(const QString &, const QString &) override { return QString(); }
    int ReportError(const QString &, const QString &) override { return 0; }
    QString GetHostText(int) override { return QString(); }
    void BringToFront() override {}
    void Terminate() override {}
    void HaltProcess(int ExitCode) override;

    QString Title;

protected:
    virtual QString GetVersionText() { return QString(); }
};

// The global service; never nil after start-up (the default object is
// installed by the first call).
IApplicationSupport *ApplicationSupport();

// The program's version text: the version, " wersja z dnia: " and the date
// and time of the program file. The GUI framework may set its own.
QString ProgramVersionText();
void SetProgramVersionText(const QString &text);

// Whether the program is ending (set when the application support is told to
// terminate): data modules made after it skip their start-up work.
bool ApplicationTerminated();
void SetApplicationTerminated(bool terminated);
