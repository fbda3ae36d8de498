/*
 * Runs the digest classes against published results and against each other, through the algorithm
 * numbers 0 to 4 that CreateMessageDigest and StringDigestHex take. An object is fed by Update or
 * UpdateText, closed by Finish and read by DigestHex; a call out of that order throws, and
 * Initialize opens the object for a new run. The vector tests compare with fixed hex strings,
 * while the split test compares one object with another. The last tests cover block and digest
 * sizes, bad arguments and the code page used for text.
 */
#include "security/MessageDigest.h"

#include "core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// One expected result: the algorithm number, the input as a zero-terminated text and the digest in
// lowercase hex. An input holding a zero byte cannot be written here, because the text is read up
// to its first zero.
struct Vector {
    int algorithm;
    const char *text;
    const char *hex;
};

// Both byte arrays must stand above kVectors, which takes pointers into them while it is
// initialised; within one source file such objects are set up from top to bottom. This one has 62
// characters, so with 64-byte blocks the padding and length no longer fit and a second block is
// needed. kDigits80 has 80 characters, one full block and 16 bytes more.
const QByteArray kAlphaNum = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
const QByteArray kDigits80 = QByteArray("1234567890").repeated(8);

// The test suites of RFC 1319, 1320, 1321, 3174 and of the RIPEMD-160 authors.
const Vector kVectors[] = {
    {0, "", "8350e5a3e24c153df2275c9f80692773"},
    {0, "a", "32ec01ec4a6dac72c0ab96fb34c0b5d1"},
    {0, "abc", "da853b0d3f88d99b30283a69e6ded6bb"},
    {0, "message digest", "ab4f496bfb2a530b219ff33031fe06b0"},
    {0, "abcdefghijklmnopqrstuvwxyz", "4e8ddff3650292ab5a4108c3aa47940b"},
    {0, kAlphaNum.constData(), "da33def2a42df13975352846c30338cd"},
    {0, kDigits80.constData(), "d5976f79d83d3a0dc9806c3c66f3efd8"},
    {1, "", "31d6cfe0d16ae931b73c59d7e0c089c0"},
    {1, "a", "bde52cb31de33e46245e05fbdbd6fb24"},
    {1, "abc", "a448017aaf21d8525fc10ae87aa6729d"},
    {1, "message digest", "d9130a8164549fe818874806e1c7014b"},
    {1, "abcdefghijklmnopqrstuvwxyz", "d79e1c308aa5bbcdeea8ed63df412da9"},
    {1, kAlphaNum.constData(), "043f8582f241db351ce627e153e7f0e4"},
    {1, kDigits80.constData(), "e33b4ddc9c38f2199c3e7b164fcc0536"},
    {2, "", "d41d8cd98f00b204e9800998ecf8427e"},
    {2, "a", "0cc175b9c0f1b6a831c399e269772661"},
    {2, "abc", "900150983cd24fb0d6963f7d28e17f72"},
    {2, "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {2, "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {2, kAlphaNum.constData(), "d174ab98d277d9f5a5611c2c9f419d9f"},
    {2, kDigits80.constData(), "57edf4a22be3c955ac49da2e2107b67a"},
    {3, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {3, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
    {4, "", "9c1185a5c5e9fc54612808977ee8f548b2258d31"},
    {4, "a", "0bdc9d2d256b3ee9daae347be6f4dc835a467ffe"},
    {4, "abc", "8eb208f7e05d987a9b044a8e98c6b087f15a0bfc"},
    {4, "message digest", "5d0689ef49d2fae572b881b123a85ffa21595f36"},
    {4, "abcdefghijklmnopqrstuvwxyz", "f71c27109c692c1b56bbdceb5b9d2865b3708dbc"},
    {4, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "12a053384a9c0c88e405a06c27dcf49ada62eb2b"},
    {4, kAlphaNum.constData(), "b0e20b6e3116640286ed3a87a5713079b21f5189"},
    {4, kDigits80.constData(), "9b752e45573d4b39f4dbd3323cab82bf63326bfb"},
};

}   // namespace

TEST(MessageDigest, PublishedTestVectors)
{
    for (const Vector &v : kVectors) {
        // The loop goes on after a mismatch, so the trace tells which algorithm and text each
        // failure belongs to.
        SCOPED_TRACE(testing::Message() << v.algorithm << " \"" << v.text << "\"");
        EXPECT_EQ(StringDigestHex(v.algorithm, QString::fromLatin1(v.text)), QLatin1String(v.hex));
    }
}

TEST(MessageDigest, MillionTimesA)
{
    // Long input through many whole-block updates, checked by the standards' own figures.
    const QByteArray chunk(1000, 'a');
    // Algorithm numbers as for the factory: 3 is SHA-1 and 4 is RIPEMD-160.
    const struct {
        int algorithm;
        const char *hex;
    } cases[] = {
        {3, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {4, "52783243c1697bdbe16d37f97f68f08325dc1528"},
    };
    for (const auto &c : cases) {
        auto d = CreateMessageDigest(c.algorithm);
        // 1000 updates of 1000 bytes make the million. One chunk is 15 blocks of 64 and 40 bytes
        // over, so the bytes carried between updates keep changing, yet the total is exactly 15625
        // blocks.
        for (int i = 0; i < 1000; ++i)
            d->Update(chunk);
        d->Finish();
        EXPECT_EQ(d->DigestHex(), QLatin1String(c.hex)) << c.algorithm;
    }
    // SHA-1's fourth vector: an input of whole blocks only.
    TSHA1 sha;
    // Eight times "01234567" is 64 bytes, one block. Ten of them give 640 bytes with nothing left
    // over, so Finish has to put the padding into a block of its own.
    const QByteArray block = "0123456701234567012345670123456701234567012345670123456701234567";
    for (int i = 0; i < 10; ++i)
        sha.Update(block);
    sha.Finish();
    EXPECT_EQ(sha.DigestHex(), QLatin1String("dea356a2cddd90c7a7ecedc5ebb563934f460452"));
}

TEST(MessageDigest, OddLengthUpdatesEqualOneUpdate)
{
    QByteArray data;
    // The bytes run 3, 10, 17 and so on, wrapped to eight bits. As 7 is odd, 256 steps pass
    // through every byte value, zero and those above 127 included.
    for (int i = 0; i < 1000; ++i)
        data.append(char(i * 7 + 3));
    // The lengths lie just below and above the block sizes 16 and 64, with an empty update among
    // them. They add up to 496, so two rounds cover 992 bytes; then come 1 and 3, and the 15 is
    // cut to the last 4.
    const int pieces[] = {1, 3, 15, 17, 63, 65, 0, 127, 5, 200};
    for (int algorithm = 0; algorithm <= 4; ++algorithm) {
        auto whole = CreateMessageDigest(algorithm);
        whole->Update(data);
        whole->Finish();
        auto split = CreateMessageDigest(algorithm);
        qsizetype at = 0;
        // The index moves on even when the piece is 0 and the position stays put, so an empty
        // piece cannot stall the loop.
        for (int n = 0; at < data.size(); n = (n + 1) % int(std::size(pieces))) {
            // The last piece is limited to what is left, which keeps the read inside the data.
            const qsizetype len = std::min<qsizetype>(pieces[n], data.size() - at);
            split->Update(data.constData() + at, len);
            at += len;
        }
        split->Finish();
        EXPECT_EQ(split->DigestHex(), whole->DigestHex()) << algorithm;
    }
}

// Walks one object of each algorithm through its states: open, complete, and open again after
// Initialize.
TEST(MessageDigest, CompletionRules)
{
    for (int algorithm = 0; algorithm <= 4; ++algorithm) {
        auto d = CreateMessageDigest(algorithm);
        SCOPED_TRACE(d->GetAlgorithmName().toStdString());
        EXPECT_FALSE(d->Complete());
        try {
            (void)d->DigestHex();
            // Reached only when nothing was thrown. The try block is used in place of EXPECT_THROW
            // because the message text is compared too.
            ADD_FAILURE() << "DigestHex before Finish";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QLatin1String("Message digest not complete."));
        }
        d->UpdateText(QStringLiteral("abc"));
        d->Finish();
        EXPECT_TRUE(d->Complete());
        // Two hex digits for each byte: 32 characters for a 16-byte digest and 40 for a 20-byte
        // one.
        EXPECT_EQ(d->DigestHex().size(), d->DigestSize() * 2);
        try {
            d->UpdateText(QStringLiteral("x"));
            ADD_FAILURE() << "Update after Finish";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QLatin1String("Message digest already complete."));
        }
        // A second Finish is refused just as a late update is.
        EXPECT_THROW(d->Finish(), Exception);
        // Initialize starts over with the same result.
        const QString first = d->DigestHex();
        // The first result was read after the refused calls and the second run has none, so equal
        // texts also show that those calls left the digest alone.
        d->Initialize();
        d->UpdateText(QStringLiteral("abc"));
        d->Finish();
        EXPECT_EQ(d->DigestHex(), first);
    }
}

TEST(MessageDigest, ClassTable)
{
    // Block and digest sizes are in bytes. MD2 is the one with 16-byte blocks.
    const struct {
        int algorithm;
        const char *name;
        int block, digest;
    } rows[] = {
        {0, "MD2", 16, 16}, {1, "MD4", 64, 16}, {2, "MD5", 64, 16}, {3, "SHA-1", 64, 20}, {4, "RIPEMD-160", 64, 20},
    };
    for (const auto &r : rows) {
        auto d = CreateMessageDigest(r.algorithm);
        // An assertion that ends the test, since the lines below use the pointer.
        ASSERT_TRUE(d);
        EXPECT_EQ(d->GetAlgorithmName(), QLatin1String(r.name));
        EXPECT_EQ(d->BlockSize(), r.block);
        EXPECT_EQ(d->DigestSize(), r.digest);
    }
    // The two 20-byte digests differ in byte order: SHA-1 works with big-endian words, RIPEMD-160
    // with little-endian ones.
    EXPECT_TRUE(TSHA1().BigEndian());
    EXPECT_FALSE(TRIPEMD160().BigEndian());
}

TEST(MessageDigest, BadInput)
{
    TMD5 d;
    // A null pointer is refused only together with a positive length; the next line passes null
    // with length 0 and must not throw.
    EXPECT_THROW(d.Update(nullptr, 3), EAssertionFailed);
    d.Update(nullptr, 0);   // nothing to read
    d.Update("abc", -1);    // a negative length adds nothing
    d.Finish();
    // This is the MD5 of the empty text, the same as in kVectors, so none of the three updates
    // added a byte.
    EXPECT_EQ(d.DigestHex(), QLatin1String("d41d8cd98f00b204e9800998ecf8427e"));
    // 5 and -1 are the nearest numbers outside the valid range 0 to 4.
    EXPECT_THROW(StringDigestHex(5, QStringLiteral("abc")), EConvertError);
    EXPECT_THROW(StringDigestHex(-1, QStringLiteral("abc")), EConvertError);
    // The factory answers an unknown number with null, where StringDigestHex throws, so its
    // callers have to test the pointer.
    EXPECT_EQ(CreateMessageDigest(99), nullptr);
}

// Pins the encoding of texts, since a digest depends on bytes. The six letters are six bytes in
// Windows-1250 but ten in UTF-8, so another encoding would change the stored results.
TEST(MessageDigest, TextsAreHashedAsWindows1250)
{
    // "zażółć" in Windows-1250 is 7A 61 BF F3 B3 E6.
    const QByteArray bytes("\x7a\x61\xbf\xf3\xb3\xe6", 6);
    TMD5 d;
    d.Update(bytes);
    d.Finish();
    EXPECT_EQ(StringDigestHex(2, QStringLiteral("zażółć")), d.DigestHex());
}
