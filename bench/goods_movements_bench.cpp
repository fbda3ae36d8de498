// The stock statements and the goods turnover over a generated year of
// documents: GOODS_MOVEMENTS_BENCH_CARDS goods (default 100 000) in 20
// warehouses, ten positions per goods (purchases, sales and transfers) in
// 20 000 documents, one goods with 50 000 more positions and one
// counterparty whose documents hold 200 000 of them.
//  - the stock list of 1, 5 and 20 warehouses (up to 540 columns): the
//    shell's open into a client dataset against the raw read of the same
//    statement (server time, rows, the client's memory);
//  - the negative stock's running sum on the client against a plain loop
//    over the same rows;
//  - the turnover of the busy goods and of the busy counterparty: the
//    shell's open against the raw read of its statement and of the plain
//    positions, and the statement without its per-row subqueries, so that
//    a subquery whose cost grows faster than the rows shows.

#include "PartiesBench.h"

#include "goods/stan/D_Stan.h"
#include "goods/zestawienia/D_Zestawienia.h"
#include "goods/stan/C_Stan.h"
#include "goods/towary/StatementSupport.h"
#include "goods/zestawienia/C_ZObrotyTowaru.h"

#include "core/Currency.h"
#include "core/DateTime.h"
#include "services/ShellServices.h"
#include "sql/SQLText.h"
#include "user/IUser60.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

int cards()
{
    // Zero, negative, unset and non-numeric values all fall back to the default.
    const int n = qEnvironmentVariableIntValue("GOODS_MOVEMENTS_BENCH_CARDS");
    return n > 0 ? n : 100000;
}

constexpr int Warehouses = 20;
// Must stay divisible by 5: the busy counterparty owns the documents whose number is a multiple of
// 5, and the busy goods' positions are kept out of them by the remainder of the document number.
constexpr int Documents = 20000;
// These positions go to documents 1 + (seq * 5 + 1) % Documents, that is 7, 12, 17 and so on. Such
// numbers leave 2 when divided by 5, so none belongs to the busy counterparty and the two turnover
// cases do not overlap.
constexpr int HotGoodsPositions = 50000;
// The other goods have a number after the T, so this key cannot collide with them. It gets no
// opening balance, as that is generated for the numbered goods only.
const QString HotGoods = QStringLiteral("{THOT}");
// Its 4 000 documents (every fifth of 20 000) hold 50 ordinary positions each at the default size,
// which gives the 200 000. The other documents draw from K2 to K2000 and so cannot add to it.
const QString HotCounterparty = QStringLiteral("{K1}");

TSQLConnection *connection() { return TBenchDatabase::Connection(); }
void exec(const QString &sql) { connection()->ExecuteDirect(sql); }

// The kind of document d: purchases, sales and transfers in turn.
const QString KindOf = QStringLiteral("CASE MOD(%1, 3) WHEN 0 THEN 5 WHEN 1 THEN 1 ELSE 3 END");

