#pragma once
// Message digests over bytes and texts: MD2, MD4, MD5, SHA-1 and RIPEMD-160.
// The logon hashes the password text with MD5 through StringDigestHex.
//
// The base collects the data in whole blocks and hands them to the algorithm;
// MD4, MD5 and SHA-1 run on Qt's own implementations, MD2 and RIPEMD-160
// (which Qt lacks) are written here.

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TMessageDigest {
public:
    virtual ~TMessageDigest() = default;
    TMessageDigest(const TMessageDigest &) = delete;
    TMessageDigest &operator=(const TMessageDigest &) = delete;

    int BlockSize() const { return m_blockSize; }
    int DigestSize() const { return m_digestSize; }
    bool Complete() const { return m_complete; }

    // Adds Length bytes from Data. Raises "Message digest already complete."
    // after Finish; Data must be given unless Length is 0.
    void Update(const void *data, qsizetype length);
    void Update(const QByteArray &data) { Update(data.constData(), data.size()); }
    // The Windows-1250 bytes of the text, without a terminator.
    void UpdateText(const QString &s);

    // Pads and completes the digest; a second call raises.
    virtual void Finish();
    // Starts over: clears the buffers and counters, Complete becomes false.
    virtual void Initialize();
    virtual QString GetAlgorithmName() const = 0;

    // The digest bytes and their lower-case hexadecimal text; both raise
    // "Message digest not complete." before Finish.
    QByteArray Digest() const;
    QString DigestHex() const;

protected:
    // CreateInternal: both sizes must be positive.
    TMessageDigest(int blockSize, int digestSize);

    // Transforms Count whole blocks and adds Count to the block count.
    virtual void TransformBlocks(const uint8_t *blocks, int64_t count) = 0;

    [[noreturn]] void RaiseNotGiven(const char *className) const;
    void CheckNotComplete() const;

    int m_blockSize = 0;
    int m_digestSize = 0;
    std::vector<uint8_t> m_block;   // the bytes waiting for a whole block
    std::vector<uint8_t> m_digest;
    int m_waiting = 0;
    int64_t m_blockCount = 0;
    bool m_complete = false;
};

// The MD4 family: 64-byte blocks, chaining values, padded with 0x80, zeros
// and the message length in bits as a 64-bit count.
class TMD4Family : public TMessageDigest {
public:
    bool BigEndian() const { return m_bigEndian; }
    void Initialize() override;
    void Finish() override;

protected:
    TMD4Family(int digestSize, std::vector<uint32_t> initialChainingValues, bool bigEndian);

    std::vector<uint32_t> m_initialChainingValues;
    std::vector<uint32_t> m_chainingValues;
    bool m_bigEndian = false;
};

class TMD2 : public TMessageDigest {
public:
    TMD2();
    void Initialize() override;
    void Finish() override;
    QString GetAlgorithmName() const override { return QStringLiteral("MD2"); }

protected:
    void TransformBlocks(const uint8_t *blocks, int64_t count) override;

private:
    void TransformBlock(const uint8_t *block);

    std::array<uint8_t, 16> m_checksum{};
    std::array<uint8_t, 48> m_state{};
};

// MD4, MD5 and SHA-1 hand their blocks to QCryptographicHash, which also pads.
class TQtMD4FamilyDigest : public TMD4Family {
public:
    void Initialize() override;
    void Finish() override;

protected:
    TQtMD4FamilyDigest(int digestSize, std::vector<uint32_t> initialChainingValues, bool bigEndian,
                       QCryptographicHash::Algorithm algorithm, const char *className);
    void TransformBlocks(const uint8_t *blocks, int64_t count) override;

private:
    QCryptographicHash m_hash;
    const char *m_className;
};

class TMD4 : public TQtMD4FamilyDigest {
public:
    TMD4();
    QString GetAlgorithmName() const override { return QStringLiteral("MD4"); }
};

class TMD5 : public TQtMD4FamilyDigest {
public:
    TMD5();
    QString GetAlgorithmName() const override { return QStringLiteral("MD5"); }
};

class TSHA1 : public TQtMD4FamilyDigest {
public:
    TSHA1();
    QString GetAlgorithmName() const override { return QStringLiteral("SHA-1"); }
};

class TRIPEMD160 : public TMD4Family {
public:
    TRIPEMD160();
    QString GetAlgorithmName() const override { return QStringLiteral("RIPEMD-160"); }

protected:
    void TransformBlocks(const uint8_t *blocks, int64_t count) override;
};

// 0 MD2, 1 MD4, 2 MD5, 3 SHA-1, 4 RIPEMD-160; nullptr for any other number.
std::unique_ptr<TMessageDigest> CreateMessageDigest(int algorithm);

// The lower-case hexadecimal digest of the Windows-1250 bytes of S.
// An unknown algorithm number raises EConvertError.
QString StringDigestHex(int algorithm, const QString &s);
// The same digest after feeding the text 21 times before finishing.
QString StringDigestHex21(int algorithm, const QString &s);
