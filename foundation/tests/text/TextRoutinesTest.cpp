/*
 * Pins down the text helpers by exact input and output: joining, list conversion, marked names,
 * replacing, padding and character tests. The helpers are free functions that mostly return a new
 * text, so many checks sit in tables of result and wanted value that one loop compares. The two
 * extracting routines fill a caller's list instead, and one list is passed through several calls
 * to show that each call replaces what the list held. Much of the weight lies on empty input,
 * where helpers with similar names answer differently.
 */
#include "text/TextRoutines.h"


#include <gtest/gtest.h>

TEST(TextRoutines, JoinNonEmptyLeavesNoSeparatorAtTheEnds)
{
    const QString sep = QStringLiteral(", ");
    EXPECT_EQ(JoinNonEmpty(QString(), QStringLiteral("b"), sep), QStringLiteral("b"));
    EXPECT_EQ(JoinNonEmpty(QStringLiteral("a"), QString(), sep), QStringLiteral("a"));
    EXPECT_EQ(JoinNonEmpty(QStringLiteral("a"), QStringLiteral("b"), sep), QStringLiteral("a, b"));
    EXPECT_EQ(JoinNonEmpty(QString(), QString(), sep), QString());
    // Empty lines are dropped wherever they stand, so five entries leave two texts and a single
    // separator.
    EXPECT_EQ(
        JoinLines({QString(), QStringLiteral("x"), QString(), QStringLiteral("y"), QString()}, QStringLiteral(" AND ")),
        QStringLiteral("x AND y"));
    EXPECT_EQ(JoinLines({}, sep), QString());
}

TEST(TextRoutines, ListsAndMarks)
{
    // One blank goes between each pair of neighbours, and the blank already there counts as a
    // character: "b c" becomes b, three blanks, c.
    EXPECT_EQ(SpaceOutLetters(QStringLiteral("ab c"), 1), QStringLiteral("a b   c"));
    EXPECT_EQ(SpaceOutLetters(QStringLiteral("abc"), 0), QStringLiteral("abc"));
    EXPECT_EQ(SpaceOutLetters(QString(), 3), QString());
    EXPECT_EQ(SemicolonsToLines(QStringLiteral("a;b;")), QStringLiteral("a\r\nb\r\n"));
    // Only the full CR LF pair becomes a semicolon; a lone LF stays in the text, so the two
    // conversions are not exact opposites for every input.
    EXPECT_EQ(LinesToSemicolons(QStringLiteral("a\r\nb\nc")), QStringLiteral("a;b\nc"));
    EXPECT_EQ(TextBeforeSemicolon(QStringLiteral("ab;cd;e")), QStringLiteral("ab"));
    EXPECT_EQ(TextBeforeSemicolon(QStringLiteral("abc")), QStringLiteral("abc"));

    QStringList list{QStringLiteral("stale")};
    // Marks are used up in pairs. "##" therefore gives an empty name, and "#open" gives none
    // because its second mark is missing. With the last argument false, "ID" repeats "Id" and the
    // first spelling is kept; with true both stay.
    ExtractMarkedNames(QStringLiteral("where a = #Id# and b = #ID# and c = ## and d = #open"), QStringLiteral("#"),
                       list, false);
    EXPECT_EQ(list, QStringList({QStringLiteral("Id"), QString()}));
    ExtractMarkedNames(QStringLiteral("#Id# #ID#"), QStringLiteral("#"), list, true);
    EXPECT_EQ(list, QStringList({QStringLiteral("Id"), QStringLiteral("ID")}));
    // A piece runs from an opening mark to the next closing one, and an opening mark inside it is
    // ordinary text: "[b [c]" gives "b [c".
    ExtractMarkedList(QStringLiteral("x [a] [b [c]"), QStringLiteral("["), QStringLiteral("]"), list, false);
    EXPECT_EQ(list, QStringList({QStringLiteral("a"), QStringLiteral("b [c")}));
    ExtractMarkedList(QStringLiteral("abc"), QString(), QString(), list, false);
    EXPECT_TRUE(list.isEmpty());

    EXPECT_TRUE(ContainsText(QStringLiteral("Zażółć"), QStringLiteral("ŻÓŁ"), false));
    EXPECT_FALSE(ContainsText(QStringLiteral("Zażółć"), QStringLiteral("ŻÓŁ"), true));
    // An empty text to look for is never found, which is also why the empty entry between the two
    // semicolons below does not make the whole list match.
    EXPECT_FALSE(ContainsText(QStringLiteral("abc"), QString(), false));
    EXPECT_TRUE(ContainsAnyOf(QStringLiteral("Faktura VAT"), QStringLiteral("paragon;;vat"), false));
    EXPECT_FALSE(ContainsAnyOf(QStringLiteral("Faktura VAT"), QStringLiteral("paragon;;vat"), true));
    EXPECT_FALSE(ContainsAnyOf(QStringLiteral("abc"), QStringLiteral(";;"), false));
    EXPECT_FALSE(ContainsAnyOf(QString(), QStringLiteral("a"), false));
}