void generate()
{
    const int n = cards();
    exec(QStringLiteral("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) SELECT seq, CONCAT('Magazyn ', seq) "
                        "FROM seq_1_to_%1")
             .arg(Warehouses));
    exec(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, cenaewid) SELECT CONCAT('{T', seq, '}'), "
                        "CONCAT('TW-', LPAD(seq, 7, '0')), CONCAT('Towar ', seq), 1 + seq % 90 FROM seq_1_to_%1")
             .arg(n));
    exec(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa) VALUES ('%1', 'TW-HOT', 'Towar rotujący')").arg(HotGoods));
    exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) SELECT CONCAT('{K', seq, '}'), CONCAT('K', seq), "
                        "CONCAT('Kontrahent ', seq) FROM seq_1_to_2000"));
    // A fifth of the documents are the busy counterparty's.
    exec(QStringLiteral("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, kontrGUID, nrdokfin, datawplywu) SELECT seq, "
                        "CONCAT('{D', seq, '}'), %1, IF(%1 = 1, 0, IF(%1 = 5, 1, 2)), IF(seq % 5 = 0, '%2', "
                        "CONCAT('{K', 2 + seq % 1999, '}')), CONCAT('DOK ', seq), '2025-01-01' + INTERVAL seq % 365 DAY "
                        "FROM seq_1_to_%3")
             .arg(KindOf.arg(QStringLiteral("seq")), HotCounterparty)
             .arg(Documents));
    // The opening balance of every goods in warehouse 1 on the year's first day.
    exec(QStringLiteral("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, datawplywu) VALUES (%1, '{BO}', 51, 2, "
                        "'2025-01-01')")
             .arg(Documents + 1));
    // One extra document, number Documents + 1, carries an opening position of 20 pieces worth 200
    // for each numbered goods. Being above the ordinary range, its number is not reached by the
    // modulo that spreads the other positions.
    exec(QStringLiteral("INSERT INTO oppo (GUID, idnoper, idnOperfin, IdnTowr, rodzaj, domagazynu, ilosc, wartmag, "
                        "datawplywu) SELECT CONCAT('{B', seq, '}'), %1, %1, CONCAT('{T', seq, '}'), 51, 1, 20, 200, "
                        "'2025-01-01' FROM seq_1_to_%2")
             .arg(Documents + 1)
             .arg(n));
    // Ten positions per goods over the year, their document's kind deciding
    // the warehouses: a purchase receives, a sale issues, a transfer does both.
    const QString doc = QStringLiteral("(1 + seq % %1)").arg(Documents);
    // The kind is worked out again from the document's number with the expression used for the
    // documents themselves, so a position and its document agree.
    const QString kind = KindOf.arg(doc);
    // The first four placeholders are filled by one call and the last two by chained ones, so
    // inserted text must not contain a percent sign directly followed by a digit. Example for seq
    // 4: document 5, kind 3 (a transfer), from warehouse 1 + 28 % 20 = 9 into 5, 5 pieces, wartnet
    // 50, wartmag 40, dated 5 days after 1 January like the document.
    const QString positions = QStringLiteral(
        "INSERT INTO oppo (GUID, idnoper, idnOperfin, IdnTowr, rodzaj, domagazynu, zmagazynu, ilosc, cenanet, wartnet, "
        "wartbrt, wartmag, cenamag, datawplywu, wydano) SELECT CONCAT('{%1', seq, '}'), %2, %2, %3, %4, IF(%4 <> 1, "
        "1 + seq % %5, 0), IF(%4 <> 5, 1 + (seq * 7) % %5, 0), 1 + seq % 5, 10, 10 * (1 + seq % 5), "
        "12.3 * (1 + seq % 5), 8 * (1 + seq % 5), 8, '2025-01-01' + INTERVAL %2 % 365 DAY, IF(%4 = 5, seq % 3, 0) "
        "FROM seq_1_to_%6");
    // The letter prefix keeps the GUIDs of this run apart from those of the opening and the busy
    // goods, which reuse the same sequence numbers.
    exec(positions.arg(QStringLiteral("O"), doc, QStringLiteral("CONCAT('{T', 1 + seq % %1, '}')").arg(n), kind)
             .arg(Warehouses)
             .arg(n * 10));
    // The busy goods, in documents of other counterparties.
    exec(positions.arg(QStringLiteral("H"), QStringLiteral("(1 + (seq * 5 + 1) % %1)").arg(Documents),
                       QStringLiteral("'%1'").arg(HotGoods), KindOf.arg(QStringLiteral("(1 + (seq * 5 + 1) % %1)")
                                                                      .arg(Documents)))
             .arg(Warehouses)
             .arg(HotGoodsPositions));
    exec(QStringLiteral("ANALYZE TABLE oppo, oppo_mag, opng, TowrNg, kontrah"));
}

uint64_t residentBytes()
{
    // The second number in Linux's statm is the resident set in pages, hence the product with the
    // page size. If the file cannot be opened or parsed, the result is 0.
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return uint64_t(resident) * uint64_t(sysconf(_SC_PAGESIZE));
}

