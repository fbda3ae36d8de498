// The clause operations judged by the real server: every rewritten statement
// must run and give the rows (or make the changes) of the same condition
// written by hand, and keep its literals, back-quoted names and comments
// byte for byte.

#include "support/WorkFixture.h"
#include "core/Cp1250.h"
#include "db/SqlErrors.h"
#include "db/SqlLexer.h"
#include "db/SqlResult.h"
#include "sql/FormatSQLText.h"
#include "sql/SQLText.h"
#include "sql/SQLTokenizer.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace {

// Run once, in this order, before the tests. The stored texts hold semicolons, quotes, comment
// signs and clause words, and NULLs stand in limit, miasto and kontrahent. The raw strings pass
// backslashes to the server as they stand: 'Delta\\' is stored with one backslash. InnoDB matters,
// since effect() undoes changes by a rollback, and each table has an id to sort by.
const char *const fixture[] = {
    R"(CREATE TABLE kontrahenci (id INT PRIMARY KEY, nazwa VARCHAR(60), `Stawka  VAT` INT, `limit` INT,
       miasto VARCHAR(40)) ENGINE=InnoDB)",
    R"(INSERT INTO kontrahenci VALUES (1, 'Alfa; sp. z o.o.', 23, 100, 'Kraków'),
       (2, 'Beta -- ''cytat''', 8, 200, 'Gdańsk'), (3, 'Gamma /* x */', 23, NULL, 'Kraków'),
       (4, 'Delta\\', 0, 50, NULL), (5, 'Epsilon\nLinia', 5, 300, 'Łódź'))",
    R"(CREATE TABLE pozycje (id INT PRIMARY KEY, kontrahent INT, kwota DECIMAL(10,2), opis VARCHAR(60))
       ENGINE=InnoDB)",
    R"(INSERT INTO pozycje VALUES (1, 1, 10, 'a'), (2, 1, 20.5, 'WHERE b'), (3, 2, 5, 'c;d'), (4, 3, 7.25, '#e'),
       (5, 5, 100, '-- f'), (6, NULL, 1, 'g'))",
    "CREATE TABLE kopia (id INT PRIMARY KEY, kwota DECIMAL(10,2)) ENGINE=InnoDB",
    "INSERT INTO kopia VALUES (1, 0), (2, 0)",
};

// Runs statements against the tables of the fixture, which all tests of the suite share. The tests
// go through effect(), which rolls back what a statement did, so the cases don't depend on their
// order.
class SQLRewriteServer : public WorkFixture {
protected:
    static void SetUpTestSuite()
    {
        // A static function hides the one of the base class instead of overriding it, so the base
        // setup has to be called here.
        WorkFixture::SetUpTestSuite();
        TSQLConnection c;
        c.SetParams(ConnectionParams());
        c.Open();
        for (const char *sql : fixture)
            c.ExecuteDirect(QString::fromUtf8(sql));
    }

    // Gives one text for each row, its cells joined by a bar. A null r yields an empty list, and
    // an SQL NULL is spelled out so that it differs from an empty string. Sorting makes results
    // comparable when the statement promises no order.
    static QStringList rows(const TSQLResult *r, bool ordered)
    {
        QStringList out;
        for (int i = 0; r && i < r->RowCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < r->ColumnCount(); ++c)
                cells.append(r->Raw(i, c) ? Cp1250Decode(*r->Raw(i, c)) : QStringLiteral("NULL"));
            out.append(cells.join(u'|'));
        }
        if (!ordered)
            out.sort();
        return out;
    }

    // What a statement does, in a transaction that is rolled back: its rows
    // (sorted unless their order counts) or its error, then every table.
    QStringList effect(const QString &sql, bool ordered)
    {
        // All three tables are InnoDB, so the ROLLBACK below undoes what the statement did. A
        // statement that commits implicitly, such as CREATE TABLE, would break this.
        conn->ExecuteDirect(QStringLiteral("START TRANSACTION"));
        QStringList out;
        try {
            out = rows(conn->ExecuteQuery(sql).get(), ordered);
        } catch (const ESQLError &e) {
            // out is still empty here, so the error becomes the first entry, where the callers
            // look for it. Catching it also lets the table listing and the ROLLBACK run.
            out.append(QStringLiteral("ERROR %1: %2").arg(e.ErrorCode()).arg(e.Message()));
        }
        // Read inside the transaction, so the statement's changes show. The heading lines keep
        // rows of one table from being taken for those of the next.
        for (const char *table : {"kontrahenci", "pozycje", "kopia"}) {
            out.append(QStringLiteral("-- %1").arg(QString::fromLatin1(table)));
            out +=
                rows(conn->ExecuteQuery(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(QString::fromLatin1(table)))
                         .get(),
                     true);
        }
        conn->ExecuteDirect(QStringLiteral("ROLLBACK"));
        return out;
    }

    // The rewritten statement runs and does what the one written by hand does.
    void expectSameEffect(const QString &rewritten, const QString &byHand, bool ordered)
    {
        const QStringList got = effect(rewritten, ordered);
        // Two statements failing with the same error would compare equal, so the rewritten one
        // must first be shown to run.
        EXPECT_FALSE(got.value(0).startsWith(QStringLiteral("ERROR"))) << got.value(0).toStdString();
        EXPECT_EQ(got, effect(byHand, ordered));
    }
};

// Where joins a condition by the default operator and WhereOr by OR; SetWhere replaces the WHERE,
// and an empty argument removes it.
enum class Call { Where, WhereOr, Having, GroupBy, OrderBy, SetWhere };

