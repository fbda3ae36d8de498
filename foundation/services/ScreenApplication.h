#pragma once
// The screen service: every message box, question, error report, small value
// dialog, file dialog, text view, the busy window and what the program does
// on the desktop go through the one object installed here, so that code
// without windows can talk to the user. The object is split by role, each
// role a small interface under services/screen/ with a default form (the
// window framework's, gui/dialogs/screen/) and a scripted form for tests
// (services/screen/Scripted*.h, put together by TScriptedScreenApplication):
//   Messages()      messages and questions            (IScreenMessages)
//   Errors()        the error context and reports     (IErrorReports)
//   Texts()         texts to read, the SQL monitor    (ITextViews)
//   ValueDialogs()  dialogs that ask for one value    (IValueDialogs)
//   FileDialogs()   files to save or open             (IFileDialogs)
//   Busy()          the busy and progress window      (IBusyWindow)
//   Desktop()       programs, screen, station, timers (IDesktop)
// A new dialog kind goes into the one role it belongs to: its interface and
// the role's two forms. The window framework installs its object at start-up
// (Services::Install<TScreenApplication>); tests install the scripted one.
// While none is installed, Screen() is the headless form: messages and errors
// go to the program's log, questions and message boxes take their preselected
// answer, value and file dialogs are cancelled. So no caller checks for a
// screen: it calls Screen(), or for the usual messages the free functions
// below.

#include "services/ServiceRegistry.h"
#include "services/screen/BusyWindow.h"
#include "services/screen/Desktop.h"
#include "services/screen/ErrorReports.h"
#include "services/screen/FileDialogs.h"
#include "services/screen/ScreenMessages.h"
#include "services/screen/TextViews.h"
#include "services/screen/ValueDialogs.h"
#include "services/ServiceRegistry.h"

#include <memory>

class TScreenApplication {
public:
    virtual ~TScreenApplication();
    TScreenApplication(const TScreenApplication &) = delete;
    TScreenApplication &operator=(const TScreenApplication &) = delete;

    IScreenMessages &Messages() const { return *m_messages; }
    IErrorReports &Errors() const { return *m_errors; }
    ITextViews &Texts() const { return *m_texts; }
    IValueDialogs &ValueDialogs() const { return *m_valueDialogs; }
    IFileDialogs &FileDialogs() const { return *m_fileDialogs; }
    IBusyWindow &Busy() const { return *m_busy; }
    IDesktop &Desktop() const { return *m_desktop; }

protected:
    // The forms of a screen service give every role before it is installed.
    TScreenApplication();

    // Freed in reverse order: a later role may use an earlier one.
    std::unique_ptr<IScreenMessages> m_messages;
    std::unique_ptr<IErrorReports> m_errors;
    std::unique_ptr<ITextViews> m_texts;
    std::unique_ptr<IValueDialogs> m_valueDialogs;
    std::unique_ptr<IFileDialogs> m_fileDialogs;
    std::unique_ptr<IBusyWindow> m_busy;
    std::unique_ptr<IDesktop> m_desktop;
};

// The installed screen service, else the headless form (never null).
TScreenApplication &Screen();
TScreenApplication *ScreenApplication();

// The usual messages, through Screen():
// a message with "OK" (Messages().ShowMessage);
void ScreenMessage(const QString &Text);
// a warning, an error and an information, each with its help key when given
// (Messages().ShowWarningHelp, ShowErrorHelp, ShowInfoHelp);
void ScreenWarning(const QString &Text, const QString &HelpKey = QString());
void ScreenError(const QString &Text, const QString &HelpKey = QString());
void ScreenInfo(const QString &Text, const QString &HelpKey = QString());
// a Yes/No question; No is preselected unless DefaultYes (Messages().Ask);
bool ScreenQuestion(const QString &Text, bool DefaultYes);
// the box of a message kind (mbk...), answering its button (Messages().ShowMessageKind);
int ScreenMessageBox(const QString &Text, const QString &Detail, int Kind);
// the error report of the error being handled, or of Error (Errors().ShowError).
void ScreenErrorReport(const QString &Text, const Exception *Error = nullptr);
