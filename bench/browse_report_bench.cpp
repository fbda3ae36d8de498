// The browse-content report of a grid over 100 000 rows (a key, a name, an
// amount with a display format, a date), prepared in two passes (for "Strona
// n z m") and written to a PDF, against the report engine alone writing the
// same rows through a template of the same columns, in the same run. Prints
// pages per second of both, the ratio of their times for the same rows and
// the memory each adds (the peak resident size while it runs over the size
// before it) at 10 000 and 100 000 rows.

#include "BenchSupport.h"

#include "printing/grids/E_CustomWDReport.h"
#include "printing/grids/EngineDBReport.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "report/DataSetReportData.h"
#include "report/Report.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int Rows = 100000;

class BrowseRows : public TClientDataSet {
public:
    explicit BrowseRows(int rows) : m_rows(rows)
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

std::unique_ptr<BrowseRows> openRows(int rows)
{
    auto ds = std::make_unique<BrowseRows>(rows);
    ds->Open();
    static_cast<TFloatField *>(ds->FieldByName(QStringLiteral("kwota")))->SetDisplayFormat(QStringLiteral("0.00"));
    return ds;
}

struct TRun {
    double Seconds = 0;
    int Pages = 0;
    long PeakKb = 0;
};

// The grid's report as a user makes it, its settings confirmed as they stand.
TRun browseReport(TDataSet &rows, const QString &file)
{
    TEngineDBReport report;
    report.ExecSettings = [](TECustomWDReport &) { return true; };
    TRun run;
    report.PrintReport = [&run, &file](TReport &r) {
        run.Pages = r.PageCount();
        return r.ExportPdf(file);
    };
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKb("VmRSS:");
    QElapsedTimer t;
    t.start();
    if (!report.PrintDataSet(QStringLiteral("Bench"), &rows, pmPrint, QString(), nullptr, QStringLiteral("Towary"),
                             QString()))
        qFatal("the report was not made");
    run.Seconds = double(t.nsecsElapsed()) / 1e9;
    run.PeakKb = statusKb("VmHWM:") - before;
    return run;
}

// The engine alone over a template of the same four columns.
TRun engineAlone(TDataSet &rows, const QString &file)
{
    TRun run;
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKb("VmRSS:");
    QElapsedTimer t;
    t.start();
    TReport report;
    report.Template = TReportTemplate::LoadFromXml(R"(<report name="Towary" paper="A4" orientation="landscape" margins="12 10 12 10" doublepass="1">
  <band kind="pageheader" name="PH" height="6">
    <text name="H1" left="0" top="0" width="20" height="5" bold="1">idn</text>
    <text name="H2" left="20" top="0" width="120" height="5" bold="1">nazwa</text>
    <text name="H3" left="140" top="0" width="40" height="5" bold="1" align="right">kwota</text>
    <text name="H4" left="180" top="0" width="40" height="5" bold="1">data</text>
  </band>
  <band kind="data" name="MasterData1" dataset="dane" height="5">
    <field name="F1" left="0" top="0" width="20" height="5" size="8">idn</field>
    <field name="F2" left="20" top="0" width="120" height="5" size="8">nazwa</field>
    <field name="F3" left="140" top="0" width="40" height="5" size="8" align="right" format="#,##0.00">kwota</field>
    <field name="F4" left="180" top="0" width="40" height="5" size="8">data</field>
  </band>
  <band kind="pagefooter" name="PF" height="6">
    <text name="P" left="200" top="0" width="70" height="5" align="right">Strona [Page#] z [TotalPages#]</text>
  </band>
</report>)");
    TDataSetReportData data(&rows);
    report.AddDataSet(QStringLiteral("dane"), &data);
    report.PrepareReport();
    run.Pages = report.PageCount();
    if (!report.ExportPdf(file))
        qFatal("the PDF was not written");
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
    std::printf("browse-content report: %d rows of a grid (key, name, amount, date) to a PDF\n", Rows);
    PrintBaseline("the report engine alone writing the same rows through a template of the same columns");
    for (const int n : {Rows / 10, Rows}) {
        auto rows = openRows(n);
        const TRun grid = browseReport(*rows, folder.filePath(QStringLiteral("grid.pdf")));
        const TRun alone = engineAlone(*rows, folder.filePath(QStringLiteral("alone.pdf")));
        std::printf("%7d rows: browse report %5d pages %6.2f s %7.1f pages/s %8ld KiB | engine alone %5d pages %6.2f s "
                    "%7.1f pages/s %8ld KiB | time for the same rows, ratio %.2f\n",
                    n, grid.Pages, grid.Seconds, grid.Pages / grid.Seconds, grid.PeakKb, alone.Pages, alone.Seconds,
                    alone.Pages / alone.Seconds, alone.PeakKb,
                    grid.Seconds / alone.Seconds);
    }
    PrintLoad();
    (void)argc;
    (void)argv;
    return 0;
}
