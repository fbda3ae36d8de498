#include "dialogs/screen/DefaultBusyWindow.h"
#include "dialogs/COMProgress.h"

#include <QApplication>

TDefaultBusyWindow::TDefaultBusyWindow() = default;

TDefaultBusyWindow::~TDefaultBusyWindow() { CloseBusy(); }

TFCOMProgress *TDefaultBusyWindow::Window() const { return m_busy; }

void TDefaultBusyWindow::ProcessMessages()
{
    // Events are processed inside running work only through the busy window.
    if (m_busy)
        m_busy->ProcessEvents();
}

void TDefaultBusyWindow::ShowBusy()
{
    if (!m_busyCursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_busyCursor = true;
    }
    if (!m_busy)
        m_busy = new TFCOMProgress;
    m_busy->ShowBusy();
}

void TDefaultBusyWindow::ShowBusyProgress(int AnimationKind, const QString &Title)
{
    ShowBusy();
    m_busy->ShowBusyTitle(AnimationKind, Title);
    m_busy->SetProgressVisible(true);
}

void TDefaultBusyWindow::ShowBusyTitle(const QString &Title)
{
    ShowBusy();
    m_busy->ShowBusyTitle(BusyAnimationNone, Title);
    m_busy->SetProgressVisible(false);
}

void TDefaultBusyWindow::CloseBusy()
{
    if (m_busy) {
        TFCOMProgress *window = m_busy;
        m_busy = nullptr;
        window->EndStepAside();
        window->hide();
        window->deleteLater();
    }
    if (m_busyCursor) {
        QApplication::restoreOverrideCursor();
        m_busyCursor = false;
    }
}

void TDefaultBusyWindow::SetBusyRange(int Minimum, int Maximum, int Step)
{
    if (m_busy)
        m_busy->SetRange(Minimum, Maximum, Step);
}

void TDefaultBusyWindow::SetBusyText(const QString &Text)
{
    if (m_busy)
        m_busy->SetText(Text);
}

void TDefaultBusyWindow::BusyStep(int Delta, const QString &Text)
{
    if (m_busy)
        m_busy->Step(Delta, Text);
}

void TDefaultBusyWindow::SetBusyPosition(int Position, const QString &Text)
{
    if (m_busy)
        m_busy->SetPosition(Position, Text);
}

void TDefaultBusyWindow::SetBusyCaption(const QString &Text)
{
    if (m_busy)
        m_busy->SetCaption(Text);
}

void TDefaultBusyWindow::SetBusyTextIfShown(const QString &Text) { SetBusyText(Text); }

bool TDefaultBusyWindow::IsBusyAnimating() { return m_busy && m_busy->Animating(); }

void TDefaultBusyWindow::SetBusyAnimating(bool Value)
{
    if (m_busy)
        m_busy->SetAnimating(Value);
}

int TDefaultBusyWindow::GetBusyAnimation() { return m_busy ? m_busy->Animation() : BusyAnimationNone; }

void TDefaultBusyWindow::SetBusyAnimation(int Kind)
{
    if (m_busy)
        m_busy->SetAnimation(Kind);
}

bool TDefaultBusyWindow::GetBusyProgressVisible() { return m_busy && m_busy->ProgressVisible(); }

void TDefaultBusyWindow::SetBusyProgressVisible(bool Value)
{
    if (m_busy)
        m_busy->SetProgressVisible(Value);
}

void TDefaultBusyWindow::SetBusyCancelAllowed(bool Value)
{
    if (m_busy)
        m_busy->SetCancelAllowed(Value);
}

bool TDefaultBusyWindow::GetBusyCancelAllowed() { return m_busy && m_busy->CancelAllowed(); }

void TDefaultBusyWindow::SetBusyCancelled(bool Value)
{
    if (m_busy)
        m_busy->SetCancelled(Value);
}

bool TDefaultBusyWindow::GetBusyCancelled()
{
    if (!m_busy)
        return false;
    // The cancel button's click is taken here, between the work's steps.
    m_busy->ProcessEvents();
    return m_busy && m_busy->Cancelled();
}
