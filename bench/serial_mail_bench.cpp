// The register's serial e-mail of 500 invoices (OperacjeSerialMailOf: each
// document's PDF made by the trade presenter and mailed with the
// station's account to a local SMTP server), against the same presenter
// writing the same 500 PDFs without mailing them, in the same run. Prints
// the time per document of both and their ratio, the time per document of
// each hundred of the mailed series (no growth), the SMTP connections and
// logins the run used (one each), the messages and attachments the server
// took (one PDF per document), and the memory held after each hundred,
// also without what the SMTP server keeps of its messages in this process.

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "trade/registers/windows/OperacjeSerialMail.h"

#include "printing/PrintingModules.h"

#include "connection/SqlWork.h"
#include "mail/ApplicationMailSender.h"
#include "mail/StationMailAccount.h"
#include "services/AppServices.h"
#include "services/PresentRep.h"
#include "services/SystemInfo.h"
#include "support/SmtpTestServer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

constexpr int Documents = 500;
constexpr int Positions = 12;
constexpr double Goal = 1.5;

void exec(const QString &sql) { TBenchDatabase::Connection()->ExecuteDirect(sql); }

// The benchmark's connection as a user's station holds it: a logged session
// of a person of everybody's group (the scenario's sections are read for
// the session person's groups, the documents' closes and marks need a
// session).
void logOn()
{
    const QString auth = QStringLiteral("`%1_auth`").arg(TBenchDatabase::Name());
    exec(QStringLiteral("INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('{P-MAIL}', '{P-MAIL}'), "
                        "('{P-MAIL}', 'ALL')")
             .arg(auth));
    exec(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, "
                        "login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), 'LOGGED', "
                        "'{P-MAIL}', 'bench', NOW())")
             .arg(auth));
}

void generate()
{
    exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, wysylacFVviaMail) VALUES "
                        "('{MAIL-K}', 'ODBIORCA', 'Odbiorca serii', 1)"));
    exec(QStringLiteral("INSERT INTO kontakty (kontrGUID, typ_medium, opis, adres) VALUES "
                        "('{MAIL-K}', 3, 'eFaktura', 'faktury@odbiorca.pl')"));
    QStringList headers, lines;
    for (int d = 1; d <= Documents; ++d) {
        headers << QStringLiteral("(%1, '{MAIL-%1}', 1, 0, 'FV/%1/2026', '2026-06-01', '2026-06-15', '{MAIL-K}', "
                                  "'Odbiorca serii Sp. z o.o.', 'ul. Polna %1, 00-001 Warszawa', '5260250274', "
                                  "1200.00, 276.00, 1476.00)")
                       .arg(d);
        for (int p = 1; p <= Positions; ++p)
            lines << QStringLiteral("('{MAIL-%1-%2}', '{MAIL-%1}', %2, 'TOW-%2', 'Towar serii numer %2 – żółty', "
                                    "'szt', 10, 10.00, 100.00, 23.00, 123.00, 0)")
                         .arg(d)
                         .arg(p);
    }
    exec(QStringLiteral("INSERT INTO opng (idn, GUID, rodzaj, rodzaj_typ, nrdokfin, datawystaw, dataplatnosci, "
                        "kontrGUID, KontrNazwa, KontrAdres, Kontrnip, netto, vat, brutto) VALUES ")
         + headers.join(u','));
    for (int i = 0; i < lines.size(); i += 1000)
        exec(QStringLiteral("INSERT INTO oppo (GUID, GUIDNg, lp, towrsymb, towrnazwa, jednostka, ilosc, cenanet, "
                            "wartnet, wartvat, wartbrt, deleted) VALUES ")
             + lines.mid(i, 1000).join(u','));
}

// The documents first..last listed in the run's table of document GUIDs.
void listDocuments(int first, int last)
{
    exec(QStringLiteral("DELETE FROM tmp_serial_bench"));
    QStringList rows;
    for (int d = first; d <= last; ++d)
        rows << QStringLiteral("('{MAIL-%1}')").arg(d);
    exec(QStringLiteral("INSERT INTO tmp_serial_bench (GUID) VALUES ") + rows.join(u','));
}

double mailRun(int first, int last)
{
    listDocuments(first, last);
    const auto t0 = std::chrono::steady_clock::now();
    const int mailed = OperacjeSerialMailOf(QStringLiteral("tmp_serial_bench"));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (mailed != last - first + 1)
        qFatal("%d of %d documents were mailed", mailed, last - first + 1);
    return seconds / mailed;
}

double pdfRun(const QString &out)
{
    std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepDocuments);
    const auto t0 = std::chrono::steady_clock::now();
    for (int d = 1; d <= Documents; ++d)
        if (!presenter->PresentForGUID(OperacjeSerialMailTexts::Scenario, QStringLiteral("{MAIL-%1}").arg(d), pmPDF,
                                       Variant(), Variant(QStringLiteral("NoDialog")),
                                       QStringLiteral("OutputPath=") + out + QStringLiteral("/[nrdokfin]")))
            qFatal("invoice %d was not written", d);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / Documents;
}

