#include "logon/F_SorvanHello.h"

#include "base/ApplicationSupport.h"
#include "connection/SqlConnectionMy.h"
#include "core/DateTime.h"
#include "dialogs/ApplicationSupport_.h"
#include "logon/FR_Login.h"
#include "logon/JConnectionObj.h"
#include "ui/Button.h"
#include "services/ShellServices.h"
#include "settings/CommandLine.h"
#include "user/IUser60.h"

#include <QApplication>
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

namespace {
constexpr int SplashWidth = 560;
constexpr int SplashHeight = 360;
constexpr int LeftWidth = 200;
constexpr int ProgressAfterReset = 75;
constexpr int NeedDestroyMs = 240000;
constexpr int LoginTries = 3;

// The built-in picture of the left panel.
QPixmap builtInPicture()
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
    p.drawText(pm.rect().adjusted(0, 0, 0, -pm.height() / 3), Qt::AlignCenter, QStringLiteral("Tarnik"));
    return pm;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    return l;
}
}   // namespace

std::function<void(TFSorvanHello *)> &TFSorvanHello::OnLoginShown()
{
    static std::function<void(TFSorvanHello *)> hook;
    return hook;
}

TFSorvanHello::TFSorvanHello(QWidget *owner) : TFormIntf(owner)
{
    setObjectName(QStringLiteral("FSorvanHello"));
    SetCaption(QStringLiteral("Sorvan inicjowanie systemu..."));
    SetPosition(poScreenCenter);
    // With "-linux" the splash keeps a dialog border.
    if (FindSwitch(SwitchLinux) == 0)
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(SplashWidth, SplashHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    setPalette(pal);
    setAutoFillBackground(true);

    Image1 = label(this, "Image1", QString(), QRect(0, 0, LeftWidth, SplashHeight - 24));
    Image1->setPixmap(builtInPicture());
    krolik = label(this, "krolik", QString(), QRect(40, 180, 120, 120));
    krolik->hide();
    PB = new QProgressBar(this);
    PB->setObjectName(QStringLiteral("PB"));
    PB->setGeometry(4, SplashHeight - 20, LeftWidth - 8, 16);
    PB->setTextVisible(false);
    PB->hide();

    LabelProduct = label(this, "LabelProduct", QString(), QRect(LeftWidth + 16, 10, 330, 30));
    QFont title = LabelProduct->font();
    title.setPointSize(16);
    title.setBold(true);
    LabelProduct->setFont(title);
    const char *const stageNames[] = {"LStep1", "LStep2", "LStep3", "LStep4"};
    const QString stageTexts[] = {QStringLiteral("Inicjacja dostępu"), QStringLiteral("Rejestracja użytkownika..."),
                                  QStringLiteral("Tworzenie modułów danych"),
                                  QStringLiteral("Przygotowanie okien aplikacji...")};
    QLabel **stages[] = {&LStep1, &LStep2, &LStep3, &LStep4};
    for (int i = 0; i < 4; ++i) {
        *stages[i] = label(this, stageNames[i], stageTexts[i], QRect(LeftWidth + 44, 50 + i * 22, 300, 20));
        (*stages[i])->hide();
    }
    ImageCurr = label(this, "ImageCurr", QString(), QRect(LeftWidth + 20, 50, 20, 20));
    ImageCurr->hide();
    ImageCurr->installEventFilter(this);
    LCurrInfo = label(this, "LCurrInfo", QStringLiteral("START systemu"), QRect(LeftWidth + 16, 142, 340, 20));
    LTimer = label(this, "LTimer", QString(), QRect(LeftWidth + 16, 164, 120, 18));
    LTimer->hide();
    LStopka = label(this, "LStopka", QStringLiteral("Tarnik - system do zarządzania firmą"),
                    QRect(LeftWidth + 16, SplashHeight - 22, 340, 18));
    LStopka->setEnabled(false);

    FLogin = new TFRLogin(this);
    FLogin->hide();

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] {
        ++m_seconds;
        LTimer->setText(QStringLiteral("Czas: %1:%2")
                            .arg((m_seconds / 60) % 60, 2, 10, QChar(u'0'))
                            .arg(m_seconds % 60, 2, 10, QChar(u'0')));
    });
    Timer1->start();
    TimerNeedDestroy = new QTimer(this);
    TimerNeedDestroy->setSingleShot(true);
    TimerNeedDestroy->setInterval(NeedDestroyMs);
    connect(TimerNeedDestroy, &QTimer::timeout, this, [this] { CloseSplash(); });
}

TFSorvanHello::~TFSorvanHello() = default;

