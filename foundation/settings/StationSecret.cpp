#include "settings/StationSecret.h"

#include "settings/RegistryWin.h"
#include "settings/SettingsLogging_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace {

constexpr qsizetype KeyBytes = 32;
constexpr qsizetype NonceBytes = 16;
constexpr qsizetype MacBytes = 32;
constexpr char Prefix[] = "tarnik1:";

QByteArray Hmac(const QByteArray &Key, const QByteArray &Data)
{
    return QMessageAuthenticationCode::hash(Data, Key, QCryptographicHash::Sha256);
}

QByteArray RandomBytes(qsizetype Count)
{
    QByteArray bytes(Count, Qt::Uninitialized);
    for (qsizetype i = 0; i < Count; i += 4) {
        const quint32 word = QRandomGenerator::system()->generate();
        for (qsizetype j = 0; j < 4 && i + j < Count; ++j)
            bytes[i + j] = char(word >> (8 * j));
    }
    return bytes;
}

QByteArray KeyStream(const QByteArray &Key, const QByteArray &Nonce, qsizetype Length)
{
    QByteArray stream;
    for (quint32 counter = 0; stream.size() < Length; ++counter) {
        QByteArray block = Nonce;
        block.append(char(counter >> 24)).append(char(counter >> 16)).append(char(counter >> 8)).append(char(counter));
        stream += Hmac(Key, block);
    }
    return stream.left(Length);
}

bool SameBytes(const QByteArray &A, const QByteArray &B)
{
    if (A.size() != B.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < A.size(); ++i)
        diff |= static_cast<unsigned char>(A[i] ^ B[i]);
    return diff == 0;
}

bool OpenToOthers(const QFile &File)
{
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
        QFileDevice::ReadOther | QFileDevice::WriteOther;
    return (File.permissions() & others) != 0;
}

// The station's key; made when missing and Create is on.
bool StationKey(bool Create, QByteArray &Key, QString &ErrorText)
{
    const QString fileName = StationSecretKeyFileName();
    QFile file(fileName);
    if (!file.exists()) {
        if (!Create) {
            ErrorText = QStringLiteral("Brak klucza stanowiska (%1), którym zaszyfrowano hasło.").arg(fileName);
            return false;
        }
        QDir().mkpath(QFileInfo(fileName).absolutePath());
        // Made owner-only from its first byte: the file never exists readable by others.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            ErrorText = QStringLiteral("Nie można utworzyć klucza stanowiska %1: %2").arg(fileName, file.errorString());
            return false;
        }
        Key = RandomBytes(KeyBytes);
        if (file.write(Key) != KeyBytes || !file.flush()) {
            ErrorText = QStringLiteral("Nie można zapisać klucza stanowiska %1: %2").arg(fileName, file.errorString());
            file.close();
            file.remove();
            return false;
        }
        qCInfo(lcSettings) << "Utworzono klucz stanowiska" << fileName;
        return true;
    }
    if (OpenToOthers(file)) {
        ErrorText = QStringLiteral("Klucz stanowiska %1 jest dostępny dla innych użytkowników; "
                                   "prosimy odebrać im prawa do tego pliku.")
                        .arg(fileName);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly) || (Key = file.readAll()).size() != KeyBytes) {
        ErrorText = QStringLiteral("Nie można odczytać klucza stanowiska %1.").arg(fileName);
        return false;
    }
    return true;
}

}   // namespace

QString StationSecretKeyFileName()
{
    return QFileInfo(StationSettingsFileName()).absolutePath() + QStringLiteral("/station.key");
}

bool ProtectStationSecret(const QString &Plain, QString &Stored, QString &ErrorText)
{
    ErrorText.clear();
    Stored.clear();
    if (Plain.isEmpty())
        return true;
    QByteArray key;
    if (!StationKey(true, key, ErrorText))
        return false;
    const QByteArray nonce = RandomBytes(NonceBytes);
    QByteArray data = Plain.toUtf8();
    const QByteArray stream = KeyStream(Hmac(key, "enc"), nonce, data.size());
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char(data[i] ^ stream[i]);
    const QByteArray mac = Hmac(Hmac(key, "mac"), nonce + data);
    Stored = QString::fromLatin1(Prefix + (nonce + data + mac).toBase64());
    return true;
}

bool UnprotectStationSecret(const QString &Stored, QString &Plain, QString &ErrorText)
{
    ErrorText.clear();
    Plain.clear();
    if (Stored.isEmpty())
        return true;
    const QByteArray packed = QByteArray::fromBase64(Stored.mid(qsizetype(sizeof(Prefix)) - 1).toLatin1());
    if (!Stored.startsWith(QLatin1String(Prefix)) || packed.size() < NonceBytes + MacBytes) {
        ErrorText = QStringLiteral("Hasło zapisane w ustawieniach stanowiska nie jest zaszyfrowane; "
                                   "prosimy wpisać je ponownie.");
        return false;
    }
    QByteArray key;
    if (!StationKey(false, key, ErrorText))
        return false;
    const QByteArray nonce = packed.left(NonceBytes);
    QByteArray data = packed.mid(NonceBytes, packed.size() - NonceBytes - MacBytes);
    if (!SameBytes(Hmac(Hmac(key, "mac"), nonce + data), packed.right(MacBytes))) {
        ErrorText = QStringLiteral("Hasła zapisanego w ustawieniach stanowiska nie można odczytać "
                                   "(zmienione albo zaszyfrowane innym kluczem); prosimy wpisać je ponownie.");
        return false;
    }
    const QByteArray stream = KeyStream(Hmac(key, "enc"), nonce, data.size());
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char(data[i] ^ stream[i]);
    Plain = QString::fromUtf8(data);
    return true;
}
