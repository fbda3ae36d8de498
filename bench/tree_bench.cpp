// The data-aware tree over 20 000 records (200 groups, 2 000 subgroups and
// 17 800 leaves, with a name, an amount and a date): the rows opened through
// the data layer, the tree built over them, every node expanded and the
// texts of every node read (as a view painting them all would), against the
// raw client library fetching the same rows; and the tree alone over the
// opened rows against the dataset's own walk over them.
// Needs the private server (TARNIK_DB_SOCKET); runs offscreen.

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "controls/JDBTreeView.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"

#include <QApplication>

namespace {

constexpr int Nodes = 20000;
const char *Select = "SELECT GUID, ParentGUID, Nazwa, Kwota, Data FROM grupy ORDER BY idn";

std::shared_ptr<TSqlWork> g_work;

// Reads every node's texts in every column, as painting all of them does.
size_t readAll(const TJDBTreeModel &m, const QModelIndex &parent = {})
{
    size_t n = 0;
    for (int r = 0; r < m.rowCount(parent); ++r) {
        const QModelIndex i = m.index(r, 0, parent);
        for (int c = 0; c < m.columnCount(); ++c)
            n += size_t(m.index(r, c, parent).data().toString().size());
        n += readAll(m, i);
    }
    return n;
}

void BM_RawFetch(benchmark::State &state)
{
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    TimedRun(state, "raw fetch 20000", [&] {
        benchmark::DoNotOptimize(TBenchDatabase::RawRead(m, Select));
    });
    mysql_close(m);
}

void BM_TreeOpenExpand(benchmark::State &state)
{
    TimedRun(state, "tree open+expand 20000", [&] {
        std::unique_ptr<TClientDataSet> ds = ConnectSupport()->OpenQueryOwned(QString::fromLatin1(Select));
        TDataSource source;
        source.SetDataSet(ds.get());
        TJDBTreeView view;
        view.Model()->SetMasterField(QStringLiteral("GUID"));
        view.Model()->SetDetailField(QStringLiteral("ParentGUID"));
        view.Model()->SetItemField(QStringLiteral("Nazwa"));
        view.Model()->SetColumnFieldNames({QStringLiteral("Kwota"), QStringLiteral("Data")});
        view.Model()->SetStartMasterValue(QStringLiteral("ALL"));
        view.SetDataSource(&source);
        view.resize(600, 400);
        view.expandAll();
        benchmark::DoNotOptimize(readAll(*view.Model()));
        if (view.Model()->NodeCount() != Nodes)
            state.SkipWithError("not every node in the tree");
    });
}

void BM_TreeOverOpenRows(benchmark::State &state)
{
    std::unique_ptr<TClientDataSet> ds = ConnectSupport()->OpenQueryOwned(QString::fromLatin1(Select));
    TDataSource source;
    source.SetDataSet(ds.get());
    TimedRun(state, "tree over open rows", [&] {
        TJDBTreeModel model;
        model.SetMasterField(QStringLiteral("GUID"));
        model.SetDetailField(QStringLiteral("ParentGUID"));
        model.SetItemField(QStringLiteral("Nazwa"));
        model.SetColumnFieldNames({QStringLiteral("Kwota"), QStringLiteral("Data")});
        model.SetStartMasterValue(QStringLiteral("ALL"));
        model.SetDataSource(&source);
        benchmark::DoNotOptimize(readAll(model));
    });
}

void BM_DataSetWalk(benchmark::State &state)
{
    std::unique_ptr<TClientDataSet> ds = ConnectSupport()->OpenQueryOwned(QString::fromLatin1(Select));
    TimedRun(state, "dataset walk of the rows", [&] {
        size_t n = 0;
        TField *fields[] = {ds->FieldByName(QStringLiteral("GUID")), ds->FieldByName(QStringLiteral("ParentGUID")),
                            ds->FieldByName(QStringLiteral("Nazwa")), ds->FieldByName(QStringLiteral("Kwota")),
                            ds->FieldByName(QStringLiteral("Data"))};
        for (ds->First(); !ds->Eof(); ds->Next())
            for (TField *f : fields)
                n += size_t(f->DisplayText().size());
        benchmark::DoNotOptimize(n);
    });
}

BENCHMARK(BM_RawFetch)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TreeOpenExpand)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TreeOverOpenRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DataSetWalk)->Unit(benchmark::kMillisecond)->Iterations(3);

void makeDatabase()
{
    TBenchDatabase::Create("bench_tree");
    TSQLConnection *c = TBenchDatabase::Connection();
    c->ExecuteDirect(QStringLiteral("CREATE TABLE grupy (idn INT PRIMARY KEY, GUID VARCHAR(38) NOT NULL,"
                                    " ParentGUID VARCHAR(38) NOT NULL, Nazwa VARCHAR(60), Kwota DECIMAL(12,2), Data DATE)"));
    // 200 groups under "ALL", 10 subgroups under each, the rest 9 or fewer
    // leaves under each subgroup.
    c->ExecuteDirect(QStringLiteral(
        "INSERT INTO grupy SELECT seq, CONCAT('G', seq),"
        " CASE WHEN seq <= 200 THEN 'ALL' WHEN seq <= 2200 THEN CONCAT('G', (seq - 201) DIV 10 + 1)"
        " ELSE CONCAT('G', 201 + (seq - 2201) DIV 9) END,"
        " CONCAT('Grupa towarów ', seq), seq / 100, '2026-01-01' + INTERVAL seq % 365 DAY FROM seq_1_to_%1")
                         .arg(Nodes));
    g_work = std::make_shared<TSqlWork>();
    g_work->SetConnectionIfSQL(c);
    Services::Install<IConnectSupport>(g_work);
}

}   // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int result = RunBenchmarks(argc, argv, makeDatabase, "Data-aware tree",
                                     {{"tree open+expand 20000", "raw fetch 20000"},
                                      {"tree over open rows", "dataset walk of the rows"}});
    Services::Install<IConnectSupport>(nullptr);
    TBenchDatabase::Drop();
    return result;
}
