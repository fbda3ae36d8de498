/*
 * Builds the busy window, feeds its texts, bar and animation, and takes it out of the way of modal
 * windows. The application-wide event filter collects the modal windows being shown in m_asideFor.
 * While that list has entries, bringToFront only notes that the window is wanted and refresh does
 * nothing. When the last entry is hidden, the filter ends standing aside and shows the window
 * again if it was visible before or was asked for meanwhile.
 */
#include "dialogs/COMProgress.h"
#include "dialogs/GuardedEvents.h"

#include "controls/JZOVEdeza.h"
#include "services/ScreenApplication.h"
#include "ui/Panel.h"

#include <QApplication>
#include <QGridLayout>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QLabel>
#include <QProgressBar>

TFCOMProgress::TFCOMProgress(QWidget *owner)
    : TForm(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FCOMProgress"));
    SetCaption(QStringLiteral("Proszę czekać..."));
    TForm::SetPosition(poScreenCenter);
    resize(420, HeightWithoutProgress);

    AnimationView = new TJAnimate(this);
    AnimationView->setObjectName(QStringLiteral("Animate1"));
    LTitle = new QLabel(this);
    LTitle->setObjectName(QStringLiteral("LTitle"));
    QFont bold = LTitle->font();
    bold.setBold(true);
    LTitle->setFont(bold);
    LTitle->setWordWrap(true);
    LDescrypt = new QLabel(ConnectingText(), this);
    LDescrypt->setObjectName(QStringLiteral("LDescrypt"));
    LDescrypt->setWordWrap(true);

    PanelProgress = new TPanel(this);
    PanelProgress->setObjectName(QStringLiteral("PanelProgress"));
    PanelProgress->SetBevelOuter(bvNone);
    ProgressBar = new QProgressBar(PanelProgress);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar->setTextVisible(false);
    LProgress = new QLabel(PanelProgress);
    LProgress->setObjectName(QStringLiteral("LProgress"));
    PanelProgress->hide();

    btnCancel = new TButton(QStringLiteral("&Anuluj"), mrNone, this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->hide();
    // The click only raises the flag. Nothing in this class lowers it, so the caller must use
    // SetCancelled(false) before the window serves another operation.
    connect(btnCancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });

    AnimationView->setFixedSize(80, 64);
    LTitle->setMinimumWidth(300);
    auto *bar = new QVBoxLayout(PanelProgress);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(ProgressBar);
    bar->addWidget(LProgress);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 8);
    grid->addWidget(AnimationView, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(LTitle, 0, 1);
    grid->addWidget(LDescrypt, 1, 1);
    grid->addWidget(PanelProgress, 2, 0, 1, 2);
    grid->addWidget(btnCancel, 3, 0, 1, 2, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    // Needs the finished layout, because it activates the layout and reads the minimum size from
    // it.
    SetProgressVisible(false);
    // Modal windows shown anywhere while this window lives make it step aside.
    qApp->installEventFilter(this);
}

// A window destroyed while standing aside must still take its arrow off the override-cursor stack,
// or the arrow would stay for the whole application.
TFCOMProgress::~TFCOMProgress() { EndStepAside(); }

// Watches and never consumes: each path answers false, so the event still reaches its window.
bool TFCOMProgress::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w == this || !w->isWindow())
        return false;
    if (type == QEvent::Show && w->isModal()) {
        // Only the first modal window records the state. With message A over the shown window and
        // question B over A, B is merely appended. Recording again at B would store "hidden", and
        // the busy window would not return after both close.
        if (m_asideFor.isEmpty()) {
            m_shownBeforeAside = isVisible();
            if (m_shownBeforeAside)
                hide();
            // The arrow is pushed only over an override cursor that is already set, and
            // m_arrowCursor remembers it, so exactly one entry is taken off later.
            if (QApplication::overrideCursor()) {
                QApplication::setOverrideCursor(Qt::ArrowCursor);
                m_arrowCursor = true;
            }
        }
        m_asideFor.append(w);
    } else if (type == QEvent::Hide && m_asideFor.removeAll(w) > 0) {
        // A window deleted while in the list reads as null here. Such entries are dropped so that
        // they cannot keep the list from becoming empty.
        m_asideFor.removeAll(nullptr);
        if (m_asideFor.isEmpty()) {
            // Copied first because EndStepAside clears the flag. The list must also be empty
            // before bringToFront, which would otherwise only note the wish again.
            const bool show = m_shownBeforeAside;
            EndStepAside();
            if (show)
                bringToFront();
        }
    }
    return false;
}

