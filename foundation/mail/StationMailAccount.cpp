/*
 * Maps the station's mail account to text values under one key of the current user's registry, and
 * back. Reading trims each value and still returns an account when the password fails; writing
 * reports failure only before its first value is stored.
 */
#include "mail/StationMailAccount.h"

#include "settings/RegistryWin.h"
#include "settings/StationSecret.h"

namespace {

QString Read(const QString &Name)
{
    return RegistryWin()->ReadString(HKEY_CURRENT_USER, StationMailKey, Name, QString(), false).trimmed();
}

void Write(const QString &Name, const QString &Value)
{
    RegistryWin()->WriteString(HKEY_CURRENT_USER, StationMailKey, Name, Value);
}

QString SecurityText(TSmtpSecurity Security)
{
    switch (Security) {
    case TSmtpSecurity::None:
        return QStringLiteral("BRAK");
    case TSmtpSecurity::Tls:
        return QStringLiteral("TLS");
    case TSmtpSecurity::StartTls:
        break;
    }
    // Any value without a case of its own also ends here, matching how reading treats unknown
    // text.
    return QStringLiteral("STARTTLS");
}

}   // namespace

TStationMailAccount ReadStationMailAccount(QString *ErrorText)
{
    TStationMailAccount a;
    a.Smtp.Host = Read(QStringLiteral("SMTP_host"));
    // Empty or non-numeric text gives 0, which WriteStationMailAccount stores as empty again.
    a.Smtp.Port = Read(QStringLiteral("SMTP_port")).toInt();
    a.Smtp.User = Read(QStringLiteral("SMTP_user"));
    const QString security = Read(QStringLiteral("SMTP_tls")).toUpper();
    a.Smtp.Security = security == QLatin1String("BRAK") ? TSmtpSecurity::None
        : security == QLatin1String("TLS")              ? TSmtpSecurity::Tls
                                                        : TSmtpSecurity::StartTls;
    a.From = Read(QStringLiteral("Nadawca"));
    QString error;
    // The other fields stay filled when this fails, so IsSet alone does not tell that the account
    // is usable; callers check the error too.
    if (!UnprotectStationSecret(Read(QStringLiteral("SMTP_password")), a.Smtp.Password, error))
        qCWarning(lcMail).noquote() << error;
    if (ErrorText)
        *ErrorText = error;
    return a;
}

bool WriteStationMailAccount(const TStationMailAccount &Account, QString &ErrorText)
{
    QString stored;
    // Protecting comes first, so a failure leaves the stored account whole instead of half
    // replaced.
    if (!ProtectStationSecret(Account.Smtp.Password, stored, ErrorText))
        return false;
    Write(QStringLiteral("SMTP_host"), Account.Smtp.Host);
    Write(QStringLiteral("SMTP_port"), Account.Smtp.Port > 0 ? QString::number(Account.Smtp.Port) : QString());
    Write(QStringLiteral("SMTP_user"), Account.Smtp.User);
    Write(QStringLiteral("SMTP_password"), stored);
    Write(QStringLiteral("SMTP_tls"), SecurityText(Account.Smtp.Security));
    Write(QStringLiteral("Nadawca"), Account.From);
    return true;
}
