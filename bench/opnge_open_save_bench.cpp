// The edit copy's header editor over a stored document of 2 000 positions:
// opened (the copy started, the window's header, state row, VAT table and
// positions read) and saved unchanged ("Zapisz": the checks, the apply, the
// copy dropped), against the same rows read raw (the header and its
// positions) and written raw (an UPDATE of the header and of every position
// by key); and the close's question to the server (IS_need_Apply, which
// compares the copy with the stored document column by column) against the
// same rows read raw.
#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/windows/E_OpngE.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QUuid>

namespace {

TSQLConnection *conn() { return TBenchDatabase::Connection(); }
void exec(const QString &sql) { conn()->ExecuteDirect(sql); }
QString auth() { return u'`' + TBenchDatabase::Name() + QStringLiteral("_auth`"); }
double seconds(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }

// A stored invoice with n positions: a new copy filled and applied.
QString storedWith(int n)
{
    const QString g = QUuid::createUuid().toString().toUpper();
    exec(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(g));
    exec(QStringLiteral("CALL Opng_E_init_set('', '%1', 1, -1, '', 4, '{K-1}', -1, 1, 0, -1, '', '', '', 0, '', '', '')")
             .arg(g));
    exec(QStringLiteral("INSERT INTO oppo_e (GUID, IdnOper_e, idnoper, IdnWZ, lp, IdnTowr, idnvat, ilosc, cenanet, rabat) "
                        "SELECT CONCAT('{', UUID(), '}'), '%1', '%1', '', seq, '{T-1}', IF(MOD(seq, 3) = 0, 16, 15), "
                        "1 + MOD(seq, 7), 2.5 + MOD(seq, 11), MOD(seq, 5) FROM seq_1_to_%2")
             .arg(g)
             .arg(n));
    exec(QStringLiteral("CALL opng_E_Let('PO.AfterPost', '%1', '', '')").arg(g));
    exec(QStringLiteral("CALL opng_E_Let('Apply', '%1', '', '1')").arg(g));
    exec(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(g));
    return g;
}

void readRaw(const QString &g)
{
    auto h = conn()->ExecuteQuery(QStringLiteral("SELECT * FROM opng WHERE GUID = '%1'").arg(g));
    auto p = conn()->ExecuteQuery(QStringLiteral("SELECT * FROM oppo WHERE GUIDNg = '%1' ORDER BY lp").arg(g));
    (void)h;
    (void)p;
}

}   // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TBenchDatabase::CreateWithLoader("bench_opnge_open_save", {QStringLiteral("--fresh")});
    exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{K-1}', 'K1', 'Odbiorca')"));
    exec(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('{T-1}', 'T1', 'Towar', 15)"));
    exec(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{T-1}', 1, 1000000)"));
    exec(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, login, "
                        "last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), 'LOGGED', '{P-1}', "
                        "'bench', _sys_now())")
             .arg(auth()));
    auto work = std::make_shared<TSqlWork>();
    work->SetConnectionIfSQL(conn());
    Services::Install<IConnectSupport>(work);
    const QString g = storedWith(2000);
    std::printf("a stored document of 2 000 positions\n");
    PrintLoad();

    double need = 0;
    const auto openAndSave = [&] {
        QElapsedTimer t;
        t.start();
        if (TShellOpngE::InitEdit(g, QStringLiteral("EDIT")) != 0)
            std::abort();
        TEOpngE doc(g);
        QElapsedTimer n;
        n.start();
        conn()->ExecuteQuery(QStringLiteral("CALL _ng_E_Tools('IS_need_Apply', '%1', 'OP', '')").arg(g));
        need = seconds(n);
        if (!doc.SaveDocument(true))
            std::abort();
        return seconds(t);
    };
    const auto raw = [&] {
        QElapsedTimer t;
        t.start();
        readRaw(g);
        exec(QStringLiteral("UPDATE opng SET opis = opis WHERE GUID = '%1'").arg(g));
        exec(QStringLiteral("UPDATE oppo SET ilosc = ilosc, cenanet = cenanet WHERE GUIDNg = '%1'").arg(g));
        return seconds(t);
    };
    const TRatioRounds rounds = RatioRounds(5, openAndSave, raw);
    PrintRatioRounds("open and save unchanged vs raw read and write", rounds, 0);
    std::vector<double> reads;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        readRaw(g);
        reads.push_back(seconds(t));
    }
    std::printf("%-16s the close's IS_need_Apply: %.1f ms (last), the same rows read raw: %.1f ms (median)\n", "",
                need * 1e3, Median(reads) * 1e3);
    Services::Install<IConnectSupport>(nullptr);
    TBenchDatabase::DropWithLoader();
    return 0;
}