void TFCOMProgress::EndStepAside()
{
    m_asideFor.clear();
    m_shownBeforeAside = false;
    if (m_arrowCursor) {
        m_arrowCursor = false;
        QApplication::restoreOverrideCursor();
    }
}

void TFCOMProgress::bringToFront()
{
    if (SteppedAside()) {
        // Shown again when the modal windows are gone.
        m_shownBeforeAside = true;
        return;
    }
    show();
    raise();
    // Paints at once, since the work that follows usually keeps the main thread from its event
    // loop.
    repaint();
}

void TFCOMProgress::ProcessEvents() { ProcessEventsFor(this); }

void TFCOMProgress::refresh()
{
    if (SteppedAside())
        return;
    raise();
    repaint();
}

void TFCOMProgress::ShowBusy()
{
    LDescrypt->setText(ConnectingText());
    bringToFront();
    AnimationView->SetActive(true);
}

void TFCOMProgress::ShowBusyTitle(int animationKind, const QString &title)
{
    ShowBusy();
    AnimationView->SetActive(false);
    LoadAnimationKind(AnimationView, animationKind);
    AnimationView->SetActive(true);
    if (!title.isEmpty())
        LTitle->setText(title);
    // Shows the new title and animation in front. It also sets the description back to the
    // connecting text, so a caller's own SetText belongs after this method.
    ShowBusy();
}

void TFCOMProgress::SetText(const QString &text)
{
    LDescrypt->setText(text);
    repaint();
}

void TFCOMProgress::SetRange(int minimum, int maximum, int step)
{
    ProgressBar->setRange(minimum, maximum);
    ProgressBar->setProperty("Step", step);
}

// The bar gets the clamped value, while the counter and the "Position" property keep the raw one.
// With the range 0 to 10 and position 12, the bar stands at 10, the counter reads " 12 z 10  (120
// %)", and Step(-1) then goes to 11.
void TFCOMProgress::SetPosition(int position, const QString &text)
{
    ProgressBar->setValue(std::clamp(position, ProgressBar->minimum(), ProgressBar->maximum()));
    ProgressBar->setProperty("Position", position);
    const int maximum = ProgressBar->maximum();
    LProgress->setText(
        maximum == 0 ? QString()
                     : QStringLiteral(" %1 z %2  (%3 %)").arg(position).arg(maximum).arg(position * 100 / maximum));
    if (text != LDescrypt->text()) {
        LDescrypt->setText(text);
        AnimationView->show();
        repaint();
    }
}

void TFCOMProgress::Step(int delta, const QString &text)
{
    // Counts from the raw position of the last SetPosition. Before the first one the property is
    // unset and reads as 0.
    SetPosition(ProgressBar->property("Position").toInt() + delta, text);
}

bool TFCOMProgress::Animating() const { return AnimationView->Active(); }

void TFCOMProgress::SetAnimating(bool value) { AnimationView->SetActive(value); }

int TFCOMProgress::Animation() const
{
    const int kind = AnimationView->Kind();
    return kind < 0 ? BusyAnimationNone : kind;
}

void TFCOMProgress::SetAnimation(int kind)
{
    AnimationView->SetActive(false);
    LoadAnimationKind(AnimationView, kind);
    AnimationView->SetActive(true);
}

// Asks for the panel's own hidden flag. isVisible would also answer false whenever the whole
// window is hidden, for instance while it stands aside.
bool TFCOMProgress::ProgressVisible() const { return !PanelProgress->isHidden(); }

void TFCOMProgress::SetProgressVisible(bool value)
{
    PanelProgress->setVisible(value);
    // The layout must take in the panel's new state before the size hint is read. The larger
    // height wins: with the panel hidden and a hint of 180, the window becomes 180 high, not 161.
    if (layout())
        layout()->activate();
    resize(width(), std::max(value ? HeightWithProgress : HeightWithoutProgress, minimumSizeHint().height()));
    if (isVisible())
        refresh();
}

bool TFCOMProgress::CancelAllowed() const { return !btnCancel->isHidden(); }

void TFCOMProgress::SetCancelAllowed(bool value) { btnCancel->setVisible(value); }
