#pragma once
// The station's outgoing mail account, kept in the station settings under
// "Software\Tarnik\Mail": "SMTP_host", "SMTP_port" (empty: the security's
// usual port), "SMTP_user", "SMTP_password" (protected, settings/StationSecret.h),
// "SMTP_tls" ("STARTTLS", "TLS" or "BRAK"; anything else reads as
// "STARTTLS") and "Nadawca", the sender's address ("Name <address>" or a
// bare address). Every value is empty until the station sets it; without a
// host the station has no account and nothing is sent.

#include "net/MailSenderServer.h"

inline const QString StationMailKey = QStringLiteral("Software\\Tarnik\\Mail");

struct TStationMailAccount {
    TSmtpAccount Smtp;
    QString From;
    [[nodiscard]] bool IsSet() const { return !Smtp.Host.trimmed().isEmpty(); }
};

// The account of the station. A password that cannot be read leaves the
// password empty and ErrorText (when given) says why; ErrorText is empty otherwise.
TStationMailAccount ReadStationMailAccount(QString *ErrorText = nullptr);
// Stores the account, the password protected. False with ErrorText when
// the password cannot be protected; then nothing is written.
bool WriteStationMailAccount(const TStationMailAccount &Account, QString &ErrorText);
