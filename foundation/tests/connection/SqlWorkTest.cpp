/*
 * These tests drive TSqlWork against a live server: session setup, the periodic stability check,
 * row marks, single-value reads, transactions, datasets and recovery from a killed session.
 * Statements go out through work on the connection conn, while probe() looks at the stored result
 * and Trace holds what was sent. TStabilityCheck keeps its due and requested marks in static state
 * shared by the tests, so a test sets or clears them itself. The session variables must be filled
 * before the setup or check that sends them, and they are sent again when the connection id
 * changes.
 */
#include "support/WorkFixture.h"
#include "connection/SqlConnectionMy.h"
#include "connection/StabilityCheck.h"
#include "connection/VqSQLQuery.h"
#include "connection/WorkTransaction.h"

#include "db/ClientDataSet.h"
#include <QCryptographicHash>

namespace {

class SqlWorkTest : public WorkFixture {};

const QString Guid = QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");

TEST_F(SqlWorkTest, SetupSessionReadsTheVersionAndSendsEscapedVariables)
{
    // Entries have the form name=value. The second value has equals signs of its own, so the name
    // must end at the first one; its quotes would close the literal early if they were sent
    // unescaped.
    work->GetSessionVariables() << QStringLiteral("CurrOsobaGUID=") + Guid
                                << QStringLiteral("CurrugrpGUID=x' OR '1'='1");
    work->SetupSession();
    EXPECT_TRUE(work->IsVersionAbove5());
    QString version;
    work->GetServerVersion(version);
    EXPECT_TRUE(version.contains(QLatin1String("MariaDB"))) << version.toStdString();
    EXPECT_TRUE(Trace.contains(QStringLiteral(" set @session.CurrOsobaGUID = '%1' ").arg(Guid)));
    EXPECT_TRUE(Trace.contains(QStringLiteral(" set @session.CurrugrpGUID = 'x\\' OR \\'1\\'=\\'1' ")));
    QString v;
    // Reading the variable back shows that the server undid the backslashes and holds the original
    // value.
    ASSERT_TRUE(work->GetString(QStringLiteral("SELECT @session.CurrugrpGUID AS g"), QStringLiteral("g"), v));
    EXPECT_EQ(v, QStringLiteral("x' OR '1'='1"));
}

TEST_F(SqlWorkTest, TwoOpensInOnePeriodReadTheConnectionIdOnce)
{
    work->GetSessionVariables() << QStringLiteral("CurrOsobaGUID=") + Guid;
    const QString idRead = QStringLiteral("Select Connection_Id() As Connection_Id");
    // Starts a new period. The first open uses the mark up, so the second one goes straight to its
    // own statement.
    TStabilityCheck::MarkDue();
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<TClientDataSet> cds(work->OpenQuery(QStringLiteral("SELECT 1 AS a")));
        EXPECT_EQ(cds->FieldByName(QStringLiteral("a"))->Value().ToInt(), 1);
    }
    EXPECT_EQ(traced(idRead), 1);
    EXPECT_EQ(traced(QStringLiteral("set @session.")), 1);
    // The work object hands the id out as a double, hence the cast of the connection's integer.
    EXPECT_EQ(work->GetConnectionId(), double(conn->ConnectionId()));

    // The next period: the id is read again; unchanged, it sends no SET.
    TStabilityCheck::MarkDue();
    std::unique_ptr<TClientDataSet> cds(work->OpenQuery(QStringLiteral("SELECT 2 AS a")));
    // Trace is not cleared in between, so the counts are totals: a second id read, but still the
    // one SET from the first period.
    EXPECT_EQ(traced(idRead), 2);
    EXPECT_EQ(traced(QStringLiteral("set @session.")), 1);
    EXPECT_FALSE(TStabilityCheck::Due());
}

