// The cores catalogue at start-up: loading 5 000 cores and 2 000 pictures
// (16 and 32 pixels, half icons and half bitmaps) from their packet files,
// and the rights of 1 000 application nodes (ApplyRights over the cores,
// then each node's visibility from the catalogue). Each runs against a plain
// loop over the same rows: the packets loaded and every field read, every
// picture decoded; the levels and visibility of the same nodes from a hash.

#include "appdata/JAppModule.h"
#include "bases/AppCenter.h"

#include "db/ClientDataSet.h"
#include "ui/ImageList.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QTemporaryDir>

namespace {
// Builds two packet files in a temporary directory, then times the catalogue against plain loops
// over the same files and the same nodes. The files and the rights data are function-local
// statics, and main makes both before the benchmarks run, so their cost stays out of the timings.
// The rights data loads its cores from the files, and both rights benchmarks write the visibility
// of the same shared nodes. Each load benchmark starts from empty objects in every pass.
constexpr int Cores = 5000;
constexpr int Pictures = 2000;
constexpr int Nodes = 1000;

QString coreId(int i) { return QStringLiteral("CORE_%1").arg(i); }
QString imgId(int i) { return QStringLiteral("IMG_%1").arg(i); }

// The hue comes from i % 360, as QColor takes hues 0 to 359, so pictures next to each other differ
// in colour. Odd numbers are written as ICO, even ones as BMP: picture 361 is an icon of hue 1.
QByteArray picture(int i, int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(i % 360, 200, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, i % 2 ? "ICO" : "BMP");
    return bytes;
}

// Owns the directory and the paths in it. QTemporaryDir removes the directory when it is
// destroyed, so this object must outlive every load from the two files.
struct Files {
    QTemporaryDir Dir;
    QString CoresFile, PicturesFile;
    Files()
    {
        CoresFile = Dir.filePath(QStringLiteral("SysCores.xml"));
        PicturesFile = Dir.filePath(QStringLiteral("Obrazki.cds"));
        TClientDataSet cores;
        cores.FieldDefs().Add(QStringLiteral("Core_Id"), ftString, 50);
        cores.FieldDefs().Add(QStringLiteral("Caption"), ftString, 200);
        cores.FieldDefs().Add(QStringLiteral("Hint"), ftString, 200);
        cores.FieldDefs().Add(QStringLiteral("Img_Id"), ftString, 50);
        for (const char *name : {"Disabled", "UnVisible", "Default_Upr_Poziom", "Poziom", "upr_rodzaj"})
            cores.FieldDefs().Add(QString::fromLatin1(name), ftInteger);
        cores.CreateDataSet();
        // The values go in by position, so they must keep the order of the field definitions
        // above. Row 2002, for example, gets picture IMG_2 (2002 % 2000), Default_Upr_Poziom 4
        // (2002 % 6) and upr_rodzaj -1, as 2002 divides by 7; most rows get 0 there.
        for (int i = 0; i < Cores; ++i)
            cores.AppendRecord({Variant(coreId(i)), Variant(QStringLiteral("Nowy %1|Usuń|Edytuj").arg(i)),
                                Variant(QStringLiteral("Podpowiedź %1").arg(i)), Variant(imgId(i % Pictures)),
                                Variant(0), Variant(0), Variant(i % 6), Variant(0), Variant(i % 7 ? 0 : -1)});
        cores.SaveToFile(CoresFile, dfXML);
        TClientDataSet pictures;
        pictures.FieldDefs().Add(QStringLiteral("Id"), ftString, 38);
        pictures.FieldDefs().Add(QStringLiteral("Description"), ftString, 100);
        pictures.FieldDefs().Add(QStringLiteral("Grupa"), ftString, 20);
        pictures.FieldDefs().Add(QStringLiteral("Img16"), ftBlob);
        pictures.FieldDefs().Add(QStringLiteral("Img32"), ftBlob);
        pictures.CreateDataSet();
        for (int i = 0; i < Pictures; ++i) {
            pictures.Append();
            pictures.FieldByName(QStringLiteral("Id"))->SetAsString(imgId(i));
            pictures.FieldByName(QStringLiteral("Description"))->SetAsString(QStringLiteral("Obrazek %1").arg(i));
            pictures.FieldByName(QStringLiteral("Grupa"))->SetAsString(QStringLiteral("G%1").arg(i % 10));
            pictures.FieldByName(QStringLiteral("Img16"))->SetAsBytes(picture(i, 16));
            pictures.FieldByName(QStringLiteral("Img32"))->SetAsBytes(picture(i, 32));
            pictures.Post();
        }
        pictures.SaveToFile(PicturesFile, dfBinary);
    }
};

// Written once, on the first call; later calls return the same object, so the benchmarks read the
// files without making them again.
Files &files()
{
    static Files f;
    return f;
}

// Gives a level from 0 to 5, the same for a core throughout the run. The catalogue and the plain
// loop both take their levels from here, so they work from equal input; the Default_Upr_Poziom
// stored in the file plays no part in it.
int levelOf(const QString &core) { return int(qHash(core) % 6); }

void BM_LoadCatalogue(benchmark::State &state)
{
    TimedRun(state, "catalogue load", [] {
        // A new catalogue in each pass, so nothing loaded earlier is reused; its destruction falls
        // inside the timed body as well.
        TDAppModule catalogue;
        catalogue.LoadCores(files().CoresFile);
        catalogue.LoadImages(files().PicturesFile);
        benchmark::DoNotOptimize(catalogue.GetImages16()->Count());
    });
}

void BM_LoadPlainLoop(benchmark::State &state)
{
    TimedRun(state, "plain load loop", [] {
        // Text lengths and picture widths are summed and handed to DoNotOptimize, so the compiler
        // can't drop the reads and decodes as unused.
        qint64 sum = 0;
        TClientDataSet cores;
        cores.LoadFromFile(files().CoresFile);
        for (cores.First(); !cores.Eof(); cores.Next())
            for (int f = 0; f < cores.FieldCount(); ++f)
                sum += cores.Fields()[f]->AsString().size();
        TClientDataSet pictures;
        pictures.LoadFromFile(files().PicturesFile);
        for (pictures.First(); !pictures.Eof(); pictures.Next())
            for (const char *name : {"Img16", "Img32"}) {
                QImage image;
                image.loadFromData(pictures.FieldByName(QString::fromLatin1(name))->AsBytes());
                sum += image.width();
            }
        benchmark::DoNotOptimize(sum);
    });
}

struct RightsData {
    TDAppModule Catalogue;
    TAppCenter Centre;
    RightsData()
    {
        Catalogue.LoadCores(files().CoresFile);
        // These two callbacks supply the logged-in state and the levels without a user or a
        // server. They are set here because ApplyRights runs only later, inside the benchmark.
        Catalogue.HasLoggedUser = [] { return true; };
        Catalogue.CoreLevelSource = [](const QString &core, int) { return levelOf(core); };
        for (int i = 0; i < Nodes; ++i) {
            TAppNode *node = Centre.AppItems()->Add();
            node->SetSysId(1000 + i);
            // Spreads the nodes evenly over the cores: with 5000 / 1000 the step is 5, so the
            // nodes take CORE_0, CORE_5 and so on up to CORE_4995. Cores must not fall below
            // Nodes, or the step becomes 0 and every node gets CORE_0.
            node->SetCoreId(coreId(i * (Cores / Nodes)));
        }
    }
};

RightsData &rights()
{
    static RightsData r;
    return r;
}

void BM_ApplyRights(benchmark::State &state)
{
    RightsData &r = rights();
    TimedRun(state, "rights to nodes", [&r] {
        // Comes before the loop, as the visibility asked for there is to reflect the rights just
        // applied.
        r.Catalogue.ApplyRights();
        TAppItems *items = r.Centre.AppItems();
        for (int i = 0; i < items->Count(); ++i)
            items->Items(i)->SetVisible(r.Catalogue.IsCoreVisible(items->Items(i)->CoreId(), csNodeSection));
    });
}

void BM_RightsPlainLoop(benchmark::State &state)
{
    RightsData &r = rights();
    TimedRun(state, "plain rights loop", [&r] {
        // Built anew in each pass and for all 5000 cores, though only 1000 are looked up, because
        // ApplyRights too works over the whole catalogue.
        QHash<QString, int> levels;
        levels.reserve(Cores);
        for (int i = 0; i < Cores; ++i)
            levels.insert(coreId(i), levelOf(coreId(i)));
        TAppItems *items = r.Centre.AppItems();
        // Level 0 hides a node and 1 to 5 show it; a core missing from the hash would give 0 and
        // be hidden too.
        for (int i = 0; i < items->Count(); ++i)
            items->Items(i)->SetVisible(levels.value(items->Items(i)->CoreId()) > 0);
    });
}

BENCHMARK(BM_LoadCatalogue)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPlainLoop)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyRights)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RightsPlainLoop)->Iterations(5)->Unit(benchmark::kMillisecond);
}   // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    files();
    rights();   // made before any timing
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nCores catalogue (%d cores, %d pictures; rights of %d nodes):\n", Cores, Pictures, Nodes);
    // The names must match the TimedRun labels letter for letter, and the ratios can be printed
    // only after the benchmarks have run.
    PrintRatio("catalogue load", "plain load loop");
    PrintRatio("rights to nodes", "plain rights loop");
    benchmark::Shutdown();
    return 0;
}
