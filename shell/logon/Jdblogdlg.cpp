#include "logon/Jdblogdlg.h"

#include "base/ApplicationSupport.h"
#include "services/ShellServices.h"
#include "ui/AlignLayout.h"
#include "ui/Button.h"
#include "ui/Panel.h"
#include "user/IUser60.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr int MaxChars = 31;
}   // namespace

TELoginDialog::TELoginDialog(QWidget *owner) : TFormIntf(owner)
{
    setObjectName(QStringLiteral("ELoginDialog"));
    SetCaption(QStringLiteral("Logowanie..."));
    SetPosition(poScreenCenter);
    SetStayOnTop(true);
    resize(340, 230);

    PanelTop = new TPanel(this);
    PanelTop->resize(340, 70);
    PanelTop->SetAlign(alTop);
    ImageLogo = new QLabel(PanelTop);
    ImageLogo->setGeometry(8, 8, 32, 32);
    ImageLogo->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    LDBName = new QLabel(PanelTop);
    LDBName->setObjectName(QStringLiteral("LDBName"));
    LDBName->setGeometry(48, 8, 284, 18);
    LOpis = new QLabel(PanelTop);
    LOpis->setObjectName(QStringLiteral("LOpis"));
    LOpis->setWordWrap(true);
    LOpis->setGeometry(48, 28, 284, 36);

    auto *bottom = new TPanel(this);
    bottom->resize(340, 41);
    bottom->SetAlign(alBottom);
    OKButton = new TButton(QStringLiteral("&OK"), mrOk, bottom);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    OKButton->setGeometry(160, 8, 80, 25);
    CancelButton = new TButton(QStringLiteral("Cancel"), mrCancel, bottom);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->SetCancel(true);
    CancelButton->setGeometry(248, 8, 80, 25);

    auto *middle = new TPanel(this);
    middle->SetAlign(alClient);
    LUserName = new QLabel(QStringLiteral("&Użytkownik:"), middle);
    LUserName->setGeometry(16, 14, 90, 20);
    UserName = new QLineEdit(middle);
    UserName->setObjectName(QStringLiteral("UserName"));
    UserName->setMaxLength(MaxChars);
    UserName->setGeometry(110, 12, 200, 23);
    LPswd = new QLabel(QStringLiteral("&Hasło:"), middle);
    LPswd->setGeometry(16, 48, 90, 20);
    Password = new QLineEdit(middle);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setMaxLength(MaxChars);
    Password->setEchoMode(QLineEdit::Password);
    Password->setGeometry(110, 46, 200, 23);
    LUserName->setBuddy(UserName);
    LPswd->setBuddy(Password);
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
    const int top = dlg.PanelTop->height();
    dlg.PanelTop->hide();
    dlg.resize(dlg.width(), dlg.height() - top);
    return dlg.Run(Login, Password);
}
