/*
 * Exercises the SQL connection layer against a live MariaDB test server and, where no server is
 * needed, checks its text helpers on their own. The connected tests drive a connection through
 * statements, parameters, transactions and lost sessions, then compare what the client object
 * believes with what the server itself answers. To provoke failures they kill a session from a
 * second connection, or point a connection at a socket that does not exist. Temporary tables and
 * session settings end with their session, but ordinary tables and procedures stay in the
 * database, so tests that use those create or empty them first. The remaining tests feed tables of
 * inputs to the currency reader, the error texts, the parameter parser and the server list.
 */
#include "core/Conversions.h"
#include "db/SqlConnection.h"
#include "db/ServerList.h"
#include "db/SqlCursor.h"
#include "db/SqlLiteralText.h"
#include "db/SqlResult.h"
#include "support/DatabaseSuite.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace {

// Gives each test its own newly opened session, so a test may change sql_mode, the character set
// or temporary tables without undoing it for the next one.
class SqlConnectionTest : public DatabaseSuite {
protected:
    // The parameters have to be set before Open, which connects with them. An Open that throws
    // fails the test before its body runs.
    void SetUp() override
    {
        conn = std::make_unique<TSQLConnection>();
        conn->SetParams(ConnectionParams());
        conn->Open();
    }

    // Belongs to the fixture and so outlives the locals of a test body. A TraceCallback that
    // captures such locals by reference has to be reset before the body returns.
    std::unique_ptr<TSQLConnection> conn;
};

TEST_F(SqlConnectionTest, OpensAndClosesWithTheSessionSettings)
{
    ASSERT_TRUE(conn->Connected());
    auto r = conn->ExecuteQuery(QStringLiteral(
        "SELECT @@character_set_client, @@character_set_results, @@sql_mode, DATABASE(), CONNECTION_ID()"));
    // Stops the test here on an empty pointer, since the lines below dereference the result.
    ASSERT_TRUE(r);
    EXPECT_EQ(VarToStr(r->Value(0, 0)), QStringLiteral("cp1250"));
    EXPECT_EQ(VarToStr(r->Value(0, 1)), QStringLiteral("cp1250"));
    // The server's mode, with strict mode added for the session.
    EXPECT_EQ(VarToStr(r->Value(0, 2)), QStringLiteral("STRICT_ALL_TABLES,NO_ENGINE_SUBSTITUTION"));
    EXPECT_EQ(VarToStr(r->Value(0, 3)), Db().Name());
    // The client's id must be the server's own, because other tests pass ConnectionId() to KILL to
    // end exactly this session.
    EXPECT_EQ(uint64_t(r->Value(0, 4).ToInt64()), conn->ConnectionId());
    // On a cluster's node a read waits for what the cluster committed before
    // it; a single server's session keeps the server's own setting.
    auto w = conn->ExecuteQuery(QStringLiteral(
        "SELECT (SELECT VARIABLE_VALUE FROM information_schema.SESSION_VARIABLES WHERE VARIABLE_NAME = 'WSREP_ON'), "
        "(SELECT VARIABLE_VALUE FROM information_schema.SESSION_VARIABLES WHERE VARIABLE_NAME = 'WSREP_SYNC_WAIT'), "
        "(SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_VARIABLES WHERE VARIABLE_NAME = 'WSREP_SYNC_WAIT')"));
    ASSERT_TRUE(w);
    // Only the lowest bit, the one for reads, is compared, so a node configured with a wider value
    // such as 3 or 7 passes as well.
    if (VarToStr(w->Value(0, 0)) == u"ON")
        EXPECT_EQ(w->Value(0, 1).ToInt64() & 1, 1);
    else
        EXPECT_EQ(VarToStr(w->Value(0, 1)), VarToStr(w->Value(0, 2)));
    conn->Close();
    EXPECT_FALSE(conn->Connected());
    // An id of 0 means there is no session; the same value is expected after a session is lost.
    EXPECT_EQ(conn->ConnectionId(), 0u);
    EXPECT_THROW(conn->ExecuteDirect(QStringLiteral("SELECT 1")), ESQLError);
}

// Strict mode: a value that does not fit its column is refused with a message
// that names the column, in a plain statement, a multi-row one, an update and
// a routine's write; nothing is cut or half written.
TEST_F(SqlConnectionTest, AValueThatDoesNotFitItsColumnIsRefusedNotCut)
{
    // The limits are small so that each is easily crossed: ten characters, a TINYINT that ends at
    // 127, and a DECIMAL(5,2) that ends at 999.99.
    conn->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE tv (id INT PRIMARY KEY, regon VARCHAR(10) NOT NULL "
                                       "DEFAULT '', ilosc TINYINT NOT NULL DEFAULT 0, kwota DECIMAL(5,2) NOT NULL "
                                       "DEFAULT 0)"));
    // The one row that must come through unchanged. Its text has 9 of the 10 allowed characters,
    // so the CONCAT below reaches 14 and has to be refused.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO tv (id, regon) VALUES (1, '123456785')"));
    // One refused statement with the expected server code and the expected first line of the
    // message. In the two-row insert the first row fits and the second, with 14 characters, does
    // not. '7x' and 'abc' get different codes because the first still begins with a number, yet
    // both are told to the user as an incorrect value.
    struct Case {
        const char *sql;
        unsigned code;
        const char *message;
    } cases[] = {
        {"INSERT INTO tv (id, regon) VALUES (2, '12345678512347')", 1406,
         "Wartość pola „regon” jest za długa i nie została zapisana."},
        {"INSERT INTO tv (id, regon) VALUES (3, 'ok'), (4, 'żółć żółć żółć')", 1406,
         "Wartość pola „regon” jest za długa i nie została zapisana."},
        {"UPDATE tv SET regon = CONCAT(regon, '12345') WHERE id = 1", 1406,
         "Wartość pola „regon” jest za długa i nie została zapisana."},
        {"UPDATE tv SET ilosc = 300 WHERE id = 1", 1264, "Wartość pola „ilosc” jest poza zakresem i nie została zapisana."},
        {"UPDATE tv SET kwota = 12345.67 WHERE id = 1", 1264,
         "Wartość pola „kwota” jest poza zakresem i nie została zapisana."},
        {"UPDATE tv SET ilosc = '7x' WHERE id = 1", 1265, "Wartość pola „ilosc” jest niepoprawna i nie została zapisana."},
        {"UPDATE tv SET ilosc = 'abc' WHERE id = 1", 1366,
         "Wartość pola „ilosc” jest niepoprawna i nie została zapisana."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            // The statements and messages hold Polish letters as UTF-8 bytes, so they are decoded
            // as UTF-8 and not as Latin-1.
            conn->ExecuteDirect(QString::fromUtf8(c.sql));
            ADD_FAILURE() << "not refused";
        } catch (const ESQLError &e) {
            EXPECT_EQ(e.ErrorCode(), c.code);
            // The message has the Polish sentence on its first line and the server's text after
            // the line break, so only the part before the first break is compared.
            EXPECT_EQ(e.Message().section(u'\n', 0, 0), QString::fromUtf8(c.message)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QLatin1String("column"))) << "the server's text follows";
        }
    }
    // One query judges all the refusals together. A count of 1 also shows that the fitting row 3
    // of the two-row insert was undone, which depends on the table's engine being able to roll a
    // statement back.
    auto r = conn->ExecuteQuery(QStringLiteral("SELECT COUNT(*), GROUP_CONCAT(regon), SUM(ilosc), SUM(kwota) FROM tv"));
    EXPECT_EQ(r->Value(0, 0).ToInt(), 1) << "no row of the refused statements";
    // A value cut to its column would read 1234567851 here, the first ten characters of the
    // refused CONCAT.
    EXPECT_EQ(VarToStr(r->Value(0, 1)), QStringLiteral("123456785"));
    EXPECT_EQ(r->Value(0, 2).ToInt(), 0);
    EXPECT_EQ(r->Value(0, 3).ToDouble(), 0.0);
    // The mode is the session's own: a server without it changes nothing.
    EXPECT_TRUE(VarToStr(conn->ExecuteQuery(QStringLiteral("SELECT @@GLOBAL.sql_mode"))->Value(0, 0))
                    .indexOf(QLatin1String("STRICT")) < 0);
}

