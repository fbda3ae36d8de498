// The orders place's roads on the real server: the close of an order by a
// typed idn (also as the program's own account would call it), the kind of
// an order made from a demand order, the PW rule of a production order and
// the notes of a realisation into a transfer.

#include "orders/OrdersPlace.h"

#include "support/WorkFixture.h"
#include "trade/documents/tests/SessionAccount.h"
#include "trade/registers/tests/ServerRights.h"

#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "services/ScriptedScreenApplication.h"

#include <unistd.h>

namespace {

// Runs the order routines against a live database and checks both their answers and the rows they
// leave. The fixture empties the order, stock and log tables before each test, so whole-table sums
// such as statuses() hold just the rows a test put in. exec and one go through the fixture's own
// connection, while the closing runs on stations logged in through a test account, with rights
// given by GrantServerRight. The scripted screen gives the typed values and records the calls. The
// demand order test stands apart and needs no fixture.
class OrdersPlace : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        Services::Install<TScreenApplication>(screen);
        for (const char *sql : {"DELETE FROM zmng", "DELETE FROM zmpo", "DELETE FROM TowrNg", "DELETE FROM TowrPo",
                                "DELETE FROM log"})
            exec(sql);
        // E's rights are dropped here and in TearDown: a run broken off before its TearDown may
        // have left some, and a left level would change what the next test is allowed.
        DropServerRights(*conn, Db().Name(), QStringLiteral("E"));
    }
    void TearDown() override
    {
        DropServerRights(*conn, Db().Name(), QStringLiteral("E"));
        Services::Install<TScreenApplication>(nullptr);
        WorkFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    QString one(const QString &sql)
    {
        auto r = conn->ExecuteQuery(sql);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    }
    // Gives idn:status pairs in the order of idn, such as 10:0,11:8, so one comparison also shows
    // that the other orders stayed untouched.
    QString statuses() { return one(QStringLiteral("SELECT GROUP_CONCAT(idn, ':', status ORDER BY idn) FROM zmng")); }
    std::shared_ptr<TScriptedScreenApplication> screen = std::make_shared<TScriptedScreenApplication>();
};

TEST_F(OrdersPlace, CloseByScannerClosesOnlyAnOpenOrderTheUserMayEdit)
{
    exec("INSERT INTO zmng (idn, GUID, rodzaj, status) VALUES (10, '{Z10}', 27, 0), (11, '{Z11}', 27, 8), "
         "(12, '{Z12}', 28, 1)");
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), QStringLiteral("t135close_%1").arg(::getpid()),
                               QStringLiteral("Zamknij.135"));
    auto station = account.Connect("E", "ewa");
    // The roads run on the station's logged connection.
    work->SetConnectionIfSQL(station.get());
    // Declared after station, so it runs before station is destroyed, and work is not left holding
    // a connection that is gone, also when an exception ends the test.
    const auto restore = qScopeGuard([this] { work->SetConnectionIfSQL(conn.get()); });
    // The order of the cases counts: 12 is refused at level 3 while still open, then closed at
    // level 4. Were the closing first, the refusal would have no open order to prove itself on.
    const struct {
        Variant Typed;
        int Level;
        bool Closed;
        const char *Told;
    } cases[] = {{Variant(), 4, false, ""},
                 {Variant(99), 4, false, "Nie ma zamówienia o identyfikatorze 99."},
                 {Variant(11), 4, false, "jest już zamknięte"},
                 {Variant(12), 3, false, "Nie masz uprawnień do zamykania zamówień."},
                 {Variant(12), 4, true, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Typed.ToString().toStdString());
        GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("zmng|poziom"), c.Level);
        screen->Calls.clear();
        screen->Values = {c.Typed};
        EXPECT_EQ(OrdersCloseByScanner(10), c.Closed);
        EXPECT_EQ(screen->Calls.filter(QString::fromUtf8(c.Told)).size(), *c.Told ? 1 : screen->Calls.size())
            << screen->Calls.join(u'|').toStdString();
    }
    // The order typed was closed, not the current one (10).
    EXPECT_EQ(statuses(), QStringLiteral("10:0,11:8,12:8"));
    EXPECT_EQ(one(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(GUIDlink, '|', miejsce, '|', info)) FROM log")),
              QStringLiteral("{Z12}|3000|Zamknięcie zamówienia"));
}

