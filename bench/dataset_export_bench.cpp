// The dataset export of a grid ("Eksportuj dane jako...") over 100 000 rows
// of 40 columns (ten each of keys, texts, amounts and dates; other sizes as
// "dataset_export_bench <rows> <columns>", columns by fours) to a CSV file
// and to a native spreadsheet, against writing the same cells directly in
// the same run: the texts through QTextStream, the spreadsheet through
// libxlsxwriter in its constant-memory mode. Prints the times, their ratios
// and the memory each adds (the peak resident size over the size before).

#include "BenchSupport.h"

#include "printing/grids/DIDBExport.h"

#include "core/FormatDateTime.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <xlsxwriter.h>

namespace {

// Not constant, because main() may replace them from the command line. That must happen before a
// WideRows is made: its constructor reads Groups and its load reads both.
int Rows = 100000, Groups = 10;

class WideRows : public TClientDataSet {
public:
    WideRows()
    {
        for (int g = 0; g < Groups; ++g) {
            FieldDefs().Add(QStringLiteral("idn%1").arg(g), ftInteger);
            FieldDefs().Add(QStringLiteral("nazwa%1").arg(g), ftString, 40);
            FieldDefs().Add(QStringLiteral("kwota%1").arg(g), ftFloat);
            FieldDefs().Add(QStringLiteral("data%1").arg(g), ftDate);
        }
    }
    // These three functions supply the cells to the dataset and to the direct writers alike, so
    // both sides write equal values. Row 1 of group 2 gives "Towar 2 grupy 2" and the amount 3.25.
    static QString Name(int r, int g) { return QStringLiteral("Towar %1 grupy %2").arg(r + 1).arg(g); }
    static double Amount(int r, int g) { return (r % 997) * 1.25 + g; }
    static double Date(int r) { return 45000 + r % 365; }

protected:
    void LoadRecords() override
    {
        BeginLoad(Rows);
        TRecordStore &st = LoadStore();
        for (int r = 0; r < Rows; ++r) {
            const int row = AppendLoadedRow();
            for (int g = 0; g < Groups; ++g) {
                // The four columns of a group follow the order of the constructor, so group 2
                // fills columns 8 to 11.
                st.SetInt32(row, 4 * g, r + 1);
                st.SetString(row, 4 * g + 1, Name(r, g));
                st.SetDouble(row, 4 * g + 2, Amount(r, g));
                st.SetDouble(row, 4 * g + 3, Date(r));
            }
        }
        EndLoad();
    }
};

struct TRun {
    double Seconds = 0;
    long PeakKb = 0;
};

template <typename F> TRun measure(F &&body)
{
    // On Linux, writing 5 here resets the peak resident size to the current one; without it a run
    // would inherit the peak of an earlier one. The temporary stream closes at the end of the
    // statement, so the reset is done before the next line reads the memory.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKb("VmRSS:");
    QElapsedTimer t;
    t.start();
    body();
    // Braced values are evaluated from left to right, so the clock is read before the time spent
    // on reading the memory status.
    return {double(t.nsecsElapsed()) / 1e9, statusKb("VmHWM:") - before};
}

TRun exportKind(TDIDBExport &service, TDataSet &rows, int kind, const QString &file)
{
    return measure([&] {
        // One service is used for both exports, so every setting is made anew for each run, within
        // the measured time.
        service.SetDataSet(&rows);
        service.SetExportKind(kind);
        service.SetShowOnScreen(false);
        service.SetFileName(file);
        if (!service.Run())
            qFatal("the export wrote nothing");
    });
}

TRun directCsv(const QString &file)
{
    return measure([&] {
        // Declared before the text stream and so destroyed after it: the stream flushes its buffer
        // into a file that is still open. Both end inside the lambda, so the last write is
        // measured.
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(file));
        QTextStream out(&f);
        for (int r = 0; r < Rows; ++r) {
            // The separator goes before every group but the first, so no line ends in a semicolon.
            // Amounts get two decimals and a comma, as 3.25 becomes "3,25".
            for (int g = 0; g < Groups; ++g)
                out << (g ? ";" : "") << r + 1 << ';' << WideRows::Name(r, g) << ';'
                    << QString::number(WideRows::Amount(r, g), 'f', 2).replace(u'.', u',') << ';'
                    << FormatDateTime(QStringLiteral("yyyy-mm-dd"), WideRows::Date(r));
            out << "\r\n";
        }
    });
}