TEST_F(SqlConnectionTest, PolishTextsAndEscapingSurviveTheRoundTrip)
{
    // The column has no declared character set and takes the database's default, on which the byte
    // count checked at the end of the loop depends.
    conn->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE tx (id INT PRIMARY KEY, t VARCHAR(100))"));
    // Holds what a quoted literal can trip over: both kinds of quote, a backslash, line breaks,
    // the 0x1A character and a zero character. The zero stands in the middle, so code that stops
    // at a terminator would lose the last word and fail the comparison.
    const QString nasty =
        QStringLiteral("Zażółć gęślą jaźń 'x' \"y\" \\ z\n\r\x1a") + QChar(0) + QStringLiteral("koniec");
    // With the session's own rules: backslash escapes, and a session that
    // reads backslashes as they stand (set by a user's own statement).
    for (const int id : {1, 2}) {
        // The CONCAT keeps the modes already set and adds one. From here a doubled backslash would
        // be stored as two, so QuotedString has to notice the change in the running session.
        if (id == 2)
            conn->ExecuteDirect(QStringLiteral("SET SESSION sql_mode = CONCAT(@@sql_mode, ',NO_BACKSLASH_ESCAPES')"));
        EXPECT_EQ(conn->ExecuteDirect(
                      QStringLiteral("INSERT INTO tx VALUES (%1, %2)").arg(id).arg(conn->QuotedString(nasty))),
                  1);
        QString literal;
        // AppendSqlLiteral and QuotedString are two ways to the same literal. They must agree in
        // both modes, or one text would be stored differently depending on which way wrote it.
        AppendSqlLiteral(literal, *conn, Variant(nasty), ftString, SessionTextEscapes(*conn));
        EXPECT_EQ(literal, conn->QuotedString(nasty));
        EXPECT_EQ(SessionTextEscapes(*conn).Backslashes, id == 1);
        auto r = conn->ExecuteQuery(QStringLiteral("SELECT t, LENGTH(t) FROM tx WHERE id = %1").arg(id));
        ASSERT_EQ(r->RowCount(), 1);
        EXPECT_EQ(VarToStr(r->Value(0, 0)), nasty);
        EXPECT_EQ(r->Value(0, 1).ToInt(), nasty.size());   // one byte per letter: cp1250 on the wire
    }
}

// Values are put into the statement text in the order the parameters were created. With "?"
// markers the names given here play no part in the matching.
TEST_F(SqlConnectionTest, ExecuteBindsParametersAsLiterals)
{
    conn->ExecuteDirect(QStringLiteral(
        "CREATE TEMPORARY TABLE tp (id INT, s VARCHAR(50), d DATE, dt DATETIME, c DECIMAL(15,4), f DOUBLE, n INT)"));
    TParams p;
    p.CreateParam(ftInteger, QStringLiteral("id")).SetValue(7);
    // This value itself contains a question mark and comment openers. Once placed in the statement
    // it must not be scanned again for markers, or the parameters after it would shift.
    p.CreateParam(ftString, QStringLiteral("s")).SetValue(QStringLiteral("O'Neil ? -- /* ł"));
    p.CreateParam(ftDate, QStringLiteral("d")).SetValue(Variant::FromDateTime(EncodeDate(2026, 12, 31)));
    p.CreateParam(ftDateTime, QStringLiteral("dt"))
        .SetValue(Variant::FromDateTime(EncodeDateTime(2026, 1, 2, 3, 4, 5, 0)));
    // The raw value counts ten-thousandths, so -12345678 is -1234.5678 and fits the column's four
    // decimals exactly.
    p.CreateParam(ftCurrency, QStringLiteral("c")).SetValue(Currency::FromRaw(-12345678));
    p.CreateParam(ftFloat, QStringLiteral("f")).SetValue(0.1);
    // The parameter keeps its integer type although it has no value, and has to arrive as SQL
    // NULL, not as 0.
    p.CreateParam(ftInteger, QStringLiteral("n")).SetValue(Variant::Null());
    // Seven markers for seven parameters. The question mark in the trailing comment must not be
    // counted, or an eighth value would be missing. The returned 1 is the number of rows inserted.
    EXPECT_EQ(conn->Execute(QStringLiteral("INSERT INTO tp VALUES (?, ?, ?, ?, ?, ?, ?) -- what?"), &p), 1);

    TParams q;
    q.CreateParam(ftString, QStringLiteral("s")).SetValue(QStringLiteral("O'Neil ? -- /* ł"));
    std::unique_ptr<TSQLResult> r;
    // The quoted '?' in the select list is plain text, so the single parameter belongs to the
    // WHERE clause. Finding the row also proves that the awkward text was stored and compared
    // unchanged.
    conn->Execute(QStringLiteral("SELECT id, d, dt, c, f, n, '?' AS q FROM tp WHERE s = ?"), &q, &r);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->RowCount(), 1);
    EXPECT_EQ(r->Value(0, 0).ToInt(), 7);
    EXPECT_EQ(r->Value(0, 1).ToDateTime(), EncodeDate(2026, 12, 31));
    EXPECT_EQ(r->Value(0, 2).ToDateTime(), EncodeDateTime(2026, 1, 2, 3, 4, 5, 0));
    EXPECT_EQ(r->Value(0, 3).Type(), varCurrency);
    EXPECT_EQ(r->Value(0, 3).ToCurrency().Raw(), -12345678);
    EXPECT_DOUBLE_EQ(r->Value(0, 4).ToDouble(), 0.1);
    EXPECT_TRUE(r->Value(0, 5).IsNull());
    EXPECT_EQ(VarToStr(r->Value(0, 6)), QStringLiteral("?"));

    TParams two;
    two.CreateParam(ftInteger, QStringLiteral("a")).SetValue(1);
    two.CreateParam(ftInteger, QStringLiteral("b")).SetValue(2);
    // The counts have to match exactly: two values for one marker are refused just as two values
    // for three markers are.
    EXPECT_THROW(conn->Execute(QStringLiteral("SELECT ?"), &two), ESQLError);
    EXPECT_THROW(conn->Execute(QStringLiteral("SELECT ?, ?, ?"), &two), ESQLError);
}

