// The similar-counterparty search and the personalised mailing:
//  - kontr_search per keystroke (the text "firma 4711 gdańsk" typed letter
//    by letter) over 100 000 counterparties with two contacts each, against
//    the raw indexed SELECT of the typed word as a symbol prefix, both
//    through the client library, in alternating rounds;
//  - 1 000 messages personalised per recipient through the application's
//    mail manager to a local SMTP sink (each also written to the contact
//    log), against the same 1 000 messages handed to the sender object
//    directly; messages per second and the resident memory after each
//    hundred messages (flat when nothing is kept per message).

#include "PartiesBench.h"

#include "places/MailGuiManager.h"

#include "support/SmtpTestServer.h"

#include "net/MailSenderServer.h"
#include "settings/StationSecret.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>

namespace {

constexpr int Counterparties = 100000;
constexpr int Messages = 1000;

void exec(const QString &sql) { TBenchDatabase::Connection()->ExecuteDirect(sql); }

void generate()
{
    // The rows go in through the bulk load, which makes the register's kept
    // lists and the search rows once for every counterparty.
    exec(QStringLiteral("CALL kontrah_bulk_prepare()"));
    exec(QStringLiteral(
        "INSERT INTO kontrah_bulk (GUID, symbol, nazwa, nip, ulica, NazwaMiasta) SELECT CONCAT('{K', seq, '}'), "
        "CONCAT('K', seq), CONCAT('Firma handlowa ', seq, ' Sp. z o.o.'), LPAD(seq * 7919 % 10000000000, 10, '0'), "
        "CONCAT('ul. Polna ', seq), ELT(1 + seq % 5, 'Gdańsk', 'Gdynia', 'Sopot', 'Kraków', 'Łódź') FROM seq_1_to_%1")
             .arg(Counterparties));
    exec(QStringLiteral("INSERT INTO kontakty_bulk (kontrGUID, typ_medium, adres) SELECT CONCAT('{K', k.seq, '}'), "
                        "IF(c.seq = 1, 3, 0), IF(c.seq = 1, CONCAT('biuro', k.seq, '@firma.pl'), '58 123 45 67') "
                        "FROM seq_1_to_%1 k, seq_1_to_2 c")
             .arg(Counterparties));
    exec(QStringLiteral("CALL kontrah_bulk_load()"));
    exec(QStringLiteral("ANALYZE TABLE kontrah, kontakty"));
}

double seconds(const std::function<void()> &body)
{
    const auto t0 = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

long residentKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

const QString Typed = QStringLiteral("firma 4711 gdańsk");

void searchPerKeystroke()
{
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    mysql_query(m, "SET NAMES cp1250");
    // Every prefix of the typed text that ends in a letter (a blank adds no word).
    QStringList prefixes;
    for (int i = 1; i <= Typed.size(); ++i)
        if (Typed[i - 1] != u' ')
            prefixes << Typed.left(i);
    const auto search = [&] {
        return seconds([&] {
            for (const QString &p : prefixes)
                RawRowCount(m, QStringLiteral("CALL kontr_search('', '%1', '', '')").arg(p));
        });
    };
    const auto raw = [&] {
        return seconds([&] {
            for (const QString &p : prefixes)
                RawRowCount(m, QStringLiteral("SELECT GUID, symbol, nazwa, nip, ulica, NazwaMiasta FROM kontrah "
                                              "WHERE symbol LIKE '%1%' ORDER BY symbol LIMIT 500")
                                   .arg(p.section(u' ', -1)));
        });
    };
    const TRatioRounds r = RatioRounds(5, search, raw);
    std::printf("%lld keystrokes, rows of the whole text: %llu\n", (long long)prefixes.size(),
                (unsigned long long)RawRowCount(m, QStringLiteral("CALL kontr_search('', '%1', '', '')").arg(Typed)));
    PrintRatioRounds("kontr_search per text / indexed", r, 0);
    std::printf("kontr_search per keystroke: %.2f ms\n", Median(r.Contender) * 1e3 / double(prefixes.size()));
    mysql_close(m);
}

class BenchManager : public TMAIL_GUI_Manager {
protected:
    QString LoggedPersonGUID() const override { return QStringLiteral("{OS-BENCH}"); }
};

void mailing()
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    SmtpTestServer sink;
    QString stored, error;
    if (!ProtectStationSecret(QStringLiteral("tajne"), stored, error))
        qFatal("%s", qPrintable(error));
    exec(QStringLiteral("INSERT INTO servers (GUID, Nazwa, serverName, serverPort, szyfrowanie) VALUES "
                        "('{SRV}', 'Lokalny', '127.0.0.1', %1, 0)")
             .arg(sink.Port()));
    exec(QStringLiteral("INSERT INTO user_account (GUID, osobaGUID, login, haslo, mail, status, RecType, ServerGUID) "
                        "VALUES ('{UA}', 'ALL', 'jan', '%1', 'biuro@firma.test', 1, 10, '{SRV}')")
             .arg(stored));
    // The server answers an account's password to a logged program session
    // only: the shared connection is the sending person's session.
    exec(QStringLiteral("INSERT INTO `%1_auth`._db_logons (session_key_sha, server_boot, connection_id, state, "
                        "osobaGUID, login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), "
                        "'LOGGED', '{OS-BENCH}', 'bench', NOW())")
             .arg(TBenchDatabase::Name()));
    QStringList addresses;
    for (int i = 0; i < Messages; ++i)
        addresses << QStringLiteral("odbiorca%1@firma.test").arg(i);

    // The sender object alone: the same messages, no personalisation, no log.
    TSmtpAccount account;
    account.Host = QStringLiteral("127.0.0.1");
    account.Port = sink.Port();
    account.User = QStringLiteral("jan");
    account.Password = QStringLiteral("tajne");
    account.Security = TSmtpSecurity::None;
    CreateMailSenderServer();
    const double plain = seconds([&] {
        for (const QString &a : addresses) {
            TMailMessage message;
            message.From = QStringLiteral("biuro@firma.test");
            message.To = {a};
            message.Subject = QStringLiteral("Oferta");
            message.Body = QStringLiteral("Szanowni Państwo,\nzapraszamy.");
            QString e;
            MailSenderServer()->Send(account, message, e);
        }
    });

    BenchManager manager;
    manager.SetSenderMode(QStringLiteral("ORG;"));
    manager.Clear();
    manager.SerialMode = smPerRecipient;
    manager.LogKey = QStringLiteral("{LOG-BENCH}");
    manager.Subject = QStringLiteral("Oferta dla [Imie_Nazwisko]");
    manager.Body = QStringLiteral("[Szanowny_Pan],\nzapraszamy.");
    for (int i = 0; i < Messages; ++i)
    {
        TMailRecipient r;
        r.Name = QStringLiteral("Odbiorca %1").arg(i);
        r.Gender = i % 2;
        r.Kind = 1;
        manager.SetRecipient(addresses[i], r);
    }
    std::vector<long> memory;
    double personalised = 0;
    for (int hundred = 0; hundred < Messages / 100; ++hundred) {
        manager.Clear();
        manager.SerialMode = smPerRecipient;
        manager.Subject = QStringLiteral("Oferta dla [Imie_Nazwisko]");
        manager.Body = QStringLiteral("[Szanowny_Pan],\nzapraszamy.");
        manager.ToAddresses = addresses.mid(hundred * 100, 100).join(u';');
        personalised += seconds([&] {
            QString e;
            if (!manager.SendSilent(e))
                qFatal("%s", qPrintable(e));
        });
        memory.push_back(residentKiB());
    }
    std::printf("\nmailing %d messages: personalised %.0f msg/s (%.2f s), sender object alone %.0f msg/s (%.2f s), "
                "ratio %.2f\n",
                Messages, Messages / personalised, personalised, Messages / plain, plain, personalised / plain);
    std::printf("resident memory after each hundred (KiB):");
    for (long kib : memory)
        std::printf(" %ld", kib);
    std::printf("\nmessages at the sink: %lld, contact-log rows: %s\n", (long long)sink.Messages().size(),
                qPrintable(TBenchDatabase::Connection()
                               ->ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM crm_contact_log_po"))
                               ->Value(0, 0)
                               .ToString()));
    FreeMailSenderServer();
}

void BM_Search(benchmark::State &state)
{
    for (auto _ : state)
        searchPerKeystroke();
}

void BM_Mailing(benchmark::State &state)
{
    for (auto _ : state)
        mailing();
}

BENCHMARK(BM_Search)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Mailing)->Unit(benchmark::kMillisecond)->Iterations(1);

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return RunOnLoadedDatabase(argc, argv, "bench_kontr_search", generate, [] {});
}
