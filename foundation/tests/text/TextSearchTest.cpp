/*
 * Checks the routines that split a text, cut out delimited pieces, find characters and pick words.
 * Results often come back through reference arguments, so the tests preset those variables and
 * reuse them between calls to see what a call overwrites and what it leaves alone. Positions count
 * from 1, and "not found" is reported differently from routine to routine: false, 0, an empty
 * text, the whole text, or the length plus one.
 */
#include "text/TextSearch.h"


#include <gtest/gtest.h>

TEST(TextSearch, Splitting)
{
    QString head = QStringLiteral("h"), tail = QStringLiteral("t");
    SplitAtSubstring(QStringLiteral("="), QStringLiteral("key=a=b"), head, tail);
    EXPECT_EQ(head, QStringLiteral("key"));
    EXPECT_EQ(tail, QStringLiteral("a=b"));
    // Without the mark the whole text becomes the head and the tail is emptied, so the earlier
    // "a=b" must not survive.
    SplitAtSubstring(QStringLiteral("="), QStringLiteral("key"), head, tail);
    EXPECT_EQ(head, QStringLiteral("key"));
    EXPECT_EQ(tail, QString());

    // SplitAtChar differs from SplitAtSubstring when the mark is missing: it returns false and
    // leaves both outputs alone. Fresh values are set here to make that visible.
    head = QStringLiteral("h");
    tail = QStringLiteral("t");
    EXPECT_FALSE(SplitAtChar(QStringLiteral("abc"), u'=', head, tail));
    EXPECT_EQ(head, QStringLiteral("h"));
    EXPECT_EQ(tail, QStringLiteral("t"));
    EXPECT_TRUE(SplitAtChar(QStringLiteral("a=b=c"), u'=', head, tail));
    EXPECT_EQ(head, QStringLiteral("a"));
    EXPECT_EQ(tail, QStringLiteral("b=c"));

    EXPECT_EQ(TextBeforeChar(QStringLiteral("a.b.c"), u'.'), QStringLiteral("a"));
    // Without the mark, everything counts as standing before it and nothing as standing after it.
    EXPECT_EQ(TextBeforeChar(QStringLiteral("abc"), u'.'), QStringLiteral("abc"));
    EXPECT_EQ(TextAfterChar(QStringLiteral("a.b.c"), u'.'), QStringLiteral("b.c"));
    EXPECT_EQ(TextAfterChar(QStringLiteral("abc"), u'.'), QString());
    EXPECT_EQ(TextBetweenChars(QStringLiteral("f(x, y) + 1"), u'(', u')'), QStringLiteral("x, y"));
}

TEST(TextSearch, DelimitedPieces)
{
    QString piece, rest;
    int a = -1, b = -1;
    // The piece runs to the first character of the Stop mark.
    EXPECT_TRUE(FindDelimited(QStringLiteral("/*"), QStringLiteral("*/"), QStringLiteral("x /* c */ y"), piece, a, b));
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 8);
    EXPECT_EQ(piece, QStringLiteral("/* c *"));
    // Success means that both marks occur, not that they stand in order: here Stop is at 2 and
    // Start at 4, so the answer is true with an empty piece.
    EXPECT_TRUE(FindDelimited(QStringLiteral("["), QStringLiteral("]"), QStringLiteral("a]b[c"), piece, a, b));
    EXPECT_EQ(piece, QString());   // Stop before Start
    EXPECT_FALSE(FindDelimited(QStringLiteral("["), QStringLiteral("]"), QStringLiteral("a[b"), piece, a, b));
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(FindDelimited(QString(), QStringLiteral("]"), QStringLiteral("a]"), piece, a, b));

    EXPECT_TRUE(CutDelimited(QStringLiteral("{"), QStringLiteral("}"), QStringLiteral("ab{cd}ef"), piece, rest));
    EXPECT_EQ(piece, QStringLiteral("{cd}"));
    EXPECT_EQ(rest, QStringLiteral("abef"));
    EXPECT_FALSE(CutDelimited(QStringLiteral("{"), QStringLiteral("}"), QStringLiteral("abc"), piece, rest));
    EXPECT_EQ(piece, QString());
    EXPECT_EQ(rest, QStringLiteral("abc"));
    // Marks in the wrong order again count as found, but nothing is cut and the rest is the whole
    // text.
    EXPECT_TRUE(CutDelimited(QStringLiteral("{"), QStringLiteral("}"), QStringLiteral("}ab{"), piece, rest));
    EXPECT_EQ(rest, QStringLiteral("}ab{"));

    EXPECT_EQ(TextBetweenMarks(QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("x<abc>y")),
              QStringLiteral("abc"));
    EXPECT_EQ(TextBetweenMarks(QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("x<abc")), QString());
    // One mark cannot serve as both start and end.
    EXPECT_EQ(TextBetweenMarks(QStringLiteral("|"), QStringLiteral("|"), QStringLiteral("a|b")), QString());
}