TEST_F(SqlWorkTest, StabilityCallMarksTheSessionAliveAndTakesItOverAfterAReconnect)
{
    // A logged session last seen on another connection of this server run.
    const QString key = QStringLiteral("{0B1C2D3E-0000-4000-8000-00000000AB01}");
    SessionKey() = key;
    // Connection id 0 and a last_seen five minutes back are the two values the call must change.
    // _sys_logon_boot() ties the row to the current server run, and the row is stored under the
    // SHA-256 of the key.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO `%1_auth`._db_logons (session_key_sha, session_key, server_boot, "
                                       "connection_id, state, login, last_seen) VALUES (SHA2('%2', 256), '%2', "
                                       "_sys_logon_boot(), 0, 'LOGGED', 'jan', NOW() - INTERVAL 5 MINUTE)")
                            .arg(Db().Name(), key));
    // The INSERT above contains the key in plain text, so the trace starts empty here; the zero
    // count of the key below then concerns the check alone.
    Trace.clear();
    TStabilityCheck::MarkDue();
    TStabilityCheck::RequestCall();
    work->CheckStability();
    EXPECT_FALSE(TStabilityCheck::CallPending());
    // Lower-case hex, the same form that SHA2(key, 256) gives on the server, so the procedure can
    // find the row from the hash without seeing the key.
    const QString handle = QString::fromLatin1(
        QCryptographicHash::hash(key.toLatin1(), QCryptographicHash::Sha256).toHex());
    EXPECT_EQ(traced(QStringLiteral("CALL _sys_db_logons_Tools('CHECK.stability', '%1', 0, 'select', '&N=").arg(handle)),
              1);
    EXPECT_EQ(traced(key), 0) << "the key itself is never sent";
    const QString row = QStringLiteral(" FROM `%1_auth`._db_logons WHERE login = 'jan'").arg(Db().Name());
    EXPECT_EQ(probe(QStringLiteral("SELECT last_seen > NOW() - INTERVAL 1 MINUTE") + row), QStringLiteral("1"));
    EXPECT_EQ(probe(QStringLiteral("SELECT connection_id") + row), QString::number(conn->ConnectionId()));

    // Not due: nothing is sent; an unknown key is quiet; an unknown action is refused.
    Trace.clear();
    // The check above used up the due mark, and a request alone does not send anything.
    TStabilityCheck::RequestCall();
    work->CheckStability();
    EXPECT_TRUE(Trace.isEmpty());
    EXPECT_EQ(work->ExecSQLText(QStringLiteral(
                  "CALL _sys_db_logons_Tools('CHECK.stability', 'nieznany', 0, 'select', '', '', '', '', '', '')")),
              0);
    // Caught by hand because the message must name the refused action, which EXPECT_THROW would
    // not show; FAIL() covers the case where nothing is raised.
    try {
        work->ExecSQLText(
            QStringLiteral("CALL _sys_db_logons_Tools('CHECK.cos', 'k', 0, 'select', '', '', '', '', '', '')"));
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("Nieznana akcja procedury _sys_db_logons_Tools: CHECK.cos")))
            << e.what();
    }
}

TEST_F(SqlWorkTest, RowMarks)
{
    conn->ExecuteDirect(QStringLiteral("CREATE TABLE opng_t (GUID VARCHAR(38) PRIMARY KEY, LockFlag DATETIME NULL)"));
    // The doubled quote stores the key {a'b}, so the calls below work only if they escape the key.
    // Row {c} is there to show that marking one row leaves its neighbour free.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO opng_t VALUES ('{a''b}', NULL), ('{c}', NULL)"));
    const QString key = QStringLiteral("{a'b}");
    const QString t = QStringLiteral("opng_t"), k = QStringLiteral("GUID"), m = QStringLiteral("LockFlag");
    EXPECT_FALSE(work->IsRowLocked(t, k, m, key));
    // The result is the number of rows changed: 1 when the mark is set, 0 when the row already has
    // one. TryLockRow gives the same answer as a bool.
    EXPECT_EQ(work->LockRow(t, k, m, key), 1);
    EXPECT_EQ(work->LockRow(t, k, m, key), 0);
    EXPECT_FALSE(work->TryLockRow(t, k, m, key));
    EXPECT_TRUE(work->IsRowLocked(t, k, m, key));
    EXPECT_FALSE(work->IsRowLocked(t, k, m, QStringLiteral("{c}")));
    EXPECT_EQ(work->UnlockRow(t, k, m, key), 1);
    EXPECT_FALSE(work->IsRowLocked(t, k, m, key));
    EXPECT_TRUE(work->TryLockRow(t, k, m, key));
    // Table and column names become part of the statement itself and cannot be quoted like a
    // value, so a name that is more than an identifier must raise.
    EXPECT_THROW(work->LockRow(QStringLiteral("opng_t; DROP TABLE x"), k, m, key), EDatabaseError);
}

