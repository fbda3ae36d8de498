#include "logon/F_SorvanHello.h"

#include "services/ApplicationSupport.h"
#include "connection/SqlConnectionMy.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "services/ScreenApplication.h"
#include "logon/FR_Login.h"
#include "bases/LazyIcon.h"
#include "logon/JConnectionObj.h"
#include "ui/Button.h"
#include "services/ShellServices.h"
#include "settings/CommandLine.h"
#include "user/IUser60.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QProgressBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace {
constexpr int SplashWidth = 560;
constexpr int SplashHeight = 360;
constexpr int LeftWidth = 200;
constexpr int ProgressAfterReset = 75;
constexpr int NeedDestroyMs = 240000;
constexpr int LoginTries = 3;
// The shortest time between two paints of the splash for its steps.
constexpr qint64 StepPaintMs = 50;

// The built-in picture of the left panel.
QPixmap builtInPicture(const QString &title)
{
    QPixmap pm(LeftWidth, SplashHeight - 24);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    g.setColorAt(1, QColor(0x9d, 0xc3, 0xe6));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPointSize(26);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pm.rect().adjusted(0, 0, 0, -pm.height() / 3), Qt::AlignCenter, title);
    return pm;
}

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}
}   // namespace

std::function<void(TFSorvanHello *)> &TFSorvanHello::OnLoginShown()
{
    static std::function<void(TFSorvanHello *)> hook;
    return hook;
}

TFSorvanHello::TFSorvanHello(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("FSorvanHello"));
    const QString title = ApplicationSupport()->GetTitle();
    SetCaption(QStringLiteral("%1 inicjowanie systemu...").arg(title));
    SetPosition(poScreenCenter);
    // With "-linux" the splash keeps a window border.
    if (FindSwitch(SwitchLinux) == 0)
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    resize(SplashWidth, SplashHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    setPalette(pal);
    setAutoFillBackground(true);

    PictureLabel = label(this, "Image1", QString());
    PictureLabel->setPixmap(builtInPicture(title));
    PictureLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    PictureLabel->setFixedWidth(LeftWidth);
    PictureLabel->setMinimumHeight(0);
    PictureLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    // The animation plays over the picture.
    krolik = label(PictureLabel, "krolik", QString());
    krolik->setGeometry(40, 180, 120, 120);
    krolik->hide();
    PB = new QProgressBar(this);
    PB->setObjectName(QStringLiteral("PB"));
    PB->setTextVisible(false);
    PB->setFixedWidth(LeftWidth - 8);
    PB->hide();

    LabelProduct = label(this, "LabelProduct", QString());
    QFont big = LabelProduct->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    LabelProduct->setFont(big);
    const char *const stageNames[] = {"LStep1", "LStep2", "LStep3", "LStep4"};
    const QString stageTexts[] = {QStringLiteral("Inicjacja dostępu"), QStringLiteral("Rejestracja użytkownika..."),
                                  QStringLiteral("Tworzenie modułów danych"),
                                  QStringLiteral("Przygotowanie okien aplikacji...")};
    QLabel **stages[] = {&LStep1, &LStep2, &LStep3, &LStep4};
    ImageCurr = label(this, "ImageCurr", QString());
    ImageCurr->setFixedWidth(20);
    ImageCurr->hide();
    ImageCurr->installEventFilter(this);
    m_stages = new QGridLayout;
    m_stages->setContentsMargins(4, 0, 0, 0);
    m_stages->setColumnMinimumWidth(0, 20);
    m_stages->setColumnStretch(1, 1);
    for (int i = 0; i < 4; ++i) {
        *stages[i] = label(this, stageNames[i], stageTexts[i]);
        // A stage keeps its line while it is still to come.
        QSizePolicy keep = (*stages[i])->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        (*stages[i])->setSizePolicy(keep);
        (*stages[i])->hide();
        m_stages->addWidget(*stages[i], i, 1);
    }
    LCurrInfo = label(this, "LCurrInfo", QStringLiteral("START systemu"));
    LCurrInfo->setWordWrap(true);
    LTimer = label(this, "LTimer", QString());
    LTimer->hide();
    LStopka = label(this, "LStopka", QStringLiteral("%1 - system do zarządzania firmą").arg(title));
    LStopka->setEnabled(false);

    FLogin = new TFRLogin(this);
    // The frame's place stays when it hides, so the splash keeps its size.
    QSizePolicy keep = FLogin->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    FLogin->setSizePolicy(keep);
    FLogin->hide();
    connect(FLogin, &TFRLogin::Answered, this, [this](int answer) { loginAnswered(answer); });

    // The picture and the bar at the left; the title, the stages, the
    // current step and the login frame at the right.
    auto *left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 4);
    left->addWidget(PictureLabel, 1);
    left->addWidget(PB, 0, Qt::AlignHCenter);
    auto *right = new QVBoxLayout;
    right->setContentsMargins(16, 10, 8, 4);
    right->addWidget(LabelProduct);
    right->addLayout(m_stages);
    right->addSpacing(8);
    right->addWidget(LCurrInfo);
    right->addWidget(LTimer);
    right->addStretch(1);
    right->addWidget(FLogin, 0, Qt::AlignRight);
    right->addSpacing(8);
    right->addWidget(LStopka);
    auto *whole = new QHBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->setSpacing(0);
    whole->addLayout(left);
    whole->addLayout(right, 1);

    ClockTimer = new QTimer(this);
    ClockTimer->setInterval(1000);
    connect(ClockTimer, &QTimer::timeout, this, [this] {
        ++m_seconds;
        LTimer->setText(QStringLiteral("Czas: %1:%2")
                            .arg((m_seconds / 60) % 60, 2, 10, QChar(u'0'))
                            .arg(m_seconds % 60, 2, 10, QChar(u'0')));
    });
    ClockTimer->start();
    TimerNeedDestroy = new QTimer(this);
    TimerNeedDestroy->setSingleShot(true);
    TimerNeedDestroy->setInterval(NeedDestroyMs);
    connect(TimerNeedDestroy, &QTimer::timeout, this, [this] { CloseSplash(); });
}

