/*
 * Plays the busy window without a window by writing its state into the script's BusyState, where a
 * test can read it. ShowBusyProgress and ShowBusyTitle set the title and the look, then pass to
 * ShowBusy, which records the call and marks the window shown. The setters after that work only
 * while it is shown, so calls before ShowBusy or after CloseBusy change nothing.
 */
#include "services/screen/ScriptedBusyWindow.h"

void TScriptedBusyWindow::ShowBusy()
{
    // The title is recorded as it stands now, so callers must store it in m_state first. Position
    // and Cancelled are not reset here; a second ShowBusy without CloseBusy carries them over.
    m_script.Calls.append(QStringLiteral("Busy:") + m_state.Title);
    m_state.Shown = true;
    m_state.Text = QStringLiteral("Inicjowanie połączenia z serwerem...");
    m_state.Animating = true;
}

void TScriptedBusyWindow::ShowBusyProgress(int AnimationKind, const QString &Title)
{
    // An empty title keeps the one already in the state.
    if (!Title.isEmpty())
        m_state.Title = Title;
    m_state.Animation = AnimationKind;
    m_state.ProgressVisible = true;
    ShowBusy();
}

void TScriptedBusyWindow::ShowBusyTitle(const QString &Title)
{
    if (!Title.isEmpty())
        m_state.Title = Title;
    m_state.Animation = BusyAnimationNone;
    m_state.ProgressVisible = false;
    ShowBusy();
}

void TScriptedBusyWindow::CloseBusy()
{
    // Only closing a shown window is recorded, but the state is reset either way. The reset takes
    // CancelAtPosition and Title with it, so a script must set them again for the next window.
    if (m_state.Shown)
        m_script.Calls.append(QStringLiteral("CloseBusy"));
    m_state = TScreenScript::TBusyState{};
}

void TScriptedBusyWindow::SetBusyRange(int Minimum, int Maximum, int Step)
{
    if (!m_state.Shown)
        return;
    m_state.Minimum = Minimum;
    m_state.Maximum = Maximum;
    m_state.Step = Step;
}

void TScriptedBusyWindow::SetBusyText(const QString &Text)
{
    if (m_state.Shown)
        m_state.Text = Text;
}

void TScriptedBusyWindow::BusyStep(int Delta, const QString &Text)
{
    // Goes through SetBusyPosition so that a relative step can also trigger the scripted cancel.
    if (m_state.Shown)
        SetBusyPosition(m_state.Position + Delta, Text);
}

void TScriptedBusyWindow::SetBusyPosition(int Position, const QString &Text)
{
    if (!m_state.Shown)
        return;
    m_state.Position = Position;
    if (!Text.isEmpty())
        m_state.Text = Text;
    // A negative CancelAtPosition turns the scripted cancel off. With 5, position 4 leaves
    // Cancelled alone and a BusyStep of 1 then gives 5 and sets it. A later, lower position does
    // not clear it again.
    if (m_state.CancelAtPosition >= 0 && Position >= m_state.CancelAtPosition)
        m_state.Cancelled = true;
}

void TScriptedBusyWindow::SetBusyCaption(const QString &Text)
{
    if (m_state.Shown)
        m_state.Caption = Text;
}

void TScriptedBusyWindow::SetBusyAnimating(bool Value)
{
    if (m_state.Shown)
        m_state.Animating = Value;
}

void TScriptedBusyWindow::SetBusyAnimation(int Kind)
{
    if (m_state.Shown)
        m_state.Animation = Kind;
}

void TScriptedBusyWindow::SetBusyProgressVisible(bool Value)
{
    if (m_state.Shown)
        m_state.ProgressVisible = Value;
}

void TScriptedBusyWindow::SetBusyCancelAllowed(bool Value)
{
    if (m_state.Shown)
        m_state.CancelAllowed = Value;
}

void TScriptedBusyWindow::SetBusyCancelled(bool Value)
{
    if (m_state.Shown)
        m_state.Cancelled = Value;
}