// Maps a Call to the routine under test, so that the case tables and the generator can name an
// operation as data. The return after the switch is reached only by a value outside the
// enumeration.
QString apply(Call call, const QString &sql, const QString &argument)
{
    switch (call) {
    case Call::Where: return AddSQLWhere(sql, argument);
    case Call::WhereOr: return AddSQLWhere(sql, argument, oaOR);
    case Call::Having: return AddSQLHaving(sql, argument);
    case Call::GroupBy: return AddSQLGroupBy(sql, argument);
    case Call::OrderBy: return AddSQLOrderBy(sql, argument);
    case Call::SetWhere: return SetSQLWhere(sql, argument);
    }
    return QString();
}

// The literals, back-quoted names and comments of a text, in order.
QStringList opaqueLexemes(const QString &text)
{
    // The same lexer reads the input and the output, so the two lists can be compared text by
    // text. Other lexemes are left out, since a rewrite may add words and change the spacing.
    QStringList r;
    TSqlLexer lexer(text);
    for (TSqlLexeme l = lexer.Next(); l.Kind != TSqlLexemeKind::End; l = lexer.Next())
        if (l.Kind == TSqlLexemeKind::Text || l.Kind == TSqlLexemeKind::QuotedName || l.IsComment())
            r.append(lexer.TextOf(l).toString());
    return r;
}

// Whether every literal, name and comment of the input stands in the output
// unchanged and in the same order.
bool keepsOpaqueLexemes(const QString &input, const QString &output)
{
    const QStringList in = opaqueLexemes(input);
    const QStringList out = opaqueLexemes(output);
    // Looks for the input's list as a subsequence of the output's, since the added condition may
    // bring lexemes of its own: A, B is found in A, C, B. An input without such lexemes passes at
    // once.
    qsizetype j = 0;
    for (const QString &l : in) {
        while (j < out.size() && out[j] != l)
            ++j;
        if (j == out.size())
            return false;
        // A match is used up, so a literal that occurs twice in the input has to occur twice in
        // the output.
        ++j;
    }
    return true;
}

}   // namespace