TFSorvanHello::~TFSorvanHello() = default;

void TFSorvanHello::repaintNow()
{
    // The start works on the main thread between its steps: the window is
    // laid out and painted now instead of by the event loop.
    if (layout())
        layout()->activate();
    repaint();
    m_painted.start();
}

void TFSorvanHello::paintChangesNow()
{
    // Only what changed since the last paint (the step's text, the bar, a
    // stage and its marker, whatever the layout moved) is painted: the
    // window's pending update is delivered now instead of by the event loop.
    if (layout())
        layout()->activate();
    // A child shown (a stage, its marker) asks for its paint by a posted
    // event: delivered now, in its place after the layout.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    QEvent updateNow(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(this, &updateNow);
    m_painted.start();
}

void TFSorvanHello::ShowSplash()
{
    show();
    repaintNow();
}

void TFSorvanHello::ResetProgress()
{
    m_step = 0;
    m_progressMax = ProgressAfterReset;
    m_progressVisible = true;
    LabelProduct->setText(ApplicationSupport()->GetTitle());
    ShowSplash();
}

void TFSorvanHello::CloseSplash()
{
    TimerNeedDestroy->stop();
    hide();
}

void TFSorvanHello::Step(const QString &Text)
{
    ++m_step;
    LCurrInfo->setText(Text);
    PB->setVisible(m_progressVisible);
    PB->setMaximum(m_progressMax);
    if (m_progressVisible)
        PB->setValue(qMin(m_step, m_progressMax));
    // The modules make dozens of steps within a second: a step paints the
    // whole splash at most every StepPaintMs (each paint cost more than most
    // steps' own work); a step in between is painted with the next one.
    if (!m_painted.isValid() || m_painted.hasExpired(StepPaintMs)) {
        // The bar repaints itself only for a change it deems visible; the
        // splash shows the bar as it stands at each paint.
        PB->update();
        paintChangesNow();
    }
}

const QPixmap &TFSorvanHello::stageMarker(int Stage)
{
    static constexpr QStyle::StandardPixmap icons[StageCount] = {
        QStyle::SP_DriveNetIcon, QStyle::SP_DialogYesButton, QStyle::SP_FileDialogDetailedView,
        QStyle::SP_DesktopIcon};
    // The style's icons are shared with the windows that show them too, so
    // that each is decoded once in the program.
    if (m_markers[Stage].isNull())
        m_markers[Stage] = LazyStandardIcon(this, icons[Stage]).pixmap(16, 16);
    return m_markers[Stage];
}

void TFSorvanHello::SetStage(int Stage)
{
    QLabel *stageLabel = nullptr;
    switch (Stage) {
    case 0:
        stageLabel = LStep1;
        break;
    case 1:
        stageLabel = LStep2;
        LCurrInfo->setText(QStringLiteral("Logowanie do systemu \"%1\"...").arg(ApplicationSupport()->GetTitle()));
        break;
    case 2:
        stageLabel = LStep3;
        LCurrInfo->setText(QStringLiteral("Tworzone są moduły do przetwarzania danych..."));
        break;
    case 3:
        stageLabel = LStep4;
        LCurrInfo->setText(QStringLiteral("Tworzone są okna aplikacji..."));
        break;
    default: return;
    }
    stageLabel->show();
    // The marker stands in the stage's row.
    m_stages->removeWidget(ImageCurr);
    m_stages->addWidget(ImageCurr, Stage, 0);
    ImageCurr->setPixmap(stageMarker(Stage));
    ImageCurr->show();
    paintChangesNow();
}

int TFSorvanHello::ElapsedSeconds()
{
    int hour = 0, minute = 0, second = 0, msec = 0;
    DecodeTime(m_currentTime - m_startTime, hour, minute, second, msec);
    return hour * 3600 + minute * 60 + second;
}

