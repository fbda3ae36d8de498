// The assortment-from-deliveries filling of 2 000 positions of an edit copy
// from 2 000 checked deliveries (each position added by the server and
// posted through the copy's positions shell, as the wizard's Finish does), against the same 2 000
// rows inserted raw into the copy in one statement with one recalculation
// of the copy; 200 positions beside it show how the cost grows with the
// count (each position the server adds reads back its own row and the one
// sent before it, so the ratio stays the same at both sizes).
#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "trade/editors/AsortymentFill.h"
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

// Times two ways of writing the same number of positions into a document's edit copy and prints
// their ratio at two sizes. Main prepares one buyer, one goods item and a logged-on session, then
// for each size builds the deliveries and hands two closures to RatioRounds. Each closure opens
// its own copy, returns only the seconds spent writing and recalculating, and clears the copy
// afterwards. Positions is shared state: deliveries() and both closures read it, so it has to be
// set before any of them runs.
int Positions = 2000;

TSQLConnection *conn() { return TBenchDatabase::Connection(); }
void exec(const QString &sql) { conn()->ExecuteDirect(sql); }
QString auth() { return u'`' + TBenchDatabase::Name() + QStringLiteral("_auth`"); }
double seconds(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }

// Opens an empty edit copy under a new upper-case GUID and returns that GUID, the key of every
// later statement on the copy. It names the buyer '{K-1}', which main inserts first. The caller
// clears the copy.
QString newCopy()
{
    const QString g = QUuid::createUuid().toString().toUpper();
    exec(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(g));
    exec(QStringLiteral("CALL Opng_E_init_set('', '%1', 10, -1, '', 4, '{K-1}', -1, 1, 0, -1, '', '', '', 0, '', '', '')")
             .arg(g));
    return g;
}

// The deliveries as the wizard has them after the user checked them all.
std::unique_ptr<TClientDataSet> deliveries()
{
    auto ds = std::make_unique<TClientDataSet>();
    for (const char *f : {"GUID", "Checked", "nazwa", "nrseryjny", "info"})
        ds->FieldDefs().Add(QString::fromLatin1(f), ftString, 40);
    ds->FieldDefs().Add(QStringLiteral("dostepne"), ftFloat, 0);
    ds->FieldDefs().Add(QStringLiteral("dostepne_do_zwrotu"), ftFloat, 0);
    ds->CreateDataSet();
    for (int i = 0; i < Positions; ++i) {
        ds->Append();
        ds->FieldByName(QStringLiteral("GUID"))->SetAsString(QStringLiteral("{D-%1}").arg(i));
        ds->FieldByName(QStringLiteral("Checked"))->SetAsString(QStringLiteral("1"));
        ds->FieldByName(QStringLiteral("nazwa"))->SetAsString(QStringLiteral("Towar"));
        // One unit from each delivery, so the total available equals the quantity the fill asks
        // for: 200 deliveries for 200 units.
        ds->FieldByName(QStringLiteral("dostepne"))->SetAsFloat(1);
        ds->FieldByName(QStringLiteral("dostepne_do_zwrotu"))->SetAsFloat(0);
        ds->Post();
    }
    return ds;
}

}   // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    TBenchDatabase::CreateWithLoader("bench_asortyment", {QStringLiteral("--fresh")});
    exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{K-1}', 'K1', 'Odbiorca')"));
    exec(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('{T-1}', 'T1', 'Towar', 15)"));
    // CONNECTION_ID() is evaluated by the session that sends the insert, so the row marks the
    // shared connection itself as logged on. It must go through the same connection the benchmark
    // then works on.
    exec(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, login, "
                        "last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), 'LOGGED', '{P-1}', "
                        "'bench', _sys_now())")
             .arg(auth()));
    auto work = std::make_shared<TSqlWork>();
    work->SetConnectionIfSQL(conn());
    Services::Install<IConnectSupport>(work);
    std::printf("baseline: the same rows inserted raw into the copy in one statement, then PO.AfterPost\n");
    PrintLoad();
    for (int n : {200, 2000}) {
    // Set before deliveries() is called, which takes its row count from here.
    Positions = n;
    std::unique_ptr<TClientDataSet> checked = deliveries();
    const auto fill = [&] {
        const QString g = newCopy();
        // Creating the module, loading the header and opening the positions come before the timer,
        // so the ratio compares the writing and not the opening of an editor.
        TDOpngE module;
        module.Attach(conn());
        module.Header->EditRecord(Variant(g), TPersistentDataSetBrowseShell::saEdit);
        module.Header->OpenPositions(0, g);
        QElapsedTimer t;
        t.start();
        TAsortymentFill f;
        f.GoodsGUID = QStringLiteral("{T-1}");
        f.Needed = Currency::FromInt(Positions);
        f.Rodzaj = 10;
        // The fill gets its new positions through this callback, that is through the positions
        // shell and not straight from the dataset. The module is captured by reference and
        // outlives f, which is declared after it.
        f.AppendPosition = [&module] { module.Positions->InsertPosition(); };
        f.Fill(module.Header->GetDataSet(), module.Positions->GetDataSet(), checked.get());
        // Kept inside the timed stretch, because the raw side also pays for its closing
        // recalculation.
        module.Positions->SendAfterPost();
        // Taken before the count below, so neither the check nor the clearing is timed.
        const double s = seconds(t);
        {
            // The count and sum are printed for the reader and not compared with anything; SUM is
            // Null if no position was written.
            auto r = conn()->ExecuteQuery(QStringLiteral("SELECT COUNT(*), SUM(ilosc) FROM oppo_e WHERE IdnOper_e = '%1'").arg(g));
            std::printf("positions written: %s, quantity %s\n", qPrintable(VarToStr(r->Value(0, 0))),
                        qPrintable(VarToStr(r->Value(0, 1))));
        }
        exec(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '1')").arg(g));
        return s;
    };
    const auto raw = [&] {
        const QString g = newCopy();
        QElapsedTimer t;
        t.start();
        // The sequence table supplies one row per position, so a single statement writes them all,
        // and UUID() gives each row its own key. The copy's GUID fills both key columns marked %1.
        exec(QStringLiteral("INSERT INTO oppo_e (GUID, IdnOper_e, idnoper, IdnWZ, lp, IdnTowr, towrnazwa, ilosc, "
                            "iloscdo, Guid_Dostawy, zmagazynu) SELECT CONCAT('{', UUID(), '}'), '%1', '%1', '', seq, "
                            "'{T-1}', 'Towar', 1, 1, CONCAT('{D-', seq, '}'), 1 FROM seq_1_to_%2")
                 .arg(g)
                 .arg(Positions));
        // One recalculation for the whole batch, timed together with the insert.
        exec(QStringLiteral("CALL opng_E_Let('PO.AfterPost', '%1', '', '')").arg(g));
        const double s = seconds(t);
        exec(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '1')").arg(g));
        return s;
    };
    // With a single round there is one ratio per size, so its median and minimum are the same
    // number.
    const TRatioRounds rounds = RatioRounds(1, fill, raw);
    PrintRatioRounds(n == 200 ? "fill 200" : "fill 2000", rounds, 0);
    }
    // The service is withdrawn before the database is dropped, so nothing can reach the dropped
    // database through it; `work` still holds the object until main returns.
    Services::Install<IConnectSupport>(nullptr);
    TBenchDatabase::DropWithLoader();
    return 0;
}
