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

#include "printing/presenter/TradePresentRep.h"
#include "report/fonts/ReportFonts.h"

#include "connection/SqlWork.h"
#include "services/SystemInfo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QXmlStreamReader>
#include <QTemporaryDir>

#include <chrono>
#include <map>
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

// A line of words of the presenter's paper and its box, in points.
struct TPaperLine {
    int page = 0;
    QRectF box;
    QString text;
};
struct TPaper {
    QSizeF pageSize;   // points
    int pages = 0;
    std::vector<TPaperLine> lines;
};

// The presenter's PDF read back: every line of words with its box.
TPaper readPaper(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        qFatal("pdftotext: %s", p.readAllStandardError().constData());
    TPaper paper;
    QXmlStreamReader xml(p.readAllStandardOutput());
    TPaperLine line;
    bool inLine = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto a = xml.attributes();
            const auto num = [&](const char *n) { return a.value(QLatin1String(n)).toDouble(); };
            if (xml.name() == QLatin1String("page")) {
                ++paper.pages;
                paper.pageSize = QSizeF(num("width"), num("height"));
            } else if (xml.name() == QLatin1String("line")) {
                line = TPaperLine{paper.pages - 1,
                                  QRectF(QPointF(num("xMin"), num("yMin")), QPointF(num("xMax"), num("yMax"))), {}};
                inLine = true;
            } else if (xml.name() == QLatin1String("word") && inLine) {
                const QString w = xml.readElementText();
                line.text += line.text.isEmpty() ? w : u' ' + w;
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("line")) {
            paper.lines.push_back(line);
            inLine = false;
        }
    }
    return paper;
}

// The least work of the same paper: the document's rows read raw, then each
// line of words drawn at its place, page after page, as a plain program
// would draw it: a font made once for each size the paper uses and set only
// where the size changes, each line drawn at its baseline (no box to lay
// out, no alignment).
void drawDirectly(MYSQL *raw, int positions, const TPaper &paper, const QString &file)
{
    const QByteArray g = invoiceGuid(positions).toLatin1();
    TBenchDatabase::RawRead(raw, "SELECT * FROM opng WHERE GUID = '" + g + "'");
    TBenchDatabase::RawRead(raw, "SELECT * FROM oppo WHERE GUIDNg = '" + g + "' AND deleted = 0 ORDER BY lp");
    QPdfWriter pdf(file);
    pdf.setPageSize(QPageSize(paper.pageSize, QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(72);
    QPainter p(&pdf);
    struct TSizedFont {
        QFont font;
        qreal descent = 0;
    };
    std::map<int, TSizedFont> fonts;   // by the size in tenths of a point
    const QString family = TReportFonts::Family(QStringLiteral("Arial"));
    int shown = -1;
    qreal descent = 0;
    int page = 0;
    for (const TPaperLine &l : paper.lines) {
        while (page < l.page) {
            pdf.newPage();
            ++page;
        }
        const int size = std::max(10, int(l.box.height() * 8 + 0.5));
        if (size != shown) {
            auto at = fonts.find(size);
            if (at == fonts.end()) {
                TSizedFont f{QFont(family), 0};
                f.font.setPointSizeF(size / 10.0);
                f.descent = QFontMetricsF(f.font, &pdf).descent();
                at = fonts.emplace(size, f).first;
            }
            p.setFont(at->second.font);
            descent = at->second.descent;
            shown = size;
        }
        p.drawText(QPointF(l.box.left(), l.box.bottom() - descent), l.text);
    }
    while (++page < paper.pages)
        pdf.newPage();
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
        const TPaper paper = readPaper(paperFile);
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
