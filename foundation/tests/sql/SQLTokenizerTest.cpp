/*
 * Runs the low-level SQL scanner and the MySQL string escaping on fixed texts. The scanning calls
 * take a QStringView by reference and move its start past what they consumed, so the tests often
 * check what is left in the view as well as the returned text. A view does not own its characters,
 * so the QString behind it stays in a named variable while the view is read.
 */
#include "sql/MySQLEscape.h"
#include "sql/SQLTokenizer.h"

#include <gtest/gtest.h>

namespace {

struct Tok {
    int kind;
    QString text;
};

// Each call goes on where the last one left the view. ttkNone ends the list and is not added to
// it; quoted texts keep their quotes.
QList<Tok> tokens(const QString &s)
{
    QList<Tok> r;
    QStringView t(s);
    QString token;
    // The bound ends the loop even if a call stops moving the view forward; a text of more than
    // 1000 tokens would come back cut.
    for (int guard = 0; guard < 1000; ++guard) {
        const int k = GetNextToken(t, token);
        if (k == ttkNone)
            break;
        r.append({k, token});
    }
    return r;
}

}   // namespace

TEST(SQLTokenizer, SplitsWordsNumbersDelimitersAndQuotes)
{
    // Blanks before a token are dropped, so a blank never comes back alone.
    const QList<Tok> t = tokens(QStringLiteral("  a1.b :p<>12 'x y'\r\n\"q\"x2"));
    // A word may hold digits (a1), but <> comes as two delimiters. Line breaks are delimiters, not
    // blanks, so \r and \n give a token each. A closing quote ends its token without a separator,
    // so "q"x2 is two tokens.
    const QList<Tok> expected = {
        {ttkWord, "a1"},      {ttkDelimiter, "."},  {ttkWord, "b"},    {ttkDelimiter, ":"},  {ttkWord, "p"},
        {ttkDelimiter, "<"},  {ttkDelimiter, ">"},  {ttkNumber, "12"}, {ttkQuoted, "'x y'"}, {ttkDelimiter, "\r"},
        {ttkDelimiter, "\n"}, {ttkQuoted, "\"q\""}, {ttkWord, "x2"},
    };
    // Must stop the test on a mismatch, since the loop indexes expected with positions of t.
    ASSERT_EQ(t.size(), expected.size());
    for (int i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i].kind, expected[i].kind) << i;
        EXPECT_EQ(t[i].text, expected[i].text) << i;
    }
}

TEST(SQLTokenizer, QuotedTextsAndBackslashes)
{
    // rest is what one call must leave in the view. A doubled quote is no escape here: in the "say
    // ""hi""" row the token ends at the second quote character and the third one starts the rest.
    struct Case {
        const char *text;
        const char *token;
        const char *rest;
    } cases[] = {
        {R"('it\'s' x)", R"('it\'s')", " x"},     // escaped quote stays inside
        {R"('a\\' OR b)", R"('a\\')", " OR b"},   // escaped backslash ends before the quote
        {R"('open)", R"('open)", ""},             // unterminated: to the end
        {R"("say ""hi""" z)", R"("say ")", R"("hi""" z)"},
        {R"('x\)", R"('x\)", ""},   // a final lone backslash
    };
    for (const Case &c : cases) {
        const QString s = QString::fromUtf8(c.text);
        QStringView t(s);
        QString token;
        EXPECT_EQ(GetNextToken(t, token), ttkQuoted) << c.text;
        EXPECT_EQ(token, QString::fromUtf8(c.token)) << c.text;
        EXPECT_EQ(t.toString(), QString::fromUtf8(c.rest)) << c.text;
    }
}

