#pragma once
// Secrets a station keeps, in its settings file (an e-mail account's
// password) or in the shared database (the passwords of persons' outside
// accounts, user_account.haslo), are never stored in the clear: they are
// enciphered with the station's key, 32 random bytes in the owner-only file
// StationSecretKeyFileName() beside the settings file, made on the first
// protection. The stored text is "tarnik2:" and base64 of a random 12-byte
// nonce, the AES-256-GCM cipher text (OpenSSL's libcrypto) and its 16-byte
// tag, so a changed or foreign value is refused rather than read as
// garbage. A copy of the settings file or of the database alone reveals
// nothing; whoever can read the user's key file can read the secrets, as
// the user can. A secret protected on another station cannot be read here.
//
// A key file that group or others may read or write is refused (and never
// overwritten). Neither operation logs the secret.

#include <QString>

QString StationSecretKeyFileName();

// Stored becomes the protected text of Plain (empty for an empty secret).
// False with ErrorText when the key cannot be made or read.
bool ProtectStationSecret(const QString &Plain, QString &Stored, QString &ErrorText);
// Plain becomes the secret of a protected text (empty for an empty text).
// False with ErrorText when the text is not a protected one, was changed,
// or was protected with another key.
bool UnprotectStationSecret(const QString &Stored, QString &Plain, QString &ErrorText);
