// The list print of a grid over 100 000 rows (a key, a name, an amount with
// its page and running sums, a date) written to a PDF, against the
// browse-content report of the same grid in the same run. Prints pages per
// second of both, the ratio of their times for the same rows and the memory
// each adds (the peak resident size while it runs over the size before it)
// at 10 000 and 100 000 rows.

#include "BenchSupport.h"

#include "printing/grids/E_CustomWDReport.h"
#include "printing/grids/EngineDBReport.h"
#include "printing/lists/DataSetListPrint.h"

#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "grids/JDBGrid.h"
#include "report/DataSetReportData.h"
#include "report/Report.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <malloc.h>
#include <fstream>
#include <string>

namespace {

constexpr int Rows = 100000;

class ListRows : public TClientDataSet {
public:
    explicit ListRows(int rows) : m_rows(rows)
    {
        FieldDefs().Add(QStringLiteral("idn"), ftInteger);
        FieldDefs().Add(QStringLiteral("nazwa"), ftString, 60);
        FieldDefs().Add(QStringLiteral("kwota"), ftFloat);
        FieldDefs().Add(QStringLiteral("data"), ftDate);
    }

protected:
    void LoadRecords() override
    {
        BeginLoad(m_rows);
        TRecordStore &st = LoadStore();
        for (int r = 0; r < m_rows; ++r) {
            const int row = AppendLoadedRow();
            st.SetInt32(row, 0, r + 1);
            st.SetString(row, 1, QStringLiteral("Towar handlowy numer %1").arg(r + 1));
            st.SetDouble(row, 2, (r % 997) * 12.34);
            st.SetDouble(row, 3, 45000 + r % 365);
        }
        EndLoad();
    }

private:
    int m_rows;
};

struct TRun {
    double Seconds = 0;
    int Pages = 0;
    long PeakKb = 0;
};

template <class F> TRun measure(F &&body)
{
    TRun run;
    // Memory the run before freed goes back first, so that it is not reused
    // unseen by this one.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKb("VmRSS:");
    QElapsedTimer t;
    t.start();
    run.Pages = body();
    run.Seconds = double(t.nsecsElapsed()) / 1e9;
    run.PeakKb = statusKb("VmHWM:") - before;
    return run;
}

}   // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    std::printf("list print: %d rows of a grid (key, name, amount, date) to a PDF\n", Rows);
    PrintBaseline("the browse-content report of the same grid to a PDF");
    for (const int n : {Rows / 10, Rows}) {
        ListRows rows(n);
        rows.Open();
        TDataSource source;
        source.SetDataSet(&rows);
        TGridList grid;
        grid.SetDataSource(&source);
        grid.resize(900, 500);
        TRun list = measure([&] {
            TDataSetListPrint print;
            const QString pdf = folder.filePath(QStringLiteral("list.pdf"));
            if (!print.PrintList(TPrnListRec{&rows, &grid, QStringLiteral("Towary"), QString(), QString()}, pmPDF, pdf,
                                 nullptr))
                qFatal("the list was not written");
            return 0;
        });
        // Pages of the list: laid out once more outside the measure.
        {
            TDataSetListPrint print;
            TReport report;
            TDataSetReportData data(&rows);
            print.Build(report, TPrnListRec{&rows, &grid, QStringLiteral("Towary"), QString(), QString()});
            report.AddDataSet(QStringLiteral("dane"), &data);
            report.PrepareReport();
            list.Pages = report.PageCount();
        }
        const TRun browse = measure([&] {
            TEngineDBReport report;
            report.ExecSettings = [](TECustomWDReport &) { return true; };
            int pages = 0;
            report.PrintReport = [&](TReport &r) {
                pages = r.PageCount();
                return r.ExportPdf(folder.filePath(QStringLiteral("grid.pdf")));
            };
            if (!report.PrintGrid(QStringLiteral("Bench"), &grid, pmPrint, QString(), nullptr, QStringLiteral("Towary"),
                                  QString()))
                qFatal("the report was not made");
            return pages;
        });
        std::printf("%7d rows: list print %5d pages %6.2f s %7.1f pages/s %8ld KiB | browse report %5d pages %6.2f s "
                    "%7.1f pages/s %8ld KiB | time for the same rows, ratio %.2f\n",
                    n, list.Pages, list.Seconds, list.Pages / list.Seconds, list.PeakKb, browse.Pages, browse.Seconds,
                    browse.Pages / browse.Seconds, browse.PeakKb, list.Seconds / browse.Seconds);
    }
    PrintLoad();
    (void)argc;
    (void)argv;
    return 0;
}
