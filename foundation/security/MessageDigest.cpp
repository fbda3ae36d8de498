/*
 * Computes message digests over data that may arrive in pieces. Update gathers a partial block in
 * m_block and hands whole blocks to the algorithm's TransformBlocks, which advances its state and
 * m_blockCount. Finish treats the remaining bytes, fills m_digest and closes the object:
 * afterwards Update raises, and before it Digest does. Initialize opens it for another message.
 * MD4, MD5 and SHA-1 leave the arithmetic to QCryptographicHash, while MD2 and RIPEMD-160 are
 * worked out here. The free routines at the end choose an algorithm by number and take a text to
 * its hex digest.
 */
#include "security/MessageDigest.h"

#include "core/Cp1250.h"
#include "core/Exceptions.h"

#include <algorithm>

#include <cstring>

namespace {

const QString kAlreadyComplete = QStringLiteral("Message digest already complete.");
const QString kNotComplete = QStringLiteral("Message digest not complete.");

// n must lie in 1..31, since n = 0 would shift by the full 32 bits, which is undefined. The
// callers pass 10 or table entries from 5 to 15.
inline uint32_t Rol(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

inline uint32_t ReadLE32(const uint8_t *p)
{
    // Built byte by byte, so neither the machine's byte order nor the alignment of p matters: 01
    // 02 00 00 gives 0x0201.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// The permutation of 0..255 made from the digits of pi (RFC 1319).
constexpr uint8_t kMD2Subst[256] = {
    41,  46,  67,  201, 162, 216, 124, 1,   61,  54,  84,  161, 236, 240, 6,   19,  98,  167, 5,   243, 192, 199,
    115, 140, 152, 147, 43,  217, 188, 76,  130, 202, 30,  155, 87,  60,  253, 212, 224, 22,  103, 66,  111, 24,
    138, 23,  229, 18,  190, 78,  196, 214, 218, 158, 222, 73,  160, 251, 245, 142, 187, 47,  238, 122, 169, 104,
    121, 145, 21,  178, 7,   63,  148, 194, 16,  137, 11,  34,  95,  33,  128, 127, 93,  154, 90,  144, 50,  39,
    53,  62,  204, 231, 191, 247, 151, 3,   255, 25,  48,  179, 72,  165, 181, 209, 215, 94,  146, 42,  172, 86,
    170, 198, 79,  184, 56,  210, 150, 164, 125, 182, 118, 252, 107, 226, 156, 116, 4,   241, 69,  157, 112, 89,
    100, 113, 135, 32,  134, 91,  207, 101, 230, 45,  168, 2,   27,  96,  37,  173, 174, 176, 185, 246, 28,  70,
    97,  105, 52,  64,  126, 15,  85,  71,  163, 35,  221, 81,  175, 58,  195, 92,  249, 206, 186, 197, 234, 38,
    44,  83,  13,  110, 133, 40,  132, 9,   211, 223, 205, 244, 65,  129, 77,  82,  106, 220, 55,  200, 108, 193,
    171, 250, 36,  225, 123, 8,   12,  189, 177, 74,  120, 136, 149, 139, 227, 99,  232, 109, 233, 203, 213, 254,
    59,  0,   29,  57,  242, 239, 183, 14,  102, 88,  208, 228, 166, 119, 114, 248, 235, 117, 75,  10,  49,  68,
    80,  180, 143, 237, 31,  26,  219, 153, 141, 51,  159, 17,  131, 20,
};

const std::vector<uint32_t> kMD4Initial = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};
// Also the starting words of TRIPEMD160. These vectors are filled during static initialisation, so
// no static object of another source file may construct a digest that relies on them.
const std::vector<uint32_t> kSHA1Initial = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};

}   // namespace

// ---------------------------------------------------------------- TMessageDigest

TMessageDigest::TMessageDigest(int blockSize, int digestSize)
{
    // The sizes become buffer lengths through size_t, where a negative one would turn huge, and
    // Update divides by the block size.
    if (blockSize <= 0)
        throw EAssertionFailed(QStringLiteral("TMessageDigest.CreateInternal: BlockSize <= 0."));
    if (digestSize <= 0)
        throw EAssertionFailed(QStringLiteral("TMessageDigest.CreateInternal: DigestSize <= 0."));
    m_blockSize = blockSize;
    m_digestSize = digestSize;
    // The derived constructor runs Initialize once its own state exists.
    TMessageDigest::Initialize();
}

