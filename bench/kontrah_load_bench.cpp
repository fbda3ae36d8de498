// Loading generated counterparties with their rows, as an import or the
// demo loads them (KONTRAH_LOAD_BENCH_ROWS counterparties, default 100 000;
// two to four branches, a bank account, two contacts of which one an
// e-invoice address, and an attachment each): the statements of many rows
// into the tables with their triggers (the kept lists of the register, the
// search rows) against the same statements into copies of the tables
// without triggers (the shared write baseline: the same rows written raw in
// batches in one transaction), in alternating rounds (KONTRAH_LOAD_BENCH_ROUNDS,
// default 3); goal: within 3x. Prints the ratio and whether the goal is met,
// by the wall clock and, beside it, by the server's own CPU time (the
// private server's process, read from /proc), which other work on a shared
// machine changes far less.

#include "PartiesBench.h"

#include <QCoreApplication>
#include <QStringEncoder>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace {

int envOr(const char *name, int fallback)
{
    const int n = qEnvironmentVariableIntValue(name);
    return n > 0 ? n : fallback;
}

const int Rows = envOr("KONTRAH_LOAD_BENCH_ROWS", 100000);
const char *const Tables[] = {"kontrah", "kontrah_branze", "rachbankowe", "kontakty", "dokumenty"};
const QString Copy = QStringLiteral("_bez");

void exec(const QString &sql) { TBenchDatabase::Connection()->ExecuteDirect(sql); }

// The load's statements into the tables named with the suffix.
std::vector<QByteArray> statements(const QString &suffix)
{
    const QString n = QString::number(Rows);
    const QStringList sql = {
        QStringLiteral(
            "INSERT INTO kontrah%1 (GUID, symbol, nazwa, nip, ulica, zipcode, NazwaMiasta, wojewodztwo, odbiorca, "
            "dostawca, status, ugrpGUID) SELECT CONCAT('{K', seq, '}'), CONCAT('K', seq), CONCAT('Firma handlowa ', "
            "seq, ' Sp. z o.o.'), LPAD(seq * 7919 % 10000000000, 10, '0'), CONCAT('ul. Polna ', seq), CONCAT('8', "
            "seq % 10, '-', LPAD(seq % 1000, 3, '0')), ELT(1 + seq % 5, 'Gdańsk', 'Gdynia', 'Sopot', 'Kraków', "
            "'Łódź'), 22, seq % 3 <> 0, seq % 4 = 0, seq % 20 = 0, 'ALL' FROM seq_1_to_%2"),
        QStringLiteral("INSERT INTO kontrah_branze%1 (kontrGUID, treenode) SELECT CONCAT('{K', k.seq, '}'), "
                       "CONCAT('*|Branża ', b.seq) FROM seq_1_to_%2 k, seq_1_to_4 b WHERE b.seq <= 2 + k.seq % 3"),
        QStringLiteral("INSERT INTO rachbankowe%1 (kontrGUID, NrRachunku) SELECT CONCAT('{K', seq, '}'), LPAD(seq, "
                       "26, '1') FROM seq_1_to_%2"),
        QStringLiteral("INSERT INTO kontakty%1 (GUID, kontrGUID, typ_medium, adres, opis) SELECT CONCAT('{KT', k.seq, "
                       "'-', c.seq, '}'), CONCAT('{K', k.seq, '}'), "
                       "IF(c.seq = 1, 3, 0), IF(c.seq = 1, CONCAT('biuro', k.seq, '@firma.pl'), '58 123 45 67'), "
                       "IF(c.seq = 1, 'e-faktury', '') FROM seq_1_to_%2 k, seq_1_to_2 c"),
        QStringLiteral("INSERT INTO dokumenty%1 (Tabela, PoleKlucz, Klucz) SELECT 'kontrah', 'GUID', CONCAT('{K', "
                       "seq, '}') FROM seq_1_to_%2"),
    };
    std::vector<QByteArray> out;
    QStringEncoder encode("windows-1250");
    for (const QString &s : sql)
        out.push_back(encode.encode(s.arg(suffix, n)));
    return out;
}

