// One invoice of 2 000 positions printed to PDF through the trade presenter
// (kind and scenario read, header, positions and VAT table read, the built-in
// template laid out for the "ORYGINAŁ" and the "KOPIA" and written), against the
// same lines drawn directly with a painter on a PDF writer (the same cells of
// every position, "ORYGINAŁ" and "KOPIA", page after page), in the same run.
// Prints the time of both and their ratio, and the peak memory each adds.

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "printing/presenter/TradePresentRep.h"

#include "connection/SqlWork.h"
#include "services/SystemInfo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

constexpr int Positions = 2000;
constexpr int Runs = 3;
constexpr double Goal = 4.0;

void exec(const QString &sql) { TBenchDatabase::Connection()->ExecuteDirect(sql); }

// The peak resident size starts again from the current one.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

void generate()
{
    exec(QStringLiteral("INSERT INTO opng (GUID, rodzaj, rodzaj_typ, nrdokfin, datawystaw, dataplatnosci, KontrNazwa, "
                        "KontrAdres, Kontrnip, netto, vat, brutto) VALUES ('{DUZA-FV}', 1, 0, 'FV/1/2026', "
                        "'2026-06-01', '2026-06-15', 'Odbiorca Sp. z o.o.', 'ul. Polna 1, 00-001 Warszawa', "
                        "'5260250274', %1, %2, %3)")
             .arg(Positions * 100)
             .arg(Positions * 23)
             .arg(Positions * 123));
    QStringList lines;
    for (int p = 1; p <= Positions; ++p)
        lines << QStringLiteral("('{DUZA-%1}', '{DUZA-FV}', %1, 'TOW-%1', 'Towar numer %1 – żółty', 'szt', 10, "
                                "10.00, 100.00, 23.00, 123.00, %2, 0)")
                     .arg(p)
                     .arg(p % 2 ? 15 : 16);
    for (int i = 0; i < lines.size(); i += 1000)
        exec(QStringLiteral("INSERT INTO oppo (GUID, GUIDNg, lp, towrsymb, towrnazwa, jednostka, ilosc, cenanet, "
                            "wartnet, wartvat, wartbrt, idnvat, deleted) VALUES ")
             + lines.mid(i, 1000).join(u','));
}

// Every position's cells drawn row after row on A4 pages, for the "ORYGINAŁ"
// and the "KOPIA", as one PDF.
void drawDirectly(const QString &file)
{
    QPdfWriter pdf(file);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    pdf.setResolution(300);
    QPainter p(&pdf);
    const double mm = 300 / 25.4;
    const int rowHeight = int(5 * mm), pageRows = int(270 * mm) / rowHeight;
    static constexpr int left[] = {0, 8, 32, 82, 92, 108, 126, 146, 156, 172, 190};
    for (int copy = 0; copy < 2; ++copy) {
        if (copy)
            pdf.newPage();
        for (int r = 1; r <= Positions; ++r) {
            if (r > 1 && (r - 1) % pageRows == 0)
                pdf.newPage();
            const int top = ((r - 1) % pageRows) * rowHeight;
            const QString cells[] = {QString::number(r), QStringLiteral("TOW-%1").arg(r),
                                     QStringLiteral("Towar numer %1 – żółty").arg(r), QStringLiteral("szt"),
                                     QStringLiteral("10"), QStringLiteral("10,00"), QStringLiteral("100,00"),
                                     r % 2 ? QStringLiteral("23 %") : QStringLiteral("8 %"), QStringLiteral("23,00"),
                                     QStringLiteral("123,00")};
            for (int c = 0; c < 10; ++c) {
                const QRect cell(int(left[c] * mm), top, int((left[c + 1] - left[c]) * mm), rowHeight);
                p.drawRect(cell);
                p.drawText(cell, c < 4 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter,
                           cells[c]);
            }
        }
    }
}

}   // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("pdf"));
    QDir().mkpath(out);
    SetProgramDataFolder(folder.path());
    TBenchDatabase::CreateWithLoader("bench_print_invoice", {});
    auto work = std::make_shared<TSqlWork>();
    work->SetConnectionIfSQL(TBenchDatabase::Connection());
    Services::Install<IConnectSupport>(work);
    generate();
    std::printf("one invoice of %d positions to PDF (original and copy), %d runs each\n", Positions, Runs);
    PrintBaseline("the same cells of every position drawn directly with a painter on a PDF writer");

    resetPeak();
    long before = statusKb("VmRSS:");
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < Runs; ++i)
        drawDirectly(out + QStringLiteral("/bezposrednio.pdf"));
    const double direct = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / Runs;
    const long directKb = statusKb("VmHWM:") - before;

    TRSTZTMGPresentRep presenter;
    presenter.Collector.ShowProgress = false;
    resetPeak();
    before = statusKb("VmRSS:");
    t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < Runs; ++i) {
        if (!presenter.PresentForGUID(QStringLiteral("STZTMGZM_FV_DEFAULT"), QStringLiteral("{DUZA-FV}"), pmPDF,
                                      Variant(), Variant(),
                                      QStringLiteral("PrintMode=PDF;PrintWithNoDialogs=1;OutputPath=") + out))
            qFatal("the invoice was not printed");
    }
    const double presented = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / Runs;
    const long presentedKb = statusKb("VmHWM:") - before;

    std::printf("time: presenter %.0f ms   drawn directly %.0f ms   ratio %.2f (goal %.1f or less)\n",
                presented * 1000, direct * 1000, presented / direct, Goal);
    std::printf("peak memory added: presenter %.1f MB   drawn directly %.1f MB\n", presentedKb / 1024.0,
                directKb / 1024.0);
    PrintLoad();
    Services::Install<IConnectSupport>(nullptr);
    TBenchDatabase::DropWithLoader();
    return 0;
}