// Works in any state, a completed one included. Overrides call it first and then reset their own
// state.
void TMessageDigest::Initialize()
{
    m_block.assign(size_t(m_blockSize), 0);
    m_digest.assign(size_t(m_digestSize), 0);
    m_waiting = 0;
    m_blockCount = 0;
    m_complete = false;
}

void TMessageDigest::RaiseNotGiven(const char *className) const
{
    throw EAssertionFailed(QStringLiteral("%1.TransformBlocks: Addr(Blocks) = nil.").arg(QLatin1String(className)));
}

void TMessageDigest::CheckNotComplete() const
{
    if (m_complete)
        throw Exception(kAlreadyComplete);
}

void TMessageDigest::Update(const void *data, qsizetype length)
{
    CheckNotComplete();
    // An empty piece is accepted even with a null pointer, but not after Finish, because the
    // completeness check comes first.
    if (length <= 0)
        return;
    if (!data)
        throw EAssertionFailed(QStringLiteral("Transform: M not assigned."));
    auto p = static_cast<const uint8_t *>(data);
    // With 64-byte blocks, 60 bytes waiting and 100 new ones, 4 bytes fill the buffered block, 64
    // of the remaining 96 are transformed straight from the caller's data, and 32 are left
    // waiting.
    if (m_waiting > 0) {
        const qsizetype take = std::min<qsizetype>(length, m_blockSize - m_waiting);
        std::memcpy(m_block.data() + m_waiting, p, size_t(take));
        m_waiting += int(take);
        p += take;
        length -= take;
        if (m_waiting < m_blockSize)
            return;
        TransformBlocks(m_block.data(), 1);
        m_waiting = 0;
    }
    const int64_t whole = length / m_blockSize;
    if (whole > 0) {
        TransformBlocks(p, whole);
        p += whole * m_blockSize;
        length -= whole * m_blockSize;
    }
    if (length > 0) {
        // Nothing is waiting at this point, so the rest starts at the front of the buffer. It is
        // shorter than a block, which keeps m_waiting below m_blockSize between calls; the padding
        // in the Finish methods relies on that.
        std::memcpy(m_block.data(), p, size_t(length));
        m_waiting = int(length);
    }
}

// The digest is that of the Cp1250 bytes: "ą" counts as one byte, where UTF-8 would give two and
// another digest.
void TMessageDigest::UpdateText(const QString &s) { Update(Cp1250Encode(s)); }

void TMessageDigest::Finish()
{
    CheckNotComplete();
    // Only closes the object. Overrides call this last, since their own calls of Update would
    // raise once the flag is set.
    m_complete = true;
}

QByteArray TMessageDigest::Digest() const
{
    if (!m_complete)
        throw Exception(kNotComplete);
    return QByteArray(reinterpret_cast<const char *>(m_digest.data()), qsizetype(m_digest.size()));
}

// Two lower-case digits for each byte, so 32 characters for a 16-byte digest. Raises through
// Digest when Finish has not run.
QString TMessageDigest::DigestHex() const { return QString::fromLatin1(Digest().toHex()); }

// ---------------------------------------------------------------- TMD4Family

TMD4Family::TMD4Family(int digestSize, std::vector<uint32_t> initialChainingValues, bool bigEndian)
    : TMessageDigest(64, digestSize),
      m_bigEndian(bigEndian)
{
    if (initialChainingValues.empty())
        throw EAssertionFailed(QStringLiteral("TMD4Family.InitializeChainingValues: InitialChainingValues = nil."));
    m_initialChainingValues = std::move(initialChainingValues);
    // Set directly, because the base constructor runs only its own Initialize.
    m_chainingValues = m_initialChainingValues;
}

void TMD4Family::Initialize()
{
    TMessageDigest::Initialize();
    m_chainingValues = m_initialChainingValues;
}

