/*
 * Sets up the main window's title, size and status text, restores its placement at the first show,
 * and on closing saves the placement before ending the event loop.
 */
#include "body/MainWindow.h"

#include "base/ApplicationSupport.h"
#include "services/ShellServices.h"
#include "ui/WindowPlacement.h"
#include "user/IUser60.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QStatusBar>
#include <QToolBar>
#include <utility>

namespace {
constexpr int InitialWidth = 900;
constexpr int InitialHeight = 600;
}   // namespace

// Names the stored placement; another value would make windows already saved open centred again.
const QString TMainWindow::PlacementKey = QStringLiteral("FMainZelto");

TMainWindow::TMainWindow(QWidget *parent) : TParentAppForm(parent)
{
    setObjectName(QStringLiteral("FMainZelto"));
    setWindowTitle(ApplicationSupport()->GetTitle());
    resize(InitialWidth, InitialHeight);
    // Nothing of its own on the tool bar yet.
    ToolBarContainer()->hide();
    if (const auto *user = dynamic_cast<const TIUser60 *>(CurrentUser()))
        StatusBar()->showMessage(QStringLiteral("Użytkownik: %1 (%2), baza danych: %3")
                                     .arg(user->GetUserName(), user->GetLogin(), user->GetDatabase()));
}

void TMainWindow::showEvent(QShowEvent *event)
{
    TParentAppForm::showEvent(event);
    // Placed at the first show, when the window's frame is known.
    if (std::exchange(m_placed, true))
        return;
    if (!RestoreWindowPlacement(this, PlacementKey))
        FitWindow(this, poScreenCenter);
}

void TMainWindow::closeEvent(QCloseEvent *event)
{
    SaveWindowPlacement(this, PlacementKey);
    ReleaseActiveForm();
    TParentAppForm::closeEvent(event);
    // Needed because RunProgram switches off quitting with the last window.
    QCoreApplication::exit(0);
}
