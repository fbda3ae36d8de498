#include "logon/FR_Login.h"
#include "logon/LogonLogging_p.h"

#include "core/Exceptions.h"
#include "core/Variant.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "dialogs/ApplicationSupport_.h"
#include "logon/JConnectionObj.h"
#include "services/ScreenApplication.h"
#include "ui/Button.h"

#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>

TFRLogin::TFRLogin(QWidget *parent) : TFrame(parent)
{
    setObjectName(QStringLiteral("FRLogin"));
    setAutoFillBackground(true);
    resize(300, 150);
    Label1 = new QLabel(QStringLiteral("     Rejestracja użytkownika..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setGeometry(0, 4, 300, 18);
    auto *userLabel = new QLabel(QStringLiteral("Nazwa użytkownika (login)"), this);
    userLabel->setGeometry(12, 28, 170, 17);
    EUserName = new QLineEdit(this);
    EUserName->setObjectName(QStringLiteral("EUserName"));
    EUserName->setGeometry(12, 46, 180, 23);
    auto *passwordLabel = new QLabel(QStringLiteral("Hasło..."), this);
    passwordLabel->setGeometry(12, 74, 170, 17);
    EPassword = new QLineEdit(this);
    EPassword->setObjectName(QStringLiteral("EPassword"));
    EPassword->setEchoMode(QLineEdit::Password);
    EPassword->setGeometry(12, 92, 180, 23);
    userLabel->setBuddy(EUserName);
    passwordLabel->setBuddy(EPassword);
    BitBtn1 = new TButton(QStringLiteral("OK"), mrNone, this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn1->setGeometry(206, 46, 84, 25);
    BitBtn2 = new TButton(QStringLiteral("&Anuluj"), mrNone, this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(206, 90, 84, 25);
    RemindBtn = new TButton(QStringLiteral("Zapomniałem hasła"), mrNone, this);
    RemindBtn->setObjectName(QStringLiteral("RemindBtn"));
    RemindBtn->setGeometry(12, 120, 180, 25);
    RemindBtn->hide();
    connect(BitBtn1, &QPushButton::clicked, this, [this] { setAnswer(laOK); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(RemindBtn, &QPushButton::clicked, this, [this] { RemindPassword(); });
    // Enter in either edit is OK, as the default button of a dialog.
    connect(EUserName, &QLineEdit::returnPressed, BitBtn1, &QPushButton::click);
    connect(EPassword, &QLineEdit::returnPressed, BitBtn1, &QPushButton::click);
}

void TFRLogin::setAnswer(int answer)
{
    m_answer = answer;
    emit Answered();
}

void TFRLogin::Cancel()
{
    IDBScreenApplication *screen = ScreenApplication();
    if (screen && screen->Ask(QStringLiteral("Czy chcesz zrezygnować z rejestracji ?"), false))
        setAnswer(laCancel);
}

int TFRLogin::WaitForAnswer(TDBSessionPersist *Session)
{
    auto *session = dynamic_cast<TJConnectionObj *>(Session);
    m_connection = session ? session->Connection() : nullptr;
    m_answer = laWaiting;
    EUserName->setFocus();
    // The splash stays responsive: the event loop runs until the answer
    // comes; the end of the application ends every running loop, and the
    // answer then stays "waiting".
    if (TApplicationSupport_::Terminated())
        return m_answer;
    QEventLoop loop;
    connect(this, &TFRLogin::Answered, &loop, &QEventLoop::quit);
    loop.exec();
    return m_answer;
}

void TFRLogin::RemindPassword()
{
    IDBScreenApplication *screen = ScreenApplication();
    if (!screen)
        return;
    if (EUserName->text().isEmpty()) {
        screen->ShowMessage(QStringLiteral("Login użytkownika musi być uzupełniony"));
        return;
    }
    if (!m_connection)
        return;
    try {
        auto r = m_connection->ExecuteQuery(
            QStringLiteral(" CALL _user_accounts_sys_cfg('accounts.2.0.sent.zapomnialem', 0, %1, '', '', '', '', "
                           "'', '<select>');")
                .arg(m_connection->QuotedString(EUserName->text())));
        const int column = r ? r->IndexOf(QStringLiteral("Actv_Status_Msg")) : -1;
        if (column >= 0 && r->RowCount() > 0)
            screen->ShowMessage(VarToStr(r->Value(0, column)));
    } catch (const Exception &e) {
        screen->ShowException(e);
    }
}
