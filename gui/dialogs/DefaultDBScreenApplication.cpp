#include "dialogs/DefaultDBScreenApplication.h"
#include "dialogs/screen/DefaultErrorReports.h"
#include "dialogs/screen/DefaultFileDialogs.h"
#include "dialogs/screen/DefaultScreenMessages.h"
#include "dialogs/screen/DefaultValueDialogs.h"

#include "services/AppServices.h"
#include "services/ApplicationSupport.h"

#include <QApplication>
#include <QWidget>

TDefaultDBScreenApplication::TDefaultDBScreenApplication()
{
    m_messages = std::make_unique<TDefaultScreenMessages>();
    m_errors = std::make_unique<TDefaultErrorReports>();
    m_texts = std::make_unique<TDefaultTextViews>();
    m_valueDialogs = std::make_unique<TDefaultValueDialogs>();
    m_fileDialogs = std::make_unique<TDefaultFileDialogs>();
    m_busy = std::make_unique<TDefaultBusyWindow>();
    m_desktop = std::make_unique<TDefaultDesktop>(*m_messages);
}

void ShowFatalError(const QString &Text, const QString &Second)
{
    // The splash closes when its last reference goes.
    DropSplashScreen();
    ScreenMessageBox(Text, Second, mbkError);
    ApplicationSupport()->Terminate();
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
}