void TFSorvanHello::ShowRemindButton() { FLogin->RemindBtn->show(); }

void TFSorvanHello::SetLoginPanelVisible(bool Visible)
{
    FLogin->setVisible(Visible);
    if (Visible) {
        FLogin->raise();
        FLogin->FocusFirstEmpty();
    }
    repaintNow();
}

bool TFSorvanHello::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ImageCurr && event->type() == QEvent::MouseButtonDblClick)
        SetLoginPanelVisible(!FLogin->isVisible());
    return TForm::eventFilter(watched, event);
}

void TFSorvanHello::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    TForm::keyPressEvent(event);
}

void TFSorvanHello::closeEvent(QCloseEvent *event)
{
    TForm::closeEvent(event);
    if (event->isAccepted())
        emit UserClosed();
}

void TFSorvanHello::prepareAnimation()
{
    krolik->setVisible(QFile::exists(QStringLiteral("animacja.gif")));
    m_seconds = 0;
    LTimer->hide();
    if (QFile::exists(QStringLiteral("splash.jpg"))) {
        QPixmap picture(QStringLiteral("splash.jpg"));
        if (!picture.isNull())
            PictureLabel->setPixmap(picture);
    }
    if (krolik->isVisible() && !m_movie) {
        m_movie = new QMovie(QStringLiteral("animacja.gif"), QByteArray(), this);
        krolik->setMovie(m_movie);
        m_movie->start();
    }
    repaintNow();
    m_startTime = Now();
}

void TFSorvanHello::BeginLogOn(TJConnectionObj *Session, std::function<void(TLogonEnd)> Done)
{
    m_session = Session;
    m_logonDone = std::move(Done);
    if (!Session) {
        finishLogOn(TLogonEnd::Failed);
        return;
    }
    try {
        if (auto *user = dynamic_cast<TIUser60 *>(CurrentUser()))
            SetConnectionParams(Session->Connection(), user->GetDatabase(), user->GetConnectionParamsText());
        Session->LogonMode = TJConnectionObj::lmProcedures;
        Session->SetMaxTries(LoginTries);
        Session->ReadSystemInfo();
        if (!Session->ServerSpeaksCurrentProtocol()) {
            // Nothing typed could be checked: the refusal says why, once.
            Session->LogOnLegacy(QString(), QString());
            finishLogOn(TLogonEnd::Failed);
            return;
        }
    } catch (const Exception &e) {
        failLogOn(e);
        return;
    }
    Session->RemainingTries = 100;
    askLogin();
}

void TFSorvanHello::askLogin()
{
    FLogin->EUserName->setText(m_login);
    FLogin->EPassword->clear();
    FLogin->BeginAsking(m_session);
    SetLoginPanelVisible(true);
    // The markers of the stages to come are decoded while the frame waits
    // for the user, not between the logon's OK and the main window.
    QTimer::singleShot(0, this, [this] {
        for (int stage = 0; stage < StageCount; ++stage)
            stageMarker(stage);
    });
    if (OnLoginShown())
        QTimer::singleShot(0, this, [this] {
            if (const auto &hook = OnLoginShown(); hook && FLogin->Answer() == TFRLogin::laWaiting)
                hook(this);
        });
}

void TFSorvanHello::loginAnswered(int Answer)
{
    TimerNeedDestroy->start();
    SetLoginPanelVisible(false);
    if (Answer != TFRLogin::laOK) {
        prepareAnimation();
        finishLogOn(TLogonEnd::Cancelled);
        return;
    }
    m_login = FLogin->EUserName->text();
    const QString password = FLogin->EPassword->text();
    FLogin->EPassword->clear();
    prepareAnimation();
    bool loggedOn = false;
    try {
        loggedOn = m_session->Authorize(m_login, password, TJConnectionObj::amLogOn);
    } catch (const EAbort &) {
        finishLogOn(TLogonEnd::Failed);
        return;
    } catch (const Exception &e) {
        failLogOn(e);
        return;
    }
    if (loggedOn)
        finishLogOn(TLogonEnd::LoggedOn);
    else if (m_session->RemainingTries <= 0)
        finishLogOn(TLogonEnd::TriesExhausted);
    else
        askLogin();
}

void TFSorvanHello::failLogOn(const Exception &E)
{
    Screen().Errors().ShowException(E);
    finishLogOn(TLogonEnd::Failed);
}

void TFSorvanHello::finishLogOn(TLogonEnd End)
{
    if (auto done = std::exchange(m_logonDone, nullptr))
        done(End);
}

std::shared_ptr<ISplashScreen> CreateSplash()
{
    // The window goes when its last reference does, later in the event loop,
    // so that code of the splash that drops the reference is not cut short.
    auto *splash = new TFSorvanHello;
    return std::shared_ptr<ISplashScreen>(static_cast<ISplashScreen *>(splash), [splash](ISplashScreen *) {
        splash->hide();
        splash->deleteLater();
    });
}
