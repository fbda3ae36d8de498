/*
 * Enciphers a secret into a printable text and opens such a text again. Both directions take the
 * key from StationKey, but only ProtectStationSecret lets it make one; UnprotectStationSecret
 * fails when the key file is gone. Encipher and Decipher share one layout, cipher text followed by
 * tag, and the public functions put the nonce in front of it and encode the whole. Each output is
 * cleared at the start and filled at the end, so a failed call leaves an empty result and a
 * message in ErrorText.
 */
#include "settings/StationSecret.h"

#include "settings/RegistryWin.h"
#include "settings/SettingsLogging_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <openssl/evp.h>

#include <memory>

namespace {

constexpr qsizetype KeyBytes = 32;
constexpr qsizetype NonceBytes = 12;
constexpr qsizetype TagBytes = 16;
// An array rather than a pointer, so that sizeof gives its length plus the closing zero.
constexpr char Prefix[] = "tarnik2:";

using TCipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Each 32-bit word from the operating system's generator fills four bytes; the inner bound cuts
// the last word when Count is not a multiple of four.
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

const unsigned char *Bytes(const QByteArray &Data) { return reinterpret_cast<const unsigned char *>(Data.constData()); }
unsigned char *Bytes(QByteArray &Data) { return reinterpret_cast<unsigned char *>(Data.data()); }

// The cipher text and tag of Plain; false when libcrypto fails.
bool Encipher(const QByteArray &Key, const QByteArray &Nonce, const QByteArray &Plain, QByteArray &Sealed)
{
    TCipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // GCM keeps the length of the text, so the extra room is for the tag: 5 bytes of plain text
    // give 21 bytes.
    QByteArray out(Plain.size() + TagBytes, Qt::Uninitialized);
    int len = 0, tail = 0;
    // The nonce length is not set because 12 bytes is the GCM default; another NonceBytes would
    // need an extra control call. The tag can be fetched only after the final step.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, Bytes(Key), Bytes(Nonce)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), Bytes(out), &len, Bytes(Plain), int(Plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), Bytes(out) + len, &tail) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, int(TagBytes), Bytes(out) + len + tail) != 1)
        return false;
    out.truncate(len + tail + TagBytes);
    Sealed = out;
    return true;
}

// The plain text of a cipher text and tag; false when the tag does not
// hold (changed, or another key).
bool Decipher(const QByteArray &Key, const QByteArray &Nonce, const QByteArray &Sealed, QByteArray &Plain)
{
    // Sealed must hold at least the tag; the length test in UnprotectStationSecret ensures it.
    QByteArray body = Sealed.left(Sealed.size() - TagBytes);
    QByteArray tag = Sealed.right(TagBytes);
    TCipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    QByteArray out(body.size() + TagBytes, Qt::Uninitialized);
    int len = 0, tail = 0;
    // The final step compares the tag, so the tag has to be set before it. Plain is assigned only
    // after that succeeds, so unverified text does not leave the function.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, Bytes(Key), Bytes(Nonce)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), Bytes(out), &len, Bytes(body), int(body.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(TagBytes), tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), Bytes(out) + len, &tail) != 1)
        return false;
    out.truncate(len + tail);
    Plain = out;
    return true;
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
        // A new key could not open a text made with the lost one, so reading reports the missing
        // file instead of making another.
        if (!Create) {
            ErrorText = QStringLiteral("Brak klucza stanowiska (%1), którym zaszyfrowano hasło.").arg(fileName);
            return false;
        }
        QDir().mkpath(QFileInfo(fileName).absolutePath());
        // Made owner-only from its first byte: the file never exists readable by others.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            // Also reached when another program made the file after the exists() test, because
            // NewOnly refuses an existing file; a later call can read that key.
            ErrorText = QStringLiteral("Nie można utworzyć klucza stanowiska %1: %2").arg(fileName, file.errorString());
            return false;
        }
        Key = RandomBytes(KeyBytes);
        // flush() brings out write errors that Qt's buffer would otherwise hide until the file
        // closes.
        if (file.write(Key) != KeyBytes || !file.flush()) {
            ErrorText = QStringLiteral("Nie można zapisać klucza stanowiska %1: %2").arg(fileName, file.errorString());
            file.close();
            // A partial key left behind would fail the length test on each later call and keep a
            // new one from being made.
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
    // An empty secret needs no key, so no key file is made for it.
    if (Plain.isEmpty())
        return true;
    QByteArray key;
    if (!StationKey(true, key, ErrorText))
        return false;
    // A fresh nonce for each call is essential: GCM loses its protection when a nonce is used
    // twice with one key. The same secret therefore gives a different text each time.
    const QByteArray nonce = RandomBytes(NonceBytes);
    QByteArray sealed;
    if (!Encipher(key, nonce, Plain.toUtf8(), sealed)) {
        ErrorText = QStringLiteral("Nie można zaszyfrować hasła kluczem stanowiska.");
        return false;
    }
    // A 5-byte secret packs to 12 + 5 + 16 = 33 bytes, 44 base64 characters and 52 with the
    // prefix.
    Stored = QString::fromLatin1(Prefix + (nonce + sealed).toBase64());
    return true;
}

bool UnprotectStationSecret(const QString &Stored, QString &Plain, QString &ErrorText)
{
    ErrorText.clear();
    Plain.clear();
    if (Stored.isEmpty())
        return true;
    // sizeof(Prefix) is 9, so 8 characters are skipped. The decoded bytes are used only once the
    // next test has confirmed the prefix.
    const QByteArray packed = QByteArray::fromBase64(Stored.mid(qsizetype(sizeof(Prefix)) - 1).toLatin1());
    if (!Stored.startsWith(QLatin1String(Prefix)) || packed.size() < NonceBytes + TagBytes) {
        ErrorText = QStringLiteral("Hasło zapisane przez stanowisko nie jest zaszyfrowane; "
                                   "prosimy wpisać je ponownie.");
        return false;
    }
    QByteArray key;
    if (!StationKey(false, key, ErrorText))
        return false;
    QByteArray plain;
    if (!Decipher(key, packed.left(NonceBytes), packed.mid(NonceBytes), plain)) {
        ErrorText = QStringLiteral("Hasła zapisanego przez stanowisko nie można odczytać "
                                   "(zmienione albo zaszyfrowane innym kluczem); prosimy wpisać je ponownie.");
        return false;
    }
    Plain = QString::fromUtf8(plain);
    return true;
}