struct TFigures {
    uint64_t Rows = 0;
    uint64_t Columns = 0;
    uint64_t Bytes = 0;   // the raw read's values, or the client's growth of memory
};
// Results by benchmark name, kept until main prints them after the runs. A repeated iteration or
// run under the same name replaces the earlier entry.
std::map<std::string, TFigures> &figures()
{
    static std::map<std::string, TFigures> f;
    return f;
}

// The statement read raw: every row stored by the client library (its values' bytes kept).
void rawRead(benchmark::State &state, const char *name, const QString &sql)
{
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    // The variable must be a QByteArray, not auto: encode returns a lazy object that refers to the
    // temporary encoder, and the conversion has to happen before that encoder is destroyed at the
    // end of the statement.
    const QByteArray text = QStringEncoder("windows-1250").encode(sql);
    TFigures f;
    TimedRun(state, name, [&] {
        // The byte count starts from 0 in each iteration, so the figures are those of one read and
        // not a sum. Releasing the result is part of the timed body too.
        size_t bytes = 0;
        MYSQL_RES *res = TBenchDatabase::RawStoredRead(m, text, bytes);
        f = {mysql_num_rows(res), mysql_num_fields(res), bytes};
        mysql_free_result(res);
    });
    figures()[name] = f;
    mysql_close(m);
}

// The shell's open into its client dataset, the memory it holds while open.
void shellOpen(benchmark::State &state, const char *name, TClientDataSetBrowseShell *shell,
               const std::function<void()> &open)
{
    TFigures f;
    TimedRun(state, name, [&] {
        // Closing first makes each iteration a real open and takes the previous data out of the
        // starting memory reading. The growth is that of the whole process, read while the dataset
        // is still open.
        shell->Close();
        const uint64_t before = residentBytes();
        open();
        TDataSet *ds = shell->GetDataSet();
        f = {uint64_t(ds->RecordCount()), uint64_t(ds->FieldCount()), residentBytes() - before};
    });
    // Closed outside the timing, while the module that owns the shell still lives in the caller.
    shell->Close();
    figures()[name] = f;
}

QList<int> firstWarehouses(int count)
{
    // Gives 1 to count, the numbering used by generate(), so counts up to Warehouses name
    // warehouses that exist; a count of 0 gives an empty list.
    QList<int> list;
    for (int w = 1; w <= count; ++w)
        list << w;
    return list;
}

QString stockListSQL(int count)
{
    // Both the raw read and the shell take their text from here, so they run the same statement.
    // The two permission markers are not SQL and must be gone before it is sent; replacing them
    // with nothing adds no row restriction.
    QString sql = ReplaceFiscalYear(TShellLista::BuildStatement(firstWarehouses(count)));
    return sql.replace(QStringLiteral("____uprawnienieTowrNg____"), QString())
        .replace(QStringLiteral("____uprawnienieOPNG____"), QString());
}

void BM_StockListRaw(benchmark::State &state)
{
    const int count = int(state.range(0));
    // main builds the same names to look up the figures, so a change of wording here has to be
    // made there as well.
    const std::string name = "stock list raw " + std::to_string(count);
    rawRead(state, name.c_str(), stockListSQL(count));
}

void BM_StockList(benchmark::State &state)
{
    const int count = int(state.range(0));
    const std::string name = "stock list " + std::to_string(count);
    TDStan module;
    TShellLista *shell = module.ShellLista;
    auto *ds = module.cdsLista;
    shellOpen(state, name.c_str(), shell, [&] {
        // As the shell's refresh builds it, without the warehouse dialog.
        const QString sql = stockListSQL(count);
        // The fields must stand before the dataset opens: first those of the statement, then the
        // ones for each warehouse and their sums. This preparation counts in the shell's time.
        // With one iteration the warehouse fields are added once per module; more iterations would
        // repeat the additions on the same dataset.
        MakeStatementFields(ds, sql);
        for (int w : firstWarehouses(count)) {
            shell->AddWarehouseFields(w);
            shell->LinkWarehouseSums(w);
        }
        ds->SetCommandText(sql);
        ds->Open();
    });
}

