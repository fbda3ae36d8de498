// Contact media: the contacts frame of a counterparty with 300 contact rows
// among 100 000 contacts of other counterparties (the frame bound to the
// counterparty as its tab shows it: PIM_E_Tool 'FR_VIEW' read into its
// dataset with the display number of every telephone, the tab's filter and
// columns, the grid painted) against the raw SELECT of the same rows
// through the client library; and the counterparty information
// dialog following a grid moved fast over 1 000 rows: the rows it reads
// (one, 500 ms after the last move) and the cost of the moves with the
// dialog attached against the same moves without it.

#include "PartiesBench.h"

#include "parties/commaddr/ShellsPim.h"
#include "parties/registers/windows/EInfoKontrahDlg.h"
#include "parties/commaddr/windows/FRPimAdr.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/SqlConnection.h"

#include <QApplication>
#include <QTest>

#include <chrono>

namespace {

const QString Firm = QStringLiteral("{K-BENCH}");
constexpr int ContactRows = 300;
constexpr int GridRows = 1000;
TRatioRounds g_frame, g_moves;
int g_loads = 0;

TSQLConnection *connection() { return TBenchDatabase::Connection(); }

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
    // The other counterparties' contacts the owner's are found among.
    c->ExecuteDirect(
        QStringLiteral("INSERT INTO kontakty (GUID, kontrGUID, typ_medium, adres) SELECT CONCAT('{X-', seq, '}'), "
                       "CONCAT('{K-', seq % %1 + 1, '}'), seq % 5, CONCAT('+4858', 1000000 + seq) FROM seq_1_to_100000")
            .arg(GridRows));
    c->ExecuteDirect(QStringLiteral("ANALYZE TABLE kontakty, kontrah, osoby"));
}

double frameRun(TFRPimAdr &frame)
{
    const auto t0 = std::chrono::steady_clock::now();
    frame.Bind(PimOwnerKontrah, Firm, QString());
    frame.repaint();
    if (frame.DataSet->RecordCount() == 0)
        qFatal("frame: no rows");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double rawFrameRun(MYSQL *m)
{
    const auto t0 = std::chrono::steady_clock::now();
    if (RawRowCount(m, QStringLiteral("SELECT * FROM kontakty WHERE kontrGUID = '%1'").arg(Firm)) != ContactRows)
        qFatal("raw: not every row");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_ContactsFrame(benchmark::State &state)
{
    TFRPimAdr frame;
    frame.resize(800, 600);
    frame.show();
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    for (auto _ : state)
        g_frame = RatioRounds(
            15, [&] { return frameRun(frame); }, [&] { return rawFrameRun(m); });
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
    return RunOnLoadedDatabase(argc, argv, "bench_pim", generate, [] {
        PrintRatioRounds("contacts frame (300 rows) / raw SELECT", g_frame, 0);
        PrintRatioRounds("1000 moves, dialog following / none", g_moves, 0);
        std::printf("rows the following dialog read after %d moves (5 rounds): %d\n", GridRows, g_loads);
    });
}
