#include "core/Exceptions.h"
#include "sql/SQLText.h"

#include <gtest/gtest.h>

TEST(SQLText, FloatsAndDatesInServerNotation)
{
    EXPECT_EQ(FloatToSQL(1.5), QStringLiteral("          1.500000"));
    EXPECT_EQ(FloatToSQL(1.5).size(), 18);
    EXPECT_EQ(FloatToSQL(-1234.5678), QStringLiteral("      -1234.567800"));
    EXPECT_EQ(FloatToSQLText(1.5), QStringLiteral("1.5"));
    EXPECT_EQ(FloatToSQLText(-0.25), QStringLiteral("-0.25"));
    EXPECT_EQ(FloatToSQLText(1e20), QStringLiteral("1E20"));

    const TDateTime d = EncodeDate(2024, 3, 9);
    const TDateTime dt = EncodeDateTime(2024, 3, 9, 8, 5, 42, 0);
    EXPECT_EQ(DateToSQL(d), QStringLiteral("2024-03-09"));
    EXPECT_EQ(DateToSQLQuoted(dt), QStringLiteral("'2024-03-09'"));
    EXPECT_EQ(DateTimeToSQL(dt), QStringLiteral("2024-03-09 08:05"));
    EXPECT_EQ(DateTimeToSQLQuoted(d), QStringLiteral("'2024-03-09 00:00'"));
}

