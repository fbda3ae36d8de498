// The positions form's post of one position in an edit copy of 10, 500 and
// 2 000 positions, as the form sends it (the row written, "PO.AfterPost",
// the changed row read back into the cached rows), against the same
// server statements alone (the UPDATE and "PO.AfterPost"): the ratio must
// stay flat as the copy grows. Beside it, the list read again whole, which
// a post no longer does.
#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/D_OpngE.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUuid>

namespace {

TSQLConnection *conn() { return TBenchDatabase::Connection(); }
void exec(const QString &sql) { conn()->ExecuteDirect(sql); }
QString auth() { return u'`' + TBenchDatabase::Name() + QStringLiteral("_auth`"); }
double seconds(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }

QString value(const QString &sql)
{
    auto r = conn()->ExecuteQuery(sql);
    return r && r->RowCount() > 0 ? VarToStr(r->Value(0, 0)) : QString();
}

// A new invoice copy with n positions, recalculated once; its GUID.
QString copyWith(int n)
{
    const QString g = QUuid::createUuid().toString().toUpper();
    exec(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(g));
    exec(
        QStringLiteral("CALL Opng_E_init_set('', '%1', 1, -1, '', 4, '{K-1}', -1, 1, 0, -1, '', '', '', 0, '', '', '')")
            .arg(g));
    exec(QStringLiteral(
             "INSERT INTO oppo_e (GUID, IdnOper_e, idnoper, IdnWZ, lp, IdnTowr, idnvat, ilosc, cenanet, rabat) "
             "SELECT CONCAT('{', UUID(), '}'), '%1', '%1', '', seq, '{T-1}', IF(MOD(seq, 3) = 0, 16, 15), "
             "1 + MOD(seq, 7), 2.5 + MOD(seq, 11), MOD(seq, 5) FROM seq_1_to_%2")
             .arg(g)
             .arg(n));
    exec(QStringLiteral("CALL opng_E_Let('PO.AfterPost', '%1', '', '')").arg(g));
    return g;
}

void measure(int n)
{
    const QString g = copyWith(n);
    TDOpngE module;
    module.Attach(conn());
    module.Header->OpenPositions(0, g);
    TDataSet *ds = module.Positions->GetDataSet();
    ds->Last();
    const QString middle =
        value(QStringLiteral("SELECT GUID FROM oppo_e WHERE IdnOper_e = '%1' AND lp = %2").arg(g).arg(n / 2 + 1));
    // The baseline writes another row, so the form's cached row stays as the
    // server holds it.
    const QString other =
        value(QStringLiteral("SELECT GUID FROM oppo_e WHERE IdnOper_e = '%1' AND lp = %2").arg(g).arg(n / 2 + 2));
    int q = 1;
    const auto post = [&] {
        ds->Locate(QStringLiteral("GUID"), Variant(middle));
        QElapsedTimer t;
        t.start();
        ds->Edit();
        ds->FieldByName(QStringLiteral("ilosc"))->SetAsInteger(++q % 9 + 1);
        ds->Post();
        module.Positions->SendAfterPost();
        return seconds(t);
    };
    const auto alone = [&] {
        QElapsedTimer t;
        t.start();
        exec(QStringLiteral("UPDATE oppo_e SET ilosc = %1 WHERE GUID = '%2'").arg(++q % 9 + 1).arg(other));
        exec(QStringLiteral("CALL opng_E_Let('PO.AfterPost', '%1', '', '')").arg(g));
        return seconds(t);
    };
    const TRatioRounds rounds = RatioRounds(9, post, alone);
    std::vector<double> reads;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        module.Positions->RefreshKeepPosition();
        ds->Last();
        reads.push_back(seconds(t));
    }
    const std::string name = "post at " + std::to_string(n);
    PrintRatioRounds(name.c_str(), rounds, 0);
    std::printf("%-16s the list read again whole: %.1f ms (median)\n", "", Median(reads) * 1e3);
    exec(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '1')").arg(g));
}

}   // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    TBenchDatabase::CreateWithLoader("bench_oppoe_post", {QStringLiteral("--fresh")});
    exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{K-1}', 'K1', 'Odbiorca')"));
    exec(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('{T-1}', 'T1', 'Towar', 15)"));
    // The benchmark's connection is a logged session, as a user's station is.
    exec(QStringLiteral(
             "INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, login, "
             "last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), 'LOGGED', '{P-1}', "
             "'bench', _sys_now())")
             .arg(auth()));
    auto work = std::make_shared<TSqlWork>();
    work->SetConnectionIfSQL(conn());
    Services::Install<IConnectSupport>(work);
    std::printf("baseline: the post's server statements alone (the UPDATE of another row and PO.AfterPost)\n");
    PrintLoad();
    for (int n : {10, 500, 2000})
        measure(n);
    Services::Install<IConnectSupport>(nullptr);
    TBenchDatabase::DropWithLoader();
    return 0;
}
