// Contact media: the contacts frame of a counterparty with 300 contact rows
// (its statement PIM_E_Tool 'FR_VIEW' read into the frame's dataset, with
// the display number of every telephone) against the raw SELECT of the
// same rows through the client library; and the counterparty information
// dialog following a grid moved fast over 1 000 rows: the rows it reads
// (one, 500 ms after the last move) and the cost of the moves with the
// dialog attached against the same moves without it.

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "commaddr/ShellsPim.h"
#include "windows/EInfoKontrahDlg.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/SqlConnection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStringEncoder>
#include <QTest>
#include <mysql.h>

#include <chrono>

namespace {

const QString Firm = QStringLiteral("{K-BENCH}");
constexpr int ContactRows = 300;
constexpr int GridRows = 1000;
TRatioRounds g_frame, g_moves;
int g_loads = 0;

TSQLConnection *connection() { return TBenchDatabase::Connection(); }

uint64_t rawRun(MYSQL *m, const QString &sql)
{
    const QByteArray text = QStringEncoder("windows-1250").encode(sql);
    if (mysql_real_query(m, text.constData(), (unsigned long)text.size()) != 0)
        qFatal("%s: %s", text.constData(), mysql_error(m));
    uint64_t rows = 0;
    if (MYSQL_RES *res = mysql_store_result(m)) {
        while (mysql_fetch_row(res))
            ++rows;
        mysql_free_result(res);
    }
    while (mysql_next_result(m) == 0)
        if (MYSQL_RES *res = mysql_store_result(m))
            mysql_free_result(res);
    return rows;
}

void generate()
{
    TSQLConnection *c = connection();
    c->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('%1', 'BENCH', 'Firma testowa')").arg(Firm));
    c->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) SELECT CONCAT('{K-', seq, '}'), "
                                    "CONCAT('S', LPAD(seq, 5, '0')), CONCAT('Firma ', seq) FROM seq_1_to_%1")
                         .arg(GridRows));
    c->ExecuteDirect(QStringLiteral("INSERT INTO osoby (GUID, Nazwisko, imiona, kontrGUID) SELECT CONCAT('{O-', seq, '}'), "
                                    "CONCAT('Nazwisko', seq), 'Jan', '%1' FROM seq_1_to_20")
                         .arg(Firm));
    // Telephones, faxes and mobiles in the stored form, e-mail and web
    // addresses, a fifth of them a person's.
    c->ExecuteDirect(QStringLiteral(
        "INSERT INTO kontakty (GUID, kontrGUID, osobaGUID, typ_medium, adres, opis, priorytet) SELECT "
        "CONCAT('{C-', seq, '}'), '%1', IF(seq % 5 = 0, CONCAT('{O-', seq % 20 + 1, '}'), ''), seq % 5, "
        "CASE seq % 5 WHEN 0 THEN CONCAT('+4858', 1000000 + seq) WHEN 1 THEN CONCAT('+4822', 1000000 + seq, 'w', seq) "
        "WHEN 2 THEN CONCAT('+48601', 100000 + seq) WHEN 3 THEN CONCAT('osoba', seq, '@firma.pl') "
        "ELSE CONCAT('www.firma', seq, '.pl') END, CONCAT('Opis ', seq), seq % 8 FROM seq_1_to_%2")
                         .arg(Firm)
                         .arg(ContactRows));
}

double frameRun(TShellPim_fr_view &shell)
{
    const auto t0 = std::chrono::steady_clock::now();
    shell.Close();
    shell.Refresh(false);
    if (shell.GetDataSet()->RecordCount() != ContactRows)
        qFatal("frame: not every row");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double rawFrameRun(MYSQL *m)
{
    const auto t0 = std::chrono::steady_clock::now();
    if (rawRun(m, QStringLiteral("SELECT * FROM kontakty WHERE kontrGUID = '%1'").arg(Firm)) != ContactRows)
        qFatal("raw: not every row");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_ContactsFrame(benchmark::State &state)
{
    TJSQLClientDataSet cds;
    cds.SetSQLConnection(connection());
    TShellPim_fr_view shell;
    shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("k"), QStringLiteral("GUID"));
    shell.OwnerKind = PimOwnerKontrah;
    shell.OwnerGUID = Firm;
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    for (auto _ : state)
        g_frame = RatioRounds(15, [&] { return frameRun(shell); }, [&] { return rawFrameRun(m); });
    mysql_close(m);
}

// Moves over the grid's rows one by one, letting pending events run after each.
double moves(TDataSet &grid)
{
    const auto t0 = std::chrono::steady_clock::now();
    grid.First();
    while (!grid.Eof()) {
        grid.Next();
        QCoreApplication::processEvents();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_FollowingDialog(benchmark::State &state)
{
    TJSQLClientDataSet grid;
    grid.SetSQLConnection(connection());
    grid.SetCommandText(QStringLiteral("SELECT GUID, symbol FROM kontrah ORDER BY symbol"));
    grid.Open();
    TJSQLClientDataSet plain;
    plain.SetSQLConnection(connection());
    plain.SetCommandText(grid.CommandText());
    plain.Open();
    std::unique_ptr<TEInfoKontrahDlg> dialog(ShowKontrahInfoFollowing(QStringLiteral("GUID"), &grid));
    for (auto _ : state) {
        const int before = dialog->LoadCount();
        g_moves = RatioRounds(5, [&] { return moves(grid); }, [&] { return moves(plain); });
        QTest::qWait(TEInfoKontrahDlg::FollowDelayMs + 200);
        g_loads = dialog->LoadCount() - before;
    }
}

BENCHMARK(BM_ContactsFrame)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FollowingDialog)->Unit(benchmark::kMillisecond)->Iterations(1);

}   // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TBenchDatabase::CreateWithLoader("bench_pim", {QStringLiteral("--fresh")});
    generate();
    auto work = std::make_shared<TSqlWork>();
    work->SetConnectionIfSQL(connection());
    SetConnectSupport(work);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n");
    PrintLoad();
    PrintRatioRounds("contacts frame (300 rows) / raw SELECT", g_frame, 0);
    PrintRatioRounds("1000 moves, dialog following / none", g_moves, 0);
    std::printf("rows the following dialog read after %d moves (5 rounds): %d\n", GridRows, g_loads);
    SetConnectSupport(nullptr);
    TBenchDatabase::DropWithLoader();
    benchmark::Shutdown();
    return 0;
}
