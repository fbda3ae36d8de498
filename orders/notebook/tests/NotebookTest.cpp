// The supplier order notebook on the real server: the goods and stock lists
// of the kinds, the proposals over them equal to the pure computation, typed
// filters and file contents that never change a statement, the notebook
// file's round trip, and one supplier order per supplier and date
// registered and numbered by the server.

#include "orders/notebook/Notebook.h"
#include "orders/notebook/NotebookOrders.h"

#include "support/WorkFixture.h"
#include "trade/documents/tests/SessionAccount.h"
#include "trade/registers/tests/ServerRights.h"

#include "core/Variant.h"
#include "services/ShellServices.h"
#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <random>

#include <unistd.h>

namespace {

// Stands in for the logged person with fixed answers: level 5 for whatever right is asked about,
// and not an administrator. What a test sees therefore depends on the rights granted on the server
// connection, not on this class.
class NotebookUser : public IUser {
public:
    QString GetLogin() const override { return QStringLiteral("jan"); }
    int GetLevel(const QString &) const override { return 5; }
    bool IsAdministrator() const override { return false; }
};

// Fixture that gives each test the same small world: two suppliers, five goods, four price rows
// and no stock. Tests add stock through stockRow and work on conn, the connection that SetUp also
// fills the tables over.
class Notebook : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        // These tables are emptied whole, so the row counts and exact lists in the tests hold. In
        // kontrah only the two rows used here are replaced.
        for (const char *t : {"zmng", "zmpo", "zmng_vat", "TowrPo", "TowrNg", "cennik", "IReg"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        exec("DELETE FROM kontrah WHERE GUID IN ('{D1}', '{D2}')");
        exec("INSERT INTO kontrah (GUID, Symbol, Nazwa, czasrealizacji, dlmagazynu) VALUES "
             "('{D1}', 'DOST1', 'Dostawca pierwszy', 3, 30), ('{D2}', 'DOST2', 'Dostawca drugi', 0, 14)");
        // Only A, B and C are expected in notebooks. S has usluga 1 and Z has zamw_status 1, and
        // the tests rely on both staying out. A and B come in packages of 10 from {D1}, which the
        // proposal figures and the order grouping depend on.
        exec("INSERT INTO TowrNg (GUID, idn, symbol, nazwa, vat, DostawcaGUID, treenode, ilewopakowaniu, "
             "ilewopakowaniu_zbiorczym_d, usluga, zamw_status) VALUES "
             "('{A}', 1, 'A', 'Towar A', 15, '{D1}', 'SPOZ/NAB', 10, 10, 0, 0), "
             "('{B}', 2, 'B', 'Towar B', 15, '{D1}', 'SPOZ/PIE', 10, 10, 0, 0), "
             "('{C}', 3, 'C', 'Towar C', 15, '{D2}', 'CHEM', 1, 1, 0, 0), "
             "('{S}', 4, 'S', 'Usługa', 15, '{D2}', 'CHEM', 1, 1, 1, 0), "
             "('{Z}', 5, 'Z', 'Zablokowany', 15, '{D2}', 'CHEM', 1, 1, 0, 1)");
        exec("INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena) VALUES ('{A}', 1, 0, 0, 2.5), "
             "('{B}', 1, 0, 0, 4), ('{C}', 1, 0, 0, 10), ('{C}', 0, 0, 0, 99)");
        // The purchase prices are the server's to show: the session's person
        // holds the right unless a test takes it.
        LogProgramSession();
        GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("GlobWidocznoscCenZakupu"), 1);
        store = std::make_shared<TDRegKelt>();
        Services::Install<IRegKelt>(store);
        Services::Install<IUser>(std::make_shared<NotebookUser>());
    }
    void TearDown() override
    {
        // The right is dropped first, while conn is still there to do it. The two services are
        // then uninstalled so that the next fixture does not find this one's store or user.
        DropServerRights(*conn, Db().Name(), QStringLiteral("E"));
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IUser>(nullptr);
        WorkFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    // Adds one stock row for one item in one warehouse. The goods text is filled in first, so it
    // must not contain a marker from %2 to %7, which the later arg calls would replace.
    void stockRow(const char *goods, int warehouse, double ilosc, double zam, double zamOO, double minimum,
                  double sr365 = 0)
    {
        exec(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, zamowiono, zamowiono_OO, stan_minimalny, "
                            "sr365) VALUES ('%1', %2, %3, %4, %5, %6, %7)")
                 .arg(QString::fromLatin1(goods))
                 .arg(warehouse)
                 .arg(ilosc)
                 .arg(zam)
                 .arg(zamOO)
                 .arg(minimum)
                 .arg(sr365));
    }
    // Keeps the notebook's row order, so comparing the result with a list checks the sorting as
    // well as the contents.
    QStringList symbols(const TNotebook &n)
    {
        QStringList out;
        for (const TNotebookRow &r : n.Rows)
            out << r.TowrSymbol;
        return out;
    }
    std::shared_ptr<TDRegKelt> store;
};

