// Refresh cycles racing a second station. Whatever the other connection
// changes (names, deleted marks, inserts, deletes, keys) before a cycle or
// while the cycle is sending its statements, after the cycle the cached rows
// hold each key once and are the statement's rows on the server, as they
// were before or after the changes made during the cycle; a quiet cycle
// then brings them to the rows of now.
#include "support/BrowseShellFixture.h"

#include <QRegularExpression>
#include <random>
#include <set>

namespace {

class BrowseRefreshRace : public BrowseShellFixture {
protected:
    void SetUp() override
    {
        BrowseShellFixture::SetUp();
        // The table is new; so is its deletion log.
        exec("DELETE FROM sys_deleted_rows_tables");
        exec("DELETE FROM sys_deleted_rows");
        other.SetParams(conn->Params());
        other.Open();
    }

    // The statement's rows on the server now, as "idn|nazwa" in its order.
    QStringList serverRows()
    {
        QStringList rows;
        const auto r = other.ExecuteQuery(
            QStringLiteral("SELECT k.idn, k.nazwa FROM kartoteka k WHERE k.usuniety = 0 ORDER BY ") + order);
        for (int i = 0; r && i < r->RowCount(); ++i)
            rows << VarToStr(r->Value(i, 0)) + u'|' + VarToStr(r->Value(i, 1));
        return rows;
    }

    // The cached rows the same way, in the order shown; false when a key is
    // there twice.
    bool cachedRows(QStringList &rows)
    {
        std::set<int> keys;
        bool unique = true;
        rows.clear();
        for (cds.First(); !cds.Eof(); cds.Next()) {
            const int idn = cds.FieldByName(QStringLiteral("idn"))->AsInteger();
            unique = keys.insert(idn).second && unique;
            rows << QString::number(idn) + u'|' + cds.FieldByName(QStringLiteral("nazwa"))->AsString();
        }
        return unique;
    }

    // Where two lists of rows part.
    static std::string difference(const QStringList &a, const QStringList &b)
    {
        qsizetype i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i])
            ++i;
        return QStringLiteral("at %1 of %2 / %3: %4 / %5\n")
            .arg(i)
            .arg(a.size())
            .arg(b.size())
            .arg(a.mid(i, 4).join(u' '), b.mid(i, 4).join(u' '))
            .toStdString();
    }

    void setOrder(const QString &orderBy)
    {
        order = orderBy;
        shell.BaseSQL = QStringLiteral("SELECT k.* FROM kartoteka k ORDER BY ") + orderBy;
    }

    // A few random changes of the other station among the first rows and
    // the new ones; keys from 2 up (row 1 is the user's own in one case).
    void randomChanges()
    {
        const int n = 1 + int(rng() % 5);
        for (int i = 0; i < n; ++i) {
            const int idn = 2 + int(rng() % 150);
            QString sql;
            switch (rng() % 6) {
            case 0:
            case 1:
                // Names that the collation orders without regard to case
                // and with the Polish letters in their places.
                sql = QStringLiteral("UPDATE kartoteka SET nazwa = '%1' WHERE idn = %2")
                          .arg(names[rng() % names.size()])
                          .arg(idn);
                break;
            case 2: sql = QStringLiteral("UPDATE kartoteka SET usuniety = 1 - usuniety WHERE idn = %1").arg(idn); break;
            case 3:
                sql = QStringLiteral("INSERT IGNORE INTO kartoteka (idn, nazwa) VALUES (%1, 'Nowa %1')")
                          .arg(rng() % 4 == 0 ? idn : nextIdn++);
                break;
            case 4: sql = QStringLiteral("DELETE FROM kartoteka WHERE idn = %1").arg(idn); break;
            default:
                sql = QStringLiteral("UPDATE IGNORE kartoteka SET idn = %1 WHERE idn = %2").arg(nextIdn++).arg(idn);
                break;
            }
            other.ExecuteDirect(sql);
        }
    }

    // Cycles with changes before each and at a random statement of it.
    void raceCycles(int cycles, const std::function<void(QStringList &)> &local = {})
    {
        for (int cycle = 0; cycle < cycles; ++cycle) {
            SCOPED_TRACE(cycle);
            randomChanges();
            QStringList before = serverRows();
            const int at = int(rng() % 12);
            int sent = 0;
            conn->TraceCallback = [&](const QString &) {
                if (sent++ == at)
                    randomChanges();
            };
            shell.RefreshCycle(false);
            conn->TraceCallback = nullptr;
            QStringList after = serverRows();
            if (local) {
                local(before);
                local(after);
            }
            QStringList cached;
            ASSERT_TRUE(cachedRows(cached)) << cached.join(u' ').toStdString();
            ASSERT_TRUE(cached == before || cached == after)
                << "cached / before / after:\n" << difference(cached, before) << difference(cached, after);
        }
        shell.RefreshCycle(false);
        QStringList cached, now = serverRows();
        if (local)
            local(now);
        EXPECT_TRUE(cachedRows(cached));
        EXPECT_EQ(cached, now);
    }

    TSQLConnection other;
    std::mt19937 rng{36};
    // Enough rows that the changes of a second of cycles stay under the
    // merge bound (a third of them): merges are what races.
    static constexpr int Rows = 3000;
    int nextIdn = Rows + 1;
    QString order = QStringLiteral("k.idn");
    const QStringList names{QStringLiteral("ćma"),   QStringLiteral("Ćma"),    QStringLiteral("cma"),
                            QStringLiteral("Łódź"),  QStringLiteral("lodz"),   QStringLiteral("Zażółć"),
                            QStringLiteral("zazolc"), QStringLiteral("Ala"),   QStringLiteral("ala "),
                            QStringLiteral("ąb"),    QStringLiteral("Pozycja 5"), QStringLiteral("")};
};

}   // namespace