TEST(TextSearch, CharacterPositions)
{
    // The dashes stand at 2, 3 and 5. A forward search that finds nothing gives the length plus
    // one, here 6, but a start beyond the end gives 0, and a start below 1 counts as 1. The
    // backward search gives 0 for a miss and for a start outside the text.
    const QString s = QStringLiteral("a--b-");
    struct {
        int got, want;
    } cases[] = {
        {FindCharFrom(s, u'-', 1), 2},
        {FindCharFrom(s, u'-', 4), 5},
        {FindCharFrom(s, u'x', 1), 6},
        {FindCharFrom(s, u'-', 6), 0},
        {FindCharFrom(s, u'-', -3), 2},
        {FindCharFrom(QString(), u'-', 1), 0},
        {FindCharBackFrom(s, u'-', 4), 3},
        {FindCharBackFrom(s, u'-', 1), 0},
        {FindCharBackFrom(s, u'-', 6), 0},
        {FindCharBackFrom(s, u'-', 0), 0},
        {CountCharExceptLast(QStringLiteral("1-2-"), u'-'), 1},
        {CountCharExceptLast(QString(), u'-'), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, c.want);

    // pos is both input and output: the search starts there and leaves it at the run's first
    // character, while after gets the position behind the run. With no run both become the length
    // plus one, 4 for "abc".
    int pos = 1, after = 0;
    QString run;
    FindCharRun(QStringLiteral("ab***c*"), u'*', pos, run, after);
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(run, QStringLiteral("***"));
    EXPECT_EQ(after, 6);
    pos = 6;
    FindCharRun(QStringLiteral("ab***c*"), u'*', pos, run, after);
    EXPECT_EQ(pos, 7);
    EXPECT_EQ(run, QStringLiteral("*"));
    EXPECT_EQ(after, 8);
    pos = 1;
    FindCharRun(QStringLiteral("abc"), u'*', pos, run, after);
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(run, QString());
    EXPECT_EQ(after, 4);
}

TEST(TextSearch, Words)
{
    const QString delims = QStringLiteral(" ,;");
    const QString s = QStringLiteral("  alfa, beta;;gamma ");
    // Neighbouring delimiters act as one, so ", " and ";;" add no empty words.
    EXPECT_EQ(CountWords(s, delims), 3);
    EXPECT_EQ(CountWords(QString(), delims), 0);
    EXPECT_EQ(CountWords(QStringLiteral(" ,; "), delims), 0);
    // Two blanks, "alfa", a comma and a blank fill positions 1 to 8, so "beta" starts at 9.
    EXPECT_EQ(NthWordPosition(2, s, delims), 9);
    EXPECT_EQ(NthWordPosition(4, s, delims), 0);
    EXPECT_EQ(NthWordPosition(0, s, delims), 0);
    EXPECT_EQ(NthWord(3, s, delims), QStringLiteral("gamma"));
    EXPECT_EQ(NthWord(4, s, delims), QString());
    EXPECT_EQ(NthWord(1, QStringLiteral("abc"), QString()), QStringLiteral("abc"));
}

TEST(TextSearch, PrefixesAndCase)
{
    EXPECT_TRUE(IsPrefixOfEither(QString(), QString()));
    // An empty text is a prefix of nothing here except another empty text.
    EXPECT_FALSE(IsPrefixOfEither(QString(), QStringLiteral("a")));
    EXPECT_TRUE(IsPrefixOfEither(QStringLiteral("abc"), QStringLiteral("ab")));
    EXPECT_TRUE(IsPrefixOfEither(QStringLiteral("ab"), QStringLiteral("abc")));
    EXPECT_FALSE(IsPrefixOfEither(QStringLiteral("Ab"), QStringLiteral("abc")));
    EXPECT_TRUE(TextsEqualNoCase(QStringLiteral("Faktura"), QStringLiteral("fAKTURA")));
    EXPECT_FALSE(TextsEqualNoCase(QStringLiteral("ŁÓDŹ"), QStringLiteral("łódź")));   // ASCII letters only
    EXPECT_FALSE(TextsEqualNoCase(QStringLiteral("a"), QStringLiteral("ab")));
}
