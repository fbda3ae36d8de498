/*
 * Checks how SQL text becomes typed tokens and how a script is cut into statements. The kind of a
 * name depends on what stands before and after it, so most tests compare whole token sequences and
 * not single words. The step-by-step calls carry their state in the caller's variables (position,
 * end-of-statement flag, statement type), while ScriptTokens and SplitSQLScript take the text in
 * one call. The table name lookup and the token captions are checked at the end.
 */
#include "sql/SQLTokenizer.h"
#include "sql/ScriptTokenizer.h"

#include <gtest/gtest.h>

namespace {

// Keeps kind and text and drops the positions, which TokenPositionsCoverTheirText checks. Text is
// the value without its quotes, not the source characters.
QList<QPair<int, QString>> kinds(const QString &text, int dialect = sqldMySQL)
{
    QList<QPair<int, QString>> r;
    for (const TScriptToken &t : ScriptTokens(text, dialect))
        r.append({t.Kind, t.Text});
    return r;
}

}   // namespace

TEST(ScriptTokenizer, KindsOfASelect)
{
    const auto got =
        kinds(QStringLiteral("SELECT DISTINCT k.a, * FROM kontrah k WHERE b IS NOT NULL AND c LIKE 'x%' OR d IS NULL "
                             "GROUP BY a HAVING x ORDER BY a DESC, b ASC FOR UPDATE"));
    // k before the dot is a table name and so is the alias after kontrah, while names after WHERE,
    // GROUP BY and ORDER BY are fields. Keywords of several words, such as IS NOT NULL, come as
    // one token. Dots and commas give no entry.
    const QList<QPair<int, QString>> expected = {
        {stkSelect, "SELECT"},
        {stkDistinct, "DISTINCT"},
        {stkTableName, "k"},
        {stkFieldName, "a"},
        {stkAllFields, "*"},
        {stkFrom, "FROM"},
        {stkTableName, "kontrah"},
        {stkTableName, "k"},
        {stkWhere, "WHERE"},
        {stkFieldName, "b"},
        {stkIsNotNull, "IS NOT NULL"},
        {stkAnd, "AND"},
        {stkFieldName, "c"},
        {stkLike, "LIKE"},
        {stkValue, "x%"},
        {stkOr, "OR"},
        {stkFieldName, "d"},
        {stkIsNull, "IS NULL"},
        {stkGroupBy, "GROUP BY"},
        {stkFieldName, "a"},
        {stkHaving, "HAVING"},
        {stkFieldName, "x"},
        {stkOrderBy, "ORDER BY"},
        {stkFieldName, "a"},
        {stkDescending, "DESC"},
        {stkFieldName, "b"},
        {stkAscending, "ASC"},
        {stkForUpdate, "FOR UPDATE"},
    };
    ASSERT_EQ(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first, expected[i].first) << i << " " << got[i].second.toStdString();
        EXPECT_EQ(got[i].second, expected[i].second) << i;
    }
}

TEST(ScriptTokenizer, CommentsNumbersPredicatesAndQuotes)
{
    // For sqldPostgres this tokenizer takes "#" and "//" as comments, although
    // SkipBlanksAndComments leaves both alone in that dialect. A doubled quote inside a literal
    // becomes one (it's), and IS without NULL after it is a plain stkValue. The open quote yields
    // a field name that keeps its quote character; in the MySQL test below it yields a stkValue
    // without it.
    const auto got = kinds(
        QStringLiteral("# c\nSELECT /* x */ a // y\n, b >= 12.5, `db`.`tab`, 'it''s', e IS f, 'open"), sqldPostgres);
    const QList<QPair<int, QString>> expected = {
        {stkComment, "# c"},  {stkSelect, "SELECT"}, {stkComment, "/* x */"}, {stkFieldName, "a"},
        {stkComment, "// y"}, {stkFieldName, "b"},   {stkPredicate, ">="},    {stkNumber, "12.5"},
        {stkTableName, "db"}, {stkFieldName, "tab"}, {stkValue, "it's"},      {stkFieldName, "e"},
        {stkValue, "IS"},     {stkFieldName, "f"},   {stkFieldName, "'open"},
    };
    ASSERT_EQ(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first, expected[i].first) << i << " " << got[i].second.toStdString();
        EXPECT_EQ(got[i].second, expected[i].second) << i;
    }
    // A comment that is never closed runs to the end of the text and is still a stkComment.
    EXPECT_EQ(kinds(QStringLiteral("a /* open to the end")).last(),
              qMakePair(int(stkComment), QStringLiteral("/* open to the end")));
}

