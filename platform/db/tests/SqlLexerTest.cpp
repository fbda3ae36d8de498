/*
 * Checks how the lexer splits SQL text, in two ways. A table of hand-written statements fixes the
 * exact lexemes, each flattened to a kind letter and its text so that a failure prints readably.
 * Then random mixtures of awkward pieces check that the lexemes cover the whole input, whatever
 * their kinds. Both loops call Next() until it returns the End kind.
 */
#include "db/SqlLexer.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <random>

namespace {

using K = TSqlLexemeKind;

// Each lexeme as a kind letter and its text.
QStringList lexemes(const QString &text)
{
    // Indexed by the numeric value of the kind, so the letters must stay in the order of
    // TSqlLexemeKind; a kind added or moved there needs the same change here.
    static const char letters[] = "EBLWNTQ#/!*S";
    QStringList r;
    TSqlLexer lexer(text);
    // End stops the loop before it is listed, so its letter E never shows in a result.
    for (TSqlLexeme l = lexer.Next(); l.Kind != K::End; l = lexer.Next())
        r.append(QChar::fromLatin1(letters[int(l.Kind)]) + QStringLiteral(":") + lexer.TextOf(l).toString());
    return r;
}

}   // namespace

TEST(SqlLexer, ReadsAsTheServerDoes)
{
    struct Case {
        const char *name;
        const char *text;
        QStringList expected;
    } cases[] = {
        {"texts: backslash escapes, doubled quotes, line breaks inside",
         "'a\\'b' \"c\"\"d\" 'x\\\\'y 'l\r\nm'",
         {"T:'a\\'b'", "B: ", "T:\"c\"\"d\"", "B: ", "T:'x\\\\'", "W:y", "B: ", "T:'l\r\nm'"}},
        {"back-quoted names: no backslash escapes, doubled backquote",
         "`Stawka  VAT` `a``b` `c\\`",
         {"Q:`Stawka  VAT`", "B: ", "Q:`a``b`", "B: ", "Q:`c\\`"}},
        {"line comments end before the line break; -- needs a blank or control after it",
         "# a;'\r\n-- b\n--\tc\n--d --",
         {"#:# a;'", "L:\r\n", "#:-- b", "L:\n", "#:--\tc", "L:\n", "S:-", "S:-", "W:d", "B: ", "#:--"}},
        {"block comments do not nest; an open one runs to the end",
         "/* a /* b */c/* open",
         {"/:/* a /* b */", "W:c", "/:/* open"}},
        {"executable comments are code, their version taken with the mark",
         "/*!50001 SELECT 1*/ /*M!100301 x */ /*!y*/ /*!123*/",
         {"!:/*!50001", "B: ",  "W:SELECT", "B: ",   "N:1", "*:*/", "B: ", "!:/*M!100301", "B: ",   "W:x",
          "B: ",        "*:*/", "B: ",      "!:/*!", "W:y", "*:*/", "B: ", "!:/*!",        "N:123", "*:*/"}},
        {"versions of MySQL 5.7 on are comments to MariaDB, with one nested comment",
         "/*!50700 a /* b */ c */d /*M!50700 e*/",
         {"/:/*!50700 a /* b */ c */", "W:d", "B: ", "!:/*M!50700", "B: ", "W:e", "*:*/"}},
        {"*/ ends only an executable comment: a*/*c*/b multiplies", "a*/*c*/b", {"W:a", "S:*", "/:/*c*/", "W:b"}},
        {"names, numbers, symbols and blanks of every kind",
         "t1.$x_ż\t\v\f3.5e9 1.a :p;\r1e-5 2e+x",
         {"W:t1", "S:.", "W:$x_ż", "B:\t\v\f", "N:3.5e9", "B: ", "N:1", "S:.", "W:a", "B: ", "S::", "W:p", "S:;",
          "L:\r", "N:1e-5", "B: ", "N:2e", "S:+", "W:x"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lexemes(QString::fromUtf8(c.text)), c.expected);
    }
}

TEST(SqlLexer, LexemesCoverAnyTextWithoutGaps)
{
    // Malformed text (open quotes and comments, stray marks) never stops the
    // lexer: every lexeme is non-empty and they follow each other to the end.
    const QStringList pieces = {
        QStringLiteral("'"),  QStringLiteral("\""),    QStringLiteral("`"),    QStringLiteral("\\"),
        QStringLiteral("#"),  QStringLiteral("--"),    QStringLiteral("-"),    QStringLiteral("/*"),
        QStringLiteral("*/"), QStringLiteral("/*!"),   QStringLiteral("/*M!"), QStringLiteral("5"),
        QStringLiteral("e"),  QStringLiteral("+"),     QStringLiteral("."),    QStringLiteral(" "),
        QStringLiteral("\t"), QStringLiteral("\r"),    QStringLiteral("\n"),   QStringLiteral("ż"),
        QString(QChar(0)),    QStringLiteral("50700"),
    };
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 rng(131);
    for (int i = 0; i < 3000; ++i) {
        QString text;
        // Joins 0 to 29 pieces. With 0 the text is empty, End comes first and at stays 0, equal to
        // the size.
        for (int k = int(rng() % 30); k > 0; --k)
            text += pieces[qsizetype(rng() % pieces.size())];
        SCOPED_TRACE(text.toStdString());
        TSqlLexer lexer(text);
        qsizetype at = 0;
        for (TSqlLexeme l = lexer.Next(); l.Kind != K::End; l = lexer.Next()) {
            // Start must equal the end of the lexeme before it, which rules out gaps and overlaps:
            // "--e" gives starts 0, 1 and 2 and ends at 3. These are ASSERTs because a lexeme of
            // length 0 could repeat forever; the test stops instead.
            ASSERT_EQ(l.Start, at);
            ASSERT_GT(l.Length, 0);
            at = l.End();
        }
        // Catches an End returned too early, which the checks inside the loop would miss.
        EXPECT_EQ(at, text.size());
    }
}