TEST_F(Notebook, KindsListTheirGoodsAndTheShortageProposalsFollowTheStock)
{
    // A: minimum 10 in both warehouses, potential 4 and 5: short in both.
    // B: potential 4 and 12: short only in the first.
    stockRow("{A}", 1, 4, 0, 0, 10);
    stockRow("{A}", 2, 6, 1, 2, 10);
    stockRow("{B}", 1, 4, 0, 0, 10);
    stockRow("{B}", 2, 12, 0, 0, 10);
    // C has 50 against a minimum of 10, so it is covered and must stay out of the shortage list.
    stockRow("{C}", 1, 50, 0, 0, 10);
    TNotebook n;
    TNotebookFilter f;
    f.Kind = nkBraki;
    n.Open(conn.get(), f);
    EXPECT_EQ(symbols(n), (QStringList{"A", "B"})) << "services, blocked and covered goods are not listed";
    // The alert minimum adds up only the warehouses that are short: 10 + 10 for A, but just 10 for
    // B, whose second warehouse is covered.
    EXPECT_DOUBLE_EQ(n.Rows[0].min_stan_alert, 20);
    EXPECT_DOUBLE_EQ(n.Rows[1].min_stan_alert, 10);
    EXPECT_DOUBLE_EQ(n.Rows[0].Cena, 2.5);
    EXPECT_EQ(n.Rows[0].KontrSymbol, QStringLiteral("DOST1"));
    {
        // Without "GlobWidocznoscCenZakupu" the server sends no purchase price.
        GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("GlobWidocznoscCenZakupu"), 0);
        // A second notebook is opened here so that n keeps its rows and prices for the proposals
        // below. The rows themselves must still be listed; only the price drops to 0.
        TNotebook hidden;
        hidden.Open(conn.get(), f);
        ASSERT_EQ(symbols(hidden), (QStringList{"A", "B"}));
        EXPECT_DOUBLE_EQ(hidden.Rows[0].Cena, 0);
        EXPECT_DOUBLE_EQ(hidden.Rows[1].Cena, 0);
        // The right is given back because the rest of the test goes on opening notebooks over the
        // same connection.
        GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("GlobWidocznoscCenZakupu"), 1);
    }
    n.CalculateProposals(0.3, false);
    // A needs 20 less the potentials 4 and 5, which is 11, and in packages of 10 that becomes 20.
    EXPECT_DOUBLE_EQ(n.Rows[0].IlePot, 11);
    EXPECT_DOUBLE_EQ(n.Rows[0].Ile, 20);
    // B's minimum counts one warehouse while its potential counts both: 10 - (4 + 12) = -6. A
    // negative need proposes 0.
    EXPECT_DOUBLE_EQ(n.Rows[1].IlePot, -6);
    EXPECT_DOUBLE_EQ(n.Rows[1].Ile, 0);
    EXPECT_FALSE(n.Saved);

    f.Kind = nkPlanowanie;
    n.Open(conn.get(), f);
    // This kind does not ask for a shortage, so the covered C appears too, while the service S and
    // the blocked Z still do not.
    EXPECT_EQ(symbols(n), (QStringList{"A", "B", "C"}));
    // A branch takes in what lies under it: SPOZ matches SPOZ/NAB and SPOZ/PIE but not CHEM.
    f.TreePath = QStringLiteral("SPOZ");
    n.Open(conn.get(), f);
    EXPECT_EQ(symbols(n), (QStringList{"A", "B"}));
    // Stock is keyed by goods, so the four stock rows of A and B make two entries.
    EXPECT_EQ(n.Stock.size(), 2) << "the stock covers the same goods";
    // Typed text is a value: quotes, wildcards and comment marks match nothing.
    for (const char *hostile : {"%", "_", "x' OR '1'='1", "SPOZ%' OR 1=1 -- ", "') UNION SELECT 1 -- "}) {
        // A "%" taken as a wildcard would match the tree path of all three goods, so an empty list
        // shows that the text was compared as it stands.
        f.TreePath = QString::fromUtf8(hostile);
        n.Open(conn.get(), f);
        EXPECT_TRUE(n.Rows.isEmpty()) << hostile;
    }
}