TEST(ScriptTokenizer, MariaDBLexicalRules)
{
    // "-- " and "#" end at the line, "//" is no comment, tabs separate words,
    // the marks of an executable comment separate tokens and its content is
    // code, and an open quote runs to the end.
    const auto got = kinds(QStringLiteral("SELECT\ta -- x;\n,b//c,`t``q`.f /*!50001 FROM*/ u--1 # z\r\n'o\\'pen"));
    // b//c and u--1 each stay one name, since "//" starts no comment here and "--" needs a blank
    // after it. The doubled back-quote in `t``q` becomes one, and the dot after it makes the name
    // a table. FROM comes from inside the executable comment, so u after it is a table too. The
    // literal loses its opening quote but keeps its backslash.
    const QList<QPair<int, QString>> expected = {
        {stkSelect, "SELECT"}, {stkFieldName, "a"},   {stkComment, "-- x;"}, {stkFieldName, "b//c"},
        {stkTableName, "t`q"}, {stkFieldName, "f"},   {stkFrom, "FROM"},     {stkTableName, "u--1"},
        {stkComment, "# z"},   {stkValue, "o\\'pen"},
    };
    ASSERT_EQ(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first, expected[i].first) << i << " " << got[i].second.toStdString();
        EXPECT_EQ(got[i].second, expected[i].second) << i;
    }
    // "*/" ends an executable comment only inside one: "a*/*c*/b" multiplies.
    EXPECT_EQ(kinds(QStringLiteral("SELECT 2*/*c*/3")).value(3), qMakePair(int(stkComment), QStringLiteral("/*c*/")));
    // The table name parser reads the same way.
    EXPECT_EQ(GetTableNameFromSQL(QStringLiteral("SELECT a -- FROM x\nFROM\t`kontrahenci  stare` k"), sqldMySQL),
              QStringLiteral("kontrahenci  stare"));
}

TEST(ScriptTokenizer, TokenPositionsCoverTheirText)
{
    const QString s = QStringLiteral("DELETE FROM t\r\nWHERE a = 'x;y';");
    const QList<TScriptToken> tokens = ScriptTokens(s, sqldMySQL);
    // DELETE, FROM, t, WHERE, a, =, the literal and the final ";" make eight; the ";" inside the
    // literal makes none.
    ASSERT_EQ(tokens.size(), 8);
    EXPECT_EQ(tokens[3].Kind, stkWhere);
    // Start counts characters of the source, line breaks included: "DELETE FROM t" is 13 and \r\n
    // 2, so WHERE starts at 15.
    EXPECT_EQ(s.mid(tokens[3].Start, tokens[3].Length), QStringLiteral("WHERE"));
    // Start and Length cover the quotes, although Text leaves them out.
    EXPECT_EQ(s.mid(tokens[6].Start, tokens[6].Length), QStringLiteral("'x;y'"));
    // The statement end is in the list as stkNone, so code that walks the tokens has to expect it.
    EXPECT_EQ(tokens[7].Kind, stkNone);
    EXPECT_EQ(s.mid(tokens[7].Start, 1), QStringLiteral(";"));
}

TEST(ScriptTokenizer, EndOfStatementAndStatementType)
{
    const QString s = QStringLiteral("SELECT 1;");
    // pos is moved on by each call, so the calls below must run in this order.
    qsizetype pos = 0;
    QString token;
    bool eos = false;
    // Starts with a value other than the expected one, so sqlQuery below can only come from the
    // call.
    TJSQLType type = sqlExecute;
    EXPECT_EQ(NextScriptToken(s, pos, token, stkNone, eos, type, sqldMySQL), stkSelect);
    EXPECT_EQ(type, sqlQuery);
    EXPECT_EQ(NextScriptToken(s, pos, token, stkSelect, eos, type, sqldMySQL), stkNumber);
    // The type is set again by each call and a number gives sqlUnknown, so the statement's type
    // has to be read right after its first token.
    EXPECT_EQ(type, sqlUnknown);
    EXPECT_FALSE(eos);
    // At ";" the kind is stkNone with eos set and an empty token. This differs from stkEnd, which
    // means that no text is left.
    EXPECT_EQ(GetScriptToken(s, pos, token, stkSelect, eos, type, sqldMySQL), stkNone);
    EXPECT_TRUE(eos);
    EXPECT_TRUE(token.isEmpty());
    EXPECT_EQ(NextScriptToken(s, pos, token, stkSelect, eos, type, sqldMySQL), stkEnd);
    // Asking again at the end gives stkEnd again, so a loop may test for it more than once.
    EXPECT_EQ(NextScriptToken(s, pos, token, stkSelect, eos, type, sqldMySQL), stkEnd);
}