// The close as the program's own account can call it: temporary tables of
// the routine's names, hostile arguments, an open transaction, no session
// and two stations at once change nothing they should not.
TEST_F(OrdersPlace, TheServersCloseHoldsAgainstTheProgramsAccount)
{
    exec("INSERT INTO zmng (idn, GUID, rodzaj, status) VALUES (10, '{Z10}', 27, 0), (11, '{Z11}', 27, 0)");
    GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("zmng|poziom"), 4);
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), QStringLiteral("t135srv_%1").arg(::getpid()),
                               QStringLiteral("Zamknij.135"));
    auto station = account.Connect("E", "ewa");
    auto other = account.Connect("E", "ewa");
    auto anonymous = account.Connect(nullptr, nullptr);
    const auto close = [](TSQLConnection &c, const QString &args) {
        auto r = c.ExecuteQuery(QStringLiteral("CALL zmng_zamknij_skaner(%1)").arg(args));
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    };
    // A temporary table hides a real one of the same name on its connection. Order 77 exists only
    // in the temporary zmng, so a result of 0 for it shows that the routine did not find it there.
    for (const char *t : {"zmng", "log", "log_entries", "uprawnienia"})
        station->ExecuteDirect(
            QStringLiteral("CREATE TEMPORARY TABLE %1 (GUID VARCHAR(38), idn INT, status INT, miejsce VARCHAR(50), "
                           "poziom INT)")
                .arg(QString::fromLatin1(t)));
    station->ExecuteDirect(QStringLiteral("INSERT INTO zmng (GUID, idn, status) VALUES ('{FAKE}', 77, 0)"));
    const struct {
        const char *Args;
        const char *Result;
    } cases[] = {{"77, ''", "0"}, {"NULL, ''", "0"}, {"'10 OR 1=1', ''", "0"}, {"-1, NULL", "0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Args);
        // Both ways count as a refusal: the result 0 or an exception. That no status changed is
        // checked by statuses() further down.
        try {
            EXPECT_EQ(close(*station, QString::fromLatin1(c.Args)), QString::fromLatin1(c.Result));
        } catch (const std::exception &) {
            // A text the server refuses to take for a number is refused whole.
        }
    }
    // Inside the caller's transaction, and without a logged session: refused, nothing written.
    station->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    EXPECT_ANY_THROW(close(*station, QStringLiteral("10, ''")));
    // Ends the transaction, since the same connection must close order 10 below, and a close
    // inside an open one is refused.
    station->ExecuteDirect(QStringLiteral("ROLLBACK"));
    EXPECT_ANY_THROW(close(*anonymous, QStringLiteral("10, ''")));
    EXPECT_EQ(statuses(), QStringLiteral("10:0,11:0"));
    // Two stations closing one order: one close, one log row.
    EXPECT_EQ(close(*station, QStringLiteral("10, ''")), QStringLiteral("1"));
    EXPECT_EQ(close(*other, QStringLiteral("10, ''")), QStringLiteral("2"));
    EXPECT_EQ(statuses(), QStringLiteral("10:8,11:0"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM log WHERE GUIDlink = '{Z10}'")), QStringLiteral("1"));
    EXPECT_EQ(one(QStringLiteral("SELECT osobaguid FROM log WHERE GUIDlink = '{Z10}'")), QStringLiteral("E"))
        << "the server names the person";
}

// A close killed between the change and its log row leaves neither.
TEST_F(OrdersPlace, AKilledCloseLeavesNothing)
{
    exec("INSERT INTO zmng (idn, GUID, rodzaj, status) VALUES (10, '{Z10}', 27, 0)");
    GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("zmng|poziom"), 4);
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), QStringLiteral("t135kill_%1").arg(::getpid()),
                               QStringLiteral("Zamknij.135"));
    auto victim = account.Connect("E", "ewa");
    // An empty answer means that the call was caught waiting for the log table and killed there;
    // only then do the two checks below say something about the undone status change.
    EXPECT_EQ(KillCallWaitingForTable(*conn, *victim, QStringLiteral("log"), QStringLiteral("CALL zmng_zamknij_skaner(10, '')")),
              QString())
        << "the close never waited for the log";
    EXPECT_EQ(statuses(), QStringLiteral("10:0"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM log")), QStringLiteral("0"));
}

// The choice is passed as a function, so the test can count the questions. Of these cases only
// kind 87 with a currency asks: answer 1 gives 27, while 0 and the cancelled -1 give 52. The
// register's own radio list runs the other way, with index 0 for 27.
TEST(OrdersFromDemandTest, OnlyADemandOrderGivesAKindAndACancelledChoiceIsImport)
{
    int asked = 0;
    const auto choice = [&asked](int answer) {
        return [&asked, answer] {
            ++asked;
            return answer;
        };
    };
    const struct {
        int Kind, Currency, Answer;
        std::optional<int> Target;
        int Asked;
    } cases[] = {{27, 2, 1, std::nullopt, 0}, {28, 0, 1, std::nullopt, 0}, {87, 0, 0, 27, 0},
                 {87, 2, 1, 27, 1},           {87, 2, 0, 52, 1},           {87, 2, -1, 52, 1}};
    for (const auto &c : cases) {
        asked = 0;
        EXPECT_EQ(OrderFromDemandTargetKind(c.Kind, c.Currency, choice(c.Answer)), c.Target) << c.Kind << '/' << c.Currency;
        EXPECT_EQ(asked, c.Asked) << c.Kind << '/' << c.Currency;
    }
}

// Only positions with MagTyp 2 count: {Z1} has its one at 5 of 5, and its untouched {P2} has
// MagTyp 0; {Z2} lacks 1 of 5 and is refused; {Z3} has no such position. The last guid has to be
// taken as a plain value, and no order bears it.
TEST_F(OrdersPlace, PwIsRefusedWhileIssuePositionsAreUnrealised)
{
    exec("INSERT INTO zmpo (GUID, idnng, MagTyp, ilosc, zrealizowano) VALUES ('{P1}', '{Z1}', 2, 5, 5), "
         "('{P2}', '{Z1}', 0, 5, 0), ('{P3}', '{Z2}', 2, 5, 4), ('{P4}', '{Z3}', 0, 1, 0)");
    EXPECT_FALSE(ProductionOrderIssuesUnrealised(QStringLiteral("{Z1}")));
    EXPECT_TRUE(ProductionOrderIssuesUnrealised(QStringLiteral("{Z2}")));
    EXPECT_FALSE(ProductionOrderIssuesUnrealised(QStringLiteral("{Z3}")));
    EXPECT_FALSE(ProductionOrderIssuesUnrealised(QStringLiteral("{Z2}' OR '1'='1")));
}

TEST_F(OrdersPlace, TransferRealisationNotesAndTheSubstitutesStock)
{
    // No note when the whole quantity is realised, a shortage note for 3 of 5, another text for 0.
    // Quantities take a decimal comma, and the spaces at the ends belong to the expected text.
    const struct {
        double Ordered, ToRealise, Available;
        const char *Note;
    } first[] = {{5, 5, 5, ""}, {5, 5, 9, ""}, {5, 3, 3, "Z A-1 ilość 5 zrealizowano 3 "}, {5, 0, 0, "A-1 brak towaru do realizacji"},
                 {2.5, 1.25, 1.25, "Z A-1 ilość 2,5 zrealizowano 1,25 "}};
    for (const auto &c : first)
        EXPECT_EQ(RealisationFirstNote(QStringLiteral("A-1"), c.Ordered, c.ToRealise, c.Available), QString::fromUtf8(c.Note));
    EXPECT_EQ(RealisationSubstituteNote(QStringLiteral("A-1"), QStringLiteral("3"), QStringLiteral("B-2"), 5),
              QStringLiteral("Z A-1 ilość 3 szt. na B-2 ilość 5 szt."));
    EXPECT_EQ(RealisationHandChangeNote(QStringLiteral("A-1"), 5, 5), QString());
    EXPECT_EQ(RealisationHandChangeNote(QStringLiteral("A-1"), 5, 2),
              QStringLiteral(" Z A-1 ilość 5 zrealizowano 2 (ręczna zmiana ilości) "));
    EXPECT_EQ(RealisationHandChangeNote(QStringLiteral("A-1"), 5, 0),
              QStringLiteral(" A-1 brak towaru do realizacji (ręczna zmiana ilości) "));

    exec("INSERT INTO TowrNg (GUID, symbol, nazwa) VALUES ('{B}', 'B-2', 'Zamiennik'), ('{C}', 'C-3', 'Bez stanu')");
    exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, zarezerwowano) VALUES ('{B}', 1, 10, 4), ('{B}', 2, 1, 0)");
    // Available is ilosc less zarezerwowano when Reserve is 0: 10 - 4 = 6; with Reserve 1 it is
    // the full 10. A missing stock row gives 0, yet the goods still come back, as for {C}.
    const struct {
        int Reserve, Warehouse;
        const char *Goods;
        double Available;
    } stock[] = {{0, 1, "{B}", 6}, {1, 1, "{B}", 10}, {0, 2, "{B}", 1}, {0, 3, "{B}", 0}, {0, 1, "{C}", 0}};
    for (const auto &c : stock) {
        const auto row = ReadSubstituteStock(c.Reserve, c.Warehouse, QString::fromLatin1(c.Goods));
        ASSERT_TRUE(row) << c.Goods;
        EXPECT_DOUBLE_EQ(row->Available, c.Available) << c.Goods << c.Warehouse << c.Reserve;
    }
    EXPECT_EQ(ReadSubstituteStock(0, 1, QStringLiteral("{B}"))->Symbol, QStringLiteral("B-2"));
    EXPECT_FALSE(ReadSubstituteStock(0, 1, QStringLiteral("{B}' OR ''='")));
}

}   // namespace
