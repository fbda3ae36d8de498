/*
 * Builds and runs the modal box in which a user types a login and a password. Execute,
 * ExecuteLoginDialog and AskCredentials differ in the caption, the top box and whether the login
 * can be edited. Each then hands over to Run, which fills in the login, picks the focus and copies
 * the typed texts out only on OK. Nothing is verified here: the caller gets the texts and must
 * authorise them itself.
 */
#include "logon/Jdblogdlg.h"

#include "services/ApplicationSupport.h"
#include "services/ShellServices.h"
#include "ui/Button.h"
#include "ui/Panel.h"
#include "user/IUser60.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
// Applies to both fields. A longer login given to Run is cut to 31 characters when shown, and the
// cut text is what comes back on OK.
constexpr int MaxChars = 31;
}   // namespace

TELoginDialog::TELoginDialog(QWidget *owner) : TDialogForm(owner)
{
    setObjectName(QStringLiteral("ELoginDialog"));
    SetCaption(QStringLiteral("Logowanie..."));
    SetPosition(poScreenCenter);
    SetStayOnTop(true);
    resize(340, 230);

    // The logo beside the database and the description.
    PanelTop = new TPanel(this);
    ImageLogo = new QLabel(PanelTop);
    ImageLogo->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    LDBName = new QLabel(PanelTop);
    LDBName->setObjectName(QStringLiteral("LDBName"));
    LOpis = new QLabel(PanelTop);
    LOpis->setObjectName(QStringLiteral("LOpis"));
    LOpis->setWordWrap(true);
    auto *top = new QGridLayout(PanelTop);
    top->setContentsMargins(8, 8, 8, 8);
    // The logo spans both text rows, and the stretch on column 1 gives the labels the spare width
    // for wrapping.
    top->addWidget(ImageLogo, 0, 0, 2, 1, Qt::AlignTop);
    top->addWidget(LDBName, 0, 1);
    top->addWidget(LOpis, 1, 1);
    top->setColumnStretch(1, 1);

    LUserName = new QLabel(QStringLiteral("&Użytkownik:"), this);
    UserName = new QLineEdit(this);
    UserName->setObjectName(QStringLiteral("UserName"));
    UserName->setMaxLength(MaxChars);
    UserName->setMinimumWidth(UserName->fontMetrics().averageCharWidth() * 24);
    LPswd = new QLabel(QStringLiteral("&Hasło:"), this);
    Password = new QLineEdit(this);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setMaxLength(MaxChars);
    Password->setEchoMode(QLineEdit::Password);
    // The & in a label works as a shortcut only through its buddy, so Alt+H moves the focus to the
    // password field.
    LUserName->setBuddy(UserName);
    LPswd->setBuddy(Password);
    auto *fields = new QFormLayout;
    fields->setContentsMargins(16, 12, 16, 12);
    fields->addRow(LUserName, UserName);
    fields->addRow(LPswd, Password);

    OKButton = new TButton(QStringLiteral("&OK"), mrOk, this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new TButton(QStringLiteral("Anuluj"), mrCancel, this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->SetCancel(true);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 8);
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(PanelTop);
    column->addLayout(fields);
    column->addStretch();
    column->addLayout(buttons);
}

bool TELoginDialog::Run(QString &Login, QString &Pswd)
{
    UserName->setText(Login);
    if (Login.isEmpty())
        UserName->setFocus();
    else
        Password->setFocus();
    if (ShowModal() != mrOk)
        return false;
    Login = UserName->text();
    Pswd = Password->text();
    return true;
}

bool TELoginDialog::Execute(QString &Login, QString &Pswd)
{
    // No user, or one of another type, gives a null pointer here, and the label then shows ".."
    // for the database.
    const auto *user = dynamic_cast<const TIUser60 *>(CurrentUser());
    LDBName->setText(QStringLiteral("Baza danych: %1").arg(user ? user->GetDatabase() : QStringLiteral("..")));
    LOpis->setText(
        QStringLiteral("Autoryzacja dostępu do zasobów systemu: \"%1\"").arg(ApplicationSupport()->GetTitle()));
    return Run(Login, Pswd);
}

bool ExecuteLoginDialog(const QString &Description, const QString &DatabaseName, QString &Login, bool LoginEditable,
                        QString &Password)
{
    TELoginDialog dlg;
    dlg.LDBName->setText(QStringLiteral("Baza danych: %1").arg(DatabaseName));
    dlg.LDBName->setVisible(!DatabaseName.isEmpty());
    dlg.LOpis->setText(QStringLiteral("Autoryzacja dostępu do zasobów systemu: \"%1\"").arg(Description));
    // An empty login is always typed; a given one only when asked.
    dlg.UserName->setReadOnly(!Login.isEmpty() && !LoginEditable);
    return dlg.Run(Login, Password);
}

bool AskCredentials(QString &Login, QString &Password, const QString &Caption)
{
    TELoginDialog dlg;
    dlg.SetCaption(Caption.isEmpty() ? QStringLiteral("Autoryzacja dostępu") : Caption);
    dlg.PanelTop->hide();
    // The constructor sized the window with the top box in it. With the box hidden, the minimum
    // hint covers just the fields and buttons, so the height shrinks from 230 while the width
    // stays.
    dlg.resize(dlg.width(), dlg.minimumSizeHint().height());
    return dlg.Run(Login, Password);
}
