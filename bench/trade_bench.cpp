// Typing positions into a document: for 10, 500 and 2 000 positions, each
// position is appended, calculated (CalcPositionFields), checked for a
// repeated goods item (CheckUniqueTowar), posted, and brought into the VAT
// table (the accumulator and its completion); then every position is
// deleted again, taking its share out of the index and the table. The time
// per position is set against a plain loop of the calculator's engine over
// the same values. The goods index and the VAT sums are kept in step per
// post, not rebuilt, so the time per post stays flat as the document grows
// (the per-position ratio at 2 000 stays near the one at 10).

#include "trade/documents/PositionCalculator.h"
#include "trade/documents/ShellOperacjePersistant.h"
#include "trade/documents/VatTable.h"

#include "BenchSupport.h"

#include "db/Field.h"

#include <QCoreApplication>

namespace {

std::unique_ptr<TClientDataSet> positionsDataSet()
{
    auto ds = std::make_unique<TClientDataSet>();
    auto &d = ds->FieldDefs();
    d.Add(QStringLiteral("GUID"), ftString, 38);
    d.Add(QStringLiteral("idnTowr"), ftString, 38);
    d.Add(QStringLiteral("Rodzaj_Przeliczenia"), ftInteger);
    d.Add(QStringLiteral("idnvat"), ftInteger);
    for (const char *name : {"ilosc", "cenanet", "rabat", "CenaNetWalzRab", "CCenaNetPL", "wartnetWal", "wartnet",
                             "wartvat", "wartbrt", "wartbrtWal", "cenabrt", "CWartRabat", "Kurs"})
        d.Add(QString::fromLatin1(name), ftCurrency);
    ds->CreateDataSet();
    return ds;
}

Currency price(int i) { return Currency::FromRaw(10000 + int64_t(i % 997) * 137); }

void typeDocument(benchmark::State &state, const std::string &name)
{
    const int n = int(state.range(0));
    TimedRun(state, name.c_str(), [n] {
        auto ds = positionsDataSet();
        TSubOper_Towary stock;
        TVatAccumulator vat;
        TField *guid = ds->FieldByName(QStringLiteral("GUID")), *goods = ds->FieldByName(QStringLiteral("idnTowr"));
        TField *idnvat = ds->FieldByName(QStringLiteral("idnvat"));
        const TCalcPosFields fields = TCalcPosFields::Of(ds.get());
        for (int i = 0; i < n; ++i) {
            ds->Append();
            guid->SetAsString(QString::number(i));
            goods->SetAsString(QStringLiteral("T%1").arg(i));
            idnvat->SetAsInteger(i % 3 == 0 ? 16 : 15);
            fields.Ilosc->SetAsCurrency(Currency(1 + i % 5));
            fields.CenaNet->SetAsCurrency(price(i));
            fields.Rabat->SetAsCurrency(Currency(i % 4));
            CalcPositionFields(fields, false, false, TCalcSettings());
            if (!stock.CheckUniqueTowar(ds.get(), false))
                std::abort();
            ds->Post();
            stock.PositionPosted(guid->AsString(), goods->AsString());
            vat.Add({idnvat->AsInteger(), fields.WartNet->AsCurrency(), fields.WartVat->AsCurrency(),
                     fields.WartBrt->AsCurrency(), Currency(), fields.WartNetWal->AsCurrency()},
                    +1, 1);
            benchmark::DoNotOptimize(vat.Completed(false));
        }
        for (ds->Last(); !ds->IsEmpty(); ds->Last()) {
            stock.PositionDeleted(guid->AsString());
            vat.Add({idnvat->AsInteger(), fields.WartNet->AsCurrency(), fields.WartVat->AsCurrency(),
                     fields.WartBrt->AsCurrency(), Currency(), fields.WartNetWal->AsCurrency()},
                    -1, 1);
            ds->Delete();
        }
    });
}

void engineLoop(benchmark::State &state, const std::string &name)
{
    const int n = int(state.range(0));
    TimedRun(state, name.c_str(), [n] {
        for (int i = 0; i < n; ++i) {
            TCalcPosValues v;
            v.Ilosc = Currency(1 + i % 5);
            v.CenaNet = price(i);
            v.Rabat = Currency(i % 4);
            v.Stawka = Currency::FromRaw(i % 3 == 0 ? 800 : 2300);
            CalcPositionEngine(v, TCalcSettings());
            benchmark::DoNotOptimize(v);
        }
    });
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (int n : {10, 500, 2000}) {
        benchmark::RegisterBenchmark(("document/" + std::to_string(n)).c_str(), typeDocument,
                                     "document " + std::to_string(n))
            ->Arg(n)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("engine/" + std::to_string(n)).c_str(), engineLoop,
                                     "engine " + std::to_string(n))
            ->Arg(n)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nTyping n positions (append, calculate, check, post, VAT table; then delete) against the "
                "calculator's engine alone:\n");
    PrintLoad();
    for (int n : {10, 500, 2000}) {
        const std::string a = "document " + std::to_string(n), b = "engine " + std::to_string(n);
        PrintRatio(a.c_str(), b.c_str());
        auto &m = BenchMillis();
        if (m.count(a))
            std::printf("  per position: %.2f us\n", 1000.0 * m[a] / n);
    }
    return 0;
}