TEST(TextRoutines, ReplacingAndFiltering)
{
    // Rows worth knowing before a change: a replacement is not scanned again, so "aaa" with "aa"
    // to "a" gives "aa", not "a". ReplaceCharRun counts positions from 1 and changes one run: from
    // position 4 of "x  y   z" the first two blanks stay. StripLeadingZeros empties "00" but keeps
    // a single "0". EscapePercentSigns leaves "%d" and "%s" alone and doubles the sign in "%5d".
    struct {
        QString got, want;
    } cases[] = {
        {ReplaceAllText(QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("a")), QStringLiteral("aa")},
        {ReplaceAllText(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc")},
        {ReplaceAllText(QStringLiteral("aAa"), QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("bAb")},
        {ReplaceChar(QStringLiteral("a.b.c"), u'.', u','), QStringLiteral("a,b,c")},
        {ReplaceCharsInSet(QStringLiteral("a-b/c"), QStringLiteral("-/"), u'.'), QStringLiteral("a.b.c")},
        {ReplaceCharRun(QStringLiteral("x  y   z"), u' ', u'_', 4), QStringLiteral("x  y___z")},
        {ReplaceCharRun(QStringLiteral("abc"), u' ', u'_', 1), QStringLiteral("abc")},
        {ReplaceCharRun(QStringLiteral("  a"), u' ', u'_', 99), QStringLiteral("  a")},
        {RemoveChar(QStringLiteral("1 234 567"), u' '), QStringLiteral("1234567")},
        {RemoveCharsInSet(QStringLiteral("(12) 3-4"), QStringLiteral("() -")), QStringLiteral("1234")},
        {DigitsOnly(QStringLiteral("PL 123-45-67 ab8")), QStringLiteral("12345678")},
        {DeleteSubstring(QStringLiteral("ab"), QStringLiteral("xabyab")), QStringLiteral("xyab")},
        {DeleteSubstring(QStringLiteral("q"), QStringLiteral("xyz")), QStringLiteral("xyz")},
        {TrimLeftText(QStringLiteral(" \t\r\nab ")), QStringLiteral("ab ")},
        {TrimLeftChar(QStringLiteral("00102"), u'0'), QStringLiteral("102")},
        {StripLeadingZeros(QStringLiteral("007")), QStringLiteral("7")},
        {StripLeadingZeros(QStringLiteral("00")), QString()},
        {StripLeadingZeros(QStringLiteral("0")), QStringLiteral("0")},
        {StripLeadingZeros(QString()), QString()},
        {CapitalizeFirst(QStringLiteral("łódź")), QStringLiteral("Łódź")},
        {CapitalizeFirst(QString()), QString()},
        {UpperPolishDiacritics(QStringLiteral("zażółć gęślą jaźń")), QStringLiteral("zaŻÓŁĆ gĘŚlĄ jaŹŃ")},
        {UnderscoreToEmpty(QStringLiteral("_")), QString()},
        {UnderscoreToEmpty(QStringLiteral("__")), QStringLiteral("__")},
        {EmptyToUnderscore(QString()), QStringLiteral("_")},
        {EscapePercentSigns(QStringLiteral("100% %d %s %5d %x")), QStringLiteral("100%% %d %s %%5d %%x")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(TextRoutines, FittingToAWidth)
{
    // Pad routines only lengthen: "123456" padded to 5 stays whole. Fit routines also cut, FitLeft
    // keeping the start and FitRight the end. An empty text separates two near twins: PadLeftTo
    // fills it with zeros, while PadLeft leaves it empty.
    struct {
        QString got, want;
    } cases[] = {
        {RepeatChar(u'*', 3), QStringLiteral("***")},
        {RepeatChar(u'*', -1), QString()},
        {PadLeftTo(u'0', QStringLiteral("42"), 5), QStringLiteral("00042")},
        {PadLeftTo(u'0', QString(), 2), QStringLiteral("00")},
        {PadLeftTo(u'0', QStringLiteral("123456"), 5), QStringLiteral("123456")},
        {PadRightTo(u'.', QStringLiteral("ab"), 4), QStringLiteral("ab..")},
        {PadRightBlanks(QStringLiteral("ab"), 3), QStringLiteral("ab ")},
        {PadLeft(QString(), 5, u'0'), QString()},
        {PadLeft(QStringLiteral("7"), 3, u'0'), QStringLiteral("007")},
        {FitLeft(QStringLiteral("abcdef"), 3, u' '), QStringLiteral("abc")},
        {FitLeft(QStringLiteral("ab"), 4, u'-'), QStringLiteral("ab--")},
        {FitRight(QStringLiteral("abcdef"), 3, u' '), QStringLiteral("def")},
        {FitRight(QStringLiteral("ab"), 4, u'-'), QStringLiteral("--ab")},
        {FitLeft(QStringLiteral("ab"), -2, u' '), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, c.want);
    // Long texts are handled whole.
    const QString long300 = QString(300, u'x');
    // The text is already longer than 255, so it must come back uncut; the next line adds 100
    // zeros to reach 400.
    EXPECT_EQ(PadLeft(long300, 255, u'0'), long300);
    EXPECT_EQ(PadLeftTo(u'0', long300, 400).size(), 400);
    EXPECT_EQ(RemoveChar(long300 + QStringLiteral("yy"), u'x'), QStringLiteral("yy"));
    EXPECT_EQ(FitRight(long300 + QStringLiteral("end"), 3, u' '), QStringLiteral("end"));
}

TEST(TextRoutines, CharacterClasses)
{
    EXPECT_TRUE(AllCharsIn(QString(), QStringLiteral("a")));
    EXPECT_TRUE(AllCharsIn(QStringLiteral("abba"), QStringLiteral("ab")));
    EXPECT_FALSE(AllCharsIn(QStringLiteral("abc"), QStringLiteral("ab")));
    // The test looks at which characters occur, not at whether they form a number; a minus is
    // accepted only by the signed variant.
    EXPECT_TRUE(IsNumericText(QStringLiteral("1.234,5")));
    EXPECT_FALSE(IsNumericText(QStringLiteral("-1")));
    EXPECT_TRUE(IsSignedNumericText(QStringLiteral("-1,5")));
    EXPECT_FALSE(IsSignedNumericText(QStringLiteral("1 5")));
    // With no character to object to, the empty text passes, so a caller that needs at least one
    // digit has to check for that itself.
    EXPECT_TRUE(IsAllDigits(QString()));
    EXPECT_TRUE(IsAllDigits(QStringLiteral("0123")));
    EXPECT_FALSE(IsAllDigits(QStringLiteral("12a")));
    EXPECT_FALSE(IsAllDigits(QStringLiteral("١٢")));   // other scripts' digits are no digits here
}
