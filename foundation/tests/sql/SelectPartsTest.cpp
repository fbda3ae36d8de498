#include "sql/SQLTokenizer.h"
#include "sql/SelectParts.h"

#include <gtest/gtest.h>

TEST(SelectParts, SplitAndJoinReduceBlanks)
{
    TSelectParts p;
    ASSERT_TRUE(SplitSelect(QStringLiteral("SELECT a  FROM t   WHERE x = 1"), sqldMySQL, p));
    EXPECT_EQ(p.Prefix, QString());
    EXPECT_EQ(p.SelectList, QStringLiteral(" a"));
    EXPECT_EQ(p.FromPart, QStringLiteral(" t"));
    EXPECT_EQ(p.WherePart, QStringLiteral(" x = 1"));
    EXPECT_EQ(JoinSelect(p), QStringLiteral("SELECT a FROM  t WHERE  x = 1"));
}

TEST(SelectParts, AllClauses)
{
    TSelectParts p;
    ASSERT_TRUE(SplitSelect(QStringLiteral("select a, COUNT(*) from t group by a having COUNT(*) > 1 "
                                           "order by a DESC limit 10"),
                            sqldMySQL, p));
    EXPECT_EQ(p.SelectList, QStringLiteral(" a, COUNT(*)"));
    EXPECT_EQ(p.FromPart, QStringLiteral(" t"));
    EXPECT_EQ(p.GroupByPart, QStringLiteral(" a"));
    EXPECT_EQ(p.HavingPart, QStringLiteral(" having COUNT(*) > 1"));
    EXPECT_EQ(p.OrderByPart, QStringLiteral(" a DESC"));
    EXPECT_EQ(p.LimitPart, QStringLiteral(" limit 10"));
    EXPECT_EQ(JoinSelect(p),
              QStringLiteral("SELECT a, COUNT(*) FROM  t GROUP BY  a having COUNT(*) > 1 "
                             "ORDER BY  a DESC limit 10"));
}

TEST(SelectParts, ParameterNamedLikeAClauseWordStaysInItsPart)
{
    TSelectParts p;
    ASSERT_TRUE(SplitSelect(QStringLiteral("SELECT a, :WHERE FROM t WHERE b = :FROM AND c = :ORDER"), sqldMySQL, p));
    EXPECT_EQ(p.SelectList, QStringLiteral(" a, :WHERE"));
    EXPECT_EQ(p.WherePart, QStringLiteral(" b = :FROM AND c = :ORDER"));
    EXPECT_EQ(p.OrderByPart, QString());
}

TEST(SelectParts, PrefixTailAndNoSelect)
{
    TSelectParts p;
    ASSERT_TRUE(SplitSelect(QStringLiteral("SET NAMES cp1250; SELECT a FROM t; SELECT b"), sqldMySQL, p));
    EXPECT_EQ(p.Prefix, QStringLiteral("SET NAMES cp1250; "));
    EXPECT_EQ(p.FromPart, QStringLiteral(" t"));
    EXPECT_EQ(p.Tail, QStringLiteral("; SELECT b"));

    EXPECT_FALSE(SplitSelect(QStringLiteral("  UPDATE  t \t SET a = 1"), sqldMySQL, p));
    EXPECT_EQ(p.Prefix, QStringLiteral("UPDATE t SET a = 1"));
    EXPECT_EQ(JoinSelect(p), QStringLiteral("UPDATE t SET a = 1"));

    // A SELECT that does not start a statement is not the statement's.
    EXPECT_FALSE(SplitSelect(QStringLiteral("INSERT INTO t SELECT 1"), sqldMySQL, p));
    EXPECT_FALSE(SplitSelect(QString(), sqldMySQL, p));
    EXPECT_EQ(p.Prefix, QString());
}

