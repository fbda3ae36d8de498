/*
 * Turns a text into a prefix plus the hex of a 12-byte nonce, the cipher text and a 16-byte tag,
 * and takes such a string apart again. Both directions get the key from one cache, filled from the
 * station's store, or with new random bytes when the store holds no key of the right length. They
 * must agree on that byte order, as the string carries no lengths. An OpenSSL failure or a
 * malformed input gives an empty string, the same result as an empty text.
 */
#include "persons/StationCipher.h"

#include "persons/PersonsLogging_p.h"

#include "settings/KeltReg.h"

#include <QRandomGenerator>
#include <openssl/evp.h>

#include <memory>

namespace {

constexpr int KeySize = 32, NonceSize = 12, TagSize = 16;
// Deciphering refuses a text without this prefix, so changing it makes the texts already stored
// unreadable.
const QString Prefix = QStringLiteral("v1:");
const QString StorePath = QStringLiteral("HR");
const QString StoreKey = QStringLiteral("UserAccountKey");

QByteArray &cachedKey()
{
    static QByteArray key;
    return key;
}

using TCipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

}   // namespace

// A key of any length is taken here, but one that is not 32 bytes counts as no key on the next
// StationCipherKey call.
void SetStationCipherKey(const QByteArray &Key) { cachedKey() = Key; }

QByteArray StationCipherKey()
{
    QByteArray &key = cachedKey();
    if (key.size() == KeySize)
        return key;
    TKeltReg store(StorePath);
    // A missing entry gives an empty array, which fails the length check below and leads to a new
    // key.
    key = QByteArray::fromHex(store.ReadString(StoreKey, QString()).toLatin1());
    if (key.size() != KeySize) {
        key.resize(KeySize);
        // The generator fills whole 32-bit words, here 8 of them, so the size must stay a multiple
        // of four.
        QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(key.data()),
                                             reinterpret_cast<quint32 *>(key.data() + KeySize));
        store.WriteString(StoreKey, QString::fromLatin1(key.toHex()));
    }
    return key;
}

QString EncipherForStation(const QString &Plain)
{
    if (Plain.isEmpty())
        return {};
    const QByteArray key = StationCipherKey();
    const QByteArray plain = Plain.toUtf8();
    QByteArray nonce(NonceSize, Qt::Uninitialized);
    // GCM must not meet the same nonce twice under one key, so each call draws its own.
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(nonce.data()),
                                         reinterpret_cast<quint32 *>(nonce.data() + NonceSize));
    TCipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    QByteArray out(plain.size() + 16, Qt::Uninitialized);
    QByteArray tag(TagSize, Qt::Uninitialized);
    int len = 0, total = 0;
    const auto *k = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *iv = reinterpret_cast<const unsigned char *>(nonce.constData());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k, iv) != 1 ||
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &len,
                          reinterpret_cast<const unsigned char *>(plain.constData()), int(plain.size())) != 1)
        return {};
    total = len;
    // The tag can be fetched only after the final step.
    if (EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(out.data()) + total, &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TagSize, tag.data()) != 1)
        return {};
    total += len;
    out.truncate(total);
    // A text of 5 UTF-8 bytes gives 3 + 2 * (12 + 5 + 16) = 69 characters.
    return Prefix + QString::fromLatin1((nonce + out + tag).toHex());
}

QString DecipherForStation(const QString &Enciphered)
{
    if (!Enciphered.startsWith(Prefix))
        return {};
    const QByteArray all = QByteArray::fromHex(Enciphered.mid(Prefix.size()).toLatin1());
    // At least 28 bytes are needed for the cuts below; exactly 28 leave an empty body.
    if (all.size() < NonceSize + TagSize)
        return {};
    const QByteArray key = StationCipherKey();
    const QByteArray nonce = all.left(NonceSize);
    const QByteArray body = all.mid(NonceSize, all.size() - NonceSize - TagSize);
    QByteArray tag = all.right(TagSize);
    TCipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    QByteArray out(body.size() + 16, Qt::Uninitialized);
    int len = 0, total = 0;
    const auto *k = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *iv = reinterpret_cast<const unsigned char *>(nonce.constData());
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k, iv) != 1 ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &len,
                          reinterpret_cast<const unsigned char *>(body.constData()), int(body.size())) != 1)
        return {};
    total = len;
    // The tag must be set before the final step, which compares it. Until that succeeds the bytes
    // in the buffer are unverified, so a mismatch returns none of them.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(out.data()) + total, &len) != 1) {
        qCInfo(lcPersons) << "Hasło konta nie daje się odczytać kluczem tej stacji";
        return {};
    }
    total += len;
    out.truncate(total);
    return QString::fromUtf8(out);
}
