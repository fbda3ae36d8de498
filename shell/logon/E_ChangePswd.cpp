#include "logon/E_ChangePswd.h"

#include "base/PasswordRules.h"
#include "services/ScreenApplication.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
constexpr int MaxPasswordChars = 38;
}   // namespace

TEChangePswd::TEChangePswd(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(QStringLiteral("EChangePswd"));
    SetCaption(QStringLiteral("Zmiana hasła"));
    auto edit = [this](const char *name, const QString &label, int top) {
        auto *l = new QLabel(label, this);
        l->setGeometry(12, top, 150, 17);
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(MaxPasswordChars);
        e->setEchoMode(QLineEdit::Password);
        e->setGeometry(12, top + 18, 200, 23);
        l->setBuddy(e);
        return e;
    };
    EOldPswd = edit("EOldPswd", QStringLiteral("Stare hasło"), 8);
    ENewPswd = edit("ENewPswd", QStringLiteral("Nowe hasło"), 56);
    ERepeatedPswd = edit("ERepeatedPswd", QStringLiteral("Powtórzone nowe hasło"), 104);
    BtnShowPswd = new TButton(QStringLiteral("N"), mrNone, this);
    BtnShowPswd->setObjectName(QStringLiteral("BtnShowPswd"));
    BtnShowPswd->setGeometry(218, 26, 23, 23);
    BtnShowPswd->setFocusPolicy(Qt::NoFocus);
    connect(BtnShowPswd, &QPushButton::clicked, this, [this] { ToggleShowPasswords(); });
    MemoRules = new QPlainTextEdit(this);
    MemoRules->setObjectName(QStringLiteral("MemoRules"));
    MemoRules->setReadOnly(true);
    MemoRules->setFocusPolicy(Qt::NoFocus);
    MemoRules->setPlainText(QStringLiteral("Hasło musi składać się z:\n- co najmniej 11 znaków \n- co najmniej 1 "
                                           "litera mała\n- co najmniej 1 litera duża\n- co najmniej 1 cyfra\n- co "
                                           "najmniej 1 znak specjalny"));
    MemoRules->setGeometry(250, 8, 210, 140);
    SetDialogWidth(472);
    SetContentHeight(156);
}

void TEChangePswd::ToggleShowPasswords()
{
    const bool show = BtnShowPswd->text() == QStringLiteral("N");
    BtnShowPswd->setText(show ? QStringLiteral("x") : QStringLiteral("N"));
    for (QLineEdit *e : {EOldPswd, ENewPswd, ERepeatedPswd})
        e->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
}

bool TEChangePswd::CloseQuery()
{
    if (ModalResult() != mrOk)
        return true;
    QString problem;
    if (ENewPswd->text() != ERepeatedPswd->text())
        problem = QStringLiteral("Błednie powtórzone hasło");
    else if (QString messages; !CheckPasswordRules(ENewPswd->text(), messages, MinPasswordLength, -1))
        problem = messages;
    if (problem.isEmpty())
        return true;
    if (IDBScreenApplication *screen = ScreenApplication())
        screen->ShowInfoHelp(problem, QString());
    return false;
}

bool ExecuteChangePassword(QString &Old, QString &New, QString &Repeated)
{
    TEChangePswd dlg;
    if (!dlg.Execute())
        return false;
    Old = dlg.EOldPswd->text();
    New = dlg.ENewPswd->text();
    Repeated = dlg.ERepeatedPswd->text();
    return true;
}