// The proposals the notebook computes over the stock it read equal the pure
// computation over the stock rows the server holds, over generated cases.
TEST_F(Notebook, ProposalsOverTheServersStockEqualThePureComputation)
{
    // The fixed seed repeats the same cases on each run with a given standard library, so a
    // failure can be reproduced. Another library may draw other numbers, as the distribution's
    // algorithm is not laid down by the standard.
    std::mt19937 rnd(1430);
    std::uniform_int_distribution<int> q(0, 40);
    struct Made {
        double ilosc, zam, zamOO, minimum, sr;
    };
    // Keyed by goods GUID. The position in the list stands for the warehouse: index 0 is warehouse
    // 1, index 1 is warehouse 2.
    QHash<QString, QList<Made>> made;
    for (const char *g : {"{A}", "{B}", "{C}"})
        for (int w = 1; w <= 2; ++w) {
            // The divisions are on integers, so the ordered quantities are whole numbers from 0 to
            // 10 and from 0 to 13. Braces evaluate their values left to right, which keeps the
            // order of the draws fixed.
            const Made m{double(q(rnd)), double(q(rnd) / 4), double(q(rnd) / 3), double(q(rnd)), double(q(rnd))};
            stockRow(g, w, m.ilosc, m.zam, m.zamOO, m.minimum, m.sr);
            made[QString::fromLatin1(g)] << m;
        }
    for (int kind : {0, 2, 3, 5, 7})
        for (int warehouse : {AllWarehouses, 1, 2}) {
            TNotebook n;
            TNotebookFilter f;
            f.Kind = kind;
            f.Warehouse = warehouse;
            n.Open(conn.get(), f);
            n.CalculateProposals(0.3, false);
            // Only listed goods are compared. An item that the kind leaves out is not checked
            // here, and an empty list passes.
            for (const TNotebookRow &r : n.Rows) {
                QList<TNotebookStock> rows;
                const QList<Made> &ms = made[r.GUID];
                // There is no test on the notebook's warehouse here: the expected alert minimum
                // covers both warehouses even when the filter names one.
                for (int w = 0; w < ms.size(); ++w) {
                    TNotebookStock s;
                    s.idnmagazynu = w + 1;
                    s.Ilosc = ms[w].ilosc, s.zamowiono = ms[w].zam, s.zamowiono_OO = ms[w].zamOO;
                    if (NotebookKindPerDay(kind))   // the per-day stock counts open positions: none here
                        s.zamowiono = s.zamowiono_OO = 0;
                    s.stan_minimalny = ms[w].minimum, s.sr_sprzed365 = ms[w].sr;
                    // The shortage is the minimum less the potential. With minimum 10, stock 6, 1
                    // on order and 2 ordered by customers it is 10 - (6 - 2 + 1) = 5.
                    s.Braki = s.stan_minimalny - (s.Ilosc - s.zamowiono_OO + s.zamowiono);
                    s.ilewopakowaniu = s.ilewopakowaniu_zbiorczym_d = r.GUID == QStringLiteral("{C}") ? 1 : 10;
                    // The shortage kinds' goods statements sum only the short rows.
                    if (kind == nkBraki && !(s.Ilosc + s.zamowiono - s.zamowiono_OO < s.stan_minimalny))
                        continue;
                    // This kind ignores what is already on order. Stock 8 with 5 on order and a
                    // minimum of 10 is short here, since 8 < 10, but not under nkBraki, where 13
                    // covers it. Stock equal to the minimum is not short in either.
                    if (kind == nkBrakiOdbiorcow && !(s.Ilosc - s.zamowiono_OO < s.stan_minimalny))
                        continue;
                    rows << s;
                }
                TNotebookProposalInput in;
                in.czasrealizacji = r.czasrealizacji;
                in.dlmagazynu = r.dlmagazynu;
                double minimum = 0;
                for (const TNotebookStock &s : rows)
                    minimum += s.stan_minimalny;
                in.min_stan_alert = minimum;
                EXPECT_DOUBLE_EQ(r.min_stan_alert, minimum) << kind << " " << r.TowrSymbol.toStdString();
                // Only the kind and warehouse are set. The other settings keep their defaults, so
                // the comparison relies on those agreeing with the 0.3 and false given to
                // CalculateProposals.
                TNotebookProposalSettings st;
                st.Kind = kind;
                st.Warehouse = warehouse;
                // The stock rows of the notebook are every warehouse of the item.
                QList<TNotebookStock> all;
                // The computation receives both warehouses unfiltered, while the minimum in its
                // input came from the short rows alone. Passing the filtered rows here would lose
                // the surplus of a covered warehouse.
                for (int w = 0; w < ms.size(); ++w) {
                    // When the filter kept no row, value(0) gives a default one instead of
                    // failing. The fields that matter are set again below for each warehouse.
                    TNotebookStock s = rows.value(0);
                    s.idnmagazynu = w + 1;
                    s.Ilosc = ms[w].ilosc, s.zamowiono = ms[w].zam, s.zamowiono_OO = ms[w].zamOO;
                    if (NotebookKindPerDay(kind))   // the per-day stock counts open positions: none here
                        s.zamowiono = s.zamowiono_OO = 0;
                    s.stan_minimalny = ms[w].minimum, s.sr_sprzed365 = ms[w].sr;
                    s.Braki = s.stan_minimalny - (s.Ilosc - s.zamowiono_OO + s.zamowiono);
                    s.ilewopakowaniu = s.ilewopakowaniu_zbiorczym_d = r.GUID == QStringLiteral("{C}") ? 1 : 10;
                    all << s;
                }
                const TNotebookProposal want = ComputeNotebookProposal(st, in, all);
                EXPECT_DOUBLE_EQ(r.IlePot, want.P) << kind << "/" << warehouse << " " << r.TowrSymbol.toStdString();
                EXPECT_DOUBLE_EQ(r.Ile, want.Q) << kind << "/" << warehouse << " " << r.TowrSymbol.toStdString();
            }
        }
}

