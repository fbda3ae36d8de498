/*
 * Runs a statement's temporary tables on a real database, through the separate connection on which
 * users' statements run. The fixture records a logged session, fills IReg with two rows, opens
 * that connection and traces its SQL. Temporary tables exist only in the session that made them,
 * so creating, reading and dropping them all go through this one connection. The tests compare the
 * trace to prove the order of the scripts, read values back to prove the substitution of macros,
 * and check that real tables stay unchanged.
 */
#include "datasets/TempTables.h"
#include "support/WorkFixture.h"

#include "connection/UserStatementsConnection.h"
#include "db/SqlConnection.h"
#include "db/SqlDataSet.h"
#include "db/SqlResult.h"
#include "sql/VqParams.h"

namespace {

// The temporary tables of a user's statement on the database's statements
// account, with a trace of what that connection ran.
class TempTables : public WorkFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, since the steps below already use conn.
        WorkFixture::SetUp();
        conn->ExecuteDirect(QStringLiteral("DELETE FROM IReg"));
        // The statements account's password is given to a logged session only.
        conn->ExecuteDirect(QStringLiteral("INSERT INTO `%1_auth`._db_logons (session_key_sha, session_key, "
                                           "server_boot, connection_id, state, osobaGUID, login) VALUES "
                                           "(SHA2(UUID(), 256), UUID(), _sys_logon_boot(), CONNECTION_ID(), 'LOGGED', "
                                           "'{OSOBA}', 'jan')")
                                .arg(Db().Name()));
        // The two ValueI add up to 3, the sum later tests use to show that IReg was not touched.
        conn->ExecuteDirect(
            QStringLiteral("INSERT INTO IReg (GUID, IdPath, IdKey, ValueI) VALUES ('{1}', 'p', 'a', 1), "
                           "('{2}', 'p', 'b', 2)"));
        statements = OpenUserStatementsConnection(conn.get());
        // Set once the connection is open, so Ran does not hold what opening it ran and can be
        // compared exactly.
        statements->TraceCallback = [this](const QString &sql) { Ran.append(sql); };
        target.SetSQLConnection(statements.get());
    }

    TTempTableItem *add(const QString &name, const QString &sql)
    {
        TTempTableItem *item = tables.Add();
        item->TableName = name;
        item->SetSQLText(sql);
        return item;
    }

    // Reads the first value on the statements connection, the one that can see the temporary
    // tables. No rows give an empty string, and a failed query throws. The query is traced too, so
    // Ran needs clearing before a later comparison.
    QString value(const QString &sql)
    {
        auto r = statements->ExecuteQuery(sql);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    }

    // Declared before target: members are destroyed in reverse order, so the connection outlives
    // the dataset that points to it.
    std::unique_ptr<TSQLConnection> statements;
    TSQLDataSet target;
    TTempTables tables;
    QStringList Ran;
};

}   // namespace

TEST_F(TempTables, EachTableIsDroppedThenCreatedInOrderAndInactiveOnesRunToo)
{
    add(QStringLiteral("tmp_a"), QStringLiteral("CREATE TEMPORARY TABLE tmp_a (n INT)"));
    add(QStringLiteral("tmp_b"),
        QStringLiteral("CREATE TEMPORARY TABLE tmp_b AS SELECT IdKey FROM IReg;\n"
                       "INSERT INTO tmp_b VALUES ('c')"))
        ->Active = false;
    tables.CreateTables(&target, nullptr, QString(), nullptr);
    // Each table is dropped before it is created, and the script of tmp_b is split at its
    // semicolon into two statements. Its Active = false does not keep it from running.
    EXPECT_EQ(
        Ran,
        (QStringList{"DROP TEMPORARY TABLE IF EXISTS tmp_a", "CREATE TEMPORARY TABLE tmp_a (n INT)",
                     "DROP TEMPORARY TABLE IF EXISTS tmp_b", "CREATE TEMPORARY TABLE tmp_b AS SELECT IdKey FROM IReg",
                     "INSERT INTO tmp_b VALUES ('c')"}));
    // Two rows copied from IReg and the inserted 'c' make 3.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tmp_b")), QStringLiteral("3"));
    // A second run replaces the tables the first one left.
    tables.CreateTables(&target, nullptr, QString(), nullptr);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tmp_b")), QStringLiteral("3"));

    Ran.clear();
    // The closing script runs before the drops, so it can still use tmp_a.
    tables.DropTables(&target, nullptr, QStringLiteral("UPDATE tmp_a SET n = 1"), nullptr);
    EXPECT_EQ(Ran,
              (QStringList{"UPDATE tmp_a SET n = 1", "DROP TEMPORARY TABLE IF EXISTS tmp_a",
                           "DROP TEMPORARY TABLE IF EXISTS tmp_b"}));
    EXPECT_ANY_THROW(value(QStringLiteral("SELECT COUNT(*) FROM tmp_b")));
}

