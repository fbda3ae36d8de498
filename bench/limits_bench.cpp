// The counterparty limits of a busy payer: 10 000 open receivables of one
// payer among 110 000 documents of 5 000 payers. The limits' gate (what a
// document's counterparty change runs) and its aggregate of open amounts
// alone, each with the payer's index and with the index ignored; beside the
// times, the rows the server read for one check each way.

#include "PartiesBench.h"

#include "trade/documents/KontrahLimits.h"

#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "services/ScriptedScreenApplication.h"
#include "services/ShellServices.h"
#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"

#include <QCoreApplication>

namespace {

// Level 0 for whatever is asked and no administrator, so the gate is measured for a user without
// raised rights.
class BenchUser : public IUser {
public:
    QString GetLogin() const override { return QStringLiteral("sprzedawca"); }
    int GetLevel(const QString &) const override { return 0; }
    bool IsAdministrator() const override { return false; }
};

const QString Payer = QStringLiteral("{BUSY}");
// %1 takes either nothing or the Ignored hint, so the two variants differ in nothing else. CWN
// picks the sign of CKwota before CRozliczone is taken off, and the last condition leaves out
// documents with nothing open. The payer is a literal here and has to match Payer and the rows of
// generate().
const QString Aggregate = QStringLiteral(
    "SELECT SUM(IF(O.CWN, O.CKwota, -O.CKwota) - O.CRozliczone) FROM opng O %1 LEFT JOIN platnosc P ON "
    "O.sposobplatn = P.idn WHERE O.platnikGUID = '{BUSY}' AND O.rozrachunek = 1 AND O.deleted = 0 "
    "AND IF(O.CWN, O.CKwota, -O.CKwota) - O.CRozliczone <> 0");
const QString Ignored = QStringLiteral("IGNORE INDEX (ix_opng_platnik_rozrach)");

TSQLConnection *connection() { return TBenchDatabase::Connection(); }
void exec(const QString &sql) { connection()->ExecuteDirect(sql); }

// These counters belong to the session and keep growing, so only the difference between two calls
// on the same connection means anything.
qint64 rowsRead()
{
    auto r = connection()->ExecuteQuery(QStringLiteral(
        "SELECT SUM(VARIABLE_VALUE) FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME IN "
        "('HANDLER_READ_NEXT', 'HANDLER_READ_PREV', 'HANDLER_READ_RND_NEXT', 'HANDLER_READ_KEY', 'HANDLER_READ_FIRST')"));
    return r && r->RowCount() ? VarToStr(r->Value(0, 0)).toLongLong() : 0;
}

std::map<std::string, qint64> g_reads;

// The payer owes 10 000 x 10 = 100 000 against a kredyt of 1 000 000 000, and its oldest
// dataplatnosci lies 59 days back against a limitopoznienia of 100. {B11} is one of its own
// documents, as 11 % 11 = 0. A refusal ends the program, so no time of a refused check is
// reported.
void gate()
{
    if (!CheckKontrahLimitsGate(Payer, QStringLiteral("{B11}"), Currency::FromDouble(1), 1, true))
        qFatal("the busy payer's limits refused a sale");
}

void generate()
{
    // The documents below use payment form 2; where the row already exists, setting nazwa to
    // itself leaves it unchanged.
    exec(QStringLiteral("INSERT INTO platnosc (idn, nazwa, dni, rodzaj) VALUES (2, 'przelew', 14, 1) "
                        "ON DUPLICATE KEY UPDATE nazwa = nazwa"));
    exec(QStringLiteral("INSERT INTO kontrah (GUID, Nazwa, Symbol, kredyt, limitopoznienia) VALUES "
                        "('{BUSY}', 'Duży odbiorca', 'DO', 1000000000, 100)"));
    // Every eleventh seq goes to the busy payer, 110 000 / 11 = 10 000 documents; the others
    // spread over {P0} to {P4999}, 20 each. So seq 22 becomes {B22} of {BUSY}, dated 22 days back,
    // and seq 5001 goes to {P1}.
    exec(QStringLiteral(
        "INSERT INTO opng (GUID, rodzaj, platnikGUID, kontrGUID, CKwota, CWN, rozrachunek, sposobplatn, dataplatnosci) "
        "SELECT CONCAT('{B', seq, '}'), 1, IF(seq % 11 = 0, '{BUSY}', CONCAT('{P', seq % 5000, '}')), '', 10, 1, 1, 2, "
        "CURRENT_DATE - INTERVAL (seq % 60) DAY FROM seq_1_to_110000"));
    exec(QStringLiteral("ANALYZE TABLE opng"));
}

// Switches the index for the table and not for one statement, as the gate's SQL is not built here
// and cannot be given the hint. The setting outlasts the call.
void withIndex(bool on)
{
    exec(QStringLiteral("ALTER TABLE opng ALTER INDEX ix_opng_platnik_rozrach %1").arg(on ? QStringLiteral("NOT IGNORED") : QStringLiteral("IGNORED")));
}

// The body first runs once, untimed, between two counter readings, so the reads are those of a
// single check whatever the iteration count.
template <typename F> void measured(benchmark::State &state, const char *name, F &&body)
{
    const qint64 before = rowsRead();
    body();
    g_reads[name] = rowsRead() - before;
    TimedRun(state, name, body);
}

void BM_Gate(benchmark::State &state) { measured(state, "gate with the index", gate); }
void BM_GateScan(benchmark::State &state)
{
    withIndex(false);
    measured(state, "gate without the index", gate);
    // The aggregate benchmarks are registered after this one and use the same table; with the
    // index left ignored, "aggregate with the index" would run without it.
    withIndex(true);
}
void BM_Aggregate(benchmark::State &state)
{
    measured(state, "aggregate with the index", [] { connection()->ExecuteQuery(Aggregate.arg(QString())); });
}
void BM_AggregateScan(benchmark::State &state)
{
    measured(state, "aggregate without the index", [] { connection()->ExecuteQuery(Aggregate.arg(Ignored)); });
}

}   // namespace

BENCHMARK(BM_Gate)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GateScan)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Aggregate)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AggregateScan)->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Services::Install<TScreenApplication>(std::make_shared<TScriptedScreenApplication>());
    Services::Install<IUser>(std::make_shared<BenchUser>());
    Services::Install<IRegKelt>(std::make_shared<TDRegKelt>());
    const int answer = RunOnLoadedDatabase(argc, argv, "bench_limits", generate, [] {
        std::printf("limits of a payer with 10 000 open receivables among 110 000:\n");
        // These strings repeat the names given to measured(), so a renamed run has to be renamed
        // here too.
        PrintRatio("gate without the index", "gate with the index");
        PrintRatio("gate with the index", "aggregate with the index");
        PrintRatio("aggregate without the index", "aggregate with the index");
        for (const auto &[name, reads] : g_reads)
            std::printf("rows read, %s: %lld\n", name.c_str(), static_cast<long long>(reads));
    });
    Services::Install<IRegKelt>(nullptr);
    Services::Install<IUser>(nullptr);
    return answer;
}
