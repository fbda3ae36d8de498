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

    Animate1 = new TJAnimate(this);
    Animate1->setObjectName(QStringLiteral("Animate1"));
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
    ProgressBar1 = new QProgressBar(PanelProgress);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    LProgress = new QLabel(PanelProgress);
    LProgress->setObjectName(QStringLiteral("LProgress"));
    PanelProgress->hide();

    btnCancel = new TButton(QStringLiteral("&Anuluj"), mrNone, this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->hide();
    connect(btnCancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });

    Animate1->setFixedSize(80, 64);
    LTitle->setMinimumWidth(300);
    auto *bar = new QVBoxLayout(PanelProgress);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(ProgressBar1);
    bar->addWidget(LProgress);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 8);
    grid->addWidget(Animate1, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(LTitle, 0, 1);
    grid->addWidget(LDescrypt, 1, 1);
    grid->addWidget(PanelProgress, 2, 0, 1, 2);
    grid->addWidget(btnCancel, 3, 0, 1, 2, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    SetProgressVisible(false);
}

void TFCOMProgress::ProcessEvents() { ProcessEventsFor(this); }

void TFCOMProgress::refresh()
{
    raise();
    repaint();
}

void TFCOMProgress::ShowBusy()
{
    LDescrypt->setText(ConnectingText());
    show();
    raise();
    repaint();
    Animate1->SetActive(true);
}

void TFCOMProgress::ShowBusyTitle(int animationKind, const QString &title)
{
    ShowBusy();
    Animate1->SetActive(false);
    LoadAnimationKind(Animate1, animationKind);
    Animate1->SetActive(true);
    if (!title.isEmpty())
        LTitle->setText(title);
    ShowBusy();
}

void TFCOMProgress::SetText(const QString &text)
{
    LDescrypt->setText(text);
    repaint();
}

void TFCOMProgress::SetRange(int minimum, int maximum, int step)
{
    ProgressBar1->setRange(minimum, maximum);
    ProgressBar1->setProperty("Step", step);
}

void TFCOMProgress::SetPosition(int position, const QString &text)
{
    ProgressBar1->setValue(std::clamp(position, ProgressBar1->minimum(), ProgressBar1->maximum()));
    ProgressBar1->setProperty("Position", position);
    const int maximum = ProgressBar1->maximum();
    LProgress->setText(
        maximum == 0 ? QString()
                     : QStringLiteral(" %1 z %2  (%3 %)").arg(position).arg(maximum).arg(position * 100 / maximum));
    if (text != LDescrypt->text()) {
        LDescrypt->setText(text);
        Animate1->show();
        repaint();
    }
}

void TFCOMProgress::Step(int delta, const QString &text)
{
    SetPosition(ProgressBar1->property("Position").toInt() + delta, text);
}

bool TFCOMProgress::Animating() const { return Animate1->Active(); }

void TFCOMProgress::SetAnimating(bool value) { Animate1->SetActive(value); }

int TFCOMProgress::Animation() const
{
    const int kind = Animate1->Kind();
    return kind < 0 ? BusyAnimationNone : kind;
}

void TFCOMProgress::SetAnimation(int kind)
{
    Animate1->SetActive(false);
    LoadAnimationKind(Animate1, kind);
    Animate1->SetActive(true);
}

bool TFCOMProgress::ProgressVisible() const { return !PanelProgress->isHidden(); }

void TFCOMProgress::SetProgressVisible(bool value)
{
    PanelProgress->setVisible(value);
    if (layout())
        layout()->activate();
    resize(width(), std::max(value ? HeightWithProgress : HeightWithoutProgress, minimumSizeHint().height()));
    if (isVisible())
        refresh();
}

bool TFCOMProgress::CancelAllowed() const { return !btnCancel->isHidden(); }

void TFCOMProgress::SetCancelAllowed(bool value) { btnCancel->setVisible(value); }
