/*
 * Checks the SQL layout routine by comparing its whole output, blanks and line breaks included,
 * with lines laid out by hand. The tests pass a text, a dialect and a width: 80 leaves the short
 * statements uncut, so only the clause layout shows, while widths from 6 to 30 force cuts. The
 * lines helper joins the expected lines with CR LF, the break that the formatter inserts.
 */
#include "sql/FormatSQLText.h"
#include "sql/SQLTokenizer.h"

#include <gtest/gtest.h>

namespace {

QString lines(std::initializer_list<const char *> l)
{
    QStringList r;
    for (const char *s : l)
        r.append(QString::fromUtf8(s));
    return r.join(QStringLiteral("\r\n"));
}

}   // namespace

TEST(FormatSQLText, ClausesOnTheirOwnLines)
{
    // Only the first SELECT is laid out: in the last case the text after the semicolon stays on
    // the line of t. A FROM that already follows a line break gets no break after it, the leading
    // select comes out in capitals while later keywords keep their case, and :from is a parameter
    // name, not a clause.
    struct Case {
        const char *sql;
        QString expected;
    } cases[] = {
        {"SELECT a, b FROM t WHERE x = 1 AND y = 2 GROUP BY a HAVING COUNT(*) > 1 ORDER BY a",
         lines({"SELECT", "a, b", "FROM", "t", "WHERE", "x = 1 AND y = 2", "GROUP BY", "a", "HAVING", "COUNT(*) > 1",
                "ORDER BY", "a"})},
        {"select a from t left join u on u.id = t.id inner join v on v.id = t.id where v.x = :from",
         lines({"SELECT", "a", "from", "t", "left join u on u.id = t.id", "inner join v on v.id = t.id", "where",
                "v.x = :from"})},
        {"SET @a = 1;  SELECT a FROM t", lines({"SET @a = 1;", "SELECT", "a", "FROM", "t"})},
        {"SELECT a\r\nFROM t", lines({"SELECT", "a", "FROM t"})},
        {"SELECT a FROM t WHERE b IN (SELECT c FROM u WHERE d = 1)",
         lines({"SELECT", "a", "FROM", "t", "WHERE", "b IN (SELECT c FROM u WHERE d = 1)"})},
        {"SELECT a FROM t; SELECT b FROM u", lines({"SELECT", "a", "FROM", "t; SELECT b FROM u"})},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatSQLText(QString::fromUtf8(c.sql), sqldMySQL, 80), c.expected) << c.sql;
}

TEST(FormatSQLText, TextWithoutSelectIsUnchanged)
{
    const QString s = QStringLiteral("UPDATE  t SET a = 1\nWHERE b = 2");
    EXPECT_EQ(FormatSQLText(s, sqldMySQL, 80), s);
    EXPECT_EQ(FormatSQLText(QString(), sqldMySQL, 80), QString());
}

TEST(FormatSQLText, LongConditionsBreakBeforeAnd)
{
    const QString s = QStringLiteral("SELECT a FROM t WHERE (aaaa=1) AND (bbbb=2) AND (cccc=3) AND (dddd=4)");
    // At width 30 the first two conditions take 21 characters; a third would make 34, so the break
    // goes before its AND.
    EXPECT_EQ(FormatSQLText(s, sqldMySQL, 30),
              lines({"SELECT", "a", "FROM", "t", "WHERE", "(aaaa=1) AND (bbbb=2)", "AND (cccc=3) AND (dddd=4)"}));
}

TEST(FormatSQLText, LongLinesAreCut)
{
    EXPECT_EQ(FormatSQLText(QStringLiteral("SELECT aaaaaaaaaa, bbbbbbbbbb, cccccccccc FROM t"), sqldMySQL, 25),
              lines({"SELECT", "aaaaaaaaaa, bbbbbbbbbb,", " cccccccccc", "FROM", "t"}));
    // The blank counts towards the width and stays at the end of the line: "aaaa bbbb " is exactly
    // 10 characters.
    EXPECT_EQ(FormatSQLText(QStringLiteral("SELECT aaaa bbbb cccc FROM t"), sqldMySQL, 10),
              lines({"SELECT", "aaaa bbbb ", "cccc", "FROM", "t"}));
    EXPECT_EQ(FormatSQLText(QStringLiteral("SELECT abcdefghijklmnopqrstuvwxy FROM t"), sqldPostgres, 10),
              lines({"SELECT", "abcdefghij", "klmnopqrst", "uvwxy", "FROM", "t"}));
}

TEST(FormatSQLText, MySQLCutsOnlyWhereALineBreakMayStand)
{
    // In MySQL a line is cut only after blanks, "," or ";": a word, literal,
    // name, comment or operator longer than the width stays whole (the cut
    // goes to the first such point beyond the width), a line break inside a
    // literal stays its own, and no keyword is read inside them.
    EXPECT_EQ(FormatSQLText(QStringLiteral("SELECT abcdefghijklmnopqrstuvwxy FROM t"), sqldMySQL, 10),
              lines({"SELECT", "abcdefghijklmnopqrstuvwxy", "FROM", "t"}));
    EXPECT_EQ(FormatSQLText(QStringLiteral("SELECT 'a, b; c  d', `x  y` -- FROM, WHERE long\nFROM t"), sqldMySQL, 13),
              lines({"SELECT", "'a, b; c  d',", " `x  y` ", "-- FROM, WHERE long", "FROM t"}));
    // The literal alone fills all 12 places, so the cut waits for the comma after it, the 13th
    // character.
    EXPECT_EQ(FormatSQLText(QStringLiteral("SELECT 'a, b; c  d', x"), sqldMySQL, 12),
              lines({"SELECT", "'a, b; c  d',", " x"}));
    EXPECT_EQ(FormatSQLText(QStringLiteral("SELECT aaaa<=1e-5||@@bb, c"), sqldMySQL, 6),
              lines({"SELECT", "aaaa<=1e-5||@@bb,", " c"}));
    EXPECT_EQ(FormatSQLText(QStringLiteral("SELECT 'line\none' AS x FROM t WHERE a = 1"), sqldMySQL, 80),
              QStringLiteral("SELECT\r\n'line\none' AS x\r\nFROM\r\nt\r\nWHERE\r\na = 1"));
}