void TMD4Family::Finish()
{
    CheckNotComplete();
    // Taken before the padding, which would itself change both counts. For 3 bytes this is 24
    // bits; 53 bytes of padding and 8 of length then fill one block of 64.
    const uint64_t bits = (uint64_t(m_blockCount) * uint64_t(m_blockSize) + uint64_t(m_waiting)) * 8u;
    // The bytes after 0x80 are zero. The longest padding is 64 bytes, with 56 waiting: the length
    // no longer fits there, so 56 + 64 + 8 makes two blocks.
    uint8_t pad[128] = {0x80};
    // 0x80, zeros up to 56 bytes in the last block, then the 8-byte length.
    const int padLength = (m_waiting < 56 ? 56 : 120) - m_waiting;
    uint8_t length[8];
    for (int i = 0; i < 8; ++i) {
        const int shift = m_bigEndian ? 8 * (7 - i) : 8 * i;
        length[i] = uint8_t(bits >> shift);
    }
    Update(pad, padLength);
    // Completes the last block exactly, so the chaining values are final and nothing is left
    // waiting.
    Update(length, 8);
    // Writes the words in the family's byte order: 0x67452301 becomes 01 23 45 67 in little endian
    // and 67 45 23 01 in big endian. The chaining values must hold at least m_digestSize / 4
    // words.
    for (int i = 0; i < m_digestSize; ++i) {
        const uint32_t w = m_chainingValues[size_t(i / 4)];
        const int shift = m_bigEndian ? 8 * (3 - i % 4) : 8 * (i % 4);
        m_digest[size_t(i)] = uint8_t(w >> shift);
    }
    TMessageDigest::Finish();
}

// ---------------------------------------------------------------- TMD2

TMD2::TMD2() : TMessageDigest(16, 16) { Initialize(); }

void TMD2::Initialize()
{
    TMessageDigest::Initialize();
    m_checksum.fill(0);
    m_state.fill(0);
}

void TMD2::TransformBlock(const uint8_t *block)
{
    // The state has three parts of 16 bytes: the running digest, the block, and the exclusive or
    // of the two.
    for (int j = 0; j < 16; ++j) {
        m_state[size_t(16 + j)] = block[j];
        m_state[size_t(32 + j)] = uint8_t(block[j] ^ m_state[size_t(j)]);
    }
    unsigned t = 0;
    // Each byte depends on the one before it through t, which also carries over into the next
    // pass, so the order is fixed. The mask keeps t a valid table index: 250 + 10 gives 4.
    for (unsigned round = 0; round < 18; ++round) {
        for (auto &x : m_state) {
            x = uint8_t(x ^ kMD2Subst[t]);
            t = x;
        }
        t = (t + round) & 0xFF;
    }
    // Starts from the last checksum byte left by the previous block, then follows the byte just
    // written. This chaining makes the checksum depend on the order of the blocks.
    uint8_t l = m_checksum[15];
    for (int j = 0; j < 16; ++j) {
        m_checksum[size_t(j)] = uint8_t(m_checksum[size_t(j)] ^ kMD2Subst[block[j] ^ l]);
        l = m_checksum[size_t(j)];
    }
}

void TMD2::TransformBlocks(const uint8_t *blocks, int64_t count)
{
    if (!blocks)
        RaiseNotGiven("TMD2");
    for (int64_t i = 0; i < count; ++i)
        TransformBlock(blocks + i * 16);
    m_blockCount += count;
}

void TMD2::Finish()
{
    CheckNotComplete();
    // Pad bytes of the missing count (a whole block when none is missing),
    // then the checksum as the last block.
    const int missing = 16 - m_waiting;
    // With 13 bytes waiting, three bytes of value 3 are added; with none waiting, sixteen of value
    // 16.
    uint8_t pad[16];
    std::memset(pad, missing, sizeof pad);
    Update(pad, missing);
    // Update passes these bytes straight to TransformBlock, which rewrites m_checksum, so a copy
    // is handed over.
    const std::array<uint8_t, 16> checksum = m_checksum;
    Update(checksum.data(), 16);
    // The first part of the state is the digest; the other two are working space.
    std::memcpy(m_digest.data(), m_state.data(), 16);
    TMessageDigest::Finish();
}

// ---------------------------------------------------------------- Qt-backed

TQtMD4FamilyDigest::TQtMD4FamilyDigest(int digestSize, std::vector<uint32_t> initialChainingValues, bool bigEndian,
                                       QCryptographicHash::Algorithm algorithm, const char *className)
    : TMD4Family(digestSize, std::move(initialChainingValues), bigEndian),
      m_hash(algorithm),
      m_className(className)
{}

void TQtMD4FamilyDigest::Initialize()
{
    TMD4Family::Initialize();
    m_hash.reset();
}

