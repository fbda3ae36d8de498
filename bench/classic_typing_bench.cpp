// Typing a classic document's positions through the sales controller, as
// the classic editor does for each added position: a new row, the goods
// looked up on the server, the quantity and price, the row valued by the
// position calculator, posted, then the VAT table and the totals counted
// (RecalcVatTable). Against the same rows inserted raw into the positions
// dataset (append, the same values, post; nothing counted).
//  - the time of one post at 10, 500 and 2 000 positions (the mean of the
//    last posts before each size), typed and raw;
//  - the statements a typed post sends and how many positions the VAT
//    table reads for it (the whole document's walks counted apart);
//  - a bulk command over every position (each position edited, valued and
//    posted, then one RecalcVatTable, as the editor's "value again"): its
//    time against the raw edits of the same rows.
// Goal: a post costs the same at 2 000 positions as at 10 (linear typing):
// the ratio of the per-post times 2 000 / 10 stays under 2.

#include "PartiesBench.h"
#include "SaleGoodsBench.h"

#include "trade/documents/DocumentDataSets.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/PositionCalculator.h"
#include "trade/documents/ShellVatTable.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/sales/ShlEOpPo.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "services/ScriptedScreenApplication.h"
#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <map>

namespace {

constexpr int GoodsCount = 2000;
const int Sizes[] = {10, 500, 2000};

TSQLConnection *typingConnection() { return TBenchDatabase::Connection(); }

// A new sale in the controller, with its counterparty and warehouse.
struct TTypedSale {
    TTypedSale()
    {
        BindDocumentDataSets(typingConnection(), header, positions, ctrl, po);
        ctrl.ShowSaveProgress = false;
        ctrl.NewParams.Rodzaj = 1;
        ctrl.NewParams.AskKind = false;
        ctrl.ExecuteAction(17, Variant(), false);
        header.Edit();
        header.FieldByName(QStringLiteral("kontrGUID"))->SetAsString(QStringLiteral("{K1}"));
        header.FieldByName(QStringLiteral("platnikGUID"))->SetAsString(QStringLiteral("{K1}"));
        header.FieldByName(QStringLiteral("ZMagazynu"))->SetAsInteger(1);
        header.Post();
    }
    ~TTypedSale() { ctrl.ResetInitialState(); }