// The negative stock's rows of warehouse 1 over the year, opened once.
TJSQLClientDataSet *negativeRows()
{
    // The initializer runs on the first call only, and both running stock benchmarks then share
    // the open dataset, which lives until the process ends. They call this before their timed
    // part, so the query is not measured.
    static TJSQLClientDataSet *ds = [] {
        auto *d = new TJSQLClientDataSet;
        d->SetSQLConnection(connection());
        TMinusyNaDzienShell shell;
        shell.Warehouse = 1;
        // The opening date is the day on which generate() books the opening balance; the movements
        // start on the next day.
        shell.OpeningDate = EncodeDate(2025, 1, 1);
        shell.DateFrom = EncodeDate(2025, 1, 2);
        shell.DateTo = EncodeDate(2025, 12, 31);
        QString opening;
        shell.GetDefaultSQL(opening);
        // The running sum starts again whenever the goods changes, so the rows of one goods must
        // be adjacent and in date order. The union alone guarantees neither, hence the outer ORDER
        // BY. Both texts go in with one arg call, so the first is not searched for placeholders of
        // the second.
        d->SetCommandText(QStringLiteral("select * from ((%1) union all (%2)) s order by idntowr, datawplywu")
                              .arg(opening, shell.MovementSQL()));
        d->Open();
        return d;
    }();
    return ds;
}

void BM_RunningStock(benchmark::State &state)
{
    TJSQLClientDataSet *ds = negativeRows();
    TimedRun(state, "running stock", [&] { TMinusyNaDzienShell::ComputeRunningStock(ds); });
    // Memory is not measured here, so the report shows 0.0 MB for this line.
    figures()["running stock"] = {uint64_t(ds->RecordCount()), uint64_t(ds->FieldCount()), 0};
}

void BM_RunningStockPlainLoop(benchmark::State &state)
{
    TJSQLClientDataSet *ds = negativeRows();
    // The same rows as plain values, summed the same way.
    struct TRow {
        QString Goods;
        Currency In, Out, Stock;
    };
    // The values are copied out before the timing, so that the loop below measures the arithmetic
    // without any dataset access.
    std::vector<TRow> rows;
    rows.reserve(size_t(ds->RecordCount()));
    for (ds->First(); !ds->Eof(); ds->Next())
        rows.push_back({ds->FieldByName(QStringLiteral("idntowr"))->AsString(),
                        Currency::FromDouble(ds->FieldByName(QStringLiteral("il_przych"))->AsFloat()),
                        Currency::FromDouble(ds->FieldByName(QStringLiteral("il_rozch"))->AsFloat()), Currency()});
    TimedRun(state, "running stock plain loop", [&] {
        // Both start afresh in each iteration, so no stock carries over from the previous pass. A
        // goods with 20 in, then 5 out, then 3 in gets stocks 20, 15 and 18, and the next goods
        // begins from zero.
        QString current;
        Currency running;
        for (TRow &r : rows) {
            if (r.Goods != current) {
                current = r.Goods;
                running = Currency();
            }
            running = running + r.In - r.Out;
            r.Stock = running;
        }
        // Nothing reads the computed stocks afterwards; this keeps the compiler from treating the
        // results as unused.
        benchmark::DoNotOptimize(rows.data());
    });
}

QString turnoverSQL(TShellZObrotyTowaru::TMode mode, const QString &key)
{
    // The local shell only supplies the condition for the mode, from whichever of the two keys is
    // set below; the statement's text comes from a static method.
    TShellZObrotyTowaru shell;
    shell.Mode = mode;
    (mode == TShellZObrotyTowaru::zmGoods ? shell.GoodsGUID : shell.CounterpartyGUID) = key;
    QString sql = TShellZObrotyTowaru::StatementText(false, true, QString());
    // The markers become plain SQL before the condition is joined on. The warehouse test turns
    // into <>0, which accepts any warehouse, since generated positions hold 0 on a side that has
    // none.
    sql.replace(QStringLiteral("#UprawnienieDoCen"), QStringLiteral(" ")).replace(QStringLiteral("#MAGAZYN"),
                                                                                   QStringLiteral("<>0"));
    return AddSQLWhere(sql, shell.ModeCondition(), oaAND);
}

