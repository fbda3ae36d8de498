// The export of a 1 000 000-row grid (an integer, a text, an amount with a
// display format, a date and a flag per row) to CSV and to a spreadsheet
// (.xlsx), against writing the same cells with a plain loop through the
// same library (libxlsxwriter for the spreadsheet, QTextStream for the
// text) from plain vectors, in the same run. Also the memory the export
// takes on top of the dataset (the peak resident size while it runs, less
// the size before), for 100 000 and for 1 000 000 rows: it must not grow
// with the rows. Prints the ratios and the memory at the end.

#include "BenchSupport.h"
#include "core/DateTime.h"
#include "core/FormatDateTime.h"
#include "core/FormatFloat.h"
#include "datasets/GridExport.h"
#include "db/Field.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <xlsxwriter.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int Rows = 1000000;
// Used both by the dataset's amount field and by the plain CSV loop, so the two sides format
// amounts alike. The spreadsheet loop repeats the same text as a C string.
const QString AmountFormat = QStringLiteral("#,##0.00");

// The cells by column: index r in each vector belongs to the same row, so the vectors must stay
// equally long.
struct Source {
    std::vector<int32_t> ids;
    std::vector<QString> names;
    std::vector<double> amounts;
    std::vector<double> dates;
    std::vector<bool> flags;
};

const Source &source()
{
    static const Source s = [] {
        Source out;
        const double start = EncodeDate(2020, 1, 1);
        for (int r = 0; r < Rows; ++r) {
            out.ids.push_back(r + 1);
            // The text holds a semicolon, the CSV separator, and letters outside ASCII, so the
            // export has to quote and encode it.
            out.names.push_back(QStringLiteral("Towar nr %1 – śruba ocynkowana; M%2").arg(r).arg(r % 24));
            // Odd rows are positive and even ones negative: r = 1 gives 1.25 + 0.01 = 1.26, r = 2
            // gives -(2.5 + 0.02) = -2.52.
            out.amounts.push_back((r % 2 ? 1 : -1) * (r * 1.25 + (r % 100) / 100.0));
            out.dates.push_back(start + r % 3000);
            out.flags.push_back(r % 3 == 0);
        }
        return out;
    }();
    return s;
}

// A dataset that fills itself from source() when opened, so no server is needed and both sides of
// each comparison write the same values.
class GoodsDataSet : public TClientDataSet {
public:
    explicit GoodsDataSet(int rows) : m_rows(rows)
    {
        // The order of these definitions fixes the column numbers 0 to 4 used in LoadRecords.
        FieldDefs().Add(QStringLiteral("idn"), ftInteger);
        FieldDefs().Add(QStringLiteral("nazwa"), ftString, 60);
        FieldDefs().Add(QStringLiteral("kwota"), ftFloat);
        FieldDefs().Add(QStringLiteral("data"), ftDate);
        FieldDefs().Add(QStringLiteral("aktywny"), ftBoolean);
    }

protected:
    void LoadRecords() override
    {
        const Source &s = source();
        BeginLoad(m_rows);
        TRecordStore &st = LoadStore();
        for (int r = 0; r < m_rows; ++r) {
            // The row is appended first, and the typed setters then fill it by its index, without
            // a Variant for each cell.
            const int row = AppendLoadedRow();
            st.SetInt32(row, 0, s.ids[size_t(r)]);
            st.SetString(row, 1, s.names[size_t(r)]);
            st.SetDouble(row, 2, s.amounts[size_t(r)]);
            st.SetDouble(row, 3, s.dates[size_t(r)]);
            st.SetBool(row, 4, s.flags[size_t(r)]);
        }
        EndLoad();
    }

private:
    // Must not exceed Rows, since LoadRecords indexes the source vectors with it unchecked.
    int m_rows;
};

std::unique_ptr<GoodsDataSet> openGoods(int rows)
{
    auto ds = std::make_unique<GoodsDataSet>(rows);
    ds->Open();
    // The cast holds only while kwota is defined as ftFloat.
    static_cast<TFloatField *>(ds->FieldByName(QStringLiteral("kwota")))->SetDisplayFormat(AmountFormat);
    ds->FieldByName(QStringLiteral("data"))->SetDisplayWidth(12);
    return ds;
}

GoodsDataSet &goods()
{
    // Loaded once and kept to the end of the process, for both export benchmarks and for the
    // memory measurement.
    static std::unique_ptr<GoodsDataSet> ds(openGoods(Rows).release());
    return *ds;
}

QTemporaryDir &folder()
{
    // The folder and the exported files in it are removed when this static is destroyed at exit.
    static QTemporaryDir dir;
    return dir;
}

QString target(const char *name) { return folder().filePath(QString::fromLatin1(name)); }

