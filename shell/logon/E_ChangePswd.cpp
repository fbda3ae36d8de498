/*
 * Builds the password change dialog and decides whether it may close. The constructor lays out
 * three masked edits beside a read-only list of the rules, and one button masks or shows all three
 * together. On OK, CloseQuery compares the new passwords and checks the rules;
 * ExecuteChangePassword copies the texts out after an accepted close.
 */
#include "logon/E_ChangePswd.h"

#include "security/PasswordRules.h"
#include "services/ScreenApplication.h"

#include <QGridLayout>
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
    QWidget *content = ContentArea();
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(12, 8, 12, 8);
    grid->setVerticalSpacing(2);
    // Each field takes two grid rows, the label above its edit: field 1 has its label in row 2 and
    // its edit in row 3.
    auto edit = [content, grid](const char *name, const QString &label, int row) {
        auto *l = new QLabel(label, content);
        auto *e = new QLineEdit(content);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(MaxPasswordChars);
        e->setEchoMode(QLineEdit::Password);
        e->setMinimumWidth(e->fontMetrics().averageCharWidth() * 24);
        l->setBuddy(e);
        grid->addWidget(l, row * 2, 0);
        grid->addWidget(e, row * 2 + 1, 0);
        return e;
    };
    EOldPswd = edit("EOldPswd", QStringLiteral("Stare hasło"), 0);
    ENewPswd = edit("ENewPswd", QStringLiteral("Nowe hasło"), 1);
    ERepeatedPswd = edit("ERepeatedPswd", QStringLiteral("Powtórzone nowe hasło"), 2);
    BtnShowPswd = new TButton(QStringLiteral("N"), mrNone, content);
    BtnShowPswd->setObjectName(QStringLiteral("BtnShowPswd"));
    BtnShowPswd->setToolTip(QStringLiteral("Pokaż lub ukryj hasła"));
    // Without focus of its own the button leaves the cursor in the edit where the user was typing.
    BtnShowPswd->setFocusPolicy(Qt::NoFocus);
    connect(BtnShowPswd, &QPushButton::clicked, this, [this] { ToggleShowPasswords(); });
    grid->addWidget(BtnShowPswd, 1, 1);
    MemoRules = new QPlainTextEdit(content);
    MemoRules->setObjectName(QStringLiteral("MemoRules"));
    MemoRules->setReadOnly(true);
    MemoRules->setFocusPolicy(Qt::NoFocus);
    MemoRules->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemoRules->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // This text is written by hand, apart from the check in CloseQuery: a change of
    // MinPasswordLength or of the allowed characters has to be repeated here.
    MemoRules->setPlainText(
        QStringLiteral("Hasło musi składać się z:\n- co najmniej 11 znaków\n- co najmniej 1 litera mała\n- co najmniej "
                       "1 litera duża\n- co najmniej 1 cyfra\n- co najmniej 1 znak specjalny\n\nDozwolone są tylko "
                       "litery od a do z i od A do Z (bez polskich liter), cyfry i znaki specjalne:\n%1")
            .arg(QStringLiteral("! @ # $ % ^ & * ( ) _ - . ? [ ] < >")));
    // The rules show whole, without scrolling, at any font.
    const QFontMetrics fm = MemoRules->fontMetrics();
    MemoRules->setMinimumWidth(fm.averageCharWidth() * 34);
    // The text has nine lines before wrapping, so twelve leave three for wrapped ones. With a line
    // spacing of 16 and a frame of 1 the height is 192 + 2 + 8 = 202.
    MemoRules->setMinimumHeight(fm.lineSpacing() * 12 + 2 * MemoRules->frameWidth() + 8);
    grid->addWidget(MemoRules, 0, 2, 6, 1);
    grid->setColumnStretch(2, 1);
    // The empty row under the fields takes the spare height, so the labels stay close to their
    // edits.
    grid->setRowStretch(6, 1);
    SetDialogWidth(472);
    SetContentHeight(156);
}

void TEChangePswd::ToggleShowPasswords()
{
    // The button's caption is the only record of the state, so changing the "N" text in one place
    // breaks the toggle.
    const bool show = BtnShowPswd->text() == QStringLiteral("N");
    BtnShowPswd->setText(show ? QStringLiteral("x") : QStringLiteral("N"));
    for (QLineEdit *e : {EOldPswd, ENewPswd, ERepeatedPswd})
        e->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
}

bool TEChangePswd::CloseQuery()
{
    // Only OK is checked; a cancel closes whatever the edits hold.
    if (ModalResult() != mrOk)
        return true;
    QString problem;
    // The repetition is tested first, so one problem is shown at a time. The old password is not
    // checked here.
    if (ENewPswd->text() != ERepeatedPswd->text())
        problem = QStringLiteral("Błędnie powtórzone hasło");
    else if (QString messages; !CheckPasswordRules(ENewPswd->text(), messages, MinPasswordLength, -1))
        problem = messages;
    if (problem.isEmpty())
        return true;
    ScreenInfo(problem);
    return false;
}

void TEChangePswd::showEvent(QShowEvent *event)
{
    TEOkCancelDlg::showEvent(event);
    // Typing goes into the old password from the first key.
    EOldPswd->setFocus();
}

bool ExecuteChangePassword(QString &Old, QString &New, QString &Repeated)
{
    TEChangePswd dlg;
    if (!dlg.Execute())
        return false;
    // The caller's strings are written only after OK, while the dialog and its edits still exist.
    Old = dlg.EOldPswd->text();
    New = dlg.ENewPswd->text();
    Repeated = dlg.ERepeatedPswd->text();
    return true;
}
