// The counterparty register's changes over a generated register of 100 000
// counterparties (KONTRAH_REGISTER_BENCH_ROWS), in rounds that time each
// contender and its baseline back to back:
//  - a bulk change of a category column over every counterparty of the
//    register's view (the keys into the session table and one call of
//    zelto_kontrah_tools: one UPDATE and the activity-log rows) against the
//    same two statements sent raw over keys already on the server;
//  - the merge of two counterparties with 10 000 documents each (every
//    listed column moved in one transaction) against the raw UPDATE of the
//    source's documents and its delete mark.
// The register's role switch at 100 000 rows is measured by kontrah_bench.

#include "PartiesBench.h"

#include "parties/kontrah/KontrahRegister.h"
#include "parties/kontrah/ShlKontrah.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "services/ShellServices.h"

#include <QCoreApplication>

#include <chrono>

namespace {

int rows()
{
    const int n = qEnvironmentVariableIntValue("KONTRAH_REGISTER_BENCH_ROWS");
    return n > 0 ? n : 100000;
}
constexpr int Documents = 10000;
const QString Person = QStringLiteral("{P-BENCH}");

class BenchUser : public IUser {
public:
    QString GetLogin() const override { return QStringLiteral("bench"); }
    int GetLevel(const QString &) const override { return 5; }
    bool IsAdministrator() const override { return true; }
};

TSQLConnection *connection() { return TBenchDatabase::Connection(); }
void exec(const QString &sql) { connection()->ExecuteDirect(sql); }

double seconds(const std::function<void()> &work)
{
    const auto t0 = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void generate()
{
    exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, nip, odbiorca) SELECT CONCAT('{K', seq, '}'), "
                        "CONCAT('K', LPAD(seq, 7, '0')), CONCAT('Kontrahent numer ', seq), LPAD(seq, 10, '0'), 1 "
                        "FROM seq_1_to_%1")
             .arg(rows()));
    const QString auth = QStringLiteral("`%1_auth`").arg(TBenchDatabase::Name());
    exec(QStringLiteral("INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('%2', '%2')").arg(auth, Person));
    exec(QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('%2', 'kontrah|poziom', 5)")
             .arg(auth, Person));
    exec(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, "
                        "login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), 'LOGGED', "
                        "'%2', 'bench', NOW())")
             .arg(auth, Person));
    exec(QStringLiteral("ANALYZE TABLE kontrah"));
}

// A pair with one NIP and 10 000 documents each; the source's GUID.
QString makePair(int round)
{
    const QString s = QStringLiteral("{S%1}").arg(round), t = QStringLiteral("{T%1}").arg(round);
    exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, nip) VALUES ('%1', 'S%3', 'Źródło', '9%3'), "
                        "('%2', 'T%3', 'Cel', '9%3')")
             .arg(s, t)
             .arg(round));
    for (const QString &k : {s, t})
        exec(QStringLiteral("INSERT INTO opng (GUID, kontrGUID, platnikGUID) SELECT CONCAT('%1-', seq), '%1', '%1' "
                            "FROM seq_1_to_%2")
                 .arg(k)
                 .arg(Documents));
    return s;
}

void report()
{
    Services::Install<IUser>(std::make_shared<BenchUser>());
    // The register's shell over its dataset, as the counterparty place makes it.
    TJSQLClientDataSet cds;
    cds.SetSQLConnection(connection());
    TShlKontrah shell;
    shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("K"),
                QStringLiteral("GUID"));
    shell.RefreshCycle(false);
    std::printf("register rows: %d\n", shell.GetDataSet() ? shell.GetDataSet()->RecordCount() : 0);
    int value = 0;
    const TRatioRounds bulk = RatioRounds(
        3,
        [&] {
            return seconds([&] {
                KontrahBulkSetField(&shell, QStringLiteral("katcol0"), QString::number(++value % 9 + 1), false);
            });
        },
        [&] {
            exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS tmp_kb"));
            exec(QStringLiteral("CREATE TEMPORARY TABLE tmp_kb (GUID VARCHAR(38) PRIMARY KEY) SELECT GUID FROM kontrah"));
            return seconds([&] {
                exec(QStringLiteral("UPDATE kontrah K JOIN tmp_kb T ON T.GUID = K.GUID SET K.katcol0 = %1")
                         .arg(++value % 9 + 1));
                exec(QStringLiteral("INSERT INTO `log` (miejsce, czynnosc, info, GUIDlink, table_link) SELECT 1000, 3, "
                                    "'Ustawienie hurtowe: przypisz katcol w widoku', K.GUID, 'kontrah' FROM kontrah K "
                                    "JOIN tmp_kb T ON T.GUID = K.GUID"));
            });
        });
    PrintRatioRounds("bulk change, whole view", bulk, 0);

    int round = 0;
    const TRatioRounds merge = RatioRounds(
        3,
        [&] {
            const QString s = makePair(++round);
            return seconds([&] {
                QString verdict;
                KontrahMerge(s, QStringLiteral("{T%1}").arg(round), verdict);
            });
        },
        [&] {
            const QString s = makePair(++round);
            const QString t = QStringLiteral("{T%1}").arg(round);
            return seconds([&] {
                exec(QStringLiteral("UPDATE opng SET kontrGUID = '%1' WHERE kontrGUID = '%2'").arg(t, s));
                exec(QStringLiteral("UPDATE opng SET platnikGUID = '%1' WHERE platnikGUID = '%2'").arg(t, s));
                exec(QStringLiteral("UPDATE kontrah SET deleted = 1 WHERE GUID = '%1'").arg(s));
            });
        });
    PrintRatioRounds("merge, 10 000 documents each", merge, 0);
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return RunOnLoadedDatabase(argc, argv, "kontrah_register_bench", generate, report);
}
