#pragma once
// What the benchmarks of counterparties and their contacts share: the run
// over a database the loader makes fresh, with the shared connection as the
// program's connection service (the shells and windows ask it), and the raw
// read of a statement's rows the contenders are compared with.

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "core/Variant.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QStringEncoder>
#include <QStringList>
#include <mysql.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

// Every row of the statement's first result read as the one raw baseline
// of reading does (RawBytesRead.h; results after it, as a procedure's CALL
// answers, are read and dropped); the number of rows.
inline uint64_t RawRowCount(MYSQL *m, const QString &sql)
{
    const QByteArray text = QStringEncoder("windows-1250").encode(sql);
    const uint64_t rows = TBenchDatabase::RawRead(m, text);
    while (mysql_next_result(m) == 0)
        if (MYSQL_RES *res = mysql_store_result(m))
            mysql_free_result(res);
    return rows;
}

// The statement's rows and columns kept in a table keyed by key (made anew
// under the name given): reading it whole, in the key's order, is the plain
// indexed read of the same rows and columns a register's statement is held
// against. The statement's columns need names a table takes (none two that
// differ in case only).
inline QString KeptCopy(const QString &table, const QString &sql, const QString &key)
{
    TSQLConnection *c = TBenchDatabase::Connection();
    c->ExecuteDirect(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
    c->ExecuteDirect(QStringLiteral("CREATE TABLE %1 ENGINE=InnoDB AS %2").arg(table, sql));
    c->ExecuteDirect(QStringLiteral("ALTER TABLE %1 ADD PRIMARY KEY (%2)").arg(table, key));
    return QStringLiteral("SELECT * FROM %1").arg(table);
}

// The seconds of reading every row of the statement as the raw baseline
// does; rows answers how many.
inline double TimedRawRead(MYSQL *m, const QString &sql, uint64_t &rows)
{
    const auto t0 = std::chrono::steady_clock::now();
    rows = RawRowCount(m, sql);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The statement read whole against its kept copy read whole, in alternating
// rounds; ends the benchmark when the two differ in their number of rows.
inline TRatioRounds StatementAgainstKept(MYSQL *m, const QString &sql, const QString &kept, int rounds)
{
    uint64_t a = 0, b = 0;
    TRatioRounds r = RatioRounds(rounds, [&] { return TimedRawRead(m, sql, a); }, [&] { return TimedRawRead(m, kept, b); });
    if (a != b)
        qFatal("the statement read %llu rows, its kept copy %llu", (unsigned long long)a, (unsigned long long)b);
    return r;
}

// The main of such a benchmark (after its application object): the database
// "<prefix>_<pid>" made by the loader and filled by generate, the registered
// benchmarks run with the connection service set, the load and report
// printed, the database dropped.
inline int RunOnLoadedDatabase(int &argc, char **argv, const char *prefix, const std::function<void()> &generate,
                               const std::function<void()> &report)
{
    benchmark::Initialize(&argc, argv);
    TBenchDatabase::CreateWithLoader(prefix, {QStringLiteral("--fresh")});
    generate();
    auto work = std::make_shared<TSqlWork>();
    work->SetConnectionIfSQL(TBenchDatabase::Connection());
    Services::Install<IConnectSupport>(work);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n");
    PrintLoad();
    report();
    Services::Install<IConnectSupport>(nullptr);
    TBenchDatabase::DropWithLoader();
    benchmark::Shutdown();
    return 0;
}

// The server's buffer pool beside the tables a benchmark reads (data and
// indexes, in MB): a table larger than the pool is read from disk, as its
// kept copy of fewer rows or columns may not be, so a ratio then measures
// the disk as well.
inline void PrintBufferPool(const QStringList &tables)
{
    QStringList quoted;
    for (const QString &t : tables)
        quoted << u'\'' + t + u'\'';
    auto pool = TBenchDatabase::Connection()->ExecuteQuery(QStringLiteral("SELECT @@innodb_buffer_pool_size DIV 1048576"));
    auto sizes = TBenchDatabase::Connection()->ExecuteQuery(
        QStringLiteral("SELECT TABLE_NAME, (DATA_LENGTH + INDEX_LENGTH) DIV 1048576 FROM information_schema.TABLES WHERE "
                       "TABLE_SCHEMA = DATABASE() AND TABLE_NAME IN (%1) ORDER BY TABLE_NAME")
            .arg(quoted.join(u',')));
    QStringList parts;
    for (int row = 0; sizes && row < sizes->RowCount(); ++row)
        parts << QStringLiteral("%1 %2 MB").arg(VarToStr(sizes->Value(row, 0)), VarToStr(sizes->Value(row, 1)));
    std::printf("server buffer pool %s MB; %s\n", pool ? VarToStr(pool->Value(0, 0)).toLatin1().constData() : "?",
                parts.join(QStringLiteral(", ")).toLatin1().constData());
}

// The server's plan of a statement on the shared connection, a line per row.
inline void PrintPlan(const char *title, const QString &sql)
{
    std::printf("\nplan of %s:\n", title);
    auto r = TBenchDatabase::Connection()->ExecuteQuery(QStringLiteral("EXPLAIN ") + sql);
    for (int row = 0; row < r->RowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < r->ColumnCount(); ++col)
            cells << VarToStr(r->Value(row, col));
        std::printf("  %s\n", cells.join(QStringLiteral(" | ")).toLocal8Bit().constData());
    }
}
