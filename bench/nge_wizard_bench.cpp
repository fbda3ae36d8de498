// The new-document wizard over a firm of 2 000 counterparties, 500
// warehouses and every built-in kind of document (the kinds table brought in
// line with the server as the trade module's start does): its first page shown (the copy
// started, the server's record and its group and kind lists read, the
// window laid out and painted), which must take less than 0.3 s, against
// the server's statements of that page run alone on the same connection;
// then the step from the kinds page to the counterparty page of an invoice
// (the currency, warehouse and counterparty lists read and shown).

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "trade/documents/OperKindsSync.h"
#include "trade/editors/NgEWizard.h"
#include "trade/editors/windows/ENgE_Wizard.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "db/ClientDataSet.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "ui/Button.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QUuid>

namespace {

constexpr int Counterparties = 2000, Warehouses = 500;
constexpr double GoalSeconds = 0.3;

TSQLConnection *conn() { return TBenchDatabase::Connection(); }
void exec(const QString &sql) { conn()->ExecuteDirect(sql); }
QString auth() { return u'`' + TBenchDatabase::Name() + QStringLiteral("_auth`"); }
QString guid() { return QUuid::createUuid().toString().toUpper(); }
double seconds(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }

QString value(const QString &sql)
{
    auto r = conn()->ExecuteQuery(sql);
    return r && r->RowCount() > 0 ? VarToStr(r->Value(0, 0)) : QString();
}

void generate()
{
    exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, nip, ugrpGUID) SELECT CONCAT('{K', seq, '}'), "
                        "CONCAT('K', LPAD(seq, 5, '0')), CONCAT('Firma handlowa ', seq, ' Sp. z o.o.'), "
                        "LPAD(seq * 7919 % 10000000000, 10, '0'), 'ALL' FROM seq_1_to_%1")
             .arg(Counterparties));
    exec(QStringLiteral("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol, primarymag, ugrpguid) SELECT seq, "
                        "CONCAT('Magazyn ', seq), CONCAT('M', seq), seq = 1, 'ALL' FROM seq_1_to_%1")
             .arg(Warehouses));
    // The benchmark's connection is a logged session of a person of
    // everybody's group, as a user's station is.
    exec(QStringLiteral("INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('{P-1}', '{P-1}'), ('{P-1}', 'ALL')")
             .arg(auth()));
    exec(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, login, "
                        "last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), 'LOGGED', '{P-1}', "
                        "'bench', _sys_now())")
             .arg(auth()));
    exec(QStringLiteral("ANALYZE TABLE kontrah, Magazyny"));
}

// The first page: the wizard prepared and its window shown and painted.
double firstPage(const QString &g, QStringList *sent = nullptr)
{
    if (sent)
        conn()->TraceCallback = [sent](const QString &sql) { *sent << sql; };
    QElapsedTimer t;
    t.start();
    TNgEWizard wizard(QStringLiteral("STZTMG"), g, -1, -1);
    if (!wizard.Prepare())
        qFatal("the wizard had no page to show");
    TENgE_Wizard window(wizard);
    window.show();
    (void)window.grab();
    const double s = seconds(t);
    conn()->TraceCallback = nullptr;
    wizard.ClearEditCopy();
    return s;
}

// The server's statements of the first page alone, on a new copy's GUID.
double statementsAlone(const QStringList &sent, const QString &sentGuid)
{
    const QString g = guid();
    QElapsedTimer t;
    t.start();
    for (QString sql : sent) {
        sql.replace(sentGuid, g);
        conn()->ExecuteQuery(sql);
    }
    const double s = seconds(t);
    exec(QStringLiteral("CALL opng_E_Let('clear', '%1', '', '')").arg(g));
    return s;
}

// From the kinds page with an invoice chosen to the counterparty page shown.
double toCounterparties()
{
    const QString g = guid();
    TNgEWizard wizard(QStringLiteral("STZTMG"), g, -1, -1);
    wizard.Prepare();
    TENgE_Wizard window(wizard);
    window.show();
    wizard.List(TNgEWizard::wpGrupa)->Locate(QStringLiteral("OpTyp"), Variant(0));
    window.ButtonNext->click();
    wizard.List(TNgEWizard::wpOperacje)->Locate(QStringLiteral("rodzaj"), Variant(1));
    QElapsedTimer t;
    t.start();
    window.ButtonNext->click();                                   // the kind: its lists read
    window.ButtonNext->click();                                   // PLN
    window.ButtonNext->click();                                   // own positions
    window.ButtonNext->click();                                   // the issuing warehouse
    (void)window.grab();
    const double s = seconds(t);
    if (window.CurrentPage() != TNgEWizard::wpKontrahent)
        qFatal("the wizard stands on page %d, not on the counterparties", window.CurrentPage());
    if (wizard.List(TNgEWizard::wpKontrahent)->RecordCount() != Counterparties)
        qFatal("the counterparty list holds %d rows", wizard.List(TNgEWizard::wpKontrahent)->RecordCount());
    wizard.ClearEditCopy();
    return s;
}

}   // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TBenchDatabase::CreateWithLoader("bench_nge_wizard", {QStringLiteral("--fresh")});
    generate();
    auto work = std::make_shared<TSqlWork>();
    work->SetConnectionIfSQL(conn());
    Services::Install<IConnectSupport>(work);
    SyncOperKinds(work.get(), skfTradeModule);

    std::printf("counterparties %s, warehouses %s, kinds %s (offered to a new document: %s)\n",
                qPrintable(value(QStringLiteral("SELECT COUNT(*) FROM kontrah"))),
                qPrintable(value(QStringLiteral("SELECT COUNT(*) FROM Magazyny"))),
                qPrintable(value(QStringLiteral("SELECT COUNT(*) FROM operdoc"))),
                qPrintable(value(QStringLiteral("SELECT COUNT(*) FROM operdoc WHERE valid = 1"))));
    // One run first: the statements a first page sends, and warm caches.
    QStringList sent;
    const QString traced = guid();
    firstPage(traced, &sent);
    const TRatioRounds first = RatioRounds(
        9, [] { return firstPage(guid()); }, [&] { return statementsAlone(sent, traced); });
    std::vector<double> steps;
    for (int i = 0; i < 5; ++i)
        steps.push_back(toCounterparties());

    std::printf("\nbaseline: the first page's %lld server statements run alone on the same connection\n",
                qlonglong(sent.size()));
    PrintLoad();
    PrintRatioRounds("wizard's first page", first, 0);
    std::printf("wizard's first page %.1f ms (median): goal < %.0f ms %s\n", Median(first.Contender) * 1e3,
                GoalSeconds * 1e3, Median(first.Contender) < GoalSeconds ? "met" : "NOT met");
    std::printf("kinds page to the counterparty page (%d counterparties, %d warehouses): %.1f ms (median of %zu)\n",
                Counterparties, Warehouses, Median(steps) * 1e3, steps.size());
    Services::Install<IConnectSupport>(nullptr);
    TBenchDatabase::DropWithLoader();
    return 0;
}
