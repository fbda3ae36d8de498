// Malformed statements (open quotes, comments and brackets, stray keywords)
// must never crash, loop or raise in the parser and the clause operations.

#include "sql/FormatSQLText.h"
#include "sql/SQLText.h"
#include "sql/SQLTokenizer.h"
#include "sql/ScriptTokenizer.h"
#include "sql/SelectParts.h"

#include <gtest/gtest.h>
#include <random>

namespace {

const QStringList pieces = {
    QStringLiteral("SELECT"),
    QStringLiteral("FROM"),
    QStringLiteral("WHERE"),
    QStringLiteral("GROUP"),
    QStringLiteral("ORDER"),
    QStringLiteral("BY"),
    QStringLiteral("HAVING"),
    QStringLiteral("UNION"),
    QStringLiteral("LIMIT"),
    QStringLiteral("IS"),
    QStringLiteral("NOT"),
    QStringLiteral("NULL"),
    QStringLiteral("AND"),
    QStringLiteral("LEFT JOIN"),
    QStringLiteral("UPDATE"),
    QStringLiteral("SHOW"),
    QStringLiteral("a"),
    QStringLiteral("t.b"),
    QStringLiteral("12.5"),
    QStringLiteral("'"),
    QStringLiteral("\""),
    QStringLiteral("`"),
    QStringLiteral("\\"),
    QStringLiteral("("),
    QStringLiteral(")"),
    QStringLiteral("["),
    QStringLiteral("]"),
    QStringLiteral(";"),
    QStringLiteral(":"),
    QStringLiteral("#"),
    QStringLiteral("--"),
    QStringLiteral("/*"),
    QStringLiteral("*/"),
    QStringLiteral("//"),
    QStringLiteral("/"),
    QStringLiteral("*"),
    QStringLiteral("."),
    QStringLiteral(","),
    QStringLiteral("<>="),
    QStringLiteral(" "),
    QStringLiteral("  "),
    QStringLiteral("\t"),
    QStringLiteral("\r\n"),
    QStringLiteral("\n"),
    QStringLiteral("\r"),
    QString(QChar(0)),
    QStringLiteral("ż"),
    QStringLiteral("-- "),
    QStringLiteral("/*!"),
    QStringLiteral("/*M!50001"),
    QStringLiteral("WINDOW"),
    QStringLiteral("FOR UPDATE"),
    QStringLiteral("WITH"),
    QStringLiteral("INTO"),
    QStringLiteral("ON DUPLICATE KEY UPDATE"),
};

QString randomStatement(std::mt19937 &rng)
{
    std::uniform_int_distribution<int> len(0, 40);
    std::uniform_int_distribution<int> pick(0, int(pieces.size()) - 1);
    QString s;
    const int n = len(rng);
    for (int i = 0; i < n; ++i) {
        s += pieces[pick(rng)];
        if (rng() % 3 == 0)
            s += u' ';
    }
    return s;
}

void exercise(const QString &s)
{
    for (int dialect = 0; dialect <= 6; ++dialect) {
        TSelectParts parts;
        SplitSelect(s, dialect, parts);
        JoinSelect(parts);
        FormatSQLText(s, dialect, 20);
        SplitSQLScript(s, dialect);
        GetTableNameFromSQL(s, dialect);
        QStringView v(s);
        while (!GetNextTerm(v, {}, dialect).isEmpty()) {}
    }
    AddSQLWhere(s, QStringLiteral("x = 1"));
    AddSQLHaving(s, QStringLiteral("y > 0"));
    AddSQLOrderBy(s, QStringLiteral("z"));
    SetSQLWhere(s, QString());
    GetSQLWhere(s);
}

}   // namespace

TEST(SQLRobustness, RandomStatementsEndWithoutErrors)
{
    std::mt19937 rng(20261213);
    for (int i = 0; i < 3000; ++i) {
        const QString s = randomStatement(rng);
        ASSERT_NO_THROW(exercise(s)) << s.toStdString();
    }
}

TEST(SQLRobustness, OpenQuotesCommentsAndBrackets)
{
    const char *cases[] = {
        "SELECT 'abc",
        "SELECT \"abc\\",
        "SELECT a FROM t WHERE b = 'x\\",
        "SELECT /* open",
        "SELECT a # open",
        "SELECT (((a FROM t",
        "SELECT a FROM t WHERE (b = 1",
        "UPDATE t SET a = 'x",
        "DELETE FROM t WHERE (a IN (1",
        "SELECT a FROM t ORDER",
        "SELECT a FROM t GROUP",
        "SELECT",
        "SELECT ;;;",
        "'",
        "\\",
        "`",
        "/*",
        "(",
        ")))",
    };
    for (const char *c : cases)
        ASSERT_NO_THROW(exercise(QString::fromUtf8(c))) << c;

    // A long run of the same awkward tokens: the tokenizer takes each token
    // once and moves on (how the time grows with the length is measured by
    // bench/sql_text_bench).
    const QString keywords = QStringLiteral("SELECT ") + QStringLiteral("IS IS NOT ( ").repeated(2000);
    ASSERT_NO_THROW(exercise(keywords));
    ASSERT_NO_THROW(exercise(QStringLiteral("UPDATE t SET a = 1 WHERE ") + QStringLiteral("b = 'x\\' AND ").repeated(2000)));
    // An open bracket's term holds the rest of the text; without brackets
    // every keyword is a term of its own.
    const QString flat = QStringLiteral("SELECT ") + QStringLiteral("IS IS NOT ").repeated(2000);
    for (int dialect = 0; dialect <= 6; ++dialect) {
        for (const auto &[text, expected] : {std::pair{keywords, 5}, std::pair{flat, 1 + 3 * 2000}}) {
            QStringView v(text);
            int terms = 0;
            while (!GetNextTerm(v, {}, dialect).isEmpty())
                ++terms;
            EXPECT_EQ(terms, expected) << "dialect " << dialect;
        }
    }
}
