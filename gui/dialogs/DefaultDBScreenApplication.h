#pragma once
// TDefaultDBScreenApplication: the screen service of the program, its roles
// in the default forms over the framework's own windows (dialogs/screen/):
// message boxes, the error report, the value and file dialogs, the text
// viewer, the busy window and the desktop. Installed at start-up
// (InitGuiServices); main thread only.

#include "dialogs/screen/DefaultBusyWindow.h"
#include "dialogs/screen/DefaultDesktop.h"
#include "dialogs/screen/DefaultTextViews.h"
#include "services/ScreenApplication.h"

class TDefaultDBScreenApplication : public TScreenApplication {
public:
    TDefaultDBScreenApplication();

    // The roles whose default forms have more to set or see than their
    // interfaces (the station's names, the busy window, the SQL monitor).
    TDefaultTextViews &Texts() const { return static_cast<TDefaultTextViews &>(TScreenApplication::Texts()); }
    TDefaultBusyWindow &Busy() const { return static_cast<TDefaultBusyWindow &>(TScreenApplication::Busy()); }
    TDefaultDesktop &Desktop() const { return static_cast<TDefaultDesktop &>(TScreenApplication::Desktop()); }
};

// Used when the user abandons the database choice or the logon: closes the
// splash, shows both texts in an error box, ends the program and hides its
// windows.
void ShowFatalError(const QString &Text, const QString &Second);