TEST(SQLTokenizer, EscapedLiteralRoundTripsAsOneToken)
{
    // The first value gets its backslash doubled, so the backslash does not pair with the closing
    // quote. In the third, \' becomes \\\', read as an escaped backslash and an escaped quote, so
    // OR stays inside the literal.
    const QStringList values = {QStringLiteral("ends with \\"), QStringLiteral("O'Brien"),
                                QStringLiteral("\\' OR 1=1 -- "), QStringLiteral("a\r\nb\x1a\"c")};
    for (const QString &v : values) {
        const QString literal = u'\'' + EscapeMySQLString(v) + u'\'';
        const QString text = literal + QStringLiteral(" AND x = 1");
        QStringView t(text);
        QString token;
        GetNextToken(t, token);
        EXPECT_EQ(token, literal) << v.toStdString();
        EXPECT_EQ(t.toString(), QStringLiteral(" AND x = 1"));
    }
}

TEST(SQLTokenizer, TabsSeparateWords)
{
    const QList<Tok> t = tokens(QStringLiteral("\tSELECT\ta"));
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0].text, QStringLiteral("SELECT"));
    EXPECT_EQ(t[1].text, QStringLiteral("a"));
}

TEST(SQLTokenizer, SkipRoutines)
{
    // \r\n is one line break: stopping after \r would leave "\ndef".
    QString s = QStringLiteral("abc\r\ndef");
    QStringView v(s);
    SkipLine(v);
    EXPECT_EQ(v.toString(), QStringLiteral("def"));

    s = QStringLiteral("abc\rdef");
    // The view has to be set again after s changes, or it would still refer to the old characters.
    v = QStringView(s);
    SkipLine(v);
    EXPECT_EQ(v.toString(), QStringLiteral("def"));

    s = QStringLiteral("abc");
    v = QStringView(s);
    SkipLine(v);
    EXPECT_TRUE(v.isEmpty());

    s = QStringLiteral("a */ b");
    v = QStringView(s);
    SkipPast(v, u"*/");
    EXPECT_EQ(v.toString(), QStringLiteral(" b"));
    // With no mark left to find, the whole remaining text is consumed.
    SkipPast(v, u"*/");
    EXPECT_TRUE(v.isEmpty());

    s = QStringLiteral(" \t\r\n x");
    v = QStringView(s);
    SkipBlanks(v);
    EXPECT_EQ(v.toString(), QStringLiteral("\r\n x"));
    SkipBlanksAndLineBreaks(v);
    EXPECT_EQ(v.toString(), QStringLiteral("x"));

    QString pushed = QStringLiteral(" rest");
    // The token goes in front as it is, with no blank added: "BY" + " rest". An empty token
    // changes nothing.
    PushBackToken(pushed, QStringLiteral("BY"));
    PushBackToken(pushed, QString());
    EXPECT_EQ(pushed, QStringLiteral("BY rest"));

    // The last character is dropped only if it matches the opening quote, so 'abc" keeps its
    // double quote.
    EXPECT_EQ(UnquoteToken(QStringLiteral("'abc'")), QStringLiteral("abc"));
    EXPECT_EQ(UnquoteToken(QStringLiteral("\"abc")), QStringLiteral("abc"));
    EXPECT_EQ(UnquoteToken(QStringLiteral("'abc\"")), QStringLiteral("abc\""));
    EXPECT_EQ(UnquoteToken(QStringLiteral("abc")), QStringLiteral("abc"));
}

TEST(SQLTokenizer, CommentsByDialect)
{
    // A rest equal to text means the dialect sees no comment there. For MySQL "--" needs a blank
    // after it, and a tab will do.
    struct Case {
        int dialect;
        const char *text;
        const char *rest;
    } cases[] = {
        // MySQL: the server's three forms; an executable comment is code.
        {sqldMySQL, "# one\n# two\r\n x", "x"},
        {sqldMySQL, "-- c\n/* d */\t--\tx\n-- e", ""},
        {sqldMySQL, "--not a comment", "--not a comment"},
        {sqldMySQL, "// not a comment", "// not a comment"},
        {sqldMySQL, "/*!50001 code */ x", "/*!50001 code */ x"},
        {sqldPostgres, "-- c\n /* d */ x", "x"},
        {sqldPostgres, "# not a comment", "# not a comment"},
        {sqldPostgres, "// not a comment", "// not a comment"},
        {sqldInterbase, "// c\n/* d */x", "x"},
        {sqldInterbase, "-- not a comment", "-- not a comment"},
        {sqldInterbase, "/* open to the end", ""},
        {sqldMSSQL, "-- kept", "-- kept"},
    };
    for (const Case &c : cases) {
        const QString s = QString::fromUtf8(c.text);
        QStringView v(s);
        SkipBlanksAndComments(v, c.dialect);
        EXPECT_EQ(v.toString(), QString::fromUtf8(c.rest)) << c.dialect << " " << c.text;
    }
}

