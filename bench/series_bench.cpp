// The series of electronic documents: 200 invoices taken into a series and
// each one's files (a PDF of 100 KB and an XML of 4 KB, made beforehand)
// stored with its series row through the wizard's road (dbobj_series_tools'
// list, series rows and checks, the files read from the folder and stored
// through the person's view in one statement per document), against the
// same bytes written raw into the files' table with the client library, one
// statement per document; and the files alone stored through the data layer
// and the view on rows made beforehand. The making of the PDFs (the presenter) is not
// part of either side.

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "trade/exports/ObjSeries.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlResult.h"
#include "services/ServiceRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Documents = 200;

TSQLConnection *conn() { return TBenchDatabase::Connection(); }
QString auth() { return TBenchDatabase::AuthName(); }

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}
QByteArray pdfBytes, xmlBytes;

void reset()
{
    conn()->ExecuteDirect(QStringLiteral("DELETE FROM %1.dbobj_series_attach").arg(auth()));
    conn()->ExecuteDirect(QStringLiteral("DELETE FROM %1.dbobj_series").arg(auth()));
    conn()->ExecuteDirect(QStringLiteral("DELETE FROM %1._dbobj_series_lista").arg(auth()));
}

void BM_SeriesRoad(benchmark::State &state)
{
    TimedRun(state, "series road", [&] {
        TObjSeries series;
        series.Kind = QStringLiteral("FV");
        series.Run(QStringLiteral("Init"));
        for (int i = 1; i <= Documents; ++i)
            series.Run(QStringLiteral("Insert.doc"), QStringLiteral("{F-%1}").arg(i), QStringLiteral("opng"));
        series.Run(QStringLiteral("Insert.into.dbobj_series"));
        std::unique_ptr<TClientDataSet> rows = series.Open(QStringLiteral("Insert.select.Status_New"));
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const QString idn = rows->FieldByName(QStringLiteral("idn"))->AsString();
            TObjSeries::StoreFiles(idn.toInt(), folder().path());
            series.Run(QStringLiteral("Insert.select.Status_New.check"), idn, QStringLiteral("opng"));
        }
        state.PauseTiming();
        reset();
        state.ResumeTiming();
    });
}

void BM_RawFiles(benchmark::State &state)
{
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    conn()->ExecuteDirect(QStringLiteral("INSERT INTO %1.dbobj_series (idn, GUIDdoc, UserGUID, Status) SELECT "
                                         "seq, CONCAT('{F-', seq, '}'), '{P-1}', 'Wygenerowany' FROM seq_1_to_%2")
                              .arg(auth())
                              .arg(Documents));
    const QByteArray table = auth().toUtf8() + ".dbobj_series_attach";
    TimedRun(state, "raw inserts", [&] {
        for (int i = 1; i <= Documents; ++i) {
            QByteArray sql = "INSERT INTO " + table + " (idnNg, FileName, Size, Content) VALUES ";
            bool first = true;
            for (const auto &[name, bytes] : {std::pair{QByteArray("FV.pdf"), &pdfBytes},
                                              std::pair{QByteArray("FV.xml"), &xmlBytes}}) {
                QByteArray escaped(bytes->size() * 2 + 1, '\0');
                escaped.resize(int(mysql_real_escape_string(m, escaped.data(), bytes->constData(),
                                                            (unsigned long)bytes->size())));
                sql += (first ? "(" : ", (") + QByteArray::number(i) + ", '" + name + "', " +
                       QByteArray::number(bytes->size()) + ", '" + escaped + "')";
                first = false;
            }
            if (mysql_real_query(m, sql.constData(), (unsigned long)sql.size()) != 0)
                state.SkipWithError(mysql_error(m));
        }
        state.PauseTiming();
        conn()->ExecuteDirect(QStringLiteral("DELETE FROM %1.dbobj_series_attach").arg(auth()));
        state.ResumeTiming();
    });
    mysql_close(m);
    reset();
}

// The files alone through the data layer and the person's view, on series
// rows made beforehand: what the road's storing costs without its calls.
void BM_ViewFiles(benchmark::State &state)
{
    conn()->ExecuteDirect(QStringLiteral("INSERT INTO %1.dbobj_series (idn, GUIDdoc, UserGUID, Status) SELECT "
                                         "seq, CONCAT('{F-', seq, '}'), '{P-1}', 'Wygenerowany' FROM seq_1_to_%2")
                              .arg(auth())
                              .arg(Documents));
    TimedRun(state, "files through the view", [&] {
        for (int i = 1; i <= Documents; ++i)
            TObjSeries::StoreFiles(i, folder().path());
        state.PauseTiming();
        conn()->ExecuteDirect(QStringLiteral("DELETE FROM %1.dbobj_series_attach").arg(auth()));
        state.ResumeTiming();
    });
    reset();
}

BENCHMARK(BM_SeriesRoad)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ViewFiles)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

void prepare()
{
    TBenchDatabase::CreateWithLoader("bench_series", {QStringLiteral("--fresh")});
    TBenchDatabase::LogOnBenchAdministrator();
    conn()->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, wysylacFVviaMail) VALUES "
                                         "('{K-1}', 'K1', 'Odbiorca', 1)"));
    conn()->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, kontrGUID, nrdokfin, datawystaw, ugrpGUID) "
                                         "SELECT CONCAT('{F-', seq, '}'), 1, '{K-1}', CONCAT('FV/', seq, '/2026'), "
                                         "CURDATE(), 'ALL' FROM seq_1_to_%1")
                              .arg(Documents));
    auto work = std::make_shared<TSqlWork>();
    work->SetConnectionIfSQL(conn());
    Services::Install<IConnectSupport>(work);
    for (int i = 0; i < 100 * 1024; ++i)
        pdfBytes.append(char((i * 7919) & 0xff));
    xmlBytes = QByteArray("<Faktura>") + QByteArray(4 * 1024 - 19, 'x') + QByteArray("</Faktura>");
    for (const auto &[name, bytes] : {std::pair{QStringLiteral("FV.pdf"), &pdfBytes},
                                      std::pair{QStringLiteral("FV.xml"), &xmlBytes}}) {
        QFile f(folder().filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(*bytes) != bytes->size())
            qFatal("cannot write the benchmark's files");
    }
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int result = RunBenchmarks(argc, argv, prepare, "Series of electronic documents, 200 documents",
                                     {{"series road", "raw inserts"}, {"files through the view", "raw inserts"}});
    Services::Install<IConnectSupport>(nullptr);
    TBenchDatabase::DropWithLoader();
    return result;
}
