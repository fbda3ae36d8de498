// The multi-price editor's price rows in list mode over generated goods
// (PRICE_WINDOWS_BENCH_GOODS, default 100 000, each with a purchase row and
// nine sale rows: 1 000 000 price rows, two classes in EUR and USD):
//  - the edit rows opened by the shell into its client dataset, against
//    the raw read of the same statement (time; the client's growth of
//    memory against the bytes of the raw result); beside them, read raw,
//    the statement as it was (the rate a sub-select in six columns) and
//    the statement without its order;
//  - "Nalicz ceny" on the purchase rows of PRICE_WINDOWS_BENCH_NALICZ goods
//    (default 20) in the open editor (the sale prices written from the
//    components, the goods' rows read again into the million), against the
//    one set-based write of the same goods' prices.

#include "PartiesBench.h"

#include "goods/prices/D_CenyRabaty.h"
#include "goods/towary/D_Towary.h"
#include "goods/towary/ShlEECeny.h"
#include "goods/prices/windows/E_MultiCeny.h"

#include "appmodules/ModuleClasses.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "services/ScriptedScreenApplication.h"
#include "services/ShellServices.h"
#include "user/IUser60.h"

#include <QApplication>

namespace {

int goodsCount()
{
    const int n = qEnvironmentVariableIntValue("PRICE_WINDOWS_BENCH_GOODS");
    return n > 0 ? n : 100000;
}
int naliczCount()
{
    const int n = qEnvironmentVariableIntValue("PRICE_WINDOWS_BENCH_NALICZ");
    return n > 0 ? n : 20;
}

const QString Person = QStringLiteral("{P-BENCH}");

TSQLConnection *connection() { return TBenchDatabase::Connection(); }
void exec(const QString &sql) { connection()->ExecuteDirect(sql); }

class BenchUser : public TIUser60 {
public:
    BenchUser()
    {
        SetLogin(QStringLiteral("bench"));
        SetPersonGUID(Person);
        SetAdministrator(false);
    }
    int GetLevel(const QString &) const override { return 5; }
};

void generate()
{
    const int n = goodsCount();
    exec(QStringLiteral("INSERT INTO `%1_auth`.grupy_osob (osobaGUID, grupaGUID) VALUES ('%2', 'ALL')")
             .arg(TBenchDatabase::Name(), Person));
    exec(QStringLiteral("INSERT IGNORE INTO klasycen (idn, nazwa, ugrpGUID) SELECT seq, CONCAT('Klasa ', seq), 'ALL' "
                        "FROM seq_1_to_9"));
    exec(QStringLiteral("INSERT IGNORE INTO kursy_calc (idnwaluty1, idnwaluty2, idn_tab_kurs, kurs) VALUES "
                        "(978, 0, 0, 4.31), (840, 0, 0, 3.98)"));
    // The rates of the last days, which the set-based write reads.
    exec(QStringLiteral("INSERT IGNORE INTO kursy (idnwaluty, data, kurs, idn_tab_kurs) SELECT w.w, CURDATE() - "
                        "INTERVAL d.seq DAY, IF(w.w = 978, 4.31, 3.98), 0 FROM seq_0_to_9 d, (SELECT 978 AS w UNION "
                        "SELECT 840) w"));
    exec(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat, cenazkpnet, treenode) SELECT CONCAT('{T', seq, "
                        "'}'), CONCAT('TW-', LPAD(seq, 7, '0')), CONCAT('Towar ', seq), 15, 1 + seq % 100, "
                        "CONCAT('N|', seq % 50, '|') FROM seq_1_to_%1")
             .arg(n));
    // Class 0 is the purchase row; classes 8 and 9 are priced in EUR and USD.
    exec(QStringLiteral("INSERT INTO cennik (GUID, idntowr, czyzakup, klasa, waluta, cena, wsp) SELECT "
                        "CONCAT('{C', g.seq, '-', k.seq, '}'), CONCAT('{T', g.seq, '}'), IF(k.seq = 0, 1, 0), k.seq, "
                        "CASE k.seq WHEN 8 THEN 978 WHEN 9 THEN 840 ELSE 0 END, 2 + g.seq % 100 + k.seq, "
                        "IF(k.seq % 2 = 0, 1.1, 0) FROM seq_1_to_%1 g, seq_0_to_9 k")
             .arg(n));
    exec(QStringLiteral("INSERT INTO skladniki_dict (idn, nazwa, typ) VALUES (1, 'Marża', 0), (2, 'Transport', 2)"));
    exec(QStringLiteral("INSERT INTO skladniki_cen (lp, skladnik, wartosc, treenode, guid, klasa) SELECT 1, 1, "
                        "10 + k.seq, 'N|', '', k.seq FROM seq_1_to_9 k"));
    exec(QStringLiteral("INSERT INTO skladniki_cen (lp, skladnik, wartosc, treenode, guid, klasa) SELECT 2, 2, 1.5, "
                        "CONCAT('N|', b.seq, '|'), '', k.seq FROM seq_1_to_9 k, seq_0_to_49 b"));
    exec(QStringLiteral("ANALYZE TABLE cennik, TowrNg, skladniki_cen"));
}