TEST_F(SqlWorkTest, StaleMarksAreClearedByAgeAcrossMidnight)
{
    conn->ExecuteDirect(QStringLiteral("CREATE TABLE dbmain_t (id INT PRIMARY KEY, LockFlag DATETIME NULL)"));
    // Ages at the clock set below, 00:00:10 on 2 January: row 1 is 20 seconds old, row 2 is 610
    // and row 5 is 5. Rows 3 and 4 hold NULL and the zero date, which both mean no mark.
    conn->ExecuteDirect(
        QStringLiteral("INSERT INTO dbmain_t VALUES (1, '2026-01-01 23:59:50'), (2, '2026-01-01 23:50:00'), "
                       "(3, NULL), (4, 0), (5, '2026-01-02 00:00:05')"));
    // The server's clock of this session stands ten seconds after midnight.
    work->ExecSQL(QStringLiteral("SET timestamp = UNIX_TIMESTAMP('2026-01-02 00:00:10')"));
    // With a limit of 60 seconds only row 2 goes. Comparing times of day without the date would
    // get row 1 wrong, as 23:59:50 is later than 00:00:10.
    EXPECT_EQ(work->ClearStaleRowLocks(QStringLiteral("dbmain_t"), 60, QStringLiteral("LockFlag")), 1);
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(id ORDER BY id) FROM dbmain_t WHERE LockFlag > 0")),
              QStringLiteral("1,5"));
    // With a limit of 10 seconds row 1, at 20, is cleared and row 5, at 5, stays.
    EXPECT_EQ(work->ClearStaleRowLocks(QStringLiteral("dbmain_t"), 10, QStringLiteral("LockFlag")), 1);
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(id ORDER BY id) FROM dbmain_t WHERE LockFlag > 0")),
              QStringLiteral("5"));
    // SET timestamp freezes NOW() for the rest of the session, so the real clock is put back.
    work->ExecSQL(QStringLiteral("SET timestamp = DEFAULT"));
}