TEST_F(TempTables, MacrosAreSubstitutedEscapedAndOnlyInCreateTables)
{
    TParams hash;
    auto p = std::make_unique<TVqParamPersist>(QStringLiteral("klucz"), ftString);
    // The quote would end the SQL literal early and the trailing backslash would swallow its
    // closing quote. Reading the same text back shows that both were escaped.
    p->SetInputValue(QStringLiteral("a'; DROP TABLE IReg; -- \\"));
    hash.AddParam(std::move(p));
    TParams bound;
    bound.CreateParam(ftInteger, QStringLiteral("od")).SetValue(Variant(2));
    add(QStringLiteral("tmp_m"), QStringLiteral("CREATE TEMPORARY TABLE tmp_m AS SELECT '#klucz#' AS k, :od AS n"));
    // :od is bound from the first set and #klucz# replaced from the second, in the opening script
    // as well. The variable @poczatek lives in the session, so it is read on the same connection.
    tables.CreateTables(&target, &bound, QStringLiteral("SET @poczatek = '#klucz#'"), &hash);
    EXPECT_EQ(value(QStringLiteral("SELECT k FROM tmp_m")), QStringLiteral("a'; DROP TABLE IReg; -- \\"));
    EXPECT_EQ(value(QStringLiteral("SELECT n FROM tmp_m")), QStringLiteral("2"));
    EXPECT_EQ(value(QStringLiteral("SELECT @poczatek")), QStringLiteral("a'; DROP TABLE IReg; -- \\"));

    // The plain creation takes no parameters, so :od has to go from the text; the macro stays and
    // is stored literally. tmp_m is left from the first run and has to be replaced.
    tables.GetItem(0)->SetSQLText(QStringLiteral("CREATE TEMPORARY TABLE tmp_m AS SELECT '#klucz#' AS k"));
    tables.RecreateTablesPlain(&target);
    EXPECT_EQ(value(QStringLiteral("SELECT k FROM tmp_m")), QStringLiteral("#klucz#"));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM IReg")), QStringLiteral("2"));
}

// A user's statement reads the tables and works on its temporary tables, but
// the account refuses every change of a real table.
TEST_F(TempTables, TheStatementsAccountReadsButChangesNoRealTable)
{
    add(QStringLiteral("tmp_w"),
        QStringLiteral("CREATE TEMPORARY TABLE tmp_w AS SELECT * FROM IReg;\n"
                       "UPDATE tmp_w SET ValueI = 10;\nDELETE FROM tmp_w WHERE IdKey = 'b'"));
    // Both copied rows get 10 and row b is then deleted, so the sum is 10 and not 20.
    tables.CreateTables(&target, nullptr, QString(), nullptr);
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(ValueI) FROM tmp_w")), QStringLiteral("10"));

    // Scripts run their statements that are not queries; the plain creation
    // runs any statement as written.
    const struct {
        const char *sql;
        bool script;
    } refused[] = {
        {"DROP TABLE IReg", true},
        {"UPDATE IReg SET ValueI = 5", true},
        {"DELETE FROM IReg", true},
        {"INSERT INTO IReg (GUID) VALUES ('{3}')", true},
        {"CREATE TABLE trwala (n INT)", true},
        {"ALTER TABLE IReg ADD COLUMN x INT", true},
        {"TRUNCATE TABLE IReg", true},
        {"GRANT SELECT ON *.* TO CURRENT_USER", false},
        {"SELECT `Value` FROM _db_globals", false},
        {"CALL _sys_statements_password()", false},
        {"SELECT verifier FROM _user_verifiers", false},
        {"CALL _sys_program_grants()", false},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.sql);
        // A list of its own for each case, so that no refused item stays behind for the next one.
        TTempTables one;
        TTempTableItem *item = one.Add();
        item->TableName = QStringLiteral("tmp_x");
        item->SetSQLText(QString::fromLatin1(c.sql));
        EXPECT_ANY_THROW(one.RecreateTablesPlain(&target));
        if (c.script) {
            // tables still holds just tmp_w, which was created above without an error, so the
            // throw points to the refused opening script.
            EXPECT_ANY_THROW(tables.CreateTables(&target, nullptr, QString::fromLatin1(c.sql), nullptr));
        }
    }
    EXPECT_EQ(probe(QStringLiteral("SELECT SUM(ValueI) FROM IReg")), QStringLiteral("3"));
    EXPECT_EQ(probe(QStringLiteral("SELECT CURRENT_USER()")).isEmpty(), false);
    // CURRENT_USER() gives name@host; the part before @ must show the statements account of this
    // database.
    EXPECT_TRUE(value(QStringLiteral("SELECT SUBSTRING_INDEX(CURRENT_USER(), '@', 1)"))
                    .startsWith(Db().Name() + QStringLiteral("_q")));
}

// The loader may run again: the session's statements account goes on. A
// connection without a logged session opens no statements connection.
TEST_F(TempTables, TheStatementsAccountOutlivesAReloadAndIsNeededToRun)
{
    // The grants are made again while the statements connection is open. It must go on reading,
    // and a second one must still open.
    conn->ExecuteDirect(QStringLiteral("CALL _sys_statements_grants()"));
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(ValueI) FROM IReg")), QStringLiteral("3"));
    EXPECT_NO_THROW(OpenUserStatementsConnection(conn.get()));

    // Ends only the session row of this very connection, found by CONNECTION_ID(), so the next
    // attempt to open a statements connection has no logged session behind it.
    conn->ExecuteDirect(QStringLiteral("UPDATE `%1_auth`._db_logons SET state = 'OFF' WHERE connection_id = "
                                       "CONNECTION_ID()")
                            .arg(Db().Name()));
    try {
        OpenUserStatementsConnection(conn.get());
        ADD_FAILURE() << "opened without a logged session";
    } catch (const EDatabaseError &e) {
        // Only the beginning is compared, so the rest of the message may vary.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Baza danych nie ma konta do wykonywania zestawień")));
    }
}