TEST_F(SqlConnectionTest, ColumnTypesMapToFieldTypes)
{
    // One column for each mapping under test, in the same order as the expected list below. A
    // column added here needs its entry there at the same position.
    conn->ExecuteDirect(QStringLiteral(
        "CREATE TEMPORARY TABLE tt (a INT AUTO_INCREMENT PRIMARY KEY, b BIGINT, c SMALLINT, d DOUBLE, "
        "e DECIMAL(10,2), f DECIMAL(30,8), g DATE, h TIME, i DATETIME, j TIMESTAMP NULL, k VARCHAR(20) NOT NULL, "
        "l TEXT, m BLOB, n CHAR(3), o VARBINARY(5))"));
    // The zero date is accepted because strict mode alone does not forbid it; a session with
    // NO_ZERO_DATE would refuse the row. The ninth decimal given for f is rounded away to fit its
    // eight, which strict mode allows.
    conn->ExecuteDirect(
        QStringLiteral("INSERT INTO tt VALUES (NULL, 9000000000, -3, 1.5, 12.34, 1.123456789, "
                       "'0000-00-00', '-25:30:00', '2026-02-03 04:05:06', NULL, 'x', 'memo', 'bin', 'abc', 'v')"));
    auto r = conn->ExecuteQuery(QStringLiteral("SELECT * FROM tt"));
    // Precision and scale decide between the two decimal types: DECIMAL(10,2) becomes ftBCD, while
    // DECIMAL(30,8) becomes ftFMTBcd.
    const std::vector<TFieldType> expected{ftAutoInc, ftLargeint, ftSmallint, ftFloat,     ftBCD,
                                           ftFMTBcd,  ftDate,     ftTime,     ftDateTime,  ftTimeStamp,
                                           ftString,  ftMemo,     ftBlob,     ftFixedChar, ftVarBytes};
    // Has to stop the test on a mismatch, because the loop uses the column number as an index into
    // the expected list.
    ASSERT_EQ(r->ColumnCount(), int(expected.size()));
    for (int i = 0; i < r->ColumnCount(); ++i)
        EXPECT_EQ(r->Columns()[size_t(i)].FieldType, expected[size_t(i)]) << r->Columns()[size_t(i)].Name.toStdString();
    // Index 10 is column k, the VARCHAR(20) NOT NULL: its declared length becomes Size and its NOT
    // NULL becomes Required.
    EXPECT_EQ(r->Columns()[10].Size, 20);
    EXPECT_TRUE(r->Columns()[10].Required);
    EXPECT_EQ(r->Value(0, 1).ToInt64(), 9000000000LL);
    EXPECT_TRUE(r->Value(0, 6).IsNull());   // a zero date has no value
    // A TIME is read as a fraction of a day and may be negative or longer than one day: 25 hours
    // 30 minutes is 25.5 / 24 = 1.0625, with the sign kept.
    EXPECT_DOUBLE_EQ(r->Value(0, 7).ToDouble(), -(25.5 / 24.0));
    // 12.34 in ten-thousandths is 123400.
    EXPECT_EQ(r->Value(0, 4).ToCurrency().Raw(), 123400);
}

TEST_F(SqlConnectionTest, AmountTextsRoundAsTheServersDecimal)
{
    // Texts of up to 15 whole digits and 7 decimals, and the edges of the
    // range: the server's DECIMAL(19,4) judges the rounding (its text read
    // as ten-thousandths), and a value outside the amount range is refused.
    QStringList texts = {QStringLiteral("922337203685477.5807"),
                         QStringLiteral("-922337203685477.5808"),
                         QStringLiteral("922337203685477.58075"),
                         QStringLiteral("-922337203685477.58085"),
                         QStringLiteral("0.00005"),
                         QStringLiteral("-0.00005"),
                         QStringLiteral("123456789012.34"),
                         QStringLiteral("99999999999999.99995")};
    // The fixed seed gives the same texts on each run of a build, so a failure can be repeated.
    std::mt19937 rng(20240611);
    // The digits are drawn independently, so leading zeros occur and are part of what is tested.
    auto digits = [&rng](int count) {
        QString s;
        for (int i = 0; i < count; ++i)
            s += QChar(u'0' + char16_t(rng() % 10));
        return s;
    };
    for (int i = 0; i < 400; ++i) {
        // Gives 1 to 15 whole digits, the most that DECIMAL(19,4) can hold beside its four
        // decimals. A sixteenth would make the server's own cast unusable as the judge.
        QString t = (rng() % 2 ? QStringLiteral("-") : QString()) + digits(1 + int(rng() % 15));
        // Gives 0 to 7 decimals. With 0 the point is left out altogether, so whole numbers are
        // covered too.
        if (const int decimals = int(rng() % 8))
            t += u'.' + digits(decimals);
        texts << t;
    }
    // Sends the texts as columns of a few wide queries instead of one query each: the 8 fixed and
    // 400 random texts make seven queries, the last with 48 columns.
    for (qsizetype from = 0; from < texts.size(); from += 60) {
        const QStringList part = texts.mid(from, 60);
        QStringList casts;
        // The inner cast rounds to four places, and the outer one returns the result as text, so
        // no client-side number conversion takes part in the judgement.
        for (const QString &t : part)
            casts << QStringLiteral("CAST(CAST('%1' AS DECIMAL(19,4)) AS CHAR)").arg(t);
        auto r = conn->ExecuteQuery(QStringLiteral("SELECT ") + casts.join(u','));
        ASSERT_EQ(r->RowCount(), 1);
        for (int c = 0; c < part.size(); ++c) {
            SCOPED_TRACE(part[c].toStdString());
            const QString server = VarToStr(r->Value(0, c));
            bool serverFits = false;
            // The cast always shows four decimals, so dropping the point leaves ten-thousandths:
            // 0.00005 comes back as 0.0001 and reads as 1. The conversion to 64 bits also marks
            // the range: 922337203685477.58075 rounds up to ...5808, one past the largest value,
            // and toLongLong fails.
            const qlonglong serverRaw = QString(server).remove(u'.').toLongLong(&serverFits);
            Currency ours;
            // TryStrToCurr is given a decimal comma, while the server writes a point. Refusing
            // must agree as well as accepting, so the two flags are compared before any amount is.
            ASSERT_EQ(TryStrToCurr(QString(part[c]).replace(u'.', u','), ours), serverFits) << server.toStdString();
            if (serverFits) {
                EXPECT_EQ(ours.Raw(), serverRaw) << server.toStdString();
            }
        }
    }
}