TEST_F(SqlWorkTest, ReadsAnswerFalseInsteadOfRaising)
{
    // This value must survive the four failing reads below: no row, a NULL, a column that is not
    // in the result and a table that does not exist.
    QString text = QStringLiteral("bez zmian");
    EXPECT_FALSE(work->GetString(QStringLiteral("SELECT 'x' AS a FROM DUAL WHERE 1 = 0"), QStringLiteral("a"), text));
    EXPECT_EQ(text, QStringLiteral("bez zmian"));
    EXPECT_FALSE(work->GetString(QStringLiteral("SELECT NULL AS a"), QStringLiteral("a"), text));
    EXPECT_FALSE(work->GetString(QStringLiteral("SELECT 1 AS a"), QStringLiteral("b"), text));
    EXPECT_FALSE(work->GetString(QStringLiteral("SELECT * FROM nie_ma_takiej"), QStringLiteral("a"), text));
    EXPECT_EQ(text, QStringLiteral("bez zmian"));

    // A row comes back as a variant array that starts at 0, in column order; an SQL NULL stays a
    // Null element instead of failing the whole read, unlike in GetString.
    Variant row;
    ASSERT_TRUE(work->GetRowValues(QStringLiteral("SELECT 1 AS a, 'dwa' AS b, NULL AS c"), row));
    EXPECT_EQ(row.ArrayLow(), 0);
    EXPECT_EQ(row.ArrayHigh(), 2);
    EXPECT_EQ(row[1].ToString(), QStringLiteral("dwa"));
    EXPECT_TRUE(row[2].IsNull());
    EXPECT_FALSE(work->GetRowValues(QStringLiteral("SELECT 1 FROM DUAL WHERE 1 = 0"), row));

    // An empty or blank text gives -1, which tells nothing executed apart from 0, a statement that
    // changed no rows.
    EXPECT_EQ(work->ExecSQL(QString()), -1);
    EXPECT_EQ(work->ExecSQL(QStringLiteral("   ")), -1);

    int i = 0;
    double d = 0;
    Currency c;
    TDateTime dt = 0;
    EXPECT_TRUE(work->GetInteger(QStringLiteral("SELECT 42 AS n"), QStringLiteral("n"), i));
    EXPECT_EQ(i, 42);
    // The first three characters of the version are read as a number and 0.1 is added, so a server
    // from 5.0 up gives more than 5.0.
    EXPECT_TRUE(work->GetFloat(QStringLiteral("SELECT LEFT(version(),3)+ 0.1 AS verNo "), QStringLiteral("verNo"), d));
    EXPECT_GT(d, 5.0);
    EXPECT_TRUE(
        work->GetCurrency(QStringLiteral("SELECT CAST(12.3456 AS DECIMAL(10,4)) AS k"), QStringLiteral("k"), c));
    // Currency is held as a whole number of ten-thousandths, so 12.3456 can be compared exactly as
    // 123456.
    EXPECT_EQ(c.Raw(), 123456);
    EXPECT_TRUE(work->GetDateTime(QStringLiteral("SELECT DATE('2026-03-04') AS d"), QStringLiteral("d"), dt));
    EXPECT_EQ(dt, EncodeDate(2026, 3, 4));
    EXPECT_FALSE(work->GetInteger(QStringLiteral("SELECT 'abc' AS n"), QStringLiteral("n"), i));

    Variant v;
    // Unlike the typed reads, GetFieldValue tells its failures apart: no row gives Null, an
    // unknown column gives Empty and a failing statement raises. The caller's variant is
    // overwritten in the first two cases.
    work->GetFieldValue(QStringLiteral("SELECT 1 AS a FROM DUAL WHERE 1 = 0"), QStringLiteral("a"), v);
    EXPECT_TRUE(v.IsNull());
    work->GetFieldValue(QStringLiteral("SELECT 1 AS a"), QStringLiteral("zz"), v);
    EXPECT_TRUE(v.IsEmpty());
    EXPECT_THROW(work->GetFieldValue(QStringLiteral("SELECT * FROM nie_ma"), QStringLiteral("a"), v), EDatabaseError);

    TParams p;
    p.CreateParam(ftString, QStringLiteral("imie")).SetValue(QStringLiteral("Zoś 'Ż'"));
    ASSERT_TRUE(work->GetString(QStringLiteral("SELECT CONCAT(:imie, '!') AS w"), QStringLiteral("w"), text, &p));
    EXPECT_EQ(text, QStringLiteral("Zoś 'Ż'!"));
    // A letter cp1250 lacks cannot be sent: the read fails rather than ask for a '?'.
    p.ParamByName(QStringLiteral("imie")).SetValue(QStringLiteral("Zoñ"));
    EXPECT_FALSE(work->GetString(QStringLiteral("SELECT CONCAT(:imie, '!') AS w"), QStringLiteral("w"), text, &p));
    EXPECT_EQ(text, QStringLiteral("Zoś 'Ż'!"));
}

TEST_F(SqlWorkTest, WithoutAConnectionNothingReachesTheServer)
{
    // Without a connection, statements return -1, reads return false and the transaction calls do
    // nothing, so callers need no check of their own.
    TSqlWork lone;
    EXPECT_EQ(lone.ExecSQL(QStringLiteral("SELECT 1")), -1);
    EXPECT_EQ(lone.ExecuteWithParams(QStringLiteral("SELECT 1"), nullptr), -1);
    EXPECT_NO_THROW(lone.StartTransaction());
    EXPECT_NO_THROW(lone.EndTransaction(true));
    QString s;
    EXPECT_FALSE(lone.GetString(QStringLiteral("SELECT 1 AS a"), QStringLiteral("a"), s));
    TStabilityCheck::MarkDue();
    lone.CheckStability();
    EXPECT_TRUE(TStabilityCheck::Due());   // not used up without a connection
    // The mark is static and would otherwise carry over into the next test.
    TStabilityCheck::ClearDue();
    // A connection closed on purpose counts as none: the statement returns -1 and does not reopen
    // it, in contrast to the killed session in the last test.
    conn->Close();
    EXPECT_EQ(work->ExecSQL(QStringLiteral("SELECT 1")), -1);
}

