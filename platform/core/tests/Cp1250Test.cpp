/*
 * Checks conversion between QString and single-byte CP1250 text in both directions. Fixed tables
 * pin the Polish letters and some punctuation, while two sweeps run through the 65,536 UTF-16 code
 * units and the 256 byte values. Together they state the contract: bytes pass through text and
 * back unchanged, but text survives encoding only when Cp1250CanEncode accepts it.
 */
#include "core/Cp1250.h"


#include <gtest/gtest.h>

TEST(Cp1250, PolishLettersBothWays)
{
    struct {
        char16_t ch;
        uchar byte;
    } cases[] = {
        {u'ą', 0xB9}, {u'ć', 0xE6}, {u'ę', 0xEA}, {u'ł', 0xB3}, {u'ń', 0xF1}, {u'ó', 0xF3},
        {u'ś', 0x9C}, {u'ź', 0x9F}, {u'ż', 0xBF}, {u'Ą', 0xA5}, {u'Ć', 0xC6}, {u'Ę', 0xCA},
        {u'Ł', 0xA3}, {u'Ń', 0xD1}, {u'Ó', 0xD3}, {u'Ś', 0x8C}, {u'Ź', 0x8F}, {u'Ż', 0xAF},
    };
    for (const auto &c : cases) {
        const QString s(QChar(c.ch));
        EXPECT_EQ(Cp1250Encode(s), QByteArray(1, char(c.byte))) << s.toStdString();
        EXPECT_EQ(Cp1250Decode(QByteArray(1, char(c.byte))), s) << int(c.byte);
        // The result is the unsigned byte value, 185 for 0xB9, which leaves negative numbers free
        // to mean that there is no byte.
        EXPECT_EQ(Cp1250ByteOf(c.ch), int(c.byte));
    }
    const QString phrase = QStringLiteral("Zażółć gęślą jaźń ZAŻÓŁĆ GĘŚLĄ JAŹŃ");
    EXPECT_EQ(Cp1250Decode(Cp1250Encode(phrase)), phrase);
    EXPECT_TRUE(Cp1250CanEncode(phrase));
}

TEST(Cp1250, OtherCharactersOfTheCodePage)
{
    // Six characters give six bytes, although the euro sign is U+20AC in Unicode and 0x80 here.
    EXPECT_EQ(Cp1250Encode(QStringLiteral("€„”–§°")), QByteArray("\x80\x84\x94\x96\xA7\xB0"));
    EXPECT_EQ(Cp1250Decode(QByteArray("\x80\x84\x94\x96\xA7\xB0")), QStringLiteral("€„”–§°"));
}

TEST(Cp1250, UnrepresentableCharactersBecomeQuestionMarks)
{
    // Empty text counts as representable. The emoji literal is split before its b because the hex
    // escape would otherwise take that b as one more digit.
    struct {
        QString in;
        QByteArray out;
        bool representable;
    } cases[] = {
        {QString(), QByteArray(), true},
        {QStringLiteral("abc"), QByteArray("abc"), true},
        {QStringLiteral("x漢y"), QByteArray("x?y"), false},
        {QStringLiteral("ñ"), QByteArray("?"), false},   // Spanish n is not in the code page
        {QString::fromUtf8("a\xF0\x9F\x98\x80"
                           "b"),
         QByteArray("a?b"), false},                                             // a pair gives one '?'
        {QString(QChar(0xD800)) + QLatin1Char('z'), QByteArray("?z"), false},   // a lone surrogate
        {QString(QChar(0x1A)), QByteArray("\x1A"), true},                       // SUB itself is kept
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Cp1250Encode(c.in), c.out) << c.in.toStdString();
        EXPECT_EQ(Cp1250CanEncode(c.in), c.representable) << c.in.toStdString();
    }
    // Every character of the basic plane: encodable exactly when it has a
    // byte, which decodes back to it; any other becomes '?'.
    for (char32_t u = 0; u < 0x10000; ++u) {
        const QString s{QChar(char16_t(u))};
        const QByteArray b = Cp1250Encode(s);
        const bool encodable = Cp1250ByteOf(char16_t(u)) >= 0;
        // ASSERT stops at the first bad code unit instead of reporting thousands of them.
        ASSERT_EQ(Cp1250CanEncode(s), encodable) << unsigned(u);
        ASSERT_EQ(b.size(), 1) << unsigned(u);
        if (encodable) {
            ASSERT_EQ(Cp1250Decode(b), s) << unsigned(u);
        } else {
            // The question mark itself has a byte, so it takes the other branch and this one sees
            // only replaced characters.
            ASSERT_EQ(b, QByteArray("?")) << unsigned(u);
        }
    }
}

TEST(Cp1250, EveryByteSurvivesDecodeAndEncode)
{
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString text = Cp1250Decode(all);
    ASSERT_EQ(text.size(), 256);
    // This includes byte values to which CP1250 assigns no character, such as 0x81: they too must
    // decode to something that encodes back.
    EXPECT_TRUE(Cp1250CanEncode(text));
    EXPECT_EQ(Cp1250Encode(text), all);
}
