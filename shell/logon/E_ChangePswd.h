#pragma once
// TEChangePswd: the password change dialog. It closes with OK only when the
// new password is repeated exactly and keeps the password rules (at least 11
// characters, a capital, a small letter, a digit and a special character of
// "!@#$%^&*()_-.?[]<>", nothing else); otherwise the information box says
// what is wrong and the dialog stays open.

#include "dialogs/E_OkCancelDlg.h"

class QLineEdit;
class QPlainTextEdit;

class TEChangePswd : public TEOkCancelDlg {
    Q_OBJECT
public:
    explicit TEChangePswd(QWidget *owner = nullptr);

    // "N" masks the three passwords, "x" shows them; a click switches.
    void ToggleShowPasswords();

    QLineEdit *EOldPswd;
    QLineEdit *ENewPswd;
    QLineEdit *ERepeatedPswd;
    QPlainTextEdit *MemoRules;
    TButton *BtnShowPswd;

protected:
    bool CloseQuery() override;
    void showEvent(QShowEvent *event) override;
};

// The minimum length of a new password.
inline constexpr int MinPasswordLength = 11;

// Runs the dialog: true on OK with the old, the new and the repeated
// password; the texts stay as they were on Cancel.
bool ExecuteChangePassword(QString &Old, QString &New, QString &Repeated);
