#pragma once
// TFCOMProgress: the busy window shown around server connections and short
// loops: an animation, a title, a description line, an optional progress
// panel (bar and counter) and an optional cancel button. It is modeless and
// stays in front; the screen service drives it (ShowBusy ... CloseBusy) and
// the operation polls Cancelled between its steps.
//
// ProcessEvents lets the shown window repaint and its cancel button be
// pressed inside work on the main thread (dialogs/GuardedEvents.h).
//
// It never stands in front of a window the user must answer: while a modal
// window (a message, a question, a dialog) is shown, the busy window steps
// aside (hidden, the normal cursor instead of the wait cursor) and comes
// back when the last such window is closed, if it is still wanted.

#include "ui/Button.h"
#include "ui/Form.h"

#include <QList>
#include <QPointer>

class QLabel;
class QProgressBar;
class TJAnimate;
class TPanel;

class TFCOMProgress : public TForm {
    Q_OBJECT
public:
    explicit TFCOMProgress(QWidget *owner = nullptr);
    ~TFCOMProgress() override;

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
    // Whether it stands aside for a modal window now.
    bool SteppedAside() const { return !m_asideFor.isEmpty(); }
    // Ends standing aside without showing the window again (the busy
    // window is being closed).
    void EndStepAside();

    TJAnimate *AnimationView;
    QLabel *LTitle;
    QLabel *LDescrypt;
    TPanel *PanelProgress;
    QProgressBar *ProgressBar;
    QLabel *LProgress;
    TButton *btnCancel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    // Shows the window in front unless it stands aside.
    void bringToFront();

    bool m_cancelled = false;
    // The modal windows it stands aside for, and whether it was shown then.
    QList<QPointer<QWidget>> m_asideFor;
    bool m_shownBeforeAside = false;
    bool m_arrowCursor = false;
};
