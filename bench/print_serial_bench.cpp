// A series of 500 invoices printed one after another to PDF through the
// trade presenter (a request per invoice: kind and scenario read, the
// document's header and positions read, the built-in template resolved,
// the payer's card, bank and overdue list (20 open among 2000) read,
// original and copy laid out and written), against the report engine alone
// laying out the same template over the same invoice's rows (read once) and
// writing the PDF, in the same run. Prints the time per document of both and
// their ratio, the time per document of the first and the last hundred of the
// series (no growth), and the memory held after each hundred and at peak.
// And against the plain-loop bound, in rounds of a hundred interleaved with
// the presenter's: each document's rows (header, positions, the payer's
// overdue list) read raw and the words of the presenter's own paper of an
// invoice of the series drawn at their places (PlainPaper.h); goal within 2x.

#include "BenchDatabase.h"
#include "BenchSupport.h"
#include "PlainPaper.h"

#include "printing/presenter/TradePresentRep.h"

#include "connection/SqlWork.h"
#include "report/Report.h"
#include "report/fonts/ReportFonts.h"
#include "services/SystemInfo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

constexpr int Documents = 500;
constexpr int Positions = 12;
constexpr double Goal = 2.0;

void exec(const QString &sql) { TBenchDatabase::Connection()->ExecuteDirect(sql); }

void generate()
{
    // The payer prints his overdue receivables (20 open and past due among
    // 2000 of his documents, scanned per invoice) and his default bank on
    // every invoice.
    exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, Druk_zaleglosci_na_FV, DomyslnyBank) VALUES "
                        "('{SERIA-K}', 'ODBIORCA', 'Odbiorca serii', 1, 1)"));
    exec(QStringLiteral("INSERT INTO banki (Idn, NazwaBanku, Konto, drukowac) VALUES (1, 'Bank serii', "
                        "'11 2222 3333 4444 5555 6666 7777', 1)"));
    QStringList open;
    for (int r = 1; r <= 2000; ++r)
        open << QStringLiteral("('{SERIA-R%1}', 1, 'R/%1', '{SERIA-K}', '{SERIA-K}', 1, %2, %3, 1, 1, "
                               "'2026-01-01' + INTERVAL %4 DAY)")
                    .arg(r)
                    .arg(100.0 + r)
                    .arg(r % 100 == 0 ? 0.0 : 100.0 + r)
                    .arg(r % 120);
    exec(QStringLiteral("INSERT INTO opng (GUID, rodzaj, nrdokfin, PlatnikGUID, kontrGUID, CWN, CKwota, CRozliczone, "
                        "rozrachunek, nierozliczony, dataplatnosci) VALUES ")
         + open.join(u','));
    QStringList headers, lines;
    for (int d = 1; d <= Documents; ++d) {
        headers << QStringLiteral("('{SERIA-%1}', 1, 0, 'FV/%1/2026', '2026-06-01', '2026-06-15', '{SERIA-K}', "
                                  "'Odbiorca serii Sp. z o.o.', 'ul. Polna %1, 00-001 Warszawa', '5260250274', "
                                  "1200.00, 276.00, 1476.00)")
                       .arg(d);
        for (int p = 1; p <= Positions; ++p)
            lines << QStringLiteral("('{SERIA-%1-%2}', '{SERIA-%1}', %2, 'TOW-%2', 'Towar serii numer %2 – żółty', "
                                    "'szt', 10, 10.00, 100.00, 23.00, 123.00, 0)")
                         .arg(d)
                         .arg(p);
    }
    exec(QStringLiteral("INSERT INTO opng (GUID, rodzaj, rodzaj_typ, nrdokfin, datawystaw, dataplatnosci, kontrGUID, "
                        "KontrNazwa, KontrAdres, Kontrnip, netto, vat, brutto) VALUES ")
         + headers.join(u','));
    for (int i = 0; i < lines.size(); i += 1000)
        exec(QStringLiteral("INSERT INTO oppo (GUID, GUIDNg, lp, towrsymb, towrnazwa, jednostka, ilosc, cenanet, "
                            "wartnet, wartvat, wartbrt, deleted) VALUES ")
             + lines.mid(i, 1000).join(u','));
}

QString g_out;
TRSTZTMGPresentRep *g_presenter = nullptr;

double presenterRun(int first, int last)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (int d = first; d <= last; ++d) {
        if (!g_presenter->PresentForGUID(QStringLiteral("STZTMGZM_FV_DEFAULT"), QStringLiteral("{SERIA-%1}").arg(d),
                                         pmPDF, Variant(), Variant(),
                                         QStringLiteral("PrintMode=PDF;PrintWithNoDialogs=1;OutputPath=") + g_out))
            qFatal("invoice %d was not printed", d);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / (last - first + 1);
}