// A DECIMAL cell is read digit by digit where the server's text is plain
// (up to 14 whole digits and 4 places) and by the general reading
// otherwise: both give what the general reading gives, and both refuse
// what it refuses.
TEST(SqlResultCurrency, ServerDecimalTextsReadAsTheGeneralReading)
{
    // No server is involved here: one text goes through both readers and their answers are
    // compared.
    std::mt19937 rng(20261230);
    auto digits = [&rng](int count) {
        std::string s;
        for (int i = 0; i < count; ++i)
            s += char('0' + rng() % 10);
        return s;
    };
    // The fixed texts sit on the borders between the two readings: 14 and 15 whole digits, 4 and 5
    // places, and the largest amount with its successor. The others are odd shapes such as a lone
    // minus, an empty text, blanks, an exponent and a second point.
    std::vector<std::string> texts = {"0", "-0", "0.0000", "-0.0000", "1", "-1.5", "99999999999999.9999",
                                      "-99999999999999.9999", "100000000000000.0000", "922337203685477.5807",
                                      "922337203685477.5808", "0.00005", "-0.00004", "1.23456", "12.", ".5", "-",
                                      "", "1e3", " 1.00", "1.0000 ", "--1", "1.2.3", "0012.3400"};
    for (int i = 0; i < 2000; ++i) {
        std::string t = rng() % 2 ? "-" : "";
        // Up to 16 whole digits here and up to 6 places below, so the random texts fall on both
        // sides of the 14-digit and 4-place limits.
        t += digits(1 + int(rng() % 16));
        if (const int places = int(rng() % 7))
            t += '.' + digits(places);
        texts.push_back(t);
    }
    for (const std::string &t : texts) {
        SCOPED_TRACE(t);
        Currency general, fast;
        // The length is passed along with the pointer, so the empty text is a proper case too.
        const bool generalRead = Currency::TryParse(QLatin1StringView(t.data(), qsizetype(t.size())), u'.', general);
        ASSERT_EQ(TSQLResult::ParseCurrency(t.data(), t.size(), fast), generalRead);
        // After a refusal only the refusal itself has to agree; what is left in the two amounts is
        // not compared.
        if (generalRead) {
            EXPECT_EQ(fast.Raw(), general.Raw());
        }
    }
}

TEST_F(SqlConnectionTest, TransactionsCommitAndRollBack)
{
    // An ordinary table shared with another test, so it may already exist and hold rows. InnoDB is
    // named because the rollback needs an engine with transactions.
    conn->ExecuteDirect(QStringLiteral("CREATE TABLE IF NOT EXISTS ttr (id INT PRIMARY KEY) ENGINE=InnoDB"));
    conn->ExecuteDirect(QStringLiteral("DELETE FROM ttr"));
    TTransactionDesc td;
    td.TransactionID = 1;
    conn->StartTransaction(td);
    EXPECT_TRUE(conn->InTransaction());
    auto level = conn->ExecuteQuery(QStringLiteral("SELECT @@tx_isolation"));
    // Reads the session's standing isolation level from inside the transaction. A start that
    // changed the level for the whole session would show here.
    EXPECT_EQ(VarToStr(level->Value(0, 0)), QStringLiteral("REPEATABLE-READ"));   // the next transaction only
    conn->ExecuteDirect(QStringLiteral("INSERT INTO ttr VALUES (1)"));
    conn->Rollback(td);
    EXPECT_FALSE(conn->InTransaction());
    conn->StartTransaction(td);
    conn->ExecuteDirect(QStringLiteral("INSERT INTO ttr VALUES (2)"));
    conn->Commit(td);
    auto r = conn->ExecuteQuery(QStringLiteral("SELECT GROUP_CONCAT(id) FROM ttr"));
    // A single 2 answers for both halves: row 1 went with the rollback and row 2 stayed with the
    // commit.
    EXPECT_EQ(VarToStr(r->Value(0, 0)), QStringLiteral("2"));
}

// A routine that commits the transaction itself leaves the commit nothing
// to send; one that does not leaves it to the commit.
TEST_F(SqlConnectionTest, ACommitAfterARoutineThatCommittedSendsNothing)
{
    conn->ExecuteDirect(QStringLiteral("CREATE TABLE IF NOT EXISTS ttr (id INT PRIMARY KEY) ENGINE=InnoDB"));
    conn->ExecuteDirect(QStringLiteral("DELETE FROM ttr"));
    // The result set comes after the COMMIT inside the routine, so the client has to read the
    // transaction state from the end of the call, not from the state it started with.
    conn->ExecuteDirect(QStringLiteral("CREATE OR REPLACE PROCEDURE tcommits(v INT) BEGIN INSERT INTO ttr VALUES (v);"
                                       " COMMIT; SELECT v AS done; END"));
    conn->ExecuteDirect(QStringLiteral("CREATE OR REPLACE PROCEDURE tleaves(v INT) BEGIN INSERT INTO ttr VALUES (v);"
                                       " SELECT v AS done; END"));
    QStringList sent;
    // The text is simplified before it is kept, so the comparison with COMMIT does not depend on
    // spacing. The callback refers to the local list and is therefore reset before the list goes
    // away.
    conn->TraceCallback = [&](const QString &sql) { sent << sql.simplified(); };
    TTransactionDesc td;
    td.TransactionID = 1;
    // The two routines insert 1 and 2, so the final query can tell which of the two rows was kept.
    for (const auto &[routine, commits] : {std::pair{"tcommits", true}, std::pair{"tleaves", false}}) {
        SCOPED_TRACE(routine);
        conn->StartTransaction(td);
        ASSERT_TRUE(conn->ExecuteQuery(QStringLiteral("CALL %1(%2)").arg(QLatin1String(routine)).arg(commits ? 1 : 2)));
        // SessionInTransaction follows the server: false once the routine has committed, still
        // true when it has not.
        EXPECT_EQ(conn->SessionInTransaction(), !commits);
        // Drops the traced CALL and whatever the start sent, so that only what Commit sends is
        // left to compare.
        sent.clear();
        conn->Commit(td);
        // An empty list is expected after the routine that committed, and exactly one COMMIT after
        // the other. In both cases Commit must still leave the connection outside its transaction.
        EXPECT_EQ(sent, commits ? QStringList() : QStringList{QStringLiteral("COMMIT")});
        EXPECT_FALSE(conn->InTransaction());
        EXPECT_FALSE(conn->SessionInTransaction());
    }
    conn->TraceCallback = nullptr;
    // Both rows stay: another session sees them.
    TSQLConnection other;
    // The check uses a second session because the first one would see its own rows even if they
    // were never committed.
    other.SetParams(ConnectionParams());
    other.Open();
    EXPECT_EQ(VarToStr(other.ExecuteQuery(QStringLiteral("SELECT GROUP_CONCAT(id ORDER BY id) FROM ttr"))->Value(0, 0)),
              QStringLiteral("1,2"));
}