TEST_F(Notebook, TheFileKeepsFilterValuesAndRowsAndNeverStatementText)
{
    stockRow("{A}", 1, 4, 0, 0, 10);
    TNotebook n;
    TNotebookFilter f;
    f.Kind = nkBrakiNaDzien;
    f.Warehouse = 1;
    f.TreePath = QStringLiteral("SPOZ");
    f.Day = QDate(2027, 1, 15);
    n.Open(conn.get(), f);
    // Stock exists only for {A}, yet both goods of the branch are listed. The assertion stops the
    // test before rows 0 and 1 are indexed.
    ASSERT_EQ(n.Rows.size(), 2);
    n.Rows[0].Ile = 12.5;
    n.Rows[0].terminrealizacji = QDate(2027, 2, 1);
    // Quotes, an ampersand, angle brackets and Polish letters must survive the XML escaping and
    // the encoding in both directions.
    n.Rows[1].Kontrahent = QStringLiteral("Dostawca \"cudzysłów\" & <znaki> ąęś");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notatnik.xml"));
    QString error;
    ASSERT_TRUE(n.SaveToFile(path, &error)) << error.toStdString();
    TNotebook back;
    ASSERT_TRUE(back.LoadFromFile(path, &error)) << error.toStdString();
    EXPECT_EQ(back.Filter, f);
    EXPECT_EQ(back.Rows, n.Rows);
    EXPECT_EQ(back.Modified, n.Modified);
    // Loading gets no connection, so the stock is read afterwards from the server for the rows
    // that came from the file.
    back.OpenStock(conn.get());
    EXPECT_EQ(back.Stock.value(QStringLiteral("{A}")).size(), 1);

    // A file carrying statement text: the text is never read; a bad kind
    // or a broken row refuses the whole file and keeps the notebook.
    const struct {
        const char *Body;
        bool Loads;
    } files[] = {
        {"<notatnik_zamowien TrybNotatnika=\"0\" waluta=\"0\" Magazyn=\"-3\" WhereStatment=\"1=1; DROP TABLE TowrNg\" "
         "Drzewo=\"x' OR 1=1 -- \"/>",
         true},
        {"<notatnik_zamowien TrybNotatnika=\"9\" waluta=\"0\" Magazyn=\"-3\"/>", false},
        {"<notatnik_zamowien TrybNotatnika=\"0\" waluta=\"0\" Magazyn=\"-3\"><towar GUID=\"{A}\" Ile=\"x\" "
         "terminrealizacji=\"2027-01-01\"/></notatnik_zamowien>",
         false},
        {"<inny/>", false},
    };
    for (const auto &file : files) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.Body);
        out.close();
        // Each file is loaded into a new copy of the filled notebook, so one case cannot affect
        // the next and a refused load has rows to preserve.
        TNotebook loaded = back;
        EXPECT_EQ(loaded.LoadFromFile(path, &error), file.Loads) << file.Body;
        if (!file.Loads) {
            EXPECT_EQ(loaded.Rows, back.Rows);
            continue;
        }
        // The copy brought the stock of {A} with it. The loaded file has no rows, so none of that
        // stock may remain.
        loaded.OpenStock(conn.get());
        EXPECT_TRUE(loaded.Stock.isEmpty());
    }
    // The five goods from SetUp are still there, so the DROP TABLE text in the first file was not
    // run.
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM TowrNg")), QStringLiteral("5"));
}