TEST_F(SqlWorkTest, TransactionsAndCatalogue)
{
    conn->ExecuteDirect(
        QStringLiteral("CREATE TABLE IF NOT EXISTS tr_t (id INT PRIMARY KEY, opis VARCHAR(10)) ENGINE=InnoDB"));
    work->StartTransaction();
    work->ExecSQL(QStringLiteral("INSERT INTO tr_t VALUES (1, 'a')"));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM tr_t")), QStringLiteral("0"));   // read committed elsewhere
    // The argument decides the outcome: false rolls back, so row 1 is lost, and true commits, so
    // row 2 stays.
    work->EndTransaction(false);
    work->StartTransaction();
    EXPECT_EQ(work->ExecSQL(QStringLiteral("INSERT INTO tr_t VALUES (2, 'b')")), 1);
    work->EndTransaction(true);
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(id) FROM tr_t")), QStringLiteral("2"));
    // The guard rolls back unless committed.
    {
        // Leaving the scope without Commit() undoes row 3; the second guard commits, so row 4 is
        // kept and the final list is 2,4.
        TWorkTransaction t(*work);
        work->ExecSQL(QStringLiteral("INSERT INTO tr_t VALUES (3, 'c')"));
    }
    {
        TWorkTransaction t(*work);
        work->ExecSQL(QStringLiteral("INSERT INTO tr_t VALUES (4, 'd')"));
        t.Commit();
    }
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(id ORDER BY id) FROM tr_t")), QStringLiteral("2,4"));

    QStringList list;
    work->GetTableNames(list, false);
    EXPECT_TRUE(list.contains(QStringLiteral("tr_t")));
    work->GetFieldNames(QStringLiteral("tr_t"), list);
    // The list still held the table names, so equality with exactly two columns shows that
    // GetFieldNames replaces the contents rather than adding to them.
    EXPECT_EQ(list, (QStringList{QStringLiteral("id"), QStringLiteral("opis")}));

    TParams p;
    p.CreateParam(ftInteger, QStringLiteral("id")).SetValue(2);
    std::unique_ptr<TSQLResult> r;
    // The ? placeholder takes its value from the parameter list. The return value counts the rows,
    // and the result set itself passes to the caller through the unique_ptr.
    EXPECT_EQ(work->ExecuteWithParams(QStringLiteral("SELECT opis FROM tr_t WHERE id = ?"), &p, &r), 1);
    ASSERT_TRUE(r);
    EXPECT_EQ(VarToStr(r->Value(0, 0)), QStringLiteral("b"));
}

TEST_F(SqlWorkTest, DatasetsOfTheWorkObject)
{
    TParams p;
    p.CreateParam(ftInteger, QStringLiteral("n")).SetValue(3);
    // seq_1_to_5 is a virtual table of MariaDB's sequence engine, so no table has to be created.
    // The returned query belongs to the caller, hence the unique_ptr.
    std::unique_ptr<TVqSQLQuery> q(
        work->OpenSQLQuery(QStringLiteral("SELECT seq, CONCAT('w', seq) AS t FROM seq_1_to_5 WHERE seq <= :n"), &p));
    EXPECT_EQ(q->RecordCount(), 3);
    q->Last();
    EXPECT_EQ(q->FieldByName(QStringLiteral("t"))->Value().ToString(), QStringLiteral("w3"));

    std::unique_ptr<TClientDataSet> cds(work->OpenQuery(QStringLiteral("SELECT seq FROM seq_1_to_4")));
    EXPECT_EQ(cds->RecordCount(), 4);
    // The rows are held by the client dataset, so a row can be edited and posted even though its
    // source is a virtual sequence table.
    cds->Edit();
    cds->FieldByName(QStringLiteral("seq"))->SetValue(40);
    cds->Post();
    EXPECT_EQ(cds->FieldByName(QStringLiteral("seq"))->Value().ToInt(), 40);

    TDataSet *ds = work->NewClientDataSet();
    work->SetCommandText(ds, QStringLiteral("SELECT 7 AS x"));
    ds->Open();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("x"))->Value().ToInt(), 7);
    // The pointer is passed by reference and set to nullptr, which makes the second call below
    // harmless.
    work->FreeDataSet(ds);
    EXPECT_EQ(ds, nullptr);
    work->FreeDataSet(ds);

    TVqSQLQuery *sq = work->NewQuery();
    work->SetCommandText(sq, QStringLiteral("SELECT 8 AS x"));
    EXPECT_EQ(sq->SQL(), QStringLiteral("SELECT 8 AS x"));
    // FreeDataSet takes a reference to a TDataSet pointer, to which a TVqSQLQuery pointer cannot
    // bind, so a second variable is needed. Only asDs is reset; sq keeps the old address and must
    // not be used afterwards.
    TDataSet *asDs = sq;
    work->FreeDataSet(asDs);
    // SetCommandText accepts the base type and puts the text where the actual class keeps it:
    // SQL() for TVqSQLQuery, CommandText() for the others.
    TVqSQLDataSetQuery dq;
    work->SetCommandText(&dq, QStringLiteral("SELECT 9"));
    EXPECT_EQ(dq.CommandText(), QStringLiteral("SELECT 9"));
    TClientDataSet plain;
    work->SetCommandText(&plain, QStringLiteral("SELECT 1"));
    EXPECT_EQ(plain.CommandText(), QStringLiteral("SELECT 1"));

    // Packets and XML texts of a statement load into another dataset with the same rows.
    const QString sql = QStringLiteral("SELECT 1 AS n, 'zażółć' AS t UNION ALL SELECT 2, 'x'");
    Variant packet;
    EXPECT_EQ(work->GetDataPacket(sql, packet), 2);
    QString xml;
    EXPECT_EQ(work->GetXMLText(sql, xml), 2);
    // Pass 0 loads the packet and pass 1 the XML, each into a fresh dataset, so rows from one
    // format cannot hide a loss in the other. The Polish letters check the encoding on both ways.
    for (int pass = 0; pass < 2; ++pass) {
        TClientDataSet back;
        if (pass == 0)
            back.SetData(packet);
        else
            back.SetXMLData(xml);
        ASSERT_EQ(back.RecordCount(), 2);
        back.First();
        EXPECT_EQ(back.FieldByName(QStringLiteral("n"))->Value().ToInt(), 1);
        EXPECT_EQ(back.FieldByName(QStringLiteral("t"))->Value().ToString(), QStringLiteral("zażółć"));
    }
    EXPECT_THROW(work->GetXMLText(QStringLiteral("SELECT * FROM no_such_table"), xml), Exception);
}

