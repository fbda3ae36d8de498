/*
 * Shows the login fields and turns clicks and Enter into a single answer for the logon that is
 * waiting. BeginAsking opens a round, the buttons lead to setAnswer, and that closes the round and
 * emits Answered. The password reminder works beside this: it queries the server through the
 * connection taken in BeginAsking and leaves the round open.
 */
#include "logon/FR_Login.h"
#include "logon/LogonLogging_p.h"

#include "core/Exceptions.h"
#include "core/Variant.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "logon/JConnectionObj.h"
#include "services/ScreenApplication.h"
#include "ui/Button.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TFRLogin::TFRLogin(QWidget *parent) : TFrame(parent)
{
    setObjectName(QStringLiteral("FRLogin"));
    setAutoFillBackground(true);
    TitleLabel = new QLabel(QStringLiteral("Rejestracja użytkownika..."), this);
    TitleLabel->setObjectName(QStringLiteral("Label1"));
    QFont bold = TitleLabel->font();
    bold.setBold(true);
    TitleLabel->setFont(bold);
    auto *userLabel = new QLabel(QStringLiteral("Nazwa użytkownika (login)"), this);
    EUserName = new QLineEdit(this);
    EUserName->setObjectName(QStringLiteral("EUserName"));
    auto *passwordLabel = new QLabel(QStringLiteral("Hasło..."), this);
    EPassword = new QLineEdit(this);
    EPassword->setObjectName(QStringLiteral("EPassword"));
    EPassword->setEchoMode(QLineEdit::Password);
    userLabel->setBuddy(EUserName);
    passwordLabel->setBuddy(EPassword);
    // The buttons carry mrNone, so their meaning comes solely from the click handlers connected
    // below.
    OkButton = new TButton(QStringLiteral("OK"), mrNone, this);
    OkButton->setObjectName(QStringLiteral("BitBtn1"));
    OkButton->setDefault(true);
    CancelButton = new TButton(QStringLiteral("&Anuluj"), mrNone, this);
    CancelButton->setObjectName(QStringLiteral("BitBtn2"));
    RemindBtn = new TButton(QStringLiteral("Zapomniałem hasła"), mrNone, this);
    RemindBtn->setObjectName(QStringLiteral("RemindBtn"));
    // Hidden until the owner of the frame shows it; the grid still gives it a row.
    RemindBtn->hide();
    EUserName->setMinimumWidth(EUserName->fontMetrics().averageCharWidth() * 22);

    // The edits under their labels, OK beside the user name, cancel beside
    // the password, the reminder under them.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(12, 4, 10, 6);
    grid->setVerticalSpacing(2);
    grid->addWidget(TitleLabel, 0, 0, 1, 2);
    grid->addWidget(userLabel, 1, 0);
    grid->addWidget(EUserName, 2, 0);
    grid->addWidget(OkButton, 2, 1);
    grid->addWidget(passwordLabel, 3, 0);
    grid->addWidget(EPassword, 4, 0);
    grid->addWidget(CancelButton, 4, 1);
    grid->addWidget(RemindBtn, 5, 0);
    grid->setColumnStretch(0, 1);

    connect(OkButton, &QPushButton::clicked, this, [this] { setAnswer(laOK); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(RemindBtn, &QPushButton::clicked, this, [this] { RemindPassword(); });
    // Enter in either edit is OK, as the default button of a dialog.
    connect(EUserName, &QLineEdit::returnPressed, OkButton, &QPushButton::click);
    connect(EPassword, &QLineEdit::returnPressed, OkButton, &QPushButton::click);
}

void TFRLogin::setAnswer(int answer)
{
    // Answers outside a round are dropped: after a first OK, a second click finds the flag down
    // and emits nothing.
    if (!m_asking)
        return;
    // The flag goes down before the signal, because a directly connected receiver may call
    // BeginAsking again while still inside emit. Clearing it afterwards would end that new round,
    // and its answers would be lost.
    m_asking = false;
    m_answer = answer;
    emit Answered(answer);
}

void TFRLogin::Cancel()
{
    // On No nothing changes and the frame goes on waiting.
    if (ScreenQuestion(QStringLiteral("Czy chcesz zrezygnować z rejestracji ?"), false))
        setAnswer(laCancel);
}

void TFRLogin::BeginAsking(TDBSessionPersist *Session)
{
    // A session of another type, or none, leaves the connection null; asking still works, but the
    // reminder then does nothing.
    auto *session = dynamic_cast<TJConnectionObj *>(Session);
    m_connection = session ? session->Connection() : nullptr;
    // The answer is reset with the flag, so Answer() does not report the previous round while the
    // user types again.
    m_answer = laWaiting;
    m_asking = true;
    FocusFirstEmpty();
}

void TFRLogin::FocusFirstEmpty()
{
    // Asked again after a refusal the login stays: the password's text is
    // selected, so that typing replaces it; without a login the login's is.
    QLineEdit *field = EUserName->text().isEmpty() ? EUserName : EPassword;
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

void TFRLogin::RemindPassword()
{
    if (EUserName->text().isEmpty()) {
        ScreenMessage(QStringLiteral("Login użytkownika musi być uzupełniony"));
        return;
    }
    if (!m_connection)
        return;
    try {
        // The login is typed text, so it goes into the statement through the connection's quoting
        // and has no quotes of its own in the pattern.
        auto r = m_connection->ExecuteQuery(
            QStringLiteral(" CALL _user_accounts_sys_cfg('accounts.2.0.sent.zapomnialem', 0, %1, '', '', '', '', "
                           "'', '<select>');")
                .arg(m_connection->QuotedString(EUserName->text())));
        // A missing result and a missing column both give -1, so the message is read only from an
        // existing cell of the first row.
        const int column = r ? r->IndexOf(QStringLiteral("Actv_Status_Msg")) : -1;
        if (column >= 0 && r->RowCount() > 0)
            ScreenMessage(VarToStr(r->Value(0, column)));
    } catch (const Exception &e) {
        // The error is shown here and goes no further, so it does not leave the click handler and
        // the user can still log on.
        Screen().Errors().ShowException(e);
    }
}