// The statement with every per-row subquery a constant: what the rows cost alone.
QString withoutSubqueries(QString sql)
{
    // Matches a parenthesised select with at most one further level of parentheses inside: (select
    // max(x) from t) becomes NULL, while (select f(g(x)) from t) does not match. An alias after
    // the closing parenthesis stays, so the column keeps its name and place. Only all-lower or
    // all-upper spelling of select is recognised.
    static const QRegularExpression subquery(QStringLiteral("\\(\\s*(select|SELECT)\\b[^()]*(\\([^()]*\\)[^()]*)*\\)"));
    return sql.replace(subquery, QStringLiteral("NULL"));
}

struct TTurnoverCase {
    const char *Name;
    TShellZObrotyTowaru::TMode Mode;
    QString Key;
    QString Plain;
};
// Indexed by the benchmarks' argument, 0 or 1, and the names are repeated in main. The array must
// stay below the two keys it copies, because objects in one source file are initialized in order
// of definition. The plain statements spell the keys out and have to follow any change of them.
const TTurnoverCase TurnoverCases[] = {
    {"goods", TShellZObrotyTowaru::zmGoods, HotGoods, QStringLiteral("SELECT * FROM oppo WHERE idntowr = '{THOT}'")},
    {"counterparty", TShellZObrotyTowaru::zmCounterparty, HotCounterparty,
     QStringLiteral("SELECT PO.* FROM oppo PO JOIN opng NG ON NG.idn = PO.idnoper WHERE NG.kontrGUID = '{K1}'")},
};

void BM_TurnoverPlain(benchmark::State &state)
{
    const TTurnoverCase &c = TurnoverCases[state.range(0)];
    // The joined name is a temporary that lives until the call returns, which is long enough
    // because the figures are stored under a copy.
    rawRead(state, (std::string("turnover plain ") + c.Name).c_str(), c.Plain);
}
void BM_TurnoverRaw(benchmark::State &state)
{
    const TTurnoverCase &c = TurnoverCases[state.range(0)];
    rawRead(state, (std::string("turnover raw ") + c.Name).c_str(), turnoverSQL(c.Mode, c.Key));
}
void BM_TurnoverNoSubqueries(benchmark::State &state)
{
    const TTurnoverCase &c = TurnoverCases[state.range(0)];
    // The statement is built and stripped before rawRead starts timing, so the regular expression
    // does not count.
    rawRead(state, (std::string("turnover no subqueries ") + c.Name).c_str(),
            withoutSubqueries(turnoverSQL(c.Mode, c.Key)));
}
void BM_Turnover(benchmark::State &state)
{
    const TTurnoverCase &c = TurnoverCases[state.range(0)];
    TDZestawienia module;
    TShellZObrotyTowaru *shell = module.ShellZObroty;
    shellOpen(state, (std::string("turnover ") + c.Name).c_str(), shell, [&] {
        // The key is chosen before the refresh, so that the refresh works for this case; both
        // steps are timed together.
        if (c.Mode == TShellZObrotyTowaru::zmGoods)
            shell->ShowForGoods(c.Key);
        else
            shell->ShowForCounterparty(c.Key);
        shell->Refresh(false);
    });
}

// The arguments are warehouse counts, and main prints for the same list of 1, 5 and 20. A count
// added here appears in the report only when it is added there too.
BENCHMARK(BM_StockListRaw)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(1)->Arg(5)->Arg(20);
BENCHMARK(BM_StockList)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(1)->Arg(5)->Arg(20);
BENCHMARK(BM_RunningStockPlainLoop)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RunningStock)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TurnoverPlain)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(0)->Arg(1);
BENCHMARK(BM_TurnoverNoSubqueries)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(0)->Arg(1);
BENCHMARK(BM_TurnoverRaw)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(0)->Arg(1);
BENCHMARK(BM_Turnover)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(0)->Arg(1);