TEST_F(SQLRewriteServer, TableOfCases)
{
    // expected is compared character by character, with the doubled blanks and line breaks that
    // the routines leave. byHand gives the same rows by a simpler condition worked out from the
    // fixture: kontrahent = 1 OR kwota > 50 finds items 1 and 2 by the first part and 5 by the
    // second, hence id IN (1, 2, 5). Column names may differ between the two, as rows() reads only
    // values.
    struct Case {
        const char *name;
        const char *input;
        Call call;
        const char *argument;
        const char *expected;
        const char *byHand;
    } cases[] = {
        {"a comment holding a clause keyword stays a comment", "SELECT k.id /* ORDER BY 9 */ FROM kontrahenci k",
         Call::Where, "k.id = 1", "SELECT k.id /* ORDER BY 9 */ FROM  kontrahenci k WHERE k.id = 1 ",
         "SELECT k.id FROM kontrahenci k WHERE k.id = 1"},
        {"a condition after a trailing line comment starts a new line", "SELECT k.id FROM kontrahenci k -- koniec",
         Call::Where, "k.id = 1", "SELECT k.id FROM  kontrahenci k -- koniec\n WHERE k.id = 1 ",
         "SELECT k.id FROM kontrahenci k WHERE k.id = 1"},
        {"a # comment before the clause", "SELECT k.id FROM kontrahenci k # WHERE 0\nORDER BY k.id", Call::Where,
         "k.id > 2", "SELECT k.id FROM  kontrahenci k # WHERE 0\n WHERE k.id > 2  ORDER BY  k.id",
         "SELECT k.id FROM kontrahenci k WHERE k.id > 2"},
        {"back-quoted names named like clauses or with two blanks",
         "SELECT k.`limit`, k.`Stawka  VAT` FROM kontrahenci k ORDER BY k.`limit`", Call::Where, "k.`limit` > 60",
         "SELECT k.`limit`, k.`Stawka  VAT` FROM  kontrahenci k WHERE k.`limit` > 60  ORDER BY  k.`limit`",
         "SELECT `limit`, `Stawka  VAT` FROM kontrahenci WHERE `limit` > 60"},
        {"literals keep their line breaks and blanks",
         "SELECT k.id, 'a  b\r\nc' AS t FROM kontrahenci k\r\nWHERE k.nazwa <> 'x\r\ny'", Call::Where, "k.id < 3",
         "SELECT k.id, 'a  b\r\nc' AS t FROM  kontrahenci k\r\n WHERE  k.nazwa <> 'x\r\ny'  AND k.id < 3 ",
         "SELECT id, 'a  b\r\nc' FROM kontrahenci WHERE id < 3"},
        {"literals holding keywords, quotes and backslashes",
         "SELECT id FROM kontrahenci WHERE nazwa <> 'x\\' ORDER BY y' AND nazwa NOT LIKE \"%--%\"", Call::Where,
         "id > 1",
         "SELECT id FROM  kontrahenci WHERE  nazwa <> 'x\\' ORDER BY y' AND nazwa NOT LIKE \"%--%\"  AND id > 1 ",
         "SELECT id FROM kontrahenci WHERE id IN (3, 4, 5)"},
        {"a literal ending in a backslash", "SELECT id FROM kontrahenci WHERE nazwa <> 'Delta\\\\' ORDER BY id",
         Call::Where, "id < 5", "SELECT id FROM  kontrahenci WHERE  nazwa <> 'Delta\\\\'  AND id < 5  ORDER BY  id",
         "SELECT id FROM kontrahenci WHERE id < 4"},
        {"conditions are not bracketed: OR joins the whole condition", "SELECT id FROM pozycje WHERE kontrahent = 1",
         Call::WhereOr, "kwota > 50", "SELECT id FROM  pozycje WHERE  kontrahent = 1  OR kwota > 50 ",
         "SELECT id FROM pozycje WHERE id IN (1, 2, 5)"},
        {"an executable comment is code",
         "SELECT /*! STRAIGHT_JOIN */ k.id FROM kontrahenci k JOIN pozycje p ON "
         "p.kontrahent = k.id",
         Call::Where, "p.kwota > 6",
         "SELECT /*! STRAIGHT_JOIN */ k.id FROM  kontrahenci k JOIN pozycje p ON p.kontrahent = k.id WHERE p.kwota "
         "> 6 ",
         "SELECT kontrahent FROM pozycje WHERE kwota > 6"},
        {"a statement opening with a comment is a SELECT: the WHERE is emptied",
         "/* rejestr */ SELECT id FROM pozycje WHERE kwota > 6 ORDER BY id", Call::SetWhere, "",
         "/* rejestr */ SELECT id FROM  pozycje ORDER BY  id", "SELECT id FROM pozycje"},
        {"a statement opening with a comment is a SELECT: ORDER BY goes last", "-- lista\nSELECT id FROM pozycje",
         Call::OrderBy, "kwota DESC", "-- lista\nSELECT id FROM  pozycje ORDER BY kwota DESC ",
         "SELECT id FROM pozycje ORDER BY kwota DESC"},
        {"an emptied WHERE takes the line break before LIMIT with it; LIMIT keeps a blank",
         "SELECT id FROM pozycje WHERE kwota > 6 -- duże\nLIMIT 100", Call::SetWhere, "",
         "SELECT id FROM  pozycje LIMIT 100", "SELECT id FROM pozycje"},
        {"FOR UPDATE", "SELECT id FROM pozycje FOR UPDATE", Call::Where, "kwota > 6",
         "SELECT id FROM  pozycje WHERE kwota > 6  FOR UPDATE", "SELECT id FROM pozycje WHERE kwota > 6"},
        {"LOCK IN SHARE MODE after ORDER BY and LIMIT",
         "SELECT id FROM pozycje ORDER BY kwota LIMIT 3 LOCK IN SHARE MODE", Call::OrderBy, "id",
         "SELECT id FROM  pozycje ORDER BY  kwota  ,id  LIMIT 3 LOCK IN SHARE MODE",
         "SELECT id FROM pozycje ORDER BY kwota, id LIMIT 3"},
        {"WINDOW", "SELECT id, ROW_NUMBER() OVER w AS nr FROM pozycje WINDOW w AS (ORDER BY kwota DESC) ORDER BY id",
         Call::Where, "kwota < 50",
         "SELECT id, ROW_NUMBER() OVER w AS nr FROM  pozycje WHERE kwota < 50  WINDOW w AS (ORDER BY kwota DESC) "
         "ORDER BY  id",
         "SELECT id, ROW_NUMBER() OVER (ORDER BY kwota DESC) FROM pozycje WHERE kwota < 50"},
        {"HAVING before WINDOW",
         "SELECT kontrahent, SUM(kwota) AS s, RANK() OVER w AS r FROM pozycje GROUP BY kontrahent WINDOW w AS (ORDER "
         "BY SUM(kwota))",
         Call::Having, "SUM(kwota) > 6",
         "SELECT kontrahent, SUM(kwota) AS s, RANK() OVER w AS r FROM  pozycje GROUP BY  kontrahent\r\nHAVING \r\n "
         "SUM(kwota) > 6  WINDOW w AS (ORDER BY SUM(kwota))",
         "SELECT kontrahent, SUM(kwota), RANK() OVER (ORDER BY SUM(kwota)) FROM pozycje GROUP BY kontrahent HAVING "
         "SUM(kwota) > 6"},
        {"a UNION is filtered in its first branch",
         "SELECT id FROM kontrahenci UNION ALL SELECT kontrahent FROM pozycje", Call::Where, "id > 2",
         "SELECT id FROM  kontrahenci WHERE id > 2  UNION ALL SELECT kontrahent FROM pozycje",
         "SELECT id FROM kontrahenci WHERE id > 2 UNION ALL SELECT kontrahent FROM pozycje"},
        {"a UNION takes a HAVING in its first branch",
         "SELECT kontrahent, SUM(kwota) AS s FROM pozycje GROUP BY kontrahent UNION ALL SELECT id, 0 FROM kontrahenci",
         Call::Having, "SUM(kwota) > 6",
         "SELECT kontrahent, SUM(kwota) AS s FROM  pozycje GROUP BY  kontrahent\r\nHAVING \r\n SUM(kwota) > 6  UNION "
         "ALL SELECT id, 0 FROM kontrahenci",
         "SELECT kontrahent, SUM(kwota) FROM pozycje GROUP BY kontrahent HAVING SUM(kwota) > 6 UNION ALL SELECT id, 0 "
         "FROM kontrahenci"},
        {"the LIMIT after a UNION is the union's: ORDER BY goes before it",
         "SELECT id, nazwa FROM kontrahenci WHERE id < 3 UNION SELECT id, opis FROM pozycje LIMIT 5", Call::OrderBy,
         "id DESC",
         "SELECT id, nazwa FROM  kontrahenci WHERE  id < 3 UNION SELECT id, opis FROM pozycje ORDER BY id DESC  LIMIT "
         "5",
         "SELECT id, nazwa FROM kontrahenci WHERE id < 3 UNION SELECT id, opis FROM pozycje ORDER BY id DESC LIMIT 5"},
        {"an index hint FOR ORDER BY is no clause",
         "SELECT id FROM pozycje USE INDEX FOR ORDER BY (PRIMARY) WHERE kwota > 1", Call::OrderBy, "id DESC",
         "SELECT id FROM  pozycje USE INDEX FOR ORDER BY (PRIMARY) WHERE  kwota > 1 ORDER BY id DESC ",
         "SELECT id FROM pozycje WHERE kwota > 1 ORDER BY id DESC"},
        {"common table expressions before the SELECT",
         "WITH s AS (SELECT kontrahent, SUM(kwota) AS suma FROM pozycje GROUP BY kontrahent) SELECT k.id, s.suma FROM "
         "kontrahenci k JOIN s ON s.kontrahent = k.id",
         Call::Where, "s.suma > 10",
         "WITH s AS (SELECT kontrahent, SUM(kwota) AS suma FROM pozycje GROUP BY kontrahent) SELECT k.id, s.suma FROM  "
         "kontrahenci k JOIN s ON s.kontrahent = k.id WHERE s.suma > 10 ",
         "SELECT kontrahent, SUM(kwota) FROM pozycje GROUP BY kontrahent HAVING SUM(kwota) > 10"},
        {"GROUP BY before ORDER BY", "SELECT kontrahent, COUNT(*) FROM pozycje WHERE kwota > 1 ORDER BY kontrahent",
         Call::GroupBy, "kontrahent",
         "SELECT kontrahent, COUNT(*) FROM  pozycje WHERE  kwota > 1 GROUP BY kontrahent  ORDER BY  kontrahent",
         "SELECT kontrahent, COUNT(*) FROM pozycje WHERE kwota > 1 GROUP BY kontrahent"},
        {"a bracketed SELECT takes the WHERE inside its bracket", "(SELECT k.id FROM kontrahenci k) ORDER BY 1",
         Call::Where, "k.id > 2", "(SELECT k.id FROM  kontrahenci k WHERE k.id > 2 ) ORDER BY 1",
         "SELECT id FROM kontrahenci WHERE id > 2"},
        {"bracketed SELECTs joined by UNION take ORDER BY after the last",
         "(SELECT id FROM kontrahenci WHERE id < 3) UNION (SELECT id FROM pozycje WHERE id > 4)", Call::OrderBy,
         "1 DESC",
         "(SELECT id FROM kontrahenci WHERE id < 3) UNION (SELECT id FROM pozycje WHERE id > 4)\r\nORDER BY \r\n 1 "
         "DESC ",
         "SELECT id FROM kontrahenci WHERE id < 3 UNION SELECT id FROM pozycje WHERE id > 4 ORDER BY 1 DESC"},
        {"a bracketed union: ORDER BY goes before its LIMIT",
         "(SELECT id FROM kontrahenci) UNION ALL (SELECT kontrahent FROM pozycje) LIMIT 4", Call::OrderBy, "1 DESC",
         "(SELECT id FROM kontrahenci) UNION ALL (SELECT kontrahent FROM pozycje) \r\nORDER BY \r\n 1 DESC LIMIT 4",
         "SELECT id FROM kontrahenci UNION ALL SELECT kontrahent FROM pozycje ORDER BY 1 DESC LIMIT 4"},
        {"a bracketed union's ORDER BY list grows after the brackets",
         "(SELECT id, nazwa FROM kontrahenci) UNION ALL (SELECT kontrahent, opis FROM pozycje) ORDER BY 2 LIMIT 3",
         Call::OrderBy, "1",
         "(SELECT id, nazwa FROM kontrahenci) UNION ALL (SELECT kontrahent, opis FROM pozycje) ORDER BY 2  ,1  LIMIT "
         "3",
         "SELECT id, nazwa FROM kontrahenci UNION ALL SELECT kontrahent, opis FROM pozycje ORDER BY 2, 1 LIMIT 3"},
        {"a bracketed union is filtered in its first branch",
         "(SELECT id FROM kontrahenci) UNION ALL (SELECT kontrahent FROM pozycje)", Call::Where, "id > 3",
         "(SELECT id FROM  kontrahenci WHERE id > 3 ) UNION ALL (SELECT kontrahent FROM pozycje)",
         "SELECT id FROM kontrahenci WHERE id > 3 UNION ALL SELECT kontrahent FROM pozycje"},
        {"brackets in brackets, after a comment: the WHERE is emptied inside",
         "/* lista */ ((SELECT id FROM pozycje WHERE kwota > 6)) ORDER BY id", Call::SetWhere, "",
         "/* lista */ ((SELECT id FROM  pozycje)) ORDER BY id", "SELECT id FROM pozycje"},
        {"a bracketed SELECT's WHERE replaced", "(SELECT id FROM pozycje WHERE kwota > 6) LIMIT 10", Call::SetWhere,
         "kwota < 6", "(SELECT id FROM  pozycje WHERE kwota < 6 ) LIMIT 10",
         "SELECT id FROM pozycje WHERE kwota < 6"},
        {"UPDATE: the WHERE goes before ORDER BY and LIMIT", "UPDATE pozycje SET kwota = kwota + 1 ORDER BY id LIMIT 2",
         Call::Where, "kontrahent = 1",
         "UPDATE pozycje SET kwota = kwota + 1 \r\nWHERE \r\n kontrahent = 1 ORDER BY id LIMIT 2",
         "UPDATE pozycje SET kwota = kwota + 1 WHERE id IN (1, 2)"},
        {"UPDATE: the WHERE goes before LIMIT", "UPDATE pozycje SET kwota = 0 LIMIT 1", Call::Where, "id > 3",
         "UPDATE pozycje SET kwota = 0 \r\nWHERE \r\n id > 3 LIMIT 1", "UPDATE pozycje SET kwota = 0 WHERE id = 4"},
        {"UPDATE: a subquery's WHERE is not the statement's",
         "UPDATE pozycje SET kwota = (SELECT MAX(`limit`) FROM kontrahenci WHERE id = 1)", Call::Where, "id = 2",
         "UPDATE pozycje SET kwota = (SELECT MAX(`limit`) FROM kontrahenci WHERE id = 1)\r\nWHERE \r\n id = 2 ",
         "UPDATE pozycje SET kwota = 100 WHERE id = 2"},
        {"DELETE: the added condition goes first", "DELETE FROM pozycje WHERE kwota < 8 LIMIT 5", Call::Where,
         "opis <> 'a'", "DELETE FROM pozycje WHERE  opis <> 'a' AND  kwota < 8 LIMIT 5",
         "DELETE FROM pozycje WHERE id IN (3, 4, 6)"},
        {"DELETE: a trailing line comment ends before the new WHERE", "DELETE FROM pozycje -- wszystkie", Call::Where,
         "id = 6", "DELETE FROM pozycje -- wszystkie\r\nWHERE \r\n id = 6 ", "DELETE FROM pozycje WHERE id = 6"},
        {"DELETE: RETURNING follows the WHERE", "DELETE FROM pozycje RETURNING id", Call::Where, "kwota > 50",
         "DELETE FROM pozycje \r\nWHERE \r\n kwota > 50 RETURNING id", "DELETE FROM pozycje WHERE id = 5 RETURNING id"},
        {"INSERT ... SELECT: the WHERE goes before ON DUPLICATE KEY UPDATE",
         "INSERT INTO kopia (id, kwota) SELECT id, kwota FROM pozycje ON DUPLICATE KEY UPDATE kwota = VALUES(kwota)",
         Call::Where, "id <= 3",
         "INSERT INTO kopia (id, kwota) SELECT id, kwota FROM pozycje \r\nWHERE \r\n id <= 3 ON DUPLICATE KEY UPDATE "
         "kwota = VALUES(kwota)",
         "INSERT INTO kopia VALUES (1, 10), (2, 20.5), (3, 5) ON DUPLICATE KEY UPDATE kwota = VALUES(kwota)"},
        {"INSERT ... SELECT: a UNION is filtered in its first branch",
         "INSERT INTO kopia (id, kwota) SELECT id + 10, kwota FROM pozycje UNION ALL SELECT id + 20, 0 FROM "
         "kontrahenci",
         Call::Where, "kwota > 6",
         "INSERT INTO kopia (id, kwota) SELECT id + 10, kwota FROM pozycje \r\nWHERE \r\n kwota > 6 UNION ALL SELECT "
         "id + 20, 0 FROM kontrahenci",
         "INSERT INTO kopia (id, kwota) SELECT id + 10, kwota FROM pozycje WHERE id IN (1, 2, 4, 5) UNION ALL SELECT "
         "id + 20, 0 FROM kontrahenci"},
    };
    // The expected texts differ by kind of statement: a SELECT gets the new condition after the
    // old one, a DELETE before it, and in UPDATE, DELETE and INSERT a new WHERE stands on a line
    // of its own.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString input = QString::fromUtf8(c.input);
        const QString output = apply(c.call, input, QString::fromUtf8(c.argument));
        EXPECT_EQ(output, QString::fromUtf8(c.expected));
        // Row order is compared only where an ORDER BY was added. Elsewhere the rows are sorted
        // first, so the statement by hand can leave its ORDER BY out.
        expectSameEffect(output, QString::fromUtf8(c.byHand), c.call == Call::OrderBy);
        // SetWhere discards the old condition along with its literals and comments: in the case
        // with LIMIT 100 the comment after kwota > 6 disappears, as expected.
        if (c.call != Call::SetWhere) {
            EXPECT_TRUE(keepsOpaqueLexemes(input, output)) << output.toStdString();
        }
    }
}

