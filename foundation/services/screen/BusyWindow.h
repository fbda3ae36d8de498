#pragma once
// IBusyWindow: the screen service's busy window shown over long work: its
// title, text, animation, progress bar and cancel button; events are let
// through it while the work runs. Each call does nothing (or answers false,
// or BusyAnimationNone) while the window is not shown. Its default form is
// the framework's progress window; the scripted one (ScriptedBusyWindow.h)
// keeps the window's state for tests.

#include <QString>

// The busy animation shown when none is asked for.
constexpr int BusyAnimationNone = 12;

class IBusyWindow {
public:
    virtual ~IBusyWindow() = default;

    virtual void ShowBusy() = 0;
    virtual void ShowBusyProgress(int AnimationKind, const QString &Title) = 0;
    virtual void ShowBusyTitle(const QString &Title) = 0;
    virtual void CloseBusy() = 0;
    virtual void SetBusyRange(int Minimum, int Maximum, int Step) = 0;
    virtual void SetBusyText(const QString &Text) = 0;
    virtual void BusyStep(int Delta, const QString &Text) = 0;
    virtual void SetBusyPosition(int Position, const QString &Text) = 0;
    virtual void SetBusyCaption(const QString &Text) = 0;
    virtual void SetBusyTextIfShown(const QString &Text) = 0;
    virtual bool IsBusyAnimating() = 0;
    virtual void SetBusyAnimating(bool Value) = 0;
    virtual int GetBusyAnimation() = 0;
    virtual void SetBusyAnimation(int Kind) = 0;
    virtual bool GetBusyProgressVisible() = 0;
    virtual void SetBusyProgressVisible(bool Value) = 0;
    virtual void SetBusyCancelAllowed(bool Value) = 0;
    virtual bool GetBusyCancelAllowed() = 0;
    virtual void SetBusyCancelled(bool Value) = 0;
    virtual bool GetBusyCancelled() = 0;
    // Lets waiting events run; inside running work only the busy window does.
    virtual void ProcessMessages() = 0;
};