void TQtMD4FamilyDigest::TransformBlocks(const uint8_t *blocks, int64_t count)
{
    if (!blocks)
        RaiseNotGiven(m_className);
    // Only whole blocks reach Qt here; a partial one stays in m_block until Finish.
    m_hash.addData(QByteArrayView(reinterpret_cast<const char *>(blocks), count * m_blockSize));
    m_blockCount += count;
}

void TQtMD4FamilyDigest::Finish()
{
    CheckNotComplete();
    // Qt adds the padding and the length itself, so only the waiting bytes are passed and
    // TMD4Family::Finish is not called. The chaining values play no part on this path.
    m_hash.addData(QByteArrayView(reinterpret_cast<const char *>(m_block.data()), m_waiting));
    const QByteArray result = m_hash.result();
    // The Qt result must be at least m_digestSize long, so the size and the algorithm given to the
    // constructor have to agree.
    std::memcpy(m_digest.data(), result.constData(), size_t(m_digestSize));
    TMessageDigest::Finish();
}

TMD4::TMD4() : TQtMD4FamilyDigest(16, kMD4Initial, false, QCryptographicHash::Md4, "TMD4") {}
TMD5::TMD5() : TQtMD4FamilyDigest(16, kMD4Initial, false, QCryptographicHash::Md5, "TMD5") {}
TSHA1::TSHA1() : TQtMD4FamilyDigest(20, kSHA1Initial, true, QCryptographicHash::Sha1, "TSHA1") {}

// ---------------------------------------------------------------- TRIPEMD160

TRIPEMD160::TRIPEMD160() : TMD4Family(20, kSHA1Initial, false) {}

namespace {

// Word order, rotations and constants of the left and the right line.
constexpr uint8_t kRL[80] = {0,  1, 2,  3, 4,  5,  6, 7,  8, 9,  10, 11, 12, 13, 14, 15, 7,  4,  13, 1,
                             10, 6, 15, 3, 12, 0,  9, 5,  2, 14, 11, 8,  3,  10, 14, 4,  9,  15, 8,  1,
                             2,  7, 0,  6, 13, 11, 5, 12, 1, 9,  11, 10, 0,  8,  12, 4,  13, 3,  7,  15,
                             14, 5, 6,  2, 4,  0,  5, 9,  7, 12, 2,  10, 14, 1,  3,  8,  11, 6,  15, 13};
// Step j takes entry j, sixteen steps to a round. The entries index the 16 words of a block and
// must stay within 0..15.
constexpr uint8_t kRR[80] = {5,  14, 7,  0,  9,  2,  11, 4,  13, 6, 15, 8, 1,  10, 3,  12, 6, 11, 3, 7,
                             0,  13, 5,  10, 14, 15, 8,  12, 4,  9, 1,  2, 15, 5,  1,  3,  7, 14, 6, 9,
                             11, 8,  12, 2,  10, 0,  4,  13, 8,  6, 4,  1, 3,  11, 15, 0,  5, 12, 2, 13,
                             9,  7,  10, 14, 12, 15, 10, 4,  1,  5, 8,  7, 6,  2,  13, 14, 0, 3,  9, 11};
constexpr uint8_t kSL[80] = {11, 14, 15, 12, 5, 8,  7,  9,  11, 13, 14, 15, 6,  7,  9,  8,  7,  6,  8,  13,
                             11, 9,  7,  15, 7, 12, 15, 9,  11, 7,  13, 12, 11, 13, 6,  7,  14, 9,  13, 15,
                             14, 8,  13, 6,  5, 12, 7,  5,  11, 12, 14, 15, 14, 15, 9,  8,  9,  14, 5,  6,
                             8,  6,  5,  12, 9, 15, 5,  11, 6,  8,  13, 12, 5,  12, 13, 14, 11, 8,  5,  6};
constexpr uint8_t kSR[80] = {8,  9,  9,  11, 13, 15, 15, 5, 7,  7,  8,  11, 14, 14, 12, 6,  9,  13, 15, 7,
                             12, 8,  9,  11, 7,  7,  12, 7, 6,  15, 13, 11, 9,  7,  15, 11, 8,  6,  6,  14,
                             12, 13, 5,  14, 13, 13, 7,  5, 15, 5,  8,  11, 14, 14, 6,  14, 6,  9,  12, 9,
                             12, 5,  15, 8,  8,  5,  12, 9, 12, 5,  14, 6,  8,  13, 6,  5,  15, 13, 11, 11};
constexpr uint32_t kKL[5] = {0x00000000u, 0x5A827999u, 0x6ED9EBA1u, 0x8F1BBCDCu, 0xA953FD4Eu};
constexpr uint32_t kKR[5] = {0x50A28BE6u, 0x5C4DD124u, 0x6D703EF3u, 0x7A6D76E9u, 0x00000000u};

inline uint32_t RipemdF(int round, uint32_t x, uint32_t y, uint32_t z)
{
    switch (round) {
    case 0: return x ^ y ^ z;
    // Selects bit by bit: y where x is set, z elsewhere. Case 3 does the same with z choosing
    // between x and y.
    case 1: return (x & y) | (~x & z);
    case 2: return (x | ~y) ^ z;
    case 3: return (x & z) | (y & ~z);
    default: return x ^ (y | ~z);
    }
}

}   // namespace

