#include "dialogs/COMProgress.h"

#include "controls/JZOVEdeza.h"
#include "services/ScreenApplication.h"
#include "ui/AlignLayout.h"
#include "ui/Panel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

TFCOMProgress::TFCOMProgress(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("FCOMProgress"));
    SetCaption(QStringLiteral("Proszę czekać..."));
    TForm::SetPosition(poScreenCenter);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setModal(false);
    resize(420, HeightWithoutProgress);

    Animate1 = new TJAnimate(this);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    Animate1->setGeometry(12, 12, 80, 64);
    LTitle = new QLabel(this);
    LTitle->setObjectName(QStringLiteral("LTitle"));
    QFont bold = LTitle->font();
    bold.setBold(true);
    LTitle->setFont(bold);
    LTitle->setWordWrap(true);
    LTitle->setGeometry(100, 12, 308, 40);
    LDescrypt = new QLabel(ConnectingText(), this);
    LDescrypt->setObjectName(QStringLiteral("LDescrypt"));
    LDescrypt->setWordWrap(true);
    LDescrypt->setGeometry(100, 56, 308, 40);

    PanelProgress = new TPanel(this);
    PanelProgress->setObjectName(QStringLiteral("PanelProgress"));
    PanelProgress->SetBevelOuter(bvNone);
    PanelProgress->setGeometry(12, 104, 396, 46);
    ProgressBar1 = new QProgressBar(PanelProgress);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(0, 0, 396, 18);
    LProgress = new QLabel(PanelProgress);
    LProgress->setObjectName(QStringLiteral("LProgress"));
    LProgress->setGeometry(0, 22, 396, 20);
    PanelProgress->hide();

    btnCancel = new TButton(QStringLiteral("&Anuluj"), mrNone, this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->resize(75, 25);
    btnCancel->hide();
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        QCoreApplication::processEvents();
        m_cancelled = true;
    });
    SetProgressVisible(false);
}

void TFCOMProgress::refresh()
{
    QCoreApplication::processEvents();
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
    resize(width(), value ? HeightWithProgress : HeightWithoutProgress);
    btnCancel->move(width() - 12 - btnCancel->width(), height() - 8 - btnCancel->height());
    if (isVisible())
        refresh();
}

bool TFCOMProgress::CancelAllowed() const { return !btnCancel->isHidden(); }

void TFCOMProgress::SetCancelAllowed(bool value) { btnCancel->setVisible(value); }