void printFigures(const char *name)
{
    // Uses find so that a benchmark which did not run is left out of the report instead of gaining
    // an empty entry.
    const auto it = figures().find(name);
    if (it == figures().end())
        return;
    std::printf("%-32s %9.1f ms  %8llu rows  %4llu columns  %10.1f MB\n", name, BenchMillis()[name],
                (unsigned long long)it->second.Rows, (unsigned long long)it->second.Columns,
                double(it->second.Bytes) / 1048576.0);
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // An administrator: every column and row counts.
    auto admin = std::make_shared<TIUser60>();
    admin->SetLogin(QStringLiteral("bench"));
    admin->SetAdministrator(true);
    // Installed before the printing branch and before the benchmarks run, so whatever asks for the
    // user service meanwhile gets the administrator.
    Services::Install<IUser>(admin);
    // The statements alone, to study them by hand.
    if (qEnvironmentVariableIsSet("GOODS_MOVEMENTS_BENCH_PRINT")) {
        // Setting the variable is enough, whatever its value; the program prints both statements
        // and ends before any data is generated.
        std::printf("%s;\n%s;\n", turnoverSQL(TShellZObrotyTowaru::zmGoods, HotGoods).toUtf8().constData(),
                    stockListSQL(20).toUtf8().constData());
        return 0;
    }
    return RunOnLoadedDatabase(argc, argv, "bench_goods_movements", generate, [] {
        // Eleven positions per goods: the ten of the year and the opening one, so 1 100 000 at the
        // default size, besides those of the busy goods.
        std::printf("%d goods, %d warehouses, %d documents, %d positions (+%d of one goods)\n", cards(), Warehouses,
                    Documents, cards() * 11, HotGoodsPositions);
        std::printf("\nraw rows: MB of values read; shell rows: MB the process grew by while the dataset is open\n");
        for (const int count : {1, 5, 20}) {
            const std::string raw = "stock list raw " + std::to_string(count), shell = "stock list " + std::to_string(count);
            printFigures(raw.c_str());
            printFigures(shell.c_str());
            PrintRatio(shell.c_str(), raw.c_str());
        }
        printFigures("running stock");
        PrintRatio("running stock", "running stock plain loop");
        for (const char *c : {"goods", "counterparty"}) {
            const std::string n = c;
            for (const std::string &m : {"turnover plain " + n, "turnover no subqueries " + n, "turnover raw " + n,
                                         "turnover " + n})
                printFigures(m.c_str());
            // The three ratios separate the costs: the subqueries alone, the client dataset over
            // the raw read, and the whole statement over the plain positions.
            PrintRatio(("turnover raw " + n).c_str(), ("turnover no subqueries " + n).c_str());
            PrintRatio(("turnover " + n).c_str(), ("turnover raw " + n).c_str());
            PrintRatio(("turnover raw " + n).c_str(), ("turnover plain " + n).c_str());
            const auto &f = figures();
            // Rows of 0 would make the division below meaningless. Milliseconds times 1000 over
            // rows gives microseconds a row: 500 ms for 50 000 rows is 10. Comparing the two cases
            // shows whether the cost of a row grows with their number.
            if (f.count("turnover raw " + n) && f.at("turnover raw " + n).Rows > 0)
                std::printf("turnover %s: %.2f µs a row with the subqueries, %.2f µs without\n", c,
                            1000.0 * BenchMillis()["turnover raw " + n] / double(f.at("turnover raw " + n).Rows),
                            1000.0 * BenchMillis()["turnover no subqueries " + n] /
                                double(std::max<uint64_t>(1, f.at("turnover no subqueries " + n).Rows)));
        }
    });
}