// Joining a condition never lets a comment of it, or a "--" of the
// statement, swallow what follows: the server either does what the same
// statement written by hand does (rows compared in order) or refuses it, as
// it refuses the malformed input.
TEST_F(SQLRewriteServer, JoinsNeverSwallowWhatFollows)
{
    // The server takes -- for a comment only when a blank or control character follows; in
    // 1--LIMIT it is two minus signs. Text joined after it with a blank would therefore be
    // commented out, so the expected output parts the signs as - -, and the statement stays
    // malformed rather than losing its end. A line comment in the argument is closed by a line
    // break instead.
    struct Case {
        const char *name;
        const char *input;
        Call call;
        const char *argument;
        const char *expected;
        const char *byHand;   // nullptr: the server must refuse the output
    } cases[] = {
        {"a condition ending in a line comment", "SELECT id FROM pozycje ORDER BY id DESC", Call::Where,
         "kwota > 6 -- duże", "SELECT id FROM  pozycje WHERE kwota > 6 -- duże\r\n  ORDER BY  id DESC",
         "SELECT id FROM pozycje WHERE kwota > 6 ORDER BY id DESC"},
        {"a DELETE's new condition ending in a # comment", "DELETE FROM pozycje WHERE kwota < 8", Call::Where,
         "opis <> 'a' # bez a", "DELETE FROM pozycje WHERE  opis <> 'a' # bez a\r\n AND  kwota < 8",
         "DELETE FROM pozycje WHERE opis <> 'a' AND kwota < 8"},
        {"an UPDATE's WHERE after a condition comment", "UPDATE pozycje SET kwota = 0", Call::Where,
         "id = 2 -- jedna", "UPDATE pozycje SET kwota = 0\r\nWHERE \r\n id = 2 -- jedna\r\n ",
         "UPDATE pozycje SET kwota = 0 WHERE id = 2"},
        {"a condition ending in a bare --", "SELECT id FROM pozycje ORDER BY id", Call::Where, "kwota > 6--",
         "SELECT id FROM  pozycje WHERE kwota > 6- -  ORDER BY  id", nullptr},
        {"a WHERE ending in -- before LIMIT, and a new condition", "SELECT id FROM pozycje WHERE kwota > 1--LIMIT 2",
         Call::Where, "id > 0", "SELECT id FROM  pozycje WHERE  kwota > 1- -  AND id > 0  LIMIT 2", nullptr},
        {"a WHERE ending in -- before LIMIT, and a new ORDER BY",
         "SELECT id FROM pozycje WHERE kwota > 1--LIMIT 2", Call::OrderBy, "id",
         "SELECT id FROM  pozycje WHERE  kwota > 1- - ORDER BY id  LIMIT 2", nullptr},
        {"a select list ending in -- before FROM", "SELECT id--FROM pozycje", Call::Where, "id = 1",
         "SELECT id- - FROM  pozycje WHERE id = 1 ", nullptr},
        {"an empty select list keeps its clauses", "SELECT FROM pozycje ORDER BY id", Call::Where, "id = 1",
         "SELECT FROM  pozycje WHERE id = 1  ORDER BY  id", nullptr},
        {"an UPDATE ending in -- takes the WHERE after the two signs", "UPDATE pozycje SET kwota = 1--",
         Call::Where, "id = 2", "UPDATE pozycje SET kwota = 1- -\r\nWHERE \r\n id = 2 ", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString output = apply(c.call, QString::fromUtf8(c.input), QString::fromUtf8(c.argument));
        EXPECT_EQ(output, QString::fromUtf8(c.expected));
        // The rows keep their order here, since sorting would hide a swallowed ORDER BY: in the
        // first case items 5, 4, 2, 1 must come back in that order.
        const QStringList got = effect(output, true);
        if (c.byHand) {
            EXPECT_FALSE(got.value(0).startsWith(QStringLiteral("ERROR"))) << got.value(0).toStdString();
            EXPECT_EQ(got, effect(QString::fromUtf8(c.byHand), true));
        } else {
            // 1064 is the server's syntax error; another error, such as an unknown column, would
            // mean that the statement had been parsed.
            EXPECT_TRUE(got.value(0).startsWith(QStringLiteral("ERROR 1064"))) << got.value(0).toStdString();
        }
    }
}

namespace {

// A statement drawn from a grammar of MariaDB's forms, with the call that
// rewrites it and the same change written into it by hand.
struct Generated {
    // input and byHand come from the same clauses, once before and once after the change is made
    // to them.
    QString input;
    Call call = Call::Where;
    QString argument;
    QString byHand;
};

// Both generators work alike: they draw the clauses, write them out as input, apply the change to
// the drawn clauses and write them again as byHand. The choices are limited to what fits together,
// so that the statements can run on the fixture's tables.
class Grammar {
public:
    // mt19937 gives the same numbers for a seed on each platform, so a failing statement can be
    // reproduced. An added or removed draw shifts the statements that follow it.
    explicit Grammar(unsigned seed) : m_rng(seed) {}

    Generated Select();
    Generated Modification();

private:
    // choices must not be empty, as the remainder by zero is undefined. Repeating an entry raises
    // its odds.
    QString pick(const QStringList &choices) { return choices[qsizetype(m_rng() % choices.size())]; }
    // True once in inN draws on average; inN must not be 0.
    bool chance(unsigned inN) { return m_rng() % inN == 0; }

    // The statement from its clauses (keyword and body; an empty body leaves
    // the clause out): between clauses the generated separators (blanks,
    // line breaks and comments of every form), by hand single blanks.
    QString compose(const QString &lead, const QString &head, const QList<QPair<QString, QString>> &clauses,
                    const QString &trail, bool byHand)
    {
        // Each separator may stand between two clauses. The line comments carry their own line
        // break, or they would swallow the next clause, and they hold clause words and unclosed
        // quotes that must be passed over. The last is an empty executable comment without blanks
        // around it.
        static const QStringList separators = {
            QStringLiteral(" "),
            QStringLiteral("\r\n"),
            QStringLiteral("\t"),
            QStringLiteral(" /* ; ORDER BY 1 */ "),
            QStringLiteral(" -- WHERE x; 'y\n"),
            QStringLiteral(" # LIMIT 1 `z\r\n"),
            QStringLiteral("/*!*/"),
        };
        QString s = byHand ? QString() : lead;
        s += head;
        for (const auto &[keyword, body] : clauses) {
            // Skipped before a separator is drawn, so an absent clause leaves no trace in the
            // text.
            if (body.isEmpty())
                continue;
            // Only the generated form draws a number here; writing the statement by hand leaves
            // the random sequence alone.
            s += byHand ? QStringLiteral(" ") : pick(separators);
            s += keyword + body;
        }
        return byHand ? s : s + trail;
    }

    // The parts are joined without brackets, as the routines do it, so AND and OR bind by the
    // server's precedence. With an empty old part only the added one remains.
    static QString joined(const QString &old, const QString &word, const QString &added)
    {
        return old.isEmpty() ? added : old + word + added;
    }

    std::mt19937 m_rng;
};

Generated Grammar::Select()
{
    const bool grouped = chance(3);
    // A grouped statement gets no window, and then no number is drawn for it either.
    const bool windowed = !grouped && chance(5);
    const bool unioned = chance(4);
    // "(SELECT ...) [UNION ALL (SELECT ...)] ORDER BY ... LIMIT ...": the
    // clauses after the brackets belong to the whole.
    const bool bracketed = chance(4);
    // Each list has at least two columns, because the ORDER BY choices below name columns by the
    // numbers 1 and 2.
    QString list = pick({
        QStringLiteral("k.id, k.nazwa"),
        QStringLiteral("k.id AS `limit`, 'a  b;c -- d' AS `x  y`"),
        QStringLiteral("k.id, CONCAT(k.nazwa, ' /* ') AS n"),
        QStringLiteral("k.`Stawka  VAT` AS s, \"WHERE \\\" 1\" AS q"),
        QStringLiteral("DISTINCT k.id, k.miasto"),
    });
    if (windowed)
        list += QStringLiteral(", ROW_NUMBER() OVER w AS nr");
    // Each choice provides the alias k, which the conditions, the grouping and the window use. The
    // last one has a bracket inside a literal within its subquery.
    const QString from = pick({
        QStringLiteral("kontrahenci k"),
        QStringLiteral("kontrahenci k LEFT JOIN pozycje p ON p.kontrahent = k.id"),
        QStringLiteral("(SELECT * FROM kontrahenci WHERE nazwa <> ')') AS k"),
    });
    QString where = pick({
        QString(),
        QStringLiteral("k.id > 0"),
        QStringLiteral("k.nazwa <> 'x'' WHERE y'"),
        QStringLiteral("(k.`limit` IS NOT NULL OR k.id = 3)"),
        QStringLiteral("k.nazwa NOT LIKE '%\\\\%'"),
        QStringLiteral("k.id IN (SELECT kontrahent FROM pozycje WHERE opis <> 'a;b')"),
        QStringLiteral("k.miasto = 'Kraków'"),
    });
    const QString group = grouped ? QStringLiteral("k.id") : QString();
    QString having = grouped ? pick({QString(), QStringLiteral("COUNT(*) > 0")}) : QString();
    const QString window = windowed ? QStringLiteral("w AS (ORDER BY k.id)") : QString();
    // The second branch has to return as many columns as the first: two, and a third constant when
    // the window adds nr.
    const QString unionTail = unioned
        ? QStringLiteral("SELECT p.kontrahent, p.opis%1 FROM pozycje p WHERE p.opis <> ';'")
              .arg(windowed ? QStringLiteral(", 0") : QString())
        : QString();
    // After a UNION or behind a bracket the alias k can no longer be used, so the columns are
    // named by number.
    QString order = unioned || bracketed ? pick({QString(), QStringLiteral("1"), QStringLiteral("2 DESC, 1")})
                            : pick({QString(), QStringLiteral("k.id"), QStringLiteral("k.id DESC, 2")});
    // The tables are so small that a limit of 100 cuts nothing off. A lower one could keep
    // different rows in the two forms when the order is left open.
    const QString limit = pick({QString(), QStringLiteral("LIMIT 100"), QStringLiteral("LIMIT 0, 100")});
    // The two empty entries leave out the lock in half of the draws.
    const QString lock = bracketed
        ? QString()
        : pick({QString(), QString(), QStringLiteral("FOR UPDATE"), QStringLiteral("LOCK IN SHARE MODE")});
    const QString lead = pick({
        QString(),
        QStringLiteral("/* rejestr; 'x' */ "),
        QStringLiteral("-- rejestr\n"),
        QStringLiteral("# rejestr\r\n"),
        QStringLiteral("/*!*/ "),
        QStringLiteral("\t\r\n"),
    });
    // Two of the endings are line comments without a line break, so a clause added at the end must
    // start a new line to take effect.
    const QString trail = pick({QString(), QStringLiteral(" -- koniec"), QStringLiteral(" # koniec"),
                                QStringLiteral(" /* koniec */"), QStringLiteral("\r\n")});

    // Captures the clauses by reference: the first call writes them as drawn, the one at the end
    // as changed by the switch. The changes must therefore stay between the two calls.
    auto text = [&](bool byHand) {
        if (bracketed) {
            // The inner SELECT gets neither lead nor trail, which belong outside the bracket; its
            // clauses end at WINDOW, and ORDER BY and LIMIT follow the closing bracket.
            const QString first = compose(QString(), QStringLiteral("SELECT ") + list,
                                          {{QStringLiteral("FROM "), from},
                                           {QStringLiteral("WHERE "), where},
                                           {QStringLiteral("GROUP BY "), group},
                                           {QStringLiteral("HAVING "), having},
                                           {QStringLiteral("WINDOW "), window}},
                                          QString(), byHand);
            return compose(lead, u'(' + first + u')',
                           {{QStringLiteral("UNION ALL "), unioned ? u'(' + unionTail + u')' : QString()},
                            {QStringLiteral("ORDER BY "), order},
                            {QString(), limit}},
                           trail, byHand);
        }
        return compose(lead, QStringLiteral("SELECT ") + list,
                       {{QStringLiteral("FROM "), from},
                        {QStringLiteral("WHERE "), where},
                        {QStringLiteral("GROUP BY "), group},
                        {QStringLiteral("HAVING "), having},
                        {QStringLiteral("WINDOW "), window},
                        {QStringLiteral("UNION ALL "), unionTail},
                        {QStringLiteral("ORDER BY "), order},
                        {QString(), limit},
                        {QString(), lock}},
                       trail, byHand);
    };
    Generated g;
    g.input = text(false);
    // The remainders 3 and 4 both reach the default, so a plain added condition is drawn twice as
    // often as each other change.
    switch (m_rng() % 5) {
    case 0:
        g.call = Call::WhereOr;
        g.argument = QStringLiteral("k.id = 4");
        where = joined(where, QStringLiteral(" OR "), g.argument);
        break;
    case 1:
        g.call = grouped ? Call::Having : Call::SetWhere;
        // An empty argument removes the WHERE. A grouped statement has its HAVING extended here,
        // and only the others have their WHERE replaced.
        g.argument = grouped ? QStringLiteral("COUNT(*) < 10") : pick({QString(), QStringLiteral("k.id > 3")});
        if (grouped)
            having = joined(having, QStringLiteral(" AND "), g.argument);
        else
            where = g.argument;
        break;
    case 2:
        g.call = Call::OrderBy;
        // Column numbers are valid in a plain SELECT and after a UNION alike. The added column
        // follows those already there: 1 becomes 1, 2 DESC.
        g.argument = pick({QStringLiteral("2 DESC"), QStringLiteral("1")});
        order = joined(order, QStringLiteral(", "), g.argument);
        break;
    default:
        g.call = Call::Where;
        // One choice has an OR of its own. Joined without brackets after an old condition, it
        // reads as old AND limit > 60 OR limit IS NULL, so rows without a limit pass whatever the
        // old condition says.
        g.argument =
            pick({QStringLiteral("k.id <> 2"), QStringLiteral("k.nazwa <> 'a;b -- c'"),
                  QStringLiteral("k.`limit` > 60 OR k.`limit` IS NULL"), QStringLiteral("k.miasto IS NOT NULL")});
        where = joined(where, QStringLiteral(" AND "), g.argument);
        break;
    }
    g.byHand = text(true);
    return g;
}

// Draws an UPDATE, a DELETE or an INSERT ... SELECT on tables that effect() lists afterwards, so
// the comparison covers what the statement changed as well as the rows it returns.
Generated Grammar::Modification()
{
    const int kind = int(m_rng() % 3);
    QString head, tail;
    switch (kind) {
    case 0: head = QStringLiteral("UPDATE pozycje SET kwota = kwota * 2, opis = 'x; -- y'"); break;
    case 1:
        head = QStringLiteral("DELETE FROM pozycje");
        tail = pick({QString(), QStringLiteral("RETURNING id, opis")});
        break;
    default:
        // kopia already holds the ids 1 and 2, so copying pozycje into it meets duplicate keys:
        // IGNORE skips those rows, ON DUPLICATE KEY UPDATE changes them.
        if (chance(2)) {
            head = QStringLiteral("INSERT IGNORE INTO kopia (id, kwota) SELECT id, kwota FROM pozycje");
        } else {
            head = QStringLiteral("INSERT INTO kopia (id, kwota) SELECT id, kwota FROM pozycje");
            tail = QStringLiteral("ON DUPLICATE KEY UPDATE kwota = VALUES(kwota) + 1");
        }
        break;
    }
    QString where = pick({QString(), QStringLiteral("kwota > 6"), QStringLiteral("opis <> 'c;d' AND id <> 3"),
                          QStringLiteral("(id IN (SELECT id FROM kopia) OR id = 5)")});
    QString order = pick({QString(), QStringLiteral("id"), QStringLiteral("kwota DESC, id")});
    const QString limit = pick({QString(), QStringLiteral("LIMIT 100")});
    const QString trail = pick({QString(), QStringLiteral(" -- koniec"), QStringLiteral(" # koniec")});
    const QString lead = pick({QString(), QStringLiteral("/* zmiana */ ")});
    auto text = [&](bool byHand) {
        // The tail comes after LIMIT, so RETURNING and ON DUPLICATE KEY UPDATE end the statement,
        // with at most a comment behind them.
        return compose(lead, head,
                       {{QStringLiteral("WHERE "), where},
                        {QStringLiteral("ORDER BY "), order},
                        {QString(), limit},
                        {QString(), tail}},
                       trail, byHand);
    };
    Generated g;
    g.input = text(false);
    // In these statements the added condition (or column) goes first.
    if (chance(4)) {
        g.call = Call::OrderBy;
        g.argument = QStringLiteral("id DESC");
        // The new column becomes the leading sort key: kwota DESC, id turns into id DESC, kwota
        // DESC, id.
        order = order.isEmpty() ? g.argument : g.argument + QStringLiteral(", ") + order;
    } else {
        g.call = Call::Where;
        // With kontrahent IS NULL OR kwota < 6 in front of kwota > 6, AND binds first: rows
        // without a kontrahent pass, and the rest would need to be below and above 6 at once.
        g.argument = pick({QStringLiteral("kwota > 6"), QStringLiteral("opis <> 'a;b' AND id <> 3"),
                           QStringLiteral("kontrahent IS NULL OR kwota < 6")});
        where = where.isEmpty() ? g.argument : g.argument + QStringLiteral(" AND ") + where;
    }
    g.byHand = text(true);
    return g;
}

}   // namespace

TEST_F(SQLRewriteServer, GeneratedStatementsDoWhatTheSameConditionByHandDoes)
{
    Grammar grammar(15);
    // Stops at the first failing statement, whose texts the traces below report. Two SELECTs are
    // followed by one modification, which makes 400 and 200 in a full run.
    for (int i = 0; i < 600 && !HasFailure(); ++i) {
        const Generated g = i % 3 == 2 ? grammar.Modification() : grammar.Select();
        const QString output = apply(g.call, g.input, g.argument);
        SCOPED_TRACE("input: " + g.input.toStdString() + "\noutput: " + output.toStdString() +
                     "\nby hand: " + g.byHand.toStdString());
        // Rows are sorted here because many of the statements leave the order open, by having no
        // ORDER BY or by ties in it.
        expectSameEffect(output, g.byHand, false);
        if (g.call != Call::SetWhere) {
            EXPECT_TRUE(keepsOpaqueLexemes(g.input, output));
        }
        // The layout shown to the user is the same statement, whatever it cuts.
        const QString layout = FormatSQLText(output, sqldMySQL, 30);
        SCOPED_TRACE("layout: " + layout.toStdString());
        // The layout is compared with the rewritten statement, not with the one by hand, so a
        // failure here points to the formatter. A width of 30 is short enough to make it cut long
        // clauses.
        expectSameEffect(layout, output, false);
        EXPECT_TRUE(keepsOpaqueLexemes(output, layout));
    }
}
