#pragma once
// TFRLogin: the login frame of the start-up splash: user name, password, OK,
// cancel and the password reminder. It asks nothing itself: OK and a
// confirmed cancel are told through Answered, and the logon that showed the
// frame goes on from there on the main event loop.

#include "ui/Frame.h"

class QLabel;
class QLineEdit;
class TButton;
class TSQLConnection;
class TDBSessionPersist;

class TFRLogin : public TFrame {
    Q_OBJECT
public:
    enum TAnswer : int { laWaiting = 0, laOK = 1, laCancel = 2 };

    explicit TFRLogin(QWidget *parent = nullptr);

    // Starts waiting for an answer (laWaiting); the session's connection
    // serves the reminder.
    void BeginAsking(TDBSessionPersist *Session);
    // Focus to the login when it is empty, else to the password, its text
    // selected.
    void FocusFirstEmpty();
    // The reminder: asks the server to note a forgotten password of the login.
    void RemindPassword();
    // Cancel after "Czy chcesz zrezygnować z rejestracji ?" answered Yes.
    void Cancel();
    int Answer() const { return m_answer; }

    QLabel *TitleLabel;
    QLineEdit *EUserName;
    QLineEdit *EPassword;
    TButton *OkButton;
    TButton *CancelButton;
    TButton *RemindBtn;

signals:
    // 1 OK, 2 cancel; once per BeginAsking.
    void Answered(int Answer);

private:
    void setAnswer(int answer);

    int m_answer = laWaiting;
    bool m_asking = false;
    TSQLConnection *m_connection = nullptr;   // not owned
};