TEST_F(BrowseRefreshRace, ATableThatLogsItsDeletionsIsFollowedWithoutCounting)
{
    fill(Rows);
    exec("CALL _sys_log_deletions('kartoteka', 'idn')");
    shell.RefreshCycle(false);
    // Deletions come from the log: the statement's rows are never counted.
    conn->TraceCallback = [this](const QString &sql) { Trace.append(sql); };
    Trace.clear();
    other.ExecuteDirect(QStringLiteral("DELETE FROM kartoteka WHERE idn = 30"));
    shell.RefreshCycle(false);
    EXPECT_EQ(shell.Closes, 0);
    EXPECT_EQ(traced(QStringLiteral("COUNT_VALUE")), 0) << Trace.join(u'\n').toStdString();
    EXPECT_FALSE(cds.Locate(QStringLiteral("idn"), Variant(30)));
    raceCycles(80);
}

TEST_F(BrowseRefreshRace, ATableWithoutTheLogIsCounted)
{
    fill(Rows);
    shell.RefreshCycle(false);
    raceCycles(80);
}

// A session that reads committed rows by default still reads one refresh
// at one moment: the refresh sets the isolation of its own transaction.
TEST_F(BrowseRefreshRace, ASessionReadingCommittedRowsStillReadsOneMoment)
{
    fill(Rows);
    exec("CALL _sys_log_deletions('kartoteka', 'idn')");
    exec("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
    shell.RefreshCycle(false);
    raceCycles(80);
    const auto isolation = conn->ExecuteQuery(QStringLiteral("SELECT @@tx_isolation"));
    EXPECT_EQ(isolation->Value(0, 0).ToString(), QStringLiteral("READ-COMMITTED"));
}

// Merged rows take their places in the statement's order: by name (the
// server's collation), newest first by key among equal names.
TEST_F(BrowseRefreshRace, MergedRowsTakeTheirPlacesInTheStatementsOrder)
{
    setOrder(QStringLiteral("k.nazwa, k.idn DESC"));
    fill(Rows);
    exec("CALL _sys_log_deletions('kartoteka', 'idn')");
    shell.RefreshCycle(false);
    raceCycles(60);
}

// A pending change of the user's own is kept, and rows other users deleted
// still leave at the first cycle.
TEST_F(BrowseRefreshRace, PendingLocalChangesStayAndDeletionsStillShow)
{
    for (const bool logged : {false, true}) {
        SCOPED_TRACE(logged);
        shell.Close();
        fill(Rows);
        if (logged)
            exec("CALL _sys_log_deletions('kartoteka', 'idn')");
        nextIdn = Rows + 1;
        shell.RefreshCycle(false);
        ASSERT_TRUE(cds.Locate(QStringLiteral("idn"), Variant(1)));
        cds.Edit();
        cds.FieldByName(QStringLiteral("nazwa"))->SetAsString(QStringLiteral("Moja"));
        cds.Post();
        const int closes = shell.Closes;
        raceCycles(10, [](QStringList &rows) {
            if (!rows.isEmpty() && rows.front().startsWith(QLatin1String("1|")))
                rows.front() = QStringLiteral("1|Moja");
        });
        EXPECT_EQ(shell.Closes, closes);
        EXPECT_EQ(cds.ChangeCount(), 1);
    }
}

// A merge sends as many statements as a reopen: a plain one that asks
// whether rows to merge changed, one that starts the snapshot and reads the
// server's time, the deletion log and the changed keys, the fetch of the
// changed rows, the commit; right after a merge, the last three. With
// nothing changed and the deletions logged, the plain one alone tells the
// deletions, in no transaction; so does the first refresh's block, before
// the log is known, and the block right after a merge. The start of the
// read it keeps lies before the reads.
TEST_F(BrowseRefreshRace, AMergeSendsFourStatementsAndNothingChangedOne)
{
    fill(Rows);
    exec("CALL _sys_log_deletions('kartoteka', 'idn')");
    shell.RefreshCycle(false);
    conn->TraceCallback = [this](const QString &sql) { Trace.append(sql); };
    struct Case {
        int changed;
        int statements, blocks, commits;
    };
    // The first refresh of the open: the block tells that the log is kept.
    int deleted = Rows + 1;
    for (const Case c : {Case{0, 1, 1, 0}, Case{0, 1, 0, 0}, Case{5, 4, 1, 1}, Case{10, 3, 1, 1}}) {
        SCOPED_TRACE(c.changed);
        SCOPED_TRACE(c.blocks);
        if (c.changed > 0)
            other.ExecuteDirect(QStringLiteral("UPDATE kartoteka SET nazwa = 'Inna' WHERE idn <= %1").arg(c.changed));
        --deleted;
        other.ExecuteDirect(QStringLiteral("DELETE FROM kartoteka WHERE idn = %1").arg(deleted));
        const auto before = other.ExecuteQuery(QStringLiteral("SELECT NOW() - INTERVAL 1 SECOND"));
        Trace.clear();
        shell.RefreshCycle(false);
        EXPECT_EQ(Trace.size(), c.statements) << Trace.join(u'\n').toStdString();
        EXPECT_EQ(traced(QStringLiteral("START TRANSACTION")), c.blocks);
        EXPECT_EQ(Trace.count(QStringLiteral("COMMIT")), c.commits);
        EXPECT_FALSE(conn->SessionInTransaction());
        EXPECT_EQ(shell.Closes, 0);
        EXPECT_FALSE(cds.Locate(QStringLiteral("idn"), Variant(deleted)));
        if (c.changed > 0) {
            EXPECT_EQ(nameOf(c.changed), QStringLiteral("Inna"));
        }
        EXPECT_LE(shell.RowsReadAt, before->Value(0, 0).ToDateTime() + 1.0 / SecsPerDay);
        EXPECT_GE(shell.RowsReadAt, before->Value(0, 0).ToDateTime() - 2.0 / SecsPerDay);
        QStringList cached;
        EXPECT_TRUE(cachedRows(cached));
        EXPECT_EQ(cached, serverRows());
    }
    conn->TraceCallback = nullptr;
}

// Over the bound, once the table is known to log its deletions, the
// refresh is a reopen whose first statement (the server's time) is the
// plain question that found too many changed rows (no block, no snapshot,
// no key), which also read the latest change time the reopen would ask
// after its rows. The rows are the reopen's, read after the question: what
// another station changes between the two shows at once or, changed in the
// second before the read, at the next cycle; a quiet cycle then shows the
// rows of now.
TEST_F(BrowseRefreshRace, OverTheBoundTheRefreshIsAReopenAskedByAPlainStatement)
{
    fill(Rows);
    exec("CALL _sys_log_deletions('kartoteka', 'idn')");
    shell.RefreshCycle(false);
    shell.RefreshCycle(false);
    const int over = int(shell.MergeBound(Rows)) + 1;
    conn->TraceCallback = [this](const QString &sql) { Trace.append(sql); };
    // A plain reopen's statements.
    Trace.clear();
    shell.Close();
    shell.RefreshCycle(false);
    const QStringList reopen = Trace;
    for (const bool race : {false, true}) {
        SCOPED_TRACE(race);
        other.ExecuteDirect(
            QStringLiteral("UPDATE kartoteka SET nazwa = CONCAT('Inna ', idn, ' %1') WHERE idn <= %2").arg(race).arg(over));
        other.ExecuteDirect(QStringLiteral("DELETE FROM kartoteka WHERE idn = %1").arg(Rows - int(race)));
        const int closes = shell.Closes;
        Trace.clear();
        conn->TraceCallback = [&](const QString &sql) {
            Trace.append(sql);
            if (race && Trace.size() == 2)
                randomChanges();
        };
        shell.RefreshCycle(false);
        conn->TraceCallback = [this](const QString &sql) { Trace.append(sql); };
        EXPECT_EQ(shell.Closes - closes, 1);
        // The reopen: the server's time, the rows, the latest change time.
        ASSERT_EQ(reopen.size(), 3) << reopen.join(u'\n').toStdString();
        ASSERT_EQ(Trace.size(), 2) << Trace.join(u'\n').toStdString();
        EXPECT_TRUE(Trace.front().contains(QLatin1String("LIMIT"))) << Trace.front().toStdString();
        EXPECT_EQ(Trace[1], reopen[1]);
        EXPECT_EQ(traced(QStringLiteral("BEGIN NOT ATOMIC")), 0);
        EXPECT_EQ(traced(QStringLiteral("START TRANSACTION")), 0);
        EXPECT_FALSE(conn->SessionInTransaction());
        QStringList cached;
        EXPECT_TRUE(cachedRows(cached));
        if (!race) {
            EXPECT_EQ(cached, serverRows());
            // As the reopen's own statement would have read it.
            const auto latest = other.ExecuteQuery(QStringLiteral("SELECT MAX(zmiana) FROM kartoteka"));
            EXPECT_EQ(shell.LastMaxTime, std::min(latest->Value(0, 0).ToDateTime(), shell.RowsReadAt));
        }
        shell.RefreshCycle(false);
        EXPECT_TRUE(cachedRows(cached));
        EXPECT_EQ(cached, serverRows());
    }
    conn->TraceCallback = nullptr;
}

// The refresh's snapshot reads without locks: while it is open (the changed
// rows being fetched), another station inserts, changes and deletes rows at
// once instead of waiting for it.
TEST_F(BrowseRefreshRace, TheSnapshotLocksNoRowOfOtherStations)
{
    fill(Rows);
    exec("CALL _sys_log_deletions('kartoteka', 'idn')");
    shell.RefreshCycle(false);
    other.ExecuteDirect(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    other.ExecuteDirect(QStringLiteral("UPDATE kartoteka SET nazwa = 'Inna' WHERE idn <= 5"));
    int sent = 0;
    conn->TraceCallback = [&](const QString &) {
        if (sent++ != 1)
            return;
        EXPECT_TRUE(conn->SessionInTransaction());
        for (const char *sql : {"INSERT INTO kartoteka (idn, nazwa) VALUES (%1, 'Nowa')",
                                "UPDATE kartoteka SET nazwa = 'Druga' WHERE idn = 3", "DELETE FROM kartoteka WHERE idn = 4",
                                "UPDATE kartoteka SET nazwa = 'Trzecia' WHERE idn = 2000"})
            EXPECT_NO_THROW(other.ExecuteDirect(QString::fromLatin1(sql).arg(nextIdn))) << sql;
    };
    shell.RefreshCycle(false);
    conn->TraceCallback = nullptr;
    EXPECT_EQ(sent, 3);
    EXPECT_FALSE(conn->SessionInTransaction());
    shell.RefreshCycle(false);
    QStringList cached;
    EXPECT_TRUE(cachedRows(cached));
    EXPECT_EQ(cached, serverRows());
}

// A database without the deletion log: the refresh counts the statement's
// rows instead, in one snapshot all the same.
TEST_F(BrowseRefreshRace, WithoutTheLogTheRowsAreCountedInOneSnapshot)
{
    fill(Rows);
    exec("RENAME TABLE sys_deleted_rows_tables TO sys_deleted_rows_tables_away");
    shell.RefreshCycle(false);
    other.ExecuteDirect(QStringLiteral("DELETE FROM kartoteka WHERE idn = 9"));
    other.ExecuteDirect(QStringLiteral("UPDATE kartoteka SET nazwa = 'Inna' WHERE idn = 10"));
    shell.RefreshCycle(false);
    EXPECT_FALSE(conn->SessionInTransaction());
    EXPECT_EQ(shell.Closes, 0);
    QStringList cached;
    EXPECT_TRUE(cachedRows(cached));
    EXPECT_EQ(cached, serverRows());
    raceCycles(20);
    exec("RENAME TABLE sys_deleted_rows_tables_away TO sys_deleted_rows_tables");
}

// A cycle that runs inside a transaction the session opened reads what that
// transaction sees, which may be older than the cycle: what other stations
// deleted or changed since the transaction began still comes at the next
// cycle, however long the transaction lasted.
TEST_F(BrowseRefreshRace, ACycleInsideTheSessionsTransactionLeavesNoDeletionBehind)
{
    // A cycle that refreshes, and one that opens the register afresh.
    for (const bool reopen : {false, true}) {
        SCOPED_TRACE(reopen);
        shell.Close();
        fill(60);
        exec("CALL _sys_log_deletions('kartoteka', 'idn')");
        shell.RefreshCycle(false);
        if (reopen)
            shell.Close();
        exec("START TRANSACTION WITH CONSISTENT SNAPSHOT");
        other.ExecuteDirect(QStringLiteral("DELETE FROM kartoteka WHERE idn = 7"));
        other.ExecuteDirect(QStringLiteral("UPDATE kartoteka SET nazwa = 'Inna' WHERE idn = 8"));
        // The transaction outlives the second of those changes.
        other.ExecuteDirect(QStringLiteral("DO SLEEP(2.2)"));
        shell.RefreshCycle(false);
        EXPECT_TRUE(cds.Locate(QStringLiteral("idn"), Variant(7))) << "the transaction still sees the row";
        exec("COMMIT");
        shell.RefreshCycle(false);
        EXPECT_FALSE(cds.Locate(QStringLiteral("idn"), Variant(7)));
        QStringList cached;
        EXPECT_TRUE(cachedRows(cached));
        EXPECT_EQ(cached, serverRows());
    }
}