void TRIPEMD160::TransformBlocks(const uint8_t *blocks, int64_t count)
{
    if (!blocks)
        RaiseNotGiven("TRIPEMD160");
    uint32_t *h = m_chainingValues.data();
    for (int64_t b = 0; b < count; ++b) {
        uint32_t x[16];
        for (int i = 0; i < 16; ++i)
            x[i] = ReadLE32(blocks + b * 64 + i * 4);
        // Both lines start from the same chaining values and run apart for all 80 steps, meeting
        // only in the sums below.
        uint32_t al = h[0], bl = h[1], cl = h[2], dl = h[3], el = h[4];
        uint32_t ar = al, br = bl, cr = cl, dr = dl, er = el;
        for (int j = 0; j < 80; ++j) {
            const int round = j / 16;
            // Computed before the words shift, as it needs the old al and el. The sums wrap at 32
            // bits, which the algorithm expects of its unsigned arithmetic.
            uint32_t t = Rol(al + RipemdF(round, bl, cl, dl) + x[kRL[j]] + kKL[round], kSL[j]) + el;
            al = el;
            el = dl;
            dl = Rol(cl, 10);
            cl = bl;
            bl = t;
            // The right line takes the functions in reverse, so steps 0 to 15 use function 4 here
            // and function 0 on the left, while its constants still follow the round number.
            t = Rol(ar + RipemdF(4 - round, br, cr, dr) + x[kRR[j]] + kKR[round], kSR[j]) + er;
            ar = er;
            er = dr;
            dr = Rol(cr, 10);
            cr = br;
            br = t;
        }
        // Each word takes the sum of its neighbours, so the first sum is held in t: h[0] is still
        // needed in its old value for h[4] and is stored last.
        const uint32_t t = h[1] + cl + dr;
        h[1] = h[2] + dl + er;
        h[2] = h[3] + el + ar;
        h[3] = h[4] + al + br;
        h[4] = h[0] + bl + cr;
        h[0] = t;
    }
    // Update leaves this count to the algorithm, and Finish derives the message length from it.
    // Without it a 70-byte message would be closed as 6 bytes, 48 bits instead of 560.
    m_blockCount += count;
}

// ---------------------------------------------------------------- free routines

std::unique_ptr<TMessageDigest> CreateMessageDigest(int algorithm)
{
    switch (algorithm) {
    case 0: return std::make_unique<TMD2>();
    case 1: return std::make_unique<TMD4>();
    case 2: return std::make_unique<TMD5>();
    case 3: return std::make_unique<TSHA1>();
    case 4: return std::make_unique<TRIPEMD160>();
    // An unknown number gives null, which both callers below turn into EConvertError.
    default: return nullptr;
    }
}

QString StringDigestHex(int algorithm, const QString &s)
{
    auto digest = CreateMessageDigest(algorithm);
    if (!digest)
        throw EConvertError(QStringLiteral("Nieznany algorytm skrótu: %1").arg(algorithm));
    digest->UpdateText(s);
    digest->Finish();
    return digest->DigestHex();
}

QString StringDigestHex21(int algorithm, const QString &s)
{
    auto digest = CreateMessageDigest(algorithm);
    if (!digest)
        throw EConvertError(QStringLiteral("Nieznany algorytm skrótu: %1").arg(algorithm));
    // One message made of the text 21 times over, not a digest of digests: "ab" is hashed as 42
    // bytes. An empty text gives the same result as StringDigestHex.
    for (int i = 0; i < 21; ++i)
        digest->UpdateText(s);
    digest->Finish();
    return digest->DigestHex();
}