void TFSorvanHello::repaintNow()
{
    update();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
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
    repaintNow();
}

void TFSorvanHello::SetStage(int Stage)
{
    repaintNow();
    QLabel *stageLabel = nullptr;
    QStyle::StandardPixmap icon = QStyle::SP_ComputerIcon;
    switch (Stage) {
    case 0:
        stageLabel = LStep1;
        icon = QStyle::SP_DriveNetIcon;
        break;
    case 1:
        stageLabel = LStep2;
        icon = QStyle::SP_DialogYesButton;
        LCurrInfo->setText(QStringLiteral("Logowanie do systemu \"Sorvan\"..."));
        break;
    case 2:
        stageLabel = LStep3;
        icon = QStyle::SP_FileDialogDetailedView;
        LCurrInfo->setText(QStringLiteral("Tworzone są moduły do przetwarzania danych..."));
        break;
    case 3:
        stageLabel = LStep4;
        icon = QStyle::SP_DesktopIcon;
        LCurrInfo->setText(QStringLiteral("Tworzone są okna aplikacji..."));
        break;
    default: return;
    }
    stageLabel->show();
    ImageCurr->move(ImageCurr->x(), stageLabel->y());
    ImageCurr->setPixmap(style()->standardIcon(icon).pixmap(16, 16));
    ImageCurr->show();
    repaintNow();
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
    if (Visible) {
        FLogin->move(width() - FLogin->width() - 4, height() - FLogin->height() - 41);
        FLogin->show();
        FLogin->raise();
        FLogin->EUserName->setFocus();
    } else {
        FLogin->hide();
    }
    repaintNow();
}

bool TFSorvanHello::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ImageCurr && event->type() == QEvent::MouseButtonDblClick)
        SetLoginPanelVisible(!FLogin->isVisible());
    return TFormIntf::eventFilter(watched, event);
}

void TFSorvanHello::prepareAnimation()
{
    krolik->setVisible(QFile::exists(QStringLiteral("animacja.gif")));
    m_seconds = 0;
    LTimer->hide();
    if (QFile::exists(QStringLiteral("splash.jpg"))) {
        QPixmap picture(QStringLiteral("splash.jpg"));
        if (!picture.isNull())
            Image1->setPixmap(picture);
    }
    if (krolik->isVisible() && !m_movie) {
        m_movie = new QMovie(QStringLiteral("animacja.gif"), QByteArray(), this);
        krolik->setMovie(m_movie);
        m_movie->start();
    }
    QCoreApplication::processEvents();
    m_startTime = Now();
}

bool TFSorvanHello::AskLogin(QString &Login, QString &Password, TDBSessionPersist *Session)
{
    FLogin->EUserName->setText(Login);
    FLogin->EPassword->clear();
    SetLoginPanelVisible(true);
    if (OnLoginShown())
        QTimer::singleShot(0, this, [this] {
            if (const auto &hook = OnLoginShown())
                hook(this);
        });
    const int answer = FLogin->WaitForAnswer(Session);
    TimerNeedDestroy->start();
    if (TApplicationSupport_::Terminated())
        return false;
    SetLoginPanelVisible(false);
    if (answer == TFRLogin::laOK) {
        Login = FLogin->EUserName->text();
        Password = FLogin->EPassword->text();
    }
    prepareAnimation();
    return answer == TFRLogin::laOK;
}

bool TFSorvanHello::LogOn(TJConnectionObj *Session)
{
    if (!Session)
        return false;
    if (auto *user = dynamic_cast<TIUser60 *>(CurrentUser()))
        SetConnectionParams(Session->Connection(), user->GetDatabase(), user->GetConnectionParamsText());
    Session->LogonMode = TJConnectionObj::lmProcedures;
    Session->SetMaxTries(LoginTries);
    Session->ReadSystemInfo();
    QString login, password;
    bool loggedOn = false;
    if (Session->ServerSpeaksCurrentProtocol()) {
        Session->RemainingTries = 100;
        bool answered = true;
        do {
            answered = AskLogin(login, password, Session);
            if (answered)
                loggedOn = Session->Authorize(login, password, TJConnectionObj::amLogOn);
            QCoreApplication::processEvents();
        } while (!loggedOn && answered && Session->RemainingTries > 0);
    } else {
        bool answered = true;
        do {
            answered = AskLogin(login, password, Session);
            if (answered)
                loggedOn = Session->TryLogOn(login, password);
            QCoreApplication::processEvents();
        } while (!loggedOn && answered && !Session->TriesExhausted());
    }
    return loggedOn;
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
