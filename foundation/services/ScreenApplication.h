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
// the role's two forms. The window framework installs its object at start-up;
// tests install the scripted one. Until one is installed the slot is empty
// and ScreenWarning, ScreenQuestion and ScreenMessageBox below answer
// without a window.

#include "services/screen/BusyWindow.h"
#include "services/screen/Desktop.h"
#include "services/screen/ErrorReports.h"
#include "services/screen/FileDialogs.h"
#include "services/screen/ScreenMessages.h"
#include "services/screen/TextViews.h"
#include "services/screen/ValueDialogs.h"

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

TScreenApplication *ScreenApplication();
void SetScreenApplication(std::shared_ptr<TScreenApplication> screen);

// Through the installed service; without one the text goes to the program's
// log and the question takes its preselected answer.
void ScreenMessage(const QString &Text);
void ScreenWarning(const QString &Text);
bool ScreenQuestion(const QString &Text, bool DefaultYes);
int ScreenMessageBox(const QString &Text, const QString &Detail, int Kind);