// The engine alone: the same template over one invoice's rows (and its
// payer's overdue list) read once, original and copy laid out and written as
// one PDF.
double engineRun(int count)
{
    static std::unique_ptr<TMemoryReportData> header, positions, rates, overdue;
    static bool read = false;
    if (!read) {
        for (auto [data, sql] : {std::pair{&header, QStringLiteral("SELECT nrdokfin, nrdokmag, symboper, datawystaw, "
                                                                   "datasprzed, dataplatnosci, KontrNazwa, KontrAdres, "
                                                                   "Kontrnip, netto, vat, brutto, uwagi, split_payment, "
                                                                   "platnikGUID, '' AS platnik_nazwa, '' AS "
                                                                   "platnik_nip, 'PLN' AS WalutaStr, rodzaj, "
                                                                   "nettowal, BruttoWal, 0 AS odwrotne_obciazenie "
                                                                   "FROM opng "
                                                                   "WHERE GUID = '{SERIA-1}'")},
                                 std::pair{&positions, QStringLiteral("SELECT lp, towrsymb, towrnazwa, jednostka, "
                                                                      "ilosc, cenanet, cenanet AS cena, wartnet, "
                                                                      "wartvat, wartbrt, "
                                                                      "'23 %' AS stawka FROM oppo WHERE "
                                                                      "GUIDNg = '{SERIA-1}' ORDER BY lp")},
                                 std::pair{&overdue, QStringLiteral("CALL fr_zelto_OP('OP_NG_ZALEGLOSCI', "
                                                                    "'{SERIA-1}', '', '1', 0, '', '', '', '')")},
                                 std::pair{&rates, QStringLiteral("SELECT '23 %' AS stawka, SUM(wartnet) AS netto, "
                                                                  "SUM(wartvat) AS vat, SUM(wartbrt) AS brutto FROM "
                                                                  "oppo WHERE GUIDNg = '{SERIA-1}'")}}) {
            auto r = TBenchDatabase::Connection()->ExecuteQuery(sql);
            QStringList columns;
            for (const TSQLColumn &c : r->Columns())
                columns << c.Name;
            *data = std::make_unique<TMemoryReportData>(columns);
            for (int row = 0; row < r->RowCount(); ++row) {
                std::vector<Variant> values;
                for (int c = 0; c < r->ColumnCount(); ++c)
                    values.push_back(r->Value(row, c));
                (*data)->AddRow(std::move(values));
            }
        }
        read = true;
    }
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        TReport report;
        report.LoadFromFile(QStringLiteral(TARNIK_SOURCE_DIR "/printing/reports/RFV_1L.fr3"));
        report.AddDataSet(QStringLiteral("Dokument"), header.get());
        report.AddDataSet(QStringLiteral("Pozycje"), positions.get());
        report.AddDataSet(QStringLiteral("StawkiVAT"), rates.get());
        TMemoryReportData postings({QStringLiteral("Strona"), QStringLiteral("symbol_fmt"), QStringLiteral("kwota")});
        report.AddDataSet(QStringLiteral("Dekretka"), &postings);
        // The payer's overdue list, as the presenter prints it on both.
        overdue->First();
        report.AddDataSet(QStringLiteral("ZalegleFV"), overdue.get());
        QString copy = QStringLiteral("ORYGINAŁ");
        report.OnGetValue = [&copy](const QString &name, Variant &value) {
            if (name == QStringLiteral("Egzemplarz"))
                value = copy;
            else if (name.startsWith(QStringLiteral("V_")) || name.startsWith(QStringLiteral("L_")))
                value = QString();
            else
                return false;
            return true;
        };
        report.OnUserFunction = [](const QString &name, const std::vector<Variant> &args, Variant &result) {
            if (name.compare(QStringLiteral("Get_Slownie"), Qt::CaseInsensitive) != 0 || args.empty())
                return false;
            result = ReportAmountInWords(args.front().ToDouble(), QStringLiteral("PLN"), QString());
            return true;
        };
        report.PrepareReport();
        copy = QStringLiteral("KOPIA");
        report.PrepareReport(true);
        if (!report.ExportPdf(g_out + QStringLiteral("/silnik.pdf")))
            qFatal("the engine wrote no PDF");
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / count;
}

