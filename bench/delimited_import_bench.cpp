// The delimited file import into the server's temporary table: 20 000 rows
// of five text columns loaded the import's way (the server's table routine,
// every value escaped by the connection, one INSERT for the file) against
// one raw INSERT of the same statement, escaped beforehand, on a table made
// by hand, and against the same rows escaped and sent in statements of 500
// rows. Goal: within 1.5 times the raw INSERT, and no slower than the batches.

#include "sql/CsvTempTable.h"
#include "sql/DelimitedTempTable.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {
constexpr int Rows = 20000;

TSQLConnection *connection() { return TBenchDatabase::Connection(); }
double seconds(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }
}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TBenchDatabase::CreateWithLoader("bench_import", {});
    TBenchDatabase::LogOnBenchAdministrator();
    auto work = std::make_shared<TSqlWork>();
    work->SetConnectionIfSQL(connection());
    Services::Install<IConnectSupport>(work);

    TCsvTable table;
    table.Columns = {QStringLiteral("Symbol"), QStringLiteral("Nazwa"), QStringLiteral("cena"), QStringLiteral("uwagi"),
                     QStringLiteral("kod")};
    for (int r = 0; r < Rows; ++r)
        table.Rows << QStringList{QStringLiteral("TOW-%1").arg(r), QStringLiteral("Towar O'Neill %1 żółty").arg(r),
                                  QStringLiteral("%1,%2").arg(r % 997).arg(r % 100), QString(),
                                  QStringLiteral("590%1").arg(r, 10, 10, QLatin1Char('0'))};
    QStringList values;
    for (const QStringList &row : table.Rows) {
        QStringList q;
        for (const QString &v : row)
            q << connection()->QuotedString(v);
        values << u'(' + q.join(u',') + u')';
    }
    const QString head = QStringLiteral("INSERT INTO t_bench (`Symbol`,`Nazwa`,`cena`,`uwagi`,`kod`) VALUES ");
    const auto makeTable = [] {
        connection()->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS t_bench"));
        connection()->ExecuteDirect(QStringLiteral(
            "CREATE TEMPORARY TABLE t_bench (`Symbol` TEXT NOT NULL DEFAULT '', `Nazwa` TEXT NOT NULL DEFAULT '', "
            "`cena` TEXT NOT NULL DEFAULT '', `uwagi` TEXT NOT NULL DEFAULT '', `kod` TEXT NOT NULL DEFAULT '') "
            "ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci"));
    };
    const TRatioRounds single = RatioRounds(
        7,
        [&] {
            QElapsedTimer t;
            t.start();
            LoadDelimitedIntoTempTable(table, true, QStringLiteral("t_bench"));
            return seconds(t);
        },
        [&] {
            QElapsedTimer t;
            t.start();
            makeTable();
            connection()->ExecuteDirect(head + values.join(u','));
            return seconds(t);
        });
    const TRatioRounds batches = RatioRounds(
        7,
        [&] {
            QElapsedTimer t;
            t.start();
            LoadDelimitedIntoTempTable(table, true, QStringLiteral("t_bench"));
            return seconds(t);
        },
        [&] {
            QElapsedTimer t;
            t.start();
            makeTable();
            // Escaped here too: the pair differs in the number of statements only.
            QStringList escaped;
            for (const QStringList &row : table.Rows) {
                QStringList q;
                for (const QString &v : row)
                    q << ConnectionQuotedText(v);
                escaped << u'(' + q.join(u',') + u')';
            }
            for (qsizetype i = 0; i < escaped.size(); i += 500)
                connection()->ExecuteDirect(head + escaped.mid(i, 500).join(u','));
            return seconds(t);
        });
    std::printf("%d rows of %lld columns\n", Rows, qlonglong(table.Columns.size()));
    PrintRatioRounds("import / raw single INSERT", single, 1.5);
    PrintRatioRounds("import / INSERTs of 500 rows", batches, 1.0);
    TBenchDatabase::DropWithLoader();
    return 0;
}