TEST_F(Notebook, OneSupplierOrderPerSupplierAndDateNumberedByTheServer)
{
    TNotebook n;
    n.Open(conn.get(), TNotebookFilter{});
    ASSERT_EQ(symbols(n), (QStringList{"A", "B", "C"}));
    const QDate first(2027, 3, 1), second(2027, 3, 8);
    n.Rows[0].Ile = 10, n.Rows[0].terminrealizacji = first;
    n.Rows[1].Ile = 4, n.Rows[1].terminrealizacji = second;   // same supplier, other date
    n.Rows[2].Ile = -3;                                      // never ordered
    TNotebookRow again = n.Rows[0];                          // a cloned row: same supplier and date
    again.Ile = 5;
    n.Rows << again;
    // Orders refer to notebook rows by index, so n.Rows must not be reordered or shortened between
    // this call and the registration below.
    const QList<TNotebookSupplierOrder> orders = n.SupplierOrders();
    ASSERT_EQ(orders.size(), 2);
    EXPECT_EQ(orders[0].Termin, first);
    EXPECT_EQ(orders[0].Rows, (QList<int>{0, 3}));
    // Rows 0 and 3 together: (10 + 5) * 2.5 = 37.5.
    EXPECT_DOUBLE_EQ(orders[0].Value, 37.5);
    EXPECT_EQ(orders[1].Rows, (QList<int>{1}));
    // Row 3 has a quantity but is not in the list passed in, and row 2 is negative, which leaves
    // rows 0 and 1.
    EXPECT_EQ(n.ProductionList({0, 1, 2}).size(), 2) << "only the rows shown with Ile > 0";

    QStringList numbers;
    for (const TNotebookSupplierOrder &o : orders) {
        const TNotebookRegistered r = RegisterNotebookOrder(conn.get(), n, o, 2);
        ASSERT_TRUE(r.Ok) << r.Error.toStdString();
        EXPECT_FALSE(r.Number.isEmpty());
        numbers << r.Number;
    }
    EXPECT_NE(numbers[0], numbers[1]);
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', rodzaj, kontrGUID, terminrealizacji, idnmagazyn, "
                                   "nrzamw) ORDER BY terminrealizacji) FROM zmng")),
              QStringLiteral("28:{D1}:2027-03-01:2:%1,28:{D1}:2027-03-08:2:%2").arg(numbers[0], numbers[1]));
    // Rows that share an order stay separate lines, so A appears twice. The net values are 5 *
    // 2.5, 10 * 2.5 and 4 * 4.
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', idntowr, ROUND(ilosc, 2), ROUND(wartnet, 2)) "
                                   "ORDER BY idntowr, ilosc) FROM zmpo")),
              QStringLiteral("{A}:5.00:12.50,{A}:10.00:25.00,{B}:4.00:16.00"));
    // The supplier orders' stock counters follow on the server.
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', IdnTowr, zamowiono) ORDER BY IdnTowr) FROM "
                                   "TowrPo WHERE Magazyn = 2")),
              QStringLiteral("{A}:15,{B}:4"));
    // A row without a supplier is refused before anything is written.
    TNotebookSupplierOrder orphan;
    // Row 0 does have a supplier; it is the order itself that names none, and that is enough to
    // refuse it.
    orphan.Rows = {0};
    EXPECT_FALSE(RegisterNotebookOrder(conn.get(), n, orphan, 2).Ok);
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM zmng")), QStringLiteral("2"));
}

}   // namespace

