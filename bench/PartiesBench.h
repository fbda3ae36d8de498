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

#include <cstdio>
#include <functional>
#include <memory>

// Every row of the statement's first result read as the one raw baseline
// of reading does (RawTypedRead.h; results after it, as a procedure's CALL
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
    SetConnectSupport(work);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n");
    PrintLoad();
    report();
    SetConnectSupport(nullptr);
    TBenchDatabase::DropWithLoader();
    benchmark::Shutdown();
    return 0;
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