void BM_Xlsx_PlainLoop(benchmark::State &state)
{
    const Source &s = source();
    TimedRun(state, "xlsx plain loop", [&] {
        lxw_workbook_options options{};
        // In this mode the library writes each row out when the next one begins, so cells must
        // come row by row and an earlier row cannot be reopened. It also keeps the baseline's
        // memory flat.
        options.constant_memory = LXW_TRUE;
        const QByteArray path = QFile::encodeName(target("plain.xlsx"));
        lxw_workbook *wb = workbook_new_opt(path.constData(), &options);
        lxw_worksheet *ws = workbook_add_worksheet(wb, "Dane");
        lxw_format *bold = workbook_add_format(wb);
        format_set_bold(bold);
        lxw_format *amount = workbook_add_format(wb);
        format_set_num_format(amount, "#,##0.00");
        lxw_format *date = workbook_add_format(wb);
        format_set_num_format(date, "yyyy-mm-dd");
        const char *titles[] = {"idn", "nazwa", "kwota", "data", "aktywny"};
        for (lxw_col_t c = 0; c < 5; ++c) {
            worksheet_set_column(ws, c, c, 12, nullptr);
            worksheet_write_string(ws, 0, c, titles[c], bold);
        }
        QByteArray utf8;
        for (int r = 0; r < Rows; ++r) {
            // Row 0 holds the titles, so record 0 goes to row 1 and the last to row 1 000 000,
            // still within the 1 048 576 rows of a sheet.
            const lxw_row_t row = lxw_row_t(r + 1);
            worksheet_write_number(ws, row, 0, s.ids[size_t(r)], nullptr);
            // The library takes UTF-8; the named buffer keeps the bytes alive during the call.
            utf8 = s.names[size_t(r)].toUtf8();
            worksheet_write_string(ws, row, 1, utf8.constData(), nullptr);
            worksheet_write_number(ws, row, 2, s.amounts[size_t(r)], amount);
            // A date goes in as a plain day number; only the cell format makes it show as a date.
            worksheet_write_number(ws, row, 3, s.dates[size_t(r)], date);
            worksheet_write_boolean(ws, row, 4, s.flags[size_t(r)], nullptr);
        }
        // Closing assembles and packs the file and frees the workbook with its formats, so it
        // belongs inside the timing.
        workbook_close(wb);
    });
}

void BM_Xlsx_GridExport(benchmark::State &state)
{
    TimedRun(state, "xlsx grid export", [] {
        benchmark::DoNotOptimize(
            ExportGridToFile(gekExcel, target("grid.xlsx"), &goods(), GridExportColumnsOf(&goods())));
    });
}

void BM_Csv_PlainLoop(benchmark::State &state)
{
    const Source &s = source();
    TimedRun(state, "csv plain loop", [&] {
        // Writes to a temporary file; the target appears only with commit().
        QSaveFile file(target("plain.csv"));
        if (!file.open(QIODevice::WriteOnly))
            return;
        QTextStream out(&file);
        out.setEncoding(QStringConverter::Utf8);
        // Has to be set before the first output, as the mark stands at the start of the file.
        out.setGenerateByteOrderMark(true);
        out << "idn;nazwa;kwota;data;aktywny\r\n";
        QString line;
        for (int r = 0; r < Rows; ++r) {
            line = QString::number(s.ids[size_t(r)]);
            line += QLatin1Char(';');
            // The quotes keep the semicolon inside the name from splitting the cell. Quotes within
            // a name are not doubled; the generated names have none.
            line += QLatin1Char('"') + s.names[size_t(r)] + QLatin1Char('"');
            line += QLatin1Char(';');
            line += FormatFloat(AmountFormat, s.amounts[size_t(r)]);
            line += QLatin1Char(';');
            line += FormatDateTime(QString(), s.dates[size_t(r)]);
            line += QLatin1Char(';');
            line += s.flags[size_t(r)] ? QStringLiteral("True") : QStringLiteral("False");
            out << line << "\r\n";
        }
        // The stream has its own buffer, which must reach the file before commit() closes it.
        out.flush();
        file.commit();
    });
}

void BM_Csv_GridExport(benchmark::State &state)
{
    TimedRun(state, "csv grid export", [] {
        benchmark::DoNotOptimize(
            ExportGridToFile(gekText, target("grid.csv"), &goods(), GridExportColumnsOf(&goods())));
    });
}

BENCHMARK(BM_Xlsx_PlainLoop)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Xlsx_GridExport)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Csv_PlainLoop)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Csv_GridExport)->Iterations(1)->Unit(benchmark::kMillisecond);

// The peak resident size the export adds to what the process held before
// it (the kernel's peak reset first), in KiB.
long exportPeakKb(int kind, TDataSet &ds, const char *file)
{
    // The temporary stream is closed at the end of this statement, so the reset has reached the
    // kernel before the size is read. The dataset must be open already, or its loading would count
    // as the export's memory.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKb("VmRSS:");
    ExportGridToFile(kind, target(file), &ds, GridExportColumnsOf(&ds));
    return statusKb("VmHWM:") - before;
}

void printMemory()
{
    // Opened before any measurement, so its own memory is in the "before" figure.
    auto small = openGoods(Rows / 10);
    std::printf("\nmemory the export adds (peak over the size before it):\n");
    for (const auto &[kind, name] : {std::pair{gekExcel, "xlsx"}, std::pair{gekText, "csv"}}) {
        // Both kinds write to the same two file names; the format follows from kind, not from the
        // extension. Memory that grew with the rows would make many about ten times few.
        const long few = exportPeakKb(kind, *small, "few.out");
        const long many = exportPeakKb(kind, goods(), "many.out");
        std::printf("%-5s %8d rows %8ld KiB   %8d rows %8ld KiB\n", name, Rows / 10, few, Rows, many);
    }
}

}   // namespace

int main(int argc, char **argv)
{
    // Calling goods() as the preparation builds the source and loads the dataset, so no benchmark
    // pays for it.
    const int rc = RunBenchmarks(
        argc, argv, [] { goods(); },
        "1 000 000 rows of 5 columns exported, the same cells written by a plain loop through the same library as "
        "the baseline",
        {{"xlsx grid export", "xlsx plain loop"}, {"csv grid export", "csv plain loop"}});
    // Runs after the benchmarks and leaves their exit code as it is.
    printMemory();
    return rc;
}