TEST_F(SqlConnectionTest, TableAndFieldNames)
{
    // The columns are not in alphabetical order, so the comparison below proves that the declared
    // order is returned. The last name has a Polish letter, which has to survive the catalogue
    // query.
    conn->ExecuteDirect(QStringLiteral("CREATE TABLE IF NOT EXISTS tnames (zeta INT, alfa VARCHAR(3), `ó` INT)"));
    QStringList tables;
    conn->GetTableNames(tables);
    EXPECT_TRUE(tables.contains(QStringLiteral("tnames")));
    EXPECT_TRUE(tables.contains(QStringLiteral("wersja")));
    QStringList fields;
    conn->GetFieldNames(QStringLiteral("tnames"), fields);
    EXPECT_EQ(fields, (QStringList{QStringLiteral("zeta"), QStringLiteral("alfa"), QStringLiteral("ó")}));
    // The name contains quotes and must be taken whole as the name of a table that does not exist.
    // The list still holds the previous call's fields, so the empty result also shows that it is
    // cleared.
    conn->GetFieldNames(QStringLiteral("x' OR '1'='1"), fields);
    EXPECT_TRUE(fields.isEmpty());
}

// The facts batched writes rely on are asked once per table and session;
// a statement that may change a table or the current database makes them
// asked again, a temporary table does not.
TEST_F(SqlConnectionTest, TableFactsAreReadOncePerSessionUntilATableMayChange)
{
    conn->ExecuteDirect(QStringLiteral("CREATE OR REPLACE TABLE tfakty (a INT, b INT, c INT, PRIMARY KEY (a, b)) "
                                       "ENGINE=InnoDB"));
    int sent = 0;
    // Counts every traced statement, the test's own included, so the counter is set to zero right
    // before each call to TableFacts.
    conn->TraceCallback = [&](const QString &) { ++sent; };
    // The steps run in order on one session, and each starts from the facts the previous one left.
    // Temporary tables must not disturb them: while a MyISAM tfakty hides the real table, the
    // facts still say transactional with two key columns. Statements that do ask again are
    // recognised in lower case and behind a leading comment. A table without a primary key reports
    // 0 key columns.
    struct Step {
        const char *statement;   // sent before the facts are asked (nullptr: none)
        bool asked;              // the facts come from the server
        bool exists, transactional;
        int keyColumns;
    } steps[] = {
        {nullptr, true, true, true, 2},
        {nullptr, false, true, true, 2},
        {"SELECT * FROM tfakty", false, true, true, 2},
        {"CREATE TEMPORARY TABLE tfakty (x INT) ENGINE=MyISAM", false, true, true, 2},
        {"DROP TEMPORARY TABLE tfakty", false, true, true, 2},
        {"create or replace temporary table tymczasowa (x INT)", false, true, true, 2},
        {"ALTER TABLE tfakty ENGINE=MyISAM", true, true, false, 2},
        {"/* uwaga */ alter table tfakty DROP PRIMARY KEY, ADD PRIMARY KEY (a)", true, true, false, 1},
        {"-- przebudowa\nCREATE OR REPLACE TABLE tfakty (a INT) ENGINE=InnoDB", true, true, true, 0},
        {"DROP TABLE tfakty", true, false, false, 0},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.statement ? step.statement : "(none)");
        if (step.statement)
            conn->ExecuteDirect(QString::fromUtf8(step.statement));
        sent = 0;
        const TSQLConnection::TTableFacts facts = conn->TableFacts(QStringLiteral("tfakty"));
        // One statement when the facts have to be read again, none when they come from memory.
        EXPECT_EQ(sent, step.asked ? 1 : 0);
        EXPECT_EQ(facts.Exists, step.exists);
        EXPECT_EQ(facts.Transactional, step.transactional);
        EXPECT_EQ(facts.PrimaryKeyColumns, step.keyColumns);
    }
    // Another database, and a new session, ask again.
    const QString database = VarToStr(conn->ExecuteQuery(QStringLiteral("SELECT DATABASE()"))->Value(0, 0));
    // Changing the current database gives the same table name another meaning, so remembered facts
    // no longer apply.
    conn->ExecuteDirect(QStringLiteral("USE information_schema"));
    sent = 0;
    EXPECT_FALSE(conn->TableFacts(QStringLiteral("wersja")).Exists);
    EXPECT_EQ(sent, 1);
    // Going back has to ask once more, or the answer "does not exist" just given for
    // information_schema would be used for the real table.
    conn->ExecuteDirect(QStringLiteral("USE `%1`").arg(database));
    sent = 0;
    EXPECT_TRUE(conn->TableFacts(QStringLiteral("wersja")).Exists);
    EXPECT_EQ(sent, 1);
    // The facts were read a moment ago, but by the session that ends here. The new one may not
    // rely on them, since the table could have changed in between.
    conn->Close();
    conn->Open();
    sent = 0;
    EXPECT_TRUE(conn->TableFacts(QStringLiteral("wersja")).Exists);
    EXPECT_EQ(sent, 1);
    conn->TraceCallback = nullptr;
}

