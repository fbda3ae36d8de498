#pragma once
// TFCOMProgress: the busy window shown around server connections and short
// loops: an animation, a title, a description line, an optional progress
// panel (bar and counter) and an optional cancel button. It is modeless and
// stays in front; the screen service drives it (ShowBusy ... CloseBusy) and
// the operation polls Cancelled between its steps.
//
// ProcessEvents lets the shown window repaint and its cancel button be
// pressed inside work on the main thread (dialogs/GuardedEvents.h).

#include "ui/Button.h"
#include "ui/Form.h"

class QLabel;
class QProgressBar;
class TJAnimate;
class TPanel;

class TFCOMProgress : public TForm {
    Q_OBJECT
public:
    explicit TFCOMProgress(QWidget *owner = nullptr);

    static constexpr int HeightWithProgress = 211;
    static constexpr int HeightWithoutProgress = 161;
    // The description ShowBusy starts with.
    static QString ConnectingText() { return QStringLiteral("Inicjowanie połączenia z serwerem..."); }

    // Shows the window in front with the starting description and plays.
    void ShowBusy();
    // ShowBusy with the animation kind and (when not empty) the title.
    void ShowBusyTitle(int animationKind, const QString &title);
    void SetText(const QString &text);
    void SetRange(int minimum, int maximum, int step);
    // The position, the counter " %d z %d  (%d %%)" (empty for maximum 0),
    // and a text that differs from the description replaces it.
    void SetPosition(int position, const QString &text);
    void Step(int delta, const QString &text);
    bool Animating() const;
    void SetAnimating(bool value);
    int Animation() const;
    void SetAnimation(int kind);
    bool ProgressVisible() const;
    void SetProgressVisible(bool value);
    bool CancelAllowed() const;
    void SetCancelAllowed(bool value);
    bool Cancelled() const { return m_cancelled; }
    // Lets the shown window repaint and take its cancel button's click;
    // does nothing when the window is hidden or already processing.
    void ProcessEvents();
    void SetCancelled(bool value) { m_cancelled = value; }

    TJAnimate *AnimationView;
    QLabel *LTitle;
    QLabel *LDescrypt;
    TPanel *PanelProgress;
    QProgressBar *ProgressBar;
    QLabel *LProgress;
    TButton *btnCancel;

private:
    void refresh();

    bool m_cancelled = false;
};
