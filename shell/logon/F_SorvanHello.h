#pragma once
// TFSorvanHello: the borderless start-up splash, a modeless window. It shows
// the program's title, the four stages of the start with a marker, a
// progress bar and the current step, and carries the login frame on which
// the start-up logon runs (ISplashLogon) on the main event loop.
// CreateSplash makes it for the program body, which keeps it in
// SplashScreen() until the main window shows; dropping that reference closes
// the window.
//
// Esc or the close box ends the start: the window tells UserClosed and the
// program body ends the program (the sessions are logged off as it does).

#include "services/AppServices.h"
#include "logon/SplashLogon.h"
#include "ui/Form.h"

#include <QElapsedTimer>
#include <QPixmap>

class Exception;
class QGridLayout;
class QLabel;
class QMovie;
class QProgressBar;
class QTimer;
class TFRLogin;

class TFSorvanHello : public TForm, public ISplashScreen, public ISplashLogon {
    Q_OBJECT
public:
    explicit TFSorvanHello(QWidget *owner = nullptr);
    ~TFSorvanHello() override;

    // ISplashScreen
    void ShowSplash() override;
    void ResetProgress() override;
    void CloseSplash() override;
    void Step(const QString &Text) override;
    void SetStage(int Stage) override;
    int ElapsedSeconds() override;
    void SetStartTime(TDateTime Value) override { m_startTime = Value; }
    void SetCurrentTime(TDateTime Value) override { m_currentTime = Value; }
    void ShowRemindButton() override;
    // ISplashLogon: the current protocol until the server's tries run out;
    // a server without it is refused before anything is asked. The user
    // name keeps the last typed login between tries.
    void BeginLogOn(TJConnectionObj *Session, std::function<void(TLogonEnd)> Done) override;

    // Shows the login frame (the user name gets the focus) or hides it.
    void SetLoginPanelVisible(bool Visible);

    QLabel *PictureLabel;
    QLabel *ImageCurr;
    QLabel *krolik;
    QLabel *LTimer;
    QProgressBar *PB;
    QLabel *LabelProduct;
    QLabel *LStep1, *LStep2, *LStep3, *LStep4;
    QLabel *LCurrInfo;
    QLabel *LStopka;
    QTimer *ClockTimer;
    QTimer *TimerNeedDestroy;
    TFRLogin *FLogin;

    int StepCounter() const { return m_step; }
    int ProgressMax() const { return m_progressMax; }

    // Called with the login frame shown and waiting; tests and the scripted
    // start answer it through here.
    static std::function<void(TFSorvanHello *)> &OnLoginShown();

signals:
    // The user closed the splash (Esc, the close box): the start ends.
    void UserClosed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void askLogin();
    void loginAnswered(int Answer);
    void finishLogOn(TLogonEnd End);
    // Shows why the logon stopped and ends it as failed.
    void failLogOn(const Exception &E);
    void repaintNow();
    // Paints now what changed since the last paint.
    void paintChangesNow();
    void prepareAnimation();
    // The marker of the stage's row, the style's 16 pixel icon, made once.
    const QPixmap &stageMarker(int Stage);

    static constexpr int StageCount = 4;
    QPixmap m_markers[StageCount];
    QGridLayout *m_stages = nullptr;
    int m_step = 0;
    QElapsedTimer m_painted;   // since the last synchronous paint
    int m_progressMax = 0;
    bool m_progressVisible = false;
    quint16 m_seconds = 0;
    TDateTime m_startTime = 0;
    TDateTime m_currentTime = 0;
    QMovie *m_movie = nullptr;
    TJConnectionObj *m_session = nullptr;   // not owned
    std::function<void(TLogonEnd)> m_logonDone;
    QString m_login;
    bool m_closingByProgram = false;
};

// The splash of the program body.
std::shared_ptr<ISplashScreen> CreateSplash();