TEST(SQLText, LiteralsAreEscapedAndIndependentOfTheLocale)
{
    struct Case {
        Variant value;
        QChar quote;
        QString literal;
    } cases[] = {
        {Variant(42), u'\'', QStringLiteral("42")},
        {Variant(int64_t(-9000000000)), u'\'', QStringLiteral("-9000000000")},
        {Variant(1.5), u'\'', QStringLiteral("1.5")},   // never "1,5"
        {Variant(Currency::FromDouble(1234.5)), u'\'', QStringLiteral("1234.5")},
        {Variant::FromDateTime(EncodeDate(2024, 3, 31)), u'\'', QStringLiteral("'2024-03-31'")},
        {Variant::FromDateTime(EncodeDateTime(2024, 3, 31, 8, 5, 7, 0)), u'\'',
         QStringLiteral("'2024-03-31 08:05:07'")},
        {Variant(QStringLiteral("O'Brien")), u'\'', QStringLiteral("'O\\'Brien'")},
        {Variant(QStringLiteral("ends with \\")), u'\'', QStringLiteral("'ends with \\\\'")},
        {Variant(QStringLiteral("a\"b")), u'"', QStringLiteral("\"a\\\"b\"")},
        {Variant(QStringLiteral("x'y")), QChar(), QStringLiteral("x\\'y")},
        {Variant::FromText(QStringLiteral("ansi"), varString), u'\'', QStringLiteral("'ansi'")},
        {Variant(true), u'\'', QStringLiteral("True")},
        {Variant::Null(), u'\'', QString()},
        {Variant(), u'\'', QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VariantToSQLLiteral(c.value, c.quote), c.literal) << c.literal.toStdString();

    // Quotes are escaped with a backslash, and so is a backslash that would
    // otherwise escape the closing quote.
    EXPECT_EQ(EscapeQuotes(QStringLiteral("a'b\\")), QStringLiteral("a\\'b\\\\"));
}

TEST(SQLText, Conditions)
{
    EXPECT_EQ(MakeSQLCondition(QStringLiteral("f"), 1, QStringLiteral("=")), QStringLiteral("f=1"));
    EXPECT_EQ(MakeSQLCondition(QStringLiteral("f"), Null(), QStringLiteral("=")), QStringLiteral("f IS  NULL "));
    EXPECT_EQ(MakeSQLCondition(QStringLiteral("f"), Unassigned(), QStringLiteral("=")), QStringLiteral("f IS  NULL "));
    EXPECT_EQ(MakeSQLCondition(QStringLiteral("f"), Null(), QStringLiteral("<>")), QString());
    EXPECT_EQ(MakeSQLCondition(QStringLiteral("f"), QStringLiteral("x'y"), QStringLiteral(" LIKE ")),
              QStringLiteral("f LIKE 'x\\'y'"));
    EXPECT_EQ(MakeSQLCondition(QStringLiteral("f"), 2.5, QStringLiteral(">=")), QStringLiteral("f>=2.5"));

    EXPECT_EQ(MakeSQLListCondition(QStringLiteral("a; b"), VarArrayOf({1, Null()}), QStringLiteral("="), u'\'',
                                   QStringLiteral("t."), oaAND),
              QStringLiteral("(t.a=1) AND (t.b IS  NULL )"));
    EXPECT_EQ(MakeSQLListCondition(QStringLiteral("a;b"), VarArrayOf({1, Null()}), QStringLiteral("<>"), u'\'',
                                   QString(), oaOR),
              QStringLiteral("(a<>1)"));
    EXPECT_EQ(
        MakeSQLListCondition(QStringLiteral("a;b;"), VarArrayOf({1, 2}), QStringLiteral("="), u'\'', QString(), oaOR),
        QStringLiteral("(a=1) OR (b=2)"));
    EXPECT_EQ(MakeSQLListCondition(QStringLiteral("a"), 5, QStringLiteral("="), u'\'', QStringLiteral("t."), oaAND),
              QStringLiteral("t.a=5"));
    // A value missing for a field is an error, not a silently dropped condition.
    EXPECT_THROW(
        MakeSQLListCondition(QStringLiteral("a;b;c"), VarArrayOf({1, 2}), QStringLiteral("="), u'\'', QString(), oaAND),
        EVariantError);

    EXPECT_EQ(JoinConditions(VarArrayOf({"a", "b", "c"}), VarArrayOf({1, 2, 3}), QStringLiteral("="), oaOR, 0, 1),
              QStringLiteral("a=1 OR b=2"));
    EXPECT_EQ(JoinValuesText(VarArrayOf({1, "x", 2}), 0, 2, QStringLiteral(";")), QStringLiteral("1;x;2"));
    EXPECT_EQ(JoinWithWord(QStringLiteral("a"), QStringLiteral("b"), oaDelimiter), QStringLiteral("a, b"));
    EXPECT_EQ(JoinWithWord(QString(), QStringLiteral("b"), oaAND), QStringLiteral("b"));
    EXPECT_EQ(JoinWithWord(QStringLiteral("a"), QString(), oaOR), QStringLiteral("a"));
}

TEST(SQLText, SetsAndIntegerLists)
{
    const TSmallIntSet s = SmallIntSet({1, 3, 5, 300});
    EXPECT_EQ(MakeSQLInSet(0, 4, s, QStringLiteral("f")), QStringLiteral("f in (1,3)"));
    EXPECT_EQ(MakeSQLInSet(6, 255, s, QStringLiteral("f")), QString());
    EXPECT_EQ(MakeSQLOrSet(-10, 1000, s, QStringLiteral("f")), QStringLiteral("((f = 1) or (f = 3) or (f = 5))"));
    EXPECT_EQ(MakeSQLOrSet(2, 2, s, QStringLiteral("f")), QString());
    EXPECT_EQ(IntListCondition({1, 2}, QStringLiteral("id"), QStringLiteral("="), QStringLiteral(" OR ")),
              QStringLiteral("(id=1 OR id=2)"));
    EXPECT_EQ(IntListCondition(QList<int>(), QStringLiteral("id"), QStringLiteral("="), QStringLiteral(" OR ")),
              QString());
    TIntListSQL list;
    EXPECT_EQ(list.GetSQLCondition(QStringLiteral("k"), QStringLiteral("<>"), QStringLiteral(" AND ")), QString());
    list.AddUnique(4);
    list.AddUnique(9);
    list.AddUnique(4);
    EXPECT_EQ(list.GetSQLCondition(QStringLiteral("k"), QStringLiteral("<>"), QStringLiteral(" AND ")),
              QStringLiteral("(k<>4 AND k<>9)"));
}

TEST(SQLText, AddSQLWhereOnASelect)
{
    const QString one = AddSQLWhere(QStringLiteral("SELECT a FROM t"), QStringLiteral("c1"));
    EXPECT_EQ(one, QStringLiteral("SELECT a FROM  t WHERE c1 "));
    const QString two = AddSQLWhere(one, QStringLiteral("c2"));
    EXPECT_EQ(two, QStringLiteral("SELECT a FROM  t WHERE  c1  AND c2 "));
    EXPECT_EQ(AddSQLWhere(two, QStringLiteral("(c3 OR c4)"), oaOR),
              QStringLiteral("SELECT a FROM  t WHERE  c1 AND c2  OR (c3 OR c4) "));

    // An empty condition leaves the text as it was, blanks included.
    EXPECT_EQ(AddSQLWhere(QStringLiteral("SELECT  a  FROM t"), QString()), QStringLiteral("SELECT  a  FROM t"));

    // The WHERE goes before the clauses that follow it.
    EXPECT_EQ(AddSQLWhere(QStringLiteral("SELECT a FROM t ORDER BY a"), QStringLiteral("b = 1")),
              QStringLiteral("SELECT a FROM  t WHERE b = 1  ORDER BY  a"));
}

TEST(SQLText, LineBreaksInAConditionDoNotGlueTerms)
{
    const QString sql = QStringLiteral("SELECT *\r\nFROM t\r\nWHERE a = 1\r\nAND b = 2\r\nORDER BY a");
    const QString r = AddSQLWhere(sql, QStringLiteral("c = 3"));
    EXPECT_TRUE(r.contains(QStringLiteral("a = 1 AND b = 2"))) << r.toStdString();
    EXPECT_TRUE(r.contains(QStringLiteral("  AND c = 3  ORDER BY  a"))) << r.toStdString();
    EXPECT_FALSE(r.contains(QStringLiteral("1AND")));
}

TEST(SQLText, AddSQLWhereOnOtherStatements)
{
    struct Case {
        const char *sql;
        const char *expected;
    } cases[] = {
        // Appended at the end when there is no WHERE.
        {"UPDATE t SET a = 1", "UPDATE t SET a = 1\r\nWHERE \r\n b = 2 "},
        // The new condition first, right after the keyword.
        {"DELETE FROM t WHERE a = 1", "DELETE FROM t WHERE  b = 2 AND  a = 1"},
        // Before the clause that follows.
        {"UPDATE t SET a = 1 ORDER BY c LIMIT 1", "UPDATE t SET a = 1 \r\nWHERE \r\n b = 2 ORDER BY c LIMIT 1"},
        // Inside the statement, not after its ";".
        {"UPDATE t SET a = 1;", "UPDATE t SET a = 1\r\nWHERE \r\n b = 2 ;"},
        // The WHERE of a subquery is not the statement's.
        {"UPDATE t SET a = (SELECT MAX(x) FROM u WHERE u.k = t.k)",
         "UPDATE t SET a = (SELECT MAX(x) FROM u WHERE u.k = t.k)\r\nWHERE \r\n b = 2 "},
        {"UPDATE t SET a = (SELECT MAX(x) FROM u WHERE u.k = t.k) WHERE t.g = 1",
         "UPDATE t SET a = (SELECT MAX(x) FROM u WHERE u.k = t.k) WHERE  b = 2 AND  t.g = 1"},
        // Nor is a WHERE inside a literal or a comment.
        {"UPDATE t SET a = 'x\\' WHERE (y'", "UPDATE t SET a = 'x\\' WHERE (y'\r\nWHERE \r\n b = 2 "},
        {"/* WHERE */ DELETE FROM t", "/* WHERE */ DELETE FROM t\r\nWHERE \r\n b = 2 "},
        // A WHERE without a body takes the condition.
        {"DELETE FROM t WHERE", "DELETE FROM t WHERE b = 2 "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AddSQLWhere(QString::fromUtf8(c.sql), QStringLiteral("b = 2")), QString::fromUtf8(c.expected))
            << c.sql;
}

TEST(SQLText, HavingGroupByAndOrderBy)
{
    const QString having =
        AddSQLHaving(QStringLiteral("SELECT a, COUNT(*) FROM t GROUP BY a"), QStringLiteral("COUNT(*) > 1"));
    EXPECT_EQ(having, QStringLiteral("SELECT a, COUNT(*) FROM  t GROUP BY  a\r\nHAVING \r\n COUNT(*) > 1 "));
    const QString having2 = AddSQLHaving(having, QStringLiteral("SUM(x) > 0"));
    EXPECT_EQ(having2.count(QStringLiteral("HAVING")), 1);
    EXPECT_TRUE(having2.contains(QStringLiteral("COUNT(*) > 1  AND SUM(x) > 0 "))) << having2.toStdString();

    EXPECT_EQ(AddSQLOrderBy(QStringLiteral("SELECT a FROM t ORDER BY a"), QStringLiteral("b DESC")),
              QStringLiteral("SELECT a FROM  t ORDER BY  a  ,b DESC "));
    EXPECT_EQ(AddSQLGroupBy(QStringLiteral("SELECT a FROM t"), QStringLiteral("a")),
              QStringLiteral("SELECT a FROM  t GROUP BY a "));
    EXPECT_EQ(AddSQLOrderBy(QStringLiteral("DELETE FROM t WHERE a = 1"), QStringLiteral("b")),
              QStringLiteral("DELETE FROM t WHERE a = 1\r\nORDER BY \r\n b "));
    EXPECT_EQ(SQLClauseKeywordText(scWhere), QStringLiteral("\r\nWHERE \r\n"));
    EXPECT_EQ(SQLClauseKeywordText(scGroupBy), QStringLiteral("\r\nGROUP BY \r\n"));
}

TEST(SQLText, SetAndGetWhere)
{
    const QString sql = QStringLiteral("SELECT a FROM t WHERE x = 1 ORDER BY a");
    EXPECT_EQ(SetSQLWhere(sql, QString()), QStringLiteral("SELECT a FROM  t ORDER BY  a"));
    EXPECT_EQ(SetSQLWhere(sql, QStringLiteral("y = 2")), QStringLiteral("SELECT a FROM  t WHERE y = 2  ORDER BY  a"));
    EXPECT_EQ(SetSQLWhere(QStringLiteral("UPDATE  t SET a = 1"), QStringLiteral("y = 2")),
              QStringLiteral("UPDATE t SET a = 1"));
    EXPECT_EQ(GetSQLWhere(sql), QStringLiteral(" x = 1"));
    EXPECT_EQ(GetSQLWhere(QStringLiteral("DELETE FROM t WHERE x = 1")), QString());
    // A bracketed query's WHERE is its first branch's.
    EXPECT_EQ(GetSQLWhere(QStringLiteral("((SELECT a FROM t WHERE x = 1)) UNION (SELECT a FROM u WHERE y = 2)")),
              QStringLiteral(" x = 1"));
}

TEST(SQLText, JoinedTextKeepsWhatTheServerReads)
{
    // "1--" before ";" is two minus signs: a blank after them would make the
    // rest of the line a comment that swallows the condition.
    EXPECT_EQ(AddSQLWhere(QStringLiteral("SELECT 1--;"), QStringLiteral("zzq = 1")),
              QStringLiteral("SELECT 1- - WHERE zzq = 1 ;"));
    // The condition's own line comment ends before the next clause.
    EXPECT_EQ(AddSQLWhere(QStringLiteral("SELECT a FROM t LIMIT 1"), QStringLiteral("b = 1 # bez c")),
              QStringLiteral("SELECT a FROM  t WHERE b = 1 # bez c\r\n  LIMIT 1"));
    // An empty select list keeps the statement and its clauses.
    EXPECT_EQ(SetSQLWhere(QStringLiteral("SELECT FROM t WHERE a = 1"), QStringLiteral("b = 2")),
              QStringLiteral("SELECT FROM  t WHERE b = 2 "));
}

TEST(SQLText, SelectFromTableAndFieldLists)
{
    EXPECT_EQ(BuildSelectFromTable(QStringLiteral("kontrah"), QStringLiteral("GUID; Nazwa"), QStringLiteral("k"),
                                   QStringLiteral("k.Aktywny = 1"), false),
              QStringLiteral("SELECT k.GUID,k.Nazwa FROM  kontrah k WHERE k.Aktywny = 1 "));
    EXPECT_EQ(BuildSelectFromTable(QStringLiteral("kontrah"), QString(), QStringLiteral("k."), QString(), true),
              QStringLiteral("SELECT COUNT(*) AS COUNT_VALUE FROM kontrah k "));
    EXPECT_EQ(
        BuildSelectFromTable(QStringLiteral("kontrah k"), QStringLiteral("a"), QStringLiteral("k"), QString(), false),
        QStringLiteral("SELECT k.a FROM kontrah k "));
    EXPECT_EQ(BuildSelectFromTable(QString(), QStringLiteral("a"), QStringLiteral("k"), QString(), false), QString());
    EXPECT_EQ(BuildSelectFromTable(QStringLiteral("t"), QString(), QStringLiteral("k"), QString(), false), QString());

    EXPECT_EQ(AliasPrefix(QStringLiteral("k")), QStringLiteral("k."));
    EXPECT_EQ(AliasPrefix(QStringLiteral("k.")), QStringLiteral("k."));
    EXPECT_EQ(AliasPrefix(QString()), QString());
    EXPECT_EQ(PrefixFieldList(QStringLiteral(" a; b ;c;"), QStringLiteral("t")), QStringLiteral("t.a,t.b,t.c"));
    EXPECT_EQ(PrefixFieldList(QStringLiteral("a;b"), QString()), QStringLiteral("a,b"));
    QStringList fields;
    SplitFieldList(QStringLiteral("x ; y"), fields);
    EXPECT_EQ(fields, QStringList({QStringLiteral("x"), QStringLiteral("y")}));
    EXPECT_EQ(CutAtSemicolon(QStringLiteral("a;b")), QStringLiteral("a"));
    EXPECT_EQ(CutAtSemicolon(QStringLiteral("ab")), QStringLiteral("ab"));
}

TEST(SQLText, DateGroupings)
{
    EXPECT_EQ(SQLYear(QStringLiteral("d")), QStringLiteral("Year(d)"));
    EXPECT_EQ(SQLQuarterRoman(QStringLiteral("d")), QStringLiteral("ELT(Quarter(d), 'I', 'II', 'III', 'IV')"));
    EXPECT_EQ(SQLMonthName(QStringLiteral("d")),
              QStringLiteral("ELT(Month(d), 'Sty', 'Lut', 'Mar', 'Kwi', 'Maj', 'Czer', 'Lip', 'Sier', 'Wrze', "
                             "'Paź', 'List', 'Grud')"));
    EXPECT_EQ(SQLWeekKey(QStringLiteral("y"), QStringLiteral("w")), QStringLiteral("y*52 + w"));
    EXPECT_EQ(SQLMonthKey(QStringLiteral("y"), QStringLiteral("m")), QStringLiteral("y*12 + m"));
    EXPECT_EQ(SQLQuarterKey(QStringLiteral("y"), QStringLiteral("q")), QStringLiteral("y*12 + q"));
    const QString pad(26, u' ');
    EXPECT_EQ(SQLWeekLabel(QStringLiteral("w"), QStringLiteral("y")),
              QStringLiteral("Concat(w, ' tydz. - ',y,'") + pad + u'\'');
    EXPECT_EQ(SQLMonthLabel(QStringLiteral("m"), QStringLiteral("y")),
              QStringLiteral("Concat(m , ' - ',y,'") + pad + u'\'');
    EXPECT_EQ(SQLPeriodLabel(spMonth, QStringLiteral("d")),
              QStringLiteral("Concat(DATE_FORMAT(d, '%Y'), ' m-c ', DATE_FORMAT(d, '%m'))"));
    EXPECT_EQ(SQLPeriodLabel(spWeek, QStringLiteral("d")),
              QStringLiteral("Concat(DATE_FORMAT(d, '%Y'), ' tydz. ', DATE_FORMAT(d, '%u'))"));
    EXPECT_EQ(SQLPeriodLabel(spQuarter, QStringLiteral("d")),
              QStringLiteral("Concat(DATE_FORMAT(d, '%Y'), ' kwar. ', Quarter(d))"));
    EXPECT_EQ(SQLPeriodLabel(spYear, QStringLiteral("d")), QStringLiteral("Concat(DATE_FORMAT(d, '%Y'), 'r.', ' ')"));
    EXPECT_EQ(SQLPeriodLabel(spExpression, QStringLiteral("d")), QStringLiteral("Concat(d, '', ' ')"));
    EXPECT_EQ(SQLPeriodLabel(TSQLPeriodKind(spExpression + 1), QStringLiteral("d")), QString());
}