uint64_t residentBytes()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return uint64_t(resident) * uint64_t(sysconf(_SC_PAGESIZE));
}

struct TFigures {
    uint64_t Rows = 0, Bytes = 0;
};
std::map<std::string, TFigures> &figures()
{
    static std::map<std::string, TFigures> f;
    return f;
}

// The goods and prices modules, made once the connection service is set.
void ensureModules()
{
    if (!DTowary())
        ApplicationModules().Adopt(std::make_unique<TDTowary>(), QStringLiteral("DTowary"));
    if (!DCenyRabaty())
        ApplicationModules().Adopt(std::make_unique<TDCenyRabaty>(), QStringLiteral("DCenyRabaty"));
}

TShlEECeny *listShell()
{
    ensureModules();
    TShlEECeny *shell = DTowary()->ShlEECeny;
    shell->SingleTowar = false;
    shell->SingleTowarGUID.clear();
    shell->ListTreeNode.clear();
    return shell;
}

QString &listSQL()
{
    static QString sql;
    return sql;
}

// The statement as it was: the rate a sub-select in each column that uses it.
QString subSelectSQL()
{
    QString sql = listSQL();
    sql.replace(QStringLiteral("left join kursy_calc KU on KU.idn_tab_kurs = 0 and KU.idnwaluty2 = 0 and "
                               "KU.idnwaluty1 = C.waluta "),
                QString());
    sql.replace(QStringLiteral("KU.kurs"), QStringLiteral("(select KU.kurs from kursy_calc KU where KU.idn_tab_kurs=0 "
                                                          "and KU.idnwaluty2=0 and KU.idnwaluty1=C.waluta)"));
    return sql;
}

void rawRead(benchmark::State &state, const char *name, const QString &sql)
{
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    const QByteArray text = QStringEncoder("windows-1250").encode(sql);
    TFigures f;
    TimedRun(state, name, [&] {
        size_t bytes = 0;
        MYSQL_RES *res = TBenchDatabase::RawStoredRead(m, text, bytes);
        f = {mysql_num_rows(res), bytes};
        mysql_free_result(res);
    });
    figures()[name] = f;
    mysql_close(m);
}

