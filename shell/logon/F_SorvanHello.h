#pragma once
// TFSorvanHello: the borderless start-up splash. It shows the product title,
// the four stages of the start with a marker, a progress bar and the current
// step, and carries the login frame on which the start-up logon runs
// (ISplashLogon). CreateSplash makes it for the program body, which keeps it
// in SplashScreen() until the main window shows; dropping that reference
// closes the window.

#include "base/AppServices.h"
#include "bases/JDataModuleIntf.h"
#include "logon/SplashLogon.h"

class QLabel;
class QMovie;
class QProgressBar;
class QTimer;
class TFRLogin;

class TFSorvanHello : public TFormIntf, public ISplashScreen, public ISplashLogon {
    Q_OBJECT
public:
    explicit TFSorvanHello(QWidget *owner = nullptr);
    ~TFSorvanHello() override;

    // ISplashScreen
    void ShowSplash() override;
    void ResetProgress() override;
    void CloseSplash() override;
    bool AskLogin(QString &Login, QString &Password, TDBSessionPersist *Session) override;
    void Step(const QString &Text) override;
    void SetStage(int Stage) override;
    int ElapsedSeconds() override;
    void SetStartTime(TDateTime Value) override { m_startTime = Value; }
    void SetCurrentTime(TDateTime Value) override { m_currentTime = Value; }
    void ShowRemindButton() override;
    // ISplashLogon: the logon loop over the session object (the current
    // protocol until the server's tries run out, the older one up to three
    // tries); the user name keeps the last typed login between tries.
    bool LogOn(TJConnectionObj *Session) override;

    // Shows the login frame at the lower right corner (the user name gets
    // the focus) or hides it.
    void SetLoginPanelVisible(bool Visible);

    QLabel *Image1;
    QLabel *ImageCurr;
    QLabel *krolik;
    QLabel *LTimer;
    QProgressBar *PB;
    QLabel *LabelProduct;
    QLabel *LStep1, *LStep2, *LStep3, *LStep4;
    QLabel *LCurrInfo;
    QLabel *LStopka;
    QTimer *Timer1;
    QTimer *TimerNeedDestroy;
    TFRLogin *FLogin;

    int StepCounter() const { return m_step; }
    int ProgressMax() const { return m_progressMax; }

    // Called with the login frame shown and waiting; tests and the scripted
    // start answer it through here.
    static std::function<void(TFSorvanHello *)> &OnLoginShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void repaintNow();
    void prepareAnimation();

    int m_step = 0;
    int m_progressMax = 0;
    bool m_progressVisible = false;
    quint16 m_seconds = 0;
    TDateTime m_startTime = 0;
    TDateTime m_currentTime = 0;
    QMovie *m_movie = nullptr;
};

// The splash of the program body.
std::shared_ptr<ISplashScreen> CreateSplash();
