#include "body/F_MainZelto.h"

#include "base/ApplicationSupport.h"
#include "services/ShellServices.h"
#include "ui/WindowPlacement.h"
#include "user/IUser60.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <utility>

namespace {
constexpr int InitialWidth = 900;
constexpr int InitialHeight = 600;
constexpr int UserPanel = 0;
}   // namespace

const QString TFMainZelto::PlacementKey = QStringLiteral("FMainZelto");

TFMainZelto::TFMainZelto(QWidget *parent) : TFMainApp(parent)
{
    setObjectName(QStringLiteral("FMainZelto"));
    setWindowTitle(ApplicationSupport()->GetTitle());
    resize(InitialWidth, InitialHeight);
    if (const auto *user = dynamic_cast<const TIUser60 *>(CurrentUser())) {
        QLabel *panel = StatusPanel(UserPanel);
        panel->setText(QStringLiteral("%1 (%2)").arg(user->GetUserName(), user->GetLogin()));
        panel->setToolTip(QStringLiteral("Użytkownik: %1 (%2), baza danych: %3")
                              .arg(user->GetUserName(), user->GetLogin(), user->GetDatabase()));
        StatusPanel(UserPanel + 1)->setText(QStringLiteral("Baza danych: %1").arg(user->GetDatabase()));
    }
}

void TFMainZelto::showEvent(QShowEvent *event)
{
    TFMainApp::showEvent(event);
    // Placed at the first show, when the window's frame is known.
    if (std::exchange(m_placed, true))
        return;
    if (!RestoreWindowPlacement(this, PlacementKey))
        FitWindow(this, poScreenCenter);
}

void TFMainZelto::closeEvent(QCloseEvent *event)
{
    TFMainApp::closeEvent(event);
    if (!event->isAccepted())
        return;
    SaveWindowPlacement(this, PlacementKey);
    QCoreApplication::exit(0);
}
