/*
 * Changes the logged user's mail address after checking his password. The constructor loads the
 * stored address through OwnerMailAddress; on OK CloseQuery checks the password, then the address,
 * then calls the server, and returns false at the first step that fails. PasswordValid is a
 * replaceable function, so the password check can be exchanged without touching CloseQuery.
 */
#include "admin/E_SetOwnerMail.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "user/IUser60.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Null when there is no current user or its object is not a TIUser60; the callers test for it.
TIUser60 *ownerMailUser() { return dynamic_cast<TIUser60 *>(CurrentUser()); }

}   // namespace

TESetOwnerMail::TESetOwnerMail(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(QStringLiteral("ESetOwnerMail"));
    SetCaption(QStringLiteral("Ustaw adres mailowy"));
    QWidget *area = ContentArea();
    auto *form = new QFormLayout(area);
    form->setContentsMargins(12, 8, 12, 8);
    form->addRow(new QLabel(QStringLiteral("Ustaw e-mail dla zalogowanego użytkownika."), area));
    EMail = new QLineEdit(area);
    EMail->setObjectName(QStringLiteral("EMail"));
    EMail->setMaxLength(MaxChars);
    // Room for the longest address and two more average characters: 38 + 2 = 40.
    EMail->setMinimumWidth(EMail->fontMetrics().averageCharWidth() * (MaxChars + 2));
    Epswd = new QLineEdit(area);
    Epswd->setObjectName(QStringLiteral("Epswd"));
    Epswd->setMaxLength(MaxChars);
    Epswd->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Adres mailowy:"), EMail);
    form->addRow(QStringLiteral("Wprowadź hasło"), Epswd);
    // The user is fetched at each check and not captured, so no pointer to him is kept in the
    // dialog; without a user the password counts as wrong.
    PasswordValid = [](const QString &Password) {
        TIUser60 *user = ownerMailUser();
        return user && user->CredentialsValid(user->GetLogin(), Password);
    };
    EMail->setText(OwnerMailAddress());
}

bool TESetOwnerMail::CloseQuery()
{
    // Closing with a result other than OK needs no password and stores nothing.
    if (ModalResult() != mrOk)
        return true;
    if (!PasswordValid || !PasswordValid(Epswd->text())) {
        ScreenError(QStringLiteral("Błędne hasło!"));
        return false;
    }
    // Blanks around the address are dropped first, so an address of blanks alone is refused as
    // empty.
    const QString address = EMail->text().trimmed();
    if (address.isEmpty()) {
        ScreenError(QStringLiteral("Brak adresu mailowego!"));
        return false;
    }
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    try {
        TParams p;
        p.CreateParam(ftString, QStringLiteral("m")).SetValue(Variant(address));
        work->ExecuteWithParams(QStringLiteral("CALL _user_accounts_set_mail(?)"), &p);
    } catch (const Exception &e) {
        ScreenErrorReport(QStringLiteral("Adres mailowy nie został zmieniony."), &e);
        return false;
    }
    ScreenInfo(QStringLiteral("Adres mailowy został zmieniony."));
    return true;
}

QString OwnerMailAddress()
{
    IConnectSupport *work = ConnectSupport();
    TIUser60 *user = ownerMailUser();
    if (!work || !user)
        return QString();
    TParams p;
    p.CreateParam(ftString, QStringLiteral("g")).SetValue(Variant(user->GetPersonGUID()));
    QString address;
    work->GetString(QStringLiteral("select Ad_mail from _user_accounts where osobaGUID = :g"),
                    QStringLiteral("Ad_mail"), address, &p);
    return address;
}

bool ShowOwnerMailDialog()
{
    TESetOwnerMail dialog;
    return dialog.Execute();
}