void clear(MYSQL *m, const QString &suffix)
{
    QStringList tables;
    for (const char *t : Tables)
        tables << QLatin1String(t) + suffix;
    if (suffix.isEmpty())
        tables << TBenchDatabase::Name() + QStringLiteral("_auth.kontrah_listy")
               << TBenchDatabase::Name() + QStringLiteral("_auth.kontrah_szukaj");
    for (const QString &t : tables) {
        const QByteArray sql = QStringLiteral("TRUNCATE TABLE %1").arg(t).toLatin1();
        if (mysql_real_query(m, sql.constData(), (unsigned long)sql.size()) != 0)
            qFatal("%s: %s", sql.constData(), mysql_error(m));
    }
}

// The server process's number, from its pid file (0 when it cannot be read:
// a server elsewhere).
long serverPid(MYSQL *m)
{
    const char *sql = "SELECT @@pid_file";
    long pid = 0;
    if (mysql_real_query(m, sql, (unsigned long)strlen(sql)) == 0)
        if (MYSQL_RES *res = mysql_store_result(m)) {
            if (MYSQL_ROW row = mysql_fetch_row(res); row && row[0])
                std::ifstream(row[0]) >> pid;
            mysql_free_result(res);
        }
    return pid;
}

// The server process's CPU seconds so far (user and system); -1 without it.
double serverCpu(long pid)
{
    if (pid <= 0)
        return -1;
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line) || line.rfind(')') == std::string::npos)
        return -1;
    // The fields after the command's closing parenthesis: utime and stime
    // are the 12th and 13th of them.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 13 && rest >> field; ++i)
        if (i >= 12)
            ticks += std::stod(field);
    return ticks / double(sysconf(_SC_CLK_TCK));
}

double timedLoad(MYSQL *m, const QString &suffix, long pid, double &cpu)
{
    clear(m, suffix);
    const std::vector<QByteArray> load = statements(suffix);
    const double cpu0 = serverCpu(pid);
    const auto t0 = std::chrono::steady_clock::now();
    TBenchDatabase::RawBatchedWrite(m, load);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    cpu = cpu0 < 0 ? -1 : serverCpu(pid) - cpu0;
    return wall;
}

void prepare()
{
    for (const char *t : Tables)
        exec(QStringLiteral("CREATE TABLE %1%2 LIKE %1").arg(QLatin1String(t), Copy));
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return RunOnLoadedDatabase(argc, argv, "bench_kontrah_load", prepare, [] {
        MYSQL *m = TBenchDatabase::RawConnectOrFail();
        TRatioRounds r, cpu;
        const long pid = serverPid(m);
        const int rounds = envOr("KONTRAH_LOAD_BENCH_ROUNDS", 3);
        for (int i = 0; i < rounds; ++i) {
            double with, without, withCpu, withoutCpu;
            if (i % 2 == 0) {
                with = timedLoad(m, QString(), pid, withCpu);
                without = timedLoad(m, Copy, pid, withoutCpu);
            } else {
                without = timedLoad(m, Copy, pid, withoutCpu);
                with = timedLoad(m, QString(), pid, withCpu);
            }
            r.Contender.push_back(with);
            r.Baseline.push_back(without);
            r.Ratios.push_back(with / without);
            if (withCpu > 0 && withoutCpu > 0) {
                cpu.Contender.push_back(withCpu);
                cpu.Baseline.push_back(withoutCpu);
                cpu.Ratios.push_back(withCpu / withoutCpu);
            }
        }
        uint64_t kept = 0;
        TimedRawRead(m, QStringLiteral("SELECT * FROM kontrah_listy WHERE branze IS NOT NULL AND konta_bankowe IS NOT "
                                       "NULL AND ile_doc = 1 AND mail_efaktura IS NOT NULL"),
                     kept);
        std::printf("%d counterparties with their rows; kept lists complete for %llu\n", Rows,
                    (unsigned long long)kept);
        std::printf("baseline: %s, into copies of the tables without triggers\n", WriteBaseline);
        PrintRatioRounds("load with triggers / without", r, 3.0);
        // The server's CPU time beside the wall clock (no verdict of its own).
        PrintRatioRounds("  the same by the server's CPU time", cpu, 0);
        mysql_close(m);
    });
}