TEST_F(SqlConnectionTest, CallsWithResultSetsLeaveTheSessionUsable)
{
    conn->ExecuteDirect(QStringLiteral("CREATE OR REPLACE PROCEDURE tproc() SELECT 1 AS a"));
    auto r = conn->ExecuteQuery(QStringLiteral("CALL tproc();"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Value(0, 0).ToInt(), 1);
    // A CALL answers with its result set and then with a status of its own. Both have to be read
    // off the connection, or the next statement would be refused as out of order.
    EXPECT_EQ(conn->ExecuteDirect(QStringLiteral("CALL tproc()")), 0);   // the call's own status
    EXPECT_EQ(conn->ExecuteQuery(QStringLiteral("SELECT 2"))->Value(0, 0).ToInt(), 2);
}

// The session's character set as the server reports it: every way a
// statement can change it is seen, so a caller can skip its SET NAMES only
// while the set is truly the wire's.
TEST_F(SqlConnectionTest, TheSessionCharacterSetFollowsWhatTheServerReports)
{
    // Asks the server itself and so is independent of the client's tracking. All three character
    // sets and the collation have to match, since a statement can change one of them alone.
    const auto actual = [&] {
        auto r = conn->ExecuteQuery(QStringLiteral(
            "SELECT @@character_set_client = 'cp1250' AND @@character_set_connection = 'cp1250' AND "
            "@@character_set_results = 'cp1250' AND @@collation_connection = 'cp1250_general_ci'"));
        return r->Value(0, 0).ToInt() == 1;
    };
    // The first statements of a session read rows: the connect's own report
    // is not taken again after them.
    EXPECT_EQ(conn->ExecuteQuery(QStringLiteral("SELECT 1"))->Value(0, 0).ToInt(), 1);
    EXPECT_TRUE(conn->SessionHasWireCharset());
    {
        // The same check for rows fetched one at a time. The cursor is read to its end, so the
        // server's closing status has arrived before the flag is looked at.
        auto cursor = conn->ExecuteCursor(QStringLiteral("SELECT 2 UNION SELECT 3"), true);
        while (cursor->Next()) {
        }
    }
    EXPECT_TRUE(conn->SessionHasWireCharset());
    // Procedures and tables have separate names in the server, so this one does not collide with
    // the table tnames of another test.
    conn->ExecuteDirect(QStringLiteral("CREATE OR REPLACE PROCEDURE tnames() SET NAMES utf8mb4"));
    // Changes the set only after its result set, so the report comes with the status that follows
    // the rows and is missed by a client that stops reading at the rows.
    conn->ExecuteDirect(QStringLiteral("CREATE OR REPLACE PROCEDURE tresults() "
                                       "BEGIN SELECT 1 AS a; SET character_set_results = latin2; END"));
    struct Case {
        const char *statement;
        bool wire;
    };
    // The cases run in sequence on one session, and the SET NAMES between them restore the known
    // state, so that each false comes from its own statement. They change all the variables, a
    // single one, only the collation, or do it from within a procedure.
    const Case cases[] = {
        {"SELECT 1", true},
        {"SET NAMES utf8mb4", false},
        {"SET NAMES `cp1250`", true},
        {"SET character_set_results = utf8mb4", false},
        {"SET NAMES 'cp1250'", true},
        {"SET collation_connection = cp1250_polish_ci", false},
        {"SET NAMES cp1250", true},
        {"CALL tnames()", false},
        {"SET NAMES cp1250", true},
        {"CALL tresults()", false},
        {"SET NAMES cp1250", true},
        {"SET CHARACTER SET utf8mb4", false},
        {"SET NAMES cp1250", true},
        {"SET NAMES cp1250 COLLATE cp1250_polish_ci", false},
        {"SET NAMES cp1250", true},
    };
    EXPECT_TRUE(conn->SessionHasWireCharset());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement);
        conn->ExecuteDirect(QString::fromLatin1(c.statement));
        // The flag is looked at before actual() runs, because that sends a statement of its own.
        EXPECT_EQ(conn->SessionHasWireCharset(), c.wire);
        EXPECT_EQ(actual(), c.wire);
    }
    // A failed statement may have changed it before failing: unknown.
    EXPECT_THROW(conn->ExecuteDirect(QStringLiteral("SELECT * FROM brak_tabeli")), ESQLError);
    // The server's set is in fact unchanged here, but the flag errs on the cautious side: a
    // needless SET NAMES costs little, a wrongly skipped one garbles text.
    EXPECT_FALSE(conn->SessionHasWireCharset());
    conn->ExecuteQuery(QStringLiteral("SELECT 1"));
    EXPECT_FALSE(conn->SessionHasWireCharset()) << "an older report taken again";
    // Only a fresh report brings the flag back; the successful SELECT above did not.
    conn->ExecuteDirect(QStringLiteral("SET NAMES cp1250"));
    EXPECT_TRUE(conn->SessionHasWireCharset());
    // Once the reported variables are touched, never trusted on this
    // session; a new session is known again.
    conn->ExecuteDirect(QStringLiteral("SET SESSION session_track_system_variables = ''"));
    // This does set the wire's character set, but with the tracking list emptied the server no
    // longer reports it, so the flag has to stay false.
    conn->ExecuteDirect(QStringLiteral("SET NAMES cp1250"));
    EXPECT_FALSE(conn->SessionHasWireCharset());
    conn->Close();
    EXPECT_FALSE(conn->SessionHasWireCharset());
    conn->Open();
    EXPECT_TRUE(conn->SessionHasWireCharset());
    EXPECT_TRUE(actual());
}

TEST_F(SqlConnectionTest, ErrorsCarryTheClassTexts)
{
    // A server error stays as the server says it.
    try {
        conn->ExecuteDirect(QStringLiteral("SELECT * FROM no_such_table"));
        FAIL();
    } catch (const ESQLError &e) {
        EXPECT_EQ(e.ErrorCode(), 1146u);
        // The text 10061 marks a refused connection, so an ordinary statement error must not carry
        // it.
        EXPECT_FALSE(e.Message().contains(QLatin1String("10061")));
    }
    // A killed session: the next statement reports a lost connection and the
    // library does not reconnect by itself.
    TSQLConnection killer;
    killer.SetParams(conn->Params());
    killer.Open();
    // KILL has to come from another session; conn notices nothing until it sends its next
    // statement.
    killer.ExecuteDirect(QStringLiteral("KILL %1").arg(conn->ConnectionId()));
    try {
        conn->ExecuteDirect(QStringLiteral("SELECT 1"));
        FAIL();
    } catch (const ESQLError &e) {
        EXPECT_EQ(ClassifySqlError(e.ErrorCode()), TSqlErrorClass::LostConnection);
        EXPECT_TRUE(e.Message().contains(QLatin1String("Lost connection"))) << e.what();
    }
    // The second failure shows that no silent reconnect took place, which would have lost the
    // session's settings and temporary tables without notice.
    EXPECT_THROW(conn->ExecuteDirect(QStringLiteral("SELECT 1")), ESQLError);
    conn->Close();
    conn->Open();
    EXPECT_EQ(conn->ExecuteQuery(QStringLiteral("SELECT 3"))->Value(0, 0).ToInt(), 3);

    // No server at the socket: the refused class.
    TSQLConnection dead;
    dead.SetParams(conn->Params());
    // Overrides only the socket and keeps the rest of the working parameters, so the missing
    // socket is the one possible cause of the failure.
    dead.SetParamValue(QStringLiteral("Socket"), QStringLiteral("/nonexistent/tarnik.sock"));
    try {
        dead.Open();
        FAIL();
    } catch (const ESQLError &e) {
        EXPECT_EQ(e.ErrorCode(), 2002u);
        EXPECT_TRUE(e.Message().contains(QLatin1String("10061"))) << e.what();
    }
    EXPECT_FALSE(dead.Connected());
    // A refused login is neither.
    TSQLConnection denied;
    denied.SetParams(conn->Params());
    denied.SetParamValue(QStringLiteral("User_Name"), QStringLiteral("no_such_user_x"));
    denied.SetParamValue(QStringLiteral("Password"), QStringLiteral("sekret123"));
    try {
        denied.Open();
        FAIL();
    } catch (const ESQLError &e) {
        // Class Other keeps a wrong login apart from the lost and refused classes, for which
        // connecting again makes sense.
        EXPECT_EQ(ClassifySqlError(e.ErrorCode()), TSqlErrorClass::Other);
        EXPECT_FALSE(e.Message().contains(QLatin1String("10061")));
        // The message may be shown or logged, so the password that was tried must not appear in
        // it.
        EXPECT_FALSE(e.Message().contains(QLatin1String("sekret123")));
    }
}

