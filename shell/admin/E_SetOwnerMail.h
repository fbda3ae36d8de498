#pragma once
// TESetOwnerMail: "Ustaw adres mailowy", the logged user's own mail address.
// It opens with the stored address; OK asks the server's authorisation to
// check the typed password ("Błędne hasło!" keeps the dialog open; a wrong
// password counts as a try of the logon), then refuses an empty address
// ("Brak adresu mailowego!") and stores the address through the server,
// which changes only the session's own account.

#include "dialogs/E_OkCancelDlg.h"

#include <functional>

class QLineEdit;

class TESetOwnerMail : public TEOkCancelDlg {
    Q_OBJECT
public:
    explicit TESetOwnerMail(QWidget *owner = nullptr);

    static constexpr int MaxChars = 38;

    QLineEdit *EMail;
    QLineEdit *Epswd;

    // Whether the password is the logged user's (by default the server's
    // authorisation through the logged user object).
    std::function<bool(const QString &Password)> PasswordValid;

protected:
    bool CloseQuery() override;
};

// The stored address of the logged user; empty without one.
QString OwnerMailAddress();
// Runs the dialog; true when it was closed with OK.
bool ShowOwnerMailDialog();