    // The editor's added position: looked up, valued, posted, counted.
    void Type(int i)
    {
        positions.Append();
        positions.FieldByName(QStringLiteral("idntowr"))->SetAsString(QStringLiteral("{G%1}").arg(1 + i % GoodsCount));
        po.ServerLookupField(positions.FieldByName(QStringLiteral("idntowr")));
        positions.FieldByName(QStringLiteral("Ilosc"))->SetAsFloat(1 + i % 3);
        positions.FieldByName(QStringLiteral("cenanet"))->SetAsFloat(10.37);
        CalcPositionFields(TCalcPosFields::Of(&positions), false, false, TCalcSettings{});
        positions.Post();
        ctrl.RecalcVatTable();
    }
    // The same row as it is stored, with nothing counted.
    void Raw(int i)
    {
        positions.Append();
        positions.FieldByName(QStringLiteral("idntowr"))->SetAsString(QStringLiteral("{G%1}").arg(1 + i % GoodsCount));
        positions.FieldByName(QStringLiteral("Ilosc"))->SetAsFloat(1 + i % 3);
        positions.FieldByName(QStringLiteral("cenanet"))->SetAsFloat(10.37);
        positions.FieldByName(QStringLiteral("idnvat"))->SetAsInteger(15 + i % 4);
        positions.FieldByName(QStringLiteral("wartnet"))->SetAsFloat(10.37 * (1 + i % 3));
        positions.Post();
    }
    // The editor's "value again": every position edited, valued and posted,
    // then the table once.
    void Revalue(bool Counted)
    {
        for (positions.First(); !positions.Eof(); positions.Next()) {
            positions.Edit();
            positions.FieldByName(QStringLiteral("cenanet"))->SetAsFloat(11.05);
            if (Counted)
                CalcPositionFields(TCalcPosFields::Of(&positions), false, false, TCalcSettings{});
            positions.Post();
        }
        if (Counted)
            ctrl.RecalcVatTable();
    }
    TJSQLClientDataSet header, positions;
    TINgPoCOMSprzed ctrl;
    TShlEOpPo po;
};

struct TTypingRun {
    std::map<int, double> PostMs;         // mean of the posts just before the size
    std::map<int, double> StatementsAt;   // statements a post sends there
    std::map<int, double> WalkedAt;       // positions the VAT table read for a post there
    std::map<int, double> BulkMs;         // the bulk command at the size
    double TotalMs = 0;
};
TTypingRun g_typed, g_raw;
int g_statements = 0;

// Types (or inserts raw) up to the largest size; the posts just before each
// size are timed as that size's per-post cost. A new document for each bulk
// size, so the bulk command meets exactly that many positions.
void typingRun(bool Typed, TTypingRun &Out)
{
    {
        TTypedSale sale;
        QElapsedTimer all;
        all.start();
        int done = 0;
        for (int size : Sizes) {
            const int window = std::min(size, 50);
            for (; done < size - window; ++done)
                Typed ? sale.Type(done) : sale.Raw(done);
            const int statementsBefore = g_statements;
            const int walkedBefore = sale.ctrl.VatTable() ? sale.ctrl.VatTable()->PositionsRead : 0;
            QElapsedTimer t;
            t.start();
            for (; done < size; ++done)
                Typed ? sale.Type(done) : sale.Raw(done);
            Out.PostMs[size] = double(t.nsecsElapsed()) / 1e6 / window;
            Out.StatementsAt[size] = double(g_statements - statementsBefore) / window;
            const int walked = sale.ctrl.VatTable() ? sale.ctrl.VatTable()->PositionsRead : 0;
            Out.WalkedAt[size] = double(walked - walkedBefore) / window;
        }
        Out.TotalMs = double(all.nsecsElapsed()) / 1e6;
    }
    for (int size : Sizes) {
        TTypedSale sale;
        for (int i = 0; i < size; ++i)
            Typed ? sale.Type(i) : sale.Raw(i);
        QElapsedTimer t;
        t.start();
        sale.Revalue(Typed);
        Out.BulkMs[size] = double(t.nsecsElapsed()) / 1e6;
    }
}

void BM_Typed(benchmark::State &state)
{
    for (auto _ : state)
        typingRun(true, g_typed);
}
void BM_Raw(benchmark::State &state)
{
    for (auto _ : state)
        typingRun(false, g_raw);
}

}   // namespace

BENCHMARK(BM_Raw)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Typed)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Services::Install<TScreenApplication>(std::make_shared<TScriptedScreenApplication>());
    return RunOnLoadedDatabase(
        argc, argv, "bench_classic_typing",
        [] {
            GenerateSaleGoods(GoodsCount, TSaleGoodsRates::Four);
            ResetOperKinds();
            Services::Install<IRegKelt>(std::make_shared<TDRegKelt>());
            typingConnection()->TraceCallback = [](const QString &) { ++g_statements; };
        },
        [] {
            std::printf("baseline: the same rows appended and posted into the positions dataset, nothing counted\n");
            for (int size : Sizes)
                std::printf("at %4d positions: a typed post %8.3f ms (%4.1f statements, VAT table read %7.1f "
                            "positions), a raw post %8.3f ms, ratio %6.2f\n",
                            size, g_typed.PostMs[size], g_typed.StatementsAt[size], g_typed.WalkedAt[size],
                            g_raw.PostMs[size], g_raw.PostMs[size] > 0 ? g_typed.PostMs[size] / g_raw.PostMs[size] : 0);
            for (int size : Sizes)
                std::printf("bulk command over %4d positions: %9.1f ms, raw edits %9.1f ms, ratio %6.2f\n", size,
                            g_typed.BulkMs[size], g_raw.BulkMs[size],
                            g_raw.BulkMs[size] > 0 ? g_typed.BulkMs[size] / g_raw.BulkMs[size] : 0);
            std::printf("typing %d positions: %.0f ms; inserting them raw: %.0f ms\n", Sizes[2], g_typed.TotalMs,
                        g_raw.TotalMs);
            const double growth = g_typed.PostMs[10] > 0 ? g_typed.PostMs[2000] / g_typed.PostMs[10] : 0;
            std::printf("a typed post at 2000 / at 10 positions: %.2f   goal < 2 (linear typing): %s\n", growth,
                        growth < 2 ? "met" : "NOT met");
            typingConnection()->TraceCallback = nullptr;
            Services::Install<IRegKelt>(nullptr);
        });
}