void BM_ListRowsOpen(benchmark::State &state)
{
    TShlEECeny *shell = listShell();
    TFigures f;
    TimedRun(state, "edit rows opened", [&] {
        shell->Close();
        const uint64_t before = residentBytes();
        shell->RefreshCycle(false);
        f = {uint64_t(shell->GetDataSet()->RecordCount()), residentBytes() - before};
    });
    shell->GetSQL(listSQL());
    shell->Close();
    figures()["edit rows opened"] = f;
}
void BM_ListRowsRaw(benchmark::State &state) { rawRead(state, "edit rows raw", listSQL()); }
void BM_ListRowsSubSelectRaw(benchmark::State &state) { rawRead(state, "rate sub-selects raw", subSelectSQL()); }
// The statement without its order: what sorting the rows by goods costs.
QString unorderedSQL()
{
    QString sql = listSQL();
    return sql.left(sql.indexOf(QStringLiteral("ORDER BY")));
}
void BM_ListRowsUnorderedRaw(benchmark::State &state) { rawRead(state, "no order raw", unorderedSQL()); }

QStringList naliczGoods()
{
    QStringList goods;
    for (int i = 0; i < naliczCount(); ++i)
        goods << QStringLiteral("{T%1}").arg(1 + i * (goodsCount() / naliczCount()));
    return goods;
}

void BM_NaliczCeny(benchmark::State &state)
{
    TShlEECeny *shell = listShell();
    shell->Close();
    shell->RefreshCycle(false);
    auto editor = std::make_unique<TEMultiCeny>();
    editor->Modal = false;
    editor->Execute(Variant(), TEData::ModeEdit, shell);
    editor->hide();
    TDCenyRabaty *prices = DCenyRabaty();
    prices->SalePriceClasses = {1, 2, 3, 4, 5, 6, 7};
    prices->AskYesNoAll = [](const QString &, const QString &, int) { return int(TDCenyRabaty::ansYesToAll); };
    editor->ChooseClasses = [] { return true; };
    const QStringList goods = naliczGoods();
    TimedRun(state, "Nalicz ceny", [&] {
        for (const QString &g : goods) {
            if (!shell->LocateKey(Variant(QStringLiteral("{C%1-0}").arg(g.mid(2, g.size() - 3)))))
                qFatal("purchase row of %s missing", qPrintable(g));
            if (!editor->NaliczCeny())
                qFatal("Nalicz ceny did nothing");
        }
    });
    editor.reset();
    shell->Close();
}

void BM_NaliczSetBased(benchmark::State &state)
{
    ensureModules();
    TDCenyRabaty *prices = DCenyRabaty();
    prices->SalePriceClasses = {1, 2, 3, 4, 5, 6, 7};
    const QStringList goods = naliczGoods();
    TimedRun(state, "set-based write", [&] {
        exec(QStringLiteral("UPDATE cennik SET cena = 1 WHERE czyzakup = 0 AND idntowr IN ('%1')")
                 .arg(goods.join(QStringLiteral("','"))));
        prices->WriteSalePricesFromComponents(goods, 0);
    });
}

BENCHMARK(BM_ListRowsOpen)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ListRowsRaw)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ListRowsSubSelectRaw)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ListRowsUnorderedRaw)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_NaliczCeny)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_NaliczSetBased)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Services::Install<TScreenApplication>(std::make_shared<TScriptedScreenApplication>());
    Services::Install<IUser>(std::make_shared<BenchUser>());
    const int result = RunOnLoadedDatabase(argc, argv, "bench_price_windows", generate, [] {
        std::printf("%d goods, %d price rows, Nalicz ceny on %d goods in 7 classes\n", goodsCount(), goodsCount() * 10,
                    naliczCount());
        PrintRatio("edit rows opened", "edit rows raw");
        PrintRatio("rate sub-selects raw", "edit rows raw");
        PrintRatio("Nalicz ceny", "set-based write");
        for (const auto &[name, f] : figures())
            std::printf("%-24s rows %llu, bytes %llu (%.1f MB)\n", name.c_str(), (unsigned long long)f.Rows,
                        (unsigned long long)f.Bytes, double(f.Bytes) / 1048576.0);
        PrintRatio("no order raw", "edit rows raw");
        PrintPlan("the edit rows", listSQL());
    });
    ApplicationModules().DestroyAll();
    return result;
}