TEST(SQLTokenizer, TermsTakeWholeBracketGroups)
{
    // Inside a group, a run of blanks or a tab comes out as one blank. The stop character stays in
    // the view, so a further call there gives an empty term.
    const QString s = QStringLiteral("  (a,  (b)\t[c] ) x ;");
    QStringView v(s);
    EXPECT_EQ(GetNextTerm(v, u";", sqldMySQL), QStringLiteral("(a, (b) [c] )"));
    EXPECT_EQ(GetNextTerm(v, u";", sqldMySQL), QStringLiteral("x"));
    EXPECT_EQ(GetNextTerm(v, u";", sqldMySQL), QString());   // stops at ";"
    EXPECT_EQ(v.toString(), QStringLiteral(";"));

    // Back-quoted names, literals and comments are whole; a bracket inside
    // them does not count.
    const QString quoted = QStringLiteral("`Stawka  VAT` (a /* ) */, ')', `)`) -- (\nx");
    // With no stop characters, terms end at blanks outside brackets. The comment after the group
    // is skipped, and its bracket opens nothing.
    QStringView q(quoted);
    EXPECT_EQ(GetNextTerm(q, {}, sqldMySQL), QStringLiteral("`Stawka  VAT`"));
    EXPECT_EQ(GetNextTerm(q, {}, sqldMySQL), QStringLiteral("(a /* ) */, ')', `)`)"));
    EXPECT_EQ(GetNextTerm(q, {}, sqldMySQL), QStringLiteral("x"));

    // A group that is never closed takes the rest of the text.
    const QString open = QStringLiteral("(a (b");
    QStringView o(open);
    EXPECT_EQ(GetNextTerm(o, {}, sqldMySQL), QStringLiteral("(a (b"));
    EXPECT_TRUE(o.isEmpty());
}

TEST(SQLTokenizer, DialectNames)
{
    EXPECT_EQ(SQLDialectName(sqldMySQL), QStringLiteral("MYSQL"));
    EXPECT_EQ(SQLDialectName(sqldPostgres), QStringLiteral("POSTGRES SQL"));
    EXPECT_EQ(SQLDialectName(sqldDB2), QStringLiteral("IBM DB2"));
    EXPECT_EQ(SQLDialectName(sqldUnknown), QStringLiteral("Nieznany"));
    // A number outside the known dialects gets the same name as sqldUnknown.
    EXPECT_EQ(SQLDialectName(99), QStringLiteral("Nieznany"));
    EXPECT_EQ(SQLParserDialect(), sqldMySQL);
}

TEST(MySQLEscape, EscapesTheSevenCharacters)
{
    // QString keeps its length, so the zero character does not end the text; the final z shows
    // that escaping goes on after the last special character.
    const QString in = QStringLiteral("a") + QChar(0) + QStringLiteral("\n\r") + QChar(26) + QStringLiteral("\"'\\z");
    EXPECT_EQ(EscapeMySQLString(in), QString::fromUtf8(R"(a\0\n\r\Z\"\'\\z)"));
    // A single quote gets a backslash, never a doubled quote.
    EXPECT_EQ(EscapeMySQLString(QStringLiteral("O'Brien")), QStringLiteral("O\\'Brien"));
    EXPECT_EQ(EscapeMySQLString(QStringLiteral("zażółć")), QStringLiteral("zażółć"));
    // A null and an empty QString compare equal, so either result passes.
    EXPECT_EQ(EscapeMySQLString(QString()), QString());
}
