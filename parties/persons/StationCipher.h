#pragma once
// Secrets a station keeps in the shared database (the mail passwords of
// user accounts) are enciphered with a key of the station: AES-256-GCM
// (OpenSSL) under a random key made on first use and kept in the station's
// own store file, so the database alone does not give them away. A text
// enciphered by another station cannot be read here.

#include <QByteArray>
#include <QString>

// "v1:" and the hex of nonce, cipher text and tag; empty for an empty text.
QString EncipherForStation(const QString &Plain);
// The text back; empty when it is empty, malformed or of another key.
QString DecipherForStation(const QString &Enciphered);
// The station's key (32 bytes), made and stored on first use. Tests may
// set it (an empty key: read from the store again).
QByteArray StationCipherKey();
void SetStationCipherKey(const QByteArray &Key);