TEST(ScriptTokenizer, CutsAScriptIntoStatements)
{
    // The text of a statement has neither its ";" nor the blanks around it.
    const auto st = SplitSQLScript(QStringLiteral("SELECT 1; UPDATE t SET a=1;"), sqldMySQL);
    ASSERT_EQ(st.size(), 2);
    EXPECT_EQ(st[0].Text, QStringLiteral("SELECT 1"));
    EXPECT_EQ(st[0].Type, sqlQuery);
    EXPECT_EQ(st[1].Text, QStringLiteral("UPDATE t SET a=1"));
    EXPECT_EQ(st[1].Type, sqlExecute);

    struct Case {
        const char *script;
        QList<QPair<QString, TJSQLType>> statements;
    } cases[] = {
        {"SELECT 1 ;\r\n\r\nDELETE FROM t\r\n", {{"SELECT 1", sqlQuery}, {"DELETE FROM t", sqlUnknown}}},
        {"UPDATE t SET a='x;y'; SELECT 2", {{"UPDATE t SET a='x;y'", sqlExecute}, {"SELECT 2", sqlQuery}}},
        {"SHOW TABLES; DESC t; SHOW DATABASES",
         {{"SHOW TABLES", sqlMetaQuery}, {"DESC t", sqlMetaQuery}, {"SHOW DATABASES", sqlUnknown}}},
        {"CREATE TABLE x (a int);;;", {{"CREATE TABLE x (a int)", sqlExecute}}},
        {"INSERT INTO t SELECT * FROM u", {{"INSERT INTO t SELECT * FROM u", sqlExecute}}},
        {";;\r\n ;", {}},
        {"", {}},
        // MariaDB's comments, literals and names hold no statement end; a
        // piece of blanks or comments only is no statement.
        {"DELETE FROM pozycje -- stare; do usunięcia\nWHERE id = 1;\nSELECT 1",
         {{"DELETE FROM pozycje -- stare; do usunięcia\nWHERE id = 1", sqlUnknown}, {"SELECT 1", sqlQuery}}},
        {"SELECT 'a;b'; SELECT `c;d` FROM t;\t/* ; */ SELECT 2 # ;\n",
         {{"SELECT 'a;b'", sqlQuery}, {"SELECT `c;d` FROM t", sqlQuery}, {"/* ; */ SELECT 2 # ;", sqlQuery}}},
        {"UPDATE t SET a = 'x\\';' ; SELECT \"\\\";\"",
         {{"UPDATE t SET a = 'x\\';'", sqlExecute}, {"SELECT \"\\\";\"", sqlQuery}}},
        {"SELECT 1;\t\n;\t; -- koniec\n/* x; */", {{"SELECT 1", sqlQuery}}},
        {"SELECT 1 /*! ; */", {{"SELECT 1 /*!", sqlQuery}, {"*/", sqlUnknown}}},
    };
    for (const Case &c : cases) {
        const auto got = SplitSQLScript(QString::fromUtf8(c.script), sqldMySQL);
        // Has to stop here on a mismatch, as the loop reads c.statements at positions of got.
        ASSERT_EQ(got.size(), c.statements.size()) << c.script;
        for (int i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Text, c.statements[i].first) << c.script;
            EXPECT_EQ(got[i].Type, c.statements[i].second) << c.script;
        }
    }
    // Only MySQL knows the meta queries.
    EXPECT_EQ(SplitSQLScript(QStringLiteral("SHOW TABLES"), sqldPostgres).value(0).Type, sqlUnknown);
}

TEST(ScriptTokenizer, TableNameParser)
{
    // An empty table means that no name was found: UPDATE has no FROM, and a bracket after FROM is
    // not searched for an inner table. A qualifier stays in the result (db.tab), while back-quotes
    // and the alias do not.
    struct Case {
        const char *sql;
        const char *table;
    } cases[] = {
        {"SELECT * FROM kontrah k WHERE x = 1", "kontrah"},
        {"select a from db.tab t", "db.tab"},
        {"SELECT a FROM `towar` JOIN b", "towar"},
        {"SELECT a /* c */ FROM # c\n kontrah", "kontrah"},
        {"DELETE FROM t WHERE a = 1", "t"},
        {"UPDATE t SET a = 1", ""},
        {"SELECT 1", ""},
        {"SELECT a FROM (SELECT 1) x", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetTableNameFromSQL(QString::fromUtf8(c.sql), sqldMySQL), QString::fromUtf8(c.table)) << c.sql;
}

TEST(ScriptTokenizer, Captions)
{
    EXPECT_EQ(ScriptTokenCaption(stkNone), QStringLiteral("?"));
    EXPECT_EQ(ScriptTokenCaption(stkTableName), QStringLiteral("Nazwa tabeli"));
    EXPECT_EQ(ScriptTokenCaption(stkFieldName), QStringLiteral("Nazwa pól"));
    EXPECT_EQ(ScriptTokenCaption(stkFrom), QStringLiteral("From.."));
    EXPECT_EQ(ScriptTokenCaption(stkValue), QStringLiteral("Wartość"));
    EXPECT_EQ(ScriptTokenCaption(stkAllFields), QStringLiteral("Wszystkie pola"));
    EXPECT_EQ(ScriptTokenCaption(stkDistinct), QStringLiteral("Distinct..."));
    // A number without a caption gives an empty text, not the "?" of stkNone.
    EXPECT_EQ(ScriptTokenCaption(26), QString());
}