TRun directXlsx(const QString &file)
{
    return measure([&] {
        const QByteArray path = QFile::encodeName(file);
        lxw_workbook_options options{};
        // In this mode the library keeps only the current row in memory, so cells must be written
        // in row order and the rows have to be the outer loop.
        options.constant_memory = LXW_TRUE;
        lxw_workbook *wb = workbook_new_opt(path.constData(), &options);
        lxw_worksheet *ws = workbook_add_worksheet(wb, "Dane");
        // A spreadsheet stores a date as a number, and only this format makes it show as a date.
        lxw_format *date = workbook_add_format(wb);
        format_set_num_format(date, "yyyy-mm-dd");
        for (int r = 0; r < Rows; ++r)
            for (int g = 0; g < Groups; ++g) {
                // Rows count from zero in the library, so the data starts on the second row of the
                // sheet.
                const lxw_row_t row = lxw_row_t(r + 1);
                const auto col = lxw_col_t(4 * g);
                worksheet_write_number(ws, row, col, r + 1, nullptr);
                worksheet_write_string(ws, row, col + 1, WideRows::Name(r, g).toUtf8().constData(), nullptr);
                worksheet_write_number(ws, row, col + 2, WideRows::Amount(r, g), nullptr);
                worksheet_write_number(ws, row, col + 3, WideRows::Date(r), date);
            }
        // The file is put together and the workbook freed here, so the call belongs inside the
        // measurement.
        workbook_close(wb);
    });
}

}   // namespace

int main(int argc, char **argv)
{
    // Set before the application object, which picks its platform plugin when constructed. With
    // this one no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Both numbers must be given. Columns are rounded down to whole groups, so 42 gives 10 groups
    // or 40 columns. Text that is not a number counts as 0 and is raised to 1.
    if (argc > 2) {
        Rows = std::max(1, std::atoi(argv[1]));
        Groups = std::max(1, std::atoi(argv[2]) / 4);
    }
    QTemporaryDir folder;
    WideRows rows;
    // Loaded before the first measurement, so the exports time no loading, and the dataset's own
    // memory is already in the size each run starts from.
    rows.Open();
    TDIDBExport service;
    std::printf("dataset export: %d rows of %d columns\n", Rows, 4 * Groups);
    PrintBaseline("the same cells written directly: QTextStream, libxlsxwriter in constant-memory mode");
    const TRun csv = exportKind(service, rows, TDIDBExport::ekCSV, folder.filePath(QStringLiteral("a.csv")));
    const TRun csvDirect = directCsv(folder.filePath(QStringLiteral("b.csv")));
    const TRun xlsx = exportKind(service, rows, TDIDBExport::ekExcelNative, folder.filePath(QStringLiteral("a.xlsx")));
    const TRun xlsxDirect = directXlsx(folder.filePath(QStringLiteral("b.xlsx")));
    std::printf("CSV   export %6.2f s %8ld KiB | direct %6.2f s %8ld KiB | ratio %.2f\n", csv.Seconds, csv.PeakKb,
                csvDirect.Seconds, csvDirect.PeakKb, csv.Seconds / csvDirect.Seconds);
    std::printf("XLSX  export %6.2f s %8ld KiB | direct %6.2f s %8ld KiB | ratio %.2f\n", xlsx.Seconds, xlsx.PeakKb,
                xlsxDirect.Seconds, xlsxDirect.PeakKb, xlsx.Seconds / xlsxDirect.Seconds);
    PrintLoad();
    return 0;
}
