#pragma once
// The default form of the busy window: the framework's progress window
// (TFCOMProgress), made when first shown and freed when closed, with the
// wait cursor while it is shown. Main thread only.

#include "services/screen/BusyWindow.h"

#include <QPointer>

class TFCOMProgress;

class TDefaultBusyWindow : public IBusyWindow {
public:
    TDefaultBusyWindow();
    ~TDefaultBusyWindow() override;

    void ShowBusy() override;
    void ShowBusyProgress(int AnimationKind, const QString &Title) override;
    void ShowBusyTitle(const QString &Title) override;
    void CloseBusy() override;
    void SetBusyRange(int Minimum, int Maximum, int Step) override;
    void SetBusyText(const QString &Text) override;
    void BusyStep(int Delta, const QString &Text) override;
    void SetBusyPosition(int Position, const QString &Text) override;
    void SetBusyCaption(const QString &Text) override;
    void SetBusyTextIfShown(const QString &Text) override;
    bool IsBusyAnimating() override;
    void SetBusyAnimating(bool Value) override;
    int GetBusyAnimation() override;
    void SetBusyAnimation(int Kind) override;
    bool GetBusyProgressVisible() override;
    void SetBusyProgressVisible(bool Value) override;
    void SetBusyCancelAllowed(bool Value) override;
    bool GetBusyCancelAllowed() override;
    void SetBusyCancelled(bool Value) override;
    bool GetBusyCancelled() override;
    void ProcessMessages() override;

    // The window while it is shown.
    TFCOMProgress *Window() const;

private:
    QPointer<TFCOMProgress> m_busy;
    bool m_busyCursor = false;
};
