#pragma once
// TFRLogin: the login frame of the start-up splash: user name, password, OK,
// cancel and the password reminder. WaitForAnswer runs the event loop until
// the user answers (or the application ends).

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

    // 1 OK, 2 cancel (after "Czy chcesz zrezygnować z rejestracji ?"
    // answered Yes); laWaiting when the application ended meanwhile. The
    // session's connection serves the reminder.
    int WaitForAnswer(TDBSessionPersist *Session);
    // The reminder: asks the server to note a forgotten password of the login.
    void RemindPassword();
    void Cancel();
    int Answer() const { return m_answer; }

    QLabel *Label1;
    QLineEdit *EUserName;
    QLineEdit *EPassword;
    TButton *BitBtn1;
    TButton *BitBtn2;
    TButton *RemindBtn;

signals:
    void Answered();

private:
    void setAnswer(int answer);

    int m_answer = laWaiting;
    TSQLConnection *m_connection = nullptr;   // not owned
};