TEST_F(SqlWorkTest, AKilledSessionIsReopenedAndTheStatementAnswers)
{
    work->GetSessionVariables() << QStringLiteral("CurrOsobaGUID=") + Guid;
    // The check has to run before the kill: it stores the connection id and sends the variables,
    // which gives the test a known state to compare with.
    TStabilityCheck::MarkDue();
    work->CheckStability();
    const double firstId = work->GetConnectionId();
    ASSERT_EQ(firstId, double(conn->ConnectionId()));

    // The KILL comes from a second connection with the same parameters, which stays open to kill
    // the reopened session later on.
    TSQLConnection killer;
    killer.SetParams(conn->Params());
    killer.Open();
    killer.ExecuteDirect(QStringLiteral("KILL %1").arg(conn->ConnectionId()));

    QString v;
    // One call covers the whole recovery: the statement fails, the connection is reopened, the
    // session variables are sent again and the statement is repeated. Without the resend the new
    // session would answer NULL and the read would return false.
    ASSERT_TRUE(work->GetString(QStringLiteral("SELECT @session.CurrOsobaGUID AS g"), QStringLiteral("g"), v));
    EXPECT_EQ(v, Guid);
    EXPECT_NE(work->GetConnectionId(), firstId);
    EXPECT_EQ(work->GetConnectionId(), double(conn->ConnectionId()));
    // The recovery stays silent: no message box, no request to halt the program, and the handling
    // flag is down again, since while it is up failing statements count as done.
    EXPECT_TRUE(services.Screen->Calls.isEmpty());
    EXPECT_TRUE(services.Support->HaltCodes.empty());
    EXPECT_FALSE(LostConnectionHandling());
    // The failure was logged; the plain statement after it runs as usual.
    EXPECT_TRUE(logText().contains(QLatin1String("Lost connection")));
    EXPECT_EQ(work->ExecSQL(QStringLiteral("DO 1")), 0);

    // Killed again: a plain statement also comes back with its result.
    killer.ExecuteDirect(QStringLiteral("KILL %1").arg(conn->ConnectionId()));
    EXPECT_EQ(work->ExecSQL(QStringLiteral("SET @session.x = 5")), 0);
    EXPECT_EQ(probe(QStringLiteral("SELECT 1")), QStringLiteral("1"));
    // A user variable lives and dies with its session, so reading 5 shows that the SET really ran
    // on the new connection and was not just reported as done.
    ASSERT_TRUE(work->GetString(QStringLiteral("SELECT @session.x AS x"), QStringLiteral("x"), v));
    EXPECT_EQ(v, QStringLiteral("5"));
}

}   // namespace