namespace {

// The program's own account of a logged person registers the order as the
// window does: the header is written before its lines, which the
// positions' guard takes only under an order that stands.
TEST_F(Notebook, AStationsOwnAccountRegistersTheSupplierOrder)
{
    TNotebook n;
    n.Open(conn.get(), TNotebookFilter{});
    n.Rows[0].Ile = 6;
    // The process id in the login keeps test runs going on at the same time from sharing one
    // account.
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), QStringLiteral("t1430nb_%1").arg(::getpid()),
                               QStringLiteral("Notatnik.1430"));
    auto station = account.Connect("E", "ewa");
    work->SetConnectionIfSQL(station.get());
    // Declared after account and station, so it runs before they are destroyed: work is back on
    // conn by the time the station's connection goes, even if the test ends early.
    const auto restore = qScopeGuard([this] { work->SetConnectionIfSQL(conn.get()); });
    // If no order were built, value(0) would give one without a supplier, which is refused, so the
    // test fails instead of reading past the list.
    const TNotebookRegistered r = RegisterNotebookOrder(station.get(), n, n.SupplierOrders().value(0), 1);
    EXPECT_TRUE(r.Ok) << r.Error.toStdString() << services.Screen->Calls.join(QStringLiteral("\n")).toStdString();
}

}   // namespace
