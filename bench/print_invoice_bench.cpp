// Invoices of 10, 1 000 and 10 000 positions printed to PDF through the
// trade presenter (kind and scenario read, header, positions and VAT table
// read, the built-in template laid out for the "ORYGINAŁ" and the "KOPIA" and
// written), against the least a program printing the same paper must do:
// the same rows read raw (RawBytesRead.h) and the same words drawn at the
// same places with a painter on a PDF writer in a plain loop. The words and
// their places are the presenter's own PDF read back (pdftotext -bbox-layout:
// each line of words with its box, page by page), so the baseline draws
// exactly what the paper shows, no more cells and no fewer. Interleaved
// rounds; goal: the presenter within 2x at every size. Also prints the peak
// memory each adds at the largest size.

#include "BenchDatabase.h"
#include "BenchSupport.h"
#include "PlainPaper.h"

#include "printing/presenter/TradePresentRep.h"

#include "connection/SqlWork.h"
#include "services/SystemInfo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

constexpr int Sizes[] = {10, 1000, 10000};
constexpr int Rounds = 5;
constexpr double Goal = 2.0;

void exec(const QString &sql) { TBenchDatabase::Connection()->ExecuteDirect(sql); }

// The peak resident size starts again from the current one.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

QString invoiceGuid(int positions) { return QStringLiteral("{FV-%1}").arg(positions); }

void generate(int positions)
{
    const QString g = invoiceGuid(positions);
    exec(QStringLiteral("INSERT INTO opng (GUID, rodzaj, rodzaj_typ, nrdokfin, datawystaw, dataplatnosci, KontrNazwa, "
                        "KontrAdres, Kontrnip, netto, vat, brutto) VALUES ('%4', 1, 0, 'FV/%5/2026', "
                        "'2026-06-01', '2026-06-15', 'Odbiorca Sp. z o.o.', 'ul. Polna 1, 00-001 Warszawa', "
                        "'5260250274', %1, %2, %3)")
             .arg(positions * 100)
             .arg(positions * 23)
             .arg(positions * 123)
             .arg(g)
             .arg(positions));
    QStringList lines;
    for (int p = 1; p <= positions; ++p)
        lines << QStringLiteral("('{FV-%3-%1}', '%4', %1, 'TOW-%1', 'Towar numer %1 – żółty', 'szt', 10, "
                                "10.00, 100.00, 23.00, 123.00, %2, 0)")
                     .arg(p)
                     .arg(p % 2 ? 15 : 16)
                     .arg(positions)
                     .arg(g);
    for (int i = 0; i < lines.size(); i += 1000)
        exec(QStringLiteral("INSERT INTO oppo (GUID, GUIDNg, lp, towrsymb, towrnazwa, jednostka, ilosc, cenanet, "
                            "wartnet, wartvat, wartbrt, idnvat, deleted) VALUES ")
             + lines.mid(i, 1000).join(u','));
}

// The least work of the same paper: the document's rows read raw, then its
// words drawn at their places (PlainPaper.h).
void drawDirectly(MYSQL *raw, int positions, const TPaper &paper, const QString &file)
{
    const QByteArray g = invoiceGuid(positions).toLatin1();
    TBenchDatabase::RawRead(raw, "SELECT * FROM opng WHERE GUID = '" + g + "'");
    TBenchDatabase::RawRead(raw, "SELECT * FROM oppo WHERE GUIDNg = '" + g + "' AND deleted = 0 ORDER BY lp");
    DrawPaper(paper, file);
}

double seconds(const std::chrono::steady_clock::time_point &t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}   // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TReportFonts::Install();
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("pdf"));
    QDir().mkpath(out);
    SetProgramDataFolder(folder.path());
    TBenchDatabase::CreateWithLoader("bench_print_invoice", {});
    auto work = std::make_shared<TSqlWork>();
    work->SetConnectionIfSQL(TBenchDatabase::Connection());
    Services::Install<IConnectSupport>(work);
    MYSQL *raw = TBenchDatabase::RawConnectOrFail();
    for (int n : Sizes)
        generate(n);
    std::printf("invoices to PDF (original and copy), %d interleaved rounds each\n", Rounds);
    PrintBaseline("the same rows read raw and the words of the presenter's own paper drawn at their places with a "
                  "painter on a PDF writer in a plain loop (a font made once for each size and set where the size "
                  "changes, each line drawn at its baseline)");

    TRSTZTMGPresentRep presenter;
    presenter.Collector.ShowProgress = false;
    const auto present = [&](int n) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!presenter.PresentForGUID(QStringLiteral("STZTMGZM_FV_DEFAULT"), invoiceGuid(n), pmPDF, Variant(),
                                      Variant(), QStringLiteral("PrintMode=PDF;PrintWithNoDialogs=1;OutputPath=") + out))
            qFatal("the invoice was not printed");
        return seconds(t0);
    };
    for (int n : Sizes) {
        present(n);
        // The newest PDF of the folder is the one just written.
        const QFileInfoList made = QDir(out).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
        if (made.isEmpty())
            qFatal("the presenter wrote no PDF");
        const QString paperFile = folder.filePath(QStringLiteral("paper-%1.pdf").arg(n));
        QFile::copy(made.first().absoluteFilePath(), paperFile);
        const TPaper paper = ReadPaper(paperFile);
        const QString direct = folder.filePath(QStringLiteral("direct-%1.pdf").arg(n));
        const TRatioRounds r = RatioRounds(Rounds, [&] { return present(n); }, [&] {
            const auto t0 = std::chrono::steady_clock::now();
            drawDirectly(raw, n, paper, direct);
            return seconds(t0);
        });
        const QByteArray what = QStringLiteral("invoice of %1 positions (%2 pages, %3 lines)")
                                    .arg(n)
                                    .arg(paper.pages)
                                    .arg(paper.lines.size())
                                    .toUtf8();
        PrintRatioRounds(what.constData(), r, Goal);
        if (n == Sizes[std::size(Sizes) - 1]) {
            resetPeak();
            long base = statusKb("VmRSS:");
            present(n);
            const long presentedKb = statusKb("VmHWM:") - base;
            resetPeak();
            base = statusKb("VmRSS:");
            drawDirectly(raw, n, paper, direct);
            const long directKb = statusKb("VmHWM:") - base;
            std::printf("peak memory added at %d positions: presenter %.1f MB   drawn directly %.1f MB\n", n,
                        presentedKb / 1024.0, directKb / 1024.0);
        }
    }
    PrintLoad();
    mysql_close(raw);
    Services::Install<IConnectSupport>(nullptr);
    TBenchDatabase::DropWithLoader();
    return 0;
}