// What the local SMTP server holds of the messages it took (it keeps
// every message in this process), in kB, so that the program's own memory
// can be told apart.
long sinkKb(const SmtpTestServer &Sink)
{
    qint64 bytes = 0;
    for (const SmtpTestServer::Message &m : Sink.Messages())
        bytes += m.Data.size();
    for (const QString &line : Sink.Lines())
        bytes += line.size() * qint64(sizeof(QChar));
    return long(bytes / 1024);
}

}   // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    SetProgramDataFolder(folder.path());
    QDir().mkpath(folder.filePath(QStringLiteral("Reports")));
    const QString reports = QStringLiteral(TARNIK_SOURCE_DIR "/printing/reports");
    for (const QString &name : QDir(reports).entryList(QDir::Files))
        QFile::copy(reports + u'/' + name, folder.filePath(QStringLiteral("Reports/") + name));
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toUtf8());
    TBenchDatabase::CreateWithLoader("bench_serial_mail", {});
    auto work = std::make_shared<TSqlWork>();
    work->SetConnectionIfSQL(TBenchDatabase::Connection());
    Services::Install<IConnectSupport>(work);
    logOn();
    generate();
    exec(QStringLiteral("CREATE TEMPORARY TABLE tmp_serial_bench (GUID VARCHAR(38) NOT NULL)"));

    SmtpTestServer sink;
    TStationMailAccount account;
    account.Smtp.Host = QStringLiteral("127.0.0.1");
    account.Smtp.Port = sink.Port();
    account.Smtp.Security = TSmtpSecurity::None;
    account.Smtp.User = QStringLiteral("jan");
    account.Smtp.Password = QStringLiteral("tajne");
    account.Smtp.TimeoutSeconds = 30;
    account.From = QStringLiteral("Biuro <biuro@firma.pl>");
    QString error;
    if (!WriteStationMailAccount(account, error))
        qFatal("the station's mail account was not written: %s", qPrintable(error));
    auto sender = std::make_shared<TApplicationMailSenderPersist>();
    sender->Init();
    Services::Install<IApplicationMailSender>(sender);
    RegisterPrintingModules();

    std::printf("serial e-mail: %d invoices of %d positions, each its PDF mailed to a local SMTP server\n", Documents,
                Positions);
    PrintBaseline("the same presenter writing the same invoices' PDFs without mailing them");
    const QString out = folder.filePath(QStringLiteral("pdf"));
    QDir().mkpath(out);
    const double pdf = pdfRun(out);
    // The mailed series in runs of a hundred: each run one SMTP connection.
    std::vector<double> perHundred;
    std::vector<long> heldKb, ownKb;
    for (int h = 0; h < Documents / 100; ++h) {
        perHundred.push_back(mailRun(h * 100 + 1, h * 100 + 100));
        heldKb.push_back(statusKb("VmRSS:"));
        ownKb.push_back(heldKb.back() - sinkKb(sink));
    }
    const int connectionsByHundreds = sink.Connections();
    // The whole series in one run.
    listDocuments(1, Documents);
    const auto t0 = std::chrono::steady_clock::now();
    const int mailed = OperacjeSerialMailOf(QStringLiteral("tmp_serial_bench"));
    const double whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / Documents;
    if (mailed != Documents)
        qFatal("%d of %d documents were mailed in one run", mailed, Documents);
    int logins = 0;
    for (const QString &line : sink.Lines())
        logins += line.startsWith(QStringLiteral("AUTH"), Qt::CaseInsensitive) ? 1 : 0;
    const QList<SmtpTestServer::Message> messages = sink.Messages();
    int pdfs = 0;
    for (const SmtpTestServer::Message &m : messages)
        pdfs += int(m.Data.count("Content-Type: application/pdf"));
    std::printf("per document: mailed series %.1f ms   PDF only %.1f ms   ratio %.2f (goal %.1f or less)\n",
                whole * 1000, pdf * 1000, whole / pdf, Goal);
    std::printf("per document by hundred:");
    for (double t : perHundred)
        std::printf(" %.1f", t * 1000);
    std::printf(" ms   last/first %.2f (goal 1.25 or less)\n", perHundred.back() / perHundred.front());
    std::printf("SMTP connections: %d for %d runs of a hundred, %d for the run of %d (goal 1); logins %d\n",
                connectionsByHundreds, Documents / 100, sink.Connections() - connectionsByHundreds, Documents, logins);
    std::printf("messages taken %lld for %d documents mailed twice, PDF attachments %d (goal one per message)\n",
                static_cast<long long>(messages.size()), Documents, pdfs);
    std::printf("memory held after each hundred:");
    for (long kb : heldKb)
        std::printf(" %.1f", kb / 1024.0);
    std::printf(" MB   peak %.1f MB\n", statusKb("VmHWM:") / 1024.0);
    std::printf("the same less what the SMTP server holds of its messages:");
    for (long kb : ownKb)
        std::printf(" %.1f", kb / 1024.0);
    std::printf(" MB   last/first %.2f (no growth: about 1)\n", double(ownKb.back()) / double(ownKb.front()));
    PrintLoad();
    Services::Install<IApplicationMailSender>(nullptr);
    Services::Install<IPresentReps>(nullptr);
    Services::Install<IConnectSupport>(nullptr);
    TBenchDatabase::DropWithLoader();
    return 0;
}