TEST_F(SqlConnectionTest, ALostSessionLeavesTheConnectionClosedAndOutsideItsTransaction)
{
    conn->ExecuteDirect(QStringLiteral("CREATE TABLE IF NOT EXISTS tlost (id INT PRIMARY KEY) ENGINE=InnoDB"));
    TTransactionDesc td;
    conn->StartTransaction(td);
    // Never committed, so the server drops it when the session ends; the count of 0 after
    // reopening depends on that.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO tlost VALUES (1)"));
    TSQLConnection killer;
    killer.SetParams(conn->Params());
    killer.Open();
    killer.ExecuteDirect(QStringLiteral("KILL %1").arg(conn->ConnectionId()));
    EXPECT_THROW(conn->ExecuteDirect(QStringLiteral("INSERT INTO tlost VALUES (2)")), ESQLError);
    // The failed statement itself has to reset the state, before anyone calls Close: not
    // connected, not in a transaction and no id.
    EXPECT_FALSE(conn->Connected());
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_EQ(conn->ConnectionId(), 0u);
    // Until it is opened again every statement reports the lost connection,
    // so each error path can start the reconnect; a rollback sends nothing.
    try {
        conn->ExecuteDirect(QStringLiteral("SELECT 1"));
        FAIL();
    } catch (const ESQLError &e) {
        EXPECT_EQ(ClassifySqlError(e.ErrorCode()), TSqlErrorClass::LostConnection);
        EXPECT_TRUE(e.Message().contains(QLatin1String("Lost connection"))) << e.what();
    }
    // Error handling commonly rolls back after a failure. Throwing here would hide the first error
    // behind a second one.
    EXPECT_NO_THROW(conn->Rollback(td));
    conn->Open();
    EXPECT_EQ(conn->ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM tlost"))->Value(0, 0).ToInt(), 0);
    // A closed connection is closed, not lost.
    conn->Close();
    try {
        conn->ExecuteDirect(QStringLiteral("SELECT 1"));
        FAIL();
    } catch (const ESQLError &e) {
        // Code 0 tells a connection closed on purpose from a lost one, so using it does not look
        // like a reason to reconnect.
        EXPECT_EQ(e.ErrorCode(), 0u);
    }
}

TEST(SqlErrorTexts, MapTheClientCodes)
{
    // Ties a code to its class and to the markers its message must carry: 10061 for the refused
    // class, "Lost connection" for the lost one and neither for the rest.
    struct Case {
        unsigned code;
        TSqlErrorClass cls;
        bool has10061;
        bool hasLost;
    };
    const Case cases[] = {
        {2002, TSqlErrorClass::Refused, true, false},        {2003, TSqlErrorClass::Refused, true, false},
        {2006, TSqlErrorClass::LostConnection, false, true}, {2013, TSqlErrorClass::LostConnection, false, true},
        {1927, TSqlErrorClass::LostConnection, false, true}, {1045, TSqlErrorClass::Other, false, false},
        {1146, TSqlErrorClass::Other, false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ClassifySqlError(c.code), c.cls) << c.code;
        const QString m = SqlErrorMessage(c.code, QStringLiteral("tekst"));
        EXPECT_EQ(m.contains(QLatin1String("10061")), c.has10061) << c.code;
        EXPECT_EQ(m.contains(QLatin1String("Lost connection")), c.hasLost) << c.code;
        EXPECT_TRUE(m.contains(QLatin1String("tekst")));
    }
    // The server's text already says that the connection was lost, so the marker is not added a
    // second time.
    EXPECT_EQ(SqlErrorMessage(2013, QStringLiteral("Lost connection to server during query")),
              QStringLiteral("Lost connection to server during query"));
    // A cluster's refusals are said in Polish, the server's text kept; an
    // unknown command of a server without replication stays as it was.
    const struct {
        unsigned code;
        const char *text;
        const char *polish;
    } cluster[] = {
        {1047, "WSREP has not yet prepared node for application use", "węzeł klastra"},
        {1213, "Deadlock found when trying to get lock; try restarting transaction", "wycofana w całości"},
        {1047, "Unknown command", nullptr},
    };
    for (const auto &c : cluster) {
        const QString m = SqlErrorMessage(c.code, QString::fromLatin1(c.text));
        EXPECT_TRUE(m.contains(QLatin1String(c.text))) << m.toStdString();
        if (c.polish)
            EXPECT_TRUE(m.contains(QString::fromUtf8(c.polish))) << m.toStdString();
        else
            EXPECT_EQ(m, QLatin1String(c.text));
    }
}

TEST(SqlParams, ParseMarkersOutsideQuotesAndComments)
{
    // The expected names stand in order of appearance, and a repeated name is listed once per
    // marker, so they line up with the question marks. Besides markers in quotes and comments, the
    // cases cover a double colon that becomes a single one, the := operator, and an unclosed quote
    // that hides everything up to the end of the text.
    struct Case {
        const char *sql;
        const char *parsed;
        QStringList names;
    };
    const Case cases[] = {
        {"SELECT * FROM t WHERE a = :a AND b = :b_2", "SELECT * FROM t WHERE a = ? AND b = ?", {"a", "b_2"}},
        {"SELECT ':x', \":y\", `:z` FROM t", "SELECT ':x', \":y\", `:z` FROM t", {}},
        {"SELECT 'it\\'s :no' , :yes", "SELECT 'it\\'s :no' , ?", {"yes"}},
        {"SELECT 12::30, '12:30', @a := 1", "SELECT 12:30, '12:30', @a := 1", {}},
        {"SELECT 1 -- :c\n, :d /* :e */", "SELECT 1 -- :c\n, ? /* :e */", {"d"}},
        {"SELECT :p, :p", "SELECT ?, ?", {"p", "p"}},
        {"SELECT 'a''b :no', `c``:no` # :c\n, :d", "SELECT 'a''b :no', `c``:no` # :c\n, ?", {"d"}},
        {"SELECT :a, ':open", "SELECT ?, ':open", {"a"}},
        // As the server reads comments: "--" needs a blank after it; an
        // executable comment is code, unless no MariaDB runs its version.
        {"SELECT 1--:a, 2 -- :b\n", "SELECT 1--?, 2 -- :b\n", {"a"}},
        {"SELECT /*!50001 :c */ /*!50700 :d */ `x`:e", "SELECT /*!50001 ? */ /*!50700 :d */ `x`?", {"c", "e"}},
    };
    for (const Case &c : cases) {
        // Declared inside the loop so that no names are carried over from the previous case.
        QStringList names;
        EXPECT_EQ(ParseSQLParams(QString::fromUtf8(c.sql), &names), QString::fromUtf8(c.parsed)) << c.sql;
        EXPECT_EQ(names, c.names) << c.sql;
    }
    TParams p;
    p.ParseSQL(QStringLiteral("SELECT :A, :b"), true);
    ASSERT_EQ(p.Count(), 2);
    // The lookup ignores case, since the marker was written :A. Comparing addresses shows that it
    // returns the list's own element, so a value set through it reaches the list.
    EXPECT_EQ(&p.ParamByName(QStringLiteral("a")), &p[0]);
    EXPECT_THROW(p.ParamByName(QStringLiteral("c")), EDatabaseError);
    p.ParamByName(QStringLiteral("b")).SetValue(5);
    // The parser knows only the name; the type comes from the first value set.
    EXPECT_EQ(p[1].DataType(), ftInteger);
    TParams copy(p);
    EXPECT_EQ(copy[1].Value().ToInt(), 5);
}

}   // namespace

