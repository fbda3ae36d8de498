// The memory a held register takes against the bytes of its values: the
// counterparty register over generated counterparties (100 000, or
// DATASET_MEMORY_BENCH_ROWS; two to four branches, an account, two contacts,
// an attachment and five category values each on average, the rest of the
// card's columns as the program leaves them), opened through its shell as
// the window opens it. Measured:
//  - the memory the open register holds: what the process has resident more
//    than before the open (the client library's and the reading's freed
//    memory given back first), once, before anything else ran in the
//    process, and the dataset's own count of what it reserved beside it;
//  - the bytes of the values: the same statement read as the one raw
//    baseline of reading (RawBytesRead.h), the bytes the server sent for
//    the values, nothing else.
// Prints both and whether the held register stays within twice its values.

#include "PartiesBench.h"
#include "RawBytesRead.h"

#include "parties/kontrah/ShlKontrah.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "services/ShellServices.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringEncoder>
#include <malloc.h>
#include <unistd.h>

namespace {

int rows()
{
    const int n = qEnvironmentVariableIntValue("DATASET_MEMORY_BENCH_ROWS");
    return n > 0 ? n : 100000;
}

class MemoryBenchUser : public IUser {
public:
    QString GetLogin() const override { return QStringLiteral("admin"); }
    int GetLevel(const QString &) const override { return 5; }
    bool IsAdministrator() const override { return true; }
};

void exec(const QString &sql) { TBenchDatabase::Connection()->ExecuteDirect(sql); }

void generate()
{
    const int n = rows();
    exec(QStringLiteral("INSERT INTO klasycen (idn, nazwa) VALUES (1, 'Detal'), (2, 'Hurt')"));
    // The rows go in through the bulk load, which makes the register's kept
    // lists and the search rows once for every counterparty.
    exec(QStringLiteral("CALL kontrah_bulk_prepare()"));
    exec(QStringLiteral(
             "INSERT INTO kontrah_bulk (GUID, symbol, nazwa, nip, ulica, zipcode, NazwaMiasta, wojewodztwo, odbiorca, "
             "dostawca, akwizytor, grupakontrahentow, status, sposplat, klasacenowa, PlatnikGUID, ugrpGUID, katcol0) "
             "SELECT CONCAT('{K', seq, '}'), CONCAT('K', seq), CONCAT('Firma handlowa ', seq, ' Sp. z o.o.'), "
             "LPAD(seq * 7919 % 10000000000, 10, '0'), CONCAT('ul. Polna ', seq), CONCAT('8', seq % 10, '-', "
             "LPAD(seq % 1000, 3, '0')), ELT(1 + seq % 5, 'Gdańsk', 'Gdynia', 'Sopot', 'Kraków', 'Łódź'), 22, "
             "seq % 3 <> 0, seq % 4 = 0, seq % 50 = 0, seq % 500 = 0, seq % 20 = 0, 1 + seq % 2, 1 + seq % 2, "
             "CONCAT('{K', seq, '}'), IF(seq % 10 = 0, '{G-BOARD}', 'ALL'), seq % 5 FROM seq_1_to_%1")
             .arg(n));
    exec(QStringLiteral("INSERT INTO kontrah_branze_bulk (kontrGUID, treenode) SELECT CONCAT('{K', k.seq, '}'), "
                        "CONCAT('*|Branża ', b.seq) FROM seq_1_to_%1 k, seq_1_to_4 b WHERE b.seq <= 2 + k.seq % 3")
             .arg(n));
    exec(QStringLiteral("INSERT INTO rachbankowe_bulk (kontrGUID, NrRachunku) SELECT CONCAT('{K', seq, '}'), "
                        "LPAD(seq, 26, '1') FROM seq_1_to_%1")
             .arg(n));
    exec(QStringLiteral("INSERT INTO kontakty_bulk (kontrGUID, typ_medium, adres, opis) SELECT CONCAT('{K', k.seq, '}'), "
                        "IF(c.seq = 1, 3, 0), IF(c.seq = 1, CONCAT('biuro', k.seq, '@firma.pl'), '58 123 45 67'), "
                        "IF(c.seq = 1, 'e-faktury', '') FROM seq_1_to_%1 k, seq_1_to_2 c")
             .arg(n));
    exec(QStringLiteral("INSERT INTO dokumenty_bulk (Tabela, PoleKlucz, Klucz) SELECT 'kontrah', 'GUID', CONCAT('{K', seq, "
                        "'}') FROM seq_1_to_%1")
             .arg(n));
    exec(QStringLiteral("INSERT INTO katcols (typ, colnr, klucz, valuex) SELECT 0, c.seq, k.seq, CONCAT('Wartość ', "
                        "k.seq) FROM seq_1_to_5 c, seq_0_to_4 k"));
    exec(QStringLiteral("CALL kontrah_bulk_load()"));
    exec(QStringLiteral("ANALYZE TABLE kontrah, kontrah_branze, rachbankowe, kontakty, dokumenty"));
}

// Bytes resident in the process now, after the allocator gave back what it
// could.
double residentBytes()
{
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = statm.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * double(sysconf(_SC_PAGESIZE)) : 0;
}

struct THeld {
    double Resident = 0;   // bytes
    double Reserved = 0;   // the dataset's own count
    double Values = 0;     // the values' bytes as the server sent them
    int Rows = 0;
    size_t RawRows = 0;
    int Columns = 0, TextColumns = 0;
} g_held;

void BM_HeldRegister(benchmark::State &state)
{
    for (auto _ : state) {
        const double before = residentBytes();
        auto cds = std::make_unique<TJSQLClientDataSet>();
        cds->SetSQLConnection(TBenchDatabase::Connection());
        TShlKontrah shell;
        shell.Setup(cds.get(), cds->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("K"),
                    QStringLiteral("GUID"));
        shell.RefreshCycle(false);
        g_held.Resident = residentBytes() - before;
        g_held.Reserved = double(cds->MemoryUsage());
        g_held.Rows = cds->RecordCount();
        for (TField *f : cds->Fields()) {
            if (f->FieldKind() != fkData)
                continue;
            ++g_held.Columns;
            if (IsStringFieldType(f->DataType()) || f->DataType() == ftMemo || f->DataType() == ftWideMemo)
                ++g_held.TextColumns;
        }
        // The statement the register ran, read bytes-only.
        const QString sql = cds->CommandText();
        MYSQL *m = TBenchDatabase::RawConnectOrFail();
        TRawBytesResult raw;
        if (!RawBytesRead(m, QStringEncoder("windows-1250").encode(sql), raw))
            state.SkipWithError("raw read failed");
        mysql_close(m);
        g_held.Values = double(raw.ValueBytes());
        g_held.RawRows = raw.rows;
        if (g_held.Rows != rows() || raw.rows != size_t(rows()))
            state.SkipWithError("not every row read");
    }
}

BENCHMARK(BM_HeldRegister)->Unit(benchmark::kMillisecond)->Iterations(1);

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Services::Install<IUser>(std::make_shared<MemoryBenchUser>());
    return RunOnLoadedDatabase(argc, argv, "bench_dsmem", generate, [] {
        std::printf("baseline: the register's statement read bytes-only (RawBytesRead.h): the bytes of its values\n");
        const double mb = 1048576.0;
        std::printf("counterparty register: %d rows, %d columns (%d texts)\n", g_held.Rows, g_held.Columns,
                    g_held.TextColumns);
        std::printf("%-34s %9.1f MB  (the dataset counts %9.1f MB reserved)\n", "held register, resident",
                    g_held.Resident / mb, g_held.Reserved / mb);
        const double ratio = g_held.Values > 0 ? g_held.Resident / g_held.Values : 0;
        std::printf("%-34s %9.1f MB  ratio %5.2f   goal <= 2.00: %s\n", "value bytes", g_held.Values / mb, ratio,
                    ratio > 0 && ratio <= 2.0 ? "met" : "NOT met");
        std::printf("%-34s %9.1f bytes per row held, %7.1f per row of values\n", "per row",
                    g_held.Resident / std::max(1, g_held.Rows), g_held.Values / std::max<double>(1, double(g_held.RawRows)));
    });
}
