/*
 * Declares the busy window that works on a script instead of the screen. The object has no state
 * of its own: it holds references to the script and to its BusyState, so the code under test and
 * the test see the same values at once.
 */
#pragma once
// The scripted form of the busy window: keeps the window's state in the
// script's BusyState and records "Busy:title" and "CloseBusy"; the cancel
// button is "pressed" when the position reaches BusyState.CancelAtPosition.

#include "services/screen/BusyWindow.h"
#include "services/screen/ScreenScript.h"

class TScriptedBusyWindow : public IBusyWindow {
public:
    // Both members are references, so the script must outlive this object.
    explicit TScriptedBusyWindow(TScreenScript &Script) : m_script(Script), m_state(Script.BusyState) {}

    void ShowBusy() override;
    void ShowBusyProgress(int AnimationKind, const QString &Title) override;
    void ShowBusyTitle(const QString &Title) override;
    void CloseBusy() override;
    void SetBusyRange(int Minimum, int Maximum, int Step) override;
    void SetBusyText(const QString &Text) override;
    void BusyStep(int Delta, const QString &Text) override;
    void SetBusyPosition(int Position, const QString &Text) override;
    void SetBusyCaption(const QString &Text) override;
    void SetBusyTextIfShown(const QString &Text) override { SetBusyText(Text); }
    // Like the other getters here, answers as if nothing were set while the window is hidden,
    // whatever the state still holds.
    bool IsBusyAnimating() override { return m_state.Shown && m_state.Animating; }
    void SetBusyAnimating(bool Value) override;
    int GetBusyAnimation() override { return m_state.Shown ? m_state.Animation : BusyAnimationNone; }
    void SetBusyAnimation(int Kind) override;
    bool GetBusyProgressVisible() override { return m_state.Shown && m_state.ProgressVisible; }
    void SetBusyProgressVisible(bool Value) override;
    void SetBusyCancelAllowed(bool Value) override;
    bool GetBusyCancelAllowed() override { return m_state.Shown && m_state.CancelAllowed; }
    void SetBusyCancelled(bool Value) override;
    bool GetBusyCancelled() override { return m_state.Shown && m_state.Cancelled; }
    // Only counted, not added to Calls, so the recorded list stays free of these calls.
    void ProcessMessages() override { ++m_script.ProcessMessagesCount; }

private:
    TScreenScript &m_script;
    // An alias of the script's BusyState, not a copy: the assignment in CloseBusy resets the
    // script's own state.
    TScreenScript::TBusyState &m_state;
};