namespace {
// Has no shared connection, because each test opens its own with different parameters.
class ServerListTest : public DatabaseSuite {};

TEST_F(ServerListTest, TheFirstServerThatAnswersTakesTheConnectionAndKeepsIt)
{
    const QStringList params = ConnectionParams();
    const QString socket = ParamLineValue(params, QStringLiteral("Socket")).trimmed();
    // The test puts a dead path in place of the Socket parameter and moves the working one into
    // the list, so it needs a non-empty socket to start with.
    ASSERT_FALSE(socket.isEmpty()) << "the test server is reached by its socket";
    const QString dead = QStringLiteral("/nonexistent/tarnik-a.sock");

    // The named server does not answer: the next of the list is taken.
    TSQLConnection conn;
    conn.SetParams(params);
    conn.SetParamValue(QStringLiteral("Socket"), dead);
    // The order of trying is the connection's own socket, then the list from left to right. The
    // two dead entries come first, so the working server is the third one tried. The blank after
    // the semicolon has to be ignored.
    conn.SetParamValue(QStringLiteral("Servers"), QStringLiteral("/nonexistent/tarnik-b.sock; ") + socket);
    conn.Open();
    EXPECT_EQ(conn.CurrentServer(), socket);
    EXPECT_EQ(conn.ExecuteQuery(QStringLiteral("SELECT 5"))->Value(0, 0).ToInt(), 5);
    // A broken session opens again on the server it was on.
    TSQLConnection killer;
    killer.SetParams(params);
    killer.Open();
    killer.ExecuteDirect(QStringLiteral("KILL %1").arg(conn.ConnectionId()));
    EXPECT_THROW(conn.ExecuteDirect(QStringLiteral("SELECT 1")), ESQLError);
    // The address is kept although the session is lost, so that opening again can begin with it.
    EXPECT_EQ(conn.CurrentServer(), socket);
    conn.Close();
    conn.Open();
    EXPECT_EQ(conn.CurrentServer(), socket);

    // None answers: every server is named with its reason, and the text
    // still carries the refusal the reconnect handling recognises.
    TSQLConnection none;
    none.SetParams(params);
    none.SetParamValue(QStringLiteral("Socket"), dead);
    none.SetParamValue(QStringLiteral("Servers"), QStringLiteral("/nonexistent/tarnik-b.sock"));
    try {
        none.Open();
        FAIL();
    } catch (const ESQLError &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Żaden z serwerów"))) << e.what();
        EXPECT_TRUE(e.Message().contains(dead)) << e.what();
        EXPECT_TRUE(e.Message().contains(QLatin1String("/nonexistent/tarnik-b.sock"))) << e.what();
        EXPECT_TRUE(e.Message().contains(QLatin1String("10061"))) << e.what();
    }
    EXPECT_FALSE(none.Connected());

    // A refused account is refused on every node alike: said at once, the
    // other servers not tried.
    TSQLConnection denied;
    // The Socket stays the working one here, so the first server answers and refuses the account;
    // only the list holds a dead entry.
    denied.SetParams(params);
    denied.SetParamValue(QStringLiteral("User_Name"), QStringLiteral("no_such_user_x"));
    denied.SetParamValue(QStringLiteral("Servers"), dead);
    try {
        denied.Open();
        FAIL();
    } catch (const ESQLError &e) {
        // 1045, or 1698 for an account refused without a password.
        EXPECT_TRUE(e.ErrorCode() == 1045u || e.ErrorCode() == 1698u) << e.what();
        // The dead path would be named in the message if it had been tried, so its absence shows
        // that the search ended at the refusal.
        EXPECT_FALSE(e.Message().contains(dead)) << e.what();
    }
}
}   // namespace

TEST(ServerList, EntriesOfTheServersParameter)
{
    // The list mixes semicolons, commas and stray blanks as separators. Its last entry repeats the
    // server given by HostName and Port.
    const QStringList params{QStringLiteral("HostName=db1.firma.local"), QStringLiteral("Port=3307"),
                             QStringLiteral("Servers=db2.firma.local:3308; 10.0.0.3 ,[fd00::4]:3309;/run/x.sock;"
                                            "db1.firma.local:3307")};
    const std::vector<TServerAddress> list = ConnectionServers(params);
    // Six addresses are given in all, and the repeated one is dropped. The connection's own server
    // comes first.
    ASSERT_EQ(list.size(), 5u);
    // Text() gives each address in the form it was written, without adding a port where none was
    // given.
    const QStringList texts{QStringLiteral("db1.firma.local:3307"), QStringLiteral("db2.firma.local:3308"),
                            QStringLiteral("10.0.0.3"), QStringLiteral("[fd00::4]:3309"),
                            QStringLiteral("/run/x.sock")};
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i].Text(), texts[int(i)]);
    // The brackets only keep the colons of the address apart from the port, so Host is stored
    // without them and Text() puts them back.
    EXPECT_EQ(list[3].Host, QStringLiteral("fd00::4"));
    // An entry that is a path becomes a socket and not a host name.
    EXPECT_EQ(list[4].Socket, QStringLiteral("/run/x.sock"));
}