// The plain loop: each document's rows read raw and the paper drawn; seconds
// per document.
double plainRun(MYSQL *raw, int first, int last, const TPaper &paper)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (int d = first; d <= last; ++d) {
        const QByteArray g = QStringLiteral("{SERIA-%1}").arg(d).toLatin1();
        TBenchDatabase::RawRead(raw, "SELECT * FROM opng WHERE GUID = '" + g + "'");
        TBenchDatabase::RawRead(raw, "SELECT * FROM oppo WHERE GUIDNg = '" + g + "' AND deleted = 0 ORDER BY lp");
        // The payer's open documents past their due day (the 20 the paper lists).
        TBenchDatabase::RawRead(raw, "SELECT nrdokfin, dataplatnosci, CKwota, CRozliczone FROM opng WHERE PlatnikGUID = "
                                     "'{SERIA-K}' AND rozrachunek = 1 AND CKwota <> CRozliczone AND dataplatnosci < "
                                     "'2026-06-01'");
        DrawPaper(paper, g_out + QStringLiteral("/prosto.pdf"));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / (last - first + 1);
}

}   // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program's report fonts, as its start installs them.
    TReportFonts::Install();
    QTemporaryDir folder;
    g_out = folder.filePath(QStringLiteral("pdf"));
    QDir().mkpath(g_out);
    SetProgramDataFolder(folder.path());
    TBenchDatabase::CreateWithLoader("bench_print_serial", {});
    auto work = std::make_shared<TSqlWork>();
    work->SetConnectionIfSQL(TBenchDatabase::Connection());
    Services::Install<IConnectSupport>(work);
    generate();
    std::printf("serial print: %d invoices of %d positions to PDF (original and copy each)\n", Documents, Positions);
    PrintBaseline("the report engine alone laying out the same template over one invoice's rows and its payer's overdue list read once");
    TRSTZTMGPresentRep presenter;
    presenter.Collector.ShowProgress = false;
    g_presenter = &presenter;
    // The paper of the series' first invoice, as the presenter printed it.
    presenterRun(1, 1);
    const QFileInfoList made = QDir(g_out).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
    if (made.isEmpty())
        qFatal("the presenter wrote no PDF");
    const TPaper paper = ReadPaper(made.first().absoluteFilePath());
    for (const QString &f : QDir(g_out).entryList(QDir::Files))
        QFile::remove(g_out + u'/' + f);
    MYSQL *raw = TBenchDatabase::RawConnectOrFail();
    std::vector<double> perHundred;
    std::vector<long> heldKb;
    TRatioRounds plain;
    for (int h = 0; h < Documents / 100; ++h) {
        // The plain loop of the same hundred before or after the presenter's, in turn.
        const double before = h % 2 ? plainRun(raw, h * 100 + 1, h * 100 + 100, paper) : 0;
        perHundred.push_back(presenterRun(h * 100 + 1, h * 100 + 100));
        heldKb.push_back(statusKb("VmRSS:"));
        for (const QString &f : QDir(g_out).entryList(QDir::Files))
            QFile::remove(g_out + u'/' + f);
        const double bound = h % 2 ? before : plainRun(raw, h * 100 + 1, h * 100 + 100, paper);
        plain.Contender.push_back(perHundred.back());
        plain.Baseline.push_back(bound);
        plain.Ratios.push_back(perHundred.back() / bound);
    }
    mysql_close(raw);
    const double engine = engineRun(100);
    double all = 0;
    for (double t : perHundred)
        all += t;
    all /= double(perHundred.size());
    std::printf("per document: presenter %.1f ms   engine alone %.1f ms   ratio %.2f (goal %.1f or less)\n",
                all * 1000, engine * 1000, all / engine, Goal);
    std::printf("against the plain-loop bound (the rows read raw, the %d lines of words of the presenter's paper "
                "drawn at their places; a figure per hundred):\n",
                int(paper.lines.size()));
    PrintRatioRounds("per document of the series", plain, Goal);
    std::printf("per document by hundred:");
    for (double t : perHundred)
        std::printf(" %.1f", t * 1000);
    std::printf(" ms   last/first %.2f (goal 1.25 or less)\n", perHundred.back() / perHundred.front());
    std::printf("memory held after each hundred:");
    for (long kb : heldKb)
        std::printf(" %.1f", kb / 1024.0);
    std::printf(" MB   growth first to last %.1f MB   peak %.1f MB\n", (heldKb.back() - heldKb.front()) / 1024.0,
                statusKb("VmHWM:") / 1024.0);
    PrintLoad();
    Services::Install<IConnectSupport>(nullptr);
    TBenchDatabase::DropWithLoader();
    return 0;
}