TEST(SelectParts, CommentsFollowTheDialect)
{
    // Other dialects drop the comments they know, and only those.
    TSelectParts p;
    ASSERT_TRUE(SplitSelect(QStringLiteral("SELECT a -- c\nFROM t"), sqldPostgres, p));
    EXPECT_EQ(p.SelectList, QStringLiteral(" a"));
    EXPECT_EQ(JoinSelect(p), QStringLiteral("SELECT a FROM  t"));
    ASSERT_TRUE(SplitSelect(QStringLiteral("SELECT a # FROM x\nFROM t"), sqldPostgres, p));
    EXPECT_EQ(p.FromPart, QStringLiteral(" x\n t"));

    // MySQL keeps them where they stand, byte for byte, and reads no keyword
    // inside; a SELECT after a comment starts its statement.
    ASSERT_TRUE(SplitSelect(QStringLiteral("# lead\n/* ; */ SELECT a # FROM x\n-- ORDER BY 9\nFROM t /*WHERE*/"),
                            sqldMySQL, p));
    EXPECT_EQ(p.Prefix, QStringLiteral("# lead\n/* ; */ "));
    EXPECT_EQ(p.SelectList, QStringLiteral(" a # FROM x\n-- ORDER BY 9\n"));
    EXPECT_EQ(p.FromPart, QStringLiteral(" t /*WHERE*/"));
    EXPECT_EQ(p.OrderByPart, QString());
}

TEST(SelectParts, QuotedTextsAndBracketsAreOneTerm)
{
    TSelectParts p;
    ASSERT_TRUE(SplitSelect(QStringLiteral("SELECT a FROM t WHERE b = 'x\\' FROM y' AND c IN (SELECT c FROM u "
                                           "WHERE d = 1) ORDER BY a"),
                            sqldMySQL, p));
    EXPECT_EQ(p.WherePart, QStringLiteral(" b = 'x\\' FROM y' AND c IN (SELECT c FROM u WHERE d = 1)"));
    EXPECT_EQ(p.OrderByPart, QStringLiteral(" a"));

    // A literal ending in an escaped backslash does not swallow the rest.
    ASSERT_TRUE(SplitSelect(QStringLiteral("SELECT a FROM t WHERE b = 'x\\\\' ORDER BY a"), sqldMySQL, p));
    EXPECT_EQ(p.WherePart, QStringLiteral(" b = 'x\\\\'"));
    EXPECT_EQ(p.OrderByPart, QStringLiteral(" a"));
}

TEST(SelectParts, UnionStopsClauseWordsButNotOrderBy)
{
    TSelectParts p;
    ASSERT_TRUE(
        SplitSelect(QStringLiteral("SELECT a FROM t UNION SELECT b FROM u WHERE z=1 ORDER BY 1"), sqldMySQL, p));
    EXPECT_EQ(p.FromPart, QStringLiteral(" t"));
    EXPECT_EQ(p.WherePart, QString());
    EXPECT_EQ(p.HavingPart, QStringLiteral(" UNION SELECT b FROM u WHERE z=1"));
    EXPECT_EQ(p.OrderByPart, QStringLiteral(" 1"));
    EXPECT_EQ(JoinSelect(p), QStringLiteral("SELECT a FROM  t UNION SELECT b FROM u WHERE z=1 ORDER BY  1"));
}

TEST(SelectParts, GroupWithoutByAndLineBreaks)
{
    TSelectParts p;
    ASSERT_TRUE(SplitSelect(QStringLiteral("SELECT a FROM t GROUP x"), sqldMySQL, p));
    EXPECT_EQ(p.GroupByPart, QStringLiteral(" x"));

    ASSERT_TRUE(SplitSelect(QStringLiteral("SELECT a\r\nFROM t\r\nWHERE x = 1\r\n"), sqldMySQL, p));
    EXPECT_EQ(p.SelectList, QStringLiteral(" a\r\n"));
    EXPECT_EQ(p.FromPart, QStringLiteral(" t\r\n"));
    EXPECT_EQ(p.WherePart, QStringLiteral(" x = 1\r\n"));
}
